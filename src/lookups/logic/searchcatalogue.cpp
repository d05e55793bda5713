// The built-in searches of the search window, one row per search code.
#include "lookups/logic/search.h"

namespace velmor {

namespace {

using F = SearchFilter;

// Patients and voucher tables joined with them, as most clinical searches read them.
constexpr const char* WithPatient = " inner join [PACIENTE_PRIN] p on p.paci_rgt = v.paci_rgt";
// Both fragments start with a blank because they are glued straight behind the table and its alias
// v. They claim the aliases p and f, so an entry that uses them must not give those letters to
// another table. Being inner joins, they drop a record without a matching patient or professional;
// TICK writes its own left join for f, and so still lists a ticket that has no professional.
constexpr const char* WithProfessional = " inner join [PROFESIO_PRIN] f on f.prof_rgt = v.prof_rgt";

// Gives the five-column layout of entries such as ATEN and CIRU, where only the first heading and
// the last heading with its width differ. The select list of an entry that uses it has to supply
// number, date, patient code, patient name and the last column in just this order, because the
// layout carries headings and widths but no column names.
QList<SearchColumn> Voucher5(const char* number, int lastTwips, const char* last)
{
    // Alignment is left out, so each column keeps the default 'L' and gets no mark in the spec. In
    // layoutSpec "Fecha" at 1180 leaves 1180 - 550 = 630, thus 14 blanks, and "Paciente" at 2725
    // leaves 1845, thus 41.
    return {{number, 1035}, {"Fecha", 1180}, {"C.U.I.C.", 1105}, {"Paciente", 2725}, {last, lastTwips}};
}

// Fills the entries by position, in the order the fields are declared: code, title, layout, select
// list, from clause, phrase columns, filter rule, filter column, cancelled column, order. Several
// neighbours are plain strings, so two of them swapped still compile and only show up as wrong
// SQL. An unused filter or cancelled column must stay as an empty {} to keep the later fields in
// place. Fields left off at the end take their defaults, which is how large stays false.
QList<SearchEntry> build()
{
    // Shared by the plain masters such as ALMA, MONE and TVAL, so a width changed here moves all
    // of their windows. The code column gets (705 - 660) / 45 = 1 blank, the description 52 and
    // the remarks 50. An entry using it selects code, name and remarks in that order.
    const QList<SearchColumn> codeNameObse = {{"Código", 705}, {"Descripción", 3550}, {"Observaciones", 3680}};
    // Used by CARG and PRAC. The code column is wider than in the list above, (930 - 660) / 45 = 6
    // blanks, and the remarks shrink to 14. CONT has nearly the same layout but spells out its
    // own, so a change here does not reach it.
    const QList<SearchColumn> charges = {{"Código", 930}, {"Descripción", 5305}, {"Observaciones", 2060}};
    // Used by ESTA, OPCI and PPAC. "Tipo" at 440 and "Orden" at 550 are exactly as wide as their
    // headings at 110 twips a character, so they get no blanks; the 'R' turns the last one into
    // ">Orden".
    const QList<SearchColumn> statistic = {{"Código", 705}, {"Descripción", 4135}, {"Tipo", 440}, {"Orden", 550, 'R'}};
    // Used by FPAG and IMPC. DIAG repeats these three widths behind its column without heading,
    // written out in the entry itself, so the two places have to be changed together if they are
    // to stay alike.
    const QList<SearchColumn> payments = {{"Código", 840}, {"Descripción", 3280}, {"Observaciones", 3770}};
    // Used by OBRA and PRST. FARM differs only in its last column, 2185 against 2140, which is one
    // blank more: (2185 - 880) / 45 = 29 against 28. It therefore keeps a list of its own.
    const QList<SearchColumn> providers = {
        {"Código", 705}, {"Razón Social", 3345}, {"Teléfono", 1825}, {"Contacto", 2140}};
    // Used by TCOM and TENT. The star is part of the heading and counts as a character: 12
    // characters take 1320 of the 3660 twips and leave 52 blanks, the same number as the
    // description without a star gets from 3550.
    const QList<SearchColumn> types = {{"Código", 705}, {"Descripción*", 3660}, {"Observaciones", 3680}};
    // The fragments are turned into QString because C++ cannot add two character pointers; with
    // one QString operand, "[CIRUGIAS_PRIN] v" + patient builds the whole from clause.
    const QString patient = WithPatient;
    // Each of the two joins refers to v alone, so the order in which an entry adds them does not
    // change the rows found. With both present a record needs a patient and a professional to be
    // listed.
    const QString professional = WithProfessional;

    // The four entries marked Special (ARTI, COMP, USUA, TDAT) are recognised by their code in
    // searchStatement, so renaming one, or marking another entry Special, silently leaves it
    // without a filter condition. ARTI must keep the alias t free, since searchStatement may add a
    // join under it. Filter and cancelled columns may belong to a joined table: PLAZ filters on t,
    // UBIC on a, and OPCI takes its cancelled column from e. LIQU has no phrase columns, so its
    // filter is the only bound value.
    return {
        {"ALMA", "ALMACENES", codeNameObse, "v.alma_alm, v.nomb_alm, v.obse_alm", "[ALMACENE_PRIN] v",
         {"v.alma_alm", "v.nomb_alm"}, F::None, {}, "v.anul", "v.nomb_alm"},
        // Without a type only the articles of the consumption area; the join is the entry's own rule.
        {"ARTI", "ARTÍCULOS", {{"Código", 1560}, {"Descripción", 4450}, {"Alternativo", 1930}},
         "v.arti_art, v.nomb_art, v.alte_art", "[ARTICULO_PRIN] v", {"v.arti_art", "v.nomb_art", "v.alte_art"},
         F::Special, "v.tart_art", "v.anul", "v.nomb_art"},
        {"ATEN", "ATENCIONES", Voucher5("Nº Atenc.", 2425, "Profesional"),
         "v.aten_ate, v.fech_ate, p.paci_pac, p.nomb_pac, f.nomb_prf", "[ATENCION_PRIN] v" + professional + patient,
         {"p.paci_pac", "p.nomb_pac", "f.nomb_prf"}, F::None, {}, "v.anul", "v.fech_ate desc"},
        {"ATRI", "ATRIBUTOS", {{"Código", 705}, {"Descripción", 6835}}, "v.atri_atr, v.nomb_atr",
         "[ATRIBUTO_PRIN] v", {"v.nomb_atr"}, F::None, {}, "v.anul", "v.nomb_atr"},
        {"CARG", "CARGOS", charges, "v.carg_crg, v.nomb_crg, v.obse_crg", "[CARGOS_PRIN] v",
         {"v.carg_crg", "v.nomb_crg"}, F::WhenNotEmpty, "v.tcrg_crg", "v.anul", "v.carg_crg"},
        {"CIRU", "CIRUGIAS", Voucher5("Nº Cirug.", 2285, "Observaciones"),
         "v.ciru_cir, v.fech_cir, p.paci_pac, p.nomb_pac, v.obse_cir", "[CIRUGIAS_PRIN] v" + patient,
         {"p.paci_pac", "p.nomb_pac"}, F::None, {}, "v.anul", "v.fech_cir desc"},
        // The filter is a document key in fixed places; the total is rounded to cents.
        {"COMP", "COMPROBANTES",
         {{"Número", 840}, {"Fecha", 1180}, {"Entidad Relacionada", 2990}, {"Importe", 1130, 'R'},
          {"Observaciones", 2330}},
         "v.nume_com, v.fech_com, e.nomb_ent, round(i.tota_coi, 2), d.obse_cod",
         "[COMPROBA_PRIN] v left join [COMPROBA_IMPO] i on i.comp_rgt = v.comp_rgt"
         " left join [COMPROBA_DETA] d on d.comp_rgt = v.comp_rgt"
         " inner join [ENTIDADE_PRIN] e on e.enti_rgt = v.enti_rgt",
         {"v.nume_com", "v.loca_com", "e.nomb_ent"}, F::Special, {}, {}, "v.fech_com desc, v.nume_com desc"},
        {"CONT", "CONTRATOS", {{"Código", 930}, {"Descripción", 4945}, {"Observaciones", 2060}},
         "v.cont_con, v.nomb_con, v.obse_con", "[CONTRATO_PRIN] v", {"v.cont_con", "v.nomb_con"}, F::None, {}, {},
         "v.cont_con"},
        {"CPOS", "CÓDIGOS POSTALES", {{"  Código", 880}, {"Localidad", 4185}, {"P.", 220}, {"Provincia", 2610}},
         "v.cpos_cdp, v.loca_cdp, v.pcia_cdp, r.nomb_cia",
         "[CODIPOST_PRIN] v inner join [PROVINCI_PRIN] r on r.pcia_cia = v.pcia_cdp", {"v.loca_cdp"}, F::None, {},
         "v.anul", "v.loca_cdp"},
        {"CUEN", "CUENTAS CONTABLES",
         {{"Código", 1110}, {"Nombre", 3765}, {"Tipo", 1205}, {"Niv.", 440, 'C'}, {"Cta. Madre", 1235}},
         "v.cuen_cta, d.exhi_ctd, v.tipo_cta, d.nive_ctd, m.cuen_cta",
         "[CUENTAS_PRIN] v inner join [CUENTAS_DETA] d on d.cuen_rgt = v.cuen_rgt"
         " left join [CUENTAS_PRIN] m on m.cuen_rgt = d.cuen_rgt_madr",
         {"v.cuen_cta", "v.nomb_cta"}, F::None, {}, "v.anul", "v.cuen_cta"},
        // The one entry that returns the record key, in a column without heading or width.
        {"DIAG", "DIAGNÓSTICOS", {{"", 0}, {"Código", 840}, {"Descripción", 3280}, {"Observaciones", 3770}},
         "v.diag_rgt, v.diag_dia, v.nomb_dia, v.obse_dia", "[DIAGNOST_PRIN] v", {"v.diag_dia", "v.nomb_dia"},
         F::None, {}, {}, "v.diag_dia"},
        {"ENTI", "ENTIDADES", {{"Código", 705}, {"Razón Social*", 3905}, {"Observaciones", 3320}},
         "v.enti_ent, v.nomb_ent, d.obse_end", "[ENTIDADE_PRIN] v inner join [ENTIDADE_DETA] d on d.enti_rgt = v.enti_rgt",
         {"v.enti_ent", "v.nomb_ent", "d.obse_end"}, F::Required, "v.tent_ent", "v.anul", "v.nomb_ent"},
        {"ESTA", "PARÁMETROS ESTADÍSTICOS", statistic, "v.esta_ehc, v.nomb_ehc, v.tipo_ehc, v.orde_ehc",
         "[ESTADIST_PRIN] v", {"v.esta_ehc", "v.nomb_ehc"}, F::None, {}, "v.anul", "v.nomb_ehc"},
        {"ESTU", "SOLICITUDES DE ESTUDIOS", Voucher5("Nº Estud.", 2425, "Profesional"),
         "v.estu_est, v.fech_est, p.paci_pac, p.nomb_pac, f.nomb_prf", "[ESTUDIOS_PRIN] v" + professional + patient,
         {"p.paci_pac", "p.nomb_pac", "f.nomb_prf"}, F::None, {}, "v.anul", "v.fech_est desc"},
        {"FARM", "FARMACIAS", {{"Código", 705}, {"Razón Social", 3345}, {"Teléfono", 1825}, {"Contacto", 2185}},
         "v.farm_far, v.nomb_far, d.tele_fad, d.cont_fad",
         "[FARMACIA_PRIN] v inner join [FARMACIA_DETA] d on d.farm_fad = v.farm_far", {"v.nomb_far"}, F::None, {},
         "v.anul", "v.nomb_far"},
        {"FOND", "MOVIMIENTOS DE FONDOS",
         {{"Nº Movim.", 990},
          {"Fecha", 1180},
          {"Usuario", 995},
          {"Imputación", 2270},
          {"Importe", 905, 'R'},
          {"Observaciones", 2150}},
         "v.fond_fnd, v.fech_fnd, u.nomb_usu, a.nomb_apl, v.impo_fnd, v.obse_fnd",
         "[FONDOS_PRIN] v inner join [APLICACI_PRIN] a on a.apli_rgt = v.apli_rgt"
         " inner join [USUARIOS_PRIN] u on u.usua_usu = v.usua_fnd",
         {"a.nomb_apl", "v.obse_fnd"}, F::None, {}, "v.anul", "v.fech_fnd desc"},
        {"FPAG", "FORMAS DE PAGO", payments, "v.fpag_fpg, v.nomb_fpg, v.obse_fpg", "[FORMPAGO_PRIN] v",
         {"v.fpag_fpg", "v.nomb_fpg"}, F::None, {}, {}, "v.fpag_fpg"},
        {"IMPC", "IMPUTACIONES", payments, "v.apli_apl, v.nomb_apl, v.obse_apl", "[APLICACI_PRIN] v",
         {"v.apli_apl", "v.nomb_apl"}, F::None, {}, {}, "v.apli_apl"},
        {"INTA", "ALTAS",
         {{"Nº Alta", 905}, {"Fecha", 1180}, {"C.U.I.C.", 1105}, {"Paciente", 2725}, {"Tp", 220}, {"Observaciones", 2060}},
         "v.inta_ina, v.fech_ina, p.paci_pac, p.nomb_pac, v.talt_ina, v.obse_ina", "[INTEALTA_PRIN] v" + patient,
         {"p.paci_pac", "p.nomb_pac"}, F::None, {}, "v.anul", "v.fech_ina desc"},
        // The latest liquidations of the kind, whatever phrase is typed.
        {"LIQU", "LIQUIDACIONES",
         {{"Nº Liquid.", 1145}, {"Fecha", 1180}, {"Desde", 1000}, {"Hasta", 1045}, {"Importe", 905, 'R'}},
         "v.liqu_liq, v.fech_liq, v.fech_liq_inic, v.fech_liq_fina, v.impo_liq", "[LIQUIDAC_PRIN] v", {},
         F::Required, "v.tipo_liq", "v.anul", "v.fech_liq desc"},
        {"MANU", "INGRESOS DE CARGOS ADICIONALES", Voucher5("Nº Inter.", 2465, "Observaciones"),
         "v.manu_man, v.fech_man, p.paci_pac, p.nomb_pac, v.obse_man", "[MANUALES_PRIN] v" + patient,
         {"p.paci_pac", "p.nomb_pac"}, F::None, {}, "v.anul", "v.fech_man desc"},
        {"MEDI", "MEDICAMENTOS",
         {{"Código", 750},
          {"Descripción", 4045},
          {"Venta", 550, 'C'},
          {"Psc.", 440, 'C'},
          {"Est.", 440, 'C'},
          {"Laboratorio", 1930}},
         "v.medi_med, v.nomb_med, d.vent_mdd, d.psic_mdd, d.estu_mdd, l.nomb_lab",
         "[MEDICAME_PRIN] v inner join [MEDICAME_DETA] d on d.medi_mdd = v.medi_med"
         " inner join [LABORATO_PRIN] l on l.labo_lab = d.labo_mdd",
         {"v.nomb_med", "l.nomb_lab"}, F::None, {}, {}, "v.nomb_med"},
        {"OBRA", "COBERTURAS MÉDICAS", providers, "v.obra_obr, v.nomb_obr, d.tele_obd, d.cont_obd",
         "[OBRASOCI_PRIN] v inner join [OBRASOCI_DETA] d on d.obra_rgt = v.obra_rgt", {"v.nomb_obr"}, F::None, {},
         "v.anul", "v.nomb_obr"},
        // Options of a live parameter; "Sólo Anulados" lists the options of cancelled ones.
        {"OPCI", "OPCIONES DE PARÁMETROS ESTADÍSTICOS", statistic, "v.opci_eho, v.nomb_eho",
         "[ESTADIST_OPCI] v inner join [ESTADIST_PRIN] e on e.esta_ehc = v.esta_eho", {"v.opci_eho", "v.nomb_eho"},
         F::Required, "v.esta_eho", "e.anul", "v.nomb_eho"},
        {"PACI", "PACIENTES",
         {{"C.U.I.C.", 1105},
          {"Apellido y Nombres", 3420},
          {"Nº Afiliado", 1705},
          {"Nº de Doc.", 1100, 'R'},
          {"Cobertura Médica", 1760}},
         "p.paci_pac, p.nomb_pac, p.afil_pac, p.ndoc_pac, o.nomb_obr",
         "[PACIENTE_PRIN] p inner join [OBRASOCI_PRIN] o on o.obra_rgt = p.obra_rgt",
         {"p.nomb_pac", "p.paci_pac", "p.afil_pac", "o.nomb_obr"}, F::None, {}, "p.anul", "p.nomb_pac"},
        {"PLAZ", "PLAZAS", {{"Código", 705}, {"Descripción", 2740}, {"Tipo", 1835}, {"Observaciones", 2735}},
         "v.plaz_pla, v.nomb_pla, t.nomb_tpl, v.obse_pla",
         "[PLAZAS_PRIN] v inner join [TIPOPLAZ_PRIN] t on t.tpla_rgt = v.tpla_rgt", {"v.plaz_pla", "v.nomb_pla"},
         F::WhenNotEmpty, "t.tpla_tpl", {}, "v.plaz_pla"},
        {"PPAC", "PARÁMETROS ESTADÍSTICOS", statistic, "v.ppac_ppc, v.nomb_ppc, v.tipo_ppc, v.orde_ppc",
         "[PARAPACI_PRIN] v", {"v.ppac_ppc", "v.nomb_ppc"}, F::None, {}, "v.anul", "v.nomb_ppc"},
        {"PRAC", "PRÁCTICAS", charges, "v.prac_pra, v.nomb_pra, v.obse_pra", "[PRACTICA_PRIN] v",
         {"v.prac_pra", "v.nomb_pra"}, F::None, {}, {}, "v.prac_pra"},
        {"PROF", "PROFESIONALES", {{"Código", 705}, {"Nombre", 2955}, {"Celular", 1760}, {"Especialidad", 2580}},
         "v.prof_prf, v.nomb_prf, d.celu_prd, e.nomb_esp",
         "[PROFESIO_PRIN] v inner join [PROFESIO_DETA] d on d.prof_rgt = v.prof_rgt"
         " left join [ESPECIAL_PRIN] e on e.espe_esp = v.espe_prf",
         {"v.nomb_prf", "e.nomb_esp"}, F::None, {}, "v.anul", "v.nomb_prf"},
        {"PROR", "PRÓRROGAS",
         {{"Nº Pror.", 970}, {"Fecha", 1180}, {"C.U.I.C.", 1105}, {"Paciente", 2725}, {"Observaciones", 2465}},
         "v.pror_prg, v.fech_prg, p.paci_pac, p.nomb_pac, v.obse_prg", "[PRORROGA_PRIN] v" + patient,
         {"p.paci_pac", "p.nomb_pac"}, F::None, {}, "v.anul", "v.fech_prg desc"},
        {"PROT", "PROTOCOLOS", {{"Nº Estud.", 1035}, {"Fecha", 1180}, {"C.U.I.C.", 1105}, {"Paciente", 2725}},
         "v.prot_prt, v.fech_prt, p.paci_pac, p.nomb_pac", "[PROTOCOL_PRIN] v" + patient, {"p.paci_pac", "p.nomb_pac"},
         F::None, {}, "v.anul", "v.fech_prt desc"},
        {"PRSN", "PRESENTACIONES",
         {{"Código", 705}, {"Presentación", 4155}, {"Precio", 975, 'R'}, {"Vigencia", 1105}},
         "v.prsn_mes, v.nomb_mes, c.prec_mep, c.fech_mep",
         "[MEDICAME_PRES] v left join [MEDICAME_PREC] c on c.medi_mep = v.medi_mes and c.prsn_mep = v.prsn_mes",
         {"v.nomb_mes"}, F::Required, "v.medi_mes", {}, "v.nomb_mes"},
        {"PRST", "PRESTADORES", providers, "v.pres_pre, v.nomb_pre, d.tele_psd, d.cont_psd",
         "[PRESTADO_PRIN] v inner join [PRESTADO_DETA] d on d.pres_psd = v.pres_pre", {"v.nomb_pre"}, F::None, {},
         "v.anul", "v.nomb_pre"},
        {"RECE", "MEDICACIONES", Voucher5("Nº Medic.", 2425, "Profesional"),
         "v.rece_rec, v.fech_rec, p.paci_pac, p.nomb_pac, f.nomb_prf", "[RECETAS_PRIN] v" + professional + patient,
         {"p.paci_pac", "p.nomb_pac", "f.nomb_prf"}, F::None, {}, "v.anul", "v.fech_rec desc"},
        // The title depends on the filter: "RESERVAS" or "DESHABILITACIONES", then " DE PLAZAS".
        {"RESE", "",
         {{"Número", 840},
          {"Fecha", 1180},
          {"CUIC", 935},
          {"Apellido y Nombre", 2860},
          {"Tipo de Plaza", 2240},
          {"Plaza", 1720},
          {"Fecha de Ingreso", 1850},
          {"Fecha de Egreso", 1785}},
         "v.tran_tra, v.fech_tra, p.paci_pac, p.nomb_pac, t.nomb_tpl, z.nomb_pla, v.fech_tra_ingr, v.fech_tra_egre",
         "[TRANSITO_PRIN] v left join [PACIENTE_PRIN] p on p.paci_rgt = v.paci_rgt"
         " left join [TIPOPLAZ_PRIN] t on t.tpla_tpl = v.tpla_tra_dest"
         " left join [PLAZAS_PRIN] z on z.plaz_rgt = v.plaz_rgt_dest",
         {"v.tran_tra", "p.paci_pac", "p.nomb_pac", "t.nomb_tpl", "z.nomb_pla"}, F::Required, "v.tipo_tra", "v.anul",
         "v.tran_tra"},
        {"TART", "TIPOS DE ARTÍCULOS", {{"Código", 705}, {"Descripción", 3550}, {"A.", 220}, {"Observaciones", 3410}},
         "v.tart_tar, v.nomb_tar, v.alte_tar, v.obse_tar", "[TIPOARTI_PRIN] v", {"v.nomb_tar"}, F::WhenNotEmpty,
         "v.area_tar", "v.anul", "v.nomb_tar"},
        {"TCOM", "TIPOS DE COMPROBANTES", types, "v.tcom_tcm, v.nomb_tcm, d.obse_tcd",
         "[TIPOCOMP_PRIN] v inner join [TIPOCOMP_DETA] d on d.tcom_rgt = v.tcom_rgt", {"v.nomb_tcm"},
         F::WhenNotEmpty, "v.atcm_tcm", "v.anul", "v.nomb_tcm"},
        {"TENT", "TIPOS DE ENTIDAD", types, "v.tent_ten, v.nomb_ten, v.obse_ten", "[TIPOENTI_PRIN] v",
         {"v.tent_ten", "v.nomb_ten"}, F::None, {}, "v.anul", "v.nomb_ten"},
        {"TICK", "TICKETS",
         {{"Nº Ticket", 1035},
          {"Fecha", 1180},
          {"Paciente", 2230},
          {"Profesional", 2650},
          {"FP", 220, 'C'},
          {"Importe", 995, 'R'}},
         "v.tick_tck, v.fech_tck, p.nomb_pac, f.nomb_prf, v.fpag_tck, v.impo_tck",
         "[TICKETS_PRIN] v" + patient + " left join [PROFESIO_PRIN] f on f.prof_rgt = v.prof_rgt",
         {"p.paci_pac", "p.nomb_pac", "f.nomb_prf"}, F::None, {}, "v.anul", "v.fech_tck desc"},
        // The title depends on the filter: "INGRESOS", "TRASLADOS" or "EGRESOS".
        {"TRAN", "",
         {{"Número", 840},
          {"Fecha", 1180},
          {"CUIC", 935},
          {"Apellido y Nombre", 2860},
          {"Plaza", 1720},
          {"Fecha de Ingreso", 1850},
          {"Fecha de Egreso", 1785}},
         "v.tran_tra, v.fech_tra, p.paci_pac, p.nomb_pac, z.nomb_pla, v.fech_tra_ingr, v.fech_tra_egre",
         "[TRANSITO_PRIN] v" + patient + " left join [PLAZAS_PRIN] z on z.plaz_rgt = v.plaz_rgt_dest",
         {"v.tran_tra", "p.paci_pac", "p.nomb_pac", "z.nomb_pla"}, F::Required, "v.tipo_tra", "v.anul", "v.tran_tra"},
        // Besides the kind, only users below the searcher's level, and the searcher.
        {"USUA", "USUARIOS", {{"Código", 1110}, {"Nombre*", 3560}, {"Niv.", 440, 'R'}, {"Correo Electrónico", 2970}},
         "v.usua_usu, v.nomb_usu, v.acce_usu, d.mail_usd",
         "[USUARIOS_PRIN] v inner join [USUARIOS_DETA] d on d.usua_rgt = v.usua_rgt", {"v.usua_usu", "v.nomb_usu"},
         F::Special, "v.tipo_usu", "v.anul", "v.nomb_usu"},

        // Masters whose fields ask for a search of their own, built like the others.
        {"CARP", "CARPETAS", {{"Código", 1335}, {"Descripción", 6160}}, "v.carp_cpt, v.nomb_cpt", "[CARPETAS_PRIN] v",
         {"v.carp_cpt", "v.nomb_cpt"}, F::None, {}, "v.anul", "v.nomb_cpt"},
        {"CCNT", "CENTROS CONTABLES", codeNameObse, "v.ccnt_ccn, v.nomb_ccn, v.obse_ccn", "[CENTCONT_PRIN] v",
         {"v.ccnt_ccn", "v.nomb_ccn"}, F::None, {}, "v.anul", "v.nomb_ccn"},
        {"INDI", "INDICADORES CONTABLES", codeNameObse, "v.iacn_iac, v.nomb_iac, v.obse_iac", "[INDICONT_PRIN] v",
         {"v.iacn_iac", "v.nomb_iac"}, F::None, {}, "v.anul", "v.nomb_iac"},
        {"LIST", "LISTAS DE PRECIOS", codeNameObse, "v.list_lis, v.nomb_lis, v.obse_lis", "[LISTPREC_PRIN] v",
         {"v.list_lis", "v.nomb_lis"}, F::None, {}, "v.anul", "v.nomb_lis"},
        {"MONE", "MONEDAS", codeNameObse, "v.mone_mon, v.nomb_mon, v.obse_mon", "[MONEDAS_PRIN] v",
         {"v.mone_mon", "v.nomb_mon"}, F::None, {}, "v.anul", "v.nomb_mon"},
        {"PUNT", "PUNTOS DE VENTA", codeNameObse, "v.punt_pun, v.nomb_pun, v.obse_pun", "[PUNTVENT_PRIN] v",
         {"v.punt_pun", "v.nomb_pun"}, F::WhenNotEmpty, "v.sucu_pun", "v.anul", "v.punt_pun"},
        // An area code, or "*" for every area.
        {"TDAT", "TIPOS DE DATOS", codeNameObse, "v.tdat_tdt, v.nomb_tdt, v.obse_tdt", "[TIPODATO_PRIN] v",
         {"v.tdat_tdt", "v.nomb_tdt"}, F::Special, "v.area_tdt", "v.anul", "v.nomb_tdt"},
        {"TVAL", "TIPOS DE VALORES", codeNameObse, "v.tval_tvl, v.nomb_tvl, v.obse_tvl", "[TIPOVALO_PRIN] v",
         {"v.tval_tvl", "v.nomb_tvl"}, F::None, {}, "v.anul", "v.nomb_tvl"},
        {"UBIC", "UBICACIONES", {{"Código", 1425}, {"Almacén", 3020}, {"Prioridad", 1080, 'R'}},
         "v.ubic_alu, a.nomb_alm, v.prio_alu", "[ALMACENE_UBIC] v inner join [ALMACENE_PRIN] a on a.alma_rgt = v.alma_rgt",
         {"v.ubic_alu"}, F::WhenNotEmpty, "a.alma_alm", "v.anul", "v.ubic_alu"},
    };
}

} // namespace

// Hands out one shared list by constant reference. It is never changed after it is built and lives
// until the program ends, so pointers to its entries stay valid between calls.
const QList<SearchEntry>& searchCatalogue()
{
    // Built on the first call and kept; the language guarantees that this happens once even when
    // several threads arrive together. Later calls only return the reference.
    static const QList<SearchEntry> entries = build();
    return entries;
}

// The code must match exactly, with letter case and blanks counting: "arti" or "ARTI " finds
// nothing. The result points into the shared list, so the caller does not own it and must test it
// for null before passing the entry on to searchStatement or searchTitle, which take a reference.
const SearchEntry* searchEntry(const QString& code)
{
    // The loop variable has to be a reference: with a copy, the address returned would be that of
    // a local object gone on return. The list is not in alphabetical order throughout, as CARP
    // follows USUA, so it is walked from the start; a code entered twice would yield its first
    // entry.
    for (const SearchEntry& e : searchCatalogue())
        if (e.code == code)
            return &e;
    // An empty code ends here too, since no entry has one, and so does a column layout, because
    // none of the codes holds a "|".
    return nullptr;
}

// RESE and TRAN have an empty title in the catalogue because both read the same table and tell its
// kinds apart by the filter, which searchStatement compares with v.tipo_tra. The caption is
// therefore worked out here from that same filter, compared exactly and without trimming.
QString searchTitle(const SearchEntry& entry, const QString& filter)
{
    // "RES" gives "RESERVAS DE PLAZAS"; any other filter, an empty one included, gives
    // "DESHABILITACIONES DE PLAZAS". The parentheses are needed because + binds tighter than ?:,
    // and without them the ending would be joined to the second word only.
    if (entry.code == QLatin1String("RESE"))
        return (filter == QLatin1String("RES") ? QStringLiteral("RESERVAS") : QStringLiteral("DESHABILITACIONES"))
               + QStringLiteral(" DE PLAZAS");
    // "ING" and "TRA" have their own words and everything else falls through to "EGRESOS". That
    // includes an empty filter, for which the statement lists no rows, as the entry's filter is
    // Required and an empty value is bound as null.
    if (entry.code == QLatin1String("TRAN"))
        return filter == QLatin1String("ING")   ? QStringLiteral("INGRESOS")
               : filter == QLatin1String("TRA") ? QStringLiteral("TRASLADOS")
                                                : QStringLiteral("EGRESOS");
    // For the other entries the filter plays no part in the title. A new entry whose title depends
    // on its filter needs a branch above; left with an empty title, it would return an empty
    // string here.
    return entry.title;
}

} // namespace velmor
