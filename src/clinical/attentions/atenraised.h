#pragma once

// What the practices tab and the medication tab share: a voucher raised from the attention (the
// study request, the prescription) typed into a grid, its additional detail and its assignee
// (provider, pharmacy), beside the grid of the patient's earlier ones with its "Ver" bar.
#include "clinical/attentions/logic/attentionsections.h"
#include "clinical/attentionsection.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class QToolBar;

namespace velmor {

class Sheet;

class RaisedSection : public QWidget, public AttentionSection {
    Q_OBJECT

public:
    // The names and texts of one tab.
    struct Layout {
        QString name;         // the section and its inner tabs
        QString tabs, newTab; // "Practicas", "N&uevas"
        QString historyTab = QStringLiteral("De&talle Histórico");
        QString codedFrame, grid, gridSpec;            // "Prac_frm_codi", "Prac_hoj", its format
        QString detailFrame, detail;                   // "Prac_frm_adic", "Estu_trb"
        QString assigneeFrame, assigneeCaption, combo; // "Pres_frm", "Prestador Asignado", "Pres_cbx"
        QString assigneeTable, blank;                  // "PRESTADO_PRIN", "<NINGUNO>"
        QString history, historySpec, historyBar;      // "Prac_hoj_hist", its format, "Prac_bar_hist"
        QString voucherForm, voucherBox;               // "FrmESTU", "Estu_trb"
        QString which;                                 // "estu" / "medi": the attention's detail columns
        QString entryColumn;                           // the profile's column: "L" is free entry
        // Free entry shows the free text column alone, this wide (twips), and hides the coded ones.
        QList<int> coded;
        int free = 0;
        int freeWidth = 0;
        // The voucher's statements.
        RaisedVoucher (*read)(int attention) = nullptr;
        bool (*write)(int attention, const RaisedVoucher& voucher) = nullptr;
        bool (*remove)(int attention) = nullptr;
        QList<HistoryLine> (*earlier)(int patient) = nullptr;
    };

    void loadAttention(const AttentionContext& context) override;
    void clearAttention() override;
    void setEditable(bool editable) override;
    bool saveAttention(const AttentionContext& context) override;
    bool deleteAttention(const AttentionContext& context) override;

    // The patient's earlier vouchers (the attention form calls it at each patient choice).
    void Hist_lee(int patient);
    // "Ver" of the history bar, and a double click on the history: the voucher of the current row.
    void Hist_ver();

protected:
    RaisedSection(QWidget* parent, const Layout& layout);

    virtual QStringList historyCells(const HistoryLine& line) const = 0;
    // A stored line into its grid row, and a grid row as the line to store (none: it does not count).
    virtual void showLine(const RaisedLine& line) = 0;
    virtual std::optional<RaisedLine> lineOf(int row) const = 0;
    // The rich text of an empty detail: stored (prescriptions) or Null (requests).
    virtual bool keepsEmptyRichText() const { return false; }

    // The line of a row that counts: a code with its name found, or a free text. A code whose
    // record was not found is stored as no code.
    std::optional<RaisedLine> countedLine(int row, int code, int name, int free) const;

    QTableWidget* grid() const { return grid_; }
    Sheet* sheet() const { return sheet_; }
    // "+" typed into the current row's `column`: the sign kept in the cell, and the search `code`
    // opened on the grid.
    void search(int column, const QString& code, const QString& filter);
    // Backspace and Delete of the grid's current cell as the user typed them; true when taken.
    // `also` are the columns the key empties besides the current one.
    bool erase(QKeyEvent* k, const QList<int>& also);

private:
    void setFreeEntry(bool free);

    Layout layout_;
    QTabWidget* tabs_;
    QTableWidget* grid_;
    Sheet* sheet_;
    QTextEdit* detail_;
    QComboBox* combo_;
    QTableWidget* history_;
    QToolBar* historyBar_;
};

} // namespace velmor
