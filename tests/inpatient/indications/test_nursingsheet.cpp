// The nursing sheet: pending executions of indications in force for patients in a bed, by due
// time; the done and annul marks, written only on a row still pending.
#include "inpatient/indicationfixtures.h"

#include "core/params.h"
#include "framework/listviews.h"
#include "inpatient/indications/logic/nursingsheet.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace velmor::test::indications {
namespace {

// Seeds six executions over three indications, three of them due to be listed, and drives the
// sheet over them, checking both the list on screen and the stored rows. SetUp takes the stays and
// patients from the base fixture, then adds the indications and last the executions, which need
// the indications' keys. The tests reach a row by its place in the list, so an index holds only
// for the list as that form last loaded it. Marks are read back with SQL, so a change made on the
// form alone cannot pass for a saved one.
class NursingSheet : public IndicationTest {
protected:
    void SetUp() override
    {
        // The base goes first: the stays and patients used just below come from it.
        IndicationTest::SetUp();
        const int prof = stays::professional(QStringLiteral("P1"), QStringLiteral("DOCTOR"));
        forAna = stays::indication(anaStay, ana, prof, at(9, 12), QStringLiteral("Suero"));
        forDora = stays::indication(doraStay, dora, prof, at(9, 12), QStringLiteral("Curación"));
        cancelled = stays::indication(anaStay, ana, prof, at(9, 12), QStringLiteral("Anulada"));
        // stays::indication takes no flag for an annulled one, so the mark is set afterwards. Its
        // execution below is itself pending and must still stay off the list.
        run(QStringLiteral("update [INTEINDI_PRIN] set anul = now() where indi_rgt = %1").arg(cancelled));
        // Not inserted by due time: Ana's sequence 1 is due on the 11th and her 2 on the 9th, so a
        // list in insertion order would fail.
        execution(forAna, 1, at(11, 8));
        execution(forAna, 2, at(9, 20));                         // overdue
        execution(forAna, 3, at(10, 9), QStringLiteral("OTRA")); // done
        execution(forDora, 1, at(10, 10));
        execution(forDora, 2, at(10, 11), {}, true); // annulled
        execution(cancelled, 1, at(10, 12));
    }
    static void execution(int indication, int sequence, const QDateTime& due, const QString& doneBy = {},
                          bool annulled = false)
    {
        // now() and Null go in bare, as SQL. With no doer and no annul date the row counts as
        // pending.
        run(QStringLiteral("insert into [INTEINDI_EJEC] (indi_rgt, secu_iie, fech_iie_ejec, usua_iie_efec, anul) "
                           "values (%1, %2, %3, %4, %5)")
                .arg(QString::number(indication), QString::number(sequence), Lite_fhr(due), Lite_txt(doneBy),
                     annulled ? QStringLiteral("now()") : QStringLiteral("Null")));
    }
    // Null when the form does not open, so each test asserts on the result before using it.
    Form* openSheet()
    {
        Form* f = openCode("JNH", "FrmPENF");
        if (f)
            press(f, "Anal_bar", QStringLiteral("Actualizar"));
        return f;
    }
    // The list as "<date> <bed> <patient>".
    static QStringList listed(Form* f)
    {
        QStringList out;
        auto* list = find<QTreeWidget>(f, "Anal_lvw");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = list->topLevelItem(i);
            // The due time brings its own three spaces between date and hour; single spaces join
            // the cells.
            out << row->text(2) + ' ' + row->text(4) + ' ' + row->text(5);
        }
        return out;
    }
    // Row 0 is the earliest due, counted in the list this form holds now.
    static void select(Form* f, int row)
    {
        auto* list = find<QTreeWidget>(f, "Anal_lvw");
        list->setCurrentItem(list->topLevelItem(row));
    }
    // Goes through the note panel as a nurse would. A saved row drops off the list, so two calls
    // with row 0 mark two different rows.
    static void markDone(Form* f, int row, const QString& note)
    {
        select(f, row);
        press(f, "Anal_bar", QStringLiteral("Tildar"));
        find<QTextEdit>(f, "Nove_trb")->setPlainText(note);
        find<QPushButton>(f, "Nove_acc(0)")->click();
        pump();
    }
    static QString mark(int indication, int sequence)
    {
        // Joining a Null with || gives Null, so each column that may be Null has its coalesce;
        // without it one empty column would blank the whole text. Done by ADMIN with no note reads
        // "ADMIN|-|-|vigente".
        return q(QStringLiteral("select coalesce(usua_iie_efec, '-') || '|' || coalesce(deta_iie, '-') || '|' || "
                                "coalesce(altabaja, '-') || '|' || case when anul is null then 'vigente' else "
                                "'anulada' end from [INTEINDI_EJEC] where indi_rgt = %1 and secu_iie = %2")
                     .arg(indication)
                     .arg(sequence));
    }
    // Keys (indi_rgt) set in SetUp; gtest builds a new fixture object for each test.
    int forAna = 0, forDora = 0, cancelled = 0;
};

TEST_F(NursingSheet, ListsPendingRowsOfIndicationsInForceByDueTimeAndFiltersByBedType)
{
    Form* f = openSheet();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("CONSULTA DE TAREAS A EFECTUAR (")));
    QList<int> widths;
    for (int c = 0; c < 8; ++c)
        widths << columnTwips(find<QTreeWidget>(f, "Anal_lvw"), c);
    // Columns 0, 1 and 3 have no width, so the user does not see their cells.
    EXPECT_EQ(widths, (QList<int>{0, 0, 1630, 0, 1225, 2275, 3265, 2530}));
    EXPECT_EQ(listed(f), (QStringList{"09/03/2007   20:00 CAMA A ANA", "10/03/2007   10:00 CAMA B DORA",
                                      "11/03/2007   08:00 CAMA A ANA"}));
    // A bed type empties the list until it is listed again.
    pick(f, "Tpla_cbx", QString::number(sala));
    EXPECT_TRUE(listed(f).isEmpty());
    press(f, "Anal_bar", QStringLiteral("Actualizar"));
    // Dora's bed is of this type and Ana's is not, so one row of the three remains.
    EXPECT_EQ(listed(f), QStringList{"10/03/2007   10:00 CAMA B DORA"});

    // A patient who leaves his bed leaves the sheet, his rows still pending.
    run(QStringLiteral("update [PACIENTE_PRIN] set plaz_rgt = Null where paci_rgt = %1").arg(dora));
    press(f, "Anal_bar", QStringLiteral("Actualizar"));
    EXPECT_TRUE(listed(f).isEmpty());
    // The message is announced before the press that raises it.
    scriptedUi().expect(QStringLiteral("Hoja Vacía !!"));
    press(f, "Anal_bar", QStringLiteral("Tildar"));
}

TEST_F(NursingSheet, ANoteMarksTheRowDoneAsTypedAndAnnullingAsksFirst)
{
    Form* f = openSheet();
    ASSERT_TRUE(f);
    select(f, 0);
    press(f, "Anal_bar", QStringLiteral("Tildar"));
    EXPECT_TRUE(find<QGroupBox>(f, "Nove_frm")->isVisible());
    EXPECT_EQ(find<QGroupBox>(f, "Nove_frm")->title(), QStringLiteral("Novedades  ANA    (CAMA A)"));
    EXPECT_FALSE(f->Datos()->isEnabled());
    // The apostrophe checks that the note survives being quoted into SQL.
    find<QTextEdit>(f, "Nove_trb")->setPlainText(QStringLiteral("Dosis dada, tolera l'infusión"));
    find<QPushButton>(f, "Nove_acc(0)")->click();
    pump();
    EXPECT_FALSE(find<QGroupBox>(f, "Nove_frm")->isVisible());
    EXPECT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(mark(forAna, 2), QStringLiteral("ADMIN|Dosis dada, tolera l'infusión|-|vigente"));
    EXPECT_EQ(listed(f).size(), 2);

    // The list has moved up: row 0 is now Dora's, due on the 10th at 10:00.
    select(f, 0);
    scriptedUi().expect(QStringLiteral("Confirma la Anulación de la Indicación con Fecha 10/03/2007   10:00 !!"),
                        Answer::Cancel);
    press(f, "Anal_bar", QStringLiteral("Anular"));
    EXPECT_EQ(mark(forDora, 1), QStringLiteral("-|-|-|vigente"));
    scriptedUi().expect(QStringLiteral("Confirma la Anulación de la Indicación con Fecha 10/03/2007   10:00 !!"));
    press(f, "Anal_bar", QStringLiteral("Anular"));
    // Annulling puts the user in altabaja and leaves usua_iie_efec Null, so the row does not read
    // as done.
    EXPECT_EQ(mark(forDora, 1), QStringLiteral("-|-|ADMIN|anulada"));
    EXPECT_EQ(listed(f), QStringList{"11/03/2007   08:00 CAMA A ANA"});

    // "Destildar" changes nothing; a note with nothing typed marks the row with no note.
    press(f, "Anal_bar", QStringLiteral("Destildar"));
    markDone(f, 0, QString());
    EXPECT_EQ(mark(forAna, 1), QStringLiteral("ADMIN|-|-|vigente"));
}

TEST_F(NursingSheet, ASecondNurseMarkingTheSameRowIsToldAndTheFirstMarkStays)
{
    Form* first = openSheet();
    Form* second = openSheet();
    ASSERT_TRUE(first && second);
    // Each form must hold its own list; with one form returned twice, no list would be out of
    // date.
    ASSERT_NE(first, second);
    // Row 0 both times: first Ana's of the 9th, then, with the list renewed, Dora's of the 10th.
    markDone(first, 0, QStringLiteral("Primera"));
    markDone(first, 0, QStringLiteral("Curada"));

    // The second sheet still shows both rows: annulling one is refused, and the list is renewed.
    par().Usua_par = QStringLiteral("ENFERMERA2");
    select(second, 0);
    scriptedUi().expect(QStringLiteral("Confirma la Anulación de la Indicación con Fecha 09/03/2007   20:00 !!"));
    // The refusal comes after the confirmation, so the nurse is asked even about a row already
    // taken.
    scriptedUi().expect(TakenMessage);
    press(second, "Anal_bar", QStringLiteral("Anular"));
    EXPECT_EQ(listed(second), QStringList{"11/03/2007   08:00 CAMA A ANA"});
    EXPECT_EQ(mark(forAna, 2), QStringLiteral("ADMIN|Primera|-|vigente"));
    EXPECT_EQ(mark(forDora, 1), QStringLiteral("ADMIN|Curada|-|vigente"));

    // Both show the last row; the first to confirm its note wins.
    press(first, "Anal_bar", QStringLiteral("Actualizar"));
    // Both forms read the same user, so it is switched before each nurse acts and the mark tells
    // whose action was written.
    par().Usua_par = QStringLiteral("ADMIN");
    markDone(first, 0, QStringLiteral("Tercera"));
    par().Usua_par = QStringLiteral("ENFERMERA2");
    scriptedUi().expect(TakenMessage);
    markDone(second, 0, QStringLiteral("Segunda"));
    EXPECT_EQ(mark(forAna, 1), QStringLiteral("ADMIN|Tercera|-|vigente"));
    // The note not written stays with its row for the nurse.
    EXPECT_TRUE(find<QGroupBox>(second, "Nove_frm")->isVisible());
    EXPECT_EQ(find<QTextEdit>(second, "Nove_trb")->toPlainText(), QStringLiteral("Segunda"));
}

TEST_F(NursingSheet, ARowOpensItsIndicationReadOnly)
{
    Form* f = openSheet();
    ASSERT_TRUE(f);
    // Dora's row lies between Ana's two, so opening the first or last row by mistake would show
    // another indication.
    select(f, 1);
    press(f, "Anal_bar", QStringLiteral("VerComprobante"));
    Form* indication = nullptr;
    // The sheet opens this form itself and the press gives back no pointer, so it is found by
    // object name.
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String("FrmINDI"))
            indication = qobject_cast<Form*>(w);
    ASSERT_TRUE(indication);
    settle(indication);
    EXPECT_EQ(indication->action(), QStringLiteral("Ver"));
    // The fixture stored the indication's number as its key in eight digits.
    EXPECT_EQ(box(indication, "Indi_trb")->text(), stays::number(forDora));
    EXPECT_EQ(Text_cbx(combo(indication, "Paci_cbx")), QStringLiteral("DORA     (CAMA B)"));
}

} // namespace
} // namespace velmor::test::indications
