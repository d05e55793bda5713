#pragma once

#include "docqueries/logic/authqueue.h"
#include "framework/form.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QRadioButton;
class QToolBar;
class QTreeWidget;

namespace velmor {

class OptionGroup;

// The queue of the documents that wait for the logged-in user's authorisation in one area, or
// that he authorised in a period: it lists them by document or by article line, opens one
// read-only, and hands one to the document form to authorise once every lower order has done
// so. The list goes to the "FrmCAUT" template. Writes nothing but the work log of an output.
class FrmCAUT final : public Form {
    Q_OBJECT
public:
    FrmCAUT();

    void command(const QString& word);
    void Cons_aut();
    caut::View view() const;

protected:
    bool running() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Atcm_chg();
    void setColumns();
    QString selectedKey() const;
    void Tild_aut(int document);
    void Expo_aut();

    QGroupBox* Parametros;
    QComboBox* Atcm_cbx;
    QGroupBox* Peri_frm;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    OptionGroup* Esta_frm;
    OptionGroup* Deta_frm;
    QRadioButton* Deta_trb_comp;
    QRadioButton* Deta_trb_arti;
    QToolBar* Anal_bar;
    QTreeWidget* Anal_lvw;
};

} // namespace velmor
