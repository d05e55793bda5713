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
#include "taxes/logic/codelists.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

namespace velmor {

namespace {

// The code list of each kind of category.
QString copyOf(const QString& kind)
{
    return kind == u"A"   ? QStringLiteral("cids_imp_arti")
           : kind == u"E" ? QStringLiteral("cids_imp_enti")
           : kind == u"T" ? QStringLiteral("cids_imp_tcom")
                          : QString();
}

} // namespace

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
    Cols_lvw(Impu_lvw, QStringLiteral("      |<Columna") + QString(41, QLatin1Char(' ')));
    grid.stretch(1);

    // The holders of a category and the saved document lines keep it by its key.
    rec.keyRule(QStringLiteral("[ARTICULO_DETA].ctim_rgt,[ENTIDADE_DETA].ctim_rgt,[IMPUESTO_CTIM].ctim_rgt,"
                               "[TIPOARTI_PRIN].ctim_rgt,[TIPOCOMP_DETA].ctim_rgt,[COMPARTI_PRIN].ctim_rgt,"));
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    read.normalise = Codi_dig;
    read.fill = [this](const Recordset* row) { Ctim_lee(row); };
    setCodeRead(read);
    Sele_foc(Ctim_trb);
    Bloq_foc(Ctim_trb, [this] { return action() == Act::Nuevo; });
    setLookup(Ctim_trb, [this] { Busq_abr(QStringLiteral("CTIM"), Ctim_trb, QString()); });
    Tabi_ord({Ctim_trb, Nomb_trb, Tipo_opt->button(QStringLiteral("A")), Tipo_opt->button(QStringLiteral("E")),
              Tipo_opt->button(QStringLiteral("T")), Obse_trb, Impu_lvw});
    resize(760, 420);
}

void FrmCTIM::actionSet(const QString& action)
{
    if (action.isEmpty())
        return;
    Prop_trb(Ctim_trb, Prop_tab(QStringLiteral("CATEIMPO_PRIN"), QStringLiteral("ctim_cti"), action));
    Ctim_trb->selectAll();
}

void FrmCTIM::Ctim_lee(const Recordset* row)
{
    Impu_lvw->clear();
    QTreeWidgetItem* last = nullptr;
    for (Recordset rs =
             Abre_rst(QStringLiteral(
                          "select 0 as orden, [IMPUESTO_PRIN].impu_rgt, [IMPUESTO_PRIN].nomb_imp from [IMPUESTO_PRIN] "
                          "where [IMPUESTO_PRIN].anul is Null union all "
                          "select 1 as orden, [IMPUESTO_PRIN].impu_rgt, [IMPUESTO_PRIN].nomb_imp from ([IMPUESTO_PRIN] "
                          "inner join [IMPUESTO_CTIM] on [IMPUESTO_CTIM].impu_rgt=[IMPUESTO_PRIN].impu_rgt) "
                          "inner join [CATEIMPO_PRIN] on [CATEIMPO_PRIN].ctim_rgt=[IMPUESTO_CTIM].ctim_rgt "
                          "where [IMPUESTO_PRIN].anul is Null and [CATEIMPO_PRIN].ctim_cti=%1 "
                          "order by nomb_imp, impu_rgt, orden")
                          .arg(Lite_nrm(Ctim_trb->text())));
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        if (rs.field(0).toInt() == 0) {
            last = Agre_lvw(Impu_lvw, {rs.text(1), rs.text(2)});
            last->setCheckState(0, Qt::Unchecked);
        } else if (last) {
            last->setCheckState(0, Qt::Checked);
        }
    }
    rec.read(row);
    // A new category starts as one of document types; a stored one without kind as of articles.
    if (!row)
        Tipo_opt->setCode(QStringLiteral("T"));
    else if (Tipo_opt->code().isEmpty() && row->text(QStringLiteral("tcti_cti")).trimmed().isEmpty())
        Tipo_opt->setCode(QStringLiteral("A"));
}

bool FrmCTIM::Grab_frm(const QString& action)
{
    if (!Grab_rec(rec, action))
        return false;
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    const QString key = Lite_rgt(rec.key());
    const QString code = Norm_txt(Ctim_trb->text());
    const QString copy = copyOf(Tipo_opt->code());
    QStringList checked;
    for (int i = 0; i < Impu_lvw->topLevelItemCount(); ++i)
        if (Impu_lvw->topLevelItem(i)->checkState(0) == Qt::Checked)
            checked << Impu_lvw->topLevelItem(i)->text(0);

    // The code leaves every tax's lists, then joins the list of its kind in each tax checked.
    for (Recordset rs = Abre_rst(QStringLiteral("select [IMPUESTO_PRIN].impu_rgt, [IMPUESTO_PRIN].impu_imp, "
                                                "[IMPUESTO_PRIN].cids_imp_arti, [IMPUESTO_PRIN].cids_imp_enti, "
                                                "[IMPUESTO_PRIN].cids_imp_tcom from [IMPUESTO_PRIN] "
                                                "order by impu_rgt"));
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        QString lists[3] = {Cids_sac(rs.text(2), code), Cids_sac(rs.text(3), code), Cids_sac(rs.text(4), code)};
        if (!copy.isEmpty() && checked.contains(rs.text(0))) {
            QString& own = lists[copy == u"cids_imp_arti" ? 0 : copy == u"cids_imp_enti" ? 1 : 2];
            own = Cids_agr(own, code);
            if (Cids_cnt(own) > CodeListMembers)
                return refuse(
                    QStringLiteral("El Impuesto ") + rs.text(1).trimmed()
                        + QStringLiteral(" No Admite Más de %1 Categorías de un Mismo Tipo !!").arg(CodeListMembers),
                    MB::Exclamation);
        }
        if (!Grab_sql(QStringLiteral("update [IMPUESTO_PRIN] set cids_imp_arti=%1, cids_imp_enti=%2, "
                                     "cids_imp_tcom=%3 where [IMPUESTO_PRIN].impu_rgt=%4")
                          .arg(Cids_lit(lists[0]), Cids_lit(lists[1]), Cids_lit(lists[2]), Lite_rgt(rs.text(0)))))
            return false;
    }
    if (!Elim_sql(QStringLiteral("delete from [IMPUESTO_CTIM] where [IMPUESTO_CTIM].ctim_rgt=") + key))
        return false;
    for (const QString& impu : checked)
        if (!Grab_sql(QStringLiteral("insert into [IMPUESTO_CTIM] (ctim_rgt, impu_rgt) values (%1,%2)")
                          .arg(key, Lite_rgt(impu))))
            return false;
    return true;
}

} // namespace velmor
