#pragma once

#include "framework/bindings.h"

class QLineEdit;
class QTreeWidget;

namespace velmor {

class OptionGroup;

// The tax categories (CATEIMPO_PRIN): of articles, entities or document types, with the taxes
// that apply to each; a save keeps the taxes' code lists in step with the links.
class FrmCTIM final : public Form {
    Q_OBJECT
public:
    FrmCTIM();

protected:
    void actionSet(const QString& action) override;
    bool Grab_frm(const QString& action) override;

private:
    void Ctim_lee(const Recordset* row);

    Record rec{QStringLiteral("CATEIMPO_PRIN")};
    QLineEdit* Ctim_trb;
    QLineEdit* Nomb_trb;
    OptionGroup* Tipo_opt;
    QLineEdit* Obse_trb;
    QTreeWidget* Impu_lvw;
};

} // namespace velmor
