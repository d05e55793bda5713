// The study request's statements: its number, the save beside the bound columns (results kept,
// answers, immediate authorisation), its removal, and the printout's cells on the delivered
// template.
#include "clinical/studies/logic/studies.h"

#include "clinical/studies/estuprint.h"
#include "clinical/studies/studyfixtures.h"
#include "core/params.h"
#include "framework/output.h"
#include "framework/outputtarget.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "masters/fixtures.h"
#include "platform/workbook/workbook.h"
#include "support/dbtest.h"
#include "support/queryformtest.h"
#include "support/workbookrows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Lets a check fold several columns or counts into one text answer, so that a single comparison
// covers the whole state and a failure prints all of it.
QString one(const QString& sql) { return Rspt_sql(sql); }

TEST(StudyNumber, LeadingDigitsInEightDigits)
{
    // The digits up to the first other character are taken and padded with zeros: "12A" gives 12
    // and so 00000012, while "A1" has no leading digit and gives all zeros. Nine digits do not fit
    // and come back as the highest number, 99999999, not as a truncated 12345678 or 23456789.
    const QList<QPair<QString, QString>> cases = {
        {"123", "00000123"}, {"12A", "00000012"}, {"A1", "00000000"}, {"", "00000000"}, {"123456789", "99999999"},
    };
    for (const auto& [typed, number] : cases)
        EXPECT_EQ(Estu_num(typed), number) << typed.toStdString();
}

// Patient 1001 with a request 00000007 of two practices for a service of two requirements.
class StudyStatements : public DbTest {
protected:
    // The order matters: the request stores the keys of the patient and the service, so both exist
    // before it. The service lists requirement 5 ahead of 3 on purpose, which lets the later
    // checks tell the service's order from the numerical one.
    void SetUp() override
    {
        DbTest::SetUp();
        patient = fixture::patient({.number = QStringLiteral("1001"), .name = QStringLiteral("GÓMEZ, ANA")});
        fixture::practice(QStringLiteral("P1"), QStringLiteral("HEMOGRAMA"));
        fixture::practice(QStringLiteral("P2"), QStringLiteral("GLUCEMIA"));
        service = fixture::service(QStringLiteral("LABORATORIO"), 2, {{5, QStringLiteral("AYUNO")}, {3, "HORA"}});
        key = fixture::request({.number = QStringLiteral("00000007"),
                                .patient = patient,
                                .service = service,
                                .practices = {{"P1", ""}, {"P2", ""}}});
    }
    // Writes the request's practice lines as one text, in row order. concat_ws leaves out NULL
    // columns but not empty ones, so "2,P1" says that the text and the result of row 2 are both
    // NULL; an empty text stored there would show as an additional comma.
    QString lines() const
    {
        return one(QStringLiteral("select string_agg(concat_ws(',', secu_esp, prac_esp, deta_esp, resu_esp), ';' "
                                  "order by secu_esp) from [ESTUDIOS_PRAC] where estu_rgt = %1")
                       .arg(key));
    }
    int patient = 0, service = 0, key = 0;
};

TEST_F(StudyStatements, TheNextNumberCountsCancelledRequestsAndStopsAtTheColumnsEnd)
{
    // The cancelled number 9 lies above the fixture's 7, so it is the one that decides: 0 asks for
    // the highest number in use and 1 for the one after it, 00000010.
    Grab_sql(QStringLiteral("insert into [ESTUDIOS_PRIN] (estu_est, anul) values ('00000009', now())"));
    EXPECT_EQ(Estu_ult(0), QStringLiteral("00000009"));
    EXPECT_EQ(Estu_ult(1), QStringLiteral("00000010"));
    // With 99999999 taken, the next number would need nine digits. The answer is then empty, so a
    // caller has to test for that before storing it.
    Grab_sql(QStringLiteral("insert into [ESTUDIOS_PRIN] (estu_est) values ('99999999')"));
    EXPECT_TRUE(Estu_ult(1).isEmpty());
}

TEST_F(StudyStatements, ResavingKeepsTheResultsOfTheLinesThatKeepTheirPractice)
{
    // Both lines start with the same result, so what is left after the save depends only on what
    // happened to each line's practice.
    Grab_sql(QStringLiteral("update [ESTUDIOS_PRAC] set resu_esp = 'NORMAL' where estu_rgt = %1").arg(key));
    // A result and an image hang on the request without being part of the save below. They are
    // here to show that rewriting the practice lines does not remove them.
    Grab_sql(QStringLiteral("insert into [ESTUDIOS_RESU] (estu_rgt, mres_esr, para_esr, text_esr) "
                            "values (%1, 'M1', 'A1', '12')")
                 .arg(key));
    Grab_sql(
        QStringLiteral("insert into [ESTUDIOS_IMAG] (estu_rgt, secu_esi, nomb_esi) values (%1, 1, 'RX')").arg(key));
    // The save carries the full new state of the request, not a difference. The first value of
    // each practice is its row number, and the gap at row 3 must survive as a gap. The detail
    // holds a quote and trailing blanks to exercise both the quoting and the trimming.
    StudySave s;
    s.request = key;
    s.service = service;
    s.user = QStringLiteral("MEDI");
    s.detail = QStringLiteral("Sin 'ayuno'  ");
    // Row 1 keeps its practice (a text added), row 2 changes it, row 4 is new.
    s.practices = {{1, "P1", "urgente", "HEMOGRAMA"}, {2, "P1", "", "HEMOGRAMA"}, {4, "", "ORINA COMPLETA", ""}};
    // Four answers go in and one is stored: requirement 5 has an empty text, 0 is no requirement,
    // and the second answer to 3 is a duplicate that loses to the first. What remains is 3 with "8
    // hs", put in capitals.
    s.answers = {{3, "HORA", "8 hs"}, {5, "AYUNO", ""}, {0, "", "SIN REQUISITO"}, {3, "HORA", "otra"}};
    ASSERT_TRUE(Estu_grb(s));
    // Row 1 still has P1 and keeps NORMAL, with its new text in capitals. Row 2 went from P2 to
    // P1, so the old result no longer belongs to it and is gone. Row 4 has a text and no code,
    // hence only two fields.
    EXPECT_EQ(lines(), QStringLiteral("1,P1,URGENTE,NORMAL;2,P1;4,ORINA COMPLETA"));
    // The inner selects need no filter because this request is the only one stored. The detail
    // keeps its lower case and its quote and loses the trailing blanks, unlike the practice texts
    // and the answers, which are put in capitals.
    EXPECT_EQ(one(QStringLiteral("select concat_ws('|', (select count(*) from [ESTUDIOS_RESU]), (select count(*) "
                                 "from [ESTUDIOS_IMAG]), (select string_agg(requ_esq || '=' || text_esq, ';') from "
                                 "[ESTUDIOS_REQU]), (select deta_esd from [ESTUDIOS_DETA]), (select usua_est from "
                                 "[ESTUDIOS_PRIN] where estu_rgt = %1))")
                      .arg(key)),
              QStringLiteral("1|1|3=8 HS|Sin 'ayuno'|MEDI"));
    // The answers come back in the service's order, for its requirements only.
    const QList<StudyAnswer> answers = Estu_req(key);
    // Requirement 5 belongs to the service too, but without a stored answer it yields no entry.
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0].requirement, 3);
    EXPECT_EQ(answers[0].answer, QStringLiteral("8 HS"));
}

TEST_F(StudyStatements, ASaveAuthorisesOnlyForAUserOfTheService)
{
    fixture::authoriser(service, QStringLiteral("JEFE"));
    // MEDI saves first, while the request has no stamp yet, so a missing stamp after that pass can
    // only mean that the save gave none. The save itself succeeds for both users: lacking the
    // right to authorise is not an error.
    for (const char* user : {"MEDI", "JEFE"}) {
        StudySave s;
        s.request = key;
        s.service = service;
        s.user = QLatin1String(user);
        ASSERT_TRUE(Estu_grb(s));
        // A NULL user is left out by concat_ws, so an unauthorised request reads "0" alone and an
        // authorised one "JEFE|1". User and time are checked together because a stamp consists of
        // both.
        EXPECT_EQ(one(QStringLiteral("select concat_ws('|', usua_est_auto, (fech_est_auto is not null)::int) from "
                                     "[ESTUDIOS_PRIN] where estu_rgt = %1")
                          .arg(key)),
                  QLatin1String(user) == QLatin1String("JEFE") ? QStringLiteral("JEFE|1") : QStringLiteral("0"));
    }
}

TEST_F(StudyStatements, DeletionTakesEverythingHungOnTheRequestAndNothingElse)
{
    // A second request of the same patient, so a deletion that went by patient instead of by
    // request key would be noticed.
    const int other = fixture::request({.number = QStringLiteral("00000008"), .patient = patient});
    Grab_sql(
        QStringLiteral("insert into [ESTUDIOS_RESU] (estu_rgt, mres_esr, para_esr) values (%1, 'M', 'A')").arg(key));
    Grab_sql(
        QStringLiteral("insert into [ESTUDIOS_REQU] (estu_rgt, requ_esq, text_esq) values (%1, 5, 'SI')").arg(key));
    // The two charge headers share patient, day and type and differ only in the request they point
    // to. Only the one holding the deleted request's key may go, together with its line.
    const int mine = fixture::tariffing(patient, QDate::currentDate(), QStringLiteral("EST"), key);
    const int theirs = fixture::tariffing(patient, QDate::currentDate(), QStringLiteral("EST"), other);
    const int c = fixture::charge({.code = QStringLiteral("C1")});
    fixture::tariffLine({.tariffing = mine, .charge = c, .quantity = 1});
    fixture::tariffLine({.tariffing = theirs, .charge = c, .quantity = 1});
    ASSERT_TRUE(Estu_bor(key));
    // The expected text reads: request 00000008 left, its one detail row, no practices, results or
    // answers (those all belonged to the deleted request), then the header pointing to the other
    // request and its single charge line.
    EXPECT_EQ(one(QStringLiteral("select concat_ws('|', (select string_agg(estu_est, ',') from [ESTUDIOS_PRIN]), "
                                 "(select count(*) from [ESTUDIOS_DETA]), (select count(*) from [ESTUDIOS_PRAC]), "
                                 "(select count(*) from [ESTUDIOS_RESU]), (select count(*) from [ESTUDIOS_REQU]), "
                                 "(select string_agg(cmpr_rgt::text, ',') from [ARANCELA_PRIN]), "
                                 "(select count(*) from [ARANCELA_CARG]))")),
              QStringLiteral("00000008|1|0|0|0|%1|1").arg(other));
}

TEST_F(StudyStatements, ThePrintoutsCellsKeepPracticesAndAnswersApart)
{
    const int prof = fixture::professional(QStringLiteral("PR01"), QStringLiteral("LÓPEZ, JUAN"));
    fixture::user({.code = QStringLiteral("MEDI"), .name = QStringLiteral("MÉDICO UNO")});
    // The fixed date makes the printed day predictable: 2031-03-10 09:05 has to appear as
    // 10/03/2031, without the time.
    Grab_sql(QStringLiteral("update [ESTUDIOS_PRIN] set prof_rgt = %1, usua_est = 'MEDI', "
                            "fech_est = '2031-03-10 09:05' where estu_rgt = %2")
                 .arg(prof)
                 .arg(key));
    // The answers are stored with 3 ahead of 5, the reverse of the service's order, so the
    // printout cannot pass by just following the order of insertion. The single arg call fills
    // both places marked %1.
    Grab_sql(QStringLiteral("insert into [ESTUDIOS_REQU] (estu_rgt, requ_esq, text_esq) values (%1, 3, '8 HS'), "
                            "(%1, 5, 'SI')")
                 .arg(key));
    StudyPrintout p = Estu_hoj(key);
    ASSERT_TRUE(p.found);
    // The sheet number is the one the service was created with, 2.
    EXPECT_EQ(p.sheet, 2);
    // Keyed by row, the cells can be compared without depending on the order in which they were
    // produced.
    QMap<int, QStringList> cells;
    for (const StudyCells& c : p.cells)
        cells.insert(c.row, c.values);
    // The keys are checked before any row is read, since reading a missing row through the map's
    // brackets would add it. Practices start at row 10 and answers at row 20; unused rows in
    // between get no entry at all.
    EXPECT_EQ(cells.keys(), (QList<int>{2, 4, 10, 11, 20, 21}));
    EXPECT_EQ(cells[2], (QStringList{"00000007", "10/03/2031", "LÓPEZ, JUAN", "MEDI", "MÉDICO UNO"}));
    EXPECT_EQ(cells[4], (QStringList{"1001", "GÓMEZ, ANA"}));
    EXPECT_EQ(cells[10], (QStringList{"P1", "HEMOGRAMA", ""}));
    // In the service's order, whatever the order of entry.
    EXPECT_EQ(cells[20], (QStringList{"5", "AYUNO", "SI"}));
    EXPECT_EQ(cells[21], (QStringList{"3", "HORA", "8 HS"}));

    // Twelve practices run past row 19: the answers follow them instead of overwriting two.
    for (int r = 3; r <= 12; ++r)
        Grab_sql(QStringLiteral("insert into [ESTUDIOS_PRAC] (estu_rgt, secu_esp, deta_esp) values (%1, %2, 'L%2')")
                     .arg(key)
                     .arg(r));
    // Without this the rows of the first printout would stay in the map and could stand in for
    // rows the second one did not give.
    cells.clear();
    for (const StudyCells& c : Estu_hoj(key).cells)
        cells.insert(c.row, c.values);
    // Starting at row 10, twelve practices end at row 21, so the answers move from 20 to 22. A
    // line with only a text leaves its code and name cells empty.
    EXPECT_EQ(cells[21], (QStringList{"", "", "L12"}));
    EXPECT_EQ(cells[22], (QStringList{"5", "AYUNO", "SI"}));
    EXPECT_EQ(cells[23], (QStringList{"3", "HORA", "8 HS"}));

    // A request without a service prints on the first sheet; a request gone prints nothing.
    Grab_sql(QStringLiteral("update [ESTUDIOS_PRIN] set serv_rgt = Null where estu_rgt = %1").arg(key));
    EXPECT_EQ(Estu_hoj(key).sheet, 1);
    // No request has this key, and the caller learns it from the flag, not from an empty list of
    // cells.
    EXPECT_FALSE(Estu_hoj(key + 100).found);
}

// The printout through the delivered template: the data sheet filled, the service's sheet shown
// on the screen, the user's own target back afterwards.
class StudyPrint : public DeliveredFormTest {
protected:
    void SetUp() override
    {
        DeliveredFormTest::SetUp();
        deliver("FRMESTU");
        // The step runs while the workbook is being printed and records both the chosen sheet and
        // the content at that moment. It captures this fixture, which is why TearDown has to take
        // it out again.
        registerTemplateStep(QStringLiteral("FRMESTU.ZERN"), [this](workbook::Workbook& b) {
            sheet = plantilla().sheet;
            book = b.saveBytes().value_or(QByteArray());
        });
        outputHooks().convert = [](const QString& input, Office::Kind, const QString& dir, QString*) {
            QDir().mkpath(dir);
            const QString out = dir + QStringLiteral("/") + QFileInfo(input).fileName();
            // QFile::copy refuses to overwrite, so a file left by an earlier print would make the
            // copy fail and leave the old content in place.
            QFile::remove(out);
            QFile::copy(input, out);
            return out;
        };
        outputHooks().show = [](const QString&, QString*) { return true; };
    }
    void TearDown() override
    {
        // The registered step holds a pointer to this fixture. Left in place, a print in a later
        // test would write into an object that no longer exists.
        registerTemplateStep(QStringLiteral("FRMESTU.ZERN"), {});
        DeliveredFormTest::TearDown();
    }
    int sheet = 0;
    // Stays empty until the template step has run, which is how the test tells a cancelled print
    // from a finished one.
    QByteArray book;
};

TEST_F(StudyPrint, FillsTheDataSheetAndShowsTheServicesSheet)
{
    const int patient = fixture::patient({.number = QStringLiteral("1001"), .name = QStringLiteral("GÓMEZ, ANA")});
    fixture::practice(QStringLiteral("P1"), QStringLiteral("HEMOGRAMA"));
    const int service = fixture::service(QStringLiteral("RAYOS"), 3, {{1, QStringLiteral("PLACA")}});
    const int key = fixture::request({.number = QStringLiteral("00000003"),
                                      .patient = patient,
                                      .service = service,
                                      .practices = {{"P1", "TÓRAX"}},
                                      .answers = {{1, "FRENTE"}}});
    // Set to the printer so that the last check can see the user's own target again after the
    // print has gone to the screen.
    inicio().Sali_par = QStringLiteral("IMPRESORA");

    // Cancelling at the prompt must stop the print before the template is filled. This pass comes
    // first, while the book is still empty; after a finished print an empty book would prove
    // nothing.
    scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Solicitud de Estudios !!"),
                        Answer::Cancel);
    Estu_imp(key);
    EXPECT_TRUE(book.isEmpty());

    scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Solicitud de Estudios !!"));
    Estu_imp(key);
    ASSERT_FALSE(book.isEmpty());
    EXPECT_EQ(sheet, 3);
    workbook::Workbook b;
    ASSERT_TRUE(b.loadBytes(book));
    // The values go to sheet 6, the data sheet, at the rows that Estu_hoj assigns, while the sheet
    // chosen for showing is the service's own, 3.
    EXPECT_EQ(rowTexts(b.sheet(6), 4, 2), (QStringList{"1001", "GÓMEZ, ANA"}));
    EXPECT_EQ(rowTexts(b.sheet(6), 10, 3), (QStringList{"P1", "HEMOGRAMA", "TÓRAX"}));
    EXPECT_EQ(rowTexts(b.sheet(6), 20, 3), (QStringList{"1", "PLACA", "FRENTE"}));
    EXPECT_EQ(inicio().Sali_par, QStringLiteral("IMPRESORA"));
}

} // namespace
} // namespace velmor::test
