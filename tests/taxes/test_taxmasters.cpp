// The taxes and their categories: the code lists the document totals read beside the links, the
// rate and minimum as typed whatever the display mask, and what keeps a tax or a category from
// being deleted.
#include "framework/startparams.h"
#include "support/fixtures.h"
#include "support/masterform.h"
#include "taxes/logic/codelists.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

namespace velmor::test {
namespace {

// A code list is one string in which each code is followed by a comma, the last one too, so the
// empty list is the empty string. Each case runs adding and removing on the same starting list,
// which makes both results independent of each other.
TEST(TaxCodeLists, MembersAreWholeCodesEachOnce)
{
    struct Case {
        const char* list;
        const char* code;
        const char* added;
        const char* removed;
    };
    // In the last case the digits 0003 turn up only when the comma of 1200,0300, is ignored, so a
    // search has to respect the separators: adding appends 0003, and removing changes nothing.
    const Case cases[] = {
        {"", "0003", "0003,", ""},
        {"0012,0003,", "0003", "0012,0003,", "0012,"},
        // A member stays where it stands.
        {"0003,0012,", "0003", "0003,0012,", "0012,"},
        // A code that only straddles two members is no member.
        {"1200,0300,", "0003", "1200,0300,0003,", "1200,0300,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(Cids_agr(QLatin1String(c.list), QLatin1String(c.code)), QLatin1String(c.added));
        EXPECT_EQ(Cids_sac(QLatin1String(c.list), QLatin1String(c.code)), QLatin1String(c.removed));
    }
    // The second 0012 is dropped and the order given is kept, not sorted by code.
    EXPECT_EQ(Cids_arm({QStringLiteral("0012"), QStringLiteral("0003"), QStringLiteral("0012")}),
              QStringLiteral("0012,0003,"));
    // Written again, the members kept stand where they stood, the new ones after them.
    EXPECT_EQ(Cids_ret(QStringLiteral("0004,0005,0007,"),
                       {QStringLiteral("0009"), QStringLiteral("0007"), QStringLiteral("0004")}),
              QStringLiteral("0004,0007,0009,"));
    // A null list becomes the SQL word Null and not a quoted empty string, so the column ends up
    // null.
    EXPECT_EQ(Cids_lit(QString()), QStringLiteral("Null"));
}

// The tests seed rows by SQL, work the form as a user would, and then compare the link tables and
// the code lists in IMPUESTO_PRIN, since one save has to keep both in step.
class TaxMasters : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // Some checks count or select from these tables with no where clause, such as the count of
        // IMPUESTO_CTIM, so they hold only if no foreign rows are left there.
        start({"IMPUESTO_CTIM", "IMPUESTO_RELA", "IMPUESTO_PRIN", "CATEIMPO_PRIN", "COMPROBA_IMPU", "COMPARTI_PRIN",
               "TIPOLIQI_IMPU", "CUENTAS_PRIN"});
    }
    // Finds an item by the name in its second column; the check box is in the first. Callers use
    // the result at once, so the name must be one the list shows.
    static QTreeWidgetItem* row(Form* f, const char* list, const QString& name)
    {
        auto* l = find<QTreeWidget>(f, list);
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            if (l->topLevelItem(i)->text(1) == name)
                return l->topLevelItem(i);
        return nullptr;
    }
    // Names come in the order shown, so comparing them checks the sorting as well as the
    // membership.
    static QStringList names(Form* f, const char* list)
    {
        QStringList out;
        auto* l = find<QTreeWidget>(f, list);
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            out << l->topLevelItem(i)->text(1);
        return out;
    }
    // The four lists of a tax, joined in the order arti, enti, tcom, rela. A dash means the column
    // is null; an empty string would leave nothing between the bars, so the two can be told apart.
    static QString copies(const QString& tax)
    {
        return q(
            QStringLiteral("select coalesce(cids_imp_arti,'-') || '|' || coalesce(cids_imp_enti,'-') || '|' || "
                           "coalesce(cids_imp_tcom,'-') || '|' || coalesce(cids_imp_rela,'-') from [IMPUESTO_PRIN] "
                           "where impu_imp = '%1'")
                .arg(tax));
    }
    // ALFA has a higher code than BETA, so a list sorted by code would show them the other way
    // round. The kind X of DELTA matches none of the three lists.
    void categories()
    {
        run(QStringLiteral("insert into [CATEIMPO_PRIN] (ctim_cti, nomb_cti, tcti_cti) values ('0012', 'ALFA', 'A'), "
                           "('0003', 'BETA', 'A'), ('0005', 'GAMA', 'E'), ('0007', 'DELTA', 'X')"));
    }
};

TEST_F(TaxMasters, ATaxKeepsItsLinksAndTheirCodeListsAndItsAmountsExact)
{
    categories();
    run(QStringLiteral("insert into [IMPUESTO_PRIN] (impu_imp, nomb_imp) values ('0001', 'PERCEPCION')"));
    run(QStringLiteral("insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta, tipo_cta) values ('1101000000', 'CAJA', 'F')"));
    // A mask without decimals shows the minimum rounded; the stored one keeps its cents.
    inicio().Fevl_par = QStringLiteral("#,###,###");
    Form* f = openCode("RNCC", "FrmIMPU");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Impu_trb", QStringLiteral("2"));
    EXPECT_EQ(box(f, "Impu_trb")->text(), QStringLiteral("0002"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    // Categories by name in the list of their kind, one of no known kind in none.
    EXPECT_EQ(names(f, "Ctim_lvw_arti"), (QStringList{QStringLiteral("ALFA"), QStringLiteral("BETA")}));
    EXPECT_EQ(names(f, "Ctim_lvw_enti"), QStringList{QStringLiteral("GAMA")});
    // No category of this kind is seeded, so DELTA would show up here if an unknown kind fell
    // through to the last list.
    EXPECT_TRUE(names(f, "Ctim_lvw_tcom").isEmpty());
    EXPECT_EQ(names(f, "Impu_lvw_acum"), QStringList{QStringLiteral("PERCEPCION")});

    enter(f, "Nomb_trb", QStringLiteral("iva"));
    enter(f, "Alic_trb", QStringLiteral("10,5"));
    // The comma is the decimal sign on screen, and the rate is completed to two decimals.
    EXPECT_EQ(box(f, "Alic_trb")->text(), QStringLiteral("10,50"));
    enter(f, "Mini_trb", QStringLiteral("1.500,50"));
    // Here the dot groups thousands: 1500.50 rounds up to 1501 under the mask. Only the text shown
    // is rounded.
    EXPECT_EQ(box(f, "Mini_trb")->text(), QStringLiteral("1.501"));
    Sele_cbx(combo(f, "Oexh_cbx"), QStringLiteral("10"));
    enter(f, "Cuen_trb", QStringLiteral("1101"));
    // A short account code is filled with zeros on the right up to ten digits, and the name is
    // then looked up.
    EXPECT_EQ(box(f, "Cuen_trb")->text(), QStringLiteral("1101000000"));
    EXPECT_EQ(box(f, "Nomb_trb_cuen")->text(), QStringLiteral("CAJA"));
    for (const char* name : {"ALFA", "BETA"})
        row(f, "Ctim_lvw_arti", QLatin1String(name))->setCheckState(0, Qt::Checked);
    row(f, "Impu_lvw_acum", QStringLiteral("PERCEPCION"))->setCheckState(0, Qt::Checked);
    accept(f);
    ASSERT_TRUE(f->atRest());
    // Joining with || gives null as soon as one part is null, so this also proves that all five
    // columns were written. The account is stored by its row key, not by the code typed.
    EXPECT_EQ(
        q(QStringLiteral("select nomb_imp || '|' || alic_imp || '|' || impo_imp_mini || '|' || oexh_imp || '|' || "
                         "cuen_rgt from [IMPUESTO_PRIN] where impu_imp = '0002'")),
        QStringLiteral("IVA|10.50|1500.50|10|") + q(QStringLiteral("select cuen_rgt from [CUENTAS_PRIN]")));
    // 0012 comes before 0003 because the codes follow the list by name, ALFA then BETA.
    EXPECT_EQ(copies(QStringLiteral("0002")), QStringLiteral("0012,0003,|-|-|0001,"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [IMPUESTO_CTIM]")), QStringLiteral("2"));

    // Read again: the tax is not offered among its own related taxes, its links are checked.
    openRecord(f, QStringLiteral("Abrir"), "Impu_trb", QStringLiteral("2"));
    EXPECT_EQ(names(f, "Impu_lvw_acum"), QStringList{QStringLiteral("PERCEPCION")});
    EXPECT_EQ(row(f, "Ctim_lvw_arti", QStringLiteral("BETA"))->checkState(0), Qt::Checked);
    EXPECT_EQ(box(f, "Mini_trb")->text(), QStringLiteral("1.501"));
    row(f, "Ctim_lvw_arti", QStringLiteral("ALFA"))->setCheckState(0, Qt::Unchecked);
    accept(f);
    EXPECT_EQ(copies(QStringLiteral("0002")), QStringLiteral("0003,|-|-|0001,"));
    // This save left the minimum untouched while its box read 1.501. Storing the text of the box
    // would have turned 1500.50 into 1501.00.
    EXPECT_EQ(q(QStringLiteral("select impo_imp_mini::text from [IMPUESTO_PRIN] where impu_imp = '0002'")),
              QStringLiteral("1500.50"));
    // A rate above 100 is refused and stays as typed, and so does the save, the stored rate kept;
    // an empty rate is stored as 0.
    const QString rate = QStringLiteral("select alic_imp::text from [IMPUESTO_PRIN] where impu_imp = '0002'");
    const QString stored = q(rate);
    openRecord(f, QStringLiteral("Abrir"), "Impu_trb", QStringLiteral("2"));
    // The message has to be expected before the entry that raises it.
    scriptedUi().expect(QStringLiteral("Porcentaje Incorrecto !!"));
    enter(f, "Alic_trb", QStringLiteral("150"));
    EXPECT_EQ(box(f, "Alic_trb")->text(), QStringLiteral("150"));
    // Saving checks the rate again, so the same message is expected a second time.
    scriptedUi().expect(QStringLiteral("Porcentaje Incorrecto !!"));
    accept(f);
    EXPECT_FALSE(f->atRest());
    EXPECT_EQ(q(rate), stored);
    // The refused save left the record open, so the rate is corrected without opening it again.
    enter(f, "Alic_trb", QString());
    accept(f);
    EXPECT_EQ(q(rate), QStringLiteral("0.00"));
}

TEST_F(TaxMasters, ATaxInUseIsNotDeleted)
{
    run(QStringLiteral("insert into [IMPUESTO_PRIN] (impu_imp, nomb_imp) values ('0001', 'IVA'), ('0002', 'IIBB'), "
                       "('0003', 'GANANCIAS')"));
    // 0002 is the tax that owns the link and 0001 the one it names. Being named is what holds
    // 0001; 0002 is held by the document line below.
    run(QStringLiteral("insert into [IMPUESTO_RELA] (impu_rgt, impu_rgt_rela) select a.impu_rgt, b.impu_rgt from "
                       "[IMPUESTO_PRIN] a, [IMPUESTO_PRIN] b where a.impu_imp = '0002' and b.impu_imp = '0001'"));
    run(QStringLiteral("insert into [COMPROBA_IMPU] (comp_rgt, impu_coh) values (1, '0002')"));
    Form* f = openCode("RNCC", "FrmIMPU");
    ASSERT_TRUE(f);
    const QString refusal =
        QStringLiteral("No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de Integridad "
                       "Relacional al Menos en [%1] !!");
    // Counted in another tax's base, or named by a document's tax line.
    for (const auto& [code, table] : {std::pair{"1", "IMPUESTO_RELA"}, std::pair{"2", "COMPROBA_IMPU"}}) {
        SCOPED_TRACE(code);
        openRecord(f, QStringLiteral("Eliminar"), "Impu_trb", QLatin1String(code));
        // Expected only after the record is open, because the refusal comes from accepting the
        // deletion.
        scriptedUi().expect(refusal.arg(QLatin1String(table)));
        accept(f);
        EXPECT_TRUE(scriptedUi().allShown());
        // An empty choice leaves the refused deletion, so that the next pass can open another
        // record.
        f->choose(QString());
    }
    // Nothing refers to 0003, so it goes without a message.
    openRecord(f, QStringLiteral("Eliminar"), "Impu_trb", QStringLiteral("3"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select string_agg(impu_imp, ',' order by impu_imp) from [IMPUESTO_PRIN]")),
              QStringLiteral("0001,0002"));
}

TEST_F(TaxMasters, ACategoryMovesItsCodeToTheListOfItsKind)
{
    categories();
    run(QStringLiteral("insert into [IMPUESTO_PRIN] (impu_imp, nomb_imp, cids_imp_arti) values ('0001', 'IVA', "
                       "'0012,0003,'), ('0002', 'IIBB', '0003,'), ('0004', 'VIEJO', '0003,')"));
    run(QStringLiteral("update [IMPUESTO_PRIN] set anul = now() where impu_imp = '0004'"));
    // The join has no condition on the tax, so BETA is linked to all three, the cancelled one
    // included. ALFA gets no link row although 0001 lists its code.
    run(QStringLiteral("insert into [IMPUESTO_CTIM] (impu_rgt, ctim_rgt) select i.impu_rgt, c.ctim_rgt from "
                       "[IMPUESTO_PRIN] i, [CATEIMPO_PRIN] c where c.ctim_cti = '0003'"));
    Form* f = openCode("RNCE", "FrmCTIM");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Abrir"), "Ctim_trb", QStringLiteral("3"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    // A cancelled tax is not offered; the active ones are checked where linked.
    EXPECT_EQ(names(f, "Impu_lvw"), (QStringList{QStringLiteral("IIBB"), QStringLiteral("IVA")}));
    EXPECT_EQ(row(f, "Impu_lvw", QStringLiteral("IVA"))->checkState(0), Qt::Checked);
    // This button stands for kind E, as the stored category shows below.
    find<QRadioButton>(f, "Tipo_trb(1)")->setChecked(true);
    row(f, "Impu_lvw", QStringLiteral("IIBB"))->setCheckState(0, Qt::Unchecked);
    accept(f);
    ASSERT_TRUE(f->atRest());
    // Only the code of BETA moves, from the first list to the second. 0012 stays although it has
    // no link row, so the lists are edited code by code and not rebuilt from the links.
    EXPECT_EQ(copies(QStringLiteral("0001")), QStringLiteral("0012,|0003,|-|-"));
    // Losing its only code leaves the list null, not empty.
    EXPECT_EQ(copies(QStringLiteral("0002")), QStringLiteral("-|-|-|-"));
    // The cancelled tax was not on screen to be checked, so saving drops its link and its code as
    // well.
    EXPECT_EQ(copies(QStringLiteral("0004")), QStringLiteral("-|-|-|-"));
    // Of the three links of BETA one is left, that of IVA. The min is there only because the kind
    // is read beside a count.
    EXPECT_EQ(
        q(QStringLiteral("select count(*) || '|' || min(c.tcti_cti) from [IMPUESTO_CTIM] l join [CATEIMPO_PRIN] c "
                         "on c.ctim_rgt = l.ctim_rgt where c.ctim_cti = '0003'")),
        QStringLiteral("1|E"));

    // A new category starts as one of document types.
    openRecord(f, QStringLiteral("Nuevo"), "Ctim_trb", QStringLiteral("8"));
    EXPECT_TRUE(find<QRadioButton>(f, "Tipo_trb(2)")->isChecked());
    f->choose(QString());

    // Saved document lines hold a category as well.
    run(QStringLiteral("insert into [COMPARTI_PRIN] (comp_rgt, item_coa, ctim_rgt) select 1, 1, ctim_rgt from "
                       "[CATEIMPO_PRIN] where ctim_cti = '0005'"));
    // GAMA has no tax linked to it in this test, so the document line is what refuses the
    // deletion.
    openRecord(f, QStringLiteral("Eliminar"), "Ctim_trb", QStringLiteral("5"));
    scriptedUi().expect(QStringLiteral("No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de "
                                       "Integridad Relacional al Menos en [COMPARTI_PRIN] !!"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [CATEIMPO_PRIN] where ctim_cti = '0005'")), QStringLiteral("1"));
}

} // namespace
} // namespace velmor::test
