#pragma once

// The laboratory protocol: the result sheet of one authorised study request, filled by the staff
// of the request's service. Its number, the requests a new one is offered, the reading of a stored
// one, its charges and its save live here; the form only shows them.
#include "clinical/studies/logic/studyresults.h"
#include "masters/logic/vouchercharges.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace velmor {

class Recordset;

// The origin of a protocol's charges.
inline const QString ProtocolOrigin = QStringLiteral("PRT");

// The number as stored: the numeric value of what was typed in eight digits ("42" gives
// "00000042"; text that is no number gives "00000000").
QString Prot_num(const QString& typed);
// The highest stored number plus `step`, in eight digits (none stored counts as 0). Empty when
// the next number no longer fits the column.
QString Prot_ult(int step);

// The stored protocol's header as the form reads it. Outside "Ver" (`anyService` false) a
// protocol is found only when its request belongs to a service `user` works in; a protocol
// without its detail row, or whose request has no patient or service, is never found.
QString Prot_sql(const QString& number, bool anyService, const QString& user);
struct ProtocolHeader {
    bool found = false;
    bool cancelled = false;
    int key = 0;     // prot_rgt
    int request = 0; // estu_rgt
    QString requestText;
    int patientKey = 0;
    QString patientCode, patientName;
    QString professionalCode, professionalName;
    int coverage = 0; // the patient's coverage now
    QString plan;     // and plan
    QString state;    // "P", "F" or "" (shown as "P")
    QDate date, sampleDate;
    QString sample, requester, observation;
    QString updatedBy;
    QDateTime updatedAt;
};
// The header from a row of Prot_sql (null: not found).
ProtocolHeader Prot_cab(const Recordset* row);
ProtocolHeader Prot_lee(const QString& number, bool anyService, const QString& user);

// A practice of a protocol or of a request.
struct ProtocolPractice {
    int sequence = 0; // secu_ptp (secu_esp of the request for a new protocol)
    QString code, name;
};
// A row of the results grid: a practice row, then one row per parameter currently defined for it.
struct ResultGridRow {
    bool practice = false;
    int sequence = 0;
    QString code = {}; // practice code
    int parameter = 0; // ppra_prc; 0 on a practice row
    QString name = {}; // practice or parameter name
    QString result = {}, validatedBy = {};
    QDateTime validatedAt = {};
};
// The stored protocol's practices by sequence and its results grid; a stored result is placed in
// the row of its practice sequence and parameter number, and one whose parameter was removed
// from the practice does not show.
QList<ProtocolPractice> Prot_prc_lee(const QString& number);
QList<ResultGridRow> Prot_res(const QString& number);

// A request a new protocol may be opened on: the patient's name and the request's number.
struct OfferedRequest {
    int key = 0;
    QString text;
};
// The authorised, not cancelled requests of `user`'s services that have no protocol at all (a
// cancelled protocol counts), by the patient's name.
QList<OfferedRequest> Estu_ofr(const QString& user);

// What choosing a request loads into a new protocol: only the practices that have result
// parameters, with one row per parameter in display order.
struct RequestLoad {
    bool found = false;
    int patientKey = 0;
    QString patientCode, patientName;
    QString professionalCode, professionalName;
    int coverage = 0;
    QString plan, requester;
    QList<ProtocolPractice> practices;
    QList<ResultGridRow> rows;
};
RequestLoad Estu_car(int request);

// The charges of the request's practices, grouped by charge and summed (a practice requested
// twice counts twice), with no coverage, plan or professional: the form stamps them.
QList<ChargeRow> Prot_crg(int request);

// The earlier results of a parameter for a patient (by code), newest protocol first.
struct EarlierResult {
    int protocol = 0;
    QDate date, sampleDate;
    QString sample, value;
};
QList<EarlierResult> Prot_his(const QString& practice, int parameter, const QString& patient);

// The name of the parameter's value of that abbreviation; empty when the list has none.
QString Prot_abr(const QString& practice, int parameter, const QString& abbreviation);

// An image slot of a protocol.
struct ProtocolImage {
    int slot = 0;     // secu_pti, 1 to 8
    QString path;     // arch_pti: the file the picture was chosen from
    QByteArray bytes; // imag_pti
};
QList<ProtocolImage> Prot_img(int protocol);
// The file name of a path: the text after its last "\" or "/" (the whole path when it has none).
QString Prot_arc(const QString& path);

// A result typed in the grid.
struct ResultLine {
    int sequence = 0;
    QString practice;
    int parameter = 0;
    QString name, result;
};

// Everything "Nuevo" and "Abrir" write.
struct ProtocolSave {
    QString number; // "Abrir": the protocol's; "Nuevo": taken inside the lock and written back
    int key = 0;    // prot_rgt: written back by "Nuevo"
    int request = 0;
    QString patientCode, professionalCode;
    QString state; // "P", "F" or "" (Null)
    QDate date;    // the charges' date
    QString observation, requester, sample;
    QDate sampleDate;
    QList<ProtocolPractice> practices;
    QList<ResultLine> results; // only those with a result
    QList<ProtocolImage> images;
    bool charges = false; // the charges frame is shown: the lines replace the stored ones
    QList<VoucherChargeLine> lines;
    ResultsSeen seen; // what the form read of the request's practice results
};

// Why the protocol cannot be stored ("" when it can): a value longer than its column.
QString Prot_ref(const ProtocolSave& s);

// Inside the save lock, for "Nuevo" and "Abrir". Results are copied into the request's practices
// without overwriting what the study-results form stored since the protocol was read. A result
// keeps its validation only while it is the text that was validated; a result whose parameter no
// longer has the number and name the grid showed refuses the save. False when a statement
// failed or the save is refused (then *refusal says why); the caller rolls back.
bool Prot_grb(ProtocolSave& s, const QString& action, const QString& user, QString* refusal);

// The key of the protocol of the number; 0 when none.
int Prot_key(const QString& number);
// "Anular" toggles the protocol's cancellation and its charges' with it, so that a cancelled
// protocol is not billed.
bool Prot_anu(int protocol);
// "Eliminar": the protocol with its detail rows and charges; what was copied into the request stays.
bool Prot_eli(int protocol);

} // namespace velmor
