#pragma once

// What the document form reads of its area and the small rules of its frame that need no
// widgets: the area's configuration row, its types and reports, the automatic action of an
// opener, the packing of the article panel's second row, and the header data fields' values.
#include "core/decimal.h"

#include <QHash>
#include <QList>
#include <QString>

namespace velmor::docarea {

// The configuration row of an area: AREATCOM_PRIN with its AREATCOM_OBJE row.
struct AreaRow {
    bool found = false;
    QString name;       // nomb_atc
    QString actions;    // acci_atc
    QString keys;       // clav_atc
    QString tabs;       // pant_atc
    QString entityType; // tent_atc_habi
    // Every flag column by its lower-case name; a Null flag reads 0.
    QHash<QString, int> flags;
    bool flag(const QString& column) const { return flags.value(column.toLower()) != 0; }
};
AreaRow Area_lee(const QString& area);

// The area's defaults for the header when an action is set: its entity type and its type.
struct AreaDefaults {
    QString entityType;
    QString typeKey;  // tcom_rgt, "" when the area has none
    QString typeCode; // tcom_tcm
    bool perPoint = false;
};
AreaDefaults Area_def(const QString& area);
// The code of the area's default type ("" when it has none).
QString Area_tcom(const QString& area);

// The area's types that are not cancelled, by name, each shown as its code, two blanks, its name.
QString Tcom_sql(const QString& area);
// The reports of the area the user may run, granted to the user or to a group of the user.
QString Info_sql(const QString& area, const QString& userKey);

// Whether a comma-terminated word list holds the word (given with its comma).
bool hasWord(const QString& list, const QString& word);
// Whether the area's action list allows a command-bar word (compared upper case).
bool allows(const QString& actions, const QString& word);
// The action an opener asked for with "AUTO(" + action + ")"; "" for any other tag.
QString autoAction(const QString& tag);

// An article-line field the area governs: its column stem, the frame of the entry panel, its
// input boxes and the grid column hidden with it (-1: the column stays).
struct LineField {
    const char* stem;
    int frame;
    QList<int> boxes;
    int column;
};
const QList<LineField>& lineFields();
// The frames of the panel's second row, left to right.
const QList<int>& secondRow();
// The new left edges of a row of frames: each frame moves left by the widths of the hidden frames
// before it plus the gap after each of them.
QList<int> Pack_row(const QList<int>& lefts, const QList<int>& widths, const QList<bool>& shown, int gap);

// The clearing hours, as the box read them whole, rounded down to whole days of 24 hours.
QString Clea_val(const Decimal& hours);
// The discount percentage, as the box read it whole, capped at 100, in "##0.00".
QString Desc_val(const Decimal& percent);

// A document's code: type, number, point of issue and, when the area's key holds "ENT,", the
// entity, run together.
QString Comp_com(const QString& type, const QString& number, const QString& point, const QString& entity,
                 const QString& keys);
// The key of the saved document of a branch and code; 0 when there is none.
int Comp_rgt(const QString& branch, const QString& code);
// The key of an article by its code; 0 when there is none.
int Arti_rgt(const QString& code);

} // namespace velmor::docarea
