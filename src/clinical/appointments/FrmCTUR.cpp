/*
 * Runs one of several appointment queries, chosen by a mode string, and shows the result in a
 * painted grid that can be sent on to a spreadsheet template. The constructor builds every filter
 * hidden; the first show with a known mode fixes mode_ for good and reveals the filters that mode
 * needs. Anal_lle packs the filters into a QueryFilter, has the free function of the same name run
 * it and paints the rows returned. Output starts from the grid, not from a new query: the rows
 * come from its cells, the header line from the filter controls as they stand at that moment.
 */
#include "clinical/appointments/FrmCTUR.h"

#include "clinical/patients/patientlookup.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/ui.h"
#include "framework/activity.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/output.h"
#include "framework/panels.h"
#include "framework/progress.h"
#include "framework/queryframes.h"
#include "framework/seams.h"
#include "framework/templates.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "framework/worklog.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

using namespace ctur;

// Where each mode goes in the template: its sheet, the header cell's column and the last column
// of its rows. The attention mode has a sheet of its own.
struct Layout {
    // Sheet number handed to openListingSheet when the export begins.
    int sheet;
    const char* header;
    // Also the number of grid columns exported: 10 copies grid columns 0 to 9. For PXM it is 32,
    // the label column plus 31 days, and serves only for the closing border.
    int lastColumn;
};
// A mode that is not in the table gets sheet 0, column A and a single column. A new mode therefore
// needs an entry here as well as its branch in Area_fij_Change.
Layout layoutOf(const QString& mode)
{
    // TXP must keep at least 10 columns, because exportRow shortens the value at index 9.
    static const QHash<QString, Layout> layouts{
        {TXP, {1, "B", 10}}, {PXM, {2, "A", 32}}, {TXA, {3, "B", 8}},  {ASI, {4, "B", 13}}, {CAN, {5, "B", 10}},
        {ESP, {6, "B", 11}}, {ATE, {7, "B", 9}},  {OTO, {8, "A", 33}}, {AUS, {9, "A", 33}},
    };
    return layouts.value(mode, {0, "A", 1});
}

// The workbook's own colours of the grid's, by the colour index of the system's palette.
constexpr quint32 HeadingFill = 0xC0C0C0; // index 15
// The grid is painted with GivenColour and FreeColour; exportRow recognises a cell by those and
// writes these values in their place, so the two pairs have to stay matched.
constexpr quint32 GivenFill = 0xFF0000;   // index 3
constexpr quint32 FreeFill = 0x00FF00;    // index 4

} // namespace

// Every filter is built whatever the mode, since the mode is known only when the form is shown.
// This lets filter() read all controls without checking which of them exist.
FrmCTUR::FrmCTUR() : Form(QStringLiteral("FrmCTUR"), QStringLiteral("CONSULTA DE TURNOS"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({});

    const QueryFrames frames = Arma_prm(this);
    Area_fij = frames.Area_fij;
    Parametros = frames.Parametros;
    auto* row = new QHBoxLayout(Parametros);
    // Each frame joins the row hidden, so the order of these calls is the order from left to right
    // of whichever frames a mode shows later.
    const auto frame = [&](const QString& name, const QString& caption) {
        QGroupBox* f = Fram_new(Parametros, name, caption);
        row->addWidget(f);
        f->hide();
        return f;
    };
    Peri_frm = frame(QStringLiteral("Peri_frm"), QStringLiteral("Período"));
    Fini_trb = addDate(Peri_frm, QStringLiteral("Fini_trb"), QStringLiteral("Desde :"));
    Ffin_trb = addDate(Peri_frm, QStringLiteral("Ffin_trb"), QStringLiteral("Hasta :"));
    Fech_frm = frame(QStringLiteral("Fech_frm"), QStringLiteral("Fecha"));
    Fech_trb = addDate(Fech_frm, QStringLiteral("Fech_trb"), QString());
    Esta_frm = new OptionGroup(Parametros, QStringLiteral("Esta_frm"), QStringLiteral("Estado"),
                               {{QStringLiteral("Esta_trb(0)"), QStringLiteral("&Ocupados"), QStringLiteral("0")},
                                {QStringLiteral("Esta_trb(1)"), QStringLiteral("&Todos"), QStringLiteral("1")}});
    row->addWidget(Esta_frm);
    Esta_frm->hide();
    Anio_frm = frame(QStringLiteral("Anio_frm"), QStringLiteral("Año"));
    Anio_trb = Narr_box(addText(Anio_frm, QStringLiteral("Anio_trb"), QString()), 4); // a year
    Mese_frm = frame(QStringLiteral("Mese_frm"), QStringLiteral("Mes"));
    Mese_cbx = addCombo(Mese_frm, QStringLiteral("Mese_cbx"), QString());
    Paci_frm = frame(QStringLiteral("Paci_frm"), QStringLiteral("Paciente"));
    Paci_trb = Row_add<QLineEdit>(Paci_frm, QStringLiteral("Paci_trb"), QString());
    Nomb_pac = Row_add<QLineEdit>(Paci_frm, QStringLiteral("Nomb_pac"), QString());
    // The name is only ever the answer to the code typed in Paci_trb, so it takes neither typing
    // nor focus.
    Nomb_pac->setReadOnly(true);
    Nomb_pac->setFocusPolicy(Qt::NoFocus);
    Pint_frm = frame(QStringLiteral("Pint_frm"), QStringLiteral("Pintados"));
    Pint_esp = Row_add<QPushButton>(Pint_frm, QStringLiteral("Pint_esp"), QStringLiteral("Especialidades"));
    Pint_prf = Row_add<QPushButton>(Pint_frm, QStringLiteral("Pint_prf"), QStringLiteral("Profesionales"));
    Pint_obr = Row_add<QPushButton>(Pint_frm, QStringLiteral("Pint_obr"), QStringLiteral("Coberturas"));
    Mctu_frm = frame(QStringLiteral("Mctu_frm"), QStringLiteral("Motivos de Cancelación"));
    Mctu_cbx = addCombo(Mctu_frm, QStringLiteral("Mctu_cbx"), QString());
    Prof_frm = frame(QStringLiteral("Prof_frm"), QStringLiteral("Profesional"));
    Prof_cbx = addCombo(Prof_frm, QStringLiteral("Prof_cbx"), QString());
    row->addStretch(1);

    const Results results = Arma_res(
        QStringLiteral("Detalle"),
        {Act::Actualizar, Act::Sep, Act::VistaPreliminar, Act::Imprimir, Act::Guardar, Act::Publicar, Act::Enviar},
        [this](const QString& word) { command(word); });
    Anal_bar = results.bar;
    // The stock list gives way to a table, which can have single cells painted, headings spanned
    // and row heights set.
    results.list->hide();
    Anal_hoj = Ctrl_new<QTableWidget>(Datos(), QStringLiteral("Anal_hoj"));
    results.layout->setStretchFactor(Anal_hoj, 1);
    // The export reads these cells back, so an edit here would end up in the output.
    Anal_hoj->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Anal_hoj->verticalHeader()->hide();
    Anal_hoj->setWordWrap(false);

    for (auto [button, column] : {std::pair{Pint_prf, "nomb_prf"}, {Pint_esp, "nomb_esp"}, {Pint_obr, "nomb_obr"}}) {
        // The Tag holds the button's current selection. It gets a value now because filter() reads
        // all three Tags, even those of buttons that are hidden or were never pressed.
        button->setProperty("Tag", everything(QLatin1String(column)));
        Colr_fnd(button, 8421631);
        // A local copy for the slot to capture by value, as the loop's variables are gone when the
        // click comes.
        QPushButton* b = button;
        connect(b, &QPushButton::clicked, this, [this, b] { pick(b); });
    }
    // Emptying the grid on a new choice, here and for the professional below, keeps old rows from
    // being exported under the new selection: command() refuses output while there are no rows.
    Esta_frm->onChange([this](const QString&) { clearGrid(); });
    connect(Prof_cbx, &QComboBox::activated, this, [this] { clearGrid(); });
    Peri_ord(Fini_trb, Ffin_trb);
    setMasterLookup(Paci_trb, QStringLiteral("VAA"), QStringLiteral("PACI"));
    setMasterLookup(Prof_cbx, QStringLiteral("VC"), QStringLiteral("PROF"));
    // Without this the patient's code would not be normalised and looked up when the box loses
    // focus.
    Paci_trb->installEventFilter(this);
    Tabi_ord({Anal_hoj, Fini_trb, Ffin_trb, Fech_trb, Paci_trb, Anio_trb});
    resize(twipsToPx(11400), twipsToPx(7200));
}

// The busy state is not kept in a flag: it is read from the filter box being disabled. Disabling
// Parametros, or a parent of it, for another reason would make the form count as running.
bool FrmCTUR::running() const { return !Parametros->isEnabled(); }

void FrmCTUR::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    // Runs at every show; the guard in Area_fij_Change makes the later ones do nothing.
    Area_fij_Change();
}

void FrmCTUR::Area_fij_Change()
{
    const QString m = Area_fij->text();
    // A mode already set is never replaced. An unknown text leaves mode_ empty, so a later show
    // can still set the form up, and until then Anal_lle does nothing.
    if (!mode_.isEmpty() || modeCaption(m).isEmpty())
        return;
    mode_ = m;
    const QDate today = seams().now().date();
    if (m == TXP) {
        Fech_trb->setDate(today);
        Fech_frm->show();
        // The frame of picking buttons is shared between modes, so a button the mode does not
        // offer is hidden inside it.
        Pint_obr->hide();
        Pint_frm->show();
        Esta_frm->setCode(QStringLiteral("0"));
        Esta_frm->show();
    } else if (m == TXA) {
        Paci_frm->show();
    } else if (m == ASI || m == CAN) {
        Fini_trb->setDate(today);
        Ffin_trb->setDate(today);
        Peri_frm->show();
        if (m == ASI) {
            Pint_frm->show();
        } else {
            // The added entry stands for all reasons, so the list starts without narrowing the
            // query.
            Llen_cbx(Mctu_cbx, reasonsSql(), QString(), QStringLiteral("<TODOS>"));
            Mctu_frm->show();
        }
    } else if (m == ESP || m == ATE) {
        Fech_trb->setDate(today);
        Pint_obr->hide();
        Pint_frm->show();
    } else {
        // The remaining modes go by year. PXM also takes a month, preset to the current one, and a
        // professional, for whom no code is preset.
        Anio_trb->setText(QString::number(today.year()));
        Anio_frm->show();
        if (m == PXM) {
            Llen_cbx(Mese_cbx, monthsSql(), QString::number(today.month()));
            Llen_cbx(Prof_cbx, professionalsSql(), QString());
            Mese_frm->show();
            Prof_frm->show();
        } else {
            Pint_obr->hide();
            Pint_frm->show();
        }
    }
    setWindowTitle(Capt_mod(modeCaption(m)));
    clearGrid();
}

bool FrmCTUR::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Paci_trb && e->type() == QEvent::FocusIn)
        Sele_txt(Paci_trb);
    // A box that loses focus because it has just been disabled, as when a query starts, is left
    // alone; otherwise the lookup would run in the middle of it.
    if (watched == Paci_trb && e->type() == QEvent::FocusOut && Paci_trb->isEnabled()) {
        Paci_trb->setText(Norm_txt(Paci_trb->text()));
        Nomb_pac->setText(Paci_fnc(Paci_trb, QStringLiteral("O"), true));
    }
    // A key press can arrive while Anal_lle is processing events, so the running() test is what
    // stops a second query from starting inside the first. The event still goes on to the base
    // class.
    if (Tecl_act(this, watched, e) && !running())
        Anal_lle();
    return Form::eventFilter(watched, e);
}

// Specialities and coverages are offered whole. Professionals are limited to those with turn_prf =
// 1 whose speciality passes the selection in Pint_esp's Tag, so specialities are to be picked
// first; changing them later does not revisit the professionals already picked. The statement ends
// at a bare column name because Filt_sel supplies the rest of the condition.
void FrmCTUR::pick(QPushButton* button)
{
    if (button == Pint_esp)
        Pint_lst(button, QStringLiteral("select espe_esp as col1, nomb_esp as col2 from [ESPECIAL_PRIN]"),
                 QStringLiteral("espe_esp"), QStringLiteral("nomb_esp"), QString());
    else if (button == Pint_obr)
        Pint_lst(button, QStringLiteral("select obra_obr as col1, nomb_obr as col2 from [OBRASOCI_PRIN]"),
                 QStringLiteral("obra_obr"), QStringLiteral("nomb_obr"), QString());
    else
        Pint_lst(
            button,
            QStringLiteral("select [PROFESIO_PRIN].prof_prf as col1, [PROFESIO_PRIN].nomb_prf as col2 "
                           "from [PROFESIO_PRIN] inner join [ESPECIAL_PRIN] on [ESPECIAL_PRIN].espe_esp = "
                           "[PROFESIO_PRIN].espe_prf where [PROFESIO_PRIN].turn_prf = 1 and [ESPECIAL_PRIN].espe_esp")
                + Filt_sel(Pint_esp->property("Tag").toString(), QStringLiteral("[ESPECIAL_PRIN].espe_esp")),
            QStringLiteral("prof_prf"), QStringLiteral("nomb_prf"),
            QStringLiteral("<Código|<Apellido y Nombres                                  "));
}

// Takes a snapshot of all the controls, shown or not; the mode travels with it so that the query
// can tell which values matter. The time comes from the same clock as the default dates.
QueryFilter FrmCTUR::filter() const
{
    QueryFilter f;
    f.mode = mode_;
    f.day = Fech_trb->date();
    f.from = Fini_trb->date();
    f.to = Ffin_trb->date();
    f.all = Esta_frm->code() == QLatin1String("1");
    f.patient = Paci_trb->text();
    f.professionals = Pint_prf->property("Tag").toString();
    f.specialities = Pint_esp->property("Tag").toString();
    f.coverages = Pint_obr->property("Tag").toString();
    f.reason = Codi_cbx(Mctu_cbx).text();
    f.year = Anio_trb->text();
    f.month = Codi_cbx(Mese_cbx).text();
    f.professional = Codi_cbx(Prof_cbx).text();
    f.now = seams().now();
    return f;
}

// Leaves the columns and their headings in place. Spans belong to the view and not to the cells,
// so they are dropped before a new result sets its own.
void FrmCTUR::clearGrid()
{
    Anal_hoj->clearSpans();
    Anal_hoj->setRowCount(0);
}

void FrmCTUR::Anal_lle()
{
    if (mode_.isEmpty())
        return;
    Cons_eje(Parametros, Anal_bar, [this] {
        // Lets pending painting happen before the query holds up the event loop. Key presses are
        // delivered here too, hence the running() test in eventFilter.
        QApplication::processEvents();
        // The qualification is needed: inside the class the plain name finds the member, which
        // takes no filter.
        const QueryResult r = velmor::Anal_lle(filter());
        clearGrid();
        Form_hoj(Anal_hoj, r.format);
        // Hidden columns are narrowed to nothing and not removed, so column numbers still match
        // the result and exportRow can read their text.
        for (int c : r.hidden)
            Anal_hoj->setColumnWidth(c, 0);
        // A width of zero means the result has no day columns. Otherwise column 0 is the label and
        // columns 1 to 31 are the days.
        if (r.dayWidth)
            for (int d = 1; d <= 31; ++d)
                Anal_hoj->setColumnWidth(d, twipsToPx(r.dayWidth));
        if (mode_ != PXM)
            Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
        Anal_hoj->setRowCount(int(r.rows.size()));
        for (int i = 0; i < r.rows.size(); ++i) {
            const QueryRow& row = r.rows[i];
            // A column found in amounts is stored as a value with the money mask; the others take
            // the text of the cell.
            for (int c = 0; c < row.cells.size(); ++c)
                if (const auto a = row.amounts.constFind(c); a != row.amounts.cend())
                    setCell(Anal_hoj, i, c, QVariant::fromValue(*a), AmountMask);
                else
                    setCell(Anal_hoj, i, c, row.cells[c]);
            for (auto b = row.background.begin(); b != row.background.end(); ++b) {
                // A colour may fall on a column past the row's texts: with one text and a colour
                // at 5, item(i, 5) would be null without this empty cell.
                if (!Anal_hoj->item(i, b.key()))
                    setCell(Anal_hoj, i, b.key(), QString());
                Anal_hoj->item(i, b.key())->setBackground(colorFromSystem(b.value()));
            }
            // A heading row needs at least one cell, because the item at column 0 is used without
            // a test. The span covers as many columns as the row has cells.
            if (row.heading) {
                Anal_hoj->setSpan(i, 0, 1, int(row.cells.size()));
                QFont bold = Anal_hoj->font();
                bold.setBold(true);
                Anal_hoj->item(i, 0)->setFont(bold);
                Anal_hoj->item(i, 0)->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
            }
            if (row.height)
                Anal_hoj->setRowHeight(i, twipsToPx(row.height));
        }
        // The missing patient, like the missing professional below, is reported after the query
        // has run and its result is in place; neither stops it.
        if (mode_ == TXA && Norm_txt(Paci_trb->text()).isEmpty())
            Mens_box(QStringLiteral("Indique Paciente !!"), MB::Exclamation);
        if (mode_ == PXM && Codi_cbx(Prof_cbx).isEmpty())
            Mens_box(QStringLiteral("Indique Profesional !!"), MB::Exclamation);

        Anal_hoj->setFocus();
    });
}

void FrmCTUR::command(const QString& word)
{
    if (word == Act::Actualizar) {
        Anal_lle();
        return;
    }
    if (!isOutput(word))
        return;
    // Output works on the rows already listed, so it has to follow a query that returned some.
    if (Anal_hoj->rowCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (Sali_cns(this, word))
        Anal_xls();
}

// Copies one grid row to one sheet row. PXM carries its information in colours, so only the label
// is written as text and the days become fills; the other modes copy their first lastColumn texts.
void FrmCTUR::exportRow(int sheetRow, int gridRow, int lastColumn)
{
    workbook::Sheet* sheet = plantilla().current();
    if (mode_ == PXM) {
        Llen_rng(workbook::Value(cellText(Anal_hoj, gridRow, 0)), QStringLiteral("A"), sheetRow);
        for (int d = 1; d <= 31; ++d) {
            const QTableWidgetItem* item = Anal_hoj->item(gridRow, d);
            // Days without an item or without a brush keep the template's own look, as do colours
            // other than the two tested below.
            if (!item || item->background().style() == Qt::NoBrush)
                continue;
            const QColor c = item->background().color();
            // Sheet columns count from 1 and the label takes the first, so day d lands in column d
            // + 1: day 1 in 2, day 31 in 32.
            if (c == colorFromSystem(GivenColour))
                sheet->setFill(workbook::Range::cell(sheetRow, d + 1), GivenFill);
            else if (c == colorFromSystem(FreeColour))
                sheet->setFill(workbook::Range::cell(sheetRow, d + 1), FreeFill);
        }
        return;
    }
    QList<workbook::Value> values;
    for (int c = 0; c < lastColumn; ++c)
        values << workbook::Value(cellText(Anal_hoj, gridRow, c));
    // Only the first ten characters of the tenth column go to the sheet.
    if (mode_ == TXP)
        values[9] = workbook::Value(values[9].text().left(10));
    Llen_rng(values, QStringLiteral("A:") + Colu_xls(lastColumn), sheetRow);
    // A TXP heading is recognised by equal text in its first two cells. The second copy matters:
    // the sheet's band starts at column 2, so that cell supplies the text shown once columns 2 to
    // 10 are merged.
    if (mode_ == TXP && cellText(Anal_hoj, gridRow, 0) == cellText(Anal_hoj, gridRow, 1)) {
        const workbook::Range band{sheetRow, 2, sheetRow, 10};
        sheet->setFont(band, {.bold = true, .italic = true});
        sheet->setFill(band, HeadingFill);
        workbook::Border lines;
        lines.top = lines.bottom = workbook::Line::Double;
        sheet->setBorder(band, lines);
        sheet->merge(band);
    }
}

void FrmCTUR::Anal_xls()
{
    const Layout layout = layoutOf(mode_);
    // Both lambdas capture locals by reference, so Expo_cns has to call them before it returns.
    // The first opens the mode's sheet, the second fills it.
    Expo_cns(
        Anal_bar, Anal_hoj->rowCount(),
        [&] { return openListingSheet(par().Plan_par, QStringLiteral("FrmCTUR"), layout.sheet); },
        [&] {
            const int titles = Fila_tit();
            workbook::Value header;
            if (mode_ == TXP || mode_ == ESP || mode_ == ATE)
                header = workbook::Value(Fech_trb->date());
            else if (mode_ == ASI || mode_ == CAN)
                header = workbook::Value(Fini_trb->text() + QStringLiteral(" - ") + Ffin_trb->text());
            else if (mode_ == TXA)
                header = workbook::Value(Nomb_pac->text() + QStringLiteral("  -  ") + Paci_trb->text());
            else if (mode_ == PXM)
                header = workbook::Value(Text_cbx(Prof_cbx) + QStringLiteral("   ") + Text_cbx(Mese_cbx)
                                         + QLatin1Char('/') + Anio_trb->text());
            else
                header = workbook::Value(Anio_trb->text());
            // The header goes one row above the last title row, but never above row 1. With 5
            // title rows it is written in row 4 and the grid's first row in row 6.
            Llen_rng(header, QString::fromLatin1(layout.header), std::max(1, titles - 1));
            // Declared outside the loop because the bottom border needs the last row written: 5
            // title rows and 3 grid rows put it at row 8.
            int sheetRow = titles;
            for (int i = 0; i < Anal_hoj->rowCount(); ++i) {
                Avan_prg(QStringLiteral("A"));
                sheetRow = titles + i + 1;
                exportRow(sheetRow, i, layout.lastColumn);
            }
            Bord_inf(sheetRow, layout.lastColumn);
        });
}

} // namespace velmor
