#pragma once

// The practices of a study request (Prac_hoj), the answers to its service's requirements
// (Requ_hoj) and the patient's earlier practices (Prac_hoj_hist with its bar Prac_bar_hist). The
// request form places the grids; this keeps what they hold.
#include "clinical/studies/logic/studies.h"

#include <QObject>

class QKeyEvent;
class QTableWidget;
class QToolBar;
class QWidget;

namespace velmor {

class Sheet;

class EstuPractices final : public QObject {
    Q_OBJECT
public:
    enum PracticeColumn { Code, Free, Name };
    enum AnswerColumn { Requirement, Wording, Answer };
    static constexpr int EntryRows = 16;

    // Prac_hoj in `practices`, Requ_hoj in `requirements`, the history and its bar in `history`.
    EstuPractices(QWidget* practices, QWidget* requirements, QWidget* history);

    QTableWidget* Prac_hoj() const { return practices_; }
    QTableWidget* Requ_hoj() const { return requirements_; }
    QTableWidget* Prac_hoj_hist() const { return history_; }

    // Free entry shows only the free-text column; it stays for the life of the form once set.
    void setFreeEntry();
    // A request's lines and answers (0: none), each followed by the empty rows.
    void load(int request);
    // The service chosen: its requirements with empty answers (0: none).
    void Serv_lee(int service);
    // The patient's earlier practices (0: none).
    void Hist_lee(int patient);

    // The rows that count, as the save stores them.
    QList<StudyPractice> practices() const;
    QList<StudyAnswer> answers() const;

private:
    bool practiceKey(QKeyEvent* k);
    void Prac_lee(int row, int column);
    void Hist_ver();
    void fillAnswers(const QList<StudyAnswer>& answers);

    QTableWidget* practices_;
    QTableWidget* requirements_;
    QTableWidget* history_;
    QToolBar* historyBar_;
    Sheet* practiceSheet_;
    Sheet* answerSheet_;
};

} // namespace velmor
