#pragma once

#include "reports/logic/definitions.h"
#include "reports/logic/reportsql.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

// The statement engine of special reports: the report's steps run in order and the rows of each
// query land in a sheet of the open template workbook, one statement below the other.
namespace velmor {

class Recordset;

// Where the rows of the steps go and how each step is bound.
struct ReportSteps {
    std::function<BoundStep(const QString& stored)> bind;
    // Asked between steps and between rows: true stops the run (the sheet is still finished).
    std::function<bool()> stopped = [] { return false; };
    // Rows into the open workbook (true) or handed to `rows` (false).
    bool toWorkbook = true;
    std::function<void(Recordset& rs)> rows;
};

// What the steps left behind: the last row written (R), the sheet of the last query that
// returned rows (S), the last row written on sheet 1 (R1) and the column count of that query.
struct ReportRows {
    int R = 0, S = 0, R1 = 0, lastColumns = 0;
    bool failed = false; // a step failed: the run ends without delivery
};

// Runs the report's steps in their order. A step that fails is told with its number and ends
// the run.
ReportRows Ejec_pas(const QString& code, const ReportSteps& steps);

// The report's macros, by name, in the open workbook.
void Ejec_mcr(const QString& code);

// Sheet 1 laid out for a report without template, before the steps (part A) and after them
// (part B).
void Gene_ini(const QString& name);
void Gene_fin(const QString& code, const ReportRows& r);

} // namespace velmor
