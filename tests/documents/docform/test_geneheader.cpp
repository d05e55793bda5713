// The document form's header: the entity, the document type, the point of issue and the number
// steps, the decision on a saved document per action, and a saved document loaded into its tabs.
#include "documents/docform/FrmGENE.h"
#include "documents/docform/geneheader.h"
#include "documents/docform/logic/documentarea.h"
#include "documents/docform/logic/documentheader.h"
#include "documents/docform/recordopening.h"

#include "core/literals.h"
#include "core/params.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/startparams.h"
#include "support/masterform.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace velmor::test {
namespace {

using namespace docheader;

// ---- rules without a database ----

TEST(HeaderRules, PointOfIssueIsPaddedOnlyWhileKeying)
{
    // Under Nuevo and Abrir a numeric point fills four places, "7" to "0007", and "12b" counts as
    // 12 and gives "0012". A value of 0 is left as "0". Under Ver "7" stays as typed. Text that is
    // not a number is trimmed and upper-cased whatever the action, so "ab " becomes "AB".
    struct Case {
        const char* typed;
        const char* action;
        const char* kept;
    };
    for (const Case& c :
         {Case{"7", "Nuevo", "0007"}, Case{"7", "Abrir", "0007"}, Case{"7", "Ver", "7"}, Case{"12b", "Nuevo", "0012"},
          Case{"0", "Nuevo", "0"}, Case{"ab ", "Nuevo", "AB"}, Case{"ab", "Ver", "AB"}})
        EXPECT_EQ(Emis_nrm(QLatin1String(c.typed), QLatin1String(c.action)), QLatin1String(c.kept))
            << c.typed << " " << c.action;
}

// The sign of n selects the rule. Without a numerator, -7 means 7 is the highest number used:
// Nuevo proposes 8 and Abrir 7, both replacing the 3 in the box. With a numerator, 42 is the next
// number: Nuevo shows it and locks the box, while Abrir goes back to 41, the last one given, but
// only if the box is empty; a 5 already there is kept. Under Ver nothing is proposed.
TEST(HeaderRules, NumberProposalByNumeratorAndAction)
{
    struct Case {
        int n;
        const char* action;
        const char* current;
        const char* shown;
        bool locked;
    };
    // n > 0 is the numerator's next number; n <= 0 minus the highest number used.
    for (const Case& c : {Case{0, "Nuevo", "", "00000001", false}, Case{-7, "Nuevo", "00000003", "00000008", false},
                          Case{-7, "Abrir", "00000003", "00000007", false}, Case{0, "Ver", "00000003", "", false},
                          Case{42, "Nuevo", "", "00000042", true}, Case{42, "Abrir", "", "00000041", false},
                          Case{42, "Abrir", "00000005", "00000005", false}}) {
        const NumberProposal p = Nume_prop(c.n, QLatin1String(c.action), QLatin1String(c.current));
        EXPECT_EQ(p.text, QLatin1String(c.shown)) << c.n << c.action;
        EXPECT_EQ(p.locked, c.locked) << c.n << c.action;
    }
    // Decides whether entering the box may write to it at all. A number already there is protected
    // under Ver and when there is no action, an empty box is always open to a proposal here, and
    // under Abrir even a filled box may be proposed again.
    EXPECT_FALSE(Nume_propone(QStringLiteral("00000012"), QStringLiteral("Ver")));
    EXPECT_FALSE(Nume_propone(QStringLiteral("00000012"), QString()));
    EXPECT_TRUE(Nume_propone(QString(), QStringLiteral("Ver")));
    EXPECT_TRUE(Nume_propone(QStringLiteral("00000012"), QStringLiteral("Abrir")));
    // Pads to eight places by value: "12" and "0012" give the same text, so a number that already
    // carries some zeros is not padded twice.
    EXPECT_EQ(Nume_fmt(QStringLiteral("12")), QStringLiteral("00000012"));
    EXPECT_EQ(Nume_fmt(QStringLiteral("0012")), QStringLiteral("00000012"));
}

TEST(HeaderRules, CodeAndProposedPoint)
{
    // The arguments are the key parts, the point in the box, a default point and a point that
    // takes precedence. With TIP, NUM and PUN the default 0002 is proposed. A key with PUN but
    // without NUM proposes 0000, unless the fourth argument is given, as 0003 is here.
    EXPECT_EQ(Emis_prop("TIP,NUM,PUN,", "", "0002", ""), QStringLiteral("0002"));
    EXPECT_EQ(Emis_prop("TIP,PUN,ENT,", "", "0002", ""), QStringLiteral("0000"));
    EXPECT_EQ(Emis_prop("TIP,PUN,ENT,", "", "0002", "0003"), QStringLiteral("0003"));
    // A point typed earlier, or a key without a point, leaves the box empty on entering it.
    EXPECT_EQ(Emis_prop("TIP,NUM,PUN,", "0005", "0002", ""), QString());
    EXPECT_EQ(Emis_prop("TIP,NUM,", "", "0002", ""), QString());
    // The area code selects the form class that shows its documents: SLS and OPA have forms of
    // their own, while MNV uses the form tested here.
    EXPECT_EQ(Comp_frm("SLS"), QStringLiteral("FrmOTRB"));
    EXPECT_EQ(Comp_frm("OPA"), QStringLiteral("FrmOPRD"));
    EXPECT_EQ(Comp_frm("MNV"), QStringLiteral("FrmGENE"));
}

TEST(HeaderRules, DecisionOnTheDocumentFoundForTheAction)
{
    using D = Outcome::Datos;
    // The first five fields are what goes in: the action and what is known of the document. The
    // rest is the decision. Keep means that the data frame stays as it is, unlike Enable and
    // Disable, which set it.
    struct Case {
        const char* action;
        bool found, valid, cancelled, authorised;
        D datos;
        bool focus, clear;
        const char* message;
        bool exists, missing;
    };
    // Comp_deci takes the cancellation date itself. A null QDate stands for a document that is not
    // cancelled, and a real one is written into the message as day/month/year.
    const QDate cancelled(2007, 3, 5);
    for (const Case& c : {
             Case{"Nuevo", false, true, false, false, D::Enable, true, false, "", false, false},
             Case{"Nuevo", true, true, false, false, D::Disable, false, true, "", true, false},
             Case{"Ver", false, true, false, false, D::Disable, false, true, "", false, true},
             Case{"Abrir", true, true, false, false, D::Enable, true, false, "", false, false},
             Case{"Abrir", true, false, false, false, D::Disable, false, false, "", false, false},
             Case{"Ver", true, true, true, false, D::Keep, false, false, "Comprobante Anulado el 05/03/2007 !!", false,
                  false},
             Case{"Autorizar", true, true, false, true, D::Disable, false, true, "Comprobante Autorizado !!", false,
                  false},
             Case{"Autorizar", true, true, false, false, D::Enable, true, false, "", false, false},
             Case{"Ver", true, true, false, false, D::Enable, false, false, "", false, false},
             Case{"Eliminar", true, true, false, false, D::Disable, false, false, "", false, false},
             Case{"Exportar", true, true, false, false, D::Keep, false, false, "", false, false},
         }) {
        // An existing document under Nuevo and a missing one under Ver come back as flags with an
        // empty message, so the wording is left to the caller. Cancelled and authorised documents
        // carry their text here. Only some refusals clear the number: a cancelled document viewed
        // keeps it, an authorised one under Autorizar loses it.
        const Outcome o =
            Comp_deci(QLatin1String(c.action), c.found, c.valid, c.cancelled ? cancelled : QDate(), c.authorised);
        // Several cases share an action, so the failure text also says whether the document was
        // found.
        const std::string at = std::string(c.action) + (c.found ? " found" : " missing");
        EXPECT_EQ(o.datos, c.datos) << at;
        EXPECT_EQ(o.focusDate, c.focus) << at;
        EXPECT_EQ(o.clearNumber, c.clear) << at;
        EXPECT_EQ(o.message, QString::fromUtf8(c.message)) << at;
        EXPECT_EQ(o.exists, c.exists) << at;
        EXPECT_EQ(o.missing, c.missing) << at;
    }
}

// ---- the steps on a form ----

class GeneHeaderTest : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        for (const char* t : {"COMPROBA_PRIN", "COMPROBA_DETA", "COMPROBA_IMPO", "COMPROBA_IMPU", "COMPRELA_PRIN",
                              "COMPRELA_VENC", "COMPVENC_PRIN", "COMPARTI_PRIN", "TIPOCOMP_PRIN", "TIPOCOMP_DETA",
                              "TIPOCOMP_EXIS", "TIPOCOMP_CONT", "TIPOCOMP_RELA", "TIPOCOMP_CIVA", "TIPOCOMP_PUNT",
                              "AREATCOM_PRIN", "ENTIDADE_PRIN", "ENTIDADE_DETA", "PUNTVENT_PRIN", "NUMERADO_PRIN",
                              "IMPUESTO_PRIN", "IMPUESTO_CTIM", "CATEIMPO_PRIN", "LISTPREC_PRIN", "CAJAS_PRIN"})
            run(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        // This table is not emptied as a whole; only the type CLI is removed and put back, which
        // leaves the other entity types in place.
        run(QStringLiteral("delete from [TIPOENTI_PRIN] where tent_ten = 'CLI'"));
        run(QStringLiteral("insert into [TIPOENTI_PRIN] (tent_ten, nomb_ten) values ('CLI', 'CLIENTES')"));
        start({});
        // Assigned after start(), so these values hold whatever start() put there. A test that
        // needs another setting, such as the accounting switch Cont_par, changes it before it
        // calls the step concerned.
        inicio().Fevl_par = QStringLiteral("#######0.00");
        inicio().Fent_par = QStringLiteral("0000");
        inicio().Cont_par = false;
        inicio().Alma_par.clear();
        inicio().Caja_par.clear();
        inicio().Mone_par = QStringLiteral("P");
        run(QStringLiteral("delete from [AREATCOM_OBJE] where atcm_ato = 'ZZV'"));
        // The area all steps below work in. It proposes the entity type CLI, builds its document
        // key from type, number and point, and allows six actions. Tests refer to it by the code
        // 'ZZV', and type() puts its document types there.
        run(QStringLiteral("insert into [AREATCOM_PRIN] (atcm_atc, nomb_atc, tent_atc_habi, clav_atc, pant_atc, "
                           "acci_atc) values ('ZZV', 'VENTAS PRUEBA', 'CLI', 'TIP,NUM,PUN,', 'ART,VEN,DAT,', "
                           "'NUEVO,ABRIR,AUTORIZAR,VER,ANULAR,ELIMINAR,')"));
    }
    // The form goes first, while everything the base class takes down is still there for its
    // destructor to use.
    void TearDown() override
    {
        form_.reset();
        MasterFormTest::TearDown();
    }

    // A type of the test area; returns its key.
    int type(const char* code, const char* name = "FACTURA")
    {
        // A new type issues by point, does not validate that point, moves the current account and
        // does not post; tests change this by update. They also update the type's rows in
        // TIPOCOMP_DETA and TIPOCOMP_EXIS without inserting them, so they rely on those rows
        // existing once this insert has run.
        return q(QStringLiteral("insert into [TIPOCOMP_PRIN] (tcom_tcm, nomb_tcm, atcm_tcm, emis_tcm, emis_tcm_vali, "
                                "ccte_tcm, ccrd_tcm, cont_tcm_infl) values (%1, %2, 'ZZV', 1, 0, 1, 0, 0) "
                                "returning tcom_rgt")
                     .arg(Lite_txt(QLatin1String(code)), Lite_txt(QLatin1String(name))))
            .toInt();
    }
    int entity(const char* code, const char* name)
    {
        // The validity runs from 2000 to 2099, which covers the documents' dates and the day of
        // the run. As with the types, tests only update the ENTIDADE_DETA row of the entity and
        // never insert it.
        return q(QStringLiteral("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent, vali_ent_inic, "
                                "vali_ent_fina) values ('CLI', %1, %2, '2000-01-01', '2099-12-31') returning enti_rgt")
                     .arg(Lite_txt(QLatin1String(code)), Lite_txt(QLatin1String(name))))
            .toInt();
    }
    // A saved document of the branch "Z".
    int document(int typeKey, const char* typeCode, const char* number, const char* point, int entityKey,
                 const QString& code = QString())
    {
        // The stored code is type, number and point in a row: "FZA", "00000012" and "0001" give
        // "FZA000000120001". The number must come already padded to eight places, or the code the
        // form builds will not match. A key made of other parts passes its finished code.
        const QString comp =
            code.isEmpty() ? QLatin1String(typeCode) + QLatin1String(number) + QLatin1String(point) : code;
        // Each arg call fills the lowest placeholders still open, so the calls must follow the
        // numbering: the code, the type key, then type, point and number in one call, and the
        // entity key last. The date is fixed at 2024-03-15, which the loading test checks.
        return q(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, tcom_rgt, tcom_com, punt_com, "
                                "nume_com, fech_com, enti_rgt) values ('Z', %1, %2, %3, %4, %5, '2024-03-15', %6) "
                                "returning comp_rgt")
                     .arg(Lite_txt(comp))
                     .arg(typeKey)
                     .arg(Lite_txt(QLatin1String(typeCode)), Lite_txt(QLatin1String(point)),
                          Lite_txt(QLatin1String(number)))
                     .arg(entityKey))
            .toInt();
    }

    // A control of the form, made here when the form does not build it yet.
    template <class W>
    W* ensure(const char* name, QWidget* parent = nullptr)
    {
        // A control the form already has is used as it is, wherever it sits, and the parent
        // argument then has no effect. If it is of another class the cast yields null. A new one
        // belongs to its parent and is deleted with the form.
        if (auto* w = form_->findChild<QWidget*>(QLatin1String(name)))
            return qobject_cast<W*>(w);
        auto* w = new W(parent ? parent : form_->Inicial_frm());
        w->setObjectName(QLatin1String(name));
        return w;
    }
    // The document form of the test area, in the action, with the header fields it needs;
    // never shown, so that no activation configures it.
    FrmGENE* makeForm(const QString& action, const QString& keyParts = QStringLiteral("TIP,NUM,PUN,"))
    {
        // Each call replaces the previous form, so widget pointers taken earlier no longer hold
        // and every field starts afresh. A test that goes through several actions has to fill its
        // combos and boxes again after each call.
        form_ = std::make_unique<FrmGENE>();
        // These labels carry what the configuration of an opened form would supply: area, branch,
        // key parts and tabs. They are written before areaConfigured() is called below, which can
        // then work from them.
        find<QLabel>(form_.get(), "Atcm_fij")->setText(QStringLiteral("ZZV"));
        find<QLabel>(form_.get(), "Sucu_fij")->setText(QStringLiteral("Z"));
        find<QLabel>(form_.get(), "Clav_fij_form")->setText(keyParts);
        find<QLabel>(form_.get(), "Pant_fij")->setText(QStringLiteral("ART,VEN,DAT,"));
        for (const char* name :
             {"Tent_trb",      "Enti_trb", "Nomb_trb_enti", "Enti_rgx",     "Emis_trb",      "Nume_trb",
              "Comp_rgx",      "Tcom_rgx", "Exis_trb",      "Ccte_trb",     "Cont_trb_infl", "Rela_trb_obli",
              "Desc_trb_porc", "Tota_trb", "Subt_trb",      "Desc_trb",     "Pari_trb",      "Idtr_trb",
              "Auto_trb",      "Obse_trb", "Tipo_trb_mval", "Cuen_trb_tota"})
            ensure<QLineEdit>(name);
        auto* types = ensure<QComboBox>("Txxx_cbx");
        // The types are read from the database now, so a test has to insert them before it makes
        // the form. The index of -1 leaves none chosen.
        Llen_cbx(types, docarea::Tcom_sql(QStringLiteral("ZZV")), QString());
        types->setCurrentIndex(-1);
        for (const char* name : {"Cond_cbx", "List_cbx", "Almp_cbx", "Alms_cbx", "Mone_cbx", "Merc_cbx",
                                 "Caja_cbx_prin", "Ecmp_cbx", "Afec_cbx", "Ccnt_cbx", "Lisc_cbx"})
            ensure<QComboBox>(name, form_->Datos());
        for (const char* name : {"Emis_frm", "Alma_frm_prin", "Alma_frm_secu", "Caja_frm_prin", "Impu_frm(0)"})
            ensure<QGroupBox>(name, form_->Datos());
        ensure<QLabel>("Ccrd_lbl", form_->Datos());
        ensure<QDateEdit>("Fech_trb", form_->Datos());
        auto* grid = ensure<QTableWidget>("Arti_hoj_comp", form_->Datos());
        // The grid may come with its own columns or be a bare one made here; taking the larger
        // count gives the steps at least 25 without cutting off an existing layout.
        grid->setColumnCount(std::max(grid->columnCount(), 25));
        ensure<QTableWidget>("Venc_hoj", form_->Datos());
        for (const char* name : {"Impu_lvw", "Core_lvw", "Rela_lvw", "Valo_lvw", "Vaco_lvw", "Apli_lvw"})
            ensure<QTreeWidget>(name, form_->Datos())->setColumnCount(10);
        if (!form_->findChild<QToolBar*>(QStringLiteral("Arti_bar"))) {
            auto* bar = ensure<QToolBar>("Arti_bar", form_->Datos());
            // The word is stored as data besides being the caption, and the data is what the test
            // of the type settings reads to recognise a button.
            for (const char* word : {"PegarExistencias", "Existencias", "ExistenciasRelacionadas", "Estructura"})
                bar->addAction(QLatin1String(word))->setData(QLatin1String(word));
        }
        // Both frames are opened by hand and the action is only marked, with none of the steps a
        // user's choice would start. A test that expects a closed data frame therefore proves that
        // the header step closed it.
        form_->Inicial_frm()->setEnabled(true);
        form_->Datos()->setEnabled(true);
        form_->Acci_mar(action);
        head_ = form_->findChild<GeneHeader*>();
        EXPECT_TRUE(head_);
        // No activation takes place on a form that is never shown, so the header is told here that
        // its area is ready.
        head_->areaConfigured();
        return form_.get();
    }
    QLineEdit* box(const char* name) const { return find<QLineEdit>(form_.get(), name); }
    QComboBox* combo(const char* name) const { return find<QComboBox>(form_.get(), name); }
    // The parameter hides the method of the same name, hence the this-> in front of the call.
    void choose(const char* combo, const QString& code) const { Sele_cbx(this->combo(combo), code); }
    static void fill(QComboBox* c, std::initializer_list<const char*> codes)
    {
        c->clear();
        // The first entry has an empty code, as in a combo where a choice is optional. The index
        // is then set to -1, so a test starts without a choice and not on <NINGUNO>.
        Agre_cbx(c, QStringLiteral("<NINGUNO>"), QString());
        for (const char* code : codes)
            Agre_cbx(c, QLatin1String(code), QLatin1String(code));
        c->setCurrentIndex(-1);
    }
    // The field as the user enters or leaves it.
    static void focus(QWidget* w, QEvent::Type kind)
    {
        QFocusEvent e(kind, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w, &e);
    }

    std::unique_ptr<FrmGENE> form_;
    // Points to a child of form_ and does not own it: it is set by makeForm() and goes stale when
    // the form is replaced or destroyed.
    GeneHeader* head_ = nullptr;
};

TEST_F(GeneHeaderTest, EntityValidatedAndItsDefaultsLoadedWhileKeying)
{
    const int group = entity("0900", "GRUPO");
    const int key = entity("0012", "PEREZ HNOS");
    // The group has only a price list and the entity has a condition but no list, so the two
    // values checked later must come from different records: condition 2 from the entity, list 4
    // from its group.
    run(QStringLiteral("update [ENTIDADE_DETA] set list_rgt = 4 where enti_rgt = %1").arg(group));
    run(QStringLiteral("update [ENTIDADE_DETA] set enti_rgt_agru = %1, cond_rgt = 2, boni_end = 5, ccrd_rgt = 9, "
                       "idtr_end = '30-1' where enti_rgt = %2")
            .arg(group)
            .arg(key));
    makeForm(QStringLiteral("Nuevo"));
    fill(combo("Cond_cbx"), {"2", "3"});
    fill(combo("List_cbx"), {"4"});
    // Condition 3 is chosen beforehand, so the check for 2 shows that the entity's condition
    // replaces a choice already made and does not just fill an empty combo.
    choose("Cond_cbx", QStringLiteral("3"));
    box("Tent_trb")->setText(QStringLiteral("CLI"));
    box("Enti_trb")->setText(QStringLiteral("12"));
    head_->Enti_crg();

    EXPECT_EQ(box("Enti_trb")->text(), QStringLiteral("0012"));
    EXPECT_EQ(box("Nomb_trb_enti")->text(), QStringLiteral("PEREZ HNOS"));
    EXPECT_EQ(box("Enti_rgx")->text(), QString::number(key));
    // The entity's own condition over the one chosen, the group's list where it has none.
    EXPECT_EQ(Codi_cbx(combo("Cond_cbx")).text(), QStringLiteral("2"));
    EXPECT_EQ(Codi_cbx(combo("List_cbx")).text(), QStringLiteral("4"));
    EXPECT_EQ(box("Desc_trb_porc")->text(), QStringLiteral("5,00"));
    EXPECT_EQ(box("Idtr_trb")->text(), QStringLiteral("30-1"));
    // The credit key has no box of its own; it travels in the Tag property of the label.
    EXPECT_EQ(find<QLabel>(form_.get(), "Ccrd_lbl")->property("Tag").toString(), QStringLiteral("9"));

    // Viewing only finds the key: nothing else is touched.
    makeForm(QStringLiteral("Ver"));
    fill(combo("Cond_cbx"), {"2", "3"});
    choose("Cond_cbx", QStringLiteral("3"));
    box("Tent_trb")->setText(QStringLiteral("CLI"));
    box("Enti_trb")->setText(QStringLiteral("0012"));
    // The entity's discount is 5, so a box still showing 1,00 proves that viewing did not load the
    // entity's defaults.
    box("Desc_trb_porc")->setText(QStringLiteral("1,00"));
    head_->Enti_crg();
    EXPECT_EQ(box("Enti_rgx")->text(), QString::number(key));
    EXPECT_EQ(Codi_cbx(combo("Cond_cbx")).text(), QStringLiteral("3"));
    EXPECT_EQ(box("Desc_trb_porc")->text(), QStringLiteral("1,00"));

    // A missing entity is told by the entity check and leaves no key.
    scriptedUi().expect(QStringLiteral("Entidad Inexistente !!"));
    // The form still holds the name and key found by the call before, so both must be actively
    // emptied when the code is not found.
    box("Enti_trb")->setText(QStringLiteral("0099"));
    head_->Enti_crg();
    EXPECT_EQ(box("Enti_rgx")->text(), QString());
    EXPECT_EQ(box("Nomb_trb_enti")->text(), QString());
}

TEST_F(GeneHeaderTest, TypesNarrowedToTheEntitysVatCondition)
{
    const int a = type("FZA", "FACTURA A");
    const int b = type("FZB", "FACTURA B");
    type("FZC", "CREDITO");
    // Switches the narrowing on for the area. FZA and FZB are linked to the condition RI and FZC
    // is not; of the two, only FZB carries omis_tci = 1.
    run(QStringLiteral("update [AREATCOM_PRIN] set dcfi_atc = 1 where atcm_atc = 'ZZV'"));
    run(QStringLiteral("insert into [TIPOCOMP_CIVA] (tcom_rgt, civa_tci, omis_tci) values (%1, 'RI', 0), "
                       "(%2, 'RI', 1)")
            .arg(a)
            .arg(b));
    const int registered = entity("0012", "INSCRIPTO");
    entity("0013", "SIN CONDICION");
    run(QStringLiteral("update [ENTIDADE_DETA] set fiva_end = 'RI' where enti_rgt = %1").arg(registered));
    makeForm(QStringLiteral("Nuevo"));
    // Reads the combo anew on each call and joins the codes with commas, so that one comparison
    // covers which types are offered and in what order.
    const auto items = [this] {
        QStringList codes;
        for (int i = 0; i < combo("Txxx_cbx")->count(); ++i)
            codes << combo("Txxx_cbx")->itemData(i, ComboRole::Code).toString();
        return codes.join(QLatin1Char(','));
    };
    box("Tent_trb")->setText(QStringLiteral("CLI"));
    box("Enti_trb")->setText(QStringLiteral("0012"));
    head_->Enti_crg();
    // FZC has no row for RI and drops out. Of the two left, FZB is chosen, the one marked by
    // omis_tci and not the first in the list.
    EXPECT_EQ(items(), QStringLiteral("FZA,FZB"));
    EXPECT_EQ(Codi_cbx(combo("Txxx_cbx")).text(), QStringLiteral("FZB"));

    box("Enti_trb")->setText(QStringLiteral("0013"));
    head_->Enti_crg();
    // An entity without a condition brings all three types back and leaves none chosen. They come
    // in the order of their names, CREDITO, FACTURA A, FACTURA B, which puts FZC first.
    EXPECT_EQ(items(), QStringLiteral("FZC,FZA,FZB"));
    EXPECT_TRUE(Codi_cbx(combo("Txxx_cbx")).isEmpty());
}

TEST_F(GeneHeaderTest, EntityTypeCheckedAndNewEntityOpenedByType)
{
    makeForm(QStringLiteral("Nuevo"));
    // Typed in lower case and then left: the step has to upper-case the code before it can match
    // 'CLI' and show the type's name.
    box("Tent_trb")->setText(QStringLiteral("cli"));
    focus(box("Tent_trb"), QEvent::FocusOut);
    EXPECT_EQ(box("Tent_trb")->text(), QStringLiteral("CLI"));
    EXPECT_EQ(box("Nomb_trb_enti")->text(), QStringLiteral("CLIENTES"));

    // Looks through the main window's subwindows for the client master by its object name. The
    // cast on the null is needed because both returns of the lambda must have the same type,
    // Form*.
    const auto masterShown = [] {
        for (QMdiSubWindow* sub : FrmMDIS::instance()->area()->subWindowList())
            if (auto* f = qobject_cast<Form*>(sub->widget()); f && f->objectName() == u"FrmCLPR")
                return f;
        return static_cast<Form*>(nullptr);
    };
    head_->Enti_acc_Click();
    pump();
    Form* master = masterShown();
    ASSERT_TRUE(master);
    // The form takes the type handed in its label's Tag into the caption.
    EXPECT_EQ(find<QLabel>(master, "Tent_fij")->text(), QStringLiteral("CLI"));
    EXPECT_EQ(master->process(), QStringLiteral("FRMCLIE"));
    // Closed and pumped before the second attempt, so that the search there cannot find this first
    // window again.
    master->Cier_frm();
    pump();

    // A type without a master form in the header opens nothing.
    box("Tent_trb")->setText(QStringLiteral("CLP"));
    head_->Enti_acc_Click();
    pump();
    EXPECT_FALSE(masterShown());
}

TEST_F(GeneHeaderTest, TypeSettingsAreCopiedIntoTheCarriers)
{
    const int t = type("FZA");
    // The three types exist only to be related to FZA further down. They get names of their own,
    // while FZA keeps the default one.
    const int first = type("FZB", "REMITO");
    const int second = type("FZC", "PEDIDO");
    const int third = type("FZD", "PRESUPUESTO");
    // The settings are spread over the type's tables: stock and warehouse in one, forced
    // condition, movement kind and fixed date in another, posting in the main one. Tcom_crg() has
    // to gather them all into the form's hidden fields.
    run(QStringLiteral("update [TIPOCOMP_EXIS] set exis_tcx = -1, tipo_tcx_rela = 'D', alma_rgt_prin = 3, "
                       "enab_tcx_prin = 1 where tcom_rgt = %1")
            .arg(t));
    run(QStringLiteral("update [TIPOCOMP_DETA] set cond_rgt = 2, cond_tcd_forz = 1, tipo_tcd_movi = 'I', "
                       "dife_tcd_arti = 1, fech_tcd_fija = 1 where tcom_rgt = %1")
            .arg(t));
    run(QStringLiteral("update [TIPOCOMP_PRIN] set cont_tcm_infl = -1 where tcom_rgt = %1").arg(t));
    // The least of its relations counts: one not obligatory makes none obligatory.
    run(QStringLiteral("insert into [TIPOCOMP_RELA] (tcom_rgt, tcom_rgt_rela, obli_tcr) values (%1, %2, 1), "
                       "(%1, %3, 0), (%1, %4, 1)")
            .arg(t)
            .arg(first)
            .arg(second)
            .arg(third));
    // Set before Tcom_crg() runs, since the type's posting flag of -1 only reaches the form while
    // this switch is on. The second half of the test switches it off and expects 0 from the same
    // type.
    inicio().Cont_par = true;
    makeForm(QStringLiteral("Nuevo"));
    fill(combo("Cond_cbx"), {"2", "3"});
    fill(combo("Almp_cbx"), {"3"});
    choose("Cond_cbx", QStringLiteral("3"));
    box("Emis_trb")->setText(QStringLiteral("0001"));
    choose("Txxx_cbx", QStringLiteral("FZA"));
    head_->Tcom_crg();

    EXPECT_EQ(box("Tcom_rgx")->text(), QString::number(t));
    EXPECT_EQ(box("Exis_trb")->text(), QStringLiteral("-1"));
    EXPECT_EQ(box("Ccte_trb")->text(), QStringLiteral("1"));
    EXPECT_EQ(box("Tipo_trb_mval")->text(), QStringLiteral("I"));
    EXPECT_EQ(box("Cont_trb_infl")->text(), QStringLiteral("-1"));
    // A flag whichever control carries it.
    EXPECT_EQ(form_->vista().field(QStringLiteral("Rela_trb_obli")), QStringLiteral("0"));
    EXPECT_EQ(form_->vista().field(QStringLiteral("Dife_trb_arti")), QStringLiteral("1"));
    EXPECT_FALSE(find<QWidget>(form_.get(), "Alma_frm_prin")->isHidden());
    EXPECT_FALSE(find<QWidget>(form_.get(), "Alma_frm_secu")->isHidden());
    auto* bar = find<QToolBar>(form_.get(), "Arti_bar");
    // Only two of the bar's words are checked. With a stock setting of -1 "Existencias" must be
    // offered and "Estructura" not.
    for (QAction* a : bar->actions()) {
        const QString word = a->data().toString();
        if (word == u"Existencias" || word == u"Estructura") {
            EXPECT_EQ(a->isVisible(), word == u"Existencias") << word.toStdString();
        }
    }
    // A forced condition replaces the one chosen and cannot be changed.
    EXPECT_EQ(Codi_cbx(combo("Cond_cbx")).text(), QStringLiteral("2"));
    EXPECT_FALSE(combo("Cond_cbx")->isEnabled());
    EXPECT_EQ(Codi_cbx(combo("Almp_cbx")).text(), QStringLiteral("3"));
    EXPECT_EQ(box("Emis_trb")->text(), QStringLiteral("0001"));
    // A fixed date admits only the server's day while creating.
    auto* date = find<QDateEdit>(form_.get(), "Fech_trb");
    // An equal minimum and maximum leave a single day. They are compared with each other and not
    // with the local date, as the day comes from the server and may differ from this machine's.
    EXPECT_EQ(date->minimumDate(), date->maximumDate());
    EXPECT_EQ(date->date(), date->minimumDate());

    // A type without points of issue hides the frame and empties the point; without the
    // accounting switch nothing posts.
    run(QStringLiteral("update [TIPOCOMP_PRIN] set emis_tcm = 0 where tcom_rgt = %1").arg(t));
    inicio().Cont_par = false;
    // The action changes on the same form, so the step also has to undo what it did before: under
    // Abrir the date gets its wide range back even though the type still fixes it.
    form_->Acci_mar(QStringLiteral("Abrir"));
    head_->Tcom_crg();
    EXPECT_EQ(date->minimumDate(), QDate(1962, 9, 25));
    EXPECT_EQ(date->maximumDate(), QDate(2052, 9, 25));
    EXPECT_TRUE(find<QWidget>(form_.get(), "Emis_frm")->isHidden());
    EXPECT_EQ(box("Emis_trb")->text(), QString());
    EXPECT_EQ(box("Cont_trb_infl")->text(), QStringLiteral("0"));

    // No type chosen: only the key is emptied.
    Sele_cbx(combo("Txxx_cbx"), QString());
    // With the empty code chosen the step drops the type key and stops. The stock setting of the
    // last type, -1, stays in its field.
    head_->Tcom_crg();
    EXPECT_EQ(box("Tcom_rgx")->text(), QString());
    EXPECT_EQ(box("Exis_trb")->text(), QStringLiteral("-1"));
}

TEST_F(GeneHeaderTest, PointNormalisedAndValidatedInTheBranch)
{
    const int t = type("FZA");
    // Validation is off in a type made by type(), so it is switched on here, and off again at the
    // end to show the other course.
    run(QStringLiteral("update [TIPOCOMP_PRIN] set emis_tcm_vali = 1 where tcom_rgt = %1").arg(t));
    const QString cash =
        q(QStringLiteral("insert into [CAJAS_PRIN] (caja_caj, nomb_caj) values ('C2', 'CAJA DOS') returning caja_rgt"));
    // Of the three points only 0001 can be used in the form's branch Z: 0002 is cancelled, as its
    // anul holds a date, and 0003 belongs to branch Y. All three name the same warehouse and cash
    // box, so a refusal can only come from those two columns or from a missing code.
    run(QStringLiteral("insert into [PUNTVENT_PRIN] (punt_pun, sucu_pun, nomb_pun, alma_rgt, caja_rgt, anul) values "
                       "('0001', 'Z', 'CENTRAL', 3, %1, Null), ('0002', 'Z', 'CERRADO', 3, %1, now()), "
                       "('0003', 'Y', 'OTRA SUCURSAL', 3, %1, Null)")
            .arg(cash));
    makeForm(QStringLiteral("Nuevo"));
    fill(combo("Almp_cbx"), {"3"});
    choose("Txxx_cbx", QStringLiteral("FZA"));
    struct Case {
        const char* typed;
        const char* kept;
    };
    // "1" is padded to 0001 and accepted. "2" and "3" become codes that exist but are refused, and
    // "zz" matches no point; in all three cases the box ends up empty.
    for (const Case& c : {Case{"1", "0001"}, Case{"2", ""}, Case{"3", ""}, Case{"zz", ""}}) {
        box("Emis_trb")->setText(QLatin1String(c.typed));
        head_->Emis_crg();
        EXPECT_EQ(box("Emis_trb")->text(), QLatin1String(c.kept)) << c.typed;
    }
    // The last case left the box empty, so the valid point is entered again before its defaults
    // are looked at: the warehouse and the cash box stored with it must now be the ones chosen.
    box("Emis_trb")->setText(QStringLiteral("1"));
    head_->Emis_crg();
    EXPECT_EQ(Codi_cbx(combo("Almp_cbx")).text(), QStringLiteral("3"));
    EXPECT_EQ(Codi_cbx(combo("Caja_cbx_prin")).text(), cash);

    // A type that does not validate its points keeps what was typed, upper-cased.
    run(QStringLiteral("update [TIPOCOMP_PRIN] set emis_tcm_vali = 0 where tcom_rgt = %1").arg(t));
    box("Emis_trb")->setText(QStringLiteral("zz"));
    head_->Emis_crg();
    EXPECT_EQ(box("Emis_trb")->text(), QStringLiteral("ZZ"));
}

TEST_F(GeneHeaderTest, NumberProposedOnEnteringTheBox)
{
    const int t = type("FZA");
    makeForm(QStringLiteral("Nuevo"));
    choose("Txxx_cbx", QStringLiteral("FZA"));
    box("Emis_trb")->setText(QStringLiteral("0001"));
    // The type has no numerator and no document yet, so the first number is 1 and the user may
    // still change it.
    focus(box("Nume_trb"), QEvent::FocusIn);
    EXPECT_EQ(box("Nume_trb")->text(), QStringLiteral("00000001"));
    EXPECT_FALSE(box("Nume_trb")->isReadOnly());

    run(QStringLiteral("insert into [NUMERADO_PRIN] (nume_num, nomb_num, ulti_num) values ('NZ01', 'FACTURAS', 41)"));
    run(QStringLiteral("update [TIPOCOMP_PRIN] set emis_tcm = 0, nume_tcm = 'NZ01' where tcom_rgt = %1").arg(t));
    // The box still holds 00000001 from the step before; under Nuevo a new proposal replaces it.
    // The numerator gave out 41 last, so 42 comes next, and it is locked because the numerator
    // dictates it.
    focus(box("Nume_trb"), QEvent::FocusIn);
    EXPECT_EQ(box("Nume_trb")->text(), QStringLiteral("00000042"));
    EXPECT_TRUE(box("Nume_trb")->isReadOnly());

    // A next number the column cannot hold is told and nothing is proposed.
    run(QStringLiteral("update [NUMERADO_PRIN] set ulti_num = 99999999 where nume_num = 'NZ01'"));
    // 99999999 fills the eight places, and the next number, 100000000, needs nine. The message
    // must appear and the old 00000042 must not be left in the box.
    scriptedUi().expect(QStringLiteral("El Próximo Código 100000000 Excede los 8 Caracteres Admitidos !!"));
    focus(box("Nume_trb"), QEvent::FocusIn);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(box("Nume_trb")->text(), QString());
    run(QStringLiteral("update [NUMERADO_PRIN] set ulti_num = 41 where nume_num = 'NZ01'"));

    form_->Acci_mar(QStringLiteral("Abrir"));
    // Cleared first, because under Abrir a type with a numerator only proposes into an empty box.
    // The proposal is then 41, the last number given out, and the box is unlocked again.
    box("Nume_trb")->clear();
    focus(box("Nume_trb"), QEvent::FocusIn);
    EXPECT_EQ(box("Nume_trb")->text(), QStringLiteral("00000041"));
    EXPECT_FALSE(box("Nume_trb")->isReadOnly());

    // The keyboard coming back from a message box proposes nothing again.
    box("Nume_trb")->setText(QStringLiteral("00000009"));
    // The focus reason alone tells this case from a real entry into the box. A 9 typed by the user
    // would otherwise be overwritten each time a message is closed.
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(box("Nume_trb"), &back);
    EXPECT_EQ(box("Nume_trb")->text(), QStringLiteral("00000009"));

    // A number written by an opener stays while viewing.
    form_->Acci_mar(QStringLiteral("Ver"));
    box("Nume_trb")->setText(QStringLiteral("00000007"));
    focus(box("Nume_trb"), QEvent::FocusIn);
    EXPECT_EQ(box("Nume_trb")->text(), QStringLiteral("00000007"));
}

TEST_F(GeneHeaderTest, SavedDocumentFoundOrRefusedByAction)
{
    const int t = type("FZA");
    const int client = entity("0012", "PEREZ");
    // Number 12 is the document the actions work on. Number 13 will relate to it later on, and
    // number 14 is cancelled by the date written into anul.
    const int saved = document(t, "FZA", "00000012", "0001", client);
    const int later = document(t, "FZA", "00000013", "0001", client);
    const int cancelled = document(t, "FZA", "00000014", "0001", client);
    run(QStringLiteral("update [COMPROBA_PRIN] set anul = '2007-03-05' where comp_rgt = %1").arg(cancelled));
    // Makes a new form for each attempt, so a refusal leaves nothing behind for the next one. The
    // database is not reset, though: relations and marks added along the way still hold for the
    // attempts after them.
    const auto leave = [&](const QString& action, const char* number) {
        makeForm(action);
        choose("Txxx_cbx", QStringLiteral("FZA"));
        // A point whose frame is hidden is left out of the document's code, so the frame must be
        // showing for 0001 to count.
        ensure<QGroupBox>("Emis_frm")->show();
        box("Emis_trb")->setText(QStringLiteral("0001"));
        box("Nume_trb")->setText(QLatin1String(number));
        focus(box("Nume_trb"), QEvent::FocusOut);
    };

    // "12" is padded to 00000012 and the code FZA000000120001 finds the saved document. Its key
    // goes into the key field, the number's tooltip and documentKey().
    leave(QStringLiteral("Abrir"), "12");
    EXPECT_EQ(box("Nume_trb")->text(), QStringLiteral("00000012"));
    EXPECT_EQ(box("Comp_rgx")->text(), QString::number(saved));
    EXPECT_EQ(box("Nume_trb")->toolTip(), QString::number(saved));
    EXPECT_EQ(box("Nomb_trb_enti")->text(), QStringLiteral("PEREZ"));
    EXPECT_TRUE(form_->Datos()->isEnabled());
    EXPECT_EQ(head_->documentKey(), saved);

    // Scripted ahead of the call, as the message comes up while the box is being left.
    scriptedUi().expect(QStringLiteral("Comprobante Existente !!"));
    // "0012" stands for the same number once padded, so it meets the saved document too. Under
    // Nuevo that is a refusal: the number is emptied, the data close and no document key is kept.
    leave(QStringLiteral("Nuevo"), "0012");
    EXPECT_EQ(box("Nume_trb")->text(), QString());
    EXPECT_FALSE(form_->Datos()->isEnabled());
    EXPECT_EQ(head_->documentKey(), 0);

    scriptedUi().expect(QStringLiteral("Comprobante Inexistente !!"));
    leave(QStringLiteral("Ver"), "99");
    EXPECT_EQ(box("Nume_trb")->text(), QString());
    EXPECT_EQ(box("Comp_rgx")->text(), QString());
    EXPECT_FALSE(form_->Datos()->isEnabled());

    // A later document relating to it keeps it from being changed; its own applications do not.
    run(QStringLiteral("insert into [COMPRELA_VENC] (comp_rgt, item_cow, comp_rgt_rela, item_cow_rela, impo_cow) "
                       "values (%1, 1, %1, 1, 5)")
            .arg(saved));
    leave(QStringLiteral("Abrir"), "12");
    EXPECT_TRUE(form_->Datos()->isEnabled());
    run(QStringLiteral("insert into [COMPRELA_PRIN] (comp_rgt, item_cor, comp_rgt_rela) values (%1, 1, %2)")
            .arg(later)
            .arg(saved));
    // Two messages follow one another, the reason and then the wrong number. The box is emptied
    // and coloured as an error, while the key of the document found stays in Comp_rgx.
    scriptedUi().expect(QStringLiteral("Comprobante No Modificable !!"));
    scriptedUi().expect(QStringLiteral("Número Incorrecto !!"));
    leave(QStringLiteral("Abrir"), "12");
    EXPECT_EQ(box("Nume_trb")->text(), QString());
    EXPECT_EQ(box("Comp_rgx")->text(), QString::number(saved));
    EXPECT_FALSE(form_->Datos()->isEnabled());
    EXPECT_EQ(backColor(box("Nume_trb")), ErrorColor);

    scriptedUi().expect(QStringLiteral("Comprobante Anulado el 05/03/2007 !!"));
    leave(QStringLiteral("Ver"), "14");
    // A cancelled document is announced but its number stays in the box, unlike the refusals
    // before it.
    EXPECT_EQ(box("Nume_trb")->text(), QStringLiteral("00000014"));

    // A user name in auto_cod_usua is what makes the document count as authorised, and a second
    // authorisation is refused.
    run(QStringLiteral("update [COMPROBA_DETA] set auto_cod_usua = 'ADMIN' where comp_rgt = %1").arg(saved));
    scriptedUi().expect(QStringLiteral("Comprobante Autorizado !!"));
    leave(QStringLiteral("Autorizar"), "12");
    EXPECT_EQ(box("Nume_trb")->text(), QString());

    // Number 13 still relates to the document and it is still authorised, yet Eliminar finds it
    // without a message. Its key is set and the data stay closed, since there is nothing to edit
    // in a document about to be removed.
    leave(QStringLiteral("Eliminar"), "12");
    EXPECT_EQ(box("Comp_rgx")->text(), QString::number(saved));
    EXPECT_FALSE(form_->Datos()->isEnabled());
}

TEST_F(GeneHeaderTest, KeyWithTheEntityFindsOnlyThatEntitysDocument)
{
    const int t = type("FZA");
    run(QStringLiteral("update [TIPOCOMP_PRIN] set emis_tcm = 0 where tcom_rgt = %1").arg(t));
    const int mine = entity("0012", "PEREZ");
    entity("0013", "GOMEZ");
    // With the key parts TIP, NUM and ENT the entity's code closes the document code in place of
    // the point: "FZA", "00000005" and "0012". It is passed ready-made, because document() would
    // put the point there.
    document(t, "FZA", "00000005", "", mine, QStringLiteral("FZA000000050012"));
    // The same type and number are tried with two entities. 0012 rebuilds the stored code and is
    // refused as existing; 0013 gives FZA000000050013, which no document has, so the data open for
    // a new one.
    for (const auto& [code, found] : {std::pair{"0012", true}, std::pair{"0013", false}}) {
        makeForm(QStringLiteral("Nuevo"), QStringLiteral("TIP,NUM,ENT,"));
        choose("Txxx_cbx", QStringLiteral("FZA"));
        find<QWidget>(form_.get(), "Emis_frm")->hide();
        // A leftover point in a hidden frame. If it entered the code neither entity would find
        // anything, so it has to be dropped, and the box is expected empty afterwards.
        box("Emis_trb")->setText(QStringLiteral("0009"));
        box("Enti_trb")->setText(QLatin1String(code));
        box("Nume_trb")->setText(QStringLiteral("5"));
        if (found)
            scriptedUi().expect(QStringLiteral("Comprobante Existente !!"));
        focus(box("Nume_trb"), QEvent::FocusOut);
        // The hidden point takes no part in the code.
        EXPECT_EQ(box("Emis_trb")->text(), QString()) << code;
        EXPECT_EQ(form_->Datos()->isEnabled(), !found) << code;
    }
}

// A document in a currency without a rate at its date proposes no parity: never a 0 that the
// totals and the posting would read as none.
TEST_F(GeneHeaderTest, ACurrencyWithoutARateProposesNoParity)
{
    type("FZA");
    const int client = entity("0012", "PEREZ");
    makeForm(QStringLiteral("Nuevo"));
    // SetUp makes P the currency of the installation, so D needs a rate, and the test stores none
    // for it. The currency chosen must stay, with its parity box empty.
    fill(combo("Mone_cbx"), {"P", "D"});
    Sele_cbx(combo("Mone_cbx"), QStringLiteral("D"));
    choose("Txxx_cbx", QStringLiteral("FZA"));
    head_->Tcom_crg();
    // The key is written directly in place of running Enti_crg(), so that only the number step is
    // being tested.
    box("Enti_rgx")->setText(QString::number(client));
    box("Tent_trb")->setText(QStringLiteral("CLI"));
    box("Enti_trb")->setText(QStringLiteral("0012"));
    ensure<QGroupBox>("Emis_frm")->show();
    box("Emis_trb")->setText(QStringLiteral("0001"));
    box("Nume_trb")->setText(QStringLiteral("7"));
    focus(box("Nume_trb"), QEvent::FocusOut);
    EXPECT_EQ(Codi_cbx(combo("Mone_cbx")).text(), QStringLiteral("D"));
    EXPECT_EQ(box("Pari_trb")->text(), QString());
}

TEST_F(GeneHeaderTest, NewDocumentDefaultsAndProposedTaxes)
{
    const int t = type("FZA");
    const int client = entity("0012", "PEREZ");
    // Two categories, one for the entity and one for the document type. Whether a tax is proposed
    // depends on its links to both of them.
    const int catEntity =
        q(QStringLiteral("insert into [CATEIMPO_PRIN] (ctim_cti, nomb_cti) values ('RI', 'INSCRIPTO') "
                         "returning ctim_rgt"))
            .toInt();
    const int catType = q(QStringLiteral("insert into [CATEIMPO_PRIN] (ctim_cti, nomb_cti) values ('VT', 'VENTAS') "
                                         "returning ctim_rgt"))
                            .toInt();
    run(QStringLiteral("update [ENTIDADE_DETA] set ctim_rgt = %1 where enti_rgt = %2").arg(catEntity).arg(client));
    run(QStringLiteral("update [TIPOCOMP_DETA] set ctim_rgt = %1 where tcom_rgt = %2").arg(catType).arg(t));
    // Creates a tax and links it to the categories given. Apart from code and name all taxes get
    // equal settings, so the links alone can explain why one is proposed and another not.
    const auto tax = [&](const char* code, const char* name, QList<int> categories) {
        const int key = q(QStringLiteral("insert into [IMPUESTO_PRIN] (impu_imp, nomb_imp, alic_imp, oexh_imp, "
                                         "cids_imp_arti, impo_imp_mini) values (%1, %2, 21, 1, 'A,', 10) "
                                         "returning impu_rgt")
                              .arg(Lite_txt(QLatin1String(code)), Lite_txt(QLatin1String(name))))
                            .toInt();
        for (int c : categories)
            run(QStringLiteral("insert into [IMPUESTO_CTIM] (impu_rgt, ctim_rgt) values (%1, %2)").arg(key).arg(c));
    };
    // The entity's own ledger account is the total's, the type posting.
    const QString account = q(QStringLiteral("insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta) values ('1101', "
                                             "'DEUDORES') returning cuen_rgt"));
    run(QStringLiteral("update [ENTIDADE_DETA] set cuen_rgt = %1 where enti_rgt = %2").arg(account).arg(client));
    run(QStringLiteral("update [TIPOCOMP_PRIN] set cont_tcm_infl = 1 where tcom_rgt = %1").arg(t));
    // The type posts and the accounting switch is on, and both are needed for the account of the
    // total to be proposed. They must be set before Tcom_crg() copies the type's settings to the
    // form.
    inicio().Cont_par = true;
    tax("IV21", "IVA", {catEntity, catType});
    tax("PERC", "PERCEPCION", {catEntity});
    makeForm(QStringLiteral("Nuevo"));
    fill(combo("Mone_cbx"), {"P", "D"});
    choose("Txxx_cbx", QStringLiteral("FZA"));
    head_->Tcom_crg();
    box("Enti_rgx")->setText(QString::number(client));
    box("Tent_trb")->setText(QStringLiteral("CLI"));
    box("Enti_trb")->setText(QStringLiteral("0012"));
    // Stands for the discount the entity step would have left. Starting a new document resets the
    // totals to 0,00 but must not reset this percentage.
    box("Desc_trb_porc")->setText(QStringLiteral("5,00"));
    ensure<QGroupBox>("Desc_frm", form_->Datos());
    ensure<QGroupBox>("Emis_frm")->show();
    box("Emis_trb")->setText(QStringLiteral("0001"));
    box("Nume_trb")->setText(QStringLiteral("7"));
    focus(box("Nume_trb"), QEvent::FocusOut);

    EXPECT_TRUE(form_->Datos()->isEnabled());
    EXPECT_EQ(Codi_cbx(combo("Mone_cbx")).text(), QStringLiteral("P"));
    EXPECT_EQ(box("Pari_trb")->text(), QStringLiteral("1,000000"));
    EXPECT_EQ(box("Tota_trb")->text(), QStringLiteral("0,00"));
    EXPECT_EQ(box("Desc_trb_porc")->text(), QStringLiteral("5,00"));
    EXPECT_EQ(box("Auto_trb")->text(), QStringLiteral("ADMIN"));
    EXPECT_EQ(find<QTableWidget>(form_.get(), "Venc_hoj")->rowCount(), 63);
    EXPECT_EQ(box("Cuen_trb_tota")->text(), QStringLiteral("1101"));
    // Only the tax linked to both categories is proposed, with its settings.
    auto* taxes = find<QTreeWidget>(form_.get(), "Impu_lvw");
    // PERC is linked to the entity's category only and must be missing. IV21 shows a base of 0,00,
    // as there are no lines yet, its rate of 21,00, its article classes and its minimum of 10,00.
    ASSERT_EQ(taxes->topLevelItemCount(), 1);
    const QTreeWidgetItem* row = taxes->topLevelItem(0);
    EXPECT_EQ(row->text(0), QStringLiteral("IV21"));
    EXPECT_EQ(row->text(2), QStringLiteral("0,00"));
    EXPECT_EQ(row->text(3), QStringLiteral("21,00"));
    EXPECT_EQ(row->text(5), QStringLiteral("A,"));
    EXPECT_EQ(row->text(8), QStringLiteral("10,00"));
}

// The entity step lays out the due dates of its condition before the number is left: a new
// number sizes the grid and keeps them, or the document is refused for a due-date difference.
TEST_F(GeneHeaderTest, NewNumberKeepsTheDueDatesOfTheCondition)
{
    type("FZA");
    makeForm(QStringLiteral("Nuevo"));
    choose("Txxx_cbx", QStringLiteral("FZA"));
    head_->Tcom_crg();
    auto* dues = find<QTableWidget>(form_.get(), "Venc_hoj");
    // The cells below reach column 5, so at least six columns are needed; a wider layout is left
    // alone.
    dues->setColumnCount(std::max(dues->columnCount(), 6));
    // Two rows filled beforehand play the part of the entity step, each with a date in column 1
    // and a share of 50 in column 5.
    dues->setRowCount(2);
    setCell(dues, 0, 1, QStringLiteral("27/01/2027"));
    setCell(dues, 0, 5, QStringLiteral("50"));
    setCell(dues, 1, 1, QStringLiteral("26/02/2027"));
    setCell(dues, 1, 5, QStringLiteral("50"));
    box("Nume_trb")->setText(QStringLiteral("7"));
    focus(box("Nume_trb"), QEvent::FocusOut);

    ASSERT_TRUE(form_->Datos()->isEnabled());
    // The grid grows from 2 to 63 rows. The first two have to keep their contents, which a step
    // that cleared the grid before sizing it would lose, and the current row goes back to the
    // first.
    EXPECT_EQ(dues->rowCount(), 63);
    EXPECT_EQ(cellText(dues, 0, 1), QStringLiteral("27/01/2027"));
    EXPECT_EQ(cellText(dues, 1, 5), QStringLiteral("50"));
    EXPECT_EQ(dues->currentRow(), 0);
}

TEST_F(GeneHeaderTest, SavedDocumentLoadedIntoHeaderAndTabs)
{
    const int t = type("FZA");
    const int client = entity("0012", "PEREZ");
    const int saved = document(t, "FZA", "00000012", "0001", client);
    const int later = document(t, "FZA", "00000020", "0001", client);
    // The rows of amounts and details are updated and not inserted, so they must have come with
    // the document. The condition 7 is chosen so that the combo, filled later with 3 only, cannot
    // offer it.
    run(QStringLiteral("update [COMPROBA_IMPO] set mone_coi = 'D', pari_coi = 1234.5, tota_coi = 121, "
                       "subt_coi = 100 where comp_rgt = %1")
            .arg(saved));
    run(QStringLiteral("update [COMPROBA_DETA] set obse_cod = 'URGENTE', cond_rgt = 7 where comp_rgt = %1").arg(saved));
    // Two instalments of 60.5 make up the total of 121. The second has no remark and a later date,
    // so the order of the rows can be seen too.
    run(QStringLiteral("insert into [COMPVENC_PRIN] (comp_rgt, item_coc, impo_coc, pend_coc, fech_coc_venc, obse_coc) "
                       "values (%1, 1, 60.5, 60.5, '2024-04-15', 'PRIMERA'), (%1, 2, 60.5, 60.5, '2024-05-15', '')")
            .arg(saved));
    run(QStringLiteral("insert into [IMPUESTO_PRIN] (impu_imp, nomb_imp, alic_imp, cids_imp_arti, impo_imp_mini) "
                       "values ('IV21', 'IVA', 21, 'A,', 10)"));
    // The document's tax row stores the base 100, the rate 21 and the amount 21. Article classes
    // and minimum are not in it, so the values checked for them have to come from the tax record
    // inserted just before.
    run(QStringLiteral("insert into [COMPROBA_IMPU] (comp_rgt, impu_coh, impo_coh_base, alic_coh, impo_coh_dete) "
                       "values (%1, 'IV21', 100, 21, 21)")
            .arg(saved));
    // A later document both relates to it and applies to its due dates: listed twice.
    run(QStringLiteral("insert into [COMPRELA_PRIN] (comp_rgt, item_cor, comp_rgt_rela) values (%1, 1, %2)")
            .arg(later)
            .arg(saved));
    run(QStringLiteral("insert into [COMPRELA_VENC] (comp_rgt, item_cow, comp_rgt_rela, item_cow_rela, impo_cow) "
                       "values (%1, 1, %2, 1, 10)")
            .arg(later)
            .arg(saved));

    // A companion document applies to another's due date: its applications are the document's.
    const int applied = document(t, "FZA", "00000030", "0001", client);
    const int companion = document(t, "FZA", "00000031", "0001", client);
    // The chain runs over three documents: the saved one names 31 as its companion, and 31 applies
    // 40 to the first due date of 30. The saved document has no application of its own, so the row
    // expected in its list can only arrive through the companion.
    run(QStringLiteral("insert into [COMPVENC_PRIN] (comp_rgt, item_coc, impo_coc, pend_coc, fech_coc_venc) "
                       "values (%1, 1, 50, 50, '2024-02-10')")
            .arg(applied));
    run(QStringLiteral("insert into [COMPRELA_VENC] (comp_rgt, item_cow, comp_rgt_rela, item_cow_rela, impo_cow) "
                       "values (%1, 1, %2, 1, 40)")
            .arg(companion)
            .arg(applied));
    run(QStringLiteral("update [COMPROBA_DETA] set comp_rgt_rela = %1 where comp_rgt = %2").arg(companion).arg(saved));
    run(QStringLiteral("insert into [TIPOARTI_PRIN] (tart_tar, nomb_tar) values ('ZZW', 'PRUEBA')"));
    // The article copies key and code of its type from the row just inserted, so the two cannot
    // disagree, and returns its own key for the line and for the check of the grid.
    const QString article = q(QStringLiteral("insert into [ARTICULO_PRIN] (arti_art, nomb_art, tart_rgt, tart_art) "
                                             "select 'TOR1', 'TORNILLO', tart_rgt, tart_tar from [TIPOARTI_PRIN] "
                                             "where tart_tar = 'ZZW' returning arti_rgt"));
    run(QStringLiteral("insert into [COMPARTI_PRIN] (comp_rgt, item_coa, arti_rgt, cant_coa, prec_coa, boni_coa, "
                       "pend_coa) values (%1, 1, %2, 2, 10.5, 0, 0)")
            .arg(saved)
            .arg(article));

    makeForm(QStringLiteral("Ver"));
    fill(combo("Mone_cbx"), {"P", "D"});
    fill(combo("Cond_cbx"), {"3"});
    choose("Txxx_cbx", QStringLiteral("FZA"));
    ensure<QGroupBox>("Emis_frm")->show();
    auto* grid = find<QTableWidget>(form_.get(), "Venc_hoj");
    // 63 rows are what a new document leaves in the grid. Loading has to bring it down to the two
    // stored due dates.
    grid->setRowCount(63);
    box("Emis_trb")->setText(QStringLiteral("0001"));
    box("Nume_trb")->setText(QStringLiteral("12"));
    // A date fixed by an earlier new document does not hide the saved one.
    const QDate today = QDate::currentDate();
    // QDateEdit forces a date outside its range to the nearest limit. Unless loading widens the
    // range first, 15/03/2024 would turn into today's date without notice.
    find<QDateEdit>(form_.get(), "Fech_trb")->setDateRange(today, today);
    focus(box("Nume_trb"), QEvent::FocusOut);

    EXPECT_EQ(box("Comp_rgx")->text(), QString::number(saved));
    EXPECT_EQ(box("Obse_trb")->text(), QStringLiteral("URGENTE"));
    // A saved code no longer offered leaves the combo without a choice; the stored parity stands.
    EXPECT_TRUE(Codi_cbx(combo("Cond_cbx")).isEmpty());
    EXPECT_EQ(Codi_cbx(combo("Mone_cbx")).text(), QStringLiteral("D"));
    EXPECT_EQ(box("Pari_trb")->text(), QStringLiteral("1234,500000"));
    EXPECT_EQ(box("Tota_trb")->text(), QStringLiteral("121,00"));
    EXPECT_EQ(find<QDateEdit>(form_.get(), "Fech_trb")->date(), QDate(2024, 3, 15));
    // The stored due dates, no spare rows.
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("15/04/2024"));
    // Amounts here are shown with two decimals, 60.5 as "60,50", whereas the price of the article
    // line further down appears as "10,5", without a filled-up zero.
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("60,50"));
    EXPECT_EQ(grid->item(0, 3)->text(), QStringLiteral("PRIMERA"));
    auto* taxes = find<QTreeWidget>(form_.get(), "Impu_lvw");
    ASSERT_EQ(taxes->topLevelItemCount(), 1);
    EXPECT_EQ(taxes->topLevelItem(0)->text(2), QStringLiteral("100,00"));
    EXPECT_EQ(taxes->topLevelItem(0)->text(4), QStringLiteral("21,00"));
    EXPECT_EQ(taxes->topLevelItem(0)->text(5), QStringLiteral("A,"));
    EXPECT_EQ(taxes->topLevelItem(0)->text(8), QStringLiteral("10,00"));
    auto* later_ = find<QTreeWidget>(form_.get(), "Core_lvw");
    // One row comes from the relation and one from the application to a due date, both naming the
    // document 20. They are not merged into one.
    ASSERT_EQ(later_->topLevelItemCount(), 2);
    EXPECT_EQ(later_->topLevelItem(0)->text(0), QString::number(later));
    EXPECT_EQ(later_->topLevelItem(1)->text(2), QStringLiteral("00000020"));
    auto* lines = find<QTableWidget>(form_.get(), "Arti_hoj_comp");
    ASSERT_EQ(lines->rowCount(), 1);
    EXPECT_EQ(lines->item(0, 1)->text(), QStringLiteral("TOR1"));
    EXPECT_EQ(lines->item(0, 2)->text(), article);
    EXPECT_EQ(lines->item(0, 5)->text(), QStringLiteral("10,5"));
    // A bonus and a pending quantity of 0 show empty.
    EXPECT_EQ(lines->item(0, 10)->text(), QString());
    EXPECT_EQ(lines->item(0, 11)->text(), QString());
    auto* applications = find<QTreeWidget>(form_.get(), "Apli_lvw");
    ASSERT_EQ(applications->topLevelItemCount(), 1);
    const QTreeWidgetItem* app = applications->topLevelItem(0);
    // The row describes the document the application goes to, number 30, with its due date and the
    // 40 applied, and not the companion that made it. Its key is kept in column 11, and the row
    // comes ticked because the application is already stored.
    EXPECT_EQ(app->text(2), QStringLiteral("00000030"));
    EXPECT_EQ(app->text(5), QStringLiteral("10/02/2024"));
    EXPECT_EQ(app->text(6), QStringLiteral("40,00"));
    EXPECT_EQ(app->text(7), QString());
    EXPECT_EQ(app->text(11), QString::number(applied));
    EXPECT_EQ(app->checkState(0), Qt::Checked);
    EXPECT_TRUE(form_->Datos()->isEnabled());
}

TEST_F(GeneHeaderTest, AutomaticNuevoRunsTheHeaderStepsAndTheNumberOpensTheDocument)
{
    const int t = type("FZA");
    // The area now proposes a document type besides the entity type CLI, so that opening with
    // Nuevo can run the steps without the user choosing either.
    run(QStringLiteral("update [AREATCOM_PRIN] set tcom_rgt_habi = %1 where atcm_atc = 'ZZV'").arg(t));
    const int client = entity("0012", "PEREZ");
    inicio().Sucu_par = QStringLiteral("Z");
    auto* f = new FrmGENE;
    find<QLabel>(f, "Atcm_fij")->setText(QStringLiteral("ZZV"));
    // Written before the form is opened, as an opener would do. The steps then pad "12" to 0012
    // and find the entity's key.
    find<QLineEdit>(f, "Enti_trb")->setText(QStringLiteral("12"));
    open(f, QStringLiteral("0"), QString(), false, QStringLiteral("Nuevo"));
    pump();
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    // Nobody typed this: the type comes from the area's tent_atc_habi.
    EXPECT_EQ(find<QLineEdit>(f, "Tent_trb")->text(), QStringLiteral("CLI"));
    EXPECT_EQ(find<QLineEdit>(f, "Enti_trb")->text(), QStringLiteral("0012"));
    EXPECT_EQ(find<QLineEdit>(f, "Enti_rgx")->text(), QString::number(client));
    EXPECT_EQ(find<QLineEdit>(f, "Tcom_rgx")->text(), QString::number(t));
    EXPECT_FALSE(find<QWidget>(f, "Emis_frm")->isHidden());
    // The entity handed over by the opener is locked, while the number is still open to the user,
    // who has to pass through it to go on.
    EXPECT_FALSE(find<QLineEdit>(f, "Enti_trb")->isEnabled());
    EXPECT_TRUE(find<QLineEdit>(f, "Nume_trb")->isEnabled());
    // No number yet: the data stay closed until the number box is entered and left.
    EXPECT_FALSE(f->Datos()->isEnabled());
    auto* number = find<QLineEdit>(f, "Nume_trb");
    focus(number, QEvent::FocusIn);
    EXPECT_EQ(number->text(), QStringLiteral("00000001"));
    focus(number, QEvent::FocusOut);
    EXPECT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(find<QLineEdit>(f, "Comp_rgx")->text(), QString());

    // "+" on the number searches the documents of the type and point, the point in four places.
    QString kind, filter;
    // Puts a recorder in place of the modal search window, which would otherwise wait for a user.
    // It writes to locals by reference, so it is removed directly after the key is sent.
    lookupWindows().searchModal = [&](const QString& type, QWidget*, const QString& text) {
        kind = type;
        filter = text;
    };
    find<QLineEdit>(f, "Emis_trb")->setText(QStringLiteral("1"));
    // The class name is needed because the fixture's own type(), which creates document types,
    // hides the inherited one that types into a box.
    FormTest::type(f, QStringLiteral("Nume_trb"), QStringLiteral("+"));
    lookupWindows().searchModal = nullptr;
    EXPECT_EQ(kind, QStringLiteral("COMP"));
    // The filter is the type followed by the point in four places: "FZA", then "1" filled with
    // three blanks on the right. The point is taken as it stands in the box and is not padded with
    // zeros.
    EXPECT_EQ(filter, QStringLiteral("FZA1   "));
    f->Cier_frm();
    pump();
}

TEST_F(GeneHeaderTest, OpenerShowsTheSavedDocumentInItsAreasForm)
{
    const int t = type("FZA");
    // A second type whose name sorts ahead of FACTURA. The form must choose FZA by the document's
    // code; stopping at the first entry of the list would give FZB.
    type("FZB", "ANTERIOR");
    const int client = entity("0012", "PEREZ");
    const int saved = document(t, "FZA", "00000012", "0001", client);
    // The branch parameter has to match the 'Z' stored in the document, since the form takes its
    // branch label from it.
    inicio().Sucu_par = QStringLiteral("Z");
    auto* form = qobject_cast<FrmGENE*>(Comp_abr(QString::number(saved)));
    ASSERT_TRUE(form);
    pump();
    EXPECT_EQ(form->action(), QStringLiteral("Ver"));
    EXPECT_EQ(Codi_cbx(find<QComboBox>(form, "Txxx_cbx")).text(), QStringLiteral("FZA"));
    EXPECT_EQ(find<QLineEdit>(form, "Nume_trb")->text(), QStringLiteral("00000012"));
    EXPECT_EQ(find<QLineEdit>(form, "Comp_rgx")->text(), QString::number(saved));
    EXPECT_EQ(find<QLineEdit>(form, "Nomb_trb_enti")->text(), QStringLiteral("PEREZ"));
    EXPECT_TRUE(form->Datos()->isEnabled());
    form->Cier_frm();
    pump();
    // No document has this key, and the opener answers with null and no form.
    EXPECT_FALSE(Comp_abr(QString::number(saved + 1000)));
}

TEST_F(GeneHeaderTest, OpenerReadsTheDocumentsKeyFields)
{
    const int t = type("FZA");
    const int client = entity("0012", "PEREZ");
    const int saved = document(t, "FZA", "00000012", "0001", client);
    // Reads the fields an opener needs from the document's key alone. Area and entity do not stand
    // in the document row as codes: ZZV belongs to its type, and CLI with 0012 to its entity. An
    // unknown key gives an empty optional.
    const std::optional<DocumentKey> key = Comp_ubi(QString::number(saved));
    ASSERT_TRUE(key);
    EXPECT_EQ(key->branch, QStringLiteral("Z"));
    EXPECT_EQ(key->type, QStringLiteral("FZA"));
    EXPECT_EQ(key->point, QStringLiteral("0001"));
    EXPECT_EQ(key->number, QStringLiteral("00000012"));
    EXPECT_EQ(key->area, QStringLiteral("ZZV"));
    EXPECT_EQ(key->entityType, QStringLiteral("CLI"));
    EXPECT_EQ(key->entityCode, QStringLiteral("0012"));
    EXPECT_FALSE(Comp_ubi(QString::number(saved + 1000)));
}

} // namespace
} // namespace velmor::test
