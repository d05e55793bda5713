#pragma once

#include "framework/form.h"

class QGroupBox;
class QPushButton;

namespace velmor {

// Special-report definitions to and from an exchange file: "Exportar" writes the picked reports
// with every row of their definition, "Importar" replaces the environment's reports of the codes
// the file holds.
class FrmIINF final : public Form {
    Q_OBJECT
public:
    FrmIINF();

protected:
    void actionSet(const QString& action) override;
    QStringList confirmedActions() const override;
    bool Guar_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;

private:
    QGroupBox* Pint_frm;
    QPushButton* Pint_inf;
    QString path_;
    QString summary_; // the rows an import left out, told after the confirmation
};

} // namespace velmor
