#pragma once

#include "framework/bindings.h"
#include "inpatient/momentboxes.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTreeWidget;

namespace velmor {

class Recordset;

// The reservations of beds: a patient, a bed type and one of its beds or none, the period, the
// requirements asked for and a detail. A reservation with a bed holds its slots of the period.
class FrmRESE final : public Form {
    Q_OBJECT
public:
    FrmRESE();

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Rese_lee(const Recordset* row);
    // The chosen type's beds and requirements.
    void Tpla_cho();

    Record rec{QStringLiteral("RESERVAS_PRIN")};
    Record deta{QStringLiteral("RESERVAS_DETA")};
    QLineEdit* Rese_trb;
    QLineEdit* Paci_trb;
    QLineEdit* Nomb_pac;
    QPushButton* Paci_acc;
    QLineEdit* Fech_trb;
    QComboBox* Tpla_cbx;
    QPushButton* Tpla_acc;
    QComboBox* Plaz_cbx;
    Moment inic, fina;
    QLineEdit* Obse_trb;
    QTreeWidget* Requ_lvw;
    QTextEdit* Deta_trb_;
};

} // namespace velmor
