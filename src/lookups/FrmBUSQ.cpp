#include "lookups/FrmBUSQ.h"

#include "core/sqlexec.h"
#include "framework/FrmMDIS.h"
#include "framework/chrome.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/progress.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"
#include "lookups/logic/search.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>

namespace velmor {

namespace {

const QString StopMark = QStringLiteral("Tag");

QRect twips(int left, int top, int width, int height)
{
    return {twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height)};
}

// The window lives in a host of its own (a dialog, or a plain widget in the frame's area), so
// that the frame treats it as no data form: it has no actions for the user's rights to take.
QWidget* hosted(FrmBUSQ* window, QWidget* host)
{
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(window);
    host->setWindowTitle(window->windowTitle());
    QObject::connect(window, &QWidget::windowTitleChanged, host, &QWidget::setWindowTitle);
    return host;
}

// The Tab keystroke that moves the focus past the origin after a search left with Esc.
void tabPast(QWidget* origin)
{
    QPointer<QWidget> o(origin);
    QTimer::singleShot(0, qApp, [o] {
        if (!o)
            return;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(o, &tab);
    });
}

} // namespace

FrmBUSQ::FrmBUSQ() : Form(QStringLiteral("FrmBUSQ"), QStringLiteral("BÚSQUEDA DE INFORMACIÓN"))
{
    Arma_bar({Act::Actualizar, Act::Detener});
    // The bar runs searches, not the actions of a data form.
    disconnect(Comm_bar(), &CommandBar::chosen, this, &Form::choose);
    connect(Comm_bar(), &CommandBar::chosen, this, &FrmBUSQ::command);

    // The canvas joins the body once its controls are placed and its size fixed.
    auto* canvas = new QWidget(this);
    canvas->setObjectName(QStringLiteral("Busq_cnv"));
    tipo_ = Hide_box(canvas, QStringLiteral("Tipo_trb"));
    filt_ = Hide_box(canvas, QStringLiteral("Filt_trb"));
    nuevo_ = Ctrl_new<QCheckBox>(canvas, QStringLiteral("Nuevo"), QStringLiteral("Nuevo Formato"));
    nuevo_->hide();
    esta_ = Hide_box(canvas, QStringLiteral("Esta_trb"));

    // The list fills the window below the bar; the phrase frame lies over its lower right corner.
    list_ = Ctrl_new<QTreeWidget>(canvas, QStringLiteral("Busq_lvw"));
    list_->setGeometry(twips(210, 0, 8625, 4215));
    list_->setColumnCount(0);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->header()->setSectionsClickable(true);
    connect(list_->header(), &QHeaderView::sectionClicked, this, [this](int section) { Orde_lvw(list_, section + 1); });

    frasFrm_ = Fram_new(canvas, QStringLiteral("Fras_frm"), QStringLiteral("Frase a Buscar + F5 (Actualizar)"));
    frasFrm_->setGeometry(twips(5040, 3075, 3375, 810));
    fras_ = Ctrl_new<QLineEdit>(frasFrm_, QStringLiteral("Fras_trb"));
    fras_->setMaxLength(32);
    fras_->setGeometry(twips(105, 210, 3165, 285));
    ampl_ = Ctrl_new<QCheckBox>(frasFrm_, QStringLiteral("Ampl_trb"), QStringLiteral("Búsqueda Am&pliada"));
    ampl_->setToolTip(QStringLiteral("Activación de Búsqueda Ampliada"));
    ampl_->setGeometry(twips(105, 525, 1785, 255));
    anul_ = Ctrl_new<QCheckBox>(frasFrm_, QStringLiteral("Anul_trb"), QStringLiteral("Sólo Anulados"));
    anul_->setGeometry(twips(1890, 525, 1400, 255));

    // The check boxes take the room their captions need in this font; the frame grows to the
    // left, keeping its right edge over the list's corner.
    ampl_->resize(qMax(ampl_->width(), ampl_->sizeHint().width()), ampl_->height());
    anul_->move(qMax(anul_->x(), ampl_->geometry().right() + 8), anul_->y());
    anul_->resize(qMax(anul_->width(), anul_->sizeHint().width()), anul_->height());
    const int wider = anul_->geometry().right() + 8 - frasFrm_->width();
    if (wider > 0) {
        frasFrm_->setGeometry(frasFrm_->x() - wider, frasFrm_->y(), frasFrm_->width() + wider, frasFrm_->height());
        fras_->resize(fras_->width() + wider, fras_->height());
    }
    Estr_ctl(list_, QStringLiteral("VH"));
    Movr_ctl(frasFrm_, QStringLiteral("VH"));
    canvas->setFixedSize(canvas->childrenRect().united(QRect(0, 0, twipsToPx(8880), twipsToPx(4245))).size());
    addToBody(canvas);
    Tabi_ord({fras_, ampl_, list_});
    Comm_bar()->Dete_bar(1);
}

FrmBUSQ::~FrmBUSQ() { finish(); }

bool FrmBUSQ::idle() const { return !frasFrm_->isHidden(); }

void FrmBUSQ::Busq_mue(QWidget* origin)
{
    origin_ = origin;
    nuevo_->setChecked(true);
    setWindowTitle(windowTitle() + QStringLiteral(" **"));
}

void FrmBUSQ::Edga_mue(const QString& type, QWidget* origin, const QString& filter)
{
    FrmMDIS* frame = FrmMDIS::instance();
    if (frame)
        frame->Mens_tmr()->stop();
    auto* window = new FrmBUSQ;
    window->origin_ = origin;
    window->tipo_->setText(type);
    window->filt_->setText(filter);
    Aspe_frm(window, QStringLiteral("VH"));
    if (frame) {
        QMdiSubWindow* sub = frame->area()->addSubWindow(hosted(window, new QWidget));
        sub->setAttribute(Qt::WA_DeleteOnClose);
        connect(window, &FrmBUSQ::closed, sub, &QWidget::close);
        // Every return to the window is an activation.
        connect(frame->area(), &QMdiArea::subWindowActivated, window, [window, sub](QMdiSubWindow* active) {
            if (active == sub)
                window->Form_Activate();
        });
        sub->show();
        frame->area()->setActiveSubWindow(sub);
        if (origin)
            showOverField(sub->widget(), origin);
    } else {
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        window->Form_Activate();
    }
    if (origin)
        origin->setEnabled(false);
    if (frame && inicio().Mens_par)
        frame->Mens_tmr()->start();
}

void FrmBUSQ::searchModal(const QString& type, QWidget* origin, const QString& filter)
{
    QWidget* parent = FrmMDIS::instance() ? static_cast<QWidget*>(FrmMDIS::instance())
                      : origin            ? origin->window()
                                          : nullptr;
    QDialog host(parent);
    auto* window = new FrmBUSQ;
    window->tipo_->setText(type);
    window->filt_->setText(filter);
    window->Busq_mue(origin);
    // Stretched while it is its own window, as the modeless one; the host then takes the whole
    // size its contents ask for (a dialog left to size itself keeps to part of the screen).
    Aspe_frm(window, QStringLiteral("VH"));
    hosted(window, &host);
    host.resize(host.sizeHint());
    connect(window, &FrmBUSQ::closed, &host, &QDialog::accept);
    window->Form_Activate();
    runModal(&host);
    const bool tab = window->tabAfter_;
    delete window;
    // After the opener has given the origin its focus back.
    if (tab && origin)
        tabPast(origin);
}

void FrmBUSQ::Form_Activate()
{
    Nedga_mue(QString());
    fras_->clear();
}

void FrmBUSQ::command(const QString& word)
{
    if (word == Act::Actualizar) {
        Busq_run(true);
    } else if (word == Act::Detener) {
        Comm_bar()->setFormEnabled(Act::Detener, false);
        list_->setProperty(StopMark.toUtf8().constData(), QStringLiteral("*"));
    }
}

void FrmBUSQ::Busq_run(bool fromBar)
{
    if (fromBar)
        Comm_bar()->setFormEnabled(Act::Actualizar, false);
    const QString typed = fras_->text();
    frasFrm_->hide();
    ui().processEvents();
    Nedga_mue(typed.isEmpty() ? QStringLiteral("*") : typed);
    if (fromBar) {
        fras_->setText(shownPhrase(fras_->text()));
        frasFrm_->show();
        Comm_bar()->setFormEnabled(Act::Actualizar, true);
    }
}

void FrmBUSQ::Nedga_mue(const QString& phrase)
{
    Comm_bar()->Dete_bar(2);
    Relo_cur(true);
    const bool activation = phrase.isEmpty();
    if (activation && esta_->text() != QLatin1String("ACTI")) {
        list_->clear();
        esta_->setText(QStringLiteral("ACTI"));
    }
    const QString code = tipo_->text();
    const QString filter = filt_->text();
    const SearchEntry* entry = searchEntry(code);
    const QString pattern = searchPattern(phrase, ampl_->isChecked());
    std::optional<SearchStatement> statement;
    if (code.isEmpty() && activation) {
        Cols_lvw(list_, defaultLayoutSpec());
    } else if (isLayoutCode(code) && activation) {
        Cols_lvw(list_, code);
    } else if (isTemplateFilter(filter) && !activation) {
        statement = templateStatement(filter, pattern, anul_->isChecked());
    } else if (entry && activation) {
        static const QRegularExpression word(QStringLiteral("INFORMACIÓN"), QRegularExpression::CaseInsensitiveOption);
        setWindowTitle(windowTitle().replace(word, searchTitle(*entry, filter)));
        Cols_lvw(list_, layoutSpec(entry->layout));
    } else if (entry) {
        SearchSession session;
        session.branch = inicio().Sucu_par;
        session.entityFormat = inicio().Fent_par;
        session.level = par().Acce_par;
        session.userKey = par().Urgt_par;
        statement = searchStatement(*entry, filter, pattern, anul_->isChecked(), session);
    }

    Recordset rows;
    if (statement)
        rows = Abre_prm(statement->sql, statement->params);
    const bool columns = list_->columnCount() > 0;
    if (columns && !activation) {
        ui().processEvents();
        list_->clear();
        frasFrm_->hide();
        Comm_bar()->setFormEnabled(Act::Detener, true);
        ui().processEvents();
        list_->setProperty(StopMark.toUtf8().constData(), QString());
        if (statement)
            fill(rows);
        if (list_->topLevelItemCount() == 1000)
            Agre_lvw(list_, {QString(), QStringLiteral("<Máximo Alcanzado (Continúa)>")});
        fras_->setText(shownPhrase(fras_->text()));
        frasFrm_->show();
        Comm_bar()->setFormEnabled(Act::Detener, false);
        list_->setProperty(StopMark.toUtf8().constData(), QString());
    }
    if (columns && activation && fras_->isVisibleTo(this))
        fras_->setFocus(Qt::OtherFocusReason);
    Relo_cur(false);
    Comm_bar()->Dete_bar(1);
    frasFrm_->show();
}

void FrmBUSQ::fill(Recordset& rs)
{
    int added = 0;
    for (; !rs.eof(); rs.moveNext()) {
        // "Detener" is seen between rows.
        if (++added % 100 == 0)
            ui().processEvents();
        if (list_->property(StopMark.toUtf8().constData()).toString() == QLatin1String("*"))
            break;
        QList<QVariant> values;
        values.reserve(rs.fieldCount());
        for (int i = 0; i < rs.fieldCount(); ++i)
            values << rs.field(i);
        Agre_lvw(list_, values);
    }
}

void FrmBUSQ::pick()
{
    if (!idle())
        return;
    QPointer<QLineEdit> written;
    if (list_->topLevelItemCount() > 0) {
        QTreeWidgetItem* item = list_->currentItem() ? list_->currentItem() : list_->topLevelItem(0);
        const QString code = item->text(0);
        if (auto* combo = qobject_cast<QComboBox*>(origin_.data())) {
            Sele_cbx(combo, code);
        } else if (auto* box = qobject_cast<QLineEdit*>(origin_.data())) {
            box->setText(QString(code).remove(QLatin1Char('+')));
            written = box;
        } else if (auto* grid = qobject_cast<QTableWidget*>(origin_.data())) {
            if (grid->currentRow() >= 0 && grid->currentColumn() >= 0)
                setCell(grid, grid->currentRow(), grid->currentColumn(), code);
        } else if (origin_) {
            origin_->setProperty("text", code);
        }
    }
    Cier_frm(CloseReason::Program);
    // The box is given back enabled: its form reads what was picked as the user's own code.
    for (QWidget* w = written ? written->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* form = qobject_cast<Form*>(w)) {
            form->picked(written);
            break;
        }
}

void FrmBUSQ::leave()
{
    tabAfter_ = true;
    Cier_frm(CloseReason::Program);
}

bool FrmBUSQ::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        QWidget* f = QApplication::focusWidget();
        const bool here = watched == f || (watched == this && (!f || !isAncestorOf(f)));
        const auto mods = k->modifiers() & ~Qt::KeypadModifier;
        const bool enter = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
        // A key ignored by one of the window's own controls comes up through its parents: it is
        // handled where it arrived.
        const bool mine = watched == fras_ || watched == ampl_ || watched == anul_ || watched == list_;
        if ((here || mine) && k->key() == Qt::Key_F5 && mods == Qt::NoModifier) {
            Busq_run(false);
            return true;
        }
        if (enter && (watched == fras_ || watched == ampl_ || watched == anul_)) {
            Busq_run(false);
            return true;
        }
        if (watched == list_ && idle()) {
            if (enter) {
                if (list_->topLevelItemCount() > 0)
                    pick();
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                leave();
                return true;
            }
        }
    } else if (e->type() == QEvent::MouseButtonDblClick && watched == list_->viewport()) {
        pick();
        return true;
    } else if (e->type() == QEvent::FocusIn && watched == fras_) {
        QTimer::singleShot(0, fras_, [box = fras_] { Sele_txt(box); });
    }
    return Form::eventFilter(watched, e);
}

void FrmBUSQ::closeEvent(QCloseEvent* e)
{
    Form::closeEvent(e);
    if (!e->isAccepted())
        return;
    finish();
    emit closed();
}

void FrmBUSQ::finish()
{
    if (closing_)
        return;
    closing_ = true;
    if (!origin_)
        return;
    if (auto* box = qobject_cast<QLineEdit*>(origin_.data()))
        box->setText(box->text().remove(QLatin1Char('+')));
    origin_->setEnabled(true);
    if (!nuevo_->isChecked()) {
        origin_->setFocus(Qt::OtherFocusReason);
        if (tabAfter_)
            tabPast(origin_);
    }
}

} // namespace velmor
