#pragma once

#include <QDialog>
#include <QList>
#include <QPixmap>

class QLabel;
class QTimer;

namespace velmor {

// The window that turns a new, empty environment into a working one: the schema builders, then
// the seeding, while a checklist is ticked off, a caption names the task under way and a timer
// paces the welcome texts. It does its whole work once shown, and closes itself when done:
// accepted when the environment was generated, rejected when a step failed.
class FrmENTO : public QDialog {
    Q_OBJECT
public:
    explicit FrmENTO(QWidget* parent = nullptr);
    ~FrmENTO() override;

    // Generates the environment `name`, open on Cnx_prin, through the window shown modal: the
    // initial password of the built-in users from its setting or, without one, asked first.
    // True when it was generated; Cnx_prin is open on it again either way.
    static bool generate(const QString& name);

    // The keyring entry of the initial password setting; no built-in value.
    static QString initialPasswordKey();

    // The timer's interval after a speed probe that crossed `seconds` second boundaries.
    static int probeInterval(qint64 seconds);

    // The step counter of the welcome texts.
    int steps() const { return steps_; }

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    void Form_Activate();
    void Timer_Timer();
    void Prue_vel();

    QList<QLabel*> tildes_;
    QLabel* piecito_;
    QLabel* texto_;
    QLabel* imagen_;
    QList<QPixmap> imagenes_;
    QTimer* timer_;
    int steps_ = 0;
    bool started_ = false;
    bool running_ = false;
};

} // namespace velmor
