#pragma once

#include <QString>

#include <optional>

namespace velmor {

// Armadomi: the one-line address summary of a master form: street, "   - (", postcode, ")  ",
// locality, and " - Pcia. de " with the province's name when a province code is given.
QString Armadomi(const QString& street, const QString& postcode, const QString& locality, const QString& province);

// The locality and province of a postcode: the first of its localities in alphabetical order.
struct PostcodePlace {
    QString locality;
    QString province;
};
std::optional<PostcodePlace> postcodePlace(const QString& postcode);

// The postcode search of the address dialog: its column layout and statement template.
QString postcodeSearchLayout();
QString postcodeSearchSql();

} // namespace velmor
