#pragma once

#include "framework/form.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace velmor {

class OptionGroup;

// The menu tree, with its grants and the action rights, to and from an exchange file.
class FrmIMEN final : public Form {
    Q_OBJECT
public:
    FrmIMEN();

protected:
    void actionSet(const QString& action) override;
    QStringList confirmedActions() const override;
    bool Guar_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;

private:
    QGroupBox* Form_frm;
    OptionGroup* Form_opt;
    QLineEdit* Obse_trb;
    QGroupBox* Pint_frm;
    QPushButton* Pint_prs;
    QCheckBox* Usua_trb;
    QCheckBox* Barr_trb;
    QString path_;
    QString summary_;
};

} // namespace velmor
