// The patient's key by the code typed, and the alerts' save that finds the patient by it.
#include "lookups/logic/alerts.h"
#include "lookups/logic/patientkey.h"
#include "support/dbtest.h"

using namespace velmor;
using namespace velmor::test;

namespace {

class PatientKey : public RolledBackTest {};

TEST_F(PatientKey, FindsThePatientOfTheExactCodeOnly)
{
    const int plain = Rspt_sql("insert into [PACIENTE_PRIN] (paci_pac) values ('000123') returning paci_rgt").toInt();
    const int quoted = Rspt_sql("insert into [PACIENTE_PRIN] (paci_pac) values ('O''9') returning paci_rgt").toInt();
    ASSERT_TRUE(plain && quoted);
    // A blank row must not answer for a blank code: no patient is named by nothing.
    Grab_sql("insert into [PACIENTE_PRIN] (paci_pac) values ('')");

    struct Case {
        const char* code;
        int key;
    } const cases[] = {{"000123", plain}, {"O'9", quoted}, {"123", 0}, {"000123 ", 0}, {"", 0}, {"x' or 'a'='a", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Paci_key(QString::fromUtf8(c.code)), c.key) << c.code;
}

TEST_F(PatientKey, AlertsOfAnUnknownPatientAreRefused)
{
    const QString key = Rspt_sql("insert into [PACIENTE_PRIN] (paci_pac) values ('000123') returning paci_rgt");
    alerts::Line line;
    line.date = "15/03/2026";
    line.user = "PEREZ";
    line.text = "ALERGICO";
    const QList<alerts::Line> lines{line};

    EXPECT_FALSE(alerts::write("PACI", "000999", lines));
    EXPECT_EQ(Rspt_sql("select count(*) from [PACIENTE_AVIS]"), "0");

    EXPECT_TRUE(alerts::write("PACI", "000123", lines));
    EXPECT_EQ(Rspt_sql("select avis_pav from [PACIENTE_AVIS] where paci_rgt = " + key), "ALERGICO");
}

} // namespace
