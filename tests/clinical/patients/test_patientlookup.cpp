// The patient look-up of every patient field: by the exact number or the beginning of the name,
// under the three obligations, the coverage period of a day, and the alert window.
#include "clinical/fixtures.h"
#include "clinical/patients/patientlookup.h"
#include "framework/convert.h"
#include "lookups/FrmAVIS.h"
#include "support/formtest.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// A fixed day, so that no result depends on the day the tests run. The coverage dates are set
// around it: patient 600 ends on 14 June 2026 and is refused for Today, while 700 ends on the 15th
// itself and is accepted.
const QDate Today(2026, 6, 15);

// Stores the same small set of patients before each test. Several go in pairs that only the right
// rule tells apart, such as a number that is also the beginning of somebody else's name.
class PatientLookup : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // With these tables emptied, the patients stored below are the ones a look-up by name can
        // meet, so "the first by name" has a known answer.
        for (const char* table : {"PACIENTE_AVIS", "PACIENTE_IMAG", "PACIENTE_DETA", "PACIENTE_PRIN"})
            ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(table))));
        // Stored before GARCIA ANA: the first by name is not the first stored.
        fixture::patient({.number = QStringLiteral("200"), .name = QStringLiteral("GARCIA LUIS")});
        // Alerts are attached to the id that the fixture returns, not to the number "100", so it
        // is kept for the alert test.
        garcia = fixture::patient({.number = QStringLiteral("100"), .name = QStringLiteral("GARCIA ANA")});
        // MAR is the number of ZETA JUAN and also the beginning of MARTINEZ EVA, stored next.
        // Typing it must give ZETA JUAN, which shows that the number is tried before the name. ROS
        // and ROSSI MARIO repeat the pair with the number cancelled.
        fixture::patient({.number = QStringLiteral("MAR"), .name = QStringLiteral("ZETA JUAN")});
        fixture::patient({.number = QStringLiteral("300"), .name = QStringLiteral("MARTINEZ EVA")});
        fixture::patient({.number = QStringLiteral("ROS"), .name = QStringLiteral("ANULADO"), .cancelled = true});
        fixture::patient({.number = QStringLiteral("400"), .name = QStringLiteral("ROSSI MARIO")});
        fixture::patient({.number = QStringLiteral("500"), .name = QStringLiteral("D'ANGELO ROSA")});
        fixture::patient(
            {.number = QStringLiteral("600"), .name = QStringLiteral("ROMERO ANA"), .coveredUntil = Today.addDays(-1)});
        fixture::patient({.number = QStringLiteral("700"), .name = QStringLiteral("SOSA PIA"), .coveredUntil = Today});
        fixture::patient({.number = QStringLiteral("800"), .name = QStringLiteral("VERA LIA")});
        // Covered until the middle of 2000: only a date after that year is checked against it.
        fixture::patient(
            {.number = QStringLiteral("900"), .name = QStringLiteral("LUNA ROSA"), .coveredUntil = QDate(2000, 6, 30)});
        // A period stored with a time of day still covers the whole of its last day.
        ASSERT_TRUE(Grab_sql(QStringLiteral("update [PACIENTE_PRIN] set fech_pac_baja = '%1 10:30' "
                                            "where paci_pac = '800'")
                                 .arg(Today.toString(Qt::ISODate))));
    }
    // Counts the open alert windows by their class, so other forms open in the frame do not change
    // the result.
    int alertWindows() const
    {
        int n = 0;
        for (Form* f : frame->forms())
            n += qobject_cast<FrmAVIS*>(f) ? 1 : 0;
        return n;
    }
    int garcia = 0;
};

// One look-up: what goes into the box, the obligation and the date, then the text returned, the
// text left in the box, the message and the colour. A default QDate stands for no date. The error
// flag is apart from the message because a required box left empty is marked as an error without a
// word.
struct Case {
    const char* name;
    const char* typed;
    const char* obligation;
    QDate date;
    const char* result;
    const char* boxAfter;
    const char* message; // "" for none
    bool error;
};

// In these rows a refusal returns an empty text and an acceptance returns something, which is why
// an optional box left empty gives "_". The box can change even on a refusal: ROMERO is found by
// name, its number 600 is written back, and only then does the ended coverage refuse it.
const Case Cases[] = {
    {"the exact number", "100", "O", {}, "GARCIA ANA", "100", "", false},
    {"the exact number wins over a name that begins alike", "MAR", "O", {}, "ZETA JUAN", "MAR", "", false},
    {"the beginning of a name: the first by name, its number written back",
     "GARC",
     "O",
     {},
     "GARCIA ANA",
     "100",
     "",
     false},
    {"a longer beginning picks the other", "GARCIA L", "N", {}, "GARCIA LUIS", "200", "", false},
    {"an apostrophe is part of the name", "D'AN", "O", {}, "D'ANGELO ROSA", "500", "", false},
    {"no number nor name", "NADIE", "O", {}, "", "NADIE", "Ítem Inexistente !!", true},
    {"a typed % is itself, not any text", "%", "O", {}, "", "%", "Ítem Inexistente !!", true},
    {"a typed _ is itself, not any letter", "G_RCIA", "O", {}, "", "G_RCIA", "Ítem Inexistente !!", true},
    {"a cancelled number wins over a valid name that begins alike", "ROS", "O", {}, "", "ROS", "Ítem Anulado !!", true},
    {"coverage ended yesterday", "600", "O", Today, "", "600", "Paciente Sin Cobertura !!", true},
    {"coverage ended yesterday, found by name", "ROMERO", "O", Today, "", "600", "Paciente Sin Cobertura !!", true},
    {"coverage ends today", "700", "O", Today, "SOSA PIA", "700", "", false},
    {"coverage ends today at a time of day", "800", "O", Today, "VERA LIA", "800", "", false},
    {"no date: no coverage test", "600", "O", {}, "ROMERO ANA", "600", "", false},
    {"the day 1: no coverage test", "600", "O", QDate(1899, 12, 31), "ROMERO ANA", "600", "", false},
    {"a date of the year 2000: no coverage test", "600", "O", QDate(2000, 12, 31), "ROMERO ANA", "600", "", false},
    {"coverage ended in 2000, a date of that year: no coverage test", "900", "O", QDate(2000, 12, 31), "LUNA ROSA",
     "900", "", false},
    {"coverage ended in 2000, a date of the next year", "900", "O", QDate(2001, 1, 1), "", "900",
     "Paciente Sin Cobertura !!", true},
    {"optional with a number", "100", "N", {}, "GARCIA ANA", "100", "", false},
    {"optional and empty", "", "N", {}, "_", "", "", false},
    {"optional and blank", "   ", "N", {}, "_", "   ", "", false},
    {"required and empty: no message", "", "O", {}, "", "", "", true},
    {"empty obligation: the text as typed, nothing looked up", "nadie ", "", {}, "nadie ", "nadie ", "", false},
    {"empty obligation and blank", "  ", "", {}, "", "  ", "Código Incorrecto !!", true},
};

// Runs the whole table on one box, so each row has to set up and clear what the next one could
// inherit.
TEST_F(PatientLookup, NumberNameObligationAndCoverage)
{
    QLineEdit box;
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        box.setText(QString::fromUtf8(c.typed));
        // The box starts in the colour opposite to the expected one; a look-up that painted
        // nothing would fail the colour check instead of passing on what the previous row left.
        Colr_fnd(&box, c.error ? normalColor() : ErrorColor); // the look-up repaints either way
        if (*c.message)
            scriptedUi().expect(QString::fromUtf8(c.message));
        EXPECT_EQ(Paci_fnc(&box, QString::fromUtf8(c.obligation), false, c.date), QString::fromUtf8(c.result));
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(box.text(), QString::fromUtf8(c.boxAfter));
        EXPECT_EQ(backColor(&box), c.error ? ErrorColor : normalColor());
        // Clears the script, so that a message expected or shown in this row is not counted in the
        // next.
        scriptedUi().reset();
    }
}

TEST_F(PatientLookup, TheNoCoverageMessageIsAnExclamation)
{
    QLineEdit box(QStringLiteral("600"));
    scriptedUi().expect(QStringLiteral("Paciente Sin Cobertura !!"));
    EXPECT_EQ(Paci_fnc(&box, QStringLiteral("O"), false, Today), QString());
    ASSERT_EQ(scriptedUi().shown().size(), 1);
    // Only the bits under 0x70 are compared with the exclamation style; the other bits of the
    // style, whatever they hold, do not affect the result.
    EXPECT_EQ(scriptedUi().shown().first().style & 0x70, MB::Exclamation);
}

TEST_F(PatientLookup, AlertsOpenOneWindowOnlyWhenAsked)
{
    // Two alerts for one patient tell one window per patient from one window per alert: a single
    // window must open, listing both.
    fixture::patientAlert(garcia, 1, QStringLiteral("ALERGICO A LA PENICILINA"));
    fixture::patientAlert(garcia, 2, QStringLiteral("DEBE DOCUMENTACION"));
    QLineEdit box(QStringLiteral("100"));
    EXPECT_EQ(Paci_fnc(&box, QStringLiteral("O"), false), QStringLiteral("GARCIA ANA"));
    // Pending events run before the count, so that a window whose opening was put off would still
    // be seen.
    pump();
    EXPECT_EQ(alertWindows(), 0);

    // Found by name: the window is the patient's, keyed by his number.
    box.setText(QStringLiteral("GARCIA A"));
    EXPECT_EQ(Paci_fnc(&box, QStringLiteral("O"), true), QStringLiteral("GARCIA ANA"));
    pump();
    // Exactly one window is required here, so the loop below can only pick that one.
    ASSERT_EQ(alertWindows(), 1);
    FrmAVIS* window = nullptr;
    for (Form* f : frame->forms())
        if (auto* a = qobject_cast<FrmAVIS*>(f))
            window = a;
    ASSERT_TRUE(window);
    EXPECT_EQ(find<QLineEdit>(window, "Tipo_trb")->text(), QStringLiteral("PACI"));
    EXPECT_EQ(find<QLineEdit>(window, "Filt_trb")->text(), QStringLiteral("100"));
    EXPECT_EQ(find<QLabel>(window, "Nomb_trb")->text(), QStringLiteral("GARCIA ANA"));
    EXPECT_EQ(find<QTreeWidget>(window, "Avis_lvw")->topLevelItemCount(), 2);

    // A patient without alerts opens none, the flag on.
    box.setText(QStringLiteral("200"));
    EXPECT_EQ(Paci_fnc(&box, QStringLiteral("O"), true), QStringLiteral("GARCIA LUIS"));
    pump();
    // Still one, because the window of patient 100 was left open; a second would belong to patient
    // 200.
    EXPECT_EQ(alertWindows(), 1);
}

} // namespace
} // namespace velmor::test
