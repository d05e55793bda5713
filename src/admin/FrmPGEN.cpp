#include "admin/FrmPGEN.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/combos.h"
#include "framework/pictures.h"
#include "framework/required.h"
#include "framework/vocabulary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace velmor {

namespace {

const QString GeneralRow = QStringLiteral(" where [PARAMETR_PRIN].usua_rgt=0");

} // namespace

// ---- the start form's parameters ----

void FrmPGEN::Leer_par(int userKey)
{
    // The announcement counts only while its end lies ahead of the server's clock.
    const Recordset rs =
        Abre_rst(QStringLiteral("select [PARAMETR_PRIN].*, "
                                "case when [PARAMETR_PRIN].fech_par_anun>localtimestamp then [PARAMETR_PRIN].anun_par "
                                "else Null end as anun_vig, [PARAMETR_IMAG].fond_pai as imag_img "
                                "from [PARAMETR_PRIN] left outer join [PARAMETR_IMAG] "
                                "on [PARAMETR_IMAG].usua_rgt=[PARAMETR_PRIN].usua_rgt")
                 + GeneralRow);
    if (!rs.isOpen())
        return; // the failure was told; the parameters in force stay
    auto& in = inicio();
    const bool row = !rs.eof();
    const auto text = [&](const char* column, const QString& missing = QString()) {
        return row ? rs.text(QLatin1String(column)) : missing;
    };
    // A Null switch reads as off, as a missing row does.
    const auto on = [&](const char* column) { return row && rs.field(QLatin1String(column)).toInt() != 0; };

    in.Sucu_par = text("sucu_par");
    in.Punt_par = text("punt_par");
    in.Tart_par = text("tart_par");
    in.Merc_par = text("merc_rgt");
    in.Alma_par = text("alma_rgt");
    in.Caja_par = text("caja_rgt");
    in.Lpre_par = text("list_rgt_vent");
    in.Lpcs_par = text("list_rgt_cost");
    in.Exce_par = on("exce_par");
    in.Exce_par_clav = on("exce_par_clav");
    in.Corr_par = on("corr_par");
    in.Corr_par_deri = on("corr_par_deri");
    in.Exit_par = on("exit_par");
    in.Mens_par = on("mens_par");
    // The window edits "Menúes Interactivos" in the general row; the "+" key reads it here.
    in.Mint_par = on("mint_par");
    in.Inac_par_bloq = text("inac_par_bloq", QStringLiteral("0"));
    in.Inac_par_cier = text("inac_par_cier", QStringLiteral("0"));
    in.Cont_par = row && rs.text(QStringLiteral("cont_par")) == QLatin1String("S");
    in.Mone_par = text("mone_par", QStringLiteral("P"));
    in.Herr_par = on("herr_par");
    if (row) {
        const QString plan = rs.text(QStringLiteral("plan_par"));
        if (!plan.isEmpty())
            par().Plan_par = plan;
        // Only ever replaced: a removed picture stays on the start screen until the next run.
        const QVariant picture = rs.field(QStringLiteral("imag_img"));
        if (!picture.isNull())
            in.Fondo = picture.toByteArray();
    }
    const QString noMask = QStringLiteral("############");
    in.Fevl_par = text("fevl_par", noMask);
    in.Fepr_par = text("fepr_par", noMask);
    in.Fecn_par = text("fecn_par", noMask);
    in.Fent_par = text("fent_par", QStringLiteral("0000"));
    in.Pres_par = text("pres_par");
    in.Anun_par = text("anun_vig");
    in.Pres_par_visible = true;

    if (userKey != 0) {
        const Recordset user = Abre_rst(QStringLiteral("select * from [PARAMETR_PRIN] where [PARAMETR_PRIN].usua_rgt=")
                                        + Lite_rgt(userKey));
        if (user.isOpen() && !user.eof()) {
            // A Null keeps the general value; any other value, an empty text too, overrides it.
            const auto over = [&](QString& target, const char* column) {
                const QVariant v = user.field(QLatin1String(column));
                if (!v.isNull())
                    target = regionalText(v);
            };
            over(in.Sucu_par, "sucu_par");
            over(in.Punt_par, "punt_par");
            over(in.Merc_par, "merc_rgt");
            over(in.Alma_par, "alma_rgt");
            over(in.Caja_par, "caja_rgt");
            over(in.Lpre_par, "list_rgt_vent");
            over(in.Lpcs_par, "list_rgt_cost");
            if (!user.field(QStringLiteral("cont_par")).isNull())
                in.Cont_par = user.text(QStringLiteral("cont_par")) == QLatin1String("S");
            over(par().Plan_par, "plan_par");
            over(in.Fevl_par, "fevl_par");
            over(in.Fepr_par, "fepr_par");
            over(in.Fecn_par, "fecn_par");
            if (!user.field(QStringLiteral("herr_par")).isNull())
                in.Herr_par = user.field(QStringLiteral("herr_par")).toInt() != 0;
        }
    }
    if (in.startScreenChanged)
        in.startScreenChanged();
}

// ---- the window ----

FrmPGEN::FrmPGEN() : Form(QStringLiteral("FrmPGEN"), QStringLiteral("PARÁMETROS GENERALES"))
{
    Arma_bar({Act::Abrir, Act::Ver, Act::Sep, Act::Aceptar});

    // Bound in the order a record is shown: the branch before its point of sale, so that the
    // point-of-sale list is the stored branch's when its point of sale is selected.
    Grid grid(Datos());
    QGroupBox* ubic = grid.frame(QStringLiteral("Ubic_frm"), QStringLiteral("Ubicación"), 0, 0);
    Sucu_cbx =
        rec.bind(addCombo(ubic, QStringLiteral("Sucu_cbx"), QStringLiteral("Sucursal :")), QStringLiteral("sucu_par"));
    Punt_cbx = rec.bind(addCombo(ubic, QStringLiteral("Punt_cbx"), QStringLiteral("Pto. de Vta. :")),
                        QStringLiteral("punt_par"));
    QGroupBox* list = grid.frame(QStringLiteral("List_frm"), QStringLiteral("Listas de Precios por Omisión"), 1, 0);
    List_cbx_vent = rec.bind(addCombo(list, QStringLiteral("List_cbx_vent"), QStringLiteral("Ventas :")),
                             QStringLiteral("list_rgt_vent"));
    List_cbx_cost = rec.bind(addCombo(list, QStringLiteral("List_cbx_cost"), QStringLiteral("Costos :")),
                             QStringLiteral("list_rgt_cost"));
    QGroupBox* capt = grid.frame(QStringLiteral("Capt_frm"), QStringLiteral("Listas para Capturas por Omisión"), 2, 0);
    List_cbx_cvnt = rec.bind(addCombo(capt, QStringLiteral("List_cbx_cvnt"), QStringLiteral("Ventas :")),
                             QStringLiteral("list_rgt_cvnt"));
    List_cbx_ccst = rec.bind(addCombo(capt, QStringLiteral("List_cbx_ccst"), QStringLiteral("Costos :")),
                             QStringLiteral("list_rgt_ccst"));

    QGroupBox* pres = grid.frame(QStringLiteral("Pres_frm"), QStringLiteral("Prestaciones"), 7, 0);
    Exit_trb = rec.bind(addCheck(pres, QStringLiteral("Exit_trb"), QStringLiteral("Confirmación Exitosa")),
                        QStringLiteral("exit_par"));
    Mens_trb = rec.bind(addCheck(pres, QStringLiteral("Mens_trb"), QStringLiteral("Mensajería Corporativa")),
                        QStringLiteral("mens_par"));
    Herr_trb = rec.bind(addCheck(pres, QStringLiteral("Herr_trb"), QStringLiteral("Caja de Herramientas")),
                        QStringLiteral("herr_par"));
    Mint_trb = rec.bind(addCheck(pres, QStringLiteral("Mint_trb"), QStringLiteral("Menúes Interactivos")),
                        QStringLiteral("mint_par"));

    QGroupBox* omis = grid.frame(QStringLiteral("Omis_frm"), QStringLiteral("Parámetros por Omisión"), 0, 1, 2);
    Tart_cbx = rec.bind(addCombo(omis, QStringLiteral("Tart_cbx"), QStringLiteral("Tipo de Artículo :")),
                        QStringLiteral("tart_par"));
    Merc_cbx =
        rec.bind(addCombo(omis, QStringLiteral("Merc_cbx"), QStringLiteral("Mercado :")), QStringLiteral("merc_rgt"));
    Alma_cbx =
        rec.bind(addCombo(omis, QStringLiteral("Alma_cbx"), QStringLiteral("Almacén :")), QStringLiteral("alma_rgt"));
    Mone_cbx = rec.bind(addCombo(omis, QStringLiteral("Mone_cbx"), QStringLiteral("Moneda Local :")),
                        QStringLiteral("mone_par"));
    Caja_cbx =
        rec.bind(addCombo(omis, QStringLiteral("Caja_cbx"), QStringLiteral("Caja :")), QStringLiteral("caja_rgt"));

    Cont_trb = addCheck(grid.frame(QStringLiteral("Cont_frm"), QStringLiteral("Contable"), 2, 1),
                        QStringLiteral("Cont_trb"), QStringLiteral("Activa"));
    Pres_trb = grid.field<QLineEdit>(
        rec, QStringLiteral("Pres_trb"), QStringLiteral("Texto de Presentación en Ventana Inicial"),
        QStringLiteral("pres_par"), {3, 0}, Bind::Upper, QStringLiteral("El Texto de Presentación"));
    // Folders keep their letters as typed, and take any length: a text longer than its column
    // is refused on saving.
    Resp_trb = grid.field<QLineEdit>(rec, QStringLiteral("Resp_trb"), QStringLiteral("Ubicación Pred. de Respaldos"),
                                     QStringLiteral("resp_par"), {5, 0}, Bind::AsTyped | Bind::AnyLength,
                                     QStringLiteral("La Ubicación Pred. de Respaldos"));
    Plan_trb = grid.field<QLineEdit>(rec, QStringLiteral("Plan_trb"), QStringLiteral("Ubicación Pred. de Archivos"),
                                     QStringLiteral("plan_par"), {4, 0}, Bind::AsTyped | Bind::AnyLength,
                                     QStringLiteral("La Ubicación Pred. de Archivos"));
    QGroupBox* form = grid.frame(QStringLiteral("Form_frm"), QStringLiteral("Formatos Numéricos"), 3, 1, 2);
    Fevl_trb = rec.bind(addText(form, QStringLiteral("Fevl_trb"), QStringLiteral("Importes :")),
                        QStringLiteral("fevl_par"), Bind::Upper, QStringLiteral("El Formato de Importes"));
    Fepr_trb = rec.bind(addText(form, QStringLiteral("Fepr_trb"), QStringLiteral("Precios :")),
                        QStringLiteral("fepr_par"), Bind::Upper, QStringLiteral("El Formato de Precios"));
    Fecn_trb = rec.bind(addText(form, QStringLiteral("Fecn_trb"), QStringLiteral("Cantidades :")),
                        QStringLiteral("fecn_par"), Bind::Upper, QStringLiteral("El Formato de Cantidades"));
    Fent_trb =
        grid.field<QLineEdit>(rec, QStringLiteral("Fent_trb"), QStringLiteral("Frmt. Ent."), QStringLiteral("fent_par"),
                              {5, 1}, Bind::Upper, QStringLiteral("El Formato de Entidades"));

    QGroupBox* vers = grid.frame(QStringLiteral("Vers_frm"), QStringLiteral("Versión"), 6, 0);
    Vers_trb = Row_add<QLabel>(vers, QStringLiteral("Vers_trb"), QString());
    QFont big = Vers_trb->font();
    big.setPointSize(16);
    big.setBold(true);
    big.setItalic(true);
    Vers_trb->setFont(big);

    // The mail forwarder: Outlook is 1, Outlook Express 0.
    Deri_opt =
        grid.put(new OptionGroup(Datos(), QStringLiteral("Deri_frm"), QStringLiteral("Derivador de Correo")), 6, 1);
    Deri_opt->add(QStringLiteral("Deri_trb_outl"), QStringLiteral("Outlook"), QStringLiteral("1"));
    Deri_opt->add(QStringLiteral("Deri_trb_expr"), QStringLiteral("Outlook Express"), QStringLiteral("0"));
    rec.bind(Deri_opt, QStringLiteral("corr_par_deri"));
    // Without it "Enviar" is refused on every workstation, and a new environment starts with it off.
    Corr_trb = rec.bind(Row_add<QCheckBox>(Deri_opt, QStringLiteral("Corr_trb"), QStringLiteral("Salida por eMail")),
                        QStringLiteral("corr_par"));

    QGroupBox* fond = grid.frame(QStringLiteral("Fond_frm"), QStringLiteral("Fondo de Ventana Principal"), 7, 1);
    const PictureField field = Imag_fld(fond, QStringLiteral("Fond_trb"), QStringLiteral("Fond_acc"), 300);
    Fond_trb = img.bind(field.picture, QStringLiteral("fond_pai"));
    Fond_acc = field.remove;
    Tips_ctl({{Fond_trb, QStringLiteral("Presione Doble Click para Seleccionar Imagen")},
              {Fond_acc, QStringLiteral("Eliminar Imagen")}});

    Tabi_ord({Sucu_cbx, Punt_cbx, List_cbx_vent, List_cbx_cost, List_cbx_cvnt, List_cbx_ccst, Cont_trb,
              Pres_trb, Plan_trb, Resp_trb,      Fevl_trb,      Fepr_trb,      Fecn_trb,      Fent_trb,
              Tart_cbx, Merc_cbx, Alma_cbx,      Mone_cbx,      Caja_cbx,      Corr_trb,      Fond_acc,
              Mint_trb, Herr_trb, Mens_trb,      Exit_trb});
    setEntry(Datos(), Sucu_cbx);
    connect(Sucu_cbx, &QComboBox::currentIndexChanged, this, [this] { Sucu_cli(); });
    Llen_mae(Sucu_cbx, QStringLiteral("SUCURSAL_PRIN"));
    for (QComboBox* c : {List_cbx_vent, List_cbx_cost, List_cbx_cvnt, List_cbx_ccst})
        Llen_mae(c, QStringLiteral("LISTPREC_PRIN"), QStringLiteral("<NINGUNA>"), true);
    Llen_mae(Merc_cbx, QStringLiteral("MERCADOS_PRIN"), QStringLiteral("<NINGUNO>"), true);
    Llen_mae(Alma_cbx, QStringLiteral("ALMACENE_PRIN"), QStringLiteral("<NINGUNO>"), true);
    Llen_mae(Mone_cbx, QStringLiteral("MONEDAS_PRIN"));
    Llen_mae(Caja_cbx, QStringLiteral("CAJAS_PRIN"), QStringLiteral("<NINGUNA>"), true);
    Llen_mae(Tart_cbx, QStringLiteral("TIPOARTI_PRIN"), QStringLiteral("<NINGUNO>"), false,
             QStringLiteral("area_tar = 'CON'"));

    // Connected after the form's own handling of the bar: by then a save has ended one way or
    // the other, and a save that did not commit gives the start form its parameters back.
    connect(Comm_bar(), &CommandBar::chosen, this, [this] {
        if (!before_)
            return;
        inicio() = *before_;
        par().Plan_par = planBefore_;
        before_.reset();
        if (inicio().startScreenChanged)
            inicio().startScreenChanged();
    });
    connect(this, &Form::confirmed, this, [this] {
        before_.reset();
        Fond_trb->setProperty("Tag", QString());
        Fond_trb->clear();
    });
    resize(760, 640);
}

// Choosing a branch lists its points of sale, keeping the one chosen when the branch has it.
void FrmPGEN::Sucu_cli()
{
    const QString before = Codi_cbx(Punt_cbx).text();
    Llen_mae(Punt_cbx, QStringLiteral("PUNTVENT_PRIN"), {}, false, QStringLiteral("sucu_pun = ") + Cods_cbx(Sucu_cbx));
    Sele_cbx(Punt_cbx, before);
}

void FrmPGEN::actionSet(const QString& action)
{
    if (action == Act::Abrir || action == Act::Ver)
        Carg_par();
}

// The general row into the window; without it the proposals of a new environment.
void FrmPGEN::Carg_par()
{
    const Recordset rs = Abre_rst(QStringLiteral("select [PARAMETR_PRIN].*, [PARAMETR_IMAG].fond_pai "
                                                 "from [PARAMETR_PRIN] left outer join [PARAMETR_IMAG] "
                                                 "on [PARAMETR_IMAG].usua_rgt=[PARAMETR_PRIN].usua_rgt")
                                  + GeneralRow);
    const bool row = rs.isOpen() && !rs.eof();
    // Without a row every column reads as Null: combos with a blank item show it, the others
    // show nothing, boxes are empty and switches off.
    rec.read(row ? &rs : nullptr);
    img.read(row ? &rs : nullptr);
    Cont_trb->setChecked(!row || rs.text(QStringLiteral("cont_par")) == QLatin1String("S"));
    // Outlook only when the row says 1; a Null reads as Outlook Express, as the start form's
    // switch reads it.
    if (Deri_opt->code() != QLatin1String("1"))
        Deri_opt->setCode(QStringLiteral("0"));
    Vers_trb->setText(row ? rs.text(QStringLiteral("vers_par")) : QString());
    if (!row) {
        // A new environment proposes the templates folder the session works with.
        Plan_trb->setText(par().Plan_par);
        const QString mask = QStringLiteral("########0.00");
        for (QLineEdit* box : {Fevl_trb, Fepr_trb, Fecn_trb})
            box->setText(mask);
        Fent_trb->setText(QStringLiteral("0000"));
    }
}

bool FrmPGEN::Vali_frm(const QString&)
{
    const bool branch = Cbx_req(Sucu_cbx);
    return Cbx_req(Punt_cbx) && branch;
}

QStringList FrmPGEN::confirmedActions() const { return {Act::Abrir}; }

bool FrmPGEN::Grab_frm(const QString& action)
{
    if (const QString why = rec.refusal(); !why.isEmpty())
        return refuse(why);
    if (Rspt_sql(QStringLiteral("select usua_rgt from [PARAMETR_PRIN]") + GeneralRow).isEmpty()
        && !Grab_sql(QStringLiteral("insert into [PARAMETR_PRIN] (usua_rgt) values (0)")))
        return false;
    // The picture row goes with the general row; one missing beside an existing general row is
    // made here too, so that a chosen picture always has its row.
    const QString imageRow = QStringLiteral(" where [PARAMETR_IMAG].usua_rgt=0");
    if (Rspt_sql(QStringLiteral("select usua_rgt from [PARAMETR_IMAG]") + imageRow).isEmpty()
        && !Grab_sql(QStringLiteral("insert into [PARAMETR_IMAG] (usua_rgt) values (0)")))
        return false;
    if (!Grab_rec(rec, action, GeneralRow)
        || !Grab_sql(QStringLiteral("update [PARAMETR_PRIN] set cont_par=%1")
                         .arg(Cont_trb->isChecked() ? QStringLiteral("'S'") : QStringLiteral("'N'"))
                     + GeneralRow)
        || !Grab_rec(img, action, imageRow))
        return false;

    // The session works with what was just stored (inside the save: the confirmation below
    // already follows the saved "Confirmación Exitosa").
    before_ = inicio();
    planBefore_ = par().Plan_par;
    Leer_par(0);
    return true;
}

} // namespace velmor
