/*
 * Normalises what is typed in a value line, finds the value type, currency and existing value it
 * refers to, and tells whether the line is complete. The look-ups build their SQL from Lite_
 * literals and run it through Abre_rst, Rspt_sql or Ejec_rst; no function keeps state between
 * calls. Those that join admittedFrom and admittedRules see just the values whose state the
 * document type admits, so the ValueKey must carry docType and the sign from Valo_sgn beforehand.
 * The others test the state, the movement counter or the cancellation mark directly, and take no
 * account of the document type.
 */
#include "documents/docform/logic/valuelines.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"

#include <cmath>

namespace velmor {

namespace {

// Case matters here: Qt reads MM as the month and mm as minutes.
const QString DayShape = QStringLiteral("dd/MM/yyyy");

// A value that readDate cannot read, such as an empty one, gives "" and not an invalid date's
// text.
QString dayText(const QVariant& value)
{
    const std::optional<DateReading> d = readDate(value);
    return d ? d->date.toString(DayShape) : QString();
}

// A whole number through the mask "###": "" for zero.
QString wholeText(long long n) { return n == 0 ? QString() : QString::number(n); }

// The joins and conditions that pick the values a line may take under the document type's
// rules for its movement.
QString admittedFrom()
{
    // The inner join drops a value whose state has no rule at all, and repeats a value once for
    // each rule of its state. It is therefore used together with admittedRules, which narrows the
    // rules to one document type and movement. The trailing space lets callers append "where"
    // directly.
    return QStringLiteral(" from VALORES_VIEW inner join [TIPOCOMP_EVAL] "
                          "on [TIPOCOMP_EVAL].eval_rgt=VALORES_VIEW.eval_rgt ");
}

// A value a pass took out of the portfolio (deposited, presented) is no longer in it, whatever
// state it stands in: no other pass or delivery takes it.
const QString StillInPortfolio =
    QStringLiteral(" and not ->ValorDepositado(VALORES_VIEW.valo_rgx, VALORES_VIEW.ocur_vad)");

QString admittedRules(const ValueKey& key)
{
    // Starts with " and", so the caller must already have written a first condition. The portfolio
    // test is added for sign 0 and below, that is for passes and egresses; an ingress (1) goes
    // without it.
    return QStringLiteral(" and [TIPOCOMP_EVAL].tcom_rgt=%1 and [TIPOCOMP_EVAL].mval_tcv=%2")
               .arg(Lite_rgt(key.docType), Lite_num(key.sign))
           + (key.sign <= 0 ? StillInPortfolio : QString());
}

// The recordset must stand on a row: callers test isOpen and eof first. Columns are read by name,
// so the order of the select does not matter.
ExistingValue existing(const Recordset& rs)
{
    ExistingValue v;
    v.number = rs.text(QStringLiteral("nume_val"));
    v.date = dayText(rs.field(QStringLiteral("fech_vad")));
    v.clearing = rs.text(QStringLiteral("clea_vad"));
    v.instalments = rs.text(QStringLiteral("cuot_vad"));
    v.currency = rs.text(QStringLiteral("mone_vad")).trimmed();
    v.amount = Decimal::fromVariant(rs.field(QStringLiteral("impo_vad")));
    v.notes = rs.text(QStringLiteral("obse_vad"));
    v.identification = rs.text(QStringLiteral("iden_vad"));
    v.issuer = rs.text(QStringLiteral("emis_vad"));
    // ocur_vad counts the value's movements: 0 means never moved, and a null also converts to 0.
    v.moved = rs.field(QStringLiteral("ocur_vad")).toInt() != 0;
    v.destinationEntity = rs.text(QStringLiteral("enti_ent_dest"));
    v.destinationName = rs.text(QStringLiteral("nomb_ent_dest"));
    return v;
}

} // namespace

const QStringList& valueHeadings()
{
    // The position of a heading is the ValueCol index of its column, so the 19 entries must keep
    // the order of that enum and agree with ValueCol::Count. The list is built on the first call
    // and the reference stays valid afterwards.
    static const QStringList headings = {
        QStringLiteral("Mv"),       QStringLiteral("Tipo"),    QStringLiteral("T.E."),
        QStringLiteral("Banco"),    QStringLiteral("Entidad"), QStringLiteral("Número"),
        QStringLiteral("Fecha"),    QStringLiteral("Clea."),   QStringLiteral("Cts."),
        QStringLiteral("M."),       QStringLiteral("Importe"), QStringLiteral("Observaciones"),
        QStringLiteral("Identif."), QStringLiteral("Emisor"),  QStringLiteral("Cta. Cble"),
        QStringLiteral("CajPr"),    QStringLiteral("CajSc"),   QStringLiteral("Nº Int."),
        QStringLiteral("Sec.")};
    return headings;
}

int Valo_sgn(const QString& movement)
{
    // The position in "EPI" minus 2; an empty text is found at the first position.
    if (movement.isEmpty())
        return -1;
    // "E" is found at 0 and gives 0 + 1 - 2 = -1, "P" gives 0 and "I" gives 1. A text that is not
    // found has index -1 and gives -2. The search is case-sensitive, so "e" is not found either.
    return static_cast<int>(QStringLiteral("EPI").indexOf(movement)) + 1 - 2;
}

QString Movi_opt(int option, bool detail)
{
    if (option == 0)
        return QStringLiteral("I");
    // In the value detail option 2 falls through to "E", so Movi_idx shows it afterwards as option
    // 1 and the choice of "Pas" is not recovered from the text.
    if (option == 2 && !detail)
        return QStringLiteral("P");
    return QStringLiteral("E");
}

int Movi_idx(const QString& movement)
{
    if (movement == QLatin1String("I"))
        return 0;
    // An empty movement lands on 2 here, although Valo_sgn treats it as an egress; the two
    // functions are not interchangeable for blank lines.
    return movement == QLatin1String("E") ? 1 : 2;
}

QString Clea_nrm(const QString& typed)
{
    const Decimal hours = Valr_dbl(typed);
    // The fraction of a day is dropped, not rounded: 50 hours are 2.083333 days, cut to 2 and
    // written as "48"; 23 hours are 0.958333 days, cut to 0 and written as "". A division without
    // a result counts as zero days.
    const long long days = Decimal::divide(hours, Decimal(24), 6).value_or(Decimal()).truncated(0).toLongLong();
    return wholeText(days * 24);
}

QString Ctas_nrm(const QString& typed)
{
    // The default rounding of the floating point unit: halves to the even neighbour.
    const double n = std::nearbyint(Valr_dbl(typed).toDouble());
    // 2.5 gives "2", 3.5 gives "4", 30 gives "12" and 0.5 gives "". The cap is tested on the
    // double, before the cast, so that a huge figure never reaches the conversion to long long.
    return wholeText(n > 12 ? 12 : static_cast<long long>(n));
}

// Callers must look at error or code before using the rest: a refused type has an empty code, but
// its entity and flags may still be filled from the row.
ValueType Tval_lee(const QString& type, const QString& area, const QString& userKey)
{
    ValueType t;
    const Recordset rs = Ejec_rst(QStringLiteral("Tval_fnc"), {type, area, userKey.toInt()});
    if (!rs.isOpen() || rs.eof()) {
        t.error = QStringLiteral("Tipo de Valor Inexistente !!");
        return t;
    }
    // The error is read first because it decides whether the code is handed over. A text of blanks
    // counts as no error.
    t.error = rs.text(QStringLiteral("erro_cnt")).trimmed();
    t.code = t.error.isEmpty() ? rs.text(QStringLiteral("tval_tvl")).trimmed() : QString();
    t.entityType = rs.text(QStringLiteral("tent_tvl")).trimmed();
    t.entity = rs.text(QStringLiteral("enti_ent")).trimmed();
    t.entityName = rs.text(QStringLiteral("nomb_ent"));
    // Just the value 1 switches a field on; a null column converts to 0 and leaves it off.
    auto flag = [&rs](const char* column) { return rs.field(QLatin1String(column)).toInt() == 1; };
    t.number = flag("nume_tvl_soli");
    t.date = flag("fech_tvl_soli");
    t.clearing = flag("clea_tvl_soli");
    t.instalments = flag("cuot_tvl_soli");
    t.issuer = flag("emis_tvl_soli");
    return t;
}

QString Mone_lee(const QString& code)
{
    // Cancelled currencies are left out by the anul condition, so their code gives "" just like an
    // unknown one.
    return Rspt_sql(QStringLiteral("select mone_mon from [MONEDAS_PRIN] where [MONEDAS_PRIN].mone_mon=%1 "
                                   "and [MONEDAS_PRIN].anul is Null")
                        .arg(Lite_txt(code)))
        .trimmed();
}

QString Tval_key(const QString& code)
{
    // Unlike Mone_lee, this sets no condition on anul: the code alone decides.
    return Rspt_sql(QStringLiteral("select tval_rgt from [TIPOVALO_PRIN] where tval_tvl = ") + Lite_txt(code));
}

// Uses the four texts of the key and ignores withEntity, docType, sign and cashBox. A query that
// does not open gives the same false as a value that is not there.
bool Valo_cart(const ValueKey& key)
{
    // All the literals go in through a single arg call, which replaces the markers in one pass;
    // with chained calls, a "%2" inside a typed text would be taken for a marker.
    const Recordset rs =
        Abre_rst(QStringLiteral("select VALORES_VIEW.nume_val from VALORES_VIEW where VALORES_VIEW.tval_tvl=%1 "
                                "and VALORES_VIEW.tent_ent=%2 and VALORES_VIEW.enti_ent=%3 "
                                "and VALORES_VIEW.nume_val=%4 and VALORES_VIEW.eval_evl='C'")
                     .arg(Lite_txt(key.type), Lite_txt(key.entityType), Lite_txt(key.entity), Lite_txt(key.number)));
    return rs.isOpen() && !rs.eof();
}

std::optional<ExistingValue> Valo_admi(const ValueKey& key)
{
    QString sql = QStringLiteral("select VALORES_VIEW.*") + admittedFrom()
                  + QStringLiteral("where VALORES_VIEW.tval_tvl=") + Lite_txt(key.type);
    // With the entity field hidden, values of different entities may share type and number. The
    // order by valo_rgx further down then settles which one is taken: the lowest key.
    if (key.withEntity)
        sql += QStringLiteral(" and VALORES_VIEW.tent_ent=%1 and VALORES_VIEW.enti_ent=%2")
                   .arg(Lite_txt(key.entityType), Lite_txt(key.entity));
    sql += QStringLiteral(" and VALORES_VIEW.nume_val=") + Lite_txt(key.number);
    if (key.cashBox != 0)
        sql += QStringLiteral(" and VALORES_VIEW.caja_rgt=") + Lite_rgt(key.cashBox);
    sql += admittedRules(key) + QStringLiteral(" and VALORES_VIEW.anul is Null order by VALORES_VIEW.valo_rgx");
    const Recordset rs = Abre_rst(sql);
    // A failed query and an empty result look the same to the caller.
    if (!rs.isOpen() || rs.eof())
        return std::nullopt;
    return existing(rs);
}

QString Valo_rgx(const ValueKey& key)
{
    // The entity is part of this search even when withEntity is false, and cashBox is not applied,
    // so the key must hold the entity of the value found by Valo_admi before this is called.
    // Otherwise the two can settle on different values.
    return Rspt_sql(QStringLiteral("select VALORES_VIEW.valo_rgx") + admittedFrom()
                    + QStringLiteral("where VALORES_VIEW.tval_tvl=%1 and VALORES_VIEW.tent_ent=%2 "
                                     "and VALORES_VIEW.enti_ent=%3 and VALORES_VIEW.nume_val=%4")
                          .arg(Lite_txt(key.type), Lite_txt(key.entityType), Lite_txt(key.entity), Lite_txt(key.number))
                    + admittedRules(key)
                    + QStringLiteral(" and VALORES_VIEW.anul is Null order by VALORES_VIEW.valo_rgx limit 1"));
}

bool Cheq_entr(const QString& type, const QString& account, const QString& number)
{
    // Own cheques are the values whose entity type is 'CUE', with the bank account as entity code.
    const Recordset rs = Abre_rst(
        QStringLiteral("select VALORES_VIEW.nume_val from VALORES_VIEW where VALORES_VIEW.nume_val=%1 "
                       "and VALORES_VIEW.tval_tvl=%2 and VALORES_VIEW.tent_ent='CUE' and VALORES_VIEW.enti_ent=%3 "
                       "and VALORES_VIEW.eval_evl='E'")
            .arg(Lite_txt(number), Lite_txt(type), Lite_txt(account)));
    return rs.isOpen() && !rs.eof();
}

bool Cheq_libr(const QString& type, const QString& account, const QString& number)
{
    // This is not the opposite of Cheq_entr: both are false for a number no cheque book holds, or
    // for a moved cheque in a state other than 'E'. Cheq_esta tells such cases apart.
    const Recordset rs = Abre_rst(
        QStringLiteral("select VALORES_VIEW.nume_val from VALORES_VIEW where VALORES_VIEW.nume_val=%1 "
                       "and VALORES_VIEW.tval_tvl=%2 and VALORES_VIEW.tent_ent='CUE' and VALORES_VIEW.enti_ent=%3 "
                       "and VALORES_VIEW.ocur_vad=0 and VALORES_VIEW.anul is Null")
            .arg(Lite_txt(number), Lite_txt(type), Lite_txt(account)));
    return rs.isOpen() && !rs.eof();
}

OwnCheque Cheq_esta(const QString& type, const QString& account, const QString& number)
{
    OwnCheque c;
    // The left joins keep the cheque's row even when no document moved it, so inBook can be true
    // with an empty lastDocument. The highest ocur_vad comes first, and the join on that same
    // number picks the document of the latest movement. The fields below are read by position, so
    // the select order must not change.
    const Recordset rs = Abre_rst(
        QStringLiteral("select VALORES_VIEW.ocur_vad, VALORES_VIEW.eval_evl, d.tcom_com, d.punt_com, d.nume_com "
                       "from VALORES_VIEW left join [COMPVALO_PRIN] m on m.valo_rgt = VALORES_VIEW.valo_rgx "
                       "and m.ocur_cov = VALORES_VIEW.ocur_vad left join [COMPROBA_PRIN] d on d.comp_rgt = m.comp_rgt "
                       "where VALORES_VIEW.nume_val=%1 and VALORES_VIEW.tval_tvl=%2 and VALORES_VIEW.tent_ent='CUE' "
                       "and VALORES_VIEW.enti_ent=%3 and VALORES_VIEW.anul is Null "
                       "order by VALORES_VIEW.ocur_vad desc limit 1")
            .arg(Lite_txt(number), Lite_txt(type), Lite_txt(account)));
    if (!rs.isOpen() || rs.eof())
        return c;
    c.inBook = true;
    c.moved = rs.field(0).toInt() != 0;
    c.inPortfolio = rs.text(1).trimmed() == QLatin1String("C");
    const QString point = rs.text(3).trimmed();
    // A null type means no document was joined. With a point the text reads like "REC
    // 0001-00000012"; with a blank point the dash goes too: "REC 00000012".
    if (!rs.isNull(2))
        c.lastDocument = rs.text(2).trimmed() + QLatin1Char(' ')
                         + (point.isEmpty() ? QString() : point + QLatin1Char('-')) + rs.text(4).trimmed();
    return c;
}

QString Cheq_prox(const ValueKey& key, const QString& lastNumber)
{
    QString sql = QStringLiteral("select VALORES_VIEW.nume_val") + admittedFrom()
                  + QStringLiteral("where VALORES_VIEW.tval_tvl=%1 and VALORES_VIEW.tent_ent='CUE' "
                                   "and VALORES_VIEW.enti_ent=%2 and VALORES_VIEW.ocur_vad=0")
                        .arg(Lite_txt(key.type), Lite_txt(key.entity))
                  + admittedRules(key);
    // The test is for a null string, not an empty one: a caller that wants the first cheque must
    // pass QString(), since "" still adds the comparison. Numbers that are not all digits yield
    // null in the case expression and drop out, and the pattern keeps the cast from failing on
    // them.
    if (!lastNumber.isNull()) {
        // Above the last number listed as numbers: cheque numbers are kept with leading zeros,
        // which a comparison of texts against the bare number would put below it.
        sql += QStringLiteral(" and case when trim(VALORES_VIEW.nume_val) ~ '^[0-9]+$' "
                              "then cast(trim(VALORES_VIEW.nume_val) as numeric) end>")
               + Lite_num(QVariant::fromValue(Valr_dbl(lastNumber).rounded(0)));
    }
    // The order is that of texts, which follows the numeric one as long as the numbers are padded
    // to the same width: "00000009" comes before "00000010", but "9" would come after "10".
    sql += QStringLiteral(" and VALORES_VIEW.anul is null order by VALORES_VIEW.nume_val limit 1");
    return Rspt_sql(sql);
}

ValueSearch Nume_bus_cheq(const QString& type, const QString& account)
{
    // The layout has one column for the one field selected. #tecl# stays in the statement for the
    // search to replace with the typed phrase.
    return {QStringLiteral("<Número        |"),
            QStringLiteral("select VALORES_VIEW.nume_val from VALORES_VIEW where VALORES_VIEW.nume_val like #tecl# "
                           "and VALORES_VIEW.tval_tvl=%1 and VALORES_VIEW.tent_ent='CUE' and VALORES_VIEW.enti_ent=%2 "
                           "and VALORES_VIEW.ocur_vad=0 and VALORES_VIEW.anul is Null "
                           "order by VALORES_VIEW.nume_val limit 1000")
                .arg(Lite_txt(type), Lite_txt(account))};
}

ValueSearch Nume_bus(const ValueKey& key)
{
    // The seven selected fields follow the seven columns of the layout returned below and must
    // change together with them. The three "or" tests need their parentheses: without them the
    // type and the rules would bind to the last test alone. The date is compared in the form the
    // user sees it.
    QString sql =
        QStringLiteral("select VALORES_VIEW.nume_val, VALORES_VIEW.mone_vad, VALORES_VIEW.impo_vad, "
                       "VALORES_VIEW.fech_vad, VALORES_VIEW.enti_ent, VALORES_VIEW.nomb_ent, VALORES_VIEW.obse_vad")
        + admittedFrom()
        + QStringLiteral("where (cast(VALORES_VIEW.impo_vad as varchar) like #tecl# "
                         "or to_char(VALORES_VIEW.fech_vad, 'DD/MM/YYYY') like #tecl# "
                         "or VALORES_VIEW.nume_val like #tecl#) and VALORES_VIEW.tval_tvl=")
        + Lite_txt(key.type);
    // Narrows by entity code alone, and never by cash box, so the list may offer a value that
    // Valo_admi then refuses.
    if (key.withEntity)
        sql += QStringLiteral(" and VALORES_VIEW.enti_ent=") + Lite_txt(key.entity);
    sql +=
        admittedRules(key) + QStringLiteral(" and VALORES_VIEW.anul is Null order by VALORES_VIEW.fech_vad limit 1000");
    return {QStringLiteral("<Número        |<M.  |>Importe        |<Fecha           |<Ent.   "
                           "|<Nombre                   |<Observaciones                      "),
            sql};
}

QList<PortfolioValue> Valo_cart_list(const QString& type, const QString& entity, const QString& date, int cashBox)
{
    QString sql =
        QStringLiteral("select VALORES_VIEW.* from VALORES_VIEW where VALORES_VIEW.tval_tvl=") + Lite_txt(type);
    // Each filter is left out when blank or 0, so three blank filters list the whole portfolio of
    // the type.
    if (!entity.isEmpty())
        sql += QStringLiteral(" and VALORES_VIEW.enti_ent=") + Lite_txt(entity);
    if (!date.isEmpty())
        sql += QStringLiteral(" and VALORES_VIEW.fech_vad<=") + Lite_fch(date);
    if (cashBox != 0)
        sql += QStringLiteral(" and VALORES_VIEW.caja_rgt=") + Lite_rgt(cashBox);
    // State 'C' alone is not enough: a value already deposited may still stand in it, and the
    // first condition removes it. Ordering by key after date keeps values of the same day in a
    // steady order.
    sql += StillInPortfolio
           + QStringLiteral(" and VALORES_VIEW.eval_evl='C' and VALORES_VIEW.anul is Null "
                            "order by VALORES_VIEW.fech_vad, VALORES_VIEW.valo_rgx");
    QList<PortfolioValue> values;
    for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext()) {
        PortfolioValue v;
        v.type = rs.text(QStringLiteral("tval_tvl")).trimmed();
        v.entityType = rs.text(QStringLiteral("tent_ent")).trimmed();
        v.entity = rs.text(QStringLiteral("enti_ent"));
        v.entityName = rs.text(QStringLiteral("nomb_ent"));
        v.number = rs.text(QStringLiteral("nume_val"));
        v.date = dayText(rs.field(QStringLiteral("fech_vad")));
        v.clearing = rs.text(QStringLiteral("clea_vad"));
        v.currency = rs.text(QStringLiteral("mone_vad")).trimmed();
        v.amount = Decimal::fromVariant(rs.field(QStringLiteral("impo_vad")));
        v.notes = rs.text(QStringLiteral("obse_vad"));
        v.identification = rs.text(QStringLiteral("iden_vad"));
        v.issuer = rs.text(QStringLiteral("emis_vad"));
        values << v;
    }
    return values;
}

bool Valo_comp(const ValueEntry& e)
{
    using namespace ValueCol;
    auto blank = [&e](int i) { return e.field[i].trimmed().isEmpty(); };
    if (blank(Movi) || blank(Tipo) || blank(Mone))
        return false;
    // The entity is judged by its name; a blank code or entity type does not hold the line back.
    if (e.entityShown && blank(Nomb))
        return false;
    if (e.numberShown && blank(Nume))
        return false;
    // A date the box refused (one before 1900 is stored as none) keeps the line out.
    if (e.dateShown && !typedDay(e.field[Fech].trimmed()))
        return false;
    // Strictly above zero: a line of 0 or of a negative amount is refused.
    return Valr_mon(e.field[Impo]) > Decimal();
}

Decimal Valo_rest(const Decimal& total, const QList<Decimal>& listed)
{
    // The floor is applied once, at the end, so a negative amount in the list counts back: 100
    // less 120 and less -30 leaves 10, while 100 less 60 and less 50 gives 0 instead of -10.
    Decimal rest = total;
    for (const Decimal& d : listed)
        rest -= d;
    return rest > Decimal() ? rest : Decimal();
}

} // namespace velmor
