#pragma once

// One month of a small clinic on a newly generated environment, driven through the forms as their
// menu codes open them: the masters, documents and movements the road makes, for the tests that
// walk it.
#include "core/literals.h"
#include "core/values.h"
#include "documents/docform/FrmGENE.h"
#include "documents/docform/logic/applicationlines.h"
#include "documents/docform/logic/articlelines.h"
#include "documents/docform/logic/valuelines.h"
#include "framework/FrmMDIS.h"
#include "framework/convert.h"
#include "funds/logic/fundqueries.h"
#include "ledgers/logic/ledgerquery.h"
#include "liquidation/FrmFACT.h"
#include "liquidation/FrmLIQU.h"
#include "stock/logic/stockqueries.h"
#include "support/newenvironment.h"
#include "taxes/logic/taxbook.h"
#include "treasury/logic/bankqueries.h"
#include "treasury/logic/valuequeries.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace velmor::test {

class MoneyRoad : public NewEnvironmentTest {
protected:
    void SetUp() override
    {
        // The program's clock held at the day the fixture dates its rows by, so that the forms
        // propose that day though midnight passes during the test; from the environment's
        // generation on, which opens its processing window on that day.
        scriptedSeams().fixedNow = QDateTime(last, QTime::currentTime());
        NewEnvironmentTest::SetUp();
        // The frame maximised on a 1366x768 screen, less the desktop's panel and the title bar.
        frame->statusBar()->show();
        frame->resize(1366, 768 - 70);
        pump();
    }
    // A control the user can reach: shown, or on a tab page of its form he can bring forward. The
    // road sets nothing a clerk could not set on the screen.
    static bool reachable(const QWidget* w, const QWidget* form)
    {
        for (const QWidget* p = w; p && p != form; p = p->parentWidget()) {
            const auto* stack = qobject_cast<const QStackedWidget*>(p->parentWidget());
            if (const auto* tabs = stack ? qobject_cast<const QTabWidget*>(stack->parentWidget()) : nullptr) {
                const int page = tabs->indexOf(const_cast<QWidget*>(p));
                if (page < 0 || !tabs->isTabVisible(page) || !tabs->isTabEnabled(page))
                    return false;
            } else if (p->isHidden() || !p->isEnabled()) {
                return false;
            }
        }
        return true;
    }
    static void select(Form* f, const char* name, const QString& code)
    {
        auto* c = combo(f, name);
        ASSERT_TRUE(c);
        ASSERT_TRUE(reachable(c, f)) << name << " is not on the screen";
        Sele_cbx(c, code);
        ASSERT_EQ(Codi_cbx(c).text(), code) << name;
    }
    static void tick(Form* f, const char* name)
    {
        auto* option = find<QRadioButton>(f, name);
        ASSERT_TRUE(reachable(option, f)) << name << " is not on the screen";
        option->click();
    }
    // Closes the form unless it closed itself (a document the billing form proposed closes once saved).
    void close(Form* f)
    {
        if (f && frame->forms().contains(f))
            f->Cier_frm(CloseReason::Program);
        pump();
    }
    // A master of a code and a name: the action chosen, the code typed and left, the name typed,
    // what else it asks given, accepted. Without a code the one "Nuevo" proposes is taken: left
    // with Enter where the keyboard stays in the code box, as it stands where the keyboard is
    // already in the name.
    void master(Form* f, const QString& action, const char* codeBox, const QString& code, const QString& name,
                const std::function<void()>& more = {})
    {
        SCOPED_TRACE(code.toStdString());
        if (code.isEmpty()) {
            choose(f, action);
            pump();
            const QWidget* at = QApplication::focusWidget();
            if (at == box(f, codeBox))
                key(f, Qt::Key_Return);
            else
                EXPECT_EQ(at, box(f, "Nomb_trb")) << "the keyboard is neither in the code nor in the name";
        } else {
            openRecord(f, action, codeBox, code);
        }
        ASSERT_TRUE(f->Datos()->isEnabled());
        if (!name.isEmpty()) {
            box(f, "Nomb_trb")->clear();
            type(f, QStringLiteral("Nomb_trb"), name);
        }
        if (more)
            more();
        accept(f);
        EXPECT_TRUE(f->atRest()) << f->action().toStdString();
    }
    static QString keyOf(const QString& sql) { return q(sql); }

    // The general parameters: accounting on, the main warehouse.
    void generalParameters()
    {
        Form* f = openCode("RXFA", "FrmPGEN");
        ASSERT_TRUE(f);
        choose(f, QStringLiteral("Abrir"));
        check(f, "Cont_trb")->setChecked(true);
        select(f, "Alma_cbx", keyOf("select alma_rgt from [ALMACENE_PRIN] where alma_alm = 'GENE'"));
        accept(f);
        close(f);
        EXPECT_TRUE(inicio().Cont_par);
        inicio().Exit_par = false;
    }

    // The chart of accounts, typed account by account.
    void chartOfAccounts()
    {
        Form* f = openCode("RFCA", "frmCUEN");
        ASSERT_TRUE(f);
        for (const auto& [code, name] : accounts)
            master(f, QStringLiteral("Nuevo"), "Cuen_trb", QLatin1String(code), QString::fromUtf8(name));
        close(f);
    }
    // The assignment of the day-to-day entries.
    void assignments()
    {
        Form* f = openCode("RFCB", "frmAFEC");
        ASSERT_TRUE(f);
        master(f, QStringLiteral("Nuevo"), "Afec_trb", QStringLiteral("GEN"), QStringLiteral("general"));
        close(f);
        general = keyOf("select afec_rgt from [AFECTACI_PRIN] where afec_afe = 'GEN'");
    }
    // The document types that post: their sign, assignment and entry type.
    void postingTypes()
    {
        Form* f = openCode("RXDD", "FrmTCOM");
        ASSERT_TRUE(f);
        const struct {
            const char* code;
            const char* sign; // the option of the accounting influence
            const char* assignment;
        } types[] = {
            {"FAA", "Cont_trb_Infl(2)", "VEN"}, {"FAB", "Cont_trb_Infl(2)", "VEN"}, {"NDA", "Cont_trb_Infl(2)", "VEN"},
            {"NDB", "Cont_trb_Infl(2)", "VEN"}, {"NCA", "Cont_trb_Infl(0)", "VEN"}, {"NCB", "Cont_trb_Infl(0)", "VEN"},
            {"REC", "Cont_trb_Infl(0)", "COB"}, {"FCA", "Cont_trb_Infl(0)", "COM"}, {"FCB", "Cont_trb_Infl(0)", "COM"},
            {"NCP", "Cont_trb_Infl(2)", "COM"}, {"OPA", "Cont_trb_Infl(2)", "PAG"}, {"DEP", "Cont_trb_Infl(2)", "BAN"}};
        for (const auto& t : types)
            master(f, QStringLiteral("Abrir"), "Tcom_trb", QLatin1String(t.code), QString(), [&] {
                find<QTabWidget>(f, "Habituales")->setCurrentWidget(find(f, "Cont_tab"));
                pump();
                tick(f, t.sign);
                select(f, "Afec_cbx",
                       keyOf(QStringLiteral("select afec_rgt from [AFECTACI_PRIN] where afec_afe = '%1'")
                                 .arg(QLatin1String(t.assignment))));
                select(f, "Tasi_cbx", QStringLiteral("DIA"));
                // The supplier's documents keep the number of his paper: no numerator of the
                // clinic's draws it.
                if (QByteArray("FCA FCB NCP").contains(t.code))
                    select(f, "Nume_cbx", QString());
            });
        close(f);
    }
    // The session's market, with the accounts of what is bought, sold and owed.
    void market()
    {
        Form* f = openCode("RXAG", "frmMERC");
        ASSERT_TRUE(f);
        master(f, QStringLiteral("Abrir"), "Merc_trb", QStringLiteral("R"), QString(), [&] {
            const char* codes[] = {"5110000000", "4110000000", "5110000000", "1130000000", "2110000000"};
            for (int i = 0; i < 5; ++i)
                enter(f, qPrintable(QStringLiteral("Cuen_trb(%1)").arg(i)), QLatin1String(codes[i]));
        });
        close(f);
    }
    // The accounts of the values received: cash into the cash box, cheques to deposit.
    void valueTypes()
    {
        Form* f = openCode("RECF", "FrmTVAL");
        ASSERT_TRUE(f);
        for (const auto& [code, account] : {std::pair{"EF", "1110000000"}, std::pair{"CH", "1140000000"}}) {
            const char* accountCode = account;
            master(f, QStringLiteral("Abrir"), "Tval_trb", QLatin1String(code), QString(),
                   [&] { enter(f, "Cuen_trb", QLatin1String(accountCode)); });
        }
        close(f);
    }
    // The stock the purchases bring in and the sales take out, in the state the environment keeps.
    void stockTypes()
    {
        Form* f = openCode("RXDD", "FrmTCOM");
        ASSERT_TRUE(f);
        for (const auto& [code, sense] :
             {std::pair{"FCA", "Exis_trb(2)"}, std::pair{"FAA", "Exis_trb(0)"}, std::pair{"FAB", "Exis_trb(0)"}}) {
            const char* option = sense;
            master(f, QStringLiteral("Abrir"), "Tcom_trb", QLatin1String(code), QString(), [&] {
                // The delivered type needs no sideways scrolling, and its stock influence is in
                // view once its page is brought forward.
                EXPECT_FALSE(f->bodyArea()->horizontalScrollBar()->isVisible());
                find<QTabWidget>(f, "Habituales")->setCurrentWidget(find(f, "Arti_tab"));
                pump();
                QWidget* view = f->bodyArea()->viewport();
                QWidget* stock = find(f, "Exis_frm");
                EXPECT_TRUE(view->rect().contains(QRect(stock->mapTo(view, QPoint()), stock->size())));
                tick(f, option);
                select(f, "Eexi_cbx_prin", keyOf("select min(eexi_rgt) from [ESTAEXIS_PRIN]"));
            });
        }
        close(f);
    }
    // The bank the cheques come from and the clinic's account in it.
    void bank()
    {
        Form* banks = openCode("RECA", "FrmBANC");
        ASSERT_TRUE(banks);
        master(banks, QStringLiteral("Nuevo"), "Enti_trb", QString(), QStringLiteral("banco nación"),
               [&] { EXPECT_EQ(box(banks, "Enti_trb")->text(), QStringLiteral("0001")); });
        close(banks);
        const QString nacion =
            keyOf("select enti_rgt from [ENTIDADE_PRIN] where tent_ent = 'BAN' and enti_ent = '0001'");
        ASSERT_FALSE(nacion.isEmpty());
        Form* f = openCode("RECB", "FrmCTBN");
        ASSERT_TRUE(f);
        master(f, QStringLiteral("Nuevo"), "Enti_trb", QString(), QStringLiteral("nación cuenta corriente"), [&] {
            EXPECT_EQ(box(f, "Enti_trb")->text(), QStringLiteral("0001"));
            type(f, QStringLiteral("Alte_trb"), QStringLiteral("0012345/6"));
            select(f, "Enti_cbx", nacion);
            EXPECT_EQ(Codi_cbx(combo(f, "Mone_cbx")).text(), inicio().Mone_par) << "the currency comes proposed";
            enter(f, "Cuen_trb", QStringLiteral("1120000000"));
        });
        close(f);
        EXPECT_EQ(
            q("select c.cuen_cta from [ENTIDADE_PRIN] e join [ENTIDADE_DETA] d on d.enti_rgt = e.enti_rgt "
              "join [CUENTAS_PRIN] c on c.cuen_rgt = d.cuen_rgt where e.tent_ent = 'CUE' and e.enti_ent = '0001'"),
            QStringLiteral("1120000000"));
    }
    // The cash fund's imputation: petty-cash expenses, paid in cash.
    void cashFund()
    {
        Form* f = openCode("PR", "FrmIMPC");
        ASSERT_TRUE(f);
        master(f, QStringLiteral("Nuevo"), "Impc_trb", QString(), QStringLiteral("caja chica"), [&] {
            tick(f, "Tipo_trb(0)");
            select(f, "Fpag_cbx", QStringLiteral("E"));
        });
        close(f);
        fund = keyOf("select apli_rgt from [APLICACI_PRIN] where nomb_apl = 'CAJA CHICA'");
        ASSERT_FALSE(fund.isEmpty());
    }
    // The taxes' account.
    void taxAccounts()
    {
        Form* f = openCode("RNCC", "FrmIMPU");
        ASSERT_TRUE(f);
        for (const char* code : {"1", "2"})
            master(f, QStringLiteral("Abrir"), "Impu_trb", QLatin1String(code), QString(),
                   [&] { enter(f, "Cuen_trb", QStringLiteral("2140000000")); });
        close(f);
        EXPECT_EQ(
            q("select string_agg(i.impu_imp || ':' || c.cuen_cta, ' ' order by i.impu_imp) from [IMPUESTO_PRIN] i "
              "join [CUENTAS_PRIN] c on c.cuen_rgt = i.cuen_rgt"),
            QStringLiteral("0001:2140000000 0002:2140000000"));
    }
    // The address of a customer or supplier, in the window that Enter on his name opens: each box
    // typed and left with Tab, until the window goes as its last box, "Contacto", is left.
    void address(Form* f, const QString& street, const QString& locality)
    {
        ASSERT_EQ(QApplication::focusWidget(), box(f, "Nomb_trb"));
        key(f, Qt::Key_Return);
        settle(frame.get());
        Form* window = nullptr;
        for (Form* open : frame->forms())
            if (open->objectName() == QLatin1String("FrmDOMI"))
                window = open;
        ASSERT_TRUE(window) << "no address window";
        for (const QString& text : {street, QStringLiteral("5000"), locality, QString(), QString()}) {
            QWidget* at = QApplication::focusWidget();
            ASSERT_TRUE(at && window->isAncestorOf(at)) << "the keyboard left the address window";
            if (!text.isEmpty())
                type(window, at->objectName(), text);
            key(window, Qt::Key_Tab);
        }
        settle(frame.get());
        EXPECT_FALSE(frame->forms().contains(window));
        EXPECT_TRUE(box(f, "Domi_trb")->text().startsWith(street.toUpper()))
            << box(f, "Domi_trb")->text().toStdString();
    }
    // The supplier of the disposables, on the suppliers' account.
    void supplier() { supplierOf("0002", "droguería del sur", "20123456786", "0004", "2110000000"); }
    // A supplier made in his form: registered for VAT, with his condition and account.
    void supplierOf(const char* code, const char* name, const char* cuit, const char* condition, const char* account)
    {
        Form* f = openCode("RCCA", "FrmCLPR");
        ASSERT_TRUE(f);
        master(f, QStringLiteral("Nuevo"), "Enti_trb", QString(), QString::fromUtf8(name), [&] {
            EXPECT_EQ(box(f, "Enti_trb")->text(), QLatin1String(code));
            address(f, QStringLiteral("san martín 1200"), QStringLiteral("córdoba"));
            select(f, "Fiva_cbx", QStringLiteral("I"));
            select(f, "Ctim_cbx", keyOf("select ctim_rgt from [CATEIMPO_PRIN] where ctim_cti = '0004'"));
            ASSERT_TRUE(reachable(box(f, "Cuit_trb"), f));
            box(f, "Cuit_trb")->setText(QLatin1String(cuit));
            select(f, "Cond_cbx",
                   keyOf(QStringLiteral("select cond_rgt from [CONDPAGO_PRIN] where cond_cnd = '%1'")
                             .arg(QLatin1String(condition))));
            enter(f, "Cuen_trb", QLatin1String(account));
        });
        close(f);
    }
    // The customers: the coverage's, registered for VAT and paying at 30 days, and a private
    // patient paying cash; each on a debtors' account of its own.
    void customers()
    {
        Form* f = openCode("RACA", "FrmCLPR");
        ASSERT_TRUE(f);
        const struct {
            const char* code;
            const char* name;
            const char* vat;
            const char* category;
            const char* cuit;
            const char* condition;
            const char* account;
        } rows[] = {{"0002", "osde s.a.", "I", "0004", "30546741253", "0002", "1130000000"},
                    {"0003", "gómez, ana", "C", "0005", "", "0004", "1131000000"}};
        for (const auto& c : rows) {
            master(f, QStringLiteral("Nuevo"), "Enti_trb", QString(), QString::fromUtf8(c.name), [&] {
                EXPECT_EQ(box(f, "Enti_trb")->text(), QLatin1String(c.code));
                address(f, QStringLiteral("colón 350"), QStringLiteral("córdoba"));
                select(f, "Fiva_cbx", QLatin1String(c.vat));
                select(f, "Ctim_cbx",
                       keyOf(QStringLiteral("select ctim_rgt from [CATEIMPO_PRIN] where ctim_cti = '%1'")
                                 .arg(QLatin1String(c.category))));
                box(f, "Cuit_trb")->setText(QLatin1String(c.cuit));
                select(f, "Cond_cbx",
                       keyOf(QStringLiteral("select cond_rgt from [CONDPAGO_PRIN] where cond_cnd = '%1'")
                                 .arg(QLatin1String(c.condition))));
                enter(f, "Cuen_trb", QLatin1String(c.account));
            });
        }
        close(f);
        osdeCustomer = keyOf("select enti_rgt from [ENTIDADE_PRIN] where tent_ent = 'CLI' and enti_ent = '0002'");
        privateCustomer = keyOf("select enti_rgt from [ENTIDADE_PRIN] where tent_ent = 'CLI' and enti_ent = '0003'");
        ASSERT_FALSE(osdeCustomer.isEmpty());
        ASSERT_FALSE(privateCustomer.isEmpty());
    }
    // The coverage bills its customer.
    void coverage()
    {
        Form* f = openCode("VIA", "FrmOBRA");
        ASSERT_TRUE(f);
        master(f, QStringLiteral("Abrir"), "Obra_trb", QStringLiteral("0002"), QString(),
               [&] { select(f, "Enti_cbx", osdeCustomer); });
        close(f);
        osde = keyOf("select obra_rgt from [OBRASOCI_PRIN] where obra_obr = '0002'");
        EXPECT_EQ(keyOf(QStringLiteral("select enti_rgt from [OBRASOCI_PRIN] where obra_rgt = %1").arg(osde)),
                  osdeCustomer);
    }

    // A document type opened in its form with "Abrir", `change` made on its values page and
    // accepted.
    void typeValues(Form* f, const char* type, const std::function<void()>& change)
    {
        master(f, QStringLiteral("Abrir"), "Tcom_trb", QLatin1String(type), QString(), [&] {
            find<QTabWidget>(f, "Habituales")->setCurrentWidget(find(f, "Valo_tab"));
            pump();
            change();
        });
    }
    // The rejected state ticked in one of a type's lists of the states its values come in.
    void admitRejected(Form* f, const char* list)
    {
        auto* admitted = find<QTreeWidget>(f, list);
        ASSERT_TRUE(reachable(admitted, f));
        const QList<QTreeWidgetItem*> rejected = admitted->findItems(QStringLiteral("RECHAZADO"), Qt::MatchExactly, 1);
        ASSERT_EQ(rejected.size(), 1);
        rejected[0]->setCheckState(0, Qt::Checked);
    }
    QString rejectedState() { return keyOf("select eval_rgt from [ESTAVALO_PRIN] where eval_evl = 'R'"); }

    // The charge form's price for the coverage (its line of no plan), typed in its cell.
    void coveragePrice(Form* f, const QString& coverage, const QString& amount)
    {
        auto* prices = find<QTableWidget>(f, "Obra_hoj");
        int row = -1;
        for (int r = 0; r < prices->rowCount(); ++r)
            if (prices->item(r, 0) && prices->item(r, 0)->text() == coverage
                && (!prices->item(r, 2) || prices->item(r, 2)->text().isEmpty()))
                row = r;
        ASSERT_GE(row, 0);
        find<QTabWidget>(f, "Detalle")->setCurrentWidget(prices->parentWidget());
        pump();
        prices->setFocus(Qt::OtherFocusReason);
        prices->setCurrentCell(row, 5);
        type(f, QStringLiteral("Obra_hoj"), amount);
        pump();
    }

    // A practice charged to the coverage at its price.
    void charge()
    {
        Form* f = openCode("LT", "FrmCARG");
        ASSERT_TRUE(f);
        master(f, QStringLiteral("Nuevo"), "Carg_trb", QStringLiteral("RX"), QStringLiteral("rx tórax"), [&] {
            select(f, "Tcrg_cbx", QStringLiteral("P"));
            coveragePrice(f, osde, QStringLiteral("827,05"));
        });
        close(f);
        rx = keyOf("select carg_rgt from [CARGOS_PRIN] where carg_crg = 'RX'");
        EXPECT_EQ(q(QStringLiteral("select impo_cro::text from [CARGOS_OBRA] where carg_rgt = %1 and obra_rgt = %2")
                        .arg(rx, osde)),
                  QStringLiteral("827.05"));
    }

    // The professional who attends, with the evolution and the charges in her attentions.
    void professional()
    {
        Form* f = openCode("VC", "FrmPROF");
        ASSERT_TRUE(f);
        master(f, QStringLiteral("Nuevo"), "Prof_trb", QString(), QStringLiteral("pérez, juan"), [&] {
            EXPECT_EQ(box(f, "Prof_trb")->text(), QStringLiteral("0002"));
            for (const char* section : {"Aten_trb_libr", "Aten_trb_carg"}) {
                ASSERT_TRUE(reachable(check(f, section), f)) << section;
                check(f, section)->setChecked(true);
            }
        });
        close(f);
    }
    // The patient, by the number the environment proposes, on the coverage's only plan.
    void patientForm()
    {
        Form* f = openCode("VAA", "FrmPACI");
        ASSERT_TRUE(f);
        master(f, QStringLiteral("Nuevo"), "Paci_trb", QString(), QStringLiteral("gómez, ana"), [&] {
            EXPECT_EQ(box(f, "Paci_trb")->text(), QStringLiteral("1"));
            select(f, "Obra_cbx", osde);
            Q_EMIT combo(f, "Obra_cbx")->activated(combo(f, "Obra_cbx")->currentIndex());
            pump();
            select(f, "Plan_cbx",
                   keyOf(QStringLiteral("select min(plan_obp) from [OBRASOCI_PLAN] where obra_rgt = %1").arg(osde)));
            type(f, QStringLiteral("Afil_trb"), QStringLiteral("A-77"));
        });
        close(f);
        patient = keyOf("select paci_rgt from [PACIENTE_PRIN] where paci_pac = '1'").toInt();
        ASSERT_NE(patient, 0);
    }
    // An attention of the day through its form: its date, the professional typed, the patient by
    // her number, the charge typed into the grid of its charges. Gives the key of its tariffing.
    int attentionForm(const QDate& day)
    {
        Form* f = openCode("DA", "FrmATEN");
        EXPECT_TRUE(f);
        if (!f)
            return 0;
        choose(f, QStringLiteral("Nuevo"));
        auto* date = find<QDateEdit>(f, "Fech_trb");
        EXPECT_TRUE(reachable(date, f));
        EXPECT_EQ(date->date(), last) << "today is proposed";
        date->setDate(day);
        enter(f, "Prof_trb", QStringLiteral("0002"));
        EXPECT_EQ(box(f, "Nomb_trb_prof")->text(), QStringLiteral("PÉREZ, JUAN"));
        box(f, "Paci_trb")->setFocus(Qt::OtherFocusReason);
        type(f, QStringLiteral("Paci_trb"), QStringLiteral("1"));
        key(f, Qt::Key_Tab);
        // The keyboard goes on to the field after the patient's, down the form, not back up.
        const QWidget* next = QApplication::focusWidget();
        EXPECT_TRUE(next && date->isAncestorOf(next)) << (next ? next->objectName().toStdString() : "none");
        EXPECT_GT(date->mapTo(f, QPoint()).y(), box(f, "Paci_trb")->mapTo(f, QPoint()).y());
        EXPECT_EQ(box(f, "Nomb_pac")->text(), QStringLiteral("GÓMEZ, ANA"));
        find<QTabWidget>(f, "Detalle")->setCurrentIndex(4);
        pump();
        auto* grid = find<QTableWidget>(f, "Carg_hoj");
        EXPECT_TRUE(reachable(grid, f));
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentCell(1, 1);
        type(f, QStringLiteral("Carg_hoj"), QStringLiteral("RX"));
        grid->setCurrentCell(1, 3);
        pump();
        EXPECT_EQ(grid->item(1, 2) ? grid->item(1, 2)->text() : QString(), QStringLiteral("RX TÓRAX"));
        accept(f);
        EXPECT_TRUE(f->atRest());
        close(f);
        return keyOf("select max(aran_rgt) from [ARANCELA_CARG]").toInt();
    }
    // The attentions of the month leave their charges to the coverage: one on its first day, two
    // of today, and one of the day before, which this month's liquidation leaves.
    void attentions()
    {
        professional();
        patientForm();
        attentionForm(first);
        attentionForm(last);
        attentionForm(last);
        earlier = attentionForm(first.addDays(-1));
    }
    // Authorised one tariffing at a time through the authorisation form.
    void authorise()
    {
        Form* f = menu<Form>("LI");
        ASSERT_TRUE(f);
        press(f, "Actualizar");
        auto* pending = find<QTreeWidget>(f, "Anal_lvw");
        ASSERT_EQ(pending->topLevelItemCount(), 4);
        for (int i = 0; i < 4; ++i) {
            pending->setCurrentItem(pending->topLevelItem(i));
            scriptedUi().expect(QStringLiteral("Confirma la Autorización del Arancelamiento para GÓMEZ, ANA !!"));
            press(f, "Autorizar");
        }
        EXPECT_EQ(q("select count(*) from [ARANCELA_CARG] where fech_arg_auto is null"), QStringLiteral("0"));
        close(f);
    }
    // The month liquidated to the coverage.
    void liquidate()
    {
        auto* f = menu<FrmLIQU>("LAA");
        ASSERT_TRUE(f);
        choose(f, QStringLiteral("Nuevo"));
        for (const auto& [name, day] : {std::pair{"Fini_trb", first}, std::pair{"Ffin_trb", last}}) {
            box(f, name)->setFocus(Qt::OtherFocusReason);
            box(f, name)->selectAll();
            type(f, QLatin1String(name), day.toString(QStringLiteral("dd/MM/yyyy")));
            key(f, Qt::Key_Tab);
        }
        auto* coverage = find<QComboBox>(f, "Obra_cbx");
        coverage->setCurrentIndex(coverage->findText(QStringLiteral("OSDE"), Qt::MatchStartsWith));
        press(f, "Actualizar");
        ASSERT_EQ(find<QTreeWidget>(f, "Anal_lvw")->topLevelItemCount(), 4); // three lines and the totals
        choose(f, QStringLiteral("Aceptar"));
        liquidation = q("select liqu_rgt from [LIQUIDAC_PRIN] where tipo_liq = 'OBR' and anul is null");
        ASSERT_FALSE(liquidation.isEmpty());
        EXPECT_EQ(q(QStringLiteral("select impo_liq::text from [LIQUIDAC_PRIN] where liqu_rgt = %1").arg(liquidation)),
                  QStringLiteral("2481.15"));
        close(f);
    }
    // The liquidation invoiced from the billing form into the sales document it proposes.
    FrmGENE* proposeInvoice()
    {
        auto* f = menu<FrmFACT>("LD");
        EXPECT_TRUE(f);
        if (!f)
            return nullptr;
        press(f, "Actualizar");
        auto* billable = find<QTreeWidget>(f, "Anal_lvw");
        EXPECT_EQ(billable->topLevelItemCount(), 1);
        if (billable->topLevelItemCount() != 1)
            return nullptr;
        billable->topLevelItem(0)->setSelected(true);
        press(f, "Exportar");
        settle(frame.get());
        FrmGENE* invoice = nullptr;
        for (Form* open : frame->forms())
            if (auto* g = qobject_cast<FrmGENE*>(open))
                invoice = g;
        return invoice;
    }
    // The billing form's list after the invoice: what is still to invoice.
    int billable()
    {
        auto* f = qobject_cast<FrmFACT*>(currentForm(QStringLiteral("FrmFACT")));
        if (!f)
            f = menu<FrmFACT>("LD");
        press(f, "Actualizar");
        return find<QTreeWidget>(f, "Anal_lvw")->topLevelItemCount();
    }

    // The controls the form's checks painted as missing.
    static QStringList marked(Form* f)
    {
        QStringList names;
        const QColor missing = colorFromSystem(ErrorColor);
        for (QWidget* w : f->findChildren<QWidget*>())
            if (w->isEnabled() && w->palette().color(QPalette::Base) == missing)
                names << w->objectName();
        return names;
    }
    // A document of the area's menu code, its header typed: the entity, then the type, point and
    // number the form proposes, taken with Tab until the data open.
    FrmGENE* newDocument(const char* code, const QString& entity, const QString& type = QString())
    {
        FrmGENE* f = header(code, entity, type);
        for (int i = 0; f && i < 8 && !f->Datos()->isEnabled(); ++i)
            key(f, Qt::Key_Tab);
        EXPECT_TRUE(f && f->Datos()->isEnabled());
        return f;
    }
    // The header of a new document typed up to its type: the entity, then the type chosen.
    FrmGENE* header(const char* code, const QString& entity, const QString& type)
    {
        Abre_prs(QLatin1String(code));
        pump();
        auto* f = qobject_cast<FrmGENE*>(documentForm(QLatin1String(code)));
        EXPECT_TRUE(f) << code;
        if (!f)
            return nullptr;
        settle(f);
        choose(f, QStringLiteral("Nuevo"));
        enter(f, "Enti_trb", entity);
        if (!type.isEmpty()) {
            combo(f, "Txxx_cbx")->setFocus(Qt::OtherFocusReason);
            select(f, "Txxx_cbx", type);
        } else {
            combo(f, "Txxx_cbx")->setFocus(Qt::TabFocusReason);
        }
        key(f, Qt::Key_Tab);
        // Once the entity's name fills its box and the type is read, the type's box still shows
        // its choice whole, in the window as it opens and maximised.
        QComboBox* types = combo(f, "Txxx_cbx");
        for (bool maximised : {false, true}) {
            if (maximised)
                qobject_cast<QMdiSubWindow*>(f->parentWidget())->showMaximized();
            pump();
            QStyleOptionComboBox option;
            option.initFrom(types);
            const int room = types->style()
                                 ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, types)
                                 .width();
            EXPECT_LE(types->fontMetrics().horizontalAdvance(types->currentText()), room)
                << types->currentText().toStdString() << (maximised ? " maximised" : "");
        }
        return f;
    }
    // What the delivered sales settings ask the user to choose on every document: the main
    // warehouse and the salesman.
    void chooseAsked(FrmGENE* f)
    {
        for (const auto& [name, sql] :
             {std::pair{"Almp_cbx", "select alma_rgt from [ALMACENE_PRIN] where alma_alm = 'GENE'"},
              std::pair{"Resp_cbx", "select min(resp_rsp) from [RESPONSA_PRIN]"}}) {
            auto* c = f->findChild<QComboBox*>(QLatin1String(name));
            if (c && reachable(c, f) && Codi_cbx(c).isEmpty())
                select(f, name, q(QLatin1String(sql)));
        }
    }
    // A line typed into the articles' panel: type, code, quantity, price.
    void line(FrmGENE* f, const QString& type, const QString& code, const QString& quantity, const QString& price)
    {
        const auto fill = [&](int i, const QString& text) {
            auto* box = find<QLineEdit>(f, QStringLiteral("Arti_dat(%1)").arg(i));
            box->setFocus(Qt::TabFocusReason);
            box->clear();
            this->type(f, box->objectName(), text);
            find<QPushButton>(f, "Arti_acc_nok")->setFocus(Qt::TabFocusReason);
            pump();
        };
        bool opened = false;
        for (QAction* a : find<QToolBar>(f, "Arti_bar")->actions())
            if (a->data().toString() == QLatin1String("Nuevo") && !opened) {
                a->trigger();
                opened = true;
            }
        ASSERT_TRUE(opened);
        pump();
        fill(ArtiCol::Type, type);
        fill(ArtiCol::Code, code);
        fill(ArtiCol::Quantity, quantity);
        fill(ArtiCol::Price, price);
        find<QPushButton>(f, "Arti_acc_ok")->click();
        pump();
        find<QPushButton>(f, "Arti_acc_nok")->click();
        pump();
    }

    // Accepts the document: saved, or the refusal told is the test's failure. A sales document's
    // type prints: the question that follows is answered "Cancelar", the workstation has no printer.
    // A document opened to close once saved is gone by then: its closing is its save.
    QString save(FrmGENE* f, bool sales = false)
    {
        const QPointer<FrmGENE> held(f);
        chooseAsked(f);
        if (sales)
            scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Comprobante !!"),
                                Answer::Cancel);
        choose(f, QStringLiteral("Aceptar"));
        pump();
        EXPECT_TRUE(scriptedUi().allShown()) << "no question to print";
        const bool saved = !held || held->atRest();
        if (!saved) {
            const QWidget* focus = QApplication::focusWidget();
            ADD_FAILURE() << "not saved; marked: " << marked(held).join(QLatin1Char(',')).toStdString()
                          << "; action: " << held->action().toStdString()
                          << "; focus: " << (focus ? focus->objectName().toStdString() : "none");
        }
        return saved ? q(QStringLiteral("select max(comp_rgt) from [COMPROBA_PRIN]")) : QString();
    }
    void invoiceLiquidation()
    {
        FrmGENE* invoice = proposeInvoice();
        ASSERT_TRUE(invoice);
        EXPECT_EQ(find<QLineEdit>(invoice, "Enti_trb")->text(), QStringLiteral("0002"));
        auto* number = find<QLineEdit>(invoice, "Nume_trb");
        number->setFocus(Qt::OtherFocusReason);
        pump();
        key(invoice, Qt::Key_Tab);
        ASSERT_TRUE(invoice->Datos()->isEnabled());
        liquidationInvoice = save(invoice, true);
        ASSERT_FALSE(liquidationInvoice.isEmpty());
        EXPECT_EQ(q(QStringLiteral("select comp_rgt from [LIQUIDAC_PRIN] where liqu_rgt = %1").arg(liquidation)),
                  liquidationInvoice);
        EXPECT_EQ(billable(), 0);
        close(invoice);
    }
    // Two sundry articles sold to the private patient.
    void directSale()
    {
        FrmGENE* sale = newDocument("RAAA", QStringLiteral("0003"));
        ASSERT_TRUE(sale);
        line(sale, QStringLiteral("PRO"), QStringLiteral("DESCARTABLES"), QStringLiteral("2"), QStringLiteral("50"));
        EXPECT_EQ(find<QLineEdit>(sale, "Tota_trb")->text(), QStringLiteral("121,00"));
        sold = save(sale, true);
        ASSERT_FALSE(sold.isEmpty());
        close(sale);
    }

    // Ten disposables bought on the supplier's invoice, into the main warehouse.
    void purchase()
    {
        bought = purchaseOf(QStringLiteral("0002"), QString(), QStringLiteral("4471"),
                            {QStringLiteral("DESCARTABLES"), QStringLiteral("10"), QStringLiteral("8")},
                            QStringLiteral("96,80"));
    }
    // A supplier's document of the purchases area, its data open: Tab through the type to the
    // number, which proposes one and stays open, and the number of the supplier's paper typed
    // over it.
    FrmGENE* supplierDocument(const QString& supplier, const QString& type, const QString& number)
    {
        FrmGENE* f = header("RCAA", supplier, type);
        if (!f)
            return nullptr;
        QLineEdit* box = find<QLineEdit>(f, "Nume_trb");
        for (int i = 0; i < 4 && QApplication::focusWidget() != box; ++i)
            key(f, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), box) << "Tab does not reach the number";
        EXPECT_FALSE(box->isReadOnly()) << "the supplier's number cannot be typed";
        EXPECT_FALSE(box->text().trimmed().isEmpty()) << "a number is proposed";
        QTest::keyClicks(box, number);
        key(f, Qt::Key_Tab);
        EXPECT_EQ(box->text(), number.rightJustified(8, QLatin1Char('0')));
        EXPECT_TRUE(f->Datos()->isEnabled());
        return f->Datos()->isEnabled() ? f : nullptr;
    }
    // A supplier's document with one line of the article.
    QString purchaseOf(const QString& supplier, const QString& type, const QString& number, const QStringList& article,
                       const QString& total)
    {
        FrmGENE* f = supplierDocument(supplier, type, number);
        if (!f)
            return {};
        line(f, QStringLiteral("PRO"), article.value(0), article.value(1), article.value(2));
        EXPECT_EQ(find<QLineEdit>(f, "Tota_trb")->text(), total);
        // The taxes' rate and amount are in the list's view, the form maximised at 1366x768.
        qobject_cast<QMdiSubWindow*>(f->parentWidget())->showMaximized();
        pump();
        auto* taxes = find<QTreeWidget>(f, "Impu_lvw");
        // The page that holds them brought forward, as its tab is clicked.
        for (QWidget* p = taxes; p && p != f; p = p->parentWidget())
            if (auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget()))
                if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                    tabs->setCurrentWidget(p);
        pump();
        EXPECT_TRUE(taxes->isVisible());
        for (int column : {3, 4})
            EXPECT_LE(taxes->header()->sectionViewportPosition(column) + taxes->columnWidth(column),
                      taxes->viewport()->width())
                << taxes->headerItem()->text(column).toStdString();
        // The line's accounts, kept in one text, are shown apart and whole; the text is left as kept.
        auto* lines = find<QTableWidget>(f, "Arti_hoj_comp");
        const QString accounts =
            lines->item(0, ArtiCol::Account) ? lines->item(0, ArtiCol::Account)->text() : QString();
        QStringList apart;
        for (int i = 0; i < 3; ++i)
            if (!Cuen_prt(accounts, i).isEmpty())
                apart << Cuen_prt(accounts, i);
        EXPECT_EQ(apart.size(), 3) << accounts.toStdString();
        auto* shown = qobject_cast<QStyledItemDelegate*>(lines->itemDelegateForColumn(ArtiCol::Account));
        EXPECT_TRUE(shown) << "the accounts are shown as kept";
        if (shown) {
            const QString text = shown->displayText(accounts, QLocale());
            EXPECT_EQ(text, apart.join(QStringLiteral(" / ")));
            EXPECT_LT(lines->fontMetrics().horizontalAdvance(text), lines->columnWidth(ArtiCol::Account));
        }
        const QString saved = save(f);
        EXPECT_FALSE(saved.isEmpty());
        close(f);
        return saved;
    }
    // Each article's stock per warehouse as the stock follow-up gives it: "code|warehouse|quantity".
    QStringList stock()
    {
        StockByArticle s;
        s.limit = Lite_txt(through().addDays(1).toString(Qt::ISODate));
        s.state = keyOf("select min(eexi_rgt) from [ESTAEXIS_PRIN]");
        s.list = QStringLiteral("Null");
        s.currency = Lite_txt(inicio().Mone_par);
        s.valuedAt = Lite_txt(last.toString(Qt::ISODate));
        QStringList rows;
        for (Recordset rs = Abre_rst(Exis_art(s)); rs.isOpen() && !rs.eof(); rs.moveNext())
            rows << rs.text(QStringLiteral("arti_art")).trimmed() + QLatin1Char('|')
                        + rs.text(QStringLiteral("alma_alm")).trimmed() + QLatin1Char('|')
                        + Valr_mon(rs.field(QStringLiteral("cant_exi"))).toString(2);
        return rows;
    }
    // Three disposables sold to the coverage's customer at thirty days, never paid.
    void unpaidSale()
    {
        FrmGENE* sale = newDocument("RAAA", QStringLiteral("0002"));
        ASSERT_TRUE(sale);
        line(sale, QStringLiteral("PRO"), QStringLiteral("DESCARTABLES"), QStringLiteral("3"), QStringLiteral("40"));
        EXPECT_EQ(find<QLineEdit>(sale, "Tota_trb")->text(), QStringLiteral("145,20"));
        unpaid = save(sale, true);
        ASSERT_FALSE(unpaid.isEmpty());
        close(sale);
    }
    // A credit note to the private patient for one article returned, left as a credit.
    void creditNote()
    {
        FrmGENE* note = newDocument("RAAA", QStringLiteral("0003"), QStringLiteral("NCB"));
        ASSERT_TRUE(note);
        EXPECT_EQ(Codi_cbx(combo(note, "Txxx_cbx")).text(), QStringLiteral("NCB"));
        line(note, QStringLiteral("PRO"), QStringLiteral("VARIOS"), QStringLiteral("1"), QStringLiteral("20"));
        EXPECT_EQ(find<QLineEdit>(note, "Tota_trb")->text(), QStringLiteral("24,20"));
        credited = save(note, true);
        ASSERT_FALSE(credited.isEmpty());
        close(note);
    }
    // A receipt of the customer: its values typed into the values' panel, then what is pending
    // pasted into the applications and the invoice's line left paying `applied`.
    QString receipt(const QString& customer, const QList<QStringList>& values, const QString& invoice,
                    const QString& applied, const char* code = "RBAA")
    {
        FrmGENE* f = newDocument(code, customer);
        if (!f)
            return {};
        valuesPage(f);
        for (const QStringList& v : values) {
            panel(f, "Valo", QStringLiteral("Nuevo"));
            for (int i = 0; i + 1 < v.size(); i += 2)
                panelField(f, "Valo", v[i].toInt(), v[i + 1]);
            acceptValue(f);
        }
        paste(f, invoice, applied);
        const QString saved = save(f);
        close(f);
        return saved;
    }
    // What is pending pasted into the applications, only the invoice and the document's own line
    // kept, and the invoice's line left paying `applied`.
    void paste(FrmGENE* f, const QString& invoice, const QString& applied)
    {
        panel(f, "Apli", QStringLiteral("Pegar"));
        auto* lines = find<QTreeWidget>(f, "Apli_lvw");
        for (int i = lines->topLevelItemCount() - 1; i >= 0; --i) {
            const QString key = lines->topLevelItem(i)->text(ApliCol::Clave);
            if (key != invoice && key != QLatin1String("0")) {
                lines->clearSelection();
                lines->topLevelItem(i)->setSelected(true);
                panel(f, "Apli", QStringLiteral("Eliminar"));
            }
        }
        for (int i = 0; i < lines->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = lines->topLevelItem(i);
            // The invoice's amount stands on the side its current account moves.
            const int side = row->text(ApliCol::Debe).trimmed().isEmpty() ? ApliCol::Haber : ApliCol::Debe;
            if (row->text(ApliCol::Clave) == invoice && shown(row->text(side)) != shown(applied)) {
                lines->setCurrentItem(lines->topLevelItem(i));
                panel(f, "Apli", QStringLiteral("Abrir"));
                panelField(f, "Apli", side, applied);
                find<QPushButton>(f, "Apli_acc_ok")->click();
                pump();
            }
        }
    }
    // The page of the values and the applications brought forward, as its tab is clicked.
    void valuesPage(FrmGENE* f)
    {
        auto* tabs = find<QTabWidget>(f, "Detalle");
        const int page = tabs->indexOf(f->Detalle_page(1));
        ASSERT_TRUE(tabs->isTabVisible(page) && tabs->isTabEnabled(page));
        EXPECT_EQ(tabs->tabText(page), QStringLiteral("Valores / Aplicación"));
        tabs->setCurrentIndex(page);
        pump();
    }
    // A new bank of the name made in its master, and a new receipt of the customer 0002 whose
    // value panel holds a cheque of it, its bank's name shown.
    FrmGENE* chequeOfNewBank(const QString& bankName)
    {
        Form* banks = openCode("RECA", "FrmBANC");
        if (!banks)
            return nullptr;
        master(banks, QStringLiteral("Nuevo"), "Enti_trb", QString(), bankName);
        close(banks);
        FrmGENE* receipt = newDocument("RBAA", QStringLiteral("0002"));
        if (!receipt)
            return nullptr;
        valuesPage(receipt);
        panel(receipt, "Valo", QStringLiteral("Nuevo"));
        panelField(receipt, "Valo", ValueCol::Tipo, QStringLiteral("CH"));
        panelField(receipt, "Valo", ValueCol::Enti, QStringLiteral("0001"));
        EXPECT_EQ(find<QLineEdit>(receipt, QStringLiteral("Valo_dat(%1)").arg(ValueCol::Nomb))->text(), bankName);
        return receipt;
    }
    // The value line of the panel accepted and the panel closed.
    void acceptValue(FrmGENE* f)
    {
        find<QPushButton>(f, "Valo_acc_ok")->click();
        pump();
        find<QPushButton>(f, "Valo_acc_nok")->click();
        pump();
    }
    void panel(FrmGENE* f, const char* prefix, const QString& word)
    {
        for (QAction* a : find<QToolBar>(f, QStringLiteral("%1_bar").arg(QLatin1String(prefix)))->actions())
            if (a->data().toString() == word) {
                a->trigger();
                pump();
                return;
            }
        ADD_FAILURE() << "no button " << word.toStdString();
    }
    void panelField(FrmGENE* f, const char* prefix, int i, const QString& text)
    {
        auto* box = find<QLineEdit>(f, QStringLiteral("%1_dat(%2)").arg(QLatin1String(prefix)).arg(i));
        box->setFocus(Qt::OtherFocusReason);
        pump();
        box->selectAll();
        type(f, box->objectName(), text);
        key(f, Qt::Key_Tab);
    }
    void receipts()
    {
        // Half of the private patient's sale in cash.
        paidInCash = receipt(QStringLiteral("0003"),
                             {{QStringLiteral("1"), QStringLiteral("EF"), QStringLiteral("10"), QStringLiteral("50")}},
                             sold, QStringLiteral("50"));
        EXPECT_FALSE(paidInCash.isEmpty());
        // The rest by a cheque of the patient's bank.
        paidByCheque = receipt(QStringLiteral("0003"),
                               {{QStringLiteral("1"), QStringLiteral("CH"), QStringLiteral("3"), QStringLiteral("0001"),
                                 QStringLiteral("5"), QStringLiteral("45120077"), QStringLiteral("6"),
                                 last.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("7"), QStringLiteral("48"),
                                 QStringLiteral("10"), QStringLiteral("71")}},
                               sold, QStringLiteral("71"));
        EXPECT_FALSE(paidByCheque.isEmpty());
        cheque = q("select valo_rgt from [VALORES_PRIN] where nume_val = '45120077'");
        EXPECT_FALSE(cheque.isEmpty());
    }

    // The cheque deposited into the clinic's bank account: the value taken from the portfolio by
    // its bank and number.
    void deposit()
    {
        FrmGENE* f = newDocument("REAA", QStringLiteral("0001"));
        ASSERT_TRUE(f);
        valuesPage(f);
        panel(f, "Valo", QStringLiteral("Nuevo"));
        panelField(f, "Valo", ValueCol::Tipo, QStringLiteral("CH"));
        panelField(f, "Valo", ValueCol::Enti, QStringLiteral("0001"));
        panelField(f, "Valo", ValueCol::Nume, QStringLiteral("45120077"));
        EXPECT_EQ(find<QLineEdit>(f, "Valo_dat(10)")->text(), QStringLiteral("71,00"));
        // The cheque's bank and date are read whole in the panel.
        for (const auto& [field, text] : {std::pair{ValueCol::Nomb, QStringLiteral("BANCO NACIÓN")},
                                          std::pair{ValueCol::Fech, last.toString(QStringLiteral("dd/MM/yyyy"))}}) {
            auto* box = find<QLineEdit>(f, QStringLiteral("Valo_dat(%1)").arg(field));
            EXPECT_EQ(box->text(), text);
            QStyleOptionFrame option;
            option.initFrom(box);
            const int room =
                box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).adjusted(2, 0, -2, 0).width();
            EXPECT_LE(box->fontMetrics().horizontalAdvance(text), room) << box->objectName().toStdString();
        }
        // "V" keeps the line; the panel left open, empty, goes with "Aceptar".
        find<QPushButton>(f, "Valo_acc_ok")->click();
        pump();
        EXPECT_EQ(find<QTreeWidget>(f, "Valo_lvw")->topLevelItemCount(), 1);
        deposited = save(f);
        EXPECT_FALSE(deposited.isEmpty());
        close(f);
    }
    // The cheque deposited once is deposited no more: its number is refused in the panel and
    // the line is not taken.
    void depositAgain()
    {
        FrmGENE* f = newDocument("REAA", QStringLiteral("0001"));
        ASSERT_TRUE(f);
        valuesPage(f);
        panel(f, "Valo", QStringLiteral("Nuevo"));
        panelField(f, "Valo", ValueCol::Tipo, QStringLiteral("CH"));
        panelField(f, "Valo", ValueCol::Enti, QStringLiteral("0001"));
        scriptedUi().expect(
            QStringLiteral("No Hay Valores en Cartera con el Número 45120077 que Este Comprobante Pueda Tomar !!"));
        panelField(f, "Valo", ValueCol::Nume, QStringLiteral("45120077"));
        EXPECT_TRUE(scriptedUi().allShown());
        find<QPushButton>(f, "Valo_acc_ok")->click();
        pump();
        EXPECT_EQ(find<QTreeWidget>(f, "Valo_lvw")->topLevelItemCount(), 0);
        close(f);
        EXPECT_EQ(q(QStringLiteral("select count(*) from [COMPVALO_PRIN] v join [COMPROBA_PRIN] c on c.comp_rgt = "
                                   "v.comp_rgt where c.tcom_com = 'DEP' and v.valo_rgt = %1")
                        .arg(cheque)),
                  QStringLiteral("1"));
    }

    // The fund's movements: money put in on the first day, an expense paid on the last.
    void fundMovements()
    {
        Form* f = openCode("PA", "FrmFOND");
        ASSERT_TRUE(f);
        const struct {
            QDate day;
            const char* sense;
            const char* amount;
        } moves[] = {{first, "Tipo_trb(2)", "500"}, {last, "Tipo_trb(0)", "120,50"}};
        for (const auto& m : moves) {
            choose(f, QStringLiteral("Nuevo"));
            ASSERT_TRUE(f->Datos()->isEnabled());
            auto* imputation = combo(f, "Impu_cbx");
            select(f, "Impu_cbx", fund);
            Q_EMIT imputation->activated(imputation->currentIndex());
            find<QDateEdit>(f, "Fech_trb")->setDate(m.day);
            tick(f, m.sense);
            enter(f, "Impo_trb", QLatin1String(m.amount));
            accept(f);
            EXPECT_TRUE(f->atRest());
        }
        close(f);
    }
    // The fund's balance as its query gives it: the opening balance and the month's movements.
    Decimal fundBalance()
    {
        FundQuery fq;
        fq.from = first;
        fq.to = through();
        Decimal balance = Valr_mon(q(Fond_sal(fq)));
        for (Recordset rs = Abre_rst(Fond_sql(fq)); rs.isOpen() && !rs.eof(); rs.moveNext())
            if (rs.field(QStringLiteral("orden")).toInt() == 1)
                balance += Valr_mon(rs.field(QStringLiteral("ingreso"))) - Valr_mon(rs.field(QStringLiteral("egreso")));
        return balance;
    }

    // A new entry of the diary under "Nuevo", its header given as a clerk gives it; null when the
    // form does not open the entry's data.
    Form* newDiaryEntry()
    {
        Form* f = openCode("RFAA", "FrmASIE");
        if (!f)
            return nullptr;
        choose(f, QStringLiteral("Nuevo"));
        select(f, "Tasi_cbx", QStringLiteral("DIA"));
        box(f, "Nume_trb")->setFocus(Qt::TabFocusReason);
        pump();
        combo(f, "Tasi_cbx")->setFocus(Qt::TabFocusReason);
        pump();
        if (!f->Datos()->isEnabled()) {
            ADD_FAILURE() << "the entry's data stay shut";
            return nullptr;
        }
        select(f, "Afec_cbx", general);
        select(f, "Merc_cbx", inicio().Merc_par);
        return f;
    }
    // A manual entry of the diary: the fund's expense taken to the books, out of the cash box.
    void manualEntry()
    {
        Form* f = newDiaryEntry();
        ASSERT_TRUE(f);
        auto* lines = find<QTableWidget>(f, "Cuen_hoj");
        const auto cell = [&](int row, int column, const QString& text) {
            lines->setFocus();
            lines->setCurrentCell(row, column);
            QTest::keyClicks(lines, text);
            lines->setCurrentCell(row, column == 0 ? 3 : 0);
            pump();
        };
        cell(0, 0, QStringLiteral("511"));
        cell(0, 3, QStringLiteral("120,50"));
        cell(1, 0, QStringLiteral("111"));
        cell(1, 4, QStringLiteral("120,50"));
        scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Asiento !!"), Answer::Cancel);
        accept(f);
        EXPECT_TRUE(f->atRest()) << marked(f).join(QLatin1Char(',')).toStdString();
        close(f);
        EXPECT_EQ(q("select count(*) from [ASIENTOS_PRIN] a join [ASIENTOS_DETA] d on d.asie_rgt = a.asie_rgt "
                    "where d.refe_asd is null or d.refe_asd = ''"),
                  QStringLiteral("1"));
    }

    // A saved document cancelled through its area's form: its key typed under "Anular".
    void cancel(const char* code, const QString& document)
    {
        const QString type =
            q(QStringLiteral("select tcom_com from [COMPROBA_PRIN] where comp_rgt = %1").arg(document));
        const QString number =
            q(QStringLiteral("select nume_com from [COMPROBA_PRIN] where comp_rgt = %1").arg(document));
        Abre_prs(QLatin1String(code));
        pump();
        auto* f = qobject_cast<FrmGENE*>(documentForm(QLatin1String(code)));
        ASSERT_TRUE(f);
        settle(f);
        choose(f, QStringLiteral("Anular"));
        select(f, "Txxx_cbx", type);
        enter(f, "Emis_trb", QStringLiteral("0001"));
        box(f, "Nume_trb")->setFocus(Qt::OtherFocusReason);
        box(f, "Nume_trb")->clear();
        FormTest::type(f, QStringLiteral("Nume_trb"), number);
        key(f, Qt::Key_Tab);
        // The document is shown as it was saved, and accepted.
        ASSERT_EQ(find<QLineEdit>(f, "Comp_rgx")->text(), document);
        accept(f);
        EXPECT_FALSE(q(QStringLiteral("select anul from [COMPROBA_PRIN] where comp_rgt = %1").arg(document)).isEmpty());
        close(f);
    }

    // What was liquidated is what the liquidations' invoices bill, and a charge is either in a
    // billed liquidation or pending, never both.
    void liquidationsTieOut()
    {
        EXPECT_EQ(
            q("select coalesce(sum(l.impo_liq), 0)::numeric(12,2)::text from [LIQUIDAC_PRIN] l where l.anul is null "
              "and l.comp_rgt is not null"),
            q("select coalesce(sum(i.tota_coi), 0)::numeric(12,2)::text from [COMPROBA_IMPO] i join "
              "[COMPROBA_PRIN] c on c.comp_rgt = i.comp_rgt where c.anul is null and c.comp_rgt in "
              "(select comp_rgt from [LIQUIDAC_PRIN] where anul is null)"));
        EXPECT_EQ(q("select count(*) from [ARANCELA_CARG] a join [LIQUIDAC_PRIN] l on l.liqu_rgt = a.liqu_rgt_obra "
                    "where l.anul is null and l.comp_rgt is not null and a.liqu_rgt_obra is null"),
                  QStringLiteral("0"));
        // The charge of the day before the month is left pending, in no liquidation.
        EXPECT_EQ(q(QStringLiteral("select count(*) from [ARANCELA_CARG] where aran_rgt = %1 and liqu_rgt_obra is null")
                        .arg(earlier)),
                  QStringLiteral("1"));
    }

    // ---- the month of purchases

    // The supplier of services, on an account of his own, paying at 30 days.
    void servicesSupplier() { supplierOf("0003", "laboratorio norte", "30710203047", "0002", "2111000000"); }
    // The clinic's own cheques: a value type of its bank accounts, numbered and dated, taken out of
    // the bank's account; and a cheque book of fifty of them.
    void ownCheques()
    {
        Form* types = openCode("RECF", "FrmTVAL");
        ASSERT_TRUE(types);
        master(types, QStringLiteral("Nuevo"), "Tval_trb", QStringLiteral("CP"), QStringLiteral("cheque propio"), [&] {
            select(types, "Tent_cbx", QStringLiteral("CUE"));
            // A bank account's cheques post to the account's own ledger account.
            EXPECT_FALSE(reachable(box(types, "Cuen_trb"), types)) << "the general account is offered";
            for (const char* flag : {"Exig_trb_nume", "Exig_trb_fech"}) {
                ASSERT_TRUE(reachable(check(types, flag), types));
                check(types, flag)->setChecked(true);
            }
        });
        close(types);
        Form* books = openCode("RECC", "FrmCHEQ");
        ASSERT_TRUE(books);
        master(books, QStringLiteral("Nuevo"), "Cheq_trb", QString(), QStringLiteral("nación 1 a 50"), [&] {
            select(books, "Tval_cbx", keyOf("select tval_rgt from [TIPOVALO_PRIN] where tval_tvl = 'CP'"));
            select(books, "Enti_cbx",
                   keyOf("select enti_rgt from [ENTIDADE_PRIN] where tent_ent = 'CUE' and enti_ent = '0001'"));
            enter(books, "Inic_trb", QStringLiteral("1"));
            enter(books, "Fina_trb", QStringLiteral("50"));
        });
        close(books);
        EXPECT_EQ(q("select count(*) from [CHEQUERA_VALO]"), QStringLiteral("50"));
    }
    // An own cheque of 50,00 issued from the bank account into the portfolio: the value egress
    // proposes the book's first cheque.
    void issueOwnCheque()
    {
        FrmGENE* f = newDocument("REAC", QStringLiteral("0001"));
        ASSERT_TRUE(f);
        valuesPage(f);
        panel(f, "Valo", QStringLiteral("Nuevo"));
        panelField(f, "Valo", ValueCol::Tipo, QStringLiteral("CP"));
        EXPECT_EQ(find<QLineEdit>(f, "Valo_dat(0)")->text(), QStringLiteral("I"));
        EXPECT_EQ(find<QLineEdit>(f, "Valo_dat(3)")->text(), QStringLiteral("0001"));
        // Entering the number proposes the book's first cheque.
        find<QLineEdit>(f, "Valo_dat(5)")->setFocus(Qt::TabFocusReason);
        pump();
        ownCheque = find<QLineEdit>(f, "Valo_dat(5)")->text().trimmed();
        key(f, Qt::Key_Tab);
        EXPECT_FALSE(ownCheque.isEmpty());
        panelField(f, "Valo", ValueCol::Fech, last.toString(QStringLiteral("dd/MM/yyyy")));
        panelField(f, "Valo", ValueCol::Impo, QStringLiteral("50"));
        acceptValue(f);
        EXPECT_EQ(find<QLineEdit>(f, "Tota_trb")->text(), QStringLiteral("50,00"));
        issued = save(f);
        EXPECT_FALSE(issued.isEmpty());
        close(f);
    }
    // The supplier of services credits 50,00 and 10,50 of tax, applied to his invoice.
    void supplierCreditNote()
    {
        FrmGENE* f = supplierDocument(QStringLiteral("0003"), QStringLiteral("NCP"), QStringLiteral("912"));
        ASSERT_TRUE(f);
        line(f, QStringLiteral("PRO"), QStringLiteral("VARIOS"), QStringLiteral("1"), QStringLiteral("50"));
        EXPECT_EQ(find<QLineEdit>(f, "Tota_trb")->text(), QStringLiteral("60,50"));
        paste(f, services, QStringLiteral("60,50"));
        // What was typed is kept by the paste.
        EXPECT_EQ(find<QLineEdit>(f, "Tota_trb")->text(), QStringLiteral("60,50"));
        credit = save(f);
        EXPECT_FALSE(credit.isEmpty());
        close(f);
        // The invoice is left owing what the note did not credit.
        EXPECT_EQ(q(QStringLiteral("select sum(pend_coc)::numeric(12,2)::text from [COMPVENC_PRIN] where comp_rgt = %1")
                        .arg(services)),
                  QStringLiteral("302.50"));
    }
    void payments()
    {
        // Part of the disposables by own cheque, from the portfolio, its line typed as the guide
        // orders: each field typed where Tab leaves the keyboard.
        {
            FrmGENE* f = newDocument("RDAA", QStringLiteral("0002"));
            ASSERT_TRUE(f);
            valuesPage(f);
            panel(f, "Valo", QStringLiteral("Nuevo"));
            for (const auto& [field, text] :
                 {std::pair{ValueCol::Tipo, QStringLiteral("CP")}, std::pair{ValueCol::Enti, QStringLiteral("0001")},
                  std::pair{ValueCol::Nume, ownCheque}}) {
                QWidget* at = QApplication::focusWidget();
                ASSERT_EQ(at, find(f, QStringLiteral("Valo_dat(%1)").arg(field)))
                    << (at ? at->objectName().toStdString() : "none");
                QTest::keyClicks(at, text);
                key(f, Qt::Key_Tab);
            }
            EXPECT_EQ(find<QLineEdit>(f, "Valo_dat(4)")->text(), QStringLiteral("NACIÓN CUENTA CORRIENTE"));
            EXPECT_EQ(find<QLineEdit>(f, "Valo_dat(5)")->text(), ownCheque);
            EXPECT_EQ(find<QLineEdit>(f, "Valo_dat(10)")->text(), QStringLiteral("50,00")) << "from the cheque";
            acceptValue(f);
            paste(f, bought, QStringLiteral("50"));
            paidByOwnCheque = save(f);
            close(f);
        }
        EXPECT_FALSE(paidByOwnCheque.isEmpty());
        // A cheque not brought into the portfolio is refused, and told.
        {
            FrmGENE* f = newDocument("RDAA", QStringLiteral("0002"));
            ASSERT_TRUE(f);
            valuesPage(f);
            panel(f, "Valo", QStringLiteral("Nuevo"));
            panelField(f, "Valo", ValueCol::Tipo, QStringLiteral("CP"));
            panelField(f, "Valo", ValueCol::Enti, QStringLiteral("0001"));
            const QString unissued = QString::number(ownCheque.toInt() + 1).rightJustified(ownCheque.size(), '0');
            scriptedUi().expect(QStringLiteral("No Hay Cheques Propios en Cartera con el Número %1: Ingréselos con un "
                                               "Egreso de Valores !!")
                                    .arg(unissued));
            panelField(f, "Valo", ValueCol::Nume, unissued);
            EXPECT_EQ(find<QLineEdit>(f, "Valo_dat(5)")->text(), QString());
            close(f);
        }
        // The services, less the credit note, in cash.
        paidInCashToo =
            receipt(QStringLiteral("0003"),
                    {{QStringLiteral("1"), QStringLiteral("EF"), QStringLiteral("10"), QStringLiteral("302,50")}},
                    services, QStringLiteral("302,50"), "RDAA");
        EXPECT_FALSE(paidInCashToo.isEmpty());
    }
    // The tax book of the purchases through its form: the tax columns of its totals row.
    Decimal taxBookForm(const QString& type)
    {
        Form* f = openCode("RNAC", "FrmLIQI");
        if (!f)
            return {};
        openRecord(f, QStringLiteral("Nuevo"), "Liqi_trb", QStringLiteral("1"));
        FormTest::type(f, QStringLiteral("Nomb_trb"), QStringLiteral("iva compras"));
        QComboBox* types = combo(f, "Tlqi_cbx");
        types->setCurrentIndex(types->findData(type));
        emit types->activated(types->currentIndex());
        roadPeriod(f);
        press(f, "Actualizar");
        auto* list = find<QTreeWidget>(f, "Anal_lvw");
        Decimal tax;
        const int n = list->topLevelItemCount();
        const auto isTotals = [&](const QTreeWidgetItem* row) {
            for (int c = 0; c < list->columnCount(); ++c)
                if (row->text(c).contains(QLatin1String("T O T A L E S")))
                    return true;
            return false;
        };
        EXPECT_TRUE(n > 0 && isTotals(list->topLevelItem(n - 1))) << "el libro no cierra con sus totales";
        if (n > 0 && isTotals(list->topLevelItem(n - 1)))
            for (int c = 0; c < list->columnCount(); ++c)
                if (list->headerItem()->text(c).contains(QLatin1String("I.V.A.")))
                    tax += shown(list->topLevelItem(n - 1)->text(c));
        close(f);
        return tax;
    }
    // The purchase month ties out: every entry balances, each supplier's account stands where his
    // ledger account does (on the credit side), the bank's query moved what its account did, and
    // the purchases' tax book, read by its logic and by its form, holds the tax posted.
    void purchasesTieOut()
    {
        EXPECT_EQ(q("select count(*) from (select asie_rgt from [ASIENTOS_CUEN] group by asie_rgt "
                    "having sum(debe_asc) <> sum(habe_asc)) x"),
                  QStringLiteral("0"));
        const QList<ledgers::ChartRow> trial = ledgers::Suma_bal(ledgers::Filters{}, first, through());
        const auto balanceOf = [&](const char* account) {
            for (const ledgers::ChartRow& r : trial)
                if (r.code == QLatin1String(account))
                    return r.balance;
            return Decimal();
        };
        for (const auto& [supplier, account, pending] :
             {std::tuple{"0002", "2110000000", "46.80"}, std::tuple{"0003", "2111000000", "0.00"}}) {
            SCOPED_TRACE(supplier);
            const QString ledger = (-balanceOf(account)).toString(2);
            EXPECT_EQ(ledger, QLatin1String(pending));
            EXPECT_EQ(currentAccount(QLatin1String(supplier), false, "RDBBA").toString(2), ledger);
            EXPECT_EQ(currentAccount(QLatin1String(supplier), true, "RDBBA").toString(2), ledger);
        }
        EXPECT_EQ(balanceOf("1120000000").toString(2), QStringLiteral("-50.00"));
        EXPECT_EQ(bankMoved().toString(2), balanceOf("1120000000").toString(2));
        // The trial balance's form ties, and the ledger of each account the month's purchases
        // went through ends where its line of the trial balance does.
        const QStringList totals = trialBalanceForm();
        ASSERT_EQ(totals.size(), 2);
        EXPECT_EQ(totals[0], totals[1]);
        for (const char* account : {"1110000000", "1120000000", "2110000000", "2111000000", "2140000000", "5110000000"})
            EXPECT_EQ(ledgerForm(account).toString(2), balanceOf(account).toString(2)) << account;
        // 96,80 and 363,00 bought, 60,50 credited: 16,80 + 63,00 - 10,50 of tax.
        EXPECT_EQ(taxBook(QStringLiteral("0002")).toString(2), QStringLiteral("69.30"));
        EXPECT_EQ(taxBook(QStringLiteral("0002")).toString(2), balanceOf("2140000000").toString(2));
        EXPECT_EQ(taxBookForm(QStringLiteral("0002")).toString(2), QStringLiteral("69.30"));
    }

    // ---- the books tie out

    struct Totals {
        Decimal debit, credit;
    };
    // Every entry stored balances; the trial balance of the month holds every line posted and
    // its debit and credit totals agree.
    void booksTieOut()
    {
        EXPECT_EQ(q("select count(*) from (select asie_rgt from [ASIENTOS_CUEN] group by asie_rgt "
                    "having sum(debe_asc) <> sum(habe_asc)) x"),
                  QStringLiteral("0"));
        const QList<ledgers::ChartRow> trial = ledgers::Suma_bal(ledgers::Filters{}, first, through());
        Decimal debit, credit;
        for (const ledgers::ChartRow& r : trial)
            if (r.level == 0 || r.parent.isEmpty()) {
                debit += r.debit;
                credit += r.credit;
            }
        EXPECT_EQ(debit.toString(2), credit.toString(2));
        EXPECT_EQ(
            debit.toString(2),
            Decimal::read(q("select coalesce(sum(c.debe_asc), 0)::numeric(14,2)::text from [ASIENTOS_CUEN] c join "
                            "[ASIENTOS_PRIN] a on a.asie_rgt = c.asie_rgt where a.anul is null"))
                .toString(2));
        const auto balanceOf = [&](const char* account) {
            for (const ledgers::ChartRow& r : trial)
                if (r.code == QLatin1String(account))
                    return r.balance;
            return Decimal();
        };

        // The trial balance's form, over the road's days, totals what the entries moved; the
        // ledger's form of each account that the month's money went through ends where its line
        // of the trial balance does.
        EXPECT_EQ(trialBalanceForm(), (QStringList{debit.toString(2), credit.toString(2)}));
        for (const char* account : {"1110000000", "1120000000", "1130000000", "1131000000", "1140000000"})
            EXPECT_EQ(ledgerForm(account).toString(2), balanceOf(account).toString(2)) << account;

        // Each customer's current account, its pending items and its statement of the month,
        // stands where its ledger account does.
        for (const auto& [customer, account] : {std::pair{"0002", "1130000000"}, std::pair{"0003", "1131000000"}}) {
            SCOPED_TRACE(customer);
            const Decimal ledger = balanceOf(account);
            EXPECT_EQ(currentAccount(QLatin1String(customer), false).toString(2), ledger.toString(2));
            EXPECT_EQ(currentAccount(QLatin1String(customer), true).toString(2), ledger.toString(2));
        }

        // The bank account's movements of the month are what its ledger account moved.
        EXPECT_EQ(bankMoved().toString(2), balanceOf("1120000000").toString(2));

        // The tax account is the tax's on both sides: what it moved is the sales book's tax less
        // the purchases book's.
        EXPECT_EQ((taxBook(QStringLiteral("0001")) - taxBook(QStringLiteral("0002"))).toString(2),
                  (-balanceOf("2140000000")).toString(2));
        EXPECT_FALSE(taxBook(QStringLiteral("0002")).isZero());
    }

    // The trial balance listed by its form's button over the road's days: the debit and credit of
    // its totals' line. The form proposes the month of the last entry up to its day.
    QStringList trialBalanceForm()
    {
        Form* f = openCode("RFBCAA", "FrmCBAL");
        if (!f)
            return {};
        const QDate proposed = find<QDateEdit>(f, "Ffin_trb")->date();
        EXPECT_TRUE(proposed >= last && proposed <= through()) << proposed.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(find<QDateEdit>(f, "Fini_trb")->date(), QDate(proposed.year(), proposed.month(), 1));
        roadPeriod(f);
        press(f, "Actualizar", "Bala_bar");
        QStringList totals;
        const auto* list = find<QTreeWidget>(f, "Anal_lvw");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(1) == QLatin1String("T O T A L E S"))
                totals = QStringList{shown(list->topLevelItem(i)->text(3)).toString(2),
                                     shown(list->topLevelItem(i)->text(4)).toString(2)};
        close(f);
        return totals;
    }
    // The ledger of the account typed in its form, which proposes the month up to today, listed
    // over the road's days: the balance its last line is left at.
    Decimal ledgerForm(const char* account)
    {
        Form* f = openCode("RFBBAA", "FrmCMAY");
        if (!f)
            return {};
        EXPECT_EQ(find<QDateEdit>(f, "Fini_trb")->date(), first);
        EXPECT_EQ(find<QDateEdit>(f, "Ffin_trb")->date(), last);
        roadPeriod(f);
        return ledgerListed(f, account);
    }
    // The ledger form's list of the account over the period it shows: the balance its last line
    // is left at; the form is closed.
    Decimal ledgerListed(Form* f, const char* account)
    {
        enter(f, "Cuen_trb", QLatin1String(account));
        press(f, "Actualizar");
        const auto* list = find<QTreeWidget>(f, "Anal_lvw");
        Decimal balance;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(5) != QLatin1String("T O T A L E S")
                && !list->topLevelItem(i)->text(9).trimmed().isEmpty())
                balance = shown(list->topLevelItem(i)->text(9));
        close(f);
        return balance;
    }
    // The details of the account's ledger lines, over the road's days.
    QStringList ledgerDetails(const char* account)
    {
        Form* f = openCode("RFBBAA", "FrmCMAY");
        if (!f)
            return {};
        roadPeriod(f);
        enter(f, "Cuen_trb", QLatin1String(account));
        press(f, "Actualizar");
        const auto* list = find<QTreeWidget>(f, "Anal_lvw");
        QStringList details;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            details << list->topLevelItem(i)->text(6);
        close(f);
        return details;
    }
    // What the bank account's query moved over the month: its debits less its credits.
    Decimal bankMoved()
    {
        BankQuery bankMoves;
        bankMoves.kind = cban::CPC;
        bankMoves.from = first;
        bankMoves.to = through();
        bankMoves.account =
            keyOf("select enti_rgt from [ENTIDADE_PRIN] where tent_ent = 'CUE' and enti_ent = '0001'").toInt();
        Decimal moved;
        for (Recordset rs = Abre_rst(Cban_sql(bankMoves)); rs.isOpen() && !rs.eof(); rs.moveNext())
            moved += Valr_mon(rs.field(QStringLiteral("debe"))) - Valr_mon(rs.field(QStringLiteral("haber")));
        return moved;
    }
    // The cheque's follow-up: its movements, oldest first, as document type and movement.
    QStringList chequeFollowUp()
    {
        ValueQuery v;
        v.kind = cval::PNT;
        v.type = keyOf("select tval_rgt from [TIPOVALO_PRIN] where tval_tvl = 'CH'").toInt();
        v.number = QStringLiteral("45120077");
        v.period = false;
        QStringList moves;
        for (Recordset rs = Abre_rst(Cval_sql(v)); rs.isOpen() && !rs.eof(); rs.moveNext()) {
            moves << rs.text(1) + QLatin1Char('|') + rs.text(3);
        }
        return moves;
    }
    // An amount as the lists show it ("1.234,56").
    static Decimal shown(const QString& text)
    {
        return Decimal::read(
            QString(text).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).trimmed());
    }
    // The customer's balance in the current-account query: its pending items at today, or its
    // statement of the month.
    Decimal currentAccount(const QString& code, bool statement, const char* menuCode = "RBBBA")
    {
        Form* f = openCode(menuCode, "FrmCCTE");
        if (!f)
            return {};
        if (statement) {
            find<QRadioButton>(f, "Tipo_trb(1)")->click();
            roadPeriod(f);
        }
        enter(f, "Enti_trb", code);
        press(f, "Actualizar");
        const auto* list = find<QTreeWidget>(f, "Anal_lvw");
        const int n = list->topLevelItemCount();
        const Decimal balance = n ? shown(list->topLevelItem(n - 1)->text(7)) : Decimal();
        close(f);
        return balance;
    }
    // The tax of the book of the liquidation type over the month: its tax columns' totals.
    Decimal taxBook(const QString& type)
    {
        const QList<BookColumn> columns = Libr_col(type);
        BookSelection s;
        s.type = type;
        s.from = first.toString(QStringLiteral("yyyyMMdd"));
        s.to = through().toString(QStringLiteral("yyyyMMdd"));
        Recordset rs = Abre_rst(Libr_tot(s, columns));
        Decimal tax;
        for (const BookColumn& c : columns) {
            bool isTax = false;
            for (const auto& [code, origin] : c.taxes)
                isTax = isTax || origin == QLatin1String("I");
            if (isTax && rs.isOpen() && !rs.eof())
                tax += Valr_mon(rs.field(c.position));
        }
        return tax;
    }

    // The pending amount of a document's due items.
    static QString pendingOf(const QString& document)
    {
        return q(QStringLiteral("select sum(pend_coc)::numeric(12,2)::text from [COMPVENC_PRIN] where comp_rgt = %1")
                     .arg(document));
    }
    // A document's line of the applications, opened and left applying `amount` on its side.
    void applyOn(FrmGENE* f, const QString& document, const QString& amount)
    {
        auto* lines = find<QTreeWidget>(f, "Apli_lvw");
        for (int i = 0; i < lines->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = lines->topLevelItem(i);
            if (row->text(ApliCol::Clave) != document)
                continue;
            const int side = row->text(ApliCol::Debe).trimmed().isEmpty() ? ApliCol::Haber : ApliCol::Debe;
            lines->setCurrentItem(lines->topLevelItem(i));
            panel(f, "Apli", QStringLiteral("Abrir"));
            panelField(f, "Apli", side, amount);
            find<QPushButton>(f, "Apli_acc_ok")->click();
            pump();
            return;
        }
        ADD_FAILURE() << "no line of " << document.toStdString();
    }
    // The cheque of the receipts taken into a deposit's values by its bank and number, as the
    // deposit's road takes it: whether the panel found it (its amount shown) and listed it.
    bool takeCheque(FrmGENE* f)
    {
        valuesPage(f);
        panel(f, "Valo", QStringLiteral("Nuevo"));
        panelField(f, "Valo", ValueCol::Tipo, QStringLiteral("CH"));
        panelField(f, "Valo", ValueCol::Enti, QStringLiteral("0001"));
        panelField(f, "Valo", ValueCol::Nume, QStringLiteral("45120077"));
        if (find<QLineEdit>(f, "Valo_dat(5)")->text().isEmpty())
            return false;
        EXPECT_EQ(find<QLineEdit>(f, "Valo_dat(10)")->text(), QStringLiteral("71,00"));
        find<QPushButton>(f, "Valo_acc_ok")->click();
        pump();
        return find<QTreeWidget>(f, "Valo_lvw")->topLevelItemCount() == 1;
    }
    // A second window of the deposits, as another workstation has its own: opened as the menu
    // opens the first, the bank account typed and the data opened.
    FrmGENE* secondDeposit()
    {
        auto* f = new FrmGENE;
        find<QLabel>(f, "Atcm_fij")->setText(QStringLiteral("OPB"));
        Most_frm(f, QStringLiteral("REAA"), QStringLiteral("FRMDEPO"));
        settle(f);
        choose(f, QStringLiteral("Nuevo"));
        enter(f, "Enti_trb", QStringLiteral("0001"));
        for (int i = 0; i < 8 && !f->Datos()->isEnabled(); ++i)
            key(f, Qt::Key_Tab);
        EXPECT_TRUE(f->Datos()->isEnabled());
        return f;
    }
    // The balance of an account in the month's trial balance.
    Decimal ledgerBalance(const char* account)
    {
        for (const ledgers::ChartRow& r : ledgers::Suma_bal(ledgers::Filters{}, first, through()))
            if (r.code == QLatin1String(account))
                return r.balance;
        return {};
    }

    // The first masters, in the order each is needed.
    void firstMasters()
    {
        generalParameters();
        chartOfAccounts();
        assignments();
        postingTypes();
        stockTypes();
        taxAccounts();
        market();
        valueTypes();
        bank();
        cashFund();
        customers();
        supplier();
        coverage();
        charge();
    }

    template <class F>
    F* menu(const char* code)
    {
        const int before = int(frame->forms().size());
        Abre_prs(QLatin1String(code));
        settle(frame.get());
        return qobject_cast<F*>(frame->forms().value(before));
    }
    static void press(Form* f, const char* word, const char* bar = "Anal_bar")
    {
        QAction* a = find<QToolBar>(f, bar)->findChild<QAction*>(QLatin1String(word));
        ASSERT_TRUE(a && a->isEnabled()) << word;
        a->trigger();
        pump();
    }

    static constexpr std::pair<const char*, const char*> accounts[] = {
        {"1110000000", "caja"},
        {"1120000000", "banco nación cuenta corriente"},
        {"1130000000", "deudores por ventas"},
        {"1131000000", "deudores particulares"},
        {"1140000000", "valores a depositar"},
        {"1150000000", "mercaderías"},
        {"1160000000", "iva crédito fiscal"},
        {"2110000000", "proveedores"},
        {"2111000000", "proveedores de servicios"},
        {"2140000000", "iva débito fiscal"},
        {"4110000000", "prestaciones y ventas"},
        {"5110000000", "compras y gastos"},
    };
    QString general, fund, osdeCustomer, privateCustomer, osde, rx, liquidation;
    QString liquidationInvoice, sold, unpaid, credited, bought, paidInCash, paidByCheque, cheque, deposited;
    QString services, credit, ownCheque, issued, paidByOwnCheque, paidInCashToo;
    int patient = 0, earlier = 0;
    const QDate last = QDate::currentDate();
    const QDate first = QDate(last.year(), last.month(), 1);

    // The last day the road's queries read: the server dates each document and its entry by its
    // own clock to the second, which is past `last` once midnight has passed during the test.
    QDate through() const
    {
        return std::max(last,
                        QDate::fromString(q(QStringLiteral("select localtimestamp(0)::date::text")), Qt::ISODate));
    }
    // The road's days typed into a query's period, as the clerk types the month he asks for.
    void roadPeriod(Form* f) const
    {
        find<QDateEdit>(f, "Fini_trb")->setDate(first);
        find<QDateEdit>(f, "Ffin_trb")->setDate(through());
    }
};

} // namespace velmor::test
