#pragma once

// The entity codes and the entity check of the server, for every form that takes an entity.
#include <QDate>
#include <QString>
#include <QVariant>

namespace velmor {

// A number written in the entity-code format: as many digits at least as the format has zeros
// ("0000": 12 gives "0012", 12345 stays "12345").
QString Form_ent(long long value, const QString& format);

// A typed entity code completed to the format: a text of digits alone whose value is not 0 is
// written in the format ("12" gives "0012"). Anything else stays as typed, so that a name that
// begins with digits ("3M") is looked up as the name it is, not as the entity of that number.
QString Enti_cmp(const QString& typed, const QString& format);

// What the server's entity check answered for a typed text.
struct EntityCheck {
    bool read = false; // the check ran (a failure has been shown)
    QVariant key;      // enti_rgt; Null when no entity was found
    QString code;      // the code typed, or that of the entity found by its name
    QString name;
    bool alerts = false;
    QString refusal; // why the entity cannot be used; "" when it can
};
// The entity of the type by its exact code or, failing that, the first active one whose name
// begins with the text. `scope` "CNS" refuses a restricted entity the user is not admitted to.
EntityCheck Enti_chk(const QString& type, const QString& text, const QString& userKey, const QString& scope,
                     const QDate& today);

// The highest numeric code of the type's entities, codes compared as numbers (0 when none).
long long Enti_max(const QString& type);
// Whether the type already keeps an entity of the code.
bool Enti_exi(const QString& type, const QString& code);

} // namespace velmor

namespace velmor {

// What the entity's cancel-and-delete procedure answered, as the refusal to tell: "" when it
// acted, else the uses that keep the entity ("EXISTE EN COMPROBANTE, ...") in the common
// refusal of a delete.
QString Borr_why(const QString& answer);

} // namespace velmor
