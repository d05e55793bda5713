#pragma once

// The document form's accounting tab "Contables": the journal entry it proposes and shows, and
// the posting step the accept procedure runs inside the save lock.
#include "documents/docform/logic/documentposting.h"

class QTreeWidget;

namespace velmor {

class FrmGENE;

// Shows the entry in `Cuen_lvw`, amounts through the user's amount mask (the exact values kept).
void Cuen_mue(QTreeWidget* list, const Entry& entry);

// Builds the proposed entry of the document into `Cuen_lvw`: by default the document's own with
// full look-ups (the view of "Ver Asiento"); `quick` gives codes only, as for posting. False
// when an amount found no account and is left out.
bool Asie_arm(FrmGENE& form, EntryMode mode = EntryMode::Document, bool quick = false);
// The button `Asiento`: "Ver Asiento" builds and shows the proposal, "Ocultar" hides it. A type
// that posts nothing, or an amount without account, is told.
void Asie_ver(FrmGENE& form);
// Shows the posted entry of a saved document: date, assignment, reference, detail and lines.
void Asie_mue(FrmGENE& form, int entryKey);

// For the accept procedure, inside the save lock once the header of document `key` is written:
// rebuilds the entry from the form as it is being saved and posts it (documentposting.h,
// `Gene_asie`); the entry posted is then what `Cuen_lvw` shows. True when nothing had to be
// posted or it was posted; false fails the save.
bool Gene_asie(FrmGENE& form, int key, EntryMode mode);
// The same in the mode of the entry last built into `Cuen_lvw` (the companion's after a build in
// mode "I", the document's otherwise).
bool Gene_asie(FrmGENE& form, int key);

} // namespace velmor
