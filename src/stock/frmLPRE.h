#pragma once

#include "framework/bindings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

namespace velmor {

class AdmittedUsers;

// The price lists (LISTPREC_PRIN): currency, origin, display, the related list whose prices it
// takes through its formula, and the users and groups admitted to a restricted one.
class frmLPRE final : public Form {
    Q_OBJECT
public:
    frmLPRE();

    // The public look-up of a price-list code: the mode "" checks only that a code is given, "N"
    // lets it be empty ("_"), any other mode requires it; with a user key, a restricted list is
    // accepted only for a user of its own with the update right. The list's name, or "" (told).
    static QString List_fnc(QLineEdit* box, const QString& mode, int user = 0);

protected:
    void actionSet(const QString& action) override;
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;

private:
    void List_lee(const Recordset* row);
    void Orig_clk();

    Record rec{QStringLiteral("LISTPREC_PRIN")};
    QLineEdit* List_trb;
    QLineEdit* Nomb_trb;
    QComboBox* Mone_cbx;
    QComboBox* Orig_cbx;
    QComboBox* Oexh_cbx;
    QCheckBox* Exhi_trb;
    QGroupBox* Rela_frm;
    QComboBox* Lisr_cbx;
    QLineEdit* Form_trb;
    QLineEdit* Obse_trb;
    AdmittedUsers* Rest;
};

} // namespace velmor
