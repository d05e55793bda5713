/*
 * Moves the menu tree between the main database and an exchange file, with the users' menu grants
 * and the action rights as optional extras. actionSet asks for the file and shows the options that
 * apply, Guar_frm checks the path, and Grab_frm does the work through Cnx_auxi. An import checks
 * the incoming rows before it deletes anything, then copies the menu, the grants and the rights in
 * that order, each step only if the earlier ones succeeded. Notes about rows left out gather in
 * summary_ and are told on confirmation.
 */
#include "reports/FrmIMEN.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/bindings.h"
#include "framework/lookups.h"
#include "framework/seams.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "reports/exchangefile.h"
#include "schema/builders.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace velmor {

namespace {

const QString Filter = QStringLiteral("Archivos de Datos (*.mdb *.db)");

const ExchangeTable& menuTable()
{
    static const ExchangeTable t{QStringLiteral("PRESTACI_PRIN"),
                                 QStringLiteral("pres_prs"),
                                 {QStringLiteral("pres_prs"), QStringLiteral("nomb_prs"),
                                  QStringLiteral("pres_prs_madr"), QStringLiteral("orde_prs"),
                                  QStringLiteral("tipo_prs"), QStringLiteral("esta_prs"), QStringLiteral("obse_prs"),
                                  QStringLiteral("altabaja")},
                                 {QStringLiteral("orde_prs")}};
    return t;
}

// The action rights form a main table of their own: they are checked and copied apart from the
// menu, with no filter by item or version.
const ExchangeTable& rightsTable()
{
    static const ExchangeTable t{QStringLiteral("PROCESOS_USUA"),
                                 QStringLiteral("proc_pcu"),
                                 {QStringLiteral("proc_pcu"), QStringLiteral("usua_pcu"), QStringLiteral("acti_pcu")}};
    return t;
}

} // namespace

FrmIMEN::FrmIMEN() : Form(QStringLiteral("FrmIMEN"), QStringLiteral("INTERCAMBIO DE MENÚES"))
{
    Arma_bar({Act::Importar, Act::Exportar, Act::Sep, Act::Aceptar});
    Grid grid(Datos());
    Form_opt = grid.put(new OptionGroup(Datos(), QStringLiteral("Form_frm"), QStringLiteral("Forma de Adquisición"),
                                        {{"Form_trb_reem", "Reemplaza", "R"}, {"Form_trb_agre", "Agrega", "A"}}),
                        0, 0);
    // Both names point to the same widget: Form_opt reads the chosen code and Form_frm is used to
    // show or hide it.
    Form_frm = Form_opt;
    // Replacing is the preset way to import, so the existing menu is deleted unless the user
    // switches to "Agrega".
    Form_opt->setCode(QStringLiteral("R"));
    QGroupBox* obse = grid.frame(QStringLiteral("Obse_frm"), QStringLiteral("Versión"), {0, 1}, Lay::Stack);
    Obse_trb = Long_box(Ctrl_new<QLineEdit>(obse, QStringLiteral("Obse_trb")), QStringLiteral("PRESTACI_PRIN"),
                        QStringLiteral("obse_prs"));
    Pint_frm = grid.frame(QStringLiteral("Pint_frm"), QStringLiteral("Pintados"), {1, 0}, Lay::Row);
    Pint_prs = Ctrl_new<QPushButton>(Pint_frm, QStringLiteral("Pint_prs"), QStringLiteral("Prestaciones"));
    // The selection kept here feeds both the menu filter and the export of grants in Grab_frm.
    Pint_prs->setProperty("Tag", QStringLiteral("not ('')##nomb_prs##"));
    connect(Pint_prs, &QPushButton::clicked, this, [this] {
        Pint_lst(Pint_prs, Menu_pin(), QStringLiteral("pres_prs"), QStringLiteral("nomb_prs"), QString());
    });
    QGroupBox* scope = grid.frame(QStringLiteral("Alca_frm"), QStringLiteral("Alcance"), {1, 1}, Lay::Row);
    Usua_trb = Row_add<QCheckBox>(scope, QStringLiteral("Usua_trb"), QStringLiteral("Menúes de Usuarios"));
    Barr_trb = Row_add<QCheckBox>(scope, QStringLiteral("Barr_trb"), QStringLiteral("Barras de Comando"));
    grid.stretch(1);
    setEntry(Datos(), Usua_trb);
    // Grab_frm leaves its notes in summary_; they are told once the action is confirmed and then
    // dropped.
    connect(this, &Form::confirmed, this, [this] {
        if (!summary_.isEmpty())
            Mens_box(summary_, MB::Exclamation);
        summary_.clear();
    });
    resize(twipsToPx(6000), twipsToPx(3600));
}

QStringList FrmIMEN::confirmedActions() const { return {Act::Importar, Act::Exportar}; }

void FrmIMEN::actionSet(const QString& action)
{
    if (action != Act::Importar && action != Act::Exportar)
        return;
    // Replace or add makes sense only for an import, and picking items only for an export. The
    // version box and the two scope boxes stay visible for both.
    Form_frm->setVisible(action == Act::Importar);
    Pint_frm->setVisible(action == Act::Exportar);
    path_ = action == Act::Importar ? seams().openFile(QString(), par().Ubic_par, Filter)
                                    : seams().saveFile(QString(), QString(), Filter);
}

bool FrmIMEN::Guar_frm(const QString& action)
{
    // An empty path ends the action before the file is looked at.
    if (path_.isEmpty()) {
        Falt_inf();
        return false;
    }
    return Inte_val(path_, action == Act::Exportar, QStringLiteral("PRESTACI_PRIN"));
}

QString FrmIMEN::Deta_trb(const QString&) const { return path_; }

bool FrmIMEN::Grab_frm(const QString& action)
{
    const bool exporting = action == Act::Exportar;
    // An export needs a second group of tables in the file, for the action rights; failing to
    // create it counts as failing to open. The group is created even when the rights box is not
    // ticked.
    if (!Inte_abr(path_, exporting, QStringLiteral("PRESTACI"))
        || (exporting && !Tabl_sqg(Cnx_auxi, QStringLiteral("PROCESOS")))) {
        Cier_cnx(Cnx_auxi);
        return refuse(QStringLiteral("No se Puede Abrir el Archivo de Intercambio ") + path_ + QStringLiteral(" !!"));
    }
    const bool grants = Usua_trb->isChecked();
    const QString version = Obse_trb->text().trimmed();
    bool ok = true;
    QString where;
    // Swapping the two connections sets the direction, so the copies below are written once for
    // both actions.
    const ConnectionPtr from = exporting ? Cnx_prin : Cnx_auxi;
    const ConnectionPtr to = exporting ? Cnx_auxi : Cnx_prin;
    ExchangeRefusals refused, refusedRights;
    if (exporting) {
        where = QStringLiteral("where [PRESTACI_PRIN].pres_prs") + Filt_sel(Pint_prs->property("Tag").toString());
        // On export the version narrows the picked items further; on import it is the only filter,
        // and an empty box takes the whole file.
        if (!version.isEmpty())
            where += QStringLiteral(" and [PRESTACI_PRIN].obse_prs = ") + Lite_txt(version);
    } else {
        if (!version.isEmpty())
            where = QStringLiteral("where [PRESTACI_PRIN].obse_prs = ") + Lite_txt(version);
        // A menu item with a value its column cannot hold is left out and told; the others go
        // in. A file that lacks a column is told before anything of the environment is replaced.
        refused = Inte_rch({menuTable()}, menuTable(), where, from);
        // The rights are checked only when they were asked for and the menu check did not already
        // fail.
        if (!refused.failed && Barr_trb->isChecked())
            refusedRights = Inte_rch({rightsTable()}, rightsTable(), QString(), from);
        // Returning here, before Menu_bor, is what keeps the existing menu intact when a check
        // fails.
        if (refused.failed || refusedRights.failed) {
            Cier_cnx(Cnx_auxi);
            return false;
        }
        // The old menu goes only in replace mode and only if Menu_ent accepts the file. With "A"
        // the incoming rows are added to what is there.
        if (Form_opt->code() == QLatin1String("R") && Menu_ent(Cnx_auxi))
            ok = Menu_bor(grants);
    }
    // The sort is appended to the filter, which may be empty; the text is then just the order
    // clause. Items refused by the check are passed along to be skipped.
    ok = ok
         && Inte_cpy(menuTable(), menuTable(), where + QStringLiteral(" order by [PRESTACI_PRIN].pres_prs"), from, to,
                     refused.codes);
    // Users and groups travel by their code: keys differ from one environment to another.
    if (ok && grants && exporting) {
        ok = Menu_exu(Filt_sel(Pint_prs->property("Tag").toString()));
    } else if (ok && grants) {
        int missing = 0;
        // Grants of refused items are left out as well. The count returned is of grants whose user
        // or group was not found here.
        ok = Menu_imu(refused.codes, &missing);
        if (missing > 0)
            summary_ = QStringLiteral("%1 Permisos de Menú no se Incorporaron: su Usuario o Grupo no Existe en "
                                      "este Entorno !!")
                           .arg(missing);
    }
    if (ok && Barr_trb->isChecked())
        ok = Inte_cpy(rightsTable(), rightsTable(), QString(), from, to, refusedRights.codes);
    Cier_cnx(Cnx_auxi);
    // Joins the refused lines of both checks into one note. No codes are given, since the copies
    // have already used them.
    const ExchangeRefusals told{{}, refused.lines + refusedRights.lines};
    // A note about missing users may already be waiting, so this one goes on a new line below it
    // and does not replace it.
    if (ok && !told.lines.isEmpty())
        summary_ = summary_.isEmpty() ? told.summary() : summary_ + QLatin1Char('\n') + told.summary();
    return ok;
}

} // namespace velmor
