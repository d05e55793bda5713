// The taxes' rules without their windows: what a book of a period gathers and how it is kept,
// the links and code lists of a tax and a category, and the layout of a liquidation type.
#include "core/decimal.h"
#include "core/recordset.h"
#include "support/dbtest.h"
#include "taxes/logic/liqtypes.h"
#include "taxes/logic/taxbook.h"
#include "taxes/logic/taxlinks.h"
#include "taxes/logic/taxliquidations.h"

namespace velmor::test {
namespace {

class TaxLogic : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        clear();
    }
    // The tables the rules read, emptied of what the environment brings.
    static void clear()
    {
        for (const char* t : {"LIQUIMPU_COMP", "LIQUIMPU_IMPO", "LIQUIMPU_PRIN", "TIPOLIQI_TCOM", "TIPOLIQI_COLU",
                              "TIPOLIQI_IMPU", "TIPOLIQI_PRIN", "COMPROBA_IMPU", "COMPROBA_IMPO", "IMPUESTO_CTIM",
                              "IMPUESTO_RELA", "IMPUESTO_PRIN", "COMPARTI_PRIN", "CATEIMPO_PRIN"})
            ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
    }
    static QString q(const QString& sql) { return Rspt_sql(sql); }
    static void run(const QString& sql) { ASSERT_TRUE(Grab_sql(sql)) << sql.toStdString(); }

    // A document type, with a tax category unless told.
    static int typeOf(const QString& code, bool withCategory = true, bool cancelled = false)
    {
        const int key = q(QStringLiteral("insert into [TIPOCOMP_PRIN] (tcom_tcm, nomb_tcm, anul) values ('%1', "
                                         "'TIPO %1', %2) returning tcom_rgt")
                              .arg(code, cancelled ? QStringLiteral("now()") : QStringLiteral("Null")))
                            .toInt();
        Grab_sql(QStringLiteral("delete from [TIPOCOMP_DETA] where tcom_rgt = %1").arg(key));
        Grab_sql(QStringLiteral("insert into [TIPOCOMP_DETA] (tcom_rgt, ctim_rgt) values (%1, %2)")
                     .arg(key)
                     .arg(withCategory ? q(QStringLiteral("insert into [CATEIMPO_PRIN] (ctim_cti, nomb_cti, "
                                                          "tcti_cti) values ('%1', 'CAT %1', 'T') returning ctim_rgt")
                                               .arg(key % 10000, 4, 10, QLatin1Char('0')))
                                       : QStringLiteral("Null")));
        return key;
    }
    // A document of the type at `date` with its total and one line of tax 0001 (base, amount).
    static int document(int type, const char* date, const char* base, const char* amount, bool cancelled = false)
    {
        const int key =
            q(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, tcom_rgt, tcom_com, punt_com, nume_com, "
                             "fech_com, anul) select 'A', 'T' || coalesce(max(comp_rgt), 0) + 1, %1, 'FAX', '0001', "
                             "lpad((coalesce(max(comp_rgt), 0) + 1)::text, 8, '0'), '%2', %3 from [COMPROBA_PRIN] "
                             "returning comp_rgt")
                  .arg(type)
                  .arg(QLatin1String(date), cancelled ? QStringLiteral("now()") : QStringLiteral("Null")))
                .toInt();
        Grab_sql(QStringLiteral("delete from [COMPROBA_IMPO] where comp_rgt = %1").arg(key));
        Grab_sql(QStringLiteral("insert into [COMPROBA_IMPO] (comp_rgt, tota_coi, pari_coi) values (%1, %2, 1)")
                     .arg(key)
                     .arg(QLatin1String(base)));
        Grab_sql(QStringLiteral("insert into [COMPROBA_IMPU] (comp_rgt, impu_coh, impo_coh_base, alic_coh, "
                                "impo_coh_dete) values (%1, '0001', %2, 21, %3)")
                     .arg(key)
                     .arg(QLatin1String(base), QLatin1String(amount)));
        return key;
    }
    // January's type 0001 (one column, the amount of tax 0001) and its documents: the last minute
    // of December, the first of January, a cancelled one, one without tax amount, the last minute
    // of January and the first of February.
    void january(bool bounded = false)
    {
        run(QStringLiteral("insert into [IMPUESTO_PRIN] (impu_imp, nomb_imp) values ('0001', 'IVA 21')"));
        const int sale = typeOf(bounded ? QStringLiteral("FAB") : QStringLiteral("FAX"));
        run(QStringLiteral("insert into [TIPOLIQI_PRIN] (tlqi_tli, nomb_tli, acot_tli) values ('0001', 'IVA', %1)")
                .arg(bounded ? 1 : 0));
        run(QStringLiteral("insert into [TIPOLIQI_TCOM] (tlqi_tlt, tcom_rgt, acti_tlt) values ('0001', %1, 1)")
                .arg(sale));
        run(QStringLiteral("insert into [TIPOLIQI_COLU] (tlqi_tlc, colu_tlc, nomb_tlc, anch_tlc) values "
                           "('0001', 1, 'IVA', 1000)"));
        run(QStringLiteral("insert into [TIPOLIQI_IMPU] (tlqi_tlm, colu_tlm, secu_tlm, impu_tlm, cori_tlm) values "
                           "('0001', 1, '0001', '0001', 'I')"));
        docs = {document(sale, "2026-12-31 23:59", "100", "21"),   document(sale, "2027-01-01 00:00", "10", "2.10"),
                document(sale, "2027-01-15", "50", "10.50", true), document(sale, "2027-01-20", "30", "0"),
                document(sale, "2027-01-31 23:59", "20", "4.20"),  document(sale, "2027-02-01 00:00", "40", "8.40")};
    }
    BookSelection selection(const QString& number = QStringLiteral("00000001")) const
    {
        BookSelection s;
        s.type = QStringLiteral("0001");
        s.number = number;
        s.from = QStringLiteral("20270101");
        s.to = QStringLiteral("20270131");
        s.bounded = Libr_aco(s.type);
        return s;
    }
    // The book's rows: the document's place in `docs`, its entity and its column.
    QStringList book(const QString& sql) const
    {
        QStringList out;
        for (Recordset rs = Abre_rst(sql); rs.isOpen() && !rs.eof(); rs.moveNext())
            out << QStringLiteral("d%1|%2|%3")
                       .arg(docs.indexOf(rs.field(0).toInt()))
                       .arg(rs.text(6).trimmed(), Decimal::fromVariant(rs.field(9)).normalized().toString());
        return out;
    }
    QList<int> docs;
};

// The period runs from the first minute of its first day to the last of its last; a cancelled
// document is listed without amounts unless the type is bounded, and adds nothing to the totals.
TEST_F(TaxLogic, TheBookTakesThePeriodsFirstAndLastDayAndACancelledDocumentWithoutAmounts)
{
    for (const bool bounded : {false, true}) {
        SCOPED_TRACE(bounded);
        clear();
        january(bounded);
        const BookSelection s = selection();
        EXPECT_EQ(s.bounded, bounded);
        const QList<BookColumn> columns = Libr_col(s.type);
        ASSERT_EQ(columns.size(), 1);
        EXPECT_EQ(book(Libr_det(s, columns)), bounded
                                                  ? (QStringList{"d1||2.1", "d4||4.2"})
                                                  : (QStringList{"d1||2.1", "d2|**ANULADO**|0", "d3||0", "d4||4.2"}));
        EXPECT_EQ(Decimal::fromVariant(Abre_rst(Libr_tot(s, columns)).field(1)).normalized().toString(),
                  QStringLiteral("6.3"));
    }
}

// Stored, the book reads back as it was written; a document of it refuses another liquidation
// of the type, which does not list it, and an annulment frees it and later brings the
// liquidation back empty.
TEST_F(TaxLogic, AStoredBookIsHeldFromOtherLiquidationsOfItsTypeUntilAnnulled)
{
    january();
    run(QStringLiteral("insert into [LIQUIMPU_PRIN] (liqi_lqi, nomb_lqi, tlqi_lqi, pagi_lqi) values "
                       "('00000001', 'ENERO', '0001', 7), ('00000002', 'OTRA', '0001', 3)"));
    const QList<BookRow> rows{{QString::number(docs[1]), {{1, Decimal::read(QStringLiteral("2.10"))}}},
                              {QString::number(docs[2]), {}},
                              {QString::number(docs[4]), {{1, Decimal::read(QStringLiteral("4.20"))}}}};
    QString why;
    ASSERT_TRUE(Liqi_grb(QStringLiteral("00000001"), QStringLiteral("0001"), true, rows, why));
    EXPECT_EQ(q(QStringLiteral("select pagi_lqi from [LIQUIMPU_PRIN] where liqi_lqi = '00000001'")),
              QStringLiteral("0"));
    EXPECT_EQ(book(Libr_grb(QStringLiteral("00000001"), 1)), (QStringList{"d1||2.1", "d2|**ANULADO**|0", "d4||4.2"}));
    // Saved again it keeps its book once.
    ASSERT_TRUE(Liqi_grb(QStringLiteral("00000001"), QStringLiteral("0001"), false, rows, why));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [LIQUIMPU_COMP]")), QStringLiteral("3"));

    // The other liquidation lists what is left, and may not take the held document.
    EXPECT_EQ(book(Libr_det(selection(QStringLiteral("00000002")), Libr_col(QStringLiteral("0001")))),
              QStringList{"d3||0"});
    EXPECT_FALSE(Liqi_grb(QStringLiteral("00000002"), QStringLiteral("0001"), false, {rows[2]}, why));
    EXPECT_EQ(why,
              QStringLiteral("El Comprobante %1 ya Integra la Liquidación 00000001 del Mismo Tipo !!")
                  .arg(q(QStringLiteral("select comp_com from [COMPROBA_PRIN] where comp_rgt = %1").arg(docs[4]))));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [LIQUIMPU_COMP] where liqi_lqc = '00000002'")),
              QStringLiteral("0"));

    EXPECT_FALSE(Liqi_anu(QStringLiteral("00000001")));
    ASSERT_TRUE(Liqi_baj(QStringLiteral("Anular"), QStringLiteral("00000001")));
    EXPECT_TRUE(Liqi_anu(QStringLiteral("00000001")));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [LIQUIMPU_COMP]")), QStringLiteral("0"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [LIQUIMPU_IMPO]")), QStringLiteral("0"));
    ASSERT_TRUE(Liqi_grb(QStringLiteral("00000002"), QStringLiteral("0001"), false, {rows[2]}, why));
    ASSERT_TRUE(Liqi_baj(QStringLiteral("Anular"), QStringLiteral("00000001")));
    EXPECT_FALSE(Liqi_anu(QStringLiteral("00000001")));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [LIQUIMPU_COMP] where liqi_lqc = '00000002'")),
              QStringLiteral("1"));
    ASSERT_TRUE(Liqi_baj(QStringLiteral("Eliminar"), QStringLiteral("00000002")));
    EXPECT_EQ(q(QStringLiteral("select string_agg(liqi_lqi, ',') from [LIQUIMPU_PRIN]")), QStringLiteral("00000001"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [LIQUIMPU_COMP]")), QStringLiteral("0"));
}

// Only active rows are offered; the links are kept as rows and as the code lists, the minimum
// exactly as given, and a category that would overflow a list of its kind is refused.
TEST_F(TaxLogic, ATaxAndACategoryKeepTheirLinksAndCodeLists)
{
    run(QStringLiteral("insert into [CATEIMPO_PRIN] (ctim_cti, nomb_cti, tcti_cti, anul) values "
                       "('0012', 'ALFA', 'A', Null), ('0003', 'BETA', 'A', Null), ('0005', 'GAMA', 'E', Null), "
                       "('0007', 'DELTA', 'X', Null), ('0009', 'BAJA', 'A', now())"));
    run(QStringLiteral("insert into [IMPUESTO_PRIN] (impu_imp, nomb_imp, anul) values ('0001', 'IVA', Null), "
                       "('0002', 'IIBB', Null), ('0004', 'VIEJO', now())"));
    const auto key = [](const char* table, const char* column, const char* code) {
        return q(
            QStringLiteral("select %1_rgt from [%2] where %3 = '%4'")
                .arg(QLatin1String(column).left(4), QLatin1String(table), QLatin1String(column), QLatin1String(code)));
    };
    const auto shown = [](const QList<LinkOption>& options) {
        QStringList out;
        for (const LinkOption& o : options)
            out << o.kind + o.name + (o.linked ? QStringLiteral("*") : QString());
        return out;
    };
    EXPECT_EQ(shown(Impu_cti(QStringLiteral("0001"))), (QStringList{"AALFA", "ABETA", "EGAMA"}));
    EXPECT_EQ(shown(Impu_rel(QStringLiteral("0001"))), QStringList{"IIBB"});

    TaxLinks links;
    links.rate = QStringLiteral("21");
    links.minimum = QStringLiteral("1500.5");
    links.categories[0] =
        QStringList{key("CATEIMPO_PRIN", "ctim_cti", "0012"), key("CATEIMPO_PRIN", "ctim_cti", "0003")};
    links.categories[1] = QStringList{key("CATEIMPO_PRIN", "ctim_cti", "0005")};
    links.related = QStringList{key("IMPUESTO_PRIN", "impu_imp", "0002")};
    const int iva = key("IMPUESTO_PRIN", "impu_imp", "0001").toInt();
    ASSERT_TRUE(Impu_grb(iva, links));
    const QString lists = QStringLiteral(
        "select coalesce(alic_imp::text,'-') || '|' || coalesce(impo_imp_mini::text,'-') || '|' || coalesce(cids_imp_arti,'-') || '|' || "
        "coalesce(cids_imp_enti,'-') || '|' || coalesce(cids_imp_tcom,'-') || '|' || coalesce(cids_imp_rela,'-') "
        "from [IMPUESTO_PRIN] where impu_imp = '%1'");
    EXPECT_EQ(q(lists.arg(QStringLiteral("0001"))), QStringLiteral("21.00|1500.50|0012,0003,|0005,|-|0002,"));
    EXPECT_EQ(shown(Impu_cti(QStringLiteral("0001"))), (QStringList{"AALFA*", "ABETA*", "EGAMA*"}));
    EXPECT_EQ(shown(Impu_rel(QStringLiteral("0001"))), QStringList{"IIBB*"});
    EXPECT_EQ(shown(Ctim_imp(QStringLiteral("0003"))), (QStringList{"IIBB", "IVA*"}));

    // BETA becomes a category of entities of IIBB alone: it leaves IVA's lists.
    QString why;
    const int beta = key("CATEIMPO_PRIN", "ctim_cti", "0003").toInt();
    ASSERT_TRUE(
        Ctim_grb(beta, QStringLiteral("0003"), QStringLiteral("E"), {key("IMPUESTO_PRIN", "impu_imp", "0002")}, why));
    EXPECT_EQ(q(lists.arg(QStringLiteral("0001"))), QStringLiteral("21.00|1500.50|0012,|0005,|-|0002,"));
    EXPECT_EQ(q(lists.arg(QStringLiteral("0002"))).section(QLatin1Char('|'), 2), QStringLiteral("-|0003,|-|-"));
    EXPECT_EQ(shown(Ctim_imp(QStringLiteral("0003"))), (QStringList{"IIBB*", "IVA"}));

    // A list of eleven entities takes a twelfth; one of twelve takes no thirteenth.
    const int gama = key("CATEIMPO_PRIN", "ctim_cti", "0005").toInt();
    run(QStringLiteral("update [IMPUESTO_PRIN] set cids_imp_enti = "
                       "'1001,1002,1003,1004,1005,1006,1007,1008,1009,1010,1011,' where impu_imp = '0001'"));
    EXPECT_TRUE(
        Ctim_grb(gama, QStringLiteral("0005"), QStringLiteral("E"), {key("IMPUESTO_PRIN", "impu_imp", "0001")}, why));
    EXPECT_EQ(q(lists.arg(QStringLiteral("0001"))).section(QLatin1Char('|'), 3, 3),
              QStringLiteral("1001,1002,1003,1004,1005,1006,1007,1008,1009,1010,1011,0005,"));
    run(QStringLiteral("update [IMPUESTO_PRIN] set cids_imp_enti = "
                       "'1001,1002,1003,1004,1005,1006,1007,1008,1009,1010,1011,1012,' where impu_imp = '0001'"));
    EXPECT_FALSE(
        Ctim_grb(gama, QStringLiteral("0005"), QStringLiteral("E"), {key("IMPUESTO_PRIN", "impu_imp", "0001")}, why));
    EXPECT_EQ(why, QStringLiteral("El Impuesto 0001 No Admite Más de 12 Categorías de un Mismo Tipo !!"));
}

// Only active document types with a category are offered; the layout reads back with its signs,
// its columns at their places and each column's taxes in their sequence.
TEST_F(TaxLogic, ALiquidationTypeKeepsItsDocumentsColumnsAndTaxes)
{
    run(QStringLiteral("insert into [IMPUESTO_PRIN] (impu_imp, nomb_imp, anul) values ('0001', 'IVA 21', Null), "
                       "('0003', 'IVA 10.5', Null), ('0004', 'VIEJO', now())"));
    const int sale = typeOf(QStringLiteral("FAX"));
    const int note = typeOf(QStringLiteral("NCX"));
    typeOf(QStringLiteral("RMX"), false);
    typeOf(QStringLiteral("BAJ"), true, true);
    run(QStringLiteral("insert into [TIPOLIQI_PRIN] (tlqi_tli, nomb_tli) values ('0002', 'COMPRAS')"));
    const auto documents = [] {
        QStringList out;
        for (const TypeDocument& d : Tlqi_tco(QStringLiteral("0002")))
            out << d.name + QLatin1Char(':') + (d.taken ? QString::number(d.sign) : QStringLiteral("-"));
        return out;
    };
    EXPECT_EQ(documents(), (QStringList{"TIPO FAX:-", "TIPO NCX:-"}));
    QStringList taxes;
    for (const TypeTax& t : Tlqi_imp())
        taxes << t.code + t.name;
    EXPECT_EQ(taxes, (QStringList{"0003IVA 10.5", "0001IVA 21"}));

    TypeLayout layout;
    layout.documents = {{QString::number(sale), QStringLiteral("1")}, {QString::number(note), QStringLiteral("-1")}};
    layout.columns = {{1, QStringLiteral("neto"), QStringLiteral("1000"), false, QStringLiteral("0001B,")},
                      {2, QStringLiteral("alic"), QStringLiteral("600"), true, QStringLiteral("0001A,")},
                      {16, QStringLiteral("iva"), QStringLiteral("500"), false, QStringLiteral("0003I,0001I,")}};
    ASSERT_TRUE(Tlqi_grb(QStringLiteral("0002"), layout));
    EXPECT_EQ(documents(), (QStringList{"TIPO FAX:1", "TIPO NCX:-1"}));
    QStringList columns;
    for (const TypeColumn& c : Tlqi_col(QStringLiteral("0002")))
        columns << QStringLiteral("%1:%2:%3:%4").arg(c.position.toString(), c.title, c.width, c.mark);
    columns.sort();
    EXPECT_EQ(columns, (QStringList{"16:IVA:500:", "1:NETO:1000:", "2:ALIC:600:1"}));
    QStringList entries;
    for (const TypeColumnTax& t : Tlqi_cim(QStringLiteral("0002")))
        entries << t.position.toString() + QLatin1Char('=') + t.entry;
    EXPECT_EQ(entries, (QStringList{"1=0001B,", "2=0001A,", "16=0003I,", "16=0001I,"}));
    // The book reads the same columns, numbered from 1 whatever the gaps.
    const QList<BookColumn> book = Libr_col(QStringLiteral("0002"));
    ASSERT_EQ(book.size(), 3);
    EXPECT_EQ(book[2].position, 3);
    EXPECT_TRUE(book[1].rate);
}

} // namespace
} // namespace velmor::test
