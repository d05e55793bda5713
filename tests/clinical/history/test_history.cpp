// The history of a patient built from every kind of clinical event: order, texts, colours and
// heights of the grid, the document's colours, the filters and the attentions-only mode.
#include "clinical/history/logic/history.h"
#include "clinical/historygrid.h"

#include "clinical/atensectionfixtures.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "support/dbtest.h"
#include "support/statementtrace.h"

#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using atensections::option;
using atensections::parameter;

// The result goes into the statements with no quotes around its placeholder, so Lite_fhr has to
// give a complete literal.
QString at(const QDateTime& when) { return Lite_fhr(when); }

// SetUp leaves known master data and no events. A test then inserts events through the helpers
// below, which return the new key where details may be added, and reads the rows back through
// build() or through Armahist with a grid and a text box.
class HistoryBuilder : public DbTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, as everything after it sends statements to the database.
        DbTest::SetUp();
        // The tests compare whole columns and exact row counts, so a leftover event or parameter
        // would shift every expected row.
        atensections::clearSectionTables();
        // Detail tables are listed before the main table they belong to, so no detail is left
        // pointing at a deleted row while the loop runs.
        for (const char* t : {"INTEALTA_DETA", "INTEALTA_PRIN", "INTENOVE_PRIN", "INTEINDI_DETA", "INTEINDI_PRIN",
                              "INTERNAC_DETA", "INTERNAC_PRIN", "PACIENTE_ESTA", "PARAPACI_PRIN"})
            Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        const int cover = fixture::coverage({.code = "OS1", .name = "OSDE"});
        fixture::plan(cover, "210");
        // The patient holds the plan's code, 210, while the header is expected to say "PLAN 210":
        // the two texts differ so that the test can tell the name from the code.
        Grab_sql("update [OBRASOCI_PLAN] set nomb_obp = 'PLAN 210' where plan_obp = '210'");
        // The key is kept twice over: as the patient's own diagnosis, shown in the header, and as
        // a value for the events and the diagnosis filter.
        gripe = Rspt_sql("insert into [DIAGNOST_PRIN] (diag_dia, nomb_dia) values ('0001', 'GRIPE') "
                         "returning diag_rgt")
                    .toInt();
        other = Rspt_sql("insert into [DIAGNOST_PRIN] (diag_dia, nomb_dia) values ('0002', 'ASMA') "
                         "returning diag_rgt")
                    .toInt();
        // Born on 15 June 1990, she is still 35 on 1 March 2026, the date build() gives, because
        // that year's birthday has not come yet.
        patient = fixture::patient({.number = "H0000001",
                                    .name = "ANA PEREZ",
                                    .coverage = cover,
                                    .plan = "210",
                                    .member = "A-77",
                                    .birth = QDate(1990, 6, 15)});
        // This is the patient's diagnosis, apart from the one an event may carry in its own
        // diag_rgt.
        Grab_sql(
            QStringLiteral("update [PACIENTE_PRIN] set diag_rgt = %1 where paci_rgt = %2").arg(gripe).arg(patient));
        // A second patient with neither coverage, plan, birth date nor diagnosis, for the header
        // whose fields are empty.
        fixture::patient({.number = "H0000002", .name = "SIN NADA"});
        // "MED" is also the professional's code that build() asks with, so the events of this one
        // count as the reader's own and their dates stay uncoloured.
        own = professional("MED", "DR", "ANA GOMEZ");
        stranger = professional("OTR", "LIC", "LUIS RUIZ");
        // He has a name but no title. His prescription is expected to show no professional line at
        // all, and still to have the grey date of another professional.
        untitled = professional("SIN", QString(), "SIN TITULO");
        // Patient parameters: one shown in the history, one not.
        for (auto [code, name, hist, value] :
             {std::tuple{"0001", "GRUPO SANGUINEO", 1, "0+"}, std::tuple{"0002", "OCULTO", 0, "NO"}}) {
            // hist_ppc is what separates the two parameters: 1 for the blood group, which the
            // header shows, and 0 for the other, which must stay out.
            const int k =
                Rspt_sql(QStringLiteral("insert into [PARAPACI_PRIN] (ppac_ppc, nomb_ppc, hist_ppc, orde_ppc) "
                                        "values ('%1', '%2', %3, 1) returning ppac_rgt")
                             .arg(QLatin1String(code), QLatin1String(name))
                             .arg(hist))
                    .toInt();
            // Both parameters get a value, so the absence of "OCULTO: NO" from the header can come
            // only from its hist_ppc and not from a lack of data.
            Grab_sql(QStringLiteral("insert into [PACIENTE_ESTA] (paci_rgt, ppac_rgt, text_pae) values (%1, %2, '%3')")
                         .arg(patient)
                         .arg(k)
                         .arg(QLatin1String(value)));
        }
    }
    // Returns the key of the new row, which the event helpers store in prof_rgt; the history
    // request, by contrast, names the professional by code.
    static int professional(const QString& code, const QString& title, const QString& name)
    {
        return Rspt_sql(QStringLiteral("insert into [PROFESIO_PRIN] (prof_prf, titu_prf, nomb_prf) values (%1, %2, %3) "
                                       "returning prof_rgt")
                            .arg(Lite_txt(code), Lite_txt(title), Lite_txt(name)))
            .toInt();
    }
    // Zero stands for an event without professional and becomes the SQL word Null, so prof(0)
    // gives "Null" and prof(7) gives "7".
    static QString prof(int key) { return key ? QString::number(key) : QStringLiteral("Null"); }

    // Writes the attention and its note and returns the key, to which tests attach parameter
    // values in ATENCION_ESTA or by which they cancel the row. A professional of 0 leaves the
    // attention without one.
    int attention(const QString& number, const QDateTime& when, int professional, const QString& text,
                  int diagnosis = 0)
    {
        // The five texts are filled in by one call of arg, which does not look for placeholders
        // inside the values it has just put in.
        const int key = Rspt_sql(QStringLiteral("insert into [ATENCION_PRIN] (aten_ate, paci_rgt, prof_rgt, fech_ate, "
                                                "diag_rgt) values (%1, %2, %3, %4, %5) returning aten_rgt")
                                     .arg(Lite_txt(number), QString::number(patient), prof(professional), at(when),
                                          Lite_rgt(diagnosis)))
                            .toInt();
        // The key goes in first and the free text last, so a percent sign followed by a digit in
        // the note would not be taken for a placeholder.
        Grab_sql(QStringLiteral("insert into [ATENCION_DETA] (aten_rgt, deta_atd) values (%1, %2)")
                     .arg(key)
                     .arg(Lite_txt(text)));
        return key;
    }
    // Works as attention() does, with the general result in the detail row. The practices are
    // separate rows that a test adds to ESTUDIOS_PRAC with the returned key.
    int request(const QString& number, const QDateTime& when, int professional, const QString& result,
                int diagnosis = 0)
    {
        const int key = Rspt_sql(QStringLiteral("insert into [ESTUDIOS_PRIN] (estu_est, paci_rgt, prof_rgt, fech_est, "
                                                "diag_rgt) values (%1, %2, %3, %4, %5) returning estu_rgt")
                                     .arg(Lite_txt(number), QString::number(patient), prof(professional), at(when),
                                          Lite_rgt(diagnosis)))
                            .toInt();
        Grab_sql(QStringLiteral("insert into [ESTUDIOS_DETA] (estu_rgt, resu_esd) values (%1, %2)")
                     .arg(key)
                     .arg(Lite_txt(result)));
        return key;
    }
    // The detail row carries nothing but the key. The medicines go into RECETAS_MEDI, and a test
    // that adds none gets the row with empty brackets.
    int prescription(const QString& number, const QDateTime& when, int professional, int diagnosis = 0)
    {
        const int key = Rspt_sql(QStringLiteral("insert into [RECETAS_PRIN] (rece_rec, paci_rgt, prof_rgt, fech_rec, "
                                                "diag_rgt) values (%1, %2, %3, %4, %5) returning rece_rgt")
                                     .arg(Lite_txt(number), QString::number(patient), prof(professional), at(when),
                                          Lite_rgt(diagnosis)))
                            .toInt();
        Grab_sql(QStringLiteral("insert into [RECETAS_DETA] (rece_rgt) values (%1)").arg(key));
        return key;
    }
    // An admission, an indication, a news note and a discharge, each with its detail.
    void inpatient(const QDateTime& when, int diagnosis = 0)
    {
        // The four events are spread from the given moment: with 8 January 10:00 the admission is
        // at 10:00, the indication at 11:00, the news note at 12:00 and the discharge on 11
        // January at 10:00. Only the admission receives the diagnosis.
        const int i = Rspt_sql(QStringLiteral("insert into [INTERNAC_PRIN] (inte_int, paci_rgt, prof_rgt, fech_int, "
                                              "diag_rgt) values ('00000040', %1, %2, %3, %4) returning inte_rgt")
                                   .arg(patient)
                                   .arg(own)
                                   .arg(at(when), Lite_rgt(diagnosis)))
                          .toInt();
        Grab_sql(QStringLiteral("insert into [INTERNAC_DETA] (inte_rgt, diag_itd, deta_itd) values (%1, 'NEUMONIA', "
                                "'REPOSO')")
                     .arg(i));
        // No diag_rgt is written for the indication, nor for the note and the discharge below,
        // which is what the filter test relies on.
        const int d = Rspt_sql(QStringLiteral("insert into [INTEINDI_PRIN] (indi_ini, paci_rgt, prof_rgt, fech_ini) "
                                              "values ('00000050', %1, %2, %3) returning indi_rgt")
                                   .arg(patient)
                                   .arg(own)
                                   .arg(at(when.addSecs(3600))))
                          .toInt();
        Grab_sql(QStringLiteral("insert into [INTEINDI_DETA] (indi_rgt, deta_iid) values (%1, 'DIETA BLANDA')").arg(d));
        // The note has no number and no professional, and its text sits in the main row instead of
        // a detail table.
        Grab_sql(QStringLiteral("insert into [INTENOVE_PRIN] (paci_rgt, prof_rgt, fech_inn, deta_inn) "
                                "values (%1, Null, %2, 'DURMIO BIEN')")
                     .arg(patient)
                     .arg(at(when.addSecs(7200))));
        // The discharge is signed by the other professional, so one of the four inpatient rows has
        // a grey date.
        const int l = Rspt_sql(QStringLiteral("insert into [INTEALTA_PRIN] (inta_ina, paci_rgt, prof_rgt, fech_ina) "
                                              "values ('00000060', %1, %2, %3) returning inta_rgt")
                                   .arg(patient)
                                   .arg(stranger)
                                   .arg(at(when.addDays(3))))
                          .toInt();
        Grab_sql(QStringLiteral("insert into [INTEALTA_DETA] (inta_rgt, diag_iad, deta_iad) values (%1, 'CURADO', "
                                "'CONTROL EN 7 DIAS')")
                     .arg(l));
    }
    // One event of each kind on distinct days, the attention with two parameter values.
    void everyKind()
    {
        // The order runs against the codes: 0020 has order 1 and 0010 order 2. A list sorted by
        // code would put 37,5 first and fail.
        parameter({.code = "0010", .kind = "N", .order = 2});
        parameter({.code = "0020", .kind = "O", .order = 1});
        option("0020", "01", "TOS");
        option("0020", "02", "FIEBRE");
        // This option is not chosen by the attention, so its name must not appear among the
        // values.
        option("0020", "03", "ASTENIA");
        const int a = attention("00000010", QDateTime(QDate(2026, 1, 5), QTime(9, 30)), own, "CONTROL {ANUAL}\\OK");
        // The number is stored as 37.5 and expected as "37,5", with a decimal comma.
        Grab_sql(QStringLiteral("insert into [ATENCION_ESTA] (aten_rgt, esta_ats, nume_ats) values (%1, '0010', 37.5)")
                     .arg(a));
        // A value of kind "O" holds the quoted codes of the chosen options separated by commas;
        // the history has to turn "02" and "01" into FIEBRE and TOS.
        Grab_sql(QStringLiteral("insert into [ATENCION_ESTA] (aten_rgt, esta_ats, opci_ats) values (%1, '0020', "
                                "'\"02\",\"01\"')")
                     .arg(a));
        Grab_sql("insert into [PRACTICA_PRIN] (prac_pra, nomb_pra) values ('420101', 'HEMOGRAMA')");
        const int e = request("00000020", QDateTime(QDate(2026, 1, 6), QTime(8, 0)), stranger, "NORMAL");
        // The practice's own detail is expected right after the catalogue's name with no space
        // between them: HEMOGRAMA and CONTROL give "HEMOGRAMACONTROL".
        Grab_sql(QStringLiteral("insert into [ESTUDIOS_PRAC] (estu_rgt, secu_esp, prac_esp, deta_esp, resu_esp) "
                                "values (%1, 1, '420101', 'CONTROL', 'SIN ALTERACIONES')")
                     .arg(e));
        Grab_sql("insert into [MEDICAME_PRIN] (medi_med, nomb_med) values ('0000001', 'IBUPROFENO')");
        const int r = prescription("00000030", QDateTime(QDate(2026, 1, 7), QTime(8, 0)), untitled);
        // The space before 400 is part of the stored detail, and it is what separates it from the
        // medicine's name in "IBUPROFENO 400".
        Grab_sql(QStringLiteral("insert into [RECETAS_MEDI] (rece_rgt, secu_rem, medi_rem, deta_rem, dosi_rem) "
                                "values (%1, 1, '0000001', ' 400', 'C/8 HS')")
                     .arg(r));
        inpatient(QDateTime(QDate(2026, 1, 8), QTime(10, 0)));
    }
    // Gives no grid and no box, so only the returned rows are checked. The defaults ask for every
    // kind of event and, with diagnosis 0, for events of whatever diagnosis.
    HistoryResult build(const QString& number = "H0000001", bool full = true, int diagnosis = 0)
    {
        // The date is fixed so that the age in the header does not change with the day the tests
        // run.
        return Armahist(HistoryRequest{number, "MED", diagnosis, 0, full, QDate(2026, 3, 1)});
    }
    // Collects one column from the header row downwards, so index 0 is the patient and the events
    // begin at 1. A row with fewer cells would give an empty text here.
    static QStringList column(const HistoryResult& h, int c)
    {
        QStringList cells;
        for (const HistoryRow& r : h.rows)
            cells.append(r.cells.value(c));
        return cells;
    }

    // Database keys filled in by SetUp. GoogleTest builds a new fixture object for each test, so
    // no key passes from one test to the next.
    int patient = 0, gripe = 0, other = 0, own = 0, stranger = 0, untitled = 0;
};

TEST_F(HistoryBuilder, EveryKindOfEventIsARowNewestFirstWithItsDetailAndColours)
{
    everyKind();
    const HistoryResult h = build();
    ASSERT_TRUE(h.found);
    // The first, empty letter is the patient's header. Then come the discharge, the news note, the
    // indication, the admission, the prescription, the request and the attention.
    EXPECT_EQ(column(h, 0), (QStringList{"", "L", "N", "D", "I", "R", "E", "A"}));
    EXPECT_EQ(column(h, 1),
              (QStringList{"", "00000060", "", "00000050", "00000040", "00000030", "00000020", "00000010"}));
    EXPECT_EQ(column(h, 2), column(h, 0));
    // Three rows share 08/01/2026 and differ only in the hour, so their order shows that the sort
    // uses the time and not just the date displayed.
    EXPECT_EQ(column(h, 3).mid(1), (QStringList{"11/01/2026", "08/01/2026", "08/01/2026", "08/01/2026", "07/01/2026",
                                                "06/01/2026", "05/01/2026"}));

    const HistoryRow& header = h.rows.at(0);
    EXPECT_EQ(header.cells.at(4), QStringLiteral("Nombre : ANA PEREZ   Edad : 35 años\n"
                                                 "Cobertura Médica : OSDE   Plan : PLAN 210   Nº de Afil. : A-77\n"
                                                 "Diagnóstico : GRIPE\n"
                                                 "GRUPO SANGUINEO: 0+"));
    EXPECT_EQ(header.colors, (QMap<int, int>{{3, HistHeaderColor}, {4, HistHeaderColor}}));
    // 840 twips in all, which is 210 for each of the header's four lines.
    EXPECT_EQ(header.heightTwips, 630 + 210);

    const QStringList detail = column(h, 4);
    EXPECT_EQ(detail.at(1), QStringLiteral("LIC. LUIS RUIZ\nDiagnóstico de Alta : CURADO\n"
                                           "Consideraciones Generales : CONTROL EN 7 DIAS\n"));
    EXPECT_EQ(detail.at(2), QStringLiteral("DURMIO BIEN\n")); // no professional: no line for it
    EXPECT_EQ(detail.at(3), QStringLiteral("DR. ANA GOMEZ\nIndicaciones : DIETA BLANDA\n"));
    EXPECT_EQ(detail.at(4), QStringLiteral("DR. ANA GOMEZ\nDiagnóstico de Admisión : NEUMONIA\n"
                                           "Consideraciones Generales : REPOSO\n"));
    EXPECT_EQ(detail.at(5), QStringLiteral("IBUPROFENO 400 [C/8 HS]\n")); // no title: no name
    EXPECT_EQ(detail.at(6), QStringLiteral("LIC. LUIS RUIZ\nNORMAL\n420101 - HEMOGRAMACONTROL : SIN ALTERACIONES\n"));
    // Parameters by their order; the options by name, each closed by ", ".
    EXPECT_EQ(detail.at(7), QStringLiteral("DR. ANA GOMEZ\nCONTROL {ANUAL}\\OK\n"
                                           "PARAM 0020: FIEBRE, TOS, \nPARAM 0010: 37,5\n"));

    // Another professional's dates are grey; the note without professional and the own events are not.
    QList<bool> grey;
    // A row without a colour for column 3 gives the map's default, 0, and so counts as not grey.
    for (const HistoryRow& r : h.rows.mid(1))
        grey.append(r.colors.value(3) == HistOtherProfessional);
    // True for the discharge and the request of the other professional and for the prescription of
    // the untitled one, although that row shows no name.
    EXPECT_EQ(grey, (QList<bool>{true, false, false, false, true, true, false}));
    QList<int> heights;
    for (const HistoryRow& r : h.rows.mid(1))
        heights.append(r.heightTwips);
    // For attentions, requests and prescriptions the second term grows by 210 with each parameter,
    // practice or medicine: two parameters make the attention 480 + 420 = 900, one medicine makes
    // the prescription 240 + 210 = 450.
    EXPECT_EQ(heights, (QList<int>{240 + 420, 240 + 210, 240 + 420, 240 + 420, 240 + 210, 480 + 210, 480 + 420}));
}

TEST_F(HistoryBuilder, TheDocumentAlternatesBlueAndTheDefaultColourAndShowsTextsLiterally)
{
    everyKind();
    QTableWidget grid;
    QTextEdit box;
    box.setPlainText("ANTES");
    // Same request as build(), now with the widgets, so the rows also reach the grid and the box.
    Armahist(HistoryRequest{"H0000001", "MED", 0, 0, true, QDate(2026, 3, 1)}, &grid, &box);
    ASSERT_EQ(grid.rowCount(), 8);
    // Column 1 holds the event's number. It is hidden from the user but must keep its text, as the
    // next check reads it.
    EXPECT_TRUE(grid.isColumnHidden(1));
    EXPECT_EQ(cellText(&grid, 7, 1), QStringLiteral("00000010"));
    EXPECT_EQ(systemFromColor(grid.item(0, 4)->background().color()), HistHeaderColor);
    EXPECT_EQ(systemFromColor(grid.item(1, 3)->background().color()), HistOtherProfessional);
    // The news note has no professional, so its date cell must have no brush at all, not merely a
    // white one.
    EXPECT_EQ(grid.item(2, 3)->background().style(), Qt::NoBrush);

    const QString text = box.toPlainText();
    EXPECT_FALSE(text.contains("ANTES")); // the document replaces what the box held
    EXPECT_TRUE(text.contains(QStringLiteral("\tNombre : ANA PEREZ   Edad : 35 años")));
    // In the full document the title carries the hour as well as the date; the grid's cell has the
    // date alone.
    EXPECT_TRUE(text.contains(QStringLiteral("-=-=-=-=-=-=-=-=-=-= 11/01/2026 10:00\tLIC. LUIS RUIZ")));
    // Braces and backslashes are control characters in formats such as RTF, so a note that
    // contains them must come out exactly as it was typed.
    EXPECT_TRUE(text.contains(QStringLiteral("CONTROL {ANUAL}\\OK")));
    EXPECT_TRUE(text.contains(QStringLiteral("PARAM 0020: FIEBRE, TOS, \nPARAM 0010: 37,5")));

    // Titles in the order written: blue, default, blue ...
    QList<bool> blue;
    QTextDocument* doc = box.document();
    // Each search starts after the previous match and a null cursor ends the loop. The cursor
    // stands at the end of the match, so charFormat() gives the format of the title's own last
    // character.
    for (QTextCursor c = doc->find("-=-=-=-=-=-=-=-=-=-= "); !c.isNull(); c = doc->find("-=-=-=-=-=-=-=-=-=-= ", c))
        blue.append(c.charFormat().foreground().color() == QColor(0, 0, 255));
    EXPECT_EQ(blue, (QList<bool>{true, false, true, false, true, false, true}));
    // This text is the request's practice result, whose title is the sixth in the list above and
    // uncoloured too.
    const QTextCursor body = doc->find("SIN ALTERACIONES");
    EXPECT_NE(body.charFormat().foreground().color(), QColor(0, 0, 255)); // the sixth event: default
}

// The three events are inserted as R, E, A, the reverse of what is expected, so the order of
// insertion cannot produce the right result by chance.
TEST_F(HistoryBuilder, EventsOfTheSameTimeComeInTheLettersOrderAndCancelledOnesAreLeftOut)
{
    const QDateTime when(QDate(2026, 2, 1), QTime(9, 0));
    prescription("00000003", when, own);
    request("00000002", when, own, QString());
    attention("00000001", when, own, QString());
    // One day later than the others, this attention would be the first event row if the
    // cancellation were ignored.
    const int cancelled = attention("00000009", when.addDays(1), own, QString());
    Grab_sql(QStringLiteral("update [ATENCION_PRIN] set anul = now() where aten_rgt = %1").arg(cancelled));
    const HistoryResult h = build();
    EXPECT_EQ(column(h, 0), (QStringList{"", "A", "E", "R"}));
    // A request without practices and a prescription without medicines still show their lines.
    EXPECT_EQ(column(h, 4).mid(2), (QStringList{"DR. ANA GOMEZ\n : \n", "DR. ANA GOMEZ\n []\n"}));
}

// The admission has a diagnosis of its own and obeys the filter, while the indication, the news
// note and the discharge have none and come through under either diagnosis.
TEST_F(HistoryBuilder, TheDiagnosisFilterLeavesTheInpatientNotesOfEveryDiagnosis)
{
    const QDateTime when(QDate(2026, 2, 1), QTime(9, 0));
    attention("00000001", when, own, "A", gripe);
    attention("00000002", when.addDays(1), own, "B", other);
    request("00000003", when, own, QString(), other);
    prescription("00000004", when, own, other);
    inpatient(when.addDays(2), other);
    // Of the two attentions the one with this diagnosis stays; the request, the prescription and
    // the admission belong to the other and drop out.
    EXPECT_EQ(column(build("H0000001", true, gripe), 0), (QStringList{"", "L", "N", "D", "A"}));
    // The attention comes before the request here because it is a day later; the request and the
    // prescription share their time and follow the letters' order.
    EXPECT_EQ(column(build("H0000001", true, other), 0), (QStringList{"", "L", "N", "D", "I", "A", "E", "R"}));
    // Without a filter: the header, two attentions, one request, one prescription and the four
    // inpatient events.
    EXPECT_EQ(column(build(), 0).size(), 9);
}

// One character more moves the height by one step of 210 twips: 139 give 690 and 140 give 900. The
// longer note is a day later, so it is row 1.
TEST_F(HistoryBuilder, TheTextsLengthSetsTheRowsHeight)
{
    attention("00000001", QDateTime(QDate(2026, 2, 1), QTime(9, 0)), own, QString(139, 'X'));
    attention("00000002", QDateTime(QDate(2026, 2, 2), QTime(9, 0)), own, QString(140, 'X'));
    const HistoryResult h = build();
    EXPECT_EQ(h.rows.at(1).heightTwips, 900);
    EXPECT_EQ(h.rows.at(2).heightTwips, 690);
}

// The environment ships parameters coded in letters ("PESO", "ALER"): every one of them still gets
// its own heading, in the grid, the document and the attentions-only text.
TEST_F(HistoryBuilder, ParametersCodedInLettersEachGetTheirOwnHeading)
{
    parameter({.code = "PESO", .kind = "N", .order = 1});
    parameter({.code = "ALER", .kind = "T", .order = 2});
    // Read as numbers, "PESO" and "ALER" would both become 0, the same as this code. With all
    // three present, a lookup by number would mix up their headings.
    parameter({.code = "0000", .kind = "T", .order = 3});
    const int a = attention("00000001", QDateTime(QDate(2026, 2, 1), QTime(9, 0)), own, "CONTROL");
    // Every text fills three columns at once: the parameter's code, its number and its text, with
    // Null in the one its kind does not use.
    for (const char* value : {"'PESO', 80, Null", "'ALER', Null, 'PENICILINA'", "'0000', Null, 'NINGUNO'"})
        Grab_sql(QStringLiteral("insert into [ATENCION_ESTA] (aten_rgt, esta_ats, nume_ats, text_ats) values (%1, %2)")
                     .arg(a)
                     .arg(QLatin1String(value)));
    const QString lines = QStringLiteral("PARAM PESO: 80\nPARAM ALER: PENICILINA\nPARAM 0000: NINGUNO\n");
    const HistoryResult h = build();
    ASSERT_EQ(h.rows.size(), 2);
    EXPECT_EQ(h.rows.at(1).cells.at(4), QStringLiteral("DR. ANA GOMEZ\nCONTROL\n") + lines);
    // 480 + 630 = 1110: three parameter lines on top of the height of an attention with a short
    // note.
    EXPECT_EQ(h.rows.at(1).heightTwips, 480 + 3 * 210);

    QTableWidget grid;
    QTextEdit box;
    // The fifth value is now false, the attentions-only mode, which writes the box in another way
    // but must give the same lines.
    Armahist(HistoryRequest{"H0000001", "MED", 0, 0, false, QDate(2026, 3, 1)}, &grid, &box);
    EXPECT_EQ(cellText(&grid, 1, 4), QStringLiteral("DR. ANA GOMEZ\nCONTROL\n") + lines);
    // The box ends without the last line break that the grid's cell keeps, so one character is
    // taken off the expected text.
    EXPECT_TRUE(box.toPlainText().endsWith(QStringLiteral("CONTROL\n") + lines.chopped(1)))
        << box.toPlainText().toStdString();
}

// The details of all the events of a kind are read together: each event keeps its own lines, in
// their order, and the statements sent stay the same however many events the patient has.
TEST_F(HistoryBuilder, EachEventKeepsItsOwnLinesAndTheStatementsDoNotGrowWithTheEvents)
{
    parameter({.code = "0010", .kind = "N", .order = 1});
    parameter({.code = "0020", .kind = "O", .order = 2});
    option("0020", "01", "TOS");
    option("0020", "02", "FIEBRE");
    Grab_sql("insert into [PRACTICA_PRIN] (prac_pra, nomb_pra) values ('420101', 'HEMOGRAMA'), "
             "('420102', 'GLUCEMIA'), ('420103', 'UREA')");
    Grab_sql("insert into [MEDICAME_PRIN] (medi_med, nomb_med) values ('0000001', 'IBUPROFENO'), "
             "('0000002', 'AMOXICILINA')");
    const QDateTime first(QDate(2026, 2, 1), QTime(9, 0));
    // Round i: an attention, a request and a prescription on three days of their own.
    const auto round = [&](int i) {
        const QString n = QString::number(i);
        // For round 1 the attention falls on 4 February with number 00000011, the request on the
        // 5th and the prescription on the 6th; round 2 starts on the 7th.
        const int a = attention("0000001" + n, first.addDays(3 * i), own, "NOTA " + n);
        // The values are inserted with 0020 before 0010, although 0010 comes first by order. The
        // number is 35 + i, so 36 or 37 shows which attention a line belongs to.
        Grab_sql(QStringLiteral("insert into [ATENCION_ESTA] (aten_rgt, esta_ats, nume_ats, opci_ats) values "
                                "(%1, '0020', Null, '\"02\",\"01\"'), (%1, '0010', %2, Null)")
                     .arg(a)
                     .arg(35 + i));
        const int e = request("0000002" + n, first.addDays(3 * i + 1), stranger, "RESULTADO " + n);
        // The practice with sequence 2 is inserted before the one with sequence 1, yet 420103 must
        // be listed first. The result "RES i" ties the other line to its round.
        Grab_sql(QStringLiteral("insert into [ESTUDIOS_PRAC] (estu_rgt, secu_esp, prac_esp, deta_esp, resu_esp) "
                                "values (%1, 2, '42010%2', 'DET', 'RES %2'), (%1, 1, '420103', 'DET', 'RES 0')")
                     .arg(e)
                     .arg(i));
        const int r = prescription("0000003" + n, first.addDays(3 * i + 2), own);
        Grab_sql(QStringLiteral("insert into [RECETAS_MEDI] (rece_rgt, secu_rem, medi_rem, deta_rem, dosi_rem) "
                                "values (%1, 1, '000000%2', ' %2', 'C/8 HS')")
                     .arg(r)
                     .arg(i));
        return a;
    };
    round(1);
    // The second attention's note row is missing: its values still show.
    Grab_sql(QStringLiteral("delete from [ATENCION_DETA] where aten_rgt = %1").arg(round(2)));
    // Builds the history while the statements are recorded and returns the rows together with
    // their count.
    const auto traced = [&] {
        HistoryResult h;
        const qsizetype statements = tracedStatements([&] { h = build(); }).size();
        return std::pair{h, statements};
    };
    const auto [h, statements] = traced();
    // Newest first: the three events of round 2, then those of round 1. The last digit of the
    // number is the round.
    EXPECT_EQ(column(h, 1), (QStringList{"", "00000032", "00000022", "00000012", "00000031", "00000021", "00000011"}));
    EXPECT_EQ(column(h, 4).mid(1), (QStringList{
                                       "DR. ANA GOMEZ\nAMOXICILINA 2 [C/8 HS]\n",
                                       "LIC. LUIS RUIZ\nRESULTADO 2\n420103 - UREADET : RES 0\n"
                                       "420102 - GLUCEMIADET : RES 2\n",
                                       "DR. ANA GOMEZ\nPARAM 0010: 37\nPARAM 0020: FIEBRE, TOS, \n",
                                       "DR. ANA GOMEZ\nIBUPROFENO 1 [C/8 HS]\n",
                                       "LIC. LUIS RUIZ\nRESULTADO 1\n420103 - UREADET : RES 0\n"
                                       "420101 - HEMOGRAMADET : RES 1\n",
                                       "DR. ANA GOMEZ\nNOTA 1\nPARAM 0010: 36\nPARAM 0020: FIEBRE, TOS, \n",
                                   }));
    QList<int> heights;
    for (const HistoryRow& r : h.rows.mid(1))
        heights.append(r.heightTwips);
    // The attention that lost its note has 240 + 420 where the one with a note has 480 + 420, so
    // an absent note takes 240 twips off the row.
    EXPECT_EQ(heights, (QList<int>{240 + 210, 480 + 420, 240 + 420, 240 + 210, 480 + 420, 480 + 420}));

    // Three more events, one for each of the three kinds, with their details.
    round(3);
    const auto [more, again] = traced();
    EXPECT_EQ(more.rows.size(), 10);
    // One query per event or per detail would raise this count, so equality proves that the
    // details are read by kind.
    EXPECT_EQ(again, statements);
}

// A known patient without events still gets the header, with empty fields and an age of 0 when
// there is no birth date. An unknown or blank number gives no row and empties the box.
TEST_F(HistoryBuilder, APatientWithoutEventsOrUnknownGivesTheHeaderOrNothing)
{
    const HistoryResult empty = build("H0000002");
    ASSERT_EQ(empty.rows.size(), 1);
    EXPECT_EQ(empty.rows.at(0).cells.at(4), QStringLiteral("Nombre : SIN NADA   Edad : 0 años\n"
                                                           "Cobertura Médica :    Plan :    Nº de Afil. : \n"
                                                           "Diagnóstico : "));
    for (const QString& number : {QStringLiteral("NADIE"), QStringLiteral("  ")}) {
        QTableWidget grid;
        QTextEdit box;
        // The box starts with a text so that the check below can tell a cleared box from one that
        // was never touched.
        box.setPlainText("ANTES");
        Armahist(HistoryRequest{number, "MED", 0, 0, true, {}}, &grid, &box);
        EXPECT_EQ(grid.rowCount(), 0) << number.toStdString();
        EXPECT_EQ(box.toPlainText().trimmed(), QString());
    }
}

TEST_F(HistoryBuilder, AttentionsOnlyAppendsTheAttentionsToTheBoxAsPlainText)
{
    everyKind();
    // An attention without professional does not appear in this mode, neither in the grid nor in
    // the box, although the full history would show it.
    const int bare = attention("00000011", QDateTime(QDate(2026, 2, 1), QTime(9, 0)), 0, "SIN PROFESIONAL");
    (void)bare;
    QTableWidget grid;
    QTextEdit box;
    box.setPlainText("ANTES");
    // The request is made as "OTR", so the attention signed by "MED" is now another professional's
    // and its date turns grey.
    Armahist(HistoryRequest{"H0000001", "OTR", 0, 0, false, QDate(2026, 3, 1)}, &grid, &box);
    // Header row and the one attention with a professional.
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(cellText(&grid, 1, 0), QStringLiteral("A"));
    EXPECT_EQ(cellText(&grid, 1, 4),
              QStringLiteral("DR. ANA GOMEZ\nCONTROL {ANUAL}\\OK\nPARAM 0020: FIEBRE, TOS, \nPARAM 0010: 37,5\n"));
    EXPECT_EQ(systemFromColor(grid.item(1, 3)->background().color()), HistOtherProfessional);
    // Unlike the full document, this mode keeps what the box held and adds after a blank line. Its
    // title has the date without the hour, and the final line break is gone.
    EXPECT_EQ(box.toPlainText(), QStringLiteral("ANTES\n\n-=-=-=-=-=-=-=-=-=-= 05/01/2026\tDR. ANA GOMEZ\n"
                                                "CONTROL {ANUAL}\\OK\nPARAM 0020: FIEBRE, TOS, \nPARAM 0010: 37,5"));
}

} // namespace
} // namespace velmor::test
