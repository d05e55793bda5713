// The voucher numbers drawn as the highest stored plus one: what is counted, and that the highest is
// read from the table's number index, not from every row.
#include "lookups/logic/codes.h"
#include "support/dbtest.h"
#include "support/statementtrace.h"

using namespace velmor;
using namespace velmor::test;

namespace {

class VoucherNumbers : public RolledBackTest {};

// Every table whose numbers the vouchers draw, with the condition a draw within a kind adds.
struct Numbered {
    const char* table;
    const char* column;
    const char* also;
};
const Numbered numbered[] = {
    {"ATENCION_PRIN", "aten_ate", ""},
    {"CIRUGIAS_PRIN", "ciru_cir", ""},
    {"ESTUDIOS_PRIN", "estu_est", ""},
    {"FONDOS_PRIN", "fond_fnd", ""},
    {"INTEALTA_PRIN", "inta_ina", ""},
    {"INTEINDI_PRIN", "indi_ini", ""},
    {"INTERNAC_PRIN", "inte_int", ""},
    {"LIQUIDAC_PRIN", "liqu_liq", ""},
    {"MANUALES_PRIN", "manu_man", ""},
    {"PRORROGA_PRIN", "pror_prg", ""},
    {"PROTOCOL_PRIN", "prot_prt", ""},
    {"RECETAS_PRIN", "rece_rec", ""},
    {"RESERVAS_PRIN", "rese_res", ""},
    {"TICKETS_PRIN", "tick_tck", ""},
    {"LIQUIMPU_PRIN", "liqi_lqi", ""},
    {"TRANSITO_PRIN", "tran_tra", ""},
    {"TRANSITO_PRIN", "tran_tra", "tipo_tra = 'DES'"},
};

// The rows of one table: a number typed by hand above the drawn ones, one with letters that is no
// number, and, for the draw within a kind, the highest number of another kind.
void seed(const Numbered& n)
{
    const QString kind = *n.also ? QStringLiteral(", tipo_tra") : QString();
    const auto add = [&](const char* number, const char* type) {
        ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [%1] (%2%3) values ('%4'%5)")
                                 .arg(QLatin1String(n.table), QLatin1String(n.column), kind, QLatin1String(number),
                                      *n.also ? QStringLiteral(", '%1'").arg(QLatin1String(type)) : QString())))
            << n.table;
    };
    add("00000007", "DES");
    add("00000412", "DES");
    add("9000000Z", "DES");
    add("00000020", "DES");
    add("00000990", "TRA");
}

TEST_F(VoucherNumbers, TheHighestNumberPlusTheStepIsReadFromTheNumberIndex)
{
    for (const Numbered& n : numbered) {
        SCOPED_TRACE(std::string(n.table) + " " + n.also);
        ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(n.table))));
        seed(n);
        const QString table = QLatin1String(n.table), column = QLatin1String(n.column), also = QLatin1String(n.also);
        // Within the kind the other kind's 990 is not counted; the letters never are.
        const QString highest = also.isEmpty() ? QStringLiteral("00000990") : QStringLiteral("00000412");
        QString next;
        const QStringList sent = tracedStatements([&] { next = Nume_max(table, column, 1, also); });
        EXPECT_EQ(Nume_max(table, column, 0, also), highest);
        EXPECT_EQ(next.toInt(), highest.toInt() + 1);
        EXPECT_EQ(next.size(), 8);
        ASSERT_EQ(sent.size(), 1);
        // The plan of the very statement sent: the highest taken from the number index.
        // A table of a few rows is read whole at any rate; barred from that, the planner shows
        // whether the index answers the statement as it is written.
        ASSERT_TRUE(Grab_sql("set local enable_seqscan = off"));
        QStringList plan;
        for (Recordset rs = Abre_rst(QStringLiteral("explain (costs off) ") + sent.first()); !rs.eof(); rs.moveNext())
            plan << rs.text(0);
        const QString text = plan.join(QLatin1Char('\n'));
        EXPECT_TRUE(text.contains(QStringLiteral("using nume_"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Seq Scan"))) << text.toStdString();
        ASSERT_TRUE(Grab_sql("set local enable_seqscan = on"));
    }
}

TEST_F(VoucherNumbers, AnExhaustedNumberingDrawsNothingAndAnEmptyTableStartsAtOne)
{
    ASSERT_TRUE(Grab_sql("delete from [ATENCION_PRIN]"));
    EXPECT_EQ(Nume_max("ATENCION_PRIN", "aten_ate", 1), "00000001");
    EXPECT_EQ(Nume_max("ATENCION_PRIN", "aten_ate", 0), "00000000");
    ASSERT_TRUE(Grab_sql("insert into [ATENCION_PRIN] (aten_ate) values ('99999999')"));
    EXPECT_EQ(Nume_max("ATENCION_PRIN", "aten_ate", 0), "99999999");
    EXPECT_EQ(Nume_max("ATENCION_PRIN", "aten_ate", 1), QString());
}

} // namespace
