#pragma once

// A part of the entity or article form that keeps rows of its own beside the record (admitted
// users, profiles, characteristics, related articles, suppliers, prices, history, ...). The form
// loads, clears and saves every section it hosts, in the order it hosts them; a section's save
// runs inside the form's save lock, after the record's own row is written.
#include <QString>

namespace velmor::documents {

struct RecordContext {
    int key = 0;     // enti_rgt or arti_rgt; 0 before a new record is written
    QString type;    // the entity type ("CLI", "PRO", ...) or the article type code
    QString code;    // enti_ent or arti_art
    QString action;  // "Nuevo", "Abrir", "Ver", "Anular", "Eliminar"
    QString process; // the form's process code ("FRMCLIE", ...)
};

class RecordSection {
public:
    virtual ~RecordSection() = default;
    // Shows the section's stored rows for the record (its defaults for a new one).
    virtual void loadRecord(const RecordContext& context) = 0;
    virtual void clearRecord() = 0;
    virtual void setEditable(bool editable) = 0;
    // Before the save lock: a Spanish message when the section cannot be saved as it stands (the
    // section has shown it and placed the focus), empty when it can.
    virtual QString checkRecord(const RecordContext& context) const
    {
        Q_UNUSED(context);
        return {};
    }
    // Inside the record's save, after its row is written (context.key is set). False undoes the
    // whole save.
    virtual bool saveRecord(const RecordContext& context) = 0;
};

} // namespace velmor::documents
