#pragma once

// The "Sol. de Estudios" tab of the history browser: the patient's study requests with the
// practices and results of the one clicked ("Global"), and the comparison of the laboratory
// results, one row per practice and parameter and one column per protocol in date order
// ("Comparativo de Resultados"). The patient's whole record, not filtered.
#include <QWidget>

class QGroupBox;
class QTabBar;
class QTextEdit;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmor {

struct ChisState;

class ChisStudies final : public QWidget {
    Q_OBJECT
public:
    ChisStudies(QWidget* parent, const ChisState* state);

    void Estu_crg();
    // The lines of the request of the list's row.
    void Estu_prc(const QTreeWidgetItem* item);
    // The request of the selected row, read-only in its form.
    void Estu_abr();
    void Resu_bot(const QString& word);
    // The results of the selected comparison row as a short text.
    void Resu_ver();
    void Soli_clk(int index);

    // The width of a protocol column in twips, as last set.
    double protocolTwips(int column) const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void setProtocolTwips(int column, double twips);

    const ChisState* state_ = nullptr;
    QTabBar* Soli_tab = nullptr;
    QGroupBox* Soli_frm_glob = nullptr;
    QTreeWidget* Estu_lvw = nullptr;
    QTreeWidget* Estu_lvw_deta = nullptr;
    QGroupBox* Soli_frm_resu = nullptr;
    QToolBar* Resu_bar = nullptr;
    QTreeWidget* Estu_lvw_Resu = nullptr;
    QTextEdit* Estu_trb = nullptr;
};

} // namespace velmor
