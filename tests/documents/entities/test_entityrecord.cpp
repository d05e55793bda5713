// The entity form's statements without windows: its caption per type, the dates and scripts as
// the server takes them, the main row, the phone-book entry and the change of type.
#include "documents/entities/logic/entityrecord.h"
#include "support/masterform.h"

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Runs without a fixture: these helpers only turn values into text, so no table is prepared first.
TEST(EntityRecordText, CaptionsGroupingDatesAndScripts)
{
    const std::pair<const char*, const char*> captions[] = {{"CLI", "CLIENTES (PRUEBA)"},
                                                            {"CLA", "CLIENTES AGRUPADOS (PRUEBA)"},
                                                            {"CLP", "CLIENTES POTENCIALES (PRUEBA)"},
                                                            {"PRO", "PROVEEDORES (PRUEBA)"},
                                                            {"PRA", "PROVEEDORES AGRUPADOS (PRUEBA)"},
                                                            {"SEC", "ENTIDADES (PRUEBA)"}};
    // The type changes the words before the bracket and the "(PRUEBA)" of the caption passed in
    // stays. For SEC the caption comes back as it was given. The type streamed at the end tells
    // which pair failed.
    for (const auto& [type, caption] : captions)
        EXPECT_EQ(Enti_cap(QStringLiteral("ENTIDADES (PRUEBA)"), QLatin1String(type)), QLatin1String(caption)) << type;
    // A type without grouping entities of its own falls back on its base type: prospects on
    // customers, grouped suppliers on suppliers.
    EXPECT_EQ(Agru_def(QStringLiteral("CLP")), QStringLiteral("CLI"));
    EXPECT_EQ(Agru_def(QStringLiteral("PRA")), QStringLiteral("PRO"));

    EXPECT_EQ(Vali_arg(QDate(2026, 3, 7)), QStringLiteral("20260307"));
    // The last day of 1899 counts as no date and gives the same empty text as an invalid QDate.
    EXPECT_EQ(Vali_arg(QDate(1899, 12, 31)), QString());
    EXPECT_EQ(Vali_arg(QDate()), QString());

    // The key replaces every "@ENTI" (capitals only); a missing key is Null; quotes are apostrophes.
    EXPECT_EQ(Scri_txt(QStringLiteral("update t set a = \"X\" where k = @ENTI or j = @ENTI or m = @enti"), 42),
              QStringLiteral("update t set a = 'X' where k = 42 or j = 42 or m = @enti"));
    // Key 0 stands for "no entity", so it is written as Null and not as the number 0.
    EXPECT_EQ(Scri_txt(QStringLiteral("select @ENTI"), 0), QStringLiteral("select Null"));
}

class EntityRecord : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // ENTIDADE_DETA refers to ENTIDADE_PRIN through enti_rgt, and it is named before it here.
        start({"AGENDAS_TELE", "ENTIDADE_DETA", "ENTIDADE_PRIN"});
    }
    // Fills in what the tests don't vary: a customer, valid for ten years from 2026-01-02, not
    // restricted. The name goes through fromUtf8 so that it may carry accents; the action and the
    // code are plain Latin-1.
    static EntityRow row(const char* action, const char* code, const char* name)
    {
        return {QLatin1String(action),
                QLatin1String(code),
                QStringLiteral("CLI"),
                QString::fromUtf8(name),
                QDate(2026, 1, 2),
                QDate(2036, 1, 2),
                false,
                QString()};
    }
};

TEST_F(EntityRecord, TheMainRowKeepsItsKeyAcrossActions)
{
    // "Nuevo" hands back the key of the new row, which the later actions must return again. The
    // apostrophe in the name checks the quoting on its way into the SQL.
    const int key = Enti_act(row("Nuevo", "0001", "o'brien"), par().Urgt_par);
    ASSERT_GT(key, 0);
    EXPECT_EQ(q(QStringLiteral("select nomb_ent || '|' || vali_ent_inic::date || '|' || vali_ent_fina::date || '|' || "
                               "rest_ent || '|' || usua_rgt from [ENTIDADE_PRIN] where enti_rgt = %1")
                    .arg(key)),
              QStringLiteral("O'BRIEN|2026-01-02|2036-01-02|0|") + par().Urgt_par);
    EntityRow open = row("Abrir", "0001", "perez");
    open.restricted = true;
    // An invalid date must clear the stored one. The query below needs its coalesce, because
    // joining a Null with || would turn the whole line into Null.
    open.from = QDate();
    EXPECT_EQ(Enti_act(open, par().Urgt_par), key);
    EXPECT_EQ(q(QStringLiteral("select nomb_ent || '|' || coalesce(vali_ent_inic::text, '-') || '|' || rest_ent "
                               "from [ENTIDADE_PRIN]")),
              QStringLiteral("PEREZ|-|1"));
    // "Anular" finds its row by type and code, so the empty name does no harm to the result.
    EXPECT_EQ(Enti_act(row("Anular", "0001", ""), par().Urgt_par), key);
    // No row has code 0002, and "Abrir" answers with 0 in place of a key.
    EXPECT_EQ(Enti_act(row("Abrir", "0002", "NADIE"), par().Urgt_par), 0);
}

TEST_F(EntityRecord, PhoneBookGroupingTypeChangeAndScripts)
{
    const int key = Enti_act(row("Nuevo", "0012", "ACME"), par().Urgt_par);
    // Two old entries share the code 0012 under different types. The entry's key is type plus
    // code, so only CLI0012 may be replaced.
    run(QStringLiteral("insert into [AGENDAS_TELE] (tipo_agt, nomb_agt, clav_agt) values ('G', 'VIEJA', 'CLI0012'), "
                       "('G', 'OTRA', 'PRO0012')"));
    ASSERT_TRUE(Agen_grb(QStringLiteral("CLI"), QStringLiteral("0012"), QStringLiteral("ADMIN"), QStringLiteral("acme"),
                         QStringLiteral("555-1234"), QString()));
    EXPECT_EQ(
        q(QStringLiteral("select string_agg(usua_agt || '|' || tipo_agt || '|' || nomb_agt || '|' || tele_agt "
                         "|| '|' || coalesce(mail_agt, '-'), ',') from [AGENDAS_TELE] where clav_agt = 'CLI0012'")),
        QStringLiteral("ADMIN|G|ACME|555-1234|-"));
    // Of the two old entries one was replaced and PRO0012 was left alone, so the total is still 2;
    // a plain insert would have made it 3.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [AGENDAS_TELE]")), QStringLiteral("2"));

    // The grouping entity by type and code, Null when none has them.
    run(QStringLiteral("update [ENTIDADE_DETA] set ") + Agru_set(QStringLiteral("CLI"), QStringLiteral("0012"))
        + QStringLiteral(" where enti_rgt = %1").arg(key));
    EXPECT_EQ(q(QStringLiteral("select enti_rgt_agru from [ENTIDADE_DETA] where enti_rgt = %1").arg(key)),
              QString::number(key));
    // No supplier has code 0012, so the value set is Null and the self-grouping written just
    // before is lost.
    run(QStringLiteral("update [ENTIDADE_DETA] set ") + Agru_set(QStringLiteral("PRO"), QStringLiteral("0012")));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ENTIDADE_DETA] where enti_rgt_agru is null")),
              QStringLiteral("1"));

    // Type and code change together while the key stays, so rows that refer to the entity by key
    // still find it.
    ASSERT_TRUE(Tipo_grb(key, QStringLiteral("PRO"), QStringLiteral("0003")));
    EXPECT_EQ(q(QStringLiteral("select tent_ent || enti_ent from [ENTIDADE_PRIN] where enti_rgt = %1").arg(key)),
              QStringLiteral("PRO0003"));

    // A script runs as one batch with the key in place; an empty one does nothing.
    EXPECT_TRUE(Scri_run(QStringLiteral("update [ENTIDADE_DETA] set obse_end = \"UNO\" where enti_rgt = @ENTI; "
                                        "update [ENTIDADE_DETA] set hora_end = \"DOS\" where enti_rgt = @ENTI"),
                         key));
    // Had either statement of the batch not run, its column would be Null and so would the joined
    // text.
    EXPECT_EQ(q(QStringLiteral("select obse_end || hora_end from [ENTIDADE_DETA] where enti_rgt = %1").arg(key)),
              QStringLiteral("UNODOS"));
    // Blanks alone count as an empty script, and the call still reports success.
    EXPECT_TRUE(Scri_run(QStringLiteral("  "), key));
}

} // namespace
} // namespace velmor::test
