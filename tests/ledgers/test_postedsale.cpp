// A sales invoice saved with the document form, its type posting to accounting, read back from
// the ledgers of the customer's and the sales accounts: the entry's lines after the opening
// balance, with their running balance and the totals.
#include "documents/docform/FrmGENE.h"
#include "framework/combos.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"
#include "ledgers/FrmCMAY.h"
#include "support/formfill.h"
#include "support/masterform.h"

#include <QDateEdit>
#include <QLabel>
#include <QTableWidget>
#include <QTreeWidget>

namespace velmor::test {
namespace {

// Saves a sales invoice through the document form and checks the accounting entry it produces in
// three account ledgers. SetUp prepares the accounts, customer, article and invoice type, and
// keeps their row keys as text. earlierSale() then writes an entry dated before the month, sale()
// opens and fills the form, and the test accepts it and reads each account back through ledger().
// earlierSale() relies on the accounts and entry types of SetUp, and the form pointer is null
// until sale() has run.
class PostedSale : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // Of the tables filled below, those named here get plain inserts. The others are guarded
        // with "where not exists", so rows already present are reused.
        start({"ASIENTOS_PRIN", "ASIENTOS_DETA", "ASIENTOS_CUEN", "ASIENTOS_PARI", "ASIENTOS_OBSE", "ASIENTOS_RELA",
               "TIPOASIE_PRIN", "CUENTAS_PRIN", "CUENTAS_DETA", "AFECTACI_PRIN", "NUMERADO_PRIN"});
        // Branch A and currency P match the values that the earlier entry and the invoice form
        // use.
        inicio().Exit_par = true;
        inicio().Cont_par = true;
        inicio().Sucu_par = QStringLiteral("A");
        inicio().Mone_par = QStringLiteral("P");
        run("insert into [TIPOASIE_PRIN] (tasi_tas, nomb_tas, area_tas) values ('DIA', 'DIARIO', 'D'), "
            "('VTA', 'VENTAS', 'D')");
        // The returned key is used three times: in the invoice type, in the earlier entry and as
        // the code of the form's combo.
        afec = q("insert into [AFECTACI_PRIN] (afec_afe, nomb_afe) values ('GEN', 'GENERAL') returning afec_rgt");
        // Only the first element spells out std::pair, which fixes the type of the list. The
        // ledgers are later asked for by the prefixes 113, 214 and 41, and each matches just one
        // of these accounts.
        for (const auto& [code, name] : {std::pair{"1130000000", "DEUDORES POR VENTAS"},
                                         {"2140000000", "IVA DEBITO FISCAL"},
                                         {"4100000000", "VENTAS"}})
            run(QStringLiteral("insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta, tipo_cta) values ('%1', '%2', 'F')")
                    .arg(QLatin1String(code), QLatin1String(name)));

        run("insert into [TIPOENTI_PRIN] (tent_ten, nomb_ten) select 'CLI', 'CLIENTES' where not exists "
            "(select 1 from [TIPOENTI_PRIN] where tent_ten = 'CLI')");
        run("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) select 'CLI', 'ZL001', 'CLIENTE MAYOR' "
            "where not exists (select 1 from [ENTIDADE_PRIN] where tent_ent = 'CLI' and enti_ent = 'ZL001')");
        // Read by a separate query because the guarded insert may have added nothing.
        entity = q("select enti_rgt from [ENTIDADE_PRIN] where tent_ent = 'CLI' and enti_ent = 'ZL001'");
        run(QStringLiteral("insert into [ENTIDADE_DETA] (enti_rgt) select %1 where not exists "
                           "(select 1 from [ENTIDADE_DETA] where enti_rgt = %1)")
                .arg(entity));
        run("insert into [CONDPAGO_PRIN] (cond_cnd, nomb_cnd, tipo_cnd) select 'ZL01', 'CUENTA CORRIENTE', 'M' "
            "where not exists (select 1 from [CONDPAGO_PRIN] where cond_cnd = 'ZL01')");
        condition = q("select cond_rgt from [CONDPAGO_PRIN] where cond_cnd = 'ZL01'");
        run("insert into [TIPOARTI_PRIN] (tart_tar, nomb_tar) select 'ZZL', 'PRUEBA' where not exists "
            "(select 1 from [TIPOARTI_PRIN] where tart_tar = 'ZZL')");
        // The article copies its type's key by selecting from the type table, so the type has to
        // be inserted first; without it no article row would appear.
        run("insert into [ARTICULO_PRIN] (arti_art, nomb_art, tart_rgt, tart_art) select 'ZL1', 'TORNILLO', "
            "tart_rgt, tart_tar from [TIPOARTI_PRIN] where tart_tar = 'ZZL' and not exists "
            "(select 1 from [ARTICULO_PRIN] where arti_art = 'ZL1')");
        article = q("select arti_rgt from [ARTICULO_PRIN] where arti_art = 'ZL1'");

        // The invoice type posts with the sales entry type and the general assignment.
        run("insert into [TIPOCOMP_PRIN] (tcom_tcm, nomb_tcm, atcm_tcm, ccte_tcm, emis_tcm, nume_tcm, cont_tcm_infl) "
            "select 'ZLF', 'FACTURA MAYOR', 'MNV', 1, 0, 'NZLF', 1 where not exists "
            "(select 1 from [TIPOCOMP_PRIN] where tcom_tcm = 'ZLF')");
        invoiceType = q("select tcom_rgt from [TIPOCOMP_PRIN] where tcom_tcm = 'ZLF'");
        // Both side tables need a row for the type, or the updates below would change nothing.
        for (const char* table : {"TIPOCOMP_DETA", "TIPOCOMP_CONT"})
            run(QStringLiteral("insert into [%1] (tcom_rgt) select %2 where not exists (select 1 from [%1] where "
                               "tcom_rgt = %2)")
                    .arg(QLatin1String(table), invoiceType));
        run(QStringLiteral("update [TIPOCOMP_DETA] set pend_tcd_arti = 1 where tcom_rgt = %1").arg(invoiceType));
        // Set on every run, not just when the type is new: the assignment was inserted above with
        // a fresh key, and an existing row could still hold another one.
        run(QStringLiteral("update [TIPOCOMP_CONT] set tasi_tcc = 'VTA', afec_rgt = %1 where tcom_rgt = %2")
                .arg(afec, invoiceType));
        run("insert into [NUMERADO_PRIN] (nume_num, ulti_num) values ('NZLF', 0)");
    }

    // An entry typed before the month: the customer owes 500 of an earlier sale.
    void earlierSale()
    {
        // Ten days before the first of the month is always in the previous month: for 1 May the
        // entry is dated 21 April, so it counts only towards the opening balance.
        const QString key = q(QStringLiteral("insert into [ASIENTOS_PRIN] (sucu_asi, asie_asi, tasi_rgt, nume_asi, "
                                             "fech_asi) select 'A', 'DIA00000001', tasi_rgt, '00000001', %1 from "
                                             "[TIPOASIE_PRIN] where tasi_tas = 'DIA' returning asie_rgt")
                                  .arg(Lite_txt(first.addDays(-10).toString(Qt::ISODate))));
        // An update, not an insert: it counts on the entry's detail row existing once the header
        // is in.
        run(QStringLiteral("update [ASIENTOS_DETA] set afec_rgt = %1 where asie_rgt = %2").arg(afec, key));
        run(QStringLiteral("insert into [ASIENTOS_CUEN] (asie_rgt, item_asc, cuen_rgt, debe_asc, habe_asc) select "
                           "%1, row_number() over (order by cuen_cta), cuen_rgt, case when cuen_cta = '1130000000' "
                           "then 500 else 0 end, case when cuen_cta = '4100000000' then 500 else 0 end from "
                           "[CUENTAS_PRIN] where cuen_cta in ('1130000000', '4100000000')")
                .arg(key));
    }

    void set(const char* name, const QString& value) { setField(form, name, value); }
    void choice(const char* name, const QString& display, const QString& code) { setChoice(form, name, display, code); }
    static void fill(QTableWidget* g, const QList<QStringList>& rows) { setRows(g, rows); }

    // A sale of 100 and its 21 of tax to the customer, with the header, lines and taxes as the
    // form's sections leave them once typed; the accounts are the ones the look-ups resolve.
    void sale()
    {
        Abre_prs(QStringLiteral("RAAA"));
        pump();
        form = qobject_cast<FrmGENE*>(documentForm(QStringLiteral("RAAA")));
        // A failed assertion leaves only this function, not the test, which is why the test checks
        // form again after calling sale().
        ASSERT_TRUE(form);
        choose(form, QStringLiteral("Nuevo"));
        // Focus is moved and events are pumped before any field is written, so handlers triggered
        // by the move run ahead of the values.
        form->Situacion()->setFocus();
        pump();
        set("Atcm_fij", QStringLiteral("MNV"));
        set("Sucu_fij", QStringLiteral("A"));
        set("Pant_fij", QStringLiteral("ART,VAL,VEN,"));
        set("Clav_fij_form", QStringLiteral("TIP,NUM,PUN,"));
        choice("Txxx_cbx", QStringLiteral("FACTURA MAYOR"), QStringLiteral("ZLF"));
        set("Tcom_rgx", invoiceType);
        set("Emis_trb", QStringLiteral("0001"));
        set("Nume_trb", QStringLiteral("00000000"));
        find<QLineEdit>(form, "Nume_trb")->setReadOnly(true);
        set("Tent_trb", QStringLiteral("CLI"));
        set("Enti_trb", QStringLiteral("ZL001"));
        set("Enti_rgx", entity);
        set("Nomb_trb_enti", QStringLiteral("CLIENTE MAYOR"));
        set("Fech_trb", day.toString(QStringLiteral("dd/MM/yyyy")));
        choice("Mone_cbx", QStringLiteral("PESOS"), QStringLiteral("P"));
        // The condition and assignment combos carry row keys as their codes, while the type and
        // currency carry the short codes ZLF and P.
        choice("Cond_cbx", QStringLiteral("CUENTA CORRIENTE"), condition);
        choice("Afec_cbx", QStringLiteral("GENERAL"), afec);
        set("Pari_trb", QStringLiteral("1"));
        set("Subt_trb", QStringLiteral("100"));
        set("Tota_trb", QStringLiteral("121"));
        set("Cont_trb_infl", QStringLiteral("1"));
        set("Cuen_trb_tota", QStringLiteral("1130000000"));
        // Cells not set below stay empty. The 4 and 25 multiply to the subtotal of 100, and cell
        // 13 holds the sales account.
        QStringList line(25);
        line[0] = QStringLiteral("ART");
        line[1] = QStringLiteral("ZL1");
        line[2] = article;
        line[3] = QStringLiteral("TORNILLO");
        line[4] = QStringLiteral("4");
        line[5] = QStringLiteral("25");
        line[13] = QStringLiteral("4100000000");
        fill(find<QTableWidget>(form, "Arti_hoj_comp"), {line});
        // 21 percent of 100 gives the 21 that brings the total to 121; cell 6 names the tax
        // account.
        QStringList tax(9);
        tax[0] = QStringLiteral("IV21");
        tax[1] = QStringLiteral("IVA 21");
        tax[2] = QStringLiteral("100");
        tax[3] = QStringLiteral("21");
        tax[4] = QStringLiteral("21");
        tax[6] = QStringLiteral("2140000000");
        auto* taxes = find<QTreeWidget>(form, "Impu_lvw");
        // Cleared first so that this tax is the only row; the tree then owns the new item.
        taxes->clear();
        taxes->addTopLevelItem(new QTreeWidgetItem(tax));
        // A single due date, 30 days on, carries the whole 121.
        fill(find<QTableWidget>(form, "Venc_hoj"),
             {{"0001", day.addDays(30).toString(QStringLiteral("dd/MM/yyyy")), "121", ""}});
    }

    // The ledger of the month for the account: (number, debit, credit, balance) per row.
    QStringList ledger(const QString& account)
    {
        // The cast relies on the class name passed to openCode. A null form gives an empty list,
        // which fails the caller's comparison.
        auto* f = static_cast<FrmCMAY*>(openCode("RFBBAA", "FrmCMAY"));
        if (!f)
            return {};
        find<QDateEdit>(f, "Fini_trb")->setDate(first);
        // One month on and one day back gives the last day of the month whatever its length.
        find<QDateEdit>(f, "Ffin_trb")->setDate(first.addMonths(1).addDays(-1));
        box(f, "Cuen_trb")->setText(account);
        // Called directly, after the dates and account are set, because the list is read right
        // afterwards.
        f->Cons_may();
        QStringList out;
        const QTreeWidget* list = find<QTreeWidget>(f, "Anal_lvw");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            // Six columns are kept: entry type, number, reference or caption, debit, credit and
            // balance. Empty cells keep their separators, so an opening row reads "||SALDO
            // INICIAL|||500,00".
            for (int c : {1, 2, 5, 7, 8, 9})
                cells << list->topLevelItem(i)->text(c).trimmed();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    FrmGENE* form = nullptr;
    QString afec, entity, condition, article, invoiceType;
    // Must stay declared before first, whose initializer reads it; members are initialized in
    // declaration order.
    const QDate day = QDate::currentDate();
    const QDate first = QDate(day.year(), day.month(), 1);
};

TEST_F(PostedSale, TheSavedInvoiceRunsTheBalanceOfItsCustomersAndItsSalesAccount)
{
    // Runs before the sale so that the ledgers open with a balance other than zero.
    earlierSale();
    sale();
    ASSERT_TRUE(form);
    // The expected message is registered before accepting, since it is shown while Aceptacion_Gene
    // runs.
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(form->Aceptacion_Gene(QStringLiteral("Nuevo")));
    pump();
    const QString entry = q("select c.asie_rgt from [COMPROBA_PRIN] c join [TIPOCOMP_PRIN] t on t.tcom_rgt = "
                            "c.tcom_rgt where t.tcom_tcm = 'ZLF'");
    // Stops here when no entry was posted, before an empty key goes into the next queries.
    ASSERT_FALSE(entry.isEmpty());
    // The entry takes number 1 of type VTA, although the DIA entry already has number 1: the two
    // types are numbered apart.
    EXPECT_EQ(q(QStringLiteral("select asie_asi from [ASIENTOS_PRIN] where asie_rgt = %1").arg(entry)),
              QStringLiteral("VTA00000001"));

    // The reference is read back from the entry and reused in the expected rows, so no voucher
    // number is fixed here.
    const QString invoice = q(QStringLiteral("select refe_asd from [ASIENTOS_DETA] where asie_rgt = %1").arg(entry));
    ASSERT_FALSE(invoice.isEmpty());
    // The customer owes the earlier 500 and now the whole invoice; sales and tax have their parts.
    EXPECT_EQ(ledger(QStringLiteral("113")),
              (QStringList{QStringLiteral("||SALDO INICIAL|||500,00"),
                           QStringLiteral("VTA|00000001|") + invoice + QStringLiteral("|121,00||621,00"),
                           QStringLiteral("||T O T A L E S|121,00|0,00|121,00")}));
    // Credits lower the balance: -500 less 100 gives -600. The totals row covers the month alone,
    // so it shows -100.
    EXPECT_EQ(ledger(QStringLiteral("41")),
              (QStringList{QStringLiteral("||SALDO INICIAL|||-500,00"),
                           QStringLiteral("VTA|00000001|") + invoice + QStringLiteral("||100,00|-600,00"),
                           QStringLiteral("||T O T A L E S|0,00|100,00|-100,00")}));
    // The earlier entry did not touch this account, yet an opening row of zero is still listed.
    // The three totals, 121, -100 and -21, add up to zero.
    EXPECT_EQ(ledger(QStringLiteral("214")),
              (QStringList{QStringLiteral("||SALDO INICIAL|||0,00"),
                           QStringLiteral("VTA|00000001|") + invoice + QStringLiteral("||21,00|-21,00"),
                           QStringLiteral("||T O T A L E S|0,00|21,00|-21,00")}));
}

} // namespace
} // namespace velmor::test
