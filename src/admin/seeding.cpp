#include "admin/seeding.h"

#include "core/connection.h"
#include "core/ui.h"
#include "schema/reference.h"

#include <QFileInfo>

namespace velmor {

SeedProgress& seedProgress()
{
    static SeedProgress p;
    return p;
}

QString& seedInitialPassword()
{
    static QString password;
    return password;
}

void Seed_cap(const QString& caption)
{
    if (seedProgress().caption)
        seedProgress().caption(caption);
    Seed_yld();
}

void Seed_yld()
{
    if (seedProgress().yield)
        seedProgress().yield();
}

bool Seed_has(const QString& catalog)
{
    return !referenceDatabase(catalog).isEmpty();
}

bool Seed_cat(const QString& catalog)
{
    const QString path = referenceDatabase(catalog);
    // A missing catalog must not be created empty under its name: the seeding stops instead.
    if (path.isEmpty() || !Abre_cnx(Cnx_auxi, QFileInfo(path).fileName(), {}, QFileInfo(path).absolutePath())) {
        Mens_box(QStringLiteral("No se Encuentra la Base de Referencia ") + catalog
                     + QStringLiteral(", No es Posible Continuar con la Generación !!"),
                 MB::Critical);
        return false;
    }
    return true;
}

} // namespace velmor
