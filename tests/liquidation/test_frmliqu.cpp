// The liquidation form as the menu opens it: its variants, the number it proposes, the gathering
// into the list with its totals row, an amount typed with grouping, the save, and the load of a
// saved liquidation in the other kind.
#include "admin/dispatch.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/startparams.h"
#include "liquidation/FrmLIQU.h"
#include "liquidation/liqfixtures.h"
#include "liquidation/logic/liquidations.h"
#include "support/formtest.h"
#include "support/workbookrows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Three authorised lines placed around the end of May: RX x2 and LAB x1 in its last minute, and RX
// x1 at the first instant of June. Gathering May must therefore give two lines, 200,00 and 33,33.
class LiquidationForm : public FormTest, public fixture::Clinic {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
        inicio().Sucu_par = QStringLiteral("1");
        build();
        // 23:59 on the closing day checks that the period runs to the end of that day and not to
        // its start.
        const int t = fixture::charged(
            {.patient = patient, .at = QDateTime(QDate(2026, 5, 31), QTime(23, 59)), .authorised = true});
        line(t, rx, 2, ruiz);
        line(t, lab, 1, paz);
        // One minute later, so it belongs to June and must stay out of May.
        line(
            fixture::charged({.patient = patient, .at = QDateTime(QDate(2026, 6, 1), QTime(0, 0)), .authorised = true}),
            rx, 1, ruiz);
    }

    // Opens the variant of a menu code and returns its form, which is the one at the index equal
    // to the earlier count. It is null when no form of the class was added there.
    FrmLIQU* menu(const char* code)
    {
        const int before = int(frame->forms().size());
        Abre_prs(QString::fromLatin1(code));
        settle(frame.get());
        return qobject_cast<FrmLIQU*>(frame->forms().value(before));
    }
    // The patient's stay 00000077 with a laboratory line charged to it on 20 May 2026; its key.
    int stayLine()
    {
        // Only the head of the stay is written. A test that needs its dates adds the INTERNAC_DETA
        // row itself.
        const int stay = Rspt_sql(QStringLiteral("insert into [INTERNAC_PRIN] (inte_int, paci_rgt) values "
                                                 "('00000077', %1) returning inte_rgt")
                                      .arg(patient))
                             .toInt();
        // The stay is both the admission and the voucher of the charge, which sets the line apart
        // from the ambulatory ones.
        line(fixture::charged({.patient = patient,
                               .at = QDateTime(QDate(2026, 5, 20), QTime(10, 0)),
                               .origin = QStringLiteral("INT"),
                               .authorised = true,
                               .admission = stay,
                               .voucher = stay}),
             lab, 1, paz);
        return stay;
    }
    // Each row as the first three characters of its first cell, the charge code and the amount.
    // The totals row has no charge code and reads "TOT//233,33".
    static QString rows(QTreeWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* r = list->topLevelItem(i);
            out << r->text(0).left(3) + QLatin1Char('/') + r->text(13) + QLatin1Char('/') + r->text(16);
        }
        return out.join(QLatin1Char(' '));
    }
    // Writes the text with no keystrokes and no leaving of the box, unlike type() followed by Tab,
    // so what the form does on leaving is not set off.
    static void setText(FrmLIQU* f, const char* box, const QString& text) { find<QLineEdit>(f, box)->setText(text); }
    // "Nuevo" for May of 2026 at OSDE, gathered.
    QTreeWidget* gathered(FrmLIQU* f)
    {
        choose(f, QStringLiteral("Nuevo"));
        pump();
        setText(f, "Fini_trb", QStringLiteral("01/05/2026"));
        setText(f, "Ffin_trb", QStringLiteral("31/05/2026"));
        auto* obra = find<QComboBox>(f, "Obra_cbx");
        // Matched by its beginning, as the item may show more than the name.
        obra->setCurrentIndex(obra->findText(QStringLiteral("OSDE"), Qt::MatchStartsWith));
        // Gathering reads the period and the coverage, so they have to be set first.
        f->Anal_cmd(QStringLiteral("Actualizar"));
        return find<QTreeWidget>(f, "Anal_lvw");
    }
};

TEST_F(LiquidationForm, TheMenuCodesOpenTheirVariants)
{
    struct Case {
        const char* code;
        const char* caption;
        QStringList shown, hidden, commands;
    };
    const QStringList entry{"Nuevo", "Abrir", "Ver", "Anular", "Eliminar", "Aceptar"};
    const QStringList output{"Imprimir", "Guardar", "Enviar", "Aceptar"};
    // "%1" in a caption is where the environment's name goes.
    const Case cases[] = {
        {"LAA",
         "LIQUIDACIONES A COBERTURAS MÉDICAS%1",
         {"Obra_frm", "Pint_frm", "Pint_prf", "Peri_frm"},
         {"Paci_frm", "Prof_frm", "Pint_obr"},
         entry},
        {"LAB", "LIQUIDACIONES A COBERTURAS POR PACIENTE%1", {"Paci_frm", "Obra_frm"}, {"Peri_frm", "Plan_cbx"}, entry},
        {"LAC", "EMISION DE LIQUIDACIONES A COBERTURAS MÉDICAS%1", {"Obra_frm"}, {"Pint_frm"}, output},
        {"LCA", "LIQUIDACIONES A PROFESIONALES%1", {"Prof_frm", "Pint_obr"}, {"Obra_frm", "Pint_prf"}, entry},
        {"LCC", "EMISION DE LIQUIDACIONES A PROFESIONALES%1", {"Prof_frm"}, {"Pint_frm"}, output},
    };
    const QString env = QStringLiteral(" (") + par().Base_par + QLatin1Char(')');
    // Opens and closes one variant per round. shown and hidden name only the frames that tell the
    // variants apart, while commands must match exactly.
    for (const Case& c : cases) {
        FrmLIQU* f = menu(c.code);
        ASSERT_TRUE(f) << c.code;
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(c.caption).arg(env)) << c.code;
        for (const QString& name : c.shown)
            EXPECT_FALSE(find<QWidget>(f, name)->isHidden()) << c.code << " " << name.toStdString();
        for (const QString& name : c.hidden)
            EXPECT_TRUE(find<QWidget>(f, name)->isHidden()) << c.code << " " << name.toStdString();
        // Collects the visible commands in a fixed order, so that one comparison catches both an
        // extra and a missing one. A variant may lack an action altogether, hence the null check.
        QStringList visible;
        for (const QString& w :
             QStringList{"Nuevo", "Abrir", "Ver", "Anular", "Eliminar", "Imprimir", "Guardar", "Enviar", "Aceptar"})
            if (QAction* a = f->Comm_bar()->action(w); a && a->isVisible())
                visible << w;
        EXPECT_EQ(visible, c.commands) << c.code;
        f->Cier_frm(CloseReason::Program);
        pump();
    }
}

TEST_F(LiquidationForm, AMonthIsGatheredTypedAndSavedWithItsDocument)
{
    // A liquidation of the other kind holds 00000011, and the coverage's form proposes 00000012:
    // both kinds draw on one numbering.
    Grab_sql(QStringLiteral("insert into [LIQUIDAC_PRIN] (liqu_liq, tipo_liq) values ('00000011', 'PRF')"));
    FrmLIQU* f = menu("LAA");
    ASSERT_TRUE(f);
    QTreeWidget* list = gathered(f);
    EXPECT_EQ(find<QLineEdit>(f, "Liqu_trb")->text(), QStringLiteral("00000012"));
    // Two lines of May and the totals row.
    ASSERT_EQ(list->topLevelItemCount(), 3);
    // The start of the first cell is taken from the list itself, because it comes from a key that
    // the test does not fix. RX is 2 at 100,00.
    EXPECT_EQ(rows(list),
              QStringLiteral("%1/RX/200,00 %1/LAB/33,33 TOT//233,33").arg(list->topLevelItem(0)->text(0).left(3)));

    // The LAB amount typed with a thousands point and a decimal comma.
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(1));
    // Clears the amount, so the digits that follow do not add to the old ones.
    QTest::keyClick(list, Qt::Key_Delete);
    QTest::keyClicks(list, QStringLiteral("1.234,50"));
    // The total follows the typing: 200,00 plus 1.234,50, shown without grouping.
    EXPECT_EQ(list->topLevelItem(2)->text(16), QStringLiteral("1434,50"));

    // Sorting keeps the totals row last.
    list->header()->sectionClicked(16);
    EXPECT_EQ(list->topLevelItem(2)->text(0), QStringLiteral("TOT"));

    choose(f, QStringLiteral("Aceptar"));
    // The head's amount equals the sum of the stored lines, with the typed amount in place of the
    // computed one.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select string_agg(a.impo_lia::text, ',' order by a.impo_lia) || ' ' || "
                                      "l.impo_liq from [LIQUIDAC_PRIN] l join [LIQUIDAC_ARAN] a on a.liqu_rgt = "
                                      "l.liqu_rgt where l.liqu_liq = '00000012' group by l.impo_liq")),
              QStringLiteral("200.00,1234.50 1434.50"));
    // The save also issues a voucher, named LIQ and the number, whose article describes the
    // period.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select r.nomb_art from [COMPARTI_PRIN] a join [ARTICULO_PRIN] r on "
                                      "r.arti_rgt = a.arti_rgt join [COMPROBA_PRIN] c on c.comp_rgt = a.comp_rgt "
                                      "where c.comp_com = 'LIQ00000012'")),
              QStringLiteral("Liquidación Nº00000012  Ambulatorio de 01/05/2026 a 31/05/2026"));
    // A finished save disables the data again.
    EXPECT_FALSE(f->Datos()->isEnabled());

    // Shared numbering: the professional variant proposes the next one; the coverage's number
    // there is another kind's, whose lines come but which is told missing.
    FrmLIQU* prf = menu("LCA");
    ASSERT_TRUE(prf);
    choose(prf, QStringLiteral("Nuevo"));
    EXPECT_EQ(find<QLineEdit>(prf, "Liqu_trb")->text(), QStringLiteral("00000013"));
    choose(prf, QStringLiteral("Abrir"));
    scriptedUi().expect(QStringLiteral("Liquidación Inexistente !!"), Answer::Ok);
    // A short number is completed, so "12" stands for 00000012.
    type(prf, QStringLiteral("Liqu_trb"), QStringLiteral("12"));
    // Tab leaves the box, and leaving it is what looks the liquidation up.
    key(prf, Qt::Key_Tab);
    EXPECT_TRUE(find<QLineEdit>(prf, "Liqu_trb")->text().isEmpty());
    EXPECT_EQ(find<QTreeWidget>(prf, "Anal_lvw")->topLevelItemCount(), 3);
    EXPECT_FALSE(prf->Datos()->isEnabled());
}

TEST_F(LiquidationForm, TheNumberIsTakenAgainInsideTheLock)
{
    FrmLIQU* f = menu("LAA");
    ASSERT_TRUE(f);
    QTreeWidget* list = gathered(f);
    // Proposed while the table is still empty, and shown to the user before the other save below.
    EXPECT_EQ(find<QLineEdit>(f, "Liqu_trb")->text(), QStringLiteral("00000001"));
    ASSERT_EQ(list->topLevelItemCount(), 3);
    // Another workstation saves a liquidation meanwhile.
    Grab_sql(QStringLiteral("insert into [LIQUIDAC_PRIN] (liqu_liq, tipo_liq) values ('00000001', 'OBR')"));
    choose(f, QStringLiteral("Aceptar"));
    // The row inserted by hand has no lines, so the join leaves it out. What remains is the number
    // this save really used, 00000002 and not the one proposed.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select string_agg(distinct l.liqu_liq, ',') from [LIQUIDAC_PRIN] l join "
                                      "[LIQUIDAC_ARAN] a on a.liqu_rgt = l.liqu_rgt")),
              QStringLiteral("00000002"));
}

TEST_F(LiquidationForm, DroppedLinesLeaveTheListAndItsTotal)
{
    FrmLIQU* f = menu("LAA");
    ASSERT_TRUE(f);
    QTreeWidget* list = gathered(f);
    ASSERT_EQ(list->topLevelItemCount(), 3);
    // No line has been selected yet, so nothing is dropped and the total stands.
    f->Anal_cmd(QStringLiteral("Eliminar"));
    EXPECT_EQ(list->topLevelItem(2)->text(16), QStringLiteral("233,33"));
    list->topLevelItem(0)->setSelected(true);
    list->topLevelItem(2)->setSelected(true); // the totals row is never dropped
    f->Anal_cmd(QStringLiteral("Eliminar"));
    // Of the two rows selected only the line went; LAB and the totals row remain.
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(13), QStringLiteral("LAB"));
    EXPECT_EQ(list->topLevelItem(1)->text(16), QStringLiteral("33,33"));
    // Includes the totals row, which survives this as well, now at 0,00.
    list->selectAll();
    f->Anal_cmd(QStringLiteral("Eliminar"));
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(16), QStringLiteral("0,00"));
    // With only the totals row left there is nothing to drop, and the form says so.
    scriptedUi().expect(QStringLiteral("Hoja Vacía !!"));
    f->Anal_cmd(QStringLiteral("Eliminar"));

    // The dropped lines stay free: saved, the liquidation holds none of them.
    choose(f, QStringLiteral("Aceptar"));
    // count(*) takes all three lines, while count() of a column skips nulls: none is marked as
    // liquidated.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) || '/' || count(liqu_rgt_obra) from [ARANCELA_CARG]")),
              QStringLiteral("3/0"));
    // A list reduced to its totals row can be saved, as a liquidation of 0. A list with no rows at
    // all is refused, as another test here shows.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select impo_liq from [LIQUIDAC_PRIN] where liqu_liq = '00000001'")),
              QStringLiteral("0"));
}

// A stay's lines are left out of its coverage's period, which says so while they wait to be
// liquidated by patient.
TEST_F(LiquidationForm, AStaysLinesLeftOutOfTheCoveragesPeriodAreTold)
{
    // Charged on 20 May at the same coverage, so only its belonging to a stay keeps it out.
    stayLine();
    FrmLIQU* f = menu("LAA");
    ASSERT_TRUE(f);
    // The notice comes while gathering, so it is queued before gathered() runs.
    scriptedUi().expect(velmor::liq::StaysApart);
    QTreeWidget* list = gathered(f);
    EXPECT_TRUE(scriptedUi().allShown());
    // The same rows as without the stay: its 33,33 is neither listed nor added.
    EXPECT_EQ(rows(list),
              QStringLiteral("%1/RX/200,00 %1/LAB/33,33 TOT//233,33").arg(list->topLevelItem(0)->text(0).left(3)));
}

TEST_F(LiquidationForm, AnEmptyListOrAnInvoicedLiquidationIsNotSaved)
{
    FrmLIQU* f = menu("LAA");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    // clear() removes the totals row too, leaving no rows at all.
    find<QTreeWidget>(f, "Anal_lvw")->clear();
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [LIQUIDAC_PRIN]")), QStringLiteral("0"));

    QTreeWidget* list = gathered(f);
    ASSERT_EQ(list->topLevelItemCount(), 3);
    choose(f, QStringLiteral("Aceptar"));
    // Stands for an invoice issued on the liquidation; its number appears in the refusal.
    const QString invoice = Rspt_sql(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, tcom_com) "
                                                    "values ('1', 'FAC0001-00000031', 'FAC') returning comp_rgt"));
    // With no where clause this reaches every liquidation, and here there is just one.
    Grab_sql(QStringLiteral("update [LIQUIDAC_PRIN] set comp_rgt = ") + invoice);

    choose(f, QStringLiteral("Eliminar"));
    type(f, QStringLiteral("Liqu_trb"), QStringLiteral("1"));
    key(f, Qt::Key_Tab);
    scriptedUi().expect(
        QStringLiteral("Liquidación Facturada en el Comprobante FAC0001-00000031, Debe Anular Primero la Factura !!"));
    choose(f, QStringLiteral("Aceptar"));
    // Both lines are still there, so the refusal came before anything was deleted.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [LIQUIDAC_ARAN]")), QStringLiteral("2"));
    // The form stays in the action that was refused.
    EXPECT_EQ(f->action(), QStringLiteral("Eliminar"));
}

// A line's amount typed on the list is read as every box reads it: one that is no number read
// whole, has more than its cents or is below zero is told as the line is left, stays as typed,
// and stops the save with the same message; one that reads is stored as typed.
TEST_F(LiquidationForm, ALineAmountIsStoredAsTypedOrRefused)
{
    // The point groups thousands and the comma marks decimals: "12.345" is twelve thousand three
    // hundred and forty-five, while "12,345" has three decimals. "1.234.5" fails because its last
    // group is short, and "1,234.56" because its separators are swapped.
    const struct {
        const char* typed;
        const char* told; // null: stored
        const char* stored;
    } cases[] = {
        {"1e5", "Importe no es un Número Válido !!", nullptr},
        {"1,234.56", "Importe no es un Número Válido !!", nullptr},
        {"abc", "Importe no es un Número Válido !!", nullptr},
        {"1.234.5", "Importe no es un Número Válido !!", nullptr},
        {"12,345", "Importe no Puede Tener Más de 2 Decimales !!", nullptr},
        {"-5", "Importe Está Fuera de Rango !!", nullptr},
        {"12.345", nullptr, "12345.00"},
    };
    FrmLIQU* f = menu("LAA");
    ASSERT_TRUE(f);
    // The accepted amount has to be the last case: once it is saved, the two lines are liquidated
    // and the next gathering would not find them. A refused case stores nothing, so the next can
    // start again from "Nuevo".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QTreeWidget* list = gathered(f);
        ASSERT_EQ(list->topLevelItemCount(), 3);
        list->setFocus();
        list->setCurrentItem(list->topLevelItem(0));
        QTest::keyClick(list, Qt::Key_Delete);
        QTest::keyClicks(list, QLatin1String(c.typed));
        // Queued before the line is left, since leaving it is what raises the message.
        if (c.told)
            scriptedUi().expect(QString::fromUtf8(c.told));
        // Moving to another line counts as leaving this one.
        list->setCurrentItem(list->topLevelItem(1));
        pump();
        EXPECT_TRUE(scriptedUi().allShown());
        // Neither a refusal nor an accepted amount rewrites what was typed.
        EXPECT_EQ(list->topLevelItem(0)->text(16), QLatin1String(c.typed));
        // The save checks the amount again: first its own message, then the general refusal.
        if (c.told) {
            scriptedUi().expect(QString::fromUtf8(c.told));
            scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
        }
        choose(f, QStringLiteral("Aceptar"));
        EXPECT_TRUE(scriptedUi().allShown());
        // string_agg over no rows is null, shown as '-'. The accepted case gives "12345.00,33.33",
        // with the second line untouched.
        EXPECT_EQ(Rspt_sql(QStringLiteral("select coalesce(string_agg(impo_lia::text, ',' order by secu_lia), '-') "
                                          "from [LIQUIDAC_ARAN]")),
                  c.told ? QStringLiteral("-") : QString::fromLatin1(c.stored) + QStringLiteral(",33.33"));
        if (c.told) {
            EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
        }
    }
}

// A line that a liquidation of the kind holds is shown red in every cell but its key, whether it
// is this liquidation's own or, with "Reliq.", another's; a free line and the totals are not.
TEST_F(LiquidationForm, LinesAlreadyLiquidatedAreShownRed)
{
    // Each row's charge (or "TOT") and how its cells 1 to 16 are painted.
    const auto painted = [](QTreeWidget* list) {
        // Column 0 holds the key and is left out of the count. A row red in all 16 cells gives
        // "RX:red", one red in only some gives their number, such as "RX:5", and one with none
        // gives the bare code, so painting half a row cannot pass.
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* r = list->topLevelItem(i);
            int red = 0;
            for (int c = 1; c <= 16; ++c)
                red += r->foreground(c).color() == QColor(255, 0, 0) ? 1 : 0;
            out << (r->text(0) == QLatin1String("TOT") ? QStringLiteral("TOT") : r->text(13))
                       + (red == 16 ? QStringLiteral(":red")
                          : red     ? QStringLiteral(":%1").arg(red)
                                    : QString());
        }
        return out.join(QLatin1Char(' '));
    };
    FrmLIQU* f = menu("LAA");
    ASSERT_TRUE(f);
    gathered(f);
    choose(f, QStringLiteral("Aceptar"));
    // Both May lines now carry the first liquidation, which is what should turn them red.
    ASSERT_EQ(Rspt_sql(QStringLiteral("select count(liqu_rgt_obra) from [ARANCELA_CARG]")), QStringLiteral("2"));
    // A line of the month charged since is free.
    line(fixture::charged({.patient = patient, .at = QDateTime(QDate(2026, 5, 15), QTime(9, 0)), .authorised = true}),
         lab, 2, paz);

    choose(f, QStringLiteral("Abrir"));
    type(f, QStringLiteral("Liqu_trb"), QStringLiteral("1"));
    key(f, Qt::Key_Tab);
    // Gathering again on an opened liquidation keeps its own lines and adds the one that is free.
    f->Anal_cmd(QStringLiteral("Actualizar"));
    // The free LAB of 15 May comes before the two lines of the 31st.
    EXPECT_EQ(painted(find<QTreeWidget>(f, "Anal_lvw")), QStringLiteral("LAB RX:red LAB:red TOT"));

    // Another liquidation of the month: the first one's lines only with "Reliq.", red there too.
    QTreeWidget* list = gathered(f);
    // Without "Reliq." the lines held by the first liquidation are left out.
    EXPECT_EQ(painted(list), QStringLiteral("LAB TOT"));
    // click() toggles the box as a user would, with its signals; the list changes only once it is
    // gathered again.
    find<QCheckBox>(f, "Reli_trb")->click();
    f->Anal_cmd(QStringLiteral("Actualizar"));
    EXPECT_EQ(painted(list), QStringLiteral("LAB RX:red LAB:red TOT"));
}

// The article of an admission's liquidation names the admission and then, two blanks apart, the
// patient.
TEST_F(LiquidationForm, AnAdmissionsLiquidationNamesItsAdmissionAndPatientInItsArticle)
{
    const int stay = stayLine();
    // Gives the stay a start and no end.
    Grab_sql(QStringLiteral("insert into [INTERNAC_DETA] (inte_rgt, fech_itd_inic) values (%1, '2026-05-20 10:00')")
                 .arg(stay));
    FrmLIQU* f = menu("LAB");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    pump();
    type(f, QStringLiteral("Paci_trb"), QStringLiteral("1001"));
    // Leaving the patient box fills the admissions combo with this one stay.
    key(f, Qt::Key_Tab);
    auto* admissions = find<QComboBox>(f, "Admi_cbx");
    ASSERT_EQ(admissions->count(), 1);
    admissions->setCurrentIndex(0);
    f->Anal_cmd(QStringLiteral("Actualizar"));
    // Drops the first row and keeps the rest, so a bare totals row proves that there was exactly
    // one line.
    ASSERT_EQ(rows(find<QTreeWidget>(f, "Anal_lvw")).section(QLatin1Char(' '), 1), QStringLiteral("TOT//33,33"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(Rspt_sql(QStringLiteral("select r.nomb_art from [COMPARTI_PRIN] a join [ARTICULO_PRIN] r on "
                                      "r.arti_rgt = a.arti_rgt join [COMPROBA_PRIN] c on c.comp_rgt = a.comp_rgt "
                                      "where c.comp_com = 'LIQ00000001'")),
              QStringLiteral("Liquidación Nº00000001  Admisión Nº00000077  GÓMEZ, ANA"));
}

TEST_F(LiquidationForm, AnExhaustedNumberingOrAnAmountBeyondItsColumnIsTold)
{
    FrmLIQU* f = menu("LAA");
    ASSERT_TRUE(f);
    QTreeWidget* list = gathered(f);
    ASSERT_EQ(list->topLevelItemCount(), 3);
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(0));
    QTest::keyClick(list, Qt::Key_Delete);
    // Eleven digits are accepted while typing; it is the save that finds them beyond the column.
    QTest::keyClicks(list, QStringLiteral("99999999999"));
    ASSERT_EQ(list->topLevelItem(0)->text(16), QStringLiteral("99999999999"));
    // The line is named by its position in the list, counted from 1.
    scriptedUi().expect(QStringLiteral("El Importe de la Línea 1 Está Fuera de Rango !!"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    // Neither a head nor a mark on the lines is left behind by the refused save.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [LIQUIDAC_PRIN]")), QStringLiteral("0"));
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(liqu_rgt_obra) from [ARANCELA_CARG]")), QStringLiteral("0"));

    // The last number taken: "Nuevo" proposes none and says so, as the save refuses.
    Grab_sql(QStringLiteral("insert into [LIQUIDAC_PRIN] (liqu_liq, tipo_liq) values ('99999999', 'OBR')"));
    // 99999999 is the highest number that eight digits allow, so there is no next one to propose.
    scriptedUi().expect(QStringLiteral("Se Agotó la Numeración de Liquidaciones !!"));
    choose(f, QStringLiteral("Nuevo"));
    pump();
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_TRUE(find<QLineEdit>(f, "Liqu_trb")->text().isEmpty());
}

TEST_F(LiquidationForm, TheQueryOpensASavedLiquidationToBeSeen)
{
    FrmLIQU* f = menu("LAA");
    ASSERT_TRUE(f);
    gathered(f);
    choose(f, QStringLiteral("Aceptar"));
    // Closed first, so what is seen next can come only from the database.
    f->Cier_frm(CloseReason::Program);
    pump();

    // A newer number than the one to be seen: were the number not respected, 00000009 would show.
    Grab_sql(QStringLiteral("insert into [LIQUIDAC_PRIN] (liqu_liq, tipo_liq) values ('00000009', 'OBR')"));
    // As the liquidation query opens it: the kind, its frames and the number written, then "Ver"
    // (not the newest number, which "Ver" would propose).
    auto* seen = new FrmLIQU;
    find<QLabel>(seen, "Area_fij")->setText(QStringLiteral("OBR"));
    find<QWidget>(seen, "Obra_frm")->show();
    find<QLineEdit>(seen, "Liqu_trb")->setText(QStringLiteral("00000001"));
    // Called once the fields are written, since opening in "Ver" loads the number it finds in the
    // box.
    open(seen, QStringLiteral("0"), QString(), false, QStringLiteral("Ver"));
    pump();
    EXPECT_EQ(seen->action(), QStringLiteral("Ver"));
    EXPECT_EQ(find<QLineEdit>(seen, "Liqu_trb")->text(), QStringLiteral("00000001"));
    // Skips the two lines and leaves the totals row.
    EXPECT_EQ(rows(find<QTreeWidget>(seen, "Anal_lvw")).section(QLatin1Char(' '), 2), QStringLiteral("TOT//233,33"));
    EXPECT_EQ(find<QLineEdit>(seen, "Fini_trb")->text(), QStringLiteral("01/05/2026"));
    EXPECT_EQ(Codi_cbx(find<QComboBox>(seen, "Obra_cbx")).text(), QString::number(osde));
    // The data are enabled for reading, but "Aceptar" is not, so nothing can be saved from here.
    EXPECT_TRUE(seen->Datos()->isEnabled());
    EXPECT_FALSE(seen->Comm_bar()->action(QStringLiteral("Aceptar"))->isEnabled());
}

TEST_F(LiquidationForm, AStoredLiquidationIsSavedIntoItsTemplate)
{
    QTemporaryDir templates;
    ASSERT_TRUE(templates.isValid());
    par().Plan_par = templates.path() + QLatin1Char('/');
    deliverTemplate(templates.path(), QStringLiteral("FrmLIQU"));
    // The form that issues is opened before the liquidation exists; it is read later, when its
    // number is entered.
    FrmLIQU* f = menu("LAC");
    ASSERT_TRUE(f);
    {
        // A separate scope for the entry form, which saves the liquidation and is closed before
        // the other form goes on.
        FrmLIQU* entry = menu("LAA");
        gathered(entry);
        choose(entry, QStringLiteral("Aceptar"));
        entry->Cier_frm(CloseReason::Program);
        pump();
    }
    const QString file = templates.filePath(QStringLiteral("liquidacion.xlsx"));
    inicio().Exce_par = true;
    // Answers the save dialog with the file, and has to be queued before "Aceptar" opens it.
    scriptedSeams().expect(QStringLiteral("save"), file);
    choose(f, QStringLiteral("Guardar"));
    type(f, QStringLiteral("Liqu_trb"), QStringLiteral("1"));
    // Leaving the box loads the liquidation that "Aceptar" then writes out.
    key(f, Qt::Key_Tab);
    choose(f, QStringLiteral("Aceptar"));

    workbook::Workbook book;
    ASSERT_TRUE(book.load(file)) << book.error().toStdString();
    // The second sheet carries the header and the first one the lines.
    workbook::Sheet* header = book.sheet(2);
    ASSERT_TRUE(header);
    // The first two cells are skipped; the period, the coverage and the total are compared.
    EXPECT_EQ(rowTexts(header, 1, 7).mid(2).join(QLatin1Char('|')),
              QStringLiteral("01/05/2026|31/05/2026|OSDE||233,33"));
    workbook::Sheet* detail = book.sheet(1);
    ASSERT_TRUE(detail);
    const int first = 6; // below the print titles
    // Positions count from 0 here, so 13 is the sheet's 14th column. RX is on row 6, LAB on row 7
    // and the total on row 8.
    EXPECT_EQ(rowTexts(detail, first, 16).value(13), QStringLiteral("RX TÓRAX"));
    EXPECT_EQ(rowTexts(detail, first + 2, 16).value(2), QStringLiteral("T O T A L"));
    EXPECT_EQ(rowTexts(detail, first + 2, 16).value(15), QStringLiteral("233,33"));
    // The totals row is underlined over its whole width of 16 columns.
    EXPECT_EQ(underlinedColumns(detail, first + 2, 16).size(), 16);
}

} // namespace
} // namespace velmor::test
