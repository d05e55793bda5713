#pragma once

#include "clinical/studies/logic/studyresults.h"
#include "framework/form.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class QToolBar;

namespace velmor {

class Sheet;

// The results of a study request: the general result, a rich result per requested practice, the
// values of a result model's parameters and up to eight images. The request itself is kept by
// the study request form; this one writes only its results, and prints them through the model's
// template.
class FrmREST final : public Form {
    Q_OBJECT
public:
    FrmREST();

    // Impr_res: prints the result model of the request of that number, on screen.
    static void Impr_res(const QString& number);

protected:
    bool Vali_frm(const QString& action) override;
    bool Guar_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    QStringList confirmedActions() const override;
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLineEdit* Estu_trb;
    QLineEdit* Prof_trb;
    QLineEdit* Nomb_prf;
    QLineEdit* Fech_trb;
    QComboBox* Paci_cbx;
    QPushButton* Paci_acc;
    QTabWidget* Detalle;
    QToolBar* Deta_bar;
    QTextEdit* Deta_trb_;
    QTableWidget* Estu_hoj;
    QToolBar* Deta_bar_prac;
    QTextEdit* Deta_trb_prac;
    QComboBox* Mres_cbx;
    QTableWidget* Para_hoj;
    QGroupBox* Imag_frm;
    std::array<QLabel*, ImageSlots> Imag_trb{};
    QGroupBox* Imag_frm_ampl;
    QLabel* Imag_det;

    void Estu_abr();
    void Para_crg();
    void Prac_mue();
    void Prac_arc();
    void Imag_clk(int slot);
    void Imag_elg(int slot);
    void Imag_edi();
    void Limp_res();
    StudyResults results(int request) const;

    Sheet* values_;
    ResultsSeen seen_;
    std::array<StudyImage, ImageSlots> held_{}; // what each slot holds, as it will be stored
    QString printed_;                           // the request printed once the save is confirmed
    QString opened_;                            // the number whose request the form shows
};

} // namespace velmor
