#pragma once

// Surgeries (CIRUGIAS_PRIN with CIRUGIAS_DETA and the team CIRUGIAS_EQUI): a patient, the
// admission open at the last save (none when the patient was not admitted), a type, the
// modality and state, two rich texts and the team picked from the surgical-team members. The
// authorisation stamps the surgery; only pending and authorised ones are charged ("CIR") and
// printed. A surgery without an admission goes the whole way: it is authorised, charged and
// printed with the admission's cells left empty.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace velmor {

inline const QString SurgeryOrigin = QStringLiteral("CIR");
inline const QString SurgeryAuthorised = QStringLiteral("Cirugía ya Autorizada !!");

// The highest surgery number stored, plus `step`, as eight digits; "" when exhausted (Nume_max).
QString Ciru_ult(int step);

// A surgical-team member as the surgery's four lists show it.
struct TeamMember {
    int key = 0; // equi_rgt
    QString name, roleCode, roleName;
    bool ticked = false; // on the surgery's team
};
// Every active member with a role, by name, ticked when on the team of the surgery of the number.
QList<TeamMember> Equi_lee(const QString& number);
// The list a role's code goes to: 0 surgeons, 1 assistants, 2 anaesthetists, 3 the others.
int teamList(const QString& roleCode);
// The member's item text; in the last list the role's name follows in brackets.
QString teamText(const TeamMember& m);

// The open admission of the patient (its number), the current bed's code and the admission's
// diagnosis (rich text); empty when the patient is not admitted.
struct OpenAdmission {
    QString number, bed, diagnosis;
};
OpenAdmission Leer_int(const QString& patientNumber);

// What a "Nuevo" or "Abrir" writes besides the form's bound columns.
struct SurgeryData {
    int key = 0;                // ciru_rgt
    QString patient;            // paci_pac
    QString diagnosis, details; // the plain texts of the two rich texts
    QList<int> team;            // equi_rgt of the ticked members, list by list
};
// Inside the save lock: the surgery's date, patient, the patient's admission at this moment,
// the plain texts and the team.
bool Ciru_grb(const SurgeryData& s);
// Inside the save lock: the surgery with its detail, team and "CIR" charges.
bool Ciru_eli(int key);

// One row of the authorisation list: a surgery and one of its surgeons.
struct AuthorisationRow {
    int key = 0;
    QString number;
    QDateTime date;
    bool urgent = false;
    QString patient, patientName, member, memberName, diagnosis, authorisedBy;
    QDateTime authorisedAt;
};
// The active surgeries with a surgeon: the unauthorised ones (`pending`), else those of the days.
QList<AuthorisationRow> Cons_aut(bool pending, const QDate& from, const QDate& to);
// Stamps the surgery with the moment and the user; false when it was already authorised (the
// first authorisation stands).
bool Ciru_aut(int key, const QString& user);
// Whether the surgery is authorised.
bool Ciru_esa(int key);

// The select of the pending and authorised surgeries for a combo: key, then
// "patient  (number)", by patient name.
QString Ciru_pen();

// The surgery as its charges form shows it; key 0 when it is not found.
struct SurgeryHead {
    int key = 0;
    QString number, patient, patientName, plan, professional;
    int coverage = 0;
    QDate date;
};
SurgeryHead Ciru_cab(int key);

// The data sheet of the printed surgery forms: rows 1 to 4 (number, date, modality, diagnosis;
// patient, name, bed, age, sex; coverage, plan, member number; admission, start, end) and one
// row per team member (role, name, licence) by the role's order and name. Empty rows when the
// surgery is not found.
struct SurgerySheet {
    QList<QList<QVariant>> head;
    QList<QList<QVariant>> team;
};
SurgerySheet Ciru_hoj(int key, const QDate& today);

} // namespace velmor
