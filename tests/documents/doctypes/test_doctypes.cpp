// The document types: a new type's code, defaults and limits, the type stored in its four rows
// and its lists, read back as stored, its numerators per point of issue of each branch,
// references to rows cancelled since kept, and "Anular" and "Eliminar".
#include "documents/doctypes/logic/doctypes.h"
#include "framework/listviews.h"
#include "framework/panels.h"
#include "framework/vocabulary.h"
#include "support/masterform.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor::test {
namespace {

using namespace doctypes;

TEST(DocumentTypeValues, CodesAndLimitsAsStored)
{
    // Holding the function in the case lets the four normalisers share one table. Tcom_nrm raises
    // to capitals, cuts at three letters and fills with X. Cmax_val stops at 32000 and Comi_val at
    // 0 from below, and both read an empty text as 0. Impo_txt writes two decimals, "1.234,5"
    // becoming "1234,50", and returns unchanged what it can't take as an amount.
    struct Case {
        QString (*f)(const QString&);
        const char *typed, *stored;
    };
    for (const Case& c : {Case{Tcom_nrm, "fc", "FCX"},
                          {Tcom_nrm, "   ", "XXX"},
                          {Tcom_nrm, "fact", "FAC"},
                          {Cmax_val, "40000", "32000"},
                          {Cmax_val, "", "0"},
                          {Cmax_val, "12", "12"},
                          {Comi_val, "-3", "0"},
                          {Comi_val, "", "0"},
                          {Comi_val, "7", "7"},
                          // A cent more than the column holds, or an exponent, stays for the save to refuse.
                          {Impo_txt, "12,345", "12,345"},
                          {Impo_txt, "1e5", "1e5"},
                          {Impo_txt, "1.234,5", "1234,50"},
                          {Impo_txt, "1500", "1500,00"},
                          {Impo_txt, "0,5", "0,50"},
                          {Impo_txt, "", ""},
                          {Impo_txt, "abc", "abc"}}) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(c.f(QString::fromUtf8(c.typed)), QString::fromUtf8(c.stored));
    }
}

// The entity's line is debited by a positive influence: a debtor follows its current account's
// sign, a creditor goes against it, and without either side there is nothing to contradict.
TEST(DocumentTypeValues, TheAccountingInfluenceThatPostsTheEntityOnItsCurrentAccountSide)
{
    // The result is the current account's sign, kept for CLI, CLA and TRJ and reversed for PRO and
    // PRA. So 1 with PRO gives -1, and -1 with PRO gives 1. The blank after "PRA " must not
    // matter. A result of 0 means no side is demanded.
    struct Case {
        int currentAccount;
        const char* entityType;
        int expected;
    };
    for (const Case& c : {Case{1, "CLI", 1},
                          {-1, "CLI", -1},
                          {1, "CLA", 1},
                          {1, "TRJ", 1},
                          {1, "PRO", -1},
                          {-1, "PRO", 1},
                          {-1, "PRA ", 1},
                          {0, "CLI", 0},
                          {1, "", 0}}) {
        // Both inputs go into the trace, as the entity type alone repeats between cases.
        SCOPED_TRACE(std::to_string(c.currentAccount) + c.entityType);
        EXPECT_EQ(Cont_esp(c.currentAccount, QLatin1String(c.entityType)), c.expected);
    }
}

class TypeForm : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"ARTICULO_PRIN", "TIPOARTI_PRIN", "CUENTAS_PRIN",  "TIPOCOMP_PRIN", "TIPOCOMP_DETA", "TIPOCOMP_CONT",
               "TIPOCOMP_EXIS", "TIPOCOMP_RELA", "TIPOCOMP_USUA", "TIPOCOMP_AUTO", "TIPOCOMP_ESTA", "TIPOCOMP_PUNT",
               "TIPOCOMP_CIVA", "TIPOCOMP_CARA", "TIPOCOMP_EVAL", "AREATCOM_PRIN", "AREATCOM_OBJE", "PUNTVENT_PRIN",
               "NUMERADO_PRIN", "ESTACOMP_PRIN", "ESTAVALO_PRIN", "ESTAEXIS_PRIN", "CONDFIVA_PRIN", "CARACTER_PRIN",
               "CONDPAGO_PRIN", "COMPROBA_PRIN"});
        // Run in order, since the type REM names the area VEN. Point 0001 exists in branches A and
        // B, so a point is identified by both columns together. VEN has dcfi_atc 1 and COM has 0,
        // which decides whether the VAT conditions are offered.
        for (const char* sql : {
                 "insert into [AREATCOM_PRIN] (atcm_atc, nomb_atc, dcfi_atc) values ('VEN', 'VENTAS', 1), "
                 "('COM', 'COMPRAS', 0)",
                 "insert into [NUMERADO_PRIN] (nume_num, nomb_num, ulti_num) values ('0001', 'FACTURAS A', 41), "
                 "('0002', 'FACTURAS B', 7)",
                 "insert into [PUNTVENT_PRIN] (sucu_pun, punt_pun, nomb_pun) values ('A', '0001', 'CAJA CENTRO'), "
                 "('B', '0001', 'CAJA NORTE'), ('A', '0002', 'MOSTRADOR')",
                 "insert into [ESTACOMP_PRIN] (ecmp_ecm, nomb_ecm) values ('PEN', 'PENDIENTE'), ('CUM', 'CUMPLIDO')",
                 "insert into [ESTAVALO_PRIN] (eval_evl, nomb_evl) values ('C', 'EN CARTERA')",
                 "insert into [ESTAEXIS_PRIN] (eexi_eex, nomb_eex) values ('D', 'DISPONIBLE')",
                 "insert into [CONDFIVA_PRIN] (civa_iva, nomb_iva) values ('RI', 'RESPONSABLE'), ('CF', 'FINAL')",
                 "insert into [CARACTER_PRIN] (cara_car, nomb_car, area_car) values ('0001', 'COLOR', 'COM')",
                 "insert into [CONDPAGO_PRIN] (cond_cnd, nomb_cnd) values ('CONT', 'CONTADO')",
                 "insert into [TIPOCOMP_PRIN] (tcom_tcm, nomb_tcm, atcm_tcm) values ('REM', 'REMITO', 'VEN')",
             })
            run(QLatin1String(sql));
    }
    Form* form() { return openCode("RXDD", "FrmTCOM"); }
    static QTabWidget* Habi(Form* f) { return find<QTabWidget>(f, "Habituales"); }
    QTreeWidget* list(Form* f, const char* name) { return find<QTreeWidget>(f, name); }
    static QTreeWidgetItem* row(QTreeWidget* l, const QString& text, int column = 0)
    {
        // Returns the first row whose text begins with the one given, so an empty text picks the
        // first row of the list. When nothing fits, the failure is recorded but the test goes on
        // with a null pointer, which callers must not use.
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            if (l->topLevelItem(i)->text(column).startsWith(text))
                return l->topLevelItem(i);
        ADD_FAILURE() << "no row " << text.toStdString();
        return nullptr;
    }
    QString stored(const QString& columns, const QString& tables = QStringLiteral("[TIPOCOMP_PRIN] p "
                                                                                  "join [TIPOCOMP_DETA] d using "
                                                                                  "(tcom_rgt) join [TIPOCOMP_EXIS] "
                                                                                  "x using (tcom_rgt)"))
    {
        // The inner joins give no row unless the type has its detail and stock rows too. concat_ws
        // drops NULLs and would shift the values after them, so columns that may be NULL need a
        // coalesce from the caller. The code is fixed to FCX, the one newType stores.
        return q(QStringLiteral("select concat_ws('|', %1) from %2 where p.tcom_tcm = 'FCX'").arg(columns, tables));
    }
    // A new type FCX of the area VEN named FACTURA, saved.
    void newType(Form* f, const std::function<void()>& more = {})
    {
        // The code is typed as "fc" and completed to FCX by the form. The caller's own steps run
        // after the area and the name are filled in and before the confirmation, so they are saved
        // with the same record.
        openRecord(f, QStringLiteral("Nuevo"), "Tcom_trb", QStringLiteral("fc"));
        Sele_cbx(combo(f, "Atcm_cbx"), QStringLiteral("VEN"));
        type(f, QStringLiteral("Nomb_trb"), QStringLiteral("factura"));
        if (more)
            more();
        accept(f);
    }
};

TEST_F(TypeForm, NuevoOfFcStoresFCXWithItsDefaultsAndClamps)
{
    Form* f = form();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Tcom_trb", QStringLiteral("fc"));
    EXPECT_EQ(box(f, "Tcom_trb")->text(), QStringLiteral("FCX"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    // These are the proposals for a new type. The lowest amount starts empty, whereas the highest
    // starts at the largest value offered.
    EXPECT_EQ(box(f, "Cmax_trb")->text(), QStringLiteral("9999"));
    EXPECT_EQ(box(f, "Reng_trb")->text(), QStringLiteral("999"));
    EXPECT_EQ(box(f, "Impo_trb_mini")->text(), QString());
    EXPECT_EQ(box(f, "Impo_trb_maxi")->text(), QStringLiteral("99999999,99"));
    // The options of the current-account influence run from -1 to 1: option 0 stores -1 and option
    // 2 stores 1, as the tests below read back. The proposed option 1 is the neutral one.
    EXPECT_TRUE(find<QRadioButton>(f, "Ccte_trb(1)")->isChecked());
    EXPECT_TRUE(find<QRadioButton>(f, "Valo_trb_movi(0)")->isChecked());
    EXPECT_TRUE(find<QRadioButton>(f, "Sali_trb(0)")->isChecked());
    // Every candidate unticked; the type's own area proposes types by VAT condition.
    ASSERT_EQ(list(f, "Comp_lvw")->topLevelItemCount(), 1);
    EXPECT_EQ(list(f, "Comp_lvw")->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(list(f, "Ecmp_lvw")->topLevelItemCount(), 2);

    // Choosing VEN must show the VAT conditions, because that area is stored with dcfi_atc 1.
    Sele_cbx(combo(f, "Atcm_cbx"), QStringLiteral("VEN"));
    EXPECT_FALSE(find<QWidget>(f, "Civa_frm")->isHidden());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("factura"));
    // These values lie outside the limits or are missing. They end up stored as 32000 for the
    // article limit, 0 for a negative omission and for empty copies, and NULL for an empty highest
    // amount, which is not the same as 0.
    box(f, "Cmax_trb")->setText(QStringLiteral("40000"));
    box(f, "Comi_trb")->setText(QStringLiteral("-3"));
    box(f, "Copi_trb")->clear();
    box(f, "Impo_trb_mini")->setText(QStringLiteral("10,5"));
    box(f, "Impo_trb_maxi")->clear();
    find<QRadioButton>(f, "Ccte_trb(2)")->click();
    // Combos are selected by key, not by code. The key is given by the database, so it is read
    // back instead of being written here.
    Sele_cbx(combo(f, "Cond_cbx"), QString::number(q(QStringLiteral("select cond_rgt from [CONDPAGO_PRIN]")).toInt()));
    find<QRadioButton>(f, "Valo_trb_movi(3)")->click();
    // The relation ticked for the first time, its attributes untouched.
    QTreeWidgetItem* remito = list(f, "Comp_lvw")->topLevelItem(0);
    remito->setCheckState(0, Qt::Checked);
    EXPECT_FALSE(find<QWidget>(f, "Comp_frm_atri")->isHidden());
    row(list(f, "Civa_lvw"), QStringLiteral("RI"))->setCheckState(0, Qt::Checked);
    // The one value state is ticked both for entry and for exit. That has to give two rows, with 1
    // and -1, and not a single one.
    row(list(f, "Eval_lvw_ingr"), QStringLiteral(""))->setCheckState(0, Qt::Checked);
    row(list(f, "Eval_lvw_egre"), QStringLiteral(""))->setCheckState(0, Qt::Checked);
    accept(f);

    // The stock relation and the highest amount may be NULL, so they are written out as text to
    // keep their places. cond_rgt is reduced to whether it is set, as its key isn't known
    // beforehand. The closing ADMIN is the user who saved.
    EXPECT_EQ(stored(QStringLiteral("p.tcom_tcm, p.nomb_tcm, p.atcm_tcm, p.ccte_tcm, p.emis_tcm, p.cont_tcm_infl, "
                                    "d.maxi_tcd_arti, d.omis_tcd_arti, d.impo_tcd_mini, "
                                    "coalesce(d.impo_tcd_maxi::text, 'NULL'), d.copi_tcd, d.reng_tcd, d.sali_tcd, "
                                    "d.tipo_tcd_movi, coalesce(x.tipo_tcx_rela, 'NULL'), x.exis_tcx, "
                                    "(d.cond_rgt is not null)::text, p.altabaja")),
              QStringLiteral("FCX|FACTURA|VEN|1|0|0|32000|0|10.50|NULL|0|999|0|P|NULL|0|true|ADMIN"));
    // A relation ticked without opening its attributes must still be saved with a full set of
    // defaults. The one that isn't 0 or NULL is pend_tcr_infl, which starts at -1.
    EXPECT_EQ(q(QStringLiteral("select concat_ws('|', obli_tcr, obli_tcr_exis, requ_tcr_auto, pend_tcr_arti, "
                               "pend_tcr_infl, pega_tcr, orde_tcr, punt_tcr, coalesce(ecmp_rgt_rela, 0), "
                               "coalesce(rest_tcr, 'NULL'), tras_tcr_prec, coalesce(eart_rgt, 0)) "
                               "from [TIPOCOMP_RELA]")),
              QStringLiteral("0|0|0|0|-1|0|0|0|0|NULL|0|0"));
    // CF stays unticked and is not stored. The 0 after RI says that it isn't the default
    // condition, as no row was marked as such.
    EXPECT_EQ(q(QStringLiteral("select string_agg(civa_tci || ':' || omis_tci, ',') from [TIPOCOMP_CIVA]")),
              QStringLiteral("RI:0"));
    EXPECT_EQ(q(QStringLiteral("select string_agg(mval_tcv::text, ',' order by mval_tcv) from [TIPOCOMP_EVAL]")),
              QStringLiteral("-1,1"));
}

// The attributes of a relation are edited only on a ticked row: clicking an unticked row, or
// unticking the row shown, hides them.
TEST_F(TypeForm, TheRelationsAttributesShowOnATickedRowOnly)
{
    // A second related type gives one row to leave unticked beside the ticked REMITO.
    run(QStringLiteral("insert into [TIPOCOMP_PRIN] (tcom_tcm, nomb_tcm, atcm_tcm) values ('PED', 'PEDIDO', 'VEN')"));
    Form* f = form();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Tcom_trb", QStringLiteral("fc"));
    // The page has to be in front and laid out before rows can be clicked, as the click below is
    // aimed by their position on the screen.
    find<QTabWidget>(f, "Detalle")->setCurrentWidget(find<QWidget>(f, "Rela_tab"));
    pump();
    QTreeWidget* relations = list(f, "Comp_lvw");
    QTreeWidgetItem* pedido = row(relations, QStringLiteral("PEDIDO"), 1);
    QTreeWidgetItem* remito = row(relations, QStringLiteral("REMITO"), 1);
    ASSERT_TRUE(pedido && remito);
    // A click on the row's name, away from its tick.
    const auto click = [&](QTreeWidgetItem* item) {
        // The header gives the horizontal place, five pixels inside the name column, and the row
        // gives the height. Both are in viewport coordinates, which is why the click is sent to
        // the viewport and not to the tree itself.
        const QPoint at(relations->header()->sectionViewportPosition(1) + 5,
                        relations->visualItemRect(item).center().y());
        QTest::mouseClick(relations->viewport(), Qt::LeftButton, {}, at);
        pump();
    };
    const QWidget* attributes = find<QWidget>(f, "Comp_frm_atri");
    EXPECT_TRUE(attributes->isHidden());
    // Ticking alone is enough to bring up the attributes, without a click on the row.
    remito->setCheckState(0, Qt::Checked);
    EXPECT_FALSE(attributes->isHidden());
    // PEDIDO becomes the current row but is not ticked, so the attributes must hide instead of
    // going on showing those of REMITO. REMITO keeps its tick meanwhile, and returning to it shows
    // them again.
    click(pedido);
    EXPECT_EQ(relations->currentItem(), pedido);
    EXPECT_TRUE(attributes->isHidden());
    click(remito);
    EXPECT_FALSE(attributes->isHidden());
    remito->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(attributes->isHidden());
}

// A code is completed with "X" to three letters: blanks alone are the code XXX, made and read again.
TEST_F(TypeForm, ACodeOfBlanksIsTheCodeXXX)
{
    Form* f = form();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Tcom_trb", QStringLiteral("   "));
    EXPECT_EQ(box(f, "Tcom_trb")->text(), QStringLiteral("XXX"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    // The area and the name are filled in because the type is really saved here, so that the
    // second half can find it.
    Sele_cbx(combo(f, "Atcm_cbx"), QStringLiteral("VEN"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("equis"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select string_agg(tcom_tcm || '|' || nomb_tcm, ',') from [TIPOCOMP_PRIN] "
                               "where nomb_tcm = 'EQUIS'")),
              QStringLiteral("XXX|EQUIS"));
    // A single blank leads to the same code as three, so opening must find the type just saved and
    // not take the code as missing.
    openRecord(f, QStringLiteral("Abrir"), "Tcom_trb", QStringLiteral(" "));
    EXPECT_EQ(box(f, "Tcom_trb")->text(), QStringLiteral("XXX"));
    EXPECT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("EQUIS"));
}

// A double click on the VAT conditions marks a ticked row as the type's default; on an empty
// list it tells so.
TEST_F(TypeForm, ADoubleClickOnTheVatConditionsMarksTheDefaultOrTellsTheListIsEmpty)
{
    Form* f = form();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Tcom_trb", QStringLiteral("fc"));
    Sele_cbx(combo(f, "Atcm_cbx"), QStringLiteral("VEN"));
    QTreeWidget* conditions = list(f, "Civa_lvw");
    QTreeWidgetItem* ri = row(conditions, QStringLiteral("RI"));
    ASSERT_TRUE(ri);
    // The row is ticked first, since the default is chosen among the conditions the type admits.
    ri->setCheckState(0, Qt::Checked);
    conditions->setCurrentItem(ri);
    // The signal is sent directly for an existing row, which avoids depending on where the row is
    // drawn.
    emit conditions->itemDoubleClicked(ri, 0);
    // Column 1 holds the mark of the default, with "1" for the chosen row.
    EXPECT_EQ(ri->text(1), QStringLiteral("1"));

    // Clearing deletes the items, so ri must not be used from here on.
    conditions->clear();
    scriptedUi().expect(QStringLiteral("Hoja Vacía !!"));
    // A real double click is needed this time: with no item under the mouse the tree doesn't emit
    // itemDoubleClicked, so the form has to notice the event on the viewport itself.
    QTest::mouseDClick(conditions->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    pump();
}

TEST_F(TypeForm, ATypeIsReadBackAsStoredAndReSavingKeepsRowsCancelledSince)
{
    Form* f = form();
    newType(f, [&] {
        // Option 2 makes the type move stock, which in turn demands a stock state. The related
        // movement of option 1 does the same for the second warehouse, so both combos are filled.
        find<QRadioButton>(f, "Exis_trb(2)")->click();
        Sele_cbx(combo(f, "Eexi_cbx_prin"), q(QStringLiteral("select eexi_rgt from [ESTAEXIS_PRIN]")));
        find<QRadioButton>(f, "Tipo_trb_rela(1)")->click();
        Sele_cbx(combo(f, "Eexi_cbx_secu"), q(QStringLiteral("select eexi_rgt from [ESTAEXIS_PRIN]")));
        find<QRadioButton>(f, "Ccte_trb(0)")->click();
        // The condition of payment is set so that the type refers to a row that will be cancelled
        // before it is read again.
        Sele_cbx(combo(f, "Cond_cbx"), q(QStringLiteral("select cond_rgt from [CONDPAGO_PRIN]")));
        box(f, "Impo_trb_maxi")->setText(QStringLiteral("1500,75"));
        // Each list has its first row ticked, whatever its text. One will lose its candidates by
        // the cancellation and the other will not.
        row(list(f, "Ecmp_lvw"), QStringLiteral(""))->setCheckState(0, Qt::Checked);
        row(list(f, "Cara_lvw"), QStringLiteral(""))->setCheckState(0, Qt::Checked);
    });
    // Option 2 is stored as 1, option 1 of the related movement as D, and option 0 of the current
    // account as -1.
    EXPECT_EQ(stored(QStringLiteral("x.exis_tcx, x.tipo_tcx_rela, p.ccte_tcm, d.impo_tcd_maxi")),
              QStringLiteral("1|D|-1|1500.75"));
    // The state and the condition are cancelled meanwhile: neither is offered any more.
    run(QStringLiteral("update [ESTACOMP_PRIN] set anul = now()"));
    run(QStringLiteral("update [CONDPAGO_PRIN] set anul = now()"));

    // The form is closed and opened again so that its lists are filled after the cancellation.
    f->close();
    f = form();
    openRecord(f, QStringLiteral("Abrir"), "Tcom_trb", QStringLiteral("fcx"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("FACTURA"));
    EXPECT_TRUE(find<QRadioButton>(f, "Exis_trb(2)")->isChecked());
    EXPECT_TRUE(find<QRadioButton>(f, "Tipo_trb_rela(1)")->isChecked());
    // The second warehouse is shown on reading because a related movement is stored, without any
    // click on its option.
    EXPECT_FALSE(find<QWidget>(f, "Alma_frm_secu")->isHidden());
    EXPECT_EQ(box(f, "Impo_trb_maxi")->text(), QStringLiteral("1500,75"));
    // A cancelled condition is still shown when the type already has it. The list of document
    // states works otherwise: the cancelled state disappears from it, as the next check shows.
    EXPECT_EQ(Text_cbx(combo(f, "Cond_cbx")), QStringLiteral("CONTADO"));
    EXPECT_EQ(list(f, "Ecmp_lvw")->topLevelItemCount(), 0);
    EXPECT_EQ(row(list(f, "Cara_lvw"), QStringLiteral(""))->checkState(0), Qt::Checked);
    accept(f);
    // Saving must not turn the reference to the cancelled condition into NULL.
    EXPECT_EQ(stored(QStringLiteral("(d.cond_rgt is not null)::text, d.impo_tcd_maxi")),
              QStringLiteral("true|1500.75"));
    // The state wasn't in the list and so couldn't be ticked, yet its row survives. Rebuilding the
    // table from the ticks alone would have lost it.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TIPOCOMP_ESTA]")), QStringLiteral("1"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TIPOCOMP_CARA]")), QStringLiteral("1"));

    // Without a stock state for a warehouse that moves, nothing is written.
    openRecord(f, QStringLiteral("Abrir"), "Tcom_trb", QStringLiteral("FCX"));
    // The option that moves stock stays chosen and just its state is taken away, which is what
    // makes the record incomplete.
    combo(f, "Eexi_cbx_prin")->setCurrentIndex(-1);
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    // A refused confirmation leaves the record open for correction instead of returning the form
    // to rest.
    EXPECT_FALSE(f->atRest());
}

// A debit note set to debit its customer would post him on the credit side while his current
// account grows: refused with the influence that fits, nothing stored, the form kept in its action.
TEST_F(TypeForm, AnAccountingInfluenceAgainstTheCurrentAccountSideIsRefused)
{
    // The usual entity type of the area decides the side: VEN deals with a debtor, COM with a
    // creditor.
    run(QStringLiteral(
        "update [AREATCOM_PRIN] set tent_atc_habi = case atcm_atc when 'VEN' then 'CLI' else 'PRO' end"));
    Form* f = form();
    struct Case {
        const char* area;
        const char* currentAccount; // the option of the current-account influence
        const char* accounting;     // the option of the accounting influence
        const char* refusal;        // the influence told, none when saved
    };
    // Option 2 stands for 1 and option 0 for -1. In the first case the debtor's account grows, so
    // Cont_esp asks for 1 while -1 was chosen, and the form names "Acredita", its word for 1. In
    // the third, the creditor's account grows, so -1 is asked for and "Debita" is named. The fifth
    // has a neutral current account, so either influence is accepted.
    for (const Case& c : {Case{"VEN", "Ccte_trb(2)", "Cont_trb_Infl(0)", "Acredita"},
                          {"VEN", "Ccte_trb(0)", "Cont_trb_Infl(2)", "Debita"},
                          {"COM", "Ccte_trb(2)", "Cont_trb_Infl(2)", "Debita"},
                          {"COM", "Ccte_trb(0)", "Cont_trb_Infl(0)", "Acredita"},
                          {"VEN", "Ccte_trb(1)", "Cont_trb_Infl(0)", nullptr},
                          {"COM", "Ccte_trb(2)", "Cont_trb_Infl(0)", nullptr},
                          {"VEN", "Ccte_trb(2)", "Cont_trb_Infl(2)", nullptr}}) {
        SCOPED_TRACE(std::string(c.area) + c.currentAccount + c.accounting);
        // The first four cases are refused and store nothing, so each of them starts with "Nuevo".
        // The fifth is the first one saved, and from then on the same code has to be opened with
        // "Abrir".
        const bool exists = !q(QStringLiteral("select tcom_rgt from [TIPOCOMP_PRIN] where tcom_tcm = 'FCX'")).isEmpty();
        openRecord(f, exists ? QStringLiteral("Abrir") : QStringLiteral("Nuevo"), "Tcom_trb", QStringLiteral("fc"));
        ASSERT_TRUE(f->Datos()->isEnabled());
        Sele_cbx(combo(f, "Atcm_cbx"), QLatin1String(c.area));
        // A record opened again already has a name, which the typing below would otherwise add to.
        box(f, "Nomb_trb")->clear();
        type(f, QStringLiteral("Nomb_trb"), QStringLiteral("nota de débito"));
        find<QRadioButton>(f, c.currentAccount)->click();
        // The condition of payment is asked for with some influences and not with others. It is
        // chosen where it is shown, so that the confirmation can't stop for lack of it.
        if (auto* condition = combo(f, "Cond_cbx"); condition->isVisibleTo(f))
            Sele_cbx(condition, q(QStringLiteral("select cond_rgt from [CONDPAGO_PRIN]")));
        find<QRadioButton>(f, c.accounting)->click();
        // Read just before the confirmation, so a refusal can be compared with it. While the type
        // doesn't exist this is an empty text, and it must stay so.
        const QString before = q(QStringLiteral("select concat_ws('|', atcm_tcm, ccte_tcm, cont_tcm_infl) from "
                                                "[TIPOCOMP_PRIN] where tcom_tcm = 'FCX'"));
        if (c.refusal)
            scriptedUi().expect(QStringLiteral("La Influencia Contable Contradice la Influencia Sobre Cta Cte., "
                                               "Corresponde \"%1\" !!")
                                    .arg(QLatin1String(c.refusal)));
        accept(f);
        // The refusal pointer doubles as the expectation: null means that the record was saved and
        // the form is at rest.
        EXPECT_EQ(f->atRest(), !c.refusal);
        if (c.refusal) {
            EXPECT_EQ(q(QStringLiteral("select concat_ws('|', atcm_tcm, ccte_tcm, cont_tcm_infl) from "
                                       "[TIPOCOMP_PRIN] where tcom_tcm = 'FCX'")),
                      before);
        }
    }
    // The last case wrote over the two saved before it, which leaves the area VEN with both
    // influences at 1.
    EXPECT_EQ(q(QStringLiteral("select concat_ws('|', atcm_tcm, ccte_tcm, cont_tcm_infl) from [TIPOCOMP_PRIN] "
                               "where tcom_tcm = 'FCX'")),
              QStringLiteral("VEN|1|1"));
}

TEST_F(TypeForm, NumeratorsPerPointAreKeptWithTheirBranch)
{
    Form* f = form();
    newType(f, [&] {
        // Turning on Emis_trb turns on Emis_trb_vali with it, and the numerators per point depend
        // on the latter.
        check(f, "Emis_trb")->click();
        EXPECT_TRUE(check(f, "Emis_trb_vali")->isChecked());
        auto* grid = find<QTableWidget>(f, "Nume_hoj");
        // Every point of every branch; two branches share the code 0001.
        ASSERT_EQ(grid->rowCount(), 3);
        // The rows go by branch and then by point: A 0001, A 0002, B 0001. Column 0 holds the
        // point and column 5 the branch, and both are compared because 0001 occurs twice.
        EXPECT_EQ(cellText(grid, 2, 0) + cellText(grid, 2, 5), QStringLiteral("0001B"));
        grid->setCurrentCell(2, 0);
        // Return on a row opens the panel that edits it, filled with that row's point. The name
        // CAJA NORTE proves that it took branch B and not the point of the same code in A.
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_FALSE(find<QWidget>(f, "Nume_act")->isHidden());
        EXPECT_EQ(box(f, "Nume_dat(1)")->text(), QStringLiteral("CAJA NORTE"));
        type(f, QStringLiteral("Nume_dat(2)"), QStringLiteral("0002"));
        // Moving the focus away from the numerator is what makes the form look it up. The pump
        // lets that happen before the last number, 7 for numerator 0002, is read.
        find<QPushButton>(f, "Nume_acc_ok")->setFocus();
        pump();
        EXPECT_EQ(box(f, "Nume_dat(4)")->text(), QStringLiteral("7"));
        // The panel's button passes the numerator to the grid and nothing more. It reaches the
        // database when the type itself is confirmed.
        find<QPushButton>(f, "Nume_acc_ok")->click();
        EXPECT_EQ(cellText(grid, 2, 2), QStringLiteral("0002"));
    });
    // Points left without a numerator get no row, so one of the three is stored, together with its
    // branch.
    EXPECT_EQ(q(QStringLiteral("select string_agg(sucu_tcp || punt_tcp || ':' || nume_tcp, ',') from "
                               "[TIPOCOMP_PUNT]")),
              QStringLiteral("B0001:0002"));
    EXPECT_EQ(stored(QStringLiteral("p.emis_tcm, p.emis_tcm_vali")), QStringLiteral("1|1"));

    openRecord(f, QStringLiteral("Abrir"), "Tcom_trb", QStringLiteral("FCX"));
    auto* grid = find<QTableWidget>(f, "Nume_hoj");
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(cellText(grid, 0, 2), QString()); // A 0001: the other branch's point of that code
    // The name beside the numerator isn't stored with the type: it is looked up again when the
    // type is read.
    EXPECT_EQ(cellText(grid, 2, 2) + cellText(grid, 2, 3), QStringLiteral("0002FACTURAS B"));
    // "Validado" without "Activo" is stored as not validated; its rows are still written.
    check(f, "Emis_trb")->click();
    // Turning Emis_trb off has cleared this box as well, so this click ticks it again. That gives
    // the odd state of being validated without being active.
    check(f, "Emis_trb_vali")->click();
    accept(f);
    EXPECT_EQ(stored(QStringLiteral("p.emis_tcm, p.emis_tcm_vali")), QStringLiteral("0|0"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TIPOCOMP_PUNT]")), QStringLiteral("1"));
    // Without "Validado" the type keeps no numerator per point.
    openRecord(f, QStringLiteral("Abrir"), "Tcom_trb", QStringLiteral("FCX"));
    // The flag was stored as 0, so the box comes back unticked although a row still exists. Saving
    // it in that state is what removes the row.
    EXPECT_FALSE(check(f, "Emis_trb_vali")->isChecked());
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TIPOCOMP_PUNT]")), QStringLiteral("0"));
}

TEST_F(TypeForm, TheAccountAndArticleAreLookedUpAndStoredByKey)
{
    // The two accounts differ in kind, R and T. The field accepts the first and refuses the
    // second, though both exist.
    run(QStringLiteral("insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta, tipo_cta, ccnt_cta) values "
                       "('4101000000', 'VENTAS', 'R', 1), ('1100000000', 'CAJA', 'T', 0)"));
    run(QStringLiteral("insert into [TIPOARTI_PRIN] (tart_tar, nomb_tar) values ('MER', 'MERCADERIA')"));
    run(QStringLiteral("insert into [ARTICULO_PRIN] (arti_art, nomb_art, tart_rgt, tart_art) "
                       "select 'A1', 'TORNILLO', tart_rgt, 'MER' from [TIPOARTI_PRIN]"));
    Form* f = form();
    newType(f, [&] {
        Habi(f)->setCurrentIndex(0);
        // A shortened code is completed with zeros to ten digits, so "4101" finds 4101000000. The
        // name shown carries a (CC) that isn't part of nomb_cta.
        enter(f, "Cuen_trb", QStringLiteral("4101"));
        EXPECT_EQ(box(f, "Cuen_trb")->text(), QStringLiteral("4101000000"));
        EXPECT_EQ(box(f, "Nomb_trb_cuen")->text(), QStringLiteral("VENTAS (CC)"));
        Habi(f)->setCurrentIndex(1);
        // The article type is entered before the article. Both are typed in small letters and are
        // found as MER and A1.
        enter(f, "Tart_trb", QStringLiteral("mer"));
        enter(f, "Arti_trb", QStringLiteral("a1"));
        EXPECT_EQ(box(f, "Nomb_trb_arti")->text(), QStringLiteral("TORNILLO"));
    });
    // The account and the article are reached through their keys, while the article type is kept
    // as its code. An inner join that fails would give an empty text, so this also proves that the
    // keys point to real rows.
    EXPECT_EQ(q(QStringLiteral("select concat_ws('|', c.cuen_cta, d.tart_tcd, a.arti_art) from [TIPOCOMP_CONT] t "
                               "join [CUENTAS_PRIN] c using (cuen_rgt) join [TIPOCOMP_DETA] d using (tcom_rgt) "
                               "join [ARTICULO_PRIN] a on a.arti_rgt = d.arti_rgt")),
              QStringLiteral("4101000000|MER|A1"));

    // An account of another kind is not one of these: told, kept as typed and refused, so the
    // confirmation stops on it, with its page in front, and the type keeps its account.
    openRecord(f, QStringLiteral("Abrir"), "Tcom_trb", QStringLiteral("FCX"));
    Habi(f)->setCurrentIndex(0);
    scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
    enter(f, "Cuen_trb", QStringLiteral("11"));
    // Makes sure that the message came on leaving the field, and wasn't left waiting to be met by
    // the confirmation below.
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(box(f, "Cuen_trb")->text(), QStringLiteral("1100000000"));
    // The other page is put in front on purpose, so that the confirmation has to bring back the
    // page of the refused field. The message is expected a second time, since the field is checked
    // again on confirming.
    Habi(f)->setCurrentIndex(1);
    scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
    accept(f);
    EXPECT_EQ(Habi(f)->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), box(f, "Cuen_trb"));
    EXPECT_EQ(q(QStringLiteral("select c.cuen_cta from [TIPOCOMP_CONT] t join [CUENTAS_PRIN] c using (cuen_rgt)")),
              QStringLiteral("4101000000"));
}

TEST_F(TypeForm, AdmittedUsersAndAuthorisersWithTheirOrder)
{
    // The key of the group is kept to tell its row from those of the users: it must be offered
    // among those admitted and be absent from the authorisers.
    const int caja = fixture::group(QStringLiteral("CAJA"), QStringLiteral("CAJEROS"));
    fixture::user({.code = QStringLiteral("ANA"), .name = QStringLiteral("ANA")});
    fixture::user({.code = QStringLiteral("BETO"), .name = QStringLiteral("BETO")});
    Form* f = form();
    newType(f, [&] {
        // The list of admitted users is filled when the restriction is turned on, so the box has
        // to be clicked before the list is read.
        check(f, "Rest_trb")->click();
        QTreeWidget* users = list(f, "Rest_lvw");
        // Groups first, then users, each by name.
        ASSERT_GE(users->topLevelItemCount(), 3);
        // The key stands in column 1 of this list but in column 2 of the authorisers, where column
        // 1 holds the order.
        EXPECT_EQ(users->topLevelItem(0)->text(1), QString::number(caja));
        row(users, QStringLiteral("ANA"))->setCheckState(0, Qt::Checked);
        users->topLevelItem(0)->setCheckState(0, Qt::Checked);
        QTreeWidget* auth = list(f, "Auto_lvw");
        // Work groups never authorise.
        for (int i = 0; i < auth->topLevelItemCount(); ++i)
            EXPECT_NE(auth->topLevelItem(i)->text(2), QString::number(caja));
        // "Autorizar" works on the selected rows, so any selection left by the form is dropped
        // before ANA and BETO are selected.
        auth->clearSelection();
        row(auth, QStringLiteral("ANA"))->setSelected(true);
        row(auth, QStringLiteral("BETO"))->setSelected(true);
        auto* bar = find<QToolBar>(f, "Auto_bar");
        // A button is recognised by its data or by its text, whichever matches first. The return
        // keeps one press from triggering two buttons, and a word that matches none is recorded as
        // a failure.
        const auto press = [bar](const char* word) {
            for (QAction* a : bar->actions())
                if (a->data().toString() == QLatin1String(word) || a->text() == QLatin1String(word)) {
                    a->trigger();
                    return;
                }
            ADD_FAILURE() << "no button " << word;
        };
        press("Autorizar");
        // The order buttons act on the current row. ANA goes from 0 up to 2 and back to 1. BETO is
        // already at 0 and must stay there, as the order doesn't go below zero.
        auth->setCurrentItem(row(auth, QStringLiteral("ANA")));
        press("Avance");
        press("Avance");
        press("Retroceso");
        auth->setCurrentItem(row(auth, QStringLiteral("BETO")));
        press("Retroceso");
    });
    EXPECT_EQ(q(QStringLiteral("select string_agg(u.usua_usu, ',' order by u.usua_usu) from [TIPOCOMP_USUA] t "
                               "join [USUARIOS_PRIN] u using (usua_rgt)")),
              QStringLiteral("ANA,CAJA"));
    // Each entry reads user, order and obligation. The 1 at the end of both comes from
    // "Autorizar".
    EXPECT_EQ(q(QStringLiteral("select string_agg(u.usua_usu || ':' || orde_tca || ':' || obli_tca, ',' "
                               "order by u.usua_usu) from [TIPOCOMP_AUTO] t join [USUARIOS_PRIN] u using (usua_rgt)")),
              QStringLiteral("ANA:1:1,BETO:0:1"));

    // Read back ticked; without the restriction the admitted users go.
    openRecord(f, QStringLiteral("Abrir"), "Tcom_trb", QStringLiteral("FCX"));
    EXPECT_TRUE(check(f, "Rest_trb")->isChecked());
    EXPECT_EQ(row(list(f, "Rest_lvw"), QStringLiteral("ANA"))->checkState(0), Qt::Checked);
    EXPECT_EQ(row(list(f, "Auto_lvw"), QStringLiteral("ANA"))->text(1), QStringLiteral("1"));
    // Turning the restriction off empties the list at once, and the confirmation then removes the
    // stored users and writes rest_tcm as 0.
    check(f, "Rest_trb")->click();
    EXPECT_EQ(list(f, "Rest_lvw")->topLevelItemCount(), 0);
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) || '|' || (select rest_tcm from [TIPOCOMP_PRIN] where "
                               "tcom_tcm = 'FCX') from [TIPOCOMP_USUA]")),
              QStringLiteral("0|0"));
}

TEST_F(TypeForm, TheTypesOwnTemplateIsStoredByteForByteAndCopiedWhenLoaded)
{
    QTemporaryDir dir;
    // The folder ends in a slash because the form's copy is expected directly inside it, under the
    // name built below.
    par().Temp_par = dir.path() + QLatin1Char('/');
    const QString chosen = dir.filePath(QStringLiteral("factura.xlt"));
    // The length is given because the text has a zero byte in its fourth place, where a plain C
    // string would end. The 15 bytes are three letters, three bytes that aren't text and the nine
    // letters of "plantilla". A column or a conversion that treats them as text would change them.
    const QByteArray bytes("xlt\0\x01\xffplantilla", 15);
    {
        // The inner block closes the file, and so writes it out, before the form reads it.
        QFile file(chosen);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    Form* f = form();
    newType(f, [&] {
        // The answer to the file dialog is prepared before the double click that opens it.
        scriptedSeams().expect(QStringLiteral("open"), chosen);
        QTest::mouseDClick(find<QLabel>(f, "Plnt_trb"), Qt::LeftButton);
    });
    // A missing template counts as length 0, so the same query serves before and after its
    // removal. This local name hides the fixture's method stored for the rest of the test.
    const QString stored = QStringLiteral("select coalesce(length(xlts_tcd), 0) from [TIPOCOMP_DETA] d "
                                          "join [TIPOCOMP_PRIN] p using (tcom_rgt) where p.tcom_tcm = 'FCX'");
    EXPECT_EQ(q(stored), QStringLiteral("15"));

    // Loading writes the copy anew, whatever a longer file of that name held; saving removes it.
    const QString copy = dir.filePath(QStringLiteral("$$$$_FCX.xlt"));
    {
        QFile longer(copy);
        ASSERT_TRUE(longer.open(QIODevice::WriteOnly));
        // A hundred bytes are more than the template's 15. If the copy were written over them
        // without emptying the file first, the remaining z's would show in the comparison below.
        longer.write(QByteArray(100, 'z'));
    }
    openRecord(f, QStringLiteral("Abrir"), "Tcom_trb", QStringLiteral("FCX"));
    {
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), bytes);
    }
    // The button takes the template off the type, and confirming then stores its absence and
    // deletes the copy from the folder.
    find<QPushButton>(f, "Plnt_acc")->click();
    accept(f);
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_EQ(q(stored), QStringLiteral("0"));
}

TEST_F(TypeForm, AnularTogglesAndEliminarRemovesTheTypeUnlessADocumentHasIt)
{
    Form* f = form();
    // This relates FCX to REM. With the opposite row inserted below, FCX stands on both sides of
    // the relation table, and deleting it must clear both.
    newType(f, [&] { list(f, "Comp_lvw")->topLevelItem(0)->setCheckState(0, Qt::Checked); });
    // Another type relates to this one.
    run(QStringLiteral("insert into [TIPOCOMP_RELA] (tcom_rgt, tcom_rgt_rela) select r.tcom_rgt, t.tcom_rgt "
                       "from [TIPOCOMP_PRIN] r, [TIPOCOMP_PRIN] t where r.tcom_tcm = 'REM' and t.tcom_tcm = 'FCX'"));
    anularTwiceRestores(f, "Tcom_trb", QStringLiteral("FCX"), QStringLiteral("TIPOCOMP_PRIN"));

    // The document is what blocks the deletion. The relation from REM doesn't, as the second
    // attempt shows.
    run(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, tcom_rgt) "
                       "select 'A', 'FCX-1', tcom_rgt from [TIPOCOMP_PRIN] where tcom_tcm = 'FCX'"));
    scriptedUi().expect(QStringLiteral("No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de "
                                       "Integridad Relacional al Menos en [COMPROBA_PRIN] !!"));
    openRecord(f, QStringLiteral("Eliminar"), "Tcom_trb", QStringLiteral("FCX"));
    accept(f);
    // Two detail rows are left, those of REM and FCX. REM was inserted in TIPOCOMP_PRIN alone, so
    // its detail row came with that insertion.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TIPOCOMP_DETA]")), QStringLiteral("2"));

    run(QStringLiteral("delete from [COMPROBA_PRIN]"));
    openRecord(f, QStringLiteral("Eliminar"), "Tcom_trb", QStringLiteral("FCX"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select string_agg(tcom_tcm, ',') from [TIPOCOMP_PRIN]")), QStringLiteral("REM"));
    // The counts are joined as text: no relation is left in either direction, and the one
    // remaining detail row belongs to REM.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TIPOCOMP_RELA]"))
                  + q(QStringLiteral("select count(*) from [TIPOCOMP_DETA]")),
              QStringLiteral("01"));
}

} // namespace
} // namespace velmor::test
