#include "documents/masters/FrmTENT.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/candidates.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/masterlookup.h"
#include "framework/vocabulary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

// The scripts of an entity's save, each with its box's label.
const char* const Scripts[] = {"proc_ten_cntr", "proc_ten_inic", "proc_ten_fina"};

} // namespace

FrmTENT::FrmTENT() : Form(QStringLiteral("FrmTENT"), QStringLiteral("TIPOS DE ENTIDADES"))
{
    Arma_bar({Act::ABM});
    Tent_trb = rec.key(addCode(QStringLiteral("Tent_frm"), QStringLiteral("Tent_trb")), QStringLiteral("tent_ten"),
                       QStringLiteral("Tipo de Entidad"));
    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_ten"), {0, 0, 1, 2}, Bind::Required);
    Nume_cbx = grid.field<QComboBox>(rec, QStringLiteral("Nume_cbx"), QStringLiteral("Numerador"),
                                     QStringLiteral("nume_ten"), {1, 0});
    Llen_mae(Nume_cbx, QStringLiteral("NUMERADO_PRIN"), QStringLiteral("<NINGUNO>"));
    setMasterLookup(Nume_cbx, QStringLiteral("XDG"));
    QGroupBox* audi = grid.frame(QStringLiteral("Audi_frm"), QStringLiteral("Auditoria"), 1, 1);
    Audi_trb = rec.bind(Row_add<QCheckBox>(audi, QStringLiteral("Audi_trb"), QStringLiteral("Activa")),
                        QStringLiteral("audi_ten"));
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_ten"), {2, 0, 1, 2});

    QGroupBox* rela = grid.frame(QStringLiteral("Rela_frm"), QStringLiteral("Relacionamientos"), 3, 0, 1, 2);
    Rela_trb = Ctrl_new<QTabWidget>(rela, QStringLiteral("Rela_trb"));
    (new QVBoxLayout(rela))->addWidget(Rela_trb);
    Perf_lvw = Ctrl_new<QTreeWidget>(Page_add(Rela_trb, QStringLiteral("P"), QStringLiteral("Perfiles")),
                                     QStringLiteral("Perf_lvw"));
    Cols_lvw(Perf_lvw, QStringLiteral("<Perfil") + QString(46, QLatin1Char(' ')) + QStringLiteral("|"));
    Info_lvw = Ctrl_new<QTreeWidget>(Page_add(Rela_trb, QStringLiteral("I"), QStringLiteral("Informes")),
                                     QStringLiteral("Info_lvw"));
    Cols_lvw(Info_lvw, QString(7, QLatin1Char(' ')) + QStringLiteral("|<Informe") + QString(36, QLatin1Char(' ')));

    QGroupBox* acep =
        grid.frame(QStringLiteral("Acep_frm"), QStringLiteral("Procesos en la Aceptación de la Entidad"), 4, 0, 1, 2);
    QPlainTextEdit** boxes[] = {&Proc_trb_cntr, &Proc_trb_inic, &Proc_trb_fina};
    const char* names[] = {"Proc_trb_cntr", "Proc_trb_inic", "Proc_trb_fina"};
    const char* labels[] = {"Control :", "Inicial :", "Final :"};
    // Made before the frame's rows, which then take each with its label.
    for (int i = 0; i < 3; ++i)
        *boxes[i] = Ctrl_new<QPlainTextEdit>(acep, QLatin1String(names[i]));
    auto* form = new QFormLayout(acep);
    for (int i = 0; i < 3; ++i) {
        (*boxes[i])->setFixedHeight(60);
        keepCase(*boxes[i]);
        form->addRow(QString::fromUtf8(labels[i]), *boxes[i]);
        rec.readAlso(QStringLiteral("[TIPOENTI_PRIN].%1 as %1").arg(QLatin1String(Scripts[i])));
    }
    grid.stretch(0);
    grid.stretch(1);

    // Keeps the entity type's numerator and its scripts apart from its audit columns.
    rec.keepAudit();
    // Areas, entities and value types keep the type by its code.
    rec.rule(QStringLiteral("[TIPOENTI_PRIN].tent_ten"),
             QStringLiteral("[AREATCOM_PRIN].tent_atc_habi,[ENTIDADE_PRIN].tent_ent,[TIPOVALO_PRIN].tent_tvl"));
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    read.fill = [this](const Recordset* row) { Tent_lee(row); };
    setCodeRead(read);
    Sele_foc(Tent_trb);
    setLookup(Tent_trb, [this] { Busq_abr(QStringLiteral("TENT"), Tent_trb, QString()); });
    Tabi_ord({Tent_trb, Nomb_trb, Nume_cbx, Audi_trb, Obse_trb, Perf_lvw, Proc_trb_cntr, Proc_trb_inic, Proc_trb_fina});
    resize(640, 640);
}

QString FrmTENT::Tent_fnc(QLineEdit* box, const QString& obli)
{
    const QString name = Mast_fnc(box, QStringLiteral("TIPOENTI_PRIN"), obli);
    // The type was found by its normalised code: the box shows the code as stored.
    if (!obli.isEmpty() && !name.isEmpty() && name != u"_")
        box->setText(Norm_txt(box->text()));
    return name;
}

void FrmTENT::Tent_lee(const Recordset* row)
{
    const QString type = Lite_rgt(row ? rec.key() : 0);
    // Every profile and report offered (not cancelled), those of the type ticked.
    Cand_lvw(Perf_lvw,
             QStringLiteral("select p.nomb_per, exists (select 1 from [TIPOENTI_PERF] t where t.tent_rgt = %1 "
                            "and t.perf_rgt = p.perf_rgt), p.perf_rgt from [PERFILES_PRIN] p where p.anul is null "
                            "order by p.nomb_per, p.perf_rgt")
                 .arg(type),
             1, [](QTreeWidgetItem* item, const Recordset& rs) { item->setData(0, Qt::UserRole, rs.field(2)); });
    Cand_lvw(Info_lvw,
             QStringLiteral("select i.info_inf, i.nomb_inf, exists (select 1 from [TIPOENTI_INFO] t "
                            "where t.tent_rgt = %1 and t.info_tei = i.info_inf) from [INFORMES_PRIN] i "
                            "where i.acce_inf = 1 and i.anul is null order by i.nomb_inf, i.info_inf")
                 .arg(type),
             2);
    Nume_ofr(row);
    rec.read(row);
    QPlainTextEdit* boxes[] = {Proc_trb_cntr, Proc_trb_inic, Proc_trb_fina};
    for (int i = 0; i < 3; ++i)
        boxes[i]->setPlainText(row ? row->text(QLatin1String(Scripts[i])) : QString());
    Rela_trb->setCurrentIndex(0);
}

void FrmTENT::Nume_ofr(const Recordset* row)
{
    // A type may name a numerator no one has made yet (a new environment gives every type its own
    // code, numbered once that numerator is made): the list offers the code as it stands, so that
    // the type is saved again with it. A numerator cancelled since is not offered, and the next
    // save drops it, as every choice gone.
    if (unmade >= 0)
        Nume_cbx->removeItem(unmade);
    unmade = -1;
    const QString code = row ? regionalText(row->field(QStringLiteral("nume_ten"))) : QString();
    if (code.trimmed().isEmpty()
        || !Rspt_sql(QStringLiteral("select nume_num from [NUMERADO_PRIN] where nume_num = ") + Lite_txt(code))
                .isEmpty())
        return;
    Agre_cbx(Nume_cbx, code.trimmed(), code);
    unmade = Nume_cbx->count() - 1;
}

bool FrmTENT::Grab_frm(const QString& action)
{
    if (!Grab_rec(rec, action))
        return false;
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    const QString key = Lite_rgt(rec.key());
    // The scripts are kept as typed: the entity card runs them as they stand.
    QStringList set;
    QPlainTextEdit* boxes[] = {Proc_trb_cntr, Proc_trb_inic, Proc_trb_fina};
    for (int i = 0; i < 3; ++i)
        set << QLatin1String(Scripts[i]) + QLatin1Char('=') + Lite_txt(boxes[i]->toPlainText());
    if (!Grab_sql(QStringLiteral("update [TIPOENTI_PRIN] set ") + set.join(QStringLiteral(", "))
                  + QStringLiteral(" where tent_rgt = ") + key))
        return false;
    QStringList profiles, reports;
    for (int i = 0; i < Perf_lvw->topLevelItemCount(); ++i)
        if (Perf_lvw->topLevelItem(i)->checkState(0) == Qt::Checked)
            profiles << Lite_rgt(Perf_lvw->topLevelItem(i)->data(0, Qt::UserRole));
    for (const QString& r : Cand_sel(Info_lvw, 0))
        reports << Lite_txt(r);
    return Cand_grb(QStringLiteral("TIPOENTI_PERF"), QStringLiteral("tent_rgt"), key, QStringLiteral("perf_rgt"),
                    profiles)
           && Cand_grb(QStringLiteral("TIPOENTI_INFO"), QStringLiteral("tent_rgt"), key, QStringLiteral("info_tei"),
                       reports);
}

} // namespace velmor
