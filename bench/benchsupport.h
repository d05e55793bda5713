#pragma once

// What the benchmarks that time our layer against libpq on one connection share: a message box
// that ends the run, the environment's connection, the raw statement, the data fill, the median
// of rounds, the rows both sides read or left; and the goals' lines of goals.h.
#include "goals.h"

#include "core/connection.h"
#include "core/decimal.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "support/statementtrace.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace velmor::bench {

using Clock = std::chrono::steady_clock;

// Any message the layer shows means the run went wrong: it is printed and the run ends.
class FailingUi final : public Ui {
public:
    int messageBox(const QString& text, int) override
    {
        std::fprintf(stderr, "Mensaje: %s\n", qPrintable(text));
        std::exit(1);
    }
    void processEvents() override {}
    [[noreturn]] void endProgram() override { std::exit(1); }
};

// The libpq connection under Cnx_prin, for the raw statements.
inline PGconn* raw = nullptr;

// Points this process's state folder, where the statement trace is written, at a temporary
// folder of its own: a run that traces (at the access level that turns the trace on) never
// writes into the OS user's trace nor into another process's. A process forked from one that
// has its folder makes its own inside that one, which the first removes when it ends.
inline void ownStateFolder()
{
    static qint64 owner = 0, maker = 0;
    static QString made;
    const qint64 pid = QCoreApplication::applicationPid();
    if (owner == pid)
        return;
    QString path;
    if (made.isEmpty()) {
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/velmor-bench-estado-XXXXXX"));
        dir.setAutoRemove(false);
        made = path = dir.path();
        maker = pid;
        std::atexit([] {
            if (QCoreApplication::applicationPid() == maker)
                QDir(made).removeRecursively();
        });
    } else {
        path = made + QLatin1Char('/') + QString::number(pid);
        QDir().mkpath(path);
    }
    owner = pid;
    qputenv("XDG_STATE_HOME", QFile::encodeName(path));
}

// Opens the environment of the private server that the run script gives (PGHOST, PGUSER,
// VELMOR_BENCH_DB) on Cnx_prin, with a failing message box.
inline bool openEnvironment()
{
    ownStateFolder();
    static FailingUi ui;
    setUi(&ui);
    par().Snam_par = qEnvironmentVariable("PGHOST");
    par().switches.insert(QStringLiteral("SU"), qEnvironmentVariable("PGUSER", QStringLiteral("postgres")));
    par().Base_par = qEnvironmentVariable("VELMOR_BENCH_DB", QStringLiteral("velmor_bench"));
    if (!Abre_cnx(Cnx_prin, par().Base_par))
        return false;
    raw = Cnx_prin->pg()->raw();
    return true;
}

// A statement sent by libpq itself, with at most one text parameter, on `on` or else on the
// connection under Cnx_prin; an error ends the run.
inline PGresult* rawQuery(const QString& sql, const QByteArray& param = {}, PGconn* on = nullptr)
{
    PGconn* const cnx = on ? on : raw;
    const char* values[] = {param.constData()};
    PGresult* r =
        PQexecParams(cnx, sql.toUtf8().constData(), param.isNull() ? 0 : 1, nullptr, values, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK) {
        std::fprintf(stderr, "Error: %s\n", PQerrorMessage(cnx));
        std::exit(1);
    }
    return r;
}

// The size a run is asked for as its first argument, at least `least`; `fallback` without one.
inline int sizeArgument(int argc, char** argv, int fallback, int least = 1000)
{
    return argc > 1 ? std::max(least, std::atoi(argv[1])) : fallback;
}

inline double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The rows of a statement sent by libpq, each as its fields joined by "|", Null as "(nulo)".
inline QStringList rawRows(const QString& sql, PGconn* on = nullptr)
{
    PGresult* r = rawQuery(sql, {}, on);
    QStringList rows;
    for (int row = 0, count = PQntuples(r), cols = PQnfields(r); row < count; ++row) {
        QStringList fields;
        for (int c = 0; c < cols; ++c)
            fields << (PQgetisnull(r, row, c) ? QStringLiteral("(nulo)")
                                              : QString::fromUtf8(PQgetvalue(r, row, c), PQgetlength(r, row, c)));
        rows << fields.join(QLatin1Char('|'));
    }
    PQclear(r);
    return rows;
}

// The statement as the server receives it: bracketed tables by their names, the server's
// functions called by their names.
inline QString serverText(QString sql)
{
    return sql.replace(QRegularExpression(QStringLiteral("\\[(\\w+)\\]")), QStringLiteral("\\1"))
        .replace(QRegularExpression(QStringLiteral("->(\\w+)\\(")), QStringLiteral("\\1("));
}

// The statements the layer sends while `work` runs, one a line as its trace writes them (the
// functions it calls by name; the commit it sends untraced), read from a state folder of the
// capture's own.
using test::tracedStatements;

// Fills the environment with `fill`, its triggers off, and tells how long it took.
inline void generate(const QString& what, const std::function<void()>& fill)
{
    std::printf("Generando %s...\n", qPrintable(what));
    const auto start = Clock::now();
    PQclear(rawQuery("set session_replication_role = replica"));
    fill();
    PQclear(rawQuery("set session_replication_role = origin"));
    PQclear(rawQuery("analyze"));
    std::printf("  %.1f s\n", seconds(Clock::now() - start));
}

// A number written by its value ("1.50" as "1.5"); any other text as it stands.
inline QString byValue(const QString& text)
{
    if (const std::optional<Decimal> d = Decimal::parse(text))
        return d->normalized().toString();
    return text;
}

// The columns of a statement's rows to compare by their value, by position.
using NumericColumns = std::function<bool(int column)>;

// The rows of a statement read through the layer as libpq would give them, the numeric columns
// by their value.
inline QStringList layerValues(const QString& sql, const NumericColumns& numeric)
{
    QStringList rows;
    for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext()) {
        QStringList fields;
        for (int c = 0; c < rs.fieldCount(); ++c) {
            const QVariant v = rs.field(c);
            if (v.isNull())
                fields << QStringLiteral("(nulo)");
            else if (v.typeId() == QMetaType::QDateTime)
                fields << v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            else if (v.typeId() == QMetaType::QDate)
                fields << v.toDate().toString(Qt::ISODate);
            else if (numeric(c))
                fields << Decimal::fromVariant(v).normalized().toString();
            else
                fields << v.toString();
        }
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}

// The rows of a statement read through the layer, written as the server writes them as text, to
// compare with rawRows.
inline QStringList layerRows(const QString& sql)
{
    return layerValues(sql, [](int) { return false; });
}

// The same statement's rows sent by libpq, the numeric columns by their value.
inline QStringList rawValues(const QString& sql, const NumericColumns& numeric)
{
    QStringList out;
    for (const QString& row : rawRows(sql)) {
        QStringList fields = row.split(QLatin1Char('|'));
        for (qsizetype i = 0; i < fields.size(); ++i)
            if (numeric(int(i)))
                fields[i] = byValue(fields[i]);
        out << fields.join(QLatin1Char('|'));
    }
    return out;
}

// The median ratio over seven rounds of the statement read through the layer, every field
// taken, to the same statement sent by libpq, or to `plain` when given (a statement of its own
// for the same answer); both medians printed under `title`.
inline double againstRaw(const QString& title, const QString& ours, const QString& sql, const QString& plain = {})
{
    const QString raw = plain.isEmpty() ? serverText(sql) : plain;
    std::vector<double> layer, direct, ratios;
    for (int round = 0; round < 7; ++round) {
        const auto a = Clock::now();
        for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext())
            for (int c = 0; c < rs.fieldCount(); ++c)
                (void)rs.field(c);
        const auto b = Clock::now();
        PQclear(rawQuery(raw));
        const auto d = Clock::now();
        layer.push_back(seconds(b - a));
        direct.push_back(seconds(d - b));
        ratios.push_back(seconds(b - a) / seconds(d - b));
    }
    std::printf("\n%s:\n", qPrintable(title));
    std::printf("  %-24s %8.1f ms\n", qPrintable(ours), median(layer) * 1000);
    std::printf("  %-24s %8.1f ms\n", "consulta directa", median(direct) * 1000);
    return median(ratios);
}

// Whether both sides gave the same rows, in the same order; the first difference is printed.
inline bool sameRows(const char* what, const QStringList& ours, const QStringList& theirs)
{
    for (qsizetype i = 0; i < std::max(ours.size(), theirs.size()); ++i)
        if (ours.value(i) != theirs.value(i)) {
            std::fprintf(stderr, "Error: %s: la fila %lld difiere\n  de un lado: «%s»\n  del otro:   «%s»\n", what,
                         static_cast<long long>(i + 1), qPrintable(ours.value(i, QStringLiteral("(ninguna)"))),
                         qPrintable(theirs.value(i, QStringLiteral("(ninguna)"))));
            return false;
        }
    std::printf("  %s: %lld filas, las mismas de ambos lados\n", what, static_cast<long long>(ours.size()));
    return true;
}

// Rows read by libpq as JSON objects, one column per member: the statement gives one column,
// to_jsonb of each row.
inline QList<QJsonObject> jsonRows(const QString& sql, PGconn* on = nullptr)
{
    QList<QJsonObject> rows;
    for (const QString& row : rawRows(sql, on))
        rows << QJsonDocument::fromJson(row.toUtf8()).object();
    return rows;
}

// The rows a saved document left in every table that holds its key (comp_rgt), table by table,
// each row in the order of its table's primary key.
inline QList<QPair<QString, QList<QJsonObject>>> documentRows(int document, PGconn* on = nullptr)
{
    QList<QPair<QString, QList<QJsonObject>>> out;
    for (const QString& table :
         rawRows("select c.relname || '|' || coalesce((select string_agg(a.attname, ', ' order by k.n) from "
                 "pg_index i cross join unnest(i.indkey::int2[]) with ordinality k(att, n) join pg_attribute a on "
                 "a.attrelid = i.indrelid and a.attnum = k.att where i.indrelid = c.oid and i.indisprimary), "
                 "'ctid') from pg_class c join pg_namespace s on s.oid = c.relnamespace join pg_attribute a on "
                 "a.attrelid = c.oid where c.relkind = 'r' and s.nspname = 'public' and a.attname = 'comp_rgt' "
                 "order by 1",
                 on)) {
        const QString name = table.section(QLatin1Char('|'), 0, 0);
        out.append({name, jsonRows(QStringLiteral("select to_jsonb(t) from %1 t where comp_rgt = %2 order by %3")
                                       .arg(name)
                                       .arg(document)
                                       .arg(table.section(QLatin1Char('|'), 1)),
                                   on)});
    }
    return out;
}

// A value that differs between two saves of our side made one after the other (a key, a number,
// a code holding one) must go on by the same step in theirs, made just after: each run of digits
// by its own step, the rest the same. A time is not compared.
inline bool followsOn(const QJsonValue& first, const QJsonValue& second, const QJsonValue& third)
{
    if (first.isDouble() && second.isDouble() && third.isDouble())
        return third.toDouble() == 2 * second.toDouble() - first.toDouble();
    static const QRegularExpression time(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT")), runs(QStringLiteral("\\d+|\\D+"));
    if (time.match(second.toString()).hasMatch())
        return true;
    const auto split = [](const QString& text) {
        QStringList out;
        for (auto m = runs.globalMatch(text); m.hasNext();)
            out << m.next().captured();
        return out;
    };
    const QStringList a = split(first.toString()), b = split(second.toString()), c = split(third.toString());
    if (a.size() != b.size() || b.size() != c.size() || b.isEmpty())
        return false;
    for (qsizetype i = 0; i < b.size(); ++i) {
        if (!a[i].front().isDigit() || !b[i].front().isDigit()) {
            if (c[i] != b[i])
                return false;
            continue;
        }
        const qlonglong next = 2 * b[i].toLongLong() - a[i].toLongLong();
        if (c[i] != QString::number(next).rightJustified(b[i].size(), QLatin1Char('0')))
            return false;
    }
    return true;
}

// Two stamps of the time a row was saved, taken a second or so apart: our two saves may fall in one
// second and theirs in the next.
inline bool sameMoment(const QJsonValue& ours, const QJsonValue& theirs)
{
    const QDateTime a = QDateTime::fromString(ours.toString(), Qt::ISODate),
                    b = QDateTime::fromString(theirs.toString(), Qt::ISODate);
    return a.isValid() && b.isValid() && ours.toString().contains(QLatin1Char('T')) && std::abs(a.secsTo(b)) <= 60;
}

// Whether rows saved by the direct side are those of our side's: every column the same as in our
// second save, or, where our two saves differ, following on from them.
inline bool sameThree(const char* what, const QString& table, const QList<QJsonObject>& ours,
                      const QList<QJsonObject>& oursAgain, const QList<QJsonObject>& theirs, qsizetype* fields)
{
    if (ours.size() != oursAgain.size() || oursAgain.size() != theirs.size()) {
        std::fprintf(stderr, "Error: %s: %s tiene %lld filas de un lado y %lld del otro\n", what, qPrintable(table),
                     static_cast<long long>(oursAgain.size()), static_cast<long long>(theirs.size()));
        return false;
    }
    for (qsizetype r = 0; r < ours.size(); ++r)
        for (auto it = oursAgain[r].begin(); it != oursAgain[r].end(); ++it) {
            const QJsonValue x = ours[r].value(it.key()), z = theirs[r].value(it.key());
            ++*fields;
            if (x == it.value() ? z != it.value() && !sameMoment(it.value(), z) : !followsOn(x, it.value(), z)) {
                std::fprintf(stderr, "Error: %s: %s, fila %lld, columna %s: «%s» y «%s» de un lado, «%s» del otro\n",
                             what, qPrintable(table), static_cast<long long>(r + 1), qPrintable(it.key()),
                             qPrintable(x.toVariant().toString()), qPrintable(it.value().toVariant().toString()),
                             qPrintable(z.toVariant().toString()));
                return false;
            }
        }
    return true;
}

// Whether a document saved by the direct side just after two of ours left the same rows.
inline bool sameDocument(const char* what, int ours, int oursAgain, int theirs, PGconn* on = nullptr)
{
    const auto a = documentRows(ours, on), b = documentRows(oursAgain, on), c = documentRows(theirs, on);
    qsizetype rows = 0, fields = 0;
    for (qsizetype t = 0; t < a.size(); ++t) {
        if (!sameThree(what, a[t].first, a[t].second, b[t].second, c[t].second, &fields))
            return false;
        rows += a[t].second.size();
    }
    std::printf("  %s: %lld filas en %lld tablas, %lld valores, los mismos de ambos lados\n", what,
                static_cast<long long>(rows), static_cast<long long>(a.size()), static_cast<long long>(fields));
    return true;
}

} // namespace velmor::bench
