// Cheque books: the cheques a range makes, the ranges and overlaps refused, what a re-save keeps
// (issued cheques, cheques annulled one by one) and what cancelling and restoring the book does.
#include "treasuryfixtures.h"

#include <QComboBox>

namespace velmor::test {
namespace {

class ChequeBooks : public TreasuryTest {
protected:
    void SetUp() override
    {
        TreasuryTest::SetUp();
        const int bank = fixture::entity({.type = "BAN", .code = "0001", .name = "BANCO UNO"});
        account =
            fixture::entity({.type = "CUE", .code = "0001", .name = "CUENTA UNO", .currency = "D", .owner = bank});
        other = fixture::entity({.type = "CUE", .code = "0002", .name = "CUENTA DOS", .currency = "P", .owner = bank});
        own = fixture::valueType({.code = "CP", .name = "CHEQUE PROPIO", .entityType = "CUE"});
        deferred = fixture::valueType({.code = "CD", .name = "CHEQUE DIFERIDO", .entityType = "CUE"});
        fixture::valueType({.code = "EF", .name = "EFECTIVO", .numbered = false}); // not offered
    }
    // The book typed and saved under the action; the range's last number is left as typed.
    Form* book(const QString& action, const QString& code, int first, int last, int valueType = 0, int bankAccount = 0)
    {
        Form* f = currentForm(QStringLiteral("FrmCHEQ"));
        if (!f)
            f = openCode("RECC", "FrmCHEQ");
        if (!f)
            return nullptr;
        openRecord(f, action, "Cheq_trb", code);
        if (!f->Datos()->isEnabled())
            return f;
        if (action == QLatin1String("Nuevo"))
            type(f, QStringLiteral("Nomb_trb"), QStringLiteral("chequera ") + code);
        Sele_cbx(combo(f, "Tval_cbx"), QString::number(valueType ? valueType : own));
        Sele_cbx(combo(f, "Enti_cbx"), QString::number(bankAccount ? bankAccount : account));
        enter(f, "Inic_trb", QString::number(first));
        enter(f, "Fina_trb", QString::number(last));
        return f;
    }
    // The cheques of the book: number=sequence, in number order.
    static QString cheques(const QString& code, const QString& extra = QString())
    {
        return q(QStringLiteral("select string_agg(v.nume_val || '=' || c.secu_chv, ' ' order by v.nume_val::int) "
                                "from [CHEQUERA_VALO] c join [VALORES_PRIN] v on v.valo_rgt = c.valo_rgt "
                                "where c.cheq_chv = %1 %2")
                     .arg(Lite_txt(code), extra));
    }
    static QString keyOf(const QString& number)
    {
        return q(QStringLiteral("select valo_rgt from [VALORES_PRIN] where nume_val = ") + Lite_txt(number));
    }
    // A document issues the cheque: it moves once and leaves the book's state.
    static void issue(const QString& number)
    {
        run(QStringLiteral("update [VALORES_PRIN] set eval_rgt = %1 where nume_val = %2")
                .arg(QString::number(fixture::valueState("E")), Lite_txt(number)));
        run(QStringLiteral("update [VALORES_DETA] set ocur_vad = 1 where valo_rgt = ") + keyOf(number));
    }
    static QString count(const QString& where)
    {
        return q(QStringLiteral("select count(*) from [VALORES_PRIN] v join [VALORES_DETA] d on d.valo_rgt = "
                                "v.valo_rgt where ")
                 + where);
    }

    int account = 0, other = 0, own = 0, deferred = 0;
};

TEST_F(ChequeBooks, ABookOfFiftyMakesFiftyChequesInTheBook)
{
    Form* f = book(QStringLiteral("Nuevo"), QStringLiteral("1"), 1, 50);
    ASSERT_TRUE(f);
    EXPECT_EQ(box(f, "Cheq_trb")->text(), QStringLiteral("0001"));
    // Only the numbered types of the institution's accounts are offered.
    EXPECT_EQ(combo(f, "Tval_cbx")->count(), 2);
    accept(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(count(QStringLiteral("v.tval_rgt = %1 and d.enti_rgt = %2 and d.mone_vad = 'D' and d.ocur_vad = 0 "
                                   "and v.eval_rgt = %3 and v.anul is null and v.caja_rgt is null")
                        .arg(own)
                        .arg(account)
                        .arg(fixture::valueState("Q"))),
              QStringLiteral("50"));
    EXPECT_EQ(q(QStringLiteral("select min(secu_chv) || '-' || max(secu_chv) from [CHEQUERA_VALO] where cheq_chv = "
                               "'0001'")),
              QStringLiteral("0001-0050"));
    EXPECT_EQ(q(QStringLiteral("select nume_che_inic || '-' || nume_che_fina || ' ' || nomb_che from [CHEQUERA_PRIN]")),
              QStringLiteral("1-50 CHEQUERA 1"));
}

// A range typed with thousands points is the range it reads: 1.000 to 1.010 is a book of eleven.
TEST_F(ChequeBooks, ARangeTypedWithThousandsPointsIsTheRangeItReads)
{
    Form* f = book(QStringLiteral("Nuevo"), QStringLiteral("1"), 1000, 1001);
    ASSERT_TRUE(f);
    enter(f, "Fina_trb", QStringLiteral("1.010"));
    enter(f, "Inic_trb", QStringLiteral("1.000"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(q(QStringLiteral("select nume_che_inic || '-' || nume_che_fina from [CHEQUERA_PRIN]")),
              QStringLiteral("1000-1010"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [CHEQUERA_VALO] where cheq_chv = '0001'")), QStringLiteral("11"));
}

TEST_F(ChequeBooks, RangesAndOverlapsAreRefused)
{
    Form* f = book(QStringLiteral("Nuevo"), QStringLiteral("1"), 1, 50);
    ASSERT_TRUE(f);
    accept(f);

    // A range of more than 1001 cheques, or one that ends before it starts, is told on leaving it.
    struct Range {
        int first, last;
        bool right;
    };
    const Range ranges[] = {{1, 1001, true}, {1, 1002, false}, {10, 9, false}, {10, 10, true}};
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.last);
        if (!r.right)
            scriptedUi().expect(QStringLiteral("Rango de Números Incorrecto !!"));
        book(QStringLiteral("Nuevo"), QStringLiteral("2"), r.first, r.last);
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(box(f, "Fina_trb")->text().isEmpty(), !r.right);
    }
    // A first number changed after the last was accepted is checked too.
    scriptedUi().expect(QStringLiteral("Rango de Números Incorrecto !!"));
    enter(f, "Inic_trb", QStringLiteral("500"));
    EXPECT_TRUE(box(f, "Fina_trb")->text().isEmpty());
    f->Cier_frm();
    pump();

    // The numbers of another book of the same type and account.
    f = book(QStringLiteral("Nuevo"), QStringLiteral("2"), 40, 60);
    scriptedUi().expect(
        QStringLiteral("Números de Valores a Generar Superpuestos Con Uno o Más Valores Existentes !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [CHEQUERA_PRIN]")), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("true")), QStringLiteral("50"));
    f->Cier_frm();
    pump();
    // A range that only touches a book's first or last number overlaps it too.
    f = book(QStringLiteral("Nuevo"), QStringLiteral("3"), 100, 150, 0, other);
    accept(f);
    f->Cier_frm();
    pump();
    for (const auto& [first, last] : {std::pair{150, 160}, std::pair{90, 100}}) {
        SCOPED_TRACE(first);
        f = book(QStringLiteral("Nuevo"), QStringLiteral("2"), first, last, 0, other);
        scriptedUi().expect(
            QStringLiteral("Números de Valores a Generar Superpuestos Con Uno o Más Valores Existentes !!"));
        accept(f);
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(q(QStringLiteral("select count(*) from [CHEQUERA_PRIN]")), QStringLiteral("2"));
        f->Cier_frm();
        pump();
    }
    // Another account, or another type, holds other cheques.
    f = book(QStringLiteral("Nuevo"), QStringLiteral("2"), 40, 60, deferred);
    accept(f);
    EXPECT_EQ(count(QStringLiteral("v.tval_rgt = ") + QString::number(deferred)), QStringLiteral("21"));
}

TEST_F(ChequeBooks, AReSaveKeepsIssuedAndAnnulledChequesAndRefusesLeavingIssuedOnesOut)
{
    Form* f = book(QStringLiteral("Nuevo"), QStringLiteral("1"), 1, 50);
    ASSERT_TRUE(f);
    accept(f);
    issue(QStringLiteral("10"));
    const QString issued = keyOf(QStringLiteral("10"));
    // Cheque 5 annulled on its own, as the value follow-up does.
    run(QStringLiteral("update [VALORES_PRIN] set anul = '2026-01-05 10:00' where nume_val = '5'"));
    const QString annulled = keyOf(QStringLiteral("5"));
    const QString seven = keyOf(QStringLiteral("7"));

    for (const auto& [first, valueType] : {std::pair{11, own}, std::pair{1, deferred}}) {
        SCOPED_TRACE(first);
        f = book(QStringLiteral("Abrir"), QStringLiteral("1"), first, 50, valueType);
        scriptedUi().expect(QStringLiteral("Se Están Excluyendo Valores Emitidos Pertenecientes a la Chequera !!"));
        accept(f);
        EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
        EXPECT_EQ(keyOf(QStringLiteral("7")), seven);
        f->Cier_frm();
        pump();
    }

    f = book(QStringLiteral("Abrir"), QStringLiteral("1"), 1, 60);
    accept(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(count(QStringLiteral("true")), QStringLiteral("60"));
    EXPECT_EQ(keyOf(QStringLiteral("10")), issued);
    EXPECT_EQ(keyOf(QStringLiteral("5")), annulled);
    EXPECT_NE(keyOf(QStringLiteral("7")), seven);
    EXPECT_EQ(q(QStringLiteral("select to_char(anul, 'YYYY-MM-DD HH24:MI') from [VALORES_PRIN] where nume_val = '5'")),
              QStringLiteral("2026-01-05 10:00"));
    // The new cheques follow the highest sequence kept.
    EXPECT_EQ(cheques(QStringLiteral("0001"), QStringLiteral("and v.nume_val in ('1', '5', '10', '11', '60')")),
              QStringLiteral("1=0011 5=0005 10=0010 11=0019 60=0068"));
}

// A book saved again as it stands keeps every cheque with its key and sequence, though the cheque
// issued was one from its middle.
TEST_F(ChequeBooks, ABookSavedAgainUnchangedKeepsItsChequesAsTheyAre)
{
    Form* f = book(QStringLiteral("Nuevo"), QStringLiteral("1"), 1, 20);
    ASSERT_TRUE(f);
    accept(f);
    issue(QStringLiteral("10"));
    const QString kept = QStringLiteral("select string_agg(v.nume_val || '=' || c.secu_chv || '=' || v.valo_rgt, ' ' "
                                        "order by v.nume_val::int) from [CHEQUERA_VALO] c join [VALORES_PRIN] v on "
                                        "v.valo_rgt = c.valo_rgt");
    const QString before = q(kept);
    f = book(QStringLiteral("Abrir"), QStringLiteral("1"), 1, 20);
    accept(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(q(kept), before);
    EXPECT_EQ(count(QStringLiteral("true")), QStringLiteral("20"));
}

TEST_F(ChequeBooks, CancellingAndRestoringTheBookLeavesChequesAnnulledOnTheirOwn)
{
    Form* f = book(QStringLiteral("Nuevo"), QStringLiteral("1"), 1, 5);
    ASSERT_TRUE(f);
    accept(f);
    issue(QStringLiteral("2"));
    run(QStringLiteral("update [VALORES_PRIN] set anul = '2026-01-05 10:00' where nume_val = '4'"));
    openRecord(f, QStringLiteral("Anular"), "Cheq_trb", QStringLiteral("1"));
    accept(f);
    const QString annulled = QStringLiteral("v.anul is not null");
    EXPECT_EQ(cheques(QStringLiteral("0001"), QStringLiteral("and ") + annulled),
              QStringLiteral("1=0001 3=0003 4=0004 5=0005"));
    EXPECT_EQ(q(QStringLiteral("select to_char(anul, 'YYYY-MM-DD') from [VALORES_PRIN] where nume_val = '4'")),
              QStringLiteral("2026-01-05"));

    scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
    openRecord(f, QStringLiteral("Anular"), "Cheq_trb", QStringLiteral("1"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [CHEQUERA_PRIN] where anul is not null")), QStringLiteral("0"));
    EXPECT_EQ(cheques(QStringLiteral("0001"), QStringLiteral("and ") + annulled), QStringLiteral("4=0004"));

    // A book with an issued cheque cannot be deleted; the refusal names the cheque.
    scriptedUi().expect(QStringLiteral("No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de "
                                       "Integridad Relacional (2) !!"));
    openRecord(f, QStringLiteral("Eliminar"), "Cheq_trb", QStringLiteral("1"));
    accept(f);
    EXPECT_EQ(count(QStringLiteral("true")), QStringLiteral("5"));
}

} // namespace
} // namespace velmor::test
