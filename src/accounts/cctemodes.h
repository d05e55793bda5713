#pragma once

// What the pieces of the current-account form share: the modes that list documents, those of
// one entity, and the day the form takes as today.
#include "framework/seams.h"

#include <QDate>
#include <QString>

namespace velmor::ccte {

inline const QString DocumentModes = QStringLiteral("CNP,CNM,GSC,GSP,");
inline const QString OneEntityModes = QStringLiteral("CNP,GSC,GSP,");

// Whether the mode is one of the comma-separated list.
inline bool in(const QString& mode, const QString& list)
{
    return !mode.isEmpty() && list.split(QLatin1Char(','), Qt::SkipEmptyParts).contains(mode);
}

inline QDate today() { return seams().now().date(); }

} // namespace velmor::ccte
