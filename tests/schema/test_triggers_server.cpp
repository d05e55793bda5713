// Triggers of masters, documents, stock, values and journal entries on the sandbox: the
// derived rows after inserts, multi-row inserts and deletes of movement rows.
#include "rawtxtest.h"

#include "schema/server.h"
#include "support/sandbox.h"

#include <memory>

namespace velmor::test {
namespace {

// Adds nothing to its base; it gives the plain tests their suite name and is the common parent of
// the value, relation and journal fixtures, whose SetUp calls this one before inserting rows of
// their own.
class ServerTriggers : public RawTransactionTest {};

// ---------------------------------------------------------------------------------------------
// Masters

TEST_F(ServerTriggers, MasterInsertsCreateOneCompanionRowEach)
{
    const int tart = articleType("MER");
    // The insert names only the master table. The returning clause hands its generated key to
    // key(), and the companion rows are then looked up by that key.
    const int a =
        key(QStringLiteral("insert into articulo_prin (arti_art, tart_rgt) values ('A1', %1) returning arti_rgt")
                .arg(tart));
    // A count of exactly 1 catches both a companion that was not written and one written twice.
    for (const char* t : {"articulo_deta", "articulo_cont", "articulo_obse"})
        EXPECT_EQ(val(QStringLiteral("select count(*) from %1 where arti_rgt = %2").arg(QLatin1String(t)).arg(a)), "1")
            << t;
    // MNV is put in the companion table before its master exists, so the next insert meets one
    // area that already has a row and one that has none.
    run("insert into areatcom_obje (atcm_ato) values ('MNV')");
    run("insert into areatcom_prin (atcm_atc) values ('MNV'), ('COV')");
    // Only COV is added: the list would hold MNV twice if the trigger did not look for an existing
    // row first.
    EXPECT_EQ(rows("select atcm_ato from areatcom_obje order by 1"), (QStringList{"COV", "MNV"}));
    const int t = key("insert into tipocomp_prin (tcom_tcm) values ('FAC') returning tcom_rgt");
    for (const char* table : {"tipocomp_deta", "tipocomp_cont", "tipocomp_exis"})
        EXPECT_EQ(val(QStringLiteral("select count(*) from %1 where tcom_rgt = %2").arg(QLatin1String(table)).arg(t)),
                  "1");
    const int e = entity("CLI", "C1", "UNO");
    EXPECT_EQ(val(QStringLiteral("select count(*) from entidade_deta where enti_rgt = %1").arg(e)), "1");
    const int c = key("insert into cuentas_prin (cuen_cta) values ('1') returning cuen_rgt");
    EXPECT_EQ(val(QStringLiteral("select count(*) from cuentas_deta where cuen_rgt = %1").arg(c)), "1");
    const int f = key("insert into carpetas_prin (carp_cpt) values ('C1') returning carp_rgt");
    EXPECT_EQ(val(QStringLiteral("select count(*) from carpetas_deta where carp_rgt = %1").arg(f)), "1");
    const int u = key("insert into usuarios_prin (usua_usu) values ('ANA') returning usua_rgt");
    EXPECT_EQ(val(QStringLiteral("select count(*) from usuarios_deta where usua_rgt = %1").arg(u)), "1");
    const int v = key("insert into valores_prin (nume_val) values ('1') returning valo_rgt");
    EXPECT_EQ(val(QStringLiteral("select count(*) from valores_deta where valo_rgt = %1").arg(v)), "1");
    // The insert above gives only nume_val, so a filled alta has to come from the server.
    EXPECT_EQ(val(QStringLiteral("select alta is not null from valores_prin where valo_rgt = %1").arg(v)), "t");
    const int s =
        key("insert into asientos_prin (sucu_asi, asie_asi, nume_asi) values ('A', '1', '1') returning asie_rgt");
    EXPECT_EQ(val(QStringLiteral("select count(*) from asientos_deta where asie_rgt = %1").arg(s)), "1");
    const int d = key("insert into comproba_prin (sucu_com, comp_com) values ('A', '1') returning comp_rgt");
    // Two companion tables are checked at once: one row in each adds up to 2.
    EXPECT_EQ(val(QStringLiteral("select (select count(*) from comproba_deta where comp_rgt = %1) + "
                                 "(select count(*) from comproba_impo where comp_rgt = %1)")
                      .arg(d)),
              "2");
}

// Each part deletes one master and keeps a sibling or a related row where the scope of the delete
// matters. Counts without a where clause cover the whole table, so they rely on it holding nothing
// but the rows inserted here.
TEST_F(ServerTriggers, MasterDeletesTakeTheirDependentRows)
{
    const int tart = articleType("MER");
    const int a = article("A1", "UNO", tart);
    const int keep = article("A2", "DOS", tart);
    const int l = list("BASE");
    // Both articles are on the list, and the article called keep is the control: its rows must
    // outlive the deletion of the other one.
    run(QStringLiteral("insert into listprec_arti (list_rgt, arti_rgt) values (%1, %2), (%1, %3)")
            .arg(l)
            .arg(a)
            .arg(keep));
    run(QStringLiteral("insert into listprec_arti_hist (list_rgt, arti_rgt, fech_lph) values (%1, %2, '2024-01-01'), "
                       "(%1, %3, '2024-01-01')")
            .arg(l)
            .arg(a)
            .arg(keep));
    run(QStringLiteral("insert into rutas_prin (arti_rgt, nive_rut) values (%1, '1'), (%2, '1')").arg(a).arg(keep));
    // Article a has a route of level 1 only, yet operations at levels 1 and 2. Deleting the
    // article therefore reaches OP1 through its route, while OP2 has no route that could take it
    // along.
    run(QStringLiteral(
            "insert into rutaoper_prin (arti_rgt, nive_ruo, oper_ruo) values (%1, '1', 'OP1'), (%1, '2', 'OP2'), "
            "(%2, '1', 'OP3')")
            .arg(a)
            .arg(keep));
    run(QStringLiteral("insert into existenc_prin (alma_rgt, arti_rgt, eexi_rgt) values (1, %1, 1)").arg(a));
    // A price list goes without its history.
    run(QStringLiteral("delete from listprec_prin where list_rgt = %1").arg(l));
    EXPECT_EQ(val("select count(*) from listprec_arti"), "0");
    // Both history rows must still be here at this point, because the next delete shows that an
    // article takes its own history row and leaves the other.
    EXPECT_EQ(val("select count(*) from listprec_arti_hist"), "2");
    // An article takes its history, stock, routes and, through them, their operations.
    run(QStringLiteral("delete from articulo_prin where arti_rgt = %1").arg(a));
    EXPECT_EQ(rows("select arti_rgt from listprec_arti_hist"), QStringList{QString::number(keep)});
    EXPECT_EQ(val("select count(*) from existenc_prin"), "0");
    EXPECT_EQ(rows("select arti_rgt from rutas_prin"), QStringList{QString::number(keep)});
    EXPECT_EQ(rows("select rtrim(oper_ruo) from rutaoper_prin order by 1"),
              (QStringList{"OP2", "OP3"})); // another level stays
    EXPECT_EQ(rows("select arti_rgt from articulo_deta"), QStringList{QString::number(keep)});

    // Two entities deleted in one statement.
    const int e1 = entity("CLI", "C1", "UNO");
    const int e2 = entity("CLI", "C2", "DOS");
    const int e3 = entity("CLI", "C3", "TRES");
    run(QStringLiteral("insert into entidade_usua (enti_rgt, usua_rgt) values (%1, 1), (%2, 1), (%3, 1)")
            .arg(e1)
            .arg(e2)
            .arg(e3));
    // One statement removes two masters, so the cleanup has to work for each deleted row and not
    // just for one per statement. The third entity shows that it goes no further.
    run(QStringLiteral("delete from entidade_prin where enti_rgt in (%1, %2)").arg(e1).arg(e2));
    EXPECT_EQ(rows("select enti_rgt from entidade_deta"), QStringList{QString::number(e3)});
    EXPECT_EQ(rows("select enti_rgt from entidade_usua"), QStringList{QString::number(e3)});

    // A document type takes the relations in which it is the related type too.
    const int t1 = key("insert into tipocomp_prin (tcom_tcm) values ('FAC') returning tcom_rgt");
    const int t2 = key("insert into tipocomp_prin (tcom_tcm) values ('REM') returning tcom_rgt");
    const int t3 = key("insert into tipocomp_prin (tcom_tcm) values ('PED') returning tcom_rgt");
    // The relations form a ring: t1>t2, t2>t3, t3>t1. Deleting t2 must remove the first, where it
    // is the related type, and the second, where it is the owner, which leaves just t3>t1.
    run(QStringLiteral("insert into tipocomp_rela (tcom_rgt, tcom_rgt_rela) values (%1, %2), (%2, %3), (%3, %1)")
            .arg(t1)
            .arg(t2)
            .arg(t3));
    run(QStringLiteral("delete from tipocomp_prin where tcom_rgt = %1").arg(t2));
    EXPECT_EQ(rows("select tcom_rgt || '>' || tcom_rgt_rela from tipocomp_rela"),
              QStringList{QStringLiteral("%1>%2").arg(t3).arg(t1)});
    EXPECT_EQ(val(QStringLiteral("select count(*) from tipocomp_deta where tcom_rgt = %1").arg(t2)), "0");

    // Area, account, value and user.
    run("insert into areatcom_prin (atcm_atc) values ('MNV')");
    // The companion row that goes here was written by the insert trigger, since the line above
    // fills only the master.
    run("delete from areatcom_prin");
    EXPECT_EQ(val("select count(*) from areatcom_obje"), "0");
    const int c = key("insert into cuentas_prin (cuen_cta) values ('1') returning cuen_rgt");
    const int c2 = key("insert into cuentas_prin (cuen_cta) values ('2') returning cuen_rgt");
    // The two rows name account c once in each column, so the table is empty after the delete only
    // if both columns are searched.
    run(QStringLiteral("insert into cuentas_expl values (%1, %2), (%2, %1)").arg(c2).arg(c));
    run(QStringLiteral("delete from cuentas_prin where cuen_rgt = %1").arg(c));
    EXPECT_EQ(val("select count(*) from cuentas_expl"), "0");
    const int v = key("insert into valores_prin (nume_val) values ('1') returning valo_rgt");
    run(QStringLiteral("delete from valores_prin where valo_rgt = %1").arg(v));
    EXPECT_EQ(val("select count(*) from valores_deta"), "0");
}

// ---------------------------------------------------------------------------------------------
// Stock

TEST_F(ServerTriggers, StockFollowsItsMovements)
{
    // The starting stock is 5 units worth 50, so the effect of the movements can be told apart
    // from a row created by them.
    run("insert into existenc_prin (alma_rgt, arti_rgt, eexi_rgt, cant_exi, valo_exi) values (1, 10, 1, 5, 50)");
    // A multi-row insert: two rows of one stock row and one of a row that does not exist yet.
    run("insert into compexis_prin (comp_rgt, item_coe, alma_rgt, arti_rgt, eexi_rgt, cant_coe, impo_coe) values "
        "(1, 1, 1, 10, 1, -3, -30.005), (1, 2, 1, 10, 1, -1, -10), (1, 3, 2, 10, 1, 4, 40.10), "
        "(1, 4, null, 10, 1, 9, 9)");
    // Quantity: 5 - 3 - 1 = 1. Value: -30.005 counts as -30.01, so 50 - 30.01 - 10 = 9.99;
    // rounding only the final sum 9.995 would give 10.00. The movement with a null alma_rgt leaves
    // no stock row at all.
    EXPECT_EQ(rows("select alma_rgt, cant_exi, valo_exi from existenc_prin order by 1"),
              (QStringList{"1|1.0000|9.99", "2|4.0000|40.10"}));
    // Deleting the movements gives the stock back exactly; a row they created stays at 0.
    run("delete from compexis_prin where comp_rgt = 1");
    // The value is back at exactly 50.00, so the reversal uses the same rounded amount that was
    // applied. A reversal by the unrounded 30.005 could leave a cent behind.
    EXPECT_EQ(rows("select alma_rgt, cant_exi, valo_exi from existenc_prin order by 1"),
              (QStringList{"1|5.0000|50.00", "2|0.0000|0.00"}));
    // Deleting a movement whose stock row has gone creates it, negative.
    run("insert into compexis_prin (comp_rgt, item_coe, alma_rgt, arti_rgt, eexi_rgt, cant_coe, impo_coe) values (2, 1, 3, 10, 2, 2, 5)");
    // Removes the stock row that the movement has just created, so that the reversal below finds
    // nothing to update and has to insert.
    run("delete from existenc_prin where alma_rgt = 3");
    run("delete from compexis_prin where comp_rgt = 2");
    // Undoing a movement of 2 units worth 5 on a missing row starts from zero, which gives -2 and
    // -5.
    EXPECT_EQ(val("select cant_exi || '|' || valo_exi from existenc_prin where alma_rgt = 3"), "-2.0000|-5.00");

    run("insert into comptraz_prin (comp_rgt, item_coo, alma_rgt, arti_rgt, traz_rgt, cant_coo) values "
        "(1, 1, 1, 10, 7, 2), (1, 2, 1, 10, 7, 3), (1, 3, 1, 10, 8, 1)");
    // Two rows of the same statement share traz_rgt 7 and must both count: 2 + 3 = 5.
    EXPECT_EQ(rows("select traz_rgt, cant_exz from existenc_traz order by 1"), (QStringList{"7|5.0000", "8|1.0000"}));
    run("delete from comptraz_prin where item_coo in (1, 3)");
    // Items 1 and 3 are taken back: 5 - 2 = 3 and 1 - 1 = 0. The emptied row stays, as it does for
    // plain stock.
    EXPECT_EQ(rows("select traz_rgt, cant_exz from existenc_traz order by 1"), (QStringList{"7|3.0000", "8|0.0000"}));
}

// ---------------------------------------------------------------------------------------------
// Values

class ValueTest : public ServerTriggers {
protected:
    // Three entities of different types act as parties to the documents. The cheque starts with a
    // null state, so a full unwinding has a recognisable end: no state, count 0 and no parties.
    void SetUp() override
    {
        ServerTriggers::SetUp();
        client = entity("CLI", "C1", "CLIENTE");
        bank = entity("CUE", "B1", "BANCO");
        supplier = entity("PRO", "P1", "PROVEEDOR");
        cheque = key("insert into valores_prin (nume_val, eval_rgt) values ('123', null) returning valo_rgt");
    }
    // Creates a document for one entity. The movements name no entity themselves, so the origin
    // and holder that the tests expect can only come from the document.
    int doc(int ent, const char* code)
    {
        return key(
            QStringLiteral(
                "insert into comproba_prin (sucu_com, comp_com, enti_rgt) values ('A', '%1', %2) returning comp_rgt")
                .arg(QLatin1String(code))
                .arg(ent));
    }
    // Inserts one movement of the fixture's cheque; the triggers do the rest. In these tests "I"
    // brings it in and "E" passes it on, and state is the one the cheque has afterwards. The SQL
    // is built from the literals as they are, without escaping.
    void move(int comp, int item, const char* movi, int state)
    {
        run(QStringLiteral(
                "insert into compvalo_prin (comp_rgt, item_cov, valo_rgt, movi_cov, eval_rgt_actu) values (%1, %2, %3, '%4', %5)")
                .arg(comp)
                .arg(item)
                .arg(cheque)
                .arg(QLatin1String(movi))
                .arg(state));
    }
    // State, count, origin and holder of the cheque.
    QString cheq()
    {
        // State comes from the master and the other three from the detail row, so one string
        // checks both tables. Nulls turn into '-' because a null would make the whole
        // concatenation null.
        return val(
            QStringLiteral("select coalesce(v.eval_rgt::text, '-') || '|' || coalesce(d.ocur_vad::text, '-') || '|' || "
                           "coalesce(d.enti_rgt_orig::text, '-') || '|' || coalesce(d.enti_rgt_dest::text, '-') "
                           "from valores_prin v join valores_deta d on d.valo_rgt = v.valo_rgt where v.valo_rgt = %1")
                .arg(cheque));
    }
    // Builds the string that cheq() should return. Zero stands for null in state, orig and dest,
    // but count is printed as it is: st(0, 0, 0, 0) is "-|0|-|-", and st(11, 1, client, 0) ends in
    // '-'.
    QString st(int state, int count, int orig, int dest)
    {
        auto t = [](int k) { return k ? QString::number(k) : QStringLiteral("-"); };
        return QStringLiteral("%1|%2|%3|%4").arg(t(state)).arg(count).arg(t(orig), t(dest));
    }
    int client = 0, bank = 0, supplier = 0, cheque = 0;
};

// Builds a chain of three movements and removes it from the newest back. After each step the
// cheque must look just as it did before the deleted movement.
TEST_F(ValueTest, DeletingTheLatestMovementGivesTheValueBackItsState)
{
    const int received = doc(client, "R1");
    move(received, 1, "I", 11);
    EXPECT_EQ(cheq(), st(11, 1, client, 0));
    // The trigger also notes on the movement row what was there before it. The cheque had no
    // state, so eval_rgt_ante is null, and ocur_cov is 1 for the first movement.
    EXPECT_EQ(
        val(QStringLiteral(
                "select coalesce(eval_rgt_ante::text, '-') || '|' || ocur_cov from compvalo_prin where comp_rgt = %1")
                .arg(received)),
        "-|1");
    const int paid = doc(supplier, "P1");
    move(paid, 1, "E", 12);
    EXPECT_EQ(cheq(), st(12, 2, client, supplier));
    const int deposit = doc(bank, "D1");
    move(deposit, 1, "E", 13);
    // A second "E" replaces the holder but leaves the origin: the cheque still comes from the
    // client while the bank now holds it.
    EXPECT_EQ(cheq(), st(13, 3, client, bank));
    run(QStringLiteral("delete from compvalo_prin where comp_rgt = %1").arg(deposit));
    EXPECT_EQ(cheq(), st(12, 2, client, supplier)); // the previous holder again
    run(QStringLiteral("delete from compvalo_prin where comp_rgt = %1").arg(paid));
    EXPECT_EQ(cheq(), st(11, 1, client, 0));
    run(QStringLiteral("delete from compvalo_prin where comp_rgt = %1").arg(received));
    // With its last movement gone, the cheque loses its origin too and is back where SetUp left
    // it.
    EXPECT_EQ(cheq(), st(0, 0, 0, 0));
    // A cash movement out of a box puts the value back in it when deleted.
    run(QStringLiteral(
            "insert into compcaja_prin (comp_rgt, item_coj, movi_coj, valo_rgt, caja_rgt) values (1, 1, 'E', %1, 4), "
            "(1, 2, 'I', %1, 5)")
            .arg(cheque));
    run("delete from compcaja_prin");
    // The two deleted rows took the cheque out of box 4 and into box 5. Once both are gone it must
    // be in 4, the box it was taken from.
    EXPECT_EQ(val(QStringLiteral("select caja_rgt from valores_prin where valo_rgt = %1").arg(cheque)), "4");
}

// When lines of one document go in a single statement, the result must not depend on which line
// goes first. The cheque ends each pass without movements, so the second pass starts from the same
// point as the first.
TEST_F(ValueTest, SeveralLinesOfOneValueDeletedAtOnceInEitherOrder)
{
    for (const char* order : {"asc", "desc"}) {
        // The sort word doubles as the document code, and T1 or T2 is picked below, so the passes
        // do not reuse a code.
        const int received = doc(client, order);
        move(received, 1, "I", 11);
        const int through = doc(supplier, order == QLatin1String("asc") ? "T1" : "T2");
        move(through, 1, "I", 21); // received and passed on in one document
        move(through, 2, "E", 22);
        // The client's receipt, then items 1 and 2 of this document, make three movements. The
        // origin is still the client even though the supplier's document also has an "I" line.
        EXPECT_EQ(cheq(), st(22, 3, client, supplier));
        // The rows are deleted one by one in the order given, within one statement.
        run(QStringLiteral(
                "delete from compvalo_prin where ctid in (select ctid from compvalo_prin where comp_rgt = %1 "
                "order by item_cov %2)")
                .arg(through)
                .arg(QLatin1String(order)));
        // Descending, the state steps back 22, 21, 11. Ascending, the movement behind 21 goes
        // first while 22 is in force; when 22 goes as well, falling back to 21 would restore a
        // state whose movement no longer exists, so 11 is expected in both cases.
        EXPECT_EQ(cheq(), st(11, 1, client, 0)) << order;
        run(QStringLiteral("delete from compvalo_prin where comp_rgt = %1").arg(received));
        EXPECT_EQ(cheq(), st(0, 0, 0, 0)) << order;
    }
}

TEST_F(ValueTest, AnEarlierMovementDeletedLeavesTheLaterOneInForce)
{
    const int received = doc(client, "R1");
    move(received, 1, "I", 11);
    const int paid = doc(supplier, "P1");
    move(paid, 1, "E", 12);
    run(QStringLiteral("delete from compvalo_prin where comp_rgt = %1").arg(received));
    // Only the deletion of the movement in force may change the cheque. State 12, the count of 2
    // and the holder stay, and so does the origin, although the receipt that set it is gone.
    EXPECT_EQ(cheq(), st(12, 2, client, supplier));
}

// ---------------------------------------------------------------------------------------------
// Related documents, vouchers and applications

class RelationTest : public ServerTriggers {
protected:
    // Sets up an order with two lines and a delivery against it with three. Articles 10 and 20 are
    // on both documents, article 30 only on the second. Prices differ between the two, so a line's
    // price tells which document it was copied from.
    void SetUp() override
    {
        ServerTriggers::SetUp();
        order = key("insert into tipocomp_prin (tcom_tcm) values ('PED') returning tcom_rgt");
        note = key("insert into tipocomp_prin (tcom_tcm) values ('REM') returning tcom_rgt");
        // State 5 differs from the state 3 that a relation records later, which lets a test see
        // where a restored state was read from.
        ped = key(QStringLiteral(
                      "insert into comproba_prin (sucu_com, comp_com, tcom_rgt, ecmp_rgt) values ('A', 'P', %1, 5) "
                      "returning comp_rgt")
                      .arg(order));
        rem =
            key(QStringLiteral(
                    "insert into comproba_prin (sucu_com, comp_com, tcom_rgt) values ('A', 'R', %1) returning comp_rgt")
                    .arg(note));
        run(QStringLiteral(
                "insert into comparti_prin (comp_rgt, item_coa, arti_rgt, cant_coa, prec_coa, pend_coa) values "
                "(%1, 1, 10, 8, 5, 8), (%1, 2, 20, 4, 6, 4)")
                .arg(ped));
        run(QStringLiteral("insert into comparti_prin (comp_rgt, item_coa, arti_rgt, cant_coa, prec_coa) values "
                           "(%1, 1, 10, 3, 7), (%1, 2, 20, 1, 9), (%1, 3, 30, 2, 11)")
                .arg(rem));
    }
    // Defines how documents of type note act on documents of type order. SetUp leaves the pair
    // without a rule, so a test calls this before it inserts relations. The arguments are numbers
    // as text and go into the SQL unquoted.
    void rule(const char* pend, const char* sign, const char* agre)
    {
        run(QStringLiteral(
                "insert into tipocomp_rela (tcom_rgt, tcom_rgt_rela, pend_tcr_arti, pend_tcr_infl, agre_tcr_rela) "
                "values (%1, %2, %3, %4, %5)")
                .arg(note)
                .arg(order)
                .arg(QLatin1String(pend), QLatin1String(sign), QLatin1String(agre)));
    }
    QStringList orderLines()
    {
        return rows(
            QStringLiteral(
                "select item_coa, arti_rgt, cant_coa, prec_coa, pend_coa from comparti_prin where comp_rgt = %1 "
                "order by item_coa")
                .arg(ped));
    }
    // The first two are keys of document types, the last two keys of the documents of those types;
    // rule() takes the types and orderLines() reads ped.
    int order = 0, note = 0, ped = 0, rem = 0;
};

TEST_F(RelationTest, ConsumedPendingQuantitiesComeBack)
{
    // The pending quantity of the order changes by the related quantity times -1, and no lines are
    // added for articles that the order has.
    rule("1", "-1", "0");
    // Line 1 names its related item; line 2 finds the order's line of its article.
    run(QStringLiteral(
            "insert into comprela_arti (comp_rgt, item_col, comp_rgt_rela, item_col_rela) values (%1, 1, %2, 1), "
            "(%1, 2, %2, null)")
            .arg(rem)
            .arg(ped));
    // 8 - 3 = 5 and 4 - 1 = 3 are now pending. Quantity and price stay those of the order, since
    // differences are not kept.
    EXPECT_EQ(orderLines(), (QStringList{"1|10|8.0000|5.0000|5.0000", "2|20|4.0000|6.0000|3.0000"}));
    // The line found by its article is recorded, so that deleting the relation finds it.
    EXPECT_EQ(
        val(QStringLiteral("select item_col_rela from comprela_arti where comp_rgt = %1 and item_col = 2").arg(rem)),
        "2");
    run(QStringLiteral("delete from comprela_arti where comp_rgt = %1").arg(rem));
    EXPECT_EQ(orderLines(), (QStringList{"1|10|8.0000|5.0000|8.0000", "2|20|4.0000|6.0000|4.0000"}));
    // With differences kept the quantity moves too.
    run(QStringLiteral("update tipocomp_deta set dife_tcd_arti = 1 where tcom_rgt = %1").arg(note));
    run(QStringLiteral("insert into comprela_arti (comp_rgt, item_col, comp_rgt_rela) values (%1, 1, %2)")
            .arg(rem)
            .arg(ped));
    // Quantity and pending both drop by 3, from 8 to 5. The delete below must give back both.
    EXPECT_EQ(orderLines().value(0), "1|10|5.0000|5.0000|5.0000");
    run(QStringLiteral("delete from comprela_arti where comp_rgt = %1").arg(rem));
    EXPECT_EQ(orderLines().value(0), "1|10|8.0000|5.0000|8.0000");
    // Turned off again before the last case, which expects a quantity of 0 on the new line.
    run(QStringLiteral("update tipocomp_deta set dife_tcd_arti = 0 where tcom_rgt = %1").arg(note));
    // An article the order lacks gets a line of its own.
    run(QStringLiteral("insert into comprela_arti (comp_rgt, item_col, comp_rgt_rela) values (%1, 3, %2)")
            .arg(rem)
            .arg(ped));
    // The new line takes the next free number, 3, and the price 11 of the related line. Nothing
    // was ordered, so the quantity is 0 and the pending amount 0 - 2 = -2.
    EXPECT_EQ(orderLines().value(2), "3|30|0.0000|11.0000|-2.0000");
    EXPECT_EQ(
        val(QStringLiteral("select item_col_rela from comprela_arti where comp_rgt = %1 and item_col = 3").arg(rem)),
        "3");
}

TEST_F(RelationTest, AddedLinesComeAndGoWithTheirRelation)
{
    // With pending off and adding on, the order's own lines stay as they are and each related line
    // is copied to the end.
    rule("0", "1", "1");
    run(QStringLiteral(
            "insert into comprela_arti (comp_rgt, item_col, comp_rgt_rela, item_col_rela) values (%1, 1, %2, 1), "
            "(%1, 2, %2, null)")
            .arg(rem)
            .arg(ped));
    EXPECT_EQ(orderLines(), (QStringList{"1|10|8.0000|5.0000|8.0000", "2|20|4.0000|6.0000|4.0000",
                                         "3|10|3.0000|7.0000|3.0000", "4|20|1.0000|9.0000|1.0000"}));
    // The first relation was inserted naming item 1 and now points at 3. The delete depends on
    // this: with the old number it would hit the order's own line.
    EXPECT_EQ(
        rows(QStringLiteral("select item_col_rela from comprela_arti where comp_rgt = %1 order by item_col").arg(rem)),
        (QStringList{"3", "4"}));
    run(QStringLiteral("delete from comprela_arti where comp_rgt = %1").arg(rem));
    EXPECT_EQ(orderLines().size(), 2);

    // A deleted document relation gives the related document its former state.
    run(QStringLiteral(
            "insert into comprela_prin (comp_rgt, item_cor, comp_rgt_rela, ecmp_rgt_rela) values (%1, 1, %2, 3)")
            .arg(rem)
            .arg(ped));
    run(QStringLiteral("delete from comprela_prin where comp_rgt = %1").arg(rem));
    // The document had state 5, and the relation was inserted with ecmp_rgt_rela 3. Getting 3
    // shows that the state comes from the deleted relation row.
    EXPECT_EQ(val(QStringLiteral("select ecmp_rgt from comproba_prin where comp_rgt = %1").arg(ped)), "3");
}

// Walks one voucher forwards and back: using item 1 releases it, using item 2 consumes it, and
// deleting the uses in reverse order undoes each step.
TEST_F(ServerTriggers, VoucherReleaseAndConsumption)
{
    const int v = key("insert into vouchers_prin (vouc_vou) values ('V1') returning vouc_rgt");
    // Only item 1 starts with something pending. Items 2 and 3 have quantities 3 and 2 but nothing
    // pending until the release.
    run(QStringLiteral(
            "insert into vouchers_arti (vouc_rgt, item_voa, cant_voa, pend_voa) values (%1, 1, 1, 1), (%1, 2, 3, 0), "
            "(%1, 3, 2, 0)")
            .arg(v));
    // Runs the query anew on each call and shows whether the two dates are set, then the pending
    // quantities in item order. The dates themselves would change from run to run.
    auto state = [&] {
        return val(
            QStringLiteral(
                "select (fech_vou_libe is not null)::text || '|' || (fech_vou_cons is not null)::text || '|' || "
                "(select string_agg(pend_voa::text, ',' order by item_voa) from vouchers_arti where vouc_rgt = %1) "
                "from vouchers_prin where vouc_rgt = %1")
                .arg(v));
    };
    run(QStringLiteral("insert into compvouc_arti (comp_rgt, item_cok, vouc_rgt, item_cok_vouc) values (1, 1, %1, 1)")
            .arg(v));
    // Item 1 drops to 0, and items 2 and 3 become pending with their full quantities 3 and 2.
    EXPECT_EQ(state(), "true|false|0.0000,3.0000,2.0000");
    run(QStringLiteral("insert into compvouc_arti (comp_rgt, item_cok, vouc_rgt, item_cok_vouc) values (2, 1, %1, 2)")
            .arg(v));
    // The consumption date is set while item 3 still has 2 pending, so it does not wait for the
    // remaining items.
    EXPECT_EQ(state(), "true|true|0.0000,0.0000,2.0000");
    run("delete from compvouc_arti where comp_rgt = 2");
    EXPECT_EQ(state(), "true|false|0.0000,3.0000,2.0000");
    run("delete from compvouc_arti where comp_rgt = 1");
    // Undoing the release makes item 1 pending again and sets the others back to 0, exactly the
    // inserted values.
    EXPECT_EQ(state(), "false|false|1.0000,0.0000,0.0000");
}

TEST_F(ServerTriggers, ApplicationsLowerAndRestoreThePendingAmount)
{
    run("insert into compvenc_prin (comp_rgt, item_coc, impo_coc, pend_coc) values (7, 1, 100, 100), (7, 2, 50, 50)");
    run("insert into comprela_venc (comp_rgt, item_cow, comp_rgt_rela, item_cow_rela, impo_cow) values "
        "(8, 1, 7, 1, 40), (8, 2, 7, 1, 0.5), (8, 3, 7, 2, 50)");
    // Two applications in one statement hit the same row and must both count: 100 - 40 - 0.5 =
    // 59.5. The other row is used up in full: 50 - 50 = 0.
    EXPECT_EQ(rows("select pend_coc from compvenc_prin order by item_coc"), (QStringList{"59.5000", "0.0000"}));
    run("delete from comprela_venc where item_cow in (2, 3)");
    // Each deleted application gives back its own amount: 59.5 + 0.5 = 60 and 0 + 50 = 50.
    EXPECT_EQ(rows("select pend_coc from compvenc_prin order by item_coc"), (QStringList{"60.0000", "50.0000"}));
    run("delete from comprela_venc");
    EXPECT_EQ(rows("select pend_coc from compvenc_prin order by item_coc"), (QStringList{"100.0000", "50.0000"}));
}

// ---------------------------------------------------------------------------------------------
// Journal entries and summary entries

class JournalTest : public ServerTriggers {
protected:
    // Builds a summary entry over two others. Account 1 adds up to 100 + 20.5 + 29.5 = 150 and
    // account 2 to 120.5 + 29.5 = 150. The links come last, after the summary's lines already hold
    // these sums.
    void SetUp() override
    {
        ServerTriggers::SetUp();
        summary = entry("R");
        grouped = entry("G");
        other = entry("O");
        // The summary's lines as its writer leaves them: the sums of the entries it groups.
        line(summary, 1, 1, "150", "0");
        line(summary, 2, 2, "0", "150");
        line(grouped, 1, 1, "100", "0");
        line(grouped, 2, 1, "20.5", "0");
        line(grouped, 3, 2, "0", "120.5");
        line(other, 1, 1, "29.5", "0");
        line(other, 2, 2, "0", "29.5");
        run(QStringLiteral(
                "insert into asientos_rela (asie_rgt, item_asr, asie_rgt_rela) values (%1, 1, %2), (%1, 2, %3)")
                .arg(summary)
                .arg(grouped)
                .arg(other));
    }
    int entry(const char* code)
    {
        return key(
            QStringLiteral(
                "insert into asientos_prin (sucu_asi, asie_asi, nume_asi) values ('A', '%1', '1') returning asie_rgt")
                .arg(QLatin1String(code)));
    }
    // Leaves out sald_asc, which the server has to fill. Amounts are passed as text so that 20.5
    // reaches the SQL as written.
    void line(int e, int item, int cuen, const char* debe, const char* habe)
    {
        run(QStringLiteral(
                "insert into asientos_cuen (asie_rgt, item_asc, cuen_rgt, debe_asc, habe_asc) values (%1, %2, %3, %4, %5)")
                .arg(e)
                .arg(item)
                .arg(cuen)
                .arg(QLatin1String(debe), QLatin1String(habe)));
    }
    QStringList summaryLines()
    {
        return rows(
            QStringLiteral(
                "select cuen_rgt, debe_asc, habe_asc, sald_asc from asientos_cuen where asie_rgt = %1 order by item_asc")
                .arg(summary));
    }
    // Expected summary with both entries in it and with grouped taken out: 150 - 120.5 = 29.5 on
    // either account. The last column is debit minus credit, hence negative for account 2.
    const QStringList untouched{"1|150.00|0.00|150.00", "2|0.00|150.00|-150.00"};
    const QStringList withoutGrouped{"1|29.50|0.00|29.50", "2|0.00|29.50|-29.50"};
    int summary = 0, grouped = 0, other = 0;
};

TEST_F(JournalTest, LineBalanceAndDeletedLinesLeaveTheSummary)
{
    // Neither inserting the lines nor linking the entries may add to the sums, or the summary
    // would show more than 150 here.
    EXPECT_EQ(summaryLines(), untouched);
    EXPECT_EQ(
        rows(QStringLiteral("select sald_asc from asientos_cuen where asie_rgt = %1 order by item_asc").arg(grouped)),
        (QStringList{"100.00", "20.50", "-120.50"}));
    // One of two lines of the same account.
    run(QStringLiteral("delete from asientos_cuen where asie_rgt = %1 and item_asc = 2").arg(grouped));
    // Account 1 loses only the deleted line, 150 - 20.5 = 129.5; the entry's other line on that
    // account stays included.
    EXPECT_EQ(summaryLines(), (QStringList{"1|129.50|0.00|129.50", "2|0.00|150.00|-150.00"}));
    // Deleting the entry takes the rest out.
    run(QStringLiteral("delete from asientos_prin where asie_rgt = %1").arg(grouped));
    // The remaining lines go out as well: 129.5 - 100 = 29.5 and 150 - 120.5 = 29.5. The 20.5
    // deleted before must not be subtracted a second time.
    EXPECT_EQ(summaryLines(), withoutGrouped);
    EXPECT_EQ(val(QStringLiteral("select count(*) from asientos_rela where asie_rgt_rela = %1").arg(grouped)), "0");
    EXPECT_EQ(val(QStringLiteral("select count(*) from asientos_deta where asie_rgt = %1").arg(grouped)), "0");
}

TEST_F(JournalTest, CancelledEntryLeavesTheSummary)
{
    run(QStringLiteral("update asientos_prin set anul = '2024-06-01' where asie_rgt = %1").arg(grouped));
    EXPECT_EQ(summaryLines(), withoutGrouped);
    // Setting anul also deletes the entry's lines and its link, while the entry row itself stays
    // and can be updated again below.
    EXPECT_EQ(val(QStringLiteral("select count(*) from asientos_cuen where asie_rgt = %1").arg(grouped)), "0");
    EXPECT_EQ(val(QStringLiteral("select count(*) from asientos_rela where asie_rgt_rela = %1").arg(grouped)), "0");
    // A second update of the cancelled entry changes nothing more.
    run(QStringLiteral("update asientos_prin set anul = '2024-06-02' where asie_rgt = %1").arg(grouped));
    // If the amounts were taken out once more, account 1 would fall to 29.5 - 120.5 = -91.
    EXPECT_EQ(summaryLines(), withoutGrouped);
}

// An entry's amounts must leave the summary exactly once, whether its link or its lines are
// deleted first.
TEST_F(JournalTest, LinkOrLinesFirstGiveTheSameSummary)
{
    // Link first, then the lines.
    run(QStringLiteral("delete from asientos_rela where asie_rgt_rela = %1").arg(grouped));
    // Deleting the link takes the amounts out at once, although the entry still has its lines.
    EXPECT_EQ(summaryLines(), withoutGrouped);
    run(QStringLiteral("delete from asientos_cuen where asie_rgt = %1").arg(grouped));
    // The lines go now, but without a link they no longer concern the summary, so nothing is
    // subtracted again.
    EXPECT_EQ(summaryLines(), withoutGrouped);
    // Lines first, then the link.
    run(QStringLiteral("delete from asientos_cuen where asie_rgt = %1").arg(other));
    // Here the link still stands, so deleting the lines lowers the summary to zero. Its own lines
    // remain with 0.00 and are not removed.
    EXPECT_EQ(summaryLines(), (QStringList{"1|0.00|0.00|0.00", "2|0.00|0.00|0.00"}));
    run(QStringLiteral("delete from asientos_rela where asie_rgt_rela = %1").arg(other));
    // The entry has no lines left, so removing its link has nothing to take out.
    EXPECT_EQ(summaryLines(), (QStringList{"1|0.00|0.00|0.00", "2|0.00|0.00|0.00"}));
}

// Cancelling works on the summary's own lines only: they disappear, and the entries it groups keep
// theirs.
TEST_F(JournalTest, CancellingTheSummaryLeavesTheGroupedEntries)
{
    run(QStringLiteral("update asientos_prin set anul = '2024-06-01' where asie_rgt = %1").arg(summary));
    EXPECT_TRUE(summaryLines().isEmpty());
    EXPECT_EQ(val(QStringLiteral("select count(*) from asientos_cuen where asie_rgt = %1").arg(grouped)), "3");
}

} // namespace
} // namespace velmor::test
