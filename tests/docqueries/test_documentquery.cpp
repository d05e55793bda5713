// The document query's statements on documents saved as the document form saves them: the
// documents view with its totals line (signed by the current account, annulled documents listed
// but not added), the article view's grouping, and the filters that hide documents.
#include "docqueries/logic/documentquery.h"

#include "docqueries/docfixtures.h"
#include "support/dbtest.h"

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using namespace ccom;

QStringList texts(const QList<QueryLine>& lines)
{
    QStringList out;
    for (const QueryLine& l : lines)
        out << (l.key == QLatin1String("0") ? QStringLiteral("0") : QStringLiteral("k")) + QLatin1Char('|')
                   + l.cells.join(QLatin1Char('|'));
    return out;
}

TEST(DocumentQueryArea, EachAreaGivesItsSecondViewAndEntityTypes)
{
    struct Case {
        const char* area;
        const char* def;
        QString second;
        const char* types;
    };
    const Case cases[] = {
        {"MNV", "", Articulos, "('','CLI','CLA','REM')##nomb_ten##"},
        {"COV", "", Valores, "('','CLI','CLA','REM')##nomb_ten##"},
        {"APV", "", Comprobantes, "('','CLI','CLA','REM')##nomb_ten##"},
        {"PAC", "", Valores, "('','PRO','PRA','DES')##nomb_ten##"},
        {"APC", "", Comprobantes, "('','PRO','PRA','DES')##nomb_ten##"},
        {"OPB", "", Valores, "('','CUE')##nomb_ten##"},
        {"RQC", "PRO", Articulos, "('','PRO')##nomb_ten##"},
        {"RQC", "", Articulos, "('')##nomb_ten##"},
        {"MNC", "", Articulos, "('','PRO','PRA','DES')##nomb_ten##"},
        {"IEX", "", Articulos, "('','SEC')##nomb_ten##"},
        {"ZZZ", "", Articulos, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        const AreaSetup s = Area_cfg(QLatin1String(c.area), QLatin1String(c.def));
        EXPECT_EQ(s.second, c.second);
        EXPECT_EQ(s.entityTypes, QLatin1String(c.types));
    }
}

// A sales type that moves the current account up, a credit note that moves it down and a
// delivery note that does not; two customers, one restricted to another user; documents of May.
class DocumentQuery : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        docs::clean();
        invoice = docs::type(QStringLiteral("QFA"), QStringLiteral("FACTURA"), QStringLiteral("QMV"), 1, 1);
        docs::type(QStringLiteral("QNC"), QStringLiteral("NOTA DE CREDITO"), QStringLiteral("QMV"), -1, -1);
        docs::type(QStringLiteral("QRE"), QStringLiteral("REMITO"), QStringLiteral("QMV"), 0, 0);
        docs::entity(QStringLiteral("CLI"), QStringLiteral("Q0001"), QStringLiteral("ÑANDÚ S.A."));
        docs::entity(QStringLiteral("CLI"), QStringLiteral("Q0002"), QStringLiteral("OCULTO"), true);
        screw = docs::article(QStringLiteral("QA1"), QStringLiteral("TORNILLO"));
        text = docs::article(QStringLiteral("QA2"), QStringLiteral("TEXTO LIBRE"), QStringLiteral("ESC"));
    }

    static int doc(const char* type, const char* number, int day, const char* total, const char* entity = "Q0001",
                   const QList<docs::Line>& lines = {})
    {
        return docs::save({.type = QLatin1String(type),
                           .number = QLatin1String(number),
                           .date = QDate(2031, 5, day),
                           .entity = QLatin1String(entity),
                           .total = QLatin1String(total),
                           .lines = lines});
    }

    QueryFilter may() const
    {
        QueryFilter f;
        f.area = QStringLiteral("QMV");
        f.from = QDate(2031, 5, 1);
        f.to = QDate(2031, 5, 31);
        f.userKey = QStringLiteral("1");
        f.quantityMask = QStringLiteral("#####0.00");
        f.priceMask = QStringLiteral("#####0.00");
        return f;
    }

    int invoice = 0, screw = 0, text = 0;
};

TEST_F(DocumentQuery, TotalsLineCountsAndSumsSignedAndLeavesAnnulledDocumentsOut)
{
    doc("QFA", "00000001", 10, "1.234,50");
    doc("QNC", "00000002", 11, "100");
    doc("QRE", "00000003", 12, "50");
    const int annulled = doc("QFA", "00000004", 13, "999");
    const int stamped = doc("QFA", "00000005", 14, "7");
    // Annulled by the document form (its detail and amounts go), and one annulled with its amount
    // left in place: neither is added to the totals line.
    EXPECT_EQ(docwriters::Borr_comp(QStringLiteral("Anular"), annulled).isEmpty(), false);
    docs::run(QStringLiteral("update [COMPROBA_PRIN] set anul = now() where comp_rgt = %1").arg(stamped));

    QueryFilter f = may();
    EXPECT_EQ(texts(Cons_cmp(View::Documents, f)),
              (QStringList{"k|14/05/2031|QFA|0001-00000005|Q0001|A N U L A D O|7,00||||",
                           "k|13/05/2031|QFA|0001-00000004|Q0001|A N U L A D O|||||",
                           "k|12/05/2031|QRE|0001-00000003|Q0001|ÑANDÚ S.A.|50,00||||",
                           "k|11/05/2031|QNC|0001-00000002|Q0001|ÑANDÚ S.A.|100,00||||",
                           "k|10/05/2031|QFA|0001-00000001|Q0001|ÑANDÚ S.A.|1.234,50||||", "0|||3|||1.384,50||||"}));

    // Signed by the current account: the credit note lowers the total, a type of sign 0 counts +1.
    f.signedAmounts = true;
    const QList<QueryLine> signedLines = Cons_cmp(View::Documents, f);
    EXPECT_EQ(signedLines[3].cells[5], QStringLiteral("-100,00"));
    EXPECT_EQ(signedLines.last().cells[5], QStringLiteral("1.184,50"));

    // Nothing in the period: the totals line alone, "0" documents and no amount.
    f.from = f.to = QDate(2031, 6, 1);
    EXPECT_EQ(texts(Cons_cmp(View::Documents, f)), (QStringList{"0|||0|||||||"}));
}

TEST_F(DocumentQuery, FiltersHideDocumentsOfOtherTypesBranchesAndHiddenOrMissingEntities)
{
    doc("QFA", "00000001", 10, "10");
    doc("QRE", "00000002", 10, "20");
    doc("QFA", "00000003", 10, "30", "Q0002");
    doc("QFA", "00000004", 10, "40", "");
    docs::save({.type = QStringLiteral("QFA"),
                .number = QStringLiteral("00000005"),
                .date = QDate(2031, 5, 10),
                .entity = QStringLiteral("Q0001"),
                .total = QStringLiteral("50"),
                .branch = QStringLiteral("2")});
    const auto count = [this](const QueryFilter& f) { return Cons_cmp(View::Documents, f).last().cells[2]; };

    QueryFilter f = may();
    // The restricted customer's and the entity-less documents are in no view.
    EXPECT_EQ(count(f), QStringLiteral("3"));
    f.types = QStringLiteral("('','QRE')##tcom_tcm##");
    EXPECT_EQ(count(f), QStringLiteral("1"));
    f = may();
    f.branch = QStringLiteral("2");
    EXPECT_EQ(count(f), QStringLiteral("1"));
    // A user offered no "<TODAS>" and no branch chosen sees only the branches offered: none, nothing.
    f.branch = BranchScope();
    f.branch.every = false;
    f.branch.offered = {QString(), QStringLiteral("1")};
    EXPECT_EQ(count(f), QStringLiteral("2"));
    f.branch.offered.clear();
    EXPECT_EQ(count(f), QStringLiteral("0"));
    // A picked market list holding "(0)" sets no market condition; another one does.
    f = may();
    f.markets = QStringLiteral("(0)##nomb_mer##");
    EXPECT_EQ(count(f), QStringLiteral("3"));
    f.markets = QStringLiteral("(0,7)##nomb_mer##");
    EXPECT_EQ(count(f), QStringLiteral("0"));
    // An end date without a time is midnight of that day; a start time switches to the saving moment.
    f = may();
    f.to = QDate(2031, 5, 10);
    EXPECT_EQ(count(f), QStringLiteral("3"));
    f.timeFrom = QStringLiteral("00:00");
    f.timeTo = QStringLiteral("23:59");
    f.from = f.to = QDate::currentDate();
    EXPECT_EQ(count(f), QStringLiteral("3"));
    EXPECT_TRUE(Cons_sql(View::Documents, f).contains(QLatin1String("[COMPROBA_PRIN].alta between")));
}

TEST_F(DocumentQuery, ArticleLinesGroupByDocumentWithPendingAndRepeatedHeaders)
{
    doc("QFA", "00000001", 10, "10", "Q0001", {{screw, "2", "5"}, {text, "1", "0"}, {screw, "3", "1,5"}});
    doc("QFA", "00000002", 11, "20", "Q0001", {{screw, "4", "2,25"}});
    doc("QRE", "00000003", 9, "0", "Q0001", {{screw, "1", "0"}});
    doc("QNC", "00000004", 8, "0", "Q0001", {{screw, "1", "0"}});
    doc("QRE", "00000005", 12, "0");

    QueryFilter f = may();
    const QList<QueryLine> lines = Cons_cmp(View::Articles, f);
    // The free-text line shows no code; zero pending and prices leave their cells empty; a
    // document without lines is not in this view.
    EXPECT_EQ(texts(lines), (QStringList{"k|11/05/2031|QFA|0001-00000002|Q0001|ÑANDÚ S.A.|QA1|TORNILLO|4,00|4,00|2,25|",
                                         "k|10/05/2031|QFA|0001-00000001|Q0001|ÑANDÚ S.A.|QA1|TORNILLO|2,00|2,00|5,00|",
                                         "k|||||||TEXTO LIBRE|1,00|1,00||", "k||||||QA1|TORNILLO|3,00|3,00|1,50|",
                                         "k|09/05/2031|QRE|0001-00000003|Q0001|ÑANDÚ S.A.|QA1|TORNILLO|1,00|||",
                                         "k|08/05/2031|QNC|0001-00000004|Q0001|ÑANDÚ S.A.|QA1|TORNILLO|1,00|-1,00||"}));
    QList<bool> blue;
    for (const QueryLine& l : lines)
        blue << l.blue;
    EXPECT_EQ(blue, (QList<bool>{true, false, false, false, true, false}));

    // Only lines still pending (above zero), each repeating its document's header cells.
    f.repeatHeader = true;
    f.pending = true;
    const QList<QueryLine> pending = Cons_cmp(View::Articles, f);
    ASSERT_EQ(pending.size(), 4);
    EXPECT_EQ(pending[3].cells.mid(0, 5).join(QLatin1Char('|')),
              QStringLiteral("10/05/2031|QFA|0001-00000001|Q0001|ÑANDÚ S.A."));
    f.pending = false;
    f.articleTypes = QStringLiteral("not ('','ESC')##nomb_tar##");
    EXPECT_EQ(Cons_cmp(View::Articles, f).size(), 5);
}

TEST_F(DocumentQuery, AppliedDueDatesShowOnTheSideOfTheAppliedDocumentsAccount)
{
    const int sold = doc("QFA", "00000001", 2, "121");
    const int delivered = doc("QRE", "00000002", 3, "50");
    for (const int key : {sold, delivered}) {
        EXPECT_TRUE(docwriters::Grab_ven({{QString(), QStringLiteral("30/05/2031"), QStringLiteral("121"), QString()}},
                                         QStringLiteral("QMV"), {}, QDate(2031, 5, 2), key));
    }
    docs::type(QStringLiteral("QRC"), QStringLiteral("RECIBO"), QStringLiteral("QCV"), -1);
    const int receipt = docs::save({.type = QStringLiteral("QRC"),
                                    .number = QStringLiteral("00000009"),
                                    .date = QDate(2031, 5, 20),
                                    .entity = QStringLiteral("Q0001"),
                                    .total = QStringLiteral("100")});
    docwriters::Rows applied;
    for (const int key : {sold, delivered}) {
        QStringList r(12);
        r[4] = QStringLiteral("1");
        r[6] = QStringLiteral("100");
        r[11] = QString::number(key);
        applied << r;
    }
    EXPECT_TRUE(docwriters::Grab_apl(applied, receipt));

    QueryFilter f = may();
    f.area = QStringLiteral("QCV");
    // A type off the current account leaves both sides empty.
    EXPECT_EQ(texts(Cons_cmp(View::Applications, f)),
              (QStringList{"k|20/05/2031|QRC|0001-00000009|Q0001|ÑANDÚ S.A.|QFA|0001|00000001|1|30/05/2031|100,00||",
                           "k||||||QRE|0001|00000002|1|30/05/2031|||"}));
    // The values views of both forms run on documents without values and list nothing.
    EXPECT_TRUE(Cons_cmp(View::Values, f).isEmpty());
}

} // namespace
} // namespace velmor::test
