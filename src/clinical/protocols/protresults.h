#pragma once

// The results of a protocol: one practice row followed by a row per result parameter, typed into
// the "Resultado" column or written in the "Novedades" frame beside the parameter's earlier
// values for the patient. A result validated by another user takes no keys.
#include "clinical/protocols/logic/protocols.h"

#include <QObject>

#include <functional>

class QGroupBox;
class QTableWidget;
class QTextEdit;
class QTreeWidget;

namespace velmor {

class Sheet;

class ProtResults : public QObject {
public:
    // Builds Resu_hoj and Dete_frm on the page. `action` gives the action in force, `patient`
    // the code of the protocol's patient.
    ProtResults(QWidget* page, std::function<QString()> action, std::function<QString()> patient);

    QTableWidget* grid() const { return Resu_hoj; }
    QTextEdit* text() const { return Dete_trb; }

    void clear();
    void show(const QList<ResultGridRow>& rows);
    // The results typed, in grid order (parameter rows holding one).
    QList<ResultLine> lines() const;
    // Rewrites the cell being typed, as leaving it would.
    void commit();
    // Resu_hoj_DblClick (also Enter): opens the current row in "Novedades".
    void Resu_hoj_DblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool editable(int row) const;
    void Resu_abr(int row);
    void Dete_cer();

    QTableWidget* Resu_hoj;
    Sheet* sheet_;
    QGroupBox* Dete_frm;
    QTextEdit* Dete_trb;
    QTreeWidget* Hist_lvw;
    std::function<QString()> action_;
    std::function<QString()> patient_;
    int editing_ = 0; // the row "Novedades" edits (1-based)
    bool painting_ = false;
};

} // namespace velmor
