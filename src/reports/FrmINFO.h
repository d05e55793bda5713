/*
 * Declares a form whose own work enters through the constructor, two handlers for the template and
 * three overrides of hooks the base classes call. Two records, INFORMES_PRIN and INFORMES_DETA,
 * live as long as the form, beside the widgets that show and edit the report.
 */
#pragma once

#include "framework/bindings.h"

#include <QList>

// Only pointers to these classes are held here, so declarations are enough; a source file that
// calls into one has to include its header.
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class QToolBar;
class QTreeWidget;

namespace velmor {

class OptionGroup;

// The special-report designer: a report's name, its steps, parameters, grants, macros, column
// formats, help text, printer and template, written whole at each save.
class FrmINFO final : public Form {
    Q_OBJECT
public:
    FrmINFO();

    // The template chosen by double click (what the next save stores) and its removal.
    void Plnt_trb_DblClick();
    void Plnt_acc_Click();

protected:
    void actionSet(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    // Qt calls this only for objects on which the form was installed as a filter; returning true
    // stops the event, false lets it reach the watched object.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    Record rec{QStringLiteral("INFORMES_PRIN")};
    Record deta{QStringLiteral("INFORMES_DETA")};

    // The widget pointers have no initializer, so none may be read until the constructor has
    // assigned it.
    QLineEdit* Info_trb;
    QLineEdit* Nomb_trb;
    OptionGroup* Acce_opt;
    QTabWidget* Detalle;

    QToolBar* Proc_bar;
    QTreeWidget* Proc_lvw;
    QGroupBox* Proc_act;
    QLineEdit* Proc_dat_orde;
    QLineEdit* Proc_dat_hoja;
    QPlainTextEdit* Proc_dat_inst;

    QToolBar* Para_bar;
    QTreeWidget* Para_lvw;
    QGroupBox* Para_act;
    QLineEdit* Para_dat_nomb;
    QLineEdit* Para_dat_tipo;
    QLineEdit* Para_dat_anch;
    QLineEdit* Para_dat_inic;
    QGroupBox* Pint_frm;
    QLineEdit* Para_dat_sent;
    QLineEdit* Para_dat_ordp;
    QLineEdit* Para_dat_ords;
    QLineEdit* Para_dat_titu;
    QGroupBox* Busq_frm;
    QLineEdit* Para_dat_tbus;
    QLineEdit* Para_dat_fbus;
    QLineEdit* Para_dat_sbus;

    QToolBar* Usua_bar;
    QTreeWidget* Usua_lvw;

    QToolBar* Deta_bar;
    QTextEdit* Deta_trb;
    QTreeWidget* Macr_lvw;
    QLineEdit* Obse_trb;
    QToolBar* Colu_bar;
    QTableWidget* Colu_hoj;
    QGroupBox* Colu_act;
    QList<QLineEdit*> Colu_dat;
    OptionGroup* Long_opt;
    QLabel* Plnt_trb;
    QPushButton* Plnt_acc;
    QLineEdit* Impr_trb;

    QList<QWidget*> procEntry() const;
    QList<QWidget*> paraEntry() const;
    QList<QWidget*> coluEntry() const;
    void Info_lee(const Recordset* row);
    void Para_dat_tipo_LostFocus();
    void Usua_itm(const QString& word);
    void showTemplate(bool has);
};

} // namespace velmor
