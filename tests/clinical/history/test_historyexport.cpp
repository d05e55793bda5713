// The clinical history's workbook, read back from the file it was saved to: the patient's row
// on the second sheet, the events' lines from row 10 of the first, the dotted line where the
// date changes and the continuous one under the last.
#include "admin/dispatch.h"
#include "clinical/atenhistory.h"
#include "clinical/atenhistoryview.h"
#include "clinical/history/historyexport.h"
#include "clinical/history/logic/historyexport.h"
#include "clinical/historygrid.h"

#include "clinical/atensectionfixtures.h"
#include "core/params.h"
#include "framework/combos.h"
#include "framework/form.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"
#include "support/queryformtest.h"
#include "support/statementtrace.h"
#include "support/workbookrows.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Prepares a patient with full personal data and one with only a name. Tests add events, then call
// exported() for the saved workbook, Hist_exp for the lines alone, or a view's action.
class HistoryExportTest : public DeliveredFormTest {
protected:
    void SetUp() override
    {
        DeliveredFormTest::SetUp();
        deliver("FrmCHIS");
        atensections::clearSectionTables();
        const int cover = fixture::coverage({.code = "OS1", .name = "OSDE"});
        patient = fixture::patient({.number = "H0000001",
                                    .name = "ANA PEREZ",
                                    .coverage = cover,
                                    .plan = "210",
                                    .member = "A-77",
                                    .birth = QDate(1990, 6, 15)});
        // The document's type and number are expected later in columns 16 and 18 of the second
        // sheet.
        Grab_sql(QStringLiteral("update [PACIENTE_PRIN] set tdoc_pac = 'DNI', ndoc_pac = 20123456 where paci_rgt = %1")
                     .arg(patient));
        // These three values come from the patient's detail table and end up in columns 4, 21 and
        // 24 of the same row.
        Grab_sql(QStringLiteral("update [PACIENTE_DETA] set dire_pad = 'SAN MARTIN 10', sexo_pad = 'F', "
                                "obse_pad = 'NINGUNA' where paci_rgt = %1")
                     .arg(patient));
        fixture::patient({.number = "H0000002", .name = "SIN NADA"});
        prof = atensections::professional("MED", "MEDICA");
    }
    // Creates the attention through the shared helper and then replaces its text. An update
    // touches existing rows only, so it counts on the helper having written the detail row.
    int attention(const QString& number, const QDateTime& when, const QString& text)
    {
        const int key = atensections::attention(number, patient, prof, when);
        Grab_sql(QStringLiteral("update [ATENCION_DETA] set deta_atd = %1 where aten_rgt = %2")
                     .arg(Lite_txt(text))
                     .arg(key));
        return key;
    }
    // Saves the history of the patient into a workbook file and reads it back.
    bool exported(const QString& number, workbook::Workbook& out)
    {
        const QString file = templates.filePath(QStringLiteral("historia.xlsx"));
        // Hist_xls receives only the patient's number; the start parameters tell it where the
        // workbook goes, so both have to be set before the call.
        inicio().Exce_par = true;
        inicio().Sali_par = file;
        Hist_xls(number);
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns bool.
        EXPECT_TRUE(out.load(file)) << out.error().toStdString();
        // Callers assert this result before they take the second sheet, so a file with another
        // number of sheets stops the test there.
        return out.sheetCount() == 2;
    }

    int patient = 0, prof = 0;
};

TEST_F(HistoryExportTest, EventsFollowInDateOrderWithTheirLinesAndADottedLineWhereTheDateChanges)
{
    const QDateTime first(QDate(2026, 1, 5), QTime(9, 30));
    atensections::parameter({.code = "0010", .kind = "T", .order = 1});
    atensections::parameter({.code = "0020", .kind = "N", .order = 2});
    // The line break is stored as carriage return plus line feed and must reach the cell as a line
    // feed alone.
    const int a = attention("00000001", first, "TOS\r\nFIEBRE");
    Grab_sql(QStringLiteral("insert into [ATENCION_ESTA] (aten_rgt, esta_ats, text_ats) values (%1, '0010', 'LEVE')")
                 .arg(a));
    Grab_sql(
        QStringLiteral("insert into [ATENCION_ESTA] (aten_rgt, esta_ats, nume_ats) values (%1, '0020', 38.5)").arg(a));
    attention("00000002", first, QString()); // the same time: no line between them
    // Being the latest event, a cancelled attention that slipped through would add a row after the
    // medicine and move the closing line.
    const int cancelled = attention("00000003", first.addDays(9), "ANULADA");
    Grab_sql(QStringLiteral("update [ATENCION_PRIN] set anul = now() where aten_rgt = %1").arg(cancelled));

    Grab_sql("insert into [PRACTICA_PRIN] (prac_pra, nomb_pra) values ('420101', 'HEMOGRAMA'), "
             "('420102', 'GLUCEMIA')");
    const int e = Rspt_sql(QStringLiteral("insert into [ESTUDIOS_PRIN] (estu_est, paci_rgt, fech_est) "
                                          "values ('00000020', %1, '2026-01-06 08:00') returning estu_rgt")
                               .arg(patient))
                      .toInt();
    // Practice 999999 is not in the catalogue, so its line must be left out together with its
    // result. Practice 420102 has no result and gives its heading alone, without an empty line
    // under it.
    Grab_sql(QStringLiteral("insert into [ESTUDIOS_PRAC] (estu_rgt, secu_esp, prac_esp, resu_esp) values "
                            "(%1, 1, '420101', 'NORMAL\r\nSIN CAMBIOS'), (%1, 2, '999999', 'NO VA'), "
                            "(%1, 3, '420102', Null)")
                 .arg(e));
    Grab_sql("insert into [MEDICAME_PRIN] (medi_med, nomb_med) values ('0000001', 'IBUPROFENO')");
    const int r = Rspt_sql(QStringLiteral("insert into [RECETAS_PRIN] (rece_rec, paci_rgt, fech_rec) "
                                          "values ('00000030', %1, '2026-01-07 08:00') returning rece_rgt")
                               .arg(patient))
                      .toInt();
    // The second medicine is not in the catalogue either, and its line is left out in the same
    // way.
    Grab_sql(QStringLiteral("insert into [RECETAS_MEDI] (rece_rgt, secu_rem, medi_rem, dosi_rem) values "
                            "(%1, 1, '0000001', 'C/8 HS'), (%1, 2, '0000009', 'NO VA')")
                 .arg(r));

    workbook::Workbook out;
    ASSERT_TRUE(exported("H0000001", out));
    workbook::Sheet* s = out.sheet(1);
    // The date stands only on an attention's note line, even an empty one. At the same time both
    // notes come before the first attention's parameter values, which is why the second attention
    // is row 11 and the values are rows 12 and 13.
    const QList<QStringList> expected{
        {"05/01/2026 09:30", "TOS\nFIEBRE"},
        {"05/01/2026 09:30", ""},
        {"", "PARAM 0010 : LEVE"},
        {"", "PARAM 0020 : 38,5"},
        {"", "HEMOGRAMA  (420101)\nNORMAL\nSIN CAMBIOS"},
        {"", "GLUCEMIA  (420102)"},
        {"", "IBUPROFENO  (C/8 HS)"},
    };
    // Index 0 is row 10 and index 6 is row 16, so the row after the last event, 17, must be blank.
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(rowTexts(s, 10 + i, 2), expected[i]) << "row " << 10 + i;
    EXPECT_EQ(rowTexts(s, 17, 2), (QStringList{"", ""}));
    QList<workbook::Line> lines; // row 9 is the template's headings, underlined
    for (int row = 9; row <= 17; ++row)
        lines.append(s->format(row, 2).border.bottom);
    using L = workbook::Line;
    // Row 13 closes 5 January and row 15 closes 6 January, so both are dotted; row 16 is the last
    // and gets the continuous line. Rows 10 to 12 share one date and have none.
    EXPECT_EQ(lines, (QList<L>{L::Thin, L::None, L::None, L::None, L::Dotted, L::None, L::Dotted, L::Thin, L::None}));
    // The dotted line runs under the date's column too, not only under the text.
    EXPECT_EQ(s->format(13, 1).border.bottom, L::Dotted);

    workbook::Sheet* p = out.sheet(2);
    EXPECT_EQ(rowTexts(p, 1, 4), (QStringList{"H0000001", "ANA PEREZ", "", "SAN MARTIN 10"}));
    EXPECT_EQ(p->value(1, 13).text(), QStringLiteral("OSDE"));
    EXPECT_EQ(p->value(1, 14).text(), QStringLiteral("210"));
    EXPECT_EQ(p->value(1, 15).text(), QStringLiteral("A-77"));
    EXPECT_EQ(p->value(1, 16).text(), QStringLiteral("DNI"));
    // The document number is read as a number and the birth date below as a date: the cells must
    // hold typed values and not their texts.
    EXPECT_EQ(p->value(1, 18).number(), 20123456);
    EXPECT_EQ(p->value(1, 19).date(), QDate(1990, 6, 15));
    EXPECT_EQ(p->value(1, 20).text(), QString());
    EXPECT_EQ(p->value(1, 21).text(), QStringLiteral("F"));
    EXPECT_EQ(p->value(1, 24).text(), QStringLiteral("NINGUNA"));
}

// The lines of all the events of a kind are read together: each event keeps its own, and the
// statements sent stay the same however many events the patient has.
TEST_F(HistoryExportTest, EachEventKeepsItsLinesAndTheStatementsDoNotGrowWithTheEvents)
{
    atensections::parameter({.code = "0010", .kind = "T", .order = 1});
    Grab_sql("insert into [MEDICAME_PRIN] (medi_med, nomb_med) values ('0000001', 'IBUPROFENO'), "
             "('0000002', 'AMOXICILINA')");
    const QDateTime first(QDate(2026, 1, 5), QTime(9, 0));
    // Adds a prescription with one medicine, the given number of days after the first attention.
    const auto prescription = [&](const QString& number, int day, const QString& medicine) {
        const int r = Rspt_sql(QStringLiteral("insert into [RECETAS_PRIN] (rece_rec, paci_rgt, fech_rec) "
                                              "values (%1, %2, %3) returning rece_rgt")
                                   .arg(Lite_txt(number))
                                   .arg(patient)
                                   .arg(Lite_fhr(first.addDays(day))))
                          .toInt();
        Grab_sql(QStringLiteral("insert into [RECETAS_MEDI] (rece_rgt, secu_rem, medi_rem, dosi_rem) values "
                                "(%1, 1, %2, 'C/8 HS')")
                     .arg(r)
                     .arg(Lite_txt(medicine)));
    };
    const int a = attention("00000001", first, "PRIMERA");
    Grab_sql(QStringLiteral("insert into [ATENCION_ESTA] (aten_rgt, esta_ats, text_ats) values (%1, '0010', 'LEVE')")
                 .arg(a));
    prescription("00000011", 1, "0000001");
    // Attentions and prescriptions alternate by day, so lines gathered by kind have to be put back
    // among each other by date.
    attention("00000002", first.addDays(2), "SEGUNDA");
    prescription("00000012", 3, "0000002");
    // Hist_exp gives the events without writing a workbook, so only its own statements are
    // counted. The lines are flattened to "kind: text", with 1 for a note, 2 for a parameter value
    // and 4 for a medicine.
    const auto traced = [] {
        HistoryExport h;
        const qsizetype statements = tracedStatements([&] { h = Hist_exp("H0000001"); }).size();
        QStringList events;
        for (const HistoryExportEvent& e : h.events)
            for (const HistoryExportLine& l : e.lines)
                events << QString::number(e.kind) + ": " + l.text;
        return std::pair{events, statements};
    };
    const auto [events, statements] = traced();
    // The parameter line appears once, under the attention that has the value, and each medicine
    // under its own prescription.
    EXPECT_EQ(events, (QStringList{"1: PRIMERA", "2: PARAM 0010 : LEVE", "4: IBUPROFENO  (C/8 HS)", "1: SEGUNDA",
                                   "4: AMOXICILINA  (C/8 HS)"}));

    attention("00000003", first.addDays(4), "TERCERA");
    prescription("00000013", 5, "0000001");
    const auto [more, again] = traced();
    // The five lines from before plus one note and one medicine.
    EXPECT_EQ(more.size(), 7);
    // Two more events must not cost a single extra statement.
    EXPECT_EQ(again, statements);
}

TEST_F(HistoryExportTest, APatientWithoutEventsGetsHisRowAndTheLineUnderTheTemplatesRows)
{
    workbook::Workbook out;
    ASSERT_TRUE(exported("H0000002", out));
    EXPECT_EQ(out.sheet(2)->value(1, 2).text(), QStringLiteral("SIN NADA"));
    // With no events the closing line falls under row 9, the template's headings, and row 10 stays
    // empty.
    EXPECT_EQ(out.sheet(1)->format(9, 2).border.bottom, workbook::Line::Thin);
    EXPECT_EQ(out.sheet(1)->value(10, 2).text(), QString());
}

// The attention's history tab: built through the history builder and sent, grid row by grid
// row, through the template "FrmHIST" of every history view.
TEST_F(HistoryExportTest, TheAttentionsHistoryTabSendsItsRowsThroughTheHistoryTemplate)
{
    deliver("FrmHIST");
    attention("00000001", QDateTime(QDate(2026, 1, 5), QTime(9, 30)), "TOS\r\nFIEBRE");
    auto* host = new Form(QStringLiteral("FrmPRUE"), QStringLiteral("PRUEBA"));
    host->Arma_bar({});
    QGroupBox* d = host->Datos();
    // The group box may come without a layout; one is added only then, as a widget can have just
    // one.
    if (!d->layout())
        new QVBoxLayout(d);
    // The box is never handed to the history control, yet its current text is what cell (3, 2) of
    // the sheet must show.
    auto* patients = Ctrl_new<QComboBox>(d, QStringLiteral("Paci_cbx"));
    Agre_cbx(patients, QStringLiteral("PEREZ, ANA (09:30)"), QStringLiteral("H0000001"));
    patients->setCurrentIndex(0);
    auto* history = Ctrl_new<AtenHistory>(d, QStringLiteral("AtenHistory"));
    open(host);
    AttentionContext context;
    context.patientCode = QStringLiteral("H0000001");
    context.professional = QStringLiteral("MED");
    // Called after the form is open; the patient's code and the professional in the context decide
    // which history fills the grid.
    history->loadAttention(context);
    // The patient's header row and the one attention.
    ASSERT_EQ(host->findChild<QTableWidget*>(QStringLiteral("Hist_hoj"))->rowCount(), 2);

    workbook::Workbook out;
    // The action runs inside savedSheet, which reads the file back into "out"; the sheet pointer
    // is used below while "out" is still alive.
    workbook::Sheet* s = savedSheet([&] { history->Hist_acc(QStringLiteral("Guardar")); },
                                    templates.filePath(QStringLiteral("tab.xlsx")), out);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->value(3, 2).text(), QStringLiteral("PEREZ, ANA (09:30)"));
    EXPECT_TRUE(s->value(5, 3).text().startsWith(QStringLiteral("Nombre : ANA PEREZ")));
    // The grid starts at sheet row 5 with the header, so the attention is row 6. Its first cell is
    // empty, and the text keeps the closing line break that the grid's cell has.
    EXPECT_EQ(rowTexts(s, 6, 3), (QStringList{"", "05/01/2026", "TOS\nFIEBRE\n"}));
    EXPECT_EQ(s->format(6, 2).border.bottom, workbook::Line::Thin);
}

// A stand-in for a form this build lacks, opened by its name, with the number box it is given.
class Opened final : public Form {
public:
    // The name serves as both the form's name and its title. The box's name varies because each
    // form holds its number under another one.
    Opened(const QString& name, const QString& box) : Form(name, name)
    {
        Arma_bar({Act::Ver});
        addText(Datos(), box, QStringLiteral("Número :"));
    }
};

// "Ver" on a grid row of the history browser's view opens the event in its own form by the
// number of the row; the patient's row and the indications and news notes open nothing.
TEST_F(HistoryExportTest, VerOpensAdmissionsAndDischargesByTheirNumber)
{
    // The cast makes the lambda return a Form pointer instead of an Opened one. The forms must be
    // registered before "Ver" looks for them by name.
    registerForm(QStringLiteral("FrmADMI"), [] { return static_cast<Form*>(new Opened("FrmADMI", "Admi_trb")); });
    registerForm(QStringLiteral("FrmALTA"), [] { return static_cast<Form*>(new Opened("FrmALTA", "Inta_trb")); });
    const int i = Rspt_sql(QStringLiteral("insert into [INTERNAC_PRIN] (inte_int, paci_rgt, fech_int) "
                                          "values ('00000040', %1, '2026-01-08 10:00') returning inte_rgt")
                               .arg(patient))
                      .toInt();
    Grab_sql(QStringLiteral("insert into [INTERNAC_DETA] (inte_rgt) values (%1)").arg(i));
    // The note has no number, so there would be nothing to open it by.
    Grab_sql(QStringLiteral("insert into [INTENOVE_PRIN] (paci_rgt, fech_inn) values (%1, '2026-01-09 10:00')")
                 .arg(patient));
    Grab_sql(QStringLiteral("insert into [INTEALTA_PRIN] (inta_ina, paci_rgt, fech_ina) "
                            "values ('00000060', %1, '2026-01-10 10:00')")
                 .arg(patient));
    auto* host = new Form(QStringLiteral("FrmPRUE"), QStringLiteral("PRUEBA"));
    host->Arma_bar({});
    QGroupBox* d = host->Datos();
    auto* text = Ctrl_new<QTextEdit>(d, QStringLiteral("Hist_trb"));
    auto* rows = Ctrl_new<QTableWidget>(d, QStringLiteral("Hist_hoj"));
    auto* bar = Tool_new(d, QStringLiteral("Hist_bar"), {QStringLiteral("Ver"), QStringLiteral("Word")}, {});
    // The letters in "opens" are the kinds of row that "Ver" may open. D and N are not among them,
    // which is why the indications and the news notes open nothing.
    AtenHistoryView view(host, text, rows, bar, [] { return QString(); }, {.opens = QStringLiteral("AERIL")});
    open(host);
    Armahist(HistoryRequest{"H0000001", "MED", 0, 0, true, {}}, rows, text);
    ASSERT_EQ(rows->rowCount(), 4); // the patient, the discharge, the note, the admission
    for (auto [row, form, box, number] : {std::tuple{0, "", "", ""},
                                          {1, "FrmALTA", "Inta_trb", "00000060"},
                                          {2, "", "", ""},
                                          {3, "FrmADMI", "Admi_trb", "00000040"}}) {
        SCOPED_TRACE(row);
        // The count is taken anew for each row, because the forms opened for earlier rows remain
        // in the frame.
        const qsizetype before = frame->forms().size();
        // "Ver" is given no row, so it works on the grid's current one.
        rows->setCurrentCell(row, 3);
        view.Acci_his(QStringLiteral("Ver"));
        // Pending events are processed before the forms are counted.
        pump();
        // An empty form name in the table means that nothing may open, as for the patient's row
        // and the note.
        if (!*form) {
            EXPECT_EQ(frame->forms().size(), before);
            continue;
        }
        // Asserted before the last form is taken, which would otherwise be one from an earlier
        // row.
        ASSERT_EQ(frame->forms().size(), before + 1);
        Form* f = frame->forms().last();
        EXPECT_EQ(f->objectName(), QLatin1String(form));
        // The number has to travel from the grid row into the new form's box: row 1, the
        // discharge, gives 00000060 and row 3, the admission, 00000040.
        EXPECT_EQ(find<QLineEdit>(f, box)->text(), QLatin1String(number));
    }
}

} // namespace
} // namespace velmor::test
