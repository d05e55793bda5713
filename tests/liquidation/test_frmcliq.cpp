// The liquidation queries: each menu code's mode and filters, the lists of the modes with their
// totals, summary and month rows, and the drill-down into the liquidation.
#include "admin/dispatch.h"
#include "framework/startparams.h"
#include "liquidation/FrmCLIQ.h"
#include "liquidation/FrmLIQU.h"
#include "liquidation/liqfixtures.h"
#include "liquidation/logic/liquidationqueries.h"
#include "support/formtest.h"
#include "support/workbookrows.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using namespace velmor::liq;

// Two liquidations to OSDE: 00000011 of March (RX x1 and LAB x3 of GÓMEZ) and 00000012 of her
// admission 00000012 from 3 to 10 May (RX x2 in May); and a pending RX x3 of June.
class Queries : public FormTest, public fixture::Clinic {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
        build();
        // The admission is written straight to its table, and its key is kept for the liquidation
        // and the charges that refer to it.
        stay = Rspt_sql(QStringLiteral("insert into [INTERNAC_PRIN] (inte_int, paci_rgt) values ('00000012', %1) "
                                       "returning inte_rgt")
                            .arg(patient))
                   .toInt();
        // The dates of the stay, the same 3 to 10 May that its liquidation covers.
        Grab_sql(QStringLiteral("insert into [INTERNAC_DETA] (inte_rgt, fech_itd_inic, fech_itd_fina) values "
                                "(%1, '2026-05-03 10:00', '2026-05-10 12:00')")
                     .arg(stay));
        // Liquidations start with amount 0; link() adds each line's amount to them.
        march = liquidation("00000011", "2026-03-31", "2026-03-01", "2026-03-31", 0);
        may = liquidation("00000012", "2026-05-11", "2026-05-03", "2026-05-10", stay);
        const int a =
            fixture::charged({.patient = patient, .at = QDateTime(QDate(2026, 3, 5), QTime(9, 0)), .authorised = true});
        // Lines are numbered in the order they are added, and link() below refers to them by that
        // number: RX is 1 and LAB is 2.
        line(a, rx, 1, ruiz);
        line(a, lab, 3, paz);
        // 100.00 and 99.99 bring the March liquidation to 199.99.
        link(a, 1, march, "100.00", 1);
        link(a, 2, march, "99.99", 2);
        const int b = fixture::charged({.patient = patient,
                                        .at = QDateTime(QDate(2026, 5, 4), QTime(9, 0)),
                                        .origin = QStringLiteral("INT"),
                                        .authorised = true,
                                        .admission = stay,
                                        .voucher = stay});
        line(b, rx, 2, ruiz);
        link(b, 1, may, "200.00", 1);
        // Never linked to a liquidation, so it is the pending line.
        line(
            fixture::charged({.patient = patient, .at = QDateTime(QDate(2026, 6, 2), QTime(9, 0)), .authorised = true}),
            rx, 3, ruiz);
    }

    // Inserts a liquidation to the coverage and returns its key. An admission of 0 means an
    // ambulatory one, and both admission and patient are then stored as Null.
    int liquidation(const char* number, const char* date, const char* from, const char* to, int admission) const
    {
        const int key =
            Rspt_sql(QStringLiteral("insert into [LIQUIDAC_PRIN] (liqu_liq, tipo_liq, fech_liq, "
                                    "fech_liq_inic, fech_liq_fina, obra_rgt, inte_rgt, paci_rgt, impo_liq) "
                                    "values ('%1', 'OBR', '%2', '%3', '%4', %5, %6, %7, 0) "
                                    "returning liqu_rgt")
                         .arg(QLatin1String(number), QLatin1String(date), QLatin1String(from), QLatin1String(to))
                         .arg(osde)
                         .arg(admission ? QString::number(admission) : QStringLiteral("Null"),
                              admission ? QString::number(patient) : QStringLiteral("Null")))
                .toInt();
        Grab_sql(QStringLiteral("insert into [LIQUIDAC_DETA] (liqu_rgt) values (%1)").arg(key));
        return key;
    }
    // Puts one charge line into a liquidation: sequence is the line's number within its tariffing,
    // position its place within the liquidation. Three tables must agree, so the link, the total
    // and the mark on the line are written together.
    static void link(int tariffing, int sequence, int liq, const char* amount, int position)
    {
        Grab_sql(QStringLiteral("insert into [LIQUIDAC_ARAN] (liqu_rgt, secu_lia, aran_rgt, secu_lia_rela, impo_lia) "
                                "values (%1, %2, %3, %4, %5)")
                     .arg(liq)
                     .arg(position)
                     .arg(tariffing)
                     .arg(sequence)
                     .arg(QLatin1String(amount)));
        // Keeps the head's amount equal to the sum of its lines.
        Grab_sql(QStringLiteral("update [LIQUIDAC_PRIN] set impo_liq = impo_liq + %1 where liqu_rgt = %2")
                     .arg(QLatin1String(amount))
                     .arg(liq));
        // Without this mark the line would still count as pending.
        Grab_sql(QStringLiteral("update [ARANCELA_CARG] set liqu_rgt_obra = %1 where aran_rgt = %2 and secu_arg = %3")
                     .arg(liq)
                     .arg(tariffing)
                     .arg(sequence));
    }
    // Reduces each row to the chosen columns joined with "|", so a whole list can be compared at
    // once. value() gives an empty text for a column the row does not have.
    static QStringList cells(const QList<QueryRow>& rows, QList<int> columns)
    {
        QStringList out;
        for (const QueryRow& r : rows) {
            QStringList c;
            for (const int i : columns)
                c << r.cells.value(i);
            out << c.join(QLatin1Char('|'));
        }
        return out;
    }
    // Opens a menu code and returns the form it added, found at the index that was the count
    // before opening. The result is null if nothing opened or the form is of another class, so
    // callers assert on it.
    FrmCLIQ* menu(const char* code)
    {
        const int before = int(frame->forms().size());
        Abre_prs(QString::fromLatin1(code));
        settle(frame.get());
        return qobject_cast<FrmCLIQ*>(frame->forms().value(before));
    }

    // Keys of the admission and of the two liquidations, set in SetUp().
    int stay = 0, march = 0, may = 0;
};

TEST_F(Queries, EachMenuCodeSetsItsModeCaptionAndFilters)
{
    struct Case {
        const char* code;
        const char* caption;
        QStringList shown;
    };
    const Case cases[] = {
        {"LNA", "CONSULTA GENERAL DE LIQUIDACIONES", {"Peri_frm", "Obra_frm"}},
        {"LNBA", "CONSULTA DE CARGOS PENDIENTES DE LIQUIDAR", {"Paci_frm"}},
        {"LNDB", "CONSULTA DE CARGOS LIQUIDADOS", {"Anio_frm", "Obra_frm"}},
        {"LNFA", "CONSULTA DE CARGOS", {"Paci_frm", "Orig_frm"}},
        {"LNH", "CONSULTA DE LIQUIDACIONES POR COBERTURAS MÉDICAS", {"Anio_frm", "Pint_frm"}},
        {"LNUD", "CONSULTA DETALLADA DE ARANCELAMIENTOS", {"Peri_frm"}},
    };
    // Every frame is checked for every code, so a frame shown by mistake fails as much as one
    // missing.
    const QStringList frames{"Peri_frm", "Anio_frm", "Obra_frm", "Paci_frm", "Prof_frm", "Pint_frm", "Orig_frm"};
    for (const Case& c : cases) {
        FrmCLIQ* f = menu(c.code);
        ASSERT_TRUE(f) << c.code;
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(c.caption) + QStringLiteral(" (") + par().Base_par + ")");
        // isHidden() looks at the frame's own state; isVisible() would also depend on its parents
        // being on screen.
        for (const QString& name : frames)
            EXPECT_EQ(!find<QWidget>(f, name)->isHidden(), c.shown.contains(name)) << c.code << " " << qPrintable(name);
        if (QLatin1String(c.code) == QLatin1String("LNDB")) {
            // The year starts as the current one.
            EXPECT_EQ(find<QLineEdit>(f, "Anio_trb")->text(), QString::number(QDate::currentDate().year()));
        }
        // Closed before the next code is opened, so the forms do not pile up.
        f->Cier_frm(CloseReason::Program);
        pump();
    }
}

TEST_F(Queries, TheModesListTheirRowsTotalsAndSums)
{
    // A span that holds both liquidations and the June line.
    const QDate spring(2026, 3, 1), summer(2026, 6, 30);
    // GEN: ambulatory and admission origins, the total.
    const auto gen = Arma_cns({.mode = "GEN", .from = spring, .to = summer}).value();
    // 199,99 and 200,00 add up to 399,99; the total row has neither number nor period.
    EXPECT_EQ(cells(gen, {2, 8, 9}),
              (QStringList{"00000011|01/03 al 31/03|199,99", "00000012|03/05 al 10/05 A 00000012|200,00", "||399,99"}));
    EXPECT_EQ(gen[0].icons.value(2), QStringLiteral("Ambulatorio"));
    EXPECT_EQ(gen[1].icons.value(2), QStringLiteral("Internacion"));
    EXPECT_EQ(gen[2].cells[4], QStringLiteral("T O T A L"));

    // CPL of the patient: the June line, priced now; the total and one sum per charge.
    const auto cpl = Arma_cns({.mode = "CPL", .kind = "PAC", .patient = "1001"}).value();
    // Three RX at 100 each. The total comes after the lines, and the sums per charge after the
    // total.
    EXPECT_EQ(cells(cpl, {3, 12, 14, 15}),
              (QStringList{"02/06/2026|RX|3|300,00", "T O T A L|||300,00", "|RX|3|300,00"}));

    // CRG: every line of the patient, origin, authorisation and liquidation marks.
    const auto crg = Arma_cns({.mode = "CRG", .kind = "PAC", .patient = "1001"}).value();
    // Four lines, the total, and one sum each for LAB and RX.
    ASSERT_EQ(crg.size(), 4 + 1 + 2);
    // RX adds 1, 2 and 3 units to 6, or 600,00. With the 99,99 of LAB the total is 699,99.
    EXPECT_EQ(cells(crg.mid(4), {6, 12, 14, 15}), (QStringList{"T O T A L|||699,99", "|LAB|3|99,99", "|RX|6|600,00"}));
    EXPECT_EQ(crg[1].icons.value(5), QStringLiteral("4"));
    EXPECT_EQ(crg[1].icons.value(4), QStringLiteral("3"));
    // With both origins switched off no line qualifies, yet the total row is still there.
    EXPECT_TRUE(Arma_cns({.mode = "CRG", .kind = "PAC", .patient = "1001", .ambulatory = false, .admitted = false})
                    .value()
                    .size()
                == 1);

    // CLQ per coverage: quantities by month; LAO: amounts by coverage and month with a total.
    const auto clq = Arma_cns({.mode = "CLQ", .kind = "OBR", .year = "2026"}).value();
    // The month's column is its number plus one, so March is 4 and May is 6, and column 14 is the
    // year's total. RX shows 1 and 2, total 3: the pending units of June are not counted.
    EXPECT_EQ(cells(clq, {0, 4, 6, 14}), (QStringList{"LAB|3||3", "RX|1|2|3"}));
    const auto lao = Arma_cns({.mode = "LAO", .year = "2026"}).value();
    // The last row is the grand total, with its month columns left empty.
    EXPECT_EQ(cells(lao, {0, 4, 6, 14}), (QStringList{"OSDE|199,99|200,00|399,99", "|||399,99"}));

    // ARD: three tariffings, alternating colours, the header only on a tariffing's first line.
    const auto ard = Arma_cns({.mode = "ARD", .from = spring, .to = summer}).value();
    // Two lines in the March tariffing and one in each of the others.
    ASSERT_EQ(ard.size(), 4);
    // Column 1 is the line's number in its tariffing. LAB, added second, comes first here with 2
    // and carries the date; RX follows with 1 and no date.
    EXPECT_EQ(cells(ard, {1, 2, 13}), (QStringList{"2|05/03/2026|LAB", "1||RX", "1|04/05/2026|RX", "1|02/06/2026|RX"}));
    // The colour changes with the tariffing and not with the row, so both March lines share one.
    EXPECT_EQ((QList<bool>{ard[0].blue, ard[1].blue, ard[2].blue, ard[3].blue}),
              (QList<bool>{false, false, true, false}));
    // An unknown mode gives no result at all, as opposed to an empty list.
    EXPECT_FALSE(Arma_cns({.mode = "XXX"}));

    // An annulled liquidation is not listed; a coverage that asks for authorisation leaves its
    // unauthorised pending line out.
    Grab_sql(QStringLiteral("update [LIQUIDAC_PRIN] set anul = now() where liqu_rgt = %1")
                 .arg(liquidation("00000013", "2026-04-15", "2026-04-01", "2026-04-30", 0)));
    // The annulled one falls inside the span, so its absence is due to anul and not to its dates.
    // The blank text is the total row.
    EXPECT_EQ(cells(Arma_cns({.mode = "GEN", .from = spring, .to = summer}).value(), {2}),
              (QStringList{"00000011", "00000012", ""}));
    Grab_sql(QStringLiteral("update [OBRASOCI_PRIN] set aran_obr_auto = 1 where obra_rgt = %1").arg(osde));
    // Charged without authorisation, so the list must read exactly as it did before.
    line(fixture::charged({.patient = patient, .at = QDateTime(QDate(2026, 6, 3), QTime(9, 0))}), rx, 1, ruiz);
    EXPECT_EQ(cells(Arma_cns({.mode = "CPL", .kind = "PAC", .patient = "1001"}).value(), {3, 12, 14, 15}),
              (QStringList{"02/06/2026|RX|3|300,00", "T O T A L|||300,00", "|RX|3|300,00"}));

    // A coverage whose authorisation flag is not set asks for it: its unauthorised line is not pending.
    ASSERT_TRUE(Grab_sql(QStringLiteral("update [ARANCELA_PRIN] set fech_ara_auto = Null")));
    // With the flag at 0 both June lines are pending although neither is authorised: two lines,
    // the total and one sum for RX make 4 rows.
    ASSERT_TRUE(Grab_sql(QStringLiteral("update [OBRASOCI_PRIN] set aran_obr_auto = 0")));
    EXPECT_EQ(Arma_cns({.mode = "CPL", .kind = "PAC", .patient = "1001"}).value().size(), 4);
    ASSERT_TRUE(Grab_sql(QStringLiteral("update [OBRASOCI_PRIN] set aran_obr_auto = Null")));
    // Null behaves like 1: both lines drop out and only the total remains, at 0,00.
    EXPECT_EQ(cells(Arma_cns({.mode = "CPL", .kind = "PAC", .patient = "1001"}).value(), {3, 12, 14, 15}),
              QStringList{QStringLiteral("T O T A L|||0,00")});
}

TEST_F(Queries, TheGeneralListOpensTheLiquidationToBeSeen)
{
    FrmCLIQ* f = menu("LNA");
    ASSERT_TRUE(f);
    find<QDateEdit>(f, "Fini_trb")->setDate(QDate(2026, 3, 1));
    find<QDateEdit>(f, "Ffin_trb")->setDate(QDate(2026, 6, 30));
    f->Anal_cmd(QStringLiteral("Actualizar"));
    auto* list = find<QTreeWidget>(f, "Anal_lvw");
    // The two liquidations and the total.
    ASSERT_EQ(list->topLevelItemCount(), 3);
    // Row 1 is 00000012, the liquidation of an admission, which is why the patient frame is
    // expected below.
    list->setCurrentItem(list->topLevelItem(1));
    // Counted before the drill-down, so the form it adds is found at this index.
    const int before = int(frame->forms().size());
    f->Anal_abr();
    settle(frame.get());
    auto* liq = qobject_cast<FrmLIQU*>(frame->forms().value(before));
    ASSERT_TRUE(liq);
    settle(liq);
    pump();
    EXPECT_EQ(liq->action(), QStringLiteral("Ver"));
    EXPECT_FALSE(find<QWidget>(liq, "Paci_frm")->isHidden());
    EXPECT_EQ(find<QLineEdit>(liq, "Liqu_trb")->text(), QStringLiteral("00000012"));
    // The single line of the admission and its totals row.
    EXPECT_EQ(find<QTreeWidget>(liq, "Anal_lvw")->topLevelItemCount(), 2);
}

TEST_F(Queries, TheGeneralListIsSavedIntoItsSheet)
{
    QTemporaryDir templates;
    ASSERT_TRUE(templates.isValid());
    // The trailing slash is part of the value, as in the path set here; the template must be in
    // place before the list is saved.
    par().Plan_par = templates.path() + QLatin1Char('/');
    deliverTemplate(templates.path(), QStringLiteral("FrmCLIQ"));
    FrmCLIQ* f = menu("LNA");
    ASSERT_TRUE(f);
    find<QDateEdit>(f, "Fini_trb")->setDate(QDate(2026, 3, 1));
    find<QDateEdit>(f, "Ffin_trb")->setDate(QDate(2026, 6, 30));
    f->Anal_cmd(QStringLiteral("Actualizar"));
    workbook::Workbook book;
    workbook::Sheet* sheet = savedSheet([&] { f->Anal_cmd(QStringLiteral("Guardar")); },
                                        templates.filePath(QStringLiteral("general.xlsx")), book);
    ASSERT_TRUE(sheet);
    // No coverage was chosen, and the heading says so.
    EXPECT_EQ(sheet->value(3, 1).text(), QStringLiteral("<TODAS>"));
    // The list starts at row 5, so 00000012 is on row 6 and the total on row 7.
    EXPECT_EQ(rowTexts(sheet, 5, 7).join(QLatin1Char('|')),
              QStringLiteral("00000011|31/03/2026|OSDE|||01/03 al 31/03|199,99"));
    EXPECT_EQ(rowTexts(sheet, 7, 7).join(QLatin1Char('|')), QStringLiteral("||T O T A L||||399,99"));
    // Eight columns are examined and seven are underlined: the line stops where the list does.
    EXPECT_EQ(underlinedColumns(sheet, 7, 8), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
}

} // namespace
} // namespace velmor::test
