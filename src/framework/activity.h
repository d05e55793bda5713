#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QPlainTextEdit;

namespace velmor {

// The activity window: the small log in which long steps report what they are doing, newest
// line first. It never takes the keyboard from the form at work.
class FrmACTI : public QWidget {
    Q_OBJECT
public:
    explicit FrmACTI(QWidget* parent = nullptr);
    ~FrmACTI() override;
    QPlainTextEdit* Acti_trb() const { return log_; }
    // Shown for a process: the keyboard goes back, when it unloads, to the window that had it now.
    void open();
    // Unloaded: hidden with an empty log, the keyboard given back.
    void unload();

protected:
    bool event(QEvent* e) override;

private:
    // It never takes the keyboard: the window and control that had it keep it or get it back.
    void giveBack();

    QPlainTextEdit* log_;
    QPointer<QWidget> returnTo_;
    QPointer<QWidget> focusTo_;
};

// While one lives, the processes of one piece of work share the window: one that ends leaves it
// open for the next (a confirmation's check and its save show one window, not two in a row),
// and the last hold to go unloads it.
class ActivityHold {
public:
    ActivityHold();
    ~ActivityHold();
    ActivityHold(const ActivityHold&) = delete;
    ActivityHold& operator=(const ActivityHold&) = delete;
};

// Acti_vnt: "I" shows the activity window (busy pointer on), "F" and "FRID" unload it (busy
// pointer off), any other mode only writes. A non-empty line, or the phrase of its code ("RID",
// "RIS", "IIH", "TIE", "DV", "BC", "ICA"), goes on top of the log, and pending events run once
// so the window repaints. All of it only while the start form's Verb_par is ticked: otherwise
// nothing is shown, the pointer is left alone and the line is dropped.
void Acti_vnt(const QString& mode, const QString& line);
// The phrase of an activity code; any other text unchanged.
QString Acti_txt(const QString& line);
// The open activity window, or nullptr.
FrmACTI* Acti_frm();
// Routes the activity of the non-UI layers (the save lock, the form opening) to Acti_vnt.
void Acti_con();

} // namespace velmor
