#pragma once

// The settings of a document area: the word lists kept in one text column each (the key parts,
// the tabs and the actions a document of the area shows) and the flags of its article-line
// fields.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace velmor::docareas {

// One word of a list: the word with its comma, the check box that stands for it, its caption.
struct Word {
    const char* word;
    const char* box;
    const char* caption;
};
// The lists in the fixed order they are written in.
const QList<Word>& keyWords();    // clav_atc
const QList<Word>& tabWords();    // pant_atc
const QList<Word>& actionWords(); // acci_atc

// The words ticked, in the list's fixed order, run together; "" when none is.
QString Word_lst(const QList<Word>& words, const QSet<QString>& ticked);
// Whether the stored list holds the word (with its comma); a Null or empty list holds none.
bool Word_has(const QString& stored, const QString& word);

// The article-line fields of the document entry, each with four flags.
struct LineField {
    const char* field; // the column part: arti_ato_<field>_<flag>
    const char* caption;
    int visi, foco, modi, obli; // what a new area starts with
};
// In the order the flags are read and written.
const QList<LineField>& lineFields();
// The four flags of a field, in the order they are written.
const QStringList& lineFlags(); // visi, foco, modi, obli

// The header components written by the area form, in the order they are written.
struct Component {
    const char* column;
    const char* box;
    const char* caption;
};
const QList<Component>& components();

} // namespace velmor::docareas
