#pragma once

// The data sheets of the stay records (discharge, extension): the record's own row and the
// patient's identity block, every value its column's text (empty for Null) but the age, a number.
#include <QDate>
#include <QList>
#include <QVariant>

namespace velmor {

struct StaySheet {
    QVariantList record;  // the record's row
    QVariantList patient; // the 25 cells of the patient
    bool found() const { return !record.isEmpty(); }
};

// The patient block of the patient (paci_rgt), the age on `today`; empty without a detail row.
QVariantList Paci_blk(int patient, const QDate& today);

// The discharge of the number: A to K (its number, date, professional's code and name, the
// user who wrote it last, three blanks, the discharge diagnosis, the considerations as text and as
// stored). Nothing found when it has no professional or its patient no detail row.
StaySheet Alta_hoj(const QString& number, const QDate& today);
// The extension of the number: A to I (its number, date, the user's code and name, three blanks,
// the detail as text and as stored). Nothing found when its user or its patient's detail is gone.
StaySheet Pror_hoj(const QString& number, const QDate& today);

} // namespace velmor
