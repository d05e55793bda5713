#pragma once

// The entry types without a screen: the order and the scripts run as an entry is accepted.
#include <QString>

namespace velmor::accounting {

// The columns of the scripts of an entry type: the control, the start and the end of the save.
inline constexpr const char* TypeScripts[] = {"proc_tas_cntr", "proc_tas_inic", "proc_tas_fina"};

// Inside the caller's save: the three scripts of the type (its key), kept normalised (Lite_nrm:
// upper case, trailing blanks cut, Null when blank).
bool Tasi_grb(int type, const QString (&scripts)[3]);

} // namespace velmor::accounting
