/*
 * Stores, reads, cancels and deletes the charges of a voucher: one header in ARANCELA_PRIN, found
 * by origin and voucher key, and its numbered lines in ARANCELA_CARG. voucherTable maps an origin
 * to the names of its table and columns, from which the helpers build SQL expressions that the
 * server resolves inside the larger statements. Aran_grb is the write path: it checks the
 * quantities, reuses or creates the header, rewrites only the lines that differ and removes the
 * surplus. It sends several statements and issues no rollback itself, so a false can follow
 * statements that have already run.
 */
#include "masters/logic/vouchercharges.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "masters/logic/tariff.h"

namespace velmor {

namespace {

// Key 0 stands for no key throughout and is stored as Null.
QString keyOrNull(int key) { return key ? QString::number(key) : QStringLiteral("Null"); }

QString headerOf(const QString& origin, int voucher)
{
    // Gives statement text, not a key: Aran_key runs it as it stands and Aran_eli embeds it as a
    // subselect.
    return QStringLiteral("select aran_rgt from [ARANCELA_PRIN] where [ARANCELA_PRIN].tcmp_ara = %1 "
                          "and [ARANCELA_PRIN].cmpr_rgt = %2")
        .arg(Lite_txt(origin), QString::number(voucher));
}

// The check, the comparison and the insert all go through this rounding, so they see the same
// whole number: "1,4" counts as 1 in all three.
Decimal quantityOf(const VoucherChargeLine& line) { return lineQuantity(line.quantity).rounded(0); }

// The voucher's own anul, as an expression over its key.
QString cancellationOf(const QString& origin, const QString& voucher)
{
    const VoucherTable* t = voucherTable(origin);
    if (!t)
        return QStringLiteral("Null");
    // The server evaluates this when the surrounding statement runs, so the header takes whatever
    // the voucher's row holds at that moment. The voucher argument is put in as SQL text.
    return QStringLiteral("(select v.anul from [%1] v where v.%2 = %3)")
        .arg(QLatin1String(t->table), QLatin1String(t->key), voucher);
}

// The admission the voucher's header names, as an expression; read before a rewrite removes the
// header it had.
QString admissionOf(const VoucherCharges& v, bool replace)
{
    const VoucherTable* t = voucherTable(v.origin);
    // A voucher whose table has an admission column answers for itself. The rest of the function
    // serves origins without one, PRT and TUR.
    if (t && t->admission)
        return QStringLiteral("(select v.%1 from [%2] v where v.%3 = %4)")
            .arg(QLatin1String(t->admission), QLatin1String(t->table), QLatin1String(t->key),
                 QString::number(v.voucher));
    const QString open = Inte_pac(v.patient);
    if (!replace)
        return open;
    Recordset rs = Abre_rst(QStringLiteral("select paci_rgt, inte_rgt from [ARANCELA_PRIN] where tcmp_ara = %1 "
                                           "and cmpr_rgt = %2")
                                .arg(Lite_txt(v.origin), QString::number(v.voucher)));
    // The stored admission is kept only while the patient is the same; another patient's admission
    // would not fit. An appointment saved under admission 40 stays there when it is written again
    // after the patient has moved to admission 52. A header stored without an admission gives Null
    // and stays without one.
    if (!rs.isOpen() || rs.eof() || rs.field(0).toInt() != v.patient)
        return open;
    return keyOrNull(rs.field(1).toInt());
}

} // namespace

const VoucherTable* voucherTable(const QString& origin)
{
    // The fields are the origin, the table, its key, the column of the voucher's number and the
    // admission column, null where there is none. TUR repeats its key as number because it is
    // named by key. The array is static, so the pointers handed out stay valid.
    static constexpr VoucherTable tables[] = {
        {u"ADI", "MANUALES_PRIN", "manu_rgt", "manu_man", "inte_rgt"},
        {u"ATE", "ATENCION_PRIN", "aten_rgt", "aten_ate", "inte_rgt"},
        {u"CIR", "CIRUGIAS_PRIN", "ciru_rgt", "ciru_cir", "inte_rgt"},
        {u"EST", "ESTUDIOS_PRIN", "estu_rgt", "estu_est", "inte_rgt"},
        {u"INA", "INTEALTA_PRIN", "inta_rgt", "inta_ina", "inte_rgt"},
        {u"INT", "INTERNAC_PRIN", "inte_rgt", "inte_int", "inte_rgt"},
        {u"PRT", "PROTOCOL_PRIN", "prot_rgt", "prot_prt", nullptr},
        {u"REC", "RECETAS_PRIN", "rece_rgt", "rece_rec", "inte_rgt"},
        {u"TUR", "TURNOS_PRIN", "turn_rgt", "turn_rgt", nullptr},
    };
    for (const VoucherTable& t : tables)
        if (origin == t.origin)
            return &t;
    return nullptr;
}

int Vouc_pac(const QString& origin, int voucher)
{
    const VoucherTable* t = voucherTable(origin);
    // An unknown origin or a voucher not yet stored answers 0 without a statement.
    if (!t || !voucher)
        return 0;
    return Rspt_sql(QStringLiteral("select paci_rgt from [%1] where %2 = %3")
                        .arg(QLatin1String(t->table), QLatin1String(t->key), QString::number(voucher)))
        .toInt();
}

QString Inte_pac(int patient)
{
    // Returns an expression to embed, not a value. Patient 0 becomes a comparison with Null, which
    // matches no row, so the expression itself is then Null.
    return QStringLiteral("(select inte_rgt from [PACIENTE_PRIN] where paci_rgt = %1)").arg(keyOrNull(patient));
}

// Answers 0 when the voucher has no header, which Aran_grb takes as the sign to create one.
int Aran_key(const QString& origin, int voucher) { return Rspt_sql(headerOf(origin, voucher)).toInt(); }

int Cant_ctr(const QList<VoucherChargeLine>& lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Lines without a code are passed over here just as Aran_grb skips them when writing, so
        // an odd quantity on an empty line blocks nothing.
        if (lines[i].code.trimmed().isEmpty())
            continue;
        const Decimal q = quantityOf(lines[i]);
        // Both ends are accepted, 0 and MaxChargeQuantity. The result is the index in the list
        // given, blank lines counted, so the caller can point to the line; -1 means that all fit.
        if (q < Decimal() || Decimal(MaxChargeQuantity) < q)
            return int(i);
    }
    return -1;
}

QString Cant_msg(const VoucherChargeLine& line)
{
    return QStringLiteral("Cantidad Fuera de Rango en el Cargo %1 (Máximo %2) !!")
        .arg(line.code.trimmed(), QString::number(MaxChargeQuantity));
}

QDate Aran_fch(const QString& origin, int voucher)
{
    Recordset rs = Abre_rst(QStringLiteral("select fech_ara from [ARANCELA_PRIN] where tcmp_ara = %1 and cmpr_rgt = %2")
                                .arg(Lite_txt(origin), QString::number(voucher)));
    // An invalid date stands for a voucher without a header as well as for a failed read.
    return rs.isOpen() && !rs.eof() ? rs.field(0).toDate() : QDate();
}

QList<ChargeRow> Aran_lee(const QString& origin, int voucher)
{
    QList<ChargeRow> rows;
    // The professional is joined from the left because a line may have none; an inner join would
    // hide such lines. The order by secu_arg returns the lines in the order in which Aran_grb
    // numbered them.
    for (Recordset rs = Abre_rst(
             QStringLiteral("select [CARGOS_PRIN].tcrg_crg, [CARGOS_PRIN].carg_crg, [CARGOS_PRIN].nomb_crg, "
                            "[ARANCELA_CARG].cant_arg, [ARANCELA_CARG].obra_rgt, [ARANCELA_CARG].plan_arg, "
                            "[PROFESIO_PRIN].prof_prf from [ARANCELA_PRIN] "
                            "inner join [ARANCELA_CARG] on [ARANCELA_CARG].aran_rgt = [ARANCELA_PRIN].aran_rgt "
                            "inner join [CARGOS_PRIN] on [CARGOS_PRIN].carg_rgt = [ARANCELA_CARG].carg_rgt "
                            "left join [PROFESIO_PRIN] on [PROFESIO_PRIN].prof_rgt = [ARANCELA_CARG].prof_rgt "
                            "where [ARANCELA_PRIN].tcmp_ara = %1 and [ARANCELA_PRIN].cmpr_rgt = %2 "
                            "order by [ARANCELA_CARG].secu_arg")
                 .arg(Lite_txt(origin), QString::number(voucher)));
         !rs.eof(); rs.moveNext())
        rows << ChargeRow{rs.text(QStringLiteral("tcrg_crg")),          rs.text(QStringLiteral("carg_crg")),
                          rs.text(QStringLiteral("nomb_crg")),          rs.text(QStringLiteral("cant_arg")),
                          rs.field(QStringLiteral("obra_rgt")).toInt(), rs.text(QStringLiteral("plan_arg")),
                          rs.text(QStringLiteral("prof_prf"))};
    return rows;
}

bool Aran_eli(const QString& origin, int voucher)
{
    // The lines go first because their delete finds them through the header; with the header gone
    // the subselect would match nothing and the lines would remain. If the first delete fails, the
    // second is not sent.
    return Grab_sql(QStringLiteral("delete from [ARANCELA_CARG] where [ARANCELA_CARG].aran_rgt in (%1)")
                        .arg(headerOf(origin, voucher)))
           && Grab_sql(QStringLiteral("delete from [ARANCELA_PRIN] where [ARANCELA_PRIN].tcmp_ara = %1 "
                                      "and [ARANCELA_PRIN].cmpr_rgt = %2")
                           .arg(Lite_txt(origin), QString::number(voucher)));
}

bool Aran_anu(const QString& origin, int voucher)
{
    // Copies the voucher's own anul instead of setting one, so the same call serves cancelling and
    // undoing it. The voucher's row has to be updated before this runs.
    return Grab_sql(
        QStringLiteral("update [ARANCELA_PRIN] set anul = %1 where tcmp_ara = %2 and cmpr_rgt = %3")
            .arg(cancellationOf(origin, QString::number(voucher)), Lite_txt(origin), QString::number(voucher)));
}

void Carg_act()
{
    // The hook is optional; without it the transfer goes on unannounced.
    if (frameHooks().activity)
        frameHooks().activity(QStringLiteral("A"), QStringLiteral("Transfiriendo Detalle de Cargos"));
}

bool Aran_grb(const VoucherCharges& v, const QList<VoucherChargeLine>& lines, bool replace)
{
    // Runs before any statement, so a refused quantity leaves the stored charges as they were.
    if (const int unfit = Cant_ctr(lines); unfit >= 0) {
        Mens_box(Cant_msg(lines[unfit]), MB::Critical);
        return false;
    }
    Carg_act();
    const QString admission = admissionOf(v, replace);
    const bool stamped = !v.authorisedBy.isEmpty();
    // A voucher written again keeps its header and the lines it still has as they stand: their
    // keys, prices and authorisations are what liquidations and the authorisation queue read.
    // Only a line that changed is written again, and waits for its authorisation anew.
    int header = replace ? Aran_key(v.origin, v.voucher) : 0;
    QStringList kept;
    if (header) {
        // Each stored line becomes one text, sequence, "#" and its values, such as "2#A10|1|7|P1|"
        // for a line without a professional. The coalesces matter: a single Null would turn the
        // whole concatenation into Null.
        for (Recordset rs = Abre_rst(
                 QStringLiteral("select c.secu_arg, coalesce(p.carg_crg, '') || '|' || c.cant_arg || '|' || "
                                "coalesce(c.obra_rgt, 0) || '|' || coalesce(c.plan_arg, '') || '|' || "
                                "coalesce(f.prof_prf, '') from [ARANCELA_CARG] c left join [CARGOS_PRIN] p on "
                                "p.carg_rgt = c.carg_rgt left join [PROFESIO_PRIN] f on f.prof_rgt = c.prof_rgt "
                                "where c.aran_rgt = %1 order by c.secu_arg")
                     .arg(header));
             rs.isOpen() && !rs.eof(); rs.moveNext())
            kept << rs.text(0) + QLatin1Char('#') + rs.text(1);
        // Without a stamp the header keeps the authorisation it has.
        const QString stamp = stamped ? QStringLiteral(", usua_ara_auto = %1, fech_ara_auto = %2")
                                            .arg(Lite_txt(v.authorisedBy), v.authorisedAt)
                                      : QString();
        // The dates v.date and v.authorisedAt go in unquoted, so they must arrive as finished SQL
        // expressions, unlike the user names, which are made literals here.
        if (!Grab_sql(QStringLiteral("update [ARANCELA_PRIN] set paci_rgt = %1, fech_ara = %2, inte_rgt = %3, "
                                     "anul = %4%5 where aran_rgt = %6")
                          .arg(keyOrNull(v.patient), v.date, admission,
                               cancellationOf(v.origin, QString::number(v.voucher)), stamp, QString::number(header))))
            return false;
    }
    int sequence = 0;
    for (const VoucherChargeLine& l : lines) {
        // Blank lines take no sequence number, so the stored lines are numbered from 1 without
        // gaps.
        if (l.code.trimmed().isEmpty())
            continue;
        // The header is created at the first real line, so a new voucher without charges gets
        // none.
        if (!header) {
            // A cancelled voucher written again keeps its charges out of billing.
            header = Rspt_sql(QStringLiteral("insert into [ARANCELA_PRIN] (paci_rgt, fech_ara, usua_ara, tcmp_ara, "
                                             "cmpr_rgt, inte_rgt, usua_ara_auto, fech_ara_auto, anul) "
                                             "select %1, %2, %3, %4, %5, %6, %7, %8, %9 returning aran_rgt")
                                  .arg(keyOrNull(v.patient), v.date, Lite_txt(v.user), Lite_txt(v.origin),
                                       QString::number(v.voucher), admission,
                                       stamped ? Lite_txt(v.authorisedBy) : QStringLiteral("Null"),
                                       stamped ? v.authorisedAt : QStringLiteral("Null"),
                                       cancellationOf(v.origin, QString::number(v.voucher))))
                         .toInt();
            if (!header)
                return false;
        }
        const QString line = QString::number(++sequence);
        // Must spell the values exactly as the select above does, with 0 for no coverage and empty
        // text for no plan or professional. Any difference makes an unchanged line look changed
        // and be rewritten.
        const QString shown = l.code.trimmed() + QLatin1Char('|') + quantityOf(l).toString() + QLatin1Char('|')
                              + QString::number(l.coverage) + QLatin1Char('|') + l.plan.trimmed() + QLatin1Char('|')
                              + l.professional.trimmed();
        // The sequence is part of the comparison. If the first of lines A, B and C is taken out, B
        // and C move to 1 and 2, both are written again, and number 3 is removed at the end.
        if (kept.contains(line + QLatin1Char('#') + shown))
            continue;
        // Delete and insert serve changed and new lines alike, as the delete finds nothing for a
        // new number. A professional's code that is not found is stored as Null.
        if (!Grab_sql(QStringLiteral("delete from [ARANCELA_CARG] where aran_rgt = %1 and secu_arg = %2")
                          .arg(QString::number(header), line))
            || !Grab_sql(QStringLiteral("insert into [ARANCELA_CARG] (aran_rgt, secu_arg, carg_rgt, cant_arg, "
                                        "obra_rgt, plan_arg, prof_rgt) values (%1, %2, (select carg_rgt from "
                                        "[CARGOS_PRIN] where carg_crg = %3), %4, %5, %6, (select prof_rgt from "
                                        "[PROFESIO_PRIN] where prof_prf = %7 limit 1))")
                             .arg(QString::number(header), line, Lite_txt(l.code.trimmed()), quantityOf(l).toString(),
                                  keyOrNull(l.coverage), Lite_txt(l.plan.trimmed()),
                                  Lite_txt(l.professional.trimmed()))))
            return false;
    }
    // No header at this point means that there was none before and no line asked for one.
    if (!header)
        return true;
    // The lines the voucher no longer has go; a voucher left without any, with its header.
    return Grab_sql(QStringLiteral("delete from [ARANCELA_CARG] where aran_rgt = %1 and secu_arg > %2")
                        .arg(QString::number(header), QString::number(sequence)))
           && (sequence > 0 || Grab_sql(QStringLiteral("delete from [ARANCELA_PRIN] where aran_rgt = %1").arg(header)));
}

} // namespace velmor
