// The phone book and the diary: who sees which entry, the entry panels, and the commitments'
// reminders as messages that follow the commitment.
#include "admin/dispatch.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "framework/vocabulary.h"
#include "messaging/FrmAGEN.h"
#include "platform/workbook/workbook.h"
#include "support/formtest.h"

#include <QFile>
#include <QTemporaryDir>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace velmor::test {
namespace {

class Diary : public FormTest {
protected:
    // The book's controls, by name.
    static QTreeWidget* list(QWidget* f) { return find<QTreeWidget>(f, QStringLiteral("Agen_lvw")); }
    static QLineEdit* box(QWidget* f, const char* name) { return find<QLineEdit>(f, QLatin1String(name)); }
    void SetUp() override
    {
        FormTest::SetUp();
        // The program's clock held at the day the commitments are dated by, midnight or not.
        scriptedSeams().fixedNow = QDateTime(day, QTime::currentTime());
        for (const char* t :
             {"AGENDAS_TELE", "AGENDAS_COMP", "MENSAJES_ACEP", "MENSAJES_PRIN", "USUARIOS_DETA", "USUARIOS_PRIN"})
            Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        beto = fixture::user({.code = QStringLiteral("BETO"), .name = QStringLiteral("ROBERTO"), .level = "5"});
        ana = logIn(QStringLiteral("ANA"), QStringLiteral("5"));
        inicio().loggedIn = true;
    }
    // The window of the menu code, opened by the dispatcher.
    FrmAGEN* book(const char* code)
    {
        const int before = int(frame->forms().size());
        Abre_prs(QLatin1String(code));
        pump();
        EXPECT_EQ(frame->forms().size(), before + 1);
        return frame->forms().isEmpty() ? nullptr : qobject_cast<FrmAGEN*>(frame->forms().last());
    }
    static QStringList names(const QTreeWidget* list)
    {
        QStringList out;
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            out << list->topLevelItem(r)->text(0);
        return out;
    }
    static void leaveTo(QWidget* next) { next->setFocus(Qt::TabFocusReason); }
    void addEntry(FrmAGEN* f, const QString& name, const QString& phone, bool shared)
    {
        box(f, "Tele_dat_nomb")->setText(name);
        box(f, "Tele_dat_tele")->setText(phone);
        (shared ? find<QRadioButton>(f, QStringLiteral("Tele_dat_grup"))
                : find<QRadioButton>(f, QStringLiteral("Tele_dat_part")))
            ->click();
        find<QPushButton>(f, QStringLiteral("Tele_acc_ok"))->click();
        pump();
    }
    // Types a commitment into the open panel and accepts it.
    void commit(FrmAGEN* f, const QString& user, const QString& date, const QString& hour, const QString& text)
    {
        box(f, "Comp_dat(1)")->setFocus();
        box(f, "Comp_dat(1)")->setText(user);
        leaveTo(box(f, "Comp_dat(3)"));
        box(f, "Comp_dat(3)")->setText(date);
        leaveTo(box(f, "Comp_dat(4)"));
        box(f, "Comp_dat(4)")->setText(hour);
        leaveTo(box(f, "Comp_dat(5)"));
        box(f, "Comp_dat(5)")->setText(text);
        find<QPushButton>(f, QStringLiteral("Comp_acc_ok"))->click();
        pump();
    }
    static QString value(const QString& sql) { return Rspt_sql(sql); }

    int ana = 0;
    int beto = 0;
    // Today, read once: the commitments' day and the program's.
    const QDate day = QDate::currentDate();
};

// Each user sees every shared entry and only his own private ones; a search finds the start
// of a name or phone, a widened one any part; every new entry starts private, also the next
// one after an accepted entry.
TEST_F(Diary, PhoneBookShowsSharedAndOwnEntriesAndNewOnesStartPrivate)
{
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [AGENDAS_TELE] (usua_agt, tipo_agt, nomb_agt, tele_agt) values "
                                        "('BETO', 'P', 'SECRETO DE BETO', '111'), ('BETO', 'G', 'FARMACIA', '222')")));
    FrmAGEN* f = book("YXA");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->mode(), QStringLiteral("TEL"));
    EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("AGENDA TELEFÓNICA (")));
    EXPECT_EQ(list(f)->topLevelItemCount(), 0);

    choose(f, QStringLiteral("Nuevo"));
    EXPECT_TRUE(find<QGroupBox>(f, QStringLiteral("Tele_act"))->isVisible());
    EXPECT_TRUE(find<QRadioButton>(f, QStringLiteral("Tele_dat_part"))->isChecked());
    addEntry(f, QStringLiteral("LABORATORIO O'HARA"), QStringLiteral("4455-1234"), true);
    // The panel stays for the next entry, private again.
    EXPECT_TRUE(find<QGroupBox>(f, QStringLiteral("Tele_act"))->isVisible());
    EXPECT_TRUE(box(f, "Tele_dat_nomb")->text().isEmpty());
    EXPECT_EQ(box(f, "Tele_dat_pert")->text(), QStringLiteral("P"));
    EXPECT_TRUE(find<QRadioButton>(f, QStringLiteral("Tele_dat_part"))->isChecked());
    addEntry(f, QStringLiteral("DENTISTA"), QStringLiteral("15-3344"), false);
    // Incomplete: refused without a message, the panel as it was.
    box(f, "Tele_dat_nomb")->setText(QStringLiteral("SIN TELEFONO"));
    find<QPushButton>(f, QStringLiteral("Tele_acc_ok"))->click();
    EXPECT_EQ(box(f, "Tele_dat_nomb")->text(), QStringLiteral("SIN TELEFONO"));
    find<QPushButton>(f, QStringLiteral("Tele_acc_nok"))->click();
    EXPECT_FALSE(find<QGroupBox>(f, QStringLiteral("Tele_act"))->isVisible());
    EXPECT_EQ(value(QStringLiteral("select string_agg(tipo_agt || ':' || nomb_agt || ':' || coalesce(mail_agt, '-'), "
                                   "',' order by nomb_agt) from [AGENDAS_TELE] where usua_agt = 'ANA'")),
              QStringLiteral("P:DENTISTA:-,G:LABORATORIO O'HARA:-"));

    key(f, Qt::Key_F5);
    EXPECT_EQ(names(list(f)), (QStringList{QStringLiteral("DENTISTA"), QStringLiteral("FARMACIA"),
                                           QStringLiteral("LABORATORIO O'HARA")}));
    choose(f, QStringLiteral("Buscar"));
    box(f, "Fras_trb")->setText(QStringLiteral("44"));
    QTest::keyClick(box(f, "Fras_trb"), Qt::Key_Return);
    EXPECT_EQ(names(list(f)), QStringList{QStringLiteral("LABORATORIO O'HARA")});
    EXPECT_FALSE(find<QGroupBox>(f, QStringLiteral("Fras_frm"))->isVisible());
    choose(f, QStringLiteral("Buscar"));
    box(f, "Fras_trb")->setText(QStringLiteral("33"));
    find<QCheckBox>(f, QStringLiteral("Ampl_trb"))->setChecked(true);
    QTest::keyClick(box(f, "Fras_trb"), Qt::Key_Return);
    EXPECT_EQ(names(list(f)), QStringList{QStringLiteral("DENTISTA")});

    // A changed entry is stored; a deleted one is gone.
    key(f, Qt::Key_F5);
    list(f)->setCurrentItem(list(f)->topLevelItem(1));
    list(f)->setFocus();
    QTest::keyClick(list(f), Qt::Key_Return);
    ASSERT_TRUE(find<QGroupBox>(f, QStringLiteral("Tele_act"))->isVisible());
    EXPECT_EQ(box(f, "Tele_dat_nomb")->text(), QStringLiteral("FARMACIA"));
    EXPECT_TRUE(find<QRadioButton>(f, QStringLiteral("Tele_dat_grup"))->isChecked());
    box(f, "Tele_dat_tele")->setText(QStringLiteral("222-9"));
    find<QPushButton>(f, QStringLiteral("Tele_acc_ok"))->click();
    EXPECT_EQ(value(QStringLiteral("select tele_agt from [AGENDAS_TELE] where nomb_agt = 'FARMACIA'")),
              QStringLiteral("222-9"));
    list(f)->setCurrentItem(list(f)->topLevelItem(0));
    list(f)->setFocus();
    QTest::keyClick(list(f), Qt::Key_Delete);
    EXPECT_EQ(value(QStringLiteral("select count(*) from [AGENDAS_TELE] where nomb_agt = 'DENTISTA'")),
              QStringLiteral("0"));
}

// A commitment gives its user a reminder at its date and hour, which the frame's poll hands
// over; a change of its user, date or hour is stored and moves the reminder still to come; a
// deleted commitment takes its pending reminder with it.
TEST_F(Diary, CommitmentsRemindTheirUserAndTheReminderFollowsThem)
{
    FrmAGEN* f = book("YXB");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->mode(), QStringLiteral("COM"));
    choose(f, QStringLiteral("Nuevo"));
    ASSERT_TRUE(find<QGroupBox>(f, QStringLiteral("Comp_act"))->isVisible());
    // Entering the boxes gives the logged user, today and the time.
    box(f, "Comp_dat(1)")->setFocus();
    EXPECT_EQ(box(f, "Comp_dat(1)")->text(), QStringLiteral("ANA"));
    // A refused hour is told when the box is left; the accept then writes nothing, silently.
    scriptedUi().expect(QStringLiteral("Hora Incorrecta !!"));
    commit(f, QStringLiteral("ANA"), day.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("25:99"),
           QStringLiteral("Nunca"));
    EXPECT_TRUE(find<QGroupBox>(f, QStringLiteral("Comp_act"))->isVisible());
    EXPECT_EQ(value(QStringLiteral("select count(*) from [AGENDAS_COMP]")), QStringLiteral("0"));
    // Due at the first minute of today: past whenever the test runs, even just after midnight.
    commit(f, QStringLiteral("ANA"), day.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("00:00"),
           QStringLiteral("Llamar a O'Brien"));
    ASSERT_FALSE(
        value(QStringLiteral("select agen_agc from [AGENDAS_COMP] where text_agc = 'Llamar a O''Brien'")).isEmpty());
    EXPECT_EQ(value(QStringLiteral("select usua_rgt_dest || '|' || to_char(fech_mns, 'YYYY-MM-DD HH24:MI') || '|' || "
                                   "(fech_mns_cadu - fech_mns) || '|' || asun_mns || '|' || tipo_mns || prio_mns || "
                                   "avis_mns || '|' || area_mns || '|' || deta_mns from [MENSAJES_PRIN]")),
              QStringLiteral("%1|%2 00:00|365 days|AGENDA DE COMPROMISOS|M10|AGC|Llamar a O'Brien")
                  .arg(ana)
                  .arg(day.toString(Qt::ISODate)));

    // The poll of its user hands it over once.
    QList<int> arrived;
    frame->onNewMessage = [&](int m) { arrived << m; };
    frame->Mens_poll();
    frame->Mens_poll();
    EXPECT_EQ(arrived.size(), 1);

    // A commitment for another user: not in the writer's diary, due in its user's.
    const QDate later = day.addDays(3);
    commit(f, QStringLiteral("BETO"), later.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("10:30"),
           QStringLiteral("Turno"));
    find<QPushButton>(f, QStringLiteral("Comp_acc_nok"))->click();
    key(f, Qt::Key_F5);
    // A date row above the one commitment of ANA.
    ASSERT_EQ(list(f)->topLevelItemCount(), 2);
    EXPECT_EQ(list(f)->topLevelItem(0)->text(5), day.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(list(f)->topLevelItem(1)->text(5), QStringLiteral("Llamar a O'Brien"));
    const QString turno = value(QStringLiteral("select agen_agc from [AGENDAS_COMP] where text_agc = 'Turno'"));
    const auto reminder = [&] {
        return value(
            QStringLiteral("select string_agg(usua_rgt_dest || ' ' || to_char(fech_mns, 'YYYY-MM-DD HH24:MI'), "
                           "',') from [MENSAJES_PRIN] where regi_rgt = ")
            + turno);
    };
    EXPECT_EQ(reminder(), QStringLiteral("%1 %2 10:30").arg(beto).arg(later.toString(Qt::ISODate)));

    // BETO hands it to ANA, two days later and at another hour.
    par().Urgt_par = QString::number(beto);
    par().Usua_par = QStringLiteral("BETO");
    key(f, Qt::Key_F5);
    ASSERT_EQ(list(f)->topLevelItemCount(), 2);
    list(f)->setCurrentItem(list(f)->topLevelItem(1));
    list(f)->setFocus();
    QTest::keyClick(list(f), Qt::Key_Return);
    ASSERT_TRUE(find<QGroupBox>(f, QStringLiteral("Comp_act"))->isVisible());
    EXPECT_EQ(box(f, "Comp_dat(0)")->text(), turno);
    const QDate moved = later.addDays(2);
    commit(f, QStringLiteral("ANA"), moved.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("16:45"),
           QStringLiteral("Turno cambiado"));
    EXPECT_FALSE(find<QGroupBox>(f, QStringLiteral("Comp_act"))->isVisible());
    EXPECT_EQ(value(QStringLiteral("select usua_agc || ' ' || to_char(fech_agc, 'YYYY-MM-DD') || ' ' || hora_agc || "
                                   "' ' || text_agc from [AGENDAS_COMP] where agen_agc = ")
                    + turno),
              QStringLiteral("ANA %1 16:45 Turno cambiado").arg(moved.toString(Qt::ISODate)));
    EXPECT_EQ(reminder(), QStringLiteral("%1 %2 16:45").arg(ana).arg(moved.toString(Qt::ISODate)));

    // Deleted, it gives no reminder; the one already delivered stays with its reader.
    par().Urgt_par = QString::number(ana);
    par().Usua_par = QStringLiteral("ANA");
    key(f, Qt::Key_F5);
    ASSERT_EQ(list(f)->topLevelItemCount(), 4);
    for (int r : {3, 1}) {
        list(f)->setCurrentItem(list(f)->topLevelItem(r));
        choose(f, QStringLiteral("Eliminar"));
    }
    EXPECT_EQ(value(QStringLiteral("select count(*) from [AGENDAS_COMP]")), QStringLiteral("0"));
    // Only the selected rows left the list: the two date rows stay.
    EXPECT_EQ(list(f)->topLevelItemCount(), 2);
    EXPECT_EQ(reminder(), QString());
    EXPECT_EQ(value(QStringLiteral("select count(*) from [MENSAJES_PRIN]")), QStringLiteral("1"));
}

// The print follows the list as shown: the user on the last title row, an empty row, then each
// date framed across both columns above its commitments, the last row underlined.
TEST_F(Diary, PrintedDiaryFramesEachDateAboveItsCommitments)
{
    QTemporaryDir templates;
    par().Plan_par = templates.path() + QLatin1Char('/');
    workbook::Workbook b = workbook::Workbook::blank();
    ASSERT_TRUE(b.copySheet(1));
    workbook::PageSetup p;
    p.titleFirstRow = 1;
    p.titleLastRow = 3;
    b.sheet(2)->setPageSetup(p);
    ASSERT_TRUE(b.save(templates.filePath(QStringLiteral("FrmAGEN.xlsx"))));
    const QDate tomorrow = day.addDays(1);
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [AGENDAS_COMP] (usua_agc, fech_agc, hora_agc, text_agc) values "
                                        "('ANA', %1, '09:00', 'Primero'), ('ANA', %1, '11:15', 'Segundo')")
                             .arg(Lite_fch(tomorrow))));
    FrmAGEN* f = book("YXB");
    ASSERT_TRUE(f);
    key(f, Qt::Key_F5);
    ASSERT_EQ(list(f)->topLevelItemCount(), 3);

    inicio().Exce_par = true;
    const QString file = templates.filePath(QStringLiteral("salida.xlsx"));
    scriptedSeams().expect(QStringLiteral("save"), file);
    choose(f, QStringLiteral("Guardar"));
    workbook::Workbook out;
    ASSERT_TRUE(out.load(file)) << out.error().toStdString();
    ASSERT_EQ(out.sheetCount(), 1);
    workbook::Sheet* s = out.sheet(1);
    const auto row = [s](int r) { return QStringList{s->value(r, 1).text(), s->value(r, 2).text()}; };
    EXPECT_EQ(row(3), (QStringList{QStringLiteral("ANA"), QString()}));
    EXPECT_EQ(row(4), (QStringList{QString(), QString()}));
    EXPECT_EQ(row(5).value(0), tomorrow.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(row(6), (QStringList{QStringLiteral("09:00"), QStringLiteral("Primero")}));
    EXPECT_EQ(row(7), (QStringList{QStringLiteral("11:15"), QStringLiteral("Segundo")}));
    EXPECT_TRUE(out.sheet(1)->merges().contains(workbook::Range{5, 1, 5, 2}));
    EXPECT_EQ(s->format(5, 1).border, workbook::Border::box(workbook::Line::Thin));
    EXPECT_EQ(s->format(7, 2).border.bottom, workbook::Line::Thin);
}

} // namespace
} // namespace velmor::test
