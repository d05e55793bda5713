/*
 * Shows study queries in one form whose look depends on a kind code, and exports the resulting
 * list to a workbook. Area_fij_Change fixes the kind the first time it finds a known one, and with
 * it the visible filters and the columns. From then on Cons_est gathers the filters, runs the
 * query and refills the list, Most_est opens the request behind a row, and Expo_est copies the
 * list's texts. The export reads the list and not the database, so it gives what the last query
 * left there.
 */
#include "clinical/studies/FrmCEST.h"

#include "clinical/opening.h"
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
#include "framework/lookups.h"
#include "framework/output.h"
#include "framework/panels.h"
#include "framework/progress.h"
#include "framework/queryframes.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor {

namespace {

using namespace cest;

// One column of a list's specification: the alignment mark, the heading and trailing blanks.
// "Total" with 2 blanks and ">" becomes ">Total  "; the callers join the pieces with "|".
QString column(const QString& heading, int blanks, const QString& align = QStringLiteral("<"))
{
    return align + heading + QString(blanks, QLatin1Char(' '));
}

// The first column has no heading and holds the request's key, which Most_est reads back from cell
// 0.
QString generalColumns()
{
    return QStringList{QString(),
                       column(QStringLiteral("E."), 0),
                       column(QStringLiteral("Solicitud"), 0),
                       column(QStringLiteral("Fecha"), 11),
                       column(QStringLiteral("Servicio"), 4),
                       QString(),
                       column(QStringLiteral("Paciente"), 43),
                       column(QStringLiteral("Solicitante"), 0),
                       column(QStringLiteral("Autorizante"), 0)}
        .join(QLatin1Char('|'));
}

// Columns by index: 0 without a heading, 1 what the kind counts by, 2 to 13 the months, 14 the
// total. Area_fij_Change sets the months' widths by these positions.
QString monthColumns(const QString& kind)
{
    QStringList spec{QString()};
    if (kind == EXP)
        spec << column(QStringLiteral("Profesional"), 26);
    else if (kind == EXA)
        spec << column(QStringLiteral("Paciente"), 33);
    else if (kind == EXC)
        spec << column(QStringLiteral("Complejidad"), 26);
    else
        spec << column(QStringLiteral("Práctica"), 33);
    for (int m = 1; m <= 12; ++m)
        spec << column(QLocale().monthName(m, QLocale::LongFormat).left(3), 0, QStringLiteral(">"));
    spec << column(QStringLiteral("Total"), 2, QStringLiteral(">"));
    return spec.join(QLatin1Char('|'));
}

// Four fixed columns and then a pair per family, its own and its cost: three families give 4 + 6 =
// 10 columns. The pairs follow the order of the list given.
QString familyColumns(const QList<StudyFamily>& families)
{
    QStringList spec{QString(), column(QStringLiteral("Profesional"), 26),
                     column(QStringLiteral("No Clasif."), 0, QStringLiteral(">")),
                     column(QStringLiteral("Costo"), 0, QStringLiteral(">"))};
    for (const StudyFamily& f : families)
        spec << column(f.name, 0, QStringLiteral(">"))
             << column(QStringLiteral("Costo(") + f.order + QStringLiteral(")"), 0, QStringLiteral(">"));
    return spec.join(QLatin1Char('|'));
}

} // namespace

FrmCEST::FrmCEST() : Form(QStringLiteral("FrmCEST"), QStringLiteral("CONSULTA DE ESTUDIOS"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({});

    const QueryFrames frames = Arma_prm(this);
    Area_fij = frames.Area_fij;
    Parametros = frames.Parametros;
    auto* row = new QHBoxLayout(Parametros);
    // Each filter frame starts hidden; Area_fij_Change shows those the kind uses.
    const auto frame = [&](const QString& name, const QString& caption) {
        QGroupBox* f = Fram_new(Parametros, name, caption);
        row->addWidget(f);
        f->hide();
        return f;
    };
    Peri_frm = frame(QStringLiteral("Peri_frm"), QStringLiteral("Período"));
    Fini_trb = addDate(Peri_frm, QStringLiteral("Fini_trb"), QStringLiteral("Desde :"));
    Ffin_trb = addDate(Peri_frm, QStringLiteral("Ffin_trb"), QStringLiteral("Hasta :"));
    Serv_frm = frame(QStringLiteral("Serv_frm"), QStringLiteral("Servicio"));
    Serv_cbx = addCombo(Serv_frm, QStringLiteral("Serv_cbx"), QString());
    Anio_frm = frame(QStringLiteral("Anio_frm"), QStringLiteral("Año"));
    Anio_trb = Narr_box(addText(Anio_frm, QStringLiteral("Anio_trb"), QString()), 4); // a year
    Anio_trb->setAlignment(Qt::AlignRight);
    Pint_frm = frame(QStringLiteral("Pint_frm"), QStringLiteral("Pintados"));
    Pint_esp = Row_add<QPushButton>(Pint_frm, QStringLiteral("Pint_esp"), QStringLiteral("Especialidades"));
    Pint_prf = Row_add<QPushButton>(Pint_frm, QStringLiteral("Pint_prf"), QStringLiteral("Profesionales"));
    row->addStretch(1);

    const Results results = Arma_res(QStringLiteral("Detalle de Solicitudes"),
                                     {Act::Actualizar, Act::Sep, Act::VerComprobante, Act::Sep, Act::VistaPreliminar,
                                      Act::Imprimir, Act::Guardar, Act::Publicar, Act::Enviar},
                                     [this](const QString& word) { command(word); });
    Anal_bar = results.bar;
    Anal_lvw = results.list;
    Anal_lvw->setRootIsDecorated(false);

    // The Tag keeps each button's selection as text; pick and filter read it, so it needs its
    // starting value before the first click or query.
    Pint_esp->setProperty("Tag", QStringLiteral("not ('')##nomb_esp##"));
    Pint_prf->setProperty("Tag", QStringLiteral("not ('')##nomb_prf##"));
    for (QPushButton* b : {Pint_esp, Pint_prf})
        connect(b, &QPushButton::clicked, this, [this, b] { pick(b); });
    Peri_ord(Fini_trb, Ffin_trb);
    connect(Anal_lvw, &QTreeWidget::itemDoubleClicked, this, [this] { Most_est(); });
    Sele_foc(Anio_trb);
    Llen_mae(Serv_cbx, QStringLiteral("SERVICIO_PRIN"), QStringLiteral("<TODOS>"), true);
    Anal_lvw->installEventFilter(this);
    Tabi_ord({Anal_lvw, Fini_trb, Ffin_trb, Anio_trb});
    resize(twipsToPx(11400), twipsToPx(7200));
}

bool FrmCEST::running() const { return !Parametros->isEnabled(); }

// Runs at every showing, also after the form was hidden; Area_fij_Change does nothing once the
// kind is set.
void FrmCEST::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    Area_fij_Change();
}

// A code without a caption leaves kind_ empty, so a later call can still set the form up, and
// until then Cons_est does nothing. Once the kind is set, a change of Area_fij has no effect.
void FrmCEST::Area_fij_Change()
{
    const QString k = Area_fij->text();
    if (!kind_.isEmpty() || studyKindCaption(k).isEmpty())
        return;
    kind_ = k;
    const QDate today = seams().now().date();
    if (k == GEN || k == FXP) {
        Fini_trb->setDate(today);
        Ffin_trb->setDate(today);
        Peri_frm->show();
    }
    if (k == GEN) {
        Serv_frm->show();
        Cols_lvw(Anal_lvw, generalColumns());
    } else if (k == FXP) {
        Pint_frm->show();
        // Read once and kept: the same list builds the columns here and travels in the filter, so
        // the columns and the query speak of the same families in the same order.
        families_ = Fami_est();
        Cols_lvw(Anal_lvw, familyColumns(families_));
        for (int c = 2; c < Anal_lvw->columnCount(); ++c)
            Anal_lvw->setColumnWidth(c, twipsToPx(1000));
    } else {
        Anio_trb->setText(QString::number(today.year()));
        Anio_frm->show();
        if (k == EXP)
            Pint_frm->show();
        Cols_lvw(Anal_lvw, monthColumns(k));
        // Month m stands in column m + 1: January in 2, December in 13.
        for (int m = 1; m <= 12; ++m)
            Anal_lvw->setColumnWidth(m + 1, twipsToPx(460));
    }
    setWindowTitle(Capt_mod(studyKindCaption(k)));
}

// A key that Tecl_act recognises is ignored while a query runs, so a second one does not start
// inside the first, whose processEvents lets key presses in. Enter on the list is consumed here
// and goes no further.
bool FrmCEST::eventFilter(QObject* watched, QEvent* e)
{
    if (Tecl_act(this, watched, e) && !running())
        Cons_est();
    if (watched == Anal_lvw && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Most_est();
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}

// The professionals offered are those of the specialities selected at the moment of the click: the
// statement ends at the speciality's column, and Filt_sel turns the other button's Tag into the
// condition that completes it.
void FrmCEST::pick(QPushButton* button)
{
    if (button == Pint_prf)
        Pint_lst(button,
                 QStringLiteral("select prof_prf as col1, nomb_prf as col2 from [PROFESIO_PRIN] inner join "
                                "[ESPECIAL_PRIN] on [ESPECIAL_PRIN].espe_esp=[PROFESIO_PRIN].espe_prf where "
                                "[ESPECIAL_PRIN].espe_esp")
                     + Filt_sel(Pint_esp->property("Tag").toString(), QStringLiteral("[ESPECIAL_PRIN].espe_esp")),
                 QStringLiteral("prof_prf"), QStringLiteral("nomb_prf"),
                 QStringLiteral("<Código|<Apellido y Nombres") + QString(34, QLatin1Char(' ')));
    else
        Pint_lst(button, QStringLiteral("select espe_esp as col1, nomb_esp as col2 from [ESPECIAL_PRIN]"),
                 QStringLiteral("espe_esp"), QStringLiteral("nomb_esp"), QString());
}

// Takes every control's value whatever the kind, those in hidden frames included; the kind goes
// along with them.
StudyFilter FrmCEST::filter() const
{
    StudyFilter f;
    f.kind = kind_;
    f.from = Fini_trb->date();
    f.to = Ffin_trb->date();
    f.service = Codi_cbx(Serv_cbx).text();
    f.year = Anio_trb->text();
    f.professionals = Pint_prf->property("Tag").toString();
    f.specialities = Pint_esp->property("Tag").toString();
    f.families = families_;
    f.priceMask = inicio().Fepr_par;
    return f;
}

void FrmCEST::Cons_est()
{
    if (kind_.isEmpty())
        return;
    Cons_eje(Parametros, Anal_bar, [this] {
        QApplication::processEvents();
        // Qualified because the member of the same name hides the free function. The old rows are
        // cleared only after the read returns.
        const QList<StudyRow> rows = velmor::Cons_est(filter());
        Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
        Anal_lvw->clear();
        for (const StudyRow& r : rows) {
            QList<QVariant> values;
            for (const QString& c : r.cells)
                values << c;
            QTreeWidgetItem* item = Agre_lvw(Anal_lvw, values);
            // The colours may be fewer than the cells, and a 0 keeps the list's own colour.
            for (qsizetype c = 0; c < r.colours.size(); ++c)
                if (r.colours[c])
                    item->setForeground(int(c), colorFromSystem(r.colours[c]));
        }
    });
    Anal_lvw->setFocus();
}

// Rows are requests only in the general list; in the other kinds a row is a statistic and opening
// it does nothing.
void FrmCEST::Most_est()
{
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    const QTreeWidgetItem* item = Anal_lvw->currentItem();
    if (kind_ != GEN || !item)
        return;
    // The row holds the internal key, but the request form is opened by its number, so the number
    // is looked up first.
    const QString number =
        Rspt_sql(QStringLiteral("select estu_est from [ESTUDIOS_PRIN] where [ESTUDIOS_PRIN].estu_rgt=")
                 + Lite_rgt(item->text(0)));
    Abre_frm(QStringLiteral("FrmESTU"), QStringLiteral("Estu_trb"), number, Act::Ver);
}

// Only the refresh works on an empty list; the test that follows stops the other words with a
// message.
void FrmCEST::command(const QString& word)
{
    if (word == Act::Actualizar) {
        Cons_est();
        return;
    }
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (word == Act::VerComprobante) {
        Most_est();
        return;
    }
    if (isOutput(word) && Sali_cns(this, word))
        Expo_est();
}

void FrmCEST::Expo_est()
{
    const int count = Anal_lvw->topLevelItemCount();
    const int columns = Anal_lvw->columnCount();
    const int sheet = studySheet(kind_);
    Expo_cns(
        Anal_bar, count, [&] { return openListingSheet(par().Plan_par, QStringLiteral("FrmCEST"), sheet); },
        [&] {
            // If Fila_tit gives 5, the period or year goes to A4 and the first list row to 6;
            // three rows then end at 8. With 1 the heading stays in row 1, as there is no row 0.
            int t = Fila_tit();
            const QString heading = kind_ == FXP || kind_ == GEN
                                        ? Fini_trb->text() + QStringLiteral(" - ") + Ffin_trb->text()
                                        : Anio_trb->text();
            Llen_rng(workbook::Value(heading), QStringLiteral("A"), t > 1 ? t - 1 : 1);
            const QString span = QStringLiteral("A:") + Colu_xls(columns);
            for (int i = 0; i < count; ++i) {
                Avan_prg(QStringLiteral("A"));
                ++t;
                const QTreeWidgetItem* item = Anal_lvw->topLevelItem(i);
                QList<workbook::Value> values;
                for (int c = 0; c < columns; ++c)
                    values << workbook::Value(item->text(c));
                Llen_rng(values, span, t);
            }
            // t is the last row written by now, so the line closes the listing.
            Bord_inf(t, 1, columns, workbook::Line::Thin);
        });
}

} // namespace velmor
