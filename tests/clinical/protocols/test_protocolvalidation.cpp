// The validation queue: the protocols it lists, the validation inside the lock with its refusal
// of a second attempt (also from another workstation), the print of a validated protocol, and
// the form opened from its menu code.
#include "clinical/protocols/logic/protocolprint.h"
#include "clinical/protocols/logic/protocolvalidation.h"

#include "admin/dispatch.h"
#include "clinical/protocols/FrmAPRT.h"
#include "clinical/protocols/labfixtures.h"
#include "clinical/protocols/laboprint.h"
#include "core/startup.h"
#include "framework/output.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "platform/db/pgconnection.h"
#include "platform/office/office.h"
#include "platform/workbook/workbook.h"
#include "support/dbtest.h"
#include "support/queryformtest.h"
#include "support/sandbox.h"
#include "support/workbookrows.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Takes one column of the listed rows; a row too short for it gives an empty text instead of
// stopping the test.
QStringList column(const QList<QStringList>& rows, int c)
{
    QStringList out;
    for (const QStringList& r : rows)
        out << r.value(c);
    return out;
}

// Describes who validated each result as parameter:user, by practice sequence and then parameter,
// with a dash where nobody did. A protocol without results gives an empty text.
QString stamps(int protocol)
{
    return Rspt_sql(QStringLiteral("select coalesce(string_agg(ppra_ptc || ':' || coalesce(usua_ptc_auto, '-'), ',' "
                                   "order by secu_ptc, ppra_ptc), '') from [PROTOCOL_PARA] where prot_rgt = %1")
                        .arg(protocol));
}

// Builds the laboratory scene anew for each test, because validating changes the protocols it
// contains.
class Validating : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        lab.build();
    }
    fixture::lab::LabScene lab;
};

TEST_F(Validating, TheQueueListsTheFinishedProtocolsOfTheUsersServicesPendingOrOfThePeriod)
{
    // Pending protocols are the default of the filter, and for them no dates are needed.
    ValidationFilter f{.user = QStringLiteral("ADMIN")};
    const QList<QStringList> pending = Actu_lvw(f);
    EXPECT_EQ(column(pending, 1), (QStringList{"00000001", "00000005"}));
    // A pending row ends in two empty columns, the validating user and the moment of validation;
    // the date is shown as day/month/year.
    EXPECT_EQ(pending[0], (QStringList{QString::number(lab.p1), "00000001", "10/03/2031", "1001", "GÓMEZ, ANA", "P1",
                                       "ALVAREZ", "", ""}));
    f.pending = false;
    f.from = QDate(2031, 3, 10);
    // Both ends of the period count: with the same day in from and to, the protocols of that day
    // are listed.
    f.to = QDate(2031, 3, 10);
    const QList<QStringList> all = Actu_lvw(f);
    // The validated 00000002 comes after the pending 00000005, so the list is not ordered by
    // number alone.
    EXPECT_EQ(column(all, 1), (QStringList{"00000001", "00000005", "00000002"}));
    EXPECT_EQ(all[2][7], QStringLiteral("OTRO"));
    EXPECT_FALSE(all[2][8].isEmpty());
    // The period now ends before it starts, which gives an empty list.
    f.to = QDate(2031, 3, 9);
    EXPECT_TRUE(Actu_lvw(f).isEmpty());
}

TEST_F(Validating, AValidationStampsTheProtocolAndTheResultsNobodyValidatedAndASecondOneIsRefused)
{
    int logged = 0;
    // The callback runs once when the validation is written. A refused attempt must not call it,
    // which the counter shows further down.
    EXPECT_EQ(Auto_prt(nullptr, lab.p1, QStringLiteral("ADMIN"), [&] { ++logged; }), Validation::Validated);
    EXPECT_EQ(logged, 1);
    EXPECT_EQ(Rspt_sql(QStringLiteral("select usua_prt_auto from [PROTOCOL_PRIN] where prot_rgt = %1").arg(lab.p1)),
              QStringLiteral("ADMIN"));
    EXPECT_FALSE(Fech_aut(lab.p1).isEmpty());
    // The result validated earlier keeps its own user.
    EXPECT_EQ(stamps(lab.p1), QStringLiteral("1:BIOQ,2:ADMIN,1:ADMIN"));

    const QString first = Fech_aut(lab.p1);
    // A different user tries, so that a stamp written over by mistake would show in the name as
    // well as in the time.
    EXPECT_EQ(Auto_prt(nullptr, lab.p1, QStringLiteral("OTRO"), [&] { ++logged; }), Validation::Already);
    EXPECT_EQ(logged, 1);
    EXPECT_EQ(Fech_aut(lab.p1), first);
    EXPECT_EQ(Rspt_sql(QStringLiteral("select usua_prt_auto from [PROTOCOL_PRIN] where prot_rgt = %1").arg(lab.p1)),
              QStringLiteral("ADMIN"));

    // Protocols no longer finished or cancelled are not validated.
    EXPECT_EQ(Auto_prt(nullptr, lab.p3, QStringLiteral("ADMIN")), Validation::Missing);
    EXPECT_EQ(Auto_prt(nullptr, lab.p4, QStringLiteral("ADMIN")), Validation::Missing);
    EXPECT_TRUE(Fech_aut(lab.p3).isEmpty());
}

TEST_F(Validating, AnotherWorkstationThatValidatesFirstKeepsItsStampAndTheLateOneWritesNothing)
{
    // This workstation read the protocol as pending...
    ASSERT_TRUE(Fech_aut(lab.p5).isEmpty());
    // ...another one validates it meanwhile, on a connection of its own...
    auto other = adminConnection(testDatabase());
    // This statement goes straight to PostgreSQL on its own connection, so it uses the plain table
    // name and not the bracketed form of Grab_sql. It is complete before the late validation
    // starts.
    ASSERT_TRUE(other
                    ->exec(QStringLiteral("update protocol_prin set usua_prt_auto = 'OTRO', fech_prt_auto = "
                                          "localtimestamp where prot_rgt = %1")
                               .arg(lab.p5)
                               .toUtf8())
                    .ok());
    // ...and this one's confirmation comes too late.
    int logged = 0;
    // The state is checked again at the moment of writing, so the pending state read above does
    // not matter. The answer is Already, and the other user's stamp stays.
    EXPECT_EQ(Auto_prt(nullptr, lab.p5, QStringLiteral("ADMIN"), [&] { ++logged; }), Validation::Already);
    EXPECT_EQ(logged, 0);
    EXPECT_EQ(Rspt_sql(QStringLiteral("select usua_prt_auto from [PROTOCOL_PRIN] where prot_rgt = %1").arg(lab.p5)),
              QStringLiteral("OTRO"));
}

// ---- the print

class ProtocolPrinting : public DeliveredFormTest {
protected:
    // What the template looked like at one print: the sheet it was working on and the whole
    // workbook as bytes, so it can be examined after the print has finished.
    struct Pass {
        int sheet = 0;
        QByteArray book;
    };
    void SetUp() override
    {
        DeliveredFormTest::SetUp();
        deliver("FRMPROT");
        lab.build();
        // Sex and birth date decide the normal values and the age that are printed.
        Grab_sql(QStringLiteral("update [PACIENTE_DETA] set sexo_pad = 'F', fech_pad_naci = '1980-06-01' "
                                "where paci_rgt = %1")
                     .arg(lab.ana));
        // One day before the patient's birthday: from 1 June 1980 to 31 May 2032 she has completed
        // 51 years, although the difference between the years is 52.
        scriptedSeams().fixedNow = QDateTime(QDate(2032, 5, 31), QTime(10, 0));
        // The step receives the workbook during the print and keeps a copy of it. One entry in
        // passes therefore stands for one run of the template.
        registerTemplateStep(QStringLiteral("ZERN"), [this](workbook::Workbook& b) {
            passes.append({plantilla().sheet, b.saveBytes().value_or(QByteArray())});
        });
        // Copies the workbook instead of converting it, so these tests reach the output without
        // LibreOffice.
        outputHooks().convert = [](const QString& input, Office::Kind, const QString& dir, QString*) {
            QDir().mkpath(dir);
            const QString out = dir + QStringLiteral("/") + QFileInfo(input).fileName();
            // QFile::copy does not replace an existing file, so a result from an earlier print
            // must go first.
            QFile::remove(out);
            QFile::copy(input, out);
            return out;
        };
        // Counts the previews instead of opening a viewer.
        outputHooks().show = [this](const QString&, QString*) {
            ++shown;
            return true;
        };
        // A known output setting, checked after printing to show that the print leaves it as it
        // was.
        inicio().Sali_par = QStringLiteral("IMPRESORA");
    }
    void TearDown() override
    {
        // The registered step holds a pointer to this fixture and the registration outlives the
        // test, so it is replaced by an empty one before the fixture goes away.
        registerTemplateStep(QStringLiteral("ZERN"), {});
        DeliveredFormTest::TearDown();
    }
    workbook::Workbook book(int pass = 0)
    {
        workbook::Workbook b;
        // A pass that does not exist gives empty bytes, and the failed load then reports it here.
        EXPECT_TRUE(b.loadBytes(passes.value(pass).book));
        return b;
    }
    fixture::lab::LabScene lab;
    QList<Pass> passes;
    int shown = 0;
};

TEST_F(ProtocolPrinting, TheProtocolAndPatientGoToTheDataSheetAndTheResultsPracticeByPractice)
{
    // The carriage return in the text above must not reach the sheet: SERIE and ROJA end up joined
    // as SERIEROJA.
    Grab_sql(QStringLiteral("update [PRACTICA_PARA] set text_prc_supe = 'SERIE\rROJA', text_prc_infe = 'FIN' "
                            "where prac_prc = 'HEM' and ppra_prc = 2"));
    // Twenty-five characters, a line break and an X: long enough to be wrapped, and with a break
    // that must arrive in the cell as a single line feed.
    Grab_sql(QStringLiteral("update [PROTOCOL_PARA] set resu_ptc = '0123456789012345678901234\r\nX' "
                            "where prac_ptc = 'GLU' and prot_rgt = %1")
                 .arg(lab.p1));
    ASSERT_TRUE(Impr_prt(lab.p1));
    ASSERT_EQ(passes.size(), 1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(inicio().Sali_par, QStringLiteral("IMPRESORA"));
    workbook::Workbook b = book();
    workbook::Sheet* data = b.sheet(2);
    ASSERT_TRUE(data);
    // The data sheet holds the protocol in row 2 and the patient in row 4. The lists count from
    // zero, so protocol[8] is column 9.
    const QStringList protocol = rowTexts(data, 2, 12);
    EXPECT_EQ(protocol[0], QStringLiteral("00000001"));
    EXPECT_EQ(protocol.mid(2, 2), (QStringList{"P1", "ALVAREZ"}));
    EXPECT_EQ(protocol[4], QStringLiteral("ADMIN"));
    EXPECT_EQ(protocol[8], QStringLiteral("M-1"));
    EXPECT_EQ(protocol[10], QStringLiteral("DR. SOLÍS"));
    const QStringList patient = rowTexts(data, 4, 25);
    EXPECT_EQ(patient.mid(0, 2), (QStringList{"1001", "GÓMEZ, ANA"}));
    // Read as a number, since the age must reach the sheet as one and not as text.
    EXPECT_EQ(data->value(4, 20).number(), 51);
    EXPECT_EQ(patient[20], QStringLiteral("F"));

    workbook::Sheet* s = b.sheet(1);
    // Row 10 the heading; HB first (its display order), with its text above and below; GR; a row
    // left empty; the second practice with its long result wrapped.
    EXPECT_EQ(s->value(10, 2).text(), QStringLiteral("HEMOGRAMA"));
    EXPECT_TRUE(s->format(10, 2).font.bold);
    EXPECT_EQ(s->format(10, 3).border.top, workbook::Line::Dashed);
    // A range gives first row, first column, last row and last column: the heading spans columns 2
    // to 5.
    EXPECT_TRUE(s->merges().contains(workbook::Range{10, 2, 10, 5}));
    EXPECT_EQ(s->value(11, 2).text(), QStringLiteral("SERIEROJA"));
    EXPECT_TRUE(s->format(11, 2).font.italic);
    EXPECT_EQ(rowTexts(s, 12, 5).mid(1), (QStringList{"HEMOGLOBINA", "13", "12 - 16", "g/dl"}));
    EXPECT_EQ(s->value(13, 2).text(), QStringLiteral("FIN"));
    // The unit is empty for this parameter, and its column stays blank.
    EXPECT_EQ(rowTexts(s, 14, 5).mid(1), (QStringList{"GLOBULOS ROJOS", "4.5", "4.2 - 5.4", ""}));
    EXPECT_TRUE(rowTexts(s, 15, 5).join(QString()).isEmpty());
    EXPECT_EQ(s->value(16, 2).text(), QStringLiteral("GLUCEMIA"));
    EXPECT_EQ(s->value(17, 3).text(), QStringLiteral("0123456789012345678901234\nX"));
    // A long result takes the columns of the normal value and the unit too, so row 17 shows
    // neither.
    EXPECT_TRUE(s->merges().contains(workbook::Range{17, 3, 17, 5}));
    // Column 4 lies inside the merged range; the wrapping and the top alignment are set on the
    // whole range and not just on its first cell.
    EXPECT_EQ(s->format(17, 4).alignment, (workbook::Alignment{workbook::HAlign::Left, workbook::VAlign::Top, true}));
    EXPECT_FALSE(s->format(12, 3).alignment.wrap);
    EXPECT_DOUBLE_EQ(s->rowHeight(17), 23.5);
    // Printing writes nothing.
    EXPECT_TRUE(Rspt_sql(QStringLiteral("select usua_prt_impr from [PROTOCOL_PRIN] where prot_rgt = %1").arg(lab.p1))
                    .isEmpty());
}

TEST_F(ProtocolPrinting, TheHeadingLeavesBlankWhatTheProtocolDoesNotHold)
{
    // This test needs the real conversion, because what matters is how the sheet's cells print.
    // Without LibreOffice it fails with a hint instead of passing unchecked.
    ASSERT_TRUE(Office::available())
        << "LibreOffice (soffice) no está instalado en este puesto: scripts/setup lo instala.";
    Grab_sql(
        QStringLiteral("update [PROTOCOL_PRIN] set mues_prt = Null, soli_prt = Null where prot_rgt = %1").arg(lab.p1));
    ASSERT_TRUE(Impr_prt(lab.p1));
    ASSERT_EQ(passes.size(), 1);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("protocolo.xlsx")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(passes[0].book);
    // Closing writes out the buffered bytes before the other program opens the file.
    file.close();
    QString error;
    const QString csv =
        Office::convert(file.fileName(), Office::Kind::Csv, dir.filePath(QStringLiteral("csv")), &error);
    ASSERT_FALSE(csv.isEmpty()) << error.toStdString();
    QFile out(csv);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(out.readAll()).split(QLatin1Char('\n'));
    // The checks below read up to index 6, the seventh row of the sheet, so fewer lines must stop
    // the test here.
    ASSERT_GE(lines.size(), 7);
    // A sample and a requester never given print empty, not as a zero; the age stays a number.
    EXPECT_EQ(lines[5].trimmed().section(QLatin1Char(','), 3), QStringLiteral("Muestra :,")) << lines[5].toStdString();
    EXPECT_EQ(lines[6].trimmed().section(QLatin1Char(','), 1, 2), QStringLiteral("Solicitante :,"))
        << lines[6].toStdString();
    EXPECT_EQ(lines[4].trimmed().section(QLatin1Char(','), 4, 4), QStringLiteral("51")) << lines[4].toStdString();
}

TEST_F(ProtocolPrinting, TheNormalValueFollowsTheSexAndAPracticesOwnTemplateTakesEverythingOnItsDataSheet)
{
    // A man gets the male values; with no birth date the age is 0.
    const ProtocolPrint plain = protocolPrint(lab.p2, QDate(2032, 1, 1));
    ASSERT_TRUE(plain.found);
    EXPECT_FALSE(plain.practiceTemplate);
    EXPECT_TRUE(plain.templateBytes.isEmpty());
    ASSERT_EQ(plain.lines.size(), 2);
    // The first line is the practice heading and the second its result. The normal value is 14 -
    // 18, where the woman's print shows 12 - 16.
    EXPECT_EQ(plain.lines[1].cells.value(2), QStringLiteral("14 - 18"));
    EXPECT_EQ(plain.patient[ProtocolAgeColumn], QStringLiteral("0"));

    // The practice of the first result keeps a template of its own (the delivered one, as bytes).
    ASSERT_TRUE(Abre_pln(par().Plan_par, QStringLiteral("FRMPROT"), 0));
    // The bytes are taken while the template is open. It is closed before printing because
    // plantilla() is shared and Impr_prt opens a template again.
    const QByteArray bytes = plantilla().book.saveBytes().value_or(QByteArray());
    plantilla().close();
    // The workbook is binary, so it travels as a bound parameter and not inside the SQL text.
    ASSERT_TRUE(
        Grab_prm(QStringLiteral("update [PRACTICA_PRIN] set xlts_pra = $1 where prac_pra = 'HEM'"), {QVariant(bytes)}));
    // Gives the practice a text above, so that its absence in the rows below proves that this kind
    // of template leaves it out.
    Grab_sql(QStringLiteral("update [PRACTICA_PARA] set text_prc_supe = 'ARRIBA' where prac_prc = 'HEM'"));
    ASSERT_TRUE(Impr_prt(lab.p1));
    ASSERT_EQ(passes.size(), 1);
    EXPECT_EQ(passes[0].sheet, 1);
    workbook::Workbook b = book();
    workbook::Sheet* data = b.sheet(2);
    EXPECT_EQ(data->value(2, 1).text(), QStringLiteral("00000001"));
    // No text above, no wrapping: the heading, then one row per result.
    EXPECT_EQ(data->value(10, 2).text(), QStringLiteral("HEMOGRAMA"));
    EXPECT_TRUE(data->format(10, 2).font.bold);
    EXPECT_EQ(data->value(11, 2).text(), QStringLiteral("HEMOGLOBINA"));
    EXPECT_EQ(data->value(12, 2).text(), QStringLiteral("GLOBULOS ROJOS"));
    // Heading in row 10, results in 11 and 12, row 13 empty, and the second practice in 14. It
    // follows on the same sheet although the template belongs to the first practice.
    EXPECT_EQ(data->value(14, 2).text(), QStringLiteral("GLUCEMIA"));
    EXPECT_TRUE(b.sheet(1)->value(10, 2).isEmpty());
}

TEST_F(ProtocolPrinting, AProtocolThatCannotBeReadIsToldAndNothingIsShown)
{
    // The user who wrote it no longer exists: the header cannot be read.
    Grab_sql(QStringLiteral("update [PROTOCOL_PRIN] set usua_prt = 'NADIE' where prot_rgt = %1").arg(lab.p5));
    // The expected message is announced before the call that raises it.
    scriptedUi().expect("Protocolo Inexistente !!");
    EXPECT_FALSE(Impr_prt(lab.p5));
    EXPECT_TRUE(passes.isEmpty());
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(inicio().Sali_par, QStringLiteral("IMPRESORA"));
}

// ---- the form

class AprtForm : public QueryFormTest<FrmAPRT> {
protected:
    void SetUp() override
    {
        QueryFormTest::SetUp();
        deliver("FRMPROT");
        lab.build();
        outputHooks().convert = [](const QString& input, Office::Kind, const QString& dir, QString*) {
            QDir().mkpath(dir);
            const QString out = dir + QStringLiteral("/") + QFileInfo(input).fileName();
            QFile::remove(out);
            QFile::copy(input, out);
            return out;
        };
        outputHooks().show = [this](const QString&, QString*) {
            ++shown;
            return true;
        };
    }
    static QStringList numbers(const QTreeWidget* list)
    {
        QStringList out;
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            out << list->topLevelItem(r)->text(1);
        return out;
    }
    // Counts the work log entries for this action; the tests compare the count before and after,
    // not its absolute value.
    int logEntries()
    {
        return Rspt_sql(QStringLiteral("select count(*) from [TRABAJOS_PRIN] where acci_trb = 'Autorizar'")).toInt();
    }
    fixture::lab::LabScene lab;
    int shown = 0;
};

TEST_F(AprtForm, TheQueueValidatesTheChosenProtocolOnceAndPreviewsItEachTime)
{
    FrmAPRT* f = query("KD");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle().left(28), QStringLiteral("AUTORIZACIONES DE PROTOCOLOS"));
    // The period applies to the option for all protocols, so its frame starts hidden. isVisibleTo
    // answers for the frame itself, whether or not the window is on screen.
    EXPECT_FALSE(find(f, "Peri_frm")->isVisibleTo(f));
    EXPECT_EQ(find<QLabel>(f, "Peri_lbl_desd")->text(), QStringLiteral("Desde :"));
    EXPECT_TRUE(find<QRadioButton>(f, "Esta_trb(0)")->isChecked());
    auto* list = find<QTreeWidget>(f, "Anal_lvw");
    // With nothing listed yet, the button answers with a message and validates nothing.
    scriptedUi().expect("Hoja Vacía !!");
    press(f, "Autorizar");

    key(f, Qt::Key_F5);
    ASSERT_EQ(numbers(list), (QStringList{"00000001", "00000005"}));
    list->setCurrentItem(list->topLevelItem(0));
    // Cancelled confirmation: nothing written, nothing shown.
    scriptedUi().expect("Confirma la Autorización del Protocolo para GÓMEZ, ANA !!", Answer::Cancel);
    press(f, "Autorizar");
    EXPECT_TRUE(Fech_aut(lab.p1).isEmpty());
    EXPECT_EQ(shown, 0);

    // Taken after the cancelled attempt, so the difference belongs to the confirmed one.
    const int before = logEntries();
    scriptedUi().expect("Confirma la Autorización del Protocolo para GÓMEZ, ANA !!");
    press(f, "Autorizar");
    EXPECT_FALSE(Fech_aut(lab.p1).isEmpty());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(logEntries(), before + 1);
    // The row stays until the list is filled again; a second attempt prints without writing.
    const QString stamp = Fech_aut(lab.p1);
    scriptedUi().expect("Protocolo ya Autorizado !!");
    press(f, "Autorizar");
    // The preview opens again for a protocol already validated, while its stamp and the log stay
    // as they were.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(Fech_aut(lab.p1), stamp);
    EXPECT_EQ(logEntries(), before + 1);

    press(f, "Actualizar");
    // Filling the list again drops the protocol just validated, since it is no longer pending.
    EXPECT_EQ(numbers(list), (QStringList{"00000005"}));
    // "Todos" shows the period, validated protocols with their user.
    find<QRadioButton>(f, "Esta_trb(1)")->setChecked(true);
    EXPECT_TRUE(find(f, "Peri_frm")->isVisibleTo(f));
    find<QDateEdit>(f, "Fini_trb")->setDate(QDate(2031, 3, 10));
    find<QDateEdit>(f, "Ffin_trb")->setDate(QDate(2031, 3, 10));
    press(f, "Actualizar");
    EXPECT_EQ(numbers(list), (QStringList{"00000001", "00000005", "00000002"}));
    EXPECT_EQ(list->topLevelItem(0)->text(7), QStringLiteral("ADMIN"));
    // The list's outputs are not offered: nothing is sent and nothing said.
    press(f, "Imprimir");
    EXPECT_EQ(shown, 2);
}

} // namespace
} // namespace velmor::test
