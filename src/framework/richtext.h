#pragma once

#include <QString>
#include <QStringList>

class QTextEdit;

namespace velmor {

// The Tags of the rich-text toolbar, in order.
QStringList richTextActions();

// Applies a toolbar action to the box's selection (paragraph formats to the paragraphs it
// touches). Returns false for "Cerrar" (the toolbar hides), true otherwise. Unknown actions
// change nothing. Fonts and colours are asked through the dialog seams.
bool Edit_rtf(const QString& action, QTextEdit* box);

// The left indent of the paragraph at the cursor, in twips.
int paragraphIndentTwips(const QTextEdit* box);

// Rich text is kept as Qt rich text (HTML); its plain text comes from the document.
QString richText(const QTextEdit* box);
void setRichText(QTextEdit* box, const QString& html);
QString plainText(const QTextEdit* box);

} // namespace velmor
