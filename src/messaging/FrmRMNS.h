#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace velmor {

class FrmMDIS;
struct NoteView;

// The incoming-message window: one message, its sender's photo, subject and text. A message
// written by a user offers a reply, an authorisation request its authorisation. Writing a key
// into Mens_trb loads that message; a caller that has read a message itself fills the window
// with show(). Showing writes nothing: the poll has already recorded the delivery.
class FrmRMNS final : public QWidget {
    Q_OBJECT
public:
    explicit FrmRMNS(QWidget* parent = nullptr);

    // Loads the message of the key, as writing it into Mens_trb does.
    void load(int key);
    // Fills the window with a message read elsewhere: no sound, no authorisation; the reply
    // button as the caller says.
    void show(const NoteView& note, bool reply);
    using QWidget::show;

    // "&Contestar" (or a click on the photo): the composition form as a reply to the sender.
    void Cont_mns();
    // "&Autorizar": the request is authorised by the user, unless someone did already.
    void Auto_mns();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLabel* Foto_trb;
    QLabel* Asun_trb;
    QTextEdit* Deta_trb;
    QPushButton* Contestar;
    QPushButton* Autorizar;
    QLineEdit* Mens_trb;
    QLineEdit* Usua_trb;
    QGroupBox* Para_frm;
    QLabel* Area_fij;
    QLabel* Regi_fij;

    void Mens_lee();
    void fill(const NoteView& note);
};

// Gives the program its messaging: the frame's poll opens a window per delivered message, and
// the notes of a record compose and show their messages here.
void installMessaging(FrmMDIS* frame);

} // namespace velmor
