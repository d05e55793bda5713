/*
 * Edits a tariff contract as one header record plus three grids of charge lines. The constructor
 * hands Cont_crg to the code read, so reading a contract refills the grids and then the header
 * boxes. Index 0, 1 or 2 means the same charge type in the tabs, Carg_hoj and sheets_, while sheet
 * lines count from 1. The toolbar works on the practices grid alone: some words act at once, while
 * pasting and percentages open a frame that locks grid and toolbar until closeTool. On saving,
 * lines() turns the cells back into contract lines, which are checked before the record is
 * written.
 */
#include "masters/FrmCONT.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/progress.h"
#include "framework/sheet.h"
#include "framework/vocabulary.h"
#include "lookups/logic/codes.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace velmor {

namespace {

// Positions in the heading string of gridSpec, counted from 0: column 0 has no heading and stays
// empty, and MarkColumn is the last one, also without a heading. Moving a column means changing
// both places.
constexpr int CodeColumn = 1, NameColumn = 2, PriceColumn = 3, MonthlyColumn = 4, YearlyColumn = 5, CopaymentColumn = 6,
              GroupColumn = 7, MarkColumn = 8;
constexpr int AuthorisedColor = 12648384;

const QString AmountMask = QStringLiteral("#####0.00");
const QString WholeMask = QStringLiteral("#####0");

QString gridSpec(const QString& codeHeading)
{
    return QStringLiteral("|<%1|<Detalle                                                                          "
                          "|>Importe     |>Max.Mns.|>Max.Anl. |>Coseguro |<Grp.As.|")
        .arg(codeHeading);
}

} // namespace

FrmCONT::FrmCONT() : Form(QStringLiteral("FrmCONT"), QStringLiteral("CONTRATOS ARANCELARIOS GENERALES"))
{
    Arma_bar({Act::ABM});
    Cont_trb = rec.key(addCode(QStringLiteral("Cont_frm"), QStringLiteral("Cont_trb")), QStringLiteral("cont_con"),
                       QStringLiteral("Contrato Arancelario"));
    Cont_trb->setAlignment(Qt::AlignRight);

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_con"), {0, 0}, Bind::Required);
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_con"), {0, 1});

    Arma_hoj(grid);
    Arma_her(grid);
    grid.stretch(0);

    // The detail record hangs on the main one by the contract code, so one save covers both.
    rec.join(deta, QStringLiteral("cont_cod"));
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    // The standard code read is kept except for two steps: the typed code goes through Codi_dig
    // first, and the fill loads the charge lines besides the bound boxes.
    read.normalise = [](const QString& typed) { return Codi_dig(typed); };
    read.fill = [this](const Recordset* row) { Cont_crg(row); };
    setCodeRead(read);
    rec.rule(QStringLiteral("[CONTRATO_PRIN].cont_con,[CONTRATO_DETA].cont_cod,[CONTRATO_CARG].cont_cog"),
             QStringLiteral("[OBRASOCI_PRIN].cont_obr,[OBRASOCI_PLAN].cont_obp"));
    setLookup(Cont_trb, [this] { Busq_abr(QStringLiteral("CONT"), Cont_trb, QString()); });
    for (QLineEdit* box : {Cont_trb, Porc_trb})
        box->installEventFilter(this);
    // The order names the grids, the percentage box and the tool buttons, so it can only be set
    // after Arma_hoj and Arma_her have created them.
    Tabi_ord({Cont_trb, Nomb_trb, Obse_trb, Carg_hoj[0], Carg_hoj[1], Carg_hoj[2], Porc_trb, Calc_acc[0], Calc_acc[1],
              Cont_cbx, Pega_acc[0], Pega_acc[1]});
    resize(940, 680);
}

void FrmCONT::Arma_hoj(Grid& grid)
{
    Detalle = grid.add<QTabBar>(QStringLiteral("Detalle"), 1, 0, 1, 2);
    const QStringList tabs{QStringLiteral("Prácticas"), QStringLiteral("Medicamentos"),
                           QStringLiteral("Otros Conceptos")};
    for (int i = 0; i < tabs.size(); ++i) {
        Detalle->addTab(tabs[i]);
        // Each tab carries its charge type letter as data: P for tab 0, M for tab 1, O for tab 2.
        Detalle->setTabData(i, QString(QStringLiteral("PMO").at(i)));
    }
    auto* lines = grid.add<QWidget>(QStringLiteral("Carg_are"), 2, 0, 1, 2);
    auto* stack = new QVBoxLayout(lines);
    stack->setContentsMargins(0, 0, 0, 0);
    // The toolbar's words all arrive at Carg_clk, which decides what each one does.
    Carg_bar = Tool_new(lines, QStringLiteral("Carg_bar"),
                        {Act::AltoAmp, Act::AltoRed, Act::Sep, Act::PegarExistencias, Act::Pegar, Act::Calcular,
                         Act::Sep, Act::Autorizar, Act::Prohibir},
                        [this](const QString& word) { Carg_clk(word); });
    const QHash<QString, QString> tips{{Act::AltoAmp, QStringLiteral("Exhibir Todos")},
                                       {Act::AltoRed, QStringLiteral("Exhibir Sólo Valorizados")},
                                       {Act::PegarExistencias, QStringLiteral("Pegar Valor Estandar")},
                                       {Act::Pegar, QStringLiteral("Pegar desde Contrato")},
                                       {Act::Calcular, QStringLiteral("Alterar Según Porcentajes")},
                                       {Act::Autorizar, QStringLiteral("Autorizada")},
                                       {Act::Prohibir, QStringLiteral("Prohibida")}};
    // Tips are looked up by the word kept in the action's data; a word that is not in the table
    // gets an empty tip.
    for (QAction* a : Carg_bar->actions())
        a->setToolTip(tips.value(a->data().toString()));
    const QStringList heads{QStringLiteral("Práctica     "), QStringLiteral("Medicam.   "),
                            QStringLiteral("Concepto   ")};
    for (int i = 0; i < 3; ++i) {
        // Object names count from 1 while the arrays count from 0: Carg_hoj(1) is Carg_hoj[0], the
        // practices.
        QTableWidget* g = Ctrl_new<QTableWidget>(lines, QStringLiteral("Carg_hoj(%1)").arg(i + 1));
        Carg_hoj[i] = g;
        Form_hoj(g, gridSpec(heads[i]));
        // The table's own edit triggers are off; what a column holds is declared on the sheet that
        // wraps the grid.
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setMinimumHeight(220);
        auto* sheet = new Sheet(g);
        sheet->setColumn(PriceColumn, {SheetColumn::Amount, 0, AmountMask, true});
        sheet->setColumn(MonthlyColumn, {SheetColumn::Whole, 0, WholeMask});
        sheet->setColumn(YearlyColumn, {SheetColumn::Whole, 0, WholeMask});
        sheet->setColumn(CopaymentColumn, {SheetColumn::Amount, 0, AmountMask, true});
        sheet->setColumn(GroupColumn, {SheetColumn::Text, 8, QString()});
        sheets_[i] = sheet;
        connect(g, &QTableWidget::cellDoubleClicked, g, [g] { Orde_hoj(g); });
        // Only the practices grid starts visible, matching tab 0, which the tab bar made current
        // when it was added.
        if (i > 0)
            g->hide();
    }
    // Connected last on purpose of order: adding the first tab already changes the current index,
    // and Deta_clk would then meet grids that do not exist yet.
    connect(Detalle, &QTabBar::currentChanged, this, &FrmCONT::Deta_clk);
}

void FrmCONT::Arma_her(Grid& grid)
{
    // The tool frames share one strip under the grids, side by side.
    auto* tools = grid.add<QWidget>(QStringLiteral("Herr_are"), 3, 0, 1, 2);
    auto* strip = new QHBoxLayout(tools);
    strip->setContentsMargins(0, 0, 0, 0);
    Calc_frm = Fram_new(tools, QStringLiteral("Calc_frm"), QStringLiteral("Cálculo"));
    Pega_frm = Fram_new(tools, QStringLiteral("Pega_frm"), QStringLiteral("Pegado de Contrato"));
    for (QGroupBox* frame : {Calc_frm, Pega_frm})
        strip->addWidget(frame);
    strip->addStretch(1);
    Row_add<QLabel>(Calc_frm, QStringLiteral("Obse_lbl"), QStringLiteral("Porcentaje :"));
    Porc_trb = Ctrl_new<QLineEdit>(Calc_frm, QStringLiteral("Porc_trb"));
    Long_txt(Porc_trb, 6);
    Porc_trb->setAlignment(Qt::AlignRight);
    // The cast relies on the row layout being a box layout; it is needed to let the contract list
    // take the spare width.
    auto* pega = static_cast<QBoxLayout*>(rowLayout(Pega_frm));
    Cont_cbx = Ctrl_new<QComboBox>(Pega_frm, QStringLiteral("Cont_cbx"));
    Cont_cbx->setMinimumWidth(240);
    pega->setStretchFactor(Cont_cbx, 1);
    // Button 0 confirms and button 1 closes in both frames, and the same index is what Calc_clk
    // and Pega_clk receive.
    for (int i = 0; i < 2; ++i) {
        const QString caption = i == 0 ? QStringLiteral(" V") : QStringLiteral("X");
        Calc_acc[i] = Row_add<QPushButton>(Calc_frm, QStringLiteral("Calc_acc(%1)").arg(i), caption);
        Pega_acc[i] = Row_add<QPushButton>(Pega_frm, QStringLiteral("Pega_acc(%1)").arg(i), caption);
        for (QPushButton* b : {Calc_acc[i], Pega_acc[i]}) {
            b->setToolTip(i == 0 ? QStringLiteral("Confirmar") : QStringLiteral("Cerrar"));
            b->setFixedWidth(36);
        }
        connect(Calc_acc[i], &QPushButton::clicked, this, [this, i] { Calc_clk(i); });
        connect(Pega_acc[i], &QPushButton::clicked, this, [this, i] { Pega_clk(i); });
    }
    // Both frames wait hidden until Carg_clk shows one of them.
    Calc_frm->hide();
    Pega_frm->hide();
}

bool FrmCONT::eventFilter(QObject* watched, QEvent* e)
{
    // The cast holds because the test lets through just these two line edits.
    if ((watched == Cont_trb || watched == Porc_trb) && e->type() == QEvent::FocusIn)
        Sele_txt(static_cast<QLineEdit*>(watched));
    // Leaving the percentage box rewrites a readable value in the regional format; with no value
    // read, the typed text stays as it was. The event itself goes on to the base form either way.
    if (watched == Porc_trb && e->type() == QEvent::FocusOut) {
        LineField box(Porc_trb);
        if (const std::optional<Decimal> value = Valr_box(box, QStringLiteral("Porcentaje"), PercentDecimals))
            Porc_trb->setText(regionalText(QVariant::fromValue(*value)));
    }
    return Form::eventFilter(watched, e);
}

void FrmCONT::actionSet(const QString& action)
{
    // A tool left open belongs to the lines of the action that ended.
    for (QGroupBox* tool : {Calc_frm, Pega_frm})
        if (!tool->isHidden())
            closeTool(tool);
    // With no action there is no code to propose, but the tools above have been closed all the
    // same.
    if (action.isEmpty())
        return;
    Prop_trb(Cont_trb, Cont_prp(action));
    Cont_trb->selectAll();
}

void FrmCONT::Cont_crg(const Recordset* row)
{
    // Grids are disabled and emptied before filling, so no line of the previous contract survives
    // into this one.
    for (int i = 0; i < 3; ++i) {
        Carg_hoj[i]->setEnabled(false);
        sheets_[i]->clearLines();
    }
    Relo_cur(true);
    // The lines are fetched by the code in the box, not from the row passed in, which serves only
    // the header.
    for (const ContractRow& r : Cont_lee(Cont_trb->text())) {
        // The contract row numbers its grid from 1: grid 2 goes to sheets_[1], the medicines.
        Sheet* s = sheets_[r.grid - 1];
        const int n = s->addLine({QString(), r.line.charge, r.name});
        // A missing price or co-payment leaves its cell blank, which is not the same as a price of
        // 0; lines() reads the blank back as no value. The two maxima are written for every line.
        if (r.line.price)
            s->setAmount(n, PriceColumn, *r.line.price);
        if (r.line.copayment)
            s->setAmount(n, CopaymentColumn, *r.line.copayment);
        s->setAmount(n, MonthlyColumn, Decimal(r.line.monthly));
        s->setAmount(n, YearlyColumn, Decimal(r.line.yearly));
        if (r.line.authorised)
            s->setText(n, MarkColumn, QStringLiteral("1"));
    }
    for (int i = 0; i < 3; ++i) {
        // The input colour first: painting clears the other cells' colours.
        sheets_[i]->paint();
        for (int n = 1; n <= sheets_[i]->lines(); ++n)
            if (sheets_[i]->text(n, MarkColumn) == QLatin1String("1"))
                setAuthorised(sheets_[i], n, true);
        // A grid with lines starts on its first row; an empty one gets row -1, no current cell,
        // and selectedLines then returns nothing.
        Carg_hoj[i]->setCurrentCell(sheets_[i]->lines() > 0 ? 0 : -1, 0);
        Carg_hoj[i]->setEnabled(true);
    }
    Relo_cur(false);
    rec.read(row);
}

void FrmCONT::Deta_clk(int index)
{
    for (int i = 0; i < 3; ++i)
        Carg_hoj[i]->setVisible(i == index);
    // The tools act on sheets_[0] only, so the toolbar disappears with the practices tab.
    Carg_bar->setVisible(index == 0);
}

QList<int> FrmCONT::selectedLines() const
{
    QTableWidget* g = Carg_hoj[0];
    int from = g->currentRow(), to = from;
    for (const QTableWidgetSelectionRange& range : g->selectedRanges()) {
        // With no current row, from is -1 and would win every minimum, so the first range replaces
        // it.
        from = from < 0 ? range.topRow() : qMin(from, range.topRow());
        to = qMax(to, range.bottomRow());
    }
    QList<int> rows;
    // Table rows count from 0 and sheet lines from 1, hence the added one; a from still below 0
    // ends the loop at once.
    for (int r = qMax(from, 0); from >= 0 && r <= to && r < g->rowCount(); ++r)
        rows.append(r + 1);
    return rows;
}

void FrmCONT::setAuthorised(Sheet* sheet, int row, bool on)
{
    // The mark cell is the data that lines() saves; the colour on the name only shows it. Both
    // must change together.
    sheet->setText(row, MarkColumn, on ? QStringLiteral("1") : QString());
    QTableWidget* g = sheet->grid();
    QTableWidgetItem* name = g->item(row - 1, NameColumn);
    // A table cell that was never filled has no item, so one is made here and the grid takes
    // ownership of it.
    if (!name) {
        name = new QTableWidgetItem;
        g->setItem(row - 1, NameColumn, name);
    }
    name->setBackground(on ? QBrush(colorFromSystem(AuthorisedColor)) : QBrush());
}

void FrmCONT::Carg_clk(const QString& word)
{
    Sheet* practices = sheets_[0];
    QTableWidget* g = Carg_hoj[0];
    // A value still being typed must reach the sheet before a tool reads or changes the prices.
    practices->commit();
    if (word == Act::Pegar || word == Act::Calcular) {
        // Locking the toolbar and the grid keeps the chosen lines as they are until the frame is
        // confirmed or closed, and keeps the second tool from opening meanwhile.
        Carg_bar->setEnabled(false);
        g->setEnabled(false);
        if (word == Act::Pegar) {
            // Any contract but the one open.
            Llen_mae(Cont_cbx, QStringLiteral("CONTRATO_PRIN"), QString(), false,
                     QStringLiteral("cont_con <> ") + Lite_txt(Cont_trb->text()));
            if (!pasted_.isEmpty())
                Sele_cbx(Cont_cbx, pasted_);
            Pega_frm->show();
            Cont_cbx->setFocus(Qt::OtherFocusReason);
        } else {
            Calc_frm->show();
            Porc_trb->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    Carg_bar->setEnabled(false);
    Relo_cur(true);
    if (word == Act::AltoAmp || word == Act::AltoRed) {
        // Showing everything passes false for each row, so rows hidden earlier come back; the
        // other word hides the rows whose price is blank.
        for (int r = 1; r <= practices->lines(); ++r)
            g->setRowHidden(r - 1, word == Act::AltoRed && practices->isBlank(r, PriceColumn));
    } else if (word == Act::PegarExistencias) {
        const QList<int> rows = selectedLines();
        QStringList codes;
        for (int r : rows)
            codes << practices->text(r, CodeColumn);
        // Prices come back keyed by charge code, so they are matched to lines by code and not by
        // position.
        pastePrices(rows, Valo_std(codes));
    } else if (word == Act::Autorizar || word == Act::Prohibir) {
        for (int r : selectedLines())
            setAuthorised(practices, r, word == Act::Autorizar);
    }
    Relo_cur(false);
    Carg_bar->setEnabled(true);
}

// A line without a value to paste is left without a price.
void FrmCONT::pastePrices(const QList<int>& rows, const QHash<QString, Decimal>& prices)
{
    Sheet* practices = sheets_[0];
    for (int r : rows) {
        // Searching, instead of asking for a default value, tells a charge with no price from one
        // that has a price.
        const auto price = prices.constFind(practices->text(r, CodeColumn));
        if (price == prices.constEnd())
            practices->setText(r, PriceColumn, QString());
        else
            practices->setAmount(r, PriceColumn, *price);
    }
}

void FrmCONT::closeTool(QGroupBox* frame)
{
    // Undoes the locking done in Carg_clk, whether the tool was confirmed, closed or cut short by
    // a change of action.
    Carg_hoj[0]->setEnabled(true);
    frame->hide();
    Carg_bar->setEnabled(true);
}

void FrmCONT::Calc_clk(int index)
{
    if (index == 0) {
        // A percentage that is no number leaves the prices and the frame as they are; leaving the
        // box has told why already.
        LineField box(Porc_trb);
        // A box that already carries a refusal is not read again, so the user is not told twice.
        const std::optional<Decimal> read =
            refusalOf(Porc_trb).isEmpty() ? Valr_box(box, QStringLiteral("Porcentaje"), PercentDecimals) : std::nullopt;
        if (!read)
            return;
        const Decimal percent = *read;
        Sheet* practices = sheets_[0];
        // Blank prices stay blank. The percentage applies to the price now in the cell, so
        // confirming it a second time alters the already altered price.
        for (int r : selectedLines())
            if (!practices->isBlank(r, PriceColumn))
                practices->setAmount(r, PriceColumn, Porc_prc(practices->amount(r, PriceColumn), percent));
    }
    closeTool(Calc_frm);
}

void FrmCONT::Pega_clk(int index)
{
    const QString source = Codi_cbx(Cont_cbx).text();
    if (index == 0 && !source.isEmpty()) {
        // The contract is remembered only when the paste is confirmed; closing the frame or having
        // no contract chosen keeps the earlier one.
        pasted_ = source;
        pastePrices(selectedLines(), Prec_ctr(source));
    }
    closeTool(Pega_frm);
}

QList<ContractLine> FrmCONT::lines() const
{
    QList<ContractLine> out;
    for (Sheet* s : sheets_) {
        // Each sheet is committed first, so a cell still in edit is not read with its old value.
        s->commit();
        for (int r = 1; r <= s->lines(); ++r) {
            ContractLine l;
            l.charge = s->text(r, CodeColumn);
            // Blank cells leave the optional price and co-payment unset instead of turning them
            // into 0.
            if (!s->isBlank(r, PriceColumn))
                l.price = s->amount(r, PriceColumn);
            if (!s->isBlank(r, CopaymentColumn))
                l.copayment = s->amount(r, CopaymentColumn);
            l.monthly = s->amount(r, MonthlyColumn).toLongLong();
            l.yearly = s->amount(r, YearlyColumn).toLongLong();
            l.authorised = s->text(r, MarkColumn) == QLatin1String("1");
            l.group = s->text(r, GroupColumn);
            out.append(l);
        }
    }
    return out;
}

bool FrmCONT::Vali_frm(const QString& action)
{
    // Commits all three grids before the base checks run, so these see what was typed last.
    for (Sheet* s : sheets_)
        s->commit();
    return Form::Vali_frm(action);
}

bool FrmCONT::Grab_frm(const QString& action)
{
    const bool writes = action == Act::Nuevo || action == Act::Abrir;
    // Lines are gathered only when creating or modifying; for other actions the list stays empty
    // and the check below passes over nothing.
    const QList<ContractLine> typed = writes ? lines() : QList<ContractLine>();
    // The first line out of range refuses the save, before Grab_rec has written the header.
    for (const ContractLine& l : typed)
        if (const QString why = Line_rng(l); !why.isEmpty())
            return refuse(why, MB::Exclamation);
    if (!Grab_rec(rec, action))
        return false;
    if (!writes)
        return true;
    // The user stamp goes first, and if it fails the lines are not written; the result is true
    // only when both succeed.
    return Grab_sql(QStringLiteral("update [CONTRATO_PRIN] set usua_con = %1").arg(Lite_txt(par().Usua_par))
                    + rec.where())
           && Grab_lin(Cont_trb->text(), typed);
}

} // namespace velmor
