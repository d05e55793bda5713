#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QMenu;
class QTreeWidget;

namespace velmor {

// The lock window of a session left idle: only the logged user's password reopens it, every
// other way out ends the program. A lock the user asked for (`voluntary`) tells a wrong password
// and waits for the next one: a slip of the finger must not end the session.
class FrmBLOQ : public QDialog {
    Q_OBJECT
public:
    explicit FrmBLOQ(QWidget* parent = nullptr, bool voluntary = false);

    // The typed password, upper-cased, is the stored one of the logged user, who is not
    // cancelled. Compared on the server: the text never enters a statement.
    bool Clav_ok() const;
    // Every closing of the window passes here: with the right password the session goes on
    // where it was, otherwise the program ends at once.
    void Sali_blo();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    QLineEdit* clav_;
    QCheckBox* mens_;
    QTreeWidget* situacion_;
    QMenu* comm_;
    bool released_ = false;
    bool voluntary_ = false;
};

// Bloq_ses: shows the lock window modal over the whole program; returns when the session
// goes on.
void Bloq_ses(bool voluntary = false);

} // namespace velmor
