#pragma once

#include <QString>
#include <QStringList>

namespace velmor {

// The file of a reference catalog ("Zern0", "ZERN" ...): "<catalog>.db" in the base folder
// (par().Ubic_par), its name in any letter case, else the one this build made; empty when there
// is none. A catalog name other than letters and digits names no file.
QString referenceDatabase(const QString& catalog);
// The same search over the given folders, in order.
QString referenceDatabase(const QString& catalog, const QStringList& folders);

// The folder where this build writes its reference databases.
QString builtReferenceFolder();

} // namespace velmor
