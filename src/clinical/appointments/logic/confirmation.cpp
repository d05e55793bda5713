/*
 * Builds the query of bookings to confirm, writes and clears a slot's confirmation, finds the
 * users to tell and composes the reminder message. Conf_sql returns text for the caller to run,
 * while the two updates run at once. User and time are set together and cleared together, and the
 * time column being Null is what marks a booking as unconfirmed.
 */
#include "clinical/appointments/logic/confirmation.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

#include <QDateTime>

namespace velmor {

// With pending, first and last are ignored and unconfirmed bookings from today on are chosen;
// otherwise today is ignored and confirmed ones are listed too. The inner joins drop a slot
// without a patient, and also one whose patient has no detail row or whose professional's
// specialty has no row, though no specialty column is selected.
QString Conf_sql(bool pending, const QDate& first, const QDate& last, const QDate& today)
{
    // Slot days are kept at 00:00; the last day runs up to its last minute all the same.
    const QString period =
        pending ? QStringLiteral("t.fech_tur >= %1 and t.fech_tur_conf is Null").arg(Lite_fch(today))
                : QStringLiteral("t.fech_tur between %1 and %2")
                      .arg(Lite_fhr(QDateTime(first, QTime(0, 0))), Lite_fhr(QDateTime(last, QTime(23, 59))));
    return QStringLiteral("select t.turn_rgt, t.fech_tur, t.hora_tur, t.prof_rgt, f.nomb_prf, p.paci_pac, p.nomb_pac, "
                          "d.tele_pad, d.mail_pad, t.usua_tur_conf, t.fech_tur_conf "
                          "from [TURNOS_PRIN] t "
                          "inner join [PACIENTE_PRIN] p on p.paci_rgt = t.paci_rgt "
                          "inner join [PACIENTE_DETA] d on d.paci_rgt = p.paci_rgt "
                          "inner join [PROFESIO_PRIN] f on f.prof_rgt = t.prof_rgt "
                          "inner join [ESPECIAL_PRIN] e on e.espe_esp = f.espe_prf "
                          "where %1 and (f.turn_prf_conf = 1 or p.turn_pac_conf = 1) and f.anul is Null "
                          "order by t.fech_tur, t.hora_tur, f.prof_prf")
        .arg(period);
}

// Stamps written to the minute, as the column keeps them.
bool Tild_tur(int slot, const QString& user)
{
    // The Null test sits in the update itself, so of two desks confirming the same slot the second
    // matches no row and the first user and time stay. True therefore doesn't prove that this call
    // made the confirmation.
    return Grab_sql(QStringLiteral("update [TURNOS_PRIN] set usua_tur_conf = %1, "
                                   "fech_tur_conf = date_trunc('minute', localtimestamp) "
                                   "where fech_tur_conf is Null and turn_rgt = %2")
                        .arg(Lite_txt(user), Lite_rgt(slot)));
}

bool Dest_tur(int slot, const QString& user)
{
    // Another user's confirmation matches no row and is left alone, which is not reported as a
    // failure.
    return Grab_sql(QStringLiteral("update [TURNOS_PRIN] set usua_tur_conf = Null, fech_tur_conf = Null "
                                   "where usua_tur_conf = %1 and fech_tur_conf is not Null and turn_rgt = %2")
                        .arg(Lite_txt(user), Lite_rgt(slot)));
}

QList<int> Conf_usu(int professional)
{
    QList<int> users;
    // One professional may have several users; those without a detail row, or with mens_usd other
    // than 1, are left out, so the list can be empty.
    Recordset rs = Abre_rst(QStringLiteral("select u.usua_rgt from [USUARIOS_PRIN] u "
                                           "inner join [USUARIOS_DETA] d on d.usua_rgt = u.usua_rgt "
                                           "where u.prof_rgt = %1 and d.mens_usd = 1 order by u.usua_rgt")
                                .arg(Lite_rgt(professional)));
    for (; !rs.eof(); rs.moveNext())
        users << rs.field(0).toInt();
    return users;
}

mail::Message Reco_mai(const QString& to, const QString& patient, const QString& day, const QString& hour,
                       const QString& professional)
{
    mail::Message m;
    m.to = {to};
    m.subject = QStringLiteral("RECORDATORIO DE CITA");
    // The texts go in as given, so day and hour must already be formatted for the reader. The
    // three paragraphs are parted by CRLF.
    m.body = QStringList{QStringLiteral("Estimado/a ") + patient,
                         QStringLiteral("Me dirijo a usted con motivo de recordarle que el día ") + day
                             + QStringLiteral(" a las ") + hour
                             + QStringLiteral(" horas, tiene agendada una cita con el doctor ") + professional
                             + QLatin1Char('.'),
                         QStringLiteral("En caso de no poder asistir, tenga bien comunicárnoslo con anticipación."),
                         QStringLiteral("Muchas gracias por su atención.")}
                 .join(QStringLiteral("\r\n"));
    m.highImportance = true;
    m.returnReceipt = true;
    return m;
}

} // namespace velmor
