#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace velmor {

// The switches of the start form that the forms read: they live for the whole run and the
// start form (and the parameter readers) fill them at log-in.
struct StartParams {
    bool Exit_par = false;  // "Conf. Exit.": tell every successful confirmation
    bool Mens_par = false;  // "Mensajería": the message poll runs
    bool Corr_par = false;  // "Salida por eMail": mail output allowed
    bool Exce_par = false;  // "Salida por Excel": file and web-page output allowed
    bool Verb_par = false;  // "Verborrágico :": the activity window is shown during long steps
    QString Sali_par = QStringLiteral("PANTALLA"); // output target of the next output
    QDateTime Acti_par;     // the user's last activity
    bool loggedIn = false;  // the start form's login frame is hidden (a user is working)
    // Ends the program after the last form closed (the start form's own closing).
    std::function<void()> endProgram;
};
StartParams& inicio();

} // namespace velmor
