/*
 * Seeds the start of a new environment: the menu tree is copied from the reference, while the
 * small masters, the work groups and the built-in users come from literal arrays compiled in here.
 * Inco_prs() walks the table list of defaultMasters() and hands it on table by table; Inco_usu()
 * walks builtIns and writes each entry with an insert followed by an update. Each function first
 * empties its own main and detail tables, then writes. Both return false at the first step that
 * fails, and neither opens or rolls back a transaction, so earlier writes are left to the caller.
 */
#include "admin/logic/seed_menu.h"

#include "admin/logic/seedcopy.h"
#include "admin/logic/seeding.h"
#include "core/connection.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "core/ui.h"

#include <QList>
#include <QVariant>

namespace velmor {

namespace {

// Values and columns are paired by position alone, so each row must hold as many values as
// `columns` names, in the same order. In SECTORES_PRIN the row {"CN", "CONSULTORIOS", 1} gives
// sect_sec, nomb_sec and soli_sec.
struct LiteralTable {
    // Table and column names are read as Latin-1 in Inco_prs(), so they must stay plain ASCII;
    // accented text belongs in `rows`.
    const char* table;
    const char* columns;
    QList<QVariantList> rows;
};

// Decodes as UTF-8 because the names carry accents: read as Latin-1, the two bytes of the "Á" in
// "ANÁLISIS" would turn into two characters.
QVariant t(const char* text) { return QString::fromUtf8(text); }

// The list is built on the first call and shared by reference afterwards. Its order is the order
// in which the tables are written.
const QList<LiteralTable>& defaultMasters()
{
    static const QList<LiteralTable> masters{
        {"SECTORES_PRIN",
         "sect_sec, nomb_sec, soli_sec",
         {{t("CN"), t("CONSULTORIOS"), 1}, {t("TR"), t("TURNOS"), 1}, {t("AN"), t("ANÁLISIS"), 1}}},
        {"SERVICIO_PRIN",
         "serv_srv, nomb_srv, hoja_srv, exte_srv",
         {{t("H"), t("HEMOTERÁPIA"), 1, 1},
          {t("L"), t("LABORATORIO"), 1, 1},
          {t("R"), t("RADIOLOGÍA"), 1, 1},
          {t("M"), t("MEDICINA NUCLEAR"), 1, 1}}},
        {"TITULOS_PRIN",
         "titu_tit, nomb_tit",
         {{t("Dr"), t("DOCTOR")},
          {t("Dra"), t("DOCTORA")},
          {t("Lic"), t("LICENCIADO/A")},
          {t("Sr"), t("SEÑOR")},
          {t("Sra"), t("SEÑORA")}}},
        {"TIPORDEN_PRIN",
         "tord_tor, nomb_tor",
         {{t("R"), t("RADIOLOGÍA")}, {t("L"), t("LABORATORIO")}, {t("I"), t("INTERCONSULTA")}, {t("O"), t("OTROS")}}},
        {"COMPLEJI_PRIN", "comp_cmp, nomb_cmp", {{t("A"), t("ALTA")}, {t("M"), t("MEDIANA")}, {t("B"), t("BAJA")}}},
        {"MOTICATU_PRIN",
         "mctu_mct, nomb_mct",
         {{t("EO"), t("ERROR DE OPERACIÓN")},
          {t("CH"), t("CAMBIO DE HORARIO")},
          {t("IA"), t("IMPOSIBILIDAD DE ASISTENCIA")},
          {t("SM"), t("SIN MOTIVO")},
          {t("IP"), t("INASISTENCIA DEL PROFESIONAL")}}},
        {"MOTIDPLA_PRIN",
         "mdpl_mdp, nomb_mdp",
         {{t("RP"), t("REPARACIÓN")},
          {t("LM"), t("LIMPIEZA")},
          {t("TM"), t("TAREAS DE MANTENIMIENTO")},
          {t("CT"), t("CUARENTENA")}}},
        {"TIPODOCU_PRIN",
         "tdoc_tdc, nomb_tdc",
         {{t("DU"), t("DOCUMENTO ÚNICO")},
          {t("LE"), t("LIBRETA ENROLAMIENTO")},
          {t("LC"), t("LIBRETA CÍVICA")},
          {t("CI"), t("CÉDULA DE IDENTIDAD")},
          {t("PS"), t("PASAPORTE")}}},
        {"ESTCIVIL_PRIN",
         "esta_civ, nomb_civ",
         {{t("S"), t("SOLTERO/A")},
          {t("C"), t("CASADO/A")},
          {t("V"), t("VIUDO/A")},
          {t("D"), t("DIVORCIADO/A")},
          {t("B"), t("CONCUBINATO")}}},
        {"FORMPAGO_PRIN", "fpag_fpg, nomb_fpg", {{t("E"), t("EFECTIVO")}, {t("B"), t("BONO")}}},
        {"PARAMETR_VELM",
         "usua_pax, vers_pax, nume_pax_paci, bloq_pax, mens_pax",
         {{t("GENERALES"), t("1.00"), t("A"), 1, 1}}},
        {"TIPOCARG_PRIN",
         "tcrg_tcr, nomb_tcr, exis_tcr",
         {{t("P"), t("PRACTICA"), 0}, {t("M"), t("MEDICAMENTO"), 1}, {t("O"), t("OTROS"), 0}}},
    };
    return masters;
}

// `kind` is "G" for a work group and "U" for a user, and it decides in Inco_usu() whether a
// password and a parent group are written. `level` is text although it holds a digit, because it
// goes into the statement as a text literal.
struct BuiltIn {
    const char* code;
    const char* name;
    const char* kind;
    const char* level;
};

const BuiltIn builtIns[] = {
    {"TODO", "TODOS LOS USUARIOS", "G", "0"}, {"PROF", "PROFESIONALES", "G", "0"},
    {"ADMI", "ADMINISTRACIÓN", "G", "0"},     {"ENFE", "ENFERMERÍA", "G", "0"},
    {"SUPER", "SUPER USUARIO", "U", "8"},     {"DOCTOR", "PROFESIONAL MÉDICO", "U", "8"},
    {"USUARIO", "USUARIO NORMAL", "U", "6"},
};

} // namespace

bool Inco_prs()
{
    // The copy starts from empty tables, so codes left by an earlier run cannot collide with the
    // delivered ones. PRESTACI_USUA is emptied as well and nothing here fills it again.
    if (!Elim_sql(QStringLiteral("delete from [PRESTACI_PRIN]"))
        || !Elim_sql(QStringLiteral("delete from [PRESTACI_USUA]")))
        return false;
    // The menu codes stay as delivered: every part of the program opens a form by its code.
    if (!Seed_copy(QStringLiteral("PRESTACI_PRIN"), {{QStringLiteral("pres_prs")},
                                                     {QStringLiteral("pres_prs_madr")},
                                                     {QStringLiteral("nomb_prs")},
                                                     {QStringLiteral("orde_prs")},
                                                     {QStringLiteral("tipo_prs")},
                                                     {QStringLiteral("esta_prs")}}))
        return false;
    // The masters follow only when the menu has been copied, and the first table that fails ends
    // the loop, leaving the later ones unwritten.
    for (const LiteralTable& table : defaultMasters())
        if (!Seed_fix(QLatin1String(table.table), QLatin1String(table.columns), table.rows))
            return false;
    return true;
}

// The insert carries the code alone and the update fills in the rest. That order matters: the
// detail row made on insert is what the closing updates of USUARIOS_DETA work on.
bool Inco_usu()
{
    if (!Elim_sql(QStringLiteral("delete from [USUARIOS_PRIN]"))
        || !Elim_sql(QStringLiteral("delete from [USUARIOS_DETA]")))
        return false;
    for (const BuiltIn& b : builtIns) {
        const QString code = QString::fromUtf8(b.code);
        // The insert trigger writes the detail row.
        if (!Grab_sql(QStringLiteral("insert into [USUARIOS_PRIN] (usua_usu) values (%1)").arg(Lite_txt(code))))
            return false;
        // This is only the common head of the statement; each branch below adds its own columns
        // and then `where`. Run as it stands, it would rename every user. The three values are
        // passed in one arg() call, so a "%1" inside a name would not be substituted again.
        const QString set = QStringLiteral("update [USUARIOS_PRIN] set nomb_usu = %1, acce_usu = %2, tipo_usu = %3")
                                .arg(Lite_txt(QString::fromUtf8(b.name)), Lite_txt(QString::fromUtf8(b.level)),
                                     Lite_txt(QString::fromUtf8(b.kind)));
        const QString where = QStringLiteral(" where usua_usu = ") + Lite_txt(code);
        const bool group = *b.kind == 'G';
        // The password travels only as a bound parameter and is hashed by the server; an empty one
        // leaves Null. It is stored as the login box sends what is typed: upper case, trimmed. The group goes by key
        // too, as the menu reads it; the professional is linked when the demonstration professional is written.
        const bool ok = group
                            ? Grab_sql(set + QStringLiteral(", clav_usu = Null") + where)
                            : Grab_prm(set
                                           + QStringLiteral(
                                               ", clav_usu = ClaveUsuario($1), usua_usu_grup = 'TODO', usua_rgt_grup = "
                                               "(select g.usua_rgt from [USUARIOS_PRIN] g where g.usua_usu = 'TODO')")
                                           + where,
                                       {Norm_txt(seedInitialPassword())});
        if (!ok)
            return false;
    }
    // The initial password opens the history as a given entry ("*"): the login still asks for a
    // password of the user's own, and that one may never be the initial password again.
    if (!Grab_sql(QStringLiteral("update [USUARIOS_DETA] d set ucla_usd = '*' || u.clav_usu || ',' "
                                 "from [USUARIOS_PRIN] u where u.usua_rgt = d.usua_rgt and u.clav_usu is not null")))
        return false;
    // Neither update needs a where clause, since the tables were emptied at the start and hold
    // just the entries of the loop, groups included. The validity begins a day before the server's
    // local time, so the entries are already valid when the seeding ends, and it lasts 3650 days,
    // about ten years.
    return Grab_sql(QStringLiteral("update [USUARIOS_PRIN] set vali_usu_inic = localtimestamp - interval '1 day', "
                                   "vali_usu_fina = localtimestamp + interval '3650 days'"))
           && Grab_sql(
               QStringLiteral("update [USUARIOS_DETA] set cone_usd = 0, mens_usd = 0, audi_usd = 0, barr_usd = 0"));
}

} // namespace velmor
