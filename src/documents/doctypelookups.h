#pragma once

// The look-ups the document type form makes of masters kept by other forms: accounts, article
// types and articles. The accounts and articles stand here until the forms of those masters are built.
#include <QString>

class QLineEdit;

namespace velmor {

// An account among the kinds listed ("('F','R')"): the code completed with zeros to ten
// characters and written back; the name, with " (CC)" when the account takes cost centres.
// Missing: "II" and the box emptied; cancelled: "IA" and the code kept; both give "".
QString Cuen_fnc(QLineEdit* box, const QString& kinds, const QString& flag);
// An article type, within the area when one is given.
QString Tart_fnc(QLineEdit* box, const QString& area, const QString& flag);
// An article, within the article type when one is given.
QString Arti_fnc(QLineEdit* box, const QString& type, const QString& flag);

} // namespace velmor
