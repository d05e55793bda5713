/*
 * Writes one journal entry with its dependent rows as a fixed sequence of SQL statements that
 * stops at the first failure. Grab_asie inserts or finds the header, clears the children of a
 * rewritten entry, runs the start script, stores the header values, rates, notes and lines, brings
 * the summaries up to date, then checks and writes the links and runs the end script. The order
 * matters because later steps read from the tables what earlier ones stored. No transaction is
 * opened here, so the caller has to roll back whenever `ok` comes back false.
 */
#include "accounting/logic/entrysave.h"

#include "accounting/logic/entries.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

#include <QStringList>

namespace velmor::accounting {

namespace {

// The audit part of the header's update: the time of the save and the user who made it.
QString audit() { return QStringLiteral("alta = now(), altabaja = ") + Lite_txt(par().Usua_par); }

// Key 0 means none chosen and is stored as Null.
QString orNull(int key) { return key ? QString::number(key) : QStringLiteral("Null"); }

bool runScript(const QString& text, const QString& key)
{
    // A type without a script counts as success.
    if (text.trimmed().isEmpty())
        return true;
    // For key 57 a stored `set x = "A" where asie_rgt = @ASIE` runs as `set x = 'A' where asie_rgt
    // = 57`. Since every double quote is turned, a script cannot use quoted identifiers.
    QString sql = text;
    sql.replace(QStringLiteral("@ASIE"), key).replace(QLatin1Char('"'), QLatin1Char('\''));
    return Grab_sql(sql);
}

// The summary entries that gather this one lost its old amounts when its lines were deleted;
// they get the new ones, on their line of each account (a line is added for a new account).
bool regather(const QString& k)
{
    // The second condition leaves out a link of the entry to itself, which would add its own
    // amounts to it again.
    const QString gathered =
        QStringLiteral("select asie_rgt from [ASIENTOS_RELA] where asie_rgt_rela = %1 and asie_rgt <> %1").arg(k);
    // Summed per account first, because an entry may have several lines on one account and an
    // update joined to the raw lines would apply only one of them.
    const QString sums = QStringLiteral("(select cuen_rgt, sum(coalesce(debe_asc, 0)) as debe, sum(coalesce(habe_asc, "
                                        "0)) as habe from [ASIENTOS_CUEN] where asie_rgt = %1 and cuen_rgt is not null "
                                        "group by cuen_rgt) g")
                             .arg(k);
    // The right-hand sides see the row as it was before the update, so sald_asc repeats the sums:
    // 100 and 30 stored plus 50 and 0 gathered give 150, 30 and a balance of 120. The insert has
    // to come second; run first, its new lines would match the update and count twice. It numbers
    // them after the summary's highest item, so 5 is followed by 6 and 7.
    return Grab_sql(QStringLiteral("update [ASIENTOS_CUEN] s set debe_asc = coalesce(s.debe_asc, 0) + g.debe, habe_asc "
                                   "= coalesce(s.habe_asc, 0) + g.habe, sald_asc = coalesce(s.debe_asc, 0) + g.debe - "
                                   "coalesce(s.habe_asc, 0) - g.habe from %1 where s.asie_rgt in (%2) and s.cuen_rgt = "
                                   "g.cuen_rgt")
                        .arg(sums, gathered))
           && Grab_sql(
               QStringLiteral("insert into [ASIENTOS_CUEN] (asie_rgt, item_asc, cuen_rgt, debe_asc, habe_asc, "
                              "sald_asc) select r.asie_rgt, (select coalesce(max(x.item_asc), 0) from "
                              "[ASIENTOS_CUEN] x where x.asie_rgt = r.asie_rgt) + row_number() over (partition "
                              "by r.asie_rgt order by g.cuen_rgt), g.cuen_rgt, g.debe, g.habe, g.debe - g.habe "
                              "from (%1) r cross join %2 where not exists (select 1 from [ASIENTOS_CUEN] s where "
                              "s.asie_rgt = r.asie_rgt and s.cuen_rgt = g.cuen_rgt)")
                   .arg(gathered, sums));
}

} // namespace

int Asie_key(const QString& branch, const QString& id)
{
    return Rspt_sql(QStringLiteral("select asie_rgt as rspt from [ASIENTOS_PRIN] where sucu_asi = %1 and asie_asi = %2")
                        .arg(Lite_txt(branch), Lite_txt(id)))
        .toInt();
}

// An empty refusal with `ok` false means that a statement failed; a refusal with text means that a
// rule stopped the save.
Saved Grab_asie(const EntryRecord& e, bool nuevo, int pass)
{
    const QString id = e.type + e.number;
    if (nuevo) {
        // A number taken meanwhile by another workstation is told, not a failed statement.
        if (Asie_key(e.branch, id) != 0)
            return {false, QStringLiteral("Asiento Contable Existente !!")};
        // The row comes from a select, so a type code absent from TIPOASIE_PRIN yields no header.
        if (!Grab_sql(QStringLiteral("insert into [ASIENTOS_PRIN] (sucu_asi, asie_asi, tasi_rgt, nume_asi) select %1, "
                                     "%2, tasi_rgt, %3 from [TIPOASIE_PRIN] where tasi_tas = %4")
                          .arg(Lite_txt(e.branch), Lite_txt(id), Lite_txt(e.number), Lite_txt(e.type))))
            return {};
    }
    const int key = Asie_key(e.branch, id);
    if (key == 0)
        return {false, QStringLiteral("Asiento Contable Inexistente !!")};
    const QString k = QString::number(key);

    // Reconciliation dates are read before the lines are deleted and put back once the new lines
    // exist. They are tied to item number and account, so a line that changes either one loses its
    // tick.
    QList<QPair<QString, QVariant>> ticks;
    if (!nuevo) {
        for (Recordset rs =
                 Abre_rst(QStringLiteral("select item_asc, cuen_rgt, fech_asc_conc from [ASIENTOS_CUEN] where "
                                         "asie_rgt = %1 and fech_asc_conc is not null")
                              .arg(k));
             rs.isOpen() && !rs.eof(); rs.moveNext())
            ticks.append({QStringLiteral("item_asc = %1 and cuen_rgt = %2").arg(rs.text(0), rs.text(1)), rs.field(2)});
        // Only the entry's own links go. The rows in which a summary points at this key stay, and
        // regather relies on them.
        for (const char* t : {"ASIENTOS_OBSE", "ASIENTOS_PARI", "ASIENTOS_CUEN", "ASIENTOS_RELA"})
            if (!Elim_sql(QStringLiteral("delete from [%1] where asie_rgt = %2").arg(QLatin1String(t), k)))
                return {};
    }
    if (!runScript(e.startScript, k))
        return {};

    const QString rate = e.rate.toString();
    // An unknown folder code finds no row in the subselect and ends up as Null, like an empty one.
    const QString folder =
        e.folder.trimmed().isEmpty()
            ? QStringLiteral("Null")
            : QStringLiteral("(select carp_rgt from [CARPETAS_PRIN] where carp_cpt = %1)").arg(Lite_txt(e.folder));
    // The pass number doubles as a day offset: pass 1 of an entry dated 31 December is stored on 1
    // January.
    if (!Grab_sql(QStringLiteral("update [ASIENTOS_PRIN] set fech_asi = %1, fech_asi_fina = %1, %2 where asie_rgt = %3")
                      .arg(Lite_fch(e.date.addDays(pass)), audit(), k))
        || !Grab_sql(
            QStringLiteral("update [ASIENTOS_DETA] set afec_rgt = %1, merc_rgt = %2, carp_rgt = %3, refe_asd = "
                           "%4, deta_asd = %5, pari_asd = %6, mone_asd = %7, fech_asd_alta = now(), fech_asd_inic "
                           "= %9, fech_asd_fina = %10 where asie_rgt = %8")
                .arg(orNull(e.assignment), orNull(e.market), folder, Lite_nrm(e.reference), Lite_nrm(e.detail), rate,
                     Lite_txt(e.currency), k, Lite_fch(e.periodFrom))
                .arg(Lite_fch(e.periodTo))))
        return {};
    // A new entry gets its local currency at rate 1, and that currency is skipped in e.rates so
    // that it is not inserted twice. A rewritten entry stores e.rates as given.
    QStringList rates;
    if (nuevo)
        rates << QStringLiteral("(%1, %2, 1)").arg(k, Lite_txt(e.localCurrency));
    for (const auto& [currency, value] : e.rates)
        if (!nuevo || currency != e.localCurrency)
            rates << QStringLiteral("(%1, %2, %3)").arg(k, Lite_txt(currency), value.toString());
    if (!rates.isEmpty()
        && !Grab_sql(QStringLiteral("insert into [ASIENTOS_PARI] (asie_rgt, mone_asp, pari_asp) values ")
                     + rates.join(QStringLiteral(", "))))
        return {};
    if (!e.notes.trimmed().isEmpty()
        && !Grab_sql(QStringLiteral("insert into [ASIENTOS_OBSE] (asie_rgt, deta_aso) values (%1, %2)")
                         .arg(k, Lite_nrm(e.notes))))
        return {};

    // Clears whatever lines exist by now, such as any the start script wrote, before the typed
    // ones go in.
    if (!Elim_sql(QStringLiteral("delete from [ASIENTOS_CUEN] where asie_rgt = ") + k))
        return {};
    QList<TypedLine> typed;
    for (const EntryRecord::Line& l : e.lines)
        typed << TypedLine{l.debit, l.credit};
    // The loop below pairs stored[i] with lines[i], so Conv_lin has to return one line per typed
    // line, in the same order.
    const QList<StoredLine> stored = Conv_lin(typed, e.rate, pass == 1);
    for (int i = 0; i < e.lines.size(); ++i) {
        const EntryRecord::Line& l = e.lines[i];
        const StoredLine& s = stored[i];
        const QString centre =
            l.centre.isEmpty()
                ? QStringLiteral("Null")
                : QStringLiteral("(select ccnt_rgt from [CENTCONT_PRIN] where ccnt_ccn = %1)").arg(Lite_txt(l.centre));
        if (!Grab_sql(QStringLiteral("insert into [ASIENTOS_CUEN] (asie_rgt, item_asc, cuen_rgt, ccnt_rgt, debe_asc, "
                                     "habe_asc, obse_asc, impo_asc, mone_asc, pari_asc) values (%1, %2, (select "
                                     "cuen_rgt from [CUENTAS_PRIN] where cuen_cta = %3), %4, %5, %6, %7, %8, %9, %10)")
                          .arg(k, QString::number(l.item), Lite_txt(l.account), centre, s.debit.toString(2),
                               s.credit.toString(2), Lite_nrm(l.text), s.amount.toString(2), Lite_txt(e.currency))
                          .arg(rate)))
            return {};
    }
    for (const auto& [where, when] : ticks)
        if (!Grab_sql(QStringLiteral("update [ASIENTOS_CUEN] set fech_asc_conc = %1 where asie_rgt = %2 and %3")
                          .arg(Lite_fhr(when), k, where)))
            return {};
    // Needs the new lines in the table, since regather sums them from there.
    if (!nuevo && !regather(k))
        return {};
    // An entry is gathered by one entry at most: the server takes a deleted line out of the one
    // entry that links to it. An opening entry carries its closing's links, written in this save.
    QStringList ids;
    for (const auto& [type, number] : e.links)
        ids << Lite_txt(type + number);
    if (!ids.isEmpty()) {
        // Links held by this entry or by its closing entry do not count as taken; a closing of 0
        // exempts no further entry.
        const QString taken =
            Rspt_sql(QStringLiteral("select a.asie_asi as rspt from [ASIENTOS_RELA] r join "
                                    "[ASIENTOS_PRIN] a on a.asie_rgt = r.asie_rgt_rela where "
                                    "r.asie_rgt not in (%1, %4) and a.sucu_asi = %2 and "
                                    "a.asie_asi in (%3) limit 1")
                         .arg(k, Lite_txt(e.branch), ids.join(QLatin1Char(',')), QString::number(e.closing)));
        // The header and the lines are already written at this point, so this refusal needs the
        // same rollback as a failed statement.
        if (!taken.isEmpty())
            return {false, QStringLiteral("El Asiento ") + taken.trimmed()
                               + QStringLiteral(" ya Está Relacionado con Otro Asiento !!")};
    }
    // The links are numbered from 1 in the order given, and their keys are looked up in the
    // entry's own branch.
    QStringList links;
    for (int i = 0; i < e.links.size(); ++i)
        links << QStringLiteral(
                     "(%1, %2, (select asie_rgt from [ASIENTOS_PRIN] where sucu_asi = %3 and asie_asi = %4))")
                     .arg(k, QString::number(i + 1), Lite_txt(e.branch),
                          Lite_txt(e.links[i].first + e.links[i].second));
    if (!links.isEmpty()
        && !Grab_sql(QStringLiteral("insert into [ASIENTOS_RELA] (asie_rgt, item_asr, asie_rgt_rela) values ")
                     + links.join(QStringLiteral(", "))))
        return {};
    if (!runScript(e.endScript, k))
        return {};
    return {true, {}, key};
}

} // namespace velmor::accounting
