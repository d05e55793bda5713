#pragma once

#include "framework/form.h"

#include <QPointer>

class QComboBox;
class QLineEdit;

namespace velmor {

// The address dialog ("DOMICILIO") of the master forms. A caller keeps its address in six text
// boxes of fixed names (Dire_trb, Cpos_trb, Loca_trb, Pcia_trb, Cont_trb and the summary
// Domi_trb); the dialog edits the first five and writes them back, with the summary, when the
// user leaves its last field. Each caller gets a dialog of its own.
class FrmDOMI final : public Form {
    Q_OBJECT
public:
    FrmDOMI();

    // The caller's open dialog, or a new one filled from the caller's boxes, shown beside it.
    static FrmDOMI* open(QWidget* caller);
    // Remembers the caller and copies its address into the dialog.
    void LLevedomi(QWidget* caller);
    QWidget* caller() const { return caller_; }
    // Fills the locality and the province from the postcode when no locality is typed yet.
    void Cpos_lost();
    // Writes the address back into the caller and closes.
    void Cont_lost();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QLineEdit* Dire_trb;
    QLineEdit* Cpos_trb;
    QLineEdit* Loca_trb;
    QComboBox* Pcia_cbx;
    QLineEdit* Cont_trb;
    QPointer<QWidget> caller_;
    bool closing_ = false;
};

} // namespace velmor
