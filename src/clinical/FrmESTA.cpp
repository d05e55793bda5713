/*
 * Maintains the statistical parameters of the clinical history, each with a type, an optional
 * parent and, for some types, a grid of options. Most controls are bound to columns of rec, while
 * the options are read and written separately by Opci_lee and Opci_grb. Esta_lee fills the form
 * for a code, and Tipo_clk shows the frames that suit the type. Saving is spread over three
 * methods: Vali_frm ends the grid edit and validates the record, Guar_frm refuses repeated option
 * codes and circular parents, and Grab_frm writes the record and then its options.
 */
#include "clinical/FrmESTA.h"

#include "clinical/FrmUEST.h"
#include "core/decimal.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/FrmMDIS.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/sheet.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "lookups/logic/codes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

namespace {

const QString Kind = QStringLiteral("Parámetro Estadístico");

// Options grid: the code, the text, the hidden in-use mark.
constexpr int CodeColumn = 0;
constexpr int TextColumn = 1;
// The mark travels with its line: Opci_lee sets it, Opci_tec checks it before a deletion and
// Opci_lin turns it back into a flag.
constexpr int MarkColumn = 2;
constexpr int FreeLines = 16;
const QString InUse = QStringLiteral("*");

// Free lines added at the end, and under a row of the grid.
void addFree(Sheet* sheet)
{
    for (int i = 0; i < FreeLines; ++i)
        sheet->addLine();
    // Painted once, after all the lines have been added.
    sheet->paint();
}

// A pair of boxes "Mín. :" and "Máx. :" in a frame of the grid, bound to two columns.
QGroupBox* range(Record& rec, Grid& grid, Form* form, const QString& frame, const QString& caption,
                 const QString& prefix, const QString& column, int at, QLineEdit** low, QLineEdit** high)
{
    QGroupBox* box = grid.frame(frame, caption, 3, at);
    // An empty column name selects the form with a single box, bound to inte_ehc, and high is then
    // left unwritten. Otherwise the names are built from the prefixes: Rang_trb with rang_ehc
    // gives the box Rang_trb_mini on column rang_ehc_mini, and likewise for _maxi.
    if (column.isEmpty()) {
        *low = rec.bind(form->addText(box, prefix, QStringLiteral("Valor :")), QStringLiteral("inte_ehc"));
        (*low)->setAlignment(Qt::AlignRight);
        return box;
    }
    *low = rec.bind(form->addText(box, prefix + QStringLiteral("_mini"), QStringLiteral("Mín. :")),
                    column + QStringLiteral("_mini"));
    *high = rec.bind(form->addText(box, prefix + QStringLiteral("_maxi"), QStringLiteral("Máx. :")),
                     column + QStringLiteral("_maxi"));
    (*low)->setAlignment(Qt::AlignRight);
    (*high)->setAlignment(Qt::AlignRight);
    return box;
}

} // namespace

FrmESTA::FrmESTA() : Form(QStringLiteral("FrmESTA"), QStringLiteral("PARÁMETROS ESTADÍSTICOS DE HISTORIA CLÍNICA"))
{
    Arma_bar({Act::ABM});
    Esta_trb =
        rec.key(addCode(QStringLiteral("Codi_frm"), QStringLiteral("Esta_trb")), QStringLiteral("esta_ehc"), Kind);

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_ehc"), {0, 0, 1, 3}, Bind::Required);
    // The last text of each option is its code, the value bound to tipo_ehc. Tipo_clk compares
    // against N, O and C, and Esta_lee selects possible parents by U, so a changed code must be
    // changed there too.
    Tipo_trb = grid.put(
        new OptionGroup(Datos(), QStringLiteral("Tipo_frm"), QStringLiteral("Tipo de Dato"),
                        {{QStringLiteral("Tipo_trb(0)"), QStringLiteral("Título"), QStringLiteral("U")},
                         {QStringLiteral("Tipo_trb(1)"), QStringLiteral("Texto"), QStringLiteral("T")},
                         {QStringLiteral("Tipo_trb(2)"), QStringLiteral("Número"), QStringLiteral("N")},
                         {QStringLiteral("Tipo_trb(3)"), QStringLiteral("Fecha"), QStringLiteral("F")},
                         {QStringLiteral("Tipo_trb(4)"), QStringLiteral("Opciones"), QStringLiteral("O")},
                         {QStringLiteral("Tipo_trb(5)"), QStringLiteral("Tabla Codific."), QStringLiteral("C")}}),
        1, 0, 2, 1);
    rec.bind(Tipo_trb, QStringLiteral("tipo_ehc"));
    Frec_trb =
        grid.put(new OptionGroup(Datos(), QStringLiteral("Frec_frm"), QStringLiteral("Frecuencia"),
                                 {{QStringLiteral("Frec_trb(0)"), QStringLiteral("Habitual"), QStringLiteral("H")},
                                  {QStringLiteral("Frec_trb(1)"), QStringLiteral("Ocasional"), QStringLiteral("O")}}),
                 1, 1);
    rec.bind(Frec_trb, QStringLiteral("frec_ehc"));

    QGroupBox* orde = grid.frame(QStringLiteral("Orde_frm"), QStringLiteral("Orden"), {1, 2}, Lay::Row);
    Orde_trb = rec.bind(Ctrl_new<QLineEdit>(orde, QStringLiteral("Orde_trb")), QStringLiteral("orde_ehc"), Bind::Upper,
                        QStringLiteral("Orden"));
    Orde_trb->setAlignment(Qt::AlignRight);
    Ubic_acc = Ctrl_new<QToolButton>(orde, QStringLiteral("Ubic_acc"));
    Ubic_acc->setIcon(actionIcon(Act::Ver));
    connect(Ubic_acc, &QToolButton::clicked, this, [this] { Ubic_abr(); });

    // Only the box is made here; Esta_lee fills its list each time, so that titles added meanwhile
    // can be chosen.
    Esta_cbx = grid.field<QComboBox>(rec, QStringLiteral("Esta_cbx"), QStringLiteral("Parámetro Padre"),
                                     QStringLiteral("esta_ehc_padr"), {2, 1});
    Area_trb = grid.field<QLineEdit>(rec, QStringLiteral("Area_trb"), QStringLiteral("Área"),
                                     QStringLiteral("area_ehc"), {2, 2});
    // Takes the place of the second box, which the single-box form does not create, so it stays
    // null.
    QLineEdit* none = nullptr;
    Rang_frm = range(rec, grid, this, QStringLiteral("Rang_frm"), QStringLiteral("Rango Máx."),
                     QStringLiteral("Rang_trb"), QStringLiteral("rang_ehc"), 0, &Rang_trb_mini, &Rang_trb_maxi);
    Norm_frm = range(rec, grid, this, QStringLiteral("Norm_frm"), QStringLiteral("Valores Norm."),
                     QStringLiteral("Norm_trb"), QStringLiteral("norm_ehc"), 1, &Norm_trb_mini, &Norm_trb_maxi);
    Inte_frm = range(rec, grid, this, QStringLiteral("Inte_frm"), QStringLiteral("Interv."), QStringLiteral("Inte_trb"),
                     QString(), 2, &Inte_trb, &none);
    QGroupBox* apar = grid.frame(QStringLiteral("Apar_frm"), QStringLiteral("Apariencia"), 4, 0);
    Dest_trb =
        rec.bind(addCheck(apar, QStringLiteral("Dest_trb"), QStringLiteral("Destac.")), QStringLiteral("dest_ehc"));

    Opci_frm = grid.frame(QStringLiteral("Opci_frm"), QStringLiteral("Opciones Posibles"), {4, 1, 1, 2}, Lay::Stack);
    Opci_hoj = Ctrl_new<QTableWidget>(Opci_frm, QStringLiteral("Opci_hoj"));
    // The last heading is empty because that column holds the in-use mark, which Tipo_clk keeps
    // hidden.
    Form_hoj(Opci_hoj, QStringLiteral("<Cdgo|<Detalle                             |"));
    Opci_hoj->setMinimumHeight(170);
    options_ = new Sheet(Opci_hoj);
    options_->setColumn(CodeColumn,
                        {SheetColumn::Text, Long_col(QStringLiteral("ESTADIST_OPCI"), QStringLiteral("opci_eho")), {}});
    options_->setColumn(TextColumn,
                        {SheetColumn::Text, Long_col(QStringLiteral("ESTADIST_OPCI"), QStringLiteral("nomb_eho")), {}});
    // Opci_tec answers true for a key it has dealt with, and false to leave the key to the sheet.
    options_->onKey([this](QKeyEvent* k) { return Opci_tec(k); });
    // The test uses the value Val_num reads, so a code such as 7 is blanked when the cell is left,
    // without a message.
    options_->onLeave([this](int row, int column) {
        // A code may not begin with a figure other than 0.
        if (column == CodeColumn && Val_num(options_->text(row, column)) > 0)
            options_->setText(row, column, QString());
    });
    grid.stretch(2);

    Tipo_trb->onChange([this](const QString& kind) { Tipo_clk(kind); });
    connect(Area_trb, &QLineEdit::editingFinished, this, [this] { Area_trb->setText(Norm_txt(Area_trb->text())); });

    // Attentions keep the parameter by its code, and a title its children; its options go with it.
    rec.rule(QStringLiteral("[ESTADIST_PRIN].esta_ehc,[ESTADIST_OPCI].esta_eho"),
             QStringLiteral("[ATENCION_ESTA].esta_ats,[ATENCION_OPCI].esta_ato,[ESTADIST_PRIN].esta_ehc_padr"));
    setRecord(rec, Nomb_trb);
    // Esta_lee receives the row, because the parent list and the options have to be filled along
    // with the bound controls.
    CodeRead read = rec.codeRead(Nomb_trb);
    read.fill = [this](const Recordset* row) { Esta_lee(row); };
    setCodeRead(read);
    for (QLineEdit* box : {Esta_trb, Rang_trb_mini, Rang_trb_maxi, Norm_trb_mini, Norm_trb_maxi, Inte_trb, Area_trb})
        Sele_foc(box);
    Busq_box(Esta_trb, QStringLiteral("ESTA"));
    QList<QWidget*> order{Esta_trb, Nomb_trb};
    order << Tipo_trb->buttons()[0] << Tipo_trb->buttons()[1] << Tipo_trb->buttons()[2];
    order << Frec_trb->buttons()[0] << Frec_trb->buttons()[1];
    order << QList<QWidget*>{Orde_trb,      Esta_cbx, Rang_trb_mini, Rang_trb_maxi, Norm_trb_mini,
                             Norm_trb_maxi, Area_trb, Inte_trb,      Opci_hoj};
    Tabi_ord(order);
    // Gives the form a starting layout before a record is read: for type T neither the number
    // frames nor the options show.
    Tipo_clk(QStringLiteral("T"));
    resize(760, 600);
}

void FrmESTA::actionSet(const QString& action)
{
    Prop_trb(Esta_trb, Prop_tab(QStringLiteral("ESTADIST_PRIN"), QStringLiteral("esta_ehc"), action));
    // The proposed code is left selected, so typing replaces it.
    Esta_trb->selectAll();
}

void FrmESTA::Esta_lee(const Recordset* row)
{
    // Only titles hold other parameters.
    Llen_mae(Esta_cbx, QStringLiteral("ESTADIST_PRIN"), QStringLiteral("<NINGUNO>"), false,
             QStringLiteral("tipo_ehc = 'U' and coalesce(nomb_ehc, '') <> ''"));
    // The options are looked up by the code in the box, not from the row, so this also runs when
    // no record was found.
    Opci_lee(Esta_trb->text());
    // The parent list is filled before this point, since reading the record has to select an entry
    // in it.
    rec.read(row);
    // A null row means there is no record for the code; the form then starts as a usual text
    // parameter, type T and frequency H.
    if (!row) {
        Tipo_trb->setCode(QStringLiteral("T"));
        Frec_trb->setCode(QStringLiteral("H"));
    }
    // Called last, when the type is final, whether it was read or set by default.
    Tipo_clk(Tipo_trb->code());
}

void FrmESTA::Opci_lee(const QString& code)
{
    // The old lines go first, so options of the previous parameter cannot mix with those of this
    // one.
    options_->clearLines();
    for (const StatOption& o : Opci_est(code)) {
        const int row = options_->addLine({o.code, o.name, o.inUse ? InUse : QString()});
        if (o.inUse)
            if (QTableWidgetItem* item = Opci_hoj->item(row - 1, TextColumn)) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
    }
    // The free lines come after the stored options, leaving room to type new ones.
    addFree(options_);
}

void FrmESTA::Tipo_clk(const QString& kind)
{
    // Type N shows the three number frames, O and C show the options, and U, T and F show neither.
    const bool number = kind == QLatin1String("N");
    const bool options = kind == QLatin1String("O") || kind == QLatin1String("C");
    for (QGroupBox* f : {Rang_frm, Norm_frm, Inte_frm})
        f->setVisible(number);
    Opci_frm->setVisible(options);
    // The codes of an options parameter are the form's own; those of a coded table are typed.
    const bool coded = kind == QLatin1String("C");
    Opci_hoj->setColumnWidth(CodeColumn, coded ? twipsToPx(465) : 0);
    Opci_hoj->setColumnHidden(CodeColumn, !coded);
    // The text column takes over the width of the code column when that is hidden: 465 + 1890 =
    // 2355, so the grid stays equally wide for both types.
    Opci_hoj->setColumnWidth(TextColumn, twipsToPx(coded ? 1890 : 2355));
    Opci_hoj->setColumnHidden(MarkColumn, true);
}

bool FrmESTA::Opci_tec(QKeyEvent* k)
{
    const int row = Opci_hoj->currentRow();
    if (k->key() == Qt::Key_Insert) {
        // The new line goes above the current one, or to the top when there is none. It is
        // inserted directly into the table, so the sheet has to be painted afterwards.
        Opci_hoj->insertRow(row < 0 ? 0 : row);
        options_->paint();
        return true;
    }
    // An option an attention chose keeps a text: it can be shortened, not emptied at once.
    if (k->key() == Qt::Key_Delete && row >= 0 && options_->text(row + 1, MarkColumn) == InUse)
        return true;
    return false;
}

// Collects the lines from 1 to the last without filtering, so blank free lines are included. Both
// callers pass the result through Opci_cod with the current type.
QList<StatOption> FrmESTA::Opci_lin() const
{
    QList<StatOption> rows;
    for (int r = 1; r <= options_->lines(); ++r)
        rows.append(
            {options_->text(r, CodeColumn), options_->text(r, TextColumn), options_->text(r, MarkColumn) == InUse});
    return rows;
}

bool FrmESTA::Vali_frm(const QString&)
{
    // A cell still being edited must reach the sheet first, or the later checks and the save would
    // work with its old text.
    options_->commit();
    return rec.valid();
}

bool FrmESTA::Guar_frm(const QString& action)
{
    // The checks concern only saving a new or an opened parameter; other actions pass.
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    // The save would meet the options' key, or a tree that can place the parameter nowhere.
    if (const QString twice = Opci_rep(Opci_cod(Tipo_trb->code(), Opci_lin())); !twice.isEmpty()) {
        Mens_box(QStringLiteral("Código de Opción Repetido: ") + twice + QStringLiteral(" !!"), MB::Exclamation);
        return false;
    }
    // For example, if parameter A is the parent of B, choosing B as the parent of A is refused, as
    // is choosing A itself.
    if (Padr_cic(Esta_trb->text(), Codi_cbx(Esta_cbx).text())) {
        Colr_fnd(Esta_cbx, ErrorColor);
        Mens_box(QStringLiteral("Un Parámetro no Puede Depender de Sí Mismo ni de sus Dependientes !!"),
                 MB::Exclamation);
        return false;
    }
    // Reached only when both checks pass, so the error colour of an earlier refusal stays until
    // the parent is acceptable.
    Colr_fnd(Esta_cbx, normalColor());
    return true;
}

bool FrmESTA::Grab_frm(const QString& action)
{
    // Only these two actions zero the empty boxes and write options; for others the result of
    // Grab_rec is final.
    const bool writes = action == Act::Nuevo || action == Act::Abrir;
    if (writes) {
        // Empty values are 0; a text that is no number the column holds is refused by the record.
        for (QLineEdit* box : {Orde_trb, Rang_trb_mini, Rang_trb_maxi, Norm_trb_mini, Norm_trb_maxi, Inte_trb})
            Cero_box(box);
    }
    // The record is written before its options, and if that fails the options are not touched.
    if (!Grab_rec(rec, action))
        return false;
    if (!writes)
        return true;
    // A type without options drops them.
    return Opci_grb(Esta_trb->text(), Opci_cod(Tipo_trb->code(), Opci_lin()));
}

void FrmESTA::Ubic_abr()
{
    // A new placement window each time; this record's order is not read again.
    Most_frm(new FrmUEST);
}

} // namespace velmor
