/*
 * Keeps the practice list of one owner: choosing the owner loads the stored rows into the grid,
 * and the grid is then the working copy that saving writes back whole. Single rows are edited in
 * one panel, and a range of catalogue codes comes in through another. Table, columns and extras
 * come from shape_, so the SQL is built around its names, and an empty amount column drops the
 * amount box and the amount from the statements. loaded_ remembers the rows as read, which lets a
 * save of an untouched list do nothing.
 */
#include "masters/practicelist.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/FrmMDIS.h"
#include "framework/activity.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/exchange.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/panels.h"
#include "framework/required.h"
#include "framework/vocabulary.h"
#include "masters/FrmPRAC.h"
#include "masters/practicelookup.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QToolBar>

namespace velmor {

namespace {

// Shared by the grid and the amount box, so an amount looks the same in both: 7.5 is written with
// two decimals, as 7.50.
const QString AmountMask = QStringLiteral("#####0.00");

// The most characters typed into the amount box; its two decimals may be added when it is left.
constexpr int AmountLength = 9;

// With pictures the caption stays empty and the icon alone marks the button; the constructor then
// adds hints to the range panel's pair.
QPushButton* panelButton(QGroupBox* panel, const QString& name, const QString& caption, const QString& picture,
                         bool pictures)
{
    auto* button = Row_add<QPushButton>(panel, name, pictures ? QString() : caption);
    if (pictures)
        button->setIcon(actionIcon(picture));
    return button;
}

// A stored amount as the grid shows it: two decimals, or empty for none.
QString amountText(const QVariant& stored)
{
    return Vaci_val(stored) ? QString() : formatNumber(Valr_dbl(stored), AmountMask);
}

} // namespace

// Builds the data frame from the top down: toolbar, grid, one-practice panel and range panel, in
// rows 0 to 3. Both panels start hidden.
PracticeList::PracticeList(const QString& name, const QString& title, PracticeListShape shape)
    : Form(name, title), shape_(std::move(shape))
{
    Arma_bar({Act::Abrir, Act::Ver, Act::Sep, Act::Aceptar});

    // The callback is handed over before the grid exists, so choice may keep it but must not run
    // it during construction: Owne_sel uses Prac_hoj, which is set further down.
    owner_ = shape_.choice(this, [this] { Owne_sel(); });

    Datos()->setTitle(shape_.details);
    Grid datos(Datos());
    QStringList tools{Act::Nuevo, Act::Abrir, Act::Eliminar, Act::Sep, Act::Ver, Act::Sep, Act::Pegar};
    if (shape_.workbook)
        tools << Act::Sep << Act::GuardarExcel << Act::PegarExcel;
    Prac_bar = datos.put(
        Tool_new(Datos(), QStringLiteral("Prac_bar"), tools, [this](const QString& tag) { Prac_cmd(tag); }), 0, 0);

    Prac_hoj = datos.add<QTableWidget>(QStringLiteral("Prac_hoj"), 1, 0);
    // Cells take no direct typing. Rows change through the panels or a paste, and a paste passes
    // none of the entry boxes, so Grab_frm checks lengths and amounts itself.
    Prac_hoj->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Prac_hoj->setSelectionBehavior(QAbstractItemView::SelectRows);
    Form_hoj(Prac_hoj, shape_.format);
    Prac_hoj->setMinimumHeight(240);

    const int practiceLength = Long_col(shape_.table, shape_.practice);
    Prac_act = datos.frame(QStringLiteral("Prac_act"), QString(), 2, 0);
    Row_add<QLabel>(Prac_act, QStringLiteral("Prac_lbl(0)"), QStringLiteral("Práctica :"));
    Prac_dat = {Ctrl_new<QLineEdit>(Prac_act, QStringLiteral("Prac_dat(0)")),
                Ctrl_new<QLineEdit>(Prac_act, QStringLiteral("Prac_dat(1)"))};
    Prac_dat[0]->setMaxLength(practiceLength);
    Prac_dat[1]->setEnabled(false);
    Prac_dat[1]->setMinimumWidth(320);
    // Prac_dat has a third box just when the list keeps an amount, so code that touches index 2
    // tests the size or the shape first. The index is also the amount's column in the grid.
    if (!shape_.amount.isEmpty()) {
        Row_add<QLabel>(Prac_act, QStringLiteral("Prac_lbl(2)"), QStringLiteral("Importe :"));
        auto* amount = Ctrl_new<QLineEdit>(Prac_act, QStringLiteral("Prac_dat(2)"));
        // Capped as typed only: the two decimals written back may make the text longer.
        amount->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".{0,%1}").arg(AmountLength)), amount));
        amount->setAlignment(Qt::AlignRight);
        amount->setMaximumWidth(110);
        amount->installEventFilter(this);
        Prac_dat.append(amount);
    }
    // Losing the focus brings this box to eventFilter, which looks the code up and fills the
    // disabled name box beside it.
    Prac_dat[0]->installEventFilter(this);
    setLookup(Prac_dat[0], [this] { Busq_abr(QStringLiteral("PRAC"), Prac_dat[0], QString()); });
    Prac_acc_ok = panelButton(Prac_act, QStringLiteral("Prac_acc_ok"), QStringLiteral(" V"), QStringLiteral("Aceptar"),
                              shape_.pictures);
    Prac_acc_nok = panelButton(Prac_act, QStringLiteral("Prac_acc_nok"), QStringLiteral("X"), QStringLiteral("Cerrar"),
                               shape_.pictures);
    connect(Prac_acc_ok, &QPushButton::clicked, this, [this] { Prac_ok(); });
    connect(Prac_acc_nok, &QPushButton::clicked, this, [this] { Prac_nok(); });
    Prac_act->hide();

    Asis_act = datos.frame(QStringLiteral("Asis_act"), QString(), 3, 0);
    Row_add<QLabel>(Asis_act, QStringLiteral("Asis_lbl(0)"), QStringLiteral("Práctica Inicial :"));
    Asis_dat = {Ctrl_new<QLineEdit>(Asis_act, QStringLiteral("Asis_dat(0)"))};
    Row_add<QLabel>(Asis_act, QStringLiteral("Asis_lbl(1)"), QStringLiteral("Práctica Final :"));
    Asis_dat.append(Ctrl_new<QLineEdit>(Asis_act, QStringLiteral("Asis_dat(1)")));
    for (QLineEdit* box : Asis_dat)
        box->setMaxLength(practiceLength);
    Asis_acc_ok =
        panelButton(Asis_act, shape_.assistOk, QStringLiteral(" V"), QStringLiteral("Aceptar"), shape_.pictures);
    Asis_acc_nok =
        panelButton(Asis_act, shape_.assistCancel, QStringLiteral("X"), QStringLiteral("Cerrar"), shape_.pictures);
    if (shape_.pictures)
        Tips_ctl({{Asis_acc_ok, QStringLiteral("Confirmar")}, {Asis_acc_nok, QStringLiteral("Cerrar")}});
    connect(Asis_acc_ok, &QPushButton::clicked, this, [this] { Asis_ok(); });
    connect(Asis_acc_nok, &QPushButton::clicked, this, [this] { Asis_nok(); });
    Asis_act->hide();

    setEntry(Inicial_frm(), owner_);
    // The panels' controls can stand in the tab order although they are mostly hidden, since Qt
    // passes over hidden widgets.
    QList<QWidget*> order{owner_, Asis_dat[0], Asis_dat[1], Asis_acc_ok, Asis_acc_nok};
    for (QLineEdit* box : Prac_dat)
        order << box;
    order << Prac_acc_ok << Prac_acc_nok << Prac_hoj;
    Tabi_ord(order);
    resize(760, 600);
}

QStringList PracticeList::confirmedActions() const { return {Act::Abrir}; }

// A save needs a chosen owner, because the delete and the inserts of Grab_frm are all tied to
// ownerLiteral.
bool PracticeList::Vali_frm(const QString&) { return Cbx_req(owner_); }

QString PracticeList::Deta_trb(const QString&) const { return Text_cbx(owner_); }

// The result is placed in the SQL as it stands, with no quotes added by the callers, so it has to
// be a complete literal of the owner column's type.
QString PracticeList::ownerLiteral() const { return shape_.numericOwner ? Codn_cbx(owner_) : Cods_cbx(owner_); }

// The stored list of the owner, as far as its codes are in the catalogue.
QString PracticeList::storedSql() const
{
    // The statement ends with the owner's condition, so a caller can append an "order by" or a
    // further "and". Its columns come as code, name and amount, the order in which fill reads them
    // by position.
    const QString amount =
        shape_.amount.isEmpty() ? QString() : QStringLiteral(", [%1].%2").arg(shape_.table, shape_.amount);
    return QStringLiteral("select [PRACTICA_PRIN].prac_pra, [PRACTICA_PRIN].nomb_pra%1 from [%2] "
                          "inner join [PRACTICA_PRIN] on [PRACTICA_PRIN].prac_pra = [%2].%3 "
                          "where [%2].%4 = %5")
        .arg(amount, shape_.table, shape_.practice, shape_.owner, ownerLiteral());
}

QStringList PracticeList::rows() const
{
    // Code and amount stand for the row; the name is left out, as it is never stored in the list.
    // The tab keeps the two apart: without it, code 12 with amount 3.00 would read the same as
    // code 123 with amount .00.
    QStringList out;
    for (int r = 0; r < Prac_hoj->rowCount(); ++r)
        out << cellText(Prac_hoj, r, 0) + u'\t' + (shape_.amount.isEmpty() ? QString() : cellText(Prac_hoj, r, 2));
    return out;
}

// Rewrites the list whole: the owner's rows are deleted, then the grid's rows are inserted in grid
// order with positions 1 to n. The refusals come after the delete, so a caller that gets false
// must not commit.
bool PracticeList::Grab_frm(const QString&)
{
    // A list accepted as it was shown keeps its stored rows and their positions: it is shown in
    // code order, not in the order it was saved in.
    if (rows() == loaded_)
        return true;
    const QString owner = ownerLiteral();
    if (!Elim_sql(QStringLiteral("delete from [%1] where %2 = %3").arg(shape_.table, shape_.owner, owner)))
        return false;
    if (Prac_hoj->rowCount() > 32767)
        return refuse(QStringLiteral("La Lista no Puede Tener Más de 32767 Prácticas !!"));
    // Pasted codes never met the length limit of the entry box, so the column's length is read
    // again here.
    const int practiceLength = Long_col(shape_.table, shape_.practice);
    const bool amounts = !shape_.amount.isEmpty();
    // For a list without amounts no decimals are looked up; the -1 then goes along with a text
    // that is empty for each row.
    const int cents = amounts ? Deci_col(shape_.table, shape_.amount) : -1;
    for (int r = 0; r < Prac_hoj->rowCount(); ++r) {
        const QString code = cellText(Prac_hoj, r, 0);
        if (code.size() > practiceLength)
            return refuse(QStringLiteral("La Práctica %1 no Puede Tener Más de %2 Caracteres !!")
                              .arg(code, QString::number(practiceLength)));
        // A pasted amount the column cannot hold is told, never rounded.
        const QString typed = amounts ? cellText(Prac_hoj, r, 2) : QString();
        if (const QString why = typedRefusal(typed, QStringLiteral("Importe"), cents); !why.isEmpty())
            return refuse(why);
        const Decimal amount = typedNumber(typed).value_or(Decimal());
        // One pass of arg(): a typed code holding "%n" is never read as a placeholder.
        const QString sql = amounts ? QStringLiteral("insert into [%1] (%2, %3, %4, %5) values (%6, %7, %8, %9)")
                                          .arg(shape_.table, shape_.owner, shape_.sequence, shape_.practice,
                                               shape_.amount, owner, Lite_num(r + 1), Lite_txt(code),
                                               // An empty amount is stored as 0.
                                               Lite_num(QVariant::fromValue(amount)))
                                    : QStringLiteral("insert into [%1] (%2, %3, %4) values (%5, %6, %7)")
                                          .arg(shape_.table, shape_.owner, shape_.sequence, shape_.practice, owner,
                                               Lite_num(r + 1), Lite_txt(code));
        // The first insert that fails ends the save, with the delete and the earlier inserts
        // already run.
        if (!Grab_sql(sql))
            return false;
    }
    return true;
}

bool PracticeList::eventFilter(QObject* watched, QEvent* e)
{
    // Focus that moves to another window, a popup or the menu bar is expected back, so it does not
    // count as leaving. Without this test, switching windows halfway through a code would start
    // the look-up on the unfinished text.
    if (e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        const bool leaving =
            reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason;
        auto* box = qobject_cast<QLineEdit*>(watched);
        // A "+" left in a box is the search's: nothing is read from it.
        if (leaving && box && Prac_act->isVisible() && !box->text().contains(u'+')) {
            if (box == Prac_dat[0])
                Prac_lee();
            else if (Prac_dat.size() > 2 && box == Prac_dat[2])
                Impo_lee();
        }
    }
    // Escape and F12 close the panel that is open. Returning true ends the key there, so the form
    // does not act on it as well; with neither panel open it goes on to Form.
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_F12) {
            if (Prac_act->isVisible()) {
                Prac_nok();
                return true;
            }
            if (Asis_act->isVisible()) {
                Asis_nok();
                return true;
            }
        }
    }
    return Form::eventFilter(watched, e);
}

void PracticeList::Owne_sel()
{
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RIS"));
    Datos()->setEnabled(true);
    Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
    fill(storedSql() + QStringLiteral(" order by [PRACTICA_PRIN].prac_pra"));
    // Taken from the grid after fill, not from the recordset, so that Grab_frm later compares
    // texts formatted in the same way. An amount changed from 5.00 to 6.00 makes the lists differ,
    // and so does a change in the order of the rows.
    loaded_ = rows();
    Prac_hoj->setFocus(Qt::OtherFocusReason);
    Acti_vnt(QStringLiteral("F"), QString());
}

// Replaces what the grid shows with the result of the query, read by position: code, name and,
// where the list keeps one, amount. A query that did not open leaves the grid empty. loaded_ is
// left to the caller, because only a fresh load of the owner may reset it.
void PracticeList::fill(const QString& sql)
{
    Prac_hoj->setRowCount(0);
    const bool amounts = !shape_.amount.isEmpty();
    Recordset rs = Abre_rst(sql);
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const int row = Prac_hoj->rowCount();
        Prac_hoj->insertRow(row);
        setCell(Prac_hoj, row, 0, rs.text(0));
        setCell(Prac_hoj, row, 1, rs.text(1));
        if (amounts)
            setCell(Prac_hoj, row, 2, amountText(rs.field(2)));
    }
    // The first row becomes current, so that the toolbar has a row to act on at once.
    if (Prac_hoj->rowCount() > 0)
        Prac_hoj->setCurrentCell(0, 0);
}

void PracticeList::Prac_cmd(const QString& tag)
{
    // The boxes go over in the order of the grid's columns: code, name, amount.
    const EntryControls entry(Prac_dat.begin(), Prac_dat.end());
    // Item_hoj gets each tag first; the branches below then add what this list does for four of
    // them.
    Item_hoj(tag, Prac_bar, Prac_hoj, Prac_act, entry);
    if (tag == Act::Ver) {
        Prac_ver();
    } else if (tag == Act::Pegar) {
        Asis_act->show();
        Asis_dat[0]->setFocus(Qt::OtherFocusReason);
        // The toolbar stays locked while the range panel is open. Both ways out, Asis_ok and
        // Asis_nok, must unlock it again.
        lockBar(Prac_bar, true);
    } else if (tag == Act::GuardarExcel) {
        Expo_hoj(Prac_hoj);
    } else if (tag == Act::PegarExcel) {
        Impo_hoj(Prac_hoj);
    }
}

// "O" makes the code required. Prac_fnc also rewrites the code box: a typed alternative code or
// beginning of a name is replaced by the practice's own code, and the name returned goes into the
// second box. A code not found empties the name.
void PracticeList::Prac_lee() { Prac_dat[1]->setText(Prac_fnc(Prac_dat[0], QStringLiteral("O"))); }

// A blank box reads as 0; a text that is no number stays as typed and is refused.
void PracticeList::Impo_lee()
{
    LineField box(Prac_dat[2]);
    if (const std::optional<Decimal> value = Valr_col(box, QStringLiteral("Importe"), shape_.table, shape_.amount))
        Prac_dat[2]->setText(formatNumber(*value, AmountMask));
}

// Gives Item_hoj_ok the verdict on the boxes: the code must not be blank, and the amount must give
// no reason for refusal. Without an amount box the size test settles the matter before index 2 is
// read.
void PracticeList::Prac_ok()
{
    const EntryControls entry(Prac_dat.begin(), Prac_dat.end());
    // An amount that does not read is not written into the list.
    const bool amount =
        Prac_dat.size() < 3
        || Nume_ref(Prac_dat[2]->text(), QStringLiteral("Importe"), shape_.table, shape_.amount).isEmpty();
    Item_hoj_ok(Prac_bar, Prac_hoj, Prac_act, entry, !Prac_dat[0]->text().trimmed().isEmpty() && amount);
}

void PracticeList::Prac_nok() { Item_hoj_nok(Prac_bar, Prac_hoj, Prac_act); }

// Rebuilds the grid from the stored rows outside the range and the catalogue's practices inside
// it, not from the rows the grid holds at that moment.
void PracticeList::Asis_ok()
{
    Asis_act->hide();
    const QString from = Asis_dat[0]->text();
    const QString to = Asis_dat[1]->text();
    // A blank bound at either end drops the range. This path leaves before the first Acti_vnt
    // call, so the "I" and "F" calls stay paired, and it has to unlock the toolbar itself.
    if (from.trimmed().isEmpty() || to.trimmed().isEmpty()) {
        lockBar(Prac_bar, false);
        return;
    }
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RIS"));
    // Every practice of the range comes in afresh (with no amount of its own); stored rows
    // outside it stay as stored.
    const QString outside = storedSql()
                            + QStringLiteral(" and ([PRACTICA_PRIN].prac_pra < %1 or [PRACTICA_PRIN].prac_pra > %2)")
                                  .arg(Lite_txt(from), Lite_txt(to));
    // Both bounds belong to the range. With 100 to 199, code 150 comes from here and code 200 from
    // the stored part, so no code comes from both halves although "union all" drops no duplicates.
    // A reversed range, 199 to 100, finds nothing here while every code meets the outside
    // condition, so the stored list comes back. The literal 0 gives both halves the same number of
    // columns, as a union requires.
    const QString inside =
        QStringLiteral("select prac_pra, nomb_pra%1 from [PRACTICA_PRIN] "
                       "where prac_pra >= %2 and prac_pra <= %3")
            .arg(shape_.amount.isEmpty() ? QString() : QStringLiteral(", 0"), Lite_txt(from), Lite_txt(to));
    Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
    // The order applies to the whole union and names its first column, the code, by position.
    // loaded_ keeps the earlier rows, so Grab_frm sees what the range brought in as a change.
    fill(outside + QStringLiteral(" union all ") + inside + QStringLiteral(" order by 1"));
    Acti_vnt(QStringLiteral("F"), QString());
    lockBar(Prac_bar, false);
}

void PracticeList::Asis_nok()
{
    Asis_act->hide();
    lockBar(Prac_bar, false);
}

void PracticeList::Prac_ver()
{
    if (Prac_hoj->rowCount() == 0)
        return;
    // With no current row currentRow() is -1, which max turns into row 0; that row exists because
    // an empty grid has returned above.
    FrmPRAC::Ver_pra(cellText(Prac_hoj, std::max(Prac_hoj->currentRow(), 0), 0));
}

} // namespace velmor
