#pragma once

#include <QByteArray>
#include <QString>

// The document and spreadsheet templates (PLANTILL_PRIN) as their master stores them.
namespace velmor {

// The search of the master's code box: live templates by name, as the search window takes a
// statement ("#tecl#").
QString Plnt_bus();

// The code a template is stored by, from the code typed: the forms ask for the delivered ones in
// their own case ("FrmRECE"), which the box's upper case would not find.
QString Plnt_cod(const QString& typed);

// A template's kind and body as stored; found false when the code has none.
struct StoredTemplate {
    bool found = false;
    QString kind; // trimmed
    QByteArray body;
};
StoredTemplate Plnt_det(const QString& code);

// Inside the save: the template's kind and body. False when the statement failed.
bool Plnt_grb(const QString& code, const QString& kind, const QByteArray& body);

} // namespace velmor
