#pragma once

#include "platform/mail/mail.h"

#include <QDate>
#include <QList>
#include <QString>

// The confirmation of bookings with their patients: the call list, the two confirmation columns
// of a slot, the reminder letter and the users told of a confirmation.
namespace velmor {

// The booked slots to confirm, of professionals or patients who require it (cancelled
// professionals left out): pending ones from today on, or every booking of the days first to
// last. Columns turn_rgt, fech_tur, hora_tur, prof_rgt, nomb_prf, paci_pac, nomb_pac, tele_pad,
// mail_pad, usua_tur_conf, fech_tur_conf; by day, hour and professional.
QString Conf_sql(bool pending, const QDate& first, const QDate& last, const QDate& today);

// Confirms the booking by the user, unless it is confirmed already (the first confirmation
// stands). False when the statement failed.
bool Tild_tur(int slot, const QString& user);
// Withdraws the booking's confirmation, only when the same user made it. False when the
// statement failed.
bool Dest_tur(int slot, const QString& user);

// The users attached to the professional who take internal messages.
QList<int> Conf_usu(int professional);

// The reminder of a booking, from the cells of its row.
mail::Message Reco_mai(const QString& to, const QString& patient, const QString& day, const QString& hour,
                       const QString& professional);

} // namespace velmor
