// The accounting side of a document: the accounts its lines take, the entry it proposes, the
// posting that numbers the entry, and the accounting tab of the document form.
#include "documents/docform/FrmGENE.h"
#include "documents/docform/documentsection.h"
#include "documents/docform/geneaccept.h"
#include "documents/docform/geneposting.h"
#include "documents/docform/geneprinting.h"
#include "documents/docform/logic/documentposting.h"
#include "documents/docform/logic/documentwriters.h"

#include "core/sqlexec.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/output.h"
#include "framework/outputtarget.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "support/formtest.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

QString q(const QString& sql) { return Rspt_sql(sql); }
// A failed ASSERT in gtest leaves just the function it stands in, so the calling test goes on
// after a statement that did not run. The failure is still recorded, with the SQL text to find it
// by.
void run(const QString& sql) { ASSERT_TRUE(Grab_sql(sql)) << sql.toStdString(); }
// Reads the first column of each row and joins the values with ";". A query that needs several
// columns packs them into one itself, and one that can return several rows needs an "order by",
// since the result is compared as one string. No rows give an empty string.
QString rows(const QString& sql)
{
    QStringList out;
    for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext())
        out << rs.text(0);
    return out.join(QLatin1Char(';'));
}
// The parse result is dereferenced at once, so the text must be a valid number written with a
// decimal point.
Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

// The chart, a market, a customer, a posting sales type "FACTURA B" whose entry type draws its
// numbers from a numerator standing at 41, and one saved invoice 0002-00000015 of it. Codes end
// in `tag` so that scenes of several tests live side by side.
struct Scene {
    // Six characters. Account codes carry the tag whole, so "1110" and "ZP0001" make the
    // ten-character code "1110ZP0001"; the shorter codes take a slice of it, such as "FZP" for the
    // document type, "NZP0" for the numerator and "CZP00" for the customer. Tests rebuild these
    // codes with the same slices, so a change of length or slice must be made in both places.
    QString tag;
    int type = 0, market = 0, document = 0, entity = 0;
    // Kept as text because it goes unchanged into the Afec_cbx field of the view.
    QString assignment;

    static QString account(const char* code) { return QLatin1String(code); }
    // Text that is no number, an empty result included, gives 0, the same value the key members
    // hold before build().
    int key(const QString& sql) const { return q(sql).toInt(); }
    // Returns the new account's key. The callers that drop it reach the account later by its code.
    int chart(const QString& code, const QString& name) const
    {
        return key(QStringLiteral("insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta, tipo_cta) values ('%1', '%2', 'F') "
                                  "returning cuen_rgt")
                       .arg(code, name));
    }
    // Inserts in order of dependence: accounts first, because the market, the type and the
    // customer point at their keys, and the document last, because it points at type, customer and
    // market. The updates of TIPOCOMP_CONT, ENTIDADE_DETA and COMPROBA_IMPO insert nothing
    // themselves; they need the rows to exist once the main row is in, and an update that matches
    // no row would pass unnoticed here.
    void build()
    {
        const int debtors = chart(QStringLiteral("1110") + tag, QStringLiteral("DEUDORES POR VENTAS"));
        chart(QStringLiteral("4110") + tag, QStringLiteral("VENTAS"));
        chart(QStringLiteral("2140") + tag, QStringLiteral("IVA DEBITO FISCAL"));
        chart(QStringLiteral("1150") + tag, QStringLiteral("MERCADERIAS"));
        chart(QStringLiteral("5110") + tag, QStringLiteral("COSTO DE VENTAS"));
        chart(QStringLiteral("1111") + tag, QStringLiteral("CAJA"));
        const int typeAccount = chart(QStringLiteral("1120") + tag, QStringLiteral("CLIENTES DEL TIPO"));
        const int owed = chart(QStringLiteral("1130") + tag, QStringLiteral("DEUDORES DEL MERCADO"));
        const int owing = chart(QStringLiteral("2110") + tag, QStringLiteral("ACREEDORES DEL MERCADO"));
        const int centre = key(QStringLiteral("insert into [CENTCONT_PRIN] (ccnt_ccn, nomb_ccn) values ('A%1', "
                                              "'ADMINISTRACION') returning ccnt_rgt")
                                   .arg(tag.left(3)));
        // Of all the accounts just 4110 is linked to the centre. The test of residues and centres
        // relies on it: a centre chosen on the document must show on the sales lines and on no
        // other.
        run(QStringLiteral("insert into [CUENTAS_CCNT] (cuen_rgt, ccnt_rgt) select cuen_rgt, %1 from [CUENTAS_PRIN] "
                           "where cuen_cta = '4110%2'")
                .arg(centre)
                .arg(tag));
        // The market carries two accounts, 1130 for debtors and 2110 for creditors, so a test can
        // tell from the code alone which side of the market was taken.
        market = key(QStringLiteral("insert into [MERCADOS_PRIN] (merc_mer, nomb_mer, cuen_rgt_deud, cuen_rgt_acre) "
                                    "values ('M', 'MERCADO', %1, %2) returning merc_rgt")
                         .arg(owed)
                         .arg(owing));
        run(QStringLiteral("insert into [NUMERADO_PRIN] (nume_num, nomb_num, ulti_num) values ('N%1', 'ASIENTOS', 41)")
                .arg(tag.left(3)));
        // The entry type names its numerator by code and not by key, so the "N" code here must be
        // cut from the tag exactly as in the insert above.
        run(QStringLiteral("insert into [TIPOASIE_PRIN] (tasi_tas, nomb_tas, nume_tas) values ('V%1', 'VENTAS', 'N%2')")
                .arg(tag.left(2), tag.left(3)));
        // The third letter of 'MNV' makes this a sales type; a test turns it to 'MNC' to get
        // purchases. The influence of 1 makes the type post, and 0 turns posting off.
        type = key(QStringLiteral("insert into [TIPOCOMP_PRIN] (tcom_tcm, nomb_tcm, atcm_tcm, cont_tcm_infl) "
                                  "values ('F%1', 'FACTURA B', 'MNV', 1) returning tcom_rgt")
                       .arg(tag.left(2)));
        // This code carries no tag and is shared by the scenes, so it is inserted when absent and
        // its key is read back afterwards, whichever scene created it.
        run(QStringLiteral("insert into [AFECTACI_PRIN] (afec_afe, nomb_afe) select 'ZGN', 'GENERAL DE VENTAS' where "
                           "not exists (select 1 from [AFECTACI_PRIN] where afec_afe = 'ZGN')"));
        assignment = q(QStringLiteral("select afec_rgt from [AFECTACI_PRIN] where afec_afe = 'ZGN'"));
        // Gives the type both its entry type and an account of its own, 1120. That account serves
        // when the customer has none.
        run(QStringLiteral("update [TIPOCOMP_CONT] set tasi_tcc = 'V%1', cuen_rgt = %2 where tcom_rgt = %3")
                .arg(tag.left(2))
                .arg(typeAccount)
                .arg(type));
        entity = key(QStringLiteral("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) "
                                    "values ('CLI', 'C%1', 'CLIENTE UNO') returning enti_rgt")
                         .arg(tag.left(4)));
        run(QStringLiteral("update [ENTIDADE_DETA] set cuen_rgt = %1 where enti_rgt = %2").arg(debtors).arg(entity));
        // A second customer, left without an account so that the fallbacks can be tested. Its key
        // is not kept; tests name it by its code, "S" and four characters of the tag.
        run(QStringLiteral("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) values ('CLI', 'S%1', 'SIN "
                           "CUENTA')")
                .arg(tag.left(4)));
        // The document code joins the type code, the number and the point of sale: "FZP",
        // "00000015" and "0002" give "FZP000000150002", which the printing test expects on the
        // sheet. The placeholders are filled by number and not by position, so %5 stands early in
        // the text but takes the last argument.
        document = key(
            QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, tcom_rgt, tcom_com, punt_com, nume_com, "
                           "fech_com, enti_rgt, merc_rgt) values ('Z', '%1', %2, 'F%5', '0002', "
                           "'00000015', '2026-03-10', %3, %4) returning comp_rgt")
                .arg(QStringLiteral("F") + tag.left(2) + QStringLiteral("000000150002"))
                .arg(type)
                .arg(entity)
                .arg(market)
                .arg(tag.left(2)));
        run(QStringLiteral("update [COMPROBA_IMPO] set mone_coi = 'P', pari_coi = 1, subt_coi = 1000, "
                           "tota_coi = 1210 where comp_rgt = %1")
                .arg(document));
    }

    // An article grid row: quantity, price, the accounts (direct, stock, cost), unit cost.
    static QStringList line(const QString& quantity, const QString& price, const QString& accounts,
                            const QString& cost = QString(), const QString& bonus = QString())
    {
        // The grid row has 25 columns and the ones not set stay empty. Column 13 holds up to three
        // account codes of ten characters each with nothing between them, so the codes must keep
        // that width: "4110ZP0001" alone is the direct account, while stock and cost follow at
        // characters 11 and 21.
        QStringList r(25);
        r[0] = QStringLiteral("ART");
        r[4] = quantity;
        r[5] = price;
        r[11] = bonus;
        r[12] = cost;
        r[13] = accounts;
        return r;
    }
    static QStringList tax(const QString& amount, const QString& account)
    {
        QStringList r(9);
        r[0] = QStringLiteral("IV21");
        r[4] = amount;
        r[6] = account;
        return r;
    }

    // The invoice as the form holds it: two lines of 600 and 400 on sales, 21% tax, 1.210 total.
    DocumentView invoice() const
    {
        // The fields are keyed by the names of the form's boxes and hold text as shown there, with
        // a decimal comma and a point for thousands. The figures agree with each other: 2 x 300 +
        // 1 x 400 = 1,000, and 210 of tax makes 1,210. A test that changes the subtotal, total or
        // taxes has to adjust the others if it wants a balanced entry.
        DocumentView v;
        v.fields = {{QStringLiteral("Comm_bar"), QStringLiteral("Nuevo")},
                    {QStringLiteral("Cont_trb_infl"), QStringLiteral("1")},
                    {QStringLiteral("Cuen_trb_tota"), QStringLiteral("1110") + tag},
                    {QStringLiteral("Mone_cbx"), QStringLiteral("P")},
                    {QStringLiteral("Pari_trb"), QStringLiteral("1,000000")},
                    {QStringLiteral("Subt_trb"), QStringLiteral("1.000,00")},
                    {QStringLiteral("Desc_trb"), QString()},
                    {QStringLiteral("Desc_trb_porc"), QString()},
                    {QStringLiteral("Tota_trb"), QStringLiteral("1.210,00")},
                    {QStringLiteral("Fech_trb"), QStringLiteral("10/03/2026")},
                    {QStringLiteral("Afec_cbx"), assignment}};
        v.lists.insert(QStringLiteral("Arti_hoj_comp"),
                       {line(QStringLiteral("2"), QStringLiteral("300"), QStringLiteral("4110") + tag),
                        line(QStringLiteral("1"), QStringLiteral("400"), QStringLiteral("4110") + tag)});
        v.lists.insert(QStringLiteral("Impu_lvw"), {tax(QStringLiteral("210,00"), QStringLiteral("2140") + tag)});
        return v;
    }
};

// "account centre debit credit own-amount" per line, exact to the cent.
QString shape(const Entry& entry)
{
    // Cutting the account to four characters drops the tag, so the expected strings do not depend
    // on the scene. An empty centre leaves two spaces in a row, as in "1110  1210.00 0.00
    // 1210.00"; those spaces in the expected text are significant.
    QStringList out;
    for (const EntryLine& l : entry)
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(l.account.left(4), l.centre, l.debit.toString(2), l.credit.toString(2), l.original.toString(2));
    return out.join(QLatin1Char(';'));
}

// Adds up each side separately. Two empty sides are equal as well, so a test that compares them
// must also check that the entry has lines.
std::pair<Decimal, Decimal> sides(const Entry& entry)
{
    Decimal debit, credit;
    for (const EntryLine& l : entry) {
        debit += l.debit;
        credit += l.credit;
    }
    return {debit, credit};
}

// gtest builds a new fixture object for each test, so every test here starts from a scene of its
// own, with the numerator at 41 and no entry posted for the document.
class Posting : public RolledBackTest {
protected:
    void SetUp() override
    {
        RolledBackTest::SetUp();
        scene.tag = QStringLiteral("ZP0001");
        scene.build();
    }
    Scene scene;
};

TEST_F(Posting, AccountsComeFromTheEntityTheTypeThenTheMarketAndNothingWhenTheTypeDoesNotPost)
{
    const QString own = QStringLiteral("C") + scene.tag.left(4);
    const QString none = QStringLiteral("S") + scene.tag.left(4);
    // Each row changes what the row above would have resolved by. The customer's own account 1110
    // wins; without it comes the type's 1120; with type 0 the market decides, 1130 for "CLI" and
    // 2110 for any other entity type tried, the empty one included. The last row has an account to
    // offer but a type that does not post, and expects nothing.
    struct Case {
        bool posts;
        int type;
        const char* entityType;
        QString entity;
        QString expected;
    } cases[] = {
        {true, scene.type, "CLI", own, QStringLiteral("1110") + scene.tag},
        {true, scene.type, "CLI", none, QStringLiteral("1120") + scene.tag},
        {true, 0, "CLI", none, QStringLiteral("1130") + scene.tag},
        {true, 0, "PRO", none, QStringLiteral("2110") + scene.tag},
        {true, 0, "", none, QStringLiteral("2110") + scene.tag},
        {false, scene.type, "CLI", own, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cuen_ccte(c.posts, c.type, QLatin1String(c.entityType), c.entity, scene.market), c.expected)
            << c.entityType << " " << c.entity.toStdString() << " " << c.type;

    // Without an account of its own or of its family, a line takes the market's: sales in a sales
    // area, purchases where the area's third letter is "C".
    run(QStringLiteral("update [MERCADOS_PRIN] set cuen_rgt_vent = (select cuen_rgt from [CUENTAS_PRIN] where "
                       "cuen_cta = '4110%1'), cuen_rgt_comp = (select cuen_rgt from [CUENTAS_PRIN] where "
                       "cuen_cta = '1150%1') where merc_rgt = %2")
            .arg(scene.tag)
            .arg(scene.market));
    // Article key 0 leaves the line without an article account, so the answer can only come from
    // the market: 4110 while the type is 'MNV'.
    EXPECT_EQ(Cuen_art(0, scene.market, scene.type), QStringLiteral("4110") + scene.tag);
    // Changing just the third letter moves the same call from the market's sales account to its
    // purchase account, 1150.
    run(QStringLiteral("update [TIPOCOMP_PRIN] set atcm_tcm = 'MNC' where tcom_rgt = %1").arg(scene.type));
    EXPECT_EQ(Cuen_art(0, scene.market, scene.type), QStringLiteral("1150") + scene.tag);
    // The market still has both accounts at this point, so the empty answer comes from the
    // influence alone.
    run(QStringLiteral("update [TIPOCOMP_PRIN] set cont_tcm_infl = 0 where tcom_rgt = %1").arg(scene.type));
    EXPECT_EQ(Cuen_art(0, scene.market, scene.type), QString());
}

TEST_F(Posting, ASalesInvoiceProposesABalancedEntryOnItsResolvedAccounts)
{
    // The lines come in the order total, taxes, articles. The last figure of each is the amount in
    // the document's currency with its sign, positive for a debit and negative for a credit, and
    // the two sales lines of 600 and 400 on the same account become one credit of 1,000.
    const Entry entry = Asie_arm(scene.invoice(), EntryMode::Document, false, QStringLiteral("P"));
    // The total to the customer's debit, tax and the two grouped sales lines to the credit.
    EXPECT_EQ(shape(entry), QStringLiteral("1110  1210.00 0.00 1210.00;2140  0.00 210.00 -210.00;"
                                           "4110  0.00 1000.00 -1000.00"));
    const auto [debit, credit] = sides(entry);
    EXPECT_EQ(debit, credit);
    ASSERT_EQ(entry.size(), 3);
    EXPECT_EQ(entry[0].name, QStringLiteral("DEUDORES POR VENTAS"));
    EXPECT_EQ(entry[0].accountKey,
              q(QStringLiteral("select cuen_rgt from [CUENTAS_PRIN] where cuen_cta = '1110%1'").arg(scene.tag)));
    // A line without a centre has an empty centre code, but its key is the text "0" and not an
    // empty string.
    EXPECT_EQ(entry[0].centreKey, QStringLiteral("0"));
    EXPECT_EQ(entry[0].currency, QStringLiteral("P"));
    EXPECT_EQ(entry[0].parity, Decimal(1));

    // Ungrouped, each article line stands alone.
    DocumentView apart = scene.invoice();
    // This field is what separates the lines. The third argument does not do it alone: another
    // test passes true without the field and still gets a single 4110 line.
    apart.fields.insert(QStringLiteral("Cuen_trb_expl"), QStringLiteral("1"));
    // Four lines: the total, the tax, and the sales of 600 and 400 apart.
    EXPECT_EQ(Asie_arm(apart, EntryMode::Document, true, QStringLiteral("P")).size(), 4);
}

// Each condition is tried alone on an invoice that would otherwise give three lines, so an empty
// entry can be put down to that condition.
TEST_F(Posting, NothingIsProposedOnViewOrForATypeThatDoesNotPost)
{
    DocumentView view = scene.invoice();
    view.fields.insert(QStringLiteral("Comm_bar"), QStringLiteral("Ver"));
    EXPECT_TRUE(Asie_arm(view, EntryMode::Document, true, QStringLiteral("P")).isEmpty());
    // Starts again from a fresh invoice; with "Ver" still in the view the second check would pass
    // for the wrong reason.
    view = scene.invoice();
    view.fields.insert(QStringLiteral("Cont_trb_infl"), QStringLiteral("0"));
    EXPECT_TRUE(Asie_arm(view, EntryMode::Document, true, QStringLiteral("P")).isEmpty());
}

TEST_F(Posting, LineResiduesCostsCentresAndCurrencies)
{
    const QString sales = QStringLiteral("4110") + scene.tag;
    // The three accounts of one article line, direct, stock and cost, as 30 characters without
    // separators.
    const QString three = sales + QStringLiteral("1150") + scene.tag + QStringLiteral("5110") + scene.tag;
    DocumentView view = scene.invoice();
    // The lines have to stay apart here. Grouped into one they would show a single credit of
    // 100.00, and the cent that is moved could not be seen.
    view.fields.insert(QStringLiteral("Cuen_trb_expl"), QStringLiteral("1"));
    view.fields.insert(QStringLiteral("Subt_trb"), QStringLiteral("100,00"));
    view.fields.insert(QStringLiteral("Tota_trb"), QStringLiteral("100,00"));
    view.fields.insert(QStringLiteral("Ccnt_cbx"), QStringLiteral("A") + scene.tag.left(3));
    // Without taxes the total equals the subtotal of 100, so the article lines alone have to make
    // up the credit side.
    view.lists.insert(QStringLiteral("Impu_lvw"), {});
    // Three thirds of 100: the residue joins the line where the running sum comes within 0.03.
    view.lists.insert(QStringLiteral("Arti_hoj_comp"),
                      {Scene::line(QStringLiteral("1"), QStringLiteral("33,3333"), sales),
                       Scene::line(QStringLiteral("1"), QStringLiteral("33,3333"), sales),
                       Scene::line(QStringLiteral("1"), QStringLiteral("33,3333"), three, QStringLiteral("20"))});
    // Each 33.3333 rounds to 33.33, and three of them make 99.99. The missing cent goes to the
    // third line, giving 33.33 + 33.33 + 33.34 = 100.00. The third line also has a unit cost of 20
    // for a quantity of 1, which adds a credit of 20.00 to stock and a debit of 20.00 to cost.
    const Entry entry = Asie_arm(view, EntryMode::Document, true, QStringLiteral("P"));
    // The centre stays only on the account that allows it; stock and cost take no residue.
    const QString c = QStringLiteral("A") + scene.tag.left(3);
    EXPECT_EQ(shape(entry), QStringLiteral("1110  100.00 0.00 100.00;4110 %1 0.00 33.33 -33.33;"
                                           "4110 %1 0.00 33.33 -33.33;4110 %1 0.00 33.34 -33.34;"
                                           "1150  0.00 20.00 -20.00;5110  20.00 0.00 20.00")
                                .arg(c));

    // A value in another currency goes in at its rate of the document date, in the document's.
    run(QStringLiteral("insert into [PARIDADE_PRIN] (mone_prd, fech_prd, pari_prd) values ('D', '2026-03-01', 1000)"));
    // A value row has 19 columns. Of those used in these tests, 0 is the direction ("E" ends on
    // the credit side, "I" on the debit side), 1 the value type, 9 the currency, 10 the amount, 14
    // the account and 16 the cash box it is handed to.
    QStringList dollars(19);
    dollars[0] = QStringLiteral("E");
    dollars[9] = QStringLiteral("D");
    dollars[10] = QStringLiteral("2");
    dollars[14] = QStringLiteral("1111") + scene.tag;
    view.lists.insert(QStringLiteral("Valo_lvw"), {dollars});
    const Entry withValue = Asie_arm(view, EntryMode::Document, true, QStringLiteral("P"));
    // The value comes after the six lines checked above, hence index 6; the size is asserted first
    // because the index must exist.
    ASSERT_GE(withValue.size(), 7);
    // 2 units at a rate of 1000 make 2,000. The rate is dated 1 March and the document 10 March,
    // so an earlier rate serves when the day itself has none. The signed amount is -2000.00 and
    // not -2.00, because it is in the document's currency.
    EXPECT_EQ(shape({withValue[6]}), QStringLiteral("1111  0.00 2000.00 -2000.00"));
}

TEST_F(Posting, ValueAccountsAndTheCompanionCashEntry)
{
    // Two accounts for the same value type: 1111 is the type's general one, and 1150 is the one it
    // has in the cash box created below. The different codes show which of them was chosen.
    const QString cash = QStringLiteral("1111") + scene.tag;
    const QString box = QStringLiteral("1150") + scene.tag;
    run(QStringLiteral("insert into [TIPOVALO_PRIN] (tval_tvl, nomb_tvl, cuen_rgt) select 'Z%1', 'EFECTIVO', cuen_rgt "
                       "from [CUENTAS_PRIN] where cuen_cta = '%2'")
            .arg(scene.tag.right(1), cash));
    const int till = q(QStringLiteral("insert into [CAJAS_PRIN] (caja_caj, nomb_caj) values ('K%1', 'CAJA CHICA') "
                                      "returning caja_rgt")
                           .arg(scene.tag.right(3)))
                         .toInt();
    run(QStringLiteral("insert into [TIPOVALO_CAJA] (tval_rgt, caja_rgt, cuen_rgt) select t.tval_rgt, %1, c.cuen_rgt "
                       "from [TIPOVALO_PRIN] t, [CUENTAS_PRIN] c where t.tval_tvl = 'Z%2' and c.cuen_cta = '%3'")
            .arg(till)
            .arg(scene.tag.right(1), box));
    const QString type = QStringLiteral("Z") + scene.tag.right(1);
    // The order of choice: the account of the type in that cash box, then the type's general
    // account when no box is given (0), then the entity's account when the type is unknown. If
    // nothing is to be posted, the answer is empty even though an account exists.
    EXPECT_EQ(Cuen_val(true, type, till, {}, {}), box);
    EXPECT_EQ(Cuen_val(true, type, 0, {}, {}), cash);
    EXPECT_EQ(Cuen_val(true, QStringLiteral("??"), 0, QStringLiteral("CLI"), QStringLiteral("C") + scene.tag.left(4)),
              QStringLiteral("1110") + scene.tag);
    EXPECT_EQ(Cuen_val(false, type, till, {}, {}), QString());
    EXPECT_EQ(Ctim_art(0, scene.type), QString()); // the type names no tax category

    // A collection handed over to another cash box: the value's debit and its counter credit.
    QStringList value(19);
    value[0] = QStringLiteral("I");
    value[1] = type;
    value[9] = QStringLiteral("P");
    value[10] = QStringLiteral("500");
    value[14] = cash;
    // Naming a receiving cash box is what brings the second line. The value debits its own
    // account, 1111, and the box's account for this value type, 1150, takes the credit of the same
    // 500.
    value[16] = QString::number(till);
    DocumentView view = scene.invoice();
    view.lists.insert(QStringLiteral("Valo_lvw"), {value});
    const Entry entry = Asie_arm(view, EntryMode::Document, true, QStringLiteral("P"));
    // Three lines of the invoice and two of the value. The first three are checked elsewhere, so
    // mid(3) looks at the new pair alone.
    ASSERT_EQ(entry.size(), 5);
    EXPECT_EQ(shape(entry.mid(3)), QStringLiteral("1111  500.00 0.00 500.00;1150  0.00 500.00 -500.00"));

    // The companion cash document: its total on the other side, the value detail as posted.
    view.fields.insert(QStringLiteral("Tota_trb"), QStringLiteral("500,00"));
    view.lists.insert(QStringLiteral("Impu_lvw"), {});
    // The companion entry takes its values from this list and not from Valo_lvw. The article lines
    // and the Valo_lvw row are still in the view but add nothing to it, and the receiving box in
    // column 16 brings no counter credit here.
    view.lists.insert(QStringLiteral("Vaco_lvw"), {value});
    EXPECT_EQ(shape(Asie_arm(view, EntryMode::Companion, true, QStringLiteral("P"))),
              QStringLiteral("1110  0.00 500.00 -500.00;1111  500.00 0.00 500.00"));
}

TEST_F(Posting, AnEntryOfManyLinesIsPostedWhole)
{
    // 80 article lines of 10 against a total of 800, kept apart, make 81 entry lines.
    DocumentView view = scene.invoice();
    view.fields.insert(QStringLiteral("Cuen_trb_expl"), QStringLiteral("1"));
    view.fields.insert(QStringLiteral("Subt_trb"), QStringLiteral("800"));
    view.fields.insert(QStringLiteral("Tota_trb"), QStringLiteral("800"));
    view.lists.insert(QStringLiteral("Impu_lvw"), {});
    docwriters::Rows grid;
    for (int i = 0; i < 80; ++i)
        grid << Scene::line(QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("4110") + scene.tag);
    view.lists.insert(QStringLiteral("Arti_hoj_comp"), grid);
    Entry posted;
    ASSERT_TRUE(Gene_asie(view, scene.document, EntryMode::Document, QStringLiteral("P"), &posted));
    ASSERT_EQ(posted.size(), 81);
    // Makes sure that the case is long enough to matter. An article line such as
    // {4110ZP0001||0.00|10.00|-10.00} takes 31 characters, so 80 of them and the total line come
    // to about 2,500, and a text cut at 2048 would lose lines.
    EXPECT_GT(Pqt_asi(posted).size(), 2048);
    // Counts what was recorded and not what was sent. The total line has a credit of 0.00, so the
    // sum is 80 x 10.00 = 800.00 over 81 rows; a lost line would change both figures.
    EXPECT_EQ(q(QStringLiteral("select count(*) || '/' || sum(a.habe_asc) from [ASIENTOS_CUEN] a join "
                               "[COMPROBA_PRIN] c on c.asie_rgt = a.asie_rgt where c.comp_rgt = %1")
                    .arg(scene.document)),
              QStringLiteral("81/800.00"));
}

TEST_F(Posting, PostingNumbersTheEntryWithTheDocumentsReference)
{
    DocumentView view = scene.invoice();
    Entry posted;
    ASSERT_TRUE(Gene_asie(view, scene.document, EntryMode::Document, QStringLiteral("P"), &posted));
    ASSERT_EQ(posted.size(), 3);
    // The posting leaves the key of the entry in the document's own row. The tests find the entry
    // through it.
    const QString entry =
        q(QStringLiteral("select asie_rgt from [COMPROBA_PRIN] where comp_rgt = %1").arg(scene.document));
    ASSERT_FALSE(entry.isEmpty());
    const QString code = QStringLiteral("V") + scene.tag.left(2);
    // The entry code is the entry type followed by the number in eight digits, "VZP" and
    // "00000042". The numerator stood at 41, so the first posting takes 42, and the next check
    // sees the numerator moved to it.
    EXPECT_EQ(
        q(QStringLiteral("select asie_asi || '/' || nume_asi from [ASIENTOS_PRIN] where asie_rgt = %1").arg(entry)),
        code + QStringLiteral("00000042/00000042"));
    EXPECT_EQ(q(QStringLiteral("select ulti_num from [NUMERADO_PRIN] where nume_num = 'N%1'").arg(scene.tag.left(3))),
              QStringLiteral("42"));
    // The view brings neither a typed reference nor a typed detail, so both are composed: the
    // type's name with the point and number of the document, and the type's name with the name of
    // the customer.
    EXPECT_EQ(
        q(QStringLiteral("select refe_asd || '/' || deta_asd from [ASIENTOS_DETA] where asie_rgt = %1").arg(entry)),
        QStringLiteral("FACTURA B N° 0002-00000015/FACTURA B, A CLIENTE UNO"));
    // The items are numbered from 1 in the order of the proposed lines. The amounts are turned to
    // text inside the query, so they appear with a decimal point and two decimals.
    EXPECT_EQ(rows(QStringLiteral("select concat_ws(' ', a.item_asc, c.cuen_cta, a.debe_asc, a.habe_asc) "
                                  "from [ASIENTOS_CUEN] a join [CUENTAS_PRIN] c on c.cuen_rgt = a.cuen_rgt "
                                  "where a.asie_rgt = %1 order by a.item_asc")
                       .arg(entry)),
              QStringLiteral("1 1110%1 1210.00 0.00;2 2140%1 0.00 210.00;3 4110%1 0.00 1000.00").arg(scene.tag));

    // A second document with a reference typed with an apostrophe: the next number, the text as typed.
    const int again = q(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, tcom_rgt, fech_com, enti_rgt) "
                                       "values ('Z', 'OTRO', %1, '2026-03-11', %2) returning comp_rgt")
                            .arg(scene.type)
                            .arg(scene.entity))
                          .toInt();
    // A typed reference replaces the composed one. The apostrophe would end a quoted SQL text
    // early if it were not escaped, so the check is that it comes back unchanged.
    view.fields.insert(QStringLiteral("Refe_trb"), QStringLiteral("PAGO DE O'HARA"));
    // The view is the same as before and only the document key differs, so the entry has to be
    // attached by the key passed here. It takes number 43.
    ASSERT_TRUE(Gene_asie(view, again, EntryMode::Document, QStringLiteral("P")));
    EXPECT_EQ(q(QStringLiteral("select d.refe_asd || '/' || a.nume_asi from [COMPROBA_PRIN] c join [ASIENTOS_PRIN] a "
                               "on a.asie_rgt = c.asie_rgt join [ASIENTOS_DETA] d on d.asie_rgt = a.asie_rgt "
                               "where c.comp_rgt = %1")
                    .arg(again)),
              QStringLiteral("PAGO DE O'HARA/00000043"));

    // The posted entry read back as a saved document shows it: the entries' view holds it.
    const PostedEntry shown = Asie_lee(entry.toInt());
    // Reads the first entry again after the second was posted; its assignment is the one the scene
    // put in the view.
    EXPECT_TRUE(shown.found);
    EXPECT_EQ(shown.assignment, scene.assignment);
}

// An entry the ledgers would not show (their view reads it by its entry type and assignment) is
// never posted: the save is refused, naming what the entry lacks.
TEST_F(Posting, AnEntryTheLedgersWouldNotShowIsRefusedNamingWhatItLacks)
{
    const QString typeCode = QStringLiteral("V") + scene.tag.left(2);
    // Each case spoils one of the two things an entry needs, the assignment or the entry type, and
    // keeps the other good. A missing assignment and an unknown one give the same message, while
    // an entry type that is absent and one that is unknown give different ones.
    const struct {
        const char* what;
        QString entryType;
        QString assignment;
        QString refusal;
    } cases[] = {
        {"no assignment", typeCode, QString(), QStringLiteral("Falta la Afectación del Asiento Contable !!")},
        {"an assignment that does not exist", typeCode, QStringLiteral("999999"),
         QStringLiteral("Falta la Afectación del Asiento Contable !!")},
        {"an entry type that does not exist", QStringLiteral("XYZ"), scene.assignment,
         QStringLiteral("Tipo de Asiento Contable Inexistente (XYZ) !!")},
        {"no entry type", QString(), scene.assignment,
         QStringLiteral("El Tipo de Comprobante no Indica el Tipo de Asiento Contable !!")},
    };
    for (const auto& c : cases) {
        // An absent entry type is written as SQL Null and not as an empty text, so the quotes are
        // added only when there is a code.
        run(QStringLiteral("update [TIPOCOMP_CONT] set tasi_tcc = %1 where tcom_rgt = %2")
                .arg(c.entryType.isEmpty() ? QStringLiteral("Null")
                                           : QLatin1Char('\'') + c.entryType + QLatin1Char('\''))
                .arg(scene.type));
        DocumentView view = scene.invoice();
        view.fields.insert(QStringLiteral("Afec_cbx"), c.assignment);
        QString refused;
        EXPECT_FALSE(Gene_asie(view, scene.document, EntryMode::Document, QStringLiteral("P"), nullptr, &refused))
            << c.what;
        EXPECT_EQ(refused, c.refusal) << c.what;
        // A refusal must leave no entry behind. The count takes in the whole table, so this test
        // needs a database that has no entries when it starts.
        EXPECT_EQ(q(QStringLiteral("select count(*) from [ASIENTOS_PRIN]")), QStringLiteral("0")) << c.what;
    }
    // Both known: posted, and the entries' view holds it.
    run(QStringLiteral("update [TIPOCOMP_CONT] set tasi_tcc = '%1' where tcom_rgt = %2").arg(typeCode).arg(scene.type));
    // With both in order the same scene posts, which shows that the refusals above came from the
    // spoiled values and not from something else in the scene.
    ASSERT_TRUE(Gene_asie(scene.invoice(), scene.document, EntryMode::Document, QStringLiteral("P")));
    EXPECT_EQ(q(QStringLiteral("select count(*) from ASIENTOS_VIEW v join [COMPROBA_PRIN] c on c.asie_rgt = "
                               "v.asie_rgx where c.comp_rgt = %1")
                    .arg(scene.document)),
              QStringLiteral("1"));
}

// An entry with lines that the server does not record (a server side that posts nothing for the
// type) is no silent success: the save is refused, naming the document.
TEST_F(Posting, AnEntryTheServerDoesNotRecordRefusesTheSave)
{
    // PostgreSQL replaces a function only when the argument types are the same; with others it
    // would add a second function beside it and this test would reach the old one. The change
    // belongs to the open transaction and goes with its rollback. If it were committed, later
    // tests would post nothing.
    run(QStringLiteral("create or replace function public.ASIENTOS_ACTU(p_comp integer, p_afec integer, p_refe "
                       "varchar, p_deta varchar, p_entr text, p_infl smallint default null) returns integer language "
                       "sql as $$ select 0 $$"));
    QString refused;
    EXPECT_FALSE(
        Gene_asie(scene.invoice(), scene.document, EntryMode::Document, QStringLiteral("P"), nullptr, &refused));
    // The returned 0 is what counts as not recorded. The message names the document by type code,
    // point and number, "FZP 0002-00000015".
    EXPECT_EQ(refused, QStringLiteral("No se Registró el Asiento Contable del Comprobante F") + scene.tag.left(2)
                           + QStringLiteral(" 0002-00000015, No se Registró Ningún Cambio !!"));
}

// A companion cash document posts with the influence of the form that made it, though its own
// type posts nothing.
TEST_F(Posting, ACompanionPostsWithTheFormsInfluence)
{
    // Sets the influence to 0 in the database alone; the view from invoice() still says 1. An
    // entry can therefore be posted only if the companion goes by the view.
    run(QStringLiteral("update [TIPOCOMP_PRIN] set cont_tcm_infl = 0 where tcom_rgt = %1").arg(scene.type));
    QStringList value(19);
    value[0] = QStringLiteral("I");
    value[9] = QStringLiteral("P");
    value[10] = QStringLiteral("1210");
    value[14] = QStringLiteral("1111") + scene.tag;
    // The value of 1210 equals the invoice's total, so once the taxes are emptied the two
    // companion lines balance.
    DocumentView view = scene.invoice();
    view.lists.insert(QStringLiteral("Impu_lvw"), {});
    view.lists.insert(QStringLiteral("Vaco_lvw"), {value});
    Entry posted;
    ASSERT_TRUE(Gene_asie(view, scene.document, EntryMode::Companion, QStringLiteral("P"), &posted));
    // "order by 1" sorts by the composed text, which begins with the account, so 1110 comes before
    // 1111 whatever order the lines were posted in.
    EXPECT_EQ(rows(QStringLiteral("select left(k.cuen_cta, 4) || ' ' || c.debe_asc || ' ' || c.habe_asc from "
                                  "[COMPROBA_PRIN] p join [ASIENTOS_CUEN] c on c.asie_rgt = p.asie_rgt join "
                                  "[CUENTAS_PRIN] k on k.cuen_rgt = c.cuen_rgt where p.comp_rgt = %1 order by 1")
                       .arg(scene.document)),
              QStringLiteral("1110 0.00 1210.00;1111 1210.00 0.00"));
}

TEST_F(Posting, AReSaveCancelsTheEntryAndPostsTheDocumentAsChanged)
{
    ASSERT_TRUE(Gene_asie(scene.invoice(), scene.document, EntryMode::Document, QStringLiteral("P")));
    // Read before the re-save, because afterwards the document points at the new entry and the old
    // key could no longer be found through it.
    const QString first =
        q(QStringLiteral("select asie_rgt from [COMPROBA_PRIN] where comp_rgt = %1").arg(scene.document));
    // "Abrir": the parts are cleared (the header rewritten as the save does), then posted again.
    bool failed = true;
    // Clearing also takes away the amounts row of the document, so it has to be inserted again
    // before the posting, as a save would do.
    docwriters::Borr_comp(QStringLiteral("Abrir"), scene.document, &failed);
    ASSERT_FALSE(failed);
    run(QStringLiteral("insert into [COMPROBA_IMPO] (comp_rgt, mone_coi, pari_coi) values (%1, 'P', 1)")
            .arg(scene.document));
    DocumentView changed = scene.invoice();
    changed.fields.insert(QStringLiteral("Comm_bar"), QStringLiteral("Abrir"));
    // The new total is 1,000 of sales and 331 of tax, so that the changed document still balances.
    changed.fields.insert(QStringLiteral("Tota_trb"), QStringLiteral("1.331,00"));
    changed.lists.insert(QStringLiteral("Impu_lvw"),
                         {Scene::tax(QStringLiteral("331"), QStringLiteral("2140") + scene.tag)});
    ASSERT_TRUE(Gene_asie(changed, scene.document, EntryMode::Document, QStringLiteral("P")));
    const QString second =
        q(QStringLiteral("select asie_rgt from [COMPROBA_PRIN] where comp_rgt = %1").arg(scene.document));
    // The old entry is not rewritten: it keeps its key and its number 42 and is marked as
    // cancelled, while the changed document gets another entry with number 43. A cancelled entry
    // does not give its number back.
    EXPECT_NE(first, second);
    EXPECT_EQ(q(QStringLiteral("select (anul is not null)::text || '/' || nume_asi from [ASIENTOS_PRIN] "
                               "where asie_rgt = %1")
                    .arg(first)),
              QStringLiteral("true/00000042"));
    EXPECT_EQ(
        q(QStringLiteral("select (anul is null)::text || '/' || nume_asi from [ASIENTOS_PRIN] where asie_rgt = %1")
              .arg(second)),
        QStringLiteral("true/00000043"));
    EXPECT_EQ(rows(QStringLiteral("select concat_ws(' ', debe_asc, habe_asc) from [ASIENTOS_CUEN] "
                                  "where asie_rgt = %1 order by item_asc")
                       .arg(second)),
              QStringLiteral("1331.00 0.00;0.00 331.00;0.00 1000.00"));
}

TEST_F(Posting, AShownEntryReadsBackWithItsAssignment)
{
    // An assignment other than the scene's, so that reading it back shows it came from the view
    // and was not a fixed one.
    const QString assignment =
        q(QStringLiteral("insert into [AFECTACI_PRIN] (afec_afe, nomb_afe) values ('GEN', 'GENERAL') "
                         "returning afec_rgt"));
    DocumentView view = scene.invoice();
    view.fields.insert(QStringLiteral("Afec_cbx"), assignment);
    // A typed detail takes the place of the composed "FACTURA B, A CLIENTE UNO".
    view.fields.insert(QStringLiteral("Dasi_trb"), QStringLiteral("VENTA DE MARZO"));
    ASSERT_TRUE(Gene_asie(view, scene.document, EntryMode::Document, QStringLiteral("P")));
    const int entry =
        q(QStringLiteral("select asie_rgt from [COMPROBA_PRIN] where comp_rgt = %1").arg(scene.document)).toInt();
    const PostedEntry shown = Asie_lee(entry);
    ASSERT_TRUE(shown.found);
    EXPECT_EQ(shown.date, QStringLiteral("10/03/2026"));
    EXPECT_EQ(shown.assignment, assignment);
    EXPECT_EQ(shown.detail, QStringLiteral("VENTA DE MARZO"));
    // The lines read back match those that Asie_arm proposes for this invoice, in order, sides and
    // signed amounts.
    EXPECT_EQ(shape(shown.lines), QStringLiteral("1110  1210.00 0.00 1210.00;2140  0.00 210.00 -210.00;"
                                                 "4110  0.00 1000.00 -1000.00"));
}

TEST_F(Posting, EntryNumbersWithAndWithoutANumerator)
{
    const QString type = QStringLiteral("V") + scene.tag.left(2);
    // The last argument is the operation. "C" tells the next number without taking it, which is
    // why "S" right after it also gives 42; "S" takes the number and moves the numerator on. "E"
    // gives a number back and returns 0.
    EXPECT_EQ(Asie_num(QStringLiteral("Z"), type, QString(), QStringLiteral("C")), 42);
    EXPECT_EQ(Asie_num(QStringLiteral("Z"), type, QString(), QStringLiteral("S")), 42);
    // 40 is not the last number taken, so giving it back changes nothing and the next one is still
    // 43. Giving back 42, which is the last, makes 42 the next number again.
    EXPECT_EQ(Asie_num(QStringLiteral("Z"), type, QStringLiteral("40"), QStringLiteral("E")), 0);
    EXPECT_EQ(Asie_num(QStringLiteral("Z"), type, QString(), QStringLiteral("C")), 43);
    EXPECT_EQ(Asie_num(QStringLiteral("Z"), type, QStringLiteral("42"), QStringLiteral("E")), 0);
    EXPECT_EQ(Asie_num(QStringLiteral("Z"), type, QString(), QStringLiteral("C")), 42);
    run(QStringLiteral("update [TIPOASIE_PRIN] set nume_tas = Null where tasi_tas = '%1'").arg(type));
    // An entry type without a numerator answers -1, which differs from the 0 returned by "E".
    EXPECT_EQ(Asie_num(QStringLiteral("Z"), type, QString(), QStringLiteral("S")), -1);
}

TEST(EntryPacket, OneRowPerLineInListOrder)
{
    // Lines start with an empty centre and zero amounts, so the packet shows what unset members
    // turn into: nothing between the bars for the centre and 0.00 for an amount.
    Entry entry(2);
    entry[0].account = QStringLiteral("1110000000");
    entry[0].debit = dec("1210");
    entry[0].original = dec("1210");
    entry[1].account = QStringLiteral("4110000000");
    entry[1].centre = QStringLiteral("ADM");
    // A half cent, to fix the rounding: 1210.005 goes out as 1210.01, where rounding to the even
    // digit would give 1210.00.
    entry[1].credit = dec("1210.005");
    entry[1].original = dec("-1210");
    // The order within the braces is account, centre, debit, credit and signed own amount, always
    // with a decimal point and two decimals. The two lines do not balance, and the packet is
    // written all the same; it formats and does not check.
    EXPECT_EQ(Pqt_asi(entry),
              QStringLiteral("{1110000000||1210.00|0.00|1210.00}{4110000000|ADM|0.00|1210.01|-1210.00}"));
}

// ---- the accounting tab of the form

class PostingTab : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // The serial is padded to four digits, "ZF0001" for the first test, which keeps the tag at
        // six characters and the account codes at ten.
        scene.tag = QStringLiteral("ZF%1").arg(++serial, 4, 10, QLatin1Char('0'));
        scene.build();
        form = std::make_unique<FrmGENE>();
        // The boxes of the other tabs this one reads, where they are not built yet.
        const DocumentView invoice = scene.invoice();
        // Puts each field of the invoice into the box of that name. A box that is not there is
        // created as a child of the form so that lookups by name find it; a widget of another kind
        // under that name, such as a combo, is left alone. The action is skipped and set through
        // Acci_mar below.
        for (auto it = invoice.fields.cbegin(); it != invoice.fields.cend(); ++it) {
            if (it.key() == QLatin1String("Comm_bar"))
                continue;
            auto* box = form->findChild<QLineEdit*>(it.key());
            if (!box && !form->findChild<QWidget*>(it.key())) {
                box = new QLineEdit(form.get());
                box->setObjectName(it.key());
            }
            if (box)
                box->setText(it.value());
        }
        auto* assignment = form->findChild<QComboBox*>(QStringLiteral("Afec_cbx"));
        // The assignment is held in a combo, which the loop above does not fill. The entry must be
        // added before it can be selected by its key.
        Agre_cbx(assignment, QStringLiteral("GENERAL DE VENTAS"), scene.assignment);
        Sele_cbx(assignment, scene.assignment);
        form->Acci_mar(QStringLiteral("Nuevo"));
        // In Qt a disabled parent disables its children, and click() on a disabled button does
        // nothing.
        form->Datos()->setEnabled(true);
    }
    void TearDown() override
    {
        // The form is destroyed while the base fixture is still set up. Left to the destructor, it
        // would go only after TearDown had finished.
        form.reset();
        FormTest::TearDown();
    }
    QTreeWidget* list() const { return find<QTreeWidget>(form.get(), "Cuen_lvw"); }
    QPushButton* button() const { return find<QPushButton>(form.get(), "Asiento"); }

    // Static, because each test gets a new fixture object and an ordinary member would start from
    // 0 every time.
    static inline int serial = 0;
    Scene scene;
    std::unique_ptr<FrmGENE> form;
};

TEST_F(PostingTab, VerAsientoShowsTheProposalAndOcultarHidesIt)
{
    inicio().Fevl_par = QStringLiteral("#,##0.00");
    // isHidden() tells whether the list itself was hidden. The fixture does not show the form, and
    // isVisible() would be false for any child of a form that is not shown.
    ASSERT_TRUE(list()->isHidden());
    button()->click();
    EXPECT_EQ(button()->text(), QStringLiteral("Ocultar"));
    EXPECT_FALSE(list()->isHidden());
    ASSERT_EQ(list()->topLevelItemCount(), 1); // no article grid here: the total line alone
    EXPECT_EQ(list()->topLevelItem(0)->text(2), QStringLiteral("1110") + scene.tag);
    EXPECT_EQ(list()->topLevelItem(0)->text(4), QStringLiteral("DEUDORES POR VENTAS"));
    // Columns 5 and 6 are debit and credit. The mask set above gives "1.210,00" for the debit, a
    // zero credit is left blank, and the parity in column 10 keeps its six decimals.
    EXPECT_EQ(list()->topLevelItem(0)->text(5), QStringLiteral("1.210,00"));
    EXPECT_EQ(list()->topLevelItem(0)->text(6), QString());
    EXPECT_EQ(list()->topLevelItem(0)->text(10), QStringLiteral("1,000000"));
    button()->click();
    EXPECT_EQ(button()->text(), QStringLiteral("Ver Asiento"));
    EXPECT_TRUE(list()->isHidden());
}

TEST_F(PostingTab, VerAsientoTellsWhenTheTypePostsNothingOrAnAmountHasNoAccount)
{
    // A type without accounting influence: told, and no empty list is shown.
    find<QLineEdit>(form.get(), "Cont_trb_infl")->setText(QStringLiteral("0"));
    // The message comes up during click(), so its text has to be expected before the button is
    // pressed.
    scriptedUi().expect(QStringLiteral("El Tipo de Comprobante no Genera Asiento Contable !!"));
    button()->click();
    EXPECT_TRUE(list()->isHidden());
    EXPECT_EQ(button()->text(), QStringLiteral("Ver Asiento"));

    // The total without account: the entry is shown without it, and the user is told.
    find<QLineEdit>(form.get(), "Cont_trb_infl")->setText(QStringLiteral("1"));
    // Without its account the total cannot become a line, and this form has no other amounts. The
    // list is therefore empty but still shown, unlike the case above, where it stays hidden.
    find<QLineEdit>(form.get(), "Cuen_trb_tota")->clear();
    scriptedUi().expect(QStringLiteral("Hay Importes sin Cuenta Contable, No es Posible Generar el Asiento !!"));
    button()->click();
    EXPECT_FALSE(list()->isHidden());
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    EXPECT_EQ(button()->text(), QStringLiteral("Ocultar"));
}

TEST_F(PostingTab, ANewDocumentEmptiesTheEntry)
{
    button()->click();
    // Typed after the entry is shown, so that clearing the sections has both a list and a box to
    // empty.
    find<QLineEdit>(form.get(), "Refe_trb")->setText(QStringLiteral("OTRA"));
    for (DocumentSection* s : form->sections())
        s->clearDocument();
    EXPECT_TRUE(list()->isHidden());
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    EXPECT_EQ(button()->text(), QStringLiteral("Ver Asiento"));
    EXPECT_TRUE(find<QLineEdit>(form.get(), "Refe_trb")->text().isEmpty());
}

TEST_F(PostingTab, AnAmountShownThroughAMaskPostsItsExactValue)
{
    auto* taxes = form->findChild<QTreeWidget*>(QStringLiteral("Impu_lvw"));
    if (!taxes) {
        taxes = new QTreeWidget(form.get());
        taxes->setObjectName(QStringLiteral("Impu_lvw"));
    }
    taxes->setColumnCount(9);
    taxes->clear();
    auto* tax = new QTreeWidgetItem(taxes);
    // The cell keeps the exact 1234.56 as its value and shows "1.235" through a mask without
    // decimals. Posting from the text would record 1235.
    setCell(tax, 4, QVariant::fromValue(dec("1234.56")), QStringLiteral("#,##0"));
    setCell(tax, 6, QStringLiteral("2140") + scene.tag);
    // Confirms that the shown text really has lost the cents; otherwise the check after the save
    // would prove nothing.
    ASSERT_EQ(tax->text(4), QStringLiteral("1.235"));
    ASSERT_TRUE(Gene_asie(*form, scene.document));
    // The first credit belongs to the total line, which is a debit, hence 0. The amounts are read
    // here as numeric columns and come out as "0" and "1234,56"; where the query itself turns them
    // to text they read "0.00".
    EXPECT_EQ(rows(QStringLiteral("select a.habe_asc from [ASIENTOS_CUEN] a join [COMPROBA_PRIN] c "
                                  "on c.asie_rgt = a.asie_rgt where c.comp_rgt = %1 order by a.item_asc")
                       .arg(scene.document)),
              QStringLiteral("0;1234,56"));
}

TEST_F(PostingTab, TheSavePostsTheDocumentAsSavedNotTheEntryLastShown)
{
    button()->click();
    ASSERT_EQ(list()->topLevelItemCount(), 1);
    // The total changes after the entry was shown; the save posts the new figure.
    form->findChild<QLineEdit*>(QStringLiteral("Tota_trb"))->setText(QStringLiteral("1.331,00"));
    // Posting from the form takes the boxes as they are now, so the debit is 1331 and not the 1210
    // on show. The list is refilled as well, which the check of its stored value confirms.
    ASSERT_TRUE(Gene_asie(*form, scene.document));
    EXPECT_EQ(rows(QStringLiteral("select a.debe_asc from [ASIENTOS_CUEN] a join [COMPROBA_PRIN] c "
                                  "on c.asie_rgt = a.asie_rgt where c.comp_rgt = %1 order by a.item_asc")
                       .arg(scene.document)),
              QStringLiteral("1331"));
    EXPECT_EQ(list()->topLevelItem(0)->data(5, CellRole::Value).value<Decimal>(), dec("1331"));

    // Shown again as the saved document: its entry, the button hidden.
    const int entry =
        q(QStringLiteral("select asie_rgt from [COMPROBA_PRIN] where comp_rgt = %1").arg(scene.document)).toInt();
    // Gives the posted entry an assignment that was created after the form was built. The next
    // update finds it as the highest key.
    run(QStringLiteral("insert into [AFECTACI_PRIN] (afec_afe, nomb_afe) values ('X%1', 'OTRA')").arg(serial));
    run(QStringLiteral("update [ASIENTOS_DETA] set afec_rgt = (select max(afec_rgt) from [AFECTACI_PRIN]) "
                       "where asie_rgt = %1")
            .arg(entry));
    // Emptied first, so that the line counted below can only have come from Asie_mue.
    list()->clear();
    Asie_mue(*form, entry);
    EXPECT_TRUE(button()->isHidden());
    EXPECT_EQ(list()->topLevelItemCount(), 1);
    EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("Fasi_trb"))->text(), QStringLiteral("10/03/2026"));
}

// ---- the printed sheet

class Printing : public FormTest {
protected:
    // What one output pass looked like when it ran: the filled workbook as bytes, the target and
    // the mail subject. Bytes are kept because the passes are compared after the run is over.
    struct Pass {
        QByteArray book;
        QString target, subject;
    };
    void SetUp() override
    {
        FormTest::SetUp();
        scene.tag = QStringLiteral("ZI%1").arg(++serial, 4, 10, QLatin1Char('0'));
        scene.build();
        run(QStringLiteral("insert into [TIPOENTI_PRIN] (tent_ten, nomb_ten) select 'CLI', 'CLIENTES' "
                           "where not exists (select 1 from [TIPOENTI_PRIN] where tent_ten = 'CLI')"));
        run(QStringLiteral("update [ENTIDADE_DETA] set dire_end = 'SAN MARTIN 10', mail_end = Null "
                           "where enti_rgt = %1")
                .arg(scene.entity));
        // The type's own template: the page and seven data sheets.
        workbook::Workbook book = workbook::Workbook::blank();
        for (int i = 0; i < 7; ++i)
            book.copySheet(1);
        // The template is binary and goes in as a bound parameter, not as part of the SQL text.
        // The other values are the starting point of the tests: output 2, one copy and ten article
        // lines to a sheet; single tests change them through settings().
        ASSERT_TRUE(Grab_prm(QStringLiteral("update [TIPOCOMP_DETA] set xlts_tcd = $1, sali_tcd = 2, copi_tcd = 1, "
                                            "reng_tcd = 10 where tcom_rgt = $2"),
                             {book.saveBytes().value_or(QByteArray()), scene.type}));
        run(QStringLiteral("insert into [IMPUESTO_PRIN] (impu_imp, nomb_imp) select 'IV21', 'IVA 21%' "
                           "where not exists (select 1 from [IMPUESTO_PRIN] where impu_imp = 'IV21')"));
        run(QStringLiteral("insert into [COMPROBA_IMPU] (comp_rgt, impu_coh, impo_coh_base, alic_coh, impo_coh_dete) "
                           "values (%1, 'IV21', 1000, 21, 210)")
                .arg(scene.document));
        run(QStringLiteral("insert into [COMPVENC_PRIN] (comp_rgt, item_coc, impo_coc, fech_coc_venc, obse_coc) "
                           "values (%1, 1, 1210.5, '2026-04-09', 'UNICA')")
                .arg(scene.document));
        run(QStringLiteral(
            "insert into [TIPOARTI_PRIN] (tart_tar, nomb_tar) values ('ZZI', 'PRUEBA'), ('ESC', 'LIBRE')"));
        run(QStringLiteral("insert into [ARTICULO_PRIN] (arti_art, nomb_art, tart_rgt, tart_art) select 'ART%1', "
                           "'TORNILLO', tart_rgt, tart_tar from [TIPOARTI_PRIN] where tart_tar = 'ZZI' limit 1")
                .arg(serial));
        run(QStringLiteral(
                "insert into [ARTICULO_PRIN] (arti_art, nomb_art, tart_rgt, tart_art) select 'ESC%1', "
                "'SERVICIO A MEDIDA', tart_rgt, tart_tar from [TIPOARTI_PRIN] where tart_tar = 'ESC' limit 1")
                .arg(serial));

        // The step runs once in each output pass, so the length of `passes` is the number of
        // sheets put out. The function holds a pointer to this fixture and must be taken out again
        // in TearDown.
        registerTemplateStep(QStringLiteral("ZERN"), [this](workbook::Workbook& b) {
            const OutputTarget t = currentTarget();
            passes.append({b.saveBytes().value_or(QByteArray()), t.text, t.subject});
        });
        // Copies the workbook in place of a conversion, so no office program is needed. The old
        // file is removed first because QFile::copy does not overwrite.
        outputHooks().convert = [](const QString& input, Office::Kind, const QString& dir, QString*) {
            QDir().mkpath(dir);
            const QString out = dir + QStringLiteral("/") + QFileInfo(input).fileName();
            QFile::remove(out);
            QFile::copy(input, out);
            return out;
        };
        outputHooks().show = [](const QString&, QString*) { return true; };
        outputHooks().print = [](const QString&, const QString&, int, QString*) { return true; };
        outputHooks().send = [](const mail::Settings&, const QString&, const mail::Message&, QString*) { return true; };
        outputHooks().composeMail = [](OutputTarget&) { return false; }; // the placeholder address is not sent
        inicio().Fevl_par = QStringLiteral("#,##0.00");
        // A known target to begin with, which lets the tests check that printing puts it back.
        setTarget(OutputTarget::parse(QStringLiteral("C:/SALIDA.XLS")));
    }
    void TearDown() override
    {
        // An empty function takes the place of the one that points at this fixture, which is about
        // to be destroyed.
        registerTemplateStep(QStringLiteral("ZERN"), {});
        resetOutputHooks();
        plantilla().close();
        FormTest::TearDown();
    }
    // `count` article lines, alternately a coded article and a free-text one.
    void lines(int count)
    {
        for (int i = 1; i <= count; ++i)
            run(QStringLiteral("insert into [COMPARTI_PRIN] (comp_rgt, item_coa, arti_rgt, cant_coa, prec_coa, "
                               "obse_coa) select %1, %2, arti_rgt, %2, 10.5, 'LINEA %2' from [ARTICULO_PRIN] "
                               "where arti_art = '%3%4'")
                    .arg(scene.document)
                    .arg(i)
                    .arg(i % 2 ? QStringLiteral("ART") : QStringLiteral("ESC"))
                    .arg(serial));
    }
    void settings(const QString& set)
    {
        run(QStringLiteral("update [TIPOCOMP_DETA] set %1 where tcom_rgt = %2").arg(set).arg(scene.type));
    }
    // Loads the bytes of a pass into a new workbook. A pass that did not happen gives empty bytes
    // and a recorded failure instead of a bad index. EXPECT is used because ASSERT needs a
    // function that returns void.
    workbook::Workbook book(int pass)
    {
        workbook::Workbook b;
        EXPECT_TRUE(b.loadBytes(passes.value(pass).book));
        return b;
    }
    // A missing sheet gives a text of its own, so it cannot be taken for an empty cell in the
    // tests that expect one.
    static QString cell(workbook::Workbook& b, int sheet, int row, int column)
    {
        workbook::Sheet* s = b.sheet(sheet);
        return s ? s->value(row, column).text() : QStringLiteral("(sin hoja)");
    }

    static inline int serial = 0;
    Scene scene;
    QList<Pass> passes;
};

TEST_F(Printing, TheDataSheetsHoldTheSavedDocument)
{
    lines(2);
    Comp_imp(QStringLiteral("VistaPreliminar"), scene.document, scene.type, 0);
    ASSERT_EQ(passes.size(), 1);
    workbook::Workbook b = book(0);
    const QString type = QStringLiteral("F") + scene.tag.left(2);
    EXPECT_EQ(cell(b, 2, 1, 2), type + QStringLiteral("000000150002"));
    EXPECT_EQ(cell(b, 2, 1, 4), QStringLiteral("FACTURA B"));
    EXPECT_EQ(cell(b, 2, 1, 5), QStringLiteral("0002"));
    EXPECT_EQ(cell(b, 2, 1, 6), QStringLiteral("00000015"));
    EXPECT_EQ(cell(b, 2, 1, 7), QStringLiteral("10/03/2026"));
    EXPECT_EQ(cell(b, 2, 1, 8), QStringLiteral("1"));
    // Sheet number and number of sheets, 1 of 1, joined into "11".
    EXPECT_EQ(cell(b, 2, 1, 9) + cell(b, 2, 1, 10), QStringLiteral("11"));
    EXPECT_EQ(cell(b, 2, 2, 3), QStringLiteral("CLIENTE UNO"));
    EXPECT_EQ(cell(b, 2, 2, 5), QStringLiteral("SAN MARTIN 10"));
    EXPECT_EQ(cell(b, 2, 10, 7), QStringLiteral("1210"));
    // The text alone would be the same for a cell holding the letters "1210"; the kind shows that
    // the amount is stored as a number.
    EXPECT_EQ(b.sheet(2)->value(10, 7).kind(), workbook::Value::Kind::Number);
    EXPECT_FALSE(cell(b, 2, 10, 8).isEmpty());
    EXPECT_EQ(cell(b, 2, 10, 9), QStringLiteral("P"));
    EXPECT_EQ(cell(b, 2, 15, 1) + QLatin1Char('/') + cell(b, 2, 15, 2) + QLatin1Char('/') + cell(b, 2, 15, 5),
              QStringLiteral("IV21/IVA 21%/210"));
    // The due date and amount are expected in their formatted form, "1.210,50" for 1210.5, unlike
    // the plain number in the total.
    EXPECT_EQ(cell(b, 7, 1, 2) + QLatin1Char(' ') + cell(b, 7, 1, 3) + QLatin1Char(' ') + cell(b, 7, 1, 4),
              QStringLiteral("09/04/2026 1.210,50 UNICA"));
    // The coded article keeps its code; the free-text line shows only its name.
    EXPECT_EQ(cell(b, 3, 1, 3), QStringLiteral("ART%1").arg(serial));
    EXPECT_EQ(cell(b, 3, 2, 3), QString());
    EXPECT_EQ(cell(b, 3, 2, 5), QStringLiteral("SERVICIO A MEDIDA"));
    EXPECT_EQ(cell(b, 3, 2, 7) + QLatin1Char('x') + cell(b, 3, 2, 8), QStringLiteral("2x10.5"));
    // The output target is put back.
    EXPECT_EQ(inicio().Sali_par, QStringLiteral("C:/SALIDA.XLS"));
}

TEST_F(Printing, TheAcceptPrintsThroughTheFormsSection)
{
    lines(1);
    FrmGENE form;
    // Checked once the form exists, so an unset hook fails here and not in the call below.
    ASSERT_TRUE(acceptHooks().Comp_imp);
    acceptHooks().Comp_imp(form, QStringLiteral("VistaPreliminar"), scene.document, scene.type, 0);
    EXPECT_EQ(passes.size(), 1);
}

TEST_F(Printing, LongLineSectionsGoOutASheetAtATime)
{
    lines(25);
    Comp_imp(QStringLiteral("VistaPreliminar"), scene.document, scene.type, 0);
    // With ten lines to a sheet, 25 lines need three: 1 to 10, 11 to 20 and 21 to 25. Each pass
    // starts again at row 1, so its first line is p * 10 + 1.
    ASSERT_EQ(passes.size(), 3);
    for (int p = 0; p < 3; ++p) {
        workbook::Workbook b = book(p);
        EXPECT_EQ(cell(b, 2, 1, 9) + QLatin1Char('/') + cell(b, 2, 1, 10), QStringLiteral("%1/3").arg(p + 1));
        EXPECT_EQ(cell(b, 3, 1, 12), QStringLiteral("LINEA %1").arg(p * 10 + 1));
    }
    workbook::Workbook last = book(2);
    EXPECT_EQ(cell(last, 3, 5, 12), QStringLiteral("LINEA 25"));
    for (int r = 6; r <= 10; ++r)
        for (int c = 1; c <= 31; ++c)
            EXPECT_EQ(cell(last, 3, r, c), QString()) << r << "," << c;
}

TEST_F(Printing, WhatIsPrintedByActionTypeAndAuthorisation)
{
    lines(1);
    // Cancelling and deleting print nothing, and a type without output neither.
    Comp_imp(QStringLiteral("Anular"), scene.document, scene.type, 0);
    Comp_imp(QStringLiteral("Eliminar"), scene.document, scene.type, 0);
    settings(QStringLiteral("sali_tcd = 0"));
    Comp_imp(QStringLiteral("VistaPreliminar"), scene.document, scene.type, 0);
    // One check for the three calls above: two actions that never print, and a preview of a type
    // whose output is 0.
    EXPECT_TRUE(passes.isEmpty());

    // On the printer, three copies after one question, numbered 1 to 3.
    settings(QStringLiteral("sali_tcd = 1, copi_tcd = 3"));
    // A single question is expected for the three copies; the copy number in the header then runs
    // from 1 to 3.
    scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Comprobante !!"));
    Comp_imp(QStringLiteral("Nuevo"), scene.document, scene.type, 0);
    ASSERT_EQ(passes.size(), 3);
    for (int p = 0; p < 3; ++p) {
        workbook::Workbook b = book(p);
        EXPECT_EQ(cell(b, 2, 1, 8), QString::number(p + 1));
        EXPECT_EQ(passes[p].target, QStringLiteral("IMPRESORA"));
    }
    // The type's printer takes the printer output; a preview stays on the screen.
    passes.clear();
    settings(QStringLiteral("copi_tcd = 1, impr_tcd = 'LASER DEPOSITO'"));
    // One question for two calls: the print asks, the preview does not, although the type is still
    // set to print and now names a printer.
    scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Comprobante !!"));
    Comp_imp(QStringLiteral("Imprimir"), scene.document, scene.type, 0);
    Comp_imp(QStringLiteral("VistaPreliminar"), scene.document, scene.type, 0);
    ASSERT_EQ(passes.size(), 2);
    EXPECT_EQ(passes[0].target, QStringLiteral("LASER DEPOSITO"));
    EXPECT_EQ(passes[1].target, QStringLiteral("PANTALLA"));

    // Cancelled at the question: nothing.
    passes.clear();
    scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Comprobante !!"), Answer::Cancel);
    Comp_imp(QStringLiteral("Imprimir"), scene.document, scene.type, 0);
    EXPECT_TRUE(passes.isEmpty());

    // By mail, one output to the entity's address, "@" when it has none.
    settings(QStringLiteral("sali_tcd = 3"));
    // The address was set to Null in SetUp, so the target is the bare "@". The subject joins the
    // type's name and the number, without the point of sale.
    Comp_imp(QStringLiteral("Nuevo"), scene.document, scene.type, 0);
    ASSERT_EQ(passes.size(), 1);
    EXPECT_EQ(passes[0].target, QStringLiteral("@"));
    EXPECT_EQ(passes[0].subject, QStringLiteral("FACTURA B 00000015"));

    // A type that prints only authorised documents waits for the authorisation.
    passes.clear();
    // Output 2 asks no question, so the only thing that can hold the sheet back is the
    // authorisation.
    settings(QStringLiteral("sali_tcd = 2, copi_tcd = 1, auto_tcd_impr = 1"));
    Comp_imp(QStringLiteral("Nuevo"), scene.document, scene.type, 0);
    EXPECT_TRUE(passes.isEmpty());
    // Records who authorised and when; the same call as before then puts out one sheet.
    run(QStringLiteral("update [COMPROBA_DETA] set auto_cod_usua = 'JEFE', auto_cod_fech = now() where comp_rgt = %1")
            .arg(scene.document));
    Comp_imp(QStringLiteral("Nuevo"), scene.document, scene.type, 0);
    EXPECT_EQ(passes.size(), 1);
    // Checked after printed, cancelled, mailed and withheld outputs, so none of these paths may
    // leave its own target behind.
    EXPECT_EQ(inicio().Sali_par, QStringLiteral("C:/SALIDA.XLS"));
}

} // namespace
} // namespace velmor::test
