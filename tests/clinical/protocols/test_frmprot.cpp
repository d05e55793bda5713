// The laboratory protocol form: a new protocol on an authorised request, its results typed into
// the grid and copied into the request, the charges of a finished protocol, and the guards of
// the confirmation.
#include "clinical/opening.h"
#include "clinical/protocols/FrmPROT.h"

#include "admin/dispatch.h"
#include "clinical/protocols/protocolfixtures.h"
#include "framework/combos.h"
#include "framework/sheet.h"
#include "masters/chargesframe.h"
#include "support/formtest.h"
#include "support/scriptedseams.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

namespace velmor::test {
namespace {

// Runs the form against the database with one authorised request for practices P1 and P2. Picking
// that request fills the results grid with a row per practice and a row per parameter, five in
// all: 1 GLUCEMIA, 2 GLUCOSA, 3 HEMOGRAMA, 4 HEMATIES, 5 LEUCOCITOS. The row numbers in the tests
// rest on this order, so a change to the practices here moves them.
class ProtocolForm : public FormTest {
protected:
    // The order matters: the tables are emptied before anything is inserted, the user logged in is
    // the one put into the service, and the patient exists before the request that refers to it.
    void SetUp() override
    {
        FormTest::SetUp();
        fixture::clearProtocolTables();
        logIn(QStringLiteral("LABO"), QStringLiteral("9"));
        serv = fixture::service(QStringLiteral("LAB"), {"LABO"});
        fixture::labPractice(QStringLiteral("P1"), QStringLiteral("GLUCEMIA"), {"GLUCOSA"});
        fixture::labPractice(QStringLiteral("P2"), QStringLiteral("HEMOGRAMA"), {"HEMATIES", "LEUCOCITOS"});
        const int tube = fixture::charge(QStringLiteral("TUBO"), QStringLiteral("TUBO DE ENSAYO"));
        // One tube for P1 and two for P2: the same charge under both practices, so a finished
        // protocol has to merge them into one line of 1 + 2 = 3.
        fixture::practiceCharge(QStringLiteral("P1"), 1, tube, 1);
        fixture::practiceCharge(QStringLiteral("P2"), 1, tube, 2);
        patient = fixture::patient({.number = QStringLiteral("1001"), .name = QStringLiteral("GÓMEZ, ANA")});
        request = fixture::studyRequest(
            {.number = QStringLiteral("00000123"), .patient = patient, .practices = {"P1", "P2"}});
        // Authorising is an update by key, so the request has to be inserted first. It also ties
        // the request to the service LABO works in.
        fixture::authorise(request, serv);
    }

    // Opens the form through its menu code. A wrong or absent form is recorded as a failure but
    // does not stop the test, because a helper that returns a value cannot use ASSERT; callers
    // must check the pointer for null themselves.
    FrmPROT* openForm()
    {
        Abre_prs(QStringLiteral("KB"));
        pump();
        auto* f = qobject_cast<FrmPROT*>(currentForm(QStringLiteral("FrmPROT")));
        EXPECT_TRUE(f);
        if (f)
            settle(f);
        return f;
    }
    // Chooses the action first and then enters the number as a user would. The box is cleared
    // because it may still hold the number of an earlier opening, and Tab leaves it so that the
    // form looks the protocol up. A short "1" finds the protocol stored as 00000001.
    void openNumber(FrmPROT* f, const QString& action, const QString& number)
    {
        choose(f, action);
        auto* box = find<QLineEdit>(f, "Prot_trb");
        box->setFocus(Qt::OtherFocusReason);
        box->clear();
        type(f, QStringLiteral("Prot_trb"), number);
        key(f, Qt::Key_Tab);
        pump();
    }
    // Setting the index from code does not make Qt emit activated, which it keeps for a choice by
    // the user, so the signal is emitted by hand.
    static void pickRequest(FrmPROT* f, int index)
    {
        auto* combo = find<QComboBox>(f, "Estu_cbx");
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        pump();
    }
    // The wrapper counts rows from 1 while the table widget counts them from 0; column numbers are
    // the same in both. Sheet cell (2, 5) is therefore widget item (1, 5).
    static Sheet* results(FrmPROT* f) { return Sheet::of(find<QTableWidget>(f, "Resu_hoj")); }
    // Types into the result cell of a results row (1-based) and leaves it.
    void result(FrmPROT* f, int row, const QString& text)
    {
        // The grid needs the focus and the right current cell before the keys are sent, since the
        // text goes to the current cell.
        auto* grid = find<QTableWidget>(f, "Resu_hoj");
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentCell(row - 1, 5);
        type(f, QStringLiteral("Resu_hoj"), text);
        // Column 4 is used so that the current cell changes even after typing into row 1, whose
        // result cell is (0, 5) in widget terms.
        grid->setCurrentCell(0, 4);
    }
    // Uses click() because setChecked() would change the option without emitting clicked.
    static void finish(FrmPROT* f) { find<QRadioButton>(f, "Esta_trb(1)")->click(); }
    // The form once it saved protocol 1 on the request, in process with one result.
    FrmPROT* savedProtocol()
    {
        FrmPROT* f = openForm();
        if (!f)
            return nullptr;
        choose(f, QStringLiteral("Nuevo"));
        // The request has to be picked before a result is typed, as its practices supply the rows
        // of the grid.
        pickRequest(f, 0);
        result(f, 2, QStringLiteral("90"));
        choose(f, QStringLiteral("Aceptar"));
        EXPECT_TRUE(scriptedUi().allShown());
        return f;
    }
    static Sheet* charges(FrmPROT* f) { return Sheet::of(find<QTableWidget>(f, "Carg_hoj")); }
    // Reads a single value as text, which lets the tests compare counts, flags and joined rows as
    // strings.
    QString one(const QString& sql) const { return Rspt_sql(sql); }

    // Database keys filled in SetUp. They are read back from the inserts, so no test may assume
    // their values.
    int serv = 0, patient = 0, request = 0;
};

TEST_F(ProtocolForm, ANewProtocolTakesTheNextNumberAndCopiesItsResultsIntoTheRequest)
{
    // Seeds the highest number in use. Its request key 0 belongs to no request, so the later
    // queries by request do not pick this row up.
    Grab_sql(QStringLiteral("insert into [PROTOCOL_PRIN] (prot_prt, estu_rgt) values ('00000041', 0)"));
    FrmPROT* f = openForm();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    pump();
    // 41 + 1, padded with zeros to eight digits.
    EXPECT_EQ(find<QLineEdit>(f, "Prot_trb")->text(), QStringLiteral("00000042"));
    EXPECT_TRUE(f->Datos()->isEnabled());
    auto* requests = find<QComboBox>(f, "Estu_cbx");
    // The authorised request is offered, but none is chosen yet: the text stays empty until the
    // pick below.
    ASSERT_EQ(requests->count(), 1);
    EXPECT_EQ(Text_cbx(requests), QString());
    pickRequest(f, 0);
    EXPECT_EQ(Codi_cbx(find<QComboBox>(f, "Paci_cbx")).text(), QStringLiteral("1001"));
    // Two practice rows plus three parameter rows; the practices grid beside it has just the two.
    ASSERT_EQ(results(f)->lines(), 5);
    EXPECT_EQ(find<QTableWidget>(f, "Prac_hoj")->rowCount(), 2);

    // Rows 2 and 5 are GLUCOSA and LEUCOCITOS. Row 4, HEMATIES, is left empty on purpose to see
    // how a missing result is copied.
    result(f, 2, QStringLiteral("90"));
    result(f, 5, QStringLiteral("7000"));
    // A practice row takes no result.
    result(f, 1, QStringLiteral("X"));
    EXPECT_EQ(results(f)->text(1, 5), QString());
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_TRUE(f->atRest());

    // The state was not touched, so the protocol is stored in process, "P".
    EXPECT_EQ(
        one(QStringLiteral("select prot_prt || '/' || esta_prt from [PROTOCOL_PRIN] where estu_rgt = %1").arg(request)),
        "00000042/P");
    // The copy is one text per practice, with a line break before each "parameter:result".
    // HEMATIES had no result and leaves no line, so the second text holds LEUCOCITOS alone.
    EXPECT_EQ(one(QStringLiteral("select string_agg(resu_esp, '|' order by secu_esp) from [ESTUDIOS_PRAC] "
                                 "where estu_rgt = %1")
                      .arg(request)),
              QStringLiteral("\r\nGLUCOSA:90|\r\nLEUCOCITOS:7000"));
}

TEST_F(ProtocolForm, AFinishedProtocolChargesItsPracticesAndReopensWithTheChargesItWasSavedWith)
{
    FrmPROT* f = openForm();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    pump();
    pickRequest(f, 0);
    result(f, 2, QStringLiteral("90"));
    // The state options and the charges are worked on with the third page in front, as a user
    // would reach them.
    find<QTabWidget>(f, "Detalle")->setCurrentIndex(2);
    finish(f);
    // isHidden tells whether the group itself was hidden, which is what the state option controls.
    ASSERT_FALSE(find<QGroupBox>(f, "Carg_frm")->isHidden());
    Sheet* lines = charges(f);
    EXPECT_EQ(lines->text(1, ChargesFrame::Code), QStringLiteral("TUBO"));
    EXPECT_EQ(lines->text(1, ChargesFrame::Quantity), QStringLiteral("3")); // summed over the practices
    // An empty second line proves that the tube of both practices was merged and not listed twice.
    EXPECT_EQ(lines->text(2, ChargesFrame::Name), QString());
    // A count other than the computed 3, so that a later recalculation from the practices could
    // not pass for the saved value.
    lines->setText(1, ChargesFrame::Quantity, QStringLiteral("7")); // the user's own count
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(scriptedUi().allShown());
    // No condition is needed, since this is the one protocol in the table.
    const int key = one(QStringLiteral("select prot_rgt from [PROTOCOL_PRIN]")).toInt();
    // Charges are found by their origin together with the protocol's key. The size is asserted
    // first because the next line indexes the list.
    ASSERT_EQ(Aran_lee(ProtocolOrigin, key).size(), 1);
    EXPECT_EQ(Aran_lee(ProtocolOrigin, key)[0].quantity, QStringLiteral("7"));

    // Opened again, it shows what was saved; saving it again keeps it.
    openNumber(f, QStringLiteral("Abrir"), QStringLiteral("1"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_TRUE(find<QRadioButton>(f, "Esta_trb(1)")->isChecked());
    EXPECT_EQ(charges(f)->text(1, ChargesFrame::Quantity), QStringLiteral("7"));
    EXPECT_EQ(results(f)->text(2, 5), QStringLiteral("90"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(scriptedUi().allShown());
    // value(0) gives an empty charge if the list has none, so a lost charge shows as a mismatch
    // and not as an index out of range.
    EXPECT_EQ(Aran_lee(ProtocolOrigin, key).value(0).quantity, QStringLiteral("7"));
}

// Each stored state opens on its option, an empty one on "En Proceso", and a save stores the
// option shown.
TEST_F(ProtocolForm, AStoredProtocolOpensOnItsStateAndAnEmptyStateInProcess)
{
    // One saved protocol and one form serve all the cases; each case rewrites the stored state and
    // opens the protocol again.
    FrmPROT* f = savedProtocol();
    ASSERT_TRUE(f);
    // The stored value is pasted into the SQL as it stands, so the strings carry their own quotes
    // and Null has none.
    const struct {
        const char* stored; // a literal
        const char* option; // the option checked
        const char* saved;
    } cases[] = {
        {"'F'", "Esta_trb(1)", "F"},
        // After a finished one, so that an option left from the opening before would show.
        {"Null", "Esta_trb(0)", "P"},
        {"''", "Esta_trb(0)", "P"},
    };
    // The cases depend on their order. For example 'F' opens on Esta_trb(1) and is saved as "F";
    // then Null must move the option back to Esta_trb(0) and be saved as "P".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Grab_sql(QStringLiteral("update [PROTOCOL_PRIN] set esta_prt = %1").arg(QLatin1String(c.stored)));
        openNumber(f, QStringLiteral("Abrir"), QStringLiteral("1"));
        ASSERT_TRUE(f->Datos()->isEnabled());
        find<QTabWidget>(f, "Detalle")->setCurrentIndex(2);
        // Collects the options checked instead of testing the expected one, so that two checked,
        // or none, also fails.
        QStringList checked;
        for (const char* option : {"Esta_trb(0)", "Esta_trb(1)"})
            if (find<QRadioButton>(f, QLatin1String(option))->isChecked())
                checked << QLatin1String(option);
        EXPECT_EQ(checked, QStringList{QLatin1String(c.option)});
        // The charges group belongs to a finished protocol; in process it has to be hidden.
        EXPECT_EQ(find<QGroupBox>(f, "Carg_frm")->isHidden(), QLatin1String(c.saved) != QLatin1String("F"));
        choose(f, QStringLiteral("Aceptar"));
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(one(QStringLiteral("select esta_prt from [PROTOCOL_PRIN]")), QLatin1String(c.saved));
    }
}

TEST_F(ProtocolForm, TheConfirmationIsGuarded)
{
    FrmPROT* f = openForm();
    ASSERT_TRUE(f);
    // No request chosen.
    choose(f, QStringLiteral("Nuevo"));
    pump();
    // The expected message is queued before the action that raises it, because it is answered
    // while choose() is still running.
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(one(QStringLiteral("select count(*) from [PROTOCOL_PRIN]")), "0");
    // A refused confirmation leaves the form in "Nuevo" with its data, and the test goes on from
    // there by picking the request.
    EXPECT_FALSE(f->atRest());

    pickRequest(f, 0);
    find<QTabWidget>(f, "Detalle")->setCurrentIndex(2);
    finish(f);
    // Saves protocol 1 as finished, which writes the charge lines that the next statement marks as
    // liquidated.
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(scriptedUi().allShown());
    Grab_sql(QStringLiteral("update [ARANCELA_CARG] set liqu_rgt_obra = 7"));

    // A liquidated charge line stops "Abrir", "Anular" and "Eliminar" before anything is written.
    for (const char* action : {"Abrir", "Anular", "Eliminar"}) {
        SCOPED_TRACE(action);
        // Opening the number raises no message here; the refusal comes at "Aceptar", so the
        // expectation is queued between the two.
        openNumber(f, QLatin1String(action), QStringLiteral("1"));
        scriptedUi().expect(QStringLiteral("Existen Cargos Liquidados !!"));
        choose(f, QStringLiteral("Aceptar"));
        EXPECT_TRUE(scriptedUi().allShown());
    }
    // One row that still has no cancellation mark shows that neither "Anular" nor "Eliminar" went
    // through.
    EXPECT_EQ(one(QStringLiteral("select count(*) from [PROTOCOL_PRIN] where anul is null")), "1");

    // A protocol of a service the user does not work in is not found outside "Ver".
    logIn(QStringLiteral("OTRO"), QStringLiteral("9"));
    // Here the message comes when the number is left, so it is queued before openNumber. The form
    // stayed open across the change of user, which means the lookup has to go by the user now
    // logged in.
    scriptedUi().expect(QStringLiteral("Protocolo Inexistente !!"));
    openNumber(f, QStringLiteral("Abrir"), QStringLiteral("1"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_FALSE(f->Datos()->isEnabled());
    // "Ver" reaches the same protocol for the same user, so the refusal above is due to the action
    // and not to the number.
    openNumber(f, QStringLiteral("Ver"), QStringLiteral("1"));
    EXPECT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(Codi_cbx(find<QComboBox>(f, "Paci_cbx")).text(), QStringLiteral("1001"));
}

TEST_F(ProtocolForm, CancellingAlternatesAndTakesTheChargesOutOfBillingAndDeletingKeepsTheCopy)
{
    FrmPROT* f = openForm();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    pump();
    pickRequest(f, 0);
    result(f, 2, QStringLiteral("90"));
    find<QTabWidget>(f, "Detalle")->setCurrentIndex(2);
    finish(f);
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(scriptedUi().allShown());
    // Two flags in one text: whether the protocol and its billing header are free of a
    // cancellation mark. "true/true" means both are in force and "false/false" both cancelled; a
    // mixed value would show that one was changed without the other.
    const QString state = QStringLiteral("select (p.anul is null)::text || '/' || (a.anul is null)::text from "
                                         "[PROTOCOL_PRIN] p join [ARANCELA_PRIN] a on a.cmpr_rgt = p.prot_rgt");
    ASSERT_EQ(one(state), "true/true");

    openNumber(f, QStringLiteral("Anular"), QStringLiteral("1"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(one(state), "false/false");
    // The protocol is cancelled by now, so the user is told of it, and confirming "Anular" a
    // second time lifts the mark from both tables.
    scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
    openNumber(f, QStringLiteral("Anular"), QStringLiteral("1"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(one(state), "true/true");

    // Deleting runs on a protocol in force again, with charges that are not liquidated.
    openNumber(f, QStringLiteral("Eliminar"), QStringLiteral("1"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(one(QStringLiteral("select count(*) from [PROTOCOL_PRIN]")), "0");
    EXPECT_EQ(one(QStringLiteral("select count(*) from [ARANCELA_PRIN]")), "0");
    // The result text was copied into the request when the protocol was saved, and it outlives the
    // protocol and its billing rows. Practice 1 of the request is P1.
    EXPECT_EQ(
        one(QStringLiteral("select resu_esp from [ESTUDIOS_PRAC] where estu_rgt = %1 and secu_esp = 1").arg(request)),
        QStringLiteral("\r\nGLUCOSA:90"));
}

TEST_F(ProtocolForm, ImagesKeepTheirSlotAndAStoredOneItsBytesWhenItsFileIsGone)
{
    // The bytes must decode as a picture, because the label's pixmap is checked after the protocol
    // is opened again.
    const QByteArray png = QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");
    // The directory and what is left in it are removed when the test ends.
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("eco.png"));
    {
        // The inner block destroys the QFile, which flushes and closes it before the form reads
        // the picture.
        QFile file(chosen);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(png);
    }
    FrmPROT* f = openForm();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    pump();
    pickRequest(f, 0);
    find<QTabWidget>(f, "Detalle")->setCurrentIndex(1);
    // Answers the file dialog with the chosen path; it has to be queued before the double click
    // that opens the dialog.
    scriptedSeams().expect(QStringLiteral("open"), chosen);
    QTest::mouseDClick(find<QLabel>(f, "Imag_trb(3)"), Qt::LeftButton);
    EXPECT_EQ(find<QGroupBox>(f, "Imag_frm_ampl")->title(), QStringLiteral("Ampliación (") + chosen + ")");
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(scriptedUi().allShown());
    // Each stored picture reads as slot:name:bytes equal. A null name is turned into "~", since
    // joining a null would make the whole entry null. The single entry "3:eco.png:true" shows that
    // slot 3 was kept and that the empty slots wrote no row.
    const QString stored = QStringLiteral("select string_agg(secu_pti || ':' || coalesce(nomb_pti, '~') || ':' || "
                                          "(encode(imag_pti, 'hex') = '%1')::text, ',') from [PROTOCOL_IMAG]")
                               .arg(QString::fromLatin1(png.toHex()));
    EXPECT_EQ(one(stored), QStringLiteral("3:eco.png:true"));

    // The file is gone: saved again, the picture keeps its bytes and its path.
    QFile::remove(chosen);
    openNumber(f, QStringLiteral("Abrir"), QStringLiteral("1"));
    // With the file removed, the picture can come from the stored bytes alone.
    EXPECT_FALSE(find<QLabel>(f, "Imag_trb(3)")->pixmap().isNull());
    EXPECT_TRUE(find<QLabel>(f, "Imag_trb(1)")->pixmap().isNull());
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(one(stored), QStringLiteral("3:eco.png:true"));
    // The full path is kept in its own column, apart from the short name, even though it no longer
    // leads to a file.
    EXPECT_EQ(one(QStringLiteral("select arch_pti from [PROTOCOL_IMAG]")), chosen);
}

TEST_F(ProtocolForm, TheAppointmentBookOpensOnceAndTheHistoryShowsThePatient)
{
    FrmPROT* f = openForm();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    pump();
    pickRequest(f, 0);
    find<QTabWidget>(f, "Detalle")->setCurrentIndex(2);
    auto* turns = find<QPushButton>(f, "Turn_acc");
    turns->click();
    pump();
    EXPECT_TRUE(scriptedUi().allShown());
    // The button is disabled once the book is open, so a second click cannot open another one.
    EXPECT_FALSE(turns->isEnabled());
    // The book is looked up by its object name among the open forms, since nothing returns it to
    // the test.
    Form* book = nullptr;
    for (Form* open : frame->forms())
        if (open->objectName() == QLatin1String("FrmTURN"))
            book = open;
    ASSERT_TRUE(book);
    EXPECT_EQ(find<QLineEdit>(book, "Paci_trb")->text(), QStringLiteral("1001"));
    EXPECT_FALSE(f->atRest()); // the protocol keeps its action and data

    find<QPushButton>(f, "Hist_acc")->click();
    pump();
    // The history was opened last and so stands at the end of the list; the name is checked before
    // its fields are read.
    Form* history = frame->forms().constLast();
    ASSERT_EQ(history->objectName(), QStringLiteral("FrmCHIS"));
    EXPECT_EQ(find<QLineEdit>(history, "Nomb_pac")->text(), QStringLiteral("GÓMEZ, ANA"));
}

TEST_F(ProtocolForm, AResultValidatedByAnotherUserIsNotEditable)
{
    FrmPROT* f = openForm();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    pump();
    pickRequest(f, 0);
    // One result in each practice, so the validation below covers both.
    result(f, 2, QStringLiteral("90"));
    result(f, 4, QStringLiteral("4"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(scriptedUi().allShown());
    // Without a condition it marks every parameter row as validated by JEFE, while LABO is the
    // user logged in.
    Grab_sql(QStringLiteral("update [PROTOCOL_PARA] set usua_ptc_auto = 'JEFE', fech_ptc_auto = '2031-03-12 08:30'"));

    openNumber(f, QStringLiteral("Abrir"), QStringLiteral("1"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    // Columns 6 and 7 show the validating user and the time, the latter as day/month/year.
    EXPECT_EQ(results(f)->text(2, 6), QStringLiteral("JEFE"));
    EXPECT_EQ(results(f)->text(2, 7), QStringLiteral("12/03/2031 08:30"));
    // Parameter rows, validated or not, show the input colour; practice rows do not.
    EXPECT_EQ(find<QTableWidget>(f, "Resu_hoj")->item(1, 5)->data(Qt::BackgroundRole).isValid(), true);
    EXPECT_EQ(find<QTableWidget>(f, "Resu_hoj")->item(0, 5)->data(Qt::BackgroundRole).isValid(), false);
    // Tries both ways of changing the cell: typing over it, and the Delete key on it further down.
    // The 90 must survive both.
    result(f, 2, QStringLiteral("5"));
    auto* grid = find<QTableWidget>(f, "Resu_hoj");
    grid->setFocus(Qt::OtherFocusReason);
    grid->setCurrentCell(1, 5);
    key(f, Qt::Key_Delete);
    EXPECT_EQ(results(f)->text(2, 5), QStringLiteral("90"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(scriptedUi().allShown());
    // The save must leave the validation in place as well as the values; a lost user would show as
    // "-".
    EXPECT_EQ(one(QStringLiteral("select string_agg(resu_ptc || '=' || coalesce(usua_ptc_auto, '-'), ',' order by "
                                 "secu_ptc, ppra_ptc) from [PROTOCOL_PARA]")),
              "90=JEFE,4=JEFE");
}

TEST_F(ProtocolForm, AResultIsPickedByItsAbbreviationAndComparedWithTheEarlierOnes)
{
    // An abbreviation belongs to one parameter of one practice: "N" to GLUCOSA in row 2, "A" to
    // HEMATIES in row 4. Row 5 is LEUCOCITOS, so "A" means nothing there.
    Grab_sql(QStringLiteral("insert into [PRACTICA_PAAB] (prac_prb, ppra_prb, abre_prb, nomb_prb) values "
                            "('P1', 1, 'N', 'NORMAL'), ('P2', 1, 'A', 'ALTO')"));
    FrmPROT* f = openForm();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    pump();
    pickRequest(f, 0);
    result(f, 2, QStringLiteral("N"));
    result(f, 5, QStringLiteral("A")); // another parameter's abbreviation: kept as typed
    EXPECT_EQ(results(f)->text(2, 5), QStringLiteral("NORMAL"));
    EXPECT_EQ(results(f)->text(5, 5), QStringLiteral("A"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(scriptedUi().allShown());

    // The result opened in "Novedades" lists the patient's earlier values and follows the text.
    openNumber(f, QStringLiteral("Abrir"), QStringLiteral("1"));
    auto* grid = find<QTableWidget>(f, "Resu_hoj");
    grid->setFocus(Qt::OtherFocusReason);
    grid->setCurrentCell(1, 5);
    // Return on a result cell opens its text in the detail group, titled with the parameter's
    // name.
    key(f, Qt::Key_Return);
    pump();
    ASSERT_FALSE(find<QGroupBox>(f, "Dete_frm")->isHidden());
    EXPECT_EQ(find<QGroupBox>(f, "Dete_frm")->title(), QStringLiteral("GLUCOSA"));
    auto* earlier = find<QTreeWidget>(f, "Hist_lvw");
    // The protocol just saved is the only one stored, so the single entry is its own stored value.
    ASSERT_EQ(earlier->topLevelItemCount(), 1);
    EXPECT_EQ(earlier->topLevelItem(0)->text(4), QStringLiteral("NORMAL"));
    auto* text = find<QTextEdit>(f, "Dete_trb");
    // Moves the cursor to the end so that the typed words are added after NORMAL. The grid cell
    // has to follow before the group is closed.
    text->moveCursor(QTextCursor::End);
    QTest::keyClicks(text, QStringLiteral(" en ayunas"));
    EXPECT_EQ(results(f)->text(2, 5), QStringLiteral("NORMAL en ayunas"));
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_TRUE(find<QGroupBox>(f, "Dete_frm")->isHidden());

    // Another form shows a protocol read-only by its number.
    auto* viewer = new FrmPROT;
    viewer->Ver_cod(QStringLiteral("00000001"));
    settle(viewer);
    EXPECT_EQ(viewer->action(), QStringLiteral("Ver"));
    EXPECT_TRUE(viewer->Datos()->isEnabled());
    // The addition made in the first form was not confirmed, so the viewer, which reads the
    // database, still shows NORMAL.
    EXPECT_EQ(results(viewer)->text(2, 5), QStringLiteral("NORMAL"));

    // So does a query opening it by the number with the automatic action, whatever the last one.
    const int second = fixture::studyRequest({.number = QStringLiteral("00000124"), .patient = patient});
    fixture::authorise(second, serv);
    Grab_sql(QStringLiteral("insert into [PROTOCOL_PRIN] (prot_prt, estu_rgt) values ('00000002', %1)").arg(second));
    Form* opened =
        Abre_frm(QStringLiteral("FrmPROT"), QStringLiteral("Prot_trb"), QStringLiteral("00000001"), Act::Ver);
    ASSERT_TRUE(opened);
    settle(opened);
    EXPECT_EQ(find<QLineEdit>(opened, "Prot_trb")->text(), QStringLiteral("00000001"));
    // The cast relies on the form name passed to Abre_frm, and the pointer was asserted above.
    EXPECT_EQ(results(static_cast<FrmPROT*>(opened))->text(2, 5), QStringLiteral("NORMAL"));
}

} // namespace
} // namespace velmor::test
