// The bed board: a tile per bed coloured by the share of its day taken, the holder shown on it,
// the tile's actions and the nursing notes written from it.
#include "inpatient/beds/FrmCPLZ.h"

#include "admin/dispatch.h"
#include "core/literals.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "inpatient/beds/logic/bedqueries.h"
#include "inpatient/queryfixtures.h"
#include "support/formtest.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolBar>
#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using namespace inpatient;

// Seeds one bed type with a free, a partly held, a wholly held and a cancelled bed for one fixed
// day, then reads the board as the user sees it. A test opens the form with board(), picks the
// type and refreshes with build(), and looks at tiles by position. Notes go in through write() and
// are read back from the table by notes(). The tests count tiles exactly, so a bed added to SetUp
// changes their results.
class BedBoard : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        beds::clear();
        // The user table is emptied before the login; the number logIn returns is later used as
        // usua_rgt to change this user's prof_rgt.
        Elim_sql(QStringLiteral("delete from [USUARIOS_PRIN]"));
        user = logIn(QStringLiteral("ENFERMERA"), QStringLiteral("9"));
        type = beds::bedType("UTI", "TERAPIA INTENSIVA");
        other = beds::bedType("SAL", "SALA");
        free = beds::bed(type, "01", "CAMA 1");
        partly = beds::bed(type, "02", "CAMA 2");
        full = beds::bed(type, "03", "CAMA 3");
        beds::bed(type, "04", "CAMA 4", true); // cancelled, without slots that day
        ana = beds::patient("100", "ANA");
        beto = beds::patient("200", "BETO");
        admission = beds::admission(ana, "NEUMONIA AGUDA");
        for (int bed : {free, partly, full})
            beds::daySlots(bed, day, 60);
        // The next day differs on purpose: CAMA 1 goes from free to held all day by BETO, so a
        // change of date is visible on its tile.
        beds::daySlots(free, day.addDays(1), 60);
        beds::hold(free, QDateTime(day.addDays(1), QTime(0, 0)), QDateTime(day.addDays(2), QTime(0, 0)), beto);
        beds::hold(partly, QDateTime(day, QTime(8, 0)), QDateTime(day, QTime(12, 0)), ana);
        // Held by a reservation only: the patient has no open admission.
        beds::hold(full, QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0)), beto, "R");
    }

    // The new form is the one at the index the list had as its size before the call. EXPECT is
    // used because ASSERT needs a function returning void, so a wrong or absent form comes back as
    // null and the caller has to check it.
    FrmCPLZ* board()
    {
        const int before = int(frame->forms().size());
        Abre_prs(QStringLiteral("JND"));
        settle(frame.get());
        EXPECT_EQ(frame->forms().size(), before + 1);
        auto* f = qobject_cast<FrmCPLZ*>(frame->forms().value(before));
        if (f)
            find<QDateEdit>(f, "Fech_trb")->setDate(day);
        return f;
    }
    // Choosing the type does not build the tiles by itself; the F5 afterwards does.
    void build(FrmCPLZ* f, int bedType)
    {
        Sele_cbx(find<QComboBox>(f, "Tpla_cbx"), QString::number(bedType));
        key(f, Qt::Key_F5);
    }
    // Beds count from 1 in the order of the board; index 0 is the template tile, which holds no
    // bed.
    static QGroupBox* tile(QWidget* f, int i) { return find<QGroupBox>(f, QStringLiteral("Plaz_frm(%1)").arg(i)); }
    static QLineEdit* text(QWidget* f, int i) { return find<QLineEdit>(f, QStringLiteral("Plaz_trb(%1)").arg(i)); }
    // Gives one line per note in the order written, its seven columns joined by bars. A null
    // column leaves an empty cell, so a note without admission or professional reads
    // "200|||text|...". The rich text is only tested for holding HTML and the date for being set,
    // since their exact values are not predictable.
    static QStringList notes()
    {
        Recordset rs = Abre_rst(QStringLiteral("select paci_rgt, inte_rgt, prof_rgt, deta_inn, usua_inn, "
                                               "deta_inn_rtfs like '%<html>%' as rich, fech_inn is not Null as dated "
                                               "from [INTENOVE_PRIN] order by intn_rgt"));
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i)
                cells << rs.text(i);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // Needs a tile already chosen by a double click. Button 0 saves and any other value presses
    // the second button. Both ways must hide the frame and empty the box, otherwise a discarded
    // text would turn up in the next note.
    void write(FrmCPLZ* f, const QString& note, int button)
    {
        f->Acci_bar_Click(QStringLiteral("Anotar"));
        pump();
        auto* box = find<QTextEdit>(f, "Nove_trb");
        EXPECT_TRUE(find<QGroupBox>(f, "Nove_frm")->isVisible());
        box->setPlainText(note);
        find<QPushButton>(f, button == 0 ? "Nove_acc(0)" : "Nove_acc(1)")->click();
        pump();
        EXPECT_FALSE(find<QGroupBox>(f, "Nove_frm")->isVisible());
        EXPECT_TRUE(box->toPlainText().isEmpty());
    }

    const QDate day{2026, 5, 14};
    // Row numbers of the seeded records, filled again by SetUp because each test gets a new
    // fixture object.
    int user = 0, type = 0, other = 0, free = 0, partly = 0, full = 0, ana = 0, beto = 0, admission = 0;
};

TEST_F(BedBoard, EachBedGetsATileColouredByItsDayWithItsHolder)
{
    FrmCPLZ* f = board();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle().section(QStringLiteral(" ("), 0, 0), QStringLiteral("CONSULTA DE SITUACIÓN DE PLAZAS"));
    key(f, Qt::Key_F5);
    choose(f, QStringLiteral("Actualizar"));
    EXPECT_EQ(f->tiles(), 0); // no type chosen: nothing built

    build(f, type);
    ASSERT_EQ(f->tiles(), 4); // the cancelled bed too
    // A bed of 0 means the tile's Tag is not compared; an empty patient means the tile's text box
    // must be hidden.
    struct Expect {
        QString caption;
        int bed, colour;
        QString patient, tip, diagnosis;
    };
    const int template0 = backColor(tile(f, 0));
    const QList<Expect> expected{
        {"CAMA 1", free, Occupancy::Free, "", "", ""},
        {"CAMA 2", partly, Occupancy::Partly, QString::number(ana), "ANA", "NEUMONIA AGUDA"},
        {"CAMA 3", full, Occupancy::Full, QString::number(beto), "BETO", ""},
        {"CAMA 4", 0, template0, "", "", ""},
    };
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const Expect& e = expected[i - 1];
        EXPECT_EQ(tile(f, i)->title(), e.caption);
        if (e.bed) {
            EXPECT_EQ(tile(f, i)->property("Tag").toInt(), e.bed);
        }
        EXPECT_EQ(backColor(tile(f, i)), e.colour);
        EXPECT_EQ(tile(f, i)->toolTip(), e.tip);
        EXPECT_EQ(text(f, i)->property("Tag").toString(), e.patient);
        EXPECT_EQ(text(f, i)->text(), e.diagnosis);
        // Visibility follows the holder and not the text: CAMA 3 shows an empty box, because BETO
        // holds it without an admission and so without a diagnosis.
        EXPECT_EQ(text(f, i)->isVisible(), !e.patient.isEmpty());
    }
    // The board is the day's: another day is another board once built again.
    find<QDateEdit>(f, "Fech_trb")->setDate(day.addDays(1));
    // Changing the date alone leaves the tiles as they were; only the refresh below recolours
    // them.
    EXPECT_EQ(backColor(tile(f, 1)), Occupancy::Free);
    choose(f, QStringLiteral("Actualizar"));
    pump();
    EXPECT_EQ(backColor(tile(f, 1)), Occupancy::Full);
    EXPECT_EQ(tile(f, 1)->toolTip(), QStringLiteral("BETO"));

    // Another type hides the board until it is built again.
    Sele_cbx(find<QComboBox>(f, "Tpla_cbx"), QString::number(other));
    pump();
    // The old tile can still be found, only hidden. The count drops to zero at the rebuild, as
    // SALA has no beds.
    EXPECT_FALSE(tile(f, 1)->isVisible());
    key(f, Qt::Key_F5);
    EXPECT_EQ(f->tiles(), 0);
}

// The tile's box shows the diagnosis from its beginning; one the tile cuts is read whole in the
// box's tip, and one that fits leaves the tile's own tip, the patient's name, over it.
TEST_F(BedBoard, ATilesDiagnosisReadsFromItsBeginningAndWholeInItsTip)
{
    for (const QString& diagnosis : {QStringLiteral("Neumonia aguda de la comunidad"), QStringLiteral("ACV")}) {
        SCOPED_TRACE(diagnosis.toStdString());
        Grab_sql(QStringLiteral("update [INTERNAC_DETA] set diag_itd = %1 where inte_rgt = %2")
                     .arg(Lite_txt(diagnosis))
                     .arg(admission));
        FrmCPLZ* f = board();
        ASSERT_TRUE(f);
        build(f, type);
        pump();
        QLineEdit* shown = text(f, 2);
        ASSERT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->text(), diagnosis);
        // QLineEdit leaves the cursor at the end after setText and scrolls to it, so a long
        // diagnosis would show its tail unless the cursor is moved back.
        EXPECT_EQ(shown->cursorPosition(), 0);
        const bool cut = shown->fontMetrics().horizontalAdvance(diagnosis) > shown->width();
        EXPECT_EQ(cut, diagnosis.size() > 3);
        EXPECT_EQ(shown->toolTip(), cut ? diagnosis : QString());
        EXPECT_EQ(tile(f, 2)->toolTip(), QStringLiteral("ANA"));
        f->Cier_frm(CloseReason::Program);
        pump();
    }
}

TEST_F(BedBoard, TilesFillRowsByTheWidthOfTheForm)
{
    // Six more beds make ten, one more than a row holds. The code is padded to two digits, 5
    // giving "05", so they sort after the first four.
    for (int i = 5; i <= 10; ++i)
        beds::bed(type, QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("CAMA %1").arg(i));
    FrmCPLZ* f = board();
    f->resize(twipsToPx(13000), f->height());
    pump();
    // Nine tiles a row is expected only within these widths. If the resize is not honoured, the
    // test stops here instead of failing on positions.
    ASSERT_GE(pxToTwips(f->width()), 12000);
    ASSERT_LT(pxToTwips(f->width()), 15360);
    build(f, type);
    ASSERT_EQ(f->tiles(), 10);
    EXPECT_EQ(tile(f, 9)->y(), tile(f, 1)->y());
    EXPECT_EQ(tile(f, 10)->x(), tile(f, 1)->x()); // nine a row: the tenth starts the second
    EXPECT_GT(tile(f, 10)->y(), tile(f, 1)->y());
}

TEST_F(BedBoard, ATakenTileOffersItsActionsAndNotesKeepWhatWasTyped)
{
    Grab_sql(QStringLiteral("update [USUARIOS_PRIN] set prof_rgt = 77 where usua_rgt = %1").arg(user));
    FrmCPLZ* f = board();
    build(f, type);
    auto* bar = find<QToolBar>(f, "Acci_bar");
    f->Plaz_frm_DblClick(1); // free: no patient
    EXPECT_FALSE(bar->isVisible());
    f->Plaz_frm_DblClick(2);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(find<QLineEdit>(f, "Paci_trb")->text(), QString::number(ana));
    EXPECT_EQ(find<QGroupBox>(f, "Nove_frm")->title(), QStringLiteral("Novedades  CAMA 2    (ANA)"));
    const QStringList tips{"Novedades", "Historia Clínica", "Indicaciones", "Solicitud de Estudios", "Medicación"};
    for (int i = 0; i < tips.size(); ++i)
        EXPECT_EQ(bar->actions().value(i)->toolTip(), tips[i]);

    write(f, QStringLiteral("Durmió bien; pidió 'agua' a las 03:00"), 0);
    write(f, QString(), 0);                      // an empty note writes nothing
    write(f, QStringLiteral("no se guarda"), 1); // "Cerrar" never writes
    const QString a = QString::number(ana);
    // Three calls, one row: the empty note and the closed one left nothing. The apostrophes in the
    // text must also survive the SQL.
    EXPECT_EQ(notes(), (QStringList{a + "|" + QString::number(admission)
                                    + "|77|Durmió bien; pidió 'agua' a las "
                                      "03:00|ENFERMERA|Verdadero|Verdadero"}));

    // A patient held by a reservation: no admission; a user without a professional.
    Grab_sql(QStringLiteral("update [USUARIOS_PRIN] set prof_rgt = Null where usua_rgt = %1").arg(user));
    f->Plaz_frm_DblClick(3);
    write(f, QStringLiteral("Llega mañana"), 0);
    // The second note has two empty cells, admission and professional. value(1) gives an empty
    // string if the row is absent, so the comparison fails without reading past the list.
    EXPECT_EQ(notes().value(1), QString::number(beto) + "|||Llega mañana|ENFERMERA|Verdadero|Verdadero");
}

} // namespace
} // namespace velmor::test
