#pragma once

#include "framework/form.h"

class QComboBox;
class QGroupBox;

namespace velmor {

// The patients of a coverage to and from workbooks: "Importar" creates or updates one patient
// per row of the workbook a coverage sends, "Exportar" writes the coverage's patients.
class FrmIPAC final : public Form {
    Q_OBJECT
public:
    FrmIPAC();

protected:
    void actionSet(const QString& action) override;
    QStringList confirmedActions() const override;
    bool Guar_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;

private:
    QGroupBox* Obra_frm;
    QComboBox* Obra_cbx;
    QString path_;
    QString summary_;

    bool Impo_pac();
    bool Expo_pac();
};

} // namespace velmor
