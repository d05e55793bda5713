#pragma once

// The "Precios / Existencias" tab of the article form: the stock locations with their entry
// panel, and the article's prices in each price list, for each customer and for each supplier,
// edited by typing over the selected row. Every list is a screen copy until the record is saved.
#include "documents/recordsection.h"

#include <QList>
#include <QObject>
#include <QString>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabBar;
class QToolBar;
class QTreeWidget;
class QWidget;

namespace velmor::documents {

class ArticlePrices final : public QObject, public RecordSection {
public:
    explicit ArticlePrices(QWidget* parent);

    QGroupBox* Exis_frm;
    QToolBar* Exis_bar;
    QTreeWidget* Exis_lvw;
    QGroupBox* Exis_act;
    QList<QLineEdit*> Exis_dat; // 0 warehouse, 1 its name, 2 state, 3 location, 4 minimum, 5 maximum
    QPushButton* Exis_acc_ok;
    QPushButton* Exis_acc_nok;
    QTabBar* Prec_tab;
    QTreeWidget* Prec_lvw_list;
    QList<QTreeWidget*> Prec_lvw; // element 1 customers, 2 suppliers (element 0 is none)

    // The article's stock rows and its price in every list.
    static void Exis_crg_arti(QTreeWidget* list, const QString& code);
    static void Prec_crg_arti(QTreeWidget* list, const QString& code);
    // Price typing in a list of price lists (only on rows the user may update): the first key on
    // a row just selected replaces its price, later ones edit it.
    static void Prec_lvw_arti_KeyDown(QTreeWidget* list, int keyCode, int shift);
    static void Prec_lvw_arti_KeyPress(QTreeWidget* list, int character);
    void Prec_tab_Click();

    // Esc or F12 on the tab: the stock panel is cancelled; false when it was not open.
    bool cancelPanel();

    void loadRecord(const RecordContext& context) override;
    void clearRecord() override;
    void setEditable(bool editable) override;
    QString checkRecord(const RecordContext& context) const override;
    bool saveRecord(const RecordContext& context) override;

private:
    void Exis_accept();
    void Pren_crg(int article, const QString& code);
    bool eventFilter(QObject* watched, QEvent* e) override;

    bool editable_ = false;
};

} // namespace velmor::documents
