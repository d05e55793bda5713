/*
 * Names the actions as compile-time Latin-1 constants, so that bars, toolbars and the code that
 * carries out an action share one spelling. A word travels as plain text: the baja rules, for
 * instance, receive it as a QString, compare it with Act::Anular and Act::Eliminar, and do nothing
 * for another word. The constants hold no changing state and need no set-up, and being inline they
 * can sit in a header that many units include.
 */
#pragma once

#include <QLatin1String>

namespace velmor {

// The action words of the command bars and panel toolbars; their captions on a command bar are in
// commandbar.cpp. A misspelt word does not compile.
namespace Act {
// A QLatin1String only points at its literal, and its comparison with a QString is exact, upper
// and lower case included: "nuevo" does not match. Keep the words plain ASCII, because an accented
// letter in a UTF-8 source would be read as two Latin-1 characters.
inline constexpr QLatin1String Nuevo{"Nuevo"};
inline constexpr QLatin1String Abrir{"Abrir"};
inline constexpr QLatin1String Ver{"Ver"};
// In most baja rules this works both ways: on an active record it stamps `anul` with the current
// time, on a cancelled one it clears it. Accounting entries are cancelled once and not restored.
inline constexpr QLatin1String Anular{"Anular"};
// The baja rules take this as a real delete of rows, run only after their check finds nothing that
// holds the record.
inline constexpr QLatin1String Eliminar{"Eliminar"};
inline constexpr QLatin1String Aceptar{"Aceptar"};
inline constexpr QLatin1String Imprimir{"Imprimir"};
inline constexpr QLatin1String Guardar{"Guardar"};
inline constexpr QLatin1String Enviar{"Enviar"};
inline constexpr QLatin1String Publicar{"Publicar"};
inline constexpr QLatin1String Detener{"Detener"};
inline constexpr QLatin1String Actualizar{"Actualizar"};
inline constexpr QLatin1String Buscar{"Buscar"};
inline constexpr QLatin1String Exportar{"Exportar"};
inline constexpr QLatin1String Importar{"Importar"};
inline constexpr QLatin1String Ordenar{"Ordenar"};
inline constexpr QLatin1String Autorizar{"Autorizar"};
inline constexpr QLatin1String Prohibir{"Prohibir"};
inline constexpr QLatin1String Alertas{"Alertas"};
inline constexpr QLatin1String Pegar{"Pegar"};
inline constexpr QLatin1String PegarExistencias{"PegarExistencias"};
inline constexpr QLatin1String GuardarExcel{"GuardarExcel"};
inline constexpr QLatin1String PegarExcel{"PegarExcel"};
inline constexpr QLatin1String Calcular{"Calcular"};
inline constexpr QLatin1String AltoAmp{"AltoAmp"};
inline constexpr QLatin1String AltoRed{"AltoRed"};
inline constexpr QLatin1String VistaPreliminar{"VistaPreliminar"};
inline constexpr QLatin1String Intercambiar{"Intercambiar"};
inline constexpr QLatin1String Retroceso{"Retroceso"};
inline constexpr QLatin1String Avance{"Avance"};
inline constexpr QLatin1String Insertar{"Insertar"};
inline constexpr QLatin1String VerComprobante{"VerComprobante"};
inline constexpr QLatin1String CerrarAbrir{"CerrarAbrir"};
inline constexpr QLatin1String Entidades{"Entidades"};
inline constexpr QLatin1String Vencimiento{"Vencimiento"};
inline constexpr QLatin1String Anotar{"Anotar"};
inline constexpr QLatin1String Tildar{"Tildar"};
inline constexpr QLatin1String CambiarEstado{"CambiarEstado"};
inline constexpr QLatin1String Destildar{"Destildar"};
inline constexpr QLatin1String Graficar{"Graficar"};
inline constexpr QLatin1String Word{"Word"};
inline constexpr QLatin1String AnchoRed{"AnchoRed"};
inline constexpr QLatin1String AnchoAmp{"AnchoAmp"};
// The account lists.
inline constexpr QLatin1String VerNotas{"VerNotas"};
inline constexpr QLatin1String IngresoValor{"IngresoValor"};
inline constexpr QLatin1String Gestionar{"Gestionar"};
inline constexpr QLatin1String Bibliografia{"Bibliografia"};
// The rich-text bar.
inline constexpr QLatin1String Cortar{"Cortar"};
inline constexpr QLatin1String Copiar{"Copiar"};
inline constexpr QLatin1String Fonts{"Fonts"};
inline constexpr QLatin1String Negrita{"Negrita"};
inline constexpr QLatin1String Cursiva{"Cursiva"};
inline constexpr QLatin1String Subrayado{"Subrayado"};
inline constexpr QLatin1String Color{"Color"};
inline constexpr QLatin1String Izquierda{"Izquierda"};
inline constexpr QLatin1String Centrar{"Centrar"};
inline constexpr QLatin1String Derecha{"Derecha"};
inline constexpr QLatin1String Disminuir{"Disminuir"};
inline constexpr QLatin1String Aumentar{"Aumentar"};
inline constexpr QLatin1String Cerrar{"Cerrar"};
// A separator, on any bar.
inline constexpr QLatin1String Sep{"|"};
// The two templates a command bar is built from: the entry actions and the listing actions.
inline constexpr QLatin1String ABM{"ABM"};
inline constexpr QLatin1String VIG{"VIG"};
} // namespace Act

} // namespace velmor
