#pragma once

// The column headings of the document form's lists and grids, exactly as laid out at load
// (framework/listviews.h: "<" left, ">" right, "^" centred; the blanks set the width, an empty
// heading hides its column). A list view's heading, blanks cut, is also its column's key.
// Every section lays out and reads its columns from these texts, so they are written once.
#include <array>

namespace velmor::doccolumns {

inline constexpr const char* Arti_hoj_comp =
    "<Tipo |<Código                      |<Crgt|<Descripción                                                                              |>Cantidad  |>Precio Unit. |<Identificador|<Observaciones     |<Ubic.     |<Fecha           |>Pendiente|>Bonif.|>Costo         |<Cuenta Cont.|<C.Cnt.|<AlmPr|<AlmSc|<Ct.Imp.|<Comprob. Relacionado|>Seq.CR|>Sequ.|<Restric.|<Voucher Relac.|>Seq.VR|<Trazabilidad";
inline constexpr const char* Egen_lvw =
    "|<Código              ||<Descripción                                            |>Cantidad|<Almacén|>Existencia";
inline constexpr const char* Tgen_lvw =
    "|<Código              ||<Descripción                                            |>Cantidad|<Almacén|<Traza     ";
inline constexpr const char* Arti_hoj_traz = "|<Lote                |>Cantidad";
inline constexpr const char* Valo_lvw =
    "<Mv    |<Tipo  |<T.E.|<Banco  |<Entidad    |>Número       |<Fecha           |>Clea.|>Cts. |<M.  |>Importe      |<Observaciones          |<Identif.|<Emisor    |<Cta. Cble      |<CajPr|<CajSc|>Nº Int. |>Sec.";
inline constexpr const char* Vaco_lvw =
    "<Mv    |<Tipo  |<T.E.|<Banco  |<Entidad    |>Número       |<Fecha           |>Clea.|>Cts. |<M.  |>Importe      |<Observaciones          |<Identif.|<Emisor    |<Cta. Cble      |<CajPr|<CajSc|>Nº Int. |>Sec.";
inline constexpr const char* Apli_lvw =
    "<Tp.Cmp. |<Emis. |<Número      ||>Cta. |<Fch. Venc.|>Debe              |>Haber            |<Observaciones      ||||<Mn.|>Paridad";
inline constexpr const char* Rela_lvw =
    "<Tp.Cmp. |<Emis. |>Número      |<Enti.|<Clas.|>Imp. Base    |>Imp. Determ.|<Observaciones                           |<Cmp|>Rg";
inline constexpr const char* Vouc_lvw = "<Tp.Vch.|>Número      |<Observaciones    |<Vch|>Rg|>Pnt";
inline constexpr const char* Venc_hoj =
    ">Nro. |<Vencimiento |>Importe        |<Observaciones                               |   |    ";
inline constexpr const char* Auto_lvw = "<Usuario                       |<Fecha           ";
inline constexpr const char* Core_lvw = "|<Tipo   |>Número      ";
inline constexpr const char* Impu_lvw =
    "       |<Descripción                            |>Base Imp. |>%             |>Impuesto |<Cat. Art.  |<Cuenta Cont.|<Imp.Rel.|>Mínimo";
inline constexpr const char* Mens_lvw = "|<Asunto                      |<Fecha              ||||";
inline constexpr const char* Cuen_lvw =
    "||<Cuenta          |<C.Cnt.|<Nombre                                                                                     |>Debe             |>Haber           |<Detalle Adicional|>Imp. Orig.|>Mon.|>Paridad   ";
inline constexpr const char* Info_lvw = "|<Informe                                                ";

// The layouts in the order the form sets them at load; grids take their text as a format string.
struct Layout {
    const char* control;
    const char* headings;
    bool grid;
};
inline constexpr std::array<Layout, 16> layouts{{
    {"Arti_hoj_comp", Arti_hoj_comp, true},
    {"Egen_lvw", Egen_lvw, false},
    {"Tgen_lvw", Tgen_lvw, false},
    {"Arti_hoj_traz", Arti_hoj_traz, true},
    {"Valo_lvw", Valo_lvw, false},
    {"Apli_lvw", Apli_lvw, false},
    {"Rela_lvw", Rela_lvw, false},
    {"Vouc_lvw", Vouc_lvw, false},
    {"Venc_hoj", Venc_hoj, true},
    {"Vaco_lvw", Vaco_lvw, false},
    {"Auto_lvw", Auto_lvw, false},
    {"Core_lvw", Core_lvw, false},
    {"Impu_lvw", Impu_lvw, false},
    {"Mens_lvw", Mens_lvw, false},
    {"Cuen_lvw", Cuen_lvw, false},
    {"Info_lvw", Info_lvw, false},
}};

// The columns of the article grid. From Cantidad to Seq.CR a column holds what the entry box
// Arti_dat of the same index holds, so a line field's index is its column.
enum ArtiCol {
    Arti_tipo = 0,
    Arti_codi = 1,
    Arti_crgt = 2,
    Arti_desc = 3,
    Arti_cant = 4,
    Arti_prec = 5,
    Arti_iden = 6,
    Arti_obse = 7,
    Arti_ubic = 8,
    Arti_fech = 9,
    Arti_pend = 10,
    Arti_boni = 11,
    Arti_cost = 12,
    Arti_cuen = 13,
    Arti_ccnt = 14,
    Arti_almp = 15,
    Arti_alms = 16,
    Arti_ctim = 17,
    Arti_crel = 18,
    Arti_sqcr = 19,
    Arti_sequ = 20,
    Arti_rest = 21,
    Arti_vrel = 22,
    Arti_sqvr = 23,
    Arti_traz = 24,
    Arti_cols = 25
};

} // namespace velmor::doccolumns
