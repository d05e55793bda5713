#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QMenu;
class QTextEdit;
class QToolBar;

namespace velmor {

class CommandBar;
struct OutputTarget;

// The mail form: the user completes the recipients, the subject and a comment before an output
// leaves by mail. It sends nothing itself; "&Enviar" hands what was typed back to the caller.
// Letters typed into the addresses and the subject are upper case, as in every form; the
// comment keeps them as typed. Without the derived-mail option the comment is out of sight.
class FrmMAIL : public QDialog {
    Q_OBJECT
public:
    explicit FrmMAIL(QWidget* parent = nullptr);

    // Presets the fields from mail, shows the form modal and, after "&Enviar", writes back the
    // recipients, copies and blind copies in lower case, the subject and the comment (rich
    // text). False, and mail untouched, when the form was closed otherwise.
    static bool compose(OutputTarget& mail);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLineEdit* para_;
    QLineEdit* copi_;
    QLineEdit* copo_;
    QLineEdit* asun_;
    QTextEdit* come_;
    QLabel* comeLbl_;
    QToolBar* comeBar_;
    CommandBar* bar_;
    QMenu* menu_;
};

} // namespace velmor
