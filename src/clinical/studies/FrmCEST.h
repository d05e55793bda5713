#pragma once

#include "clinical/studies/logic/studyqueries.h"
#include "framework/form.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QTreeWidget;

namespace velmor {

// The study queries: the kind written into Area_fij before the form shows decides its caption,
// filters, statement and columns; the list goes to the "FrmCEST" template, one sheet per
// statistic kind. Nothing is written to the database but the work-log entry of an output.
class FrmCEST final : public Form {
    Q_OBJECT
public:
    FrmCEST();

    QString kind() const { return kind_; }
    // Sets the form up for the kind in Area_fij; once.
    void Area_fij_Change();
    // The buttons of Anal_bar, by their tags.
    void command(const QString& word);
    // Runs the kind's query into the list.
    void Cons_est();
    // The list into the template.
    void Expo_est();

protected:
    bool running() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    StudyFilter filter() const;
    void pick(QPushButton* button);
    // Double click, Enter and "VerComprobante": the request of the general list's row.
    void Most_est();

    QLabel* Area_fij;
    QGroupBox* Parametros;
    QGroupBox* Peri_frm;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    QGroupBox* Serv_frm;
    QComboBox* Serv_cbx;
    QGroupBox* Anio_frm;
    QLineEdit* Anio_trb;
    QGroupBox* Pint_frm;
    QPushButton* Pint_esp;
    QPushButton* Pint_prf;
    QToolBar* Anal_bar;
    QTreeWidget* Anal_lvw;

    QString kind_;
    QList<StudyFamily> families_;
};

} // namespace velmor
