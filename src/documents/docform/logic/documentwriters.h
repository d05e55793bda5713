#pragma once

// The writers of a commercial document's parts. Each sends the rows of its part, as the form's
// grids and lists hold them, to the server inside the save lock's transaction; most as row
// packets ("{f1|f2}{f1|f2}"), read by the server's procedures field by field.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmor::docwriters {

// A grid or list as the writers read it: its data rows in order (no heading row), each the
// cells' texts by column; a list item holds its text in column 0 and sub-item n in column n.
using Rows = QList<QStringList>;

// The cell of a row, "" beyond its last column.
QString Cell(const QStringList& row, int column);

// Field forms of a packet. None lets "{", "|" or "}" through: they would split the field.
QString Pqt_rgt(const QString& text);    // key: digits, or Null for 0 / empty
QString Pqt_num(const QString& text);    // number with "." and its sign; empty gives 0
QString Pqt_fch(const QDate& date);      // yyyymmdd; empty for no date or a year before 1900
QString Pqt_fch(const QString& text);    // the same, from a date as typed (dd/mm/yyyy or ISO)
QString Pqt_nrm(const QString& text);    // the text upper-cased, trailing blanks cut, as Pqt_cel
QString Pqt_cel(const QString& text);    // the text as typed, its packet marks escaped (Pqt reads it back)
QString Pqt_trz(const QString& batches); // a line's lots ("[key<tab>code<tab>quantity]..."), as a packet in a field
QString Pqt_row(const QStringList& fields);

// Packets are sent once they pass this length, before the row that follows.
constexpr int kPacketLimit = 1900;

// The packets of the parts, as the writers send them (split where a writer splits).
QStringList Pqt_art(const Rows& articles);
QString Pqt_ven(const Rows& dueDates, const QString& area, const Rows& values, const QDate& documentDate);
QString Pqt_rel(const Rows& related);
QString Pqt_apl(const Rows& applications);
QString Pqt_imp(const Rows& taxes);
QStringList Pqt_val(const Rows& values, const QString& area, const QString& entityType, const QString& entityCode,
                    const Rows& articles, const Rows& taxes, const QString& currency);

// The writers. True when every statement succeeded (a failure was shown and fails the save's
// transaction). An empty grid or list sends nothing.
bool Grab_art(const Rows& articles, int key, bool updatePrices, const QString& primaryState);
bool Grab_exi(const Rows& articles, const QString& primaryState, const QString& secondaryState,
              const QDate& documentDate, int key, int typeKey);
bool Grab_val(const Rows& values, const QString& area, const QString& entityType, const QString& entityCode,
              const Rows& articles, const Rows& taxes, const QString& currency, int key);
bool Grab_ven(const Rows& dueDates, const QString& area, const Rows& values, const QDate& documentDate, int key);
bool Grab_rel(const Rows& related, int key);
bool Grab_vou(const Rows& vouchers, int key);
bool Grab_apl(const Rows& applications, int key);
// Why the applications stored under the document `key` may not stand, read after they were
// written and inside the save lock, so that what another workstation applied or cancelled
// meanwhile counts: each due item they apply exists in a valid document and takes between zero
// and what was pending on it, on the side of its pending amount; an application document without
// values applies debits and credits that balance. The refusal names the first item that does not
// (or the debits and credits compared), its amounts written with `mask`; "" when every one does;
// nullopt when the read failed.
std::optional<QString> Apli_exce(int key, const QString& mask = QString());
// Why the article lines stored under the document `key` may not take the lines of other documents
// they are related to, read after they were written and inside the save lock, so that what
// another workstation took meanwhile counts: a line moves the pending quantity of a line of its
// own article only, and what the relations that consume pending quantities take of each line lies
// between zero and what was pending on it, on the side of its pending quantity. The refusal names
// the first line that does not by its document and article, with the article of the line that
// takes it or the quantities it compared written with `mask`; "" when every one does, read without
// asking the server when none of the `articles` written names a related document; nullopt when
// the read failed.
std::optional<QString> Pend_exce(const Rows& articles, int key, const QString& mask = QString());
// Why the due items of the document `key`, written again, may not hold what other documents
// apply to them: each item applied still exists, in a valid document, and all that is applied to
// it lies between zero and its amount. The refusal names the item and the applying document;
// "" when every one holds; nullopt when the read failed. Read inside the save lock.
std::optional<QString> Apli_recb(int key, const QString& mask = QString());
// Why the value lines stored under the document `key` may not move their values, read after they
// were written and inside the save lock, so that a value another workstation moved meanwhile
// counts: each existing value was in a state the type admits for the line's movement, and no
// pass or delivery takes a value a pass already took out of the portfolio. The refusal names the
// first value that may not move; "" when every one may; nullopt when the read failed.
std::optional<QString> Valo_exce(int key);
bool Grab_imp(const Rows& taxes, int key);

// The controls the accept procedure hands to the writers.
struct DocumentParts {
    Rows articles, values, dueDates, related, vouchers, applications, taxes;
    bool updatePrices = false;
    QString primaryState, secondaryState; // stock state keys as text, "" when none is chosen
    QString area, entityType, entityCode, currency;
    QDate date;
    int typeKey = 0;
};

// Every part of the document in the writers' order; "COV" and "PAC" store their applications
// in a document of their own. True when all succeeded.
bool Grab_par(const DocumentParts& parts, int key);

// The key of the document's companion (its application or collection document) while that one
// stands, as an SQL expression over the document's key; 0 when there is none. A cancelled one is
// no longer the document's: its rows are not the document's own and it is never written again.
QString Rela_viv(const QString& document);

// Clears the parts of the document by its loaded key before they are written again ("Abrir"),
// or cancels ("Anular") / deletes ("Eliminar") it. Returns the server's outcome text (the
// success text, or the reasons of a refusal); `failed` is set when the call itself failed.
QString Borr_comp(const QString& action, int key, bool* failed = nullptr);

// Cancels ("Anular") or deletes ("Eliminar") the document by its loaded key, its standing
// related document first. A deletion done gives its number back to the type's numerator when it is the
// last one drawn; a refused one gives nothing back. True when the document's own action was
// done; `reasons` gets the server's reasons of a refusal.
struct DocumentNumber {
    QString branch, type, point, number, entity;
};
bool Baja_comp(const QString& action, int key, const DocumentNumber& number, QString* reasons = nullptr);

} // namespace velmor::docwriters
