/*
 * Builds the statements that follow values through their documents and runs the small reads and
 * updates around them. Cval_sql only returns text, for the caller to run, while most of the other
 * functions go to the database themselves. Anul_tgl and Tene_cmb change a value and rely on the
 * caller's transaction. In the functions that return an optional, an empty one is a different
 * answer from one that holds false or Null.
 */
#include "treasury/logic/valuequeries.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"

#include <QTime>

namespace velmor {

namespace {

// The value's latest movement, which names its document.
const QString LastMovement =
    QStringLiteral(" left join [COMPVALO_PRIN] m on m.valo_rgt = v.valo_rgx and m.ocur_cov = v.ocur_vad");

QString dayAfter(const QDate& d) { return Lite_fch(d.addDays(1)); }

// Both days included.
QString inPeriod(const QString& column, const QDate& from, const QDate& to)
{
    // From 1 to 31 May this asks for 1 May or later and before 1 June, so a time late on 31 May
    // counts. The leading " and " means it has to follow an existing condition.
    return QStringLiteral(" and %1 >= %2 and %1 < %3").arg(column, Lite_fch(from), dayAfter(to));
}

// An empty or unreadable time becomes midnight at the start of the day. As the end of a period,
// "24:00" therefore stops where that day begins.
QString moment(const QDate& day, const QString& time)
{
    const QTime t = QTime::fromString(time, QStringLiteral("HH:mm"));
    return Lite_fhr(QDateTime(day, t.isValid() ? t : QTime(0, 0)));
}

} // namespace

QString Eval_key(const QString& code)
{
    return Rspt_sql(QStringLiteral("select eval_rgt from [ESTAVALO_PRIN] where eval_evl = ") + Lite_txt(code));
}

// The kinds are tested in turn, and one that is not PNT, CVE, CVP or CVO is treated as CVD. Only
// CVE looks at q.period; CVP, CVO and CVD apply the days whatever it says, and PNT has no period
// at all.
QString Cval_sql(const ValueQuery& q)
{
    // Over the tables themselves: the views' other joins cost more than the rows they add.
    if (q.kind == cval::PNT) {
        // Reads the movements of the value, leaving out those of annulled documents. The issuer's
        // table is joined only when asked for, since the conditions on "ie" are added in that case
        // alone.
        QString sql =
            QStringLiteral("select c.comp_rgt, m.movi_cov, c.fech_com, t.tcom_tcm, c.nume_com, e.enti_ent, "
                           "e.nomb_ent, d.obse_cod, m.ocur_cov, m.item_cov from [VALORES_PRIN] v "
                           "join [VALORES_DETA] vd on vd.valo_rgt = v.valo_rgt%1 "
                           "join [COMPVALO_PRIN] m on m.valo_rgt = v.valo_rgt "
                           "join [COMPROBA_PRIN] c on c.comp_rgt = m.comp_rgt "
                           "join [COMPROBA_DETA] d on d.comp_rgt = c.comp_rgt "
                           "join [TIPOCOMP_PRIN] t on t.tcom_rgt = c.tcom_rgt "
                           "join [ENTIDADE_PRIN] e on e.enti_rgt = c.enti_rgt "
                           "where v.tval_rgt = %2 and v.nume_val = %3")
                .arg(q.byIssuer ? QStringLiteral(" join [ENTIDADE_PRIN] ie on ie.enti_rgt = vd.enti_rgt") : QString(),
                     QString::number(q.type), Lite_nrm(q.number));
        // These conditions are filled in before they are appended, so a "%1" within the number
        // already in the statement is not mistaken for a placeholder.
        if (q.byIssuer)
            sql += QStringLiteral(" and ie.tent_ent = %1 and ie.enti_ent = %2")
                       .arg(Lite_txt(q.entityType), Lite_nrm(q.entityCode));
        return sql + QStringLiteral(" and c.anul is null order by m.ocur_cov, v.valo_rgt");
    }
    // Shared by the kinds below; PNT has returned already, as it names a single type.
    const QString types = QStringLiteral(" and v.tval_rgt") + Filt_sel(q.types, QStringLiteral("v.tval_rgt"));
    if (q.kind == cval::CVE) {
        // Both forms of CVE use the same columns after m.comp_rgt, so the list reads them alike.
        const QString columns =
            QStringLiteral("v.fech_vad, v.enti_ent, v.nomb_ent, v.tval_tvl, v.nume_val, v.impo_vad, v.obse_vad, "
                           "v.tent_ent_orig, v.enti_ent_orig, v.nomb_ent_orig, v.tent_ent_dest, v.enti_ent_dest, "
                           "v.nomb_ent_dest, v.usua_usu, v.nomb_caj, v.valo_rgx");
        QString sql;
        // The start time alone chooses the form; an end time without it is ignored. Without times
        // the state is the one the value has now, and a value with no movement still comes, with a
        // Null document.
        if (q.fromTime.isEmpty()) {
            sql =
                QStringLiteral("select m.comp_rgt, %1 from [VALORES_VIEW] v%2 where v.eval_rgt = %3 and v.anul is null")
                    .arg(columns, LastMovement, QString::number(q.state));
            if (q.period)
                sql += inPeriod(QStringLiteral("v.fech_vad"), q.from, q.to);
        } else {
            // Every time the value entered the state, by the creation time of the document.
            sql = QStringLiteral("select m.comp_rgt, %1 from [COMPVALO_PRIN] m "
                                 "join [COMPROBA_VIEW] c on c.comp_rgx = m.comp_rgt "
                                 "join [VALORES_VIEW] v on v.valo_rgx = m.valo_rgt "
                                 "where m.eval_rgt_actu = %2 and v.anul is null")
                      .arg(columns, QString::number(q.state));
            // The two moments bound one unbroken span: 1 May 08:00 to 2 May 12:00 includes the
            // night between, not the same hours of each day.
            if (q.period)
                sql += QStringLiteral(" and c.alta between %1 and %2")
                           .arg(moment(q.from, q.fromTime), moment(q.to, q.toTime));
        }
        // The same condition as in Tval_pnt, so the list keeps to the types offered there.
        sql += QStringLiteral(" and v.nume_tvl_soli = 1") + types;
        if (q.box)
            sql += QStringLiteral(" and v.caja_rgt = ") + QString::number(q.box);
        if (q.holder)
            sql += QStringLiteral(" and v.usua_rgt = ") + QString::number(q.holder);
        return sql + QStringLiteral(" order by v.fech_vad, v.valo_rgx");
    }
    if (q.kind == cval::CVP)
        return QStringLiteral(
                   "select v.fech_vad, v.enti_ent, v.nomb_ent, v.tval_tvl, v.nume_val, v.impo_vad, "
                   "v.obse_vad, v.tent_ent_dest, v.enti_ent_dest, v.nomb_ent_dest, v.valo_rgx, m.comp_rgt "
                   "from [VALORES_VIEW] v%1 where v.eval_evl = 'E' and v.tent_tvl = 'CUE'%2 and v.enti_ent%3%4 "
                   "order by v.fech_vad, v.valo_rgx")
            .arg(LastMovement, inPeriod(QStringLiteral("v.fech_vad"), q.from, q.to),
                 Filt_sel(q.entities, QStringLiteral("v.enti_ent")), types);
    // CVO, CVD: the entity the values came from or went to, and the one on the other side.
    const bool origin = q.kind == cval::CVO;
    // For CVO the search goes by enti_rgt_orig and the columns shown end in "_dest"; for CVD the
    // two change places. The column positions stay the same for both.
    const QString searched = origin ? QStringLiteral("enti_rgt_orig") : QStringLiteral("enti_rgt_dest");
    const QString other = origin ? QStringLiteral("_dest") : QStringLiteral("_orig");
    return QStringLiteral("select v.valo_rgx, v.fech_vad, v.enti_ent, v.nomb_ent, v.tval_tvl, v.nume_val, v.impo_vad, "
                          "v.obse_vad, v.tent_ent%1, v.enti_ent%1, v.nomb_ent%1, m.comp_rgt "
                          "from [VALORES_VIEW] v join [ENTIDADE_PRIN] x on x.enti_rgt = v.%2%3 "
                          "where x.tent_ent = %4 and x.enti_ent = %5%6%7 order by v.fech_vad, v.valo_rgx")
        .arg(other, searched, LastMovement, Lite_txt(q.entityType), Lite_nrm(q.entityCode),
             inPeriod(QStringLiteral("v.fech_vad"), q.from, q.to), types);
}

QString Eval_cod(const QString& stateKey)
{
    return Rspt_sql(QStringLiteral("select eval_evl from [ESTAVALO_PRIN] where eval_rgt = ") + Lite_rgt(stateKey))
        .trimmed();
}

QString Tval_ten(const QString& typeKey)
{
    return Rspt_sql(QStringLiteral("select tent_tvl from [TIPOVALO_PRIN] where tval_rgt = ") + Lite_rgt(typeKey))
        .trimmed();
}

// Type and number decide alone, so a value of another issuer with that number counts. An empty
// result means the question went unanswered and must not be read as a free number.
std::optional<bool> Valo_exi(int type, const QString& number)
{
    const Recordset rs = Abre_prm(QStringLiteral("select 1 from [VALORES_PRIN] where tval_rgt = $1 and nume_val = $2"),
                                  {type, Norm_txt(number)});
    if (!rs.isOpen())
        return std::nullopt;
    return !rs.eof();
}

QString Tval_pnt() { return QStringLiteral("select tval_rgt, nomb_tvl from [TIPOVALO_PRIN] where nume_tvl_soli = 1"); }

QString Enti_pnt(const QString& entityType)
{
    // In SQL a comparison with Null is not true for any row, so a missing kind gives an empty list
    // without a statement of its own.
    return QStringLiteral("select enti_ent, nomb_ent from [ENTIDADE_PRIN] where tent_ent = ")
           + (entityType.isEmpty() ? QStringLiteral("Null") : Lite_txt(entityType));
}

std::optional<QList<QVariant>> Deta_val(int type, const QString& number, bool byIssuer, const QString& entityType,
                                        const QString& entityCode)
{
    QString sql =
        QStringLiteral("select valo_rgx, tval_tvl, nume_val, emis_vad, impo_vad, mone_vad, pari_vad, "
                       "fech_vad_emis, fech_vad, fech_vad_acre, clea_vad, nomb_caj, eval_evl, ocur_vad, anul, "
                       "obse_vad, nomb_ent, nomb_ent_orig, nomb_ent_dest from [VALORES_VIEW] "
                       "where tval_rgt = $1 and nume_val = $2");
    // The arguments follow the order of the placeholders, so $3 and $4 and their two values have
    // to be added together.
    QList<QVariant> args{type, Norm_txt(number)};
    if (byIssuer) {
        sql += QStringLiteral(" and tent_ent = $3 and enti_ent = $4");
        args << entityType << Norm_txt(entityCode);
    }
    const Recordset rs = Abre_prm(sql + QStringLiteral(" order by valo_rgx limit 1"), args);
    if (!rs.isOpen() || rs.eof())
        return std::nullopt;
    QList<QVariant> fields;
    // Copies the columns in select order, and the caller goes by position: valo_rgx is 0, eval_evl
    // is 12. A column added in the middle would shift those after it.
    for (int i = 0; i < rs.fieldCount(); ++i)
        fields << rs.field(i);
    return fields;
}

// Anul_tgl does not ask this itself, so the caller has to do so before annulling or restoring.
bool Anul_vok(const QString& valueKey)
{
    if (valueKey.isEmpty())
        return false;
    return Rspt_sql(QStringLiteral("select count(*) from [VALORES_VIEW] v join [CHEQUERA_VALO] c on "
                                   "c.valo_rgt = v.valo_rgx where v.valo_rgx = %1 and v.eval_evl in ('Q', "
                                   "'C')")
                        .arg(Lite_rgt(valueKey)))
               .toInt()
           != 0;
}

std::optional<QVariant> Anul_tgl(int valueKey)
{
    // One update both tests and flips the mark, so a second call undoes the first. The returned
    // value is the new one: an optional that holds Null means restored, an empty optional means no
    // row was changed.
    const Recordset rs =
        Abre_prm(QStringLiteral("update [VALORES_PRIN] set anul = case when anul is null then "
                                "date_trunc('second', localtimestamp) end where valo_rgt = $1 returning anul"),
                 {valueKey});
    if (!rs.isOpen() || rs.eof())
        return std::nullopt;
    return rs.field(0);
}

QString Tene_val(const QString& valueKey)
{
    return Rspt_sql(QStringLiteral("select usua_rgt from [VALORES_PRIN] where valo_rgt = ") + Lite_rgt(valueKey));
}

std::optional<QVariant> Tene_cmb(int valueKey, std::optional<int> holder)
{
    // The inner select sees the holder just written, so the login is the new one's. No holder is
    // bound as Null and gives a Null login, which is still a success.
    const Recordset rs =
        Abre_prm(QStringLiteral("update [VALORES_PRIN] v set usua_rgt = $2 where valo_rgt = $1 returning "
                                "(select usua_usu from [USUARIOS_PRIN] u where u.usua_rgt = v.usua_rgt)"),
                 {valueKey, holder ? QVariant(*holder) : QVariant()});
    if (!rs.isOpen() || rs.eof())
        return std::nullopt;
    return rs.field(0);
}

} // namespace velmor
