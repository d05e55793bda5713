// The admission sheet: the data sheet of the template delivered with the environment, read back
// as the template's post-fill step sees it, printed whatever output was chosen.
#include "inpatient/admissionfixtures.h"

#include "framework/output.h"
#include "framework/outputtarget.h"
#include "framework/templates.h"
#include "platform/db/sqliteconnection.h"
#include "platform/office/office.h"
#include "platform/workbook/workbook.h"
#include "schema/reference.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextEdit>

namespace velmor::test::admission {
namespace {

// Runs the admission form against the FrmADMI template taken from the reference database and
// catches what would reach the printer. SetUp puts the template into the test's own PLANTILL_PRIN
// and hooks in at two points: the post-fill step copies the data sheet's two rows into first and
// second, and the print hook keeps the finished workbook under printed. The tests fill and accept
// a form, then check those fields. The last test also has LibreOffice turn the kept workbook into
// CSV and reads the visible cells.
class AdmissionSheet : public AdmissionTest {
protected:
    void SetUp() override
    {
        AdmissionTest::SetUp();
        // The template as the build delivers it to every new environment.
        QString error;
        auto db = db::SqliteConnection::open(referenceDatabase(QStringLiteral("Zern0"), {builtReferenceFolder()}),
                                             false, true, &error);
        ASSERT_TRUE(db) << error.toStdString();
        auto st = db->prepare("select deta_pln from PLANTILL_PRIN where plnt_pln = 'FrmADMI'", &error);
        ASSERT_TRUE(st.step()) << error.toStdString();
        // Goes before the insert so that the delivered template is the single FrmADMI row,
        // whatever the base fixture left there.
        run(QStringLiteral("delete from [PLANTILL_PRIN] where plnt_pln = 'FrmADMI'"));
        ASSERT_TRUE(Grab_prm(QStringLiteral("insert into [PLANTILL_PRIN] (plnt_pln, deta_pln) values ('FrmADMI', $1)"),
                             {st.value(0).toByteArray()}));
        par().Plan_par = templates.path() + QLatin1Char('/'); // no template files: the environment's own
        // Row 1 of the second sheet holds 14 cells on the admission and row 2 holds 25 on the
        // patient. The lambda captures this, so TearDown has to unregister it.
        registerTemplateStep(QStringLiteral("FrmADMI.ZERN"), [this](workbook::Workbook& book) {
            workbook::Sheet* data = book.sheet(2);
            // A failed ASSERT returns from the lambda alone. The test body goes on, with first,
            // second and current as they were.
            ASSERT_TRUE(data);
            // The step may run more than once in a test, and the loops append, so both lists start
            // empty each time.
            first.clear();
            second.clear();
            for (int c = 1; c <= 14; ++c)
                first << data->value(1, c).text();
            // Row 2 is kept as values, not text, so that a test can tell a number cell from a text
            // cell.
            for (int c = 1; c <= 25; ++c)
                second << data->value(2, c);
            // Doubles as a sign that the step ran: it stays 0 until then.
            current = book.sheetCount();
        });
        // Stands in for the printer and reports success. Each call adds one entry to printers, an
        // empty one when no printer was named, so the list gives both the count and the
        // destinations.
        outputHooks().print = [this](const QString& input, const QString& printer, int, QString*) {
            printers << printer;
            // QFile::copy does not overwrite an existing file; without the removal a second print
            // would leave the first one's workbook in place.
            QFile::remove(printed);
            QFile::copy(input, printed);
            return true;
        };
    }
    void TearDown() override
    {
        // Both hooks point into this fixture, so they are dropped before it is destroyed.
        registerTemplateStep(QStringLiteral("FrmADMI.ZERN"), {});
        resetOutputHooks();
        AdmissionTest::TearDown();
    }
    // The printed sheet as the spreadsheet program shows it, one list of cells per row.
    QList<QStringList> shownRows()
    {
        QString error;
        const QString csv =
            Office::convert(printed, Office::Kind::Csv, templates.filePath(QStringLiteral("csv")), &error);
        EXPECT_FALSE(csv.isEmpty()) << error.toStdString();
        QFile file(csv);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QList<QStringList> rows;
        // A plain split on commas, with no handling of CSV quotes: the texts a test puts on the
        // sheet must hold no comma, or the cells after it shift. Trimming also takes off a
        // carriage return. The newline that ends the file yields one last row with a single empty
        // cell.
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
            rows << line.trimmed().split(QLatin1Char(','));
        return rows;
    }
    // Declared ahead of printed, whose initialiser uses it; members are initialised in the order
    // of declaration.
    QTemporaryDir templates;
    const QString printed = templates.filePath(QStringLiteral("impreso.xlsx"));
    QStringList first, printers;
    QList<workbook::Value> second;
    int current = 0;
};

TEST_F(AdmissionSheet, TheDataSheetHoldsTheAdmissionAndItsPatientAndGoesToThePrinter)
{
    // The test enters no professional in the form. The PR1 expected on the sheet comes from this
    // link between the user and the professional; the last test leaves the link out and expects a
    // blank.
    run(QStringLiteral("update [USUARIOS_PRIN] set nomb_usu = 'ADMINISTRADOR', prof_rgt = %1 where usua_usu = 'ADMIN'")
            .arg(prof));
    run(QStringLiteral("insert into [DIAGNOST_PRIN] (diag_dia, nomb_dia) values ('D01', 'NEUMONIA')"));
    run(QStringLiteral("insert into [TIPODOCU_PRIN] (tdoc_tdc, nomb_tdc) values ('ZZ', 'DOCUMENTO ZZ')"));
    run(QStringLiteral("insert into [ESTCIVIL_PRIN] (esta_civ, nomb_civ) values ('Z', 'ZOLTERO')"));
    // The leading zeros of 00123 must survive to the sheet, which they would not as a number.
    run(QStringLiteral("update [PACIENTE_PRIN] set afil_pac = '00123', tdoc_pac = 'ZZ', ndoc_pac = 20111222 "
                       "where paci_rgt = %1")
            .arg(ana));
    run(QStringLiteral("update [PACIENTE_DETA] set dire_pad = 'CALLE 1', loca_pad = 'PUEBLO', esta_pad = 'Z', "
                       "sexo_pad = 'F', fech_pad_naci = '1990-06-15' where paci_rgt = %1")
            .arg(ana));
    setTarget(OutputTarget::file(QStringLiteral("/tmp/otro.xlsx")));

    Form* f = fill("101", QStringLiteral("CAMA UNO"), at(10), at(11));
    pick(f, "Diag_cbx", QStringLiteral("NEUMONIA"));
    enter(f, "Resp_trb_nomb", QStringLiteral("juan"));
    find<QTextEdit>(f, "Deta_trb")->setPlainText(QStringLiteral("Reposo"));
    find<QTextEdit>(f, "Diag_trb")->setPlainText(QStringLiteral("Fractura de cadera"));
    // Scripted ahead of accept, since the message comes up while the form is being confirmed.
    scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Admisión !!"));
    accept(f);
    ASSERT_TRUE(f->atRest());

    EXPECT_EQ(current, 2);
    // The expected moment is read back from the stored admission in the sheet's own format, so the
    // check does not depend on the clock.
    const QString saved = q(QStringLiteral("select to_char(fech_int, 'DD/MM/YYYY HH24:MI:SS') from [INTERNAC_PRIN]"));
    ASSERT_EQ(first.size(), 14);
    // Indexes count from 0 and sheet columns from 1: mid(0, 9) covers columns 1 to 9, and mid(11)
    // below covers columns 12 to 14.
    EXPECT_EQ(first.mid(0, 9), (QStringList{"00000001", saved, "PR1", "DOCTOR UNO", "ADMIN", "ADMINISTRADOR", "D01",
                                            "NEUMONIA", QString()}));
    EXPECT_EQ(first[9], QStringLiteral("Reposo"));
    EXPECT_TRUE(first[10].contains(QStringLiteral("Reposo")));
    EXPECT_EQ(first.mid(11), (QStringList{"JUAN", QString(), QStringLiteral("Fractura de cadera")}));

    ASSERT_EQ(second.size(), 25);
    QStringList texts;
    for (const workbook::Value& v : second)
        texts << v.text();
    // The slices leave indexes 2, 7 to 9, 23 and 24 unchecked.
    EXPECT_EQ(texts.mid(0, 2), (QStringList{"101", "ANA"}));
    EXPECT_EQ(texts.mid(3, 4), (QStringList{"CALLE 1", QString(), "PUEBLO", QString()}));
    EXPECT_EQ(texts.mid(10, 9), (QStringList{"AC01", "COBERTURA UNO", "PA", QString(), "00123", "ZZ", "DOCUMENTO ZZ",
                                             "20111222", "15/06/1990"}));
    // The age is a number, at the day of printing; every other cell is text.
    const QDate today = QDate::currentDate();
    // One year less until the birthday comes round: on 14 June 2027 it gives 2027 - 1990 - 1 = 36,
    // and on the 15th it gives 37.
    const int age = today.year() - 1990 - (today < QDate(today.year(), 6, 15) ? 1 : 0);
    EXPECT_EQ(second[19].kind(), workbook::Value::Kind::Number);
    EXPECT_EQ(texts[19], QString::number(age));
    // The document number, all digits and set as a number in the update above, must still arrive
    // as text.
    EXPECT_EQ(second[17].kind(), workbook::Value::Kind::Text);
    EXPECT_EQ(texts.mid(20, 3), (QStringList{"F", "Z", "ZOLTERO"}));

    // Printed though a file was chosen, and the file is the output again afterwards.
    EXPECT_EQ(printers, QStringList{QString()});
    EXPECT_EQ(currentTarget().text, QStringLiteral("/tmp/otro.xlsx"));
}

TEST_F(AdmissionSheet, CancelledAtThePrinterMessageNothingIsPrintedAndAMissingUserLeavesTheDataSheetEmpty)
{
    admit("101", QStringLiteral("CAMA UNO"), at(10), at(11));
    // Nothing printed and current still 0: the template was not even filled.
    EXPECT_TRUE(printers.isEmpty());
    EXPECT_EQ(current, 0);

    // Saved by a user since removed: the sheet is printed with its data sheet untouched.
    run(QStringLiteral("update [INTERNAC_PRIN] set usua_int = 'OTRO'"));
    Form* f = openForm();
    // The printer's name is scripted before the record is opened for printing, and the print hook
    // must receive that same name.
    scriptedSeams().expect(QStringLiteral("printer"), QStringLiteral("Laser2"));
    openRecord(f, QStringLiteral("Imprimir"), "Admi_trb", QStringLiteral("1"));
    EXPECT_FALSE(f->Datos()->isEnabled());
    scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Admisión !!"));
    accept(f);
    EXPECT_EQ(current, 2);
    // Fourteen empty strings, not an empty list: the step did run and read the cells, and found
    // nothing in them.
    EXPECT_EQ(first, QStringList(14, QString()));
    EXPECT_EQ(printers, QStringList{QStringLiteral("Laser2")});
    EXPECT_EQ(q(QStringLiteral("select acci_trb from [TRABAJOS_PRIN] order by 1")), QStringLiteral("Imprimir"));
}

TEST_F(AdmissionSheet, ThePrintedSheetShowsTheTypedDiagnosisAndLeavesBlankWhatWasNotGiven)
{
    // The check comes first because shownRows needs LibreOffice to convert the workbook; where it
    // is absent the test fails with this message and goes no further.
    ASSERT_TRUE(Office::available())
        << "LibreOffice (soffice) no está instalado en este puesto: scripts/setup lo instala.";
    Form* f = fill("101", QStringLiteral("CAMA UNO"), at(10), at(11));
    find<QTextEdit>(f, "Diag_trb")->setPlainText(QStringLiteral("Fractura de cadera"));
    scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Admisión !!"));
    accept(f);
    ASSERT_TRUE(f->atRest());
    ASSERT_EQ(printers.size(), 1);

    const QList<QStringList> rows = shownRows();
    ASSERT_GE(rows.size(), 17);
    // Takes the row number as the spreadsheet shows it, from 1, and returns columns A to D;
    // cells(4).at(1) is therefore cell B4.
    const auto cells = [&rows](int row) { return rows.at(row - 1).mid(0, 4); };
    EXPECT_EQ(cells(4).at(1), QStringLiteral("00000001"));
    // No professional, companion, considerations, statistical diagnosis nor patient address:
    // each prints blank beside its label.
    EXPECT_EQ(cells(5), (QStringList{"Profesional :", "", "", ""}));
    EXPECT_EQ(cells(6), (QStringList{"Diagnóstico :", "Fractura de cadera", "", ""}));
    EXPECT_EQ(cells(7), (QStringList{"Presuntivo :", "", "Estadístico :", ""}));
    EXPECT_EQ(cells(8), (QStringList{"Consideraciones :", "", "", ""}));
    EXPECT_EQ(cells(9), (QStringList{"Acompaña :", "", "Domicilio :", ""}));
    EXPECT_EQ(cells(11), (QStringList{"C.U.I.C. :", "101", "Paciente :", "ANA"}));
    EXPECT_EQ(cells(12), (QStringList{"Domicilio :", "", "Localidad :", ""}));
    EXPECT_EQ(cells(13), (QStringList{"Teléfono :", "", "Documento :", ""}));
}

} // namespace
} // namespace velmor::test::admission
