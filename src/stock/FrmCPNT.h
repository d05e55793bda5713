#pragma once

#include "framework/bindings.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTreeWidget;

namespace velmor {

// The point query of one article: its prices in the displayed lists (or their history), its
// stock per warehouse and state (or per trace), its last movements and its replacements.
class FrmCPNT final : public Form {
    Q_OBJECT
public:
    FrmCPNT();

    void Cpnt_crg();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool running() const override;

private:
    void Arti_vld();
    void Prec_crg();
    void Exis_crg();
    void Movi_crg();
    QString tabKey(const QTabWidget* tabs) const;

    QGroupBox* Parametros;
    QComboBox* Tart_cbx;
    QLineEdit* Arti_trb;
    QLineEdit* Nomb_trb_arti;
    QLineEdit* Arti_rgx;
    QLabel* Esta_lbl;
    QLabel* Enti_lbl;
    QLineEdit* Enti_trb;
    QTabWidget* Prec_tab;
    QTreeWidget* Prec_lvw;
    QTabWidget* Exis_tab;
    QTreeWidget* Exis_lvw;
    QTabWidget* Movi_tab;
    QTreeWidget* Movi_lvw;
    QTreeWidget* Reem_lvw;
};

} // namespace velmor
