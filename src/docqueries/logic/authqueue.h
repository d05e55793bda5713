#pragma once

// The authorisation queue without its window: the areas a user authorises in, his pending or
// granted authorisations listed by document or by article line (or value), the authorisations
// that must come before his, and the document as the document form opens it to authorise.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmor::caut {

// The areas (code, name) in which some document type requires the user's authorisation.
QString Area_sql(const QString& userKey);

enum class View { Documents, Articles, Values, None };
View viewOf(bool documents, bool second, const QString& secondCaption);
QString Cols_spec(View view);

struct QueueFilter {
    QString area;         // "" when none is chosen: nothing is listed
    bool granted = false; // "&Autorizadas"; otherwise the pending ones
    QDate from, to;
    QString userKey;
    QString amountMask, quantityMask, priceMask;
};
QString Cons_sql(View view, const QueueFilter& f);

struct QueueLine {
    QString key;
    QStringList cells; // from cell 1 on
};
// Cons_aut without the window.
QList<QueueLine> Cons_aut(View view, const QueueFilter& f);

// The names of the users whose pending authorisation of the document comes before the user's,
// by their order.
QStringList Falt_aut(int document, const QString& userKey);
// The refusal that names them: "Faltan las Autorizaciones de " and each name followed by ", ".
QString Falt_msg(const QStringList& names);

// The document as the document form is opened on it; none when it no longer exists.
struct QueuedDocument {
    QString area, branch, type, point, number, entityType, entityCode;
};
std::optional<QueuedDocument> Comp_lee(int document);

} // namespace velmor::caut
