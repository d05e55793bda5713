#include "schema/server.h"

#include "core/dialect.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "core/transaction.h"
#include "core/ui.h"
#include "schema/builders.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

namespace velmor {

namespace {

// Upper-case object name -> resource paths of the files of that name.
const QHash<QString, QStringList>& objectFiles()
{
    static const QHash<QString, QStringList> files = [] {
        QHash<QString, QStringList> out;
        QDirIterator it(QStringLiteral(":/server"), {QStringLiteral("*.sql")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            out[it.fileInfo().completeBaseName().toUpper()].append(path);
        }
        return out;
    }();
    return files;
}

ConnectionPtr serverTarget(const ConnectionPtr& cnx)
{
    const ConnectionPtr c = cnx ? cnx : Cnx_prin;
    return c && c->isServer() ? c : nullptr;
}

// Runs the body in a transaction (the caller's or its own) on the server connection; a file
// database holds no server objects, so there is nothing to do on one.
template <typename Body>
bool onServer(const ConnectionPtr& cnx, Body body)
{
    const ConnectionPtr c = serverTarget(cnx);
    return !c || Transaction::run(c, [&] { return body(c); });
}

// What stays of the environment's functions, procedures and triggers once those of extensions
// (pgcrypto's) are left out. `condition` narrows the rows further (names as p.proname,
// t.tgname).
const char* const ownFunctions =
    "select case p.prokind when 'p' then 'DROP PROCEDURE ' else 'DROP FUNCTION ' end || p.oid::regprocedure::text "
    "from pg_proc p join pg_namespace n on n.oid = p.pronamespace "
    "where n.nspname = 'public' and p.prokind in ('f', 'p') "
    "and not exists (select 1 from pg_depend d where d.classid = 'pg_proc'::regclass and d.objid = p.oid "
    "and d.deptype = 'e') and ";
// A trigger is the environment's when its function is: a table redirected to another schema
// carries its triggers there.
const char* const ownTriggers =
    "select 'DROP TRIGGER ' || quote_ident(t.tgname) || ' ON ' || t.tgrelid::regclass::text "
    "from pg_trigger t join pg_proc f on f.oid = t.tgfoid join pg_namespace n on n.oid = f.pronamespace "
    "where not t.tgisinternal and n.nspname = 'public' and ";

// Reads the drop statements that the catalogue query gives, then runs them: reading them all
// first keeps the catalogue scan apart from the drops.
bool dropAll(const ConnectionPtr& c, const QString& query)
{
    QStringList drops;
    Recordset rs = Abre_rst(query, false, c);
    if (!rs.isOpen())
        return false;
    for (; !rs.eof(); rs.moveNext())
        drops << rs.field(0).toString();
    for (const QString& d : drops)
        if (!Grab_sql(d, false, c))
            return false;
    return true;
}

// Triggers go before functions: a trigger function cannot be dropped while its trigger stands.
bool dropNamed(const ConnectionPtr& c, const QString& name)
{
    const QString lit = Lite_txt(name.toLower());
    return dropAll(c, QLatin1String(ownTriggers) + QStringLiteral("lower(t.tgname) = %1").arg(lit))
           && dropAll(c, QLatin1String(ownFunctions) + QStringLiteral("lower(p.proname) = %1").arg(lit));
}

bool duplicateFile(const QString& name)
{
    const QStringList paths = objectFiles().value(name.toUpper());
    if (paths.size() < 2)
        return false;
    Mens_box(QStringLiteral("El Objeto %1 Está Definido en Más de un Archivo: %2 !!")
                 .arg(name, paths.join(QLatin1String(", "))),
             MB::Critical);
    return true;
}

// Creates each object of the list whose file the program has, dropping whatever has its name
// first. Objects without a file are passed over (missingServerObjects names them).
bool createObjects(const ConnectionPtr& c, const QStringList& names)
{
    for (const QString& name : names) {
        ui().processEvents();
        if (duplicateFile(name))
            return false;
        const QString text = Trad_obj(serverObjectText(name));
        if (text.isEmpty())
            continue;
        if ((!FreshBuild::active() && !dropNamed(c, name)) || !Grab_sql(text, false, c))
            return false;
    }
    return true;
}

// Creates each type of the list whose file the program has, dropping the one of its name first
// (also in a fresh build, which may run the builder twice), so that an environment built before
// a field was added takes it. The procedures that declare a
// type are created after it: a body's declarations are resolved when it is created. A type that
// a table or a function's parameters use refuses the drop, and the rebuild with it.
bool createTypes(const ConnectionPtr& c, const QStringList& names)
{
    for (const QString& name : names) {
        if (duplicateFile(name))
            return false;
        const QString text = Trad_obj(serverObjectText(name));
        if (text.isEmpty())
            continue;
        if (!Grab_sql(QStringLiteral("DROP TYPE IF EXISTS %1").arg(name), false, c) || !Grab_sql(text, false, c))
            return false;
    }
    return true;
}

// Views that read another view: Crea_vst drops a view with those that depend on it, so they are
// made again after it.
const QHash<QString, QStringList>& viewReaders()
{
    static const QHash<QString, QStringList> readers = {
        {QStringLiteral("ARTICULO_VIEW"), {QStringLiteral("COMPARTI_VIEW")}},
        {QStringLiteral("ENTIDADE_VIEW"), {QStringLiteral("VOUCHERS_VIEW")}},
    };
    return readers;
}

// User-defined objects carry this prefix before their code.
const QString userPrefix = QStringLiteral("ZERN");

// A dollar-quote tag that the body does not contain.
QString dollarTag(const QString& body)
{
    QString tag = QStringLiteral("$zern$");
    for (int i = 1; body.contains(tag); ++i)
        tag = QStringLiteral("$zern%1$").arg(i);
    return tag;
}

// A body given as statements becomes a block; one written as a block stays as it is.
QString plpgsqlBlock(const QString& body, bool trigger)
{
    static const QRegularExpression block(QStringLiteral("^\\s*(declare|begin|<<)"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (block.match(body).hasMatch())
        return body;
    QString b = body.trimmed();
    if (!b.isEmpty() && !b.endsWith(QLatin1Char(';')))
        b += QLatin1Char(';');
    // An after trigger's result is ignored, but its function must return one.
    return QStringLiteral("BEGIN\n%1\n%2END").arg(b, trigger ? QStringLiteral("RETURN NULL;\n") : QString());
}

QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Runs one user-defined object's statement inside a savepoint, so that a refusal undoes only
// that object. Returns false with the server's reason; *broken when the transaction itself can
// no longer go on (the connection was lost).
bool runIsolated(const ConnectionPtr& c, const QString& sql, QString* reason, bool* broken)
{
    db::PgConnection* pg = c->pg();
    if (!pg || c->transactionFailed() || !pg->exec("SAVEPOINT stpr_usr").ok()) {
        *broken = true;
        return false;
    }
    const db::PgResult r = pg->exec(sql.toUtf8());
    if (r.ok())
        return pg->exec("RELEASE SAVEPOINT stpr_usr").ok() || (*broken = true, false);
    *reason = r.isNull() ? pg->errorMessage() : r.errorMessage();
    if (!pg->exec("ROLLBACK TO SAVEPOINT stpr_usr").ok()) {
        *broken = true;
        c->setTransactionFailed(true);
    }
    return false;
}

// The statement that installs one STPRTRIG_PRIN row, or "" with the reason it cannot.
QString userObjectStatement(const ConnectionPtr& c, const Recordset& rs, QString* reason)
{
    static const QRegularExpression codePattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_]{1,4}")));
    const QString code = rs.field(QStringLiteral("sptr_spt")).toString().trimmed();
    if (!codePattern.match(code).hasMatch()) {
        *reason = QStringLiteral("Código Incorrecto");
        return {};
    }
    // Quoted for safety, in lower case so that a call by the unquoted name (Ejec_prc) finds it.
    const QString name = quoted((userPrefix + code).toLower());
    QString body = rs.field(QStringLiteral("deta_spt")).toString();
    body.replace(QLatin1Char('"'), QLatin1Char('\''));
    const int kind = rs.field(QStringLiteral("tspt_spt")).toInt();
    const QString tag = dollarTag(body);
    if (kind == 0) {
        QString params = rs.field(QStringLiteral("para_spt")).toString().trimmed();
        if (params.startsWith(QLatin1Char('(')) && params.endsWith(QLatin1Char(')')))
            params = params.mid(1, params.size() - 2);
        // The list stands outside the quoted body: it may not end the statement early.
        if (params.contains(QLatin1Char(';')) || params.contains(QLatin1Char('$'))) {
            *reason = QStringLiteral("Parámetros Incorrectos");
            return {};
        }
        return QStringLiteral("CREATE FUNCTION %1(%2) RETURNS void LANGUAGE plpgsql AS %3\n%4\n%3")
            .arg(name, params, tag, plpgsqlBlock(body, false));
    }
    static const QHash<int, QString> events = {
        {1, QStringLiteral("INSERT")}, {0, QStringLiteral("UPDATE")}, {-1, QStringLiteral("DELETE")}};
    const QVariant event = rs.field(QStringLiteral("acti_spt"));
    if (event.isNull() || !events.contains(event.toInt())) {
        *reason = QStringLiteral("Evento Incorrecto");
        return {};
    }
    const QString table = Rspt_sql(
        QStringLiteral("select quote_ident(c.relname) from pg_class c join pg_namespace n on n.oid = c.relnamespace "
                       "where n.nspname = 'public' and c.relkind in ('r', 'p') and lower(c.relname) = lower(%1)")
            .arg(Lite_txt(rs.field(QStringLiteral("tabl_spt")).toString().trimmed())),
        false, c);
    if (table.isEmpty()) {
        *reason = QStringLiteral("Tabla Inexistente");
        return {};
    }
    return QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS %2\n%3\n%2;\n"
                          "CREATE TRIGGER %1 AFTER %4 ON %5 FOR EACH ROW EXECUTE FUNCTION %1()")
        .arg(name, tag, plpgsqlBlock(body, true), events.value(event.toInt()), table);
}

} // namespace

const QStringList& commercialProcedures()
{
    static const QStringList names = {
        QStringLiteral("BORRE_COMPROBA"),
        QStringLiteral("BORRE_ENTIDADE"),
        QStringLiteral("BORRE_ALMACENE"),
        QStringLiteral("ARTICULO_ACTU"),
        QStringLiteral("COMPROBA_ACTU"),
        QStringLiteral("COMPARTI_ACTU"),
        QStringLiteral("COMPRELA_ACTU"),
        QStringLiteral("COMPVENC_ACTU"),
        QStringLiteral("COMPIMPU_ACTU"),
        QStringLiteral("COMPVALO_ACTU"),
        QStringLiteral("COMPAPLI_ACTU"),
        // Whether the applications a document stored may stand, read inside the save lock.
        QStringLiteral("ControlaAplicacion"),
        // Whether the lines a document stored take no more than was pending on the lines they take,
        // read inside the save lock.
        QStringLiteral("ControlaPendiente"),
        // Whether the values a document moved may move so, read inside the save lock, and whether
        // a movement took a value out of the portfolio, which the offers of the form read too.
        QStringLiteral("ValorDepositado"),
        QStringLiteral("ControlaValores"),
        // Whether a value of a document moved since: such a document is not changed, cancelled or
        // deleted, read when it is opened and inside the save lock.
        QStringLiteral("ValorPosterior"),
        QStringLiteral("ENTIDADE_ACTU"),
        QStringLiteral("LISTPREC_ACTU"),
        QStringLiteral("NUMECOMP_ACTU"),
        QStringLiteral("NUMEASIE_ACTU"),
        QStringLiteral("ASIENTOS_ACTU"),
        QStringLiteral("NuevosValores"),
        QStringLiteral("Auditoria"),
        QStringLiteral("Pqt"),
        // The writers' guard against a packet cut on its way: refused whole, never half stored.
        QStringLiteral("Pqt_ent"),
        // The one reader of the date texts that parameters and row packets carry.
        QStringLiteral("Fech_txt"),
        // The check of a typed text against its column's width in the writers.
        QStringLiteral("Long_chk"),
        QStringLiteral("ControlaComprobante"),
        QStringLiteral("Paridad"),
        QStringLiteral("Prc"),
        QStringLiteral("PrcBnf"),
        QStringLiteral("PrcVgn"),
        QStringLiteral("CuenArti"),
        QStringLiteral("CuenValo"),
        QStringLiteral("CentCuen"),
        QStringLiteral("CtimArti"),
        QStringLiteral("APBFCC"),
        QStringLiteral("ExisCntr"),
        QStringLiteral("Enti_fnc"),
        QStringLiteral("Enti_vus"),
        QStringLiteral("Arti_fnc"),
        QStringLiteral("Tart_fnc"),
        QStringLiteral("Tval_fnc"),
        QStringLiteral("IngresoUsuario"),
        // The hash of a new password, by the scheme the login check compares with.
        QStringLiteral("ClaveUsuario"),
        // The lock window's check and the password change, compared and hashed on the server.
        QStringLiteral("ClaveValida"),
        QStringLiteral("ClaveUtilizada"),
        QStringLiteral("CambioClave"),
        QStringLiteral("ConsultaComprobante"),
        QStringLiteral("EXPL"),
        QStringLiteral("MRP1"),
        // The patient of the patient fields, by number or the beginning of the name.
        QStringLiteral("Paci_bus"),
    };
    return names;
}

const QStringList& serverTypes()
{
    static const QStringList names = {QStringLiteral("COMPARTI_FILA"), QStringLiteral("COMPARTI_PASO")};
    return names;
}

const QStringList& generalProcedures()
{
    static const QStringList names = {QStringLiteral("REINDEXAR"), QStringLiteral("AGREGUE_TRABAJOS"),
                                      QStringLiteral("MENSAJES_ACTU"), QStringLiteral("HayMensajes")};
    return names;
}

const QStringList& commercialTriggers()
{
    static const QStringList names = {
        QStringLiteral("AREATCOM_PRIN_INSERT"),
        QStringLiteral("AREATCOM_PRIN_DELETE"),
        QStringLiteral("TIPOCOMP_PRIN_INSERT"),
        QStringLiteral("TIPOCOMP_PRIN_DELETE"),
        QStringLiteral("ASIENTOS_PRIN_INSERT"),
        QStringLiteral("ASIENTOS_PRIN_UPDATE"),
        QStringLiteral("ASIENTOS_PRIN_DELETE"),
        QStringLiteral("ASIENTOS_CUEN_INSERT"),
        QStringLiteral("ASIENTOS_CUEN_DELETE"),
        // Not in the original set: takes a summarised entry's lines out of its summary entry
        // when the two are unlinked, so a cancelled entry leaves no amounts behind.
        QStringLiteral("ASIENTOS_RELA_DELETE"),
        QStringLiteral("CUENTAS_PRIN_INSERT"),
        QStringLiteral("CUENTAS_PRIN_DELETE"),
        QStringLiteral("CARPETAS_PRIN_INSERT"),
        QStringLiteral("COMPROBA_PRIN_INSERT"),
        QStringLiteral("COMPEXIS_PRIN_INSERT"),
        QStringLiteral("COMPEXIS_PRIN_DELETE"),
        QStringLiteral("COMPTRAZ_PRIN_INSERT"),
        QStringLiteral("COMPTRAZ_PRIN_DELETE"),
        QStringLiteral("COMPVALO_PRIN_INSERT"),
        QStringLiteral("COMPVALO_PRIN_DELETE"),
        QStringLiteral("COMPCAJA_PRIN_DELETE"),
        QStringLiteral("COMPRELA_PRIN_DELETE"),
        QStringLiteral("COMPRELA_ARTI_INSERT"),
        QStringLiteral("COMPRELA_ARTI_DELETE"),
        QStringLiteral("COMPVOUC_ARTI_INSERT"),
        QStringLiteral("COMPVOUC_ARTI_DELETE"),
        QStringLiteral("COMPRELA_VENC_INSERT"),
        QStringLiteral("COMPRELA_VENC_DELETE"),
        QStringLiteral("ENTIDADE_PRIN_INSERT"),
        QStringLiteral("ENTIDADE_PRIN_DELETE"),
        QStringLiteral("LISTPREC_PRIN_DELETE"),
        QStringLiteral("ARTICULO_PRIN_INSERT"),
        QStringLiteral("ARTICULO_PRIN_DELETE"),
        QStringLiteral("RUTAS_PRIN_DELETE"),
        QStringLiteral("VALORES_PRIN_INSERT"),
        QStringLiteral("VALORES_PRIN_DELETE"),
        QStringLiteral("USUARIOS_PRIN_INSERT"),
        QStringLiteral("USUARIOS_PRIN_DELETE"),
    };
    return names;
}

const QStringList& viewFamilies()
{
    static const QStringList families = {QStringLiteral("ARTICULO"), QStringLiteral("ASIENTOS"),
                                         QStringLiteral("COMPROBA"), QStringLiteral("ENTIDADE"),
                                         QStringLiteral("VALORES"),  QStringLiteral("VOUCHERS")};
    return families;
}

QStringList viewsOfFamily(const QString& family)
{
    if (family == QLatin1String("COMPROBA"))
        return {QStringLiteral("COMPROBA_VIEW"), QStringLiteral("COMPARTI_VIEW")};
    if (viewFamilies().contains(family))
        return {family + QStringLiteral("_VIEW")};
    return {};
}

QString serverObjectText(const QString& name)
{
    const QStringList paths = objectFiles().value(name.toUpper());
    if (paths.isEmpty())
        return {};
    QFile f(paths.first());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

QStringList missingServerObjects()
{
    QStringList all;
    for (const QString& f : viewFamilies())
        all << viewsOfFamily(f);
    all << serverTypes() << commercialProcedures() << generalProcedures() << commercialTriggers();
    QStringList missing;
    for (const QString& name : all)
        if (!objectFiles().contains(name.toUpper()))
            missing << name;
    return missing;
}

bool Proc_sqs(const ConnectionPtr& cnx)
{
    return onServer(cnx, [&](const ConnectionPtr& c) {
        return dropAll(c, QLatin1String(ownTriggers) + QStringLiteral("true"))
               && dropAll(c, QLatin1String(ownFunctions) + QStringLiteral("true")) && Proc_sqv(c);
    });
}

bool Proc_sqv(const ConnectionPtr& cnx)
{
    return onServer(cnx, [&](const ConnectionPtr& c) {
        return createTypes(c, serverTypes()) && createObjects(c, commercialProcedures());
    });
}

bool Proc_sqg(const ConnectionPtr& cnx, const QString& unused)
{
    Q_UNUSED(unused);
    return onServer(cnx, [&](const ConnectionPtr& c) { return createObjects(c, generalProcedures()); });
}

bool Trig_sqs(const ConnectionPtr& cnx)
{
    // A trigger's function goes with it, so that the trigger files can create both again.
    return onServer(cnx, [&](const ConnectionPtr& c) {
        return dropAll(c, QLatin1String(ownTriggers) + QStringLiteral("true"))
               && dropAll(c, QLatin1String(ownFunctions) + QStringLiteral("p.prorettype = 'trigger'::regtype"))
               && Crea_trg_informes(c) && Trig_sqv(c);
    });
}

bool Trig_sqv(const ConnectionPtr& cnx)
{
    return onServer(cnx, [&](const ConnectionPtr& c) { return createObjects(c, commercialTriggers()); });
}

bool Vist_sqv(const ConnectionPtr& cnx, const QString& family)
{
    const ConnectionPtr c = serverTarget(cnx);
    if (!c)
        return true;
    QStringList views;
    for (const QString& f : family.isEmpty() ? viewFamilies() : QStringList{family})
        views << viewsOfFamily(f);
    for (qsizetype i = 0; i < views.size(); ++i)
        for (const QString& reader : viewReaders().value(views[i]))
            if (!views.contains(reader))
                views << reader;
    return Transaction::run(c, [&] {
        for (const QString& view : views) {
            if (duplicateFile(view))
                return false;
            const QString text = Trad_obj(serverObjectText(view)).trimmed();
            if (text.isEmpty())
                continue;
            if (!Crea_vst(c, view, text))
                return false;
        }
        return true;
    });
}

bool Stpr_usr(const ConnectionPtr& cnx)
{
    return onServer(cnx, [&](const ConnectionPtr& c) {
        const QString prefix = QStringLiteral("upper(%1) like 'ZERN%'");
        if (!FreshBuild::active()
            && (!dropAll(c, QLatin1String(ownTriggers) + prefix.arg(QStringLiteral("t.tgname")))
                || !dropAll(c, QLatin1String(ownFunctions) + prefix.arg(QStringLiteral("p.proname")))))
            return false;
        Recordset rs = Abre_rst(QStringLiteral("select sptr_spt, tspt_spt, tabl_spt, acti_spt, para_spt, deta_spt "
                                               "from stprtrig_prin order by sptr_rgt"),
                                false, c);
        if (!rs.isOpen())
            return false;
        for (; !rs.eof(); rs.moveNext()) {
            ui().processEvents();
            const QVariant kind = rs.field(QStringLiteral("tspt_spt"));
            if (kind.isNull() || (kind.toInt() != 0 && kind.toInt() != 1))
                continue;
            QString reason;
            bool broken = false;
            const QString sql = userObjectStatement(c, rs, &reason);
            if (!sql.isEmpty() && runIsolated(c, sql, &reason, &broken))
                continue;
            if (broken)
                return false;
            Mens_box(QStringLiteral("El Objeto del Usuario %1 no Pudo Crearse: %2 !!")
                         .arg(rs.field(QStringLiteral("sptr_spt")).toString().trimmed(), reason),
                     MB::Exclamation);
        }
        return true;
    });
}

bool dropViewsAndTriggers(const ConnectionPtr& cnx)
{
    return onServer(cnx, [&](const ConnectionPtr& c) {
        // A view dropped with one that reads it is gone by the time its own statement runs.
        return dropAll(c, QStringLiteral("select 'DROP VIEW IF EXISTS ' || quote_ident(viewname) || ' CASCADE' "
                                         "from pg_views where schemaname = 'public'"))
               && dropAll(c, QLatin1String(ownTriggers) + QStringLiteral("true"));
    });
}

bool rebuildServerObjects(const ConnectionPtr& cnx)
{
    return onServer(cnx, [&](const ConnectionPtr& c) {
        return Vist_sqv(c, QString()) && Proc_sqs(c) && Proc_sqg(c) && Trig_sqs(c) && Stpr_usr(c);
    });
}

} // namespace velmor
