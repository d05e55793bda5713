// Lines of a document taken by another through its related documents, on a new environment and
// through the forms: two workstations that take one line are held to what is pending on it when
// each saves, one after the other or at once, and a partial taking leaves the rest to the next.
#include "app/resave.h"
#include "support/saveunderway.h"

namespace velmor::test {
namespace {

class TakenLines : public Resave {
protected:
    // A new document of the area's menu code, its header typed: the entity, the type, and the
    // number the type proposes or, where it proposes none, the one typed; its data open.
    FrmGENE* begun(const char* menu, const QString& entity, const QString& type, const QString& number)
    {
        Abre_prs(QLatin1String(menu));
        pump();
        auto* f = qobject_cast<FrmGENE*>(areaForm(menu));
        EXPECT_TRUE(f) << menu;
        if (!f)
            return nullptr;
        settle(f);
        choose(f, QStringLiteral("Nuevo"));
        enter(f, "Enti_trb", entity);
        combo(f, "Txxx_cbx")->setFocus(Qt::OtherFocusReason);
        select(f, "Txxx_cbx", type);
        key(f, Qt::Key_Tab);
        for (int i = 0; i < 8 && !f->Datos()->isEnabled() && !box(f, "Nume_trb")->hasFocus(); ++i)
            key(f, Qt::Key_Tab);
        if (!f->Datos()->isEnabled()) {
            box(f, "Nume_trb")->selectAll();
            FormTest::type(f, QStringLiteral("Nume_trb"), number);
            key(f, Qt::Key_Tab);
        }
        EXPECT_TRUE(f->Datos()->isEnabled()) << menu;
        return f->Datos()->isEnabled() ? f : nullptr;
    }
    // The document's lines taken from the saved one through the related documents: its type and
    // number typed in the panel. A document of another entity is told as the user is.
    void take(FrmGENE* f, const QString& taken, const QString& warning = QString())
    {
        const auto of = [&](const char* column) {
            return q(QStringLiteral("select rtrim(%1) from [COMPROBA_PRIN] where comp_rgt = %2")
                         .arg(QLatin1String(column), taken));
        };
        panel(f, "Rela", QStringLiteral("Nuevo"));
        panelField(f, "Rela", RelaCol::Tipo, of("tcom_com"));
        if (const QString point = of("punt_com"); !point.isEmpty())
            panelField(f, "Rela", RelaCol::Punto, point);
        if (!warning.isEmpty())
            scriptedUi().expect(warning);
        panelField(f, "Rela", RelaCol::Numero, of("nume_com"));
        EXPECT_TRUE(scriptedUi().allShown());
        find<QPushButton>(f, "Rela_acc_ok")->click();
        pump();
        find<QPushButton>(f, "Rela_acc_nok")->click();
        pump();
        EXPECT_EQ(find<QTreeWidget>(f, "Rela_lvw")->topLevelItemCount(), 1);
    }
    // A box of the grid's line (its quantity, its code) typed again in the article panel, the box
    // open.
    void retype(FrmGENE* f, int row, int column, const QString& text)
    {
        find<QTableWidget>(f, "Arti_hoj_comp")->setCurrentCell(row, 0);
        panel(f, "Arti", QStringLiteral("Abrir"));
        auto* box = find<QLineEdit>(f, QStringLiteral("Arti_dat(%1)").arg(column));
        ASSERT_TRUE(reachable(box, f));
        box->setFocus(Qt::TabFocusReason);
        box->clear();
        type(f, box->objectName(), text);
        find<QPushButton>(f, "Arti_acc_nok")->setFocus(Qt::TabFocusReason);
        pump();
        find<QPushButton>(f, "Arti_acc_ok")->click();
        pump();
    }
    // The grid's line as "quantity/pending", as the grid shows them.
    static QString offered(FrmGENE* f, int row = 0)
    {
        auto* grid = find<QTableWidget>(f, "Arti_hoj_comp");
        const auto cell = [&](int c) { return grid->item(row, c) ? grid->item(row, c)->text() : QString(); };
        return cell(ArtiCol::Quantity) + QLatin1Char('/') + cell(ArtiCol::Pending);
    }
    // Accepted and refused with the message: the form stays in its action.
    void refused(FrmGENE* f, const QString& told)
    {
        chooseAsked(f);
        const QString action = f->action();
        scriptedUi().expect(told);
        choose(f, QStringLiteral("Aceptar"));
        pump();
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(f->action(), action);
        EXPECT_TRUE(f->Datos()->isEnabled());
    }
    // The relation of the type with the related type made to work on pending quantities, its box
    // "Analiza Pendientes" ticked in the type's form.
    void weighPending(const char* type, const char* related)
    {
        changeRelation(QLatin1String(type), QLatin1String(related), [&](Form* types) {
            QCheckBox* box = check(types, "Comp_trb_pend");
            ASSERT_TRUE(reachable(box, types));
            ASSERT_FALSE(box->isChecked());
            box->click();
            pump();
        });
        ASSERT_EQ(
            q(QStringLiteral("select r.pend_tcr_arti || ' ' || r.pend_tcr_infl from [TIPOCOMP_RELA] r join "
                             "[TIPOCOMP_PRIN] t on t.tcom_rgt = r.tcom_rgt join [TIPOCOMP_PRIN] n on n.tcom_rgt = "
                             "r.tcom_rgt_rela where t.tcom_tcm = '%1' and n.tcom_tcm = '%2'")
                  .arg(QLatin1String(type), QLatin1String(related))),
            QStringLiteral("1 -1"));
    }
    // The document's lines' pending quantities, "item:pending" in item order.
    static QString pending(const QString& document)
    {
        return q(QStringLiteral("select string_agg(item_coa || ':' || pend_coa::numeric(12,2), ' ' order by item_coa) "
                                "from [COMPARTI_PRIN] where comp_rgt = ")
                 + document);
    }
    // The document as its refusals name it: type, point and number.
    static QString named(const QString& taken)
    {
        const auto of = [&](const char* column) {
            return q(QStringLiteral("select rtrim(%1) from [COMPROBA_PRIN] where comp_rgt = %2")
                         .arg(QLatin1String(column), taken));
        };
        const QString point = of("punt_com");
        return of("tcom_com") + QLatin1Char(' ') + (point.isEmpty() ? QString() : point + QLatin1Char('-'))
               + of("nume_com");
    }
    // The message of a line that takes past what the document had pending of the article.
    static QString told(const QString& taken, const char* left, const char* taking)
    {
        return QStringLiteral("El Comprobante %1 Tiene Pendiente %2 del Artículo DESCARTABLES y No Admite Tomar %3, "
                              "No se Registró Ningún Cambio !!")
            .arg(named(taken), QLatin1String(left), QLatin1String(taking));
    }
};

// A relation between two document types, walked with the menu codes that open each in the form.
struct Taking {
    const char* taken;
    const char* takenMenu;
    const char* taker;
    const char* takerMenu;
    const char* takenEntity; // "SECTOR": the sector the test makes
    const char* takerEntity;
    bool sales = false;          // a sales document, whose save asks for the printer
    bool weighed = false;        // delivered taking full quantities: the user makes it work on pending ones
    const char* state = nullptr; // the state the taken document is given, which the relation asks
    bool another = false;        // the taken document is another entity's, which its number tells
};

// Every delivered relation that works on pending quantities between types a document form makes,
// and the credit notes of both sides on their invoice once the user makes theirs work on them.
const Taking takings[] = {
    {"RQI", "RCAE", "OCO", "RCAD", "SECTOR", "0002", false, false, "AUT", true},
    {"OCO", "RCAD", "RMP", "RCAB", "0002", "0002", false, false, "AUT"},
    {"RMP", "RCAB", "FCA", "RCAA", "0002", "0002"},
    {"RMP", "RCAB", "FCB", "RCAA", "0002", "0002"},
    {"FAA", "RAAA", "NCA", "RAAA", "0002", "0002", true, true},
    {"FCA", "RCAA", "NCP", "RCAA", "0002", "0002", false, true},
};

TEST_F(TakenLines, OfTwoDocumentsTakingOneLineTheOneSavedSecondIsRefused)
{
    firstMasters();
    // The sector whose requirements are bought.
    Form* sectors = openCode("RGCA", "FrmINTE");
    ASSERT_TRUE(sectors);
    master(sectors, QStringLiteral("Nuevo"), "Enti_trb", QString(), QStringLiteral("farmacia"));
    const QString sector = q("select rtrim(enti_ent) from [ENTIDADE_PRIN] where tent_ent = 'SEC'");
    ASSERT_FALSE(sector.isEmpty());
    close(sectors);
    // The relations the delivered types hold on pending quantities: each one a form makes is walked.
    EXPECT_EQ(q("select string_agg(t.tcom_tcm || '<-' || n.tcom_tcm, ' ' order by t.tcom_tcm, n.tcom_tcm) from "
                "[TIPOCOMP_RELA] r join [TIPOCOMP_PRIN] t on t.tcom_rgt = r.tcom_rgt join [TIPOCOMP_PRIN] n on "
                "n.tcom_rgt = r.tcom_rgt_rela where r.pend_tcr_arti = 1"),
              QStringLiteral("FCA<-RMP FCB<-RMP OCO<-RQI RCO<-SCO RMP<-OCO SCO<-VCO"));
    for (const Taking& t : takings)
        if (t.weighed)
            weighPending(t.taker, t.taken);
    int serial = 900;
    const auto number = [&] { return QString::number(++serial); };
    for (const Taking& t : takings) {
        for (const bool atOnce : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 <- %2%3")
                             .arg(QLatin1String(t.taker), QLatin1String(t.taken),
                                  atOnce ? QStringLiteral(", at once") : QStringLiteral(", one after the other"))
                             .toStdString());
            const auto entity = [&](const char* code) {
                return QLatin1String(code) == QLatin1String("SECTOR") ? sector : QString::fromLatin1(code);
            };
            FrmGENE* source = begun(t.takenMenu, entity(t.takenEntity), QLatin1String(t.taken), number());
            ASSERT_TRUE(source);
            line(source, QStringLiteral("PRO"), QStringLiteral("DESCARTABLES"), QStringLiteral("10"),
                 QStringLiteral("8"));
            if (t.state)
                select(source, "Ecmp_cbx",
                       q(QStringLiteral("select ecmp_rgt from [ESTACOMP_PRIN] where ecmp_ecm = '%1'")
                             .arg(QLatin1String(t.state))));
            const QString taken = save(source, t.sales);
            ASSERT_FALSE(taken.isEmpty());
            close(source);
            ASSERT_EQ(pending(taken), QStringLiteral("1:10.00"));

            const QString warning = t.another ? QStringLiteral("Atención, Corresponde a FARMACIA !!") : QString();
            // The second workstation's document is offered the line's ten before the first saves.
            FrmGENE* second = begun(t.takerMenu, entity(t.takerEntity), QLatin1String(t.taker), number());
            ASSERT_TRUE(second);
            take(second, taken, warning);
            EXPECT_EQ(offered(second), QStringLiteral("10/10"));
            const QString takers =
                QStringLiteral("select count(*) from [COMPRELA_ARTI] where comp_rgt_rela = ") + taken;
            const QString documents = QStringLiteral("select count(*) from [COMPROBA_PRIN]");
            if (!atOnce) {
                FrmGENE* first = begun(t.takerMenu, entity(t.takerEntity), QLatin1String(t.taker), number());
                ASSERT_TRUE(first);
                take(first, taken, warning);
                EXPECT_EQ(offered(first), QStringLiteral("10/10"));
                ASSERT_FALSE(save(first, t.sales).isEmpty());
                close(first);
                ASSERT_EQ(pending(taken), QStringLiteral("1:0.00"));
                const QMap<QString, QStringList> before = tables();
                refused(second, told(taken, "0", "10"));
                const QString changed = changes(before, tables());
                EXPECT_TRUE(changed.isEmpty()) << changed.toStdString();
            } else {
                // The other workstation's save holds the lock and takes the ten while this one waits:
                // its document, its line and the line's relation to the one taken.
                const int others = q(documents).toInt() + 1;
                SaveUnderWay other;
                ASSERT_TRUE(other.start(
                    {QStringLiteral("insert into comproba_prin (sucu_com, comp_com, tcom_rgt, tcom_com, enti_rgt) "
                                    "select c.sucu_com, 'OTRO' || c.comp_rgt, t.tcom_rgt, t.tcom_tcm, c.enti_rgt from "
                                    "comproba_prin c, tipocomp_prin t where c.comp_rgt = %1 and t.tcom_tcm = '%2'")
                         .arg(taken, QLatin1String(t.taker)),
                     QStringLiteral("insert into comparti_prin (comp_rgt, item_coa, arti_rgt, cant_coa, prec_coa, "
                                    "pend_coa) select o.comp_rgt, 1, l.arti_rgt, 10, 8, 10 from comproba_prin o, "
                                    "comparti_prin l where o.comp_com = 'OTRO%1' and l.comp_rgt = %1 and "
                                    "l.item_coa = 1")
                         .arg(taken),
                     QStringLiteral("insert into comprela_arti (comp_rgt, item_col, comp_rgt_rela, item_col_rela) "
                                    "select comp_rgt, 1, %1, 1 from comproba_prin where comp_com = 'OTRO%1'")
                         .arg(taken)},
                    name));
                refused(second, told(taken, "0", "10"));
                EXPECT_TRUE(other.committed());
                EXPECT_EQ(q(documents).toInt(), others);
            }
            // Taken once: the other document's ten, the line's pending at zero, never below.
            EXPECT_EQ(q(takers), QStringLiteral("1"));
            EXPECT_EQ(pending(taken), QStringLiteral("1:0.00"));
            close(second);
        }
    }
}

// A line taken and then turned to another article in the article panel keeps its relation to
// the taken document's line, which holds the first: the save is refused naming both articles,
// nothing is written and the taken line keeps its pending quantity; the line turned back saves.
// A purchase and a sale.
TEST_F(TakenLines, ALineTurnedToAnotherArticleIsRefusedTheLineItTakes)
{
    firstMasters();
    int serial = 950;
    const auto number = [&] { return QString::number(++serial); };
    for (const Taking& t : takings) {
        if (QLatin1String(t.taker) != QLatin1String("FCA") && QLatin1String(t.taker) != QLatin1String("NCA"))
            continue;
        SCOPED_TRACE(QStringLiteral("%1 <- %2").arg(QLatin1String(t.taker), QLatin1String(t.taken)).toStdString());
        if (t.weighed)
            weighPending(t.taker, t.taken);
        FrmGENE* source = begun(t.takenMenu, QLatin1String(t.takenEntity), QLatin1String(t.taken), number());
        ASSERT_TRUE(source);
        line(source, QStringLiteral("PRO"), QStringLiteral("DESCARTABLES"), QStringLiteral("10"), QStringLiteral("8"));
        const QString taken = save(source, t.sales);
        ASSERT_FALSE(taken.isEmpty());
        close(source);

        FrmGENE* taker = begun(t.takerMenu, QLatin1String(t.takerEntity), QLatin1String(t.taker), number());
        ASSERT_TRUE(taker);
        take(taker, taken);
        retype(taker, 0, ArtiCol::Code, QStringLiteral("VARIOS"));
        auto* grid = find<QTableWidget>(taker, "Arti_hoj_comp");
        const auto lineShown = [&] {
            const auto cell = [&](int c) { return grid->item(0, c) ? grid->item(0, c)->text() : QString(); };
            return cell(ArtiCol::Code) + QLatin1Char(' ') + cell(ArtiCol::Related).trimmed() + QLatin1Char(' ')
                   + cell(ArtiCol::RelatedItem);
        };
        const QString related =
            q(QStringLiteral("select rtrim(comp_com) from [COMPROBA_PRIN] where comp_rgt = ") + taken);
        ASSERT_EQ(lineShown(), QStringLiteral("VARIOS %1 1").arg(related));
        const QMap<QString, QStringList> before = tables();
        refused(taker,
                QStringLiteral("El Comprobante %1 Tiene el Artículo DESCARTABLES y No Admite Tomarlo como VARIOS, "
                               "No se Registró Ningún Cambio !!")
                    .arg(named(taken)));
        const QString changed = changes(before, tables());
        EXPECT_TRUE(changed.isEmpty()) << changed.toStdString();
        EXPECT_EQ(pending(taken), QStringLiteral("1:10.00"));
        // What was typed is kept, to be mended.
        EXPECT_EQ(lineShown(), QStringLiteral("VARIOS %1 1").arg(related));
        retype(taker, 0, ArtiCol::Code, QStringLiteral("DESCARTABLES"));
        ASSERT_FALSE(save(taker, t.sales).isEmpty());
        close(taker);
        EXPECT_EQ(pending(taken), QStringLiteral("1:0.00"));
    }
}

// A delivery note taken in part: six, then the four left, and five after the six refused and
// typed again as four. The first invoice opened again and accepted unchanged takes its own six
// again and changes no row.
TEST_F(TakenLines, APartialTakingLeavesTheRestToTheNextAndAReSaveTakesItsOwnAgain)
{
    firstMasters();
    const QString delivered = deliveryNote(QStringLiteral("791"));
    ASSERT_FALSE(delivered.isEmpty());
    FrmGENE* first = supplierDocument(QStringLiteral("0002"), QString(), QStringLiteral("4491"));
    ASSERT_TRUE(first);
    take(first, delivered);
    retype(first, 0, ArtiCol::Quantity, QStringLiteral("6"));
    EXPECT_EQ(offered(first), QStringLiteral("6/6"));
    const QString six = save(first);
    ASSERT_FALSE(six.isEmpty());
    close(first);
    EXPECT_EQ(pending(delivered), QStringLiteral("1:4.00"));

    FrmGENE* second = supplierDocument(QStringLiteral("0002"), QString(), QStringLiteral("4492"));
    ASSERT_TRUE(second);
    take(second, delivered);
    EXPECT_EQ(offered(second), QStringLiteral("4/4"));
    retype(second, 0, ArtiCol::Quantity, QStringLiteral("5"));
    const QMap<QString, QStringList> before = tables();
    refused(second, told(delivered, "4", "5"));
    const QString changed = changes(before, tables());
    EXPECT_TRUE(changed.isEmpty()) << changed.toStdString();
    // What was typed is kept, to be typed again.
    EXPECT_EQ(offered(second), QStringLiteral("5/5"));
    retype(second, 0, ArtiCol::Quantity, QStringLiteral("4"));
    ASSERT_FALSE(save(second).isEmpty());
    close(second);
    EXPECT_EQ(pending(delivered), QStringLiteral("1:0.00"));

    resave({QStringLiteral("factura que tomó seis del remito"), "FrmGENE", document("RCAA", six)});
    EXPECT_EQ(pending(delivered), QStringLiteral("1:0.00"));
}

} // namespace
} // namespace velmor::test
