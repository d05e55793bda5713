#pragma once

// The look-ups the document type form makes of masters kept by other forms: accounts (the chart's
// own look-up), article types and articles.
#include "lookups/accountlookup.h"

#include <QString>

class QLineEdit;

namespace velmor {

class Recordset;

// An article type, within the area when one is given.
QString Tart_fnc(QLineEdit* box, const QString& area, const QString& flag);
// An article, within the article type when one is given, by its code, its alternate code, the
// beginning of its name or the entity's own code (`entity` its key, 0 for none). A refusal of
// the server is shown and gives ""; otherwise the article's code is written into the box, its
// alerts are offered, a replaced article offers its replacements, and the name is returned.
// With an empty flag it is the article form's check of its own code: another article that has
// it as an alternate code is warned about, and the code is returned unless it is blank.
QString Arti_fnc(QLineEdit* box, const QString& type, const QString& flag, int entity = 0);
// The same checks on an article row the caller has read (the pricing function's row, with its
// arti_art, arti_rgt, nomb_art, item_arv, reem_ear and erro_art): "" at its end, on a refusal, or
// when a replacement is taken; then the focus goes back so that the replacement is checked in turn.
QString Arti_cnt(QLineEdit* box, const Recordset& row);

} // namespace velmor
