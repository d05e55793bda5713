#pragma once

// A section of the attention form that keeps rows of its own beside the attention's record (its
// parameters, practices, medicines, images, ...). The form loads, clears and saves every section
// it shows; it saves a section only while the section's tab is visible, so that a hidden
// section's stored rows stay as they are.
#include <QDate>
#include <QString>

namespace velmor {

struct AttentionContext {
    int attention = 0;    // aten_rgt; 0 before a new attention is written
    QString number;       // aten_ate
    int patient = 0;      // paci_rgt
    QString patientCode;  // paci_pac
    QString professional; // prof_prf
    QString area;         // "AMB" or "INT"
    QString action;       // "Nuevo", "Abrir", "Ver", "Anular", "Eliminar"
    QDate date;
};

class AttentionSection {
public:
    virtual ~AttentionSection() = default;
    // Shows the section's stored rows for the attention (none for a new one).
    virtual void loadAttention(const AttentionContext& context) = 0;
    virtual void clearAttention() = 0;
    virtual void setEditable(bool editable) = 0;
    // Before the save lock: a Spanish message when the section cannot be saved as it stands (the
    // section has shown it and placed the focus), empty when it can.
    virtual QString checkAttention(const AttentionContext& context) const
    {
        Q_UNUSED(context);
        return {};
    }
    // Inside the attention's save, after its record is written (context.attention is set): writes
    // the section's rows. False undoes the whole save.
    virtual bool saveAttention(const AttentionContext& context) = 0;
    // Inside the save of "Eliminar": removes the section's rows.
    virtual bool deleteAttention(const AttentionContext& context) = 0;
};

} // namespace velmor
