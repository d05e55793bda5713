/*
 * Shows which users and groups are admitted to a record and writes the ticked ones back to a link
 * table. Ticking the restriction box makes fill() query the list; unticking empties it. Two modes
 * share the code: a plain list of users, and one with a flag per right, where spread() and flip()
 * edit the rights in the list. Nothing reaches the database until save(), which reads ticks and
 * flags from the rows, so the column positions must agree between fill(), the heading spec and
 * save().
 */
#include "documents/admittedusers.h"

#include "admin/grantstree.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/bindings.h"
#include "framework/candidates.h"
#include "framework/listviews.h"
#include "framework/vocabulary.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

const QString Ok = QStringLiteral("OK");

} // namespace

// The key is read through the record whenever the list is filled, so the record must outlive this
// object. flags_ stays empty here, which makes save() take its plain path.
AdmittedUsers::AdmittedUsers(Record& record, QGroupBox* frame, const QString& column, const QString& usersTable)
    : QObject(frame), table_(usersTable), keyColumn_(record.keyColumn()), key_([&record] { return record.key(); })
{
    build(frame);
    // Binding comes after build(), which creates the check box.
    record.bind(Rest_trb, column);
    Cols_lvw(Rest_lvw, QStringLiteral("<Usuario") + QString(32, QLatin1Char(' ')) + QStringLiteral("|"));
}

AdmittedUsers::AdmittedUsers(QGroupBox* frame, const QString& usersTable, const QString& keyColumn,
                             std::function<int()> key, const QString& spec, const QStringList& flags, bool keyFirst)
    : QObject(frame), table_(usersTable), keyColumn_(keyColumn), key_(std::move(key)), flags_(flags),
      keyFirst_(keyFirst)
{
    build(frame);
    Cols_lvw(Rest_lvw, spec);
    Rest_lvw->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Only column 0 carries the tick; changes of text or icon in the flag columns also raise this
    // signal and are ignored.
    connect(Rest_lvw, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == 0)
            spread(item);
    });
    // A list view's headings answer clicks only when told to.
    Rest_lvw->header()->setSectionsClickable(true);
    connect(Rest_lvw->header(), &QHeaderView::sectionClicked, this, [this](int column) { flip(column); });
}

void AdmittedUsers::build(QGroupBox* frame)
{
    auto* layout = new QVBoxLayout(frame);
    Rest_trb = Ctrl_new<QCheckBox>(frame, QStringLiteral("Rest_trb"));
    Rest_trb->setText(QStringLiteral("Restringido"));
    Rest_lvw = Ctrl_new<QTreeWidget>(frame, QStringLiteral("Rest_lvw"));
    // The user and group marks and the rights' icons come from the shared small images.
    Rest_lvw->setProperty("ImageList", Chic_ico());
    layout->addWidget(Rest_trb);
    layout->addWidget(Rest_lvw);
    // Any change of the box refills the list, whether the user made it or a restored record did.
    connect(Rest_trb, &QCheckBox::toggled, this, [this] { fill(); });
}

void AdmittedUsers::reset()
{
    // Unticking refills through the signal only if the box was ticked, hence the explicit clear.
    // Starting from unticked also guarantees that restoring a ticked value raises toggled and
    // lists the new record's users.
    Rest_trb->setChecked(false);
    Rest_lvw->clear();
}

void AdmittedUsers::fill()
{
    Rest_lvw->clear();
    if (!Rest_trb->isChecked())
        return;
    QStringList shown;
    for (const QString& flag : flags_)
        shown << QStringLiteral("case when a.%1 = 1 then 'OK' else '' end").arg(flag);
    // With two flags the cells after the name are key, flag, flag when keyFirst_ is set, and flag,
    // flag, key otherwise; userColumn() and flagColumn() repeat this order.
    const QString cells = keyFirst_ ? QStringLiteral("u.usua_rgt, ") + shown.join(QStringLiteral(", "))
                                    : (shown + QStringList{QStringLiteral("u.usua_rgt")}).join(QStringLiteral(", "));
    // Groups before users, each by name; the record's own rows ticked.
    QSignalBlocker quiet(Rest_lvw);
    // The record's key is tested in the join and not in the where, so users not admitted still
    // appear, unticked. The column count covers the name, the flags and the key, 4 with two flags;
    // the tick and the user type come after them in the select.
    Cand_lvw(Rest_lvw,
             QStringLiteral("select u.nomb_usu, %4, a.usua_rgt is not null, u.tipo_usu "
                            "from [USUARIOS_PRIN] u left outer join [%1] a on a.usua_rgt = u.usua_rgt and a.%2 = %3 "
                            "where u.anul is null order by u.tipo_usu, u.nomb_usu, u.usua_rgt")
                 .arg(table_, keyColumn_, Lite_rgt(key_()), cells),
             2 + int(flags_.size()), [this](QTreeWidgetItem* item, const Recordset& rs) {
                 Icsm_lvw(item,
                          rs.text(rs.fieldCount() - 1) == u"U" ? QStringLiteral("Usuario") : QStringLiteral("Grupo"));
                 // The query delivers "OK" or an empty text; here it is read and then replaced by
                 // the icon.
                 if (keyFirst_)
                     for (int f = 0; f < flags_.size(); ++f)
                         grant(item, flagColumn(f), !item->text(flagColumn(f)).isEmpty());
             });
}

// With two flags the key is in column 1 and the flags in 2 and 3 when keyFirst_ is set; otherwise
// the flags are in 1 and 2 and the key in 3.
int AdmittedUsers::userColumn() const { return keyFirst_ ? 1 : 1 + int(flags_.size()); }

int AdmittedUsers::flagColumn(int flag) const { return (keyFirst_ ? 2 : 1) + flag; }

bool AdmittedUsers::granted(const QTreeWidgetItem* row, int column) const
{
    // The counterpart of grant(): the icon's name is "Ok" while the text form is "OK", and the
    // comparison is case-sensitive.
    return keyFirst_ ? row->data(column, CellRole::ReportIconKey).toString() == u"Ok" : !row->text(column).isEmpty();
}

void AdmittedUsers::grant(QTreeWidgetItem* row, int column, bool on) const
{
    if (!keyFirst_) {
        row->setText(column, on ? Ok : QString());
        return;
    }
    row->setText(column, QString());
    Icrp_lvw(row, on ? QStringLiteral("Ok") : QStringLiteral("Blanco"), column);
}

void AdmittedUsers::spread(QTreeWidgetItem* clicked)
{
    // setCheckState below raises itemChanged at once and would lead back here for each row.
    if (spreading_)
        return;
    spreading_ = true;
    // The clicked row joins the selection first, so it gets its flags even if it was not selected.
    clicked->setSelected(true);
    const Qt::CheckState state = clicked->checkState(0);
    for (QTreeWidgetItem* row : Rest_lvw->selectedItems()) {
        row->setCheckState(0, state);
        for (int f = 0; f < flags_.size(); ++f)
            grant(row, flagColumn(f), state == Qt::Checked);
    }
    spreading_ = false;
}

void AdmittedUsers::flip(int column)
{
    if (column < flagColumn(0) || column >= flagColumn(int(flags_.size())))
        return;
    // Each row is turned over from its own value, so a mixed selection stays mixed. Unticked rows
    // are skipped, as they have no row to save.
    for (QTreeWidgetItem* row : Rest_lvw->selectedItems())
        if (row->checkState(0) == Qt::Checked)
            grant(row, column, !granted(row, column));
}

bool AdmittedUsers::save(int key) const
{
    // An unrestricted record passes an empty list, which leaves no admitted users.
    if (flags_.isEmpty()) {
        QStringList users;
        if (Rest_trb->isChecked())
            for (const QString& u : Cand_sel(Rest_lvw, userColumn()))
                users << Lite_rgt(u);
        return Cand_grb(table_, keyColumn_, Lite_rgt(key), QStringLiteral("usua_rgt"), users);
    }
    // All rows of the record go before the ticked ones are inserted, so none is duplicated. A
    // failed insert returns with the old rows already deleted: the caller must roll back.
    if (!Elim_sql(QStringLiteral("delete from [%1] where %2 = %3").arg(table_, keyColumn_, Lite_rgt(key))))
        return false;
    if (!Rest_trb->isChecked())
        return true;
    for (int i = 0; i < Rest_lvw->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = Rest_lvw->topLevelItem(i);
        if (row->checkState(0) != Qt::Checked)
            continue;
        // For record 7 and user 12 with only the first of two flags granted, the values are 7, 12,
        // 1, 0, in the order of the columns named in the insert.
        QStringList values{Lite_rgt(key), Lite_rgt(row->text(userColumn()))};
        for (int f = 0; f < flags_.size(); ++f)
            values << (granted(row, flagColumn(f)) ? QStringLiteral("1") : QStringLiteral("0"));
        if (!Grab_sql(
                QStringLiteral("insert into [%1] (%2, usua_rgt, %3) values (%4)")
                    .arg(table_, keyColumn_, flags_.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")))))
            return false;
    }
    return true;
}

} // namespace velmor
