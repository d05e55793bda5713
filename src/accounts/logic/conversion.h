#pragma once

// How every view of the current accounts takes a document's amount into the local currency: one
// rate, one rounding, so that what a view sums is what it shows, and how it shows the amount.
#include "core/decimal.h"

#include <QString>
#include <QVariant>

namespace velmor::accounts {

struct Conversion {
    bool unified = true;      // "<UNIFICADA>": every currency, converted; else one currency as it stands
    bool storedParity = true; // "Hist.": the parity stored with the document; else today's
    QString local;            // the session's local currency; empty: the environment's own
};

// The columns of a source that carry an amount's currency and its stored parity.
struct Priced {
    QString currency;
    QString parity;
};

// The rate an amount of `source` is converted by: 1 in the local currency or without one, its
// parity otherwise, Null when it has none; "1" when one currency is chosen.
QString Conv_par(const Conversion& c, const Priced& source);
QString Conv_imp(const Conversion& c, const QString& amount, const Priced& source);

// The rate a document of `documents` (a source with mone_coi and pari_coi) is converted by: 1 in
// the local currency or without one, its parity otherwise, Null when it has none; "1" when one
// currency is chosen.
QString Conv_par(const Conversion& c, const QString& documents);
// The amount as the view shows it: times the rate, rounded once to cents half away from zero;
// Null when the document has no rate, so that it is never summed as it stands.
QString Conv_imp(const Conversion& c, const QString& amount, const QString& documents);
// The designation of a document without a rate, else Null: what a sum leaves out is told.
QString Conv_sinp(const Conversion& c, const QString& documents, const QString& designation);

// A whole document's amount as every view shows it: the sum of its due items, each converted and
// rounded as the pending views round it, so that a document and its items never differ by a
// cent; a document without due items, its total converted. At a rate of 1 the total stands for
// its items, which the save holds to it. The statement joins Conv_djn after the sources of
// `documents` (which carries tota_coi, mone_coi and pari_coi; `key` is the document's key and
// `sign` its account sign), `everyEntity` when it reads the documents of every entity, and shows
// Conv_doc.
QString Conv_djn(const Conversion& c, const QString& documents, const QString& key, const QString& sign,
                 bool everyEntity);
QString Conv_doc(const Conversion& c, const QString& documents, const QString& sign);

// An application (`row`, a COMPRELA_VENC source) to a due item of a document in `documents` with
// the account sign `sign`, converted as every view takes it off the item: on its own, at the
// item's rate. The row by which an application document takes off the due item of the document
// that pays (a receipt, a payment order) is converted as the sum of the document's other rows,
// so that what the payment takes off its own item is what the items it paid lost, cent for cent.
QString Conv_apl(const Conversion& c, const QString& row, const QString& documents, const QString& sign);
// What is still pending on a due item (`items`, a source with comp_rgt, item_coc and impo_coc, of
// a document in `documents` with the account sign `sign`) as every view shows it: the item
// converted, less each application to it converted (Conv_apl), so that the pending items of an
// entity add up to its statement after any applications; Null without a rate. The statement
// joins Conv_pjn after the sources of `items`, `documents` and `sign`, `everyEntity` when it reads
// the items of every entity, which reads the item's applications once, those of documents dated
// up to `date` when one is given (a Lite_fch literal), and shows Conv_pen, or Conv_prw for what is
// pending in the item's own currency.
QString Conv_pjn(const Conversion& c, const QString& documents, const QString& items, const QString& sign,
                 bool everyEntity, const QString& date = {});
QString Conv_pen(const Conversion& c, const QString& documents, const QString& items, const QString& sign);
QString Conv_prw(const QString& items, const QString& sign);
// Whether the due item is still pending in some currency: its own, or converted.
QString Conv_pnz(const Conversion& c, const QString& documents, const QString& items, const QString& sign);

// The same over COMPROBA_VIEW, the source of the balances, due dates and listings, which read
// every entity.
QString Conv_vimp(const Conversion& c, const QString& amount);
QString Conv_vdjn(const Conversion& c, bool everyEntity);
QString Conv_vdoc(const Conversion& c);
QString Conv_vsinp(const Conversion& c);
QString Conv_vpjn(const Conversion& c);
QString Conv_vpen(const Conversion& c);
QString Conv_vpnz(const Conversion& c);

// The amount mask of the account views.
inline const QString AmountMask = QStringLiteral("###,###,##0.00");

// A converted amount as the statement gave it: already rounded there, read exact.
Decimal Conv_val(const QVariant& column);
// An amount as every view of the accounts writes it (AmountMask).
QString Conv_txt(const Decimal& amount);
// The same, the empty text for 0.
QString Conv_cel(const Decimal& amount);

} // namespace velmor::accounts
