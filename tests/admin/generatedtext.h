/*
 * Assembles the Spanish success message around a given environment name, inline so that several
 * test sources can include it.
 */
#pragma once

#include "core/startup.h"

#include <QString>

namespace velmor::test {

// What the start form tells once it has generated the environment.
inline QString generatedText(const QString& name)
{
    // The name goes in as given, and the address is read from supportWebAddress() at each call, so
    // only the fixed wording is kept here.
    return QStringLiteral("El Entorno ") + name
           + QStringLiteral(" ha Sido Generado Exitosamente !!\n\nRecuerde que podrá ingresar con Usuario : SUPER y "
                            "la Clave Inicial que Fijó, el Sistema le Pedirá Cambiarla al Ingresar por Primera "
                            "Vez\n\nSi tiene dudas respecto a la forma de utilizar este sistema, presione F1 para ser "
                            "asistido, o recurra a nuestro sitio en internet ")
           + supportWebAddress() + QLatin1Char('\n');
}

} // namespace velmor::test
