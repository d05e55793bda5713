#pragma once

// The taxes frame `Impu_frm(0)` of the document form: one row per tax with a check box. A ticked
// row holds a base, rate and amount fixed by hand, which the totals keep as they stand; ticking
// opens the row in the panel `Impu_act`, unticking gives it back to the totals at once.
#include <QObject>

#include <optional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmor {

class GeneDueDates;

class GeneTaxes final : public QObject {
    Q_OBJECT
public:
    explicit GeneTaxes(GeneDueDates& section);

    QGroupBox* Impu_frm;
    QToolBar* Impu_bar; // its buttons only carry the panel's action
    QTreeWidget* Impu_lvw;
    QGroupBox* Impu_act;
    QLineEdit* Impu_dat_impu;
    QLineEdit* Impu_dat_nomb;
    QLineEdit* Impu_dat_base;
    QLineEdit* Impu_dat_porc;
    QLineEdit* Impu_dat_dete;
    QPushButton* Impu_acc_ok;
    QPushButton* Impu_acc_nok;

    void Impu_cmd(const QString& action);
    void Impu_acc_ok_Click();
    void Impu_acc_nok_Click();
    // The amount proposed from the panel's base and rate, written into its amount box.
    void Impu_dete_prp();
    // A new document: no rows, the panel closed.
    void clear();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rowsAdded(int first, int last);
    void itemChanged(QTreeWidgetItem* item, int column);
    void reformat(QLineEdit* box);

    GeneDueDates& section_;
};

} // namespace velmor
