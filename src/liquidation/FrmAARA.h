#pragma once

#include "framework/form.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmor {

class OptionGroup;

// The authorisation of tariffings ("AUTORIZACIONES DE ARANCELAMIENTOS"): the pending tariffings
// (or all those of a period) of one coverage or of every one, each authorised or withdrawn as a
// whole with a double click, Enter or "Autorizar".
class FrmAARA final : public Form {
    Q_OBJECT
public:
    FrmAARA();

    // The list refresh.
    void Aara_arm();
    // The authorisation toggle of the current row.
    void Aara_tgl();

protected:
    bool running() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void command(const QString& word);
    QTreeWidgetItem* current() const;

    QGroupBox* Parametros;
    QComboBox* Obra_cbx;
    OptionGroup* Esta_trb;
    QGroupBox* Peri_frm;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    QToolBar* Anal_bar;
    QTreeWidget* Anal_lvw;
};

} // namespace velmor
