// The dialect rewriter on any statement text, for the server and for file databases. Text built
// by the literal builders must cross it meaning what it meant, wherever it stands in a statement:
// untouched to a file database, and to the server untouched or as the escape string of the same
// text; two built literals, the second on the next line, are one constant, written with one E.
#include "common.h"

#include "core/dialect.h"
#include "core/literals.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString sql = fuzz::text(data, size);
    (void)Trad_sql(sql, Engine::Server);
    (void)Trad_sql(sql, Engine::File);
    (void)isTableReference(sql);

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
