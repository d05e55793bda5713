/*
 * Stores and reads the issuer of a value type and the cash boxes it works with, each box with an
 * accounting account. Tval_grb replaces the whole set of boxes and Tval_caj reads it back among
 * the boxes not annulled. Enti_tvl and Nomb_tvl only return column text for another statement.
 */
#include "treasury/logic/valuetypes.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

namespace velmor {

// A code that matches no entity stores Null as the issuer, which clears the earlier one. Nothing
// here opens a transaction, so false can come after the old boxes are deleted and the caller must
// roll back.
bool Tval_grb(int type, const QString& entityType, const QString& entityCode, const QList<CashAccount>& boxes)
{
    if (!Grab_prm(QStringLiteral("update [TIPOVALO_PRIN] set enti_rgt = (select enti_rgt from [ENTIDADE_PRIN] "
                                 "where tent_ent = $2 and enti_ent = $3 limit 1) where tval_rgt = $1"),
                  {type, entityType, Norm_txt(entityCode)}))
        return false;
    if (!Grab_prm(QStringLiteral("delete from [TIPOVALO_CAJA] where tval_rgt = $1"), {type}))
        return false;
    // An account code that is not found stores Null and the box stays in the set; Tval_caj shows
    // it with an empty account.
    for (const CashAccount& b : boxes)
        if (!Grab_prm(QStringLiteral("insert into [TIPOVALO_CAJA] (tval_rgt, caja_rgt, cuen_rgt) values ($1, $2, "
                                     "(select cuen_rgt from [CUENTAS_PRIN] where cuen_cta = $3 limit 1))"),
                      {type, b.box, b.account}))
            return false;
    return true;
}

QList<TypeBox> Tval_caj(const QString& typeCode)
{
    // Each box once, followed by its row of the type when it has one.
    QList<TypeBox> out;
    // The order by name, key and mark puts a box's plain row (0) right before its row of the type
    // (1), even when two boxes share a name.
    for (Recordset rs = Abre_prm(
             QStringLiteral("select c.caja_rgt, c.nomb_caj, 0 as mark, '' as cuen_cta, '' as nomb_cta "
                            "from [CAJAS_PRIN] c where c.anul is null union all "
                            "select c.caja_rgt, c.nomb_caj, 1, coalesce(k.cuen_cta, ''), coalesce(k.nomb_cta, '') "
                            "from [TIPOVALO_CAJA] t join [TIPOVALO_PRIN] p on p.tval_rgt = t.tval_rgt "
                            "join [CAJAS_PRIN] c on c.caja_rgt = t.caja_rgt and c.anul is null "
                            "left join [CUENTAS_PRIN] k on k.cuen_rgt = t.cuen_rgt where p.tval_tvl = $1 "
                            "order by 2, 1, 3"),
             {typeCode});
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        if (rs.field(2).toInt() == 0) {
            out.append({rs.text(0), rs.text(1).trimmed(), false, QString(), QString()});
        } else if (!out.isEmpty()) {
            // Fills in the box just appended, which is the right one only because of that order.
            out.last().own = true;
            out.last().account = rs.text(3).trimmed();
            out.last().accountName = rs.text(4).trimmed();
        }
    }
    return out;
}

// An annulled account, or one whose type is neither 'F' nor 'R', gives "" just as an unknown code
// does.
QString Cuen_nom(const QString& code)
{
    return Rspt_sql(QStringLiteral("select nomb_cta from [CUENTAS_PRIN] where cuen_cta = %1 and tipo_cta in "
                                   "('F', 'R') and anul is null")
                        .arg(Lite_txt(code)))
        .trimmed();
}

// Refers to the outer row by the table's own name, so the statement that takes this column must
// select from TIPOVALO_PRIN without an alias. A type with no issuer gets Null.
QString Enti_tvl()
{
    return QStringLiteral("(select enti_ent from [ENTIDADE_PRIN] e where e.enti_rgt = "
                          "[TIPOVALO_PRIN].enti_rgt) as enti_ent_tvl");
}

// Bound to the outer statement in the same way as Enti_tvl.
QString Nomb_tvl()
{
    return QStringLiteral("(select nomb_ent from [ENTIDADE_PRIN] e where e.enti_rgt = "
                          "[TIPOVALO_PRIN].enti_rgt) as nomb_ent_tvl");
}

} // namespace velmor
