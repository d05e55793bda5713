// Accepting a commercial document: the check packets, the pre-save and credit refusals, the
// save with every part inside the lock, the companion collection and application documents,
// cancel and delete by the document shown, and a confirmation that cannot run twice.
#include "admin/FrmMANT.h"
#include "admin/dispatch.h"
#include "admin/inicio.h"
#include "core/startup.h"
#include "core/values.h"
#include "documents/characteristicstabs.h"
#include "documents/docform/FrmGENE.h"
#include "documents/docform/geneaccept.h"
#include "documents/docform/geneapplications.h"
#include "documents/docform/geneprinting.h"
#include "documents/docform/logic/applicationlines.h"
#include "documents/docform/logic/articlelines.h"
#include "documents/docform/logic/creditcheck.h"
#include "documents/docform/logic/documentaccept.h"
#include "documents/docform/logic/documentarea.h"
#include "documents/docform/logic/duedateentry.h"
#include "documents/docform/logic/presavecontrol.h"
#include "framework/activity.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/panels.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"
#include "platform/mail/passwordstore.h"
#include "platform/secrets/secretstore.h"
#include "schema/rebuild.h"
#include "schema/server.h"
#include "support/cutsave.h"
#include "support/formfill.h"
#include "support/masterform.h"
#include "support/olderversions.h"
#include "support/saveunderway.h"
#include "support/startlogin.h"
#include "support/tcpproxy.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using docwriters::Rows;

QStringList cells(int size, std::initializer_list<std::pair<int, QString>> values)
{
    QStringList r(size);
    for (const auto& [i, v] : values)
        r[i] = v;
    return r;
}

// ---- packets and rules without a database ----

TEST(AcceptPackets, ChecksSendWhatTheServerJudges)
{
    const Rows due = {{"1", "15/04/2024", "100,50", ""}, {"2", "no es fecha", "50", ""}, {"3", "", "7", ""}};
    EXPECT_EQ(presave::Pqt_venc(due), QStringLiteral("{100.5}"));
    EXPECT_EQ(presave::Pqt_venc({}), QString());

    // A type occurs once, whichever list it comes from; a short type is not hidden by a longer one.
    const Rows values = {cells(19, {{1, "CH"}}), cells(19, {{1, "CH"}}), cells(19, {{1, "C"}})};
    const Rows spot = {cells(19, {{1, "EF"}, {10, "600"}}), cells(19, {{1, "C"}, {10, "400,5"}})};
    EXPECT_EQ(presave::Pqt_tval(values, spot), QStringLiteral("{CH}{C}{EF}"));
    EXPECT_EQ(presave::Pqt_vaco(spot), QStringLiteral("{600}{400.5}"));

    // Each side rounded to cents before the subtraction.
    const Rows entry = {cells(7, {{2, "1.1.01"}, {5, "10.005"}}), cells(7, {{2, "4.1.01"}, {6, "10.004"}})};
    EXPECT_EQ(presave::Pqt_cuen(entry), QStringLiteral("{1.1.01|10.01}{4.1.01|-10}"));
    EXPECT_EQ(presave::Pqt_rela({cells(10, {{9, "77"}})}), QStringLiteral("{77}"));
    EXPECT_EQ(presave::Pqt_vouc({cells(5, {{4, "9"}})}), QStringLiteral("{9}"));
}

TEST(AcceptPackets, StockPacketsSkipLinesWithoutWarehouseAndSplitPastTheLimit)
{
    Rows lines;
    lines << cells(25, {{2, "5"}, {4, "2"}});
    for (int i = 0; i < 120; ++i)
        lines << cells(25, {{2, QString::number(100 + i)}, {4, "1,5"}, {15, "3"}, {24, "[\tL1|L2\t1]"}});
    const QStringList packets = presave::Pqt_exis(lines, QStringLiteral("1"), QString());
    ASSERT_GE(packets.size(), 2);
    EXPECT_TRUE(packets.first().startsWith(QStringLiteral("{100|1.5|3|1|||%7B%7CL1%257CL2%7C1%7D}")))
        << packets.first().toStdString();
    EXPECT_FALSE(packets.join(QString()).contains(QStringLiteral("{5|")));
    EXPECT_EQ(packets.join(QString()).count(QLatin1Char('{')), 120);
}

TEST(AcceptCodes, DocumentCodeScriptsAndApplicationLines)
{
    EXPECT_EQ(docarea::Comp_com("ABC", "00001234", "0001", "00007", "TIP,NUM,PUN,"), "ABC000012340001");
    EXPECT_EQ(docarea::Comp_com("ABC", "00001234", "0001", "00007", "TIP,NUM,PUN,ENT,"), "ABC00001234000100007");
    EXPECT_EQ(docarea::Comp_com("ABC", "00001234", "", "00007", "TIP,NUM,"), "ABC00001234");

    EXPECT_EQ(docaccept::Proc_txt(QStringLiteral("update x set a=@COMP, b=\"z\" where c='@comp'"), 42),
              QStringLiteral("update x set a=42, b='z' where c='@comp'"));

    // Each line on the side the panel shows its document, so that each clears its instalment once
    // the server signs it with its type: a collection or payment (-1) in "Haber", an invoice (1)
    // in "Debe", a credit note (-1) in "Haber"; a type off the account takes the other's opposite.
    struct Companion {
        const char* type;
        int sign, mainSign;
        const char* packet;
    };
    for (const Companion& c : {Companion{"COC", -1, 1, "{8|1|-600}{5|1|600}"},
                               {"PAC", -1, 1, "{8|1|-600}{5|1|600}"},
                               {"PAC", -1, -1, "{8|1|-600}{5|1|-600}"},
                               {"COC", -1, 0, "{8|1|-600}{5|1|600}"},
                               {"PAC", 0, -1, "{8|1|600}{5|1|-600}"}}) {
        const Rows lines = docaccept::Apli_cmp(QLatin1String(c.type), "FVZ", "600.00", 8, 5, c.sign, c.mainSign);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0][0], QLatin1String(c.type));
        EXPECT_EQ(docwriters::Pqt_apl(lines), QLatin1String(c.packet)) << c.type << c.sign << c.mainSign;
    }

    const Rows lines = docaccept::Apli_doc({cells(12, {{4, "1"}, {6, "10"}, {11, "0"}}), cells(12, {{11, "31"}})}, 12);
    EXPECT_EQ(lines[0][11], QStringLiteral("12"));
    EXPECT_EQ(lines[1][11], QStringLiteral("31"));
}

// The confirmation's steps reach the form's controls by name as the form's own search does while
// the form's walk is kept: a name two controls share is the one that search finds, and a control
// added or deleted meanwhile is found or gone.
TEST(AcceptControls, AControlIsFoundByNameAsTheFormsSearchFindsIt)
{
    QWidget form;
    auto* frame = new QGroupBox(&form);
    auto* deep = new QLineEdit(frame);
    deep->setObjectName(QStringLiteral("Nume_trb"));
    auto* near = new QLineEdit(&form); // a direct child: the search meets it first
    near->setObjectName(QStringLiteral("Nume_trb"));
    auto* only = new QComboBox(frame);
    only->setObjectName(QStringLiteral("Mone_cbx"));
    const WidgetWalk walk(&form);
    const NamedControls named(form);
    EXPECT_EQ(named.find<QLineEdit>(QStringLiteral("Nume_trb")), near);
    EXPECT_EQ(named.find<QComboBox>(QStringLiteral("Mone_cbx")), only);
    EXPECT_EQ(named.find<QLineEdit>(QStringLiteral("Mone_cbx")), nullptr); // not of that class
    EXPECT_EQ(named.find<QWidget>(QStringLiteral("Nada_trb")), nullptr);
    auto* added = new QLabel(frame);
    added->setObjectName(QStringLiteral("Ccrd_lbl"));
    EXPECT_EQ(named.find<QLabel>(QStringLiteral("Ccrd_lbl")), added);
    delete only;
    EXPECT_EQ(named.find<QComboBox>(QStringLiteral("Mone_cbx")), nullptr);
}

TEST(AcceptCodes, WhichDocumentGoesWithTheMainOne)
{
    using docaccept::Related;
    struct Case {
        const char* area;
        int spot;
        bool shown;
        int applications;
        Related kind;
        const char* movement;
        const char* type;
    };
    const Case cases[] = {
        {"MNV", 2, true, 0, Related::Cash, "I", "COC"},        {"MNC", 1, true, 0, Related::Cash, "E", "PAC"},
        {"PRV", 1, true, 3, Related::Cash, "", "PAC"},         {"MNV", 0, true, 0, Related::None, "I", ""},
        {"MNV", 2, false, 0, Related::None, "I", ""},          {"COV", 0, false, 3, Related::Applications, "", "APV"},
        {"PAC", 2, true, 1, Related::Applications, "", "APC"}, {"COV", 0, true, 0, Related::None, "", ""},
    };
    for (const Case& c : cases) {
        const Related kind = docaccept::Rela_tip(c.area, c.spot, c.shown, c.applications);
        EXPECT_EQ(int(kind), int(c.kind)) << c.area;
        EXPECT_EQ(docaccept::Rela_tcm(kind, c.area, c.movement), QLatin1String(c.type)) << c.area;
    }
}

class AcceptRules : public DbTest {};

TEST_F(AcceptRules, EveryRepeatedValueIsToldOnceAndANumberlessOneNeverCounts)
{
    const Rows values = {cells(19, {{1, "CH"}, {5, "123"}}),
                         cells(19, {{1, "CH"}, {5, "123"}}),
                         cells(19, {{1, "CH"}, {5, "123"}}),
                         cells(19, {{1, "TR"}, {5, "123"}}),
                         cells(19, {{1, "EF"}}),
                         cells(19, {{1, "EF"}})};
    scriptedUi().expect(QStringLiteral("CH 123 Se Encuentra Repetido !!"));
    scriptedUi().expect(QStringLiteral("CH 123 Se Encuentra Repetido !!"));
    EXPECT_FALSE(presave::Repe_ctr(values));
    EXPECT_TRUE(presave::Repe_ctr({values[0], values[3], values[4], values[5]}));
}

// The activity window is open while an entry is rebuilt account by account; with none to
// rebuild it opens while the server checks. Either way it closes with the check.
TEST_F(AcceptRules, TheActivityWindowIsOpenWhileAnEntryIsRebuilt)
{
    const bool verbose = inicio().Verb_par;
    inicio().Verb_par = true;
    for (const bool posts : {true, false}) {
        DocumentView view;
        view.fields.insert(QStringLiteral("Comm_bar"), QStringLiteral("Nuevo"));
        view.fields.insert(QStringLiteral("Cont_trb_infl"), posts ? QStringLiteral("1") : QStringLiteral("0"));
        presave::Context context;
        bool openWhileRebuilt = false;
        context.rebuildEntry = [&](DocumentView&) { openWhileRebuilt = Acti_frm() != nullptr; };
        scriptedUi().expect(QStringLiteral("Indique el Número de Comprobante !!"));
        EXPECT_FALSE(presave::Comp_ctr(view, QStringLiteral("Nuevo"), context));
        EXPECT_EQ(openWhileRebuilt, posts);
        EXPECT_EQ(Acti_frm(), nullptr);
    }
    inicio().Verb_par = verbose;
}

class AuthorisationRequest : public RolledBackTest {};

// The request is granted from another workstation while the user waits: the next read sees it.
TEST_F(AuthorisationRequest, AGrantSeenAtTheNextReadLetsTheConfirmationGoOn)
{
    const int first = fixture::user({.code = QStringLiteral("ZAU1"), .name = QStringLiteral("A"), .level = "1"});
    const int second = fixture::user({.code = QStringLiteral("ZAU2"), .name = QStringLiteral("B"), .level = "1"});
    const QString authorisers =
        QStringLiteral("select usua_rgt, usua_usu from [USUARIOS_PRIN] where usua_rgt in (%1, %2) order by usua_rgt")
            .arg(first)
            .arg(second);
    presave::Context context;
    context.userKey = QString::number(first);
    QList<int> asked;
    bool grant = false;
    context.message = [&](int recipient, const QString& subject, const QString&, int request) {
        EXPECT_EQ(subject, QStringLiteral("Autorización Crediticia"));
        asked << recipient;
        if (grant) {
            EXPECT_TRUE(Grab_sql(
                QStringLiteral("update [AUTORIZA_PRIN] set fech_aut_auto = now() where auto_rgt = %1").arg(request)));
        }
        return 500 + recipient;
    };
    scriptedUi().expect(QStringLiteral("Desea Chequear el Estado de su Solicitud ??"), Answer::Cancel);
    EXPECT_FALSE(
        presave::Soli_aut(authorisers, QStringLiteral("Autorización Crediticia"), QStringLiteral("d"), context));
    EXPECT_EQ(asked, (QList<int>{first, second}));
    const QString request = Rspt_sql("select max(auto_rgt) from [AUTORIZA_PRIN]");
    EXPECT_EQ(Rspt_sql(QStringLiteral("select string_agg(usua_rgt || ':' || mens_rgt, ',' order by usua_rgt) from "
                                      "[AUTORIZA_USUA] where auto_rgt = %1")
                           .arg(request)),
              QStringLiteral("%1:%2,%3:%4").arg(first).arg(500 + first).arg(second).arg(500 + second));

    grant = true;
    scriptedUi().expect(QStringLiteral("Desea Chequear el Estado de su Solicitud ??"), Answer::Cancel);
    EXPECT_TRUE(
        presave::Soli_aut(authorisers, QStringLiteral("Autorización Crediticia"), QStringLiteral("d"), context));
}

// ---- credit situation ----

class CreditCheck : public RolledBackTest {
protected:
    static void run(const QString& sql) { ASSERT_TRUE(Grab_sql(sql)) << sql.toStdString(); }
    static QString q(const QString& sql) { return Rspt_sql(sql); }

    void SetUp() override
    {
        RolledBackTest::SetUp();
        // The program's clock held at the day the overdue instalment is dated from, midnight or not.
        scriptedSeams().fixedNow = QDateTime(day, QTime::currentTime());
        run("insert into [TIPOENTI_PRIN] (tent_ten, nomb_ten) select 'CLI', 'CLIENTES' where not exists "
            "(select 1 from [TIPOENTI_PRIN] where tent_ten = 'CLI')");
        entity = q("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) values ('CLI', 'ZC001', 'DEUDOR') "
                   "returning enti_rgt");
        category = q("insert into [CATECRED_PRIN] (ccrd_ccr, nomb_ccr, ccte_ccr_impo, impo_ccr_ccte, ccte_ccr_venc, "
                     "dias_ccr, cred_ccr_enti) values ('ZC01', 'CATEGORIA', 1, 1000, 1, 10, 1) returning ccrd_rgt");
        run(QStringLiteral("insert into [ENTIDADE_DETA] (enti_rgt) select %1 where not exists "
                           "(select 1 from [ENTIDADE_DETA] where enti_rgt = %1)")
                .arg(entity));
        run(QStringLiteral("update [ENTIDADE_DETA] set ccrd_rgt = %1, cred_end = 0 where enti_rgt = %2")
                .arg(category, entity));
        const QString type =
            q("insert into [TIPOCOMP_PRIN] (tcom_tcm, nomb_tcm, ccte_tcm) values ('ZCF', 'FACTURA', 1) "
              "returning tcom_rgt");
        const QString doc = q(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, tcom_rgt, enti_rgt, "
                                             "fech_com) values ('Z', 'ZCF0000000001', %1, %2, '2024-01-10') "
                                             "returning comp_rgt")
                                  .arg(type, entity));
        run(QStringLiteral("insert into [COMPROBA_IMPO] (comp_rgt) select %1 where not exists "
                           "(select 1 from [COMPROBA_IMPO] where comp_rgt = %1)")
                .arg(doc));
        run(QStringLiteral("insert into [COMPVENC_PRIN] (comp_rgt, item_coc, impo_coc, pend_coc, fech_coc_venc) "
                           "values (%1, 1, 900, 900, %2)")
                .arg(doc, Lite_fch(day.addDays(-30))));
        view.fields = {{"Enti_rgx", entity}, {"Enti_trb", "ZC001"}, {"Nomb_trb_enti", "DEUDOR"},
                       {"Sucu_fij", "Z"},    {"Tota_trb", "200"},   {"Tipo_trb_mval", "I"}};
        view.tags = {{"Ccrd_lbl", category}};
        context.mask = QStringLiteral("#,##0.00");
        context.userName = QStringLiteral("VENDEDOR");
    }

    QString entity, category;
    DocumentView view;
    presave::Context context;
    // Today, read once: the instalment's day and the program's.
    const QDate day = QDate::currentDate();
};

TEST_F(CreditCheck, BalanceOverTheLimitIsToldAloneAndWithoutAuthoriserRefused)
{
    // 900 pending plus 200 passes 1000 by 100; the overdue item is not told as well.
    scriptedUi().expect(QStringLiteral("Excede el Límite Crediticio en 100,00 !!"));
    EXPECT_FALSE(credit::Cred_ctr(view, context));

    // Values of the type's own movement pay the document on the spot: nothing is added.
    view.lists.insert(QStringLiteral("Vaco_lvw"), {cells(19, {{0, "I"}, {1, "EF"}, {10, "150"}})});
    scriptedUi().expect(QStringLiteral("Comprobante Vencido en Cta. Cte. ")
                        + day.addDays(-30).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" (20dias) !!"));
    EXPECT_FALSE(credit::Cred_ctr(view, context));
}

TEST_F(CreditCheck, TheCategorysAuthoriserPassesAndAnEmptyOperandAppliesNoRule)
{
    run(QStringLiteral("insert into [CATECRED_AUTO] (ccrd_rgt, usua_cca) values (%1, 'VENDEDOR')").arg(category));
    fixture::user({.code = QStringLiteral("VENDEDOR"), .name = QStringLiteral("V"), .level = "1"});
    scriptedUi().expect(QStringLiteral("Excede el Límite Crediticio en 100,00 !!"));
    scriptedUi().expect(QStringLiteral("Autorización Crediticia no Requerida por ser Usted Autorizante !!"));
    EXPECT_TRUE(credit::Cred_ctr(view, context));

    // No own credit given: neither current-account rule is applied; no category row passes too.
    run(QStringLiteral("update [ENTIDADE_DETA] set cred_end = Null where enti_rgt = %1").arg(entity));
    run(QStringLiteral("update [CATECRED_PRIN] set ccte_ccr_venc = 0 where ccrd_rgt = %1").arg(category));
    EXPECT_TRUE(credit::Cred_ctr(view, context));
    run(QStringLiteral("update [ENTIDADE_DETA] set ccrd_rgt = Null where enti_rgt = %1").arg(entity));
    EXPECT_TRUE(credit::Cred_ctr(view, context));
}

TEST_F(CreditCheck, TheEntitysOwnCreditTimesTheCategorysMultiplierWidensTheLimit)
{
    run(QStringLiteral("update [CATECRED_PRIN] set ccte_ccr_venc = 0 where ccrd_rgt = %1").arg(category));
    run(QStringLiteral("update [ENTIDADE_DETA] set cred_end = 60 where enti_rgt = %1").arg(entity));
    // 900 pending plus 200 against 1000 and a margin of 60 times the multiplier.
    const std::pair<int, const char*> cases[] = {
        {1, "Excede el Límite Crediticio en 40,00 !!"}, {0, "Excede el Límite Crediticio en 100,00 !!"}, {2, nullptr}};
    for (const auto& [multiplier, told] : cases) {
        SCOPED_TRACE(multiplier);
        run(QStringLiteral("update [CATECRED_PRIN] set cred_ccr_enti = %1 where ccrd_rgt = %2")
                .arg(multiplier)
                .arg(category));
        if (told)
            scriptedUi().expect(QString::fromUtf8(told));
        EXPECT_EQ(credit::Cred_ctr(view, context), told == nullptr);
        EXPECT_TRUE(scriptedUi().allShown());
    }
}

// ---- the form ----

class Accept : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // The program's clock held at the day the documents are typed with, midnight or not.
        scriptedSeams().fixedNow = QDateTime(day, QTime::currentTime());
        start({});
        inicio().Exit_par = true;
        savedMask = inicio().Fevl_par;
        inicio().Fevl_par = QStringLiteral("#,##0.00");
        acceptHooks() = AcceptHooks();
        run("insert into [TIPOENTI_PRIN] (tent_ten, nomb_ten) select 'CLI', 'CLIENTES' where not exists "
            "(select 1 from [TIPOENTI_PRIN] where tent_ten = 'CLI')");
        run("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) select 'CLI', 'ZA001', 'CLIENTE UNO' "
            "where not exists (select 1 from [ENTIDADE_PRIN] where tent_ent = 'CLI' and enti_ent = 'ZA001')");
        entity = q("select enti_rgt from [ENTIDADE_PRIN] where tent_ent = 'CLI' and enti_ent = 'ZA001'");
        run(QStringLiteral("insert into [ENTIDADE_DETA] (enti_rgt) select %1 where not exists "
                           "(select 1 from [ENTIDADE_DETA] where enti_rgt = %1)")
                .arg(entity));
        fixture::documentAreas();
        run("insert into [CONDPAGO_PRIN] (cond_cnd, nomb_cnd, tipo_cnd) select 'ZA01', 'CUENTA CORRIENTE', 'M' "
            "where not exists (select 1 from [CONDPAGO_PRIN] where cond_cnd = 'ZA01')");
        run("insert into [CONDPAGO_PRIN] (cond_cnd, nomb_cnd, tipo_cnd) select 'ZA02', 'CONTADO', 'I' "
            "where not exists (select 1 from [CONDPAGO_PRIN] where cond_cnd = 'ZA02')");
        condition = q("select cond_rgt from [CONDPAGO_PRIN] where cond_cnd = 'ZA01'");
        cashCondition = q("select cond_rgt from [CONDPAGO_PRIN] where cond_cnd = 'ZA02'");
        invoiceType = type("ZFA", "FACTURA A", "MNV", 1, "NZFA");
        type("COC", "COBRANZA CONTADO", "COV", -1, "NZCC");
        type("ZRC", "RECIBO", "COV", -1, QString());
        type("APV", "APLICACION", "COV", 0, "NZAP");
        run("insert into [TIPOARTI_PRIN] (tart_tar, nomb_tar) select 'ZZA', 'PRUEBA' where not exists "
            "(select 1 from [TIPOARTI_PRIN] where tart_tar = 'ZZA')");
        run("insert into [ARTICULO_PRIN] (arti_art, nomb_art, tart_rgt, tart_art) select 'ZA1', 'TORNILLO', "
            "tart_rgt, tart_tar from [TIPOARTI_PRIN] where tart_tar = 'ZZA' and not exists "
            "(select 1 from [ARTICULO_PRIN] where arti_art = 'ZA1')");
        article = q("select arti_rgt from [ARTICULO_PRIN] where arti_art = 'ZA1'");
    }
    void TearDown() override
    {
        acceptHooks() = AcceptHooks();
        inicio().Fevl_par = savedMask;
        MasterFormTest::TearDown();
    }

    QString type(const char* code, const char* name, const char* area, int account, const QString& numerator)
    {
        run(QStringLiteral("insert into [TIPOCOMP_PRIN] (tcom_tcm, nomb_tcm, atcm_tcm, ccte_tcm, emis_tcm, nume_tcm) "
                           "select '%1', '%2', '%3', %4, 0, %5 where not exists (select 1 from [TIPOCOMP_PRIN] "
                           "where tcom_tcm = '%1')")
                .arg(QLatin1String(code), QLatin1String(name), QLatin1String(area))
                .arg(account)
                .arg(Lite_txt(numerator)));
        const QString key =
            q(QStringLiteral("select tcom_rgt from [TIPOCOMP_PRIN] where tcom_tcm = '%1'").arg(QLatin1String(code)));
        run(QStringLiteral("insert into [TIPOCOMP_DETA] (tcom_rgt) select %1 where not exists "
                           "(select 1 from [TIPOCOMP_DETA] where tcom_rgt = %1)")
                .arg(key));
        run(QStringLiteral("update [TIPOCOMP_DETA] set pend_tcd_arti = 1 where tcom_rgt = %1").arg(key));
        if (!numerator.isEmpty())
            run(QStringLiteral("insert into [NUMERADO_PRIN] (nume_num, ulti_num) select %1, 0 where not exists "
                               "(select 1 from [NUMERADO_PRIN] where nume_num = %1)")
                    .arg(Lite_txt(numerator)));
        return key;
    }

    // The form of the menu code, its controls that other sections build stood in for when absent.
    FrmGENE* openForm(const char* menu)
    {
        Abre_prs(QLatin1String(menu));
        pump();
        form = qobject_cast<FrmGENE*>(documentForm(QLatin1String(menu)));
        EXPECT_TRUE(form);
        if (!form)
            return nullptr;
        for (const char* name :
             {"Tcom_rgx",      "Comp_rgx",      "Emis_trb", "Nume_trb",      "Tent_trb",      "Enti_trb",
              "Enti_rgx",      "Nomb_trb_enti", "Fech_trb", "Tota_trb",      "Subt_trb",      "Desc_trb",
              "Desc_trb_porc", "Punt_trb",      "Pari_trb", "Proc_trb_inic", "Proc_trb_fina", "Tipo_trb_mval",
              "Exis_trb",      "Cont_trb_infl", "Carp_trb", "Obse_trb",      "Apli_trb_debe", "Apli_trb_habe"})
            if (!form->findChild<QWidget*>(QLatin1String(name)))
                Ctrl_new<QLineEdit>(form->Datos(), QLatin1String(name));
        for (const char* name : {"Txxx_cbx", "Mone_cbx", "Cond_cbx", "Eexp_cbx"})
            if (!form->findChild<QWidget*>(QLatin1String(name)))
                Ctrl_new<QComboBox>(form->Datos(), QLatin1String(name));
        for (const auto& [name, columns] : {std::pair{"Arti_hoj_comp", 25}, {"Venc_hoj", 5}})
            if (!form->findChild<QWidget*>(QLatin1String(name)))
                Ctrl_new<QTableWidget>(form->Datos(), QLatin1String(name))->setColumnCount(columns);
        for (const auto& [name, columns] : {std::pair{"Impu_lvw", 7},
                                            {"Valo_lvw", 19},
                                            {"Vaco_lvw", 19},
                                            {"Apli_lvw", 12},
                                            {"Rela_lvw", 10},
                                            {"Vouc_lvw", 5},
                                            {"Cuen_lvw", 8}})
            if (!form->findChild<QWidget*>(QLatin1String(name)))
                Ctrl_new<QTreeWidget>(form->Datos(), QLatin1String(name))->setColumnCount(columns);
        if (!form->findChild<QWidget*>(QStringLiteral("Deva_frm")))
            Fram_new(form->Datos(), QStringLiteral("Deva_frm"), QStringLiteral("Detalle de Valores"))->show();
        return form;
    }

    void set(const char* name, const QString& value) { setField(form, name, value); }
    void choice(const char* name, const QString& display, const QString& code) { setChoice(form, name, display, code); }
    void grid(const char* name, const Rows& rows) { setRows(find<QTableWidget>(form, name), rows); }
    void list(const char* name, const Rows& rows)
    {
        auto* l = find<QTreeWidget>(form, name);
        l->clear();
        for (const QStringList& r : rows)
            l->addTopLevelItem(new QTreeWidgetItem(r));
    }

    // A sale of 121 (100 and its tax) for the entity, one due date, on the branch given.
    void sale(const QString& branch, const QString& action = QStringLiteral("Nuevo"),
              const QString& number = QStringLiteral("00000000"), int key = 0)
    {
        choose(form, action);
        // The header step of the field that has the focus runs when it is left: before the fill.
        form->Situacion()->setFocus();
        pump();
        set("Atcm_fij", QStringLiteral("MNV"));
        set("Sucu_fij", branch);
        set("Pant_fij", QStringLiteral("ART,VAL,VEN,"));
        set("Clav_fij_form", QStringLiteral("TIP,NUM,PUN,"));
        choice("Txxx_cbx", QStringLiteral("FACTURA A"), QStringLiteral("ZFA"));
        set("Tcom_rgx", invoiceType);
        set("Emis_trb", QStringLiteral("0001"));
        set("Nume_trb", number);
        set("Comp_rgx", key ? QString::number(key) : QString());
        find<QLineEdit>(form, "Nume_trb")->setReadOnly(action == QLatin1String("Nuevo"));
        set("Tent_trb", QStringLiteral("CLI"));
        set("Enti_trb", QStringLiteral("ZA001"));
        set("Enti_rgx", entity);
        set("Nomb_trb_enti", QStringLiteral("CLIENTE UNO"));
        set("Fech_trb", day.toString(QStringLiteral("dd/MM/yyyy")));
        choice("Mone_cbx", QStringLiteral("PESOS"), QStringLiteral("P"));
        choice("Cond_cbx", QStringLiteral("CUENTA CORRIENTE"), condition);
        set("Pari_trb", QStringLiteral("1"));
        lines();
    }
    // What the sale of 121 holds as typed: its amounts, its line, its tax and its due date.
    void lines()
    {
        set("Pari_trb", QStringLiteral("1"));
        set("Subt_trb", QStringLiteral("100"));
        set("Tota_trb", QStringLiteral("121"));
        QStringList line(25);
        line[0] = QStringLiteral("ART");
        line[1] = QStringLiteral("ZA1");
        line[2] = article;
        line[3] = QStringLiteral("TORNILLO");
        line[4] = QStringLiteral("4");
        line[5] = QStringLiteral("25");
        grid("Arti_hoj_comp", {line});
        list("Impu_lvw", {{"IV21", "IVA 21", "100", "21", "21"}});
        grid("Venc_hoj", {{"0001", day.addDays(30).toString(QStringLiteral("dd/MM/yyyy")), "121", ""}});
    }

    // A sale on the branch, on a sales type of its own (its numerator "N" and its code).
    QString typedSale(const char* code, const char* name, const QString& branch)
    {
        const QString key = type(code, name, "MNV", 1, QStringLiteral("N") + QLatin1String(code));
        EXPECT_TRUE(openForm("RAAA"));
        sale(branch);
        choice("Txxx_cbx", QLatin1String(name), QLatin1String(code));
        set("Tcom_rgx", key);
        return key;
    }

    // A type that takes its lines out of stock, an article that keeps stock, a warehouse (that
    // admits no negative stock when told) and a stock state.
    struct Stock {
        QString type, warehouse, state;
    };
    Stock stock(const char* warehouse, bool noNegative)
    {
        Stock s;
        s.type = type("ZFS", "REMITO", "MNV", 0, QStringLiteral("NZFS"));
        run(QStringLiteral("insert into [TIPOCOMP_EXIS] (tcom_rgt) select %1 where not exists "
                           "(select 1 from [TIPOCOMP_EXIS] where tcom_rgt = %1)")
                .arg(s.type));
        run(QStringLiteral("update [TIPOCOMP_EXIS] set exis_tcx = -1 where tcom_rgt = %1").arg(s.type));
        run("update [TIPOARTI_PRIN] set exis_tar = 1 where tart_tar = 'ZZA'");
        run(QStringLiteral("insert into [ALMACENE_PRIN] (alma_alm, nomb_alm, nega_alm) select '%1', 'DEPOSITO', %2 "
                           "where not exists (select 1 from [ALMACENE_PRIN] where alma_alm = '%1')")
                .arg(QLatin1String(warehouse))
                .arg(noNegative ? 1 : 0));
        s.warehouse = q(
            QStringLiteral("select alma_rgt from [ALMACENE_PRIN] where alma_alm = '%1'").arg(QLatin1String(warehouse)));
        run("insert into [ESTAEXIS_PRIN] (eexi_eex, nomb_eex) select 'Z', 'DISPONIBLE' where not exists "
            "(select 1 from [ESTAEXIS_PRIN] where eexi_eex = 'Z')");
        s.state = q("select eexi_rgt from [ESTAEXIS_PRIN] where eexi_eex = 'Z'");
        return s;
    }
    // The sale's line taken out of the warehouse, with a lot.
    void stockLine(const Stock& s)
    {
        choice("Txxx_cbx", QStringLiteral("REMITO"), QStringLiteral("ZFS"));
        set("Tcom_rgx", s.type);
        set("Exis_trb", QStringLiteral("-1"));
        choice("Eexp_cbx", QStringLiteral("DISPONIBLE"), s.state);
        auto* g = find<QTableWidget>(form, "Arti_hoj_comp");
        g->setItem(0, 15, new QTableWidgetItem(s.warehouse));
        g->setItem(0, 24, new QTableWidgetItem(QStringLiteral("[\tLZ01\t4]")));
    }

    // An entry panel of the form (a stand-in where its section builds none) holding the entry text.
    QWidget* panelWith(const char* name, const char* entry, const QString& text)
    {
        auto* panel = form->findChild<QWidget*>(QLatin1String(name));
        if (!panel)
            panel = Fram_new(form->Datos(), QLatin1String(name), QString());
        auto* control = form->findChild<QWidget*>(QLatin1String(entry));
        if (!control)
            control = Ctrl_new<QLineEdit>(panel, QLatin1String(entry));
        setEntryText(control, text);
        return panel;
    }

    // Paid on the spot: the cash condition shows the value detail and lays out the due dates again,
    // so the sale's figures are given again after it.
    void cash()
    {
        choice("Cond_cbx", QStringLiteral("CONTADO <I>"), cashCondition);
        set("Tota_trb", QStringLiteral("121"));
        list("Impu_lvw", {{"IV21", "IVA 21", "100", "21", "21"}});
        grid("Venc_hoj", {{"0001", day.addDays(30).toString(QStringLiteral("dd/MM/yyyy")), "121", ""}});
    }

    // A receipt of the entity on the branch, for `total` in cash, with the application lines given.
    void receipt(const QString& branch, const QString& number, const QString& total, const Rows& applications,
                 const QString& action = QStringLiteral("Nuevo"), int key = 0)
    {
        choose(form, action);
        form->Situacion()->setFocus();
        pump();
        set("Atcm_fij", QStringLiteral("COV"));
        set("Sucu_fij", branch);
        set("Clav_fij_form", QStringLiteral("TIP,NUM,"));
        choice("Txxx_cbx", QStringLiteral("RECIBO"), QStringLiteral("ZRC"));
        set("Tcom_rgx", q("select tcom_rgt from [TIPOCOMP_PRIN] where tcom_tcm = 'ZRC'"));
        set("Nume_trb", number);
        set("Comp_rgx", key ? QString::number(key) : QString());
        find<QLineEdit>(form, "Nume_trb")->setReadOnly(false);
        set("Tent_trb", QStringLiteral("CLI"));
        set("Enti_trb", QStringLiteral("ZA001"));
        set("Enti_rgx", entity);
        set("Fech_trb", day.toString(QStringLiteral("dd/MM/yyyy")));
        choice("Mone_cbx", QStringLiteral("PESOS"), QStringLiteral("P"));
        choice("Cond_cbx", QStringLiteral("CUENTA CORRIENTE"), condition);
        set("Tota_trb", total);
        grid("Venc_hoj", {{"0001", day.toString(QStringLiteral("dd/MM/yyyy")), total, ""}});
        list("Valo_lvw", {cells(19, {{0, "I"}, {1, "EF"}, {10, total}})});
        list("Apli_lvw", applications);
    }
    // What is pending on the document's instalments.
    QString pending(int key)
    {
        return q(QStringLiteral("select sum(pend_coc)::numeric(12,2)::text from [COMPVENC_PRIN] where comp_rgt = %1")
                     .arg(key));
    }
    // The entity's current account on the branch as its statement reads it: the balance of its
    // valid documents' instalments, each with its type's sign, and how many of them are pending.
    QString statement(const QString& branch)
    {
        return q(QStringLiteral("select coalesce(sum(c.pend_coc * t.ccte_tcm), 0)::numeric(12,2)::text || '|' || "
                                "count(*) filter (where c.pend_coc <> 0) from [COMPVENC_PRIN] c "
                                "join [COMPROBA_PRIN] p on p.comp_rgt = c.comp_rgt "
                                "join [TIPOCOMP_PRIN] t on t.tcom_rgt = p.tcom_rgt "
                                "where p.enti_rgt = %1 and p.sucu_com = %2 and p.anul is null")
                     .arg(entity, Lite_txt(branch)));
    }

    int saved(const QString& branch, const QString& code)
    {
        return q(QStringLiteral("select comp_rgt from [COMPROBA_PRIN] where sucu_com = %1 and comp_com = %2")
                     .arg(Lite_txt(branch), Lite_txt(code)))
            .toInt();
    }
    QString count(const char* table, int key)
    {
        return q(QStringLiteral("select count(*) from [%1] where comp_rgt = %2").arg(QLatin1String(table)).arg(key));
    }
    QString numerator(const char* code)
    {
        return q(QStringLiteral("select ulti_num from [NUMERADO_PRIN] where nume_num = '%1'").arg(QLatin1String(code)));
    }
    bool accept(const QString& action)
    {
        const bool ok = form->Aceptacion_Gene(action);
        pump();
        return ok;
    }

    FrmGENE* form = nullptr;
    QString entity, condition, cashCondition, invoiceType, article, savedMask;
    // Today, read once: the documents' day and the program's.
    const QDate day = QDate::currentDate();
};

TEST_F(Accept, SalesInvoiceIsSavedWithEveryPartItsScriptsAndItsLogEntry)
{
    ASSERT_TRUE(openForm("RAAA"));
    sale(QStringLiteral("A"));
    set("Proc_trb_inic", QStringLiteral("update [COMPROBA_DETA] set obse_cod = \"INICIO\" where comp_rgt = @COMP"));
    set("Proc_trb_fina", QStringLiteral("update [COMPROBA_PRIN] set loca_com = \"FIN @comp\" where comp_rgt = @COMP"));
    // A price shown through a mask without its last decimals is saved as it was given.
    auto* price = find<QTableWidget>(form, "Arti_hoj_comp")->item(0, 5);
    price->setText(QStringLiteral("25,13"));
    price->setData(CellRole::Value, QVariant::fromValue(*Decimal::parse(u"25.125")));
    // A characteristic's text one character longer than its column is refused before anything
    // is written, the option shown; as long as the column, it is stored whole.
    documents::CharacteristicsTabs* tabs = nullptr;
    for (QObject* o : form->findChildren<QObject*>())
        if (auto* t = dynamic_cast<documents::CharacteristicsTabs*>(o))
            tabs = t;
    ASSERT_TRUE(tabs);
    const auto tooLong = [tabs] {
        tabs->Cara_crg(QStringLiteral("select 0 as orden, 'C1' as cara_car, 'COLOR' as nomb_car, 71 as scar_rgt, "
                                      "'ROJO' as nomb_cas, '' as deta_car union all select 1, 'C1', 'COLOR', 71, "
                                      "'ROJO', repeat('a', 256) order by 1"));
    };
    tooLong();
    const QString before = numerator("NZFA");
    const QString documents = q("select count(*) from [COMPROBA_PRIN]");
    const QString chosen = q("select count(*) from [COMPROBA_CARA]");
    scriptedUi().expect(QStringLiteral("COLOR - ROJO no Puede Tener Más de 255 Caracteres !!"));
    EXPECT_FALSE(accept(QStringLiteral("Nuevo")));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(form->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(numerator("NZFA"), before);
    EXPECT_EQ(q("select count(*) from [COMPROBA_PRIN]"), documents);
    EXPECT_EQ(q("select count(*) from [COMPROBA_CARA]"), chosen);
    ASSERT_EQ(tabs->Cara_trb->text().size(), 256);
    tabs->Cara_trb->end(false);
    tabs->Cara_trb->backspace();
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Nuevo")));

    // The number is drawn inside the lock and the code runs type, number, point.
    const QString number = QStringLiteral("%1").arg(before.toInt() + 1, 8, 10, QLatin1Char('0'));
    EXPECT_EQ(numerator("NZFA"), QString::number(before.toInt() + 1));
    const int key = saved(QStringLiteral("A"), QStringLiteral("ZFA") + number + QStringLiteral("0001"));
    ASSERT_NE(key, 0);
    EXPECT_EQ(q(QStringLiteral("select concat_ws('/', nume_com, punt_com, enti_rgt, loca_com) from [COMPROBA_PRIN] "
                               "where comp_rgt = %1")
                    .arg(key)),
              QStringLiteral("%1/0001/%2/FIN @comp").arg(number, entity));
    EXPECT_EQ(q(QStringLiteral("select concat_ws('/', tota_coi::numeric(12,2), subt_coi::numeric(12,2), mone_coi) "
                               "from [COMPROBA_IMPO] where comp_rgt = %1")
                    .arg(key)),
              QStringLiteral("121.00/100.00/P"));
    EXPECT_EQ(q(QStringLiteral("select concat_ws('/', cond_rgt, obse_cod) from [COMPROBA_DETA] where comp_rgt = %1")
                    .arg(key)),
              condition + QStringLiteral("/INICIO"));
    EXPECT_EQ(q(QStringLiteral("select concat_ws('/', arti_rgt, cant_coa::numeric(12,2), prec_coa::numeric(14,4)) "
                               "from [COMPARTI_PRIN] where comp_rgt = %1")
                    .arg(key)),
              article + QStringLiteral("/4.00/25.1250"));
    EXPECT_EQ(q(QStringLiteral("select concat_ws('/', impu_coh, impo_coh_dete::numeric(12,2)) from [COMPROBA_IMPU] "
                               "where comp_rgt = %1")
                    .arg(key)),
              QStringLiteral("IV21/21.00"));
    EXPECT_EQ(
        q(QStringLiteral("select impo_coc::numeric(12,2)::text from [COMPVENC_PRIN] where comp_rgt = %1").arg(key)),
        QStringLiteral("121.00"));
    // The type as its combo shows it, then point and number run together, then the entity.
    const QString logged = q("select deta_trb from [TRABAJOS_PRIN] order by trab_trb desc limit 1");
    EXPECT_TRUE(logged.endsWith(QStringLiteral("FACTURA A  Nº 0001%1  (CLIENTE UNO)").arg(number)))
        << logged.toStdString();
    EXPECT_EQ(q(QStringLiteral("select scar_rgt || '/' || length(deta_coz) || '/' || left(deta_coz, 2) from "
                               "[COMPROBA_CARA] where comp_rgt = %1")
                    .arg(key)),
              QStringLiteral("71/255/AA"));
    // The form is ready for the next document.
    EXPECT_TRUE(form->action().isEmpty());
    EXPECT_TRUE(find<QLineEdit>(form, "Nume_trb")->text().isEmpty());

    // Opened again, the same text is refused the same way, and the document stays as it was.
    const QString document =
        q(QStringLiteral("select concat_ws('/', alta, altabaja) from [COMPROBA_PRIN] where comp_rgt = %1").arg(key));
    sale(QStringLiteral("A"), QStringLiteral("Abrir"), number, key);
    tooLong();
    scriptedUi().expect(QStringLiteral("COLOR - ROJO no Puede Tener Más de 255 Caracteres !!"));
    EXPECT_FALSE(accept(QStringLiteral("Abrir")));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(form->action(), QStringLiteral("Abrir"));
    EXPECT_EQ(
        q(QStringLiteral("select concat_ws('/', alta, altabaja) from [COMPROBA_PRIN] where comp_rgt = %1").arg(key)),
        document);
    EXPECT_EQ(q(QStringLiteral("select scar_rgt || '/' || length(deta_coz) from [COMPROBA_CARA] where comp_rgt = %1")
                    .arg(key)),
              QStringLiteral("71/255"));
}

// A sale that updates its price list writes there each line's net price, the price less the line's
// bonus and then the document's discount, and stores the bonus with its decimals.
TEST_F(Accept, ASaleUpdatingItsPriceListWritesTheNetPriceOfTheLine)
{
    ASSERT_TRUE(openForm("RAAA"));
    const QString list = q("insert into [LISTPREC_PRIN] (list_lis, nomb_lis, rest_lis) values ('ZL1', 'LISTA UNO', 0) "
                           "returning list_rgt");
    sale(QStringLiteral("A"));
    choice("List_cbx", QStringLiteral("LISTA UNO"), list);
    find<QCheckBox>(form, "Prec_trb_Actu")->setChecked(true);
    set("Desc_trb_porc", QStringLiteral("10"));
    find<QTableWidget>(form, "Arti_hoj_comp")
        ->setItem(0, ArtiCol::Bonus, new QTableWidgetItem(QStringLiteral("12,50")));
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Nuevo")));
    EXPECT_EQ(q("select boni_coa::text from [COMPARTI_PRIN] order by comp_rgt desc limit 1"), QStringLiteral("12.50"));
    // 25 less 12,50 % is 21,875, less 10 % is 19,6875.
    EXPECT_EQ(q(QStringLiteral("select prec_lpa::text from [LISTPREC_ARTI] where list_rgt = %1 and arti_rgt = %2")
                    .arg(list, article)),
              QStringLiteral("19.6875"));
}

TEST_F(Accept, EachRefusalLeavesTheDatabaseAndTheFormAsTheyWere)
{
    ASSERT_TRUE(openForm("RAAA"));
    const QString documents = QStringLiteral("select count(*) from [COMPROBA_PRIN]");
    const QString works = QStringLiteral("select count(*) from [TRABAJOS_PRIN]");
    struct Case {
        const char* name;
        std::function<void()> spoil;
        QStringList messages;
    };
    const QList<Case> cases = {
        {"no currency",
         [&] { find<QComboBox>(form, "Mone_cbx")->setCurrentIndex(-1); },
         {"No Puede Confirmar este Proceso por Falta de Información !!"}},
        {"no payment condition",
         [&] { find<QComboBox>(form, "Cond_cbx")->setCurrentIndex(-1); },
         {"Indique la Condición de Pago !!", "No Puede Confirmar este Proceso por Ausencia de Datos !!"}},
        {"due dates apart from the total",
         [&] { set("Tota_trb", QStringLiteral("150")); },
         {"Existe Diferencia Entre el Importe Total y los Vencimientos (-29,00) !!",
          "No Puede Confirmar este Proceso por Ausencia de Datos !!"}},
        {"a value twice",
         [&] {
             list("Valo_lvw", {cells(19, {{0, "I"}, {1, "CH"}, {5, "77"}, {10, "1"}}),
                               cells(19, {{0, "I"}, {1, "CH"}, {5, "77"}, {10, "1"}})});
         },
         {"CH 77 Se Encuentra Repetido !!", "No Puede Confirmar este Proceso por Ausencia de Datos !!"}},
        {"an entry panel holding a line",
         [&] { panelWith("Arti_act", "Arti_dat(3)", QStringLiteral("TORNILLO"))->show(); },
         {"Por Favor, Cierre las Ventanas de Ingreso de Ítems !!"}},
        {"application debit apart from its credit",
         [&] { set("Apli_trb_debe", QStringLiteral("10")); },
         {"No Coincide Debe con Haber en la Aplicación", "No Puede Confirmar este Proceso por Ausencia de Datos !!"}},
        {"stock short in a warehouse that admits no negative stock",
         [&] { stockLine(stock("ZW01", true)); },
         {"Existencia Insuficiente de\rZA1 - TORNILLO", "No Puede Confirmar este Proceso por Ausencia de Datos !!"}},
        // A number typed over one saved meanwhile is told inside the lock.
        {"a code saved meanwhile",
         [&] {
             find<QLineEdit>(form, "Nume_trb")->setReadOnly(false);
             set("Nume_trb", QStringLiteral("00009999"));
         },
         {"Comprobante Existente !!"}},
        // The companion's type is missing: the sale is not saved without it, its taxes are shown again.
        {"a companion of a type that does not exist",
         [&] {
             set("Atcm_fij", QStringLiteral("PRV"));
             cash();
             set("Tipo_trb_mval", QStringLiteral("E"));
             list("Vaco_lvw", {cells(19, {{0, "E"}, {1, "EF"}, {10, "121"}})});
         },
         {"Tipo de Comprobante Inexistente (PAC) !!"}},
        // A statement that fails inside the lock undoes the number, the log entry and the header.
        {"a failing end script",
         [&] { set("Proc_trb_fina", QStringLiteral("update [NO_EXISTE] set x = 1")); },
         {"Error en la Incorporación de Información al Servidor !!\r\nrelation \"no_existe\" does not exist\r\n"
          "update NO_EXISTE set x = 1",
          "No se Pudo Completar la Grabación, No se Registró Ningún Cambio !!"}},
    };
    ASSERT_EQ(q("select count(*) from [TIPOCOMP_PRIN] where tcom_tcm = 'PAC'"), QStringLiteral("0"));
    run(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, tcom_rgt, tcom_com) select 'B', "
                       "'ZFA000099990001', %1, 'ZFA' where not exists (select 1 from [COMPROBA_PRIN] where "
                       "sucu_com = 'B' and comp_com = 'ZFA000099990001')")
            .arg(invoiceType));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sale(QStringLiteral("B"));
        list("Vaco_lvw", {});
        set("Tipo_trb_mval", QString());
        const QString docsBefore = q(documents), worksBefore = q(works), numberBefore = numerator("NZFA");
        c.spoil();
        const QString shown = find<QLineEdit>(form, "Nume_trb")->text();
        for (const QString& m : c.messages)
            scriptedUi().expect(m);
        EXPECT_FALSE(accept(QStringLiteral("Nuevo")));
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(q(documents), docsBefore);
        EXPECT_EQ(q(works), worksBefore);
        EXPECT_EQ(numerator("NZFA"), numberBefore);
        EXPECT_EQ(form->action(), QStringLiteral("Nuevo"));
        EXPECT_EQ(find<QLineEdit>(form, "Nume_trb")->text(), shown);
        EXPECT_EQ(find<QTreeWidget>(form, "Impu_lvw")->topLevelItemCount(), 1);
        find<QWidget>(form, "Arti_act")->hide();
    }
}

// A control that gets no answer from the server concluded nothing: the failure is told, and that
// the confirmation cannot go on for the data it lacks.
TEST_F(Accept, AControlWithoutAnAnswerSaysTheConfirmationCannotGoOn)
{
    ASSERT_TRUE(openForm("RAAA"));
    sale(QStringLiteral("B"));
    const QString documents = q("select count(*) from [COMPROBA_PRIN]");
    // A key past what the server's integer holds: the check's call fails.
    set("Tcom_rgx", QStringLiteral("99999999999"));
    const QStringList told = toldWhile([&] { EXPECT_FALSE(accept(QStringLiteral("Nuevo"))); });
    ASSERT_EQ(told.size(), 2) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("Error en la Solicitud de Información al Servidor !!")))
        << told[0].toStdString();
    EXPECT_EQ(told[1], QStringLiteral("No Puede Confirmar este Proceso por Ausencia de Datos !!"));
    EXPECT_EQ(q("select count(*) from [COMPROBA_PRIN]"), documents);
    EXPECT_EQ(form->action(), QStringLiteral("Nuevo"));
}

// A numerator past the eight characters of the number is refused inside the lock, never stored cut.
TEST_F(Accept, ANumberPastEightDigitsIsRefusedAndNothingIsStored)
{
    ASSERT_TRUE(openForm("RAAA"));
    sale(QStringLiteral("C"));
    ASSERT_TRUE(find<QLineEdit>(form, "Nume_trb")->isReadOnly());
    const QString kept = numerator("NZFA");
    run(QStringLiteral("update [NUMERADO_PRIN] set ulti_num = 99999999 where nume_num = 'NZFA'"));
    const QString documents = q("select count(*) from [COMPROBA_PRIN]");
    scriptedUi().expect(QStringLiteral("El Próximo Código 100000000 Excede los 8 Caracteres Admitidos !!"));
    EXPECT_FALSE(accept(QStringLiteral("Nuevo")));
    EXPECT_EQ(numerator("NZFA"), QStringLiteral("99999999"));
    EXPECT_EQ(q("select count(*) from [COMPROBA_PRIN]"), documents);
    EXPECT_EQ(q("select count(*) from [COMPROBA_PRIN] where nume_com = '10000000'"), QStringLiteral("0"));
    EXPECT_EQ(form->action(), QStringLiteral("Nuevo"));
    run(QStringLiteral("update [NUMERADO_PRIN] set ulti_num = %1 where nume_num = 'NZFA'").arg(kept));
}

// The number is drawn with the header: a code it makes that is saved already is refused, and
// the numerator gives nothing away.
TEST_F(Accept, ADrawnNumberWhoseCodeIsSavedIsRefusedAndNothingIsTaken)
{
    ASSERT_TRUE(openForm("RAAA"));
    sale(QStringLiteral("G"));
    const QString before = numerator("NZFA");
    const QString next = QStringLiteral("%1").arg(before.toInt() + 1, 8, 10, QLatin1Char('0'));
    run(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, tcom_rgt, tcom_com) values ('G', "
                       "'ZFA%1' || '0001', %2, 'ZFA')")
            .arg(next, invoiceType));
    const QString documents = q("select count(*) from [COMPROBA_PRIN]");
    scriptedUi().expect(QStringLiteral("Comprobante Existente !!"));
    EXPECT_FALSE(accept(QStringLiteral("Nuevo")));
    EXPECT_EQ(numerator("NZFA"), before);
    EXPECT_EQ(q("select count(*) from [COMPROBA_PRIN]"), documents);
    EXPECT_EQ(form->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(find<QLineEdit>(form, "Nume_trb")->text(), QStringLiteral("00000000"));
}

// Two workstations proposed the same free number: the one that saves second has the next one
// drawn inside the lock and is told which it kept; a number the user typed is his and refused.
// Another number for the document at hand keeps what was typed into it.
TEST_F(Accept, AProposedNumberTakenMeanwhileIsDrawnAgainAndTold)
{
    const QString free = type("ZFB", "FACTURA B", "MNV", 1, QString());
    ASSERT_TRUE(openForm("RAAA"));
    auto* number = find<QLineEdit>(form, "Nume_trb");
    const auto propose = [&] {
        sale(QStringLiteral("K"));
        choice("Txxx_cbx", QStringLiteral("FACTURA B"), QStringLiteral("ZFB"));
        set("Tcom_rgx", free);
        set("Emis_trb", QString()); // the type takes no point
        number->setReadOnly(false);
        number->clear();
        // The number box entered and left as the user does: the proposal, then the new document's
        // set-up, which empties what the sale held; the lines are typed after it.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(number, &in);
        const QString proposed = number->text();
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(number, &out);
        pump();
        EXPECT_EQ(number->text(), proposed);
        lines();
    };
    const auto other = [&](const char* nume) {
        run(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, tcom_rgt, tcom_com, punt_com, nume_com) "
                           "values ('K', 'ZFB%1', %2, 'ZFB', Null, '%1')")
                .arg(QLatin1String(nume), free));
    };
    const auto stored = [&] {
        return q("select string_agg(nume_com || ':' || coalesce(enti_rgt::text, '-'), ' ' order by nume_com) "
                 "from [COMPROBA_PRIN] where sucu_com = 'K'");
    };

    propose();
    ASSERT_EQ(number->text(), QStringLiteral("00000001"));
    other("00000001"); // the other workstation saves first
    scriptedUi().expect(QStringLiteral(
        "El Número 00000001 Fue Tomado por Otra Estación de Trabajo, se Grabó con el Número 00000002 !!"));
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    EXPECT_TRUE(accept(QStringLiteral("Nuevo")));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(stored(), QStringLiteral("00000001:- 00000002:") + entity);

    // A number the user typed over the proposal is refused as it stands, and nothing is taken.
    propose();
    ASSERT_EQ(number->text(), QStringLiteral("00000003"));
    number->setText(QStringLiteral("00000007"));
    other("00000007");
    scriptedUi().expect(QStringLiteral("Comprobante Existente !!"));
    EXPECT_FALSE(accept(QStringLiteral("Nuevo")));
    EXPECT_EQ(number->text(), QStringLiteral("00000007"));
    EXPECT_EQ(form->action(), QStringLiteral("Nuevo"));
    // Typing another number runs the number step again: the lines, taxes and due dates stay.
    number->setText(QStringLiteral("8"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(number, &out);
    pump();
    EXPECT_EQ(number->text(), QStringLiteral("00000008"));
    const QTableWidgetItem* kept = find<QTableWidget>(form, "Arti_hoj_comp")->item(0, 3);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->text(), QStringLiteral("TORNILLO"));
    EXPECT_EQ(find<QTreeWidget>(form, "Impu_lvw")->topLevelItemCount(), 1);
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    EXPECT_TRUE(accept(QStringLiteral("Nuevo")));
    EXPECT_EQ(stored(), QStringLiteral("00000001:- 00000002:%1 00000007:- 00000008:%1").arg(entity));
}

// Once the session has saved before (its statements are prepared), an invoice is three round
// trips: its place in the queue, the lock's request with the number and the header, and all
// the rest with the commit. The lock is held over the last one alone.
TEST_F(Accept, AnInvoiceHoldsTheLockForOneRoundTrip)
{
    ASSERT_TRUE(openForm("RAAA"));
    test::TcpProxy link(test::sandboxTcp().address, 5432);
    const test::ThroughLink through(link);
    ASSERT_TRUE(through.open);
    const auto activity = frameHooks().activity;
    long long opened = -1, closed = -1;
    frameHooks().activity = [&](const QString& mode, const QString& line) {
        if (mode == QLatin1String("I"))
            opened = link.requests();
        else if (mode == QLatin1String("F"))
            closed = link.requests();
        if (activity)
            activity(mode, line);
    };
    for (int i = 0; i < 2; ++i) {
        sale(QStringLiteral("E"));
        set("Proc_trb_inic", QStringLiteral("update [COMPROBA_DETA] set obse_cod = \"INICIO\" where comp_rgt = @COMP"));
        scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
        ASSERT_TRUE(accept(QStringLiteral("Nuevo")));
    }
    frameHooks().activity = activity;
    EXPECT_EQ(closed - opened, 3);
    EXPECT_EQ(q("select count(*) from [COMPROBA_PRIN] where sucu_com = 'E'"), QStringLiteral("2"));
}

// Cut at any of its requests, the invoice's number, header, parts and log entry are all kept or
// none is, and a failed statement is never told as a code saved already.
TEST_F(Accept, AnInvoiceCutAtAnyRequestIsWholeOrToldNotKept)
{
    ASSERT_TRUE(openForm("RAAA"));
    test::cutAtEachRequest(
        {.tables = {"comproba_prin", "comproba_deta", "comproba_impo", "comproba_auto", "comparti_prin",
                    "comproba_impu", "compvenc_prin", "numerado_prin", "trabajos_prin", "bloqueos_prin"},
         .prepare =
             [&] {
                 if (form->action() == QLatin1String("Nuevo"))
                     return; // a save not kept: confirmed again as it stands
                 sale(QStringLiteral("F"));
                 scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
             },
         .confirm = [&] { accept(QStringLiteral("Nuevo")); },
         .state =
             [&] {
                 return q("select concat_ws('|', (select ulti_num from [NUMERADO_PRIN] where nume_num = 'NZFA'), "
                          "(select string_agg(comp_com, ',' order by comp_com) from [COMPROBA_PRIN] "
                          "where sucu_com = 'F'), (select count(*) from [COMPARTI_PRIN]), "
                          "(select count(*) from [COMPROBA_IMPU]), (select count(*) from [COMPVENC_PRIN]), "
                          "(select count(*) from [TRABAJOS_PRIN]))");
             },
         .keeps =
             [&] {
                 return form->action() == QLatin1String("Nuevo")
                        && find<QLineEdit>(form, "Nume_trb")->text() == QLatin1String("00000000");
             },
         .never = {QStringLiteral("Comprobante Existente !!")}});
}

TEST_F(Accept, AConfirmationCannotRunTwiceAndAnEmptyPanelIsClosedSilently)
{
    ASSERT_TRUE(openForm("RAAA"));
    sale(QStringLiteral("C"));
    QWidget* panel = panelWith("Vouc_act", "Vouc_dat(1)", QString());
    panel->show();

    bool second = true;
    int prints = 0;
    acceptHooks().Comp_imp = [&](FrmGENE& f, const QString& action, int key, int, int) {
        ++prints;
        EXPECT_EQ(action, QStringLiteral("Nuevo"));
        EXPECT_NE(key, 0);
        second = f.Aceptacion_Gene(QStringLiteral("Nuevo"));
    };
    const QString before = q("select count(*) from [COMPROBA_PRIN] where sucu_com = 'C'");
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Nuevo")));
    EXPECT_FALSE(second);
    EXPECT_EQ(prints, 1);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(q("select count(*) from [COMPROBA_PRIN] where sucu_com = 'C'").toInt(), before.toInt() + 1);
    // With no action set nothing happens and nothing is told.
    EXPECT_FALSE(accept(QString()));
}

TEST_F(Accept, CancelAndDeleteActOnTheDocumentShownAndARefusalIsToldAndGivesNoNumberBack)
{
    ASSERT_TRUE(openForm("RAAA"));
    sale(QStringLiteral("D"));
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Nuevo")));
    sale(QStringLiteral("D"));
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Nuevo")));
    const int first = q("select min(comp_rgt) from [COMPROBA_PRIN] where sucu_com = 'D'").toInt();
    const int last = q("select max(comp_rgt) from [COMPROBA_PRIN] where sucu_com = 'D'").toInt();
    const QString lastNumber = q(QStringLiteral("select nume_com from [COMPROBA_PRIN] where comp_rgt = %1").arg(last));

    // The header shows the last document's number, the key the first's: the first is cancelled.
    QString shownNumber = lastNumber;
    const auto show = [&](const QString& action, int key) {
        choose(form, action);
        // The header step of the field that has the focus runs when it is left: before the fill.
        form->Situacion()->setFocus();
        pump();
        set("Atcm_fij", QStringLiteral("MNV"));
        set("Sucu_fij", QStringLiteral("D"));
        set("Clav_fij_form", QStringLiteral("TIP,NUM,PUN,"));
        choice("Txxx_cbx", QStringLiteral("FACTURA A"), QStringLiteral("ZFA"));
        choice("Mone_cbx", QStringLiteral("PESOS"), QStringLiteral("P"));
        set("Tcom_rgx", invoiceType);
        set("Emis_trb", QStringLiteral("0001"));
        set("Nume_trb", shownNumber);
        set("Enti_rgx", entity);
        set("Fech_trb", day.toString(QStringLiteral("dd/MM/yyyy")));
        set("Comp_rgx", QString::number(key));
    };
    show(QStringLiteral("Anular"), first);
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Anular")));
    EXPECT_FALSE(q(QStringLiteral("select anul from [COMPROBA_PRIN] where comp_rgt = %1").arg(first)).isEmpty());
    EXPECT_TRUE(q(QStringLiteral("select anul from [COMPROBA_PRIN] where comp_rgt = %1").arg(last)).isEmpty());
    EXPECT_EQ(count("COMPARTI_PRIN", last), QStringLiteral("1"));

    // A document another one relates to is not deleted: told, nothing logged, the number kept.
    const QString works = q("select count(*) from [TRABAJOS_PRIN]");
    const QString numberBefore = numerator("NZFA");
    run(QStringLiteral("insert into [COMPRELA_PRIN] (comp_rgt, item_cor, comp_rgt_rela) values (%1, 1, %2)")
            .arg(first)
            .arg(last));
    show(QStringLiteral("Eliminar"), last);
    scriptedUi().expect(
        QStringLiteral("Comprobante RELACIONADO CON COMPROBANTE ZFA 0001-%1 !!")
            .arg(q(QStringLiteral("select nume_com from [COMPROBA_PRIN] where comp_rgt = %1").arg(first))));
    EXPECT_FALSE(accept(QStringLiteral("Eliminar")));
    EXPECT_EQ(count("COMPROBA_PRIN", last), QStringLiteral("1"));
    EXPECT_EQ(count("COMPARTI_PRIN", last), QStringLiteral("1"));
    EXPECT_EQ(q("select count(*) from [TRABAJOS_PRIN]"), works);
    EXPECT_EQ(numerator("NZFA"), numberBefore);

    // Once free, the last one drawn is deleted and its number given back.
    run(QStringLiteral("delete from [COMPRELA_PRIN] where comp_rgt = %1").arg(first));
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Eliminar")));
    EXPECT_EQ(count("COMPROBA_PRIN", last), QStringLiteral("0"));
    EXPECT_EQ(numerator("NZFA"), QString::number(numberBefore.toInt() - 1));

    // Deleted meanwhile: told, and nothing is given back again.
    show(QStringLiteral("Eliminar"), last);
    scriptedUi().expect(QStringLiteral("Comprobante Inexistente !!"));
    EXPECT_FALSE(accept(QStringLiteral("Eliminar")));
    EXPECT_EQ(numerator("NZFA"), QString::number(numberBefore.toInt() - 1));

    // An earlier document deleted while the header shows the last number drawn: the number given
    // back is the document's own, so the numerator keeps the last one.
    sale(QStringLiteral("D"));
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Nuevo")));
    const int earlier = q("select max(comp_rgt) from [COMPROBA_PRIN] where sucu_com = 'D'").toInt();
    sale(QStringLiteral("D"));
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Nuevo")));
    const QString drawn = numerator("NZFA");
    shownNumber = QStringLiteral("%1").arg(drawn.toInt(), 8, 10, QLatin1Char('0'));
    show(QStringLiteral("Eliminar"), earlier);
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Eliminar")));
    EXPECT_EQ(count("COMPROBA_PRIN", earlier), QStringLiteral("0"));
    EXPECT_EQ(numerator("NZFA"), drawn);

    // Cancelling the last one drawn keeps its number: only a deletion gives it back.
    const int newest = q("select max(comp_rgt) from [COMPROBA_PRIN] where sucu_com = 'D'").toInt();
    show(QStringLiteral("Anular"), newest);
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Anular")));
    EXPECT_FALSE(q(QStringLiteral("select anul from [COMPROBA_PRIN] where comp_rgt = %1").arg(newest)).isEmpty());
    EXPECT_EQ(numerator("NZFA"), drawn);

    // Opened again as it was and confirmed, the cancelled one takes no parts back and logs nothing.
    const QString logged = q("select count(*) from [TRABAJOS_PRIN]");
    ASSERT_EQ(count("COMPARTI_PRIN", first), QStringLiteral("0"));
    sale(QStringLiteral("D"), QStringLiteral("Abrir"),
         q(QStringLiteral("select nume_com from [COMPROBA_PRIN] where comp_rgt = %1").arg(first)), first);
    scriptedUi().expect(QStringLiteral("El Ítem Está Anulado, Restáurelo (Anular) Antes de Confirmar !!"));
    EXPECT_FALSE(accept(QStringLiteral("Abrir")));
    EXPECT_EQ(count("COMPARTI_PRIN", first), QStringLiteral("0"));
    EXPECT_EQ(count("COMPROBA_PRIN", first), QStringLiteral("1"));
    EXPECT_EQ(q("select count(*) from [TRABAJOS_PRIN]"), logged);
}

TEST_F(Accept, ACashSaleGetsItsCollectionWhichAppliesItAndAReSaveWritesItAgainInPlace)
{
    ASSERT_TRUE(openForm("RAAA"));
    sale(QStringLiteral("E"));
    cash();
    set("Tipo_trb_mval", QStringLiteral("I"));
    list("Vaco_lvw", {cells(19, {{0, "I"}, {1, "EF"}, {5, "1"}, {10, "100"}}),
                      cells(19, {{0, "I"}, {1, "CH"}, {5, "55"}, {10, "21"}})});
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Nuevo")));
    const int main = q("select max(comp_rgt) from [COMPROBA_PRIN] where sucu_com = 'E' and tcom_com = 'ZFA'").toInt();
    const int collection =
        q(QStringLiteral("select comp_rgt_rela from [COMPROBA_DETA] where comp_rgt = %1").arg(main)).toInt();
    ASSERT_NE(collection, 0);
    EXPECT_EQ(q(QStringLiteral("select tcom_com from [COMPROBA_PRIN] where comp_rgt = %1").arg(collection)),
              QStringLiteral("COC"));
    EXPECT_EQ(count("COMPVALO_PRIN", collection), QStringLiteral("2"));
    EXPECT_EQ(count("COMPVALO_PRIN", main), QStringLiteral("0"));
    // The collection applies 121 to the sale's first instalment.
    EXPECT_EQ(q(QStringLiteral("select sum(impo_cow)::numeric(12,2)::text from [COMPRELA_VENC] where comp_rgt = %1 and "
                               "comp_rgt_rela = %2")
                    .arg(collection)
                    .arg(main)),
              QStringLiteral("121.00"));

    // Printing it runs the type's script and hands the output the sale and its collection.
    int printed = 0, printedRelated = 0;
    acceptHooks().Comp_imp = [&](FrmGENE&, const QString& action, int key, int, int related) {
        EXPECT_EQ(action, QStringLiteral("Imprimir"));
        printed = key;
        printedRelated = related;
    };
    run(QStringLiteral("update [TIPOCOMP_DETA] set sali_tcd = 1, copi_tcd = 1 where tcom_rgt = %1").arg(invoiceType));
    const QString number = q(QStringLiteral("select nume_com from [COMPROBA_PRIN] where comp_rgt = %1").arg(main));
    sale(QStringLiteral("E"), QStringLiteral("Abrir"), number, main);
    form->Acci_mar(QStringLiteral("Imprimir"));
    set("Proc_trb_inic", QStringLiteral("update [COMPROBA_PRIN] set loca_com = \"IMPRESO\" where comp_rgt = @COMP"));
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Imprimir")));
    EXPECT_EQ(printed, main);
    EXPECT_EQ(printedRelated, collection);
    EXPECT_EQ(q(QStringLiteral("select loca_com from [COMPROBA_PRIN] where comp_rgt = %1").arg(main)),
              QStringLiteral("IMPRESO"));
    EXPECT_EQ(count("COMPVALO_PRIN", collection), QStringLiteral("2"));
    acceptHooks().Comp_imp = nullptr;
    run(QStringLiteral("update [TIPOCOMP_DETA] set sali_tcd = 0 where tcom_rgt = %1").arg(invoiceType));

    // Re-saved, the sale keeps its key and its collection, written again under its own key and
    // number with the values it has now: not a second one, nor one under another number.
    const QString collectionCode =
        q(QStringLiteral("select comp_com from [COMPROBA_PRIN] where comp_rgt = %1").arg(collection));
    sale(QStringLiteral("E"), QStringLiteral("Abrir"), number, main);
    cash();
    set("Tipo_trb_mval", QStringLiteral("I"));
    list("Vaco_lvw", {cells(19, {{0, "I"}, {1, "EF"}, {5, "1"}, {10, "121"}})});
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Abrir")));
    const int again =
        q(QStringLiteral("select comp_rgt_rela from [COMPROBA_DETA] where comp_rgt = %1").arg(main)).toInt();
    EXPECT_EQ(again, collection);
    EXPECT_EQ(q(QStringLiteral("select comp_com from [COMPROBA_PRIN] where comp_rgt = %1").arg(collection)),
              collectionCode);
    EXPECT_EQ(q("select count(*) from [COMPROBA_PRIN] where tcom_com = 'COC' and sucu_com = 'E'"), QStringLiteral("1"));
    EXPECT_EQ(count("COMPVALO_PRIN", collection), QStringLiteral("1"));
    EXPECT_EQ(
        q(QStringLiteral("select count(*) from [COMPRELA_VENC] where comp_rgt_rela = %1 and comp_rgt <> %1").arg(main)),
        QStringLiteral("1"));
}

TEST_F(Accept, ASaleThatPostsIsSavedWithItsBalancedEntry)
{
    for (const auto& [code, name] : {std::pair{"1110ZA", "DEUDORES"}, {"4110ZA", "VENTAS"}, {"2140ZA", "IVA"}})
        run(QStringLiteral("insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta, tipo_cta) select '%1', '%2', 'F' where "
                           "not exists (select 1 from [CUENTAS_PRIN] where cuen_cta = '%1')")
                .arg(QLatin1String(code), QLatin1String(name)));
    run("insert into [TIPOASIE_PRIN] (tasi_tas, nomb_tas) select 'VZA', 'VENTAS' where not exists "
        "(select 1 from [TIPOASIE_PRIN] where tasi_tas = 'VZA')");
    const QString posting = type("ZFP", "FACTURA P", "MNV", 1, QStringLiteral("NZFP"));
    run(QStringLiteral("update [TIPOCOMP_PRIN] set cont_tcm_infl = 1 where tcom_rgt = %1").arg(posting));
    run(QStringLiteral("insert into [TIPOCOMP_CONT] (tcom_rgt) select %1 where not exists "
                       "(select 1 from [TIPOCOMP_CONT] where tcom_rgt = %1)")
            .arg(posting));
    run(QStringLiteral("update [TIPOCOMP_CONT] set tasi_tcc = 'VZA' where tcom_rgt = %1").arg(posting));
    ASSERT_TRUE(openForm("RAAA"));
    sale(QStringLiteral("J"));
    choice("Txxx_cbx", QStringLiteral("FACTURA P"), QStringLiteral("ZFP"));
    set("Tcom_rgx", posting);
    set("Cont_trb_infl", QStringLiteral("1"));
    set("Cuen_trb_tota", QStringLiteral("1110ZA"));
    // The assignment the ledgers read the entry by.
    run("insert into [AFECTACI_PRIN] (afec_afe, nomb_afe) select 'ZAF', 'GENERAL' where not exists "
        "(select 1 from [AFECTACI_PRIN] where afec_afe = 'ZAF')");
    choice("Afec_cbx", QStringLiteral("GENERAL"), q("select afec_rgt from [AFECTACI_PRIN] where afec_afe = 'ZAF'"));
    find<QTableWidget>(form, "Arti_hoj_comp")->setItem(0, 13, new QTableWidgetItem(QStringLiteral("4110ZA")));
    QStringList tax(9);
    tax[0] = QStringLiteral("IV21");
    tax[2] = QStringLiteral("100");
    tax[3] = QStringLiteral("21");
    tax[4] = QStringLiteral("21");
    tax[6] = QStringLiteral("2140ZA");
    list("Impu_lvw", {tax});
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Nuevo")));
    const int key = q("select max(comp_rgt) from [COMPROBA_PRIN] where sucu_com = 'J'").toInt();
    const QString entry = q(QStringLiteral("select asie_rgt from [COMPROBA_PRIN] where comp_rgt = %1").arg(key));
    ASSERT_FALSE(entry.isEmpty());
    EXPECT_EQ(q(QStringLiteral("select string_agg(c.cuen_cta || ':' || a.debe_asc::numeric(12,2) || ':' || "
                               "a.habe_asc::numeric(12,2), ';' order by c.cuen_cta) from [ASIENTOS_CUEN] a join "
                               "[CUENTAS_PRIN] c on c.cuen_rgt = a.cuen_rgt where a.asie_rgt = %1")
                    .arg(entry)),
              QStringLiteral("1110ZA:121.00:0.00;2140ZA:0.00:21.00;4110ZA:0.00:100.00"));
}

TEST_F(Accept, AReSaveKeepsItsKeyStockMovementsLotsVoucherLinksAndCashBoxRows)
{
    ASSERT_TRUE(openForm("RAAA"));
    const Stock s = stock("ZW02", false);
    run("insert into [CAJAS_PRIN] (caja_caj, nomb_caj) select 'ZC1', 'CAJA' where not exists "
        "(select 1 from [CAJAS_PRIN] where caja_caj = 'ZC1')");
    run("insert into [TIPOVALO_PRIN] (tval_tvl, nomb_tvl) select 'ZE', 'EFECTIVO' where not exists "
        "(select 1 from [TIPOVALO_PRIN] where tval_tvl = 'ZE')");
    const QString box = q("select caja_rgt from [CAJAS_PRIN] where caja_caj = 'ZC1'");
    QString value; // the value's key, as the opening of the saved document shows it
    const auto fill = [&](const QString& action, const QString& number, int key) {
        sale(QStringLiteral("H"), action, number, key);
        stockLine(s);
        list("Vouc_lvw", {cells(5, {{0, "V"}, {4, "901"}})});
        list("Valo_lvw", {cells(19, {{0, "I"},
                                     {1, "ZE"},
                                     {6, day.toString(QStringLiteral("dd/MM/yyyy"))},
                                     {9, "P"},
                                     {10, "10"},
                                     {15, box},
                                     {17, value}})});
    };
    fill(QStringLiteral("Nuevo"), QStringLiteral("00000000"), 0);
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Nuevo")));
    const int key = q("select max(comp_rgt) from [COMPROBA_PRIN] where sucu_com = 'H'").toInt();
    ASSERT_NE(key, 0);
    const auto parts = [&] {
        return QStringList{
            count("COMPEXIS_PRIN", key),
            count("COMPTRAZ_PRIN", key),
            count("COMPVOUC_PRIN", key),
            count("COMPARTI_PRIN", key),
            count("COMPCAJA_PRIN", key),
            count("COMPVALO_PRIN", key),
            q(QStringLiteral("select coalesce(sum(cant_exi), 0)::numeric(12,2)::text from [EXISTENC_PRIN] "
                             "where alma_rgt = %1 and arti_rgt = %2")
                  .arg(s.warehouse, article))}
            .join(QLatin1Char('/'));
    };
    const QString before = parts();
    EXPECT_TRUE(before.startsWith(QStringLiteral("1/1/1/1/1/1/"))) << before.toStdString();
    value = q(QStringLiteral("select valo_rgt from [COMPVALO_PRIN] where comp_rgt = %1").arg(key));
    const QString values = q("select count(*) from [VALORES_PRIN]");

    const QString number = q(QStringLiteral("select nume_com from [COMPROBA_PRIN] where comp_rgt = %1").arg(key));
    fill(QStringLiteral("Abrir"), number, key);
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Abrir")));
    EXPECT_EQ(q("select max(comp_rgt) from [COMPROBA_PRIN] where sucu_com = 'H'").toInt(), key);
    EXPECT_EQ(parts(), before);
    EXPECT_EQ(q("select count(*) from [VALORES_PRIN]"), values);
}

// A re-save rewrites the document "Abrir" loaded, by its key: a header edited since to name another
// document, or none, is refused before anything is written; an unchanged header saves in place.
TEST_F(Accept, AReSaveWritesOnlyTheDocumentItLoaded)
{
    ASSERT_TRUE(openForm("RAAA"));
    const QString otherType = type("ZFB", "FACTURA B", "MNV", 1, QStringLiteral("NZFB"));
    run("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) select 'CLI', 'ZA002', 'CLIENTE DOS' "
        "where not exists (select 1 from [ENTIDADE_PRIN] where tent_ent = 'CLI' and enti_ent = 'ZA002')");
    const QString otherEntity = q("select enti_rgt from [ENTIDADE_PRIN] where tent_ent = 'CLI' and enti_ent = 'ZA002'");
    run(QStringLiteral("insert into [ENTIDADE_DETA] (enti_rgt) select %1 where not exists "
                       "(select 1 from [ENTIDADE_DETA] where enti_rgt = %1)")
            .arg(otherEntity));
    struct Case {
        const char* field;
        std::function<void()> edit; // the header edited away from the document loaded
        const char* type;           // a saved document of this type has the edited header's code
        const char* point;
        const char* entity;
    };
    const QList<Case> cases = {
        {"type",
         [&] { choice("Txxx_cbx", QStringLiteral("FACTURA B"), QStringLiteral("ZFB")), set("Tcom_rgx", otherType); },
         "ZFB", "0001", "ZA001"},
        {"point of issue", [&] { set("Emis_trb", QStringLiteral("0002")); }, "ZFA", "0002", "ZA001"},
        {"entity", [&] { set("Enti_trb", QStringLiteral("ZA002")), set("Enti_rgx", otherEntity); }, "ZFA", "0001",
         "ZA002"},
        {"number", [&] { set("Nume_trb", QStringLiteral("00777777")); }, nullptr, nullptr, nullptr},
    };
    const auto header = [&](const QString& branch, const QString& action, const QString& number, int key) {
        sale(branch, action, number, key);
        // The entity is part of the code, as the point and the number are.
        set("Clav_fij_form", QStringLiteral("TIP,NUM,PUN,ENT,"));
    };
    // What a document is as stored: its header, when it was last written, and its parts.
    const auto stored = [&](int key) {
        return q(QStringLiteral("select concat_ws('|', comp_com, tcom_com, punt_com, enti_rgt, alta, altabaja) from "
                                "[COMPROBA_PRIN] where comp_rgt = %1")
                     .arg(key))
               + QLatin1Char('|') + count("COMPARTI_PRIN", key) + QLatin1Char('|') + count("COMPVENC_PRIN", key);
    };
    // Unchanged, a loaded document saves again under its key.
    header(QStringLiteral("U"), QStringLiteral("Nuevo"), QStringLiteral("00000000"), 0);
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Nuevo")));
    const int plain = q("select max(comp_rgt) from [COMPROBA_PRIN] where sucu_com = 'U'").toInt();
    const QString plainBefore = stored(plain);
    header(QStringLiteral("U"), QStringLiteral("Abrir"),
           q(QStringLiteral("select nume_com from [COMPROBA_PRIN] where comp_rgt = %1").arg(plain)), plain);
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Abrir")));
    EXPECT_EQ(q("select count(*) from [COMPROBA_PRIN] where sucu_com = 'U'"), QStringLiteral("1"));
    EXPECT_EQ(stored(plain).section(QLatin1Char('|'), 0, 3), plainBefore.section(QLatin1Char('|'), 0, 3));
    EXPECT_NE(stored(plain), plainBefore); // written again
    EXPECT_EQ(count("COMPARTI_PRIN", plain), QStringLiteral("1"));

    const QString branches = QStringLiteral("VWXY");
    for (int i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.field);
        const QString branch = branches.mid(i, 1);
        header(branch, QStringLiteral("Nuevo"), QStringLiteral("00000000"), 0);
        scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
        ASSERT_TRUE(accept(QStringLiteral("Nuevo")));
        const int loaded =
            q(QStringLiteral("select max(comp_rgt) from [COMPROBA_PRIN] where sucu_com = '%1'").arg(branch)).toInt();
        const QString number =
            q(QStringLiteral("select nume_com from [COMPROBA_PRIN] where comp_rgt = %1").arg(loaded));
        int other = 0;
        if (c.type) {
            const QString code = docarea::Comp_com(QLatin1String(c.type), number, QLatin1String(c.point),
                                                   QLatin1String(c.entity), QStringLiteral("TIP,NUM,PUN,ENT,"));
            other = q(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, tcom_rgt, tcom_com, punt_com, "
                                     "nume_com) select %1, %2, tcom_rgt, tcom_tcm, %3, %4 from [TIPOCOMP_PRIN] "
                                     "where tcom_tcm = %5 returning comp_rgt")
                          .arg(Lite_txt(branch), Lite_txt(code), Lite_txt(QLatin1String(c.point)), Lite_txt(number),
                               Lite_txt(QLatin1String(c.type))))
                        .toInt();
            ASSERT_NE(other, 0);
        }
        const QString loadedBefore = stored(loaded), otherBefore = other ? stored(other) : QString();
        const QString documents = q("select count(*) from [COMPROBA_PRIN]");

        header(branch, QStringLiteral("Abrir"), number, loaded);
        c.edit();
        scriptedUi().expect(QStringLiteral("El Tipo, el Punto de Emisión, la Entidad o el Número ya no Corresponden al "
                                           "Comprobante Abierto, No se Registró Ningún Cambio !!"));
        EXPECT_FALSE(accept(QStringLiteral("Abrir")));
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(stored(loaded), loadedBefore);
        EXPECT_EQ(other ? stored(other) : QString(), otherBefore);
        EXPECT_EQ(q("select count(*) from [COMPROBA_PRIN]"), documents);
        EXPECT_EQ(form->action(), QStringLiteral("Abrir"));
    }
}

// Text typed in a line or a due date reaches the database as typed, whatever packet marks,
// quotes, escapes or Spanish letters it holds.
TEST_F(Accept, TextsTravelThroughThePacketsAsTyped)
{
    ASSERT_TRUE(openForm("RAAA"));
    const QStringList typed = {QStringLiteral("O'Brien"),           QStringLiteral("dijo \"sí\""),
                               QStringLiteral("a|b{c}d"),           QStringLiteral("50%1 %25 %7B"),
                               QStringLiteral("ñandú Ünico áéíóú"), QStringLiteral("null")};
    sale(QStringLiteral("T"));
    Rows lines, dues;
    for (int i = 0; i < typed.size(); ++i) {
        QStringList line(25);
        line[0] = QStringLiteral("ART");
        line[1] = QStringLiteral("ZA1");
        line[2] = article;
        line[3] = QStringLiteral("TORNILLO");
        line[4] = i == 0 ? QStringLiteral("4") : QStringLiteral("0");
        line[5] = QStringLiteral("25");
        line[7] = typed[i];
        lines << line;
        dues << QStringList{QString::number(i + 1), day.addDays(30 + i).toString(QStringLiteral("dd/MM/yyyy")),
                            i == 0 ? QStringLiteral("116") : QStringLiteral("1"), typed[i]};
    }
    grid("Arti_hoj_comp", lines);
    grid("Venc_hoj", dues);
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Nuevo")));
    const int key = q("select max(comp_rgt) from [COMPROBA_PRIN] where sucu_com = 'T'").toInt();
    const QStringList lineTexts =
        q(QStringLiteral("select string_agg(obse_coa, chr(10) order by item_coa) from [COMPARTI_PRIN] "
                         "where comp_rgt = %1")
              .arg(key))
            .split(QLatin1Char('\n'));
    const QStringList dueTexts =
        q(QStringLiteral("select string_agg(obse_coc, chr(10) order by item_coc) from [COMPVENC_PRIN] "
                         "where comp_rgt = %1")
              .arg(key))
            .split(QLatin1Char('\n'));
    ASSERT_EQ(lineTexts.size(), typed.size());
    ASSERT_EQ(dueTexts.size(), typed.size());
    for (int i = 0; i < typed.size(); ++i) {
        SCOPED_TRACE(typed[i].toStdString());
        EXPECT_EQ(lineTexts[i], typed[i].toUpper());
        EXPECT_EQ(dueTexts[i], typed[i].toUpper());
    }
}

TEST_F(Accept, AReceiptWritesItsApplicationsUnderAnApplicationDocument)
{
    ASSERT_TRUE(openForm("RAAA"));
    sale(QStringLiteral("F"));
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Nuevo")));
    const int invoice = q("select max(comp_rgt) from [COMPROBA_PRIN] where sucu_com = 'F'").toInt();

    // The invoice's instalment in "Debe" and the receipt's own (key 0: the receipt takes it) in
    // "Haber", as the panel's "Pegar" lays them out.
    receipt(QStringLiteral("F"), QStringLiteral("00000001"), QStringLiteral("121"),
            {cells(12, {{0, "ZFA"}, {4, "1"}, {6, "121"}, {11, QString::number(invoice)}}),
             cells(12, {{0, "ZRC"}, {4, "1"}, {7, "121"}, {11, "0"}})});
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Nuevo")));

    const int paid = saved(QStringLiteral("F"), QStringLiteral("ZRC00000001"));
    ASSERT_NE(paid, 0);
    const int applications =
        q(QStringLiteral("select comp_rgt_rela from [COMPROBA_DETA] where comp_rgt = %1").arg(paid)).toInt();
    ASSERT_NE(applications, 0);
    EXPECT_EQ(q(QStringLiteral("select tcom_com from [COMPROBA_PRIN] where comp_rgt = %1").arg(applications)),
              QStringLiteral("APV"));
    EXPECT_EQ(count("COMPRELA_VENC", paid), QStringLiteral("0"));
    EXPECT_EQ(q(QStringLiteral("select sum(impo_cow)::numeric(12,2)::text from [COMPRELA_VENC] where comp_rgt = %1 and "
                               "comp_rgt_rela = %2")
                    .arg(applications)
                    .arg(invoice)),
              QStringLiteral("121.00"));
    EXPECT_EQ(count("COMPVALO_PRIN", applications), QStringLiteral("0"));
    // Both instalments are cleared, and the customer's statement of the branch stands at zero with
    // nothing pending.
    EXPECT_EQ(pending(invoice), QStringLiteral("0.00"));
    EXPECT_EQ(pending(paid), QStringLiteral("0.00"));
    EXPECT_EQ(statement(QStringLiteral("F")), QStringLiteral("0.00|0"));

    // Saved again as it was opened, the receipt gives back what it paid before it pays it again.
    receipt(QStringLiteral("F"), QStringLiteral("00000001"), QStringLiteral("121"),
            {cells(12, {{0, "ZFA"}, {4, "1"}, {6, "121"}, {11, QString::number(invoice)}}),
             cells(12, {{0, "ZRC"}, {4, "1"}, {7, "121"}, {11, QString::number(paid)}})},
            QStringLiteral("Abrir"), paid);
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Abrir")));
    EXPECT_EQ(saved(QStringLiteral("F"), QStringLiteral("ZRC00000001")), paid);
    // Its application document is written again in place, under its key and number.
    EXPECT_EQ(q(QStringLiteral("select comp_rgt_rela from [COMPROBA_DETA] where comp_rgt = %1").arg(paid)).toInt(),
              applications);
    EXPECT_EQ(q("select count(*) from [COMPROBA_PRIN] where tcom_com = 'APV' and sucu_com = 'F'"), QStringLiteral("1"));
    EXPECT_EQ(
        q(QStringLiteral("select sum(impo_cow)::numeric(12,2)::text from [COMPRELA_VENC] where comp_rgt_rela = %1")
              .arg(invoice)),
        QStringLiteral("121.00"));
    EXPECT_EQ(pending(invoice), QStringLiteral("0.00"));
    EXPECT_EQ(pending(paid), QStringLiteral("0.00"));
    EXPECT_EQ(statement(QStringLiteral("F")), QStringLiteral("0.00|0"));
}

// An environment at this version that an earlier build maintained: the liquidation's counters
// still smallint, the value egress still delivered as an egress, neither the application check
// nor the packet types, no views or triggers over the narrowed columns, and no mark of its
// server side. The login of whoever may run the console, or the console's run, brings all of it
// to this program's definitions, and a receipt that applies an invoice is saved again.
class EarlierBuild : public Accept {
protected:
    void SetUp() override
    {
        Accept::SetUp();
        ASSERT_TRUE(home.isValid());
        oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        secrets::setStore(&keyring);
        ASSERT_TRUE(writeSetting("MB", "SQL"));
        run("insert into [PARAMETR_PRIN] (usua_rgt) select 0 where not exists (select 1 from [PARAMETR_PRIN])");
        run("update [PARAMETR_PRIN] set vers_par = '2.05'");
        ASSERT_TRUE(dropViewsAndTriggers(Cnx_prin));
        for (const QString& sql : older::narrowAt205)
            run(sql);
        run("drop function controlaaplicacion");
        run("drop type comparti_fila");
        run("drop type comparti_paso");
        run("drop schema if exists mantenimiento cascade");
        run("insert into [TIPOCOMP_PRIN] (tcom_tcm, nomb_tcm, atcm_tcm, alte_tcm) values ('EGV', 'EGRESO DE VALORES', "
            "'EVB', '23')");
        run("insert into [TIPOCOMP_DETA] (tcom_rgt, tipo_tcd_movi) select tcom_rgt, 'E' from [TIPOCOMP_PRIN] "
            "where tcom_tcm = 'EGV'");
        ASSERT_EQ(serverSideAge(), ServerSideAge::Older);
    }
    void TearDown() override
    {
        login.reset();
        pump();
        startHooks() = StartHooks();
        setCommandLine({});
        secrets::setStore(nullptr);
        qputenv("XDG_CONFIG_HOME", oldConfig);
        Accept::TearDown();
    }

    // The start form on this environment, the user's name and password typed, "Ingresar".
    void logInAs(const QString& user) { login = logInThroughStart(frame.get(), testDatabase(), user); }
    QString held()
    {
        return q("select string_agg(column_name || ' ' || data_type, ',' order by column_name) from "
                 "information_schema.columns where table_name = 'liquidac_aran' and column_name like 'secu_lia%'")
               + QLatin1Char('|')
               + q("select d.tipo_tcd_movi from [TIPOCOMP_DETA] d join [TIPOCOMP_PRIN] t on t.tcom_rgt = d.tcom_rgt "
                   "where t.tcom_tcm = 'EGV'")
               + QLatin1Char('|') + q("select count(*) from pg_proc where proname = 'controlaaplicacion'")
               + QLatin1Char('|')
               + q("select count(*) from pg_type where typname in ('comparti_fila', 'comparti_paso')");
    }
    static inline const QString earlier = QStringLiteral("secu_lia smallint,secu_lia_rela smallint|E|0|0");
    static inline const QString current = QStringLiteral("secu_lia integer,secu_lia_rela integer|I|1|2");

    // A sale of 121 and a receipt that applies it, saved through the form.
    void receiptApplyingASale()
    {
        ASSERT_TRUE(openForm("RAAA"));
        sale(QStringLiteral("F"));
        scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
        ASSERT_TRUE(accept(QStringLiteral("Nuevo")));
        const int invoice = q("select max(comp_rgt) from [COMPROBA_PRIN] where sucu_com = 'F'").toInt();
        receipt(QStringLiteral("F"), QStringLiteral("00000001"), QStringLiteral("121"),
                {cells(12, {{0, "ZFA"}, {4, "1"}, {6, "121"}, {11, QString::number(invoice)}}),
                 cells(12, {{0, "ZRC"}, {4, "1"}, {7, "121"}, {11, "0"}})});
        scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
        ASSERT_TRUE(accept(QStringLiteral("Nuevo")));
        EXPECT_EQ(pending(invoice), QStringLiteral("0.00"));
        EXPECT_EQ(statement(QStringLiteral("F")), QStringLiteral("0.00|0"));
    }

    QTemporaryDir home;
    QByteArray oldConfig;
    mail::MemoryPasswordStore keyring;
    std::unique_ptr<StartForm> login;
};

TEST_F(EarlierBuild, TheLoginOfWhoMayRunTheConsoleBringsItUpAndTellsTheOthersWhoCan)
{
    const QString ana = addUser("ANA", "CLAVE", "5");
    const QString boss = addUser("JEFE", "CLAVE", "9");
    const auto logins = [this](const QString& user) {
        return q(QStringLiteral("select count(*) from [ACCESOS_PRIN] where usua_rgt = %1").arg(user));
    };
    const QString told = QStringLiteral(
        "Atención, los Objetos del Servidor de su Entorno (Criterios de Búsqueda, Vistas, Procedimientos "
        "Almacenados y Procesos Desencadenados) Corresponden a una Edición Anterior de su Sistema !!\n");
    // A clerk is told who can bring it up, and stays out of it.
    scriptedUi().expect(told
                        + QStringLiteral("Solicite al Administrador del Sistema que Ingrese para Actualizarlos, "
                                         "o que Ejecute VERIFICACIÓN Y COMPACTADO DE ENTORNO con Criterios de "
                                         "Búsqueda, Vistas, Procedimientos Almacenados y Procesos "
                                         "Desencadenados Tildados !!"));
    logInAs(QStringLiteral("ANA"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(logins(ana), QStringLiteral("0"));
    EXPECT_EQ(held(), earlier);

    // The administrator is asked; declining, he is told which run of the console does it and
    // goes on into the environment as it is.
    const QString asked = told
                          + QStringLiteral("Desea Actualizarlos Ahora ??\nMientras se Actualizan, las "
                                           "Grabaciones de los Demás Puestos Aguardan");
    scriptedUi().expect(asked, Answer::Cancel);
    scriptedUi().expect(QStringLiteral("Podrá Actualizarlos Ejecutando VERIFICACIÓN Y COMPACTADO DE ENTORNO con "
                                       "Criterios de Búsqueda, Vistas, Procedimientos Almacenados y Procesos "
                                       "Desencadenados Tildados !!"));
    logInAs(QStringLiteral("JEFE"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(logins(boss), QStringLiteral("1"));
    EXPECT_EQ(held(), earlier);

    // Accepting, the rebuild runs before his session opens.
    scriptedUi().expect(asked, Answer::Ok);
    scriptedUi().expect(QStringLiteral("Mantenimiento Exitoso !!"));
    logInAs(QStringLiteral("JEFE"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(logins(boss), QStringLiteral("2"));
    EXPECT_EQ(held(), current);
    EXPECT_EQ(serverSideAge(), ServerSideAge::Current);
    receiptApplyingASale();
}

// Another build's server side where this program's never was, told from this program's by its
// edition. A later one is left as it is: clerk and administrator are told to renew this
// workstation and go on, the console refuses to run. An earlier one is brought up at the
// administrator's login.
TEST_F(EarlierBuild, AnotherBuildsServerSideIsLaterOrEarlierByItsEdition)
{
    const QString ana = addUser("ANA", "CLAVE", "5");
    const QString boss = addUser("JEFE", "CLAVE", "9");
    const auto logins = [this](const QString& user) {
        return q(QStringLiteral("select count(*) from [ACCESOS_PRIN] where usua_rgt = %1").arg(user));
    };
    // The marks' table as a build leaves it, this program's mark taken out.
    ASSERT_TRUE(Marc_ent(Cnx_prin, false));
    run(QStringLiteral("delete from %1").arg(serverSideMarksTable()));
    run(QStringLiteral("insert into %1 (marc_mar, edic_mar, vige_mar) values ('otra', %2, 1)")
            .arg(serverSideMarksTable())
            .arg(ServerSideEdition + 1));
    const QString later = QStringLiteral(
        "Atención, los Objetos del Servidor de su Entorno (Criterios de Búsqueda, Vistas, Procedimientos "
        "Almacenados y Procesos Desencadenados) Corresponden a una Edición Posterior de su Sistema !!\nRenueve el "
        "Sistema de Este Puesto para Acceder Correctamente, Desde Este Puesto No Pueden Actualizarse !!");
    for (const auto& [user, key] : {std::pair{"ANA", ana}, {"JEFE", boss}}) {
        SCOPED_TRACE(user);
        scriptedUi().expect(later);
        logInAs(QLatin1String(user));
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(logins(key), QStringLiteral("1"));
        EXPECT_EQ(held(), earlier);
    }
    // Closing the console is no end of a session here.
    inicio().loggedIn = false;
    auto* console = open(new FrmMANT);
    choose(console, QStringLiteral("Nuevo"));
    scriptedUi().expect(later);
    choose(console, QStringLiteral("Aceptar"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(console->action(), QStringLiteral("Nuevo"));
    console->Cier_frm(CloseReason::Program);
    pump();
    EXPECT_EQ(held(), earlier);
    EXPECT_EQ(serverSideAge(), ServerSideAge::Newer);

    run(QStringLiteral("update %1 set edic_mar = %2").arg(serverSideMarksTable()).arg(ServerSideEdition - 1));
    EXPECT_EQ(serverSideAge(), ServerSideAge::Older);
    scriptedUi().expectAny(Answer::Ok);
    scriptedUi().expect(QStringLiteral("Mantenimiento Exitoso !!"));
    logInAs(QStringLiteral("JEFE"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_TRUE(scriptedUi()
                    .shown()
                    .value(scriptedUi().shown().size() - 2)
                    .text.contains(QStringLiteral("Corresponden a una Edición Anterior")));
    EXPECT_EQ(held(), current);
    EXPECT_EQ(serverSideAge(), ServerSideAge::Current);
}

// A console run of some parts leaves no mark of a whole build: the administrator is still asked
// to bring the rest up. Over this program's whole build, such a run leaves it standing.
TEST_F(EarlierBuild, AConsoleRunOfSomePartsIsNoWholeBuild)
{
    addUser("JEFE", "CLAVE", "9");
    const auto viewsOnly = [this] {
        auto* console = open(new FrmMANT);
        choose(console, QStringLiteral("Nuevo"));
        for (const char* name : {"Indi_trb", "Stpr_trb", "Trgr_trb"})
            find<QCheckBox>(console, name)->setChecked(false);
        ASSERT_TRUE(find<QCheckBox>(console, "View_trb")->isChecked());
        scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
        choose(console, QStringLiteral("Aceptar"));
        EXPECT_TRUE(scriptedUi().allShown());
        console->Cier_frm(CloseReason::Program);
        pump();
    };
    viewsOnly();
    EXPECT_EQ(serverSideAge(), ServerSideAge::Older);
    scriptedUi().expectAny(Answer::Ok);
    scriptedUi().expect(QStringLiteral("Mantenimiento Exitoso !!"));
    logInAs(QStringLiteral("JEFE"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(held(), current);
    EXPECT_EQ(serverSideAge(), ServerSideAge::Current);
    inicio().loggedIn = false;
    viewsOnly();
    EXPECT_EQ(serverSideAge(), ServerSideAge::Current);
}

// A receipt delivered on the cash condition goes on the current-account one at the first rebuild;
// a cash condition the administrator sets on it afterwards stays through every later rebuild.
TEST_F(EarlierBuild, ACashConditionSetOnADeliveredReceiptStaysThroughEveryRebuild)
{
    run("insert into [CONDPAGO_PRIN] (cond_cnd, nomb_cnd, tipo_cnd) select '0001', 'CONTADO', 'I' where not exists "
        "(select 1 from [CONDPAGO_PRIN] where cond_cnd = '0001')");
    const QString receipt = type("REC", "RECIBO", "COV", -1, QString());
    run(QStringLiteral("update [TIPOCOMP_PRIN] set alte_tcm = '7' where tcom_rgt = %1").arg(receipt));
    for (const char* table : {"TIPOCOMP_CONT", "TIPOCOMP_EXIS"})
        run(QStringLiteral("insert into [%1] (tcom_rgt) select %2 where not exists (select 1 from [%1] where tcom_rgt "
                           "= %2)")
                .arg(QLatin1String(table), receipt));
    run(QStringLiteral("update [TIPOCOMP_DETA] set cond_tcd_forz = 1, cond_rgt = (select cond_rgt from "
                       "[CONDPAGO_PRIN] where cond_cnd = '0001') where tcom_rgt = %1")
            .arg(receipt));
    const auto condition = [&] {
        return q(QStringLiteral("select c.cond_cnd || '|' || d.cond_tcd_forz from [TIPOCOMP_DETA] d join "
                                "[CONDPAGO_PRIN] c on c.cond_rgt = d.cond_rgt where d.tcom_rgt = %1")
                     .arg(receipt));
    };
    const auto rebuild = [this] {
        auto* console = open(new FrmMANT);
        choose(console, QStringLiteral("Nuevo"));
        scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
        choose(console, QStringLiteral("Aceptar"));
        EXPECT_TRUE(scriptedUi().allShown());
        console->Cier_frm(CloseReason::Program);
        pump();
    };
    rebuild();
    EXPECT_EQ(condition(), QStringLiteral("0005|1"));

    Form* types = openCode("RXDD", "FrmTCOM");
    ASSERT_TRUE(types);
    openRecord(types, QStringLiteral("Abrir"), "Tcom_trb", QStringLiteral("REC"));
    ASSERT_TRUE(types->Datos()->isEnabled());
    Sele_cbx(combo(types, "Cond_cbx"), cashCondition);
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    MasterFormTest::accept(types);
    EXPECT_TRUE(types->atRest());
    types->Cier_frm(CloseReason::Program);
    pump();
    ASSERT_EQ(condition(), QStringLiteral("ZA02|1"));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        rebuild();
        EXPECT_EQ(condition(), QStringLiteral("ZA02|1"));
    }
}

TEST_F(EarlierBuild, TheConsolesRunBringsItUp)
{
    auto* console = open(new FrmMANT);
    choose(console, QStringLiteral("Nuevo"));
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    choose(console, QStringLiteral("Aceptar"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_TRUE(console->atRest());
    console->Cier_frm(CloseReason::Program);
    pump();
    EXPECT_EQ(held(), current);
    EXPECT_EQ(serverSideAge(), ServerSideAge::Current);
    receiptApplyingASale();
}

// What a receipt may apply to an instalment: between zero and what is pending on it when the
// receipt is saved. Past it, on the wrong side, negative, or after another receipt gathered
// before it paid the same instalment, the receipt is refused naming the instalment, and nothing of
// it is stored.
TEST_F(Accept, AReceiptAppliesNoMoreThanIsPendingWhenItIsSaved)
{
    ASSERT_TRUE(openForm("RAAA"));
    sale(QStringLiteral("G"));
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Nuevo")));
    const int invoice = q("select max(comp_rgt) from [COMPROBA_PRIN] where sucu_com = 'G'").toInt();
    const QString invoiceName =
        QStringLiteral("ZFA 0001-")
        + q(QStringLiteral("select nume_com from [COMPROBA_PRIN] where comp_rgt = %1").arg(invoice));
    const auto lines = [invoice](const char* onInvoice, const char* own, bool wrongSide = false) {
        return Rows{cells(12, {{0, "ZFA"}, {4, "1"}, {wrongSide ? 7 : 6, onInvoice}, {11, QString::number(invoice)}}),
                    cells(12, {{0, "ZRC"}, {4, "1"}, {wrongSide ? 6 : 7, own}, {11, "0"}})};
    };
    const auto refused = [&](const QString& pendingText, const QString& applied) {
        return QStringLiteral("El Comprobante %1 (Cuota 1) Tiene Pendiente %2 y No Admite una Aplicación de %3, "
                              "No se Registró Ningún Cambio !!")
            .arg(invoiceName, pendingText, applied);
    };
    struct Case {
        const char* what;
        Rows applied;
        const char* total;
        QString told;
    };
    const Case cases[] = {
        {"the invoice in Haber, its own line in Debe", lines("121", "121", true), "121", refused("121,00", "-121,00")},
        {"a negative amount", lines("-5", "-5"), "5", refused("121,00", "-5,00")},
        {"more than is pending", lines("150", "150"), "150", refused("121,00", "150,00")},
    };
    const QString before = q("select count(*) from [COMPROBA_PRIN]");
    for (const Case& c : cases) {
        receipt(QStringLiteral("G"), QStringLiteral("00000001"), QLatin1String(c.total), c.applied);
        scriptedUi().expect(c.told);
        EXPECT_FALSE(accept(QStringLiteral("Nuevo"))) << c.what;
        EXPECT_EQ(q("select count(*) from [COMPROBA_PRIN]"), before) << c.what;
        EXPECT_EQ(pending(invoice), QStringLiteral("121.00")) << c.what;
        EXPECT_EQ(form->action(), QStringLiteral("Nuevo")) << c.what;
    }

    // Two windows used in turn: receipt B gathers the instalment with the panel's "Pegar" before
    // receipt A, gathered the same way, is saved; B confirmed after it is refused with nothing
    // pending, and the invoice and the statement stand at zero, not at -121.
    inicio().Sucu_par = QStringLiteral("G");
    run(QStringLiteral("insert into [TIPOCOMP_RELA] (tcom_rgt, tcom_rgt_rela, punt_tcr, requ_tcr_auto, pega_tcr) "
                       "select r.tcom_rgt, f.tcom_rgt, 0, 0, 1 from [TIPOCOMP_PRIN] r, [TIPOCOMP_PRIN] f "
                       "where r.tcom_tcm = 'ZRC' and f.tcom_tcm = 'ZFA'"));
    const auto pasted = [&](const QString& number) {
        receipt(QStringLiteral("G"), number, QStringLiteral("121"), {});
        set("Pant_fij", QStringLiteral("VAL,APL,REL,DAT,CON,"));
        set("Ccte_trb", QStringLiteral("-1"));
        form->findChild<GeneApplications*>()->Apli_cmd(QStringLiteral("Pegar"));
        Rows gathered;
        const auto* l = find<QTreeWidget>(form, "Apli_lvw");
        for (int i = 0; i < l->topLevelItemCount(); ++i) {
            QStringList row;
            for (int c = 0; c < l->columnCount(); ++c)
                row << l->topLevelItem(i)->text(c);
            gathered << row;
        }
        return gathered;
    };
    const Rows gatheredByB = pasted(QStringLiteral("00000003"));
    ASSERT_EQ(gatheredByB.size(), 2);
    EXPECT_EQ(gatheredByB[0].mid(ApliCol::Debe, 2), (QStringList{QStringLiteral("121,00"), QString()}));
    EXPECT_EQ(gatheredByB[1].mid(ApliCol::Debe, 2), (QStringList{QString(), QStringLiteral("121,00")}));
    // The receipt's figures are given again after the paste, which computes the totals anew.
    receipt(QStringLiteral("G"), QStringLiteral("00000002"), QStringLiteral("121"), pasted(QStringLiteral("00000002")));
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Nuevo")));
    EXPECT_EQ(pending(invoice), QStringLiteral("0.00"));
    receipt(QStringLiteral("G"), QStringLiteral("00000003"), QStringLiteral("121"), gatheredByB);
    scriptedUi().expect(refused(QStringLiteral("0,00"), QStringLiteral("121,00")));
    EXPECT_FALSE(accept(QStringLiteral("Nuevo")));
    EXPECT_EQ(saved(QStringLiteral("G"), QStringLiteral("ZRC00000003")), 0);
    EXPECT_EQ(pending(invoice), QStringLiteral("0.00"));
    EXPECT_EQ(statement(QStringLiteral("G")), QStringLiteral("0.00|0"));
    // The next receipt is offered nothing of the invoice: only its own line.
    const Rows next = pasted(QStringLiteral("00000004"));
    ASSERT_EQ(next.size(), 1);
    EXPECT_EQ(next[0][ApliCol::Tipo], QStringLiteral("ZRC"));
}

// Every kind of document that applies is held to what is pending: a payment order, a credit
// note and an application document past the invoice's 121 are refused as a receipt is, and one
// within it is saved and lowers it.
TEST_F(Accept, EveryKindThatAppliesIsHeldToWhatIsPending)
{
    ASSERT_TRUE(openForm("RAAA"));
    sale(QStringLiteral("H"));
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Nuevo")));
    const int invoice = q("select max(comp_rgt) from [COMPROBA_PRIN] where sucu_com = 'H'").toInt();
    const QString told =
        QStringLiteral("El Comprobante ZFA 0001-%1 (Cuota 1) Tiene Pendiente 121,00 y No Admite una "
                       "Aplicación de 200,00, No se Registró Ningún Cambio !!")
            .arg(q(QStringLiteral("select nume_com from [COMPROBA_PRIN] where comp_rgt = %1").arg(invoice)));
    type("APC", "APLICACION DE PAGO", "APC", 0, "NZAX");
    const QString payment = type("ZOP", "ORDEN DE PAGO", "PAC", -1, QString());
    const QString note = type("ZNC", "NOTA DE CREDITO A", "MNV", -1, QString());
    const QString application = type("ZAL", "APLICACION", "APV", 0, QString());
    const auto onInvoice = [invoice](const char* amount) {
        return cells(12, {{0, "ZFA"}, {4, "1"}, {6, amount}, {11, QString::number(invoice)}});
    };
    struct Kind {
        const char* area;
        const char* code;
        const char* name;
        QString key;
    };
    const Kind kinds[] = {{"PAC", "ZOP", "ORDEN DE PAGO", payment},
                          {"MNV", "ZNC", "NOTA DE CREDITO A", note},
                          {"APV", "ZAL", "APLICACION", application}};
    for (const Kind& k : kinds) {
        // A payment order's application document holds no values: its lines balance, the
        // order's own line beside the invoice's, as the paste gives them.
        Rows lines{onInvoice("200")};
        if (QLatin1String(k.area) == QLatin1String("PAC"))
            lines << cells(12, {{0, QLatin1String(k.code)}, {4, "1"}, {7, "200"}, {11, "0"}});
        receipt(QStringLiteral("H"), QStringLiteral("00000001"), QStringLiteral("200"), lines);
        set("Atcm_fij", QLatin1String(k.area));
        choice("Txxx_cbx", QLatin1String(k.name), QLatin1String(k.code));
        set("Tcom_rgx", k.key);
        scriptedUi().expect(told);
        EXPECT_FALSE(accept(QStringLiteral("Nuevo"))) << k.code;
        EXPECT_EQ(saved(QStringLiteral("H"), QLatin1String(k.code) + QStringLiteral("00000001")), 0) << k.code;
        EXPECT_EQ(pending(invoice), QStringLiteral("121.00")) << k.code;
    }
    receipt(QStringLiteral("H"), QStringLiteral("00000001"), QStringLiteral("21"), {onInvoice("21")});
    set("Atcm_fij", QStringLiteral("MNV"));
    choice("Txxx_cbx", QStringLiteral("NOTA DE CREDITO A"), QStringLiteral("ZNC"));
    set("Tcom_rgx", note);
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Nuevo")));
    EXPECT_EQ(pending(invoice), QStringLiteral("100.00"));
}

// Two workstations apply the same instalment at once: the other one's save holds the lock and
// pays the 121 while this one waits for it; this one, let in after that commit, is refused with
// nothing pending and stores nothing.
TEST_F(Accept, OfTwoReceiptsPayingOneInstalmentAtOnceTheSecondIsRefused)
{
    ASSERT_TRUE(openForm("RAAA"));
    sale(QStringLiteral("J"));
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Nuevo")));
    const int invoice = q("select max(comp_rgt) from [COMPROBA_PRIN] where sucu_com = 'J'").toInt();
    const QString number = q(QStringLiteral("select nume_com from [COMPROBA_PRIN] where comp_rgt = %1").arg(invoice));
    receipt(QStringLiteral("J"), QStringLiteral("00000001"), QStringLiteral("121"),
            {cells(12, {{0, "ZFA"}, {4, "1"}, {6, "121"}, {11, QString::number(invoice)}}),
             cells(12, {{0, "ZRC"}, {4, "1"}, {7, "121"}, {11, "0"}})});

    SaveUnderWay other;
    ASSERT_TRUE(
        other.start({QStringLiteral("select compapli_actu(%1, '{%2|1|121}')").arg(invoice + 100000).arg(invoice)}));
    scriptedUi().expect(QStringLiteral("El Comprobante ZFA 0001-%1 (Cuota 1) Tiene Pendiente 0,00 y No Admite una "
                                       "Aplicación de 121,00, No se Registró Ningún Cambio !!")
                            .arg(number));
    EXPECT_FALSE(accept(QStringLiteral("Nuevo")));
    EXPECT_TRUE(other.committed());
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(saved(QStringLiteral("J"), QStringLiteral("ZRC00000001")), 0);
    EXPECT_EQ(
        q(QStringLiteral("select sum(impo_cow)::numeric(12,2)::text from [COMPRELA_VENC] where comp_rgt_rela = %1")
              .arg(invoice)),
        QStringLiteral("121.00"));
    EXPECT_EQ(pending(invoice), QStringLiteral("0.00"));
}

// A receipt opened again while another workstation's save moves its cheque on: that save holds the
// lock and moves the cheque while this one waits for it; let in after that commit, the re-save is
// refused by the writer that would clear the receipt, as its opening refuses it, and nothing of
// the receipt is written. While its cheque stands where the receipt left it, it is written again.
TEST_F(Accept, AReceiptWhoseChequeMovesOnWhileItsSaveWaitsIsRefusedAndWritesNothing)
{
    ASSERT_TRUE(openForm("RAAA"));
    const auto withCheque = [&](const QString& action, int key, const QString& value) {
        receipt(QStringLiteral("N"), QStringLiteral("00000001"), QStringLiteral("50"), {}, action, key);
        list("Valo_lvw", {cells(19, {{0, "I"}, {1, "CH"}, {5, "91"}, {10, "50"}, {17, value}})});
    };
    withCheque(QStringLiteral("Nuevo"), 0, QString());
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Nuevo")));
    const int paid = saved(QStringLiteral("N"), QStringLiteral("ZRC00000001"));
    const QString cheque = q(QStringLiteral("select valo_rgt from [COMPVALO_PRIN] where comp_rgt = %1").arg(paid));
    ASSERT_FALSE(cheque.isEmpty());
    // The cheque's count and its lines, each as "document:occurrence".
    const auto moves = [&] {
        return q(QStringLiteral("select d.ocur_vad || '|' || string_agg(l.comp_rgt || ':' || l.ocur_cov, ' ' order by "
                                "l.ocur_cov) from [VALORES_DETA] d join [COMPVALO_PRIN] l on l.valo_rgt = d.valo_rgt "
                                "where d.valo_rgt = %1 group by d.ocur_vad")
                     .arg(cheque));
    };
    const QString alone = QStringLiteral("1|%1:1").arg(paid);
    ASSERT_EQ(moves(), alone);
    withCheque(QStringLiteral("Abrir"), paid, cheque);
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Abrir")));
    ASSERT_EQ(moves(), alone);

    // The other workstation's deposit, whose line goes in under its own key.
    const int deposit = paid + 100000;
    SaveUnderWay other;
    ASSERT_TRUE(other.start(
        {QStringLiteral("select compvalo_actu(%1, '{P|CH|||91||0|0|P|50|||||||%2|}')").arg(deposit).arg(cheque)}));
    withCheque(QStringLiteral("Abrir"), paid, cheque);
    scriptedUi().expect(QStringLiteral("Al Menos Un Valor Posee Movimiento Posterior !!"));
    EXPECT_FALSE(accept(QStringLiteral("Abrir")));
    EXPECT_TRUE(other.committed());
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(moves(), QStringLiteral("2|%1:1 %2:2").arg(paid).arg(deposit));
    EXPECT_EQ(form->action(), QStringLiteral("Abrir"));
}

// A document that others apply, saved again, cancelled or deleted under them: whatever its kind,
// each instalment another document pays must still exist and hold what is paid on it, or the
// save is refused naming the document that pays it (a receipt or payment order, not its
// application document), and nothing of it is stored.
TEST_F(Accept, ADocumentOthersApplyKeepsWhatTheyPayOrIsRefused)
{
    ASSERT_TRUE(openForm("RAAA"));
    type("APC", "APLICACION DE PAGO", "APC", 0, "NZAX");
    const QString receiptType = q("select tcom_rgt from [TIPOCOMP_PRIN] where tcom_tcm = 'ZRC'");
    const QString paymentType = type("ZOP", "ORDEN DE PAGO", "PAC", -1, QString());
    struct Kind {
        const char *area, *code, *name;
        int sign;
        QString key;
        const char *payerArea, *payer, *payerName;
        QString payerKey;
    };
    const Kind kinds[] = {
        {"MNV", "ZFA", "FACTURA A", 1, invoiceType, "COV", "ZRC", "RECIBO", receiptType},
        {"MNV", "ZND", "NOTA DE DEBITO", 1, type("ZND", "NOTA DE DEBITO", "MNV", 1, "NZND"), "COV", "ZRC", "RECIBO",
         receiptType},
        {"MNV", "ZNC", "NOTA DE CREDITO", -1, type("ZNC", "NOTA DE CREDITO", "MNV", -1, "NZNC"), "COV", "ZRC", "RECIBO",
         receiptType},
        {"MNC", "ZFC", "FACTURA DE COMPRA", 1, type("ZFC", "FACTURA DE COMPRA", "MNC", 1, "NZFC"), "PAC", "ZOP",
         "ORDEN DE PAGO", paymentType},
    };
    const QString saved = QStringLiteral(", No se Registró Ningún Cambio !!");
    struct Scenario {
        const char* what;
        QStringList dues; // the instalments it is saved with
        int paid;         // the instalment the other document pays whole
        QString action;
        QStringList again; // the instalments it is saved again with ("Abrir")
        QString told;      // %1 the document, %2 the one that pays it; "" when it is saved
        const char* pending;
    };
    const Scenario scenarios[] = {
        {"lowered below what is paid",
         {"121"},
         1,
         QStringLiteral("Abrir"),
         {"100"},
         QStringLiteral("La Cuota 1 del Comprobante %1 Tiene Aplicados 121,00 por el Comprobante %2 y Sería de 100,00")
             + saved,
         nullptr},
        {"the instalment paid gone",
         {"60", "61"},
         2,
         QStringLiteral("Abrir"),
         {"121"},
         QStringLiteral("La Cuota 2 del Comprobante %1 Tiene Aplicados 61,00 por el Comprobante %2 y Dejaría de "
                        "Existir")
             + saved,
         nullptr},
        {"saved again as it was", {"60", "61"}, 2, QStringLiteral("Abrir"), {"60", "61"}, QString(), "60.00;0.00"},
        {"raised", {"121"}, 1, QStringLiteral("Abrir"), {"150"}, QString(), "29.00"},
        {"cancelled",
         {"121"},
         1,
         QStringLiteral("Anular"),
         {},
         QStringLiteral("Comprobante APLICADO EN %2 !!"),
         nullptr},
        {"deleted",
         {"121"},
         1,
         QStringLiteral("Eliminar"),
         {},
         QStringLiteral("Comprobante APLICADO EN %2 !!"),
         nullptr},
    };
    const auto document = [&](const Kind& k, const QString& action, const QString& number, int key,
                              const QStringList& dues) {
        sale(QStringLiteral("K"), action, number, key);
        set("Atcm_fij", QLatin1String(k.area));
        choice("Txxx_cbx", QLatin1String(k.name), QLatin1String(k.code));
        set("Tcom_rgx", k.key);
        Rows grid;
        Decimal total;
        for (qsizetype i = 0; i < dues.size(); ++i) {
            grid << QStringList{QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')),
                                day.addDays(30 * int(i + 1)).toString(QStringLiteral("dd/MM/yyyy")), dues[i],
                                QString()};
            total += Valr_mon(dues[i]);
        }
        this->grid("Venc_hoj", grid);
        set("Tota_trb", total.toString(2));
    };
    // The document as stored: its instalments (amount and pending), its total and what is applied to it.
    const auto stored = [&](int key) {
        return q(QStringLiteral("select concat_ws('|', (select string_agg(impo_coc::numeric(12,2) || ':' || "
                                "pend_coc::numeric(12,2), ';' order by item_coc) from [COMPVENC_PRIN] where "
                                "comp_rgt = %1), (select tota_coi from [COMPROBA_IMPO] where comp_rgt = %1), "
                                "(select anul is null from [COMPROBA_PRIN] where comp_rgt = %1), (select "
                                "sum(impo_cow) from [COMPRELA_VENC] where comp_rgt_rela = %1 and comp_rgt <> %1))")
                     .arg(key));
    };
    int payers = 0;
    for (const Kind& k : kinds)
        for (const Scenario& s : scenarios) {
            SCOPED_TRACE(std::string(k.code) + ", " + s.what);
            document(k, QStringLiteral("Nuevo"), QStringLiteral("00000000"), 0, s.dues);
            scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
            ASSERT_TRUE(accept(QStringLiteral("Nuevo")));
            const int key = q(QStringLiteral("select max(comp_rgt) from [COMPROBA_PRIN] where sucu_com = 'K' and "
                                             "tcom_com = '%1'")
                                  .arg(QLatin1String(k.code)))
                                .toInt();
            const QString number =
                q(QStringLiteral("select nume_com from [COMPROBA_PRIN] where comp_rgt = %1").arg(key));

            // Another workstation pays the instalment whole, on the side its sign shows it.
            const QString amount = s.dues[s.paid - 1];
            const QString payerNumber = QStringLiteral("%1").arg(++payers, 8, 10, QLatin1Char('0'));
            Rows pays{cells(12, {{0, QLatin1String(k.code)},
                                 {4, QString::number(s.paid)},
                                 {k.sign > 0 ? 6 : 7, amount},
                                 {11, QString::number(key)}})};
            // A payment order's application document holds no values: its lines balance, the
            // order's own line beside the one it pays.
            if (QLatin1String(k.payerArea) == QLatin1String("PAC"))
                pays << cells(12, {{0, QLatin1String(k.payer)}, {4, "1"}, {k.sign > 0 ? 7 : 6, amount}, {11, "0"}});
            receipt(QStringLiteral("K"), payerNumber, amount, pays);
            set("Atcm_fij", QLatin1String(k.payerArea));
            choice("Txxx_cbx", QLatin1String(k.payerName), QLatin1String(k.payer));
            set("Tcom_rgx", k.payerKey);
            scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
            ASSERT_TRUE(accept(QStringLiteral("Nuevo")));
            const QString before = stored(key);
            const QString documents = q("select count(*) from [COMPROBA_PRIN]");

            document(k, s.action, number, key, s.action == QLatin1String("Abrir") ? s.again : s.dues);
            if (s.told.isEmpty()) {
                scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
                ASSERT_TRUE(accept(s.action));
                EXPECT_EQ(q(QStringLiteral("select string_agg(pend_coc::numeric(12,2)::text, ';' order by item_coc) "
                                           "from [COMPVENC_PRIN] where comp_rgt = %1")
                                .arg(key)),
                          QLatin1String(s.pending));
                continue;
            }
            scriptedUi().expect(
                QString(s.told)
                    .replace(QStringLiteral("%1"), QStringLiteral("%1 0001-%2").arg(QLatin1String(k.code), number))
                    .replace(QStringLiteral("%2"), QLatin1String(k.payer) + QLatin1Char(' ') + payerNumber));
            EXPECT_FALSE(accept(s.action));
            EXPECT_TRUE(scriptedUi().allShown());
            EXPECT_EQ(stored(key), before);
            EXPECT_EQ(q("select count(*) from [COMPROBA_PRIN]"), documents);
            EXPECT_EQ(form->action(), s.action);
        }
}

// An application is refused unless the instalment it names exists, in a document that stands
// and not cancelled, whatever moved it: another workstation's cancel or delete, an instalment the
// document no longer has, or the note's own instalment that its total of 0,00 no longer gives.
TEST_F(Accept, AnApplicationNeedsItsInstalmentInADocumentThatStands)
{
    ASSERT_TRUE(openForm("RAAA"));
    const QString note = type("ZNC", "NOTA DE CREDITO A", "MNV", -1, QString());
    const auto invoice = [&] {
        sale(QStringLiteral("L"));
        scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
        EXPECT_TRUE(accept(QStringLiteral("Nuevo")));
        return q("select max(comp_rgt) from [COMPROBA_PRIN] where sucu_com = 'L' and tcom_com = 'ZFA'").toInt();
    };
    const auto name = [](int key) {
        return q(QStringLiteral("select rtrim(tcom_com) || ' ' || coalesce(nullif(rtrim(punt_com), '') || '-', '') || "
                                "nume_com from [COMPROBA_PRIN] where comp_rgt = %1")
                     .arg(key));
    };
    // The invoice removed by "Anular" or "Eliminar" on its own form.
    const auto removed = [&](const QString& action) {
        const int key = invoice();
        sale(QStringLiteral("L"), action,
             q(QStringLiteral("select nume_com from [COMPROBA_PRIN] where comp_rgt = %1").arg(key)), key);
        scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
        EXPECT_TRUE(accept(action));
        return key;
    };
    const int kept = invoice();
    const int cancelled = removed(QStringLiteral("Anular"));
    const int deleted = removed(QStringLiteral("Eliminar"));
    const auto line = [](const char* type, int item, const char* amount, int key) {
        return cells(12, {{0, QLatin1String(type)},
                          {4, QString::number(item)},
                          {6, QLatin1String(amount)},
                          {11, QString::number(key)}});
    };
    const QString nothing = QStringLiteral(", No se Registró Ningún Cambio !!");
    struct Case {
        const char* what;
        Rows lines;
        QString told;
    };
    const Case cases[] = {
        {"an instalment the invoice has not",
         {line("ZFA", 2, "50", kept)},
         QStringLiteral("El Comprobante %1 No Tiene Cuota 2 y No Admite una Aplicación de 50,00").arg(name(kept))
             + nothing},
        {"a cancelled invoice",
         {line("ZFA", 1, "50", cancelled)},
         QStringLiteral("El Comprobante %1 Está Anulado y No Admite una Aplicación de 50,00").arg(name(cancelled))
             + nothing},
        {"a deleted invoice",
         {line("ZFA", 1, "50", deleted)},
         QStringLiteral("Un Comprobante Aplicado ya No Existe") + nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        receipt(QStringLiteral("L"), QStringLiteral("00000001"), QStringLiteral("50"), c.lines);
        scriptedUi().expect(c.told);
        EXPECT_FALSE(accept(QStringLiteral("Nuevo")));
        EXPECT_EQ(saved(QStringLiteral("L"), QStringLiteral("ZRC00000001")), 0);
        EXPECT_EQ(pending(kept), QStringLiteral("121.00"));
    }

    // A credit note of 0,00 has no instalment of its own: its own line, which would take 19,36
    // off the invoice, is refused.
    receipt(QStringLiteral("L"), QStringLiteral("00000001"), QStringLiteral("0"),
            {line("ZFA", 1, "19,36", kept), cells(12, {{0, "ZNC"}, {4, "1"}, {7, "19,36"}, {11, "0"}})});
    set("Atcm_fij", QStringLiteral("MNV"));
    choice("Txxx_cbx", QStringLiteral("NOTA DE CREDITO A"), QStringLiteral("ZNC"));
    set("Tcom_rgx", note);
    grid("Venc_hoj", {});
    list("Valo_lvw", {});
    scriptedUi().expect(QStringLiteral("El Comprobante ZNC 00000001 No Tiene Cuota 1 y No Admite una Aplicación de "
                                       "19,36")
                        + nothing);
    EXPECT_FALSE(accept(QStringLiteral("Nuevo")));
    EXPECT_EQ(saved(QStringLiteral("L"), QStringLiteral("ZNC00000001")), 0);
    EXPECT_EQ(pending(kept), QStringLiteral("121.00"));
}

// A credit note that takes the invoice's pending instalment with "Pegar": its article line stays
// as typed and it is saved with it, applying to the invoice what its total pays. Lowered after the
// paste, its own line would pay more than the note holds: it is refused and nothing is stored.
TEST_F(Accept, APastedNoteKeepsItsLinesAndAppliesNoMoreThanItsTotal)
{
    ASSERT_TRUE(openForm("RAAA"));
    sale(QStringLiteral("M"));
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Nuevo")));
    const int invoice = q("select max(comp_rgt) from [COMPROBA_PRIN] where sucu_com = 'M'").toInt();
    const QString note = type("ZNC", "NOTA DE CREDITO A", "MNV", -1, QStringLiteral("NZNC"));
    run(QStringLiteral("insert into [TIPOCOMP_RELA] (tcom_rgt, tcom_rgt_rela, punt_tcr, requ_tcr_auto, pega_tcr) "
                       "values (%1, %2, 0, 0, 1)")
            .arg(note, invoiceType));
    inicio().Sucu_par = QStringLiteral("M");
    auto* section = form->findChild<GeneApplications*>();
    auto* articles = find<QTableWidget>(form, "Arti_hoj_comp");
    auto* lines = find<QTreeWidget>(form, "Apli_lvw");
    // The note's one line of 16 and its instalment, as the form totals them.
    const auto priced = [&](const char* price) {
        QStringList line(25);
        line[0] = QStringLiteral("ART");
        line[1] = QStringLiteral("ZA1");
        line[2] = article;
        line[3] = QStringLiteral("TORNILLO");
        line[4] = QStringLiteral("1");
        line[5] = QLatin1String(price);
        grid("Arti_hoj_comp", {line});
        list("Impu_lvw", {});
        form->Tota_cal(QStringLiteral("N"));
        grid("Venc_hoj", {{"0001", day.addDays(30).toString(QStringLiteral("dd/MM/yyyy")),
                           find<QLineEdit>(form, "Tota_trb")->text(), ""}});
    };
    struct Case {
        const char* what;
        const char* price; // after the paste
        const char* told;
        const char* invoicePending;
    };
    const Case cases[] = {
        {"as typed", "16", nullptr, "105.00"},
        {"its price lowered after the paste", "10",
         "El Comprobante ZNC 0001-00000002 (Cuota 1) Tiene Pendiente 10,00 y No Admite una Aplicación de 16,00, No se "
         "Registró Ningún Cambio !!",
         "105.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sale(QStringLiteral("M"));
        choice("Txxx_cbx", QStringLiteral("NOTA DE CREDITO A"), QStringLiteral("ZNC"));
        set("Tcom_rgx", note);
        set("Pant_fij", QStringLiteral("ART,VAL,APL,"));
        set("Ccte_trb", QStringLiteral("-1"));
        form->Datos()->setEnabled(true);
        priced("16");
        ASSERT_EQ(find<QLineEdit>(form, "Tota_trb")->text(), QStringLiteral("16,00"));
        section->Apli_cmd(QStringLiteral("Pegar"));
        ASSERT_EQ(articles->rowCount(), 1);
        EXPECT_EQ(cellText(articles, 0, ArtiCol::Code), QStringLiteral("ZA1"));
        EXPECT_EQ(find<QLineEdit>(form, "Tota_trb")->text(), QStringLiteral("16,00"));
        // The invoice's line, opened in the panel, takes what the note pays.
        ASSERT_EQ(lines->topLevelItemCount(), 2);
        lines->setCurrentItem(lines->topLevelItem(0));
        section->Apli_cmd(QStringLiteral("Abrir"));
        auto* debit = find<QLineEdit>(form, "Apli_dat(6)");
        debit->setText(QStringLiteral("16"));
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(debit, &out);
        find<QPushButton>(form, "Apli_acc_ok")->click();
        EXPECT_EQ(find<QLineEdit>(form, "Apli_trb_debe")->text(), find<QLineEdit>(form, "Apli_trb_habe")->text());
        priced(c.price);

        const QString documents = q("select count(*) from [COMPROBA_PRIN]");
        if (!c.told) {
            scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
            ASSERT_TRUE(accept(QStringLiteral("Nuevo")));
            const int saved =
                q("select max(comp_rgt) from [COMPROBA_PRIN] where sucu_com = 'M' and tcom_com = 'ZNC'").toInt();
            EXPECT_EQ(count("COMPARTI_PRIN", saved), QStringLiteral("1"));
            EXPECT_EQ(q(QStringLiteral("select tota_coi::text from [COMPROBA_IMPO] where comp_rgt = %1").arg(saved)),
                      QStringLiteral("16.00"));
            EXPECT_EQ(pending(saved), QStringLiteral("0.00"));
        } else {
            scriptedUi().expect(QString::fromUtf8(c.told));
            EXPECT_FALSE(accept(QStringLiteral("Nuevo")));
            EXPECT_EQ(q("select count(*) from [COMPROBA_PRIN]"), documents);
            EXPECT_EQ(articles->rowCount(), 1);
        }
        EXPECT_EQ(pending(invoice), QLatin1String(c.invoicePending));
    }
}

TEST_F(Accept, ARestrictedTypeAsksItsAuthorisersAndWaitsWithTheUser)
{
    const QString restricted = type("ZFR", "FACTURA R", "MNV", 1, QStringLiteral("NZFR"));
    run(QStringLiteral("update [TIPOCOMP_PRIN] set rest_tcm = 1 where tcom_rgt = %1").arg(restricted));
    const int authoriser = fixture::user({.code = QStringLiteral("ZAUT"), .name = QStringLiteral("AUT"), .level = "1"});
    run(QStringLiteral("insert into [TIPOCOMP_USUA] (tcom_rgt, usua_rgt) values (%1, %2)")
            .arg(restricted)
            .arg(authoriser));
    ASSERT_TRUE(openForm("RAAA"));
    sale(QStringLiteral("G"));
    choice("Txxx_cbx", QStringLiteral("FACTURA R"), QStringLiteral("ZFR"));
    set("Tcom_rgx", restricted);
    const QString requests = q("select count(*) from [AUTORIZA_PRIN]");
    scriptedUi().expect(
        QStringLiteral("Tipo de Comprobante No Autorizado, se Cursa el Pedido de Autorización Correspondiente !!"));
    scriptedUi().expect(QStringLiteral("Desea Chequear el Estado de su Solicitud ??"), Answer::Cancel);
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Ausencia de Datos !!"));
    EXPECT_FALSE(accept(QStringLiteral("Nuevo")));
    EXPECT_EQ(q("select count(*) from [AUTORIZA_PRIN]").toInt(), requests.toInt() + 1);
    const QString request = q("select max(auto_rgt) from [AUTORIZA_PRIN]");
    EXPECT_TRUE(
        q(QStringLiteral("select fech_aut_auto from [AUTORIZA_PRIN] where auto_rgt = %1").arg(request)).isEmpty());
    const QString message =
        q(QStringLiteral("select mens_rgt from [AUTORIZA_USUA] where auto_rgt = %1 and usua_rgt = %2")
              .arg(request)
              .arg(authoriser));
    ASSERT_FALSE(message.isEmpty());
    EXPECT_EQ(q(QStringLiteral("select concat_ws('/', asun_mns, regi_rgt) from [MENSAJES_PRIN] where mens_rgt = %1")
                    .arg(message)),
              QStringLiteral("Autorización de Acceso a Tipo de Comprobante/") + request);
    EXPECT_EQ(q("select count(*) from [COMPROBA_PRIN] where sucu_com = 'G'"), QStringLiteral("0"));
}

TEST_F(Accept, AnAuthoriserRecordsTheAuthorisationOfTheDocumentShown)
{
    const QString authorised = type("ZFU", "FACTURA U", "MNV", 1, QStringLiteral("NZFU"));
    run(QStringLiteral("insert into [TIPOCOMP_AUTO] (tcom_rgt, usua_rgt, orde_tca) values (%1, %2, 1)")
            .arg(authorised, par().Urgt_par));
    ASSERT_TRUE(openForm("RAAA"));
    const auto show = [&](const QString& action, const QString& number, int key) {
        sale(QStringLiteral("I"), action, number, key);
        choice("Txxx_cbx", QStringLiteral("FACTURA U"), QStringLiteral("ZFU"));
        set("Tcom_rgx", authorised);
    };
    show(QStringLiteral("Nuevo"), QStringLiteral("00000000"), 0);
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Nuevo")));
    const int key = q("select max(comp_rgt) from [COMPROBA_PRIN] where sucu_com = 'I'").toInt();
    const QString stamp =
        QStringLiteral("select coalesce(auto_cod_usua, '-') from [COMPROBA_DETA] where comp_rgt = %1");
    EXPECT_EQ(q(stamp.arg(key)), QStringLiteral("-"));

    show(QStringLiteral("Autorizar"),
         q(QStringLiteral("select nume_com from [COMPROBA_PRIN] where comp_rgt = %1").arg(key)), key);
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Autorizar")));
    EXPECT_EQ(q(stamp.arg(key)), par().Usua_par);
    EXPECT_EQ(count("COMPARTI_PRIN", key), QStringLiteral("1"));
}

// The print comes once the document is saved and the lock released: the printer is asked for
// with the document already in the database.
TEST_F(Accept, ATypeThatPrintsAsksForThePrinterOnceTheDocumentIsSaved)
{
    const QString printed = typedSale("ZFI", "FACTURA I", QStringLiteral("K"));
    run(QStringLiteral("update [TIPOCOMP_DETA] set sali_tcd = 1 where tcom_rgt = %1").arg(printed));
    int saved = -1;
    scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Comprobante !!"), Answer::Cancel);
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    acceptHooks().Comp_imp = [&](FrmGENE&, const QString& action, int key, int typeKey, int related) {
        saved = q(QStringLiteral("select count(*) from [COMPROBA_PRIN] where comp_rgt = %1").arg(key)).toInt();
        Comp_imp(action, key, typeKey, related);
    };
    ASSERT_TRUE(accept(QStringLiteral("Nuevo")));
    EXPECT_EQ(saved, 1);
}

TEST_F(Accept, AskedForAnOutputTheTypeCannotGiveTheUserIsToldAndNothingRunsOrIsLogged)
{
    ASSERT_TRUE(openForm("RAAA"));
    sale(QStringLiteral("L"));
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Nuevo")));
    const int key = q("select max(comp_rgt) from [COMPROBA_PRIN] where sucu_com = 'L'").toInt();
    const QString number = q(QStringLiteral("select nume_com from [COMPROBA_PRIN] where comp_rgt = %1").arg(key));
    const QString noOutput =
        QStringLiteral("El Tipo de Comprobante no Tiene Definidas la Salida y las Copias de Impresión !!");
    const QString unauthorised = QStringLiteral("El Comprobante Requiere Autorización para su Impresión !!");
    struct Case {
        const char* settings;
        const char* action;
        QString told; // empty: it is output
    };
    const Case cases[] = {
        {"sali_tcd = 0, copi_tcd = 1", "VistaPreliminar", noOutput},
        {"sali_tcd = Null, copi_tcd = 1", "Imprimir", noOutput},
        {"sali_tcd = 2, copi_tcd = 0", "Imprimir", noOutput},
        {"sali_tcd = 1, copi_tcd = 1, auto_tcd_impr = 1", "Enviar", unauthorised},
        {"sali_tcd = 2, copi_tcd = 1, auto_tcd_impr = 0", "VistaPreliminar", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        run(QStringLiteral("update [TIPOCOMP_DETA] set %1 where tcom_rgt = %2")
                .arg(QLatin1String(c.settings), invoiceType));
        run("delete from [TRABAJOS_PRIN]");
        QString output;
        acceptHooks().Comp_imp = [&](FrmGENE&, const QString& action, int, int, int) { output = action; };
        ASSERT_TRUE(openForm("RAAA"));
        sale(QStringLiteral("L"), QStringLiteral("Abrir"), number, key);
        form->Acci_mar(QLatin1String(c.action));
        if (c.told.isEmpty()) {
            scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
            EXPECT_TRUE(accept(QLatin1String(c.action)));
            EXPECT_EQ(output, QLatin1String(c.action));
            EXPECT_EQ(q("select acci_trb from [TRABAJOS_PRIN]"), QLatin1String(c.action));
        } else {
            scriptedUi().expect(c.told);
            EXPECT_FALSE(accept(QLatin1String(c.action)));
            EXPECT_TRUE(output.isEmpty());
            EXPECT_EQ(q("select count(*) from [TRABAJOS_PRIN]"), QStringLiteral("0"));
            EXPECT_EQ(form->action(), QLatin1String(c.action));
        }
    }
}

// An unbalanced entry is told by the control before the save; one that names no account at all
// balances, and would leave the document unposted without a word.
TEST_F(Accept, APostingTypeRefusesADocumentWhoseAmountsHaveNoAccount)
{
    const QString posting = typedSale("ZFQ", "FACTURA Q", QStringLiteral("M"));
    run(QStringLiteral("update [TIPOCOMP_PRIN] set cont_tcm_infl = 1 where tcom_rgt = %1").arg(posting));
    set("Cont_trb_infl", QStringLiteral("1"));
    set("Cuen_trb_tota", QString());
    const QString shown = find<QLineEdit>(form, "Nume_trb")->text();
    scriptedUi().expect(QStringLiteral("Hay Importes sin Cuenta Contable, No es Posible Generar el Asiento !!"));
    EXPECT_FALSE(accept(QStringLiteral("Nuevo")));
    EXPECT_EQ(q("select count(*) from [COMPROBA_PRIN] where sucu_com = 'M'"), QStringLiteral("0"));
    EXPECT_EQ(numerator("NZFQ"), QStringLiteral("0"));
    EXPECT_EQ(find<QLineEdit>(form, "Nume_trb")->text(), shown);
    EXPECT_EQ(form->action(), QStringLiteral("Nuevo"));
}

TEST_F(Accept, NumberCheck)
{
    ASSERT_TRUE(openForm("RAAA"));
    auto* box = find<QLineEdit>(form, "Nume_trb");
    for (const char* bad : {"0", "", "ABC"}) {
        box->setText(QLatin1String(bad));
        scriptedUi().expect(QStringLiteral("Número Incorrecto !!"));
        EXPECT_TRUE(form->Comp_fnc(box, QStringLiteral("ZFA")).isEmpty()) << bad;
    }
    box->setText(QStringLiteral("00001234"));
    EXPECT_EQ(form->Comp_fnc(box, QStringLiteral("ZFA")), QStringLiteral("00001234"));
}

} // namespace
} // namespace velmor::test

namespace velmor::test {
namespace {

// The discount and the clearing hours read what is typed whole, for their columns: a text that is
// no number, an exponent, a decimal more than the column holds or a number past it stays as typed,
// is told as the box is left and again at the confirmation, and no document is saved.
TEST_F(Accept, TheDiscountAndTheClearingAreStoredAsTypedOrRefused)
{
    ASSERT_TRUE(openForm("RAAA"));
    // The box brought into view: its tab chosen, its frame shown as an area that shows it does.
    const auto showPage = [this](const char* name) {
        form->Datos()->setEnabled(true);
        for (QWidget* w = find<QWidget>(form, name); w && w != form; w = w->parentWidget()) {
            if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                tabs->setCurrentWidget(w);
            else if (qobject_cast<QGroupBox*>(w))
                w->show();
        }
        pump();
    };
    const QString discount = QStringLiteral("Descuento no es un Número Válido !!");
    const QString clearing = QStringLiteral("Clearing no es un Número Válido !!");
    const struct {
        const char* box;
        const char* typed;
        QString told;
    } cases[] = {
        {"Desc_trb_porc", "2A", discount},
        {"Desc_trb_porc", "1e5", discount},
        {"Desc_trb_porc", "12,345", QStringLiteral("Descuento no Puede Tener Más de 2 Decimales !!")},
        {"Clea_trb", "12,345", clearing},
        {"Clea_trb", "1.234,56", clearing},
        {"Clea_trb", "1e5", clearing},
        {"Clea_trb", "100000", QStringLiteral("Clearing Está Fuera de Rango !!")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        SCOPED_TRACE(c.box);
        sale(QStringLiteral("P"));
        // The header's own steps run as the user leaves its boxes, before the discount is typed.
        form->leaveChecks();
        pump();
        showPage(c.box);
        find<QLineEdit>(form, c.box)->clear();
        scriptedUi().expect(c.told);
        FormTest::type(form, QLatin1String(c.box), QLatin1String(c.typed));
        form->Situacion()->setFocus(Qt::TabFocusReason);
        pump();
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(find<QLineEdit>(form, c.box)->text(), QString::fromLatin1(c.typed).toUpper());
        EXPECT_EQ(refusalOf(find<QLineEdit>(form, c.box)), c.told);
        EXPECT_TRUE(find<QLineEdit>(form, c.box)->isEnabled());
        scriptedUi().expect(c.told);
        EXPECT_FALSE(accept(QStringLiteral("Nuevo")));
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(q("select count(*) from [COMPROBA_PRIN] where sucu_com = 'P'"), QStringLiteral("0"));
        EXPECT_EQ(find<QLineEdit>(form, c.box)->text(), QString::fromLatin1(c.typed).toUpper());
        find<QLineEdit>(form, c.box)->clear();
    }

    // An instalment's amount that does not read stays as typed in its cell, and the grid stops the
    // save until it is mended.
    const QString amount = QStringLiteral("Importe no es un Número Válido !!");
    sale(QStringLiteral("P"));
    form->leaveChecks();
    pump();
    auto* dues = find<QTableWidget>(form, "Venc_hoj");
    showPage("Venc_hoj");
    dues->setFocus(Qt::OtherFocusReason);
    dues->setCurrentCell(0, VencCol::Amount);
    QTest::keyClick(dues, Qt::Key_Delete);
    QTest::keyClicks(dues, QStringLiteral("2A"));
    scriptedUi().expect(amount);
    dues->setCurrentCell(0, VencCol::Note);
    pump();
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(cellText(dues, 0, VencCol::Amount), QStringLiteral("2A"));
    scriptedUi().expect(amount);
    EXPECT_FALSE(accept(QStringLiteral("Nuevo")));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(q("select count(*) from [COMPROBA_PRIN] where sucu_com = 'P'"), QStringLiteral("0"));
}

// A parity its check refused when the box was left never reaches the save; the header's free
// texts take no more than their columns hold, and the writer refuses a longer one, never cuts it.
TEST_F(Accept, ARefusedParityIsNeverSavedAndTheHeaderTextsAreNeverCut)
{
    ASSERT_TRUE(openForm("RAAA"));
    // The parity's box is on a page of its own: shown, as the user brings it.
    const auto showPage = [this](const char* name) {
        form->Datos()->setEnabled(true); // as reading the document's key leaves it
        for (QWidget* w = find<QWidget>(form, name); w && w != form; w = w->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                tabs->setCurrentWidget(w);
        pump();
    };
    const QString number = QStringLiteral("Paridad no es un Número Válido !!");
    const struct {
        const char* typed;
        QString told;
    } cases[] = {{"abc", number},
                 {"2A", number},
                 {"1e5", number},
                 {"1,5.5", number},
                 {"1,2345678", QStringLiteral("Paridad no Puede Tener Más de 6 Decimales !!")},
                 {"12.345", QStringLiteral("La Paridad no Puede Ser Mayor a 9999,999999 !!")},
                 {"0", QStringLiteral("Paridad Incorrecta !!")},
                 {"-1", QStringLiteral("Paridad Incorrecta !!")}};
    for (const auto& [typed, told] : cases) {
        SCOPED_TRACE(typed);
        sale(QStringLiteral("P"));
        showPage("Pari_trb");
        find<QLineEdit>(form, "Pari_trb")->clear();
        scriptedUi().expect(told);
        FormTest::type(form, QStringLiteral("Pari_trb"), QLatin1String(typed));
        form->Situacion()->setFocus(Qt::TabFocusReason);
        pump();
        EXPECT_EQ(find<QLineEdit>(form, "Pari_trb")->text(), QString::fromLatin1(typed).toUpper());
        scriptedUi().expect(told);
        EXPECT_FALSE(accept(QStringLiteral("Nuevo")));
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(q("select count(*) from [COMPROBA_PRIN] where sucu_com = 'P'"), QStringLiteral("0"));
        EXPECT_EQ(form->action(), QStringLiteral("Nuevo"));
        // Sent back to the box, the user mends it there.
        EXPECT_EQ(QApplication::focusWidget(), find<QLineEdit>(form, "Pari_trb"));
        find<QLineEdit>(form, "Pari_trb")->setText(QStringLiteral("1"));
    }

    sale(QStringLiteral("P"));
    form->Situacion()->setFocus();
    const struct {
        const char* box;
        int width;
        const char* column;
    } texts[] = {{"Loca_trb", 32, "loca_com"}, {"Obse_trb", 32, "obse_cod"}, {"Idtr_trb", 40, "idtr_cod"}};
    for (const auto& t : texts) {
        auto* box = find<QLineEdit>(form, t.box);
        showPage(t.box);
        EXPECT_EQ(box->maxLength(), t.width) << t.box;
        box->clear();
        FormTest::type(form, QLatin1String(t.box), QString(t.width + 10, QLatin1Char('X')));
        EXPECT_EQ(box->text(), QString(t.width, QLatin1Char('X'))) << t.box;
    }
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    ASSERT_TRUE(accept(QStringLiteral("Nuevo")));
    for (const auto& t : texts)
        EXPECT_EQ(q(QStringLiteral("select length(%1) from [COMPROBA_PRIN] p join [COMPROBA_DETA] d on d.comp_rgt = "
                                   "p.comp_rgt where p.sucu_com = 'P'")
                        .arg(QLatin1String(t.column))),
                  QString::number(t.width))
            << t.column;

    const auto written = Cnx_prin->pg()->exec("select Long_chk(repeat('X', 33), 32, 'Localizador')");
    EXPECT_FALSE(written.ok());
    EXPECT_EQ(written.errorMessage(), QStringLiteral("Localizador no Puede Tener Más de 32 Caracteres !!"));
}

} // namespace
} // namespace velmor::test
