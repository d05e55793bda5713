// The tax books of a newly generated environment, as its delivered liquidation types lay them out:
// the sales and the purchases book of a month through their form, each tax column holding what
// the book's totals hold, whatever chose the type.
#include "core/values.h"
#include "documents/docform/logic/documentwriters.h"
#include "support/newenvironment.h"
#include "taxes/FrmLIQI.h"
#include "taxes/logic/taxbook.h"

#include <QAction>
#include <QDateEdit>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor::test {
namespace {

class DeliveredBook : public NewEnvironmentTest {
protected:
    // A document of the delivered type, with its total and its tax lines (tax, base, amount)
    // written by the document storage's writer.
    int document(const char* type, const QDate& day, const char* total,
                 std::initializer_list<std::array<const char*, 3>> taxes)
    {
        static int number = 0;
        const QString code = QLatin1String(type);
        const QString digits = QString::number(++number).rightJustified(8, u'0');
        const int key = q(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, tcom_rgt, tcom_com, "
                                         "punt_com, nume_com, fech_com, enti_rgt) select '0', %1 || '0001' || %2, "
                                         "t.tcom_rgt, %1, '0001', %2, %3, (select min(enti_rgt) from [ENTIDADE_PRIN] "
                                         "where tent_ent=%4) from [TIPOCOMP_PRIN] t where t.tcom_tcm=%1 "
                                         "returning comp_rgt")
                              .arg(Lite_txt(code), Lite_txt(digits), Lite_fch(day),
                                   Lite_txt(code.startsWith(u"FC") ? QStringLiteral("PRO")
                                            : code == u"NCP"       ? QStringLiteral("PRO")
                                                                   : QStringLiteral("CLI"))))
                            .toInt();
        run(QStringLiteral("update [COMPROBA_IMPO] set tota_coi=%1, mone_coi='P', pari_coi=1 where comp_rgt=%2")
                .arg(QLatin1String(total))
                .arg(key));
        docwriters::Rows rows;
        for (const auto& [tax, base, amount] : taxes)
            rows << QStringList{QLatin1String(tax), QString(), QLatin1String(base),
                                QLatin1String(tax) == u"0001" ? QStringLiteral("21") : QStringLiteral("10.5"),
                                QLatin1String(amount)};
        EXPECT_TRUE(docwriters::Grab_imp(rows, key));
        return key;
    }
    // The book of the type over the month through its form: the tax columns of every row. The type
    // is set in its combo without the user's click, as an opener sets it: the columns follow.
    QStringList book(const char* type)
    {
        Form* f = openCode("RNAC", "FrmLIQI");
        if (!f)
            return {};
        openRecord(f, QStringLiteral("Nuevo"), "Liqi_trb", QStringLiteral("1"));
        Sele_cbx(combo(f, "Tlqi_cbx"), QLatin1String(type));
        find<QDateEdit>(f, "Fini_trb")->setDate(first);
        find<QDateEdit>(f, "Ffin_trb")->setDate(last);
        for (QAction* a : find<QToolBar>(f, "Anal_bar")->actions())
            if (a->data().toString() == QStringLiteral("Actualizar"))
                a->trigger();
        pump();
        QStringList out;
        const auto* list = find<QTreeWidget>(f, "Anal_lvw");
        QStringList heads;
        for (int c = 8; c < list->columnCount(); ++c)
            heads << list->headerItem()->text(c).trimmed();
        out << heads.join(u'|');
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells{list->topLevelItem(i)->text(6).trimmed()};
            for (int c = 8; c < list->columnCount(); ++c)
                cells << list->topLevelItem(i)->text(c).trimmed();
            out << cells.join(u'|');
        }
        return out;
    }
    // The book's totals as the taxes' logic reads them, column by column.
    QString totals(const char* type)
    {
        BookSelection s;
        s.type = QLatin1String(type);
        s.from = first.toString(QStringLiteral("yyyyMMdd"));
        s.to = last.toString(QStringLiteral("yyyyMMdd"));
        const QList<BookColumn> columns = Libr_col(s.type);
        Recordset rs = Abre_rst(Libr_tot(s, columns));
        QStringList out;
        for (const BookColumn& c : columns)
            out << Valr_mon(rs.field(c.position)).toString(2);
        return out.join(u'|');
    }
    const QDate first{2026, 11, 1}, last{2026, 11, 30};
};

TEST_F(DeliveredBook, EachTaxColumnShowsWhatTheBookHolds)
{
    const QString sale = q(QStringLiteral("select nomb_ent from [ENTIDADE_PRIN] where tent_ent='CLI'"));
    const QString purchase = q(QStringLiteral("select nomb_ent from [ENTIDADE_PRIN] where tent_ent='PRO'"));
    // The first and the last day of the month; a cancelled sale and one of the next month.
    document("FAA", first, "176.25", {{"0001", "100", "21"}, {"0002", "50", "5.25"}});
    document("NCA", last, "24.20", {{"0001", "20", "4.20"}});
    run(QStringLiteral("update [COMPROBA_PRIN] set anul=now() where comp_rgt=%1")
            .arg(document("FAB", first.addDays(9), "121", {{"0001", "100", "21"}})));
    document("FAA", last.addDays(1), "121", {{"0001", "100", "21"}});
    document("FCA", first, "363", {{"0001", "300", "63"}});
    document("NCP", last, "44.20", {{"0002", "40", "4.20"}});

    const QString heads = QStringLiteral("Imp. Total|NETO GRAVADO 21 %|I.V.A. 21 %|NETO GRAVADO 10,5 %|I.V.A. 10,5 %");
    EXPECT_EQ(book("0001"),
              (QStringList{heads, sale + QStringLiteral("|176,25|100,00|21,00|50,00|5,25"),
                           QStringLiteral("**ANULADO**|||||"), sale + QStringLiteral("|-24,20|-20,00|-4,20||"),
                           QStringLiteral("T O T A L E S|152,05|80,00|16,80|50,00|5,25")}));
    EXPECT_EQ(totals("0001"), QStringLiteral("80.00|16.80|50.00|5.25"));
    EXPECT_EQ(book("0002"), (QStringList{heads, purchase + QStringLiteral("|363,00|300,00|63,00||"),
                                         purchase + QStringLiteral("|-44,20|||-40,00|-4,20"),
                                         QStringLiteral("T O T A L E S|318,80|300,00|63,00|-40,00|-4,20")}));
    EXPECT_EQ(totals("0002"), QStringLiteral("300.00|63.00|-40.00|-4.20"));
}

} // namespace
} // namespace velmor::test
