#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

class QTreeWidget;

namespace velmor {

// Agre_mns: writes an internal message through MENSAJES_ACTU, one row per user the recipient
// stands for (the user, or every user of a work group). A due date or expiry that is not a
// date or lies before 1900 means none: due at once, expiring a year after it is due. Texts are
// stored as typed; trailing blanks of the plain detail are dropped. An empty area is stored as
// Null. Returns the key of the last row this call wrote, 0 when none was written.
int Agre_mns(int recipient, const QDateTime& due, const QString& subject, const QString& detail,
             const QString& richDetail, int returnNotice, const QString& type, int priority, const QDateTime& expiry,
             int sender, const QString& area, int record);

// A note (or any message) as the incoming-message window shows it.
struct NoteView {
    bool found = false;
    int key = 0;
    QString type; // tipo_mns: "M", "A", "S" or "U"
    // The kind's opening ("Mensaje de ", "Aviso de Retorno de ", "Aviso del Sistema de ",
    // "Solicitud de Autorización de "; none for another kind) + sender + " (due)".
    QString title;
    QString subject; // the subject followed by " !!"
    QString detail;  // the rich detail, or the plain one when there is none
    bool rich = false;
    int sender = 0;
    QByteArray photo; // the sender's photo; empty when he has none
    QString area;     // area_mns and regi_rgt: the record the message refers to ("" when none)
    QString record;
    int priority = 0;
};
NoteView Nota_lee(int messageKey);

// The message windows of the messaging desk: the compose form for a new note of a record
// (opened with menu code "XGBA", closing after its confirmation, action "Nuevo") and the
// incoming-message window showing a note without reply, delivery, sound or return notice.
struct NoteWindows {
    std::function<void(const QString& area, int record)> compose;
    std::function<void(const NoteView& note)> show;
};
NoteWindows& noteWindows();

// Nota_reg: the notes panel of a record. "Actualizar" lists the record's notes in the list view
// (item the key; sub-items subject, due "dd/mm/yyyy HH:mm", two empty, plain and rich detail),
// newest first; "Nuevo" composes a note of the record; "Ver" shows the note whose key is given.
// Other actions do nothing.
void Nota_reg(const QString& action, const QString& area, int key, QTreeWidget* list);

} // namespace velmor
