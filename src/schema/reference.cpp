#include "schema/reference.h"

#include "core/params.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace velmor {

QString builtReferenceFolder() { return QStringLiteral(VELMOR_REFERENCE_DIR); }

QString referenceDatabase(const QString& catalog, const QStringList& folders)
{
    // The name becomes part of a path: nothing but letters and digits.
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9]+$"));
    if (!valid.match(catalog).hasMatch())
        return QString();
    const QString wanted = catalog + QStringLiteral(".db");
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        const QDir dir(folder);
        if (dir.exists(wanted))
            return QFileInfo(dir.filePath(wanted)).absoluteFilePath();
        for (const QString& name : dir.entryList(QDir::Files))
            if (name.compare(wanted, Qt::CaseInsensitive) == 0)
                return QFileInfo(dir.filePath(name)).absoluteFilePath();
    }
    return QString();
}

QString referenceDatabase(const QString& catalog)
{
    return referenceDatabase(catalog, {par().Ubic_par, builtReferenceFolder()});
}

} // namespace velmor
