#pragma once

#include "reports/logic/reportsql.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// A special report's definition as the designer writes it and the runner reads it: the header,
// the steps, the parameters, the users it is granted to, the macros and the sheet's columns.
namespace velmor {

class Recordset;

// A report's header and detail row.
struct ReportHead {
    bool found = false;
    QString code, name, printer, totalLength, helpRich;
    QByteArray templateBytes;
};
ReportHead Info_lee(const QString& code);

// The search of the designer's code box: live reports by name, as the search window takes a
// statement ("#tecl#").
QString Info_bus();

// A step of a report: its order, the sheet its rows go to and its statement as stored.
struct ReportStep {
    QString order;
    int sheet = 0;
    QString stored;
};
// The report's steps in their order; nothing when they cannot be read.
std::optional<QList<ReportStep>> Info_pro(const QString& code);

// A query step runs in a read-only transaction of its own, so that the server refuses whatever
// in it would write; inside a transaction already open it runs there.
Recordset Info_sel(const BoundStep& bound);

// The advisory locks the shared connection's session holds, each as "key:mode" (the two keys
// of a pair apart); nothing when they could not be read.
std::optional<QStringList> Bloq_ses();

// What a report's step left on the shared connection beyond what it found there, and what was
// done of it: every step ends with the connection as it found it.
struct StepLeft {
    bool transaction = false; // a transaction the step opened: rolled back, with its locks
    bool locks = false;       // locks of the session the step took: released, every time taken
    bool reset = false;       // what could not be undone so went with the session: opened again
    bool lost = false;        // ... and the connection could not be opened again
    bool clean() const { return !transaction && !locks && !reset && !lost; }
};
// Undoes what the step left: a transaction open that was not open before it (`inTransaction`)
// is rolled back, and every session-level advisory lock beyond `before` (what Bloq_ses read
// before the step) is released until the session holds it no more, since a step's lock outlives
// its transaction and would hold every save of every workstation until this session ends. What
// cannot be undone so, or cannot be read, ends the session, and the connection is opened again.
StepLeft Bloq_lib(const QStringList& before, bool inTransaction);
// What the user is told of it, "" when the step left nothing.
QString stepLeftText(const StepLeft& left);

// The report's parameters in their order, each with its eleven fields as stored: name, kind,
// width, content, choice-list statement, first and second order, headings, search kind, filter
// and search statement.
QList<QStringList> Info_par(const QString& code);

// The parameters as the runner lays them out, with the report's help.
struct RunnerParameter {
    int slot = 0; // its order, as a number
    QString name, kind;
    int width = 0;
    // Content, choice-list statement, first and second order, headings, search kind, filter and
    // search statement, as stored.
    QStringList fields;
};
struct RunnerParameters {
    QString helpPlain, helpRich; // of the report when it has a parameter, else empty
    QList<RunnerParameter> list;
};
RunnerParameters Info_prm(const QString& code);

// What a choice-list parameter ("P") starts from, to be mended to its table.
struct ChoiceTemplate {
    QString content, statement, order1, order2, headings;
};
ChoiceTemplate Para_pla();

// A live user or group and whether the report is granted to it.
struct ReportGrant {
    QVariant user; // usua_usu
    QString name;
    bool isUser = false; // a user ("U"), else a group
    bool granted = false;
};
// Every live user and group, by kind, name and code; a grant of a cancelled one is not listed,
// so that the next save drops it.
QList<ReportGrant> Info_usu(const QString& code);

// The report's macros by name, in their order, as stored.
QStringList Info_mac(const QString& code);

// A column of the report's sheet as stored; heading and width Null when not given.
struct ReportColumn {
    QString column, kind, align;
    QVariant heading, width;
};
QList<ReportColumn> Info_col(const QString& code);

// The plain help stored with the report (a seeded report has only that one).
QString Info_ayu(const QString& code);
// Whether the report has a template stored.
bool Info_pla(const QString& code);

// What a save writes besides the header, as the designer's lists hold it.
struct ReportLists {
    QList<QStringList> steps;   // order, sheet, statement
    QList<QStringList> params;  // the eleven fields of Info_par
    QList<QVariant> grants;     // the users and groups granted
    QStringList macros;         // every macro row, blank ones included: a macro is numbered by its row
    QList<QStringList> columns; // column, heading, kind, alignment, width
};
enum class TemplateChange { Keep, Remove, Replace };

// Inside the save of a report whose header is written: its help (trailing blanks cut, Null when
// blank), its template, and its steps, parameters, grants, macros and columns in place of those
// it had. Parameters are numbered by their place in the list; statements keep apostrophes as
// double quotes; names and contents are normalised. False when a statement failed.
bool Info_grb(const QString& code, const QString& help, TemplateChange change, const QByteArray& templateBytes,
              const ReportLists& lists);

} // namespace velmor
