#pragma once

// The appointment queries without their window: for each mode its statement and the rows of its
// result grid, list modes (appointments of a day, of a patient, attendance and payments,
// cancellations, waiting room, in attention) and month grids (given, absences, a professional's
// month).
#include "core/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmor {

namespace ctur {
inline const QString TXP = QStringLiteral("TXP");
inline const QString PXM = QStringLiteral("PXM");
inline const QString TXA = QStringLiteral("TXA");
inline const QString ASI = QStringLiteral("ASI");
inline const QString CAN = QStringLiteral("CAN");
inline const QString ESP = QStringLiteral("ESP");
inline const QString ATE = QStringLiteral("ATE");
inline const QString OTO = QStringLiteral("OTO");
inline const QString AUS = QStringLiteral("AUS");
// A picking filter that selects everything, by its display column.
inline QString everything(const QString& column)
{
    return QStringLiteral("not ('')##") + column + QStringLiteral("##");
}
// The display mask of the amounts of the grids.
inline const QString AmountMask = QStringLiteral("#####0.00");
// Colours of the grids.
constexpr int AddedColour = 12632319;
constexpr int GivenColour = 255;
constexpr int FreeColour = 65280;
} // namespace ctur

// The caption of a mode, without the environment; empty for an unknown mode.
QString modeCaption(const QString& mode);

struct QueryFilter {
    QString mode;
    QDate day;        // TXP, ESP, ATE
    QDate from, to;   // ASI, CAN
    bool all = false; // TXP: free slots too
    QString patient;  // TXA: the patient number
    QString professionals = ctur::everything(QStringLiteral("nomb_prf"));
    QString specialities = ctur::everything(QStringLiteral("nomb_esp"));
    QString coverages = ctur::everything(QStringLiteral("nomb_obr"));
    QString reason;       // CAN: the reason code, empty for all
    QString year;         // OTO, AUS, PXM: as typed
    QString month;        // PXM: the month number
    QString professional; // PXM: prof_prf, empty for none
    QDateTime now;        // the workstation's clock, for the waiting times
};

struct QueryRow {
    QStringList cells = {};
    bool heading = false;            // TXP: a professional's heading row, merged and bold
    QHash<int, int> background = {}; // column -> colour
    int height = 0;                  // twips; 0 keeps the grid's
    // column -> the exact amount its cell holds; the cell's text is the amount through AmountMask
    QHash<int, Decimal> amounts = {};
};

struct QueryResult {
    QString format;    // the grid's format string
    QList<int> hidden; // columns of width 0 beyond those with an empty heading
    QList<int> widths; // twips of columns 1 to 31 in the month grids (empty otherwise)
    int dayWidth = 0;
    QList<QueryRow> rows;
};

// Anal_lle without the window: the mode's statement run and its rows built.
QueryResult Anal_lle(const QueryFilter& f);

// Minutes from an "HH:mm" time (or an order number "00003", read as 00:03) to `now`; never below 0.
int waitMinutes(const QTime& now, const QString& time);

// The "<TODOS>" reason combo and the month grid's combos.
QString reasonsSql();
QString monthsSql();
QString professionalsSql();

} // namespace velmor
