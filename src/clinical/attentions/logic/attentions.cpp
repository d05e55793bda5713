/*
 * Builds and runs the SQL around an attention record: its eight-digit number, the professional's
 * profile, the patients on offer, the appointment marks and the deletion. The profile lookups
 * share one reader and differ only in their condition, while Turn_mar and Turn_sal find the
 * appointment through the same openSlot. Turn_mar has to come before Turn_sal, because a slot with
 * fech_tur_sali set is no longer open. Functions made of several statements stop at the first one
 * that fails.
 */
#include "clinical/attentions/logic/attentions.h"

#include "clinical/patients/logic/patients.h"

#include "clinical/attentions/logic/attentionsections.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "lookups/logic/codes.h"
#include "masters/logic/vouchercharges.h"

#include <algorithm>

namespace velmor {

namespace {

constexpr long long HighestNumber = 99999999;

// The server's current time as the slot's minute columns keep it.
const QString Now = QStringLiteral("date_trunc('minute', localtimestamp)");

// Pads with zeros on the left to eight characters, so 15 gives "00000015". A longer number is not
// cut, which is why Aten_num caps its value first.
QString eight(long long n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }

bool flag(const Recordset& rs, const char* column) { return rs.field(QLatin1String(column)).toInt() == 1; }

// Drops trailing white space, line breaks included, and keeps leading space. A text of blanks
// alone ends up empty.
QString rightTrimmed(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// The names rely on the alias p for PROFESIO_PRIN. The charge comes from a subselect rather than a
// join, so a professional without a default charge still returns his row.
const QString ProfileColumns =
    QStringLiteral("p.hist_prf, p.aten_prf_libr, p.aten_prf_stan, p.aten_prf_esta, p.aten_prf_estr, p.aten_prf_imag, "
                   "p.aten_prf_prac, p.aten_prf_medi, p.aten_prf_carg, p.ingr_prf_estu, p.ingr_prf_rece, "
                   "(select c.carg_crg from [CARGOS_PRIN] c where c.carg_rgt = p.carg_rgt_aten) as carg_aten");

// The condition must be written against the alias p. A query that fails or finds nobody returns
// the defaults with found false, and only the first row is read.
AttentionProfile profile(const QString& where)
{
    AttentionProfile p;
    const Recordset rs =
        Abre_rst(QStringLiteral("select %1 from [PROFESIO_PRIN] p where %2").arg(ProfileColumns, where));
    if (!rs.isOpen() || rs.eof())
        return p;
    p.found = true;
    p.history = flag(rs, "hist_prf");
    p.free = flag(rs, "aten_prf_libr");
    p.graphic = flag(rs, "aten_prf_stan");
    p.statistics = flag(rs, "aten_prf_esta");
    p.structured = flag(rs, "aten_prf_estr");
    p.images = flag(rs, "aten_prf_imag");
    p.practices = flag(rs, "aten_prf_prac");
    p.medicines = flag(rs, "aten_prf_medi");
    p.charges = flag(rs, "aten_prf_carg");
    p.practiceEntry = rs.text(QStringLiteral("ingr_prf_estu"));
    p.medicineEntry = rs.text(QStringLiteral("ingr_prf_rece"));
    p.defaultCharge = rs.text(QStringLiteral("carg_aten"));
    return p;
}

// A user without a professional makes the subselect Null, and a comparison with Null matches no
// row.
QString ownProfessional(int user)
{
    return QStringLiteral("p.prof_rgt = (select u.prof_rgt from [USUARIOS_PRIN] u where u.usua_rgt = %1)").arg(user);
}

// The patient's first appointment of today with the professional not yet left.
QString openSlot(const QString& professional, int patient, const QDate& today)
{
    // The columns carry the full table name because the condition goes into an update without an
    // alias, and t is the inner copy. With a 09:00 slot already left and open ones at 10:30 and
    // 12:00, min picks 10:30.
    return QStringLiteral(
               "[TURNOS_PRIN].prof_rgt = %1 and [TURNOS_PRIN].paci_rgt = %2 and [TURNOS_PRIN].fech_tur = %3 "
               "and [TURNOS_PRIN].fech_tur_sali is Null and [TURNOS_PRIN].hora_tur = (select min(t.hora_tur) "
               "from [TURNOS_PRIN] t where t.prof_rgt = %1 and t.paci_rgt = %2 and t.fech_tur = %3 "
               "and t.fech_tur_sali is Null)")
        .arg(professional, QString::number(patient), Lite_fch(today));
}

} // namespace

QString Aten_num(const QString& typed)
{
    const QString t = typed.trimmed();
    qsizetype digits = 0;
    // isDigit also accepts the digits of other scripts, so the limit of 128 keeps the count to 0
    // to 9.
    while (digits < t.size() && t.at(digits).isDigit() && t.at(digits).unicode() < 128)
        ++digits;
    // More digits than the column holds read as the highest number: it is not stored.
    const long long n = digits > 8 ? HighestNumber : t.left(digits).toLongLong();
    return eight(n);
}

QString Aten_ult(int step) { return Nume_max(QStringLiteral("ATENCION_PRIN"), QStringLiteral("aten_ate"), step); }

int AttentionProfile::evolutionTabsPerRow() const
{
    // The lower bound of 1 keeps the count from being zero for a profile without any of these
    // tabs. With free and images set the result is 2.
    return std::max(1, int(free) + int(graphic) + int(statistics) + int(structured) + int(images));
}

AttentionProfile Perf_usu(int user) { return profile(ownProfessional(user)); }

AttentionProfile Perf_prf(const QString& code)
{
    return profile(QStringLiteral("p.prof_prf = %1 and p.anul is Null").arg(Lite_txt(code)));
}

QString Prof_usu_cod(int user)
{
    return Rspt_sql(QStringLiteral("select p.prof_prf from [PROFESIO_PRIN] p where ") + ownProfessional(user));
}

QString Prof_nomb(const QString& code)
{
    return Rspt_sql(QStringLiteral("select nomb_prf from [PROFESIO_PRIN] where prof_prf = %1 and anul is Null")
                        .arg(Lite_txt(code)));
}

// A professional with turn_prf_pres = 0 gets the whole day's list, patients who have already left
// included. The hour in brackets tells apart two appointments of one patient.
QList<OfferedPatient> Paci_amb(int user, const QDate& today)
{
    QList<OfferedPatient> out;
    for (Recordset rs = Abre_rst(
             QStringLiteral("select pa.paci_pac, pa.nomb_pac, t.hora_tur from ([PACIENTE_PRIN] pa inner join "
                            "[TURNOS_PRIN] t on t.paci_rgt = pa.paci_rgt) inner join [PROFESIO_PRIN] p on "
                            "p.prof_rgt = t.prof_rgt where t.fech_tur = %1 and t.prof_rgt = (select u.prof_rgt from "
                            "[USUARIOS_PRIN] u where u.usua_rgt = %2) and ((t.fech_tur_asis is not Null and "
                            "t.fech_tur_sali is Null) or p.turn_prf_pres = 0) order by t.hora_tur")
                 .arg(Lite_fch(today), QString::number(user)));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        out << OfferedPatient{rs.text(0), rs.text(1) + QStringLiteral("   (") + rs.text(2) + QLatin1Char(')')};
    return out;
}

// The inner join on the patient's own inte_rgt is what limits the list to admitted patients. The
// left join keeps those without a bed, who are shown by name alone.
QList<OfferedPatient> Paci_int()
{
    QList<OfferedPatient> out;
    for (Recordset rs = Abre_rst(QStringLiteral(
             "select pa.paci_pac, pa.nomb_pac, pl.nomb_pla from ([PACIENTE_PRIN] pa inner join [INTERNAC_PRIN] i on "
             "i.inte_rgt = pa.inte_rgt) left join [PLAZAS_PRIN] pl on pl.plaz_rgt = pa.plaz_rgt order by pa.nomb_pac"));
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const QString bed = rs.text(2);
        out << OfferedPatient{
            rs.text(0), bed.isEmpty() ? rs.text(1) : rs.text(1) + QStringLiteral("     (") + bed + QLatin1Char(')')};
    }
    return out;
}

bool Turn_mar(const QString& professional, int patient, const QDate& today)
{
    const QString prof =
        QStringLiteral("(select prof_rgt from [PROFESIO_PRIN] where prof_prf = %1)").arg(Lite_txt(professional));
    const QString slot = openSlot(prof, patient, today);
    // The arrival is written only while it is Null, so choosing the patient again keeps the first
    // time, whereas fech_tur_aten takes the latest. Neither update touches fech_tur_sali, so both
    // conditions find the same slot.
    return Grab_sql(QStringLiteral("update [TURNOS_PRIN] set fech_tur_asis = ") + Now + QStringLiteral(" where ") + slot
                    + QStringLiteral(" and [TURNOS_PRIN].fech_tur_asis is Null"))
           && Grab_sql(QStringLiteral("update [TURNOS_PRIN] set fech_tur_aten = ") + Now + QStringLiteral(" where ")
                       + slot);
}

// Takes the professional's key, where Turn_mar takes his code. Run it once per save: the marked
// slot stops being open, so a second call would mark the patient's next open appointment of the
// day.
bool Turn_sal(int professional, int patient, const QDate& today)
{
    return Grab_sql(QStringLiteral("update [TURNOS_PRIN] set fech_tur_sali = ") + Now + QStringLiteral(" where ")
                    + openSlot(QString::number(professional), patient, today));
}

// Both statements are updates, so the rows in ATENCION_PRIN and ATENCION_DETA must exist
// beforehand. The texts go in through a single arg call, which does not search the inserted text
// again, so a typed "%4" stays as it is.
bool Aten_grb(int attention, int patient, int stored, const QString& user, const AttentionTexts& texts)
{
    return Grab_sql(QStringLiteral("update [ATENCION_PRIN] set usua_ate = %1, inte_rgt = %2 where aten_rgt = %3")
                        .arg(Lite_txt(user), Inte_vou(QStringLiteral("inte_rgt"), stored, patient),
                             QString::number(attention)))
           && Grab_sql(QStringLiteral("update [ATENCION_DETA] set deta_atd = %1, estu_atd = %2, medi_atd = %3 "
                                      "where aten_rgt = %4")
                           .arg(Lite_txt(rightTrimmed(texts.detail)), Lite_txt(rightTrimmed(texts.studies)),
                                Lite_txt(rightTrimmed(texts.medicines)), QString::number(attention)));
}

bool Diag_grb(const QString& patient, int diagnosis, const QString& presumptive)
{
    // With neither value given the patient's row is left alone and the call succeeds. Otherwise
    // both columns are written together, so a presumptive text on its own also rewrites diag_rgt.
    if (!diagnosis && presumptive.trimmed().isEmpty())
        return true;
    return Grab_sql(QStringLiteral("update [PACIENTE_PRIN] set diag_rgt = %1, diag_pac_pres = %2 where paci_pac = %3")
                        .arg(Lite_rgt(diagnosis), Lite_txt(presumptive), Lite_txt(patient)));
}

bool Aten_eli(int attention)
{
    const QString key = QString::number(attention);
    // The main row goes last, after the rows that carry its aten_rgt. A failure returns at once
    // with the earlier deletions already run, and nothing here undoes them.
    for (const char* table : {"ATENCION_ESTA", "ATENCION_OPCI", "ATENCION_IMAG", "ATENCION_DETA", "ATENCION_PRIN"})
        if (!Elim_sql(QStringLiteral("delete from [%1] where aten_rgt = %2").arg(QLatin1String(table), key)))
            return false;
    // The request and prescription it raised go as their own forms delete them, charges included.
    return Aran_eli(QStringLiteral("ATE"), attention) && Estu_eli(attention) && Rece_eli(attention);
}

// cmpr_rgt holds keys of several voucher kinds, so the condition on tcmp_ara is needed to avoid
// finding the charges of a request with the same number.
int Aten_tar(int attention)
{
    return Rspt_sql(QStringLiteral("select aran_rgt from [ARANCELA_PRIN] where tcmp_ara = 'ATE' and cmpr_rgt = %1")
                        .arg(attention))
        .toInt();
}

} // namespace velmor
