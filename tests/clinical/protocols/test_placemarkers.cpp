// Texts that hold what QString::arg takes for its place markers ("%1", "%L1") go through the
// clinical saves that once placed a further argument after them, and are read back as typed.
#include "clinical/attentions/logic/attentions.h"
#include "clinical/protocols/logic/protocols.h"
#include "clinical/studies/logic/studyauth.h"

#include "clinical/attentionfixtures.h"
#include "clinical/protocols/protocolfixtures.h"
#include "support/dbtest.h"

namespace velmor::test {
namespace {

// Each text would be damaged if another arg() ran after it was inserted. For example "'%1', %2"
// with "%1" as its first value is unchanged, and a following arg(5) then replaces that typed "%1"
// and gives "'5', %2".
const QStringList Texts = {QStringLiteral("%1"), QStringLiteral("Dosis %2 y %1"), QStringLiteral("%L1 al 100%"),
                           QStringLiteral("%10 %9")};

// Calls the save functions directly, without a form, on one authorised request with a single
// practice.
class PlaceMarkers : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        fixture::clearProtocolTables();
        const int serv = fixture::service(QStringLiteral("LAB"), {"LABO"});
        fixture::labPractice(QStringLiteral("P1"), QStringLiteral("GLUCEMIA"), {"GLUCOSA"});
        patient = fixture::patient({.number = QStringLiteral("1001"), .name = QStringLiteral("GÓMEZ, ANA")});
        request =
            fixture::studyRequest({.number = QStringLiteral("00000123"), .patient = patient, .practices = {"P1"}});
        fixture::authorise(request, serv);
    }
    static QString one(const QString& sql) { return Rspt_sql(sql); }

    int patient = 0, request = 0;
};

TEST_F(PlaceMarkers, AnAttentionKeepsItsTextsAsTyped)
{
    for (qsizetype i = 0; i < Texts.size(); ++i) {
        const QString& text = Texts[i];
        SCOPED_TRACE(text.toStdString());
        // Each text gets an attention of its own, so no round reads what an earlier one wrote.
        const int attention = fixture::attention({.number = QString::number(i + 1), .patient = patient});
        // The suffixes tell the three texts apart, so that a swap between columns is caught as
        // well as a changed marker.
        ASSERT_TRUE(Aten_grb(attention, patient, 0, QStringLiteral("ADMIN"),
                             {text, text + QStringLiteral(" e"), text + QStringLiteral(" m")}));
        EXPECT_EQ(one(QStringLiteral("select concat_ws('|', deta_atd, estu_atd, medi_atd) from [ATENCION_DETA] "
                                     "where aten_rgt = %1")
                          .arg(attention)),
                  QStringList({text, text + " e", text + " m"}).join(QLatin1Char('|')));
    }
}

TEST_F(PlaceMarkers, AProtocolKeepsItsObservationRequesterAndSampleAsTyped)
{
    const RequestLoad load = Estu_car(request);
    ProtocolSave s;
    s.request = request;
    s.patientCode = load.patientCode;
    s.state = QStringLiteral("P");
    s.date = QDate(2031, 3, 11);
    s.sampleDate = QDate(2031, 3, 10);
    s.practices = load.practices;
    // The first round creates the protocol and the later ones save over it. The test does not set
    // s.number: the first save fills it, and the reading relies on that.
    QString action = QStringLiteral("Nuevo");
    for (const QString& text : Texts) {
        SCOPED_TRACE(text.toStdString());
        s.observation = text + QStringLiteral(" obs");
        s.requester = text;
        s.sample = text;
        // Read again in each round, after the save of the round before.
        s.seen = Resu_vis(request);
        QString why;
        ASSERT_TRUE(Prot_grb(s, action, QStringLiteral("LABO"), &why)) << why.toStdString();
        action = QStringLiteral("Abrir");
        const ProtocolHeader h = Prot_lee(s.number, true, QStringLiteral("LABO"));
        // These three are stored in capitals, so "Dosis %2 y %1" comes back as "DOSIS %2 Y %1"
        // with its markers intact.
        EXPECT_EQ(QStringList({h.observation, h.requester, h.sample}),
                  QStringList({(text + " obs").toUpper(), text.toUpper(), text.toUpper()}));
        EXPECT_EQ(h.sampleDate, s.sampleDate);
    }
}

TEST_F(PlaceMarkers, AStudysAuthorisationKeepsItsUserAsTyped)
{
    for (const QString& user : Texts) {
        SCOPED_TRACE(user.toStdString());
        // Marks the same request again for each user; the name is kept as typed, without capitals.
        ASSERT_TRUE(Estu_mar(request, user));
        EXPECT_EQ(one(QStringLiteral("select usua_est_auto from [ESTUDIOS_PRIN] where estu_rgt = %1").arg(request)),
                  user);
    }
}

} // namespace
} // namespace velmor::test
