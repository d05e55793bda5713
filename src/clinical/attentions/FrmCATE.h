#pragma once

#include "clinical/attentions/logic/attentionqueries.h"
#include "framework/form.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolBar;
class QTreeWidget;

namespace velmor {

// The attention queries: the kind written into Area_fij before the form shows decides its
// caption, filters, statement and result (the list, or the grid of clinical texts); the result
// goes to the "FrmCATE" template, one sheet per kind. Nothing is written to the database but
// the work-log entry of an output.
class FrmCATE final : public Form {
    Q_OBJECT
public:
    FrmCATE();

    QString kind() const { return kind_; }
    // Sets the form up for the kind in Area_fij; once.
    void Area_fij_Change();
    // The buttons of Anal_bar, by their tags.
    void command(const QString& word);
    // Runs the kind's query into the list or the grid.
    void Cons_ate();
    // The result into the template.
    void Expo_ate();

protected:
    bool running() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    AttentionFilter filter() const;
    void clearGrid();
    void pick(QPushButton* button);
    bool empty() const;
    // "Ver" and the double click: the attention of the list's or the grid's row, the history of
    // the list's patient.
    void Most_ate(bool doubleClick);

    QLabel* Area_fij;
    QGroupBox* Parametros;
    QGroupBox* Peri_frm;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    QGroupBox* Anio_frm;
    QLineEdit* Anio_trb;
    QGroupBox* Prof_frm;
    QComboBox* Prof_cbx;
    QGroupBox* Fras_frm;
    QLineEdit* Fras_trb;
    QGroupBox* Pint_frm;
    QPushButton* Pint_esp;
    QPushButton* Pint_prf;
    QToolBar* Anal_bar;
    QTreeWidget* Anal_lvw;
    QTableWidget* Anal_hoj;

    QString kind_;
};

} // namespace velmor
