// The confirmation call list: which bookings it lists, confirming with the reminder mail and the
// notices, withdrawing, and the list read back from its workbook.
#include "clinical/appointments/FrmOTUR.h"
#include "clinical/appointments/logic/confirmation.h"

#include "admin/dispatch.h"
#include "clinical/appointments/slotfixtures.h"
#include "clinical/fixtures.h"
#include "core/sqlexec.h"
#include "core/startup.h"
#include "framework/listviews.h"
#include "framework/output.h"
#include "framework/templates.h"
#include "platform/mail/passwordstore.h"
#include "platform/workbook/workbook.h"
#include "support/formtest.h"
#include "support/smtpsink.h"
#include "support/workbookrows.h"

#include <QAction>
#include <QDateEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// The tests' fixed day: SetUp pins the clock to 10:00 on it, and bookings are placed by offset
// from it, so "past" and "tomorrow" don't depend on the real date.
const QDate Today(2027, 1, 4);

QString q(const QString& sql) { return Rspt_sql(sql); }
// The ASSERT needs a void function and leaves only this helper: a failed statement marks the test
// as failed, but the caller goes on to its next line.
void run(const QString& sql) { ASSERT_TRUE(Grab_sql(sql)) << sql.toStdString(); }

// Each test inserts its bookings first, then opens the form, fills the list and acts on it.
// Results are checked twice, on screen through rows() and in the table through confirmation(),
// because the two can differ until the next refresh.
class Confirmation : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // Emptied before logIn and before any insert, since the tests compare whole lists, whole
        // message tables and row counts.
        for (const char* t :
             {"TURNOS_PRIN", "TURNOS_LIQU", "PROFESIO_PRIN", "PACIENTE_PRIN", "PACIENTE_DETA", "PACIENTE_IMAG",
              "ESPECIAL_PRIN", "MENSAJES_PRIN", "USUARIOS_PRIN", "USUARIOS_DETA", "TRABAJOS_PRIN"})
            run(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        ana = logIn(QStringLiteral("ANA"), QStringLiteral("9"));
        // At 10:00 a 09:00 booking of the same day is already over, yet the tests expect it
        // listed: the pending list starts at the day, not at the hour.
        scriptedSeams().fixedNow = QDateTime(Today, QTime(10, 0));
        run(QStringLiteral("insert into [ESPECIAL_PRIN] (espe_esp, nomb_esp) values ('CLI', 'CLINICA')"));
        ASSERT_TRUE(templates.isValid());
        // QTemporaryDir::path() has no trailing slash, so one is added. The workbook test saves
        // its FrmOTUR.xlsx in this same directory.
        par().Plan_par = templates.path() + QLatin1Char('/');
    }
    void TearDown() override
    {
        resetOutputHooks();
        // The mail test registers the address of a local store, which is gone once the test body
        // returns, so the pointer is dropped here.
        setMailPasswordStore(nullptr);
        // Removes the whole mail group, so that a test that relies on having no server set up
        // doesn't inherit the one stored by another.
        QSettings(settingsFilePath(), QSettings::IniFormat).remove(QStringLiteral("Correo"));
        plantilla().close();
        FormTest::TearDown();
    }
    // The name derives from the code, so "X" is expected as "DR X" in the letter and the workbook.
    // The speciality is the row SetUp inserted.
    int prof(const QString& code, bool confirms, bool cancelled = false)
    {
        return fixture::professional({.code = code,
                                      .name = QStringLiteral("DR ") + code,
                                      .confirms = confirms,
                                      .cancelled = cancelled,
                                      .speciality = QStringLiteral("CLI")});
    }
    // Number "101" gives the name "PACIENTE 101". The confirms flag is the patient's own wish to
    // be called, apart from the professional's; either one puts a booking on the list.
    static int patient(const QString& number, bool confirms, const QString& mail = QString())
    {
        const int key = fixture::patient({.number = number, .name = QStringLiteral("PACIENTE ") + number});
        Grab_sql(QStringLiteral("update [PACIENTE_PRIN] set turn_pac_conf = %1 where paci_rgt = %2")
                     .arg(confirms ? 1 : 0)
                     .arg(key));
        // An empty mail is written as the bare word Null, while an address goes through Lite_txt
        // as a literal. The fixed telephone 4455 comes back in the workbook test.
        Grab_sql(QStringLiteral("update [PACIENTE_DETA] set tele_pad = '4455', mail_pad = %1 where paci_rgt = %2")
                     .arg(mail.isEmpty() ? QStringLiteral("Null") : Lite_txt(mail))
                     .arg(key));
        return key;
    }
    // A user attached to the professional, who takes internal messages or not.
    static int attached(const QString& code, int professional, bool messages)
    {
        const int key = fixture::user({.code = code, .name = code});
        Grab_sql(
            QStringLiteral("update [USUARIOS_PRIN] set prof_rgt = %1 where usua_rgt = %2").arg(professional).arg(key));
        Grab_sql(QStringLiteral("update [USUARIOS_DETA] set mens_usd = %1 where usua_rgt = %2")
                     .arg(messages ? 1 : 0)
                     .arg(key));
        return key;
    }
    FrmOTUR* open()
    {
        // The count taken before opening is the index the new form will have. If none was added,
        // value() gives null, the cast gives null and the EXPECT fails; as the function still
        // returns, callers must test the pointer themselves.
        const int before = int(frame->forms().size());
        Abre_prs(QStringLiteral("AC"));
        settle(frame.get());
        auto* f = qobject_cast<FrmOTUR*>(frame->forms().value(before));
        EXPECT_TRUE(f);
        return f;
    }
    static QTreeWidget* list(FrmOTUR* f) { return find<QTreeWidget>(f, "Anal_lvw"); }
    // The list as "slot hour patient confirmed-by", one entry per row.
    static QStringList rows(FrmOTUR* f)
    {
        QStringList out;
        for (int i = 0; i < list(f)->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* r = list(f)->topLevelItem(i);
            // The icon key stands between patient and user, as in "04/01/2027 09:00 101 Ok LUIS".
            // A pending row has no user and so ends in a space, "Blanco ", which the expected
            // strings must keep.
            out << r->text(1) + QLatin1Char(' ') + r->text(2) + QLatin1Char(' ') + r->text(5) + QLatin1Char(' ')
                       + r->data(6, CellRole::ReportIconKey).toString() + QLatin1Char(' ') + r->text(10);
        }
        return out;
    }
    static void press(FrmOTUR* f, const char* word)
    {
        QAction* a = find<QToolBar>(f, "Anal_bar")->findChild<QAction*>(QString::fromLatin1(word));
        // trigger() does nothing on a disabled action, so without this check a greyed button would
        // look like a press without effect.
        ASSERT_TRUE(a && a->isEnabled()) << word;
        a->trigger();
        pump();
    }
    static void select(FrmOTUR* f, std::initializer_list<int> indexes)
    {
        list(f)->clearSelection();
        for (int i : indexes)
            list(f)->topLevelItem(i)->setSelected(true);
        // Makes the first index the current row for the keyboard. NoUpdate leaves the selection
        // just built as it is; a plain setCurrentItem could reduce it to one row. The index list
        // must not be empty, and each index must exist in the list.
        list(f)->setCurrentItem(list(f)->topLevelItem(*indexes.begin()), 0, QItemSelectionModel::NoUpdate);
    }
    // Gives the stored user and the seconds of the stamp: "LUIS 00" for a confirmation at 08:00,
    // "- -" when both columns are Null.
    static QString confirmation(int slot)
    {
        return q(QStringLiteral("select coalesce(usua_tur_conf, '-') || ' ' || coalesce(to_char(fech_tur_conf, "
                                "'SS'), '-') from [TURNOS_PRIN] where turn_rgt = %1")
                     .arg(slot));
    }
    // Key of the logged-in user, expected as the sender of the notices.
    int ana = 0;
    // Serves as template folder and as target of the saved workbook. Google Test builds a new
    // fixture object per test, so each one gets its own directory, deleted with its contents.
    QTemporaryDir templates;
};

// Eight bookings, of which three are to be confirmed. Each of the other five fails for one reason:
// free, nobody asks, cancelled professional, past, or already confirmed.
TEST_F(Confirmation, TheListHoldsTheBookingsToConfirm)
{
    const int x = prof(QStringLiteral("X"), true);
    // This professional doesn't ask for confirmation, so the patient's flag decides: p2 is listed
    // and p3 is not. With X, p1 and p3 are listed although neither asks.
    const int y = prof(QStringLiteral("Y"), false);
    const int z = prof(QStringLiteral("Z"), true, true);
    const int p1 = patient(QStringLiteral("101"), false);
    const int p2 = patient(QStringLiteral("102"), true);
    const int p3 = patient(QStringLiteral("103"), false);
    fixture::slot(x, Today, QStringLiteral("09:00"), QStringLiteral("N"), p1);
    // Inserted after the 09:00 booking but expected before it, which shows that rows follow the
    // day and then the hour text, not the order of entry.
    fixture::slot(x, Today, QStringLiteral("00002"), QStringLiteral("N"), p3);
    fixture::slot(x, Today, QStringLiteral("09:30")); // free
    fixture::slot(y, Today.addDays(1), QStringLiteral("08:00"), QStringLiteral("N"), p2);
    fixture::slot(y, Today.addDays(1), QStringLiteral("08:30"), QStringLiteral("N"), p3);  // nobody asks
    fixture::slot(z, Today, QStringLiteral("08:00"), QStringLiteral("N"), p2);             // cancelled professional
    fixture::slot(x, Today.addDays(-1), QStringLiteral("23:00"), QStringLiteral("N"), p1); // past
    // Confirmed by the update below, so it is missing from the pending list and returns only in
    // the period list.
    const int done = fixture::slot(x, Today.addDays(2), QStringLiteral("10:00"), QStringLiteral("N"), p1);
    run(QStringLiteral("update [TURNOS_PRIN] set usua_tur_conf = 'LUIS', fech_tur_conf = '2027-01-03 08:00' "
                       "where turn_rgt = %1")
            .arg(done));

    FrmOTUR* f = open();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle().section(QLatin1Char(' '), 0, 4), QStringLiteral("CONFIRMACIÓN DE ASISTENCIA A TURNOS"));
    EXPECT_EQ(list(f)->topLevelItemCount(), 0); // filled only on demand
    EXPECT_FALSE(find<QWidget>(f, "Peri_frm")->isVisibleTo(f));
    key(f, Qt::Key_F5);
    pump();
    const QString today = Today.toString(QStringLiteral("dd/MM/yyyy"));
    const QString tomorrow = Today.addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(rows(f),
              (QStringList{today + QStringLiteral(" 00002 103 Blanco "), today + QStringLiteral(" 09:00 101 Blanco "),
                           tomorrow + QStringLiteral(" 08:00 102 Blanco ")}));

    // Every booking of a period, confirmed ones too; a one-day period runs to its last minute.
    find<QRadioButton>(f, "Esta_trb(1)")->click();
    // Changing the option empties the list, so rows of the former choice never stand under the new
    // one; the next refresh fills it.
    EXPECT_EQ(list(f)->topLevelItemCount(), 0);
    EXPECT_TRUE(find<QWidget>(f, "Peri_frm")->isVisibleTo(f));
    find<QDateEdit>(f, "Fini_trb")->setDate(Today.addDays(-1));
    find<QDateEdit>(f, "Ffin_trb")->setDate(Today.addDays(2));
    press(f, "Actualizar");
    // The three pending rows plus yesterday's and the confirmed one. The free slot, the one nobody
    // asks for and the cancelled professional's stay out here too.
    ASSERT_EQ(rows(f).size(), 5);
    EXPECT_EQ(rows(f).first(), Today.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")) + " 23:00 101 Blanco ");
    EXPECT_EQ(rows(f).last(), Today.addDays(2).toString(QStringLiteral("dd/MM/yyyy")) + " 10:00 101 Ok LUIS");
}

// Two of three rows are confirmed in one press. Only one of the two patients has an address and
// only one of the two attached users takes messages, so mails and notices can be counted
// separately.
TEST_F(Confirmation, ConfirmingMailsTheReminderAndTellsTheProfessionalsUsers)
{
    const int x = prof(QStringLiteral("X"), true);
    const int luis = attached(QStringLiteral("LUIS"), x, true);
    attached(QStringLiteral("MARIA"), x, false);
    const int mailed = fixture::slot(x, Today.addDays(1), QStringLiteral("00003"), QStringLiteral("N"),
                                     patient(QStringLiteral("101"), false, QStringLiteral("ana.perez@correo.com")));
    const int plain = fixture::slot(x, Today.addDays(1), QStringLiteral("09:00"), QStringLiteral("N"),
                                    patient(QStringLiteral("102"), false));
    // Never selected: it must stay pending on screen and in the table.
    const int other = fixture::slot(x, Today.addDays(1), QStringLiteral("09:30"), QStringLiteral("N"),
                                    patient(QStringLiteral("103"), false));

    // Started before the settings are stored, because they need the port it listens on. Its
    // password is the one stored below.
    SinkThread sink("secreta");
    mail::MemoryPasswordStore store;
    // Only the pointer is handed over, so the store must live until the mail has gone. It is set
    // before storeMailSettings, which receives the password.
    setMailPasswordStore(&store);
    QString error;
    ASSERT_TRUE(storeMailSettings(
        {QStringLiteral("127.0.0.1"), sink.port(), QStringLiteral("turnos@clinica.com"), mail::Security::None, 5},
        QStringLiteral("secreta"), &error))
        << error.toStdString();

    FrmOTUR* f = open();
    ASSERT_TRUE(f);
    key(f, Qt::Key_F5);
    ASSERT_EQ(list(f)->topLevelItemCount(), 3);
    select(f, {0, 1});
    press(f, "Tildar");

    const QString day = Today.addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(rows(f),
              (QStringList{day + QStringLiteral(" 00003 101 Ok ANA"), day + QStringLiteral(" 09:00 102 Ok ANA"),
                           day + QStringLiteral(" 09:30 103 Blanco ")}));
    EXPECT_EQ(list(f)->topLevelItem(0)->text(9), Today.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(confirmation(mailed), QStringLiteral("ANA 00")); // to the minute
    EXPECT_EQ(confirmation(plain), QStringLiteral("ANA 00"));
    EXPECT_EQ(confirmation(other), QStringLiteral("- -"));

    // One notice per confirmed row, to the attached user who takes messages.
    EXPECT_EQ(q(QStringLiteral("select string_agg(usua_rgt_dest || '|' || asun_mns || '|' || deta_mns || '|' || "
                               "tipo_mns || '|' || prio_mns || '|' || area_mns || '|' || regi_rgt || '|' || "
                               "usua_rgt_orig, ',' order by mens_rgt) from [MENSAJES_PRIN]")),
              QStringLiteral("%1|Confirmación de Asistencia|PACIENTE 101\r\n00003|S|1|1|1|%2,"
                             "%1|Confirmación de Asistencia|PACIENTE 102\r\n09:00|S|1|1|1|%2")
                  .arg(luis)
                  .arg(ana));

    // Only the row with an address is mailed.
    const QList<SmtpSink::Delivery> got = sink.stop();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].rcpt, QList<QByteArray>{"ana.perez@correo.com"});
    const QByteArray& data = got[0].data;
    EXPECT_TRUE(data.contains("RECORDATORIO DE CITA"));
    EXPECT_TRUE(data.contains("Importance: High")) << data.toStdString();
    EXPECT_TRUE(data.contains("Disposition-Notification-To"));
    // The delivered bytes are searched only for plain ASCII words, as accented text may travel
    // encoded. The full wording is checked on the message that Reco_mai builds from the same
    // values.
    const mail::Message letter = Reco_mai(QStringLiteral("ana.perez@correo.com"), QStringLiteral("PACIENTE 101"), day,
                                          QStringLiteral("00003"), QStringLiteral("DR X"));
    EXPECT_EQ(letter.body,
              QStringLiteral("Estimado/a PACIENTE 101\r\nMe dirijo a usted con motivo de recordarle que el día ") + day
                  + QStringLiteral(" a las 00003 horas, tiene agendada una cita con el doctor DR X.\r\n"
                                   "En caso de no poder asistir, tenga bien comunicárnoslo con anticipación.\r\n"
                                   "Muchas gracias por su atención."));
}

// The confirmation doesn't depend on the mail: a failed reminder brings up a message, but the user
// and stamp remain stored.
TEST_F(Confirmation, AReminderThatCannotGoIsToldAndTheConfirmationStands)
{
    const int x = prof(QStringLiteral("X"), true);
    const int booked = fixture::slot(x, Today, QStringLiteral("09:00"), QStringLiteral("N"),
                                     patient(QStringLiteral("101"), false, QStringLiteral("a@b.com")));
    FrmOTUR* f = open();
    ASSERT_TRUE(f);
    // A double click on the empty list.
    scriptedUi().expect(QStringLiteral("Hoja Vacía !!"));
    QTest::mouseDClick(list(f)->viewport(), Qt::LeftButton);
    EXPECT_TRUE(scriptedUi().allShown());

    key(f, Qt::Key_F5);
    ASSERT_EQ(list(f)->topLevelItemCount(), 1);
    select(f, {0});
    // No mail server is set up on this workstation.
    scriptedUi().expect(QStringLiteral(
        "No se Pudo Enviar el Recordatorio de Cita a a@b.com: Falta el servidor de correo en la configuración del puesto. !!"));
    press(f, "Tildar");
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(confirmation(booked), QStringLiteral("ANA 00"));
    // first() and last() need a non-empty list, so this check turns an empty one into a plain test
    // failure.
    ASSERT_FALSE(rows(f).isEmpty());
    // Section 3 onwards drops day, hour and patient number, leaving icon and user.
    EXPECT_EQ(rows(f).first().section(QLatin1Char(' '), 3), QStringLiteral("Ok ANA"));
}

// One booking is pending and one carries LUIS's confirmation, while ANA is logged in. She can take
// back her own but not his.
TEST_F(Confirmation, OnlyTheUserWhoConfirmedWithdraws)
{
    const int x = prof(QStringLiteral("X"), true);
    const int mine = fixture::slot(x, Today, QStringLiteral("09:00"), QStringLiteral("N"), patient("101", false));
    const int theirs = fixture::slot(x, Today, QStringLiteral("09:30"), QStringLiteral("N"), patient("102", false));
    run(QStringLiteral("update [TURNOS_PRIN] set usua_tur_conf = 'LUIS', fech_tur_conf = '2027-01-03 08:00' "
                       "where turn_rgt = %1")
            .arg(theirs));

    FrmOTUR* f = open();
    ASSERT_TRUE(f);
    // The pending list would leave out LUIS's row, so the one-day period is used to get both.
    find<QRadioButton>(f, "Esta_trb(1)")->click();
    find<QDateEdit>(f, "Fini_trb")->setDate(Today);
    find<QDateEdit>(f, "Ffin_trb")->setDate(Today);
    key(f, Qt::Key_F5);
    ASSERT_EQ(list(f)->topLevelItemCount(), 2);

    // Enter on a pending row confirms; on a confirmed one withdraws; "+" never withdraws.
    select(f, {0});
    list(f)->setFocus();
    QTest::keyClick(list(f), Qt::Key_Return);
    EXPECT_EQ(confirmation(mine), QStringLiteral("ANA 00"));
    QTest::keyClick(list(f), Qt::Key_Plus);
    EXPECT_EQ(confirmation(mine), QStringLiteral("ANA 00"));
    QTest::keyClick(list(f), Qt::Key_Return);
    EXPECT_EQ(confirmation(mine), QStringLiteral("- -"));
    ASSERT_FALSE(rows(f).isEmpty());
    EXPECT_EQ(rows(f).first().section(QLatin1Char(' '), 3), QStringLiteral("Blanco "));

    // Another user's confirmation stays stored, and shows again at the next refresh.
    select(f, {1});
    // The row goes blank on screen although the table keeps LUIS. The refresh below reads the
    // table again and brings him back.
    QTest::keyClick(list(f), Qt::Key_Delete);
    ASSERT_FALSE(rows(f).isEmpty());
    EXPECT_EQ(rows(f).last().section(QLatin1Char(' '), 3), QStringLiteral("Blanco "));
    EXPECT_EQ(confirmation(theirs), QStringLiteral("LUIS 00"));
    press(f, "Actualizar");
    ASSERT_FALSE(rows(f).isEmpty());
    EXPECT_EQ(rows(f).last().section(QLatin1Char(' '), 3), QStringLiteral("Ok LUIS"));

    // Confirmed again by another user, the first confirmation stands with its stamp.
    ASSERT_TRUE(Tild_tur(theirs, QStringLiteral("ANA")));
    EXPECT_EQ(q(QStringLiteral("select usua_tur_conf || ' ' || to_char(fech_tur_conf, 'YYYY-MM-DD HH24:MI') "
                               "from [TURNOS_PRIN] where turn_rgt = %1")
                    .arg(theirs)),
              QStringLiteral("LUIS 2027-01-03 08:00"));
}

// Covers a pending and a confirmed booking, so the last two columns are checked both empty and
// filled.
TEST_F(Confirmation, TheListReadBackFromItsWorkbook)
{
    const int x = prof(QStringLiteral("X"), true);
    const int s1 = fixture::slot(x, Today, QStringLiteral("09:00"), QStringLiteral("N"),
                                 patient(QStringLiteral("101"), false, QStringLiteral("a@b.com")));
    const int s2 = fixture::slot(x, Today, QStringLiteral("09:30"), QStringLiteral("N"), patient("102", false));
    run(QStringLiteral("update [TURNOS_PRIN] set usua_tur_conf = 'LUIS', fech_tur_conf = '2027-01-03 08:00' "
                       "where turn_rgt = %1")
            .arg(s2));
    // Builds the template the form fills, with title rows 1 to 4, which is why the data is read
    // from row 5 on. It must be on disk, under this name, before the list is saved.
    workbook::Workbook b = workbook::Workbook::blank();
    workbook::PageSetup p;
    p.titleFirstRow = 1;
    p.titleLastRow = 4;
    b.sheet(1)->setPageSetup(p);
    ASSERT_TRUE(b.copySheet(1));
    ASSERT_TRUE(b.save(templates.filePath(QStringLiteral("FrmOTUR.xlsx"))));

    FrmOTUR* f = open();
    ASSERT_TRUE(f);
    // An empty list has nothing to give.
    scriptedUi().expect(QStringLiteral("Hoja Vacía !!"));
    press(f, "Guardar");
    EXPECT_TRUE(scriptedUi().allShown());

    find<QRadioButton>(f, "Esta_trb(1)")->click();
    find<QDateEdit>(f, "Fini_trb")->setDate(Today);
    find<QDateEdit>(f, "Ffin_trb")->setDate(Today);
    press(f, "Actualizar");
    // Declared outside the call so that the workbook lives as long as the sheet pointer taken from
    // it.
    workbook::Workbook out;
    workbook::Sheet* s =
        savedSheet([&] { press(f, "Guardar"); }, templates.filePath(QStringLiteral("salida.xlsx")), out);
    ASSERT_TRUE(s);
    const QString day = Today.toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(s->value(3, 3).text(), day + QStringLiteral(" - ") + day);
    EXPECT_EQ(rowTexts(s, 5, 10),
              (QStringList{QString::number(s1), day, QStringLiteral("09:00"), QStringLiteral("DR X"),
                           QStringLiteral("101"), QStringLiteral("PACIENTE 101"), QStringLiteral("4455"),
                           QStringLiteral("a@b.com"), QString(), QString()}));
    // mid(8) skips the first eight columns and leaves the ninth and tenth, the confirmation's date
    // and user. The date is printed without its hour.
    EXPECT_EQ(rowTexts(s, 6, 10).mid(8), (QStringList{QStringLiteral("03/01/2027"), QStringLiteral("LUIS")}));
    // Eleven columns are examined and ten expected, so the line under the last row must stop where
    // the data ends.
    EXPECT_EQ(underlinedColumns(s, 6, 11), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // One log entry after two presses: the attempt on the empty list left none.
    EXPECT_EQ(q("select count(*) from [TRABAJOS_PRIN] where acci_trb = 'Guardar'"), QStringLiteral("1"));
}

} // namespace
} // namespace velmor::test
