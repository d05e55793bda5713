// The plain masters of this folder through the common cycle, keyed by menu code.
#include "core/literals.h"
#include "documents/forms.h"
#include "support/mastercycle.h"

#include <QRadioButton>

namespace velmor::test {
namespace {

// Feeds a shared parameterised cycle with a table of masters, where each row describes one form
// and carries the functions that write its data straight to the database. One function stores a
// master row from a code and a name, and another writes a row elsewhere that refers to that code,
// so that deleting the master can be tried both free and held. Some rows add a setup step, a
// filter or a step on the form. All the SQL goes through run, whose ASSERT_TRUE leaves only run
// itself: a failed statement marks the test as failed, but the function that called run carries
// on.
void run(const QString& sql) { ASSERT_TRUE(Grab_sql(sql)) << sql.toStdString(); }

// A master row holding only its code and its name.
template <const char* Table, const char* Code, const char* Name>
void store(const QString& c, const QString& n)
{
    // Table and column names go in bare, while the two values pass through Lite_txt, which is why
    // the template puts no quotes around %4 and %5. All five places are filled in one pass, so a
    // percent sign inside a name is not taken for a place. With the zone arguments the statement
    // begins: insert into [ZONAS_PRIN] (zona_zon, nomb_zon).
    run(QStringLiteral("insert into [%1] (%2, %3) values (%4, %5)")
            .arg(QLatin1String(Table), QLatin1String(Code), QLatin1String(Name), Lite_txt(c), Lite_txt(n)));
}

// The refusal expected by most rows when a held master is deleted. Two rows spell out their own
// text instead, and a null pointer in that position means that no refusal is expected.
const char* const Integrity = HeldIn;

// These names are arrays because a string literal cannot be a template argument, while an array
// with static storage can. The same array serves the row's text fields and store, so the two
// cannot drift apart.
constexpr char Zonas[] = "ZONAS_PRIN", zona_zon[] = "zona_zon", nomb_zon[] = "nomb_zon";
constexpr char Formpago[] = "FORMPAGO_PRIN", fpag_fpg[] = "fpag_fpg", nomb_fpg[] = "nomb_fpg";
constexpr char Numerado[] = "NUMERADO_PRIN", nume_num[] = "nume_num", nomb_num[] = "nomb_num";
constexpr char Sucursal[] = "SUCURSAL_PRIN", sucu_suc[] = "sucu_suc", nomb_suc[] = "nomb_suc";
constexpr char Tipoenti[] = "TIPOENTI_PRIN", tent_ten[] = "tent_ten", nomb_ten[] = "nomb_ten";

// Rows are filled by position, so the order of the values matters. After the refusal come the
// optional ones: a combo box and its value, a setup function, a filter on the table and a step on
// the form. A row that needs only a later one must write nullptr for those before it, as the
// payment condition does four times. The codes and the tables are lists split by spaces, and the
// master's own table comes first.
const MasterCase Cases[] = {
    // Entities keep a zone by its code; codes hold letters.
    {"RXCA", "frmZONA", "Zona_trb", "Zona", Zonas, zona_zon, nomb_zon, "GENE NORT SUR OEST", "ZONAS_PRIN ENTIDADE_DETA",
     store<Zonas, zona_zon, nomb_zon>,
     [](const QString& c) {
         // Only zona_end matters here. The entity key is a fixed 1 and no entity is stored for it.
         run(QStringLiteral("insert into [ENTIDADE_DETA] (enti_rgt, zona_end) values (1, %1)").arg(Lite_txt(c)));
     },
     "ENTIDADE_DETA", Integrity},
    // A fund movement keeps the form of payment by its code, the table's key.
    {"PT", "FrmFPAG", "Fpag_trb", "Forma de Pago", Formpago, fpag_fpg, nomb_fpg, "E B CH X",
     "FORMPAGO_PRIN FONDOS_PRIN", store<Formpago, fpag_fpg, nomb_fpg>,
     [](const QString& c) {
         run(QStringLiteral("insert into [FONDOS_PRIN] (fond_fnd, fpag_fnd) values ('00000001', %1)").arg(Lite_txt(c)));
     },
     "FONDOS_PRIN", Integrity},
    // A point of a document type numbers through a numerator named by its code.
    {"RXDG", "FrmNUME", "Nume_trb", "Numerador", Numerado, nume_num, nomb_num, "0001 0002 0003 0009",
     "NUMERADO_PRIN TIPOCOMP_PUNT", store<Numerado, nume_num, nomb_num>,
     [](const QString& c) {
         // The code under test goes into nume_tcp alone. The '0001' in punt_tcp is a fixed point
         // number and has nothing to do with the numerator code "0001" of this row.
         run(QStringLiteral("insert into [TIPOCOMP_PUNT] (tcom_rgt, sucu_tcp, punt_tcp, nume_tcp) "
                            "values (1, '1', '0001', %1)")
                 .arg(Lite_txt(c)));
     },
     "TIPOCOMP_PUNT", Integrity},
    // A point of issue keeps its branch by its code.
    {"RXAE", "frmSUCU", "Sucu_trb", "Sucursal", Sucursal, sucu_suc, nomb_suc, "A B C Z", "SUCURSAL_PRIN PUNTVENT_PRIN",
     store<Sucursal, sucu_suc, nomb_suc>,
     [](const QString& c) {
         // Code "B", for example, gives point 0001 of branch B.
         run(QStringLiteral("insert into [PUNTVENT_PRIN] (sucu_pun, punt_pun) values (%1, '0001')").arg(Lite_txt(c)));
     },
     "PUNTVENT_PRIN", Integrity},
    // Entities keep their type by its code.
    {"RXDF", "FrmTENT", "Tent_trb", "Tipo de Entidad", Tipoenti, tent_ten, nomb_ten, "CLI PRO BAN ZZZ",
     "TIPOENTI_PRIN TIPOENTI_PERF TIPOENTI_INFO ENTIDADE_PRIN", store<Tipoenti, tent_ten, nomb_ten>,
     [](const QString& c) {
         // The type sits in the entity's main table, not in ENTIDADE_DETA where the zone is kept.
         run(QStringLiteral("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent) values (%1, '00001')").arg(Lite_txt(c)));
     },
     "ENTIDADE_PRIN", Integrity},
    // Points of issue are kept within their branch; the parameters keep a point by its code.
    {"RXAF", "frmPUNT", "Emis_trb", "Punto de Venta", "PUNTVENT_PRIN", "punt_pun", "nomb_pun", "0001 0002 0003 0009",
     "PUNTVENT_PRIN PARAMETR_PRIN SUCURSAL_PRIN",
     [](const QString& c, const QString& n) {
         // The two-column store does not fit, because a point also needs its branch. The 'A' here
         // must stay equal to the value given for Sucu_cbx and to the branch that the setup
         // function inserts.
         run(QStringLiteral("insert into [PUNTVENT_PRIN] (sucu_pun, punt_pun, nomb_pun) values ('A', %1, %2)")
                 .arg(Lite_txt(c), Lite_txt(n)));
     },
     [](const QString& c) {
         // The parameters name the point by its code alone, without the branch.
         run(QStringLiteral("insert into [PARAMETR_PRIN] (usua_rgt, punt_par) values (1, %1)").arg(Lite_txt(c)));
     },
     "PARAMETR_PRIN", Integrity, "Sucu_cbx", "A",
     [] { run(QStringLiteral("insert into [SUCURSAL_PRIN] (sucu_suc, nomb_suc) values ('A', 'CENTRAL')")); }},
    // Entities keep their responsible by its code; its hours go with it.
    {"RXAD", "FrmRESP", "Resp_trb", "Responsable", "RESPONSA_PRIN", "resp_rsp", "nomb_rsp", "0001 0002 0003 0009",
     "RESPONSA_PRIN RESPONSA_HORA ENTIDADE_DETA",
     [](const QString& c, const QString& n) {
         run(QStringLiteral("insert into [RESPONSA_PRIN] (resp_rsp, nomb_rsp) values (%1, %2)")
                 .arg(Lite_txt(c), Lite_txt(n)));
     },
     [](const QString& c) {
         run(QStringLiteral("insert into [ENTIDADE_DETA] (enti_rgt, resp_end) values (1, %1)").arg(Lite_txt(c)));
     },
     "ENTIDADE_DETA", Integrity},
    // Nothing keeps a characteristic: the articles' choices stay when it goes.
    {"RXDI", "FrmCARA", "Cara_trb", "Característica", "CARACTER_PRIN", "cara_car", "nomb_car", "0001 0002 0003 0009",
     "CARACTER_PRIN CARACTER_SCAR ARTICULO_CARA",
     [](const QString& c, const QString& n) {
         // A third column, area_car, has the fixed value 'ART', so the general store cannot write
         // this row.
         run(QStringLiteral("insert into [CARACTER_PRIN] (cara_car, nomb_car, area_car) values (%1, %2, 'ART')")
                 .arg(Lite_txt(c), Lite_txt(n)));
     },
     [](const QString& c) {
         // The key is looked up from the code, so the characteristic must be stored first: with no
         // match the select gives no rows and nothing is inserted. The null refusal below goes
         // with this table because the reference does not stop the deletion.
         run(QStringLiteral("insert into [ARTICULO_CARA] (arti_rgt, scar_rgt) select 1, cara_rgt "
                            "from [CARACTER_PRIN] where cara_car = %1")
                 .arg(Lite_txt(c)));
     },
     "ARTICULO_CARA", nullptr},
    // Entities keep their market by its key.
    {"RXAG", "frmMERC", "Merc_trb", "Mercado", "MERCADOS_PRIN", "merc_mer", "nomb_mer", "A B C Z",
     "MERCADOS_PRIN MERCADOS_USUA ENTIDADE_DETA",
     [](const QString& c, const QString& n) {
         run(QStringLiteral("insert into [MERCADOS_PRIN] (merc_mer, nomb_mer) values (%1, %2)")
                 .arg(Lite_txt(c), Lite_txt(n)));
     },
     [](const QString& c) {
         // The insert above never sets merc_rgt, so the test does not know the key and has to read
         // it back by code.
         run(QStringLiteral("insert into [ENTIDADE_DETA] (enti_rgt, merc_rgt) select 1, merc_rgt "
                            "from [MERCADOS_PRIN] where merc_mer = %1")
                 .arg(Lite_txt(c)));
     },
     "ENTIDADE_DETA", Integrity},
    // An immediate payment condition needs no instalments; entity details keep it by its key.
    {"RXAB", "FrmCOND", "Cond_trb", "Condición de Pago", "CONDPAGO_PRIN", "cond_cnd", "nomb_cnd", "0001 0002 0003 0009",
     "CONDPAGO_PRIN CONDPAGO_VENC CONDPAGO_USUA ENTIDADE_DETA",
     [](const QString& c, const QString& n) {
         // The 'I' stores an immediate condition. The form step at the end of this row clicks
         // Tipo_trb_inme, so a condition entered through the form is of the same kind.
         run(QStringLiteral("insert into [CONDPAGO_PRIN] (cond_cnd, nomb_cnd, tipo_cnd) values (%1, %2, 'I')")
                 .arg(Lite_txt(c), Lite_txt(n)));
     },
     [](const QString& c) {
         // The detail holds cond_rgt, not the code "0001" or its like, hence the lookup.
         run(QStringLiteral("insert into [ENTIDADE_DETA] (enti_rgt, cond_rgt) select 1, cond_rgt "
                            "from [CONDPAGO_PRIN] where cond_cnd = %1")
                 .arg(Lite_txt(c)));
     },
     "ENTIDADE_DETA", Integrity, nullptr, nullptr, nullptr, nullptr,
     [](Form* f) { f->findChild<QRadioButton*>(QStringLiteral("Tipo_trb_inme"))->click(); }},
    // Internal sectors are entities of the type "SEC"; a document of the sector keeps it.
    {"RGCA", "FrmINTE", "Enti_trb", "Sector Interno", "ENTIDADE_PRIN", "enti_ent", "nomb_ent", "0001 0002 0003 0099",
     "ENTIDADE_PRIN ENTIDADE_DETA ENTIDADE_COST COMPROBA_PRIN",
     [](const QString& c, const QString& n) {
         // The fixed 'SEC' must match the filter at the end of this row, or the stored sector
         // would fall outside it.
         run(QStringLiteral("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) values ('SEC', %1, %2)")
                 .arg(Lite_txt(c), Lite_txt(n)));
     },
     [](const QString& c) {
         // Both type and code are tested, since ENTIDADE_PRIN holds entities of other types too
         // and a code alone could match one of them. The document's branch and number are fixed;
         // only enti_rgt ties it to the sector.
         run(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, enti_rgt) select 'A', '1', enti_rgt "
                            "from [ENTIDADE_PRIN] where tent_ent = 'SEC' and enti_ent = %1")
                 .arg(Lite_txt(c)));
     },
     "COMPROBA_PRIN",
     "No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de Integridad Relacional (EXISTE EN COMPROBANTE) !!",
     nullptr, nullptr,
     [] {
         // TIPOENTI_PRIN is not in this row's list of tables, so a 'SEC' type may already be
         // there. Deleting it first leaves just the one inserted next.
         run(QStringLiteral("delete from [TIPOENTI_PRIN] where tent_ten = 'SEC'"));
         run(QStringLiteral("insert into [TIPOENTI_PRIN] (tent_ten, nomb_ten) values ('SEC', 'SECTORES INTERNOS')"));
     },
     "tent_ent = 'SEC'"},
    // Articles keep their type by its code.
    {"RXBI", "FrmTART", "Tart_trb", "Tipo de Artículo", "TIPOARTI_PRIN", "tart_tar", "nomb_tar", "MER SER PRO ZZZ",
     "TIPOARTI_PRIN TIPOARTI_EART TIPOARTI_PERF TIPOARTI_INFO TIPOARTI_USUA ARTICULO_PRIN",
     [](const QString& c, const QString& n) {
         run(QStringLiteral("insert into [TIPOARTI_PRIN] (tart_tar, nomb_tar) values (%1, %2)")
                 .arg(Lite_txt(c), Lite_txt(n)));
     },
     [](const QString& c) {
         // The article takes both the key and the code of its type. For "SER", article A1 gets the
         // tart_rgt of that row and 'SER' in tart_art.
         run(QStringLiteral("insert into [ARTICULO_PRIN] (arti_art, tart_rgt, tart_art) select 'A1', tart_rgt, "
                            "tart_tar from [TIPOARTI_PRIN] where tart_tar = %1")
                 .arg(Lite_txt(c)));
     },
     "ARTICULO_PRIN", Integrity},
    // Article details keep their line by its key.
    {"RXBE", "frmLINE", "Line_trb", "Línea", "LINEAS_PRIN", "line_lin", "nomb_lin", "GENE NORT SUR OEST",
     "LINEAS_PRIN ARTICULO_DETA",
     [](const QString& c, const QString& n) {
         run(QStringLiteral("insert into [LINEAS_PRIN] (line_lin, nomb_lin) values (%1, %2)")
                 .arg(Lite_txt(c), Lite_txt(n)));
     },
     [](const QString& c) {
         // The line is held by key, so it must be stored before this runs.
         run(QStringLiteral("insert into [ARTICULO_DETA] (arti_rgt, line_rgt) select 1, line_rgt "
                            "from [LINEAS_PRIN] where line_lin = %1")
                 .arg(Lite_txt(c)));
     },
     "ARTICULO_DETA", Integrity},
    // Families are articles of the type "FAM"; an article names its family in its detail.
    {"RXBD", "FrmFAMI", "Arti_trb", "Familia de Artículos", "ARTICULO_PRIN", "arti_art", "nomb_art", "F1 F2 F3 F9",
     "ARTICULO_PRIN ARTICULO_DETA ARTICULO_CONT ARTICULO_OBSE ARTICULO_INGE TIPOARTI_PRIN",
     [](const QString& c, const QString& n) {
         // The family copies the key and code of the type 'FAM', which the setup function inserts.
         // Without that type the select is empty and no family is stored. The copied code is also
         // what the filter on tart_art relies on.
         run(QStringLiteral("insert into [ARTICULO_PRIN] (arti_art, nomb_art, tart_rgt, tart_art) "
                            "select %1, %2, tart_rgt, tart_tar from [TIPOARTI_PRIN] where tart_tar = 'FAM'")
                 .arg(Lite_txt(c), Lite_txt(n)));
     },
     [](const QString& c) {
         // Two article keys meet in this row: arti_rgt is the detail's own, a fixed number, and
         // arti_rgt_fami receives the key of the family. Only the second one holds the family.
         run(QStringLiteral("insert into [ARTICULO_DETA] (arti_rgt, arti_rgt_fami) select 999999, arti_rgt "
                            "from [ARTICULO_PRIN] where arti_art = %1")
                 .arg(Lite_txt(c)));
     },
     "ARTICULO_DETA",
     "No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de Integridad Relacional (ARTICULO (FAMILIA)) !!",
     nullptr, nullptr,
     [] { run(QStringLiteral("insert into [TIPOARTI_PRIN] (tart_tar, nomb_tar) values ('FAM', 'FAMILIAS')")); },
     "tart_art = 'FAM'"},
};

// Every test of MasterCycle is run once for each row, and masterCaseName supplies the ending of
// the test's name, which must be unique among the rows.
INSTANTIATE_TEST_SUITE_P(Documents, MasterCycle, ::testing::ValuesIn(Cases), masterCaseName);

// Compares the forms registered by the documents folder with the rows above plus a list of
// exceptions. Each exception pairs a form name with the reason and the test that covers it, so a
// new master needs either a row in Cases or an entry here.
TEST_F(MasterTable, HoldsEveryMasterOfTheDocumentsFolder)
{
    holdsEveryMaster(documents::registerForms, Cases,
                     {{"FrmCLPR", "clients and providers: the entity record and its tabs, in test_frmclpr"},
                      {"FrmREDE", "internal entities, in test_frmrede"},
                      {"frmCONC", "articles and concepts: the article record, in test_frmconc"},
                      {"frmBUSO", "fixed assets, in test_fixedassets"},
                      {"FrmATCM", "document areas, in test_docareas"},
                      {"FrmTCOM", "document types and their settings, in test_doctypes"}});
}

} // namespace
} // namespace velmor::test
