/*
 * Edits a tax category and ticks the taxes that apply to it. The constructor binds the boxes to
 * one record and makes Ctim_lee the filler for each code read; Ctim_lee shows the record and
 * rebuilds the list of taxes. On saving, Grab_frm stores the record first and then hands the
 * ticked taxes to Ctim_grb, under the record's key. The list itself holds the pending links until
 * then: nothing is written when a box is ticked.
 */
#include "taxes/FrmCTIM.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/vocabulary.h"
#include "lookups/logic/codes.h"
#include "taxes/logic/taxlinks.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

namespace velmor {

FrmCTIM::FrmCTIM() : Form(QStringLiteral("FrmCTIM"), QStringLiteral("CATEGORÍAS IMPOSITIVAS"))
{
    Arma_bar({Act::ABM});
    Ctim_trb = rec.key(addCode(QStringLiteral("Ctim_frm"), QStringLiteral("Ctim_trb")), QStringLiteral("ctim_cti"),
                       QStringLiteral("Categoría Impositiva"));

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_cti"), {0, 0}, Bind::Required);
    Tipo_opt =
        rec.bind(grid.put(new OptionGroup(Datos(), QStringLiteral("Tipo_frm"), QStringLiteral("Área de Aplicación"),
                                          {{"Tipo_trb(0)", "Artículos", "A"},
                                           {"Tipo_trb(1)", "Entidades", "E"},
                                           {"Tipo_trb(2)", "Tipo Compr.", "T"}}),
                          1, 0),
                 QStringLiteral("tcti_cti"));
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_cti"), {2, 0});
    QGroupBox* impu =
        grid.frame(QStringLiteral("Impu_frm"), QStringLiteral("Impuestos Relacionados"), 0, 1, 3, 1, Lay::Stack);
    Impu_lvw = Ctrl_new<QTreeWidget>(impu, QStringLiteral("Impu_lvw"));
    // The first column carries both the check box and the tax's key, which Grab_frm reads back as
    // text; moving the key to another column would break the save.
    Cols_lvw(Impu_lvw, QStringLiteral("      |<Columna") + QString(41, QLatin1Char(' ')));
    grid.stretch(1);

    // The holders of a category and the saved document lines keep it by its key.
    rec.keyRule(QStringLiteral("[ARTICULO_DETA].ctim_rgt,[ENTIDADE_DETA].ctim_rgt,[IMPUESTO_CTIM].ctim_rgt,"
                               "[TIPOARTI_PRIN].ctim_rgt,[TIPOCOMP_DETA].ctim_rgt,[COMPARTI_PRIN].ctim_rgt,"));
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    read.normalise = Codi_dig;
    // The filler gets a null row when the code has no record yet, and Ctim_lee relies on that to
    // tell a new category from a stored one.
    read.fill = [this](const Recordset* row) { Ctim_lee(row); };
    setCodeRead(read);
    Sele_foc(Ctim_trb);
    Bloq_foc(Ctim_trb, [this] { return action() == Act::Nuevo; });
    setLookup(Ctim_trb, [this] { Busq_abr(QStringLiteral("CTIM"), Ctim_trb, QString()); });
    Tabi_ord({Ctim_trb, Nomb_trb, Tipo_opt->button(QStringLiteral("A")), Tipo_opt->button(QStringLiteral("E")),
              Tipo_opt->button(QStringLiteral("T")), Obse_trb, Impu_lvw});
    resize(760, 420);
}

// Puts the proposed code in the box and selects it, so that typing replaces it. An empty action
// leaves the box alone.
void FrmCTIM::actionSet(const QString& action)
{
    if (action.isEmpty())
        return;
    Prop_trb(Ctim_trb, Prop_tab(QStringLiteral("CATEIMPO_PRIN"), QStringLiteral("ctim_cti"), action));
    Ctim_trb->selectAll();
}

// The list is cleared and filled again on each read, since the links ticked belong to the code now
// in the box.
void FrmCTIM::Ctim_lee(const Recordset* row)
{
    Impu_lvw->clear();
    for (const LinkOption& tax : Ctim_imp(Ctim_trb->text()))
        Agre_lvw(Impu_lvw, {tax.key, tax.name})->setCheckState(0, tax.linked ? Qt::Checked : Qt::Unchecked);
    // The kind is defaulted after this read, which fills the option group. A stored kind matching
    // none of the three options, such as "X", is not blank and so is not turned into "A".
    rec.read(row);
    // A new category starts as one of document types; a stored one without kind as of articles.
    if (!row)
        Tipo_opt->setCode(QStringLiteral("T"));
    else if (Tipo_opt->code().isEmpty() && row->text(QStringLiteral("tcti_cti")).trimmed().isEmpty())
        Tipo_opt->setCode(QStringLiteral("A"));
}

// The links are written only for a new or an opened category; other actions end with the record.
// The record goes first because the links are stored under its key.
bool FrmCTIM::Grab_frm(const QString& action)
{
    if (!Grab_rec(rec, action))
        return false;
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    QStringList checked;
    for (int i = 0; i < Impu_lvw->topLevelItemCount(); ++i)
        if (Impu_lvw->topLevelItem(i)->checkState(0) == Qt::Checked)
            checked << Impu_lvw->topLevelItem(i)->text(0);
    QString why;
    if (Ctim_grb(rec.key(), Ctim_trb->text(), Tipo_opt->code(), checked, why))
        return true;
    // Ctim_grb gives a reason only when the user should be told one; with an empty reason the save
    // fails without a message from here.
    return why.isEmpty() ? false : refuse(why, MB::Exclamation);
}

} // namespace velmor
