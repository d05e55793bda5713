/*
 * Lets the user complete a mail's fields in a modal dialog and copies them back into the
 * OutputTarget on acceptance. compose drives it: it presets the boxes, waits for the dialog and
 * reads the boxes again. Meanwhile eventFilter handles the keys of the four single-line boxes. The
 * derived-mail option is read once, in the constructor, and compose later recognises its effect by
 * the comment box being hidden.
 */
#include "framework/FrmMAIL.h"

#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/outputtarget.h"
#include "framework/richtext.h"
#include "framework/seams.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"
#include "framework/windowkeys.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace velmor {

namespace {

// The room the comment takes at the bottom of the form.
constexpr int CommentTwips = 2310;

} // namespace

// The controls are created without a parent; the layouts below give them this dialog as parent,
// and with it their owner.
FrmMAIL::FrmMAIL(QWidget* parent)
    : QDialog(parent), para_(new QLineEdit), copi_(new QLineEdit), copo_(new QLineEdit), asun_(new QLineEdit),
      come_(new QTextEdit), comeLbl_(new QLabel(QStringLiteral("Coment.:"))), comeBar_(new QToolBar),
      bar_(new CommandBar)
{
    setObjectName(QStringLiteral("FrmMAIL"));
    setWindowTitle(QStringLiteral("ENVÍO DE EMAIL"));
    // Made before the window has a layout: the layout below places them.
    auto* menus = Ctrl_new<QMenuBar>(this, QStringLiteral("Comm_mnb"));
    menu_ = menus->addMenu(QStringLiteral("Acci&ones"));
    menu_->setObjectName(QStringLiteral("Comm_men"));
    bar_->setObjectName(QStringLiteral("Comm_bar"));
    bar_->build({Act::Enviar}, menu_);
    comeBar_->setObjectName(QStringLiteral("Come_bar"));
    comeBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);

    auto* fields = new QFormLayout;
    const struct {
        QLineEdit* box;
        const char* name;
        const char* label;
        const char* caption;
    } boxes[] = {{para_, "Para_trb", "Para_lbl", "Para :"},
                 {copi_, "Copi_trb", "Copi_lbl", "CC :"},
                 {copo_, "Copo_trb", "Copo_lbl", "CCO :"},
                 {asun_, "Asun_trb", "Asun_lbl", "Asunto :"}};
    for (const auto& b : boxes) {
        b.box->setObjectName(QLatin1String(b.name));
        // The comment box gets no such filter, which is why its letters keep their case.
        b.box->installEventFilter(this);
        auto* label = Ctrl_new<QLabel>(this, QLatin1String(b.label), QString::fromUtf8(b.caption));
        label->setBuddy(b.box);
        fields->addRow(label, b.box);
    }
    come_->setObjectName(QStringLiteral("Come_trb"));
    come_->setAcceptRichText(true);
    comeLbl_->setObjectName(QStringLiteral("Come_lbl"));
    comeLbl_->setBuddy(come_);
    auto* comment = new QVBoxLayout;
    comment->addWidget(comeBar_);
    comment->addWidget(come_, 1);
    fields->addRow(comeLbl_, comment);
    Barr_rtf(comeBar_, come_);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menus);
    layout->addWidget(bar_);
    layout->addLayout(fields, 1);
    setTabOrder(para_, copi_);
    setTabOrder(copi_, copo_);
    setTabOrder(copo_, asun_);
    setTabOrder(asun_, come_);
    // The bar is built with a single action, so any choice means sending.
    connect(bar_, &CommandBar::chosen, this, &QDialog::accept);

    // Without the derived-mail option the form is shorter by the comment, which is not offered.
    resize(twipsToPx(7200), twipsToPx(5400));
    // The height drops from 5400 to 5400 - 2310 = 3090 twips.
    if (!salida().Corr_par_deri) {
        comeLbl_->hide();
        comeBar_->setVisible(false);
        come_->hide();
        resize(width(), height() - twipsToPx(CommentTwips));
    }
}

bool FrmMAIL::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    // The callback checks this guarded pointer, so it does nothing if the form is already gone
    // when it runs.
    QPointer<FrmMAIL> self(this);
    const CommonKeys keys{QString(), true,
                          [self] {
                              if (self)
                                  self->reject();
                          },
                          nullptr, this};
    if (Tecl_frm(k, keys))
        return true;
    const QString text = k->text();
    if (!text.isEmpty() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // A typed "a" is swallowed and sent again as "A". The new event passes through this filter
        // too, finds its text already in upper case and goes on to the box, which ends the
        // recursion. Keys without text and Ctrl or Alt combinations pass unchanged, so pasted text
        // keeps its case.
        const QString upper = Mayu_tec(text);
        if (upper != text) {
            QKeyEvent changed(k->type(), k->key(), k->modifiers(), upper, k->isAutoRepeat(), k->count());
            QCoreApplication::sendEvent(watched, &changed);
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

bool FrmMAIL::compose(OutputTarget& mail)
{
    FrmMAIL form;
    form.para_->setText(mail.text);
    form.copi_->setText(mail.cc);
    form.copo_->setText(mail.bcc);
    form.asun_->setText(mail.subject);
    if (!mail.comment.isEmpty())
        form.come_->setHtml(mail.comment);
    if (runModal(&form) != QDialog::Accepted)
        return false;
    // Lower case undoes the capitals forced while typing; the subject below keeps them.
    mail.text = form.para_->text().trimmed().toLower();
    mail.cc = form.copi_->text().trimmed().toLower();
    mail.bcc = form.copo_->text().trimmed().toLower();
    mail.subject = form.asun_->text();
    // isHidden() tells whether the box itself was hidden; isVisible() would be false here in
    // either case, as the dialog has closed. The plain text decides whether there is a comment,
    // because toHtml() returns markup even for an empty box. A comment preset by the caller is
    // emptied when the box is hidden or blank.
    mail.comment =
        !form.come_->isHidden() && !form.come_->toPlainText().trimmed().isEmpty() ? form.come_->toHtml() : QString();
    return true;
}

} // namespace velmor
