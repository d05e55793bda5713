#pragma once

#include <QByteArray>
#include <QString>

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

// A picture field laid out in the frame: the picture `name` and beside it the remove button
// `removeName` ("X"). A double click on the picture chooses a file (Elig_img with the limit);
// the button marks the stored picture for removal and clears it.
struct PictureField {
    QLabel* picture;
    QPushButton* remove;
};
PictureField Imag_fld(QWidget* frame, const QString& name, const QString& removeName, long limitKb);

// Applies the pending change of a picture field to the stored picture, inside the caller's
// save: "Eliminar" stores Null, a file path stores the file's bytes, no Tag leaves it.
// `update` is the statement with $1 for the picture ("update [T] set col=$1 where ...").
// False when the statement failed, or when the file can no longer be read: then `refusal`
// holds the text to tell (the form refuses the save with it).
bool Grab_img(const QLabel* picture, const QString& update, QString* refusal);

} // namespace velmor
