#pragma once

#include "framework/bindings.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmor {

class OptionGroup;

// The price detail: the prices, margins or bonuses of the articles of one list (AXL), of one
// entity's own prices (AXE) or of one article in every list (LXA), edited in a grid and saved
// together.
class FrmLPRD final : public Form {
    Q_OBJECT
public:
    FrmLPRD();

    QString mode() const;
    void Lprd_crg();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    QStringList confirmedActions() const override;

private:
    void setUp();
    void Area_clk();
    void Lprd_cmd(const QString& word);
    bool Grid_key(QKeyEvent* k);
    void Dato_lft(int i);
    void Dato_got(int i);
    QString Mone_def(const QString& listKey) const;
    void Asis_abr();
    void Asis_eje();
    void Asis_cer();
    QString view() const; // "P", "M" or "B"
    int viewColumn() const;
    bool headerValid() const;
    // A cell's exact value and whether it changed since the grid was loaded.
    static void setValue(QTreeWidgetItem* item, int column, const QVariant& value, const QString& mask);

    QLabel* Area_fij;
    QGroupBox* List_frm;
    QLineEdit* List_trb;
    QLineEdit* Nomb_lis;
    QGroupBox* Enti_frm;
    QComboBox* Tent_cbx;
    QLineEdit* Enti_trb;
    QLineEdit* Nomb_trb_enti;
    QGroupBox* Arti_frm;
    QComboBox* Tart_cbx;
    QLineEdit* Arti_trb;
    QLineEdit* Nomb_trb_arti;
    OptionGroup* Area_opt;
    QToolBar* Arti_bar;
    QTreeWidget* Arti_lvw;
    QGroupBox* Arti_act;
    QLineEdit* Arti_dat[8];
    QPushButton* Arti_acc_ok;
    QPushButton* Arti_acc_nok;
    QGroupBox* Asis_act;
    QComboBox* Tara_cbx;
    QComboBox* Lisa_cbx;
    OptionGroup* Inco_opt;
    bool setUp_ = false;
    bool dated_ = false; // the panel's row has taken today's validity
};

} // namespace velmor
