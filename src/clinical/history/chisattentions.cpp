/*
 * Fills the attentions tab and the parameters tab of the browser from the state both reach through
 * a pointer. In the first, a list row carries the attention's texts in unheaded columns, and
 * choosing the row copies its rich text to the reader beside it. In the second, a tree node points
 * to a row of a hidden table that holds the parameter's code, and choosing the node lists the
 * values recorded for it. Both lists keep the attention's key in their first column and open the
 * attention through Evol_abr on a double click.
 */
#include "clinical/history/chisattentions.h"

#include "clinical/atenevolution.h"
#include "clinical/attentions/logic/attentionsections.h"
#include "clinical/history/chisstate.h"
#include "core/ui.h"
#include "framework/actions.h"
#include "framework/listviews.h"
#include "framework/progress.h"
#include "framework/queryframes.h"
#include "framework/richtext.h"
#include "framework/vocabulary.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

// An invalid date gives an empty text, so a missing date shows as a blank cell.
QString dateText(const QDateTime& d) { return d.date().toString(QStringLiteral("dd/MM/yyyy")); }

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// A list view sorted by the heading clicked, a second click reversing it.
QTreeWidget* sortedList(QWidget* parent, const QString& name, const QString& spec)
{
    auto* list = Ctrl_new<QTreeWidget>(parent, name);
    list->setAllColumnsShowFocus(true);
    Cols_lvw(list, spec);
    // Qt counts header sections from 0 while Orde_lvw is given the position counted from 1: a
    // click on section 3 passes 4.
    QObject::connect(list->header(), &QHeaderView::sectionClicked, list,
                     [list](int section) { Orde_lvw(list, section + 1); });
    return list;
}

// The node key of a parameter.
QString nodeKey(const QString& code) { return QStringLiteral("E") + code; }

constexpr int NodeKey = Qt::UserRole;
// Row of Estr_hoj that belongs to the node; chosen() uses it to get from the tree to the
// parameter's code.
constexpr int NodeRow = Qt::UserRole + 1;

} // namespace

// ---- "Libre" ----

ChisLibre::ChisLibre(QWidget* parent, const ChisState* state) : QWidget(parent), state_(state)
{
    setObjectName(QStringLiteral("ChisLibre"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Aten_bar = Tool_new(this, QStringLiteral("Aten_bar"),
                        {Act::Ver, Act::Buscar, Act::Sep, Act::Imprimir, Act::Guardar, Act::Enviar},
                        [this](const QString& word) { Aten_bot(word); });
    Fras_frm = Fram_new(this, QStringLiteral("Fras_frm"), QString());
    layout->addWidget(Fras_frm);
    Row_add<QLabel>(Fras_frm, QStringLiteral("Fras_lbl"), QStringLiteral("Frase a Buscar :"));
    Fras_trb = Ctrl_new<QLineEdit>(Fras_frm, QStringLiteral("Fras_trb"));
    const QStringList captions{QStringLiteral("Confirmar"), QStringLiteral("Cerrar")};
    for (int i = 0; i < 2; ++i) {
        // The index becomes part of the object name, "Fras_acc(0)" and "Fras_acc(1)", by which the
        // form finds the buttons for its tab order.
        Fras_acc[i] = Row_add<QPushButton>(Fras_frm, QStringLiteral("Fras_acc(%1)").arg(i), captions.at(i));
        connect(Fras_acc[i], &QPushButton::clicked, this, [this, i] { Fras_clk(i); });
    }
    Fras_frm->hide();
    auto* split = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(split, 1);
    // Three columns without heading come first, for the key, the plain text and the rich text; the
    // date is column 3 and the professional column 4. Aten_crg must add its cells in this order,
    // and the reader depends on the rich text being column 2.
    Libr_lvw = sortedList(split, QStringLiteral("Libr_lvw"),
                          QStringLiteral("|||<Fecha") + blanks(11) + QStringLiteral("|<Profesional") + blanks(5));
    split->addWidget(Libr_lvw);
    Libr_trb = Ctrl_new<QTextEdit>(split, QStringLiteral("Libr_trb"));
    Libr_trb->setReadOnly(true);
    split->addWidget(Libr_trb);
    split->setStretchFactor(1, 1);
    // A row chosen by the mouse or the keys shows its text; emptying the list keeps the last one.
    const auto show = [this](const QTreeWidgetItem* item) {
        // The item is null when the list is emptied and no row is current.
        if (item)
            setRichText(Libr_trb, item->text(2));
    };
    // Both signals are needed: the arrow keys raise only the change of current item, and a click
    // on the row that is already current raises only itemClicked.
    connect(Libr_lvw, &QTreeWidget::itemClicked, this, show);
    connect(Libr_lvw, &QTreeWidget::currentItemChanged, this, show);
    Dblc_lvw(Libr_lvw, [this] { Evol_abr(Libr_lvw); });
}

void ChisLibre::Aten_crg(const QString& phrase)
{
    Relo_cur(true);
    // Without a patient the list keeps its rows; only the cursor calls run, and they stay paired
    // on both paths.
    if (state_->shown) {
        Libr_lvw->clear();
        for (const FreeAttention& a : Aten_lst(state_->key, state_->filters, phrase))
            Agre_lvw(Libr_lvw, {QString::number(a.key), a.plain, a.rich, dateText(a.date), a.professional});
        Libr_lvw->setFocus(Qt::OtherFocusReason);
    }
    Relo_cur(false);
}

void ChisLibre::Aten_bot(const QString& word)
{
    // Checked before the word is looked at, so with an empty list the user gets the message and no
    // command runs.
    if (!Chis_fil(Libr_lvw->topLevelItemCount()))
        return;
    if (word == Act::Ver) {
        Evol_abr(Libr_lvw);
    } else if (word == Act::Buscar) {
        Fras_frm->show();
        Fras_trb->setFocus(Qt::OtherFocusReason);
    } else if (isOutput(word)) {
        Chis_sal(*state_, word);
    }
}

// "Confirmar" reloads the list with the phrase; "Cerrar" only puts the panel away and leaves the
// list as it stands.
void ChisLibre::Fras_clk(int index)
{
    Fras_frm->hide();
    if (index == 0)
        Aten_crg(Fras_trb->text());
    // Cleared last, because the reload above reads the phrase from this box.
    Fras_trb->clear();
}

// ---- "Parámetros" ----

ChisParameters::ChisParameters(QWidget* parent, const ChisState* state) : QWidget(parent), state_(state)
{
    setObjectName(QStringLiteral("ChisParameters"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Estr_frm = Fram_new(this, QStringLiteral("Estr_frm"), QStringLiteral("Parámetros"));
    new QVBoxLayout(Estr_frm);
    layout->addWidget(Estr_frm, 1);
    Estr_tvw = Ctrl_new<QTreeWidget>(Estr_frm, QStringLiteral("Estr_tvw"));
    Estr_tvw->setHeaderHidden(true);
    // Lets eventFilter see the keys released in the tree.
    Estr_tvw->installEventFilter(this);
    Estr_hoj = Ctrl_new<QTableWidget>(Estr_frm, QStringLiteral("Estr_hoj"));
    Form_hoj(Estr_hoj, QStringLiteral("Estad.|Tipo|Valor") + blanks(44));
    // The table is never shown by this class: it stores the code (column 0) and the kind (column
    // 1) of each parameter, one row per tree node.
    Estr_hoj->hide();
    Evol_frm_estr = Fram_new(this, QStringLiteral("Evol_frm_estr"), QStringLiteral("Evolución"));
    new QVBoxLayout(Evol_frm_estr);
    layout->addWidget(Evol_frm_estr, 2);
    Evol_lvw_estr = Ctrl_new<QTreeWidget>(Evol_frm_estr, QStringLiteral("Evol_lvw_estr"));
    Evol_lvw_estr->setAllColumnsShowFocus(true);
    Cols_lvw(Evol_lvw_estr, QStringLiteral("|<Fecha") + blanks(11) + QStringLiteral("|<Detalle") + blanks(121)
                                + QStringLiteral("|<Prof. "));
    // Stays hidden until a parameter is chosen; Evol_crg shows it.
    Evol_frm_estr->hide();
    // The clicked item is not passed on, since chosen() works from the tree's current item, the
    // same way for mouse and keys.
    connect(Estr_tvw, &QTreeWidget::itemClicked, this, [this] { chosen(); });
    connect(Estr_tvw, &QTreeWidget::itemDoubleClicked, this, [this] { chosen(); });
    Dblc_lvw(Evol_lvw_estr, [this] { Evol_abr(Evol_lvw_estr); });
}

void ChisParameters::Estr_crg()
{
    Estr_tvw->hide();
    // Table and tree are emptied together, because the nodes refer to the table by row number and
    // old numbers would point to other parameters.
    Estr_hoj->setRowCount(0);
    Estr_tvw->clear();
    // Finds a parent by its key while the list is read once from start to end; a node is entered
    // as soon as it is made, so later children can hang from it.
    QHash<QString, QTreeWidgetItem*> nodes;
    for (const AttentionParameter& p : Esta_lst()) {
        // A parent not in the tree (cancelled, or ordered after its child) leaves the node at the root.
        QTreeWidgetItem* parent = p.parent.trimmed().isEmpty() ? nullptr : nodes.value(nodeKey(p.parent.trimmed()));
        auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Estr_tvw);
        node->setText(0, p.name);
        node->setData(0, NodeKey, nodeKey(p.code));
        // Taken before the row is inserted, so the count is the index the new row will get: with 3
        // rows present the node stores 3, and insertRow(3) creates that row.
        node->setData(0, NodeRow, Estr_hoj->rowCount());
        nodes.insert(nodeKey(p.code), node);
        const int r = Estr_hoj->rowCount();
        Estr_hoj->insertRow(r);
        setCell(Estr_hoj, r, 0, p.code);
        setCell(Estr_hoj, r, 1, p.kind);
    }
    Estr_tvw->show();
}

void ChisParameters::chosen()
{
    const QTreeWidgetItem* node = Estr_tvw->currentItem();
    if (!node)
        return;
    // A node that stores row 3 yields the code in cell (3, 0).
    Evol_crg(cellText(Estr_hoj, node->data(0, NodeRow).toInt(), 0));
}

void ChisParameters::Evol_crg(const QString& parameter)
{
    Evol_frm_estr->show();
    Evol_lvw_estr->show();
    Evol_lvw_estr->clear();
    // The filters are read from the state at each call, so choosing a parameter after a change of
    // filter uses the new ones.
    for (const EvolutionValue& v : Evol_lst(state_->key, parameter, state_->filters))
        Agre_lvw(Evol_lvw_estr, {QString::number(v.attention), dateText(v.date), v.detail, v.professional});
}

// The key's release is used, not its press, because by then the tree has already moved its current
// item. The event is not consumed.
bool ChisParameters::eventFilter(QObject* watched, QEvent* e)
{
    // Moving through the tree with the keys shows each parameter's evolution.
    if (watched == Estr_tvw && e->type() == QEvent::KeyRelease)
        chosen();
    return QWidget::eventFilter(watched, e);
}

} // namespace velmor
