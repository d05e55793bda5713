#pragma once

#include "framework/form.h"
#include "reports/logic/reportsql.h"

#include <QList>
#include <QMap>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTextEdit;

namespace velmor {

// The special reports a user may run: the report is chosen, its parameters filled in, and the
// output action runs its steps into the report's template (or a plain workbook laid out here).
class FrmLINF final : public Form {
    Q_OBJECT
public:
    FrmLINF();

    // Info_cbx Click: the parameter slots and the help text of the chosen report.
    void Most_par();
    // Ejec_inf: runs the chosen report for the output action already set up.
    void Ejec_inf(const QString& action);

protected:
    void List_frm(const QString& action) override;
    bool running() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    static constexpr int Slots = 10;
    QGroupBox* Parametros;
    QGroupBox* Info_frm;
    QComboBox* Info_cbx;
    QLineEdit* Info_bsq;
    QGroupBox* Para_frm;
    QList<QLabel*> Para_lbl;
    QList<QLineEdit*> Cara_trb;
    QList<QDateEdit*> Fech_trb;
    QList<QPushButton*> Pint_trb;
    QTableWidget* Para_hoj;
    QGroupBox* Deta_frm;
    QTextEdit* Deta_trb;

    void Info_bsq_LostFocus();
    void Cara_trb_LostFocus(int i);
    QString slotKind(int i) const;
    QMap<int, ReportParam> slotValues() const;
    QString Line_par() const;
};

} // namespace velmor
