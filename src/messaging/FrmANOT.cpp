#include "messaging/FrmANOT.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/form.h"
#include "framework/richtext.h"
#include "framework/vocabulary.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace velmor {

namespace {

FrmANOT* current = nullptr;

QString userKey() { return Lite_rgt(par().Urgt_par); }

} // namespace

FrmANOT::FrmANOT() : QWidget(nullptr, Qt::Tool)
{
    setObjectName(QStringLiteral("FrmANOT"));
    setWindowTitle(QStringLiteral("ANOTADOR PRIVADO"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar_ = Ctrl_new<QToolBar>(this, QStringLiteral("Nota_bar"));
    Arma_txt(bar_, richTextActions());
    nota_ = Ctrl_new<QTextEdit>(this, QStringLiteral("Nota_trb"));
    layout->setStretchFactor(nota_, 1);
    nota_->setContextMenuPolicy(Qt::NoContextMenu);
    nota_->installEventFilter(this);
    nota_->viewport()->installEventFilter(this);
    setFixedSize(twipsToPx(8505), twipsToPx(4140));

    for (QAction* a : bar_->actions())
        connect(a, &QAction::triggered, this, [this, a] {
            if (!Edit_rtf(a->data().toString(), nota_))
                bar_->hide();
        });
    bar_->hide();

    setRichText(nota_, Rspt_sql(QStringLiteral("select [USUARIOS_DETA].anot_usd_rtfs from [USUARIOS_DETA] "
                                               "where [USUARIOS_DETA].usua_rgt=")
                                + userKey()));
    // The program may end with the notepad open: the note is still written.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { save(); });
    current = this;
}

FrmANOT::~FrmANOT()
{
    save();
    if (current == this)
        current = nullptr;
}

FrmANOT* FrmANOT::instance() { return current; }

FrmANOT* FrmANOT::Most_ano()
{
    FrmANOT* n = current ? current : new FrmANOT;
    n->show();
    n->raise();
    n->activateWindow();
    return n;
}

void FrmANOT::save()
{
    if (saved_ || par().Urgt_par.trimmed().isEmpty())
        return;
    saved_ = true;
    const QString plain = Norm_txt(plainText(nota_), QStringLiteral("N"));
    Grab_sql(QStringLiteral("update [USUARIOS_DETA] set anot_usd=") + Lite_txt(plain)
             + QStringLiteral(",anot_usd_rtfs=") + Lite_txt(richText(nota_))
             + QStringLiteral(" where [USUARIOS_DETA].usua_rgt=") + userKey());
}

void FrmANOT::closeEvent(QCloseEvent* e)
{
    save();
    if (current == this)
        current = nullptr;
    QWidget::closeEvent(e);
}

void FrmANOT::keyPressEvent(QKeyEvent* e)
{
    // Away from the note the window answers the common keys.
    if (Tecl_frm(e, plainWindowKeys(this, QString())))
        return;
    QWidget::keyPressEvent(e);
}

bool FrmANOT::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == nota_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (watched == nota_->viewport() && e->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        bar_->setVisible(bar_->isHidden());
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace velmor
