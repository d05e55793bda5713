/*
 * Lists the reservations of one bed type on one day, with a "#" under each requirement a
 * reservation asks for. Choosing a type rebuilds the header with that type's requirements, and
 * Cons_res later matches the rows against those header texts. The header must therefore be in
 * place before the rows are filled. Nothing is listed until Area_fij has been read as "TPL", which
 * happens when the form is shown.
 */
#include "inpatient/beds/FrmCRES.h"

#include "core/params.h"
#include "framework/activity.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/panels.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "inpatient/beds/logic/bedqueries.h"
#include "inpatient/queryform.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor {

using namespace inpatient;

namespace {

const QString TPL = QStringLiteral("TPL");
// Eight titles, in the order of the eight values Cons_res gives to Agre_lvw. The first and fifth
// are blank and take r.key and r.patient. Adding a column here also moves FirstRequirement.
const QString Columns =
    QStringLiteral("|Plaza                 |<Desde  |<Hasta  ||<Paciente                                      "
                   "|<Cobertura Médica|<Detalles                          ");
// The requirement columns begin with the ninth.
constexpr int FirstRequirement = 8;

} // namespace

FrmCRES::FrmCRES() : Form(QStringLiteral("FrmCRES"), QStringLiteral("RESERVAS DE PLAZAS"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({});

    const QueryFrames frames = Arma_prm(this);
    Area_fij = frames.Area_fij;
    Parametros = frames.Parametros;
    Grid filters(Parametros);
    Tpla_cbx = filters.field<QComboBox>(QStringLiteral("Tpla_cbx"), QStringLiteral("Tipo de Plaza"), {0, 0});
    Fech_trb = filters.field<QDateEdit>(QStringLiteral("Fech_trb"), QStringLiteral("Fecha"), {0, 1});
    filters.stretch(0);

    const Results results = Arma_res(QStringLiteral("Detalle"), {Act::Actualizar}, [this](const QString& word) {
        if (word == Act::Actualizar)
            Cons_res();
    });
    Anal_bar = results.bar;
    Anal_lvw = results.list;
    Anal_lvw->setRootIsDecorated(false);
    Cols_lvw(Anal_lvw, Columns);

    Tabi_ord({Anal_lvw, Tpla_cbx, Fech_trb});
    Llen_tpl(Tpla_cbx);
    // Connected after Llen_tpl, so filling the combo does not rebuild the header.
    connect(Tpla_cbx, &QComboBox::currentIndexChanged, this, [this] { Tpla_cbx_Click(); });
    resize(twipsToPx(11400), twipsToPx(7200));
}

bool FrmCRES::running() const { return !Parametros->isEnabled(); }

void FrmCRES::showEvent(QShowEvent* e)
{
    // The mode is read again at each showing, as the text of Area_fij can be set after
    // construction.
    Form::showEvent(e);
    Area_fij_Change();
}

void FrmCRES::Area_fij_Change()
{
    // With another text mode_ stays as it was; while it is empty, Cons_res lists nothing.
    if (mode_ == Area_fij->text() || Area_fij->text() != TPL)
        return;
    mode_ = TPL;
    setWindowTitle(Capt_mod(QStringLiteral("CONSULTA DE RESERVAS POR TIPOS DE PLAZAS")));
}

bool FrmCRES::eventFilter(QObject* watched, QEvent* e)
{
    if (Tecl_act(this, watched, e) && !running())
        Cons_res();
    return Form::eventFilter(watched, e);
}

void FrmCRES::Tpla_cbx_Click()
{
    // Starts again from the fixed titles each time, so requirements of the former type do not pile
    // up. A type with two requirements gives ten columns, its own at 8 and 9.
    QString spec = Columns;
    for (const Requirement& r : typeRequirements(Codn_cbx(Tpla_cbx)))
        spec += QStringLiteral("|^") + r.name;
    // The old rows belong to the former type and its columns.
    Anal_lvw->clear();
    Cols_lvw(Anal_lvw, spec);
    for (int c = FirstRequirement; c < Anal_lvw->columnCount(); ++c)
        Anal_lvw->setColumnWidth(c, twipsToPx(700));
}

void FrmCRES::Cons_res()
{
    Cons_eje(Parametros, Anal_bar, [this] {
        if (Codi_cbx(Tpla_cbx).isEmpty() || mode_ != TPL)
            return;
        // The new rows are read before the old ones are cleared.
        const QList<ReservationRow> rows = dayReservations(Codn_cbx(Tpla_cbx), Fech_trb->date());
        Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
        // Clearing a tree widget removes its items but keeps the header, which the marks below
        // depend on.
        Anal_lvw->clear();
        const QString hour = QStringLiteral("HH:mm");
        for (const ReservationRow& r : rows) {
            QTreeWidgetItem* item = Agre_lvw(Anal_lvw, {r.key, r.bedName, r.from.toString(hour), r.to.toString(hour),
                                                        r.patient, r.patientName, r.coverage, r.detail});
            // The header text is the lookup key, so the names from typeRequirements and those in
            // r.requirements must be spelled alike.
            for (int c = FirstRequirement; c < Anal_lvw->columnCount(); ++c)
                if (r.requirements.contains(Anal_lvw->headerItem()->text(c)))
                    item->setText(c, QStringLiteral("#"));
        }
        Anal_lvw->setFocus();
    });
}

} // namespace velmor
