#pragma once

// The smaller parts of the document form's additional pages: the currency and its parity
// (`Mone_frm`), the details (`Deta_frm`), the document's notes (`Mens_frm`) and its
// characteristics (`Cara_frm`).
#include <QObject>
#include <QString>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QTableWidget;

namespace velmor {

class GeneDueDates;
class NotesPanel;
namespace documents {
class CharacteristicsTabs;
}

class GeneExtras final : public QObject {
    Q_OBJECT
public:
    explicit GeneExtras(GeneDueDates& section);

    QGroupBox* Mone_frm;
    QComboBox* Mone_cbx;
    QLineEdit* Pari_trb;
    QTableWidget* Pari_hoj;
    QGroupBox* Deta_frm;
    QLineEdit* Deta_trb;
    QGroupBox* Mens_frm;
    NotesPanel* notes;
    documents::CharacteristicsTabs* characteristics;

    // The parity of the chosen currency at the document date; empty when none is recorded.
    void Pari_prp();
    // A typed parity read and shown with six decimals; a missing or unreadable one is refused
    // with the reason and kept as typed. True when it was taken.
    bool Pari_sal();
    // The characteristics the document type asks for, with the options the document chose (the
    // opening of the document asks for them once its key is complete).
    void Cara_crg(int documentKey);

    void areaConfigured();
    void clear();
    void load();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int documentKey() const;
    GeneDueDates& section_;
    bool wired_ = false;
};

} // namespace velmor
