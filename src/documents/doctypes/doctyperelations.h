#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace velmor {

class OptionGroup;

// The related types of a document type (Comp_lvw) and the editors of the chosen relation's
// attributes (Comp_frm_atri). Each row keeps its attributes in sub-items 2 to 18 until the save,
// so a relation unticked and ticked again keeps what it held.
class RelationEditor : public QObject {
public:
    RelationEditor(QGroupBox* frame, QObject* parent);
    QTreeWidget* list() const { return list_; }
    QGroupBox* attributes() const { return atri_; }
    // Every type not cancelled, the type's own relations ticked with their attributes.
    void load(int typeKey);
    // Rewrites the type's relations from the ticked rows; relations to types cancelled since stay.
    bool save(int typeKey) const;
    void clear();

private:
    // One attribute: its sub-item and its editor (a check box, the option group, a combo or the text box).
    struct Editor {
        int sub;
        QWidget* control;
    };
    void checked(QTreeWidgetItem* item);
    void clicked(QTreeWidgetItem* item);
    void write(QWidget* control);

    QTreeWidget* list_;
    QGroupBox* atri_;
    OptionGroup* infl_;
    QList<Editor> editors_;
    bool showing_ = false; // the editors are being set from a row
    bool filling_ = false; // the list is being filled
};

} // namespace velmor
