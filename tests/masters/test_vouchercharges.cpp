// The charge pair every clinical voucher writes: numbering, skipped and empty rows, the
// professional and coverage of a line, the admission the header names, and the rewrite of a
// reopened voucher.
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "masters/fixtures.h"
#include "masters/logic/vouchercharges.h"
#include "support/dbtest.h"
#include "support/scriptedui.h"

using namespace velmor;
using namespace velmor::test;

namespace {

class VoucherChargesDb : public RolledBackTest {
protected:
    void SetUp() override
    {
        // The base setup comes first, as the fixtures below write to the database.
        RolledBackTest::SetUp();
        using namespace fixture;
        // The key is kept because the lines name the coverage by it, and stored() turns it back
        // into the code VCOB.
        cover = coverage({.code = "VCOB"});
        plan(cover, "VP");
        charge({.code = "VC-1"});
        charge({.code = "VC-2"});
        professional("VPR1");
        pat = patient({.number = "VC0001"});
    }

    // The date is passed as an SQL literal, with its own quotes inside the string. Tests vary only
    // the key, so each can use a voucher of its own.
    VoucherCharges voucher(int key) const
    {
        return {QStringLiteral("ATE"), key, pat, QStringLiteral("'2026-03-04 10:00'"), QStringLiteral("RECEP"), {}, {}};
    }

    // Gives one string per stored line, in the order of its number, such as "1 VC-1 2 VCOB VP
    // VPR1". The professional is left joined so that a line without one still appears, with "-" in
    // its place.
    QStringList stored(int key) const
    {
        Recordset rs =
            Abre_rst(QStringLiteral("select d.secu_arg, c.carg_crg, d.cant_arg, coalesce(d.obra_rgt, 0), "
                                    "coalesce(d.plan_arg, '-'), coalesce(p.prof_prf, '-') from [ARANCELA_PRIN] h "
                                    "inner join [ARANCELA_CARG] d on d.aran_rgt = h.aran_rgt "
                                    "inner join [CARGOS_PRIN] c on c.carg_rgt = d.carg_rgt "
                                    "left join [PROFESIO_PRIN] p on p.prof_rgt = d.prof_rgt "
                                    "where h.tcmp_ara = 'ATE' and h.cmpr_rgt = %1 order by d.secu_arg")
                         .arg(key));
        QStringList rows;
        // The values go into a single arg() call, so a percent sign inside one of them is not
        // taken for a place marker.
        for (; !rs.eof(); rs.moveNext())
            rows << QStringLiteral("%1 %2 %3 %4 %5 %6")
                        .arg(rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(),
                             rs.field(3).toInt() == cover ? QStringLiteral("VCOB") : rs.field(3).toString(),
                             rs.field(4).toString(), rs.field(5).toString());
        return rows;
    }

    int headers(int key) const
    {
        return Rspt_sql(QStringLiteral("select count(*) from [ARANCELA_PRIN] where tcmp_ara = 'ATE' and cmpr_rgt = %1")
                            .arg(key))
            .toInt();
    }

    int cover = 0, pat = 0;
};

TEST_F(VoucherChargesDb, LinesAreNumberedInOrderWithoutGapsAndBlankValuesStoredAsNone)
{
    // The values of a line are charge, quantity, coverage, plan and professional. Quantities are
    // text, as an empty one must be accepted.
    const QList<VoucherChargeLine> lines{
        {"VC-1", "2", cover, "VP", "VPR1"},
        {"", "5", cover, "VP", "VPR1"}, // no charge: skipped
        {"VC-1", "", 0, "", "NONE"},    // same charge again; empty quantity, no coverage, unknown professional
        {"VC-2", "3", cover, "", ""},
    };
    // The save's activity window is told.
    const auto activity = frameHooks().activity;
    QStringList told;
    frameHooks().activity = [&](const QString& mode, const QString& line) { told << mode + QLatin1Char(' ') + line; };
    ASSERT_TRUE(Aran_grb(voucher(41), lines, false));
    frameHooks().activity = activity;
    // The window is told once for the whole save, not once per line.
    EXPECT_EQ(told, QStringList{QStringLiteral("A Transfiriendo Detalle de Cargos")});
    EXPECT_EQ(stored(41), (QStringList{"1 VC-1 2 VCOB VP VPR1", "2 VC-1 0 0 - -", "3 VC-2 3 VCOB - -"}));
    // The patient has no open admission here, so the header's admission is Null and shows as "-".
    EXPECT_EQ(Rspt_sql(QStringLiteral("select usua_ara || ' ' || to_char(fech_ara, 'YYYY-MM-DD HH24:MI') || ' ' || "
                                      "coalesce(inte_rgt::text, '-') || ' ' || coalesce(fech_ara_auto::text, '-') "
                                      "from [ARANCELA_PRIN] where tcmp_ara = 'ATE' and cmpr_rgt = 41")),
              QStringLiteral("RECEP 2026-03-04 10:00 - -"));
}

TEST_F(VoucherChargesDb, AVoucherWithoutChargeRowsHasNoHeader)
{
    // Having nothing to write is not a failure: the save returns true and leaves no header behind.
    ASSERT_TRUE(Aran_grb(voucher(42), {{"", "1", cover, "VP", ""}}, false));
    EXPECT_EQ(headers(42), 0);
}

// The header names the admission its voucher names, whatever the patient holds open now; a
// voucher that keeps none (an appointment) takes the patient's open one and keeps it when its
// charges are written again for him, not when they are written for another patient.
TEST_F(VoucherChargesDb, TheHeaderNamesTheVouchersAdmissionOrKeepsTheOneItNamed)
{
    // Creates an admission and also makes it the patient's open one, which is what a voucher
    // without an admission of its own falls back on.
    const auto stay = [](const char* number, int patient) {
        const int key = Rspt_sql(QStringLiteral("insert into [INTERNAC_PRIN] (inte_int, paci_rgt) values ('%1', %2) "
                                                "returning inte_rgt")
                                     .arg(QLatin1String(number))
                                     .arg(patient))
                            .toInt();
        Grab_sql(QStringLiteral("update [PACIENTE_PRIN] set inte_rgt = %1 where paci_rgt = %2").arg(key).arg(patient));
        return key;
    };
    const auto header = [](const char* origin, int key) {
        return Rspt_sql(QStringLiteral("select coalesce(inte_rgt::text, '-') from [ARANCELA_PRIN] where tcmp_ara = "
                                       "'%1' and cmpr_rgt = %2")
                            .arg(QLatin1String(origin))
                            .arg(key));
    };
    const int first = stay("00000077", pat);
    // The voucher's own row names the first admission, and its key is then used as the voucher
    // key, so the save can find that row.
    const int attention =
        Rspt_sql(QStringLiteral("insert into [ATENCION_PRIN] (aten_ate, paci_rgt, inte_rgt) values ('VC000001', %1, "
                                "%2) returning aten_rgt")
                     .arg(pat)
                     .arg(first))
            .toInt();
    const int other = fixture::patient({.number = "VC0002"});
    const int second = stay("00000078", other);
    // With the patient's open admission cleared, the first one can reach the header only through
    // the voucher.
    Grab_sql(QStringLiteral("update [PACIENTE_PRIN] set inte_rgt = Null where paci_rgt = %1").arg(pat));
    const QList<VoucherChargeLine> line{{"VC-1", "1", cover, "VP", ""}};

    ASSERT_TRUE(Aran_grb(voucher(attention), line, false));
    EXPECT_EQ(header("ATE", attention), QString::number(first));
    ASSERT_TRUE(Aran_grb(voucher(attention), line, true));
    EXPECT_EQ(header("ATE", attention), QString::number(first));

    // No row is created for this voucher, so its admission has to come from the patient, who has
    // the second one open.
    VoucherCharges slot{QStringLiteral("TUR"),   91, other, QStringLiteral("'2026-03-04 10:00'"),
                        QStringLiteral("RECEP"), {}, {}};
    ASSERT_TRUE(Aran_grb(slot, line, false));
    EXPECT_EQ(header("TUR", 91), QString::number(second));
    // Once the open admission is gone, the rewrite can get the second one only from the header it
    // replaces, so that has to be read before it is lost.
    Grab_sql(QStringLiteral("update [PACIENTE_PRIN] set inte_rgt = Null where paci_rgt = %1").arg(other));
    ASSERT_TRUE(Aran_grb(slot, line, true));
    EXPECT_EQ(header("TUR", 91), QString::number(second));
    // The new patient has no open admission, and the one kept belonged to the other patient, so
    // the header ends with none.
    slot.patient = pat;
    ASSERT_TRUE(Aran_grb(slot, line, true));
    EXPECT_EQ(header("TUR", 91), QStringLiteral("-"));
}

TEST_F(VoucherChargesDb, AReopenedVoucherReplacesItsChargesAndLosesThemAllWhenEmptied)
{
    ASSERT_TRUE(Aran_grb(voucher(44), {{"VC-1", "1", cover, "VP", ""}, {"VC-2", "1", cover, "VP", ""}}, false));
    ASSERT_TRUE(Aran_grb(voucher(44), {{"VC-2", "4", cover, "VP", "VPR1"}}, true));
    EXPECT_EQ(stored(44), QStringList{"1 VC-2 4 VCOB VP VPR1"});
    EXPECT_EQ(headers(44), 1);
    ASSERT_TRUE(Aran_grb(voucher(44), {}, true));
    EXPECT_EQ(headers(44), 0);
    // Lines left without a header would not show in stored(), which joins through the header, so
    // they are counted directly, over the whole table.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [ARANCELA_CARG] d where not exists "
                                      "(select 1 from [ARANCELA_PRIN] h where h.aran_rgt = d.aran_rgt)"))
                  .toInt(),
              0);
}

TEST_F(VoucherChargesDb, AQuantityASmallIntegerCannotHoldIsRefusedBeforeAnythingIsWritten)
{
    // The first line is valid on purpose: a save that checked each line only as it wrote it would
    // already have stored something. 32768 is one more than a signed 16-bit integer holds.
    const QList<VoucherChargeLine> lines{{"VC-1", "1", cover, "VP", ""}, {"VC-2", "32768", cover, "VP", ""}};
    // The result is the zero-based position of the offending line, here the second, or -1 when
    // every quantity fits, as with 32767.
    EXPECT_EQ(Cant_ctr(lines), 1);
    EXPECT_EQ(Cant_ctr({{"VC-1", "32767", cover, "VP", ""}}), -1);
    scriptedUi().expect("Cantidad Fuera de Rango en el Cargo VC-2 (Máximo 32767) !!");
    EXPECT_FALSE(Aran_grb(voucher(45), lines, false));
    EXPECT_EQ(headers(45), 0);
}

} // namespace
