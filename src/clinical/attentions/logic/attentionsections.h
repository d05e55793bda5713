#pragma once

// The rows an attention keeps beside its record: the values of the statistical parameters, their
// evolution over the patient's attentions, the images, and the study request and prescription
// raised from it. Statements only; the sections of the attention form show and edit them.
#include "core/decimal.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmor {

// ---- statistical parameters ----

// A parameter of the clinical history as the attention offers it.
struct AttentionParameter {
    QString code;      // esta_ehc
    QString name;      // nomb_ehc
    QString kind;      // tipo_ehc: "U" title, "T" text, "N" number, "F" date, "O" options, "C" coded
    QString frequency; // frec_ehc: "O" occasional, "H" habitual
    QString parent;    // esta_ehc_padr
    bool highlighted = false;
};

// The valid parameters, titles included, in the order of orde_ehc and then esta_ehc.
QList<AttentionParameter> Esta_lst();

// A parameter's values as the attention holds them, by code, in the form they are stored: the
// text, the number as text, the date "dd/mm/yyyy", the options' codes each between double quotes
// and separated by commas, or the chosen option's code.
using ParameterValues = QMap<QString, QString>;

// The values stored for the attention.
ParameterValues Esta_lee(int attention);
// Before the save lock: the first value that its column cannot hold, told in Spanish; "" when all
// fit.
QString Esta_ctr(const QList<AttentionParameter>& parameters, const ParameterValues& values);
// Rewrites the attention's values: one row of ATENCION_ESTA per parameter with a value, in the
// column of its kind, and one row of ATENCION_OPCI per chosen option. Inside the caller's save.
bool Esta_grb(int attention, const QList<AttentionParameter>& parameters, const ParameterValues& values);
bool Esta_eli(int attention);

// "\"A\",\"B\"" <-> {A, B}.
QStringList quotedCodes(const QString& value);
QString quoteCodes(const QStringList& codes);

struct ParameterOption {
    QString code; // opci_eho
    QString name; // nomb_eho
};
// The options of a parameter by name; cancelled ones too unless `validOnly`.
QList<ParameterOption> Opci_lst(const QString& parameter, bool validOnly);
// The names of the given option codes, in name order; codes the master lacks give nothing.
QStringList Opci_nom(const QString& parameter, const QStringList& codes);

// The value of a typed number as the attention keeps it: its plain text with a decimal comma,
// "" when it is blank or 0 (the grid shows no zero). A text that is no number read whole is kept
// as typed, for the check to refuse it.
QString numberValue(const QString& typed);

// ---- evolution ----

// One earlier value of the parameter for the patient.
struct EvolutionLine {
    int attention = 0; // aten_rgt
    QDateTime date;    // fech_ate
    QString detail;    // the value as shown: the options' names, else whatever value is stored
    QString professional;
    std::optional<Decimal> number; // nume_ats
};
struct EvolutionRange {
    std::optional<Decimal> minimum, maximum, interval; // rang_ehc_mini, rang_ehc_maxi, inte_ehc
};
// The patient's values of the parameter over every attention, cancelled ones included: newest
// first for the list, oldest first for the chart; attentions of one moment by their numbers.
QList<EvolutionLine> Evol_lee(const QString& patientCode, const QString& parameter, bool oldestFirst,
                              EvolutionRange* range = nullptr);

// The value axis of a parameter's chart: the parameter's range, widened by whole intervals to a
// value outside it, and the divisions between its ends.
struct EvolutionAxis {
    double minimum = 0;
    double maximum = 0;
    int divisions = 0; // 0: no interval to divide by
};
EvolutionAxis Evol_eje(const EvolutionRange& range, const QList<Decimal>& values);

// ---- images ----

struct AttentionImage {
    int slot = 0;     // secu_ati, 1 to 10
    QString path;     // arch_ati: the file as it was chosen
    QString name;     // nomb_ati
    QByteArray bytes; // imag_ati
};
QList<AttentionImage> Imag_lee(int attention);
bool Imag_grb(int attention, const QList<AttentionImage>& images);
bool Imag_eli(int attention);

// ---- the study request and the prescription raised from the attention ----

// One grid row that counts, by its row number.
struct RaisedLine {
    int row = 0;
    QString code;             // prac_esp / medi_rem; empty when the row holds only a free text
    QString presentation;     // prsn_rem
    QString detail;           // deta_esp / deta_rem
    QString dose;             // dosi_rem
    QString name;             // read back: the practice's or the medicine's name
    QString presentationName; // read back: the presentation's name
};
struct RaisedVoucher {
    QList<RaisedLine> lines;
    QString detail;     // the additional detail as plain text
    QString detailRich; // and as rich text; empty when the box holds no text
    QString assignee;   // pres_est / farm_rec: the provider's or the pharmacy's code
};

// The request (or prescription) raised from the attention: its key, 0 when none.
int Estu_atn(int attention);
int Rece_atn(int attention);
// Its lines and texts as stored, for loading the grids.
RaisedVoucher Estu_lee(int attention);
RaisedVoucher Rece_lee(int attention);
// Writes the request raised from the attention, after the attention's own row (its date,
// patient, professional, institution, diagnosis and user are taken from it). A request already
// raised keeps its key and number, and the lines whose practice did not change keep what other
// forms recorded on them. With no line the request is removed, unless others have worked on it.
bool Estu_grb(int attention, const RaisedVoucher& request);
bool Rece_grb(int attention, const RaisedVoucher& prescription);
// Removes them with everything hung on them (the attention's "Eliminar").
bool Estu_eli(int attention);
bool Rece_eli(int attention);

// The additional detail that the attention keeps of its request ("estu") or prescription ("medi")
// in its detail row, plain and as rich text.
struct DetailText {
    QString plain, rich;
};
DetailText Atdt_lee(int attention, const QString& which);
bool Atdt_grb(int attention, const QString& which, const DetailText& text);

// The lines of the patient's earlier requests and prescriptions, newest first: number, line,
// date, code, detail, result or presentation, dose (prescriptions) and professional.
struct HistoryLine {
    QString number;
    int line = 0;
    QDateTime date;
    QString code, detail, third, dose, professional;
};
QList<HistoryLine> Estu_his(int patient);
QList<HistoryLine> Rece_his(int patient);

} // namespace velmor
