/*
 * Edits article families on one form keyed by the code in Arti_trb. The constructor registers the
 * query that reads a code, and Fami_lee spreads the row found, or blanks, over the boxes. Vali_frm
 * checks code and description. Grab_frm saves: it copies the type's scripts into hidden boxes,
 * writes through ARTICULO_ACTU, then runs the initial script, Arti_baj when the action is Anular
 * or Eliminar, and the final script, in that order. The hidden Tart_fij label holds the type that
 * the queries and the save work with.
 */
#include "documents/articles/FrmFAMI.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "documents/articles/logic/articlemasters.h"
#include "documents/masters/doctypelookups.h"
#include "framework/bajagen.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/seams.h"
#include "framework/vocabulary.h"
#include "framework/worklog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace velmor {

namespace {

const QString Kind = QStringLiteral("Familia de Artículos");

} // namespace

FrmFAMI::FrmFAMI() : Form(QStringLiteral("FrmFAMI"), QStringLiteral("FAMILIAS DE ARTÍCULOS"))
{
    Arma_bar({Act::ABM});
    Arti_trb = Narr_box(addCode(QStringLiteral("Arti_frm"), QStringLiteral("Arti_trb")), 8);

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(QStringLiteral("Nomb_trb"), QStringLiteral("Descripción"), {0, 0, 1, 2});
    Long_txt(Nomb_trb, 64);
    QGroupBox* cuen = grid.frame(QStringLiteral("Cuen_frm"), QStringLiteral("Cuentas Contables Asociadas"), 1, 0, 1, 2);
    const char* const labels[] = {"Compras :", "Ventas :", "Costo de Ventas :"};
    for (int i = 0; i < 3; ++i) {
        Cuen_trb[i] = Long_box(addText(cuen, QStringLiteral("Cuen_trb(%1)").arg(i), QString::fromUtf8(labels[i])),
                               QStringLiteral("CUENTAS_PRIN"), QStringLiteral("cuen_cta"));
        Nomb_trb_cuen[i] = Show_box(addText(cuen, QStringLiteral("Nomb_trb_cuen(%1)").arg(i), QString()));
        setMasterLookup(Cuen_trb[i], QStringLiteral("FCA"), QStringLiteral("CUEN"));
        // The account name is looked up again when its box is left, but not while the form is at
        // rest or the box is disabled. The index is captured by value, so each handler keeps its
        // own box after the loop ends.
        connect(Cuen_trb[i], &QLineEdit::editingFinished, this, [this, i] {
            if (Cuen_trb[i]->isEnabled() && Cuen_trb[i]->isEnabledTo(this) && !atRest())
                Nomb_trb_cuen[i]->setText(Cuen_fnc(Cuen_trb[i], QStringLiteral("('F','R')"), QStringLiteral("N")));
        });
    }
    Ctim_cbx = grid.field<QComboBox>(QStringLiteral("Ctim_cbx"), QStringLiteral("Categoría Impositiva"), {2, 0});
    Obse_trb = grid.field<QLineEdit>(QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"), {2, 1});
    Long_box(Obse_trb, QStringLiteral("ARTICULO_OBSE"), QStringLiteral("obse_aro"));
    grid.stretch(1);

    // The scripts of the type, copied at each save, and the type itself: never shown.
    QGroupBox* acep = grid.frame(QStringLiteral("Acep_frm"), QStringLiteral("Procesos en la Aceptación"), 3, 0, 1, 2);
    Proc_trb_cntr = addText(acep, QStringLiteral("Proc_trb_cntr"), QStringLiteral("Control :"));
    Proc_trb_inic = addText(acep, QStringLiteral("Proc_trb_inic"), QStringLiteral("Inicial :"));
    Proc_trb_fina = addText(acep, QStringLiteral("Proc_trb_fina"), QStringLiteral("Final :"));
    acep->hide();
    QGroupBox* para = grid.frame(QStringLiteral("Para_frm"), QStringLiteral("Parámetros"), 4, 0);
    // Hidden but read: type() returns this text, so the code query, the search and the choice of
    // scripts at saving depend on it.
    Tart_fij = Ctrl_new<QLabel>(para, QStringLiteral("Tart_fij"), QLatin1String(FamilyType));
    para->hide();

    Llen_mae(Ctim_cbx, QStringLiteral("CATEIMPO_PRIN"), QStringLiteral("<NINGUNA>"), true,
             QStringLiteral("tcti_cti = 'A'"));
    setMasterLookup(Ctim_cbx, QStringLiteral("NCE"));
    setLookup(Arti_trb, [this] { Busq_tec(KeyPlusMain, QStringLiteral("ARTI"), Arti_trb, type()); });

    CodeRead read;
    read.code = Arti_trb;
    read.kind = Kind;
    read.first = Nomb_trb;
    // Filtering by type as well as code makes the code of an article of another type read as no
    // row. Grab_frm tells a free code from a taken one when a new family is saved.
    read.sql = [this](const QString& code) {
        return QStringLiteral("select * from [ARTICULO_VIEW] where arti_art = %1 and tart_tar = %2")
            .arg(Lite_nrm(code), Lite_txt(type()));
    };
    read.fill = [this](const Recordset* row) { Fami_lee(row); };
    setCodeRead(read);
    setEntry(Inicial_frm(), Arti_trb);
    Tabi_ord({Arti_trb, Nomb_trb, Cuen_trb[0], Cuen_trb[1], Cuen_trb[2], Ctim_cbx, Obse_trb});
    resize(640, 360);
}

QString FrmFAMI::type() const { return Tart_fij->text(); }

// Fills the boxes from the row. With a null row value() yields invalid variants, and the first
// argument tells Rest_ctl that nothing was found. The account names come from the row itself, so
// loading needs no Cuen_fnc call.
void FrmFAMI::Fami_lee(const Recordset* row)
{
    const auto value = [row](const char* column) { return row ? row->field(QLatin1String(column)) : QVariant(); };
    Rest_ctl(!row, {{Nomb_trb, value("nomb_art")},
                    {Cuen_trb[0], value("cuen_cta_comp")},
                    {Cuen_trb[1], value("cuen_cta_vent")},
                    {Cuen_trb[2], value("cuen_cta_cost")},
                    {Nomb_trb_cuen[0], value("nomb_cta_comp")},
                    {Nomb_trb_cuen[1], value("nomb_cta_vent")},
                    {Nomb_trb_cuen[2], value("nomb_cta_cost")},
                    {Ctim_cbx, value("ctim_rgt")},
                    {Obse_trb, value("obse_aro")}});
    // A code that is another article's alternate code is told, and the action goes on.
    const QString other = Rspt_sql(QStringLiteral("select arti_art from [ARTICULO_PRIN] where alte_art = %1 "
                                                  "and arti_art <> %1 order by arti_rgt limit 1")
                                       .arg(Lite_txt(Arti_trb->text())));
    if (!other.isEmpty())
        Mens_box(QStringLiteral("Código Existente como Alternativo de ") + other.trimmed() + QStringLiteral(" !!"),
                 MB::Exclamation);
    // Deta_trb builds its text from the boxes, so this comes after Rest_ctl has been given the
    // row's values.
    if (row && action() == Act::Ver)
        Agre_trb(this, Act::Ver, Deta_trb(Act::Ver));
}

bool FrmFAMI::Vali_frm(const QString&)
{
    // Kept in a variable so that the description is checked even when the code is missing; joining
    // both calls with && would stop at the first failure.
    const bool code = !Codi_req(Arti_trb).isEmpty();
    return Text_req(Nomb_trb) && code;
}

QString FrmFAMI::Deta_trb(const QString&) const { return Arti_trb->text() + QStringLiteral(" - ") + Nomb_trb->text(); }

bool FrmFAMI::Proc_ejc(const QLineEdit* script, int key)
{
    // An empty statement counts as success, so having nothing to run does not stop the save.
    const QString sql = Proc_art(script->text(), key);
    return sql.isEmpty() || Grab_sql(sql);
}

bool FrmFAMI::Grab_frm(const QString& action)
{
    // value() gives an empty text for a position the list lacks, so a short list leaves the
    // remaining script boxes empty.
    const QStringList scripts = Tart_proc(type());
    Proc_trb_cntr->setText(scripts.value(0));
    Proc_trb_inic->setText(scripts.value(1));
    Proc_trb_fina->setText(scripts.value(2));

    const QString code = Norm_txt(Arti_trb->text());
    // The code may have been taken meanwhile, by a family or an article of another type.
    if (action == Act::Nuevo) {
        const QString held =
            Rspt_sql(QStringLiteral("select tart_art from [ARTICULO_PRIN] where arti_art = ") + Lite_txt(code));
        // Three outcomes: FamilyType means the family already exists, another type means a
        // different article holds the code, and an empty reply means the code is free.
        if (held.trimmed() == QLatin1String(FamilyType))
            return refuse(Kind + QStringLiteral(" Existente !!"), MB::Exclamation);
        if (!held.isEmpty())
            return refuse(QStringLiteral("Código de Artículo Existente !!"), MB::Exclamation);
    }
    QStringList args = Fami_arg({action, code, Norm_txt(Nomb_trb->text()), Codi_cbx(Ctim_cbx).text(),
                                 Norm_txt(Cuen_trb[0]->text()), Norm_txt(Cuen_trb[1]->text()),
                                 Norm_txt(Cuen_trb[2]->text()), Norm_txt(Obse_trb->text()), par().Urgt_par},
                                seams().now().date());
    // The reply is the key that both scripts and Arti_baj work on. When it is empty and the action
    // is Nuevo, the && below stops before refuse, so no second message appears.
    const QString key = Ejec_ret(QStringLiteral("ARTICULO_ACTU"), args);
    // No key: the insert failed (already told), or the family was deleted meanwhile.
    if (key.isEmpty())
        return action != Act::Nuevo && refuse(Kind + QStringLiteral(" Inexistente !!"), MB::Exclamation);
    const int rgt = key.toInt();
    if (!Proc_ejc(Proc_trb_inic, rgt))
        return false;
    // Runs between the two scripts: the initial one still finds the family as ARTICULO_ACTU left
    // it, the final one runs after the change. A refusal brings its own message; another failure
    // just ends the save.
    if (action == Act::Anular || action == Act::Eliminar) {
        const Baja done = Arti_baj(action, rgt);
        if (done.refused())
            return refuse(done.message);
        if (!done.ok())
            return false;
    }
    return Proc_ejc(Proc_trb_fina, rgt);
}

} // namespace velmor
