#pragma once

#include "framework/form.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QToolBar;
class QTreeWidget;

namespace velmor {

class OptionGroup;

// The validation queue of the laboratory: the finished protocols of the user's services, pending
// or of a period; validating one stamps it and its results not yet validated, and previews it.
class FrmAPRT final : public Form {
    Q_OBJECT
public:
    FrmAPRT();

    // Fills the list.
    void Actu_lvw();
    // The buttons of Anal_bar, by their tags.
    void command(const QString& word);
    // Validates the selected protocol and prints it (also when it was validated already).
    void Auto_sel();

protected:
    bool running() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLabel* Area_fij;
    QGroupBox* Parametros;
    OptionGroup* Esta_frm;
    QGroupBox* Peri_frm;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    QToolBar* Anal_bar;
    QTreeWidget* Anal_lvw;
};

} // namespace velmor
