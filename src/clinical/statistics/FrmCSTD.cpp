/*
 * Runs a statistical query over patients and lists, opens or exports what it finds. The filter has
 * three sources: the diagnosis combo, a free text and a tree of structured parameters. The values
 * of the tree live in the hidden-from-typing grid Estr_hoj, where row i belongs to nodes_[i]:
 * Estr_sel loads the selected row into the editor of its kind and Estr_val writes it back.
 * Cons_std gathers everything through filter() and fills Anal_lvw, which Hist_abr and Expo_std
 * then read. While a panel is open the parameters and the results are disabled, so filter and list
 * cannot be used half-edited.
 */
#include "clinical/statistics/FrmCSTD.h"

#include "clinical/attentions/logic/attentionsections.h"
#include "clinical/opening.h"
#include "core/decimal.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/activity.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/progress.h"
#include "framework/queryframes.h"
#include "framework/seams.h"
#include "framework/templates.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

// Filter grid: the parameter's code, its type, the value.
constexpr int CodeColumn = 0;
// The kind picks the editor: "T" text, "N" number, "F" date, "O" a list of options to tick, "C" a
// combo with one choice.
constexpr int KindColumn = 1;
// One text whatever the kind: for "O" it holds all ticked codes, quoted and joined by quoteCodes;
// for "N" the number with a decimal comma.
constexpr int ValueColumn = 2;

// The last column of the list's patients (the key is column 0).
constexpr int LastColumn = 8;

// Nine columns, in the order in which Cons_std adds its values. The first has no heading and holds
// the patient's key, which Hist_abr reads.
QString listColumns()
{
    return QStringLiteral(
        "|<C.U.I.C. |<Paciente                               |>Ed.   |<Sx.     |^E.C.|<Ocupación       "
        "|<Fch.1ºCns.|<Diagnóstico        ");
}

} // namespace

FrmCSTD::FrmCSTD() : Form(QStringLiteral("FrmCSTD"), QStringLiteral("CONSULTA ESTADÍSTICA DE PACIENTES"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({});

    Parametros = Arma_prm(this).Parametros;
    auto* row = new QHBoxLayout(Parametros);
    QGroupBox* diag = Fram_new(Parametros, QStringLiteral("Diag_frm"), QStringLiteral("Diagnóstico"));
    row->addWidget(diag, 1);
    Diag_cbx = Ctrl_new<QComboBox>(diag, QStringLiteral("Diag_cbx"));
    (new QVBoxLayout(diag))->addWidget(Diag_cbx);
    QGroupBox* filt = Fram_new(Parametros, QStringLiteral("Filt_frm"), QStringLiteral("Filtros de Atenciones"));
    row->addWidget(filt);
    Filt_lib = Row_add<QPushButton>(filt, QStringLiteral("Filt_lib"), QStringLiteral("Libre"));
    Filt_par = Row_add<QPushButton>(filt, QStringLiteral("Filt_par"), QStringLiteral("Parám. Estruc."));

    // The free-text panel.
    Libr_frm = Fram_new(this, QStringLiteral("Libr_frm"), QStringLiteral("Parámetros"));
    auto* libr = new QHBoxLayout(Libr_frm);
    Libr_trb = Ctrl_new<QLineEdit>(Libr_frm, QStringLiteral("Libr_trb"));
    auto* librClose = Ctrl_new<QPushButton>(Libr_frm, QStringLiteral("Libr_acc(1)"));
    librClose->setText(QStringLiteral("X"));
    libr->setStretchFactor(Libr_trb, 1);
    Libr_frm->hide();
    addToBody(Libr_frm);

    // The structured-parameters panel: the tree, the editors of a parameter's kind over the
    // values sheet, and the close button; laid out once all are made, in the order made.
    Estr_frm = Fram_new(this, QStringLiteral("Estr_frm"), QStringLiteral("Parámetros"));
    Estr_tvw = Ctrl_new<QTreeWidget>(Estr_frm, QStringLiteral("Estr_tvw"));
    Estr_tvw->setHeaderHidden(true);
    Estr_tvw->setMinimumWidth(twipsToPx(3600));
    Estr_trb_text = Ctrl_new<QLineEdit>(Estr_frm, QStringLiteral("Estr_trb_text"));
    Estr_trb_nume = Ctrl_new<QLineEdit>(Estr_frm, QStringLiteral("Estr_trb_nume"));
    Estr_trb_nume->setAlignment(Qt::AlignRight);
    Estr_trb_fech = Ctrl_new<QLineEdit>(Estr_frm, QStringLiteral("Estr_trb_fech"));
    Estr_trb_fech->setMaxLength(int(DateShape.size()));
    Estr_lvw_opci = Ctrl_new<QTreeWidget>(Estr_frm, QStringLiteral("Estr_lvw_opci"));
    Estr_lvw_opci->setRootIsDecorated(false);
    Cols_lvw(Estr_lvw_opci, QStringLiteral("<Opciones") + QString(69, QLatin1Char(' ')));
    Estt_cbx = Ctrl_new<QComboBox>(Estr_frm, QStringLiteral("Estt_cbx"));
    Estr_hoj = Ctrl_new<QTableWidget>(Estr_frm, QStringLiteral("Estr_hoj"));
    Form_hoj(Estr_hoj, QStringLiteral("Estad.|Tipo|Valor") + QString(44, QLatin1Char(' ')));
    // Values enter the grid only through Estr_val, which checks or normalises them according to
    // their kind; typing straight into a cell would go round that.
    Estr_hoj->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* estrClose = Ctrl_new<QPushButton>(Estr_frm, QStringLiteral("Estr_acc(1)"));
    estrClose->setText(QStringLiteral("X"));
    auto* estr = new QHBoxLayout(Estr_frm);
    estr->addWidget(Estr_tvw);
    auto* editors = new QVBoxLayout;
    estr->addLayout(editors, 1);
    // All editors start hidden and Estr_sel shows the one that fits the selected node. The event
    // filter is what tells this form that a line editor has lost the focus.
    for (QWidget* w : QList<QWidget*>{Estr_trb_text, Estr_trb_nume, Estr_trb_fech, Estr_lvw_opci, Estt_cbx}) {
        editors->addWidget(w);
        w->hide();
        w->installEventFilter(this);
    }
    editors->addWidget(Estr_hoj, 1);
    estr->addWidget(estrClose);
    Estr_frm->hide();
    addToBody(Estr_frm);

    const Results results = Arma_res(QStringLiteral("Detalle"),
                                     {Act::Actualizar, Act::Sep, QStringLiteral("Historico"), Act::Sep,
                                      Act::VistaPreliminar, Act::Imprimir, Act::Guardar, Act::Publicar, Act::Enviar},
                                     [this](const QString& word) { command(word); });
    Anal_bar = results.bar;
    Anal_lvw = results.list;
    Anal_lvw->setRootIsDecorated(false);
    Cols_lvw(Anal_lvw, listColumns());
    for (QAction* a : Anal_bar->actions())
        if (a->data().toString() == QLatin1String("Historico"))
            a->setToolTip(QStringLiteral("Ver Historia Clínica"));

    Llen_mae(Diag_cbx, QStringLiteral("DIAGNOST_PRIN"), QStringLiteral("<TODOS>"), true);

    // The tree and the grid go together: the grid's row i is the parameter of node i.
    const QList<ParameterNode> parameters = Arbo_est();
    Estr_hoj->setRowCount(int(parameters.size()));
    // A parent has to come before its children in the list, because nodes_ holds only the nodes
    // made so far. With under = 0 a node hangs from the first one; a negative value puts it at the
    // top level.
    for (int i = 0; i < parameters.size(); ++i) {
        const ParameterNode& n = parameters[i];
        QTreeWidgetItem* parent = n.under >= 0 ? nodes_[n.under] : nullptr;
        auto* item = parent ? new QTreeWidgetItem(parent, {n.name}) : new QTreeWidgetItem(Estr_tvw, {n.name});
        item->setData(0, Qt::UserRole, QStringLiteral("E") + n.code);
        // Appended for every parameter, without gaps, or selectedRow would point at the wrong grid
        // row.
        nodes_.append(item);
        setCell(Estr_hoj, i, CodeColumn, n.code);
        setCell(Estr_hoj, i, KindColumn, n.kind);
        setCell(Estr_hoj, i, ValueColumn, QString());
    }
    Estr_tvw->expandAll();

    connect(Filt_lib, &QPushButton::clicked, this, [this] { Pane_abr(Libr_frm, Libr_trb); });
    connect(Filt_par, &QPushButton::clicked, this, [this] { Pane_abr(Estr_frm, Estr_tvw); });
    connect(librClose, &QPushButton::clicked, this, [this] { Pane_cie(Libr_frm); });
    connect(estrClose, &QPushButton::clicked, this, [this] { Pane_cie(Estr_frm); });
    // Setting the text from code does not fire editingFinished again, so this cannot loop.
    connect(Libr_trb, &QLineEdit::editingFinished, this, [this] { Libr_trb->setText(Norm_txt(Libr_trb->text())); });
    // Both signals are needed: clicking the node that is already current fires no
    // currentItemChanged.
    connect(Estr_tvw, &QTreeWidget::itemClicked, this, [this] { Estr_sel(); });
    connect(Estr_tvw, &QTreeWidget::currentItemChanged, this, [this] { Estr_sel(); });
    // Building the options fires itemChanged for each tick set. Without the flag the first of them
    // would store a half-built list over the value being loaded.
    connect(Estr_lvw_opci, &QTreeWidget::itemChanged, this, [this] {
        if (!filling_)
            Estr_val(Estr_lvw_opci);
    });
    // Refilling the combo moves its index as well, which must not count as a choice by the user.
    connect(Estt_cbx, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            Estr_val(Estt_cbx);
    });
    Dblc_lvw(Anal_lvw, [this] { Hist_abr(); });
    Estr_tvw->installEventFilter(this);
    Tabi_ord({Anal_lvw, Estr_tvw, Estr_trb_text, Estr_lvw_opci, estrClose});
    resize(twipsToPx(11400), twipsToPx(7200));
}

// The enabled state of Parametros is the flag. Pane_abr clears it too, so an open panel counts as
// running and the keyboard cannot start a query behind it.
bool FrmCSTD::running() const { return !Parametros->isEnabled(); }

bool FrmCSTD::eventFilter(QObject* watched, QEvent* e)
{
    if (Tecl_act(this, watched, e) && !running())
        Cons_std();
    if (watched == Estr_tvw && e->type() == QEvent::KeyRelease) {
        // Enter moves from the tree to the editor on show, the only one not hidden. Any other key
        // may have moved the selection, so the editors are loaded again.
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            for (QWidget* w : QList<QWidget*>{Estr_trb_text, Estr_trb_nume, Estr_trb_fech, Estr_lvw_opci, Estt_cbx})
                if (!w->isHidden())
                    w->setFocus(Qt::TabFocusReason);
        } else if (!nodes_.isEmpty()) {
            Estr_sel();
        }
    }
    // The three line editors are stored when they lose the focus; the option list and the combo
    // store on each change, through their signals.
    if (e->type() == QEvent::FocusOut
        && (watched == Estr_trb_text || watched == Estr_trb_nume || watched == Estr_trb_fech))
        Estr_val(static_cast<QWidget*>(watched));
    return Form::eventFilter(watched, e);
}

void FrmCSTD::Pane_abr(QGroupBox* panel, QWidget* focus)
{
    // The buttons and the results are disabled for as long as the panel is open; Pane_cie is the
    // counterpart that enables them again, so each opening needs its closing.
    panel->show();
    Parametros->setEnabled(false);
    Datos()->setEnabled(false);
    focus->setFocus(Qt::OtherFocusReason);
}

void FrmCSTD::Pane_cie(QGroupBox* panel)
{
    // The value being typed counts before the panel closes.
    if (QWidget* f = QApplication::focusWidget(); f && panel->isAncestorOf(f))
        Estr_tvw->setFocus(Qt::OtherFocusReason);
    // Comes after the focus has moved: that move makes eventFilter store a structured value
    // through Estr_val while the panel is still open.
    Parametros->setEnabled(true);
    Datos()->setEnabled(true);
    panel->hide();
}

// Gives -1 when the tree has no current item; kindOf and Estr_val both rely on that.
int FrmCSTD::selectedRow() const { return int(nodes_.indexOf(Estr_tvw->currentItem())); }

QString FrmCSTD::kindOf(int row) const { return row < 0 ? QString() : cellText(Estr_hoj, row, KindColumn).trimmed(); }

void FrmCSTD::Estr_sel()
{
    const int row = selectedRow();
    // With no node selected the kind is empty, so the lines below hide every editor before the
    // method returns.
    const QString kind = kindOf(row);
    Estr_trb_text->setVisible(kind == QLatin1String("T"));
    Estr_trb_nume->setVisible(kind == QLatin1String("N"));
    Estr_trb_fech->setVisible(kind == QLatin1String("F"));
    Estr_lvw_opci->setVisible(kind == QLatin1String("O"));
    Estt_cbx->setVisible(kind == QLatin1String("C"));
    if (row < 0)
        return;
    const QString code = cellText(Estr_hoj, row, CodeColumn);
    const QString value = cellText(Estr_hoj, row, ValueColumn);
    // From here until the flag is cleared the editors change because of the loading, and their
    // signals must not write to the grid.
    filling_ = true;
    if (kind == QLatin1String("T"))
        Estr_trb_text->setText(value);
    else if (kind == QLatin1String("N"))
        Estr_trb_nume->setText(value);
    else if (kind == QLatin1String("F"))
        Estr_trb_fech->setText(value);
    else if (kind == QLatin1String("O")) {
        Estr_lvw_opci->clear();
        // Reads back the text that Estr_val made with quoteCodes, so the ticks return when the
        // node is selected again.
        const QStringList chosen = quotedCodes(value);
        for (const ParameterOption& o : Opci_lst(code, false)) {
            auto* item = new QTreeWidgetItem(Estr_lvw_opci, {o.name});
            item->setData(0, CellRole::Key, o.code);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, chosen.contains(o.code) ? Qt::Checked : Qt::Unchecked);
        }
    } else if (kind == QLatin1String("C")) {
        // The query is limited to the parameter's own options that are not cancelled, and the
        // stored value is passed along as the one to select.
        Llen_cbx(Estt_cbx,
                 QStringLiteral("select opci_eho, nomb_eho from [ESTADIST_OPCI] where esta_eho = %1 and anul is Null "
                                "order by nomb_eho")
                     .arg(Lite_txt(code)),
                 value, QStringLiteral("<NINGUNO>"));
    }
    filling_ = false;
}

void FrmCSTD::Estr_val(QWidget* editor)
{
    const int row = selectedRow();
    // An editor just hidden by Estr_sel can still lose the focus, when the tree is already on the
    // new node. Its text belongs to the former node and must not be stored under the new row.
    if (row < 0 || !editor->isVisibleTo(Estr_frm))
        return;
    QString value;
    if (editor == Estr_trb_text) {
        // The box shows the normalised text, so what is seen is what filters.
        value = Norm_txt(Estr_trb_text->text());
        Estr_trb_text->setText(value);
        // Bold marks a node whose text parameter has a value; emptying the text takes the mark
        // away.
        QFont f = nodes_[row]->font(0);
        f.setBold(!value.isEmpty());
        nodes_[row]->setFont(0, f);
    } else if (editor == Estr_trb_nume) {
        // What does not read stays as typed, refused, and filters nothing.
        LineField field(Estr_trb_nume);
        const std::optional<Decimal> n = Valr_box(field, QStringLiteral("Valor"), -1);
        if (!n)
            return;
        // The number is rewritten in one form, with a decimal comma, in both the box and the grid:
        // twelve and a half becomes "12,5".
        value = n->toString(QLatin1Char(','), -1);
        Estr_trb_nume->setText(value);
    } else if (editor == Estr_trb_fech) {
        LineField field(Estr_trb_fech);
        if (!Vali_fch(field, QString()))
            return;
        value = Estr_trb_fech->text();
    } else if (editor == Estr_lvw_opci) {
        // The value is rebuilt from all the ticks each time, in the order of the list, so
        // unticking an option needs no search in the old text.
        QStringList codes;
        for (int i = 0; i < Estr_lvw_opci->topLevelItemCount(); ++i)
            if (Estr_lvw_opci->topLevelItem(i)->checkState(0) == Qt::Checked)
                codes << Estr_lvw_opci->topLevelItem(i)->data(0, CellRole::Key).toString();
        value = quoteCodes(codes);
    } else if (editor == Estt_cbx) {
        value = Codi_cbx(Estt_cbx).text();
    }
    setCell(Estr_hoj, row, ValueColumn, value);
}

StatFilter FrmCSTD::filter() const
{
    StatFilter f;
    f.diagnosis = Codi_cbx(Diag_cbx).text();
    f.text = Libr_trb->text();
    // Every parameter is handed over, also those with an empty value; the kind goes along because
    // the value alone does not tell how to read it.
    for (int r = 0; r < Estr_hoj->rowCount(); ++r)
        f.values.append({cellText(Estr_hoj, r, CodeColumn).trimmed(), kindOf(r), cellText(Estr_hoj, r, ValueColumn)});
    return f;
}

void FrmCSTD::command(const QString& word)
{
    // Handled before the check for an empty list, since this is the command that fills it.
    if (word == Act::Actualizar) {
        Cons_std();
        return;
    }
    // The total line counts here: after a query that found nobody the list holds one line and the
    // commands below go on.
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (word == QLatin1String("Historico"))
        Hist_abr();
    else if (isOutput(word) && Sali_cns(this, word))
        Expo_std();
}

void FrmCSTD::Cons_std()
{
    Cons_eje(Parametros, Anal_bar, [this] {
        Anal_lvw->clear();
        // Lets the window repaint the emptied list before the query holds the thread; otherwise
        // the old rows would stay in view meanwhile.
        QApplication::processEvents();
        // The qualifier reaches the free function that the member of the same name hides. The
        // filter is read at this moment, so panels closed earlier are taken in.
        const QList<StatPatient> rows = velmor::Cons_std(filter(), seams().now().date());
        Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
        for (const StatPatient& p : rows)
            Agre_lvw(Anal_lvw, {p.key, p.code, p.name, p.age, p.sex, p.civil, p.occupation, p.firstVisit, p.diagnosis});
        // The empty key is what sets this line apart from a patient. The number of patients goes
        // in the name column: with 12 found it reads "TOTAL" and 12.
        Agre_lvw(Anal_lvw, {QString(), QStringLiteral("TOTAL"), int(rows.size())});
    });
}

void FrmCSTD::Hist_abr()
{
    // Repeated here because a double click on the list arrives without passing through command.
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    const QTreeWidgetItem* item = Anal_lvw->currentItem();
    // No current line gives the same empty key as the total line.
    const QString key = item ? item->text(0) : QString();
    // The total line has no patient: the history opens with none.
    const QString code =
        key.isEmpty()
            ? QString()
            : Rspt_sql(QStringLiteral("select paci_pac from [PACIENTE_PRIN] where paci_rgt = ") + Lite_rgt(key));
    Abre_frm(QStringLiteral("FrmCHIS"), QStringLiteral("Paci_trb"), code, Act::Ver);
}

void FrmCSTD::Expo_std()
{
    // Includes the total line, which is therefore exported as the last row.
    const int count = Anal_lvw->topLevelItemCount();
    Expo_cns(
        Anal_bar, count, [] { return openListingSheet(par().Plan_par, QStringLiteral("FrmCSTD"), 1); },
        [&] {
            // t is always the last row written. It is raised before each line is placed, so with t
            // = 5 the first patient goes to row 6 and, after 3 lines, t is 8.
            int t = Fila_tit();
            Llen_rng(workbook::Value(QStringLiteral("  -  ")), QStringLiteral("A"), t - 1);
            for (int i = 0; i < count; ++i) {
                Avan_prg(QStringLiteral("A"));
                const QTreeWidgetItem* item = Anal_lvw->topLevelItem(i);
                QList<workbook::Value> values;
                // Starts at 1 to leave the key out. Columns 1 to 8 give the eight values that fill
                // A to H; a new list column means changing LastColumn and that range together.
                for (int c = 1; c <= LastColumn; ++c)
                    values << workbook::Value(item->text(c));
                Llen_rng(values, QStringLiteral("A:H"), ++t);
            }
            // Runs after the loop, when t stands on the last row, so the line closes the table.
            Bord_inf(t, 1, LastColumn, workbook::Line::Thin);
        });
}

} // namespace velmor
