// The article masters' own rules: what an article type keeps and offers, its look-up, the
// families written through the article procedure with their type's scripts, and the logic
// they share.
#include "core/literals.h"
#include "documents/articlefixtures.h"
#include "documents/articles/logic/articlemasters.h"
#include "documents/masters/FrmTART.h"
#include "framework/combos.h"
#include "support/fixtures.h"
#include "support/masterform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>

namespace velmor::test {
namespace {

using articles::article;

// Proc_art turns a script kept with a type into SQL for one article: the placeholder is matched in
// any case, double quotes become apostrophes, and a script of blanks gives no statement.
TEST(ArticleLogic, ScriptsRunWithTheKeyAndTheirApostrophes)
{
    // In the first pair ARTI_RGT stays as it is and @ARTI becomes 42, so the at sign is what marks
    // the placeholder. The second pair shows that several placeholders are replaced in one script.
    const std::pair<const char*, const char*> cases[] = {
        {"UPDATE X SET A=\"B\" WHERE ARTI_RGT=@ARTI", "UPDATE X SET A='B' WHERE ARTI_RGT=42"},
        {"delete from y where k = @arti or j = @Arti", "delete from y where k = 42 or j = 42"},
        {"   ", ""},
        {"", ""},
    };
    for (const auto& [script, sql] : cases)
        EXPECT_EQ(Proc_art(QString::fromUtf8(script), 42), QString::fromUtf8(sql)) << script;
}

// Fami_arg gets nine values and returns fifteen: it puts FAM after the code, and an empty text,
// two zeros and the two validity dates before the final key.
TEST(ArticleLogic, AFamilyIsValidForTenYearsWithoutDetail)
{
    // The start is a leap day on purpose: ten years on, 2034 has no 29 February, so the end falls
    // back to 20340228.
    const QStringList args =
        Fami_arg({"Abrir", "F1", "TORNILLOS", "3", "1110000000", "", "", "OBS", "7"}, QDate(2024, 2, 29));
    EXPECT_EQ(args.join(QLatin1Char('|')),
              QStringLiteral("Abrir|F1|FAM|TORNILLOS|3|1110000000|||OBS||0|0|20240229|20340228|7"));
}

// Shared start for the tests of the type, family and line forms, with helpers for their tick
// lists.
class ArticleMasters : public MasterFormTest {
protected:
    void SetUp() override
    {
        // Tests here read whole tables without a condition, such as a count of TIPOARTI_PRIN that
        // must be 1, so a table they count or aggregate has to start empty. Links and details are
        // listed before ARTICULO_PRIN, and that before TIPOARTI_PRIN, whose key it carries.
        FormTest::SetUp();
        start({"TIPOARTI_EART", "TIPOARTI_PERF", "TIPOARTI_INFO", "TIPOARTI_USUA", "ESTAARTI_PRIN", "PERFILES_PRIN",
               "INFORMES_PRIN", "CATEIMPO_PRIN", "NUMERADO_PRIN", "ARTICULO_REEM", "ARTICULO_ENTI", "ARTICULO_PREC",
               "ARTICULO_PERF", "ARTICULO_CARA", "ARTICULO_DETA", "ARTICULO_CONT", "ARTICULO_OBSE", "ARTICULO_INGE",
               "ARTICULO_PRIN", "TIPOARTI_PRIN", "CUENTAS_PRIN"});
    }
    static QTreeWidget* list(Form* f, const char* name) { return find<QTreeWidget>(f, name); }
    // Gives the first column of each row in the order shown, with "+" after a ticked one, so a
    // single comparison covers the rows offered, their order and their ticks: a ticked MARCA reads
    // "MARCA+".
    static QStringList ticked(QTreeWidget* l)
    {
        QStringList texts;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            texts << l->topLevelItem(i)->text(0) + (l->topLevelItem(i)->checkState(0) == Qt::Checked ? "+" : "");
        return texts;
    }
    // The row is a position in the order shown, not in the order inserted; a change in sorting
    // makes it tick another item.
    static void tick(QTreeWidget* l, int row) { l->topLevelItem(row)->setCheckState(0, Qt::Checked); }
};

// Follows one type through creation, a second opening and a second save, checking the stored rows
// after each save and the lists after each opening.
TEST_F(ArticleMasters, ATypeKeepsItsOptionsListsAndScripts)
{
    // VIEJO is cancelled before the form opens, so it must be missing from the states offered.
    run(QStringLiteral("insert into [ESTAARTI_PRIN] (eart_ear, nomb_ear, anul) values ('A', 'ACTIVO', Null), "
                       "('B', 'BAJA', Null), ('V', 'VIEJO', now())"));
    // Inserted against the order of their names, so that MARCA before RUBRO proves the sorting.
    run(QStringLiteral("insert into [PERFILES_PRIN] (perf_per, nomb_per) values ('0001', 'RUBRO'), ('0002', 'MARCA')"));
    // R003 differs from the others in acce_inf and is not offered. The list shows codes but sorts
    // by name: ETIQUETA puts R002 ahead of FICHA, which is R001.
    run(QStringLiteral("insert into [INFORMES_PRIN] (info_inf, nomb_inf, acce_inf) values ('R001', 'FICHA', 1), "
                       "('R002', 'ETIQUETA', 1), ('R003', 'GENERAL', 0)"));
    run(QStringLiteral("insert into [CATEIMPO_PRIN] (ctim_cti, nomb_cti, tcti_cti) values ('0001', 'GRAVADO', 'A'), "
                       "('0002', 'DE ENTIDAD', 'E')"));
    run(QStringLiteral("insert into [NUMERADO_PRIN] (nume_num, nomb_num, ulti_num) values ('0007', 'SERIES', 0)"));
    const int other = fixture::user({.code = "PEREZ", .level = "6"});

    Form* f = openCode("RXBI", "FrmTART");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Tart_trb", QStringLiteral("mer"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    // Every state, profile and report offered, none ticked, by name; the category of articles only.
    EXPECT_EQ(ticked(list(f, "Eart_lvw")), QStringList({"ACTIVO", "BAJA"}));
    EXPECT_EQ(ticked(list(f, "Perf_lvw")), QStringList({"MARCA", "RUBRO"}));
    EXPECT_EQ(ticked(list(f, "Info_lvw")), QStringList({"R002", "R001"}));
    // One of the two stored categories, the one with 'A', is offered besides one other entry;
    // index 1 below selects it and is stored as 0001.
    EXPECT_EQ(combo(f, "Ctim_cbx")->count(), 2);
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("mercaderías"));
    for (const char* c : {"Tipo_trb", "Exis_trb", "Area_trb_vent", "Rest_trb"})
        check(f, c)->setChecked(true);
    Sele_cbx(combo(f, "Nume_cbx"), QStringLiteral("0007"));
    combo(f, "Ctim_cbx")->setCurrentIndex(1);
    type(f, QStringLiteral("Alte_trb"), QStringLiteral("mc"));
    tick(list(f, "Eart_lvw"), 1);
    tick(list(f, "Perf_lvw"), 0);
    tick(list(f, "Info_lvw"), 1);
    // This list is filled while "Rest_trb" is ticked, so the box has to be ticked before a user is
    // looked for.
    QTreeWidget* users = list(f, "Rest_lvw");
    // The user is found by the key in the second column, because its position depends on which
    // other users exist. Were it missing, nothing would be ticked here and the stored key checked
    // below would not match.
    for (int i = 0; i < users->topLevelItemCount(); ++i)
        if (users->topLevelItem(i)->text(1) == QString::number(other))
            tick(users, i);
    // Scripts are kept exactly as typed, while the lower case name, code and alternate code come
    // back in capitals.
    find<QPlainTextEdit>(f, "Proc_trb_inic")->setPlainText(QStringLiteral("update x set y = 'a' where k = @Arti"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    // The digits 100011 are stock, trace, purchase, production, sales and restriction in the order
    // selected, with those ticked above as 1. A null joined with || makes the whole text null, so
    // the comparison also fails if one of these columns was left empty.
    EXPECT_EQ(
        q(QStringLiteral("select tart_tar || '|' || nomb_tar || '|' || area_tar || '|' || exis_tar || traz_tar "
                         "|| area_tar_comp || area_tar_prod || area_tar_vent || rest_tar || '|' || nume_tar || '|' "
                         "|| c.ctim_cti || '|' || alte_tar || '|' || proc_tar_inic || '|' || "
                         "(t.alta is null and t.altabaja is null) from [TIPOARTI_PRIN] t "
                         "join [CATEIMPO_PRIN] c on c.ctim_rgt = t.ctim_rgt")),
        QStringLiteral("MER|MERCADERÍAS|CON|100011|0007|0001|MC|update x set y = 'a' where k = @Arti|true"));
    // States, profiles and users are linked by key, reports by their code, which is why info_tai
    // needs no join.
    EXPECT_EQ(q(QStringLiteral("select (select string_agg(e.nomb_ear, ',') from [TIPOARTI_EART] l "
                               "join [ESTAARTI_PRIN] e on e.eart_rgt = l.eart_rgt) || '|' || "
                               "(select string_agg(p.nomb_per, ',') from [TIPOARTI_PERF] l "
                               "join [PERFILES_PRIN] p on p.perf_rgt = l.perf_rgt) || '|' || "
                               "(select string_agg(info_tai, ',') from [TIPOARTI_INFO]) || '|' || "
                               "(select string_agg(usua_rgt::text, ',') from [TIPOARTI_USUA])")),
              QStringLiteral("BAJA|MARCA|R001|") + QString::number(other));

    // Opened again: exactly those ticked. A state cancelled since is no longer offered, "Concepto"
    // and "Restringido" unticked store no area and no admitted users.
    run(QStringLiteral("update [ESTAARTI_PRIN] set anul = now() where eart_ear = 'B'"));
    openRecord(f, QStringLiteral("Abrir"), "Tart_trb", QStringLiteral("MER"));
    // BAJA was the ticked state; now that it is cancelled, ACTIVO remains, without a tick.
    EXPECT_EQ(ticked(list(f, "Eart_lvw")), QStringList({"ACTIVO"}));
    EXPECT_EQ(ticked(list(f, "Perf_lvw")), QStringList({"MARCA+", "RUBRO"}));
    EXPECT_EQ(ticked(list(f, "Info_lvw")), QStringList({"R002", "R001+"}));
    EXPECT_TRUE(check(f, "Tipo_trb")->isChecked());
    EXPECT_EQ(find<QTabWidget>(f, "Rela_trb")->currentIndex(), 0);
    // The pointer taken before the first save still serves, as the form is the same, and the
    // stored restriction has filled the list again.
    EXPECT_GT(users->topLevelItemCount(), 0);
    check(f, "Tipo_trb")->setChecked(false);
    check(f, "Rest_trb")->setChecked(false);
    // Unticking the restriction empties the list at once, before anything is saved.
    EXPECT_EQ(users->topLevelItemCount(), 0);
    accept(f);
    // "-0|00" reads as no area, not restricted, no users and no states. The link to BAJA is gone
    // too: a save writes the ticks of the list, and a state no longer offered has none.
    EXPECT_EQ(q(QStringLiteral("select coalesce(area_tar, '-') || rest_tar || '|' || "
                               "(select count(*) from [TIPOARTI_USUA]) || (select count(*) from [TIPOARTI_EART]) "
                               "from [TIPOARTI_PRIN]")),
              QStringLiteral("-0|00"));
}

// The document type names the article type by its code, not its key, and that is enough to stop
// the deletion.
TEST_F(ArticleMasters, DeletingATypeNamedByADocumentTypeIsRefused)
{
    articles::type(QStringLiteral("SER"), QStringLiteral("SERVICIOS"));
    // This table is not among those given to start, so the test empties it before use and again at
    // its end.
    run(QStringLiteral("delete from [TIPOCOMP_DETA]"));
    run(QStringLiteral("insert into [TIPOCOMP_DETA] (tcom_rgt, tart_tcd_omis) values (1, 'SER')"));
    Form* f = openCode("RXBI", "FrmTART");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Eliminar"), "Tart_trb", QStringLiteral("SER"));
    // The message must be announced before the accept that raises it.
    scriptedUi().expect(QStringLiteral(
        "No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de Integridad Relacional al Menos en [TIPOCOMP_DETA] !!"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TIPOARTI_PRIN]")), QStringLiteral("1"));
    // After the refusal the form stays in its action with the record still open, instead of coming
    // to rest.
    EXPECT_EQ(f->action(), QStringLiteral("Eliminar"));
    run(QStringLiteral("delete from [TIPOCOMP_DETA]"));
}

// Tart_fnc returns the name of the type and writes its code into the box; the table below sets the
// typed text and the area and flag arguments against that result, the box and the message.
TEST_F(ArticleMasters, TypeLookUpAnswers)
{
    run(QStringLiteral("insert into [TIPOARTI_PRIN] (tart_tar, nomb_tar, alte_tar, area_tar, anul) values "
                       "('MER', 'MERCADERIAS', 'M', 'CON', Null), ('ANU', 'ANULADOS', Null, Null, now())"));
    struct Case {
        const char* typed;
        const char* area;
        const char* flag;
        const char* result;
        const char* boxAfter;
        const char* message; // null: none
    };
    // The flag decides what an empty box means: refused with a message when the flag is empty, "_"
    // for "N", and an empty result without a message for "O". With a flag, a text is read from the
    // database. MER has area CON, so asking for FAM finds nothing, and a refused text stays in the
    // box.
    const Case cases[] = {
        {"", "", "", "", "", "Código Incorrecto !!"},
        {"XYZ", "", "", "XYZ", "XYZ", nullptr}, // no read with an empty flag
        {"", "", "N", "_", "", nullptr},
        {"", "", "O", "", "", nullptr},
        {"mer", "", "O", "MERCADERIAS", "MER", nullptr},
        {"M", "", "O", "MERCADERIAS", "MER", nullptr}, // by its alternate code
        {"MER", "CON", "N", "MERCADERIAS", "MER", nullptr},
        {"MER", "FAM", "O", "", "MER", "Ítem Inexistente !!"},
        {"ZZZ", "", "O", "", "ZZZ", "Ítem Inexistente !!"},
        {"ANU", "", "N", "", "ANU", "Ítem Anulado !!"},
    };
    // A new box for each case keeps the text of one from reaching the next, and checking the
    // messages inside the loop ties a missing one to its case.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + "/" + c.area + "/" + c.flag);
        QLineEdit box;
        box.setText(QString::fromUtf8(c.typed));
        if (c.message)
            scriptedUi().expect(QString::fromUtf8(c.message));
        EXPECT_EQ(FrmTART::Tart_fnc(&box, QString::fromUtf8(c.area), QString::fromUtf8(c.flag)),
                  QString::fromUtf8(c.result));
        EXPECT_EQ(box.text(), QString::fromUtf8(c.boxAfter));
        EXPECT_TRUE(scriptedUi().allShown());
    }
}

// Saves an existing family and then reads back what was rewritten, what was left alone and what
// the type's script did.
TEST_F(ArticleMasters, AFamilySaveRewritesTheArticleAndRunsTheTypeScripts)
{
    const int fam = articles::type(QStringLiteral("FAM"), QStringLiteral("FAMILIAS"));
    // The double quotes keep the script from closing the SQL text it is stored in; they become
    // apostrophes when it runs, so the save sets the article's observation to INICIAL.
    run(QStringLiteral("update [TIPOARTI_PRIN] set proc_tar_inic = 'UPDATE [ARTICULO_OBSE] SET DETA_ARO=\"INICIAL\" "
                       "WHERE ARTI_RGT=@arti' where tart_rgt = %1")
            .arg(fam));
    run(QStringLiteral("insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta, tipo_cta) values ('1110000000', 'CAJA', 'F')"));
    const int key = article(QStringLiteral("FAM"), QStringLiteral("F1"), QStringLiteral("TORNILLOS"));
    articles::type(QStringLiteral("MER"));
    const int other = article(QStringLiteral("MER"), QStringLiteral("M1"), QStringLiteral("CLAVO"));
    // Values unlike the defaults, so that the zeros expected after the save prove that it rewrote
    // them.
    run(QStringLiteral("update [ARTICULO_DETA] set mrp1_ard = 1, lead_ard = 5 where arti_rgt = %1").arg(key));
    // The family form shows no replacements: its re-save keeps them.
    run(QStringLiteral(
            "insert into [ARTICULO_REEM] (arti_rgt, item_arr, arti_rgt_reem, cant_arr) values (%1, 1, %2, 1)")
            .arg(key)
            .arg(other));

    Form* f = openCode("RXBD", "FrmFAMI");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Abrir"), "Arti_trb", QStringLiteral("f1"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("TORNILLOS"));
    // Part of an account code is enough: "111" is completed to 1110000000 and its name is filled
    // in.
    enter(f, "Cuen_trb(0)", QStringLiteral("111"));
    EXPECT_EQ(box(f, "Cuen_trb(0)")->text(), QStringLiteral("1110000000"));
    EXPECT_EQ(box(f, "Nomb_trb_cuen(0)")->text(), QStringLiteral("CAJA"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    const QDate today = QDate::currentDate();
    // After the two dates, "00" is the reset mrp1_ard and lead_ard, the dashes are the absent
    // category and sales account, INICIAL comes from the script, and the last 1 is the replacement
    // that was kept. The inner joins also require the detail, account and observation rows to
    // exist.
    EXPECT_EQ(q(QStringLiteral("select a.vali_art_inic::date || '|' || a.vali_art_fina::date || '|' || d.mrp1_ard || "
                               "d.lead_ard || '|' || coalesce(d.ctim_rgt::text, '-') || '|' || c.cuen_cta || '|' || "
                               "coalesce(k.cuen_rgt_vent::text, '-') || '|' || o.deta_aro || '|' || "
                               "(select count(*) from [ARTICULO_REEM]) from [ARTICULO_PRIN] a "
                               "join [ARTICULO_DETA] d on d.arti_rgt = a.arti_rgt "
                               "join [ARTICULO_CONT] k on k.arti_rgt = a.arti_rgt "
                               "join [CUENTAS_PRIN] c on c.cuen_rgt = k.cuen_rgt_comp "
                               "join [ARTICULO_OBSE] o on o.arti_rgt = a.arti_rgt where a.arti_rgt = %1")
                    .arg(key)),
              today.toString(Qt::ISODate) + QLatin1Char('|') + today.addYears(10).toString(Qt::ISODate)
                  + QStringLiteral("|00|-|1110000000|-|INICIAL|1"));

    // A family looked at is logged as consulted.
    run(QStringLiteral("delete from [TRABAJOS_PRIN]"));
    openRecord(f, QStringLiteral("Ver"), "Arti_trb", QStringLiteral("F1"));
    EXPECT_EQ(q(QStringLiteral("select acci_trb || '|' || deta_trb from [TRABAJOS_PRIN]")),
              QStringLiteral("Ver|F1 - TORNILLOS"));

    // A code held by an article of another type is no family: told, nothing written.
    openRecord(f, QStringLiteral("Nuevo"), "Arti_trb", QStringLiteral("M1"));
    // The clash with M1 is not noticed on opening: the fields are enabled as for a new code, and
    // the refusal comes with the accept.
    ASSERT_TRUE(f->Datos()->isEnabled());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("otra"));
    scriptedUi().expect(QStringLiteral("Código de Artículo Existente !!"));
    accept(f);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    // Both articles unchanged and no third one: the refused save neither renamed M1 nor moved it
    // to FAM.
    EXPECT_EQ(q(QStringLiteral("select string_agg(trim(tart_art) || trim(arti_art) || nomb_art, ',' order by arti_rgt) "
                               "from [ARTICULO_PRIN]")),
              QStringLiteral("FAMF1TORNILLOS,MERM1CLAVO"));
}

TEST_F(ArticleMasters, TheLineSearchListsOnlyLinesNotCancelled)
{
    // Three rows for two conditions: GEN2 matches the search but is cancelled, OTRA is current but
    // does not match, and GENE alone meets both.
    run(QStringLiteral("delete from [LINEAS_PRIN]"));
    run(QStringLiteral("insert into [LINEAS_PRIN] (line_lin, nomb_lin, anul) values ('GENE', 'GENERAL', Null), "
                       "('GEN2', 'GENERICOS', now()), ('OTRA', 'OTRAS', Null)"));
    Form* f = openCode("RXBE", "frmLINE");
    ASSERT_TRUE(f);
    QString filter;
    QWidget* origin = nullptr;
    // Stands in for the search window and records what it would have been opened with. It refers
    // to locals of this test, so it has to be reset before they go out of scope; put no early
    // return in between.
    lookupWindows().searchModeless = [&](const QString&, QWidget* o, const QString& fl) {
        origin = o;
        filter = fl;
    };
    choose(f, QStringLiteral("Nuevo"));
    // Typing "+" in the code box is what asks for the search.
    type(f, QStringLiteral("Line_trb"), QStringLiteral("+"));
    lookupWindows().searchModeless = nullptr;
    box(f, "Line_trb")->clear();
    EXPECT_EQ(origin, box(f, "Line_trb"));
    // The filter captured from the form is run as a real statement, so the test covers the rows it
    // yields and not its wording.
    const SearchStatement s = templateStatement(filter, searchPattern(QStringLiteral("GEN"), false), false);
    QStringList codes;
    for (Recordset rs = Abre_prm(s.sql, s.params); rs.isOpen() && !rs.eof(); rs.moveNext())
        codes << rs.text(0).trimmed();
    EXPECT_EQ(codes, QStringList({"GENE"}));
}

} // namespace
} // namespace velmor::test
