#pragma once

#include "framework/bindings.h"

class QLineEdit;
class QTreeWidget;

namespace velmor {

class OptionGroup;

// The characteristics (CARACTER_PRIN) offered to the records of one area, each with its closed
// list of options (CARACTER_SCAR) typed straight into the list.
class FrmCARA final : public Form {
    Q_OBJECT
public:
    FrmCARA();

protected:
    void actionSet(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Cara_lee(const Recordset* row);

    Record rec{QStringLiteral("CARACTER_PRIN")};
    QLineEdit* Cara_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Obse_trb;
    OptionGroup* Area_opt;
    QTreeWidget* Scar_lvw;
};

} // namespace velmor
