#pragma once

// The replacements and packagings of an article ("Reemplazos / Envases"): two ordered lists of
// other articles, each edited through an entry panel and rewritten whole when the article is
// saved.
#include "documents/recordsection.h"

#include <QList>
#include <QObject>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolBar;
class QWidget;

namespace velmor {

class ArticleReplacements final : public QObject, public documents::RecordSection {
    Q_OBJECT
public:
    explicit ArticleReplacements(QWidget* parent);

    // The grid reset to its heading and, for an article key other than 0, the article's
    // replacements in their stored order.
    static void Reem_crg_arti(QTableWidget* grid, int key);

    void loadRecord(const documents::RecordContext& context) override;
    void clearRecord() override;
    void setEditable(bool editable) override;
    QString checkRecord(const documents::RecordContext& context) const override;
    bool saveRecord(const documents::RecordContext& context) override;
    // Esc or F12 on the tab: the open panel (replacements first) is cancelled; false when none was open.
    bool cancelPanel();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    enum class Panel { Reem, Enva };
    void command(Panel p, const QString& word);
    void accept(Panel p);
    void cancel(Panel p);
    void Reem_lost(int box);
    void Enva_lost(int box);
    void quantity(QLineEdit* box);
    void Enva_crg(int key);

    QWidget* parent_;
    QToolBar* Reem_bar;
    QTableWidget* Reem_hoj;
    QGroupBox* Reem_act;
    QList<QLineEdit*> Reem_dat;
    QPushButton* Reem_acc_ok;
    QPushButton* Reem_acc_nok;
    QToolBar* Enva_bar;
    QTableWidget* Enva_hoj;
    QGroupBox* Enva_act;
    QList<QLineEdit*> Enva_dat;
    QPushButton* Enva_acc_ok;
    QPushButton* Enva_acc_nok;
};

} // namespace velmor
