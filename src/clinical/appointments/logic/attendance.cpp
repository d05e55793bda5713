/*
 * Records and undoes a patient's arrival at the desk, with the co-payment and the charges that go
 * with it. The panel's data come from visitCoverage and visitLines, chargeLines reduces the lines
 * to what the co-payment needs, and Cose_cal works out the amount. Asis_ref checks that amount
 * against the column types and belongs before Asis_grb, which does not repeat the check. Asis_grb
 * and Asis_anu are counterparts: each changes the arrival mark, the fund movement, the payment row
 * and the charges in one save, so all of them change or none does.
 */
#include "clinical/appointments/logic/attendance.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/savelock.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "lookups/logic/codes.h"
#include "masters/logic/vouchercharges.h"
#include "schema/definitions.h"

namespace velmor {

namespace {

// Arrival times are compared to the minute.
const QString Now = QStringLiteral("date_trunc('minute', localtimestamp)");

// A key of 0 stands for none. As a stored value it becomes Null; in a comparison, as in Cose_cal,
// "= Null" matches no row.
QString keyOrNull(int key) { return key ? QString::number(key) : QStringLiteral("Null"); }

// Cuts text to the width its caller gives, so that long names and references are shortened before
// they are stored.
QString first(const QString& text, int width) { return text.left(width); }

} // namespace

// The inner join on the patient limits the list to given slots, and slots of professionals with
// anul set are left out. The %2 place takes either the extra condition or nothing, so both lists
// share the same columns and order.
QString Turn_lst_sql(const QDate& day, bool absentOnly)
{
    return QStringLiteral("select [TURNOS_PRIN].turn_rgt, [TURNOS_PRIN].hora_tur, [TURNOS_PRIN].esta_tur, "
                          "[TURNOS_PRIN].obse_tur, [TURNOS_PRIN].fech_tur_asis, [TURNOS_PRIN].usua_tur_asis, "
                          "[TURNOS_PRIN].fech_tur_aten, [TURNOS_PRIN].usua_tur_aten, [PROFESIO_PRIN].prof_prf, "
                          "[PROFESIO_PRIN].nomb_prf, [PACIENTE_PRIN].paci_pac, [PACIENTE_PRIN].nomb_pac "
                          "from [TURNOS_PRIN] "
                          "inner join [PROFESIO_PRIN] on [PROFESIO_PRIN].prof_rgt = [TURNOS_PRIN].prof_rgt "
                          "inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt = [TURNOS_PRIN].paci_rgt "
                          "where [TURNOS_PRIN].fech_tur = %1 and [PROFESIO_PRIN].anul is Null%2 "
                          "order by [TURNOS_PRIN].hora_tur")
        .arg(Lite_fch(day), absentOnly ? QStringLiteral(" and [TURNOS_PRIN].fech_tur_asis is Null") : QString());
}

// Empty when no arrival is recorded. Asis_anu undoes an arrival only for this same user.
QString arrivalUser(int turn)
{
    return Rspt_sql(QStringLiteral("select usua_tur_asis from [TURNOS_PRIN] where turn_rgt = %1").arg(turn));
}

VisitCoverage visitCoverage(int turn)
{
    // The slot, its payment row, its patient and its professional are required, while the
    // coverage, the default charge and the plan's amount are optional. A free slot therefore gives
    // no row, whereas a patient without coverage still gives one.
    const Recordset rs =
        Abre_rst(QStringLiteral("select [PACIENTE_PRIN].obra_rgt, [PACIENTE_PRIN].plan_pac, [OBRASOCI_PRIN].apli_rgt, "
                                "[CARGOS_PRIN].carg_crg, [PROFESIO_PLAN].impo_prp_paci from [TURNOS_PRIN] "
                                "inner join [TURNOS_LIQU] on [TURNOS_LIQU].turn_rgt = [TURNOS_PRIN].turn_rgt "
                                "inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt = [TURNOS_PRIN].paci_rgt "
                                "inner join [PROFESIO_PRIN] on [PROFESIO_PRIN].prof_rgt = [TURNOS_PRIN].prof_rgt "
                                "left join [OBRASOCI_PRIN] on [OBRASOCI_PRIN].obra_rgt = [PACIENTE_PRIN].obra_rgt "
                                "left join [CARGOS_PRIN] on [CARGOS_PRIN].carg_rgt = [PROFESIO_PRIN].carg_rgt_turn "
                                "left join [PROFESIO_PLAN] on [PROFESIO_PLAN].prof_rgt = [TURNOS_PRIN].prof_rgt "
                                "and [PROFESIO_PLAN].obra_rgt = [PACIENTE_PRIN].obra_rgt "
                                "and [PROFESIO_PLAN].plan_prp = [PACIENTE_PRIN].plan_pac "
                                "where [TURNOS_PRIN].turn_rgt = %1")
                     .arg(turn));
    VisitCoverage v;
    // found stays false here, which tells a slot with no visit from a visit whose coverage is
    // simply empty.
    if (rs.eof())
        return v;
    v.found = true;
    v.coverage = rs.field(QStringLiteral("obra_rgt")).toInt();
    v.plan = rs.text(QStringLiteral("plan_pac"));
    v.imputation = rs.field(QStringLiteral("apli_rgt")).toInt();
    v.defaultCharge = rs.text(QStringLiteral("carg_crg"));
    v.fixedAmount = Decimal::fromVariant(rs.field(QStringLiteral("impo_prp_paci")));
    return v;
}

// Three sources are tried in turn and the first that gives lines wins, without merging: the
// charges booked with the appointment, then those Aran_lee gives for the slot, then one line of
// the default charge.
QList<VisitLine> visitLines(int turn, const QString& defaultCharge, int coverage, const QString& plan,
                            const QString& professional)
{
    QList<VisitLine> lines;
    // Booked lines take the visit's coverage, plan and professional.
    for (Recordset rs =
             Abre_rst(QStringLiteral("select [CARGOS_PRIN].tcrg_crg, [CARGOS_PRIN].carg_crg, "
                                     "[CARGOS_PRIN].nomb_crg, [TURNOS_CARG].cant_tug from [TURNOS_CARG] "
                                     "inner join [CARGOS_PRIN] on [CARGOS_PRIN].carg_rgt = [TURNOS_CARG].carg_rgt "
                                     "where [TURNOS_CARG].turn_rgt = %1 order by [TURNOS_CARG].secu_tug")
                          .arg(turn));
         !rs.eof(); rs.moveNext())
        lines << VisitLine{rs.text(QStringLiteral("tcrg_crg")),
                           rs.text(QStringLiteral("carg_crg")),
                           rs.text(QStringLiteral("nomb_crg")),
                           rs.text(QStringLiteral("cant_tug")),
                           coverage,
                           plan,
                           professional};
    if (!lines.isEmpty())
        return lines;
    // These lines are returned as read; the coverage, plan and professional passed in apply only
    // to the booked lines and to the default one.
    lines = Aran_lee(slot::ChargeOrigin, turn);
    if (!lines.isEmpty() || defaultCharge.isEmpty())
        return lines;
    const QString name =
        Rspt_sql(QStringLiteral("select nomb_crg from [CARGOS_PRIN] where carg_crg = %1").arg(Lite_txt(defaultCharge)));
    // An unknown default code leaves the name empty, and Asis_grb later skips lines without a
    // name, so such a line would be shown but not recorded.
    lines << VisitLine{QStringLiteral("P"), defaultCharge, name, QStringLiteral("1"), coverage, plan, professional};
    return lines;
}

// Keeps the order and drops the charge type and the professional, which ChargeLine is not given.
QList<ChargeLine> chargeLines(const QList<VisitLine>& lines)
{
    QList<ChargeLine> out;
    for (const VisitLine& l : lines)
        out << ChargeLine{l.code, l.name, l.quantity, l.coverage, l.plan};
    return out;
}

// A fixed amount agreed for the professional, coverage and plan replaces the calculation
// altogether: with 1500 fixed the result is 1500 whatever the lines hold. A fixed amount of zero
// does not mean free of charge; it hands the lines to Cose_fnc.
Decimal Cose_cal(const QString& professional, int coverage, const QString& plan, const QList<ChargeLine>& lines)
{
    const Decimal fixed = Decimal::read(
        Rspt_sql(QStringLiteral("select [PROFESIO_PLAN].impo_prp_paci from [PROFESIO_PLAN] "
                                "inner join [PROFESIO_PRIN] on [PROFESIO_PRIN].prof_rgt = [PROFESIO_PLAN].prof_rgt "
                                "where [PROFESIO_PRIN].prof_prf = %1 and [PROFESIO_PLAN].obra_rgt = %2 "
                                "and [PROFESIO_PLAN].plan_prp = %3")
                     .arg(Lite_txt(professional), keyOrNull(coverage), Lite_txt(plan))));
    return fixed.isZero() ? Cose_fnc(lines) : fixed;
}

// Twenty characters hold a code of five, the day of ten and an "HH:mm" time of five: "00012", 5
// March 2024 and "09:30" give "0001205/03/202409:30". With a longer code the cut falls on the end
// of the time.
QString voucherText(const QString& professional, const QDate& day, const QString& time)
{
    // A fixed day form: the text does not depend on the workstation's locale.
    return first(professional + day.toString(QStringLiteral("dd/MM/yyyy")) + time, 20);
}

QString Asis_ref(const Arrival& a)
{
    // The co-payment goes into the slot's payment row and into the fund movement.
    const schema::Definitions& d = schema::Definitions::instance();
    // Each column is asked through its own parsed type, so the limits follow the schema
    // definitions and are not repeated here. Both tables and columns must exist in the
    // definitions, as the pointers are used directly.
    for (const auto& [table, column] : {std::pair{"TURNOS_LIQU", "impo_tuq"}, {"FONDOS_PRIN", "impo_fnd"}})
        if (!d.table(QLatin1String(table))->column(QLatin1String(column))->parsedType.holds(a.amount))
            return QStringLiteral("Coseguro Está Fuera de Rango !!");
    // An empty text means the amount fits both columns; any other text is the message to show.
    return QString();
}

// The arrival is marked first, so that a second desk stops before it takes a fund number or writes
// a payment. Everything after the mark depends on it, and any false return undoes it too.
ArrivalDone Asis_grb(SaveForm* form, const Arrival& a)
{
    ArrivalDone done;
    bool taken = false;
    const SaveResult r = Grab_exc(form, QStringLiteral("FrmATUR"), [&]() -> bool {
        // Another desk may have recorded it since the panel opened.
        const Recordset mark =
            Abre_rst(QStringLiteral("update [TURNOS_PRIN] set usua_tur_asis = %1, fech_tur_asis = %2 "
                                    "where turn_rgt = %3 and usua_tur_asis is Null "
                                    "returning turn_rgt")
                         .arg(Lite_txt(a.user), Now, QString::number(a.turn)));
        // No row comes back when a user is already recorded. The flag lets the end of the method
        // tell this case from the other ways the body can decline.
        if (mark.eof()) {
            taken = true;
            return false;
        }
        // The professional's key, the form noticeRecipients takes, as opposed to the code carried
        // in the arrival.
        done.professional =
            Rspt_sql(QStringLiteral("select prof_rgt from [TURNOS_PRIN] where turn_rgt = %1").arg(a.turn)).toInt();
        int fundKey = 0;
        // Money moves only for a positive amount whose coverage has an imputation. Otherwise
        // fundKey stays 0, and the payment row still stores the amount, but with a Null fund
        // reference.
        if (a.amount > Decimal() && a.imputation) {
            done.fund = Nume_max(QStringLiteral("FONDOS_PRIN"), QStringLiteral("fond_fnd"), 1);
            if (done.fund.isEmpty()) {
                Mens_box(QStringLiteral("Se Agotó la Numeración de Movimientos de Fondos !!"), MB::Critical);
                return false;
            }
            // All values are passed in one arg call, which replaces the places in a single pass;
            // chained calls would also replace a "%1" typed inside a patient's name. The user, %7,
            // fills two columns. The returned key links the movement to the payment row below.
            fundKey =
                Rspt_sql(QStringLiteral("insert into [FONDOS_PRIN] (fond_fnd, fech_fnd, apli_rgt, comp_fnd, movi_fnd, "
                                        "fpag_fnd, impo_fnd, usua_fnd, obse_fnd, alta, altabaja) values "
                                        "(%1, %2, %3, %4, 1, %5, %6, %7, %8, localtimestamp, %7) returning fond_rgt")
                             .arg(Lite_txt(done.fund), Lite_fch(a.day), QString::number(a.imputation),
                                  Lite_txt(voucherText(a.professional, a.day, a.time)), Lite_txt(a.payForm),
                                  a.amount.toString(), Lite_txt(a.user), Lite_txt(first(a.patientName, 32))))
                    .toInt();
            if (!fundKey)
                return false;
            // Looked up only once a movement has been inserted, so an arrival without one leaves
            // the flag at its default.
            done.printVoucher =
                Rspt_sql(QStringLiteral("select impr_apl from [APLICACI_PRIN] where apli_rgt = %1").arg(a.imputation))
                    .toInt()
                == 1;
        }
        // The fund key stored here is the only link Asis_anu has to find and delete the movement.
        if (!Grab_sql(QStringLiteral("update [TURNOS_LIQU] set fpag_tuq = %1, impo_tuq = %2, fond_rgt = %3 "
                                     "where turn_rgt = %4")
                          .arg(Lite_txt(a.payForm), a.amount.toString(), keyOrNull(fundKey), QString::number(a.turn))))
            return false;
        // Every line carries the appointment's professional.
        const Recordset slotRow = Abre_rst(QStringLiteral("select [TURNOS_PRIN].paci_rgt, [PROFESIO_PRIN].prof_prf "
                                                          "from [TURNOS_PRIN] inner join [PROFESIO_PRIN] on "
                                                          "[PROFESIO_PRIN].prof_rgt = [TURNOS_PRIN].prof_rgt "
                                                          "where [TURNOS_PRIN].turn_rgt = %1")
                                               .arg(a.turn));
        QList<VoucherChargeLine> lines;
        // Lines without a name are passed over, so blank grid rows and codes that were not found
        // do not reach the recorded charges.
        for (const ChargeLine& l : a.lines)
            if (!l.name.isEmpty())
                lines << VoucherChargeLine{l.code, l.quantity, l.coverage, l.plan,
                                           slotRow.text(QStringLiteral("prof_prf"))};
        // The patient is taken from the slot as it stands inside the save, not from what the panel
        // held.
        const VoucherCharges voucher{slot::ChargeOrigin,
                                     a.turn,
                                     slotRow.field(QStringLiteral("paci_rgt")).toInt(),
                                     Lite_fch(a.day),
                                     a.user,
                                     {},
                                     {}};
        if (!Aran_grb(voucher, lines, false))
            return false;
        return true;
    });
    // AlreadyRecorded needs both the decline and the flag. A decline for exhausted numbering or a
    // failed insert has taken still false and comes out as Failed.
    done.result = r == SaveResult::Committed           ? DeskResult::Done
                  : r == SaveResult::Refused           ? DeskResult::Refused
                  : r == SaveResult::Declined && taken ? DeskResult::AlreadyRecorded
                                                       : DeskResult::Failed;
    // The movement was undone with the rest, so its number must not be shown or printed as if it
    // existed.
    if (done.result != DeskResult::Done)
        done.fund.clear();
    return done;
}

DeskResult Asis_anu(SaveForm* form, int turn, const QString& user)
{
    // Holds the reason for a decline. It starts as Failed so that a false from one of the deletes
    // or updates, which set no reason, is reported as a failure.
    DeskResult refusal = DeskResult::Failed;
    const SaveResult r = Grab_exc(form, QStringLiteral("FrmATUR"), [&]() -> bool {
        // Checked before any write: once Liqu_ctr objects, the arrival, the payment and the
        // charges all stay as they are.
        if (Liqu_ctr(QStringLiteral("Eliminar"), slot::ChargeOrigin, QString::number(turn))) {
            refusal = DeskResult::Liquidated;
            return false;
        }
        const Recordset mark =
            Abre_rst(QStringLiteral("update [TURNOS_PRIN] set usua_tur_asis = Null, fech_tur_asis = Null "
                                    "where turn_rgt = %1 and usua_tur_asis = %2 returning turn_rgt")
                         .arg(QString::number(turn), Lite_txt(user)));
        // The user is part of the condition, so no row comes back if someone else recorded the
        // arrival. A slot without an arrival ends here as well, since its Null user equals
        // nothing.
        if (mark.eof()) {
            refusal = DeskResult::OtherUser;
            return false;
        }
        // The movement goes first because its key is read from the payment row, which the next
        // statement clears; in the reverse order the movement would be left behind. When no
        // co-payment was taken the key is Null and the delete matches nothing.
        return Grab_sql(QStringLiteral("delete from [FONDOS_PRIN] where fond_rgt = "
                                       "(select fond_rgt from [TURNOS_LIQU] where turn_rgt = %1)")
                            .arg(turn))
               && Grab_sql(QStringLiteral("update [TURNOS_LIQU] set fpag_tuq = Null, impo_tuq = Null, fond_rgt = Null "
                                          "where turn_rgt = %1")
                               .arg(turn))
               && Aran_eli(slot::ChargeOrigin, turn);
    });
    if (r == SaveResult::Refused)
        return DeskResult::Refused;
    if (r == SaveResult::Committed)
        return DeskResult::Done;
    // The noted reason is used only for a decline by the body; a save that broke for another cause
    // is Failed, whatever had been noted.
    return r == SaveResult::Declined ? refusal : DeskResult::Failed;
}

// Takes the professional's key, not the code. Only users tied to that professional and with
// mens_usd at 1 are listed; the list is empty when there are none.
QList<int> noticeRecipients(int professional)
{
    QList<int> users;
    for (Recordset rs = Abre_rst(QStringLiteral("select [USUARIOS_PRIN].usua_rgt from [USUARIOS_PRIN] "
                                                "inner join [USUARIOS_DETA] on [USUARIOS_DETA].usua_rgt = "
                                                "[USUARIOS_PRIN].usua_rgt where [USUARIOS_PRIN].prof_rgt = %1 "
                                                "and [USUARIOS_DETA].mens_usd = 1 order by [USUARIOS_PRIN].usua_rgt")
                                     .arg(professional));
         !rs.eof(); rs.moveNext())
        users << rs.field(0).toInt();
    return users;
}

} // namespace velmor
