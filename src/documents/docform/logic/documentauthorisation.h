#pragma once

// The authorisation chain of a document: the logged-in user's authorisation, and the chain as
// the document's authorisations list shows it.
#include <QDate>
#include <QList>
#include <QString>

namespace velmor::docauth {

// Records the user's authorisation of the document: stamps his pending row, drops the other
// pending rows of his order and, when nothing is left pending, stamps the document with his
// name. Inside the save lock. True when every statement succeeded.
bool Grab_aut(int documentKey, int userKey, const QString& userName);

// One authoriser of the document, in the list's order (order, name, code).
struct Authoriser {
    QString code;
    QString name;
    QDate date; // null while pending
    bool authorised() const { return date.isValid(); }
    QString icon() const { return authorised() ? QStringLiteral("Autorizado") : QStringLiteral("Prohibido"); }
    QString dateText() const { return authorised() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
};

// The authorisers of the document; none when `count` is 0.
QList<Authoriser> Auto_crg_comp(int documentKey, int count);

} // namespace velmor::docauth
