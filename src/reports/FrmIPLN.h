#pragma once

#include "framework/form.h"

class QGroupBox;
class QPushButton;

namespace velmor {

// Document templates to and from an exchange file: "Exportar" writes the picked templates
// with their bodies, "Importar" brings every template of the file, in place of the one of its code
// (document types keep pointing at it).
class FrmIPLN final : public Form {
    Q_OBJECT
public:
    FrmIPLN();

protected:
    void actionSet(const QString& action) override;
    QStringList confirmedActions() const override;
    bool Guar_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;

private:
    QGroupBox* Pint_frm;
    QPushButton* Pint_pln;
    QString path_;
    QString summary_; // the rows an import left out, told after the confirmation
};

} // namespace velmor
