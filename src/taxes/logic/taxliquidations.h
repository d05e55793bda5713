#pragma once

// The tax liquidations (LIQUIMPU_PRIN) as they are kept: the book computed from the documents is
// stored with each document's place and its column amounts, a document liquidated once per type,
// and the annulment that frees the documents and later brings the liquidation back empty.
#include "core/decimal.h"

#include <QList>
#include <QPair>
#include <QString>

namespace velmor {

// Whether a type lists only the documents with a value in some column tax.
bool Libr_aco(const QString& type);

// The template a type prints into; "" when it names none.
QString Libr_pln(const QString& type);

// A document of the book as it is stored: its key, and the amount of each column it shows.
struct BookRow {
    QString document;
    QList<QPair<int, Decimal>> amounts; // column position, amount
};

// Inside the caller's save of "Nuevo" or "Abrir": the book of the liquidation (its number as
// typed) stored anew, its documents in their order. A document that another liquidation of the
// same type holds refuses it with `why`; false with `why` empty when a statement failed.
bool Liqi_grb(const QString& number, const QString& type, bool noFirstPage, const QList<BookRow>& rows, QString& why);

// Whether the liquidation is annulled.
bool Liqi_anu(const QString& number);

// Inside the caller's save of "Anular" or "Eliminar": an annulled liquidation comes back without
// its book; otherwise its documents and book are removed and it is annulled or deleted.
bool Liqi_baj(const QString& action, const QString& number);

} // namespace velmor
