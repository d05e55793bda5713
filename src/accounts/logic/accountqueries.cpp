/*
 * Builds the SQL of account statements and balances, and turns the answers into list rows. Small
 * helpers turn an AccountFilter into conditions, joins and conversion expressions, and the
 * functions ending in _sql put them together. The Fill_ functions read the answers back by column
 * alias, so an alias renamed in a query must be renamed in its reader too. Running balances are
 * added up while the rows are read, not in SQL, which makes the order of the rows part of the
 * result. No state is kept between calls.
 */
#include "accounts/logic/accountqueries.h"

#include "accounts/logic/conversion.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"

#include <QDateTime>

#include <iterator>

namespace velmor::accounts {

// A condition that holds when the entity is not restricted, a Null rest_ent counting as 0, or when
// the user or the user's group is listed for it. Restricted entity 7 shows to user 3 of group 9 if
// ENTIDADE_USUA pairs 7 with 3 or with 9. The outer parentheses keep the "or" from spreading when
// it is joined with "and", and the query must expose ENTIDADE_VIEW under that name.
QString Enti_ver(const QString& userKey)
{
    const QString u = Lite_rgt(userKey);
    return QStringLiteral("(coalesce(ENTIDADE_VIEW.rest_ent, 0)<>1 or exists (select 1 from [ENTIDADE_USUA] u where "
                          "u.enti_rgt=ENTIDADE_VIEW.enti_rgx and (u.usua_rgt=%1 or u.usua_rgt=(select "
                          "s.usua_rgt_grup from [USUARIOS_PRIN] s where s.usua_rgt=%1))))")
        .arg(u);
}

namespace {

const QString DateShape = QStringLiteral("dd/MM/yyyy");

// An empty currency means the statement takes in every currency. The same emptiness drops
// currencyCondition, so the two have to be read together.
Conversion conversion(const AccountFilter& f) { return {f.currency.isEmpty(), f.storedParity, f.userCurrency}; }

// A document's amount as the statement shows it, converted and rounded once.
QString converted(const AccountFilter& f, const QString& amount)
{
    return Conv_imp(conversion(f), amount, QStringLiteral("[COMPROBA_IMPO]"));
}

// A whole document as the statement shows it: the sum of its converted due items, which the
// join brings.
QString documentConverted(const AccountFilter& f)
{
    return Conv_doc(conversion(f), QStringLiteral("[COMPROBA_IMPO]"), QStringLiteral("[TIPOCOMP_PRIN].ccte_tcm"));
}

// documentConverted reads its sum from this join, so a query that uses one needs the other.
// everyEntity is set by the queries over several entities.
QString documentJoin(const AccountFilter& f, bool everyEntity = false)
{
    return Conv_djn(conversion(f), QStringLiteral("[COMPROBA_IMPO]"), QStringLiteral("[COMPROBA_PRIN].comp_rgt"),
                    QStringLiteral("[TIPOCOMP_PRIN].ccte_tcm"), everyEntity);
}

// The document's designation when the statement finds no rate to convert it by, else Null.
QString unrated(const AccountFilter& f)
{
    // The Null matters: string_agg and count skip it, so the queries can list the unrated
    // documents and test whether there are some with the same expression.
    return Conv_sinp(conversion(f), QStringLiteral("[COMPROBA_IMPO]"),
                     QStringLiteral("concat(trim([COMPROBA_PRIN].tcom_com), [COMPROBA_PRIN].punt_com, "
                                    "[COMPROBA_PRIN].nume_com)"));
}

// The branch, currency and circuit conditions end with " and " and are empty when nothing is
// selected, so they go in front of a condition that is always present. marketCondition is the
// opposite: it starts with " and " and has to follow one.
QString branchCondition(const AccountFilter& f, const QString& documents)
{
    const QString branch = Sucu_whr(f.branch, documents + QStringLiteral(".sucu_com"));
    return branch.isEmpty() ? QString() : branch + QStringLiteral(" and ");
}

QString currencyCondition(const AccountFilter& f, const QString& amounts)
{
    return f.currency.isEmpty() ? QString() : QStringLiteral("%1.mone_coi=%2 and ").arg(amounts, Lite_txt(f.currency));
}

// Documents without a market always pass a market selection of the statements.
QString marketCondition(const AccountFilter& f)
{
    // A market tag containing "(0)" sets no market limit, so no condition is added.
    if (f.marketTag.contains(QLatin1String("(0)")))
        return {};
    return QStringLiteral(" and ([COMPROBA_PRIN].merc_rgt %1 or [COMPROBA_PRIN].merc_rgt is Null)")
        .arg(Filt_sel(f.marketTag));
}

QString circuitCondition(const AccountFilter& f)
{
    return f.circuit.isEmpty() ? QString() : QStringLiteral("ENTIDADE_VIEW.circ_rgt=%1 and ").arg(Lite_rgt(f.circuit));
}

// The order column of the entity selection; only the two the picking window offers.
QString orderColumn(const AccountFilter& f)
{
    // The result goes into the SQL as a column name and not as a literal, so it is one of two
    // fixed names; any other selection orders by nomb_ent.
    return Text_sel(f.entityTag) == u"enti_ent" ? QStringLiteral("enti_ent") : QStringLiteral("nomb_ent");
}

QString entityCondition(int entity)
{
    // Takes the entity's own documents and those of the entities grouped under it. If 11 and 12
    // have 10 as their enti_rgt_agru, asking for 10 brings the documents of all three. It needs
    // both entity tables of ChainJoins.
    const QString e = Lite_rgt(entity);
    return QStringLiteral("([ENTIDADE_PRIN].enti_rgt=%1 or [ENTIDADE_DETA].enti_rgt_agru=%1)").arg(e);
}

QString viewTail(const AccountFilter& f)
{
    // The text starts with a bare condition and ends with a space, so a caller puts "and" before
    // it and can add "and" or a further clause straight after it.
    return Enti_ver(f.userKey)
           + QStringLiteral(" and ENTIDADE_VIEW.tent_ten=%1 and ENTIDADE_VIEW.enti_ent %2")
                 .arg(Lite_txt(f.entityType), Filt_sel(f.entityTag))
           + marketCondition(f) + QStringLiteral(" and [COMPROBA_PRIN].anul is Null ");
}

// The outer join keeps due items that have no note. Asking for nnot_cox=1 in the join itself, not
// in the where clause, is what lets them stay with a Null there, and statementRow reads that Null
// as having no notes.
const QString NoteJoin =
    QStringLiteral("left outer join [COMPVENC_NOTA] on [COMPVENC_NOTA].comp_rgt=[COMPVENC_PRIN].comp_rgt "
                   "and [COMPVENC_NOTA].item_cox=[COMPVENC_PRIN].item_coc and [COMPVENC_NOTA].nnot_cox=1 ");
// These joins come before the ones built by the Conv_ functions, which are given columns of
// [COMPROBA_IMPO] and [TIPOCOMP_PRIN]; a join condition can only name tables already joined.
const QString ChainJoins =
    QStringLiteral("inner join [COMPROBA_IMPO] on [COMPROBA_IMPO].comp_rgt=[COMPROBA_PRIN].comp_rgt "
                   "inner join [ENTIDADE_PRIN] on [ENTIDADE_PRIN].enti_rgt=[COMPROBA_PRIN].enti_rgt "
                   "inner join [ENTIDADE_DETA] on [ENTIDADE_DETA].enti_rgt=[ENTIDADE_PRIN].enti_rgt "
                   "inner join [TIPOCOMP_PRIN] on [TIPOCOMP_PRIN].tcom_rgt=[COMPROBA_PRIN].tcom_rgt ");
// The several-entity chain: every document under the grouping entity of its entity.
const QString GroupJoins =
    QStringLiteral("inner join [COMPROBA_IMPO] on [COMPROBA_IMPO].comp_rgt=[COMPROBA_PRIN].comp_rgt "
                   "inner join [TIPOCOMP_PRIN] on [TIPOCOMP_PRIN].tcom_rgt=[COMPROBA_PRIN].tcom_rgt "
                   "inner join [ENTIDADE_DETA] on [ENTIDADE_DETA].enti_rgt=[COMPROBA_PRIN].enti_rgt "
                   "inner join ENTIDADE_VIEW on ENTIDADE_VIEW.enti_rgx=[ENTIDADE_DETA].enti_rgt_agru ");

// Both column lists end with a comma and have to be followed by another column. In a union they
// must stand in the same order in both halves.
const QString DocColumns = QStringLiteral(
    "[COMPROBA_PRIN].comp_rgt, [COMPROBA_PRIN].tcom_com, [COMPROBA_PRIN].punt_com, [COMPROBA_PRIN].nume_com, ");
const QString EntityColumns =
    QStringLiteral("ENTIDADE_VIEW.enti_rgx, ENTIDADE_VIEW.enti_ent, ENTIDADE_VIEW.nomb_ent, ENTIDADE_VIEW.tele_end, ");

// The applications to each due date, read once for it: all of them, or, at a past date, those of
// documents dated up to it.
QString appliedJoin(const AccountFilter& f, bool everyEntity, const QString& date = {})
{
    return Conv_pjn(conversion(f), QStringLiteral("[COMPROBA_IMPO]"), QStringLiteral("[COMPVENC_PRIN]"),
                    QStringLiteral("[TIPOCOMP_PRIN].ccte_tcm"), everyEntity, date);
}

// What is pending on the due date, converted as every view converts it: each application is
// converted on its own, so that the same due date shows the same cents today and at any date
// after its last application, and the pending items add up to the statement.
QString pendingNow(const AccountFilter& f)
{
    return Conv_pen(conversion(f), QStringLiteral("[COMPROBA_IMPO]"), QStringLiteral("[COMPVENC_PRIN]"),
                    QStringLiteral("[TIPOCOMP_PRIN].ccte_tcm"));
}

QString stillPending(const AccountFilter& f)
{
    return Conv_pnz(conversion(f), QStringLiteral("[COMPROBA_IMPO]"), QStringLiteral("[COMPVENC_PRIN]"),
                    QStringLiteral("[TIPOCOMP_PRIN].ccte_tcm"));
}

QString pendingColumns(const AccountFilter& f)
{
    // The pending, applied and historic lists give the same eight columns in the same order,
    // because "union all" pairs columns by position and takes the names from the first select. A
    // column added to one has to be added to the others.
    return QStringLiteral("[COMPVENC_PRIN].item_coc as secu_com, [COMPROBA_PRIN].fech_com, [COMPROBA_PRIN].ecmp_rgt, "
                          "[COMPVENC_PRIN].fech_coc_venc as venc_com, %1 as impo_com, [COMPROBA_PRIN].loca_com, "
                          "[COMPVENC_PRIN].obse_coc as obse_cod, [COMPVENC_NOTA].nnot_cox ")
        .arg(pendingNow(f));
}

// Whether the due date was still pending at a past date, in its currency or converted: a
// document without a rate keeps its row, shown without an amount.
QString pendingAt(const AccountFilter& f)
{
    return QStringLiteral("(%1<>0 or %2<>0)")
        .arg(Conv_prw(QStringLiteral("[COMPVENC_PRIN]"), QStringLiteral("[TIPOCOMP_PRIN].ccte_tcm")), pendingNow(f));
}

QString appliedColumns(const AccountFilter& f)
{
    // secu_com is 0 here because these rows are paired with the numeric item_coc of the pending
    // ones. The row is not a due item, and a 0 keeps the due-date panel from taking it for one.
    return QStringLiteral("0 as secu_com, [COMPROBA_PRIN].fech_com, [COMPROBA_PRIN].ecmp_rgt, "
                          "[COMPVENC_PRIN].fech_coc_venc as venc_com, %1 as impo_com, [COMPROBA_PRIN].loca_com, "
                          "[COMPROBA_DETA].obse_cod, Null as nnot_cox ")
        .arg(converted(f, QStringLiteral("[COMPRELA_VENC].impo_cow*[TIPOCOMP_PRIN].ccte_tcm")));
}

QString historicColumns(const AccountFilter& f)
{
    // secu_com is an empty text here, to match the '' of the opening balance rows in Mult_his_sql.
    // The amount is that of the whole document, so a query using these columns has to limit the
    // joined due items with FirstDue.
    return QStringLiteral("'' as secu_com, [COMPROBA_PRIN].fech_com, [COMPROBA_PRIN].ecmp_rgt, "
                          "[COMPVENC_PRIN].fech_coc_venc as venc_com, %1 as impo_com, [COMPROBA_PRIN].loca_com, "
                          "[COMPROBA_DETA].obse_cod, Null as nnot_cox ")
        .arg(documentConverted(f));
}

// The applications made in the period by documents other than collections and payments; the
// row shows the document applied to.
const QString AppliedFrom =
    QStringLiteral("from COMPROBA_VIEW inner join [COMPRELA_VENC] on [COMPRELA_VENC].comp_rgt=COMPROBA_VIEW.comp_rgx "
                   "inner join [COMPROBA_PRIN] on [COMPROBA_PRIN].comp_rgt=[COMPRELA_VENC].comp_rgt_rela "
                   "inner join [COMPROBA_IMPO] on [COMPROBA_IMPO].comp_rgt=[COMPROBA_PRIN].comp_rgt "
                   "inner join [COMPROBA_DETA] on [COMPROBA_DETA].comp_rgt=[COMPROBA_PRIN].comp_rgt "
                   "left outer join [COMPVENC_PRIN] on [COMPVENC_PRIN].comp_rgt=[COMPROBA_PRIN].comp_rgt "
                   "inner join [TIPOCOMP_PRIN] on [TIPOCOMP_PRIN].tcom_rgt=[COMPROBA_PRIN].tcom_rgt ");

QString appliedPeriod(const QDate& from, const QDate& to)
{
    // The dates and types tested are those of the applying document, COMPROBA_VIEW, while the row
    // shows the document applied to, [COMPROBA_PRIN]. An application dated in March to a January
    // document therefore appears in a March period with its January date.
    return QStringLiteral("COMPROBA_VIEW.tcom_tcm not in ('COC','PAC') and COMPROBA_VIEW.fech_com between %1 and %2 "
                          "and [TIPOCOMP_PRIN].ccte_tcm<>0 and ")
        .arg(Lite_fch(from), Lite_fch(to));
}

// The outer join to the due items repeats a document once for each of them. Without this condition
// a document with three due items would appear three times with its whole amount. The Null case
// keeps documents that have no due item.
const QString FirstDue = QStringLiteral("([COMPVENC_PRIN].item_coc is null or [COMPVENC_PRIN].item_coc=1)");

// What is pending now for one entity, with no date limit. The text has no "order by" and ends with
// a space, so that Pend_sql can add its order and Mixt_sql a "union all".
QString pendingNowBody(const AccountFilter& f, int entity)
{
    return QStringLiteral("select ") + DocColumns + pendingColumns(f)
           + QStringLiteral("from [COMPROBA_PRIN] inner join [COMPVENC_PRIN] on "
                            "[COMPVENC_PRIN].comp_rgt=[COMPROBA_PRIN].comp_rgt ")
           + NoteJoin + ChainJoins + appliedJoin(f, false) + QStringLiteral("where ")
           + branchCondition(f, QStringLiteral("[COMPROBA_PRIN]"))
           + currencyCondition(f, QStringLiteral("[COMPROBA_IMPO]")) + stillPending(f)
           + QStringLiteral(" and [TIPOCOMP_PRIN].ccte_tcm<>0 and ") + entityCondition(entity) + marketCondition(f)
           + QStringLiteral(" and [COMPROBA_PRIN].anul is Null ");
}

// The same pending items for a selection of entities, with the entity's columns in front and the
// documents placed under their grouping entity. It too is left without an order for its callers to
// complete.
QString multiPendingNowBody(const AccountFilter& f)
{
    return QStringLiteral("select ") + EntityColumns + DocColumns + pendingColumns(f)
           + QStringLiteral("from [COMPROBA_PRIN] inner join [COMPVENC_PRIN] on "
                            "[COMPVENC_PRIN].comp_rgt=[COMPROBA_PRIN].comp_rgt ")
           + NoteJoin + GroupJoins + appliedJoin(f, true) + QStringLiteral("where ")
           + branchCondition(f, QStringLiteral("[COMPROBA_PRIN]"))
           + currencyCondition(f, QStringLiteral("[COMPROBA_IMPO]")) + circuitCondition(f) + stillPending(f)
           + QStringLiteral(" and [TIPOCOMP_PRIN].ccte_tcm<>0 and ") + viewTail(f);
}

// A day as dd/MM/yyyy; the empty text for none.
QString dayText(const QDate& day)
{
    // Years of four digits are written digit by digit; other valid years go through toString. For
    // 7 March 2024, d / 10 and d % 10 give 0 and 7, and the year's four terms give 2, 0, 2 and 4.
    int y = 0, m = 0, d = 0;
    day.getDate(&y, &m, &d);
    if (!day.isValid() || y < 1000 || y > 9999)
        return day.isValid() ? day.toString(DateShape) : QString();
    const char16_t text[] = {char16_t(u'0' + d / 10),   char16_t(u'0' + d % 10),       u'/',
                             char16_t(u'0' + m / 10),   char16_t(u'0' + m % 10),       u'/',
                             char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10), char16_t(u'0' + y / 10 % 10),
                             char16_t(u'0' + y % 10)};
    // The array has no closing zero, so its length has to be passed.
    return QString(reinterpret_cast<const QChar*>(text), qsizetype(std::size(text)));
}

// The columns of a statement's answer, found once for all its rows; -1 for one it lacks.
struct Columns {
    // Some columns exist only in certain queries: sinp_cte comes from Mult_his_sql alone among the
    // statements, and the entity columns from the Mult_ queries. statementRow tests the index of
    // sinp_cte before using it for that reason.
    explicit Columns(const Recordset& rs)
        : key(rs.fieldIndex(QStringLiteral("comp_rgt"))), type(rs.fieldIndex(QStringLiteral("tcom_com"))),
          point(rs.fieldIndex(QStringLiteral("punt_com"))), number(rs.fieldIndex(QStringLiteral("nume_com"))),
          item(rs.fieldIndex(QStringLiteral("secu_com"))), date(rs.fieldIndex(QStringLiteral("fech_com"))),
          due(rs.fieldIndex(QStringLiteral("venc_com"))), amount(rs.fieldIndex(QStringLiteral("impo_com"))),
          note(rs.fieldIndex(QStringLiteral("obse_cod"))), locator(rs.fieldIndex(QStringLiteral("loca_com"))),
          noted(rs.fieldIndex(QStringLiteral("nnot_cox"))), state(rs.fieldIndex(QStringLiteral("ecmp_rgt"))),
          unrated(rs.fieldIndex(QStringLiteral("sinp_cte"))), entity(rs.fieldIndex(QStringLiteral("enti_rgx"))),
          code(rs.fieldIndex(QStringLiteral("enti_ent"))), name(rs.fieldIndex(QStringLiteral("nomb_ent"))),
          phone(rs.fieldIndex(QStringLiteral("tele_end")))
    {}
    int key, type, point, number, item, date, due, amount, note, locator, noted, state, unrated;
    int entity, code, name, phone; // several entities only
};

ListRow blankRow()
{
    // Twelve cells match the twelve columns of docColumns; statementRow leaves cell 10 empty.
    ListRow row;
    row.cells.resize(12);
    return row;
}

// A statement row of the query's answer, with the balance after it.
ListRow statementRow(const Recordset& rs, const Columns& c, Kind kind, Decimal& balance, const QDate& today)
{
    // balance goes in as the balance before the row and comes out as the one after it. From 100,
    // an amount of -30 puts 30 under Haber in cell 6 and 70 in cell 7; a positive amount goes
    // under Debe in cell 5.
    ListRow row = blankRow();
    row.cells[0] = rs.text(c.key);
    row.cells[1] = rs.text(c.type) + rs.text(c.point) + rs.text(c.number);
    row.cells[2] = rs.text(c.item);
    row.cells[3] = dayText(rs.date(c.date));
    const QDate due = rs.date(c.due);
    row.cells[4] = dayText(due);
    row.cells[5] = row.cells[6] = QStringLiteral(" ");
    // A Null amount is a document without a rate. It keeps its row with both amount cells blank,
    // leaves the balance as it was, and is named in row.unrated so that it can be told.
    if (const QVariant value = rs.field(c.amount); !value.isNull()) {
        const Decimal amount = Conv_val(value);
        balance += amount;
        if (amount.sign() > 0)
            row.cells[5] = Conv_txt(amount);
        else if (amount.sign() < 0)
            row.cells[6] = Conv_txt(amount.abs());
    } else {
        row.unrated = row.cells[1];
    }
    // An opening row of Mult_his_sql can carry a sum and still have left documents out. Its
    // sinp_cte names those documents and takes the place of the row's own designation.
    if (c.unrated >= 0 && !rs.isNull(c.unrated))
        row.unrated = rs.text(c.unrated);
    row.cells[7] = Conv_txt(balance);
    row.cells[8] = rs.text(c.note);
    row.cells[9] = rs.text(c.locator);
    row.cells[11] = rs.text(c.state);
    // Red marks pending items due before today; one due today is not red. The comparison uses
    // today even when the statement is asked for another date.
    row.red = kind == Kind::Pending && due.isValid() && due < today;
    row.notes = !rs.isNull(c.noted);
    row.state = !rs.isNull(c.state);
    return row;
}

} // namespace

// Column positions are used by number elsewhere: statementRow fills them, DuePanel rewrites some
// of them and the workbook copies 1 to 8. Moving a column here means changing those as well.
QString docColumns()
{
    return QStringLiteral("      |<Comprobante            |<NºC.|<Emisión       |<Vencim.       |>Debe             "
                          "|>Haber           |>Saldo             |<Observaciones                           "
                          "|<Localizador                |      |      ");
}

// Eight columns, the first an untitled one for the entity key, in the order in which Fill_act sets
// its cells.
QString currentBalanceColumns()
{
    return QStringLiteral("|<Código|<Razón Social                                            |>Vencido        "
                          "|>A Vencer       |>Total             |>% Part.|>Créd. Máx.  ");
}

// Five columns in the order of Fill_fec's cells, again with the key in an untitled first one.
QString datedBalanceColumns()
{
    return QStringLiteral("|<Código|<Razón Social                                            |>Total             "
                          "|>% Part.");
}

int Enti_key(const QString& type, const QString& code, const QString& userKey)
{
    // A blank code gives 0 without asking the database.
    if (code.trimmed().isEmpty())
        return 0;
    // The entity must match by type and code, and Enti_vus must give back the same key for this
    // user; otherwise the condition fails for it.
    return Rspt_sql(QStringLiteral("select [ENTIDADE_PRIN].enti_rgt from [ENTIDADE_PRIN] where "
                                   "[ENTIDADE_PRIN].tent_ent=%1 and [ENTIDADE_PRIN].enti_ent=%2 and "
                                   "->Enti_vus([ENTIDADE_PRIN].enti_rgt,%3)=[ENTIDADE_PRIN].enti_rgt")
                        .arg(Lite_txt(type), Lite_nrm(code), Lite_rgt(userKey)))
        .toInt();
}

QString Pend_sql(const AccountFilter& f, int entity, const QDate& date, const QDate& today)
{
    // For today the applications need no date limit, so the plain pending body is enough. Another
    // date, earlier or later, takes the dated form below.
    if (date == today)
        return pendingNowBody(f, entity)
               + QStringLiteral("order by [COMPVENC_PRIN].fech_coc_venc, [COMPROBA_PRIN].comp_rgt");
    // The date limits both the documents and the applications counted against them. A document of
    // 5 May settled by one of 20 May is still pending in full at 10 May. The order by due date,
    // then by key, is the order in which Fill_ent adds up the balance.
    const QString D = Lite_fch(date);
    return QStringLiteral("select ") + DocColumns + pendingColumns(f)
           + QStringLiteral("from [COMPROBA_PRIN] inner join [COMPVENC_PRIN] on "
                            "[COMPVENC_PRIN].comp_rgt=[COMPROBA_PRIN].comp_rgt ")
           + NoteJoin + ChainJoins + appliedJoin(f, false, D) + QStringLiteral("where ")
           + branchCondition(f, QStringLiteral("[COMPROBA_PRIN]"))
           + currencyCondition(f, QStringLiteral("[COMPROBA_IMPO]"))
           + QStringLiteral("[COMPROBA_PRIN].fech_com<=%1 and [TIPOCOMP_PRIN].ccte_tcm<>0 and ").arg(D)
           + entityCondition(entity) + marketCondition(f) + QStringLiteral(" and [COMPROBA_PRIN].anul is Null and ")
           + pendingAt(f) + QStringLiteral(" order by [COMPVENC_PRIN].fech_coc_venc, [COMPROBA_PRIN].comp_rgt");
}

QString Inic_sql(const AccountFilter& f, int entity, const QDate& from)
{
    // With no "group by" the query answers one row even when no document matches, the sum then
    // being Null. The due items are not joined, so a document is not repeated and FirstDue is not
    // needed.
    return QStringLiteral("select sum(%1), string_agg(distinct %2, ', ') from [COMPROBA_PRIN] ")
               .arg(documentConverted(f), unrated(f))
           + ChainJoins + documentJoin(f) + QStringLiteral("where ")
           + branchCondition(f, QStringLiteral("[COMPROBA_PRIN]"))
           + currencyCondition(f, QStringLiteral("[COMPROBA_IMPO]"))
           + QStringLiteral("[TIPOCOMP_PRIN].ccte_tcm<>0 and ") + entityCondition(entity)
           + QStringLiteral(" and [COMPROBA_PRIN].fech_com<%1").arg(Lite_fch(from)) + marketCondition(f)
           + QStringLiteral(" and [COMPROBA_PRIN].anul is Null");
}

QString Hist_sql(const AccountFilter& f, int entity, const QDate& from, const QDate& to)
{
    // Lists whole documents by date, both ends of the period included. The order by document date
    // and then key makes the balance run on from the sum of Inic_sql.
    return QStringLiteral("select ") + DocColumns + historicColumns(f) + QStringLiteral("from [COMPROBA_PRIN] ")
           + ChainJoins
           + QStringLiteral("left outer join [COMPVENC_PRIN] on [COMPVENC_PRIN].comp_rgt=[COMPROBA_PRIN].comp_rgt "
                            "inner join [COMPROBA_DETA] on [COMPROBA_DETA].comp_rgt=[COMPROBA_PRIN].comp_rgt ")
           + documentJoin(f) + QStringLiteral("where ") + branchCondition(f, QStringLiteral("[COMPROBA_PRIN]"))
           + currencyCondition(f, QStringLiteral("[COMPROBA_IMPO]")) + FirstDue
           + QStringLiteral(" and [TIPOCOMP_PRIN].ccte_tcm<>0 and ") + entityCondition(entity)
           + QStringLiteral(" and [COMPROBA_PRIN].fech_com between %1 and %2").arg(Lite_fch(from), Lite_fch(to))
           + marketCondition(f)
           + QStringLiteral(
               " and [COMPROBA_PRIN].anul is Null order by [COMPROBA_PRIN].fech_com, [COMPROBA_PRIN].comp_rgt");
}

QString Mixt_sql(const AccountFilter& f, int entity, const QDate& from, const QDate& to)
{
    // The pending part is what is pending now, whatever the period; from and to limit only the
    // applications. After a union the order has to use result names, hence venc_com and comp_rgt
    // without a table.
    return pendingNowBody(f, entity) + QStringLiteral("union all select ") + DocColumns + appliedColumns(f)
           + AppliedFrom
           + QStringLiteral("inner join [ENTIDADE_PRIN] on [ENTIDADE_PRIN].enti_rgt=[COMPROBA_PRIN].enti_rgt "
                            "inner join [ENTIDADE_DETA] on [ENTIDADE_DETA].enti_rgt=[ENTIDADE_PRIN].enti_rgt where ")
           + branchCondition(f, QStringLiteral("[COMPROBA_PRIN]"))
           + currencyCondition(f, QStringLiteral("[COMPROBA_IMPO]")) + appliedPeriod(from, to) + entityCondition(entity)
           + QStringLiteral(" ") + marketCondition(f) + QStringLiteral(" and ") + FirstDue
           + QStringLiteral(" and [COMPROBA_PRIN].anul is Null order by venc_com, comp_rgt");
}

QString Mult_pen_sql(const AccountFilter& f, const QDate& date, const QDate& today)
{
    const QString col = orderColumn(f);
    // When the list is ordered by name, the code still follows as the second key. Two entities
    // with the same name would otherwise mix their rows, and Fill_mul would start a new heading at
    // each change. When ordering by code, the lead is empty so that the column is not named twice.
    const QString lead = col == u"enti_ent" ? QString() : QStringLiteral("ENTIDADE_VIEW.%1,").arg(col);
    if (date == today)
        return multiPendingNowBody(f) + QStringLiteral("order by ") + lead
               + QStringLiteral("ENTIDADE_VIEW.enti_ent, [COMPVENC_PRIN].fech_coc_venc, [COMPROBA_PRIN].comp_rgt");
    // As in Pend_sql, the one date limits both the documents and their applications.
    const QString D = Lite_fch(date);
    return QStringLiteral("select ") + EntityColumns + DocColumns + pendingColumns(f)
           + QStringLiteral("from [COMPROBA_PRIN] inner join [COMPVENC_PRIN] on "
                            "[COMPVENC_PRIN].comp_rgt=[COMPROBA_PRIN].comp_rgt ")
           + NoteJoin + GroupJoins + appliedJoin(f, true, D) + QStringLiteral("where ")
           + branchCondition(f, QStringLiteral("[COMPROBA_PRIN]"))
           + currencyCondition(f, QStringLiteral("[COMPROBA_IMPO]")) + circuitCondition(f)
           + QStringLiteral("[COMPROBA_PRIN].fech_com<=%1 and [TIPOCOMP_PRIN].ccte_tcm<>0 and ").arg(D) + viewTail(f)
           + QStringLiteral("and ") + pendingAt(f) + QStringLiteral(" order by ") + lead
           + QStringLiteral("ENTIDADE_VIEW.enti_ent, [COMPVENC_PRIN].fech_coc_venc, [COMPROBA_PRIN].comp_rgt");
}

// Opening balances and period documents come in one answer, so Fill_mul can treat an opening
// balance as an ordinary row. It carries the first day of the period and the key 0, which sorts it
// ahead of that day's documents.
QString Mult_his_sql(const AccountFilter& f, const QDate& from, const QDate& to)
{
    const QString F = Lite_fch(from);
    // The conversion is used both in the sum and in the "having", which must be the same
    // expression for the kept entities to match the amounts shown.
    const QString conv = documentConverted(f);
    // Both halves share these conditions, so the opening balance covers the same branch, currency
    // and circuit as the documents added to it.
    const QString where = branchCondition(f, QStringLiteral("[COMPROBA_PRIN]"))
                          + currencyCondition(f, QStringLiteral("[COMPROBA_IMPO]")) + circuitCondition(f);
    // In the second half sinp_cte is Null, because a single document without a rate has a Null
    // amount and statementRow names it from that.
    const QString missing = unrated(f);
    // The opening balance of each entity is kept when its converted sum is not zero, or when a
    // document of it has no rate, so that it is told.
    return QStringLiteral("select ") + EntityColumns
           + QStringLiteral(
                 "0 as comp_rgt, '' as tcom_com, '' as punt_com, 'SALDO INICIAL' as nume_com, '' as secu_com, "
                 "cast(%1 as timestamp) as fech_com, Null as ecmp_rgt, cast(Null as timestamp) as venc_com, "
                 "sum(%2) as impo_com, '' as loca_com, "
                 "'' as obse_cod, Null as nnot_cox, string_agg(distinct %3, ', ') as sinp_cte from [COMPROBA_PRIN] ")
                 .arg(F, conv, missing)
           + GroupJoins + documentJoin(f, true) + QStringLiteral("where ") + where
           + QStringLiteral("[COMPROBA_PRIN].fech_com<%1 and [TIPOCOMP_PRIN].ccte_tcm<>0 and ").arg(F) + viewTail(f)
           + QStringLiteral("group by ENTIDADE_VIEW.enti_rgx, ENTIDADE_VIEW.enti_ent, ENTIDADE_VIEW.nomb_ent, "
                            "ENTIDADE_VIEW.tele_end having sum(%1)<>0 "
                            "or count(%2)>0 union all select ")
                 .arg(conv, missing)
           + EntityColumns + DocColumns + historicColumns(f) + QStringLiteral(", cast(Null as text) as sinp_cte ")
           + QStringLiteral("from [COMPROBA_PRIN] ")
           + QStringLiteral("inner join [COMPROBA_DETA] on [COMPROBA_DETA].comp_rgt=[COMPROBA_PRIN].comp_rgt "
                            "left outer join [COMPVENC_PRIN] on [COMPVENC_PRIN].comp_rgt=[COMPROBA_PRIN].comp_rgt ")
           + GroupJoins + documentJoin(f, true) + QStringLiteral("where ") + where
           + QStringLiteral("[COMPROBA_PRIN].fech_com between %1 and %2 and [TIPOCOMP_PRIN].ccte_tcm<>0 and ")
                 .arg(F, Lite_fch(to))
           + viewTail(f) + QStringLiteral("and ") + FirstDue
           + QStringLiteral(" order by %1, enti_rgx, fech_com, comp_rgt").arg(orderColumn(f));
}

QString Mult_mix_sql(const AccountFilter& f, const QDate& from, const QDate& to)
{
    // Both halves put the entity's columns first. The rows are ordered by document date within an
    // entity, unlike Mixt_sql, which goes by due date.
    return multiPendingNowBody(f) + QStringLiteral("union all select ") + EntityColumns + DocColumns + appliedColumns(f)
           + AppliedFrom
           + QStringLiteral("inner join [ENTIDADE_DETA] on [ENTIDADE_DETA].enti_rgt=[COMPROBA_PRIN].enti_rgt "
                            "inner join ENTIDADE_VIEW on ENTIDADE_VIEW.enti_rgx=[ENTIDADE_DETA].enti_rgt_agru where ")
           + branchCondition(f, QStringLiteral("[COMPROBA_PRIN]"))
           + currencyCondition(f, QStringLiteral("[COMPROBA_IMPO]")) + circuitCondition(f) + appliedPeriod(from, to)
           + viewTail(f) + QStringLiteral("and ") + FirstDue
           + QStringLiteral(" order by %1, enti_rgx, fech_com, comp_rgt").arg(orderColumn(f));
}

namespace {

// The balances' sources: each document under its own entity for a type whose code ends in "A",
// else under the grouping entity of its entity.
QString balanceSources(const AccountFilter& f)
{
    if (f.entityType.endsWith(QLatin1Char('A')))
        return QStringLiteral("inner join ENTIDADE_VIEW on ENTIDADE_VIEW.enti_rgx=COMPROBA_VIEW.enti_rgt ");
    return QStringLiteral("inner join [ENTIDADE_DETA] on [ENTIDADE_DETA].enti_rgt=COMPROBA_VIEW.enti_rgt "
                          "inner join ENTIDADE_VIEW on ENTIDADE_VIEW.enti_rgx=[ENTIDADE_DETA].enti_rgt_agru ");
}

QString balanceTail(const AccountFilter& f)
{
    // This market test has no "is Null" alternative, unlike marketCondition, so a document without
    // a market does not pass a comparison with the selected ones. The text starts with a bare
    // condition, and callers put "and" before it.
    const QString market = f.marketTag.contains(QLatin1String("(0)"))
                               ? QString()
                               : QStringLiteral(" and COMPROBA_VIEW.merc_rgt %1").arg(Filt_sel(f.marketTag));
    return Enti_ver(f.userKey) + QStringLiteral(" and ENTIDADE_VIEW.tent_ent=%1 ").arg(Lite_txt(f.entityType)) + market
           + QStringLiteral(" and ENTIDADE_VIEW.enti_ent %1").arg(Filt_sel(f.entityTag));
}

// A document of the view without a rate to convert it by, named.
QString viewUnrated(const AccountFilter& f) { return Conv_vsinp(conversion(f)); }

// The documents as the balances read them: three of the view's seven tables. The other four only
// stand beside each document, and joining them cost about a third of the statement.
const QString BalanceDocuments =
    QStringLiteral("(select c.comp_rgt as comp_rgx, c.enti_rgt, c.sucu_com, c.merc_rgt, c.anul, c.punt_com, "
                   "c.nume_com, t.tcom_tcm, t.ccte_tcm, i.mone_coi, i.pari_coi from [COMPROBA_PRIN] c inner join "
                   "[COMPROBA_IMPO] i on i.comp_rgt=c.comp_rgt inner join [TIPOCOMP_PRIN] t on "
                   "t.tcom_rgt=c.tcom_rgt) COMPROBA_VIEW ");

// Columns outside the sums must be listed here. That includes the two that orderColumn can return,
// since both balances order by them.
const QString BalanceGroup = QStringLiteral(
    "group by ENTIDADE_VIEW.enti_rgx, ENTIDADE_VIEW.tent_ent, ENTIDADE_VIEW.enti_ent, ENTIDADE_VIEW.nomb_ent ");

} // namespace

// One row per entity with what is pending now, split by due date. The date does not bring back an
// earlier state: it only divides the items. At 10 May, an item due on the 9th goes into venc_cte
// and one due on the 10th into aven_cte.
QString Sald_act_sql(const AccountFilter& f, const QDate& date)
{
    const QString pending = Conv_vpen(conversion(f));
    const QString missing = viewUnrated(f);
    const QString D = Lite_fch(date);
    // The joins repeat an entity's credit limits on each of its due items. The average of equal
    // values gives the limit back once, where a sum would multiply it by the number of items.
    return QStringLiteral(
               "select ENTIDADE_VIEW.enti_rgx, ENTIDADE_VIEW.tent_ent, ENTIDADE_VIEW.enti_ent, "
               "ENTIDADE_VIEW.nomb_ent, sum(case when [COMPVENC_PRIN].fech_coc_venc<%1 then %2 else 0 end) as venc_cte, "
               "sum(case when not [COMPVENC_PRIN].fech_coc_venc<%1 then %2 else 0 end) as aven_cte, "
               "avg(ENTIDADE_VIEW.cred_end) as cred_end, avg([CATECRED_PRIN].impo_ccr_ccte) as cred_ccr, "
               "string_agg(distinct %3, ', ') as sinp_cte from ")
               .arg(D, pending, missing)
           + BalanceDocuments
           + QStringLiteral("inner join [COMPVENC_PRIN] on [COMPVENC_PRIN].comp_rgt=COMPROBA_VIEW.comp_rgx ")
           + Conv_vpjn(conversion(f)) + balanceSources(f)
           + QStringLiteral("left outer join [CATECRED_PRIN] on [CATECRED_PRIN].ccrd_rgt=ENTIDADE_VIEW.ccrd_rgt where ")
           + branchCondition(f, QStringLiteral("COMPROBA_VIEW")) + currencyCondition(f, QStringLiteral("COMPROBA_VIEW"))
           + Conv_vpnz(conversion(f)) + QStringLiteral(" and COMPROBA_VIEW.ccte_tcm<>0 and ") + balanceTail(f)
           + QStringLiteral(" and COMPROBA_VIEW.anul is Null ") + BalanceGroup
           + QStringLiteral("having sum(%1)<>0 or count(%2)>0 order by ENTIDADE_VIEW.%3, ENTIDADE_VIEW.enti_ent")
                 .arg(pending, missing, orderColumn(f));
}

// The balance at a date is the sum of the whole documents dated up to it, that day included, and
// not of pending items. It reads COMPROBA_VIEW itself because BalanceDocuments does not carry
// fech_com.
QString Sald_fec_sql(const AccountFilter& f, const QDate& date)
{
    const QString total = Conv_vdoc(conversion(f));
    const QString missing = viewUnrated(f);
    return QStringLiteral("select ENTIDADE_VIEW.enti_rgx, ENTIDADE_VIEW.tent_ent, ENTIDADE_VIEW.enti_ent, "
                          "ENTIDADE_VIEW.nomb_ent, sum(%1) as sald_cte, "
                          "string_agg(distinct %2, ', ') as sinp_cte from COMPROBA_VIEW ")
               .arg(total, missing)
           + balanceSources(f) + Conv_vdjn(conversion(f), true) + QStringLiteral("where ")
           + branchCondition(f, QStringLiteral("COMPROBA_VIEW")) + currencyCondition(f, QStringLiteral("COMPROBA_VIEW"))
           + QStringLiteral("COMPROBA_VIEW.ccte_tcm<>0 and ") + balanceTail(f)
           + QStringLiteral(" and COMPROBA_VIEW.fech_com<=%1 and COMPROBA_VIEW.anul is Null ").arg(Lite_fch(date))
           + BalanceGroup
           + QStringLiteral("having sum(%1)<>0 or count(%2)>0 order by ENTIDADE_VIEW.%3, ENTIDADE_VIEW.enti_ent")
                 .arg(total, missing, orderColumn(f));
}

// Rows of one entity's statement, with the balance running from opening. Pending and historic
// statements start with an opening row even when the query answers nothing; a mixed one has none
// and is then empty.
ListRows Fill_ent(Recordset& rs, Kind kind, const Decimal& opening, const QDate& openingDate, const QDate& today,
                  const QString& openingUnrated)
{
    ListRows rows;
    rows.reserve(rs.rowCount() + 1);
    Decimal balance = opening;
    if (kind != Kind::Mixed) {
        ListRow first = blankRow();
        first.cells[1] = OpeningText;
        // Only the historic statement passes a valid date, so the opening row of a pending one has
        // no date.
        if (openingDate.isValid())
            first.cells[3] = openingDate.toString(DateShape);
        first.cells[7] = Conv_txt(balance);
        // The documents left out of the opening sum travel on the opening row, where Sinp_doc
        // picks them up like those of the other rows.
        first.unrated = openingUnrated;
        rows << first;
    }
    const Columns columns(rs);
    for (; !rs.eof(); rs.moveNext())
        rows << statementRow(rs, columns, kind, balance, today);
    return rows;
}

// Expects the rows of an entity to come together, as the Mult_ queries order them. A heading is
// added whenever the key changes, and the balance starts again from zero there.
ListRows Fill_mul(Recordset& rs, Kind kind, const QDate& today)
{
    ListRows rows;
    Decimal grand, balance;
    QString entity;
    bool first = true;
    const Columns columns(rs);
    for (; !rs.eof(); rs.moveNext()) {
        const QString key = rs.text(columns.entity);
        // The flag makes the first row open a heading even if its key is empty and so equals the
        // initial value of entity.
        if (first || key != entity) {
            first = false;
            entity = key;
            balance = Decimal();
            ListRow head = blankRow();
            head.header = true;
            // The "E" in front of the key marks the row as an entity for the double click and for
            // the split into workbooks.
            head.cells[0] = QStringLiteral("E") + key;
            head.cells[1] = rs.text(columns.name) + QStringLiteral("   (") + rs.text(columns.code) + QLatin1Char(')');
            head.cells[8] = rs.text(columns.phone);
            rows << head;
        }
        // The change in the balance is the amount that statementRow counted. A step from 100 to 70
        // adds -30 to the grand total, and a row without a rate adds nothing.
        const Decimal before = balance;
        rows << statementRow(rs, columns, kind, balance, today);
        grand += balance - before;
    }
    // The blank row and the total are added even to an empty answer. Their column 0 stays empty,
    // which is how Hoja_ent keeps them out of the last entity's workbook.
    rows << blankRow();
    ListRow total = blankRow();
    total.cells[1] = QStringLiteral("TOTAL");
    total.cells[7] = Conv_txt(grand);
    rows << total;
    return rows;
}

namespace {

Decimal amount(const Recordset& rs, int column) { return Conv_val(rs.field(column)); }

int column(const Recordset& rs, const char* name) { return rs.fieldIndex(QLatin1String(name)); }

// Each row's share of the grand total, exact: the shown text is never read back.
void shares(ListRows& rows, const QList<Decimal>& totals, const Decimal& grand, int column)
{
    // With a grand total of zero there is no share to work out, and the cells stay empty.
    if (grand.isZero())
        return;
    // totals[i] belongs to rows[i], so both lists must be filled in step. A total of 50 in a grand
    // total of 200 gives 5000 / 200, shown with two decimals; a cell stays empty if the division
    // gives no result.
    for (int i = 0; i < totals.size(); ++i)
        if (const auto share = Decimal::divide(totals[i] * Decimal(100), grand, 2))
            rows[i].cells[column] = formatNumber(*share, QStringLiteral("##0.00"));
}

} // namespace

// Rows of the current balances. The shares need the grand total, so they are filled in after the
// last record has been read, and the totals row is added after that.
ListRows Fill_act(Recordset& rs)
{
    ListRows rows;
    QList<Decimal> totals;
    Decimal overdue, due;
    const int key = column(rs, "enti_rgx"), code = column(rs, "enti_ent"), name = column(rs, "nomb_ent");
    const int overdueAt = column(rs, "venc_cte"), dueAt = column(rs, "aven_cte"), credit = column(rs, "cred_end"),
              category = column(rs, "cred_ccr"), unratedAt = column(rs, "sinp_cte");
    for (; !rs.eof(); rs.moveNext()) {
        const Decimal v = amount(rs, overdueAt), a = amount(rs, dueAt);
        // The limit is the entity's own credit plus that of its credit category.
        const Decimal limit = amount(rs, credit) + amount(rs, category);
        overdue += v;
        due += a;
        ListRow row;
        row.cells = {QStringLiteral("E") + rs.text(key),
                     rs.text(code),
                     rs.text(name),
                     Conv_cel(v),
                     Conv_cel(a),
                     Conv_cel(v + a),
                     QString(),
                     Conv_cel(limit)};
        // Red means the whole balance, due or not, is above the limit. Overdue 400 and 700 still
        // to fall due against a limit of 1000 make 1100, so the row is red; a balance equal to the
        // limit is not.
        row.red = v + a > limit;
        row.unrated = rs.text(unratedAt);
        rows << row;
        totals << v + a;
    }
    shares(rows, totals, overdue + due, 6);
    ListRow total;
    total.cells = {QString(),         QString(),     QStringLiteral("T O T A L E S"),
                   Conv_cel(overdue), Conv_cel(due), Conv_cel(overdue + due),
                   QString(),         QString()};
    rows << total;
    return rows;
}

// Rows of the balances at a date, built like those of Fill_act but with a single amount. There is
// no credit limit here, so no row is marked red.
ListRows Fill_fec(Recordset& rs)
{
    ListRows rows;
    QList<Decimal> totals;
    Decimal grand;
    const int key = column(rs, "enti_rgx"), code = column(rs, "enti_ent"), name = column(rs, "nomb_ent");
    const int balanceAt = column(rs, "sald_cte"), unratedAt = column(rs, "sinp_cte");
    for (; !rs.eof(); rs.moveNext()) {
        const Decimal s = amount(rs, balanceAt);
        grand += s;
        ListRow row;
        row.cells = {QStringLiteral("E") + rs.text(key), rs.text(code), rs.text(name),
                     QStringLiteral(" ") + Conv_cel(s), QString()};
        row.unrated = rs.text(unratedAt);
        rows << row;
        // The exact amount is kept beside the row because the cell holds only its formatted text.
        totals << s;
    }
    shares(rows, totals, grand, 4);
    ListRow total;
    total.cells = {QString(), QString(), QStringLiteral("T O T A L E S"), Conv_cel(grand), QString()};
    rows << total;
    return rows;
}

// Gathers the documents without a rate from the rows, each once and in the order first met. A row
// may name several, joined with ", " by string_agg, so the text is split on the same mark. "A1,
// B2" on one row and "B2" on another give A1 and B2.
QStringList Sinp_doc(const ListRows& rows)
{
    QStringList out;
    for (const ListRow& r : rows)
        for (const QString& d : r.unrated.split(QStringLiteral(", "), Qt::SkipEmptyParts))
            if (!out.contains(d))
                out << d;
    return out;
}

} // namespace velmor::accounts
