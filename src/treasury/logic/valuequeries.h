#pragma once

// The statements of the value follow-up, one per query kind: the movements of one value, the
// values in a state, the institution's delivered cheques by due date, the values received from or
// delivered to one entity.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace velmor {

namespace cval {
inline const QString PNT = QStringLiteral("PNT");
inline const QString CVE = QStringLiteral("CVE");
inline const QString CVP = QStringLiteral("CVP");
inline const QString CVO = QStringLiteral("CVO");
inline const QString CVD = QStringLiteral("CVD");
} // namespace cval

struct ValueQuery {
    QString kind;
    // PNT: the value by its type and number, and its issuer while the entity is asked for.
    int type = 0;
    QString number;
    bool byIssuer = false;
    QString entityType, entityCode; // also the entity of CVO and CVD
    // The period; times ("HH:mm") make CVE read the movements by the documents' creation time.
    bool period = true;
    QDate from, to;
    QString fromTime, toTime;
    // CVE: the state's key, and the cash box and holder when chosen (0 none).
    int state = 0;
    int box = 0;
    int holder = 0;
    // The picked value types and entities ("(...)##text##" as the picking window writes them).
    QString types = QStringLiteral("not (0)##nomb_tvl##");
    QString entities = QStringLiteral("not ('')##nomb_ent##");
};

// The key of a value state by its code ("" when none has it).
QString Eval_key(const QString& code);

// The kind's statement; its columns are those of the kind's list, in order, with the amount
// (named impo_vad) that the running total adds.
QString Cval_sql(const ValueQuery& q);

// The code of a value state by its key (the combo's code; "" when none).
QString Eval_cod(const QString& stateKey);
// The issuer's entity kind of a value type ("" when the type asks for none).
QString Tval_ten(const QString& typeKey);
// Whether a value of the type has the number; nothing when the statement failed.
std::optional<bool> Valo_exi(int type, const QString& number);
// What the painting buttons list: the value types that ask for a number, and the entities of a
// kind (its code; none lists none).
QString Tval_pnt();
QString Enti_pnt(const QString& entityType);

// The detail of one value of the type and number, the first by its internal number, of the
// issuer when `byIssuer`: valo_rgx, tval_tvl, nume_val, emis_vad, impo_vad, mone_vad, pari_vad,
// fech_vad_emis, fech_vad, fech_vad_acre, clea_vad, nomb_caj, eval_evl, ocur_vad, anul, obse_vad,
// nomb_ent, nomb_ent_orig, nomb_ent_dest; nothing when there is none.
std::optional<QList<QVariant>> Deta_val(int type, const QString& number, bool byIssuer, const QString& entityType,
                                        const QString& entityCode);
// Only one of the institution's own cheques still in its cheque book or in the portfolio may be
// annulled or restored.
bool Anul_vok(const QString& valueKey);
// Annuls the value or restores an annulled one, inside the caller's transaction: the annulment's
// stamp (Null when restored), nothing when it failed.
std::optional<QVariant> Anul_tgl(int valueKey);
// The key of the user who holds the value ("" none).
QString Tene_val(const QString& valueKey);
// Hands the value to the user (none: nobody holds it), inside the caller's transaction: the
// holder's login (Null for none), nothing when it failed.
std::optional<QVariant> Tene_cmb(int valueKey, std::optional<int> holder);

} // namespace velmor
