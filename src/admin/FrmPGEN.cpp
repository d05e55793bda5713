#include "admin/FrmPGEN.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/combos.h"
#include "framework/pictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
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
    const Recordset rs = Abre_rst(
        QStringLiteral("select [PARAMETR_PRIN].*, "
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
    Arma_bar({QStringLiteral("&Abrir"), QStringLiteral("&Ver"), QStringLiteral("|"), QStringLiteral("Ace&ptar")});

    auto* grid = new QGridLayout(Datos());
    const auto frame = [&](const QString& caption, int r, int c, int rows = 1) {
        auto* g = new QGroupBox(caption, Datos());
        grid->addWidget(g, r, c, rows, 1);
        return g;
    };
    QGroupBox* ubic = frame(QStringLiteral("Ubicación"), 0, 0);
    Sucu_cbx = addCombo(ubic, QStringLiteral("Sucu_cbx"), QStringLiteral("Sucursal :"));
    Punt_cbx = addCombo(ubic, QStringLiteral("Punt_cbx"), QStringLiteral("Pto. de Vta. :"));

    QGroupBox* omis = frame(QStringLiteral("Parámetros por Omisión"), 0, 1, 2);
    Tart_cbx = addCombo(omis, QStringLiteral("Tart_cbx"), QStringLiteral("Tipo de Artículo :"));
    Merc_cbx = addCombo(omis, QStringLiteral("Merc_cbx"), QStringLiteral("Mercado :"));
    Alma_cbx = addCombo(omis, QStringLiteral("Alma_cbx"), QStringLiteral("Almacén :"));
    Mone_cbx = addCombo(omis, QStringLiteral("Mone_cbx"), QStringLiteral("Moneda Local :"));
    Caja_cbx = addCombo(omis, QStringLiteral("Caja_cbx"), QStringLiteral("Caja :"));

    QGroupBox* list = frame(QStringLiteral("Listas de Precios por Omisión"), 1, 0);
    List_cbx_vent = addCombo(list, QStringLiteral("List_cbx_vent"), QStringLiteral("Ventas :"));
    List_cbx_cost = addCombo(list, QStringLiteral("List_cbx_cost"), QStringLiteral("Costos :"));
    QGroupBox* capt = frame(QStringLiteral("Listas para Capturas por Omisión"), 2, 0);
    List_cbx_cvnt = addCombo(capt, QStringLiteral("List_cbx_cvnt"), QStringLiteral("Ventas :"));
    List_cbx_ccst = addCombo(capt, QStringLiteral("List_cbx_ccst"), QStringLiteral("Costos :"));

    Cont_trb = addCheck(frame(QStringLiteral("Contable"), 2, 1), QStringLiteral("Cont_trb"), QStringLiteral("Activa"));
    Pres_trb = addText(frame(QStringLiteral("Texto de Presentación en Ventana Inicial"), 3, 0), QStringLiteral("Pres_trb"),
                       QString(), 64);
    // The folder boxes take any length; a text longer than its column is refused on saving.
    Plan_trb = addText(frame(QStringLiteral("Ubicación Pred. de Archivos"), 4, 0), QStringLiteral("Plan_trb"), QString());
    Resp_trb = addText(frame(QStringLiteral("Ubicación Pred. de Respaldos"), 5, 0), QStringLiteral("Resp_trb"), QString());

    QGroupBox* form = frame(QStringLiteral("Formatos Numéricos"), 3, 1, 2);
    Fevl_trb = addText(form, QStringLiteral("Fevl_trb"), QStringLiteral("Importes :"), 12);
    Fepr_trb = addText(form, QStringLiteral("Fepr_trb"), QStringLiteral("Precios :"), 12);
    Fecn_trb = addText(form, QStringLiteral("Fecn_trb"), QStringLiteral("Cantidades :"), 12);
    Fent_trb = addText(frame(QStringLiteral("Frmt. Ent."), 5, 1), QStringLiteral("Fent_trb"), QString(), 5);

    QGroupBox* vers = frame(QStringLiteral("Versión"), 6, 0);
    Vers_trb = new QLabel(vers);
    Vers_trb->setObjectName(QStringLiteral("Vers_trb"));
    QFont big = Vers_trb->font();
    big.setPointSize(16);
    big.setBold(true);
    big.setItalic(true);
    Vers_trb->setFont(big);
    (new QHBoxLayout(vers))->addWidget(Vers_trb);

    QGroupBox* deri = frame(QStringLiteral("Derivador de Correo"), 6, 1);
    Deri_trb_outl = new QRadioButton(QStringLiteral("Outlook"), deri);
    Deri_trb_outl->setObjectName(QStringLiteral("Deri_trb_outl"));
    Deri_trb_expr = new QRadioButton(QStringLiteral("Outlook Express"), deri);
    Deri_trb_expr->setObjectName(QStringLiteral("Deri_trb_expr"));
    auto* deriRow = new QHBoxLayout(deri);
    deriRow->addWidget(Deri_trb_outl);
    deriRow->addWidget(Deri_trb_expr);

    QGroupBox* pres = frame(QStringLiteral("Prestaciones"), 7, 0);
    Exit_trb = addCheck(pres, QStringLiteral("Exit_trb"), QStringLiteral("Confirmación Exitosa"));
    Mens_trb = addCheck(pres, QStringLiteral("Mens_trb"), QStringLiteral("Mensajería Corporativa"));
    Herr_trb = addCheck(pres, QStringLiteral("Herr_trb"), QStringLiteral("Caja de Herramientas"));
    Mint_trb = addCheck(pres, QStringLiteral("Mint_trb"), QStringLiteral("Menúes Interactivos"));

    QGroupBox* fond = frame(QStringLiteral("Fondo de Ventana Principal"), 7, 1);
    const PictureField field = Imag_fld(fond, QStringLiteral("Fond_trb"), QStringLiteral("Fond_acc"), 300);
    Fond_trb = field.picture;
    Fond_acc = field.remove;
    Tips_ctl({{Fond_trb, QStringLiteral("Presione Doble Click para Seleccionar Imagen")},
              {Fond_acc, QStringLiteral("Eliminar Imagen")}});

    Tabi_ord({Sucu_cbx, Punt_cbx, List_cbx_vent, List_cbx_cost, List_cbx_cvnt, List_cbx_ccst, Cont_trb, Pres_trb,
              Plan_trb, Resp_trb, Fevl_trb, Fepr_trb, Fecn_trb, Fent_trb, Tart_cbx, Merc_cbx, Alma_cbx, Mone_cbx,
              Caja_cbx, Fond_acc, Mint_trb, Herr_trb, Mens_trb, Exit_trb});
    setEntry(Datos(), Sucu_cbx);

    connect(Sucu_cbx, &QComboBox::currentIndexChanged, this, [this] { Sucu_cli(); });
    Llen_cbx(Sucu_cbx, QStringLiteral("select sucu_suc,nomb_suc from [SUCURSAL_PRIN] where [SUCURSAL_PRIN].anul is Null "
                                      "order by [SUCURSAL_PRIN].nomb_suc"),
             QString());
    const QString lists = QStringLiteral("select list_rgt,nomb_lis from [LISTPREC_PRIN] where [LISTPREC_PRIN].anul is Null "
                                         "order by [LISTPREC_PRIN].nomb_lis");
    for (QComboBox* c : {List_cbx_vent, List_cbx_cost, List_cbx_cvnt, List_cbx_ccst})
        Llen_cbx(c, lists, QString(), QStringLiteral("<NINGUNA>"));
    Llen_cbx(Merc_cbx, QStringLiteral("select merc_rgt,nomb_mer from [MERCADOS_PRIN] where [MERCADOS_PRIN].anul is Null "
                                      "order by [MERCADOS_PRIN].nomb_mer"),
             QString(), QStringLiteral("<NINGUNO>"));
    Llen_cbx(Alma_cbx, QStringLiteral("select alma_rgt,nomb_alm from [ALMACENE_PRIN] where [ALMACENE_PRIN].anul is Null "
                                      "order by [ALMACENE_PRIN].nomb_alm"),
             QString(), QStringLiteral("<NINGUNO>"));
    Llen_cbx(Mone_cbx, QStringLiteral("select mone_mon,nomb_mon from [MONEDAS_PRIN] where [MONEDAS_PRIN].anul is Null "
                                      "order by [MONEDAS_PRIN].nomb_mon"),
             QString());
    Llen_cbx(Caja_cbx, QStringLiteral("select caja_rgt,nomb_caj from [CAJAS_PRIN] where [CAJAS_PRIN].anul is Null "
                                      "order by [CAJAS_PRIN].nomb_caj"),
             QString(), QStringLiteral("<NINGUNA>"));
    Llen_cbx(Tart_cbx, QStringLiteral("select tart_tar,nomb_tar from [TIPOARTI_PRIN] where [TIPOARTI_PRIN].anul is Null "
                                      "and [TIPOARTI_PRIN].area_tar='CON' order by [TIPOARTI_PRIN].nomb_tar"),
             QString(), QStringLiteral("<NINGUNO>"));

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
    const QString before = Codi_cbx(Punt_cbx);
    Llen_cbx(Punt_cbx,
             QStringLiteral("select punt_pun,nomb_pun from [PUNTVENT_PRIN] where [PUNTVENT_PRIN].sucu_pun=")
                 + Cods_cbx(Sucu_cbx)
                 + QStringLiteral(" and [PUNTVENT_PRIN].anul is Null order by [PUNTVENT_PRIN].nomb_pun"),
             before);
    Sele_cbx(Punt_cbx, before);
}

void FrmPGEN::actionSet(const QString& action)
{
    if (action == QLatin1String("Abrir") || action == QLatin1String("Ver"))
        Carg_par();
}

// The general row into the window; without it the proposals of a new environment.
void FrmPGEN::Carg_par()
{
    const Recordset rs = Abre_rst(QStringLiteral("select [PARAMETR_PRIN].*, [PARAMETR_IMAG].fond_pai as imag_img "
                                                 "from [PARAMETR_PRIN] left outer join [PARAMETR_IMAG] "
                                                 "on [PARAMETR_IMAG].usua_rgt=[PARAMETR_PRIN].usua_rgt")
                                  + GeneralRow);
    const bool row = rs.isOpen() && !rs.eof();
    // Without a row every column reads as Null: combos with a blank item show it, the others
    // show nothing, boxes are empty and switches off.
    const auto v = [&](const char* column) { return row ? rs.field(QLatin1String(column)) : QVariant(); };
    Rest_ctl(false, {{Sucu_cbx, v("sucu_par")},
                     {Punt_cbx, v("punt_par")},
                     {List_cbx_vent, v("list_rgt_vent")},
                     {List_cbx_cost, v("list_rgt_cost")},
                     {List_cbx_cvnt, v("list_rgt_cvnt")},
                     {List_cbx_ccst, v("list_rgt_ccst")},
                     {Exit_trb, v("exit_par")},
                     {Mens_trb, v("mens_par")},
                     {Tart_cbx, v("tart_par")},
                     {Merc_cbx, v("merc_rgt")},
                     {Alma_cbx, v("alma_rgt")},
                     {Mone_cbx, v("mone_par")},
                     {Caja_cbx, v("caja_rgt")},
                     {Pres_trb, v("pres_par")},
                     {Resp_trb, v("resp_par")},
                     {Mint_trb, v("mint_par")},
                     {Herr_trb, v("herr_par")}});
    const auto text = [&](const char* column, const QString& proposal) {
        return row ? rs.text(QLatin1String(column)) : proposal;
    };
    Cont_trb->setChecked(text("cont_par", QStringLiteral("S")) == QLatin1String("S"));
    // A new environment proposes the templates folder the session works with.
    Plan_trb->setText(text("plan_par", par().Plan_par));
    // Outlook only when the row says 1; a Null reads as Outlook Express, as the start form's
    // switch reads it.
    const bool outlook = row && rs.field(QStringLiteral("corr_par_deri")).toInt() == 1;
    Deri_trb_outl->setChecked(outlook);
    Deri_trb_expr->setChecked(!outlook);
    const QString mask = QStringLiteral("########0.00");
    Fevl_trb->setText(text("fevl_par", mask));
    Fepr_trb->setText(text("fepr_par", mask));
    Fecn_trb->setText(text("fecn_par", mask));
    Fent_trb->setText(text("fent_par", QStringLiteral("0000")));
    Vers_trb->setText(text("vers_par", QString()));
    Fond_trb->setProperty("Tag", QString());
    Imag_crg(Fond_trb, row ? rs.field(QStringLiteral("imag_img")).toByteArray() : QByteArray());
}

bool FrmPGEN::Vali_frm(const QString&) { return !Codi_cbx(Sucu_cbx).isEmpty() && !Codi_cbx(Punt_cbx).isEmpty(); }

QStringList FrmPGEN::confirmedActions() const { return {QStringLiteral("Abrir")}; }

bool FrmPGEN::Grab_frm(const QString&)
{
    const struct {
        QLineEdit* box;
        int width;
        const char* caption;
    } widths[] = {{Pres_trb, 64, "El Texto de Presentación"}, {Plan_trb, 128, "La Ubicación Pred. de Archivos"},
                  {Resp_trb, 124, "La Ubicación Pred. de Respaldos"}, {Fevl_trb, 12, "El Formato de Importes"},
                  {Fepr_trb, 12, "El Formato de Precios"}, {Fecn_trb, 12, "El Formato de Cantidades"},
                  {Fent_trb, 5, "El Formato de Entidades"}};
    for (const auto& w : widths)
        if (w.box->text().size() > w.width)
            return refuse(QString::fromUtf8(w.caption) + QStringLiteral(" no Puede Tener Más de ")
                          + QString::number(w.width) + QStringLiteral(" Caracteres !!"));

    if (Rspt_sql(QStringLiteral("select usua_rgt from [PARAMETR_PRIN]") + GeneralRow).isEmpty()
        && !Grab_sql(QStringLiteral("insert into [PARAMETR_PRIN] (usua_rgt) values (0)")))
        return false;
    // The picture row goes with the general row; one missing beside an existing general row is
    // made here too, so that a chosen picture always has its row.
    if (Rspt_sql(QStringLiteral("select usua_rgt from [PARAMETR_IMAG] where [PARAMETR_IMAG].usua_rgt=0")).isEmpty()
        && !Grab_sql(QStringLiteral("insert into [PARAMETR_IMAG] (usua_rgt) values (0)")))
        return false;

    const auto blankNull = [](const QLineEdit* box) { return Lite_txt(box->text()); };
    const QString set =
        QStringLiteral("update [PARAMETR_PRIN] set sucu_par=%1, punt_par=%2, tart_par=%3, merc_rgt=%4, alma_rgt=%5, "
                       "caja_rgt=%6, list_rgt_vent=%7, list_rgt_cost=%8, list_rgt_cvnt=%9, ")
            .arg(Cods_cbx(Sucu_cbx), Cods_cbx(Punt_cbx), Cods_cbx(Tart_cbx), Codn_cbx(Merc_cbx), Codn_cbx(Alma_cbx),
                 Codn_cbx(Caja_cbx), Codn_cbx(List_cbx_vent), Codn_cbx(List_cbx_cost), Codn_cbx(List_cbx_cvnt))
        + QStringLiteral("list_rgt_ccst=%1, cont_par=%2, mone_par=%3, plan_par=%4, resp_par=%5, fent_par=%6, "
                         "fevl_par=%7, fepr_par=%8, fecn_par=%9, ")
              .arg(Codn_cbx(List_cbx_ccst), Cont_trb->isChecked() ? QStringLiteral("'S'") : QStringLiteral("'N'"),
                   Cods_cbx(Mone_cbx), blankNull(Plan_trb), blankNull(Resp_trb), blankNull(Fent_trb),
                   blankNull(Fevl_trb), blankNull(Fepr_trb), blankNull(Fecn_trb))
        + QStringLiteral("pres_par=%1, corr_par_deri=%2, exit_par=%3, mens_par=%4, mint_par=%5, herr_par=%6, ")
              .arg(blankNull(Pres_trb), Deri_trb_expr->isChecked() ? QStringLiteral("0") : QStringLiteral("1"),
                   Exit_trb->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                   Mens_trb->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                   Mint_trb->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                   Herr_trb->isChecked() ? QStringLiteral("1") : QStringLiteral("0"))
        + Alta_sql() + GeneralRow;
    if (!Grab_sql(set))
        return false;

    QString refusal;
    if (!Grab_img(Fond_trb, QStringLiteral("update [PARAMETR_IMAG] set fond_pai=$1 where [PARAMETR_IMAG].usua_rgt=0"),
                  &refusal))
        return refusal.isEmpty() ? false : refuse(refusal);

    // The session works with what was just stored (inside the save: the confirmation below
    // already follows the saved "Confirmación Exitosa").
    before_ = inicio();
    planBefore_ = par().Plan_par;
    Leer_par(0);
    return true;
}

} // namespace velmor
