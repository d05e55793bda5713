// The journal-entry form's confirmation: what stops it, and the save of the entry (two passes for
// a closing with its opening).
#include "accounting/FrmASIE.h"
#include "accounting/accountgrid.h"
#include "accounting/entrycells.h"
#include "accounting/logic/entrychecks.h"
#include "accounting/logic/entryproposals.h"
#include "accounting/logic/entrysave.h"
#include "core/ui.h"
#include "core/values.h"
#include "documents/docform/logic/documentposting.h"
#include "framework/bajagen.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/numbering.h"
#include "framework/required.h"
#include "framework/sheet.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"
#include "framework/worklog.h"
#include "lookups/FrmCARP.h"
#include "schema/definitions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace velmor {

using namespace accounting;
using namespace entrycells;
using accountgrid::amountAt;

bool FrmASIE::Conf_abm()
{
    const QString act = action();
    if (Foco_cnf(this, act))
        return false;
    // An amount that does not read, is below zero or does not fit its column, and a line text
    // longer than its column, never reach the save.
    if (act == Act::Nuevo || act == Act::Abrir) {
        QString why =
            accountgrid::Impo_ref(Cuen_hoj, {3, 4}, true, QStringLiteral("ASIENTOS_CUEN"), QStringLiteral("debe_asc"));
        if (why.isEmpty())
            why = accountgrid::Text_ref(Cuen_hoj, 5, QStringLiteral("ASIENTOS_CUEN"), QStringLiteral("obse_asc"));
        if (!why.isEmpty()) {
            Mens_box(why, MB::Exclamation);
            return false;
        }
        // A line of an account with neither a debit nor a credit would be stored as 0,00.
        for (int r = 0; r < Cuen_hoj->rowCount(); ++r)
            if (!text(Cuen_hoj, r, 2).isEmpty() && amountAt(Cuen_hoj, r, 3).isZero()
                && amountAt(Cuen_hoj, r, 4).isZero()) {
                Mens_box(QStringLiteral("El Renglón %1 del Asiento no Tiene Importe !!").arg(r + 1), MB::Exclamation);
                return false;
            }
    }
    if (act == Act::Nuevo || act == Act::Abrir || act == Act::Anular || act == Act::Eliminar) {
        if (!Fech_per(Fech_trb->date())) {
            Mens_box(QStringLiteral("Fecha Fuera del Rango Permitido !!"), MB::Critical);
            return false;
        }
    }
    if (act == Act::Abrir && !Asie_cmp(Sucu_fij->text(), entryId()).isEmpty()) {
        Mens_box(QStringLiteral("Asiento Generado por el Sistema, Sólo es Posible Abrir Aquellos Incorporados en Forma "
                                "Manual !!"),
                 MB::Critical);
        return false;
    }
    printed_ = {};
    return Form::Conf_abm();
}

void FrmASIE::committed(const QString&)
{
    if (!keptNumber_.isEmpty())
        Mens_box(Nume_tom(takenNumber_, keptNumber_), MB::Exclamation);
    takenNumber_.clear();
    keptNumber_.clear();
    Asie_imp();
}

bool FrmASIE::Vali_frm(const QString&)
{
    bool ok = !Nume_ctr(Nume_trb, typeCode(), QString()).isEmpty();
    ok = !FrmCARP::Carp_fnc(Carp_trb, QStringLiteral("N")).isEmpty() && ok;
    ok = Bala_asi() && ok;
    // Each combo it lacks is painted, so that the refusal takes the user to the first of them.
    for (QComboBox* combo : {Mone_cbx, Merc_cbx, Afec_cbx})
        ok = Cbx_req(combo) && ok;
    return ok;
}

bool FrmASIE::Guar_frm(const QString& action)
{
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    // Converted at a rate of 0 every line would be stored as zero and the entry told as saved.
    if (typedRate().isZero() || typedRate().isNegative()) {
        Colr_fnd(Pari_trb, ErrorColor);
        Mens_box(QStringLiteral("Paridad Incorrecta, la Moneda del Asiento no Tiene Cotización a su Fecha !!"),
                 MB::Critical);
        return false;
    }
    if (const QString why = Rang_asi(); !why.isEmpty()) {
        Mens_box(why, MB::Critical);
        return false;
    }
    // A rate that does not fit its column is told here, not by the server's overflow.
    const schema::Column* column =
        schema::Definitions::instance().table(QStringLiteral("ASIENTOS_DETA"))->column(QStringLiteral("pari_asd"));
    QStringList rates{Pari_trb->text()};
    for (int r = 0; r < Pari_hoj->rowCount(); ++r)
        rates << text(Pari_hoj, r, 2);
    for (const QString& typed : rates) {
        const std::optional<Decimal> rate = typedNumber(typed, column->parsedType.scale);
        if (!typed.trimmed().isEmpty() && (!rate || !column->parsedType.holds(*rate))) {
            Mens_box(QStringLiteral("La Paridad Está Fuera de Rango !!"), MB::Exclamation);
            return false;
        }
    }
    const TypeScripts scripts = Tasi_prc(typeCode());
    Proc_trb_cntr->setText(scripts.control);
    Proc_trb_inic->setText(scripts.start);
    Proc_trb_fina->setText(scripts.end);
    return true;
}

QString FrmASIE::Deta_trb(const QString&) const { return typeCode() + QStringLiteral(" - ") + Nume_trb->text(); }

bool FrmASIE::Grab_frm(const QString& action)
{
    logged_.clear();
    // Read before the lock: the printout of "Cierre y Apertura" is that of the opening entry,
    // whose number the last pass leaves in the box.
    const auto remember = [this, action] { printed_ = {action, Sucu_fij->text(), entryId()}; };
    if (action == Act::Anular || action == Act::Eliminar) {
        const Baja b = Asie_baj(action, entryKey());
        if (b.refused())
            return refuse(b.message);
        return b.ok();
    }
    if (action != Act::Nuevo && action != Act::Abrir) {
        remember();
        return true;
    }
    const int passes = action == Act::Nuevo && Cier_trb->isChecked() ? 2 : 1;
    int closing = 0;
    for (int pass = 0; pass < passes; ++pass) {
        if (!Grab_pas(action, pass, closing))
            return false;
        if (pass + 1 < passes)
            Agre_trb(this, action, Deta_trb(action));
    }
    remember();
    return true;
}

bool FrmASIE::Grab_pas(const QString& action, int pass, int& closing)
{
    if (action == Act::Nuevo && (Cier_trb->isChecked() || numbered_)) {
        const int answer = Asie_num(Sucu_fij->text(), typeCode(), QString(), QStringLiteral("S"));
        const long long number = answer == 0 ? 1 : std::abs(answer);
        Nume_trb->setText(QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0')));
    } else if (action == Act::Nuevo && pass == 0 && velmor::Nume_pro(Nume_trb) && entryKey() != 0) {
        // The proposal was stored meanwhile by another workstation: the next number free is
        // taken inside the lock and told after it; a number the user typed is refused as it stands.
        const NumberProposal p =
            Nume_prp(Asie_num(Sucu_fij->text(), typeCode(), QString(), QStringLiteral("C")), true, QString());
        takenNumber_ = Nume_trb->text();
        Nume_trb->setText(QStringLiteral("%1").arg(p.number, 8, 10, QLatin1Char('0')));
        keptNumber_ = Nume_trb->text();
    }
    EntryRecord e;
    e.branch = Sucu_fij->text();
    e.type = typeCode();
    e.number = Nume_trb->text();
    e.date = Fech_trb->date();
    e.assignment = Codi_cbx(Afec_cbx).text().toInt();
    e.market = Codi_cbx(Merc_cbx).text().toInt();
    e.folder = Carp_trb->text();
    e.reference = Refe_trb->text();
    e.detail = Deti_trb->text();
    e.notes = Deta_trb_->toPlainText();
    e.currency = Codi_cbx(Mone_cbx).text();
    e.localCurrency = inicio().Mone_par;
    e.rate = typedRate();
    for (int r = 0; r < Pari_hoj->rowCount(); ++r)
        e.rates.append({text(Pari_hoj, r, 0), Pari_sht->amount(r + 1, 2)});
    // Every row whose account was found is a line, however far down the grid it stands.
    for (int r = 0; r < Cuen_hoj->rowCount(); ++r)
        if (!text(Cuen_hoj, r, 2).isEmpty())
            e.lines.append({r + 1, text(Cuen_hoj, r, 0), text(Cuen_hoj, r, 1), text(Cuen_hoj, r, 5),
                            amountAt(Cuen_hoj, r, 3), amountAt(Cuen_hoj, r, 4)});
    for (int r = 0; r < Rela_hoj->rowCount(); ++r)
        e.links.append({text(Rela_hoj, r, 0), text(Rela_hoj, r, 1)});
    if (area_ == QLatin1String("R")) {
        e.periodFrom = typedDate(Fini_trb);
        e.periodTo = typedDate(Ffin_trb);
    }
    e.startScript = Proc_trb_inic->text();
    e.endScript = Proc_trb_fina->text();
    if (pass == 1)
        e.closing = closing;
    const Saved saved = Grab_asie(e, action == Act::Nuevo, pass);
    if ((!saved.ok || !saved.refusal.isEmpty()) && !keptNumber_.isEmpty()) {
        // Nothing was saved: the form shows the number it proposed.
        Nume_trb->setText(takenNumber_);
        takenNumber_.clear();
        keptNumber_.clear();
    }
    if (!saved.refusal.isEmpty())
        return refuse(saved.refusal, MB::Exclamation);
    if (pass == 0)
        closing = saved.key;
    return saved.ok;
}

} // namespace velmor
