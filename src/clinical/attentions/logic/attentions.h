#pragma once

// The attention record's statements that need no window: its number, the professional's
// attention profile, the patients a new attention offers, the appointment marks, and what the
// save writes beside the bound columns.
// The forms that choose an attention's patient read his key by Paci_key.
#include "lookups/logic/patientkey.h"

#include <QDate>
#include <QList>
#include <QString>

namespace velmor {

// The number as stored, from what was typed: its leading digits in eight digits ("15" and
// "15AB" give "00000015"; no leading digit gives "00000000").
QString Aten_num(const QString& typed);
// The highest stored number plus `step`, in eight digits (none stored counts as 0). Empty when
// the next number no longer fits the column.
QString Aten_ult(int step);

// What the professional's profile makes of the attention form.
struct AttentionProfile {
    bool found = false;   // a professional with the profile
    bool history = false; // the patient is typed by number (hist_prf)
    bool free = false, graphic = false, statistics = false, structured = false, images = false;
    bool practices = false, medicines = false, charges = false;
    QString practiceEntry, medicineEntry; // "C" coded, "L" free text
    QString defaultCharge;                // carg_crg of the default attention charge; "" when none

    int detailTabsPerRow() const { return 3 + int(practices) + int(medicines); }
    // The graphic tab counts even when its template is missing.
    int evolutionTabsPerRow() const;
};
// The profile of the logged user's own professional (cancelled or not); not found when the
// user has none.
AttentionProfile Perf_usu(int user);
// The profile of the professional of the code, found only while the professional is valid.
AttentionProfile Perf_prf(const QString& code);
// The code and the name of the logged user's own professional ("" when none).
QString Prof_usu_cod(int user);
QString Prof_nomb(const QString& code); // of a valid professional only

// A patient offered to a new attention: the code, the text shown.
struct OfferedPatient {
    QString code, text;
};
// Area "AMB": today's appointments of the user's professional, by time; those who arrived and
// have not left, or every one when the professional does not require attendance.
QList<OfferedPatient> Paci_amb(int user, const QDate& today);
// Any other area: the admitted patients by name, with their bed when they have one.
QList<OfferedPatient> Paci_int();

// Choosing the patient of a new attention: his first open appointment of today with the
// professional is marked arrived (when not yet) and in attention. Outside the save lock.
bool Turn_mar(const QString& professional, int patient, const QDate& today);
// The save of a new attention: that appointment is left now.
bool Turn_sal(int professional, int patient, const QDate& today);

// What the save writes beside the bound columns: the user, the admission (Inte_vou: `stored` is
// the patient the attention had before this save, 0 for a new one) and the three plain texts (each
// right-trimmed, Null when blank).
struct AttentionTexts {
    QString detail, studies, medicines;
};
bool Aten_grb(int attention, int patient, int stored, const QString& user, const AttentionTexts& texts);
// The patient keeps the voucher's diagnosis when one is given; the presumptive text is stored as
// it is passed.
bool Diag_grb(const QString& patient, int diagnosis, const QString& presumptive);
// Eliminar: the attention with every row that hangs on it (parameters, options, images, its
// charges, its raised study request and prescription with their own charges).
bool Aten_eli(int attention);
// The tariffing (aran_rgt) of the attention's charges; 0 when it has none.
int Aten_tar(int attention);

} // namespace velmor
