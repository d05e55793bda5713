// The article check of every article box, and the article form's statements that need no window,
// on articles written directly into the database.
#include "documents/articles/logic/articlerecord.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "documents/masters/doctypelookups.h"
#include "framework/convert.h"
#include "framework/lookups.h"
#include "support/masterform.h"
#include "support/scriptedseams.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

namespace articles {

// Writes a type whose code is also its name and returns its key; a restricted one admits nobody
// until users are linked to it.
int type(const char* code, bool restricted = false)
{
    return Rspt_sql(QStringLiteral("insert into [TIPOARTI_PRIN] (tart_tar, nomb_tar, area_tar, rest_tar) values "
                                   "(%1, %1, 'CON', %2) returning tart_rgt")
                        .arg(Lite_txt(QLatin1String(code)), restricted ? QStringLiteral("1") : QStringLiteral("0")))
        .toInt();
}

// An article of the type; validity bounds as days from today (none when not given).
struct Article {
    // Designated initializers name just what a case needs; the rest describes a valid article of
    // type MER without bounds, alternate code or state.
    const char* code = "";
    const char* name = "";
    const char* type = "MER";
    bool cancelled = false;
    // Optional, because 0 is a real bound, today, and differs from having none. Negative days lie
    // in the past.
    std::optional<int> from = {};
    std::optional<int> until = {};
    const char* alternate = nullptr;
    int state = 0;
};

// Writes the article from the row of its type, so that type has to exist: with an unknown one the
// select yields no row, nothing is inserted and the key comes back as 0.
int article(const Article& a)
{
    // The bounds count from the application's replaceable clock, not from the system date.
    const QDate today = seams().now().date();
    const auto day = [&](std::optional<int> d) { return d ? Lite_fch(today.addDays(*d)) : QStringLiteral("Null"); };
    return Rspt_sql(QStringLiteral("insert into [ARTICULO_PRIN] (arti_art, nomb_art, tart_rgt, tart_art, anul, "
                                   "vali_art_inic, vali_art_fina, alte_art, eart_rgt) select %1, %2, tart_rgt, "
                                   "tart_tar, %3, %4, %5, %6, %7 from [TIPOARTI_PRIN] where tart_tar = %8 "
                                   "returning arti_rgt")
                        .arg(Lite_txt(QLatin1String(a.code)), Lite_txt(QString::fromUtf8(a.name)),
                             a.cancelled ? QStringLiteral("now()") : QStringLiteral("Null"), day(a.from), day(a.until),
                             a.alternate ? Lite_txt(QLatin1String(a.alternate)) : QStringLiteral("Null"),
                             Lite_rgt(a.state), Lite_txt(QLatin1String(a.type))))
        .toInt();
}

} // namespace articles

// Gives the article check one box to work on, and a database with no articles and just the type
// MER.
class ArticleLookup : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // Emptied here rather than through start, which therefore gets an empty list below.
        for (const char* t : {"ARTICULO_PRIN", "ARTICULO_ENTI", "ARTICULO_REEM", "ARTICULO_AVIS", "TIPOARTI_PRIN",
                              "TIPOARTI_USUA", "ESTAARTI_PRIN", "CODIARTI_PRIN", "CODIARTI_OPCI"})
            run(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        start({});
        // The default type of an Article; without it the inserts of the tests would write nothing.
        articles::type("MER");
    }
    // Types the text into the shared box and runs the check on it; the result is what Arti_fnc
    // returns, while the box and its colour are read separately afterwards.
    QString check(const QString& typed, const QString& flag = QStringLiteral("O"), int entity = 0,
                  const QString& type = QString())
    {
        field.setText(typed);
        return Arti_fnc(&field, type, flag, entity);
    }
    // The check shows a refusal by the background of the box, so this tells a refused text from an
    // accepted one even where both results are empty.
    bool painted() const { return backColor(&field) == ErrorColor; }
    // Kept through the whole test: text and colour from one check are still there when the next
    // begins.
    QLineEdit field;
};

// Each refusal is the server's reason, the last that applies; an accepted text leaves the article's
// own code in the box.
TEST_F(ArticleLookup, EachRefusalIsTheServersReasonAndAFoundArticleWritesItsCode)
{
    // No user is linked to this type, so its article R1 is out of reach for the current one.
    articles::type("RES", true);
    articles::article({.code = "A1", .name = "TORNILLO", .alternate = "7790001"});
    articles::article({.code = "A2", .name = "ARANDELA", .cancelled = true});
    // Cancelled and also expired since yesterday: two reasons apply, and the expected message is
    // the one on validity, not the one on cancellation.
    articles::article({.code = "A3", .name = "BULON", .cancelled = true, .until = -1});
    // Valid from the day after tomorrow, the other side of the same period check.
    articles::article({.code = "A4", .name = "TUERCA", .from = 2});
    articles::article({.code = "R1", .name = "RESERVADO", .type = "RES"});
    struct Case {
        const char* typed;
        const char* refusal; // nullptr: accepted
        const char* code;    // the box afterwards
        const char* name;
    };
    // A refused text stays as typed. An accepted one may be the code, the alternate code or the
    // beginning of the name: 7790001 and TORN both leave A1 in the box and return TORNILLO.
    const Case cases[] = {
        {"X9", "X9 Artículo Inexistente !!", "X9", ""},
        {"A2", "A2 Artículo Anulado !!", "A2", ""},
        {"A3", "Artículo Fuera del Período de Validez !!", "A3", ""},
        {"A4", "Artículo Fuera del Período de Validez !!", "A4", ""},
        {"R1", "Tipo de Artículo Fuera de su Alcance !!", "R1", ""},
        {"A1", nullptr, "A1", "TORNILLO"},
        {"7790001", nullptr, "A1", "TORNILLO"},
        {"TORN", nullptr, "A1", "TORNILLO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.refusal)
            scriptedUi().expect(QString::fromUtf8(c.refusal));
        EXPECT_EQ(check(QLatin1String(c.typed)), QString::fromUtf8(c.name));
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(field.text(), QLatin1String(c.code));
        // The box is shared, so an accepted case after a refused one also shows that the colour is
        // taken back.
        EXPECT_EQ(painted(), c.refusal != nullptr);
    }
    // Within a type only its articles are found.
    scriptedUi().expect(QStringLiteral("A1 Artículo Inexistente !!"));
    // A1 exists, but as MER; asked for within RES it is reported as not existing, rather than as
    // being of the wrong type.
    EXPECT_EQ(check(QStringLiteral("A1"), QStringLiteral("O"), 0, QStringLiteral("RES")), QString());
    // An empty optional box is accepted as "_"; an empty obligatory one is refused without a word.
    EXPECT_EQ(check(QString(), QStringLiteral("N")), QStringLiteral("_"));
    EXPECT_FALSE(painted());
    EXPECT_EQ(check(QString(), QStringLiteral("O")), QString());
    EXPECT_TRUE(painted());
}

// An entity's own code for an article names it only when the caller gives that entity.
TEST_F(ArticleLookup, AnEntitysOwnCodeNeedsTheEntity)
{
    const int a1 = articles::article({.code = "A1", .name = "TORNILLO"});
    // The entity is just the number 55 here; no row is written for it.
    run(QStringLiteral("insert into [ARTICULO_ENTI] (arti_rgt, enti_rgt, tipo_are, alte_are) values (%1, 55, 'O', "
                       "'PRV-9')")
            .arg(a1));
    scriptedUi().expect(QStringLiteral("PRV-9 Artículo Inexistente !!"));
    // Without an entity the default 0 is passed, and the code PRV-9 is then unknown to the check.
    EXPECT_EQ(check(QStringLiteral("PRV-9")), QString());
    EXPECT_EQ(check(QStringLiteral("PRV-9"), QStringLiteral("O"), 55), QStringLiteral("TORNILLO"));
    EXPECT_EQ(field.text(), QStringLiteral("A1"));
}

// A replaced article offers every replacement in order; the last accepted one stays. An article
// with alerts opens them.
TEST_F(ArticleLookup, AReplacedArticleOffersItsReplacementsAndAlertsOpen)
{
    // The reem_ear of the state is what makes an article count as replaced; the replacement rows
    // then say by which.
    const int state = Rspt_sql(QStringLiteral("insert into [ESTAARTI_PRIN] (eart_ear, nomb_ear, reem_ear) values "
                                              "('REE', 'REEMPLAZADO', 1) returning eart_rgt"))
                          .toInt();
    const int old = articles::article({.code = "V1", .name = "VIEJO", .state = state});
    const int b1 = articles::article({.code = "B1", .name = "NUEVO UNO"});
    const int b2 = articles::article({.code = "B2", .name = "NUEVO DOS"});
    // The second replacement is inserted first, so that offering B1 before B2 proves the order
    // follows item_arr and not the order of insertion.
    run(QStringLiteral("insert into [ARTICULO_REEM] (arti_rgt, item_arr, arti_rgt_reem) values (%1, 2, %3), "
                       "(%1, 1, %2)")
            .arg(old)
            .arg(b1)
            .arg(b2));
    const QString ask = QStringLiteral("Artículo Reemplazado por %1 !!\nDesea Reemplazarlo ?");
    // Both questions are accepted. The second is still asked after the first yes, and its article
    // takes the place of B1, so the box ends with B2.
    scriptedUi().expect(ask.arg(QStringLiteral("B1 NUEVO UNO")));
    scriptedUi().expect(ask.arg(QStringLiteral("B2 NUEVO DOS")));
    EXPECT_EQ(check(QStringLiteral("V1")), QStringLiteral("NUEVO DOS"));
    EXPECT_EQ(field.text(), QStringLiteral("B2"));
    // With both questions cancelled the old article itself is accepted, name and code included.
    scriptedUi().expect(ask.arg(QStringLiteral("B1 NUEVO UNO")), Answer::Cancel);
    scriptedUi().expect(ask.arg(QStringLiteral("B2 NUEVO DOS")), Answer::Cancel);
    EXPECT_EQ(check(QStringLiteral("V1")), QStringLiteral("VIEJO"));
    EXPECT_EQ(field.text(), QStringLiteral("V1"));

    run(QStringLiteral("insert into [ARTICULO_AVIS] (arti_rgt, item_arv, avis_arv) values (%1, 1, 'OJO')").arg(b1));
    QStringList opened;
    // Collects the calls in a local list instead of opening a window, and is taken out below
    // before that list goes out of scope.
    lookupWindows().alerts = [&](const QString& kind, const QString& code, const QString& name) {
        opened << kind + QLatin1Char('|') + code + QLatin1Char('|') + name;
    };
    // B2 has no alerts and B1 has one, so exactly one call is expected in the end, with the kind,
    // code and name of B1.
    EXPECT_EQ(check(QStringLiteral("B2")), QStringLiteral("NUEVO DOS"));
    EXPECT_EQ(check(QStringLiteral("B1")), QStringLiteral("NUEVO UNO"));
    lookupWindows().alerts = nullptr;
    EXPECT_EQ(opened, QStringList{QStringLiteral("ARTI|B1|NUEVO UNO")});
}

// With no obligation flag it is the article form's own code check: another article's alternate
// code is warned about and still accepted; a blank code is refused.
TEST_F(ArticleLookup, TheFormsOwnCheckWarnsOfAnAlternateCode)
{
    const int a1 = articles::article({.code = "A1", .name = "TORNILLO", .alternate = "ALT"});
    const int a2 = articles::article({.code = "A2", .name = "CLAVO"});
    // An entity's own code counts as an alternate one in this check even though no entity is
    // given, unlike in the look-up with flag "O".
    run(QStringLiteral(
            "insert into [ARTICULO_ENTI] (arti_rgt, enti_rgt, tipo_are, alte_are) values (%1, 7, 'D', 'CLI7')")
            .arg(a2));
    Q_UNUSED(a1);
    scriptedUi().expect(QStringLiteral("Código Existente como Alternativo de A1 !!"));
    // The result is the typed code and not an article's name, and the box is not painted: the
    // warning does not refuse the code.
    EXPECT_EQ(check(QStringLiteral("ALT"), QString()), QStringLiteral("ALT"));
    scriptedUi().expect(QStringLiteral("Código Existente como Alternativo de A2 !!"));
    EXPECT_EQ(check(QStringLiteral("CLI7"), QString()), QStringLiteral("CLI7"));
    EXPECT_FALSE(painted());
    // The article's own alternate code is no other article's.
    EXPECT_EQ(check(QStringLiteral("A1"), QString()), QStringLiteral("A1"));
    scriptedUi().expect(QStringLiteral("Código Incorrecto !!"));
    // Blanks count as no code; unlike an empty box with flag "O", this is told with a message.
    EXPECT_EQ(check(QStringLiteral("  "), QString()), QString());
    EXPECT_TRUE(painted());
}

// The same checks on a row the caller read: its refusal, its replacement (the line's other fields
// are then left unfilled), and nothing at all for no row.
TEST_F(ArticleLookup, ARowReadByTheCallerIsCheckedTheSameWay)
{
    const int old = articles::article({.code = "V1", .name = "VIEJO"});
    const int b1 = articles::article({.code = "B1", .name = "NUEVO"});
    run(QStringLiteral("insert into [ARTICULO_REEM] (arti_rgt, item_arr, arti_rgt_reem) values (%1, 1, %2)")
            .arg(old)
            .arg(b1));
    // Builds a row with the columns Arti_cnt reads without storing an article like it. The
    // condition on arti_art turns a row whose code is null into an empty result, which is the case
    // of no row. The cast on the null gives its column a type.
    const auto row = [](const QString& values) {
        return Abre_rst(QStringLiteral("select * from (values %1) as r (arti_art, arti_rgt, nomb_art, item_arv, "
                                       "reem_ear, erro_art) where arti_art is not null")
                            .arg(values));
    };
    field.setText(QStringLiteral("X"));
    // Painted beforehand, so that the box keeping its text and colour shows that an empty result
    // leaves it untouched.
    Colr_fnd(&field, ErrorColor);
    EXPECT_EQ(Arti_cnt(&field, row(QStringLiteral("(Null, 0, '', Null::int, 0, '')"))), QString());
    EXPECT_EQ(field.text(), QStringLiteral("X"));
    EXPECT_TRUE(painted());

    // V1 has a stored replacement, but with reem_ear 0 in the row no question is asked; the
    // article is accepted and the colour removed.
    EXPECT_EQ(Arti_cnt(&field, row(QStringLiteral("('V1', %1, 'VIEJO', Null::int, 0, '')").arg(old))),
              QStringLiteral("VIEJO"));
    EXPECT_FALSE(painted());
    // The refusal comes from the last column of the row: the stored V1 is not cancelled.
    scriptedUi().expect(QStringLiteral("V1 Artículo Anulado !!"));
    EXPECT_EQ(
        Arti_cnt(&field, row(QStringLiteral("('V1', %1, 'VIEJO', Null::int, 0, 'V1 Artículo Anulado !!')").arg(old))),
        QString());
    EXPECT_TRUE(painted());
    // Here the question names the old article too, unlike the one asked by Arti_fnc.
    scriptedUi().expect(QStringLiteral("Artículo                 V1 VIEJO !!\nReemplazado por B1 NUEVO !!\nDesea "
                                       "Reemplazarlo ?"));
    // Accepting the replacement writes B1 into the box but returns an empty text, so an empty
    // result alone does not mean a refusal.
    EXPECT_EQ(Arti_cnt(&field, row(QStringLiteral("('V1', %1, 'VIEJO', Null::int, 1, '')").arg(old))), QString());
    EXPECT_EQ(field.text(), QStringLiteral("B1"));
}

// The structured code joins the fragments of the parts chosen, in order, skipping the others.
TEST_F(ArticleLookup, TheStructuredCodeJoinsTheChosenFragments)
{
    // Stores one fragment, used as its own name, and returns the key by which Cart_pro finds it.
    const auto option = [](const char* fragment) {
        return Rspt_sql(QStringLiteral("insert into [CODIARTI_OPCI] (cart_rgt, caro_cdo, nomb_cdo) values (1, %1, %1) "
                                       "returning caro_rgt")
                            .arg(Lite_txt(QLatin1String(fragment))))
            .toInt();
    };
    const int a1 = option("A1");
    // Stored but not passed on, to show that just the chosen keys contribute.
    const int x = option("X");
    const int o7 = option("07");
    Q_UNUSED(x);
    // A 0 is a part with nothing chosen and adds no text: A1, nothing and 07 give A107. The
    // fragments are joined as text, so the leading zero stays.
    EXPECT_EQ(Cart_pro({a1, 0, o7}), QStringLiteral("A107"));
    EXPECT_EQ(Cart_pro({0, 0}), QString());
}

// Texts holding what QString::arg takes for a place marker reach the article's own rows as typed.
TEST_F(ArticleLookup, TheArticlesOwnRowsKeepTextsHoldingPlaceMarkers)
{
    // Filling a statement by chained arg calls would read a typed "%2" as the place of the next
    // value and replace it; the texts below would then come back changed.
    const int key = articles::article({.code = "A1", .name = "TORNILLO"});
    ArticleFields f;
    f.origin = QStringLiteral("%2");
    f.unit = QStringLiteral("%1");
    f.mask = QStringLiteral("%L1-%10");
    f.customs = QStringLiteral("%1");
    f.country = QStringLiteral("AR%1");
    // Arti_det returns a list of statements, run here in the order given; the first that fails
    // ends the test with its SQL.
    for (const QString& sql : Arti_det(f, QString::number(key)))
        ASSERT_TRUE(Grab_sql(sql)) << sql.toStdString();
    // concat_ws leaves out nulls, so a column that was not written would shorten the text and fail
    // the comparison.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select concat_ws('|', orig_ard, unid_ard, masc_ard_traz, adua_ard, pais_ard) "
                                      "from [ARTICULO_DETA] where arti_rgt = ")
                       + QString::number(key)),
              QStringLiteral("%2|%1|%L1-%10|%1|AR%1"));
}

// The article form's counterpart of Proc_art, taking the key as text. The column name ARTI_RGT has
// no at sign and is left alone.
TEST(ArticleScripts, ThePlaceholderInAnyCaseIsTheKeyAndDoubleQuotesApostrophes)
{
    EXPECT_EQ(Proc_arti(QStringLiteral("UPDATE T SET X=\"A\" WHERE ARTI_RGT=@ARTI OR Y=@arti"), QStringLiteral("42")),
              QStringLiteral("UPDATE T SET X='A' WHERE ARTI_RGT=42 OR Y=42"));
}

// Numbers that cannot be stored are told by their field before anything is written.
TEST(ArticleNumbers, NumbersThatDoNotFitAreRefused)
{
    struct Case {
        // A pointer to the member lets one loop fill a different field for each case.
        QString ArticleFields::*field;
        const char* typed;
        const char* refusal;
    };
    // Numbers are read with a decimal comma and points between thousands, so "1.234,56" is valid.
    // The lead time takes no decimals, hence "2,5" is no number there, while "12,5" is accepted as
    // a weight. A text that is no number and a number too large get different messages, both
    // opening with the field's label, and an empty field is accepted.
    const Case cases[] = {
        {&ArticleFields::weightNet, "12,5", ""},
        {&ArticleFields::weightNet, "1.234,56", ""},
        {&ArticleFields::weightNet, "12a", "Neto no es un Número Válido !!"},
        {&ArticleFields::weightGross, "99999999999", "Bruto Está Fuera de Rango !!"},
        {&ArticleFields::overbuy, "10000", "% de Sobrecompra Está Fuera de Rango !!"},
        {&ArticleFields::lead, "2,5", "Lead Time no es un Número Válido !!"},
        {&ArticleFields::lot, "40000", "Lote Está Fuera de Rango !!"},
        {&ArticleFields::minimum, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A fresh record for each case leaves the other fields empty, which is accepted, so the
        // answer can come just from the field under test.
        ArticleFields f;
        f.*c.field = QString::fromUtf8(c.typed);
        EXPECT_EQ(Arti_why(f), QString::fromUtf8(c.refusal));
    }
}

} // namespace
} // namespace velmor::test
