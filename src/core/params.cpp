/*
 * Keeps the session's one parameter set and decides access by level number or action list.
 */
#include "core/params.h"

namespace velmor {

Parametros& par()
{
    static Parametros p;
    return p;
}

bool fullAccess(const QString& level)
{
    bool ok = false;
    const int n = level.trimmed().toInt(&ok);
    return ok && n >= 8;
}

bool grants(const QString& list, const QString& word)
{
    // The list must end with a comma: "Nuevo,Ver" grants "Nuevo" but not "Ver".
    return !word.isEmpty() && (QLatin1Char(',') + list).contains(QLatin1Char(',') + word + QLatin1Char(','));
}

} // namespace velmor
