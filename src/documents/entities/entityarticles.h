#pragma once

// The entity's articles ("Artículos"): the articles the entity supplies or buys, each with its
// own code for it, participation, lead time, minimum and maximum quantity and a priority tick.
// The rows are edited in the list through an entry panel and all written anew by the save.
#include "core/decimal.h"
#include "documents/recordsection.h"

#include <QObject>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QWidget;

namespace velmor::documents {

class EntityArticles final : public QObject, public RecordSection {
    Q_OBJECT
public:
    explicit EntityArticles(QWidget* parent);

    QGroupBox* Arti_frm_Rela;
    QToolBar* Arti_bar;
    QTreeWidget* Arti_lvw;
    QGroupBox* Arti_act;
    QLineEdit* Arti_dat_tart;
    QLineEdit* Arti_dat_arti;
    QLineEdit* Arti_dat_nomb;
    QLineEdit* Arti_dat_tres;
    QLineEdit* Arti_dat_cuat;
    QLineEdit* Arti_dat_cinc;
    QLineEdit* Arti_dat_cant;
    QPushButton* Arti_acc_ok;
    QPushButton* Arti_acc_nok;

    void loadRecord(const RecordContext& context) override;
    void clearRecord() override;
    void setEditable(bool editable) override;
    bool saveRecord(const RecordContext& context) override;

    // The toolbar's word: "Nuevo", "Abrir", "Eliminar" on the rows, "Ver" the row's article.
    void Arti_itm(const QString& word);
    // F12 or Esc while the panel is open: cancels it as "X". True when it was open.
    bool closePanel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QWidget*> boxes() const;
    void Arti_ok();
    bool Cant_lee();

    // The exact quantity of the panel: the box shows it through the quantity mask.
    Decimal quantity_;
};

} // namespace velmor::documents
