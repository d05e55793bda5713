// The notes panel of a record on a small host window, on notes written directly.
#include "core/literals.h"
#include "core/sqlexec.h"
#include "framework/messages.h"
#include "framework/notespanel.h"
#include "support/fixtures.h"
#include "support/formtest.h"

#include <QAction>
#include <QGroupBox>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Drives a NotesPanel inside a bare group box, with note rows inserted straight into
// MENSAJES_PRIN. The panel asks for its record through a lambda over `key`, so a test changes
// record by assigning `key` and then triggering an action of the toolbar. The two windows the
// panel can open are replaced by recorders that append a short text to `calls`, which keeps the
// order in which they were asked for.
class NotesPanelTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        for (const char* t : {"MENSAJES_PRIN", "USUARIOS_PRIN"})
            ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
        author = fixture::user({.code = QStringLiteral("AUTOR")});
        noteWindows().compose = [this](const QString& area, int record) {
            calls << QStringLiteral("nueva %1 %2").arg(area).arg(record);
        };
        noteWindows().show = [this](const NoteView& n) { calls << QStringLiteral("ver %1").arg(n.key); };
    }
    void TearDown() override
    {
        // The hooks are global and their lambdas capture this fixture, so they must be dropped
        // before it is destroyed.
        noteWindows() = NoteWindows();
        FormTest::TearDown();
    }
    int note(const QString& subject, const QString& when, const QString& rich)
    {
        // Area 'ENT' and record 40 match the panel's area and the key the test sets later. The
        // three texts fill %1 to %3 together, which leaves %4 for the author.
        return Rspt_sql(QStringLiteral("insert into [MENSAJES_PRIN] (asun_mns, fech_mns, deta_mns, deta_mns_rtfs, "
                                       "usua_rgt_orig, area_mns, regi_rgt) values (%1, %2, 'x', %3, %4, 'ENT', 40) "
                                       "returning mens_rgt")
                            .arg(Lite_txt(subject), Lite_txt(when), Lite_txt(rich))
                            .arg(author))
            .toInt();
    }
    // Actions are found by position: 0 lists, 1 shows the selected note, 3 writes a new one.
    void word(int index) { panel->Mens_bar->actions().at(index)->trigger(); }

    int author = 0;
    int key = 0;
    QStringList calls;
    QGroupBox frame;
    NotesPanel* panel = new NotesPanel(&frame, QStringLiteral("ENT"), [this] { return key; });
};

TEST_F(NotesPanelTest, ListsShowsAndWritesTheRecordsNotes)
{
    note(QStringLiteral("VIEJA"), QStringLiteral("2026-01-02 10:00"), QStringLiteral("<i>vieja</i>"));
    // The later date makes this note the one expected in the first row.
    const int latest =
        note(QStringLiteral("NUEVA"), QStringLiteral("2026-02-03 11:30"), QStringLiteral("<b>nueva</b>"));

    // Without a record there is nothing to list or attach to; "Ver" wants a row.
    word(0);
    word(1);
    word(3);
    EXPECT_EQ(panel->Mens_lvw->topLevelItemCount(), 0);
    EXPECT_TRUE(calls.isEmpty());

    key = 40;
    word(0);
    ASSERT_EQ(panel->Mens_lvw->topLevelItemCount(), 2);
    EXPECT_EQ(panel->Mens_lvw->topLevelItem(0)->text(1), "NUEVA");
    EXPECT_EQ(panel->Mens_trb->toPlainText(), "nueva") << "the selected note is shown at once";
    word(1);
    word(3);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("ver %1").arg(latest), QStringLiteral("nueva ENT 40")}));

    panel->clear();
    EXPECT_EQ(panel->Mens_lvw->topLevelItemCount(), 0);
    EXPECT_TRUE(panel->Mens_trb->toPlainText().isEmpty());
}

} // namespace
} // namespace velmor::test
