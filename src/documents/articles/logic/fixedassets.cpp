/*
 * Numbers, checks and stores fixed assets, which are articles of the type AssetType. Bien_num and
 * Bien_cod give codes their zero-filled form, and Bien_max reads from the codes already stored. A
 * save is spread over several functions: Bien_act passes the general data to the article
 * procedure, Bien_det writes what belongs to an asset alone, and Bien_prc runs a script taken from
 * Bien_scr. The last two need the article's key, so the article must exist first.
 */
#include "documents/articles/logic/fixedassets.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "lookups/logic/codes.h"

#include <QStringList>

namespace velmor {

namespace {

QString dateText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString(); }

// The key of an account by its code, as a literal: Null for none or a code no account has.
QString accountKey(const QString& code)
{
    return QStringLiteral("(select c.cuen_rgt from [CUENTAS_PRIN] c where c.cuen_cta = %1)").arg(Lite_nrm(code));
}

} // namespace

// Six digits is a minimum width: 123 gives "000123", while 1234567 keeps its seven digits.
QString Bien_num(long long number) { return QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0')); }

// Only a text made wholly of digits is taken as an asset number, so "45" becomes "000045" and
// matches the stored form. An empty text or one such as "A45" is only normalized.
QString Bien_cod(const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return Norm_txt(typed);
    for (const QChar c : text)
        if (!c.isDigit())
            return Norm_txt(typed);
    return Bien_num(Val_num(text));
}

// The condition limits the search to assets, so codes of other article types do not affect the
// numbering.
long long Bien_max()
{
    return Val_num(Prop_tab(QStringLiteral("ARTICULO_PRIN"), QStringLiteral("arti_art"), QString(),
                            QStringLiteral("tart_art = ") + Lite_txt(AssetType)));
}

// An article stored without a type answers "?", which keeps it apart from a code that no article
// has, answered with "".
QString Arti_tip(const QString& code)
{
    const Recordset rs = Abre_rst(
        QStringLiteral("select coalesce(tart_art, '?') from [ARTICULO_PRIN] where arti_art = ") + Lite_nrm(code));
    return rs.isOpen() && !rs.eof() ? rs.text(0).trimmed() : QString();
}

// The account must be of type F or R and not cancelled; the count is compared as text because the
// query's answer is a string.
bool Cuen_bien(const QString& code)
{
    return Rspt_sql(QStringLiteral("select count(*) from [CUENTAS_PRIN] where cuen_cta = %1 "
                                   "and tipo_cta in ('F','R') and anul is Null")
                        .arg(Lite_nrm(code)))
           != QLatin1String("0");
}

// A missing type gives three empty scripts, which Bien_prc accepts as nothing to do.
AssetScripts Bien_scr()
{
    const Recordset rs =
        Abre_rst(QStringLiteral("select proc_tar_cntr, proc_tar_inic, proc_tar_fina from [TIPOARTI_PRIN] "
                                "where tart_tar = ")
                 + Lite_txt(AssetType));
    if (!rs.isOpen() || rs.eof())
        return {};
    return {rs.text(0), rs.text(1), rs.text(2)};
}

// A blank script counts as done, so a caller can run all three without testing which ones exist.
bool Bien_prc(const QString& script, const QString& key)
{
    if (script.trimmed().isEmpty())
        return true;
    QString sql = script;
    sql.replace(QStringLiteral("@Arti"), Lite_rgt(key)).replace(QLatin1Char('"'), QLatin1Char('\''));
    return Grab_sql(sql);
}

// The fifteen places follow the order that Arti_par uses for the same procedure. An asset fills
// only the first of the three accounts; its amortisation and accumulated accounts are written by
// Bien_det. The two zeros are the MRP flag and the lead time.
QString Bien_act(const QString& action, const FixedAsset& asset, const QString& userKey)
{
    QStringList args{action,
                     Norm_txt(asset.code),
                     AssetType,
                     Norm_txt(asset.name),
                     asset.taxCategory,
                     Norm_txt(asset.assetAccount),
                     QString(),
                     QString(),
                     Norm_txt(asset.note),
                     Norm_txt(asset.details),
                     QStringLiteral("0"),
                     QStringLiteral("0"),
                     dateText(asset.validFrom),
                     dateText(asset.validTo),
                     userKey};
    return Ejec_ret(QStringLiteral("ARTICULO_ACTU"), args);
}

// The insert adds the asset row only when it is missing, so the update after it has a row to
// change and a second save does not duplicate it. The ARTICULO_CONT row is not created here and
// must already exist. The chain stops at the first statement that fails, and no transaction is
// opened here, so undoing the earlier ones rests with the caller.
bool Bien_det(const QString& key, const FixedAsset& asset)
{
    const QString regi = Lite_rgt(key);
    return Grab_sql(QStringLiteral("insert into [ARTICULO_BIEN] (arti_rgt) select %1 where not exists "
                                   "(select 1 from [ARTICULO_BIEN] where arti_rgt = %1)")
                        .arg(regi))
           && Grab_sql(QStringLiteral("update [ARTICULO_BIEN] set fech_arb_comp = %1, fech_arb_baja = %2, "
                                      "valo_arb = %3, porc_arb_amor = %4 where arti_rgt = %5")
                           .arg(Lite_fch(asset.purchased), Lite_fch(asset.retired), Lite_num(asset.value),
                                Lite_num(asset.rate), regi))
           && Grab_sql(QStringLiteral("update [ARTICULO_CONT] set cuen_rgt_amor = %1, cuen_rgt_acum = %2 "
                                      "where arti_rgt = %3")
                           .arg(accountKey(asset.amortisationAccount), accountKey(asset.accumulatedAccount), regi));
}

} // namespace velmor
