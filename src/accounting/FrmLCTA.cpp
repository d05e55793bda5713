/*
 * Lists the chart of accounts into a workbook template, one row per account. List_cta takes the
 * level from the slider and the selection from the button's "Tag" property, refuses an invalid
 * selection, and then fills the sheet while showing progress. The parameter frame is disabled
 * during the work, and running() reads that same state, so there is no separate flag to keep in
 * step.
 */
#include "accounting/FrmLCTA.h"

#include "accounting/logic/chart.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/lookups.h"
#include "framework/output.h"
#include "framework/progress.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "framework/vocabulary.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>

namespace velmor {

using namespace accounting;

namespace {

// The selection the button starts with; it is used as it stands until another one is stored in
// "Tag".
const QString AllAccounts = QStringLiteral("not ('')##cuen_cta##");

} // namespace

FrmLCTA::FrmLCTA() : Form(QStringLiteral("FrmLCTA"), QStringLiteral("PLAN DE CUENTAS"))
{
    Arma_bar({Act::VIG});
    setListing(true);
    Parametros = Fram_new(this, QStringLiteral("Parametros"), QString());
    Parametros->setFlat(true);
    addToBody(Parametros);
    Grid grid(Parametros);
    QGroupBox* nive = grid.frame(QStringLiteral("Nive_frm"), QStringLiteral("Nivel"), 0, 0, 1, 1, Lay::Stack);
    Nive_trb = Ctrl_new<QSlider>(nive, QStringLiteral("Nive_trb"));
    Nive_trb->setOrientation(Qt::Horizontal);
    Nive_trb->setRange(1, 9);
    Nive_trb->setPageStep(1);
    Nive_trb->setValue(9);
    QGroupBox* pint = grid.frame(QStringLiteral("Pint_frm"), QStringLiteral("Pintados"), 0, 1, 1, 1, Lay::Row);
    Pint_cta = Row_add<QPushButton>(pint, QStringLiteral("Pint_cta"), QStringLiteral("Cuentas Contab."));
    Pint_cta->setProperty("Tag", AllAccounts);
    // The accounts offered depend on the level at the moment of the click. Moving the slider later
    // does not alter a selection already made.
    connect(Pint_cta, &QPushButton::clicked, this, [this] {
        Pint_lst(Pint_cta, Lcta_pin(Nive_trb->value()), QStringLiteral("cuen_cta"), QStringLiteral("nomb_cta"),
                 QStringLiteral("<Código") + QString(16, QLatin1Char(' ')) + QStringLiteral("|<Nombre")
                     + QString(55, QLatin1Char(' ')));
    });
    grid.stretch(1);
    Tabi_ord({Nive_trb, Pint_cta});
    resize(560, 200);
}

bool FrmLCTA::running() const { return !Parametros->isEnabled(); }

void FrmLCTA::List_frm(const QString&)
{
    List_cta();
    // Called even when List_cta returned early without a listing.
    Comm_bar()->Fina_vig();
}

void FrmLCTA::List_cta()
{
    // Moving the focus and running the pending events lets the control being left finish its work
    // before its value is read.
    Situacion()->setFocus();
    QApplication::processEvents();
    const QString choice = Pint_cta->property("Tag").toString();
    // Tested before the frame is disabled, so this early return has nothing to restore.
    if (!Vali_sel(choice)) {
        Falt_inf();
        return;
    }
    Parametros->setEnabled(false);
    const int level = Nive_trb->value();
    // The total is kept at 1 or more, even when no account matches.
    Avan_prg(QStringLiteral("I"), std::max(1, Lcta_cnt(level, choice)));
    if (Abre_pln(par().Plan_par, QStringLiteral("FrmLCTA"), 1)) {
        // The row is raised before each write: if Fila_tit gives 5, three accounts fill rows 6 to
        // 8 and the border goes to row 8.
        int row = Fila_tit();
        for (const ChartLine& l : Lcta_lin(level, choice)) {
            Avan_prg(QStringLiteral("A"), 0);
            Llen_rng({workbook::Value(l.shown), workbook::Value(l.level), workbook::Value(l.type),
                      workbook::Value(l.parent), workbook::Value(l.remarks)},
                     QStringLiteral("A:E"), ++row);
        }
        Bord_inf(row, 5);
        Ejec_mac();
        Sali_pln();
        if (inicio().Exit_par)
            Mens_box(QStringLiteral("CE"));
    }
    // Placed outside the test so that progress ends and the frame is enabled again even if the
    // template did not open.
    Avan_prg(QStringLiteral("F"), 0);
    Parametros->setEnabled(true);
}

} // namespace velmor
