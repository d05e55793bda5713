#pragma once

#include <QDialog>
#include <QHash>

class QKeyEvent;
class QLineEdit;
class QMenu;

namespace velmor {

class CommandBar;

// The workstation's settings: server, login, environment, base folder, alternate server and
// the user's start-up preferences, the stored copy of the start-up switches. Shown modal by the
// start form; "Aceptar" stores all thirteen and closes, any other close stores nothing.
class FrmPARA : public QDialog {
    Q_OBJECT
public:
    explicit FrmPARA(QWidget* parent = nullptr);

    CommandBar* Comm_bar() const { return bar_; }
    // The box of a switch key ("MB", "SNA", ...).
    QLineEdit* box(const QString& key) const { return boxes_.value(key); }
    // "Aceptar": stores the thirteen settings in order; false when one could not be stored.
    bool Aceptar();

protected:
    // The keys of every window: F12 and Esc close without storing, F1 offers help.
    void keyPressEvent(QKeyEvent* e) override;

private:
    CommandBar* bar_;
    QMenu* menu_;
    QHash<QString, QLineEdit*> boxes_;
};

} // namespace velmor
