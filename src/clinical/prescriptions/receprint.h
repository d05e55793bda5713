#pragma once

#include <QString>

namespace velmor {

// Impr_rec: prints the stored prescription of the number through the template "FrmRECE" (its data
// into the sheet "Datos", the voucher sheet printed), always on the printer, after asking for it;
// the output target is put back afterwards. False when nothing was sent: the user gave up or the
// template could not be opened.
bool Impr_rec(const QString& number);

// Whether the prescriptions of the professional are printed (impr_prf_rece "1").
bool Rece_prn(const QString& professional);

} // namespace velmor
