#pragma once

// The notes of a record ("Mensajería"): the toolbar "Actualizar", "Ver", "Nuevo", the list of the
// record's notes, newest first, and the selected note's rich text beside it.
#include <QObject>
#include <QString>

#include <functional>

class QGroupBox;
class QTextEdit;
class QToolBar;
class QTreeWidget;

namespace velmor {

class NotesPanel final : public QObject {
    Q_OBJECT
public:
    // The controls in `frame`; `area` the notes' area ("PAC", "ENT", ...), `key` the record's key
    // (0 while none is loaded).
    NotesPanel(QGroupBox* frame, const QString& area, std::function<int()> key);

    QToolBar* Mens_bar;
    QTreeWidget* Mens_lvw;
    QTextEdit* Mens_trb;

    // The toolbar's word on the record's notes.
    void Mens_cmd(const QString& word);
    // Another record: the list and the note shown emptied.
    void clear();

private:
    void showSelected();

    QString area_;
    std::function<int()> key_;
};

} // namespace velmor
