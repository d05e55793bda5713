/*
 * Edits the statistical parameters of an attention in a grid, over a book of values that the
 * sections of one form share. Loading the book emits reloaded, which fills the grid; a cell left
 * by the user goes through Vali_est into the book, whose changed signal redraws the row in the
 * grids attached to it. Saving and checking therefore work on the book, not on the cells. Qt
 * counts rows from 0 and the sheet helper from 1, so code crossing between them adds or takes away
 * 1, and row 0 means no row.
 */
#include "clinical/atenparameters.h"

#include "clinical/atenevolution.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/actions.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/sheet.h"
#include "framework/vocabulary.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

// The order must match the headings given to Form_hoj in the constructor. Shown is the text the
// user sees and edits, Stored the book's raw value in a hidden column.
enum Column { Code, Kind, Frequency, Name, Shown, Stored };

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

} // namespace

// ---- the book ----

ParameterBook::ParameterBook(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("ParameterBook")); }

// The first section to ask creates the book as a child of the form, which then owns it; later
// sections find that one.
ParameterBook* ParameterBook::of(QWidget* section)
{
    QWidget* form = holder(section);
    if (auto* book = form->findChild<ParameterBook*>(QString(), Qt::FindChildrenRecursively))
        return book;
    return new ParameterBook(form);
}

// The pointer leads into the book's own list, so it must not be kept across a load or clear.
const AttentionParameter* ParameterBook::parameter(const QString& code) const
{
    for (const AttentionParameter& p : parameters_)
        if (p.code == code)
            return &p;
    return nullptr;
}

void ParameterBook::setValue(const QString& code, const QString& value)
{
    // A code without a value reads as empty, so clearing it twice is no change. Stopping here also
    // spares the grids a redraw.
    if (values_.value(code) == value)
        return;
    // Empty values are taken out, so the map holds filled parameters only.
    if (value.isEmpty())
        values_.remove(code);
    else
        values_.insert(code, value);
    emit changed(code);
}

void ParameterBook::load(const AttentionContext& context)
{
    parameters_ = Esta_lst();
    // Without an attention (0) the parameters are still listed, with no values, ready for a new
    // one.
    values_ = context.attention ? Esta_lee(context.attention) : ParameterValues();
    emit reloaded();
}

void ParameterBook::clear()
{
    parameters_.clear();
    values_.clear();
    emit reloaded();
}

QString ParameterBook::check() const
{
    const QString refusal = Esta_ctr(parameters_, values_);
    // The refusal is told to the user here and also returned, so a caller need not show it again;
    // an empty text means the values passed.
    if (!refusal.isEmpty())
        Mens_box(refusal, MB::Exclamation);
    return refusal;
}

bool ParameterBook::save(const AttentionContext& context)
{
    // Both tabs may be visible: the rows are written once in the save's transaction.
    const QString transaction = Rspt_sql(QStringLiteral("select txid_current()"));
    // If the first tab saves in transaction 812, the second finds the same transaction, attention
    // and values and writes nothing; the next save has another number and writes again. Without a
    // number the rows are written each time.
    const Written now{transaction, context.attention, values_};
    if (!transaction.isEmpty() && now == written_)
        return true;
    if (!Esta_grb(context.attention, parameters_, values_))
        return false;
    // Remembered only after a successful write, so a failed one is not taken for done.
    written_ = now;
    return true;
}

bool ParameterBook::remove(const AttentionContext& context) { return Esta_eli(context.attention); }

// ---- the grid ----

AtenParameters::AtenParameters(QWidget* parent, ParameterBook* shared) : QWidget(parent), fixed_(shared)
{
    setObjectName(QStringLiteral("AtenParameters"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Esta_frm = Fram_new(this, QStringLiteral("Esta_frm"), QStringLiteral("Parámetros Actuales"));
    new QVBoxLayout(Esta_frm);
    Esta_bar = Evol_bar(Esta_frm, QStringLiteral("Esta_bar"), [this](const QString& word) { Acci_est(word); });
    Esta_hoj = Ctrl_new<QTableWidget>(Esta_frm, QStringLiteral("Esta_hoj"));
    Form_hoj(Esta_hoj, QStringLiteral("|||<Descripción") + blanks(11) + QStringLiteral("|<Detalle") + blanks(137)
                           + QStringLiteral("|>Valor") + blanks(20));
    Esta_hoj->setColumnHidden(Stored, true);
    sheet_ = new Sheet(Esta_hoj);
    sheet_->setColumn(Shown, {SheetColumn::Text, 0, {}, false});
    sheet_->onKey([this](QKeyEvent* k) { return typed(k); });
    sheet_->onLeave([this](int row, int column) {
        if (column == Shown)
            Vali_est(row);
    });
    // A coded cell shows its option's name until it is entered, then the code itself. Otherwise
    // Vali_est would check the name as a code on leaving and, not finding it, clear the value. The
    // evolution is hidden because it belonged to the cell just left.
    connect(Esta_hoj, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (row >= 0 && column == Shown && kindOf(row + 1) == QLatin1String("C"))
            sheet_->setText(row + 1, Shown, book()->value(sheet_->text(row + 1, Code)));
        Evol_frm->hide();
        Evol_hoj->hide();
        Evol_chr->hide();
    });
    connect(Esta_hoj, &QTableWidget::cellDoubleClicked, this,
            [this] { Evol_est(Evol_frm, Evol_hoj, evolutionPatient(this, patient_), currentCode()); });
    Opci_lvw = Ctrl_new<QTreeWidget>(Esta_frm, QStringLiteral("Opci_lvw"));
    Cols_lvw(Opci_lvw, QStringLiteral("<Opciones") + blanks(61));
    // The list has no closing button: the filter stores its ticks when it loses the focus.
    Opci_lvw->installEventFilter(this);
    Opci_lvw->hide();

    Evol_frm = Fram_new(this, QStringLiteral("Evol_frm"), QStringLiteral("Evolución"));
    new QVBoxLayout(Evol_frm);
    Evol_hoj = Ctrl_new<QTableWidget>(Evol_frm, QStringLiteral("Evol_hoj"));
    Form_hoj(Evol_hoj, QStringLiteral("<Fecha") + blanks(10) + QStringLiteral("|<Detalle") + blanks(78)
                           + QStringLiteral("|<Profesional") + blanks(15));
    Evol_chr = new EvolutionChart(Evol_frm, QStringLiteral("Evol_chr"));
    Evol_frm->layout()->addWidget(Evol_chr);
    Evol_hoj->hide();
    Evol_chr->hide();
    Evol_frm->hide();
    layout->addWidget(Esta_frm);
    layout->addWidget(Evol_frm);
}

void AtenParameters::loadAttention(const AttentionContext& context)
{
    // Kept as the fallback for evolutionPatient, which prefers the patient chosen in the form. The
    // evolution on show may be another patient's, so it is hidden before the book loads.
    patient_ = context.patientCode;
    Evol_frm->hide();
    Evol_hoj->hide();
    Evol_chr->hide();
    book()->load(context);
}

void AtenParameters::clearAttention()
{
    patient_.clear();
    book()->clear();
}

void AtenParameters::setEditable(bool editable)
{
    // The bar is left enabled, so the evolution can still be consulted when the values cannot be
    // changed.
    Esta_hoj->setEnabled(editable);
    Opci_lvw->setEnabled(editable);
}

QString AtenParameters::checkAttention(const AttentionContext&) const { return book()->check(); }

bool AtenParameters::saveAttention(const AttentionContext& context) { return book()->save(context); }

bool AtenParameters::deleteAttention(const AttentionContext& context) { return book()->remove(context); }

void AtenParameters::fill()
{
    sheet_->clearLines();
    for (const AttentionParameter& p : book()->parameters()) {
        const int row = sheet_->addLine({p.code, p.kind, p.frequency, p.name});
        showRow(row);
        // Parameters of frequency "O" start hidden; "AltoAmp" brings them out and "AltoRed" hides
        // them again.
        Esta_hoj->setRowHidden(row - 1, p.frequency == QLatin1String("O"));
    }
    sheet_->paint();
}

int AtenParameters::rowOf(const QString& code) const
{
    for (int r = 1; r <= sheet_->lines(); ++r)
        if (sheet_->text(r, Code) == code)
            return r;
    // No line has this code; showRow ignores 0, so a change to a parameter outside the grid does
    // no harm.
    return 0;
}

QString AtenParameters::kindOf(int row) const { return row >= 1 ? sheet_->text(row, Kind) : QString(); }

QString AtenParameters::currentCode() const
{
    // With no current cell Qt gives -1, which becomes 0 and yields an empty code.
    const int r = Esta_hoj->currentRow() + 1;
    return r >= 1 ? sheet_->text(r, Code) : QString();
}

// Columns 4 and 5 of a row from the book: options by their names, a coded value by its
// option's name; the rest as stored.
void AtenParameters::showRow(int row)
{
    if (row < 1)
        return;
    const QString code = sheet_->text(row, Code);
    const QString kind = kindOf(row);
    const QString value = book()->value(code);
    QString shown = value;
    // The value is a quoted list of codes. Each name is followed by a comma, the last one too:
    // "Tos" and "Fiebre" show as "Tos, Fiebre, ".
    if (kind == QLatin1String("O")) {
        shown.clear();
        for (const QString& name : Opci_nom(code, quotedCodes(value)))
            shown += name + QStringLiteral(", ");
    } else if (kind == QLatin1String("C") && !value.isEmpty()) {
        shown = Rspt_sql(QStringLiteral("select nomb_eho from [ESTADIST_OPCI] where [ESTADIST_OPCI].esta_eho = %1 "
                                        "and [ESTADIST_OPCI].opci_eho = %2")
                             .arg(Lite_txt(code), Lite_txt(value)));
    }
    sheet_->setText(row, Shown, shown);
    sheet_->setText(row, Stored, value);
}

// Takes the text of a cell being left into the book, by the parameter's kind, then redraws the row
// from what the book holds.
void AtenParameters::Vali_est(int row)
{
    if (row < 1)
        return;
    const QString code = sheet_->text(row, Code);
    const QString kind = kindOf(row);
    const QString typedText = sheet_->text(row, Shown);
    if (kind == QLatin1String("T")) {
        book()->setValue(code, Norm_txt(typedText));
    } else if (kind == QLatin1String("N")) {
        // A text that is no number written whole is told and held as typed, for the save to refuse.
        CellField cell(Esta_hoj);
        const AttentionParameter* parameter = book()->parameter(code);
        if (!Valr_box(cell, parameter ? parameter->name : QString(), -1)) {
            book()->setValue(code, typedText);
            return;
        }
        book()->setValue(code, numberValue(typedText));
    } else if (kind == QLatin1String("C")) {
        if (typedText.contains(QLatin1Char('+')))
            return; // a search left unfinished keeps the code held before it
        const QString typedCode = Norm_txt(typedText);
        // A code counts as known only when its option has a name; an empty cell is settled without
        // asking the database.
        const bool known =
            !typedCode.isEmpty()
            && !Rspt_sql(QStringLiteral("select nomb_eho from [ESTADIST_OPCI] where [ESTADIST_OPCI].esta_eho = %1 "
                                        "and [ESTADIST_OPCI].opci_eho = %2")
                             .arg(Lite_txt(code), Lite_txt(typedCode)))
                    .isEmpty();
        // An unknown code clears the value instead of keeping the former one.
        book()->setValue(code, known ? typedCode : QString());
    } else if (kind == QLatin1String("F")) {
        CellField cell(Esta_hoj);
        if (!Vali_fch(cell, QStringLiteral("N")))
            return; // the cell keeps what was typed, the value stays
        // Read from the cell again, not from typedText, since Vali_fch works on the cell and may
        // have rewritten the date.
        book()->setValue(code, sheet_->text(row, Shown));
    } else if (kind == QLatin1String("U")) {
        // A title holds no value; typed text still marks it for the save.
        book()->setValue(code, typedText.trimmed().isEmpty() ? QString() : typedText);
        return;
    } else {
        // Options ("O") end here: their value comes from the ticks in Opci_cie, not from the
        // cell's text.
        return;
    }
    // Needed even when the value did not change: setValue then emits nothing, and a coded cell
    // would go on showing its code instead of the name.
    showRow(row);
}

// True means the key was dealt with here; false leaves it to the sheet's normal typing.
bool AtenParameters::typed(QKeyEvent* k)
{
    const int row = Esta_hoj->currentRow() + 1;
    if (row < 1 || Esta_hoj->currentColumn() != Shown)
        return false;
    const QString kind = kindOf(row);
    // Any key on an options cell opens the list, so its text is never typed over.
    if (kind == QLatin1String("O")) {
        Opci_abr(row);
        return true;
    }
    if (kind == QLatin1String("C") && k->text() == QLatin1String("+")) {
        // The key is consumed, so the sign is added by hand; Vali_est takes it as a search still
        // open and leaves the value alone.
        sheet_->setText(row, Shown, sheet_->text(row, Shown) + QLatin1Char('+'));
        Busq_abr(QStringLiteral("OPCI"), Esta_hoj, sheet_->text(row, Code));
        return true;
    }
    return false;
}

void AtenParameters::Opci_abr(int row)
{
    // The row is kept on the list itself, because the grid's current cell may have moved by the
    // time Opci_cie stores the ticks.
    Opci_lvw->setProperty("Tag", row);
    Opci_lvw->clear();
    const QString code = sheet_->text(row, Code);
    const QStringList chosen = quotedCodes(book()->value(code));
    for (const ParameterOption& o : Opci_lst(code, false)) {
        auto* item = new QTreeWidgetItem(Opci_lvw, {o.name});
        item->setData(0, Qt::UserRole, o.code);
        item->setCheckState(0, chosen.contains(o.code) ? Qt::Checked : Qt::Unchecked);
    }
    Opci_lvw->show();
    // The list needs the focus, since losing it is what closes it; a disabled list cannot take it.
    if (Opci_lvw->isEnabled())
        Opci_lvw->setFocus(Qt::OtherFocusReason);
}

void AtenParameters::Opci_cie()
{
    const int row = Opci_lvw->property("Tag").toInt();
    QStringList codes;
    // Codes are gathered in the list's order, not in the order of ticking.
    for (int i = 0; i < Opci_lvw->topLevelItemCount(); ++i)
        if (Opci_lvw->topLevelItem(i)->checkState(0) == Qt::Checked)
            codes.append(Opci_lvw->topLevelItem(i)->data(0, Qt::UserRole).toString());
    if (row >= 1) {
        book()->setValue(sheet_->text(row, Code), quoteCodes(codes));
        showRow(row);
    }
    Opci_lvw->hide();
    if (Esta_hoj->isEnabled())
        Esta_hoj->setFocus(Qt::OtherFocusReason);
}

bool AtenParameters::eventFilter(QObject* watched, QEvent* e)
{
    // Opci_cie hides the list, which can itself take the focus away; the visibility test keeps
    // that from storing the ticks a second time. The event still goes on to the list.
    if (watched == Opci_lvw && e->type() == QEvent::FocusOut && Opci_lvw->isVisible())
        Opci_cie();
    return QWidget::eventFilter(watched, e);
}

void AtenParameters::Acci_est(const QString& word)
{
    if (sheet_->lines() == 0)
        return;
    const int row = Esta_hoj->currentRow() + 1;
    if (word == Act::AltoRed) {
        for (int r = 1; r <= sheet_->lines(); ++r)
            if (sheet_->text(r, Frequency) == QLatin1String("O"))
                Esta_hoj->setRowHidden(r - 1, true);
    } else if (word == Act::AltoAmp) {
        for (int r = 1; r <= sheet_->lines(); ++r) {
            Esta_hoj->setRowHidden(r - 1, false);
            // The height is set again for each row shown: 240 twips are a sixth of an inch, 16
            // pixels at 96 per inch.
            Esta_hoj->setRowHeight(r - 1, twipsToPx(240));
        }
    } else if (word == Act::Ver) {
        // The word toggles the frame: a second click closes it, and Evol_est then fills nothing
        // because the frame is hidden.
        Evol_frm->setVisible(Evol_frm->isHidden());
        Evol_est(Evol_frm, Evol_hoj, evolutionPatient(this, patient_), currentCode());
    } else if (word == Graficar) {
        // Only a number has a chart; other kinds return before the frame is toggled.
        if (kindOf(row) != QLatin1String("N"))
            return;
        Evol_frm->setVisible(Evol_frm->isHidden());
        Evol_est(Evol_frm, Evol_chr, evolutionPatient(this, patient_), currentCode());
    }
}

} // namespace velmor

namespace velmor {

void AtenParameters::showEvent(QShowEvent* e)
{
    // Called for its effect: it attaches the grid to the form's book, and fills it if another
    // section loaded the book earlier.
    book();
    QWidget::showEvent(e);
}

// The book is found when first needed, once the section stands in its form: sections placed in
// their pages before the pages joined the form still share the form's one book.
ParameterBook* AtenParameters::book() const
{
    ParameterBook* b = fixed_ ? fixed_ : ParameterBook::of(const_cast<AtenParameters*>(this));
    // True at the first call, and again if the section has come to stand in a form with another
    // book; the old book's signals are then cut so that they no longer redraw this grid.
    if (b != book_) {
        auto* self = const_cast<AtenParameters*>(this);
        if (book_)
            book_->disconnect(self);
        // Set before fill runs, because fill calls book() again and would otherwise attach over
        // and over.
        self->book_ = b;
        connect(b, &ParameterBook::reloaded, self, [self] { self->fill(); });
        connect(b, &ParameterBook::changed, self, [self](const QString& code) { self->showRow(self->rowOf(code)); });
        // A book loaded before this grid was connected has already sent its reloaded, so the grid
        // is filled here.
        if (!b->parameters().isEmpty())
            self->fill();
    }
    return book_;
}

} // namespace velmor
