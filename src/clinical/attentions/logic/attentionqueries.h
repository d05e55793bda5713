#pragma once

// The attention queries without their window: for each kind its statement and the rows of its
// result, the attentions of a period ("GEN"), the clinical texts of a period by professional
// ("HXP"), and the counts per month of a year by professional, speciality or patient.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmor {

namespace cate {
inline const QString GEN = QStringLiteral("GEN");
inline const QString HXP = QStringLiteral("HXP");
inline const QString AXP = QStringLiteral("AXP");
inline const QString AXE = QStringLiteral("AXE");
inline const QString AXH = QStringLiteral("AXH");
} // namespace cate

// The caption of a kind, without the environment; empty for an unknown kind.
QString kindCaption(const QString& kind);
// Whether the kind counts per month.
bool perMonth(const QString& kind);

struct AttentionFilter {
    QString kind;
    QDate from, to;       // GEN, HXP: the whole end day is inside
    QString professional; // HXP: prof_rgt, empty for all
    QString phrase;       // HXP: searched in the clinical text, empty for none
    QString year;         // per month: as typed
    // Per month: the multi-selections of the picking buttons ("set##label##").
    QString professionals = QStringLiteral("not ('')##nomb_prf##");
    QString chosen = QStringLiteral("not ('')##nomb_esp##"); // specialities, or patients in AXH
};

struct AttentionRow {
    // GEN: key, (icon), number, date, patient code, patient name, professional.
    // HXP: number, (empty), date and time, text.
    // Per month: code, name, the twelve months (empty without attentions), total; the total row
    // last, with the grand total alone.
    QStringList cells;
    bool admitted = false; // GEN: the attention belongs to an admission
    int height = 0;        // HXP: twips
};

// The kind's statement.
QString Cons_sql(const AttentionFilter& f);
// Cons_ate without the window: the statement run and its rows built (per-month kinds wait for
// the server yielding to events).
QList<AttentionRow> Cons_ate(const AttentionFilter& f);

} // namespace velmor
