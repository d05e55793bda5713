/*
 * Runs the server-side writer routines against a PostgreSQL schema and checks what they leave in
 * the tables, mostly by reading rows back as text. The base fixture creates the types and
 * functions the database lacks and seeds a small catalogue, from whose codes, signs, numbers and
 * limits the expected values are derived. Tests save a document header first, since the key it
 * returns is the first argument of the part writers, which take their rows as packets of the form
 * {field|field}{field|field}. Tests built as tables of stateful cases open a transaction per case,
 * write, read the outcome and roll back. A second fixture keeps one transaction open for a whole
 * test, because the scan and row counts it compares are kept per transaction.
 */
#include "schemadbtest.h"

#include "core/dialect.h"
#include "core/literals.h"
#include "schema/server.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

using namespace velmor;
using testing::HasSubstr;

namespace {

// The document and master writers of the commercial side, run the way the forms run them.
class DocumentWriters : public test::SchemaDbTest {
protected:
    // Works in three steps that must stay in this order: types, then the functions whose bodies
    // use them, then the seed rows. The assertions are fatal, and GoogleTest does not run a test
    // body after a fatal failure in the set-up, so no test reads a half-seeded schema.
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // Until every environment build carries them, create the objects the writers need, the
        // types their bodies declare first.
        for (const QString& type : serverTypes())
            if (value(QStringLiteral("select count(*) from pg_type where typname = '%1'").arg(type.toLower())) == "0") {
                // The type's name is streamed into the failure, as the statement itself is built
                // from a text that is not visible here. Types that the catalogue already lists are
                // left as they stand.
                ASSERT_TRUE(Grab_sql(Trad_obj(serverObjectText(type)))) << type.toStdString();
            }
        for (const char* name :
             {"Pqt",           "COMPROBA_ACTU", "BORRE_COMPROBA", "COMPARTI_ACTU",       "COMPRELA_ACTU",
              "COMPVENC_ACTU", "COMPIMPU_ACTU", "COMPVALO_ACTU",  "COMPAPLI_ACTU",       "NuevosValores",
              "NUMECOMP_ACTU", "NUMEASIE_ACTU", "ASIENTOS_ACTU",  "ControlaComprobante", "ConsultaComprobante",
              "ExisCntr",      "ARTICULO_ACTU", "ENTIDADE_ACTU",  "BORRE_ENTIDADE",      "LISTPREC_ACTU"}) {
            // One name serves twice: as written it finds the object's text, and folded to lower
            // case it finds the object in the catalogue.
            const QString n = QString::fromLatin1(name);
            // PostgreSQL stores an unquoted name in lower case, so the lookup folds it too;
            // searching for 'COMPROBA_ACTU' as written would count 0 even where the function
            // exists. The count looks at the name alone, so a function the environment already has
            // is used with the body it has there, and an edited text takes effect only once the
            // old function is gone.
            if (value(QStringLiteral("select count(*) from pg_proc where proname = '%1'").arg(n.toLower())) == "0") {
                const QString text = serverObjectText(n);
                // Stops with the routine's name when no text is found for it, which tells more
                // than the failure of an empty statement on the next line.
                ASSERT_FALSE(text.isEmpty()) << name;
                ASSERT_TRUE(Grab_sql(Trad_obj(text))) << name;
            }
        }
        // The expected values below lean on these rows. User 12 is cancelled, so of the
        // authorisers 11 and 12 one remains. Numerator FACA stands at 41 and gives 42 next, ASIV
        // at 7 gives 8, and ASIX is empty. Type FAC has account sign 1, REC and COB have -1, PED
        // has 0. FAC admits two lines and a total of 5000. Both warehouses hold 3 of article 200,
        // and the first refuses to go below zero. The statements run one by one, so later ones can
        // name keys given by earlier ones.
        for (
            const char* sql : {
                "insert into usuarios_prin (usua_rgt, usua_usu, tipo_usu) values (10, 'ANA', 'U'), (11, 'BETO', 'U'), (12, 'CARLA', 'U')",
                "update usuarios_prin set anul = now() where usua_rgt = 12",
                "insert into parametr_prin (usua_rgt, fech_par_infe, fech_par_supe) values (0, '2024-01-01', '2024-12-31')",
                "insert into tipoenti_prin (tent_ten, nomb_ten) values ('CLI', 'CLIENTES'), ('CUE', 'CUENTAS'), ('INT', 'SECTORES')",
                "insert into entidade_prin (enti_rgt, tent_ent, enti_ent, nomb_ent) values (100, 'CLI', '00001', 'CLIENTE UNO'), (101, 'CUE', 'BCO01', 'BANCO UNO')",
                "insert into entidade_deta (enti_rgt) select k from (values (100), (101)) v(k) where not exists (select 1 from entidade_deta d where d.enti_rgt = v.k)",
                "insert into areatcom_prin (atcm_atc, nomb_atc, tent_atc_habi) values ('VEN', 'VENTAS', 'CLI'), ('APV', 'APLICACIONES', 'CLI'), ('COV', 'COBRANZAS', 'CLI')",
                "insert into numerado_prin (nume_num, ulti_num) values ('FACA', 41), ('ASIV', 7), ('ASIX', null)",
                "insert into tipocomp_prin (tcom_rgt, tcom_tcm, nomb_tcm, atcm_tcm, emis_tcm, ccte_tcm, cont_tcm_infl, nume_tcm) values"
                " (1, 'FAC', 'FACTURA', 'VEN', 1, 1, 1, 'NOSE'), (2, 'PED', 'PEDIDO', 'VEN', 0, 0, 0, null), (3, 'REC', 'RECIBO', 'APV', 0, -1, 0, null),"
                " (4, 'COB', 'COBRANZA', 'COV', 0, -1, 0, null)",
                // The type's companion rows, whether or not its insert trigger made them, are the test's.
                "delete from tipocomp_deta",
                "delete from tipocomp_exis",
                "delete from tipocomp_cont",
                "insert into tipocomp_punt (tcom_rgt, sucu_tcp, punt_tcp, nume_tcp) values (1, 'A', '0001', 'FACA')",
                "insert into tipocomp_deta (tcom_rgt, pend_tcd_arti, dife_tcd_arti, maxi_tcd_arti, impo_tcd_maxi, eval_rgt_ingr) values"
                " (1, 1, 0, 2, 5000, 7), (2, 1, 0, 0, null, null), (3, 0, 0, 0, null, 7), (4, 0, 0, 0, null, 7)",
                "insert into tipocomp_exis (tcom_rgt, exis_tcx, ubic_tcx) values (1, -1, 0)",
                "insert into tipocomp_cont (tcom_rgt, tasi_tcc) values (1, 'VTA')",
                "insert into tipocomp_rela (tcom_rgt, tcom_rgt_rela, ecmp_rgt_fina) values (1, 2, 9)",
                "insert into tipocomp_auto (tcom_rgt, usua_rgt) values (1, 11), (1, 12)",
                "insert into tipoasie_prin (tasi_tas, nomb_tas, nume_tas) values ('VTA', 'VENTAS', 'ASIV'), ('AJU', 'AJUSTES', 'ASIX'), ('LIB', 'LIBRE', null)",
                "insert into tipoarti_prin (tart_rgt, tart_tar, nomb_tar, exis_tar, area_tar) values (1, 'MER', 'MERCADERIA', 1, null), (2, 'ESC', 'ESCRITO', 0, null), (3, 'UNI', 'UNIDADES', 0, 'CON')",
                "insert into articulo_prin (arti_rgt, arti_art, nomb_art, tart_rgt, tart_art) values (200, 'A1', 'TORNILLO', 1, 'MER')",
                "insert into almacene_prin (alma_rgt, alma_alm, nomb_alm, nega_alm) values (1, 'CENT', 'CENTRAL', 1), (2, 'LIBR', 'LIBRE', 0)",
                "insert into existenc_prin (alma_rgt, arti_rgt, eexi_rgt, cant_exi) values (1, 200, 1, 3), (2, 200, 1, 3)",
                "insert into cuentas_prin (cuen_cta, nomb_cta, tipo_cta) values ('1.1.01', 'DEUDORES', 'F'), ('4.1.01', 'VENTAS', 'R'), ('9.9.99', 'TITULO', 'T')",
                "insert into condpago_prin (cond_rgt, cond_cnd, tipo_cnd) values (1, 'CTA', 'C'), (2, 'CON', 'I')",
                "insert into tipovalo_prin (tval_rgt, tval_tvl, nomb_tvl) values (1, 'CH', 'CHEQUE')",
            })
            ASSERT_TRUE(Grab_sql(QString::fromLatin1(sql))) << sql;
    }

    // Arguments travel as text, whatever the routine's parameter types are, and the result comes
    // back as text. Callers write an empty string for a field they leave out, keeping the others
    // in position, since the writers tell their arguments apart by place.
    static QString ret(const char* name, QStringList args) { return Ejec_ret(QString::fromLatin1(name), args); }
    // The rows of a query, each as its columns joined by "|", rows joined by ";".
    static std::string rows(const QString& select)
    {
        // Aggregating no rows gives null in SQL, which coalesce turns into an empty text, so ""
        // means that the query found nothing. The aggregate wants text, hence the ::text casts in
        // queries that select a bare column. The order of the result is that of the inner query,
        // so a test that expects several rows has to sort them itself. The %s marks of format()
        // pass through arg() untouched, as Qt replaces numbered marks.
        return value(QStringLiteral("select coalesce(string_agg(r, ';'), '') from (%1) q(r)").arg(select))
            .toStdString();
    }
    static bool hasTrigger(const char* name)
    {
        // Trigger names are folded like function names. The count covers triggers of that name on
        // whichever table, and tests use it where the outcome depends on what the environment has
        // installed.
        return value(QStringLiteral("select count(*) from pg_trigger where tgname = '%1'")
                         .arg(QString::fromLatin1(name).toLower()))
               != "0";
    }

    // Saves the invoice the way the document form does and returns its key.
    static QString saveInvoice(const QString& action, const QString& total = "121", const QString& loaded = "")
    {
        // The figures agree with each other: one line of 2 at 50 makes 100, the tax adds 21, and
        // the two due items of 60.50 make the total of 121. The header goes in first because its
        // key is needed by the four writers after it. The last argument is the key of the document
        // being written again and stays empty for a new one; with "Abrir" and that key the same
        // row is kept.
        QString comp = ret("COMPROBA_ACTU", {action,     "A",    "FAC0001-00000042",
                                             "FAC",      "0001", "00000042",
                                             "20240315", "CLI",  "00001",
                                             "",         "",     "1",
                                             "",         "",     "",
                                             "P",        "1",    "",
                                             "1",        "",     "",
                                             "",         "",     "",
                                             "",         "100",  "0",
                                             "0",        total,  "",
                                             "",         "nota", "",
                                             "10",       loaded});
        // A line has 18 fields, told apart by position: article 200, description, quantity 2,
        // price 50, discount, date, and so on to the warehouse in the sixteenth place. A dropped
        // or added bar shifts all the fields after it, so the runs of empty bars have to be kept
        // exact.
        ret("COMPARTI_ACTU", {comp, "1", "0", "{200|Tornillo|2|50||2024-03-15||||||||||1||}"});
        // Each row is amount, due date and note. The first row leaves its note empty, and the
        // stored item then shows the header's "nota"; the second keeps its own "cuota 2".
        ret("COMPVENC_ACTU", {comp, "{60.50|2024-04-15|}{60.50|2024-05-15|cuota 2}"});
        // The fields are the tax code, its base, its rate and the amount: 21 per cent of 100 is
        // 21.
        ret("COMPIMPU_ACTU", {comp, "{IVA|100|21|21}"});
        // The empty arguments include the entry's reference and detail, which the writer then
        // composes from the document, as in "FACTURA N° 0001-00000042". The two lines balance: a
        // debit of 121 against a credit of 121.
        ret("ASIENTOS_ACTU", {comp, "", "", "", "{1.1.01||121|0|121}{4.1.01||0|121|121}"});
        return comp;
    }
    static QString saveOrder()
    {
        // Writes a header alone, without lines, in state 5 and with no point of sale. Tests that
        // take quantities from the order add its lines afterwards. The optional last argument, the
        // key of a document already loaded, is left out here.
        return ret("COMPROBA_ACTU",
                   {"Nuevo", "A",   "PED-1", "PED", "",    "00000001", "20240301", "CLI", "00001", "5", "", "",
                    "",      "",    "",      "P",   "1",   "",         "1",        "",    "",      "",  "", "",
                    "",      "100", "0",     "0",   "100", "",         "",         "",    "",      "10"});
    }
    static QString outcome(const char* name, const QString& action, const QString& key)
    {
        // These routines answer with a row whose first column is the text shown to the user, both
        // when they act and when they refuse. The marker "<sin fila>" sets a call that returned no
        // row apart from one that returned an empty text.
        Recordset rs = Ejec_rst(QString::fromLatin1(name), {action, key});
        return rs.isOpen() && !rs.eof() ? rs.text(0) : QStringLiteral("<sin fila>");
    }
};

// Saves one invoice and compares each table it touched with the figures given or derived from the
// type. The numbers of decimals in the expected texts are those of the columns, so a change of a
// column's scale shows up here as well.
TEST_F(DocumentWriters, SavedInvoiceHasEveryPartRowByRow)
{
    // The order comes first because its key is part of the relation packet written after the
    // invoice.
    const QString order = saveOrder();
    const QString comp = saveInvoice("Nuevo");
    ret("COMPRELA_ACTU", {comp, "{" + order + "|PED|100|100}"});

    // The customer is given as type CLI and code 00001 and stored as key 100; the user is given as
    // key 10 and stored in altabaja by name, ANA.
    EXPECT_EQ(
        rows(
            "select format('%s|%s|%s|%s|%s|%s|%s|%s', sucu_com, comp_com, tcom_com, punt_com, nume_com, fech_com::date, enti_rgt, altabaja) from comproba_prin where comp_rgt = "
            + comp),
        "A|FAC0001-00000042|FAC|0001|00000042|2024-03-15|100|ANA");
    EXPECT_EQ(
        rows(
            "select format('%s|%s|%s|%s', cond_rgt, alma_rgt_prin, obse_cod, usua_rgt) from comproba_deta where comp_rgt = "
            + comp),
        "1|1|nota|10");
    EXPECT_EQ(
        rows("select format('%s|%s|%s|%s', subt_coi, tota_coi, mone_coi, pari_coi) from comproba_impo where comp_rgt = "
             + comp),
        "100.00|121.00|P|1.000000");
    // The cancelled authoriser gets no authorisation row.
    EXPECT_EQ(rows("select usua_rgt::text from comproba_auto where comp_rgt = " + comp), "11");
    // The pending quantity starts equal to the line's quantity, 2, because the type's row in
    // tipocomp_deta has pend_tcd_arti at 1.
    EXPECT_EQ(
        rows(
            "select format('%s|%s|%s|%s|%s|%s', item_coa, arti_rgt, cant_coa, prec_coa, impo_coa, pend_coa) from comparti_prin where comp_rgt = "
            + comp),
        "1|200|2.0000|50.0000|100.0000|2.0000");
    // The stock movement takes its sign from the type, -1 for the invoice: 2 becomes -2 and the
    // amount of 100 becomes -100. Its last column points back to the line that caused it, while
    // item_coe numbers the movements on their own.
    EXPECT_EQ(
        rows(
            "select format('%s|%s|%s|%s|%s|%s', item_coe, arti_rgt, cant_coe, impo_coe, alma_rgt, item_coe_rela) from compexis_prin where comp_rgt = "
            + comp),
        "1|200|-2.0000|-100.0000|1|1");
    // A new due item is pending in full, so both amounts read 60.50. The query is sorted because
    // the joined text depends on the order of the rows.
    EXPECT_EQ(
        rows(
            "select format('%s|%s|%s|%s|%s', item_coc, impo_coc, pend_coc, fech_coc_venc::date, obse_coc) from compvenc_prin where comp_rgt = "
            + comp + " order by item_coc"),
        "1|60.5000|60.5000|2024-04-15|nota;2|60.5000|60.5000|2024-05-15|cuota 2");
    EXPECT_EQ(
        rows(
            "select format('%s|%s|%s|%s', rtrim(impu_coh), impo_coh_base, alic_coh, impo_coh_dete) from comproba_impu where comp_rgt = "
            + comp),
        "IVA|100.00|21.00|21.00");
    // The relation gives the order the final state of the type pair and keeps its former one.
    EXPECT_EQ(
        rows("select format('%s|%s|%s', item_cor, comp_rgt_rela, ecmp_rgt_rela) from comprela_prin where comp_rgt = "
             + comp),
        "1|" + order.toStdString() + "|5");
    // State 9 is the ecmp_rgt_fina of the relation between the types FAC and PED; the former state
    // 5, with which the order was saved, is kept in the relation row checked above.
    EXPECT_EQ(value("select ecmp_rgt from comproba_prin where comp_rgt = " + order), "9");
    // The entry: numbered from its type's numerator, referenced by the document, balanced lines.
    EXPECT_EQ(
        rows(
            "select format('%s|%s|%s|%s', a.asie_asi, a.nume_asi, d.refe_asd, d.deta_asd) from asientos_prin a join asientos_deta d using (asie_rgt)"
            " join comproba_prin c on c.asie_rgt = a.asie_rgt where c.comp_rgt = "
            + comp),
        "VTA00000008|00000008|FACTURA N° 0001-00000042|FACTURA A CLIENTE UNO");
    // The balance is worked out as debit less credit, giving 121 and -121, though both packet rows
    // carry 121 in their last field. That last field is the line's own amount and goes to another
    // column.
    EXPECT_EQ(
        rows(
            "select format('%s|%s|%s|%s|%s', l.item_asc, k.cuen_cta, l.debe_asc, l.habe_asc, l.sald_asc) from asientos_cuen l join cuentas_prin k using (cuen_rgt)"
            " join comproba_prin c on c.asie_rgt = l.asie_rgt where c.comp_rgt = "
            + comp + " order by l.item_asc"),
        "1|1.1.01|121.00|0.00|121.00;2|4.1.01|0.00|121.00|-121.00");
}

// Follows the re-save in the order the form uses: clear the document with "Abrir", then write
// header and parts again under the same key. The receipt applied in between shows that what other
// documents hold against the invoice outlives the clearing.
TEST_F(DocumentWriters, ResaveKeepsTheKeyAndTheApplicationsMadeToIt)
{
    const QString comp = saveInvoice("Nuevo");
    // A receipt applies 40 to the invoice's first due item.
    const QString rec =
        ret("COMPROBA_ACTU", {"Nuevo", "A",  "REC-1", "REC", "",  "00000001", "20240320", "CLI", "00001", "",  "", "",
                              "",      "",   "",      "P",   "1", "",         "1",        "",    "",      "",  "", "",
                              "",      "40", "0",     "0",   "0", "",         "",         "",    "",      "10"});
    // The row names the applied document, its due item and the amount. The receipt has a total of
    // 0, so this is the one application written.
    ret("COMPAPLI_ACTU", {rec, "{" + comp + "|1|40}"});
    // Fatal on purpose of sequence: the pending amount of 20.50 expected further down makes sense
    // only if these 40 were applied. The amount stays positive because the sign used is that of
    // the invoice's type, 1.
    ASSERT_EQ(
        rows("select format('%s|%s|%s', comp_rgt_rela, item_cow_rela, impo_cow) from comprela_venc where comp_rgt = "
             + rec),
        comp.toStdString() + "|1|40.0000");
    // Has to be read before the re-save, which points the invoice to a new entry and leaves no way
    // back to this one from the header.
    const QString firstEntry = value("select asie_rgt from comproba_prin where comp_rgt = " + comp);

    // With "Abrir" the routine gives the same answer as for a deletion, but the header row stays;
    // it is the parts that go.
    EXPECT_EQ(outcome("BORRE_COMPROBA", "Abrir", comp), "ELIMINACIÓN EXITOSA");
    // Passing the key as the loaded one makes the writer update that header and return the same
    // key, on which the parts and the receipt's application depend.
    EXPECT_EQ(saveInvoice("Abrir", "121", comp), comp);

    // A count of 1 in each of these tables covers both failures at once: 0 would mean that the
    // part was not written again, and 2 that the clearing had left the old row beside the new one.
    EXPECT_EQ(value("select count(*) from comproba_prin where comp_com = 'FAC0001-00000042'"), "1");
    EXPECT_EQ(value("select count(*) from comparti_prin where comp_rgt = " + comp), "1");
    EXPECT_EQ(value("select count(*) from compexis_prin where comp_rgt = " + comp), "1");
    EXPECT_EQ(value("select count(*) from comproba_auto where comp_rgt = " + comp), "1");
    EXPECT_EQ(value("select count(*) from comproba_impu where comp_rgt = " + comp), "1");
    // The receipt's application still names a due item of the invoice, whose pending amount
    // keeps it (amount 60.50 less the 40 applied).
    EXPECT_EQ(rows("select format('%s|%s', item_coc, pend_coc) from compvenc_prin where comp_rgt = " + comp
                   + " order by item_coc"),
              "1|20.5000;2|60.5000");
    // The first entry is cancelled and emptied; the new one is the document's.
    EXPECT_EQ(
        rows(
            "select format('%s|%s', (anul is not null)::int, (select count(*) from asientos_cuen l where l.asie_rgt = a.asie_rgt)) from asientos_prin a where asie_rgt = "
            + firstEntry),
        "1|0");
    // The entry is replaced, not reused, so the document must now name a different key; the count
    // that follows shows that the new entry has its two lines.
    EXPECT_NE(value("select asie_rgt from comproba_prin where comp_rgt = " + comp), firstEntry);
    EXPECT_EQ(
        value("select count(*) from asientos_cuen l join comproba_prin c on c.asie_rgt = l.asie_rgt where c.comp_rgt = "
              + comp),
        "2");
}

// Walks the same two documents through refusal, cancellation and deletion. The steps depend on
// each other: the order is held by its relation to the invoice, and is released when cancelling
// the invoice removes that relation.
TEST_F(DocumentWriters, CancellationAndDeletionRemoveEveryPartAndRefuseWithTheirReasons)
{
    const QString order = saveOrder();
    const QString comp = saveInvoice("Nuevo");
    ret("COMPRELA_ACTU", {comp, "{" + order + "|PED|100|100}"});

    // The order is related to the invoice: it cannot be cancelled, and nothing changes; the
    // reason names the invoice.
    EXPECT_EQ(outcome("BORRE_COMPROBA", "Anular", order), "RELACIONADO CON COMPROBANTE FAC 0001-00000042, ");
    // The refusal must leave the header as it was, so the cancellation date is checked to be still
    // null. The comparison is cast to an integer to read as "1" or "0".
    EXPECT_EQ(value("select (anul is null)::int from comproba_prin where comp_rgt = " + order), "1");

    // Kept before cancelling, so that the entry can still be checked once the invoice has lost its
    // parts.
    const QString entry = value("select asie_rgt from comproba_prin where comp_rgt = " + comp);
    EXPECT_EQ(outcome("BORRE_COMPROBA", "Anular", comp), "ANULACIÓN EXITOSA");
    EXPECT_EQ(value("select (anul is not null)::int from comproba_prin where comp_rgt = " + comp), "1");
    // These are the eight part tables of a document. The header itself remains with its
    // cancellation date, and so a cancelled number stays on record, unlike a deleted one.
    for (const char* table : {"comparti_prin", "compexis_prin", "compvenc_prin", "comproba_impu", "comprela_prin",
                              "comproba_deta", "comproba_impo", "comproba_auto"})
        EXPECT_EQ(
            value(QStringLiteral("select count(*) from %1 where comp_rgt = %2").arg(QString::fromLatin1(table), comp)),
            "0")
            << table;
    // The entry follows the document: its header stays with a cancellation date, and its account
    // lines are removed, so it adds nothing to the accounts.
    EXPECT_EQ(
        rows(
            "select format('%s|%s', (anul is not null)::int, (select count(*) from asientos_cuen l where l.asie_rgt = a.asie_rgt)) from asientos_prin a where asie_rgt = "
            + entry),
        "1|0");

    // Cancelled twice; then, with the relation gone, the order goes with two reasons less.
    EXPECT_EQ(outcome("BORRE_COMPROBA", "Anular", comp), "YA ANULADO, ");
    // Deletion is refused as well once a document is cancelled, and the count after it confirms
    // that the row is still there.
    EXPECT_EQ(outcome("BORRE_COMPROBA", "Eliminar", comp), "YA ANULADO, ");
    EXPECT_EQ(value("select count(*) from comproba_prin where comp_rgt = " + comp), "1");
    // The same order that was refused earlier can go now, because its relation went with the
    // invoice's other parts. Here the header row disappears too.
    EXPECT_EQ(outcome("BORRE_COMPROBA", "Eliminar", order), "ELIMINACIÓN EXITOSA");
    EXPECT_EQ(value("select count(*) from comproba_prin where comp_rgt = " + order), "0");

    // An applied document that is also cancelled gives both reasons, in order.
    const QString rec =
        ret("COMPROBA_ACTU", {"Nuevo", "A",  "REC-1", "REC", "",  "00000001", "20240320", "CLI", "00001", "",  "", "",
                              "",      "",   "",      "P",   "1", "",         "1",        "",    "",      "",  "", "",
                              "",      "40", "0",     "0",   "0", "",         "",         "",    "",      "10"});
    // Written straight into the table, as the cancelled invoice has no due items left for a writer
    // to apply to. The row alone is enough for the check to find the receipt.
    ASSERT_TRUE(
        Grab_sql("insert into comprela_venc (comp_rgt, item_cow, comp_rgt_rela, item_cow_rela, impo_cow) values (" + rec
                 + ", 1, " + comp + ", 1, 40)"));
    // Reasons are joined in a fixed order, each closed by a comma and a space, so the text ends in
    // ", ". The receipt has no point of sale and is named by type and number alone.
    EXPECT_EQ(outcome("BORRE_COMPROBA", "Eliminar", comp), "YA ANULADO, APLICADO EN REC 00000001, ");
}

TEST_F(DocumentWriters, CancellingAnEntryTakesItsAmountsOutOfTheSummaryEntry)
{
    // The amounts leave the summary entry through these two triggers of the entry tables. Where
    // either is not installed the test is reported as skipped, which is neither a pass nor a
    // failure.
    if (!hasTrigger("ASIENTOS_CUEN_DELETE") || !hasTrigger("ASIENTOS_PRIN_UPDATE"))
        GTEST_SKIP() << "los disparadores de asientos no están en el entorno";
    const QString comp = saveInvoice("Nuevo");
    const QString entry = value("select asie_rgt from comproba_prin where comp_rgt = " + comp);
    // A summary entry that gathered this entry and another one of 50.
    ASSERT_TRUE(Grab_sql(
        "insert into asientos_prin (asie_rgt, sucu_asi, asie_asi, nume_asi) values (900, 'A', 'RES00000001', '00000001')"));
    // The summary holds 171 on the account: 121 of the invoice's entry and 50 of another.
    ASSERT_TRUE(Grab_sql(
        "insert into asientos_cuen (asie_rgt, item_asc, cuen_rgt, debe_asc, habe_asc, sald_asc) select 900, 1, cuen_rgt, 171, 0, 171 from cuentas_prin where cuen_cta = '1.1.01'"));
    // This link tells which summary entry gathered the invoice's entry; without it there would be
    // nothing to tie the cancelled amounts to entry 900.
    ASSERT_TRUE(
        Grab_sql("insert into asientos_rela (asie_rgt, item_asr, asie_rgt_rela) values (900, 1, " + entry + ")"));

    // Cancelling empties the invoice's entry, and its debit of 121 is taken out of the summary:
    // 171 less 121 leaves 50 as debit and as balance.
    EXPECT_EQ(outcome("BORRE_COMPROBA", "Anular", comp), "ANULACIÓN EXITOSA");
    EXPECT_EQ(rows("select format('%s|%s|%s', debe_asc, habe_asc, sald_asc) from asientos_cuen where asie_rgt = 900"),
              "50.00|0.00|50.00");
}

// Checks three effects of a type's settings in a single chain: whether lines keep a pending
// quantity, the sign an application is stored with, and the sign with which each document enters
// the customer's balance.
TEST_F(DocumentWriters, TheTypesFlagAndSignReachLinesApplicationsAndBalance)
{
    const QString comp = saveInvoice("Nuevo");
    // This receipt carries a total of 40, which the balance below needs, and which also brings in
    // one application row of the receipt's own.
    const QString rec =
        ret("COMPROBA_ACTU", {"Nuevo", "A",  "REC-1", "REC", "",   "00000001", "20240320", "CLI", "00001", "",  "", "",
                              "",      "",   "",      "P",   "1",  "",         "1",        "",    "",      "",  "", "",
                              "",      "40", "0",     "0",   "40", "",         "",         "",    "",      "10"});
    // The receipt's type keeps no quantity pending; the invoice's does.
    ret("COMPARTI_ACTU", {rec, "1", "0", "{200|Tornillo|3|1||||||||||||1||}"});
    // The quantity of 3 is stored, but its pending part is 0, because the receipt's type has
    // pend_tcd_arti at 0 where the invoice's has 1.
    EXPECT_EQ(rows("select format('%s|%s', cant_coa, pend_coa) from comparti_prin where comp_rgt = " + rec),
              "3.0000|0.0000");

    // An application carries the sign of the applied document's type (the last row is the
    // receipt's own first due item, applied with its total).
    ret("COMPAPLI_ACTU", {rec, "{" + comp + "|1|40}{" + rec + "|1|15}"});
    EXPECT_EQ(rows("select format('%s|%s', comp_rgt_rela, impo_cow) from comprela_venc where comp_rgt = " + rec
                   + " order by item_cow"),
              comp.toStdString() + "|40.0000;" + rec.toStdString() + "|-15.0000;" + rec.toStdString() + "|40.0000");

    // The balance printed on the copies: the invoice less the receipt.
    ASSERT_TRUE(Grab_sql("update tipocomp_deta set sali_tcd = 1, copi_tcd = 2 where tcom_rgt = 1"));
    // The invoice adds 121 and the receipt takes off 40, which leaves 81. The cast to text keeps
    // the two decimals in what value() returns.
    EXPECT_EQ(value("select ccte_cnt::text from ConsultaComprobante(" + comp + ", null, 'I')"), "81.00");

    // An environment whose own currency is "D": an invoice in "D" counts as it stands, whatever
    // parity it carries, and the receipt in "P" at its parity of 1.
    ASSERT_EQ(value("select count(*) from parametr_prin where usua_rgt = 0"), "1");
    // The seed left the own currency unset; from here on "D" is what amounts are measured in, so
    // the roles of the two documents are swapped without saving them again.
    ASSERT_TRUE(Grab_sql("update parametr_prin set mone_par = 'D' where usua_rgt = 0"));
    // A parity of 2 is planted so that wrongly applying it would show: the invoice would no longer
    // count as 121, and the balance would move away from 81.
    ASSERT_TRUE(Grab_sql("update comproba_impo set mone_coi = 'D', pari_coi = 2 where comp_rgt = " + comp));
    EXPECT_EQ(value("select ccte_cnt::text from ConsultaComprobante(" + comp + ", null, 'I')"), "81.00");
}

// A line without an article code still needs an article to point to, so the writer creates one
// from the description. The line is added in a second call, which also shows that the numbering
// goes on from the line already saved.
TEST_F(DocumentWriters, LooseLinesGetAnArticleAndLaterCallsContinueTheNumbering)
{
    const QString comp = saveInvoice("Nuevo");
    // The first field, the article, is empty and the description stands in its place. The date of
    // 1950-01-01 is not stored: the line comes back with no date, which format() prints as an
    // empty text.
    ret("COMPARTI_ACTU", {comp, "", "0", "{|Servicio suelto|1|21|0|1950-01-01||||||||||||}"});
    EXPECT_EQ(
        rows(
            "select format('%s|%s|%s', c.item_coa, a.arti_art, c.fech_coa) from comparti_prin c join articulo_prin a using (arti_rgt) where comp_rgt = "
            + comp + " order by item_coa"),
        "1|A1|2024-03-15 00:00:00;2|00000000000000000001|");
    // The new article belongs to type ESC, and its code is a running number filled with zeros to
    // 20 digits, so the first one made is 1.
    EXPECT_EQ(
        rows("select format('%s|%s', tart_art, nomb_art) from articulo_prin where arti_art = '00000000000000000001'"),
        "ESC|Servicio suelto");
}

// Two loose lines with an ordinary one between them show that the created articles are numbered in
// the order of the packet, and that each line is joined to its own article.
TEST_F(DocumentWriters, LooseLinesOfOnePacketTakeTheirArticlesInTheLinesOrderWithTheirRows)
{
    const QString comp = saveInvoice("Nuevo");
    // A bar inside a field is written as %7C, or it would end the field: "Segundo%7C bis" is
    // stored as "Segundo| bis". Line items run from 2 to 4 after the saved one, while the created
    // codes run 1 and 2, skipping the line that has an article.
    ret("COMPARTI_ACTU", {comp, "", "0",
                          "{|Primero|1|10|0|2024-03-20||||||||||||}{200|Tornillo|1|50||||||||||||||}"
                          "{|Segundo%7C bis|1|20|0|||||||||||||}"});
    // The columns are parted by "/" in this query because one of the descriptions contains a bar.
    // The article made for the dated line takes that date, 2024-03-20, as the end of its validity,
    // and the other one has none.
    EXPECT_EQ(rows("select format('%s/%s/%s/%s', c.item_coa, a.arti_art, a.nomb_art, coalesce(a.vali_art_fina::text, "
                   "'-')) from comparti_prin c join articulo_prin a using (arti_rgt) where comp_rgt = "
                   + comp + " order by item_coa"),
              "1/A1/TORNILLO/-;2/00000000000000000001/Primero/2024-03-20 00:00:00;3/A1/TORNILLO/-;"
              "4/00000000000000000002/Segundo| bis/-");
    // Each with its detail, accounting and notes rows, once.
    EXPECT_EQ(value("select count(*) from articulo_prin a join articulo_deta d using (arti_rgt) join articulo_cont k "
                    "using (arti_rgt) join articulo_obse o using (arti_rgt) where a.tart_art = 'ESC'"),
              "2");
}

// Lines of different kinds lead to different companion rows, and this mixes them in one packet.
// The risk covered is that a line's stock, lot or relation ends up attached to a neighbour's item.
TEST_F(DocumentWriters, LinesWithStockLotsOrARelationKeepTheirItemsAmongPlainOnes)
{
    // Its key is not needed: the last line of the packet names the order by its code, PED-1.
    saveOrder();
    const QString comp = saveInvoice("Nuevo");
    // Plain; stock with a lot; loose; stock elsewhere; related to the order.
    ret("COMPARTI_ACTU", {comp, "1", "0",
                          "{200|Tornillo|1|10||||||||||||||}"
                          "{200|Tornillo|2|10||||||||||||1||%7B%7CL-01%7C2%7D}"
                          "{|Suelto|1|5||||||||||||||}"
                          "{200|Tornillo|1|10||||||||||||2||}"
                          "{200|Tornillo|1|10||||||||PED-1|0|||||}"});
    // The invoice's own line is item 1, so the five rows of the packet become items 2 to 6, in the
    // order given.
    EXPECT_EQ(rows("select format('%s|%s|%s', c.item_coa, a.arti_art, c.cant_coa) from comparti_prin c join "
                   "articulo_prin a using (arti_rgt) where comp_rgt = "
                   + comp + " order by item_coa"),
              "1|A1|2.0000;2|A1|1.0000;3|A1|2.0000;4|00000000000000000001|1.0000;5|A1|1.0000;6|A1|1.0000");
    // Stock movements have a numbering of their own, 1 to 3, and name the line in the third
    // column. Items 1, 3 and 5 are those with a warehouse; plain, loose and related lines leave no
    // movement.
    EXPECT_EQ(rows("select format('%s|%s|%s|%s', item_coe, alma_rgt, item_coe_rela, cant_coe) from compexis_prin "
                   "where comp_rgt = "
                   + comp + " order by item_coe"),
              "1|1|1|-2.0000;2|1|3|-2.0000;3|2|5|-1.0000");
    EXPECT_EQ(rows("select format('%s|%s|%s|%s', o.item_coo, o.item_coo_rela, t.traz_trz, o.cant_coo) from "
                   "comptraz_prin o join trazabil_prin t using (traz_rgt) where comp_rgt = "
                   + comp + " order by item_coo"),
              "1|3|L-01|-2.0000");
    EXPECT_EQ(rows("select format('%s|%s', r.item_col, p.comp_com) from comprela_arti r join comproba_prin p on "
                   "p.comp_rgt = r.comp_rgt_rela where r.comp_rgt = "
                   + comp + " order by r.item_col"),
              "6|PED-1");
    // The stock moved by the lines that carry a warehouse, each once.
    EXPECT_EQ(rows("select format('%s|%s', alma_rgt, cant_exi) from existenc_prin where arti_rgt = 200 order by "
                   "alma_rgt"),
              "1|-1.0000;2|2.0000");
}

// Several applications in one packet may hit the same due item, and each has to count. The same
// test then removes them and expects the pending amounts to return exactly to their start.
TEST_F(DocumentWriters, ApplicationsOfOneDueItemTakeTheirSumFromItsPendingAndGiveItBack)
{
    const QString comp = saveInvoice("Nuevo");
    const QString rec =
        ret("COMPROBA_ACTU", {"Nuevo", "A",  "REC-1", "REC", "",  "00000001", "20240320", "CLI", "00001", "",  "", "",
                              "",      "",   "",      "P",   "1", "",         "1",        "",    "",      "",  "", "",
                              "",      "40", "0",     "0",   "0", "",         "",         "",    "",      "10"});
    // Reads the state at the moment of the call, so the same query serves before and after the
    // deletion.
    const auto pending = [&] {
        return rows("select format('%s|%s', item_coc, pend_coc) from compvenc_prin where comp_rgt = " + comp
                    + " order by item_coc");
    };
    ret("COMPAPLI_ACTU", {rec, "{" + comp + "|1|10}{" + comp + "|1|15}{" + comp + "|2|5}"});
    // Item 1 loses 10 and 15 together: 60.50 less 25 is 35.50. Item 2 loses 5 and is left at
    // 55.50.
    EXPECT_EQ(pending(), "1|35.5000;2|55.5000");
    // The rows are deleted directly and not through a writer, so the amounts have to be given back
    // by the deletion itself, whichever routine performs it.
    ASSERT_TRUE(Grab_sql("delete from comprela_venc where comp_rgt = " + rec));
    EXPECT_EQ(pending(), "1|60.5000;2|60.5000");
}

// The rule the save applies inside its lock, read after the applications were written: the first
// item refused as "reason|item|pending before|applied", or "" when all stand. The collection
// (COB) applies as a receipt does; the application document (REC, of the applications' area)
// pays out of its own first item only the balance its values carry.
TEST_F(DocumentWriters, AnApplicationTakesNoMoreThanWasPendingOnItsSideOfAnItemThatStands)
{
    // Saved once for all the cases: two due items of 60.50, to which each transaction below
    // returns after its rollback.
    const QString invoice = saveInvoice("Nuevo");
    // The number is the last character of the code filled up to eight digits, so "REC-9" becomes
    // 00000009. A code has to end in a digit of its own within its type.
    const auto document = [](const char* type, const QString& number, const QString& total) {
        return ret("COMPROBA_ACTU", {"Nuevo",    "A",
                                     number,     QLatin1String(type),
                                     "",         "0000000" + number.right(1),
                                     "20240320", "CLI",
                                     "00001",    "",
                                     "",         "",
                                     "",         "",
                                     "",         "P",
                                     "1",        "",
                                     "1",        "",
                                     "",         "",
                                     "",         "",
                                     "",         "40",
                                     "0",        "0",
                                     total,      "",
                                     "",         "",
                                     "",         "10"});
    };
    const auto receipt = [&](const QString& number, const QString& total) { return document("REC", number, total); };
    // A document that holds a cheque of its total.
    const auto withValue = [](const QString& doc) {
        // The total of 40 and the cheque of 40 go together, since the balance such a document may
        // pay from its own first item is what its values carry.
        ret("COMPVALO_ACTU", {doc, "{I|CH|||4477|20240320|0|0|P|40|||||||0|}"});
        return doc;
    };
    // A credit: an item of -30 on a document of the other side, so that what applies to it is negative.
    const QString credit = receipt("REC-9", "0"), cancelled = receipt("REC-8", "0");
    // Written without an application, these items are pending in full. On the receipt's side an
    // amount applied changes sign, so 30 applied to this credit is stored as -30 and uses it up.
    ret("COMPVENC_ACTU", {credit, "{-30|2024-04-15|}"});
    // The due item must go in before the cancellation on the next line, so that the check finds 50
    // pending and refuses because of the document's state, not for want of an item.
    ret("COMPVENC_ACTU", {cancelled, "{50|2024-04-15|}"});
    ASSERT_TRUE(Grab_sql("update comproba_prin set anul = now() where comp_rgt = " + cancelled));
    // A credit item of 50 that stands, on the credit side of the account.
    const QString owed = receipt("REC-7", "0");
    ret("COMPVENC_ACTU", {owed, "{50|2024-04-15|}"});
    // One row of the table: which document applies, what it applies, and the refusal expected,
    // with "" for none. An empty applier makes the loop save a new COB document inside the case's
    // own transaction.
    struct Case {
        const char* what;
        QString applier; // empty: a collection of its own, its total 0
        QString packet;
        std::string refused;
    };
    // An open start of a row: each case adds the item, the amount and the closing brace, as in inv
    // + "1|60.50}".
    const QString inv = "{" + invoice + "|";
    // The first field of a refusal reads, as the cases bear out: 1 the document does not exist, 2
    // it is cancelled, 3 it has no such item, 4 the amount goes past what was pending or to the
    // other side of it, 5 debits and credits do not balance. A row with key 0 stands for the
    // applying document itself. Lines are added up per item before comparing: 30 and 30.51 make
    // 60.51 against 60.50. The documents with values are saved while this table is built, before
    // the first transaction.
    const Case cases[] = {
        {"exactly what is pending", {}, inv + "1|60.50}", ""},
        {"its lines together exactly", {}, inv + "1|30}" + inv + "1|30.50}" + inv + "2|60.50}", ""},
        {"0,01 over what is pending", {}, inv + "1|60.51}", "4|1|60.5000|60.5100"},
        {"its lines together 0,01 over", {}, inv + "2|30}" + inv + "2|30.51}", "4|2|60.5000|60.5100"},
        {"an item past the last", {}, inv + "3|10}", "3|3||10.0000"},
        {"nothing applied to an item past the last", {}, inv + "3|0}", ""},
        {"a cancelled document", {}, "{" + cancelled + "|1|10}", "2|1|50.0000|-10.0000"},
        {"a document that no longer exists", {}, "{999999|1|10}", "1|1||"},
        {"the first refused in the documents' order",
         {},
         "{" + cancelled + "|1|10}" + inv + "1|70}",
         "4|1|60.5000|70.0000"},
        // An application document balances its lines on its own first item, which has no due
        // date: the balance its values carry.
        {"an application document's own balance, of its values", withValue(receipt("REC-2", "40")), inv + "1|40}", ""},
        {"and on no other item of its own", withValue(receipt("REC-3", "40")), inv + "1|40}{0|2|5}", "3|2||-5.0000"},
        {"a sale's own first item that it does not have", withValue(document("FAC", "FAC-6", "40")), "{0|1|40}",
         "3|1||40.0000"},
        // Without values, what it applies only moves pending amounts between items whose debits
        // and credits balance: it is refused with the two sums it compared.
        {"an application document without values paying out of nothing", receipt("REC-4", "19.36"), inv + "1|19.36}",
         "5||19.36|0.00"},
        {"without values, a debit and a credit that balance", receipt("REC-5", "0"), inv + "1|50}{" + owed + "|1|-50}",
         ""},
        {"without values, 0,01 apart", receipt("REC-6", "0"), inv + "1|50}{" + owed + "|1|-49.99}", "5||50.00|49.99"},
        {"the credit side, exactly", {}, "{" + credit + "|1|30}", ""},
        {"the credit side, 0,01 over", {}, "{" + credit + "|1|30.01}", "4|1|-30.0000|-30.0100"},
        {"the credit side, the other way", {}, "{" + credit + "|1|-5}", "4|1|-30.0000|5.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same pending amounts because the one before it was undone;
        // without this, the first case would leave item 1 at 0 and the following ones would be
        // refused.
        ASSERT_TRUE(Tran_ini());
        // The code COB-1 can be used again in each round, since the rollback removes the document
        // that had it.
        const QString applier = c.applier.isEmpty() ? document("COB", "COB-1", "0") : c.applier;
        ret("COMPAPLI_ACTU", {applier, c.packet});
        // Read after the writer and before the rollback, in the same transaction. No row from the
        // check becomes "" through rows(). A mismatch does not leave the loop, so the transaction
        // is still undone.
        EXPECT_EQ(rows("select format('%s|%s|%s|%s', motivo, item, pendiente, aplicado) from ControlaAplicacion("
                       + applier + ")"),
                  c.refused);
        Tran_anu();
    }
}

// The rule the save applies inside its lock to the lines a document takes, read after its lines
// were written: the first line refused as "document|article|pending before|taken", followed by
// "|article" of the line that takes it when that is another, or "" when all stand. The order
// holds ten (item 1) and a return of four (item 2); the invoice's relation to it consumes pending
// quantities, subtracting, unless a case sets it otherwise.
TEST_F(DocumentWriters, ALineTakesNoMoreThanWasPendingOnItsSideOfTheLineItTakes)
{
    // The order and its two lines are shared by all the cases, so their pending quantities of 10
    // and -4 have to be restored after each one.
    const QString order = saveOrder();
    // The negative line comes second and is therefore item 2; the cases name the lines by these
    // item numbers.
    ret("COMPARTI_ACTU", {order, "1", "0", "{200|TORNILLO|10|50||||||||||||||}{200|TORNILLO|-4|50||||||||||||||}"});
    // A second article, with a code and a type of its own, is needed for the lines that name an
    // order's line of another article.
    ASSERT_TRUE(Grab_sql("insert into articulo_prin (arti_rgt, arti_art, nomb_art, tart_rgt, tart_art) values (201, "
                         "'A2', 'TUERCA', 1, 'MER')"));
    // Starts above the numbers used elsewhere in the test and is not reset between cases; the
    // first invoice gets 00000051. The invoice numbers do not appear in the expected texts, which
    // name the order.
    int serial = 50;
    // An invoice of its own number taking the lines of the packet.
    const auto invoice = [&](const QString& lines) {
        const QString number = QStringLiteral("%1").arg(++serial, 8, 10, QLatin1Char('0'));
        const QString comp = ret("COMPROBA_ACTU", {"Nuevo",    "A",    "FAC0001-" + number,
                                                   "FAC",      "0001", number,
                                                   "20240315", "CLI",  "00001",
                                                   "",         "",     "1",
                                                   "",         "",     "",
                                                   "P",        "1",    "",
                                                   "1",        "",     "",
                                                   "",         "",     "",
                                                   "",         "100",  "0",
                                                   "0",        "121",  "",
                                                   "",         "",     "",
                                                   "10",       ""});
        // The lines are written after the header returns its key, and the quantities are taken
        // from the order at this moment.
        ret("COMPARTI_ACTU", {comp, "1", "0", lines});
        return comp;
    };
    // A line of the article taking the quantity of the order's item (0: the first of its article).
    const auto taking = [](const char* quantity, int item, int article = 200) {
        // The related document goes in the twelfth field and its item in the thirteenth. With
        // quantity 6 and item 1 the row reads {200|X|6|50||||||||PED-1|1|||||}. The warehouse is
        // left empty, so no stock moves.
        return QStringLiteral("{%1|X|%2|50||||||||PED-1|%3|||||}").arg(article).arg(QLatin1String(quantity)).arg(item);
    };
    const auto refused = [](const QString& comp) {
        // The taking article is appended only when the check reports one, which gives the text a
        // fourth part in the cases of a mismatched article. When the lines all stand the check
        // returns no row, and the result is "".
        return rows("select format('%s %s-%s|%s %s %s|%s|%s', tcom, punt, nume, tart, arti, nomb, pendiente, tomado) "
                    "|| case when arti_toma is null then '' else format('|%s %s %s', tart_toma, arti_toma, nomb_toma) "
                    "end from ControlaPendiente("
                    + comp + ")");
    };
    // The order has no point of sale, so nothing stands between "PED " and the dash. The cases
    // complete these texts with the quantity taken.
    const std::string order10 = "PED -00000001|MER A1 TORNILLO|10.0000|",
                      order4 = "PED -00000001|MER A1 TORNILLO|-4.0000|";
    // The last two members have defaults, so a plain case gives a name, the lines and the refusal.
    // The relation is a piece of an SQL assignment list that the loop puts after "set".
    struct Case {
        const char* what;
        QString lines;
        std::string refused;
        const char* relation = "pend_tcr_arti = 1, pend_tcr_infl = -1"; // the invoice's relation to the order
        QString before = {};                                            // another invoice's lines, saved first
    };
    // Lines are summed per line of the order: 6 and 4 fit in 10, while 6 and 5 make 11 and are
    // refused. What an earlier invoice took lowers the limit: after 6, taking 4 passes and 5 is
    // refused against 4. Sign counts as well as size, so -3 against 10 and 1 against -4 are both
    // refused, though neither exceeds the quantity pending. Item 0 leaves the line open and is
    // matched to the first of the same article.
    const Case cases[] = {
        {"exactly what is pending", taking("10", 1), ""},
        {"its lines together exactly", taking("6", 1) + taking("4", 1), ""},
        {"0,01 over what is pending", taking("10.01", 1), order10 + "10.0100"},
        {"its lines together over", taking("6", 1) + taking("5", 1), order10 + "11.0000"},
        {"the first line of the article, over", taking("11", 0), order10 + "11.0000"},
        {"what another invoice left", taking("4", 1), "", "pend_tcr_arti = 1, pend_tcr_infl = -1", taking("6", 1)},
        {"past what another invoice left", taking("5", 1), "PED -00000001|MER A1 TORNILLO|4.0000|5.0000",
         "pend_tcr_arti = 1, pend_tcr_infl = -1", taking("6", 1)},
        {"nothing left by another invoice", taking("1", 1), "PED -00000001|MER A1 TORNILLO|0.0000|1.0000",
         "pend_tcr_arti = 1, pend_tcr_infl = -1", taking("10", 1)},
        {"the other side of what is pending", taking("-3", 1), order10 + "-3.0000"},
        {"the return, exactly", taking("-4", 2), ""},
        {"the return, past it", taking("-5", 2), order4 + "-5.0000"},
        {"the return, the other side", taking("1", 2), order4 + "1.0000"},
        {"nothing taken", taking("0", 1), ""},
        // An article the order does not hold: the relation gives it a line with nothing pending.
        {"an article the order lacks", taking("2", 0, 201), "PED -00000001|MER A2 TUERCA|0.0000|2.0000"},
        {"a relation that takes full quantities", taking("50", 1), "", "pend_tcr_arti = 0, pend_tcr_infl = -1"},
        {"a relation that adds to what is pending", taking("50", 1), "", "pend_tcr_arti = 1, pend_tcr_infl = 1"},
        {"a relation that adds lines", taking("50", 1), "", "pend_tcr_arti = 1, pend_tcr_infl = -1, agre_tcr_rela = 1"},
        // A line moves only a line of its own article, whatever it leaves pending there; that is
        // told first, the line taken past its pending by it and another line aside.
        {"another article naming the order's line", taking("2", 1, 201),
         "PED -00000001|MER A1 TORNILLO|||MER A2 TUERCA"},
        {"another article naming the return's line", taking("-1", 2, 201),
         "PED -00000001|MER A1 TORNILLO|||MER A2 TUERCA"},
        {"another article besides a line taking all", taking("10", 1) + taking("2", 1, 201),
         "PED -00000001|MER A1 TORNILLO|||MER A2 TUERCA"},
        {"another article by a relation that adds to what is pending", taking("2", 1, 201),
         "PED -00000001|MER A1 TORNILLO|||MER A2 TUERCA", "pend_tcr_arti = 1, pend_tcr_infl = 1"},
        {"another article by a relation that takes full quantities", taking("2", 1, 201), "",
         "pend_tcr_arti = 0, pend_tcr_infl = -1"},
        {"another article by a relation that adds lines", taking("2", 1, 201), "",
         "pend_tcr_arti = 1, pend_tcr_infl = -1, agre_tcr_rela = 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Tran_ini());
        // The relation is changed inside the transaction, so the rollback restores both the
        // quantities and the type's settings for the next case.
        ASSERT_TRUE(Grab_sql(QStringLiteral("update tipocomp_rela set %1 where tcom_rgt = 1 and tcom_rgt_rela = 2")
                                 .arg(QLatin1String(c.relation))));
        // The other invoice has to be saved before the one checked, so that its quantities are
        // already off the pending ones when the second is judged.
        if (!c.before.isEmpty())
            invoice(c.before);
        // The invoice is saved as the argument of the check, so writing comes before reading
        // whatever the compiler does with the rest of the line.
        EXPECT_EQ(refused(invoice(c.lines)), c.refused);
        Tran_anu();
    }

    // A document written again took nothing yet: clearing it gave back what it had taken.
    ASSERT_TRUE(Grab_sql("update tipocomp_rela set pend_tcr_arti = 1, pend_tcr_infl = -1 where tcom_rgt = 1 and "
                         "tcom_rgt_rela = 2"));
    // Runs after the loop and outside its transactions: the ten are taken, given back and taken
    // again on the order as it was at the start.
    const QString all = invoice(taking("10", 1));
    ASSERT_EQ(refused(all), "");
    // Clearing the invoice removes its lines and returns what they had taken. If the ten were
    // still counted as taken, the rewrite below would find 0 pending and be refused.
    EXPECT_EQ(outcome("BORRE_COMPROBA", "Abrir", all), "ELIMINACIÓN EXITOSA");
    // value() gives a bare numeric without trailing zeros, "10", where rows() prints the column's
    // text, "10.0000". Expected texts have to follow the helper that is used.
    EXPECT_EQ(value("select pend_coa from comparti_prin where comp_rgt = " + order + " and item_coa = 1"), "10");
    // The header survived the clearing, so its key is used again and the lines alone are written.
    ret("COMPARTI_ACTU", {all, "1", "0", taking("10", 1)});
    EXPECT_EQ(refused(all), "");
    EXPECT_EQ(value("select pend_coa from comparti_prin where comp_rgt = " + order + " and item_coa = 1"), "0");
}

// The rule the save applies inside its lock to the values a document moved, read after its lines
// were written: the first line refused as "reason|value|state it found|document before", or ""
// when all stand. A value moves only from a state its document's type admits for the movement,
// and a pass that took it out of the portfolio (a deposit) leaves it out of reach of another pass
// or a delivery, and leaves it delivered.
TEST_F(DocumentWriters, AValueMovesOnlyFromWhereItsTypeAdmitsAndNeverTwiceOutOfThePortfolio)
{
    // The states are named by letter here and looked up by it, because their keys are given out by
    // the database. The companion rows of the three new types are deleted before being inserted,
    // so that rows a trigger may have made do not stand beside these.
    for (
        const char* sql : {
            "insert into estavalo_prin (eval_evl, nomb_evl) values ('C', 'EN CARTERA'), ('E', 'ENTREGADO'), "
            "('Q', 'EN CHEQUERA')",
            "insert into tipocomp_prin (tcom_rgt, tcom_tcm, nomb_tcm, atcm_tcm, emis_tcm, ccte_tcm, cont_tcm_infl) "
            "values (5, 'DEP', 'DEPOSITO', 'OPB', 0, 0, 0), (6, 'OPA', 'ORDEN DE PAGO', 'PAC', 0, -1, 0), "
            "(7, 'EGV', 'EGRESO DE VALORES', 'EVB', 0, 0, 0)",
            "delete from tipocomp_deta where tcom_rgt in (5, 6, 7)",
            "insert into tipocomp_deta (tcom_rgt) values (5), (6), (7)",
            // Values come in and go back into the portfolio, are passed on within it and go out
            // delivered; ingress takes delivered values, pass and delivery values in portfolio.
            "update tipocomp_deta set eval_rgt_ingr = (select eval_rgt from estavalo_prin where eval_evl = 'C'), "
            "eval_rgt_pasa = (select eval_rgt from estavalo_prin where eval_evl = 'C'), "
            "eval_rgt_egre = (select eval_rgt from estavalo_prin where eval_evl = 'E') where tcom_rgt in (1, 5, 6, 7)",
            "insert into tipocomp_eval (tcom_rgt, mval_tcv, eval_rgt) select t, m, (select eval_rgt from estavalo_prin "
            "where eval_evl = s) from (values (1, 1, 'E'), (5, 0, 'C'), (6, -1, 'C'), (7, 1, 'Q')) v(t, m, s)",
        })
        ASSERT_TRUE(Grab_sql(QString::fromLatin1(sql))) << sql;
    // Shared by the documents of a case and set back to 0 for each one, so that a refusal can name
    // a document by a number known beforehand.
    int serial = 0;
    // The number goes up with each document whatever its type: an invoice followed by a deposit
    // gives FAC 00000001 and DEP 00000002.
    const auto document = [&](const char* type) {
        const QString number = QStringLiteral("%1").arg(++serial, 8, 10, QLatin1Char('0'));
        return ret("COMPROBA_ACTU", {"Nuevo",
                                     "A",
                                     QLatin1String(type) + number,
                                     QLatin1String(type),
                                     "",
                                     number,
                                     "20240320",
                                     "CLI",
                                     "00001",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "P",
                                     "1",
                                     "",
                                     "1",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "500",
                                     "0",
                                     "0",
                                     "500",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "10"});
    };
    // The cheque received by an invoice; a line of a new document of the type moving it.
    QString cheque;
    // Key 0 in the value's row asks for a new cheque. Its key is then read as the highest in the
    // table and left in the shared variable, from which move() takes it.
    const auto receive = [&] {
        const QString doc = document("FAC");
        ret("COMPVALO_ACTU", {doc, "{I|CH|||45120077|20240320|0|0|P|500|||||||0|}"});
        cheque = value("select max(valo_rgt) from valores_prin");
        return doc;
    };
    // An own cheque of a cheque book, never moved.
    const auto inTheBook = [&] {
        // Inserted directly in state Q, the one from which type EGV may bring a value in. The
        // statement returns the new key, so the cheque is known without searching for it.
        cheque = value("insert into valores_prin (tval_rgt, nume_val, eval_rgt) select 1, '45120077', eval_rgt from "
                       "estavalo_prin where eval_evl = 'Q' returning valo_rgt");
        // A movement count of 0 marks the cheque as not moved yet; a cheque received through a
        // document would already have a movement behind it.
        EXPECT_TRUE(Grab_sql("update valores_deta set ocur_vad = 0 where valo_rgt = " + cheque));
    };
    // The letter says how the value moves: "I" in, "P" passed on, "E" given out. The default "|"
    // leaves both cash box fields empty, while "1|2" fills them; either way it supplies the bar
    // between the two fields. The cheque's key makes the line move the existing value instead of
    // creating another.
    const auto move = [&](const char* type, const char* movement, const QString& boxes = "|") {
        const QString doc = document(type);
        ret("COMPVALO_ACTU", {doc, QStringLiteral("{%1|CH|||45120077|20240320|0|0|P|500|||||%2|%3|}")
                                       .arg(QLatin1String(movement), boxes, cheque)});
        return doc;
    };
    // Gives the reason, the kind and number of the value, the state in which it was found and the
    // document that moved it before. Reason 1 is a state the type does not admit, and reason 2 a
    // value that a pass already took out of the portfolio.
    const auto refused = [](const QString& doc) {
        return rows("select format('%s|%s %s|%s|%s %s', motivo, tval, numero, estado, tcom, nume) from "
                    "ControlaValores("
                    + doc + ")");
    };
    // The roads are functions, so that nothing is saved while the table is built: each one runs
    // inside the transaction of its case, with the numbering back at its start. They share the
    // cheque's variable, so within a road the cheque has to be received or taken from the book
    // before it is moved.
    const struct {
        const char* what;
        std::function<QString()> road; // the document checked last
        std::string refused;
    } cases[] = {
        {"a value the line creates", [&] { return receive(); }, ""},
        {"received, then deposited",
         [&] {
             receive();
             return move("DEP", "P");
         },
         ""},
        {"deposited twice",
         [&] {
             receive();
             move("DEP", "P");
             // The invoice was 1 and the first deposit 2, so this third document is refused in the
             // name of DEP 00000002.
             return move("DEP", "P");
         },
         "2|CH 45120077|ENTREGADO|DEP 00000002"},
        {"deposited, then delivered",
         [&] {
             receive();
             move("DEP", "P");
             return move("OPA", "E");
         },
         "2|CH 45120077|ENTREGADO|DEP 00000002"},
        {"delivered twice",
         [&] {
             receive();
             move("OPA", "E");
             return move("OPA", "E");
         },
         "1|CH 45120077|ENTREGADO|OPA 00000002"},
        {"received back twice after it was delivered",
         [&] {
             receive();
             move("OPA", "E");
             move("FAC", "I");
             // The invoice takes in values that are delivered. The first return puts the cheque
             // back in the portfolio, so the second finds it there and is refused, naming FAC
             // 00000003.
             return move("FAC", "I");
         },
         "1|CH 45120077|EN CARTERA|FAC 00000003"},
        {"passed from one cash box to another, then deposited",
         [&] {
             receive();
             // With both cash boxes given, the pass moves the cheque within the portfolio and does
             // not take it out. That is what tells it from a deposit, and why the deposit after it
             // is admitted.
             move("DEP", "P", "1|2");
             return move("DEP", "P");
         },
         ""},
        {"an own cheque issued",
         [&] {
             inTheBook();
             return move("EGV", "I");
         },
         ""},
        // Its issue writes the cheque's figures anew; its count goes on, so the refusal names the
        // issue that brought it in.
        {"an own cheque issued twice",
         [&] {
             inTheBook();
             move("EGV", "I");
             // The first issue moved the cheque from the book to the portfolio, a state that the
             // type does not admit for another issue.
             return move("EGV", "I");
         },
         "1|CH 45120077|EN CARTERA|EGV 00000001"},
        {"a deposit deleted, then deposited again",
         [&] {
             receive();
             const QString first = move("DEP", "P");
             // Deleting the line of the deposit must put the cheque back where it was; otherwise
             // the next deposit would be refused like a second one.
             EXPECT_TRUE(Grab_sql("delete from compvalo_prin where comp_rgt = " + first));
             return move("DEP", "P");
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Tran_ini());
        // Has to come before the road is run: the expected refusals count the documents from 1
        // within each case.
        serial = 0;
        EXPECT_EQ(refused(c.road()), c.refused);
        Tran_anu();
    }
}

// A document one of whose values another document moved since is neither cancelled nor cleared to
// be written again, whatever road asks: the re-save's writer refuses it as the cancel's check
// does, and leaves its lines. Each value is judged by the document's latest line of it, so one
// that moves a value twice, alone or with its companion, is written again and cancelled while
// nothing else moved the value. Each road as "cancel's check|re-save's writer|lines before>after".
TEST_F(DocumentWriters, ADocumentWhoseValueMovedSinceIsNeitherCancelledNorWrittenAgain)
{
    // Numbering restarts with each case, as the documents of the case before have been rolled
    // back.
    int serial = 0;
    // All the documents here are invoices. It is the order of their movements that is judged, not
    // the type.
    const auto document = [&] {
        const QString number = QStringLiteral("%1").arg(++serial, 8, 10, QLatin1Char('0'));
        return ret("COMPROBA_ACTU", {"Nuevo",    "A",   "FAC" + number,
                                     "FAC",      "",    number,
                                     "20240320", "CLI", "00001",
                                     "",         "",    "",
                                     "",         "",    "",
                                     "P",        "1",   "",
                                     "1",        "",    "",
                                     "",         "",    "",
                                     "",         "500", "0",
                                     "0",        "500", "",
                                     "",         "",    "",
                                     "10"});
    };
    QString cheque;
    // A line of the document that takes the cheque in ("I", a new one the first time) or out.
    const auto move = [&](const QString& doc, const char* movement) {
        // While no cheque is known the key sent is 0, which creates one; later calls move that
        // same cheque. A case must therefore begin with an empty key, or it would name a cheque
        // that was rolled back.
        ret("COMPVALO_ACTU", {doc, QStringLiteral("{%1|CH|||45120077|20240320|0|0|P|500|||||||%2|}")
                                       .arg(QLatin1String(movement), cheque.isEmpty() ? QStringLiteral("0") : cheque)});
        // The highest key is read after each line. It changes when the line created a cheque, and
        // stays the same when the line moved one.
        cheque = value("select max(valo_rgt) from valores_prin");
    };
    // Returns the document, so that a road can keep the one to be judged and let others move the
    // cheque after it.
    const auto moved = [&](const char* movement) {
        const QString doc = document();
        move(doc, movement);
        return doc;
    };
    // Both routines must refuse with this same text, so a case in which the cheque was moved later
    // expects it twice.
    const std::string later = "Al Menos Un Valor Posee Movimiento Posterior !!";
    // The last part compares the document's value lines before and after the rewrite: "1>1" shows
    // a refusal that touched nothing, and "1>0" a clearing that went through. An empty first part
    // means that the check had no objection to a cancellation. In the third case the document has
    // two lines of one cheque, and the latest of them is where the cheque stands.
    const struct {
        const char* what;
        std::function<QString()> road; // the document judged
        std::string judged;
    } cases[] = {
        {"received, the cheque where it left it", [&] { return moved("I"); }, "|ELIMINACIÓN EXITOSA|1>0"},
        {"received, the cheque given out since",
         [&] {
             const QString received = moved("I");
             moved("E");
             return received;
         },
         later + "|" + later + "|1>1"},
        {"taking the cheque in and giving it out",
         [&] {
             const QString doc = moved("I");
             move(doc, "E");
             return doc;
         },
         "|ELIMINACIÓN EXITOSA|2>0"},
        {"taking the cheque in, its companion giving it out",
         [&] {
             const QString doc = moved("I");
             const QString companion = moved("E");
             // Ties the second document to the first as its companion. Without this link the same
             // movement would count as a later one, as it does in the second case, and both roads
             // would be refused.
             EXPECT_TRUE(Grab_sql(QStringLiteral("update comproba_deta set comp_rgt_rela = %1 where comp_rgt = %2")
                                      .arg(companion, doc)));
             return doc;
         },
         "|ELIMINACIÓN EXITOSA|1>0"},
    };
    const auto lines = [](const QString& doc) {
        return value("select count(*) from compvalo_prin where comp_rgt = " + doc).toStdString();
    };
    // For each case the counters are cleared, the road is run, and then both questions are put to
    // the same document.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Tran_ini());
        serial = 0;
        cheque.clear();
        const QString doc = c.road();
        // Counted before either routine runs, as the rewrite may empty the table for this
        // document.
        const std::string before = lines(doc);
        // This routine checks and does not cancel, so the document is still whole when the rewrite
        // is tried next. The reverse order would put the question to a document already cleared.
        Recordset rs = Ejec_rst("ControlaComprobante",
                                {"Anular", doc,        "1", "",  "00000001", "CLI",      "100", "2024-03-20",
                                 "500",    QVariant(), "1", "P", QVariant(), QVariant(), "",    "",
                                 "",       "",         "",  "",  "0",        "10"});
        const std::string cancel = rs.isOpen() && !rs.eof() ? rs.text(0).toStdString() : "<sin fila>";
        const std::string rewrite = outcome("BORRE_COMPROBA", "Abrir", doc).toStdString();
        // The rewrite has a statement of its own above, so the second count is taken after it and
        // not in the middle of this expression.
        EXPECT_EQ(cancel + "|" + rewrite + "|" + before + ">" + lines(doc), c.judged);
        Tran_anu();
    }
}

// Follows one numerator through its four actions, in an order in which each expected number
// depends on the calls before it: "C" looks, "S" takes, "E" gives back and "A" sets.
TEST_F(DocumentWriters, NumberingTakesPeeksGivesBackAndSets)
{
    // Bound to point 0001 of type FAC, the one with a numerator. The number matters to "E" and
    // "A", and the other actions leave it empty.
    const auto num = [](const char* acci, const char* nume = "") {
        return ret("NUMECOMP_ACTU", {"A", "FAC", "0001", nume, "", acci});
    };
    EXPECT_EQ(num("C"), "42");
    // Looking twice gives 42 both times, the number after the stored 41, so a form can show the
    // next number without using it up.
    EXPECT_EQ(num("C"), "42");
    EXPECT_EQ(num("S"), "42");
    EXPECT_EQ(num("S"), "43");
    // Number 42 was followed by 43. Taking the counter back would let 43 be issued again, so the
    // call leaves it at 43, as the next line reads.
    EXPECT_EQ(num("E", "42"), "0"); // not the last one issued
    EXPECT_EQ(value("select ulti_num from numerado_prin where nume_num = 'FACA'"), "43");
    // The last number issued can be given back: the counter returns to 42, so 43 is free for the
    // next one.
    EXPECT_EQ(num("E", "43"), "0");
    EXPECT_EQ(value("select ulti_num from numerado_prin where nume_num = 'FACA'"), "42");
    // Sets the last number issued, not the next one, so the take that follows gives 101.
    EXPECT_EQ(num("A", "100"), "0");
    EXPECT_EQ(num("S"), "101");

    // A point without a numerator falls back on the documents, negated, whatever the type's own.
    saveInvoice("Nuevo");
    // With no numerator, looking gives the last number found among the documents and not the next:
    // 0 for a point with no documents, and -42 for the type as a whole. Taking goes one further,
    // to -1 and -43. The minus sign tells the caller that the number did not come from a
    // numerator.
    EXPECT_EQ(ret("NUMECOMP_ACTU", {"A", "FAC", "0002", "", "", "C"}), "0");
    EXPECT_EQ(ret("NUMECOMP_ACTU", {"A", "FAC", "0002", "", "", "S"}), "-1"); // the point's first document
    EXPECT_EQ(ret("NUMECOMP_ACTU", {"A", "FAC", "", "", "", "C"}), "-42");
    EXPECT_EQ(ret("NUMECOMP_ACTU", {"A", "FAC", "", "", "", "S"}), "-43");

    // Entries: an empty numerator continues after the existing entries instead of repeating one.
    ASSERT_TRUE(Grab_sql(
        "insert into asientos_prin (sucu_asi, asie_asi, tasi_rgt, nume_asi) select 'A', 'AJU00000005', tasi_rgt, '00000005' from tipoasie_prin where tasi_tas = 'AJU'"));
    // The highest existing entry is 5, so the empty numerator starts at 6. Looking shows it, the
    // first take uses it, and from then on the numerator counts by itself.
    EXPECT_EQ(ret("NUMEASIE_ACTU", {"A", "AJU", "", "C"}), "6");
    EXPECT_EQ(ret("NUMEASIE_ACTU", {"A", "AJU", "", "S"}), "6");
    EXPECT_EQ(ret("NUMEASIE_ACTU", {"A", "AJU", "", "S"}), "7");
    // 7 was the last one taken, so it is given back and the next take returns it again.
    EXPECT_EQ(ret("NUMEASIE_ACTU", {"A", "AJU", "7", "E"}), "0");
    EXPECT_EQ(ret("NUMEASIE_ACTU", {"A", "AJU", "", "S"}), "7");
    // Type LIB names no numerator and has no entries, so the first number is 1, with the minus
    // sign used for numbers worked out from the rows.
    EXPECT_EQ(ret("NUMEASIE_ACTU", {"A", "LIB", "", "S"}), "-1");
    EXPECT_EQ(ret("NUMEASIE_ACTU", {"A", "VTA", "", "C"}), "9"); // the invoice's entry took 8
}

// Inside the save's transaction, as under the lock: what each writer did to a table so far.
class WritersInOneTransaction : public DocumentWriters {
protected:
    // The transaction is opened after the seeding, and stays open through the test body, because
    // PostgreSQL drops the counts read below when a transaction ends.
    void SetUp() override
    {
        DocumentWriters::SetUp();
        ASSERT_TRUE(Tran_ini());
    }
    // The reverse of the set-up: the transaction is undone before the base fixture cleans up.
    void TearDown() override
    {
        Tran_anu();
        DocumentWriters::TearDown();
    }
    // Rows inserted and updated, as "inserted|updated".
    static std::string written(const char* table)
    {
        // A row inserted bare and completed afterwards would read "1|1", so "1|0" shows that it
        // went in with all its values at once. The same table name fills both marks of the query.
        return value(QStringLiteral("select pg_stat_get_xact_tuples_inserted('%1'::regclass) || '|' || "
                                    "pg_stat_get_xact_tuples_updated('%1'::regclass)")
                         .arg(QLatin1String(table)))
            .toStdString();
    }
    // Scans of the table and of its indexes.
    static int scans(const char* table)
    {
        // For a table the counter gives its sequential scans, and for an index the scans of that
        // index, so the sum covers both ways of reaching the rows. It is a running total, and
        // tests compare the difference between two readings.
        return value(QStringLiteral("select sum(pg_stat_get_xact_numscans(oid)) from pg_class where oid = "
                                    "'%1'::regclass or oid in (select indexrelid from pg_index where indrelid = "
                                    "'%1'::regclass)")
                         .arg(QLatin1String(table)))
            .toInt();
    }
};

// Looks at how the rows were written and not at what they hold. An insert followed by an update
// leaves the same final row but costs a second write while the save holds its lock.
TEST_F(WritersInOneTransaction, ANewDocumentWritesItsHeaderAndEntryRowsOnceWithTheirValues)
{
    saveInvoice("Nuevo");
    // The values are those the invoice test reads; here, that each row went in with them.
    for (const auto& [table, expected] : {std::pair{"comproba_deta", "1|0"}, std::pair{"comproba_impo", "1|0"},
                                          std::pair{"asientos_deta", "1|0"}, std::pair{"asientos_cuen", "2|0"}})
        EXPECT_EQ(written(table), expected) << table;
}

TEST_F(WritersInOneTransaction, ANumberTheNumeratorGivesReadsNoDocumentsOrEntries)
{
    // Read before the calls, since the seeding and the set-up may already have scanned these
    // tables.
    const int documents = scans("comproba_prin"), entries = scans("asientos_prin");
    // Both types have a numerator, at 41 and at 7, so the numbers 42 and 8 come straight from it.
    // A numerator that is empty or absent has to search the rows, as the numbering test shows.
    EXPECT_EQ(ret("NUMECOMP_ACTU", {"A", "FAC", "0001", "", "", "S"}), "42");
    EXPECT_EQ(ret("NUMEASIE_ACTU", {"A", "VTA", "", "S"}), "8");
    // Those scans grow with the documents and ran under the lock on every save.
    EXPECT_EQ(scans("comproba_prin"), documents);
    EXPECT_EQ(scans("asientos_prin"), entries);
}

TEST_F(WritersInOneTransaction, ALineLooksUpOnlyTheCodesItNamesAndItemsFollowOnFromOneRead)
{
    const QString order = saveOrder();
    // Adds up the four tables in which a line's codes are looked up: account, cost centre,
    // category and voucher.
    const auto codes = [] {
        return scans("cuentas_prin") + scans("centcont_prin") + scans("cateimpo_prin") + scans("vouchers_prin");
    };
    // Measures one call of the writer: both counters are read before it and subtracted after it.
    // The first figure is the scans of the lines table, the second those of the code tables.
    const auto packet = [&](const QString& rows) {
        const int lines = scans("comparti_prin"), looked = codes();
        ret("COMPARTI_ACTU", {order, "1", "0", rows});
        return std::pair{scans("comparti_prin") - lines, codes() - looked};
    };
    // Each statement of a line runs under the save lock once per line.
    const auto [twoLines, noCodes] =
        packet("{200|TORNILLO|2|50||2024-03-01||||||||||||}{200|TORNILLO|1|50||||||||||||||}");
    // None of the lines names a code, so not a single lookup may take place. Looking up an empty
    // code would find nothing but still cost a scan for each line.
    EXPECT_EQ(noCodes, 0);
    const auto [threeLines, oneAccount] = packet("{200|TORNILLO|3|50||2024-03-01|||1.1.01|||||||||}"
                                                 "{200|TORNILLO|1|50||||||||||||||}{200|TORNILLO|1|50||||||||||||||}");
    // Proves that the counter does react when a code is named, without which the 0 above would say
    // little.
    EXPECT_GT(oneAccount, 0);
    EXPECT_EQ(threeLines, twoLines) << "the document's lines are read once a packet";
    // The second packet goes on from item 2 to items 3 to 5, and the account is found on the one
    // line that named it, not carried over to the lines after it.
    EXPECT_EQ(rows("select format('%s|%s|%s', item_coa, cant_coa, coalesce(k.cuen_cta, '-')) from comparti_prin l "
                   "left join cuentas_prin k using (cuen_rgt) where comp_rgt = "
                   + order + " order by item_coa"),
              "1|2.0000|-;2|1.0000|-;3|3.0000|1.1.01;4|1.0000|-;5|1.0000|-");
}
// Every writer that walks its packet once: its rows read once a packet whatever their number, the
// rows numbered on from the document's last one (an entry's lines from its new entry's first),
// and what follows the last row's "}" no row. Then a row whose fields all differ, each read back
// from its column: a field taken from another's place fails.
TEST_F(WritersInOneTransaction, ThePacketWritersNumberOnFromOneReadWhateverTheRows)
{
    const QString comp = saveInvoice("Nuevo"), order = saveOrder();
    // Its total is 0, so the applications writer adds no row of the receipt's own, and the items
    // counted below are exactly those of the packets sent.
    const QString receipt =
        ret("COMPROBA_ACTU", {"Nuevo", "A",  "REC-1", "REC", "",  "00000001", "20240320", "CLI", "00001", "",  "", "",
                              "",      "",   "",      "P",   "1", "",         "1",        "",    "",      "",  "", "",
                              "",      "40", "0",     "0",   "0", "",         "",         "",    "",      "10"});
    // What a line's codes name, and a type that keeps the place of the stock it moves.
    for (const char* sql : {"insert into centcont_prin (ccnt_ccn, nomb_ccn) values ('CC1', 'CENTRO')",
                            "insert into cateimpo_prin (ctim_cti, nomb_cti) values ('CT1', 'CATEGORIA')",
                            "insert into vouchers_prin (vouc_vou) values ('V0001')",
                            "update tipocomp_exis set ubic_tcx = 1 where tcom_rgt = 1"})
        ASSERT_TRUE(Grab_sql(QString::fromLatin1(sql))) << sql;
    // Describes one writer: the table whose scans are counted, the query that lists the items, the
    // arguments before the packet and a simple row to repeat. The defaults suit a writer that
    // numbers on within the document; the two flags mark those that differ.
    struct Case {
        const char* writer;
        const char* table;
        QString items; // the numbered items of the rows written, in order
        QStringList args;
        QString row;
        bool fromOne = false; // each call numbers a record of its own from 1
        bool counted = true;  // false: its lines' insert trigger reads the table once a row
        QString full = {};    // a row with every field given, each unlike the others; empty: `row`
        QString fields = {};  // the fields of the last row written, read back from their columns
        std::string stored = {};
    };
    // Both endings are shared by several cases. They sort by the first column, which is the item,
    // so the second one picks the row written last.
    const QString of = QStringLiteral(" where comp_rgt = ") + comp + QStringLiteral(" order by 1");
    const QString last = QStringLiteral(" where comp_rgt = ") + comp + QStringLiteral(" order by 1 desc limit 1");
    // In the full rows the neighbouring fields differ, so that two swapped columns cannot give the
    // same text. A brace inside a field is written %7D, or it would end the row. Signs are part of
    // what is read back: the line of 3 moves -3 in stock, and its lot of 6 becomes -6. For an
    // entry line the balance of 5 is worked out from 7 less 2, while the 9 goes to its own column.
    const Case cases[] = {
        {"COMPVENC_ACTU",
         "compvenc_prin",
         "select item_coc::text from compvenc_prin" + of,
         {comp},
         "{100|2024-04-01|cuota%7D}",
         false,
         true,
         {},
         "select item_coc, format('%s|%s|%s', impo_coc, fech_coc_venc::date, obse_coc) from compvenc_prin" + last,
         "100.0000|2024-04-01|cuota}"},
        {"COMPRELA_ACTU",
         "comprela_prin",
         "select item_cor::text from comprela_prin" + of,
         {comp},
         "{" + order + "|F|0|0}",
         false,
         true,
         "{" + order + "|F|10|2}",
         "select item_cor, format('%s|%s|%s|%s', comp_rgt_rela, rtrim(tipo_cor_clas), impo_cor_base, impo_cor_dete) "
         "from comprela_prin"
             + last,
         order.toStdString() + "|F|10.00|2.00"},
        {"COMPARTI_ACTU",
         "comparti_prin",
         "select item_coa::text from comparti_prin" + of,
         {comp, "1", "0"},
         "{200|Tornillo|1|50||2024-03-15||||||||||1||}",
         false,
         true,
         "{200|Tornillo|3|50|5|2024-03-15|ID1|OBS1|1.1.01|CC1|CT1|PED-1|2|V0001|4|1|EST-7|%7B%7CL-01%7C6%7D}",
         "select l.item_coa, format('%s|%s|%s|%s|%s|%s|%s|%s|%s|%s', l.arti_rgt, l.cant_coa, l.prec_coa, l.boni_coa, "
         "l.fech_coa::date, l.iden_coa, l.obse_coa, k.cuen_cta, cc.ccnt_ccn, rtrim(ct.ctim_cti)) "
         "|| (select format('|%s|%s', p.comp_com, r.item_col_rela) from comprela_arti r join comproba_prin p on "
         "p.comp_rgt = r.comp_rgt_rela where r.comp_rgt = l.comp_rgt and r.item_col = l.item_coa) "
         "|| (select format('|%s|%s', v.vouc_vou, x.item_cok_vouc) from compvouc_arti x join vouchers_prin v using "
         "(vouc_rgt) where x.comp_rgt = l.comp_rgt and x.item_cok = l.item_coa) "
         "|| (select format('|%s|%s', e.alma_rgt, e.cant_coe) from compexis_prin e where e.comp_rgt = l.comp_rgt "
         "and e.item_coe_rela = l.item_coa) "
         "|| (select format('|%s|%s', t.traz_trz, o.cant_coo) from comptraz_prin o join trazabil_prin t using "
         "(traz_rgt) where o.comp_rgt = l.comp_rgt and o.item_coo_rela = l.item_coa) "
         "|| (select '|' || ubic_exi from existenc_prin where alma_rgt = 1 and arti_rgt = 200 and eexi_rgt = 1) "
         "from comparti_prin l left join cuentas_prin k on k.cuen_rgt = l.cuen_rgt left join centcont_prin cc on "
         "cc.ccnt_rgt = l.ccnt_rgt left join cateimpo_prin ct on ct.ctim_rgt = l.ctim_rgt where l.comp_rgt = "
             + comp + " order by 1 desc limit 1",
         "200|3.0000|50.0000|5.00|2024-03-15|ID1|OBS1|1.1.01|CC1|CT1|PED-1|2|V0001|4|1|-3.0000|L-01|-6.0000|EST-7"},
        {"COMPVALO_ACTU",
         "compvalo_prin",
         "select item_cov::text from compvalo_prin" + of,
         {comp},
         "{I|CH|CUE|BCO01|123|20240315|0|1|P|50|||||||0|}",
         false,
         false,
         "{I|CH|CUE|BCO01|123|20240316|48|2|P|50|OBSV|IDV|EMIS|1.1.01|||0|}",
         "select c.item_cov, format('%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s', c.movi_cov, rtrim(t.tval_tvl), "
         "o.enti_ent, v.nume_val, d.fech_vad::date, d.clea_vad, d.cuot_vad, d.mone_vad, d.impo_vad, d.obse_vad, "
         "d.iden_vad, d.emis_vad, k.cuen_cta, o.tent_ent) from compvalo_prin c join valores_prin v using (valo_rgt) "
         "join valores_deta d using (valo_rgt) join tipovalo_prin t on t.tval_rgt = v.tval_rgt left join "
         "entidade_prin o on o.enti_rgt = c.enti_rgt_dest left join cuentas_prin k on k.cuen_rgt = c.cuen_rgt "
         "where c.comp_rgt = "
             + comp + " order by 1 desc limit 1",
         "I|CH|BCO01|123|2024-03-16|48|2|P|50.00|OBSV|IDV|EMIS|1.1.01|CUE"},
        {"COMPAPLI_ACTU",
         "comprela_venc",
         "select item_cow::text from comprela_venc where comp_rgt = " + receipt + " order by 1",
         {receipt},
         "{" + comp + "|1|1}",
         false,
         true,
         "{" + comp + "|2|3}",
         "select item_cow, format('%s|%s|%s', comp_rgt_rela, item_cow_rela, impo_cow) from comprela_venc where "
         "comp_rgt = "
             + receipt + " order by 1 desc limit 1",
         comp.toStdString() + "|2|3.0000"},
        {"ASIENTOS_ACTU",
         "asientos_cuen",
         "select l.item_asc::text from asientos_cuen l join comproba_prin c on c.asie_rgt = l.asie_rgt"
             + QStringLiteral(" where c.comp_rgt = ") + comp + QStringLiteral(" order by 1"),
         {comp, "", "", ""},
         "{1.1.01||1|0|1}",
         true,
         false,
         "{4.1.01|CC1|7|2|9}",
         "select l.item_asc, format('%s|%s|%s|%s|%s|%s', k.cuen_cta, cc.ccnt_ccn, l.debe_asc, l.habe_asc, l.sald_asc, "
         "l.impo_asc) from asientos_cuen l join comproba_prin c on c.asie_rgt = l.asie_rgt left join cuentas_prin k "
         "on k.cuen_rgt = l.cuen_rgt left join centcont_prin cc on cc.ccnt_rgt = l.ccnt_rgt where c.comp_rgt = "
             + comp + " order by 1 desc limit 1",
         "4.1.01|CC1|7.00|2.00|5.00|9.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.writer);
        // The items already there come joined by ";", so their number is one more than the
        // separators: the invoice's due items read "1;2" and count 2. An empty text counts 0, not
        // 1.
        const std::string had = rows(c.items);
        const int before = c.fromOne || had.empty() ? 0 : int(std::count(had.begin(), had.end(), ';')) + 1;
        int read = scans(c.table);
        // The first call writes a single row and sets the measure: the scans it needs are what
        // three rows may cost as well.
        ret(c.writer, QStringList(c.args) << c.row);
        const int once = scans(c.table) - read;
        read = scans(c.table);
        // The same row three times over. Reading the last item again for each row would raise the
        // number of scans with the size of the packet.
        ret(c.writer, QStringList(c.args) << c.row + c.row + c.row);
        if (c.counted) {
            EXPECT_EQ(scans(c.table) - read, once) << "the items are read once a packet";
        }
        QStringList expected;
        for (int i = 1; i <= (c.fromOne ? 3 : before + 4); ++i)
            expected << QString::number(i);
        EXPECT_EQ(rows(c.items), expected.join(';').toStdString());
        // Written after the items were compared, as it adds one more row. It is the last by item,
        // which is the one the fields query picks.
        ret(c.writer, QStringList(c.args) << (c.full.isEmpty() ? c.row : c.full));
        // The query gives the item, needed for sorting, and the joined fields; the alias names
        // them k and f, and f alone is compared.
        EXPECT_EQ(rows("select f from (" + c.fields + ") q(k, f)"), c.stored);
    }
    EXPECT_EQ(rows("select obse_coc from compvenc_prin where comp_rgt = " + comp + " order by item_coc desc limit 1"),
              "cuota}");
    // The tax lines take one row a tax, no item.
    ret("COMPIMPU_ACTU", {comp, "{IB|80|3|2.4}"});
    // The invoice already had its IVA row, and the new tax is added beside it, so the writer does
    // not replace the taxes of the document.
    EXPECT_EQ(rows("select format('%s|%s|%s|%s', rtrim(impu_coh), impo_coh_base, alic_coh, impo_coh_dete) from "
                   "comproba_impu where comp_rgt = "
                   + comp + " order by 1"),
              "IB|80.00|3.00|2.40;IVA|100.00|21.00|21.00");
}

// The type PED has cont_tcm_infl at 0, and that alone decides: the packet sent is balanced and its
// account exists, yet no entry is made.
TEST_F(DocumentWriters, TypesThatDoNotPostWriteNoEntry)
{
    const QString order = saveOrder();
    EXPECT_EQ(ret("ASIENTOS_ACTU", {order, "", "", "", "{1.1.01||1|0|1}"}), "0");
    // A document without an entry holds null, which coalesce shows as 0, the same value that the
    // writer returned.
    EXPECT_EQ(value("select coalesce(asie_rgt, 0) from comproba_prin where comp_rgt = " + order), "0");
    // The seed has no entries, so the count over the whole table must be 0, including entries not
    // tied to a document.
    EXPECT_EQ(value("select count(*) from asientos_prin"), "0");
}

TEST_F(DocumentWriters, PreSaveCheckGivesTheFirstFailure)
{
    // Each row breaks one rule, with the first one as the row that passes. It sits on the limits:
    // the last day of the range, 2024-12-31, and two articles where the type admits two.
    // Differences are reported with a comma for decimals and a point for thousands: 1334.50 due
    // against a total of 100 gives "1.234,50", and 60 plus 50 against 100 gives "10,00". Condition
    // 2 is the cash one, for which values of 0 are not enough, and account 9.9.99 is a heading.
    const struct {
        QString acci, fech, tota, cond, venc, vaco, rela, cuen, cart, usua;
        const char* expected;
    } cases[] = {
        {"Nuevo", "2024-12-31", "121", "1", "{60.50|}{60.50|}", "", "", "{1.1.01|121}{4.1.01|-121}", "2", "10", ""},
        {"Nuevo", "2025-01-01", "121", "1", "{121|}", "", "", "", "1", "10",
         "Fecha Fuera del Rango de Procesamiento !!"},
        {"Nuevo", "2024-06-01", "100", "1", "{60|}{50|}", "", "", "", "1", "10",
         "Existe Diferencia Entre el Importe Total y los Vencimientos (10,00) !!"},
        {"Nuevo", "2024-06-01", "100", "1", "{1334.5|}", "", "", "", "1", "10",
         "Existe Diferencia Entre el Importe Total y los Vencimientos (1.234,50) !!"},
        {"Nuevo", "2024-06-01", "100", "", "{100|}", "", "", "", "1", "10", "Indique la Condición de Pago !!"},
        {"Nuevo", "2024-06-01", "100", "1", "{100|}", "", "", "", "3", "10",
         "Excede la Cantidad Máxima de Artículos (3) !!"},
        {"Nuevo", "2024-06-01", "6000", "1", "{6000|}", "", "", "", "1", "10", "Importe Total Mayor al Permitido !!"},
        {"Nuevo", "2024-06-01", "100", "1", "{100|}", "", "{7|PED|1|1}{7|PED|1|1}", "", "1", "10",
         "No se Admite Duplicidad de Comprobantes Relacionados !!"},
        {"Nuevo", "2024-06-01", "100", "2", "{100|}", "{0|}", "", "", "1", "10",
         "Comprobante de Contado, Indique los Valores !!"},
        {"Nuevo", "2024-06-01", "100", "1", "{100|}", "", "", "{9.9.99|100}{4.1.01|-100}", "1", "10",
         "Cuenta Contable Incorrecta (9.9.99) !!\r"},
        {"Nuevo", "2024-06-01", "100", "1", "{100|}", "", "", "{1.1.01|100}{4.1.01|-90}", "1", "10",
         "Existe Diferencia Contable entre Debe y Haber (10,00) !!"},
    };
    for (const auto& c : cases) {
        // The arguments are told apart by position. A condition left empty in the table is sent as
        // null, so the check sees a condition not given and not an empty code.
        Recordset rs = Ejec_rst("ControlaComprobante", {c.acci,
                                                        QVariant(),
                                                        "1",
                                                        "0001",
                                                        "00000042",
                                                        "CLI",
                                                        "100",
                                                        c.fech,
                                                        c.tota,
                                                        QVariant(),
                                                        c.cond.isEmpty() ? QVariant() : QVariant(c.cond),
                                                        "P",
                                                        "1",
                                                        QVariant(),
                                                        c.venc,
                                                        "",
                                                        c.vaco,
                                                        c.rela,
                                                        "",
                                                        c.cuen,
                                                        c.cart,
                                                        c.usua});
        // Even a document without faults gives a row, whose text is empty; the assertion keeps a
        // call that returned nothing from being read as approval.
        ASSERT_TRUE(rs.isOpen() && !rs.eof());
        EXPECT_EQ(rs.text("erro_cnt").toStdString(), c.expected) << c.fech.toStdString() << " " << c.tota.toStdString();
    }

    // A restricted warehouse listed for the user's group is within reach; for nobody, it is not.
    ASSERT_TRUE(Grab_sql("insert into usuarios_prin (usua_rgt, usua_usu, tipo_usu) values (20, 'VENTAS', 'G')"));
    // The user gets the right through the group and is not listed in person, so the check has to
    // look at both keys.
    ASSERT_TRUE(Grab_sql("update usuarios_prin set usua_rgt_grup = 20 where usua_rgt = 10"));
    // From here on the warehouse is restricted. Nobody is listed for it yet, and that must mean no
    // access and not access for all.
    ASSERT_TRUE(Grab_sql("update almacene_prin set rest_alm = 1 where alma_rgt = 1"));
    // Repeats the same request, so that the two calls differ in nothing but the row inserted
    // between them.
    const auto warehouse = [] {
        Recordset rs = Ejec_rst("ControlaComprobante",
                                {"Nuevo", QVariant(), "1", "0001", "00000042", "CLI",      "100",    "2024-06-01",
                                 "100",   QVariant(), "1", "P",    "1",        QVariant(), "{100|}", "",
                                 "",      "",         "",  "",     "1",        "10"});
        return rs.text(0).toStdString();
    };
    EXPECT_EQ(warehouse(), "Almacén Fuera de su Alcance !!");
    ASSERT_TRUE(Grab_sql("insert into almacene_usua (alma_rgt, usua_rgt) values (1, 20)"));
    EXPECT_EQ(warehouse(), "");

    // Cancelling a document whose value a later document moved is refused.
    const QString comp = saveInvoice("Nuevo");
    // The row with key 0 creates the cheque. It is the single value in the database here, which is
    // why the update of valores_deta below needs no condition.
    ret("COMPVALO_ACTU", {comp, "{I|CH|CUE|BCO01|123|20240315|0|1|P|50|||||||0|}"});
    // The line holds the count the value had when this document moved it, and the value holds its
    // latest one. With 1 against 2 another movement has come after, and no second document has to
    // be saved for it.
    ASSERT_TRUE(Grab_sql("update compvalo_prin set ocur_cov = 1 where comp_rgt = " + comp));
    ASSERT_TRUE(Grab_sql("update valores_deta set ocur_vad = 2"));
    Recordset rs =
        Ejec_rst("ControlaComprobante",
                 {"Anular", comp, "1",        "0001", "00000042", "CLI", "100", "2024-06-01", "121", QVariant(), "1",
                  "P",      "1",  QVariant(), "",     "",         "",    "",    "",           "",    "1",        "10"});
    EXPECT_EQ(rs.text(0).toStdString(), "Al Menos Un Valor Posee Movimiento Posterior !!");
}

// Gathers the read-only checks: whether stock suffices, how a value is completed when stored, and
// the counts that are shown for a document.
TEST_F(DocumentWriters, ValuesPrintCountsAndStockSufficiency)
{
    // 5 out of a warehouse holding 3: short where negative stock is refused, fine elsewhere.
    QStringList args{"1", "2024-03-15", "{200|5|1|1|||}"};
    EXPECT_EQ(Ejec_ret("ExisCntr", args), "Existencia Insuficiente de\rA1 - TORNILLO");
    args = QStringList{"1", "2024-03-15", "{200|5|2|1|||}"};
    EXPECT_EQ(Ejec_ret("ExisCntr", args), "");
    // Taking exactly what is there, 3 of 3, leaves 0, which is not below zero and is therefore
    // admitted.
    args = QStringList{"1", "2024-03-15", "{200|3|1|1|||}"};
    EXPECT_EQ(Ejec_ret("ExisCntr", args), "");

    const QString comp = saveInvoice("Nuevo");
    // The bank is given by type and code, CUE and BCO01, and stored as entity 101, with the
    // customer, 100, as the origin. State 7 is the one that the invoice's type gives to incoming
    // values.
    ret("COMPVALO_ACTU", {comp, "{I|CH|CUE|BCO01|123|20240315|48|1|P|50|obs|id|emis||||0|}"});
    EXPECT_EQ(
        rows(
            "select format('%s|%s|%s|%s', l.movi_cov, l.enti_rgt_orig, l.enti_rgt_dest, l.eval_rgt_actu) from compvalo_prin l where comp_rgt = "
            + comp),
        "I|100|101|7");
    // The date of credit is the cheque's date plus 48 hours: the 15th becomes the 17th. The last
    // figure, the movement count, is raised by a trigger, so the expected text depends on whether
    // the environment has it.
    EXPECT_EQ(
        rows(
            "select format('%s|%s|%s|%s|%s|%s', v.nume_val, d.impo_vad, d.fech_vad::date, d.fech_vad_acre::date, d.enti_rgt, d.ocur_vad)"
            " from valores_prin v join valores_deta d using (valo_rgt)"),
        hasTrigger("COMPVALO_PRIN_INSERT") ? "123|50.00|2024-03-15|2024-03-17|101|1"
                                           : "123|50.00|2024-03-15|2024-03-17|101|0");

    // Each count comes from one part of the saved invoice: one line, one value, two due items, one
    // tax and one authorisation, the cancelled authoriser not being among them.
    Recordset rs = Ejec_rst("ConsultaComprobante", {comp, QVariant(), "C"});
    ASSERT_TRUE(rs.isOpen() && !rs.eof());
    EXPECT_EQ(rs.text("arti_cnt"), "1");
    EXPECT_EQ(rs.text("valo_cnt"), "1");
    EXPECT_EQ(rs.text("venc_cnt"), "2");
    EXPECT_EQ(rs.text("impu_cnt"), "1");
    EXPECT_EQ(rs.text("auto_cnt"), "1");
    // Tests for null itself, because reading the column as text could not tell it from an empty
    // value.
    EXPECT_TRUE(rs.isNull(rs.fieldIndex("sali_tcd")));
}

// Takes an entity and then an article from creation to change and removal. Keys returned by the
// first call are used in all the later ones.
TEST_F(DocumentWriters, EntityAndArticleWriters)
{
    const QString enti =
        ret("ENTIDADE_ACTU", {"Nuevo", "00009", "INT", "SECTOR NUEVE", "20240101", "20241231", "0", "1.1.01", "10"});
    EXPECT_EQ(
        rows(
            "select format('%s|%s|%s|%s|%s', tent_ent, enti_ent, nomb_ent, vali_ent_fina::date, altabaja) from entidade_prin where enti_rgt = "
            + enti),
        "INT|00009|SECTOR NUEVE|2024-12-31|ANA");
    // The account was given by its code, and the key found for it is what is stored, hence the
    // join back to the code.
    EXPECT_EQ(
        value("select k.cuen_cta from entidade_deta d join cuentas_prin k using (cuen_rgt) where d.enti_rgt = " + enti),
        "1.1.01");
    EXPECT_EQ(value("select count(*) from entidade_cost where enti_rgt = " + enti), "1");
    // No key is passed here: "Abrir" finds the entity by its code and type, and must return the
    // key it already had.
    EXPECT_EQ(ret("ENTIDADE_ACTU", {"Abrir", "00009", "INT", "SECTOR 9", "", "", "1", "", "10"}), enti);
    EXPECT_EQ(value("select nomb_ent from entidade_prin where enti_rgt = " + enti), "SECTOR 9");

    // An entity that groups another one stays; once nothing points at it, it goes.
    ASSERT_TRUE(Grab_sql("update entidade_deta set enti_rgt_agru = " + enti + " where enti_rgt = 101"));
    // The refusal lists where the entity is still in use. The row is counted afterwards to show
    // that nothing was deleted along the way.
    EXPECT_EQ(outcome("BORRE_ENTIDADE", "Eliminar", enti), "EXISTE COMO ENTIDAD AGRUPADORA, ");
    EXPECT_EQ(value("select count(*) from entidade_prin where enti_rgt = " + enti), "1");
    // Releases the entity, without which the calls that follow would meet the same refusal.
    ASSERT_TRUE(Grab_sql("update entidade_deta set enti_rgt_agru = null where enti_rgt = 101"));

    EXPECT_EQ(outcome("BORRE_ENTIDADE", "Anular", enti), "ANULACIÓN EXITOSA");
    // The same action works as a switch: on an entity already cancelled it lifts the cancellation.
    // A document behaves differently and answers "YA ANULADO".
    EXPECT_EQ(outcome("BORRE_ENTIDADE", "Anular", enti), "DESANULACIÓN EXITOSA");
    EXPECT_EQ(value("select (anul is null)::int from entidade_prin where enti_rgt = " + enti), "1");
    EXPECT_EQ(outcome("BORRE_ENTIDADE", "Eliminar", enti), "ELIMINACIÓN EXITOSA");
    EXPECT_EQ(value("select count(*) from entidade_prin where enti_rgt = " + enti), "0");

    // The customer with a document and a value is kept, with both reasons.
    const QString comp = saveInvoice("Nuevo");
    ret("COMPVALO_ACTU", {comp, "{I|CH|CUE|BCO01|123|20240315|0|1|P|50|||||||0|}"});
    // The reasons come from two places, the document's header and the origin of the cheque that it
    // took in, and both are reported instead of stopping at the first.
    EXPECT_EQ(outcome("BORRE_ENTIDADE", "Eliminar", "100"), "EXISTE EN COMPROBANTE, EXISTE EN [COMPVALO_PRIN], ");
    EXPECT_EQ(value("select count(*) from entidade_prin where enti_rgt = 100"), "1");

    const QString arti = ret("ARTICULO_ACTU", {"Nuevo", "U-1", "UNI", "CAMIONETA", "", "1.1.01", "4.1.01", "", "obs",
                                               "detalle", "1", "3", "20240101", "", "10"});
    // An article of type UNI needs one row in each of these five companion tables from the start.
    for (const char* table : {"articulo_deta", "articulo_cont", "articulo_obse", "articulo_unid", "articulo_inge"})
        EXPECT_EQ(
            value(QStringLiteral("select count(*) from %1 where arti_rgt = %2").arg(QString::fromLatin1(table), arti)),
            "1")
            << table;
    // The two accounts were given by code, one after the other; reading back the sales one,
    // 4.1.01, shows that they were not swapped.
    EXPECT_EQ(
        rows(
            "select format('%s|%s|%s|%s', a.nomb_art, d.lead_ard, o.obse_aro, (select cuen_cta from cuentas_prin where cuen_rgt = c.cuen_rgt_vent))"
            " from articulo_prin a join articulo_deta d using (arti_rgt) join articulo_obse o using (arti_rgt) join articulo_cont c using (arti_rgt) where a.arti_rgt = "
            + arti),
        "CAMIONETA|3|obs|4.1.01");

    // "Abrir" leaves the entity prices to the forms, which rewrite those they show.
    ASSERT_TRUE(Grab_sql("insert into articulo_prec (arti_rgt, enti_rgt, prec_ars) values (" + arti + ", 100, 9)"));
    EXPECT_EQ(
        ret("ARTICULO_ACTU", {"Abrir", "U-1", "UNI", "CAMIONETA 2", "", "", "", "", "", "", "1", "3", "", "", "10"}),
        arti);
    // The price for customer 100 was inserted directly before the change, and a writer that
    // rebuilt the article's parts from nothing would have removed it.
    EXPECT_EQ(value("select count(*) from articulo_prec where arti_rgt = " + arti), "1");
}

// Each writer keeps a typed text whole or refuses it with the field's caption: one character past
// its column stores nothing, not even the part that would fit; at the column's width it is kept.
TEST_F(DocumentWriters, TheWritersRefuseATextLongerThanItsColumnAndNeverCutIt)
{
    // The calls that write parts need a document to hang them on, and all of them use this one.
    const QString comp = saveInvoice("Nuevo");
    // A value row of the invoice with one of its fields (0-based) replaced by $1.
    const auto valueRow = [](int field) {
        // Starts from a row that is accepted as it stands, so the field that is replaced is the
        // one thing that can cause a refusal.
        QStringList f{"I",  "CH", "CUE", "BCO01", "777", "20240315", "0", "1", "P",
                      "50", "",   "",    "",      "",    "",         "",  "0", ""};
        // Closes the SQL literal, joins the parameter and opens the literal again. For field 4 the
        // result begins '{I|CH|CUE|BCO01|' || $1 || '|20240315, so the text reaches the writer
        // inside a packet while still being sent as a parameter.
        f[field] = QStringLiteral("' || $1 || '");
        return QStringLiteral("'{") + f.join(QLatin1Char('|')) + QStringLiteral("}'");
    };
    // The caption is the wording of the field on the form and has to match the refusal letter by
    // letter. The rows of a case stay in the tables, so calls that create something use codes of
    // their own, such as T-1, T-2 and 00077.
    const struct {
        const char* caption;
        int width;
        QString call;   // the writer with the text as $1
        QString stored; // rows holding the text given as %1
    } cases[] = {
        {"Código", 20,
         "select articulo_actu('Nuevo', $1, 'MER', 'X', null, null, null, null, null, null, null, null, null, null, 10)",
         "select count(*) from articulo_prin where arti_art = %1"},
        {"Descripción", 128,
         "select articulo_actu('Nuevo', 'T-1', 'MER', $1, null, null, null, null, null, null, null, null, null, null, 10)",
         "select count(*) from articulo_prin where nomb_art = %1"},
        {"Observaciones", 32,
         "select articulo_actu('Nuevo', 'T-2', 'MER', 'X', null, null, null, null, $1, null, null, null, null, null, 10)",
         "select count(*) from articulo_obse where obse_aro = %1"},
        {"Código", 5, "select entidade_actu('Nuevo', $1, 'CLI', 'X', null, null, 0::smallint, null, 10)",
         "select count(*) from entidade_prin where enti_ent = %1"},
        {"Nombre", 64, "select entidade_actu('Nuevo', '00077', 'CLI', $1, null, null, 0::smallint, null, 10)",
         "select count(*) from entidade_prin where nomb_ent = %1"},
        {"Asunto", 64, "select mensajes_actu(10, null, $1, '', '', 0, 'M', 0, null, 11, '', null)",
         "select count(*) from mensajes_prin where asun_mns = %1"},
        {"Referencia", 60, "select asientos_actu(" + comp + ", null, $1, 'D', '{1.1.01||5|0|5}{4.1.01||0|5|5}')",
         "select count(*) from asientos_deta where refe_asd = %1"},
        {"Detalle", 80, "select asientos_actu(" + comp + ", null, 'R', $1, '{1.1.01||5|0|5}{4.1.01||0|5|5}')",
         "select count(*) from asientos_deta where deta_asd = %1"},
        {"Observaciones", 32, "select compvenc_actu(" + comp + ", '{10|2024-06-15|' || $1 || '}')",
         "select count(*) from compvenc_prin where obse_coc = %1"},
        {"Descripción", 128,
         "select comparti_actu(" + comp + ", 1, 0::smallint, '{|' || $1 || '|1|5||2024-03-15||||||||||||}')",
         "select count(*) from articulo_prin where nomb_art = %1"},
        {"Identificad.", 8,
         "select comparti_actu(" + comp + ", 1, 0::smallint, '{200||1|5||2024-03-15|' || $1 || '|||||||||||}')",
         "select count(*) from comparti_prin where iden_coa = %1"},
        {"Observaciones", 32,
         "select comparti_actu(" + comp + ", 1, 0::smallint, '{200||1|5||2024-03-15||' || $1 || '||||||||||}')",
         "select count(*) from comparti_prin where obse_coa = %1"},
        {"Número", 10, "select compvalo_actu(" + comp + ", " + valueRow(4) + ")",
         "select count(*) from valores_prin where nume_val = %1"},
        {"Observaciones", 64, "select compvalo_actu(" + comp + ", " + valueRow(10) + ")",
         "select count(*) from valores_deta where obse_vad = %1"},
        {"Identific.", 32, "select compvalo_actu(" + comp + ", " + valueRow(11) + ")",
         "select count(*) from valores_deta where iden_vad = %1"},
        {"Emisor", 13, "select compvalo_actu(" + comp + ", " + valueRow(12) + ")",
         "select count(*) from valores_deta where emis_vad = %1"},
        {"Observaciones", 64,
         "select nuevosvalores(" + comp
             + ", 'CH', 'CUE', 'BCO01', '778', '20240315', 0::smallint, 1::smallint, 'P', 1, 50, $1, null, null, 'I', null, null, 10)",
         "select count(*) from valores_deta where obse_vad = %1"},
    };
    // A letter per case keeps a text stored by one case from being counted by another that looks
    // in the same column.
    char letter = 'A'; // a text of its own for each case
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call.toStdString());
        // Both texts are made of the same letter, as it moves on only after the second. The
        // shorter one is therefore exactly what would remain of the longer one if it were cut to
        // the column's width.
        const QString longer(c.width + 1, QLatin1Char(letter));
        const QString whole(c.width, QLatin1Char(letter++));
        // Works on a copy of the query, so the table of cases is left unchanged. The mark stands
        // without quotes in the queries, so the quoting has to come from Lite_txt.
        const auto held = [&c](const QString& text) { return value(QString(c.stored).arg(Lite_txt(text))); };

        // The server is called directly, to have both the verdict and the message of the call at
        // hand.
        const db::PgResult refused = Cnx_prin->pg()->execParams(c.call.toUtf8(), {longer});
        EXPECT_FALSE(refused.ok());
        EXPECT_EQ(
            refused.errorMessage(),
            QStringLiteral("%1 no Puede Tener Más de %2 Caracteres !!").arg(QString::fromUtf8(c.caption)).arg(c.width));
        // Neither the text nor its cut form may be found. The second count is the one that a
        // silently shortened text would fail.
        EXPECT_EQ(held(longer), "0");
        EXPECT_EQ(held(whole), "0");

        // The same call with one character less must pass, which shows that the limit is the
        // column's width itself and that nothing else in the call was at fault.
        const db::PgResult kept = Cnx_prin->pg()->execParams(c.call.toUtf8(), {whole});
        EXPECT_TRUE(kept.ok()) << kept.errorMessage().toStdString();
        EXPECT_EQ(held(whole), "1");
    }
}

// Tells apart the current price, one row, and its history, a row per date. The calls build on each
// other: same date and price, same date with another price, a later date, and then a price of 0.
TEST_F(DocumentWriters, PriceListKeepsItsHistory)
{
    ASSERT_TRUE(Grab_sql("insert into listprec_prin (list_rgt, list_lis) values (1, 'GRAL')"));
    // Varies just the price and its date. The letter P among the first arguments asks for a price,
    // where M, used at the end, asks for a margin.
    const auto price = [](const char* prec, const char* fech) {
        return ret("LISTPREC_ACTU", {"P", "1", "A1", "P", prec, "0", "0", fech, "10"});
    };
    EXPECT_EQ(price("10.125", "2024-03-01"), "1");
    // The same call once more must leave the history with a single row for the day.
    price("10.125", "2024-03-01");
    EXPECT_EQ(rows("select format('%s|%s', fech_lph::date, prec_lph) from listprec_arti_hist"), "2024-03-01|10.1250");
    // A second price on the same date replaces the day's row, 10.125 by 12, while the next call,
    // with a later date, adds a row.
    price("12", "2024-03-01");
    price("13", "2024-03-05");
    EXPECT_EQ(rows("select format('%s|%s', fech_lph::date, prec_lph) from listprec_arti_hist order by fech_lph"),
              "2024-03-01|12.0000;2024-03-05|13.0000");
    // The current table has one row, with the latest price and its date, and does not grow with
    // the changes.
    EXPECT_EQ(rows("select format('%s|%s', prec_lpa, fech_lpa::date) from listprec_arti"), "13.0000|2024-03-05");
    // A price of 0 removes the current price, so the article is no longer on the list, but the two
    // history rows remain.
    price("0", "");
    EXPECT_EQ(value("select count(*) from listprec_arti"), "0");
    EXPECT_EQ(value("select count(*) from listprec_arti_hist"), "2");
    ret("LISTPREC_ACTU", {"M", "1", "A1", "P", "0", "15", "0", "", "10"});
    // The margin goes to a table of its own, which is why the price tables are not looked at
    // again.
    EXPECT_EQ(rows("select marg_lpm::text from listprec_marg"), "15.00");
}

} // namespace

// Puts the forms a date may take to the function that reads them for the writers. Eight digits or
// the ISO form are read, with or without a time; the quotes and blanks around them are ignored,
// and fractions of a second are left out of what is printed. A blank text gives null, the same as
// no text at all.
TEST_F(DocumentWriters, DatesReadInTheAgreedFormsOrRefusedNamingTheParameter)
{
    // A variant without a value is sent as SQL null, which is a different input from the empty
    // text above it in the table.
    const QVariant none;
    // The refusals cover a month 13, a 30th of February, an hour 25, seven digits, the day written
    // first and a word. Each must be an error and not be taken for a nearby date.
    const struct {
        QVariant text;
        const char* read; // "" for Null, "!" for a refusal
    } cases[] = {
        {"20261227", "2026-12-27 00:00:00"},
        {"2026-12-27", "2026-12-27 00:00:00"},
        {"20261227 10:05:09", "2026-12-27 10:05:09"},
        {"20261227 10:05", "2026-12-27 10:05:00"},
        {"202612271005", "2026-12-27 10:05:00"},
        {"20261227100509", "2026-12-27 10:05:09"},
        {"2026-12-27 10:05:09", "2026-12-27 10:05:09"},
        {"2026-12-27T10:05", "2026-12-27 10:05:00"},
        {"2026-12-27 10:05:09.250", "2026-12-27 10:05:09"},
        {"'2026-12-27 10:05:09'", "2026-12-27 10:05:09"},
        {" 2026-12-27 ", "2026-12-27 00:00:00"},
        {"", ""},
        {"   ", ""},
        {none, ""},
        {"2026-13-01", "!"},
        {"20260230", "!"},
        {"27/12/2026", "!"},
        {"2026122", "!"},
        {"2026-12-27 25:00", "!"},
        {"hoy", "!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toString().toStdString());
        // The second argument is the name that a refusal has to carry, so that the user learns
        // which of several dates was wrong. The fixed output format keeps the comparison free of
        // the session's date style.
        const db::PgResult r =
            Cnx_prin->pg()->execParams("select to_char(Fech_txt($1, 'p_fech'), 'YYYY-MM-DD HH24:MI:SS')", {c.text});
        // Wrapped in a QByteArray to compare the characters; two plain pointers would be compared
        // by address.
        if (QByteArray(c.read) == "!") {
            ASSERT_FALSE(r.ok());
            EXPECT_THAT(r.errorMessage().toStdString(), HasSubstr("p_fech"));
        } else {
            // Fatal, because the next line reads a field of the result, which a failed call does
            // not have.
            ASSERT_TRUE(r.ok()) << r.errorMessage().toStdString();
            // A null field and an empty one both read as "" here, which is what the table expects
            // for the blank inputs.
            EXPECT_EQ(QString::fromUtf8(r.rawAt(0, 0)).toStdString(), c.read);
        }
    }
}

// The reader is tested by itself above; here each writer is given dates in the client's forms, and
// the stored column is read back, which shows that they reach it unchanged.
TEST_F(DocumentWriters, WritersKeepTheDatesTheClientBuildersWrite)
{
    // The ISO forms of the client's date builders reach every writer and packet.
    const QString enti = ret("ENTIDADE_ACTU", {"Nuevo", "00091", "CLI", "X", "2026-01-01", "2026-12-31", "0", "", "5"});
    EXPECT_EQ(
        rows("select format('%s|%s', vali_ent_inic::date, vali_ent_fina::date) from entidade_prin where enti_rgt = "
             + enti),
        "2026-01-01|2026-12-31");
    // The two dates are deliberately of different forms, one with dashes and one of eight digits,
    // and each is read on its own.
    const QString arti = ret("ARTICULO_ACTU", {"Nuevo", "U-2", "UNI", "MOTO", "", "", "", "", "", "", "0", "0",
                                               "2026-02-01", "20261130", "10"});
    EXPECT_EQ(
        rows("select format('%s|%s', vali_art_inic::date, vali_art_fina::date) from articulo_prin where arti_rgt = "
             + arti),
        "2026-02-01|2026-11-30");
    const QString comp = ret(
        "COMPROBA_ACTU", {"Nuevo", "A",   "PED-9", "PED", "",    "00000009", "2024-03-02", "CLI", "00001", "",  "", "",
                          "",      "",    "",      "P",   "1",   "",         "1",          "",    "",      "",  "", "",
                          "",      "100", "0",     "0",   "100", "",         "",           "",    "",      "10"});
    EXPECT_EQ(value("select fech_com::date::text from comproba_prin where comp_rgt = " + comp), "2024-03-02");
    // The time of day is kept when given: the line stores 10:30, while a date alone is stored as
    // midnight.
    ret("COMPARTI_ACTU", {comp, "1", "0", "{200|Tornillo|1|5||2024-03-05 10:30:00||||||||||1||}"});
    EXPECT_EQ(value("select fech_coa::text from comparti_prin where comp_rgt = " + comp), "2024-03-05 10:30:00");
    const QString fac = saveInvoice("Nuevo");
    ret("COMPVALO_ACTU", {fac, "{I|CH|CUE|BCO01|124|2024-03-16|0|1|P|50|||||||0|}"});
    EXPECT_EQ(
        value(
            "select d.fech_vad::date::text from valores_prin v join valores_deta d using (valo_rgt) where v.nume_val = '124'"),
        "2024-03-16");
    // Both moments of the message, its own and its expiry, carry a time, and they differ by a day,
    // so a swap would show.
    const QString mens = ret("MENSAJES_ACTU", {"10", "2026-12-27 10:00:00", "Asunto", "", "", "0", "N", "0",
                                               "2026-12-28 10:00:00", "11", "", ""});
    EXPECT_EQ(rows("select format('%s|%s', fech_mns, fech_mns_cadu) from mensajes_prin where mens_rgt = " + mens),
              "2026-12-27 10:00:00|2026-12-28 10:00:00");

    // A date the reader cannot read is refused by name, and nothing of the call is written.
    const db::PgResult r = Cnx_prin->pg()->exec(
        "select entidade_actu('Nuevo', '00092', 'CLI', 'X', '2026-01-01', '31/12/2026', 0::smallint, null, 5)");
    // The first date is good and the second, with the day first, is not. The message names p_vfin,
    // the parameter at fault, and the count below shows that the call left no entity behind.
    EXPECT_FALSE(r.ok());
    EXPECT_THAT(r.errorMessage().toStdString(), HasSubstr("p_vfin"));
    EXPECT_EQ(value("select count(*) from entidade_prin where enti_ent = '00092'"), "0");
}
