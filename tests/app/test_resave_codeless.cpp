// The forms whose record is opened by what it belongs to rather than by a code of its own (a
// coverage's prices, a list's article, a professional's day), and the masters delivered with
// empty values: each record opened with "Abrir" and accepted with nothing changed leaves every
// table row for row as it was.
#include "app/resave.h"
#include "framework/sheet.h"

#include <QTest>
#include <QTextEdit>
#include <QToolBar>

namespace velmor::test {
namespace {

class ResaveCodeless : public Resave {
protected:
    // The delivered masters whose rows hold Null where their forms show a blank or an unticked
    // box, each by the first code its search lists.
    void deliveredMasters()
    {
        // The users have no "+": the administrator himself, a built-in user and a group.
        for (const char* user : {"ADMIN", "USUARIO", "TODO"})
            resave({QLatin1String(user), "FrmUSUA", record("YA", "FrmUSUA", "Usua_trb", QLatin1String(user))});
        resave(masterCase("RGDB", "FrmEEXI", "Eexi_trb", nullptr, nullptr));
        resave(masterCase("RFDA", "FrmTASI", "Tasi_trb", nullptr, nullptr));
    }
    // The form of the menu code under "Abrir", what its record belongs to chosen in the combo
    // and the combo left, as the user opens it.
    std::function<Form*()> owned(const char* menu, const char* form, const char* comboName, const QString& code)
    {
        return [=, this]() -> Form* {
            Form* f = openCode(menu, form);
            if (!f)
                return nullptr;
            choose(f, QStringLiteral("Abrir"));
            chooseIn(f, comboName, code);
            return f;
        };
    }
    // A choice in a combo, left with Tab as the user leaves it.
    void chooseIn(Form* f, const char* comboName, const QString& code)
    {
        QComboBox* c = combo(f, comboName);
        c->setFocus(Qt::OtherFocusReason);
        pump();
        select(f, comboName, code);
        f->Situacion()->setFocus(Qt::TabFocusReason);
        pump();
    }
    // A cell of a sheet typed over and left.
    void cell(Form* f, const char* gridName, int row, int column, const QString& text)
    {
        auto* grid = find<QTableWidget>(f, gridName);
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentCell(row, column);
        pump();
        QTest::keyClick(grid, Qt::Key_Delete);
        type(f, QLatin1String(gridName), text);
        grid->setCurrentCell(row, 1);
        pump();
    }
    // This year's budget of the fund's imputation typed in its form: a month with cents.
    void budget()
    {
        Form* f = openCode("PC", "FrmPRMF");
        ASSERT_TRUE(f);
        choose(f, QStringLiteral("Nuevo"));
        enter(f, "Anio_trb", QString::number(last.year()));
        ASSERT_GT(Sheet::of(find<QTableWidget>(f, "Conc_hoj"))->lines(), 0);
        cell(f, "Conc_hoj", 0, 3, QStringLiteral("1500,25"));
        accept(f);
        EXPECT_TRUE(f->atRest());
        close(f);
        ASSERT_EQ(q("select count(*) from [PRESUPUE_PRIN]"), QStringLiteral("1"));
    }
    // A year's budgets under "Abrir".
    std::function<Form*()> budgetOf(int year)
    {
        return [=, this]() -> Form* {
            Form* f = openCode("PC", "FrmPRMF");
            if (f) {
                choose(f, QStringLiteral("Abrir"));
                enter(f, "Anio_trb", QString::number(year));
            }
            return f;
        };
    }
    // The price detail of one mode under "Abrir": its header given, the rows loaded with
    // "Actualizar" as the user loads them.
    std::function<Form*()> prices(const char* menu, const std::function<void(Form*)>& header, bool any = true)
    {
        return [=, this]() -> Form* {
            Form* f = openCode(menu, "FrmLPRD");
            if (f) {
                choose(f, QStringLiteral("Abrir"));
                header(f);
                press(f, "Actualizar", "Arti_bar");
                EXPECT_EQ(find<QTreeWidget>(f, "Arti_lvw")->topLevelItemCount() > 0, any) << menu;
            }
            return f;
        };
    }
    // The disposables' price in a list (or the supplier's own), typed in the detail's entry panel.
    void listPrice(const char* menu, const std::function<void(Form*)>& header)
    {
        Form* f = openCode(menu, "FrmLPRD");
        ASSERT_TRUE(f);
        choose(f, QStringLiteral("Abrir"));
        header(f);
        press(f, "Nuevo", "Arti_bar");
        enter(f, "Arti_dat(0)", q("select rtrim(tart_art) from [ARTICULO_PRIN] where arti_art = 'DESCARTABLES'"));
        enter(f, "Arti_dat(1)", QStringLiteral("DESCARTABLES"));
        enter(f, "Arti_dat(4)", QStringLiteral("12,3456"));
        // The row taken, the panel waits for another: closed.
        for (const char* button : {"Arti_acc_ok", "Arti_acc_nok"}) {
            find<QPushButton>(f, button)->click();
            pump();
        }
        ASSERT_EQ(find<QTreeWidget>(f, "Arti_lvw")->topLevelItemCount(), 1);
        accept(f);
        EXPECT_TRUE(f->atRest());
        close(f);
    }
    // A practice of the catalogue and a provider, each made in its form.
    void practicesAndProvider()
    {
        Form* f = openCode("GP", "FrmPRAC");
        ASSERT_TRUE(f);
        for (const auto& [code, name] : {std::pair{"42.01", "consulta"}, std::pair{"17.01", "electrocardiograma"}})
            master(f, QStringLiteral("Nuevo"), "Prac_trb", QLatin1String(code), QString::fromUtf8(name),
                   [&] { select(f, "Comp_cbx", QStringLiteral("B")); });
        close(f);
        f = openCode("GUA", "FrmPRST");
        ASSERT_TRUE(f);
        master(f, QStringLiteral("Nuevo"), "Prst_trb", QStringLiteral("0001"), QStringLiteral("laboratorio sur"));
        close(f);
        ASSERT_EQ(q("select count(*) from [PRACTICA_PRIN]"), QStringLiteral("2"));
        ASSERT_EQ(q("select count(*) from [PRESTADO_PRIN]"), QStringLiteral("1"));
    }
    // The practices of an owner's list typed one by one in its entry panel, each with its amount
    // where the list keeps one, the panel closed and the list accepted.
    void practiceList(const char* menu, const char* form, const char* comboName, const QString& owner,
                      const QList<QPair<QString, QString>>& practices)
    {
        Form* f = openCode(menu, form);
        ASSERT_TRUE(f);
        choose(f, QStringLiteral("Abrir"));
        chooseIn(f, comboName, owner);
        ASSERT_TRUE(f->Datos()->isEnabled());
        for (QAction* a : find<QToolBar>(f, "Prac_bar")->actions())
            if (a->data().toString() == u"Nuevo")
                a->trigger();
        pump();
        for (const auto& [code, amount] : practices) {
            enter(f, "Prac_dat(0)", code);
            if (!amount.isEmpty())
                enter(f, "Prac_dat(2)", amount);
            find<QPushButton>(f, "Prac_acc_ok")->click();
            pump();
        }
        key(f, Qt::Key_Escape);
        ASSERT_EQ(find<QTableWidget>(f, "Prac_hoj")->rowCount(), practices.size());
        accept(f);
        EXPECT_TRUE(f->atRest());
        close(f);
    }
    // The medicines the coverage authorises, typed in the entry panel: the generated environment
    // holds no vademecum, so codes it lacks, which the panel takes with no name.
    void medicines()
    {
        ASSERT_EQ(q("select count(*) from [MEDICAME_PRIN]"), QStringLiteral("0"));
        Form* f = owned("VIBB", "FrmOVAD", "Obra_cbx", osde)();
        ASSERT_TRUE(f && f->Datos()->isEnabled());
        for (const auto& [code, shape] : {std::pair{"0000002", "01"}, std::pair{"0000001", ""}}) {
            for (QAction* a : find<QToolBar>(f, "Medi_bar")->actions())
                if (a->data().toString() == u"Nuevo")
                    a->trigger();
            pump();
            scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
            enter(f, "Medi_dat(0)", QLatin1String(code));
            if (*shape)
                scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
            enter(f, "Medi_dat(2)", QLatin1String(shape));
            find<QPushButton>(f, "Medi_acc_ok")->click();
            pump();
        }
        find<QPushButton>(f, "Medi_acc_nok")->click();
        pump();
        ASSERT_EQ(find<QTableWidget>(f, "Medi_hoj")->rowCount(), 2);
        accept(f);
        EXPECT_TRUE(f->atRest());
        close(f);
        ASSERT_EQ(q("select count(*) from [OBRASOCI_MEDI]"), QStringLiteral("2"));
    }
    // The diary of the menu code: an entry typed under "Nuevo" and taken with its panel's
    // button, then opened under "Abrir" on its row and taken unchanged: every table as it was.
    // A window no reference keeps: the frame's newest.
    Form* held(const char* menu)
    {
        Abre_prs(QLatin1String(menu));
        pump();
        Form* f = frame->forms().isEmpty() ? nullptr : frame->forms().last();
        if (f)
            settle(f);
        return f && f->objectName() == u"FrmAGEN" ? f : nullptr;
    }
    void diary(const char* menu, const char* prefix, const std::function<void(Form*)>& typed)
    {
        SCOPED_TRACE(menu);
        covered.insert(QStringLiteral("FrmAGEN"));
        Form* f = held(menu);
        ASSERT_TRUE(f);
        const QString ok = QLatin1String(prefix) + QStringLiteral("_acc_ok");
        const QString nok = QLatin1String(prefix) + QStringLiteral("_acc_nok");
        choose(f, QStringLiteral("Nuevo"));
        typed(f);
        find<QPushButton>(f, ok)->click();
        pump();
        if (find<QPushButton>(f, nok)->isVisible())
            find<QPushButton>(f, nok)->click();
        pump();
        auto* rows = find<QTreeWidget>(f, "Agen_lvw");
        ASSERT_GE(rows->topLevelItemCount(), 1);
        close(f);

        const QMap<QString, QStringList> before = tables();
        f = held(menu);
        ASSERT_TRUE(f);
        choose(f, QStringLiteral("Actualizar"));
        rows = find<QTreeWidget>(f, "Agen_lvw");
        ASSERT_GE(rows->topLevelItemCount(), 1);
        // The entry's row, not the heading of its day.
        for (int r = 0; r < rows->topLevelItemCount(); ++r)
            if (!rows->topLevelItem(r)->text(0).isEmpty())
                rows->setCurrentItem(rows->topLevelItem(r));
        choose(f, QStringLiteral("Abrir"));
        ASSERT_TRUE(find<QPushButton>(f, ok)->isVisible()) << "the entry is not open to change";
        find<QPushButton>(f, ok)->click();
        pump();
        EXPECT_FALSE(find<QPushButton>(f, ok)->isVisible());
        close(f);
        const QString changed = changes(before, tables());
        EXPECT_TRUE(changed.isEmpty()) << changed.toStdString();
    }
    // A study request of the road's patient by its professional, and its results entered.
    void studyResults()
    {
        Form* f = openCode("GA", "FrmESTU");
        ASSERT_TRUE(f);
        openRecord(f, QStringLiteral("Nuevo"), "Estu_trb", QStringLiteral("00000001"));
        ASSERT_TRUE(f->Datos()->isEnabled());
        enter(f, "Paci_trb", QStringLiteral("1"));
        if (box(f, "Prof_trb")->isEnabled())
            enter(f, "Prof_trb", QStringLiteral("0002"));
        accept(f);
        EXPECT_TRUE(f->atRest());
        close(f);
        ASSERT_EQ(q("select count(*) from [ESTUDIOS_PRIN]"), QStringLiteral("1"));
        f = openCode("GG", "FrmREST");
        ASSERT_TRUE(f);
        openRecord(f, QStringLiteral("Nuevo"), "Estu_trb", QStringLiteral("00000001"));
        ASSERT_TRUE(f->Datos()->isEnabled());
        // The report of the study typed in its text.
        auto* report = find<QTextEdit>(f, "Deta_trb");
        report->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(report, QStringLiteral("Sin particularidades."));
        pump();
        accept(f);
        EXPECT_TRUE(f->atRest());
        close(f);
        ASSERT_EQ(q("select count(*) from [ESTUDIOS_DETA] where resu_esd like '%articularidades%'"),
                  QStringLiteral("1"));
    }
    // The area of the data types a user picks: the first its "+" lists.
    QString firstArea()
    {
        return q(QStringLiteral("select min(rtrim(area_tdt)) from [TIPODATO_PRIN] where rtrim(tdat_tdt) = '*' and "
                                "anul is null and exists (select 1 from [TIPODATO_PRIN] t where t.area_tdt = "
                                "[TIPODATO_PRIN].area_tdt and rtrim(t.tdat_tdt) <> '*')"));
    }
};

const ResaveWalk delivered("ResaveCodeless.DeliveredRecordsOpenedAndAcceptedUnchangedLeaveEveryTableAsItWas",
                           {QStringLiteral("FrmUSUA"), QStringLiteral("FrmEEXI"), QStringLiteral("FrmTASI"),
                            QStringLiteral("FrmTDAT"), QStringLiteral("FrmPVEL"), QStringLiteral("FrmAGEN")});

TEST_F(ResaveCodeless, DeliveredRecordsOpenedAndAcceptedUnchangedLeaveEveryTableAsItWas)
{
    deliveredMasters();
    const QString area = firstArea();
    ASSERT_FALSE(area.isEmpty());
    resave(masterCase("RXDE", "FrmTDAT", "Tipo_trb", "Area_trb", area.toUtf8().constData()));
    resave({QStringLiteral("parámetros de velmor"), "FrmPVEL", [this]() -> Form* {
                Form* f = openCode("YY", "FrmPVEL");
                if (f)
                    choose(f, QStringLiteral("Abrir"));
                return f;
            }});
    // The user's phone book and his commitments, each entry typed through the diary.
    diary("YXA", "Tele", [this](Form* f) {
        type(f, QStringLiteral("Tele_dat_nomb"), QStringLiteral("laboratorio sur"));
        type(f, QStringLiteral("Tele_dat_tele"), QStringLiteral("0351 4567890"));
        type(f, QStringLiteral("Tele_dat_mail"), QStringLiteral("turnos@sur.com"));
    });
    diary("YXB", "Comp", [this](Form* f) {
        enter(f, "Comp_dat(1)", QStringLiteral("ADMIN"));
        enter(f, "Comp_dat(3)", last.addDays(7).toString(QStringLiteral("dd/MM/yyyy")));
        enter(f, "Comp_dat(4)", QStringLiteral("10:30"));
        enter(f, "Comp_dat(5)", QStringLiteral("llamar al laboratorio"));
    });
    EXPECT_EQ(covered, walkedBy(QStringLiteral(
                           "ResaveCodeless.DeliveredRecordsOpenedAndAcceptedUnchangedLeaveEveryTableAsItWas")));
}

const ResaveWalk made("ResaveCodeless.RecordsMadeThroughTheirFormsOpenedAndAcceptedUnchangedLeaveEveryTableAsItWas",
                      {QStringLiteral("FrmCNTD"), QStringLiteral("FrmPRMF"), QStringLiteral("FrmLPRD"),
                       QStringLiteral("FrmOPRA"), QStringLiteral("FrmPPRA"), QStringLiteral("FrmOVAD"),
                       QStringLiteral("FrmREST")});

TEST_F(ResaveCodeless, RecordsMadeThroughTheirFormsOpenedAndAcceptedUnchangedLeaveEveryTableAsItWas)
{
    firstMasters();
    // The coverage's price list, its charge priced in the charge's form.
    resave({QStringLiteral("precios de la cobertura 0002"), "FrmCNTD", owned("LPD", "FrmCNTD", "Obra_cbx", osde)});
    // The fund's budget of the year.
    budget();
    resave({QStringLiteral("presupuesto del año"), "FrmPRMF", budgetOf(last.year())});
    // The prices the purchase and the sale left, in each of the detail's three ways.
    purchase();
    directSale();
    const QString list = q("select min(list_lis) from [LISTPREC_PRIN] where anul is null");
    ASSERT_FALSE(list.isEmpty());
    const auto byList = [=, this](Form* f) { enter(f, "List_trb", list); };
    listPrice("RXAABA", byList);
    ASSERT_EQ(q("select max(prec_lpa)::text from [LISTPREC_ARTI]"), QStringLiteral("12.3456"));
    resave({QStringLiteral("artículos de la lista ") + list, "FrmLPRD", prices("RXAABA", byList)});
    resave({QStringLiteral("listas del artículo DESCARTABLES"), "FrmLPRD", prices("RXAABC", [this](Form* f) {
                select(f, "Tart_cbx", QStringLiteral("PRO"));
                enter(f, "Arti_trb", QStringLiteral("DESCARTABLES"));
            })});
    // The supplier's own prices: none yet, then one typed.
    const auto bySupplier = [this](Form* f) {
        select(f, "Tent_cbx", QStringLiteral("PRO"));
        enter(f, "Enti_trb", QStringLiteral("0002"));
    };
    resave({QStringLiteral("artículos del proveedor 0002, ninguno"), "FrmLPRD", prices("RXAABB", bySupplier, false)});
    listPrice("RXAABB", bySupplier);
    ASSERT_EQ(q("select max(prec_ars)::text from [ARTICULO_PREC]"), QStringLiteral("12.3456"));
    resave({QStringLiteral("artículos del proveedor 0002"), "FrmLPRD", prices("RXAABB", bySupplier)});
    // The practices the coverage authorises and those the provider gives at his amounts, typed
    // as they come, not in code order.
    practicesAndProvider();
    practiceList("VIBA", "FrmOPRA", "Obra_cbx", osde, {{QStringLiteral("42.01"), {}}, {QStringLiteral("17.01"), {}}});
    resave({QStringLiteral("prácticas de la cobertura 0002"), "FrmOPRA", owned("VIBA", "FrmOPRA", "Obra_cbx", osde)});
    practiceList("GUB", "FrmPPRA", "Pres_cbx", QStringLiteral("0001"),
                 {{QStringLiteral("42.01"), QStringLiteral("1500,75")}, {QStringLiteral("17.01"), QString()}});
    resave({QStringLiteral("prácticas del prestador 0001"), "FrmPPRA",
            owned("GUB", "FrmPPRA", "Pres_cbx", QStringLiteral("0001"))});
    // The month's attentions, by the patient and the professional the road makes, tariffed at
    // the coverage's price and liquidated; and the results of the patient's study request.
    attentions();
    authorise();
    liquidate();
    studyResults();
    resave({QStringLiteral("resultados del estudio 00000001"), "FrmREST",
            record("GG", "FrmREST", "Estu_trb", QStringLiteral("00000001"))});
    medicines();
    resave(
        {QStringLiteral("medicamentos de la cobertura 0002"), "FrmOVAD", owned("VIBB", "FrmOVAD", "Obra_cbx", osde)});

    // Again once later work took them up: the coverage's price tariffed on the month's
    // attentions and liquidated, the list's price on another sale.
    resave({QStringLiteral("precios de la cobertura 0002 liquidados"), "FrmCNTD",
            owned("LPD", "FrmCNTD", "Obra_cbx", osde)});
    unpaidSale();
    resave({QStringLiteral("artículos de la lista ") + list + QStringLiteral(" vendidos"), "FrmLPRD",
            prices("RXAABA", byList)});
    EXPECT_EQ(covered,
              walkedBy(QStringLiteral(
                  "ResaveCodeless.RecordsMadeThroughTheirFormsOpenedAndAcceptedUnchangedLeaveEveryTableAsItWas")));
}

} // namespace
} // namespace velmor::test
