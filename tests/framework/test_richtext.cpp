// The rich-text toolbar.
#include "framework/richtext.h"

#include "support/scriptedseams.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace velmor;
using velmor::test::scriptedSeams;

namespace {

void selectAll(QTextEdit& box)
{
    // textCursor() hands back a copy, so the selection reaches the widget only through the
    // setTextCursor call at the end.
    QTextCursor c = box.textCursor();
    c.select(QTextCursor::Document);
    box.setTextCursor(c);
}

// Walks every fragment of every block and stops at the first one lighter than bold. A document
// without fragments therefore counts as all bold.
bool allBold(QTextEdit& box)
{
    for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().fontWeight() < QFont::Bold)
                return false;
    return true;
}

TEST(RichText, StylesToggleAndMixedBecomesSet)
{
    QTextEdit box;
    box.setHtml("uno <b>dos</b>");
    selectAll(box);
    EXPECT_TRUE(Edit_rtf("Negrita", &box));
    EXPECT_TRUE(allBold(box)) << "a mixed selection becomes bold";
    EXPECT_TRUE(Edit_rtf("Negrita", &box));
    // The selection was uniformly bold, so this second call clears it. Only the first fragment,
    // where "uno" stands, is read.
    EXPECT_FALSE(box.document()->begin().begin().fragment().charFormat().fontWeight() >= QFont::Bold);
    EXPECT_TRUE(Edit_rtf("Negrita", &box));
    EXPECT_TRUE(allBold(box));
    EXPECT_TRUE(Edit_rtf("Cursiva", &box));
    // With a selection, charFormat() describes the character just before the cursor position, here
    // the end of the text, not the whole selection.
    EXPECT_TRUE(box.textCursor().charFormat().fontItalic());
    EXPECT_TRUE(Edit_rtf("Cursiva", &box));
    EXPECT_FALSE(box.textCursor().charFormat().fontItalic());
    EXPECT_TRUE(Edit_rtf("Subrayado", &box));
    EXPECT_TRUE(box.textCursor().charFormat().fontUnderline());
}

TEST(RichText, IndentStepsOf250TwipsNotBelowZero)
{
    QTextEdit box;
    box.setPlainText("párrafo");
    QTextBlockFormat f = box.textCursor().blockFormat();
    // Margins are in pixels and the indent in twips, 15 to the pixel: 100 / 15 is about 6.67
    // pixels, which must read back as exactly 100.
    f.setLeftMargin(100.0 / 15);
    box.textCursor().setBlockFormat(f);
    EXPECT_EQ(paragraphIndentTwips(&box), 100);
    // One step down from 100 would give -150, so the result stops at 0, and the next call starts
    // from 0 and stays there.
    Edit_rtf("Disminuir", &box);
    EXPECT_EQ(paragraphIndentTwips(&box), 0);
    Edit_rtf("Disminuir", &box);
    EXPECT_EQ(paragraphIndentTwips(&box), 0);
    // Three steps up from 0 give 3 * 250 = 750.
    for (int i = 0; i < 3; ++i)
        Edit_rtf("Aumentar", &box);
    EXPECT_EQ(paragraphIndentTwips(&box), 750);
}

TEST(RichText, AlignmentOfEveryParagraphTouched)
{
    QTextEdit box;
    box.setPlainText("a\nb\nc");
    QTextCursor c(box.document());
    c.setPosition(0);
    // Each paragraph break takes one position: a is at 0, b at 2 and c at 4. Position 3 is the end
    // of b, so c stays outside the selection.
    c.setPosition(3, QTextCursor::KeepAnchor); // a and b
    box.setTextCursor(c);
    Edit_rtf("Derecha", &box);
    // The mask drops the vertical flags, leaving just the horizontal alignment to compare.
    EXPECT_EQ(box.document()->findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(box.document()->findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_NE(box.document()->findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    Edit_rtf("Centrar", &box);
    EXPECT_EQ(box.document()->findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
}

TEST(RichText, CerrarHidesAndUnknownActionsChangeNothing)
{
    QTextEdit box;
    box.setHtml("<b>x</b>y");
    const QString before = richText(&box);
    // The return value separates the two: false for Cerrar, true for an action that does nothing.
    EXPECT_FALSE(Edit_rtf("Cerrar", &box));
    EXPECT_TRUE(Edit_rtf("Viñetas", &box));
    EXPECT_EQ(richText(&box), before);
    EXPECT_EQ(plainText(&box), "xy");
    EXPECT_EQ(richTextActions().size(), 14);
}

TEST(RichText, CancelledFontDialogAppliesWhatItWasOpenedWith)
{
    QTextEdit box;
    box.setHtml("<span style=\"font-family:Liberation Sans; font-size:12pt\">uno <b>dos</b></span>");
    selectAll(box);
    // The answer is queued before the action that opens the dialog; the empty one plays the
    // cancel.
    scriptedSeams().expect("font", "");
    Edit_rtf("Fonts", &box);
    EXPECT_FALSE(allBold(box));
    // allBold being false would also hold if just "uno" were plain, so this loop checks that "dos"
    // lost its bold too.
    bool anyBold = false;
    for (auto it = box.document()->begin().begin(); !it.atEnd(); ++it)
        anyBold = anyBold || it.fragment().charFormat().fontWeight() >= QFont::Bold;
    EXPECT_FALSE(anyBold) << "a mixed weight opens the dialog as not bold";
}

TEST(RichText, ColourFromTheDialog)
{
    QTextEdit box;
    box.setPlainText("rojo");
    selectAll(box);
    scriptedSeams().expect("color", "#ff0000");
    Edit_rtf("Color", &box);
    EXPECT_EQ(box.document()->begin().begin().fragment().charFormat().foreground().color(), QColor(Qt::red));
    // Unlike the font dialog above, an empty answer here leaves the text as it was, still red.
    scriptedSeams().expect("color", "");
    Edit_rtf("Color", &box);
    EXPECT_EQ(box.document()->begin().begin().fragment().charFormat().foreground().color(), QColor(Qt::red));
}

} // namespace
