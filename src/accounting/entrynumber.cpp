// The journal-entry form's number: its proposal and check, and the reading of the entry it names
// with the rates of its date.
#include "accounting/FrmASIE.h"
#include "accounting/accountgrid.h"
#include "accounting/entrycells.h"
#include "accounting/logic/entries.h"
#include "accounting/logic/entrychecks.h"
#include "accounting/logic/entryproposals.h"
#include "accounting/logic/entryreads.h"
#include "accounting/logic/entryrelated.h"
#include "core/ui.h"
#include "documents/logic/documentposting.h"
#include "documents/logic/pricing.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/masterlookup.h"
#include "framework/numbering.h"
#include "framework/seams.h"
#include "framework/sheet.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace velmor {

using namespace accounting;
using namespace entrycells;
using accountgrid::putAmount;

// Proposes a number for the chosen type and sets whether the box can be edited. It does nothing at
// rest, while Nume_lee is filling the form, or when an entry is viewed and its number is already
// in the box. The numbered_ flag it leaves behind decides whether Nume_lee may look for another
// number.
void FrmASIE::Nume_pro()
{
    if (atRest() || loading_ || (action() == Act::Ver && !Nume_trb->text().isEmpty()))
        return;
    const NumberProposal p = Nume_prp(Asie_num(Sucu_fij->text(), typeCode(), QString(), QStringLiteral("C")),
                                      action() == Act::Nuevo, Nume_trb->text());
    Nume_trb->setReadOnly(p.readOnly);
    numbered_ = p.numbered;
    // A proposal of zero or less leaves the box as it was. Otherwise it is padded to eight digits:
    // 42 is written as 00000042.
    if (p.number > 0)
        Nume_trb->setText(QStringLiteral("%1").arg(p.number, 8, 10, QLatin1Char('0')));
    // A type without a numerator proposes the next number of the branch: the save takes the one
    // after when another workstation stores it first, as long as the box still holds it.
    velmor::Nume_mar(Nume_trb, action() == Act::Nuevo && !p.numbered && p.number > 0 ? Nume_trb->text() : QString());
    Nume_trb->selectAll();
}

// Checks a number in one of two ways. With an empty flag it only requires a number other than zero
// and returns the box's text. With a flag it looks the entry up by type and number and returns its
// reference. An empty box under flag N gives "_", meaning accepted without an entry, while under
// other flags it gives an empty string, which callers take as a refusal.
QString FrmASIE::Nume_ctr(QLineEdit* box, const QString& type, const QString& flag)
{
    if (flag.isEmpty()) {
        if (Nume_val(box->text()) != 0) {
            Colr_fnd(box, normalColor());
            return box->text();
        }
        Colr_fnd(box, ErrorColor);
        Mens_box(QStringLiteral("Número Incorrecto !!"), MB::Exclamation);
        return {};
    }
    if (box->text().trimmed().isEmpty()) {
        const bool optional = flag == QLatin1String("N");
        Colr_fnd(box, optional ? normalColor() : ErrorColor);
        return optional ? QStringLiteral("_") : QString();
    }
    const EntryReference found = Asie_ref(Sucu_fij->text(), type + box->text());
    // The two codes keep an entry that exists but is cancelled (IA) apart from one that was not
    // found (II).
    if (!found.found || found.cancelled)
        return Falt_fnc(box, found.found ? QStringLiteral("IA") : QStringLiteral("II"));
    Colr_fnd(box, normalColor());
    return found.reference;
}

// Reads the entry named by the number box into the whole form. It first settles the number, then
// fills rates, related entries, lines and head, and last checks the number and sets the form's
// state through Cons_abm. With no stored entry the same path fills in the defaults of a new one.
void FrmASIE::Nume_lee()
{
    if (atRest() || loading_ || !Nume_trb->isEnabled() || Nume_trb->text().isEmpty())
        return;
    // A counted type draws the number again when saving: a proposal another workstation took
    // meanwhile gives way to the next one free, not to a refusal.
    if (action() == Act::Nuevo && numbered_)
        for (int tries = 0; tries < 1000 && entryKey() != 0; ++tries) {
            // Each try must move forward even if Nume_pro proposes the same number again: with 41
            // taken and 41 proposed, the box gets 42. This runs before loading_ is set, because
            // Nume_pro returns at once under that flag. The count of 1000 keeps the search from
            // running on without end.
            const long long taken = Nume_val(Nume_trb->text());
            Nume_pro();
            if (Nume_val(Nume_trb->text()) <= taken)
                Nume_trb->setText(QStringLiteral("%1").arg(taken + 1, 8, 10, QLatin1Char('0')));
        }
    // Another free number for a new entry already being typed changes only its number: what was
    // typed stays.
    if (action() == Act::Nuevo && Datos()->isEnabled()) {
        Nume_trb->setText(Nume_fmt(Nume_trb->text()));
        // A key of 0 means no entry has this number, so the form returns before anything is
        // reloaded. A number that belongs to a stored entry falls through and is read in full.
        if (entryKey() == 0) {
            if (Nume_ctr(Nume_trb, typeCode(), QString()).isEmpty())
                Datos()->setEnabled(false);
            return;
        }
    }
    // While this is set, Nume_pro and Nume_lee return at once, so filling the boxes cannot start
    // another proposal or reading. There is no return before it is cleared; one added in between
    // would leave the number box without response.
    loading_ = true;
    Nume_trb->setText(Nume_fmt(Nume_trb->text()));
    const int key = entryKey();

    Pari_hoj->setRowCount(0);
    for (const EntryRate& rate : Asie_par(key)) {
        addRow(Pari_hoj);
        const int r = Pari_hoj->rowCount() - 1;
        put(Pari_hoj, r, 0, rate.currency);
        put(Pari_hoj, r, 1, rate.name);
        // The sheet counts this row from one where put counts from zero: the first rate is row 0
        // for put and row 1 here.
        Pari_sht->setAmount(r + 1, 2, Decimal::fromVariant(rate.rate));
    }
    Rela_hoj->setRowCount(0);
    for (const RelatedEntry& related : Asie_rel(key)) {
        addRow(Rela_hoj);
        const int r = Rela_hoj->rowCount() - 1;
        put(Rela_hoj, r, 0, related.type);
        put(Rela_hoj, r, 1, related.number);
        put(Rela_hoj, r, 2, related.date.toString(QStringLiteral("dd/MM/yyyy")));
        put(Rela_hoj, r, 3, related.reference);
        put(Rela_hoj, r, 4, related.detail);
    }

    // The optional is empty when nothing is stored under this number, so every use of head below
    // is guarded by found.
    const std::optional<EntryHead> head = Asie_cab(Sucu_fij->text(), entryId());
    const bool found = head.has_value();
    // An entry in a currency of its own is shown in that currency: a re-save converts it once.
    Cuen_hoj->setRowCount(0);
    for (const EntryRow& line : Asie_lin(Sucu_fij->text(), entryId(), found && head->foreign())) {
        addRow(Cuen_hoj);
        const int r = Cuen_hoj->rowCount() - 1;
        put(Cuen_hoj, r, 0, line.account);
        put(Cuen_hoj, r, 1, line.centre);
        put(Cuen_hoj, r, 2, line.name + (line.centres ? QStringLiteral(" (CC)") : QString()));
        putAmount(Cuen_hoj, r, 3, line.debit);
        putAmount(Cuen_hoj, r, 4, line.credit);
        put(Cuen_hoj, r, 5, line.text);
        putAmount(Cuen_hoj, r, 6, line.amount);
        put(Cuen_hoj, r, 7, line.currency);
        put(Cuen_hoj, r, 8, rate(line.rate));
    }
    // The blank rows for typing are added before the painting loop so that they are painted like
    // the others.
    if (action() == Act::Nuevo)
        for (int i = 0; i < EmptyRows; ++i)
            addRow(Cuen_hoj);
    for (int r = 0; r < Cuen_hoj->rowCount(); ++r)
        paintEditable(Cuen_hoj, r);
    // With an empty grid the current row becomes -1, which means no current cell.
    Cuen_hoj->setCurrentCell(Cuen_hoj->rowCount() > 0 ? 0 : -1, 0);

    Rest_ctl(!found, {{Afec_cbx, found ? head->assignment : QVariant()},
                      {Merc_cbx, found ? head->market : QVariant()},
                      {Refe_trb, found ? head->reference : QVariant()},
                      {Deti_trb, found ? head->detail : QVariant()},
                      {Carp_trb, found ? head->folder : QVariant()},
                      {Nomb_trb_carp, found ? head->folderName : QVariant()},
                      {Renu_trb, found ? head->renumbered : QVariant()},
                      {Actu_trb_usua, found ? head->savedBy : QVariant()}});
    Fini_trb->setText(found ? head->periodFrom.toString(DateShape) : QString());
    Ffin_trb->setText(found ? head->periodTo.toString(DateShape) : QString());
    Deta_trb_->setPlainText(found ? head->notes : QString());
    Actu_trb_fech->setText(found ? head->savedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString());
    Nume_trb->setToolTip(found ? head->key : QString());
    Fech_trb->setDate(found ? head->date : seams().now().date());
    Sele_cbx(Mone_cbx, found ? head->currency : inicio().Mone_par);
    // Date and currency must already be in their boxes: without a stored entry the rate is asked
    // for exactly those two values.
    Pari_trb->setText(
        found ? rate(head->rate)
              : rate(QVariant::fromValue(Pari_fnc(Codi_cbx(Mone_cbx).text(), Fech_trb->date(), inicio().Mone_par))));
    // A new entry takes the rates of its date. Fech_cam empties the rates grid first, so nothing
    // read above is left beside them.
    if (!found && action() == Act::Nuevo)
        Fech_cam();
    loading_ = false;

    // Checked after the filling and after loading_ is cleared. A number of zero disables the data
    // area and skips both Cons_abm and the final Dife_cal.
    if (Nume_ctr(Nume_trb, typeCode(), QString()).isEmpty()) {
        Datos()->setEnabled(false);
        return;
    }
    Cons_abm(action(), found, found && head->cancelled, Datos(), Nume_trb, Fech_trb,
             QStringLiteral("Asiento Contable"));
    Dife_cal();
}

// Brings the head's rate and the whole rates grid to the date in the box. Whatever rates the grid
// held are replaced, including those read from a stored entry.
void FrmASIE::Fech_cam()
{
    Pari_trb->setText(
        rate(QVariant::fromValue(Pari_fnc(Codi_cbx(Mone_cbx).text(), Fech_trb->date(), inicio().Mone_par))));
    Pari_hoj->setRowCount(0);
    for (const EntryRate& day : Pari_dia(Fech_trb->date(), inicio().Mone_par)) {
        addRow(Pari_hoj);
        const int r = Pari_hoj->rowCount() - 1;
        put(Pari_hoj, r, 0, day.currency);
        put(Pari_hoj, r, 1, day.name);
        Pari_sht->setAmount(r + 1, 2, Decimal::fromVariant(day.rate));
    }
}

// Updates only the head's rate, since the rates grid depends on the date and not on the chosen
// currency. With no currency selected the former rate stays.
void FrmASIE::Mone_cam()
{
    if (Codi_cbx(Mone_cbx).isEmpty())
        return;
    Pari_trb->setText(
        rate(QVariant::fromValue(Pari_fnc(Codi_cbx(Mone_cbx).text(), Fech_trb->date(), inicio().Mone_par))));
}

} // namespace velmor
