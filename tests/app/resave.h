// The re-save walk: records opened with "Abrir" and accepted with nothing changed, every table
// compared row for row before and after (the work log and the save's own time stamps aside).
#pragma once

#include "app/moneyroad.h"
#include "app/resavewalk.h"

#include "lookups/logic/search.h"

#include <QSet>

namespace velmor::test {

class Resave : public MoneyRoad {
protected:
    // Every table's rows, table by table (see tableRows).
    QMap<QString, QStringList> tables()
    {
        if (everyTable.isEmpty()) {
            QStringList parts;
            for (const auto& [table, rows] : tableRows().asKeyValueRange())
                parts << QStringLiteral("select '%1', (%2)").arg(table, rows);
            everyTable = parts.join(QStringLiteral(" union all "));
        }
        QMap<QString, QStringList> rows;
        for (Recordset rs = Abre_rst(everyTable); rs.isOpen() && !rs.eof(); rs.moveNext())
            rows.insert(rs.text(0), rs.text(1).isEmpty() ? QStringList() : rs.text(1).split(QLatin1Char('\n')));
        EXPECT_GT(rows.size(), 300);
        return rows;
    }
    // The same rows kept up to date at less cost, for a walk of many saves: only a table whose
    // count of rows moved or that holds a row written since the last call is read again. The rows
    // before are what the last call left.
    QMap<QString, QStringList> tablesSince(const QMap<QString, QStringList>& before)
    {
        QMap<QString, QStringList> rows = before.isEmpty() ? tables() : before;
        QStringList parts;
        for (const QString& table : tableRows().keys())
            parts << QStringLiteral("select '%1', count(*), count(*) filter (where xmin::text::bigint > %2) from %1")
                         .arg(table, since.isEmpty() ? QStringLiteral("0") : since);
        QMap<QString, qlonglong> counts;
        for (Recordset rs = Abre_rst(parts.join(QStringLiteral(" union all "))); rs.isOpen() && !rs.eof();
             rs.moveNext()) {
            const QString table = rs.text(0);
            counts.insert(table, rs.field(1).toLongLong());
            if (!before.isEmpty() && (rs.field(2).toLongLong() > 0 || counted.value(table) != counts.value(table))) {
                const QString text = q(tableRows().value(table));
                rows.insert(table, text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
            }
        }
        counted = counts;
        // Every transaction after this one writes rows of a later id.
        since = q(QStringLiteral("select txid_current() % 4294967296"));
        return rows;
    }
    // Each table's rows as one text, in a fixed order: the work log and the columns a save stamps
    // with its own time and user left out (the inpatient records' dates are the moment of their
    // last save).
    const QMap<QString, QString>& tableRows()
    {
        if (rowsByTable.isEmpty())
            for (
                Recordset rs = Abre_rst(QStringLiteral(
                    "select c.table_name, string_agg(c.column_name, ', ' order by c.ordinal_position) "
                    "from information_schema.columns c join information_schema.tables t on t.table_schema = "
                    "c.table_schema and t.table_name = c.table_name and t.table_type = 'BASE TABLE' "
                    "where c.table_schema = current_schema() and c.table_name <> 'trabajos_prin' "
                    "and c.column_name not in ('alta', 'altabaja', 'fech_asd_alta', 'fech_int', 'fech_ina', 'fech_prg', "
                    "'fech_tra', 'fech_tra_otor', 'fech_cir', 'fech_res', 'fech_res_otor', 'fech_ini', 'fech_man') "
                    // An article's and an entity's save stamp their user beside their time.
                    "and not (c.table_name in ('articulo_prin', 'entidade_prin') and c.column_name = 'usua_rgt') "
                    "group by c.table_name "
                    "order by 1"));
                rs.isOpen() && !rs.eof(); rs.moveNext())
                rowsByTable.insert(rs.text(0),
                                   QStringLiteral("select coalesce(string_agg(x::text, chr(10) order by x::text), '') "
                                                  "from (%1) x")
                                       .arg(rowsOf(rs.text(0), rs.text(1).split(QStringLiteral(", ")))));
        return rowsByTable;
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
        // A prescription's and a protocol's date are the time of their last save.
        if (table == QLatin1String("recetas_prin"))
            columns.removeAll(QStringLiteral("fech_rec"));
        if (table == QLatin1String("protocol_prin"))
            columns.removeAll(QStringLiteral("fech_prt"));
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

    // A supplier's delivery note (RMP) of ten disposables at 8, its number typed where the type
    // proposes none.
    QString deliveryNote(const QString& number)
    {
        Abre_prs(QStringLiteral("RCAB"));
        pump();
        auto* note = qobject_cast<FrmGENE*>(areaForm("RCAB"));
        EXPECT_TRUE(note);
        if (!note)
            return {};
        settle(note);
        choose(note, QStringLiteral("Nuevo"));
        enter(note, "Enti_trb", QStringLiteral("0002"));
        for (int i = 0; i < 8 && !note->Datos()->isEnabled() && !box(note, "Nume_trb")->hasFocus(); ++i)
            key(note, Qt::Key_Tab);
        EXPECT_EQ(Codi_cbx(combo(note, "Txxx_cbx")).text(), QStringLiteral("RMP"));
        if (!note->Datos()->isEnabled()) {
            box(note, "Nume_trb")->setFocus(Qt::OtherFocusReason);
            FormTest::type(note, QStringLiteral("Nume_trb"), number);
            key(note, Qt::Key_Tab);
        }
        line(note, QStringLiteral("PRO"), QStringLiteral("DESCARTABLES"), QStringLiteral("10"), QStringLiteral("8"));
        const QString delivered = save(note);
        close(note);
        return delivered;
    }
    // The delivery note's lines taken into a supplier's invoice through its related documents.
    void takeNote(FrmGENE* invoice, const QString& delivered)
    {
        panel(invoice, "Rela", QStringLiteral("Nuevo"));
        panelField(invoice, "Rela", RelaCol::Tipo, QStringLiteral("RMP"));
        panelField(invoice, "Rela", RelaCol::Numero,
                   q(QStringLiteral("select nume_com from [COMPROBA_PRIN] where comp_rgt = ") + delivered));
        find<QPushButton>(invoice, "Rela_acc_ok")->click();
        pump();
        EXPECT_EQ(find<QTreeWidget>(invoice, "Rela_lvw")->topLevelItemCount(), 1);
    }

    // The relation of the document type with the related type, chosen on the relations page of the
    // type's form opened with "Abrir", changed by `change` and accepted.
    template <typename F>
    void changeRelation(const QString& type, const QString& related, F&& change)
    {
        Form* types = openCode("RXDD", "FrmTCOM");
        ASSERT_TRUE(types);
        master(types, QStringLiteral("Abrir"), "Tcom_trb", type, QString(), [&] {
            QWidget* page = find(types, "Rela_tab");
            for (auto* tabs : types->findChildren<QTabWidget*>())
                if (tabs->indexOf(page) >= 0)
                    tabs->setCurrentWidget(page);
            pump();
            auto* relations = find<QTreeWidget>(types, "Comp_lvw");
            QTreeWidgetItem* row = nullptr;
            for (int i = 0; i < relations->topLevelItemCount(); ++i)
                if (relations->topLevelItem(i)->text(1).endsWith(QStringLiteral("(%1)").arg(related)))
                    row = relations->topLevelItem(i);
            ASSERT_TRUE(row);
            ASSERT_EQ(row->checkState(0), Qt::Checked);
            relations->scrollToItem(row);
            QTest::mouseClick(relations->viewport(), Qt::LeftButton, {}, relations->visualItemRect(row).center());
            pump();
            change(types);
        });
        close(types);
    }
    // The invoice's relation with the delivery note locking what a line taken under it may change,
    // as the type's form keeps it.
    void lockNotesLines(const QString& restrictions)
    {
        changeRelation(QStringLiteral("FCA"), QStringLiteral("RMP"),
                       [&](Form* types) { enter(types, "Comp_trb_rest", restrictions); });
        ASSERT_EQ(q(QStringLiteral("select r.rest_tcr from [TIPOCOMP_RELA] r join [TIPOCOMP_PRIN] t on t.tcom_rgt = "
                                   "r.tcom_rgt join [TIPOCOMP_PRIN] n on n.tcom_rgt = r.tcom_rgt_rela where "
                                   "t.tcom_tcm = 'FCA' and n.tcom_tcm = 'RMP'")),
                  restrictions);
    }
    // The type, code, quantity and price boxes of the article panel as a command opens them on the
    // grid's line at the row ("Nuevo", "Insertar", "Abrir"), 1 when open; the panel closed again.
    QString lineBoxes(FrmGENE* f, int row, const QString& word = QStringLiteral("Abrir"))
    {
        find<QTableWidget>(f, "Arti_hoj_comp")->setCurrentCell(row, 0);
        panel(f, "Arti", word);
        QStringList open;
        for (int i : {ArtiCol::Type, ArtiCol::Code, ArtiCol::Quantity, ArtiCol::Price})
            open << QString::number(int(find<QLineEdit>(f, QStringLiteral("Arti_dat(%1)").arg(i))->isEnabled()));
        find<QPushButton>(f, "Arti_acc_nok")->click();
        pump();
        return open.join(QLatin1Char(' '));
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
    QMap<QString, QString> rowsByTable;
    // The rows counted by the last tablesSince, and the last transaction id before it returned.
    QMap<QString, qlonglong> counted;
    QString since;
    QSet<QString> covered;
};

} // namespace velmor::test
