// Every toolbar a new user meets shows a picture and names its action: the desktop's icon theme
// when it has the picture, else the program's own copy, which must be delivered.
#include "admin/dispatch.h"
#include "framework/commandbar.h"
#include "messaging/FrmZERN.h"
#include "support/fixtures.h"
#include "support/formtest.h"

#include <QAction>
#include <QFile>
#include <QToolBar>
#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Gathers what is wrong with toolbar buttons as lines of text, so that one run lists the faults
// together instead of stopping at the first. One check judges a single action, another applies it
// to the toolbars found under a widget, and the two tests supply the input: throwaway actions made
// from the image lists, then the forms of the dispatch table opened one at a time and the toolbox.
// A word of "N" and one digit, such as "N5", is set apart because its button is not asked for a
// named picture.
bool digitKey(const QString& word)
{
    return word.size() == 2 && word.at(0) == QLatin1Char('N') && word.at(1).isDigit();
}

// What is wrong with one toolbar button; empty when nothing is.
QString faultOf(const QAction* a)
{
    // The first fault found is the one returned, so a button with neither tooltip nor picture is
    // reported just for its missing description.
    const QString word = a->data().toString();
    if (a->toolTip().trimmed().isEmpty())
        return QStringLiteral("sin descripción");
    if (a->icon().isNull())
        return QStringLiteral("sin imagen");
    if (word.isEmpty() || digitKey(word))
        return QString();
    const QString name = actionIconName(word);
    if (name.isEmpty())
        return QStringLiteral("sin imagen del tema");
    // A picture from the desktop's theme would hide a missing copy, since the icon is not null
    // either way; the resource is therefore looked up by its path, in both sizes.
    for (const char* size : {"16", "24"})
        if (!QFile::exists(QStringLiteral(":/velmor/icons/%1/%2.png").arg(QLatin1String(size), name)))
            return QStringLiteral("falta la copia propia ") + name;
    return QString();
}

QStringList faultsIn(const QWidget* w)
{
    QStringList faults;
    for (const QToolBar* bar : w->findChildren<QToolBar*>())
        for (const QAction* a : bar->actions())
            if (!a->isSeparator())
                if (const QString f = faultOf(a); !f.isEmpty())
                    faults << bar->objectName() + QLatin1Char('/') + a->objectName() + QStringLiteral(": ") + f;
    return faults;
}

TEST(ActionPictures, EveryWordOfTheImageListsHasOneDelivered)
{
    QStringList faults;
    for (const QStringList* list : {&Comm_ico(), &Co24_ico(), &Text_ico()})
        for (const QString& word : *list) {
            QAction a;
            a.setData(word);
            a.setIcon(actionIcon(word));
            a.setToolTip(actionTip(word));
            if (const QString f = faultOf(&a); !f.isEmpty())
                faults << word + QStringLiteral(": ") + f;
        }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(actionTip(QStringLiteral("VistaPreliminar")), QStringLiteral("Vista Preliminar"));
    EXPECT_EQ(actionTip(QStringLiteral("Configuracion")), QStringLiteral("Configuración"));
}

class Toolbars : public FormTest {};

// The toolbars of every form of the build and the toolbox, as they are opened.
TEST_F(Toolbars, EveryButtonOfEveryFormHasAPictureAndATooltip)
{
    logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    fixture::documentAreas();
    QStringList faults;
    for (const DispatchRow& r : dispatchTable()) {
        if (r.rule == InstanceRule::None || !isFormRegistered(r.formClass))
            continue;
        Abre_prs(r.code);
        pump();
        // Exactly one form must be open, or the first in the list might not be the one this code
        // opened. That is why the form is closed and the events pumped before the next row.
        ASSERT_EQ(frame->forms().size(), 1) << r.code.toStdString();
        Form* f = frame->forms().first();
        for (const QString& fault : faultsIn(f))
            faults << r.formClass + QLatin1Char(' ') + fault;
        f->Cier_frm(CloseReason::Program);
        pump();
    }
    installToolbox(frame.get());
    FrmZERN* box = FrmZERN::Most_her();
    ASSERT_TRUE(box);
    faults << faultsIn(box);
    delete box;
    // Several codes can open the same form class, and the lines carry the class and not the code,
    // so the same fault would be listed more than once.
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace velmor::test
