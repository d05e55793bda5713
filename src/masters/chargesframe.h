#pragma once

// The "Cargos a Liquidar" grid of every clinical voucher that charges: the tab strip Cargos
// (practices, medicines, other concepts) over the typed-into grid Carg_hoj, one line per
// charge with its code, name, quantity, coverage, plan and professional. The voucher's form
// owns the coverage and plan combos beside it and says where a line's professional comes from.
#include "masters/logic/tariff.h"
#include "masters/logic/vouchercharges.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

class QComboBox;
class QKeyEvent;
class QTabBar;
class QTableWidget;

namespace velmor {

class Sheet;

class ChargesFrame : public QObject {
public:
    enum Column { Type, Code, Name, Quantity, Coverage, Plan, Professional };
    // How many empty rows follow the lines shown, unless the form sets its own (setEntryRows).
    static constexpr int EntryRows = 16;

    // Builds the tab strip and the grid as children of `parent`; the form places them. Looked-up
    // lines take the coverage of `coverage`, the plan of `plan` and `professional()`.
    // `columns` is the grid's heading spec when a form's differs from the common one.
    ChargesFrame(QWidget* parent, QComboBox* coverage, QComboBox* plan, std::function<QString()> professional,
                 const QString& columns = QString());

    QTabBar* tabs() const { return Cargos; }
    QTableWidget* grid() const { return Carg_hoj; }
    Sheet* sheet() const { return sheet_; }

    // The voucher's stored lines, then the empty rows; the first code cell becomes current.
    void load(const QString& origin, int voucher);
    // The date the loaded lines were dated with; invalid when the voucher has none stored. A
    // record's date box shows it, as a save dates the lines by that box.
    QDate dated() const { return dated_; }
    // The given lines, then the empty rows.
    void show(const QList<ChargeRow>& rows);
    void clear() { show({}); }
    // The empty rows shown after the lines from now on, for a form that takes more new lines.
    void setEntryRows(int rows) { entryRows_ = rows; }
    // Call from the form's coverage, plan and professional choices: every named line takes the
    // combo's code, or the form's professional.
    void stampCoverage();
    void stampPlan();
    void stampProfessional();
    // Rewrites the cell being typed, as leaving it would (before reading the lines to save).
    void commit();

    QList<VoucherChargeLine> lines() const; // the rows with a name, for Aran_grb
    QList<ChargeLine> chargeLines() const;  // for Limi_ctr and Cose_fnc

    // Runs after every handled key and every checked code or quantity cell.
    std::function<void()> Cose_cal;
    // Runs after a code cell was checked and found a charge (its row, 1-based).
    std::function<void(int row)> onCharge;

private:
    bool key(QKeyEvent* k);
    void leave(int row, int column);
    void filter(int tab);
    void stamp(int column, const QString& value);
    void recalc() const;

    QTabBar* Cargos;
    QTableWidget* Carg_hoj;
    Sheet* sheet_;
    QComboBox* coverage_;
    QComboBox* plan_;
    std::function<QString()> professional_;
    // The rows whose code the user typed since the lines were shown: only a code checked there
    // takes the form's coverage, plan and professional, so a stored line keeps what it was saved
    // with when the grid is left or committed.
    QSet<int> typed_;
    int entryRows_ = EntryRows;
    QDate dated_;
};

} // namespace velmor
