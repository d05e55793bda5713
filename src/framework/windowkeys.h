#pragma once

#include <QFileInfoList>
#include <QString>

#include <functional>

class QKeyEvent;
class QWidget;

namespace velmor {

class Form;

// What a window gives the keys every window answers alike.
struct CommonKeys {
    QString helpTopic;           // F1: "" asks for every help file
    bool escCloses = true;       // Esc closes now (F12 always does)
    std::function<void()> close; // the program's close of the window, run after the key
    Form* form = nullptr;        // the data form the help and the toolbox act on, if any
    QWidget* origin = nullptr;   // where a notice is told
};
// Tecl_frm: F1 help (or a notice that there is none), and while a user is logged in F4 the
// log-out, F3 the active control's name, F5 a refill of a combo filled from a query, F7 the toolbox, F8 the
// quick bar, F9 (alone) the menu tree; Esc and F12 close; F10 reminds to close with F12.
// True when the key was one of them.
bool Tecl_frm(QKeyEvent* k, const CommonKeys& window);
// The common keys of a window that is no data form: its help key, and Esc and F12 close it.
CommonKeys plainWindowKeys(QWidget* window, const QString& helpTopic);
// The help folder ("Ayudas" in the base folder) and its entries of a help key: those named the
// key, a blank and a title (sub-folders too), or every entry for an empty key; by name.
QString helpFolder();
QFileInfoList helpEntries(const QString& key);

} // namespace velmor
