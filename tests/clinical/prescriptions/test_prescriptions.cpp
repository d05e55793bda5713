// Prescriptions and their "REC" charges as the prescription form writes them, the prescription an
// attention raises keeping its charges, and the medicines each coverage authorises.
#include "clinical/attentions/logic/attentions.h"
#include "clinical/attentions/logic/attentionsections.h"
#include "clinical/prescriptions/logic/prescriptions.h"

#include "clinical/atensectionfixtures.h"
#include "core/recordset.h"
#include "support/dbtest.h"

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Runs a query and flattens each record into one string, its cells joined by '|', so that a whole
// result set compares with a literal QStringList. Null becomes "-" while an empty text gives an
// empty cell, so "2|-|-" and "2||" are different results. The cells are trimmed, so trailing
// blanks in a column cannot make a comparison fail. Records stay in the order the query yields
// them, so a query of several rows needs its own order by.
QStringList rows(const QString& sql)
{
    QStringList list;
    for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.fieldCount(); ++i)
            cells.append(rs.isNull(i) ? QStringLiteral("-") : rs.text(i).trimmed());
        list.append(cells.join(QLatin1Char('|')));
    }
    return list;
}

// Fixture with two charge codes and one coverage, patient and professional, on top of a
// four-medicine vademecum. Many checks count a whole table without a filter, so the tables cleared
// in SetUp have to start empty for the expected numbers to hold.
class Prescriptions : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        atensections::clearSectionTables();
        // Charges go before their heads and presentations before their medicines, so no delete
        // leaves a row pointing at one already gone.
        for (const char* t : {"ARANCELA_CARG", "ARANCELA_PRIN", "OBRASOCI_MEDI", "MEDICAME_PRES", "MEDICAME_PRIN"})
            Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        // The medicines differ in presentations: IBUPROFENO 400 has one with both codes filled,
        // AMOXICILINA two without them, DICLOFENAC and BUSCAPINA none. The export and range tests
        // depend on this spread.
        Grab_sql("insert into [MEDICAME_PRIN] (medi_med, nomb_med) values ('0000001', 'IBUPROFENO 400'), "
                 "('0000002', 'AMOXICILINA'), ('0000003', 'DICLOFENAC'), ('0000004', 'BUSCAPINA')");
        Grab_sql("insert into [MEDICAME_PRES] (medi_mes, prsn_mes, nomb_mes, troq_mes, barr_mes) values "
                 "('0000001', '01', 'COMP X 10', '12345678', '7791234567890'), ('0000002', '01', 'CAPS X 16', "
                 "Null, Null), ('0000002', '02', 'SUSPENSION', Null, Null)");
        // Only these two charge codes are replaced; other rows of CARGOS_PRIN stay.
        Grab_sql("delete from [CARGOS_PRIN] where carg_crg in ('RC01', 'RC02')");
        Grab_sql("insert into [CARGOS_PRIN] (carg_crg, tcrg_crg, nomb_crg) values ('RC01', 'M', 'RECETA'), "
                 "('RC02', 'O', 'SELLADO')");
        // The coverage comes first because the patient row takes its key.
        coverage = fixture::coverage({.code = "OSRC"});
        patient = fixture::patient({.number = "R0000001", .coverage = coverage});
        professional = atensections::professional("MEDR", "MEDICA RECETA");
    }

    // A prescription with mixed case, trailing blanks and gaps, so that what is stored differs
    // visibly from what was entered. Each call returns a fresh copy that a test can alter.
    Prescription sample() const
    {
        Prescription p;
        p.patient = QStringLiteral("R0000001");
        p.professional = QStringLiteral("MEDR");
        p.presumptive = QStringLiteral("faringitis ");
        p.detail = QStringLiteral("Tomar con agua  ");
        p.detailRich = QStringLiteral("<p>Tomar con agua</p>");
        p.date = QDate(2026, 5, 2);
        p.lines = {{1, "0000001", "01", {}, "1 cada 8 hs "},
                   {2, {}, {}, "crema 'x'", {}},
                   {4, "0000002", {}, {}, "1 por dia"}};
        // The fields are charge code, quantity as typed, coverage key, plan and professional code.
        // RC02 has a blank quantity, which is stored as 0, and no plan or professional, which are
        // stored as Null.
        p.chargeLines = {{"RC01", "2", coverage, "A", "MEDR"}, {"RC02", "", coverage, {}, {}}};
        return p;
    }

    // These are table keys, while sample() names the patient and the professional by code; the
    // checks on stored rows therefore also prove that the codes were resolved to keys.
    int coverage = 0, patient = 0, professional = 0;
};

TEST_F(Prescriptions, TheFirstIsNumberedOneWithItsLinesAndRecCharges)
{
    // Step 1 asks for the number a new prescription would get and step 0 for the latest one. With
    // no prescriptions these are 00000001 and 00000000.
    EXPECT_EQ(Rece_ult(1), QStringLiteral("00000001"));
    EXPECT_EQ(Rece_ult(0), QStringLiteral("00000000"));
    QString number;
    // Rece_nue already stores the row: further down, the second number is the latest as soon as it
    // is taken, before any Rece_grb. Rece_grb then fills the row of that key.
    const int key = Rece_nue(&number);
    ASSERT_GT(key, 0);
    EXPECT_EQ(number, QStringLiteral("00000001"));
    ASSERT_TRUE(Rece_grb(key, sample(), QStringLiteral("PEREZ")));

    // The diagnosis is stored in upper case here, and the date is reduced to S or N because only
    // its presence matters.
    EXPECT_EQ(rows(QStringLiteral("select rece_rec, paci_rgt, prof_rgt, diag_rec_pres, usua_rec, altabaja, "
                                  "case when fech_rec is null then 'N' else 'S' end from [RECETAS_PRIN]")),
              QStringList{QStringLiteral("00000001|%1|%2|FARINGITIS|PEREZ|PEREZ|S").arg(patient).arg(professional)});
    EXPECT_EQ(rows("select deta_red from [RECETAS_DETA]"), QStringList{"Tomar con agua"});
    EXPECT_EQ(rows("select secu_rem, medi_rem, prsn_rem, deta_rem, dosi_rem from [RECETAS_MEDI] order by secu_rem"),
              (QStringList{"1|0000001|01|-|1 CADA 8 HS", "2|-|-|CREMA 'X'|-", "4|0000002|-|-|1 POR DIA"}));
    // The charge head points back to the prescription through cmpr_rgt and is dated with the
    // prescription's own date, 2 May, day first.
    EXPECT_EQ(rows(QStringLiteral("select tcmp_ara, cmpr_rgt, paci_rgt, usua_ara, fech_ara from [ARANCELA_PRIN]")),
              QStringList{QStringLiteral("REC|%1|%2|PEREZ|02/05/2026").arg(key).arg(patient)});
    // Charges hold keys, so the join brings the charge code back for comparison.
    EXPECT_EQ(rows(QStringLiteral("select c.secu_arg, k.carg_crg, c.cant_arg, c.obra_rgt, c.plan_arg, c.prof_rgt "
                                  "from [ARANCELA_CARG] c join [CARGOS_PRIN] k on k.carg_rgt = c.carg_rgt "
                                  "order by c.secu_arg")),
              (QStringList{QStringLiteral("1|RC01|2|%1|A|%2").arg(coverage).arg(professional),
                           QStringLiteral("2|RC02|0|%1|-|-").arg(coverage)}));
    // Saving also copies the diagnosis to the patient, and there it keeps the case in which it was
    // typed.
    EXPECT_EQ(rows(QStringLiteral("select diag_pac_pres from [PACIENTE_PRIN] where paci_rgt = %1").arg(patient)),
              QStringList{"faringitis"});

    // The next one takes the highest number plus one; the latest is reachable with step 0.
    QString second;
    ASSERT_GT(Rece_nue(&second), 0);
    EXPECT_EQ(second, QStringLiteral("00000002"));
    EXPECT_EQ(Rece_ult(0), QStringLiteral("00000002"));
    EXPECT_EQ(Rece_key(QStringLiteral("00000001")), key);
    // A typed number is padded with zeros to eight digits; text that is not a number gives eight
    // zeros.
    EXPECT_EQ(Rece_och(QStringLiteral("12")), QStringLiteral("00000012"));
    EXPECT_EQ(Rece_och(QStringLiteral("X")), QStringLiteral("00000000"));
}

TEST_F(Prescriptions, RewritingKeepsLineRecordsAndReplacesOrKeepsTheCharges)
{
    const int key = Rece_nue(nullptr);
    ASSERT_TRUE(Rece_grb(key, sample(), QStringLiteral("PEREZ")));
    Grab_sql("update [RECETAS_MEDI] set resu_rem = 'ENTREGADO' where secu_rem in (1, 4)");

    Prescription p = sample();
    p.lines[2].code = QStringLiteral("0000003");
    p.charges = false; // the charges frame hidden by the user's layout: the charges stay
    ASSERT_TRUE(Rece_grb(key, p, QStringLiteral("PEREZ")));
    EXPECT_EQ(rows("select secu_rem, medi_rem, resu_rem from [RECETAS_MEDI] order by secu_rem"),
              (QStringList{"1|0000001|ENTREGADO", "2|-|-", "4|0000003|-"}));
    EXPECT_EQ(rows("select count(*) from [ARANCELA_CARG]"), QStringList{"2"});

    // An empty list with charges set to true means that the user removed them, so the head goes as
    // well. With false, the same list would have left them alone.
    p.charges = true;
    p.chargeLines.clear();
    ASSERT_TRUE(Rece_grb(key, p, QStringLiteral("PEREZ")));
    EXPECT_EQ(rows("select count(*) from [ARANCELA_PRIN]"), QStringList{"0"});
    EXPECT_EQ(rows("select count(*) from [ARANCELA_CARG]"), QStringList{"0"});

    // A quantity that the column cannot hold is refused before anything of the charges is written.
    scriptedUi().expect(QStringLiteral("Cantidad Fuera de Rango en el Cargo RC01 (Máximo 32767) !!"));
    // 40000 is above 32767, the largest value of a signed 16-bit column. The message is announced
    // before the call because it appears during the save, which then answers false.
    p.chargeLines = {{"RC01", "40000", coverage, {}, {}}};
    EXPECT_FALSE(Rece_grb(key, p, QStringLiteral("PEREZ")));
}

TEST_F(Prescriptions, ACancelledPrescriptionsChargesAreNotBillableAndDeletingRemovesEverything)
{
    const int key = Rece_nue(nullptr);
    ASSERT_TRUE(Rece_grb(key, sample(), QStringLiteral("PEREZ")));
    // Whether a charge is billable depends on its head: anul is read from ARANCELA_PRIN, not from
    // the charge row.
    const QString billable = QStringLiteral("select count(*) from [ARANCELA_CARG] c join [ARANCELA_PRIN] a "
                                            "on a.aran_rgt = c.aran_rgt where a.anul is Null");
    // Rece_anu is a switch. This call fills anul on the prescription and on its charge head, and
    // the second call below empties both, which makes the two charges billable again.
    ASSERT_TRUE(Rece_anu(key));
    EXPECT_EQ(rows("select case when anul is null then 'N' else 'S' end from [RECETAS_PRIN]"), QStringList{"S"});
    EXPECT_EQ(rows(billable), QStringList{"0"});
    // Lines and charges themselves stay; a rewrite of the cancelled one keeps them out of billing.
    EXPECT_EQ(rows("select count(*) from [ARANCELA_CARG]"), QStringList{"2"});
    ASSERT_TRUE(Rece_grb(key, sample(), QStringLiteral("PEREZ")));
    EXPECT_EQ(rows(billable), QStringList{"0"});

    ASSERT_TRUE(Rece_anu(key));
    EXPECT_EQ(rows("select case when anul is null then 'N' else 'S' end from [RECETAS_PRIN]"), QStringList{"N"});
    EXPECT_EQ(rows(billable), QStringList{"2"});

    ASSERT_TRUE(Rece_bor(key));
    for (const char* t : {"RECETAS_PRIN", "RECETAS_DETA", "RECETAS_MEDI", "ARANCELA_PRIN", "ARANCELA_CARG"})
        EXPECT_EQ(rows(QStringLiteral("select count(*) from [%1]").arg(QLatin1String(t))), QStringList{"0"}) << t;
}

TEST_F(Prescriptions, TheAttentionsPrescriptionKeepsItsChargesWhenTheAttentionIsSavedAgain)
{
    const int attention =
        atensections::attention("00000009", patient, professional, QDateTime(QDate(2026, 3, 4), QTime(9, 30)));
    RaisedVoucher v;
    v.lines = {{1, "0000001", "01", {}, "1 cada 8 hs", {}, {}}};
    // This overload takes the attention's key, not the prescription's, and creates the
    // prescription when the attention has none; Rece_atn then finds its key.
    ASSERT_TRUE(velmor::Rece_grb(attention, v));
    const int key = Rece_atn(attention);
    ASSERT_GT(key, 0);
    // The raised voucher is saved without charges, so they are added directly, tied to the
    // prescription by its key.
    ASSERT_TRUE(Aran_grb({.origin = PrescriptionOrigin,
                          .voucher = key,
                          .patient = patient,
                          .date = "now()",
                          .user = "PEREZ",
                          .authorisedBy = {},
                          .authorisedAt = {}},
                         {{"RC01", "1", coverage, {}, {}}}, true));

    // Saving again must update the same prescription. If it were deleted and inserted anew, it
    // would get another key and the charge head would point at nothing.
    v.lines.append({2, {}, {}, "reposo", {}, {}, {}});
    ASSERT_TRUE(velmor::Rece_grb(attention, v));
    EXPECT_EQ(Rece_atn(attention), key);
    // The join counts only heads whose prescription still exists, so an orphaned head would show
    // up as 0 rather than 1.
    const QString owned = QStringLiteral("select count(*) from [ARANCELA_PRIN] a join [RECETAS_PRIN] r "
                                         "on r.rece_rgt = a.cmpr_rgt where a.tcmp_ara = 'REC'");
    EXPECT_EQ(rows(owned), QStringList{"1"});

    // Emptied: the prescription goes, and its charges with it.
    ASSERT_TRUE(velmor::Rece_grb(attention, RaisedVoucher{}));
    EXPECT_EQ(Rece_atn(attention), 0);
    EXPECT_EQ(rows("select count(*) from [ARANCELA_PRIN]"), QStringList{"0"});
    EXPECT_EQ(rows("select count(*) from [ARANCELA_CARG]"), QStringList{"0"});

    // A prescription whose charges are liquidated stays as it is.
    ASSERT_TRUE(velmor::Rece_grb(attention, v));
    const int again = Rece_atn(attention);
    ASSERT_TRUE(Aran_grb({.origin = PrescriptionOrigin,
                          .voucher = again,
                          .patient = patient,
                          .date = "now()",
                          .user = "PEREZ",
                          .authorisedBy = {},
                          .authorisedAt = {}},
                         {{"RC01", "1", coverage, {}, {}}}, true));
    // A value in liqu_rgt_obra marks the charge as liquidated. The same empty voucher that removed
    // the prescription earlier now returns true and leaves it in place under the same key.
    Grab_sql("update [ARANCELA_CARG] set liqu_rgt_obra = 7");
    ASSERT_TRUE(velmor::Rece_grb(attention, RaisedVoucher{}));
    EXPECT_EQ(Rece_atn(attention), again);
    EXPECT_EQ(rows(owned), QStringList{"1"});

    // The attention deleted: its prescription goes with its charges.
    ASSERT_TRUE(Aten_eli(attention));
    // The charge was still marked as liquidated, which holds back an emptied voucher but not the
    // deletion of the attention.
    EXPECT_EQ(rows("select count(*) from [RECETAS_PRIN]"), QStringList{"0"});
    EXPECT_EQ(rows("select count(*) from [ARANCELA_PRIN]"), QStringList{"0"});
    EXPECT_EQ(rows("select count(*) from [ARANCELA_CARG]"), QStringList{"0"});
}

TEST_F(Prescriptions, ThePrintDataHoldTheRowsOfTheTemplate)
{
    // Rece_imp needs the row of the user who saved the prescription, whose name goes into the
    // head. When usua_rec later names a user without a row, the whole head comes back empty.
    fixture::user({.code = "PEREZ", .name = "JUAN PEREZ"});
    const int key = Rece_nue(nullptr);
    ASSERT_TRUE(Rece_grb(key, sample(), QStringLiteral("PEREZ")));
    const PrescriptionPrint out = Rece_imp(QStringLiteral("00000001"));
    // The template reads the cells by position, so these sizes and the indexes below are a
    // contract with it.
    ASSERT_EQ(out.head.size(), 11);
    ASSERT_EQ(out.patient.size(), 25);
    EXPECT_EQ(out.head[0].toString(), QStringLiteral("00000001"));
    EXPECT_EQ(out.head[3].toString().trimmed(), QStringLiteral("MEDICA RECETA"));
    EXPECT_EQ(out.head[5].toString().trimmed(), QStringLiteral("JUAN PEREZ"));
    EXPECT_EQ(out.patient[0].toString().trimmed(), QStringLiteral("R0000001"));
    EXPECT_EQ(out.patient[10].toString().trimmed(), QStringLiteral("OSRC"));
    EXPECT_EQ(out.patient[19].toInt(), 0); // no birth date
    ASSERT_EQ(out.lines.size(), 3);
    // Each line gives medicine code, presentation, medicine name, presentation name, free text and
    // dose; what is Null in the table becomes an empty text here.
    EXPECT_EQ(out.lines[0], (QStringList{"0000001", "01", "IBUPROFENO 400", "COMP X 10", "", "1 CADA 8 HS"}));
    EXPECT_EQ(out.lines[1], (QStringList{"", "", "", "", "CREMA 'X'", ""}));
    // Its saving user gone: nothing to fill.
    Grab_sql("update [RECETAS_PRIN] set usua_rec = 'NADIE'");
    EXPECT_TRUE(Rece_imp(QStringLiteral("00000001")).head.isEmpty());
}

TEST_F(Prescriptions, ACoveragesListIsStoredExportedAndImportedBack)
{
    // The fields are code, name, presentation and presentation name. The names stay blank because
    // only the codes are stored. The order is not alphabetical and the last code has no medicine,
    // so storing and reading back give different lists.
    const QList<AuthorisedMedicine> grid{
        {"0000002", "", "02", ""}, {"0000001", "", "01", ""}, {"0000004", "", "", ""}, {"9999999", "", "", ""}};
    ASSERT_TRUE(Obme_grb(coverage, grid));
    EXPECT_EQ(rows(QStringLiteral("select secu_obm, medi_obm, prsn_obm from [OBRASOCI_MEDI] where obra_rgt = %1 "
                                  "order by secu_obm")
                       .arg(coverage)),
              (QStringList{"1|0000002|02", "2|0000001|01", "3|0000004|-", "4|9999999|-"}));
    // Read back by names; a line whose medicine is gone is not shown.
    QStringList names;
    // Reading sorts by medicine name (AMOXICILINA, BUSCAPINA, IBUPROFENO 400), not by the stored
    // sequence.
    for (const AuthorisedMedicine& m : Obme_lee(coverage))
        names << m.code + QLatin1Char(':') + m.presentationName;
    EXPECT_EQ(names, (QStringList{"0000002:SUSPENSION", "0000004:", "0000001:COMP X 10"}));

    // The export line has fixed widths: 6 for the code, 64 for the name, 2 for the presentation,
    // 64 for its name, 8 and 13 for the two codes, 157 in all. The names are looked up, since the
    // entry passes them blank. The seven-character code is cut to six, so 0000001 becomes 000000.
    const QString line = Obme_lin({"0000001", "", "01", ""});
    ASSERT_EQ(line.size(), 157);
    EXPECT_EQ(line.left(6), QStringLiteral("000000"));
    EXPECT_EQ(line.mid(6, 64).trimmed(), QStringLiteral("IBUPROFENO 400"));
    EXPECT_EQ(line.mid(70, 2), QStringLiteral("01"));
    EXPECT_EQ(line.mid(72, 64).trimmed(), QStringLiteral("COMP X 10"));
    EXPECT_EQ(line.mid(136, 8), QStringLiteral("12345678"));
    EXPECT_EQ(line.mid(144, 13), QStringLiteral("7791234567890"));
    // Without a presentation the columns from 70 on are filled with blanks, so the length stays
    // 157.
    const QString bare = Obme_lin({"0000004", "", "", ""});
    ASSERT_EQ(bare.size(), 157);
    EXPECT_TRUE(bare.mid(70).trimmed().isEmpty());

    // The import gives the whole code back from the six characters and the name.
    const AuthorisedMedicine back = Obme_par(line);
    // All four medicines share the six characters 000000, so it is the name in the line that
    // decides between them.
    EXPECT_EQ(back.code, QStringLiteral("0000001"));
    EXPECT_EQ(back.presentation, QStringLiteral("01"));
    EXPECT_EQ(back.presentationName.trimmed(), QStringLiteral("COMP X 10"));
    EXPECT_EQ(Obme_par(bare).code, QStringLiteral("0000004"));
    EXPECT_TRUE(Obme_par(bare).presentation.isEmpty());
    // An empty line is accepted and gives an entry without a code.
    EXPECT_TRUE(Obme_par(QString()).code.trimmed().isEmpty());
}

TEST_F(Prescriptions, TheRangeFillReplacesTheNamedRangeByTheVademecum)
{
    // The limits are compared with medicine names. B to C takes in BUSCAPINA but not DICLOFENAC,
    // and A to AZ takes in AMOXICILINA, whose stored presentation 01 gives way to both of its
    // presentations, 01 and 02.
    ASSERT_TRUE(Obme_grb(coverage, {{"0000002", "", "01", ""}, {"0000003", "", "", ""}}));
    // Writes each entry as code/presentation and keeps the order, so the comparisons check the
    // sorting by name too. A slash at the end means no presentation.
    auto codes = [](const QList<AuthorisedMedicine>& list) {
        QStringList out;
        for (const AuthorisedMedicine& m : list)
            out << m.code + QLatin1Char('/') + m.presentation;
        return out;
    };
    // B..C without presentations: BUSCAPINA added; AMOXICILINA and DICLOFENAC outside, kept.
    EXPECT_EQ(codes(Obme_ran(coverage, QStringLiteral("B"), QStringLiteral("C"), false)),
              (QStringList{"0000002/01", "0000004/", "0000003/"}));
    // With presentations, the kept line without one is dropped and a range medicine without any adds nothing.
    EXPECT_EQ(codes(Obme_ran(coverage, QStringLiteral("A"), QStringLiteral("AZ"), true)),
              (QStringList{"0000002/01", "0000002/02"}));
}

} // namespace
} // namespace velmor::test
