// What a form refuses is not stored, and what it stores it did not refuse: a text holding a NUL
// in the values panel, a date the panel told wrong, a sale whose only line was refused, and the
// own cheques of a value egress, each told as it stands, driven through the forms on a newly
// generated environment.
#include "app/moneyroad.h"

#include <QClipboard>
#include <QGuiApplication>

namespace velmor::test {
namespace {

class RefusedInput : public MoneyRoad {
protected:
    // A cheque of the patient's bank typed into the receipt's open values panel and taken by "V".
    void cheque(FrmGENE* f, const QString& number, const QString& date)
    {
        panelField(f, "Valo", ValueCol::Tipo, QStringLiteral("CH"));
        panelField(f, "Valo", ValueCol::Enti, QStringLiteral("0001"));
        panelField(f, "Valo", ValueCol::Nume, number);
        panelField(f, "Valo", ValueCol::Fech, date);
        panelField(f, "Valo", ValueCol::Impo, QStringLiteral("1"));
        find<QPushButton>(f, "Valo_acc_ok")->click();
        pump();
    }
    QString documents()
    {
        return q("select string_agg(tcom_com || nume_com, ',' order by comp_rgt) from [COMPROBA_PRIN]");
    }
    static QString focused()
    {
        const QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
};

TEST_F(RefusedInput, AChequeNumberHoldingANulStopsTheReceiptAndNothingOfItIsStored)
{
    firstMasters();
    purchase();
    directSale();
    const QString before = documents();

    FrmGENE* f = newDocument("RBAA", QStringLiteral("0003"));
    ASSERT_TRUE(f);
    valuesPage(f);
    panel(f, "Valo", QStringLiteral("Nuevo"));
    panelField(f, "Valo", ValueCol::Tipo, QStringLiteral("CH"));
    panelField(f, "Valo", ValueCol::Enti, QStringLiteral("0001"));
    auto* number = find<QLineEdit>(f, "Valo_dat(5)");
    number->setFocus(Qt::OtherFocusReason);
    pump();
    QGuiApplication::clipboard()->setText(QStringLiteral("AB") + QChar(u'\0') + QStringLiteral("CD"));
    QTest::keyClick(number, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(number->text().size(), 5) << "the paste keeps the NUL";
    key(f, Qt::Key_Tab);
    panelField(f, "Valo", ValueCol::Fech, last.toString(QStringLiteral("dd/MM/yyyy")));
    panelField(f, "Valo", ValueCol::Impo, QStringLiteral("1"));
    find<QPushButton>(f, "Valo_acc_ok")->click();
    pump();
    ASSERT_EQ(find<QTreeWidget>(f, "Valo_lvw")->topLevelItemCount(), 1);
    paste(f, sold, QStringLiteral("1"));

    scriptedUi().expect(QStringLiteral("El Texto Contiene un Carácter Nulo, que no Puede Guardarse !!"));
    choose(f, QStringLiteral("Aceptar"));
    pump();
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_FALSE(f->atRest()) << "the form stays in its action";
    EXPECT_EQ(focused(), QStringLiteral("Valo_lvw")) << "the user is sent to the line";
    EXPECT_EQ(documents(), before);
    EXPECT_EQ(q("select count(*) from [VALORES_PRIN] v join [TIPOVALO_PRIN] t on t.tval_rgt = v.tval_rgt "
                "where t.tval_tvl = 'CH'"),
              QStringLiteral("0"));
    EXPECT_EQ(pendingOf(sold), QStringLiteral("121.00"));
    close(f);
}

// The cheque's date cell of the values panel: a date it tells wrong keeps the line out and the
// receipt's save stops on it; one it takes is stored as typed.
TEST_F(RefusedInput, AChequeDateToldWrongKeepsItsLineOutAndOneTakenIsStoredAsTyped)
{
    firstMasters();
    purchase();
    directSale();
    FrmGENE* f = newDocument("RBAA", QStringLiteral("0003"));
    ASSERT_TRUE(f);
    valuesPage(f);
    panel(f, "Valo", QStringLiteral("Nuevo"));
    const struct {
        const char* number;
        const char* typed;
        const char* stored; // null: told wrong and kept out
    } cases[] = {{"101", "31/12/1899", nullptr},      {"102", "01/01/1900", "1900-01-01"},
                 {"103", "31/12/9999", "9999-12-31"}, {"104", "01/01/10000", nullptr},
                 {"105", "29/02/2027", nullptr},      {"106", "29/02/2028", "2028-02-29"}};
    auto* lines = find<QTreeWidget>(f, "Valo_lvw");
    int taken = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        if (!c.stored)
            scriptedUi().expect(QStringLiteral("Fecha Incorrecta !!"));
        cheque(f, QLatin1String(c.number), QLatin1String(c.typed));
        EXPECT_TRUE(scriptedUi().allShown());
        taken += c.stored ? 1 : 0;
        EXPECT_EQ(lines->topLevelItemCount(), taken);
    }
    // The last refused date left in the panel stops the save, the panel's date named.
    scriptedUi().expect(QStringLiteral("Fecha Incorrecta !!"));
    panelField(f, "Valo", ValueCol::Tipo, QStringLiteral("CH"));
    panelField(f, "Valo", ValueCol::Enti, QStringLiteral("0001"));
    panelField(f, "Valo", ValueCol::Nume, QStringLiteral("107"));
    panelField(f, "Valo", ValueCol::Fech, QStringLiteral("31/12/1899"));
    panelField(f, "Valo", ValueCol::Impo, QStringLiteral("1"));
    EXPECT_TRUE(scriptedUi().allShown());
    scriptedUi().expect(QStringLiteral("Fecha Incorrecta !!"));
    choose(f, QStringLiteral("Aceptar"));
    pump();
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_FALSE(f->atRest());
    EXPECT_EQ(focused(), QStringLiteral("Valo_dat(6)"));
    EXPECT_EQ(q("select count(*) from [COMPROBA_PRIN] where tcom_com = 'REC'"), QStringLiteral("0"));

    // Given up, the line taken ones are saved with their dates.
    find<QPushButton>(f, "Valo_acc_nok")->click();
    pump();
    paste(f, sold, QString::number(taken));
    ASSERT_FALSE(save(f).isEmpty());
    close(f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(
            q(QStringLiteral("select coalesce(to_char(d.fech_vad, 'YYYY-MM-DD'), 'sin fecha') from [VALORES_PRIN] "
                             "v join [VALORES_DETA] d on d.valo_rgt = v.valo_rgt where v.nume_val = '%1'")
                  .arg(QLatin1String(c.number))),
            c.stored ? QLatin1String(c.stored) : QString());
    }
}

// A sale whose only line the panel refused is not saved, and takes no number: the next sale
// saved is the first. A number refused in the panel left open stops the save, named.
TEST_F(RefusedInput, ASaleWhoseOnlyLineWasRefusedIsNotSavedAndTakesNoNumber)
{
    firstMasters();
    purchase();
    FrmGENE* sale = newDocument("RAAA", QStringLiteral("0003"));
    ASSERT_TRUE(sale);
    scriptedUi().expect(QStringLiteral("Cantidad no es un Número Válido !!"));
    scriptedUi().expect(QStringLiteral("Cantidad no es un Número Válido !!"));
    line(sale, QStringLiteral("PRO"), QStringLiteral("DESCARTABLES"), QStringLiteral("abc"), QStringLiteral("50"));
    EXPECT_TRUE(scriptedUi().allShown());
    chooseAsked(sale);
    scriptedUi().expect(QStringLiteral("Indique los Artículos del Comprobante !!"));
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Ausencia de Datos !!"));
    choose(sale, QStringLiteral("Aceptar"));
    pump();
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_FALSE(sale->atRest());
    EXPECT_EQ(q("select count(*) from [COMPROBA_PRIN] where tcom_com = 'FAB'"), QStringLiteral("0"));

    // The price refused, the panel left open: the save stops on it.
    for (QAction* a : find<QToolBar>(sale, "Arti_bar")->actions())
        if (a->data().toString() == QLatin1String("Nuevo"))
            a->trigger();
    pump();
    for (const auto& [i, text] :
         {std::pair{ArtiCol::Type, QStringLiteral("PRO")}, std::pair{ArtiCol::Code, QStringLiteral("DESCARTABLES")},
          std::pair{ArtiCol::Quantity, QStringLiteral("2")}, std::pair{ArtiCol::Price, QStringLiteral("5x")}}) {
        auto* box = find<QLineEdit>(sale, QStringLiteral("Arti_dat(%1)").arg(i));
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        if (i == ArtiCol::Price)
            scriptedUi().expect(QStringLiteral("Precio Unit. no es un Número Válido !!"));
        type(sale, box->objectName(), text);
        find<QPushButton>(sale, "Arti_acc_nok")->setFocus(Qt::TabFocusReason);
        pump();
    }
    EXPECT_TRUE(scriptedUi().allShown());
    scriptedUi().expect(QStringLiteral("Precio Unit. no es un Número Válido !!"));
    choose(sale, QStringLiteral("Aceptar"));
    pump();
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_FALSE(sale->atRest());
    EXPECT_EQ(focused(), QStringLiteral("Arti_dat(5)"));
    EXPECT_EQ(q("select count(*) from [COMPROBA_PRIN] where tcom_com = 'FAB'"), QStringLiteral("0"));

    // Mended, the line is taken and the sale is the type's first number.
    auto* price = find<QLineEdit>(sale, "Arti_dat(5)");
    price->selectAll();
    type(sale, price->objectName(), QStringLiteral("50"));
    find<QPushButton>(sale, "Arti_acc_ok")->click();
    pump();
    find<QPushButton>(sale, "Arti_acc_nok")->click();
    pump();
    EXPECT_EQ(find<QLineEdit>(sale, "Tota_trb")->text(), QStringLiteral("121,00"));
    const QString saved = save(sale, true);
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_EQ(q(QStringLiteral("select nume_com from [COMPROBA_PRIN] where comp_rgt = %1").arg(saved)),
              QStringLiteral("00000001"));
    close(sale);
}

// The egress of values: from the type CP the keyboard goes on to the number, which proposes the
// book's first cheque; a number refused brings it back there, and each refusal says where the
// cheque stands: in no book of the account, in portfolio by the egress, given by the payment.
TEST_F(RefusedInput, AnOwnChequesNumberIsReachedFromItsTypeAndEachRefusalTellsWhereItStands)
{
    firstMasters();
    ownCheques();
    purchase();

    FrmGENE* f = newDocument("REAC", QStringLiteral("0001"));
    ASSERT_TRUE(f);
    valuesPage(f);
    panel(f, "Valo", QStringLiteral("Nuevo"));
    ASSERT_EQ(focused(), QStringLiteral("Valo_dat(1)"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("CP"));
    key(f, Qt::Key_Tab);
    pump();
    ASSERT_EQ(focused(), QStringLiteral("Valo_dat(5)"));
    auto* number = find<QLineEdit>(f, "Valo_dat(5)");
    const QString first = number->text().trimmed();
    EXPECT_FALSE(first.isEmpty()) << "the book's first cheque is proposed";
    scriptedUi().expect(QStringLiteral("No Hay Cheques Propios con el Número 999 en las Chequeras de la Cuenta !!"));
    QTest::keyClicks(number, QStringLiteral("999"));
    key(f, Qt::Key_Tab);
    pump();
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(focused(), QStringLiteral("Valo_dat(5)")) << "the keyboard comes back to the number";
    EXPECT_EQ(number->text().trimmed(), first) << "the book's first cheque is proposed again";
    key(f, Qt::Key_Tab);
    panelField(f, "Valo", ValueCol::Fech, last.toString(QStringLiteral("dd/MM/yyyy")));
    panelField(f, "Valo", ValueCol::Impo, QStringLiteral("50"));
    acceptValue(f);
    const QString issued = save(f);
    ASSERT_FALSE(issued.isEmpty());
    close(f);
    const QString egress = q(
        QStringLiteral("select tcom_com || ' ' || punt_com || '-' || nume_com from [COMPROBA_PRIN] where comp_rgt = %1")
            .arg(issued));

    // The cheque issued is in portfolio: the egress refuses it again, naming the egress.
    f = newDocument("REAC", QStringLiteral("0001"));
    ASSERT_TRUE(f);
    valuesPage(f);
    panel(f, "Valo", QStringLiteral("Nuevo"));
    panelField(f, "Valo", ValueCol::Tipo, QStringLiteral("CP"));
    scriptedUi().expect(
        QStringLiteral("El Cheque Propio Número %1 Ya Está en Cartera por el Comprobante %2 !!").arg(first, egress));
    panelField(f, "Valo", ValueCol::Nume, first);
    EXPECT_TRUE(scriptedUi().allShown());
    close(f);

    // Given to the supplier, the payment that takes it again names the one that gave it.
    QString paid;
    for (int round = 0; round < 2; ++round) {
        f = newDocument("RDAA", QStringLiteral("0002"));
        ASSERT_TRUE(f);
        valuesPage(f);
        panel(f, "Valo", QStringLiteral("Nuevo"));
        panelField(f, "Valo", ValueCol::Tipo, QStringLiteral("CP"));
        panelField(f, "Valo", ValueCol::Enti, QStringLiteral("0001"));
        if (round == 1) {
            scriptedUi().expect(QStringLiteral("El Cheque Propio Número %1 Ya Fue Entregado por el Comprobante %2 !!")
                                    .arg(first, paid));
            panelField(f, "Valo", ValueCol::Nume, first);
            EXPECT_TRUE(scriptedUi().allShown());
            scriptedUi().expect(
                QStringLiteral("No Hay Cheques Propios con el Número 999 en las Chequeras de la Cuenta !!"));
            panelField(f, "Valo", ValueCol::Nume, QStringLiteral("999"));
            EXPECT_TRUE(scriptedUi().allShown());
            EXPECT_EQ(focused(), QStringLiteral("Valo_dat(5)"));
            close(f);
            break;
        }
        panelField(f, "Valo", ValueCol::Nume, first);
        acceptValue(f);
        paste(f, bought, QStringLiteral("50"));
        // The payment's own document, not the application saved with it.
        EXPECT_FALSE(save(f).isEmpty());
        close(f);
        paid = q("select tcom_com || ' ' || punt_com || '-' || nume_com from [COMPROBA_PRIN] where tcom_com = 'OPA'");
    }
}

} // namespace
} // namespace velmor::test
