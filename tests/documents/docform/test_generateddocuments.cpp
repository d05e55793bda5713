// The document types a new environment is delivered with, saved through the document form: each
// once, and the documents their save makes beside them (the cash collection or payment of a sale
// or purchase paid on the spot, the application document of a receipt or payment order) among
// them.
#include "admin/FrmENTO.h"
#include "admin/dispatch.h"
#include "admin/logic/dispatchtable.h"
#include "admin/logic/seeding.h"
#include "documents/docform/FrmGENE.h"
#include "documents/docform/geneaccept.h"
#include "documents/docform/geneapplications.h"
#include "documents/docform/logic/articlelines.h"
#include "framework/combos.h"
#include "framework/startparams.h"
#include "platform/mail/passwordstore.h"
#include "platform/secrets/secretstore.h"
#include "schema/environment.h"
#include "support/formfill.h"
#include "support/masterform.h"
#include "support/newenvironment.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>
#include <unistd.h>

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

// A new environment generated as the start form does, open on Cnx_prin, with a user who may do
// everything and the entities its bank, card and internal documents name.
class GeneratedDocuments : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // The program's clock held at the day the documents are typed with, midnight or not.
        scriptedSeams().fixedNow = QDateTime(day, QTime::currentTime());
        secrets::setStore(&keyring);
        setSeams(&seams);
        name = QStringLiteral("GEN_DOC_%1").arg(getpid());
        QString error;
        ASSERT_TRUE(createEnvironment(name, &error)) << error.toStdString();
        ASSERT_TRUE(Abre_cnx(Cnx_prin, name));
        scriptedSeams().expect("input", "Inicial1");
        scriptedSeams().expect("input", "Inicial1");
        scriptedUi().expect("Desea Incorporar los Códigos Postales ?", Answer::Cancel);
        ASSERT_TRUE(FrmENTO::generate(name));
        ASSERT_TRUE(scriptedUi().allShown());
        logIn(QStringLiteral("ZADMIN"), QStringLiteral("9"));
        inicio().Exit_par = true;
        for (const char* kind : {"CUE", "TRJ", "SEC"}) {
            run(QStringLiteral("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) values ('%1', '0001', '%1')")
                    .arg(QLatin1String(kind)));
            run(QStringLiteral("insert into [ENTIDADE_DETA] (enti_rgt) select enti_rgt from [ENTIDADE_PRIN] where "
                               "tent_ent = '%1' and not exists (select 1 from [ENTIDADE_DETA] d where d.enti_rgt = "
                               "[ENTIDADE_PRIN].enti_rgt)")
                    .arg(QLatin1String(kind)));
        }
    }
    void TearDown() override
    {
        closeForms();
        Cier_cnx(Cnx_prin);
        dropDatabases({name, buildDatabaseName(name), name + QStringLiteral("##")});
        setSeams(&scriptedSeams());
        secrets::setStore(nullptr);
        FormTest::TearDown();
    }

    // The document form of the area's menu code.
    FrmGENE* formOf(const QString& area)
    {
        for (const DispatchRow& r : dispatchTable())
            if (r.formClass == QLatin1String("FrmGENE"))
                for (const DispatchWrite& w : r.writes)
                    if (w.control == QLatin1String("Atcm_fij") && w.value == area) {
                        Abre_prs(r.code);
                        pump();
                        return qobject_cast<FrmGENE*>(documentForm(r.documentKey));
                    }
        return nullptr;
    }

    struct Type {
        QString key, code, name, area, keyParts, screen, entityType, movement;
        int sign = 0;
    };
    QList<Type> delivered()
    {
        QList<Type> types;
        for (Recordset rs =
                 Abre_rst("select t.tcom_rgt, t.tcom_tcm, t.nomb_tcm, t.atcm_tcm, a.clav_atc, a.pant_atc, "
                          "a.tent_atc_habi, t.ccte_tcm, d.tipo_tcd_movi from [TIPOCOMP_PRIN] t join [AREATCOM_PRIN] a "
                          "on a.atcm_atc = t.atcm_tcm join [TIPOCOMP_DETA] d on d.tcom_rgt = t.tcom_rgt "
                          "order by t.tcom_rgt");
             !rs.eof(); rs.moveNext())
            types << Type{rs.text(0).trimmed(), rs.text(1).trimmed(), rs.text(2).trimmed(),
                          rs.text(3).trimmed(), rs.text(4).trimmed(), rs.text(5).trimmed(),
                          rs.text(6).trimmed(), rs.text(8).trimmed(), rs.field(7).toInt()};
        return types;
    }

    void set(FrmGENE* f, const char* field, const QString& value) { setField(f, field, value); }

    // The header of a new document of the type, numbered by hand, for 121 on the account types
    // (one instalment on a condition of 30 days) and with nothing to pay on the others.
    void header(FrmGENE* f, const Type& t, const QString& number)
    {
        choose(f, QStringLiteral("Nuevo"));
        f->Situacion()->setFocus();
        pump();
        const QString date = day.toString(QStringLiteral("dd/MM/yyyy"));
        set(f, "Atcm_fij", t.area);
        set(f, "Sucu_fij", branch);
        set(f, "Pant_fij", t.screen);
        set(f, "Clav_fij_form", t.keyParts);
        setChoice(f, "Txxx_cbx", t.name, t.code);
        set(f, "Tcom_rgx", t.key);
        set(f, "Ccte_trb", QString::number(t.sign));
        // What the type step puts in the form from the type's settings.
        set(f, "Tipo_trb_mval", t.movement);
        set(f, "Emis_trb", QStringLiteral("0001"));
        set(f, "Nume_trb", number);
        find<QLineEdit>(f, "Nume_trb")->setReadOnly(false);
        set(f, "Comp_rgx", QString());
        const QString entity = t.entityType.isEmpty()
                                   ? QString()
                                   : q(QStringLiteral("select enti_rgt from [ENTIDADE_PRIN] where tent_ent = %1 and "
                                                      "enti_ent = '0001'")
                                           .arg(Lite_txt(t.entityType)));
        set(f, "Tent_trb", t.entityType);
        set(f, "Enti_trb", entity.isEmpty() ? QString() : QStringLiteral("0001"));
        set(f, "Enti_rgx", entity);
        set(f, "Fech_trb", date);
        setChoice(f, "Mone_cbx", QStringLiteral("PESOS"), currency);
        setChoice(f, "Cond_cbx", QStringLiteral("A 30 DÍAS"),
                  q("select cond_rgt from [CONDPAGO_PRIN] where cond_cnd = '0002'"));
        set(f, "Pari_trb", QStringLiteral("1"));
        // What the delivered settings ask the user to choose where the area shows it.
        for (const auto& [name, frame] : {std::pair{"Resp_cbx", "Resp_frm"},
                                          {"Almp_cbx", "Alma_frm_prin"},
                                          {"Alms_cbx", "Alma_frm_secu"},
                                          {"Merc_cbx", "Merc_frm"}}) {
            const auto* shown = f->findChild<QWidget*>(QLatin1String(frame));
            auto* combo = f->findChild<QComboBox*>(QLatin1String(name));
            if (!shown || shown->isHidden() || !combo)
                continue;
            for (int i = 0; i < combo->count() && Codi_cbx(combo).text().isEmpty(); ++i)
                combo->setCurrentIndex(i);
            EXPECT_FALSE(Codi_cbx(combo).text().isEmpty()) << name << " offers nothing for " << t.code.toStdString();
        }
        set(f, "Subt_trb", QStringLiteral("121"));
        set(f, "Tota_trb", QStringLiteral("121"));
        setRows(find<QTableWidget>(f, "Venc_hoj"),
                t.sign != 0 ? Rows{{"0001", day.addDays(30).toString(QStringLiteral("dd/MM/yyyy")), "121", ""}}
                            : Rows{});
    }
    void list(FrmGENE* f, const char* name, const Rows& rows)
    {
        auto* l = find<QTreeWidget>(f, name);
        l->clear();
        for (const QStringList& r : rows)
            l->addTopLevelItem(new QTreeWidgetItem(r));
    }
    // Paid on the spot: the cash condition and its value detail of 121.
    void paidOnTheSpot(FrmGENE* f)
    {
        setChoice(f, "Cond_cbx", QStringLiteral("CONTADO"),
                  q("select cond_rgt from [CONDPAGO_PRIN] where cond_cnd = '0001'"));
        list(f, "Vaco_lvw",
             {cells(19,
                    {{0, f->findChild<QLineEdit*>(QStringLiteral("Tipo_trb_mval"))->text()}, {1, "EF"}, {10, "121"}})});
        if (auto* detail = f->findChild<QWidget*>(QStringLiteral("Deva_frm")))
            detail->show();
        // The condition laid the due dates out again: the sale's figures are given again after it.
        set(f, "Tota_trb", QStringLiteral("121"));
        setRows(find<QTableWidget>(f, "Venc_hoj"), {{"0001", day.toString(QStringLiteral("dd/MM/yyyy")), "121", ""}});
    }
    int saved(const QString& code)
    {
        return q(QStringLiteral("select comp_rgt from [COMPROBA_PRIN] where sucu_com = %1 and tcom_com = %2")
                     .arg(Lite_txt(branch), Lite_txt(code)))
            .toInt();
    }
    QString relatedType(int key)
    {
        return q(QStringLiteral("select r.tcom_com from [COMPROBA_DETA] d join [COMPROBA_PRIN] r on r.comp_rgt = "
                                "d.comp_rgt_rela where d.comp_rgt = %1")
                     .arg(key));
    }
    QString pending(int key)
    {
        return q(QStringLiteral("select sum(pend_coc)::numeric(12,2)::text from [COMPVENC_PRIN] where comp_rgt = %1")
                     .arg(key));
    }

    mail::MemoryPasswordStore keyring;
    ModalRunningSeams seams;
    QString name, branch = QStringLiteral("Z"), currency = QStringLiteral("P");
    // Today, read once: the documents' day and the program's.
    const QDate day = QDate::currentDate();
};

TEST_F(GeneratedDocuments, EveryDeliveredTypeSavesWithTheDocumentsItsSaveMakes)
{
    // The output of the types that print is not what is looked at here.
    acceptHooks().Comp_imp = [](FrmGENE&, const QString&, int, int, int) {};
    const auto restore = qScopeGuard([] { acceptHooks() = AcceptHooks(); });
    const QList<Type> types = delivered();
    ASSERT_FALSE(types.isEmpty());
    currency = q("select mone_mon from [MONEDAS_PRIN] order by mone_rgt limit 1").trimmed();
    // The documents of liquidations and of the consumption issues and returns are written by their
    // own forms, not by the document form.
    const QStringList elsewhere{QStringLiteral("LIQ"), QStringLiteral("SEX"), QStringLiteral("REX")};
    // The workstation's branch: the one the documents are saved in and "Pegar" looks in.
    inicio().Sucu_par = branch;
    int invoice = 0, purchase = 0;
    QStringList tried;
    for (const Type& t : types) {
        if (elsewhere.contains(t.area))
            continue;
        FrmGENE* f = formOf(t.area);
        ASSERT_TRUE(f) << t.area.toStdString();
        // Numbered past the documents drawn beside others.
        header(f, t, QStringLiteral("00000099"));
        // A receipt and a payment order pay the invoice and the purchase saved before them: the
        // panel's "Pegar" offers them by the delivered relations, with the document's own line;
        // the second sale and purchase are paid on the spot.
        if (t.code == QLatin1String("REC") || t.code == QLatin1String("OPA")) {
            auto* panel = f->findChild<GeneApplications*>();
            panel->Apli_cmd(QStringLiteral("Pegar"));
            pump();
            // What else the entity owes is taken out of the list, as the user would.
            auto* lines = find<QTreeWidget>(f, "Apli_lvw");
            const int paid = t.code == QLatin1String("REC") ? invoice : purchase;
            bool offered = false;
            for (int i = 0; i < lines->topLevelItemCount(); ++i) {
                QTreeWidgetItem* line = lines->topLevelItem(i);
                const bool keep = line->text(0) == t.code || line->text(11).toInt() == paid;
                offered = offered || line->text(11).toInt() == paid;
                line->setSelected(!keep);
            }
            EXPECT_TRUE(offered) << t.code.toStdString();
            panel->Apli_cmd(QStringLiteral("Eliminar"));
            pump();
            ASSERT_EQ(lines->topLevelItemCount(), 2) << t.code.toStdString();
            EXPECT_EQ(lines->topLevelItem(0)->text(11).toInt(), paid);
            EXPECT_EQ(lines->topLevelItem(1)->text(0), t.code);
            // The totals were computed again from the articles: the values received, not typed
            // here, are given again.
            set(f, "Tota_trb", QStringLiteral("121"));
            setRows(find<QTableWidget>(f, "Venc_hoj"),
                    {{"0001", day.addDays(30).toString(QStringLiteral("dd/MM/yyyy")), "121", ""}});
        }
        // A type whose area carries article lines is saved with one.
        if (t.screen.contains(QLatin1String("ART,")))
            setRows(find<QTableWidget>(f, "Arti_hoj_comp"),
                    {cells(ArtiCol::Count,
                           {{ArtiCol::Type, QStringLiteral("PRO")},
                            {ArtiCol::Code, QStringLiteral("VARIOS")},
                            {ArtiCol::Key, q("select arti_rgt from [ARTICULO_PRIN] where arti_art = 'VARIOS'")},
                            {ArtiCol::Name, QStringLiteral("ARTÍCULOS VARIOS")},
                            {ArtiCol::Quantity, QStringLiteral("1")},
                            {ArtiCol::Price, QStringLiteral("100")}})});
        if (t.code == QLatin1String("FAB") || t.code == QLatin1String("FCB"))
            paidOnTheSpot(f);
        scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
        EXPECT_TRUE(f->Aceptacion_Gene(QStringLiteral("Nuevo"))) << t.code.toStdString();
        pump();
        EXPECT_TRUE(scriptedUi().allShown()) << t.code.toStdString();
        if (t.code == QLatin1String("FAA"))
            invoice = saved(t.code);
        if (t.code == QLatin1String("FCA"))
            purchase = saved(t.code);
        tried << t.code;
        f->Cier_frm(CloseReason::Program);
        pump();
    }
    for (const QString& code : tried)
        EXPECT_NE(saved(code), 0) << code.toStdString();

    EXPECT_EQ(relatedType(saved(QStringLiteral("FAB"))), QStringLiteral("COC"));
    EXPECT_EQ(relatedType(saved(QStringLiteral("FCB"))), QStringLiteral("PAC"));
    EXPECT_EQ(relatedType(saved(QStringLiteral("REC"))), QStringLiteral("APV"));
    EXPECT_EQ(relatedType(saved(QStringLiteral("OPA"))), QStringLiteral("APC"));
    // What they paid is cleared once: the invoice and the purchase, and the sale and purchase paid
    // on the spot, stand at zero.
    for (const char* code : {"FAB", "FCB"})
        EXPECT_EQ(pending(saved(QLatin1String(code))), QStringLiteral("0.00")) << code;
    EXPECT_EQ(pending(invoice), QStringLiteral("0.00"));
    EXPECT_EQ(pending(purchase), QStringLiteral("0.00"));
    EXPECT_EQ(pending(saved(QStringLiteral("REC"))), QStringLiteral("0.00"));
    EXPECT_EQ(pending(saved(QStringLiteral("OPA"))), QStringLiteral("0.00"));
}

} // namespace
} // namespace velmor::test
