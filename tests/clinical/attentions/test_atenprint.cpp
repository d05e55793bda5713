// The pieces the attention form calls: the print of a stored attention into its template, the
// history's two views and its output, and the direct-access bar's openings.
#include "clinical/atenhistoryview.h"
#include "clinical/attentions/atenbar.h"
#include "clinical/attentions/atenprint.h"
#include "clinical/attentions/logic/attentionprint.h"

#include "admin/dispatch.h"
#include "clinical/attentionfixtures.h"
#include "clinical/deskfixtures.h"
#include "core/startup.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/output.h"
#include "framework/panels.h"
#include "framework/templates.h"
#include "framework/vocabulary.h"
#include "platform/workbook/workbook.h"
#include "support/queryformtest.h"
#include "support/workbookrows.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// ---- printing

// One attention of a patient with coverage, plan and detail, three parameter values; every pass
// that reaches the printer is kept as the workbook was filled, with the sheet printed.
class Printing : public DeliveredFormTest {
protected:
    // The book is held as saved bytes rather than as a pointer, so a test can read the cells after
    // the print has finished with its workbook.
    struct Pass {
        int sheet = 0;
        QByteArray book;
    };

    // The base fixture comes first, then the form's delivery, the stored rows, and last the clock
    // and the output seams. The tests rely on patient and key being set here.
    void SetUp() override
    {
        DeliveredFormTest::SetUp();
        deliver("FrmATEN");
        const int os = fixture::coverage({.code = QStringLiteral("OS1"), .name = QStringLiteral("OBRA UNO")});
        fixture::plan(os, QStringLiteral("A"));
        // The plan's name is made different from its code, so that the patient row must show "A"
        // and "PLAN A" in separate columns.
        Grab_sql(QStringLiteral("update [OBRASOCI_PLAN] set nomb_obp = 'PLAN A' where obra_rgt = %1").arg(os));
        patient = fixture::patient({.number = QStringLiteral("1001"),
                                    .name = QStringLiteral("GÓMEZ, ANA"),
                                    .coverage = os,
                                    .plan = QStringLiteral("A"),
                                    .member = QStringLiteral("55"),
                                    .birth = QDate(1980, 6, 1)});
        Grab_sql(QStringLiteral("update [PACIENTE_DETA] set dire_pad = 'SAN MARTÍN 10', sexo_pad = 'F' "
                                "where paci_rgt = %1")
                     .arg(patient));
        const int p = fixture::bookedProfessional(QStringLiteral("P1"), QStringLiteral("ALVAREZ"));
        // The text holds a blank line in the middle and a line break at its end. The note must
        // keep the first as an empty row and make no row of the second.
        key = fixture::attention({.number = QStringLiteral("00000001"),
                                  .patient = patient,
                                  .professional = p,
                                  .when = QDateTime(QDate(2031, 3, 10), QTime(9, 5)),
                                  .text = QStringLiteral("Primera línea\r\n\r\nSegunda línea\r\n"),
                                  .diagnosis = QStringLiteral("GRIPE")});
        fixture::attentionValue(key, QStringLiteral("TEMP"), QStringLiteral("N"), 1, QStringLiteral("nume_ats"),
                                QStringLiteral("38.5"));
        // The last argument goes into the insert as it stands, so a text brings its own SQL
        // quotes, while the 38.5 above goes in bare.
        fixture::attentionValue(key, QStringLiteral("OBSE"), QStringLiteral("T"), 2, QStringLiteral("text_ats"),
                                QStringLiteral("'SIN FIEBRE'"));
        // ALER shares order 2 with OBSE and is stored after it, yet the print is expected to list
        // it first. The order number alone doesn't settle the sequence.
        fixture::attentionValue(key, QStringLiteral("ALER"), QStringLiteral("O"), 2, QStringLiteral("opci_ats"),
                                QStringLiteral("'\"A\",\"B\"'"));
        // The clock stands one day before a birthday: born on 1 June 1980, the patient is 51 on 31
        // May 2032. On the attention's own date, 10 March 2031, the age would be 50, so the two
        // dates can't be confused.
        scriptedSeams().fixedNow = QDateTime(QDate(2032, 5, 31), QTime(10, 0));

        // The step captures this, so it must not outlive the fixture; TearDown replaces it with an
        // empty one. If the workbook can't be saved, the pass gets empty bytes and the helpers
        // report the failure when they load it.
        registerTemplateStep(QStringLiteral("FrmATEN.ZERN"), [this](workbook::Workbook& b) {
            passes.append({plantilla().sheet, b.saveBytes().value_or(QByteArray())});
        });
        // Stands in for the printer: it counts the call and answers true, so the print goes on as
        // after a successful output.
        outputHooks().print = [this](const QString&, const QString&, int, QString*) {
            ++printed;
            return true;
        };
        // Sheet 1 reads the data sheet through formulas: its values are taken as they stand.
        outputHooks().convert = [](const QString& input, Office::Kind, const QString& dir, QString*) {
            // QFile::copy neither creates directories nor overwrites a file. The folder is
            // therefore made first and an earlier result of the same name removed, or a second
            // pass could return the file of the first.
            QDir().mkpath(dir);
            const QString out = dir + QStringLiteral("/") + QFileInfo(input).fileName();
            QFile::remove(out);
            QFile::copy(input, out);
            return out;
        };
        // The output target starts on the screen, so a print that changes it and doesn't put it
        // back can be seen.
        inicio().Sali_par = QStringLiteral("PANTALLA");
    }
    void TearDown() override
    {
        registerTemplateStep(QStringLiteral("FrmATEN.ZERN"), {});
        DeliveredFormTest::TearDown();
    }

    // Column B of the rows of sheet 2 of a pass, from `from` to `to`.
    QStringList column(const Pass& p, int sheet, int col, int from, int to)
    {
        // A book that doesn't load marks the test as failed but doesn't end it, since EXPECT_TRUE
        // goes on to the reading below.
        workbook::Workbook b;
        EXPECT_TRUE(b.loadBytes(p.book));
        QStringList out;
        // Sheet and column come from the arguments, and both end rows are read: 10 to 13 gives
        // four texts.
        for (int r = from; r <= to; ++r)
            out << b.sheet(sheet)->value(r, col).text();
        return out;
    }
    // Index 0 of the result is column 1 of the sheet, so an index in the tests is one less than
    // the column it stands for.
    QStringList row(const Pass& p, int sheet, int r, int columns)
    {
        workbook::Workbook b;
        EXPECT_TRUE(b.loadBytes(p.book));
        return rowTexts(b.sheet(sheet), r, columns);
    }

    // key is the aten_rgt of the stored attention, which Aten_imp takes; printed counts the calls
    // to the print hook, so it can be held against the number of passes.
    int patient = 0, key = 0, printed = 0;
    QList<Pass> passes;
};

TEST_F(Printing, StartLineZeroPrintsTheWholeFormWithTheParametersFromRowTen)
{
    // The message is shown while Aten_imp runs, so its answer has to be scripted before the call.
    scriptedUi().expect("Disponga la Impresora para Impresión de Atención !!");
    // An empty start line counts as 0 and prints the whole form: one pass, with sheet 1.
    Aten_imp(key, QStringLiteral(""));
    ASSERT_EQ(passes.size(), 1);
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(passes[0].sheet, 1);
    const QStringList attention = row(passes[0], 2, 2, 8);
    EXPECT_EQ(attention.mid(0, 6), (QStringList{"00000001", "10/03/2031 09:05:00", "P1", "ALVAREZ", "ADMIN", "GRIPE"}));
    // Carriage returns are taken out before comparing, so the check accepts either kind of line
    // break but still needs the blank line and the closing break.
    EXPECT_EQ(QString(attention[6]).remove(QLatin1Char('\r')), QStringLiteral("Primera línea\n\nSegunda línea\n"));
    const QStringList patientRow = row(passes[0], 2, 4, 22);
    EXPECT_EQ(patientRow.mid(0, 4), (QStringList{"1001", "GÓMEZ, ANA", "", "SAN MARTÍN 10"}));
    EXPECT_EQ(patientRow.mid(10, 5), (QStringList{"OS1", "OBRA UNO", "A", "PLAN A", "55"}));
    // The age at the day of printing, not at the attention's.
    EXPECT_EQ(patientRow.mid(17, 3), (QStringList{"01/06/1980", "51", "F"}));
    // The parameters start at row 10, one to a row: order 1 first, then the two of order 2. The
    // empty row 13 shows that the list ends there.
    EXPECT_EQ(column(passes[0], 2, 1, 10, 13), (QStringList{"TEMP", "ALER", "OBSE", ""}));
    EXPECT_EQ(row(passes[0], 2, 11, 4), (QStringList{"ALER", "O", "PARAMETRO ALER", "\"A\",\"B\""}));
    // The text arrives without the SQL quotes of its literal, whereas the option codes in the row
    // above keep their double quotes, which are part of the stored value.
    EXPECT_EQ(row(passes[0], 2, 12, 4)[3], QStringLiteral("SIN FIEBRE"));
    // Just the start is compared, so the check doesn't depend on the decimal sign or on the number
    // of decimals shown.
    EXPECT_TRUE(row(passes[0], 2, 10, 4)[3].startsWith(QStringLiteral("38")));
    // The target is put back.
    EXPECT_EQ(inicio().Sali_par, QStringLiteral("PANTALLA"));
}

TEST_F(Printing, OtherStartLinesPrintTheNoteFromThatLineAndLineOneTheHeadingFirst)
{
    struct Case {
        const char* typed;
        int passes;
        // The date falls two rows below the start line: 5 gives row 7, 1 gives row 3, and "7a",
        // read as 7, gives row 9.
        int first; // the row of the date
    };
    for (const Case& c : {Case{"5", 1, 7}, Case{"1", 2, 3}, Case{"7a", 1, 9}}) {
        SCOPED_TRACE(c.typed);
        // The three cases share one fixture, so the passes and the count of the case before are
        // dropped first.
        passes.clear();
        printed = 0;
        scriptedUi().expect("Disponga la Impresora para Impresión de Atención !!");
        if (c.passes == 2)
            scriptedUi().expect("Reingrese la Hoja en la Impresora para Continuar con la Impresión !!");
        Aten_imp(key, QString::fromLatin1(c.typed));
        ASSERT_EQ(passes.size(), c.passes);
        EXPECT_EQ(printed, c.passes);
        const Pass& note = passes.last();
        EXPECT_EQ(note.sheet, 2);
        // One line per row, the blank line kept, nothing after the closing line break.
        EXPECT_EQ(column(note, 2, 2, c.first - 1, c.first + 4),
                  (QStringList{"", "10/03/2031 09:05", "Primera línea", "", "Segunda línea", ""}));
        if (c.passes == 2) {
            EXPECT_EQ(passes[0].sheet, 1);
            // Columns 5 to 7 stay empty here, while the whole form fills the user, the diagnosis
            // and the text in them.
            EXPECT_EQ(row(passes[0], 3, 1, 7),
                      (QStringList{"00000001", "10/03/2031 09:05:00", "P1", "ALVAREZ", "", "", ""}));
            EXPECT_EQ(row(passes[0], 3, 2, 25).mid(0, 2), (QStringList{"1001", "GÓMEZ, ANA"}));
            // In the heading's patient row the age stands at index 19. In the whole form's row it
            // stands at 18, with the sex at 19, so the two layouts can't share indexes.
            EXPECT_EQ(row(passes[0], 3, 2, 25)[19], QStringLiteral("51"));
        }
    }
}

TEST_F(Printing, CancelPrintsNothingAndTheStartLineBoxKeepsItsLeadingNumber)
{
    // Cancel at the first message must end the print before the template step runs, hence no pass
    // and no call to the print hook.
    scriptedUi().expect("Disponga la Impresora para Impresión de Atención !!", Answer::Cancel);
    Aten_imp(key, QStringLiteral("0"));
    EXPECT_TRUE(passes.isEmpty());
    EXPECT_EQ(printed, 0);

    // Leading blanks are skipped and digits are taken up to the first other character. Where no
    // number comes out, as with "" and "x", the result is "0", which prints the whole form.
    for (auto [typed, kept] : {std::pair{"7a", "7"}, {"", "0"}, {"x", "0"}, {" 3", "3"}, {"12", "12"}})
        EXPECT_EQ(Posi_txt(QString::fromLatin1(typed)), QLatin1String(kept)) << typed;
    QLineEdit box;
    Posi_arm(&box);
    EXPECT_EQ(box.maxLength(), 2);
    box.setText(QStringLiteral("7a"));
    // setText doesn't emit editingFinished, so the signal is sent by hand to run the correction
    // that Posi_arm attached to the box.
    emit box.editingFinished();
    EXPECT_EQ(box.text(), QStringLiteral("7"));
}

TEST_F(Printing, AnEmptyClinicalTextPrintsTheDateAloneAndAMissingAttentionStillPrints)
{
    Grab_sql(QStringLiteral("update [ATENCION_DETA] set deta_atd = Null where aten_rgt = %1").arg(key));
    EXPECT_EQ(noteLines(key, 5), (QList<QPair<int, QString>>{{7, QStringLiteral("10/03/2031 09:05")}}));
    scriptedUi().expect("Disponga la Impresora para Impresión de Atención !!");
    // The key lies beyond the one attention the fixture stored. The print isn't stopped by the
    // lack of a row: it makes its one pass with the attention's cells empty.
    Aten_imp(key + 100, QStringLiteral("0"));
    ASSERT_EQ(passes.size(), 1);
    EXPECT_EQ(row(passes[0], 2, 2, 2), (QStringList{"", ""}));
}

// ---- the history's views and output

// A form standing for the attention form, holding the history tab's controls.
class History : public DeliveredFormTest {
protected:
    void SetUp() override
    {
        DeliveredFormTest::SetUp();
        deliver("FrmHIST");
        host = new Form(QStringLiteral("FrmPRUE"), QStringLiteral("PRUEBA"));
        host->Arma_bar({});
        QGroupBox* d = host->Datos();
        Hist_trb = Ctrl_new<QTextEdit>(d, QStringLiteral("Hist_trb"));
        Hist_hoj = Ctrl_new<QTableWidget>(d, QStringLiteral("Hist_hoj"));
        Paci_cbx = Ctrl_new<QComboBox>(d, QStringLiteral("Paci_cbx"));
        // The shown text carries the name with the time, and the code 1001 goes behind it. The
        // saved history is expected to repeat the shown text whole.
        Agre_cbx(Paci_cbx, QStringLiteral("GÓMEZ, ANA (09:00)"), QStringLiteral("1001"));
        Paci_cbx->setCurrentIndex(0);
        // The bar is made before the view because the view's constructor takes it. The handler
        // reads view through this when a button is used, by which time it is set.
        Hist_bar = Tool_new(d, QStringLiteral("Hist_bar"),
                            {QStringLiteral("Ver"), QStringLiteral("Word"), QStringLiteral("|"),
                             QStringLiteral("Imprimir"), QStringLiteral("Guardar"), QStringLiteral("Enviar")},
                            [this](const QString& w) { view->Acci_his(w); });
        view = new AtenHistoryView(host, Hist_trb, Hist_hoj, Hist_bar, Paci_cbx);
        // The rich text starts hidden and the grid shown, so the first "Word" turns to the rich
        // text and the second turns back.
        Hist_trb->hide();
        open(host);
    }
    // Appends one row, so events appear in the order of the calls. Column 2 gets no value: the
    // type goes in 0, the number in 1, the date in 3 and the detail in 4.
    void event(const QString& type, const QString& number, const QString& date, const QString& detail)
    {
        const int r = Hist_hoj->rowCount();
        Hist_hoj->setColumnCount(5);
        Hist_hoj->setRowCount(r + 1);
        for (auto [c, v] : {std::pair{0, type}, {1, number}, {3, date}, {4, detail}})
            setCell(Hist_hoj, r, c, v);
    }
    // Looks the action up by its object name, which is the word of the button. A word the bar
    // lacks gives null.
    QAction* button(const char* word) const { return Hist_bar->findChild<QAction*>(QLatin1String(word)); }

    Form* host = nullptr;
    QTextEdit* Hist_trb = nullptr;
    QTableWidget* Hist_hoj = nullptr;
    QComboBox* Paci_cbx = nullptr;
    QToolBar* Hist_bar = nullptr;
    AtenHistoryView* view = nullptr;
};

TEST_F(History, WordSwitchesBetweenTheRichTextAndTheGridAndTheOutputsFollow)
{
    for (bool rich : {true, false}) {
        SCOPED_TRACE(rich);
        view->Acci_his(QStringLiteral("Word"));
        // isVisibleTo asks whether the control would show if the host did, so the result doesn't
        // hang on the state of the windows above the host.
        EXPECT_EQ(Hist_trb->isVisibleTo(host), rich);
        EXPECT_EQ(Hist_hoj->isVisibleTo(host), !rich);
        // These four outputs work from the grid, so they are off for as long as the rich text is
        // up.
        for (const char* w : {"Ver", "Imprimir", "Guardar", "Enviar"})
            EXPECT_EQ(button(w)->isEnabled(), !rich) << w;
        // The tip names the view the button leads to, not the present one: "Excel" over the rich
        // text, "Word" over the grid.
        EXPECT_EQ(button("Word")->toolTip(),
                  QStringLiteral("Ver en Formato ") + (rich ? QStringLiteral("Excel") : QStringLiteral("Word")));
    }
}

TEST_F(History, SavingWritesThePatientAboveTheEventsWithTheirLinesAndKeepsTheAction)
{
    // A detail of two lines must reach the sheet as one cell with its line break, not as two rows.
    event(QStringLiteral("A"), QStringLiteral("00000001"), QStringLiteral("10/03/2031"),
          QStringLiteral("Control\nbien"));
    event(QStringLiteral("E"), QStringLiteral("00000002"), QStringLiteral("11/03/2031"), QStringLiteral("Análisis"));
    // The caption is noted before the output runs, as it must read the same afterwards.
    const QString caption = host->windowTitle();
    workbook::Workbook out;
    workbook::Sheet* s = savedSheet([&] { view->Acci_his(QStringLiteral("Guardar")); },
                                    templates.filePath(QStringLiteral("historia.xlsx")), out);
    ASSERT_TRUE(s);
    // The patient goes in row 3 and the events from row 5 on, one to a row, with the date in
    // column 2 and the detail in column 3.
    EXPECT_EQ(s->value(3, 2).text(), QStringLiteral("GÓMEZ, ANA (09:00)"));
    EXPECT_EQ(rowTexts(s, 5, 3), (QStringList{"", "10/03/2031", "Control\nbien"}));
    EXPECT_EQ(rowTexts(s, 6, 3), (QStringList{"", "11/03/2031", "Análisis"}));
    // A dotted line parts one event from the next, and a thin one closes the list under the last
    // event, here row 6.
    EXPECT_EQ(s->format(5, 3).border.bottom, workbook::Line::Dotted);
    EXPECT_EQ(s->format(6, 2).border.bottom, workbook::Line::Thin);
    EXPECT_EQ(host->windowTitle(), caption);
    // One save leaves one record of the action; the count would also show a record made twice.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [TRABAJOS_PRIN] where acci_trb = 'Guardar'")),
              QStringLiteral("1"));
}

TEST_F(History, MailGoesToTheUsersNameAtTheConfiguredDomainOnly)
{
    EXPECT_EQ(AtenHistoryView::mailAddress(), QString());
    {
        // The block ends the life of the QSettings, whose destructor writes pending changes to the
        // file, before mailAddress reads the domain.
        QSettings s(settingsFilePath(), QSettings::IniFormat);
        s.setValue(QStringLiteral("Correo/Dominio"), QStringLiteral("clinica.example"));
    }
    EXPECT_EQ(AtenHistoryView::mailAddress(), QStringLiteral("ADMIN@clinica.example"));
}

// ---- the direct-access bar

// A stand-in for a form this build lacks, opened by its name: its boxes are where the bar writes.
class StandIn final : public Form {
public:
    // The one name serves as both arguments of Form, and the tests recognise the opened form by
    // its object name.
    explicit StandIn(const QString& name) : Form(name, name)
    {
        Arma_bar({Act::Nuevo, Act::Ver});
        Paci_trb = addText(Datos(), QStringLiteral("Paci_trb"), QStringLiteral("Paciente :"));
    }
    QLineEdit* Paci_trb;
};

class Bar : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
        // The lambda keeps just the pointer, which is enough because it points to a string
        // literal. Each call builds a new form.
        for (const char* name : {"FrmCHIS", "FrmESTU"})
            registerForm(QLatin1String(name), [name]() -> Form* { return new StandIn(QLatin1String(name)); });
        host = new Form(QStringLiteral("FrmPRUE"), QStringLiteral("PRUEBA"));
        host->Arma_bar({});
        QGroupBox* d = host->Datos();
        Paci_trb = Ctrl_new<QLineEdit>(d, QStringLiteral("Paci_trb"));
        Nomb_pac = Ctrl_new<QLineEdit>(d, QStringLiteral("Nomb_pac"));
        Paci_cbx = Ctrl_new<QComboBox>(d, QStringLiteral("Paci_cbx"));
        Prof_trb = Ctrl_new<QLineEdit>(d, QStringLiteral("Prof_trb"));
        bar = new AtenBar(d, Paci_trb, Nomb_pac, Paci_cbx, Prof_trb);
        open(host);
    }
    // Gives the newest form, or null if no form was added since before was counted. The count must
    // therefore be taken before the button is triggered.
    Form* opened(int before) const { return frame->forms().size() > before ? frame->forms().last() : nullptr; }

    Form* host = nullptr;
    QLineEdit *Paci_trb = nullptr, *Nomb_pac = nullptr, *Prof_trb = nullptr;
    QComboBox* Paci_cbx = nullptr;
    AtenBar* bar = nullptr;
};

TEST_F(Bar, HistoryOpensOnlyForAKnownPatientWithHisNumber)
{
    // Buttons are counted from 1 and Keys from 0, so button 1 carries Keys[0].
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(bar->button(i)->objectName(), AtenBar::Keys[i - 1]);
    EXPECT_EQ(bar->button(2)->toolTip(), QStringLiteral("Turnos"));
    const int before = int(frame->forms().size());
    // With the patient's boxes still empty, the button must open nothing.
    bar->button(1)->trigger();
    EXPECT_EQ(frame->forms().size(), before);
    Paci_trb->setText(QStringLiteral("1001"));
    Nomb_pac->setText(QStringLiteral("GÓMEZ, ANA"));
    bar->button(1)->trigger();
    pump();
    Form* f = opened(before);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->objectName(), QStringLiteral("FrmCHIS"));
    EXPECT_EQ(find<QLineEdit>(f, "Paci_trb")->text(), QStringLiteral("1001"));
    EXPECT_EQ(barTag(bar), QStringLiteral("VerComprobante"));
}

TEST_F(Bar, ARequestGetsThePatientLockedOnceItsDataAreaIsOpen)
{
    Paci_trb->setText(QStringLiteral("1001"));
    const int before = int(frame->forms().size());
    // The request's data area opens a moment after it is shown: the bar waits for it.
    QTimer::singleShot(150, [this, before] {
        if (Form* f = opened(before))
            f->Datos()->setEnabled(true);
    });
    // This call returns once the bar has waited for the data area and filled the box, so no pump
    // follows. The timer has to be started before it, since it fires during that wait.
    bar->button(3)->trigger();
    Form* f = opened(before);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->objectName(), QStringLiteral("FrmESTU"));
    auto* box = find<QLineEdit>(f, "Paci_trb");
    EXPECT_EQ(box->text(), QStringLiteral("1001"));
    // The box is locked as well as filled, so the request can't be moved to another patient.
    EXPECT_TRUE(box->isReadOnly());
}

TEST_F(Bar, ThePrescriptionFormOpensNewForThePatient)
{
    // The patient is added when no row has this number, so that the test doesn't store a second
    // 1001.
    if (Rspt_sql(QStringLiteral("select count(*) from [PACIENTE_PRIN] where paci_pac = '1001'")).toInt() == 0)
        fixture::patient({.number = QStringLiteral("1001"), .name = QStringLiteral("GÓMEZ, ANA")});
    Paci_trb->setText(QStringLiteral("1001"));
    const int before = int(frame->forms().size());
    bar->button(4)->trigger();
    Form* f = opened(before);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->objectName(), QStringLiteral("FrmRECE"));
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    auto* box = find<QLineEdit>(f, "Paci_trb");
    EXPECT_EQ(box->text(), QStringLiteral("1001"));
    EXPECT_TRUE(box->isReadOnly());
}

} // namespace
} // namespace velmor::test
