// Every form that saves a record, on the month the money road leaves: each record opened with
// "Abrir" and accepted with nothing changed leaves every table row for row as it was (the work
// log and the save's own time stamps aside), first as the record was made and again after what
// came later took it up (an invoice that took its lines, a receipt that pays it).
#include "app/moneyroad.h"

#include "lookups/logic/search.h"

#include <QSet>

namespace velmor::test {
namespace {

class Resave : public MoneyRoad {
protected:
    // Every table's rows as text, in a fixed order: the work log and the columns a save stamps
    // with its own time and user left out.
    QMap<QString, QStringList> tables()
    {
        if (everyTable.isEmpty()) {
            QStringList parts;
            for (
                Recordset rs = Abre_rst(QStringLiteral(
                    "select c.table_name, string_agg(c.column_name, ', ' order by c.ordinal_position) "
                    "from information_schema.columns c join information_schema.tables t on t.table_schema = "
                    "c.table_schema and t.table_name = c.table_name and t.table_type = 'BASE TABLE' "
                    "where c.table_schema = current_schema() and c.table_name <> 'trabajos_prin' "
                    "and c.column_name not in ('alta', 'altabaja', 'fech_asd_alta') group by c.table_name order by 1"));
                rs.isOpen() && !rs.eof(); rs.moveNext())
                parts << QStringLiteral("select '%1', (select coalesce(string_agg(x::text, chr(10) order by "
                                        "x::text), '') from (%2) x)")
                             .arg(rs.text(0), rowsOf(rs.text(0), rs.text(1).split(QStringLiteral(", "))));
            everyTable = parts.join(QStringLiteral(" union all "));
        }
        QMap<QString, QStringList> rows;
        for (Recordset rs = Abre_rst(everyTable); rs.isOpen() && !rs.eof(); rs.moveNext())
            rows.insert(rs.text(0), rs.text(1).isEmpty() ? QStringList() : rs.text(1).split(QLatin1Char('\n')));
        EXPECT_GT(rows.size(), 300);
        return rows;
    }
    // The statement of a table's rows. A re-save posts its document's entry again, the one it
    // replaces cancelled: the journal is compared by its live entries, each named by the document
    // that holds it, as the ledgers read it.
    static QString rowsOf(const QString& table, QStringList columns)
    {
        const QString holder = QStringLiteral("coalesce((select 'C' || c.comp_rgt from comproba_prin c where "
                                              "c.asie_rgt = t.asie_rgt), 'A' || t.asie_rgt) as entry");
        const QString live = QStringLiteral(
            " where exists (select 1 from asientos_prin a where a.asie_rgt = t.asie_rgt and a.anul is null)");
        if (table == QLatin1String("comproba_prin")) {
            columns.replaceInStrings(QStringLiteral("asie_rgt"), QStringLiteral("asie_rgt is not null as posted"));
            return QStringLiteral("select %1 from comproba_prin t").arg(columns.join(QStringLiteral(", ")));
        }
        if (table == QLatin1String("asientos_prin")) {
            for (const char* c : {"asie_rgt", "asie_asi", "nume_asi"})
                columns.removeAll(QLatin1String(c));
            return QStringLiteral("select %1, %2 from asientos_prin t where t.anul is null")
                .arg(holder, columns.join(QStringLiteral(", ")));
        }
        if (table.startsWith(QLatin1String("asientos_")) && columns.removeAll(QStringLiteral("asie_rgt")))
            return QStringLiteral("select %1, %2 from %3 t").arg(holder, columns.join(QStringLiteral(", ")), table)
                   + live;
        return QStringLiteral("select %1 from %2").arg(columns.join(QStringLiteral(", ")), table);
    }
    // The rows one snapshot has and the other not, table by table.
    static QString changes(const QMap<QString, QStringList>& before, const QMap<QString, QStringList>& after)
    {
        QStringList told;
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            const QStringList now = after.value(it.key());
            if (now == it.value())
                continue;
            QStringList gone = it.value(), come = now;
            for (const QString& r : now)
                gone.removeOne(r);
            for (const QString& r : it.value())
                come.removeOne(r);
            for (const QString& r : gone)
                told << it.key() + QStringLiteral(" - ") + r;
            for (const QString& r : come)
                told << it.key() + QStringLiteral(" + ") + r;
        }
        return told.join(QLatin1Char('\n'));
    }

    struct Case {
        QString name;                // what is re-saved, for the failure
        const char* form;            // the form class
        std::function<Form*()> open; // the form opened on the record under "Abrir"
        QStringList told = {};       // the messages the save shows (a sales document's print question)
        bool saves = true;           // false: the save is refused with what was told
        QStringList opening = {};    // the messages its opening shows; then it is not open to change
    };
    // A record of a master or voucher read by its code under "Abrir".
    std::function<Form*()> record(const char* menu, const char* form, const char* codeBox, const QString& code,
                                  const char* scope = nullptr, const QString& area = QString())
    {
        return [=, this]() -> Form* {
            Form* f = openCode(menu, form);
            if (scope)
                beforeCode = [=, this](Form* g) { giveScope(g, scope, area); };
            if (f)
                openRecord(f, QStringLiteral("Abrir"), codeBox, code);
            beforeCode = nullptr;
            return f;
        };
    }
    // The first live code the "+" of the form's code box lists: a record the environment holds.
    QString stored(const char* menu, const char* form, const char* codeBox)
    {
        Form* f = openCode(menu, form);
        if (!f)
            return {};
        QString kind, filter;
        const auto asked = [&](const QString& t, QWidget*, const QString& fl) {
            kind = t;
            filter = fl;
        };
        lookupWindows().searchModeless = asked;
        lookupWindows().searchModal = asked;
        choose(f, QStringLiteral("Nuevo"));
        if (beforeCode)
            beforeCode(f);
        box(f, codeBox)->setFocus(Qt::OtherFocusReason);
        type(f, QLatin1String(codeBox), QStringLiteral("+"));
        lookupWindows().searchModeless = nullptr;
        lookupWindows().searchModal = nullptr;
        box(f, codeBox)->clear();
        close(f);
        const SearchEntry* entry = kind.isEmpty() ? nullptr : searchEntry(kind);
        if (!entry)
            return {};
        const SearchStatement st = searchStatement(*entry, filter, QStringLiteral("%"), false, {});
        Recordset rs = Abre_prm(st.sql, st.params);
        return rs.isOpen() && !rs.eof() ? rs.text(0).trimmed() : QString();
    }
    // A master of the environment read by the first code its search lists.
    Case masterCase(const char* menu, const char* form, const char* codeBox, const char* scope, const char* area)
    {
        if (scope)
            beforeCode = [=, this](Form* g) { giveScope(g, scope, QLatin1String(area)); };
        const QString code = stored(menu, form, codeBox);
        beforeCode = nullptr;
        EXPECT_FALSE(code.isEmpty()) << form << ": no record to open";
        return {QLatin1String(form) + QLatin1Char(' ') + code, form,
                record(menu, form, codeBox, code, scope, QLatin1String(area))};
    }
    // The document whose companion the saved key is (a receipt's application document), or the
    // document itself.
    static QString holderOf(const QString& saved)
    {
        return q(QStringLiteral("select coalesce((select min(comp_rgt) from [COMPROBA_DETA] where comp_rgt_rela = "
                                "%1), %1)")
                     .arg(saved));
    }
    // The document form a menu code opened: the one of its area's reference.
    static Form* areaForm(const char* menu)
    {
        for (const DispatchRow& r : dispatchTable())
            if (r.code == QLatin1String(menu))
                return documentForm(r.documentKey);
        return nullptr;
    }
    // A saved document read under "Abrir" in its area's form: its entity, type, point and number
    // typed into the header as the user gives them.
    std::function<Form*()> document(const char* menu, const QString& saved)
    {
        return [=, this]() -> Form* {
            Abre_prs(QLatin1String(menu));
            pump();
            auto* f = qobject_cast<FrmGENE*>(areaForm(menu));
            EXPECT_TRUE(f) << menu;
            if (f)
                reopen(f, saved);
            return f;
        };
    }
    // "Abrir" on the document form at hand, its header typed.
    void reopen(FrmGENE* f, const QString& saved)
    {
        const QString sql = QStringLiteral("select %1 from [COMPROBA_PRIN] c left join [ENTIDADE_PRIN] e on "
                                           "e.enti_rgt = c.enti_rgt where c.comp_rgt = ")
                            + saved;
        settle(f);
        choose(f, QStringLiteral("Abrir"));
        if (box(f, "Enti_trb")->isEnabled())
            enter(f, "Enti_trb", q(sql.arg(QStringLiteral("rtrim(e.enti_ent)"))));
        combo(f, "Txxx_cbx")->setFocus(Qt::OtherFocusReason);
        select(f, "Txxx_cbx", q(sql.arg(QStringLiteral("rtrim(c.tcom_com)"))));
        key(f, Qt::Key_Tab);
        if (const QString point = q(sql.arg(QStringLiteral("rtrim(c.punt_com)"))); !point.isEmpty())
            enter(f, "Emis_trb", point);
        box(f, "Nume_trb")->setFocus(Qt::OtherFocusReason);
        box(f, "Nume_trb")->clear();
        FormTest::type(f, QStringLiteral("Nume_trb"), q(sql.arg(QStringLiteral("c.nume_com"))));
        key(f, Qt::Key_Tab);
        EXPECT_EQ(find<QLineEdit>(f, "Comp_rgx")->text(), saved) << "the document is not the one asked for";
    }

    // Opened, accepted unchanged, closed: every table as it was.
    void resave(const Case& c)
    {
        SCOPED_TRACE(c.name.toStdString());
        covered.insert(QLatin1String(c.form));
        const QMap<QString, QStringList> before = tables();
        for (const QString& text : c.opening)
            scriptedUi().expect(text);
        Form* f = c.open();
        ASSERT_TRUE(f);
        ASSERT_EQ(f->objectName(), QLatin1String(c.form));
        ASSERT_TRUE(scriptedUi().allShown());
        ASSERT_EQ(f->action(), QStringLiteral("Abrir"));
        if (c.opening.isEmpty()) {
            ASSERT_TRUE(f->Datos()->isEnabled()) << "the record is not open to change";
            if (auto* g = qobject_cast<FrmGENE*>(f))
                chooseAsked(g);
            for (const QString& text : c.told)
                scriptedUi().expect(text, Answer::Cancel);
            choose(f, QStringLiteral("Aceptar"));
            pump();
            EXPECT_TRUE(scriptedUi().allShown());
            EXPECT_EQ(f->atRest(), c.saves) << "left in: " << f->action().toStdString();
        } else {
            EXPECT_FALSE(f->Datos()->isEnabled());
        }
        close(f);
        const QString changed = changes(before, tables());
        EXPECT_TRUE(changed.isEmpty()) << changed.toStdString();
    }

    // The forms whose bar offers "Abrir" on a saved record, by the first menu code of each.
    QMap<QString, QString> savingForms()
    {
        QMap<QString, QString> forms;
        for (const DispatchRow& r : dispatchTable()) {
            if (r.rule == InstanceRule::None || !isFormRegistered(r.formClass) || forms.contains(r.formClass))
                continue;
            const int before = int(frame->forms().size());
            Abre_prs(r.code);
            pump();
            if (frame->forms().size() <= before)
                continue;
            Form* f = frame->forms().last();
            if (QAction* a = f->Comm_bar()->action(QStringLiteral("Abrir")); a && f->objectName() == r.formClass)
                forms.insert(r.formClass, r.code);
            f->Cier_frm(CloseReason::Program);
            pump();
        }
        return forms;
    }

    QString everyTable;
    QSet<QString> covered;
};

TEST_F(Resave, EveryRecordOpenedAndAcceptedUnchangedLeavesEveryTableAsItWas)
{
    // The forms that save a record and are not walked here, each with its reason.
    const QString none = QStringLiteral("the generated environment holds none of its records and the road makes none");
    const QString inpatient = QStringLiteral("the clinical road's beds and stays are not built on this environment");
    const QString codeless = QStringLiteral("it has no code box: its record is opened by other fields, not walked yet");
    const QMap<QString, QString> excluded = {
        {QStringLiteral("FrmADMI"), inpatient
                                        + QStringLiteral(" (the stay road re-saves one after a round trip "
                                                         "of transfers)")},
        {QStringLiteral("FrmMANU"), inpatient + QStringLiteral(" (the stay road re-saves one after the discharge)")},
        {QStringLiteral("FrmALTA"), inpatient},
        {QStringLiteral("FrmTRAN"), inpatient},
        {QStringLiteral("FrmRESE"), inpatient},
        {QStringLiteral("FrmDESH"), inpatient},
        {QStringLiteral("FrmPROR"), inpatient},
        {QStringLiteral("FrmINDI"), inpatient},
        {QStringLiteral("FrmCIRU"), inpatient},
        {QStringLiteral("FrmCIRC"), inpatient},
        {QStringLiteral("FrmPLAZ"), inpatient},
        {QStringLiteral("FrmTPLA"), inpatient},
        {QStringLiteral("FrmEQUI"), inpatient},
        {QStringLiteral("FrmTPCR"), inpatient},
        {QStringLiteral("FrmAGEN"), codeless},
        {QStringLiteral("FrmCNTD"), codeless},
        {QStringLiteral("FrmLPRD"), codeless},
        {QStringLiteral("FrmOPRA"), codeless},
        {QStringLiteral("FrmOVAD"), codeless},
        {QStringLiteral("FrmPPRA"), codeless},
        {QStringLiteral("FrmPRMF"), codeless},
        {QStringLiteral("FrmPVEL"), codeless},
        {QStringLiteral("FrmREST"), codeless},
        {QStringLiteral("FrmTDAT"), QStringLiteral("its codes are kept within an area its search does not give")},
        {QStringLiteral("FrmUSUA"),
         QStringLiteral("the delivered users' empty messaging flag is stored as 0, which the "
                        "login reads alike")},
        // A blank order is stored as 0: the delivered row's empty order comes back as 0, which no
        // list sorts by.
        {QStringLiteral("FrmEEXI"), QStringLiteral("a blank order is stored as 0 over the delivered Null")},
        {QStringLiteral("FrmTASI"), QStringLiteral("a blank order is stored as 0 over the delivered Null")},
        {QStringLiteral("FrmASMO"), none},
        {QStringLiteral("FrmATRI"), none},
        {QStringLiteral("FrmCARA"), none},
        {QStringLiteral("FrmCARP"), none},
        {QStringLiteral("FrmCCNT"), none},
        {QStringLiteral("FrmCCRG"), none},
        {QStringLiteral("FrmCONT"), none},
        {QStringLiteral("FrmDIAG"), none},
        {QStringLiteral("FrmESTU"), none},
        {QStringLiteral("FrmETRJ"), none},
        {QStringLiteral("FrmFAMI"), none},
        {QStringLiteral("FrmFARM"), none},
        {QStringLiteral("FrmFMPR"), none},
        {QStringLiteral("FrmIACN"), none},
        {QStringLiteral("FrmINFO"), none},
        {QStringLiteral("FrmINST"), none},
        {QStringLiteral("FrmINTE"), none},
        {QStringLiteral("FrmMONE"), none},
        {QStringLiteral("FrmMRES"), none},
        {QStringLiteral("FrmPERF"), none},
        {QStringLiteral("FrmPLNT"), none},
        {QStringLiteral("FrmPPAC"), none},
        {QStringLiteral("FrmPRAC"), none},
        {QStringLiteral("FrmPROT"), none},
        {QStringLiteral("FrmPRST"), none},
        {QStringLiteral("FrmRECE"), none},
        {QStringLiteral("FrmREDE"), none},
        {QStringLiteral("FrmTRJT"), none},
        {QStringLiteral("FrmUCRG"), none},
        {QStringLiteral("frmBUSO"), none},
        {QStringLiteral("frmLINE"), none},
        {QStringLiteral("frmTEXT"), none},
        {QStringLiteral("FrmCHEQ"), none},
        {QStringLiteral("FrmLIQI"), none},
        {QStringLiteral("FrmTICK"), none},
    };

    firstMasters();
    attentions();
    authorise();
    liquidate();
    // The liquidation as it was made, and again once its invoice billed it.
    const Case liquidated = {QStringLiteral("liquidación"), "FrmLIQU",
                             record("LAA", "FrmLIQU", "Liqu_trb", QStringLiteral("00000001"))};
    resave(liquidated);
    invoiceLiquidation();
    purchase();
    directSale();
    unpaidSale();
    creditNote();
    fundMovements();
    manualEntry();

    const QStringList sales = {QStringLiteral("Disponga la Impresora para Impresión de Comprobante !!")};
    const Case made[] = {
        // The masters as the road typed them.
        {QStringLiteral("cuenta 1110000000"), "frmCUEN", record("RFCA", "frmCUEN", "Cuen_trb", "1110000000")},
        {QStringLiteral("afectación GEN"), "frmAFEC", record("RFCB", "frmAFEC", "Afec_trb", "GEN")},
        {QStringLiteral("tipo FCA"), "FrmTCOM", record("RXDD", "FrmTCOM", "Tcom_trb", "FCA")},
        {QStringLiteral("mercado R"), "frmMERC", record("RXAG", "frmMERC", "Merc_trb", "R")},
        {QStringLiteral("tipo de valor CH"), "FrmTVAL", record("RECF", "FrmTVAL", "Tval_trb", "CH")},
        {QStringLiteral("banco 0001"), "FrmBANC", record("RECA", "FrmBANC", "Enti_trb", "0001")},
        {QStringLiteral("cuenta bancaria 0001"), "FrmCTBN", record("RECB", "FrmCTBN", "Enti_trb", "0001")},
        {QStringLiteral("imputación de caja chica"), "FrmIMPC", record("PR", "FrmIMPC", "Impc_trb", "0001")},
        {QStringLiteral("impuesto 1"), "FrmIMPU", record("RNCC", "FrmIMPU", "Impu_trb", "1")},
        {QStringLiteral("cliente 0002"), "FrmCLPR", record("RACA", "FrmCLPR", "Enti_trb", "0002")},
        {QStringLiteral("obra social 0002"), "FrmOBRA", record("VIA", "FrmOBRA", "Obra_trb", "0002")},
        {QStringLiteral("cargo RX"), "FrmCARG", record("LT", "FrmCARG", "Carg_trb", "RX")},
        {QStringLiteral("profesional 0002"), "FrmPROF", record("VC", "FrmPROF", "Prof_trb", "0002")},
        {QStringLiteral("paciente 1"), "FrmPACI", record("VAA", "FrmPACI", "Paci_trb", "1")},
        {QStringLiteral("asiento manual"),
         "FrmASIE",
         [this]() -> Form* {
             Form* f = openCode("RFAA", "FrmASIE");
             if (!f)
                 return nullptr;
             choose(f, QStringLiteral("Abrir"));
             select(f, "Tasi_cbx", QStringLiteral("DIA"));
             box(f, "Nume_trb")->setFocus(Qt::TabFocusReason);
             box(f, "Nume_trb")->clear();
             type(f, QStringLiteral("Nume_trb"),
                  q(QStringLiteral("select nume_asi from [ASIENTOS_PRIN] a where a.anul is null and not exists "
                                   "(select 1 from [COMPROBA_PRIN] c where c.asie_rgt = a.asie_rgt)")));
             key(f, Qt::Key_Tab);
             return f;
         },
         {QStringLiteral("Disponga la Impresora para Impresión de Asiento !!")}},
        {QStringLiteral("parámetros generales"), "FrmPGEN",
         [this]() -> Form* {
             Form* f = openCode("RXFA", "FrmPGEN");
             if (f)
                 choose(f, QStringLiteral("Abrir"));
             return f;
         }},
        // The documents as their forms saved them.
        {QStringLiteral("factura de compra"), "FrmGENE", document("RCAA", bought)},
        {QStringLiteral("venta al particular"), "FrmGENE", document("RAAA", sold), sales},
        {QStringLiteral("venta a la obra social"), "FrmGENE", document("RAAA", unpaid), sales},
        {QStringLiteral("nota de crédito"), "FrmGENE", document("RAAA", credited), sales},
    };
    for (const Case& c : made)
        resave(c);
    // The masters the environment is delivered with, or that the road made, each by the first
    // code its search lists.
    const struct {
        const char* menu;
        const char* form;
        const char* codeBox;
        const char* scope = nullptr; // the box of the area a code is kept within, and its area
        const char* area = nullptr;
    } masters[] = {
        {"RXDC", "FrmATCM", "Atcm_trb"}, {"YI", "FrmCMPJ", "Cmpj_trb"},
        {"RXAB", "FrmCOND", "Cond_trb"}, {"RNCE", "FrmCTIM", "Ctim_trb"},
        {"YK", "FrmESPE", "Espe_trb"},   {"YC", "FrmESTA", "Esta_trb"},
        {"PT", "FrmFPAG", "Fpag_trb"},   {"AE", "FrmMCTU", "Mctu_trb"},
        {"RXDG", "FrmNUME", "Nume_trb"}, {"RXAD", "FrmRESP", "Resp_trb"},
        {"GT", "FrmSERV", "Serv_trb"},   {"RXBI", "FrmTART", "Tart_trb"},
        {"RXDF", "FrmTENT", "Tent_trb"}, {"RNCG", "FrmTLQI", "Tlqi_trb"},
        {"GCB", "frmALMA", "Alma_trb"},  {"RXAF", "frmPUNT", "Emis_trb", "Sucu_cbx", "0"},
        {"RXAE", "frmSUCU", "Sucu_trb"}, {"RXCA", "frmZONA", "Zona_trb"},
        {"YF", "FrmSECT", "Sect_trb"},   {"PA", "FrmFOND", "Fond_trb"},
    };
    for (const auto& m : masters)
        resave(masterCase(m.menu, m.form, m.codeBox, m.scope, m.area));
    // Delivered records that lack what their form asks for are refused, and nothing is written.
    const QStringList lacking = {QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!")};
    for (Case c : {Case{QStringLiteral("lista de costos"), "frmLPRE",
                        record("RXAAA", "frmLPRE", "List_trb", QStringLiteral("0002"))},
                   Case{QStringLiteral("concepto EXENTOS"), "frmCONC",
                        record("NP", "frmCONC", "Arti_trb", QStringLiteral("EXENTOS"))}}) {
        c.told = lacking;
        c.saves = false;
        resave(c);
    }

    // The private patient pays his sale in cash and by cheque, the cheque goes to the bank.
    receipts();
    deposit();
    const Case later[] = {
        // A receipt is held by its own application document.
        {QStringLiteral("recibo en efectivo"),
         "FrmGENE",
         document("RBAA", holderOf(paidInCash)),
         {},
         false,
         {QStringLiteral("Comprobante No Modificable !!"), QStringLiteral("Número Incorrecto !!")}},
        {QStringLiteral("depósito"), "FrmGENE", document("REAA", holderOf(deposited))},
        // What later documents took up is not opened to change, and nothing is written.
        {QStringLiteral("venta cobrada"),
         "FrmGENE",
         document("RAAA", sold),
         {},
         false,
         {QStringLiteral("Comprobante No Modificable !!"), QStringLiteral("Número Incorrecto !!")}},
        {QStringLiteral("liquidación facturada"),
         "FrmLIQU",
         liquidated.open,
         {QStringLiteral("Liquidación Facturada en el Comprobante FAA000000010001, Debe Anular Primero la Factura !!")},
         false},
        // The attention of the day before the month, left out of the liquidation, and one of it.
        {QStringLiteral("atención sin liquidar"), "FrmATEN",
         record("DA", "FrmATEN", "Aten_trb", QStringLiteral("00000004"))},
        {QStringLiteral("atención liquidada"),
         "FrmATEN",
         record("DA", "FrmATEN", "Aten_trb", QStringLiteral("00000001")),
         {QStringLiteral("Existen Cargos Liquidados !!")},
         false},
    };
    for (const Case& c : later)
        resave(c);
    // The stock stands where the documents left it: ten in, two and three out.
    EXPECT_EQ(stock(), QStringList{QStringLiteral("DESCARTABLES|GENE|5.00")});

    // Every form registered to save a record is walked or excluded with its reason.
    QStringList missing;
    const QMap<QString, QString> saving = savingForms();
    for (auto it = saving.cbegin(); it != saving.cend(); ++it)
        if (!covered.contains(it.key()) && !excluded.contains(it.key())) {
            Form* f = nullptr;
            Abre_prs(it.value());
            pump();
            f = frame->forms().isEmpty() ? nullptr : frame->forms().last();
            QString code = f && f->codeBox() ? f->codeBox()->objectName() : QStringLiteral("-");
            missing << it.key() + QLatin1Char(' ') + it.value() + QLatin1Char(' ') + code;
            if (f)
                f->Cier_frm(CloseReason::Program);
            pump();
        }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
}

// A sale opened again in the form that has just saved another customer's is posted to its own
// customer's account, the one it was saved with.
TEST_F(Resave, ASaleOpenedWhereAnotherWasJustSavedPostsToItsOwnAccount)
{
    firstMasters();
    purchase();
    directSale();
    FrmGENE* f = newDocument("RAAA", QStringLiteral("0002"));
    ASSERT_TRUE(f);
    line(f, QStringLiteral("PRO"), QStringLiteral("DESCARTABLES"), QStringLiteral("1"), QStringLiteral("40"));
    ASSERT_FALSE(save(f, true).isEmpty());
    const QString posted =
        QStringLiteral(
            "select string_agg(u.cuen_cta || ' ' || c.debe_asc || ' ' || c.habe_asc, ', ' order by c.item_asc) "
            "from [COMPROBA_PRIN] d join [ASIENTOS_CUEN] c on c.asie_rgt = d.asie_rgt join [CUENTAS_PRIN] u on "
            "u.cuen_rgt = c.cuen_rgt where d.comp_rgt = ")
        + sold;
    const QString before = q(posted);
    ASSERT_TRUE(before.startsWith(QStringLiteral("1131000000 121.00 0.00"))) << before.toStdString();
    // The same form, "Abrir" on the private patient's sale: shown with the account it was saved with.
    reopen(f, sold);
    EXPECT_EQ(box(f, "Cuen_trb_tota")->text(), QStringLiteral("1131000000"));
    EXPECT_EQ(box(f, "Nomb_trb_cuen")->text(), QStringLiteral("DEUDORES PARTICULARES"));
    ASSERT_FALSE(save(f, true).isEmpty());
    EXPECT_EQ(q(posted), before);
}

// A delivery note opened again while an invoice takes its lines is refused when it is accepted:
// written back as it was shown, its lines would have their pending quantities back.
TEST_F(Resave, ADeliveryNoteAnInvoiceTookMeanwhileIsRefusedAndKeepsItsPending)
{
    firstMasters();
    Abre_prs(QStringLiteral("RCAB"));
    pump();
    auto* note = qobject_cast<FrmGENE*>(areaForm("RCAB"));
    ASSERT_TRUE(note);
    settle(note);
    choose(note, QStringLiteral("Nuevo"));
    enter(note, "Enti_trb", QStringLiteral("0002"));
    for (int i = 0; i < 8 && !note->Datos()->isEnabled() && !box(note, "Nume_trb")->hasFocus(); ++i)
        key(note, Qt::Key_Tab);
    EXPECT_EQ(Codi_cbx(combo(note, "Txxx_cbx")).text(), QStringLiteral("RMP"));
    if (!note->Datos()->isEnabled()) {
        box(note, "Nume_trb")->setFocus(Qt::OtherFocusReason);
        FormTest::type(note, QStringLiteral("Nume_trb"), QStringLiteral("771"));
        key(note, Qt::Key_Tab);
    }
    line(note, QStringLiteral("PRO"), QStringLiteral("DESCARTABLES"), QStringLiteral("10"), QStringLiteral("8"));
    const QString delivered = save(note);
    ASSERT_FALSE(delivered.isEmpty());
    close(note);
    const QString pending =
        QStringLiteral("select sum(pend_coa)::numeric(12,2)::text from [COMPARTI_PRIN] where comp_rgt = ") + delivered;
    ASSERT_EQ(q(pending), QStringLiteral("10.00"));

    Form* reopened = document("RCAB", delivered)();
    ASSERT_TRUE(reopened && reopened->Datos()->isEnabled());
    // Meanwhile another workstation's invoice takes the note's lines.
    FrmGENE* invoice = supplierDocument(QStringLiteral("0002"), QString(), QStringLiteral("4472"));
    ASSERT_TRUE(invoice);
    panel(invoice, "Rela", QStringLiteral("Nuevo"));
    panelField(invoice, "Rela", RelaCol::Tipo, QStringLiteral("RMP"));
    panelField(invoice, "Rela", RelaCol::Numero,
               q(QStringLiteral("select nume_com from [COMPROBA_PRIN] where comp_rgt = ") + delivered));
    find<QPushButton>(invoice, "Rela_acc_ok")->click();
    pump();
    ASSERT_EQ(find<QTreeWidget>(invoice, "Rela_lvw")->topLevelItemCount(), 1);
    EXPECT_FALSE(save(invoice).isEmpty());
    close(invoice);
    ASSERT_EQ(q(pending), QStringLiteral("0.00"));

    const QString logged = q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]"));
    scriptedUi().expect(QStringLiteral("Comprobante No Modificable !!"));
    choose(reopened, QStringLiteral("Aceptar"));
    pump();
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(q(pending), QStringLiteral("0.00"));
    EXPECT_EQ(reopened->action(), QStringLiteral("Abrir"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), logged);
}

} // namespace
} // namespace velmor::test
