#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QToolBar;

namespace velmor {

class Form;
class FrmMDIS;

// The user's toolbox: a small window above every other one, in the screen's bottom-right
// corner, with the server's clock, the user's photo and the tool buttons. It acts on the data
// form the user last worked in (the origin form). While it is loaded the frame's Gene_tmr runs.
class FrmZERN final : public QWidget {
    Q_OBJECT
public:
    FrmZERN();
    ~FrmZERN() override;

    // The loaded toolbox, or nullptr.
    static FrmZERN* instance();
    // Loads the toolbox when it is not, and shows it not modal.
    static FrmZERN* Most_her();

    // Remembers the form the tools act on.
    void Orig_her(QWidget* form);
    // The process of the form made active, shown in the box and named by the configuration tool.
    void Proc_her(const QString& process);
    QWidget* origin() const { return origin_; }
    // Runs the tool of the word on the origin form; a click on a button calls it with its tag.
    void Herr_nvo(const QString& word);

    const QString& helpTopic() const { return topic_; }
    // The message poll's tick: the server's time, the clock blinking between black and blue.
    void setClock(const QString& hhmm);
    // The buttons over the photo (F7, a click on the photo).
    void showButtons();

    // Puts the window, frame included, in the bottom-right corner of the available screen.
    void placeCorner();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool hasPhoto() const;

    QLabel* hora_;
    QLabel* foto_;
    QToolBar* caja_;
    QLineEdit* proc_;
    QPointer<QWidget> origin_;
    QString topic_;
    bool framed_ = false;
};

// Gives the frame its toolbox: F7 shows it on the form, and a form made active hands itself to
// it while it is loaded.
void installToolbox(FrmMDIS* frame);

} // namespace velmor
