#pragma once

// The history tab ("Historia Clínica"): the chosen patient's history summary in the grid
// Hist_hoj and the rich-text box Hist_trb, built the first time the tab is shown after a patient
// was chosen, with the bar Hist_bar.
#include "clinical/attentionsection.h"

#include <QWidget>

#include <functional>

class QTableWidget;
class QTextEdit;
class QToolBar;

namespace velmor {

struct HistorySummary;

// Armahist: fills the grid and the box with the history of the patient with the number; the
// dates of events of other professionals than `professional` are shaded. An unknown number
// leaves the grid empty.
void Armahist(const QString& patientNumber, const QString& professional, QTableWidget* grid, QTextEdit* text,
              bool full);

class AtenHistory : public QWidget, public AttentionSection {
    Q_OBJECT

public:
    explicit AtenHistory(QWidget* parent);

    void loadAttention(const AttentionContext& context) override;
    void clearAttention() override;
    void setEditable(bool) override {}
    bool saveAttention(const AttentionContext&) override { return true; }
    bool deleteAttention(const AttentionContext&) override { return true; }

    // Another patient was chosen: the history is emptied until the tab is shown again.
    void Hist_vac();
    // Builds the history once for the patient now chosen.
    void Hist_arm();
    // The bar's words: "Ver" opens the voucher of the current title row, "Word" switches between
    // the grid and the text; the output words go to `output` when the form gives one.
    void Hist_acc(const QString& word);
    std::function<void(const QString& word)> output;
    // Every kind of clinical event, whatever the professional may do (the prescription form's).
    bool wholeHistory = false;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString patient_, professional_;
    QString builtFor_;
    bool full_ = true;
    QToolBar* Hist_bar;
    QTableWidget* Hist_hoj;
    QTextEdit* Hist_trb;
};

} // namespace velmor
