#pragma once

// The nursing sheet: the execution rows of medical indications still pending for the patients in
// a bed, and the two marks a nurse writes on one of them (done with a note, or annulled). Each
// mark is written inside the save lock and only on a row still pending, so two nurses marking the
// same row are served one after the other and the second is told.
#include <QDateTime>
#include <QList>
#include <QString>

namespace velmor {

class SaveForm;

struct PendingExecution {
    int indication = 0; // indi_rgt
    int sequence = 0;   // secu_iie
    QDateTime due;
    QString bedCode, bedName, patient, text, diagnosis;
};

// Pending rows (neither done nor annulled) of indications in force, for patients lying in a bed of
// the type (0: any), by due time.
QList<PendingExecution> Penf_lis(int bedType);

enum class MarkResult { Done, Taken, Refused, Failed };
inline const QString TakenMessage =
    QStringLiteral("La Ejecución Ya Fue Registrada por Otro Usuario, Actualice la Planilla !!");

// Marks the row done by the user with the note (plain text kept as typed, Null when blank).
MarkResult Ejec_efe(SaveForm* form, int indication, int sequence, const QString& plain, const QString& rich,
                    const QString& user);
// Annuls the row in the user's name.
MarkResult Ejec_anu(SaveForm* form, int indication, int sequence, const QString& user);

// The number of the indication of the key ("" when there is none).
QString Indi_num(int indication);

} // namespace velmor
