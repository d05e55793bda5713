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
    Atri_trb = rec.key(addText(Inicial_frm(), QStringLiteral("Atri_trb"), QStringLiteral("Código :")),
                       QStringLiteral("atri_atr"), QStringLiteral("Atributo"));
    Grid grid(Datos());
    QGroupBox* nomb = grid.frame(QStringLiteral("Nomb_frm"), QStringLiteral("Nombre"), 0, 0);
    Nomb_trb = rec.bind(addText(nomb, QStringLiteral("Nomb_trb"), QString()), QStringLiteral("nomb_atr"),
                        Bind::Required, QStringLiteral("Nombre"));
    QGroupBox* obse = grid.frame(QStringLiteral("Obse_frm"), QStringLiteral("Observaciones"), 1, 0);
    Obse_trb = rec.bind(addText(obse, QStringLiteral("Obse_trb"), QString()), QStringLiteral("obse_atr"), Bind::Upper,
                        QStringLiteral("Observaciones"));
    QGroupBox* cate = grid.frame(QStringLiteral("Cate_frm"), QStringLiteral("Detalle de Categorías"), 2, 0);
    Cate_hoj = new CategoryList(cate, QStringLiteral("Cate_hoj"), {});
    (new QVBoxLayout(cate))->addWidget(Cate_hoj);

    rec.rule([this](const QString& action, const QString&) {
        bool ok = true;
        if (action == Act::Anular)
            ok = Grab_sql(QStringLiteral("update [ATRIBUTO_PRIN] set anul = case when anul is null then now() end")
                          + where());
        else
            ok = Elim_sql(QStringLiteral("delete from [ATRIBUTO_PRIN]") + where())
                 && Elim_sql(QStringLiteral("delete from [ATRIBUTO_CATE] where tatr_att = %1 and atri_att = %2")
                                 .arg(Cods_cbx(Tatr_cbx), Lite_nrm(Atri_trb->text())));
        return Baja{ok ? Baja::Outcome::Done : Baja::Outcome::Failed, {}};
    });
    setRecord(rec, Nomb_trb);
    // The attribute is read within its area, and its categories with the marks of those that a
    // patient holds.
    CodeRead read = rec.codeRead(Nomb_trb);
    read.sql = [this, byCode = read.sql](const QString& code) {
        return byCode(code) + QStringLiteral(" and [ATRIBUTO_PRIN].tatr_atr = ") + Cods_cbx(Tatr_cbx);
    };
    read.fill = [this](const Recordset* row) {
        const QString area = Cods_cbx(Tatr_cbx), code = Lite_nrm(Atri_trb->text());
        Cate_hoj->Cate_crg(
            QStringLiteral("select 0 as parte, cate_att, nomb_att, 0 as orden from [ATRIBUTO_CATE] "
                           "where tatr_att = %1 and atri_att = %2 "
                           "union "
                           "select 1, c.cate_att, c.nomb_att, 0 from [ATRIBUTO_CATE] c "
                           "join [PACIENTE_ATRI] a on a.tatr_paa = c.tatr_att and a.atri_paa = c.atri_att "
                           "and a.cate_paa = c.cate_att "
                           "join [PACIENTE_PRIN] p on p.paci_rgt = a.paci_rgt "
                           "where c.tatr_att = %1 and c.atri_att = %2 "
                           "order by 3, 2, 1")
                .arg(area, code));
        rec.read(row);
    };
    setCodeRead(read);
    setEntry(Inicial_frm(), Tatr_cbx);

    connect(Tatr_cbx, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            Prop_atr();
    });
    setLookup(Atri_trb, [this] { Busq_abr(QStringLiteral("ATRI"), Atri_trb, Codi_cbx(Tatr_cbx).text()); });
    Tabi_ord({Tatr_cbx, Atri_trb, Nomb_trb, Obse_trb, Cate_hoj});
    resize(620, 520);
}

QString FrmATRI::where() const
{
    return QStringLiteral(" where [ATRIBUTO_PRIN].tatr_atr = %1 and [ATRIBUTO_PRIN].atri_atr = %2")
        .arg(Cods_cbx(Tatr_cbx), Lite_nrm(Atri_trb->text()));
}

void FrmATRI::Prop_atr()
{
    if (atRest())
        return;
    const QString highest =
        Rspt_sql(QStringLiteral("select max(atri_atr) from [ATRIBUTO_PRIN] where tatr_atr = ") + Cods_cbx(Tatr_cbx));
    Prop_trb(Atri_trb, Prop_cod(highest, action()));
}

bool FrmATRI::Vali_frm(const QString&)
{
    // The area is part of the attribute's key.
    const bool area = !Codi_cbx(Tatr_cbx).isEmpty();
    Colr_fnd(Tatr_cbx, area ? normalColor() : ErrorColor);
    return rec.valid() && area;
}

bool FrmATRI::Grab_frm(const QString& action)
{
    const QString area = Cods_cbx(Tatr_cbx), code = Lite_nrm(Atri_trb->text());
    if (action == Act::Nuevo
        && !Grab_sql(
            QStringLiteral("insert into [ATRIBUTO_PRIN] (tatr_atr, atri_atr) values (%1, %2)").arg(area, code)))
        return false;
    if (!Grab_rec(rec, action == Act::Nuevo ? QString(Act::Abrir) : action, where()))
        return false;
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    return Cate_hoj->Cate_grb(
        QStringLiteral("ATRIBUTO_CATE"), QStringLiteral("cate_att"),
        QStringLiteral(" where tatr_att = %1 and atri_att = %2").arg(area, code),
        QStringLiteral("tatr_att, atri_att, cate_att, nomb_att"), [&](const Category& c) {
            return QStringList{area, code, Lite_txt(c.code), Lite_nrm(c.name)}.join(QStringLiteral(", "));
        });
}

} // namespace velmor
