// The vademecum import from its eight fixed-width files, without the window.
#include "clinical/vademecum/logic/vademecum.h"

#include "clinical/vademecum/vademecumfixtures.h"
#include "core/sqlexec.h"
#include "support/dbtest.h"

#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using vademecum::line;

// Checks the vademecum import at two levels: the helpers that cut codes, numbers, dates and text
// out of a fixed-width line, and the whole run from a folder to the tables. Import tests write
// files to a temporary folder, run Impo_vad and compare the tables as joined text. The folder and
// the tables keep their contents between two runs in one test, which is how updates are told from
// first loads. Field positions count from 1.
TEST(VademecumFields, ReadAsTheFilesWriteThem)
{
    // A blank inside a code becomes a 0, so "12 4" gives 1204, and a short text is not filled up
    // to the length asked. In the next case the X stands at position 8, outside the seven read.
    EXPECT_EQ(Vade_cod(QStringLiteral("12 4"), 1, 7), QStringLiteral("1204"));
    EXPECT_EQ(Vade_cod(QStringLiteral("       X"), 1, 7), QStringLiteral("0000000"));

    // Values are compared as text, so no rounding can hide a lost decimal. Blanks are dropped even
    // between figures, reading stops at the first other character ("  7A" gives 7), and a field
    // without a number gives 0.
    struct Number {
        const char* text;
        const char* value;
    } numbers[] = {{"   0001234.56", "1234.56"}, {"12.5", "12.5"}, {"ABC", "0"}, {"", "0"}, {"  7A", "7"},
                   {"1 234.5", "1234.5"},        {".5", "0.5"},    {"-3", "-3"}};
    for (const Number& n : numbers)
        EXPECT_EQ(Vade_val(QString::fromLatin1(n.text)), QString::fromLatin1(n.value)) << n.text;

    // Leading zeros are part of the number and stay. A field that is blank, all zeros or not made
    // of figures counts as absent and gives Null.
    EXPECT_EQ(Vade_nro(QStringLiteral("   01234"), 1, 8), QVariant(QStringLiteral("01234")));
    EXPECT_TRUE(Vade_nro(QStringLiteral("00000000"), 1, 8).isNull());
    EXPECT_TRUE(Vade_nro(QStringLiteral("        "), 1, 8).isNull());
    EXPECT_TRUE(Vade_nro(QStringLiteral("X1234567"), 1, 8).isNull());

    // Dates are written yymmdd. Years up to 29 fall in the 2000s and from 30 in the 1900s: 291231
    // is in 2029 and 300101 in 1930. A day or month that does not exist gives Null, not a
    // neighbouring date.
    struct Moment {
        const char* field;
        QDate date; // invalid: Null
    } moments[] = {
        {"070310", QDate(2007, 3, 10)},
        {"991231", QDate(1999, 12, 31)},
        {"291231", QDate(2029, 12, 31)},
        {"300101", QDate(1930, 1, 1)},
        {"070231", QDate()},
        {"  0703", QDate()},
        {"", QDate()},
        {"07AB10", QDate()},
        {"070010", QDate()},
    };
    for (const Moment& m : moments) {
        // Fills the field up to six characters with blanks, as it would stand in a fixed-width
        // line, so the empty case is read as six blanks.
        const QVariant v = Vade_fch(QString::fromLatin1(m.field).leftJustified(6, QLatin1Char(' ')), 1);
        if (m.date.isValid())
            EXPECT_EQ(v.toDateTime(), QDateTime(m.date, QTime(0, 0))) << m.field;
        else
            EXPECT_TRUE(v.isNull()) << m.field;
    }
    // These bytes are Windows-1252. Read as Latin-1, 0x92 and 0x80 would become control characters
    // in place of the apostrophe and the euro sign.
    EXPECT_EQ(Vade_txt(QByteArray("\x92\xD1\x80")), QStringLiteral("’Ñ€"));
}

class VademecumImport : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        vademecum::clear();
    }

    // Empties counts first, so a second run in the same test reports only its own files. The
    // callback gives the rows kept per file, under the file's name. With complete set, withdrawn
    // medicines are loaded too.
    VadeResult run(bool complete = false)
    {
        counts.clear();
        return Impo_vad(dir.path(), complete, [this](const VadeFile& f, int kept) { counts[f.name] = kept; });
    }

    // Puts a whole result in one string, with | between cells and a line break between rows. Null
    // shows as <null>, so it cannot be taken for an empty text. The order is that of the query,
    // which must sort when it returns several rows.
    static QString joined(const QString& sql)
    {
        Recordset rs = Abre_rst(sql);
        QStringList rows;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i)
                cells << (rs.isNull(i) ? QStringLiteral("<null>") : rs.text(i));
            rows << cells.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char('\n'));
    }

    // Each test gets its own folder, so only the files that the test writes are there to be found.
    QTemporaryDir dir;
    QMap<QString, int> counts;
};

TEST_F(VademecumImport, LoadsTheEightFilesAndMakesOneChargePerPresentation)
{
    vademecum::writeSample(dir.path());
    const VadeResult r = run();
    ASSERT_TRUE(r.ok) << qPrintable(r.error);
    // One charge per presentation: two for 0012345 and one for 0012346.
    EXPECT_EQ(r.charges, 3);
    const QMap<QString, int> expected{{"baspro.txt", 2}, {"baspre.txt", 3}, {"basprc.txt", 3}, {"basate.txt", 2},
                                      {"basatp.txt", 3}, {"basdro.txt", 2}, {"basdp.txt", 2},  {"baslab.txt", 1}};
    EXPECT_EQ(counts, expected);

    EXPECT_EQ(joined("select m.medi_med, m.nomb_med, m.esta_med, d.labo_mdd, d.orig_mdd, d.psic_mdd, d.estu_mdd, "
                     "d.vent_mdd from [MEDICAME_PRIN] m join [MEDICAME_DETA] d on d.medi_mdd = m.medi_med "
                     "order by 1"),
              QStringLiteral("0012345|ASPIRINA|<null>|00042|N|N|N|R\n"
                             "0012346|IBUPROFENO ÑANDÚ|<null>|00000|I|2|1|L")); // withdrawn one left out
    EXPECT_EQ(joined("select medi_mes, prsn_mes, nomb_mes, troq_mes, barr_mes, pami_mes, esta_mes "
                     "from [MEDICAME_PRES] order by 1, 2"),
              QStringLiteral("0012345|01|COMP X 20|00001234|77912345678|S|<null>\n"
                             "0012345|02|JARABE|<null>|<null>|<null>|A\n"
                             "0012346|01|GRAGEAS|<null>|<null>|<null>|<null>"));
    // A missing price is stored as 0.00 but a missing date as Null, so a price row exists for each
    // presentation.
    EXPECT_EQ(joined("select medi_mep, prsn_mep, prec_mep::text, to_char(fech_mep, 'DD/MM/YYYY HH24:MI') "
                     "from [MEDICAME_PREC] order by 1, 2"),
              QStringLiteral("0012345|01|1234.56|10/03/2007 00:00\n"
                             "0012345|02|0.00|<null>\n"
                             "0012346|01|12.50|<null>"));
    EXPECT_EQ(joined("select tera_ter, nomb_ter, esta_ter from [TERAPEUT_PRIN] order by 1"),
              QStringLiteral("0001|ANALGÉSICO|<null>\n0002|ANTIINFLAMATORIO|B")); // a withdrawn action comes in
    EXPECT_EQ(joined("select medi_met, tera_met, espe_met, vias_met, mios_met, impo_met from [MEDICAME_TERA] "
                     "order by 1, 2"),
              QStringLiteral("0012345|0001|500 mg|ORAL|COMP|1\n0012346|0001|<null>|<null>|<null>|2\n"
                             "0012346|0002|<null>|<null>|<null>|1"));
    EXPECT_EQ(joined("select drog_dro, nomb_dro from [DROGAS_PRIN] order by 1"),
              QStringLiteral("0101|ÁCIDO ACETILSALICÍLICO\n0102|IBUPROFENO"));
    EXPECT_EQ(joined("select medi_meg, drog_meg, espe_meg, impo_meg from [MEDICAME_DROG] order by 1"),
              QStringLiteral("0012345|0101|500   |1\n0012346|0102|<null>|1"));
    EXPECT_EQ(joined("select labo_lab, nomb_lab from [LABORATO_PRIN]"), QStringLiteral("00042|BAYERN’S"));

    // The charge's code is the medicine and the presentation joined by a dash, its name the two
    // names joined by **, and its alternative code the bar code. The last column checks that each
    // charge has one row in CARGOS_DETA.
    EXPECT_EQ(joined("select c.carg_crg, c.nomb_crg, c.tcrg_crg, c.expl_crg, c.alte_crg, c.anul, "
                     "(select count(*) from [CARGOS_DETA] d where d.carg_rgt = c.carg_rgt) "
                     "from [CARGOS_PRIN] c where c.tcrg_crg = 'M' order by 1"),
              QStringLiteral("0012345-01|ASPIRINA ** COMP X 20|M|1|77912345678|<null>|1\n"
                             "0012345-02|ASPIRINA ** JARABE|M|1|<null>|<null>|1\n"
                             "0012346-01|IBUPROFENO ÑANDÚ ** GRAGEAS|M|1|<null>|<null>|1"));
}

TEST_F(VademecumImport, ASecondRunUpdatesRowsAndKeepsTheCharges)
{
    vademecum::writeSample(dir.path());
    ASSERT_TRUE(run().ok);
    // Each pair is a start position and the text placed there. Only two files are rewritten; the
    // other six stay in the folder and are loaded again. 0012346 is no longer in this file, yet
    // its row must remain.
    vademecum::write(dir.path(), QStringLiteral("baspro.txt"),
                     {line({{1, "0012345"}, {8, "ASPIRINA FORTE"}}),
                      line({{1, "0099999"}, {8, "RETIRADO"}, {49, "00042"}, {58, "B"}})});
    vademecum::write(dir.path(), QStringLiteral("basprc.txt"),
                     {line({{1, "0012345"}, {9, "01"}, {12, "1234567890,9"}, {26, "080101"}})});
    // A complete run, so the medicine marked B, which the first run would leave out, is stored
    // with its mark.
    const VadeResult again = run(true);
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.charges, 0); // the withdrawn medicine has no presentation
    EXPECT_EQ(joined("select medi_med, nomb_med, esta_med from [MEDICAME_PRIN] order by 1"),
              QStringLiteral("0012345|ASPIRINA FORTE|<null>\n0012346|IBUPROFENO ÑANDÚ|<null>\n0099999|RETIRADO|B"));
    // A blank field overwrites: the laboratory goes back to zeros; the new medicine gets its details.
    EXPECT_EQ(joined("select medi_mdd, labo_mdd from [MEDICAME_DETA] order by 1"),
              QStringLiteral("0012345|00000\n0012346|00000\n0099999|00042"));
    EXPECT_EQ(joined("select prec_mep::text from [MEDICAME_PREC] where medi_mep = '0012345' and prsn_mep = '01'"),
              QStringLiteral("1234567890.90")); // the widest price the column holds
    // The medicine is now called ASPIRINA FORTE, but the charge made by the first run keeps its
    // name: a later run adds missing charges and leaves the existing ones alone.
    EXPECT_EQ(joined("select nomb_crg from [CARGOS_PRIN] where carg_crg = '0012345-01'"),
              QStringLiteral("ASPIRINA ** COMP X 20"));
    EXPECT_EQ(joined("select count(*) from [CARGOS_PRIN] where tcrg_crg = 'M'"), QStringLiteral("3"));
}

TEST_F(VademecumImport, AMedicineWithoutDetailsGetsNoneFromTheImport)
{
    // The medicine is stored without a MEDICAME_DETA row. The import updates its name but adds no
    // details, whereas in the test above a medicine new to the table did get them.
    ASSERT_TRUE(Grab_sql("insert into [MEDICAME_PRIN] (medi_med, nomb_med) values ('0012345', 'VIEJO')"));
    vademecum::write(dir.path(), QStringLiteral("baspro.txt"), {line({{1, "0012345"}, {8, "NUEVO"}, {49, "00042"}})});
    ASSERT_TRUE(run().ok);
    EXPECT_EQ(joined("select nomb_med from [MEDICAME_PRIN]"), QStringLiteral("NUEVO"));
    EXPECT_EQ(joined("select count(*) from [MEDICAME_DETA]"), QStringLiteral("0"));
}

TEST_F(VademecumImport, AShortOrOutOfRangeLineIsToldWithItsNumberAndNothingIsWritten)
{
    struct Case {
        const char* file;
        QStringList lines;
        const char* error;
    } cases[] = {
        {"baspre.txt",
         {line({{1, "0012345"}, {9, "03"}, {11, "OTRA"}}), QString(), QStringLiteral("0012345 0")},
         "Registro Incompleto en la Línea 3 del Archivo baspre.txt !!"},
        {"basatp.txt", {QStringLiteral(" 0001001234")}, "Registro Incompleto en la Línea 1 del Archivo basatp.txt !!"},
        {"basprc.txt",
         {line({{1, "0012345"}, {9, "01"}, {12, "1234567890123"}})},
         "Precio Fuera de Rango en la Línea 1 del Archivo basprc.txt !!"},
        {"basprc.txt",
         {line({{1, "0012345"}, {9, "01"}, {12, "12345678901"}})},
         "Precio Fuera de Rango en la Línea 1 del Archivo basprc.txt !!"},
    };
    for (const Case& c : cases) {
        vademecum::clear();
        vademecum::writeSample(dir.path());
        // Replaces one file of the sample, so it must follow writeSample. The other seven are
        // good, and the zero counts below show that nothing from them stays either.
        vademecum::write(dir.path(), QString::fromLatin1(c.file), c.lines);
        const VadeResult r = run();
        EXPECT_FALSE(r.ok) << c.file;
        EXPECT_EQ(r.error, QString::fromUtf8(c.error));
        for (const char* t : {"MEDICAME_PRIN", "MEDICAME_DETA", "MEDICAME_PRES", "TERAPEUT_PRIN", "LABORATO_PRIN"})
            EXPECT_EQ(joined(QStringLiteral("select count(*) from [%1]").arg(QLatin1String(t))), QStringLiteral("0"))
                << t;
        EXPECT_EQ(joined("select count(*) from [CARGOS_PRIN] where tcrg_crg = 'M'"), QStringLiteral("0"));
    }
}

TEST_F(VademecumImport, AFolderWithoutFilesChangesNothingButMakesMissingCharges)
{
    // A medicine and a presentation without names or a charge. The run reads no file and still
    // makes the charge 0000001-01, so charges come from the tables and not from the lines just
    // read.
    ASSERT_TRUE(Grab_sql("insert into [MEDICAME_PRIN] (medi_med) values ('0000001')"));
    ASSERT_TRUE(Grab_sql("insert into [MEDICAME_PRES] (medi_mes, prsn_mes) values ('0000001', '01')"));
    const VadeResult r = run();
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(counts.isEmpty());
    EXPECT_EQ(r.charges, 1);
    // Without names the charge is still made, named after its code.
    EXPECT_EQ(joined("select carg_crg, nomb_crg from [CARGOS_PRIN] where tcrg_crg = 'M'"),
              QStringLiteral("0000001-01|0000001-01"));
}

TEST_F(VademecumImport, FileNamesAreFoundInAnyLetterCaseAndEndAtAnEndOfFileMark)
{
    // The character 0x1A ends the file, so 00043 after it is never read and the count is 1. The
    // count is reported under the lower-case name although the file is written in capitals.
    vademecum::write(dir.path(), QStringLiteral("BASLAB.TXT"),
                     {line({{2, "00042"}, {7, "BAYER"}}), QString(QChar(0x1A)), line({{2, "00043"}, {7, "OTRO"}})});
    ASSERT_TRUE(run().ok);
    EXPECT_EQ(counts.value(QStringLiteral("baslab.txt")), 1);
    EXPECT_EQ(joined("select nomb_lab from [LABORATO_PRIN]"), QStringLiteral("BAYER"));
}

} // namespace
} // namespace velmor::test
