#pragma once

#include "framework/bindings.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QTreeWidget;

namespace velmor {

class OptionGroup;

// The stock follow-up: the movements of one article over a period with its running balance, its
// stock per warehouse at a date, or the stock of the articles of a warehouse, by the mode the
// opener writes into Tcns_fij.
class FrmCEXI final : public Form {
    Q_OBJECT
public:
    FrmCEXI();

    QString mode() const;
    // The queries of the three lists.
    void Movi_lst();
    void Alma_lst();
    void Arti_cns();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool running() const override;

private:
    void setUp();
    QString Arti_vld();
    // The literal of a date with the time of its box ('yyyymmdd' or 'yyyymmdd HH:mm').
    static QString bound(const QDateEdit* date, const QLineEdit* time);
    void command(QToolBar* bar, QTreeWidget* list, const QString& key, const QString& word);
    void Exis_pln(const QString& key);
    void Comp_ver();
    // The painted selections as conditions on the article view, with the warehouse when asked.
    QString filters(bool warehouse) const;
    void begin(QToolBar* bar);
    void end(QToolBar* bar);

    QLabel* Tcns_fij;
    QGroupBox* Parametros;
    QGroupBox* Fech_frm;
    QDateEdit* Fech_trb;
    QLineEdit* Hora_trb;
    QGroupBox* Peri_frm;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    QLabel* Fini_lbl;
    QLabel* Ffin_lbl;
    QLineEdit* Hora_trb_inic;
    QLineEdit* Hora_trb_fina;
    QGroupBox* Alma_frm;
    QComboBox* Alma_cbx;
    QGroupBox* Esta_frm;
    QComboBox* Eexi_cbx;
    QGroupBox* List_frm;
    QComboBox* List_cbx;
    QGroupBox* Traz_frm;
    QComboBox* Traz_cbx;
    QGroupBox* Arti_frm;
    QComboBox* Tart_cbx;
    QLineEdit* Arti_trb;
    QLineEdit* Nomb_trb_arti;
    QGroupBox* Pint_frm;
    QPushButton* Pint_tar;
    QPushButton* Pint_lin;
    QPushButton* Pint_fam;
    QGroupBox* Opci_frm;
    OptionGroup* Tipo_trb;
    QCheckBox* Cero_trb;
    QGroupBox* Movi_frm_deta;
    QToolBar* Movi_bar;
    QTreeWidget* Movi_lvw;
    QGroupBox* Alma_frm_deta;
    QToolBar* Alma_bar;
    QTreeWidget* Alma_lvw;
    QGroupBox* Arti_frm_deta;
    QToolBar* Arti_bar;
    QTreeWidget* Arti_lvw;
    bool setUp_ = false;
};

} // namespace velmor
