#pragma once

// Medical indications of admitted patients (INTEINDI_PRIN with INTEINDI_DETA) and their execution
// schedule (INTEINDI_EJEC): one row per planned application, which the nursing sheet marks done
// or annulled. A re-save never takes back what the nurses marked.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace velmor {

// `from` moved on `times` intervals "HH:mm" (HH hours and mm minutes each), to the minute.
QDateTime Inte_sum(const QDateTime& from, const QString& interval, int times);
// The last execution: the second plus (count - 2) intervals; invalid without a second.
QDateTime Indi_ulti(const QDateTime& second, int count, const QString& interval);
// The due times of rows 1 to count: row 1 at the first, row k at the second plus (k - 2)
// intervals. A count of 1 (or less) gives the first alone.
QList<QDateTime> Indi_cro(const QDateTime& first, const QDateTime& second, int count, const QString& interval);

// The highest indication number stored plus `step`, eight digits; "" when exhausted (Nume_max).
QString Indi_ult(int step);

// What the form saves of an indication besides its number.
struct Indication {
    int key = 0;          // indi_rgt
    QString number;       // indi_ini
    QString patient;      // paci_pac of the patient chosen
    QString professional; // prof_prf typed; one that does not exist is stored as none
    QString mode;         // "S" simple, "R" repetitive
    int count = 1;        // cant_iid
    QString interval;     // inte_iid "HH:mm"; "" for none
    QDateTime first, second, last;
    int line = 0;  // posi_iid_impr, the print start line
    QString plain; // deta_iid
    QString rich;  // deta_iid_rtfs, Qt rich text
};

// Inside the save lock: why a new indication of the patient (paci_pac) cannot be written ("" when
// it can): one discharged or moved out of his bed since the form offered him would never reach
// the nursing sheet.
QString Indi_why(const QString& patient);
// Inside the save: the new indication's rows under the number; its key, 0 when it failed.
int Indi_nue(const QString& number);
// The key of the indication of the number, 0 when there is none.
int Indi_key(const QString& number);
// Inside the save: writes the indication (key set) with the server's moment as its date. A new
// one takes the patient's current admission, a stored one keeps its own. The execution rows
// follow the schedule; rows the nursing sheet marked done or annulled are kept as they are.
bool Indi_grb(const Indication& i, bool isNew, const QString& user);
// Inside the save: "Anular" toggles the cancellation; the execution rows stay.
bool Indi_anu(int key);
// Inside the save: the indication and its execution rows are deleted.
bool Indi_eli(int key);
// Whether the nursing sheet marked a dose of the indication as given: such a record is not
// deleted with it.
bool Indi_apl(int key);

// One execution row as the indication form lists it.
struct Execution {
    int sequence = 0;
    QDateTime due;
    QString doneBy;
    QDateTime doneAt;
    QString note;
    QString annulledBy; // altabaja, when the row is annulled
    bool annulled = false;
};
// The execution rows of the indication, by due time.
QList<Execution> Ejec_lee(int key);

} // namespace velmor

namespace velmor {

// The data sheet of the indication's header: row 1 (A:G: number, date, professional's code and
// name, admission diagnosis without carriage returns, bed code and name) and row 2 (the patient
// block A:Y). Nothing found without a professional or an admission detail.
struct IndicationSheet {
    QVariantList record;
    QVariantList patient;
    bool found() const { return !record.isEmpty(); }
};
IndicationSheet Indi_hoj(int key, const QDate& today);
// The rows of the body print: the indication's moment "dd/mm/yyyy HH:mm", then every line of the
// text (carriage returns dropped; an empty line keeps its row, a final line feed adds none).
QStringList Indi_lin(int key);
QStringList Indi_lin(const QDateTime& at, const QString& text);

} // namespace velmor
