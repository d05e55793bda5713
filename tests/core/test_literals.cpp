#include "support/dbtest.h"

#include "core/decimal.h"
#include "core/dialect.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace velmor;
using velmor::test::DbTest;

namespace {

std::string s(const QString& t) { return t.toStdString(); }

// What SQLite makes of a literal: the value of "select <literal>" as text.
QString sqliteReads(const QString& literal)
{
    static const auto db = [] {
        QString error;
        auto c = db::SqliteConnection::open(QStringLiteral(":memory:"), true, false, &error);
        EXPECT_TRUE(c) << s(error);
        return std::shared_ptr<db::SqliteConnection>(std::move(c));
    }();
    QString error;
    auto st = db->prepare(QStringLiteral("select %1").arg(literal).toUtf8(), &error);
    EXPECT_FALSE(st.isNull()) << s(literal) << ": " << s(error);
    if (st.isNull() || !st.step())
        return QStringLiteral("<error>");
    const QVariant v = st.value(0);
    if (v.isNull())
        return QStringLiteral("<null>");
    return v.toString();
}

// Texts that must come back from the database exactly as they were typed.
const char* const awkwardTexts[] = {
    "O'Brien",
    "'",
    "''",
    "it''s",
    "a\\'; drop table muestra; --",
    "\\",
    "C:\\temp\\nuevo",
    "x'); delete from muestra where ('1'='1",
    "ÁÉÍÓÚÜÑ áéíóúüñ ¿¡",
    "línea 1\nlínea 2\ttab",
    "  espacios delante y detrás  ",
    "$$ $a$ [PACIENTE_PRIN] ->f() \"comillas\"",
    "%_*",
};

TEST(Literals, NormTxtUpperCasesAndCutsTrailingBlanks)
{
    const struct {
        const char* text;
        const char* flag;
        const char* out;
    } cases[] = {
        {"ñandú  ", "", "ÑANDÚ"},        {"ñandú", "S", "ÑANDÚ"},        {"Ñandú  ", "N", "Ñandú"},
        {"o'brien ", "", "O'BRIEN"}, // the apostrophe stays: the builders quote it
        {"D'Amico", "xxNxx", "D'Amico"}, {"  delante", "", "  DELANTE"}, {"   ", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s(Norm_txt(QString::fromUtf8(c.text), QString::fromUtf8(c.flag))), c.out) << c.text;
}

// Letter by letter, as typing gives capitals: a letter whose capital is longer ("ß" is "SS",
// "ﬁ" is "FI") or not a single letter stays as it is, so that a text stored in capitals keeps the
// length its box showed. A letter beyond the first plane is two UTF-16 units, and so is its capital.
TEST(Literals, UpperCaseNeverChangesTheLengthOfAText)
{
    const QString deseretSmall = QString::fromUcs4(U"\U00010428"), deseretCapital = QString::fromUcs4(U"\U00010400");
    const struct {
        QString text, out;
    } cases[] = {
        {QStringLiteral("straße"), QStringLiteral("STRAßE")},
        {QStringLiteral("ﬁno ñandú"), QStringLiteral("ﬁNO ÑANDÚ")},
        {QStringLiteral("ŉ ǰ ᾀ ǆ"), QStringLiteral("ŉ ǰ ᾀ Ǆ")},
        {deseretSmall + QStringLiteral("ß") + deseretSmall, deseretCapital + QStringLiteral("ß") + deseretCapital},
        {QString(63, u'a') + QStringLiteral("ß"), QString(63, u'A') + QStringLiteral("ß")},
        // A lone half of a pair is no letter.
        {QStringLiteral("ß") + deseretSmall.left(1) + QStringLiteral("a"),
         QStringLiteral("ß") + deseretSmall.left(1) + QStringLiteral("A")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(s(Norm_txt(c.text)), s(c.out)) << s(c.text);
        EXPECT_EQ(Norm_txt(c.text).toUcs4().size(), c.text.toUcs4().size()) << s(c.text);
    }
}

TEST(Literals, TextLiterals)
{
    const struct {
        QString out;
        const char* expected;
    } cases[] = {
        {Lite_txt(""), "Null"},
        {Lite_txt("   "), "Null"},
        {Lite_txt("abc  "), "'abc  '"},
        {Lite_txt("  abc"), "'  abc'"},
        {Lite_txt("O'Brien"), "'O''Brien'"},
        {Lite_txt("a\\b"), "'a\\b'"},
        {Lite_txt(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("'b")), "'a''b'"},
        {Lite_txt(QString(QChar(u'\0'))), "Null"},
        {Lite_nrm("o'brien  "), "'O''BRIEN'"},
        {Lite_nrm("  "), "Null"},
        {Lite_var(QVariant()), "Null"},
        {Lite_var(QString()), "Null"},
        {Lite_var(QStringLiteral("x'y ")), "'x''y '"},
        {Lite_var(12.5), "'12,5'"},
        {Lite_var(QVariant::fromValue(*Decimal::parse(u"1234.50"))), "'1234,5'"},
        {Lite_var(QDate(2006, 12, 25)), "'25/12/2006'"},
        {Lite_var(42), "'42'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s(c.out), c.expected);
}

TEST(Literals, TextComesBackFromSqliteAsTyped)
{
    for (const char* t : awkwardTexts) {
        const QString text = QString::fromUtf8(t);
        EXPECT_EQ(s(sqliteReads(Lite_txt(text))), t);
    }
}

TEST(Literals, KeyLiterals)
{
    const struct {
        QVariant in;
        const char* out;
    } cases[] = {
        {QVariant(), "Null"},
        {QString(), "Null"},
        {0, "Null"},
        {QStringLiteral("0"), "Null"},
        {QStringLiteral("abc"), "Null"},
        {15, "15"},
        {QStringLiteral("15"), "15"},
        {QStringLiteral(" 15 "), "15"},
        {QStringLiteral("12AB"), "12"},
        {qlonglong(1234567890123456789LL), "1234567890123456789"}, // no exponent form
        {-3, "-3"},
        {QVariant::fromValue(*Decimal::parse(u"15.00")), "15"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s(Lite_rgt(c.in)), c.out) << s(c.in.toString());
}

TEST(Literals, NumberLiterals)
{
    const struct {
        QVariant in;
        const char* out;
    } cases[] = {
        {QVariant(), "0"},
        {QString(), "0"},
        {QStringLiteral("   "), "0"},
        {QStringLiteral("abc"), "0"},
        {QStringLiteral("12,50"), "12.5"},
        {QStringLiteral("12.50"), "12.5"},
        {QStringLiteral("5-"), "-5"},
        {QStringLiteral("-5"), "-5"},
        {QStringLiteral("- 5"), "-5"},
        {QStringLiteral("-0"), "0"},
        {QStringLiteral(",5"), "0.5"},
        {QStringLiteral("1 000"), "1000"},
        {QStringLiteral("1.234,5"), "1234.5"}, // thousands points before a decimal comma
        {QStringLiteral("1E-05"), "0.00001"},  // the exponent's minus does not make it negative
        {QStringLiteral("-1E-05"), "-0.00001"},
        {QStringLiteral("2,5E-3"), "0.0025"},
        {QStringLiteral("1E+3"), "1000"},
        {12.5, "12.5"},
        {0.00001, "0.00001"},
        {-0.00001, "-0.00001"},
        {1e-10, "0.0000000001"},
        {123456789012345.0, "123456789012345"},
        {qlonglong(123456789012345678LL), "123456789012345678"},
        {QVariant::fromValue(*Decimal::parse(u"-1234.5600")), "-1234.56"},
        {42, "42"},
    };
    for (const auto& c : cases) {
        const QString lit = Lite_num(c.in);
        EXPECT_EQ(s(lit), c.out) << s(c.in.toString());
        EXPECT_FALSE(lit.contains(u'e') || lit.contains(u'E') || lit.contains(u',')) << s(lit);
    }
}

TEST(Literals, DateLiterals)
{
    const struct {
        QVariant in;
        const char* ams; // Fech_ams; Lite_fch is the same between apostrophes, "" -> Null
        const char* hms; // Fech_hms; Lite_fhr is the same between apostrophes, "" -> Null
    } cases[] = {
        {QDate(2006, 12, 25), "2006-12-25", "2006-12-25 00:00:00"},
        {QDateTime(QDate(2006, 12, 25), QTime(14, 30, 5)), "2006-12-25", "2006-12-25 14:30:05"},
        {QStringLiteral("25/12/2006"), "2006-12-25", "2006-12-25 00:00:00"},
        {QStringLiteral(" 25/12/2006 14:30 "), "2006-12-25", "2006-12-25 14:30:00"},
        {QStringLiteral("25/12/2006 14:30:15"), "2006-12-25", "2006-12-25 14:30:15"},
        {QStringLiteral("5/3/2007"), "2007-03-05", "2007-03-05 00:00:00"},
        {QStringLiteral("05-03-2007"), "2007-03-05", "2007-03-05 00:00:00"},
        {QStringLiteral("05/03/07"), "2007-03-05", "2007-03-05 00:00:00"},
        {QStringLiteral("05/03/29"), "2029-03-05", "2029-03-05 00:00:00"},
        {QStringLiteral("05/03/30"), "1930-03-05", "1930-03-05 00:00:00"},
        {QStringLiteral("01/01/1900"), "1900-01-01", "1900-01-01 00:00:00"},
        {QStringLiteral("31/12/1899"), "", ""}, // before 1900: no date
        {QDate(1899, 12, 31), "", ""},
        {QStringLiteral("29/02/2008"), "2008-02-29", "2008-02-29 00:00:00"},
        {QStringLiteral("29/02/2007"), "", ""},
        {QStringLiteral("31/02/2007"), "", ""},
        {QStringLiteral("12/25/2006"), "", ""}, // month first is not read
        {QStringLiteral("25/12/2006 25:00"), "", ""},
        {QStringLiteral("25/12/2006 abc"), "", ""},
        {QStringLiteral("25/12-2006"), "", ""},
        {QStringLiteral("2006-12-25"), "", ""},
        {QStringLiteral("abc"), "", ""},
        {QString(), "", ""},
        {QVariant(), "", ""},
        {QDate(), "", ""},
        {20061225, "", ""},
    };
    for (const auto& c : cases) {
        const std::string in = s(c.in.toString());
        const std::string ams = c.ams, hms = c.hms;
        EXPECT_EQ(s(Fech_ams(c.in)), ams) << in;
        EXPECT_EQ(s(Fech_hms(c.in)), hms) << in;
        EXPECT_EQ(s(Lite_fch(c.in)), ams.empty() ? "Null" : "'" + ams + "'") << in;
        EXPECT_EQ(s(Lite_fhr(c.in)), hms.empty() ? "Null" : "'" + hms + "'") << in;
    }
}

TEST(Literals, SqliteReadsTheDateAndNumberLiterals)
{
    EXPECT_EQ(s(sqliteReads("date(" + Lite_fch(QStringLiteral("25/12/2006")) + ")")), "2006-12-25");
    EXPECT_EQ(s(sqliteReads("datetime(" + Lite_fhr(QStringLiteral("25/12/2006 14:30")) + ")")), "2006-12-25 14:30:00");
    EXPECT_EQ(s(sqliteReads(Lite_num(0.00001) + " * 100000")), "1");
    EXPECT_EQ(s(sqliteReads(Lite_num(QStringLiteral("5-")) + " + 5")), "0");
}

TEST(Literals, FprIsNullWithoutAServerConnection)
{
    Cier_cnx(Cnx_prin);
    QVariant value = QStringLiteral("25/12/2006 14:30  ");
    EXPECT_EQ(s(Lite_fpr(value)), "Null");
    EXPECT_EQ(s(value.toString()), "25/12/2006 14:30  "); // left as it was

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(Abre_cnx(Cnx_prin, QStringLiteral("canje"), {}, dir.path() + u'/'));
    ASSERT_TRUE(Cnx_prin->isFile());
    EXPECT_EQ(s(Lite_fpr(value)), "Null");
    Cier_cnx(Cnx_prin);
}

class ServerLiterals : public DbTest {
protected:
    QString serverReads(const QString& expression)
    {
        auto r = Cnx_prin->pg()->exec(QStringLiteral("select %1").arg(expression).toUtf8());
        EXPECT_TRUE(r.ok()) << s(expression) << ": " << s(r.errorMessage());
        if (!r.ok() || r.rows() != 1)
            return QStringLiteral("<error>");
        return r.isNullAt(0, 0) ? QStringLiteral("<null>") : QString::fromUtf8(r.rawAt(0, 0));
    }
};

TEST_F(ServerLiterals, TextComesBackAsTyped)
{
    ASSERT_EQ(s(serverReads(QStringLiteral("current_setting('standard_conforming_strings')"))), "on");
    for (const char* t : awkwardTexts)
        EXPECT_EQ(s(serverReads(Lite_txt(QString::fromUtf8(t)))), t);
    EXPECT_EQ(s(serverReads(Lite_txt(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b")))), "ab");
}

// A statement that sets how backslashes read (a report's step may) changes nothing of what the
// builders' literals hold, through the statement layer: no typed text ends its literal.
TEST_F(ServerLiterals, TypedTextHoldsWhateverStandardConformingStringsSays)
{
    const auto value = [](const QString& sql) {
        Recordset rs = Abre_rst(sql);
        return rs.isOpen() && !rs.eof() ? rs.field(0).toString() : QStringLiteral("<sin filas>");
    };
    for (const char* setting : {"off", "on"}) {
        SCOPED_TRACE(setting);
        ASSERT_TRUE(Grab_sql(QStringLiteral("set standard_conforming_strings = %1").arg(QLatin1String(setting))));
        for (const char* t : awkwardTexts) {
            const QString text = QString::fromUtf8(t);
            EXPECT_EQ(s(value("select " + Lite_txt(text))), t);
            EXPECT_EQ(value("select " + Lite_var(QVariant(text))), text) << t;
            EXPECT_EQ(value("select " + Lite_nrm(text)), Norm_txt(text)) << t;
            // The pattern finds the text, and only as typed.
            EXPECT_EQ(value("select count(*) where " + Lite_nrm(text) + " like " + Lite_lik(text)), "1") << t;
            EXPECT_EQ(value("select count(*) where 'X' like " + Lite_lik(text)), "0") << t;
        }
    }
}

// Statements written by hand (a report's step, a type's procedure) are rewritten for the server
// so that they read as the server reads them written under standard strings, whatever
// standard_conforming_strings the session was given: a constant continued on the next line,
// comments nested and holding quotes, escape, Unicode, national and bit strings, dollar quotes,
// names holding quotes. What the server refuses so is refused under either setting.
TEST_F(ServerLiterals, HandWrittenStatementsReadAlikeWhateverStandardConformingStringsSays)
{
    static const std::string refused = "<rechazada>";
    const struct {
        const char* sql;
        std::string value;
    } cases[] = {
        // A constant continued on the next line is one, whichever of its pieces holds a backslash.
        {"select 'a'\n'b\\'", "ab\\"},
        {"select 'a\\'\n  'b'", "a\\b"},
        {"select 'a' -- nota\n'b\\'", "ab\\"},
        {"select 'a'\r\n\n  -- una nota con 'comillas\\'\n  'b\\' || 'c'", "ab\\c"},
        {"select 'it''s\\'\n'''\\'", "it's\\'\\"},
        {"select E'a\\\\'\n'b\\\\'", "a\\b\\"},
        {"select E'it\\'s'\n'\\'q'", "it's'q"},
        // On one line, or past a block comment, two constants: refused.
        {"select 'a'  'b\\'", refused},
        {"select 'a' /* nota */\n'b\\'", refused},
        {"select 'a' -- it's\n || 'b\\'", "ab\\"},
        // Comments nest, and what they hold is no statement.
        {"select /* a /* b */ c's */ 'x\\'", "x\\"},
        {"select /* /* */ 'y\\' */ 'x\\'", "x\\"},
        {"select /*/ 'y' */ 'x\\' -- 'z\\'", "x\\"},
        // Escape, Unicode, national and bit strings.
        {"select e'\\x41\\\\'", "A\\"},
        {"select U&'\\0041\\\\b'", "A\\b"},
        {"select U&'!0041\\' UESCAPE '!'", "A\\"},
        {"select u&'d\\0061t'\n'\\+000061'", "data"},
        {"select U&'\\D83D\\DE00'", "\xF0\x9F\x98\x80"},
        {"select U&'\\zz'", refused},
        // The escape of a UESCAPE clause is what its constant holds as a plain string, all its
        // pieces: one ASCII character, else refused.
        {"select U&'a' UESCAPE '!'\n'b'", refused},
        {"select U&'a' UESCAPE '!' -- nota\n'b'", refused},
        {"select U&'!0041' UESCAPE '!'\n''", "A"},
        {"select U&'!0041' UESCAPE E'\\041'", "A"},
        {"select U&'!0041' uescape /* nota */ $$!$$", "A"},
        {"select U&'a' UESCAPE 'ñ'", refused},
        {"select U&'a' UESCAPE N'!'", refused},
        {"select U&'a' UESCAPE U&'!'", refused},
        {"select U&'!0041' UESCAPE $$!$$\n'b'", refused},
        // A constant standard strings leave unterminated is refused whatever the session says.
        {"select '\\''", refused},
        {"select 'a\\''", refused},
        {"select N'\\''", refused},
        {"select 'a'\n'\\''", refused},
        // So is a UESCAPE clause whose constant does not end, whatever character it holds.
        {"select U&'!0041' UESCAPE '!x", refused},
        {"select U&'!0041' UESCAPE E'!x", refused},
        {"select U&'!0041' UESCAPE '!'\n'x", refused},
        {"select N'a\\'", "a\\"},
        {"select B'10'\n'1'::text", "101"},
        {"select x'1F'::int", "31"},
        // Dollar quotes and names holding quotes.
        {"select $q$it's \\ $q$ || 'x\\'", "it's \\ x\\"},
        // Every character outside ASCII is one of a name, a dollar quote's tag included.
        {"select $¿$'\\'$¿$", "'\\'"},
        {"select 'x\\' as ¿$$ -- $$", "x\\"},
        {"select \"it's\\\" from (select 'v\\' as \"it's\\\") t", "v\\"},
        {"select U&\"d\\0061t\" from (select 'w\\' as dat) t", "w\\"},
        // After a Unicode name the UESCAPE clause takes a simple string, of either kind, and no
        // Unicode constant.
        {"select U&\"d!0061t\" UESCAPE '!' from (select 'w\\' as dat) t", "w\\"},
        {"select U&\"d!0061t\" uescape /* nota */ E'\\041' from (select 'w\\' as dat) t", "w\\"},
        {"select U&\"d!0061t\" UESCAPE U&'!' from (select 'w\\' as dat) t", refused},
        {"select u&\"d!0061t\" UESCAPE u&'!'\n'' from (select 'w\\' as dat) t", refused},
    };
    const auto reads = [](const QByteArray& sql) -> std::string {
        const db::PgResult r = Cnx_prin->pg()->exec(sql);
        if (!r.ok())
            return refused;
        return r.rows() == 1 && !r.isNullAt(0, 0) ? r.rawAt(0, 0) : "<sin valor>";
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        ASSERT_TRUE(Grab_sql(QStringLiteral("set standard_conforming_strings = on")));
        EXPECT_EQ(reads(c.sql), c.value) << "as written, under standard strings";
        for (const char* setting : {"off", "on"}) {
            ASSERT_TRUE(Grab_sql(QStringLiteral("set standard_conforming_strings = %1").arg(QLatin1String(setting))));
            EXPECT_EQ(reads(Trad_sql(QString::fromUtf8(c.sql), Cnx_prin).toUtf8()), c.value) << setting;
        }
    }
}

// Random statements made of the raw pieces hand-written SQL holds (quotes, backslashes, the E, U&
// and N prefixes, UESCAPE clauses, constants continued on the next line, comments of either kind,
// dollar quotes, names outside ASCII): what the rewrite sends reads, under either setting, as the
// server reads the statement as written under standard strings, or is refused where that is.
TEST_F(ServerLiterals, RandomHandWrittenStatementsReadAsTheServerReadsThemWritten)
{
    static const char* const prefixes[] = {"", "", "", "E", "e", "U&", "u&", "N", "B", "X", "x"};
    static const char* const inside[] = {
        "a",      "b",      "\\",       "\\\\",    "''", "'",     "!",        "0041",     "!0041",       "\\0041",
        "\\D83D", "\\DE00", "!+01F600", "\\+00e9", "+",  "\\x41", "\\041",    "\\u00e9",  "\\U0001F600", "\"",
        "$$",     "--",     "/*",       "*/",      "\n", " ",     "\xC3\xB1", "\xC2\xBF", "f",           "\t"};
    static const char* const between[] = {"\n", " \n  ",      " -- it's\\\n", "\n-- nota\n", "\r\n\n",
                                          "  ", " /* c */\n", "\n/* c */ ",   "\n--"};
    static const char* const clauses[] = {
        " UESCAPE '!'",      " uescape '\\'",          " UESCAPE E'!'",        " UESCAPE E'\\041'",   " UESCAPE $$!$$",
        " UESCAPE '!'\n'b'", " UESCAPE '!' -- n\n'b'", " UESCAPE '!'\n''",     " UESCAPE '\xC3\xB1'", " UESCAPE '+'",
        " UESCAPE ''",       " UESCAPE '!!'",          " UESCAPE /* c */ '!'", " UESCAPE N'!'",       " UESCAPE '!",
        "UESCAPE'!'",        " UESCAPE E'\\''",        " UESCAPE U&'!'",       " UESCAPE $$!$$\n'b'", " UESCAPE '!x"};
    static const char* const joins[] = {", ",         " || ", " ", "\n", " -- x'\n|| ", " || /* a /* b */ ' */ ",
                                        "::text || ", "||"};
    static const char* const others[] = {// Whole quoted stretches.
                                         "$$a\\'$$", "$\xC2\xBF$'\\'$\xC2\xBF$", "$q$'$q$", "\"a\\\"",
                                         "/* ' /* \\' */ */ 1", "-- '\\'\n1", "U&\"a\"", "'\\'", "e'\\''",
                                         // Loose pieces.
                                         "1", "\xC2\xBF", "ab", "'", "\\", "E", "U&", "$", "--", "/*", "\r", "*", "/",
                                         "-", "&", "$a$", "$a", "x$$", "\xC3\xB1$", "1E", "\n", " "};
    std::mt19937 random(101);
    const auto below = [&](size_t n) { return size_t(random() % n); };
    const auto body = [&] {
        std::string b;
        for (size_t k = below(6); k > 0; --k)
            b += inside[below(std::size(inside))];
        return b;
    };
    const auto constant = [&] {
        const std::string prefix = prefixes[below(std::size(prefixes))];
        std::string c = prefix + "'" + body() + "'";
        for (size_t k = below(3) == 0 ? below(3) : 0; k > 0; --k)
            c += between[below(std::size(between))] + ("'" + body() + "'");
        if ((prefix == "U&" || prefix == "u&") && below(2) == 0)
            c += clauses[below(std::size(clauses))];
        return c;
    };
    const auto statement = [&] {
        std::string sql = "select ";
        // One in four is any run of pieces, in no order.
        if (below(4) == 0) {
            const std::pair<const char* const*, size_t> kinds[] = {
                {prefixes, std::size(prefixes)}, {inside, std::size(inside)}, {between, std::size(between)},
                {clauses, std::size(clauses)},   {joins, std::size(joins)},   {others, std::size(others)}};
            for (size_t k = 1 + below(12); k > 0; --k) {
                const auto& [pieces, count] = kinds[below(std::size(kinds))];
                sql += pieces[below(count)];
            }
            return sql;
        }
        for (size_t k = 1 + below(3); k > 0; --k) {
            sql += below(5) == 0 ? others[below(std::size(others))] : constant();
            if (k > 1)
                sql += joins[below(std::size(joins))];
        }
        return sql;
    };
    const auto reads = [](const QByteArray& sql) -> std::string {
        const db::PgResult r = Cnx_prin->pg()->exec(sql);
        if (!r.ok())
            return "<rechazada>";
        std::string v;
        for (int row = 0; row < r.rows(); ++row)
            for (int c = 0; c < r.columns(); ++c)
                v += (r.isNullAt(row, c) ? std::string("<nulo>") : std::string(r.rawAt(row, c))) + "|";
        return v;
    };
    const auto set = [](const char* setting) {
        ASSERT_TRUE(Cnx_prin->pg()->exec(QByteArray("set standard_conforming_strings = ") + setting).ok());
    };
    struct Case {
        std::string sql, written, on;
    };
    std::vector<Case> cases(4000);
    set("on");
    int read = 0;
    for (Case& c : cases) {
        c.sql = statement();
        c.written = reads(QByteArray::fromStdString(c.sql));
        c.on = reads(Trad_sql(QString::fromStdString(c.sql), Cnx_prin).toUtf8());
        read += c.written != "<rechazada>";
    }
    set("off");
    QStringList faults;
    for (const Case& c : cases) {
        const QString sent = Trad_sql(QString::fromStdString(c.sql), Cnx_prin);
        const std::string off = reads(sent.toUtf8());
        if (c.on != c.written || off != c.written)
            faults << QStringLiteral("%1\n  enviada %2\n  escrita %3, con on %4, con off %5")
                          .arg(QString::fromStdString(c.sql), sent, QString::fromStdString(c.written),
                               QString::fromStdString(c.on), QString::fromStdString(off));
    }
    set("on");
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " de " << cases.size() << ":\n"
                                  << s(faults.mid(0, 12).join(QLatin1String("\n")));
    // The pieces make statements of both kinds, read and refused.
    EXPECT_GT(read, int(cases.size()) / 10);
    EXPECT_LT(read, int(cases.size()) * 9 / 10);
}

TEST_F(ServerLiterals, NumbersAndDatesReadBackAsMeant)
{
    const struct {
        QString expression;
        const char* value;
    } cases[] = {
        {Lite_num(0.00001) + "::numeric", "0.00001"},
        {Lite_num(QStringLiteral("1.234,5")) + "::numeric", "1234.5"},
        {Lite_num(QStringLiteral("5-")) + "::numeric", "-5"},
        {Lite_rgt(QStringLiteral("15")) + "::int", "15"},
        {Lite_rgt(0) + "::int", "<null>"},
        {Lite_fch(QStringLiteral("25/12/2006")) + "::date", "2006-12-25"},
        {Lite_fhr(QStringLiteral("25/12/2006 14:30")) + "::timestamp", "2006-12-25 14:30:00"},
        {Lite_fch(QStringLiteral("31/12/1899")) + "::date", "<null>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s(serverReads(c.expression)), c.value) << s(c.expression);
}

TEST_F(ServerLiterals, FprKeepsTheTimeAsTyped)
{
    const struct {
        QVariant in;
        const char* literal;
        const char* server; // the literal read as a timestamp
    } cases[] = {
        {QStringLiteral("25/12/2006"), "'2006-12-25'", "2006-12-25 00:00:00"},
        {QStringLiteral("25/12/2006 14:30"), "'2006-12-25 14:30'", "2006-12-25 14:30:00"},
        {QStringLiteral("25/12/2006 14:30:15"), "'2006-12-25 14:30:15'", "2006-12-25 14:30:15"},
        {QStringLiteral("5/3/2007 9:05"), "'2007-03-05 09:05'", "2007-03-05 09:05:00"},
        {QStringLiteral("31/12/1899"), "'1899-12-31'", "1899-12-31 00:00:00"}, // no 1900 limit here
        {QDate(2006, 12, 25), "'2006-12-25'", "2006-12-25 00:00:00"},
        {QDateTime(QDate(2006, 12, 25), QTime(8, 0)), "'2006-12-25 08:00:00'", "2006-12-25 08:00:00"},
        {QStringLiteral("31/02/2007"), "Null", "<null>"},
        {QStringLiteral("abc"), "Null", "<null>"},
        {QVariant(), "Null", "<null>"},
    };
    for (const auto& c : cases) {
        const QString lit = Lite_fpr(c.in);
        EXPECT_EQ(s(lit), c.literal) << s(c.in.toString());
        EXPECT_EQ(s(serverReads(lit + "::timestamp")), c.server) << s(lit);
    }
    QVariant typed = QStringLiteral("25/12/2006 14:30   ");
    EXPECT_EQ(s(Lite_fpr(typed)), "'2006-12-25 14:30'");
    EXPECT_EQ(s(typed.toString()), "25/12/2006 14:30"); // trailing blanks cut in the caller's value
}

} // namespace
