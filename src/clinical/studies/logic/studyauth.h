#pragma once

// The authorisation of a study request. A user entitled to the request's service authorises it
// at once, inside the request's own save; every other request waits in the authorisation queue,
// whose confirmation rewrites the request's charges ("EST") and stamps it, as one save under the
// save lock: of two workstations confirming one request, the first stands and the second is told.
#include "masters/logic/tariff.h"
#include "masters/logic/vouchercharges.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace velmor {

class SaveForm;

namespace study {
// The charges of a request are kept under this origin, by the request's key.
inline const QString Origin = QStringLiteral("EST");
inline const QString AlreadyAuthorised = QStringLiteral("Solicitud de Estudios ya Autorizada !!");
inline const QString Liquidated = QStringLiteral("Existen Cargos Liquidados !!");
} // namespace study

// Whether `user` (the login name) may authorise the requests of the service (SERVICIO_AUTO).
bool Serv_aut(int service, const QString& user);

// The immediate authorisation of the request's save: when `user` may authorise the requests of
// `service`, the request (estu_rgt) is stamped with the server's time and the user; otherwise it
// is left as it was, an earlier authorisation too. Runs inside the caller's save; false only when
// the statement failed.
bool Estu_aut(int request, int service, const QString& user);

// Stamps the request authorised by `user` now, whatever the service: the "Autorizar" action of
// the request form, whose right comes from the command bar. Runs inside the caller's save.
bool Estu_mar(int request, const QString& user);

// Whether the request is authorised now, read from the database (a list may be stale).
bool Estu_esa(int request);

// One request of the authorisation queue.
struct QueueRow {
    int key = 0; // estu_rgt
    QString service, number;
    QDateTime date;
    QString patient, patientName;
    int coverage = 0; // obra_rgt of the patient's coverage; 0 when he has none
    QString coverageName, plan;
    QString professional, professionalName; // prof_prf, nomb_prf of the requester
    QString authorisedBy;
    QDateTime authorisedAt; // invalid while pending
    bool admitted = false;  // the patient has an open admission
};

// The uncancelled requests by date: the pending ones whatever their date, or (not `pending`)
// those of the days `from` to `to`, authorised and pending alike. Patients without coverage are
// listed too: their requests wait like any other.
QList<QueueRow> Cons_aes(bool pending, const QDate& from, const QDate& to);

// The default charges of the request's practices: one "P" line per practice that has a charge,
// quantity "1", with the patient's coverage and plan and the requesting professional.
QList<ChargeRow> Estu_peg(int request);

// What the queue's confirmation writes.
struct StudyAuthorisation {
    int request = 0;   // estu_rgt
    QString user = {}; // the login name
    QList<VoucherChargeLine> lines = {};
    QList<ChargeLine> limitLines = {}; // the same lines for the consumption limits
};

enum class AuthResult { Done, AlreadyAuthorised, Liquidated, OverLimit, Refused, Failed };

struct AuthDone {
    AuthResult result = AuthResult::Failed;
    QString message; // the refusal to show (AlreadyAuthorised, Liquidated, OverLimit, a quantity)
};

// The confirmation of the queue, as one save under the lock: the request still pending, its
// charges not liquidated and within the consumption limits, its "EST" charges rewritten from
// `lines` (none when empty) and the request stamped with the server's time and the user.
// Refused: the lock was not taken (the lock has told why); Failed: nothing was kept. Every other
// refusal changes nothing and comes with its message for the caller to show.
AuthDone Auto_grb(SaveForm* form, const StudyAuthorisation& a);

} // namespace velmor
