/*
 * Puts the program's message boxes on QMessageBox. The style is one number that packs the buttons,
 * the icon and the default button in separate bits; each part is masked out and applied before the
 * box runs, and the button pressed is turned back into a numeric answer.
 */
#include "framework/qtui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <cstdlib>

namespace velmor {

int QtUi::messageBox(const QString& text, int style)
{
    QMessageBox box(QApplication::activeWindow());
    // Every box is titled with the program's name.
    box.setWindowTitle(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    box.setText(text);
    // Style 0x124, for example, splits into icon part 0x20, button part 4 (Yes and No) and default
    // part 0x100 (second button).
    switch (style & 0x70) {
    case MB::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MB::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB::Information:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    switch (style & 0x0F) {
    case MB::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        // The captions are set by hand, so they are Spanish even when Qt's own catalogue could not
        // be installed.
        box.button(QMessageBox::Ok)->setText(QStringLiteral("Aceptar"));
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case 4: // Yes and No
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("Sí"));
        box.button(QMessageBox::No)->setText(QStringLiteral("No"));
        box.setEscapeButton(QMessageBox::No);
        break;
    // Qt makes a lone button the escape button too, so closing this box also answers Ok.
    default:
        box.setStandardButtons(QMessageBox::Ok);
        box.button(QMessageBox::Ok)->setText(QStringLiteral("Aceptar"));
        break;
    }
    // The second button is the default with flag 256.
    if ((style & 0x300) == 0x100 && box.buttons().size() > 1)
        box.setDefaultButton(qobject_cast<QPushButton*>(box.buttons().at(1)));
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return 6;
    case QMessageBox::No:
        return 7;
    default:
        return Answer::Cancel;
    }
}

void QtUi::processEvents() { QApplication::processEvents(); }

// Ends with exit status 1; std::exit runs static destructors but does not unwind the callers'
// local objects.
void QtUi::endProgram() { std::exit(1); }

} // namespace velmor
