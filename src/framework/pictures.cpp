#include "framework/pictures.h"

#include "core/decimal.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/seams.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace velmor {

QString pictureTag(const QLabel* picture) { return picture ? picture->property("Tag").toString() : QString(); }

void Elig_img(QLabel* picture, long limitKb)
{
    if (!picture)
        return;
    const QString path =
        seams().openFile(QString(), QString(), QStringLiteral("Todos los Archivos de Imágenes (*.gif *.bmp *.jpg)"));
    if (!path.isEmpty()) {
        const qint64 size = QFileInfo(path).size();
        if (size <= qint64(limitKb) * 1000) {
            picture->setProperty("Tag", path);
            picture->setPixmap(QPixmap(path));
            return;
        }
        const QString kb = Decimal::fromUnits(size, 3).normalized().toString(QLatin1Char(','), -1);
        Mens_box(QStringLiteral("La Imagen es Muy Extensa (") + kb + QStringLiteral(" Kb), ") + QString::number(limitKb)
                     + QStringLiteral(" Kb Máximo !!"),
                 MB::Critical);
    }
    picture->setProperty("Tag", QString());
    picture->clear();
}

void Imag_crg(QLabel* picture, const QByteArray& bytes)
{
    if (!picture)
        return;
    QPixmap pixmap;
    if (!bytes.isEmpty() && pixmap.loadFromData(bytes))
        picture->setPixmap(pixmap);
    else
        picture->clear();
}

namespace {

// The double click of a picture field.
class PictureChooser final : public QObject {
public:
    PictureChooser(QLabel* picture, long limitKb) : QObject(picture), picture_(picture), limitKb_(limitKb)
    {
        picture->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == picture_ && e->type() == QEvent::MouseButtonDblClick && picture_->isEnabled()) {
            Elig_img(picture_, limitKb_);
            return true;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    QLabel* picture_;
    long limitKb_;
};

} // namespace

PictureField Imag_fld(QWidget* frame, const QString& name, const QString& removeName, long limitKb)
{
    auto* picture = new QLabel(frame);
    picture->setObjectName(name);
    picture->setMinimumSize(120, 80);
    picture->setScaledContents(true);
    picture->setFrameShape(QFrame::Box);
    auto* remove = new QPushButton(QStringLiteral("X"), frame);
    remove->setObjectName(removeName);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(picture, 1);
    row->addWidget(remove, 0, Qt::AlignTop);
    new PictureChooser(picture, limitKb);
    QObject::connect(remove, &QPushButton::clicked, picture, [picture] {
        picture->setProperty("Tag", QStringLiteral("Eliminar"));
        picture->clear();
    });
    return {picture, remove};
}

bool Grab_img(const QLabel* picture, const QString& update, QString* refusal)
{
    const QString tag = pictureTag(picture);
    if (tag.isEmpty())
        return true;
    if (tag == QLatin1String("Eliminar"))
        return Grab_prm(update, {QVariant()});
    QFile file(tag);
    if (!file.open(QIODevice::ReadOnly)) {
        if (refusal)
            *refusal = QStringLiteral("No se Puede Leer la Imagen Elegida (") + tag
                       + QStringLiteral("), Elíjala Nuevamente !!");
        return false;
    }
    return Grab_prm(update, {QVariant(file.readAll())});
}

} // namespace velmor
