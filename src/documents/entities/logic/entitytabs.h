#pragma once

// Statements and texts of the entity form's side tabs that need no windows: the history lists
// and the document number shown.
#include <QString>

namespace velmor::documents {

// The history list of an entity for the tab key ("C" documents, "A" article lines, "V" values),
// newest first, limited to what the user may see; empty for another key.
QString Hist_sql(const QString& tab, int user, const QString& type, const QString& code);
// The column spec of the tab's list; empty for another key.
QString Hist_cols(const QString& tab);
// The number as the lists show it: point of issue, "-", number; the number alone without a point.
QString Hist_num(const QString& point, const QString& number);

} // namespace velmor::documents
