#pragma once

// The column headings of the document form's lists and grids, exactly as laid out at load
// (framework/listviews.h: "<" left, ">" right, "^" centred; the blanks set the width, an empty
// heading hides its column). A list view's heading, blanks cut, is also its column's key.
// Every section lays out and reads its columns from this one table, so they are written once.
#include <array>
#include <string_view>

namespace velmor::doccolumns {

// A list or grid of the form: its control, its headings, and whether it is a grid (its text is
// then a format string).
struct Layout {
    const char* control;
    const char* headings;
    bool grid;
};

// The document's values and its companion's show alike.
inline constexpr const char* ValueHeadings =
    "<Mv    |<Tipo  |<T.E.|<Banco  |<Entidad    |>Número       |<Fecha           |>Clea.|>Cts. |<M.  |>Importe      |<Observaciones          |<Identif.|<Emisor    |<Cta. Cble      |<CajPr|<CajSc|>Nº Int. |>Sec.";

// The layouts in the order the form sets them at load.
inline constexpr std::array<Layout, 16> layouts{{
    {"Arti_hoj_comp",
     "<Tipo |<Código                      |<Crgt|<Descripción                                                                              |>Cantidad  |>Precio Unit. |<Identificador|<Observaciones     |<Ubic.     |<Fecha           |>Pendiente|>Bonif.|>Costo         |<Cuenta Cont.                                                           |<C.Cnt.|<AlmPr|<AlmSc|<Ct.Imp.|<Comprob. Relacionado|>Seq.CR|>Sequ.|<Restric.|<Voucher Relac.|>Seq.VR|<Trazabilidad",
     true},
    {"Egen_lvw",
     "|<Código              ||<Descripción                                            |>Cantidad|<Almacén|>Existencia",
     false},
    {"Tgen_lvw",
     "|<Código              ||<Descripción                                            |>Cantidad|<Almacén|<Traza     ",
     false},
    {"Arti_hoj_traz", "|<Lote                |>Cantidad", true},
    {"Valo_lvw", ValueHeadings, false},
    {"Apli_lvw",
     "<Tp.Cmp. |<Emis. |<Número      ||>Cta. |<Fch. Venc.|>Debe              |>Haber            |<Observaciones      ||||<Mn.|>Paridad",
     false},
    {"Rela_lvw",
     "<Tp.Cmp. |<Emis. |>Número      |<Enti.|<Clas.|>Imp. Base    |>Imp. Determ.|<Observaciones                           |<Cmp|>Rg",
     false},
    {"Vouc_lvw", "<Tp.Vch.|>Número      |<Observaciones    |<Vch|>Rg|>Pnt", false},
    {"Venc_hoj", ">Nro.   |<Vencimiento |>Importe        |<Observaciones                               |   |    ",
     true},
    {"Vaco_lvw", ValueHeadings, false},
    {"Auto_lvw", "<Usuario                       |<Fecha           ", false},
    {"Core_lvw", "|<Tipo   |>Número      ", false},
    {"Impu_lvw",
     "       |<Descripción                            |>Base Imp. |>%             |>Impuesto |<Cat. Art.  |<Cuenta Cont.|<Imp.Rel.|>Mínimo",
     false},
    {"Mens_lvw", "|<Asunto                      |<Fecha              ||||", false},
    {"Cuen_lvw",
     "||<Cuenta          |<C.Cnt.|<Nombre                                                                                     |>Debe             |>Haber           |<Detalle Adicional|>Imp. Orig.|>Mon.|>Paridad   ",
     false},
    {"Info_lvw", "|<Informe                                                ", false},
}};

// The headings of a control of the table: a name that is not there does not compile.
consteval const char* headings(std::string_view control)
{
    for (const Layout& l : layouts)
        if (control == l.control)
            return l.headings;
    throw "not a list or grid of the document form";
}

} // namespace velmor::doccolumns
