/*
 * Fills, shows, prints and stores a tax book whose columns depend on the type chosen. Tlqi_col
 * sets columns_ and the list's header from the type; after that the rows come either from storage,
 * through Liqi_lee, or from a fresh calculation, through Liqi_cal. Both build document rows with
 * Anal_row and keep an exact Decimal behind the formatted text, which printing and saving read
 * through amountOf. Document rows carry a key in column 0, while the totals and summary rows are
 * created without one, and that key decides what can be opened or stored. columns_ and the list
 * must agree whenever rows are filled or saved.
 */
#include "taxes/FrmLIQI.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "documents/docform/recordopening.h"
#include "framework/activity.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/output.h"
#include "framework/panels.h"
#include "framework/progress.h"
#include "framework/queryframes.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "lookups/logic/branches.h"
#include "lookups/logic/codes.h"
#include "taxes/logic/taxliquidations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

const QString Kind = QStringLiteral("Liquidación de Impuesto");
const QString FixedSpec = QStringLiteral("||<Fecha           |<Tipo  |<Emis.|<Número      |<Entidad")
                          + QString(37, QLatin1Char(' ')) + QStringLiteral("|<Cuit") + QString(23, QLatin1Char(' '))
                          + QStringLiteral("|>Imp. Total");
// The nine fixed columns; the type's columns follow.
constexpr int Fixed = 9;
// Places in FixedSpec counted from 0. Its first two headings are empty, so Fecha is column 2 and
// Imp. Total column 8; a change to FixedSpec has to move these constants and Fixed with it.
constexpr int EntityColumn = 6;
constexpr int CuitColumn = 7;
constexpr int TotalColumn = 8;
// The template the book prints into when its type names none.
const QString BookTemplate = QStringLiteral("FrmLIQI");

// Pads the number typed to eight digits, so "12" is looked up as "00000012". The width is a
// minimum: a longer number is not shortened.
QString eight(const QString& typed) { return QStringLiteral("%1").arg(Val_num(typed), 8, 10, QLatin1Char('0')); }

// Zero is shown as an empty cell, so an empty amount on screen can stand for a real zero.
QString amountText(const Decimal& v) { return v.isZero() ? QString() : formatNumber(v, inicio().Fevl_par); }

// Keeps the amount twice: the exact value under the cell's role and the formatted text for the
// eye. The text is set last, so the cell ends up showing amountText's form, blank for zero.
void setAmount(QTreeWidgetItem* item, int column, const Decimal& v)
{
    setCell(item, column, QVariant::fromValue(v));
    item->setText(column, amountText(v));
}

// The exact amount a cell stands for: its value, not the mask's text.
Decimal amountOf(const QTreeWidgetItem* item, int column)
{
    const QVariant v = item->data(column, CellRole::Value);
    // The type is compared as well as the conversion, so a value of another type that merely
    // converts to Decimal is not taken. Such a cell, or one with no value, is read from its text.
    if (v.canConvert<Decimal>() && v.userType() == qMetaTypeId<Decimal>())
        return v.value<Decimal>();
    return Valr_mon(item->text(column));
}

} // namespace

FrmLIQI::FrmLIQI() : Form(QStringLiteral("FrmLIQI"), QStringLiteral("LIQUIDACIONES DE IMPUESTO"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({Act::ABM});
    Liqi_trb = rec.key(addCode(QStringLiteral("Liqi_frm"), QStringLiteral("Liqi_trb"), QStringLiteral("Número")),
                       QStringLiteral("liqi_lqi"), Kind);

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_lqi"), {0, 0, 1, 3}, Bind::Required);
    Fech_trb = grid.field<QDateEdit>(rec, QStringLiteral("Fech_trb"), QStringLiteral("Fecha"),
                                     QStringLiteral("fech_lqi"), {0, 3});
    Pagi_trb = grid.field<QLineEdit>(rec, QStringLiteral("Pagi_trb"), QStringLiteral("P.Inic."),
                                     QStringLiteral("pagi_lqi"), {0, 4}, Bind::Positive);
    Narr_box(Pagi_trb, 4);
    Pagi_trb->setAlignment(Qt::AlignRight);
    Tlqi_cbx = grid.field<QComboBox>(rec, QStringLiteral("Tlqi_cbx"), QStringLiteral("Tipo de Liquidación"),
                                     QStringLiteral("tlqi_lqi"), {1, 0}, Bind::Required);
    QGroupBox* peri = grid.frame(QStringLiteral("Peri_frm"), QStringLiteral("Período"), 1, 1);
    const Period period = Peri_add(this, peri);
    Fini_trb = rec.bind(period.from, QStringLiteral("fech_lqi_inic"));
    Ffin_trb = rec.bind(period.to, QStringLiteral("fech_lqi_fina"));
    // The branch and point of sale are created without rec: they filter the calculation and are
    // not fields of the liquidation, so reading a record does not set them.
    Sucu_cbx = grid.field<QComboBox>(QStringLiteral("Sucu_cbx"), QStringLiteral("Sucursal"), {1, 2});
    Emis_cbx = grid.field<QComboBox>(QStringLiteral("Emis_cbx"), QStringLiteral("Emisión"), {1, 3});
    QGroupBox* result = grid.frame(QStringLiteral("Tota_frm"), QStringLiteral("Result."), 1, 4);
    Tota_trb = Row_add<QCheckBox>(result, QStringLiteral("Tota_trb"), QStringLiteral("Totales"));

    QGroupBox* detalle = grid.frame(QStringLiteral("Detalle"), QStringLiteral("Detalle"), 2, 0, 1, 5, Lay::Stack);
    Anal_bar = Tool_new(detalle, QStringLiteral("Anal_bar"),
                        {Act::Actualizar, Act::Sep, Act::VerComprobante, Act::Sep, Act::VistaPreliminar, Act::Imprimir,
                         Act::Guardar, Act::Publicar, Act::Enviar},
                        [this](const QString& word) { Anal_clk(word); });
    Anal_lvw = Ctrl_new<QTreeWidget>(detalle, QStringLiteral("Anal_lvw"));
    Cols_lvw(Anal_lvw, FixedSpec);
    grid.stretch(0);
    grid.stretchRow(2);
    growFrame(detalle);

    Llen_cbx(Sucu_cbx, Sucu_sql(par().Urgt_par), inicio().Sucu_par, QStringLiteral("<TODAS>"));
    Llen_mae(Tlqi_cbx, QStringLiteral("TIPOLIQI_PRIN"));
    // Starts with no type chosen. This runs before the signal is connected, so Tlqi_col is not
    // called while the form is still being built.
    Tlqi_cbx->setCurrentIndex(-1);
    Llen_mae(Emis_cbx, QStringLiteral("PUNTVENT_PRIN"), QStringLiteral("<TODOS>"));
    // The book's columns follow the type however it is chosen: by the user, by an opener or by a
    // liquidation read.
    connect(Tlqi_cbx, &QComboBox::currentIndexChanged, this, [this] { Tlqi_col(); });
    Dblc_lvw(Anal_lvw, [this] { Comp_ver(); });

    rec.rule([this](const QString& action, const QString&) { return Liqi_baj(action); });
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    read.normalise = eight;
    read.fill = [this](const Recordset* row) { Liqi_lee(row); };
    setCodeRead(read);
    // Its cancellation removes its documents and its book, which a save would take again.
    Anul_grd(rec);
    Sele_foc(Liqi_trb);
    // In Nuevo the number is not the user's to choose: Grab_frm replaces whatever the box holds
    // when it saves.
    Bloq_foc(Liqi_trb, [this] { return action() == Act::Nuevo; });
    setLookup(Liqi_trb, [this] { Busq_abr(QStringLiteral("LIQI"), Liqi_trb, QString()); });
    Tabi_ord({Liqi_trb, Nomb_trb, Fech_trb, Pagi_trb, Tlqi_cbx, Fini_trb, Ffin_trb, Sucu_cbx, Emis_cbx});
    resize(1100, 640);
}

void FrmLIQI::actionSet(const QString& action)
{
    if (action.isEmpty())
        return;
    // For Nuevo this number is a proposal. Another user may take it in the meantime, so Grab_frm
    // asks for the next one again.
    Prop_trb(Liqi_trb,
             Nume_max(QStringLiteral("LIQUIMPU_PRIN"), QStringLiteral("liqi_lqi"), action == Act::Nuevo ? 1 : 0));
    Liqi_trb->selectAll();
    // Clearing the form leaves the filters without a choice: they start again from the user's branch
    // and every point of sale.
    if (Sucu_cbx->currentIndex() < 0) {
        Sele_cbx(Sucu_cbx, inicio().Sucu_par);
        // A branch that is not in the list leaves the index at -1; the first entry is then taken
        // so that the filter is not left without a choice.
        if (Sucu_cbx->currentIndex() < 0)
            Sucu_cbx->setCurrentIndex(0);
    }
    if (Emis_cbx->currentIndex() < 0)
        Emis_cbx->setCurrentIndex(0);
}

// The list's columns for the selected type: the fixed nine, then one per type column.
void FrmLIQI::Tlqi_col()
{
    // With no type chosen the list keeps just its fixed columns, and columns_ is emptied so that
    // no column of the previous type is calculated or saved.
    columns_ = Codi_cbx(Tlqi_cbx).isEmpty() ? QList<BookColumn>() : Libr_col(Codi_cbx(Tlqi_cbx).text());
    QString spec = FixedSpec;
    for (const BookColumn& c : columns_)
        spec += QStringLiteral("|>") + c.title;
    Cols_lvw(Anal_lvw, spec);
    QTreeWidgetItem* header = Anal_lvw->headerItem();
    for (const BookColumn& c : columns_) {
        // Positions count from 1 and follow the fixed columns: position 1 gives 9 - 1 + 1 = 9,
        // position 3 gives 11. Liqi_cal and Grab_frm use the same sum.
        const int column = Fixed - 1 + c.position;
        // The header keeps the type's own width in twips, because the pixel width set below may be
        // larger. The TASA key marks a rate, which Liqi_lee leaves out of its totals.
        header->setData(column, CellRole::Twips, c.width);
        if (c.rate)
            header->setData(column, CellRole::Key, QStringLiteral("TASA") + c.title);
        // The type's width, widened to its heading where the heading would be cut.
        const QHeaderView* heading = Anal_lvw->header();
        const int whole = heading->fontMetrics().horizontalAdvance(c.title)
                          + 2 * heading->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, heading);
        Anal_lvw->setColumnWidth(column, qMax(twipsToPx(c.width), whole));
        // A width of 0 or less means hidden. It has to be applied apart from the width, since the
        // widening to the heading would give such a column a positive size.
        Anal_lvw->setColumnHidden(column, c.width <= 0);
    }
}

// Appends one row, putting field `from` into list column `first` and going on in step. A document
// row uses 1 and 1, with field 0 as its key; the totals row uses 8 and 0, so field 0 lands in Imp.
// Total and field 1 in the type's first column.
QTreeWidgetItem* FrmLIQI::Anal_row(const Recordset& rs, const QString& key, int first, int from)
{
    auto* item = new QTreeWidgetItem(Anal_lvw);
    item->setText(0, key);
    const int fields = rs.fieldCount();
    // Stops at whichever runs out first, so surplus fields are dropped and missing ones leave
    // their cells empty.
    for (int f = from, column = first; f < fields && column < Anal_lvw->columnCount(); ++f, ++column) {
        // The column decides what is an amount, not the field's type: from Imp. Total onward each
        // field becomes a Decimal. Before it, dates are formatted and the rest is taken as text.
        if (column >= TotalColumn) {
            setAmount(item, column, Decimal::fromVariant(rs.field(f)));
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        } else if (rs.field(f).userType() == QMetaType::QDateTime || rs.field(f).userType() == QMetaType::QDate) {
            item->setText(column, rs.field(f).toDate().toString(QStringLiteral("dd/MM/yyyy")));
        } else {
            item->setText(column, rs.text(f));
        }
    }
    return item;
}

void FrmLIQI::Liqi_lee(const Recordset* row)
{
    rec.read(row);
    // An empty first page is stored as 0, which the box would refuse on the next save.
    if (Pagi_trb->text().trimmed() == u"0")
        Pagi_trb->clear();
    const QDate today = seams().now().date();
    // No row means a cleared form or a number without a liquidation: the three dates start from
    // today and no type is chosen.
    if (!row) {
        for (QDateEdit* date : {Fech_trb, Fini_trb, Ffin_trb})
            date->setDate(today);
        Tlqi_cbx->setCurrentIndex(-1);
    }
    // Called even though a change of type triggers it too: reading a liquidation of the type
    // already selected emits no signal. It has to come before the rows, since Libr_grb needs the
    // number of columns and Anal_row fills no further than the list's width.
    Tlqi_col();
    if (!row)
        return;
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RID"));
    Recordset rs = Abre_rst(Libr_grb(Liqi_trb->text(), int(columns_.size())), true);
    Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
    for (; rs.isOpen() && !rs.eof(); rs.moveNext())
        Anal_row(rs, rs.text(0), 1, 1);
    // A stored book without rows gets no totals row, so the list stays empty and the toolbar
    // commands can say so.
    if (Anal_lvw->topLevelItemCount() > 0) {
        auto* totals = new QTreeWidgetItem(Anal_lvw);
        totals->setText(EntityColumn, QStringLiteral("T O T A L E S"));
        for (int column = TotalColumn; column < Anal_lvw->columnCount(); ++column) {
            // Rates cannot be added up, so their cells in the totals row stay empty.
            if (columnKey(Anal_lvw, column).contains(QLatin1String("TASA")))
                continue;
            // The totals row is already in the list, but its cell in this column is still empty
            // when the sum is taken, so it does not count itself.
            setAmount(totals, column, Suma_lvw(Anal_lvw, column));
            totals->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    // Blanked as "Actualizar" leaves the book: its empty amounts are stored again as the zeros
    // they were stored as.
    Blan_lvw(Anal_lvw);
    Acti_vnt(QStringLiteral("FRID"), QString());
}

void FrmLIQI::Liqi_cal()
{
    // Leaves before the bar is locked, as a return further down would have to unlock it.
    if (Codi_cbx(Tlqi_cbx).isEmpty()) {
        Mens_box(QStringLiteral("FI"));
        return;
    }
    lockBar(Anal_bar, true);
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RIS"));
    // The selection is taken from the boxes as they stand, not from the saved record, so a book
    // can be calculated before its liquidation is saved.
    BookSelection s;
    s.type = Codi_cbx(Tlqi_cbx).text();
    s.number = Liqi_trb->text();
    s.branch = Codi_cbx(Sucu_cbx).text();
    s.point = Codi_cbx(Emis_cbx).text();
    s.from = Fini_trb->date().toString(QStringLiteral("yyyyMMdd"));
    s.to = Ffin_trb->date().toString(QStringLiteral("yyyyMMdd"));
    s.bounded = Libr_aco(s.type);

    // Each calculation replaces the rows shown, whether they were read from storage or left by an
    // earlier calculation.
    Anal_lvw->clear();
    Recordset detail = Abre_rst(Libr_det(s, columns_), true);
    Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
    for (; detail.isOpen() && !detail.eof(); detail.moveNext())
        Anal_row(detail, detail.text(0), 1, 1);

    Acti_vnt(QStringLiteral("A"), QStringLiteral("RIS"));
    Recordset total = Abre_rst(Libr_tot(s, columns_), true);
    if (total.isOpen() && !total.eof()) {
        // The row enters the list with the statement's own figure in Imp. Total, which the sum of
        // the column then includes and has to give back. With rows of 100 and 50 and a figure of
        // 140, the sum is 290 and 290 - 140 leaves 150.
        QTreeWidgetItem* totals = Anal_row(total, QString(), TotalColumn, 0);
        totals->setText(EntityColumn, QStringLiteral("T O T A L E S"));
        // The total of the documents is the sum of the rows above, as they show it.
        setAmount(totals, TotalColumn, Suma_lvw(Anal_lvw, TotalColumn) - amountOf(totals, TotalColumn));
        // A rate has no total, so whatever the statement returned for it is replaced by zero,
        // which shows as an empty cell.
        for (const BookColumn& c : columns_)
            if (c.rate)
                setAmount(totals, Fixed - 1 + c.position, Decimal(0));
    }
    // The summary rows are added after the document total has been taken, so they do not enter it.
    // Their fields are the entity, its Cuit and then one amount per type column from column 9;
    // Imp. Total is left unset.
    if (Tota_trb->isChecked()) {
        Acti_vnt(QStringLiteral("A"), QStringLiteral("RIS"));
        for (Recordset rs = Abre_rst(Libr_res(s, columns_), true); rs.isOpen() && !rs.eof(); rs.moveNext()) {
            auto* item = new QTreeWidgetItem(Anal_lvw);
            item->setText(EntityColumn, rs.text(0));
            item->setText(CuitColumn, rs.text(1));
            for (int f = 2, column = Fixed; f < rs.fieldCount(); ++f, ++column)
                setAmount(item, column, Decimal::fromVariant(rs.field(f)));
        }
    }
    Blan_lvw(Anal_lvw);
    Acti_vnt(QStringLiteral("F"), QString());
    lockBar(Anal_bar, false);
}

void FrmLIQI::Comp_ver()
{
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    const QTreeWidgetItem* item = Anal_lvw->currentItem();
    // Reached by the button and by a double click. A row without a key stands for no single
    // document, so nothing opens.
    if (item && !item->text(0).isEmpty())
        Comp_abr(item->text(0));
}

void FrmLIQI::Anal_clk(const QString& word)
{
    Anal_bar->setProperty("Tag", word);
    // Handled before the check for an empty list, because this is the command that fills it.
    if (word == Act::Actualizar) {
        Liqi_cal();
        return;
    }
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (word == Act::VerComprobante) {
        Comp_ver();
        return;
    }
    // The output command is marked as the form's action while it runs. The earlier action has to
    // be put back, since saving and validation depend on its being Nuevo or Abrir.
    const QString saved = action();
    Acci_mar(word);
    Agre_trb(this, word, QString());
    if (!Sali_acc(word).isEmpty())
        Liqi_imp();
    Acci_mar(saved);
}

void FrmLIQI::Liqi_imp()
{
    lockBar(Anal_bar, true);
    const int rows = Anal_lvw->topLevelItemCount();
    Avan_prg(QStringLiteral("I"), rows);
    // A type without a template of its own prints into the book's template.
    QString code = Libr_pln(Codi_cbx(Tlqi_cbx).text());
    if (code.isEmpty())
        code = BookTemplate;
    if (Abre_pln(par().Plan_par, code, 0)) {
        // Sheet 2 takes the liquidation's data in one row, A to G, and sheet 1 takes the book. A
        // template has to offer both sheets in this order.
        Sele_hoj(2);
        Llen_rng({workbook::Value(Liqi_trb->text()), workbook::Value(Nomb_trb->text()),
                  workbook::Value(Fech_trb->date()), workbook::Value(Item_cbx(Tlqi_cbx)),
                  workbook::Value(Fini_trb->date()), workbook::Value(Ffin_trb->date()),
                  workbook::Value(Pagi_trb->text())},
                 QStringLiteral("A:G"), 1);
        Sele_hoj(1);
        // The period goes one row above the row Fila_tit gives and the book starts one row below
        // it: for 5, the period is in row 4 and the first line in row 6.
        int row = Fila_tit();
        Llen_rng(workbook::Value(Fini_trb->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" <> ")
                                 + Ffin_trb->date().toString(QStringLiteral("dd/MM/yyyy"))),
                 QStringLiteral("A:A"), row - 1);
        // The first two list columns are not printed. With three type columns the list has 12, so
        // 10 values are written, from A to J.
        const int last = Anal_lvw->columnCount() - 2;
        for (int r = 0; r < rows; ++r) {
            const QTreeWidgetItem* item = Anal_lvw->topLevelItem(r);
            Avan_prg(QStringLiteral("A"));
            ++row;
            QList<workbook::Value> values;
            // Columns before Imp. Total go out as text and the rest as exact decimals, so the
            // sheet is not limited to the decimals shown on screen. Hidden columns are written
            // too, which keeps the positions in the template fixed.
            for (int column = 2; column < Anal_lvw->columnCount(); ++column)
                values << (column < TotalColumn ? workbook::Value(item->text(column))
                                                : workbook::Value::decimal(amountOf(item, column).toString()));
            Llen_rng(values, QStringLiteral("A:") + Colu_xls(last), row);
        }
        Bord_inf(row, last);
        Ejec_mac(QStringLiteral("ZERN"));
        Sali_pln();
    }
    Avan_prg(QStringLiteral("F"));
    lockBar(Anal_bar, false);
}

bool FrmLIQI::Vali_frm(const QString& action)
{
    const bool base = Form::Vali_frm(action);
    if (!base || (action != Act::Nuevo && action != Act::Abrir))
        return base;
    // A period of a single day is accepted. Other actions have returned above, so the period does
    // not hold them back.
    if (Fini_trb->date() > Ffin_trb->date()) {
        Mens_box(QStringLiteral("La Fecha Inicial del Período No Puede Ser Posterior a la Final !!"), MB::Exclamation);
        return false;
    }
    return true;
}

Baja FrmLIQI::Liqi_baj(const QString& action)
{
    // The qualifier is needed: inside the class the plain name finds this method, which hides the
    // free function of the same name.
    return velmor::Liqi_baj(action, Liqi_trb->text()) ? Baja{Baja::Outcome::Done, {}} : Baja{Baja::Outcome::Failed, {}};
}

bool FrmLIQI::Grab_frm(const QString& action)
{
    // The number of a new liquidation is the next one when the lock is held.
    if (action == Act::Nuevo) {
        // Asked again at saving, and set in the box before anything is written, because both the
        // record and its book are stored under the box's text.
        const QString next = Nume_max(QStringLiteral("LIQUIMPU_PRIN"), QStringLiteral("liqi_lqi"), 1);
        if (next.isEmpty())
            return refuse(QStringLiteral("Numeración de Liquidaciones Agotada !!"));
        Liqi_trb->setText(next);
    }
    // The record goes first and the book follows only if it was accepted; for actions other than
    // Nuevo and Abrir the work here ends with the record.
    if (!Grab_rec(rec, action))
        return false;
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    QList<BookRow> book;
    for (int r = 0; r < Anal_lvw->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* row = Anal_lvw->topLevelItem(r);
        // Totals and summaries are worked out again from the documents, so a row with an empty key
        // is not stored.
        if (row->text(0).isEmpty())
            continue;
        BookRow stored{row->text(0), {}};
        for (const BookColumn& c : columns_) {
            // Each amount is stored with its type position rather than its list column, and exact
            // rather than as formatted. A cell whose text is empty adds no entry.
            const int column = Fixed - 1 + c.position;
            if (!row->text(column).isEmpty())
                stored.amounts << qMakePair(c.position, amountOf(row, column));
        }
        book << stored;
    }
    QString why;
    if (Liqi_grb(Liqi_trb->text(), Codi_cbx(Tlqi_cbx).text(), Pagi_trb->text().trimmed().isEmpty(), book, why))
        return true;
    // An empty reason gives a plain failure without a message of its own; otherwise the reason is
    // shown.
    return why.isEmpty() ? false : refuse(why, MB::Exclamation);
}

} // namespace velmor
