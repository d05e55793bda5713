#pragma once

// The statements of the fixed assets: articles of the type "BUS" with their purchase and
// retirement dates, origin value, amortisation rate and three accounts.
#include <QDate>
#include <QString>

namespace velmor {

inline const QString AssetType = QStringLiteral("BUS");

// A fixed asset as the form holds it, checked.
struct FixedAsset {
    QString code;
    QString name;
    QString taxCategory;                                           // the tax category's key, "" for none
    QString assetAccount, amortisationAccount, accumulatedAccount; // account codes, "" for none
    QString note, details;
    QDate validFrom, validTo;
    QDate purchased, retired; // invalid: none
    QString value, rate;      // as typed, decimal comma
};

// The code an asset is kept by: a text of digits alone becomes its number in six digits ("12"
// gives "000012"); anything else stays as typed, normalised.
QString Bien_cod(const QString& typed);
// The number written in six digits.
QString Bien_num(long long number);
// The highest numeric code of the assets, compared as numbers (0 when none).
long long Bien_max();
// The article type an article of the code belongs to ("" when no article has the code): codes
// are unique over every type.
QString Arti_tip(const QString& code);
// True when the account code is one an asset may take: of the kind "F" or "R" and not cancelled.
bool Cuen_bien(const QString& code);

// The article type's scripts run around the save.
struct AssetScripts {
    QString control, start, final;
};
AssetScripts Bien_scr();
// Runs a script for the asset: every "@Arti" becomes the key and every double quote a single
// one. An empty script does nothing. False when it failed.
bool Bien_prc(const QString& script, const QString& key);

// The article row through the article procedure for the action; the asset's key ("" when the
// article is missing or the call failed). "Abrir" keeps the article's suppliers, special prices,
// replacements, profiles and characteristics, which this save does not write.
QString Bien_act(const QString& action, const FixedAsset& asset, const QString& userKey);
// The asset's own row (dates, value, rate) and its amortisation accounts, for the key. An
// article whose asset row is missing gets one.
bool Bien_det(const QString& key, const FixedAsset& asset);

} // namespace velmor
