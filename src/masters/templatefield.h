#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace velmor {

// The spreadsheet template field of a record (practices and services keep a template's bytes in
// an image column).
//
// The template image `Plnt_trb` (tip "Presione Doble Click para Seleccionar Plantilla") and the
// button `Plnt_acc` ("X", tip "Eliminar Imagen") in `frame`. Double click chooses an .xlsx file
// through the file-dialog seam; "X" marks the stored template for removal. Pending choice in
// the image's "Tag" property: "" keep, a path store that file, "Eliminar" remove.
struct TemplateField {
    QLabel* mark;
    QPushButton* remove;
};
TemplateField Plnt_fld(QWidget* frame);

// The read of a record: shows the mark when a template is stored, and drops a choice still
// pending from the record read before, so that it never lands on this one.
void Plnt_crg(QLabel* mark, bool stored);

// Inside the save: applies the pending choice with `update` ("update [T] set col=$1 where ...").
// The Tag and the mark are emptied once the form's save has committed (at once outside a form):
// a save that fails keeps the choice for the next attempt. False = statement failed or file
// unreadable (refusal set).
bool Grab_plnt(QLabel* mark, const QString& update, QString* refusal);

} // namespace velmor
