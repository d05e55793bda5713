#pragma once

// The characteristics an entity or an article may choose, with their options, and the writing
// of the options chosen.
#include <QString>

namespace velmor {

enum class CharacteristicArea { Entity, Article, Account };

// Every option of the area's characteristics (orden 0), each option the record chose directly
// after it (orden 1, with its text), characteristics by name, options by display order and name.
// An entity is named by its type and code, an article or an account by its code (the type is not
// used).
QString Cara_sql(CharacteristicArea area, const QString& type, const QString& code);
// Removes the record's chosen options, so that the writer's rows are all it keeps.
QString Cara_del(CharacteristicArea area, int key);
// One chosen option: its text normalised, Null when nothing remains. A text longer than its column
// is refused before the save (CharacteristicsTabs::Cara_ref), never cut here.
QString Cara_ins(CharacteristicArea area, int key, int option, const QString& text);
// The table of the area's chosen options and its column of their texts.
QString Cara_tbl(CharacteristicArea area);
QString Cara_col(CharacteristicArea area);

} // namespace velmor
