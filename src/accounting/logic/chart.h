#pragma once

// The rules of the chart of accounts that hold without a screen: codes, display texts, the tree.
#include "lookups/logic/patientkey.h"

#include <QList>
#include <QString>

namespace velmor::accounting {

// The width of every account code.
inline constexpr int AccountWidth = 10;

// A code typed on the chart form: normalised, then completed with zeros to ten characters and
// cut to ten ("11" is "1100000000").
QString Cuen_cod(const QString& typed);
// The display text of an account: two blanks per level, then its name.
QString Cuen_exh(int level, const QString& name);
// True when `parent` is `account` or one of the accounts below it: that parent would close a
// cycle in the tree. Keys; 0 for none.
bool Cuen_cic(int account, int parent);
// The key of the account of the code, read (0 when there is none); as a value of a statement,
// Cuen_sub.
int Cuen_key(const QString& code);
// The level of the account of the code (0 when there is none or it holds none).
int Cuen_niv(const QString& code);

// The name of the account of the code; "" for a blank code or one that is none.
QString Cuen_nmb(const QString& code);
// The number of accounts the account of the code groups (those whose parent it is).
int Cuen_dep(const QString& code);
// The parent's code as the account's detail is read: a column of the detail's reading.
QString Cuen_mdr();
// The statement of the chart form's centres: the centres not cancelled, by name, each with its key,
// its name, and whether the account (its key; 0 for a new one) keeps it.
QString Ccnt_can(int account);
// Inside the caller's save: the account's (its key) centres required only with centres, and its
// detail: level, parent (a code; none when blank) and display text.
bool Cuen_grb(int account, bool centresRequired, int level, const QString& parent, const QString& name);

// The chart listing's picker: the accounts down to the level, code as col1 and name as col2.
QString Lcta_pin(int level);
// A line of the chart listing: the account as the sheet shows it, indented three blanks a level.
struct ChartLine {
    QString shown, level, type, parent, remarks;
};
// The accounts down to the level among those chosen (a multi-selection, Filt_sel), ordered by
// name when the selection is labelled by name, else by code; and their count.
QList<ChartLine> Lcta_lin(int level, const QString& choice);
int Lcta_cnt(int level, const QString& choice);

} // namespace velmor::accounting
