#pragma once

#include "framework/bindings.h"

#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabBar;
class QTreeWidget;

namespace velmor {

class OptionGroup;

// Users and work groups: who may log in, with what level, validity, group, grants of menu
// codes, internet addresses, audited users and photo.
class FrmUSUA final : public Form {
    Q_OBJECT
public:
    FrmUSUA();

    // The public look-up of users ("U"), work groups ("G") or both (empty type). An empty
    // obligation only requires a code that is not blank; "N" makes the code optional ("_" for
    // none); any other value requires an active record. Returns the name, or "" when refused.
    static QString Usua_fnc(QLineEdit* code, const QString& type, const QString& obligation);
    // The user's own read of the code box, for a code picked as for one typed.
    void picked(QWidget* box) override;

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    QStringList confirmedActions() const override;
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Usua_lee();
    // After a confirmation: the form at rest again, the user's own messaging switch applied.
    void Conf_usu(const QString& action);
    void clearRecord();
    void Tipo_clk(bool group);
    void Acce_lim();
    void Acce_tab(int index);
    bool Dire_tec(QKeyEvent* k);
    void Pres_ent();
    bool Grab_dat(const QString& action);
    bool Elim_res(int key, const QString& code);

    // The columns anyone who may open the record changes, and those only a ranked user changes
    // (see locked_).
    Record prin{QStringLiteral("USUARIOS_PRIN")};
    Record rank{QStringLiteral("USUARIOS_PRIN")};
    Record deta{QStringLiteral("USUARIOS_DETA")};
    Record rankDeta{QStringLiteral("USUARIOS_DETA")};
    OptionGroup* Tipo_opt;
    OptionGroup* Cone_opt;
    OptionGroup* Acce_opt;
    QLineEdit* Usua_trb;
    QLineEdit* Nomb_trb;
    QCheckBox* Rest_trb;
    QDateEdit* Vali_trb_inic;
    QDateEdit* Vali_trb_fina;
    QComboBox* Grup_cbx;
    QLabel* Foto_trb;
    QCheckBox* Clav_trb;
    QLineEdit* Clav_trb_inic;
    QCheckBox* Barr_trb;
    QCheckBox* Mens_trb;
    QCheckBox* Audi_trb;
    QComboBox* Sect_cbx;
    QComboBox* Prof_cbx;
    QLineEdit* Obse_trb;
    QTabBar* Accesos;
    QTreeWidget* Pres_tvw;
    QTreeWidget* Dire_lvw;
    QTreeWidget* Audi_lvw;
    // The frames only a user (not a work group) has.
    QList<QGroupBox*> userFrames_;

    QString lastRead_; // the code whose record is shown
    bool reading_ = false;
    bool allowed_ = false; // that record may be saved under the action (read, found or new, ranked)
    // The record shown is the logged user's own, or the logged user's work group: its level,
    // type, group, validity, restriction, command-bar right, auditing, professional, sector and
    // grants stay as stored.
    bool locked_ = false;
    bool pendingMens_ = false; // the messaging switch of an own record, applied once saved
    bool ownRecord_ = false;
};

} // namespace velmor
