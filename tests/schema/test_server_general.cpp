/*
 * Drives the server's general functions through the client calls and reads the tables back in SQL
 * to see what they wrote. Every test starts from emptied message, work, subscription and audit
 * tables and the fixed users 100 to 103. Sending a message writes rows to mensajes_prin and
 * returns a key; a later poll returns that key once and records the handover in mensajes_acep. The
 * test of simultaneous polls opens two connections of its own, so the rows it prepares must
 * already be committed for those to see them.
 */
#include "schemadbtest.h"

#include "support/sandbox.h"

#include <QSet>

#include <gmock/gmock.h>

#include <thread>

using namespace velmor;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

class ServerGeneral : public test::SchemaDbTest {
protected:
    // Counts and highest keys are compared over whole tables, so rows left by anything else would
    // upset them. A failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        for (const char* t : {"mensajes_prin", "mensajes_acep", "trabajos_prin", "trabajos_avis", "procesos_avis",
                              "auditori_prin", "usuarios_audi"})
            ASSERT_TRUE(Elim_sql(QStringLiteral("delete from %1").arg(t)));
        // The other users stay in place; this range has to cover the four keys inserted below.
        ASSERT_TRUE(Elim_sql("delete from usuarios_prin where usua_rgt between 100 and 103"));
        // Users 101 and 102 in group 100; 103 on its own.
        ASSERT_TRUE(Grab_sql("insert into usuarios_prin (usua_rgt, usua_usu, tipo_usu, usua_rgt_grup) values "
                             "(100, 'GRUPO', 'G', null), (101, 'ANA', 'U', 100), (102, 'BETO', 'U', 100), "
                             "(103, 'CARLA', 'U', null)"));
    }
    // Taking the list by value lets a test pass a braced list while Ejec_ret works on a named one
    // of its own.
    static QString call(const QString& name, QStringList args) { return Ejec_ret(name, args); }
    static QString message(const QStringList& args) { return call("MENSAJES_ACTU", args); }
    // A message to a user, due `due` ("" for now) and expiring `expiry` ("" for a year after it).
    static QString messageTo(const QString& user, const QString& due = {},
                             const QString& expiry = QStringLiteral("20991231 00:00:00"), const QString& notice = "0",
                             const QString& subject = "Asunto")
    {
        // The twelve values go by position: recipient, due time, subject, text, rich text, notice
        // wanted, type, priority, expiry, sender, area and record. The sender is 103, so a
        // requested notice goes back to that user. The far default expiry keeps messages due in
        // 2020 alive; an empty one would end them a year after that due time.
        return message({user, due, subject, "Detalle", "", notice, "M", "1", expiry, "103", "", ""});
    }
    // Gives the key of the message handed over, or "0" when none is waiting.
    static QString poll(const QString& user) { return call("HayMensajes", {user}); }
};

TEST_F(ServerGeneral, TheWorkLogNotifiesTheUsersSubscribedToTheAction)
{
    // User 102 has the complete word only under OTRO, which shows that the process has to match as
    // well as the action.
    ASSERT_TRUE(Grab_sql("insert into procesos_avis (proc_pcv, usua_rgt, acti_pcv) values "
                         "('FRMPRUE', 101, 'Nuevo,Anular,'), ('FRMPRUE', 102, 'Nuevo'), ('FRMPRUE', 103, 'ReNuevo,'), "
                         "('OTRO', 102, 'Nuevo,')"));
    // Longer than the 64 characters kept. The log row holds 64 of them, while the message subject
    // is cut as a whole: "Nuevo" and two spaces take 7, leaving 57 for the area.
    const QString area = QString(70, 'A');
    call("AGREGUE_TRABAJOS", {"FRMPRUE", "7", "Nuevo", area, "Cliente 12"});
    const QString trab = value("select max(trab_trb) from trabajos_prin");
    EXPECT_EQ(value("select usua_rgt || '|' || acci_trb || '|' || area_trb || '|' || deta_trb || '|' || "
                    "(fech_trb is not null)::int from trabajos_prin where trab_trb = "
                    + trab),
              "7|Nuevo|" + QString(64, 'A') + "|Cliente 12|1");
    // The word inside a longer one ending in "Nuevo," matches too; one without its comma does not.
    EXPECT_THAT(strs(column("select usua_rgt from trabajos_avis where trab_trv = " + trab + " order by 1")),
                ElementsAre("101", "103"));
    // Line feeds are made visible as \n, since the message text ends in one. Joining a null gives
    // null in SQL, so the expiry is tested with "is null" instead of being joined itself.
    EXPECT_THAT(
        strs(column("select usua_rgt_dest || '|' || asun_mns || '|' || replace(deta_mns, chr(10), '\\n') "
                    "|| '|' || tipo_mns || '|' || prio_mns || '|' || avis_mns || '|' || usua_rgt_orig || "
                    "'|' || area_mns || '|' || regi_rgt || '|' || (fech_mns_cadu is null)::int "
                    "from mensajes_prin order by usua_rgt_dest")),
        ElementsAre(("101|Nuevo  " + QString(57, 'A') + "|Cliente 12\\n|S|2|0|7|TRB|" + trab + "|1").toStdString(),
                    ("103|Nuevo  " + QString(57, 'A') + "|Cliente 12\\n|S|2|0|7|TRB|" + trab + "|1").toStdString()));

    // No list holds "Abrir", so this call sends nothing; "Anular," is only in the list of 101. One
    // message in all is expected from the two calls.
    call("AGREGUE_TRABAJOS", {"FRMPRUE", "7", "Abrir", "Area", ""});
    call("AGREGUE_TRABAJOS", {"FRMPRUE", "7", "Anular", "Area", ""});
    EXPECT_EQ(value("select string_agg(usua_rgt_dest || ':' || asun_mns, ',' order by mens_rgt) from mensajes_prin "
                    "where asun_mns not like 'Nuevo%'"),
              "101:Anular  Area");
    // A word that is a pattern to the server is plain text here.
    call("AGREGUE_TRABAJOS", {"FRMPRUE", "7", "%", "Area", ""});
    // The escaped percent sign is literal and the second one is the wildcard, so this counts
    // subjects that begin with "%".
    EXPECT_EQ(value("select count(*) from mensajes_prin where asun_mns like '\\%%'"), "0");
}

TEST_F(ServerGeneral, AMessageGoesToEveryMemberUserOfAGroup)
{
    // The empty expiry becomes the due time plus 365 days, not the same date a year on: 2024 is a
    // leap year, so 2 January 2024 gives 1 January 2025.
    const QString last =
        message({"100", "20240102 10:30:00", "Reunión", "Texto", "{\\rtf}", "1", "M", "3", "", "103", "COM", "55"});
    // Two rows are written but one key comes back, that of the last.
    EXPECT_EQ(last, value("select max(mens_rgt) from mensajes_prin"));
    EXPECT_THAT(strs(column("select usua_rgt_dest || '|' || to_char(fech_mns, 'YYYYMMDD HH24:MI:SS') || '|' || "
                            "to_char(fech_mns_cadu, 'YYYYMMDD HH24:MI:SS') || '|' || asun_mns || '|' || deta_mns || "
                            "'|' || deta_mns_rtfs || '|' || avis_mns || '|' || tipo_mns || '|' || prio_mns || '|' || "
                            "usua_rgt_orig || '|' || area_mns || '|' || regi_rgt from mensajes_prin order by 1")),
                ElementsAre("101|20240102 10:30:00|20250101 10:30:00|Reunión|Texto|{\\rtf}|1|M|3|103|COM|55",
                            "102|20240102 10:30:00|20250101 10:30:00|Reunión|Texto|{\\rtf}|1|M|3|103|COM|55"));
    EXPECT_NE(messageTo("103"), "0");
    EXPECT_EQ(value("select count(*) from mensajes_prin where usua_rgt_dest = 103"), "1");
    // An unknown recipient is not an error: the result is "0" and no row is written. The group
    // itself gets none either, only its members.
    EXPECT_EQ(messageTo("999"), "0");
    EXPECT_EQ(value("select count(*) from mensajes_prin where usua_rgt_dest in (100, 999)"), "0");
}

TEST_F(ServerGeneral, ThePollHandsOverDueMessagesOnceInDueOrder)
{
    // A poll that finds nothing must leave no handover row behind.
    EXPECT_EQ(poll("101"), "0");
    EXPECT_EQ(value("select count(*) from mensajes_acep"), "0");

    // Sent before the one due earlier, so that key order and due order differ and the poll can
    // only pass by sorting on the due time.
    const QString later = messageTo("101", "20200105 00:00:00");
    const QString earlier = messageTo("101", "20200101 00:00:00");
    messageTo("101", "20990101 00:00:00");                      // not due yet
    messageTo("101", "20200101 00:00:00", "20200201 00:00:00"); // expired
    const QString now = messageTo("101", "", "");
    EXPECT_EQ(poll("101"), earlier);
    EXPECT_EQ(poll("101"), later);
    EXPECT_EQ(poll("101"), now); // due this very second
    EXPECT_EQ(poll("101"), "0");
    // Belonging to the same group as 101 gives 102 no share in messages sent to 101 alone.
    EXPECT_EQ(poll("102"), "0");
    // The poll fills both the received and the seen time. Three rows, because the message not yet
    // due and the expired one were never handed over.
    EXPECT_EQ(value("select count(*) from mensajes_acep where usua_rgt = 101 and fech_mna_reci is not null and "
                    "fech_mna_visu is not null"),
              "3");
}

TEST_F(ServerGeneral, AReadMessageWithNoticeWantedSendsTheNoticeBack)
{
    // The poll that hands this message over also writes the notice, a message of type A from 101
    // to 103 with the same subject. Its text is empty rather than null, or the joined string below
    // would be null.
    const QString key = messageTo("101", "", "", "1", "Pedido 12");
    EXPECT_EQ(poll("101"), key);
    EXPECT_EQ(value("select usua_rgt_dest || '|' || usua_rgt_orig || '|' || asun_mns || '|' || tipo_mns || '|' || "
                    "prio_mns || '|' || avis_mns || '|' || deta_mns || '|' || (area_mns is null)::int "
                    "from mensajes_prin where tipo_mns = 'A'"),
              "103|101|Pedido 12|A|0|0||1");
    const QString notice = value("select mens_rgt from mensajes_prin where tipo_mns = 'A'");
    EXPECT_EQ(poll("103"), notice);
    EXPECT_EQ(value("select count(*) from mensajes_prin"), "2"); // a notice asks for none
}

// Two workstations of one user: the second poll, waiting while the first hands a message over,
// must not be handed the same one.
TEST_F(ServerGeneral, TwoPollsOfOneUserNeverShareAMessage)
{
    const QString first = messageTo("101", "20200101 00:00:00");
    const QString second = messageTo("101", "20200102 00:00:00");
    // Each connection stands for one workstation; a lock taken by one can only hold up a different
    // session.
    auto a = test::adminConnection(test::testDatabase());
    auto b = test::adminConnection(test::testDatabase());
    ASSERT_TRUE(a && b);
    // The open transaction keeps the first handover uncommitted while the other connection polls.
    ASSERT_TRUE(a->exec("begin").ok());
    db::PgResult ra = a->exec("select haymensajes(101)");
    ASSERT_TRUE(ra.ok());
    EXPECT_EQ(QByteArray(ra.rawAt(0, 0)), first.toUtf8());
    QByteArray got;
    // The poll on b blocks until a commits, so it needs a thread of its own; on this one the
    // commit would never be reached.
    std::thread other([&] {
        db::PgResult rb = b->exec("select haymensajes(101)");
        got = rb.ok() ? QByteArray(rb.rawAt(0, 0)) : QByteArray("error");
    });
    // Gives b time to reach its wait. If it starts later it still gets the second message, but the
    // waiting is then not exercised.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(a->exec("commit").ok());
    other.join();
    EXPECT_EQ(got, second.toUtf8());

    // Many polls at once: every message is handed over exactly once.
    for (int i = 0; i < 40; ++i)
        messageTo("102", "20200101 00:00:00");
    // Each thread fills its own list over its own connection, and the lists are read only after
    // both joins, so no lock is needed.
    QList<QByteArray> fromA, fromB;
    auto drain = [](db::PgConnection* c, QList<QByteArray>* out) {
        for (;;) {
            db::PgResult r = c->exec("select haymensajes(102)");
            if (!r.ok() || QByteArray(r.rawAt(0, 0)) == "0")
                return;
            out->append(QByteArray(r.rawAt(0, 0)));
        }
    };
    std::thread ta(drain, a.get(), &fromA), tb(drain, b.get(), &fromB);
    ta.join();
    tb.join();
    QSet<QByteArray> all;
    for (const QByteArray& k : fromA + fromB)
        all.insert(k);
    // The two counts work together: a message handed over twice would give 41 keys with 40
    // distinct ones, a lost one 39.
    EXPECT_EQ(fromA.size() + fromB.size(), 40);
    EXPECT_EQ(all.size(), 40);
}

TEST_F(ServerGeneral, AuditRowsOnlyWithAuditingOn)
{
    // The first column is the auditor and the second the user watched: 102 and 103 watch 101, and
    // 103 also watches 102. In auditori_prin usua_rgt_audi holds the auditor instead.
    ASSERT_TRUE(Grab_sql("insert into usuarios_audi (usua_rgt, usua_rgt_audi) values (102, 101), (103, 101), "
                         "(103, 102)"));
    // The row of user 0 carries the auditing switch, so it is replaced by one known to be off.
    ASSERT_TRUE(Grab_sql("delete from parametr_prin where usua_rgt = 0"));
    ASSERT_TRUE(Grab_sql("insert into parametr_prin (usua_rgt, audi_par) values (0, 0)"));
    EXPECT_EQ(call("Auditoria", {"101", "2024-03-01 10:00", "2", "Detalle"}), "0");
    EXPECT_EQ(value("select count(*) from auditori_prin"), "0");

    ASSERT_TRUE(Grab_sql("update parametr_prin set audi_par = 1 where usua_rgt = 0"));
    // One row is written per auditor of 101, with the 2100 characters cut to 2000, and the highest
    // key is returned.
    const QString last = call("Auditoria", {"101", "2024-03-01 10:00", "2", QString(2100, 'x')});
    EXPECT_EQ(last, value("select max(audi_rgt) from auditori_prin"));
    EXPECT_THAT(strs(column("select usua_rgt || '|' || usua_rgt_audi || '|' || rele_aud || '|' || length(deta_aud) "
                            "from auditori_prin order by 1")),
                ElementsAre("101|102|2|2000", "101|103|2|2000"));
    // Nobody watches 103, so even with auditing on there is no row to write and the result is "0".
    EXPECT_EQ(call("Auditoria", {"103", "2024-03-01 10:00", "2", "x"}), "0");
}

// The inserts of SetUp alone do not bring reltuples up to date; it matches the real count only
// once the table has been analyzed.
TEST_F(ServerGeneral, TheStatisticsRefreshRunsOverEveryTable)
{
    call("REINDEXAR", {});
    // Fresh statistics: the planner's row count of the table is its real one.
    EXPECT_EQ(value("select reltuples::int from pg_class where relname = 'usuarios_prin'"),
              value("select count(*) from usuarios_prin"));
}

} // namespace
