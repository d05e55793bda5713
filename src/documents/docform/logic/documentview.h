#pragma once

// A commercial document as its entry form holds it, read by control name: the storage, printing
// and posting rules and the entry modules' computations read it, so that they run and are
// tested without widgets. The form fills one from every named control it carries.
#include "documents/docform/logic/documentwriters.h"

#include <QHash>
#include <QString>

namespace velmor {

struct DocumentView {
    // A box's or label's text, a combo's code, "1"/"0" for a check or option, a date as
    // dd/MM/yyyy ("" for none); the command bar's Tag under "Comm_bar". Array members are named
    // "Name(i)".
    QHash<QString, QString> fields;
    QHash<QString, QString> tags; // the "Tag" property of the controls that carry one
    // The data rows of every list view and grid (no heading row), cells by column.
    QHash<QString, docwriters::Rows> lists;

    QString field(const QString& name) const { return fields.value(name); }
    QString tag(const QString& name) const { return tags.value(name); }
    docwriters::Rows rows(const QString& name) const { return lists.value(name); }
    QString action() const { return field(QStringLiteral("Comm_bar")); }
};

} // namespace velmor
