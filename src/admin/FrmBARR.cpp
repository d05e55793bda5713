#include "admin/FrmBARR.h"

#include "admin/dispatch.h"
#include "admin/logic/grants.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "framework/FrmMDIS.h"
#include "framework/bindings.h"
#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/vocabulary.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace velmor {

namespace {

QPointer<FrmBARR> single;

const QString NewTag = Act::Nuevo;

// The bar has digit images and digit keys for these places only.
constexpr int FirstPlace = 0;
constexpr int LastPlace = 9;

} // namespace

FrmBARR::FrmBARR()
    : Form(QStringLiteral("FrmBARR"), QStringLiteral("BARRA DE ACCESO RÁPIDO"), FrmMDIS::instance()),
      panel_(Body_new<QFrame>(QStringLiteral("Pres_act")))
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);

    panel_->setFrameShape(QFrame::StyledPanel);
    Grid grid(panel_);
    panel_->layout()->setContentsMargins(4, 4, 4, 4);
    grid.add<QLabel>(QStringLiteral("Orde_lbl"), 0, 0)->setText(QStringLiteral("Orden :"));
    // The place takes three figures, fewer than its column: the bar has ten places.
    orde_ = Narr_box(grid.add<QLineEdit>(QStringLiteral("Orde_trb"), 0, 1), 3);
    grid.add<QLabel>(QStringLiteral("Pres_lbl"), 0, 2)->setText(QStringLiteral("Prestación :"));
    pres_ = Long_box(grid.add<QLineEdit>(QStringLiteral("Pres_trb"), 0, 3), QStringLiteral("PRESTACI_BARR"),
                     QStringLiteral("pres_prb"));
    ok_ = grid.add<QPushButton>(QStringLiteral("Acep_acc_ok"), 0, 4);
    ok_->setText(QStringLiteral(" V"));
    grid.add<QLabel>(QStringLiteral("Tttx_lbl"), 1, 0)->setText(QStringLiteral("Nombre :"));
    tttx_ = Long_box(grid.add<QLineEdit>(QStringLiteral("Tttx_trb"), 1, 1, 1, 3), QStringLiteral("PRESTACI_BARR"),
                     QStringLiteral("tttx_prb"));
    nok_ = grid.add<QPushButton>(QStringLiteral("Acep_acc_nok"), 1, 4);
    nok_->setText(QStringLiteral("X"));
    orde_->setMaximumWidth(orde_->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 16);
    panel_->hide();
    connect(ok_, &QPushButton::clicked, this, &FrmBARR::Acep_acc_ok_Click);
    connect(nok_, &QPushButton::clicked, this, &FrmBARR::Acep_acc_nok_Click);

    Tabi_ord({orde_, pres_, tttx_, ok_, nok_});
    Llen_bar();
}

FrmBARR* FrmBARR::instance() { return single; }

// The bar is a short way to the user's own menu, not around it.
bool FrmBARR::mayOpen(const QString& code)
{
    if (loggedUserGrants().allows(code))
        return true;
    Mens_box(QStringLiteral("Su Menú No Contempla Esta Prestación !!"), MB::Critical);
    return false;
}

FrmBARR* FrmBARR::Most_bar()
{
    const bool fresh = !single;
    if (fresh)
        single = new FrmBARR;
    // A bar kept from an earlier session shows the entries of the user working now.
    if (!fresh && single->user_ != par().Urgt_par)
        single->Llen_bar();
    single->show();
    if (fresh)
        if (const QScreen* s = single->screen())
            single->move(s->geometry().center() - single->rect().center());
    single->raise();
    single->activateWindow();
    return single;
}

int FrmBARR::buttons() const { return static_cast<int>(Comm_bar()->actions().size()); }

void FrmBARR::Llen_bar()
{
    user_ = par().Urgt_par;
    QToolBar* bar = Comm_bar();
    const QList<QAction*> old = bar->actions();
    bar->clear();
    qDeleteAll(old);
    Recordset rs = Abre_rst(QStringLiteral("select [PRESTACI_BARR].pres_prb, [PRESTACI_BARR].tttx_prb, "
                                           "[PRESTACI_BARR].secu_prb from [PRESTACI_BARR] ")
                            + QStringLiteral("where [PRESTACI_BARR].usua_rgt=") + Lite_rgt(par().Urgt_par)
                            + QStringLiteral(" order by secu_prb"));
    auto add = [this, bar](const QString& key, const QString& caption, const QString& image) {
        auto* a = new QAction(caption, bar);
        a->setObjectName(key);
        a->setData(key); // the tag: the menu code it opens
        a->setIcon(actionIcon(image));
        bar->addAction(a);
        connect(a, &QAction::triggered, this, [this, key] { buttonClicked(key); });
    };
    for (; !rs.eof(); rs.moveNext())
        add(rs.text(0), rs.text(1), QStringLiteral("N") + rs.text(2));
    add(NewTag, NewTag, NewTag);
    fitWidth();
}

void FrmBARR::fitWidth()
{
    // The window is as wide as its buttons, or as the panel when that is shown.
    adjustSize();
}

void FrmBARR::buttonClicked(const QString& tag)
{
    if (tag == NewTag) {
        panel_->show();
        fitWidth();
        orde_->setFocus(Qt::TabFocusReason);
        return;
    }
    if (!mayOpen(tag))
        return;
    Abre_prs(tag, true, QString());
    close();
}

void FrmBARR::openByDigit(int digit)
{
    // Digits count buttons from the left; the last button, "Nuevo", has none.
    if (digit + 1 >= buttons())
        return;
    const QString tag = Comm_bar()->actions().at(digit)->data().toString();
    if (!mayOpen(tag))
        return;
    Abre_prs(tag, true, QString());
    hide();
}

void FrmBARR::Acep_acc_ok_Click()
{
    const QString user = Lite_rgt(par().Urgt_par);
    const QString code = Norm_txt(pres_->text());
    const QString name = Norm_txt(tttx_->text(), QStringLiteral("xxNxx"));
    const std::optional<Decimal> typed = typedNumber(orde_->text(), 0);
    const int place = typed && typed->abs() <= Decimal(LastPlace) ? int(typed->toLongLong()) : -1;
    if (place < FirstPlace || place > LastPlace) {
        // Only the places 0 to 9 have a digit image and a digit key; nothing is saved.
        Mens_box(QStringLiteral("El Orden Debe Ser un Número Entre 0 y 9 !!"), MB::Critical);
        orde_->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString at = QStringLiteral(" and [PRESTACI_BARR].secu_prb=") + Lite_num(place);
    if (!code.isEmpty()) {
        if (!Rspt_sql(QStringLiteral("select pres_prb from [PRESTACI_BARR] where [PRESTACI_BARR].usua_rgt=") + user
                      + QStringLiteral(" and [PRESTACI_BARR].pres_prb=") + Lite_txt(code))
                 .isEmpty()) {
            Mens_box(QStringLiteral("Ya Existe Esta Prestación !!"), MB::Critical);
        } else if (!Rspt_sql(QStringLiteral("select pres_prb from [PRESTACI_BARR] where [PRESTACI_BARR].usua_rgt=")
                             + user + at)
                        .isEmpty()) {
            Grab_sql(QStringLiteral("update [PRESTACI_BARR] set pres_prb=") + Lite_txt(code)
                     + QStringLiteral(",tttx_prb=") + Lite_txt(name)
                     + QStringLiteral(" where [PRESTACI_BARR].usua_rgt=") + user + at);
        } else {
            Grab_sql(QStringLiteral("insert into [PRESTACI_BARR] (pres_prb, usua_rgt, secu_prb, tttx_prb) values (")
                     + Lite_txt(code) + QLatin1Char(',') + user + QLatin1Char(',') + Lite_num(place) + QLatin1Char(',')
                     + Lite_txt(name) + QLatin1Char(')'));
        }
    } else {
        Elim_sql(QStringLiteral("delete from [PRESTACI_BARR] where [PRESTACI_BARR].usua_rgt=") + user + at);
    }
    panel_->hide();
    Llen_bar();
}

void FrmBARR::Acep_acc_nok_Click() { panel_->hide(); }

bool FrmBARR::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::FocusIn:
        if (watched == orde_) {
            // The next free place, proposed anew each time.
            orde_->setText(QString::number(buttons() - 1));
            orde_->selectAll();
            // A click into the box would place the cursor after this; select once it has.
            QTimer::singleShot(0, orde_, &QLineEdit::selectAll);
        } else if (watched == tttx_) {
            tttx_->selectAll();
            QTimer::singleShot(0, tttx_, &QLineEdit::selectAll);
        }
        break;
    case QEvent::FocusOut:
        if (watched == orde_) {
            // A number is rounded to its place, at most the next free one; a text that is no
            // number stays as typed and is told.
            LineField field(orde_);
            if (const std::optional<Decimal> v = Valr_box(field, QStringLiteral("Orden"), -1))
                orde_->setText(QString::number(std::min(v->rounded(0).toLongLong(), qlonglong(buttons() - 1))));
        } else if (watched == pres_) {
            pres_->setText(Norm_txt(pres_->text()));
        } else if (watched == tttx_) {
            tttx_->setText(Norm_txt(tttx_->text(), QStringLiteral("xxNxx")));
        }
        break;
    case QEvent::KeyPress: {
        // The name is typed as it is: the bar does not see its keys.
        QWidget* f = QApplication::focusWidget();
        // Past the form's key handling on purpose.
        if (f == tttx_)
            return QWidget::eventFilter(watched, e); // NOLINT(bugprone-parent-virtual-call)
        const bool here = watched == f || (watched == this && (!f || !isAncestorOf(f)));
        const QString typed = static_cast<QKeyEvent*>(e)->text();
        if (here && panel_->isHidden() && typed.size() == 1 && typed.at(0) >= QLatin1Char('0')
            && typed.at(0) <= QLatin1Char('9')) {
            openByDigit(typed.at(0).digitValue());
            return true;
        }
        break;
    }
    default:
        break;
    }
    return Form::eventFilter(watched, e);
}

} // namespace velmor
