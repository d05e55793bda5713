#pragma once

// The institution's own bank accounts ("CUE", grouped under their bank) and cards ("TRJ", under
// their issuer): entities with a number, a currency, an accounting account and a tax category.
#include "framework/bindings.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace velmor {

class Recordset;

class AccountForm : public Form {
    Q_OBJECT
public:
    struct Kind {
        const char* name;
        const char* title;
        const char* type;    // the entity kind
        const char* owner;   // the kind of the entity it belongs to
        const char* item;    // the item named in the code messages
        const char* number;  // the caption of the number box
        const char* related; // the caption of the owner's combo
        bool localCurrency;  // a new one starts in the local currency
    };
    explicit AccountForm(const Kind& kind);

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    void actionSet(const QString& action) override;

private:
    void Enti_lee(const Recordset* row);
    QString type() const;

    Kind kind_;
    Record deta{QStringLiteral("ENTIDADE_DETA")};
    QLabel* Tent_fij;
    QLineEdit* Enti_rgx;
    QLineEdit* Enti_trb;
    QLineEdit* Nomb_trb;
    QToolButton* Aler_acc;
    QLineEdit* Alte_trb;
    QComboBox* Enti_cbx;
    QComboBox* Mone_cbx;
    QLineEdit* Cuen_trb;
    QLineEdit* Nomb_trb_cuen;
    QComboBox* Ctim_cbx;
    QLineEdit* Obse_trb;
};

} // namespace velmor
