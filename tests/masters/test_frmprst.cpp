// The providers beyond the common cycle: the record with its address stored in its two tables and
// read back, a code another workstation took meanwhile, and what a delete takes along.
#include "masters/FrmPRST.h"
#include "masters/fixtures.h"
#include "support/masterform.h"

#include <QLineEdit>

namespace velmor::test {
namespace {

class Prst : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"PRESTADO_PRAC", "PRESTADO_DETA", "PRESTADO_PRIN", "PRACTICA_PRIN", "ESTUDIOS_PRIN"});
    }
    FrmPRST* openForm() { return qobject_cast<FrmPRST*>(openCode("GUA", "FrmPRST")); }
    static QString count(const char* table)
    {
        return q(QStringLiteral("select count(*) from [%1]").arg(QLatin1String(table)));
    }
};

TEST_F(Prst, AProviderIsStoredInItsTwoTablesAsTypedAndReadBack)
{
    run(QStringLiteral("delete from [PROVINCI_PRIN] where pcia_cia = 'ZZ'"));
    run(QStringLiteral("insert into [PROVINCI_PRIN] (pcia_cia, nomb_cia) values ('ZZ', 'ZETA')"));
    fixture::provider(QStringLiteral("0013"), QStringLiteral("OTRO"));
    FrmPRST* f = openForm();
    ASSERT_TRUE(f);
    // A typed 13 is a code of its own, not 0013.
    openRecord(f, QStringLiteral("Nuevo"), "Prst_trb", QStringLiteral("13"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("laboratorio o'higgins"));
    // The parts as the address dialog writes them back; the street and the contact are cut to
    // the most their boxes hold.
    const std::pair<const char*, const char*> parts[] = {{"Dire_trb", "AVENIDA DE LOS RÍOS 1234 PISO 5 DTO B"},
                                                         {"Cpos_trb", "5000"},
                                                         {"Loca_trb", "CÓRDOBA"},
                                                         {"Pcia_trb", "ZZ"},
                                                         {"Cont_trb", "MARÍA JOSÉ PÉREZ GONZÁLEZ"}};
    for (const auto& [name, text] : parts)
        box(f, name)->setText(QString::fromUtf8(text));
    type(f, QStringLiteral("Tele_trb"), QStringLiteral("351-4'22"));
    type(f, QStringLiteral("Mail_trb"), QStringLiteral("Info@Lab.org"));
    type(f, QStringLiteral("Hora_trb"), QStringLiteral("lunes a viernes"));
    type(f, QStringLiteral("Obse_trb"), QStringLiteral("ñandú"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(q(QStringLiteral("select concat_ws('|', nomb_pre, altabaja, alta is not null, anul is null) "
                               "from [PRESTADO_PRIN] where pres_pre = '13'")),
              QStringLiteral("LABORATORIO O'HIGGINS|ADMIN|t|t"));
    EXPECT_EQ(q(QStringLiteral("select concat_ws('|', dire_psd, cpos_psd, loca_psd, pcia_psd, cont_psd, tele_psd, "
                               "mail_psd, hora_psd, obse_psd, coalesce(celu_psd, '-')) from [PRESTADO_DETA] "
                               "where pres_psd = '13'")),
              QStringLiteral("AVENIDA DE LOS RÍOS 1234 PISO|5000|CÓRDOBA|ZZ|MARÍA JOSÉ PÉREZ GONZÁLE|351-4'22|"
                             "Info@Lab.org|LUNES A VIERNES|ÑANDÚ|-"));
    EXPECT_EQ(q(QStringLiteral("select deta_trb from [TRABAJOS_PRIN]")), QStringLiteral("13 - LABORATORIO O'HIGGINS"));
    EXPECT_EQ(q(QStringLiteral("select nomb_pre from [PRESTADO_PRIN] where pres_pre = '0013'")),
              QStringLiteral("OTRO"));

    openRecord(f, QStringLiteral("Abrir"), "Prst_trb", QStringLiteral("13"));
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("LABORATORIO O'HIGGINS"));
    EXPECT_EQ(box(f, "Domi_trb")->text(),
              QStringLiteral("AVENIDA DE LOS RÍOS 1234 PISO   - (5000)  CÓRDOBA - Pcia. de ZETA"));
    EXPECT_EQ(box(f, "Mail_trb")->text(), QStringLiteral("Info@Lab.org"));
    box(f, "Tele_trb")->clear();
    box(f, "Nomb_trb")->setText(QStringLiteral("LABORATORIO NUEVO"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select concat_ws('|', nomb_pre, coalesce(tele_psd, 'NULL')) from [PRESTADO_PRIN] "
                               "inner join [PRESTADO_DETA] on pres_psd = pres_pre where pres_pre = '13'")),
              QStringLiteral("LABORATORIO NUEVO|NULL"));
}

TEST_F(Prst, AProviderWithoutItsDetailRowReadsAsMissing)
{
    fixture::provider(QStringLiteral("0007"), QStringLiteral("SIETE"));
    // A main row without its detail row reads as missing.
    fixture::provider(QStringLiteral("0008"), QStringLiteral("SIN DETALLE"), false, false);
    FrmPRST* f = openForm();
    ASSERT_TRUE(f);
    codeStatesAreTold(f, "Prst_trb", QStringLiteral("Prestador"), QStringLiteral("0007"), QStringLiteral("0008"));
}

TEST_F(Prst, ACodeTakenMeanwhileIsToldAndNothingIsWritten)
{
    FrmPRST* f = openForm();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Prst_trb", QStringLiteral("0001"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("mío"));
    fixture::provider(QStringLiteral("0001"), QStringLiteral("DE OTRO"));
    scriptedUi().expect(QStringLiteral("Prestador Existente !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(q(QStringLiteral("select string_agg(nomb_pre, ',') from [PRESTADO_PRIN]")), QStringLiteral("DE OTRO"));
    EXPECT_EQ(count("PRESTADO_DETA"), QStringLiteral("1"));
    EXPECT_EQ(count("TRABAJOS_PRIN"), QStringLiteral("0"));
}

TEST_F(Prst, AFreeProviderGoesWithItsDetailAndItsPracticeAmounts)
{
    fixture::provider(QStringLiteral("0001"), QStringLiteral("OTRO"));
    fixture::provider(QStringLiteral("0002"), QStringLiteral("LIBRE"));
    fixture::providerPractice(QStringLiteral("0002"), 1, QStringLiteral("1.00"), QStringLiteral("5"));
    FrmPRST* f = openForm();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Eliminar"), "Prst_trb", QStringLiteral("0002"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(q(QStringLiteral("select string_agg(pres_pre, ',') from [PRESTADO_PRIN]")), QStringLiteral("0001"));
    EXPECT_EQ(count("PRESTADO_DETA"), QStringLiteral("1"));
    EXPECT_EQ(count("PRESTADO_PRAC"), QStringLiteral("0"));
}

// A provider a study request is assigned to stays, with its detail, and the refusal says why.
TEST_F(Prst, AProviderAStudyRequestNamesIsNotDeleted)
{
    fixture::provider(QStringLiteral("0003"), QStringLiteral("ASIGNADO"));
    run(QStringLiteral("insert into [ESTUDIOS_PRIN] (estu_est, pres_est) values ('00000001', '0003')"));
    FrmPRST* f = openForm();
    ASSERT_TRUE(f);
    scriptedUi().expect(QStringLiteral("No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de "
                                       "Integridad Relacional (ESTUDIOS)!!"));
    openRecord(f, QStringLiteral("Eliminar"), "Prst_trb", QStringLiteral("0003"));
    accept(f);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(q(QStringLiteral("select string_agg(pres_pre, ',') from [PRESTADO_PRIN]")), QStringLiteral("0003"));
    EXPECT_EQ(count("PRESTADO_DETA"), QStringLiteral("1"));
}

} // namespace
} // namespace velmor::test
