// Internal messages and the notes of a record, on the sandbox.
#include "core/literals.h"
#include "core/sqlexec.h"
#include "framework/listviews.h"
#include "framework/messages.h"
#include "support/fixtures.h"
#include "support/formtest.h"

#include <QTreeWidget>

using namespace velmor;
using namespace velmor::test;

namespace {

// Writes messages through Agre_mns and reads them back, either straight from the table or through
// Nota_reg, which lists the notes of a record, starts a new one or shows one by its key. SetUp
// empties the message and user tables and creates one sender and one reader, on whom the tests
// build. The windows of Nota_reg are replaced by lambdas that record what they receive. NoDate is
// one of the values that stand for a date not given.
const QDateTime NoDate(QDate(1899, 12, 31), QTime(0, 0));

class Messages : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // Some tests count the rows of a whole table, such as the 3 copies of a group message, so
        // rows left from before would break them.
        for (const char* t : {"MENSAJES_PRIN", "USUARIOS_DETA", "USUARIOS_PRIN"})
            Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        // The accent and the apostrophe have to survive the SQL text on the way in, and come back
        // whole in the title of a shown note.
        sender = user(QStringLiteral("EMISOR"), QStringLiteral("Ángela O'Brien"));
        reader = user(QStringLiteral("LECTOR"), QStringLiteral("Lector"));
    }
    void TearDown() override
    {
        // The lambdas refer to locals of the test that has just ended, so they are dropped here.
        noteWindows() = NoteWindows();
        FormTest::TearDown();
    }
    // Returns the new user's key. Type "G" makes a group, and a member carries the key of its
    // group in the last argument.
    int user(const QString& code, const QString& name, const QString& type = QStringLiteral("U"), int group = 0)
    {
        return fixture::user({.code = code, .name = name, .type = type, .group = group});
    }
    // Writes one note to the reader with plain and rich texts that both derive from the subject,
    // so a test can tell which of the two landed in a column. A from of 0 means the usual sender.
    int note(const QString& area, int record, const QString& subject, const QDateTime& due, int from = 0)
    {
        return Agre_mns(reader, due, subject, QStringLiteral("plano ") + subject,
                        QStringLiteral("{\\rtf d'") + subject + '}', 0, QStringLiteral("M"), 1, NoDate,
                        from ? from : sender, area, record);
    }
    static QString one(const QString& sql) { return Rspt_sql(sql); }

    int sender = 0, reader = 0;
};

TEST_F(Messages, WrittenAsTypedFieldByField)
{
    const QDateTime due(QDate(2031, 5, 6), QTime(10, 20, 30));
    const QDateTime expiry(QDate(2032, 1, 2), QTime(8, 0));
    const int key =
        Agre_mns(reader, due, QStringLiteral("Turno d'Ángela \"urgente\""),
                 QStringLiteral("Señor O'Neill: ñandú, pingüino  \n  "), QStringLiteral("{\\rtf O'Neill \"añil\"}  "),
                 1, QStringLiteral("M"), 2, expiry, sender, QStringLiteral("PAC"), 77);
    ASSERT_GT(key, 0);
    // The checks below go by position, so the order of this select list must stay in step with
    // them.
    Recordset rs = Abre_rst(QStringLiteral("select usua_rgt_dest, fech_mns, fech_mns_cadu, asun_mns, deta_mns, "
                                           "deta_mns_rtfs, avis_mns, tipo_mns, prio_mns, usua_rgt_orig, area_mns, "
                                           "regi_rgt, mens_rgt_unif, alta, anul, altabaja from [MENSAJES_PRIN] "
                                           "where mens_rgt = %1")
                                .arg(key));
    ASSERT_TRUE(rs.isOpen() && !rs.eof());
    EXPECT_EQ(rs.field(0).toInt(), reader);
    EXPECT_EQ(rs.field(1).toDateTime(), due);
    EXPECT_EQ(rs.field(2).toDateTime(), expiry);
    EXPECT_EQ(rs.text(3), QStringLiteral("Turno d'Ángela \"urgente\""));
    // Only the blanks at the very end go: the line break stays before them.
    EXPECT_EQ(rs.text(4), QStringLiteral("Señor O'Neill: ñandú, pingüino  \n"));
    // The rich text keeps its trailing blanks, unlike the plain one.
    EXPECT_EQ(rs.text(5), QStringLiteral("{\\rtf O'Neill \"añil\"}  "));
    EXPECT_EQ(rs.field(6).toInt(), 1);
    EXPECT_EQ(rs.text(7), QStringLiteral("M"));
    EXPECT_EQ(rs.field(8).toInt(), 2);
    EXPECT_EQ(rs.field(9).toInt(), sender);
    EXPECT_EQ(rs.text(10), QStringLiteral("PAC"));
    EXPECT_EQ(rs.field(11).toInt(), 77);
    // The last four columns selected are not set by Agre_mns and must stay Null.
    for (int i = 12; i <= 15; ++i)
        EXPECT_TRUE(rs.isNull(i)) << i;
    // A single recipient gives a single row.
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
}

TEST_F(Messages, NoDateMeansDueNowAndAYearToLive)
{
    // Three ways of giving no date: the 1899 value, an invalid QDateTime and the year 1. All must
    // have the same effect, both as due date and as expiry.
    for (const QDateTime& none : {NoDate, QDateTime(), QDateTime(QDate(1, 1, 1), QTime(0, 0))}) {
        const int key = Agre_mns(reader, none, QStringLiteral("aviso"), QString(), QString(), 0, QStringLiteral("S"), 0,
                                 none, sender, QString(), 0);
        ASSERT_GT(key, 0);
        // Joins four checks into one text. The due time may be up to 120 seconds from the server's
        // clock, the expiry is exactly 365 days after it, an empty area is stored as Null and
        // record 0 stays 0. Joining with || gives Null if any part is Null, so a missing date
        // fails the comparison too.
        EXPECT_EQ(one(QStringLiteral("select (abs(extract(epoch from fech_mns - localtimestamp)) < 120) || '|' || "
                                     "(fech_mns_cadu = fech_mns + interval '365 days') || '|' || (area_mns is null) "
                                     "|| '|' || regi_rgt from [MENSAJES_PRIN] where mens_rgt = %1")
                          .arg(key)),
                  QStringLiteral("true|true|true|0"));
    }
}

// A message to a group is stored as one row per member and none for the group itself, which the
// list of recipients proves.
TEST_F(Messages, GroupRecipientReachesEveryMember)
{
    const int group = user(QStringLiteral("GUARDIA"), QStringLiteral("Guardia"), QStringLiteral("G"));
    QList<int> members;
    for (const char* code : {"M1", "M2", "M3"})
        members << user(QLatin1String(code), QLatin1String(code), QStringLiteral("U"), group);
    const int key = Agre_mns(group, NoDate, QStringLiteral("reunión"), QStringLiteral("a las 10"), QString(), 0,
                             QStringLiteral("M"), 1, NoDate, sender, QString(), 0);
    EXPECT_EQ(one("select count(*) from [MENSAJES_PRIN]"), QStringLiteral("3"));
    // One distinct combination means that the copies share the same due time to the last fraction,
    // although no date was given.
    EXPECT_EQ(one("select count(distinct (asun_mns, deta_mns, fech_mns)) from [MENSAJES_PRIN]"), QStringLiteral("1"));
    EXPECT_EQ(one("select string_agg(usua_rgt_dest::text, ',' order by usua_rgt_dest) from [MENSAJES_PRIN]"),
              QStringLiteral("%1,%2,%3").arg(members[0]).arg(members[1]).arg(members[2]));
    // With several copies written, the key returned is the highest one, that of the last row.
    EXPECT_EQ(QString::number(key), one("select mens_rgt from [MENSAJES_PRIN] order by mens_rgt desc limit 1"));
    // Nobody stands behind an unknown key: nothing is written and the key is 0.
    EXPECT_EQ(Agre_mns(999999, NoDate, QStringLiteral("x"), QString(), QString(), 0, QStringLiteral("M"), 1, NoDate,
                       sender, QString(), 0),
              0);
    EXPECT_EQ(one("select count(*) from [MENSAJES_PRIN]"), QStringLiteral("3"));
}

// Of the five notes only two belong in the list: one is of record 6, one of area "ADM", and one
// comes from a user who no longer exists.
TEST_F(Messages, NotesOfARecordNewestFirst)
{
    const QDateTime older(QDate(2024, 3, 1), QTime(9, 5));
    const QDateTime newer(QDate(2024, 3, 2), QTime(17, 45));
    note(QStringLiteral("PAC"), 5, QStringLiteral("primera"), older);
    const int latest = note(QStringLiteral("PAC"), 5, QStringLiteral("segunda"), newer);
    note(QStringLiteral("PAC"), 6, QStringLiteral("otro paciente"), newer);
    note(QStringLiteral("ADM"), 5, QStringLiteral("otra área"), newer);
    const int gone = user(QStringLiteral("BAJA"), QStringLiteral("Baja"));
    note(QStringLiteral("PAC"), 5, QStringLiteral("de un usuario borrado"), newer, gone);
    // The note itself stays in the table; with its sender gone it is merely left out of the list.
    Grab_sql(QStringLiteral("delete from [USUARIOS_PRIN] where usua_rgt = %1").arg(gone));

    QTreeWidget list;
    Cols_lvw(&list, QStringLiteral("|<Asunto                      |<Fecha              ||||"));
    // This row was there before the refresh and must disappear, since the list is filled anew.
    Agre_lvw(&list, {QStringLiteral("viejo")});
    Nota_reg(QStringLiteral("Actualizar"), QStringLiteral("PAC"), 5, &list);
    ASSERT_EQ(list.topLevelItemCount(), 2);
    QTreeWidgetItem* first = list.topLevelItem(0);
    // The hidden first column holds the message key, the value that "Ver" needs to open the note.
    // The plain and rich texts travel in hidden columns 5 and 6.
    EXPECT_EQ(first->text(0), QString::number(latest));
    EXPECT_EQ(first->text(1), QStringLiteral("segunda"));
    EXPECT_EQ(first->text(2), QStringLiteral("02/03/2024 17:45"));
    EXPECT_TRUE(first->text(3).isEmpty() && first->text(4).isEmpty());
    EXPECT_EQ(first->text(5), QStringLiteral("plano segunda"));
    EXPECT_EQ(first->text(6), QStringLiteral("{\\rtf d'segunda}"));
    EXPECT_EQ(list.topLevelItem(1)->text(1), QStringLiteral("primera"));
    EXPECT_EQ(list.topLevelItem(1)->text(2), QStringLiteral("01/03/2024 09:05"));

    // A record without notes leaves the list empty instead of showing the previous rows.
    Nota_reg(QStringLiteral("Actualizar"), QStringLiteral("LIQ"), 5, &list);
    EXPECT_EQ(list.topLevelItemCount(), 0);
}

TEST_F(Messages, NotesComposedAndShown)
{
    QStringList calls;
    NoteView shown;
    noteWindows().compose = [&](const QString& area, int record) { calls << area + QString::number(record); };
    noteWindows().show = [&](const NoteView& n) {
        calls << QStringLiteral("ver");
        shown = n;
    };
    Nota_reg(QStringLiteral("Nuevo"), QStringLiteral("ENT"), 42, nullptr);
    EXPECT_EQ(calls, QStringList{QStringLiteral("ENT42")});
    // An action that Nota_reg does not handle opens no window, so the count of calls stays at 1.
    Nota_reg(QStringLiteral("Borrar"), QStringLiteral("ENT"), 42, nullptr);
    EXPECT_EQ(calls.size(), 1);

    // Every user has a detail row from the start.
    ASSERT_TRUE(Grab_sql(
        QStringLiteral("update [USUARIOS_DETA] set foto_usd = '\\x89504e47' where usua_rgt = %1").arg(sender)));
    // An update that matches no row still succeeds, so the count makes sure the photo was really
    // stored before the loop relies on it.
    ASSERT_EQ(one("select count(*) from [USUARIOS_DETA] where foto_usd is not null"), QStringLiteral("1"));
    const QDateTime due(QDate(2024, 7, 9), QTime(8, 30));
    // The type letter picks the start of the title. The rich text is shown when there is one; with
    // an empty one the plain text is shown and isRich is false.
    struct Case {
        const char* type;
        QString rich;
        const char* title;
        QString detail;
        bool isRich;
    } cases[] = {
        {"S", QString(), "Aviso del Sistema de ", QStringLiteral("Nuevo  FICHA\n"), false},
        {"M", QStringLiteral("{\\rtf l'hôpital}"), "Mensaje de ", QStringLiteral("{\\rtf l'hôpital}"), true},
        {"A", QString(), "Aviso de Retorno de ", QStringLiteral("Nuevo  FICHA\n"), false},
        {"U", QString(), "Solicitud de Autorización de ", QStringLiteral("Nuevo  FICHA\n"), false},
    };
    for (const Case& c : cases) {
        const int key = Agre_mns(reader, due, QStringLiteral("Nuevo  FICHA"), QStringLiteral("Nuevo  FICHA\n"), c.rich,
                                 0, QLatin1String(c.type), 2, NoDate, sender, QStringLiteral("TRB"), 3);
        // Cleared on each turn, so exactly one window must have opened for this note.
        calls.clear();
        // For "Ver" the number is the key of the message, not of a record, and the area is left
        // empty.
        Nota_reg(QStringLiteral("Ver"), QString(), key, nullptr);
        ASSERT_EQ(calls, QStringList{QStringLiteral("ver")}) << c.type;
        EXPECT_EQ(shown.key, key);
        // The title joins the wording for the type, the sender's name and the due time, as in
        // "Mensaje de Ángela O'Brien (09/07/2024 08:30)".
        EXPECT_EQ(shown.title, QString::fromUtf8(c.title) + QStringLiteral("Ángela O'Brien (09/07/2024 08:30)"));
        // The two exclamation marks are not part of the stored subject; they are added for
        // showing, here on notes of priority 2.
        EXPECT_EQ(shown.subject, QStringLiteral("Nuevo  FICHA !!"));
        EXPECT_EQ(shown.detail, c.detail);
        EXPECT_EQ(shown.rich, c.isRich);
        EXPECT_EQ(shown.sender, sender);
        EXPECT_EQ(shown.photo, QByteArray::fromHex("89504e47"));
    }
    // A note deleted meanwhile opens nothing.
    calls.clear();
    Nota_reg(QStringLiteral("Ver"), QString(), 999999, nullptr);
    EXPECT_TRUE(calls.isEmpty());
}

} // namespace
