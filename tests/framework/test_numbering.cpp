// Record numbering and the tax id check.
#include "framework/numbering.h"

#include "core/sqlexec.h"
#include "framework/convert.h"
#include "support/casenames.h"
#include "support/dbtest.h"

#include <QApplication>
#include <QLineEdit>
#include <QThread>

#include <atomic>

using namespace velmor;
using velmor::test::scriptedUi;

namespace {

// Checks how numbers are consulted, taken and given back against a real database, then how a
// proposed number is marked on its box, and finally the tax id check. The numbering tests share
// numerator T041, which SetUp puts back to 41, so the expected values are 42, 43 and so on.
// Several paths lead to that one row: an entity type, a data type and a document type. The
// proposal and tax id tests need just a line edit and no rows.
class Numbering : public velmor::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Grab_sql("delete from [NUMERADO_PRIN] where nume_num in ('T041', 'TNUL')");
        Grab_sql("delete from [TIPOENTI_PRIN] where tent_ten in ('TCL', 'TSN', 'TNU')");
        Grab_sql("delete from [TIPODATO_PRIN] where area_tdt = 'ART' and tdat_tdt = 'TAR'");
        Grab_sql("insert into [NUMERADO_PRIN] (nume_num, ulti_num) values ('T041', 41)");
        // A numerator row that exists but has never issued a number.
        Grab_sql("insert into [NUMERADO_PRIN] (nume_num, ulti_num) values ('TNUL', Null)");
        Grab_sql("insert into [TIPOENTI_PRIN] (tent_ten, nume_ten) values ('TCL', 'T041')");
        // A type whose numerator is just blanks must count as having none.
        Grab_sql("insert into [TIPOENTI_PRIN] (tent_ten, nume_ten) values ('TSN', '    ')");
        Grab_sql("insert into [TIPOENTI_PRIN] (tent_ten, nume_ten) values ('TNU', 'TNUL')");
        Grab_sql("insert into [TIPODATO_PRIN] (area_tdt, tdat_tdt, nume_tdt) values ('ART', 'TAR', 'T041')");
    }
    // Reads the stored number past Nume_ult, so a test can tell a consult, which leaves 41, from a
    // take, which writes 42.
    QString last() { return Rspt_sql("select ulti_num from [NUMERADO_PRIN] where nume_num = 'T041'"); }
};

TEST_F(Numbering, ConsultWritesNothingAndTakeAdvances)
{
    EXPECT_EQ(Nume_ult("ENT", "TSN", "", "C"), "") << "no numerator governs";
    EXPECT_EQ(Nume_ult("ENT", "XXX", "", "S"), "");
    EXPECT_EQ(Nume_ult("ENT", "TCL", "", "C"), "41");
    EXPECT_EQ(last(), "41");
    EXPECT_EQ(Nume_ult("ENT", "TCL", "", "S"), "42");
    EXPECT_EQ(last(), "42");
    // TAR points at T041 too, so it continues from the 42 just taken for TCL.
    EXPECT_EQ(Nume_ult("ART", "TAR", "", "S"), "43") << "data types of the area share the numerator";
    EXPECT_EQ(Nume_ult("ART", "TAR", "", "X"), "");
    EXPECT_EQ(Nume_ult("ENT", "TNU", "", "C"), "");
    EXPECT_EQ(Nume_ult("ENT", "TNU", "", "S"), "1") << "a numerator without a last number starts at 1";
}

// Two workstations propose the same code; the one that saves second gets the next number.
TEST_F(Numbering, ProposalTakenMeanwhileGivesTheNextNumber)
{
    // A consult returns the last number used, 41, so the proposal is that plus one. Nothing is
    // reserved by it.
    const int proposedHere = Nume_ult("ENT", "TCL", "", "C").toInt() + 1;
    auto other = velmor::test::adminConnection(velmor::test::testDatabase());
    // The other connection moves the row from 41 to 42 and commits at once, so the take below must
    // start from the stored 42 and not from the proposal.
    ASSERT_TRUE(other->exec("update numerado_prin set ulti_num = ulti_num + 1 where nume_num = 'T041'").ok());
    const QString taken = Nume_ult("ENT", "TCL", "", "S");
    EXPECT_EQ(proposedHere, 42);
    EXPECT_EQ(taken, "43");
}

// A second saver that holds the numerator row makes the take wait, never repeat a number.
TEST_F(Numbering, ConcurrentTakesNeverRepeat)
{
    auto other = velmor::test::adminConnection(velmor::test::testDatabase());
    ASSERT_TRUE(other->exec("begin").ok());
    // The update stays uncommitted, so this connection holds the row lock with 42 in it. A take
    // that read the row without waiting would see 41 and hand out 42 again.
    auto r = other->exec("update numerado_prin set ulti_num = ulti_num + 1 where nume_num = 'T041' returning ulti_num");
    ASSERT_TRUE(r.ok());
    const QString theirs = QString::fromUtf8(r.rawAt(0, 0));
    std::atomic<bool> committed = false;
    QThread* t = QThread::create([&] {
        // The delay lets the main thread reach its take while the row is still locked; the commit
        // then releases it.
        QThread::msleep(300);
        committed = other->exec("commit").ok();
    });
    t->start();
    const QString mine = Nume_ult("ENT", "TCL", "", "S");
    // The thread must have ended before it is deleted, before `committed` is read and before
    // `other` goes out of scope.
    t->wait();
    delete t;
    EXPECT_TRUE(committed);
    EXPECT_EQ(theirs, "42");
    EXPECT_EQ(mine, "43");
}

TEST_F(Numbering, NumbersUsedByHandArePassedOver)
{
    // The callback says whether a number is already in use. From 41 the take tries 42 and 43, both
    // refused, and settles on 44.
    const QString n = Nume_ult("ENT", "TCL", "", "S", [](const QString& x) { return x == "42" || x == "43"; });
    EXPECT_EQ(n, "44");
    // With every number in use the search has to end by itself, with this message and an empty
    // result.
    scriptedUi().expect("No Hay Números Libres en el Numerador T041 !!");
    EXPECT_EQ(Nume_ult("ENT", "TCL", "", "S", [](const QString&) { return true; }), "");
}

TEST_F(Numbering, NumeCmpCallsTheServerFunction)
{
    if (Rspt_sql("select count(*) from pg_proc where proname = 'numecomp_actu'") == "0")
        GTEST_SKIP() << "NUMECOMP_ACTU is not in the template environment";
    Grab_sql("delete from [TIPOCOMP_PRIN] where tcom_tcm in ('TZZ', 'TZN')");
    Grab_sql("insert into [TIPOCOMP_PRIN] (tcom_tcm, emis_tcm) values ('TZZ', 0)");
    Grab_sql("insert into [TIPOCOMP_PRIN] (tcom_tcm, emis_tcm, nume_tcm) values ('TZN', 0, 'T041')");
    EXPECT_EQ(Nume_cmp("1", "TZZ", "", "", "", "C"), 0) << "no numerator and no documents yet";
    // Unlike Nume_ult, a consult here returns the next number, 42, while the stored one stays at
    // 41.
    EXPECT_EQ(Nume_cmp("1", "TZN", "", "", "", "C"), 42);
    EXPECT_EQ(last(), "41");
    EXPECT_EQ(Nume_cmp("1", "TZN", "", "", "", "S"), 42);
    EXPECT_EQ(last(), "42");
    // Action "E" gives 42 back. As it is still the last number issued, the numerator steps down to
    // 41.
    Nume_cmp("1", "TZN", "", "42", "", "E");
    EXPECT_EQ(last(), "41") << "the number given back while it is the last issued";
}

// A save may draw another number only in place of the one the program proposed and still shows: a
// number the user typed over it is his, and when it was taken meanwhile the save refuses it.
TEST(NumberProposal, OnlyTheProposalStillShownMayBeReplaced)
{
    const struct {
        const char *marked, *shown;
        bool replaceable;
    } cases[] = {
        {"00000042", "00000042", true},
        {"00000042", "00000050", false}, // typed over the proposal
        {"00000042", "", false},
        {"", "00000042", false}, // nothing proposed: the number of a stored record
        {"", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.marked) + " / " + c.shown);
        QLineEdit box;
        box.setText(QLatin1String(c.marked));
        // The mark remembers the proposed text; the text set next plays what the user left in the
        // box.
        Nume_mar(&box, QLatin1String(c.marked));
        box.setText(QLatin1String(c.shown));
        EXPECT_EQ(Nume_pro(&box), c.replaceable);
    }
    // A proposal withdrawn (the record opened instead) no longer counts, though the box shows it.
    QLineEdit box;
    box.setText(QStringLiteral("00000042"));
    Nume_mar(&box, box.text());
    Nume_mar(&box, QString());
    EXPECT_FALSE(Nume_pro(&box));
}

struct CuitCase {
    const char* typed;
    const char* vat;
    const char* flag;
    bool accepted;
    const char* shown; // the box's text afterwards
};

// GoogleTest finds this overload through the namespace of CuitCase, so it has to stay beside the
// type.
void PrintTo(const CuitCase& c, std::ostream* os) { *os << "\"" << c.typed << "\" " << c.vat << " " << c.flag; }

class Cuit : public testing::TestWithParam<CuitCase> {};

TEST_P(Cuit, Check)
{
    const CuitCase& c = GetParam();
    QLineEdit box;
    box.setText(c.typed);
    Colr_fnd(&box, 0);
    // Flag "N" and the conditions C, A, X and L skip the check. The size test is needed because
    // contains() is true for an empty string, which would exempt the cases without a condition.
    const bool tested = QString(c.flag) != "N" && !(QString(c.vat).size() && QString("CAXL").contains(c.vat));
    if (tested && !c.accepted)
        scriptedUi().expect("La C.U.I.T. no es Válida, Verifíquela !!");
    EXPECT_EQ(Cuit_vld(&box, c.vat, c.flag), c.accepted);
    EXPECT_EQ(box.text(), QString(c.shown));
    // The colour starts at 0, so a box still at 0 shows that a skipped check left it alone.
    EXPECT_EQ(backColor(&box), !tested ? 0 : (c.accepted ? normalColor() : ErrorColor));
    if (tested && !c.accepted) {
        ASSERT_FALSE(scriptedUi().shown().isEmpty());
        EXPECT_EQ(scriptedUi().shown().last().style, 48);
    }
}

// For 20-12345678 the weights 5 4 3 2 7 6 5 4 3 2 add up to 148; 148 mod 11 is 5, and 11 - 5 gives
// the digit 6. With 20-12345676 the sum is 144, the remainder 1 and the value 10, which is
// accepted as 0. Dashes are put into any tested text of exactly eleven characters, even a wrong
// one or one with a letter; other lengths stay as typed.
INSTANTIATE_TEST_SUITE_P(Cases, Cuit,
                         testing::Values(CuitCase{"20123456786", "I", "O", true, "20-12345678-6"},
                                         CuitCase{"20123456785", "I", "O", false, "20-12345678-5"},
                                         CuitCase{"20-12345670-0", "", "O", true,
                                                  "20-12345670-0"}, // sum divisible by 11
                                         CuitCase{"20123456760", "M", "O", true, "20-12345676-0"}, // check value 10
                                         CuitCase{"", "I", "O", false, ""}, CuitCase{"", "I", "N", true, ""},
                                         CuitCase{"2012345678", "I", "O", false, "2012345678"},     // 10 digits
                                         CuitCase{"201234567860", "I", "O", false, "201234567860"}, // 12 digits
                                         CuitCase{"2O123456786", "I", "O", false, "2O-12345678-6"}, // a letter
                                         CuitCase{"20-1234567A-6", "I", "O", false, "20-1234567A-6"},
                                         CuitCase{"20-1234567-86", "I", "O", false, "20-1234567-86"}, // dashes astray
                                         CuitCase{" 20123456786", "I", "O", false, " 20123456786"},
                                         CuitCase{"cualquiera", "C", "O", true, "cualquiera"},
                                         CuitCase{"cualquiera", "A", "O", true, "cualquiera"},
                                         CuitCase{"cualquiera", "X", "O", true, "cualquiera"}),
                         velmor::test::ReadableName());

} // namespace
