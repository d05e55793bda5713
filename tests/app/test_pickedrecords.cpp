// A record picked in a master's search window is the record its form shows and confirms: every
// control shows it as the window closes, before any box is left, under each action that reads a
// record, and the next "Aceptar" acts on it. Walked over every master the program registers, as
// the dispatcher opens them, on a generated environment with the records a clerk makes there.
#include "app/masterwalk.h"
#include "lookups/categories.h"

namespace velmor::test {
namespace {

class PickedRecords : public MasterWalk {
protected:
    // The records the environment lacks, each made in its form as a clerk makes it.
    void records()
    {
        firstMasters();
        beds();
        patient();
        ownCheques();
        // The coverage of the stay's story holds its customer entity.
        {
            Form* f = openCode("VIA", "FrmOBRA");
            ASSERT_TRUE(f);
            openRecord(f, QStringLiteral("Abrir"), "Obra_trb", QStringLiteral("0003"));
            ASSERT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("TIM"));
            pickFirst(f, "Enti_cbx");
            accept(f);
            ASSERT_TRUE(f->atRest());
            close(f);
        }
        const auto made = [this](const char* menu, const char* form, const char* codeBox, const QString& code,
                                 const QString& name, const std::function<void(Form*)>& more) {
            Form* f = openCode(menu, form);
            ASSERT_TRUE(f);
            master(f, QStringLiteral("Nuevo"), codeBox, code, name, [&] { more(f); });
            close(f);
        };
        for (const auto& [code, name] : {std::pair{"42.01", "consulta"}, std::pair{"17.01", "electrocardiograma"}})
            made("GP", "FrmPRAC", "Prac_trb", QLatin1String(code), QString::fromUtf8(name),
                 [](Form* f) { select(f, "Comp_cbx", QStringLiteral("B")); });
        made("JFW", "FrmEQUI", "Equi_trb", QString(), QStringLiteral("lópez, marta"),
             [](Form* f) { pick(f, "Aqui_cbx", QStringLiteral("CIRUJANO")); });
        made("RECD", "FrmETRJ", "Enti_trb", QStringLiteral("0001"), QStringLiteral("emisora del sur"), [this](Form* f) {
            select(f, "Fiva_cbx", QStringLiteral("I"));
            enter(f, "Cuit_trb", QStringLiteral("30500010912"));
        });
        made("RECE", "FrmTRJT", "Enti_trb", QStringLiteral("0001"), QStringLiteral("tarjeta sur"), [this](Form* f) {
            select(f, "Enti_cbx", keyOf("select enti_rgt from [ENTIDADE_PRIN] where tent_ent = 'TAR'"));
            select(f, "Mone_cbx", inicio().Mone_par);
            enter(f, "Cuen_trb", QStringLiteral("1140000000"));
        });
        made("RNAC", "FrmLIQI", "Liqi_trb", QStringLiteral("1"), QStringLiteral("iva compras"), [](Form* f) {
            QComboBox* types = combo(f, "Tlqi_cbx");
            types->setCurrentIndex(types->findData(QStringLiteral("0002")));
            Q_EMIT types->activated(types->currentIndex());
        });
        made("RFCE", "FrmASMO", "Asmo_trb", QString(), QStringLiteral("sueldos"), [this](Form* f) {
            tick(f, "Tipo_trb(0)");
            select(f, "Afec_cbx", general);
        });
        beforeCode = [this](Form* g) { giveScope(g, "Tatr_cbx", QStringLiteral("PAC")); };
        made("VAJ", "FrmATRI", "Atri_trb", QStringLiteral("0001"), QStringLiteral("grupo sanguíneo"), [](Form* f) {
            auto* list = find<CategoryList>(f, "Cate_hoj");
            list->setFocus(Qt::OtherFocusReason);
            list->setCurrentItem(list->topLevelItem(0));
            type(f, QStringLiteral("Cate_hoj"), QStringLiteral("a positivo"));
        });
        beforeCode = nullptr;
    }
};

TEST_F(PickedRecords, EveryMasterShowsARecordPickedInItsSearchWindowWholeAtOnceAndAcceptsIt)
{
    records();
    // The area a code is kept within, given before the code.
    const QMap<QString, std::pair<const char*, QString>> scoped{
        {QStringLiteral("FrmATRI"), {"Tatr_cbx", QStringLiteral("PAC")}},
        {QStringLiteral("frmPUNT"), {"Sucu_cbx", QStringLiteral("0")}},
        {QStringLiteral("FrmTDAT"),
         {"Area_trb", q(QStringLiteral("select min(area_tdt) from [TIPODATO_PRIN] where rtrim(tdat_tdt) <> '*'"))}},
    };
    // The record on the screen and the one picked, where the walk does not take the first two
    // listed: the stay's story (FEMEBA on the screen, TIM picked), and the supplier the road made
    // (the delivered one holds a placeholder tax id that its form's check refuses).
    const QMap<QString, std::pair<QString, QString>> story{
        {QStringLiteral("FrmOBRA"), {QStringLiteral("0013"), QStringLiteral("0003")}},
        {QStringLiteral("FrmCLPR"), {QStringLiteral("0001"), QStringLiteral("0002")}},
    };

    QStringList walked, faults, seen;
    for (const DispatchRow& r : dispatchTable()) {
        if (r.rule == InstanceRule::None || !isFormRegistered(r.formClass) || seen.contains(r.formClass))
            continue;
        seen << r.formClass;
        // The action chosen, and the area of a code kept within one.
        const auto begin = [&](Form* f, const QString& action) {
            choose(f, action);
            if (scoped.contains(r.formClass))
                giveScope(f, scoped[r.formClass].first, scoped[r.formClass].second);
        };
        Form* f = opened(r.code);
        if (!f || !isMaster(f)) {
            if (f)
                close(f);
            continue;
        }
        const QStringList words = f->Comm_bar()->words();
        const QString name = r.code + QLatin1Char(' ') + r.formClass;
        // What the window lists; a master with fewer than two records gets them through "Nuevo",
        // the code proposed or typed, the name given.
        std::optional<QStringList> codes;
        for (int round = 0; round < 3; ++round) {
            if (round > 0)
                told([&] {
                    begin(f, Act::Nuevo);
                    QLineEdit* code = codeOf(f);
                    if (!f->Datos()->isEnabled())
                        typed(code, code->text().trimmed().isEmpty() ? QString::number(6 + round) : code->text());
                    box(f, "Nomb_trb")->clear();
                    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("registro %1").arg(round));
                    choose(f, QStringLiteral("Aceptar"));
                });
            told([&] {
                begin(f, Act::Abrir);
                codes = listed(codeOf(f));
            });
            if (!codes || codes->size() > 1)
                break;
        }
        close(f);
        if (!codes) {
            faults << name + QStringLiteral(": its code box opens no search window");
            continue;
        }
        if (codes->isEmpty()) {
            faults << name + QStringLiteral(": nothing to pick");
            continue;
        }
        // Another record on the screen first where there is one.
        QString picked = codes->value(1, codes->first());
        QString before = codes->size() > 1 ? codes->first() : QString();
        if (story.contains(r.formClass))
            std::tie(before, picked) = story[r.formClass];

        for (const QString& action :
             {QString(Act::Ver), QString(Act::Abrir), QString(Act::Anular), QString(Act::Eliminar)}) {
            if (!words.contains(action))
                continue;
            const QString where = name + QLatin1Char(' ') + action;
            walked << where;
            // The record typed and left, as the user gives it.
            f = opened(r.code);
            ASSERT_TRUE(f) << where.toStdString();
            QStringList typedShows;
            const QStringList typedTold = told([&] {
                begin(f, action);
                if (!before.isEmpty())
                    typed(codeOf(f), before);
                typed(codeOf(f), picked);
                typedShows = shown(f);
            });
            close(f);

            // The same record picked in the window: shown as the window closes, before any box is
            // left.
            f = opened(r.code);
            QStringList pickedShows;
            const QStringList pickedTold = told([&] {
                begin(f, action);
                // With nothing on the screen, no proposal in the box either.
                if (before.isEmpty())
                    codeOf(f)->clear();
                else
                    typed(codeOf(f), before);
                pickIn(codeOf(f), picked);
                pickedShows = shown(f);
            });
            if (pickedShows != typedShows)
                faults << where + QStringLiteral(": ") + picked + QStringLiteral(" picked after ") + before + u'\n'
                              + differences(typedShows, pickedShows);
            if (pickedTold != typedTold)
                faults << where + QStringLiteral(": the pick told ") + pickedTold.join(u'|')
                              + QStringLiteral(", the code typed ") + typedTold.join(u'|');

            // The next "Aceptar" acts on the record picked: saved, or cancelled (and restored by
            // the typed road).
            if (action == Act::Abrir || action == Act::Anular) {
                const QString last = q(QStringLiteral("select coalesce(max(trab_trb), 0) from [TRABAJOS_PRIN]"));
                const QStringList accepting = told([&] { choose(f, QStringLiteral("Aceptar")); });
                const QString entry = q(QStringLiteral("select acci_trb || '|' || deta_trb from [TRABAJOS_PRIN] "
                                                       "where trab_trb > %1 order by trab_trb desc limit 1")
                                            .arg(last));
                if (!f->atRest() || !entry.startsWith(action + QLatin1Char('|')) || !entry.contains(picked))
                    faults << where + QStringLiteral(": \"Aceptar\" on ") + picked + QStringLiteral(" left it in ")
                                  + f->action() + QStringLiteral(", logged ") + entry + QStringLiteral(", told ")
                                  + accepting.join(u'|');
                if (action == Act::Anular)
                    told([&] {
                        begin(f, action);
                        typed(codeOf(f), picked);
                        choose(f, QStringLiteral("Aceptar"));
                    });
            }
            close(f);
        }
    }
    EXPECT_TRUE(walked.contains(QStringLiteral("VIA FrmOBRA Abrir")));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

} // namespace
} // namespace velmor::test
