// The professionals card beyond the common cycle: the card with its settings, default charges and
// fees written and read back, the defaults of a new professional, the rules between its boxes and
// tabs, refusals, deleting and the read-only opening.
#include "core/sqlexec.h"
#include "framework/combos.h"
#include "framework/sheet.h"
#include "framework/vocabulary.h"
#include "masters/FrmPROF.h"
#include "masters/fixtures.h"
#include "masters/schemepanel.h"
#include "support/masterform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

class ProfCard : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        start({"PROFESIO_PRIN", "PROFESIO_DETA", "PROFESIO_HORA", "PROFESIO_PLAN", "OBRASOCI_PRIN", "OBRASOCI_DETA",
               "OBRASOCI_PLAN", "CARGOS_PRIN", "CARGOS_DETA", "ESPECIAL_PRIN", "SECTORES_PRIN", "INSTITUC_PRIN",
               "TITULOS_PRIN", "TURNOS_PRIN"});
        speciality("CM", "CLINICA MEDICA");
        speciality("CA", "CARDIOLOGIA");
    }
    // The small masters the card's combos offer: a code and a name.
    static void coded(const char* table, const char* column, const char* code, const char* name)
    {
        const QString c = QLatin1String(column);
        fixture::codedRow({.table = QLatin1String(table),
                           .codeColumn = c,
                           .nameColumn = QStringLiteral("nomb_") + c.section(u'_', 1),
                           .code = QLatin1String(code),
                           .name = QString::fromUtf8(name)});
    }
    static void speciality(const char* code, const char* name) { coded("ESPECIAL_PRIN", "espe_esp", code, name); }
    static void title(const char* code, const char* name) { coded("TITULOS_PRIN", "titu_tit", code, name); }
    static void sector(const char* code, const char* name) { coded("SECTORES_PRIN", "sect_sec", code, name); }
    FrmPROF* openForm() { return qobject_cast<FrmPROF*>(openCode("VC", "FrmPROF")); }
    // What the stored professional holds, columns joined by "|" (Null as "-").
    static QString stored(const QString& code, const QString& columns)
    {
        QStringList parts;
        for (const QString& c : columns.split(QLatin1Char(',')))
            parts << QStringLiteral("coalesce(%1::text, '-')").arg(c.trimmed());
        return q(QStringLiteral("select concat_ws('|', %1) from [PROFESIO_PRIN] p left join [PROFESIO_DETA] d on "
                                "d.prof_rgt = p.prof_rgt where p.prof_prf = '%2'")
                     .arg(parts.join(QStringLiteral(", ")), code));
    }
    static QStringList storedFees()
    {
        QStringList out;
        for (Recordset rs = Abre_rst(QStringLiteral("select concat_ws('|', o.obra_obr, f.plan_prp, "
                                                    "f.impo_prp_obra::text, f.impo_prp_paci::text) "
                                                    "from [PROFESIO_PLAN] f inner join [OBRASOCI_PRIN] o on "
                                                    "o.obra_rgt = f.obra_rgt order by 1"));
             !rs.eof(); rs.moveNext())
            out << rs.text(0);
        return out;
    }
    static int selectText(QComboBox* combo, const QString& text)
    {
        const int i = combo->findText(text);
        combo->setCurrentIndex(i);
        return i;
    }
    // Types into a cell of the fee grid and leaves it.
    void typeFee(FrmPROF* f, int row, int column, const QString& text)
    {
        QTableWidget* fees = find<QTableWidget>(f, "Plan_hoj");
        fees->setFocus(Qt::OtherFocusReason);
        fees->setCurrentCell(row - 1, column);
        type(f, QStringLiteral("Plan_hoj"), text);
        fees->setCurrentCell(row - 1, column == 4 ? 5 : 4);
    }
    static QString fee(FrmPROF* f, int row, int column)
    {
        return Sheet::of(find<QTableWidget>(f, "Plan_hoj"))->text(row, column);
    }
};

TEST_F(ProfCard, AProfessionalWithoutItsDetailRowReadsAsMissing)
{
    fixture::professionalCard(QStringLiteral("0001"), QStringLiteral("UNO"), QStringLiteral("CM"));
    // A professional without its address row is not a whole card.
    fixture::professional(QStringLiteral("0009"));
    FrmPROF* f = openForm();
    ASSERT_TRUE(f);
    codeStatesAreTold(f, "Prof_trb", QStringLiteral("Profesional"), QStringLiteral("0001"), QStringLiteral("0009"));
}

// ---- the card, its settings, default charges and fees ----

TEST_F(ProfCard, CardSettingsChargesAndFeesAreStoredAndReadBack)
{
    title("Dr", "DOCTOR");
    sector("CN", "CONSULTORIOS");
    const QString sector = q(QStringLiteral("select sect_rgt from [SECTORES_PRIN]"));
    const int institution = fixture::institution(QStringLiteral("0001"), QStringLiteral("HOSPITAL"));
    const int visit = fixture::charge({.code = QStringLiteral("C01"), .name = QStringLiteral("CONSULTA")});
    const int attention = fixture::charge({.code = QStringLiteral("A01"), .name = QStringLiteral("ATENCION")});
    const int alfa = fixture::coverage({.code = QStringLiteral("0001"), .name = QStringLiteral("ALFA")});
    for (const char* plan : {"A1", "A2", "A3"})
        fixture::plan(alfa, QLatin1String(plan));
    const int beta =
        fixture::coverage({.code = QStringLiteral("0002"), .name = QStringLiteral("BETA"), .cancelled = true});
    fixture::plan(beta, QStringLiteral("B1"));
    fixture::coverage({.code = QStringLiteral("0003"), .name = QStringLiteral("SIN PLANES")});

    FrmPROF* f = openForm();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Prof_trb", QStringLiteral("0001"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("pérez, juan"));
    ASSERT_GE(selectText(combo(f, "Titu_cbx"), QStringLiteral("DOCTOR")), 0);
    type(f, QStringLiteral("Matr_trb"), QStringLiteral("mp 123"));
    type(f, QStringLiteral("Tele_trb"), QStringLiteral("4231"));
    type(f, QStringLiteral("Mail_trb"), QStringLiteral("Juan@Clinica.com"));
    ASSERT_GE(selectText(combo(f, "Espe_cbx"), QStringLiteral("CARDIOLOGIA")), 0);
    ASSERT_GE(selectText(combo(f, "Sect_cbx"), QStringLiteral("CONSULTORIOS")), 0);
    ASSERT_GE(selectText(combo(f, "Inst_cbx"), QStringLiteral("HOSPITAL")), 0);
    type(f, QStringLiteral("Obse_trb"), QStringLiteral("turno tarde"));
    check(f, "Turn_trb")->setChecked(true);
    EXPECT_EQ(find<QTabWidget>(f, "Detalle")->currentIndex(), 0);
    check(f, "Hist_trb")->setChecked(false);
    for (QCheckBox* b : {check(f, "Turn_trb_conf"), check(f, "Impr_trb_turn"), check(f, "Aten_trb_estr"),
                         check(f, "Aten_trb_imag"), check(f, "Impr_trb_rece")})
        b->setChecked(true);
    find<OptionGroup>(f, "Estu_frm")->setCode(QStringLiteral("C"));

    // The default charges: by code, and by the beginning of a name of type "P".
    type(f, QStringLiteral("Carg_trb_turn"), QStringLiteral("c01"));
    box(f, "Carg_trb_aten")->setFocus(Qt::TabFocusReason);
    pump();
    EXPECT_EQ(box(f, "Nomb_crg_turn")->text(), QStringLiteral("CONSULTA"));
    type(f, QStringLiteral("Carg_trb_aten"), QStringLiteral("aten"));
    box(f, "Carg_trb_turn")->setFocus(Qt::TabFocusReason);
    pump();
    EXPECT_EQ(box(f, "Carg_trb_aten")->text(), QStringLiteral("A01"));
    EXPECT_EQ(box(f, "Nomb_crg_aten")->text(), QStringLiteral("ATENCION"));

    // Every plan of every coverage, cancelled ones too; a coverage's name once over its plans.
    const Sheet* fees = Sheet::of(find<QTableWidget>(f, "Plan_hoj"));
    ASSERT_EQ(fees->lines(), 4);
    EXPECT_EQ(fee(f, 1, 1) + fee(f, 1, 3) + fee(f, 4, 1) + fee(f, 4, 3), QStringLiteral("ALFAA1BETAB1"));
    EXPECT_EQ(find<QTableWidget>(f, "Plan_hoj")->rowSpan(0, 1), 3);
    EXPECT_EQ(find<QTableWidget>(f, "Plan_hoj")->rowSpan(3, 1), 1);
    typeFee(f, 1, 4, QStringLiteral("100,5"));
    typeFee(f, 1, 5, QStringLiteral("1500"));
    EXPECT_EQ(fee(f, 1, 5), QStringLiteral("1500,00"));
    typeFee(f, 2, 5, QStringLiteral("20"));
    typeFee(f, 4, 4, QStringLiteral("0"));
    EXPECT_EQ(fee(f, 4, 4), QString());
    accept(f);

    EXPECT_EQ(stored(QStringLiteral("0001"),
                     QStringLiteral("nomb_prf, titu_prf, matr_prf, espe_prf, sect_rgt, inst_rgt, carg_rgt_turn, "
                                    "carg_rgt_aten, altabaja")),
              QStringLiteral("PÉREZ, JUAN|Dr|MP 123|CA|%1|%2|%3|%4|ADMIN")
                  .arg(sector)
                  .arg(institution)
                  .arg(visit)
                  .arg(attention));
    EXPECT_EQ(stored(QStringLiteral("0001"),
                     QStringLiteral("obra_prf, hist_prf, turn_prf, turn_prf_conf, turn_prf_dema, turn_prf_pres, "
                                    "turn_prf_sobr, turn_prf_carg, impr_prf_turn, aten_prf_libr, aten_prf_stan, "
                                    "aten_prf_esta, aten_prf_estr, aten_prf_imag, aten_prf_prac, aten_prf_medi, "
                                    "aten_prf_carg, impr_prf_aten, impr_prf_estu, impr_prf_rece, ingr_prf_estu, "
                                    "ingr_prf_rece")),
              QStringLiteral("1|0|1|1|0|0|0|0|1|0|0|0|1|1|0|0|0|0|0|1|C|L"));
    EXPECT_EQ(stored(QStringLiteral("0001"), QStringLiteral("tele_prd, mail_prd, obse_prd")),
              QStringLiteral("4231|Juan@Clinica.com|TURNO TARDE"));
    // Only plans whose amounts add to something; an empty amount is stored as 0.
    EXPECT_EQ(storedFees(), (QStringList{"0001|A1|100.50|1500.00", "0001|A2|0.00|20.00"}));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), QStringLiteral("1"));

    // Another professional's fees are his own: never shown on this card nor copied into it. A
    // default charge cancelled since is still the professional's.
    const int other = fixture::professional(QStringLiteral("0002"));
    run(QStringLiteral("insert into [PROFESIO_PLAN] (prof_rgt, obra_rgt, plan_prp, impo_prp_obra, impo_prp_paci) "
                       "values (%1, %2, 'A3', 7, 8)")
            .arg(other)
            .arg(alfa));
    run(QStringLiteral("update [CARGOS_PRIN] set anul = now() where carg_rgt = %1").arg(visit));
    openRecord(f, QStringLiteral("Abrir"), "Prof_trb", QStringLiteral("0001"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("PÉREZ, JUAN"));
    EXPECT_EQ(combo(f, "Titu_cbx")->currentText(), QStringLiteral("DOCTOR"));
    EXPECT_EQ(Codi_cbx(combo(f, "Espe_cbx")).text(), QStringLiteral("CA"));
    EXPECT_EQ(combo(f, "Sect_cbx")->currentText(), QStringLiteral("CONSULTORIOS"));
    EXPECT_EQ(combo(f, "Inst_cbx")->currentText(), QStringLiteral("HOSPITAL"));
    EXPECT_TRUE(check(f, "Turn_trb")->isChecked());
    EXPECT_FALSE(check(f, "Hist_trb")->isChecked());
    EXPECT_TRUE(check(f, "Aten_trb_estr")->isChecked());
    EXPECT_EQ(find<OptionGroup>(f, "Estu_frm")->code(), QStringLiteral("C"));
    EXPECT_EQ(find<OptionGroup>(f, "Rece_frm")->code(), QStringLiteral("L"));
    EXPECT_EQ(box(f, "Carg_trb_turn")->text() + box(f, "Nomb_crg_turn")->text(), QStringLiteral("C01CONSULTA"));
    EXPECT_EQ(box(f, "Carg_trb_aten")->text() + box(f, "Nomb_crg_aten")->text(), QStringLiteral("A01ATENCION"));
    EXPECT_TRUE(find<QTabWidget>(f, "Detalle")->isTabVisible(0));
    EXPECT_TRUE(find<QTabWidget>(f, "Detalle")->isTabVisible(2));
    // A stored 0 shows as 0,00; a plan without fees stays empty.
    EXPECT_EQ(QStringList({fee(f, 1, 4), fee(f, 1, 5), fee(f, 2, 4), fee(f, 2, 5), fee(f, 3, 4)}),
              (QStringList{"100,50", "1500,00", "0,00", "20,00", ""}));

    // Not attending coverages hides the fees and the default charges; the save drops the fees
    // and still keeps the charges.
    check(f, "Obra_trb")->setChecked(false);
    EXPECT_FALSE(find<QTabWidget>(f, "Detalle")->isTabVisible(2));
    accept(f);
    EXPECT_EQ(storedFees(), QStringList{"0001|A3|7.00|8.00"});
    EXPECT_EQ(stored(QStringLiteral("0001"), QStringLiteral("obra_prf, carg_rgt_turn")),
              QStringLiteral("0|%1").arg(visit));
}

TEST_F(ProfCard, ANewProfessionalStartsFromTheDefaults)
{
    FrmPROF* f = openForm();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Prof_trb", QStringLiteral("0001"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_TRUE(check(f, "Hist_trb")->isChecked());
    EXPECT_TRUE(check(f, "Obra_trb")->isChecked());
    for (QCheckBox* b : f->Datos()->findChildren<QCheckBox*>()) {
        if (b != check(f, "Hist_trb") && b != check(f, "Obra_trb")) {
            EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
        }
    }
    EXPECT_EQ(find<OptionGroup>(f, "Estu_frm")->code() + find<OptionGroup>(f, "Rece_frm")->code(),
              QStringLiteral("LL"));
    EXPECT_EQ(Codi_cbx(combo(f, "Espe_cbx")).text(), QStringLiteral("CM"));
    EXPECT_FALSE(find<QTabWidget>(f, "Detalle")->isTabVisible(0));
    EXPECT_TRUE(find<QTabWidget>(f, "Detalle")->isTabVisible(2));
    EXPECT_FALSE(check(f, "Aten_trb_stan")->isEnabled());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("nueva"));
    accept(f);
    EXPECT_EQ(stored(QStringLiteral("0001"),
                     QStringLiteral("espe_prf, hist_prf, obra_prf, aten_prf_stan, ingr_prf_estu, ingr_prf_rece, "
                                    "carg_rgt_turn, carg_rgt_aten")),
              QStringLiteral("CM|1|1|0|L|L|-|-"));
    f->Cier_frm(CloseReason::Program);
    pump();

    // Without that speciality none is chosen, and confirming waits until one is.
    run(QStringLiteral("delete from [ESPECIAL_PRIN] where espe_esp = 'CM'"));
    f = openForm();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Prof_trb", QStringLiteral("0002"));
    EXPECT_EQ(combo(f, "Espe_cbx")->currentIndex(), -1);
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("otra"));
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [PROFESIO_PRIN]")), QStringLiteral("1"));
    ASSERT_GE(selectText(combo(f, "Espe_cbx"), QStringLiteral("CARDIOLOGIA")), 0);
    accept(f);
    EXPECT_EQ(stored(QStringLiteral("0002"), QStringLiteral("espe_prf")), QStringLiteral("CA"));
}

TEST_F(ProfCard, NoneItemsSaveNullAndNullSelectsNothing)
{
    title("Dra", "DOCTORA");
    sector("TR", "TURNOS");
    const int institution = fixture::institution(QStringLiteral("0001"), QStringLiteral("HOSPITAL"));
    const int key = fixture::professionalCard(QStringLiteral("0001"), QStringLiteral("UNA"), QStringLiteral("CM"));
    run(QStringLiteral("update [PROFESIO_PRIN] set titu_prf = 'Dra', sect_rgt = (select sect_rgt from "
                       "[SECTORES_PRIN]), inst_rgt = %1 where prof_rgt = %2")
            .arg(institution)
            .arg(key));

    FrmPROF* f = openForm();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Abrir"), "Prof_trb", QStringLiteral("0001"));
    EXPECT_EQ(combo(f, "Titu_cbx")->currentText(), QStringLiteral("DOCTORA"));
    ASSERT_GE(selectText(combo(f, "Titu_cbx"), QStringLiteral("<NINGUNO>")), 0);
    ASSERT_GE(selectText(combo(f, "Sect_cbx"), QStringLiteral("<NINGUNO>")), 0);
    ASSERT_GE(selectText(combo(f, "Inst_cbx"), QStringLiteral("<NINGUNA>")), 0);
    accept(f);
    EXPECT_EQ(stored(QStringLiteral("0001"), QStringLiteral("titu_prf, sect_rgt, inst_rgt")), QStringLiteral("-|-|-"));

    openRecord(f, QStringLiteral("Abrir"), "Prof_trb", QStringLiteral("0001"));
    for (QComboBox* c : {combo(f, "Titu_cbx"), combo(f, "Sect_cbx"), combo(f, "Inst_cbx")})
        EXPECT_EQ(c->currentIndex(), -1) << c->objectName().toStdString();
}

// ---- the rules between the boxes and the tabs ----

TEST_F(ProfCard, StoredSettingsAreShownByTheRulesOfTheCard)
{
    const int key = fixture::professionalCard(QStringLiteral("0001"), QStringLiteral("UNA"), QStringLiteral("CM"));
    // Rows written by other means: both evolutions on, the chart on, entry modes Null and blank.
    run(QStringLiteral("update [PROFESIO_PRIN] set aten_prf_esta = 1, aten_prf_estr = 1, aten_prf_stan = 1, "
                       "ingr_prf_estu = Null, ingr_prf_rece = '', obra_prf = 0, turn_prf = 0 where prof_rgt = %1")
            .arg(key));
    FrmPROF* f = openForm();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Abrir"), "Prof_trb", QStringLiteral("0001"));
    EXPECT_FALSE(check(f, "Aten_trb_esta")->isChecked());
    EXPECT_TRUE(check(f, "Aten_trb_estr")->isChecked());
    EXPECT_TRUE(check(f, "Aten_trb_stan")->isChecked());
    EXPECT_EQ(find<OptionGroup>(f, "Estu_frm")->code() + find<OptionGroup>(f, "Rece_frm")->code(),
              QStringLiteral("CC"));

    // Ticking one evolution unticks the other; unticking changes nothing else.
    check(f, "Aten_trb_esta")->setChecked(true);
    EXPECT_FALSE(check(f, "Aten_trb_estr")->isChecked());
    check(f, "Aten_trb_estr")->setChecked(true);
    EXPECT_FALSE(check(f, "Aten_trb_esta")->isChecked());
    check(f, "Aten_trb_estr")->setChecked(false);
    EXPECT_FALSE(check(f, "Aten_trb_esta")->isChecked());

    // The optional tabs follow their two boxes.
    struct Tabs {
        bool turns, fees;
    } const states[] = {{false, false}, {true, false}, {true, true}, {false, true}};
    for (const Tabs& s : states) {
        SCOPED_TRACE(std::to_string(s.turns) + "/" + std::to_string(s.fees));
        check(f, "Turn_trb")->setChecked(s.turns);
        check(f, "Obra_trb")->setChecked(s.fees);
        EXPECT_EQ(find<QTabWidget>(f, "Detalle")->isTabVisible(0), s.turns);
        EXPECT_TRUE(find<QTabWidget>(f, "Detalle")->isTabVisible(1));
        EXPECT_EQ(find<QTabWidget>(f, "Detalle")->isTabVisible(2), s.fees);
        EXPECT_EQ(find<QTabWidget>(f, "Detalle")->property("TabsPerRow").toInt(), 1 + int(s.turns) + int(s.fees));
    }
    check(f, "Aten_trb_estr")->setChecked(true);
    accept(f);
    // The entry modes, left as they were shown, keep no mode (read as coded entry).
    EXPECT_EQ(stored(QStringLiteral("0001"),
                     QStringLiteral("aten_prf_esta, aten_prf_estr, aten_prf_stan, ingr_prf_estu, ingr_prf_rece")),
              QStringLiteral("0|1|1|-|-"));
}

// ---- the weekly scheme on the card ----

TEST_F(ProfCard, TheWeeklySchemeIsReadAndWrittenWithTheCard)
{
    const int key = fixture::professionalCard(QStringLiteral("0001"), QStringLiteral("UNA"), QStringLiteral("CM"));
    run(QStringLiteral("update [PROFESIO_PRIN] set turn_prf = 1 where prof_rgt = %1").arg(key));
    constexpr int Mon = 2, Tue = 3, Wed = 4;
    fixture::schemeRow(key, Mon, QStringLiteral("08:00"));
    fixture::schemeRow(key, Wed, QStringLiteral("08:00"));
    FrmPROF* f = openForm();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Abrir"), "Prof_trb", QStringLiteral("0001"));
    EXPECT_TRUE(find<QTabWidget>(f, "Detalle")->isTabVisible(0));
    EXPECT_EQ(Sheet::of(find<QTableWidget>(f, "Hora_hoj"))->text(1, 0), QStringLiteral("08:00"));
    const SchemePanel* scheme = f->findChild<SchemePanel*>();
    ASSERT_TRUE(scheme);
    EXPECT_TRUE(scheme->marked(1, Mon));
    EXPECT_FALSE(scheme->marked(1, Tue));
    EXPECT_TRUE(scheme->marked(1, Wed));

    // Not administering appointments hides the scheme but keeps it, as it was stored.
    check(f, "Turn_trb")->setChecked(false);
    EXPECT_FALSE(find<QTabWidget>(f, "Detalle")->isTabVisible(0));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select string_agg(concat_ws(' ', dias_prh, hora_prh, usua_prh), ',' order by "
                               "dias_prh) from [PROFESIO_HORA] where prof_rgt = %1")
                    .arg(key)),
              QStringLiteral("2 08:00,4 08:00"));
}

// ---- refusals ----

TEST_F(ProfCard, RefusedSavesWriteNothingAndKeepTheAction)
{
    const int alfa = fixture::coverage({.code = QStringLiteral("0001"), .name = QStringLiteral("ALFA")});
    fixture::plan(alfa, QStringLiteral("A1"));
    fixture::professionalCard(QStringLiteral("0001"), QStringLiteral("VIEJO"), QStringLiteral("CM"));
    FrmPROF* f = openForm();
    ASSERT_TRUE(f);

    // An amount too large for its column is refused before anything is written.
    openRecord(f, QStringLiteral("Abrir"), "Prof_trb", QStringLiteral("0001"));
    box(f, "Nomb_trb")->setText(QStringLiteral("NUEVO NOMBRE"));
    typeFee(f, 1, 5, QStringLiteral("12345678901"));
    scriptedUi().expect(QStringLiteral("El Valor de $Paciente de ALFA (A1) Está Fuera de Rango !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
    EXPECT_EQ(stored(QStringLiteral("0001"), QStringLiteral("nomb_prf")), QStringLiteral("VIEJO"));
    EXPECT_TRUE(storedFees().isEmpty());
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), QStringLiteral("0"));

    // A code another workstation took since it was read is told, and the form keeps its data.
    openRecord(f, QStringLiteral("Nuevo"), "Prof_trb", QStringLiteral("0002"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("el mío"));
    fixture::professionalCard(QStringLiteral("0002"), QStringLiteral("EL OTRO"));
    scriptedUi().expect(QStringLiteral("Profesional Existente !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("EL MÍO"));
    EXPECT_EQ(stored(QStringLiteral("0002"), QStringLiteral("nomb_prf")), QStringLiteral("EL OTRO"));
}

// ---- cancelling and deleting ----

TEST_F(ProfCard, EliminarIsRefusedByTheFirstReferenceAndLogsNothing)
{
    const int held =
        fixture::professionalCard(QStringLiteral("0001"), QStringLiteral("CON TURNO"), QStringLiteral("CM"));
    run(QStringLiteral("insert into [TURNOS_PRIN] (prof_rgt, fech_tur, hora_tur) values (%1, '2026-03-02', '08:00')")
            .arg(held));
    // A later reference of the list: the appointment is still the one named.
    run(QStringLiteral("update [USUARIOS_PRIN] set prof_rgt = %1").arg(held));
    const int free = fixture::professionalCard(QStringLiteral("0002"), QStringLiteral("LIBRE"));
    const int alfa = fixture::coverage({.code = QStringLiteral("0001"), .name = QStringLiteral("ALFA")});
    fixture::schemeRow(free, 2, QStringLiteral("08:00"));
    run(QStringLiteral("insert into [PROFESIO_PLAN] (prof_rgt, obra_rgt, plan_prp, impo_prp_paci) values (%1, %2, "
                       "'A1', 5)")
            .arg(free)
            .arg(alfa));

    FrmPROF* f = openForm();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Eliminar"), "Prof_trb", QStringLiteral("0001"));
    scriptedUi().expect(QStringLiteral("No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de "
                                       "Integridad Relacional (TURNOS)!!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Eliminar"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), QStringLiteral("0"));
    EXPECT_EQ(stored(QStringLiteral("0001"), QStringLiteral("nomb_prf")), QStringLiteral("CON TURNO"));

    openRecord(f, QStringLiteral("Eliminar"), "Prof_trb", QStringLiteral("0002"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    const QString left = QStringLiteral("select (select count(*) from [PROFESIO_PRIN] where prof_rgt = %1) + (select "
                                        "count(*) from [PROFESIO_DETA] where prof_rgt = %1) + (select count(*) from "
                                        "[PROFESIO_HORA] where prof_rgt = %1) + (select count(*) from [PROFESIO_PLAN] "
                                        "where prof_rgt = %1)")
                             .arg(free);
    EXPECT_EQ(q(left), QStringLiteral("0"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), QStringLiteral("1"));

    // A cancelled professional may be changed and saved, and stays cancelled.
    run(QStringLiteral("update [PROFESIO_PRIN] set anul = now() where prof_rgt = %1").arg(held));
    scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
    openRecord(f, QStringLiteral("Abrir"), "Prof_trb", QStringLiteral("0001"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    box(f, "Nomb_trb")->setText(QStringLiteral("CAMBIADO"));
    accept(f);
    EXPECT_EQ(stored(QStringLiteral("0001"), QStringLiteral("nomb_prf, anul is not null")),
              QStringLiteral("CAMBIADO|true"));
}

// ---- opened by another form ----

TEST_F(ProfCard, AnotherFormOpensAProfessionalForViewingOnly)
{
    for (int i = 1; i <= 3; ++i)
        fixture::professionalCard(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')),
                                  QStringLiteral("PROF %1").arg(i), QStringLiteral("CM"));
    FrmPROF* f = FrmPROF::Ver_prf(QStringLiteral("0002"));
    settle(f);
    pump();
    EXPECT_EQ(f->action(), QStringLiteral("Ver"));
    EXPECT_EQ(box(f, "Prof_trb")->text(), QStringLiteral("0002"));
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("PROF 2"));
    for (const char* word : {"Nuevo", "Abrir", "Anular", "Eliminar", "Aceptar"})
        EXPECT_FALSE(f->Comm_bar()->action(QLatin1String(word))->isEnabled()) << word;
}

} // namespace
} // namespace velmor::test
