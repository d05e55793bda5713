#pragma once

// The "General" tab of the history browser: the summary of every clinical event in the grid
// Hist_hoj and the document Hist_trb, and the bar Hist_bar that switches between them, opens
// the event of the grid's row and sends the grid to the template "FrmHIST".
#include <QWidget>

class QTableWidget;
class QTextEdit;
class QToolBar;

namespace velmor {

class AtenHistoryView;
struct ChisState;

class ChisGeneral final : public QWidget {
    Q_OBJECT
public:
    ChisGeneral(QWidget* parent, const ChisState* state);

    // Builds the summary for the patient and filters of the browser.
    void Arma_his();
    // The tab's actions by word: "Word", "Ver", "Imprimir", "Guardar", "Enviar"; any other does
    // nothing.
    void Hist_bot(const QString& word);

    QTableWidget* grid() const { return Hist_hoj; }

private:
    const ChisState* state_ = nullptr;
    AtenHistoryView* view_ = nullptr;
    QToolBar* Hist_bar = nullptr;
    QTableWidget* Hist_hoj = nullptr;
    QTextEdit* Hist_trb = nullptr;
};

} // namespace velmor
