#pragma once

#include <QMap>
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

// The template codes that the sources under the folders open, each with the file (its name) that
// opens it: the code given to Abre_pln or openListingSheet as a text, as a constant of the file, or
// through a parameter of the calling function, whose own calls are then read the same way. The
// first catalog must deliver every one; a code read from the database is not the sources' own.
QMap<QString, QString> templatesOpened(const QStringList& folders);

} // namespace velmor
