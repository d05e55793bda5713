#include "masters/templatefield.h"

#include "admin/grantstree.h"
#include "framework/form.h"
#include "framework/pictures.h"
#include "framework/seams.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace velmor {

namespace {

void showMark(QLabel* mark)
{
    mark->setPixmap(Chic_ico().value(QStringLiteral("Excel")).value<QIcon>().pixmap(16, 16));
}

void clearChoice(QLabel* mark)
{
    mark->setProperty("Tag", QString());
    mark->clear();
}

Form* formOf(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (auto* form = qobject_cast<Form*>(w))
            return form;
    return nullptr;
}

} // namespace

TemplateField Plnt_fld(QWidget* frame)
{
    const PictureField field =
        Arch_fld(frame, QStringLiteral("Plnt_trb"), QStringLiteral("Plnt_acc"), [](QLabel* mark) {
            const QString path =
                seams().openFile(QString(), startFolder(), QStringLiteral("Plantillas de Microsoft Excel (*.xlsx)"));
            // A cancelled choice keeps what was pending.
            if (path.isEmpty())
                return;
            mark->setProperty("Tag", path);
            showMark(mark);
        });
    field.picture->setToolTip(QStringLiteral("Presione Doble Click para Seleccionar Plantilla"));
    field.picture->setMinimumSize(24, 24);
    field.picture->setFrameShape(QFrame::Box);
    field.picture->setAlignment(Qt::AlignCenter);
    field.remove->setToolTip(QStringLiteral("Eliminar Imagen"));
    return {field.picture, field.remove};
}

void Plnt_crg(QLabel* mark, bool stored)
{
    if (!mark)
        return;
    clearChoice(mark);
    if (stored)
        showMark(mark);
}

bool Grab_plnt(QLabel* mark, const QString& update, QString* refusal)
{
    if (!Grab_arch(mark, update, QStringLiteral("Plantilla"), refusal))
        return false;
    if (Form* form = formOf(mark))
        QObject::connect(
            form, &Form::confirmed, mark, [mark] { clearChoice(mark); }, Qt::SingleShotConnection);
    else
        clearChoice(mark);
    return true;
}

} // namespace velmor
