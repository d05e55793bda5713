#pragma once

// The "Compras / Ventas" tab of the article form: the suppliers the article is bought from and
// the customers it is sold to, each a list with its entry panel. The lists are screen copies of
// the article's ARTICULO_ENTI rows until the record is saved.
#include "documents/recordsection.h"

#include <QList>
#include <QObject>
#include <QString>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QWidget;

namespace velmor::documents {

class ArticleParties final : public QObject, public RecordSection {
public:
    explicit ArticleParties(QWidget* parent);

    // One list with its panel: "Prov" suppliers (kind "O"), "Clie" customers (kind "D").
    struct Side {
        QString prefix, kind, defaultType;
        QGroupBox* frm = nullptr;
        QToolBar* bar = nullptr;
        QTreeWidget* lvw = nullptr;
        QGroupBox* act = nullptr;
        QList<QLineEdit*> dat; // member i edits column i
        QPushButton* acc_ok = nullptr;
        QPushButton* acc_nok = nullptr;
    };
    Side Prov;
    Side Clie;

    // Esc or F12 on the tab: the open panel (suppliers first) is cancelled; false when none was.
    bool cancelPanel();

    void loadRecord(const RecordContext& context) override;
    void clearRecord() override;
    void setEditable(bool editable) override;
    bool saveRecord(const RecordContext& context) override;

private:
    void build(QWidget* parent, Side& side, const QString& caption);
    void action(Side& side, const QString& word);
    void accept(Side& side);
    void entered(Side& side, int box);
    void left(Side& side, int box);
    bool listedElsewhere(const Side& side, const QString& type, const QString& code) const;
    bool eventFilter(QObject* watched, QEvent* e) override;
};

} // namespace velmor::documents
