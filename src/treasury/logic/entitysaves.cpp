/*
 * Reads and writes chosen columns of an entity's two rows, ENTIDADE_PRIN and ENTIDADE_DETA, apart
 * from the entity's own save. Enti_kep has to run before that save and Enti_res after it, because
 * the second puts back what the first read.
 */
#include "treasury/logic/entitysaves.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

namespace velmor {

std::optional<EntityKept> Enti_kep(const QString& entityType, const QString& code)
{
    const Recordset rs = Abre_prm(QStringLiteral("select p.vali_ent_inic, p.vali_ent_fina, p.rest_ent, d.cuen_rgt "
                                                 "from [ENTIDADE_PRIN] p join [ENTIDADE_DETA] d on d.enti_rgt = "
                                                 "p.enti_rgt where p.tent_ent = $1 and p.enti_ent = $2"),
                                  {entityType, code});
    if (!rs.isOpen() || rs.eof())
        return std::nullopt;
    return EntityKept{rs.field(0), rs.field(1), rs.field(2), rs.field(3)};
}

// The detail row is written only after the main row succeeds, so false may leave the first change
// in place until the caller rolls back.
bool Enti_res(int key, const EntityKept& kept)
{
    return Grab_prm(QStringLiteral("update [ENTIDADE_PRIN] set vali_ent_inic = $2, vali_ent_fina = $3, rest_ent = $4 "
                                   "where enti_rgt = $1"),
                    {key, kept.validFrom, kept.validTo, kept.restriction})
           && Grab_prm(QStringLiteral("update [ENTIDADE_DETA] set cuen_rgt = $2 where enti_rgt = $1"),
                       {key, kept.account});
}

bool Alte_grb(int key, const QString& shortName)
{
    return Grab_sql(QStringLiteral("update [ENTIDADE_PRIN] set alte_ent = %1 where enti_rgt = %2")
                        .arg(Lite_nrm(shortName), Lite_rgt(key)));
}

bool Deta_grb(int key, const QString& assignments)
{
    // The assignments enter the statement as they are, so their values must come already quoted.
    // Filling both places in one arg call keeps a "%2" inside a value as text.
    return Grab_sql(
        QStringLiteral("update [ENTIDADE_DETA] set %1 where enti_rgt = %2").arg(assignments, Lite_rgt(key)));
}

} // namespace velmor
