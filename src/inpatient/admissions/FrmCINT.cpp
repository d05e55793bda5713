#include "inpatient/admissions/FrmCINT.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/activity.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/output.h"
#include "framework/panels.h"
#include "framework/progress.h"
#include "framework/seams.h"
#include "framework/templates.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "framework/worklog.h"
#include "inpatient/admissions/logic/inpatientqueries.h"
#include "inpatient/opening.h"
#include "inpatient/queryform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>

namespace velmor {

using namespace inpatient;

FrmCINT::FrmCINT() : Form(QStringLiteral("FrmCINT"), QStringLiteral("CONSULTAS DE INTERNACIONES"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({});

    const QueryFrames frames = Arma_prm(this);
    Area_fij = frames.Area_fij;
    Parametros = frames.Parametros;
    Grid filters(Parametros);
    Deta_frm = filters.frame(QStringLiteral("Deta_frm"), QStringLiteral("Detalle"), 0, 0);
    Ambu_trb = addCheck(Deta_frm, QStringLiteral("Ambu_trb"), QStringLiteral("Incluye Ambulatorios"));
    // The professional and the coverage share one place: a mode shows one of them.
    Prof_frm = filters.frame(QStringLiteral("Prof_frm"), QStringLiteral("Profesional"), 0, 1);
    Prof_cbx = addCombo(Prof_frm, QStringLiteral("Prof_cbx"), QString());
    Obra_frm = filters.frame(QStringLiteral("Obra_frm"), QStringLiteral("Cobertura Médica"), 0, 1);
    Obra_cbx = addCombo(Obra_frm, QStringLiteral("Obra_cbx"), QString());
    Peri_frm = filters.frame(QStringLiteral("Peri_frm"), QStringLiteral("Período"), 0, 2);
    Fini_trb = addDate(Peri_frm, QStringLiteral("Fini_trb"), QStringLiteral("Desde :"));
    Ffin_trb = addDate(Peri_frm, QStringLiteral("Ffin_trb"), QStringLiteral("Hasta :"));
    filters.stretch(3);
    for (QGroupBox* g : {Deta_frm, Prof_frm, Obra_frm, Peri_frm})
        g->hide();

    const Results results = Arma_res(QStringLiteral("Detalle"),
                                     {Act::Actualizar, Act::Sep, Act::VerComprobante, Act::Sep, Act::VistaPreliminar,
                                      Act::Imprimir, Act::Guardar, Act::Publicar, Act::Enviar},
                                     [this](const QString& word) { command(word); });
    Anal_bar = results.bar;
    Anal_lvw = results.list;
    Anal_lvw->setRootIsDecorated(false);
    Anal_lvw->installEventFilter(this);
    connect(Anal_lvw, &QTreeWidget::itemDoubleClicked, this, [this] { Most_cmp(); });

    const QDate today = seams().now().date();
    Fini_trb->setDate(today);
    Ffin_trb->setDate(today);
    Llen_mae(Obra_cbx, QStringLiteral("OBRASOCI_PRIN"), QStringLiteral("<TODAS>"), true);
    Llen_mae(Prof_cbx, QStringLiteral("PROFESIO_PRIN"), QStringLiteral("<TODOS>"), true);
    setMasterLookup(Prof_cbx, QStringLiteral("VC"), QStringLiteral("PROF"));
    connect(Prof_cbx, &QComboBox::activated, this, [this] { Anal_lvw->clear(); });
    Peri_ord(Fini_trb, Ffin_trb);
    Tabi_ord({Anal_lvw});
    resize(twipsToPx(12000), twipsToPx(7200));
}

bool FrmCINT::running() const { return !Parametros->isEnabled(); }

void FrmCINT::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    Area_fij_Change();
}

void FrmCINT::Area_fij_Change()
{
    const InpatientMode* m = inpatientMode(Area_fij->text());
    if (mode_ || !m)
        return;
    mode_ = m;
    for (const QString& name : m->frames)
        if (auto* frame = Parametros->findChild<QGroupBox*>(name))
            frame->show();
    Cols_lvw(Anal_lvw, m->columns);
    setWindowTitle(Capt_mod(m->caption));
}

bool FrmCINT::eventFilter(QObject* watched, QEvent* e)
{
    if (Tecl_act(this, watched, e) && !running())
        Cint_cns();
    if (watched == Anal_lvw && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Most_cmp();
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}

void FrmCINT::command(const QString& word)
{
    if (word == Act::Actualizar) {
        Cint_cns();
        return;
    }
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (word == Act::VerComprobante) {
        Most_cmp();
        return;
    }
    if (isOutput(word) && Sali_cns(this, word))
        Cint_pln();
}

void FrmCINT::Cint_cns()
{
    if (!mode_)
        return;
    Cons_eje(Parametros, Anal_bar, [this] {
        InpatientFilter filter;
        filter.from = Fini_trb->date();
        filter.to = Ffin_trb->date();
        filter.coverage = Codn_cbx(Obra_cbx).toInt();
        filter.professional = Codn_cbx(Prof_cbx).toInt();
        filter.ambulatory = Ambu_trb->isChecked();
        QStringList types;
        const QList<QStringList> rows = Cint_rows(*mode_, filter, &types);
        Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
        Anal_lvw->clear();
        for (int i = 0; i < rows.size(); ++i) {
            QTreeWidgetItem* item = Agre_lvw(Anal_lvw, QList<QVariant>(rows[i].cbegin(), rows[i].cend()));
            if (mode_->code == QLatin1String("ADM") && i < types.size())
                Icrp_lvw(item, types[i] == QLatin1String("I") ? QStringLiteral("Internacion")
                                                              : QStringLiteral("Ambulatorio"));
        }
    });
}

void FrmCINT::Most_cmp()
{
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    const QTreeWidgetItem* item = Anal_lvw->currentItem();
    if (!mode_ || !item || item->text(0).isEmpty())
        return;
    const QString number = Rspt_sql(mode_->numberSql + Lite_rgt(item->text(mode_->keyColumn)));
    Abre_frm(mode_->form, mode_->box, number, Act::Ver);
}

void FrmCINT::Cint_pln()
{
    const int rows = Anal_lvw->topLevelItemCount();
    const int columns = mode_->exported;
    Expo_cns(
        Anal_bar, rows, [this] { return openListingSheet(par().Plan_par, QStringLiteral("FrmCINT"), mode_->sheet); },
        [&] {
            int row = Fila_tit();
            const QString period = Fini_trb->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  -  ")
                                   + Ffin_trb->date().toString(QStringLiteral("dd/MM/yyyy"));
            // The inpatients now are dated by the day of the export.
            Llen_rng(mode_->code == QLatin1String("PIN") ? workbook::Value(seams().now().date())
                                                         : workbook::Value(period),
                     QStringLiteral("A:A"), row - 1);
            const QString span = QStringLiteral("A:") + Colu_xls(columns);
            for (int i = 0; i < rows; ++i) {
                Avan_prg(QStringLiteral("A"));
                ++row;
                QList<workbook::Value> values;
                for (int c = 1; c <= columns; ++c)
                    values << workbook::Value(Anal_lvw->topLevelItem(i)->text(c));
                Llen_rng(values, span, row);
            }
            Bord_inf(row, columns);
        });
}

} // namespace velmor
