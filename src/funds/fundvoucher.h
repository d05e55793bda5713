#pragma once

#include <QString>

namespace velmor {

// The voucher of the fund movement of that number, printed through the template "FRMFOND" after
// the user says the printer is ready; the output target is as it was afterwards. False when the
// user declined or the template could not be opened.
bool Fond_imp(const QString& number);
// Whether the movement's imputation asks for its voucher.
bool Fond_prn(const QString& number);

} // namespace velmor
