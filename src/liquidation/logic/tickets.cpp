/*
 * Reads, checks, writes and prints a ticket, which is spread over a header in TICKETS_PRIN, charge
 * lines in TICKETS_CARG and a cost split in TICKETS_COST. A new ticket takes two steps within one
 * save: Tick_nue inserts a row that holds just the number and returns its key, then Tick_grb fills
 * that row and adds the lines and their split. Tick_ref writes nothing but repeats the rounding
 * and the Tick_cos call of Tick_grb, so the two have to change together. The writing functions
 * stop at the first statement that fails and undo nothing themselves; that is left to the caller's
 * save.
 */
#include "liquidation/logic/tickets.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "lookups/logic/codes.h"
#include "masters/logic/tariff.h"
#include "schema/definitions.h"

namespace velmor {

namespace {

// The largest number that eight digits can show; Tick_och treats a typed number above it like text
// that is no number.
constexpr long long HighestNumber = 99999999;

// Pads with zeros on the left, 12 to "00000012". A longer number would not be cut, so the caller
// has to keep it within HighestNumber.
QString eight(long long n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }
// A key of 0 stands for "none" and is written as an unquoted Null, not as a 0 that would point at
// a row.
QString keyOrNull(int key) { return key ? QString::number(key) : QStringLiteral("Null"); }

QString text(const Recordset& rs, const char* column) { return rs.text(QLatin1String(column)).trimmed(); }

// An amount as stored, with its two decimals; blank for Null.
QString amount(const Recordset& rs, const char* column)
{
    // Null is tested before the conversion, so that a missing amount prints blank while a stored
    // zero still prints as an amount.
    const QVariant v = rs.field(QLatin1String(column));
    return v.isNull() ? QString() : Decimal::fromVariant(v).toString(2);
}

} // namespace

QString Tick_ult(int step) { return Nume_max(QStringLiteral("TICKETS_PRIN"), QStringLiteral("tick_tck"), step); }

QString Tick_och(const QString& typed)
{
    bool ok = false;
    const long long n = typed.trimmed().toLongLong(&ok);
    // " 12 " gives "00000012"; "abc", "-5", "0" and "100000000" all fall back to "00000000".
    return eight(ok && n > 0 && n <= HighestNumber ? n : 0);
}

int Tick_key(const QString& number)
{
    return Rspt_sql(QStringLiteral("select tick_rgt from [TICKETS_PRIN] where tick_tck = %1").arg(Lite_txt(number)))
        .toInt();
}

std::optional<TicketRecord> Tick_lee(const QString& number)
{
    // The patient is joined inner and the professional left: a ticket without a patient row reads
    // as not found, one without a professional reads with that field blank.
    const Recordset rs = Abre_rst(
        QStringLiteral("select t.tick_rgt, t.tick_tck, t.fech_tck, t.movi_tck, t.fpag_tck, t.impo_tck, t.comp_tck, "
                       "t.obse_tck, t.anul, p.paci_pac, p.nomb_pac, f.prof_prf from [TICKETS_PRIN] t "
                       "inner join [PACIENTE_PRIN] p on p.paci_rgt = t.paci_rgt "
                       "left join [PROFESIO_PRIN] f on f.prof_rgt = t.prof_rgt where t.tick_tck = %1")
            .arg(Lite_txt(number)));
    if (!rs.isOpen() || rs.eof())
        return std::nullopt;
    TicketRecord t;
    t.key = rs.field(QStringLiteral("tick_rgt")).toInt();
    t.number = text(rs, "tick_tck");
    t.patient = text(rs, "paci_pac");
    t.patientName = text(rs, "nomb_pac");
    t.professional = text(rs, "prof_prf");
    t.date = rs.field(QStringLiteral("fech_tck")).toDate();
    // Whatever is not -1, Null included, reads as 1; Tick_grb applies the same rule when it
    // writes.
    t.direction = rs.field(QStringLiteral("movi_tck")).toInt() == -1 ? -1 : 1;
    t.payForm = text(rs, "fpag_tck");
    t.amount = Decimal::fromVariant(rs.field(QStringLiteral("impo_tck")));
    t.voucher = text(rs, "comp_tck");
    t.notes = text(rs, "obse_tck");
    // The column holds the time of the cancellation, so having a value at all is what marks the
    // ticket as cancelled.
    t.cancelled = !rs.field(QStringLiteral("anul")).isNull();
    for (Recordset l = Abre_rst(QStringLiteral("select c.tcrg_crg, c.carg_crg, c.nomb_crg, g.cant_tkg, g.obra_rgt, "
                                               "g.plan_tkg, f.prof_prf from [TICKETS_CARG] g "
                                               "inner join [CARGOS_PRIN] c on c.carg_rgt = g.carg_rgt "
                                               "left join [PROFESIO_PRIN] f on f.prof_rgt = g.prof_rgt "
                                               "where g.tick_rgt = %1 order by g.secu_tkg")
                                    .arg(t.key));
         !l.eof(); l.moveNext())
        t.lines << ChargeRow{text(l, "tcrg_crg"),
                             text(l, "carg_crg"),
                             text(l, "nomb_crg"),
                             text(l, "cant_tkg"),
                             l.field(QStringLiteral("obra_rgt")).toInt(),
                             text(l, "plan_tkg"),
                             text(l, "prof_prf")};
    return t;
}

// A percentage other than zero wins and the fixed amount is then ignored. With an amount of 1000,
// 10 percent and a quantity of 2 the part is 1000 * 10 * 2 / 100 = 200.00; with no percentage and
// a fixed 150.50 it is 301.00, whatever the ticket's amount.
Decimal Tick_cos(const Decimal& ticketAmount, const QVariant& percentage, const QVariant& fixed,
                 const Decimal& quantity)
{
    const Decimal share = percentage.isNull() ? Decimal() : Decimal::fromVariant(percentage);
    if (!share.isZero()) {
        // The quantity is multiplied in before the division, so rounding comes once, at the end:
        // 0.33 at 50 percent for 3 units is 0.495, stored as 0.50, where rounding each unit first
        // would give 3 * 0.17 = 0.51.
        const std::optional<Decimal> part = Decimal::divide(ticketAmount * share * quantity, Decimal(100), 2);
        return part ? *part : Decimal();
    }
    const Decimal amount = fixed.isNull() ? Decimal() : Decimal::fromVariant(fixed);
    return (amount * quantity).rounded(2);
}

QString Tick_ref(const TicketData& t)
{
    // Cant_ctr gives the index of a line whose quantity is refused, or a negative number when
    // there is none. The first check that fails decides the message, and the one that queries the
    // database for each line comes last.
    if (const int bad = Cant_ctr(t.lines); bad >= 0)
        return Cant_msg(t.lines.at(bad));
    const schema::Definitions& d = schema::Definitions::instance();
    // The limits come from the column types in the schema definitions, so a widened column needs
    // no change here.
    if (!d.table(QStringLiteral("TICKETS_PRIN"))->column(QStringLiteral("impo_tck"))->parsedType.holds(t.amount))
        return ticket::OutOfRange;
    // Each line's cost factors take their part of the amount: a part the column cannot hold is
    // told here, not by the server.
    const schema::ColumnType& part =
        d.table(QStringLiteral("TICKETS_COST"))->column(QStringLiteral("impo_tks"))->parsedType;
    for (const VoucherChargeLine& l : t.lines) {
        if (l.code.trimmed().isEmpty())
            continue;
        // The same whole quantity that Tick_grb stores; checking the unrounded one could pass or
        // refuse a part that differs from the one written.
        const Decimal quantity = lineQuantity(l.quantity).rounded(0);
        // Fields are read by position: 0 is the fixed amount and 1 the percentage, while Tick_cos
        // takes the percentage first. Reordering the select would swap them silently.
        for (Recordset cost = Abre_rst(QStringLiteral("select s.impo_crs, s.porc_crs from [CARGOS_COST] s "
                                                      "inner join [CARGOS_PRIN] c on c.carg_rgt = s.carg_rgt "
                                                      "where c.carg_crg = %1")
                                           .arg(Lite_txt(l.code.trimmed())));
             cost.isOpen() && !cost.eof(); cost.moveNext())
            if (!part.holds(Tick_cos(t.amount, cost.field(1), cost.field(0), quantity)))
                return QStringLiteral("El Costo del Cargo %1 Está Fuera de Rango !!").arg(l.code.trimmed());
    }
    return QString();
}

int Tick_nue(QString* number)
{
    const QString next = Tick_ult(1);
    if (next.isEmpty())
        return 0;
    // The insert returns the new key in the same statement, so no second query has to find the row
    // again.
    const int key =
        Rspt_sql(
            QStringLiteral("insert into [TICKETS_PRIN] (tick_tck) values (%1) returning tick_rgt").arg(Lite_txt(next)))
            .toInt();
    // The caller's string is touched only when the row exists; on failure it keeps what it had.
    if (key && number)
        *number = next;
    return key;
}

bool Tick_grb(int key, const TicketData& t, bool replace)
{
    // An unknown patient code gives key 0, which keyOrNull turns into Null in the update.
    const int patient =
        Rspt_sql(QStringLiteral("select paci_rgt from [PACIENTE_PRIN] where paci_pac = %1").arg(Lite_txt(t.patient)))
            .toInt();
    // The nine values go in through a single arg call, because chained calls would take a "%2"
    // typed in the notes for a placeholder. The writer, %8, fills both usua_tck and altabaja.
    if (!Grab_sql(QStringLiteral("update [TICKETS_PRIN] set fech_tck = %1, paci_rgt = %2, prof_rgt = "
                                 "(select prof_rgt from [PROFESIO_PRIN] where prof_prf = %3 limit 1), comp_tck = %4, "
                                 "movi_tck = %5, fpag_tck = %6, impo_tck = %7, usua_tck = %8, obse_tck = %9, "
                                 "alta = localtimestamp, altabaja = %8 where tick_rgt = ")
                      .arg(Lite_fch(t.date), keyOrNull(patient), Lite_txt(t.professional), Lite_txt(t.voucher),
                           QString::number(t.direction == -1 ? -1 : 1), Lite_txt(t.payForm), t.amount.toString(),
                           Lite_txt(t.user), Lite_nrm(t.notes))
                  + QString::number(key)))
        return false;
    Carg_act();
    // The old rows have to go before the inserts: the sequence starts again at 1, and the new rows
    // would otherwise mix with the old ones under the same numbers.
    if (replace
        && !(Grab_sql(QStringLiteral("delete from [TICKETS_COST] where tick_rgt = %1").arg(key))
             && Grab_sql(QStringLiteral("delete from [TICKETS_CARG] where tick_rgt = %1").arg(key))))
        return false;
    int sequence = 0;
    for (const VoucherChargeLine& l : t.lines) {
        if (l.code.trimmed().isEmpty())
            continue;
        // Counted after the blank rows are skipped, so the stored sequence has no gaps: a charge,
        // a blank row and another charge are stored as 1 and 2.
        ++sequence;
        const Decimal quantity = lineQuantity(l.quantity).rounded(0);
        // Charge and professional codes become keys inside the statement; a code that matches no
        // row yields Null.
        if (!Grab_sql(QStringLiteral("insert into [TICKETS_CARG] (tick_rgt, secu_tkg, carg_rgt, cant_tkg, obra_rgt, "
                                     "plan_tkg, prof_rgt) values (%1, %2, (select carg_rgt from [CARGOS_PRIN] "
                                     "where carg_crg = %3), %4, %5, %6, (select prof_rgt from [PROFESIO_PRIN] "
                                     "where prof_prf = %7 limit 1))")
                          .arg(QString::number(key), QString::number(sequence), Lite_txt(l.code.trimmed()),
                               quantity.toString(), keyOrNull(l.coverage), Lite_txt(l.plan.trimmed()),
                               Lite_txt(l.professional.trimmed()))))
            return false;
        Recordset cost = Abre_rst(QStringLiteral("select s.ccrg_rgt, s.impo_crs, s.porc_crs from [CARGOS_COST] s "
                                                 "inner join [CARGOS_PRIN] c on c.carg_rgt = s.carg_rgt "
                                                 "where c.carg_crg = %1 order by s.ccrg_rgt")
                                      .arg(Lite_txt(l.code.trimmed())));
        // A failed read must not pass for a charge without cost factors. The latter is valid and
        // simply writes no split rows.
        if (!cost.isOpen())
            return false;
        for (; !cost.eof(); cost.moveNext()) {
            const Decimal part = Tick_cos(t.amount, cost.field(QStringLiteral("porc_crs")),
                                          cost.field(QStringLiteral("impo_crs")), quantity);
            // secu_tks repeats the secu_tkg of the line, which is what ties a part to its charge
            // line within the ticket.
            if (!Grab_sql(QStringLiteral("insert into [TICKETS_COST] (tick_rgt, secu_tks, ccrg_rgt, impo_tks) "
                                         "values (%1, %2, %3, %4)")
                              .arg(QString::number(key), QString::number(sequence),
                                   cost.text(QStringLiteral("ccrg_rgt")), part.toString())))
                return false;
        }
    }
    return true;
}

bool Tick_anu(int key)
{
    // The case has no else, so a stamp already there becomes Null: one call cancels the ticket,
    // the next restores it.
    return Grab_sql(QStringLiteral("update [TICKETS_PRIN] set anul = case when anul is Null then localtimestamp "
                                   "end where tick_rgt = %1")
                        .arg(key));
}

bool Tick_eli(int key)
{
    // The rows that carry the ticket's key go before the header, and a failed delete keeps the
    // following ones from running.
    return Grab_sql(QStringLiteral("delete from [TICKETS_COST] where tick_rgt = %1").arg(key))
           && Grab_sql(QStringLiteral("delete from [TICKETS_CARG] where tick_rgt = %1").arg(key))
           && Grab_sql(QStringLiteral("delete from [TICKETS_PRIN] where tick_rgt = %1").arg(key));
}

TicketPrint Tick_imp(int key)
{
    TicketPrint p;
    // Only the user is joined inner, so a ticket whose writer matches no user is reported as not
    // found; a missing patient, coverage, professional or pay form just leaves its values blank.
    const Recordset h = Abre_rst(
        QStringLiteral("select t.tick_tck, t.fech_tck, f.prof_prf, f.nomb_prf, u.usua_usu, u.nomb_usu, t.comp_tck, "
                       "t.movi_tck, g.fpag_fpg, g.nomb_fpg, t.impo_tck, t.obse_tck, p.paci_pac, p.nomb_pac, "
                       "p.afil_pac, o.nomb_obr from [TICKETS_PRIN] t "
                       "left join [PACIENTE_PRIN] p on p.paci_rgt = t.paci_rgt "
                       "left join [OBRASOCI_PRIN] o on o.obra_rgt = p.obra_rgt "
                       "left join [PROFESIO_PRIN] f on f.prof_rgt = t.prof_rgt "
                       "left join [FORMPAGO_PRIN] g on g.fpag_fpg = t.fpag_tck "
                       "inner join [USUARIOS_PRIN] u on u.usua_usu = t.usua_tck where t.tick_rgt = %1")
            .arg(key));
    if (!h.isOpen() || h.eof())
        return p;
    p.found = true;
    const QVariant date = h.field(QStringLiteral("fech_tck"));
    // The order of these names is the order of the printed cells, which Impr_tck lays into columns
    // A to L; adding or moving one shifts the values after it.
    for (const char* c : {"tick_tck", "fech_tck", "prof_prf", "nomb_prf", "usua_usu", "nomb_usu", "comp_tck",
                          "movi_tck", "fpag_fpg", "nomb_fpg", "impo_tck", "obse_tck"})
        p.head << (QLatin1String(c) == QLatin1String("fech_tck")
                       ? (date.isNull() ? QString() : date.toDate().toString(QStringLiteral("dd/MM/yyyy")))
                   : QLatin1String(c) == QLatin1String("impo_tck") ? amount(h, c)
                                                                   : text(h, c));
    for (const char* c : {"paci_pac", "nomb_pac", "afil_pac", "nomb_obr"})
        p.patient << text(h, c);
    for (Recordset l = Abre_rst(QStringLiteral("select c.carg_crg, c.nomb_crg, g.cant_tkg from [TICKETS_CARG] g "
                                               "inner join [CARGOS_PRIN] c on c.carg_rgt = g.carg_rgt "
                                               "where g.tick_rgt = %1 order by g.secu_tkg")
                                    .arg(key));
         !l.eof(); l.moveNext())
        p.lines << QStringList{text(l, "carg_crg"), text(l, "nomb_crg"), text(l, "cant_tkg")};
    // Parts of the same factor are added up across lines: 200.00 and 50.00 print as 250.00.
    // Because of the left joins, a ticket without a split still yields one row, with a blank name
    // and a blank amount.
    for (Recordset c = Abre_rst(QStringLiteral("select f.nomb_ccr, sum(s.impo_tks) as impo_tks from [TICKETS_PRIN] t "
                                               "left join [TICKETS_COST] s on s.tick_rgt = t.tick_rgt "
                                               "left join [COSTCARG_PRIN] f on f.ccrg_rgt = s.ccrg_rgt "
                                               "where t.tick_rgt = %1 group by f.nomb_ccr, f.orde_ccr "
                                               "order by f.orde_ccr")
                                    .arg(key));
         !c.eof(); c.moveNext())
        p.costs << QStringList{text(c, "nomb_ccr"), amount(c, "impo_tks")};
    return p;
}

} // namespace velmor
