#pragma once

#include "framework/form.h"

#include <QList>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QToolBar;
class QTreeWidget;

namespace velmor {

class FrmGENE;
struct ArticleRow;

// The invoicing of coverage liquidations: those of a period not yet invoiced, billed one by one
// (double click, Enter) or several of one coverage together ("Exportar") through a new sales
// document of the document form, which links them to the invoice when it is saved.
class FrmFACT final : public Form {
    Q_OBJECT
public:
    FrmFACT();

    // The liquidations of the period and coverage into the list.
    void Fact_arm();
    // The list bar's words.
    void Anal_cmd(const QString& word);
    // The current row invoiced alone.
    void Fact_uno();

    // The liquidations a document form bills, kept on it until its save (the document form's
    // property of this name: a list of liqu_rgt).
    static constexpr const char* Billing = "Liquidaciones";

protected:
    bool running() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // A new sales document for the coverage's customer, its header preset and its lines written
    // once its article grid opens.
    void Fact_abr(int coverage, const QList<int>& liquidations, const QList<ArticleRow>& lines);

    QGroupBox* Parametros;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    QComboBox* Obra_cbx;
    QToolBar* Anal_bar;
    QTreeWidget* Anal_lvw;
};

} // namespace velmor
