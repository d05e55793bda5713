/*
 * Edits one characteristic together with its list of options. The constructor binds the boxes to
 * rec and hands code reads to Cara_lee, which fills the list from CARACTER_SCAR and adds blank
 * rows. Keys pressed on the list pass through eventFilter and change its texts only; Grab_frm
 * writes them to the table after the main record. The hidden Key column carries each option's
 * scar_rgt from the read to the save, where it tells a stored option from a new one.
 */
#include "documents/masters/FrmCARA.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "documents/masters/logic/commercialmasters.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/vocabulary.h"
#include "lookups/logic/codes.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

// Rows to type new options on.
constexpr int BlankRows = 16;
// The positions follow the headings given to Cols_lvw and the texts Cara_lee passes to Agre_lvw,
// so the three change together.
enum ScarColumn { Key, Name, Order };

} // namespace

FrmCARA::FrmCARA() : Form(QStringLiteral("FrmCARA"), QStringLiteral("CARACTERÍSTICAS"))
{
    Arma_bar({Act::ABM});
    Cara_trb = rec.key(addCode(QStringLiteral("Cara_frm"), QStringLiteral("Cara_trb")), QStringLiteral("cara_car"),
                       QStringLiteral("Característica"));
    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_car"), {0, 0}, Bind::Required);
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_car"), {1, 0});
    Area_opt =
        rec.bind(grid.put(new OptionGroup(Datos(), QStringLiteral("Area_frm"), QStringLiteral("Área de Influencia"),
                                          {{"Area_trb(0)", "Artículos", "ART"},
                                           {"Area_trb(1)", "Comprobantes", "COM"},
                                           {"Area_trb(2)", "Cuentas Contables", "CTA"},
                                           {"Area_trb(3)", "Entidades", "ENT"},
                                           {"Area_trb(4)", "Hojas de Proceso", "RUT"},
                                           {"Area_trb(5)", "Carpetas", "CPT"}}),
                          0, 1, 2, 1),
                 QStringLiteral("area_car"));
    QGroupBox* subc = grid.frame(QStringLiteral("Subc_frm"), QStringLiteral("Subcaracterísticas"), 2, 0, 1, 2);
    Scar_lvw = Ctrl_new<QTreeWidget>(subc, QStringLiteral("Scar_lvw"));
    (new QVBoxLayout(subc))->addWidget(Scar_lvw);
    Cols_lvw(Scar_lvw, QStringLiteral("|<Descripción") + QString(147, QLatin1Char(' ')) + QStringLiteral("|>O.Exh.|"));
    // The key stays in the row for Grab_frm, out of the user's sight.
    Scar_lvw->setColumnHidden(Key, true);
    Scar_lvw->installEventFilter(this);
    grid.stretch(0);

    // The choices of the records stay when a characteristic goes: nothing refers to it.
    rec.keyRule(QString(), QStringLiteral("[CARACTER_PRIN].cara_rgt,[CARACTER_SCAR].cara_rgt"));
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    read.normalise = Codi_dig;
    read.fill = [this](const Recordset* row) { Cara_lee(row); };
    setCodeRead(read);
    Sele_foc(Cara_trb);
    setLookup(Cara_trb, [this] { Busq_abr(QStringLiteral("CARA"), Cara_trb, QString()); });
    QList<QWidget*> order{Cara_trb, Nomb_trb};
    for (int i = 0; i < 5; ++i)
        order << Area_opt->buttons().at(i);
    order << QList<QWidget*>{Obse_trb, Scar_lvw};
    Tabi_ord(order);
    resize(640, 560);
}

void FrmCARA::actionSet(const QString& action)
{
    // Without an action the form stays as it opened; otherwise the action picks the record whose
    // cara_car goes into the code box.
    if (action.isEmpty())
        return;
    Prop_trb(Cara_trb, Prop_tab(QStringLiteral("CARACTER_PRIN"), QStringLiteral("cara_car"), action));
    Cara_trb->selectAll();
}

// The options are found through the code in the box, not through rec's key. A code that is not
// stored matches none, so its list holds the blank rows alone.
void FrmCARA::Cara_lee(const Recordset* row)
{
    Scar_lvw->clear();
    for (Recordset rs = Abre_rst(QStringLiteral("select s.scar_rgt, s.nomb_cas, s.oexh_cas from [CARACTER_SCAR] s "
                                                "inner join [CARACTER_PRIN] c on c.cara_rgt = s.cara_rgt "
                                                "where c.cara_car = %1 order by s.oexh_cas, s.scar_rgt")
                                     .arg(Lite_txt(Cara_trb->text())));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        Agre_lvw(Scar_lvw, {rs.text(0), rs.text(1), rs.text(2)});
    // A characteristic with 3 options shows 19 rows. The added ones have an empty Key, by which
    // Grab_frm knows a new option.
    for (int i = 0; i < BlankRows; ++i)
        Agre_lvw(Scar_lvw, {QString(), QString(), QString()});
    rec.read(row);
    // A new characteristic, or one of an area no option stands for, is shown as the articles'.
    if (!Area_opt->button(Area_opt->code()))
        Area_opt->setCode(QStringLiteral("ART"));
}

bool FrmCARA::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Scar_lvw && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        QTreeWidgetItem* item = Scar_lvw->currentItem();
        // The keypad's "+" and "-" move an option in the display order.
        if (item && (k->modifiers() & Qt::KeypadModifier) && (k->key() == Qt::Key_Plus || k->key() == Qt::Key_Minus)) {
            // An order of 5 becomes 6 or 4, and nothing stops it at 0. Only the text changes here:
            // Grab_frm stores it, and the next Cara_lee sorts by it. Returning true keeps the sign
            // out of the description.
            const long long order = Lead_num(item->text(Order)).toLongLong();
            item->setText(Order, QString::number(order + (k->key() == Qt::Key_Plus ? 1 : -1)));
            return true;
        }
        // Other keys are offered to Tecl_col for the description, with the length of nomb_cas;
        // those it does not take go on to the base form.
        if (Tecl_col(Scar_lvw, Name, k, Long_col(QStringLiteral("CARACTER_SCAR"), QStringLiteral("nomb_cas"))))
            return true;
    }
    return Form::eventFilter(watched, e);
}

bool FrmCARA::Grab_frm(const QString& action)
{
    // The main record is saved first, because the option rows need its key, which a new
    // characteristic does not have before.
    if (!Grab_rec(rec, action))
        return false;
    // Any other action ends here and leaves the options untouched.
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    const QString key = Lite_rgt(rec.key());
    // Each row by its stored key and its description: changed, added or emptied (deleted).
    for (int i = 0; i < Scar_lvw->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = Scar_lvw->topLevelItem(i);
        const QString option = item->text(Key).trimmed();
        const QString name = item->text(Name);
        const QString order = Lite_num(Lead_num(item->text(Order)));
        bool ok = true;
        // Key and name give an update, even when nothing changed; a name alone an insert, a key
        // alone a delete. A row with neither is an unused blank one and runs no statement. A name
        // of blanks counts as empty.
        if (!option.isEmpty() && !name.trimmed().isEmpty())
            ok = Grab_sql(QStringLiteral("update [CARACTER_SCAR] set nomb_cas = %1, oexh_cas = %2 "
                                         "where cara_rgt = %3 and scar_rgt = %4")
                              .arg(Lite_nrm(name), order, key, Lite_rgt(option)));
        else if (option.isEmpty() && !name.trimmed().isEmpty())
            ok = Grab_sql(
                QStringLiteral("insert into [CARACTER_SCAR] (cara_rgt, nomb_cas, oexh_cas) values (%1, %2, %3)")
                    .arg(key, Lite_nrm(name), order));
        else if (!option.isEmpty())
            ok = Elim_sql(QStringLiteral("delete from [CARACTER_SCAR] where cara_rgt = %1 and scar_rgt = %2")
                              .arg(key, Lite_rgt(option)));
        // The first statement that fails ends the save, and the rows below it are not tried.
        if (!ok)
            return false;
    }
    return true;
}

} // namespace velmor
