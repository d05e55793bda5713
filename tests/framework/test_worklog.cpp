// The work log and its notices, written for real on the sandbox.
#include "core/literals.h"
#include "core/savelock.h"
#include "core/sqlexec.h"
#include "framework/worklog.h"
#include "sampleform.h"
#include "support/fixtures.h"
#include "support/formtest.h"

using namespace velmor;
using namespace velmor::test;

namespace {

// Calls Agre_trb on a real form and reads back from the database what it wrote: the entry in
// TRABAJOS_PRIN, its notices in MENSAJES_PRIN and its ties in TRABAJOS_AVIS. The fixture empties
// those tables, logs the acting user in and builds the form whose caption gives the entry its
// area. A test makes users, subscribes them to actions of a process, makes the call and compares
// the user keys found with the ones it expects, both written as the same ascending comma-separated
// text. Subscriptions are written before the call, and the last two tests run it inside a save and
// inside a transaction.
class WorkLog : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // Several checks count whole tables or read the entry without a where clause, so rows left
        // from elsewhere would break them. The users go last, after the tables that hold their
        // keys.
        for (const char* t : {"TRABAJOS_AVIS", "TRABAJOS_PRIN", "MENSAJES_PRIN", "PROCESOS_AVIS", "USUARIOS_PRIN"})
            Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        par().Base_par = QStringLiteral("CLINICA");
        // The login has to follow the emptying of the users; its key is kept because the acting
        // user is the origin of the notices and in some tests a subscriber too.
        actor = logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
        form = new FrmESPE;
        form->setProcess(QStringLiteral("FrmEspe"));
        // The area expected from this caption is "ESPECIALIDADES  ": " (clinica)" is dropped
        // although Base_par is in capitals, the text ends before "[", and the two blanks ahead of
        // the marker stay.
        form->setWindowTitle(QStringLiteral("ESPECIALIDADES (clinica)  [Nuevo]"));
    }
    void TearDown() override
    {
        // The form is a plain pointer without a parent, so it is deleted here, while what the base
        // fixture set up still stands.
        delete form;
        FormTest::TearDown();
    }
    // Returns the new user's key. A group is a user of type "G" and must be made first, since its
    // key is what its members are given as group.
    int user(const QString& code, const QString& type = QStringLiteral("U"), int group = 0)
    {
        return fixture::user({.code = code, .name = code, .type = type, .group = group});
    }
    // A subscription; `from` and `to` are day offsets from today (Null when absent).
    void subscribe(int who, const QString& actions, const QString& process = QStringLiteral("FRMESPE"),
                   const QString& from = QStringLiteral("Null"), const QString& to = QStringLiteral("Null"))
    {
        // An offset becomes an expression the server works out: "-30" gives "current_date + -30".
        // "Null" goes through unquoted, as the SQL null.
        auto day = [](const QString& d) {
            return d == QLatin1String("Null") ? d : QStringLiteral("current_date + %1").arg(d);
        };
        // The actions are one text with a comma after each name, as in "Abrir,Nuevo,". A failed
        // insert ends this helper but not the test that called it, which goes on with the failure
        // recorded.
        ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [PROCESOS_AVIS] (proc_pcv, usua_rgt, acti_pcv, fech_pcv_inic, "
                                            "fech_pcv_fina) values (%1, %2, %3, %4, %5)")
                                 .arg(Lite_txt(process))
                                 .arg(who)
                                 .arg(Lite_txt(actions), day(from), day(to))));
    }
    static QString one(const QString& sql) { return Rspt_sql(sql); }
    // The recipients of the notices of the entry, ordered: "3,5,7".
    static QString notified(const QString& entry)
    {
        // Keys are ordered as numbers before they are joined, and repeated ones are kept, so a
        // user told twice shows up as "3,5,5" and fails the comparison.
        return one(QStringLiteral("select string_agg(usua_rgt_dest::text, ',' order by usua_rgt_dest) from "
                                  "[MENSAJES_PRIN] where area_mns = 'TRB' and regi_rgt = %1")
                       .arg(entry));
    }
    static QString tied(const QString& entry)
    {
        // The same form of text for the users tied to the entry, which include the groups that
        // notified() does not show.
        return one(QStringLiteral("select string_agg(usua_rgt::text, ',' order by usua_rgt) from [TRABAJOS_AVIS] "
                                  "where trab_trv = %1")
                       .arg(entry));
    }
    static QString list(std::initializer_list<int> keys)
    {
        // Sorted as numbers to agree with the queries: 12 and 5 give "5,12", where sorting the
        // texts would give "12,5".
        QList<int> sorted(keys);
        std::sort(sorted.begin(), sorted.end());
        QStringList out;
        for (int k : sorted)
            out << QString::number(k);
        return out.join(QLatin1Char(','));
    }

    int actor = 0;
    FrmESPE* form = nullptr;
};

TEST_F(WorkLog, EntryAndNoticesOfEachSubscriber)
{
    const int direct = user(QStringLiteral("DIRECTO"));
    const int group = user(QStringLiteral("GUARDIA"), QStringLiteral("G"));
    const int member1 = user(QStringLiteral("MIEMBRO1"), QStringLiteral("U"), group);
    const int member2 = user(QStringLiteral("MIEMBRO2"), QStringLiteral("U"), group);
    const int prefix = user(QStringLiteral("PREFIJO"));
    const int expired = user(QStringLiteral("VENCIDO"));
    const int future = user(QStringLiteral("FUTURO"));
    const int current = user(QStringLiteral("VIGENTE"));
    const int other = user(QStringLiteral("OTRO"));
    subscribe(direct, QStringLiteral("Abrir,Nuevo,"));
    subscribe(group, QStringLiteral("Nuevo,"));
    subscribe(member1, QStringLiteral("Nuevo,")); // also in the group: one notice, not two
    // "NuevoContinuo," begins with the action but is another one. This user is missing from both
    // lists below, so an action has to match as a whole name and not by its beginning.
    subscribe(prefix, QStringLiteral("NuevoContinuo,Abrir,"));
    subscribe(expired, QStringLiteral("Nuevo,"), QStringLiteral("FRMESPE"), QStringLiteral("-30"),
              QStringLiteral("-1"));
    subscribe(future, QStringLiteral("Nuevo,"), QStringLiteral("FRMESPE"), QStringLiteral("1"), QStringLiteral("30"));
    // Offsets 0 and 0 make a subscription that starts and ends today.
    subscribe(current, QStringLiteral("Nuevo,"), QStringLiteral("FRMESPE"), QStringLiteral("0"), QStringLiteral("0"));
    // The right action under another process: this user is neither told nor tied.
    subscribe(other, QStringLiteral("Nuevo,"), QStringLiteral("FRMOTRO"));
    subscribe(actor, QStringLiteral("Nuevo,")); // the acting user is told of his own action

    Agre_trb(form, QStringLiteral("Nuevo"), QStringLiteral("CAR - CARDIOLOGÍA"));

    EXPECT_EQ(one("select count(*) from [TRABAJOS_PRIN]"), QStringLiteral("1"));
    const QString entry = one("select trab_trb from [TRABAJOS_PRIN]");
    // Joining with || gives null as soon as one column is null, so a missing value fails the
    // comparison too. The entry's time is compared with the server's clock, with a minute of
    // tolerance.
    EXPECT_EQ(one("select usua_rgt || '|' || acci_trb || '|' || area_trb || '|' || deta_trb || '|' || "
                  "(abs(extract(epoch from fech_trb - localtimestamp)) < 60) from [TRABAJOS_PRIN]"),
              QStringLiteral("%1|Nuevo|ESPECIALIDADES  |CAR - CARDIOLOGÍA|true").arg(actor));
    // A subscription's dates do not count: one past and one to come are told as well.
    EXPECT_EQ(notified(entry), list({actor, direct, member1, member2, expired, future, current}));
    // The group keeps its tie as the subscriber; its users are tied as the ones told.
    EXPECT_EQ(tied(entry), list({actor, direct, group, member1, member2, expired, future, current}));
    // Every notice is the same system notice, due at once and never expiring.
    EXPECT_EQ(one("select count(distinct (fech_mns, prio_mns, asun_mns, deta_mns, avis_mns, tipo_mns, usua_rgt_orig, "
                  "coalesce(fech_mns_cadu::text, 'N'), coalesce(deta_mns_rtfs, 'N'), coalesce(mens_rgt_unif, -1))) "
                  "from [MENSAJES_PRIN]"),
              QStringLiteral("1"));
    // One row is enough, as the check before found these columns equal in all the notices. The
    // subject is the action, two blanks and the area; the text is the detail with a line feed
    // added.
    EXPECT_EQ(one("select prio_mns || '|' || asun_mns || '|' || deta_mns || '|' || avis_mns || '|' || tipo_mns || '|' "
                  "|| usua_rgt_orig || '|' || (fech_mns_cadu is null) || '|' || (deta_mns_rtfs is null) || '|' || "
                  "(fech_mns <= localtimestamp) from [MENSAJES_PRIN] limit 1"),
              QStringLiteral("2|Nuevo  ESPECIALIDADES  |CAR - CARDIOLOGÍA\n|0|S|%1|true|true|true").arg(actor));
}

TEST_F(WorkLog, NoSubscriberWritesOnlyTheEntry)
{
    // The process matches and the action does not: the entry is written all the same, with no
    // notice and no tie.
    subscribe(user(QStringLiteral("DIRECTO")), QStringLiteral("Abrir,"));
    Agre_trb(form, QStringLiteral("Nuevo"), QStringLiteral("X"));
    EXPECT_EQ(one("select count(*) from [TRABAJOS_PRIN]"), QStringLiteral("1"));
    EXPECT_EQ(one("select count(*) from [MENSAJES_PRIN]"), QStringLiteral("0"));
    EXPECT_EQ(one("select count(*) from [TRABAJOS_AVIS]"), QStringLiteral("0"));
}

TEST_F(WorkLog, OverLongTextsAreCutNeverRefused)
{
    // The subscription names the action as it is after the cut: "ConsultaGeneralDeTurnos" keeps
    // its first 16 characters, "ConsultaGeneralD". The notice read below exists because the match
    // is made on that shortened name.
    subscribe(actor, QStringLiteral("ConsultaGeneralD,"));
    form->setWindowTitle(QString(80, QChar(u'Á')) + QStringLiteral(" (CLINICA)"));
    Agre_trb(form, QStringLiteral("ConsultaGeneralDeTurnos"), QString(200, QChar(u'ñ')));
    // The lengths are in characters, not bytes: 80 accented capitals are cut to 64 and 200 letters
    // of the detail to 128, though each of them takes two bytes in UTF-8.
    EXPECT_EQ(one("select length(acci_trb) || '|' || length(area_trb) || '|' || length(deta_trb) from [TRABAJOS_PRIN]"),
              QStringLiteral("16|64|128"));
    EXPECT_EQ(one("select acci_trb from [TRABAJOS_PRIN]"), QStringLiteral("ConsultaGeneralD"));
    // The subject has its own limit of 64: the action and two blanks take 18, which leaves 46
    // characters of the caption.
    EXPECT_EQ(one("select asun_mns from [MENSAJES_PRIN]"),
              (QStringLiteral("ConsultaGeneralD  ") + QString(80, QChar(u'Á'))).left(64));
}

TEST_F(WorkLog, EachCallNoticesItsOwnEntry)
{
    subscribe(actor, QStringLiteral("Ver,Consulta,"));
    form->setWindowTitle(QStringLiteral("Consulta de Turnos (CLINICA)"));
    Agre_trb(form, QStringLiteral("Consulta"), QString());
    Agre_trb(form, QStringLiteral("Ver"), QStringLiteral("segunda"));
    // An entry is paired with its notice by the subject, which starts with the action and two
    // blanks. The keys are left out of the join so that the checks below can compare them.
    Recordset rs = Abre_rst(QStringLiteral("select t.trab_trb, t.area_trb, t.deta_trb, m.deta_mns, m.regi_rgt from "
                                           "[TRABAJOS_PRIN] t join [MENSAJES_PRIN] m on m.asun_mns like t.acci_trb "
                                           "|| '  %' order by t.trab_trb"));
    ASSERT_FALSE(rs.eof());
    // A query window's caption has no marker: the whole caption less the environment.
    EXPECT_EQ(rs.text(1), QStringLiteral("Consulta de Turnos"));
    // An empty detail is kept as empty text, not as no detail.
    EXPECT_TRUE(!rs.isNull(2) && rs.text(2).isEmpty());
    EXPECT_EQ(rs.text(3), QStringLiteral("\n"));
    // The notice carries the key of the entry it was made for, which would fail if the second call
    // reused the first one's key.
    EXPECT_EQ(rs.text(4), rs.text(0));
    rs.moveNext();
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.text(4), rs.text(0));
    EXPECT_EQ(rs.text(2), QStringLiteral("segunda"));
}

// Inside a save the entry and what is done on its notices wait for the save's next read: they
// come out as they do alone, and a save refused after them keeps none of them.
TEST_F(WorkLog, InsideASaveTheEntryTravelsWithTheSave)
{
    const int group = user(QStringLiteral("GUARDIA"), QStringLiteral("G"));
    const int member = user(QStringLiteral("MIEMBRO"), QStringLiteral("U"), group);
    const int expired = user(QStringLiteral("VENCIDO"));
    subscribe(group, QStringLiteral("Nuevo,"));
    subscribe(expired, QStringLiteral("Nuevo,"), QStringLiteral("FRMESPE"), QStringLiteral("-30"),
              QStringLiteral("-1"));
    // The refused round goes first, so anything it left behind would be counted in the round that
    // is kept.
    for (const bool kept : {false, true}) {
        const SaveResult r = Grab_exc(nullptr, QStringLiteral("FRMESPE"), [&] {
            Agre_trb(form, QStringLiteral("Nuevo"), QString());
            // This read happens inside the save and must already see the entry. It finds 1 in both
            // rounds, and kept alone then decides whether the save is accepted.
            return one("select count(*) from [TRABAJOS_PRIN]") == QLatin1String("1") && kept;
        });
        EXPECT_EQ(r, kept ? SaveResult::Committed : SaveResult::Declined);
    }
    ASSERT_EQ(one("select count(*) from [TRABAJOS_PRIN]"), QStringLiteral("1"));
    const QString entry = one("select trab_trb from [TRABAJOS_PRIN]");
    // Tells an empty detail from a null one: empty gives "|", null would give "Null|".
    EXPECT_EQ(one("select coalesce(deta_trb, 'Null') || '|' from [TRABAJOS_PRIN]"), QStringLiteral("|"));
    // The group is tied but gets no notice itself; its member gets one in its place. The actor has
    // no subscription here and is in neither list.
    EXPECT_EQ(notified(entry), list({member, expired}));
    EXPECT_EQ(tied(entry), list({group, member, expired}));
}

TEST_F(WorkLog, UndoneWithTheSave)
{
    subscribe(actor, QStringLiteral("Nuevo,"));
    ASSERT_TRUE(Tran_ini());
    Agre_trb(form, QStringLiteral("Nuevo"), QStringLiteral("CAR"));
    // Had the call closed the transaction, the undo below would have nothing to take back and the
    // entry would stay.
    EXPECT_TRUE(Tran_act()); // the caller's transaction is left open
    Tran_anu();
    EXPECT_EQ(one("select count(*) from [TRABAJOS_PRIN]"), QStringLiteral("0"));
    EXPECT_EQ(one("select count(*) from [MENSAJES_PRIN]"), QStringLiteral("0"));
}

} // namespace
