#pragma once

#include "framework/bindings.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTreeWidget;

namespace velmor {

class OptionGroup;
class Recordset;

// The medical indications of admitted patients: a rich text applied once or repeatedly at a fixed
// interval, with the schedule of executions that the nursing sheet marks.
class FrmINDI final : public Form {
    Q_OBJECT
public:
    FrmINDI();

protected:
    bool Vali_frm(const QString& action) override;
    bool Guar_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    QStringList confirmedActions() const override;
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Indi_lee(const Recordset* row);
    void Cump_lle();
    // The mode and the count as the user (or the loading) sets them.
    void Moda_cho(const QString& mode);
    void Cant_cho();
    // The last execution from the second, the count and the interval.
    void Ulti_cal();
    int count() const;
    QDateTime moment(QLineEdit* date, QLineEdit* time) const;
    void showMoment(const QDateTime& at, QLineEdit* date, QLineEdit* time);
    // The print of the indication at its start line; false when nothing was printed.
    bool Impr_ind(int key, int line);

    Record rec{QStringLiteral("INTEINDI_PRIN")};
    QLineEdit* Indi_trb;
    QLineEdit* Prof_trb;
    QLineEdit* Nomb_prf;
    QLineEdit* Fech_trb;
    QComboBox* Paci_cbx;
    QPushButton* Paci_acc;
    QTextEdit* Deta_trb_;
    QLineEdit* Fech_trb_prim;
    QLineEdit* Hora_trb_prim;
    QLineEdit* Fech_trb_segu;
    QLineEdit* Hora_trb_segu;
    QLineEdit* Fech_trb_ulti;
    QLineEdit* Hora_trb_ulti;
    QWidget* Repe_frm_0;
    QWidget* Repe_frm_1;
    OptionGroup* Moda_trb;
    QComboBox* Cant_cbx;
    QLineEdit* Inte_trb;
    QLineEdit* Posi_trb;
    QTreeWidget* Cump_lvw;
    QLineEdit* Actu_trb_fech;
    QLineEdit* Actu_trb_usua;
    QPushButton* Hist_acc;
    bool loading_ = false;
    int printKey_ = 0;
    int printLine_ = 0;
};

} // namespace velmor
