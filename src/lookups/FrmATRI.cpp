/*
 * Edits the attributes of an area together with their categories. Choosing the area proposes the
 * next code, reading a code fills the category list as well as the bound fields, and saving writes
 * the attribute first and its categories after it. Area and code together identify the attribute
 * in both tables, and the read, the delete and the save of the categories share the condition that
 * categories() builds from them.
 */
#include "lookups/FrmATRI.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/vocabulary.h"
#include "lookups/categories.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velmor {

FrmATRI::FrmATRI() : Form(QStringLiteral("FrmATRI"), QStringLiteral("ATRIBUTOS"))
{
    Arma_bar({Act::ABM});
    Tatr_cbx = addCombo(Inicial_frm(), QStringLiteral("Tatr_cbx"), QStringLiteral("Área de Influencia :"));
    Agre_cbx(Tatr_cbx, QStringLiteral("PACIENTES"), QStringLiteral("PAC"));
    Tatr_cbx->setCurrentIndex(-1);
    rec.within(Tatr_cbx, QStringLiteral("tatr_atr"));
    Atri_trb = rec.key(addCode(QStringLiteral("Atri_frm"), QStringLiteral("Atri_trb")), QStringLiteral("atri_atr"),
                       QStringLiteral("Atributo"));
    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_atr"), {0, 0}, Bind::Required);
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_atr"), {1, 0});
    QGroupBox* cate = grid.frame(QStringLiteral("Cate_frm"), QStringLiteral("Detalle de Categorías"), 2, 0);
    Cate_hoj = new CategoryList(cate, QStringLiteral("Cate_hoj"), {});
    (new QVBoxLayout(cate))->addWidget(Cate_hoj);

    setRecord(rec, Nomb_trb);
    // The attribute's categories, with the marks of those that a patient holds.
    CodeRead read = rec.codeRead(Nomb_trb);
    read.fill = [this](const Recordset* row) {
        // Part 0 lists the categories and part 1 those that some patient holds. The union drops
        // repeats, so a category held by three patients comes twice, not four times, and the order
        // by name, code and part puts its mark right after it.
        Cate_hoj->Cate_crg(
            QStringLiteral("select 0 as parte, cate_att, nomb_att, 0 as orden from [ATRIBUTO_CATE] c%1 "
                           "union "
                           "select 1, c.cate_att, c.nomb_att, 0 from [ATRIBUTO_CATE] c "
                           "join [PACIENTE_ATRI] a on a.tatr_paa = c.tatr_att and a.atri_paa = c.atri_att "
                           "and a.cate_paa = c.cate_att "
                           "join [PACIENTE_PRIN] p on p.paci_rgt = a.paci_rgt%1 "
                           "order by 3, 2, 1")
                .arg(categories(QStringLiteral("c."))));
        rec.read(row);
    };
    setCodeRead(read);
    setEntry(Inicial_frm(), Tatr_cbx);

    // An index of -1 means that the choice was cleared, and there is no area to number in.
    connect(Tatr_cbx, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            Prop_atr();
    });
    // The area is read when the lookup opens, so it follows the current choice.
    setLookup(Atri_trb, [this] { Busq_abr(QStringLiteral("ATRI"), Atri_trb, Codi_cbx(Tatr_cbx).text()); });
    Tabi_ord({Tatr_cbx, Atri_trb, Nomb_trb, Obse_trb, Cate_hoj});
    resize(620, 520);
}

QString FrmATRI::categories(const QString& alias) const
{
    // The leading blank lets the condition be appended straight to a table name. The delete uses
    // it without an alias, the joined read with "c.".
    return QStringLiteral(" where %1tatr_att = %2 and %1atri_att = %3")
        .arg(alias, Cods_cbx(Tatr_cbx), Lite_nrm(Atri_trb->text()));
}

void FrmATRI::Prop_atr()
{
    if (atRest())
        return;
    // The highest code is sought within the chosen area, so each area has its own numbering.
    const QString highest =
        Rspt_sql(QStringLiteral("select max(atri_atr) from [ATRIBUTO_PRIN] where tatr_atr = ") + Cods_cbx(Tatr_cbx));
    Prop_trb(Atri_trb, Prop_cod(highest, action()));
}

bool FrmATRI::Vali_frm(const QString&)
{
    // The area is part of the attribute's key.
    const bool area = !Codi_cbx(Tatr_cbx).isEmpty();
    // Set in both cases, so that the mark of an earlier failed attempt goes away once an area is
    // chosen.
    Colr_fnd(Tatr_cbx, area ? normalColor() : ErrorColor);
    // rec.valid() stands first so that it also runs when the area is missing.
    return rec.valid() && area;
}

bool FrmATRI::Grab_frm(const QString& action)
{
    if (!Grab_rec(rec, action))
        return false;
    // The categories go with a deleted attribute; a cancelled one keeps them.
    if (action == Act::Eliminar)
        return Elim_sql(QStringLiteral("delete from [ATRIBUTO_CATE]") + categories());
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    const QString area = Cods_cbx(Tatr_cbx), code = Lite_nrm(Atri_trb->text());
    // The values built below must follow the order of the column list given here.
    return Cate_hoj->Cate_grb(
        QStringLiteral("ATRIBUTO_CATE"), QStringLiteral("cate_att"), categories(),
        QStringLiteral("tatr_att, atri_att, cate_att, nomb_att"), [&](const Category& c) {
            return QStringList{area, code, Lite_txt(c.code), Lite_nrm(c.name)}.join(QStringLiteral(", "));
        });
}

} // namespace velmor
