#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QWidget;

namespace velmor {

// A picture field: the label shows the picture; its "Tag" property holds the path of a newly
// chosen file (empty: no change; "Eliminar": remove the stored picture on saving).
QString pictureTag(const QLabel* picture);

// Lets the user choose a picture file of at most limitKb × 1000 bytes. A cancelled choice or a
// refused file clears the picture and its Tag.
void Elig_img(QLabel* picture, long limitKb);

// Imag_crg: shows stored picture bytes in the label; no bytes (or bytes that are no picture)
// clear it.
void Imag_crg(QLabel* picture, const QByteArray& bytes);

// Imag_edi: the external picture editor on the label's picture: nothing without a picture; the
// file named in the label's Tag when it exists, else a copy of the picture saved as "$$$$.bmp"
// in the temporary folder; "Editor de Imágenes Ausente !!" when the editor cannot be started.
void Imag_edi(QLabel* picture);

// A field that keeps a chosen file in an image column (a picture, a template): the label `name`
// and beside it the remove button `removeName` ("X") laid out in the frame. A double click on
// the enabled label runs `choose`; the button marks the stored file for removal (Tag
// "Eliminar") and clears the label.
struct PictureField {
    QLabel* picture;
    QPushButton* remove;
};
PictureField Arch_fld(QWidget* frame, const QString& name, const QString& removeName,
                      std::function<void(QLabel*)> choose);

// Applies the pending Tag of such a field to the stored file, inside the caller's save:
// "Eliminar" stores Null, a file path stores the file's bytes, no Tag leaves it. `update` is
// the statement with $1 for the bytes ("update [T] set col=$1 where ..."). False when the
// statement failed, or when the file can no longer be read: then `refusal` holds the text to
// tell, naming the file as `what` ("Imagen", "Plantilla"); the form refuses the save with it.
bool Grab_arch(const QLabel* label, const QString& update, const QString& what, QString* refusal);

// A picture field: Arch_fld whose double click chooses a picture (Elig_img with the limit).
PictureField Imag_fld(QWidget* frame, const QString& name, const QString& removeName, long limitKb);

// Grab_arch for a picture.
bool Grab_img(const QLabel* picture, const QString& update, QString* refusal);

} // namespace velmor
