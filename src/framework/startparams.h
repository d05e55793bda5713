#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

namespace velmor {

// The switches of the start form that the forms read: they live for the whole run and the
// start form (and the parameter readers) fill them at log-in.
struct StartParams {
    bool Exit_par = true;       // "Conf. Exit.": tell every successful confirmation
    bool Mens_par = true;       // "Mensajería": the message poll runs
    bool Corr_par = false;      // "Salida por eMail": mail output allowed
    bool Exce_par = false;      // "Salida por Excel": file and web-page output allowed
    bool Verb_par = true;       // "Verborrágico :": the activity window is shown during long steps
    bool Mint_par = false;      // "Men. Interactivos": the "+" key offers its pop-up without Ctrl
    bool Herr_par = false;      // "Herramientas": the toolbox opens after login
    bool Cont_par = false;      // "Contabiliza": documents are posted to accounting
    bool Exce_par_clav = false; // "Clave": saved workbooks protected
    bool Corr_par_deri = false; // "Deriv.": mail output goes through the mail form
    // The general parameters (user row over general row where the reader says so). Keys are
    // the text of the number; empty means not set.
    QString Sucu_par, Punt_par, Tart_par, Merc_par, Alma_par, Caja_par, Lpre_par, Lpcs_par;
    QString Mone_par;
    QString Inac_par_bloq = QStringLiteral("120"); // minutes idle before the lock; "0" or empty: never
    QString Inac_par_cier = QStringLiteral("240"); // minutes idle before the program ends
    QString Fevl_par, Fepr_par, Fecn_par;          // display masks of amounts, prices, quantities
    QString Fent_par = QStringLiteral("0000");     // format of entity codes
    // Start screen: presentation caption, announcement, background picture (image file bytes).
    QString Pres_par, Anun_par;
    QByteArray Fondo;
    bool Pres_par_visible = false; // the presentation caption is shown (once the parameters are read)
    // The parameter readers call it after changing the start screen's caption, announcement or
    // background, so that the start form shows them again.
    std::function<void()> startScreenChanged;
    QString Sali_par = QStringLiteral("PANTALLA"); // output target of the next output
    QDateTime Acti_par;                            // the user's last activity
    bool loggedIn = false;                         // the start form's login frame is hidden (a user is working)
    // Ends the program after the last form closed (the start form's own closing).
    std::function<void()> endProgram;
    // Brings back the start form's login area after a log-out: shows the start form and its
    // login frame, hides the menu label, empties the typed user name and password, and closes
    // the start form's own companion windows (menu tree, toolbox).
    std::function<void()> showLogin;
    // Log-out (F4 in any window of the session): closes the session's windows and brings back
    // the start form's login area.
    std::function<void()> logOut;
};
StartParams& inicio();

} // namespace velmor
