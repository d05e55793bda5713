// The authorisation of tariffings: the list of pending (or a period's) tariffings, the toggle that
// stamps or clears a header with every line, and the freeze once a line is liquidated.
#include "liquidation/FrmAARA.h"
#include "liquidation/chargesdata.h"
#include "liquidation/logic/tariffauth.h"

#include "framework/vocabulary.h"

#include <QDateEdit>
#include <QTreeWidget>

namespace velmor::test {
namespace {

// Four tariffings stand ready for each test: one pending with three lines, one authorised by
// another user, one cancelled, and one whose line has no coverage. The lists are expected to show
// the first two only.
class TariffAuthorisation : public ChargesData {
protected:
    void SetUp() override
    {
        ChargesData::SetUp();
        build();
        // The lines are given out of code order, so the "C1, C2, C3" expected later cannot come
        // from this order. C3 alone belongs to the second coverage, which gives the coverage
        // filter something to separate.
        pending = tariffing({{c2, os1}, {c1, os1}, {c3, os2}});
        authorised = tariffing({{c1, os1}});
        // Only the header is stamped here, with a user other than ADMIN, so the list's
        // authorisedBy can be told from a stamp made by the tests.
        run(QStringLiteral("update [ARANCELA_PRIN] set fech_ara_auto = now(), usua_ara_auto = 'OTRO' "
                           "where aran_rgt = %1")
                .arg(authorised));
        const int cancelled = tariffing({{c1, os1}});
        run(QStringLiteral("update [ARANCELA_PRIN] set anul = now() where aran_rgt = %1").arg(cancelled));
        // Neither cancelled nor authorised, yet expected in no list once its line loses its
        // coverage.
        const int uncovered = fixture::tariffing(patient, day, QStringLiteral("ATE"), 999);
        fixture::tariffLine({.tariffing = uncovered, .charge = c1});
        run(QStringLiteral("update [ARANCELA_CARG] set obra_rgt = Null where aran_rgt = %1").arg(uncovered));
    }
    // The stamps of the header and of its lines, "user|stamped" each.
    QString stamps(int t) const
    {
        return q(QStringLiteral(
                     "select concat_ws(';', (select concat_ws('|', usua_ara_auto, (fech_ara_auto is not null)::int) "
                     "from [ARANCELA_PRIN] where aran_rgt = %1), (select string_agg(concat_ws('|', "
                     "usua_arg_auto, (fech_arg_auto is not null)::int), ';' order by secu_arg) "
                     "from [ARANCELA_CARG] where aran_rgt = %1))")
                     .arg(t));
    }
    int pending = 0, authorised = 0;
};

TEST_F(TariffAuthorisation, OneRowPerTariffingWithTheCodesOfItsListedLines)
{
    QList<TariffingRow> rows = Aara_lst(true, {}, {}, 0);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].key, pending);
    EXPECT_EQ(rows[0].charges, QStringLiteral("C1, C2, C3"));
    EXPECT_EQ(rows[0].patientName, QStringLiteral("GÓMEZ, ANA"));
    EXPECT_EQ(rows[0].origin, QStringLiteral("ATE"));

    // The coverage filter narrows the codes as well as the rows: the same tariffing comes back,
    // showing only its C3 line.
    rows = Aara_lst(true, {}, {}, os2);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].charges, QStringLiteral("C3"));

    // "Todos": the period's, authorised and pending alike; another day has none.
    rows = Aara_lst(false, day, day, 0);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].authorisedBy, QStringLiteral("OTRO"));
    EXPECT_TRUE(Aara_lst(false, day.addDays(1), day.addDays(1), 0).isEmpty());
}

TEST_F(TariffAuthorisation, TheToggleStampsTheHeaderAndEveryLineThenClearsThem)
{
    Form* f = openCode("LI", "FrmAARA");
    ASSERT_TRUE(f);
    press(f, "Anal_bar", "Actualizar");
    auto* list = find<QTreeWidget>(f, "Anal_lvw");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(8), QStringLiteral("C1, C2, C3"));

    // A cancelled confirmation must leave the header and the lines as they were.
    scriptedUi().expect(QStringLiteral("Confirma la Autorización del Arancelamiento para GÓMEZ, ANA !!"),
                        Answer::Cancel);
    press(f, "Anal_bar", "Autorizar");
    EXPECT_EQ(stamps(pending), QStringLiteral("0;0;0;0"));

    scriptedUi().expect(QStringLiteral("Confirma la Autorización del Arancelamiento para GÓMEZ, ANA !!"));
    emit list->itemDoubleClicked(list->topLevelItem(0), 0);
    pump();
    // Every line, that of the other coverage too.
    EXPECT_EQ(stamps(pending), QStringLiteral("ADMIN|1;ADMIN|1;ADMIN|1;ADMIN|1"));
    // Distinct counting ignores nulls, but the check above has shown every line stamped, so 1
    // means that they share a single moment.
    EXPECT_EQ(
        q(QStringLiteral("select count(distinct fech_arg_auto) from [ARANCELA_CARG] where aran_rgt = %1").arg(pending)),
        QStringLiteral("1"));

    // Enter on the row, not refreshed: the database says it is authorised now.
    list->setFocus(Qt::OtherFocusReason);
    scriptedUi().expect(QStringLiteral("Arancelamiento ya Autorizado, Desea Desautorizarlo !!"));
    key(f, Qt::Key_Return);
    EXPECT_EQ(stamps(pending), QStringLiteral("0;0;0;0"));
    EXPECT_TRUE(scriptedUi().allShown());
}

TEST_F(TariffAuthorisation, AnAuthorisationIsNotWithdrawnOnceALineIsLiquidated)
{
    ASSERT_EQ(Aara_grb(nullptr, pending, true, QStringLiteral("ADMIN")), TariffAuth::Done);
    // Liquidating one line of the three is enough to freeze the whole tariffing.
    run(QStringLiteral("update [ARANCELA_CARG] set liqu_rgt_prof = 7 where aran_rgt = %1 and secu_arg = 2")
            .arg(pending));
    Form* f = openCode("LI", "FrmAARA");
    ASSERT_TRUE(f);
    // The tariffing is already authorised, so the pending list would not hold it; the period's
    // list does, and needs both dates.
    find<OptionGroup>(f, "Esta_frm")->setCode(QStringLiteral("T"));
    find<QDateEdit>(f, "Fini_trb")->setDate(day);
    find<QDateEdit>(f, "Ffin_trb")->setDate(day);
    press(f, "Anal_bar", "Actualizar");
    auto* list = find<QTreeWidget>(f, "Anal_lvw");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    list->setCurrentItem(list->topLevelItem(0));
    scriptedUi().expect(QStringLiteral("Arancelamiento ya Autorizado, Desea Desautorizarlo !!"));
    scriptedUi().expect(QStringLiteral("Existen Cargos Liquidados !!"));
    press(f, "Anal_bar", "Autorizar");
    EXPECT_TRUE(scriptedUi().allShown());
    // The refusal undoes nothing, not even on the two lines that are not liquidated.
    EXPECT_EQ(stamps(pending), QStringLiteral("ADMIN|1;ADMIN|1;ADMIN|1;ADMIN|1"));
}

} // namespace
} // namespace velmor::test
