#pragma once

// The cycle every master kept by a code and a name goes through, run for each row of a table
// keyed by menu code: a new code stored and opened again, stored and missing codes told, a
// record without a name refused, cancelling twice, and deleting under its reference rule. A
// test binary includes this once, with its table given to INSTANTIATE_TEST_SUITE_P.
#include "app/program.h"
#include "framework/commandbar.h"
#include "support/masterform.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace velmor::test {

struct MasterCase {
    const char* menu;
    const char* form;
    const char* codeBox;
    const char* kind; // the record's word in "... Existente !!" and "... Inexistente !!"
    const char* table;
    const char* codeColumn;
    const char* nameColumn;
    const char* codes;  // four codes the column holds, space separated: stored, other, new, missing
    const char* tables; // every table the cycle writes, space separated, emptied first
    void (*store)(const QString& code, const QString& name);
    // A row elsewhere that refers to the stored record; emptying the holder's table frees it.
    void (*hold)(const QString& code);
    const char* holder;
    const char*
        refusal; // the delete refused while held (HeldIn: by the holder's table); null when the holder keeps the code
    // A code kept within an area: the area's control, given before the code (a text box typed and
    // left, or a combo set to the item of the area's code), and the area.
    const char* scopeBox = nullptr;
    const char* scope = nullptr;
    // Rows the form needs beside the cycle's (an area's title), made after emptying the tables;
    // `rows` is the condition that leaves them out of what the cycle reads back.
    void (*prepare)() = nullptr;
    const char* rows = nullptr;
    // What a new record needs beyond its name, given in the open form; null when nothing.
    void (*complete)(Form* f) = nullptr;
};

// The refusal of a delete whose record the holder's table still refers to.
inline constexpr const char* HeldIn = "";
inline QString heldIn(const char* holder)
{
    return QStringLiteral("No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de Integridad "
                          "Relacional al Menos en [")
           + QLatin1String(holder) + QStringLiteral("] !!");
}

inline std::string masterCaseName(const ::testing::TestParamInfo<MasterCase>& info)
{
    return std::string(info.param.menu) + "_" + info.param.form;
}

class MasterCycle : public MasterFormTest, public ::testing::WithParamInterface<MasterCase> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        for (const QString& t : QString::fromLatin1(m().tables).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            run(QStringLiteral("delete from [%1]").arg(t));
        if (m().prepare)
            m().prepare();
        start({});
        if (m().scopeBox)
            beforeCode = [this](Form* f) { giveScope(f, m().scopeBox, QString::fromUtf8(m().scope)); };
    }
    const MasterCase& m() const { return GetParam(); }
    QString code(int i) const { return QString::fromLatin1(m().codes).split(QLatin1Char(' ')).value(i); }
    Form* openForm() { return openCode(m().menu, m().form); }
    QString stored(const QString& columns) const
    {
        return q(QStringLiteral("select %1 from [%2]").arg(columns, QLatin1String(m().table))
                 + (m().rows ? QStringLiteral(" where ") + QLatin1String(m().rows) : QString()));
    }
    static QString logged()
    {
        return q(QStringLiteral("select string_agg(acci_trb || '|' || deta_trb, ',') from [TRABAJOS_PRIN]"));
    }
};

TEST_P(MasterCycle, ANewCodeIsStoredWithItsNameAndOpensAgain)
{
    Form* f = openForm();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), m().codeBox, code(2));
    ASSERT_TRUE(f->Datos()->isEnabled());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("tórax"));
    if (m().complete)
        m().complete(f);
    accept(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(
        stored(
            QStringLiteral("trim(%1) || '|' || %2").arg(QLatin1String(m().codeColumn), QLatin1String(m().nameColumn))),
        code(2) + QStringLiteral("|TÓRAX"));
    EXPECT_EQ(logged(), QStringLiteral("Nuevo|") + code(2) + QStringLiteral(" - TÓRAX"));

    openRecord(f, QStringLiteral("Abrir"), m().codeBox, code(2));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("TÓRAX"));
}

TEST_P(MasterCycle, StoredAndMissingCodesAreTold)
{
    m().store(code(0), QStringLiteral("UNO"));
    Form* f = openForm();
    ASSERT_TRUE(f);
    codeStatesAreTold(f, m().codeBox, QString::fromUtf8(m().kind), code(0), code(3));
}

TEST_P(MasterCycle, WithoutANameNothingIsWrittenAndTheActionStays)
{
    Form* f = openForm();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), m().codeBox, code(2));
    ASSERT_TRUE(f->Datos()->isEnabled());
    box(f, "Nomb_trb")->clear();
    if (m().complete)
        m().complete(f);
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    EXPECT_EQ(stored(QStringLiteral("count(*)")), QStringLiteral("0"));
    EXPECT_EQ(logged(), QString());
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
}

TEST_P(MasterCycle, CancellingTogglesAndDeletingFollowsTheReferenceRule)
{
    m().store(code(0), QStringLiteral("UNO"));
    m().store(code(1), QStringLiteral("DOS"));
    m().hold(code(0));
    const QString holders = QStringLiteral("select count(*) from [%1]").arg(QLatin1String(m().holder));
    Form* f = openForm();
    ASSERT_TRUE(f);
    anularTwiceRestores(f, m().codeBox, code(0), QLatin1String(m().table));
    run(QStringLiteral("delete from [TRABAJOS_PRIN]"));

    if (m().refusal) {
        // Refused with its reason: nothing deleted or logged, the action kept.
        openRecord(f, QStringLiteral("Eliminar"), m().codeBox, code(0));
        scriptedUi().expect(m().refusal == HeldIn ? heldIn(m().holder) : QString::fromUtf8(m().refusal));
        accept(f);
        EXPECT_EQ(stored(QStringLiteral("count(*)")), QStringLiteral("2"));
        EXPECT_EQ(logged(), QString());
        EXPECT_EQ(f->action(), QStringLiteral("Eliminar"));
        run(QStringLiteral("delete from [%1]").arg(QLatin1String(m().holder)));
    }
    openRecord(f, QStringLiteral("Eliminar"), m().codeBox, code(0));
    accept(f);
    EXPECT_EQ(stored(QStringLiteral("string_agg(trim(%1), ',')").arg(QLatin1String(m().codeColumn))), code(1));
    EXPECT_EQ(logged(), QStringLiteral("Eliminar|") + code(0) + QStringLiteral(" - UNO"));
    // Where nothing refuses, the holder keeps its row.
    EXPECT_EQ(q(holders), m().refusal ? QStringLiteral("0") : QStringLiteral("1"));
}

// A master form of the folder kept out of its table (under every menu code that opens it), with
// where its own cycle is tested.
struct MasterElsewhere {
    const char* form;
    const char* why;
};

// The masters a folder registers, found as the dispatcher opens them: the forms of its menu codes
// with a code box in the key frame and a name box, under the entry bar. The folder's table holds
// every one, or names its form with why; a row or a name that is no master of the folder fails too.
class MasterTable : public MasterFormTest {
protected:
    template <std::size_t N>
    void holdsEveryMaster(void (*registerFolder)(), const MasterCase (&cases)[N],
                          std::initializer_list<MasterElsewhere> elsewhere = {})
    {
        forgetForms();
        registerFolder();
        const QStringList own = registeredForms();
        forgetForms();
        registerProgramForms();
        start({});

        QStringList masters;
        for (const DispatchRow& r : dispatchTable()) {
            if (r.rule == InstanceRule::None || !own.contains(r.formClass))
                continue;
            Abre_prs(r.code);
            pump();
            ASSERT_EQ(frame->forms().size(), 1) << r.code.toStdString();
            Form* f = frame->forms().first();
            const QStringList words = f->Comm_bar() ? f->Comm_bar()->words() : QStringList();
            const auto* key = f->findChild<QGroupBox*>(QStringLiteral("Inicial_frm"));
            if (key && key->findChild<QLineEdit*>() && f->findChild<QLineEdit*>(QStringLiteral("Nomb_trb"))
                && words.contains(Act::Nuevo) && words.contains(Act::Eliminar))
                masters << r.code + QLatin1Char(' ') + r.formClass;
            f->Cier_frm(CloseReason::Program);
            pump();
        }
        EXPECT_FALSE(masters.isEmpty());

        QStringList named;
        for (const MasterCase& c : cases)
            named << QLatin1String(c.menu) + QLatin1Char(' ') + QLatin1String(c.form);
        QStringList kept;
        for (const MasterElsewhere& e : elsewhere)
            kept << QLatin1String(e.form);
        const auto form = [](const QString& m) { return m.section(QLatin1Char(' '), 1); };
        for (const QString& m : std::as_const(masters))
            EXPECT_TRUE(named.contains(m) || kept.contains(form(m)))
                << m.toStdString() << ": a master of the folder that its table does not hold";
        for (const QString& n : std::as_const(named))
            EXPECT_TRUE(masters.contains(n))
                << n.toStdString() << ": a row of the table that opens no master of the folder";
        for (const QString& k : std::as_const(kept))
            EXPECT_TRUE(std::any_of(masters.cbegin(), masters.cend(), [&](const QString& m) { return form(m) == k; }))
                << k.toStdString() << ": named as a master kept elsewhere, but no code of the folder opens it as one";
    }
};

} // namespace velmor::test
