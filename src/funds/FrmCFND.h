#pragma once

#include "framework/form.h"
#include "funds/logic/fundqueries.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QTreeWidget;

namespace velmor {

// The fund queries; the kind comes in the caption of Area_fij and stays for the form's life.
// The movements of a period ("CAJ") list each movement with the balance it leaves.
class FrmCFND final : public Form {
    Q_OBJECT
public:
    FrmCFND();

protected:
    bool running() const override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Area_ini();
    void command(const QString& word);
    void Cons_fnd();
    void Cons_anu();
    void Cons_tck();
    void Cons_cmp();
    FundQuery query() const;
    void Abre_mov();
    void Expo_fnd();

    QString kind_;
    QLabel* Area_fij;
    QGroupBox* Parametros;
    QGroupBox* Peri_frm;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    QGroupBox* Anio_frm;
    QLineEdit* Anio_trb;
    QGroupBox* Pint_frm;
    QPushButton* Pint_imp;
    QPushButton* Pint_fpg;
    QGroupBox* Usua_frm;
    QComboBox* Usua_cbx;
    QGroupBox* Prof_frm;
    QComboBox* Prof_cbx;
    QToolBar* Anal_bar;
    QTreeWidget* Anal_lvw;
};

} // namespace velmor
