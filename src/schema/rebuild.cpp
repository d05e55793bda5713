#include "schema/rebuild.h"

#include "core/dialect.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "core/transaction.h"
#include "schema/builders.h"
#include "schema/compare.h"
#include "schema/definitions.h"
#include "schema/server.h"

#include <QCryptographicHash>

namespace velmor {

namespace {

using Progress = std::function<void(const QString&)>;

ConnectionPtr target(const ConnectionPtr& cnx) { return cnx ? cnx : Cnx_prin; }

void say(const Progress& progress, const QString& caption)
{
    if (progress)
        progress(caption);
}

const QString marksSchema = QStringLiteral("mantenimiento");

bool runAll(const QStringList& statements, const ConnectionPtr& c)
{
    for (const QString& sql : statements)
        if (!Grab_sql(sql, false, c))
            return false;
    return true;
}

// Every column whose definition is wider than what the environment holds is widened, whatever
// the version: a step that widened it may have been skipped or met a column narrowed since.
// *widened tells whether the views and triggers went for it.
bool widen(const ConnectionPtr& c, const Progress& progress, bool* widened)
{
    *widened = false;
    const std::optional<schema::Structure> held = schema::readStructure(c);
    if (!held)
        return false;
    static const schema::Structure defined = schema::definedStructure(schema::Definitions::instance());
    const QStringList statements = schema::widenings(*held, defined);
    if (statements.isEmpty())
        return true;
    say(progress, QStringLiteral("Ampliando Columnas"));
    // A view over a column keeps its type: the views go, and the rebuild makes them anew.
    if (!dropViewsAndTriggers(c))
        return false;
    *widened = true;
    return runAll(statements, c);
}

// The delivered mends that ran in the environment, each by the hash of its statement: a mend
// runs once, and a mend changed since is another one. The hash is taken of its table names bare:
// where the catalogue puts a table changes no mend, nor do the brackets that let it (a mend
// written with bare names before keeps its key).
QString mendsTable() { return marksSchema + QStringLiteral(".arreglos_entregados"); }

QString mendKey(const QString& sql)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(bareTableNames(sql).toUtf8(), QCryptographicHash::Sha256).toHex());
}

QStringList mendsTableStatements()
{
    return {QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(marksSchema),
            QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (arre_arr varchar(64) NOT NULL PRIMARY KEY, fech_arr "
                           "timestamp(0) NOT NULL DEFAULT localtimestamp)")
                .arg(mendsTable())};
}

QString recorded(const QString& sql)
{
    return QStringLiteral("insert into %1 (arre_arr) values (%2) on conflict (arre_arr) do nothing")
        .arg(mendsTable(), Lite_txt(mendKey(sql)));
}

// The mends that have not run in the environment yet, each recorded as it runs.
bool mend(const ConnectionPtr& c)
{
    if (!runAll(mendsTableStatements(), c))
        return false;
    const QStringList done =
        Rspt_sql(QStringLiteral("select string_agg(arre_arr, ',') from %1").arg(mendsTable()), false, c)
            .split(QLatin1Char(','));
    for (const QString& sql : deliveredMends())
        if (!done.contains(mendKey(sql)) && !runAll({sql, recorded(sql)}, c))
            return false;
    return true;
}

QString computeMark()
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    const auto add = [&h](const QString& part) {
        h.addData(part.toUtf8());
        h.addData(QByteArrayView("\n\x1f\n"));
    };
    const schema::Structure defined = schema::definedStructure(schema::Definitions::instance());
    for (const schema::StructTable& t : defined.tables) {
        add(t.name);
        for (const schema::StructColumn& c : t.columns)
            add(c.name + QLatin1Char(' ') + c.type + (c.notNull ? QStringLiteral(" not null") : QString())
                + QLatin1Char(' ') + QString(c.identity));
    }
    for (const schema::StructKey& k : defined.keys)
        add(k.create);
    QStringList objects;
    for (const QString& family : viewFamilies())
        objects << viewsOfFamily(family);
    objects << serverTypes() << commercialProcedures() << generalProcedures() << commercialTriggers();
    for (const QString& name : objects) {
        add(name);
        add(serverObjectText(name));
    }
    for (const QString& sql : deliveredMends())
        add(sql);
    return QString::fromLatin1(h.result().toHex());
}

// A value an earlier build counted back: a value egress written again after its own cheque had
// paid a supplier gave the cheque the count and state of its issue once more, beside the
// payment's line. A value whose count is below its latest line's occurrence stands where that line
// left it: its count, the state the line gave, and as its holder the entity of its latest delivery
// or deposit, none when an income came after it.
QString miscountedValues()
{
    return QStringLiteral(
        "with h as (select distinct on (l.valo_rgt) l.valo_rgt, l.ocur_cov, l.eval_rgt_actu from [COMPVALO_PRIN] l "
        "join [VALORES_DETA] v on v.valo_rgt = l.valo_rgt where l.ocur_cov > coalesce(v.ocur_vad, 0) order by "
        "l.valo_rgt, l.ocur_cov desc, l.comp_rgt desc), s as (update [VALORES_PRIN] p set eval_rgt = h.eval_rgt_actu "
        "from h where p.valo_rgt = h.valo_rgt returning 1) update [VALORES_DETA] v set ocur_vad = h.ocur_cov, "
        "enti_rgt_dest = (select case when l.movi_cov = 'I' then null else c.enti_rgt end from [COMPVALO_PRIN] l "
        "join [COMPROBA_PRIN] c on c.comp_rgt = l.comp_rgt where l.valo_rgt = h.valo_rgt and (l.movi_cov in ('E', "
        "'I') or (l.movi_cov = 'P' and not exists (select 1 from [COMPCAJA_PRIN] k where k.comp_rgt = l.comp_rgt and "
        "k.valo_rgt = l.valo_rgt and k.item_coj_rela = l.item_cov and k.movi_coj = 'I'))) order by l.ocur_cov desc "
        "nulls last, c.comp_rgt desc limit 1) from h where v.valo_rgt = h.valo_rgt");
}

// A value whose last movement is a pass that no cash box received (a deposit) left the portfolio:
// it stands in the state its document's type gives what it delivers, held by the document's
// entity, as such a pass leaves it now. Values that moved since, or whose state was set by hand,
// are left as they are; a value already so is not touched again.
QString depositedValues()
{
    return QStringLiteral(
        "with d as (select l.comp_rgt, l.item_cov, l.valo_rgt, c.enti_rgt, coalesce(x.eval_rgt_egre, (select "
        "min(eval_rgt) from [ESTAVALO_PRIN] where eval_evl = 'E')) as egre from [COMPVALO_PRIN] l join [VALORES_DETA] v on "
        "v.valo_rgt = l.valo_rgt and v.ocur_vad = l.ocur_cov join [VALORES_PRIN] p on p.valo_rgt = l.valo_rgt and "
        "p.eval_rgt = l.eval_rgt_actu join [COMPROBA_PRIN] c on c.comp_rgt = l.comp_rgt join [TIPOCOMP_DETA] x on "
        "x.tcom_rgt = c.tcom_rgt where l.movi_cov = 'P' and l.eval_rgt_actu = x.eval_rgt_pasa and not exists "
        "(select 1 from [COMPCAJA_PRIN] k where k.comp_rgt = l.comp_rgt and k.valo_rgt = l.valo_rgt and "
        "k.item_coj_rela = l.item_cov and k.movi_coj = 'I') and (coalesce(x.eval_rgt_egre, 0) <> l.eval_rgt_actu "
        "or v.enti_rgt_dest is distinct from c.enti_rgt)), s as (update [COMPVALO_PRIN] l set eval_rgt_actu = "
        "coalesce(d.egre, l.eval_rgt_actu) from d where l.comp_rgt = d.comp_rgt and l.item_cov = d.item_cov "
        "returning 1), e as (update [VALORES_PRIN] p set eval_rgt = coalesce(d.egre, p.eval_rgt) from d where "
        "p.valo_rgt = d.valo_rgt returning 1) update [VALORES_DETA] v set enti_rgt_dest = d.enti_rgt from d where "
        "v.valo_rgt = d.valo_rgt");
}

// A value whose last movement is an income is held by the clinic: the holder an earlier delivery or
// deposit named, which the income left, is cleared.
QString takenBackValues()
{
    return QStringLiteral("update [VALORES_DETA] v set enti_rgt_dest = null where v.enti_rgt_dest is not null and "
                          "exists (select 1 from [COMPVALO_PRIN] l where l.valo_rgt = v.valo_rgt and l.movi_cov = "
                          "'I' and l.ocur_cov = v.ocur_vad)");
}

// The delivered price lists and products, as a new environment now gets them: the lists the
// clinic's own ("P", an origin their form takes) and the products in the one line and in a
// delivered family, their number boxes' columns at 0, so that their forms save them again as they
// come. An article another origin or a family was given is left as it is.
QStringList deliveredMasterMends()
{
    const QString bare = QStringLiteral(
        "select d.arti_rgt from [ARTICULO_DETA] d join [ARTICULO_PRIN] a on a.arti_rgt = d.arti_rgt join [TIPOARTI_PRIN] "
        "t on t.tart_rgt = a.tart_rgt where rtrim(t.area_tar) = 'CON' and a.arti_art in ('VARIOS', 'EXENTOS', "
        "'DESCARTABLES') and d.line_rgt is null and d.arti_rgt_fami is null");
    const QString family =
        QStringLiteral("(select min(arti_rgt) from [ARTICULO_PRIN] where arti_art = 'GENE' and tart_art = 'FAM')");
    QStringList out;
    out << QStringLiteral("update [LISTPREC_PRIN] set orig_lis = 'P' where orig_lis = 'M' and list_lis in ('0001', "
                          "'0002') and not exists (select 1 from [TIPODATO_PRIN] where area_tdt = 'ODP' and "
                          "tdat_tdt = 'M')");
    out << QStringLiteral("insert into [ARTICULO_PRIN] (arti_art, nomb_art, tart_rgt, tart_art, vali_art_inic, "
                          "vali_art_fina, alta) select 'GENE', 'FAMILIA GENERAL', tart_rgt, tart_tar, current_date, "
                          "current_date + interval '10 years', now() from [TIPOARTI_PRIN] where tart_tar = 'FAM' and "
                          "exists (%1) and not exists (select 1 from [ARTICULO_PRIN] where arti_art = 'GENE')")
               .arg(bare);
    for (const char* table : {"ARTICULO_DETA", "ARTICULO_CONT", "ARTICULO_OBSE"})
        out << QStringLiteral("insert into [%1] (arti_rgt) select %2 where %2 is not null and not exists (select 1 "
                              "from [%1] where arti_rgt = %2)")
                   .arg(QLatin1String(table), family);
    out << QStringLiteral(
               "update [ARTICULO_DETA] set line_rgt = (select min(line_rgt) from [LINEAS_PRIN] where line_lin "
               "= 'GENE' and anul is null), arti_rgt_fami = %1, mini_ard = coalesce(mini_ard, 0), "
               "traz_ard = coalesce(traz_ard, 0), lote_ard = coalesce(lote_ard, 0), peso_ard_neto = "
               "coalesce(peso_ard_neto, 0), peso_ard_brut = coalesce(peso_ard_brut, 0), cant_ard_enva = "
               "coalesce(cant_ard_enva, 0), scom_ard = coalesce(scom_ard, 0) where arti_rgt in (%2) and %1 "
               "is not null and exists (select 1 from [LINEAS_PRIN] where line_lin = 'GENE' and anul is null)")
               .arg(family, bare);
    return out;
}

// The delivered document types as their form writes them, so that they are saved again as they
// come: the types' lines per sheet and their relations' flags at 0 where generation left them
// empty.
QStringList savedShapes()
{
    const QString copied =
        QStringLiteral("tcom_rgt in (select tcom_rgt from [TIPOCOMP_PRIN] where alte_tcm is not null)");
    return {QStringLiteral("update [TIPOCOMP_DETA] set reng_tcd = 0 where reng_tcd is null and ") + copied,
            QStringLiteral("update [TIPOCOMP_RELA] set orde_tcr = coalesce(orde_tcr, 0), tras_tcr_valo = "
                           "coalesce(tras_tcr_valo, 0) where (orde_tcr is null or tras_tcr_valo is null) and ")
                + copied};
}

// A document line keeps the unit cost it posted, so that a re-save posts it again: an environment
// made before the line held it gets the column, empty (such a line takes its cost list's price).
QString postedCosts()
{
    return QStringLiteral("ALTER TABLE [COMPARTI_PRIN] ADD COLUMN IF NOT EXISTS cost_coa numeric(14,4) NULL");
}

} // namespace

QStringList deliveredMends()
{
    // Each statement touches only a type that generation copied (alte_tcm names its reference
    // row) and that still holds what was delivered. Each runs once in an environment (see
    // mendsTable), so what an administrator sets afterwards stays, even when it is what was
    // delivered.
    QStringList out;
    // The value egress brings its own cheques into the portfolio: as an egress, one ingress line
    // totalled below zero and no own cheque could be issued.
    out << QStringLiteral("update [TIPOCOMP_DETA] set tipo_tcd_movi = 'I' where tipo_tcd_movi = 'E' and tcom_rgt in "
                          "(select tcom_rgt from [TIPOCOMP_PRIN] where tcom_tcm = 'EGV' and atcm_tcm = 'EVB' and "
                          "alte_tcm is not null)");
    // Receipts, payment orders and retentions show no condition, and the cash one they were
    // delivered on (CONTADO, 0001) asks for a value detail they have not: they go on the
    // current-account condition, delivered with them.
    const QString forcedCash =
        QStringLiteral("exists (select 1 from [TIPOCOMP_PRIN] t join [CONDPAGO_PRIN] k on k.cond_rgt = d.cond_rgt "
                       "where t.tcom_rgt = d.tcom_rgt and t.alte_tcm is not null and t.tcom_tcm in ('REC', 'OPA', "
                       "'RTS', 'RTE') and d.cond_tcd_forz = 1 and k.cond_cnd = '0001' and rtrim(k.tipo_cnd) = 'I')");
    const QString account = QStringLiteral(
        "(select min(cond_rgt) from [CONDPAGO_PRIN] where cond_cnd = '0005' and rtrim(tipo_cnd) = 'F' and anul is null)");
    out << QStringLiteral("with n as (insert into [CONDPAGO_PRIN] (cond_cnd, nomb_cnd, tipo_cnd, rest_cnd, boni_cnd) "
                          "select '0005', 'CUENTA CORRIENTE', 'F', 0, 0 where exists (select 1 from [TIPOCOMP_DETA] d "
                          "where %1) and not exists (select 1 from [CONDPAGO_PRIN] where cond_cnd = '0005') returning "
                          "cond_rgt) insert into [CONDPAGO_VENC] (cond_rgt, item_cnv, dias_cnv, porc_cnv) select "
                          "cond_rgt, 1, 0, 100 from n")
               .arg(forcedCash);
    out << QStringLiteral("update [TIPOCOMP_DETA] d set cond_rgt = %1 where %2 and %1 is not null")
               .arg(account, forcedCash);
    // Counted first: the deposits' and the takings back's mends find a value's latest line by its count.
    out << miscountedValues();
    out << depositedValues();
    out << takenBackValues();
    out << deliveredMasterMends();
    out << savedShapes();
    out << postedCosts();
    return out;
}

const QString& serverSideMark()
{
    static const QString mark = computeMark();
    return mark;
}

QString serverSideMarksTable() { return marksSchema + QStringLiteral(".marcas_servidor"); }

bool Marc_ent(const ConnectionPtr& cnx, bool whole)
{
    const ConnectionPtr c = target(cnx);
    if (!c || !c->isServer())
        return true;
    const QString table = serverSideMarksTable();
    const QString mark = Lite_txt(serverSideMark());
    // A mark keeps the order in which it first reached the environment and the edition of the
    // build that brought it; vige_mar is 1 for the mark of a whole build, 2 for that of a build
    // that rebuilt some parts over another's.
    QStringList statements = {
        QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(marksSchema),
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (marc_mar varchar(64) NOT NULL PRIMARY KEY, orde_mar bigint "
                       "GENERATED ALWAYS AS IDENTITY, vige_mar smallint NOT NULL DEFAULT 0, fech_mar timestamp(0) "
                       "NOT NULL DEFAULT localtimestamp, edic_mar integer)")
            .arg(table),
        QStringLiteral("ALTER TABLE %1 ADD COLUMN IF NOT EXISTS edic_mar integer").arg(table),
        QStringLiteral("insert into %1 (marc_mar, edic_mar) values (%2, %3) on conflict (marc_mar) do update set "
                       "edic_mar = excluded.edic_mar")
            .arg(table, mark)
            .arg(ServerSideEdition)};
    if (whole) {
        statements
            << QStringLiteral("update %1 set vige_mar = case when marc_mar = %2 then 1 else 0 end").arg(table, mark);
        // What a whole build leaves holds the delivered rows as this program delivers them.
        statements << mendsTableStatements();
        for (const QString& sql : deliveredMends())
            statements << recorded(sql);
    } else {
        statements << QStringLiteral("update %1 set vige_mar = case when marc_mar = %2 then 2 else 0 end where not "
                                     "exists (select 1 from %1 where marc_mar = %2 and vige_mar = 1)")
                          .arg(table, mark);
    }
    return Transaction::run(c, [&] { return runAll(statements, c); });
}

ServerSideAge serverSideAge(const ConnectionPtr& cnx)
{
    const ConnectionPtr c = target(cnx);
    if (!c || !c->isServer())
        return ServerSideAge::Current;
    // Marks kept before they carried their edition are all of earlier builds.
    if (Rspt_sql(QStringLiteral("select count(*) from pg_attribute a join pg_class k on k.oid = a.attrelid join "
                                "pg_namespace n on n.oid = k.relnamespace where n.nspname = %1 and k.relname = "
                                "'marcas_servidor' and a.attname = 'edic_mar' and not a.attisdropped")
                     .arg(Lite_txt(marksSchema)),
                 false, c)
        != QLatin1String("1"))
        return ServerSideAge::Older;
    // What stands is the mark of the last build that rebuilt any part. A later edition is
    // newer; within one edition, another build's mark that came after this program's was there.
    const QString age =
        Rspt_sql(QStringLiteral("with s as (select marc_mar, orde_mar, vige_mar, edic_mar from %1 where vige_mar <> 0 "
                                "order by orde_mar desc limit 1) select case when not exists (select 1 from s) then "
                                "'O' when exists (select 1 from s where marc_mar = %2 and vige_mar = 1) then 'C' when "
                                "exists (select 1 from s where edic_mar > %3) then 'N' when exists (select 1 from s "
                                "where edic_mar = %3 and marc_mar <> %2 and orde_mar > (select orde_mar from %1 where "
                                "marc_mar = %2)) then 'N' else 'O' end")
                     .arg(serverSideMarksTable(), Lite_txt(serverSideMark()))
                     .arg(ServerSideEdition),
                 false, c);
    if (age == QLatin1String("C"))
        return ServerSideAge::Current;
    return age == QLatin1String("N") ? ServerSideAge::Newer : ServerSideAge::Older;
}

QString newerServerSideText()
{
    return QStringLiteral("Atención, los Objetos del Servidor de su Entorno (Criterios de Búsqueda, Vistas, "
                          "Procedimientos Almacenados y Procesos Desencadenados) Corresponden a una Edición "
                          "Posterior de su Sistema !!\nRenueve el Sistema de Este Puesto para Acceder Correctamente, "
                          "Desde Este Puesto No Pueden Actualizarse !!");
}

bool Actu_ent(const ConnectionPtr& cnx, const RebuildParts& asked, const Progress& progress)
{
    const ConnectionPtr c = target(cnx);
    if (!c || !c->isServer())
        return true;
    return Transaction::run(c, [&] {
        // A later build's server side is never taken back to this program's.
        if (serverSideAge(c) == ServerSideAge::Newer)
            return false;
        RebuildParts parts = asked;
        // The mends read the tables where the catalogue puts them now.
        Carg_tbl();
        if (!mend(c))
            return false;
        bool widened = false;
        if (!widen(c, progress, &widened))
            return false;
        // What the widening or the procedures dropped comes back in the same run.
        parts.views = parts.views || widened;
        parts.triggers = parts.triggers || widened || parts.procedures;
        if (parts.keys) {
            say(progress, QStringLiteral("Restructurando Criterios de Búsqueda"));
            if (!Indi_sqs(c, QString()))
                return false;
        }
        if (parts.views) {
            say(progress, QStringLiteral("Restructurando Vistas"));
            if (!Vist_sqv(c, QString()))
                return false;
        }
        if (parts.procedures) {
            say(progress, QStringLiteral("Actualizando Procedimientos Almacenados"));
            if (!Proc_sqs(c) || !Proc_sqg(c))
                return false;
        }
        if (parts.triggers) {
            say(progress, QStringLiteral("Restructurando Procesos Desencadenados"));
            if (!Trig_sqs(c) || !Stpr_usr(c))
                return false;
        }
        return Marc_ent(c, parts.all());
    });
}

} // namespace velmor
