/*
 * Turns bed transits into statements: it reads a patient's current bed, tells whether a re-save
 * may move him, keeps the fulfilment marks, slots and current bed in step with a save or a
 * deletion, and lists pending transits. A re-save asks Tran_mue first, and the answer travels as
 * `moves` in TransitMove to Tran_grb, which runs after the row is written. Tran_eli undoes the
 * same three things before the row is deleted. The state shared by these calls is in the tables,
 * not in memory, so their order against the row's own write matters.
 */
#include "inpatient/admissions/logic/transits.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "inpatient/beds/logic/beds.h"

#include <QTime>

namespace velmor::inpatient {

namespace {

// Cuts the seconds off and leaves the date and minute as they are; an invalid moment stays
// invalid.
QDateTime toMinute(const QDateTime& t) { return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute())); }

// A null column gives an invalid QDateTime, which callers can tell from a real moment with
// isValid().
QDateTime moment(const Recordset& rs, const char* column)
{
    const QVariant v = rs.field(QString::fromLatin1(column));
    return v.isNull() ? QDateTime() : v.toDateTime();
}

} // namespace

// Both ends are cut to the minute before they are subtracted: 10:00:50 to 10:30:10 counts 30 and
// passes, 10:00 to 10:29 counts 29 and is short. An exit before the entry gives a negative count,
// and an invalid moment gives 0 from secsTo, so both are reported as short.
bool Peri_cor(const QDateTime& entry, const QDateTime& exit)
{
    return toMinute(entry).secsTo(toMinute(exit)) / 60 < 30;
}

// The bed comes from the patient's row and the last slot from every slot he holds, whichever bed
// it is in, so the two can belong to different beds.
std::optional<CurrentBed> Plaz_act(int patient)
{
    Recordset rs = Abre_rst(QStringLiteral("select b.tpla_rgt, p.plaz_rgt, max(d.fech_pld) as last_slot "
                                           "from [PACIENTE_PRIN] p "
                                           "inner join [PLAZAS_PRIN] b on b.plaz_rgt = p.plaz_rgt "
                                           "inner join [PLAZAS_DISP] d on d.paci_rgt = p.paci_rgt "
                                           "where p.paci_rgt = %1 group by b.tpla_rgt, p.plaz_rgt")
                                .arg(patient));
    // The "group by" matters here: without a match it gives no row at all, where a bare max()
    // would give one row of nulls and eof() would not tell.
    if (rs.eof())
        return std::nullopt;
    return CurrentBed{rs.field(QStringLiteral("tpla_rgt")).toInt(), rs.field(QStringLiteral("plaz_rgt")).toInt(),
                      moment(rs, "last_slot")};
}

// One count answers all the conditions together. Later transits are found by a higher number, not
// by a later time. A null never compares as true in SQL: a transit with no destination bed
// therefore gives false, while a null exit lets no extension stand in the way.
bool Tran_mue(const QString& number)
{
    return Rspt_sql(QStringLiteral(
                        "select count(*) from [TRANSITO_PRIN] t inner join [PACIENTE_PRIN] p on p.paci_rgt = "
                        "t.paci_rgt inner join [INTERNAC_DETA] d on d.inte_rgt = p.inte_rgt where t.tran_tra = %1 "
                        "and t.anul is null and t.plaz_rgt_dest = p.plaz_rgt and t.fech_tra_ingr >= d.fech_itd_inic "
                        "and not exists (select 1 from [TRANSITO_PRIN] l where l.paci_rgt = t.paci_rgt "
                        "and l.tipo_tra in ('ING','TRA') and l.anul is null and l.plaz_rgt_dest is not null "
                        "and l.tran_tra > t.tran_tra) and not exists (select 1 from [PRORROGA_PRIN] r "
                        "inner join [PRORROGA_DETA] e on e.pror_rgt = r.pror_rgt where r.inte_rgt = p.inte_rgt "
                        "and r.anul is null and e.fech_pgd_fina > t.fech_tra_egre)")
                        .arg(Lite_txt(number)))
               .toInt()
           > 0;
}

// The marks are set on every save, moved or not; slots and bed follow only for a move. The first
// statement that fails ends the chain and gives false.
bool Tran_grb(const TransitMove& t)
{
    const QString number = Lite_txt(t.number);
    // The kind chooses what can be fulfilled: an "ING" looks for a "RES", any other kind for an
    // "ING" or "TRA". With no earlier candidate the subquery is null and the second update touches
    // no row.
    const QString fulfilled = t.kind == QLatin1String("ING") ? QStringLiteral("'RES'") : QStringLiteral("'ING','TRA'");
    // The mark moves to the latest earlier candidate there is now, cancelled or fulfilled ones
    // included: a transit saved again never fulfils one that came after it.
    if (!Grab_sql(
            QStringLiteral("update [TRANSITO_PRIN] set tran_tra_cump = Null where tran_tra_cump = %1").arg(number))
        || !Grab_sql(QStringLiteral("update [TRANSITO_PRIN] set tran_tra_cump = %1 where tran_tra = "
                                    "(select max(tran_tra) from [TRANSITO_PRIN] where paci_rgt = %2 "
                                    "and tran_tra < %1 and tipo_tra in (%3))")
                         .arg(number, QString::number(t.patient), fulfilled)))
        return false;
    // The marks are already written at this point, so a transit without a destination, or one
    // superseded since, is complete here. Past it the order counts: the patient's later slots are
    // freed before the destination's are taken, or the freeing would also drop the ones just
    // marked. An entry at 10:00 frees from 10:01.
    if (t.destination <= 0 || !t.moves)
        return true;
    // The patient's slots that start after the entry minute are freed.
    return Libe_des(t.patient, t.entry.addSecs(60)) && Marc_pla(t.destination, t.entry, t.exit, t.patient, SlotOccupied)
           && Grab_sql(QStringLiteral("update [PACIENTE_PRIN] set plaz_rgt = %1 where paci_rgt = %2")
                           .arg(t.destination)
                           .arg(t.patient));
}

// The slots are freed whatever `moves` says; only the return to the origin bed depends on it. An
// origin of 0 writes Null, which leaves the patient without a current bed. The transits marked as
// fulfilled are found by this transit's number.
bool Tran_eli(const TransitMove& t)
{
    // The origin is his bed again only when he still lies where this transit took him.
    return Libe_pla(t.destination, t.entry, t.exit, t.patient, SlotOccupied)
           && (!t.moves
               || Grab_sql(QStringLiteral("update [PACIENTE_PRIN] set plaz_rgt = %1 where paci_rgt = %2")
                               .arg(t.origin > 0 ? QString::number(t.origin) : QStringLiteral("Null"))
                               .arg(t.patient)))
           && Grab_sql(QStringLiteral("update [TRANSITO_PRIN] set tran_tra_cump = Null where tran_tra_cump = %1")
                           .arg(Lite_txt(t.number)));
}

// Any mode other than "ING" is listed as exits.
QList<FutureTransit> Cons_tra(const QString& mode, const QDate& today, const QString& types, const QString& beds)
{
    QString condition = QStringLiteral(" and [TIPOPLAZ_PRIN].tpla_tpl") + Filt_sel(types);
    // A planned admission may name a type and no bed yet, and its left join then gives a null
    // plaz_pla. No painting of beds would hold for that null, so the default one adds no condition
    // and keeps such admissions in the list.
    if (beds != AllBeds)
        condition += QStringLiteral(" and [PLAZAS_PRIN].plaz_pla") + Filt_sel(beds);
    const QString columns = QStringLiteral(
        "select [TRANSITO_PRIN].tipo_tra, [TRANSITO_PRIN].tran_tra, [TRANSITO_PRIN].fech_tra_ingr, "
        "[TRANSITO_PRIN].fech_tra_egre, [TIPOPLAZ_PRIN].nomb_tpl, [PLAZAS_PRIN].nomb_pla, [PACIENTE_PRIN].paci_pac, "
        "[PACIENTE_PRIN].nomb_pac, [OBRASOCI_PRIN].nomb_obr, [TRANSITO_PRIN].fech_tra_otor, "
        "[TRANSITO_PRIN].usua_tra_otor from [TRANSITO_PRIN] ");
    // Inner joins: a transit whose patient or coverage is not found is left out.
    const QString patient =
        QStringLiteral(" inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt = [TRANSITO_PRIN].paci_rgt"
                       " inner join [OBRASOCI_PRIN] on [OBRASOCI_PRIN].obra_rgt = [PACIENTE_PRIN].obra_rgt");
    const QString from = Lite_fch(today);
    // Admissions are the pending "RES" rows, their type read from the transit itself because the
    // bed is optional; they count from the entry. Exits are pending "ING" and "TRA" rows, their
    // type read through the bed, which must exist; they count from the exit, so a stay begun last
    // week and ending tomorrow is listed.
    const QString sql =
        mode == QLatin1String("ING")
            ? columns
                  + QStringLiteral(
                      "inner join [TIPOPLAZ_PRIN] on [TIPOPLAZ_PRIN].tpla_tpl = [TRANSITO_PRIN].tpla_tra_dest"
                      " left join [PLAZAS_PRIN] on [PLAZAS_PRIN].plaz_rgt = [TRANSITO_PRIN].plaz_rgt_dest")
                  + patient
                  + QStringLiteral(" where [TRANSITO_PRIN].tipo_tra = 'RES' and [TRANSITO_PRIN].tran_tra_cump is Null"
                                   " and [TRANSITO_PRIN].fech_tra_ingr >= %1 and [TRANSITO_PRIN].anul is Null")
                        .arg(from)
            : columns
                  + QStringLiteral("inner join [PLAZAS_PRIN] on [PLAZAS_PRIN].plaz_rgt = [TRANSITO_PRIN].plaz_rgt_dest"
                                   " inner join [TIPOPLAZ_PRIN] on [TIPOPLAZ_PRIN].tpla_rgt = [PLAZAS_PRIN].tpla_rgt")
                  + patient
                  + QStringLiteral(" where [TRANSITO_PRIN].tipo_tra in ('ING','TRA') and "
                                   "[TRANSITO_PRIN].tran_tra_cump is Null and [TRANSITO_PRIN].fech_tra_egre >= %1"
                                   " and [TRANSITO_PRIN].anul is Null")
                        .arg(from);
    QList<FutureTransit> out;
    // Both modes are sorted by the entry, exits too.
    Recordset rs = Abre_rst(sql + condition + QStringLiteral(" order by [TRANSITO_PRIN].fech_tra_ingr"));
    // The values go in by position, so their order must stay that of FutureTransit's fields.
    for (; !rs.eof(); rs.moveNext())
        out << FutureTransit{rs.text(QStringLiteral("tipo_tra")),
                             rs.text(QStringLiteral("tran_tra")),
                             moment(rs, "fech_tra_ingr"),
                             moment(rs, "fech_tra_egre"),
                             rs.text(QStringLiteral("nomb_tpl")),
                             rs.text(QStringLiteral("nomb_pla")),
                             rs.text(QStringLiteral("paci_pac")),
                             rs.text(QStringLiteral("nomb_pac")),
                             rs.text(QStringLiteral("nomb_obr")),
                             moment(rs, "fech_tra_otor"),
                             rs.text(QStringLiteral("usua_tra_otor"))};
    return out;
}

} // namespace velmor::inpatient
