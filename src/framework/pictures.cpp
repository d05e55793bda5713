#include "framework/pictures.h"

#include "core/decimal.h"
#include "core/ui.h"
#include "framework/seams.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

namespace velmor {

QString pictureTag(const QLabel* picture) { return picture ? picture->property("Tag").toString() : QString(); }

void Elig_img(QLabel* picture, long limitKb)
{
    if (!picture)
        return;
    const QString path = seams().openFile(QString(), QString(),
                                          QStringLiteral("Todos los Archivos de Imágenes (*.gif *.bmp *.jpg)"));
    if (!path.isEmpty()) {
        const qint64 size = QFileInfo(path).size();
        if (size <= qint64(limitKb) * 1000) {
            picture->setProperty("Tag", path);
            picture->setPixmap(QPixmap(path));
            return;
        }
        const QString kb = Decimal::fromUnits(size, 3).normalized().toString(QLatin1Char(','), -1);
        Mens_box(QStringLiteral("La Imagen es Muy Extensa (") + kb + QStringLiteral(" Kb), ")
                     + QString::number(limitKb) + QStringLiteral(" Kb Máximo !!"),
                 MB::Critical);
    }
    picture->setProperty("Tag", QString());
    picture->clear();
}

} // namespace velmor
