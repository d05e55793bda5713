/*
 * Reads from the database what the logged user may do in a process and how that user's forms are
 * laid out. userRights finds the user and the work group, then collects the action lists granted
 * to either; applyLayout starts from the same two codes and applies the stored overrides to the
 * form's controls, row by row. A null column means no override, so the control keeps what it had.
 * The last functions hold one replaceable callback through which a form's bar is administered,
 * shared by the whole program.
 */
#include "framework/rights.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/convert.h"
#include "framework/formcore.h"
#include "framework/listviews.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QTableWidget>

namespace velmor {

// Works in two queries: the first settles who the user is, the second uses that code and group to
// collect the lists. The lists are appended as read, so one held by both user and group appears
// twice.
UserRights userRights(const QString& process)
{
    UserRights r;
    // The user is looked up by number when the session has one; an empty number or "0" counts as
    // none, and the user name is taken instead.
    const QString who = par().Urgt_par.trimmed().isEmpty() || par().Urgt_par.trimmed() == QLatin1String("0")
                            ? QStringLiteral("usua_usu = ") + Lite_txt(par().Usua_par)
                            : QStringLiteral("usua_rgt = ") + Lite_rgt(par().Urgt_par);
    const Recordset u = Abre_rst(QStringLiteral("select usua_usu, usua_usu_grup, acce_usu from [USUARIOS_PRIN] "
                                                "where ")
                                 + who);
    if (u.isOpen() && !u.eof()) {
        r.found = true;
        r.code = u.text(0);
        r.group = u.text(1);
        r.level = u.text(2);
    } else {
        // Without a row the session's user name still serves as the code, so lists granted
        // directly to that name are found while `found` stays false.
        r.code = par().Usua_par;
    }
    // With neither code nor group the second query would look for rows of an empty user, so it is
    // not run.
    if (r.code.isEmpty() && r.group.isEmpty())
        return r;
    // A null start or end leaves that side of the period open. The three values go through one
    // arg() call, which fills them in a single pass, so a "%2" inside a process name is not taken
    // for a placeholder.
    Recordset g = Abre_rst(QStringLiteral("select acti_pcu from [PROCESOS_USUA] "
                                          "where upper(proc_pcu) = upper(%1) "
                                          "and upper(usua_pcu) in (upper(%2), upper(%3)) "
                                          "and (fech_pcu_inic is null or fech_pcu_inic <= now()) "
                                          "and (fech_pcu_fina is null or fech_pcu_fina >= now())")
                               .arg(Lite_txt(process), Lite_txt(r.code), Lite_txt(r.group)));
    for (; g.isOpen() && !g.eof(); g.moveNext())
        if (!g.isNull(0))
            r.lists << g.text(0);
    return r;
}

namespace {

// The name must come in upper case, since just the control's side is converted here. The first
// match wins.
QWidget* controlNamed(FormCore* form, const QString& upperName)
{
    // Elements of a control array carry an index in their names: "BOTON" finds "Boton(0)" but not
    // "Boton2", because the parenthesis is part of the prefix.
    const QString array = upperName + QLatin1Char('(');
    for (QWidget* w : form->findChildren<QWidget*>()) {
        const QString n = w->objectName().toUpper();
        if (n == upperName || n.startsWith(array))
            return w;
    }
    return nullptr;
}

// Controls of other kinds have no caption to set and are passed over without notice.
void setCaption(QWidget* w, const QString& caption)
{
    if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(caption);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(caption);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(caption);
}

// Geometry of a control placed by a layout: the size is fixed, the place is the layout's.
void setGeometryPart(QWidget* w, int part, int twips)
{
    const int px = twipsToPx(twips);
    // A layout places its controls again whenever it is recomputed, which would undo a plain move
    // or resize. A fixed size is one the layout has to respect.
    const bool laidOut = w->parentWidget() && w->parentWidget()->layout();
    switch (part) {
    case 0:
        if (!laidOut)
            w->move(px, w->y());
        break;
    case 1:
        if (!laidOut)
            w->move(w->x(), px);
        break;
    case 2:
        if (laidOut)
            w->setFixedWidth(px);
        else
            w->resize(px, w->height());
        break;
    // Part 3, the height, arrives here.
    default:
        if (laidOut)
            w->setFixedHeight(px);
        else
            w->resize(w->width(), px);
        break;
    }
}

// TabIndex: the control takes that place among the form's Tab stops, the others keeping their
// order around it.
void setTabIndex(FormCore* form, QWidget* w, int index)
{
    QList<QWidget*> stops;
    // Qt's focus chain is a ring, so the walk ends on coming back to the form; the check for a
    // repeated stop also ends it if the form is not met again.
    for (QWidget* c = form->nextInFocusChain(); c && c != form && !stops.contains(c); c = c->nextInFocusChain()) {
        const QWidget* p = c->parentWidget();
        // The editor inside a combo or spin box is a widget of its own in the chain. Counting it
        // would make one control take two places.
        const bool inner = p && (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p));
        if (c != w && form->isAncestorOf(c) && (c->focusPolicy() & Qt::TabFocus) && !inner)
            stops << c;
    }
    // The list does not hold `w` yet, so the index is its final place: among A, B, C, index 1
    // gives A, w, B, C, while 9 is cut to 3 and puts it last.
    stops.insert(qBound(0, index, int(stops.size())), w);
    for (int i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
    // The property keeps the index as asked, not the place after the cut.
    w->setProperty("TabIndex", index);
}

} // namespace

// Rows are applied in query order, and a later row for the same control overwrites an earlier one.
// That makes the sort on tipo_usu decide whose values win.
void applyLayout(FormCore* form)
{
    const UserRights user = userRights(form->process());
    Recordset rs = Abre_rst(QStringLiteral("select o.obje_pco, o.capt_pco, o.visi_pco, o.enab_pco, o.tabs_pco, "
                                           "o.tabi_pco, o.left_pco, o.tops_pco, o.widt_pco, o.heig_pco, o.fstr_pco "
                                           "from [PROCESOS_OBJE] o join [USUARIOS_PRIN] u on u.usua_usu = o.usua_pco "
                                           "where upper(o.proc_pco) = upper(%1) and upper(o.usua_pco) in (upper(%2), "
                                           "upper(%3)) order by u.tipo_usu, o.obje_pco")
                                .arg(Lite_txt(form->process()), Lite_txt(user.code), Lite_txt(user.group)));
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const QString object = rs.text(0).trimmed().toUpper();
        // "ME" names the form itself, which controlNamed would not find because it searches the
        // form's children.
        if (object == QLatin1String("ME")) {
            if (!rs.isNull(1))
                form->setWindowTitle(rs.text(1));
            // The form is not hidden here; the wish is left in a property for whoever shows it.
            if (!rs.isNull(2))
                form->setProperty("hiddenByLayout", rs.field(2).toInt() == 0);
            // Columns 6 to 9 are left, top, width and height, so part 2 reads column 8.
            // setGeometryPart counts its parts in the same order.
            for (int part = 0; part < 4; ++part)
                if (!rs.isNull(6 + part)) {
                    const int px = twipsToPx(rs.field(6 + part).toInt());
                    switch (part) {
                    case 0:
                        form->move(px, form->y());
                        break;
                    case 1:
                        form->move(form->x(), px);
                        break;
                    case 2:
                        form->resize(px, form->height());
                        break;
                    default:
                        form->resize(form->width(), px);
                        break;
                    }
                }
            continue;
        }
        QWidget* w = controlNamed(form, object);
        if (!w)
            continue;
        if (!rs.isNull(1))
            setCaption(w, rs.text(1));
        if (!rs.isNull(2))
            w->setVisible(rs.field(2).toInt() != 0);
        if (!rs.isNull(3))
            w->setEnabled(rs.field(3).toInt() != 0);
        // Without the Tab stop a control can still be focused by a click. setTabIndex no longer
        // counts it as a stop for rows applied after this one.
        if (!rs.isNull(4))
            w->setFocusPolicy(rs.field(4).toInt() != 0 ? Qt::StrongFocus : Qt::ClickFocus);
        if (!rs.isNull(5))
            setTabIndex(form, w, rs.field(5).toInt());
        for (int part = 0; part < 4; ++part)
            if (!rs.isNull(6 + part))
                setGeometryPart(w, part, rs.field(6 + part).toInt());
        // The format string applies just to grids; the property keeps a copy of the text on the
        // grid.
        if (auto* grid = qobject_cast<QTableWidget*>(w); grid && !rs.isNull(10)) {
            Form_hoj(grid, rs.text(10));
            grid->setProperty("FormatString", rs.text(10));
        }
    }
}

namespace {
std::function<void(Form*)>& barAdministration()
{
    // A static inside the function is built on first use, so a callback can be installed even
    // while other static objects are still being built.
    static std::function<void(Form*)> administer;
    return administer;
}
} // namespace

void setBarAdministration(std::function<void(Form*)> administer) { barAdministration() = std::move(administer); }

// Does nothing for a null form or while no callback is installed, so callers need not check.
void administerBar(Form* form)
{
    if (form && barAdministration())
        barAdministration()(form);
}

} // namespace velmor
