#pragma once

#include "framework/bindings.h"
#include "masters/logic/contracts.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableWidget;
class QToolBar;

namespace velmor {

class Grid;
class Sheet;

// The general tariff contracts: a price list shared by coverages and plans, with a price, a
// co-payment, monthly and yearly maxima and an authorisation mark per charge, one grid per
// charge type, and the tools of the practices grid.
class FrmCONT final : public Form {
    Q_OBJECT
public:
    FrmCONT();

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The charge grids under their tabs with the practices' toolbar; the tool frames below.
    void Arma_hoj(Grid& grid);
    void Arma_her(Grid& grid);
    void Cont_crg(const Recordset* row);
    void Deta_clk(int index);
    void Carg_clk(const QString& word);
    void Calc_clk(int index);
    void Pega_clk(int index);
    // The data rows of the practices grid from Row to RowSel.
    QList<int> selectedLines() const;
    void setAuthorised(Sheet* sheet, int row, bool on);
    // Closes a tool frame and gives the practices grid and the toolbar back.
    void closeTool(QGroupBox* frame);
    void pastePrices(const QList<int>& rows, const QHash<QString, Decimal>& prices);
    QList<ContractLine> lines() const;

    Record rec{QStringLiteral("CONTRATO_PRIN")};
    // Its one row per contract, made with it; nothing reads it.
    Record deta{QStringLiteral("CONTRATO_DETA")};
    QLineEdit* Cont_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Obse_trb;
    QTabBar* Detalle;
    QToolBar* Carg_bar;
    std::array<QTableWidget*, 3> Carg_hoj{};
    std::array<Sheet*, 3> sheets_{};
    QGroupBox* Calc_frm;
    QLineEdit* Porc_trb;
    std::array<QPushButton*, 2> Calc_acc{};
    QGroupBox* Pega_frm;
    QComboBox* Cont_cbx;
    std::array<QPushButton*, 2> Pega_acc{};
    // The contract last chosen for pasting, chosen again the next time.
    QString pasted_;
};

} // namespace velmor
