// The journal-entry form's related entries: the panel that links one, the reversal it proposes,
// and the base entries a summary entry gathers.
#include "accounting/FrmASIE.h"
#include "accounting/entrycells.h"
#include "accounting/logic/entries.h"
#include "accounting/logic/entrychecks.h"
#include "accounting/logic/entryproposals.h"
#include "accounting/logic/entryrelated.h"
#include "admin/dispatch.h"
#include "framework/FrmMDIS.h"
#include "framework/combos.h"
#include "framework/panels.h"
#include "framework/vocabulary.h"
#include "lookups/logic/codes.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolBar>

namespace velmor {

using namespace accounting;
using namespace entrycells;

// Replaces both grids with what Resu_pro proposes for the type, assignment and dates on the form.
// Unless an entry is being created or opened, with a type chosen and both dates valid, it returns
// early and leaves the grids as they are. Lines already in the accounting grid are dropped, not
// merged.
void FrmASIE::Resu_arm()
{
    const QDate from = typedDate(Fini_trb), to = typedDate(Ffin_trb);
    if ((action() != Act::Nuevo && action() != Act::Abrir) || Codi_cbx(Tasr_cbx).isEmpty() || !from.isValid()
        || !to.isValid())
        return;
    // The entries of the base type not gathered yet by another entry.
    const SummaryProposal p =
        Resu_pro(Sucu_fij->text(), Codi_cbx(Tasr_cbx).text(), Codi_cbx(Afec_cbx).text(), from, to, entryKey());
    Rela_hoj->setRowCount(0);
    for (const RelatedEntry& related : p.entries) {
        addRow(Rela_hoj);
        const int r = Rela_hoj->rowCount() - 1;
        put(Rela_hoj, r, 0, related.type);
        put(Rela_hoj, r, 1, related.number);
        put(Rela_hoj, r, 2, related.date.toString(DateShape));
        put(Rela_hoj, r, 3, related.reference);
        put(Rela_hoj, r, 4, related.detail);
    }
    Cuen_hoj->setRowCount(0);
    for (const ProposedLine& line : p.lines)
        addLine(Cuen_hoj, line);
    Dife_cal();
}

void FrmASIE::Rela_cmd(const QString& word)
{
    Item_hoj(word, Rela_bar, Rela_hoj, Rela_act, Rela_dat);
    // The accounting lines are proposed from the related entries, so a deletion clears them all
    // instead of leaving lines of an entry that is no longer linked.
    if (word == Act::Eliminar) {
        Cuen_hoj->setRowCount(0);
        Dife_cal();
    } else if (word == Act::Ver && Rela_hoj->currentRow() >= 0) {
        const int r = Rela_hoj->currentRow();
        // The related entry opens in a second instance of this same class, which is why its
        // private boxes can be filled directly. Type and number are set before Most_frm shows it.
        if (auto* f = qobject_cast<FrmASIE*>(newForm(QStringLiteral("FrmASIE")))) {
            f->Aasi_fij->setProperty("Tag", QStringLiteral("D"));
            Sele_cbx(f->Tasi_cbx, text(Rela_hoj, r, 0));
            f->Nume_trb->setText(text(Rela_hoj, r, 1));
            Most_frm(f, QStringLiteral("FAA"), QString(), true, Act::Ver);
        }
    } else if (word == Act::VerComprobante) {
        Cuen_cmd(Act::VerComprobante);
    }
}

// Completes the panel after one of its fields is typed. Rela_dat holds type, number, date,
// reference and detail at 0 to 4, in the same order as the grid's columns. Field 0 only normalises
// the type; otherwise the number is looked up and fills fields 2 to 4.
void FrmASIE::Rela_lee(int field)
{
    if (entryText(Rela_dat[field]).contains(QLatin1Char('+')))
        return;
    if (field == 0) {
        setEntryText(Rela_dat[0], Tasi_cod(entryText(Rela_dat[0])));
        return;
    }
    auto* number = static_cast<QLineEdit*>(Rela_dat[1]);
    // Padded to eight digits, so 57 becomes 00000057, before it is joined to the type as the
    // identifier to look up.
    number->setText(QStringLiteral("%1").arg(Val_num(number->text()), 8, 10, QLatin1Char('0')));
    const QString type = entryText(Rela_dat[0]);
    // Called for its colouring of the box and its handling of a missing or cancelled entry; the
    // text it puts in the reference field is replaced below.
    setEntryText(Rela_dat[3], Nume_ctr(number, type, QStringLiteral("O")));
    std::optional<RelatedEntry> related = Asie_res(Sucu_fij->text(), type + number->text());
    // A cancelled entry was told as such: it shows nothing to take.
    if (Nume_val(number->text()) <= 0 || Asie_ref(Sucu_fij->text(), type + number->text()).cancelled)
        related.reset();
    setEntryText(Rela_dat[2], related ? related->date.toString(DateShape) : QString());
    setEntryText(Rela_dat[3], related ? related->reference : QString());
    setEntryText(Rela_dat[4], related ? related->detail : QString());
}

void FrmASIE::Rela_ok()
{
    // A cancelled entry is never related: it moved nothing to reverse or gather.
    const bool valid = !entryText(Rela_dat[0]).isEmpty()
                       && (!entryText(Rela_dat[2]).isEmpty() || !entryText(Rela_dat[1]).isEmpty())
                       && !Asie_ref(Sucu_fij->text(), entryText(Rela_dat[0]) + entryText(Rela_dat[1])).cancelled;
    Item_hoj_ok(Rela_bar, Rela_hoj, Rela_act, Rela_dat, valid);
    // The lines become the reversal of the related entry of the current row.
    Cuen_hoj->setRowCount(0);
    // Taken after Item_hoj_ok, which may have changed the grid. With no current row the accounting
    // lines stay empty.
    const int r = Rela_hoj->currentRow();
    if (r < 0)
        return;
    for (const ProposedLine& line : Asie_rev(Sucu_fij->text(), text(Rela_hoj, r, 0) + text(Rela_hoj, r, 1)))
        addLine(Cuen_hoj, line);
}

} // namespace velmor
