#pragma once

#include "framework/bindings.h"

#include <memory>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolBar;
class QTreeWidget;

namespace velmor {

class DuePanel;
class StatePanel;

// The open due dates of the entities of a type: those of a period one by one ("VNC"), by week of
// each month ("VSM") and by entity over the months ahead ("VMN"). The opener writes the mode into
// the Tag of Tcns_fij; the first showing applies it. A month opens its due dates, an entity its
// account.
class FrmCVCC final : public Form {
    Q_OBJECT
public:
    FrmCVCC();
    ~FrmCVCC() override;

    QString mode() const;
    // Cons_vnc: the query of the mode into the list.
    void Cons_vnc();

protected:
    bool running() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QGroupBox* Para_frm;
    QLabel* Tcns_fij;
    QGroupBox* Parametros;
    QGroupBox* Peri_frm;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    QGroupBox* Pint_frm;
    QPushButton* Pint_tcm;
    QPushButton* Pint_mer;
    QGroupBox* Tent_frm;
    QComboBox* Tent_cbx;
    QGroupBox* Mone_frm;
    QComboBox* Mone_cbx;
    QRadioButton* Pari_trb_hist;
    QRadioButton* Pari_trb_actu;
    QGroupBox* Sucu_frm;
    QComboBox* Sucu_cbx;
    QGroupBox* Ecmp_frm;
    QComboBox* Ecmp_cbx;
    QToolBar* Anal_bar;
    QTreeWidget* Anal_lvw;
    std::unique_ptr<StatePanel> states_;
    std::unique_ptr<DuePanel> dues_;
    QList<QWidget*> tabOrder_; // the design's tab order, its first shown control focused on opening

    void setUp();
    void command(const QString& word);
    void Anal_dbl();
    void Most_mes();
    void Hoja_vnc();
};

} // namespace velmor
