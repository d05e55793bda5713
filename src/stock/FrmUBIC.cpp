/*
 * Provides two windows over warehouse locations: an editor for one location and a list of those in
 * a chosen warehouse. In the editor the record is keyed by warehouse plus location code, and its
 * measures are reformatted both when a record is read and when a box is left. The list reloads
 * through Cubi_lst, from the keyboard or the toolbar, and Ubic_clk opens the editor for the other
 * toolbar words. The list hands over its warehouse and code by finding the editor's controls by
 * name, so those names are shared between the two classes.
 */
#include "stock/FrmUBIC.h"

#include "admin/dispatch.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/values.h"
#include "framework/FrmMDIS.h"
#include "framework/activity.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/panels.h"
#include "framework/queryframes.h"
#include "framework/required.h"
#include "framework/vocabulary.h"
#include "stock/logic/stockmasters.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor {

namespace {

const QString Measure = QStringLiteral("#####0.000");
// Keep this equal to the decimals in Measure: a value accepted with this limit is written straight
// back with that mask, so 1.5 becomes 1.500 and loses nothing.
constexpr int MeasureDecimals = 3;
const QString Listed = QStringLiteral("######0.000");

// The order has to match both the titles given to Cols_lvw and the cells given to Agre_lvw.
// UbicPrio to UbicProf must stay contiguous, because Cubi_lst aligns them as a range.
enum UbicColumn { UbicKey, UbicCode, UbicPrio, UbicAnch, UbicAlto, UbicProf };

} // namespace

FrmUBIC::FrmUBIC() : Form(QStringLiteral("FrmUBIC"), QStringLiteral("UBICACIONES"))
{
    Arma_bar({Act::ABM});
    QGroupBox* alma = Fram_add(Inicial_frm(), QStringLiteral("Alma_frm"), QStringLiteral("Almacén"));
    Alma_cbx = Ctrl_new<QComboBox>(alma, QStringLiteral("Alma_cbx"));
    Llen_mae(Alma_cbx, QStringLiteral("ALMACENE_PRIN"), QStringLiteral("<NINGUNO>"), true);
    Ubic_trb = rec.key(addCode(QStringLiteral("Ubic_frm"), QStringLiteral("Ubic_trb"), QStringLiteral("Ubicación")),
                       QStringLiteral("ubic_alu"), QStringLiteral("Ubicación"));
    // A location's code is its own only within its warehouse.
    rec.within(Alma_cbx, QStringLiteral("alma_rgt"));
    Busq_box(Ubic_trb, QStringLiteral("UBIC"));

    Grid grid(Datos());
    Prio_trb = grid.field<QLineEdit>(rec, QStringLiteral("Prio_trb"), QStringLiteral("Prioridad"),
                                     QStringLiteral("prio_alu"), {0, 0});
    Peso_trb = grid.field<QLineEdit>(rec, QStringLiteral("Peso_trb"), QStringLiteral("P. Máx. (Kg)"),
                                     QStringLiteral("peso_alu"), {0, 1});
    QGroupBox* dime = grid.frame(QStringLiteral("Dime_frm"), QStringLiteral("Dimensiones (m)"), 1, 0, 1, 2);
    const char* const labels[] = {"Ancho :", "Alto :", "Profundidad :"};
    // Paired with the labels by position, so Dime_trb[0] is bound to anch_alu, [1] to alto_alu and
    // [2] to prof_alu.
    const char* const columns[] = {"anch_alu", "alto_alu", "prof_alu"};
    for (int i = 0; i < 3; ++i)
        Dime_trb[i] = rec.bind(addText(dime, QStringLiteral("Dime_trb(%1)").arg(i), QString::fromUtf8(labels[i])),
                               QLatin1String(columns[i]));
    QLineEdit* const boxes[] = {Dime_trb[0], Dime_trb[1], Dime_trb[2], Peso_trb};
    const char* const captions[] = {"Ancho", "Alto", "Profundidad", "P. Máx. (Kg)"};
    for (int i = 0; i < 4; ++i) {
        QLineEdit* box = boxes[i];
        box->setAlignment(Qt::AlignRight);
        // Captured by value below, since the handler outlives this loop.
        const QString caption = QString::fromUtf8(captions[i]);
        // The boxes show a decimal fewer than their columns hold: a fourth one would be rounded
        // away as the box is shown, so it is refused.
        connect(box, &QLineEdit::editingFinished, this, [box, caption] {
            LineField field(box);
            // When no value comes back the text stays as typed.
            if (const std::optional<Decimal> value = Valr_box(field, caption, MeasureDecimals))
                box->setText(formatNumber(*value, Measure));
        });
    }
    grid.stretch(1);

    setRecord(rec, Prio_trb);
    // Replacing the fill step sends each read through Ubic_lee, which formats the measures once
    // the record is in the boxes.
    CodeRead read = rec.codeRead(Prio_trb);
    read.fill = [this](const Recordset* row) { Ubic_lee(row); };
    setCodeRead(read);
    setEntry(Inicial_frm(), Alma_cbx);
    Tabi_ord({Alma_cbx, Ubic_trb, Prio_trb, Peso_trb, Dime_trb[0], Dime_trb[1], Dime_trb[2]});
    resize(560, 300);
}

// With a null row the priority starts at 0, which Vali_frm refuses, so a new location can't pass
// until another one is typed.
void FrmUBIC::Ubic_lee(const Recordset* row)
{
    rec.read(row);
    if (!row)
        Prio_trb->setText(QStringLiteral("0"));
    // An empty box stays empty instead of turning into a zero measure.
    for (QLineEdit* box : {Dime_trb[0], Dime_trb[1], Dime_trb[2], Peso_trb})
        if (!box->text().isEmpty())
            box->setText(formatNumber(typedNumber(box->text()).value_or(Decimal()), Measure));
}

bool FrmUBIC::Vali_frm(const QString& action)
{
    // The three checks run before they are combined, so a failure in the base check doesn't skip
    // the warehouse one.
    const bool base = Form::Vali_frm(action);
    // A location belongs to a warehouse and takes a priority other than 0.
    const bool priority = !typedNumber(Prio_trb->text(), 0).value_or(Decimal()).isZero();
    const bool warehouse = Cbx_req(Alma_cbx);
    return base && priority && warehouse;
}

QString FrmUBIC::Deta_trb(const QString&) const
{
    return Ubic_trb->text() + QStringLiteral(" - ") + Item_cbx(Alma_cbx);
}

FrmCUBI::FrmCUBI() : Form(QStringLiteral("FrmCUBI"), QStringLiteral("ADMINISTRADOR DE UBICACIONES EN ALMACENES"))
{
    setStretch(QStringLiteral("V"));
    Arma_bar({});
    Parametros = Body_new<QGroupBox>(QStringLiteral("Parametros"), QString());
    Grid filters(Parametros);
    QGroupBox* alma = filters.frame(QStringLiteral("Alma_frm"), QStringLiteral("Almacén"), 0, 0, 1, 1, Lay::Stack);
    Alma_cbx = Ctrl_new<QComboBox>(alma, QStringLiteral("Alma_cbx"));
    Llen_mae(Alma_cbx, QStringLiteral("ALMACENE_PRIN"), QString(), true);
    // Starts with no warehouse chosen, instead of the first in the list.
    Alma_cbx->setCurrentIndex(-1);
    filters.stretch(1);
    Datos()->setTitle(QStringLiteral("Detalle de Ubicaciones"));
    Grid detail(Datos());
    QGroupBox* list = detail.frame(QStringLiteral("Ubic_frm"), QString(), 0, 0, 1, 1, Lay::Stack);
    Ubic_bar =
        Tool_new(list, QStringLiteral("Ubic_bar"),
                 {Act::Actualizar, Act::Sep, Act::Nuevo, Act::Abrir, Act::Sep, Act::Ver, Act::Sep, Act::Eliminar},
                 [this](const QString& word) { Ubic_clk(word); });
    Ubic_lvw = Ctrl_new<QTreeWidget>(list, QStringLiteral("Ubic_lvw"));
    Cols_lvw(Ubic_lvw, QStringLiteral("|<Ubicación             |>Prior.|>Ancho       |>Alto          |>Profund.   "));
    detail.stretch(0);
    // Qt disables the children of a disabled group box, so the toolbar and the grid depend on
    // this.
    Datos()->setEnabled(true);
    installEventFilter(this);
    Tabi_ord({Alma_cbx, Ubic_lvw});
    resize(640, 480);
}

// The enabled state of Parametros doubles as the busy flag. Qt also reports it disabled when a
// parent is, so disabling the whole window would count as running.
bool FrmCUBI::running() const { return !Parametros->isEnabled(); }

bool FrmCUBI::eventFilter(QObject* watched, QEvent* e)
{
    // While a listing runs, the key goes on to the base filter and doesn't start a second one.
    if (Tecl_act(this, watched, e) && !running()) {
        Cubi_lst();
        return true;
    }
    return Form::eventFilter(watched, e);
}

void FrmCUBI::Cubi_lst()
{
    // From here running() is true. Any early return added below has to unlock the bar, close the
    // activity and enable Parametros again, or the window stays blocked.
    Parametros->setEnabled(false);
    lockBar(Ubic_bar, true);
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RIS"));
    Ubic_lvw->clear();
    for (const Location& row : Ubic_alm(Codi_cbx(Alma_cbx).text())) {
        // The first cell, UbicKey, is left blank; the location code goes in the second, where
        // Ubic_clk reads it.
        QTreeWidgetItem* item = Agre_lvw(Ubic_lvw, {QString(), row.code, row.priority, Form_num(row.width, Listed),
                                                    Form_num(row.height, Listed), Form_num(row.depth, Listed)});
        for (int c = UbicPrio; c <= UbicProf; ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    Ubic_lvw->setFocus();
    Acti_vnt(QStringLiteral("F"), QString());
    lockBar(Ubic_bar, false);
    Parametros->setEnabled(true);
}

void FrmCUBI::Ubic_clk(const QString& word)
{
    Ubic_bar->setProperty("Tag", word);
    if (word == Act::Actualizar) {
        // Without a warehouse nothing is reloaded: rows already listed stay, and the message
        // appears only if the grid is empty.
        if (!Codi_cbx(Alma_cbx).isEmpty())
            Cubi_lst();
        else if (Ubic_lvw->topLevelItemCount() == 0)
            Mens_box(QStringLiteral("HV"));
        return;
    }
    // Every action but "Nuevo" acts on the location of the row chosen.
    const QTreeWidgetItem* item = Ubic_lvw->currentItem();
    if (word != Act::Nuevo && !item) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    Form* window = newForm(QStringLiteral("FrmUBIC"));
    if (!window)
        return;
    Most_frm(window, QString(), QString(), true, word);
    // The warehouse goes in before the code, because a code identifies a location only within its
    // warehouse. If a control were renamed in FrmUBIC, findChild would return null and the value
    // would silently not be passed.
    if (auto* stores = window->findChild<QComboBox*>(QStringLiteral("Alma_cbx")))
        Sele_cbx(stores, Codi_cbx(Alma_cbx).text());
    // For "Nuevo" the item may be null, so this test also guards its use below.
    if (word != Act::Nuevo)
        if (auto* code = window->findChild<QLineEdit*>(QStringLiteral("Ubic_trb")))
            code->setText(item->text(UbicCode));
}

} // namespace velmor
