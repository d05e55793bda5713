#pragma once

// The file of each entity's workbook when several entities go out at once.
#include <QSet>
#include <QString>

namespace velmor::accounts {

// The base file with "_" and the entity's name before its ".HTM" (tested first) or ".XLS"
// extension; other targets stay as they are. The name loses its dots and every character a file
// name cannot hold, and a name another entity of the run already took gets the entity's code.
QString Nomb_sal(const QString& base, const QString& entityName, const QString& entityCode, QSet<QString>& used);

} // namespace velmor::accounts
