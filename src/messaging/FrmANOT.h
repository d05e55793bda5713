#pragma once

#include <QWidget>

class QTextEdit;
class QToolBar;

namespace velmor {

// The user's private notepad: one rich-text note per user, kept with the user's details so
// that it follows the user from workstation to workstation. Read once when the window opens,
// written back whenever it closes; there is no save button.
class FrmANOT final : public QWidget {
    Q_OBJECT
public:
    FrmANOT();
    ~FrmANOT() override;

    // The open notepad, or nullptr.
    static FrmANOT* instance();
    // Shows the one notepad of the program, opening it when it is not open.
    static FrmANOT* Most_ano();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Writes the note back; once per window.
    void save();

    QTextEdit* nota_;
    QToolBar* bar_;
    bool saved_ = false;
};

} // namespace velmor
