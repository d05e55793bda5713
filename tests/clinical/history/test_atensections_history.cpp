// The history tab of the attention: the chosen patient's history, built once when the tab is
// shown, never another patient's.
#include "clinical/atenhistory.h"

#include "clinical/atensectionfixtures.h"
#include "framework/convert.h"
#include "support/dbtest.h"

#include <QTableWidget>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using namespace atensections;

// One patient is the subject and the other is there to be confused with him: both have an
// attention by MED, and the first also has a study request by OTR. A row of the wrong patient, a
// wrong order or a wrong colour therefore shows in the grid.
class AttentionHistory : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        clearSectionTables();
        const int a = fixture::patient({.number = "P0000001", .name = "ANA PEREZ"});
        const int b = fixture::patient({.number = "P0000002", .name = "BRUNO DIAZ"});
        const int own = professional("MED", "MEDICA UNO");
        const int other = professional("OTR", "OTRO MEDICO");
        // MED gets this flag and OTR does not. With it the first test finds the request's "E" row;
        // the second, looking as OTR, expects none.
        Grab_sql("update [PROFESIO_PRIN] set aten_prf_prac = 1 where prof_prf = 'MED'");
        const int first = attention("00000001", a, own, QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
        Grab_sql(
            QStringLiteral("update [ATENCION_DETA] set deta_atd = 'TOS SECA\nFIEBRE' where aten_rgt = %1").arg(first));
        attention("00000002", b, own, QDateTime(QDate(2026, 1, 6), QTime(9, 0)));
        // Dated 1 February, after the attention of 5 January, so newest first puts "E" above "A".
        const int request =
            Rspt_sql(QStringLiteral("insert into [ESTUDIOS_PRIN] (estu_est, paci_rgt, prof_rgt, fech_est) "
                                    "values ('00000007', %1, %2, '2026-02-01') returning estu_rgt")
                         .arg(a)
                         .arg(other))
                .toInt();
        Grab_sql(QStringLiteral("insert into [ESTUDIOS_PRAC] (estu_rgt, secu_esp, deta_esp) values (%1, 1, 'RX TORAX')")
                     .arg(request));
        context.patientCode = QStringLiteral("P0000001");
        context.professional = QStringLiteral("MED");
    }
    // A cell without an item reads as an empty string, so the list keeps one entry for each row.
    static QStringList column(const QTableWidget* grid, int c)
    {
        QStringList cells;
        for (int r = 0; r < grid->rowCount(); ++r)
            cells.append(grid->item(r, c) ? grid->item(r, c)->text() : QString());
        return cells;
    }
    // The rows of column 4 are joined by line breaks, so a text is found in whichever row it
    // falls, but not when it is split between two.
    static bool holds(const QTableWidget* grid, const QString& text)
    {
        return column(grid, 4).join(QLatin1Char('\n')).contains(text);
    }
    AttentionContext context;
};

TEST_F(AttentionHistory, IsBuiltOnceWhenShownAndFollowsThePatientChosen)
{
    Host host;
    auto* history = host.add(new AtenHistory(&host.window));
    // Hidden before the window is shown, so that loading finds the tab out of sight and leaves the
    // grid empty.
    history->hide();
    host.show();
    history->loadAttention(context);
    auto* grid = host.window.findChild<QTableWidget*>("Hist_hoj");
    EXPECT_EQ(grid->rowCount(), 0) << "built before the tab was shown";

    history->show();
    const QStringList letters = column(grid, 0);
    EXPECT_EQ(letters, (QStringList{"", "E", "A"})); // after the patient's row, newest first
    EXPECT_TRUE(holds(grid, QStringLiteral("Nombre : ANA PEREZ")));
    EXPECT_TRUE(holds(grid, QStringLiteral("FIEBRE")));
    // Row 1 is the request of OTR seen by MED, so it is coloured; row 2 is MED's own attention and
    // keeps no brush.
    EXPECT_EQ(systemFromColor(grid->item(1, 3)->background().color()), 14737632); // another professional
    EXPECT_EQ(grid->item(2, 3)->background().style(), Qt::NoBrush);
    EXPECT_TRUE(host.window.findChild<QTextEdit*>("Hist_trb")->toPlainText().contains(QStringLiteral("TOS SECA")));

    // Shown again for the same patient: nothing is read.
    history->hide();
    // Taken once the tab is hidden, so the comparison covers just what the second showing does.
    const qint64 before = Cant_sql;
    history->show();
    EXPECT_EQ(Cant_sql, before);

    // Another patient: emptied, and the next showing builds that patient's history.
    context.patientCode = QStringLiteral("P0000002");
    // Hidden first, because loading a tab in view fills it at once, as the next test relies on,
    // and the emptied grid could not be seen.
    history->hide();
    history->loadAttention(context);
    EXPECT_EQ(grid->rowCount(), 0);
    history->show();
    EXPECT_TRUE(holds(grid, QStringLiteral("Nombre : BRUNO DIAZ")));
    EXPECT_FALSE(holds(grid, QStringLiteral("FIEBRE")));
}

// The patient is the same and the request is OTR's own, yet its row is left out: what is listed
// depends on who looks, not on who signed.
TEST_F(AttentionHistory, AProfessionalWhoNeitherRequestsNorPrescribesSeesTheAttentionsOnly)
{
    context.professional = QStringLiteral("OTR");
    Host host;
    auto* history = host.add(new AtenHistory(&host.window));
    host.show();
    history->loadAttention(context);
    const QStringList letters = column(host.window.findChild<QTableWidget*>("Hist_hoj"), 0);
    EXPECT_FALSE(letters.contains(QStringLiteral("E")));
    EXPECT_TRUE(letters.contains(QStringLiteral("A")));
}

} // namespace
} // namespace velmor::test
