// Document templates: stored whole under their upper-cased code, written for a look-up to the
// temporary folder under a name that stays there, served to the listings only while live.
#include "core/params.h"
#include "core/sqlexec.h"
#include "framework/templates.h"
#include "platform/workbook/workbook.h"
#include "reports/FrmPLNT.h"
#include "support/masterform.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Runs the template form and its helper functions against a test database and two throwaway
// folders. Set-up saves a small workbook and keeps its path and its bytes; the first test feeds
// the path to the form and then compares the bytes with the table column and with the file a
// look-up writes. The other tests need no workbook: one checks how file names and types are
// derived from text, the other that a template still in use survives a delete.
class Templates : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ASSERT_TRUE(temp.isValid() && files.isValid());
        // QTemporaryDir::path() has no trailing slash, so one is added to each folder setting.
        par().Temp_par = temp.path() + QLatin1Char('/');
        par().Plan_par = files.path() + QLatin1Char('/');
        start({"PLANTILL_PRIN", "TIPOVOUC_PRIN"});
        workbook::Workbook b = workbook::Workbook::blank();
        // This cell is the marker that later tells the stored workbook from a blank one.
        b.sheet(1)->set(1, 1, workbook::Value("MODELO"));
        modelo = files.filePath(QStringLiteral("modelo.xltx"));
        ASSERT_TRUE(b.save(modelo));
        QFile in(modelo);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        bytes = in.readAll();
    }
    static QByteArray body(const QString& code)
    {
        return Abre_prm(QStringLiteral("select deta_pln from [PLANTILL_PRIN] where plnt_pln = $1"), {code})
            .field(0)
            .toByteArray();
    }
    // Two folders keep the model file apart from what look-ups write; both are removed with the
    // fixture, which gtest builds anew for each test.
    QTemporaryDir temp, files;
    QString modelo;
    QByteArray bytes;
};

TEST_F(Templates, AStoredTemplateIsKeptWholeUnderItsCodeAndServedWhileLive)
{
    Form* f = openCode("YPA", "FrmPLNT");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Plnt_trb", QStringLiteral("factura  "));
    EXPECT_EQ(box(f, "Plnt_trb")->text(), QStringLiteral("FACTURA"));
    enter(f, "Nomb_trb", QStringLiteral("factura a"));
    // The scripted answer to the file dialog has to be queued before the double-click that asks
    // for it.
    scriptedSeams().expect(QStringLiteral("open"), modelo);
    static_cast<FrmPLNT*>(f)->Deta_trb_DblClick();
    accept(f);
    // The name is upper-cased too, and the type is XLT although the chosen file ends in .xltx.
    EXPECT_EQ(q("select nomb_pln || '|' || tipo_pln from [PLANTILL_PRIN] where plnt_pln = 'FACTURA'"),
              QStringLiteral("FACTURA A|XLT"));
    EXPECT_EQ(body(QStringLiteral("FACTURA")), bytes);

    // A look-up, even for "Ver", leaves the body in the temporary folder under the code.
    openRecord(f, QStringLiteral("Ver"), "Plnt_trb", QStringLiteral("factura"));
    EXPECT_EQ(find<QLabel>(f, "Deta_trb")->property("Tipo").toString(), QStringLiteral("XLT"));
    QFile written(QDir(temp.path()).filePath(QStringLiteral("FACTURA.xlt")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), bytes);

    // A listing opening the code gets the stored body; cancelled, a blank workbook.
    ASSERT_TRUE(Abre_pln(par().Plan_par, QStringLiteral("FACTURA")));
    EXPECT_EQ(plantilla().source, TemplateSource::Stored);
    EXPECT_EQ(plantilla().current()->value(1, 1).text(), QStringLiteral("MODELO"));
    plantilla().close();
    // Setting anul cancels the row without deleting it, so the same call now falls back to a blank
    // workbook.
    ASSERT_TRUE(Grab_sql(QStringLiteral("update [PLANTILL_PRIN] set anul = now()")));
    ASSERT_TRUE(Abre_pln(par().Plan_par, QStringLiteral("FACTURA")));
    EXPECT_EQ(plantilla().source, TemplateSource::Blank);
    plantilla().close();
}

TEST_F(Templates, ACodeNeverNamesAFileOutsideTheTemporaryFolder)
{
    // Parent steps, separators and a drive prefix: each must still give a file directly inside the
    // temporary folder.
    for (const char* code : {"../../ETC", "A/B", "..", "C:\\X"}) {
        const QString file = Arch_pln(QString::fromUtf8(code), QStringLiteral("XLT"));
        EXPECT_EQ(QFileInfo(file).absolutePath(), QFileInfo(temp.path()).absoluteFilePath()) << code;
        EXPECT_TRUE(file.endsWith(QStringLiteral(".xlt"))) << code;
    }
    EXPECT_EQ(Tipo_pln(QStringLiteral("/x/carta.DOT")), QStringLiteral("DOT"));
    // The type isn't just the extension in capitals: .DOT gives DOT, but .xlsx gives XLT.
    EXPECT_EQ(Tipo_pln(QStringLiteral("/x/hoja.xlsx")), QStringLiteral("XLT"));
}

TEST_F(Templates, ATemplateAVoucherTypeNamesIsNotDeleted)
{
    ASSERT_TRUE(
        Grab_sql(QStringLiteral("insert into [PLANTILL_PRIN] (plnt_pln, nomb_pln) values ('RECIBO', 'RECIBO')")));
    // plnt_tvo holds the template's code, and this reference is what must block the delete.
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [TIPOVOUC_PRIN] (tvou_tvo, nomb_tvo, plnt_tvo) "
                                        "values ('R', 'RECIBOS', 'RECIBO')")));
    Form* f = openCode("YPA", "FrmPLNT");
    ASSERT_TRUE(f);
    inicio().Exit_par = true;
    openRecord(f, QStringLiteral("Eliminar"), "Plnt_trb", QStringLiteral("RECIBO"));
    scriptedUi().expectAny();
    accept(f);
    EXPECT_EQ(q("select count(*) from [PLANTILL_PRIN]"), QStringLiteral("1"));
    // The refused delete must leave no entry in the job log either.
    EXPECT_EQ(q("select count(*) from [TRABAJOS_PRIN] where acci_trb = 'Eliminar'"), QStringLiteral("0"));
}

} // namespace
} // namespace velmor::test
