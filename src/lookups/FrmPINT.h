#pragma once

#include "framework/form.h"

#include <QPointer>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace velmor {

// Shows a window of its own modal (the picking windows): a close of the host closes the form
// through its unload guard. Returns when the form has closed.
void runFormModal(Form* form);

// The origin of a picking window: its multi-selection value (a control's Tag) and the writing
// back of a new one, with its state colour (a grid takes it in its current cell).
QString originValue(const QWidget* origin);
void writeOrigin(QWidget* origin, const QString& value, int color);

// What both picking windows share: the hidden state boxes (statement, key and description
// columns, clause), the frame of the lists with its phrase panel, the caller's control and the
// order column taken from its value, and the commands that are no data-form actions.
class PickForm : public Form {
    Q_OBJECT
public:
    // The phrase search of the window.
    virtual void Fras_bus() = 0;
    virtual void Comm_bar_ButtonClick(const QString& word) = 0;

protected:
    QLineEdit* Sent_pin;
    QLineEdit* Ord1_pin;
    QLineEdit* Ord2_pin;
    QLineEdit* Pint_pin;
    QGroupBox* Parametros;
    QGroupBox* Fras_frm;
    QLineEdit* Fras_trb;
    QCheckBox* Ampl_trb;

    PickForm(const QString& name, const QString& title, const QStringList& commands);
    // The row of `Parametros` the lists go in, above the phrase panel.
    QHBoxLayout* listsRow() const { return lists_; }
    // The first steps of LLevepint: the statement and columns, the order column and the clause
    // of the caller's value, the caller.
    void takeOrigin(QWidget* origin, const QString& sql, const QString& keyColumn, const QString& descColumn);
    // "Buscar": shows or hides the phrase panel.
    void togglePhrase();
    // Writes the value back into the caller with the state colour of the counts, lets events
    // run once and empties the clause.
    void giveBack(const QString& clause, int chosen, int others);
    bool running() const override { return loading_; }
    bool eventFilter(QObject* watched, QEvent* e) override;

    QPointer<QWidget> origin_;
    QString order_;
    bool loading_ = false;

private:
    QHBoxLayout* lists_;
};

// The two-list picking window ("PINTADO"): the rows not chosen and the rows chosen of a master
// table, moved between the lists; the choice goes back into the calling control as its
// multi-selection value.
class FrmPINT final : public PickForm {
    Q_OBJECT
public:
    FrmPINT();

    // The caller's control, its statement (code as col1, description as col2), the key and
    // description columns and an optional column layout of both lists.
    void LLevepint(QWidget* origin, const QString& sql, const QString& keyColumn, const QString& descColumn,
                   const QString& layout);
    // Loads both lists from the clause and what they hold.
    void Carg_lst();
    // The commands and the row moves.
    void Comm_bar_ButtonClick(const QString& word) override;
    void moveSelected(QTreeWidget* from, QTreeWidget* to);
    void Ptod_pin_Click();
    void Dtod_pin_Click();
    void Inte_pin();
    void Fras_bus() override;
    void Acep_pin();
    // The clause as the lists hold it now.
    QString Arma_pin() const;
    bool numericKeys() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QTreeWidget* Desp_lvw;
    QTreeWidget* Pint_lvw;
    QPushButton* Puno_pin;
    QPushButton* Ptod_pin;
    QPushButton* Duno_pin;
    QPushButton* Dtod_pin;
    void loadSide(QTreeWidget* list, bool chosen);
    bool stop_ = false;
    bool shown_ = false;
};

} // namespace velmor
