#include "documents/admittedusers.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "framework/bindings.h"
#include "framework/candidates.h"
#include "framework/listviews.h"
#include "framework/vocabulary.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

AdmittedUsers::AdmittedUsers(Record& record, QGroupBox* frame, const QString& column, const QString& usersTable)
    : QObject(frame), record_(record), table_(usersTable)
{
    auto* layout = new QVBoxLayout(frame);
    Rest_trb = record.bind(Ctrl_new<QCheckBox>(frame, QStringLiteral("Rest_trb")), column);
    Rest_trb->setText(QStringLiteral("Restringido"));
    Rest_lvw = Ctrl_new<QTreeWidget>(frame, QStringLiteral("Rest_lvw"));
    Cols_lvw(Rest_lvw, QStringLiteral("<Usuario") + QString(32, QLatin1Char(' ')) + QStringLiteral("|"));
    layout->addWidget(Rest_trb);
    layout->addWidget(Rest_lvw);
    connect(Rest_trb, &QCheckBox::toggled, this, [this] { fill(); });
}

void AdmittedUsers::reset()
{
    Rest_trb->setChecked(false);
    Rest_lvw->clear();
}

void AdmittedUsers::fill()
{
    Rest_lvw->clear();
    if (!Rest_trb->isChecked())
        return;
    // Groups before users, each by name; the record's own rows ticked.
    Cand_lvw(Rest_lvw,
             QStringLiteral("select u.nomb_usu, u.usua_rgt, "
                            "exists (select 1 from [%1] a where a.%2 = %3 and a.usua_rgt = u.usua_rgt), u.tipo_usu "
                            "from [USUARIOS_PRIN] u where u.anul is null order by u.tipo_usu, u.nomb_usu, u.usua_rgt")
                 .arg(table_, record_.keyColumn(), Lite_rgt(record_.key())),
             2, [](QTreeWidgetItem* item, const Recordset& rs) {
                 Icsm_lvw(item, rs.text(3) == u"U" ? QStringLiteral("Usuario") : QStringLiteral("Grupo"));
             });
}

bool AdmittedUsers::save(int key) const
{
    QStringList users;
    if (Rest_trb->isChecked())
        for (const QString& u : Cand_sel(Rest_lvw, 1))
            users << Lite_rgt(u);
    return Cand_grb(table_, record_.keyColumn(), Lite_rgt(key), QStringLiteral("usua_rgt"), users);
}

} // namespace velmor
