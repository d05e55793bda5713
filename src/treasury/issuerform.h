#pragma once

// Banks ("BAN") and card issuers ("TAR"): entities that keep a name, an address, phones, their
// VAT condition, tax identities and notes. The two forms differ only in the kind and in how
// strictly the issuer's tax data is checked.
#include "framework/bindings.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace velmor {

class Recordset;

class IssuerForm : public Form {
    Q_OBJECT
public:
    struct Kind {
        const char* name;    // the form's name
        const char* title;   // its caption
        const char* type;    // the entity kind
        const char* item;    // the item named in the code messages
        bool strict = false; // VAT condition required and C.U.I.T. checked
    };
    explicit IssuerForm(const Kind& kind);

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Enti_lee(const Recordset* row);
    QString type() const;
    QString cuitFlag() const;

    Kind kind_;
    Record deta{QStringLiteral("ENTIDADE_DETA")};
    QLabel* Tent_fij;
    QLineEdit* Enti_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Domi_trb;
    QLineEdit* Comu_trb_tele;
    QLineEdit* Comu_trb_mail;
    QGroupBox* Fiva_frm;
    QComboBox* Fiva_cbx;
    QLineEdit* Cuit_trb;
    QLineEdit* Inbr_trb;
    QLineEdit* Obse_trb;
};

} // namespace velmor
