/*
 * Copies special-report definitions between the main database and an exchange file, in either
 * direction. actionSet asks for the file, Guar_frm checks it, and Grab_frm opens it as Cnx_auxi
 * and copies the tables listed in reportTables one after another. An import first sets aside the
 * reports that cannot be stored, deletes the local versions of the rest and then copies. What was
 * left out is kept in summary_ until the form signals that the action is confirmed.
 */
#include "reports/FrmIINF.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/lookups.h"
#include "framework/seams.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "reports/exchangefile.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTreeWidget>

namespace velmor {

namespace {

const QString Filter = QStringLiteral("Archivos de Datos (*.mdb *.db)");

// The order matters: Grab_frm passes first() as the main table of each copy, and its filter names
// INFORMES_PRIN, so that entry must stay at the head. The list is built on the first call and
// shared by later ones.
const QList<ExchangeTable>& reportTables()
{
    static const QList<ExchangeTable> tables{
        {QStringLiteral("INFORMES_PRIN"),
         QStringLiteral("info_inf"),
         {QStringLiteral("info_inf"), QStringLiteral("nomb_inf"), QStringLiteral("acce_inf"),
          QStringLiteral("altabaja")},
         {QStringLiteral("acce_inf")},
         false,
         {},
         {},
         // Interactive or integrated.
         {{QStringLiteral("acce_inf"), {QStringLiteral("0"), QStringLiteral("1")}}},
         QStringLiteral("anul")},
        {QStringLiteral("INFORMES_DETA"),
         QStringLiteral("info_ind"),
         {QStringLiteral("info_ind"), QStringLiteral("long_ind_tota"), QStringLiteral("obse_ind"),
          QStringLiteral("deta_ind"), QStringLiteral("deta_ind_rtfs"), QStringLiteral("xlts_ind")},
         {},
         true,
         {},
         {},
         // Automatic or manual.
         {{QStringLiteral("long_ind_tota"), {QStringLiteral("A"), QStringLiteral("M")}}}},
        {QStringLiteral("INFORMES_PROC"),
         QStringLiteral("info_ini"),
         {QStringLiteral("info_ini"), QStringLiteral("secu_ini"), QStringLiteral("hoja_ini"),
          QStringLiteral("sqls_ini")},
         {QStringLiteral("hoja_ini")},
         false,
         {},
         {QStringLiteral("hoja_ini")},
         // The sheets the designer takes, and 0, what a statement without one travels as.
         {{QStringLiteral("hoja_ini"),
           {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
            QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")}}}},
        {QStringLiteral("INFORMES_PARA"),
         QStringLiteral("info_inp"),
         {QStringLiteral("info_inp"), QStringLiteral("secu_inp"), QStringLiteral("nomb_inp"),
          QStringLiteral("cont_inp"), QStringLiteral("tipo_inp"), QStringLiteral("anch_inp"),
          QStringLiteral("obse_inp"), QStringLiteral("pint_inp_sent"), QStringLiteral("pint_inp_pord"),
          QStringLiteral("pint_inp_sord"), QStringLiteral("pint_inp_titu"), QStringLiteral("busq_inp_tipo"),
          QStringLiteral("busq_inp_filt"), QStringLiteral("busq_inp_sent")},
         {QStringLiteral("anch_inp")},
         false,
         {},
         {QStringLiteral("anch_inp")},
         // The kinds the runner knows.
         {{QStringLiteral("tipo_inp"),
           {QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("N"), QStringLiteral("F"), QStringLiteral("P")}}}},
        {QStringLiteral("INFORMES_USUA"),
         QStringLiteral("info_inu"),
         {QStringLiteral("info_inu"), QStringLiteral("usua_inu")}},
        {QStringLiteral("INFORMES_MACR"),
         QStringLiteral("info_inm"),
         {QStringLiteral("info_inm"), QStringLiteral("secu_inm"), QStringLiteral("macr_inm")}},
        {QStringLiteral("INFORMES_COLU"),
         QStringLiteral("info_inc"),
         {QStringLiteral("info_inc"), QStringLiteral("secu_inc"), QStringLiteral("colu_inc"),
          QStringLiteral("nomb_inc"), QStringLiteral("tipo_inc"), QStringLiteral("alin_inc"),
          QStringLiteral("anch_inc")},
         {QStringLiteral("anch_inc")},
         false,
         {},
         {QStringLiteral("anch_inc")}},
    };
    return tables;
}

} // namespace

FrmIINF::FrmIINF() : Form(QStringLiteral("FrmIINF"), QStringLiteral("INTERCAMBIO DE INFORMES ESPECIALES"))
{
    Arma_bar({Act::Importar, Act::Exportar, Act::Sep, Act::Aceptar});
    Grid grid(Datos());
    Pint_frm = grid.frame(QStringLiteral("Pint_frm"), QStringLiteral("Pintados"), {0, 0}, Lay::Row);
    Pint_inf = Ctrl_new<QPushButton>(Pint_frm, QStringLiteral("Pint_inf"), QStringLiteral("Informes"));
    // The choice of reports lives in this property. Grab_frm puts what Filt_sel makes of it
    // straight after the column name in the where clause.
    Pint_inf->setProperty("Tag", QStringLiteral("('')##nomb_inf##"));
    connect(Pint_inf, &QPushButton::clicked, this, [this] {
        Pint_lst(Pint_inf, Info_pin(), QStringLiteral("info_inf"), QStringLiteral("nomb_inf"), QString());
    });
    setEntry(Datos(), Pint_inf);
    // Grab_frm only stores the summary, and it is told here, after the confirmation. Clearing it
    // keeps a later action from telling it again.
    connect(this, &Form::confirmed, this, [this] {
        if (!summary_.isEmpty())
            Mens_box(summary_, MB::Exclamation);
        summary_.clear();
    });
    resize(twipsToPx(5400), twipsToPx(2400));
}

QStringList FrmIINF::confirmedActions() const { return {Act::Importar, Act::Exportar}; }

void FrmIINF::actionSet(const QString& action)
{
    // Other actions leave the path and the visible frames as they are.
    if (action != Act::Importar && action != Act::Exportar)
        return;
    // An import picks an existing file, starting from the folder in the parameters; an export
    // picks where to save. Guar_frm stops the action if the path is left empty.
    path_ = action == Act::Importar ? seams().openFile(QString(), par().Ubic_par, Filter)
                                    : seams().saveFile(QString(), QString(), Filter);
    // Only an export filters by picked reports; an import takes its codes from the file.
    Pint_frm->setVisible(action == Act::Exportar);
}

// Runs the checks that come before the copy. An empty path is told as missing data and ends here;
// otherwise Inte_val decides, knowing whether the file is to be written or read.
bool FrmIINF::Guar_frm(const QString& action)
{
    if (path_.isEmpty()) {
        Falt_inf();
        return false;
    }
    return Inte_val(path_, action == Act::Exportar, QStringLiteral("INFORMES_PRIN"));
}

QString FrmIINF::Deta_trb(const QString& action) const { return action + QStringLiteral(" - ") + path_; }

bool FrmIINF::Grab_frm(const QString& action)
{
    const bool exporting = action == Act::Exportar;
    // The auxiliary connection is closed on this path as well as at the end, so a failed opening
    // does not leave it behind.
    if (!Inte_abr(path_, exporting, QStringLiteral("INFORMES"))) {
        Cier_cnx(Cnx_auxi);
        return refuse(QStringLiteral("No se Puede Abrir el Archivo de Intercambio ") + path_ + QStringLiteral(" !!"));
    }
    bool ok = true;
    QString where;
    ExchangeRefusals refused;
    if (exporting) {
        // A cancelled report does not travel: the file cannot carry its cancellation, and it
        // would arrive live. The picker never offers one, but a choice of those left out takes it.
        where = QStringLiteral("where [INFORMES_PRIN].info_inf") + Filt_sel(Pint_inf->property("Tag").toString())
                + QStringLiteral(" and [INFORMES_PRIN].anul is Null");
    } else {
        // A report with a value its column cannot hold is left out whole, and the environment
        // keeps its own; the others' reports are replaced whole.
        refused = Inte_rch(reportTables(), reportTables().first(), where, Cnx_auxi);
        // When the check itself fails, ok turns false before anything is deleted, and the deletion
        // and the copies below are skipped.
        ok = !refused.failed;
        // Only reports that will really arrive may be deleted. If the file holds 0001, 0002 and
        // 0003 and 0002 was refused, Info_bor gets 0001 and 0003, and the local 0002 survives
        // because the copy is told to skip it too.
        QStringList replaced;
        for (const QString& code : Inte_cod(QStringLiteral("INFORMES_PRIN"), QStringLiteral("info_inf")))
            if (!refused.codes.contains(code))
                replaced << code;
        ok = ok && Info_bor(reportTables(), replaced);
    }
    // The direction is decided only by swapping these two connections, so the loop below serves
    // both actions.
    const ConnectionPtr from = exporting ? Cnx_prin : Cnx_auxi;
    const ConnectionPtr to = exporting ? Cnx_auxi : Cnx_prin;
    // Deletion has to come before this loop, or the incoming rows would meet the old ones. The
    // first table that fails turns ok false, and the remaining ones are not attempted.
    for (const ExchangeTable& t : reportTables())
        ok = ok && Inte_cpy(t, reportTables().first(), where, from, to, refused.codes);
    Cier_cnx(Cnx_auxi);
    // A failed run leaves no summary, so a partial count is not told later.
    summary_ = ok ? refused.summary() : QString();
    return ok;
}

} // namespace velmor
