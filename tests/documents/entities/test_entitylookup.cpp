// The entity check of every entity box and the code proposed for a new entity, on entities
// written directly into the database.
#include "documents/entitylookup.h"

#include "core/literals.h"
#include "core/params.h"
#include "documents/logic/entities.h"
#include "framework/convert.h"
#include "framework/lookups.h"
#include "support/masterform.h"
#include "support/scriptedseams.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

namespace entities {

// An entity of the type; validity bounds as days from today (none when not given).
struct Entity {
    const char* type = "CLI";
    const char* code = "";
    const char* name = "";
    bool cancelled = false;
    std::optional<int> from = {};
    std::optional<int> until = {};
    bool restricted = false;
};

int entity(const Entity& e)
{
    const QDate today = seams().now().date();
    const auto day = [&](std::optional<int> d) { return d ? Lite_fch(today.addDays(*d)) : QStringLiteral("Null"); };
    return Rspt_sql(QStringLiteral("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent, anul, vali_ent_inic, "
                                   "vali_ent_fina, rest_ent) values (%1, %2, %3, %4, %5, %6, %7) returning enti_rgt")
                        .arg(Lite_txt(QLatin1String(e.type)), Lite_txt(QLatin1String(e.code)),
                             Lite_txt(QString::fromUtf8(e.name)),
                             e.cancelled ? QStringLiteral("now()") : QStringLiteral("Null"), day(e.from), day(e.until),
                             e.restricted ? QStringLiteral("1") : QStringLiteral("0")))
        .toInt();
}

} // namespace entities

class EntityLookup : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        for (const char* t : {"ENTIDADE_PRIN", "ENTIDADE_DETA", "ENTIDADE_USUA", "ENTIDADE_AVIS", "NUMERADO_PRIN"})
            run(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        run(QStringLiteral("delete from [TIPOENTI_PRIN] where tent_ten in ('CLI', 'BAN')"));
        run(QStringLiteral("insert into [TIPOENTI_PRIN] (tent_ten, nomb_ten) values ('CLI', 'CLIENTES'), "
                           "('BAN', 'BANCOS')"));
        start({});
        group = fixture::group(QStringLiteral("CAJA"));
        user = fixture::user({.code = QStringLiteral("ROSA"), .level = QStringLiteral("5"), .group = group});
        par().Urgt_par = QString::number(user);
    }
    // The check of the text typed, with the box's colour after it.
    QString check(const QString& typed, const QString& flag = QStringLiteral("S"),
                  const QString& scope = QStringLiteral("N"), bool alert = false)
    {
        field.setText(typed);
        return Enti_fnc(&field, QStringLiteral("CLI"), flag, scope, alert);
    }
    bool painted() const { return backColor(&field) == ErrorColor; }
    QLineEdit field;
    int group = 0;
    int user = 0;
};

// The last reason that applies is told: validity over cancellation, reach (for "CNS") over both.
TEST_F(EntityLookup, EachRefusalIsTheServersReason)
{
    entities::entity({.code = "0001", .name = "ACTIVA", .from = -10, .until = 0});
    entities::entity({.code = "0002", .name = "ANULADA", .cancelled = true});
    entities::entity({.code = "0003", .name = "VENCIDA", .until = -1});
    entities::entity({.code = "0004", .name = "FUTURA", .from = 1});
    entities::entity({.code = "0005", .name = "ANULADA Y VENCIDA", .cancelled = true, .until = -1});
    entities::entity({.code = "0006", .name = "RESTRINGIDA", .restricted = true});
    const int admitted = entities::entity({.code = "0007", .name = "DEL GRUPO", .restricted = true});
    entities::entity({.code = "0008", .name = "ANULADA FUERA", .cancelled = true, .restricted = true});
    run(QStringLiteral("insert into [ENTIDADE_USUA] (enti_rgt, usua_rgt) values (%1, %2)").arg(admitted).arg(group));

    struct Case {
        const char* typed;
        const char* scope;
        const char* refusal; // null: accepted, with the name
        const char* name;
    };
    const Case cases[] = {
        {"0001", "N", nullptr, "ACTIVA"}, // valid until today, included
        {"0099", "N", "Entidad Inexistente !!", nullptr},
        {"0002", "N", "Entidad Anulada !!", nullptr},
        {"0003", "N", "Entidad Fuera del Período de Validez !!", nullptr},
        {"0004", "N", "Entidad Fuera del Período de Validez !!", nullptr},
        {"0005", "N", "Entidad Fuera del Período de Validez !!", nullptr},
        {"0006", "N", nullptr, "RESTRINGIDA"},
        {"0006", "CNS", "Entidad Fuera de su Alcance !!", nullptr},
        {"0007", "CNS", nullptr, "DEL GRUPO"},
        {"0008", "CNS", "Entidad Fuera de su Alcance !!", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + c.scope);
        if (c.refusal)
            scriptedUi().expect(QString::fromUtf8(c.refusal));
        const QString name = check(QLatin1String(c.typed), QStringLiteral("S"), QLatin1String(c.scope));
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(name, c.refusal ? QString() : QString::fromUtf8(c.name));
        EXPECT_EQ(painted(), c.refusal != nullptr);
        EXPECT_EQ(field.text(), QLatin1String(c.typed));
    }
}

// A code of digits is completed; a text that begins with digits is a name unless it is a code.
TEST_F(EntityLookup, DigitsAreACodeAndAnythingElseMayBeTheBeginningOfAName)
{
    entities::entity({.code = "0003", .name = "TRES ARROYOS"});
    entities::entity({.code = "0010", .name = "3M ARGENTINA"});
    entities::entity({.code = "3MX", .name = "CÓDIGO CON LETRAS"});
    entities::entity({.code = "0011", .name = "ACME NORTE", .cancelled = true});
    entities::entity({.code = "0012", .name = "ACME SUR"});
    entities::entity({.code = "0013", .name = "ACME CENTRO"});
    struct Case {
        const char* typed;
        const char* code; // what the box holds afterwards
        const char* name;
    };
    const Case cases[] = {
        {"3", "0003", "TRES ARROYOS"},       {"  10", "0010", "3M ARGENTINA"},
        {"3M", "0010", "3M ARGENTINA"},      // not the entity 0003
        {"3MX", "3MX", "CÓDIGO CON LETRAS"}, // a code that begins with digits
        {"ACME", "0013", "ACME CENTRO"},     // the first active one by name
        {"TRES", "0003", "TRES ARROYOS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(check(QLatin1String(c.typed)), QString::fromUtf8(c.name));
        EXPECT_EQ(field.text(), QLatin1String(c.code));
        EXPECT_FALSE(painted());
    }
    // A zero is no number: it is looked up as typed.
    scriptedUi().expect(QStringLiteral("Entidad Inexistente !!"));
    EXPECT_EQ(check(QStringLiteral("0")), QString());
    EXPECT_EQ(field.text(), QStringLiteral("0"));
}

TEST_F(EntityLookup, TheObligationDecidesAnEmptyBoxAndTheEntityFormsOwnCode)
{
    // The entity form's own box: a code is only completed, never looked up.
    EXPECT_EQ(check(QStringLiteral("12"), QString()), QStringLiteral("0012"));
    EXPECT_EQ(field.text(), QStringLiteral("0012"));
    EXPECT_FALSE(painted());
    scriptedUi().expect(QStringLiteral("Código Incorrecto !!"));
    EXPECT_EQ(check(QStringLiteral("  "), QString()), QString());
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_TRUE(painted());
    // Optional: "_" in the normal colour; obligatory: refused without a message.
    EXPECT_EQ(check(QString(), QStringLiteral("N")), QStringLiteral("_"));
    EXPECT_FALSE(painted());
    EXPECT_EQ(check(QString(), QStringLiteral("O")), QString());
    EXPECT_TRUE(painted());
}

// The alerts open only when asked for and while the box's form enters or changes a record.
TEST_F(EntityLookup, AnEntityWithAlertsOpensThemWhenAsked)
{
    const int key = entities::entity({.code = "0001", .name = "AVISADA"});
    run(QStringLiteral("insert into [ENTIDADE_AVIS] (enti_rgt, item_env, avis_env) values (%1, 1, 'DEUDA')").arg(key));
    QStringList opened;
    lookupWindows().alerts = [&](const QString& kind, const QString& record, const QString& name) {
        opened << kind + QLatin1Char('|') + record + QLatin1Char('|') + name;
    };
    check(QStringLiteral("1"), QStringLiteral("S"), QStringLiteral("N"), false);
    EXPECT_TRUE(opened.isEmpty());
    check(QStringLiteral("1"), QStringLiteral("S"), QStringLiteral("N"), true);
    EXPECT_EQ(opened, QStringList{QStringLiteral("ENTI|%1|AVISADA").arg(key)});

    opened.clear();
    Form* f = openCode("RGCA", "FrmINTE");
    ASSERT_TRUE(f);
    auto* inForm = new QLineEdit(f->Datos());
    for (const char* action : {"Nuevo", "Abrir", "Ver", "Eliminar"}) {
        choose(f, QLatin1String(action));
        box(f, "Enti_trb")->clear(); // nothing to read when the focus moves on
        inForm->setText(QStringLiteral("0001"));
        Enti_fnc(inForm, QStringLiteral("CLI"), QStringLiteral("S"), QStringLiteral("N"), true);
    }
    lookupWindows().alerts = nullptr;
    EXPECT_EQ(opened.size(), 2);
}

// Without a numerator the highest numeric code is proposed, compared as a number; with one, its
// next number, and the box is locked for a new entity of any type but banks.
TEST_F(EntityLookup, ANewEntityIsProposedTheNextCode)
{
    const auto proposed = [this](const QString& type, const QString& action) {
        field.clear();
        field.setReadOnly(false);
        Enti_GotFocus(&field, type, action);
        return field.text();
    };
    EXPECT_EQ(proposed(QStringLiteral("CLI"), QStringLiteral("Nuevo")), QStringLiteral("0001"));
    entities::entity({.code = "0009", .name = "NUEVE"});
    EXPECT_EQ(proposed(QStringLiteral("CLI"), QStringLiteral("Nuevo")), QStringLiteral("0010"));
    EXPECT_EQ(proposed(QStringLiteral("CLI"), QStringLiteral("Abrir")), QStringLiteral("0009"));
    entities::entity({.code = "0010", .name = "DIEZ"});
    entities::entity({.code = "9", .name = "SIN CEROS"});
    entities::entity({.code = "ZZ", .name = "LETRAS"});
    entities::entity({.type = "BAN", .code = "0500", .name = "OTRO TIPO"});
    EXPECT_EQ(proposed(QStringLiteral("CLI"), QStringLiteral("Nuevo")), QStringLiteral("0011"));
    EXPECT_FALSE(field.isReadOnly());

    run(QStringLiteral("insert into [NUMERADO_PRIN] (nume_num, nomb_num, ulti_num) values ('0001', 'CLIENTES', 41)"));
    run(QStringLiteral("update [TIPOENTI_PRIN] set nume_ten = '0001' where tent_ten in ('CLI', 'BAN')"));
    EXPECT_EQ(proposed(QStringLiteral("CLI"), QStringLiteral("Nuevo")), QStringLiteral("0042"));
    EXPECT_TRUE(field.isReadOnly());
    EXPECT_EQ(proposed(QStringLiteral("CLI"), QStringLiteral("Ver")), QStringLiteral("0041"));
    EXPECT_FALSE(field.isReadOnly());
    EXPECT_EQ(proposed(QStringLiteral("BAN"), QStringLiteral("Nuevo")), QStringLiteral("0042"));
    EXPECT_FALSE(field.isReadOnly());
    // A proposal changes nothing stored.
    EXPECT_EQ(q(QStringLiteral("select ulti_num from [NUMERADO_PRIN]")), QStringLiteral("41"));
    // Codes stored by hand past the numerator are passed over, as the save passes them over.
    entities::entity({.code = "0042", .name = "A MANO"});
    entities::entity({.code = "0043", .name = "A MANO II"});
    EXPECT_EQ(proposed(QStringLiteral("CLI"), QStringLiteral("Nuevo")), QStringLiteral("0044"));
    EXPECT_EQ(proposed(QStringLiteral("CLI"), QStringLiteral("Ver")), QStringLiteral("0041"));

    // A box that holds a code keeps it and its lock.
    field.setText(QStringLiteral("0007"));
    field.setReadOnly(false);
    Enti_GotFocus(&field, QStringLiteral("CLI"), QStringLiteral("Nuevo"));
    EXPECT_EQ(field.text(), QStringLiteral("0007"));
    EXPECT_FALSE(field.isReadOnly());
    EXPECT_EQ(field.selectedText(), QStringLiteral("0007"));
}

TEST(EntityCodes, TheFormatPadsAndTheCompletionTakesOnlyDigits)
{
    EXPECT_EQ(Form_ent(12, QStringLiteral("0000")), QStringLiteral("0012"));
    EXPECT_EQ(Form_ent(12345, QStringLiteral("0000")), QStringLiteral("12345"));
    EXPECT_EQ(Form_ent(7, QStringLiteral("00000")), QStringLiteral("00007"));
    const char* const unchanged[] = {"12AB", "3M", "0", "000", "ACME", "", "1.5", "-3"};
    for (const char* t : unchanged)
        EXPECT_EQ(Enti_cmp(QLatin1String(t), QStringLiteral("0000")), QLatin1String(t)) << t;
    EXPECT_EQ(Enti_cmp(QStringLiteral(" 7 "), QStringLiteral("0000")), QStringLiteral("0007"));
}

} // namespace
} // namespace velmor::test
