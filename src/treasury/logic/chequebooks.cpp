#include "treasury/logic/chequebooks.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

namespace velmor {

namespace {

// The whole number of nume_val, for the values whose number is one.
const QString Whole =
    QStringLiteral("(case when trim(%1.nume_val) ~ '^[0-9]{1,18}$' then trim(%1.nume_val)::bigint end)");

QString whole(const QString& alias) { return Whole.arg(alias); }

constexpr int SequenceMax = 9999;

} // namespace

bool Cheq_rng(long long first, long long last)
{
    const long long d = last - first;
    return first >= 0 && last >= 0 && d >= 0 && d <= ChequeRangeMax;
}

bool Cheq_sup(const ChequeBook& book)
{
    const Recordset rs =
        Abre_prm(QStringLiteral("select 1 from [VALORES_PRIN] v join [VALORES_DETA] d on d.valo_rgt = v.valo_rgt "
                                "where v.tval_rgt = $1 and d.enti_rgt = $2 and %1 between $3 and $4 limit 1")
                     .arg(whole(QStringLiteral("v"))),
                 {book.type, book.account, book.first, book.last});
    return rs.isOpen() && !rs.eof();
}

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

QString Cheq_grb(const ChequeBook& book)
{
    const QString fail = QStringLiteral("-");
    // The unissued cheques that nobody annulled on their own are made again.
    const QString unissued =
        QStringLiteral("select c.valo_rgt from [CHEQUERA_VALO] c join [VALORES_PRIN] v on v.valo_rgt = c.valo_rgt "
                       "join [VALORES_DETA] d on d.valo_rgt = v.valo_rgt "
                       "where c.cheq_chv = $1 and coalesce(d.ocur_vad, 0) = 0 and v.anul is null");
    QList<int> gone;
    for (Recordset rs = Abre_prm(unissued, {book.code}); rs.isOpen() && !rs.eof(); rs.moveNext())
        gone << rs.field(0).toInt();
    for (int key : gone) {
        for (const char* table : {"VALORES_DETA", "VALORES_PRIN", "CHEQUERA_VALO"})
            if (!Grab_prm(QStringLiteral("delete from [%1] where valo_rgt = $1").arg(QLatin1String(table)), {key}))
                return fail;
    }

    // The numbers some book already holds for the type and account are skipped.
    QList<long long> held;
    for (Recordset rs = Abre_prm(QStringLiteral("select distinct %1 from [CHEQUERA_VALO] c "
                                                "join [VALORES_PRIN] v on v.valo_rgt = c.valo_rgt "
                                                "join [VALORES_DETA] d on d.valo_rgt = v.valo_rgt "
                                                "where v.tval_rgt = $1 and d.enti_rgt = $2 and %1 between $3 and $4")
                                     .arg(whole(QStringLiteral("v"))),
                                 {book.type, book.account, book.first, book.last});
         rs.isOpen() && !rs.eof(); rs.moveNext())
        held << rs.field(0).toLongLong();
    int sequence =
        Rspt_sql(QStringLiteral("select coalesce(max(secu_chv::int), 0) from [CHEQUERA_VALO] where cheq_chv = ")
                 + Lite_txt(book.code))
            .toInt();
    const QString state = Rspt_sql(QStringLiteral("select eval_rgt from [ESTAVALO_PRIN] where eval_evl = 'Q'"));
    const QString currency = Rspt_sql(QStringLiteral("select mone_end from [ENTIDADE_DETA] where enti_rgt = ")
                                      + QString::number(book.account));
    for (long long n = book.first; n <= book.last; ++n) {
        if (held.contains(n))
            continue;
        if (++sequence > SequenceMax)
            return QStringLiteral("La Chequera No Admite Más de 9999 Cheques !!");
        const Recordset rs = Abre_prm(QStringLiteral("insert into [VALORES_PRIN] (tval_rgt, nume_val, eval_rgt) "
                                                     "values ($1, $2, $3) returning valo_rgt"),
                                      {book.type, QString::number(n), state.isEmpty() ? QVariant() : QVariant(state)});
        if (!rs.isOpen() || rs.eof())
            return fail;
        const int key = rs.field(0).toInt();
        if (!Grab_prm(QStringLiteral("update [VALORES_DETA] set enti_rgt = $2, mone_vad = $3, ocur_vad = 0 "
                                     "where valo_rgt = $1"),
                      {key, book.account, currency.isEmpty() ? QVariant() : QVariant(currency)})
            || !Grab_prm(
                QStringLiteral("insert into [CHEQUERA_VALO] (cheq_chv, secu_chv, valo_rgt) values ($1, $2, $3)"),
                {book.code, QString::number(sequence).rightJustified(4, QLatin1Char('0')), key}))
            return fail;
    }
    return {};
}

} // namespace velmor
