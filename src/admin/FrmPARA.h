#pragma once

#include "platform/mail/mail.h"

#include <QDialog>
#include <QHash>

#include <optional>

class QComboBox;
class QHBoxLayout;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QPushButton;

namespace velmor {

class CommandBar;

// The workstation's settings: server, login, environment, base folder, alternate server and
// the user's start-up preferences, the stored copy of the start-up switches, and the mail
// server the outputs are sent through. Shown modal by the start form; "Aceptar" stores them
// all and closes, any other close stores nothing.
class FrmPARA : public QDialog {
    Q_OBJECT
public:
    explicit FrmPARA(QWidget* parent = nullptr);

    // "Aceptar": stores the mail server, then the thirteen settings in order and the server's
    // authority; false when one could not be stored, the mail server's port is no port or the
    // authority's file is missing (then nothing is stored).
    bool Aceptar();
    // "Enviar Mensaje de Prueba": a message from the account to itself through what the mail
    // frame holds, stored or not; the outcome is told.
    void Prue_clk();

protected:
    // The keys of every window: F12 and Esc close without storing, F1 offers help.
    void keyPressEvent(QKeyEvent* e) override;

private:
    CommandBar* bar_;
    QMenu* menu_;
    QHash<QString, QLineEdit*> boxes_;
    QLineEdit* authority_ = nullptr;
    QPushButton* authorityChoose_ = nullptr;
    QLineEdit* mailServer_;
    QLineEdit* mailPort_;
    QComboBox* mailSecurity_;
    QLineEdit* mailAccount_;
    QLineEdit* mailPassword_;
    QPushButton* mailTest_;
    mail::Settings mailStored_;
    // The password the window opened with; none when the keyring could not be read.
    std::optional<QString> mailPasswordRead_;

    QHBoxLayout* authorityRow(QWidget* group, QList<QWidget*>& order);
    QGroupBox* mailFrame(QList<QWidget*>& order);
    // The mail frame's settings; false, told, when the port is no port.
    bool typedMail(mail::Settings* settings) const;
};

} // namespace velmor
