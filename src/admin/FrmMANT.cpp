#include "admin/FrmMANT.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "framework/FrmMDIS.h"
#include "framework/activity.h"
#include "framework/combos.h"
#include "framework/required.h"
#include "framework/vocabulary.h"
#include "schema/catalogue.h"
#include "schema/compare.h"
#include "schema/environment.h"
#include "schema/rebuild.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace velmor {

const QString FrmMANT::DefinitionsCode = QStringLiteral("*");

namespace {

// Sessions on the environment other than this one: a full compaction locks every table in
// turn, and would leave them waiting.
int otherSessions()
{
    return Rspt_sql(QStringLiteral("select count(*) from pg_stat_activity where datname = current_database() "
                                   "and pid <> pg_backend_pid() and backend_type = 'client backend'"))
        .toInt();
}

void caption(const QString& text) { Acti_vnt(QStringLiteral("A"), text); }

} // namespace

FrmMANT::FrmMANT() : Form(QStringLiteral("FrmMANT"), QStringLiteral("VERIFICACIÓN Y COMPACTADO DE ENTORNO"))
{
    Arma_bar({Act::Nuevo, Act::Sep, Act::Aceptar});
    // "Aceptar" runs the maintenance, not a save of the form's fields.
    disconnect(Comm_bar(), &CommandBar::chosen, this, &Form::choose);
    connect(Comm_bar(), &CommandBar::chosen, this, &FrmMANT::command);

    QGroupBox* d = Datos();
    Indi_trb = addCheck(d, QStringLiteral("Indi_trb"), QStringLiteral("Criterios de Búsqueda"));
    View_trb = addCheck(d, QStringLiteral("View_trb"), QStringLiteral("Vistas"));
    Stpr_trb = addCheck(d, QStringLiteral("Stpr_trb"), QStringLiteral("Procedimientos Almacenados"));
    Trgr_trb = addCheck(d, QStringLiteral("Trgr_trb"), QStringLiteral("Procesos Desencadenados"));
    Veri_trb = addCheck(d, QStringLiteral("Veri_trb"), QStringLiteral("Verificación"));
    Asim_trb = addCheck(d, QStringLiteral("Asim_trb"), QStringLiteral("Asimilación de Tablas"));
    Comp_trb = addCheck(d, QStringLiteral("Comp_trb"), QStringLiteral("Comparación de Estructuras de Tablas"));
    Vacu_trb = addCheck(d, QStringLiteral("Vacu_trb"), QStringLiteral("Compactado Completo (Acceso Exclusivo)"));
    Base_frm = Fram_new(d, QStringLiteral("Base_frm"), QStringLiteral("Base Comparativa"));
    qobject_cast<QFormLayout*>(d->layout())->addRow(Base_frm);
    Inve_trb = addCheck(Base_frm, QStringLiteral("Inve_trb"), QStringLiteral("Invertir Comparación"));
    Base_cbx = addCombo(Base_frm, QStringLiteral("Base_cbx"), QString());
    Base_trb = addText(Base_frm, QStringLiteral("Base_trb"), QString());
    Base_trb->hide(); // names a file environment, and every environment is on the server
    Base_frm->hide();

    Tabi_ord({Indi_trb, View_trb, Stpr_trb, Trgr_trb, Veri_trb, Comp_trb, Base_trb, Base_cbx, Inve_trb});
    setEntry(d, Indi_trb);

    const bool server = Cnx_prin && Cnx_prin->isServer();
    Stpr_trb->setEnabled(server);
    Trgr_trb->setEnabled(server);
    Veri_trb->setEnabled(false); // verifies a file environment: there is none

    // Every database of the server that holds data, the environment itself included, and the
    // definition files; not the work databases of unfinished generations (a "#" in the name).
    Llen_cbx(Base_cbx,
             QStringLiteral("select datname, datname from pg_database where datallowconn and not datistemplate "
                            "and datname <> 'postgres' and strpos(datname, '#') = 0 order by datname"),
             QString());
    Agre_cbx(Base_cbx, QStringLiteral("DEFINICIÓN DE TABLAS DEL SISTEMA"), DefinitionsCode);
    Base_cbx->setCurrentIndex(-1);

    connect(Comp_trb, &QCheckBox::toggled, Base_frm, &QWidget::setVisible);
    connect(Comp_trb, &QCheckBox::clicked, this, [this](bool on) {
        if (!on)
            return;
        for (QCheckBox* c : {Indi_trb, View_trb, Stpr_trb, Trgr_trb, Veri_trb})
            c->setChecked(false);
    });
}

void FrmMANT::command(const QString& word)
{
    if (word == Act::Aceptar) {
        Ejec_mnt(action());
        return;
    }
    if (!running_)
        choose(word);
}

void FrmMANT::actionSet(const QString& action)
{
    if (action != Act::Nuevo)
        return;
    for (QCheckBox* c : {Indi_trb, View_trb, Stpr_trb, Trgr_trb, Veri_trb})
        c->setChecked(c->isEnabled());
}

// The refusals that come before anything runs; true when the run may start.
bool FrmMANT::checked() const
{
    if (const QString why = checkEnvironmentName(par().Base_par); !why.isEmpty()) {
        Mens_box(QStringLiteral("El Nombre del Entorno %1 no es Válido: %2").arg(par().Base_par, why), MB::Critical);
        return false;
    }
    if (Comp_trb->isChecked()) {
        const QString base = Codi_cbx(Base_cbx).text();
        if (!Cbx_req(Base_cbx, Base_cbx->currentIndex() >= 0 && !base.isEmpty())) {
            Falt_inf();
            return false;
        }
        if (base == DefinitionsCode) {
            if (Inve_trb->isChecked()) {
                Mens_box(QStringLiteral("Las Definiciones del Sistema no Pueden Ser la Base a Actualizar, "
                                        "Destilde Invertir Comparación !!"),
                         MB::Exclamation);
                return false;
            }
        } else if (const QString why = checkEnvironmentName(base); !why.isEmpty()) {
            Mens_box(QStringLiteral("El Nombre de la Base Comparativa %1 no es Válido: %2").arg(base, why),
                     MB::Critical);
            return false;
        } else if (Rspt_sql(QStringLiteral("select count(*) from pg_database where datname = %1").arg(Lite_txt(base)))
                       .toInt()
                   != 1) {
            Mens_box(QStringLiteral("La Base Comparativa %1 no Existe !!").arg(base), MB::Critical);
            return false;
        }
    }
    // Every run brings the delivered rows and the columns: a later build's server side is left to it.
    if (serverSideAge(Cnx_prin) == ServerSideAge::Newer) {
        Mens_box(newerServerSideText(), MB::Exclamation);
        return false;
    }
    if (Vacu_trb->isChecked() && otherSessions() > 0) {
        Mens_box(QStringLiteral("Hay Otras Sesiones Conectadas al Entorno, el Compactado Completo Requiere Acceso "
                                "Exclusivo !!"),
                 MB::Exclamation);
        return false;
    }
    return true;
}

bool FrmMANT::Ejec_mnt(const QString& action)
{
    if (running_)
        return false;
    if (Foco_cnf(this, action))
        return false;
    if (!Cnx_prin || !Cnx_prin->isServer()) {
        Mens_box(QStringLiteral("No Hay Conexión Abierta con la Base de Datos !!"), MB::Critical);
        return false;
    }
    if (!checked())
        return false;

    running_ = true;
    Datos()->setEnabled(false);
    const bool full = Vacu_trb->isChecked();
    FrmMDIS* frame = FrmMDIS::instance();
    auto giveBack = [&] {
        running_ = false;
        Datos()->setEnabled(true);
        Comm_bar()->setFormEnabled(Act::Aceptar, true);
        if (frame)
            frame->startTimers();
    };
    // Other workstations' saves wait meanwhile: none of them sees the objects half rebuilt.
    const SaveResult result = Grab_exc(this, process().toUpper(), [&] {
        Agre_trb(this, action, par().Base_par);
        Acti_vnt(QStringLiteral("I"), QString());
        return rebuild();
    });
    if (result != SaveResult::Committed) {
        giveBack();
        if (result != SaveResult::Refused) {
            Acti_vnt(QStringLiteral("F"), QString());
            if (result == SaveResult::Declined && serverSideAge(Cnx_prin) == ServerSideAge::Newer)
                Mens_box(newerServerSideText(), MB::Exclamation);
            else
                Mens_fal();
        }
        return false;
    }
    // Once the lock is released: the server vacuums only outside a transaction, and the
    // comparison reads the environment through a second session too, which would wait for the
    // run's locks; a message about the script keeps no one waiting either.
    const bool finished = compact(full) && (!Comp_trb->isChecked() || compare());
    Acti_vnt(QStringLiteral("F"), QString());
    if (!finished) {
        // The rebuilds stand; what failed after them can be run again.
        giveBack();
        return false;
    }
    running_ = false;
    Fina_abm(this);
    return true;
}

// The steps inside the lock, on its transaction: each builder joins it. The delivered rows and
// the columns are brought on every run, the server side as ticked.
bool FrmMANT::rebuild()
{
    const ConnectionPtr c = Cnx_prin;
    RebuildParts parts;
    parts.keys = Indi_trb->isChecked();
    parts.views = View_trb->isChecked();
    parts.procedures = Stpr_trb->isChecked();
    parts.triggers = Trgr_trb->isChecked();
    if (!Actu_ent(c, parts, caption))
        return false;
    if (Asim_trb->isChecked()) {
        caption(QStringLiteral("Asimilación de Información de Tablas"));
        if (!Asim_tbl(c))
            return false;
    }
    return true;
}

// The structure of the chosen base, read through the auxiliary connection.
std::optional<schema::Structure> FrmMANT::readComparative() const
{
    const QString base = Codi_cbx(Base_cbx).text();
    if (base == DefinitionsCode)
        return schema::definedStructure(schema::Definitions::instance());
    std::optional<schema::Structure> s;
    if (Abre_cnx(Cnx_auxi, base) && Cnx_auxi->isServer())
        s = schema::readStructure(Cnx_auxi);
    Cier_cnx(Cnx_auxi);
    return s;
}

bool FrmMANT::compare()
{
    caption(QStringLiteral("Comparando Estructuras de Tablas"));
    const std::optional<schema::Structure> environment = schema::readStructure(Cnx_prin);
    if (!environment)
        return false;
    const std::optional<schema::Structure> comparative = readComparative();
    if (!comparative)
        return false;
    const schema::Structure& other = *comparative;
    // Unticked, the environment is brought into line with the comparative base.
    const bool reversed = Inve_trb->isChecked();
    const QStringList lines =
        schema::structureScript(reversed ? *environment : other, reversed ? other : *environment, caption);
    QString error;
    if (!schema::writeStructureScript(lines, schema::structureScriptPath(), &error)) {
        Mens_box(error, MB::Critical);
        return false;
    }
    return true;
}

// Outside any transaction: the server refuses to vacuum inside one.
bool FrmMANT::compact(bool full)
{
    if (Tran_act(Cnx_prin))
        return false;
    if (full && otherSessions() > 0) {
        Mens_box(QStringLiteral("Se Conectaron Otras Sesiones al Entorno, se Realiza Sólo el Compactado Simple !!"),
                 MB::Exclamation);
        full = false;
    }
    return Grab_sql(full ? QStringLiteral("VACUUM (FULL, ANALYZE)") : QStringLiteral("VACUUM (ANALYZE)"));
}

} // namespace velmor
