/*
 * Shows one message in a window of its own and lets the user answer or authorise it there. Two
 * paths fill it: load() writes a key into a hidden box whose change signal runs Mens_lee(), which
 * reads the message, picks the button and plays a sound, while show(note, reply) takes a message
 * the caller has already read. Both end in fill(), which leaves the sender, area and record in
 * widgets, and the button handlers read them back from there. installMessaging() connects the
 * window to the frame and to the notes of a record.
 */
#include "messaging/FrmRMNS.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "framework/FrmMDIS.h"
#include "framework/convert.h"
#include "framework/form.h"
#include "framework/messages.h"
#include "framework/pictures.h"
#include "framework/richtext.h"
#include "framework/seams.h"
#include "framework/vocabulary.h"
#include "messaging/FrmMENS.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

namespace velmor {

namespace {

const QString ReturnNotice = QStringLiteral("A");
// The hidden boxes of the message's and the sender's keys: sixteen characters, more than any key.
constexpr int KeyLength = 16;

} // namespace

FrmRMNS::FrmRMNS(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmRMNS"));
    setWindowTitle(QStringLiteral("MENSAJE ENTRANTE"));
    // The callers in installMessaging() keep no pointer to the window, so closing it has to free
    // it.
    setAttribute(Qt::WA_DeleteOnClose);

    Foto_trb = Ctrl_new<QLabel>(this, QStringLiteral("Foto_trb"));
    Foto_trb->setFixedSize(twipsToPx(1000), twipsToPx(1000));
    Foto_trb->setScaledContents(true);
    Foto_trb->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the press on the photo is caught in eventFilter().
    Foto_trb->installEventFilter(this);
    Asun_trb = Ctrl_new<QLabel>(this, QStringLiteral("Asun_trb"), QStringLiteral("Mensaje"));
    QFont bold = Asun_trb->font();
    bold.setBold(true);
    Asun_trb->setFont(bold);
    Asun_trb->setWordWrap(true);
    Deta_trb = Ctrl_new<QTextEdit>(this, QStringLiteral("Deta_trb"));
    Deta_trb->setReadOnly(true);
    Contestar = Ctrl_new<QPushButton>(this, QStringLiteral("Contestar"), QStringLiteral("&Contestar"));
    Contestar->hide();
    Autorizar = Ctrl_new<QPushButton>(this, QStringLiteral("Autorizar"), QStringLiteral("&Autorizar"));
    Autorizar->hide();
    Mens_trb = Hide_box(this, QStringLiteral("Mens_trb"));
    Mens_trb->setMaxLength(KeyLength);
    Usua_trb = Hide_box(this, QStringLiteral("Usua_trb"));
    Usua_trb->setMaxLength(KeyLength);
    Para_frm = Fram_new(this, QStringLiteral("Para_frm"), QStringLiteral("Parámetros"));
    Area_fij = Row_add<QLabel>(Para_frm, QStringLiteral("Area_fij"), QString());
    Regi_fij = Row_add<QLabel>(Para_frm, QStringLiteral("Regi_fij"), QString());
    Para_frm->hide();

    auto* grid = new QGridLayout(this);
    grid->addWidget(Foto_trb, 0, 0, Qt::AlignTop);
    grid->addWidget(Asun_trb, 0, 1, 1, 2);
    grid->addWidget(Deta_trb, 1, 0, 1, 3);
    grid->addWidget(Contestar, 2, 2);
    // Both buttons share one cell. That works because at most one is visible: Mens_lee() shows
    // them for different types, and show() hides this one.
    grid->addWidget(Autorizar, 2, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    resize(twipsToPx(8000), twipsToPx(4200));

    // textChanged fires only when the text differs, so writing the key already in the box does not
    // read the message again.
    connect(Mens_trb, &QLineEdit::textChanged, this, &FrmRMNS::Mens_lee);
    connect(Contestar, &QPushButton::clicked, this, &FrmRMNS::Cont_mns);
    connect(Autorizar, &QPushButton::clicked, this, &FrmRMNS::Auto_mns);
}

void FrmRMNS::fill(const NoteView& note)
{
    Asun_trb->setText(note.subject);
    if (note.rich)
        setRichText(Deta_trb, note.detail);
    else
        Deta_trb->setPlainText(note.detail);
    // The hidden box carries the sender's key to Cont_mns(), which passes it on as the recipient
    // of the reply.
    Usua_trb->setText(QString::number(note.sender));
    Area_fij->setText(note.area);
    Regi_fij->setText(note.record);
    Imag_crg(Foto_trb, note.photo);
}

void FrmRMNS::Mens_lee()
{
    // Empty or non-numeric text becomes key 0. When no message is found, the window keeps the
    // content and buttons it had.
    const NoteView note = Nota_lee(Mens_trb->text().trimmed().toInt());
    if (!note.found)
        return;
    // A kind without a caption of its own keeps the window's.
    const bool known =
        QStringList{QStringLiteral("M"), ReturnNotice, QStringLiteral("S"), QStringLiteral("U")}.contains(note.type);
    setWindowTitle(known ? note.title : windowTitle() + note.title);
    Contestar->setVisible(note.type == QLatin1String("M"));
    Autorizar->setVisible(note.type == QLatin1String("U"));
    fill(note);
    if (note.type == ReturnNotice) {
        // Only the caption, the photo and the subject line.
        Deta_trb->hide();
        // The height is fixed once the detail is hidden. The poll's handler shows the window after
        // loading, so a notice appears small from the start.
        setFixedHeight(twipsToPx(1260));
    }
    // The priority picks the sound: priority 2 plays ringin2.wav. No separator is added, so
    // Plan_par has to end with its own.
    seams().playSound(par().Plan_par + QStringLiteral("ringin") + QString::number(note.priority)
                      + QStringLiteral(".wav"));
}

// The signal runs Mens_lee() before setText() returns, so the window is already filled when load()
// comes back.
void FrmRMNS::load(int key) { Mens_trb->setText(QString::number(key)); }

void FrmRMNS::show(const NoteView& note, bool reply)
{
    // Mens_trb is left alone here, so Mens_lee() does not run and the message is neither read a
    // second time nor announced by a sound.
    setWindowTitle(note.title);
    Contestar->setVisible(reply);
    Autorizar->hide();
    fill(note);
    QWidget::show();
}

void FrmRMNS::Cont_mns()
{
    auto* f = new FrmMENS;
    f->about(Area_fij->text(), Regi_fij->text());
    // Every " !!" is taken out of a copy of the subject, so "Pedido !!" is answered as "Pedido"
    // and the label stays as it was.
    f->replyTo(QString(Asun_trb->text()).remove(QStringLiteral(" !!")), Usua_trb->text());
    Most_frm(f, QStringLiteral("XGBA"), QString(), true, Act::Nuevo);
    close();
}

void FrmRMNS::Auto_mns()
{
    // Only the first authoriser counts: the condition is part of the update.
    Grab_sql(QStringLiteral("update [AUTORIZA_PRIN] set usua_rgt_auto=") + Lite_rgt(par().Urgt_par)
             + QStringLiteral(", fech_aut_auto=localtimestamp where auto_rgt=") + Lite_rgt(Regi_fij->text())
             + QStringLiteral(" and fech_aut_auto is Null"));
    // If the request was authorised before, the update matches no row, and the window closes just
    // the same.
    close();
}

void FrmRMNS::keyPressEvent(QKeyEvent* e)
{
    // The callback holds a guarded pointer, so it does nothing if the window is gone by the time
    // it runs.
    const CommonKeys keys{QString(), true,
                          [self = QPointer<FrmRMNS>(this)] {
                              if (self)
                                  self->close();
                          },
                          nullptr, this};
    if (!Tecl_frm(e, keys))
        QWidget::keyPressEvent(e);
}

bool FrmRMNS::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Foto_trb && e->type() == QEvent::MouseButtonPress) {
        Cont_mns();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void installMessaging(FrmMDIS* frame)
{
    // The handler is stored in the frame it captures, so the two last equally long. Loading comes
    // before showing, so the caption, buttons and size are settled first.
    frame->onNewMessage = [frame](int key) {
        auto* w = new FrmRMNS(frame);
        w->load(key);
        w->show();
    };
    noteWindows().compose = [](const QString& area, int record) {
        auto* f = new FrmMENS;
        f->about(area, QString::number(record));
        Most_frm(f, QStringLiteral("XGBA"), QString(), true, Act::Nuevo);
    };
    noteWindows().show = [](const NoteView& note) { (new FrmRMNS(FrmMDIS::instance()))->show(note, false); };
}

} // namespace velmor
