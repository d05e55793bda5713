#pragma once

// Driving a master form as the user does: opened from its menu code, a code typed and left, a
// confirmation answered from the script. For test binaries that link the administration.
#include "admin/dispatch.h"
#include "core/sqlexec.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "lookups/logic/search.h"
#include "support/fixtures.h"
#include "support/formtest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>

namespace velmor::test {

// The statement of a search of the catalogue, for the session's defaults.
inline SearchStatement catalogueStatement(const QString& type, const QString& filter, const QString& pattern)
{
    const SearchEntry* e = searchEntry(type);
    EXPECT_TRUE(e) << type.toStdString();
    return e ? searchStatement(*e, filter, pattern, false, {}) : SearchStatement{};
}

class MasterFormTest : public FormTest {
protected:
    // Empties the tables (the work log always) and logs in a user who may do everything. The
    // document areas of the menu get a configuration row unless the test keeps the areas itself.
    void start(std::initializer_list<const char*> tables)
    {
        bool areas = true;
        for (const char* t : tables) {
            ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
            areas = areas && QLatin1String(t) != QLatin1String("AREATCOM_PRIN");
        }
        if (areas)
            fixture::documentAreas();
        ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [TRABAJOS_PRIN]")));
        ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [USUARIOS_PRIN]")));
        logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    }
    static QString q(const QString& sql) { return Rspt_sql(sql); }
    static void run(const QString& sql) { ASSERT_TRUE(Grab_sql(sql)) << sql.toStdString(); }

    // The form of a menu code, opened through the dispatcher.
    Form* openCode(const char* code, const char* className)
    {
        Abre_prs(QLatin1String(code));
        pump();
        auto* f = currentForm(QLatin1String(className));
        EXPECT_TRUE(f) << code;
        if (f)
            settle(f);
        return f;
    }
    static QLineEdit* box(Form* f, const char* name) { return find<QLineEdit>(f, name); }
    static QCheckBox* check(Form* f, const char* name) { return find<QCheckBox>(f, name); }
    static QComboBox* combo(Form* f, const char* name) { return find<QComboBox>(f, name); }
    // Types over what the box holds and leaves it with Enter.
    void enter(Form* f, const char* name, const QString& text)
    {
        box(f, name)->setFocus(Qt::OtherFocusReason);
        box(f, name)->clear();
        type(f, QLatin1String(name), text);
        key(f, Qt::Key_Return);
        pump();
    }
    // The action chosen and its code read (after its area, for a code kept within one).
    void openRecord(Form* f, const QString& action, const char* codeBox, const QString& code)
    {
        choose(f, action);
        if (beforeCode)
            beforeCode(f);
        enter(f, codeBox, code);
    }
    // The area of a code kept within one: typed into a text box and left, or chosen in a combo.
    void giveScope(Form* f, const char* name, const QString& area)
    {
        if (auto* combo = f->findChild<QComboBox*>(QLatin1String(name)))
            Sele_cbx(combo, area);
        else
            enter(f, name, area);
    }
    std::function<void(Form*)> beforeCode;
    // "Nuevo" of a stored code and every other action on a missing one: told with the kind,
    // the code emptied and the data frame closed.
    void codeStatesAreTold(Form* f, const char* codeBox, const QString& kind, const QString& stored,
                           const QString& missing)
    {
        for (const char* action : {"Nuevo", "Abrir", "Ver", "Anular", "Eliminar"}) {
            SCOPED_TRACE(action);
            const bool nuevo = QLatin1String(action) == QLatin1String("Nuevo");
            scriptedUi().expect(kind + (nuevo ? QStringLiteral(" Existente !!") : QStringLiteral(" Inexistente !!")));
            openRecord(f, QLatin1String(action), codeBox, nuevo ? stored : missing);
            EXPECT_TRUE(scriptedUi().allShown());
            EXPECT_TRUE(box(f, codeBox)->text().isEmpty());
            EXPECT_FALSE(f->Datos()->isEnabled());
        }
        // A code of blanks is no code, told when the box is left.
        scriptedUi().expect(QStringLiteral("Código Incorrecto !!"));
        openRecord(f, QStringLiteral("Abrir"), codeBox, QStringLiteral("   "));
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_TRUE(box(f, codeBox)->text().isEmpty());
        EXPECT_FALSE(f->Datos()->isEnabled());
    }
    // "Anular" cancels the record of the code and a second "Anular" (told "Ítem Anulado !!" on
    // reading) restores it.
    void anularTwiceRestores(Form* f, const char* codeBox, const QString& code, const QString& table)
    {
        const QString cancelled = QStringLiteral("select count(*) from [%1] where anul is not null").arg(table);
        openRecord(f, QStringLiteral("Anular"), codeBox, code);
        accept(f);
        EXPECT_EQ(q(cancelled), QStringLiteral("1"));
        scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
        openRecord(f, QStringLiteral("Anular"), codeBox, code);
        accept(f);
        EXPECT_EQ(q(cancelled), QStringLiteral("0"));
    }
    // The codes the "+" of the code box lists for the pattern: the search window is handed the
    // catalogue's entry named after the form and the box as origin; the entry's statement runs
    // here with the pattern bound.
    QStringList searched(Form* f, const char* codeBox, const QString& pattern)
    {
        QString kind;
        QString filter;
        QWidget* origin = nullptr;
        lookupWindows().searchModeless = [&](const QString& t, QWidget* o, const QString& fl) {
            kind = t;
            origin = o;
            filter = fl;
        };
        choose(f, QStringLiteral("Nuevo"));
        type(f, QLatin1String(codeBox), QStringLiteral("+"));
        lookupWindows().searchModeless = nullptr;
        EXPECT_EQ(origin, box(f, codeBox));
        box(f, codeBox)->clear(); // nothing to read when the focus moves on
        EXPECT_EQ(kind, f->objectName().mid(3));
        const SearchStatement s = catalogueStatement(kind, filter, pattern);
        QStringList codes;
        for (Recordset rs = Abre_prm(s.sql, s.params); rs.isOpen() && !rs.eof(); rs.moveNext())
            codes << rs.text(0).trimmed();
        return codes;
    }
    void accept(Form* f)
    {
        choose(f, QStringLiteral("Aceptar"));
        EXPECT_TRUE(scriptedUi().allShown());
    }
};

} // namespace velmor::test
