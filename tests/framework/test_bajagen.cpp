// Referential cancel and delete on the sandbox schema.
#include "framework/bajagen.h"

#include "core/literals.h"
#include "core/savelock.h"
#include "core/sqlexec.h"
#include "support/dbtest.h"

#include <QMap>

using namespace velmor;
using velmor::test::scriptedUi;

namespace {

// Inserts a row; every other not-null column without a default gets a filler of its type.
QString ins(const QString& table, const QMap<QString, QString>& values, const QString& returning = QString())
{
    // The two lists grow side by side, so a column and its literal share a position. The values
    // are SQL text put in as given: a string brings its own quotes, as in "'T1'", while a number
    // or a subselect goes in bare.
    QStringList cols, lits;
    for (auto it = values.begin(); it != values.end(); ++it) {
        cols << it.key();
        lits << it.value();
    }
    // The catalogue holds names in lower case and without brackets, so [CARGOS_PRIN] is looked up
    // as cargos_prin. Identity columns and columns with a default are left out because the server
    // fills them itself.
    Recordset rs = Abre_rst(QStringLiteral("select column_name, data_type from information_schema.columns "
                                           "where table_name = lower(%1) and is_nullable = 'NO' "
                                           "and column_default is null and is_identity = 'NO'")
                                .arg(Lite_txt(QString(table).remove('[').remove(']'))));
    for (; !rs.eof(); rs.moveNext()) {
        const QString col = rs.text(0), type = rs.text(1);
        // What the caller gave wins over the filler; naming a column twice would make the insert
        // fail. The comparison is exact, so callers write column names in lower case, as the
        // catalogue reports them.
        if (values.contains(col))
            continue;
        cols << col;
        if (type.contains(QLatin1String("char")) || type == QLatin1String("text"))
            lits << QStringLiteral("'1'");
        else if (type.contains(QLatin1String("timestamp")))
            lits << QStringLiteral("now()");
        else
            lits << QStringLiteral("1");
    }
    // This form of arg fills the three marks in one pass, so a percent sign inside a value is not
    // taken for another mark.
    const QString sql = QStringLiteral("insert into %1 (%2) values (%3)").arg(table, cols.join(','), lits.join(','));
    // With no column to return, the insert runs as a plain statement and the caller gets an empty
    // string. A failure marks the test as failed but does not stop it.
    if (returning.isEmpty()) {
        EXPECT_TRUE(Grab_sql(sql)) << sql.toStdString();
        return {};
    }
    // The insert itself is opened as a recordset, since its returning clause yields a row with the
    // new key. Without a row the result is empty, which a caller can test before using it as a
    // key.
    Recordset r = Abre_rst(sql + QStringLiteral(" returning ") + returning);
    EXPECT_TRUE(r.isOpen() && !r.eof()) << sql.toStdString();
    return r.isOpen() && !r.eof() ? r.text(0) : QString();
}

// toInt gives 0 for text that is no number, the empty one included, so the query passed here has
// to select a count.
int count(const QString& sql) { return Rspt_sql(sql).toInt(); }

// Common start of the refusal messages. The tests add a space and a fixed rule's label, or " al
// Menos en" and the bracketed table for the generic search.
const QString Refusal = QStringLiteral("No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de "
                                       "Integridad Relacional");

// Every test runs in a transaction that is rolled back, so rows never pile up.
using BajaTest = velmor::test::RolledBackTest;

// One fixed rule: how to make its record (returns the key as the rule takes it), one
// referencing row with its label, and one detail row that a delete removes.
struct FixedCase {
    // Ends the name of each generated test, so gtest needs it to be unique among the cases and
    // made of letters, digits or underscores.
    const char* name;
    // The key travels as text for every case; the adapters in fixedCases() turn it into what the
    // rule's own signature takes.
    std::function<Baja(const QString& action, const QString& key)> rule;
    // The ending of keyColumn also tells the kind of key: _rgt means a number, anything else a
    // text code. lit() and the test without a record both depend on it.
    QString table, keyColumn; // main row, for the checks
    // Runs inside each test, because the rollback takes the previous test's row away.
    std::function<QString()> make;
    std::function<void(const QString& key)> reference;
    // Compared to the letter, so it has to carry the same spacing before the exclamation marks as
    // the rule's own message: "(PROFESIONALES)!!" but "(EXISTENCIAS) !!".
    QString label;
    // This row must not count as a reference for the rule, or the test that expects a delete would
    // get a refusal.
    std::function<void(const QString& key)> detail;
    QString detailCount; // %1 = key literal
};

QString lit(const FixedCase& c, const QString& key)
{
    // A key 7 of carg_rgt goes into the query as 7, while P0001 of prac_pra goes through Lite_txt
    // to become a text literal.
    return c.keyColumn.endsWith(QLatin1String("_rgt")) ? key : Lite_txt(key);
}

// gtest finds this function through the argument's namespace and prints the case name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const FixedCase& c, std::ostream* os) { *os << c.name; }

std::vector<FixedCase> fixedCases()
{
    // Adapts the rules that take their key as a QVariant: the text "7" reaches them as the integer
    // 7. The function pointer is captured by value, so the closure stays valid after fixedCases()
    // returns.
    auto num = [](Baja (*f)(const QString&, const QVariant&)) {
        return [f](const QString& a, const QString& k) { return f(a, k.toInt()); };
    };
    // Adapts the rules keyed by a code. The text passes unchanged, blanks included, which the test
    // without a record needs for its key of two spaces.
    auto code = [](Baja (*f)(const QString&, const QString&)) {
        return [f](const QString& a, const QString& k) { return f(a, k); };
    };
    return {
        {"Carg", num(Carg_baj), "[CARGOS_PRIN]", "carg_rgt",
         [] {
             return ins("[CARGOS_PRIN]", {{"carg_crg", "'T1'"}}, "carg_rgt");
         },
         [](const QString& k) {
             // The professional points at this record through carg_rgt_aten, a column not named
             // like the key it holds.
             ins("[PROFESIO_PRIN]", {{"prof_prf", "'P1'"}, {"carg_rgt_aten", k}});
         },
         "(PROFESIONALES)!!",
         [](const QString& k) {
             ins("[CARGOS_DETA]", {{"carg_rgt", k}});
         },
         "select count(*) from [CARGOS_DETA] where carg_rgt = %1"},
        {"Obra", num(Obra_baj), "[OBRASOCI_PRIN]", "obra_rgt",
         [] {
             return ins("[OBRASOCI_PRIN]", {{"obra_obr", "'O1'"}}, "obra_rgt");
         },
         [](const QString& k) {
             ins("[PACIENTE_PRIN]", {{"paci_pac", "'X1'"}, {"obra_rgt", k}});
         },
         "(PACIENTES)!!",
         [](const QString& k) {
             ins("[OBRASOCI_DETA]", {{"obra_rgt", k}});
         },
         "select count(*) from [OBRASOCI_DETA] where obra_rgt = %1"},
        {"Paci", num(Paci_baj), "[PACIENTE_PRIN]", "paci_rgt",
         [] {
             return ins("[PACIENTE_PRIN]", {{"paci_pac", "'X2'"}}, "paci_rgt");
         },
         [](const QString& k) {
             ins("[RECETAS_PRIN]", {{"paci_rgt", k}});
         },
         "(RECETAS)!!",
         [](const QString& k) {
             ins("[PACIENTE_AVIS]", {{"paci_rgt", k}, {"secu_pav", "1"}});
         },
         "select count(*) from [PACIENTE_AVIS] where paci_rgt = %1"},
        {"Prac", code(Prac_baj), "[PRACTICA_PRIN]", "prac_pra",
         [] {
             // The code is known beforehand, so nothing is read back. The insert needs the quoted
             // literal, but the key returned is the bare text, since Lite_txt and the rule receive
             // it later.
             ins("[PRACTICA_PRIN]", {{"prac_pra", "'P0001'"}});
             return QStringLiteral("P0001");
         },
         [](const QString& k) {
             ins("[PRESTADO_PRAC]", {{"prac_prp", Lite_txt(k)}});
         },
         "(PRESTADORES)!!",
         [](const QString& k) {
             ins("[PRACTICA_PARA]", {{"prac_prc", Lite_txt(k)}});
         },
         "select count(*) from [PRACTICA_PARA] where prac_prc = %1"},
        {"Pres", code(Pres_baj), "[PRESTADO_PRIN]", "pres_pre",
         [] {
             ins("[PRESTADO_PRIN]", {{"pres_pre", "'PR01'"}});
             return QStringLiteral("PR01");
         },
         [](const QString& k) {
             ins("[PRACTICA_PRIN]", {{"prac_pra", "'P0002'"}, {"pres_pra", Lite_txt(k)}});
         },
         "(PRÁCTICAS)!!",
         [](const QString& k) {
             ins("[PRESTADO_DETA]", {{"pres_psd", Lite_txt(k)}});
         },
         "select count(*) from [PRESTADO_DETA] where pres_psd = %1"},
        {"Prof", num(Prof_baj), "[PROFESIO_PRIN]", "prof_rgt",
         [] {
             return ins("[PROFESIO_PRIN]", {{"prof_prf", "'P9'"}}, "prof_rgt");
         },
         [](const QString& k) {
             ins("[USUARIOS_PRIN]", {{"usua_usu", "'UPROF'"}, {"prof_rgt", k}});
         },
         "(USUARIOS)!!",
         [](const QString& k) {
             ins("[PROFESIO_HORA]", {{"prof_rgt", k}});
         },
         "select count(*) from [PROFESIO_HORA] where prof_rgt = %1"},
        {"Usua", code(Usua_baj), "[USUARIOS_PRIN]", "usua_usu",
         [] {
             ins("[USUARIOS_PRIN]", {{"usua_usu", "'UTEST'"}});
             return QStringLiteral("UTEST");
         },
         [](const QString& k) {
             ins("[FONDOS_PRIN]", {{"usua_fnd", Lite_txt(k)}});
         },
         "(MOVIMIENTOS DE FONDOS)!!",
         [](const QString& k) {
             // The detail table holds the user's number while this rule is keyed by the code, so
             // the subselect turns UTEST into its usua_rgt. The count goes by pres_pru instead,
             // because after the delete no user row is left to look the number up in. Its
             // condition on %1 holds for any key and only gives arg a mark to fill.
             ins("[PRESTACI_USUA]",
                 {{"pres_pru", "'UT01'"},
                  {"usua_rgt",
                   QStringLiteral("(select usua_rgt from usuarios_prin where usua_usu = %1)").arg(Lite_txt(k))}});
         },
         "select count(*) from [PRESTACI_USUA] where pres_pru = 'UT01' and %1 is not null"},
        {"Arti", num(Arti_baj), "[ARTICULO_PRIN]", "arti_rgt",
         [] {
             return ins("[ARTICULO_PRIN]", {{"arti_art", "'A1'"}}, "arti_rgt");
         },
         [](const QString& k) {
             // A quantity of 5 makes this stock row a reference. It uses another alma_rgt than the
             // detail row, so the two rows of one article stay distinct when the refusal test
             // inserts both.
             ins("[EXISTENC_PRIN]", {{"arti_rgt", k}, {"alma_rgt", "1"}, {"cant_exi", "5"}});
         },
         "(EXISTENCIAS) !!",
         // Stock rows without a quantity go with the article.
         [](const QString& k) {
             // The count for this case filters on cant_exi = 0, so the row holding 5 does not add
             // to it: 1 after a refusal, 0 after a delete.
             ins("[EXISTENC_PRIN]", {{"arti_rgt", k}, {"alma_rgt", "2"}, {"cant_exi", "0"}});
         },
         "select count(*) from [EXISTENC_PRIN] where arti_rgt = %1 and cant_exi = 0"},
        {"Asie", num(Asie_baj), "[ASIENTOS_PRIN]", "asie_rgt", [] { return ins("[ASIENTOS_PRIN]", {}, "asie_rgt"); },
         [](const QString& k) {
             // The relation row belongs to entry 0 and names the new entry in asie_rgt_rela; it is
             // that second column that makes it a reference.
             ins("[ASIENTOS_RELA]", {{"asie_rgt", "0"}, {"item_asr", "1"}, {"asie_rgt_rela", k}});
         },
         "(ASIENTOS RELACIONADOS) !!",
         [](const QString& k) {
             ins("[ASIENTOS_CUEN]", {{"asie_rgt", k}});
         },
         "select count(*) from [ASIENTOS_CUEN] where asie_rgt = %1"},
        {"Cheq", code(Cheq_baj), "[CHEQUERA_PRIN]", "cheq_che",
         [] {
             ins("[CHEQUERA_PRIN]", {{"cheq_che", "'CH01'"}});
             return QStringLiteral("CH01");
         },
         [](const QString& k) {
             // Three rows are needed in this order, each using the key the previous insert
             // returned: a state, a cheque in that state, and the link to the chequebook. State D
             // makes the cheque block the delete, and the label is its number rather than the name
             // of a table.
             const QString e = ins("[ESTAVALO_PRIN]", {{"eval_evl", "'D'"}}, "eval_rgt");
             const QString v = ins("[VALORES_PRIN]", {{"nume_val", "'000123'"}, {"eval_rgt", e}}, "valo_rgt");
             ins("[CHEQUERA_VALO]", {{"cheq_chv", Lite_txt(k)}, {"secu_chv", "'0002'"}, {"valo_rgt", v}});
         },
         "(000123) !!",
         [](const QString& k) {
             // A cheque in state Q does not block and goes with its chequebook. The count looks in
             // VALORES_PRIN, so the cheque itself has to disappear, not just the row linking it.
             const QString e = ins("[ESTAVALO_PRIN]", {{"eval_evl", "'Q'"}}, "eval_rgt");
             const QString v = ins("[VALORES_PRIN]", {{"nume_val", "'000122'"}, {"eval_rgt", e}}, "valo_rgt");
             ins("[CHEQUERA_VALO]", {{"cheq_chv", Lite_txt(k)}, {"secu_chv", "'0001'"}, {"valo_rgt", v}});
         },
         "select count(*) from [VALORES_PRIN] where nume_val = '000122' and %1 is not null"},
    };
}

// The base fixture supplies the rolled back transaction and the second base the parameter; TEST_P
// needs both in one class.
class FixedRule : public BajaTest, public testing::WithParamInterface<FixedCase> {};

TEST_P(FixedRule, RefusesWithItsLabelWhileReferencedAndChangesNothing)
{
    const FixedCase& c = GetParam();
    const QString key = c.make();
    // Stops here when the insert gave no key, since the queries built below would make no sense
    // with an empty one.
    ASSERT_FALSE(key.isEmpty());
    // With both rows present, a rule that removed details before it had finished looking for
    // references would leave 0 in the last count instead of 1.
    c.detail(key);
    c.reference(key);
    const Baja b = c.rule(QStringLiteral("Eliminar"), key);
    EXPECT_TRUE(b.refused());
    EXPECT_EQ(b.message, Refusal + QStringLiteral(" ") + c.label);
    EXPECT_TRUE(scriptedUi().shown().isEmpty()) << "the rule itself tells nothing";
    EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where %2 = %3").arg(c.table, c.keyColumn, lit(c, key))), 1);
    EXPECT_EQ(count(c.detailCount.arg(lit(c, key))), 1);
}

TEST_P(FixedRule, DeletesTheRecordAndItsDetailsWhenNothingRefersToIt)
{
    const FixedCase& c = GetParam();
    const QString key = c.make();
    c.detail(key);
    // The detail row alone must not stop the delete. Both counts have to fall to 0, so a rule that
    // removed the main row and left its details behind would fail here.
    const Baja b = c.rule(QStringLiteral("Eliminar"), key);
    EXPECT_EQ(b.outcome, Baja::Outcome::Done);
    EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where %2 = %3").arg(c.table, c.keyColumn, lit(c, key))), 0);
    EXPECT_EQ(count(c.detailCount.arg(lit(c, key))), 0);
}

TEST_P(FixedRule, NoRecordAndOtherActionsChangeNothing)
{
    const FixedCase& c = GetParam();
    const QString key = c.make();
    // Stands for "no record": 0 for a numeric key and blanks for a code. Both must end as Nothing,
    // which is neither a failure nor a refusal.
    const QString none = c.keyColumn.endsWith(QLatin1String("_rgt")) ? QStringLiteral("0") : QStringLiteral("  ");
    EXPECT_EQ(c.rule(QStringLiteral("Eliminar"), none).outcome, Baja::Outcome::Nothing);
    EXPECT_EQ(c.rule(QStringLiteral("Anular"), none).outcome, Baja::Outcome::Nothing);
    EXPECT_EQ(c.rule(QStringLiteral("Nuevo"), key).outcome, Baja::Outcome::Nothing);
    // Asking for a null anul as well shows that the row was neither deleted nor marked as
    // cancelled by the calls above.
    EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where %2 = %3 and anul is null")
                        .arg(c.table, c.keyColumn, lit(c, key))),
              1);
}

// The cases are built while gtest registers its tests, so fixedCases() may only create closures;
// the inserts inside them wait until a test body calls them.
INSTANTIATE_TEST_SUITE_P(Rules, FixedRule, testing::ValuesIn(fixedCases()),
                         [](const testing::TestParamInfo<FixedCase>& i) { return std::string(i.param.name); });

TEST_F(BajaTest, AnularTogglesTheMainRowWithoutChecking)
{
    const QString k = ins("[CARGOS_PRIN]", {{"carg_crg", "'T2'"}}, "carg_rgt");
    // This row holds the position's key, yet Anular has to go through all the same, since it
    // leaves the main row in place.
    ins("[CONTRATO_CARG]", {{"carg_rgt", k}});
    const QString anul = QStringLiteral("select anul from [CARGOS_PRIN] where carg_rgt = ") + k;
    EXPECT_EQ(Carg_baj("Anular", k.toInt()).outcome, Baja::Outcome::Done);
    // In PostgreSQL now() stays at the start of the transaction, so a mark set by the server
    // inside this test falls within the second allowed on either side.
    EXPECT_EQ(count(QStringLiteral("select count(*) from [CARGOS_PRIN] where carg_rgt = %1 and anul between "
                                   "now() - interval '1 second' and now() + interval '1 second'")
                        .arg(k)),
              1)
        << "the server's date-time";
    // The second call finds the mark set and clears it; the null anul then reads back as an empty
    // string.
    EXPECT_EQ(Carg_baj("Anular", k.toInt()).outcome, Baja::Outcome::Done);
    EXPECT_EQ(Rspt_sql(anul), "");
}

TEST_F(BajaTest, AsientoCancelledOnceIsRefusedFromThenOn)
{
    const QString k = ins("[ASIENTOS_PRIN]", {}, "asie_rgt");
    ins("[ASIENTOS_CUEN]", {{"asie_rgt", k}});
    // Unlike the positions above, cancelling an entry also removes its rows in ASIENTOS_CUEN, so
    // there is nothing a second Anular could restore.
    EXPECT_EQ(Asie_baj("Anular", k.toInt()).outcome, Baja::Outcome::Done);
    EXPECT_NE(Rspt_sql(QStringLiteral("select anul from [ASIENTOS_PRIN] where asie_rgt = ") + k), "");
    EXPECT_EQ(count(QStringLiteral("select count(*) from [ASIENTOS_CUEN] where asie_rgt = ") + k), 0);
    // The mark itself is what refuses here, as the entry has no relation row. Neither action may
    // clear the mark or remove the entry.
    for (const char* action : {"Anular", "Eliminar"}) {
        const Baja b = Asie_baj(action, k.toInt());
        EXPECT_TRUE(b.refused()) << action;
        EXPECT_EQ(b.message, Refusal + QStringLiteral(" (ASIENTOS) !!"));
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from [ASIENTOS_PRIN] where asie_rgt = ") + k), 1);
}

TEST_F(BajaTest, ChequeraAnularMarksOnlyItsUnissuedCheques)
{
    ins("[CHEQUERA_PRIN]", {{"cheq_che", "'CH02'"}});
    // One cheque in state Q and one in state D hang from the same chequebook, so the test can tell
    // which of them the rule touches.
    const QString q = ins("[ESTAVALO_PRIN]", {{"eval_evl", "'Q'"}}, "eval_rgt");
    const QString d = ins("[ESTAVALO_PRIN]", {{"eval_evl", "'D'"}}, "eval_rgt");
    const QString v1 = ins("[VALORES_PRIN]", {{"nume_val", "'1'"}, {"eval_rgt", q}}, "valo_rgt");
    const QString v2 = ins("[VALORES_PRIN]", {{"nume_val", "'2'"}, {"eval_rgt", d}}, "valo_rgt");
    ins("[CHEQUERA_VALO]", {{"cheq_chv", "'CH02'"}, {"secu_chv", "'0001'"}, {"valo_rgt", v1}});
    ins("[CHEQUERA_VALO]", {{"cheq_chv", "'CH02'"}, {"secu_chv", "'0002'"}, {"valo_rgt", v2}});
    // Limited to the two cheques made here, so other rows of the table cannot change the result.
    // The later checks reuse it, once narrowed to v1.
    const QString cancelled =
        QStringLiteral("select count(*) from [VALORES_PRIN] where anul is not null and valo_rgt in (%1, %2)")
            .arg(v1, v2);
    EXPECT_EQ(Cheq_baj("Anular", "CH02").outcome, Baja::Outcome::Done);
    EXPECT_NE(Rspt_sql("select anul from [CHEQUERA_PRIN] where cheq_che = 'CH02'"), "");
    EXPECT_EQ(count(cancelled), 1);
    // A total of 1 does not tell which cheque was marked; this shows that it is the one in state
    // Q.
    EXPECT_EQ(count(cancelled + " and valo_rgt = " + v1), 1);
    // The second call takes the mark off the chequebook and off the cheque it had marked, so the
    // count returns to 0.
    EXPECT_EQ(Cheq_baj("Anular", "CH02").outcome, Baja::Outcome::Done);
    EXPECT_EQ(Rspt_sql("select anul from [CHEQUERA_PRIN] where cheq_che = 'CH02'"), "");
    EXPECT_EQ(count(cancelled), 0);
}

TEST_F(BajaTest, GenericRefusalNamesTheBracketedTable)
{
    const QString k = ins("[PACIENTE_PRIN]", {{"paci_pac", "'G1'"}}, "paci_rgt");
    // Only the second table of the reference list gets a row, so the search has to pass
    // TURNOS_PRIN and name RECETAS_PRIN.
    ins("[RECETAS_PRIN]", {{"paci_rgt", k}});
    const Baja b = Baja_gen("Eliminar", "[PACIENTE_PRIN].paci_rgt,[PACIENTE_DETA].paci_rgt,", Lite_rgt(k),
                            "[TURNOS_PRIN].paci_rgt,[RECETAS_PRIN].paci_rgt,");
    EXPECT_FALSE(b.ok());
    EXPECT_EQ(b.message, Refusal + QStringLiteral(" al Menos en [RECETAS_PRIN] !!"));
    EXPECT_EQ(count("select count(*) from [PACIENTE_PRIN] where paci_rgt = " + k), 1);
}

TEST_F(BajaTest, ReferenceSearchAloneNamesTheFirstHolder)
{
    const QString k = ins("[PACIENTE_PRIN]", {{"paci_pac", "'G3'"}}, "paci_rgt");
    // With no holder the outcome is Nothing rather than Done, because the search changes no row.
    // The list is given without its closing comma here, and with it in the Baja_gen tests.
    EXPECT_EQ(Baja_ref(Lite_rgt(k), "[TURNOS_PRIN].paci_rgt,[RECETAS_PRIN].paci_rgt").outcome, Baja::Outcome::Nothing);
    ins("[RECETAS_PRIN]", {{"paci_rgt", k}});
    const Baja b = Baja_ref(Lite_rgt(k), "[TURNOS_PRIN].paci_rgt,[RECETAS_PRIN].paci_rgt");
    EXPECT_TRUE(b.refused());
    EXPECT_EQ(b.message, Refusal + QStringLiteral(" al Menos en [RECETAS_PRIN] !!"));
    // It deletes nothing itself.
    EXPECT_EQ(count("select count(*) from [PACIENTE_PRIN] where paci_rgt = " + k), 1);
    // The key has to be a single literal; anything more ends as Failed.
    EXPECT_EQ(Baja_ref("1; drop", "[RECETAS_PRIN].paci_rgt").outcome, Baja::Outcome::Failed);
}

TEST_F(BajaTest, GenericDeleteWithoutReferencesAndAnularOfTheFirstTableOnly)
{
    const QString k = ins("[PACIENTE_PRIN]", {{"paci_pac", "'G2'"}}, "paci_rgt");
    ins("[PACIENTE_EPIS]", {{"paci_rgt", k}});
    const QString records = "[PACIENTE_PRIN].paci_rgt,[PACIENTE_EPIS].paci_rgt,";
    // Anular marks the first table of the list alone, so the episode row keeps its null anul
    // although it is listed too.
    EXPECT_EQ(Baja_gen("Anular", records, Lite_rgt(k), "").outcome, Baja::Outcome::Done);
    EXPECT_EQ(count("select count(*) from [PACIENTE_PRIN] where anul is not null and paci_rgt = " + k), 1);
    EXPECT_EQ(count("select count(*) from [PACIENTE_EPIS] where anul is null and paci_rgt = " + k), 1);
    // The mark set above does not stop the delete, which clears both listed tables.
    EXPECT_TRUE(Baja_gen("Eliminar", records, Lite_rgt(k), "").ok());
    EXPECT_EQ(count("select count(*) from [PACIENTE_PRIN] where paci_rgt = " + k), 0);
    EXPECT_EQ(count("select count(*) from [PACIENTE_EPIS] where paci_rgt = " + k), 0);
    EXPECT_TRUE(Baja_gen("Nuevo", records, Lite_rgt(k), "").ok());
}

TEST_F(BajaTest, GenericRefusesWhatIsNotAListOrALiteral)
{
    // The key is put into the where clause of a delete, where "1 or 1=1" would match every row, so
    // it is refused as no literal.
    EXPECT_EQ(Baja_gen("Eliminar", "[PACIENTE_PRIN].paci_rgt,", "1 or 1=1", "").outcome, Baja::Outcome::Failed);
    EXPECT_EQ(Baja_gen("Eliminar", "[PACIENTE_PRIN].paci_rgt; drop table x,", "1", "").outcome, Baja::Outcome::Failed);
    // A Null key is a valid literal that means no record, so the outcome is Nothing and not
    // Failed.
    EXPECT_EQ(Baja_gen("Eliminar", "[PACIENTE_PRIN].paci_rgt,", "Null", "").outcome, Baja::Outcome::Nothing);
}

using PlainDb = velmor::test::DbTest;

// Outside a transaction a rule keeps all or nothing: a failing detail delete undoes the rest.
TEST_F(PlainDb, FailedDeleteChangesNothing)
{
    const QString k = ins("[PACIENTE_PRIN]", {{"paci_pac", "'F1'"}}, "paci_rgt");
    // Names both texts the failure must bring: the message shown to the user and the server's own
    // reason for it.
    scriptedUi().expectFailure(QStringLiteral("Error en la Eliminación de Información del Servidor !!"),
                               QStringLiteral("column paciente_deta.no_such_column does not exist"));
    // The second entry names a column that does not exist, so its delete fails on the server. The
    // patient's row must survive whichever of the two deletes runs first.
    const Baja b = Baja_gen("Eliminar", "[PACIENTE_PRIN].paci_rgt,[PACIENTE_DETA].no_such_column,", Lite_rgt(k), "");
    EXPECT_EQ(b.outcome, Baja::Outcome::Failed);
    EXPECT_EQ(count("select count(*) from [PACIENTE_PRIN] where paci_rgt = " + k), 1);
    // No rollback cleans up after this fixture, so the row has to be removed by hand.
    Grab_sql("delete from [PACIENTE_PRIN] where paci_rgt = " + k);
}

// The refusal is told once the save lock is released, and is no success.
class LockUi final : public Ui {
public:
    // Notes at the moment of each message whether a transaction is open. Looking after Baja_exc
    // has returned could not tell in which order the message and the release came.
    int messageBox(const QString& text, int) override
    {
        texts << text;
        inTransaction << Tran_act();
        return Answer::Ok;
    }
    void processEvents() override {}
    // Throws instead of ending the process, so a call shows up in the test that caused it.
    [[noreturn]] void endProgram() override { throw velmor::test::ProgramEnded(); }
    QStringList texts;
    // Grows together with texts: the same index belongs to the same message.
    QList<bool> inTransaction;
};

TEST_F(PlainDb, RefusalIsToldAfterTheLockIsReleased)
{
    const QString k = ins("[CARGOS_PRIN]", {{"carg_crg", "'L1'"}}, "carg_rgt");
    ins("[DIAGNOST_CARG]", {{"carg_rgt", k}});
    LockUi lockUi;
    // lockUi is a local object, so scriptedUi() has to be put back before this function ends.
    setUi(&lockUi);
    const bool done = Baja_exc(nullptr, QStringLiteral("CARGOS"), [&] { return Carg_baj("Eliminar", k.toInt()); });
    setUi(&scriptedUi());
    EXPECT_FALSE(done);
    // An ASSERT, because the next lines read element 0 and must not run on an empty list.
    ASSERT_EQ(lockUi.texts.size(), 1);
    EXPECT_EQ(lockUi.texts[0], Refusal + QStringLiteral(" (DIAGNÓSTICOS)!!"));
    EXPECT_FALSE(lockUi.inTransaction[0]);
    EXPECT_EQ(count("select count(*) from [CARGOS_PRIN] where carg_rgt = " + k), 1);

    // With the reference gone the same call now succeeds, which also clears the rows this test
    // left in the database.
    Grab_sql("delete from [DIAGNOST_CARG] where carg_rgt = " + k);
    EXPECT_TRUE(Baja_exc(nullptr, QStringLiteral("CARGOS"), [&] { return Carg_baj("Eliminar", k.toInt()); }));
    EXPECT_EQ(count("select count(*) from [CARGOS_PRIN] where carg_rgt = " + k), 0);
}

} // namespace
