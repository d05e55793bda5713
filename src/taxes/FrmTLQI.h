#pragma once

#include "framework/bindings.h"

class QComboBox;
class QLineEdit;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmor {

class OptionGroup;

// The types of tax liquidation (TIPOLIQI_PRIN): the document types a book gathers with their
// signs, and its columns with the taxes summed into each and from which part of the tax line.
class FrmTLQI final : public Form {
    Q_OBJECT
public:
    FrmTLQI();

protected:
    void actionSet(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Tlqi_lee(const Recordset* row);
    void Tcom_chk(QTreeWidgetItem* item);
    bool Tcom_key(const QString& typed);
    bool Colu_key(QKeyEvent* k);
    void Colu_bar_clk(const QString& word);
    void Colu_sel();
    void Impu_bar_clk(const QString& word);
    void Impu_txt();
    void Colu_row(int at);

    Record rec{QStringLiteral("TIPOLIQI_PRIN")};
    QLineEdit* Tlqi_trb;
    QLineEdit* Nomb_trb;
    OptionGroup* Acot_opt;
    QComboBox* Nume_cbx;
    QLineEdit* Reng_trb;
    QComboBox* Plnt_cbx;
    QLineEdit* Obse_trb;
    QTreeWidget* Tcom_lvw;
    QToolBar* Colu_bar;
    QTreeWidget* Colu_lvw;
    QToolBar* Impu_bar;
    QTreeWidget* Impu_lvw;
    // Checks made by the form itself, not by the user.
    bool filling_ = false;
};

} // namespace velmor
