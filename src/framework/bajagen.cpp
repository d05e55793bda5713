/*
 * Cancels a record, or deletes it with its dependent rows unless something still refers to it.
 * Most entry functions turn the key into an SQL literal and describe the record as a Rule, which
 * runFixed carries out; Baja_gen builds similar steps from lists of columns, while accounting
 * entries and cheque books have their own sequences. These run through a Work object, which holds
 * the transaction and remembers the first failure, so its finish has to be the last call. Baja_ref
 * only looks for references. Baja_exc runs a rule inside a save and shows the user a refusal.
 */
#include "framework/bajagen.h"

#include "core/literals.h"
#include "core/savelock.h"
#include "core/sqlexec.h"
#include "core/transaction.h"
#include "core/ui.h"
#include "framework/actions.h"

#include <QRegularExpression>
#include <QStringList>

#include <vector>

namespace velmor {

namespace {

// Has no closing marks of its own: each refusal appends where the reference was found and then the
// "!!".
const QString Refusal = QStringLiteral("No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de "
                                       "Integridad Relacional");

// A reference: the label told when a row of the table meets the condition (%1 is the key).
struct Ref {
    // Shown to the user inside the refusal, so it is a readable name and not necessarily the
    // table's.
    QString label;
    // Pasted into the statement as it stands, brackets included, so it can also be a whole join,
    // as for the documents of an accounting entry.
    QString table;
    QString condition;
};
// A delete: the rows of the table whose column is the key.
struct Del {
    QString table;
    QString column;
    QString key = {}; // another key than the record's (a user's details hang on its number)
};

// What runFixed needs to know about one kind of record. The order of `refs` decides which label
// the user sees when several match, and `dels` run in the order given. The main table is not
// deleted by itself: it has to be listed in `dels` too.
struct Rule {
    QString table;  // main table
    QString column; // its key column
    std::vector<Ref> refs;
    std::vector<Del> dels;
    QString ending; // ")!!" or ") !!"
};

// A comparison such as "x = Null" is true for no row in SQL, so callers stop on this literal
// before opening a transaction.
bool isNullLiteral(const QString& key) { return key.compare(QLatin1String("Null"), Qt::CaseInsensitive) == 0; }

// The key must be a literal the builders made: digits or a quoted text with doubled quotes.
bool isLiteral(const QString& key)
{
    // Accepted: 12, -3, 'AB' and 'A''B'. Rejected: 1.5, Null, AB without quotes and 'A'B', whose
    // inner quote is not doubled. The pattern is static, so it is built once.
    static const QRegularExpression literal(QStringLiteral("^(-?\\d+|'([^']|'')*')$"));
    return literal.match(key).hasMatch();
}

// The entry is pasted into SQL as a name, where no quoting applies, so its form is checked first.
// The single dot also lets callers cut the table off with section().
bool isQualifiedColumn(const QString& entry)
{
    // Matches CARGOS_PRIN.carg_rgt and [CARGOS_PRIN].carg_rgt; a bare column, a blank inside the
    // entry or a second dot does not match.
    static const QRegularExpression name(QStringLiteral("^\\[?[A-Za-z_][A-Za-z0-9_]*\\]?\\.[A-Za-z_][A-Za-z0-9_]*$"));
    return name.match(entry).hasMatch();
}

// The statements of a rule run in one transaction: the caller's save lock, or one of their
// own when called outside it, so that a failure keeps nothing.
class Work {
public:
    bool ok() const { return ok_; }
    bool run(const QString& sql, bool del)
    {
        // After the first failure later calls send nothing and return false. Callers may therefore
        // chain statements without testing each one, since finish sees the failure.
        if (ok_)
            ok_ = del ? Elim_sql(sql) : Grab_sql(sql);
        return ok_;
    }
    // The first label of the check ("" when no row); false when the check could not run.
    bool check(const QString& sql, QString& label)
    {
        // Cleared before anything can fail, so a label left from an earlier check is never taken
        // for a new answer.
        label.clear();
        // An empty statement is what checkSql gives for a rule without references: nothing to look
        // for, so it counts as a check that found no row.
        if (!ok_ || sql.isEmpty())
            return ok_;
        Recordset rs = Abre_rst(sql);
        // The assignment is intended: a check that cannot run marks the whole work as failed, so
        // finish rolls back and no delete can follow.
        if (!rs.isOpen())
            return ok_ = false;
        // Only the first column of the first row is read. The statement must not yield an empty
        // text for a row that matters, because callers take an empty label as "nothing found".
        if (!rs.eof())
            label = rs.text(0);
        return true;
    }
    Baja finish(Baja::Outcome outcome, const QString& message = QString())
    {
        // Commits only for Done with every statement successful; a refusal or a failure rolls
        // back. A commit that fails also turns `ok_` false and is reported below as Failed.
        if (ok_ && outcome == Baja::Outcome::Done)
            ok_ = tran_.commit();
        else
            tran_.rollback();
        // Replaces whatever outcome the caller asked for and drops its message, so a refusal never
        // hides a database failure.
        if (!ok_)
            return {Baja::Outcome::Failed, {}};
        return {outcome, message};
    }

private:
    // Must stay declared before `ok_`: members are initialised in declaration order, and the
    // initialiser of `ok_` asks this one whether it has begun. If it has not, no statement runs
    // and finish returns Failed.
    Transaction tran_;
    bool ok_ = tran_.begun();
};

// One statement for every reference: the first label, in the rule's order.
QString checkSql(const std::vector<Ref>& refs, const QString& key)
{
    if (refs.empty())
        return {};
    QStringList parts;
    // For the first reference of a patient with key 57 the part reads: (select 1 as orde, 'TURNOS'
    // as resultado from [TURNOS_PRIN] where paci_rgt = 57 limit 1). The number is filled in first
    // and the three texts together afterwards, in one pass, so a "%1" that occurs inside a label
    // or key is not replaced again.
    for (size_t i = 0; i < refs.size(); ++i)
        parts << QStringLiteral("(select %1 as orde, %2 as resultado from %3 where %4 limit 1)")
                     .arg(i + 1)
                     .arg(Lite_txt(refs[i].label), refs[i].table, refs[i].condition.arg(key));
    // A union gives no order by itself, so the outer query sorts by the reference's number. With
    // matches in the second and fifth references, the second label is returned.
    return QStringLiteral("select resultado from (") + parts.join(QStringLiteral(" union all "))
           + QStringLiteral(") as refe order by orde limit 1");
}

// One statement cancels and restores: a null `anul` receives the current time and a filled one
// goes back to null, so running it twice leaves the record active again.
QString toggleSql(const QString& table, const QString& column, const QString& key)
{
    // The three values are put in by a single call, so a percent mark followed by a digit in a
    // text key stays as it is.
    return QStringLiteral("update %1 set anul = case when anul is null then now() else null end where %2 = %3")
        .arg(table, column, key);
}

void activity(const QString& line)
{
    // The hook may be unset, hence the test. Mode "A" is none of the modes that open or unload the
    // activity window, so the line is only added to a log already open.
    if (frameHooks().activity)
        frameHooks().activity(QStringLiteral("A"), line);
}

// Carries out a Rule for a key that is already an SQL literal. Cancelling touches the main table
// alone and looks at no references; deleting checks all of them first and then removes the listed
// rows.
Baja runFixed(const Rule& rule, const QString& action, const QString& key)
{
    // Another action, a Null key or a blank one gives a default Baja before any transaction is
    // opened.
    if ((action != Act::Anular && action != Act::Eliminar) || isNullLiteral(key) || key.trimmed().isEmpty())
        return {};
    Work work;
    if (action == Act::Anular) {
        // The result can be ignored here: finish reads the same state and rolls back if the update
        // failed.
        work.run(toggleSql(rule.table, rule.column, key), false);
        return work.finish(Baja::Outcome::Done);
    }
    QString label;
    if (!work.check(checkSql(rule.refs, key), label))
        return work.finish(Baja::Outcome::Failed);
    // With the label TURNOS and the ending ")!!" the message closes with " (TURNOS)!!". Nothing
    // has been deleted at this point.
    if (!label.isEmpty())
        return work.finish(Baja::Outcome::Refused, Refusal + QStringLiteral(" (") + label + rule.ending);
    // A Del without its own key uses the record's. The first failure ends the loop, and finish
    // then undoes the deletes already made.
    for (const Del& d : rule.dels)
        if (!work.run(
                QStringLiteral("delete from %1 where %2 = %3").arg(d.table, d.column, d.key.isEmpty() ? key : d.key),
                true))
            break;
    return work.finish(Baja::Outcome::Done);
}

// Builds the common reference, one column equal to the key. The label is read as UTF-8 because
// some carry accents; table and column names are plain ASCII.
Ref by(const char* label, const char* table, const char* column)
{
    // The second argument is the text "%1" itself, so by("TURNOS", "TURNOS_PRIN", "paci_rgt")
    // yields the condition "paci_rgt = %1". That marker survives because arg does not scan the
    // texts it inserts, and checkSql later puts the key there.
    return {QString::fromUtf8(label), QStringLiteral("[%1]").arg(QLatin1String(table)),
            QStringLiteral("%1 = %2").arg(QLatin1String(column), QStringLiteral("%1"))};
}

// For details that share the main table's key column. The deletes keep the order of the list, and
// their own key stays empty so that runFixed uses the record's.
std::vector<Del> dels(const QString& column, std::initializer_list<const char*> tables)
{
    std::vector<Del> out;
    for (const char* t : tables)
        out.push_back({QStringLiteral("[%1]").arg(QLatin1String(t)), column});
    return out;
}

} // namespace

void Baja::tell() const
{
    // A database failure comes out of Work::finish without a message, so nothing is shown here for
    // it.
    if (!message.isEmpty())
        Mens_box(message, MB::Critical);
}

// The generic form of a rule: `records` lists the key columns of the tables to delete, main table
// first, and `references` the columns that must not hold the key. Both are comma-separated
// table.column lists, and `key` is a finished SQL literal.
Baja Baja_gen(const QString& action, const QString& records, const QString& key, const QString& references)
{
    if ((action != Act::Anular && action != Act::Eliminar) || isNullLiteral(key) || key.trimmed().isEmpty())
        return {};
    // Trims the entries and drops blank ones: "A.x, ,B.y," gives the two entries A.x and B.y.
    auto entries = [](const QString& list) {
        QStringList out;
        for (const QString& e : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (!e.trimmed().isEmpty())
                out << e.trimmed();
        return out;
    };
    const QStringList recs = entries(records), refs = entries(references);
    // Both lists are checked before the transaction starts, so a malformed entry is reported by
    // name and nothing is run.
    for (const QString& e : recs + refs)
        if (!isQualifiedColumn(e))
            return {Baja::Outcome::Failed, QStringLiteral("Lista de Tablas Incorrecta: ") + e + QStringLiteral(" !!")};
    if (recs.isEmpty() || !isLiteral(key))
        return {Baja::Outcome::Failed, QStringLiteral("Clave Incorrecta: ") + key + QStringLiteral(" !!")};

    Work work;
    // The text before the dot, with its brackets if it has them: [PACIENTE_PRIN] from
    // [PACIENTE_PRIN].paci_rgt.
    const QString main = recs.first().section(QLatin1Char('.'), 0, 0);
    if (action == Act::Anular) {
        // Only the first table has its `anul` switched; the remaining entries matter to a delete
        // alone.
        work.run(toggleSql(main, recs.first(), key), false);
        return work.finish(Baja::Outcome::Done);
    }
    std::vector<Ref> checks;
    for (const QString& e : refs) {
        const QString table = e.section(QLatin1Char('.'), 0, 0);
        // The table's name serves as its own label. The "%1" is left in the condition for checkSql
        // to fill.
        checks.push_back({table, table, e + QStringLiteral(" = %1")});
    }
    activity(QStringLiteral("Verificando Reglas de Integridad de Información"));
    QString label;
    if (!work.check(checkSql(checks, key), label))
        return work.finish(Baja::Outcome::Failed);
    if (!label.isEmpty())
        return work.finish(Baja::Outcome::Refused,
                           Refusal + QStringLiteral(" al Menos en ") + label + QStringLiteral(" !!"));
    // The qualified column goes whole into the condition, and the table is cut from the same
    // entry, so the two cannot differ.
    for (const QString& e : recs)
        if (!work.run(QStringLiteral("delete from %1 where %2 = %3").arg(e.section(QLatin1Char('.'), 0, 0), e, key),
                      true))
            break;
    return work.finish(Baja::Outcome::Done);
}

// Answers whether a value is in use without changing data, so it needs neither an action nor a
// Work. Refused names the first table found, in the order of the list.
Baja Baja_ref(const QString& value, const QString& references)
{
    if (!isLiteral(value))
        return {Baja::Outcome::Failed, QStringLiteral("Clave Incorrecta: ") + value + QStringLiteral(" !!")};
    std::vector<Ref> checks;
    for (const QString& e : references.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // A blank entry between commas is not skipped here as in Baja_gen: trimmed, it matches no
        // column name and the call returns Failed.
        if (!isQualifiedColumn(e.trimmed()))
            return {Baja::Outcome::Failed, QStringLiteral("Lista de Tablas Incorrecta: ") + e + QStringLiteral(" !!")};
        const QString table = e.trimmed().section(QLatin1Char('.'), 0, 0);
        checks.push_back({table, table, e.trimmed() + QStringLiteral(" = %1")});
    }
    const QString sql = checkSql(checks, value);
    // No references to look at: answered without going to the database.
    if (sql.isEmpty())
        return {};
    Recordset rs = Abre_rst(sql);
    if (!rs.isOpen())
        return {Baja::Outcome::Failed, {}};
    if (rs.eof())
        return {};
    return {Baja::Outcome::Refused, Refusal + QStringLiteral(" al Menos en ") + rs.text(0) + QStringLiteral(" !!")};
}

Baja Carg_baj(const QString& action, const QVariant& carg_rgt)
{
    // The reference to professionals tests two columns with the same key; arg replaces both "%1"
    // markers at once. The main table closes the list of deletes, after its details.
    Rule r{QStringLiteral("[CARGOS_PRIN]"),
           QStringLiteral("carg_rgt"),
           {by("CONTRATOS", "CONTRATO_CARG", "carg_rgt"),
            by("ARANCELAMIENTO", "ARANCELA_CARG", "carg_rgt"),
            by("DIAGNÓSTICOS", "DIAGNOST_CARG", "carg_rgt"),
            {QStringLiteral("PROFESIONALES"), QStringLiteral("[PROFESIO_PRIN]"),
             QStringLiteral("(carg_rgt_turn = %1 or carg_rgt_aten = %1)")},
            // Every other table that names a charge by its key.
            by("PRÁCTICAS COMPUESTAS", "PRACTICA_CARG", "carg_rgt"),
            by("PRÁCTICAS", "PRACTICA_PRIN", "carg_rgt"),
            by("TIPOS DE CIRUGÍA", "TIPOCIRU_CONS", "carg_rgt"),
            by("PLAZAS", "PLAZAS_PRIN", "carg_rgt"),
            by("TURNOS", "TURNOS_CARG", "carg_rgt"),
            by("TICKETS", "TICKETS_CARG", "carg_rgt")},
           dels(QStringLiteral("carg_rgt"), {"CARGOS_REQU", "CARGOS_COST", "CARGOS_OBRA", "CARGOS_PLAN", "CARGOS_PACI",
                                             "CARGOS_PROF", "CARGOS_ESTR", "CARGOS_DETA", "CARGOS_PRIN"}),
           QStringLiteral(")!!")};
    return runFixed(r, action, Lite_rgt(carg_rgt));
}

Baja Obra_baj(const QString& action, const QVariant& obra_rgt)
{
    // CARGOS_OBRA, CARGOS_PLAN and CARGOS_PACI block this delete, while Carg_baj removes their
    // rows along with the charge: they belong to the charge and only mention the coverage.
    // PROFESIO_PLAN stands in the same relation to Prof_baj.
    Rule r{QStringLiteral("[OBRASOCI_PRIN]"),
           QStringLiteral("obra_rgt"),
           {by("PACIENTES", "PACIENTE_PRIN", "obra_rgt"), by("ARANCELAMIENTO", "ARANCELA_CARG", "obra_rgt"),
            by("LIQUIDACIONES", "LIQUIDAC_OBRA", "obra_rgt"), by("PROFESIONALES", "PROFESIO_PLAN", "obra_rgt"),
            by("CARGOS POR COBERTURA MÉDICA", "CARGOS_OBRA", "obra_rgt"),
            by("CARGOS POR PLAN", "CARGOS_PLAN", "obra_rgt"), by("CARGOS POR PACIENTE", "CARGOS_PACI", "obra_rgt")},
           dels(QStringLiteral("obra_rgt"),
                {"OBRASOCI_PRIN", "OBRASOCI_DETA", "OBRASOCI_PLAN", "OBRASOCI_MEDI", "OBRASOCI_PRAC"}),
           QStringLiteral(")!!")};
    return runFixed(r, action, Lite_rgt(obra_rgt));
}

Baja Paci_baj(const QString& action, const QVariant& paci_rgt)
{
    // The label shown follows this order: a patient with both appointments and studies is refused
    // with TURNOS, and the studies come up only once no earlier reference is left.
    Rule r{QStringLiteral("[PACIENTE_PRIN]"),
           QStringLiteral("paci_rgt"),
           {by("TURNOS", "TURNOS_PRIN", "paci_rgt"), by("TURNOS CANCELADOS", "TURNOS_CANC", "paci_rgt"),
            by("TURNOS HISTÓRICOS", "TURNOS_HIST", "paci_rgt"), by("TURNOS RESERVAS", "TURNOS_RESE", "paci_rgt"),
            by("ATENCIONES", "ATENCION_PRIN", "paci_rgt"), by("ESTUDIOS", "ESTUDIOS_PRIN", "paci_rgt"),
            by("RECETAS", "RECETAS_PRIN", "paci_rgt"), by("ADMISIONES", "INTERNAC_PRIN", "paci_rgt"),
            by("INGRESOS ADICIONALES DE CARGOS", "MANUALES_PRIN", "paci_rgt"),
            by("TRANSITOS", "TRANSITO_PRIN", "paci_rgt")},
           dels(QStringLiteral("paci_rgt"), {"PACIENTE_PRIN", "PACIENTE_DETA", "PACIENTE_IMAG", "PACIENTE_ESTA",
                                             "PACIENTE_OPCI", "PACIENTE_AVIS", "PACIENTE_ATRI", "PACIENTE_EPIS"}),
           QStringLiteral(")!!")};
    return runFixed(r, action, Lite_rgt(paci_rgt));
}

Baja Prac_baj(const QString& action, const QString& prac_pra)
{
    // The key is a text code and each table names its column differently, so the deletes are
    // written out one by one. PRACTICA_ESTR plays both parts: for a row with prac_prx 'A' and
    // prac_prx_rela 'B', deleting B is refused, while deleting A takes the row away.
    Rule r{QStringLiteral("[PRACTICA_PRIN]"),
           QStringLiteral("prac_pra"),
           {by("ESTUDIOS", "ESTUDIOS_PRAC", "prac_esp"), by("COBERTURAS MÉDICAS", "OBRASOCI_PRAC", "prac_oba"),
            by("ESTRUCTURAS DE PRÁCTICAS", "PRACTICA_ESTR", "prac_prx_rela"),
            by("PRESTADORES", "PRESTADO_PRAC", "prac_prp")},
           {{QStringLiteral("[PRACTICA_PRIN]"), QStringLiteral("prac_pra")},
            {QStringLiteral("[PRACTICA_ESTR]"), QStringLiteral("prac_prx")},
            {QStringLiteral("[PRACTICA_PARA]"), QStringLiteral("prac_prc")},
            {QStringLiteral("[PRACTICA_PAAB]"), QStringLiteral("prac_prb")},
            {QStringLiteral("[PRACTICA_CARG]"), QStringLiteral("prac_pro")}},
           QStringLiteral(")!!")};
    return runFixed(r, action, Lite_txt(prac_pra));
}

Baja Pres_baj(const QString& action, const QString& pres_pre)
{
    // Two references share the label ESTUDIOS, so the message does not tell which of the two
    // tables matched. PRESTADO_PRAC goes with this record, though it blocks the delete of a
    // practice in Prac_baj.
    Rule r{QStringLiteral("[PRESTADO_PRIN]"),
           QStringLiteral("pres_pre"),
           {by("ESTUDIOS", "ESTUDIOS_PRIN", "pres_est"), by("ESTUDIOS", "ESTUDIOS_PRAC", "pres_esp"),
            by("PRÁCTICAS", "PRACTICA_PRIN", "pres_pra")},
           {{QStringLiteral("[PRESTADO_PRIN]"), QStringLiteral("pres_pre")},
            {QStringLiteral("[PRESTADO_DETA]"), QStringLiteral("pres_psd")},
            {QStringLiteral("[PRESTADO_PRAC]"), QStringLiteral("pres_prp")}},
           QStringLiteral(")!!")};
    return runFixed(r, action, Lite_txt(pres_pre));
}

Baja Prof_baj(const QString& action, const QVariant& prof_rgt)
{
    // A user tied to the professional blocks the delete as well, so that link has to be removed
    // first.
    Rule r{QStringLiteral("[PROFESIO_PRIN]"),
           QStringLiteral("prof_rgt"),
           {by("TURNOS", "TURNOS_PRIN", "prof_rgt"), by("ARANCELAMIENTOS", "ARANCELA_CARG", "prof_rgt"),
            by("TURNOS RESERVAS", "TURNOS_RESE", "prof_rgt"), by("ATENCIONES", "ATENCION_PRIN", "prof_rgt"),
            by("ESTUDIOS", "ESTUDIOS_PRIN", "prof_rgt"), by("RECETAS", "RECETAS_PRIN", "prof_rgt"),
            by("ADMISIONES", "INTERNAC_PRIN", "prof_rgt"),
            by("INGRESOS ADICIONALES DE CARGOS", "MANUALES_PRIN", "prof_rgt"),
            by("LIQUIDACIONES", "LIQUIDAC_PROF", "prof_rgt"), by("USUARIOS", "USUARIOS_PRIN", "prof_rgt")},
           dels(QStringLiteral("prof_rgt"), {"PROFESIO_PRIN", "PROFESIO_DETA", "PROFESIO_HORA", "PROFESIO_PLAN"}),
           QStringLiteral(")!!")};
    return runFixed(r, action, Lite_rgt(prof_rgt));
}

Baja Usua_baj(const QString& action, const QString& usua_usu)
{
    const QString key = Lite_txt(usua_usu);
    Rule r{QStringLiteral("[USUARIOS_PRIN]"),
           QStringLiteral("usua_usu"),
           {by("MOVIMIENTOS DE FONDOS", "FONDOS_PRIN", "usua_fnd"), by("CONTRATOS", "CONTRATO_PRIN", "usua_con")},
           {{QStringLiteral("[USUARIOS_PRIN]"), QStringLiteral("usua_usu")}},
           QStringLiteral(")!!")};
    // Only a delete needs the user's number; a cancel switches the main row alone and skips this
    // query.
    if (action == Act::Eliminar && !isNullLiteral(key)) {
        // The user's details hang on its number, read before its row goes.
        const QString usua_rgt =
            Lite_rgt(Rspt_sql(QStringLiteral("select usua_rgt from [USUARIOS_PRIN] where usua_usu = ") + key));
        // Without a number no detail delete is added. For the user 'X1' with number 14, runFixed
        // deletes from USUARIOS_PRIN where usua_usu = 'X1', then from the two tables below where
        // usua_rgt = 14.
        if (!isNullLiteral(usua_rgt)) {
            r.dels.push_back({QStringLiteral("[USUARIOS_DETA]"), QStringLiteral("usua_rgt"), usua_rgt});
            r.dels.push_back({QStringLiteral("[PRESTACI_USUA]"), QStringLiteral("usua_rgt"), usua_rgt});
        }
    }
    return runFixed(r, action, key);
}

Baja Arti_baj(const QString& action, const QVariant& arti_rgt)
{
    // Stock rows block only while their quantity is not zero; rows at zero pass the check and go
    // with EXISTENC_PRIN below. Several article tables are on both sides: a row that names this
    // article as family, unit, model, replacement or container of another blocks, while its own
    // rows are deleted.
    Rule r{
        QStringLiteral("[ARTICULO_PRIN]"),
        QStringLiteral("arti_rgt"),
        {by("ARTICULO (FAMILIA)", "ARTICULO_DETA", "arti_rgt_fami"),
         by("ARTICULO (UNIDAD)", "ARTICULO_UNID", "arti_rgt_conc"),
         by("ARTICULO (MODELO INGEN.)", "ARTICULO_INGE", "arti_rgt_mode"),
         by("ARTICULO (REEMPLAZO)", "ARTICULO_REEM", "arti_rgt_reem"),
         by("ARTICULO (ENVASE)", "ARTICULO_ENVA", "arti_rgt_enva"),
         by("COMPROBANTES (ORDENES)", "COMPROBA_ORDE", "arti_rgt"),
         by("COMPROBANTES (ARTICULO)", "COMPARTI_PRIN", "arti_rgt"),
         by("COMPROBANTES (EXISTENCIAS)", "COMPEXIS_PRIN", "arti_rgt"),
         by("COMPROBANTES (MRP1)", "COMPMRP1_PRIN", "arti_rgt"),
         {QStringLiteral("EXISTENCIAS"), QStringLiteral("[EXISTENC_PRIN]"),
          QStringLiteral("arti_rgt = %1 and cant_exi <> 0")},
         by("HOJAS DE PROCESO", "RUTAOPER_DETA", "arti_rgt_rela"),
         by("HOJAS DE CONTROL", "RUTACOTA_DETA", "arti_rgt_rela"),
         by("TIPOS DE COMPROBANTES", "TIPOCOMP_DETA", "arti_rgt")},
        dels(QStringLiteral("arti_rgt"),
             {"ARTICULO_PRIN", "ARTICULO_DETA", "ARTICULO_IMAG",      "ARTICULO_CONT", "ARTICULO_UNID", "ARTICULO_LIQU",
              "ARTICULO_TCOM", "ARTICULO_BIEN", "ARTICULO_INGE",      "ARTICULO_ENTI", "ARTICULO_OBSE", "ARTICULO_PERF",
              "ARTICULO_CARA", "ARTICULO_AVIS", "ARTICULO_REEM",      "ARTICULO_ENVA", "ARTICULO_PREC", "ARTICULO_CODI",
              "EXISTENC_PRIN", "LISTPREC_ARTI", "LISTPREC_ARTI_HIST", "RUTAS_PRIN",    "RUTAOPER_PRIN"}),
        QStringLiteral(") !!")};
    return runFixed(r, action, Lite_rgt(arti_rgt));
}

// Does not use runFixed, because here a cancel must pass the check too and sets the date instead
// of switching it.
Baja Asie_baj(const QString& action, const QVariant& asie_rgt)
{
    const QString key = Lite_rgt(asie_rgt);
    if ((action != Act::Anular && action != Act::Eliminar) || isNullLiteral(key))
        return {};
    // A cancelled entry is never restored: both actions refuse it, as they refuse an entry
    // that a summary entry or a document holds.
    const std::vector<Ref> refs{
        {QStringLiteral("ASIENTOS"), QStringLiteral("[ASIENTOS_PRIN]"),
         QStringLiteral("asie_rgt = %1 and anul is not null")},
        by("ASIENTOS RELACIONADOS", "ASIENTOS_RELA", "asie_rgt_rela"),
        {QStringLiteral("COMPROBANTES"),
         QStringLiteral("[COMPROBA_PRIN] join [ASIENTOS_PRIN] on [ASIENTOS_PRIN].asie_rgt = [COMPROBA_PRIN].asie_rgt"),
         QStringLiteral("[COMPROBA_PRIN].asie_rgt = %1")}};
    Work work;
    QString label;
    // The first reference is the entry's own header when it is already cancelled, so a second
    // cancel is refused with the label ASIENTOS. The third one qualifies asie_rgt because both
    // joined tables have that column.
    if (!work.check(checkSql(refs, key), label))
        return work.finish(Baja::Outcome::Failed);
    if (!label.isEmpty())
        return work.finish(Baja::Outcome::Refused, Refusal + QStringLiteral(" (") + label + QStringLiteral(") !!"));
    // A cancelled entry keeps its header and detail, so that queries and books show it cancelled;
    // the cancellation's trigger takes its lines and links away.
    if (action == Act::Anular) {
        // Can set the time outright: the check above has ruled out an entry whose `anul` is
        // already filled.
        work.run(QStringLiteral("update [ASIENTOS_PRIN] set anul = now() where asie_rgt = ") + key, false);
        return work.finish(Baja::Outcome::Done);
    }
    // Needs no break: once a delete fails, run skips the others and the header's delete as well.
    // The header goes after its details.
    for (const char* t : {"ASIENTOS_CUEN", "ASIENTOS_DETA", "ASIENTOS_OBSE", "ASIENTOS_PARI", "ASIENTOS_RELA"})
        work.run(QStringLiteral("delete from [%1] where asie_rgt = %2").arg(QLatin1String(t), key), true);
    work.run(QStringLiteral("delete from [ASIENTOS_PRIN] where asie_rgt = ") + key, true);
    return work.finish(Baja::Outcome::Done);
}

// A cheque book owns its cheques, so both actions reach from the book through CHEQUERA_VALO to the
// values. It has its own sequence because the state of each cheque decides what may change.
Baja Cheq_baj(const QString& action, const QString& cheq_che)
{
    const QString key = Lite_txt(cheq_che);
    if ((action != Act::Anular && action != Act::Eliminar) || isNullLiteral(key))
        return {};
    // A subquery, not a result: it is evaluated again inside each statement that uses it, so it
    // depends on the link rows still being there.
    const QString values = QStringLiteral("select valo_rgt from [CHEQUERA_VALO] where cheq_chv = ") + key;
    // Starts with "and" because it is appended to a finished condition. It narrows the cancel and
    // the restore to cheques in state 'Q'.
    const QString unissued =
        QStringLiteral(" and eval_rgt in (select eval_rgt from [ESTAVALO_PRIN] where eval_evl = 'Q')");
    Work work;
    if (action == Act::Anular) {
        QString anul;
        // Here check serves to read a single value: the text it returns is the book's cancellation
        // date, and an empty one leads to the cancel branch.
        if (!work.check(QStringLiteral("select anul from [CHEQUERA_PRIN] where cheq_che = ") + key, anul))
            return work.finish(Baja::Outcome::Failed);
        // Issued cheques are neither cancelled nor restored with their book. A cheque annulled on
        // its own keeps its date when the book is cancelled, and stays annulled when it is
        // restored: the book brings back only the cheques cancelled with it, stamped as it was.
        if (anul.isEmpty()) {
            work.run(QStringLiteral("update [CHEQUERA_PRIN] set anul = now() where cheq_che = ") + key, false);
            // These cheques must get the same stamp as the book, since the restore finds them by
            // equality. With the book cancelled at T2 and one cheque annulled on its own at T1,
            // the restore brings back those with T2 and leaves the one with T1.
            work.run(QStringLiteral("update [VALORES_PRIN] set anul = now() where anul is null and valo_rgt in (%1)")
                             .arg(values)
                         + unissued,
                     false);
        } else {
            // Has to run before the book's own date is cleared: the inner query reads that date,
            // and once it is null the equality would match no cheque.
            work.run(QStringLiteral("update [VALORES_PRIN] set anul = Null where anul = "
                                    "(select anul from [CHEQUERA_PRIN] where cheq_che = %1) and valo_rgt in (%2)")
                             .arg(key, values)
                         + unissued,
                     false);
            work.run(QStringLiteral("update [CHEQUERA_PRIN] set anul = Null where cheq_che = ") + key, false);
        }
        return work.finish(Baja::Outcome::Done);
    }
    // The first cheque of the book that is not unissued ("Q"); a value without a state counts
    // as issued.
    const QString check =
        QStringLiteral("select coalesce(nullif(trim([VALORES_PRIN].nume_val), ''), 'S/N') from [CHEQUERA_VALO] "
                       "join [VALORES_PRIN] on [VALORES_PRIN].valo_rgt = [CHEQUERA_VALO].valo_rgt "
                       "left join [ESTAVALO_PRIN] on [ESTAVALO_PRIN].eval_rgt = [VALORES_PRIN].eval_rgt "
                       "where [CHEQUERA_VALO].cheq_chv = %1 "
                       "and ([ESTAVALO_PRIN].eval_evl is null or [ESTAVALO_PRIN].eval_evl <> 'Q') "
                       "order by [CHEQUERA_VALO].secu_chv limit 1")
            .arg(key);
    // Receives the number of the first issued cheque. The query turns a blank number into 'S/N',
    // because an empty text would be taken for no issued cheque and the delete would go on.
    QString issued;
    if (!work.check(check, issued))
        return work.finish(Baja::Outcome::Failed);
    if (!issued.isEmpty())
        return work.finish(Baja::Outcome::Refused, Refusal + QStringLiteral(" (") + issued + QStringLiteral(") !!"));
    work.run(QStringLiteral("delete from [CHEQUERA_PRIN] where cheq_che = ") + key, true);
    // The check has passed, so no value it could find is in another state than 'Q', and the
    // deletes carry no filter on the state.
    work.run(QStringLiteral("delete from [VALORES_DETA] where valo_rgt in (%1)").arg(values), true);
    work.run(QStringLiteral("delete from [VALORES_PRIN] where valo_rgt in (%1)").arg(values), true);
    // The links go last: the value deletes find the values through them.
    work.run(QStringLiteral("delete from [CHEQUERA_VALO] where cheq_chv = ") + key, true);
    return work.finish(Baja::Outcome::Done);
}

// Runs a rule as one save of the form and returns true only when it really took effect. The rule
// must do its database work inside the call, so that it falls under the save.
bool Baja_exc(SaveForm* form, const QString& process, const std::function<Baja()>& rule)
{
    // Lives outside the callback, which fills it by reference, because the message and the outcome
    // are needed after the save has ended.
    Baja done;
    const SaveResult result = Grab_exc(form, process, [&] {
        done = rule();
        // Tells the save whether to go on; a refused or failed rule must not be committed.
        return done.ok();
    });
    // A refusal drawn from a failed statement is no answer.
    if (result == SaveResult::Declined)
        done.tell();
    // Both halves are needed: the rule can report Done and the save around it still end without a
    // commit.
    return done.outcome == Baja::Outcome::Done && result == SaveResult::Committed;
}

} // namespace velmor
