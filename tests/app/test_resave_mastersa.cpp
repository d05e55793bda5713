// Masters the generated environment is not delivered with, each made through its own form as a
// clerk makes it (the boxes a clerk usually fills, grid lines, an optional box left empty), then
// opened with "Abrir" and accepted with nothing changed: every table row for row as it was.
#include "app/resave.h"

#include "lookups/categories.h"

#include <QPlainTextEdit>

namespace velmor::test {
namespace {

// The string is the key this list is found by: the test ends by comparing `covered` with
// `walkedBy` of the same text, so both spellings and the `TEST_F` name have to change together. A
// form added to the test's cases belongs here too, or that last comparison fails.
const ResaveWalk accountsWalk("Resave.AccountingAndCommercialMastersMadeInTheirFormsAreResavedUnchanged",
                              {QStringLiteral("FrmCCNT"), QStringLiteral("FrmASMO"), QStringLiteral("FrmIACN"),
                               QStringLiteral("FrmFAMI"), QStringLiteral("FrmCARA"), QStringLiteral("FrmCARP"),
                               QStringLiteral("FrmETRJ"), QStringLiteral("FrmINFO")});
// `FrmATRI` and `FrmESTU` are re-saved twice in the test and named once here. `FrmPACI` and
// `FrmLIQU`, which the test also drives, are left out because they only prepare data and are not
// passed to `resave`.
const ResaveWalk clinicWalk("Resave.ClinicalMastersMadeInTheirFormsAreResavedUnchanged",
                            {QStringLiteral("FrmCCRG"), QStringLiteral("FrmFMPR"), QStringLiteral("FrmCONT"),
                             QStringLiteral("FrmDIAG"), QStringLiteral("FrmFARM"), QStringLiteral("FrmATRI"),
                             QStringLiteral("FrmESTU")});

// Finds a control anywhere below the form by object name and type; a control of the right name but
// another class counts as missing. The failure is an `EXPECT` because an `ASSERT` needs a function
// returning void, so null is still returned. The helpers below use the result at once, which makes
// an existing name their precondition.
template <class T>
T* child(Form* f, const char* name)
{
    auto* w = f->findChild<T*>(QLatin1String(name));
    EXPECT_TRUE(w) << "no control " << name;
    return w;
}
void events()
{
    // Handling one event may queue another, so a single pass could leave a form halfway through
    // its reaction. Three passes pick up that follow-up work, and the fixed number keeps a form
    // that goes on posting events from holding the test.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}
// Types into a grid's cell and leaves it for another column of the row.
void cell(Form* f, const char* grid, int row, int column, const QString& text, int leaveTo)
{
    auto* g = child<QTableWidget>(f, grid);
    g->setFocus(Qt::OtherFocusReason);
    // The keys sent below go to the grid and act on its current cell, so the cell has to be chosen
    // before the first of them.
    g->setCurrentCell(row, column);
    // The key goes first so that the text takes the place of what the cell held instead of being
    // added to it.
    QTest::keyClick(g, Qt::Key_Delete);
    QTest::keyClicks(g, text);
    // Leaving the cell is what lets the form react to the finished text. `leaveTo` has to differ
    // from `column`: setting the cell that is already current raises no change. Callers usually
    // pass the column they fill next.
    g->setCurrentCell(row, leaveTo);
    events();
}
// A word of a panel's own bar.
void tool(Form* f, const char* bar, const QString& word)
{
    // The match is on the action's data, not on the caption shown, and it is exact, case included.
    for (QAction* a : child<QToolBar>(f, bar)->actions())
        if (a->data().toString() == word) {
            a->trigger();
            events();
            // Returning here keeps the failure below for a bar where no action matched, and
            // triggers just the first match.
            return;
        }
    ADD_FAILURE() << "no tool " << word.toStdString() << " in " << bar;
}
void clickOn(Form* f, const char* button)
{
    // Qt ignores `click()` on a disabled button, so a panel that refuses its line raises no
    // failure here. It shows up later, in a row count or in the stored values the tests compare.
    child<QPushButton>(f, button)->click();
    events();
}

// Centres, model entries, indices, families, characteristics, folders, card issuers and reports:
// each made in its form, then opened and accepted unchanged.
TEST_F(Resave, AccountingAndCommercialMastersMadeInTheirFormsAreResavedUnchanged)
{
    // A new master of its form: the code typed (or the one proposed), the name, the rest.
    const auto made = [this](const char* menu, const char* form, const char* codeBox, const QString& code,
                             const QString& name, const std::function<void(Form*)>& more) {
        // An `ASSERT` inside a lambda leaves the lambda only. If a form does not open, the test
        // goes on with the next master, and the missing one is reported again by the stored values
        // below.
        Form* f = openCode(menu, form);
        ASSERT_TRUE(f);
        master(f, QStringLiteral("Nuevo"), codeBox, code, name, [&] { more(f); });
        close(f);
    };
    // The entry model and the family type account codes such as 1110000000 and 5110000000, so the
    // chart has to exist before either form is opened.
    chartOfAccounts();
    assignments();

    // Texts are typed in lower case on purpose: the stored value expected below is
    // "ADMINISTRACIÓN|PLANTA BAJA", so the check also covers the change to capitals, accented
    // letters included.
    made("RFCC", "FrmCCNT", "Ccnt_trb", QStringLiteral("0001"), QStringLiteral("administración"),
         [](Form* f) { type(f, QStringLiteral("Obse_trb"), QStringLiteral("planta baja")); });
    made("RFCE", "FrmASMO", "Asmo_trb", QStringLiteral("0001"), QStringLiteral("cobro de cuota"), [&](Form* f) {
        select(f, "Afec_cbx", general);
        type(f, QStringLiteral("Obse_trb"), QStringLiteral("mensual"));
        // Column 0 takes the account, 2 the debit and 3 the credit. The two rows carry the same
        // amount on opposite sides, so the entry balances, and they are stored as
        // "1:150.25:0.00,2:0.00:150.25". Each call leaves its cell for another column of the same
        // row, as `cell` requires.
        cell(f, "Cuen_hoj", 0, 0, QStringLiteral("1110000000"), 2);
        cell(f, "Cuen_hoj", 0, 2, QStringLiteral("150,25"), 0);
        cell(f, "Cuen_hoj", 1, 0, QStringLiteral("4110000000"), 3);
        cell(f, "Cuen_hoj", 1, 3, QStringLiteral("150,25"), 0);
    });
    // The empty code accepts the number the form proposes. The test does not assume which one that
    // is and reads it back from the table when it builds the re-save cases.
    made("RFCF", "FrmIACN", "Iacn_trb", QString(), QStringLiteral("ipc"), [&](Form* f) {
        tick(f, "Tipo_trb_otro");
        type(f, QStringLiteral("Obse_trb"), QStringLiteral("mayorista"));
        tool(f, "Indi_bar", QStringLiteral("Nuevo"));
        enter(f, "Indi_dat(0)", first.toString(QStringLiteral("dd/MM/yyyy")));
        enter(f, "Indi_dat(1)", QStringLiteral("1,2345"));
        clickOn(f, "Indi_acc_ok");
        // The first button takes the line into the grid and the second leaves the panel. The count
        // of one row after both shows that leaving did not drop the line and that it was not
        // entered twice.
        clickOn(f, "Indi_acc_nok");
        ASSERT_EQ(find<QTableWidget>(f, "Indi_hoj")->rowCount(), 1);
    });
    // Families are kept among the articles, hence the `Arti_trb` code box and the filter on 'FAM1'
    // in the stored check. The cost account is left empty and is expected back as "-".
    made("RXBD", "FrmFAMI", "Arti_trb", QStringLiteral("FAM1"), QStringLiteral("descartables"), [&](Form* f) {
        enter(f, "Cuen_trb(0)", QStringLiteral("5110000000"));
        enter(f, "Cuen_trb(1)", QStringLiteral("4110000000"));
        type(f, QStringLiteral("Obse_trb"), QStringLiteral("de uso diario"));
    });
    made("RXDI", "FrmCARA", "Cara_trb", QStringLiteral("0001"), QStringLiteral("estado"), [&](Form* f) {
        // This option is what the stored check reads back as the area "CPT".
        tick(f, "Area_trb(5)");
        type(f, QStringLiteral("Obse_trb"), QStringLiteral("de la carpeta"));
        auto* list = find<QTreeWidget>(f, "Scar_lvw");
        list->setFocus(Qt::OtherFocusReason);
        list->setCurrentItem(list->topLevelItem(0));
        type(f, QStringLiteral("Scar_lvw"), QStringLiteral("abierta"));
        // The second item is fetched only after the first has its text, so the list may have
        // changed in between without a stale pointer being used.
        list->setCurrentItem(list->topLevelItem(1));
        type(f, QStringLiteral("Scar_lvw"), QStringLiteral("cerrada"));
        // The key acts on the current item, which is the second by now. That is why the stored
        // check expects "ABIERTA0,CERRADA1": the flag is raised on that one alone.
        key(f, Qt::Key_Plus, Qt::KeypadModifier);
    });
    // The folder stores a text in [CARPETAS_CARA], under a characteristic. The one made just above
    // has to come first, so these two calls cannot be swapped.
    made("RFCD", "FrmCARP", "Carp_trb", QStringLiteral("OBRA 1"), QStringLiteral("obra de la guardia"), [&](Form* f) {
        type(f, QStringLiteral("Obse_trb"), QStringLiteral("segundo piso"));
        auto* strip = find<QTabBar>(f, "Scar_tab(1)");
        ASSERT_TRUE(strip);
        // The characteristic's box is reached through the second tab, so the tab is changed before
        // anything is typed into it.
        strip->setCurrentIndex(1);
        type(f, QStringLiteral("Cara_trb"), QStringLiteral("desde marzo"));
    });
    made("RECD", "FrmETRJ", "Enti_trb", QStringLiteral("0001"), QStringLiteral("tarjeta del sur"), [&](Form* f) {
        address(f, QStringLiteral("colón 410"), QStringLiteral("rosario"));
        type(f, QStringLiteral("Comu_trb_tele"), QStringLiteral("4412233"));
        select(f, "Fiva_cbx", QStringLiteral("I"));
        // Set directly instead of typed, as eleven bare digits; the table is expected to hold them
        // hyphenated, as 30-71234567-1. The mail box is left empty here and is checked as "-".
        box(f, "Cuit_trb")->setText(QStringLiteral("30712345671"));
        type(f, QStringLiteral("Inbr_trb"), QStringLiteral("901-22"));
    });
    made("YOB", "FrmINFO", "Info_trb", QString(), QStringLiteral("saldos"), [&](Form* f) {
        // Three panels are filled in the same way, each opened with its own bar and left before
        // the next. The check "SALDOS|0|DEL MES|1|12|20" reads, after the name, the access and the
        // note: one process line, a parameter 12 wide and a column 20 wide.
        tool(f, "Proc_bar", QStringLiteral("Nuevo"));
        enter(f, "Proc_dat_orde", QStringLiteral("1"));
        enter(f, "Proc_dat_hoja", QStringLiteral("1"));
        find<QPlainTextEdit>(f, "Proc_dat_inst")->setPlainText(QStringLiteral("SELECT 1"));
        clickOn(f, "Proc_acc_ok");
        clickOn(f, "Proc_acc_nok");
        tool(f, "Para_bar", QStringLiteral("Nuevo"));
        enter(f, "Para_dat_nomb", QStringLiteral("importe"));
        enter(f, "Para_dat_tipo", QStringLiteral("N"));
        enter(f, "Para_dat_anch", QStringLiteral("12"));
        clickOn(f, "Para_acc_ok");
        clickOn(f, "Para_acc_nok");
        tool(f, "Colu_bar", QStringLiteral("Nuevo"));
        enter(f, "Colu_dat(0)", QStringLiteral("a"));
        enter(f, "Colu_dat(1)", QStringLiteral("cuenta"));
        enter(f, "Colu_dat(4)", QStringLiteral("20"));
        clickOn(f, "Colu_acc_ok");
        clickOn(f, "Colu_acc_nok");
        type(f, QStringLiteral("Obse_trb"), QStringLiteral("del mes"));
    });

    // What the forms stored, so that the re-save has something to lose: decimals, an option, a
    // combo, grid lines, optional boxes left empty.
    const std::pair<const char*, const char*> stored[] = {
        {"select concat_ws('|', nomb_ccn, obse_ccn) from [CENTCONT_PRIN]", "ADMINISTRACIÓN|PLANTA BAJA"},
        {"select concat_ws('|', m.nomb_asm, m.tipo_asm, m.afec_rgt, m.obse_asm, string_agg(concat_ws(':', l.item_amc, "
         "l.debe_amc, l.habe_amc), ',' order by l.item_amc)) from [ASIEMODE_PRIN] m join [ASIEMODE_CUEN] l on "
         "l.asmo_rgt = m.asmo_rgt group by m.asmo_rgt",
         "COBRO DE CUOTA|I|%1|MENSUAL|1:150.25:0.00,2:0.00:150.25"},
        {"select concat_ws('|', i.nomb_iac, i.tiac_iac, i.obse_iac, v.fech_iav, v.valo_iav) from [INDICONT_PRIN] i "
         "join [INDICONT_VALO] v on v.iacn_iav = i.iacn_iac",
         "IPC|O|MAYORISTA|%2|1.2345"},
        {"select concat_ws('|', nomb_art, cuen_cta_comp, cuen_cta_vent, coalesce(cuen_cta_cost, '-'), obse_aro) from "
         "[ARTICULO_VIEW] where arti_art = 'FAM1'",
         "DESCARTABLES|5110000000|4110000000|-|DE USO DIARIO"},
        {"select concat_ws('|', c.nomb_car, c.area_car, c.obse_car, string_agg(s.nomb_cas || s.oexh_cas, ',' order by "
         "s.scar_rgt)) from [CARACTER_PRIN] c join [CARACTER_SCAR] s on s.cara_rgt = c.cara_rgt group by c.cara_rgt",
         "ESTADO|CPT|DE LA CARPETA|ABIERTA0,CERRADA1"},
        {"select concat_ws('|', p.nomb_cpt, d.obse_cpd, z.deta_cpz) from [CARPETAS_PRIN] p join [CARPETAS_DETA] d on "
         "d.carp_rgt = p.carp_rgt join [CARPETAS_CARA] z on z.carp_rgt = p.carp_rgt",
         "OBRA DE LA GUARDIA|SEGUNDO PISO|DESDE MARZO"},
        {"select concat_ws('|', e.nomb_ent, d.dire_end, d.tele_end, coalesce(d.mail_end, '-'), d.fiva_end, d.cuit_end, "
         "d.inbr_end) from [ENTIDADE_PRIN] e join [ENTIDADE_DETA] d on d.enti_rgt = e.enti_rgt where e.tent_ent = 'TAR'",
         "TARJETA DEL SUR|COLÓN 410|4412233|-|I|30-71234567-1|901-22"},
        {"select concat_ws('|', p.nomb_inf, p.acce_inf, d.obse_ind, (select count(*) from [INFORMES_PROC] x where "
         "x.info_ini = p.info_inf), (select string_agg(anch_inp::text, ',') from [INFORMES_PARA] x where x.info_inp = "
         "p.info_inf), (select string_agg(anch_inc::text, ',') from [INFORMES_COLU] x where x.info_inc = p.info_inf)) "
         "from [INFORMES_PRIN] p join [INFORMES_DETA] d on d.info_ind = p.info_inf where p.nomb_inf = 'SALDOS'",
         "SALDOS|0|DEL MES|1|12|20"},
    };
    // The placeholders are swapped with `replace` and not `arg`, since most rows have none and
    // `arg` would complain about them. `concat_ws` skips nulls without leaving a gap, which is why
    // the queries turn an empty optional box into "-". The expected texts go through `fromUtf8`
    // because they hold accented letters; the queries are plain ASCII.
    for (const auto& [sql, holds] : stored)
        EXPECT_EQ(q(QLatin1String(sql)),
                  QString::fromUtf8(holds)
                      .replace(QStringLiteral("%1"), general)
                      .replace(QStringLiteral("%2"), first.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))))
            << sql;

    // The codes the forms proposed are queried while this array is built, so it has to stay after
    // the masters are made. [INDICONT_PRIN] holds just the one index and needs no filter, whereas
    // the reports delivered with the environment share [INFORMES_PRIN], so the new one is picked
    // by name.
    const Case cases[] = {
        {QStringLiteral("centro contable"), "FrmCCNT", record("RFCC", "FrmCCNT", "Ccnt_trb", QStringLiteral("0001"))},
        {QStringLiteral("asiento modelo"), "FrmASMO", record("RFCE", "FrmASMO", "Asmo_trb", QStringLiteral("0001"))},
        {QStringLiteral("índice"), "FrmIACN",
         record("RFCF", "FrmIACN", "Iacn_trb", q(QStringLiteral("select iacn_iac from [INDICONT_PRIN]")))},
        {QStringLiteral("familia"), "FrmFAMI", record("RXBD", "FrmFAMI", "Arti_trb", QStringLiteral("FAM1"))},
        {QStringLiteral("característica"), "FrmCARA", record("RXDI", "FrmCARA", "Cara_trb", QStringLiteral("0001"))},
        {QStringLiteral("carpeta"), "FrmCARP", record("RFCD", "FrmCARP", "Carp_trb", QStringLiteral("OBRA 1"))},
        {QStringLiteral("emisora de tarjetas"), "FrmETRJ",
         record("RECD", "FrmETRJ", "Enti_trb", QStringLiteral("0001"))},
        {QStringLiteral("informe"), "FrmINFO",
         record("YOB", "FrmINFO", "Info_trb",
                q(QStringLiteral("select info_inf from [INFORMES_PRIN] where nomb_inf = 'SALDOS'")))},
    };
    for (const Case& c : cases)
        resave(c);
    // A report the environment is delivered with: its help and widths as it was seeded.
    resave(
        {QStringLiteral("informe entregado"), "FrmINFO", record("YOB", "FrmINFO", "Info_trb", QStringLiteral("0001"))});

    // Fails when a form declared in `accountsWalk` was not re-saved above, or one was re-saved
    // without being declared.
    EXPECT_EQ(covered,
              walkedBy(QStringLiteral("Resave.AccountingAndCommercialMastersMadeInTheirFormsAreResavedUnchanged")));
}

// Cost factors, practice families, contracts, diagnoses, pharmacies, attributes and a study
// request: each made in its form, then opened and accepted unchanged.
TEST_F(Resave, ClinicalMastersMadeInTheirFormsAreResavedUnchanged)
{
    // A new master of its form: the code typed (or the one proposed), the name, the rest.
    const auto made = [this](const char* menu, const char* form, const char* codeBox, const QString& code,
                             const QString& name, const std::function<void(Form*)>& more) {
        Form* f = openCode(menu, form);
        ASSERT_TRUE(f);
        master(f, QStringLiteral("Nuevo"), codeBox, code, name, [&] { more(f); });
        close(f);
    };
    // The later steps lean on these records: the charge RX is typed into three forms' data or
    // expected there, and the study request names professional 0002 and patient 1.
    firstMasters();
    professional();
    patientForm();

    // The observation box is left empty, so that the re-save also covers a null; it is checked as
    // "-".
    made("LX", "FrmCCRG", "Ccrg_trb", QStringLiteral("01"), QStringLiteral("honorarios"),
         [](Form* f) { type(f, QStringLiteral("Orde_trb"), QStringLiteral("3")); });
    made("GQ", "FrmFMPR", "Fmpr_trb", QStringLiteral("0001"), QStringLiteral("imágenes"), [](Form* f) {
        type(f, QStringLiteral("Oexh_trb"), QStringLiteral("2"));
        type(f, QStringLiteral("Obse_trb"), QStringLiteral("rayos y ecografías"));
    });
    made("LPB", "FrmCONT", "Cont_trb", QStringLiteral("0001"), QStringLiteral("convenio general"), [&](Form* f) {
        type(f, QStringLiteral("Obse_trb"), QStringLiteral("vigente"));
        // No charge is typed: the grid's first row already stands for one, and the stored check
        // expects it to be `rx`. Only the figures are entered, giving "827.05:4:12.50" after the
        // charge's key.
        cell(f, "Carg_hoj(1)", 0, 3, QStringLiteral("827,05"), 4);
        cell(f, "Carg_hoj(1)", 0, 4, QStringLiteral("4"), 6);
        cell(f, "Carg_hoj(1)", 0, 6, QStringLiteral("12,5"), 3);
    });
    made("YE", "FrmDIAG", "Diag_trb", QStringLiteral("0001"), QStringLiteral("fractura"), [&](Form* f) {
        type(f, QStringLiteral("Obse_trb"), QStringLiteral("de miembro"));
        // The code is left for the quantity column, and the quantity for the code column, so both
        // are taken before the form is accepted. The result is stored as the key of RX followed by
        // "x2".
        cell(f, "Carg_hoj", 0, 1, QStringLiteral("RX"), 3);
        cell(f, "Carg_hoj", 0, 3, QStringLiteral("2"), 1);
    });
    made("IN", "FrmFARM", "Farm_trb", QStringLiteral("0001"), QStringLiteral("farmacia central"), [&](Form* f) {
        address(f, QStringLiteral("belgrano 77"), QStringLiteral("córdoba"));
        type(f, QStringLiteral("Tele_trb"), QStringLiteral("4223344"));
        // The mixed case matters: the address is expected back exactly as typed, while the texts
        // around it are expected in capitals.
        type(f, QStringLiteral("Mail_trb"), QStringLiteral("Central@Farmacia.com"));
        type(f, QStringLiteral("Hora_trb"), QStringLiteral("8 a 20"));
    });
    {
        Form* f = openCode("VAJ", "FrmATRI");
        ASSERT_TRUE(f);
        // An attribute is identified by its scope as well as its code, so the scope has to be
        // chosen before the code is typed. `master` has no argument for that, hence this hook,
        // which is also why the form is not made through `made`.
        beforeCode = [this](Form* g) { giveScope(g, "Tatr_cbx", QStringLiteral("PAC")); };
        master(f, QStringLiteral("Nuevo"), "Atri_trb", QStringLiteral("0001"), QStringLiteral("grupo sanguíneo"), [&] {
            type(f, QStringLiteral("Obse_trb"), QStringLiteral("del legajo"));
            auto* list = find<CategoryList>(f, "Cate_hoj");
            list->setFocus(Qt::OtherFocusReason);
            list->setCurrentItem(list->topLevelItem(0));
            type(f, QStringLiteral("Cate_hoj"), QStringLiteral("a positivo"));
            // The items are filled in order because their position gives the category code: the
            // second is stored as 0002, the code the patient's form selects further down.
            list->setCurrentItem(list->topLevelItem(1));
            type(f, QStringLiteral("Cate_hoj"), QStringLiteral("0 negativo"));
        });
        // The hook belongs to the fixture and outlives this block. Left set, it would look for
        // `Tatr_cbx` on the next form that runs it.
        beforeCode = nullptr;
        close(f);
    }

    // A study request of the patient: the professional typed, a detail, the presumptive diagnosis
    // and the statistical one, the charge typed into its grid.
    {
        Form* f = openCode("GA", "FrmESTU");
        ASSERT_TRUE(f);
        choose(f, QStringLiteral("Nuevo"));
        enter(f, "Prof_trb", QStringLiteral("0002"));
        box(f, "Paci_trb")->setFocus(Qt::OtherFocusReason);
        type(f, QStringLiteral("Paci_trb"), QStringLiteral("1"));
        key(f, Qt::Key_Tab);
        // Leaving the number with Tab makes the form look the patient up. The name is checked here
        // so that a failed lookup is reported at its cause and not as a wrong request later.
        EXPECT_EQ(box(f, "Nomb_pac")->text(), QStringLiteral("GÓMEZ, ANA"));
        type(f, QStringLiteral("Deta_trb"), QStringLiteral("Traer placas previas"));
        // The diagnosis, the requester and the charges are on this page of the tabs. It has to be
        // in front before they are typed into, and the `reachable` check below relies on it.
        find<QTabWidget>(f, "Detalle")->setCurrentIndex(3);
        pump();
        // The combo is selected by the record's key, not by its visible code, so the key is
        // queried from the diagnosis made earlier in this test.
        select(f, "Diag_cbx", q(QStringLiteral("select diag_rgt from [DIAGNOST_PRIN] where diag_dia = '0001'")));
        type(f, QStringLiteral("Diag_trb_pres"), QStringLiteral("fisura"));
        type(f, QStringLiteral("Soli_trb"), QStringLiteral("guardia"));
        auto* grid = find<QTableWidget>(f, "Carg_hoj");
        ASSERT_TRUE(reachable(grid, f));
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentCell(1, 1);
        type(f, QStringLiteral("Carg_hoj"), QStringLiteral("RX"));
        // Moving off the code column has the charge looked up, and its name then appears in column
        // 2. No quantity is typed; the stored check expects one, "x1".
        grid->setCurrentCell(1, 3);
        pump();
        // A cell that was never filled has no item. The guard turns that into an empty text, so
        // the comparison fails instead of the test crashing.
        EXPECT_EQ(grid->item(1, 2) ? grid->item(1, 2)->text() : QString(), QStringLiteral("RX TÓRAX"));
        accept(f);
        EXPECT_TRUE(f->atRest());
        close(f);
    }

    const std::pair<const char*, const char*> stored[] = {
        {"select concat_ws('|', nomb_ccr, orde_ccr, coalesce(obse_ccr, '-')) from [COSTCARG_PRIN]", "HONORARIOS|3|-"},
        {"select concat_ws('|', nomb_fmp, oexh_fmp, obse_fmp) from [FAMIPRAC_PRIN]", "IMÁGENES|2|RAYOS Y ECOGRAFÍAS"},
        {"select concat_ws('|', c.nomb_con, c.obse_con, string_agg(concat_ws(':', l.carg_rgt, l.prec_cog, l.maxm_cog, "
         "l.cose_cog), ',')) from [CONTRATO_PRIN] c join [CONTRATO_CARG] l on l.cont_cog = c.cont_con group by c.cont_con",
         "CONVENIO GENERAL|VIGENTE|%1:827.05:4:12.50"},
        {"select concat_ws('|', d.nomb_dia, d.obse_dia, string_agg(c.carg_rgt || 'x' || c.cant_dic, ',')) from "
         "[DIAGNOST_PRIN] d join [DIAGNOST_CARG] c on c.diag_rgt = d.diag_rgt group by d.diag_rgt",
         "FRACTURA|DE MIEMBRO|%1x2"},
        {"select concat_ws('|', f.nomb_far, d.dire_fad, d.tele_fad, d.mail_fad, d.hora_fad, coalesce(d.obse_fad, '-')) "
         "from [FARMACIA_PRIN] f join [FARMACIA_DETA] d on d.farm_fad = f.farm_far",
         "FARMACIA CENTRAL|BELGRANO 77|4223344|Central@Farmacia.com|8 A 20|-"},
        {"select concat_ws('|', a.nomb_atr, a.obse_atr, string_agg(c.cate_att || '=' || c.nomb_att, ',' order by "
         "c.cate_att)) from [ATRIBUTO_PRIN] a join [ATRIBUTO_CATE] c on c.atri_att = a.atri_atr group by a.atri_atr, a.nomb_atr, a.obse_atr",
         "GRUPO SANGUÍNEO|DEL LEGAJO|0001=A POSITIVO,0002=0 NEGATIVO"},
        {"select concat_ws('|', e.soli_est, e.diag_est_pres, e.diag_rgt is not null, d.deta_esd, (select "
         "string_agg(l.carg_rgt || 'x' || l.cant_arg, ',') from [ARANCELA_PRIN] h join [ARANCELA_CARG] l on "
         "l.aran_rgt = h.aran_rgt where h.tcmp_ara = 'EST' and h.cmpr_rgt = e.estu_rgt)) from [ESTUDIOS_PRIN] e "
         "join [ESTUDIOS_DETA] d on d.estu_rgt = e.estu_rgt",
         "GUARDIA|FISURA|t|Traer placas previas|%1x1"},
    };
    // `%1` stands for the key of the charge RX in the contract, the diagnosis and the request; the
    // other rows pass through unchanged. In the request's row the "t" is the text form of a true
    // `is not null`: the diagnosis was stored.
    for (const auto& [sql, holds] : stored)
        EXPECT_EQ(q(QLatin1String(sql)), QString::fromUtf8(holds).replace(QStringLiteral("%1"), rx)) << sql;

    // The attribute needs its scope box and value besides its code to be opened again. The request
    // was numbered by the form, and as the first one made it is opened as 00000001.
    const Case cases[] = {
        {QStringLiteral("factor de costo"), "FrmCCRG", record("LX", "FrmCCRG", "Ccrg_trb", QStringLiteral("01"))},
        {QStringLiteral("familia de prácticas"), "FrmFMPR",
         record("GQ", "FrmFMPR", "Fmpr_trb", QStringLiteral("0001"))},
        {QStringLiteral("contrato"), "FrmCONT", record("LPB", "FrmCONT", "Cont_trb", QStringLiteral("0001"))},
        {QStringLiteral("diagnóstico"), "FrmDIAG", record("YE", "FrmDIAG", "Diag_trb", QStringLiteral("0001"))},
        {QStringLiteral("farmacia"), "FrmFARM", record("IN", "FrmFARM", "Farm_trb", QStringLiteral("0001"))},
        {QStringLiteral("atributo"), "FrmATRI",
         record("VAJ", "FrmATRI", "Atri_trb", QStringLiteral("0001"), "Tatr_cbx", QStringLiteral("PAC"))},
        {QStringLiteral("solicitud de estudio"), "FrmESTU",
         record("GA", "FrmESTU", "Estu_trb", QStringLiteral("00000001"))},
    };
    for (const Case& c : cases)
        resave(c);

    // The patient given a blood group in her form: the attribute, with a category in use, opened
    // and accepted again.
    {
        Form* f = openCode("VAA", "FrmPACI");
        ASSERT_TRUE(f);
        openRecord(f, QStringLiteral("Abrir"), "Paci_trb", QStringLiteral("1"));
        ASSERT_TRUE(f->Datos()->isEnabled());
        select(f, "Atri_cbx(1)", QStringLiteral("0002"));
        accept(f);
        EXPECT_TRUE(f->atRest());
        close(f);
        // The text joins scope, attribute and category: PAC, 0001 and 0002. With this row in
        // place, the re-save that follows has a category in use to preserve, which the earlier one
        // did not.
        EXPECT_EQ(q(QStringLiteral("select tatr_paa || atri_paa || cate_paa from [PACIENTE_ATRI]")),
                  QStringLiteral("PAC00010002"));
    }
    resave({QStringLiteral("atributo en uso"), "FrmATRI",
            record("VAJ", "FrmATRI", "Atri_trb", QStringLiteral("0001"), "Tatr_cbx", QStringLiteral("PAC"))});
    // The request's charge authorised and liquidated to the coverage: the request is not saved
    // again, and nothing is written.
    {
        Form* f = menu<Form>("LI");
        ASSERT_TRUE(f);
        press(f, "Actualizar");
        auto* pending = find<QTreeWidget>(f, "Anal_lvw");
        // The single charge of the single request is all that can be pending. Checking the count
        // first makes it certain that item 0 is the one authorised.
        ASSERT_EQ(pending->topLevelItemCount(), 1);
        pending->setCurrentItem(pending->topLevelItem(0));
        // The expected question is registered before the button is pressed because it is asked
        // while the press is being handled.
        scriptedUi().expect(QStringLiteral("Confirma la Autorización del Arancelamiento para GÓMEZ, ANA !!"));
        press(f, "Autorizar");
        close(f);
    }
    {
        auto* f = menu<FrmLIQU>("LAA");
        ASSERT_TRUE(f);
        choose(f, QStringLiteral("Nuevo"));
        auto* coverage = find<QComboBox>(f, "Obra_cbx");
        // The coverage is found by the start of its text. Without a match `findText` gives -1,
        // which leaves nothing selected, and the count asserted below then reports it.
        coverage->setCurrentIndex(coverage->findText(QStringLiteral("OSDE"), Qt::MatchStartsWith));
        press(f, "Actualizar");
        ASSERT_EQ(find<QTreeWidget>(f, "Anal_lvw")->topLevelItemCount(), 2); // the line and the totals
        choose(f, QStringLiteral("Aceptar"));
        EXPECT_TRUE(f->atRest());
        close(f);
    }
    // This runs last because the liquidation changes how the request behaves: the same record was
    // re-saved normally above. The message is listed as expected, and the closing `false` sets
    // this case apart from the others, whose documents are saved again.
    resave({QStringLiteral("solicitud liquidada"),
            "FrmESTU",
            record("GA", "FrmESTU", "Estu_trb", QStringLiteral("00000001")),
            {QStringLiteral("Existen Cargos Liquidados !!")},
            false});

    EXPECT_EQ(covered, walkedBy(QStringLiteral("Resave.ClinicalMastersMadeInTheirFormsAreResavedUnchanged")));
}

} // namespace
} // namespace velmor::test
