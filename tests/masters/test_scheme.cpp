// The weekly appointment scheme: the generator's series and the rows a grid stands for, then the
// panel on a small card of its own (a code, "Libre Demanda", the panel on a tab; read by code,
// written in the save) against the database.
#include "fixtures.h"
#include "framework/bindings.h"
#include "framework/convert.h"
#include "framework/vocabulary.h"
#include "masters/schemepanel.h"
#include "support/masterform.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QPushButton>
#include <QTableWidget>

namespace velmor::test {
namespace {

// ---- the generator ----

TEST(SchemeGenerator, SeriesFromStartToEndThatNeverPassesMidnight)
{
    const struct {
        const char *start, *end, *interval;
        std::optional<QStringList> hours;
    } cases[] = {
        {"08:00", "12:00", "30",
         QStringList{"08:00", "08:30", "09:00", "09:30", "10:00", "10:30", "11:00", "11:30", "12:00"}},
        {"08:00", "09:00", "4", std::nullopt},
        {"08:00", "09:00", "4.6", std::nullopt}, // below 5 before it is rounded
        {"23:00", "23:59", "30", QStringList{"23:00", "23:30"}},
        {"23:50", "23:59", "5", QStringList{"23:50", "23:55"}},
        {"22:00", "23:59", "99999", QStringList{"22:00"}},
        {"12:00", "08:00", "30", QStringList{}},
        {"08:00", "08:20", "7.5", QStringList{"08:00", "08:08", "08:16"}}, // the nearest whole minute
        {"08:00", "08:20", "7.4", QStringList{"08:00", "08:07", "08:14"}},
        {"10:00", "10:00", "15", QStringList{"10:00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + "-" + c.end + "/" + c.interval);
        EXPECT_EQ(Gene_hor(QTime::fromString(QLatin1String(c.start), QStringLiteral("HH:mm")),
                           QTime::fromString(QLatin1String(c.end), QStringLiteral("HH:mm")),
                           Decimal::read(QString::fromLatin1(c.interval))),
                  c.hours);
    }
}

// ---- the rows of the grids ----

HourLine line(const QString& hour, std::initializer_list<int> days)
{
    HourLine l{hour, {}};
    for (int d : days)
        l.marked.at(d) = true;
    return l;
}

TEST(SchemeRows, EachMarkOnceHoursCompletedCountsOnlyUnderFreeDemand)
{
    SchemeGrids g;
    g.hours = {line("08:00", {2, 4}), line("", {1}), line("9", {3}), line("08:00", {2, 6}), line("00:00", {3, 5})};
    g.counts.at(3) = QStringLiteral("12");
    g.counts.at(4) = QStringLiteral("0");
    g.counts.at(7) = QStringLiteral("007");
    const QList<SchemeRow> scheduled{{2, "08:00", {}}, {4, "08:00", {}}, {3, "09:00", {}},
                                     {6, "08:00", {}}, {3, "00:00", {}}, {5, "00:00", {}}};
    EXPECT_EQ(Esqu_fil(g), scheduled);

    // Under free demand a weekday's count takes the key of its "00:00" mark; a count of 0 writes
    // no row, as a blank one.
    g.freeDemand = true;
    EXPECT_EQ(Esqu_fil(g), (QList<SchemeRow>{{2, "08:00", {}},
                                             {4, "08:00", {}},
                                             {3, "09:00", {}},
                                             {6, "08:00", {}},
                                             {5, "00:00", {}},
                                             {3, "00:00", 12},
                                             {7, "00:00", 7}}));
}

TEST(SchemeRows, RefusalsBeforeTheSave)
{
    const struct {
        const char* hour;
        const char* tuesday;
        bool freeDemand;
        const char* refusal;
    } cases[] = {
        {"9", "32767", true, ""},
        {"25", "", false, "Hora Incorrecta !! (25)"},
        {"8:7", "", false, ""},
        {"", "32768", true, "La Cantidad de Turnos del Día Martes no Puede Ser Mayor que 32767 !!"},
        {"", "99999999999999999999", true, "La Cantidad de Turnos del Día Martes no Puede Ser Mayor que 32767 !!"},
        {"", "40000", false, ""}, // counts not written are not checked
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hour) + "/" + c.tuesday);
        SchemeGrids g;
        g.hours = {line(QString::fromUtf8(c.hour), {2})};
        g.counts.at(3) = QString::fromUtf8(c.tuesday);
        g.freeDemand = c.freeDemand;
        EXPECT_EQ(Esqu_ref(g), QString::fromUtf8(c.refusal));
    }
}

// ---- the panel on a card ----

// The smallest card that hosts the panel: the professional's code and name, "Libre Demanda",
// and the panel on a tab; the panel is read with the code and written after the card's row.
class FrmESQU final : public Form {
public:
    FrmESQU() : Form(QStringLiteral("FrmESQU"), QStringLiteral("ESQUEMA"))
    {
        Arma_bar({QStringLiteral("ABM")});
        code = rec.key(addText(Inicial_frm(), QStringLiteral("Prof_trb"), QStringLiteral("Código :")),
                       QStringLiteral("prof_prf"), QStringLiteral("Profesional"));
        name = rec.bind(addText(Datos(), QStringLiteral("Nomb_trb"), QStringLiteral("Nombre :")),
                        QStringLiteral("nomb_prf"), Bind::Required);
        dema = rec.bind(addCheck(Datos(), QStringLiteral("Turn_trb_dema"), QStringLiteral("Libre Demanda")),
                        QStringLiteral("turn_prf_dema"));
        auto* tab = new QWidget(Datos());
        qobject_cast<QFormLayout*>(Datos()->layout())->addRow(tab);
        panel = new SchemePanel(*this, tab, dema);
        setRecord(rec, name);
        CodeRead read = rec.codeRead(name);
        read.fill = [this](const Recordset* row) {
            panel->load(code->text());
            rec.read(row);
        };
        setCodeRead(read);
        QList<QWidget*> order{code, name, dema};
        order += panel->tabOrder();
        Tabi_ord(order);
        resize(900, 760);
    }

    Record rec{QStringLiteral("PROFESIO_PRIN")};
    QLineEdit *code, *name;
    QCheckBox* dema;
    SchemePanel* panel;

protected:
    bool Grab_frm(const QString& action) override
    {
        const bool writes = action == Act::Nuevo || action == Act::Abrir;
        if (writes) {
            if (const QString why = panel->refusal(); !why.isEmpty())
                return refuse(why);
        }
        if (!Grab_rec(rec, action))
            return false;
        if (!writes)
            return true;
        return panel->save(
            Rspt_sql(QStringLiteral("select prof_rgt from [PROFESIO_PRIN] where prof_prf = ") + Lite_txt(code->text()))
                .toInt());
    }
};

constexpr int Sun = 1, Mon = 2, Tue = 3, Wed = 4, Thu = 5, Sat = 7;

class SchemePanelTest : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"PROFESIO_HORA", "PROFESIO_PRIN"});
        prof = fixture::professional(QStringLiteral("0001"), QStringLiteral("PEREZ"));
        f = open(new FrmESQU);
        hours = f->panel->Hora_hoj;
    }
    // The professional read under the action.
    void read(const QString& action, const QString& code = QStringLiteral("0001"))
    {
        openRecord(f, action, "Prof_trb", code);
    }
    // The stored rows, "day hour count" ordered by day and hour.
    QString rows(int professional = 0) const
    {
        return q(QStringLiteral("select string_agg(dias_prh || ' ' || hora_prh || ' ' || coalesce(cant_prh::text, "
                                "'-') || ' ' || coalesce(usua_prh, '-'), ', ' order by dias_prh, hora_prh) "
                                "from [PROFESIO_HORA] where prof_rgt = %1")
                     .arg(professional ? professional : prof));
    }
    // Types into the hour grid's cell (1-based row) and leaves it for the next row's.
    void typeHour(int row, const QString& text, bool leave = true)
    {
        hours->setFocus();
        hours->setCurrentCell(row - 1, 0);
        type(f, QStringLiteral("Hora_hoj"), text);
        if (leave)
            hours->setCurrentCell(row, 0);
    }
    // Backspace over the hour of the line, its marks kept.
    void eraseHour(int row)
    {
        hours->setFocus();
        hours->setCurrentCell(row - 1, 0);
        for (int i = 0; i < 5; ++i)
            key(f, Qt::Key_Backspace);
    }
    QString hour(int row) const { return hours->item(row - 1, 0) ? hours->item(row - 1, 0)->text() : QString(); }
    // The marked weekdays of a row, as "2,4".
    QString marks(int row) const
    {
        QStringList days;
        for (int d = 1; d <= Weekdays; ++d)
            if (f->panel->marked(row, d))
                days.append(QString::number(d));
        return days.join(u',');
    }
    // The current cell at (row, column) and the selection from it to the corner.
    void select(int row, int column, int cornerRow, int cornerColumn)
    {
        hours->setFocus();
        hours->setCurrentCell(row - 1, column);
        hours->clearSelection();
        hours->setRangeSelected(QTableWidgetSelectionRange(std::min(row, cornerRow) - 1, std::min(column, cornerColumn),
                                                           std::max(row, cornerRow) - 1,
                                                           std::max(column, cornerColumn)),
                                true);
    }

    int prof = 0;
    FrmESQU* f = nullptr;
    QTableWidget* hours = nullptr;
};

TEST_F(SchemePanelTest, ReadFillsOneLinePerHourThenBlankLinesAndTheWeekdayCounts)
{
    fixture::schemeRow(prof, Wed, QStringLiteral("10:00"));
    fixture::schemeRow(prof, Mon, QStringLiteral("08:00"));
    fixture::schemeRow(prof, Wed, QStringLiteral("08:00"));
    // Read weekday by weekday, Monday's 10:00 would come before Wednesday's 08:00 and split the hours.
    fixture::schemeRow(prof, Mon, QStringLiteral("10:00"));
    fixture::schemeRow(prof, Tue, QStringLiteral("00:00"), 12);
    read(QStringLiteral("Abrir"));
    ASSERT_EQ(hours->rowCount(), 2 + 32);
    EXPECT_EQ(hour(1), QStringLiteral("08:00"));
    EXPECT_EQ(marks(1), QStringLiteral("2,4"));
    EXPECT_EQ(hour(2), QStringLiteral("10:00"));
    EXPECT_EQ(marks(2), QStringLiteral("2,4"));
    EXPECT_EQ(hour(3), QString());
    QTableWidget* days = f->panel->Dias_hoj;
    ASSERT_EQ(days->rowCount(), 7);
    EXPECT_EQ(days->item(2, 1)->text(), QStringLiteral("Martes"));
    EXPECT_EQ(days->item(2, 2)->text(), QStringLiteral("12"));
    EXPECT_EQ(days->item(6, 1)->text(), QStringLiteral("Sábado"));
    EXPECT_EQ(days->item(0, 2)->text(), QString());
    // The mark shows green, but it is the data the save reads.
    EXPECT_EQ(hours->item(0, Mon)->background().color(), colorFromSystem(49152));

    // A new code: the seven empty weekdays and only blank hour lines.
    read(QStringLiteral("Nuevo"), QStringLiteral("0002"));
    EXPECT_EQ(hours->rowCount(), 32);
    ASSERT_EQ(days->rowCount(), 7);
    ASSERT_TRUE(days->item(2, 2));
    EXPECT_EQ(days->item(2, 2)->text(), QString());
}

TEST_F(SchemePanelTest, HoursAreCompletedOnLeavingAndABadOneIsCleared)
{
    read(QStringLiteral("Abrir"));
    const struct {
        const char* typed;
        const char* hour; // null: refused and cleared
    } cases[] = {{"9", "09:00"},   {"930", "09:30"},    {"1430", "14:30"},
                 {"8:7", "08:07"}, {"123456", nullptr}, // five characters at most: "12345" is no time
                 {"25", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        eraseHour(1);
        if (!c.hour)
            scriptedUi().expect(QStringLiteral("Hora Incorrecta !!"));
        typeHour(1, QLatin1String(c.typed));
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(hour(1), c.hour ? QLatin1String(c.hour) : QString());
    }

    // A bad hour on a marked line: the line loses the hour and its marks.
    typeHour(2, QStringLiteral("8"));
    select(2, Mon, 2, Wed);
    key(f, Qt::Key_Insert);
    ASSERT_EQ(marks(2), QStringLiteral("2,3,4"));
    eraseHour(2);
    scriptedUi().expect(QStringLiteral("Hora Incorrecta !!"));
    typeHour(2, QStringLiteral("25"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(hour(2), QString());
    EXPECT_EQ(marks(2), QString());
    // Told when it was left, it does not stop a later confirmation.
    accept(f);
    EXPECT_TRUE(f->atRest());
}

TEST_F(SchemePanelTest, WeekdayKeysActOnTheSelectionOfLinesWithAnHour)
{
    read(QStringLiteral("Abrir"));
    typeHour(1, QStringLiteral("8"));
    typeHour(3, QStringLiteral("10"));
    // Line 2 has no hour: nothing is marked on it.
    select(1, Mon, 3, Wed);
    key(f, Qt::Key_Insert);
    EXPECT_EQ(marks(1), QStringLiteral("2,3,4"));
    EXPECT_EQ(marks(2), QString());
    EXPECT_EQ(marks(3), QStringLiteral("2,3,4"));

    select(1, Tue, 3, Thu); // toggles each cell by itself
    type(f, QStringLiteral("Hora_hoj"), QStringLiteral(" "));
    EXPECT_EQ(marks(1), QStringLiteral("2,5"));
    EXPECT_EQ(marks(3), QStringLiteral("2,5"));
    select(3, Sun, 3, Mon);
    key(f, Qt::Key_Delete);
    EXPECT_EQ(marks(3), QStringLiteral("5"));
    // A selection reaching the hour column marks only weekdays.
    select(1, Sat, 1, 0);
    key(f, Qt::Key_Insert);
    EXPECT_EQ(marks(1), QStringLiteral("1,2,3,4,5,6,7"));
    EXPECT_EQ(hour(1), QStringLiteral("08:00"));

    // A double click toggles a cell of a line with an hour, and nothing on a blank line.
    const auto doubleClick = [&](int row, int column) {
        const QRect r = hours->visualRect(hours->model()->index(row - 1, column));
        // The press of the first click names the cell the second one double-clicks.
        QTest::mouseClick(hours->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QTest::mouseDClick(hours->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        pump();
    };
    doubleClick(3, Sat);
    EXPECT_EQ(marks(3), QStringLiteral("5,7"));
    doubleClick(3, Sat);
    EXPECT_EQ(marks(3), QStringLiteral("5"));
    doubleClick(2, Sat);
    EXPECT_EQ(marks(2), QString());

    // Delete on an hour clears it with its marks.
    hours->setCurrentCell(0, 0);
    key(f, Qt::Key_Delete);
    EXPECT_EQ(hour(1), QString());
    EXPECT_EQ(marks(1), QString());
}

TEST_F(SchemePanelTest, MarksAreWrittenAsRowsAndReadBackAsOneLine)
{
    fixture::schemeRow(prof, Sat, QStringLiteral("18:00")); // rewritten whole
    read(QStringLiteral("Abrir"));
    hours->setFocus();
    hours->setCurrentCell(0, 0);
    key(f, Qt::Key_Delete);
    typeHour(1, QStringLiteral("8"));
    typeHour(2, QStringLiteral("0800")); // the same hour on another line is written once
    select(1, Mon, 1, Mon);
    key(f, Qt::Key_Insert);
    select(2, Mon, 2, Wed);
    key(f, Qt::Key_Insert);
    select(2, Tue, 2, Tue);
    key(f, Qt::Key_Delete);
    accept(f);
    EXPECT_EQ(rows(), QStringLiteral("2 08:00 - ADMIN, 4 08:00 - ADMIN"));

    read(QStringLiteral("Abrir"));
    EXPECT_EQ(hour(1), QStringLiteral("08:00"));
    EXPECT_EQ(marks(1), QStringLiteral("2,4"));
    EXPECT_EQ(hour(2), QString());
    EXPECT_EQ(hours->rowCount(), 1 + 32);
}

TEST_F(SchemePanelTest, CountsAreWrittenOnlyUnderFreeDemandBesideTheHiddenHours)
{
    read(QStringLiteral("Abrir"));
    typeHour(1, QStringLiteral("9"));
    select(1, Mon, 1, Mon);
    key(f, Qt::Key_Insert);
    EXPECT_FALSE(f->panel->Hora_frm->isHidden());
    EXPECT_TRUE(f->panel->Dias_frm->isHidden());
    f->dema->click();
    EXPECT_TRUE(f->panel->Hora_frm->isHidden());
    EXPECT_FALSE(f->panel->Dias_frm->isHidden());

    // Digits only.
    QTableWidget* days = f->panel->Dias_hoj;
    days->setFocus();
    days->setCurrentCell(Tue - 1, 2);
    type(f, QStringLiteral("Dias_hoj"), QStringLiteral("1a2,"));
    EXPECT_EQ(days->item(Tue - 1, 2)->text(), QStringLiteral("12"));
    accept(f);
    EXPECT_EQ(rows(), QStringLiteral("2 09:00 - ADMIN, 3 00:00 12 ADMIN"));

    // Unticking "Libre Demanda" and confirming drops the count row; the hours stay.
    read(QStringLiteral("Abrir"));
    EXPECT_TRUE(f->dema->isChecked());
    EXPECT_EQ(days->item(Tue - 1, 2)->text(), QStringLiteral("12"));
    f->dema->click();
    EXPECT_FALSE(f->panel->Hora_frm->isHidden());
    accept(f);
    EXPECT_EQ(rows(), QStringLiteral("2 09:00 - ADMIN"));
}

TEST_F(SchemePanelTest, ACountTooLargeRefusesTheSaveAndKeepsTheForm)
{
    fixture::schemeRow(prof, Mon, QStringLiteral("08:00"));
    read(QStringLiteral("Abrir"));
    f->dema->click();
    QTableWidget* days = f->panel->Dias_hoj;
    days->setFocus();
    days->setCurrentCell(Tue - 1, 2);
    type(f, QStringLiteral("Dias_hoj"), QStringLiteral("40000"));
    scriptedUi().expect(QStringLiteral("La Cantidad de Turnos del Día Martes no Puede Ser Mayor que 32767 !!"));
    accept(f);
    EXPECT_EQ(rows(), QStringLiteral("2 08:00 - -"));
    EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
    EXPECT_EQ(days->item(Tue - 1, 2)->text(), QStringLiteral("40000"));
}

TEST_F(SchemePanelTest, AnHourStillBeingTypedIsCheckedByTheConfirmation)
{
    fixture::schemeRow(prof, Mon, QStringLiteral("08:00"));
    read(QStringLiteral("Abrir"));
    eraseHour(1);
    typeHour(1, QStringLiteral("9"), false);
    accept(f);
    EXPECT_EQ(rows(), QStringLiteral("2 09:00 - ADMIN"));

    // One that reads as none is told, its line cleared, and the confirmation stops there.
    read(QStringLiteral("Abrir"));
    eraseHour(1);
    typeHour(1, QStringLiteral("25"), false);
    scriptedUi().expect(QStringLiteral("Hora Incorrecta !!"));
    scriptedUi().expect(
        QStringLiteral("Se Borró una Hora Incorrecta del Esquema Horario, Revise y Confirme Nuevamente !!"));
    accept(f);
    EXPECT_EQ(rows(), QStringLiteral("2 09:00 - ADMIN"));
    EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
    EXPECT_EQ(marks(1), QString());
    // Confirmed again as it now stands, the line is gone.
    accept(f);
    EXPECT_EQ(rows(), QString());
}

TEST_F(SchemePanelTest, TheGeneratorReplacesTheHoursOnlyWhenItsBoxesAreRight)
{
    fixture::schemeRow(prof, Mon, QStringLiteral("07:00"));
    read(QStringLiteral("Abrir"));
    const auto generate = [&](const QString& from, const QString& to, const QString& every) {
        f->panel->Hora_trb_inic->setText(from);
        f->panel->Hora_trb_fina->setText(to);
        f->panel->Inte_trb->setText(every);
        f->panel->Auto_trb->click();
        pump();
    };
    // An interval below 5, or a bad hour (each told), leaves the grid as it was.
    generate(QStringLiteral("8"), QStringLiteral("12"), QStringLiteral("4"));
    EXPECT_EQ(hour(1), QStringLiteral("07:00"));
    EXPECT_EQ(f->panel->Inte_trb->text(), QStringLiteral("4"));
    // An interval that is no number written whole is told and kept, and generates nothing.
    for (const char* every : {"1e5", "abc", "2A"}) {
        scriptedUi().expect(QStringLiteral("Interv. no es un Número Válido !!"));
        generate(QStringLiteral("8"), QStringLiteral("12"), QLatin1String(every));
        EXPECT_TRUE(scriptedUi().allShown()) << every;
        EXPECT_EQ(hour(1), QStringLiteral("07:00")) << every;
        EXPECT_EQ(f->panel->Inte_trb->text(), QLatin1String(every));
    }
    scriptedUi().expect(QStringLiteral("Hora Incorrecta !!"));
    scriptedUi().expect(QStringLiteral("Hora Incorrecta !!"));
    generate(QStringLiteral("25"), QString(), QStringLiteral("30"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(hour(1), QStringLiteral("07:00"));
    EXPECT_EQ(marks(1), QStringLiteral("2"));
    EXPECT_EQ(backColor(f->panel->Hora_trb_inic), ErrorColor);

    generate(QStringLiteral("8"), QStringLiteral("1200"), QStringLiteral("30"));
    ASSERT_EQ(hours->rowCount(), 9 + 32);
    EXPECT_EQ(hour(1), QStringLiteral("08:00"));
    EXPECT_EQ(hour(9), QStringLiteral("12:00"));
    EXPECT_EQ(hour(10), QString());
    for (int r = 1; r <= 9; ++r)
        EXPECT_EQ(marks(r), QString()) << r;
    EXPECT_TRUE(f->panel->Hora_trb_inic->text().isEmpty());
    EXPECT_TRUE(f->panel->Inte_trb->text().isEmpty());

    // Leaving the interval writes it as the whole minutes it reads as; the hours step by whole
    // minutes, so a fraction of one is refused and kept as typed, never rounded.
    const struct {
        const char* typed;
        const char* shown;
        bool refused;
    } intervals[] = {{"7,00", "7", false}, {"1.440", "1440", false}, {"7,5", "7,5", true}, {"7e1", "7e1", true}};
    for (const auto& c : intervals) {
        SCOPED_TRACE(c.typed);
        if (c.refused)
            scriptedUi().expect(QStringLiteral("Interv. no es un Número Válido !!"));
        f->panel->Inte_trb->setFocus();
        f->panel->Inte_trb->setText(QLatin1String(c.typed));
        f->panel->Hora_trb_inic->setFocus();
        pump();
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(f->panel->Inte_trb->text(), QLatin1String(c.shown));
    }
}

} // namespace
} // namespace velmor::test
