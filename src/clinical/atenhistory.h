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

class AtenHistoryView;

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
    // The bar's words, as every history view takes them (AtenHistoryView): "Word", "Ver" and
    // the outputs through the template "FrmHIST".
    void Hist_acc(const QString& word);
    // The patient's name heading the output; the form's patient combo when not set.
    std::function<QString()> patientName;
    // Every kind of clinical event, whatever the professional may do (the prescription form's).
    bool wholeHistory = false;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString patient_, professional_;
    QString builtFor_;
    QToolBar* Hist_bar;
    QTableWidget* Hist_hoj;
    QTextEdit* Hist_trb;
    AtenHistoryView* view_ = nullptr;
};

} // namespace velmor
