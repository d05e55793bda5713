/*
 * Turns descriptions of tables, views, keys and a trigger into SQL and runs it statement by
 * statement, with PostgreSQL or file wording according to the connection. The overloads that take
 * text parse it into a Table or KeyDef and hand that to the overload that does the work. The
 * builders walk the shared Definitions, call those same overloads and stop at the first false.
 * Tables have to exist before their keys, so a Tabl_ call comes before the Indi_ call of its
 * group. One flag, set through FreshBuild, decides whether drops are sent to a server.
 */
#include "schema/builders.h"

#include "core/literals.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "schema/ddl.h"

#include <QRegularExpression>

namespace velmor {

using schema::Builder;
using schema::Column;
using schema::ColumnType;
using schema::Definitions;
using schema::KeyDef;
using schema::KeyKind;
using schema::Nullability;
using schema::Table;

namespace {

// Cnx_prin may itself be null, so the result can still be null.
ConnectionPtr target(const ConnectionPtr& cnx) { return cnx ? cnx : Cnx_prin; }

// Shared by the whole program and not tied to a connection: while it is true, server statements go
// out without their drops, whichever connection they run on. FreshBuild sets and restores it.
bool freshBuild = false;

// Names are put into the SQL unquoted, so only ASCII letters, digits and underscores pass, with no
// digit first. The pattern is anchored at both ends: "USUA_RGT" passes, while "USUA RGT", "1A" and
// an empty text do not.
bool isName(const QString& name)
{
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*")));
    return re.match(name).hasMatch();
}

// The result is false in every case, so a caller can tell the user and give up in a single return.
bool refuse(const QString& text)
{
    Mens_box(text, MB::Critical);
    return false;
}

// The connection a routine runs on, or null after telling why there is none.
ConnectionPtr openTarget(const ConnectionPtr& cnx)
{
    ConnectionPtr c = target(cnx);
    // A connection object that is neither a server nor a file counts as no connection at all.
    if (!c || !(c->isServer() || c->isFile())) {
        refuse(QStringLiteral("No Hay Conexión Abierta con la Base de Datos !!"));
        return nullptr;
    }
    return c;
}

// Statements before the failing one stay done, as nothing is undone here. An empty list is a
// success, which lets tables without seed rows pass in Tabl_sqs.
bool runAll(const QStringList& statements, const ConnectionPtr& c)
{
    for (const QString& sql : statements)
        if (!Grab_sql(sql, false, c))
            return false;
    return true;
}

// "DECIMAL(12, 2)" and "decimal (12,2)" alike become the declared form the definitions read.
QString declaredForm(const QString& type)
{
    const QString t = type.simplified().toLower();
    QString out;
    int depth = 0;
    for (const QChar ch : t) {
        if (ch == QLatin1Char('(')) {
            // An outer bracket gets exactly one blank before it, whatever the input had: "int
            // identity(1,1)" and "int identity  (1,1)" both end as "int identity (1,1)". A nested
            // bracket gets none added.
            if (depth == 0) {
                while (out.endsWith(QLatin1Char(' ')))
                    out.chop(1);
                out += QLatin1Char(' ');
            }
            ++depth;
        } else if (ch == QLatin1Char(')')) {
            --depth;
        } else if (ch == QLatin1Char(' ') && depth > 0) {
            continue;
        }
        out += ch;
    }
    return out;
}

// The items of a list separated by commas outside brackets.
QStringList splitTopLevel(const QString& text)
{
    QStringList items;
    QString current;
    int depth = 0;
    for (const QChar ch : text) {
        if (ch == QLatin1Char('('))
            ++depth;
        else if (ch == QLatin1Char(')'))
            --depth;
        // The depth test keeps the comma of a type's size inside its item: "A decimal(12,2), B
        // int" gives two items, not three.
        if (ch == QLatin1Char(',') && depth == 0) {
            items << current.trimmed();
            current.clear();
            continue;
        }
        current += ch;
    }
    // The last item has no comma after it and is added even when empty. An empty text therefore
    // gives one empty item and "A int," gives two, and parseColumnList refuses both.
    items << current.trimmed();
    return items;
}

// The first decimal column that exists on the file engine, or null. The pointer leads into
// t.columns, so it is valid only as long as the table is.
const Column* decimalColumn(const Table& t)
{
    for (const Column& c : t.columns)
        if (c.existsOn(schema::Engine::File) && c.parsedType.base == ColumnType::Decimal)
            return &c;
    return nullptr;
}

// Seed rows that belong to a table from its creation on: written again whenever it is rebuilt.
QStringList seedRows(const QString& table)
{
    // The name is compared in exact case. Any other table leaves the list empty.
    QStringList rows;
    if (table == QLatin1String("TIPOPLAZ_PRIN")) {
        const char* const types[][2] = {{"CE", "CONSULTORIO EXTERNO"},
                                        {"QR", "QUIRÓFANO"},
                                        {"CM", "CAMA"},
                                        {"TI", "TERÁPIA INTENSIVA"},
                                        {"TM", "TERÁPIA INTERMEDIA"}};
        for (const auto& t : types)
            rows << QStringLiteral("insert into [TIPOPLAZ_PRIN] (TPLA_TPL, NOMB_TPL, INTE_TPL) values (%1, %2, 30)")
                        .arg(Lite_txt(QString::fromUtf8(t[0])), Lite_txt(QString::fromUtf8(t[1])));
    } else if (table == QLatin1String("ACTIQUIR_PRIN")) {
        const char* const roles[][2] = {
            {"CIR", "CIRUJANO"},       {"AYU", "AYUDANTE"},        {"ANE", "ANESTESIÓLOGO"},   {"MON", "MONITOREADOR"},
            {"INT", "INSTRUMENTADOR"}, {"TRA", "TRANSFUSIONISTA"}, {"ANA", "ANÁTOMO PATÓLOGO"}};
        // Roles are numbered by their place in the array, from 1 for CIR to 7 for ANA, so moving
        // an entry changes the OEXH_AQR values written.
        int order = 0;
        for (const auto& r : roles)
            rows << QStringLiteral("insert into [ACTIQUIR_PRIN] (AQUI_AQR, NOMB_AQR, OEXH_AQR) values (%1, %2, %3)")
                        .arg(Lite_txt(QString::fromUtf8(r[0])), Lite_txt(QString::fromUtf8(r[1])),
                             QString::number(++order));
    }
    return rows;
}

bool buildTables(const ConnectionPtr& cnx, Builder builder, const QString& family)
{
    ui().processEvents();
    for (const Table* t : Definitions::instance().tablesOf(builder, family))
        if (!Crea_tbl(cnx, *t))
            return false;
    return true;
}

bool buildKeys(const ConnectionPtr& cnx, Builder builder)
{
    ui().processEvents();
    const Definitions& defs = Definitions::instance();
    // Keys carry no builder of their own, so each is matched through its table. A key whose table
    // is not in the definitions is passed over without a message.
    for (const KeyDef& k : defs.keys()) {
        const Table* t = defs.table(k.table);
        if (t && t->builder == builder && !Crea_idx(cnx, k))
            return false;
    }
    return true;
}

} // namespace

std::optional<QList<Column>> parseColumnList(const QString& columnList, QString* error)
{
    // The reason is stored only when the caller gave a place for it; the nullopt alone already
    // tells of the failure.
    auto fail = [error](const QString& why) -> std::optional<QList<Column>> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QList<Column> columns;
    for (const QString& item : splitTopLevel(columnList)) {
        if (item.isEmpty())
            return fail(QStringLiteral("La Lista de Columnas Tiene una Columna Vacía !!"));
        // Any white space ends the name, a tab or line break included, because the item has only
        // been trimmed at its ends so far.
        const qsizetype space = item.indexOf(QRegularExpression(QStringLiteral("\\s")));
        Column c;
        c.name = space < 0 ? item : item.left(space);
        if (!isName(c.name))
            return fail(QStringLiteral("El Nombre de Columna \"%1\" es Incorrecto !!").arg(c.name));
        QString rest = space < 0 ? QString() : item.mid(space + 1).simplified().toLower();
        c.nullability = Nullability::Unstated;
        static const QRegularExpression notNull(QStringLiteral("(^|[ )])not null$"));
        static const QRegularExpression null(QStringLiteral("(^|[ )])null$"));
        // "not null" has to be tried first: the pattern for "null" also matches "int not null" and
        // would leave "int not" as the type. Both patterns accept a closing bracket before the
        // word, so "varchar(20)not null" is read as well.
        if (const auto m = notNull.match(rest); m.hasMatch()) {
            c.nullability = Nullability::NotNull;
            rest.chop(8);
        } else if (const auto n = null.match(rest); n.hasMatch()) {
            c.nullability = Nullability::Null;
            rest.chop(4);
        }
        // Cutting the null clause can leave a blank at the end, as in "int " from "int not null";
        // declaredForm removes it before the type is parsed.
        c.type = declaredForm(rest);
        const auto type = ColumnType::parse(c.type);
        if (!type)
            return fail(
                QStringLiteral("El Tipo \"%1\" de la Columna %2 es Desconocido !!").arg(rest.trimmed(), c.name));
        c.parsedType = *type;
        columns << c;
    }
    return columns;
}

// Only the column list is checked here, the table name in the overload below. Nothing is sent to
// the database unless the whole list can be read.
bool Crea_tbl(const ConnectionPtr& cnx, const QString& table, const QString& columnList)
{
    ui().processEvents();
    Table t;
    t.name = table.trimmed();
    QString error;
    const auto columns = parseColumnList(columnList, &error);
    if (!columns)
        return refuse(QStringLiteral("No es Posible Crear la Tabla %1: %2").arg(t.name, error));
    t.columns = *columns;
    return Crea_tbl(cnx, t);
}

bool Crea_tbl(const ConnectionPtr& cnx, const Table& table)
{
    ui().processEvents();
    if (!isName(table.name))
        return refuse(QStringLiteral("El Nombre de Tabla \"%1\" es Incorrecto !!").arg(table.name));
    const ConnectionPtr c = openTarget(cnx);
    if (!c)
        return false;
    if (c->isServer())
        return runAll(schema::ddl::pgCreateTable(table, !freshBuild), c);
    // This check has to come before the statements are made: sqliteCreateTable answers a decimal
    // column with an empty list, and runAll would take that for success.
    if (const Column* d = decimalColumn(table))
        return refuse(QStringLiteral("La Columna %1 de la Tabla %2 es un Importe: los Importes no se Guardan en "
                                     "Archivos de Intercambio !!")
                          .arg(d->name, table.name));
    return runAll(schema::ddl::sqliteCreateTable(table), c);
}

bool Crea_vst(const ConnectionPtr& cnx, const QString& view, const QString& selectText)
{
    ui().processEvents();
    if (!isName(view))
        return refuse(QStringLiteral("El Nombre de Vista \"%1\" es Incorrecto !!").arg(view));
    const ConnectionPtr c = openTarget(cnx);
    if (!c)
        return false;
    const QString create = QStringLiteral("CREATE VIEW %1 as %2").arg(view, selectText);
    // On the server a failed drop ends the routine before the create is sent, and a fresh build
    // goes straight to the create.
    if (c->isServer())
        return (freshBuild || Grab_sql(QStringLiteral("DROP VIEW IF EXISTS %1 CASCADE").arg(view), false, c))
               && Grab_sql(create, false, c);
    // On a file the outcome of the drop is not looked at; the create alone decides the result.
    Grab_try(QStringLiteral("DROP VIEW IF EXISTS %1").arg(view), c);
    return Grab_sql(create, false, c);
}

bool Crea_idx(const ConnectionPtr& cnx, const QString& table, const QString& keyName, const QString& columnList,
              const QString& kind)
{
    ui().processEvents();
    KeyDef k;
    k.table = table.trimmed();
    k.name = keyName.trimmed();
    // The name outranks the kind: a key whose name contains "PK_", in capitals, is primary even
    // when kind says "UNIQUE" or something unknown.
    if (k.name.contains(QLatin1String("PK_")))
        k.kind = KeyKind::Primary;
    else if (kind.trimmed().compare(QLatin1String("UNIQUE"), Qt::CaseInsensitive) == 0)
        k.kind = KeyKind::Unique;
    else if (kind.trimmed().isEmpty())
        k.kind = KeyKind::Plain;
    else
        return refuse(QStringLiteral("El Tipo de Índice \"%1\" de %2 es Desconocido !!").arg(kind, k.name));
    // An empty list still yields one empty column name, which the other overload refuses.
    for (const QString& col : columnList.split(QLatin1Char(',')))
        k.columns << col.trimmed();
    return Crea_idx(cnx, k);
}

bool Crea_idx(const ConnectionPtr& cnx, const KeyDef& key)
{
    ui().processEvents();
    if (!isName(key.table) || !isName(key.name))
        return refuse(QStringLiteral("El Índice \"%1\" de la Tabla \"%2\" es Incorrecto !!").arg(key.name, key.table));
    // All columns are checked before the connection is used, so a bad name cannot leave the old
    // index dropped and no new one in its place.
    for (const QString& col : key.columns)
        if (!isName(col))
            return refuse(QStringLiteral("La Columna \"%1\" del Índice %2 es Incorrecta !!").arg(col, key.name));
    const ConnectionPtr c = openTarget(cnx);
    if (!c)
        return false;
    if (c->isServer())
        return runAll(schema::ddl::pgCreateKey(key, Definitions::instance(), !freshBuild), c);
    // The expressions of these forms are the server's; a file copy does without them.
    if (key.form != KeyDef::Form::Column)
        return true;
    Grab_try(QStringLiteral("DROP INDEX IF EXISTS %1").arg(key.name), c);
    // Primary and unique keys both come out as a unique index: key PK_A on table T with columns X
    // and Y gives "CREATE UNIQUE INDEX PK_A on T (X, Y)".
    return Grab_sql(QStringLiteral("CREATE %1INDEX %2 on %3 (%4)")
                        .arg(key.kind == KeyKind::Plain ? QString() : QStringLiteral("UNIQUE "), key.name, key.table,
                             key.columns.join(QLatin1String(", "))),
                    false, c);
}

bool Tabl_sqg(const ConnectionPtr& cnx, const QString& family) { return buildTables(cnx, Builder::General, family); }

bool Tabl_sqv(const ConnectionPtr& cnx, const QString& family) { return buildTables(cnx, Builder::Commercial, family); }

bool Tabl_sqs(const ConnectionPtr& cnx, const QString& family)
{
    ui().processEvents();
    // The general and commercial tables must be complete before the first health table is made; a
    // failure in either leaves the health group untouched.
    if (!Tabl_sqg(cnx, family) || !Tabl_sqv(cnx, family))
        return false;
    for (const Table* t : Definitions::instance().tablesOf(Builder::Health, family)) {
        // Seed rows go in right after their table, which has just been created empty. Crea_tbl has
        // already found the connection open, so target is enough here.
        if (!Crea_tbl(cnx, *t) || !runAll(seedRows(t->name), target(cnx)))
            return false;
        // The report trigger comes between the province table and the vademecum's reference
        // tables, and only a full build makes it.
        if (family.isEmpty() && t->name == QLatin1String("PROVINCI_PRIN") && !Crea_trg_informes(cnx))
            return false;
    }
    return true;
}

bool Indi_sqg(const ConnectionPtr& cnx, const QString& family)
{
    Q_UNUSED(family);
    return buildKeys(cnx, Builder::General);
}

bool Indi_sqv(const ConnectionPtr& cnx, const QString& family)
{
    Q_UNUSED(family);
    return buildKeys(cnx, Builder::Commercial);
}

// The health keys run between the other two groups, unlike the tables in Tabl_sqs, where they come
// last. A failing group keeps the later ones from starting.
bool Indi_sqs(const ConnectionPtr& cnx, const QString& family)
{
    return Indi_sqg(cnx, family) && buildKeys(cnx, Builder::Health) && Indi_sqv(cnx, family);
}

// INFORMES_PRIN must already exist, since PostgreSQL refuses a trigger on a missing table.
// INFORMES_DETA is needed only when a report is inserted, because plpgsql looks up the tables of a
// function body when it runs.
bool Crea_trg_informes(const ConnectionPtr& cnx)
{
    ui().processEvents();
    const ConnectionPtr c = openTarget(cnx);
    if (!c)
        return false;
    // Having nothing to do on a file counts as success, so a full build goes on.
    if (!c->isServer())
        return true;
    // A row trigger: a statement that inserts several reports gives each its detail row.
    QStringList statements = {QStringLiteral("CREATE OR REPLACE FUNCTION informes_prin_insert() RETURNS trigger "
                                             "LANGUAGE plpgsql AS $$\n"
                                             "DECLARE\n"
                                             "    info char(4);\n"
                                             "BEGIN\n"
                                             "    info := NEW.info_inf;\n"
                                             "    INSERT INTO informes_deta (info_ind) VALUES (info);\n"
                                             "    RETURN NULL;\n"
                                             "END\n"
                                             "$$")};
    // The function is replaced in place, but a plain CREATE TRIGGER fails when the name is taken,
    // so the old trigger has to go first.
    if (!freshBuild)
        statements << QStringLiteral("DROP TRIGGER IF EXISTS INFORMES_PRIN_INSERT ON INFORMES_PRIN");
    statements << QStringLiteral("CREATE TRIGGER INFORMES_PRIN_INSERT AFTER INSERT ON INFORMES_PRIN "
                                 "FOR EACH ROW EXECUTE FUNCTION informes_prin_insert()");
    return runAll(statements, c);
}

// The previous value is kept in outer_ and put back by the destructor, so scopes can be nested:
// one with false inside one with true brings the drops back until it ends.
FreshBuild::FreshBuild(bool fresh) : outer_(freshBuild) { freshBuild = fresh; }
FreshBuild::~FreshBuild() { freshBuild = outer_; }
bool FreshBuild::active() { return freshBuild; }

// Adds the relations of the public schema, indexes included, to its functions: one table with one
// index and one function gives 3. Every answer other than "0" means false, as does a null or file
// connection, and the caller then has no ground for leaving out the drops.
bool holdsNoObjects(const ConnectionPtr& cnx)
{
    const ConnectionPtr c = target(cnx);
    if (!c || !c->isServer())
        return false;
    // Objects that belong to an extension (pgcrypto's functions) are left aside.
    return Rspt_sql(
               QStringLiteral("select (select count(*) from pg_class k join pg_namespace n on n.oid = k.relnamespace "
                              "where n.nspname = 'public' and not exists (select 1 from pg_depend d where d.classid = "
                              "'pg_class'::regclass and d.objid = k.oid and d.deptype = 'e')) "
                              "+ (select count(*) from pg_proc p join pg_namespace n on n.oid = p.pronamespace "
                              "where n.nspname = 'public' and not exists (select 1 from pg_depend d where d.classid = "
                              "'pg_proc'::regclass and d.objid = p.oid and d.deptype = 'e'))"),
               false, c)
           == QLatin1String("0");
}

} // namespace velmor
