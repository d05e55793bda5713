/*
 * Holds the queries and updates behind the surgery screens: numbering, team, saving, deletion,
 * authorisation and the data for printing. A surgery is spread over a main row, a detail row with
 * its texts, and one row per team member, all tied by ciru_rgt. Saving and deleting are chains of
 * statements that stop at the first failure and return false; nothing is undone here, so they
 * belong inside the caller's transaction. Once authorised by Ciru_aut, a surgery still in state
 * 'P' appears in the list of Ciru_pen, whose keys are what Ciru_hoj takes.
 */
#include "inpatient/surgery/logic/surgeries.h"

#include "clinical/patients/logic/patients.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "inpatient/beds/logic/reservations.h"
#include "lookups/logic/codes.h"
#include "lookups/logic/patientkey.h"
#include "masters/logic/vouchercharges.h"

namespace velmor {

QString Ciru_ult(int step) { return Nume_max(QStringLiteral("CIRUGIAS_PRIN"), QStringLiteral("ciru_cir"), step); }

// Lists every active member and marks those on the surgery with this number. The tick comes from
// an exists test and not from a join, so members who are not on it are still returned, and an
// unknown number gives the full list without ticks.
QList<TeamMember> Equi_lee(const QString& number)
{
    // A member cancelled since he was put on a surgery is neither listed nor ticked, so the next
    // save drops him.
    const QString sql =
        QStringLiteral("select e.equi_rgt, e.nomb_eqr, a.aqui_aqr, a.nomb_aqr, "
                       "exists (select 1 from [CIRUGIAS_EQUI] q join [CIRUGIAS_PRIN] c on c.ciru_rgt = q.ciru_rgt "
                       "where c.ciru_cir = %1 and q.equi_rgt = e.equi_rgt) as tick "
                       "from [EQUIQUIR_PRIN] e join [ACTIQUIR_PRIN] a on a.aqui_rgt = e.aqui_rgt "
                       "where e.anul is null order by e.nomb_eqr, e.equi_rgt");
    QList<TeamMember> out;
    // The role code is trimmed because teamList compares it exactly: "CIR " with a trailing blank
    // would land among the others.
    for (Recordset rs = Abre_rst(sql.arg(Lite_txt(number))); rs.isOpen() && !rs.eof(); rs.moveNext())
        out.append({rs.field(0).toInt(), rs.text(1), rs.text(2).trimmed(), rs.text(3), rs.field(4).toBool()});
    return out;
}

// Gives the list for a role: "AYU" is 1, and a code not named here, an empty one included, is 3.
// The order has to match the captions in the surgery form.
int teamList(const QString& roleCode)
{
    const QStringList lists{QStringLiteral("CIR"), QStringLiteral("AYU"), QStringLiteral("ANE")};
    const qsizetype i = lists.indexOf(roleCode);
    return i < 0 ? 3 : static_cast<int>(i);
}

// The role is added only in the last list, where different roles are mixed; in the other three the
// caption already tells it.
QString teamText(const TeamMember& m)
{
    return teamList(m.roleCode) == 3 ? m.name + QStringLiteral("  (") + m.roleName + QLatin1Char(')') : m.name;
}

// Follows the patient's own pointer to an admission, so a patient without one gives an empty
// result. Bed and diagnosis are optional and come back empty when missing, without losing the
// admission number.
OpenAdmission Leer_int(const QString& patientNumber)
{
    Recordset rs = Abre_rst(QStringLiteral("select i.inte_int, z.plaz_pla, d.diag_itd_rtfs from [PACIENTE_PRIN] p "
                                           "join [INTERNAC_PRIN] i on i.inte_rgt = p.inte_rgt "
                                           "left join [INTERNAC_DETA] d on d.inte_rgt = i.inte_rgt "
                                           "left join [PLAZAS_PRIN] z on z.plaz_rgt = p.plaz_rgt "
                                           "where p.paci_pac = %1")
                                .arg(Lite_txt(patientNumber)));
    if (!rs.isOpen() || rs.eof())
        return {};
    return {rs.text(0), rs.text(1), rs.text(2)};
}

// Completes a surgery whose main and detail rows already exist, since both are only updated here.
// The team is replaced as a whole.
bool Ciru_grb(const SurgeryData& s)
{
    const QString key = QString::number(s.key);
    const int patient = Paci_key(s.patient);
    // Has to be read before the update below overwrites paci_rgt. Inte_vou receives the stored
    // patient and the new one, and returns the SQL that sets the admission.
    const int stored = Vouc_pac(QStringLiteral("CIR"), s.key);
    // The patient's key is taken from the patient table by number within the same statement. The
    // date is the database's clock at the save, cut to the minute: 10:42:37 is stored as 10:42:00.
    if (!Grab_sql(
            QStringLiteral("update [CIRUGIAS_PRIN] set fech_cir = date_trunc('minute', now()), "
                           "paci_rgt = p.paci_rgt, inte_rgt = %3 from [PACIENTE_PRIN] p "
                           "where p.paci_pac = %1 and [CIRUGIAS_PRIN].ciru_rgt = %2")
                .arg(Lite_txt(s.patient), key, Inte_vou(QStringLiteral("[CIRUGIAS_PRIN].inte_rgt"), stored, patient))))
        return false;
    // These are the plain copies that the authorisation list and the printed forms read; the
    // formatted texts are in other columns. Passing the three values in one arg() call matters:
    // they are replaced in a single pass, so a "%2" typed in the diagnosis is not taken for a
    // placeholder.
    if (!Grab_sql(QStringLiteral("update [CIRUGIAS_DETA] set diag_cid_preo = %1, deta_cid = %2 where ciru_rgt = %3")
                      .arg(Lite_txt(Norm_txt(s.diagnosis, QStringLiteral("N"))),
                           Lite_txt(Norm_txt(s.details, QStringLiteral("N"))), key)))
        return false;
    // Clearing first is what removes members whose tick was taken away. An empty team leaves the
    // surgery without any.
    if (!Elim_sql(QStringLiteral("delete from [CIRUGIAS_EQUI] where ciru_rgt = %1").arg(key)))
        return false;
    for (int member : s.team)
        if (!Grab_sql(QStringLiteral("insert into [CIRUGIAS_EQUI] (ciru_rgt, equi_rgt) values (%1, %2) "
                                     "on conflict do nothing")
                          .arg(key, QString::number(member))))
            return false;
    return true;
}

// The rows that refer to the surgery go before the surgery itself, and its charges go last. Each
// step runs only if the one before succeeded.
bool Ciru_eli(int key)
{
    const QString k = QString::number(key);
    return Elim_sql(QStringLiteral("delete from [CIRUGIAS_EQUI] where ciru_rgt = %1").arg(k))
           && Elim_sql(QStringLiteral("delete from [CIRUGIAS_DETA] where ciru_rgt = %1").arg(k))
           && Elim_sql(QStringLiteral("delete from [CIRUGIAS_PRIN] where ciru_rgt = %1").arg(k))
           && Aran_eli(SurgeryOrigin, key);
}

// Lists surgeries with their surgeons, one row per surgeon: a surgery with two of them appears
// twice under the same key, and one whose team has no 'CIR' member does not appear. With pending
// set, the dates are ignored. Otherwise the range applies to the date of the surgery, not of its
// authorisation, so surgeries not yet authorised are listed too, and the last day counts up to
// 23:59:59.
QList<AuthorisationRow> Cons_aut(bool pending, const QDate& from, const QDate& to)
{
    // The admission is joined only to show none is needed: a surgery of a patient who was not
    // admitted is authorised like any other.
    const QString when = pending ? QStringLiteral("c.fech_cir_auto is null")
                                 : QStringLiteral("c.fech_cir between %1 and %2")
                                       .arg(Lite_fhr(from.startOfDay()), Lite_fhr(QDateTime(to, QTime(23, 59, 59))));
    const QString sql =
        QStringLiteral("select c.ciru_rgt, c.tcir_cir, c.ciru_cir, c.fech_cir, c.usua_cir_auto, c.fech_cir_auto, "
                       "d.diag_cid_preo, p.paci_pac, p.nomb_pac, e.equi_eqr, e.nomb_eqr "
                       "from [CIRUGIAS_PRIN] c join [CIRUGIAS_DETA] d on d.ciru_rgt = c.ciru_rgt "
                       "left join [INTERNAC_PRIN] i on i.inte_rgt = c.inte_rgt "
                       "join [PACIENTE_PRIN] p on p.paci_rgt = c.paci_rgt "
                       "join [CIRUGIAS_EQUI] q on q.ciru_rgt = c.ciru_rgt "
                       "join [EQUIQUIR_PRIN] e on e.equi_rgt = q.equi_rgt "
                       "join [ACTIQUIR_PRIN] a on a.aqui_rgt = e.aqui_rgt "
                       "where a.aqui_aqr = 'CIR' and %1 and c.anul is null "
                       "order by c.fech_cir, c.ciru_cir, e.nomb_eqr")
            .arg(when);
    QList<AuthorisationRow> out;
    for (Recordset rs = Abre_rst(sql); rs.isOpen() && !rs.eof(); rs.moveNext())
        out.append({.key = rs.field(0).toInt(),
                    .number = rs.text(2),
                    .date = rs.field(3).toDateTime(),
                    .urgent = rs.text(1).trimmed() == QLatin1String("U"),
                    .patient = rs.text(7),
                    .patientName = rs.text(8),
                    .member = rs.text(9),
                    .memberName = rs.text(10),
                    .diagnosis = rs.text(6),
                    .authorisedBy = rs.text(4),
                    .authorisedAt = rs.field(5).toDateTime()});
    return out;
}

// Tells whether the surgery has an authorisation date. A key that finds no date gives false.
bool Ciru_esa(int key)
{
    return !Rspt_sql(QStringLiteral("select fech_cir_auto from [CIRUGIAS_PRIN] where ciru_rgt = %1").arg(key))
                .isEmpty();
}

// Authorises only if nobody has done so yet. The test is part of the update, so when two users try
// at once only the first changes the row and gets its key back; the second gets no key, which
// reads as 0, and the result is false. The first user and time are kept.
bool Ciru_aut(int key, const QString& user)
{
    return Rspt_sql(QStringLiteral("update [CIRUGIAS_PRIN] set fech_cir_auto = date_trunc('minute', now()), "
                                   "usua_cir_auto = %1 where ciru_rgt = %2 and fech_cir_auto is null "
                                   "returning ciru_rgt")
                        .arg(Lite_txt(user), QString::number(key)))
               .toInt()
           == key;
}

// Returns the query, not its rows, for filling a list: the key comes first as the code, then the
// patient's name with the surgery number in brackets.
QString Ciru_pen()
{
    return QStringLiteral("select c.ciru_rgt, p.nomb_pac || '  (' || c.ciru_cir || ')' from [CIRUGIAS_PRIN] c "
                          "join [PACIENTE_PRIN] p on p.paci_rgt = c.paci_rgt "
                          "where c.esta_cir = 'P' and c.fech_cir_auto is not null order by p.nomb_pac, c.ciru_cir");
}

// Gives the surgery's header data, or a default SurgeryHead when the key finds nothing. The
// professional is optional, and a patient without coverage gives coverage 0.
SurgeryHead Ciru_cab(int key)
{
    Recordset rs = Abre_rst(QStringLiteral("select c.ciru_rgt, c.ciru_cir, p.paci_pac, p.nomb_pac, p.obra_rgt, "
                                           "p.plan_pac, f.prof_prf, c.fech_cir from [CIRUGIAS_PRIN] c "
                                           "join [CIRUGIAS_DETA] d on d.ciru_rgt = c.ciru_rgt "
                                           "join [PACIENTE_PRIN] p on p.paci_rgt = c.paci_rgt "
                                           "left join [PROFESIO_PRIN] f on f.prof_rgt = c.prof_rgt "
                                           "where c.ciru_rgt = %1")
                                .arg(key));
    if (!rs.isOpen() || rs.eof())
        return {};
    return {.key = rs.field(0).toInt(),
            .number = rs.text(1),
            .patient = rs.text(2),
            .patientName = rs.text(3),
            .plan = rs.text(5),
            .professional = rs.text(6),
            .coverage = rs.field(4).toInt(),
            .date = rs.field(7).toDate()};
}

// Gathers what the printed forms need. An empty head tells the caller that the surgery no longer
// exists. The admission is the one saved with the surgery, whereas the bed is the one the patient
// has now.
SurgerySheet Ciru_hoj(int key, const QDate& today)
{
    // Coverage, bed and admission are optional: a surgery without them prints with those cells
    // empty.
    Recordset rs = Abre_rst(
        QStringLiteral("select c.ciru_cir, c.fech_cir, c.tcir_cir, d.diag_cid_preo, p.paci_pac, p.nomb_pac, "
                       "z.plaz_pla, pd.fech_pad_naci, pd.sexo_pad, o.nomb_obr, p.plan_pac, p.afil_pac, i.inte_int, "
                       "id.fech_itd_inic, id.fech_itd_fina from [CIRUGIAS_PRIN] c "
                       "join [CIRUGIAS_DETA] d on d.ciru_rgt = c.ciru_rgt "
                       "join [PACIENTE_PRIN] p on p.paci_rgt = c.paci_rgt "
                       "left join [PACIENTE_DETA] pd on pd.paci_rgt = p.paci_rgt "
                       "left join [OBRASOCI_PRIN] o on o.obra_rgt = p.obra_rgt "
                       "left join [INTERNAC_PRIN] i on i.inte_rgt = c.inte_rgt "
                       "left join [INTERNAC_DETA] id on id.inte_rgt = i.inte_rgt "
                       "left join [PLAZAS_PRIN] z on z.plaz_rgt = p.plaz_rgt where c.ciru_rgt = %1")
            .arg(key));
    SurgerySheet out;
    if (!rs.isOpen() || rs.eof())
        return out;
    // A missing date becomes an empty text, so its cell is left blank.
    const auto day = [&rs](int i) {
        return rs.isNull(i) ? QString() : rs.field(i).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    };
    const QString birth = day(7);
    // Each inner list is one row of the data sheet, and the order of its values fixes the columns.
    // The form sheets take their data from these cells, so moving a value changes what they print.
    // The age is worked out for the given day and not for the date of the surgery.
    out.head = {
        {rs.text(0), day(1),
         rs.text(2).trimmed() == QLatin1String("P") ? QStringLiteral("PROGRAMADA") : QStringLiteral("URGENCIA"),
         rs.text(3)},
        {rs.text(4), rs.text(5), rs.text(6), Edad_fnc(birth, today), rs.text(8)},
        {rs.text(9), rs.text(10), rs.text(11)},
        {rs.text(12), day(13), day(14)},
    };
    // Ordered by the role's oexh_aqr, then by name; the key settles equal names, so that repeated
    // printings give the same order. Cancelled members are kept here, unlike in Equi_lee.
    for (Recordset t = Abre_rst(QStringLiteral("select a.nomb_aqr, e.nomb_eqr, e.matr_eqr from [CIRUGIAS_EQUI] q "
                                               "join [EQUIQUIR_PRIN] e on e.equi_rgt = q.equi_rgt "
                                               "join [ACTIQUIR_PRIN] a on a.aqui_rgt = e.aqui_rgt "
                                               "where q.ciru_rgt = %1 order by a.oexh_aqr, e.nomb_eqr, e.equi_rgt")
                                    .arg(key));
         t.isOpen() && !t.eof(); t.moveNext())
        out.team.append({t.text(0), t.text(1), t.text(2)});
    return out;
}

} // namespace velmor
