#pragma once

// What the forms that keep entities of one type share: the code box read and proposed, the
// account box, and inside the save lock the code numbered, the main row through the entity
// procedure, the cancel and delete.
#include "core/ui.h"
#include "documents/logic/entities.h"
#include "documents/recordsection.h"

#include <QList>
#include <QString>

#include <functional>

class QGroupBox;
class QLineEdit;
class QWidget;

namespace velmor {

class Form;
class Grid;
class Recordset;

// The form's code box: left under an action, the entity of the type is read from ENTIDADE_VIEW
// (a code of digits in the entity format) and handed to `fill` (null when none); getting the
// focus under an action proposes the type's next code (Enti_foc).
void Enti_box(Form* form, QLineEdit* code, const std::function<QString()>& type, QWidget* first, const QString& kind,
              const std::function<void(const Recordset* row)>& fill);
// The proposal in the code box for the action; an emptied box drops the lock of the one before.
void Enti_foc(QLineEdit* code, const QString& type, const QString& action);

// The account of the entity in the frame: its code box ("+" searches the accounts) and the name
// box, which shows the account's name when the code is left under an action.
QLineEdit* Cuen_box(Form* form, QGroupBox* frame, QLineEdit** name);

struct EntitySave {
    int key = 0;     // the record's key; 0 when the save stops
    QString refusal; // why it stops, to be told after the lock ("" when told already)
    int style = MB::Exclamation;
};
// Under "Nuevo" a code box locked on the type's numerator takes its next number, passing over
// codes typed by hand, and a code stored meanwhile by another workstation is refused
// ("<kind> Existente !!"). Then ENTIDADE_ACTU writes the main row of "Nuevo" and "Abrir" (valid
// from today for ten years) or finds the key for another action ("<kind> Inexistente !!" when the
// entity is gone).
EntitySave Enti_grb(const QString& action, QLineEdit* code, const QString& type, const QString& name, int restricted,
                    const QString& account, const QString& kind);

// "Anular" (a toggle) or "Eliminar" of the entity: "" when done, else the refusal to tell.
QString Enti_baj(const QString& action, int key);

// A plain place at the grid's cell where a section builds its frames, stacked without margins.
QWidget* Sect_box(Grid& grid, const QString& name, int row, int column, int rows = 1, int columns = 1);

// The sections an entity form hosts, in the order added: loaded, cleared, checked and saved
// with the entity's row.
class RecordSections {
public:
    void add(documents::RecordSection* section) { sections_.append(section); }
    void load(const documents::RecordContext& context, bool editable);
    void clear();
    // Every section checks, each telling its own refusal; true when none refused.
    bool check(const documents::RecordContext& context) const;
    // Inside the save, after the entity's row: the first refusal stops the save (undone whole).
    bool save(const documents::RecordContext& context);

private:
    QList<documents::RecordSection*> sections_;
};

} // namespace velmor
