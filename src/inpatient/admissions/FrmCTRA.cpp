#include "inpatient/admissions/FrmCTRA.h"

#include "clinical/patients/FrmPACI.h"
#include "core/params.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/activity.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/output.h"
#include "framework/panels.h"
#include "framework/progress.h"
#include "framework/seams.h"
#include "framework/templates.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "framework/worklog.h"
#include "inpatient/admissions/logic/transits.h"
#include "inpatient/opening.h"
#include "inpatient/queryform.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor {

using namespace inpatient;

namespace {

const QString Columns =
    QStringLiteral("||<Fecha Ingreso  |<Fecha Egreso    |<Tipo de Plaza|<Plaza                         |<CUIC         "
                   "|<Paciente                        |<Cobertura Médica|<Fecha Otorgam.|<Usuario       ");
constexpr int Cells = 11;

QString shown(const QDateTime& t) { return t.isValid() ? t.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString(); }

} // namespace

FrmCTRA::FrmCTRA() : Form(QStringLiteral("FrmCTRA"), QStringLiteral("CONSULTAS DE TRÁNSITOS"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({});

    const QueryFrames frames = Arma_prm(this);
    Area_fij = frames.Area_fij;
    Parametros = frames.Parametros;
    Grid filters(Parametros);
    Pint_frm = filters.frame(QStringLiteral("Pint_frm"), QStringLiteral("Pintados"), 0, 0);
    Pint_tpl = Row_add<QPushButton>(Pint_frm, QStringLiteral("Pint_tpl"), QStringLiteral("Tipos de Plazas"));
    Pint_pla = Row_add<QPushButton>(Pint_frm, QStringLiteral("Pint_pla"), QStringLiteral("Plazas"));
    filters.stretch(1);
    Pint_frm->hide();
    Pint_tpl->setProperty("Tag", AllTypes);
    Pint_pla->setProperty("Tag", AllBeds);
    for (QPushButton* b : {Pint_tpl, Pint_pla})
        connect(b, &QPushButton::clicked, this, [this, b] { pick(b); });

    const Results results = Arma_res(QStringLiteral("Detalle"),
                                     {Act::Actualizar, Act::Sep, Act::Ver, Act::VerComprobante, Act::Sep,
                                      Act::VistaPreliminar, Act::Imprimir, Act::Guardar, Act::Publicar, Act::Enviar},
                                     [this](const QString& word) { command(word); });
    Anal_bar = results.bar;
    Anal_lvw = results.list;
    Anal_lvw->setRootIsDecorated(false);
    Tabi_ord({Anal_lvw});
    resize(twipsToPx(12000), twipsToPx(7200));
}

bool FrmCTRA::running() const { return !Parametros->isEnabled(); }

void FrmCTRA::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    Area_fij_Change();
}

void FrmCTRA::Area_fij_Change()
{
    const QString m = Area_fij->text();
    if (!mode_.isEmpty() || (m != QLatin1String("ING") && m != QLatin1String("EGR")))
        return;
    mode_ = m;
    Pint_frm->show();
    Cols_lvw(Anal_lvw, Columns);
    setWindowTitle(Capt_mod(m == QLatin1String("ING") ? QStringLiteral("CONSULTA DE INGRESOS FUTUROS")
                                                      : QStringLiteral("CONSULTA DE EGRESOS FUTUROS")));
}

bool FrmCTRA::eventFilter(QObject* watched, QEvent* e)
{
    if (Tecl_act(this, watched, e) && !running())
        Cons_tra();
    return Form::eventFilter(watched, e);
}

void FrmCTRA::pick(QPushButton* button)
{
    if (button == Pint_tpl)
        Pint_lst(button, QStringLiteral("select tpla_tpl as col1, nomb_tpl as col2 from [TIPOPLAZ_PRIN]"),
                 QStringLiteral("tpla_tpl"), QStringLiteral("nomb_tpl"), QString());
    else
        Pint_lst(button,
                 QStringLiteral("select [PLAZAS_PRIN].plaz_pla as col1, [PLAZAS_PRIN].nomb_pla as col2 from "
                                "[PLAZAS_PRIN] inner join [TIPOPLAZ_PRIN] on [TIPOPLAZ_PRIN].tpla_rgt = "
                                "[PLAZAS_PRIN].tpla_rgt where [TIPOPLAZ_PRIN].tpla_tpl")
                     + Filt_sel(Pint_tpl->property("Tag").toString(), QStringLiteral("[TIPOPLAZ_PRIN].tpla_tpl")),
                 QStringLiteral("plaz_pla"), QStringLiteral("nomb_pla"), QString());
}

void FrmCTRA::command(const QString& word)
{
    if (word == Act::Actualizar) {
        Cons_tra();
        return;
    }
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    const QTreeWidgetItem* item = Anal_lvw->currentItem() ? Anal_lvw->currentItem() : Anal_lvw->topLevelItem(0);
    if (word == Act::Ver) {
        FrmPACI::Ver_pac(item->text(6));
        return;
    }
    if (word == Act::VerComprobante) {
        // A planned admission is named by its transit number, which the reservation form's own
        // search returns into its number box too.
        if (item->text(0) == QLatin1String("RES"))
            Abre_frm(QStringLiteral("FrmRESE"), QStringLiteral("Rese_trb"), item->text(1), Act::Ver);
        return;
    }
    if (isOutput(word) && Sali_cns(this, word))
        Expo_tra();
}

void FrmCTRA::Cons_tra()
{
    if (mode_.isEmpty())
        return;
    Cons_eje(Parametros, Anal_bar, [this] {
        const QList<FutureTransit> rows = inpatient::Cons_tra(
            mode_, seams().now().date(), Pint_tpl->property("Tag").toString(), Pint_pla->property("Tag").toString());
        Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
        Anal_lvw->clear();
        for (const FutureTransit& t : rows)
            Agre_lvw(Anal_lvw, {t.kind, t.number, shown(t.entry), shown(t.exit), t.typeName, t.bedName, t.patient,
                                t.patientName, t.coverage, shown(t.granted), t.grantedBy});
        Anal_lvw->setFocus();
    });
}

void FrmCTRA::Expo_tra()
{
    const int rows = Anal_lvw->topLevelItemCount();
    Expo_cns(
        Anal_bar, rows,
        [this] {
            return openListingSheet(par().Plan_par, QStringLiteral("FrmCTRA"), mode_ == QLatin1String("ING") ? 1 : 2);
        },
        [&] {
            int row = Fila_tit();
            Llen_rng(workbook::Value(QString()), QStringLiteral("A:A"), row - 1);
            const QString span = QStringLiteral("A:") + Colu_xls(Cells);
            for (int i = 0; i < rows; ++i) {
                Avan_prg(QStringLiteral("A"));
                ++row;
                QList<workbook::Value> values;
                for (int c = 0; c < Cells; ++c)
                    values << workbook::Value(Anal_lvw->topLevelItem(i)->text(c));
                Llen_rng(values, span, row);
            }
            Bord_inf(row, Cells);
        });
}

} // namespace velmor
