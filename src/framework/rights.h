#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace velmor {

class Form;
class FormCore;

// What the logged user holds for a process: the user's access level (acce_usu) and the action
// lists (acti_pcu) of the rows of the user and of the user's work group, in force today.
struct UserRights {
    bool found = false; // the user's USUARIOS_PRIN row exists
    QString code;
    QString group;
    QString level;
    QStringList lists;
};
UserRights userRights(const QString& process);

// The layout overrides of PROCESOS_OBJE for the form's process: the work group's rows first,
// then the user's own, so the user's values win.
void applyLayout(FormCore* form);

// The toolbox's "Configuracion" tool: the command-bar administration of the form it acts on.
// The administration forms install it; without them the tool does nothing.
void setBarAdministration(std::function<void(Form*)> administer);
void administerBar(Form* form);

} // namespace velmor
