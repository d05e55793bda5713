#pragma once

#include "framework/bindings.h"

class QComboBox;
class QLineEdit;

namespace velmor {

class SchemePanel;

// The responsibles (RESPONSA_PRIN) that entities and documents are assigned to, with their
// commissions and their weekly hour scheme (RESPONSA_HORA).
class FrmRESP final : public Form {
    Q_OBJECT
public:
    FrmRESP();

protected:
    void actionSet(const QString& action) override;
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Resp_lee(const Recordset* row);

    Record rec{QStringLiteral("RESPONSA_PRIN")};
    QLineEdit* Resp_trb;
    QLineEdit* Nomb_trb;
    QComboBox* Area_cbx;
    QLineEdit* Domi_trb;
    QLineEdit* Comu_trb_tele;
    QLineEdit* Comu_trb_mail;
    QLineEdit* Comi_trb_vent;
    QLineEdit* Comi_trb_cobr;
    QComboBox* Usua_cbx;
    QLineEdit* Obse_trb;
    SchemePanel* scheme;
};

} // namespace velmor
