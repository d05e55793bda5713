// Every record a new environment is delivered with, opened with "Abrir" in the master that keeps
// it as the dispatcher opens the master, its code typed as the master's search window lists it,
// and accepted with nothing changed: no record is refused, and every table stays row for row as
// it was (the work log and the save's own stamps aside). A table the seeding fills that no walked
// record's form reads or writes (itself or through a view) is one that no master keeps.
#include "app/masterwalk.h"
#include "support/statementtrace.h"

#include <QRegularExpression>

namespace velmor::test {
namespace {

using DeliveredRecords = MasterWalk;

TEST_F(DeliveredRecords, EveryDeliveredRecordOpenedAndAcceptedUnchangedLeavesEveryTableAsItWas)
{
    QStringList seeded;
    for (Recordset rs = Abre_rst(QStringLiteral("select table_name from information_schema.tables where "
                                                "table_schema = current_schema() and table_type = 'BASE TABLE' "
                                                "order by 1"));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        if (q(QStringLiteral("select count(*) from %1").arg(rs.text(0))) != QLatin1String("0"))
            seeded << rs.text(0);
    // The box of the area a code is kept within, and the areas the records stand in.
    const QMap<QString, std::pair<const char*, QString>> scoped{
        {QStringLiteral("FrmATRI"), {"Tatr_cbx", QStringLiteral("select distinct tatr_atr from [ATRIBUTO_PRIN]")}},
        {QStringLiteral("frmPUNT"), {"Sucu_cbx", QStringLiteral("select distinct sucu_pun from [PUNTVENT_PRIN]")}},
        {QStringLiteral("FrmTDAT"),
         {"Area_trb",
          QStringLiteral("select distinct rtrim(area_tdt) from [TIPODATO_PRIN] where rtrim(tdat_tdt) <> '*'")}},
    };
    // The forms of one row, which "Abrir" reads with no code: the general and the product
    // parameters.
    const QStringList single{QStringLiteral("RXFA"), QStringLiteral("YY")};
    // What the seeding fills that no walked record's form reads or writes once open: vocabularies
    // that lists are filled from as their forms are made (titles, provinces, a patient's civil
    // status), the calendar, the delivered professional's appointments, and the parities, whose
    // form opens none with "Abrir".
    const QStringList unkept{
        QStringLiteral("actiquir_prin"), QStringLiteral("calendar_prin"), QStringLiteral("estcivil_prin"),
        QStringLiteral("motidpla_prin"), QStringLiteral("paridade_prin"), QStringLiteral("provinci_prin"),
        QStringLiteral("tipocarg_prin"), QStringLiteral("tipodocu_prin"), QStringLiteral("tiporden_prin"),
        QStringLiteral("titulos_prin"),  QStringLiteral("transpor_prin"), QStringLiteral("turnos_liqu"),
        QStringLiteral("turnos_prin"),
    };
    const QRegularExpression named(QStringLiteral(R"(\b(?:from|join|into|update)\s+\[?(\w+))"),
                                   QRegularExpression::CaseInsensitiveOption);

    QStringList walked, faults;
    QSet<QString> reached, seen;
    QMap<QString, QStringList> before = tablesSince({});
    // The record the menu code's form shows once `reach` has run on it, accepted unchanged.
    // The sundry customer and supplier are delivered with a placeholder tax id, which the entity
    // form's check refuses, and with no tax category (a document to them proposes no tax), which
    // the form asks of an entity: their re-save is told so and writes nothing.
    const QStringList refusedTaxId{QStringLiteral("La C.U.I.T. no es Válida, Verifíquela !!"),
                                   QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!")};
    const auto resaveOne = [&](const QString& where, const QString& menu, const std::function<void(Form*)>& reach,
                               const QStringList& refusal = {}) {
        walked << where;
        Form* f = opened(menu);
        if (!f) {
            faults << where + QStringLiteral(": the menu opens no form");
            return;
        }
        QStringList opening, accepting;
        const QStringList statements = tracedStatements([&] {
            opening = told([&] { reach(f); });
            if (f->Datos()->isEnabled() && f->action() == Act::Abrir)
                accepting = told([&] { choose(f, QStringLiteral("Aceptar")); });
        });
        for (const QString& s : statements)
            for (auto m = named.globalMatch(s); m.hasNext();)
                reached << m.next().captured(1).toLower();
        if (opening + accepting != refusal || (refusal.isEmpty() && !f->atRest()))
            faults << where + QStringLiteral(": left in ") + f->action() + QStringLiteral(", told ")
                          + (opening + accepting).join(u'|');
        close(f);
        const QMap<QString, QStringList> after = tablesSince(before);
        if (const QString changed = changes(before, after); !changed.isEmpty())
            faults << where + QStringLiteral(": changed\n") + changed;
        before = after;
    };

    for (const DispatchRow& r : dispatchTable()) {
        // A master opened under processes of its own (an entity form's types) is walked under each.
        const QString under = r.formClass + QLatin1Char(' ') + r.process;
        if (r.rule == InstanceRule::None || !isFormRegistered(r.formClass) || seen.contains(under))
            continue;
        seen << under;
        if (single.contains(r.code)) {
            resaveOne(r.code + QLatin1Char(' ') + r.formClass, r.code, [](Form* f) { choose(f, Act::Abrir); });
            continue;
        }
        Form* f = opened(r.code);
        const bool master = f && isMaster(f);
        close(f);
        if (!master)
            continue;
        QStringList areas{QString()};
        if (scoped.contains(r.formClass)) {
            areas.clear();
            for (Recordset rs = Abre_rst(scoped[r.formClass].second); rs.isOpen() && !rs.eof(); rs.moveNext())
                areas << rs.text(0).trimmed();
        }
        const auto begin = [&](Form* g, const QString& area) {
            choose(g, Act::Abrir);
            if (!area.isEmpty())
                giveScope(g, scoped[r.formClass].first, area);
        };
        for (const QString& area : areas) {
            std::optional<QStringList> codes;
            f = opened(r.code);
            ASSERT_TRUE(f);
            told([&] {
                begin(f, area);
                codes = listed(codeOf(f));
            });
            close(f);
            if (!codes) {
                faults << r.formClass + QStringLiteral(": its code box opens no search window");
                continue;
            }
            for (const QString& code : *codes)
                resaveOne(
                    QStringList{r.code, r.formClass, area, code}.join(u' ').simplified(), r.code,
                    [&](Form* g) {
                        begin(g, area);
                        typed(codeOf(g), code);
                    },
                    r.formClass == QLatin1String("FrmCLPR") && code == QLatin1String("0001") ? refusedTaxId
                                                                                             : QStringList());
        }
    }
    // A view read reads its tables.
    for (qsizetype before = -1; before != reached.size();) {
        before = reached.size();
        for (Recordset rs = Abre_rst(QStringLiteral("select view_name, table_name from "
                                                    "information_schema.view_table_usage where view_schema = "
                                                    "current_schema()"));
             rs.isOpen() && !rs.eof(); rs.moveNext())
            if (reached.contains(rs.text(0)))
                reached << rs.text(1);
    }
    QStringList unreached;
    for (const QString& t : seeded)
        if (!reached.contains(t))
            unreached << t;
    EXPECT_EQ(unreached, unkept);
    EXPECT_GT(walked.size(), 300);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

} // namespace
} // namespace velmor::test
