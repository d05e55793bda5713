#pragma once

// What the history browser reads of one patient, tab by tab: the user's professional, the
// filter lists, the attentions and the evolution of a parameter (both under the filters), the
// images, the study requests with the laboratory results, and the prescriptions (the patient's
// whole record). Reads only.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace velmor {

// The diagnosis and episode chosen in the browser; 0 is no filter.
struct HistoryFilters {
    int diagnosis = 0; // diag_rgt
    int episode = 0;   // epis_rgt
};

// The professional the user is (empty texts when none).
struct UserProfessional {
    QString code; // prof_prf
    QString name; // nomb_prf
};
UserProfessional Chis_prf(int user);

// The statements of the filter combos (key, name): the diagnoses not cancelled that the patient's
// attentions carry, each once, by name; the patient's episodes not cancelled, by name.
QString Diag_sql(int patient);
QString Epis_sql(int patient);

// ---- attentions ("Libre") ----

struct FreeAttention {
    int key = 0; // aten_rgt
    QString plain;
    QString rich; // deta_atd_rtfs as stored
    QDateTime date;
    QString professional; // nomb_prf; empty without one
};
// The patient's attentions with their text row, newest first (the same moment by number, highest
// first); a phrase keeps those whose text holds it.
QList<FreeAttention> Aten_lst(int patient, const HistoryFilters& filters, const QString& phrase = QString());
// The number aten_ate of an attention; "" when none has the key.
QString Aten_nro(int attention);

// ---- the evolution of a parameter ("Parámetros") ----

struct EvolutionValue {
    int attention = 0; // aten_rgt
    QDateTime date;
    QString detail; // the value as shown: the chosen options' names, else whatever is stored
    QString professional;
};
// The values the patient's attentions recorded for the parameter, newest first (the same moment
// by number, lowest first); attentions without a professional give none.
QList<EvolutionValue> Evol_lst(int patient, const QString& parameter, const HistoryFilters& filters);

// ---- images ----

struct StoredImage {
    QString origin; // "A" an attention's, "E" a study request's
    QDateTime date;
    int record = 0;   // aten_rgt / estu_rgt
    int sequence = 0; // secu_ati / secu_esi
};
// The newest `limit` images of the patient's attentions and study requests, by date and then
// record key, both descending; no picture bytes.
QList<StoredImage> Imgs_lst(int patient, int limit);
// The picture of one image, read alone.
QByteArray Imgs_byt(const StoredImage& image);

// ---- study requests and laboratory results ----

struct HistoryStudy {
    int key = 0; // estu_rgt
    QDateTime date;
    QString service; // nomb_srv
};
// The patient's requests with their text row, newest first.
QList<HistoryStudy> Estu_lst(int patient);
// The number estu_est of a request; "" when none has the key.
QString Estu_nro(int request);

struct StudyLine {
    int request = 0;
    int line = 0;     // secu_esp
    QString practice; // prac_esp
    QString detail;   // the practice's name followed by the line's own detail
    QString result;   // resu_esp in one line: no carriage returns, a blank for each line feed
};
QList<StudyLine> Estu_prc(int request);

// A row of the comparison table: a practice with a result, or one of its parameters.
struct ResultRow {
    QString practice; // prac_pra
    QString practiceName;
    int parameter = 0; // ppra_prc
    QString parameterName;
};
// Every practice parameter with at least one result in the patient's protocols, by practice code
// and then the parameter's display order.
QList<ResultRow> Resu_fil(int patient);

struct ResultCell {
    int protocol = 0; // prot_rgt
    QDateTime date;   // fech_prt
    QString practice;
    int parameter = 0;
    QString result;
};
// Every result of the patient's protocols, by protocol date and then key.
QList<ResultCell> Resu_cel(int patient);

// ---- prescriptions ----

struct HistoryPrescription {
    QString number; // rece_rec
    QDateTime date;
    QString professional;
};
// The patient's prescriptions with their text row, newest first; a medicine text keeps those with
// a line whose medicine name or detail holds it.
QList<HistoryPrescription> Rece_lst(int patient, const QString& medicine = QString());

struct HistoryPrescriptionLine {
    QString number;
    int line = 0;     // secu_rem
    QString medicine; // the medicine's name followed by the line's detail
    QString presentation;
    QString dose;
};
QList<HistoryPrescriptionLine> Rece_med(const QString& number);

} // namespace velmor
