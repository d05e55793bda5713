#pragma once

// The entity's history tab ("Histórico de Transacciones"): the documents of the entity shown,
// their article lines or the values that moved in them, newest first, each opened read-only. It
// reads only; the save writes nothing of it.
#include "documents/recordsection.h"

#include <QObject>

#include <functional>

class QTabBar;
class QToolBar;
class QTreeWidget;
class QWidget;

namespace velmor::documents {

class EntityHistory final : public QObject, public RecordSection {
    Q_OBJECT
public:
    // `type` and `code` give the entity type and the code the form's boxes hold at the moment.
    EntityHistory(QWidget* parent, std::function<QString()> type, std::function<QString()> code);

    QTabBar* Relacion;
    QToolBar* Hist_bar;
    QTreeWidget* Hist_lvw;

    void loadRecord(const RecordContext& context) override;
    void clearRecord() override;
    void setEditable(bool editable) override;
    bool saveRecord(const RecordContext& context) override;

    // "Actualizar": the selected tab's list for the entity in the boxes.
    void Hist_act();
    // "VerComprobante", a double click, Enter: the selected row's document ("HV" on an empty list).
    void Hist_ver();

private:
    QString tabKey() const;
    void reset();

    std::function<QString()> type_;
    std::function<QString()> code_;
};

} // namespace velmor::documents
