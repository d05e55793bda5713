/*
 * Composes the SQL of the entry lists and of the monthly evolution, and runs the small lookups
 * beside them. The functions ending in _pnt, Asie_sql and the Evol_ pair only return text for the
 * caller to run; the others go to the database themselves. Conditions come from the shared filter
 * helpers, which expect the aliases v, l, c and f, so each from clause must keep those names.
 * Evol_sql and Evol_tot are put together from the same two helpers, which keeps rows and totals on
 * the same lines.
 */
#include "ledgers/logic/entryquery.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"

#include <QDateTime>
#include <QTime>

namespace velmor::ledgers {

QString Afec_pnt() { return QStringLiteral("select afec_rgt as col1, nomb_afe as col2 from [AFECTACI_PRIN]"); }

QString Carp_pnt() { return QStringLiteral("select carp_cpt as col1, nomb_cpt as col2 from [CARPETAS_PRIN]"); }

QString Tasi_pnt(const QString& area)
{
    return QStringLiteral("select tasi_tas as col1, nomb_tas as col2 from [TIPOASIE_PRIN] where area_tas = ")
           + Lite_txt(area);
}

QString Cuen_pnt() { return QStringLiteral("select cuen_cta as col1, nomb_cta as col2 from [CUENTAS_PRIN]"); }

QString Cuen_pnt_fin()
{
    return QStringLiteral("select cuen_cta as col1, nomb_cta as col2 from [CUENTAS_PRIN] where "
                          "[CUENTAS_PRIN].tipo_cta in ('F','R')");
}

QString Asie_sql(const EntryQuery& q)
{
    Filters f = q.filters;
    // Set on a copy, this makes Filt_asi leave out its "v.anul is null" condition; the anul column
    // tells the cancelled entries apart.
    f.cancelled = true;
    QString sql = QStringLiteral("select v.asie_rgx, v.sucu_asi, v.fech_asi as fecha, v.tasi_tas, v.nume_asi, "
                                 "v.renu_asi, v.afec_afe, v.refe_asd, v.deta_asd, v.anul");
    if (q.detailed)
        sql += QStringLiteral(", c.cuen_cta, n.ccnt_ccn, c.nomb_cta, l.debe_asc, l.habe_asc, l.impo_asc, "
                              "l.mone_asc, l.pari_asc, l.obse_asc");
    sql += QStringLiteral(" from [ASIENTOS_VIEW] v");
    // A cancelled entry is listed without its lines: those an older environment kept are no movement.
    if (q.detailed)
        sql += QStringLiteral(" left join [ASIENTOS_CUEN] l on l.asie_rgt = v.asie_rgx and v.anul is null "
                              "left join [CUENTAS_PRIN] c "
                              "on c.cuen_rgt = l.cuen_rgt left join [CENTCONT_PRIN] n on n.ccnt_rgt = l.ccnt_rgt");
    const QTime start = QTime::fromString(q.fromTime, QStringLiteral("HH:mm"));
    const QTime end = QTime::fromString(q.toTime, QStringLiteral("HH:mm"));
    // An empty or unreadable start time drops the query back to whole days, and the end time is
    // then ignored.
    const bool stamped = !q.fromTime.isEmpty() && start.isValid();
    const QString day = stamped ? QStringLiteral("v.alta") : QStringLiteral("v.fech_asi");
    // The alias fecha is pointed at the column the period runs on, so the date shown and the sort
    // order follow the same one.
    sql.replace(QStringLiteral("v.fech_asi as fecha"), day + QStringLiteral(" as fecha"));
    // The folder join is there for Filt_asi, which may name f.carp_cpt. Filt_asi always yields at
    // least the area condition, so each later piece can open with "and". By date, 1 to 31 May
    // becomes from 1 May and before 1 June, which keeps entries of the 31st that carry a time.
    sql += QStringLiteral(" left join [CARPETAS_PRIN] f on f.carp_rgt = v.carp_rgt where ") + Filt_asi(f)
           + (stamped ? QStringLiteral(" and v.alta >= %1 and v.alta <= %2")
                            .arg(Lite_fhr(QDateTime(q.from, start)),
                                 Lite_fhr(QDateTime(q.to, end.isValid() ? end : QTime(23, 59))))
                      : QStringLiteral(" and v.fech_asi >= %1 and v.fech_asi < %2")
                            .arg(Lite_fch(q.from), Lite_fch(q.to.addDays(1))));
    if (q.types != AllTypes)
        sql += QStringLiteral(" and v.tasi_tas") + Filt_sel(q.types);
    // The alias c exists only in the detailed form. A selection of accounts also drops entries
    // that have no line, cancelled ones among them, since their account is Null.
    if (q.detailed && q.accounts != AllAccounts)
        sql += QStringLiteral(" and c.cuen_cta") + Filt_sel(q.accounts);
    sql += QStringLiteral(" order by fecha, v.renu_asi, v.nume_asi, v.asie_rgx");
    if (q.detailed)
        sql += QStringLiteral(", l.item_asc");
    return sql;
}

// Days do not count: November 2023 to February 2024 is 12 + 2 - 11 + 1 = 4, and 31 January to 1
// February is 2. A period ending in the month before its start gives 0.
int Mese_per(const QDate& from, const QDate& to)
{
    return 12 * (to.year() - from.year()) + to.month() - from.month() + 1;
}

namespace {

// The month sums and the from clause of the evolution.
QString evolutionSums(const Evolution& e)
{
    // The months are counted from the start, year and month alike: a period longer than a year
    // never folds two years into one column.
    const QString index = QStringLiteral("((extract(year from v.fech_asi) - %1) * 12 + extract(month from "
                                         "v.fech_asi) - %2 + 1)")
                              .arg(e.from.year())
                              .arg(e.from.month());
    QString sums;
    // From November 2023, a line of February 2024 has index 4 and lands in m04. With no else
    // branch, a month without lines is Null, not 0.
    for (int k = 1; k <= 12; ++k)
        sums += QStringLiteral(", sum(case when %1 = %2 then l.sald_asc end) as m%3")
                    .arg(index)
                    .arg(k)
                    .arg(k, 2, 10, QLatin1Char('0'));
    // Not bound to the twelve columns: in a longer period, lines from the thirteenth month on
    // count here and in no month.
    sums += QStringLiteral(", sum(l.sald_asc) as tot");
    return sums;
}

QString evolutionFrom(const Evolution& e)
{
    // Filt_suc brings branch and market only, so the area and assignments of the filters have no
    // effect on the evolution.
    QStringList where = Filt_suc(e.filters);
    where << QStringLiteral("v.fech_asi >= %1 and v.fech_asi < %2").arg(Lite_fch(e.from), Lite_fch(e.to.addDays(1)));
    if (e.types != AllTypes)
        where << QStringLiteral("v.tasi_tas") + Filt_sel(e.types);
    where << QStringLiteral("c.cuen_cta") + Filt_sel(e.accounts);
    if (const QString folders = Filt_cpt(e.filters.folders); !folders.isEmpty())
        where << folders;
    // Summary entries repeat the entries they gather, so they are left out.
    where << QStringLiteral("v.anul is null") << QStringLiteral("v.area_tas <> 'R'");
    return QStringLiteral(" from [ASIENTOS_VIEW] v join [ASIENTOS_CUEN] l on l.asie_rgt = v.asie_rgx "
                          "join [CUENTAS_PRIN] c on c.cuen_rgt = l.cuen_rgt left join "
                          "[CARPETAS_PRIN] f on f.carp_rgt = v.carp_rgt where ")
           + where.join(QStringLiteral(" and "));
}

} // namespace

QString Evol_sql(const Evolution& e)
{
    const QString order =
        Text_sel(e.accounts) == QLatin1String("nomb_cta") ? QStringLiteral("c.nomb_cta") : QStringLiteral("c.cuen_cta");
    // Grouping by account lists those with at least one balance amount; an account whose movements
    // cancel out to zero still appears.
    return QStringLiteral("select c.cuen_cta, c.nomb_cta") + evolutionSums(e) + evolutionFrom(e)
           + QStringLiteral(" group by c.cuen_cta, c.nomb_cta having count(l.sald_asc) > 0 order by ") + order;
}

// Without a group by, the database returns exactly one row, with Null sums when no line matches.
// The leading 1 is needed because evolutionSums starts with a comma.
QString Evol_tot(const Evolution& e) { return QStringLiteral("select 1") + evolutionSums(e) + evolutionFrom(e); }

// Counts with the journal's own conditions and without joining the lines, so an entry of ten lines
// counts once.
int Diar_cnt(const Journal& j)
{
    return Rspt_sql(QStringLiteral("select count(v.asie_asi) as rspt") + Diar_fil(j)).toInt();
}

int Mayo_cnt(const QString& choice)
{
    // Period and movements play no part here: a chosen account without lines is counted too.
    return Rspt_sql(QStringLiteral("select count(*) as rspt from [CUENTAS_PRIN] c where c.tipo_cta in ('F','R') and "
                                   "c.cuen_cta")
                    + Filt_sel(choice))
        .toInt();
}

std::optional<EntryRef> Asie_ref(const QString& key)
{
    const Recordset rs =
        Abre_rst(QStringLiteral("select a.sucu_asi, t.tasi_tas, a.nume_asi from [ASIENTOS_PRIN] a join "
                                "[TIPOASIE_PRIN] t on t.tasi_rgt = a.tasi_rgt where a.asie_rgt = ")
                 + Lite_rgt(key));
    // A failed query and an unknown key give the same empty result, as does an entry whose type is
    // not in TIPOASIE_PRIN.
    if (!rs.isOpen() || rs.eof())
        return std::nullopt;
    return EntryRef{rs.text(0), rs.text(1), rs.text(2)};
}

bool Conc_lin(const QString& entryKey, const QString& item, bool on)
{
    // The tick takes the database's clock, not the workstation's. An item number is only used
    // together with its entry key, which is why both are in the condition.
    return Grab_sql(
        QStringLiteral("update [ASIENTOS_CUEN] set fech_asc_conc = %1 where asie_rgt = %2 and item_asc = %3")
            .arg(on ? QStringLiteral("now()") : QStringLiteral("Null"), Lite_rgt(entryKey), Lite_num(item)));
}

int Cuen_key(const QString& code)
{
    return Rspt_sql(QStringLiteral("select cuen_rgt as rspt from [CUENTAS_PRIN] where cuen_cta = ") + Lite_nrm(code))
        .toInt();
}

QDate Ulti_asi()
{
    // Read as a date: its text is the regional one, which no ISO reading takes.
    const Recordset rs = Abre_rst(QStringLiteral("select max(fech_asi) as rspt from [ASIENTOS_PRIN]"));
    // The maximum over an empty table is still one row, holding Null, so testing for the end of
    // the recordset is not enough.
    return rs.isOpen() && !rs.eof() && !rs.isNull(0) ? rs.field(0).toDate() : QDate();
}

int Nive_max()
{
    // Text that holds no number, such as an empty answer, becomes 0 in toInt.
    return Rspt_sql(QStringLiteral("select max(nive_ctd) as rspt from [CUENTAS_DETA]")).trimmed().toInt();
}

} // namespace velmor::ledgers
