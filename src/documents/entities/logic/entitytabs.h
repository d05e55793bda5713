#pragma once

// Statements and texts of the entity form's side tabs that need no windows: the history lists,
// the document number shown, and the addresses of the public queries by tax id.
#include <QString>
#include <QUrl>

namespace velmor::documents {

// The history list of an entity for the tab key ("C" documents, "A" article lines, "V" values),
// newest first, limited to what the user may see; empty for another key.
QString Hist_sql(const QString& tab, int user, const QString& type, const QString& code);
// The column spec of the tab's list; empty for another key.
QString Hist_cols(const QString& tab);
// The number as the lists show it: point of issue, "-", number; the number alone without a point.
QString Hist_num(const QString& point, const QString& number);

// The public queries by tax id: the taxpayer's registration certificate and the debtors' list.
enum class TaxidQuery { Registration, Debtors };
// The eleven digits of a tax id typed with or without its dashes; empty when it is anything else.
QString Taxid_dig(const QString& cuit);
// The query's address for the tax id, its host taken from the workstation settings; invalid
// when the tax id is not eleven digits.
QUrl Taxid_url(TaxidQuery kind, const QString& cuit);

} // namespace velmor::documents
