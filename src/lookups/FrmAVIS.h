#pragma once

#include "framework/form.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QTreeWidget;

namespace velmor {

// The alerts of one record ("ALERTAS DEL SISTEMA"): the user reads them, adds, rewrites or
// removes some, and "Aceptar" replaces the record's set with the list in one save.
class FrmAVIS final : public Form {
    Q_OBJECT
public:
    FrmAVIS();

    // A new window for the record (kind, code or key, name), opened as a form.
    static FrmAVIS* open(const QString& kind, const QString& record, const QString& name);
    // Reads the record's alerts into the list.
    void Avis_car();
    // The confirmation: the record's alerts rewritten when an action was chosen, then closed.
    void Avis_cnf();
    // The stamping of an alert typed or changed in the entry panel.
    void Avis_sel();
    void Avis_acc_ok_Click();
    void Avis_acc_nok_Click();

protected:
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLineEdit* Tipo_trb;
    QLineEdit* Filt_trb;
    QLabel* Nomb_trb;
    QCheckBox* Actu_trb;
    QTreeWidget* Avis_lvw;
    QGroupBox* Avis_act;
    QLineEdit* Avis_dat_avis;
    QPushButton* Avis_acc_ok;
    QPushButton* Avis_acc_nok;
    QLineEdit* Avis_dat_regi;
    QLineEdit* Avis_dat_fech;
    QLineEdit* Avis_dat_usua;
    QToolBar* Avis_bar;
    QList<QWidget*> entry() const;
    // The text of the alert as the entry panel opened it ("Abrir").
    QString openedText_;
};

} // namespace velmor
