#pragma once

// The entity's tax id (C.U.I.T.) box: the check when it is left, the warning about a tax id
// another entity holds, the taxpayer registry copy, and the public queries opened in the user's
// browser.
#include "documents/logic/taxids.h"

#include <QString>

class QLineEdit;

namespace velmor::documents {

// Leaving the box: the number checked against the VAT condition (painted and told when wrong,
// the focus not kept), then the warning when another entity holds it (`type` + `code` is the
// entity shown). False when the number was refused.
bool Cuit_lee(QLineEdit* box, const QString& vatCondition, const QString& type, const QString& code);
// The name of the first other entity holding the tax id of the box; "" when none or empty.
QString Cuit_dup(const QLineEdit* box, const QString& type, const QString& code);
// "+" in the box: the registry copy searched by tax id or name; the chosen tax id is written in.
void Cuit_bus(QLineEdit* box);
// "Verificar Existencia de Constancia": the name the registry copy gives the tax id, told.
void Cuit_cns(const QLineEdit* box);
// The public query for the tax id opened in the user's browser; a tax id that is not eleven
// digits is told and nothing opens. False when nothing opened.
bool Taxid_con(TaxidQuery kind, const QString& cuit);

} // namespace velmor::documents
