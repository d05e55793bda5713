/*
 * Edits a liquidation type: its record, the document types it takes with their signs, and up to
 * sixteen titled columns with the taxes that feed each one. The tax list has no data of its own;
 * it is an editor for the current column, whose taxes are packed into one text that Colu_sel
 * unpacks into ticks and Impu_txt packs again. Titles, signs and marks are typed straight onto the
 * lists through eventFilter. The flag filling_ tells changes made by code from the user's and has
 * to be set around any change to a tick. Grab_frm reads the layout back from the lists after the
 * record is saved.
 */
#include "taxes/FrmTLQI.h"

#include "admin/grantstree.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"
#include "lookups/logic/codes.h"
#include "taxes/logic/liqtypes.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor {

namespace {

// The values of these three enums are list columns, in the order of the headings given to Cols_lvw
// in the constructor; a heading added or moved there has to be matched here.
enum TcomColumn { TcomKey, TcomSign, TcomName };
enum ColuColumn { ColuPos, ColuTitle, ColuWidth, ColuTaxes, ColuMark };
enum ImpuColumn { ImpuName, ImpuOrigin };

constexpr int Columns = 16;
// Given to a column when its title gets its first character. The toolbar then moves it in steps of
// 100 between 500 and 32767.
constexpr int NewWidth = 1000;
constexpr int MinWidth = 500;
constexpr int MaxWidth = 32767;
constexpr int WidthStep = 100;

// The key a tax row keeps: its code followed by "A".
constexpr int ImpuKey = Qt::UserRole + 40;

} // namespace

FrmTLQI::FrmTLQI() : Form(QStringLiteral("FrmTLQI"), QStringLiteral("TIPOS DE LIQUIDACIÓN DE IMPUESTOS"))
{
    Arma_bar({Act::ABM});
    Tlqi_trb = rec.key(addCode(QStringLiteral("Tlqi_frm"), QStringLiteral("Tlqi_trb")), QStringLiteral("tlqi_tli"),
                       QStringLiteral("Tipo de Liquidación de Impuesto"));
    Tlqi_trb->setAlignment(Qt::AlignRight);

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_tli"), {0, 0, 1, 2}, Bind::Required);
    Acot_opt =
        rec.bind(grid.put(new OptionGroup(Datos(), QStringLiteral("Acot_frm"), QStringLiteral("Formato de Exhibición"),
                                          {{"Acot_trb_comp", "Completo", "0"}, {"Acot_trb_acot", "Acotado", "1"}}),
                          0, 2),
                 QStringLiteral("acot_tli"));
    Nume_cbx = grid.field<QComboBox>(rec, QStringLiteral("Nume_cbx"), QStringLiteral("Numerador"),
                                     QStringLiteral("nume_tli"), {1, 0});
    Reng_trb = grid.field<QLineEdit>(rec, QStringLiteral("Reng_trb"), QStringLiteral("R.x H."),
                                     QStringLiteral("reng_tli"), {1, 1});
    Narr_box(Reng_trb, 3);
    Reng_trb->setAlignment(Qt::AlignRight);
    Plnt_cbx = grid.field<QComboBox>(rec, QStringLiteral("Plnt_cbx"), QStringLiteral("Plantilla de Impresión"),
                                     QStringLiteral("plnt_tli"), {1, 2});
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_tli"), {2, 0, 1, 3});

    QGroupBox* tcom =
        grid.frame(QStringLiteral("Tcom_frm"), QStringLiteral("Tipos de Comprobantes"), 3, 0, 1, 1, Lay::Stack);
    Tcom_lvw = Ctrl_new<QTreeWidget>(tcom, QStringLiteral("Tcom_lvw"));
    Cols_lvw(Tcom_lvw, QStringLiteral("           ||<Tipo de Comprobante") + QString(24, QLatin1Char(' ')));
    Tcom_lvw->setProperty("ImageList", Chic_ico());

    QGroupBox* colu = grid.frame(QStringLiteral("Colu_frm"), QStringLiteral("Columnas"), 3, 1, 1, 1, Lay::Stack);
    Colu_bar = Tool_new(colu, QStringLiteral("Colu_bar"), {Act::AnchoRed, Act::AnchoAmp},
                        [this](const QString& word) { Colu_bar_clk(word); });
    Colu_lvw = Ctrl_new<QTreeWidget>(colu, QStringLiteral("Colu_lvw"));
    Cols_lvw(Colu_lvw,
             QStringLiteral("C.    |<Titulo") + QString(46, QLatin1Char(' ')) + QStringLiteral("|Ancho  ||Ind  "));

    QGroupBox* impu = grid.frame(QStringLiteral("Impu_frm"), QStringLiteral("Impuestos"), 3, 2, 1, 1, Lay::Stack);
    Impu_bar = Tool_new(impu, QStringLiteral("Impu_bar"), {Act::Calcular},
                        [this](const QString& word) { Impu_bar_clk(word); });
    Impu_lvw = Ctrl_new<QTreeWidget>(impu, QStringLiteral("Impu_lvw"));
    Cols_lvw(Impu_lvw, QStringLiteral("Impuesto") + QString(64, QLatin1Char(' ')) + QStringLiteral("|Or    "));
    grid.stretch(1);
    grid.stretchRow(3);

    Llen_mae(Nume_cbx, QStringLiteral("NUMERADO_PRIN"), QStringLiteral("<NINGUNO>"));
    Llen_mae(Plnt_cbx, QStringLiteral("PLANTILL_PRIN"), QStringLiteral("<NINGUNA>"));
    setMasterLookup(Nume_cbx, QStringLiteral("XDG"));
    setMasterLookup(Plnt_cbx, QStringLiteral("XDJA"));

    // A blank box stands for 0; any other text is left for the record to read whole or refuse.
    connect(Reng_trb, &QLineEdit::editingFinished, this, [this] { Cero_box(Reng_trb); });
    // itemChanged is emitted for changes made by code as well as by the user. Only a change in
    // column 0, where the tick is, made outside a fill counts as the user's.
    connect(Tcom_lvw, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (!filling_ && column == 0)
            Tcom_chk(item);
    });
    // Moving to another column shows that column's taxes; the ticks of the one left behind are
    // already in its text.
    connect(Colu_lvw, &QTreeWidget::currentItemChanged, this, [this] { Colu_sel(); });
    connect(Impu_lvw, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (filling_ || column != 0)
            return;
        filling_ = true;
        item->setText(ImpuOrigin, item->checkState(0) == Qt::Checked ? QStringLiteral("I") : QString());
        filling_ = false;
        Impu_txt();
    });
    // The filter sees a key before the list does; otherwise the list would use typed letters to
    // search its rows. The tax list needs none, as it has no typed values.
    for (QTreeWidget* list : {Tcom_lvw, Colu_lvw})
        list->installEventFilter(this);

    // A saved liquidation keeps its type by the code.
    rec.rule(QStringLiteral("[TIPOLIQI_PRIN].tlqi_tli,[TIPOLIQI_COLU].tlqi_tlc,[TIPOLIQI_IMPU].tlqi_tlm,"
                            "[TIPOLIQI_TCOM].tlqi_tlt,"),
             QStringLiteral("[LIQUIMPU_PRIN].tlqi_lqi,"));
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    read.normalise = Codi_dig;
    read.fill = [this](const Recordset* row) { Tlqi_lee(row); };
    setCodeRead(read);
    Sele_foc(Tlqi_trb);
    Bloq_foc(Tlqi_trb, [this] { return action() == Act::Nuevo; });
    setLookup(Tlqi_trb, [this] { Busq_abr(QStringLiteral("TLQI"), Tlqi_trb, QString()); });
    Tabi_ord({Tlqi_trb, Nomb_trb, Acot_opt->button(QStringLiteral("0")), Acot_opt->button(QStringLiteral("1")),
              Nume_cbx, Reng_trb, Plnt_cbx, Obse_trb, Tcom_lvw, Colu_lvw, Impu_lvw});
    resize(1100, 600);
}

void FrmTLQI::actionSet(const QString& action)
{
    if (action.isEmpty())
        return;
    Prop_trb(Tlqi_trb, Prop_tab(QStringLiteral("TIPOLIQI_PRIN"), QStringLiteral("tlqi_tli"), action));
    Tlqi_trb->selectAll();
}

// Inserts an empty row. Colu_key calls it right after taking one out, which keeps the list at
// sixteen places.
void FrmTLQI::Colu_row(int at)
{
    auto* item = new QTreeWidgetItem;
    Colu_lvw->insertTopLevelItem(at, item);
}

void FrmTLQI::Tlqi_lee(const Recordset* row)
{
    // The lists are filled from the code in the box, not from the row, so they are filled for a
    // code without a record too.
    const QString code = Tlqi_trb->text();
    filling_ = true;
    Tcom_lvw->clear();
    for (const TypeDocument& d : Tlqi_tco(code)) {
        QTreeWidgetItem* item = Agre_lvw(Tcom_lvw, {d.key, QStringLiteral("0"), d.name});
        item->setCheckState(0, d.taken ? Qt::Checked : Qt::Unchecked);
        // A document type not taken keeps the sign "0" set above and gets no icon. For one that is
        // taken, any sign other than 1 shows as Menos.
        if (d.taken) {
            item->setText(TcomSign, QString::number(d.sign));
            Icsm_lvw(item, d.sign == 1 ? QStringLiteral("Mas") : QStringLiteral("Menos"));
        }
    }

    Impu_lvw->clear();
    for (const TypeTax& tax : Tlqi_imp()) {
        QTreeWidgetItem* item = Agre_lvw(Impu_lvw, {tax.name, QString()});
        item->setData(0, ImpuKey, tax.code + QLatin1Char('A'));
        item->setCheckState(0, Qt::Unchecked);
    }

    // Emptying this list can change its current item, which runs Colu_sel, and that clears
    // filling_ on its way out. The two lists whose ticks need the flag are therefore filled before
    // this point.
    Colu_lvw->clear();
    for (int i = 1; i <= Columns; ++i)
        Agre_lvw(Colu_lvw, {QString::number(i), QString(), QString(), QString(), QString()});
    // Turns a stored position, counted from 1, into a row. A null or non-numeric position converts
    // to 0 and, like 17, finds no row, so that entry is skipped instead of reaching outside the
    // list.
    const auto rowOf = [this](const QVariant& position) -> QTreeWidgetItem* {
        const int at = position.toInt();
        return at >= 1 && at <= Columns ? Colu_lvw->topLevelItem(at - 1) : nullptr;
    };
    for (const TypeColumn& c : Tlqi_col(code))
        if (QTreeWidgetItem* item = rowOf(c.position)) {
            item->setText(ColuTitle, c.title);
            item->setText(ColuWidth, c.width);
            item->setText(ColuMark, c.mark);
        }
    // A column may have several taxes, one entry each, and they are joined in the order read. Each
    // entry has to have the fixed form Impu_txt writes, or Colu_sel would misread those that
    // follow.
    for (const TypeColumnTax& t : Tlqi_cim(code))
        if (QTreeWidgetItem* item = rowOf(t.position))
            item->setText(ColuTaxes, item->text(ColuTaxes) + t.entry);
    filling_ = false;
    Colu_lvw->setCurrentItem(Colu_lvw->topLevelItem(0));
    // Called directly as well, because the ticks have to be refreshed even when the line above
    // does not change the current item.
    Colu_sel();

    rec.read(row);
    // A new type, or one stored without a format, starts as Completo, so one of the two options is
    // chosen.
    if (!row || Acot_opt->code().isEmpty())
        Acot_opt->setCode(QStringLiteral("0"));
}

void FrmTLQI::Tcom_chk(QTreeWidgetItem* item)
{
    // The sign and the icon change the row again: only the tick is the user's.
    const bool on = item->checkState(0) == Qt::Checked;
    // Ticking a document type makes it add and unticking sets its sign to 0. A subtracting type
    // that is unticked and ticked again comes back as adding.
    filling_ = true;
    item->setText(TcomSign, on ? QStringLiteral("1") : QStringLiteral("0"));
    Icsm_lvw(item, on ? QStringLiteral("Mas") : QStringLiteral("Blanco"));
    filling_ = false;
}

// Returns true when the key is used up and must not reach the list.
bool FrmTLQI::Tcom_key(const QString& typed)
{
    QTreeWidgetItem* item = Tcom_lvw->currentItem();
    if (typed != u"+" && typed != u"-")
        return false;
    // On a row that is not ticked the key is swallowed without effect, so an untaken document type
    // keeps the sign 0.
    if (!item || item->checkState(0) != Qt::Checked)
        return true;
    const bool plus = typed == u"+";
    filling_ = true;
    item->setText(TcomSign, plus ? QStringLiteral("1") : QStringLiteral("-1"));
    Icsm_lvw(item, plus ? QStringLiteral("Mas") : QStringLiteral("Menos"));
    filling_ = false;
    return true;
}

// Edits the current column from the keyboard; true means that the key ends here. Delete and Insert
// move whole places, Backspace and characters change the title, and + and - set or clear the mark.
bool FrmTLQI::Colu_key(QKeyEvent* k)
{
    QTreeWidgetItem* item = Colu_lvw->currentItem();
    if (!item)
        return false;
    const bool titled = !item->text(ColuTitle).isEmpty();
    if (k->key() == Qt::Key_Delete || k->key() == Qt::Key_Insert) {
        // An empty place is neither deleted nor pushed down; the key is still used up.
        if (!titled)
            return true;
        const int at = Colu_lvw->indexOfTopLevelItem(item);
        if (k->key() == Qt::Key_Delete) {
            // takeTopLevelItem hands the row over to the caller, so it has to be deleted here. The
            // columns after it move up one place: deleting the third makes the fourth the third.
            delete Colu_lvw->takeTopLevelItem(at);
            // The book keeps sixteen places: one more empty one at the end.
            Colu_row(Colu_lvw->topLevelItemCount());
        } else {
            // A titled last place would be pushed past the sixteenth: nothing moves.
            QTreeWidgetItem* lastRow = Colu_lvw->topLevelItem(Colu_lvw->topLevelItemCount() - 1);
            if (!lastRow->text(ColuTitle).isEmpty())
                return true;
            // The row taken out is never the current one: the current row has a title, and a
            // titled last row has already ended the method. The current column moves down one
            // place and leaves an empty one where it stood.
            delete Colu_lvw->takeTopLevelItem(Colu_lvw->topLevelItemCount() - 1);
            Colu_row(at);
        }
        // The places have shifted, so the tax ticks are loaded again for whichever column is now
        // current.
        Colu_sel();
        return true;
    }
    if (k->key() == Qt::Key_Backspace) {
        if (titled) {
            QString title = item->text(ColuTitle);
            title.chop(1);
            item->setText(ColuTitle, title);
            // A column without a title is not saved, so its width, taxes and mark go with the last
            // character. Otherwise a title typed later in the same place would take them over
            // unseen.
            if (title.isEmpty())
                for (int c : {ColuWidth, ColuTaxes, ColuMark})
                    item->setText(c, QString());
            if (title.isEmpty())
                Colu_sel();
        }
        return true;
    }
    const QString typed = Mayu_tec(k->text());
    // Arrows and other keys without text go back to the list, so moving between rows still works.
    if (typed.size() != 1)
        return false;
    const QChar c = typed.at(0);
    // Because these two characters set and clear the mark, they cannot be typed into a title.
    if (c == u'+' || c == u'-') {
        item->setText(ColuMark, c == u'+' ? QStringLiteral("*") : QString());
        return true;
    }
    if (!typeable(c, u' ', u'Z'))
        return false;
    // The limit comes from the table's own column, so a title cannot outgrow its storage. Further
    // characters are used up without changing it.
    if (item->text(ColuTitle).size() >= Long_col(QStringLiteral("TIPOLIQI_COLU"), QStringLiteral("nomb_tlc")))
        return true;
    item->setText(ColuTitle, item->text(ColuTitle) + c);
    // Sets the width with the first character and leaves one already present alone, so typing on
    // does not undo the toolbar's changes.
    if (item->text(ColuWidth).isEmpty())
        item->setText(ColuWidth, QString::number(NewWidth));
    return true;
}

void FrmTLQI::Colu_bar_clk(const QString& word)
{
    Colu_bar->setProperty("Tag", word);
    QTreeWidgetItem* item = Colu_lvw->currentItem();
    // Without a title there is no column to size, so an empty place does not gain a width.
    if (!item || item->text(ColuTitle).isEmpty())
        return;
    const long long width = Val_num(item->text(ColuWidth));
    // Each click moves 100 and stops at the limit: 550 is reduced to 500, not 450, and 32700 is
    // enlarged to 32767, not 32800.
    const long long next = word == Act::AnchoRed ? std::max(width - WidthStep, static_cast<long long>(MinWidth))
                                                 : std::min(width + WidthStep, static_cast<long long>(MaxWidth));
    item->setText(ColuWidth, QString::number(next));
}

void FrmTLQI::Colu_sel()
{
    const QTreeWidgetItem* column = Colu_lvw->currentItem();
    const QString taxes = column ? column->text(ColuTaxes) : QString();
    filling_ = true;
    for (int i = 0; i < Impu_lvw->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = Impu_lvw->topLevelItem(i);
        const QString code = item->data(0, ImpuKey).toString().left(4);
        int at = -1;
        // Goes from entry to entry, so a code is compared only where an entry begins and never
        // across two of them; an incomplete tail is ignored. In "0001I,0003B," the code 0003 is
        // found in the second entry, and the character after it, B, is its origin.
        for (int e = 0; e + TaxEntry <= taxes.size(); e += TaxEntry)
            if (taxes.mid(e, 4) == code) {
                at = e;
                break;
            }
        item->setCheckState(0, at >= 0 ? Qt::Checked : Qt::Unchecked);
        item->setText(ImpuOrigin, at >= 0 ? taxes.mid(at + 4, 1) : QString());
    }
    filling_ = false;
}

void FrmTLQI::Impu_bar_clk(const QString& word)
{
    Impu_bar->setProperty("Tag", word);
    QTreeWidgetItem* item = Impu_lvw->currentItem();
    if (!item || word != Act::Calcular)
        return;
    const QString origin = item->text(ImpuOrigin);
    // Goes round B, I, A and back to B. An unticked tax has an empty origin, which stays empty, so
    // the command does not add it to the column.
    const QString next = origin == u"B"   ? QStringLiteral("I")
                         : origin == u"I" ? QStringLiteral("A")
                         : origin == u"A" ? QStringLiteral("B")
                                          : origin;
    item->setText(ImpuOrigin, next);
    // Needed here because the list's own handler ignores changes outside column 0, so a new origin
    // would not reach the column's text.
    Impu_txt();
}

void FrmTLQI::Impu_txt()
{
    QTreeWidgetItem* column = Colu_lvw->currentItem();
    if (!column)
        return;
    // Rebuilds the whole text from the ticks, in the order of the tax list and not in the order of
    // ticking.
    QString taxes;
    for (int i = 0; i < Impu_lvw->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = Impu_lvw->topLevelItem(i);
        // An entry is the four-character code, one character of origin and a comma. A missing
        // origin is padded to a space, as in "0003 ,", so that entries keep the same length and
        // Colu_sel can step through them by TaxEntry.
        if (item->checkState(0) == Qt::Checked)
            taxes +=
                item->data(0, ImpuKey).toString().left(4) + item->text(ImpuOrigin).leftJustified(1) + QLatin1Char(',');
    }
    column->setText(ColuTaxes, taxes);
}

bool FrmTLQI::eventFilter(QObject* watched, QEvent* e)
{
    // Keys edit the lists only while the form is not at rest. Those not used go on to the base
    // class, which keeps its own handling.
    if (e->type() == QEvent::KeyPress && !atRest()) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (watched == Tcom_lvw && Tcom_lvw->topLevelItemCount() > 0 && Tcom_key(k->text()))
            return true;
        if (watched == Colu_lvw && Colu_key(k))
            return true;
    }
    return Form::eventFilter(watched, e);
}

bool FrmTLQI::Grab_frm(const QString& action)
{
    // The record is saved first; if it is refused, the layout is not written.
    if (!Grab_rec(rec, action))
        return false;
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    TypeLayout layout;
    for (int i = 0; i < Tcom_lvw->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = Tcom_lvw->topLevelItem(i);
        // Only ticked document types are stored, each with the sign shown in its row.
        if (item->checkState(0) == Qt::Checked)
            layout.documents << TypeLayout::Document{item->text(TcomKey), item->text(TcomSign)};
    }
    // A column's position is its place in the list, not the text of its first cell. Empty places
    // are skipped but still counted: titles in the first and third rows are stored as positions 1
    // and 3.
    for (int p = 1; p <= Colu_lvw->topLevelItemCount(); ++p) {
        const QTreeWidgetItem* item = Colu_lvw->topLevelItem(p - 1);
        if (!item->text(ColuTitle).isEmpty())
            layout.columns << TypeLayout::Column{p, item->text(ColuTitle), item->text(ColuWidth),
                                                 !item->text(ColuMark).isEmpty(), item->text(ColuTaxes)};
    }
    return Tlqi_grb(Tlqi_trb->text(), layout);
}

} // namespace velmor
