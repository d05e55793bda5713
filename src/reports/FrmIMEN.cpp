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
constexpr int WholeMenu = 30;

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
    Form_frm = Form_opt;
    Form_opt->setCode(QStringLiteral("R"));
    QGroupBox* obse = grid.frame(QStringLiteral("Obse_frm"), QStringLiteral("Versión"), {0, 1}, Lay::Stack);
    Obse_trb = Long_box(Ctrl_new<QLineEdit>(obse, QStringLiteral("Obse_trb")), QStringLiteral("PRESTACI_PRIN"),
                        QStringLiteral("obse_prs"));
    Pint_frm = grid.frame(QStringLiteral("Pint_frm"), QStringLiteral("Pintados"), {1, 0}, Lay::Row);
    Pint_prs = Ctrl_new<QPushButton>(Pint_frm, QStringLiteral("Pint_prs"), QStringLiteral("Prestaciones"));
    Pint_prs->setProperty("Tag", QStringLiteral("not ('')##nomb_prs##"));
    connect(Pint_prs, &QPushButton::clicked, this, [this] {
        Pint_lst(Pint_prs, QStringLiteral("select pres_prs as col1, nomb_prs as col2 from [PRESTACI_PRIN]"),
                 QStringLiteral("pres_prs"), QStringLiteral("nomb_prs"), QString());
    });
    QGroupBox* scope = grid.frame(QStringLiteral("Alca_frm"), QStringLiteral("Alcance"), {1, 1}, Lay::Row);
    Usua_trb = Row_add<QCheckBox>(scope, QStringLiteral("Usua_trb"), QStringLiteral("Menúes de Usuarios"));
    Barr_trb = Row_add<QCheckBox>(scope, QStringLiteral("Barr_trb"), QStringLiteral("Barras de Comando"));
    grid.stretch(1);
    setEntry(Datos(), Usua_trb);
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
    Form_frm->setVisible(action == Act::Importar);
    Pint_frm->setVisible(action == Act::Exportar);
    path_ = action == Act::Importar ? seams().openFile(QString(), par().Ubic_par, Filter)
                                    : seams().saveFile(QString(), QString(), Filter);
}

bool FrmIMEN::Guar_frm(const QString& action)
{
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
    if (!Inte_abr(path_, exporting, QStringLiteral("PRESTACI"))
        || (exporting && !Tabl_sqg(Cnx_auxi, QStringLiteral("PROCESOS")))) {
        Cier_cnx(Cnx_auxi);
        return refuse(QStringLiteral("No se Puede Abrir el Archivo de Intercambio ") + path_ + QStringLiteral(" !!"));
    }
    const bool grants = Usua_trb->isChecked();
    const QString version = Obse_trb->text().trimmed();
    bool ok = true;
    QString where;
    const ConnectionPtr from = exporting ? Cnx_prin : Cnx_auxi;
    const ConnectionPtr to = exporting ? Cnx_auxi : Cnx_prin;
    ExchangeRefusals refused, refusedRights;
    if (exporting) {
        where = QStringLiteral("where [PRESTACI_PRIN].pres_prs") + Filt_sel(Pint_prs->property("Tag").toString());
        if (!version.isEmpty())
            where += QStringLiteral(" and [PRESTACI_PRIN].obse_prs = ") + Lite_txt(version);
    } else {
        if (!version.isEmpty())
            where = QStringLiteral("where [PRESTACI_PRIN].obse_prs = ") + Lite_txt(version);
        // A menu item with a value its column cannot hold is left out and told; the others go
        // in. A file that lacks a column is told before anything of the environment is replaced.
        refused = Inte_rch({menuTable()}, menuTable(), where, from);
        if (!refused.failed && Barr_trb->isChecked())
            refusedRights = Inte_rch({rightsTable()}, rightsTable(), QString(), from);
        if (refused.failed || refusedRights.failed) {
            Cier_cnx(Cnx_auxi);
            return false;
        }
        if (Form_opt->code() == QLatin1String("R")
            && Rspt_sql(QStringLiteral("select count(pres_prs) from [PRESTACI_PRIN]"), false, Cnx_auxi).toInt()
                   > WholeMenu) {
            ok = Elim_sql(QStringLiteral("delete from [PRESTACI_PRIN]"));
            if (ok && grants)
                ok = Elim_sql(QStringLiteral("delete from [PRESTACI_USUA]"));
        }
    }
    ok = ok
         && Inte_cpy(menuTable(), menuTable(), where + QStringLiteral(" order by [PRESTACI_PRIN].pres_prs"), from, to,
                     refused.codes);
    // Users and groups travel by their code: keys differ from one environment to another.
    if (ok && grants && exporting) {
        ok = Grab_try(QStringLiteral("alter table [PRESTACI_USUA] add column usua_usu varchar(16)"), Cnx_auxi);
        Recordset rs = Abre_rst(
            QStringLiteral("select [PRESTACI_USUA].pres_pru, [PRESTACI_USUA].usua_rgt, "
                           "[USUARIOS_PRIN].usua_usu from [PRESTACI_USUA] "
                           "inner join [USUARIOS_PRIN] on [USUARIOS_PRIN].usua_rgt = [PRESTACI_USUA].usua_rgt "
                           "where [PRESTACI_USUA].pres_pru")
            + Filt_sel(Pint_prs->property("Tag").toString()) + QStringLiteral(" order by [PRESTACI_USUA].pres_pru"));
        for (ok = ok && rs.isOpen(); ok && !rs.eof(); rs.moveNext())
            ok = Inte_grb(
                QStringLiteral("insert into [PRESTACI_USUA] (pres_pru, usua_rgt, usua_usu) values ($1, $2, $3)"),
                {rs.field(0), rs.field(1), rs.field(2)}, Cnx_auxi);
    } else if (ok && grants) {
        Recordset rs = Abre_rst(QStringLiteral("select pres_pru, usua_usu from [PRESTACI_USUA] order by pres_pru"),
                                false, Cnx_auxi);
        int missing = 0;
        for (ok = rs.isOpen(); ok && !rs.eof(); rs.moveNext()) {
            if (refused.codes.contains(rs.field(0).toString()))
                continue;
            Recordset made = Abre_prm(QStringLiteral("insert into [PRESTACI_USUA] (pres_pru, usua_rgt) "
                                                     "select $1, usua_rgt from [USUARIOS_PRIN] where usua_usu = $2 "
                                                     "returning pres_pru"),
                                      {rs.field(0).toString(), rs.field(1).toString()});
            ok = made.isOpen();
            missing += ok && made.eof() ? 1 : 0;
            QApplication::processEvents();
        }
        if (missing > 0)
            summary_ = QStringLiteral("%1 Permisos de Menú no se Incorporaron: su Usuario o Grupo no Existe en "
                                      "este Entorno !!")
                           .arg(missing);
    }
    if (ok && Barr_trb->isChecked())
        ok = Inte_cpy(rightsTable(), rightsTable(), QString(), from, to, refusedRights.codes);
    Cier_cnx(Cnx_auxi);
    const ExchangeRefusals told{{}, refused.lines + refusedRights.lines};
    if (ok && !told.lines.isEmpty())
        summary_ = summary_.isEmpty() ? told.summary() : summary_ + QLatin1Char('\n') + told.summary();
    return ok;
}

} // namespace velmor
