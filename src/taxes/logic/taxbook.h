#pragma once

// The tax book of a liquidation type: the statements that select the documents of a period,
// sum each column's taxes per document (converted and signed line by line, rounded to cents per
// line), give the totals row and the summary by VAT condition and tax.
#include <QList>
#include <QPair>
#include <QString>

namespace velmor {

// A column of a liquidation type, by its place among the type's columns (1 to n).
struct BookColumn {
    int position = 0;
    QString title;
    int width = 0;
    bool rate = false;                    // values as stored, neither converted nor signed
    QList<QPair<QString, QString>> taxes; // tax code, origin "I", "B" or "A"
};

// The columns of a type (its code as typed), in position order.
QList<BookColumn> Libr_col(const QString& type);

// What the book selects. Texts are plain values; the statements quote them.
struct BookSelection {
    QString type;         // the liquidation type's code
    QString number;       // the liquidation shown: its own documents are not excluded
    QString branch;       // "" for every branch
    QString point;        // "" for every point of sale
    QString from, to;     // "yyyyMMdd"
    bool bounded = false; // only documents with a value in some column tax
};

// One row per document: key, code, date, type, point, number, entity (or "**ANULADO**"), VAT
// condition and tax id, the total, then c1..cn; ordered by date and key.
QString Libr_det(const BookSelection& s, const QList<BookColumn>& columns);
// One row: the sums of the columns over the selection; rates count as 0.
QString Libr_tot(const BookSelection& s, const QList<BookColumn>& columns);
// One row per VAT condition and tax: the condition, the tax's name, then c1..cn.
QString Libr_res(const BookSelection& s, const QList<BookColumn>& columns);

// The stored book of a liquidation: the same first nine fields as Libr_det, with the stored
// amounts of positions 1..n.
QString Libr_grb(const QString& number, int columns);

} // namespace velmor
