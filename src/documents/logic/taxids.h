#pragma once

// The public queries by tax id, which the entity form and the document's values panel open: the
// taxpayer's registration certificate and the debtors' list.
#include <QString>
#include <QUrl>

namespace velmor::documents {

// The public queries by tax id: the taxpayer's registration certificate and the debtors' list.
enum class TaxidQuery { Registration, Debtors };
// The eleven digits of a tax id typed with or without its dashes; empty when it is anything else.
QString Taxid_dig(const QString& cuit);
// The query's address for the tax id, its host taken from the workstation settings; invalid
// when the tax id is not eleven digits.
QUrl Taxid_url(TaxidQuery kind, const QString& cuit);

} // namespace velmor::documents
