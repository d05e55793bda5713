// Masters of the clinic, the treasury and the documents, a prescription and a laboratory protocol,
// which a generated environment holds none of: each made through its form as a clerk fills it (a
// date, an amount with decimals, a combo, a grid row, a check box, an optional box left empty),
// then opened with "Abrir" and accepted with nothing changed, and every table is row for row what
// it was; again once later records took them up (a charge authorised and liquidated, results
// stored, a category chosen). The delivered templates and currencies are walked as they come.
#include "app/resave.h"

#include "core/params.h"
#include "framework/listviews.h"
#include "framework/sheet.h"
#include "lookups/categories.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextEdit>

namespace velmor::test {
namespace {

const ResaveWalk delivered("Resave.DeliveredAndNewTemplatesAndCurrenciesAreResavedAsTheyWere",
                           {QStringLiteral("FrmPLNT"), QStringLiteral("FrmMONE")});
const ResaveWalk mastersb("Resave.MastersMadeThroughTheirFormsAreResavedAsTheyWere",
                          {QStringLiteral("FrmINST"), QStringLiteral("FrmINTE"), QStringLiteral("FrmMRES"),
                           QStringLiteral("FrmPERF"), QStringLiteral("FrmPPAC"), QStringLiteral("FrmPRAC"),
                           QStringLiteral("FrmPRST"), QStringLiteral("FrmREDE"), QStringLiteral("FrmTRJT"),
                           QStringLiteral("FrmUCRG"), QStringLiteral("FrmRECE"), QStringLiteral("FrmPROT")});

TEST_F(Resave, MastersMadeThroughTheirFormsAreResavedAsTheyWere)
{
    // A record made in the form of the menu code, the form closed, and the case that reopens it.
    const auto made = [this](const char* menu, const char* form, const char* codeBox, const QString& code,
                             const QString& name, const std::function<void(Form*)>& more) -> Case {
        Form* f = openCode(menu, form);
        EXPECT_TRUE(f) << form;
        QString saved = code;
        if (f) {
            // Without a code the one "Nuevo" proposes (or its numerator draws) is taken.
            master(f, QStringLiteral("Nuevo"), codeBox, code, name, [&] {
                saved = box(f, codeBox)->text();
                more(f);
            });
            close(f);
        }
        return {QLatin1String(form) + QLatin1Char(' ') + saved, form, record(menu, form, codeBox, saved)};
    };
    // A cell of a sheet typed as the user does: the cell current, the text typed, the cell left.
    const auto typeCell = [](Form* f, const char* grid, int row, int column, const QString& text) {
        auto* g = find<QTableWidget>(f, grid);
        g->setFocus(Qt::OtherFocusReason);
        g->setCurrentCell(row, column);
        QTest::keyClicks(g, text);
        g->setCurrentCell(row, column == 0 ? 1 : 0);
        pump();
    };
    chartOfAccounts();
    QList<Case> cases = {
        made("VL", "FrmINST", "Inst_trb", QStringLiteral("0001"), QStringLiteral("sanatorio del parque"),
             [this](Form* f) {
                 address(f, QStringLiteral("belgrano 820"), QStringLiteral("rosario"));
                 type(f, QStringLiteral("Tele_trb"), QStringLiteral("0341-4400000"));
                 type(f, QStringLiteral("Mail_trb"), QStringLiteral("Info@Parque.com"));
             }),
        made("RXDH", "FrmPERF", "Perf_trb", QStringLiteral("0001"), QStringLiteral("tamaño"),
             [](Form* f) {
                 auto* list = find<CategoryList>(f, "Cate_lvw");
                 for (int i = 0; i < 2; ++i) {
                     list->topLevelItem(i)->setText(CategoryList::Name,
                                                    i ? QStringLiteral("GRANDE") : QStringLiteral("CHICO"));
                     list->topLevelItem(i)->setText(CategoryList::Order, QString::number(i + 1));
                 }
             }),
        made("VAH", "FrmPPAC", "Ppac_trb", QStringLiteral("0001"), QStringLiteral("grupo sanguíneo"),
             [this](Form* f) {
                 type(f, QStringLiteral("Orde_trb"), QStringLiteral("3"));
                 check(f, "Hist_trb")->setChecked(true);
             }),
        made("GUA", "FrmPRST", "Prst_trb", QStringLiteral("0001"), QStringLiteral("laboratorio central"),
             [this](Form* f) {
                 address(f, QStringLiteral("corrientes 1500"), QStringLiteral("buenos aires"));
                 type(f, QStringLiteral("Tele_trb"), QStringLiteral("011-4300000"));
                 type(f, QStringLiteral("Hora_trb"), QStringLiteral("lunes a viernes de 8 a 16"));
             }),
        made("LV", "FrmUCRG", "Ucrg_trb", QStringLiteral("G"), QStringLiteral("galeno"),
             [this](Form* f) { enter(f, "Impo_trb", QStringLiteral("12,3456")); }),
        made("GR", "FrmMRES", "Mres_trb", QStringLiteral("0001"), QStringLiteral("hemograma completo"),
             [](Form* f) {
                 Sheet* rows = Sheet::of(find<QTableWidget>(f, "Para_hoj"));
                 rows->setText(1, 2, QStringLiteral("HEMATIES"));
                 rows->setText(1, 3, QStringLiteral("N"));
                 rows->setText(2, 2, QStringLiteral("LEUCOCITOS"));
             }),
        made("GP", "FrmPRAC", "Prac_trb", QStringLiteral("66.01"), QStringLiteral("glucemia"),
             [&](Form* f) {
                 select(f, "Comp_cbx", q(QStringLiteral("select min(comp_cmp) from [COMPLEJI_PRIN]")).trimmed());
                 check(f, "Auto_trb")->setChecked(true);
                 select(f, "Pres_cbx", QStringLiteral("0001"));
                 type(f, QStringLiteral("Cost_trb"), QStringLiteral("150,25"));
                 // Its determination: the name typed into the list, its short name, order and
                 // normal values, and a value of its abbreviations.
                 auto* list = find<QTreeWidget>(f, "Dete_lvw");
                 list->setFocus(Qt::OtherFocusReason);
                 list->setCurrentItem(list->topLevelItem(0));
                 QTest::keyClicks(list, QStringLiteral("glucosa"));
                 type(f, QStringLiteral("Abre_trb"), QStringLiteral("GLU"));
                 type(f, QStringLiteral("Oexh_trb"), QStringLiteral("1"));
                 find<QTextEdit>(f, "Text_trb(11)")->setPlainText(QStringLiteral("70 a 110 mg/dl"));
                 typeCell(f, "Abre_hoj", 0, 1, QStringLiteral("N"));
                 typeCell(f, "Abre_hoj", 0, 2, QStringLiteral("normal"));
             }),
        made("GP", "FrmPRAC", "Prac_trb", QStringLiteral("66.02"), QStringLiteral("perfil glucémico"),
             [&](Form* f) {
                 select(f, "Comp_cbx", q(QStringLiteral("select min(comp_cmp) from [COMPLEJI_PRIN]")).trimmed());
                 find<QTabWidget>(f, "Detalle")->setCurrentIndex(1);
                 typeCell(f, "Estr_hoj", 0, 0, QStringLiteral("66.01"));
             }),
        made("RGCA", "FrmINTE", "Enti_trb", QStringLiteral("0001"), QStringLiteral("laboratorio"),
             [this](Form* f) {
                 type(f, QStringLiteral("Cost_trb(0)"), QStringLiteral("1500,5"));
                 type(f, QStringLiteral("Cost_trb(2)"), QStringLiteral("320"));
                 auto* lists = combo(f, "List_cbx");
                 ASSERT_GT(lists->count(), 1);
                 lists->setCurrentIndex(1);
                 enter(f, "Cuen_trb", QStringLiteral("5110000000"));
             }),
        made("RBCA", "FrmREDE", "Enti_trb", QString(), QStringLiteral("hospital regional"),
             [this](Form* f) {
                 enter(f, "Cuen_trb", QStringLiteral("1130000000"));
                 check(f, "Ccte_trb")->setChecked(true);
                 find<QTextEdit>(f, "Deta_trb")->setPlainText(QStringLiteral("Derivaciones por la mañana"));
             }),
    };
    // The card of an issuer the cards belong to.
    Form* issuers = openCode("RECD", "FrmETRJ");
    ASSERT_TRUE(issuers);
    master(issuers, QStringLiteral("Nuevo"), "Enti_trb", QStringLiteral("0001"), QStringLiteral("emisora del sur"),
           [&] {
               select(issuers, "Fiva_cbx", QStringLiteral("I"));
               enter(issuers, "Cuit_trb", QStringLiteral("30500010912"));
           });
    close(issuers);
    cases << made(
        "RECE", "FrmTRJT", "Enti_trb", QStringLiteral("0001"), QStringLiteral("tarjeta sur"), [this](Form* f) {
            type(f, QStringLiteral("Alte_trb"), QStringLiteral("4509"));
            select(
                f, "Enti_cbx",
                q(QStringLiteral("select enti_rgt from [ENTIDADE_PRIN] where tent_ent = 'TAR' and enti_ent = '0001'")));
            select(f, "Mone_cbx", inicio().Mone_par);
            enter(f, "Cuen_trb", QStringLiteral("1140000000"));
        });
    for (const Case& c : cases)
        resave(c);

    const auto taken = [&](const char* form) {
        for (const Case& c : cases)
            if (qstrcmp(c.form, form) == 0)
                return c;
        ADD_FAILURE() << form;
        return cases.first();
    };
    // The senders take the profile, and the sender its larger category: both are re-saved again,
    // the profile with a category in use.
    Form* types = openCode("RXDF", "FrmTENT");
    ASSERT_TRUE(types);
    master(types, QStringLiteral("Abrir"), "Tent_trb", QStringLiteral("REM"), QString(), [&] {
        auto* profiles = find<QTreeWidget>(types, "Perf_lvw");
        for (int i = 0; i < profiles->topLevelItemCount(); ++i)
            if (profiles->topLevelItem(i)->text(0) == QStringLiteral("TAMAÑO"))
                profiles->topLevelItem(i)->setCheckState(0, Qt::Checked);
    });
    close(types);
    const Case sender = taken("FrmREDE");
    Form* rede = sender.open();
    ASSERT_TRUE(rede && rede->Datos()->isEnabled());
    select(rede, "Perf_cbx(1)", QStringLiteral("0002"));
    accept(rede);
    EXPECT_TRUE(rede->atRest());
    close(rede);
    ASSERT_EQ(q(QStringLiteral("select count(*) from [ENTIDADE_PERF]")), QStringLiteral("1"));
    resave(sender);
    resave(taken("FrmPERF"));

    // The clinical records: a prescription of the patient at the institution, and the protocol of
    // the laboratory's request for the practice.
    osde = keyOf("select obra_rgt from [OBRASOCI_PRIN] where obra_obr = '0002'");
    professional();
    patientForm();
    charge();
    const QString plan =
        keyOf(QStringLiteral("select min(plan_obp) from [OBRASOCI_PLAN] where obra_rgt = %1").arg(osde));
    const QString institution = keyOf("select inst_rgt from [INSTITUC_PRIN] where inst_ins = '0001'");
    // The administrator works in the laboratory and authorises its requests.
    const QString lab = keyOf("select serv_rgt from [SERVICIO_PRIN] where serv_srv = 'L'");
    Form* services = openCode("GT", "FrmSERV");
    ASSERT_TRUE(services);
    master(services, QStringLiteral("Abrir"), "Serv_trb", QStringLiteral("L"), QString(), [&] {
        for (const char* list : {"Usua_lvw", "Auto_lvw"}) {
            auto* users = find<QTreeWidget>(services, list);
            for (int i = 0; i < users->topLevelItemCount(); ++i)
                if (users->topLevelItem(i)->data(0, CellRole::Key).toString() == QLatin1String("ADMIN"))
                    users->topLevelItem(i)->setCheckState(0, Qt::Checked);
        }
    });
    close(services);

    Form* rece = openCode("IA", "FrmRECE");
    ASSERT_TRUE(rece);
    choose(rece, QStringLiteral("Nuevo"));
    const QString prescription = box(rece, "Rece_trb")->text();
    enter(rece, "Paci_trb", QStringLiteral("1"));
    EXPECT_EQ(box(rece, "Nomb_pac")->text(), QStringLiteral("GÓMEZ, ANA"));
    Sele_cbx(combo(rece, "Inst_cbx"), institution);
    enter(rece, "Prof_trb", QStringLiteral("0002"));
    EXPECT_EQ(box(rece, "Nomb_trb_prof")->text(), QStringLiteral("PÉREZ, JUAN"));
    find<QTextEdit>(rece, "Deta_trb")->setPlainText(QStringLiteral("Reposo por 48 horas"));
    find<QTabWidget>(rece, "Detalle")->setCurrentIndex(3);
    type(rece, QStringLiteral("Diag_trb_pres"), QStringLiteral("cuadro gripal"));
    const QStringList chargeCells{"P", "RX", "RX TÓRAX", "2", osde, plan, "0002"};
    for (int c = 0; c < chargeCells.size(); ++c)
        Sheet::of(find<QTableWidget>(rece, "Carg_hoj"))->setText(1, c, chargeCells.at(c));
    accept(rece);
    EXPECT_TRUE(rece->atRest());
    close(rece);

    Form* study = openCode("GA", "FrmESTU");
    ASSERT_TRUE(study);
    choose(study, QStringLiteral("Nuevo"));
    box(study, "Paci_trb")->setFocus(Qt::OtherFocusReason);
    type(study, QStringLiteral("Paci_trb"), QStringLiteral("1"));
    key(study, Qt::Key_Tab);
    pump();
    enter(study, "Prof_trb", QStringLiteral("0002"));
    Sele_cbx(combo(study, "Serv_cbx"), lab);
    Q_EMIT combo(study, "Serv_cbx")->activated(combo(study, "Serv_cbx")->currentIndex());
    pump();
    typeCell(study, "Prac_hoj", 0, 0, QStringLiteral("66.01"));
    accept(study);
    EXPECT_TRUE(study->atRest());
    close(study);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ESTUDIOS_PRIN] where fech_est_auto is not null")),
              QStringLiteral("1"));

    Form* prot = openCode("KB", "FrmPROT");
    ASSERT_TRUE(prot);
    choose(prot, QStringLiteral("Nuevo"));
    const QString protocol = box(prot, "Prot_trb")->text();
    auto* requests = combo(prot, "Estu_cbx");
    ASSERT_EQ(requests->count(), 1);
    requests->setCurrentIndex(0);
    Q_EMIT requests->activated(0);
    pump();
    typeCell(prot, "Resu_hoj", 1, 5, QStringLiteral("95,5"));
    find<QTabWidget>(prot, "Detalle")->setCurrentIndex(2);
    type(prot, QStringLiteral("Mues_trb"), QStringLiteral("M-12"));
    type(prot, QStringLiteral("Fech_trb_mues"), last.toString(QStringLiteral("dd/MM/yyyy")));
    find<QRadioButton>(prot, "Esta_trb(1)")->click();
    pump();
    accept(prot);
    EXPECT_TRUE(prot->atRest());
    close(prot);

    for (const Case& c : {Case{QStringLiteral("receta"), "FrmRECE", record("IA", "FrmRECE", "Rece_trb", prescription)},
                          Case{QStringLiteral("protocolo"), "FrmPROT", record("KB", "FrmPROT", "Prot_trb", protocol)},
                          // The masters the clinical records took up.
                          taken("FrmINST"), taken("FrmPRAC"), taken("FrmPRST")})
        resave(c);

    // The request's results entered under the result model: the model is re-saved again with
    // results stored under its parameters.
    Form* results = openCode("GG", "FrmREST");
    ASSERT_TRUE(results);
    choose(results, QStringLiteral("Abrir"));
    box(results, "Estu_trb")->setFocus(Qt::OtherFocusReason);
    type(results, QStringLiteral("Estu_trb"), QStringLiteral("1"));
    key(results, Qt::Key_Tab);
    pump();
    ASSERT_TRUE(results->Datos()->isEnabled());
    Sele_cbx(combo(results, "Mres_cbx"), QStringLiteral("0001"));
    pump();
    typeCell(results, "Para_hoj", 0, 4, QStringLiteral("4.500.000"));
    accept(results);
    EXPECT_TRUE(results->atRest());
    close(results);
    ASSERT_EQ(q(QStringLiteral("select count(*) from [ESTUDIOS_RESU]")), QStringLiteral("1"));
    resave(taken("FrmMRES"));
    resave({QStringLiteral("protocolo tras los resultados"), "FrmPROT", record("KB", "FrmPROT", "Prot_trb", protocol)});

    // The prescription's charge authorised in the authorisations' form, then re-saved again.
    Form* auth = menu<Form>("LI");
    ASSERT_TRUE(auth);
    press(auth, "Actualizar");
    auto* pending = find<QTreeWidget>(auth, "Anal_lvw");
    ASSERT_EQ(pending->topLevelItemCount(), 1);
    pending->setCurrentItem(pending->topLevelItem(0));
    scriptedUi().expect(QStringLiteral("Confirma la Autorización del Arancelamiento para GÓMEZ, ANA !!"));
    press(auth, "Autorizar");
    close(auth);
    ASSERT_EQ(q(QStringLiteral("select count(*) from [ARANCELA_CARG] where fech_arg_auto is null")),
              QStringLiteral("0"));
    resave({QStringLiteral("receta autorizada"), "FrmRECE", record("IA", "FrmRECE", "Rece_trb", prescription)});
    // Liquidated to the coverage, its charges hold the prescription: refused, and nothing is written.
    auto* liq = menu<FrmLIQU>("LAA");
    ASSERT_TRUE(liq);
    choose(liq, QStringLiteral("Nuevo"));
    for (const auto& [name, day] : {std::pair{"Fini_trb", first}, std::pair{"Ffin_trb", last}}) {
        box(liq, name)->setFocus(Qt::OtherFocusReason);
        box(liq, name)->selectAll();
        type(liq, QLatin1String(name), day.toString(QStringLiteral("dd/MM/yyyy")));
        key(liq, Qt::Key_Tab);
    }
    auto* coverages = find<QComboBox>(liq, "Obra_cbx");
    coverages->setCurrentIndex(coverages->findText(QStringLiteral("OSDE"), Qt::MatchStartsWith));
    press(liq, "Actualizar");
    ASSERT_EQ(find<QTreeWidget>(liq, "Anal_lvw")->topLevelItemCount(), 2); // the line and the totals
    choose(liq, QStringLiteral("Aceptar"));
    close(liq);
    ASSERT_EQ(q(QStringLiteral("select count(*) from [ARANCELA_CARG] where liqu_rgt_obra is not null")),
              QStringLiteral("1"));
    resave({QStringLiteral("receta liquidada"),
            "FrmRECE",
            record("IA", "FrmRECE", "Rece_trb", prescription),
            {QStringLiteral("Existen Cargos Liquidados !!")},
            false});

    EXPECT_EQ(covered, walkedBy(QStringLiteral("Resave.MastersMadeThroughTheirFormsAreResavedAsTheyWere")));
}

// The templates and currencies the environment is delivered with, each as it holds them, and one
// of each made through its form. The forms ask for the delivered templates by codes in their own
// case ("FrmRECE"): typed into the code box, which upper-cases, each is still the one found.
TEST_F(Resave, DeliveredAndNewTemplatesAndCurrenciesAreResavedAsTheyWere)
{
    // Each template read is copied into the temporary folder: one of the test's own, not the
    // working folder an empty one stands for.
    QTemporaryDir copies;
    ASSERT_TRUE(copies.isValid());
    const struct TempFolder {
        explicit TempFolder(const QString& path) : kept(par().Temp_par) { par().Temp_par = path + QLatin1Char('/'); }
        ~TempFolder() { par().Temp_par = kept; }
        QString kept;
    } folder(copies.path());
    Form* f = openCode("YPA", "FrmPLNT");
    ASSERT_TRUE(f);
    scriptedUi().expect(QStringLiteral("Plantilla Existente !!"));
    openRecord(f, QStringLiteral("Nuevo"), "Plnt_trb", QStringLiteral("frmrece"));
    EXPECT_TRUE(scriptedUi().allShown());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("receta.ott"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plantilla");
    file.close();
    master(f, QStringLiteral("Nuevo"), "Plnt_trb", QStringLiteral("RECE01"), QStringLiteral("receta membretada"), [&] {
        type(f, QStringLiteral("Impr_trb"), QStringLiteral("LASER1"));
        scriptedSeams().expect(QStringLiteral("open"), path);
        QTest::mouseDClick(find<QLabel>(f, "Deta_trb"), Qt::LeftButton);
        EXPECT_TRUE(scriptedSeams().allUsed());
    });
    close(f);
    f = openCode("EDB", "FrmMONE");
    ASSERT_TRUE(f);
    master(f, QStringLiteral("Nuevo"), "Mone_trb", QStringLiteral("U"), QStringLiteral("dólar billete"), [&] {
        type(f, QStringLiteral("Alte_trb"), QStringLiteral("USB"));
        check(f, "Rest_trb")->setChecked(true);
        auto* users = find<QTreeWidget>(f, "Rest_lvw");
        ASSERT_GT(users->topLevelItemCount(), 0);
        users->topLevelItem(0)->setCheckState(0, Qt::Checked);
    });
    close(f);
    ASSERT_EQ(q(QStringLiteral("select count(*) from [PLANTILL_PRIN] where deta_pln is not null and plnt_pln = "
                               "'RECE01'")),
              QStringLiteral("1"));

    // The delivered ones and those made, each as the environment holds it.
    for (const auto& [menu, form, codeBox, sql] :
         {std::tuple{"YPA", "FrmPLNT", "Plnt_trb", "select rtrim(plnt_pln) from [PLANTILL_PRIN] order by 1"},
          std::tuple{"EDB", "FrmMONE", "Mone_trb", "select rtrim(mone_mon) from [MONEDAS_PRIN] order by 1"}})
        for (Recordset rs = Abre_rst(QLatin1String(sql)); rs.isOpen() && !rs.eof(); rs.moveNext())
            resave(
                {QLatin1String(form) + QLatin1Char(' ') + rs.text(0), form, record(menu, form, codeBox, rs.text(0))});

    EXPECT_EQ(covered, walkedBy(QStringLiteral("Resave.DeliveredAndNewTemplatesAndCurrenciesAreResavedAsTheyWere")));
    EXPECT_FALSE(QDir(copies.path()).isEmpty());
}

} // namespace
} // namespace velmor::test
