/*
 * Reads a stored entry back, its head, lines and rates for the form and a separate reading for
 * print. Head, lines and print find the entry by branch and identifier, Asie_par by its key.
 * EntryHead::foreign tells from the head whether the entry has a foreign rate, the question behind
 * the flag Asie_lin takes, so the head comes first. Columns are fetched by position: a change to a
 * select list must be carried into the indexes below it.
 */
#include "accounting/logic/entryreads.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

namespace velmor::accounting {

// The rate decides, not the currency code: none or 1 counts as local, 1.25 as foreign.
bool EntryHead::foreign() const { return !rate.isNull() && Decimal::fromVariant(rate) != Decimal(1); }

std::optional<EntryHead> Asie_cab(const QString& branch, const QString& id)
{
    // Notes and folder come through left joins, so an entry without them is still found and those
    // fields stay blank.
    const Recordset rs =
        Abre_rst(QStringLiteral("select v.asie_rgx, v.afec_rgt, v.merc_rgt, v.fech_asd_inic, v.fech_asd_fina, "
                                "v.refe_asd, v.deta_asd, c.carp_cpt, c.nomb_cpt, o.deta_aso, v.renu_asi, v.altabaja, "
                                "v.alta, v.fech_asi, v.mone_asd, v.pari_asd, v.anul from [ASIENTOS_VIEW] v left join "
                                "[ASIENTOS_OBSE] o on o.asie_rgt = v.asie_rgx left join [CARPETAS_PRIN] c on "
                                "c.carp_rgt = v.carp_rgt where v.sucu_asi = %1 and v.asie_asi = %2")
                     .arg(Lite_txt(branch), Lite_txt(id)));
    if (!rs.isOpen() || rs.eof())
        return std::nullopt;
    EntryHead h;
    h.key = rs.text(0);
    h.assignment = rs.field(1);
    h.market = rs.field(2);
    // A null end of the period becomes an invalid QDate, which callers can tell with isValid().
    h.periodFrom = rs.isNull(3) ? QDate() : rs.field(3).toDate();
    h.periodTo = rs.isNull(4) ? QDate() : rs.field(4).toDate();
    // Kept as the field's variant and not as text, so a null column can still be told from an
    // empty one.
    h.reference = rs.field(5);
    h.detail = rs.field(6);
    h.folder = rs.field(7);
    h.folderName = rs.field(8);
    h.notes = rs.text(9);
    h.renumbered = rs.field(10);
    h.savedBy = rs.field(11);
    h.savedAt = rs.isNull(12) ? QDateTime() : rs.field(12).toDateTime();
    h.date = rs.field(13).toDate();
    h.currency = rs.text(14).trimmed();
    h.rate = rs.field(15);
    // Any value in `anul` marks the entry as cancelled; what it holds is not looked at.
    h.cancelled = !rs.isNull(16);
    return h;
}

QList<EntryRow> Asie_lin(const QString& branch, const QString& id, bool foreign)
{
    QList<EntryRow> out;
    // Lines sharing an item number show positive balances before negative ones, then go by account
    // code. The left join keeps the lines that have no cost centre.
    for (Recordset rs = Abre_rst(QStringLiteral("select c.cuen_cta, n.ccnt_ccn, c.nomb_cta, l.debe_asc, l.habe_asc, "
                                                "l.obse_asc, l.impo_asc, l.mone_asc, l.pari_asc, c.ccnt_cta from "
                                                "[ASIENTOS_VIEW] v join [ASIENTOS_CUEN] l on l.asie_rgt = v.asie_rgx "
                                                "join [CUENTAS_PRIN] c on c.cuen_rgt = l.cuen_rgt left join "
                                                "[CENTCONT_PRIN] n on n.ccnt_rgt = l.ccnt_rgt where v.sucu_asi = %1 "
                                                "and v.asie_asi = %2 order by l.item_asc, sign(l.sald_asc) desc, "
                                                "c.cuen_cta")
                                     .arg(Lite_txt(branch), Lite_txt(id)));
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        EntryRow l;
        l.account = rs.text(0);
        l.centre = rs.text(1);
        l.name = rs.text(2);
        l.centres = rs.field(9).toInt() != 0;
        l.debit = Decimal::fromVariant(rs.field(3));
        l.credit = Decimal::fromVariant(rs.field(4));
        l.amount = Decimal::fromVariant(rs.field(6));
        // The local amounts give way to the signed one in the entry's currency: -80.00 becomes
        // debit 0 and credit 80.00. A line whose amount is null keeps its local debit and credit.
        if (foreign && !rs.isNull(6)) {
            l.debit = l.amount.isNegative() ? Decimal() : l.amount;
            l.credit = l.amount.isNegative() ? -l.amount : Decimal();
        }
        l.text = rs.text(5);
        l.currency = rs.text(7);
        l.rate = rs.field(8);
        out << l;
    }
    return out;
}

namespace {

// Both callers must select currency code, name and rate in this order. The rate stays a variant,
// so a missing one is not turned into 0 here.
QList<EntryRate> rates(const QString& sql)
{
    QList<EntryRate> out;
    for (Recordset rs = Abre_rst(sql); rs.isOpen() && !rs.eof(); rs.moveNext())
        out << EntryRate{rs.text(0), rs.text(1), rs.field(2)};
    return out;
}

} // namespace

QList<EntryRate> Asie_par(int key)
{
    // The rates stored with this entry, which may differ from those Pari_dia gives for the same
    // day.
    return rates(QStringLiteral("select p.mone_asp, m.nomb_mon, p.pari_asp from [ASIENTOS_PARI] p join "
                                "[MONEDAS_PRIN] m on m.mone_mon = p.mone_asp where p.asie_rgt = %1 "
                                "order by m.nomb_mon")
                     .arg(Lite_rgt(key)));
}

QList<EntryRate> Pari_dia(const QDate& day, const QString& localCurrency)
{
    // Leaves out the local currency and the cancelled ones; the database works out the rate of
    // each currency left for `day`.
    return rates(QStringLiteral("select mone_mon, nomb_mon, ->Paridad(mone_mon, %1) from [MONEDAS_PRIN] "
                                "where anul is null and mone_mon <> %2 order by nomb_mon")
                     .arg(Lite_fch(day), Lite_txt(localCurrency)));
}

EntryPrint Asie_prn(const QString& branch, const QString& id)
{
    EntryPrint p;
    // Shared by both queries below, so each must name ASIENTOS_VIEW `v`.
    const QString where = QStringLiteral("v.asie_asi = %1 and v.sucu_asi = %2").arg(Lite_txt(id), Lite_nrm(branch));
    const Recordset h = Abre_rst(QStringLiteral("select v.sucu_asi, v.asie_asi, v.tasi_tas, v.nomb_tas, v.nume_asi, "
                                                "v.fech_asi, v.afec_afe, v.nomb_afe, v.refe_asd, v.deta_asd, "
                                                "v.mone_asd, v.pari_asd, u.usua_usu, u.nomb_usu, o.obse_aso, "
                                                "o.deta_aso from [ASIENTOS_VIEW] v left join [ASIENTOS_OBSE] o on "
                                                "o.asie_rgt = v.asie_rgx left join [USUARIOS_PRIN] u on u.usua_rgt "
                                                "= v.usua_rgt where ")
                                 + where);
    // The lines are read whether or not a head turns up, so `found` is what tells the caller that
    // the entry exists.
    if (h.isOpen() && !h.eof()) {
        p.found = true;
        // 16 is the number of columns selected above and must change with them. Date (5) and rate
        // (11) are in the list as text and are read again below as typed values.
        for (int i = 0; i < 16; ++i)
            p.head << h.text(i);
        p.date = h.field(5).toDate();
        p.rate = Decimal::fromVariant(h.field(11));
    }
    // Print order ignores the item number that Asie_lin sorts by first: positive balances lead,
    // then account code. Debit and credit are printed as stored, with no switch to the entry's
    // currency.
    for (Recordset l = Abre_rst(QStringLiteral("select c.cuen_cta, c.nomb_cta, l.debe_asc, l.habe_asc from "
                                               "[ASIENTOS_VIEW] v join [ASIENTOS_CUEN] l on l.asie_rgt = v.asie_rgx "
                                               "join [CUENTAS_PRIN] c on c.cuen_rgt = l.cuen_rgt where ")
                                + where + QStringLiteral(" order by sign(l.sald_asc) desc, c.cuen_cta"));
         l.isOpen() && !l.eof(); l.moveNext())
        p.lines << EntryPrint::Line{l.text(0), l.text(1), Decimal::fromVariant(l.field(2)),
                                    Decimal::fromVariant(l.field(3))};
    return p;
}

} // namespace velmor::accounting
