/*
 * Runs one of three patient queries in a single window and shows, opens or exports what it finds.
 * The constructor builds the widgets of all three modes; showing the form lets Area_fij_Change
 * read the mode, once, and reveal the filters and result view that belong to it. Paci_cns then
 * builds the SQL from those filters and fills either the list, through fillList, or the three
 * consumption grids, through fillGrid. Most_pac and Paci_xls take their rows from the screen, so a
 * query has to run first. mode_ steers these steps and stays empty until the form is set up.
 */
#include "clinical/patients/FrmCPAC.h"

#include "clinical/patients/FrmPACI.h"
#include "clinical/patients/logic/patients.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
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

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace velmor {

namespace {

const QString PXO = QStringLiteral("PXO");
const QString PXP = QStringLiteral("PXP");
const QString CXP = QStringLiteral("CXP");

// Six headings parted by bars, in the order in which fillList adds the PXO values. The first has
// to stay the patient's number, because Most_pac opens the card from column 0.
const QString CoverageColumns = QStringLiteral(
    "<C.U.I.C. |<Paciente                                   |<Nº Afiliado        |<Cobertura Médica|<Plan        "
    "|<Fch.1ºCns.");
const QString ProfileColumns = QStringLiteral(
    "<C.U.I.C. |<Paciente                               |>Edad|<Sexo  |^E.C.|<Ocupación       |<Fch.1ºCns."
    "|<Diagnóstico        ");
const QString ConsumptionColumns =
    QStringLiteral("<C.U.I.C.       |<Paciente                                                  |<Nº Afiliado      "
                   "       |<Cobertura Médica|<Plan            |>Cantidad");

constexpr int Slots = 6;

// The patient with his detail row and a coverage and plan pair that exists.
const QString PatientJoins =
    QStringLiteral(" inner join [PACIENTE_DETA] on [PACIENTE_DETA].paci_rgt=[PACIENTE_PRIN].paci_rgt"
                   " inner join [OBRASOCI_PRIN] on [OBRASOCI_PRIN].obra_rgt=[PACIENTE_PRIN].obra_rgt"
                   " inner join [OBRASOCI_PLAN] on [OBRASOCI_PLAN].obra_rgt=[PACIENTE_PRIN].obra_rgt"
                   " and [OBRASOCI_PLAN].plan_obp=[PACIENTE_PRIN].plan_pac");

QDate dateOf(const QVariant& v) { return v.isNull() ? QDate() : v.toDate(); }

} // namespace

FrmCPAC::FrmCPAC() : Form(QStringLiteral("FrmCPAC"), QStringLiteral("CONSULTA DE PACIENTES"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({});

    Para_frm = Fram_new(this, QStringLiteral("Para_frm"), QString());
    Area_fij = Row_add<QLabel>(Para_frm, QStringLiteral("Area_fij"), QString());
    Para_frm->hide();

    Parametros = Fram_new(this, QStringLiteral("Parametros"), QString());
    Parametros->setFlat(true);
    Grid filters(Parametros);
    Cobe_frm = filters.frame(QStringLiteral("Cobe_frm"), QStringLiteral("Coberturas Médicas"), 0, 0);
    Obra_cbx = addCombo(Cobe_frm, QStringLiteral("Obra_cbx"), QString());
    Plan_cbx = addCombo(Cobe_frm, QStringLiteral("Plan_cbx"), QString());
    Peri_frm = filters.frame(QStringLiteral("Peri_frm"), QStringLiteral("Período"), 0, 1);
    Fini_trb = addDate(Peri_frm, QStringLiteral("Fini_trb"), QStringLiteral("Desde :"));
    Ffin_trb = addDate(Peri_frm, QStringLiteral("Ffin_trb"), QStringLiteral("Hasta :"));
    for (int i = 1; i <= Slots; ++i) {
        QGroupBox* slot = filters.frame(QStringLiteral("Atri_frm(%1)").arg(i), QStringLiteral("Perfiles"),
                                        1 + (i - 1) / 3, (i - 1) % 3);
        Atri_frm << slot;
        Atri_cbx << addCombo(slot, QStringLiteral("Atri_cbx(%1)").arg(i), QString());
    }
    filters.stretch(3);
    for (QGroupBox* g : Atri_frm)
        g->hide();
    Cobe_frm->hide();
    Peri_frm->hide();
    addToBody(Para_frm);
    addToBody(Parametros);

    const Results results = Arma_res(QStringLiteral("Detalle"),
                                     {Act::Actualizar, Act::Sep, Act::Ver, Act::Sep, Act::VistaPreliminar,
                                      Act::Imprimir, Act::Guardar, Act::Publicar, Act::Enviar},
                                     [this](const QString& word) { command(word); });
    Anal_bar = results.bar;
    Anal_lvw = results.list;
    Anal_lvw->setRootIsDecorated(false);
    connect(Anal_lvw, &QTreeWidget::itemDoubleClicked, this, [this] { Most_pac(); });

    Consumos = Ctrl_new<QTabWidget>(Datos(), QStringLiteral("Consumos"));
    results.layout->setStretchFactor(Consumos, 1);
    // Builds a tab and its read-only grid, selected by whole rows. The order of the three calls
    // below fixes the tab indexes, which shownGrid and the sheet number in Paci_xls rely on.
    const auto page = [this](const QString& name, const QString& caption, const QString& grid) {
        QWidget* p = Page_add(Consumos, name, caption);
        auto* g = Ctrl_new<QTableWidget>(p, grid);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->verticalHeader()->hide();
        g->setWordWrap(false); // one line per patient, as wide as its heading
        Form_hoj(g, ConsumptionColumns);
        return g;
    };
    Aten_hoj = page(QStringLiteral("Aten_tab"), QStringLiteral("Atenciones"), QStringLiteral("Aten_hoj"));
    Estu_hoj = page(QStringLiteral("Estu_tab"), QStringLiteral("Prácticas/Estudios"), QStringLiteral("Estu_hoj"));
    Rece_hoj = page(QStringLiteral("Rece_tab"), QStringLiteral("Medicaciones"), QStringLiteral("Rece_hoj"));
    Consumos->hide();

    Tabi_ord({Aten_hoj, Obra_cbx, Plan_cbx});
    // The activated signal comes only from a choice by the user, not from filling the combo in
    // code, hence the direct call of Obra_cbx_Click after Llen_mae below to load the plans the
    // first time.
    connect(Obra_cbx, &QComboBox::activated, this, [this] { Obra_cbx_Click(); });
    Peri_ord(Fini_trb, Ffin_trb);

    Llen_mae(Obra_cbx, QStringLiteral("OBRASOCI_PRIN"), QStringLiteral("<TODAS>"), true);
    Obra_cbx_Click();
    resize(twipsToPx(11400), twipsToPx(7200));
}

// The filter panel doubles as the busy flag: while it is disabled a query counts as under way, and
// eventFilter lets F5 pass without starting a second one.
bool FrmCPAC::running() const { return !Parametros->isEnabled(); }

void FrmCPAC::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    Area_fij_Change();
}

void FrmCPAC::Area_fij_Change()
{
    // An unknown or still empty text leaves mode_ empty, so the method can be called again once
    // Area_fij holds a known mode; until then Paci_cns returns at once.
    const QString m = Area_fij->text();
    if (!mode_.isEmpty() || (m != PXO && m != PXP && m != CXP))
        return;
    mode_ = m;
    QString caption;
    if (m == PXO) {
        caption = QStringLiteral("CONSULTA DE PACIENTES SEGÚN COBERTURA MÉDICA");
        Cols_lvw(Anal_lvw, CoverageColumns);
        Cobe_frm->show();
    } else if (m == PXP) {
        caption = QStringLiteral("CONSULTA DE PACIENTES SEGÚN ATRIBUTOS");
        Cols_lvw(Anal_lvw, ProfileColumns);
        // Only six slots exist: codes past "0006" have none.
        for (int i = 1; i <= std::min(Perf_cnt(), Slots); ++i) {
            Atri_frm[i - 1]->show();
            Llen_cbx(Atri_cbx[i - 1], Perf_cat(i), QString(), QStringLiteral("<TODAS>"));
        }
        const QMap<int, QString> captions = Perf_tit(Slots);
        for (auto c = captions.begin(); c != captions.end(); ++c)
            Atri_frm[c.key() - 1]->setTitle(c.value());
    } else {
        caption = QStringLiteral("CONSULTA DE CONSUMOS DE PACIENTES SEGÚN COBERTURA MÉDICA");
        Cobe_frm->show();
        // Both ends start at today, so a run with untouched dates counts the vouchers of a single
        // day, up to 23:59.
        const QDate today = seams().now().date();
        Fini_trb->setDate(today);
        Ffin_trb->setDate(today);
        Peri_frm->show();
        // The grids take the place of the list, and preview is offered for the list modes alone.
        // The action is found by its object name, which therefore has to remain VistaPreliminar.
        Anal_lvw->hide();
        Consumos->show();
        Anal_bar->findChild<QAction*>(QStringLiteral("VistaPreliminar"))->setVisible(false);
    }
    setWindowTitle(caption + QStringLiteral(" (") + par().Base_par + QLatin1Char(')'));
}

void FrmCPAC::Obra_cbx_Click() { FrmPACI::Plan_lle(Plan_cbx, Obra_cbx, QStringLiteral("<TODOS>")); }

bool FrmCPAC::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        QWidget* f = QApplication::focusWidget();
        // A key press that the focused widget ignores travels on to its parents, so one stroke can
        // pass this filter several times. It counts only at the focused widget, or at the form
        // itself when nothing inside it has the focus; without this test one F5 could start the
        // query twice.
        const bool here = watched == f || (watched == this && (!f || !isAncestorOf(f)));
        const auto* k = static_cast<QKeyEvent*>(e);
        // F5 runs the query, and then the common keys see it too (a combo filled from a query
        // is refilled).
        if (here && k->key() == Qt::Key_F5
            && !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) && !running())
            Paci_cns();
        if (here && watched == Anal_lvw && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            Most_pac();
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}

QTableWidget* FrmCPAC::shownGrid() const
{
    // Same order as the tabs. With no current tab the index is -1 and value() falls back to
    // Aten_hoj, so callers always get a grid.
    const QList<QTableWidget*> grids{Aten_hoj, Estu_hoj, Rece_hoj};
    return grids.value(Consumos->currentIndex(), Aten_hoj);
}

void FrmCPAC::command(const QString& word)
{
    if (word == Act::Actualizar) {
        Paci_cns();
        return;
    }
    if (mode_ == CXP && shownGrid()->rowCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    // fillList closes each result with a TOTAL row, so a count of zero means that no query has
    // been run, not that one found nobody. The grids have no such row, and for them zero covers
    // both cases.
    if ((mode_ == PXO || mode_ == PXP) && Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (word == Act::Ver) {
        if (mode_ != CXP)
            Most_pac();
        return;
    }
    if (isOutput(word) && Sali_cns(this, word))
        Paci_xls();
}

QString FrmCPAC::coverageConditions() const
{
    // Each condition starts with " and " and names tables joined by PatientJoins, so the text can
    // only follow a where clause of a query with those joins. With both combos on their blank
    // entries it is empty and nothing is filtered; a coverage alone keeps all its plans.
    QString sql;
    if (!Codi_cbx(Obra_cbx).isEmpty())
        sql += QStringLiteral(" and [OBRASOCI_PRIN].obra_rgt=") + Codn_cbx(Obra_cbx);
    if (!Codi_cbx(Plan_cbx).isEmpty())
        sql += QStringLiteral(" and [OBRASOCI_PLAN].plan_obp=") + Cods_cbx(Plan_cbx);
    return sql;
}

void FrmCPAC::Paci_cns()
{
    if (mode_.isEmpty())
        return;
    Cons_eje(Parametros, Anal_bar, [this] {
        if (mode_ == PXO) {
            fillList(QStringLiteral("select [PACIENTE_PRIN].paci_pac,[PACIENTE_PRIN].nomb_pac,[PACIENTE_PRIN].afil_pac,"
                                    "[OBRASOCI_PRIN].nomb_obr,[OBRASOCI_PLAN].nomb_obp,[PACIENTE_DETA].fech_pad_cons "
                                    "from [PACIENTE_PRIN]")
                     + PatientJoins + QStringLiteral(" where [PACIENTE_PRIN].anul is Null") + coverageConditions()
                     + QStringLiteral(" order by [PACIENTE_PRIN].nomb_pac"));
        } else if (mode_ == PXP) {
            // paci_rgt is the join key and so not null in any joined row; the condition is there
            // to give the profile conditions a where to follow. The left join keeps patients
            // without a diagnosis.
            QString sql = QStringLiteral(
                "select [PACIENTE_PRIN].paci_pac,[PACIENTE_PRIN].nomb_pac,[PACIENTE_DETA].fech_pad_naci,"
                "[PACIENTE_DETA].sexo_pad,[PACIENTE_DETA].esta_pad,[PACIENTE_DETA].ocup_pad,[PACIENTE_DETA].fech_pad_cons,"
                "[DIAGNOST_PRIN].nomb_dia from [PACIENTE_PRIN] "
                "inner join [PACIENTE_DETA] on [PACIENTE_DETA].paci_rgt=[PACIENTE_PRIN].paci_rgt "
                "left join [DIAGNOST_PRIN] on [DIAGNOST_PRIN].diag_rgt=[PACIENTE_PRIN].diag_rgt "
                "where [PACIENTE_PRIN].paci_rgt is not Null");
            // Each chosen profile adds a subquery of its own, so a patient must carry all of them:
            // with slots 1 and 3 chosen he needs a matching PACIENTE_ATRI row for each. Putting
            // both into one subquery would ask a single row to hold two attributes. Slots left
            // unshown have empty combos and add nothing.
            for (int i = 1; i <= Slots; ++i)
                if (!Codi_cbx(Atri_cbx[i - 1]).isEmpty())
                    sql += QStringLiteral(
                               " and [PACIENTE_PRIN].paci_rgt in (select [PACIENTE_ATRI].paci_rgt from "
                               "[PACIENTE_ATRI] where [PACIENTE_ATRI].atri_paa=%1 and [PACIENTE_ATRI].cate_paa=%2)")
                               .arg(Lite_txt(Perf_cod(i)), Cods_cbx(Atri_cbx[i - 1]));
            fillList(sql + QStringLiteral(" order by [PACIENTE_PRIN].nomb_pac"));
        } else {
            fillGrid(Aten_hoj, QStringLiteral("ATENCION_PRIN"), QStringLiteral("aten_ate"), QStringLiteral("fech_ate"));
            fillGrid(Estu_hoj, QStringLiteral("ESTUDIOS_PRIN"), QStringLiteral("estu_est"), QStringLiteral("fech_est"));
            fillGrid(Rece_hoj, QStringLiteral("RECETAS_PRIN"), QStringLiteral("rece_rec"), QStringLiteral("fech_rec"));
        }

        Aten_hoj->setFocus();
    });
}

// Replaces the list with the rows of a PXO or PXP query. The columns read here must be in the
// select that Paci_cns builds, and the values go in heading order.
void FrmCPAC::fillList(const QString& sql)
{
    Recordset rs = Abre_rst(sql);
    Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
    Anal_lvw->clear();
    // Taken once, so all ages in a result refer to the same day even if midnight passes during the
    // fill.
    const QDate today = seams().now().date();
    int count = 0;
    for (; !rs.eof(); rs.moveNext(), ++count) {
        const QVariant number = rs.text(QStringLiteral("paci_pac"));
        const QVariant name = rs.text(QStringLiteral("nomb_pac"));
        const QDate first = dateOf(rs.field(QStringLiteral("fech_pad_cons")));
        if (mode_ == PXO) {
            Agre_lvw(Anal_lvw, {number, name, rs.text(QStringLiteral("afil_pac")), rs.text(QStringLiteral("nomb_obr")),
                                rs.text(QStringLiteral("nomb_obp")), first});
        } else {
            const QDate birth = dateOf(rs.field(QStringLiteral("fech_pad_naci")));
            const QString sex = rs.text(QStringLiteral("sexo_pad")) == QLatin1String("M") ? QStringLiteral("Mas.")
                                                                                          : QStringLiteral("Fem.");
            Agre_lvw(Anal_lvw, {number, name, Edad_fnc(birth.toString(QStringLiteral("dd/MM/yyyy")), today), sex,
                                rs.text(QStringLiteral("esta_pad")), rs.text(QStringLiteral("ocup_pad")), first,
                                rs.text(QStringLiteral("nomb_dia"))});
        }
    }
    // Counts as a row from here on: 12 patients give 13 list items, and Paci_xls exports the total
    // as its last line.
    Agre_lvw(Anal_lvw, {QStringLiteral("TOTAL"), count});
}

// Lists, for one kind of voucher, each patient with the number of his vouchers in the period. For
// attentions, voucher is "[ATENCION_PRIN]." and the count becomes count([ATENCION_PRIN].aten_ate).
// The group by has to name each selected column except the count, and "order by 6" means the sixth
// selected column, so a column added before cant changes both. A patient without vouchers in the
// period does not appear.
void FrmCPAC::fillGrid(QTableWidget* grid, const QString& table, const QString& number, const QString& date)
{
    // New rows go in at rowCount(), so without this reset a second run would add to the first.
    grid->setRowCount(0);
    Form_hoj(grid, ConsumptionColumns);
    const QString voucher = QLatin1Char('[') + table + QStringLiteral("].");
    // Voucher dates keep minutes: the last day counts up to 23:59.
    const QString sql =
        QStringLiteral("select [PACIENTE_PRIN].paci_pac,[PACIENTE_PRIN].nomb_pac,[PACIENTE_PRIN].afil_pac,"
                       "[OBRASOCI_PRIN].nomb_obr,[OBRASOCI_PLAN].nomb_obp,count(%1%2) as cant from [%3] "
                       "inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt=%1paci_rgt")
            .arg(voucher, number, table)
        + PatientJoins
        + QStringLiteral(" where %1%2 between %3 and %4")
              .arg(voucher, date, Lite_fpr(Fini_trb->date()),
                   Lite_fpr(QVariant(Ffin_trb->text() + QStringLiteral(" 23:59"))))
        + coverageConditions()
        + QStringLiteral(" group by [PACIENTE_PRIN].paci_pac,[PACIENTE_PRIN].nomb_pac,[PACIENTE_PRIN].afil_pac,"
                         "[OBRASOCI_PRIN].nomb_obr,[OBRASOCI_PLAN].nomb_obp order by 6 desc");
    Recordset rs = Abre_rst(sql);
    Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
    for (; !rs.eof(); rs.moveNext()) {
        const int row = grid->rowCount();
        grid->insertRow(row);
        const QList<QVariant> values{rs.text(QStringLiteral("paci_pac")), rs.text(QStringLiteral("nomb_pac")),
                                     rs.text(QStringLiteral("afil_pac")), rs.text(QStringLiteral("nomb_obr")),
                                     rs.text(QStringLiteral("nomb_obp")), rs.field(QStringLiteral("cant")).toInt()};
        for (int c = 0; c < values.size(); ++c)
            setCell(grid, row, c, values[c]);
    }
}

void FrmCPAC::Most_pac()
{
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    // With no row chosen the first one is opened.
    const QTreeWidgetItem* item = Anal_lvw->currentItem() ? Anal_lvw->currentItem() : Anal_lvw->topLevelItem(0);
    FrmPACI::Ver_pac(item->text(0));
}

// Copies the rows on screen into the template sheet of the mode. The toolbar is locked for the
// duration, so both ways out, sheet not opened and export done, must go through finish or its
// buttons would stay locked.
void FrmCPAC::Paci_xls()
{
    const bool cxp = mode_ == CXP;
    QTableWidget* grid = shownGrid();
    lockBar(Anal_bar, true);
    const auto finish = [this] {
        Avan_prg(QStringLiteral("F"));
        lockBar(Anal_bar, false);
    };
    const int rows = cxp ? grid->rowCount() : Anal_lvw->topLevelItemCount();
    const int columns = mode_ == PXP ? 8 : 6;
    const QString span = QStringLiteral("A:") + Colu_xls(columns);
    if (!cxp)
        Avan_prg(QStringLiteral("I"), rows);
    // In CXP the sheets 3 to 5 follow the tabs.
    const int sheet = cxp ? Consumos->currentIndex() + 3 : mode_ == PXO ? 1 : 2;
    if (!openListingSheet(par().Plan_par, QStringLiteral("FrmCPAC"), sheet)) {
        finish();
        return;
    }
    int row = Fila_tit();
    const QString header = cxp ? Fini_trb->text() + QStringLiteral(" - ") + Ffin_trb->text() : QString();
    Llen_rng(workbook::Value(header), QStringLiteral("A:A"), row - 1);
    if (cxp)
        Avan_prg(QStringLiteral("I"), rows);
    for (int i = 0; i < rows; ++i) {
        Avan_prg(QStringLiteral("A"));
        ++row;
        QList<workbook::Value> values;
        for (int c = 0; c < columns; ++c)
            values << workbook::Value(cxp ? cellText(grid, i, c) : Anal_lvw->topLevelItem(i)->text(c));
        Llen_rng(values, span, row);
    }
    Bord_inf(row, columns);
    Ejec_mac(QStringLiteral("ZERN"));
    Sali_pln();
    finish();
}

} // namespace velmor
