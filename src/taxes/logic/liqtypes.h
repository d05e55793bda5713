#pragma once

// The types of tax liquidation (TIPOLIQI_PRIN) as they are kept: the document types a book
// gathers with their signs, its columns, and the taxes of each column with the part of the tax
// line each takes. A column's taxes travel as one text of entries of four characters of code,
// the origin ("I", "B" or "A") and ",".
#include <QList>
#include <QString>
#include <QVariant>

namespace velmor {

// Characters of one entry of a column's taxes.
constexpr int TaxEntry = 6;

// An active document type with a tax category, by name, and whether the type gathers it and
// with which sign (1 or -1; 0 when it does not).
struct TypeDocument {
    QString key;
    QString name;
    bool taken = false;
    int sign = 0;
};
QList<TypeDocument> Tlqi_tco(const QString& type);

// The active taxes, by name: code and name.
struct TypeTax {
    QString code;
    QString name;
};
QList<TypeTax> Tlqi_imp();

// A stored column of a type: its place as stored, its title, width and rate mark ("1" or "").
struct TypeColumn {
    QVariant position;
    QString title;
    QString width;
    QString mark;
};
QList<TypeColumn> Tlqi_col(const QString& type);

// The taxes of a type's columns in their sequence: each column's place and one entry.
struct TypeColumnTax {
    QVariant position;
    QString entry;
};
QList<TypeColumnTax> Tlqi_cim(const QString& type);

// A type as its own statements write it: the document types checked with their signs, and the
// titled columns by their place (1 to 16) with their width, mark and taxes.
struct TypeLayout {
    struct Document {
        QString key;
        QString sign;
    };
    struct Column {
        int position = 0;
        QString title;
        QString width;
        bool rate = false;
        QString taxes;
    };
    QList<Document> documents;
    QList<Column> columns;
};

// Inside the caller's save: the type's (its code as typed) documents, columns and taxes written anew.
bool Tlqi_grb(const QString& type, const TypeLayout& layout);

} // namespace velmor
