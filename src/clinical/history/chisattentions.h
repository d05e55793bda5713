#pragma once

// The attentions tabs of the history browser. "Libre": the patient's attentions (under the
// filters) with the clinical text of the one clicked, opened read-only from the list; a phrase
// narrows the list. "Parámetros": the tree of the history's statistical parameters, and the
// values the patient's attentions recorded for the chosen one, newest first.
#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTextEdit;
class QToolBar;
class QTreeWidget;

namespace velmor {

struct ChisState;

class ChisLibre final : public QWidget {
    Q_OBJECT
public:
    ChisLibre(QWidget* parent, const ChisState* state);

    // Refills the list; a phrase keeps the attentions whose text holds it.
    void Aten_crg(const QString& phrase);
    void Aten_bot(const QString& word);
    // "Confirmar" (0) or "Cerrar" (1) of the search panel.
    void Fras_clk(int index);

private:
    const ChisState* state_ = nullptr;
    QToolBar* Aten_bar = nullptr;
    QTreeWidget* Libr_lvw = nullptr;
    QTextEdit* Libr_trb = nullptr;
    QGroupBox* Fras_frm = nullptr;
    QLineEdit* Fras_trb = nullptr;
    QPushButton* Fras_acc[2]{};
};

class ChisParameters final : public QWidget {
    Q_OBJECT
public:
    ChisParameters(QWidget* parent, const ChisState* state);

    // Builds the tree of every parameter not cancelled.
    void Estr_crg();
    // The evolution of the parameter under the filters.
    void Evol_crg(const QString& parameter);
    QTreeWidget* tree() const { return Estr_tvw; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void chosen();

    const ChisState* state_ = nullptr;
    QGroupBox* Estr_frm = nullptr;
    QTreeWidget* Estr_tvw = nullptr;
    QTableWidget* Estr_hoj = nullptr;
    QGroupBox* Evol_frm_estr = nullptr;
    QTreeWidget* Evol_lvw_estr = nullptr;
};

} // namespace velmor
