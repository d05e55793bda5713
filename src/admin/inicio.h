#pragma once

#include "core/connection.h"
#include "core/login.h"

#include <QString>
#include <QWidget>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velmor {

// What the start form hands over to the parts of other windows. Each is optional: an empty
// hook is passed over (the password change refuses the session when none is installed).
struct StartHooks {
    // The general and user parameters of the logged user (Leer_par of the general parameters).
    std::function<void(const QString& userKey)> readParameters;
    // The product parameters (single-form mode only).
    std::function<void()> readProductParameters;
    // The password change that a user must make now: the new password, "" when not changed.
    std::function<QString(const QString& user)> forcePasswordChange;
    // The upgrade chain on Cnx_prin: true when it ran to its end.
    std::function<bool()> upgrade;
    // The generation of the environment open on Cnx_prin: true when it was built and seeded.
    std::function<bool()> generateEnvironment;
    // The one-off import of the old database.
    std::function<void()> importOld;
    // After a normal login: the session's timers, the toolbox and the menu tree.
    std::function<void()> startSession;
    std::function<void()> showToolbox;
    std::function<void()> showMenu;
    // The closing of the start form (false keeps it open).
    std::function<bool()> exit;
};
StartHooks& startHooks();

// The start form `inicio`: it sets the session up before anybody logs in (switches, folders,
// the environment proposed), lists the environments, opens the one chosen and logs the user in.
// It lives for the whole run.
class StartForm : public QWidget {
    Q_OBJECT
public:
    // Runs the start-up sequence on the switches of this start (commandLine()).
    explicit StartForm(QWidget* parent = nullptr);
    static StartForm* instance();

    QGroupBox* Datos() const { return datos_; }
    QComboBox* Base_cbx() const { return base_; }
    QLineEdit* Usua_par() const { return usua_; }
    QLineEdit* Clav_par() const { return clav_; }
    QPushButton* Ingresar_btn() const { return ingresar_; }
    QLabel* Snam_par() const { return snam_; }
    QLabel* Exhi_men() const { return exhi_; }

    // The environment listing of an activation.
    void Lista_ent();
    // The choice of the environment the combo shows (its LostFocus).
    void Elig_ent();
    // The login (the button "&Ingresar" getting the focus).
    void Ingresar();
    // Shows the presentation caption, the announcement and the background the parameter
    // readers left in inicio().
    void showStartScreen();
    // Back to the login area after a log-out: the typed user and password emptied.
    void showLogin();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void load();
    void fillCombo(const ConnectionPtr& master);
    void createEnvironment();
    void prepareEnvironment(const QString& name);
    bool serverSideChecked(const LoginCheck& check);
    void loggedIn(const LoginCheck& check);

    QGroupBox* datos_;
    QComboBox* base_;
    QLineEdit* usua_;
    QLineEdit* clav_;
    QPushButton* ingresar_;
    QLabel* snam_;
    QLabel* logo_;
    QLabel* fondo_;
    QLabel* pres_;
    QLabel* vers_;
    QLabel* nove_;
    QLabel* exhi_;
    QPlainTextEdit* anun_;
    QPushButton* anunClose_;
    QWidget* splash_;
    bool mouseFocus_ = false;
    bool listing_ = false;
};

} // namespace velmor
