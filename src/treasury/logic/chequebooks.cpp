/*
 * Checks the number range of a cheque book and brings its unissued cheques in line with that
 * range. A cheque is spread over three tables that share valo_rgt: VALORES_PRIN has the type,
 * number and state, VALORES_DETA the account, currency and movement number, and CHEQUERA_VALO ties
 * it to the book with a sequence. Cheq_rng, Cheq_sup and Cheq_exc write nothing. Cheq_grb does the
 * writing and calls none of them, so its caller has to ask them first and provide the transaction.
 */
#include "treasury/logic/chequebooks.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "treasury/logic/valuequeries.h"

#include <algorithm>
#include <utility>

namespace velmor {

namespace {

// The whole number of nume_val, for the values whose number is one.
const QString Whole =
    QStringLiteral("(case when trim(%1.nume_val) ~ '^[0-9]{1,18}$' then trim(%1.nume_val)::bigint end)");

// One arg call fills both places of the alias. The pattern test guards the cast: "000123" gives
// 123, while "12A" or a number of 19 digits gives null instead of an error.
QString whole(const QString& alias) { return Whole.arg(alias); }

// The highest sequence that fits the four digits secu_chv is written with.
constexpr int SequenceMax = 9999;

} // namespace

// Equal numbers pass, as a book of one cheque. From 1 to 1001 the difference is 1000 and passes;
// from 1 to 1002 it does not.
bool Cheq_rng(long long first, long long last)
{
    const long long d = last - first;
    return first >= 0 && last >= 0 && d >= 0 && d <= ChequeRangeMax;
}

// The book's code takes no part, so cheques already saved for this same book count too.
bool Cheq_sup(const ChequeBook& book)
{
    const Recordset rs =
        Abre_prm(QStringLiteral("select 1 from [VALORES_PRIN] v join [VALORES_DETA] d on d.valo_rgt = v.valo_rgt "
                                "where v.tval_rgt = $1 and d.enti_rgt = $2 and %1 between $3 and $4 limit 1")
                     .arg(whole(QStringLiteral("v"))),
                 {book.type, book.account, book.first, book.last});
    return rs.isOpen() && !rs.eof();
}

// A nonzero ocur_vad marks a cheque as issued. With 120 issued, narrowing a book from 100-150 to
// 100-110 gives true. A missing type or a number that is not whole also counts as left out.
bool Cheq_exc(const ChequeBook& book)
{
    const Recordset rs = Abre_prm(
        QStringLiteral("select 1 from [CHEQUERA_VALO] c join [VALORES_PRIN] v on v.valo_rgt = c.valo_rgt "
                       "join [VALORES_DETA] d on d.valo_rgt = v.valo_rgt "
                       "where c.cheq_chv = $1 and coalesce(d.ocur_vad, 0) <> 0 "
                       "and (v.tval_rgt is distinct from $2 or %1 is null or %1 not between $3 and $4) limit 1")
            .arg(whole(QStringLiteral("v"))),
        {book.code, book.type, book.first, book.last});
    return rs.isOpen() && !rs.eof();
}

// Reads the book's cheques, lists the free numbers of the range, returns early when nothing would
// change, and otherwise deletes before it inserts. The refusal for too many cheques comes before
// the first write, but "-" can come after some, so the caller must then roll back.
QString Cheq_grb(const ChequeBook& book)
{
    const QString fail = QStringLiteral("-");
    // State and currency are read once, as text: stands compares them with the old cheques and the
    // insertions below write them, an empty one as Null.
    const QString state = Eval_key(QStringLiteral("Q"));
    const QString currency = Rspt_sql(QStringLiteral("select mone_end from [ENTIDADE_DETA] where enti_rgt = ")
                                      + QString::number(book.account));
    // The unissued cheques that nobody annulled on their own, and the highest sequence of the
    // others, which the book's new cheques follow.
    struct Unissued {
        int key = 0;
        QString sequence, number;
        int type = 0, account = 0;
        QString currency, state;
        // Set when a number claims this cheque, so that no second number takes it and the deletion
        // passes it over.
        bool kept = false;
    };
    QList<Unissued> unissued;
    int sequence = 0;
    // The left joins let a book row without its value through. It comes as not unissued, so its
    // sequence still counts and is not given out again.
    for (Recordset rs = Abre_prm(
             QStringLiteral("select c.secu_chv, c.valo_rgt, (d.valo_rgt is not null and coalesce(d.ocur_vad, 0) = 0 "
                            "and v.anul is null) as unissued, v.nume_val, v.tval_rgt, d.enti_rgt, d.mone_vad, "
                            "v.eval_rgt from [CHEQUERA_VALO] c left join [VALORES_PRIN] v on v.valo_rgt = c.valo_rgt "
                            "left join [VALORES_DETA] d on d.valo_rgt = v.valo_rgt where c.cheq_chv = $1"),
             {book.code});
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        // With 0001 and 0003 issued and 0002 unissued, the sequence ends at 3 and the numbering
        // goes on from 0004.
        if (!rs.field(2).toBool()) {
            sequence = std::max(sequence, rs.text(0).trimmed().toInt());
            continue;
        }
        unissued << Unissued{rs.field(1).toInt(), rs.text(0).trimmed(), rs.text(3).trimmed(), rs.field(4).toInt(),
                             rs.field(5).toInt(), rs.text(6).trimmed(), rs.text(7).trimmed()};
    }

    // The numbers some book holds for the type and account, the book's own unissued cheques aside.
    QList<long long> held;
    // An issued or annulled cheque of this very book does hold its number, so it is not made
    // twice. Values outside the cheque books are not seen here; Cheq_sup finds those.
    for (Recordset rs = Abre_prm(QStringLiteral("select distinct %1 from [CHEQUERA_VALO] c "
                                                "join [VALORES_PRIN] v on v.valo_rgt = c.valo_rgt "
                                                "join [VALORES_DETA] d on d.valo_rgt = v.valo_rgt "
                                                "where v.tval_rgt = $1 and d.enti_rgt = $2 and %1 between $3 and $4 "
                                                "and not (c.cheq_chv = $5 and coalesce(d.ocur_vad, 0) = 0 "
                                                "and v.anul is null)")
                                     .arg(whole(QStringLiteral("v"))),
                                 {book.type, book.account, book.first, book.last, book.code});
         rs.isOpen() && !rs.eof(); rs.moveNext())
        held << rs.field(0).toLongLong();

    // The number is compared as text, so "000123" does not stand for 123. The sequence is left out
    // because the two uses below treat it differently.
    const auto stands = [&](const Unissued& u, long long n) {
        return u.number == QString::number(n) && u.type == book.type && u.account == book.account
               && u.currency == currency && u.state == state;
    };
    // A book saved again as it stands writes nothing: its unissued cheques are the ones its range
    // makes, whatever sequence an issued cheque left them.
    QList<long long> numbers;
    for (long long n = book.first; n <= book.last; ++n)
        if (!held.contains(n))
            numbers << n;
    // With equal counts, a match for each number also means no unissued cheque is left over.
    // Without this step, a book with 100 issued at 0005 and 101 unissued at 0002 would have 101
    // made again at 0006.
    if (numbers.size() == unissued.size()) {
        QList<bool> taken(unissued.size(), false);
        bool all = true;
        for (long long n : numbers) {
            qsizetype i = 0;
            while (i < unissued.size() && (taken[i] || !stands(unissued[i], n)))
                ++i;
            if (i == unissued.size()) {
                all = false;
                break;
            }
            taken[i] = true;
        }
        if (all)
            return {};
    }

    // Each number of the range with the sequence it takes; an unissued cheque that already stands
    // as it would be made, at that sequence, is kept with its key.
    QList<std::pair<long long, QString>> wanted;
    for (long long n : numbers) {
        // A kept cheque uses up a sequence as well. After 9990, nine numbers reach 9999 and a
        // tenth is refused.
        if (++sequence > SequenceMax)
            return QStringLiteral("La Chequera No Admite Más de 9999 Cheques !!");
        const QString seq = QString::number(sequence).rightJustified(4, QLatin1Char('0'));
        bool kept = false;
        // With 0003 the last one issued and 104 and 105 free, 104 waiting at 0004 is kept, while
        // 105 waiting at 0007 is made again at 0005.
        for (Unissued& u : unissued)
            if (!kept && !u.kept && u.sequence == seq && stands(u, n))
                kept = u.kept = true;
        if (!kept)
            wanted.append({n, seq});
    }
    for (const Unissued& u : unissued) {
        if (u.kept)
            continue;
        for (const char* table : {"VALORES_DETA", "VALORES_PRIN", "CHEQUERA_VALO"})
            if (!Grab_prm(QStringLiteral("delete from [%1] where valo_rgt = $1").arg(QLatin1String(table)), {u.key}))
                return fail;
    }
    for (const auto& [n, seq] : wanted) {
        const Recordset rs = Abre_prm(QStringLiteral("insert into [VALORES_PRIN] (tval_rgt, nume_val, eval_rgt) "
                                                     "values ($1, $2, $3) returning valo_rgt"),
                                      {book.type, QString::number(n), state.isEmpty() ? QVariant() : QVariant(state)});
        if (!rs.isOpen() || rs.eof())
            return fail;
        const int key = rs.field(0).toInt();
        // The detail row is expected to exist once the value is inserted, hence an update. The
        // zero in ocur_vad is what makes the next run read the cheque as unissued.
        if (!Grab_prm(QStringLiteral("update [VALORES_DETA] set enti_rgt = $2, mone_vad = $3, ocur_vad = 0 "
                                     "where valo_rgt = $1"),
                      {key, book.account, currency.isEmpty() ? QVariant() : QVariant(currency)})
            || !Grab_prm(
                QStringLiteral("insert into [CHEQUERA_VALO] (cheq_chv, secu_chv, valo_rgt) values ($1, $2, $3)"),
                {book.code, seq, key}))
            return fail;
    }
    return {};
}

} // namespace velmor
