// The forms that open another one and wait for it to take input before writing into it: a user
// without the right to the opened form is refused there, and closing that window while the opener
// waits for it ends the wait with nothing written, the opener still at work.
#include "admin/dispatch.h"
#include "clinical/attentions/atenbar.h"
#include "clinical/deskfixtures.h"
#include "inpatient/beds/FrmCPLZ.h"
#include "inpatient/queryfixtures.h"
#include "liquidation/FrmFACT.h"
#include "liquidation/chargesdata.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace velmor::test {
namespace {

const QString Refused = QStringLiteral("Usted No Dispone de Dicha Acción !!!");

class RefusedWaits : public ChargesData {
protected:
    void SetUp() override
    {
        ChargesData::SetUp();
        beds::clear();
        build();
        admin = Rspt_sql(QStringLiteral("select usua_rgt from [USUARIOS_PRIN] where usua_usu = 'ADMIN'")).toInt();
        denied = logIn(QStringLiteral("SINDER"), QStringLiteral("6"));
        // An appointment of the day at the desk, whose arrival issues a ticket.
        booked = fixture::bookedProfessional(QStringLiteral("PR9"), QStringLiteral("RUIZ, LUIS"));
        run(QStringLiteral("update [PROFESIO_PRIN] set carg_rgt_turn = %1 where prof_rgt = %2").arg(c1).arg(booked));
        appointment();
        // A liquidation to the first coverage, to be invoiced.
        fixture::documentAreas();
        const int liquidation =
            Rspt_sql(QStringLiteral("insert into [LIQUIDAC_PRIN] (liqu_liq, tipo_liq, fech_liq, fech_liq_inic, "
                                    "fech_liq_fina, obra_rgt, impo_liq) values ('00000001', 'OBR', '2026-06-10', "
                                    "'2026-05-01', '2026-05-31', %1, 250) returning liqu_rgt")
                         .arg(os1))
                .toInt();
        run(QStringLiteral("insert into [LIQUIDAC_DETA] (liqu_rgt) values (%1)").arg(liquidation));
        type = beds::bedType("UTI", "TERAPIA INTENSIVA");
        const int bed = beds::bed(type, "01", "CAMA 1");
        const int ana = beds::patient("100", "ANA");
        beds::admission(ana, "NEUMONIA AGUDA");
        // Lying in the bed, as the admission's save leaves him.
        run(QStringLiteral("update [PACIENTE_PRIN] set plaz_rgt = %1 where paci_rgt = %2").arg(bed).arg(ana));
        beds::daySlots(bed, day, 60);
        beds::hold(bed, QDateTime(day, QTime(8, 0)), QDateTime(day, QTime(12, 0)), ana);
    }
    // The appointment of the day, not yet arrived.
    void appointment()
    {
        run("delete from [TURNOS_LIQU]");
        run("delete from [TURNOS_PRIN]");
        fixture::slot(
            {.professional = booked, .day = QDate::currentDate(), .time = QStringLiteral("09:30"), .patient = patient});
    }
    // The bed board on the day, its taken tile chosen.
    Form* board()
    {
        auto* f = qobject_cast<FrmCPLZ*>(openCode("JND", "FrmCPLZ"));
        if (!f)
            return nullptr;
        find<QDateEdit>(f, "Fech_trb")->setDate(day);
        Sele_cbx(find<QComboBox>(f, "Tpla_cbx"), QString::number(type));
        key(f, Qt::Key_F5);
        f->Plaz_frm_DblClick(1);
        return f;
    }
    // The attendance desk with the appointment's arrival panel open, its ticket asked.
    Form* desk()
    {
        Form* f = openCode("AB", "FrmATUR");
        if (!f)
            return nullptr;
        press(f, "Anal_bar", "Autorizar");
        find<QCheckBox>(f, "Impr_trb_turn")->setChecked(true);
        return f;
    }
    // The billing of June's liquidations, the first one chosen.
    Form* billing()
    {
        auto* f = qobject_cast<FrmFACT*>(openCode("LD", "FrmFACT"));
        if (!f)
            return nullptr;
        find<QDateEdit>(f, "Fini_trb")->setDate(QDate(2026, 6, 1));
        find<QDateEdit>(f, "Ffin_trb")->setDate(QDate(2026, 6, 30));
        f->Anal_cmd(QStringLiteral("Actualizar"));
        find<QTreeWidget>(f, "Anal_lvw")->topLevelItem(0)->setSelected(true);
        return f;
    }
    // The user of the workstation becomes the one given.
    static void as(int user, const QString& code, const QString& level)
    {
        par().Urgt_par = QString::number(user);
        par().Usua_par = code;
        par().Acce_par = level;
    }
    // The form of the class the program opened last, null when none is open.
    Form* last(const QString& className) const
    {
        Form* found = nullptr;
        for (Form* f : frame->forms())
            if (f->objectName() == className)
                found = f;
        return found;
    }
    // The forms of the class open in the frame.
    int opened(const QString& className) const
    {
        int n = 0;
        for (Form* f : frame->forms())
            n += f->objectName() == className ? 1 : 0;
        return n;
    }

    const QDate day{2026, 5, 14};
    int type = 0, admin = 0, denied = 0, booked = 0;
};

TEST_F(RefusedWaits, ClosingTheRefusedWindowDuringTheWaitLeavesTheOpenerAtWork)
{
    struct Case {
        const char* name;
        QString className;
        std::function<Form*()> opener;
        std::function<void(Form*)> press;
    };
    const auto boardButton = [](const char* key) {
        return [key](Form* f) { qobject_cast<FrmCPLZ*>(f)->Acci_bar_Click(QString::fromUtf8(key)); };
    };
    const auto attentionButton = [](const char* key) {
        return [key](Form* f) { find<AtenBar>(f, "Acci_bar")->Acci_bar_Click(QString::fromUtf8(key)); };
    };
    const auto attention = [this] { return openCode("DA", "FrmATEN"); };
    const QList<Case> cases = {
        {"board, indications", QStringLiteral("FrmINDI"), [this] { return board(); }, boardButton("Vencimiento")},
        {"board, study request", QStringLiteral("FrmESTU"), [this] { return board(); },
         boardButton("Solicitud de Estudios")},
        {"board, prescription", QStringLiteral("FrmRECE"), [this] { return board(); }, boardButton("Medicación")},
        {"attention, study request", QStringLiteral("FrmESTU"), attention, attentionButton("Solicitud de Estudios")},
        {"attention, prescription", QStringLiteral("FrmRECE"), attention, attentionButton("Medicación")},
        {"desk, ticket", QStringLiteral("FrmTICK"), [this] { return desk(); },
         [](Form* f) { find<QPushButton>(f, "Atur_acc(0)")->click(); }},
        {"billing, invoice", QStringLiteral("FrmGENE"), [this] { return billing(); },
         [](Form* f) { qobject_cast<FrmFACT*>(f)->Anal_cmd(QStringLiteral("Exportar")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        as(admin, QStringLiteral("ADMIN"), QStringLiteral("9"));
        const QPointer<Form> opener = c.opener();
        ASSERT_TRUE(opener);
        // The user of the workstation changes to one without any right.
        as(denied, QStringLiteral("SINDER"), QStringLiteral("6"));
        scriptedUi().expect(Refused);
        // The user closes the refused window once he was told, whenever that is.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, frame.get(), [this, cls = c.className] {
            if (!scriptedUi().allShown())
                return;
            for (Form* f : frame->forms())
                if (f->objectName() == cls)
                    f->Cier_frm(CloseReason::User);
        });
        closer.start(50);
        c.press(opener);
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_TRUE(QTest::qWaitFor([&] { return opened(c.className) == 0; }, 10000));
        closer.stop();
        ASSERT_TRUE(opener);
        EXPECT_TRUE(frame->forms().contains(opener.data()));
        opener->Cier_frm(CloseReason::Program);
        pump();
    }
}

// The window that opened the other one is closed while it waits for it: the wait ends at once,
// nothing is written into the opened window, and the program goes on, run after run.
TEST_F(RefusedWaits, ClosingTheOpenerDuringTheWaitEndsItWithNothingWritten)
{
    struct Case {
        const char* name;
        QString className;
        std::function<Form*()> opener;
        std::function<void(Form*)> press;
        // What the opener would have written into the opened window.
        std::function<bool(Form*)> written;
    };
    const auto boardButton = [](const char* key) {
        return [key](Form* f) { qobject_cast<FrmCPLZ*>(f)->Acci_bar_Click(QString::fromUtf8(key)); };
    };
    const auto attentionButton = [](const char* key) {
        return [key](Form* f) { find<AtenBar>(f, "Acci_bar")->Acci_bar_Click(QString::fromUtf8(key)); };
    };
    const auto patientBox = [](Form* f) {
        if (auto* patients = f->findChild<QComboBox*>(QStringLiteral("Paci_cbx")))
            return !Codi_cbx(patients).text().isEmpty();
        return !box(f, "Paci_trb")->text().isEmpty();
    };
    // The invoice's lines wait on its grid, a plain object of the grid's, until a type opens it.
    const auto invoiceLines = [](Form* f) {
        auto* grid = f->findChild<QTableWidget*>(QStringLiteral("Arti_hoj_comp"));
        if (!grid)
            return true;
        for (const QObject* o : grid->children())
            if (o->metaObject() == &QObject::staticMetaObject)
                return true;
        return false;
    };
    const auto attention = [this] { return openCode("DA", "FrmATEN"); };
    const QList<Case> cases = {
        {"board, indications", QStringLiteral("FrmINDI"), [this] { return board(); }, boardButton("Vencimiento"),
         patientBox},
        {"board, study request", QStringLiteral("FrmESTU"), [this] { return board(); },
         boardButton("Solicitud de Estudios"), patientBox},
        {"board, prescription", QStringLiteral("FrmRECE"), [this] { return board(); }, boardButton("Medicación"),
         patientBox},
        {"attention, study request", QStringLiteral("FrmESTU"), attention, attentionButton("Solicitud de Estudios"),
         patientBox},
        {"attention, prescription", QStringLiteral("FrmRECE"), attention, attentionButton("Medicación"), patientBox},
        {"desk, ticket", QStringLiteral("FrmTICK"), [this] { return desk(); },
         [](Form* f) { find<QPushButton>(f, "Atur_acc(0)")->click(); }, patientBox},
        {"billing, invoice", QStringLiteral("FrmGENE"), [this] { return billing(); },
         [](Form* f) { qobject_cast<FrmFACT*>(f)->Anal_cmd(QStringLiteral("Exportar")); }, invoiceLines},
    };
    as(admin, QStringLiteral("ADMIN"), QStringLiteral("9"));
    for (const Case& c : cases)
        for (int run = 1; run <= 3; ++run) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(run);
            appointment();
            QPointer<Form> opener = c.opener();
            ASSERT_TRUE(opener);
            // The user closes the opener as soon as the other window is there, while the
            // opener still waits for it.
            bool pressing = false, closedWhilePressing = false;
            QPointer<Form> opened;
            QTimer closer;
            QObject::connect(&closer, &QTimer::timeout, frame.get(), [&] {
                if (!opener || !(opened = last(c.className)))
                    return;
                closedWhilePressing = pressing;
                opener->Cier_frm(CloseReason::Program);
            });
            closer.start(0);
            pressing = true;
            c.press(opener);
            pressing = false;
            closer.stop();
            pump();
            EXPECT_TRUE(closedWhilePressing);
            EXPECT_FALSE(opener);
            ASSERT_TRUE(opened);
            EXPECT_FALSE(c.written(opened));
            opened->Cier_frm(CloseReason::Program);
            pump();
        }
}

// With the right, the window the board opens takes the tile's patient once it takes input.
TEST_F(RefusedWaits, WithTheRightTheOpenedWindowTakesTheTilesPatient)
{
    as(admin, QStringLiteral("ADMIN"), QStringLiteral("9"));
    for (const auto& [button, className] :
         {std::pair{"Vencimiento", "FrmINDI"}, {"Solicitud de Estudios", "FrmESTU"}, {"Medicación", "FrmRECE"}}) {
        SCOPED_TRACE(button);
        auto* f = qobject_cast<FrmCPLZ*>(board());
        ASSERT_TRUE(f);
        f->Acci_bar_Click(QString::fromUtf8(button));
        pump();
        Form* opened = last(QLatin1String(className));
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->action(), QStringLiteral("Nuevo"));
        EXPECT_TRUE(opened->Datos()->isEnabled());
        if (auto* patients = opened->findChild<QComboBox*>(QStringLiteral("Paci_cbx")))
            EXPECT_EQ(Codi_cbx(patients).text(), QStringLiteral("100"));
        else
            EXPECT_EQ(box(opened, "Paci_trb")->text(), QStringLiteral("100"));
        opened->Cier_frm(CloseReason::Program);
        f->Cier_frm(CloseReason::Program);
        pump();
    }
}

} // namespace
} // namespace velmor::test
