/*
 * Arma_cns turns the filters into one SQL statement per mode, runs it and shapes the result into
 * rows of text cells. The small helpers at the top build pieces of the where clause, and general,
 * lines and monthly read the recordset forward once and build the rows; the tariffing modes are
 * shaped in Arma_cns itself. The builders read fields by position, so a select list and the
 * builder that reads it must change together. The order by clauses matter as much, since groups
 * are found by comparing a row with the one before it. A statement that fails gives nullopt, which
 * callers can tell from a list without data.
 */
#include "liquidation/logic/liquidationqueries.h"

#include "core/decimal.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "masters/logic/tariff.h"

#include <QDateTime>

namespace velmor::liq {

namespace {

// A null date becomes an empty cell. The shorter shape "dd/MM" serves the from-to texts, where the
// year is left out.
QString day(const QVariant& v, const char* shape = "dd/MM/yyyy")
{
    return v.isNull() ? QString() : v.toDate().toString(QLatin1String(shape));
}

// Gives n empty texts, so the builders can assign cells by index and leave the rest empty.
QStringList blank(int n) { return QStringList(n); }

// The two operands of a "between". The upper one carries 23:59 because the dates compared can hold
// a time: with the bare last day, an entry of that day at 10:30 would fall outside.
QString period(const QueryFilters& f)
{
    return Lite_fch(f.from) + QStringLiteral(" and ") + Lite_fhr(QDateTime(f.to, QTime(23, 59)));
}

// Opens the where clause, so whatever follows must start with "and". The typed year goes through a
// number first, so a whole number reaches the statement and not the text itself.
QString yearPiece(const QueryFilters& f)
{
    return QStringLiteral("where extract(year from [LIQUIDAC_PRIN].fech_liq) = %1 ")
        .arg(Decimal::read(f.year).toLongLong());
}

// Ends in "and", the opposite of yearPiece, so a condition has to follow it. Coverage 0 adds
// nothing and leaves all coverages in.
QString coveragePiece(const QueryFilters& f)
{
    return f.coverage ? QStringLiteral("[OBRASOCI_PRIN].obra_rgt = %1 and ").arg(f.coverage) : QString();
}

// A null admission key is what marks ambulatory care. The texts returned are image keys for
// QueryRow::icons, so they must match the names the list knows.
QString origin(const QVariant& admission)
{
    return admission.isNull() ? QStringLiteral("Ambulatorio") : QStringLiteral("Internacion");
}

// Reads the GEN select by position. Field 5, the admission key, decides both the icon and which
// dates and number the row shows.
QList<QueryRow> general(Recordset& rs)
{
    QList<QueryRow> out;
    Decimal total;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList c = blank(10);
        c[0] = rs.text(0);
        c[1] = rs.text(3).trimmed();
        c[2] = rs.text(1).trimmed();
        c[3] = day(rs.field(2));
        c[4] = rs.text(12).trimmed() + rs.text(13).trimmed();
        c[5] = rs.text(10).trimmed();
        c[6] = rs.text(11).trimmed();
        c[7] = rs.isNull(5) ? QString() : rs.text(5);
        // An ambulatory liquidation shows its own period, as "01/03 al 31/03". One of an admission
        // shows the stay's dates and then the admission number, as "03/03 al 07/03 A 1234".
        c[8] = rs.isNull(5) ? day(rs.field(6), "dd/MM") + QStringLiteral(" al ") + day(rs.field(7), "dd/MM")
                            : day(rs.field(15), "dd/MM") + QStringLiteral(" al ") + day(rs.field(16), "dd/MM")
                                  + QStringLiteral(" A ") + rs.text(14).trimmed();
        // The total adds the decimal amounts, not the formatted cells, so the mask has no effect
        // on the sum.
        const Decimal amount = Decimal::fromVariant(rs.field(8));
        total += amount;
        c[9] = formatNumber(amount, QStringLiteral("###,##0.00"));
        out << QueryRow{c, {{2, origin(rs.field(5))}}};
    }
    // The totals row goes out even when no liquidation was found, with a total of zero. Its cell 0
    // stays empty, which sets it apart from rows that carry a liquidation key.
    QStringList t = blank(10);
    t[4] = QStringLiteral("T O T A L");
    t[9] = formatNumber(total, QStringLiteral("###,##0.00"));
    out << QueryRow{t};
    return out;
}

// The charge lines of CPL and CRG with their totals row and a summary row per charge.
QList<QueryRow> lines(Recordset& rs, bool patientMode, const QString& mask)
{
    // Field numbers follow LineSelect: 16 is the quantity, 17 the rounded amount, 18 the
    // authorization date and 19 the link to the coverage liquidation. patientMode is CRG, where
    // the rows belong to one patient and the patient's cells give way to icons.
    QList<QueryRow> out;
    struct Sum {
        QString code, name;
        Decimal quantity, amount;
    };
    // One entry per run of equal charge codes, in the order the rows arrive.
    QList<Sum> sums;
    Decimal total;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList c = blank(16);
        c[0] = rs.text(0);
        c[1] = rs.text(1).trimmed();
        c[2] = rs.text(2);
        QueryRow row;
        const Decimal amount = Decimal::fromVariant(rs.field(17));
        if (patientMode) {
            c[6] = day(rs.field(3));
            row.icons.insert(3, origin(rs.field(4)));
            // In patient mode two more icons show the state of the line: "3" when the tariffing
            // has an authorization date, "4" when a coverage liquidation already holds the line.
            if (!rs.isNull(18))
                row.icons.insert(4, QStringLiteral("3"));
            if (!rs.isNull(19))
                row.icons.insert(5, QStringLiteral("4"));
        } else {
            c[3] = day(rs.field(3));
            c[4] = rs.text(5).trimmed();
            c[5] = rs.text(6).trimmed();
            c[6] = rs.text(7).trimmed();
            row.icons.insert(1, origin(rs.field(4)));
        }
        c[7] = rs.text(8).trimmed();
        c[8] = rs.text(9).trimmed();
        c[9] = rs.text(11).trimmed();
        c[10] = rs.text(12).trimmed();
        c[11] = rs.text(15);
        c[12] = rs.text(13).trimmed();
        c[13] = rs.text(14).trimmed();
        c[14] = rs.text(16);
        c[15] = formatNumber(amount, mask);
        total += amount;
        // A new sum starts when the code differs from the previous row's. This works because the
        // statement orders by charge code first: A, A, B gives two sums, while A, B, A would give
        // three.
        if (sums.isEmpty() || sums.last().code != c[12])
            sums << Sum{c[12], c[13], {}, {}};
        sums.last().quantity += Decimal::fromVariant(rs.field(16));
        sums.last().amount += amount;
        row.cells = c;
        out << row;
    }
    QStringList t = blank(16);
    // The caption sits in the date column, which is 6 in patient mode and 3 otherwise.
    t[patientMode ? 6 : 3] = QStringLiteral("T O T A L");
    t[15] = formatNumber(total, patientMode ? mask : QStringLiteral("#####0.00"));
    out << QueryRow{t};
    // The summary rows follow the totals row and fill just the charge, quantity and amount
    // columns. Their amounts are a second view of the same lines and must not be added to the
    // total again.
    for (const Sum& s : sums) {
        QStringList r = blank(16);
        r[12] = s.code;
        r[13] = s.name;
        r[14] = formatNumber(s.quantity, QStringLiteral("#####0"));
        r[15] = formatNumber(s.amount, mask);
        out << QueryRow{r};
    }
    return out;
}

// Rows grouped by code, one cell per month (columns 2 to 13) and the year's in 14.
QList<QueryRow> monthly(Recordset& rs, const QString& mask, Decimal* total)
{
    QList<QueryRow> out;
    // Runs parallel to out: sums.last() holds the running figures of out.last(), indexed by the
    // same column numbers, so both lists must grow together.
    QList<QList<Decimal>> sums;
    for (; !rs.eof(); rs.moveNext()) {
        const QString code = rs.text(1).trimmed();
        // Equal codes must arrive next to each other. Both callers order by name, then code, then
        // month, so two different codes sharing a name still form separate rows.
        if (out.isEmpty() || out.last().cells[0] != code) {
            QStringList c = blank(15);
            c[0] = code;
            c[1] = rs.text(2).trimmed();
            out << QueryRow{c};
            sums << QList<Decimal>(15);
        }
        const Decimal value = Decimal::fromVariant(rs.field(3));
        const int month = rs.field(0).toInt();
        // The grand total is optional: LAO asks for it, CLQ passes a null pointer.
        if (total)
            *total += value;
        // Each value is added twice, to its month and to the year. March (3) goes to column 4 and
        // to 14; December goes to 13 and to 14.
        for (const int col : {month + 1, 14}) {
            // A month that reads as 0 would give column 1, the name, and is skipped there; its
            // value still counts in the year's column.
            if (col < 2 || col > 14)
                continue;
            sums.last()[col] += value;
            // The cell is rewritten with each addition, so the last write holds the final sum.
            // Months without rows stay empty instead of showing a zero.
            out.last().cells[col] = formatNumber(sums.last()[col], mask);
        }
    }
    return out;
}

// %1 takes the unit price expression and %2 the joins that expression needs, both from Aran_sql. A
// charge line without professional is kept by the outer join; one without patient, coverage or
// charge drops out. The position of each column is relied on by lines.
const QString LineSelect = QStringLiteral(
    "select [ARANCELA_PRIN].aran_rgt, [ARANCELA_PRIN].tcmp_ara, [ARANCELA_PRIN].cmpr_rgt, [ARANCELA_PRIN].fech_ara, "
    "[ARANCELA_PRIN].inte_rgt, [PACIENTE_PRIN].paci_pac, [PACIENTE_PRIN].nomb_pac, [PACIENTE_PRIN].afil_pac, "
    "[OBRASOCI_PRIN].obra_obr, [OBRASOCI_PRIN].nomb_obr, [ARANCELA_CARG].plan_arg, [PROFESIO_PRIN].prof_prf, "
    "[PROFESIO_PRIN].nomb_prf, [CARGOS_PRIN].carg_crg, [CARGOS_PRIN].nomb_crg, [ARANCELA_CARG].secu_arg, "
    "[ARANCELA_CARG].cant_arg, round(%1 * coalesce([ARANCELA_CARG].cant_arg, 0), 2), [ARANCELA_PRIN].fech_ara_auto, "
    "[ARANCELA_CARG].liqu_rgt_obra from [ARANCELA_PRIN] inner join [ARANCELA_CARG] on [ARANCELA_CARG].aran_rgt = "
    "[ARANCELA_PRIN].aran_rgt inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt = [ARANCELA_PRIN].paci_rgt "
    "inner join [OBRASOCI_PRIN] on [OBRASOCI_PRIN].obra_rgt = [ARANCELA_CARG].obra_rgt left outer join "
    "[PROFESIO_PRIN] on [PROFESIO_PRIN].prof_rgt = [ARANCELA_CARG].prof_rgt inner join [CARGOS_PRIN] on "
    "[CARGOS_PRIN].carg_rgt = [ARANCELA_CARG].carg_rgt %2");

// Starts from the lines stored with a liquidation and finds the charge line by tariffing and
// sequence together. With the tariffing alone, a stored line would be repeated for each charge
// line of that tariffing. Cancelling through Liqu_grb deletes the stored lines, so a liquidation
// cancelled there brings no rows here.
const QString LiquidatedJoins = QStringLiteral(
    "from [LIQUIDAC_PRIN] inner join [LIQUIDAC_ARAN] on [LIQUIDAC_ARAN].liqu_rgt = [LIQUIDAC_PRIN].liqu_rgt "
    "inner join [ARANCELA_PRIN] on [ARANCELA_PRIN].aran_rgt = [LIQUIDAC_ARAN].aran_rgt inner join [ARANCELA_CARG] "
    "on [ARANCELA_CARG].aran_rgt = [LIQUIDAC_ARAN].aran_rgt and [ARANCELA_CARG].secu_arg = "
    "[LIQUIDAC_ARAN].secu_lia_rela inner join [OBRASOCI_PRIN] on [OBRASOCI_PRIN].obra_rgt = [ARANCELA_CARG].obra_rgt "
    "left outer join [PROFESIO_PRIN] on [PROFESIO_PRIN].prof_rgt = [ARANCELA_CARG].prof_rgt inner join "
    "[PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt = [ARANCELA_PRIN].paci_rgt ");

} // namespace

std::optional<QList<QueryRow>> Arma_cns(const QueryFilters& f)
{
    // The check has to come first: the code after the last mode test serves ARG and ARD without
    // testing for them, so an unknown mode would otherwise run the tariffings query.
    static const QStringList modes{"GEN", "CPL", "CLQ", "CRG", "LAO", "ARG", "ARD"};
    if (!modes.contains(f.mode))
        return std::nullopt;
    QList<QueryRow> out;
    if (f.mode == u"GEN") {
        // Coverage liquidations that are not cancelled. The outer joins keep a liquidation that
        // has no patient, professional or admission, which a plain join would lose.
        Recordset rs = Abre_rst(
            QStringLiteral(
                "select l.liqu_rgt, l.liqu_liq, l.fech_liq, l.tipo_liq, l.paci_rgt, l.inte_rgt, "
                "l.fech_liq_inic, l.fech_liq_fina, l.impo_liq, p.paci_pac, p.nomb_pac, p.afil_pac, "
                "o.nomb_obr, f.nomb_prf, i.inte_int, d.fech_itd_inic, d.fech_itd_fina from [LIQUIDAC_PRIN] l "
                "left outer join [PACIENTE_PRIN] p on p.paci_rgt = l.paci_rgt left outer join [OBRASOCI_PRIN] "
                "o on o.obra_rgt = l.obra_rgt left outer join [PROFESIO_PRIN] f on f.prof_rgt = l.prof_rgt "
                "left outer join [INTERNAC_PRIN] i on i.inte_rgt = l.inte_rgt left outer join [INTERNAC_DETA] "
                "d on d.inte_rgt = i.inte_rgt where l.fech_liq between %1 and l.anul is Null and "
                "l.tipo_liq = 'OBR' %2order by l.fech_liq, l.liqu_liq")
                .arg(period(f), f.coverage ? QStringLiteral("and o.obra_rgt = %1 ").arg(f.coverage) : QString()));
        if (!rs.isOpen())
            return std::nullopt;
        return general(rs);
    }
    if (f.mode == u"CPL" || f.mode == u"CRG") {
        const bool patientMode = f.mode == u"CRG";
        // CPL prices at the professional's tariff when the kind is PRF. CRG stays on the
        // coverage's tariff whatever kind the filters carry.
        const QString kind = !patientMode && f.kind == u"PRF" ? QStringLiteral("PRF") : QStringLiteral("OBR");
        const PriceSql price = Aran_sql(kind, QStringLiteral("[ARANCELA_CARG]"));
        QString where;
        // Pending lines are those whose tariffing is not cancelled and, where the coverage asks
        // for authorization, already has its date.
        if (!patientMode) {
            where = QStringLiteral("where ([OBRASOCI_PRIN].aran_obr_auto = 0 or "
                                   "[ARANCELA_PRIN].fech_ara_auto is not Null) and [ARANCELA_PRIN].anul is Null and ");
            // The link tested belongs to the side being listed: liqu_rgt_obra for PAC and OBR,
            // liqu_rgt_prof for PRF. A line billed to its coverage can therefore still be pending
            // for its professional.
            if (f.kind == u"PAC")
                where += QStringLiteral("[PACIENTE_PRIN].paci_pac = %1 and [ARANCELA_CARG].liqu_rgt_obra is Null ")
                             .arg(Lite_txt(f.patient));
            else if (f.kind == u"PRF")
                where += QStringLiteral("[PROFESIO_PRIN].prof_prf = %1 and [ARANCELA_CARG].liqu_rgt_prof is Null ")
                             .arg(Lite_txt(f.professional));
            else
                where += coveragePiece(f) + QStringLiteral("[ARANCELA_CARG].liqu_rgt_obra is Null ");
        } else {
            where = QStringLiteral("where ");
            // With both boxes set no condition is needed. Ambulatory alone gives "is Null" twice
            // and admitted alone "is not Null" twice; with neither, the two conditions contradict
            // each other and no row comes back.
            if (!(f.ambulatory && f.admitted))
                where += QStringLiteral("[ARANCELA_PRIN].inte_rgt is %1 and [ARANCELA_PRIN].inte_rgt is %2 and ")
                             .arg(f.ambulatory ? "Null" : "not Null", f.admitted ? "not Null" : "Null");
            where += QStringLiteral("[ARANCELA_PRIN].anul is Null and [PACIENTE_PRIN].paci_pac = %1 ")
                         .arg(Lite_txt(f.patient));
        }
        // The where clause is joined on after arg has run, so a percent sign in a patient or
        // professional code is not taken for a placeholder. Ordering by charge code first is what
        // the sums of lines depend on.
        Recordset rs = Abre_rst(LineSelect.arg(price.price, price.joins) + where
                                + QStringLiteral("order by [CARGOS_PRIN].carg_crg, [ARANCELA_PRIN].fech_ara, "
                                                 "[ARANCELA_PRIN].aran_rgt, [ARANCELA_CARG].secu_arg"));
        if (!rs.isOpen())
            return std::nullopt;
        return lines(rs, patientMode, patientMode ? QStringLiteral("###,##0.00") : QStringLiteral("##,##0.00"));
    }
    if (f.mode == u"CLQ") {
        // The kind sets the type of liquidation along with the filter: PRF reads the
        // professionals' liquidations, the other two the coverages'.
        QString where = yearPiece(f) + QStringLiteral("and ");
        if (f.kind == u"PAC")
            where += QStringLiteral("[PACIENTE_PRIN].paci_pac = %1 and [LIQUIDAC_PRIN].tipo_liq = 'OBR' ")
                         .arg(Lite_txt(f.patient));
        else if (f.kind == u"PRF")
            where += QStringLiteral("[PROFESIO_PRIN].prof_prf = %1 and [LIQUIDAC_PRIN].tipo_liq = 'PRF' ")
                         .arg(Lite_txt(f.professional));
        else
            where += coveragePiece(f) + QStringLiteral("[LIQUIDAC_PRIN].tipo_liq = 'OBR' ");
        // Field 0 is the month cast to int, then code, name and value, the layout monthly expects.
        // The value here is the charge quantity, hence the mask without decimals and no grand
        // total.
        Recordset rs =
            Abre_rst(QStringLiteral("select extract(month from [LIQUIDAC_PRIN].fech_liq)::int, "
                                    "[CARGOS_PRIN].carg_crg, [CARGOS_PRIN].nomb_crg, [ARANCELA_CARG].cant_arg ")
                     + LiquidatedJoins
                     + QStringLiteral("inner join [CARGOS_PRIN] on [CARGOS_PRIN].carg_rgt = "
                                      "[ARANCELA_CARG].carg_rgt ")
                     + where
                     + QStringLiteral("order by [CARGOS_PRIN].nomb_crg, [CARGOS_PRIN].carg_crg, "
                                      "extract(month from [LIQUIDAC_PRIN].fech_liq)"));
        if (!rs.isOpen())
            return std::nullopt;
        return monthly(rs, QStringLiteral("#####0"), nullptr);
    }
    if (f.mode == u"LAO") {
        // Same layout as CLQ, but the value is the amount stored with the liquidation. Later
        // changes of the tariff do not alter it, unlike the pending lines, which are priced when
        // listed.
        Recordset rs =
            Abre_rst(QStringLiteral("select extract(month from [LIQUIDAC_PRIN].fech_liq)::int, "
                                    "[OBRASOCI_PRIN].obra_obr, [OBRASOCI_PRIN].nomb_obr, "
                                    "[LIQUIDAC_ARAN].impo_lia ")
                     + LiquidatedJoins + yearPiece(f)
                     + QStringLiteral("and [LIQUIDAC_PRIN].tipo_liq = 'OBR' and [OBRASOCI_PRIN].obra_obr%1 "
                                      "and [PROFESIO_PRIN].prof_prf%2 order by [OBRASOCI_PRIN].nomb_obr, "
                                      "[OBRASOCI_PRIN].obra_obr, extract(month from [LIQUIDAC_PRIN].fech_liq)")
                           .arg(Filt_sel(f.coverages, QStringLiteral("[OBRASOCI_PRIN].obra_obr")),
                                Filt_sel(f.professionals, QStringLiteral("[PROFESIO_PRIN].prof_prf"))));
        if (!rs.isOpen())
            return std::nullopt;
        Decimal total;
        out = monthly(rs, QStringLiteral("#####0.00"), &total);
        // The total is given for the year only; the month columns of this row stay empty.
        QStringList t = blank(15);
        t[1] = QStringLiteral("T O T A L");
        t[14] = formatNumber(total, QStringLiteral("##,##0.00"));
        out << QueryRow{t};
        return out;
    }
    // ARG and ARD: the tariffings of the period, with their lines.
    Recordset rs =
        Abre_rst(QStringLiteral(
                     "select h.aran_rgt, h.fech_ara, h.tcmp_ara, h.cmpr_rgt, h.usua_ara, h.fech_ara_auto, "
                     "h.usua_ara_auto, h.fech_ara_conc, h.usua_ara_conc, h.inte_rgt, a.secu_arg, a.cant_arg, "
                     "p.nomb_pac, i.inte_int, l.liqu_rgt, l.liqu_liq, c.carg_crg, c.nomb_crg, x.impo_lia, o.nomb_obr, "
                     "f.nomb_prf from [ARANCELA_PRIN] h left outer join [ARANCELA_CARG] a on a.aran_rgt = h.aran_rgt "
                     "left outer join [CARGOS_PRIN] c on c.carg_rgt = a.carg_rgt left outer join [LIQUIDAC_PRIN] l on "
                     "l.liqu_rgt = a.liqu_rgt_obra left outer join [LIQUIDAC_ARAN] x on x.liqu_rgt = a.liqu_rgt_obra "
                     "and x.aran_rgt = a.aran_rgt and x.secu_lia_rela = a.secu_arg left outer join [PACIENTE_PRIN] p "
                     "on p.paci_rgt = h.paci_rgt left outer join [INTERNAC_PRIN] i on i.inte_rgt = h.inte_rgt left "
                     "outer join [OBRASOCI_PRIN] o on o.obra_rgt = a.obra_rgt left outer join [PROFESIO_PRIN] f on "
                     "f.prof_rgt = a.prof_rgt where h.fech_ara between %1 and h.anul is Null "
                     "order by h.fech_ara, h.aran_rgt, c.carg_crg, a.secu_arg")
                     .arg(period(f)));
    if (!rs.isOpen())
        return std::nullopt;
    const bool detailed = f.mode == u"ARD";
    // The first row counts as a new tariffing because its key differs from 0. blue flips at each
    // new tariffing, so the first is plain, the second blue, the third plain.
    int last = 0;
    bool blue = true;
    for (; !rs.eof(); rs.moveNext()) {
        // Fills eleven consecutive cells from position at. ARG starts at 1 and uses 1 to 11; ARD
        // keeps cell 1 for the line's sequence, starts at 2 and uses 2 to 12, with the line's own
        // cells from 13 on.
        const auto head = [&](QStringList& c, int at) {
            c[at] = day(rs.field(1));
            c[at + 1] = rs.text(12).trimmed();
            c[at + 2] = rs.isNull(9) ? QString() : rs.text(9);
            c[at + 3] = rs.text(13).trimmed();
            c[at + 4] = rs.text(2).trimmed();
            c[at + 5] = rs.text(3);
            c[at + 6] = rs.text(4).trimmed();
            c[at + 7] = day(rs.field(5));
            c[at + 8] = rs.text(6).trimmed();
            c[at + 9] = day(rs.field(7));
            c[at + 10] = rs.text(8).trimmed();
        };
        const int key = rs.field(0).toInt();
        if (!detailed) {
            QStringList c = blank(12);
            c[0] = rs.text(0);
            head(c, 1);
            out << QueryRow{c, {{2, origin(rs.field(9))}}};
            continue;
        }
        QStringList c = blank(20);
        c[0] = rs.text(0);
        c[1] = rs.text(10);
        QueryRow row;
        // The tariffing's cells are written on its first line and left empty on the following
        // ones. The order by date and tariffing key keeps its lines together.
        if (key != last) {
            last = key;
            head(c, 2);
            row.icons.insert(3, origin(rs.field(9)));
            blue = !blue;
        }
        c[13] = rs.text(16).trimmed();
        c[14] = rs.text(17).trimmed();
        c[15] = rs.text(11);
        // The amount comes from the stored liquidation line, so a line not liquidated yet has none
        // and shows an empty cell, not 0.00.
        c[16] =
            rs.isNull(18) ? QString() : formatNumber(Decimal::fromVariant(rs.field(18)), QStringLiteral("##,##0.00"));
        c[17] = rs.text(15).trimmed();
        c[18] = rs.text(19).trimmed();
        c[19] = rs.text(20).trimmed();
        row.cells = c;
        row.blue = blue;
        out << row;
    }
    return out;
}

} // namespace velmor::liq
