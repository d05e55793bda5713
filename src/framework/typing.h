#pragma once

// What typing into a control means everywhere, whichever window holds it.
#include <QChar>
#include <QString>
#include <QStringList>

class QEvent;
class QLineEdit;
class QWidget;

namespace velmor {

// The characters typing appends to a cell or a list item's text: codes `first` (32 or above) to
// `last`, 32 to 209 unless the column takes a narrower range (a name up to "Z"), and every
// Spanish letter, in either case, wherever it stands.
bool typeable(QChar c, char16_t first = 32, char16_t last = 209);

// Key press: the upper-case form of a typed character (every Spanish letter), by the one rule
// stored texts follow (upperLetters).
QString Mayu_tec(const QString& typed);
// A box declared to keep what is typed (paths, mail addresses, passwords): the keys typed into
// it are not upper-cased.
void keepCase(QWidget* box);
bool keepsCase(const QWidget* box);
// A focus-out event that is the user leaving the control: a message box, a menu or another
// window taking the keyboard for a while is none, and runs no leave check.
bool leftByUser(const QEvent* e);
// A paste into the box whose result would be longer than the box takes: the box would cut it
// without a word. The user is told, the box keeps its text and the clipboard its own, and true is
// returned (the paste is not to be done). Typing is not concerned.
bool Pega_lar(QLineEdit* box);
// A paste into the box as the user gives it: refused as Pega_lar tells, else the clipboard's text
// inserted upper-cased, as typing gives it. False when the box's own paste is to run instead (a
// box that keeps the case, a date's or a combo's own line, a box read only).
bool Pega_txt(QLineEdit* box);
// The box's maximum length; a short box is made only as wide as its text.
void Long_txt(QLineEdit* box, int maxLength);
// A text the program writes into a box (a cell opened in a panel, a value read), kept whole: a box
// that takes fewer characters holds it all the same until the user shortens it to what the box
// takes, and a panel's accept refuses it unless the column the box holds takes it (Long_ent).
// Qt's own setText would cut it without a word.
void Text_box(QLineEdit* box, const QString& text);
// What the box takes, also while it holds a longer text the program wrote (Text_box).
int boxLength(const QLineEdit* box);
// The column of a table the box holds (Long_box names it): what the box keeps is judged by the
// column, whatever it takes typed (a box narrowed by Narr_box, a number shown through a mask).
void holdColumn(QLineEdit* box, const QString& table, const QString& column);
// The table and the column the box holds; empty for a box that names none.
QStringList heldColumn(const QLineEdit* box);
// Why the box cannot keep the text it holds ("" when it can), told under `caption`: a box that
// holds a column refuses only what the column cannot hold, a text longer than the column ("<caption>
// no Puede Tener Más de N Caracteres !!") or a number outside its range ("<caption> Está Fuera de
// Rango !!") whatever the length of the text showing it, a text that reads as no number being the
// form's own reading to tell; any other box, a text longer than it takes (boxLength).
QString keepRefusal(const QLineEdit* box, const QString& caption);

} // namespace velmor
