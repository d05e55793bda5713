#pragma once

#include "framework/form.h"

#include <QList>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolBar;

namespace velmor {

// The practices a coverage authorises (OBRASOCI_PRAC): the list of one coverage, edited one
// practice at a time, by a range of codes or from a workbook, and rewritten whole on saving.
class FrmOPRA final : public Form {
    Q_OBJECT
public:
    FrmOPRA();

    QComboBox* Obra_cbx;
    QToolBar* Prac_bar;
    QTableWidget* Prac_hoj;
    QGroupBox* Prac_act;
    QList<QLineEdit*> Prac_dat;
    QPushButton* Prac_acc_ok;
    QPushButton* Prac_acc_nok;
    QGroupBox* Asis_act;
    QList<QLineEdit*> Asis_dat;
    QPushButton* Asis_acc_ok;
    QPushButton* Asis_acc_nok;

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    QStringList confirmedActions() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Obra_sel();
    void Prac_cmd(const QString& tag);
    void Prac_lee();
    void Prac_ok();
    void Prac_nok();
    void Asis_ok();
    void Asis_nok();
    void Prac_ver();
    void fill(const QString& sql);
};

} // namespace velmor
