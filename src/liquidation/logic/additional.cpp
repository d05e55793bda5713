/*
 * Reads and writes the manual charge entries, each a main row and a detail row, with its charges
 * kept under a charge header found by the origin "ADI" and the entry's key. A new entry takes two
 * steps: Manu_nue inserts the numbered rows, then Manu_grb fills them, as it updates those two
 * rows and does not insert them. The writers open no transaction and report failure by returning
 * false or 0, so the caller's save has to surround them and be undone when one fails.
 */
#include "liquidation/logic/additional.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "lookups/logic/codes.h"

namespace velmor {

namespace {

// The largest number that fits the eight digits of an entry number.
constexpr long long HighestNumber = 99999999;
// This is SQL text, not a value: the database works it out when the statement runs, cut to the
// minute, so it must go into a statement without quotes.
const QString Now = QStringLiteral("date_trunc('minute', localtimestamp)");

QString eight(long long n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }
// A key of 0 means "none" here and is written as Null, so the column refers to no row instead of
// to a row 0.
QString keyOrNull(int key) { return key ? QString::number(key) : QStringLiteral("Null"); }
QString text(const Recordset& rs, const char* column) { return rs.text(QLatin1String(column)).trimmed(); }

} // namespace

QString Manu_ult(int step) { return Nume_max(QStringLiteral("MANUALES_PRIN"), QStringLiteral("manu_man"), step); }

QString Manu_och(const QString& typed)
{
    bool ok = false;
    const long long n = typed.trimmed().toLongLong(&ok);
    // " 125 " becomes "00000125", while letters, zero, a negative number or anything above
    // HighestNumber becomes "00000000".
    return eight(ok && n > 0 && n <= HighestNumber ? n : 0);
}

int Manu_key(const QString& number)
{
    // An answer that is not a number converts to 0, which is how a missing entry is reported.
    return Rspt_sql(QStringLiteral("select manu_rgt from [MANUALES_PRIN] where manu_man = %1").arg(Lite_txt(number)))
        .toInt();
}

std::optional<AdditionalRecord> Manu_lee(const QString& number)
{
    // The patient is joined with an inner join, so an entry whose patient is not set reads as not
    // found. The detail and the professional are outer joins and may be missing, which leaves
    // their fields empty.
    const Recordset rs = Abre_rst(
        QStringLiteral("select m.manu_rgt, m.fech_man, m.fech_man_pres, m.inte_rgt, m.alta, m.altabaja, m.anul, "
                       "d.deta_mad_rtfs, f.prof_prf, f.nomb_prf, p.paci_pac, p.nomb_pac from [MANUALES_PRIN] m "
                       "left join [MANUALES_DETA] d on d.manu_rgt = m.manu_rgt "
                       "left join [PROFESIO_PRIN] f on f.prof_rgt = m.prof_rgt "
                       "inner join [PACIENTE_PRIN] p on p.paci_rgt = m.paci_rgt where m.manu_man = %1")
            .arg(Lite_txt(number)));
    if (!rs.isOpen() || rs.eof())
        return std::nullopt;
    AdditionalRecord r;
    r.key = rs.field(QStringLiteral("manu_rgt")).toInt();
    r.patient = text(rs, "paci_pac");
    r.patientName = text(rs, "nomb_pac");
    r.professional = text(rs, "prof_prf");
    r.professionalName = text(rs, "nomb_prf");
    r.date = rs.field(QStringLiteral("fech_man")).toDateTime();
    r.service = rs.field(QStringLiteral("fech_man_pres")).toDate();
    r.admission = rs.field(QStringLiteral("inte_rgt")).toInt();
    r.detailRich = rs.text(QStringLiteral("deta_mad_rtfs"));
    r.savedBy = text(rs, "altabaja");
    r.savedAt = rs.field(QStringLiteral("alta")).toDateTime();
    r.cancelled = !rs.field(QStringLiteral("anul")).isNull();
    r.lines = Aran_lee(additional::Origin, r.key);
    // Only the date on the charge header decides this; the authorisation dates of the single lines
    // are not looked at.
    r.authorised = !Rspt_sql(QStringLiteral("select 1 from [ARANCELA_PRIN] where tcmp_ara = %1 and cmpr_rgt = %2 and "
                                            "fech_ara_auto is not Null")
                                 .arg(Lite_txt(additional::Origin), QString::number(r.key)))
                        .isEmpty();
    return r;
}

QPair<QString, QString> Manu_prf(int user)
{
    // The inner join drops a user with no linked professional, and the caller then gets two empty
    // strings.
    const Recordset rs = Abre_rst(QStringLiteral("select f.prof_prf, f.nomb_prf from [USUARIOS_PRIN] u "
                                                 "inner join [PROFESIO_PRIN] f on f.prof_rgt = u.prof_rgt "
                                                 "where u.usua_rgt = %1")
                                      .arg(user));
    if (!rs.isOpen() || rs.eof())
        return {};
    return {text(rs, "prof_prf"), text(rs, "nomb_prf")};
}

int Manu_nue(QString* number)
{
    const QString next = Manu_ult(1);
    if (next.isEmpty())
        return 0;
    // The insert returns the new key in the same statement, and the detail row needs that key. The
    // other columns of both rows are left for Manu_grb.
    const int key =
        Rspt_sql(
            QStringLiteral("insert into [MANUALES_PRIN] (manu_man) values (%1) returning manu_rgt").arg(Lite_txt(next)))
            .toInt();
    if (!key || !Grab_sql(QStringLiteral("insert into [MANUALES_DETA] (manu_rgt) values (%1)").arg(key)))
        return 0;
    // Written only after both inserts have succeeded, so a failure leaves the caller's text as it
    // was. A null pointer is accepted from a caller that does not want the number.
    if (number)
        *number = next;
    return key;
}

bool Manu_grb(int key, const AdditionalData& d, bool replace)
{
    const int patient =
        Rspt_sql(QStringLiteral("select paci_rgt from [PACIENTE_PRIN] where paci_pac = %1").arg(Lite_txt(d.patient)))
            .toInt();
    const QString service = d.service.isValid() ? Lite_fch(d.service) : QStringLiteral("Null");
    // The plain text decides for both columns: if it holds only blanks, the rich text is stored as
    // Null too, even when it contains formatting marks.
    const QString detail = d.detail.trimmed().isEmpty() ? QString() : d.detail;
    // An unknown professional code makes the subselect give Null. The saving user (%6) goes into
    // two columns, and fech_man is set to the present minute on every save. The detail is written
    // only if this first update succeeds.
    if (!Grab_sql(QStringLiteral("update [MANUALES_PRIN] set fech_man = %1, fech_man_pres = %2, paci_rgt = %3, "
                                 "inte_rgt = %4, prof_rgt = (select prof_rgt from [PROFESIO_PRIN] where prof_prf = %5 "
                                 "limit 1), usua_man = %6, alta = localtimestamp, altabaja = %6 where manu_rgt = %7")
                      .arg(Now, service, keyOrNull(patient), keyOrNull(d.admission), Lite_txt(d.professional),
                           Lite_txt(d.user), QString::number(key)))
        || !Grab_prm(QStringLiteral("update [MANUALES_DETA] set deta_mad = $1, deta_mad_rtfs = $2 where manu_rgt = $3"),
                     {detail.isEmpty() ? QVariant() : QVariant(detail),
                      detail.isEmpty() ? QVariant() : QVariant(d.detailRich), key}))
        return false;
    // With the charges frame hidden the save ends here, so the stored charges, their authorisation
    // and their admission stay untouched.
    if (!d.charges)
        return true;
    // Only Stamp passes a user and a time on to the charges. Keep and Clear both pass empty texts,
    // and Clear is completed by the updates further down.
    const bool stamps = d.authorisation == AdditionalData::Authorisation::Stamp;
    const VoucherCharges v{additional::Origin,      key, patient, service, d.user, stamps ? d.user : QString(),
                           stamps ? Now : QString()};
    if (!Aran_grb(v, d.lines, replace))
        return false;
    // Withdrawn from the header and from every line, as the authorisation queue withdraws it.
    if (d.authorisation == AdditionalData::Authorisation::Clear) {
        // Looked up after Aran_grb has run, so that the key is that of the header as it now
        // stands.
        const QString header = QString::number(Aran_key(additional::Origin, key));
        if (!Grab_sql(QStringLiteral("update [ARANCELA_PRIN] set usua_ara_auto = Null, fech_ara_auto = Null where "
                                     "aran_rgt = %1")
                          .arg(header))
            || !Grab_sql(QStringLiteral("update [ARANCELA_CARG] set usua_arg_auto = Null, fech_arg_auto = Null where "
                                        "aran_rgt = %1")
                             .arg(header)))
            return false;
    }
    // The charges belong to the admission the entry names, not to the one the patient has now.
    return Grab_sql(QStringLiteral("update [ARANCELA_PRIN] set inte_rgt = %1 where tcmp_ara = %2 and cmpr_rgt = %3")
                        .arg(keyOrNull(d.admission), Lite_txt(additional::Origin), QString::number(key)));
}

bool Manu_anu(int key)
{
    // The case has no else branch, so a cancellation date already set turns into Null and an empty
    // one gets the present time. One statement thus cancels or restores without reading the state
    // first.
    return Grab_sql(QStringLiteral("update [MANUALES_PRIN] set anul = case when anul is Null then localtimestamp end "
                                   "where manu_rgt = %1")
                        .arg(key))
           && Aran_anu(additional::Origin, key);
}

bool Manu_eli(int key)
{
    // The charges and the detail row go before the main row, because both are found through its
    // key. The chain stops at the first failure, and the deletions already made are left for the
    // caller's save to undo.
    return Aran_eli(additional::Origin, key)
           && Grab_sql(QStringLiteral("delete from [MANUALES_DETA] where manu_rgt = %1").arg(key))
           && Grab_sql(QStringLiteral("delete from [MANUALES_PRIN] where manu_rgt = %1").arg(key));
}

} // namespace velmor
