#pragma once

// The statements of a document's confirmation that run inside the save lock: its code, the
// header's arguments, the type's scripts, the characteristics, and the companion cash document
// or application document that a sale, a purchase, a collection or a payment may carry.
#include "documents/docform/logic/documentview.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velmor::docaccept {

// The 35 arguments of COMPROBA_ACTU for the document the view shows; for "Abrir" the last is the
// key of the document loaded (Comp_rgx), which the re-save rewrites.
QStringList Head_arg(const DocumentView& view, const QString& action, const QString& code, const QString& userKey);

// Whether a header still names the document "Abrir" loaded: the stored branch and code of that key.
enum class Loaded { Named, Missing, Other };
Loaded Comp_abi(int loadedKey, const QString& branch, const QString& code);

// A document created next to the main one: its type, point, number and code.
struct Companion {
    QString type, point, number, code;
};
// Its header arguments: those of the main document but for its own key parts, and for the
// totals, which an application document carries as 0.
QStringList Comp_arg(const DocumentView& view, const Companion& companion, bool withTotals, const QString& userKey);

// Writes a header; the document key, 0 when the call failed or found no document.
int Grab_cab(const QStringList& args);
// The number of a new document, drawn inside the lock by the statement that writes its header:
// the lock is then held for no round trip between the two. The code is its text before the
// number (args 3), the number, and `codeAfter`; the number is drawn as Nume_drw draws it.
struct Draw {
    QString point, entityKey; // as Nume_drw takes them
    QString codeAfter;
    int width = 0; // a longer number writes nothing: it would be stored cut
};
struct NewHeader {
    int key = 0;    // 0 when nothing was written
    QString number; // the document's number ("" when the call failed)
    bool taken = false;
};
// Writes the header of a new document unless its branch and code (args 2 and 3) are saved
// already, drawing its number first when `draw` is given. Nothing written: `taken` tells the code
// saved already, a number longer than draw->width comes back as drawn, and a failed call leaves
// the number empty.
NewHeader Grab_new(const QStringList& args, const Draw* draw = nullptr);

// A type's script with the document key in place of "@COMP" (the marker as written, in capitals)
// and apostrophes in place of double quotes.
QString Proc_txt(const QString& script, int key);
// Runs it when it is not empty; true when it ran or there was none.
bool Proc_run(const QString& script, int key);

// The parts of the document as its writers take them.
docwriters::DocumentParts Part_doc(const DocumentView& view);

// A chosen characteristic option and its text.
struct Characteristic {
    int option = 0;
    QString text;
};
// Writes the options chosen, each text normalised; one too long for its column was refused
// before the save.
bool Grab_car(int key, const QList<Characteristic>& chosen);

// Which document goes with the main one.
enum class Related { None, Cash, Applications };
Related Rela_tip(const QString& area, int spotValues, bool spotDetailShown, int applications);
// Its type code: "COC" for an ingress, "PAC" otherwise; "APV" for collections, "APC" for payments.
QString Rela_tcm(Related kind, const QString& area, const QString& movement);

// True when the document type of the code exists (a companion of a type that does not would be
// saved without one).
bool Tipo_exi(const QString& type);
// Draws the next number of a type inside the lock, as eight digits ("" when the call failed).
QString Nume_drw(const QString& branch, const QString& type, const QString& point, const QString& entityKey);
// The next number of a type no numerator governs, after the highest one saved, read inside the
// lock, as eight digits: what a new document takes when the number proposed to it was saved
// meanwhile by another workstation. "" when a numerator governs or the call failed.
QString Nume_sig(const QString& branch, const QString& type, const QString& point, const QString& entityKey);
// The point of issue a companion of `type` takes: the main one's when the type is numbered per point.
QString Punt_rel(const QString& type, const QString& mainPoint);
// Drafts the companion's code with a number drawn for it.
Companion Comp_new(const QString& branch, const QString& type, const QString& mainPoint, const QString& entityKey);

// The current-account sign (ccte_tcm: -1, 0, 1) of the document type of the code; 0 when none.
int Tipo_cte(const QString& type);
// The two application lines by which a cash companion applies itself to its main document, each
// on the side the applications panel shows that document: "Debe" for a type that adds to the
// account, "Haber" for one that takes from it (`companionSign`, `mainSign` their types' signs), so
// that each clears its own instalment.
docwriters::Rows Apli_cmp(const QString& companionType, const QString& mainType, const QString& applied,
                          int companionKey, int mainKey, int companionSign, int mainSign);
// The application lines an application document writes: lines without a document key take the main one's.
docwriters::Rows Apli_doc(docwriters::Rows applications, int mainKey);

// A saved companion's type, point, number and code as stored (all empty when it is gone): a
// re-save writes it again under them.
Companion Comp_sav(int key);

// Links the main document to its companion or application document.
bool Rela_grb(int mainKey, int relatedKey);
// The related document's key of a saved document while it stands (0 when none, or cancelled).
int Rela_key(int key);
// The standing related document's code of a saved document, for its output ("" when none).
QString Rela_cod(int key);
// The number a saved document was given (branch, type, point, number, entity key), as stored.
docwriters::DocumentNumber Nume_doc(int key);
// True while the saved document of the key exists.
bool Comp_exi(int key);

} // namespace velmor::docaccept
