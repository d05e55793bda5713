/*
 * Carries out the commands of a text-format bar on a rich-text box. Barr_rtf fills the bar and
 * sends its clicks to Edit_rtf, whose answer decides whether the bar stays in view. The font,
 * bold, italic and underline commands read the style the selection shares through styleOf and
 * write a partial format back through applyChar, while alignment and indent rewrite whole
 * paragraphs through eachBlock. Nothing is remembered between calls: text, formats and selection
 * live in the QTextEdit and its document. Indents are counted in twips here but stored by Qt as
 * pixel margins, so they are converted on the way in and out.
 */
#include "framework/richtext.h"

#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/seams.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>

#include <algorithm>
#include <cmath>

namespace velmor {

namespace {

constexpr double IndentStepTwips = 250;

// What the whole selection shares; a mixed style counts as off, a mixed font as none.
struct SelectionStyle {
    // The flags start true because styleOf narrows them with "and", one fragment after another; a
    // single fragment without the style turns its flag off for good.
    bool bold = true, italic = true, underline = true, strike = true;
    QString family;
    double size = 0;
};

// Walks the text fragments under the selection, each a run of one format, and keeps what they
// agree on. An empty family or a size of 0 means the fragments differ, and chooseFont relies on
// those two values.
SelectionStyle styleOf(const QTextCursor& selection)
{
    SelectionStyle s;
    // With nothing selected there are no fragments to compare, so the format at the cursor answers
    // alone.
    if (!selection.hasSelection()) {
        const QTextCharFormat f = selection.charFormat();
        s.bold = f.fontWeight() >= QFont::Bold;
        s.italic = f.fontItalic();
        s.underline = f.fontUnderline();
        s.strike = f.fontStrikeOut();
        s.family = f.font().family();
        s.size = f.font().pointSizeF();
        return s;
    }
    const int start = selection.selectionStart(), end = selection.selectionEnd();
    bool first = true;
    QTextDocument* doc = selection.document();
    for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() <= end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            // Fragments that merely touch the selection do not count. With a selection from 5 to
            // 9, a fragment at 2 of length 3 ends at 5 and is skipped, and so is one that begins
            // at 9.
            if (frag.position() + frag.length() <= start || frag.position() >= end)
                continue;
            const QTextCharFormat f = frag.charFormat();
            const QFont font = f.font();
            s.bold = s.bold && f.fontWeight() >= QFont::Bold;
            s.italic = s.italic && f.fontItalic();
            s.underline = s.underline && f.fontUnderline();
            s.strike = s.strike && f.fontStrikeOut();
            // The first fragment sets the family and size to compare with. A size once cleared
            // stays cleared: sizes 10, 12, 10 give 10, then 0, and 0 again because 0 differs from
            // 10.
            if (first) {
                s.family = font.family();
                s.size = font.pointSizeF();
                first = false;
            } else {
                if (s.family != font.family())
                    s.family.clear();
                if (s.size != font.pointSizeF())
                    s.size = 0;
            }
        }
    }
    // No fragment was counted, as when just the break between two empty paragraphs is selected.
    // The flags would still be true from their start values, so they are put off.
    if (first)
        s.bold = s.italic = s.underline = s.strike = false;
    return s;
}

// Merging changes just the properties set in `f`, so making text bold leaves its colour and size
// alone. Without a selection, the merge into the current format is what makes the next typed text
// take the style.
void applyChar(QTextEdit* box, const QTextCharFormat& f)
{
    QTextCursor c = box->textCursor();
    if (c.hasSelection())
        c.mergeCharFormat(f);
    box->mergeCurrentCharFormat(f);
}

// Runs over every paragraph the selection touches.
template <typename F>
void eachBlock(QTextEdit* box, F change)
{
    // textCursor() gives a copy, and each paragraph is changed through a cursor of its own, so the
    // user's selection stays as it was.
    const QTextCursor c = box->textCursor();
    QTextDocument* doc = box->document();
    // A selection that ends at the very start of a paragraph still touches it, and that paragraph
    // is changed too.
    const QTextBlock last = doc->findBlock(c.selectionEnd());
    for (QTextBlock b = doc->findBlock(c.selectionStart()); b.isValid(); b = b.next()) {
        QTextCursor bc(b);
        // setBlockFormat replaces the whole format, so the change is made on a copy of the
        // paragraph's own; starting from an empty format would lose its other properties.
        QTextBlockFormat f = b.blockFormat();
        change(f);
        bc.setBlockFormat(f);
        if (b == last)
            break;
    }
}

void alignTo(QTextEdit* box, Qt::Alignment a)
{
    eachBlock(box, [a](QTextBlockFormat& f) { f.setAlignment(a); });
}

void indentBy(QTextEdit* box, double twips)
{
    eachBlock(box, [twips](QTextBlockFormat& f) {
        // The step is added in twips and the sum stops at zero: a margin of 100 twips less 250
        // gives 0, not -150. Each paragraph moves from its own margin, so different indents stay
        // different until they reach zero.
        const double now = f.leftMargin() * TwipsPerPixel;
        f.setLeftMargin(std::max(0.0, now + twips) / TwipsPerPixel);
    });
}

void chooseFont(QTextEdit* box)
{
    const SelectionStyle s = styleOf(box->textCursor());
    // A family or size the selection does not share is left at the application's default font, so
    // that the dialog has something to open with.
    QFont initial;
    if (!s.family.isEmpty())
        initial.setFamily(s.family);
    if (s.size > 0)
        initial.setPointSizeF(s.size);
    initial.setBold(s.bold);
    initial.setItalic(s.italic);
    initial.setUnderline(s.underline);
    initial.setStrikeOut(s.strike);
    bool ok = false;
    QFont chosen = seams().chooseFont(initial, &ok);
    // A cancelled dialog still applies what it was opened with.
    if (!ok)
        chosen = initial;
    QTextCharFormat f;
    // After a cancel, family and size are written only when the whole selection shared them;
    // otherwise text in several fonts would all take the default one. After an accepted dialog
    // both are written everywhere.
    if (!s.family.isEmpty() || ok)
        f.setFontFamilies({chosen.family()});
    if (s.size > 0 || ok)
        f.setFontPointSize(chosen.pointSizeF());
    // The weight is reduced to bold or normal, the two states that the Negrita button switches
    // between.
    f.setFontWeight(chosen.bold() ? QFont::Bold : QFont::Normal);
    f.setFontItalic(chosen.italic());
    f.setFontUnderline(chosen.underline());
    f.setFontStrikeOut(chosen.strikeOut());
    applyChar(box, f);
}

void chooseColour(QTextEdit* box)
{
    bool ok = false;
    // The dialog opens on the colour at the cursor, even when the selection holds several. Unlike
    // chooseFont, a cancel leaves the text untouched.
    const QColor chosen = seams().chooseColor(box->textCursor().charFormat().foreground().color(), &ok);
    if (!ok)
        return;
    QTextCharFormat f;
    f.setForeground(chosen);
    applyChar(box, f);
}

} // namespace

// Edit_rtf matches these tags by text, so a new button needs an entry here and a branch there;
// without the branch a click on it does nothing.
QStringList richTextActions()
{
    return {Act::Cortar, Act::Copiar,    Act::Pegar,   Act::Fonts,   Act::Negrita,   Act::Cursiva,  Act::Subrayado,
            Act::Color,  Act::Izquierda, Act::Centrar, Act::Derecha, Act::Disminuir, Act::Aumentar, Act::Cerrar};
}

bool Edit_rtf(const QString& action, QTextEdit* box)
{
    // Tested before the box, so that closing answers false even when there is no box to edit.
    if (action == QLatin1String("Cerrar"))
        return false;
    if (!box)
        return true;
    if (action == QLatin1String("Cortar"))
        box->cut();
    else if (action == QLatin1String("Copiar"))
        box->copy();
    else if (action == QLatin1String("Pegar"))
        box->paste();
    else if (action == QLatin1String("Fonts"))
        chooseFont(box);
    else if (action == QLatin1String("Negrita")) {
        // A mixed selection becomes bold: only a wholly bold one turns plain.
        QTextCharFormat f;
        f.setFontWeight(styleOf(box->textCursor()).bold ? QFont::Normal : QFont::Bold);
        applyChar(box, f);
    } else if (action == QLatin1String("Cursiva")) {
        QTextCharFormat f;
        // The same rule as for bold: a partly italic selection reads as not italic and becomes
        // wholly italic.
        f.setFontItalic(!styleOf(box->textCursor()).italic);
        applyChar(box, f);
    } else if (action == QLatin1String("Subrayado")) {
        QTextCharFormat f;
        f.setFontUnderline(!styleOf(box->textCursor()).underline);
        applyChar(box, f);
    } else if (action == QLatin1String("Color"))
        chooseColour(box);
    else if (action == QLatin1String("Izquierda"))
        alignTo(box, Qt::AlignLeft);
    else if (action == QLatin1String("Centrar"))
        alignTo(box, Qt::AlignHCenter);
    else if (action == QLatin1String("Derecha"))
        alignTo(box, Qt::AlignRight);
    else if (action == QLatin1String("Disminuir"))
        indentBy(box, -IndentStepTwips);
    else if (action == QLatin1String("Aumentar"))
        indentBy(box, IndentStepTwips);
    return true;
}

int paragraphIndentTwips(const QTextEdit* box)
{
    // Rounded, not cut, because the division in indentBy can leave a fraction: a margin that
    // converts back to 249.99 twips must read as 250. Without a box the indent is 0.
    return box ? int(std::lround(box->textCursor().blockFormat().leftMargin() * TwipsPerPixel)) : 0;
}

void Barr_rtf(QToolBar* bar, QTextEdit* box)
{
    Arma_txt(bar, richTextActions());
    bar->hide();
    // The custom policy makes the right button emit a signal in place of opening the editor's own
    // menu; the connection below depends on it.
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    // isHidden() tells whether the bar itself was hidden. isVisible() would also be false while
    // the window around it is not shown, and the toggle would then go the wrong way.
    QObject::connect(box, &QWidget::customContextMenuRequested, bar, [bar] { bar->setVisible(bar->isHidden()); });
    // Qt drops both connections when either the bar or the box is destroyed, so the captured
    // pointers are not used after that.
    QObject::connect(bar, &QToolBar::actionTriggered, box,
                     [bar, box](QAction* a) { bar->setVisible(Edit_rtf(a->data().toString(), box)); });
}

QString richText(const QTextEdit* box) { return box ? box->toHtml() : QString(); }

void setRichText(QTextEdit* box, const QString& html)
{
    // setHtml replaces the whole content and clears the undo history, so the user cannot undo back
    // to the former text.
    if (box)
        box->setHtml(html);
}

// Paragraph breaks come out as newlines and non-breaking spaces as ordinary ones.
QString plainText(const QTextEdit* box) { return box ? box->document()->toPlainText() : QString(); }

} // namespace velmor
