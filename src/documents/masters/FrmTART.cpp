/*
 * Builds the card of the article types, whose data travel by three paths. Plain columns are bound
 * to rec; the area and the three scripts are read along with the record but written by an update
 * of their own; states, profiles, reports and admitted users are kept in relation tables under the
 * record's key. Tart_lee fills all of these when a code is read, and Grab_frm saves them in that
 * order, since the later writes need the key. Tart_fnc stands apart: it checks a type code typed
 * in a box of some other form.
 */
#include "documents/masters/FrmTART.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "documents/admittedusers.h"
#include "documents/articles/logic/articlemasters.h"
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

// Adds a page to the tabs and puts on it a list with the columns of spec. The caption is read as
// UTF-8, so it may carry accents; key and name are taken as Latin-1.
QTreeWidget* relation(QTabWidget* tabs, const char* key, const char* caption, const char* name, const QString& spec)
{
    QTreeWidget* list =
        Ctrl_new<QTreeWidget>(Page_add(tabs, QLatin1String(key), QString::fromUtf8(caption)), QLatin1String(name));
    Cols_lvw(list, spec);
    return list;
}

// The keys of the ticked rows of a list whose rows carry their record's key.
QStringList tickedKeys(const QTreeWidget* list)
{
    // The keys come out as literals, ready for Cand_grb. They are read from the user data that
    // Tart_lee sets on the states and the profiles; the reports carry none, so Info_lvw must not
    // be passed here.
    QStringList keys;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
            keys << Lite_rgt(list->topLevelItem(i)->data(0, Qt::UserRole));
    return keys;
}

} // namespace

FrmTART::FrmTART() : Form(QStringLiteral("FrmTART"), QStringLiteral("TIPOS DE ARTÍCULOS"))
{
    Arma_bar({Act::ABM});
    Tart_trb = rec.key(addCode(QStringLiteral("Tart_frm"), QStringLiteral("Tart_trb")), QStringLiteral("tart_tar"),
                       QStringLiteral("Tipo de Artículo"));
    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_tar"), {0, 0, 1, 3}, Bind::Required);

    QGroupBox* areas = grid.frame(QStringLiteral("Area_frm"), QStringLiteral("Áreas Influen."), 1, 0);
    // These three areas each have a column of their own, apart from area_tar, which the "Concepto"
    // box stands for.
    Area_trb_comp = rec.bind(Row_add<QCheckBox>(areas, QStringLiteral("Area_trb_comp"), QStringLiteral("Compras")),
                             QStringLiteral("area_tar_comp"));
    Area_trb_prod = rec.bind(Row_add<QCheckBox>(areas, QStringLiteral("Area_trb_prod"), QStringLiteral("Producción")),
                             QStringLiteral("area_tar_prod"));
    Area_trb_vent = rec.bind(Row_add<QCheckBox>(areas, QStringLiteral("Area_trb_vent"), QStringLiteral("Ventas")),
                             QStringLiteral("area_tar_vent"));
    QGroupBox* comp = grid.frame(QStringLiteral("Comp_frm"), QStringLiteral("Comportam."), 1, 1);
    // "Concepto" stands for the area "CON" alone: written apart from the bound columns.
    Tipo_trb = Row_add<QCheckBox>(comp, QStringLiteral("Tipo_trb"), QStringLiteral("Concepto"));
    Exis_trb = rec.bind(Row_add<QCheckBox>(comp, QStringLiteral("Exis_trb"), QStringLiteral("Existencias")),
                        QStringLiteral("exis_tar"));
    QGroupBox* traz = grid.frame(QStringLiteral("Traz_frm"), QStringLiteral("Trazabilidad"), 1, 2);
    Traz_trb = rec.bind(Row_add<QCheckBox>(traz, QStringLiteral("Traz_trb"), QStringLiteral("Activa")),
                        QStringLiteral("traz_tar"));

    Nume_cbx = grid.field<QComboBox>(rec, QStringLiteral("Nume_cbx"), QStringLiteral("Numerador"),
                                     QStringLiteral("nume_tar"), {2, 0});
    Llen_mae(Nume_cbx, QStringLiteral("NUMERADO_PRIN"), QStringLiteral("<NINGUNO>"));
    setMasterLookup(Nume_cbx, QStringLiteral("XDG"));
    Alte_trb = grid.field<QLineEdit>(rec, QStringLiteral("Alte_trb"), QStringLiteral("Altern."),
                                     QStringLiteral("alte_tar"), {2, 1});
    Ctim_cbx = grid.field<QComboBox>(rec, QStringLiteral("Ctim_cbx"), QStringLiteral("Categoría Impositiva"),
                                     QStringLiteral("ctim_rgt"), {2, 2});
    Llen_mae(Ctim_cbx, QStringLiteral("CATEIMPO_PRIN"), QStringLiteral("<NINGUNA>"), true,
             QStringLiteral("tcti_cti = 'A'"));
    setMasterLookup(Ctim_cbx, QStringLiteral("NCE"));
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_tar"), {3, 0, 1, 3});

    Rest = new AdmittedUsers(rec, grid.frame(QStringLiteral("Rest_frm"), QStringLiteral("Usuarios Admitidos"), 4, 0),
                             QStringLiteral("rest_tar"), QStringLiteral("TIPOARTI_USUA"));
    QGroupBox* rela = grid.frame(QStringLiteral("Rela_frm"), QStringLiteral("Relacionamientos"), 4, 1, 1, 2);
    Rela_trb = Ctrl_new<QTabWidget>(rela, QStringLiteral("Rela_trb"));
    (new QVBoxLayout(rela))->addWidget(Rela_trb);
    Eart_lvw =
        relation(Rela_trb, "E", "Estados", "Eart_lvw", QStringLiteral("<Estado") + QString(46, QLatin1Char(' ')));
    Perf_lvw =
        relation(Rela_trb, "P", "Perfiles", "Perf_lvw", QStringLiteral("<Perfil") + QString(46, QLatin1Char(' ')));
    Info_lvw = relation(Rela_trb, "I", "Informes", "Info_lvw",
                        QString(7, QLatin1Char(' ')) + QStringLiteral("|<Informe") + QString(36, QLatin1Char(' ')));

    QGroupBox* acep =
        grid.frame(QStringLiteral("Acep_frm"), QStringLiteral("Procesos en la Aceptación del Artículo"), 5, 0, 1, 3);
    // Pointers to the members let one loop make and assign the three boxes. Names, labels and
    // TypeScripts are matched by position, and so are the box arrays in Tart_lee and Grab_frm: a
    // change of order must be made in all of them.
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
        // A script has no bound box, so its column is asked for here and Tart_lee takes it from
        // the row. The single arg fills both %1 marks, which makes the alias equal to the column
        // name that Tart_lee asks for.
        rec.readAlso(QStringLiteral("[TIPOARTI_PRIN].%1 as %1").arg(QLatin1String(TypeScripts[i])));
    }
    // Read for Tart_lee too, which ticks "Concepto" from it and remembers it for the save.
    rec.readAlso(QStringLiteral("[TIPOARTI_PRIN].area_tar as area_tar"));
    grid.stretch(1);
    grid.stretch(2);

    rec.keepAudit();
    // Articles keep their type by its code, and so do document types for their articles.
    rec.rule(QStringLiteral("[TIPOARTI_PRIN].tart_tar"),
             QStringLiteral("[ARTICULO_PRIN].tart_art,[TIPOCOMP_DETA].tart_tcd,[TIPOCOMP_DETA].tart_tcd_omis"));
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    // Tart_lee replaces the record's own fill step and therefore calls rec.read itself.
    read.fill = [this](const Recordset* row) { Tart_lee(row); };
    setCodeRead(read);
    Sele_foc(Tart_trb);
    setLookup(Tart_trb, [this] { Busq_abr(QStringLiteral("TART"), Tart_trb, QString()); });
    Tabi_ord({Tart_trb, Nomb_trb, Area_trb_comp, Area_trb_prod, Area_trb_vent, Tipo_trb, Exis_trb, Traz_trb, Nume_cbx,
              Alte_trb, Ctim_cbx, Obse_trb, Eart_lvw, Perf_lvw, Info_lvw, Proc_trb_cntr, Proc_trb_inic, Proc_trb_fina});
    resize(720, 720);
}

QString FrmTART::Tart_fnc(QLineEdit* box, const QString& area, const QString& flag)
{
    // Look_fnc deals with the flag and the box; the lambda only reads the type. It holds area by
    // reference, so it is good only while this call lasts.
    return Look_fnc(box, flag, [&area](const QString& typed) {
        Found f;
        const Recordset rs = Abre_rst(Tart_sql(typed, area));
        // A query that does not open is answered like a code that does not exist.
        if (!rs.isOpen() || rs.eof())
            return f;
        f.found = true;
        // A cancelled type still counts as found, which lets the caller tell it from a missing
        // one. The third column is its mark: any value there means cancelled.
        f.cancelled = !rs.isNull(2);
        f.code = rs.text(0).trimmed();
        f.name = rs.text(1);
        return f;
    });
}

void FrmTART::Tart_lee(const Recordset* row)
{
    // With no row the key given is 0, not whatever rec may hold, so the lists are not ticked for a
    // type read before.
    const QString type = Lite_rgt(row ? rec.key() : 0);
    // Keeps the third column of the query as the row's key, which tickedKeys reads back on saving.
    // The reports do without it, as their code is shown in the first column.
    const auto keyed = [](QTreeWidgetItem* item, const Recordset& rs) { item->setData(0, Qt::UserRole, rs.field(2)); };
    // Every state, profile and report offered (not cancelled), those of the type ticked.
    Cand_lvw(Eart_lvw, Tart_eart(type), 1, keyed);
    Cand_lvw(Perf_lvw, Tart_perf(type), 1, keyed);
    Cand_lvw(Info_lvw, Tart_info(type), 2);
    Rest->reset();
    rec.read(row);
    // Kept because the check box can only say whether the area is the concept one; any other area
    // would be lost on saving without it. It is trimmed so that padding does not spoil the
    // comparison below.
    area_ = row ? row->text(QStringLiteral("area_tar")).trimmed() : QString();
    Tipo_trb->setChecked(area_ == QLatin1String(ConceptArea));
    QPlainTextEdit* boxes[] = {Proc_trb_cntr, Proc_trb_inic, Proc_trb_fina};
    // With no row the boxes are emptied, so the scripts of the type shown before do not stay on
    // the card.
    for (int i = 0; i < 3; ++i)
        boxes[i]->setPlainText(row ? row->text(QLatin1String(TypeScripts[i])) : QString());
    Rela_trb->setCurrentIndex(0);
}

bool FrmTART::Grab_frm(const QString& action)
{
    // The record goes first, since everything below is written under its key.
    if (!Grab_rec(rec, action))
        return false;
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    const QString key = Lite_rgt(rec.key());
    // The scripts are kept as typed: the article saves run them as they stand.
    // The box names one area only: a type of another area keeps it.
    const QString area = Tipo_trb->isChecked()                                         ? QLatin1String(ConceptArea)
                         : action == Act::Abrir && area_ != QLatin1String(ConceptArea) ? area_
                                                                                       : QString();
    // Ticked, the area is "CON". Unticked, a type opened with "CON" gets Null, one opened with
    // another area keeps it, and a new type gets Null, whatever area_ still holds from an earlier
    // read.
    QStringList set{QStringLiteral("area_tar=") + (area.isEmpty() ? QStringLiteral("Null") : Lite_txt(area))};
    QPlainTextEdit* boxes[] = {Proc_trb_cntr, Proc_trb_inic, Proc_trb_fina};
    // All three scripts are written on each save, so emptying a box also replaces the script
    // stored before.
    for (int i = 0; i < 3; ++i)
        set << QLatin1String(TypeScripts[i]) + QLatin1Char('=') + Lite_txt(boxes[i]->toPlainText());
    // Area and scripts go in one statement; if it fails, the relation tables are not touched.
    if (!Grab_sql(QStringLiteral("update [TIPOARTI_PRIN] set ") + set.join(QLatin1Char(','))
                  + QStringLiteral(" where [TIPOARTI_PRIN].tart_rgt=") + key))
        return false;
    // Reports are related by their code, a text taken from the first column, and so need Lite_txt
    // where states and profiles use Lite_rgt.
    QStringList reports;
    for (const QString& r : Cand_sel(Info_lvw, 0))
        reports << Lite_txt(r);
    // The writes run in this order: states, profiles, reports, users. The first that fails stops
    // those after it and makes the save answer false.
    return Cand_grb(QStringLiteral("TIPOARTI_EART"), QStringLiteral("tart_rgt"), key, QStringLiteral("eart_rgt"),
                    tickedKeys(Eart_lvw))
           && Cand_grb(QStringLiteral("TIPOARTI_PERF"), QStringLiteral("tart_rgt"), key, QStringLiteral("perf_rgt"),
                       tickedKeys(Perf_lvw))
           && Cand_grb(QStringLiteral("TIPOARTI_INFO"), QStringLiteral("tart_rgt"), key, QStringLiteral("info_tai"),
                       reports)
           && Rest->save(rec.key());
}

} // namespace velmor
