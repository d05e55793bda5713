/*
 * Completes and pads numeric entity codes, runs the server's check on a typed entity, and reads
 * highest and existing codes from ENTIDADE_PRIN. Enti_cmp leaves the padding to Form_ent, and
 * Borr_why turns a delete procedure's answer into a refusal text. The functions share no state.
 */
#include "documents/logic/entities.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "lookups/logic/codes.h"

namespace velmor {

QString Form_ent(long long value, const QString& format)
{
    // Only the zeros of the format are counted, as the least width; its other characters are
    // neither counted nor written.
    return QStringLiteral("%1").arg(value, static_cast<int>(format.count(QLatin1Char('0'))), 10, QLatin1Char('0'));
}

QString Enti_cmp(const QString& typed, const QString& format)
{
    const QString digits = typed.trimmed();
    if (digits.isEmpty())
        return typed;
    for (const QChar c : digits)
        if (!c.isDigit())
            return typed;
    const long long value = Val_num(digits);
    // "000" has the value 0, so it comes back as typed, blanks included, and not padded.
    return value == 0 ? typed : Form_ent(value, format);
}

EntityCheck Enti_chk(const QString& type, const QString& text, const QString& userKey, const QString& scope,
                     const QDate& today)
{
    EntityCheck out;
    const Recordset rs = Ejec_rst(QStringLiteral("Enti_fnc"),
                                  {type, text, userKey.toInt(), scope, today.toString(QStringLiteral("yyyy-MM-dd"))});
    // A closed recordset and one without rows both leave read false and the other members at their
    // defaults.
    if (!rs.isOpen() || rs.eof())
        return out;
    out.read = true;
    out.key = rs.field(0);
    out.code = rs.text(1);
    out.name = rs.text(2);
    out.alerts = !rs.isNull(3);
    out.refusal = rs.text(4).trimmed();
    return out;
}

long long Enti_max(const QString& type)
{
    return Val_num(Prop_tab(QStringLiteral("ENTIDADE_PRIN"), QStringLiteral("enti_ent"), QString(),
                            QStringLiteral("tent_ent = ") + Lite_txt(type)));
}

bool Enti_exi(const QString& type, const QString& code)
{
    return !Rspt_sql(QStringLiteral("select 1 from [ENTIDADE_PRIN] where tent_ent = %1 and enti_ent = %2")
                         .arg(Lite_txt(type), Lite_txt(code)))
                .isEmpty();
}

} // namespace velmor

namespace velmor {

QString Borr_why(const QString& answer)
{
    QString uses = answer.trimmed();
    if (uses.isEmpty() || uses.endsWith(QLatin1String("EXITOSA")))
        return {};
    // "EXISTE EN COMPROBANTE, " is trimmed first, so that its last comma ends the text and is cut
    // here.
    while (uses.endsWith(QLatin1Char(',')))
        uses.chop(1);
    return QStringLiteral("No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de Integridad "
                          "Relacional (")
           + uses + QStringLiteral(") !!");
}

} // namespace velmor
