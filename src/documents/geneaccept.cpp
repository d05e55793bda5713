// The document form's section: accepting a document.
#include "documents/FrmGENE.h"
#include "documents/documentsection.h"

namespace velmor {

DocumentSection* Gene_acep(FrmGENE& form) { return new DocumentSection(form); }

// Conf_abm stands first, so it is called even for an empty action, which then gives false.
// Swapping the two operands would skip that call.
bool FrmGENE::Aceptacion_Gene(const QString& action) { return Conf_abm() && !action.isEmpty(); }

bool FrmGENE::Vali_frm(const QString& action) { return Form::Vali_frm(action); }

bool FrmGENE::Guar_frm(const QString& action) { return Form::Guar_frm(action); }

bool FrmGENE::Grab_frm(const QString& action)
{
    Q_UNUSED(action);
    return refuse(QStringLiteral("No se Pudo Completar la Grabación, No se Registró Ningún Cambio !!"));
}

QStringList FrmGENE::confirmedActions() const { return Form::confirmedActions(); }

} // namespace velmor
