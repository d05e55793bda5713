#pragma once

// The study request's statements that need no window: its number, what the logged user's
// professional makes of the practices grid, the lines and answers it shows, what the save writes
// beside the bound columns, its removal and the data of its printout.
#include <QList>
#include <QString>
#include <QStringList>

namespace velmor {

// The number as stored, from what was typed: its leading digits in eight digits ("123" gives
// "00000123", "12A" gives "00000012", no leading digit "00000000").
QString Estu_num(const QString& typed);
// The highest stored number (cancelled requests included) plus `step`, in eight digits; empty
// when the next number no longer fits the column.
QString Estu_ult(int step);

// The logged user's professional, as the request form takes it: whether the user is one, its
// code and how it enters practices ("L" free text, anything else coded).
struct StudyProfessional {
    bool found = false;
    QString code, entry;
    bool freeEntry() const { return entry.trimmed() == QLatin1String("L"); }
};
StudyProfessional Prof_est(int user);
// The name of a professional in force by its code; "" when none.
QString Prof_nom(const QString& code);

// A practice line: its grid row (secu_esp), the practice code, the free text and the practice's
// name (read back).
struct StudyPractice {
    int row = 0;
    QString code, detail, name;
};
// The request's lines in the order they were saved.
QList<StudyPractice> Estu_pra(int request);
// The practices a composed practice stands for, each at row (start + its position - 1).
QList<StudyPractice> Prac_cmp(const QString& practice, int start);

// A requirement of the destination service with the request's answer.
struct StudyAnswer {
    int requirement = 0; // requ_srq
    QString name, answer;
};
// The answers the request keeps, for requirements the service still has, in the service's order.
QList<StudyAnswer> Estu_req(int request);
// The requirements of the service, in their order, with no answers.
QList<StudyAnswer> Serv_req(int service);

// One practice of the patient's earlier requests, newest request first.
struct EarlierPractice {
    QString number;
    int row = 0;
    QString date, code, detail, result, professional;
};
QList<EarlierPractice> Prac_his(int patient);

// What the save writes beside the bound columns of the request.
struct StudySave {
    int request = 0; // estu_rgt
    int stored = 0;  // the patient it had before this save (0 for a new one): see Inte_vou
    int service = 0; // serv_rgt, 0 for none
    QString user;    // the logged user's name
    QString detail;  // the additional details as plain text
    QList<StudyPractice> practices;
    QList<StudyAnswer> answers;
};
// Inside the save: the user and the admission on the request (Inte_vou), the plain details,
// the practice lines (a line that keeps its row and its practice keeps the results recorded on
// it), the answers, and the authorisation when the user may authorise the service's requests.
bool Estu_grb(const StudySave& s);
// "Eliminar": the request with its details, lines, answers, results, images and charges.
bool Estu_bor(int request);
// Why the request cannot be deleted: a laboratory protocol made on it, which would be left
// without its request. Empty when nothing holds it.
QString Estu_ref(int request);
// The request's key by its number; 0 when none.
int Estu_key(const QString& number);

// What choosing a patient sets on the request: his statistical diagnosis, coverage and plan.
struct StudyPatient {
    bool found = false;
    QString diagnosis, coverage, plan; // the codes of the combos; "" for none
};
StudyPatient Paci_est(int patient);

// The request by number for its public look-up.
struct StudyFound {
    bool found = false, cancelled = false;
    QString date; // fech_est as text
};
StudyFound Estu_bus(const QString& number);

// The printout's data: sheet 6 of the template "FRMESTU" gets row 2 (number, date, professional,
// user's code and name), row 4 (patient's number and name), the practices from row 10 and the
// answers from row 20; more than ten practices move the answers down below the last one.
struct StudyCells {
    int row = 0;
    QStringList values;
};
struct StudyPrintout {
    bool found = false;
    int sheet = 0; // the service's print sheet (hoja_srv); 0 when the request was not read
    QList<StudyCells> cells;
};
StudyPrintout Estu_hoj(int request);

} // namespace velmor
