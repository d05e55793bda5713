/*
 * Answers the function keys that windows share and finds the help files F1 opens. Tecl_frm takes
 * one key event with the window's CommonKeys and returns true when the key is one of its own, even
 * if nothing was done, for instance because nobody is logged in. Closing and logging out are
 * queued to the event loop, so they run after the key has been dealt with. plainWindowKeys builds
 * the CommonKeys of a window without a data form.
 */
#include "framework/windowkeys.h"

#include "core/params.h"
#include "core/ui.h"
#include "framework/FrmMDIS.h"
#include "framework/combos.h"
#include "framework/seams.h"
#include "framework/startparams.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace velmor {

bool Tecl_frm(QKeyEvent* k, const CommonKeys& w)
{
    const int key = k->key();
    // The keypad flag is dropped, so the tests for no modifier below look only at Shift, Ctrl, Alt
    // and the like.
    const auto mods = k->modifiers() & ~Qt::KeypadModifier;
    const bool loggedIn = inicio().loggedIn;
    FrmMDIS* frame = FrmMDIS::instance();
    QWidget* active = QApplication::focusWidget();
    // A delayed close: the window may be deleted by it, and the key event is still being sent.
    auto closeLater = [&w] {
        // The timer keeps its own copy of the close function, so w need not outlive this call.
        if (w.close)
            QTimer::singleShot(0, qApp, w.close);
    };
    switch (key) {
    case Qt::Key_F1: {
        // A key without entries has no help; an empty key asks for the whole list.
        const QFileInfoList entries = helpEntries(w.helpTopic);
        if (!w.helpTopic.isEmpty() && entries.isEmpty()) {
            showNotice(QStringLiteral("No Hay Ayuda Disponible para Esta Ventana"), w.origin);
        } else if (frame && frame->onHelp) {
            frame->stopTimers();
            frame->onHelp(w.helpTopic);
            frame->startTimers();
        } else if (entries.isEmpty()) {
            showNotice(QStringLiteral("No Hay Ayuda Disponible para Esta Ventana"), w.origin);
        } else if (!seams().shell(entries.first().filePath())) {
            showNotice(QStringLiteral("No se Pudo Abrir la Ayuda ") + entries.first().fileName(), w.origin);
        }
        return true;
    }
    case Qt::Key_F4:
        // The session's windows close with the log-out, this one too: after its key.
        if (mods != Qt::NoModifier)
            return false;
        if (loggedIn && inicio().logOut)
            QTimer::singleShot(0, qApp, inicio().logOut);
        return true;
    case Qt::Key_F3:
        if (loggedIn)
            Mens_box(active ? active->objectName() : QString(), MB::Exclamation);
        return true;
    case Qt::Key_F5:
        // Only a combo filled from a query can be read again.
        if (auto* c = qobject_cast<QComboBox*>(active); loggedIn && c && !comboQuery(c).isEmpty())
            Refr_cbx(c);
        return true;
    case Qt::Key_F7:
    case Qt::Key_F8:
    case Qt::Key_F9:
        if (loggedIn && frame) {
            if (key == Qt::Key_F7 && frame->onToolbox)
                frame->onToolbox(w.form);
            if (key == Qt::Key_F8 && frame->onQuickBar)
                frame->onQuickBar();
            if (key == Qt::Key_F9 && mods == Qt::NoModifier && frame->onMenuTree)
                frame->onMenuTree();
        }
        return true;
    case Qt::Key_Escape:
        if (w.escCloses)
            closeLater();
        return true;
    case Qt::Key_F12:
        closeLater();
        return true;
    case Qt::Key_F10:
        Mens_box(QStringLiteral("Recuerde Utilizar F12 para Cerrar las Ventanas !!"), MB::Exclamation);
        return true;
    default:
        return false;
    }
}

CommonKeys plainWindowKeys(QWidget* window, const QString& helpTopic)
{
    // The close runs later from the event loop, when the window may be gone: the QPointer is null
    // by then and nothing is called.
    return {helpTopic, true,
            [self = QPointer<QWidget>(window)] {
                if (self)
                    self->close();
            },
            nullptr, window};
}

// No separator is put in, so Ubic_par has to end with one.
QString helpFolder() { return par().Ubic_par + QStringLiteral("Ayudas"); }

QFileInfoList helpEntries(const QString& key)
{
    const QDir folder(helpFolder());
    // The blank ends the key: "FOND" looks for "FOND *", which finds "FOND Manual" but not "FONDOS
    // Manual". A folder that does not exist gives an empty list.
    return folder.entryInfoList({key.isEmpty() ? QStringLiteral("*") : key + QStringLiteral(" *")},
                                QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace velmor
