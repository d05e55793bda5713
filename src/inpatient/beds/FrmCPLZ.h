#pragma once

#include "framework/form.h"

#include <QList>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QToolBar;

namespace velmor {

// The bed board: one tile per bed of a type, coloured by how much of the day is taken, with the
// holder's name and admission diagnosis. From a taken tile the patient's history, a new
// indication, study request or prescription, or a nursing note.
class FrmCPLZ final : public Form {
    Q_OBJECT
public:
    FrmCPLZ();

    // Builds the board of the chosen type and day ("&Actualizar", F5).
    void Arma_tab();
    // A double click on tile i (from 1).
    void Plaz_frm_DblClick(int i);
    // A button of the tile's action bar, by its key.
    void Acci_bar_Click(const QString& key);
    // The news panel's buttons: 0 confirms, 1 closes.
    void Nove_acc_Click(int index);
    // The tiles of the last build, from 1.
    int tiles() const { return int(Plaz_frm.size()) - 1; }

protected:
    bool running() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Tpla_cbx_Click();
    void clearTiles();
    int tilesPerRow() const;
    QString patientNumber() const;

    QGroupBox* Parametros;
    QComboBox* Tpla_cbx;
    QDateEdit* Fech_trb;
    QLineEdit* Paci_trb;
    QToolBar* Acci_bar;
    QGroupBox* Nove_frm;
    QTextEdit* Nove_trb;
    QPushButton* Nove_acc0;
    QPushButton* Nove_acc1;
    // Element 0 is the hidden template of every tile.
    QList<QGroupBox*> Plaz_frm;
    QList<QLineEdit*> Plaz_trb;
};

} // namespace velmor
