#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace velmor {

// How an entry of the search catalogue uses the caller's filter.
enum class SearchFilter {
    None,         // the filter plays no part
    Required,     // the column must equal the filter; an empty filter lists nothing
    WhenNotEmpty, // the condition is added only for a non-empty filter
    Special,      // the entry's own rule (articles, documents, data types)
};

struct SearchColumn {
    QString heading;
    int twips = 0;
    char align = 'L'; // 'L', 'R' or 'C'
};

// One built-in search: what the window shows for a search code and the statement that finds
// the rows once a phrase is typed. Columns and tables are written with the aliases of `rows`.
struct SearchEntry {
    QString code;
    QString title;
    QList<SearchColumn> layout;
    QString columns; // the select list; the first column is what the pick returns
    QString rows;    // the from clause with its joins
    // The columns the pattern is looked for in (none: the phrase plays no part); an item holding
    // "%1" is a whole condition in which %1 stands for the pattern.
    QStringList phrase;
    SearchFilter filter = SearchFilter::None;
    QString filterColumn;
    QString cancelled; // the anul column of the searched table; empty when cancelled rows are listed
    QString order;
    // A table of many rows: the matching rows are gathered first, each phrase column through its
    // own index, and only then ordered, so that the server does not walk the whole order to find
    // them. Its columns must then have distinct names.
    bool large = false;
};

// The whole catalogue, and one entry by its exact code (nullptr when the code is none).
const QList<SearchEntry>& searchCatalogue();
const SearchEntry* searchEntry(const QString& code);

// The words that replace "INFORMACIÓN" in the caption; two entries depend on the filter.
QString searchTitle(const SearchEntry& entry, const QString& filter);
// The list-view column spec of a layout (110 twips per heading character, 45 per blank).
QString layoutSpec(const QList<SearchColumn>& layout);
// The three columns shown when neither a code nor a layout is given.
QList<SearchColumn> defaultLayout();
QString defaultLayoutSpec();

// A search code holding "|" is a column layout given with a template.
bool isLayoutCode(const QString& code);
// A filter holding "SELECT" in any letter case is an SQL template.
bool isTemplateFilter(const QString& filter);

// The LIKE pattern of a typed phrase (escape character "\"): "*" stands for any run of
// characters, while "%", "_" and "\" typed by the user are themselves; with `anywhere` the phrase
// may stand anywhere in the value, otherwise the value begins with it. An empty phrase matches
// every value.
QString searchPattern(const QString& typed, bool anywhere);
// What the phrase box shows after a search: the phrase without its wildcards.
QString shownPhrase(const QString& typed);

// What the statements read of the session.
struct SearchSession {
    QString branch;                // the user's branch (documents)
    QString entityFormat = "0000"; // its length is the length of an entity code
    QString level;                 // the user's access level
    QString userKey;               // the user's key
};

// A statement with its bound values: $1 is always the pattern.
struct SearchStatement {
    QString sql; // empty: nothing is listed
    QList<QVariant> params;
};

// The statement of a catalogue entry for the filter and the pattern. With `onlyCancelled` the
// searched table's rows are its cancelled ones instead of its live ones.
SearchStatement searchStatement(const SearchEntry& entry, const QString& filter, const QString& pattern,
                                bool onlyCancelled, const SearchSession& session);
// The statement of a caller's template: every "#tecl#" (any letter case) is the pattern. With
// `onlyCancelled` the condition "anul is Null" of the template's main table (the first one read)
// is turned round; the conditions on the tables it joins stay as they are.
SearchStatement templateStatement(const QString& templ, const QString& pattern, bool onlyCancelled);

} // namespace velmor
