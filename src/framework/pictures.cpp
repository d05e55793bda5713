/*
 * Lets a form show, choose, remove and store a file kept in a database column. The label's Tag
 * property is the state the steps share: choosing a file or pressing the remove button only writes
 * the Tag, and the stored file changes when Grab_arch reads it and runs the caller's statement.
 * Arch_fld builds the general field; Imag_fld and Grab_img fit the building and the storing to
 * pictures.
 */
#include "framework/pictures.h"

#include "core/decimal.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/seams.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <utility>

namespace velmor {

QString pictureTag(const QLabel* picture) { return picture ? picture->property("Tag").toString() : QString(); }

void Elig_img(QLabel* picture, long limitKb)
{
    if (!picture)
        return;
    const QString path = seams().openFile(
        QString(), startFolder(), QStringLiteral("Todos los Archivos de Imágenes (*.gif *.bmp *.jpg *.jpeg *.png)"));
    if (!path.isEmpty()) {
        const qint64 size = QFileInfo(path).size();
        // A Kb counts as 1000 bytes here: a limit of 200 takes a file of 200000 bytes and refuses
        // one of 200001. The product is made in 64 bits whatever the width of long.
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
    // A cancelled choice and a refused file both end here. The empty Tag also drops an earlier
    // pending choice or removal, so Grab_arch then leaves the stored file alone.
    picture->setProperty("Tag", QString());
    picture->clear();
}

// Leaves the Tag as it is, so showing stored bytes does not by itself become a change to save.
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

void Imag_edi(QLabel* picture)
{
    if (!picture || picture->pixmap().isNull())
        return;
    QString file = picture->property("Tag").toString();
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        // The program's temporary folder: the copy is rewritten on every use.
        file = QDir(par().Temp_par.isEmpty() ? QDir::tempPath() : par().Temp_par).filePath(QStringLiteral("$$$$.bmp"));
        if (!picture->pixmap().save(file, "BMP"))
            return;
    }
    if (!seams().startProgram(QStringLiteral("/usr/bin/xdg-open"), {file}))
        Mens_box(QStringLiteral("Editor de Imágenes Ausente !!"), MB::Critical);
}

namespace {

// The double click of a stored-file field.
class FileChooser final : public QObject {
public:
    FileChooser(QLabel* label, std::function<void(QLabel*)> choose)
        : QObject(label), label_(label), choose_(std::move(choose))
    {
        // QLabel has no double-click signal, so a filter catches the event. The label is also the
        // parent, so the chooser is deleted with it and label_ stays valid as long as the filter
        // runs.
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == label_ && e->type() == QEvent::MouseButtonDblClick && label_->isEnabled()) {
            choose_(label_);
            return true;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    QLabel* label_;
    std::function<void(QLabel*)> choose_;
};

} // namespace

PictureField Arch_fld(QWidget* frame, const QString& name, const QString& removeName,
                      std::function<void(QLabel*)> choose)
{
    auto* label = new QLabel(frame);
    label->setObjectName(name);
    auto* remove = new QPushButton(QStringLiteral("X"), frame);
    remove->setObjectName(removeName);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(label, 1);
    row->addWidget(remove, 0, Qt::AlignTop);
    new FileChooser(label, std::move(choose));
    QObject::connect(remove, &QPushButton::clicked, label, [label] {
        label->setProperty("Tag", QStringLiteral("Eliminar"));
        label->clear();
    });
    return {label, remove};
}

// A false result with `refusal` untouched means the statement failed; the text is written only
// when the file cannot be opened. The Tag is not reset here, so a second call applies the same
// change again.
bool Grab_arch(const QLabel* label, const QString& update, const QString& what, QString* refusal)
{
    const QString tag = pictureTag(label);
    if (tag.isEmpty())
        return true;
    // Tested before the Tag is used as a path, because the removal mark and file names share the
    // property.
    if (tag == QLatin1String("Eliminar"))
        return Grab_prm(update, {QVariant()});
    QFile file(tag);
    if (!file.open(QIODevice::ReadOnly)) {
        if (refusal)
            *refusal = QStringLiteral("No se Puede Leer la ") + what + QStringLiteral(" Elegida (") + tag
                       + QStringLiteral("), Elíjala Nuevamente !!");
        return false;
    }
    return Grab_prm(update, {QVariant(file.readAll())});
}

PictureField Imag_fld(QWidget* frame, const QString& name, const QString& removeName, long limitKb)
{
    const PictureField field = Arch_fld(frame, name, removeName, [limitKb](QLabel* l) { Elig_img(l, limitKb); });
    // Keeps an area to double-click while the label has no picture.
    field.picture->setMinimumSize(120, 80);
    field.picture->setScaledContents(true);
    field.picture->setFrameShape(QFrame::Box);
    return field;
}

bool Grab_img(const QLabel* picture, const QString& update, QString* refusal)
{
    return Grab_arch(picture, update, QStringLiteral("Imagen"), refusal);
}

} // namespace velmor
