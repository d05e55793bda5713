#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// The slots of the professionals' agendas made from their weekly schemes, and the removal of
// free slots. Every statement runs on Cnx_prin; a failure is told by the SQL layer and answered
// by the result, so a caller inside the save lock rolls the whole run back.
namespace velmor {

// The origin of a slot (esta_tur): made from the weekly scheme, or added by hand (an extra
// slot, or one a day move had to make).
inline const QString SlotGenerated = QStringLiteral("N");
inline const QString SlotAdded = QStringLiteral("A");

// The system's weekday of a date: 1 Sunday, 2 Monday ... 7 Saturday.
int Dias_sem(const QDate& day);

// The hour texts one scheme line gives a day: the line's hour as stored when it has no count;
// the arrival numbers 1 to the count as "00000" when it has one (none for a count below 1 or
// beyond 32767, which five digits of a 16-bit count cannot hold).
QStringList Hora_lin(const QString& hour, const QVariant& count);

// Conditions on PROFESIO_PRIN choosing the professionals to work on: one by its code, or the
// set of a picking button's Tag ("not ('')##...##" stands for every professional).
QString Prof_cod(const QString& code);
QString Prof_sel(const QString& picked);

// Makes the slots of one scheme line for one day; a slot of the professional, day and hour that
// exists already, in any state, is left as it is. The number made, -1 when a statement failed.
int Disp_lin(int professional, const QDate& day, const QString& hour, const QVariant& count);
// Makes the slots of every scheme line of the day's weekday of the chosen professionals
// (cancelled ones left out when activeOnly). The number made, -1 when a statement failed.
int Disp_dia(const QDate& day, const QString& professionals, bool activeOnly);

// Removes the free slots of the chosen professionals in the days first to last (both included),
// with their payment rows; with generatedOnly, the slots added by hand stay. A slot given
// meanwhile is never removed. The number removed, -1 when the statement failed.
int Disp_bor(const QDate& first, const QDate& last, const QString& professionals, bool generatedOnly);
// Removes one slot while it is free, with its payment rows. False when it was not removed
// (held by a patient, gone, or a failed statement).
bool Turn_eli(int slot);

// The period run: with generate, the generated free slots of the period are removed and every
// day from first to last gets the slots of the active professionals' schemes again (given and
// hand-added slots stay); without it, every free slot of the period is removed. eachDay runs
// before each day is generated. False when a statement failed.
bool Disp_per(bool generate, const QDate& first, const QDate& last, const QString& professionals,
              const std::function<void()>& eachDay = {});

} // namespace velmor
