// A report's definition without the designer's window: the save that replaces its lists, the
// reads the designer and the runner fill themselves from, and the read-only run of a query step.
#include "core/recordset.h"
#include "reportfixtures.h"
#include "reports/logic/definitions.h"
#include "support/dbtest.h"

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

class Definitions : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        report::clear();
        ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [USUARIOS_PRIN]")));
    }
    static QString rows(const QString& sql)
    {
        QStringList out;
        for (Recordset rs = Abre_rst(sql); rs.isOpen() && !rs.eof(); rs.moveNext()) {
            QStringList r;
            for (int i = 0; i < rs.fieldCount(); ++i)
                r << (rs.isNull(i) ? QStringLiteral("~") : rs.text(i));
            out << r.join(QLatin1Char('|'));
        }
        return out.join(QStringLiteral(" / "));
    }
    static bool save(const QString& code, const ReportLists& lists, const QString& help = QString(),
                     TemplateChange change = TemplateChange::Keep, const QByteArray& bytes = {})
    {
        if (!Tran_ini())
            return false;
        const bool ok = Info_grb(code, help, change, bytes, lists);
        if (ok)
            Tran_fin();
        else
            Tran_anu();
        return ok;
    }
};

// The lists replace what the report held: parameters numbered by their place, macros by their
// row (blank rows skipped), statements with apostrophes as double quotes, names and contents
// normalised, blank texts Null, widths as their numbers and blank widths Null.
TEST_F(Definitions, ASaveReplacesTheListsAndTheReadsGiveThemBack)
{
    report::write({.code = "0001",
                   .name = "VENTAS",
                   .steps = {"SELECT 0", "SELECT 00"},
                   .params = {{"VIEJO", "C"}},
                   .help = "vieja"});
    ReportLists lists;
    lists.steps = {{"0002", "2", "select 'b'"}, {"0001", "1", "select 'a'"}};
    lists.params = {{"desde", "F", "3", "", "", "", "", "", "", "", ""},
                    {"cliente", "P", "", "not ('')##x##", "select 'c' as col1", "c1", "", "<Código", "", "", ""}};
    lists.grants = {QStringLiteral("PEDRO")};
    lists.macros = {QStringLiteral("ZERN"), QString(), QStringLiteral("fin"), QString()};
    lists.columns = {{"b", "importe", "N", "D", "12"}, {"a", "", "", "", ""}};
    ASSERT_TRUE(save(QStringLiteral("0001"), lists, QStringLiteral("ayuda  ")));

    EXPECT_EQ(rows("select secu_ini, hoja_ini, sqls_ini from [INFORMES_PROC] order by secu_ini"),
              QStringLiteral("0001|1|select \"a\" / 0002|2|select \"b\""));
    EXPECT_EQ(
        rows("select secu_inp, nomb_inp, tipo_inp, anch_inp, cont_inp, pint_inp_sent, pint_inp_pord, "
             "pint_inp_titu from [INFORMES_PARA] order by secu_inp"),
        QStringLiteral("0001|DESDE|F|3|~|~|~|~ / 0002|CLIENTE|P|~|NOT (\"\")##X##|select \"c\" as col1|c1|<Código"));
    EXPECT_EQ(rows("select secu_inm, macr_inm from [INFORMES_MACR] order by secu_inm"),
              QStringLiteral("0001|ZERN / 0003|FIN"));
    EXPECT_EQ(rows("select secu_inc, colu_inc, nomb_inc, tipo_inc, alin_inc, anch_inc from [INFORMES_COLU] "
                   "order by secu_inc"),
              QStringLiteral("0001|B|IMPORTE|N|D|12 / 0002|A|~|~|~|~"));
    EXPECT_EQ(rows("select usua_inu from [INFORMES_USUA]"), QStringLiteral("PEDRO"));
    EXPECT_EQ(Info_ayu(QStringLiteral("0001")), QStringLiteral("ayuda"));

    // Read back in their order, as stored.
    const std::optional<QList<ReportStep>> steps = Info_pro(QStringLiteral("0001"));
    ASSERT_TRUE(steps);
    ASSERT_EQ(steps->size(), 2);
    EXPECT_EQ(steps->at(0).order, QStringLiteral("0001"));
    EXPECT_EQ(steps->at(1).sheet, 2);
    EXPECT_EQ(Sent_inf(steps->at(1).stored), QStringLiteral("select 'b'"));
    const QList<QStringList> params = Info_par(QStringLiteral("0001"));
    ASSERT_EQ(params.size(), 2);
    EXPECT_EQ(params[1].value(0), QStringLiteral("CLIENTE"));
    EXPECT_EQ(params[1].size(), 11);
    EXPECT_EQ(Info_mac(QStringLiteral("0001")), (QStringList{"ZERN", "FIN"}));
    const QList<ReportColumn> columns = Info_col(QStringLiteral("0001"));
    ASSERT_EQ(columns.size(), 2);
    EXPECT_EQ(columns[0].width.toInt(), 12);
    EXPECT_TRUE(columns[1].heading.isNull());
    EXPECT_TRUE(columns[1].width.isNull());

    // A second save with empty lists leaves none of them; a blank help is Null.
    ASSERT_TRUE(save(QStringLiteral("0001"), {}, QStringLiteral("   ")));
    EXPECT_EQ(rows("select count(*) from [INFORMES_PROC]") + rows("select count(*) from [INFORMES_PARA]")
                  + rows("select count(*) from [INFORMES_MACR]") + rows("select count(*) from [INFORMES_COLU]")
                  + rows("select count(*) from [INFORMES_USUA]"),
              QStringLiteral("00000"));
    EXPECT_EQ(rows("select deta_ind from [INFORMES_DETA] where info_ind = '0001'"), QStringLiteral("~"));
    EXPECT_TRUE(Info_pro(QStringLiteral("0002")).value_or(QList<ReportStep>{{}}).isEmpty());
}

// A template is kept, replaced or removed; the header read gives it back with the help.
TEST_F(Definitions, TheTemplateIsKeptReplacedOrRemoved)
{
    report::write({.code = "0001", .name = "VENTAS", .steps = {"SELECT 1"}, .templateBytes = "PK-viejo"});
    const QString code = QStringLiteral("0001");
    ASSERT_TRUE(save(code, {}));
    EXPECT_TRUE(Info_pla(code));
    EXPECT_EQ(Info_lee(code).templateBytes, QByteArray("PK-viejo"));
    ASSERT_TRUE(save(code, {}, QString(), TemplateChange::Replace, "PK-nuevo"));
    EXPECT_EQ(Info_lee(code).templateBytes, QByteArray("PK-nuevo"));
    ASSERT_TRUE(save(code, {}, QString(), TemplateChange::Remove));
    EXPECT_FALSE(Info_pla(code));
    const ReportHead head = Info_lee(code);
    EXPECT_TRUE(head.found);
    EXPECT_EQ(head.name, QStringLiteral("VENTAS"));
    EXPECT_FALSE(Info_lee(QStringLiteral("0009")).found);
}

// Every live user and group, by kind, name and code, with the report's grants ticked; a
// cancelled one is not listed even when the report grants it.
TEST_F(Definitions, TheGrantsListEveryLiveUserAndGroup)
{
    fixture::user({.code = "PEDRO", .name = "PEDRO PEREZ"});
    fixture::user({.code = "ANA", .name = "ANA ALVAREZ"});
    fixture::user({.code = "BAJA", .name = "BAJA", .cancelled = true});
    fixture::group(QStringLiteral("CAJA"), QStringLiteral("CAJA CENTRAL"));
    report::write({.code = "0001", .name = "VENTAS", .steps = {"SELECT 1"}, .grants = {"PEDRO", "BAJA", "CAJA"}});
    QStringList listed;
    for (const ReportGrant& g : Info_usu(QStringLiteral("0001")))
        listed << QStringLiteral("%1 %2 %3").arg(g.user.toString(), g.isUser ? "U" : "G", g.granted ? "x" : "-");
    EXPECT_EQ(listed, (QStringList{"CAJA G x", "ANA U -", "PEDRO U x"}));
}

// The runner's parameters: their slots, kinds and widths, and the report's help with them.
TEST_F(Definitions, TheRunnerReadsTheSlotsAndTheHelp)
{
    report::write({.code = "0001",
                   .name = "VENTAS",
                   .steps = {"SELECT 1"},
                   .params = {{"DESDE ", "F"}, {"CLIENTE", "P", "NOT ('')"}},
                   .help = "ayuda"});
    const RunnerParameters p = Info_prm(QStringLiteral("0001"));
    ASSERT_EQ(p.list.size(), 2);
    EXPECT_EQ(p.helpPlain, QStringLiteral("ayuda"));
    EXPECT_EQ(p.list[0].slot, 1);
    EXPECT_EQ(p.list[0].name, QStringLiteral("DESDE"));
    EXPECT_EQ(p.list[1].kind, QStringLiteral("P"));
    EXPECT_EQ(p.list[1].width, 10);
    EXPECT_EQ(p.list[1].fields.value(0), QStringLiteral("NOT ('')"));
    // Without parameters there is no help to show.
    report::write({.code = "0002", .name = "SIN", .steps = {"SELECT 1"}, .help = "ayuda"});
    EXPECT_TRUE(Info_prm(QStringLiteral("0002")).helpPlain.isEmpty());
}

// A query step reads only: what in it would write is refused by the server and nothing is
// written; its rows come back; inside an open transaction it runs there.
TEST_F(Definitions, AQueryStepRunsReadOnly)
{
    Recordset rs = Info_sel({QStringLiteral("select 1 as n union select 2 order by n"), {}, false, {}});
    ASSERT_TRUE(rs.isOpen());
    EXPECT_EQ(rs.text(0), QStringLiteral("1"));
    scriptedUi().expectAny();
    EXPECT_FALSE(Info_sel({QStringLiteral("with w as (insert into [INFORMES_MACR] (info_inm, secu_inm, macr_inm) "
                                          "values ('0001', '0001', 'X') returning macr_inm) select macr_inm from w"),
                           {},
                           false,
                           {}})
                     .isOpen());
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_FALSE(Tran_act());
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [INFORMES_MACR]")), QStringLiteral("0"));
    ASSERT_TRUE(Tran_ini());
    EXPECT_TRUE(Info_sel({QStringLiteral("select $1::int"), {7}, false, {}}).isOpen());
    EXPECT_TRUE(Tran_act());
    Tran_anu();
}

} // namespace
} // namespace velmor::test
