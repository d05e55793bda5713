/*
 * Records the periods in which a bed is disabled, as transits of kind "DES" with a detail row
 * under the same number. Some controls are bound to rec, which reads and writes them; the dates,
 * observations and detail text are not. Desh_lee fills those by hand after rec.read, and Grab_frm
 * writes them with two updates after Grab_rec. A control added without a binding needs a line in
 * both methods.
 */
#include "inpatient/beds/FrmDESH.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/bajagen.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/lookups.h"
#include "framework/richtext.h"
#include "framework/seams.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"
#include "inpatient/beds/logic/beds.h"
#include "inpatient/beds/logic/reservations.h"
#include "inpatient/detailtext.h"
#include "inpatient/momentboxes.h"
#include "inpatient/numberbox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTextEdit>

namespace velmor {

namespace {

const QString Exhausted = QStringLiteral("Se Agotó la Numeración de Deshabilitaciones !!");
// Stored in tipo_tra; it also narrows the search of Rese_trb and the last number asked of
// Tran_ult.
const QString Disabling = QStringLiteral("DES");
} // namespace

FrmDESH::FrmDESH() : Form(QStringLiteral("FrmDESH"), QStringLiteral("DESHABILITACIONES DE PLAZAS"))
{
    Arma_bar({Act::ABM});
    Rese_trb = rec.key(addCode(QStringLiteral("Rese_frm"), QStringLiteral("Rese_trb"), QStringLiteral("Nº Deshab.")),
                       QStringLiteral("tran_tra"), QStringLiteral("Deshabilitación"));
    Busq_box(Rese_trb, QStringLiteral("RESE"), Disabling);
    // The transits of other kinds share the table and the numbers: this form reads only its own.
    Tipo_trb = Hide_box(Inicial_frm(), QStringLiteral("Tipo_trb"));
    Tipo_trb->setText(Disabling);
    rec.within(Tipo_trb, QStringLiteral("tipo_tra"));

    Grid grid(Datos());
    Plaz_cbx = grid.field<QComboBox>(rec, QStringLiteral("Plaz_cbx"), QStringLiteral("Plaza"),
                                     QStringLiteral("plaz_rgt_dest"), {0, 0, 1, 2}, Bind::Required);
    // Shown but never typed: saving stamps fech_tra with the database's own time.
    Fech_trb = grid.field<QLineEdit>(QStringLiteral("Fech_trb"), QStringLiteral("Fecha"), {0, 2});
    Fech_trb->setEnabled(false);
    // The two moments are added without rec, so Desh_lee shows them and Grab_frm stores them.
    ingr = Moment::add(*this, grid, QStringLiteral("ingr"), QStringLiteral("Fecha de Inicio"), 1, 0);
    egre = Moment::add(*this, grid, QStringLiteral("egre"), QStringLiteral("Fecha de Finalizac."), 1, 1);
    Mdpl_cbx = grid.field<QComboBox>(rec, QStringLiteral("Mdpl_cbx"), QStringLiteral("Motivo"),
                                     QStringLiteral("mdpl_tra"), {1, 2});
    Obse_trb =
        Long_box(grid.field<QLineEdit>(QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"), {2, 0, 1, 3}),
                 QStringLiteral("TRANSITO_DETA"), QStringLiteral("obse_trd"));
    Deta_trb_ = Deta_add(grid, 3, 0, 3);
    grid.stretch(1);

    Llen_mae(Plaz_cbx, QStringLiteral("PLAZAS_PRIN"), {}, true);
    Llen_mae(Mdpl_cbx, QStringLiteral("MOTIDPLA_PRIN"), QStringLiteral("<NINGUNO>"));

    // The detail row holds the number, not the key; its texts are written with their plain copy.
    for (const char* column : {"obse_trd", "deta_trd_rtfs"})
        deta.readAlso(QStringLiteral("[TRANSITO_DETA].%1 as %1").arg(QLatin1String(column)));
    rec.joinByCode(deta, QStringLiteral("tran_trd"));
    // Desh_lee finds these columns by their alias, so a name removed here must go from there too.
    for (const char* column : {"fech_tra", "fech_tra_ingr", "fech_tra_egre"})
        rec.readAlso(QStringLiteral("[TRANSITO_PRIN].%1 as %1").arg(QLatin1String(column)));
    rec.rule([this](const QString& action, const QString&) {
        return Baja_gen(action, QStringLiteral("[TRANSITO_PRIN].tran_tra,[TRANSITO_DETA].tran_trd"),
                        Lite_txt(Rese_trb->text()), QString());
    });
    setRecord(rec, Plaz_cbx);
    CodeRead read = rec.codeRead(Plaz_cbx);
    read.normalise = [](const QString& typed) { return Nume_och(typed); };
    // The read goes through Desh_lee, which calls rec.read itself and then fills the unbound
    // controls.
    read.fill = [this](const Recordset* row) { Desh_lee(row); };
    setCodeRead(read);
    Sele_foc(Rese_trb);
    Tabi_ord({Rese_trb, Plaz_cbx, Fech_trb, ingr.date, ingr.time, egre.date, egre.time, Mdpl_cbx, Obse_trb, Deta_trb_});
    resize(720, 480);
}

void FrmDESH::Desh_lee(const Recordset* row)
{
    // Called for a missing row too, so the bound fields are handled before the defaults below.
    rec.read(row);
    if (!row) {
        // One reading of the clock serves all three, so a new record starts with its date, start
        // and end in agreement, even around midnight.
        const QDateTime now = seams().now();
        Fech_trb->setText(now.date().toString(DateShape));
        ingr.show(now);
        egre.show(now);
        Obse_trb->clear();
        setRichText(Deta_trb_, QString());
        return;
    }
    Fech_trb->setText(row->field(QStringLiteral("fech_tra")).toDate().toString(DateShape));
    ingr.show(row->field(QStringLiteral("fech_tra_ingr")).toDateTime());
    egre.show(row->field(QStringLiteral("fech_tra_egre")).toDateTime());
    Obse_trb->setText(row->text(row->fieldIndex(QStringLiteral("obse_trd"))));
    setRichText(Deta_trb_, row->text(row->fieldIndex(QStringLiteral("deta_trd_rtfs"))));
}

void FrmDESH::actionSet(const QString& action)
{
    // Step 0 asks for the last number of this kind. Any other step passes no kind, like the
    // Tran_ult(1) of Grab_frm, because the numbers run across all transits.
    Nume_prp(this, Rese_trb, action, Exhausted, [](int step) { return Tran_ult(step, step ? QString() : Disabling); });
}

bool FrmDESH::Vali_frm(const QString& action)
{
    // A period that does not read is told, never stored as no date.
    bool valid = Form::Vali_frm(action);
    // check() stands before && so that both moments are checked even when an earlier test has
    // failed.
    valid = ingr.check() && valid;
    valid = egre.check() && valid;
    return valid;
}

QString FrmDESH::Deta_trb(const QString&) const
{
    // Number 120 on a bed with code 7 and name "Norte" reads "120 - 7  Norte".
    return Rese_trb->text() + QStringLiteral(" - ") + Codi_cbx(Plaz_cbx).text() + QStringLiteral("  ")
           + Text_cbx(Plaz_cbx);
}

bool FrmDESH::Grab_frm(const QString& action)
{
    if (action == Act::Nuevo) {
        // The number shown may have been used since it was proposed, so a new record takes the
        // next one at the moment of saving. An empty answer means none is left. It goes into
        // Rese_trb before Grab_rec, which saves under that key.
        const QString next = Tran_ult(1);
        if (next.isEmpty())
            return refuse(Exhausted);
        Rese_trb->setText(next);
    }
    // This comes first because the updates below find their rows by number, and a new record has
    // none until it is saved.
    if (!Grab_rec(rec, action))
        return false;
    // Other actions have no dates or texts to write.
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    const QString number = Lite_txt(Rese_trb->text());
    const QString observations = Norm_txt(Obse_trb->text());
    // Each statement gets its values in one arg call, which replaces them in a single pass: with
    // chained calls, a "%2" typed in the notes would be taken for a place to fill. The second
    // update runs only if the first succeeds, and both must succeed for the save to count.
    return Grab_sql(QStringLiteral("update [TRANSITO_PRIN] set fech_tra = now(), fech_tra_ingr = %1, "
                                   "fech_tra_egre = %2, usua_tra_otor = %3, fech_tra_otor = now() where tran_tra = %4")
                        .arg(Lite_fhr(ingr.value()), Lite_fhr(egre.value()), Lite_txt(par().Usua_par), number))
           && Grab_sql(
               QStringLiteral("update [TRANSITO_DETA] set deta_trd = %1, deta_trd_rtfs = %2, obse_trd = %3 "
                              "where tran_trd = %4")
                   .arg(Lite_txt(plainText(Deta_trb_)), Lite_txt(richText(Deta_trb_)), Lite_txt(observations), number));
}

} // namespace velmor
