#pragma once

#include <QString>

namespace velmor {

class FormCore;

// The work log: one TRABAJOS_PRIN row for a confirmed action of the form (who, which action
// word, which screen, a detail of the record) and a system notice to every user subscribed in
// PROCESOS_AVIS to the form's process for that action, whatever the subscription's dates; a
// work group's subscription reaches every user of the group. Texts longer
// than their columns are cut, never refused. Runs in the caller's transaction (the save lock),
// or in one of its own.
void Agre_trb(FormCore* form, const QString& action, const QString& detail);
// The area of a work-log entry: the caption before the marker, less the environment suffix.
QString Area_trb(const QString& caption);

} // namespace velmor
