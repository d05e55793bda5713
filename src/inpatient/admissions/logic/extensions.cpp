/*
 * Keeps the stay extensions in their two tables and carries their effect over to the admission's
 * expected exit, the patient's bed and the bed's slots. The functions taking a number load the
 * stored extension through Pror_lee and treat an unknown one as nothing to do, so they return
 * true. Pror_abi decides whether the stay is still open, and only then are those shared rows
 * touched. Pror_lib works from the stored period, so it has to run before Pror_grb overwrites that
 * period. Pror_grb only updates, so both rows of the extension must exist already.
 */
#include "inpatient/admissions/logic/extensions.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "inpatient/beds/logic/beds.h"
#include "inpatient/beds/logic/reservations.h"
#include "lookups/logic/codes.h"

namespace velmor {

namespace {

QString key(int k) { return QString::number(k); }

// The patient's slots of the stored period on its bed.
bool freeStored(const Extension& stored)
{
    // With no key, or with either date missing, there is no period to free; that counts as success
    // so the caller's chain goes on.
    if (!stored.key || !stored.before.isValid() || !stored.after.isValid())
        return true;
    return Libe_pla(stored.bed, stored.before, stored.after, stored.patient, SlotOccupied);
}

} // namespace

QString Pror_ult(int step) { return Nume_max(QStringLiteral("PRORROGA_PRIN"), QStringLiteral("pror_prg"), step); }

Extension Pror_lee(const QString& number)
{
    Extension e;
    Recordset rs = Abre_rst(QStringLiteral("select r.pror_rgt, r.inte_rgt, r.paci_rgt, d.tpla_rgt, d.plaz_rgt, "
                                           "d.fech_pgd_ante, d.fech_pgd_fina, r.anul from [PRORROGA_PRIN] r "
                                           "left join [PRORROGA_DETA] d on d.pror_rgt = r.pror_rgt "
                                           "where r.pror_prg = %1")
                                .arg(Lite_txt(number)));
    // An unknown number gives an extension with key 0, the value the callers test before doing
    // anything.
    if (!rs.isOpen() || rs.eof())
        return e;
    e.key = rs.field(0).toInt();
    e.admission = rs.field(1).toInt();
    e.patient = rs.field(2).toInt();
    e.type = rs.field(3).toInt();
    e.bed = rs.field(4).toInt();
    e.before = rs.field(5).toDateTime();
    e.after = rs.field(6).toDateTime();
    // The column holds the moment of cancellation, so null means the extension is in force.
    e.cancelled = !rs.isNull(7);
    return e;
}

bool Pror_abi(int admission, int patient)
{
    // A stored extension may carry 0 for either id, and 0 can never stand for an open stay.
    if (admission <= 0 || patient <= 0)
        return false;
    return Rspt_sql(QStringLiteral("select count(*) from [PACIENTE_PRIN] p where p.paci_rgt = %1 and p.inte_rgt = %2 "
                                   "and not exists (select 1 from [INTEALTA_PRIN] a where a.inte_rgt = %2 "
                                   "and a.anul is null)")
                        .arg(key(patient), key(admission)))
               .toInt()
           > 0;
}

QString Pror_why(const Extension& e, bool isNew)
{
    // A closed stay, or an edit on a bed other than the patient's current one, marks no slots in
    // Pror_grb, so there is nothing to refuse.
    if (!Pror_abi(e.admission, e.patient) || (!isNew && e.bed != Plaz_pac(e.patient)))
        return {};
    return Disp_why(e.bed, e.before, e.after, e.patient);
}

bool Pror_lib(const QString& number, int bed)
{
    const Extension stored = Pror_lee(number);
    if (!stored.key || !Pror_abi(stored.admission, stored.patient) || bed <= 0 || bed != Plaz_pac(stored.patient))
        return true;
    return freeStored(stored);
}

bool Pror_grb(const Extension& e, bool isNew, const QString& reason, const QString& detail, const QString& user)
{
    const QString keep = QStringLiteral("N"); // plain texts keep their case
    // Whether the stay is open is read before anything of it is written.
    const bool open = Pror_abi(e.admission, e.patient);
    // All values go into one arg call: Qt fills them in a single pass, so a reason containing "%1"
    // is stored as typed and not taken for a placeholder.
    if (!Grab_sql(QStringLiteral("update [PRORROGA_PRIN] set fech_prg = now(), usua_prg = %1 where pror_rgt = %2")
                      .arg(Lite_txt(user), key(e.key)))
        || !Grab_sql(QStringLiteral("update [PRORROGA_DETA] set moti_pgd = %1, deta_pgd = %2, fech_pgd_ante = %3, "
                                    "fech_pgd_fina = %4 where pror_rgt = %5")
                         .arg(Lite_txt(Norm_txt(reason, keep)), Lite_txt(Norm_txt(detail, keep)), Lite_fhr(e.before),
                              Lite_fhr(e.after), key(e.key))))
        return false;
    // For a closed stay the extension's own rows are the whole job.
    if (!open)
        return true;
    // A later extension in force has moved the expected exit since: an earlier one saved again
    // leaves it where that one put it.
    const bool latest =
        isNew
        || Rspt_sql(QStringLiteral("select count(*) from [PRORROGA_PRIN] where inte_rgt = %1 and pror_rgt > %2 "
                                   "and anul is null")
                        .arg(key(e.admission), key(e.key)))
                   .toInt()
               == 0;
    // For example, extension 7 moved the exit to the 10th and extension 9 to the 14th: saving 7
    // again finds one later in force, so the exit stays on the 14th.
    if (latest
        && !Grab_sql(QStringLiteral("update [INTERNAC_DETA] set fech_itd_fina = %1 where inte_rgt = %2")
                         .arg(Lite_fhr(e.after), key(e.admission))))
        return false;
    if (e.bed <= 0 || (!isNew && e.bed != Plaz_pac(e.patient)))
        return true;
    // Without a previous exit there is no period to occupy, yet the bed still becomes the
    // patient's. When marking the slots fails, the patient's bed is left as it was.
    return (!e.before.isValid() || Marc_pla(e.bed, e.before, e.after, e.patient, SlotOccupied))
           && Grab_sql(QStringLiteral("update [PACIENTE_PRIN] set plaz_rgt = %1 where paci_rgt = %2")
                           .arg(key(e.bed), key(e.patient)));
}

bool Pror_anu(const QString& number)
{
    const Extension e = Pror_lee(number);
    if (!e.key)
        return true;
    // Only the mark changes here. The slots are Pror_lib's work, called beforehand.
    return Grab_sql(QStringLiteral("update [PRORROGA_PRIN] set anul = %1 where pror_rgt = %2")
                        .arg(e.cancelled ? QStringLiteral("Null") : QStringLiteral("now()"), key(e.key)));
}

bool Pror_eli(const QString& number)
{
    const Extension e = Pror_lee(number);
    if (!e.key)
        return true;
    // The slots are freed first: if that fails, the rows survive and the period can still be read
    // for another try.
    return (!Pror_abi(e.admission, e.patient) || freeStored(e))
           && Elim_sql(QStringLiteral("delete from [PRORROGA_DETA] where pror_rgt = %1").arg(e.key))
           && Elim_sql(QStringLiteral("delete from [PRORROGA_PRIN] where pror_rgt = %1").arg(e.key));
}

} // namespace velmor
