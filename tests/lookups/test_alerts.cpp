// The alerts of a record: reading, adding, rewriting and removing them, and the one save that
// replaces the record's set.
#include "framework/lookups.h"
#include "lookups/FrmAVIS.h"
#include "support/formtest.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace velmor;
using namespace velmor::test;

namespace {

const QDateTime Today(QDate(2026, 3, 15), QTime(10, 30));
// Its time of day runs to the second, while a new alert is stored at 00:00:00. An alert that was
// stamped again by mistake therefore shows in the time as well as in the date.
const QDateTime LastMonth(QDate(2026, 2, 10), QTime(8, 45, 12));

// Each test opens the window on a record, edits the list through its entry panel, and reads the
// stored rows back from the tables. The list is only a working copy until "Aceptar" replaces the
// record's set.
class Alerts : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        scriptedSeams().fixedNow = Today;
        // Stored alerts belong to GOMEZ while PEREZ is logged in, so a kept writer can be told
        // from a newly attributed one.
        other = fixture::user({.code = "GOMEZ", .level = "9"});
        me = logIn("PEREZ", "9");
        // A patient's window is opened by the code '000123' but the alerts are stored under
        // paci_rgt, the key kept here. An entity's window is opened by its key directly.
        patient = Rspt_sql("insert into [PACIENTE_PRIN] (paci_pac) values ('000123') returning paci_rgt");
        entity = Rspt_sql("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent) values ('CLI', '00001') returning "
                          "enti_rgt");
    }

    // Avis_vnt hands nothing back, so the window is looked for among the frame's forms, the last
    // match winning. The failure recorded here does not stop the test and null is returned, so a
    // caller should assert on the result before using it.
    FrmAVIS* openAlerts(const QString& kind, const QString& record)
    {
        Avis_vnt(kind, record, "EL REGISTRO");
        FrmAVIS* f = nullptr;
        for (Form* form : frame->forms())
            if (auto* a = qobject_cast<FrmAVIS*>(form))
                f = a;
        EXPECT_TRUE(f);
        if (f)
            settle(f);
        return f;
    }
    // Needs the entry panel open. The alert goes into the list only; nothing is stored before
    // "Aceptar".
    void add(FrmAVIS* f, const QString& text)
    {
        type(f, "Avis_dat_avis", text);
        find<QPushButton>(f, "Avis_acc_ok")->click();
        pump();
    }
    static QTreeWidget* list(FrmAVIS* f) { return find<QTreeWidget>(f, "Avis_lvw"); }
    static QGroupBox* panel(FrmAVIS* f) { return find<QGroupBox>(f, "Avis_act"); }
    // The old selection is cleared first so that a single row is both current and selected. The
    // row must exist.
    static void current(FrmAVIS* f, int row)
    {
        list(f)->clearSelection();
        list(f)->setCurrentItem(list(f)->topLevelItem(row));
        list(f)->topLevelItem(row)->setSelected(true);
    }
    // The stored alerts as "sequence|date|user|text" by sequence.
    static QStringList stored(const QString& sql)
    {
        QStringList out;
        for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext())
            out << QStringList{rs.text(0), rs.field(1).toDateTime().toString("yyyy-MM-dd hh:mm:ss"), rs.text(2),
                               rs.text(3)}
                       .join('|');
        return out;
    }
    QStringList patientAlerts() const
    {
        return stored("select secu_pav, fech_pav, usua_pav, avis_pav from [PACIENTE_AVIS] where paci_rgt = " + patient
                      + " order by secu_pav");
    }
    // Unlike the patient's alerts, which hold the user's code, these hold the user's numeric key
    // in usua_rgt.
    QStringList entityAlerts() const
    {
        return stored("select item_env, fech_env, usua_rgt, avis_env from [ENTIDADE_AVIS] where enti_rgt = " + entity
                      + " order by item_env");
    }
    void storePatientAlerts()
    {
        // The marker %2 appears twice and one arg fills both, so alert 2 has sequence 2 and the
        // text "AVISO 2".
        for (int i = 1; i <= 3; ++i)
            ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [PACIENTE_AVIS] (paci_rgt, secu_pav, usua_pav, "
                                                "fech_pav, avis_pav) values (%1, %2, 'GOMEZ', %3, 'AVISO %2')")
                                     .arg(patient)
                                     .arg(i)
                                     .arg(Lite_fhr(LastMonth))));
    }

    int other = 0;
    int me = 0;
    QString patient;
    QString entity;
};

TEST_F(Alerts, NewAlertsAreNumberedDatedAndAttributed)
{
    FrmAVIS* f = openAlerts("PACI", "000123");
    ASSERT_TRUE(f);
    EXPECT_EQ(list(f)->topLevelItemCount(), 0);
    EXPECT_EQ(find<QLabel>(f, "Nomb_trb")->text(), "EL REGISTRO");
    EXPECT_TRUE(scriptedSeams().sounds.contains(QString())) << "the workstation beeps, found lines or not";
    choose(f, "Nuevo");
    EXPECT_FALSE(panel(f)->isHidden());
    add(f, "no tolera la penicilina");
    add(f, "dice \"urgente\" y 'ya'");
    add(f, "tercero");
    EXPECT_FALSE(panel(f)->isHidden()) << "the panel stays open for the next alert";
    find<QPushButton>(f, "Avis_acc_ok")->click(); // an empty text is not an alert
    EXPECT_EQ(list(f)->topLevelItemCount(), 3);
    // The window deletes itself after a successful save, so f is not to be used past this point;
    // the guarded pointer shows that it has gone.
    QPointer<FrmAVIS> window = f;
    choose(f, "Aceptar");
    pump();
    EXPECT_TRUE(window.isNull()) << "the window closes with its confirmation";
    EXPECT_EQ(patientAlerts(), QStringList({"1|2026-03-15 00:00:00|PEREZ|NO TOLERA LA PENICILINA",
                                            "2|2026-03-15 00:00:00|PEREZ|DICE \"URGENTE\" Y 'YA'",
                                            "3|2026-03-15 00:00:00|PEREZ|TERCERO"}));
    EXPECT_TRUE(scriptedSeams().sounds.filter("clap").isEmpty()) << "no confirmation sound";
    EXPECT_EQ(Rspt_sql("select count(*) from [TRABAJOS_PRIN]"), "0") << "no work-log entry";

    // Medicines number their alerts with four digits.
    f = openAlerts("MEDI", "0004567");
    choose(f, "Nuevo");
    add(f, "uno");
    add(f, "dos");
    choose(f, "Aceptar");
    EXPECT_EQ(stored("select secu_mev, fech_mev, usua_mev, avis_mev from [MEDICAME_AVIS] where medi_mev = '0004567' "
                     "order by secu_mev"),
              QStringList({"0001|2026-03-15 00:00:00|PEREZ|UNO", "0002|2026-03-15 00:00:00|PEREZ|DOS"}));
}

TEST_F(Alerts, UnchangedAlertsKeepTheirDateAndWriter)
{
    storePatientAlerts();
    FrmAVIS* f = openAlerts("PACI", "000123");
    ASSERT_EQ(list(f)->topLevelItemCount(), 3);
    EXPECT_TRUE(scriptedSeams().sounds.contains(QString())) << "opened with alerts, it beeps";
    EXPECT_EQ(list(f)->topLevelItem(0)->text(1), "10/02/2026");
    EXPECT_EQ(list(f)->topLevelItem(0)->text(2), "GOMEZ");

    // The first opened and accepted as it was, the second rewritten, the third left alone.
    current(f, 0);
    choose(f, "Abrir");
    EXPECT_EQ(find<QLineEdit>(f, "Avis_dat_avis")->text(), "AVISO 1");
    // Accepting a text that was not changed must not count as rewriting it: alert 1 keeps GOMEZ
    // and 08:45:12, while alert 2 gets today's date and PEREZ.
    find<QPushButton>(f, "Avis_acc_ok")->click();
    pump();
    EXPECT_TRUE(panel(f)->isHidden());
    current(f, 1);
    choose(f, "Abrir");
    find<QLineEdit>(f, "Avis_dat_avis")->setText("AVISO 2 BIS");
    find<QPushButton>(f, "Avis_acc_ok")->click();
    pump();
    choose(f, "Aceptar");
    const QString kept = LastMonth.toString("yyyy-MM-dd hh:mm:ss");
    EXPECT_EQ(patientAlerts(), QStringList({"1|" + kept + "|GOMEZ|AVISO 1", "2|2026-03-15 00:00:00|PEREZ|AVISO 2 BIS",
                                            "3|" + kept + "|GOMEZ|AVISO 3"}));

    // Removing the first renumbers the others, which keep what they had.
    f = openAlerts("PACI", "000123");
    current(f, 0);
    choose(f, "Eliminar");
    EXPECT_EQ(list(f)->topLevelItemCount(), 2);
    choose(f, "Aceptar");
    EXPECT_EQ(patientAlerts(),
              QStringList({"1|2026-03-15 00:00:00|PEREZ|AVISO 2 BIS", "2|" + kept + "|GOMEZ|AVISO 3"}));
}

TEST_F(Alerts, NewDiscardsWhatWasNotConfirmedAndClosingWritesNothing)
{
    storePatientAlerts();
    FrmAVIS* f = openAlerts("PACI", "000123");
    choose(f, "Nuevo");
    add(f, "sin confirmar");
    EXPECT_EQ(list(f)->topLevelItemCount(), 4);
    find<QPushButton>(f, "Avis_acc_nok")->click();
    choose(f, "Nuevo");
    EXPECT_EQ(list(f)->topLevelItemCount(), 3) << "the list is read again";
    key(f, Qt::Key_Escape);
    EXPECT_TRUE(panel(f)->isHidden()) << "Esc closes the entry panel first";
    current(f, 0);
    choose(f, "Eliminar");
    // The answer Ok lets the window go in spite of the unconfirmed removal.
    scriptedUi().expect("Atención, Si Sale Puede Perder La Información Ingresada y No Confirmada !!", Answer::Ok);
    choose(f, "Abrir");
    QPointer<FrmAVIS> window = f;
    f->Cier_frm(CloseReason::User);
    pump();
    EXPECT_TRUE(window.isNull());
    // The added alert and the removal were both made in the list alone, so the three stored rows
    // are untouched.
    EXPECT_EQ(patientAlerts().size(), 3);
}

TEST_F(Alerts, EntitiesKeepTheWriterByKey)
{
    // The second alert names a user key that does not exist, to see what a save makes of a writer
    // it cannot show.
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [ENTIDADE_AVIS] (enti_rgt, item_env, usua_rgt, fech_env, "
                                        "avis_env) values (%1, 1, %2, %3, 'DEBE'), (%1, 2, 99999, %3, 'HUERFANO')")
                             .arg(entity)
                             .arg(other)
                             .arg(Lite_fhr(LastMonth))));
    FrmAVIS* f = openAlerts("ENTI", entity);
    ASSERT_EQ(list(f)->topLevelItemCount(), 2);
    EXPECT_EQ(list(f)->topLevelItem(0)->text(2), "GOMEZ");
    EXPECT_EQ(list(f)->topLevelItem(1)->text(2), "") << "a writer who no longer exists";
    choose(f, "Nuevo");
    add(f, "nueva");
    // Cancelling the panel does not take back an alert already added to the list: NUEVA is saved
    // below.
    find<QPushButton>(f, "Avis_acc_nok")->click();
    choose(f, "Aceptar");
    const QString kept = LastMonth.toString("yyyy-MM-dd hh:mm:ss");
    // The save writes the set anew, so 99999 survives only if the key travels with the row; taken
    // from the blank name displayed, it would be lost.
    EXPECT_EQ(entityAlerts(),
              QStringList({"1|" + kept + "|" + QString::number(other) + "|DEBE", "2|" + kept + "|99999|HUERFANO",
                           "3|2026-03-15 00:00:00|" + QString::number(me) + "|NUEVA"}));
}

TEST_F(Alerts, AFailedSaveKeepsTheStoredAlertsAndTheWindow)
{
    storePatientAlerts();
    // The refusal comes from the server while the rows are being inserted, after the old ones were
    // deleted. That is the moment at which a save without a transaction would lose alerts.
    ASSERT_TRUE(Grab_sql("create function test_refuse_alert() returns trigger language plpgsql as $$ begin "
                         "if new.avis_pav = 'RECHAZADA' then raise exception 'alerta rechazada'; end if; "
                         "return new; end $$"));
    ASSERT_TRUE(Grab_sql("create trigger test_refuse_alert before insert on paciente_avis for each row "
                         "execute function test_refuse_alert()"));
    FrmAVIS* f = openAlerts("PACI", "000123");
    current(f, 0);
    choose(f, "Abrir");
    find<QLineEdit>(f, "Avis_dat_avis")->setText("RECHAZADA");
    find<QPushButton>(f, "Avis_acc_ok")->click();
    // Two messages are expected: the server's failure with the text raised by the trigger, then
    // the notice that no change was recorded.
    scriptedUi().expectFailure(QStringLiteral("Error en la Incorporación de Información al Servidor !!"),
                               QStringLiteral("alerta rechazada"));
    scriptedUi().expect("No se Pudo Completar la Grabación, No se Registró Ningún Cambio !!");
    QPointer<FrmAVIS> window = f;
    choose(f, "Aceptar");
    pump();
    EXPECT_FALSE(window.isNull()) << "the window stays in its action";
    EXPECT_EQ(f->action(), "Abrir");
    ASSERT_GT(list(f)->topLevelItemCount(), 0);
    EXPECT_EQ(list(f)->topLevelItem(0)->text(3), "RECHAZADA");
    // The refused alert is the first of the list, so without the rollback the patient could be
    // left with none.
    EXPECT_EQ(patientAlerts().size(), 3) << "the delete went back with the failed insert";
    EXPECT_EQ(Rspt_sql("select count(*) from [BLOQUEOS_PRIN]"), "0") << "the save lock's queue is left";
}

TEST_F(Alerts, AKindWithoutStorageShowsNothingAndWritesNothing)
{
    FrmAVIS* f = openAlerts("CARP", "0001");
    ASSERT_TRUE(f);
    EXPECT_EQ(list(f)->topLevelItemCount(), 0);
    choose(f, "Nuevo");
    // The panel takes the alert as for other kinds, and "Aceptar" still closes the window although
    // this kind has nowhere to store it.
    add(f, "nada");
    QPointer<FrmAVIS> window = f;
    choose(f, "Aceptar");
    pump();
    EXPECT_TRUE(window.isNull());
}

} // namespace
