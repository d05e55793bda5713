// Patients of a coverage to and from workbooks: the import writes every good row in one
// transaction, keeps what an empty cell does not say, and tells what it did; the export writes
// the coverage's patients from row 2.
#include "core/sqlexec.h"
#include "platform/workbook/workbook.h"
#include "support/masterform.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using workbook::Value;

// Two coverages and one patient of the old one are stored before each test, and the form then
// works on the new one. An import that names P001 therefore has to move a patient who already has
// a plan, an affiliate number and a birth date, which gives the rules on empty cells something to
// keep or drop.
class Patients : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The import test ends by counting three patients, so PACIENTE_PRIN must hold nothing but
        // P001 once this set-up is done.
        start({"PACIENTE_IMAG", "PACIENTE_DETA", "PACIENTE_PRIN", "OBRASOCI_PRIN"});
        oldCoverage = fixture::coverage({.code = "OS1", .name = "VIEJA"});
        newCoverage = fixture::coverage({.code = "OS2", .name = "NUEVA"});
        fixture::patient({.number = "P001",
                          .name = "GARCIA ANA",
                          .coverage = oldCoverage,
                          .plan = "PLAN1",
                          .member = "AF-77",
                          .birth = QDate(1980, 5, 1)});
    }
    // Opens the form, picks the action and the new coverage, and leaves the accept to the test.
    // The result is null when the form does not open, so callers assert it before use.
    Form* openWith(const QString& action, const QString& path)
    {
        Form* f = openCode("VAF", "FrmIPAC");
        if (!f)
            return nullptr;
        // The dialog's answer is queued before the action is chosen, so that a path is waiting
        // whenever the form asks for one.
        scriptedSeams().expect(action == QLatin1String("Importar") ? QStringLiteral("open") : QStringLiteral("save"),
                               path);
        choose(f, action);
        Sele_cbx(combo(f, "Obra_cbx"), QString::number(newCoverage));
        return f;
    }
    QTemporaryDir dir;
    int oldCoverage = 0, newCoverage = 0;
};

TEST_F(Patients, AnImportOverwritesAPatientAddsOneAndRefusesABadRow)
{
    workbook::Workbook b = workbook::Workbook::blank();
    workbook::Sheet* s = b.sheet(1);
    s->set(1, 1, Value("AFILIADOS"));
    // The list is written from sheet row 3, so entry 0 is row 3 and the refusals told as rows 4,
    // 6, 7 and 8 are entries 1, 3, 4 and 5. The document number of row 7 is the largest 32-bit
    // integer: it passes, and the row falls on its four-letter sex alone.
    const QList<QList<Value>> rows{
        {Value("P001"), Value("garcía d'ana"), Value(), Value("DNI"), Value("20.123.456"), Value(QDate(2025, 1, 1)),
         Value("no es fecha"), Value(), Value("F")},
        {Value("CODIGO-DEMASIADO-LARGO"), Value("X")},
        {Value("P002"), Value("PEREZ LUIS"), Value("AF-1"), Value(), Value(), Value(), Value(),
         Value(QDate(1990, 2, 3)), Value("M")},
        // Each value is checked against its column, range as well as length: the server would
        // refuse the row and undo the whole file.
        {Value("P003"), Value("ROJAS"), Value(), Value("DNI"), Value("12.345.678.901")},
        {Value("P004"), Value("SOSA"), Value(), Value(), Value("2.147.483.647"), Value(), Value(), Value(),
         Value("MASC")},
        {Value("P005"), Value("VERA"), Value(), Value("PASAP")},
        // A code of exactly the column's twelve characters.
        {Value("P00000000012"), Value("DOCE")},
    };
    ASSERT_TRUE(s->setRows(3, 1, rows));
    const QString path = QDir(dir.path()).filePath(QStringLiteral("afiliados.xlsx"));
    ASSERT_TRUE(b.save(path));

    Form* f = openWith(QStringLiteral("Importar"), path);
    ASSERT_TRUE(f);
    // Seven rows go in: P002 and P00000000012 are new, P001 is modified and four are refused. A
    // refused row does not stop the ones after it, as the last row of the sheet is still written.
    scriptedUi().expect(QStringLiteral("Pacientes Incorporados: 2\nPacientes Modificados: 1\nFilas Rechazadas: 4\n"
                                       "Fila 4: código de más de 12 caracteres\n"
                                       "Fila 6: número de documento fuera de rango\n"
                                       "Fila 7: sexo de más de 3 caracteres\n"
                                       "Fila 8: tipo de documento de más de 3 caracteres"));
    // In the check that follows, concat_ws skips nulls: the plan and the leaving date, whose cell
    // holds no date, are absent from the expected text, and a value left in either would show as
    // an extra field.
    accept(f);

    // The empty affiliate cell keeps the stored number; the plan goes with the old coverage.
    EXPECT_EQ(q(QStringLiteral("select concat_ws('|', nomb_pac, afil_pac, tdoc_pac, ndoc_pac, plan_pac, "
                               "to_char(fech_pac_alta, 'YYYY-MM-DD'), fech_pac_baja, obra_rgt) "
                               "from [PACIENTE_PRIN] where paci_pac = 'P001'")),
              QStringLiteral("GARCÍA D'ANA|AF-77|DNI|20123456|2025-01-01|%1").arg(newCoverage));
    EXPECT_EQ(q(QStringLiteral(
                  "select concat_ws('|', to_char(fech_pad_naci, 'YYYY-MM-DD'), sexo_pad) from "
                  "[PACIENTE_DETA] d join [PACIENTE_PRIN] p on p.paci_rgt = d.paci_rgt where paci_pac = 'P001'")),
              QStringLiteral("1980-05-01|F"));
    // An empty document number is stored as 0 for a new patient, and the import also makes his
    // single PACIENTE_IMAG row.
    EXPECT_EQ(q(QStringLiteral("select concat_ws('|', p.nomb_pac, p.ndoc_pac, to_char(d.fech_pad_naci, 'YYYY-MM-DD'), "
                               "(select count(*) from [PACIENTE_IMAG] i where i.paci_rgt = p.paci_rgt)) "
                               "from [PACIENTE_PRIN] p join [PACIENTE_DETA] d on d.paci_rgt = p.paci_rgt "
                               "where paci_pac = 'P002'")),
              QStringLiteral("PEREZ LUIS|0|1990-02-03|1"));
    EXPECT_EQ(q(QStringLiteral("select nomb_pac from [PACIENTE_PRIN] where paci_pac = 'P00000000012'")),
              QStringLiteral("DOCE"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [PACIENTE_PRIN]")), QStringLiteral("3"));
}

TEST_F(Patients, AnExportWritesTheCoveragesPatientsFromRowTwo)
{
    fixture::patient({.number = "P009", .name = "ALVAREZ", .coverage = newCoverage});
    fixture::patient({.number = "P010", .name = "ZAPATA", .coverage = newCoverage});
    // A cancelled patient is still the coverage's, and goes out too.
    fixture::patient({.number = "P011", .name = "ZUBIRI", .coverage = newCoverage});
    run(QStringLiteral("update [PACIENTE_PRIN] set anul = now() where paci_pac = 'P011'"));
    const QString path = QDir(dir.path()).filePath(QStringLiteral("salida.xlsx"));
    inicio().Exce_par = true;
    Form* f = openWith(QStringLiteral("Exportar"), path);
    ASSERT_TRUE(f);
    accept(f);
    workbook::Workbook out;
    ASSERT_TRUE(out.load(path)) << out.error().toStdString();
    workbook::Sheet* s = out.sheet(1);
    // Row 1 stays free and the patients fill rows 2 to 4. P001 belongs to the other coverage, so
    // an empty row 5 shows that he was left out.
    EXPECT_TRUE(s->value(1, 1).isEmpty());
    EXPECT_EQ(s->value(2, 1).text(), QStringLiteral("P009"));
    EXPECT_EQ(s->value(3, 2).text(), QStringLiteral("ZAPATA"));
    EXPECT_EQ(s->value(4, 1).text(), QStringLiteral("P011"));
    EXPECT_TRUE(s->value(5, 1).isEmpty());
}

} // namespace
} // namespace velmor::test
