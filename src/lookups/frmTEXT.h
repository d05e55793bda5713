#pragma once

#include "framework/form.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QToolButton;

namespace velmor {

class Recordset;

// The predefined texts of commercial documents: articles of the type "TEX" whose description is
// the text, written through the article procedure so that a document takes them on an article
// line like every other article.
class frmTEXT final : public Form {
    Q_OBJECT
public:
    frmTEXT();

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Arti_crg(const Recordset* row);
    // Runs a process of the article type for the text's key; false when it failed.
    bool Proc_ejc(const QLineEdit* process, const QString& key);

    QLabel* Tart_fij;
    QLineEdit* Arti_trb;
    QLineEdit* Nomb_trb;
    QToolButton* Aler_acc;
    QComboBox* Area_cbx;
    QLineEdit* Cuen_trb[2];
    QLineEdit* Nomb_trb_cuen[2];
    QComboBox* Ctim_cbx;
    QLineEdit* Obse_trb;
    QDateEdit* Vali_trb_inic;
    QDateEdit* Vali_trb_fina;
    QLineEdit* Proc_trb_inic;
    QLineEdit* Proc_trb_fina;
    // The code the form itself last put in the box (a proposal or a text read).
    QString written_;
};

} // namespace velmor
