#pragma once

// The document form's section of payment terms: tab 2's payment condition and due dates, and the
// smaller parts that the same terms touch (the taxes frame, the currency and its parity, the
// details, notes and characteristics page). Each change of a term of the total proposes the
// value detail again: `Tota_cam`.
#include "documents/docform/documentsection.h"

#include <QDate>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QTableWidget;

namespace velmor {

class GeneExtras;
class GeneTaxes;

// A term of the total changed: the value detail is emptied and the totals recomputed in mode
// "N", so that the value detail is proposed again.
void Tota_cam(FrmGENE& form);
// The document date as `Fech_trb` holds it (`absent` when there is none).
QDate Fech_doc(const FrmGENE& form, const QDate& absent);
// The same, today when there is none.
QDate Fech_doc(const FrmGENE& form);

class GeneDueDates final : public DocumentSection {
    Q_OBJECT
public:
    explicit GeneDueDates(FrmGENE& form);

    QGroupBox* Cond_frm;
    QComboBox* Cond_cbx;
    QLineEdit* Ccte_trb; // the document type's current-account sign, written by the type step
    QGroupBox* Deve_frm;
    QTableWidget* Venc_hoj;

    GeneTaxes* taxes;
    GeneExtras* extras;

    // The due dates of the chosen condition laid out from the document date; the frames of due
    // dates and value detail swapped for a cash condition.
    void Cond_cbx_Click();
    // The grid of a new document: empty rows for typing, the first current.
    void Venc_nue();
    // Checks and formats a cell the user leaves.
    void Venc_sal(int row, int column);

    void areaConfigured() override;
    void clearDocument() override;
    void loadDocument(int key) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Venc_tec(int keyCode, const QString& text);

    bool justChanged_ = false; // the condition's choice was just handled (a click on it follows)
    bool wired_ = false;
};

} // namespace velmor
