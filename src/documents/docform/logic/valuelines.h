#pragma once

// The value lines of a commercial document (cheques, card coupons, cash): the line's columns,
// the movement sign, the value type's rules, the existing values a line may take and the
// checks of a line before it is listed. The values tab and the value detail share them; the
// form keeps the line in its entry fields and its lists.
#include "core/decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace velmor {

// Columns of a value line; fields 0 to 14 of the entry panel fill the column of their index.
namespace ValueCol {
enum : int {
    Movi,  // "Mv": "I" ingress, "E" egress, "P" pass
    Tipo,  // value type code
    Tent,  // entity type of the value's entity
    Enti,  // entity code (bank, bank account, card issuer)
    Nomb,  // entity name
    Nume,  // value number
    Fech,  // value date, dd/mm/yyyy
    Clea,  // clearing hours
    Ctas,  // instalments
    Mone,  // currency code
    Impo,  // amount, through the amount mask
    Obse,  // notes
    Iden,  // identification
    Emis,  // issuer's tax id
    Cuen,  // the value's account
    CajPr, // main cash box of the document
    CajSc, // secondary cash box
    Nint,  // key of the existing value the line moves
    Secu,  // movement sequence in a saved document
};
inline constexpr int Count = 19;
inline constexpr int Fields = 15;
} // namespace ValueCol

// The column headings, "Mv" to "Sec.".
const QStringList& valueHeadings();

// The sign of a movement where the rules of the document type are looked up: "E" -1, "P" 0,
// "I" 1; an empty movement counts as "E"; any other text -2 (no rule matches it).
int Valo_sgn(const QString& movement);
// The movement an option of the entry panel writes (0 "Ing.", 1 "Egr.", 2 "Pas"); in the value
// detail "Pas" writes "E" as well.
QString Movi_opt(int option, bool detail);
// The option that shows a movement: 0 for "I", 1 for "E", 2 for any other.
int Movi_idx(const QString& movement);

// Clearing hours as typed, cut down to whole days (24 hours each); "" for less than one day.
QString Clea_nrm(const QString& typed);
// Instalments as typed, rounded (halves to even) and capped at 12; "" for none.
QString Ctas_nrm(const QString& typed);

// The rules of a value type for the document area and the user (server function Tval_fnc).
struct ValueType {
    QString code;  // the type's code; empty when it was refused
    QString error; // why it was refused: "Tipo de Valor Inexistente !!" ...
    QString entityType;
    QString entity, entityName; // the type's fixed entity, when it has one
    bool number = false, date = false, clearing = false, instalments = false, issuer = false;
};
ValueType Tval_lee(const QString& type, const QString& area, const QString& userKey);

// The live currency of the code ("" when none).
QString Mone_lee(const QString& code);

// The key of the value type of the code ("" when none has it).
QString Tval_key(const QString& code);

// An existing value as the entry fields take it (fields 5 to 13).
struct ExistingValue {
    QString number, date, clearing, instalments, currency;
    Decimal amount;
    QString notes, identification, issuer;
    bool moved = false; // it has had a movement: its figures are no longer corrected
    QString destinationEntity, destinationName;
};

// What identifies the value a line takes, and the rules it is taken under.
struct ValueKey {
    QString type = {}, entityType = {}, entity = {}, number = {};
    bool withEntity = true; // the entity is part of the search (its field is shown)
    int docType = 0;        // the document type's key
    int sign = -1;          // Valo_sgn of the line's movement
    int cashBox = 0;        // only values in this cash box, when not 0
};

// A value in portfolio ("C") with the type, entity and number.
bool Valo_cart(const ValueKey& key);
// The value in a state the document type admits for the movement.
std::optional<ExistingValue> Valo_admi(const ValueKey& key);
// The key of the value the line moves ("" when none): type, entity and number in a state the
// type admits for the movement, not cancelled.
QString Valo_rgx(const ValueKey& key);
// Own cheques of a bank account: delivered ("E") ones, and ones never moved and not cancelled.
bool Cheq_entr(const QString& type, const QString& account, const QString& number);
bool Cheq_libr(const QString& type, const QString& account, const QString& number);
// Where an own cheque of a bank account stands, to tell why a line cannot take it: whether a
// cheque book of the account holds the number, whether it was moved (and the document of its
// last movement, "TYP 0001-00000001") and whether that left it in portfolio.
struct OwnCheque {
    bool inBook = false, moved = false, inPortfolio = false;
    QString lastDocument;
};
OwnCheque Cheq_esta(const QString& type, const QString& account, const QString& number);
// The next own cheque of the account never moved that the document may issue, above the last
// number listed (none given: the first); "" when none is left.
QString Cheq_prox(const ValueKey& key, const QString& lastNumber);

// The searches of the number field: own cheques never moved ("EVB" ingress), or the values the
// line may take. Each gives its column layout and statement ("#tecl#" the typed phrase).
struct ValueSearch {
    QString layout, sql;
};
ValueSearch Nume_bus_cheq(const QString& type, const QString& account);
ValueSearch Nume_bus(const ValueKey& key);

// A value in portfolio, for the paste of the values panel.
struct PortfolioValue {
    QString type, entityType, entity, entityName, number, date, clearing, currency;
    Decimal amount;
    QString notes, identification, issuer;
};
// The values in portfolio of the type, not cancelled, by date: narrowed to the entity, to the
// values dated up to `date` (a date text that does not read matches nothing) and to the cash
// box, each when given.
QList<PortfolioValue> Valo_cart_list(const QString& type, const QString& entity, const QString& date, int cashBox);

// The entry fields of a line and which of their frames are shown, for the completeness check.
struct ValueEntry {
    std::array<QString, ValueCol::Fields> field;
    bool entityShown = true, numberShown = true, dateShown = true;
};
// A line may be listed: movement, type, the entity's name, the number and a valid date (each
// unless its frame is hidden), a currency and an amount above zero.
bool Valo_comp(const ValueEntry& entry);

// The amount still to settle: the total less the amounts listed; zero or less gives zero.
Decimal Valo_rest(const Decimal& total, const QList<Decimal>& listed);

} // namespace velmor
