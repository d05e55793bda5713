#pragma once

// The study queries without their window: the requests of a period ("GEN"), the practices
// requested per institution, speciality and professional with a count and a cost per practice
// family ("FXP"), and the practices requested per month of a year by practice, professional,
// patient or complexity. Counting is done by the server; this only places the grouped rows.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmor {

namespace cest {
inline const QString GEN = QStringLiteral("GEN");
inline const QString EXR = QStringLiteral("EXR");
inline const QString FXP = QStringLiteral("FXP");
inline const QString EXP = QStringLiteral("EXP");
inline const QString EXA = QStringLiteral("EXA");
inline const QString EXC = QStringLiteral("EXC");
// The text colours of a month cell: a practice of high complexity, else one of medium.
inline constexpr int Red = 255;
inline constexpr int Yellow = 65535;
} // namespace cest

// The caption of a kind, without the environment; empty for an unknown kind.
QString studyKindCaption(const QString& kind);
bool studyPerMonth(const QString& kind);
// The sheet of the kind in the "FrmCEST" template; 0 for the general list, which has none.
int studySheet(const QString& kind);

// A practice family as the "FXP" columns show it: every family, cancelled ones too, by display
// order. Its pair of columns is its place in this list, so orders with gaps or repeats still
// give each family its own pair.
struct StudyFamily {
    int key = 0; // fmpr_rgt
    QString name;
    QString order; // oexh_fmp as stored; empty when none
};
QList<StudyFamily> Fami_est();

struct StudyFilter {
    QString kind;
    QDate from, to;  // GEN, FXP: the whole end day is inside
    QString service; // GEN: serv_rgt, empty for all
    QString year;    // per month: as typed
    // The multi-selections of the picking buttons ("set##label##").
    QString professionals = QStringLiteral("not ('')##nomb_prf##");
    QString specialities = QStringLiteral("not ('')##nomb_esp##");
    QList<StudyFamily> families; // FXP: the families of the columns
    QString priceMask;           // FXP: how costs are written
};

struct StudyRow {
    // GEN: key, "E." (empty), number, date, service, patient code, patient name, requester,
    // authoriser. Per month: code, name, the twelve months (empty without practices), total; the
    // totals row last, with the grand total alone. FXP: empty, name (indented two blanks for a
    // speciality, four for a professional), then count and cost of "No Clasif." and of each
    // family in turn.
    QStringList cells;
    QList<int> colours; // per month kinds: the text colour of each cell, 0 for the default
};

// The kind's statement.
QString Cons_est_sql(const StudyFilter& f);
// The statement run and its rows placed.
QList<StudyRow> Cons_est(const StudyFilter& f);

} // namespace velmor
