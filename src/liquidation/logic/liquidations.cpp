/*
 * Gathers the charge lines that can be liquidated, reads a stored liquidation back, and saves,
 * cancels, restores or deletes one. A line belongs to a liquidation in two places, a LIQUIDAC_ARAN
 * row and a link column on the charge line; storeLines and release change both, and they must
 * agree. A liquidation of a coverage with a customer entity also has a LIQ document, found by its
 * code. Liqu_grb drives all the writing and stops at the first failure, with earlier statements
 * already run, so its caller has to be able to roll them back.
 */
#include "liquidation/logic/liquidations.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "lookups/logic/codes.h"
#include "lookups/logic/patientkey.h"
#include "masters/logic/tariff.h"
#include "masters/logic/vouchercharges.h"
#include "schema/definitions.h"

#include <QStringList>

namespace velmor::liq {

namespace {

const QString Nuevo = QStringLiteral("Nuevo");
const QString Abrir = QStringLiteral("Abrir");
const QString Anular = QStringLiteral("Anular");
const QString Eliminar = QStringLiteral("Eliminar");

// The charge line's link of the kind: a fixed column name, never input.
QString linkColumn(const QString& kind)
{
    // Each kind has its own column, so the same charge line can be liquidated once to the coverage
    // and once to the professional. Any kind other than Professional uses the coverage's column.
    return kind == Professional ? QStringLiteral("liqu_rgt_prof") : QStringLiteral("liqu_rgt_obra");
}

// Key 0 means no reference and is written as Null. In an assignment that clears the column; in a
// comparison, as in Cand_liq, "= Null" is true for no row, so a missing key gathers nothing.
QString key(int k) { return k ? QString::number(k) : QStringLiteral("Null"); }

// Pads with zeros to eight digits: 123 becomes 00000123. A longer number is kept whole.
QString number8(long long n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }

// The lines of cancelled vouchers: whatever its header says, a cancelled attention, request,
// additional-charges entry... is not billed. Anti-joins, which the planner sizes well.
QString voucherLive()
{
    // Built at the first call and kept, since the voucher tables do not depend on the liquidation.
    // Each origin code adds one "not exists" tied to that code and its table's key; a code that
    // voucherTable does not know is skipped. The text starts with "and", so it must follow an
    // existing condition.
    static const QString sql = [] {
        QString s;
        for (const char* o : {"ADI", "ATE", "CIR", "EST", "INA", "INT", "PRT", "REC", "TUR"})
            if (const VoucherTable* t = voucherTable(QLatin1String(o)))
                s += QStringLiteral("and not exists (select 1 from [%2] v where [ARANCELA_PRIN].tcmp_ara = '%1' and "
                                    "v.%3 = [ARANCELA_PRIN].cmpr_rgt and v.anul is not Null) ")
                         .arg(QLatin1String(o), QLatin1String(t->table), QLatin1String(t->key));
        return s;
    }();
    return sql;
}

// The columns of a list row, the line's charge and links after them.
const QString LineColumns = QStringLiteral(
    "[ARANCELA_PRIN].aran_rgt, [ARANCELA_PRIN].tcmp_ara, [ARANCELA_PRIN].cmpr_rgt, [ARANCELA_PRIN].fech_ara, "
    "[PACIENTE_PRIN].paci_pac, [PACIENTE_PRIN].nomb_pac, [PACIENTE_PRIN].afil_pac, [OBRASOCI_PRIN].obra_obr, "
    "[OBRASOCI_PRIN].nomb_obr, [ARANCELA_CARG].plan_arg, [PROFESIO_PRIN].prof_prf, [PROFESIO_PRIN].nomb_prf, "
    "[ARANCELA_CARG].secu_arg, [CARGOS_PRIN].carg_rgt, [CARGOS_PRIN].carg_crg, [CARGOS_PRIN].nomb_crg, "
    "[ARANCELA_CARG].cant_arg");

// Expects ARANCELA_PRIN and ARANCELA_CARG to be joined already. A line without professional is
// kept, while one whose patient, coverage or charge is not found drops out.
const QString LineJoins =
    QStringLiteral("inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt = [ARANCELA_PRIN].paci_rgt "
                   "inner join [OBRASOCI_PRIN] on [OBRASOCI_PRIN].obra_rgt = [ARANCELA_CARG].obra_rgt "
                   "left outer join [PROFESIO_PRIN] on [PROFESIO_PRIN].prof_rgt = [ARANCELA_CARG].prof_rgt "
                   "inner join [CARGOS_PRIN] on [CARGOS_PRIN].carg_rgt = [ARANCELA_CARG].carg_rgt ");

// Reads fields 0 to 16 in the order of LineColumns. The callers append their own columns from 17
// on, so adding a column to LineColumns moves the positions that Cand_liq and Liqu_lee read by
// number.
Candidate lineOf(const Recordset& rs)
{
    Candidate c;
    c.tariffing = rs.field(0).toInt();
    c.origin = rs.text(1).trimmed();
    c.voucher = rs.field(2).toInt();
    c.date = rs.field(3).toDateTime();
    c.patient = rs.text(4).trimmed();
    c.patientName = rs.text(5).trimmed();
    c.member = rs.text(6).trimmed();
    c.coverage = rs.text(7).trimmed();
    c.coverageName = rs.text(8).trimmed();
    c.plan = rs.text(9).trimmed();
    c.professional = rs.text(10).trimmed();
    c.professionalName = rs.text(11).trimmed();
    c.sequence = rs.field(12).toInt();
    c.charge = rs.field(13).toInt();
    c.chargeCode = rs.text(14).trimmed();
    c.chargeName = rs.text(15).trimmed();
    c.quantity = rs.field(16).toInt();
    return c;
}

// The condition of a multi-selection on the column; none when every code is picked (lines
// without one included), which also leaves the planner's row estimate whole.
QString picked(const QString& column, const QString& selection)
{
    if (selectionSet(selection).trimmed() == QLatin1String("not ('')"))
        return {};
    return QStringLiteral("and ") + column + Filt_sel(selection) + QLatin1Char(' ');
}

// For a number not stored yet the subquery gives Null, and a comparison with it matches no line.
// It must give one row at most, so it relies on liqu_liq being unique.
QString own(const QString& number)
{
    return QStringLiteral("(select liqu_rgt from [LIQUIDAC_PRIN] where liqu_liq = %1)").arg(Lite_txt(number));
}

// Keys as one bound text: "{1,2,3}", read by the server as an array.
template <class F>
QString arrayOf(const QList<Line>& lines, F value)
{
    // Keeps the order of the lines, so arrays built from the same list match position by position:
    // lines of tariffings 7, 7 and 9 give "{7,7,9}". The values are numbers, which need no quoting
    // inside the array text.
    QStringList items;
    items.reserve(lines.size());
    for (const Line& l : lines)
        items << value(l);
    return QLatin1Char('{') + items.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Replaces the whole set of lines of the liquidation: it frees the old ones, stores the new ones,
// then links them. False with why.text set means a line could not be taken; false with it
// untouched means a statement failed.
bool storeLines(int liq, const Liquidation& l, Refusal& why)
{
    const QString link = linkColumn(l.kind);
    // Freeing comes first for two reasons: a line removed from the liquidation becomes available
    // to others, and the lines it keeps pass the "is Null" test of the linking statement below.
    if (!Grab_sql(QStringLiteral("update [ARANCELA_CARG] set %1 = Null where %1 = %2").arg(link).arg(liq)))
        return false;
    if (!Elim_sql(QStringLiteral("delete from [LIQUIDAC_ARAN] where liqu_rgt = %1").arg(liq)))
        return false;
    // A liquidation without lines is accepted; by now its earlier ones are free.
    if (l.lines.isEmpty())
        return true;
    // Three parallel arrays and the key, bound as parameters, so the number of lines does not
    // change the statement. Amounts go with two decimals.
    const QList<QVariant> params{liq, arrayOf(l.lines, [](const Line& x) { return QString::number(x.tariffing); }),
                                 arrayOf(l.lines, [](const Line& x) { return QString::number(x.sequence); }),
                                 arrayOf(l.lines, [](const Line& x) { return x.amount.toString(2); })};
    // unnest pairs the arrays by position, and the ordinality n becomes secu_lia: the third line
    // of the list is stored as 3. Liqu_lee orders by it, so the lines come back in the order they
    // were saved.
    if (!Grab_prm(QStringLiteral("insert into [LIQUIDAC_ARAN] (liqu_rgt, secu_lia, aran_rgt, secu_lia_rela, impo_lia) "
                                 "select $1::int, t.n, t.a, t.s, t.i from unnest($2::int[], $3::int[], $4::numeric[]) "
                                 "with ordinality t(a, s, i, n)"),
                  params))
        return false;
    // Checked under the lock: a line another workstation liquidated since the list was gathered,
    // or whose voucher was cancelled meanwhile, is not taken twice; nor is a line of another
    // coverage billed to this one (its coverage changed since, or the list gathered for another).
    const Recordset linked = Abre_prm(
        QStringLiteral("with u as (update [ARANCELA_CARG] c set %1 = $1::int "
                       "from (select distinct a, s from unnest($2::int[], $3::int[]) t(a, s)) t "
                       "where c.aran_rgt = t.a and c.secu_arg = t.s and (c.%1 is Null or $4::int = 1) "
                       "and ($5::int = 0 or c.obra_rgt = $5::int) "
                       "and exists (select 1 from [ARANCELA_PRIN] h where h.aran_rgt = c.aran_rgt and h.anul is Null) "
                       "returning 1) select (select count(*) from u), "
                       "(select count(*) from (select distinct a, s from unnest($2::int[], $3::int[]) t(a, s)) d)")
            .arg(link),
        {params[0], params[1], params[2], l.reliquidate ? 1 : 0, l.kind == Coverage ? l.coverage : 0});
    // The select always yields one row of two counts, so an empty result is treated like a failed
    // statement.
    if (!linked.isOpen() || linked.eof())
        return false;
    // Field 0 counts the lines linked and field 1 the distinct lines asked for. If 5 are asked for
    // and 4 linked, the save is refused. Both sides work on distinct pairs because an update
    // touches a row once however often it is listed.
    if (linked.field(0).toLongLong() != linked.field(1).toLongLong()) {
        why.text = TakenMeanwhile;
        return false;
    }
    return true;
}

// Stores each selection expanded into one row per professional or coverage that matches it now;
// one created later is not part of it. Liqu_lee turns the rows back into a selection text. The old
// rows go first so that saving again does not double them, and the chain stops at the first
// statement that fails.
bool storeSelections(int liq, const Liquidation& l)
{
    return Elim_sql(QStringLiteral("delete from [LIQUIDAC_PROF] where liqu_rgt = %1").arg(liq))
           && Grab_sql(QStringLiteral("insert into [LIQUIDAC_PROF] (liqu_rgt, secu_lip, prof_rgt) "
                                      "select %1, row_number() over (order by prof_rgt), prof_rgt "
                                      "from [PROFESIO_PRIN] where prof_prf%2")
                           .arg(liq)
                           .arg(Filt_sel(l.professionals)))
           && Elim_sql(QStringLiteral("delete from [LIQUIDAC_OBRA] where liqu_rgt = %1").arg(liq))
           && Grab_sql(QStringLiteral("insert into [LIQUIDAC_OBRA] (liqu_rgt, secu_lio, obra_rgt) "
                                      "select %1, row_number() over (order by obra_rgt), obra_rgt "
                                      "from [OBRASOCI_PRIN] where obra_obr%2")
                           .arg(liq)
                           .arg(Filt_sel(l.coverages)));
}

// Number 00000015 gives LIQ00000015. This code is the tie between a liquidation and its LIQ
// document; the comp_rgt of LIQUIDAC_PRIN is the invoice that bills it, as Liqu_fac reads it.
QString documentCode(const QString& number) { return QStringLiteral("LIQ") + number; }

// The LIQ document of the user's branch, created when missing: its amounts, entity and one
// generated article line carrying the total.
bool storeDocument(const Liquidation& l, int entity)
{
    // The document is looked up by branch and code, so saving again updates the one already there
    // instead of adding another.
    const QString code = Lite_txt(documentCode(l.number));
    const QString branch = Lite_txt(l.branch);
    int doc = Rspt_sql(QStringLiteral("select comp_rgt from [COMPROBA_PRIN] where sucu_com = %1 and comp_com = %2")
                           .arg(branch, code))
                  .toInt();
    if (!doc) {
        // The insert trigger adds the document's detail and amounts rows.
        doc = Rspt_sql(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, tcom_com, punt_com, nume_com) "
                                      "values (%1, %2, 'LIQ', Null, %3) returning comp_rgt")
                           .arg(branch, code, Lite_txt(l.number)))
                  .toInt();
        if (!doc)
            return false;
    }
    // The same texts serve the header, the amounts and the article line, which keeps the
    // document's total equal to its single line.
    const QString total = l.total.toString(2);
    const QString date = Lite_fch(l.date);
    // These are updates, so they need the detail and amounts rows to exist already. Subtotal and
    // total both take the liquidation's total.
    if (!Grab_sql(QStringLiteral("update [COMPROBA_PRIN] set fech_com = %1, enti_rgt = %2, alta = now(), "
                                 "altabaja = %3 where comp_rgt = %4")
                      .arg(date, key(entity), Lite_txt(l.user))
                      .arg(doc))
        || !Grab_sql(
            QStringLiteral("update [COMPROBA_DETA] set usua_rgt = %1 where comp_rgt = %2").arg(key(l.userKey)).arg(doc))
        || !Grab_sql(QStringLiteral("update [COMPROBA_IMPO] set subt_coi = %1, tota_coi = %1 where comp_rgt = %2")
                         .arg(total)
                         .arg(doc)))
        return false;
    // A liquidation saved again keeps the article of its line: a new one each time would leave
    // the old one behind and spend a number of the free-text articles.
    if (const int own = Rspt_sql(QStringLiteral("select arti_rgt from [COMPARTI_PRIN] where comp_rgt = %1 and "
                                                "item_coa = 1 and arti_rgt in (select arti_rgt from [ARTICULO_PRIN] "
                                                "where tart_art = 'ESC')")
                                     .arg(doc))
                            .toInt())
        return Grab_sql(QStringLiteral("update [ARTICULO_PRIN] set nomb_art = %1 where arti_rgt = %2")
                            .arg(Lite_txt(Liqu_art(l)))
                            .arg(own))
               && Elim_sql(QStringLiteral("delete from [COMPARTI_PRIN] where comp_rgt = %1 and item_coa <> 1").arg(doc))
               && Grab_sql(QStringLiteral("update [COMPARTI_PRIN] set cant_coa = 1, prec_coa = %2, impo_coa = %2, "
                                          "pend_coa = 1, fech_coa = %3 where comp_rgt = %1 and item_coa = 1")
                               .arg(doc)
                               .arg(total, date));
    if (!Elim_sql(QStringLiteral("delete from [COMPARTI_PRIN] where comp_rgt = %1").arg(doc)))
        return false;
    // As the document writer numbers free-text articles: the "ESC" numerator, or past the highest
    // such article when the environment has none.
    QString next = Rspt_sql(QStringLiteral("update [NUMERADO_PRIN] set ulti_num = coalesce(ulti_num, 0) + 1 "
                                           "where nume_num = 'ESC' returning ulti_num"));
    // An empty answer means no numerator row was updated. The number then follows the highest
    // article code made up of digits: after 41 comes 42, and with no such article it is 1.
    if (next.isEmpty())
        next = Rspt_sql(QStringLiteral("select coalesce(max(arti_art::numeric), 0) + 1 from [ARTICULO_PRIN] "
                                       "where tart_art = 'ESC' and arti_art ~ '^[0-9]+$'"));
    // Article codes are twenty digits wide, so 42 is stored as eighteen zeros followed by 42.
    const QString articleCode = Decimal::read(next).toString(0).rightJustified(20, QLatin1Char('0'));
    const int article =
        Rspt_sql(QStringLiteral("insert into [ARTICULO_PRIN] (arti_art, nomb_art, tart_art, tart_rgt) values "
                                "(%1, %2, 'ESC', (select tart_rgt from [TIPOARTI_PRIN] where tart_tar = 'ESC')) "
                                "returning arti_rgt")
                     .arg(Lite_txt(articleCode), Lite_txt(Liqu_art(l))))
            .toInt();
    // Without an article key there is nothing to bill and the save fails. The line has quantity 1,
    // so its price and its amount are both the total.
    return article
           && Grab_sql(QStringLiteral("insert into [COMPARTI_PRIN] (comp_rgt, item_coa, arti_rgt, cant_coa, prec_coa, "
                                      "impo_coa, pend_coa, fech_coa) values (%1, 1, %2, 1, %3, %3, 1, %4)")
                           .arg(doc)
                           .arg(article)
                           .arg(total, date));
}

// Shared by new and reopened liquidations; the header row must exist already. The LIQ document
// comes last, once the lines have been taken, because a refused line makes the whole save fail.
bool save(int liq, const Liquidation& l, Refusal& why)
{
    // A blank patient code stands for a liquidation of no single patient and is stored as Null
    // through key.
    const int patient = l.patient.trimmed().isEmpty() ? 0 : Paci_key(l.patient.trimmed());
    if (!Grab_sql(QStringLiteral("update [LIQUIDAC_PRIN] set tipo_liq = %1, fech_liq = %2, fech_liq_inic = %3, "
                                 "fech_liq_fina = %4, paci_rgt = %5, inte_rgt = %6, obra_rgt = %7, plan_liq = %8, "
                                 "prof_rgt = %9, impo_liq = %10, alta = now(), "
                                 "altabaja = %11 where liqu_rgt = %12")
                      .arg(Lite_txt(l.kind), Lite_fch(l.date), Lite_fch(l.from), Lite_fch(l.to), key(patient),
                           key(l.admission), key(l.coverage), Lite_txt(l.plan), key(l.professional))
                      .arg(l.total.toString(2), Lite_txt(l.user))
                      .arg(liq)))
        return false;
    if (!storeSelections(liq, l) || !storeLines(liq, l, why))
        return false;
    // A liquidation without coverage, such as a professional's, has no customer to bill and is
    // complete without a LIQ document.
    if (!l.coverage)
        return true;
    const Recordset entity =
        Abre_rst(QStringLiteral("select enti_rgt from [OBRASOCI_PRIN] where obra_rgt = %1").arg(l.coverage));
    if (!entity.isOpen())
        return false;
    // 0 when the coverage is not found or has no entity. The two cases are treated alike: the
    // liquidation is saved without a document.
    const int customer = entity.eof() ? 0 : entity.field(0).toInt();
    // A branch is required just when a document has to be written, since the document is
    // identified by branch and code.
    if (customer && l.branch.trimmed().isEmpty()) {
        why.text = NoBranch;
        return false;
    }
    return !customer || storeDocument(l, customer);
}

// The reverse of storeLines, used when cancelling and when deleting. The kind must be the one the
// liquidation was stored with, as it picks the link column; with the other kind the charge lines
// would stay tied to it. The header is left alone.
bool release(int liq, const QString& kind)
{
    return Grab_sql(QStringLiteral("update [ARANCELA_CARG] set %1 = Null where %1 = %2").arg(linkColumn(kind)).arg(liq))
           && Elim_sql(QStringLiteral("delete from [LIQUIDAC_ARAN] where liqu_rgt = %1").arg(liq));
}

// One action works both ways: it cancels a liquidation in force and restores a cancelled one.
// Liqu_grb runs release after it, so the lines are free in either case.
bool annul(int liq, const Liquidation& l)
{
    // The "case" has no else, so a date already set turns into Null. "returning" gives the value
    // after the update, and so tells which way it went without a separate read.
    const Recordset was = Abre_rst(QStringLiteral("update [LIQUIDAC_PRIN] set anul = case when anul is Null then "
                                                  "now() end where liqu_rgt = %1 returning anul")
                                       .arg(liq));
    if (!was.isOpen() || was.eof())
        return false;
    // Null after the update means the liquidation was cancelled before and is in force again.
    const bool restored = was.isNull(0);
    const QString code = Lite_txt(documentCode(l.number));
    // The document is switched in the same way. It is matched by code alone, not by branch as in
    // storeDocument and remove.
    if (!Grab_sql(QStringLiteral("update [COMPROBA_PRIN] set anul = case when anul is Null then now() end "
                                 "where comp_com = %1")
                      .arg(code)))
        return false;
    // Cancelling keeps the amounts as they were; the zeroing below is for a restored liquidation.
    if (!restored)
        return true;
    // A restored liquidation holds no lines until it is saved again: its amount, and its
    // document's, would bill lines that are free for another liquidation.
    return Grab_sql(QStringLiteral("update [LIQUIDAC_PRIN] set impo_liq = 0 where liqu_rgt = %1").arg(liq))
           && Grab_sql(QStringLiteral("update [COMPROBA_IMPO] set subt_coi = 0, tota_coi = 0 where comp_rgt in "
                                      "(select comp_rgt from [COMPROBA_PRIN] where comp_com = %1)")
                           .arg(code))
           && Grab_sql(QStringLiteral("update [COMPARTI_PRIN] set prec_coa = 0, impo_coa = 0 where comp_rgt in "
                                      "(select comp_rgt from [COMPROBA_PRIN] where comp_com = %1)")
                           .arg(code));
}

// Deletes the liquidation's header, detail and selections, then its document. LIQUIDAC_ARAN is not
// in the list because release has already emptied it, so release has to run first.
bool remove(int liq, const Liquidation& l)
{
    for (const char* table : {"LIQUIDAC_PRIN", "LIQUIDAC_DETA", "LIQUIDAC_PROF", "LIQUIDAC_OBRA"})
        if (!Elim_sql(QStringLiteral("delete from [%1] where liqu_rgt = %2").arg(QLatin1String(table)).arg(liq)))
            return false;
    const Recordset doc = Abre_rst(QStringLiteral("select comp_rgt from [COMPROBA_PRIN] where sucu_com = %1 and "
                                                  "comp_com = %2")
                                       .arg(Lite_txt(l.branch), Lite_txt(documentCode(l.number))));
    if (!doc.isOpen())
        return false;
    // Not every liquidation has a document: one without coverage, or whose coverage has no
    // customer entity, is saved without it. Finding none is therefore a success.
    if (doc.eof())
        return true;
    const int d = doc.field(0).toInt();
    // The header row goes last, after the lines, amounts and detail that refer to it.
    for (const char* table : {"COMPARTI_PRIN", "COMPROBA_IMPO", "COMPROBA_DETA", "COMPROBA_PRIN"})
        if (!Elim_sql(QStringLiteral("delete from [%1] where comp_rgt = %2").arg(QLatin1String(table)).arg(d)))
            return false;
    return true;
}

} // namespace

QString invoicedMessage(const QString& invoice)
{
    return QStringLiteral("Liquidación Facturada en el Comprobante %1, Debe Anular Primero la Factura !!").arg(invoice);
}

// Brings typed text to the stored form: "15" becomes 00000015. A negative number is taken as 0 and
// gives 00000000.
QString Liqu_nrm(const QString& typed) { return number8(qMax(0LL, Decimal::read(typed).toLongLong())); }

QString Liqu_prx(const QString& action)
{
    return Nume_max(QStringLiteral("LIQUIDAC_PRIN"), QStringLiteral("liqu_liq"), action == Nuevo ? 1 : 0);
}

QString Liqu_sig() { return Nume_max(QStringLiteral("LIQUIDAC_PRIN"), QStringLiteral("liqu_liq"), 1); }

// Builds the condition in layers: what any billable line must meet, then the scope, then whether
// lines already liquidated may come. An empty list means no lines; nullopt means the statement
// failed.
std::optional<QList<Candidate>> Cand_liq(const Gathering& g)
{
    QList<Candidate> out;
    // Missing dates give an empty list, not a failure. This holds for an admission too, although
    // its statement does not use the dates.
    if (!g.from.isValid() || !g.to.isValid())
        return out;
    // A coverage that asks for authorization (aran_obr_auto not 0) contributes its lines once the
    // tariffing has its authorization date.
    QString where = QStringLiteral("where ([OBRASOCI_PRIN].aran_obr_auto = 0 or "
                                   "[ARANCELA_PRIN].fech_ara_auto is not Null) and [ARANCELA_PRIN].anul is Null ")
                    + voucherLive();
    // Added by the professional and coverage scopes. An admission takes the lines of the whole
    // stay, whatever their date. The upper bound includes the last day up to 23:59.
    const QString period = QStringLiteral("and [ARANCELA_PRIN].fech_ara between %1 and %2 ")
                               .arg(Lite_fch(g.from), Lite_fhr(QDateTime(g.to, QTime(23, 59))));
    switch (g.scope) {
    // Only ambulatory lines are gathered for a professional; those of an admission are excluded by
    // the null test on inte_rgt.
    case Scope::Professional:
        where += QStringLiteral("and [ARANCELA_PRIN].inte_rgt is Null and [PROFESIO_PRIN].prof_rgt = %1 ")
                     .arg(key(g.professional))
                 + picked(QStringLiteral("[OBRASOCI_PRIN].obra_obr"), g.coverages) + period;
        break;
    case Scope::Coverage:
        where += QStringLiteral("and [ARANCELA_PRIN].inte_rgt is %1 and [OBRASOCI_PRIN].obra_rgt = %2 ")
                     .arg(g.stays ? QStringLiteral("not Null") : QStringLiteral("Null"), key(g.coverage));
        // A blank plan places no condition, so the lines of all the coverage's plans are gathered.
        if (!g.plan.trimmed().isEmpty())
            where += QStringLiteral("and [ARANCELA_CARG].plan_arg = %1 ").arg(Lite_txt(g.plan));
        // With every professional picked, a line without professional is billed too.
        where += picked(QStringLiteral("[PROFESIO_PRIN].prof_prf"), g.professionals) + period;
        break;
    case Scope::Admission:
        // A stay's lines of another coverage (a private charge) are that coverage's to bill: the
        // liquidation goes to the one coverage it was run for.
        where += QStringLiteral("and [ARANCELA_PRIN].inte_rgt = %1 and [OBRASOCI_PRIN].obra_rgt = %2 ")
                     .arg(key(g.admission), key(g.coverage));
        break;
    }
    const QString link = linkColumn(g.kind);
    // Lines this liquidation already holds are let in beside the free ones, so reopening it does
    // not lose them. When reliquidating, the test is dropped and lines held by other liquidations
    // come as well.
    if (!g.reliquidate)
        where +=
            QStringLiteral("and ([ARANCELA_CARG].%1 is Null or [ARANCELA_CARG].%1 = %2) ").arg(link, own(g.number));
    // Priced in the same statement: a month of lines is one round trip.
    const PriceSql price = Aran_sql(g.kind, QStringLiteral("[ARANCELA_CARG]"));
    // Two columns follow LineColumns: the link at 17 and the amount at 18. The amount is rounded
    // per line, so a unit price of 12.345 with quantity 3 makes 37.035 and gives 37.04. A null
    // quantity counts as 0.
    Recordset rs = Abre_rst(QStringLiteral("select ") + LineColumns + QStringLiteral(", [ARANCELA_CARG].") + link
                            + QStringLiteral(", round(") + price.price
                            + QStringLiteral(" * coalesce([ARANCELA_CARG].cant_arg, 0), 2) from [ARANCELA_PRIN] "
                                             "inner join [ARANCELA_CARG] on "
                                             "[ARANCELA_CARG].aran_rgt = [ARANCELA_PRIN].aran_rgt ")
                            + LineJoins + price.joins + where
                            + QStringLiteral("order by [ARANCELA_PRIN].fech_ara, [ARANCELA_PRIN].cmpr_rgt, "
                                             "[ARANCELA_PRIN].aran_rgt, [ARANCELA_CARG].secu_arg"));
    if (!rs.isOpen())
        return std::nullopt;
    for (; !rs.eof(); rs.moveNext()) {
        Candidate c = lineOf(rs);
        // True for a line held by any liquidation of this kind, this one included; it does not
        // tell which.
        c.linked = !rs.isNull(17);
        c.amount = Decimal::fromVariant(rs.field(18));
        out << c;
    }
    return out;
}

// Reads the selections, then the lines, then the header. The first two go by number alone and the
// header also by kind, so it is found, and not the presence of lines, that says whether the
// liquidation exists. nullopt is kept for a failed statement.
std::optional<Stored> Liqu_lee(const QString& number, const QString& kind)
{
    Stored s;
    const QString n = Lite_txt(number);
    // Rebuilds the selection text from the stored rows, in the form the filters use: a list of
    // codes, then the order column between ## marks.
    const auto selection = [&](const char* table, const char* master, const char* code, const char* join,
                               const char* order) -> std::optional<QString> {
        Recordset rs = Abre_rst(
            QStringLiteral("select m.%1 from [LIQUIDAC_PRIN] l inner join [%2] x on "
                           "x.liqu_rgt = l.liqu_rgt inner join [%3] m on m.%4 = x.%4 "
                           "where l.liqu_liq = %5")
                .arg(QLatin1String(code), QLatin1String(table), QLatin1String(master), QLatin1String(join), n));
        if (!rs.isOpen())
            return std::nullopt;
        // The list opens with an empty code so that it remains a valid SQL list when no row
        // follows.
        QString v = QStringLiteral("(''");
        for (; !rs.eof(); rs.moveNext())
            v += QLatin1Char(',') + Lite_txt(rs.text(0).trimmed());
        return v + QStringLiteral(")##") + QLatin1String(order) + QStringLiteral("##");
    };
    const auto profs = selection("LIQUIDAC_PROF", "PROFESIO_PRIN", "prof_prf", "prof_rgt", "nomb_prf");
    const auto covs = selection("LIQUIDAC_OBRA", "OBRASOCI_PRIN", "obra_obr", "obra_rgt", "nomb_obr");
    if (!profs || !covs)
        return std::nullopt;
    s.professionals = *profs;
    s.coverages = *covs;

    // The amounts are those stored at the last save and are not priced again, so an old
    // liquidation keeps its figures when the tariff changes. The order by secu_lia restores the
    // saved order.
    Recordset lines = Abre_rst(
        QStringLiteral("select ") + LineColumns
        + QStringLiteral(", [LIQUIDAC_ARAN].impo_lia from [LIQUIDAC_PRIN] inner join [LIQUIDAC_ARAN] on "
                         "[LIQUIDAC_ARAN].liqu_rgt = [LIQUIDAC_PRIN].liqu_rgt inner join [ARANCELA_PRIN] on "
                         "[ARANCELA_PRIN].aran_rgt = [LIQUIDAC_ARAN].aran_rgt inner join [ARANCELA_CARG] on "
                         "[ARANCELA_CARG].aran_rgt = [LIQUIDAC_ARAN].aran_rgt and [ARANCELA_CARG].secu_arg = "
                         "[LIQUIDAC_ARAN].secu_lia_rela ")
        + LineJoins + QStringLiteral("where [LIQUIDAC_PRIN].liqu_liq = %1 order by [LIQUIDAC_ARAN].secu_lia").arg(n));
    if (!lines.isOpen())
        return std::nullopt;
    for (; !lines.eof(); lines.moveNext()) {
        Candidate c = lineOf(lines);
        c.amount = Decimal::fromVariant(lines.field(17));
        c.linked = true;
        s.lines << c;
    }

    // The inner join needs the LIQUIDAC_DETA row that Liqu_grb adds with each new liquidation;
    // without it the liquidation would read as not found. The patient is joined loosely, as a
    // liquidation may have none.
    const Recordset head = Abre_rst(QStringLiteral("select l.liqu_rgt, l.fech_liq, l.fech_liq_inic, l.fech_liq_fina, "
                                                   "p.paci_pac, p.nomb_pac, l.inte_rgt, l.obra_rgt, l.plan_liq, "
                                                   "l.prof_rgt, l.anul from [LIQUIDAC_PRIN] l inner join "
                                                   "[LIQUIDAC_DETA] d on d.liqu_rgt = l.liqu_rgt left outer join "
                                                   "[PACIENTE_PRIN] p on p.paci_rgt = l.paci_rgt "
                                                   "where l.liqu_liq = %1 and l.tipo_liq = %2")
                                        .arg(n, Lite_txt(kind)));
    if (!head.isOpen())
        return std::nullopt;
    if (head.eof())
        return s;
    s.found = true;
    s.key = head.field(0).toInt();
    s.date = head.field(1).toDate();
    s.from = head.field(2).toDate();
    s.to = head.field(3).toDate();
    s.patient = head.text(4).trimmed();
    s.patientName = head.text(5).trimmed();
    s.admission = head.field(6).toInt();
    s.coverage = head.field(7).toInt();
    s.plan = head.text(8).trimmed();
    s.professional = head.field(9).toInt();
    s.cancelled = !head.isNull(10);
    return s;
}

// Gives the code of the invoice that bills the liquidation, empty when there is none. A cancelled
// invoice does not count, so the liquidation can be changed again after the invoice is cancelled.
QString Liqu_fac(int key)
{
    return Rspt_sql(QStringLiteral("select rtrim(c.comp_com) from [LIQUIDAC_PRIN] l inner join [COMPROBA_PRIN] c on "
                                   "c.comp_rgt = l.comp_rgt where l.liqu_rgt = %1 and c.anul is Null")
                        .arg(key));
}

// Checks the amounts against the column types of the schema, so an amount too large is reported
// with its line before any statement runs. Liqu_grb does not call it, so it has to be asked before
// saving.
QString Liqu_ref(const Liquidation& l)
{
    const schema::Definitions& d = schema::Definitions::instance();
    // The result is used directly, so the table and column named must exist in the definitions.
    const auto holds = [&d](const char* table, const char* column, const Decimal& value) {
        return d.table(QLatin1String(table))->column(QLatin1String(column))->parsedType.holds(value);
    };
    for (qsizetype i = 0; i < l.lines.size(); ++i)
        if (!holds("LIQUIDAC_ARAN", "impo_lia", l.lines[i].amount))
            return QStringLiteral("El Importe de la Línea %1 Está Fuera de Rango !!").arg(i + 1);
    // The total is also the amount of the coverage's LIQ document and of its article.
    if (!holds("LIQUIDAC_PRIN", "impo_liq", l.total) || !holds("COMPROBA_IMPO", "tota_coi", l.total)
        || !holds("COMPARTI_PRIN", "impo_coa", l.total))
        return QStringLiteral("El Importe Total Está Fuera de Rango !!");
    // An empty text means every amount fits.
    return QString();
}

QString Liqu_art(const Liquidation& l)
{
    // With an admission the text carries its number and the patient. The number is read from the
    // database because the liquidation holds just the key.
    if (l.admission) {
        const QString admission =
            Rspt_sql(QStringLiteral("select inte_int from [INTERNAC_PRIN] where inte_rgt = %1").arg(l.admission));
        return QStringLiteral("Liquidación Nº") + l.number + QStringLiteral("  Admisión Nº") + admission.trimmed()
               + QStringLiteral("  ") + l.patientName;
    }
    // The period appears as the texts supplied in fromText and toText, not formatted from the
    // dates, so they must agree with from and to.
    return QStringLiteral("Liquidación Nº") + l.number + QStringLiteral("  Ambulatorio de ") + l.fromText
           + QStringLiteral(" a ") + l.toText;
}

// The one entry for writing. False with why.text filled is a refusal to show the user; false with
// it left as it was means a statement failed.
bool Liqu_grb(const QString& action, const Liquidation& l, Refusal& why)
{
    int liq = 0;
    // A new liquidation starts as a row with just its number, which yields the key, and a detail
    // row. After that it is filled by the same save as a reopened one. It cannot be invoiced yet,
    // so that check is not needed.
    if (action == Nuevo) {
        liq = Rspt_sql(QStringLiteral("insert into [LIQUIDAC_PRIN] (liqu_liq) values (%1) returning liqu_rgt")
                           .arg(Lite_txt(l.number)))
                  .toInt();
        if (!liq || !Grab_sql(QStringLiteral("insert into [LIQUIDAC_DETA] (liqu_rgt) values (%1)").arg(liq)))
            return false;
        return save(liq, l, why);
    }
    const Recordset found =
        Abre_rst(QStringLiteral("select liqu_rgt from [LIQUIDAC_PRIN] where liqu_liq = %1").arg(Lite_txt(l.number)));
    if (!found.isOpen())
        return false;
    // A missing number is told apart from a failed read: this one has a message, the other just
    // returns false.
    if (found.eof()) {
        why.text = QStringLiteral("Liquidación Inexistente !!");
        return false;
    }
    liq = found.field(0).toInt();
    // An invoice bills the liquidation as it stands: it changes only once the invoice is undone.
    if (const QString invoice = Liqu_fac(liq); !invoice.isEmpty()) {
        why.text = invoicedMessage(invoice);
        return false;
    }
    if (action == Abrir)
        return save(liq, l, why);
    // release runs after both cancelling and restoring. On restoring there is normally nothing
    // left to free, and the liquidation stays without lines until it is saved again.
    if (action == Anular)
        return annul(liq, l) && release(liq, l.kind);
    // The links are cleared before the rows are deleted, so no charge line is left pointing at a
    // liquidation that no longer exists.
    if (action == Eliminar)
        return release(liq, l.kind) && remove(liq, l);
    // Any other action gets here once the liquidation is found and not invoiced. Nothing is
    // written and it counts as done.
    return true;
}

} // namespace velmor::liq
