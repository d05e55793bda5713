// The dialect rewriter on any statement text, for the server and for file databases. Text built
// by the literal builders must cross it meaning what it meant, wherever it stands in a statement:
// untouched to a file database, and to the server untouched or as the escape string of the same
// text; two built literals, the second on the next line, are one constant, written with one E.
// A statement written by hand, the input itself or one the input's bytes build of raw pieces,
// must read once rewritten, under either setting of standard_conforming_strings, as the server
// reads it as written under standard strings, or be refused where it is (the server's reading
// here is the lexer's rules written apart, in serverreading.cpp).
#include "common.h"
#include "serverreading.h"

#include "core/dialect.h"
#include "core/literals.h"

#include <iterator>

using namespace velmor;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp();
    Tabl_map().insert(QStringLiteral("PACIENTE_PRIN"), QStringLiteral("clinica.paciente_prin"));
    Tabl_map().insert(QStringLiteral("T"), QStringLiteral("t_prin"));
    return 0;
}

namespace {

// What the server is sent for text the builders made: each string literal that holds a backslash
// goes as the escape string that reads the same whatever standard_conforming_strings says; the
// rest, quoted names included, as it stands.
QString sentToServer(const QString& built)
{
    QString out;
    for (qsizetype i = 0; i < built.size();) {
        const QChar quote = built[i];
        if (quote != QLatin1Char('\'') && quote != QLatin1Char('"')) {
            out += built[i++];
            continue;
        }
        qsizetype end = i + 1;
        while (end < built.size()) {
            if (built[end] == quote && end + 1 < built.size() && built[end + 1] == quote)
                end += 2;
            else if (built[end] == quote)
                break;
            else
                ++end;
        }
        const QString literal = built.mid(i, end - i + 1);
        if (quote == QLatin1Char('\'') && literal.contains(QLatin1Char('\\'))) {
            out += QLatin1Char('E');
            for (const QChar c : literal) {
                if (c == QLatin1Char('\\'))
                    out += QLatin1Char('\\');
                out += c;
            }
        } else {
            out += literal;
        }
        i = end + 1;
    }
    return out;
}

// The pieces hand-written statements are made of, one picked by each byte of the input.
const char* const rawPieces[] = {
    // Quotes, prefixes and dollar tags.
    "'", "''", "\"", "E'", "e'", "U&'", "u&'", "N'", "B'", "X'", "U&\"", "$$", "$a$", "$\xC2\xBF$", "$", "$1",
    // What constants hold: backslashes, escapes and their digits, letters in and out of ASCII.
    "\\", "\\\\", "a", "b", "E", "U", "N", "u", "x", "1", "!", "+", "&", "0041", "+01F600", "D83D", "DE00", "00e9",
    "x41", "041", "\xC3\xB1", "\xC2\xBF", "\xF0\x9F\x98\x80",
    // White space, comments and the rest of a statement.
    "\n", "\r", " ", "\t", "\f", "\v", "--", "/*", "*/", "/", "*", "-", " UESCAPE ", "uescape", ",", " || ", "::text",
    "(", ")", "select "};

// The rewrite keeps what the server reads of a hand-written statement: checked on text free of
// the rewrite's own markers, which change what it says.
void checkReading(const QString& sql)
{
    if (sql.contains(QLatin1Char('[')) || sql.contains(QLatin1String("->")) || sql.contains(QLatin1String("@>"))
        || sql.contains(QChar(u'\0')))
        return;
    const QString sent = Trad_sql(sql, Engine::Server);
    const fuzz::ServerReading written = fuzz::serverReading(sql, true);
    const fuzz::ServerReading on = fuzz::serverReading(sent, true), off = fuzz::serverReading(sent, false);
    if (written.refused ? !on.refused || !off.refused : on != written || off != written)
        fuzz::fault(QStringLiteral("a hand-written statement reads otherwise once rewritten (%1 under standard "
                                   "strings, %2 when off): %3\nsent as: %4")
                        .arg(on == written ? QStringLiteral("alike") : QStringLiteral("otherwise"),
                             off == written ? QStringLiteral("alike") : QStringLiteral("otherwise"), sql, sent));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString sql = fuzz::text(data, size);
    (void)Trad_sql(sql, Engine::Server);
    (void)Trad_sql(sql, Engine::File);
    (void)isTableReference(sql);

    checkReading(sql);
    QString built = QStringLiteral("select ");
    for (size_t k = 0; k < size; ++k)
        built += QString::fromUtf8(rawPieces[data[k] % std::size(rawPieces)]);
    checkReading(built);

    const qsizetype cut = sql.indexOf(u'\n');
    const QString value = cut < 0 ? sql : sql.left(cut);
    for (const QString& quoted : {Lite_txt(value), Lite_idn(value), Lite_lik(value)}) {
        const QString in = QStringLiteral("select ") + quoted + QStringLiteral(", ->f() from [T] where x = ") + quoted;
        const QString sent = sentToServer(quoted);
        const QString out =
            QStringLiteral("select ") + sent + QStringLiteral(", public.f() from t_prin where x = ") + sent;
        if (Trad_sql(in, Engine::Server) != out)
            fuzz::fault(QStringLiteral("a literal changed on its way to the server: ") + in);
        const QString file = QStringLiteral("select ") + quoted + QStringLiteral(", getdate()");
        if (Trad_sql(file, Engine::File)
            != QStringLiteral("select ") + quoted + QStringLiteral(", datetime('now','localtime')"))
            fuzz::fault(QStringLiteral("a literal changed on its way to a file database: ") + file);
    }
    // On the server a constant continued on the next line is one: when a piece holds a backslash
    // the E goes on the first piece and every piece has its backslashes doubled.
    const QString first = Lite_txt(value), second = Lite_txt(value.mid(value.size() / 2));
    const auto doubled = [](QString t) { return t.replace(QLatin1Char('\\'), QLatin1String("\\\\")); };
    const QString continued =
        QStringLiteral("select ") + first + QStringLiteral("\n") + second + QStringLiteral(", ->f()");
    const QString sent = (first + second).contains(QLatin1Char('\\'))
                             ? QStringLiteral("E") + doubled(first) + QStringLiteral("\n") + doubled(second)
                             : first + QStringLiteral("\n") + second;
    if (Trad_sql(continued, Engine::Server) != QStringLiteral("select ") + sent + QStringLiteral(", public.f()"))
        fuzz::fault(QStringLiteral("a continued literal changed on its way to the server: ") + continued);
    return 0;
}
