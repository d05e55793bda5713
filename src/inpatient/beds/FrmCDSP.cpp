/*
 * Queries bed availability in one of three modes: the records of a bed as a list, the beds of a
 * type by day, or the beds of a type by half hour. The mode is written as text in Area_fij before
 * the form is shown, and Area_fij_Change turns it into mode_, on which the filters, buttons, query
 * and export all depend. Cons_dis fills the one grid, Anal_hoj, and the later steps read only that
 * grid: Ver_pla opens a bed's list from a graphic, Ver_cmp opens a record from the list, and
 * Disp_xls exports what is shown. The hidden keys and colours in the cells are therefore data, not
 * decoration.
 */
#include "inpatient/beds/FrmCDSP.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/FrmMDIS.h"
#include "framework/activity.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/output.h"
#include "framework/panels.h"
#include "framework/progress.h"
#include "framework/queryframes.h"
#include "framework/seams.h"
#include "framework/templates.h"
#include "framework/vocabulary.h"
#include "framework/worklog.h"
#include "inpatient/beds/logic/bedqueries.h"
#include "inpatient/opening.h"
#include "inpatient/queryform.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace velmor {

using namespace inpatient;

namespace {

// "CDP" is the list of one bed, "CGD" the graphic by day and "CGH" the graphic by half hour.
const QString CDP = QStringLiteral("CDP");
const QString CGD = QStringLiteral("CGD");
const QString CGH = QStringLiteral("CGH");

// Column 0, without a heading, holds the record's number and column 1 its kind; Ver_cmp and
// Disp_xls read both by position.
const QString BedColumns = QStringLiteral(
    "|Tipo|<Desde                                 |<Hasta                                 |<CUIC         "
    "|<Paciente                                               ");
// Three fixed columns, the bed's key, code and name, so the days begin at column 3.
const QString DayColumns = QStringLiteral("||<Plaza                    ");
// Two fixed columns, so the beds begin at column 2.
const QString HourColumns = QStringLiteral("|<Hora  ");

// At most this many day or bed columns go to the workbook (B to AC).
constexpr int SheetColumns = 28;

QString shortDate(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
QString dateTimeText(const QDateTime& t)
{
    return t.isValid() ? t.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
}

// Cells never written have no item, and a colour needs one; it is made here on first use.
QTableWidgetItem* itemAt(QTableWidget* grid, int row, int column)
{
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    return item;
}

// 0 means no colour was set: the cell has no item, or has one that setCell made for its text
// alone.
int cellColour(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item && item->background().style() != Qt::NoBrush ? systemFromColor(item->background().color()) : 0;
}

} // namespace

FrmCDSP::FrmCDSP() : Form(QStringLiteral("FrmCDSP"), QStringLiteral("CONSULTA DE DISPONIBILIDADES"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({});

    const QueryFrames frames = Arma_prm(this);
    Area_fij = frames.Area_fij;
    Parametros = frames.Parametros;
    Grid filters(Parametros);
    Opci_frm = filters.frame(QStringLiteral("Opci_frm"), QStringLiteral("Ver"), 0, 0);
    Tipo_trb0 = Row_add<QCheckBox>(Opci_frm, QStringLiteral("Tipo_trb(0)"), QStringLiteral("Ocupados"));
    Tipo_trb1 = Row_add<QCheckBox>(Opci_frm, QStringLiteral("Tipo_trb(1)"), QStringLiteral("Reservas"));
    Tipo_trb0->setChecked(true);
    Tipo_trb1->setChecked(true);
    Peri_frm = filters.frame(QStringLiteral("Peri_frm"), QStringLiteral("Período"), 0, 1);
    const Period period = Peri_add(this, Peri_frm);
    Fini_trb = period.from;
    Ffin_trb = period.to;
    Peri_lbl_desd = period.fromLabel;
    Peri_lbl_hast = period.toLabel;
    Plaz_frm = filters.frame(QStringLiteral("Plaz_frm"), QStringLiteral("Plaza"), 0, 2);
    Plaz_cbx = addCombo(Plaz_frm, QStringLiteral("Plaz_cbx"), QString());
    Tpla_frm = filters.frame(QStringLiteral("Tpla_frm"), QStringLiteral("Tipo de Plaza"), 0, 3);
    Tpla_cbx = addCombo(Tpla_frm, QStringLiteral("Tpla_cbx"), QString());
    filters.stretch(4);
    Plaz_frm->hide();

    QGroupBox* datos = Datos();
    datos->setTitle(QStringLiteral("Detalle"));
    datos->setEnabled(true);
    growFrame(datos);
    auto* inside = new QVBoxLayout(datos);
    Anal_bar = Tool_new(datos, QStringLiteral("Anal_bar"),
                        {Act::Actualizar, Act::Sep, Act::Ordenar, Act::Sep, Act::Ver, Act::VerComprobante, Act::Sep,
                         Act::AltoRed, Act::AltoAmp, Act::Sep, Act::VistaPreliminar, Act::Imprimir, Act::Guardar,
                         Act::Publicar, Act::Enviar},
                        [this](const QString& word) { command(word); });
    Anal_hoj = Ctrl_new<QTableWidget>(datos, QStringLiteral("Anal_hoj"));
    Anal_hoj->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Anal_hoj->verticalHeader()->hide();
    // Without this, the header's own minimum would stop the reduced rows of the hour graphic, 80
    // twips or about 5 pixels at 96 dpi.
    Anal_hoj->verticalHeader()->setMinimumSectionSize(0);
    Anal_hoj->setWordWrap(false);
    inside->setStretchFactor(Anal_hoj, 1);

    Tabi_ord({Anal_hoj, Fini_trb, Ffin_trb, Tpla_cbx});
    Llen_tpl(Tpla_cbx);
    Llen_mae(Plaz_cbx, QStringLiteral("PLAZAS_PRIN"), {}, true);
    // No bed is chosen to begin with, and Arma_cdp then lists nothing.
    Plaz_cbx->setCurrentIndex(-1);
    // The hour graphic has one date: its end is hidden there and does not bind it.
    Peri_ord(Fini_trb, Ffin_trb);
    resize(twipsToPx(11400), twipsToPx(7200));
}

// The parameter frame serves as the flag: it is disabled while a query is under way.
bool FrmCDSP::running() const { return !Parametros->isEnabled(); }

// The opener sets Area_fij after the constructor has run, so the mode is taken when the form is
// shown. Later shows find the same mode and change nothing.
void FrmCDSP::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    Area_fij_Change();
}

// An unknown code leaves the present mode in place. The list of one bed filters by bed and opens
// vouchers; the two graphics filter by type and open a bed's list.
void FrmCDSP::Area_fij_Change()
{
    const QString m = Area_fij->text();
    if (m == mode_ || (m != CDP && m != CGD && m != CGH))
        return;
    mode_ = m;
    const bool perBed = m == CDP;
    QString caption = perBed     ? QStringLiteral("CONSULTA DE DISPONIBILIDAD POR PLAZA")
                      : m == CGD ? QStringLiteral("CONSULTA GRÁFICA DE DISPONIBILIDADES")
                                 : QStringLiteral("CONSULTA GRÁFICA HORARIA DE DISPONIBILIDADES");
    Anal_bar->findChild<QAction*>(Act::Ver)->setVisible(!perBed);
    Anal_bar->findChild<QAction*>(Act::VerComprobante)->setVisible(perBed);
    Plaz_frm->setVisible(perBed);
    Tpla_frm->setVisible(!perBed);
    if (m == CGH) {
        Ffin_trb->hide();
        Peri_lbl_hast->hide();
        Peri_lbl_desd->setText(QStringLiteral("Fecha"));
    }
    setWindowTitle(Capt_mod(caption));
}

// Arma_cgh lets events through while it fills the grid, so the key could arrive again in the
// middle of a query; running() keeps a second one from starting inside the first.
bool FrmCDSP::eventFilter(QObject* watched, QEvent* e)
{
    if (Tecl_act(this, watched, e) && !running())
        Cons_dis();
    return Form::eventFilter(watched, e);
}

// Used by the hour graphic only. The bed list hands its two boxes over directly, and the day
// graphic does not look at them.
QString FrmCDSP::kinds() const { return kindList(Tipo_trb0->isChecked(), Tipo_trb1->isChecked()); }

// Updating comes before the test for an empty grid, since it is what fills one. Everything after
// that test needs rows.
void FrmCDSP::command(const QString& word)
{
    if (word == Act::Actualizar) {
        Cons_dis();
        return;
    }
    if (word == Act::Ordenar) {
        Orde_hoj(Anal_hoj);
        return;
    }
    if (Anal_hoj->rowCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (word == Act::Ver) {
        Ver_pla();
    } else if (word == Act::VerComprobante) {
        Ver_cmp();
    } else if (word == Act::AltoRed || word == Act::AltoAmp) {
        // Only the hour graphic changes its heights, and from row 1 on: row 0 holds the bed keys.
        if (mode_ == CGH)
            for (int r = 1; r < Anal_hoj->rowCount(); ++r)
                Anal_hoj->setRowHeight(r, twipsToPx(word == Act::AltoRed ? 80 : 240));
    } else if (isOutput(word) && Sali_cns(this, word)) {
        // Reached only for an output word that Sali_cns lets through.
        Disp_xls();
    }
}

// Does nothing before a mode is set. The filling runs inside Cons_eje, which is given the
// parameter frame and the toolbar.
void FrmCDSP::Cons_dis()
{
    if (mode_.isEmpty())
        return;
    Cons_eje(Parametros, Anal_bar, [this] {
        if (mode_ == CDP)
            Arma_cdp();
        else if (mode_ == CGD)
            Arma_cgd();
        else
            Arma_cgh();
        Anal_hoj->setFocus();
    });
}

// The grid is emptied and its headings set before the bed is checked, so an empty choice clears
// the previous bed's records.
void FrmCDSP::Arma_cdp()
{
    Anal_hoj->setRowCount(0);
    Form_hoj(Anal_hoj, BedColumns);
    if (Codi_cbx(Plaz_cbx).isEmpty())
        return;
    const QList<BedRecord> records = bedRecords(Codn_cbx(Plaz_cbx), Fini_trb->date(), Ffin_trb->date(),
                                                Tipo_trb0->isChecked(), Tipo_trb1->isChecked());
    Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
    for (const BedRecord& r : records) {
        const int row = Anal_hoj->rowCount();
        Anal_hoj->insertRow(row);
        const QStringList cells{r.number,           r.kind,        dateTimeText(r.from),
                                dateTimeText(r.to), r.patientCode, r.patientName};
        for (int c = 0; c < cells.size(); ++c)
            setCell(Anal_hoj, row, c, cells[c]);
    }
}

// One row per bed, one column per day, the colour telling the occupancy.
void FrmCDSP::Arma_cgd()
{
    Anal_hoj->setRowCount(0);
    QString spec = DayColumns;
    const QDate from = Fini_trb->date();
    const QDate to = Ffin_trb->date();
    // Both ends are included: 01/03 to 05/03 adds five columns, 3 to 7. An end before the start
    // adds none.
    for (QDate d = from; d <= to; d = d.addDays(1))
        spec += QStringLiteral("|^") + shortDate(d);
    Form_hoj(Anal_hoj, spec);
    const QList<BedDay> days = periodSlots(Codn_cbx(Tpla_cbx), from, to);
    Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
    int bed = 0;
    int row = -1;
    // A row is opened whenever the bed changes, so the records must come grouped by bed; a bed
    // that came back later would get a second row. The test on `row` opens the first one whatever
    // its key is.
    for (const BedDay& d : days) {
        if (d.bed != bed || row < 0) {
            bed = d.bed;
            row = Anal_hoj->rowCount();
            Anal_hoj->insertRow(row);
            setCell(Anal_hoj, row, 0, d.bed);
            setCell(Anal_hoj, row, 1, d.code);
            setCell(Anal_hoj, row, 2, d.name);
        }
        // With a period from 01/03, the day 04/03 lies 3 days on and goes to column 6. A day past
        // the last column is skipped, and a colour of 0 leaves the cell untouched.
        const int column = 3 + int(from.daysTo(d.day));
        if (const int colour = occupancyColour(d.total, d.taken); colour && column < Anal_hoj->columnCount())
            itemAt(Anal_hoj, row, column)->setBackground(colorFromSystem(colour));
    }
}

// With no type chosen it returns before clearing, so the previous graphic stays on screen.
void FrmCDSP::Arma_cgh()
{
    if (Codi_cbx(Tpla_cbx).isEmpty())
        return;
    Anal_hoj->setRowCount(0);
    const QList<Bed> beds = typeBeds(Codn_cbx(Tpla_cbx));
    QString spec = HourColumns;
    for (const Bed& b : beds)
        spec += QStringLiteral("|<") + b.name;
    Form_hoj(Anal_hoj, spec);
    // Row 0 is not an hour: it keeps each bed's key over its column, where Ver_pla looks it up.
    // The hours therefore sit one row lower than their index.
    Anal_hoj->insertRow(0);
    for (int i = 0; i < beds.size(); ++i)
        setCell(Anal_hoj, 0, 2 + i, beds[i].key);
    Anal_hoj->setColumnWidth(0, 0);
    // 48 half hours: h = 17 gives 17 / 2 = 8 hours and 1 * 30 minutes, "08:30", in row 18.
    for (int h = 0; h < 48; ++h) {
        Anal_hoj->insertRow(h + 1);
        setCell(Anal_hoj, h + 1, 1, QTime(h / 2, (h % 2) * 30).toString(QStringLiteral("HH:mm")));
        // Lets the grid paint while it grows. It also lets keys and clicks in, which is why
        // eventFilter asks running().
        QApplication::processEvents();
    }
    const QDate day = Fini_trb->date();
    const QString list = kinds();
    // Each bed has a read of its own, and its marks must cover all 48 half hours. A free half hour
    // gets no colour, unlike a free day in the day graphic.
    for (int i = 0; i < beds.size(); ++i) {
        const QList<bool> marks = halfHours(dayTransits(beds[i].key, day, list), day);
        for (int h = 0; h < 48; ++h)
            if (marks[h])
                itemAt(Anal_hoj, h + 1, 2 + i)->setBackground(colorFromSystem(Occupancy::Transit));
    }
}

// Opens the clicked bed in a new form in "CDP" mode, with this form left as it is.
void FrmCDSP::Ver_pla()
{
    const int row = Anal_hoj->currentRow();
    const int column = Anal_hoj->currentColumn();
    if (row < 0 || column < 1 || (mode_ != CGD && mode_ != CGH))
        return;
    auto* f = new FrmCDSP;
    // Setting the text does not apply the mode by itself; the call does it now, before the
    // parameters are filled in. When the form is shown later the mode is already the same.
    f->Area_fij->setText(CDP);
    f->Area_fij_Change();
    QString bed;
    // The bed's key is in column 0 of its row here, and in row 0 of its column in the hour
    // graphic.
    if (mode_ == CGD) {
        const QTableWidgetItem* h = Anal_hoj->horizontalHeaderItem(column);
        QDate from = h ? QDate::fromString(h->text(), QStringLiteral("dd/MM/yyyy")) : QDate();
        // The code and name columns have no date in their heading, so a click there starts from
        // today. The list covers 31 days with both ends: 01/03/2025 to 31/03/2025.
        if (!from.isValid())
            from = seams().now().date();
        f->Fini_trb->setDate(from);
        f->Ffin_trb->setDate(from.addDays(30));
        bed = cellText(Anal_hoj, row, 0);
    } else {
        f->Fini_trb->setDate(Fini_trb->date());
        f->Ffin_trb->setDate(Fini_trb->date());
        bed = cellText(Anal_hoj, 0, column);
    }
    // The combo is filled again with the beds of this form's type only, and has to be before the
    // bed is selected, as a refill would lose the choice.
    Llen_mae(f->Plaz_cbx, QStringLiteral("PLAZAS_PRIN"), {}, true, QStringLiteral("tpla_rgt = ") + Codn_cbx(Tpla_cbx));
    f->Plaz_cbx->setCurrentIndex(-1);
    Sele_cbx(f->Plaz_cbx, bed);
    Most_frm(f, QStringLiteral("0"));
}

// The kind in column 1 chooses the record form: "RES" a reservation, "DES" the other form. Rows of
// any other kind open nothing. Both forms take the number in a box of the same name.
void FrmCDSP::Ver_cmp()
{
    const int row = Anal_hoj->currentRow();
    if (row < 0)
        return;
    const QString kind = cellText(Anal_hoj, row, 1);
    const QString number = cellText(Anal_hoj, row, 0);
    if (kind == QLatin1String("RES"))
        Abre_frm(QStringLiteral("FrmRESE"), QStringLiteral("Rese_trb"), number, Act::Ver);
    else if (kind == QLatin1String("DES"))
        Abre_frm(QStringLiteral("FrmDESH"), QStringLiteral("Rese_trb"), number, Act::Ver);
}

// The bed list goes to the template's sheet 2, both graphics to sheet 1. The rows come from the
// grid as it stands, so an order chosen with "Ordenar" is kept.
void FrmCDSP::Disp_xls()
{
    Expo_cns(
        Anal_bar, Anal_hoj->rowCount(),
        [this] { return openListingSheet(par().Plan_par, QStringLiteral("FrmCDSP"), mode_ == CDP ? 2 : 1); },
        [this] {
            if (mode_ == CDP) {
                // Raised before each write, so the first record goes to row 2 and row 1 is left
                // alone.
                int row = 1;
                for (int r = 0; r < Anal_hoj->rowCount(); ++r) {
                    Avan_prg(QStringLiteral("A"));
                    ++row;
                    QList<workbook::Value> values;
                    // The sheet has the kind before the number, the reverse of the grid, hence 1
                    // before 0.
                    for (int c : {1, 0, 2, 3, 4, 5})
                        values << workbook::Value(cellText(Anal_hoj, r, c));
                    Llen_rng(values, QStringLiteral("A:F"), row);
                }
            } else if (mode_ == CGD) {
                // Days from column 3, the bed's name as the label, and every row.
                graphicSheet(3, 2, 0);
            } else {
                // Beds from column 2, the hour as the label, and from row 1 on, which leaves out
                // the row of bed keys.
                graphicSheet(2, 1, 1);
            }
        });
}

// A graphic on the sheet: the bed type in A1 over the labels of the rows, the headings of at
// most 28 columns from B on, and "Ocupada" where something is taken.
void FrmCDSP::graphicSheet(int firstColumn, int labelColumn, int firstRow)
{
    Llen_rng(workbook::Value(Text_cbx(Tpla_cbx)), QStringLiteral("A1"), 1);
    // The day graphic exports grid columns 3 to 30 at most. A period of 31 days fills 3 to 33, so
    // its last three days stay out of the workbook.
    const int last = std::min(Anal_hoj->columnCount() - 1, firstColumn + SheetColumns - 1);
    // The first data column goes to sheet column 2, B, as A holds the labels: in the day graphic
    // grid column 3 gives 2 and column 30 gives 29, AC.
    const auto sheetColumn = [firstColumn](int k) { return k - firstColumn + 2; };
    for (int k = firstColumn; k <= last; ++k) {
        const QTableWidgetItem* h = Anal_hoj->horizontalHeaderItem(k);
        Llen_rng(workbook::Value(h ? h->text() : QString()), Colu_xls(sheetColumn(k)) + QLatin1Char('1'), 1);
    }
    workbook::Sheet* s = plantilla().current();
    int row = 1;
    // `row` runs on its own because the hour graphic starts at grid row 1; in both graphics the
    // first label lands in sheet row 2.
    for (int r = firstRow; r < Anal_hoj->rowCount(); ++r) {
        Avan_prg(QStringLiteral("A"));
        ++row;
        Llen_rng(workbook::Value(cellText(Anal_hoj, r, labelColumn)), QStringLiteral("A") + QString::number(row), row);
        for (int k = firstColumn; k <= last; ++k) {
            // A day with nothing taken is no occupation, even though it is coloured.
            const int colour = cellColour(Anal_hoj, r, k);
            const bool taken = colour != 0 && colour != Occupancy::Free;
            // The sheet's colour is one fixed fill for whatever is taken, so the grid's shades of
            // partial occupancy do not reach the workbook.
            s->set(row, sheetColumn(k), taken ? workbook::Value(QStringLiteral("Ocupada")) : workbook::Value());
            if (taken)
                s->setFill(workbook::Range::cell(row, sheetColumn(k)), 0xFF0000);
        }
    }
    // With no data columns `last` is firstColumn - 1 and gives sheet column 1, so the border still
    // runs under the labels; the floor of 1 keeps the number a real column.
    Bord_inf(row, std::max(1, sheetColumn(last)));
}

} // namespace velmor
