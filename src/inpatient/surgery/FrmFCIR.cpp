/*
 * Prints the forms of one surgery through a workbook template. The mode in Area_fij is turned into
 * a sheet number, and Impr_fci reads the surgery, writes it to the data sheet, and then selects
 * the mode's sheet for output. While the template is being filled the parameters are disabled, and
 * running() reads that state back, so the enabled flag doubles as the busy flag.
 */
#include "inpatient/surgery/FrmFCIR.h"

#include "core/params.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/output.h"
#include "framework/outputtarget.h"
#include "framework/seams.h"
#include "framework/templates.h"
#include "framework/vocabulary.h"
#include "inpatient/queryform.h"
#include "inpatient/surgery/logic/surgeries.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace velmor {

namespace {
// Ties the code of a mode to its window caption and to the position of its sheet in the template.
struct Mode {
    const char* code;
    const char* caption;
    int sheet;
};
constexpr Mode Modes[] = {
    {"CNS", "CONSENTIMIENTO DE PACIENTE", 6},
    {"PQR", "PLANILLA PREQUIRÚRGICA", 7},
    {"PDC", "PLANILLA QUIRÚRGICA", 1},
    {"PRA", "INFORME PREANESTÉSICO", 2},
    {"ANE", "PLANILLA ANESTÉSICA", 3},
    {"PRQ", "PROTOCOLO QUIRÚRGICO", 4},
    {"EPI", "EPICRISIS", 5},
};
constexpr int DataSheet = 8;
// The first row of the team on the data sheet: the third member, r = 2, goes to row 13. The rows
// from 1 on belong to the surgery itself.
constexpr int FirstMember = 11;

QList<workbook::Value> cells(const QList<QVariant>& row)
{
    QList<workbook::Value> out;
    for (const QVariant& v : row)
        out << cellValue(v);
    return out;
}
} // namespace

FrmFCIR::FrmFCIR() : Form(QStringLiteral("FrmFCIR"), QStringLiteral("FORMULARIOS DE CIRUGÍA"))
{
    Arma_bar({Act::VIG});
    const QueryFrames frames = Arma_prm(this);
    Area_fij = frames.Area_fij;
    Parametros = frames.Parametros;
    Grid grid(Parametros);
    QGroupBox* ciru = grid.frame(QStringLiteral("Ciru_frm"), QStringLiteral("Cirugía"), 0, 0);
    auto* row = new QHBoxLayout(ciru);
    Ciru_cbx = Ctrl_new<QComboBox>(ciru, QStringLiteral("Ciru_cbx"));
    Paci_acc = Ctrl_new<QPushButton>(ciru, QStringLiteral("Paci_acc"));
    Paci_acc->setIcon(actionIcon(Act::Ver));
    Paci_acc->setToolTip(QStringLiteral("Ver Datos del Paciente"));
    row->setStretch(0, 1);
    grid.stretch(0);
    Llen_cbx(Ciru_cbx, Ciru_pen(), QString());
    Ciru_cbx->setCurrentIndex(-1);
    Tabi_ord({Ciru_cbx});
    resize(640, 200);
}

bool FrmFCIR::running() const { return !Parametros->isEnabled(); }

void FrmFCIR::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    Area_fij_Change();
}

// Code "PRA" selects sheet 2 and its caption. An unknown code changes nothing, so sheet_ stays 0
// if no mode was ever recognised, and Impr_fci then refuses to run.
void FrmFCIR::Area_fij_Change()
{
    for (const Mode& m : Modes)
        if (Area_fij->text() == QLatin1String(m.code) && sheet_ != m.sheet) {
            sheet_ = m.sheet;
            setWindowTitle(Capt_mod(QString::fromUtf8(m.caption)));
        }
}

void FrmFCIR::List_frm(const QString&)
{
    Impr_fci();
    Comm_bar()->Fina_vig();
}

void FrmFCIR::Impr_fci()
{
    // Taking the focus off the list and letting waiting events run settles the user's choice
    // before it is read.
    Situacion()->setFocus();
    QApplication::processEvents();
    const ComboCode code = Codi_cbx(Ciru_cbx);
    if (code.isEmpty() || sheet_ == 0) {
        Falt_inf();
        return;
    }
    const SurgerySheet data = Ciru_hoj(code.text().toInt(), seams().now().date());
    if (data.head.isEmpty()) {
        // Deleted since the list was filled.
        Mens_box(QStringLiteral("Cirugía Inexistente !!"), MB::Exclamation);
        return;
    }
    Parametros->setEnabled(false);
    // The forms are always shown, whatever output was chosen: the user prints from the preview.
    setTarget(OutputTarget::screen());
    if (Abre_pln(par().Plan_par, QStringLiteral("FRMCIRU"))) {
        Sele_hoj(DataSheet);
        // One span for each row of SurgerySheet::head, as wide as that row: 4, 5, 3 and 3 cells. A
        // column added in Ciru_hoj needs its span widened here.
        const QStringList spans{QStringLiteral("A:D"), QStringLiteral("A:E"), QStringLiteral("A:C"),
                                QStringLiteral("A:C")};
        for (int r = 0; r < data.head.size(); ++r)
            Llen_rng(cells(data.head[r]), spans[r], r + 1);
        for (int r = 0; r < data.team.size(); ++r)
            Llen_rng(cells(data.team[r]), QStringLiteral("A:C"), FirstMember + r);
        Sele_hoj(sheet_);
        Sali_pln();
        Mens_box(QStringLiteral("CE"));
    }
    // Reached also when the template could not be opened; otherwise the form would remain busy.
    Parametros->setEnabled(true);
}

} // namespace velmor
