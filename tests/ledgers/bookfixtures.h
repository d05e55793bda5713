/*
 * Sets up the accounting data that ledger tests share and the helpers that drive their forms.
 * SetUp writes the entry types, the branch and the chart, and keeps the key of one AFECTACI_PRIN
 * row for every later entry. Entries are not part of it: a test calls scene for the ready-made
 * set, or entry for its own, once SetUp has run. The remaining helpers open a form on March 2026,
 * press its toolbar and read its tree back as text.
 */
#pragma once

// A small chart of accounts with its entries: two branches of an asset, sales, a diary and a
// budget type, and a scene of entries around March 2026 with a cancelled one.
#include "core/literals.h"
#include "framework/startparams.h"
#include "support/masterform.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor::test {

class Books : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"ASIENTOS_PRIN", "ASIENTOS_DETA", "ASIENTOS_CUEN", "ASIENTOS_PARI", "ASIENTOS_OBSE", "ASIENTOS_RELA",
               "TIPOASIE_PRIN", "CUENTAS_PRIN", "CUENTAS_DETA", "AFECTACI_PRIN", "CARPETAS_PRIN", "SUCURSAL_PRIN",
               "COMPROBA_PRIN", "TIPOCOMP_PRIN", "TIPOCOMP_CONT", "NUMERADO_PRIN", "MONEDAS_PRIN", "PARIDADE_PRIN"});
        // The two types sit in different areas, D and P, so a query on one area leaves out the
        // other's entries.
        run(QStringLiteral("insert into [TIPOASIE_PRIN] (tasi_tas, nomb_tas, area_tas) values ('DIA', 'DIARIO', 'D'), "
                           "('PRE', 'PRESUPUESTADO', 'P')"));
        afec = q(QStringLiteral("insert into [AFECTACI_PRIN] (afec_afe, nomb_afe) values ('GEN', 'GENERAL') returning "
                                "afec_rgt"))
                   .toInt();
        run(QStringLiteral("insert into [SUCURSAL_PRIN] (sucu_suc, nomb_suc, rest_suc) values ('A', 'CENTRAL', 0)"));
        // The same branch that entry writes in sucu_asi.
        inicio().Sucu_par = QStringLiteral("A");
        // 1 ACTIVO > 11 DISPONIBILIDADES > 111 CAJA, 112 BANCO; 4 VENTAS.
        account("1000000000", "ACTIVO", "A", 1, nullptr);
        // A parent goes in before its children, because account looks it up by code; in another
        // order the link would stay null.
        account("1100000000", "DISPONIBILIDADES", "A", 2, "1000000000");
        account("1110000000", "CAJA", "F", 3, "1100000000");
        account("1120000000", "BANCO", "F", 3, "1100000000");
        account("4000000000", "VENTAS", "F", 1, nullptr);
    }
    // Type F marks the three accounts that entries post to, A the two above them. A root passes
    // nullptr as its parent.
    void account(const char* code, const char* name, const char* type, int level, const char* parent)
    {
        const int key =
            q(QStringLiteral("insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta, tipo_cta) values ('%1', '%2', "
                             "'%3') returning cuen_rgt")
                  .arg(QLatin1String(code), QLatin1String(name), QLatin1String(type)))
                .toInt();
        // Nothing here inserts into CUENTAS_DETA, so the new key must already have its row by now;
        // otherwise the update would change nothing. The name is indented two spaces per level:
        // CAJA, at level 3, gets six.
        run(QStringLiteral("update [CUENTAS_DETA] set nive_ctd = '%1', exhi_ctd = '%2', cuen_rgt_madr = (select "
                           "cuen_rgt from [CUENTAS_PRIN] where cuen_cta = '%3') where cuen_rgt = %4")
                .arg(level)
                .arg(QString(2 * level, QLatin1Char(' ')) + QLatin1String(name), QLatin1String(parent ? parent : ""))
                .arg(key));
    }
    // How an entry is cancelled: as the entry form cancels (its lines go), or as an environment
    // carried over from earlier versions holds one, cancelled with its lines.
    enum class Cancelled { No, Yes, KeepingLines };
    // An entry of the type on the day: pairs (account, signed amount: debit positive).
    int entry(const char* type, const char* number, const char* day, QList<QPair<const char*, int>> lines,
              Cancelled cancelled = Cancelled::No)
    {
        // The entry's code joins type and number, as in DIA00000001, so two types can share a
        // number. An unknown type selects no row and nothing is inserted.
        const int key =
            q(QStringLiteral("insert into [ASIENTOS_PRIN] (sucu_asi, asie_asi, tasi_rgt, nume_asi, fech_asi, "
                             "anul) select 'A', '%1%2', tasi_rgt, '%2', '%3', %4 from [TIPOASIE_PRIN] where "
                             "tasi_tas = '%1' returning asie_rgt")
                  .arg(QLatin1String(type), QLatin1String(number), QLatin1String(day), QStringLiteral("Null")))
                .toInt();
        run(QStringLiteral("update [ASIENTOS_DETA] set afec_rgt = %1, refe_asd = 'REF %2' where asie_rgt = %3")
                .arg(afec)
                .arg(QLatin1String(number))
                .arg(key));
        // The same statement runs here or after the loop, and the order makes the difference:
        // lines added once the entry is cancelled stay.
        if (cancelled == Cancelled::KeepingLines)
            run(QStringLiteral("update [ASIENTOS_PRIN] set anul = now() where asie_rgt = %1").arg(key));
        int item = 0;
        // One signed amount fills both columns: 300 gives debit 300 and credit 0, -300 gives debit
        // 0 and credit 300. Balance is not checked, so the caller's amounts must add up to zero.
        for (const auto& [code, amount] : lines)
            run(QStringLiteral("insert into [ASIENTOS_CUEN] (asie_rgt, item_asc, cuen_rgt, debe_asc, habe_asc) select "
                               "%1, %2, cuen_rgt, %3, %4 from [CUENTAS_PRIN] where cuen_cta = '%5'")
                    .arg(key)
                    .arg(++item)
                    .arg(std::max(amount, 0))
                    .arg(std::max(-amount, 0))
                    .arg(QLatin1String(code)));
        // Cancelled as the entry form cancels: its lines go.
        if (cancelled == Cancelled::Yes)
            run(QStringLiteral("update [ASIENTOS_PRIN] set anul = now() where asie_rgt = %1").arg(key));
        return key;
    }
    // The amounts differ so that a wrongly counted entry shows in the total. By the diary, cash
    // carries 300 from February and ends March at 300 + 100 - 50 = 350, without the cancelled 999
    // or the budget's 7000.
    void scene()
    {
        entry("DIA", "00000001", "2026-02-20", {{"1110000000", 300}, {"4000000000", -300}});
        entry("DIA", "00000002", "2026-03-05", {{"1110000000", 100}, {"4000000000", -100}});
        entry("DIA", "00000003", "2026-03-08", {{"1120000000", 50}, {"1110000000", -50}});
        entry("DIA", "00000004", "2026-03-09", {{"1110000000", 999}, {"4000000000", -999}}, Cancelled::KeepingLines);
        entry("PRE", "00000001", "2026-03-06", {{"1110000000", 7000}, {"4000000000", -7000}});
    }
    // Reads top-level items only, not their children. An empty cell still keeps its place between
    // the bars.
    static QStringList rows(QTreeWidget* list, std::initializer_list<int> columns)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c : columns)
                cells << list->topLevelItem(i)->text(c).trimmed();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // The query form of a menu code over March 2026.
    Form* query(const char* code, const char* form)
    {
        Form* f = openCode(code, form);
        // A form that did not open comes back as null, through ledger too, so the caller checks
        // before using it.
        if (!f)
            return nullptr;
        find<QDateEdit>(f, "Fini_trb")->setDate(QDate(2026, 3, 1));
        find<QDateEdit>(f, "Ffin_trb")->setDate(QDate(2026, 3, 31));
        return f;
    }
    Form* ledger(const char* code, const QString& account)
    {
        Form* f = query(code, "FrmCMAY");
        if (f)
            box(f, "Cuen_trb")->setText(account);
        return f;
    }
    // A word of the bar pressed, as its button is.
    static void press(Form* f, const char* bar, const QString& word)
    {
        QAction* pressed = nullptr;
        // Matches the word held in the action's data, not its visible text.
        for (QAction* a : find<QToolBar>(f, bar)->actions())
            if (a->data().toString() == word)
                pressed = a;
        // Triggering a disabled action does nothing, so that case fails here instead of passing
        // silently. The assertion leaves only this helper; the calling test runs on.
        ASSERT_TRUE(pressed && pressed->isEnabled()) << word.toStdString();
        pressed->trigger();
        pump();
    }
    int afec = 0;
};

} // namespace velmor::test
