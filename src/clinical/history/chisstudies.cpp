/*
 * Builds two views of one patient's requests and switches between them with the tab bar. Estu_crg
 * fills both from the key in the shared state_: the request list, whose current row drives
 * Estu_prc and Estu_abr, and the comparison tree, whose current row Resu_ver turns into text. The
 * tree's columns from 2 on are protocols; their widths live in the header's data, so the toolbar
 * can scale them later. The constructor creates the widgets before the methods that use them can
 * run.
 */
#include "clinical/history/chisstudies.h"

#include "clinical/atenevolution.h"
#include "clinical/history/chisstate.h"
#include "clinical/opening.h"
#include "framework/actions.h"
#include "framework/listviews.h"
#include "framework/progress.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"

#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QTabBar>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace velmor {

namespace {

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

const QString AnchoRed = Act::AnchoRed;
const QString AnchoAmp = Act::AnchoAmp;
// The empty first field becomes column 0, which holds the codes, and the name takes column 1; the
// loops over protocols therefore start at column 2.
const QString ResultSpec = QStringLiteral("|<Práctica / Determinación") + blanks(9);
constexpr int ProtocolTwips = 650;
constexpr int RowKey = Qt::UserRole;

QTreeWidget* list(QWidget* parent, const QString& name, const QString& spec)
{
    auto* l = Ctrl_new<QTreeWidget>(parent, name);
    l->setAllColumnsShowFocus(true);
    Cols_lvw(l, spec);
    return l;
}

} // namespace

ChisStudies::ChisStudies(QWidget* parent, const ChisState* state) : QWidget(parent), state_(state)
{
    setObjectName(QStringLiteral("ChisStudies"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Soli_tab = Ctrl_new<QTabBar>(this, QStringLiteral("Soli_tab"));
    Soli_tab->addTab(QStringLiteral("Global"));
    Soli_tab->setTabData(0, QStringLiteral("G"));
    Soli_tab->addTab(QStringLiteral("Comparativo de Resultados"));
    Soli_tab->setTabData(1, QStringLiteral("R"));
    // Connected only after both tabs are added: adding the first one already emits currentChanged,
    // and Soli_clk would then use frames that do not exist yet.
    connect(Soli_tab, &QTabBar::currentChanged, this, [this](int index) { Soli_clk(index); });

    Soli_frm_glob = Fram_new(this, QStringLiteral("Soli_frm_glob"), QString());
    new QVBoxLayout(Soli_frm_glob);
    layout->addWidget(Soli_frm_glob, 1);
    Estu_lvw = list(Soli_frm_glob, QStringLiteral("Estu_lvw"),
                    QStringLiteral("|<Fecha") + blanks(11) + QStringLiteral("|<Servicio") + blanks(13));
    Estu_lvw_deta = list(Soli_frm_glob, QStringLiteral("Estu_lvw_deta"),
                         QStringLiteral("||<Práctica") + blanks(5) + QStringLiteral("|<Detalle") + blanks(24)
                             + QStringLiteral("|<Resultado") + blanks(87));
    // Header sections count from 0 and Orde_lvw is given the column counted from 1, so the first
    // section passes 1.
    connect(Estu_lvw->header(), &QHeaderView::sectionClicked, this,
            [this](int section) { Orde_lvw(Estu_lvw, section + 1); });
    connect(Estu_lvw, &QTreeWidget::itemClicked, this, [this](const QTreeWidgetItem* item) { Estu_prc(item); });
    // Covers moves made with the keyboard, while itemClicked also refreshes a row that was already
    // current. The item is null when the list loses its current row, as on clearing.
    connect(Estu_lvw, &QTreeWidget::currentItemChanged, this, [this](const QTreeWidgetItem* item) {
        if (item)
            Estu_prc(item);
    });
    Dblc_lvw(Estu_lvw, [this] { Estu_abr(); });

    Soli_frm_resu = Fram_new(this, QStringLiteral("Soli_frm_resu"), QString());
    new QVBoxLayout(Soli_frm_resu);
    layout->addWidget(Soli_frm_resu, 1);
    Resu_bar = Tool_new(Soli_frm_resu, QStringLiteral("Resu_bar"), {Act::Ver, AnchoRed, AnchoAmp},
                        [this](const QString& word) { Resu_bot(word); });
    const QHash<QString, QString> tips{{QString(Act::Ver), QStringLiteral("Ver Resumen")},
                                       {AnchoRed, QStringLiteral("Ancho Original")},
                                       {AnchoAmp, QStringLiteral("Aumentar el Ancho")}};
    for (QAction* a : Resu_bar->actions())
        if (tips.contains(a->data().toString()))
            a->setToolTip(tips.value(a->data().toString()));
    Estu_lvw_Resu = list(Soli_frm_resu, QStringLiteral("Estu_lvw_Resu"), ResultSpec);
    connect(Estu_lvw_Resu, &QTreeWidget::itemDoubleClicked, this, [this] { Resu_ver(); });
    Estu_trb = Ctrl_new<QTextEdit>(Soli_frm_resu, QStringLiteral("Estu_trb"));
    Estu_trb->setReadOnly(true);
    // Lets eventFilter see the text box lose the focus, which is what closes it.
    Estu_trb->installEventFilter(this);
    Estu_trb->hide();
    Soli_frm_resu->hide();
}

void ChisStudies::Estu_crg()
{
    Relo_cur(true);
    if (state_->shown) {
        Estu_lvw->clear();
        // The lines shown were of a request of the list just emptied.
        Estu_lvw_deta->clear();
        for (const HistoryStudy& r : Estu_lst(state_->key))
            Agre_lvw(Estu_lvw,
                     {QString::number(r.key), r.date.date().toString(QStringLiteral("dd/MM/yyyy")), r.service});

        Cols_lvw(Estu_lvw_Resu, ResultSpec);
        QHash<QString, QTreeWidgetItem*> rows;
        QString practice;
        bool first = true;
        for (const ResultRow& r : Resu_fil(state_->key)) {
            // A heading opens where the practice changes, so the rows must arrive grouped by
            // practice. The flag gives the first row its heading even if its code is empty, which
            // would equal the initial value of practice.
            if (first || r.practice != practice) {
                QTreeWidgetItem* item = Agre_lvw(Estu_lvw_Resu, {r.practice, r.practiceName});
                item->setData(0, RowKey, QStringLiteral("#") + r.practice);
                QFont bold = item->font(1);
                bold.setBold(true);
                item->setFont(1, bold);
                practice = r.practice;
                first = false;
            }
            // Practice 475 with parameter 3 gives "#475#3". The second mark keeps pairs apart that
            // would otherwise join alike, such as 1 with 23 and 12 with 3.
            const QString key = QStringLiteral("#%1#%2").arg(r.practice, QString::number(r.parameter));
            QTreeWidgetItem* item =
                Agre_lvw(Estu_lvw_Resu, {QString::number(r.parameter), blanks(3) + r.parameterName});
            item->setData(0, RowKey, key);
            rows.insert(key, item);
        }
        int protocol = 0;
        for (const ResultCell& c : Resu_cel(state_->key)) {
            // Cells must come with those of a protocol together: protocols 7, 7, 9 open columns 2
            // and 3, but 7, 9, 7 would open a third column for the repeated 7.
            if (c.protocol != protocol) {
                const int column = Estu_lvw_Resu->columnCount();
                Estu_lvw_Resu->setColumnCount(column + 1);
                QTreeWidgetItem* header = Estu_lvw_Resu->headerItem();
                header->setText(column, c.date.date().toString(QStringLiteral("dd/MM")));
                header->setTextAlignment(column, Qt::AlignCenter);
                setProtocolTwips(column, ProtocolTwips);
                protocol = c.protocol;
            }
            // A cell whose practice and parameter have no row is dropped, though its protocol's
            // column stays. Two cells for the same place leave the later result.
            if (QTreeWidgetItem* item =
                    rows.value(QStringLiteral("#%1#%2").arg(c.practice, QString::number(c.parameter)))) {
                item->setText(Estu_lvw_Resu->columnCount() - 1, c.result);
                item->setTextAlignment(Estu_lvw_Resu->columnCount() - 1, Qt::AlignCenter);
            }
        }
    }
    Relo_cur(false);
}

void ChisStudies::Estu_prc(const QTreeWidgetItem* item)
{
    Estu_lvw_deta->clear();
    if (!item)
        return;
    // The qualifier is needed: inside the class the plain name finds this method, which hides the
    // free function that reads the lines.
    for (const StudyLine& l : velmor::Estu_prc(item->text(0).toInt()))
        Agre_lvw(Estu_lvw_deta, {QString::number(l.request), QString::number(l.line), l.practice, l.detail, l.result});
}

void ChisStudies::Estu_abr()
{
    if (!Chis_fil(Estu_lvw->topLevelItemCount()))
        return;
    // With no current row the first one is opened; the row check above guarantees that it exists.
    const QTreeWidgetItem* item = Estu_lvw->currentItem() ? Estu_lvw->currentItem() : Estu_lvw->topLevelItem(0);
    Abre_frm(QStringLiteral("FrmESTU"), QStringLiteral("Estu_trb"), Estu_nro(item->text(0).toInt()), Act::Ver);
}

void ChisStudies::Resu_bot(const QString& word)
{
    if (!Chis_fil(Estu_lvw_Resu->topLevelItemCount()))
        return;
    if (word == Act::Ver) {
        // isVisibleTo asks about the box within its frame, so the answer does not depend on
        // whether the window itself is on screen.
        if (Estu_trb->isVisibleTo(Soli_frm_resu))
            Estu_trb->hide();
        else
            Resu_ver();
    } else if (word == AnchoRed || word == AnchoAmp) {
        // Widening multiplies each column's stored width: 650 becomes 812.5, then 1015.625. The
        // original width is set outright, whatever came before.
        for (int c = 2; c < Estu_lvw_Resu->columnCount(); ++c)
            setProtocolTwips(c, word == AnchoRed ? ProtocolTwips : protocolTwips(c) * 1.25);
    }
}

void ChisStudies::Resu_ver()
{
    if (!Chis_fil(Estu_lvw_Resu->topLevelItemCount()))
        return;
    const QTreeWidgetItem* item = Estu_lvw_Resu->currentItem();
    if (!item)
        return;
    // Parameter names carry three leading blanks as indentation in the tree, removed here for the
    // text.
    QString text = item->text(1);
    while (text.startsWith(QLatin1Char(' ')))
        text.remove(0, 1);
    // Protocols without a result are skipped, so a line reads like "12/03 : 95". A practice
    // heading never receives cells and yields just its name.
    for (int c = 2; c < Estu_lvw_Resu->columnCount(); ++c)
        if (!item->text(c).isEmpty())
            text += QLatin1Char('\n') + Estu_lvw_Resu->headerItem()->text(c) + QStringLiteral(" : ") + item->text(c);
    Estu_trb->setPlainText(text);
    Estu_trb->show();
    // Without the focus the box would get no FocusOut and eventFilter could not hide it.
    Estu_trb->setFocus(Qt::OtherFocusReason);
}

void ChisStudies::Soli_clk(int index)
{
    const QString key = Soli_tab->tabData(index).toString();
    if (key == QLatin1String("G")) {
        Soli_frm_glob->show();
        Soli_frm_resu->hide();
    } else if (key == QLatin1String("R")) {
        Soli_frm_glob->hide();
        Soli_frm_resu->show();
    }
}

double ChisStudies::protocolTwips(int column) const
{
    return Estu_lvw_Resu->headerItem()->data(column, CellRole::Twips).toDouble();
}

void ChisStudies::setProtocolTwips(int column, double twips)
{
    // The exact width is kept, so that repeated widenings compound without rounding.
    Estu_lvw_Resu->headerItem()->setData(column, CellRole::Twips, twips);
    // Only the pixel width is rounded; protocolTwips reads back the unrounded value.
    Estu_lvw_Resu->setColumnWidth(column, int(std::lround(twips / TwipsPerPixel)));
}

bool ChisStudies::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Estu_trb && e->type() == QEvent::FocusOut)
        Estu_trb->hide();
    // The event is passed on, so the text box still handles its own loss of focus.
    return QWidget::eventFilter(watched, e);
}

} // namespace velmor
