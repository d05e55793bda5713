#pragma once

// The results of a study request: the general result, one rich result per requested practice,
// one value per parameter of the chosen result model, and up to eight images. The request itself
// is kept by the study request form; these procedures read it and write only its result columns.
//
// Two writers share the practices' results (resu_esp): the results form and the laboratory
// protocol save. Neither may overwrite what the other stored after it read the request. A writer
// reads a ResultsSeen when it opens the request and hands it back to its save, which runs inside
// the save lock: a practice row whose result changed since it was read is left as the other writer
// stored it, unless this writer's user changed that row too, which refuses the whole save. The
// request's own results (general text, model values, images) are refused when another window
// saved them meanwhile.
#include "clinical/studies/logic/studies.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace velmor {

// The request's number as stored (Estu_num) and its look-up (Estu_bus) are the request form's.

// The request with its detail, professional and patient; found is false when any is missing.
struct StudyRequest {
    bool found = false;
    int key = 0; // estu_rgt
    QString number, date;
    QString professionalCode, professionalName;
    int patientKey = 0;
    QString patientCode, patientName;
    QString model;            // mres_esd
    QString result, richText; // resu_esd, resu_esd_rtfs
};
StudyRequest Resu_est(const QString& number);

// A requested practice and its result.
struct ResultPractice {
    int sequence = 0; // secu_esp
    QString code;     // prac_esp
    QString detail;   // the practice's name followed by the line's text
    QString richText; // resu_esp_rtfs
};
QList<ResultPractice> Resu_prc(const QString& number);

// A parameter of a model with the value stored for the request (empty when none), in the order
// the results entry lists them: by order, then by code.
struct ModelValue {
    QString code, name, value;
};
QList<ModelValue> Resu_par(const QString& number, const QString& model);

// An image slot of the request.
struct StudyImage {
    int slot = 0;     // secu_esi, 1 to 8
    QString path;     // arch_esi: the file as it was chosen
    QString name;     // nomb_esi
    QByteArray bytes; // imag_esi
};
inline constexpr int ImageSlots = 8;
QList<StudyImage> Resu_img(int request);

// What a writer read of a request's results: a fingerprint of each practice's result by its
// sequence, and one of the request's own results.
struct ResultsSeen {
    int request = 0;
    QMap<int, QString> practices;
    QString own;
};
ResultsSeen Resu_vis(int request);
// The practice sequences of `seen` whose result is no longer what was read.
QList<int> Resu_cmb(const ResultsSeen& seen);

// What a writer of the practices' results does with one practice inside its save, from what it
// read (`seen`), what the practice holds now (`now`, read inside the lock) and whether its own
// user changed that practice: write it, keep what another writer stored since, or refuse the save.
enum class PracticeWrite { Write, Keep, Refuse };
PracticeWrite Prac_per(const ResultsSeen& seen, const ResultsSeen& now, int sequence, bool changedHere);

// The laboratory protocol's copy of its results into the request's practices, inside its save
// lock: each practice row of a code in `practices` gets as its plain result one line per result
// of that code ("\r\n", the parameter's name, ":" and the result, in grid order; '' for none),
// so a practice requested twice holds the results of both. Rows of other practices are left
// alone. A row whose result changed since `seen` was read refuses the save (the protocol's user
// opens the protocol again); nothing is written then. False on refusal or a failed statement.
struct ProtocolLine {
    QString practice, name, result;
};
bool Prot_prc(const ResultsSeen& seen, const QStringList& practices, const QList<ProtocolLine>& lines,
              QString* refusal);

// A practice's result as the form holds it.
struct PracticeResult {
    int sequence = 0;
    QString plain, richText;
    bool changed = false; // edited since the request was read
};
// Everything the results form writes for "Nuevo" and "Abrir".
struct StudyResults {
    int request = 0;
    QString model; // "" for none
    QString plain, richText;
    QList<PracticeResult> practices; // those holding a rich text; only the changed ones are written
    QList<ModelValue> values;        // those holding a value (code and value)
    QList<StudyImage> images;
};

// Why the results cannot be stored ("" when they can): a value longer than its column.
QString Resu_ref(const StudyResults& results);

// Inside the save lock. False when a statement failed or the save is refused (then *refusal says
// why); the caller rolls back. A value whose parameter no longer has the code and name the grid
// showed (the model renumbered meanwhile) refuses the save.
bool Resu_grb(const StudyResults& results, const ResultsSeen& seen, const QString& user, QString* refusal);
// Removes every result of the request that is as it was read; the model chosen stays.
bool Resu_eli(const ResultsSeen& seen, QString* refusal);

// What the print of a request writes into sheet 2 of its template.
struct ResultSheet {
    bool found = false;
    QString model;
    QByteArray templateBytes;      // the model's stored template; empty when it has none
    QStringList request;           // row 2, A:K
    QVariantList patient;          // row 4, A:Y; the age (T) a number
    QList<QStringList> parameters; // rows 10 on: code, name, value
};
ResultSheet Resu_hoj(const QString& number, const QDate& today);

// The professional of the code prints study results on saving.
bool Prof_imp(const QString& professional);

} // namespace velmor
