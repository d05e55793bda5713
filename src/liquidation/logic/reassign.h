#pragma once

// The reassignment of charge lines not yet liquidated to their coverage: the lines of a patient,
// a professional or a coverage listed at their coverage price, and written back with another
// coverage, plan and professional. A line liquidated to its coverage meanwhile is never moved.
#include "core/decimal.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace velmor {

class SaveForm;

namespace reassign {
inline const QString Liquidated = QStringLiteral("Existen Cargos Liquidados !!");
// The modes of the menu codes: by patient, by coverage, by professional.
inline const QString ByPatient = QStringLiteral("PAC");
inline const QString ByCoverage = QStringLiteral("OBR");
inline const QString ByProfessional = QStringLiteral("PRF");
} // namespace reassign

// One charge line of the list, with the codes it is written back with.
struct ReassignLine {
    int tariffing = 0; // aran_rgt
    QString origin;
    int voucher = 0; // cmpr_rgt
    QDateTime date;
    QString patient, patientName;
    QString coverage, coverageName; // obra_obr, nomb_obr of the line's coverage
    QString plan;
    QString professional, professionalName; // empty when the line has none
    int sequence = 0;                       // secu_arg
    QString charge, chargeName;
    int quantity = 0;
};

// The lines of the subject (a patient's code, a professional's code or a coverage's code, as the
// mode says) that no coverage liquidation holds, by date and voucher. Lines without a coverage
// are not listed; lines without a professional are.
QList<ReassignLine> Reas_lst(const QString& mode, const QString& subject);

// The coverage price of a charge (by its code) for the coverage (its code) and plan.
Decimal Reas_pre(const QString& charge, const QString& coverage, const QString& plan);

// Inside the caller's save: every line written with its coverage, plan and professional (by their
// codes; an unknown code is Null). False when a statement failed or when a line is held by a
// coverage liquidation now (`liquidated` is then set): nothing of it is to be committed.
bool Reas_grb(const QList<ReassignLine>& lines, bool* liquidated);

} // namespace velmor
