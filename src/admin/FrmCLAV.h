#pragma once

#include <QDialog>

class QLineEdit;
class QMenu;

namespace velmor {

// The password change: the current password, the new one and its verification. The new one
// must follow the institution's rules and differ from every password the user has had.
class FrmCLAV : public QDialog {
    Q_OBJECT
public:
    explicit FrmCLAV(QWidget* parent = nullptr);

    // The rule check of the new password: false (after telling why and emptying the box) when
    // it is refused.
    bool Clav_reg();
    // The change: when the verification repeats the new password, stores it (the current one
    // must match unless the user has none yet) and closes the window.
    void Clav_cam();
    // Whether the change was stored, and the password the login goes on with.
    bool changed() const { return changed_; }
    QString password() const { return password_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QLineEdit* box(const QString& name);

    QLineEdit* actu_;
    QLineEdit* nuev_;
    QLineEdit* veri_;
    QMenu* comm_;
    bool changed_ = false;
    QString password_;
};

// The refusal of a new password by the rules alone ("" when they accept it): `strong` asks for
// at least 8 characters with a letter (A to Z) and a digit, otherwise 4 characters will do.
QString Clav_inv(const QString& password, bool strong);

// Camb_cla: the password change, modal. True when a new password was stored; it is then left in
// `password` for the login to go on with. The window can always be left without a change: the
// login stays refused then, since an empty password never logs in.
bool Camb_cla(QString* password = nullptr);

} // namespace velmor
