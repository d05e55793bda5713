// The tax liquidation: the book of a month with its signs, rates and per-line rounding, stored as
// shown whatever the display mask, its documents held from other liquidations of the type, its
// annulment undone, and the liquidation types that lay the book out.
#include "core/decimal.h"
#include "core/recordset.h"
#include "framework/listviews.h"
#include "framework/startparams.h"
#include "support/fixtures.h"
#include "support/masterform.h"
#include "support/workbookrows.h"
#include "taxes/FrmLIQI.h"
#include "taxes/logic/taxbook.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor::test {
namespace {

class TaxBook : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"LIQUIMPU_COMP", "LIQUIMPU_IMPO", "LIQUIMPU_PRIN", "TIPOLIQI_TCOM", "TIPOLIQI_COLU", "TIPOLIQI_IMPU",
               "TIPOLIQI_PRIN", "COMPROBA_IMPU", "COMPROBA_IMPO", "IMPUESTO_PRIN"});
        scriptedSeams().fixedNow = QDateTime(QDate(2027, 2, 3), QTime(10, 0));
        inicio().Fevl_par = QStringLiteral("#,##0.00");
    }
    static int typeOf(const char* code, const char* name, bool withCategory = true)
    {
        const int key = q(QStringLiteral("insert into [TIPOCOMP_PRIN] (tcom_tcm, nomb_tcm) values ('%1', '%2') "
                                         "returning tcom_rgt")
                              .arg(QLatin1String(code), QLatin1String(name)))
                            .toInt();
        if (withCategory) {
            const QString category =
                q(QStringLiteral("insert into [CATEIMPO_PRIN] (ctim_cti, nomb_cti, tcti_cti) values "
                                 "('%1', 'CAT %1', 'T') returning ctim_rgt")
                      .arg(key, 4, 10, QLatin1Char('0')));
            run(QStringLiteral("delete from [TIPOCOMP_DETA] where tcom_rgt = %1").arg(key));
            run(QStringLiteral("insert into [TIPOCOMP_DETA] (tcom_rgt, ctim_rgt) values (%1, %2)")
                    .arg(key)
                    .arg(category));
        }
        return key;
    }
    // A document of the type with its total, exchange rate and tax lines (code, base, rate, amount).
    int document(int type, const char* date, int entity, const char* total, const char* rate,
                 std::initializer_list<std::array<const char*, 4>> taxes, bool annulled = false)
    {
        const int key =
            q(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, tcom_rgt, tcom_com, punt_com, nume_com, "
                             "fech_com, enti_rgt, anul) select 'A', 'D' || coalesce(max(comp_rgt), 0) + 1, %1, "
                             "(select tcom_tcm from [TIPOCOMP_PRIN] where tcom_rgt = %1), '0001', '0000000' || "
                             "coalesce(max(comp_rgt), 0) + 1, '%2', %3, %4 from [COMPROBA_PRIN] returning comp_rgt")
                  .arg(type)
                  .arg(QLatin1String(date), entity ? QString::number(entity) : QStringLiteral("Null"),
                       annulled ? QStringLiteral("now()") : QStringLiteral("Null")))
                .toInt();
        // The document's own rows are made with it; one without totals has none.
        run(QStringLiteral("delete from [COMPROBA_IMPO] where comp_rgt = %1").arg(key));
        if (total)
            run(QStringLiteral("insert into [COMPROBA_IMPO] (comp_rgt, tota_coi, pari_coi) values (%1, %2, %3)")
                    .arg(key)
                    .arg(QLatin1String(total), QLatin1String(rate)));
        for (const auto& t : taxes)
            run(QStringLiteral("insert into [COMPROBA_IMPU] (comp_rgt, impu_coh, impo_coh_base, alic_coh, "
                               "impo_coh_dete) values (%1, '%2', %3, %4, %5)")
                    .arg(key)
                    .arg(QLatin1String(t[0]), QLatin1String(t[1]), QLatin1String(t[2]), QLatin1String(t[3])));
        return key;
    }
    // The month of January: a sale, a credit note, a sale in a foreign currency with two lines in
    // one column, an annulled sale, a sale of no entity nor totals late on the last day, and one
    // of February.
    void month()
    {
        run(QStringLiteral("insert into [IMPUESTO_PRIN] (impu_imp, nomb_imp) values ('0001', 'IVA 21'), "
                           "('0003', 'IVA 10.5')"));
        const int sale = typeOf("FAX", "FACTURA X");
        const int note = typeOf("NCX", "NOTA DE CREDITO X");
        run(QStringLiteral(
            "insert into [TIPOLIQI_PRIN] (tlqi_tli, nomb_tli, acot_tli) values ('0001', 'IVA VENTAS', 0)"));
        run(QStringLiteral("insert into [TIPOLIQI_TCOM] (tlqi_tlt, tcom_rgt, acti_tlt) values ('0001', %1, 1), "
                           "('0001', %2, -1)")
                .arg(sale)
                .arg(note));
        run(QStringLiteral(
            "insert into [TIPOLIQI_COLU] (tlqi_tlc, colu_tlc, nomb_tlc, anch_tlc, inde_tlc) values "
            "('0001', 1, 'NETO', 1000, Null), ('0001', 2, 'ALIC', 600, 1), ('0001', 3, 'IVA', 1000, Null)"));
        run(QStringLiteral("insert into [TIPOLIQI_IMPU] (tlqi_tlm, colu_tlm, secu_tlm, impu_tlm, cori_tlm) values "
                           "('0001', 1, '0001', '0001', 'B'), ('0001', 2, '0001', '0001', 'A'), "
                           "('0001', 3, '0001', '0001', 'I'), ('0001', 3, '0002', '0003', 'I')"));
        const int entity = q(QStringLiteral("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) values "
                                            "('CLI', '90001', 'ALFA SA') returning enti_rgt"))
                               .toInt();
        run(QStringLiteral("delete from [ENTIDADE_DETA] where enti_rgt = %1").arg(entity));
        run(QStringLiteral("insert into [ENTIDADE_DETA] (enti_rgt, fiva_end, cuit_end) values (%1, 'RI', "
                           "'30-11111111-1')")
                .arg(entity));
        docs << document(sale, "2027-01-05", entity, "121.00", "1", {{"0001", "100", "21", "21"}});
        docs << document(note, "2027-01-10", entity, "60.50", "1", {{"0001", "50", "21", "10.50"}});
        docs << document(sale, "2027-01-15", entity, "12.10", "1.5",
                         {{"0001", "10.01", "21", "2.33"}, {"0003", "10.57", "10.5", "1.11"}});
        docs << document(sale, "2027-01-20", entity, "50.00", "1", {{"0001", "40", "21", "8.40"}}, true);
        docs << document(sale, "2027-01-31 18:00", 0, nullptr, nullptr, {{"0001", "200", "21", "42"}});
        docs << document(sale, "2027-02-01", entity, "10.00", "1", {{"0001", "10", "21", "2.10"}});
    }
    Form* book(const QString& action, const QString& number)
    {
        Form* f = openCode("RNAC", "FrmLIQI");
        if (!f)
            return nullptr;
        openRecord(f, action, "Liqi_trb", number);
        return f;
    }
    void januaryOf(Form* f)
    {
        type(f, QStringLiteral("Nomb_trb"), QStringLiteral("iva enero"));
        QComboBox* types = combo(f, "Tlqi_cbx");
        types->setCurrentIndex(types->findData(QStringLiteral("0001")));
        emit types->activated(types->currentIndex());
        find<QDateEdit>(f, "Fini_trb")->setDate(QDate(2027, 1, 1));
        find<QDateEdit>(f, "Ffin_trb")->setDate(QDate(2027, 1, 31));
    }
    static void press(Form* f, const QString& word)
    {
        for (QAction* a : find<QToolBar>(f, "Anal_bar")->actions())
            if (a->data().toString() == word)
                a->trigger();
        pump();
    }
    // The rows of the book: the document's key replaced by its place in `docs`, then the shown
    // columns from the date on.
    QStringList rows(Form* f) const
    {
        QStringList out;
        auto* list = find<QTreeWidget>(f, "Anal_lvw");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list->topLevelItem(i);
            QStringList cells{item->text(0).isEmpty()
                                  ? QString()
                                  : QStringLiteral("d%1").arg(docs.indexOf(item->text(0).toInt()) + 1)};
            for (int c = 2; c < list->columnCount(); ++c)
                cells << item->text(c).trimmed();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    QList<int> docs;
};

// The first page is a whole number above zero: what the box holds is stored as it reads or
// refused, never cut to the number it begins with (1.23 was stored as page 1).
TEST_F(TaxBook, TheFirstPageIsStoredAsItReadsOrRefused)
{
    month();
    Form* f = book(QStringLiteral("Nuevo"), QStringLiteral("1"));
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->Datos()->isEnabled());
    januaryOf(f);
    press(f, QStringLiteral("Actualizar"));
    for (const char* typed : {"-5", "1.23", "0", "1e5", "1,234.56", "abc"}) {
        SCOPED_TRACE(typed);
        box(f, "Pagi_trb")->setText(QLatin1String(typed));
        scriptedUi().expect(QStringLiteral("P.Inic. no es un Número Válido !!"));
        accept(f);
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(q(QStringLiteral("select count(*) from [LIQUIMPU_PRIN]")), QStringLiteral("0"));
    }
    box(f, "Pagi_trb")->setText(QStringLiteral("12"));
    accept(f);
    ASSERT_TRUE(f->atRest());
    EXPECT_EQ(q(QStringLiteral("select pagi_lqi from [LIQUIMPU_PRIN]")), QStringLiteral("12"));
}

TEST_F(TaxBook, AMonthWithItsSignsRatesAnnulmentsAndRoundingPerLine)
{
    month();
    Form* f = book(QStringLiteral("Nuevo"), QStringLiteral("1"));
    ASSERT_TRUE(f);
    EXPECT_EQ(box(f, "Liqi_trb")->text(), QStringLiteral("00000001"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(combo(f, "Emis_cbx")->currentText().left(7), QStringLiteral("<TODOS>"));
    januaryOf(f);
    press(f, QStringLiteral("Actualizar"));
    // The credit note subtracts, its rate stays as stored; the foreign sale's lines are each
    // converted and rounded (3,50 + 1,67, not 5,16); the annulled one shows no amounts; the last
    // one, late on the last day, has no entity nor totals.
    EXPECT_EQ(rows(f), (QStringList{
                           "d1|05/01/2027|FAX|0001|00000001|ALFA SA|RI 30-11111111-1|121,00|100,00|21,00|21,00",
                           "d2|10/01/2027|NCX|0001|00000002|ALFA SA|RI 30-11111111-1|-60,50|-50,00|21,00|-10,50",
                           "d3|15/01/2027|FAX|0001|00000003|ALFA SA|RI 30-11111111-1|18,15|15,02|21,00|5,17",
                           "d4|20/01/2027|FAX|0001|00000004|**ANULADO**|||||",
                           "d5|31/01/2027|FAX|0001|00000005||||200,00|21,00|42,00",
                           "|||||T O T A L E S||78,65|265,02||57,67",
                       }));

    // Stored as computed, cents included, though the mask shows none.
    inicio().Fevl_par = QStringLiteral("#,###");
    press(f, QStringLiteral("Actualizar"));
    accept(f);
    ASSERT_TRUE(f->atRest());
    EXPECT_EQ(q(QStringLiteral("select nomb_lqi || '|' || tlqi_lqi || '|' || fech_lqi_inic::date || '|' || "
                               "fech_lqi_fina::date || '|' || pagi_lqi from [LIQUIMPU_PRIN]")),
              QStringLiteral("IVA ENERO|0001|2027-01-01|2027-01-31|0"));
    EXPECT_EQ(
        q(QStringLiteral("select string_agg(item_lqm || ':' || colu_lqm || '=' || impo_lqm, ' ' order by item_lqm, "
                         "colu_lqm) from [LIQUIMPU_IMPO] where item_lqm in (2, 3)")),
        QStringLiteral("2:1=-50.00 2:2=21.00 2:3=-10.50 3:1=15.02 3:2=21.00 3:3=5.17"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [LIQUIMPU_COMP]")), QStringLiteral("5"));

    // Loaded again: the stored amounts and the totals without a sum of rates.
    // Printed into the delivered book: the header on its second sheet, the rows as numbers.
    inicio().Fevl_par = QStringLiteral("#,##0.00");
    openRecord(f, QStringLiteral("Ver"), "Liqi_trb", QStringLiteral("1"));
    QTemporaryDir dir;
    deliverTemplate(dir.path(), QStringLiteral("FrmLIQI"));
    par().Plan_par = dir.path() + QLatin1Char('/');
    const QString file = dir.filePath(QStringLiteral("libro.xlsx"));
    inicio().Exce_par = true;
    scriptedSeams().expect(QStringLiteral("save"), file);
    press(f, QStringLiteral("Guardar"));
    workbook::Workbook out;
    ASSERT_TRUE(out.load(file)) << out.error().toStdString();
    ASSERT_EQ(out.sheetCount(), 2);
    EXPECT_EQ(out.sheet(2)->value(1, 1).text(), QStringLiteral("00000001"));
    EXPECT_EQ(out.sheet(2)->value(1, 2).text(), QStringLiteral("IVA ENERO"));
    workbook::Sheet* book = out.sheet(1);
    EXPECT_EQ(book->value(4, 1).text(), QStringLiteral("01/01/2027 <> 31/01/2027"));
    EXPECT_EQ(rowTexts(book, 8, 10).join(QLatin1Char('|')),
              QStringLiteral("15/01/2027|FAX|0001|00000003|ALFA SA|RI 30-11111111-1|18.15|15.02|21.00|5.17"));
    EXPECT_EQ(underlinedColumns(book, 11, 10).size(), 10);

    const QStringList loaded = rows(f);
    ASSERT_EQ(loaded.size(), 6);
    EXPECT_EQ(loaded[2],
              QStringLiteral("d3|15/01/2027|FAX|0001|00000003|ALFA SA|RI 30-11111111-1|18,15|15,02|21,00|5,17"));
    EXPECT_EQ(loaded[5], QStringLiteral("|||||T O T A L E S||78,65|265,02||57,67"));

    // Opened and computed again, its own documents are still its to list.
    openRecord(f, QStringLiteral("Abrir"), "Liqi_trb", QStringLiteral("00000001"));
    press(f, QStringLiteral("Actualizar"));
    EXPECT_EQ(rows(f).size(), 6);
    // The summary by VAT condition and tax follows the totals.
    find<QCheckBox>(f, "Tota_trb")->setChecked(true);
    press(f, QStringLiteral("Actualizar"));
    EXPECT_EQ(rows(f).mid(6),
              (QStringList{"|||||RI|IVA 21||65,02||14,00", "|||||RI|IVA 10.5||||1,67", "||||||IVA 21||200,00||42,00"}));
}

// Opened by its number typed short, it computes and saves under its stored number: its own
// documents are listed again and kept, and so is its book.
TEST_F(TaxBook, ALiquidationOpenedByItsShortNumberKeepsItsDocuments)
{
    month();
    Form* f = book(QStringLiteral("Nuevo"), QStringLiteral("1"));
    ASSERT_TRUE(f);
    januaryOf(f);
    press(f, QStringLiteral("Actualizar"));
    accept(f);
    ASSERT_TRUE(f->atRest());
    const QString amounts = QStringLiteral("select string_agg(liqi_lqm || ':' || item_lqm || ':' || colu_lqm || '=' || "
                                           "impo_lqm, ' ' order by item_lqm, colu_lqm) from [LIQUIMPU_IMPO]");
    const QString stored = q(amounts);
    // Saved without a first page: it reads back empty, not as a 0 the box refuses.
    openRecord(f, QStringLiteral("Abrir"), "Liqi_trb", QStringLiteral("1"));
    EXPECT_EQ(box(f, "Liqi_trb")->text(), QStringLiteral("00000001"));
    EXPECT_TRUE(box(f, "Pagi_trb")->text().isEmpty());
    ASSERT_TRUE(f->Datos()->isEnabled());
    press(f, QStringLiteral("Actualizar"));
    EXPECT_EQ(rows(f).size(), 6);
    accept(f);
    ASSERT_TRUE(f->atRest());
    EXPECT_EQ(q(QStringLiteral("select string_agg(distinct liqi_lqc, ',') || ':' || count(*) from [LIQUIMPU_COMP]")),
              QStringLiteral("00000001:5"));
    EXPECT_EQ(q(amounts), stored);
}

// A column may take one tax twice, its base and its amount: each line adds both before it is
// converted and rounded.
TEST_F(TaxBook, AColumnTakingOneTaxTwiceAddsBothValuesOfEachLine)
{
    month();
    run(QStringLiteral("insert into [TIPOLIQI_PRIN] (tlqi_tli, nomb_tli, acot_tli) values ('0009', 'TOTALES', 0)"));
    run(QStringLiteral("insert into [TIPOLIQI_TCOM] (tlqi_tlt, tcom_rgt, acti_tlt) select '0009', tcom_rgt, 1 from "
                       "[TIPOCOMP_PRIN] where tcom_tcm = 'FAX'"));
    run(QStringLiteral("insert into [TIPOLIQI_COLU] (tlqi_tlc, colu_tlc, nomb_tlc, anch_tlc, inde_tlc) values "
                       "('0009', 1, 'TOTAL', 1000, Null)"));
    run(QStringLiteral("insert into [TIPOLIQI_IMPU] (tlqi_tlm, colu_tlm, secu_tlm, impu_tlm, cori_tlm) values "
                       "('0009', 1, '0001', '0001', 'B'), ('0009', 1, '0002', '0001', 'I')"));
    BookSelection s;
    s.type = QStringLiteral("0009");
    s.number = QStringLiteral("00000001");
    s.from = QStringLiteral("20270101");
    s.to = QStringLiteral("20270131");
    QStringList totals;
    for (Recordset rs = Abre_rst(Libr_det(s, Libr_col(s.type))); rs.isOpen() && !rs.eof(); rs.moveNext())
        totals << Decimal::fromVariant(rs.field(9)).normalized().toString();
    // The foreign sale: (10.01 + 2.33) x 1.5; the annulled one nothing; the last day's, no rate.
    EXPECT_EQ(totals, (QStringList{"121", "18.51", "0", "242"}));
}

TEST_F(TaxBook, DocumentsOfOneTypeAreLiquidatedOnceAndAnAnnulmentFreesThem)
{
    month();
    Form* f = book(QStringLiteral("Nuevo"), QStringLiteral("1"));
    ASSERT_TRUE(f);
    januaryOf(f);
    press(f, QStringLiteral("Actualizar"));
    // Meanwhile another workstation liquidates the credit note under the same type.
    run(QStringLiteral(
        "insert into [LIQUIMPU_PRIN] (liqi_lqi, nomb_lqi, tlqi_lqi) values ('00000007', 'OTRA', '0001')"));
    run(QStringLiteral("insert into [LIQUIMPU_COMP] (liqi_lqc, item_lqc, comp_rgt) values ('00000007', 1, %1)")
            .arg(docs[1]));
    scriptedUi().expect(QStringLiteral("El Comprobante D2 ya Integra la Liquidación 00000007 del Mismo Tipo !!"));
    accept(f);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [LIQUIMPU_PRIN]")), QStringLiteral("1"));

    // Computed again it leaves the held note out, and the number is taken when saving.
    press(f, QStringLiteral("Actualizar"));
    EXPECT_EQ(rows(f).size(), 5);
    accept(f);
    ASSERT_TRUE(f->atRest());
    EXPECT_EQ(q(QStringLiteral("select string_agg(liqi_lqc, ',' order by liqi_lqc) from (select distinct liqi_lqc from "
                               "[LIQUIMPU_COMP]) x")),
              QStringLiteral("00000007,00000008"));

    // Annulled, its documents are free; a second "Anular" restores it.
    openRecord(f, QStringLiteral("Anular"), "Liqi_trb", QStringLiteral("8"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [LIQUIMPU_COMP] where liqi_lqc = '00000008'")),
              QStringLiteral("0"));
    // Opened and computed again, it takes them back only once restored.
    const QString logged = q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]"));
    scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
    openRecord(f, QStringLiteral("Abrir"), "Liqi_trb", QStringLiteral("8"));
    press(f, QStringLiteral("Actualizar"));
    scriptedUi().expect(QStringLiteral("El Ítem Está Anulado, Restáurelo (Anular) Antes de Confirmar !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [LIQUIMPU_COMP] where liqi_lqc = '00000008'")),
              QStringLiteral("0"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), logged);
    scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
    openRecord(f, QStringLiteral("Anular"), "Liqi_trb", QStringLiteral("8"));
    accept(f);
    EXPECT_EQ(
        q(QStringLiteral("select coalesce(anul::text, 'activa') from [LIQUIMPU_PRIN] where liqi_lqi = '00000008'")),
        QStringLiteral("activa"));
}

TEST_F(TaxBook, ALiquidationNeedsItsTypeAndAPeriodInOrder)
{
    month();
    Form* f = book(QStringLiteral("Nuevo"), QStringLiteral("1"));
    ASSERT_TRUE(f);
    scriptedUi().expect(QStringLiteral("Ausencia de Información Suficiente para Realizar la Consulta !!"));
    press(f, QStringLiteral("Actualizar"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("sin tipo"));
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    januaryOf(f);
    find<QDateEdit>(f, "Fini_trb")->setDate(QDate(2027, 2, 1));
    scriptedUi().expect(QStringLiteral("La Fecha Inicial del Período No Puede Ser Posterior a la Final !!"));
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(q(QStringLiteral("select count(*) from [LIQUIMPU_PRIN]")), QStringLiteral("0"));
}

// The lines per sheet of a liquidation type are read whole, as every number box: a sign before
// them is allowed, an exponent, a decimal or letters are refused and stay as typed, never a
// number made of the figures the text begins with.
TEST_F(TaxBook, ALiquidationTypesLinesPerSheetAreStoredAsTypedOrRefused)
{
    const QString number = QStringLiteral("R.x H. no es un Número Válido !!");
    const struct {
        const char* typed;
        const char* stored; // null: refused
        QString told = {};
    } cases[] = {{"+5", "5"}, {"1e2", nullptr, number}, {"1.5", nullptr, number}, {"12A", nullptr, number}, {"", "0"},
                 {"40", "40"}};
    Form* f = openCode("RNCG", "FrmTLQI");
    ASSERT_TRUE(f);
    int code = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString key = QString::number(++code).rightJustified(4, u'0');
        openRecord(f, QStringLiteral("Nuevo"), "Tlqi_trb", key);
        ASSERT_TRUE(f->Datos()->isEnabled());
        enter(f, "Nomb_trb", QStringLiteral("iva compras"));
        enter(f, "Reng_trb", QLatin1String(c.typed));
        if (!c.stored) {
            EXPECT_EQ(box(f, "Reng_trb")->text(), QString::fromLatin1(c.typed).toUpper());
            scriptedUi().expect(c.told);
        }
        accept(f);
        EXPECT_EQ(f->atRest(), c.stored != nullptr);
        EXPECT_EQ(
            q(QStringLiteral("select coalesce(max(reng_tli::text), '-') from [TIPOLIQI_PRIN] where tlqi_tli = '%1'")
                  .arg(key)),
            c.stored ? QLatin1String(c.stored) : QLatin1String("-"));
    }
    f->Cier_frm();
    pump();
}

TEST_F(TaxBook, ALiquidationTypeLaysOutItsSignsColumnsAndTaxes)
{
    run(QStringLiteral("insert into [IMPUESTO_PRIN] (impu_imp, nomb_imp) values ('0001', 'IVA 21'), "
                       "('0003', 'IVA 10.5')"));
    typeOf("FAX", "FACTURA X");
    typeOf("NCX", "NOTA DE CREDITO X");
    typeOf("RMX", "REMITO X", false);
    Form* f = openCode("RNCG", "FrmTLQI");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Tlqi_trb", QStringLiteral("2"));
    EXPECT_EQ(box(f, "Tlqi_trb")->text(), QStringLiteral("0002"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    enter(f, "Nomb_trb", QStringLiteral("iva compras"));
    auto* types = find<QTreeWidget>(f, "Tcom_lvw");
    const auto typeRow = [&](const QString& name) -> QTreeWidgetItem* {
        for (int i = 0; i < types->topLevelItemCount(); ++i)
            if (types->topLevelItem(i)->text(2) == name)
                return types->topLevelItem(i);
        return nullptr;
    };
    // A type without a tax category is not offered.
    EXPECT_FALSE(typeRow(QStringLiteral("REMITO X")));
    ASSERT_TRUE(typeRow(QStringLiteral("NOTA DE CREDITO X")));
    typeRow(QStringLiteral("FACTURA X"))->setCheckState(0, Qt::Checked);
    QTreeWidgetItem* note = typeRow(QStringLiteral("NOTA DE CREDITO X"));
    note->setCheckState(0, Qt::Checked);
    types->setCurrentItem(note);
    QTest::keyClick(types, '-');
    EXPECT_EQ(note->text(1), QStringLiteral("-1"));
    EXPECT_EQ(note->data(0, CellRole::IconKey).toString(), QStringLiteral("Menos"));

    auto* columns = find<QTreeWidget>(f, "Colu_lvw");
    auto* taxes = find<QTreeWidget>(f, "Impu_lvw");
    const auto taxRow = [&](const QString& name) -> QTreeWidgetItem* {
        for (int i = 0; i < taxes->topLevelItemCount(); ++i)
            if (taxes->topLevelItem(i)->text(0) == name)
                return taxes->topLevelItem(i);
        return nullptr;
    };
    const auto column = [&](int row, const char* title) {
        columns->setCurrentItem(columns->topLevelItem(row));
        QTest::keyClicks(columns, QLatin1String(title));
    };
    column(0, "neto");
    EXPECT_EQ(columns->topLevelItem(0)->text(2), QStringLiteral("1000"));
    taxRow(QStringLiteral("IVA 21"))->setCheckState(0, Qt::Checked);
    taxes->setCurrentItem(taxRow(QStringLiteral("IVA 21")));
    for (int i = 0; i < 2; ++i)
        for (QAction* a : find<QToolBar>(f, "Impu_bar")->actions())
            if (a->data().toString() == QStringLiteral("Calcular"))
                a->trigger();
    EXPECT_EQ(taxRow(QStringLiteral("IVA 21"))->text(1), QStringLiteral("B"));
    column(1, "alic");
    QTest::keyClick(columns, '+');
    taxRow(QStringLiteral("IVA 21"))->setCheckState(0, Qt::Checked);
    // The fourth place, with the third left empty; its width down to the least.
    column(3, "iva");
    for (int i = 0; i < 7; ++i)
        for (QAction* a : find<QToolBar>(f, "Colu_bar")->actions())
            if (a->data().toString() == QStringLiteral("AnchoRed"))
                a->trigger();
    EXPECT_EQ(columns->topLevelItem(3)->text(2), QStringLiteral("500"));
    taxRow(QStringLiteral("IVA 21"))->setCheckState(0, Qt::Checked);
    taxRow(QStringLiteral("IVA 10.5"))->setCheckState(0, Qt::Checked);
    accept(f);
    ASSERT_TRUE(f->atRest());
    EXPECT_EQ(q(QStringLiteral(
                  "select string_agg(p.tcom_tcm || acti_tlt, ',' order by p.tcom_tcm) from "
                  "[TIPOLIQI_TCOM] t join [TIPOCOMP_PRIN] p on p.tcom_rgt = t.tcom_rgt where tlqi_tlt = '0002'")),
              QStringLiteral("FAX1,NCX-1"));
    EXPECT_EQ(q(QStringLiteral("select string_agg(colu_tlc || ':' || nomb_tlc || ':' || anch_tlc || ':' || "
                               "coalesce(inde_tlc::text, '-'), ',' order by colu_tlc) from [TIPOLIQI_COLU] "
                               "where tlqi_tlc = '0002'")),
              QStringLiteral("1:NETO:1000:-,2:ALIC:1000:1,4:IVA:500:-"));
    EXPECT_EQ(q(QStringLiteral("select string_agg(colu_tlm || '.' || secu_tlm || ':' || impu_tlm || cori_tlm, ',' "
                               "order by colu_tlm, secu_tlm) from [TIPOLIQI_IMPU] where tlqi_tlm = '0002'")),
              QStringLiteral("1.0001:0001B,2.0001:0001I,4.0001:0003I,4.0002:0001I"));

    // Read again, the first column's taxes are shown; a saved liquidation keeps the type.
    openRecord(f, QStringLiteral("Abrir"), "Tlqi_trb", QStringLiteral("2"));
    EXPECT_EQ(taxRow(QStringLiteral("IVA 21"))->text(1), QStringLiteral("B"));
    EXPECT_EQ(columns->topLevelItem(1)->text(4), QStringLiteral("1"));
    f->choose(QString());
    run(QStringLiteral("insert into [LIQUIMPU_PRIN] (liqi_lqi, tlqi_lqi) values ('00000001', '0002')"));
    openRecord(f, QStringLiteral("Eliminar"), "Tlqi_trb", QStringLiteral("2"));
    scriptedUi().expect(QStringLiteral("No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de "
                                       "Integridad Relacional al Menos en [LIQUIMPU_PRIN] !!"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TIPOLIQI_COLU] where tlqi_tlc = '0002'")), QStringLiteral("3"));
}

// Delete on a titled column removes its row: the columns below move up a place, taking their
// taxes, and the sixteen places stay with an empty one at the end.
TEST_F(TaxBook, DeleteOnALiquidationTypesColumnRemovesItsRow)
{
    month();
    Form* f = openCode("RNCG", "FrmTLQI");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Abrir"), "Tlqi_trb", QStringLiteral("1"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    auto* columns = find<QTreeWidget>(f, "Colu_lvw");
    const auto titles = [columns] {
        QStringList out;
        for (int i = 0; i < columns->topLevelItemCount(); ++i)
            out << columns->topLevelItem(i)->text(1);
        return out;
    };
    const QStringList blanks(12);
    ASSERT_EQ(titles(), QStringList({"NETO", "ALIC", "IVA", ""}) + blanks);
    columns->setFocus();
    columns->setCurrentItem(columns->topLevelItem(1));
    QTest::keyClick(columns, Qt::Key_Delete);
    EXPECT_EQ(titles(), QStringList({"NETO", "IVA", "", ""}) + blanks);
    // The column now in the place is the one whose taxes show.
    ASSERT_EQ(columns->currentItem()->text(1), QStringLiteral("IVA"));
    auto* taxes = find<QTreeWidget>(f, "Impu_lvw");
    for (int i = 0; i < taxes->topLevelItemCount(); ++i)
        EXPECT_EQ(taxes->topLevelItem(i)->checkState(0), Qt::Checked) << taxes->topLevelItem(i)->text(0).toStdString();
    accept(f);
    ASSERT_TRUE(f->atRest());
    EXPECT_EQ(q(QStringLiteral("select string_agg(colu_tlc || ':' || nomb_tlc || ':' || anch_tlc, ',' order by "
                               "colu_tlc) from [TIPOLIQI_COLU] where tlqi_tlc = '0001'")),
              QStringLiteral("1:NETO:1000,2:IVA:1000"));
    EXPECT_EQ(q(QStringLiteral("select string_agg(colu_tlm || '.' || secu_tlm || ':' || impu_tlm || cori_tlm, ',' "
                               "order by colu_tlm, secu_tlm) from [TIPOLIQI_IMPU] where tlqi_tlm = '0001'")),
              QStringLiteral("1.0001:0001B,2.0001:0001I,2.0002:0003I"));

    openRecord(f, QStringLiteral("Abrir"), "Tlqi_trb", QStringLiteral("1"));
    EXPECT_EQ(titles(), QStringList({"NETO", "IVA", "", ""}) + blanks);
    f->Cier_frm();
    pump();
}

} // namespace
} // namespace velmor::test
