#include "stock/FrmLPRD.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/values.h"
#include "documents/articleopener.h"
#include "documents/docform/logic/documentarea.h"
#include "documents/docform/logic/documentheader.h"
#include "documents/entitylookup.h"
#include "documents/masters/doctypelookups.h"
#include "framework/activity.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/exchange.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/panels.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"
#include "stock/frmLPRE.h"
#include "stock/logic/pricedetail.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor {

namespace {

using pricedetail::AXE;
using pricedetail::AXL;
using pricedetail::LXA;
enum Column { Tipo, Codigo, Nombre, Moneda, Precio, Margen, Bonif, Vigencia };
const QString Percent = QStringLiteral("##0.00");
// The value a cell held when the grid was loaded; a cell the user typed or a pasted one has none.
constexpr int LoadedRole = Qt::UserRole + 50;
// The text a cell's exact value was shown as: once the text is changed (the entry panel writes
// the row back), what is typed stands instead.
constexpr int ShownRole = Qt::UserRole + 51;

bool exact(const QTreeWidgetItem* item, int column)
{
    return item->data(column, CellRole::Value).isValid() && item->text(column) == item->data(column, ShownRole);
}

QDate today() { return seams().now().date(); }

QString description() { return QStringLiteral("|<Descripción") + QString(53, QLatin1Char(' ')); }

QString dayText(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// The column a price, margin or bonus is stored in (a list's and an entity's hold the same).
QString storedColumn(int column)
{
    return column == Precio   ? QStringLiteral("prec_lpa")
           : column == Margen ? QStringLiteral("marg_lpm")
                              : QStringLiteral("boni_lpb");
}

QString storedTable(int column)
{
    return column == Precio   ? QStringLiteral("LISTPREC_ARTI")
           : column == Margen ? QStringLiteral("LISTPREC_MARG")
                              : QStringLiteral("LISTPREC_BONI");
}

// Why a price, margin or bonus typed in the panel or on the grid cannot be taken: a text that is
// no number read whole with the column's decimals, or a value below zero or, a price, beyond
// what its column holds ("" when it can). A percentage above 100 is taken as 100.
QString valueRefusal(int column, const QString& typed, const QString& caption)
{
    if (column == Precio)
        return Nume_ref(typed, caption, storedTable(column), storedColumn(column), false);
    if (QString why = typedRefusal(typed, caption, Deci_col(storedTable(column), storedColumn(column))); !why.isEmpty())
        return why;
    if (typedNumber(typed).value_or(Decimal()).isNegative())
        return caption + QStringLiteral(" Está Fuera de Rango !!");
    return QString();
}

// The value a typed text stands for once taken: 0 for a blank; a percentage at most 100.
Decimal takenValue(int column, const QString& typed)
{
    const Decimal n = typedNumber(typed).value_or(Decimal());
    return column == Precio ? n : std::min(Decimal(100), n);
}

// The exact value a cell stands for: the one it was given, else what is typed in it, read whole
// (a blank cell is 0; the confirmation refuses one that cannot be taken).
Decimal valueOf(const QTreeWidgetItem* item, int column)
{
    const QVariant v = item->data(column, CellRole::Value);
    if (exact(item, column) && v.userType() == qMetaTypeId<Decimal>())
        return v.value<Decimal>();
    return takenValue(column, item->text(column));
}

// Whether a cell holds a number the save can take: its exact value, a blank, or a text read whole.
QDate validity(const QTreeWidgetItem* item)
{
    return QDate::fromString(item->text(Vigencia), QStringLiteral("dd/MM/yyyy"));
}

// Why a cell's value cannot be saved, as valueRefusal, "" for its exact value as it was given.
QString cellRefusal(const QTreeWidgetItem* item, int column, const QString& caption)
{
    if (exact(item, column) && item->data(column, CellRole::Value).userType() == qMetaTypeId<Decimal>())
        return QString();
    return valueRefusal(column, item->text(column), caption);
}

// A price as the mask shows it, unless the mask would drop some of its digits: then all of them,
// so that the row the panel writes keeps the price given.
QString priceText(const Decimal& price)
{
    const QString shown = Form_num(QVariant::fromValue(price), inicio().Fepr_par);
    return Valr_mon(shown) == price ? shown : price.normalized().toString().replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

FrmLPRD::FrmLPRD() : Form(QStringLiteral("FrmLPRD"), QStringLiteral("LISTA DE PRECIOS (DETALLE DE "))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({Act::Abrir, Act::Ver, Act::Sep, Act::Aceptar});
    QGroupBox* para = Body_new<QGroupBox>(QStringLiteral("Para_frm"), QString());
    Area_fij = Row_add<QLabel>(para, QStringLiteral("Area_fij"), QString());
    para->hide();

    Grid top(Inicial_frm());
    List_frm = top.frame(QStringLiteral("List_frm(0)"), QStringLiteral("Lista de Precios"), {0, 0}, Lay::Row);
    List_trb = Long_box(Ctrl_new<QLineEdit>(List_frm, QStringLiteral("List_trb")), QStringLiteral("LISTPREC_PRIN"),
                        QStringLiteral("list_lis"));
    Nomb_lis = Show_box(Ctrl_new<QLineEdit>(List_frm, QStringLiteral("Nomb_lis")));
    Enti_frm = top.frame(QStringLiteral("Enti_frm"), QStringLiteral("Entidad"), {1, 0}, Lay::Row);
    Tent_cbx = Ctrl_new<QComboBox>(Enti_frm, QStringLiteral("Tent_cbx"));
    Enti_trb = Long_box(Ctrl_new<QLineEdit>(Enti_frm, QStringLiteral("Enti_trb")), QStringLiteral("ENTIDADE_PRIN"),
                        QStringLiteral("enti_ent"));
    Nomb_trb_enti = Nomb_enti_box(Show_box(Ctrl_new<QLineEdit>(Enti_frm, QStringLiteral("Nomb_trb_enti"))));
    Arti_frm = top.frame(QStringLiteral("Arti_frm"), QStringLiteral("Tipo / Artículo"), {2, 0}, Lay::Row);
    Tart_cbx = Ctrl_new<QComboBox>(Arti_frm, QStringLiteral("Tart_cbx"));
    Arti_trb = Long_box(Ctrl_new<QLineEdit>(Arti_frm, QStringLiteral("Arti_trb")), QStringLiteral("ARTICULO_PRIN"),
                        QStringLiteral("arti_art"));
    Nomb_trb_arti = Show_box(Ctrl_new<QLineEdit>(Arti_frm, QStringLiteral("Nomb_trb_arti")));
    for (QGroupBox* f : {List_frm, Enti_frm, Arti_frm})
        f->hide();

    Grid grid(Datos());
    Area_opt = grid.put(new OptionGroup(Datos(), QStringLiteral("Area_frm"), QStringLiteral("Área de Acción"),
                                        {{"Area_trb_prec", "Precios", "P"},
                                         {"Area_trb_marg", "Márgenes", "M"},
                                         {"Area_trb_boni", "Bonificaciones", "B"}}),
                        0, 0);
    QGroupBox* detalle = grid.frame(QStringLiteral("Detalle"), QString(), 1, 0, 1, 1, Lay::Stack);
    Arti_bar = Tool_new(detalle, QStringLiteral("Arti_bar"),
                        {Act::Actualizar, Act::Sep, Act::Nuevo, Act::Abrir, Act::Eliminar, Act::Sep, Act::GuardarExcel,
                         Act::PegarExcel, Act::Sep, Act::Ver, Act::Pegar},
                        [this](const QString& word) { Lprd_cmd(word); });
    Arti_lvw = Ctrl_new<QTreeWidget>(detalle, QStringLiteral("Arti_lvw"));
    Arti_lvw->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Arti_act = Fram_add(detalle, QStringLiteral("Arti_act"), QString(), Lay::Row);
    const char* const frames[][2] = {{"Arti_frm_arti", "Tipo / Artículo"}, {"Arti_frm_mone", "Mon."},
                                     {"Arti_frm_prec", "Precio Unit."},    {"Arti_frm_marg", "% Mrg."},
                                     {"Arti_frm_boni", "% Bonif."},        {"Arti_frm_vige", "Vigencia"}};
    QGroupBox* boxFrames[6];
    for (int f = 0; f < 6; ++f)
        boxFrames[f] = Fram_add(Arti_act, QLatin1String(frames[f][0]), QString::fromUtf8(frames[f][1]), Lay::Row);
    const int frameOf[8] = {0, 0, 0, 1, 2, 3, 4, 5};
    for (int i = 0; i < 8; ++i) {
        Arti_dat[i] = Ctrl_new<QLineEdit>(boxFrames[frameOf[i]], QStringLiteral("Arti_dat(%1)").arg(i));
        connect(Arti_dat[i], &QLineEdit::editingFinished, this, [this, i] { Dato_lft(i); });
        Arti_dat[i]->installEventFilter(this);
    }
    Arti_acc_ok = Ctrl_new<QPushButton>(Arti_act, QStringLiteral("Arti_acc_ok"), QStringLiteral(" V"));
    Arti_acc_nok = Ctrl_new<QPushButton>(Arti_act, QStringLiteral("Arti_acc_nok"), QStringLiteral("X"));
    Arti_act->hide();

    Asis_act = Fram_add(detalle, QStringLiteral("Asis_act"), QString(), Lay::Row);
    Tara_cbx =
        Ctrl_new<QComboBox>(Fram_add(Asis_act, QStringLiteral("Asis_frm(0)"), QStringLiteral("Tipo de Artículo")),
                            QStringLiteral("Tara_cbx"));
    Lisa_cbx = Ctrl_new<QComboBox>(Fram_add(Asis_act, QStringLiteral("Asis_frm(1)"), QStringLiteral("Lista Base")),
                                   QStringLiteral("Lisa_cbx"));
    Inco_opt = new OptionGroup(Asis_act, QStringLiteral("Inco_frm"), QStringLiteral("Forma de Incorporación"),
                               {{"Inco_trb_sint", "Sintética", "S"}, {"Inco_trb_comp", "Completa", "C"}});
    rowLayout(Asis_act)->addWidget(Inco_opt);
    auto* asisOk = Ctrl_new<QPushButton>(Asis_act, QStringLiteral("Asis_acc_ok"), QStringLiteral(" V"));
    auto* asisNok = Ctrl_new<QPushButton>(Asis_act, QStringLiteral("Asis_acc_nok"), QStringLiteral("X"));
    connect(asisOk, &QPushButton::clicked, this, [this] { Asis_eje(); });
    connect(asisNok, &QPushButton::clicked, this, [this] { Asis_cer(); });
    Asis_act->hide();
    Llen_mae(Tara_cbx, QStringLiteral("TIPOARTI_PRIN"), QStringLiteral("<TODOS>"), false,
             QStringLiteral("area_tar = 'CON'"));
    grid.stretch(0);
    grid.stretchRow(1);
    growFrame(detalle);

    Llen_mae(Tart_cbx, QStringLiteral("TIPOARTI_PRIN"));
    Sele_cbx(Tart_cbx, inicio().Tart_par);
    Area_opt->setCode(QStringLiteral("P"));
    Area_opt->onChange([this](const QString&) { Area_clk(); });
    connect(List_trb, &QLineEdit::editingFinished, this, [this] {
        if (!List_trb->isEnabled() || atRest())
            return;
        List_trb->setText(Norm_txt(List_trb->text()));
        Nomb_lis->setText(frmLPRE::List_fnc(List_trb, QStringLiteral("O"), par().Urgt_par.toInt()));
        Arti_lvw->clear();
        Datos()->setEnabled(true);
    });
    connect(Enti_trb, &QLineEdit::editingFinished, this, [this] {
        if (!Enti_trb->isEnabled() || atRest())
            return;
        Nomb_trb_enti->setText(
            Enti_fnc(Enti_trb, Codi_cbx(Tent_cbx).text(), QStringLiteral("O"), QStringLiteral("1"), true));
        if (!Nomb_trb_enti->text().isEmpty()) {
            Arti_lvw->clear();
            Datos()->setEnabled(true);
        }
    });
    connect(Arti_trb, &QLineEdit::editingFinished, this, [this] {
        if (!Arti_trb->isEnabled() || atRest() || Arti_trb->text().isEmpty())
            return;
        Nomb_trb_arti->setText(Arti_fnc(Arti_trb, Codi_cbx(Tart_cbx).text(), QStringLiteral("O")));
        if (!Nomb_trb_arti->text().isEmpty()) {
            Arti_lvw->clear();
            Datos()->setEnabled(true);
        }
    });
    const EntryControls entry{Arti_dat[0], Arti_dat[1], Arti_dat[2], Arti_dat[3],
                              Arti_dat[4], Arti_dat[5], Arti_dat[6], Arti_dat[7]};
    connect(Arti_acc_ok, &QPushButton::clicked, this, [this, entry] {
        // A number box refused as it was left keeps the row in the panel.
        const bool valid = !Arti_dat[Codigo]->text().trimmed().isEmpty()
                           && !Arti_dat[Nombre]->text().trimmed().isEmpty() && refusalOf(Arti_dat[Precio]).isEmpty()
                           && refusalOf(Arti_dat[Margen]).isEmpty() && refusalOf(Arti_dat[Bonif]).isEmpty();
        // A new row waits in the emptied boxes: it takes today's validity in its turn.
        if (Itex_lvw_ok(Arti_bar, Arti_lvw, Arti_act, entry, valid))
            dated_ = false;
    });
    connect(Arti_acc_nok, &QPushButton::clicked, this, [this] { Item_lvw_nok(Arti_bar, Arti_lvw, Arti_act); });
    Busq_box(List_trb, QStringLiteral("LIST"));
    Arti_lvw->installEventFilter(this);
    Tabi_ord({List_trb, Tart_cbx, Arti_trb, Tent_cbx, Enti_trb, Arti_lvw});
    resize(980, 620);
}

QString FrmLPRD::mode() const { return Area_fij->text(); }

QStringList FrmLPRD::confirmedActions() const { return {Act::Abrir}; }

void FrmLPRD::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    setUp();
}

void FrmLPRD::setUp()
{
    const QString tag = Area_fij->property("Tag").toString();
    if (!tag.isEmpty()) {
        Area_fij->setText(tag);
        Area_fij->setProperty("Tag", QString());
    }
    if (setUp_ || mode().isEmpty())
        return;
    setUp_ = true;
    const QString part = mode() == AXL   ? QStringLiteral("ARTÍCULOS POR LISTA DE PRECIOS)")
                         : mode() == AXE ? QStringLiteral("ARTÍCULOS POR ENTIDAD)")
                                         : QStringLiteral("LISTAS DE PRECIOS POR ARTÍCULO)");
    setWindowTitle(windowTitle().replace(QStringLiteral("DETALLE DE "), QStringLiteral("DETALLE DE ") + part));
    if (mode() == AXL) {
        List_frm->show();
        setEntry(Inicial_frm(), List_trb);
    } else if (mode() == AXE) {
        Llen_mae(Tent_cbx, QStringLiteral("TIPOENTI_PRIN"));
        Sele_cbx(Tent_cbx, QStringLiteral("PRO"));
        Enti_frm->show();
        setEntry(Inicial_frm(), Tent_cbx);
    } else {
        Arti_frm->show();
        Arti_dat[Tipo]->hide();
        setEntry(Inicial_frm(), Tart_cbx);
    }
    Area_clk();
}

QString FrmLPRD::view() const { return Area_opt->code().isEmpty() ? QStringLiteral("P") : Area_opt->code(); }

int FrmLPRD::viewColumn() const { return view() == u"M" ? Margen : view() == u"B" ? Bonif : Precio; }

void FrmLPRD::Area_clk()
{
    const QString prefix =
        mode() == LXA ? QStringLiteral("|<Código ") : QStringLiteral("<Tipo  |<Código                   ");
    const QString part = view() == u"M"   ? QStringLiteral("|||>Marg.    ||")
                         : view() == u"B" ? QStringLiteral("||||>Bonif.  |")
                                          : QStringLiteral("|^Mn.|>Precio Unit|||<Vigencia    ");
    Cols_lvw(Arti_lvw, prefix + description() + part);
    for (const char* name : {"Arti_frm_mone", "Arti_frm_prec", "Arti_frm_vige"})
        findChild<QGroupBox*>(QLatin1String(name))->setVisible(view() == u"P");
    findChild<QGroupBox*>(QStringLiteral("Arti_frm_marg"))->setVisible(view() == u"M");
    findChild<QGroupBox*>(QStringLiteral("Arti_frm_boni"))->setVisible(view() == u"B");
}

bool FrmLPRD::headerValid() const
{
    return mode() == AXL   ? !Nomb_lis->text().isEmpty()
           : mode() == AXE ? !Nomb_trb_enti->text().isEmpty()
                           : !Nomb_trb_arti->text().isEmpty();
}

void FrmLPRD::setValue(QTreeWidgetItem* item, int column, const QVariant& value, const QString& mask)
{
    const Decimal d = Decimal::fromVariant(value);
    if (value.isNull()) {
        item->setText(column, QString());
        return;
    }
    item->setData(column, CellRole::Value, QVariant::fromValue(d));
    item->setData(column, LoadedRole, d.toString());
    item->setText(column, Form_num(QVariant::fromValue(d), mask));
    item->setData(column, ShownRole, item->text(column));
}

void FrmLPRD::Lprd_crg()
{
    if (Arti_lvw->topLevelItemCount() > 0) {
        if (Mens_box(QStringLiteral("Ya Dispone de Artículos en la Hoja de Carga, Desea Eliminarlos ??"),
                     MB::OkCancel | MB::Question)
            != Answer::Ok)
            return;
        Arti_lvw->clear();
    }
    if (!headerValid())
        return;
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RIS"));
    const QString code = mode() == AXL ? List_trb->text() : mode() == LXA ? Arti_trb->text() : Enti_trb->text();
    const QList<PriceRow> rows = Lprd_lee(mode(), view(), Codi_cbx(Tent_cbx).text(), code);
    Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
    Arti_lvw->clear();
    for (const PriceRow& row : rows) {
        QTreeWidgetItem* item = Agre_lvw(Arti_lvw, {row.type, row.code, row.name, row.currency});
        setValue(item, Precio, row.price, inicio().Fepr_par);
        setValue(item, Margen, row.margin, Percent);
        setValue(item, Bonif, row.bonus, Percent);
        item->setText(Vigencia, dayText(row.validity));
        for (int c : {Moneda, Vigencia})
            item->setData(c, LoadedRole, item->text(c));
        for (int c = Precio; c <= Bonif; ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    Acti_vnt(QStringLiteral("F"), QString());
}

void FrmLPRD::Lprd_cmd(const QString& word)
{
    const EntryControls entry{Arti_dat[0], Arti_dat[1], Arti_dat[2], Arti_dat[3],
                              Arti_dat[4], Arti_dat[5], Arti_dat[6], Arti_dat[7]};
    if (word == Act::Nuevo || word == Act::Abrir || word == Act::Eliminar) {
        dated_ = false;
        Itex_lvw(word, Arti_bar, Arti_lvw, Arti_act, entry);
    } else
        setBarTag(Arti_bar, word);
    if (word == Act::Actualizar)
        Lprd_crg();
    else if (word == Act::GuardarExcel)
        Expo_lvw(Arti_lvw);
    else if (word == Act::PegarExcel)
        Impo_lvw(Arti_lvw);
    else if (word == Act::Ver && Arti_lvw->currentItem())
        Arti_abr(Arti_lvw->currentItem()->text(Codigo).trimmed(), QString());
    else if (word == Act::Pegar)
        Asis_abr();
}

// The grid's keys: Insert adds a row and Enter opens the selected one in the entry panel. A
// number typed on a row goes to the column of the view shown, never a letter, and dates the row
// today with the panel's currency when it has none, so that the save writes a price of its own
// date and keeps the history of the one before. Backspace takes the last character away; Delete
// empties the currency, the price, the margin, the bonus and the validity, whatever the view.
bool FrmLPRD::Grid_key(QKeyEvent* k)
{
    if (atRest() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    if (k->key() == Qt::Key_Insert || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        if (Arti_bar->isEnabled())
            Lprd_cmd(k->key() == Qt::Key_Insert ? Act::Nuevo : Act::Abrir);
        return true;
    }
    QTreeWidgetItem* item = Arti_lvw->currentItem();
    if (!item)
        return false;
    const int column = viewColumn();
    if (k->key() == Qt::Key_Delete) {
        for (int c = Moneda; c <= Vigencia; ++c) {
            item->setData(c, CellRole::Value, QVariant());
            item->setText(c, QString());
        }
        return true;
    }
    const QString typed = k->text();
    if (k->key() != Qt::Key_Backspace
        && (typed.size() != 1 || !(typed[0].isDigit() || QStringLiteral(",.-").contains(typed[0]))))
        return typed.size() == 1 && typed[0].isPrint();
    QString text = item->data(column, CellRole::Value).isValid() ? QString() : item->text(column);
    if (k->key() == Qt::Key_Backspace) {
        text = item->text(column).chopped(item->text(column).isEmpty() ? 0 : 1);
    } else {
        text += typed;
        if (item->text(Moneda).trimmed().isEmpty())
            item->setText(Moneda, Mone_def(item->text(Tipo)));
        item->setText(Vigencia, today().toString(QStringLiteral("dd/MM/yyyy")));
    }
    item->setData(column, CellRole::Value, QVariant());
    item->setText(column, text);
    return true;
}

// The currency a row takes when it has none: the list's (by article) or the entity's (by
// entity); by list, the currency of the row's own list, `listKey` its key.
QString FrmLPRD::Mone_def(const QString& listKey) const
{
    if (mode() == AXL)
        return List_mon(List_trb->text());
    if (mode() == AXE)
        return Enti_mon(Codi_cbx(Tent_cbx).text(), Enti_trb->text());
    if (listKey.trimmed().toInt() <= 0)
        return {};
    return List_mon_rgt(listKey.trimmed());
}

// A box of the entry panel taking the focus: the currency default when the row has none, and the
// validity of today the first time in the row (a date typed afterwards stays), its text selected.
void FrmLPRD::Dato_got(int i)
{
    if (Arti_dat[Moneda]->text().trimmed().isEmpty())
        Arti_dat[Moneda]->setText(Mone_def(Arti_dat[Tipo]->text()));
    if (!dated_) {
        dated_ = true;
        Arti_dat[Vigencia]->setText(today().toString(QStringLiteral("dd/MM/yyyy")));
    }
    Arti_dat[i]->selectAll();
}

bool FrmLPRD::eventFilter(QObject* watched, QEvent* e)
{
    // F12 or Esc closes the open panel before the form's own keys see them.
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_F12) {
            if (!Arti_act->isHidden()) {
                Item_lvw_nok(Arti_bar, Arti_lvw, Arti_act);
                return true;
            }
            if (!Asis_act->isHidden()) {
                Asis_cer();
                return true;
            }
        }
    }
    if (watched == Arti_lvw && e->type() == QEvent::KeyPress && Grid_key(static_cast<QKeyEvent*>(e)))
        return true;
    if (e->type() == QEvent::FocusIn)
        for (int i = 0; i < 8; ++i)
            if (watched == Arti_dat[i] && !Arti_act->isHidden())
                Dato_got(i);
    return Form::eventFilter(watched, e);
}

void FrmLPRD::Dato_lft(int i)
{
    QLineEdit* box = Arti_dat[i];
    if (box->text().contains(QLatin1Char('+')))
        return;
    if (i == Codigo) {
        if (mode() != LXA)
            Arti_dat[Nombre]->setText(Arti_fnc(box, Arti_dat[Tipo]->text(), QStringLiteral("O")));
        else {
            Arti_dat[Tipo]->setText(QLatin1Char(' ') + List_rgt(box->text(), true));
            Arti_dat[Nombre]->setText(frmLPRE::List_fnc(box, QStringLiteral("O"), par().Urgt_par.toInt()));
        }
        // The price the article has now in the list, to start from.
        if (mode() != AXE) {
            const QString price = mode() == AXL ? Prec_act(List_trb->text(), box->text(), false)
                                                : Prec_act(box->text(), Arti_trb->text(), true);
            Arti_dat[Precio]->setText(price.isEmpty() ? QString() : priceText(Valr_mon(price)));
        }
    } else if (i == Moneda && !box->text().isEmpty())
        box->setText(Mone_exi(box->text()));
    else if ((i == Precio || i == Margen || i == Bonif) && !box->text().trimmed().isEmpty()) {
        // What cannot be taken stays as typed, refused; a percentage above 100 becomes 100.
        LineField field(box);
        const QString caption = i == Precio   ? QStringLiteral("Precio Unit.")
                                : i == Margen ? QStringLiteral("% Mrg.")
                                              : QStringLiteral("% Bonif.");
        if (const QString why = valueRefusal(i, box->text(), caption); !why.isEmpty()) {
            field.refuse(why);
            Mens_box(why, MB::Exclamation);
            return;
        }
        Colr_fnd(field, normalBackColor());
        const Decimal value = takenValue(i, box->text());
        box->setText(i == Precio ? priceText(value) : Form_num(QVariant::fromValue(value), Percent));
    }
}

void FrmLPRD::Asis_abr()
{
    Asis_act->show();
    Tara_cbx->setFocus();
    Inco_opt->setCode(QStringLiteral("S"));
    Lisa_cbx->clear();
    if (mode() == AXL) {
        Llen_mae(Lisa_cbx, QStringLiteral("LISTPREC_PRIN"), QString(), true);
        Sele_cbx(Lisa_cbx, List_rgt(List_trb->text()));
    } else if (mode() == AXE) {
        Llen_cbx(Lisa_cbx, Enti_cbx_sql(Codi_cbx(Tent_cbx).text()), Norm_txt(Enti_trb->text()));
    }
    lockBar(Arti_bar, true);
}

void FrmLPRD::Asis_cer()
{
    Asis_act->hide();
    lockBar(Arti_bar, false);
}

// The articles of a type with the values a base list or entity holds for them, as new rows:
// they are written when the grid is saved.
void FrmLPRD::Asis_eje()
{
    Asis_act->hide();
    if (!Codi_cbx(Lisa_cbx).isEmpty() && mode() != LXA) {
        Acti_vnt(QStringLiteral("I"), QStringLiteral("RIS"));
        const bool complete = Inco_opt->code() == u"C";
        const QString base = mode() == AXL ? Codi_cbx(Lisa_cbx).text()
                                           : docheader::Enti_key(Codi_cbx(Tent_cbx).text(), Codi_cbx(Lisa_cbx).text());
        const QList<PriceRow> rows = Asis_lee(mode(), base, complete, Codi_cbx(Tara_cbx).text());
        Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
        Arti_lvw->clear();
        for (const PriceRow& row : rows) {
            QTreeWidgetItem* item = Agre_lvw(Arti_lvw, {row.type, row.code, row.name, row.currency});
            setValue(item, Precio, row.price, inicio().Fepr_par);
            setValue(item, Margen, row.margin, Percent);
            setValue(item, Bonif, row.bonus, Percent);
            // Copied from the base, not stored in the header yet.
            for (int c = Precio; c <= Bonif; ++c) {
                item->setData(c, LoadedRole, QVariant());
                item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
            }
            item->setText(Vigencia, dayText(row.validity));
        }
        Acti_vnt(QStringLiteral("F"), QString());
    }
    lockBar(Arti_bar, false);
}

bool FrmLPRD::Vali_frm(const QString& action)
{
    if (action != Act::Abrir)
        return true;
    if (!headerValid())
        return false;
    // Rows whose article (or list) does not exist are told and nothing is stored.
    QStringList missing;
    for (int r = 0; r < Arti_lvw->topLevelItemCount(); ++r) {
        const QString code = Arti_lvw->topLevelItem(r)->text(Codigo).trimmed();
        if (!Codi_exi(mode(), code))
            missing << code;
    }
    if (!missing.isEmpty()) {
        Mens_box(QStringLiteral("Artículos Inexistentes (") + missing.join(QStringLiteral(", "))
                     + QStringLiteral(") !!"),
                 MB::Critical);
        return false;
    }
    // A value typed or pasted on a row is saved only when it reads whole: by entity every value
    // is written, else the view's.
    const QList<int> written = mode() == AXE ? QList<int>{Precio, Margen, Bonif} : QList<int>{viewColumn()};
    for (int r = 0; r < Arti_lvw->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = Arti_lvw->topLevelItem(r);
        for (int c : written) {
            const QString heading = c == Precio   ? QStringLiteral("Precio Unit")
                                    : c == Margen ? QStringLiteral("Marg.")
                                                  : QStringLiteral("Bonif.");
            if (const QString why = cellRefusal(item, c, heading); !why.isEmpty()) {
                Arti_lvw->setCurrentItem(item, c);
                Mens_box(why, MB::Exclamation);
                return false;
            }
        }
    }
    return true;
}

// The header's name: only the frame of the mode has one.
QString FrmLPRD::Deta_trb(const QString&) const
{
    return Nomb_lis->text() + Nomb_trb_enti->text() + Nomb_trb_arti->text();
}

bool FrmLPRD::Grab_frm(const QString& action)
{
    if (action != Act::Abrir)
        return true;
    const int column = viewColumn();
    if (mode() == AXE) {
        QList<PriceWrite> rows;
        for (int r = 0; r < Arti_lvw->topLevelItemCount(); ++r) {
            const QTreeWidgetItem* item = Arti_lvw->topLevelItem(r);
            rows.append({item->text(Codigo), item->text(Moneda), valueOf(item, Precio), valueOf(item, Margen),
                         valueOf(item, Bonif), validity(item)});
        }
        return Prec_ent(docheader::Enti_key(Codi_cbx(Tent_cbx).text(), Norm_txt(Enti_trb->text())), rows);
    }
    const QString list = mode() == AXL ? List_rgt(List_trb->text()) : QString();
    for (int r = 0; r < Arti_lvw->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* item = Arti_lvw->topLevelItem(r);
        // A value nobody changed since the load is left as stored: no new history row. A price
        // keeps its currency and date too: one changed alone is saved.
        const QVariant loaded = item->data(column, LoadedRole);
        const bool kept = column != Precio
                          || (item->text(Moneda) == item->data(Moneda, LoadedRole).toString()
                              && item->text(Vigencia) == item->data(Vigencia, LoadedRole).toString());
        if (loaded.isValid() && exact(item, column) && kept)
            continue;
        const QString rowList = mode() == AXL ? list : item->text(Tipo).trimmed();
        // A list the user may not update keeps its prices, as its look-up would refuse it.
        if (mode() == LXA && !List_upd(rowList, par().Urgt_par))
            continue;
        if (!Prec_lis(view(), rowList, mode() == AXL ? item->text(Codigo) : Norm_txt(Arti_trb->text()),
                      item->text(Moneda), valueOf(item, column), validity(item), par().Urgt_par))
            return false;
    }
    return true;
}

} // namespace velmor
