#pragma once

// The clinical-history tab of the study request: the patient's history summary in the grid
// Hist_hoj or the rich text Hist_trb, built the first time the tab is shown for a patient, and
// the words of its bar Hist_bar.
#include <QString>
#include <QWidget>

class QLineEdit;
class QTableWidget;
class QTextEdit;
class QToolBar;

namespace velmor {

class AtenHistoryView;
class Form;

class EstuHistory final : public QWidget {
    Q_OBJECT
public:
    // `name` holds the patient's name the output heads the history with.
    EstuHistory(QWidget* parent, Form* form, QLineEdit* name);

    // Another patient was chosen: the history is emptied until the tab is shown again.
    void setPatient(const QString& number, const QString& professional);
    // Builds it once for the patient chosen.
    void Hist_arm();
    // Hist_bot: the words of every history view (AtenHistoryView), the sheet with the
    // description's line breaks.
    void Hist_bot(const QString& word);

    QTableWidget* Hist_hoj() const { return grid_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    Form* form_;
    QLineEdit* name_;
    QString patient_, professional_, builtFor_;
    QToolBar* bar_;
    QTableWidget* grid_;
    QTextEdit* text_;
    AtenHistoryView* view_ = nullptr;
};

} // namespace velmor
