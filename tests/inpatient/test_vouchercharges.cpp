// The charge lines of every clinical voucher through its own form: a stored voucher saved again
// untouched keeps who pays each line, whatever the patient's coverage or the user's professional
// became; a line whose code is typed again takes the form's. Cancelling a voucher takes its
// charges out of the limits with it, and restoring it brings them back.
#include "clinical/studies/studyfixtures.h"
#include "inpatient/admissionfixtures.h"
#include "masters/logic/tariff.h"
#include "masters/logic/vouchercharges.h"

namespace velmor::test {
namespace {

using admission::at;

// One voucher kind: how a stored one with a single charge line is made, and how its form opens it.
struct Voucher {
    const char* name;
    const char* origin;
    // Stores a voucher of ANA with the line C-1 (quantity 1) and returns its number.
    std::function<QString()> store;
    // Opens the stored voucher in its form under the action.
    std::function<Form*(const QString& action, const QString& number)> open;
    // Confirms a save (any prompt of the form answered).
    std::function<void(Form*)> confirm;
    // The line once its code is typed again under coverage %1 and plan PN of the patient and the
    // user's professional PR2, as the form's boxes then give them; empty for a voucher whose form
    // is not walked here.
    QString edited = {};
};

class VoucherCharges : public admission::AdmissionTest {
protected:
    void SetUp() override
    {
        AdmissionTest::SetUp();
        scriptedSeams().fixedNow = at(10, 10);
        for (const char* t :
             {"INTEALTA_DETA", "CIRUGIAS_DETA", "RECETAS_MEDI", "RECETAS_DETA", "RECETAS_PRIN", "ESTUDIOS_PRAC",
              "ESTUDIOS_DETA", "ESTUDIOS_PRIN", "PROTOCOL_DETA", "PROTOCOL_PRIN", "SERVICIO_USUA", "SERVICIO_PRIN"})
            run(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        other = fixture::coverage({.code = "AC09", .name = "COBERTURA NUEVA"});
        fixture::plan(other, QStringLiteral("PN"));
        prof2 = fixture::professional(QStringLiteral("PR2"), QStringLiteral("DOCTOR DOS"));
        userProfessional(prof);
    }

    void covered(int coverage, const QString& plan)
    {
        run(QStringLiteral("update [PACIENTE_PRIN] set obra_rgt = %1, plan_pac = %2 where paci_rgt = %3")
                .arg(coverage)
                .arg(Lite_txt(plan))
                .arg(ana));
    }
    void userProfessional(int professional)
    {
        run(QStringLiteral("update [USUARIOS_PRIN] set prof_rgt = %1 where usua_usu = 'ADMIN'").arg(professional));
    }
    // Types a charge's code into the grid's row, as the user would, and leaves the cell.
    void typeCode(Form* f, int row, const QString& code)
    {
        auto* grid = find<QTableWidget>(f, "Carg_hoj");
        // The tab pages that hold the grid are brought to the front.
        for (QWidget* w = grid; w && w != f; w = w->parentWidget())
            if (QWidget* stack = w->parentWidget())
                if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                    tabs->setCurrentWidget(w);
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentCell(row - 1, ChargesFrame::Code);
        QTest::keyClick(grid, Qt::Key_Delete);
        QTest::keyClicks(grid, code);
        grid->setCurrentCell(row, ChargesFrame::Code);
        pump();
    }
    // The voucher's stored lines: number, charge, quantity, coverage, plan and professional.
    QString lines(const char* origin) const
    {
        return q(QStringLiteral("select string_agg(concat_ws(' ', c.secu_arg, k.carg_crg, c.cant_arg, c.obra_rgt, "
                                "c.plan_arg, f.prof_prf), ',' order by c.secu_arg) from [ARANCELA_CARG] c "
                                "join [ARANCELA_PRIN] a on a.aran_rgt = c.aran_rgt "
                                "join [CARGOS_PRIN] k on k.carg_rgt = c.carg_rgt "
                                "left join [PROFESIO_PRIN] f on f.prof_rgt = c.prof_rgt where a.tcmp_ara = '%1'")
                     .arg(QLatin1String(origin)));
    }
    // The line C-1 typed into the voucher the form holds, then confirmed: its number.
    QString charged(Form* f, const QString& number, const std::function<void(Form*)>& confirm)
    {
        typeCode(f, 1, QStringLiteral("C-1"));
        confirm(f);
        EXPECT_TRUE(f->atRest());
        f->Cier_frm();
        return number;
    }
    // The line C-1 stored as the voucher's charges, as its form wrote it.
    void charged(const QString& origin, int voucher)
    {
        EXPECT_TRUE(Aran_grb({.origin = origin,
                              .voucher = voucher,
                              .patient = ana,
                              .date = Lite_fhr(at(10)),
                              .user = QStringLiteral("ADMIN"),
                              .authorisedBy = {},
                              .authorisedAt = {}},
                             {{"C-1", "1", cover, "PA", "PR1"}}, false));
    }
    static void pickText(Form* f, const char* name, const QString& text)
    {
        QComboBox* c = find<QComboBox>(f, name);
        c->setCurrentIndex(c->findText(text));
        ASSERT_GE(c->currentIndex(), 0) << text.toStdString();
        emit c->activated(c->currentIndex());
        pump();
    }

    QList<Voucher> vouchers()
    {
        const auto admissionPrompt = [this](Form* f) { save(f); };
        const auto dischargePrompt = [this](Form* f) {
            scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Alta !!"), Answer::Cancel);
            accept(f);
        };
        const auto plain = [this](Form* f) { accept(f); };
        const auto byNumber = [this](const char* menu, const char* form, const char* box) {
            return [=, this](const QString& action, const QString& number) {
                Form* f = openCode(menu, form);
                openRecord(f, action, box, number);
                return f;
            };
        };
        return {
            {"admission", "INT",
             [=, this] {
                 Form* f = fill("101", QStringLiteral("CAMA UNO"), at(10), at(11));
                 const QString number = box(f, "Admi_trb")->text();
                 return charged(f, number, admissionPrompt);
             },
             [this](const QString& action, const QString& number) { return openAdmission(action, number); },
             admissionPrompt,
             // An opened admission shows no coverage until its patient is changed.
             QStringLiteral("1 C-1 1 PR1")},
            {"discharge", "INA",
             [=, this] {
                 // The stay of the admission's case, or one of its own.
                 if (links(ana).startsWith(QLatin1Char('-')))
                     admit("101", QStringLiteral("CAMA UNO"), at(9), at(12));
                 Form* f = openCode("JM", "FrmALTA");
                 choose(f, QStringLiteral("Nuevo"));
                 const QString number = box(f, "Inta_trb")->text();
                 pickText(f, "Paci_cbx", QStringLiteral("ANA"));
                 enter(f, "Fech_trb_egre", QStringLiteral("10/01/2027"));
                 enter(f, "Hora_trb_egre", QStringLiteral("10:00"));
                 enter(f, "Prof_trb", QStringLiteral("PR1"));
                 return charged(f, number, dischargePrompt);
             },
             byNumber("JM", "FrmALTA", "Inta_trb"), dischargePrompt, QStringLiteral("1 C-1 1 %1 PN PR1")},
            {"surgery", "CIR",
             [=, this] {
                 // Of the stay the patient has open, as its form writes it.
                 const int key = Rspt_sql(QStringLiteral("insert into [CIRUGIAS_PRIN] (ciru_cir, paci_rgt, inte_rgt, "
                                                         "fech_cir, esta_cir, fech_cir_auto) select '00000001', "
                                                         "paci_rgt, inte_rgt, '2027-01-10 09:30', 'P', now() from "
                                                         "[PACIENTE_PRIN] where paci_rgt = %1 returning ciru_rgt")
                                              .arg(ana))
                                     .toInt();
                 run(QStringLiteral("insert into [CIRUGIAS_DETA] (ciru_rgt) values (%1)").arg(key));
                 Form* f = openCode("JFS", "FrmCIRC");
                 choose(f, QStringLiteral("Abrir"));
                 pickText(f, "Ciru_cbx", QStringLiteral("ANA  (00000001)"));
                 return charged(f, QStringLiteral("00000001"), plain);
             },
             [this](const QString& action, const QString& number) {
                 // The charges are opened by the surgery's combo; the record by its number.
                 if (action != Act::Abrir) {
                     Form* f = openCode("JFB", "FrmCIRU");
                     openRecord(f, action, "Ciru_trb", number);
                     return f;
                 }
                 Form* f = openCode("JFS", "FrmCIRC");
                 choose(f, action);
                 pickText(f, "Ciru_cbx", QStringLiteral("ANA  (%1)").arg(number));
                 return f;
             },
             plain, QStringLiteral("1 C-1 1 %1 PN PR2")},
            {"prescription", "REC",
             [=, this] {
                 Form* f = openCode("IA", "FrmRECE");
                 choose(f, QStringLiteral("Nuevo"));
                 const QString number = box(f, "Rece_trb")->text();
                 enter(f, "Paci_trb", QStringLiteral("101"));
                 // The user prescribes as his own professional.
                 EXPECT_EQ(box(f, "Prof_trb")->text(), QStringLiteral("PR1"));
                 return charged(f, number, plain);
             },
             byNumber("IA", "FrmRECE", "Rece_trb"), plain, QStringLiteral("1 C-1 1 %1 PN PR1")},
            {"study request", "EST",
             [this] {
                 const int key = fixture::request(
                     {.number = QStringLiteral("00000001"), .patient = ana, .professional = prof, .when = at(10)});
                 run(QStringLiteral("update [ESTUDIOS_PRIN] set inte_rgt = (select inte_rgt from [PACIENTE_PRIN] "
                                    "where paci_rgt = %1) where estu_rgt = %2")
                         .arg(ana)
                         .arg(key));
                 charged(QStringLiteral("EST"), key);
                 return QStringLiteral("00000001");
             },
             byNumber("GA", "FrmESTU", "Estu_trb"), plain, QStringLiteral("1 C-1 1 %1 PN PR1")},
            {"protocol", "PRT",
             [this] {
                 // A finished protocol, whose charges are shown, of a request of the laboratory the user
                 // works in.
                 const int lab = Rspt_sql(QStringLiteral("insert into [SERVICIO_PRIN] (serv_srv, nomb_srv) values "
                                                         "('LAB', 'LAB') returning serv_rgt"))
                                     .toInt();
                 run(QStringLiteral("insert into [SERVICIO_USUA] (serv_rgt, usua_sru) values (%1, 'ADMIN')").arg(lab));
                 const int request = fixture::request(
                     {.number = QStringLiteral("00000009"), .patient = ana, .service = lab, .when = at(10)});
                 const int key = Rspt_sql(QStringLiteral("insert into [PROTOCOL_PRIN] (prot_prt, paci_rgt, estu_rgt, "
                                                         "fech_prt, esta_prt) values ('00000001', %1, %2, "
                                                         "'2027-01-10 10:00', 'F') returning prot_rgt")
                                              .arg(ana)
                                              .arg(request))
                                     .toInt();
                 run(QStringLiteral("insert into [PROTOCOL_DETA] (prot_rgt) values (%1)").arg(key));
                 charged(QStringLiteral("PRT"), key);
                 return QStringLiteral("00000001");
             },
             byNumber("KB", "FrmPROT", "Prot_trb"), plain, QStringLiteral("1 C-1 1 %1 PN")},
        };
    }

    int other = 0, prof2 = 0;
};

TEST_F(VoucherCharges, SavedAgainUntouchedAStoredLineKeepsWhoPaysItAndATypedOneTakesTheForms)
{
    for (const Voucher& v : vouchers()) {
        if (v.edited.isEmpty())
            continue;
        SCOPED_TRACE(v.name);
        covered(cover, QStringLiteral("PA"));
        userProfessional(prof);
        const QString number = v.store();
        const QString stored = lines(v.origin);
        ASSERT_TRUE(stored.startsWith(QStringLiteral("1 C-1 1 %1 PA").arg(cover))) << stored.toStdString();

        covered(other, QStringLiteral("PN"));
        userProfessional(prof2);
        Form* f = v.open(Act::Abrir, number);
        // The patient's box left as it was is no change either.
        if (auto* patient = f->findChild<QLineEdit*>(QStringLiteral("Paci_trb")); patient && patient->isEnabled()) {
            patient->setFocus(Qt::TabFocusReason);
            key(f, Qt::Key_Tab);
            pump();
        }
        v.confirm(f);
        EXPECT_TRUE(f->atRest());
        EXPECT_EQ(lines(v.origin), stored);

        f = v.open(Act::Abrir, number);
        typeCode(f, 1, QStringLiteral("C-1"));
        v.confirm(f);
        EXPECT_TRUE(f->atRest());
        EXPECT_EQ(lines(v.origin), v.edited.contains(u"%1") ? v.edited.arg(other) : v.edited);
        f->Cier_frm();
    }
}

// A voucher of a stay saved again untouched after the discharge names the stay it named, and so do
// its charges: they stay on the admission's bill, not on the month's liquidation.
TEST_F(VoucherCharges, SavedAgainAfterTheDischargeAVoucherAndItsChargesKeepTheirStay)
{
    for (const Voucher& v : vouchers()) {
        SCOPED_TRACE(v.name);
        for (const char* t : {"ARANCELA_CARG", "ARANCELA_PRIN", "INTEALTA_DETA", "INTEALTA_PRIN"})
            run(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        run(QStringLiteral("update [PACIENTE_PRIN] set inte_rgt = Null, plaz_rgt = Null"));
        run(QStringLiteral("update [PLAZAS_DISP] set paci_rgt = Null, esta_pld = Null"));
        if (QLatin1String(v.origin) != QLatin1String("INT"))
            admit("101", QStringLiteral("CAMA UNO"), at(9), at(12));
        const QString number = v.store();
        const QString stay = q(QStringLiteral("select inte_rgt from [ARANCELA_PRIN]"));
        ASSERT_FALSE(stay.isEmpty());
        const VoucherTable* table = voucherTable(QLatin1String(v.origin));
        ASSERT_TRUE(table);
        const QString own = table->admission ? QStringLiteral("select %1 from [%2] where %3 = '%4'")
                                                   .arg(QLatin1String(table->admission), QLatin1String(table->table),
                                                        QLatin1String(table->number), number)
                                             : QString();
        if (!own.isEmpty()) {
            ASSERT_EQ(q(own), stay);
        }
        if (!links(ana).startsWith(QLatin1Char('-'))) {
            Form* f = openCode("JM", "FrmALTA");
            choose(f, QStringLiteral("Nuevo"));
            pickText(f, "Paci_cbx", QStringLiteral("ANA"));
            enter(f, "Fech_trb_egre", QStringLiteral("10/01/2027"));
            enter(f, "Hora_trb_egre", QStringLiteral("11:00"));
            enter(f, "Prof_trb", QStringLiteral("PR1"));
            scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Alta !!"), Answer::Cancel);
            accept(f);
            ASSERT_TRUE(f->atRest());
            f->Cier_frm();
        }
        ASSERT_TRUE(links(ana).startsWith(QLatin1Char('-')));

        Form* f = v.open(Act::Abrir, number);
        v.confirm(f);
        EXPECT_TRUE(f->atRest());
        f->Cier_frm();
        EXPECT_EQ(q(QStringLiteral("select inte_rgt from [ARANCELA_PRIN] where tcmp_ara = '%1'")
                        .arg(QLatin1String(v.origin))),
                  stay);
        if (!own.isEmpty()) {
            EXPECT_EQ(q(own), stay);
        }
    }
}

TEST_F(VoucherCharges, CancellingAVoucherTakesItsChargesOutOfTheLimitsAndRestoringBringsThemBack)
{
    run(QStringLiteral("update [OBRASOCI_PRIN] set limi_obr_prac = 1 where obra_rgt = %1").arg(cover));
    fixture::coveragePrice({.charge = consulta, .coverage = cover, .monthly = 1});
    for (const Voucher& v : vouchers()) {
        SCOPED_TRACE(v.name);
        for (const char* t : {"ARANCELA_CARG", "ARANCELA_PRIN"})
            run(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        const QString number = v.store();
        const QString header = QStringLiteral("select string_agg((anul is not null)::text, ',') from [ARANCELA_PRIN] "
                                              "where tcmp_ara = '%1'")
                                   .arg(QLatin1String(v.origin));
        ASSERT_EQ(q(header), QStringLiteral("false"));
        const QDate month = QDate::fromString(q(QStringLiteral("select to_char(fech_ara, 'YYYY-MM-DD') from "
                                                               "[ARANCELA_PRIN]")),
                                              Qt::ISODate);
        const auto over = [&] {
            return Limi_ctr(Act::Nuevo, QStringLiteral("101"), {{"C-1", "DIA DE INTERNACION", "1", cover, "PA"}}, month)
                .join(QLatin1Char('|'));
        };
        EXPECT_TRUE(over().contains(QStringLiteral("Consumo Mensual Actual =2"))) << over().toStdString();

        Form* f = v.open(Act::Anular, number);
        accept(f);
        EXPECT_TRUE(f->atRest());
        EXPECT_EQ(q(header), QStringLiteral("true"));
        EXPECT_EQ(over(), QString());

        scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
        f = v.open(Act::Anular, number);
        accept(f);
        EXPECT_TRUE(f->atRest());
        EXPECT_EQ(q(header), QStringLiteral("false"));
        EXPECT_TRUE(over().contains(QStringLiteral("Consumo Mensual Actual =2")));
        f->Cier_frm();
    }
}

} // namespace
} // namespace velmor::test
