#pragma once

// The control a document passes before it is numbered, locked or written: the server's rules
// of the type and of the user's scope, and for a new document its stock, its repeated values,
// its application balance and its entity's credit. Every refusal is shown here; nothing of the
// document is written (only authorisation requests and their messages).
#include "documents/docform/logic/documentview.h"

#include <QDate>
#include <QString>

#include <functional>

namespace velmor::presave {

// What the control needs of the session and the form's surroundings.
struct Context {
    QString userKey;  // Urgt_par
    QString userName; // Usua_par
    QString currency; // Mone_par, the default currency
    QString mask;     // Fevl_par, the amounts' display mask
    // Sends the internal message of an authorisation request to a user or work group; returns
    // the message's key (0 when none was written).
    std::function<int(int recipient, const QString& subject, const QString& detail, int request)> message;
    // Rebuilds the proposed journal entry into the view's "Cuen_lvw" (mode "N", quick).
    std::function<void(DocumentView& view)> rebuildEntry;
};

// The check packets ("{...}{...}", empty for an empty list).
QString Pqt_venc(const docwriters::Rows& dueDates);
QString Pqt_tval(const docwriters::Rows& values, const docwriters::Rows& spotValues);
QString Pqt_vaco(const docwriters::Rows& spotValues);
QString Pqt_rela(const docwriters::Rows& related);
QString Pqt_vouc(const docwriters::Rows& vouchers);
QString Pqt_cuen(const docwriters::Rows& entryLines);

// The article lines of the grid (rows holding anything).
int Arti_cnt(const docwriters::Rows& articles);

// Comp_ctr: true when the confirmation of `action` may go on. The steps only for new
// documents follow the form's current action (the command bar's Tag in the view).
bool Comp_ctr(DocumentView& view, const QString& action, const Context& context);

// Soli_aut: asks the authorisers the query lists (columns usua_rgt, usua_usu) and waits with the
// user; true when the request was granted by the time the user stops waiting.
bool Soli_aut(const QString& authorisersSql, const QString& subject, const QString& detail, const Context& context);

// Exis_ctr: true when no line would leave a controlled stock below zero.
bool Exis_ctr(int typeKey, const QDate& date, const docwriters::Rows& articles, const QString& primaryState,
              const QString& secondaryState);
// The stock packets as they are sent (each closed once past 1960 characters).
QStringList Pqt_exis(const docwriters::Rows& articles, const QString& primaryState, const QString& secondaryState);

// Repe_ctr: true when no value (type and number) occurs twice; every repetition is told.
bool Repe_ctr(const docwriters::Rows& values);

// A date as the form shows it (dd/mm/yyyy), null when it is none.
QDate viewDate(const QString& text);
// Adds a line to the activity window ("I" opens it, "F" closes it).
void activity(const QString& mode, const QString& line);

} // namespace velmor::presave
