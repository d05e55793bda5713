#pragma once

#include "framework/form.h"

class QLineEdit;
class QSlider;
class QTabWidget;
class QTableWidget;
class QToolBar;

namespace velmor {

class OptionGroup;

// The vademecum query ("CONSULTA DE VADEMÉCUM"), read only: a medicine with its details,
// presentations, therapeutic actions and drugs, or every presentation that holds a drug; from
// them, the alternatives sharing an action or a drug, a further query window or a medicine card.
class FrmCVAD final : public Form {
    Q_OBJECT
public:
    FrmCVAD();

    void frameActivation(bool active) override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Form_cam(const QString& code);
    void Medi_ver();
    void Drog_ver();
    void Medi_bar_Click(const QString& word);
    void Link_bar_Click(const QString& word, QToolBar* bar, QTableWidget* grid, QWidget* panel,
                        const QList<QWidget*>& entry, QChar kind);
    void Alte_bar_Click(const QString& word);
    QWidget* entryPanel(QWidget* parent, const QString& prefix, QList<QWidget*>& entry, QToolBar* bar,
                        QTableWidget* grid);

    OptionGroup* Form_frm;
    QWidget* Parametros;
    QGroupBox* Medi_frm;
    QGroupBox* Mono_frm;
    QLineEdit* Medi_trb;
    QLineEdit* Nomb_med;
    QLineEdit* Drog_trb;
    QLineEdit* Nomb_dro;
    QLineEdit* Area_trb;
    QTabWidget* Detalle;
    QToolBar* Medi_bar;
    QTableWidget* Medi_hoj;
    OptionGroup* Orig_frm;
    OptionGroup* Vent_frm;
    QSlider* Psic_trb;
    QSlider* Estu_trb;
    QLineEdit* Labo_trb;
    QLineEdit* Nomb_lab;
    QTableWidget* Pres_hoj;
    QToolBar* Tera_bar;
    QTableWidget* Tera_hoj;
    QWidget* Tera_act;
    QList<QWidget*> Tera_dat;
    QToolBar* Drog_bar;
    QTableWidget* Drog_hoj;
    QWidget* Drog_act;
    QList<QWidget*> Drog_dat;
    QWidget* Alte_frm;
    QToolBar* Alte_bar;
    QTableWidget* Alte_hoj;
};

} // namespace velmor
