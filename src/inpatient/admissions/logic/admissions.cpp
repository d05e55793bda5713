/*
 * Reads, checks, saves, cancels and deletes a patient's stays, keeping three things in step: the
 * stay's rows, the patient's links (inte_rgt and plaz_rgt) and the bed's slots. An edit works from
 * the stay read by Admi_lee before the change: Admi_mue decides whether the slots move, Admi_dev
 * gives back the old ones, Admi_why checks and Admi_grb writes. Cancelling and deleting share
 * Admi_lib, which frees a stay only while it is the patient's open one. The writing functions stop
 * at the first statement that fails and do not undo the earlier ones themselves.
 */
#include "inpatient/admissions/logic/admissions.h"

#include "clinical/patients/logic/patients.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "inpatient/beds/logic/beds.h"
#include "inpatient/beds/logic/reservations.h"
#include "lookups/logic/codes.h"

namespace velmor {

namespace {

// The form of QString::arg that takes several values at once wants strings, hence the conversion.
// It also fills the places in one pass, so a "%1" typed inside a text is not replaced.
QString key(int k) { return QString::number(k); }

// The INT tariffing of the admission (its aran_rgt), 0 when it has none.
int tariffing(int admission)
{
    // A new stay has key 0 and so no tariffing yet; the query is spared.
    if (!admission)
        return 0;
    return Rspt_sql(QStringLiteral("select aran_rgt from [ARANCELA_PRIN] where tcmp_ara = %1 and cmpr_rgt = %2")
                        .arg(Lite_txt(AdmissionOrigin), key(admission)))
        .toInt();
}

// The patient's links to the admission go; the bed with them when it is the stay's.
bool unlink(int patient, int admission)
{
    // Both keys must match: if patient 7 is now linked to admission 40, unlink(7, 31) changes no
    // row and the newer stay keeps its links.
    return Grab_sql(QStringLiteral("update [PACIENTE_PRIN] set inte_rgt = Null, plaz_rgt = Null "
                                   "where paci_rgt = %1 and inte_rgt = %2")
                        .arg(key(patient), key(admission)));
}

// The number of the admission the patient (paci_rgt) holds open, "" when none.
QString openNumber(int patient)
{
    return Rspt_sql(QStringLiteral("select i.inte_int from [PACIENTE_PRIN] p inner join [INTERNAC_PRIN] i "
                                   "on i.inte_rgt = p.inte_rgt where p.paci_rgt = %1")
                        .arg(patient));
}

QString admittedText(const QString& number)
{
    return QStringLiteral("Paciente ya Internado (Admisión Nº ") + number + QStringLiteral(") !!");
}

} // namespace

QString Admi_ult(int step) { return Nume_max(QStringLiteral("INTERNAC_PRIN"), QStringLiteral("inte_int"), step); }

Admission Admi_lee(const QString& number)
{
    // The default key 0 is the sign of "not found" that the callers test. The left join keeps an
    // admission without a detail row, which then reads as bed 0 with no period.
    Admission a;
    Recordset rs = Abre_rst(QStringLiteral("select i.inte_rgt, i.paci_rgt, d.plaz_rgt, i.tint_int, d.fech_itd_inic, "
                                           "d.fech_itd_fina, i.anul from [INTERNAC_PRIN] i left join [INTERNAC_DETA] d "
                                           "on d.inte_rgt = i.inte_rgt where i.inte_int = %1")
                                .arg(Lite_txt(number)));
    if (!rs.isOpen() || rs.eof())
        return a;
    // The positions follow the order of the select list; a column added there must go last or
    // these must shift.
    a.key = rs.field(0).toInt();
    a.patient = rs.field(1).toInt();
    a.bed = rs.field(2).toInt();
    a.kind = rs.text(3);
    a.from = rs.field(4).toDateTime();
    a.to = rs.field(5).toDateTime();
    // anul holds the moment of cancelling, so any value in it means cancelled.
    a.cancelled = !rs.isNull(6);
    // Open is not a column of the stay: it is so when the patient's inte_rgt points back to this
    // key.
    a.open = Rspt_sql(QStringLiteral("select 1 from [PACIENTE_PRIN] where paci_rgt = %1 and inte_rgt = %2")
                          .arg(key(a.patient), key(a.key)))
             == QLatin1String("1");
    return a;
}

QString Admi_ocu(const QString& patient, const QString& number)
{
    const QString open =
        Rspt_sql(QStringLiteral("select i.inte_int from [PACIENTE_PRIN] p inner join [INTERNAC_PRIN] i "
                                "on i.inte_rgt = p.inte_rgt where p.paci_pac = %1")
                     .arg(Lite_txt(patient)));
    // The condition groups as (empty or same) ? "" : text. With "00000031" open, asking for
    // "00000031" gives "", while asking for "" gives the refusal.
    return open.isEmpty() || open == number ? QString() : admittedText(open);
}

QString Admi_why(const AdmissionSave& s)
{
    // Asked for whatever action, before the return below, so that liquidated charges also stop
    // actions other than "Nuevo" and "Abrir", which have no further checks here.
    if (Liqu_ctr(s.action, AdmissionOrigin, s.number))
        return QStringLiteral("Existen Cargos Liquidados !!");
    const bool nuevo = s.action == QLatin1String("Nuevo");
    if (!nuevo && s.action != QLatin1String("Abrir"))
        return {};
    // A new stay passes no number, so that any open admission refuses it; an edit passes its own,
    // which does not count against itself. An edit of a closed stay skips this, as the patient may
    // rightly be admitted again since.
    if (nuevo || s.stored.open)
        if (const QString open = Admi_ocu(s.patientNumber, nuevo ? QString() : s.number); !open.isEmpty())
            return open;
    // Only a save that takes the slots asks whether the bed is free: one that leaves them has
    // nothing to take from whoever lies there now.
    if (s.moves)
        if (const QString why = Disp_why(s.wanted.bed, s.wanted.from, s.wanted.to, s.wanted.patient); !why.isEmpty())
            return why;
    // One line per limit exceeded; an empty list joins to "", which means the save may go on.
    return Limi_ctr(s.action, s.patientNumber, s.priced, {}, tariffing(s.stored.key)).join(QLatin1Char('\n'));
}

// The tests run from the cheapest to the final query, which returns true only when it finds no
// placement. Must be asked before Admi_dev, which clears the patient's bed that is compared here.
bool Admi_mue(const AdmissionSave& s)
{
    if (s.action == QLatin1String("Nuevo"))
        return true;
    if (s.action != QLatin1String("Abrir") || !s.stored.key || !s.stored.open || s.stored.bed <= 0)
        return false;
    // With stored bed 12, a patient now lying in 15 gives false, and so does a form that asks for
    // 15 while he lies in 12.
    if (Plaz_pac(s.stored.patient) != s.stored.bed || s.wanted.bed != s.stored.bed)
        return false;
    // Lying in the stay's own bed again after a round trip of transfers (or of extensions into
    // other beds) is no reason to take the whole period back in it: the slots stay the transits'.
    return Rspt_sql(QStringLiteral("select 1 from [TRANSITO_PRIN] where paci_rgt = %1 and tipo_tra in ('ING','TRA') "
                                   "and anul is null and plaz_rgt_dest is not null and fech_tra_ingr >= %2 "
                                   "union all select 1 from [PRORROGA_PRIN] r inner join [PRORROGA_DETA] d "
                                   "on d.pror_rgt = r.pror_rgt where r.inte_rgt = %3 and r.anul is null "
                                   "and d.plaz_rgt <> %4 limit 1")
                        .arg(key(s.stored.patient), Lite_fhr(s.stored.from), key(s.stored.key), key(s.stored.bed)))
        .isEmpty();
}

// True also when there is nothing to give back: a new stay, or an edit that keeps both the patient
// and the slots.
bool Admi_dev(const AdmissionSave& s)
{
    if (s.action != QLatin1String("Abrir"))
        return true;
    // A stay given to another patient leaves its first one as well.
    if (s.moves || s.stored.patient != s.wanted.patient)
        return Admi_lib(s.stored);
    return true;
}

bool Admi_lib(const Admission& stored)
{
    // A stay that is not found or no longer open counts as done, so callers can go on without
    // asking first.
    if (!stored.key || !stored.open)
        return true;
    // The bed and period are the stored ones, not the form's, since those are the slots the
    // patient was given.
    return Libe_pla(stored.bed, stored.from, stored.to, stored.patient, SlotOccupied)
           && unlink(stored.patient, stored.key);
}

// The rows must already exist with wanted.key set, because what follows are updates by that key.
bool Admi_grb(const AdmissionSave& s)
{
    const Admission& a = s.wanted;
    if (!Grab_sql(QStringLiteral("update [INTERNAC_PRIN] set fech_int = now(), usua_int = %1 where inte_rgt = %2")
                      .arg(Lite_txt(par().Usua_par), key(a.key)))
        || !Grab_sql(QStringLiteral("update [INTERNAC_DETA] set diag_itd = %1, deta_itd = %2, fech_itd_inic = %3, "
                                    "fech_itd_fina = %4 where inte_rgt = %5")
                         .arg(Lite_txt(s.diagnosis), Lite_txt(s.detail), Lite_fhr(a.from), Lite_fhr(a.to), key(a.key))))
        return false;
    // The patient is linked before the charges, whose header takes his open admission.
    const bool stay = s.action == QLatin1String("Nuevo") || s.stored.open;
    // Needed for an edit as well, since Admi_dev may have cleared the link or the stay may have a
    // new patient.
    if (stay
        && !Grab_sql(QStringLiteral("update [PACIENTE_PRIN] set inte_rgt = %1 where paci_rgt = %2")
                         .arg(key(a.key), key(a.patient))))
        return false;
    // The patient's latest diagnoses: the presumptive one of a new stay, both when either is given.
    const bool given = s.statistical || !s.presumptive.trimmed().isEmpty();
    if ((given || s.action == QLatin1String("Nuevo"))
        && !Grab_sql(QStringLiteral("update [PACIENTE_PRIN] set diag_pac_pres = %1%2 where paci_rgt = %3")
                         .arg(Lite_txt(s.presumptive),
                              given ? QStringLiteral(", diag_rgt = ") + Lite_rgt(s.statistical) : QString(),
                              key(a.patient))))
        return false;
    // Without charges to save, the ones stored stay untouched.
    if (s.withCharges) {
        const VoucherCharges voucher{.origin = AdmissionOrigin,
                                     .voucher = a.key,
                                     .patient = a.patient,
                                     .date = s.chargeDate,
                                     .user = par().Usua_par,
                                     .authorisedBy = {},
                                     .authorisedAt = {}};
        // The last argument is true for an edit, whose voucher may already have charges.
        if (!Aran_grb(voucher, s.lines, s.action == QLatin1String("Abrir")))
            return false;
    }
    // The stay is saved by now; one that is closed, does not move, holds no slots by option or has
    // no bed ends here, with neither slots nor plaz_rgt written.
    if (!stay || !s.moves || !s.occupy || a.bed <= 0)
        return true;
    return Marc_pla(a.bed, a.from, a.to, a.patient, SlotOccupied)
           && Grab_sql(QStringLiteral("update [PACIENTE_PRIN] set plaz_rgt = %1 where paci_rgt = %2")
                           .arg(key(a.bed), key(a.patient)));
}

// The stored state decides the direction: in force it is cancelled, cancelled it is restored. An
// unknown number is a success with nothing done. The pointer refused must be valid, as it is
// written without a test.
bool Admi_anu(const QString& number, QString* refused)
{
    const Admission stored = Admi_lee(number);
    if (!stored.key)
        return true;
    // The slots and links go first, read from the stay as it was; Admi_lib does nothing for a
    // closed one, which is still marked cancelled.
    if (!stored.cancelled)
        return Admi_lib(stored)
               && Grab_sql(
                   QStringLiteral("update [INTERNAC_PRIN] set anul = now() where inte_rgt = %1").arg(stored.key))
               && Aran_anu(AdmissionOrigin, stored.key);
    // Restored, a stay not discharged is the patient's open one again; its freed slots stay free.
    const bool discharged =
        Rspt_sql(QStringLiteral("select 1 from [INTEALTA_PRIN] where inte_rgt = %1 and anul is null "
                                "limit 1")
                     .arg(stored.key))
        == QLatin1String("1");
    // A discharged stay takes no link, so another open admission does not stand in its way; one
    // not discharged would compete for inte_rgt and is refused.
    if (const QString open = openNumber(stored.patient); !discharged && !open.isEmpty() && open != number) {
        *refused = admittedText(open);
        return false;
    }
    if (!Grab_sql(QStringLiteral("update [INTERNAC_PRIN] set anul = Null where inte_rgt = %1").arg(stored.key))
        || !Aran_anu(AdmissionOrigin, stored.key))
        return false;
    // The "is null" keeps the update from replacing a link already there. Only inte_rgt comes
    // back: plaz_rgt stays as it is, since no slots are taken again.
    return discharged
           || Grab_sql(
               QStringLiteral("update [PACIENTE_PRIN] set inte_rgt = %1 where paci_rgt = %2 and inte_rgt is null")
                   .arg(key(stored.key), key(stored.patient)));
}

// Looks for records that depend on the stay before any write. The pointer refused must be valid,
// as in Admi_anu.
bool Admi_eli(const QString& number, QString* refused)
{
    const Admission stored = Admi_lee(number);
    if (!stored.key)
        return true;
    // The first record of the stay found among its discharges, extensions, surgeries and medical
    // indications, then the transits, which keep the patient and not the stay: those of the
    // patient since it began.
    Recordset rs = Abre_rst(
        QStringLiteral("select t from (select 1 as o, '[INTEALTA_PRIN]' as t from [INTEALTA_PRIN] where inte_rgt = %1 "
                       "union all select 2, '[PRORROGA_PRIN]' from [PRORROGA_PRIN] where inte_rgt = %1 "
                       "union all select 3, '[TRANSITO_PRIN]' from [TRANSITO_PRIN] where tipo_tra <> 'DES' "
                       "and anul is null and paci_rgt = %2 and fech_tra_ingr >= %3 "
                       "union all select 4, '[CIRUGIAS_PRIN]' from [CIRUGIAS_PRIN] where inte_rgt = %1 "
                       "union all select 5, '[INTEINDI_PRIN]' from [INTEINDI_PRIN] where inte_rgt = %1) r "
                       "order by o limit 1")
            .arg(key(stored.key), key(stored.patient), Lite_fhr(stored.from)));
    // A query that failed proves nothing about dependent records, so nothing is deleted; *refused
    // is left as it was.
    if (!rs.isOpen())
        return false;
    // The column o fixes which table is named: a stay with an extension (2) and a surgery (4) is
    // refused for [PRORROGA_PRIN].
    if (!rs.eof()) {
        *refused = QStringLiteral("No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de "
                                  "Integridad Relacional al Menos en ")
                   + rs.text(0) + QStringLiteral(" !!");
        return false;
    }
    // The links and charges go while the stay still exists, then the detail before the main row it
    // points to.
    return Admi_lib(stored) && Aran_eli(AdmissionOrigin, stored.key)
           && Elim_sql(QStringLiteral("delete from [INTERNAC_DETA] where inte_rgt = %1").arg(stored.key))
           && Elim_sql(QStringLiteral("delete from [INTERNAC_PRIN] where inte_rgt = %1").arg(stored.key));
}

AdmissionSheet Admi_hoj(const QString& number, const QDate& today)
{
    AdmissionSheet sheet;
    // The inner joins make the stay "not found" if one of those rows is missing; the left joins
    // leave blank texts instead. The order of the columns is the order of the sheet, and "null as
    // edad" holds the place of the age.
    Recordset rs = Abre_rst(
        QStringLiteral(
            "select i.inte_int, i.fech_int, f.prof_prf, f.nomb_prf, u.usua_usu, u.nomb_usu, g.diag_dia, g.nomb_dia, "
            "i.diag_int_pres, d.deta_itd, d.deta_itd_rtfs, d.resp_itd_nomb, d.resp_itd_domi, "
            "d.diag_itd, p.paci_pac, p.nomb_pac, e.fech_pad_cons, e.dire_pad, e.cpos_pad, e.loca_pad, e.pcia_pad, e.mail_pad, "
            "e.tele_pad, e.cont_pad, o.obra_obr, o.nomb_obr, l.plan_obp, l.nomb_obp, p.afil_pac, t.tdoc_tdc, "
            "t.nomb_tdc, p.ndoc_pac, e.fech_pad_naci, null as edad, e.sexo_pad, c.esta_civ, c.nomb_civ, e.ocup_pad, "
            "e.obse_pad "
            "from [INTERNAC_PRIN] i inner join [INTERNAC_DETA] d on d.inte_rgt = i.inte_rgt "
            "inner join [PACIENTE_PRIN] p on p.paci_rgt = i.paci_rgt "
            "inner join [PACIENTE_DETA] e on e.paci_rgt = p.paci_rgt "
            "inner join [USUARIOS_PRIN] u on u.usua_usu = i.usua_int "
            "left join [OBRASOCI_PRIN] o on o.obra_rgt = p.obra_rgt "
            "left join [OBRASOCI_PLAN] l on l.obra_rgt = p.obra_rgt and l.plan_obp = p.plan_pac "
            "left join [TIPODOCU_PRIN] t on t.tdoc_tdc = p.tdoc_pac "
            "left join [ESTCIVIL_PRIN] c on c.esta_civ = e.esta_pad "
            "left join [DIAGNOST_PRIN] g on g.diag_rgt = i.diag_rgt "
            "left join [PROFESIO_PRIN] f on f.prof_rgt = i.prof_rgt where i.inte_int = %1")
            .arg(Lite_txt(number)));
    if (!rs.isOpen() || rs.eof())
        return sheet;
    sheet.found = true;
    // Both count from 0 in the select list and must change with it. The place of the age is 33,
    // that is 33 - 14 = 19 in the second row, the twentieth column, T.
    constexpr int FirstRow = 14, Birth = 32;
    // Columns 0 to 13 go to the first row and 14 to 38 to the second, 14 and 25 texts.
    for (int i = 0; i < rs.fieldCount(); ++i)
        (i < FirstRow ? sheet.first : sheet.second) << rs.text(i);
    // A missing or unreadable birth date is handed on as an empty text, not as a made-up date.
    const QDate birth = rs.field(Birth).toDate();
    sheet.age = Edad_fnc(birth.isValid() ? birth.toString(QStringLiteral("dd/MM/yyyy")) : QString(), today);
    return sheet;
}

} // namespace velmor
