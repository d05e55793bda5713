/*
 * Brings an environment's tables from the version it records to that of the program, one version
 * at a time, and then has the server side built again. Actu_ver walks the list of upgradeSteps;
 * for each step that starts at the environment's version it drops views and triggers, changes the
 * tables, stores the new version and, for the step that reaches the program's version, rebuilds,
 * all in one transaction. The steps themselves are flat lists of calls on a Step object, which
 * remembers the first failure and skips everything after it. Within a step the order of calls
 * matters: data is copied out of a column or table before that column is dropped or that table is
 * moved away.
 */
#include "schema/upgrade.h"

#include "core/dialect.h"
#include "core/literals.h"
#include "core/login.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "core/transaction.h"
#include "core/ui.h"
#include "schema/builders.h"
#include "schema/ddl.h"
#include "schema/definitions.h"
#include "schema/rebuild.h"
#include "schema/server.h"

namespace velmor {

namespace {

// The statements of one step, run in order until the first one that fails; the step's
// transaction then rolls all of them back.
class Step {
public:
    explicit Step(ConnectionPtr c) : c_(std::move(c)) {}
    bool ok() const { return ok_; }

    // Every helper ends here or makes the same test of ok_, so a step can be written without
    // checking each call: after a failure the remaining calls do nothing, and ok() reports it at
    // the end.
    void sql(const QString& text)
    {
        if (ok_)
            ok_ = Grab_sql(text, false, c_);
    }
    // "COLUMN type [NOT] NULL", in the system's types; with a start value, every row gets it.
    void add(const QString& table, const QString& column, const QString& start = {})
    {
        // An empty result means that the step had already failed or that the text was refused; in
        // both cases ok_ is false by now, so returning is enough.
        const auto c = parse(column);
        if (!c)
            return;
        // add("PARAMETR_PRIN", "MINT_PAR smallint NULL", "0") sends the ALTER TABLE and then
        // "update PARAMETR_PRIN set MINT_PAR = 0". The column is added before any row has its
        // value, and PostgreSQL refuses a NOT NULL column without a default on a table with rows;
        // such a column is added as NULL, filled and then passed to retype, as SUCU_TCP is in step
        // 2.05.
        sql(QStringLiteral("ALTER TABLE %1 ADD %2 %3%4")
                .arg(table, c->name, schema::ddl::pgType(c->parsedType),
                     c->allowsNull() ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL")));
        // The start value is SQL put in as it stands, without quoting: it can be a literal or an
        // expression over the row's other columns, as the case over punt_tcm in step 2.01.
        if (!start.isEmpty())
            sql(QStringLiteral("update %1 set %2 = %3").arg(table, c->name, start));
    }
    // The column takes exactly the type and nullability given.
    void retype(const QString& table, const QString& column)
    {
        const auto c = parse(column);
        if (!c)
            return;
        const QString type = schema::ddl::pgType(c->parsedType);
        const QString head = QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 ").arg(table, c->name);
        // The explicit cast converts the values already stored. One that cannot be converted fails
        // the step, but a text longer than a varchar(n) is cut without an error, as PostgreSQL
        // does in explicit casts.
        sql(head + QStringLiteral("TYPE %1 USING %2::%1").arg(type, c->name));
        // SET NOT NULL fails if a row still holds null, so callers fill or delete such rows first.
        sql(head + (c->allowsNull() ? QStringLiteral("DROP NOT NULL") : QStringLiteral("SET NOT NULL")));
    }
    // PostgreSQL removes the indexes and constraints over a column together with it, so a key that
    // must survive may not include the dropped column.
    void drop(const QString& table, const QString& column)
    {
        sql(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, column));
    }
    // The table in its current definition, except the columns given ("COLUMN type NULL"),
    // which replace those of the same name, and those left out.
    void create(const QString& table, const QStringList& replaced = {}, const QStringList& omitted = {})
    {
        if (!ok_)
            return;
        // The definition is the one this program carries, not the one of the step's version. A
        // column that a later call adds must therefore be left out here, or the ADD would find it
        // already there; a type that a later step changes is given in the replaced list. A table
        // name without a definition fails the step.
        const schema::Table* t = schema::Definitions::instance().table(table);
        if (!t) {
            ok_ = false;
            return;
        }
        // The changes are made on a copy, since the definitions are shared by the whole program.
        schema::Table made = *t;
        // A replacement takes the place of the column with its name, in any letter case, so the
        // column order stays. One that matches no column changes nothing.
        for (const QString& r : replaced)
            if (const auto c = parse(r))
                for (schema::Column& col : made.columns)
                    if (col.name.compare(c->name, Qt::CaseInsensitive) == 0)
                        col = *c;
        made.columns.removeIf(
            [&](const schema::Column& col) { return omitted.contains(col.name, Qt::CaseInsensitive); });
        // Tested again because a replacement that could not be parsed has failed the step in the
        // meantime.
        if (ok_)
            ok_ = Crea_tbl(c_, made);
    }
    // The primary key and indexes of the table's current definition.
    void keys(const QString& table)
    {
        for (const schema::KeyDef* k : schema::Definitions::instance().keysOf(table))
            if (ok_)
                ok_ = Crea_idx(c_, *k);
    }
    // For a key whose name and columns the step states itself, in place of those in the current
    // definition that keys() reads.
    void key(const QString& table, const QString& name, const QString& columns)
    {
        if (ok_)
            ok_ = Crea_idx(c_, table, name, columns, QString());
    }
    // A table the environment no longer uses leaves it with its rows: they go on in a schema of
    // their own, out of the way of the environment's structure.
    void retire(const QString& table)
    {
        // Runs for each retired table, so it must accept a schema that an earlier call has made.
        // The move takes the table's indexes and constraints along, and fails if the schema
        // already holds a table of that name.
        sql(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(retiredTablesSchema()));
        sql(QStringLiteral("ALTER TABLE %1 SET SCHEMA %2").arg(table, retiredTablesSchema()));
    }

private:
    // Reads the text of exactly one column. Text that cannot be read, or that holds several
    // columns, is reported and fails the step before any statement is sent for it.
    std::optional<schema::Column> parse(const QString& column)
    {
        if (!ok_)
            return std::nullopt;
        QString error;
        const auto cols = parseColumnList(column, &error);
        if (!cols || cols->size() != 1) {
            Mens_box(error, MB::Critical);
            ok_ = false;
            return std::nullopt;
        }
        return cols->first();
    }

    ConnectionPtr c_;
    // Goes from true to false at the first failure and never back.
    bool ok_ = true;
};

bool step201(const ConnectionPtr& c)
{
    Step s(c);
    s.add("COMPVENC_PRIN", "ECMP_RGT int NULL");
    s.add("ESTACOMP_PRIN", "REST_ECM int NULL", "0");
    s.create("ESTACOMP_USUA");
    s.create("MERCADOS_USUA");
    s.add("LISTPREC_ARTI", "VALI_LPA_INIC smalldatetime NULL");
    s.add("LISTPREC_ARTI", "VALI_LPA_FINA smalldatetime NULL");
    s.add("VALORES_DETA", "USUA_RGT_CONC int NULL");
    // The user's key replaces the user's name, and has to be looked up before the name is dropped
    // on the next line. A name that no user has leaves null; a name held by two users would make
    // the subquery return two rows and fail the step.
    s.sql("update VALORES_DETA set USUA_RGT_CONC = (select u.usua_rgt from [USUARIOS_PRIN] u "
          "where u.usua_usu = VALORES_DETA.usua_vad_conc)");
    s.drop("VALORES_DETA", "USUA_VAD_CONC");
    s.add("MERCADOS_PRIN", "REST_MER smallint NULL", "0");
    // 'S' gives 1, and anything else, null included, gives 0. PUNT_TCM stays until step 2.05,
    // which derives the flag from it once more.
    s.add("TIPOCOMP_PRIN", "EMIS_TCM smallint NULL", "case when punt_tcm = 'S' then 1 else 0 end");
    s.add("TIPOCOMP_RELA", "OBLI_TCR_EXIS smallint NULL");
    s.retype("MENSAJES_PRIN", "FECH_MNS smalldatetime NULL");
    s.add("PARAMETR_PRIN", "RESP_PAR varchar(124) NULL");
    return s.ok();
}

// A menu item the step brings, unless the environment has it already.
void menuItem(Step& s, const QString& code, const QString& name, const QString& parent)
{
    // The select has no table, so it yields one row, or none when the code exists; an item already
    // there keeps its own name, parent and order.
    s.sql(QStringLiteral("insert into PRESTACI_PRIN (pres_prs, nomb_prs, pres_prs_madr, orde_prs, tipo_prs, esta_prs) "
                         "select %1, %2, %3, 0, 'P', 'A' "
                         "where not exists (select 1 from PRESTACI_PRIN where pres_prs = %1)")
              .arg(Lite_txt(code), Lite_txt(name), Lite_txt(parent)));
}

bool step202(const ConnectionPtr& c)
{
    Step s(c);
    s.add("PRACTICA_PRIN", "FMPR_RGT int NULL");
    s.add("PRACTICA_PRIN", "IMPO_PRA decimal(12,2) NULL");
    // Written to every study: one whose aten_rgt matches no row of ATENCION_PRIN ends with a null
    // prof_rgt, whatever it held before.
    s.sql("update ESTUDIOS_PRIN set prof_rgt = (select a.prof_rgt from ATENCION_PRIN a "
          "where a.aten_rgt = ESTUDIOS_PRIN.aten_rgt)");
    menuItem(s, "GQ", QStringLiteral("Familias de Prácticas"), "G");
    s.create("FAMIPRAC_PRIN");
    s.keys("FAMIPRAC_PRIN");
    menuItem(s, "GNE", QStringLiteral("Por Profesional y Familia de Prácticas"), "GN");
    return s.ok();
}

bool step204(const ConnectionPtr& c)
{
    Step s(c);
    s.add("PARAMETR_PRIN", "MINT_PAR smallint NULL", "0");

    // Article versions, registered in the catalogue beside the article table.
    s.create("ARTICULO_EVOL");
    s.key("ARTICULO_EVOL", "PK_ARTICULO_EVOL_1__11", "ARTI_RGT, ITEM_ARW");
    // The new catalogue row takes its orig_tbl from the article table's row with only the table
    // name changed. With several article rows the one of lowest tabl_rgt serves; with none,
    // nothing is inserted.
    s.sql("insert into TABLAS_PRIN (tabl_tbl, nomb_tbl, orig_tbl) "
          "select 'ARTICULO_EVOL', 'ARTICULO_EVOL', replace(orig_tbl, 'ARTICULO_PRIN', 'ARTICULO_EVOL') "
          "from TABLAS_PRIN where tabl_tbl = 'ARTICULO_PRIN' "
          "and not exists (select 1 from TABLAS_PRIN where tabl_tbl = 'ARTICULO_EVOL') "
          "order by tabl_rgt limit 1");
    // Only the rows of level '1' are carried over. This has to run before ESTRUCTU_EVOL is retired
    // below, while its unqualified name still finds it.
    s.sql("insert into ARTICULO_EVOL (arti_rgt, item_arw, letr_arw, desc_arw, fech_arw, usua_arw_prep, "
          "usua_arw_revi, usua_arw_auto) select arti_rgt, item_esv, letr_esv, desc_esv, fech_esv, usua_esv_prep, "
          "usua_esv_revi, usua_esv_auto from ESTRUCTU_EVOL where nive_esv = '1'");

    // Structures with validity.
    for (const char* t : {"ARTICULO_NESA", "ESTRARTI_PRIN", "ESTRNIVE_PRIN"}) {
        s.create(t);
        s.keys(t);
    }
    // One row for each distinct level in use: '2' on any number of rows gives a single 'NIVEL 2'.
    // ESTRUCTU_EXPL is also retired further down, so it is read here.
    s.sql("insert into ESTRNIVE_PRIN (nesa_esn, nomb_esn) "
          "select distinct nive_ese, 'NIVEL ' || nive_ese from ESTRUCTU_EXPL");

    // Traceability; COMPTRAZ_PRIN gets its warehouse at the end of the table, further down.
    s.create("COMPTRAZ_PRIN", {}, {"ALMA_RGT"});
    s.create("TRAZABIL_PRIN");
    s.create("EXISTENC_TRAZ");

    // Paperwork and circuits.
    const QStringList paperwork = {"TIPOTRAM_PRIN", "TRAMITES_PRIN", "TRAMITES_USUA", "CIRCUITO_PRIN"};
    for (const QString& t : paperwork)
        s.create(t);
    for (const QString& t : paperwork)
        s.keys(t);

    s.add("AREATCOM_OBJE", "PROM_ATO_VISI smallint NULL", "0");
    s.add("ARTICULO_DETA", "MRP1_ARD smallint NULL", "0");
    s.add("ARTICULO_DETA", "LEAD_ARD smallint NULL", "0");

    // Lots become traceability.
    const QList<QStringList> lots = {
        {"ARTICULO_DETA", "TRAZ_ARD", "LOTE_ARD"},
        {"TIPOARTI_PRIN", "TRAZ_TAR", "LOTE_TAR"},
        {"TIPOCOMP_EXIS", "TRAZ_TCX", "LOTE_TCX"},
    };
    // Each entry is table, new column, old column. For the first one, TRAZ_ARD is added, filled
    // from LOTE_ARD, and only then is LOTE_ARD dropped.
    for (const QStringList& l : lots) {
        s.add(l[0], l[1] + " smallint NULL");
        s.sql(QStringLiteral("update %1 set %2 = %3").arg(l[0], l[1], l[2]));
        s.drop(l[0], l[2]);
    }
    s.add("TIPOCOMP_EXIS", "TRAZ_TCX_INGR smallint NULL", "0");

    // ESTRUCTU_EVOL and ESTRUCTU_EXPL have been copied from above; a statement that reads one of
    // these tables by its plain name belongs before this loop.
    for (const char* t :
         {"COMPROBA_OBSE", "ESTRUCTU_DETA", "ESTRUCTU_EQUI", "ESTRUCTU_EVOL", "ESTRUCTU_EXPL", "ESTRUCTU_PRIN"})
        s.retire(t);

    s.add("COMPROBA_DETA", "IDTR_COD varchar(40) NULL");
    s.add("COMPROBA_DETA", "OBSE_COD varchar(32) NULL");
    s.add("COMPROBA_DETA", "DETA_COD text NULL");
    s.add("COMPTRAZ_PRIN", "ALMA_RGT int NULL");
    s.add("ARTICULO_ENTI", "INTE_ARE smallint NULL");
    s.add("ARTICULO_ENTI", "CANT_ARE smallint NULL");
    s.add("ARTICULO_ENTI", "VALI_ARE_INIC smalldatetime NULL");
    s.add("ARTICULO_ENTI", "VALI_ARE_FINA smalldatetime NULL");
    s.add("ARTICULO_ENTI", "DETA_ARE text NULL");

    // Stock states by key. A stock row whose state is unknown cannot be keyed and goes.
    s.add("COMPEXIS_PRIN", "EEXI_RGT int NULL");
    // The key columns start as null: they are filled from the state codes by the loop below, and
    // the code columns are dropped only at the end of the step.
    s.add("EXISTENC_PRIN", "EEXI_RGT int NULL");
    s.add("TIPOCOMP_EXIS", "EEXI_RGT_PRIN int NULL");
    s.add("TIPOCOMP_EXIS", "EEXI_RGT_SECU int NULL");
    const QList<QStringList> states = {
        {"COMPEXIS_PRIN", "eexi_rgt", "eexi_coe"},
        {"EXISTENC_PRIN", "eexi_rgt", "eexi_exi"},
        {"TIPOCOMP_EXIS", "eexi_rgt_prin", "eexi_tcx_prin"},
        {"TIPOCOMP_EXIS", "eexi_rgt_secu", "eexi_tcx_secu"},
    };
    // Each entry is table, new key column, old code column. The second one sends "update
    // EXISTENC_PRIN t set eexi_rgt = e.eexi_rgt from [ESTAEXIS_PRIN] e where e.eexi_eex =
    // t.eexi_exi". Rows whose code matches no state are not touched and keep null.
    for (const QStringList& st : states)
        s.sql(QStringLiteral("update %1 t set %2 = e.eexi_rgt from [ESTAEXIS_PRIN] e where e.eexi_eex = t.%3")
                  .arg(st[0], st[1], st[2]));
    s.sql("delete from EXISTENC_PRIN where EEXI_RGT is null");
    // Possible only after the delete above. The other tables keep their rows without a state, so
    // their columns stay nullable.
    s.retype("EXISTENC_PRIN", "EEXI_RGT int NOT NULL");

    s.create("CONTACTO_PRIN");
    s.create("ESTATRAM_PRIN");
    s.create("ESTATRAM_USUA");
    s.add("PARAMETR_PRIN", "TRAZ_PAR smallint NULL");
    s.add("PARAMETR_PRIN", "MASC_PAR_TRAZ varchar(16) NULL");
    s.add("PARAMETR_PRIN", "NUME_RGT_TRAZ int NULL");
    s.sql("update PARAMETR_PRIN set TRAZ_PAR = 0");
    s.add("ARTICULO_DETA", "MASC_ARD_TRAZ varchar(16) NULL");
    s.add("ARTICULO_DETA", "NUME_RGT_TRAZ int NULL");
    // The same name as the column dropped in the lots loop, but a new column: it starts as null on
    // every row and takes nothing from the old values, which are now in TRAZ_ARD. It could not be
    // added before that drop.
    s.add("ARTICULO_DETA", "LOTE_ARD smallint NULL");
    s.add("PARAMETR_PRIN", "LOTE_PAR smallint NULL");

    s.retype("ARTICULO_ENTI", "LEAD_ARE smallint NULL");
    s.add("ARTICULO_UNID", "DOMI_ARU varchar(6) NULL");
    s.add("ENTIDADE_DETA", "JURI_RGT int NULL");
    s.add("ENTIDADE_DETA", "CIRC_RGT int NULL");
    s.create("JURISDIC_PRIN");
    s.add("NUMERADO_PRIN", "IDTR_NUM varchar(40) NULL");

    // Promotions and vouchers keep their dates to the second here; step 2.05 narrows them.
    s.create("PROMOCIO_ALTE", {"VALI_PRL_INIC datetime NULL", "VALI_PRL_FINA datetime NULL"});
    s.create("PROMOCIO_ARTI");
    s.add("TIPOARTI_PRIN", "REST_TAR smallint NULL", "0");
    s.create("TIPOARTI_USUA");
    s.add("TIPOCOMP_DETA", "OMIS_TCD_ARTI smallint NULL");
    s.add("TIPOCOMP_DETA", "AUTO_TCD_ARTI smallint NULL");
    s.sql("update TIPOCOMP_DETA set OMIS_TCD_ARTI = 0, AUTO_TCD_ARTI = 0");
    s.add("TIPOVALO_PRIN", "GCMP_TVL smallint NULL");
    s.add("TIPOVALO_PRIN", "TCOM_RGT int NULL");
    s.sql("update TIPOVALO_PRIN set GCMP_TVL = 0");
    s.add("VALORES_DETA", "COMP_RGT int NULL");
    s.create("TIPOVOUC_PRIN");
    s.create("TIPOVOUC_USUA");
    s.create("VOUCHERS_PRIN", {"FECH_VOU datetime NULL", "FECH_VOU_VENC datetime NULL", "FECH_VOU_LIBE datetime NULL",
                               "FECH_VOU_CONS datetime NULL"});
    s.create("VOUCHERS_ARTI", {"FECH_VOA datetime NULL"});
    s.drop("ARTICULO_INGE", "NIVE_ARI_ESTR");
    s.drop("ARTICULO_INGE", "NIVE_ARI_RUTA");

    // These keys are over EEXI_RGT, so the drops of the old code columns that follow do not take
    // them away.
    s.key("COMPEXIS_PRIN", "EEXI_COE", "EEXI_RGT");
    s.key("EXISTENC_PRIN", "PK_EXISTENC_PRIN_1__11", "ALMA_RGT, ARTI_RGT, EEXI_RGT");
    s.drop("COMPEXIS_PRIN", "EEXI_COE");
    s.drop("EXISTENC_PRIN", "EEXI_EXI");
    s.drop("TIPOCOMP_EXIS", "EEXI_TCX_PRIN");
    s.drop("TIPOCOMP_EXIS", "EEXI_TCX_SECU");

    // Starts at 0 for every row; the next statement raises it to 1 where copi_tcd is positive, so
    // a null, zero or negative copi_tcd leaves 0.
    s.add("TIPOCOMP_DETA", "SALI_TCD smallint NULL", "0");
    s.sql("update TIPOCOMP_DETA set SALI_TCD = 1 where copi_tcd > 0");
    s.create("AUTORIZA_PRIN");
    s.create("AUTORIZA_USUA");
    s.add("USUARIOS_DETA", "REST_USD smallint NULL");
    // A user with at least one row in PRESTACI_USUA gets 1, and one without any gets 0, so no row
    // keeps the null it was added with.
    s.sql("update USUARIOS_DETA set REST_USD = case when exists (select 1 from PRESTACI_USUA p "
          "where p.usua_rgt = USUARIOS_DETA.usua_rgt) then 1 else 0 end");
    return s.ok();
}

// The notice of what version 2.05 changes, shown for some days after the upgrade.
QString notice205()
{
    static const char* const paragraphs[] = {
        "Siguiendo con el mejoramiento constante del sistema, los artículos y los comprobantes relacionados de "
        "cada comprobante se presentan ahora juntos en una misma solapa.",
        "Sucede lo mismo con la solapa de valores y aplicación, que reúne ahora los valores y sus aplicaciones.",
        "Varios usuarios nos han sugerido poder elegir el orden en que se exhiben las listas de precios en la "
        "consulta de artículos; ahora cada lista tiene su orden de exhibición.",
        "También se ha visto que en ocasiones conviene no mostrar ciertas listas de precios: las listas de "
        "exhibición restringida no aparecen en la consulta de artículos.",
        "Dado que la vigencia general de lista de precios no se utilizaba, ha sido quitada; la vigencia se "
        "indica en cada precio.",
        "Resulta frecuente que un tipo de artículo sea el más usado: los parámetros generales tienen ahora un "
        "tipo de artículo por omisión.",
        "Después de varios meses de éxito de la carga múltiple, se pueden fijar de antemano las listas de "
        "precios que ella propone.",
        "Con el objetivo de mejorar la velocidad del sistema, se ha reestructurado el almacenamiento de la "
        "información, que ocupa además menos espacio.",
        "Para aquellos usuarios que se han acostumbrado a trabajar rápido, un parámetro permite no mostrar el "
        "mensaje de Confirmación Exitosa.",
        "En la consulta general de comprobantes se agregó la columna del localizador y la cantidad de "
        "comprobantes consultados.",
        "En la ventana de consulta de vouchers se agregaron nuevos filtros.",
        "Ampliamos la ventana de Consulta Puntual de Artículos, que suma una solapa de trazabilidad.",
        "En la consulta general de entidades se pueden elegir los perfiles a consultar.",
        "Ahora usted cuenta con la posibilidad de registrar anotaciones sobre las entidades desde la ventana de "
        "trámites.",
        "Se han reestructurado las ventanas de clientes y proveedores, que muestran su historial de operaciones "
        "en una solapa.",
        "En las ventanas de clientes y proveedores se ha agregado la jurisdicción de la entidad.",
        "Hemos realizado un avance sustancial en los campos codificados: la tecla + abre en ellos un menú "
        "contextual.",
        "Un nuevo manejo de estructuras de artículos con vigencia permite planificar los requerimientos de "
        "materiales.",
        "Se ha perfeccionado el control de existencias negativas, que es ahora más estricto.",
        "Se han modificado fuertemente la disposición de las ventanas de comprobantes, clientes, proveedores, "
        "conceptos y estructuras.",
    };
    QStringList out;
    // The literals are read as UTF-8, which their accented letters need.
    for (const char* p : paragraphs)
        out << QString::fromUtf8(p);
    const QString gap = QStringLiteral("\r\n\r\n");
    // Paragraphs are separated by an empty line, and the text closes with a line holding a single
    // full stop: A and B give "A", empty line, "B", empty line, ".".
    return out.join(gap) + gap + QLatin1Char('.');
}

bool step205(const ConnectionPtr& c)
{
    Step s(c);
    s.add("TIPOCOMP_PRIN", "EMIS_TCM_VALI smallint NULL", "0");
    // Overwrites what EMIS_TCM has held since step 2.01. It is the last use of PUNT_TCM, which the
    // next line drops, and the update of EMIS_TCM_VALI after it relies on the result.
    s.sql("update TIPOCOMP_PRIN set EMIS_TCM = case when punt_tcm = 'S' then 1 else 0 end");
    s.drop("TIPOCOMP_PRIN", "PUNT_TCM");
    // An area without a key list holds no "ENT,".
    s.sql("update TIPOCOMP_PRIN t set EMIS_TCM_VALI = 1 where t.emis_tcm = 1 and exists (select 1 from "
          "AREATCOM_PRIN a where a.atcm_atc = t.atcm_tcm and strpos(coalesce(a.clav_atc, ''), 'ENT,') = 0)");
    s.add("PARAMETR_PRIN", "HERR_PAR smallint NULL", "0");
    s.drop("LISTPREC_PRIN", "FECH_LIS");
    s.drop("LISTPREC_PRIN", "AREA_LIS");
    s.drop("MERCADOS_PRIN", "AREA_MER");
    s.add("LISTPREC_PRIN", "OEXH_LIS smallint NULL", "10");
    s.add("PARAMETR_PRIN", "TART_PAR char(3) NULL");
    s.add("PARAMETR_PRIN", "LIST_RGT_CVNT int NULL");
    s.add("PARAMETR_PRIN", "LIST_RGT_CCST int NULL");
    s.sql("update PARAMETR_PRIN set TART_PAR = 'REP'");
    s.add("LISTPREC_PRIN", "EXHI_LIS smallint NULL", "0");
    s.add("TURNOS_LIQU", "FOND_RGT int NULL");

    // Dates to the minute. The closing rebuild makes the keys dropped here again.
    struct Dates {
        const char* table;
        QStringList columns;
        const char* key; // dropped before the column of the same name, or before the first
        // True when the key is a primary key: it is then removed as a constraint of the table,
        // whereas the others are removed as indexes.
        bool primary;
    };
    // For an index, the key must be spelled exactly as one of the columns of its entry, since that
    // match is what triggers the drop; otherwise it would stay during the change.
    const QList<Dates> dates = {
        {"LIQUIMPU_PRIN", {"FECH_LQI", "FECH_LQI_INIC", "FECH_LQI_FINA"}, nullptr, false},
        {"LISTPREC_ARTI", {"FECH_LPA"}, nullptr, false},
        {"LISTPREC_ARTI_HIST", {"FECH_LPH"}, "PK_LISTPREC_ARTI_HIST_1__11", true},
        {"PROMOCIO_PRIN", {"VALI_PRM_INIC", "VALI_PRM_FINA"}, nullptr, false},
        {"PROMOCIO_ALTE", {"VALI_PRL_INIC", "VALI_PRL_FINA"}, nullptr, false},
        {"RECLAMOS_PRIN", {"FECH_REC", "FECH_REC_PROX"}, "FECH_REC_PROX", false},
        {"RUTAOPER_USUA", {"FECH_RUU_REAL", "FECH_RUU_VERI", "FECH_RUU_AUTO"}, nullptr, false},
        {"VOUCHERS_PRIN", {"FECH_VOU", "FECH_VOU_VENC", "FECH_VOU_LIBE", "FECH_VOU_CONS"}, "FECH_VOU", false},
        {"VOUCHERS_ARTI", {"FECH_VOA"}, nullptr, false},
        {"ARTICULO_UNID", {"FECH_ARU_VEND", "FECH_ARU_IGAR", "FECH_ARU_FGAR"}, nullptr, false},
        {"ARTICULO_BIEN", {"FECH_ARB_COMP", "FECH_ARB_BAJA"}, nullptr, false},
        {"ARTICULO_INGE", {"FECH_ARI_ACTU", "FECH_ARI_ESTR_ALTA", "FECH_ARI_ESTR_ACTU"}, nullptr, false},
        {"ARTICULO_REEM", {"FECH_ARR"}, nullptr, false},
        {"ARTICULO_PREC", {"FECH_ARS"}, nullptr, false},
        {"ASIENTOS_PRIN", {"FECH_ASI", "FECH_ASI_FINA"}, "FECH_ASI", false},
        {"ASIENTOS_DETA", {"FECH_ASD_INIC", "FECH_ASD_FINA", "FECH_ASD_ALTA"}, nullptr, false},
        {"ASIENTOS_CUEN", {"FECH_ASC_CONC"}, nullptr, false},
        {"COMPROBA_MRP1", {"FECH_COP_INIC", "FECH_COP_FINA"}, nullptr, false},
        {"COMPARTI_PRIN", {"FECH_COA"}, "FECH_COA", false},
        {"COMPVENC_PRIN", {"FECH_COC_VENC", "FECH_COC_ESTI"}, "FECH_COC_VENC", false},
        {"CONDPAGO_VENC", {"FECH_CNV"}, nullptr, false},
        {"CUENTAS_PRIN", {"VALI_CTA_INIC", "VALI_CTA_FINA"}, nullptr, false},
        {"FIDELIZA_PRIN", {"VALI_FID_INIC", "VALI_FID_FINA"}, nullptr, false},
    };
    for (const Dates& d : dates) {
        for (qsizetype i = 0; i < d.columns.size(); ++i) {
            const QString& col = d.columns[i];
            // For RECLAMOS_PRIN, FECH_REC is retyped first, and the index FECH_REC_PROX is dropped
            // just before the column FECH_REC_PROX is. For LISTPREC_ARTI_HIST the primary key goes
            // before its first column. IF EXISTS lets an environment without the key pass.
            if (d.key && (d.primary ? i == 0 : col == QLatin1String(d.key)))
                s.sql(d.primary ? QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT IF EXISTS %2").arg(d.table, d.key)
                                : QStringLiteral("DROP INDEX IF EXISTS %1").arg(d.key));
            // The one table here whose primary key is dropped; its date stays NOT NULL, while
            // retype lifts any NOT NULL from the dates of the others. A new entry that must refuse
            // nulls needs to be added to this test.
            const bool notNull = QLatin1String(d.table) == QLatin1String("LISTPREC_ARTI_HIST");
            s.retype(d.table, col + (notNull ? " smalldatetime NOT NULL" : " smalldatetime NULL"));
        }
    }

    s.drop("PARAMETR_PRIN", "BLOQ_PAR");
    s.add("PARAMETR_PRIN", "EXIT_PAR smallint NULL", "1");
    // Every tab of an area fits its list.
    s.retype("AREATCOM_PRIN", "PANT_ATC varchar(32) NULL");
    // Points of different branches share codes: a type's numerator per point is kept with the
    // point's branch, the first branch holding that code for the rows kept so far.
    s.sql("ALTER TABLE TIPOCOMP_PUNT DROP CONSTRAINT IF EXISTS PK_TIPOCOMP_PUNT_1__11");
    // Nullable at first because the rows have no branch yet. A point code found in branches A and
    // B gets A, and one found in no branch gets a blank, so no null is left to stop the NOT NULL
    // that follows.
    s.add("TIPOCOMP_PUNT", "SUCU_TCP char(1) NULL");
    s.sql("update TIPOCOMP_PUNT set SUCU_TCP = coalesce((select min(p.sucu_pun) from PUNTVENT_PRIN p "
          "where p.punt_pun = TIPOCOMP_PUNT.punt_tcp), ' ')");
    s.retype("TIPOCOMP_PUNT", "SUCU_TCP char(1) NOT NULL");
    // Must come after the branch is filled and made NOT NULL, since the key is built over the rows
    // as they are then.
    s.keys("TIPOCOMP_PUNT");
    // A month of a large coverage liquidates more lines than a smallint counts.
    s.retype("LIQUIDAC_ARAN", "SECU_LIA int NOT NULL");
    s.retype("LIQUIDAC_ARAN", "SECU_LIA_RELA int NULL");
    // The second value is the moment of the upgrade plus five days: run on the 3rd, it stores the
    // 8th at the same hour. Both values replace any notice the environment held.
    s.sql(QStringLiteral("update PARAMETR_PRIN set ANUN_PAR = %1, FECH_PAR_ANUN = %2")
              .arg(Lite_txt(notice205()), Lite_fhr(clockNow().addDays(5))));
    return s.ok();
}

// For a version that changes no table. Its entry must still be in the list, because Actu_ver has
// to store that version for the next step to match.
bool nothing(const ConnectionPtr&) { return true; }

// There is no where clause, so every row of PARAMETR_PRIN gets the version. Called inside the
// step's transaction, it is undone together with the step.
bool writeVersion(const ConnectionPtr& c, const QString& version)
{
    return Grab_sql(QStringLiteral("update PARAMETR_PRIN set VERS_PAR = %1").arg(Lite_txt(version)), false, c);
}

// Does nothing when no activity hook is set, so the upgrade also runs without a frame to show it.
void progress(const QString& line)
{
    if (frameHooks().activity)
        frameHooks().activity(QStringLiteral("A"), line);
}

// Opens no transaction itself; both calls in Actu_ver place it inside one.
bool rebuild(const ConnectionPtr& c) { return Actu_ent(c, {}, progress); }

} // namespace

// The order matters: Actu_ver goes through the list once, so each entry must start at the version
// where the one before it ends. An environment at 2.02 skips the first three entries and then runs
// those to 2.03, 2.04 and 2.05. A new version is added at the end.
const QList<UpgradeStep>& upgradeSteps()
{
    static const QList<UpgradeStep> steps = {
        {QStringLiteral("1.04a"), QStringLiteral("2.00"), nothing},
        {QStringLiteral("2.00"), QStringLiteral("2.01"), step201},
        {QStringLiteral("2.01"), QStringLiteral("2.02"), step202},
        {QStringLiteral("2.02"), QStringLiteral("2.03"), nothing},
        {QStringLiteral("2.03"), QStringLiteral("2.04"), step204},
        {QStringLiteral("2.04"), QStringLiteral("2.05"), step205},
    };
    return steps;
}

// Tables already retired stay in the schema of this name, so a different name would separate them
// from those retired later.
QString retiredTablesSchema() { return QStringLiteral("retirada_204"); }

// Returns false if a step or the closing rebuild failed. Steps completed before the failure stay
// in place with their version stored, so the next run goes on from the step that failed.
bool Actu_ver()
{
    const ConnectionPtr c = Cnx_prin;
    FrameHooks& frame = frameHooks();
    if (frame.stopTimers)
        frame.stopTimers();
    auto activity = [&frame](const char* mode) {
        if (frame.activity)
            frame.activity(QString::fromLatin1(mode), QString());
    };
    activity("I");

    const QString program = par().Vers_par;
    if (!upgradable(environmentVersion())) {
        // No step of this program reads an environment older than 1.04a.
        activity("F");
        Mens_box(QStringLiteral("Debe Actualizar a la Versión 1.04a, para Luego Instalar la Versión ") + program
                     + QStringLiteral(" !!"),
                 MB::Critical);
        ui().endProgram();
    }

    bool ok = true;
    // Tells whether the rebuild has already run inside the last step's transaction.
    bool rebuilt = false;
    for (const UpgradeStep& step : upgradeSteps()) {
        // The version is asked for again on every pass, since the step just finished has changed
        // it.
        if (environmentVersion() != step.from)
            continue;
        progress(QStringLiteral("Pasando a la Versión ") + step.to);
        const bool last = step.to == program;
        // The chain stops at the first false: the version is stored only after the tables have
        // changed, and the rebuild runs only in the step that reaches the program's version. A
        // failure in any of them rolls back all four, including the dropped views and triggers.
        ok = Transaction::run(c, [&] {
            // Views and triggers of the older version read the older columns: they go before the
            // tables change, and the closing rebuild makes them anew.
            return dropViewsAndTriggers(c) && step.run(c) && writeVersion(c, step.to) && (!last || rebuild(c));
        });
        if (!ok)
            break;
        rebuilt = last;
    }
    // Reached when no step matched, as in an environment already at the program's version, or when
    // the last step run does not end at that version. Without it, the views and triggers dropped
    // by the steps would not be made again.
    if (ok && !rebuilt)
        ok = Transaction::run(c, [&] { return rebuild(c); });
    // The map follows what the database holds after a rollback too.
    Carg_tbl();
    activity("F");
    if (!ok)
        return false;
    Mens_box(QStringLiteral("Mantenimiento Exitoso !!"), MB::Ok);
    return true;
}

} // namespace velmor
