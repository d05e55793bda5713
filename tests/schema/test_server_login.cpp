/*
 * Checks the server's login, password hashing and packet splitting functions against tables of
 * inputs and expected results. The login tests add seven users, each set up for a different
 * outcome, and reduce the single row that IngresoUsuario returns to what the cases compare. The
 * hashes those users carry come from ClaveUsuario, so the login check is tested on what that
 * function really makes. The packet tests use a plain fixture, as Pqt works on its arguments
 * alone.
 */
#include "schemadbtest.h"

#include <QDate>

#include <gmock/gmock.h>

using namespace velmor;

namespace {

class ServerLogin : public test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // Passwords stored as the password change stores them: a bcrypt hash made by the server.
        addUser("ANA", "CLAVE", "'2024-01-01'", "'2024-06-30'", "null");
        // Both cancelled and past his last day on the date tested, so that the case shows which
        // message comes first.
        addUser("BETO", "CLAVE", "'2024-01-01'", "'2024-01-31'", "'2024-01-15'");
        // With no first day of validity the user counts as out of date, even though the last day
        // is still ahead.
        addUser("CARLA", "CLAVE", "null", "'2024-12-31'", "null");
        addUser("DIEGO", "ABCDEFGHIJKLMNOP", "'2024-01-01'", "'2024-12-31'", "null");
        addUser("EMA", "", "'2024-01-01'", "'2024-12-31'", "null");
        addUser("FELI", "INICIAL", "'2024-01-01'", "'2024-12-31'", "null");
        addUser("GABI", "INICIAL", "'2024-01-01'", "'2024-01-31'", "null");
        // An empty history marks a password the user never chose. This has to follow the addUser
        // calls, which write the hash into that history.
        ASSERT_TRUE(Grab_sql("update usuarios_deta set ucla_usd = '' where usua_rgt in (select usua_rgt from "
                             "usuarios_prin where usua_usu in ('FELI', 'GABI'))"));
        // The two settings get different values so that swapped columns would show. The photo is a
        // single byte; the login reports only whether there is one, as 1 or 0.
        ASSERT_TRUE(Grab_sql("update usuarios_deta set mens_usd = 1, cone_usd = 2, foto_usd = '\\x01' "
                             "where usua_rgt = (select usua_rgt from usuarios_prin where usua_usu = 'ANA')"));
    }
    // The dates and anul are pieces of SQL that bring their own quotes, so that a caller can pass
    // null; name and password are plain text.
    static void addUser(const char* name, const char* password, const char* from, const char* to, const char* anul)
    {
        QStringList args{password};
        // An empty password gets no hash and is stored as null, which also keeps the history
        // update below from touching that user.
        const QString hash = *password ? Ejec_ret("ClaveUsuario", args) : QString();
        ASSERT_TRUE(
            Grab_sql(QStringLiteral("insert into usuarios_prin (usua_usu, clav_usu, acce_usu, tipo_usu, "
                                    "vali_usu_inic, vali_usu_fina, anul) values ('%1', %2, '5', 'U', %3, %4, %5)")
                         .arg(name, hash.isEmpty() ? QStringLiteral("null") : "'" + hash + "'", from, to, anul)));
        // The companion row, in case the users' insert trigger did not write it.
        ASSERT_TRUE(Grab_sql("insert into usuarios_deta (usua_rgt) select usua_rgt from usuarios_prin u where not "
                             "exists (select 1 from usuarios_deta d where d.usua_rgt = u.usua_rgt)"));
        // The history the password change keeps: these users chose their passwords.
        ASSERT_TRUE(
            Grab_sql(QStringLiteral("update usuarios_deta d set ucla_usd = u.clav_usu || ',' from usuarios_prin u "
                                    "where u.usua_rgt = d.usua_rgt and u.usua_usu = '%1' and u.clav_usu is not null")
                         .arg(name)));
    }
    // A user can be found and still be refused: found tells that the row carries his key, error
    // why he may not enter, and camb is "1" when he has to set a password.
    struct Outcome {
        bool found;
        QString camb;
        QString error;
    };
    static Outcome login(const QVariant& user, const QVariant& password, const QString& date)
    {
        // The function answers with a row even when it refuses the login, so an empty result is a
        // failure in itself. ASSERT needs a void function, hence the EXPECT followed by a test
        // that returns.
        Recordset rs = Ejec_rst("IngresoUsuario", {user, password, date});
        EXPECT_TRUE(rs.isOpen() && !rs.eof());
        if (!rs.isOpen() || rs.eof())
            return {};
        Outcome o{!rs.field("usua_rgt").isNull(), rs.text("camb_usu"), rs.text("erro_cnt")};
        rs.moveNext();
        EXPECT_TRUE(rs.eof()) << "one row only";
        return o;
    }
};

// Shared by an unknown user, a wrong password and a user without a detail row, so the text does
// not tell these apart.
const QString incorrect = QStringLiteral("La Identificación Ingresada es Incorrecta !!");

TEST_F(ServerLogin, OutcomesOfTheLoginCheck)
{
    struct Case {
        const char* user;
        // A QVariant so that a null password can be tried beside an empty one; for ANA both give
        // the same outcome.
        QVariant password;
        const char* date;
        bool found;
        const char* camb;
        QString error;
    } cases[] = {
        {"ANA", "CLAVE", "2024-03-01", true, "", ""},
        {"ANA", "CLAVE", "2024-06-30", true, "", ""}, // last day of validity
        {"ANA", "CLAVE", "2024-07-01", true, "", "Usuario Fuera de Vigencia !!"},
        {"ANA", "CLAVE", "2023-12-31", true, "", "Usuario Fuera de Vigencia !!"},
        {"ANA", "clave", "2024-03-01", false, "", incorrect},
        {"ANA", "OTRA", "2024-03-01", false, "", incorrect},
        {"ANA", QVariant(), "2024-03-01", false, "1", incorrect},
        {"ANA", "", "2024-03-01", false, "1", incorrect},
        {"NADIE", "CLAVE", "2024-03-01", false, "", incorrect},
        {"NADIE", QVariant(), "2024-03-01", false, "", incorrect},
        // Cancelled wins over validity.
        {"BETO", "CLAVE", "2024-03-01", true, "", "Usuario Anulado !!"},
        {"CARLA", "CLAVE", "2024-03-01", true, "", "Usuario Fuera de Vigencia !!"},
        // Only sixteen characters of the password count, as when it was set.
        {"DIEGO", "ABCDEFGHIJKLMNOPQRS", "2024-03-01", true, "", ""},
        // A user without a password enters nowhere but is sent to set one.
        {"EMA", "CUALQUIERA", "2024-03-01", false, "", incorrect},
        {"EMA", QVariant(), "2024-03-01", false, "1", incorrect},
        // A password given at the user's creation, never chosen by him, lets him in to change it.
        {"FELI", "INICIAL", "2024-03-01", true, "1", ""},
        {"FELI", "OTRA", "2024-03-01", false, "", incorrect},
        {"GABI", "INICIAL", "2024-03-01", true, "", "Usuario Fuera de Vigencia !!"},
    };
    // EXPECT lets the remaining cases run after one fails, and the trace names the user, password
    // and date of the failing one.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " / " + c.password.toString().toStdString() + " / " + c.date);
        const Outcome o = login(c.user, c.password, c.date);
        EXPECT_EQ(o.found, c.found);
        EXPECT_EQ(o.camb, c.camb);
        EXPECT_EQ(o.error, c.error);
    }
}

TEST_F(ServerLogin, AnAcceptedLoginCarriesTheUsersSettings)
{
    Recordset rs = Ejec_rst("IngresoUsuario", {"ANA", "CLAVE", "2024-03-01"});
    ASSERT_TRUE(rs.isOpen() && !rs.eof());
    EXPECT_EQ(rs.text("usua_rgt"), value("select usua_rgt from usuarios_prin where usua_usu = 'ANA'"));
    EXPECT_EQ(rs.text("acce_usu"), "5");
    EXPECT_EQ(rs.text("mens_usd"), "1");
    EXPECT_EQ(rs.text("cone_usd"), "2");
    EXPECT_EQ(rs.text("foto_usd"), "1");
    // DIEGO has no photo, and the answer is then 0 rather than null.
    EXPECT_EQ(value("select foto_usd from ingresousuario('DIEGO', 'ABCDEFGHIJKLMNOP', '2024-03-01')"), "0");
    // A user without a detail row is not found.
    ASSERT_TRUE(Elim_sql("delete from usuarios_deta where usua_rgt = (select usua_rgt from usuarios_prin where "
                         "usua_usu = 'ANA')"));
    // The same name, password and date were accepted above; only the detail row is gone.
    EXPECT_EQ(login("ANA", "CLAVE", "2024-03-01").error, incorrect);
}

TEST_F(ServerLogin, NewPasswordHashesAreSaltedBcrypt)
{
    QStringList a{"CLAVE"}, b{"CLAVE"}, none{""};
    // The same password gives two different hashes because each gets its own salt. A login
    // therefore cannot compare a fresh hash with the stored one; it has to hash again with the
    // salt held inside the stored hash.
    const QString h1 = Ejec_ret("ClaveUsuario", a), h2 = Ejec_ret("ClaveUsuario", b);
    EXPECT_TRUE(h1.startsWith("$2a$")) << h1.toStdString();
    EXPECT_EQ(h1.size(), 60);
    EXPECT_NE(h1, h2);
    // No hash is made of an empty password, which leaves such a user without one.
    EXPECT_EQ(Ejec_ret("ClaveUsuario", none), "");
}

// Kept apart from ServerLogin so that these tests do not add its users.
class ServerPacket : public test::SchemaDbTest {};

// Type 0 gives the first field and type 1 what is left after it; other types give null. The rest
// loses its opening brace and must be accepted without it: "{a|b|c}" becomes "b|c}", then "c}",
// then an empty string. A closing brace ends a field too, so "{a}{b}" leaves the next row whole.
// An empty field and the word null in any letter case both read as null.
TEST_F(ServerPacket, FieldsOfARow)
{
    struct Case {
        int type;
        QString packet;
        QVariant expected; // null QVariant: Null
    } cases[] = {
        {0, "{a|b|c}", "a"},
        {1, "{a|b|c}", "b|c}"},
        {0, "b|c}", "b"},
        {1, "b|c}", "c}"},
        {0, "c}", "c"},
        {1, "c}", ""},
        {0, "{|b}", QVariant()},
        {0, "{null|b}", QVariant()},
        {0, "{NuLl}", QVariant()},
        {0, "{12.50}", "12.50"},
        {1, "{12.50}", ""},
        {0, "sin separadores", QVariant()},
        {1, "sin separadores", "sin separadores"},
        {0, "{a}{b}", "a"},
        {1, "{a}{b}", "{b}"},
        {2, "{a|b}", QVariant()},
        {-1, "{a|b}", QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.packet.toStdString());
        Recordset rs = Ejec_rst("Pqt", {c.type, c.packet});
        ASSERT_TRUE(rs.isOpen() && !rs.eof());
        // Compared before the text, because a null and an empty string both turn into empty text,
        // and the cases tell them apart: the rest of "c}" is empty but not null.
        EXPECT_EQ(rs.field(0).isNull(), c.expected.isNull());
        if (!c.expected.isNull()) {
            EXPECT_EQ(rs.field(0).toString(), c.expected.toString());
        }
    }
}

TEST_F(ServerPacket, AReaderWalksARowAndALongPacketIsNotCut)
{
    // The pattern of every packet reader: take field 0, drop it, until the row is used up.
    QString row = "{7|Ñandú ''s|NULL|3.25}";
    QStringList fields;
    // Five turns over four fields: the last one reads a row already used up, which gives null and
    // leaves it empty. The field has to be read before the row is replaced by its rest.
    for (int i = 0; i < 5; ++i) {
        Recordset f = Ejec_rst("Pqt", {0, row});
        fields << (f.field(0).isNull() ? QStringLiteral("<null>") : f.field(0).toString());
        row = Ejec_rst("Pqt", {1, row}).field(0).toString();
    }
    EXPECT_EQ(fields.join(","), "7,Ñandú ''s,<null>,3.25,<null>");
    EXPECT_EQ(row, "");

    const QString longRow = "{1|" + QString(20000, 'x') + "|2}";
    Recordset rs = Ejec_rst("Pqt", {1, longRow});
    // The rest drops "{1|" and keeps the 20000 characters plus the three of "|2}".
    EXPECT_EQ(rs.field(0).toString().size(), 20003);
}

} // namespace
