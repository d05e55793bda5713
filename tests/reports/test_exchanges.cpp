// The exchanges' statements without their windows: a whole menu, the grants travelling by the
// user's code, the templates rewritten in their own rows, the reports replaced by code, and the
// patients of a coverage written and read.
#include "core/recordset.h"
#include "core/values.h"
#include "reportfixtures.h"
#include "reports/exchangefile.h"
#include "reports/logic/patientexchange.h"
#include "support/dbtest.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

class ExchangeLogic : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }
    // A new exchange file of the family, open on the second connection.
    void openFile(const QString& family)
    {
        ASSERT_TRUE(Inte_abr(QDir(dir.path()).filePath(family + QStringLiteral(".mdb")), true, family));
    }
    static void clear(std::initializer_list<const char*> tables)
    {
        for (const char* t : tables)
            ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
    }
    static QString q(const QString& sql) { return Rspt_sql(sql); }
    QTemporaryDir dir;
};

// Only a file of more than 30 items holds a whole menu.
TEST_F(ExchangeLogic, AWholeMenuIsOneOfMoreThanThirtyItems)
{
    openFile(QStringLiteral("PRESTACI"));
    for (int n = 1; n <= 31; ++n) {
        ASSERT_TRUE(Inte_grb(QStringLiteral("insert into [PRESTACI_PRIN] (pres_prs, nomb_prs) values ($1, $2)"),
                             {QStringLiteral("M%1").arg(n, 2, 10, QLatin1Char('0')), QStringLiteral("MENU")},
                             Cnx_auxi));
        if (n >= 29) {
            SCOPED_TRACE(n);
            EXPECT_EQ(Menu_ent(Cnx_auxi), n > 30);
        }
    }
}

// The grants leave by the code of their user or group and come back to whoever holds that
// code here; a code missing here is counted, and an item left out takes its grants with it.
TEST_F(ExchangeLogic, MenuGrantsTravelByTheUsersCode)
{
    clear({"PRESTACI_USUA", "PRESTACI_PRIN", "USUARIOS_PRIN"});
    const int pedro = fixture::user({.code = "PEDRO", .name = "PEDRO"});
    const int ana = fixture::user({.code = "ANA", .name = "ANA"});
    const int caja = fixture::group(QStringLiteral("CAJA"), QStringLiteral("CAJA"));
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [PRESTACI_PRIN] (pres_prs, nomb_prs) values ('A', 'ARCHIVO'), "
                                        "('B', 'BACKUP'), ('C', 'CAJA')")));
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [PRESTACI_USUA] (pres_pru, usua_rgt) values ('A', %1), "
                                        "('A', %2), ('B', %1), ('C', %3)")
                             .arg(pedro)
                             .arg(ana)
                             .arg(caja)));
    openFile(QStringLiteral("PRESTACI"));
    // Only the items chosen leave.
    ASSERT_TRUE(Menu_exu(Filt_sel(QStringLiteral("('','A','B')##nomb_prs##"))));
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [PRESTACI_USUA]"), false, Cnx_auxi), QStringLiteral("3"));

    // Here PEDRO has another key and ANA does not exist.
    clear({"PRESTACI_USUA", "USUARIOS_PRIN"});
    fixture::user({.code = "OTRO"});
    const int pedroHere = fixture::user({.code = "PEDRO", .name = "PEDRO"});
    int missing = 0;
    ASSERT_TRUE(Menu_imu({QStringLiteral("B")}, &missing));
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(q(QStringLiteral("select string_agg(pres_pru || '|' || usua_rgt, ',') from [PRESTACI_USUA]")),
              QStringLiteral("A|%1").arg(pedroHere));

    // Replacing empties the menu, and its grants only when they travel too.
    ASSERT_TRUE(Menu_bor(false));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [PRESTACI_PRIN]")), QStringLiteral("0"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [PRESTACI_USUA]")), QStringLiteral("1"));
    ASSERT_TRUE(Menu_bor(true));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [PRESTACI_USUA]")), QStringLiteral("0"));
}

// A template of a code held here is rewritten in its own row, live again and without its
// printer; a new one is added; one left out stays as it was.
TEST_F(ExchangeLogic, TemplatesAreRewrittenInTheirOwnRows)
{
    clear({"PLANTILL_PRIN"});
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [PLANTILL_PRIN] (plnt_pln, nomb_pln, impr_pln, anul) values "
                                        "('FACT', 'VIEJA', 'LASER', now()), ('REMI', 'REMITO', Null, Null)")));
    const QString key = q(QStringLiteral("select plnt_rgt from [PLANTILL_PRIN] where plnt_pln = 'FACT'"));
    openFile(QStringLiteral("PLANTILL"));
    for (const char* code : {"FACT", "NUEV", "REMI"})
        ASSERT_TRUE(Inte_grb(QStringLiteral("insert into [PLANTILL_PRIN] (plnt_rgt, plnt_pln, nomb_pln, tipo_pln, "
                                            "deta_pln) values ($1, $2, $3, 'XLT', $4)"),
                             {int(code[0]), QLatin1String(code), QStringLiteral("DEL ARCHIVO"), QByteArray("PK")},
                             Cnx_auxi));
    ASSERT_TRUE(Plan_imp({QStringLiteral("REMI")}));
    EXPECT_EQ(q(QStringLiteral("select plnt_rgt from [PLANTILL_PRIN] where plnt_pln = 'FACT'")), key);
    EXPECT_EQ(q(QStringLiteral("select string_agg(concat_ws('|', plnt_pln, nomb_pln, tipo_pln, impr_pln, anul, "
                               "length(deta_pln)), ',' order by plnt_pln) from [PLANTILL_PRIN]")),
              QStringLiteral("FACT|DEL ARCHIVO|XLT|2,NUEV|DEL ARCHIVO|XLT|2,REMI|REMITO"));
}

// The reports replaced lose their rows in every table; the others keep theirs, and no code
// replaces nothing.
TEST_F(ExchangeLogic, ReportsAreReplacedByTheirCodesOnly)
{
    report::clear();
    report::write({.code = "0001", .name = "UNO", .steps = {"SELECT 1"}, .params = {{"DESDE", "F"}}});
    report::write({.code = "0002", .name = "DOS", .steps = {"SELECT 2"}});
    const QList<ExchangeTable> tables{{QStringLiteral("INFORMES_PROC"), QStringLiteral("info_ini"), {}},
                                      {QStringLiteral("INFORMES_PARA"), QStringLiteral("info_inp"), {}}};
    ASSERT_TRUE(Info_bor(tables, {}));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [INFORMES_PROC]")), QStringLiteral("2"));
    ASSERT_TRUE(Info_bor(tables, {QStringLiteral("0001")}));
    EXPECT_EQ(q(QStringLiteral("select string_agg(info_ini, ',') from [INFORMES_PROC]")), QStringLiteral("0002"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [INFORMES_PARA]")), QStringLiteral("0"));
}

// A travelling row: an empty number is 0, a blank text Null, bytes as they are.
TEST_F(ExchangeLogic, ARowTravelsWithNumbersTextsAndBytes)
{
    const ExchangeTable t{QStringLiteral("T"),
                          QStringLiteral("a"),
                          {QStringLiteral("a"), QStringLiteral("n"), QStringLiteral("b"), QStringLiteral("e")},
                          {QStringLiteral("n")}};
    Recordset rs = Abre_rst(QStringLiteral("select 'X ' as a, Null::int as n, '  ' as b, '\\x0102'::bytea as e"));
    ASSERT_TRUE(rs.isOpen() && !rs.eof());
    const QList<QVariant> values = Inte_fil(t, rs);
    ASSERT_EQ(values.size(), 4);
    EXPECT_EQ(values[0].toString(), QStringLiteral("X "));
    EXPECT_EQ(values[1].toInt(), 0);
    EXPECT_FALSE(values[1].isNull());
    EXPECT_TRUE(values[2].isNull());
    EXPECT_EQ(values[3].toByteArray(), QByteArray("\x01\x02"));
}

// A workbook row writes what it says onto the patient and keeps what it leaves Null; the
// coverage's patients leave by name, cancelled ones too.
TEST_F(ExchangeLogic, APatientTakesWhatTheRowSaysAndTheCoverageListsItsPatients)
{
    clear({"PACIENTE_IMAG", "PACIENTE_DETA", "PACIENTE_PRIN", "OBRASOCI_PRIN"});
    const int os1 = fixture::coverage({.code = "OS1", .name = "UNA"});
    const int os2 = fixture::coverage({.code = "OS2", .name = "OTRA"});
    const int held = fixture::patient({.number = "P001",
                                       .name = "GARCIA ANA",
                                       .coverage = os1,
                                       .plan = "PLAN1",
                                       .member = "AF-77",
                                       .birth = QDate(1980, 5, 1)});
    fixture::patient({.number = "P002", .name = "ZAPATA LUIS", .coverage = os2, .cancelled = true});
    fixture::patient({.number = "P003", .name = "PEREZ JUAN", .coverage = os1});

    ASSERT_TRUE(Paci_act({.key = held,
                          .name = QStringLiteral("GARCIA ANA MARIA"),
                          .document = QStringLiteral("20123456"),
                          .sex = QStringLiteral("F"),
                          .coverage = QString::number(os2),
                          .user = QStringLiteral("ADMIN")}));
    EXPECT_EQ(q(QStringLiteral("select concat_ws('|', p.nomb_pac, p.afil_pac, p.ndoc_pac, p.obra_rgt = %1, "
                               "p.plan_pac, d.sexo_pad, d.fech_pad_naci::date) from [PACIENTE_PRIN] p join "
                               "[PACIENTE_DETA] d on d.paci_rgt = p.paci_rgt where p.paci_rgt = %2")
                    .arg(os2)
                    .arg(held)),
              QStringLiteral("GARCIA ANA MARIA|AF-77|20123456|t|F|1980-05-01"));

    const std::optional<QVariant> made = Paci_alt(QStringLiteral("P004"));
    ASSERT_TRUE(made);
    ASSERT_TRUE(Paci_act({.key = *made, .name = QStringLiteral("ALVAREZ EVA"), .coverage = QString::number(os2)}));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [PACIENTE_IMAG] where paci_rgt = %1").arg(made->toInt())),
              QStringLiteral("1"));
    EXPECT_EQ(q(QStringLiteral("select ndoc_pac from [PACIENTE_PRIN] where paci_rgt = %1").arg(made->toInt())),
              QStringLiteral("0"));

    const std::optional<QList<QList<QVariant>>> listed = Paci_exp(QString::number(os2));
    ASSERT_TRUE(listed);
    QStringList names;
    for (const QList<QVariant>& row : *listed)
        names << row.value(0).toString() + QLatin1Char(' ') + row.value(1).toString();
    EXPECT_EQ(names, (QStringList{"P004 ALVAREZ EVA", "P001 GARCIA ANA MARIA", "P002 ZAPATA LUIS"}));
}

} // namespace
} // namespace velmor::test
