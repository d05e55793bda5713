#pragma once

#include <QString>

class QLabel;

namespace velmor {

// A picture field: the label shows the picture; its "Tag" property holds the path of a newly
// chosen file (empty: no change; "Eliminar": remove the stored picture on saving).
QString pictureTag(const QLabel* picture);

// Lets the user choose a picture file of at most limitKb × 1000 bytes. A cancelled choice or a
// refused file clears the picture and its Tag.
void Elig_img(QLabel* picture, long limitKb);

} // namespace velmor
