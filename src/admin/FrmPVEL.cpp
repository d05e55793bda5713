/*
 * Edits the single GENERALES row of PARAMETR_VELM and carries its messaging switch and background
 * picture into the running session. Abrir and Ver reach actionSet, which reads the row into the
 * controls bound to rec; accepting reaches Grab_frm, which makes the row when there is none and
 * then stores the bound columns. Once the save is confirmed, the handler set in the constructor
 * reads the row back through Leer_par, so the shared start parameters come from what was stored
 * and not from the controls.
 */
#include "admin/FrmPVEL.h"

#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/FrmMDIS.h"
#include "framework/pictures.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace velmor {

namespace {

// Starts with a blank because it is appended straight to a statement. Grab_frm inserts the same
// key as a literal, so the two must change together.
const QString ProductRow = QStringLiteral(" where [PARAMETR_VELM].usua_pax='GENERALES'");

} // namespace

void FrmPVEL::Leer_par(int)
{
    const Recordset rs = Abre_rst(QStringLiteral("select * from [PARAMETR_VELM]") + ProductRow);
    if (!rs.isOpen())
        return; // the failure was told; the parameters in force stay
    auto& in = inicio();
    const bool row = !rs.eof();
    // Null and 0 both read as off, and so does a missing row, although the window then proposes
    // the switch ticked: a proposal counts once it is stored.
    in.Mens_par = row && rs.field(QStringLiteral("mens_pax")).toInt() != 0;
    // Replaced even when the column is Null or the row is missing, so a removed background also
    // leaves the session.
    in.Fondo = row ? rs.field(QStringLiteral("fond_pax")).toByteArray() : QByteArray();
    if (in.startScreenChanged)
        in.startScreenChanged();
}

FrmPVEL::FrmPVEL() : Form(QStringLiteral("FrmPVEL"), QStringLiteral("PARÁMETROS DE VELMOR"))
{
    Arma_bar({Act::Abrir, Act::Ver, Act::Sep, Act::Aceptar});

    Grid grid(Datos());
    Nume_opt = grid.put(new OptionGroup(Datos(), QStringLiteral("Nume_frm"), QStringLiteral("Num. de Pac.")), 0, 0);
    QRadioButton* manual =
        Nume_opt->add(QStringLiteral("Nume_trb_paci(0)"), QStringLiteral("Manual"), QStringLiteral("M"));
    Nume_opt->add(QStringLiteral("Nume_trb_paci(1)"), QStringLiteral("Automática"), QStringLiteral("A"));
    rec.bind(Nume_opt, QStringLiteral("nume_pax_paci"));
    QGroupBox* serv = grid.frame(QStringLiteral("Serv_frm"), QStringLiteral("Servidor"), 1, 0);
    Mens_trb =
        rec.bind(addCheck(serv, QStringLiteral("Mens_trb"), QStringLiteral("Mensajería")), QStringLiteral("mens_pax"));
    Bloq_trb =
        rec.bind(addCheck(serv, QStringLiteral("Bloq_trb"), QStringLiteral("Bloqueos")), QStringLiteral("bloq_pax"));
    QGroupBox* fond = grid.frame(QStringLiteral("Fond_frm"), QStringLiteral("Fondo de Ventana Principal"), 0, 1, 2);
    Fond_trb = rec.bind(Imag_fld(fond, QStringLiteral("Fond_trb"), QStringLiteral("Fond_acc"), 100).picture,
                        QStringLiteral("fond_pax"));
    setEntry(Datos(), manual);

    // The start form follows the stored values once the save has committed, the message poll
    // with them.
    connect(this, &Form::confirmed, this, [this] {
        Fond_trb->setProperty("Tag", QString());
        Fond_trb->clear();
        Leer_par(0);
        if (FrmMDIS* frame = FrmMDIS::instance())
            frame->startTimers();
    });
    resize(520, 300);
}

void FrmPVEL::actionSet(const QString& action)
{
    if (action != Act::Abrir && action != Act::Ver)
        return;
    const Recordset rs = Abre_rst(QStringLiteral("select * from [PARAMETR_VELM]") + ProductRow);
    const bool row = rs.isOpen() && !rs.eof();
    rec.read(row ? &rs : nullptr);
    // Without the row: manual numbering, both switches on. A Null numbering reads as manual; a
    // code no writer produces selects neither option; a Null switch shows off.
    if (!row || rs.text(QStringLiteral("nume_pax_paci")).isEmpty())
        Nume_opt->setCode(QStringLiteral("M"));
    if (!row) {
        Bloq_trb->setChecked(true);
        Mens_trb->setChecked(true);
    }
}

QStringList FrmPVEL::confirmedActions() const { return {Act::Abrir}; }

bool FrmPVEL::Grab_frm(const QString& action)
{
    // The row must exist before Grab_rec, which addresses it through ProductRow. A failed insert
    // ends the save before any column is written.
    if (Rspt_sql(QStringLiteral("select usua_pax from [PARAMETR_VELM]") + ProductRow).isEmpty()
        && !Grab_sql(QStringLiteral("insert into [PARAMETR_VELM] (usua_pax) values ('GENERALES')")))
        return false;
    return Grab_rec(rec, action, ProductRow);
}

} // namespace velmor
