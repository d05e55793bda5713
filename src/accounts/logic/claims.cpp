/*
 * Stores the claims made to an entity about its dues, writes their history out as text, and keeps
 * the entity's free-text notes. A claim is one RECLAMOS_PRIN row plus a RECLAMOS_COMP row per due,
 * tied by the recl_rgt key that the first insert returns, so the main row has to go in first. The
 * history reads both tables back joined to the document, due date and user. The notes are a plain
 * and a rich text in ENTIDADE_DETA, written together and read back as one. Nothing is held in
 * memory between calls: the database is the shared state.
 */
#include "accounts/logic/claims.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"

#include <QDateTime>

namespace velmor::accounts {

namespace {

// Midnight counts as "no time given", so a pure date prints without hours. A null value gives an
// invalid time, which differs from midnight, and ends as an empty string.
QString when(const QVariant& v)
{
    const QDateTime t = v.toDateTime();
    return t.time() == QTime(0, 0) ? t.date().toString(QStringLiteral("dd/MM/yyyy"))
                                   : t.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

} // namespace

// Returns the new claim's key, or 0 as soon as the main row or one of the dues fails to be
// written.
int Recl_ins(const Claim& claim, const QString& plain, int user, const QString& userName)
{
    // The visible number is the highest key plus one, zero-padded to eight digits: after key 41
    // comes "00000042". The dues are linked by the returned key, not by this number.
    const QString number = QStringLiteral("%1").arg(
        Rspt_sql(QStringLiteral("select coalesce(max(recl_rgt), 0)+1 from [RECLAMOS_PRIN]")).toInt(), 8, 10,
        QLatin1Char('0'));
    // An entity or user of 0 means none and is stored as null.
    Recordset rs =
        Abre_prm(QStringLiteral("insert into [RECLAMOS_PRIN] (recl_rec, fech_rec, fech_rec_prox, enti_rgt, "
                                "usua_rgt, text_rec, text_rec_rtfs, alta, altabaja) values ($1, now(), "
                                "$2, $3, $4, $5, $6, now(), $7) returning recl_rgt"),
                 {number, claim.nextCall.toString(Qt::ISODate), claim.entity ? QVariant(claim.entity) : QVariant(),
                  user ? QVariant(user) : QVariant(), plain, claim.rich, Norm_txt(userName)});
    if (!rs.isOpen() || rs.eof())
        return 0;
    const int key = rs.text(0).toInt();
    for (const ClaimDue& d : claim.dues)
        if (!Grab_sql(QStringLiteral("insert into [RECLAMOS_COMP] (recl_rgt, comp_rgt, item_rcc, impo_rcc) values "
                                     "(%1, %2, %3, %4)")
                          .arg(Lite_rgt(key), Lite_rgt(d.document), Lite_num(d.item), Lite_num(d.amount.toString()))))
            return 0;
    return key;
}

// The joins give one row per due, with the claim's own columns repeated on each. Newest claims
// come first; an entity without rows gives an empty string.
QString Recl_his(int entity)
{
    QString out;
    int previous = 0;
    for (Recordset rs = Abre_rst(
             QStringLiteral("select [RECLAMOS_PRIN].recl_rgt, [RECLAMOS_PRIN].fech_rec, [RECLAMOS_PRIN].fech_rec_prox, "
                            "[USUARIOS_PRIN].nomb_usu, COMPROBA_VIEW.tcom_tcm, COMPROBA_VIEW.punt_com, "
                            "COMPROBA_VIEW.nume_com, [COMPVENC_PRIN].fech_coc_venc, [RECLAMOS_PRIN].text_rec, "
                            "[RECLAMOS_COMP].impo_rcc from [RECLAMOS_PRIN] inner join [RECLAMOS_COMP] on "
                            "[RECLAMOS_COMP].recl_rgt=[RECLAMOS_PRIN].recl_rgt inner join COMPROBA_VIEW on "
                            "COMPROBA_VIEW.comp_rgx=[RECLAMOS_COMP].comp_rgt inner join [COMPVENC_PRIN] on "
                            "[COMPVENC_PRIN].comp_rgt=[RECLAMOS_COMP].comp_rgt and "
                            "[COMPVENC_PRIN].item_coc=[RECLAMOS_COMP].item_rcc inner join [USUARIOS_PRIN] on "
                            "[USUARIOS_PRIN].usua_rgt=[RECLAMOS_PRIN].usua_rgt where [RECLAMOS_PRIN].enti_rgt=%1 "
                            "order by [RECLAMOS_PRIN].fech_rec desc, [RECLAMOS_PRIN].recl_rgt desc, "
                            "[RECLAMOS_COMP].comp_rgt, [RECLAMOS_COMP].item_rcc")
                 .arg(Lite_rgt(entity)));
         !rs.eof(); rs.moveNext()) {
        const QString amount = Form_num(rs.field(9), QStringLiteral("###,###,##0.00")).rightJustified(15, u' ');
        const QString line = rs.text(4) + QStringLiteral("  ") + rs.text(5) + QLatin1Char('-') + rs.text(6)
                             + QStringLiteral("     ") + when(rs.field(7)) + amount.right(15) + QStringLiteral("\r\n");
        const int key = rs.text(0).toInt();
        // A heading is written only when the key changes, which relies on the query's order: the
        // key follows the date there, so two claims of the same moment don't interleave their
        // dues. A claim with three dues gives one heading with the first due, then two indented
        // lines.
        if (key != previous) {
            previous = key;
            out += QStringLiteral(" - = - = - = - = - = - = - = - = - = - = - = - = - = -\r\n") + when(rs.field(1))
                   + QStringLiteral("      ") + rs.text(3) + QString(21, u' ') + QStringLiteral("Prox. LLamado: ")
                   + when(rs.field(2)) + QStringLiteral("\r\n") + rs.text(8) + QStringLiteral("\r\n")
                   + QStringLiteral("Reclamo : ") + line;
        } else {
            out += QString(17, u' ') + line;
        }
    }
    return out;
}

QString Info_lee(int entity)
{
    Recordset rs = Abre_rst(
        QStringLiteral("select deta_end, deta_end_rtfs from [ENTIDADE_DETA] where enti_rgt=%1").arg(Lite_rgt(entity)));
    if (rs.eof())
        return {};
    // The rich text wins; the plain one serves notes that have no rich version.
    return rs.text(1).isEmpty() ? rs.text(0) : rs.text(1);
}

bool Info_grb(int entity, const QString& plain, const QString& rich)
{
    // The plain text alone decides emptiness, since rich text can carry markup with no words in
    // it. Blank notes set both columns to null, so no leftover rich text is read back.
    const bool empty = plain.trimmed().isEmpty();
    return Grab_prm(QStringLiteral("update [ENTIDADE_DETA] set deta_end=$1, deta_end_rtfs=$2 where enti_rgt=$3"),
                    {empty ? QVariant() : QVariant(plain), empty ? QVariant() : QVariant(rich), entity});
}

} // namespace velmor::accounts
