#pragma once

#include <QDateTime>
#include <QMainWindow>
#include <QPointer>

#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QLabel;
class QTimer;

namespace velmor {

class Form;
class FormCore;

// The main frame: every form of the program opens inside it. It owns the message poll
// (`Mens_tmr`), the inactivity watch (`Segu_tmr`) and the toolbox timer (`Gene_tmr`); message
// boxes and modal windows pause the first two through the modal hooks it installs.
class FrmMDIS : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmMDIS(QWidget* parent = nullptr);
    ~FrmMDIS() override;

    // The frame of the run (the last one created), or nullptr.
    static FrmMDIS* instance();

    QMdiArea* area() const { return area_; }
    QTimer* Mens_tmr() const { return mens_; }
    QTimer* Gene_tmr() const { return gene_; }

    // Shows a form inside the frame; true when it was placed in the area.
    QMdiSubWindow* place(FormCore* form);
    // The data forms open now.
    QList<Form*> forms() const;

    // What the timers and the window keys do; filled by the subsystems that own them.
    std::function<void(int key)> onNewMessage;               // the incoming-message window of a polled message
    std::function<void()> onPollBlink;                       // every poll blinks the start form's notice label
    std::function<void(const QString& hhmm)> onToolboxClock; // the server's time for the toolbox
    std::function<void()> onLock;                            // shows the lock window; returns when it has closed
    std::function<void(const QString& key)> onHelp;          // F1: the help list of the window's key
    std::function<void(Form*)> onToolbox;                    // F7
    std::function<void()> onQuickBar;                        // F8
    std::function<void()> onMenuTree;                        // F9
    std::function<void(Form*)> onToolboxTarget;              // the toolbox acts on the form made active
    // The close box: the program's exit. The frame then stays until the program ends, so that a
    // form that refused to close keeps its window.
    std::function<void()> onClose;

    // Stops both polling timers (a save or a modal window).
    void stopTimers();
    // Starts them again: the message poll only with messaging on.
    void startTimers();

    // Arms the message poll at login: every 10 seconds on a local network (kind 0), every 60
    // over a virtual private network (kind 1, and any higher kind); running exactly when
    // messaging is on.
    void Mens_arm(const QString& connectionKind);
    // The message poll: every pending message of the user gets its window in this one tick.
    void Mens_poll();
    // The inactivity watch: locks the session, or ends the program, once the user has been
    // idle for the minutes of the limits (a limit that is not a number above 0 never applies).
    // It waits while a save holds the shared connection's transaction.
    void Segu_watch();
    bool lockOpen() const { return lockOpen_; }
    // Makes the frame the active window with the keyboard, for the window system and for Qt.
    void takeKeyboard();
    // The status bar's notice of the statement trace, shown while the session traces.
    void Traz_est();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void subWindowActivated(QMdiSubWindow* w);

    QMdiArea* area_;
    QTimer* mens_;
    QTimer* segu_;
    QTimer* gene_;
    QLabel* traz_;
    QPointer<FormCore> activeForm_;
    bool mensBeforeModal_ = false;
    int modalDepth_ = 0;
    bool lockOpen_ = false;
    QDateTime lockedFor_; // the last activity whose idleness the lock window was shown for
};

// Minutes of inactivity: the minute boundaries passed between the last activity and now.
int Inac_min(const QDateTime& last, const QDateTime& now);

// Most_frm: opens a created form with its process code, help topic, close-after-confirm flag
// and automatic action, applies the user's layout and shows it; the form's activation step has
// run when this returns.
void Most_frm(FormCore* form, const QString& menuCode = QStringLiteral("0"), const QString& process = QString(),
              bool closeAfter = false, const QString& autoAction = QString());

// Shows an open form again: restored, brought to the front and made the active window.
void bringForward(FormCore* form);

// Places a window that a field opened (an address, the search of a "+" key), shown in the
// frame: over the field's form, under the field where there is room and above it otherwise,
// wholly inside the frame's room; it stays in front of that form while it is open and takes
// the keyboard now. `window` is the sub-window's widget.
void showOverField(QWidget* window, QWidget* field);

// A notice in the status bar of the window that holds `origin` (the frame's when that window
// has none); it goes away by itself after some seconds.
void showNotice(const QString& text, QWidget* origin = nullptr);

} // namespace velmor
