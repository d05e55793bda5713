#pragma once

// The cheques of a cheque book: one value a cheque number, of the book's value type and bank
// account, waiting in the state "Q" with no movement until a document issues it.
#include <QString>

namespace velmor {

struct ChequeBook {
    QString code;    // cheq_che
    int type = 0;    // tval_rgt
    int account = 0; // enti_rgt of the bank account
    long long first = 0, last = 0;
};

// The widest range a book takes: at most 1001 cheques.
constexpr long long ChequeRangeMax = 1000;
// Whether the last number may follow the first (neither negative, at most ChequeRangeMax apart).
bool Cheq_rng(long long first, long long last);

// A value of the type and account whose number lies in the range, however it came (a book or a
// document). Numbers that are not whole numbers take no part.
bool Cheq_sup(const ChequeBook& book);
// An issued cheque of the book the range or the type would leave out.
bool Cheq_exc(const ChequeBook& book);

// The book's cheques made again for its range, inside the caller's transaction: every number
// that no other cheque holds for the type and account gets an unissued cheque, numbered on from
// the issued ones. An unissued cheque that already stands so is kept with its key, the others
// are deleted; issued cheques and cheques annulled one by one stay as they are, with their keys.
// Returns "" when done, else the refusal to tell (a statement failed: "-").
QString Cheq_grb(const ChequeBook& book);

} // namespace velmor
