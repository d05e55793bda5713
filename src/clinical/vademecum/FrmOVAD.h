#pragma once

#include "framework/form.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableWidget;
class QToolBar;

namespace velmor {

struct AuthorisedMedicine;

// The medicines each coverage authorises: a list of vademecum medicines, with or without one
// of their presentations, edited in a grid and stored whole at the confirmation.
class FrmOVAD final : public Form {
    Q_OBJECT
public:
    FrmOVAD();

protected:
    QStringList confirmedActions() const override;
    bool Vali_frm(const QString& action) override;
    bool Guar_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Obra_lee();
    void Medi_bar_Click(const QString& word);
    void Asis_lle();
    void Asis_cie();
    void Medi_exp();
    void Medi_imp();
    void show(const QList<AuthorisedMedicine>& lines);
    QList<AuthorisedMedicine> lines() const;
    // Each line's medicine and presentation, what the list stores of it.
    QStringList stored() const;

    QComboBox* Obra_cbx;
    QTableWidget* Medi_hoj;
    QToolBar* Medi_bar;
    QWidget* Medi_act;
    QList<QWidget*> Medi_dat;
    QWidget* Asis_act;
    QList<QLineEdit*> Asis_dat;
    QCheckBox* Asis_dar;
    QStringList loaded_; // the lines as the coverage's list was loaded
};

} // namespace velmor
