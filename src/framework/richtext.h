#pragma once

#include <QString>
#include <QStringList>

class QTextEdit;
class QToolBar;

namespace velmor {

// The Tags of the rich-text toolbar, in order.
QStringList richTextActions();

// Applies a toolbar action to the box's selection (paragraph formats to the paragraphs it
// touches). Returns false for "Cerrar" (the toolbar hides), true otherwise. Unknown actions
// change nothing. Fonts and colours are asked through the dialog seams.
bool Edit_rtf(const QString& action, QTextEdit* box);

// Barr_rtf: the hidden text-format bar of a rich-text box. The right mouse button on the box
// shows or hides it; its buttons run Edit_rtf on the box, "Cerrar" hiding the bar.
void Barr_rtf(QToolBar* bar, QTextEdit* box);

// The left indent of the paragraph at the cursor, in twips.
int paragraphIndentTwips(const QTextEdit* box);

// Rich text is kept as Qt rich text (HTML); its plain text comes from the document.
QString richText(const QTextEdit* box);
void setRichText(QTextEdit* box, const QString& html);
QString plainText(const QTextEdit* box);

} // namespace velmor
