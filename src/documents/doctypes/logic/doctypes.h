#pragma once

// The values of a document type that need no window: its code, the limits it stores and the
// numerators it keeps per point of issue.
#include <QList>
#include <QString>

namespace velmor::doctypes {

// The code as stored: normalised, completed with "X" to three characters ("fc" is "FCX").
QString Tcom_nrm(const QString& typed);
// The most article lines of a document, at most 32000; nothing typed is 0.
QString Cmax_val(const QString& typed);
// The default quantity of a new line, never negative; nothing typed is 0.
QString Comi_val(const QString& typed);
// An amount limit as the box shows it: the number typed (decimal comma) with its cents, "" for
// nothing typed (no limit); a text that reads as no number is left as typed, for the save to refuse.
QString Impo_txt(const QString& typed);

// The accounting influence that posts the area's entity on the side its current account moves
// it: a positive influence ("Acredita", the articles' side) debits the entity, so a debtor takes
// the sign of the current-account influence and a creditor (a supplier) the opposite one. 0 when
// the type moves no current account or the area names no entity type.
int Cont_esp(int currentAccount, const QString& entityType);
// The refusal of an accounting influence that contradicts the current-account side of a type of
// the area, or "" when the two agree (or either is none).
QString Cont_ctr(const QString& area, int currentAccount, int accounting);

// One point of issue of a branch and the numerator the type draws from there.
struct Point {
    QString branch, point, name;
    QString numerator, numeratorName, last; // empty when none is assigned
};
// Every point not cancelled, by branch and code, with the type's numerator for it.
QList<Point> Punt_lee(const QString& typeCode);
// Rewrites the type's numerators per point: one row per point that has a numerator. While the
// points are validated, the rows of points cancelled since (which no list shows) stay.
bool Punt_grb(int typeKey, const QList<Point>& points, bool validated);

} // namespace velmor::doctypes
