// The authorisation of study requests: the immediate stamp of an entitled user, the queue with its
// patients (covered or not), the frame's charges and co-payment, the confirmation as one locked
// save with its guards, and two workstations confirming one request.
#include "clinical/studies/FrmAEST.h"
#include "clinical/studies/logic/studyauth.h"
#include "clinical/studies/studyqueuefixtures.h"
#include "framework/sheet.h"
#include "masters/chargesframe.h"
#include "support/queryformtest.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// ANA is covered by OSDE plan A; LUIS has no coverage. Practice P1 charges C1 and P2 charges C2
// (the patient pays 150.00 and 30.50 of them under OSDE A); P3 has no charge. Requests of today:
// ANA's pending with P1, P2 and P3; LUIS's pending; one authorised; one cancelled.
class StudyQueue : public QueryFormTest<FrmAEST> {
protected:
    // Builds the data from the bottom up: coverage and plan before the patient who has them,
    // charges before the co-payments and practices that refer to them, and all of that before the
    // requests.
    void SetUp() override
    {
        QueryFormTest::SetUp();
        // The program's clock held at the day the requests are dated by, midnight or not.
        scriptedSeams().fixedNow = QDateTime(day, QTime::currentTime());
        osde = fixture::coverage({.code = QStringLiteral("OSDE"), .name = QStringLiteral("OSDE")});
        fixture::plan(osde, QStringLiteral("A"));
        ana = fixture::patient({.number = QStringLiteral("1001"),
                                .name = QStringLiteral("GÓMEZ, ANA"),
                                .coverage = osde,
                                .plan = QStringLiteral("A")});
        luis = fixture::patient({.number = QStringLiteral("1002"), .name = QStringLiteral("PAZ, LUIS")});
        c1 = fixture::charge({.code = QStringLiteral("C1"), .name = QStringLiteral("RX TÓRAX")});
        c2 = fixture::charge({.code = QStringLiteral("C2"), .name = QStringLiteral("PLACA")});
        // A co-payment belongs to a charge, a coverage and a plan together. Changing the coverage
        // of a line therefore changes the amount, down to zero where no co-payment is recorded.
        fixture::copayment(c1, osde, QStringLiteral("A"), QStringLiteral("150.00"));
        fixture::copayment(c2, osde, QStringLiteral("A"), QStringLiteral("30.50"));
        fixture::studyPractice({.code = QStringLiteral("P1"), .charge = c1});
        fixture::studyPractice({.code = QStringLiteral("P2"), .charge = c2});
        // Without a charge on purpose: filling in the default charges has to skip this practice
        // instead of producing an empty line.
        fixture::studyPractice({.code = QStringLiteral("P3")});
        fixture::studySpeciality(QStringLiteral("CLI"), QStringLiteral("CLINICA"));
        prof = fixture::requester(QStringLiteral("PR1"), QStringLiteral("RÍOS, JUAN"), QStringLiteral("CLI"));
        rx = fixture::service(QStringLiteral("RX"), QStringLiteral("RAYOS"));
        // The requests are one minute apart, starting at 9:00, so that their order in the queue is
        // fixed and the tests can rely on the first item being ANA's request.
        const QDateTime today = QDateTime(day, QTime(9, 0));
        pending = fixture::study({.number = QStringLiteral("00000001"),
                                  .patient = ana,
                                  .professional = prof,
                                  .service = rx,
                                  .when = today,
                                  .practices = {QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")}});
        // Has no coverage, service or professional, so a query that required any of the three
        // would lose this request.
        uncovered = fixture::study({.number = QStringLiteral("00000002"), .patient = luis, .when = today.addSecs(60)});
        fixture::study({.number = QStringLiteral("00000003"),
                        .patient = ana,
                        .when = today.addSecs(120),
                        .authorisedBy = QStringLiteral("OTRO")});
        // Cancelled and otherwise ordinary: it must appear neither among the pending requests nor
        // in the listing by period.
        fixture::study(
            {.number = QStringLiteral("00000004"), .patient = ana, .when = today.addSecs(180), .cancelled = true});
    }

    static QString one(const QString& sql) { return Rspt_sql(sql); }
    // The queue listed and its first request opened for authorisation.
    FrmAEST* authorising()
    {
        // Returns null if the form does not open, so the callers assert on the result before using
        // it. The list has to be refreshed before its first item is picked, because the form opens
        // with an empty one.
        FrmAEST* f = query("GD");
        if (!f)
            return nullptr;
        auto* list = find<QTreeWidget>(f, "Anal_lvw");
        press(f, "Actualizar");
        list->setCurrentItem(list->topLevelItem(0));
        press(f, "Autorizar");
        return f;
    }
    // Gives the stored charges of a request as one group per line: row, charge, quantity,
    // coverage, plan and professional. The coalesce calls keep the place of a missing value, since
    // concat_ws would drop a NULL and shift the rest: "1:C1:1:7::" has coverage 7 and neither plan
    // nor professional. With no charges the answer is empty.
    QString charges(int request) const
    {
        return one(
            QStringLiteral("select string_agg(concat_ws(':', c.secu_arg, g.carg_crg, c.cant_arg, "
                           "coalesce(c.obra_rgt::text, ''), coalesce(c.plan_arg, ''), coalesce(f.prof_prf, '')), ' ' "
                           "order by c.secu_arg) "
                           "from [ARANCELA_PRIN] h join [ARANCELA_CARG] c on c.aran_rgt = h.aran_rgt "
                           "join [CARGOS_PRIN] g on g.carg_rgt = c.carg_rgt "
                           "left join [PROFESIO_PRIN] f on f.prof_rgt = c.prof_rgt "
                           "where h.tcmp_ara = 'EST' and h.cmpr_rgt = %1")
                .arg(request));
    }
    // Reads "f" while nobody has authorised, because the NULL user is left out, and "JEFE|t" once
    // user and time are both there.
    static QString stamp(int request)
    {
        return one(QStringLiteral("select concat_ws('|', usua_est_auto, fech_est_auto is not null) "
                                  "from [ESTUDIOS_PRIN] where estu_rgt = %1")
                       .arg(request));
    }
    // The request number stands in column 2 of the list.
    static QStringList numbers(QTreeWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(2);
        return out;
    }
    // Plan A and professional PR1 are the same for every line built here, even one with coverage
    // 0, which matters for the last check on the uncovered patient.
    static VoucherChargeLine line(const QString& code, const QString& quantity, int coverage)
    {
        return {code, quantity, coverage, QStringLiteral("A"), QStringLiteral("PR1")};
    }

    // Keys filled in by SetUp; zero until then.
    int osde = 0, ana = 0, luis = 0, c1 = 0, c2 = 0, prof = 0, rx = 0, pending = 0, uncovered = 0;
    // Today, read once: the requests' day and the program's.
    const QDate day = QDate::currentDate();
};

TEST_F(StudyQueue, AnEntitledUserAuthorisesAtOnceAndAnotherLeavesTheRequestAsItWas)
{
    // Entitles JEFE for this one service. RECEP is never entered, and so stands for a user without
    // the right.
    fixture::serviceUser(rx, QStringLiteral("JEFE"), true);
    EXPECT_TRUE(Serv_aut(rx, QStringLiteral("JEFE")));
    EXPECT_FALSE(Serv_aut(rx, QStringLiteral("RECEP")));

    // True here means that nothing failed, not that the request was authorised. A caller who needs
    // to know the latter asks Estu_esa, which still says no.
    ASSERT_TRUE(Estu_aut(pending, rx, QStringLiteral("RECEP")));
    EXPECT_EQ(stamp(pending), QStringLiteral("f"));
    EXPECT_FALSE(Estu_esa(pending));
    ASSERT_TRUE(Estu_aut(pending, rx, QStringLiteral("JEFE")));
    EXPECT_EQ(stamp(pending), QStringLiteral("JEFE|t"));
    // A later save by a user without the right keeps the authorisation.
    ASSERT_TRUE(Estu_aut(pending, rx, QStringLiteral("RECEP")));
    EXPECT_EQ(stamp(pending), QStringLiteral("JEFE|t"));
    EXPECT_TRUE(Estu_esa(pending));
}

TEST_F(StudyQueue, PendingRequestsAreListedWhateverTheirDateAndPatientsWithoutCoverageToo)
{
    // The period lies five days ahead and holds none of the requests. Both pending ones come back
    // all the same, because asking for pending requests sets the dates aside; the authorised and
    // the cancelled one stay out.
    QList<QueueRow> rows = Cons_aes(true, day.addDays(5), day.addDays(5));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].number, QStringLiteral("00000001"));
    EXPECT_EQ(rows[0].coverageName, QStringLiteral("OSDE"));
    EXPECT_EQ(rows[0].service, QStringLiteral("RAYOS"));
    EXPECT_EQ(rows[0].professional, QStringLiteral("PR1"));
    EXPECT_EQ(rows[1].number, QStringLiteral("00000002"));
    // A patient without coverage gives 0 and an empty name, and the row is still listed.
    EXPECT_EQ(rows[1].coverage, 0);
    EXPECT_TRUE(rows[1].coverageName.isEmpty());
    EXPECT_TRUE(rows[1].professional.isEmpty());

    // Without the restriction to pending ones the period does count, and the authorised request
    // joins the two others. The same question for the next day finds nothing.
    rows = Cons_aes(false, day, day);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[2].authorisedBy, QStringLiteral("OTRO"));
    EXPECT_TRUE(rows[2].authorisedAt.isValid());
    EXPECT_TRUE(Cons_aes(false, day.addDays(1), day.addDays(1)).isEmpty());
}

TEST_F(StudyQueue, TheFrameDefaultsTheChargesShowsTheCopaymentAndTheConfirmationWritesThemAndTheStamp)
{
    FrmAEST* f = query("GD");
    ASSERT_TRUE(f);
    auto* list = find<QTreeWidget>(f, "Anal_lvw");
    // Opening the form does not run the query, so the first press finds no request to open and
    // gets the message. The period box is hidden because the form starts on the pending requests,
    // for which dates play no part.
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_FALSE(find<QGroupBox>(f, "Peri_frm")->isVisible());
    // An expected message is queued before the action that raises it, since it is answered while
    // that action is still running.
    scriptedUi().expect(QStringLiteral("Hoja Vacía !!"));
    press(f, "Autorizar");

    press(f, "Actualizar");
    EXPECT_EQ(numbers(list), (QStringList{QStringLiteral("00000001"), QStringLiteral("00000002")}));
    list->setCurrentItem(list->topLevelItem(0));
    press(f, "Autorizar");
    ASSERT_TRUE(find<QGroupBox>(f, "Auto_frm")->isVisible());
    // The search controls are locked while a request is open, so the list cannot change underneath
    // it.
    EXPECT_FALSE(find<QGroupBox>(f, "Parametros")->isEnabled());
    EXPECT_EQ(find<QLineEdit>(f, "Nomb_pac")->text(), QStringLiteral("GÓMEZ, ANA"));
    auto* grid = find<QTableWidget>(f, "Carg_hoj");
    Sheet* s = Sheet::of(grid);
    // With no stored charges the grid holds only its blank entry rows. Stored lines come on top of
    // that number.
    EXPECT_EQ(s->lines(), ChargesFrame::EntryRows);
    EXPECT_EQ(find<QLineEdit>(f, "Impo_trb")->text(), QStringLiteral("0,00"));

    // The practice without a charge gives no line; pressed twice, the same rows are written again.
    for (int i = 0; i < 2; ++i) {
        // The button fills the grid with the charges of the request's practices. Running it twice
        // checks that it starts from the first row each time and does not append: after two passes
        // there are still two lines.
        QAction* pegar = find<QToolBar>(f, "Carg_bar")->findChild<QAction*>(QStringLiteral("Pegar"));
        ASSERT_TRUE(pegar);
        pegar->trigger();
        pump();
    }
    EXPECT_EQ(s->text(1, ChargesFrame::Code), QStringLiteral("C1"));
    EXPECT_EQ(s->text(2, ChargesFrame::Code), QStringLiteral("C2"));
    EXPECT_TRUE(s->isBlank(3, ChargesFrame::Name));
    // 150.00 for C1 and 30.50 for C2, one of each, shown with a decimal comma.
    EXPECT_EQ(find<QLineEdit>(f, "Impo_trb")->text(), QStringLiteral("180,50"));

    // Closing the form is refused while a request is open.
    scriptedUi().expect(QStringLiteral("Aún se Encuentra un Proceso en Curso, Aguarde por Favor !!"));
    f->close();
    pump();
    ASSERT_TRUE(f->isVisible());

    // The printout may be given up: the authorisation stands.
    scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Solicitud de Estudios !!"),
                        Answer::Cancel);
    // Confirming writes charges and stamp first and offers the printout afterwards, so the
    // cancelled prompt cannot undo the authorisation.
    find<QPushButton>(f, "Auto_acc(0)")->click();
    pump();
    // Shows that the prompt was really reached; an expectation that nobody used would otherwise go
    // unnoticed.
    EXPECT_TRUE(scriptedUi().allShown());
    // Each line took quantity 1, the patient's coverage and plan, and the professional who made
    // the request.
    EXPECT_EQ(charges(pending), QStringLiteral("1:C1:1:%1:A:PR1 2:C2:1:%1:A:PR1").arg(osde));
    EXPECT_EQ(stamp(pending), QStringLiteral("ADMIN|t"));
    // The list was refreshed by the confirmation itself, so the authorised request has left the
    // queue without another press.
    EXPECT_EQ(numbers(list), QStringList{QStringLiteral("00000002")});
    EXPECT_FALSE(find<QGroupBox>(f, "Auto_frm")->isVisible());
    EXPECT_TRUE(find<QGroupBox>(f, "Parametros")->isEnabled());

    // Listed again under "Todos", the authorised request is not opened a second time.
    find<QRadioButton>(f, "Esta_trb(1)")->click();
    press(f, "Actualizar");
    // In the wider listing the authorised request is first again, as the earliest of the day, and
    // so is the one being tried.
    list->setCurrentItem(list->topLevelItem(0));
    scriptedUi().expect(study::AlreadyAuthorised);
    press(f, "Autorizar");
    EXPECT_FALSE(find<QGroupBox>(f, "Auto_frm")->isVisible());
}

// Covers a request that already has charges: the grid must show what is stored, not the defaults
// of its practices, and a coverage picked by hand must reach the loaded lines without touching the
// database until confirmation.
TEST_F(StudyQueue, OpeningShowsTheRecordedChargesAsStoredWithTheirCopaymentAndACoverageChoiceStampsThem)
{
    const int stored = fixture::tariffing(ana, day, QStringLiteral("EST"), pending);
    // Differs from the defaults in each respect that counts: only C2, a quantity of 2 and no
    // professional. Had the defaults been loaded, C1 would be in the first row.
    fixture::tariffLine({.tariffing = stored, .charge = c2, .quantity = 2, .coverage = osde, .plan = "A"});
    const int other = fixture::coverage({.code = QStringLiteral("IOMA"), .name = QStringLiteral("IOMA")});
    fixture::plan(other, QStringLiteral("B"));
    FrmAEST* f = authorising();
    ASSERT_TRUE(f);
    auto* list = find<QTreeWidget>(f, "Anal_lvw");
    Sheet* s = Sheet::of(find<QTableWidget>(f, "Carg_hoj"));
    // One stored line plus the blank entry rows, so there is still room to add charges.
    EXPECT_EQ(s->lines(), 1 + ChargesFrame::EntryRows);
    QStringList first;
    // Reads the first row from the type column to the professional column. The closing separator
    // in the expected text stands for the professional, left blank because none was stored.
    for (int c = ChargesFrame::Type; c <= ChargesFrame::Professional; ++c)
        first << s->text(1, c);
    EXPECT_EQ(first.join(QLatin1Char('|')), QStringLiteral("P|C2|PLACA|2|%1|A|").arg(osde));
    // The amount follows the loaded lines at once.
    EXPECT_EQ(find<QLineEdit>(f, "Impo_trb")->text(), QStringLiteral("61,00"));

    auto* obra = find<QComboBox>(f, "Obra_cbx");
    obra->setCurrentIndex(obra->findText(QStringLiteral("IOMA"), Qt::MatchStartsWith));
    // Setting the index from code does not emit activated, the signal for a choice made by the
    // user, so the test emits it to set off the form's reaction.
    emit obra->activated(obra->currentIndex());
    pump();
    // The line takes the new coverage but keeps plan A, because no plan has been picked yet. There
    // is no co-payment for this charge under IOMA, so the amount falls to zero.
    EXPECT_EQ(s->text(1, ChargesFrame::Coverage), QString::number(other));
    EXPECT_EQ(s->text(1, ChargesFrame::Plan), QStringLiteral("A"));
    EXPECT_EQ(find<QComboBox>(f, "Plan_cbx")->currentIndex(), -1);
    EXPECT_EQ(find<QLineEdit>(f, "Impo_trb")->text(), QStringLiteral("0,00"));

    // Dismissed, nothing is written and the request stays pending.
    find<QPushButton>(f, "Auto_acc(1)")->click();
    pump();
    EXPECT_FALSE(find<QGroupBox>(f, "Auto_frm")->isVisible());
    EXPECT_EQ(stamp(pending), QStringLiteral("f"));
    // The database still has OSDE on the line: the coverage chosen above lived only in the grid.
    EXPECT_EQ(charges(pending), QStringLiteral("1:C2:2:%1:A:").arg(osde));
    EXPECT_EQ(list->topLevelItemCount(), 2);
}

// The patient is covered by OSDE plan A while the stored line is charged to IOMA plan B.
// Confirming without a change must keep the line's own payer and not replace it with the
// patient's.
TEST_F(StudyQueue, ConfirmedUntouchedTheStoredChargesKeepWhoPaysThem)
{
    const int other = fixture::coverage({.code = QStringLiteral("IOMA"), .name = QStringLiteral("IOMA")});
    fixture::plan(other, QStringLiteral("B"));
    const int stored = fixture::tariffing(ana, day, QStringLiteral("EST"), pending);
    fixture::tariffLine({.tariffing = stored, .charge = c2, .quantity = 2, .coverage = other, .plan = "B"});
    FrmAEST* f = authorising();
    ASSERT_TRUE(f);
    scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Solicitud de Estudios !!"),
                        Answer::Cancel);
    find<QPushButton>(f, "Auto_acc(0)")->click();
    pump();
    EXPECT_EQ(stamp(pending), QStringLiteral("ADMIN|t"));
    EXPECT_EQ(charges(pending), QStringLiteral("1:C2:2:%1:B:").arg(other));
}

// Both sides have the request open with different charges. The form loaded it as pending, so the
// refusal has to come from a fresh look at the stamp at saving time, not from what the screen
// shows.
TEST_F(StudyQueue, OfTwoWorkstationsConfirmingOneRequestTheFirstStandsAndTheSecondIsTold)
{
    FrmAEST* f = authorising();
    ASSERT_TRUE(f);
    auto* list = find<QTreeWidget>(f, "Anal_lvw");
    ASSERT_TRUE(find<QGroupBox>(f, "Auto_frm")->isVisible());
    Sheet* s = Sheet::of(find<QTableWidget>(f, "Carg_hoj"));
    // The form's own charges, three of C2, differ from the other workstation's in both code and
    // quantity, so the stored text shows plainly whose save stands.
    s->setText(1, ChargesFrame::Code, QStringLiteral("C2"));
    s->setText(1, ChargesFrame::Name, QStringLiteral("PLACA"));
    s->setText(1, ChargesFrame::Quantity, QStringLiteral("3"));

    // The other workstation confirms first, with its own charges.
    const AuthDone first =
        Auto_grb(nullptr, {.request = pending, .user = QStringLiteral("OTRO"), .lines = {line("C1", "2", osde)}});
    ASSERT_EQ(first.result, AuthResult::Done);

    scriptedUi().expect(study::AlreadyAuthorised);
    find<QPushButton>(f, "Auto_acc(0)")->click();
    pump();
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(stamp(pending), QStringLiteral("OTRO|t"));
    EXPECT_EQ(charges(pending), QStringLiteral("1:C1:2:%1:A:PR1").arg(osde));
    // A second header for the request would mean that part of the losing save had been written
    // before it was refused.
    EXPECT_EQ(one(QStringLiteral("select count(*) from [ARANCELA_PRIN] where cmpr_rgt = %1").arg(pending)),
              QStringLiteral("1"));
    // Being refused also ends the work on the request: the frame closes and the list drops it,
    // just as after a successful confirmation.
    EXPECT_FALSE(find<QGroupBox>(f, "Auto_frm")->isVisible());
    EXPECT_EQ(numbers(list), QStringList{QStringLiteral("00000002")});
}

// Walks one request through each refusal in turn, checking after each that stamp and charges are
// as before, and ends with a save that succeeds. The order matters, since the final save removes
// the stored charges that the earlier steps rely on.
TEST_F(StudyQueue, TheConfirmationKeepsTheLiquidatedChargeAndLimitGuardsAndChangesNothingWhenRefused)
{
    // Stored charges, one line already liquidated.
    const int stored = fixture::tariffing(ana, day, QStringLiteral("EST"), pending);
    // Any liquidation number on the line marks it as settled. An empty set of lines would normally
    // delete it, which is what the guard has to prevent.
    fixture::tariffLine({.tariffing = stored, .charge = c1, .quantity = 1, .coverage = osde, .coverageLiquidation = 9});
    AuthDone done = Auto_grb(nullptr, {.request = pending, .user = QStringLiteral("ADMIN"), .lines = {}});
    EXPECT_EQ(done.result, AuthResult::Liquidated);
    EXPECT_EQ(done.message, QStringLiteral("Existen Cargos Liquidados !!"));
    EXPECT_EQ(stamp(pending), QStringLiteral("f"));
    EXPECT_EQ(charges(pending), QStringLiteral("1:C1:1:%1::").arg(osde));

    // A coverage that limits C2 to one a month.
    Grab_sql(QStringLiteral("update [ARANCELA_CARG] set liqu_rgt_obra = Null"));
    Grab_sql(QStringLiteral("update [OBRASOCI_PRIN] set limi_obr_prac = 1 where obra_rgt = %1").arg(osde));
    // One a month is allowed and the line asks for two, so the request goes over the limit by
    // itself, without any earlier charge being needed.
    fixture::coveragePrice({.charge = c2, .coverage = osde, .monthly = 1});
    const VoucherChargeLine two = line("C2", "2", osde);
    // The charge is passed twice: as the line to store and, with its name, as the line to hold
    // against the limit. Both are built from the same values so that they agree.
    done = Auto_grb(nullptr, {.request = pending,
                              .user = QStringLiteral("ADMIN"),
                              .lines = {two},
                              .limitLines = {ChargeLine{two.code, QStringLiteral("PLACA"), two.quantity, osde,
                                                        QStringLiteral("A")}}});
    EXPECT_EQ(done.result, AuthResult::OverLimit);
    // Only the beginning is compared, up to the charge code, because the message goes on after it.
    EXPECT_TRUE(done.message.startsWith(QStringLiteral("Excede Límite de Cargos en C2")));
    EXPECT_EQ(stamp(pending), QStringLiteral("f"));
    EXPECT_EQ(charges(pending), QStringLiteral("1:C1:1:%1::").arg(osde));

    // A quantity that cannot be stored is refused before the lock.
    done =
        Auto_grb(nullptr, {.request = pending, .user = QStringLiteral("ADMIN"), .lines = {line("C1", "99999", osde)}});
    // A refused quantity gives the general failure with a message, and the stamp shows that the
    // request was not authorised on the way.
    EXPECT_EQ(done.result, AuthResult::Failed);
    EXPECT_FALSE(done.message.isEmpty());
    EXPECT_EQ(stamp(pending), QStringLiteral("f"));

    // An empty grid removes the stored charges, writes no header and still authorises; so does a
    // request of a patient without coverage.
    done = Auto_grb(nullptr, {.request = pending, .user = QStringLiteral("ADMIN"), .lines = {}});
    EXPECT_EQ(done.result, AuthResult::Done);
    EXPECT_EQ(charges(pending), QString());
    // The header goes together with its last line; none is left behind without charges.
    EXPECT_EQ(one(QStringLiteral("select count(*) from [ARANCELA_PRIN]")), QStringLiteral("0"));
    EXPECT_EQ(stamp(pending), QStringLiteral("ADMIN|t"));
    EXPECT_EQ(Auto_grb(nullptr, {.request = uncovered, .user = QStringLiteral("ADMIN"), .lines = {line("C1", "1", 0)}})
                  .result,
              AuthResult::Done);
    // Coverage 0 is stored as no coverage: its place in the text is empty, where a stored zero
    // would read "0". The plan and professional given with the line are kept.
    EXPECT_EQ(charges(uncovered), QStringLiteral("1:C1:1::A:PR1"));
}

} // namespace
} // namespace velmor::test
