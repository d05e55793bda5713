/*
 * Finds, reads and overwrites the stored templates. Plnt_det and Plnt_grb match the code exactly,
 * letter case included, so a typed code goes through Plnt_cod first to get its stored spelling.
 */
#include "reports/logic/templates.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

namespace velmor {

QString Plnt_bus()
{
    return QStringLiteral("select plnt_pln, nomb_pln, obse_pln from [PLANTILL_PRIN] "
                          "where [PLANTILL_PRIN].nomb_pln like #tecl# and [PLANTILL_PRIN].anul is Null "
                          "order by nomb_pln limit 1000");
}

QString Plnt_cod(const QString& typed)
{
    const QString code = Norm_txt(typed);
    if (code.isEmpty())
        return code;
    // Codes may differ only in case: the exact match sorts first because true precedes false in
    // descending order.
    Recordset rs = Abre_prm(QStringLiteral("select plnt_pln from [PLANTILL_PRIN] where upper(plnt_pln) = upper($1) "
                                           "order by plnt_pln = $1 desc, plnt_pln limit 1"),
                            {code});
    // With no match the normalised code comes back unchanged; whether it exists shows in
    // Plnt_det's found.
    return rs.isOpen() && !rs.eof() ? rs.text(0) : code;
}

StoredTemplate Plnt_det(const QString& code)
{
    StoredTemplate out;
    Recordset rs =
        Abre_prm(QStringLiteral("select tipo_pln, deta_pln from [PLANTILL_PRIN] where plnt_pln = $1"), {code});
    if (!rs.isOpen() || rs.eof())
        return out;
    out.found = true;
    out.kind = rs.field(0).toString().trimmed();
    out.body = rs.field(1).toByteArray();
    return out;
}

bool Plnt_grb(const QString& code, const QString& kind, const QByteArray& body)
{
    // Only updates: a code without a row gets none inserted.
    return Grab_prm(QStringLiteral("update [PLANTILL_PRIN] set tipo_pln = $1, deta_pln = $2 where plnt_pln = $3"),
                    {kind, body, code});
}

} // namespace velmor
