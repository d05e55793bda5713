// The result models: what a model shows when opened, the grid's keys, and the save that
// renumbers the parameters by their order and carries every stored result along.
#include "clinical/studies/FrmMRES.h"
#include "clinical/studies/logic/resultmodels.h"

#include "clinical/resultfixtures.h"
#include "framework/sheet.h"
#include "support/masterform.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

namespace velmor::test {
namespace {

// Tests drive the form with keys and clicks, then read the tables directly, so a save is judged by
// what was stored and not by what the grid still shows. The helpers take rows counted from 1, as
// the sheet does, while the table widget counts from 0; columns are the same in both, with 2 the
// name, 3 the type and 4 the order.
class ResultModels : public MasterFormTest {
protected:
    // Result tables are cleared before each test because the tests name fixed codes: the first
    // model proposed must be 0001 and a searched list must hold just the rows the test made.
    void SetUp() override
    {
        FormTest::SetUp();
        fixture::clearResultTables();
        start({});
        patient = fixture::patient({.number = QStringLiteral("1001"), .name = QStringLiteral("GÓMEZ, ANA")});
        professional = Rspt_sql(QStringLiteral("insert into [PROFESIO_PRIN] (prof_prf, nomb_prf) values ('P1', "
                                               "'ALVAREZ') returning prof_rgt"))
                           .toInt();
    }
    // The cast is unchecked, but a null pointer stays null through it, which is why the tests
    // assert the form before using it.
    FrmMRES* openForm() { return static_cast<FrmMRES*>(openCode("GR", "FrmMRES")); }
    int request(const QString& number)
    {
        return fixture::studyRequest({.number = number, .patient = patient, .professional = professional});
    }
    static Sheet* sheet(FrmMRES* f) { return Sheet::of(find<QTableWidget>(f, "Para_hoj")); }
    static QTableWidget* grid(FrmMRES* f) { return find<QTableWidget>(f, "Para_hoj"); }
    // Empties a cell (1-based row) with Delete and types the text.
    void cell(FrmMRES* f, int row, int column, const QString& text)
    {
        grid(f)->setFocus(Qt::OtherFocusReason);
        // Converts the sheet's row to the widget's: row 3 of the sheet is index 2 here.
        grid(f)->setCurrentCell(row - 1, column);
        key(f, Qt::Key_Delete);
        type(f, QStringLiteral("Para_hoj"), text);
    }
    // Backspace as many times as the cell has characters.
    void wipe(FrmMRES* f, int row, int column)
    {
        grid(f)->setFocus(Qt::OtherFocusReason);
        grid(f)->setCurrentCell(row - 1, column);
        // The length is read once, before the first key, so the shrinking text does not cut the
        // loop short. Backspace is needed for a parameter with results, since Delete leaves its
        // name alone.
        for (qsizetype i = sheet(f)->text(row, column).size(); i > 0; --i)
            key(f, Qt::Key_Backspace);
    }
    // "code|name|order" of the model's parameters, in code order.
    static QStringList parameters(const QString& model)
    {
        // The order returned is the stored one, which can differ from the grid's, where a reopened
        // model is shown in steps of ten. A query that fails to open gives an empty list, so a
        // comparison with expected rows fails instead of crashing.
        QStringList out;
        for (Recordset rs = Abre_rst(QStringLiteral("select para_mrp, nomb_mrp, orde_mrp from [MODEREST_PARA] "
                                                    "where mres_mrp = %1 order by para_mrp")
                                         .arg(Lite_txt(model)));
             rs.isOpen() && !rs.eof(); rs.moveNext())
            out << rs.text(0) + QLatin1Char('|') + rs.text(1) + QLatin1Char('|') + rs.text(2);
        return out;
    }
    // "code=value" of a request's results, in code order.
    static QStringList results(int request)
    {
        // Filters by request alone, not by model, so parked codes such as X002 are listed too,
        // after the numeric ones.
        QStringList out;
        for (Recordset rs = Abre_rst(QStringLiteral("select para_esr, text_esr from [ESTUDIOS_RESU] "
                                                    "where estu_rgt = %1 order by para_esr")
                                         .arg(request));
             rs.isOpen() && !rs.eof(); rs.moveNext())
            out << rs.text(0) + QLatin1Char('=') + rs.text(1);
        return out;
    }
    // The names and orders the grid shows, "name|order", up to the first unnamed row.
    static QStringList shown(FrmMRES* f)
    {
        // Reading stops at the first gap, so the free rows at the end are left out, and so would
        // be a named row below an emptied one.
        QStringList out;
        for (int r = 1; r <= sheet(f)->lines() && !sheet(f)->text(r, 2).isEmpty(); ++r)
            out << sheet(f)->text(r, 2) + QLatin1Char('|') + sheet(f)->text(r, 4);
        return out;
    }

    // Row ids filled in by SetUp; request() needs both, so it can only be called once SetUp has
    // run.
    int patient = 0, professional = 0;
};

TEST_F(ResultModels, TheProposedCodeIsTheNextForNuevoAndTheHighestOtherwise)
{
    FrmMRES* f = openForm();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_EQ(box(f, "Mres_trb")->text(), QStringLiteral("0001"));
    choose(f, QStringLiteral("Abrir"));
    // With no models the highest code is zero, hence 0000. The form stays open while 0007 is
    // inserted below, so the proposal has to be worked out again at every choice of action.
    EXPECT_EQ(box(f, "Mres_trb")->text(), QStringLiteral("0000"));
    fixture::resultModel(QStringLiteral("0007"), QStringLiteral("HEMOGRAMA"), {});
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_EQ(box(f, "Mres_trb")->text(), QStringLiteral("0008"));
    choose(f, QStringLiteral("Ver"));
    EXPECT_EQ(box(f, "Mres_trb")->text(), QStringLiteral("0007"));
}

TEST_F(ResultModels, TheSearchFindsModelsByCodeOrNameCancelledOnesToo)
{
    fixture::resultModel(QStringLiteral("0001"), QStringLiteral("ORINA"), {});
    fixture::resultModel(QStringLiteral("0002"), QStringLiteral("HECES"), {});
    fixture::resultModel(QStringLiteral("0010"), QStringLiteral("ORINA 24 HS"), {});
    run("update [MODEREST_PRIN] set anul = now() where mres_mre = '0010'");
    FrmMRES* f = openForm();
    ASSERT_TRUE(f);
    // The pattern matches the names of 0001 and 0010, the latter cancelled just above; the next
    // search finds HECES by its code.
    EXPECT_EQ(searched(f, "Mres_trb", QStringLiteral("ORI%")), (QStringList{"0001", "0010"}));
    EXPECT_EQ(searched(f, "Mres_trb", QStringLiteral("0002")), (QStringList{"0002"}));
}

TEST_F(ResultModels, AReopenedModelShowsItsSequenceInStepsOfTenAndMarksParametersWithResults)
{
    fixture::resultModel(QStringLiteral("0001"), QStringLiteral("ORINA"), {"COLOR", "ASPECTO", "DENSIDAD"});
    // Uneven stored orders 5, 7 and 100 keep the sequence but not the spacing, so the 10, 20, 30
    // expected below can only come from each row's position.
    run("update [MODEREST_PARA] set orde_mrp = case para_mrp when '0001' then 5 when '0002' then 7 else 100 end");
    const int r = request(QStringLiteral("00000001"));
    fixture::studyValue(r, QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("TURBIO"));
    // A parked result of a parameter removed before marks no row.
    fixture::studyValue(r, QStringLiteral("0001"), QStringLiteral("X003"), QStringLiteral("1020"));
    FrmMRES* f = openForm();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Abrir"), "Mres_trb", QStringLiteral("0001"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("ORINA"));
    EXPECT_EQ(shown(f), (QStringList{"COLOR|10", "ASPECTO|20", "DENSIDAD|30"}));
    // Three parameters plus sixteen free rows. The free rows carry on the numbering, so row 19
    // shows 19 x 10 = 190.
    ASSERT_EQ(sheet(f)->lines(), 3 + 16);
    EXPECT_EQ(sheet(f)->text(19, 4), QStringLiteral("190"));
    EXPECT_FALSE(grid(f)->item(0, 2)->font().bold());
    // Only ASPECTO, code 0002, has a live result, so only the second row is bold. X003 shares its
    // digits with DENSIDAD's 0003 and must not mark it.
    EXPECT_TRUE(grid(f)->item(1, 2)->font().bold());
    EXPECT_FALSE(grid(f)->item(2, 2)->font().bold());

    // Delete does not wipe the name of a parameter with results; it does wipe the others.
    grid(f)->setFocus(Qt::OtherFocusReason);
    grid(f)->setCurrentCell(1, 2);
    key(f, Qt::Key_Delete);
    EXPECT_EQ(sheet(f)->text(2, 2), QStringLiteral("ASPECTO"));
    grid(f)->setCurrentCell(0, 2);
    key(f, Qt::Key_Delete);
    EXPECT_EQ(sheet(f)->text(1, 2), QString());
    // The type is not typed into; Insert opens an empty row where the cursor stands.
    grid(f)->setCurrentCell(2, 3);
    type(f, QStringLiteral("Para_hoj"), QStringLiteral("n"));
    EXPECT_EQ(sheet(f)->text(3, 3), QString());
    grid(f)->setCurrentCell(1, 2);
    key(f, Qt::Key_Insert);
    EXPECT_EQ(sheet(f)->lines(), 3 + 16 + 1);
    EXPECT_EQ(sheet(f)->text(2, 2), QString());
    EXPECT_EQ(sheet(f)->text(3, 2), QStringLiteral("ASPECTO"));
}

TEST_F(ResultModels, SavingRenumbersByOrderAndEveryResultFollowsItsParameter)
{
    fixture::resultModel(QStringLiteral("0001"), QStringLiteral("ORINA"), {"A", "B", "C"});
    const int one = request(QStringLiteral("00000001"));
    const int two = request(QStringLiteral("00000002"));
    // Each value carries the code it was first stored under, so after a renumbering V0003 still
    // tells that it belonged to C.
    for (const char* p : {"0001", "0002", "0003"})
        fixture::studyValue(one, QStringLiteral("0001"), QLatin1String(p), QStringLiteral("V") + QLatin1String(p));
    fixture::studyValue(two, QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("SOLO B"));
    FrmMRES* f = openForm();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Abrir"), "Mres_trb", QStringLiteral("0001"));
    // C goes from 30 to 5 and so ahead of A at 10 and B at 20. The codes then move in a ring, 0003
    // to 0001, 0001 to 0002 and 0002 to 0003: every target is still held by another parameter, so
    // moving results one code at a time straight to their targets would mix them.
    cell(f, 3, 4, QStringLiteral("5"));
    // A new parameter typed into a free row takes its position and no results.
    cell(f, 5, 2, QStringLiteral("nuevo"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    // The empty fourth row, order 40, is not stored but uses up position 4, so the new parameter
    // on row 5 becomes 0005. Orders are kept as shown in the grid, and the typed name is stored in
    // capitals.
    EXPECT_EQ(parameters(QStringLiteral("0001")), (QStringList{"0001|C|5", "0002|A|10", "0003|B|20", "0005|NUEVO|50"}));
    EXPECT_EQ(results(one), (QStringList{"0001=V0003", "0002=V0001", "0003=V0002"}));
    EXPECT_EQ(results(two), (QStringList{"0003=SOLO B"}));
}

TEST_F(ResultModels, ARemovedParameterKeepsItsResultsParkedAndNoLaterParameterTakesThem)
{
    fixture::resultModel(QStringLiteral("0001"), QStringLiteral("ORINA"), {"A", "B", "C"});
    const int one = request(QStringLiteral("00000001"));
    for (const char* p : {"0001", "0002", "0003"})
        fixture::studyValue(one, QStringLiteral("0001"), QLatin1String(p), QStringLiteral("V") + QLatin1String(p));
    FrmMRES* f = openForm();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Abrir"), "Mres_trb", QStringLiteral("0001"));
    wipe(f, 2, 2);
    accept(f);
    // The emptied row still counts as position 2, so C keeps 0003 in this save, and B's result
    // leaves 0002 for X002.
    EXPECT_EQ(parameters(QStringLiteral("0001")), (QStringList{"0001|A|10", "0003|C|30"}));
    EXPECT_EQ(results(one), (QStringList{"0001=V0001", "0003=V0003", "X002=V0002"}));

    // C moves to position 2, then is saved again under 0002: B's parked result stays B's.
    for (int save = 0; save < 2; ++save) {
        SCOPED_TRACE(save);
        openRecord(f, QStringLiteral("Abrir"), "Mres_trb", QStringLiteral("0001"));
        // Nothing is edited, yet the first pass renumbers: reopening closes the gap, C shows on
        // row 2 with order 20 and is saved as 0002, taking V0003 along. The second pass must
        // change nothing.
        accept(f);
        EXPECT_EQ(parameters(QStringLiteral("0001")), (QStringList{"0001|A|10", "0002|C|20"}));
        EXPECT_EQ(results(one), (QStringList{"0001=V0001", "0002=V0003", "X002=V0002"}));
    }
}

TEST_F(ResultModels, OrdersOutOfRangeAndTooManyPositionsAreRefusedBeforeWriting)
{
    QList<ModelParameter> rows{{{}, QStringLiteral("A"), {}, QStringLiteral("40000"), false}};
    // Mres_ref returns the refusal text, or an empty string when the rows may be saved.
    EXPECT_EQ(Mres_ref(rows), QStringLiteral("El Orden del Parámetro A Está Fuera de Rango !!"));
    // Unnamed rows count as positions too: the named one sorts after them all.
    rows = QList<ModelParameter>(MaxParameters, ModelParameter{});
    rows.append({{}, QStringLiteral("ULTIMO"), {}, QStringLiteral("1"), false});
    EXPECT_EQ(Mres_ref(rows), QStringLiteral("Un Modelo de Resultado no Puede Tener Más de 999 Parámetros !!"));
    // One blank fewer puts ULTIMO exactly on the last permitted position, which is accepted.
    rows.removeFirst();
    EXPECT_EQ(Mres_ref(rows), QString());

    fixture::resultModel(QStringLiteral("0001"), QStringLiteral("ORINA"), {"A"});
    FrmMRES* f = openForm();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Abrir"), "Mres_trb", QStringLiteral("0001"));
    cell(f, 1, 4, QStringLiteral("99999"));
    // The message must be announced before accept, because it appears while the save is being
    // tried.
    scriptedUi().expect(QStringLiteral("El Orden del Parámetro A Está Fuera de Rango !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
    // The fixture stored order 1 while the grid showed 10 before the edit, so finding 1 here
    // proves that the refused save wrote nothing.
    EXPECT_EQ(parameters(QStringLiteral("0001")), (QStringList{"0001|A|1"}));
}

TEST_F(ResultModels, OrdersSortByValueAndRowsWithoutOneCountAsZero)
{
    const QList<ModelParameter> rows{{{}, "A", {}, "20", false},
                                     {{}, "B", {}, "", false},
                                     {{}, "C", {}, "3", false},
                                     {{}, "D", {}, "X", false},
                                     {{}, "E", {}, "3", false}};
    QStringList names;
    for (const ModelParameter& p : Orde_par(rows))
        names << p.name;
    // B (empty) and D (not a number) count as 0, C and E tie at 3, and A is last with 20. Ties
    // keep their incoming order, and comparing as text would wrongly put "20" before "3".
    EXPECT_EQ(names, (QStringList{"B", "D", "C", "E", "A"}));
    EXPECT_EQ(Park_cod(QStringLiteral("0012")), QStringLiteral("X012"));
    // Parking replaces the first character and keeps the other three; a code already parked comes
    // back unchanged, so parking twice does no harm.
    EXPECT_EQ(Park_cod(QStringLiteral("X012")), QStringLiteral("X012"));
}

TEST_F(ResultModels, TheTemplateIsStoredByteForByteRemovedWithXAndKeptOtherwise)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("modelo.xlsx"));
    // The explicit length is needed because the data holds a zero byte: without it the array would
    // end after 14 bytes and the test would miss a template cut short there.
    const QByteArray bytes("PK\x03\x04 plantilla\x00\x01", 16);
    {
        // The inner block destroys the QFile, which flushes and closes it before the form reads
        // the path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const QString stored =
        QStringLiteral("select encode(xlts_mre, 'hex') from [MODEREST_PRIN] where mres_mre = '0001'");
    FrmMRES* f = openForm();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Mres_trb", QStringLiteral("0001"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("orina"));
    // The scripted answer has to be in place before the double click, which asks for a file to
    // open.
    scriptedSeams().expect(QStringLiteral("open"), path);
    QTest::mouseDClick(find<QLabel>(f, "Plnt_trb"), Qt::LeftButton);
    accept(f);
    EXPECT_EQ(q(stored), QString::fromLatin1(bytes.toHex()));

    openRecord(f, QStringLiteral("Abrir"), "Mres_trb", QStringLiteral("0001"));
    EXPECT_FALSE(find<QLabel>(f, "Plnt_trb")->pixmap().isNull());
    // Saving with the template untouched must keep the stored bytes; the pixmap checked above
    // shows that the form knows there is one.
    accept(f);
    EXPECT_EQ(q(stored), QString::fromLatin1(bytes.toHex()));

    openRecord(f, QStringLiteral("Abrir"), "Mres_trb", QStringLiteral("0001"));
    QTest::mouseClick(find<QPushButton>(f, "Plnt_acc"), Qt::LeftButton);
    accept(f);
    // A null QString equals an empty one, so this holds whether the column ends up null or with no
    // bytes.
    EXPECT_EQ(q(stored), QString());
}

} // namespace
} // namespace velmor::test
