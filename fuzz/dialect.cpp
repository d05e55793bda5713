// The dialect rewriter on any statement text, for the server and for file databases. Text built
// by the literal builders must cross it untouched, wherever it stands in a statement.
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
        const QString out =
            QStringLiteral("select ") + quoted + QStringLiteral(", public.f() from t_prin where x = ") + quoted;
        if (Trad_sql(in, Engine::Server) != out)
            fuzz::fault(QStringLiteral("a literal changed on its way to the server: ") + in);
        const QString file = QStringLiteral("select ") + quoted + QStringLiteral(", getdate()");
        if (Trad_sql(file, Engine::File)
            != QStringLiteral("select ") + quoted + QStringLiteral(", datetime('now','localtime')"))
            fuzz::fault(QStringLiteral("a literal changed on its way to a file database: ") + file);
    }
    return 0;
}
