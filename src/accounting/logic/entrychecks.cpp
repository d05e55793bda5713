/*
 * Checks an entry being typed against the stored tables and writes nothing. Asie_anu hands back
 * its statement; the other functions run theirs at once. A row that is not there comes back as
 * false, an empty text or a default struct, so callers test for those values.
 */
#include "accounting/logic/entrychecks.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

namespace velmor::accounting {

bool Fech_per(const QDate& day)
{
    const Recordset rs =
        Abre_rst(QStringLiteral("select fech_par_infe, fech_par_supe from [PARAMETR_PRIN] where usua_rgt = 0"));
    // Without the null tests a blank start would become an invalid QDate, which sorts before every
    // valid date and would let the day pass.
    return rs.isOpen() && !rs.eof() && !rs.isNull(0) && !rs.isNull(1) && rs.field(0).toDate() <= day
           && day <= rs.field(1).toDate();
}

QString Asie_cmp(const QString& branch, const QString& id)
{
    // One document is enough to tie the entry to its source, hence the limit.
    return Rspt_sql(QStringLiteral("select c.comp_rgt as rspt from [COMPROBA_PRIN] c join [ASIENTOS_PRIN] a on "
                                   "a.asie_rgt = c.asie_rgt where a.sucu_asi = %1 and a.asie_asi = %2 limit 1")
                        .arg(Lite_txt(branch), Lite_txt(id)));
}

QString Asie_anu(int key)
{
    return QStringLiteral("select anul from [ASIENTOS_PRIN] where asie_rgt = ") + Lite_rgt(key);
}

EntryReference Asie_ref(const QString& branch, const QString& id)
{
    // The left join finds an entry that has no detail row too; its reference is then blank.
    const Recordset rs = Abre_rst(QStringLiteral("select d.refe_asd, p.anul from [ASIENTOS_PRIN] p left join "
                                                 "[ASIENTOS_DETA] d on d.asie_rgt = p.asie_rgt where p.asie_asi = %1 "
                                                 "and p.sucu_asi = %2")
                                      .arg(Lite_txt(id), Lite_txt(branch)));
    if (!rs.isOpen() || rs.eof())
        return {};
    return {true, !rs.isNull(1), rs.text(0)};
}

QString Tasi_cod(const QString& typed)
{
    return Rspt_sql(QStringLiteral("select tasi_tas as rspt from [TIPOASIE_PRIN] where tasi_tas = ") + Lite_nrm(typed))
        .trimmed();
}

TypeScripts Tasi_prc(const QString& type)
{
    // Takes the code through Lite_txt, where Tasi_cod uses Lite_nrm for a typed one, so pass the
    // stored form that Tasi_cod returns.
    const Recordset rs = Abre_rst(QStringLiteral("select proc_tas_cntr, proc_tas_inic, proc_tas_fina from "
                                                 "[TIPOASIE_PRIN] where tasi_tas = %1")
                                      .arg(Lite_txt(type)));
    if (!rs.isOpen() || rs.eof())
        return {};
    return {rs.text(0), rs.text(1), rs.text(2)};
}

QString Ccnt_cta(const QString& account, const QString& centre)
{
    // The centre must be linked to this account: one that merely exists gives "".
    return Rspt_sql(QStringLiteral("select n.ccnt_ccn as rspt from [CUENTAS_CCNT] x join [CUENTAS_PRIN] c on "
                                   "c.cuen_rgt = x.cuen_rgt join [CENTCONT_PRIN] n on n.ccnt_rgt = x.ccnt_rgt where "
                                   "c.cuen_cta = %1 and n.ccnt_ccn = %2")
                        .arg(Lite_nrm(account), Lite_nrm(centre)));
}

} // namespace velmor::accounting
