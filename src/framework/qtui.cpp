#include "framework/qtui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

#include <cstdlib>

namespace velmor {

int QtUi::messageBox(const QString& text, int style)
{
    QMessageBox box;
    box.setWindowTitle(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    box.setText(text);
    switch (style & 0x70) {
    case MB::Critical: box.setIcon(QMessageBox::Critical); break;
    case MB::Question: box.setIcon(QMessageBox::Question); break;
    case MB::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MB::Information: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    if ((style & 0x0F) == MB::OkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    box.button(QMessageBox::Ok)->setText(QStringLiteral("Aceptar"));
    return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

void QtUi::processEvents() { QApplication::processEvents(); }

void QtUi::endProgram() { std::exit(1); }

} // namespace velmor
