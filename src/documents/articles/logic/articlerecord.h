#pragma once

// The article's own statements: the server's article check, the code checks of the article form,
// the values of the article procedure and the statements that write the article's detail rows.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace velmor {

// What the server's article check answered for a typed text.
struct ArticleCheck {
    bool read = false; // the check ran (a failure has been shown)
    QVariant key;      // arti_rgt; Null when no article was found
    QString code;      // the article's own code (found by name, alternate or entity code)
    QString name;
    bool alerts = false;
    bool replaced = false; // the article's state marks it as replaced
    QString refusal;       // why the article cannot be used; "" when it can
};
// The article of the type (any type when empty) by its code, else by its alternate code or the
// beginning of its name, else by the entity's own code for it (`entity` 0: none).
ArticleCheck Arti_chk(const QString& type, const QString& text, int entity, const QString& userKey, const QDate& today);

// The replacements of the article of the code, in their order: code and name of each.
QList<QPair<QString, QString>> Arti_ree(const QString& code);
// The code of another article that has the code as its alternate code or as an entity's own code
// for it ("" when none).
QString Arti_alt(const QString& code);
// True when an article has the code.
bool Arti_exi(const QString& code);

// The code an article's structured-code choices make: the options' fragments joined in order.
QString Cart_pro(const QList<int>& options);

// The three scripts of an article type; `found` false when the type does not exist.
struct ArticleTypeScripts {
    bool found = false;
    QString control, initial, final;
};
ArticleTypeScripts Proc_tar(const QString& type);
// A type's script made ready to run for the article: "@Arti" in any case becomes the key, every
// double quote an apostrophe.
QString Proc_arti(const QString& script, const QString& keyLiteral);

// What the article form holds, as typed (codes of combo choices, texts of boxes, dates read).
struct ArticleFields {
    QString code, type, name;
    QString ctim; // tax category key ("" none)
    QString accounts[3];
    QString obse, deta;
    int mrp1 = 0;
    QString lead;
    QDate validFrom, validTo;
    // ARTICULO_PRIN after the procedure
    QString state, alternate;
    // ARTICULO_DETA
    QString line, family, generic, origin, unit;
    QString weightNet, weightGross, perPackage, minimum;
    bool traced = false;
    QString mask, lot, numerator, customs, dispatch, country, overbuy;
    // ARTICULO_INGE
    QString issue, letter;
    QDate updated;
    QString responsible, engineering, analysis, route, variables;
    // ARTICULO_CODI: part key and option key of each part chosen
    QList<QPair<int, int>> coding;
    QString newCode;
};

// The fifteen values of ARTICULO_ACTU for the action.
QStringList Arti_par(const ArticleFields& f, const QString& action, const QString& userKey);
// Why the typed numbers cannot be stored ("" when they can).
QString Arti_why(const ArticleFields& f);
// The statements that write the article's own rows after the procedure for "Nuevo" and "Abrir",
// in order; `key` is the article's key literal.
QStringList Arti_det(const ArticleFields& f, const QString& key);
// The statements that rewrite the article's structured code.
QStringList Arti_cod(const ArticleFields& f, const QString& key);
// The change of the article's code to the new one, the last write of a save ("" when none asked).
QString Arti_ren(const ArticleFields& f, const QString& key);

} // namespace velmor
