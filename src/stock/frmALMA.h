#pragma once

#include "framework/bindings.h"

class QCheckBox;
class QLineEdit;
class QTreeWidget;

namespace velmor {

// The warehouses (ALMACENE_PRIN) with the users and work groups allowed to work with each.
class frmALMA final : public Form {
    Q_OBJECT
public:
    frmALMA();

    // The public look-up of a warehouse code in any box: the mode "" checks only that a code is
    // given (returned as typed), "N" lets the box be empty ("_"), any other mode requires it.
    // The warehouse's name, or "" when the code is not usable (told). The box's text is kept.
    static QString Alma_fnc(QLineEdit* box, const QString& mode);

protected:
    bool Grab_frm(const QString& action) override;

private:
    void Alma_lee(const Recordset* row);

    Record rec{QStringLiteral("ALMACENE_PRIN")};
    QLineEdit* Alma_trb;
    QLineEdit* Nomb_trb;
    QCheckBox* Nega_trb;
    QLineEdit* Obse_trb;
    QTreeWidget* Usua_lvw;
};

} // namespace velmor
