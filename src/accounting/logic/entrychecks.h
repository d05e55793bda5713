#pragma once

// The checks of a journal entry against what is stored: the date window of the parameters, an
// entry posted by a document, the reference of an entry typed by its number, an entry type, a
// cost centre of an account and the type's scripts.
#include <QDate>
#include <QString>

namespace velmor::accounting {

// Whether `day` lies in the window the general parameters give (both days inside); a window
// with either end blank lets no day in.
bool Fech_per(const QDate& day);

// The key of the document that posted the entry of the branch and identifier ("" when it was
// entered by hand): such an entry is changed through its document only.
QString Asie_cmp(const QString& branch, const QString& id);

// The statement that reads whether the entry `key` is cancelled (its one column `anul`).
QString Asie_anu(int key);

// The entry of the branch and identifier as a typed number finds it.
struct EntryReference {
    bool found = false, cancelled = false;
    QString reference;
};
EntryReference Asie_ref(const QString& branch, const QString& id);

// The entry type's code as stored, for a typed code ("" when there is none).
QString Tasi_cod(const QString& typed);

// The scripts the entry type runs around its save, as stored; all empty for an unknown type.
struct TypeScripts {
    QString control, start, end;
};
TypeScripts Tasi_prc(const QString& type);

// The cost centre's code when it is one of the account's ("" otherwise).
QString Ccnt_cta(const QString& account, const QString& centre);

} // namespace velmor::accounting
