#pragma once

#include "lookups/FrmPINT.h"

#include <QHash>

class QTreeWidgetItem;

namespace velmor {

// The phrase-list picking window ("SELECCIÓN DE INFORMACIÓN"): every row of a master table in
// one list with a tick; the ticked rows are the choice written back into the calling control.
class FrmSELE final : public PickForm {
    Q_OBJECT
public:
    FrmSELE();

    void LLevepint(QWidget* origin, const QString& sql, const QString& keyColumn, const QString& descColumn,
                   const QString& layout);
    // Reads every row of the statement, ticking those the clause chooses (once: the list is
    // read only while it is empty).
    void Carg_lst();
    void Comm_bar_ButtonClick(const QString& word) override;
    void Fras_bus() override;
    void Acep_pin();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QTreeWidget* Sele_lvw;
    void tickSelected(bool on);
    QHash<QString, QTreeWidgetItem*> rows_;
};

} // namespace velmor
