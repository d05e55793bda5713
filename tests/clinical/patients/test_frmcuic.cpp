// The change of a patient's number, driven from its menu code as the user does: the patient
// found by number or name, the new number checked on leaving it and again inside the save.
#include "clinical/fixtures.h"
#include "clinical/patients/FrmCUIC.h"
#include "clinical/patients/logic/patients.h"
#include "support/masterform.h"

#include <QGroupBox>
#include <QLineEdit>

namespace velmor::test {
namespace {

class CuicChange : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"PACIENTE_AVIS", "PACIENTE_IMAG", "PACIENTE_DETA", "PACIENTE_PRIN"});
        ana = fixture::patient({.number = QStringLiteral("100"),
                                .name = QStringLiteral("GARCIA ANA"),
                                .location = QStringLiteral("G00001")});
        luis = fixture::patient({.number = QStringLiteral("200"), .name = QStringLiteral("PEREZ LUIS")});
        fixture::patientAlert(ana, 1, QStringLiteral("ALERGICA"));
        // Each "VAD" opens a window of its own, which the dispatcher does not keep.
        Abre_prs(QStringLiteral("VAD"));
        pump();
        for (Form* open : frame->forms())
            if (qobject_cast<FrmCUIC*>(open))
                f = open;
        ASSERT_TRUE(f);
        settle(f);
    }
    // "Nuevo" and the current number typed and left.
    void patient(const QString& typed)
    {
        choose(f, QStringLiteral("Nuevo"));
        enter(f, "Paci_trb", typed);
    }
    QString numberOf(int key) const
    {
        return q(QStringLiteral("select paci_pac from [PACIENTE_PRIN] where paci_rgt = %1").arg(key));
    }
    QString workLog() const
    {
        return q(QStringLiteral("select string_agg(acci_trb || '|' || deta_trb, ';') from [TRABAJOS_PRIN]"));
    }
    QGroupBox* datos() const { return f->Datos(); }
    int ana = 0, luis = 0;
    Form* f = nullptr;
};

TEST_F(CuicChange, TheNumberIsReplacedAndTheRecordsFollowThePatient)
{
    EXPECT_EQ(f->windowTitle().left(18), QStringLiteral("CAMBIO DE C.U.I.C."));
    EXPECT_FALSE(f->Inicial_frm()->isEnabled());
    patient(QStringLiteral("100"));
    EXPECT_EQ(box(f, "Nomb_pac")->text(), QStringLiteral("GARCIA ANA"));
    EXPECT_TRUE(datos()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), box(f, "Nuev_trb"));
    // Typed letters are upper-cased and the box holds at most the column's twelve characters.
    type(f, QStringLiteral("Nuev_trb"), QStringLiteral("h-123456789012"));
    EXPECT_EQ(box(f, "Nuev_trb")->text(), QStringLiteral("H-1234567890"));
    accept(f);

    EXPECT_EQ(numberOf(ana), QStringLiteral("H-1234567890"));
    EXPECT_EQ(numberOf(luis), QStringLiteral("200"));
    // Only the number changed: the detail, the picture and the alerts are the patient's by key.
    EXPECT_EQ(
        q(QStringLiteral("select count(*) from [PACIENTE_DETA] where paci_rgt = %1 and ubic_pad = 'G00001'").arg(ana)),
        QStringLiteral("1"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [PACIENTE_AVIS] where paci_rgt = %1").arg(ana)),
              QStringLiteral("1"));
    EXPECT_EQ(workLog(), QStringLiteral("Nuevo|100 - GARCIA ANA por H-1234567890"));
    EXPECT_TRUE(f->atRest());
    EXPECT_FALSE(datos()->isEnabled());
    EXPECT_TRUE(box(f, "Paci_trb")->text().isEmpty());

    // The old number finds nobody now.
    scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
    scriptedUi().expect(QStringLiteral("Paciente Inexistente !!"));
    patient(QStringLiteral("100"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_FALSE(datos()->isEnabled());
}

TEST_F(CuicChange, ANameTypedAsTheNumberChangesThatPatient)
{
    patient(QStringLiteral("PER"));
    EXPECT_EQ(box(f, "Paci_trb")->text(), QStringLiteral("200"));
    EXPECT_EQ(box(f, "Nomb_pac")->text(), QStringLiteral("PEREZ LUIS"));
    // A number that is not a whole number is taken; automatic numbering passes over it.
    enter(f, "Nuev_trb", QStringLiteral("P-200"));
    accept(f);
    EXPECT_EQ(numberOf(luis), QStringLiteral("P-200"));
    EXPECT_EQ(numberOf(ana), QStringLiteral("100"));
    EXPECT_EQ(Paci_sig(), QStringLiteral("101"));
}

TEST_F(CuicChange, ATakenOrMissingNumberIsToldAndNothingIsWritten)
{
    struct Taken {
        const char* name;
        const char* typed;
    } taken[] = {{"another patient's", "200"}, {"the patient's own", "100"}};
    patient(QStringLiteral("100"));
    for (const Taken& t : taken) {
        SCOPED_TRACE(t.name);
        scriptedUi().expect(QStringLiteral("C.U.I.C. Existente !!"));
        enter(f, "Nuev_trb", QString::fromLatin1(t.typed));
        EXPECT_TRUE(scriptedUi().allShown());
        ASSERT_FALSE(scriptedUi().shown().isEmpty());
        EXPECT_EQ(scriptedUi().shown().last().style & 0x70, MB::Critical);
        EXPECT_TRUE(box(f, "Nuev_trb")->text().isEmpty());
    }
    // With the new number emptied the confirmation is refused and the form keeps its action.
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(numberOf(ana), QStringLiteral("100"));
    EXPECT_EQ(workLog(), QString());

    // A current number that is no patient's number nor name: two messages, the new number closed.
    scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
    scriptedUi().expect(QStringLiteral("Paciente Inexistente !!"));
    enter(f, "Paci_trb", QStringLiteral("NADIE"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_TRUE(box(f, "Nomb_pac")->text().isEmpty());
    EXPECT_FALSE(datos()->isEnabled());
}

TEST_F(CuicChange, ACancelledPatientOpensTheNewNumberButIsNotChanged)
{
    run(QStringLiteral("update [PACIENTE_PRIN] set anul = now() where paci_rgt = %1").arg(luis));
    scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
    patient(QStringLiteral("200"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_TRUE(box(f, "Nomb_pac")->text().isEmpty());
    EXPECT_TRUE(datos()->isEnabled());
    enter(f, "Nuev_trb", QStringLiteral("900"));
    // The save stops on the refused patient, told again.
    scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
    accept(f);
    EXPECT_EQ(numberOf(luis), QStringLiteral("200"));
    EXPECT_EQ(workLog(), QString());
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    // The refusal sends the user back to the cancelled patient, who gives another.
    EXPECT_EQ(QApplication::focusWidget(), box(f, "Paci_trb"));
    patient(QStringLiteral("100"));
}

TEST_F(CuicChange, ANumberTakenMeanwhileIsToldInsteadOfTheIndexFailure)
{
    patient(QStringLiteral("100"));
    enter(f, "Nuev_trb", QStringLiteral("300"));
    // Another workstation gives the number to a new patient before "Aceptar".
    const int other = fixture::patient({.number = QStringLiteral("300"), .name = QStringLiteral("OTRO")});
    scriptedUi().expect(QStringLiteral("C.U.I.C. Existente !!"));
    accept(f);
    EXPECT_EQ(scriptedUi().shown().size(), 1);
    EXPECT_EQ(numberOf(ana), QStringLiteral("100"));
    EXPECT_EQ(numberOf(other), QStringLiteral("300"));
    EXPECT_EQ(workLog(), QString());
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_TRUE(datos()->isEnabled());

    // Another free number goes through.
    enter(f, "Nuev_trb", QStringLiteral("301"));
    accept(f);
    EXPECT_EQ(numberOf(ana), QStringLiteral("301"));
    EXPECT_EQ(workLog(), QStringLiteral("Nuevo|100 - GARCIA ANA por 301"));
}

TEST_F(CuicChange, PlusSearchesPatients)
{
    QString searchType;
    QWidget* origin = nullptr;
    auto record = [&](const QString& type, QWidget* o, const QString&) {
        searchType = type;
        origin = o;
    };
    lookupWindows().searchModeless = record;
    lookupWindows().searchModal = record;
    choose(f, QStringLiteral("Nuevo"));
    type(f, QStringLiteral("Paci_trb"), QStringLiteral("+"));
    lookupWindows().searchModeless = nullptr;
    lookupWindows().searchModal = nullptr;
    EXPECT_EQ(searchType, QStringLiteral("PACI"));
    EXPECT_EQ(origin, box(f, "Paci_trb"));
    // The number the search hands back is checked as one typed.
    enter(f, "Paci_trb", QStringLiteral("100"));
    EXPECT_EQ(box(f, "Nomb_pac")->text(), QStringLiteral("GARCIA ANA"));
    EXPECT_TRUE(datos()->isEnabled());
}

} // namespace
} // namespace velmor::test
