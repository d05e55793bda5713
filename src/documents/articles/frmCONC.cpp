/*
 * Lets the user read, enter, change and remove the articles the form calls "Concepto", across
 * eight tabs. Plain boxes are filled by Arti_crg and gathered by fields(), while larger parts are
 * sections in sections_, loaded, checked, saved and cleared in list order through one interface.
 * Arti_crg fills the hidden key box before it loads the sections, because context() takes the key
 * from there. Guar_frm asks the sections whether they can be saved; Grab_frm then stores the main
 * record and uses the key it returns for the detail rows, sections, scripts or removal. The combos
 * of the structured code are built from the database, with Cart_lbl and Cart_cbx kept in step by
 * index.
 */
#include "documents/articles/frmCONC.h"

#include "admin/dispatch.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "documents/articles/articleparties.h"
#include "documents/articles/articleprices.h"
#include "documents/articles/articlereplacements.h"
#include "documents/articles/logic/articlerecord.h"
#include "documents/characteristicstabs.h"
#include "documents/masters/doctypelookups.h"
#include "documents/recordsides.h"
#include "framework/FrmMDIS.h"
#include "framework/bajagen.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/lookups.h"
#include "framework/pictures.h"
#include "framework/required.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "lookups/FrmTDAT.h"
#include "lookups/masters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace velmor {

namespace {

const QString Kind = QStringLiteral("Concepto");

// A quantity as the quantity mask shows it; empty for none (and for zero).
QString quantity(const Recordset* row, const char* column)
{
    // A null row gives an empty text, so the same call that shows a quantity also blanks its box.
    return row ? Form_num(row->field(QLatin1String(column)), inicio().Fecn_par) : QString();
}

// A bare place in a tab for a part that lays its own frames out.
QWidget* holder(QWidget* place)
{
    // Gives the place a layout without margins, so that the part's frames line up with the
    // neighbouring ones, and returns the same widget for use inside a constructor call.
    auto* rows = new QVBoxLayout(place);
    rows->setContentsMargins(0, 0, 0, 0);
    return place;
}

} // namespace

// The order of construction matters: the pages come before the sections built on them, the
// sections before sections_, and sections_ before a code can be read, since Arti_crg walks that
// list.
frmCONC::frmCONC() : Form(QStringLiteral("frmCONC"), QStringLiteral("CONCEPTOS"))
{
    Arma_bar({Act::ABM});
    Arti_trb = Long_box(addCode(QStringLiteral("Arti_frm"), QStringLiteral("Arti_trb")),
                        QStringLiteral("ARTICULO_PRIN"), QStringLiteral("arti_art"));
    // Holds the key of the article on show, out of sight. Arti_crg fills it and context() reads it
    // as a number, which is 0 when the box is empty.
    Arti_rgx = Hide_box(Arti_trb->parentWidget(), QStringLiteral("Arti_rgx"));
    setLookup(Arti_trb, [this] { Busq_tec(KeyPlusMain, QStringLiteral("ARTI"), Arti_trb, QString()); });

    Grid grid(Datos());
    QGroupBox* nomb = grid.frame(QStringLiteral("Nomb_frm"), QStringLiteral("Descripción"), 0, 0);
    Nomb_trb = Long_box(addText(nomb, QStringLiteral("Nomb_trb"), QString()), QStringLiteral("ARTICULO_PRIN"),
                        QStringLiteral("nomb_art"));
    // The code and the name are read at the click, so the alerts window opens for the article then
    // on show.
    Aler_acc = Aler_img(nomb, [this] { Avis_vnt(QStringLiteral("ARTI"), Arti_trb->text(), Nomb_trb->text()); });
    besideRow(Nomb_trb)->addWidget(Aler_acc);
    Tart_cbx = addCombo(grid.frame(QStringLiteral("Tart_frm"), QStringLiteral("Tipo"), 0, 1),
                        QStringLiteral("Tart_cbx"), QString());
    Detalle = grid.add<QTabWidget>(QStringLiteral("Detalle"), 1, 0, 1, 2);
    grid.stretch(0);
    // The position of a caption is its tab's number. Pane_can goes by these numbers (2 suppliers
    // and customers, 3 prices, 4 replacements), as do the pages_ indexes below, so moving a
    // caption means changing those too.
    const char* const captions[] = {"Generales",
                                    "Ingeniería / Producción",
                                    "Compras / Ventas",
                                    "Precios / Existencias",
                                    "Reemplazos / Envases",
                                    "Perfiles / Características",
                                    "Mensajería / Detalles",
                                    "Codificación"};
    for (int i = 0; i < 8; ++i)
        pages_ << Page_add(Detalle, QStringLiteral("Detalle(%1)").arg(i), QString::fromUtf8(captions[i]));

    // ---- Generales ----
    Grid g0(pages_[0]);
    QGroupBox* pert = g0.frame(QStringLiteral("Pert_frm"), QStringLiteral("Pertenencia"), 0, 0, 1, 2);
    Fami_cbx = addCombo(pert, QStringLiteral("Fami_cbx"), QStringLiteral("Familia :"));
    Line_cbx = addCombo(pert, QStringLiteral("Line_cbx"), QStringLiteral("Línea :"));
    Gene_trb = Long_box(addText(pert, QStringLiteral("Gene_trb"), QStringLiteral("Genérico :")),
                        QStringLiteral("ARTICULO_PRIN"), QStringLiteral("arti_art"));
    Nomb_trb_gene = Show_box(addText(pert, QStringLiteral("Nomb_trb_gene"), QString()));
    QGroupBox* alte = g0.frame(QStringLiteral("Alte_frm"), QStringLiteral("Códigos Alternativos"), 0, 2);
    const char* const alternates[] = {"Principal :", "EAN 13 :", "ITF 14 :"};
    for (int i = 0; i < 3; ++i)
        Arti_trb_alte[i] =
            Long_box(addText(alte, QStringLiteral("Arti_trb_alte(%1)").arg(i), QString::fromUtf8(alternates[i])),
                     QStringLiteral("ARTICULO_PRIN"), QStringLiteral("alte_art"));
    Orig_cbx = addCombo(g0.frame(QStringLiteral("Orig_frm"), QStringLiteral("Origen"), 1, 0),
                        QStringLiteral("Orig_cbx"), QString());
    Unid_cbx = addCombo(g0.frame(QStringLiteral("Unid_frm"), QStringLiteral("Unidad de Medida"), 1, 1),
                        QStringLiteral("Unid_cbx"), QString());
    Eart_cbx = addCombo(g0.frame(QStringLiteral("Esta_frm"), QStringLiteral("Estado"), 1, 2),
                        QStringLiteral("Eart_cbx"), QString());
    Obse_trb = Long_box(addText(g0.frame(QStringLiteral("Obse_frm"), QStringLiteral("Observaciones"), 2, 0, 1, 2),
                                QStringLiteral("Obse_trb"), QString()),
                        QStringLiteral("ARTICULO_OBSE"), QStringLiteral("obse_aro"));
    QGroupBox* vali = g0.frame(QStringLiteral("Vali_frm"), QStringLiteral("Validez"), 2, 2);
    Vali_trb_inic = addDate(vali, QStringLiteral("Vali_trb_inic"), QStringLiteral("Desde :"));
    Vali_trb_fina = addDate(vali, QStringLiteral("Vali_trb_fina"), QStringLiteral("Hasta :"));
    Auto_trb = Show_box(addText(g0.frame(QStringLiteral("Usua_frm"), QStringLiteral("Autor"), 3, 0),
                                QStringLiteral("Auto_trb"), QString()));
    // A text here asks for the article to be renamed. It has no part in reading the article, and
    // Arti_ren turns it into a statement towards the end of the save.
    Nuev_trb = Long_box(addText(g0.frame(QStringLiteral("Nuev_frm"), QStringLiteral("Nuevo Código"), 3, 1),
                                QStringLiteral("Nuev_trb"), QString()),
                        QStringLiteral("ARTICULO_PRIN"), QStringLiteral("arti_art"));
    Ctim_cbx = addCombo(g0.frame(QStringLiteral("Ctim_frm"), QStringLiteral("Categoría Impositiva"), 3, 2),
                        QStringLiteral("Ctim_cbx"), QString());
    QGroupBox* cuen = g0.frame(QStringLiteral("Cuen_frm"), QStringLiteral("Cuentas Contables Asociadas"), 4, 0, 1, 3);
    const char* const accounts[] = {"Compras :", "Ventas :", "Costo de Ventas :"};
    // Position 0 is purchases, 1 sales and 2 cost of sales. Arti_crg restores the accounts and
    // their names in this order and fields() gathers them in it.
    for (int i = 0; i < 3; ++i) {
        Cuen_trb[i] = Long_box(addText(cuen, QStringLiteral("Cuen_trb(%1)").arg(i), QString::fromUtf8(accounts[i])),
                               QStringLiteral("CUENTAS_PRIN"), QStringLiteral("cuen_cta"));
        Nomb_trb_cuen[i] = Show_box(addText(cuen, QStringLiteral("Nomb_trb_cuen(%1)").arg(i), QString()));
        setMasterLookup(Cuen_trb[i], QStringLiteral("FCA"), QStringLiteral("CUEN"));
        connect(Cuen_trb[i], &QLineEdit::editingFinished, this, [this, i] {
            if (Cuen_trb[i]->isEnabled() && !atRest()) {
                const QString name = Cuen_fnc(Cuen_trb[i], QStringLiteral("('F','R')"), QStringLiteral("N"));
                // The answer "_" is no name to show, so the box beside the account is blanked for
                // it.
                Nomb_trb_cuen[i]->setText(name == QLatin1String("_") ? QString() : name);
            }
        });
    }
    g0.stretch(1);

    // ---- Ingeniería / Producción ----
    Grid g1(pages_[1]);
    QGroupBox* emis = g1.frame(QStringLiteral("Emis_frm"), QStringLiteral("Emisión"), 0, 0);
    Fech_trb_emis = Long_box(addText(emis, QStringLiteral("Fech_trb_emis"), QStringLiteral("Nº Emisión :")),
                             QStringLiteral("ARTICULO_INGE"), QStringLiteral("emis_ari"));
    Letr_trb = Long_box(addText(emis, QStringLiteral("Letr_trb"), QStringLiteral("Letra Cambio :")),
                        QStringLiteral("ARTICULO_INGE"), QStringLiteral("letr_ari"));
    Fech_trb_actu = Fech_box(addText(emis, QStringLiteral("Fech_trb_actu"), QStringLiteral("F.U.M. :")));
    Resp_trb = Long_box(addText(emis, QStringLiteral("Resp_trb"), QStringLiteral("Responsable :")),
                        QStringLiteral("ARTICULO_INGE"), QStringLiteral("resp_ari_estr"));
    Deta_trb_Inge = addText(g1.frame(QStringLiteral("Deta_frm_inge"), QStringLiteral("Indicaciones Especiales"), 0, 1),
                            QStringLiteral("Deta_trb_Inge"), QString());
    Anal_trb = addText(g1.frame(QStringLiteral("Anal_frm"), QStringLiteral("Controles y Análisis"), 1, 0),
                       QStringLiteral("Anal_trb"), QString());
    Ruta_trb = addText(g1.frame(QStringLiteral("Ruta_frm"), QStringLiteral("Ruta de Proceso"), 1, 1),
                       QStringLiteral("Ruta_trb"), QString());
    Vari_trb = addText(g1.frame(QStringLiteral("Vari_frm"), QStringLiteral("Variables de Proceso"), 2, 0),
                       QStringLiteral("Vari_trb"), QString());
    QGroupBox* acce = g1.frame(QStringLiteral("Acce_frm"), QStringLiteral("Accesos"), 2, 1);
    Estr_art = Row_add<QPushButton>(acce, QStringLiteral("Estr_art"), QStringLiteral("Estructura"));
    Ruta_art = Row_add<QPushButton>(acce, QStringLiteral("Ruta_art"), QStringLiteral("Hoja de Procesos"));
    connect(Estr_art, &QPushButton::clicked, this,
            [this] { Abre_acc(QStringLiteral("FrmESTR"), QStringLiteral("IAA"), false); });
    // The last argument makes Abre_acc also set the opened form's level combo to "1"; the
    // structure button passes false and leaves that combo alone.
    connect(Ruta_art, &QPushButton::clicked, this,
            [this] { Abre_acc(QStringLiteral("FrmRUTA"), QStringLiteral("IAC"), true); });
    QGroupBox* traz = g1.frame(QStringLiteral("Traz_frm"), QStringLiteral("Trazabilidad"), 3, 0, 1, 2);
    // The constructor installs the layout on traz, which then owns it, so the pointer need not be
    // kept.
    new QVBoxLayout(traz);
    Traz_trb = Ctrl_new<QCheckBox>(traz, QStringLiteral("Traz_trb"), QStringLiteral("Activa"));
    Traz_frm_acti =
        Fram_add(traz, QStringLiteral("Traz_frm_acti"), QStringLiteral("Ubicación Pred. de Respaldos"), Lay::None);
    Masc_trb = Long_box(addText(Traz_frm_acti, QStringLiteral("Masc_trb"), QStringLiteral("Máscara :")),
                        QStringLiteral("ARTICULO_DETA"), QStringLiteral("masc_ard_traz"));
    keepCase(Masc_trb);
    Nume_cbx_traz = addCombo(Traz_frm_acti, QStringLiteral("Nume_cbx_traz"), QStringLiteral("Numerador :"));
    Lote_trb = Long_box(addText(Traz_frm_acti, QStringLiteral("Lote_trb"), QStringLiteral("Lote :")),
                        QStringLiteral("ARTICULO_DETA"), QStringLiteral("lote_ard"));
    // The signal connected next fires on a change alone. The check box starts unchecked, so the
    // frame has to be hidden here to agree with it.
    Traz_frm_acti->hide();
    connect(Traz_trb, &QCheckBox::toggled, Traz_frm_acti, &QWidget::setVisible);
    g1.stretch(1);

    // ---- Compras / Ventas: the suppliers and customers are a section of their own ----
    Grid g2(pages_[2]);
    parties_ = new documents::ArticleParties(holder(g2.add<QWidget>(QStringLiteral("Rela_pnl"), 0, 0, 1, 2)));
    QGroupBox* mrp = g2.frame(QStringLiteral("Mrp1_frm"), QStringLiteral("MRP"), 1, 0);
    auto* mrpRows = new QVBoxLayout(mrp);
    // The codes are the stored numbers written as text: Arti_crg selects an option by them and
    // fields() turns the chosen one back into a number. Changing a code would change what stored
    // articles mean.
    Mrp1_frm_part = new OptionGroup(mrp, QStringLiteral("Mrp1_frm_part"), QStringLiteral("Participación"),
                                    {{"Mrp1_trb_Ning", "Ninguna", "0"},
                                     {"Mrp1_trb_Prog", "Program.", "1"},
                                     {"Mrp1_trb_Manu", "Manufac.", "2"},
                                     {"Mrp1_trb_Comp", "Comprad.", "3"}});
    mrpRows->addWidget(Mrp1_frm_part);
    auto* mrpBoxes = Fram_new(mrp, QStringLiteral("Mrp1_frm_dato"), QString());
    mrpRows->addWidget(mrpBoxes);
    // A percentage below a thousand and a lead time of five figures, fewer than their columns hold.
    Scom_trb = Narr_box(addText(mrpBoxes, QStringLiteral("Scom_trb"), QStringLiteral("% de Sobrecompra :")), 6);
    Lead_trb = Narr_box(addText(mrpBoxes, QStringLiteral("Lead_trb"), QStringLiteral("Lead Time :")), 5);
    connect(Scom_trb, &QLineEdit::editingFinished, this, [this] {
        LineField field(Scom_trb);
        // Whatever Vali_por returns is shown, an empty answer included.
        Scom_trb->setText(Vali_por(field));
    });
    QGroupBox* impo = g2.frame(QStringLiteral("Impo_frm"), QStringLiteral("Comercio Exterior"), 1, 1);
    Adua_trb = Long_box(addText(impo, QStringLiteral("Adua_trb"), QStringLiteral("Aduana Inter. :")),
                        QStringLiteral("ARTICULO_DETA"), QStringLiteral("adua_ard"));
    Desp_trb = Long_box(addText(impo, QStringLiteral("Desp_trb"), QStringLiteral("Nº Despacho :")),
                        QStringLiteral("ARTICULO_DETA"), QStringLiteral("desp_ard"));
    Pais_trb = Long_box(addText(impo, QStringLiteral("Pais_trb"), QStringLiteral("Pais de Origen :")),
                        QStringLiteral("ARTICULO_DETA"), QStringLiteral("pais_ard"));
    g2.stretch(1);

    // ---- Precios / Existencias: locations and prices are a section of their own ----
    Grid g3(pages_[3]);
    Mini_trb = Long_box(addText(g3.frame(QStringLiteral("Mini_frm"), QStringLiteral("Exist. Mínima"), 0, 0),
                                QStringLiteral("Mini_trb"), QString()),
                        QStringLiteral("ARTICULO_DETA"), QStringLiteral("mini_ard"));
    prices_ = new documents::ArticlePrices(holder(g3.add<QWidget>(QStringLiteral("Prec_pnl"), 1, 0)));
    g3.stretch(0);

    // ---- Reemplazos / Envases: replacements and packaging are a section of their own ----
    Grid g4(pages_[4]);
    // The section is built on its own bare widget, which keeps its frames apart from the weights
    // laid out below it on the same tab.
    replacements_ = new ArticleReplacements(holder(g4.add<QWidget>(QStringLiteral("Reem_pnl"), 0, 0)));
    QGroupBox* peso = g4.frame(QStringLiteral("Peso_frm"), QStringLiteral("Pesos"), 1, 0);
    Peso_trb_neto = Long_box(addText(peso, QStringLiteral("Peso_trb_neto"), QStringLiteral("Neto :")),
                             QStringLiteral("ARTICULO_DETA"), QStringLiteral("peso_ard_neto"));
    Peso_trb_brut = Long_box(addText(peso, QStringLiteral("Peso_trb_brut"), QStringLiteral("Bruto :")),
                             QStringLiteral("ARTICULO_DETA"), QStringLiteral("peso_ard_brut"));
    Cant_trb_enva = Long_box(addText(peso, QStringLiteral("Cant_trb_enva"), QStringLiteral("Cant. x Env. :")),
                             QStringLiteral("ARTICULO_DETA"), QStringLiteral("cant_ard_enva"));
    g4.stretch(0);

    // ---- Perfiles / Características ----
    Grid g5(pages_[5]);
    profiles_ = new documents::RecordProfiles(pages_[5], documents::RecordKind::Article);
    g5.put(profiles_->Perf_frm, 0, 0);
    characteristics_ = new documents::CharacteristicsTabs(holder(g5.add<QWidget>(QStringLiteral("Cara_pnl"), 0, 1)),
                                                          CharacteristicArea::Article);
    g5.stretch(1);

    // ---- Mensajería / Detalles: the notes are a section of their own ----
    Grid g6(pages_[6]);
    notes_ = new documents::RecordNotes(pages_[6], documents::RecordKind::Article);
    g6.put(notes_->Mens_frm, 0, 0, 1, 2);
    Deta_box = addText(g6.frame(QStringLiteral("Deta_frm"), QStringLiteral("Detalles"), 1, 0),
                       QStringLiteral("Deta_trb"), QString());
    QGroupBox* acep = g6.frame(QStringLiteral("Acep_frm"), QStringLiteral("Procesos en la Aceptación"), 2, 0);
    Proc_trb_inic = Show_box(addText(acep, QStringLiteral("Proc_trb_inic"), QStringLiteral("Inicial :")));
    Proc_trb_cntr = Show_box(addText(acep, QStringLiteral("Proc_trb_cntr"), QStringLiteral("Control :")));
    Proc_trb_fina = Show_box(addText(acep, QStringLiteral("Proc_trb_fina"), QStringLiteral("Final :")));
    // The picture is only shown: the article keeps none.
    const PictureField imag = Imag_fld(g6.frame(QStringLiteral("Imag_frm"), QStringLiteral("Imagen"), 1, 1, 2, 1),
                                       QStringLiteral("Imag_trb"), QStringLiteral("Imag_acc"), 100);
    Imag_trb = imag.picture;
    g6.stretch(0);

    // ---- Codificación ----
    Grid g7(pages_[7]);
    Cart_frm = g7.frame(QStringLiteral("Cart_frm"), QStringLiteral("Codificación Estructurada"), 0, 0);
    auto* cartBox = new QVBoxLayout(Cart_frm);
    // Must stay the first item of this box: Codi_crg_arti takes item 0 and casts it to a
    // QFormLayout without testing it.
    cartBox->addLayout(new QFormLayout);
    Grid prop(Cart_frm);
    Cart_trb_prop = Show_box(prop.add<QLineEdit>(QStringLiteral("Cart_trb_prop"), 0, 0));
    // Leaves the box out of the Tab order while a click can still enter it, for instance to copy
    // the proposed code.
    Cart_trb_prop->setFocusPolicy(Qt::ClickFocus);
    Cart_acc = prop.add<QToolButton>(QStringLiteral("Cart_acc"), 0, 1);
    Cart_acc->setIcon(actionIcon(Act::Actualizar));
    Cart_acc->setToolTip(QStringLiteral("Generar Código Estructurado"));
    connect(Cart_acc, &QToolButton::clicked, this, [this] { Cart_gen(); });
    g7.stretch(0);

    // The type's reports stand under the tabs, shown only when there are some.
    reports_ = new documents::RecordReports(Datos(), documents::RecordKind::Article);
    grid.put(reports_->Info_frm, 2, 0, 1, 2);
    // Goes before the sizing, which depends on how many combos there are. With four of them the
    // height asked for is 210 + 315 * 3 + 105 = 1260 twips.
    profiles_->Perf_crg(QStringLiteral("PRO"));
    // The pairs stand where the profiles place them: the frame is as large as they need.
    profiles_->Perf_frm->setMinimumSize(twipsToPx(4965),
                                        twipsToPx(210 + 315 * int(profiles_->Perf_cbx.size() - 1) + 105));
    // This is the order of loading, checking, saving and clearing. Grab_frm writes the structured
    // code straight after profiles_, so the characteristics have to stay behind it. Sections given
    // to addSection follow these.
    sections_ = {parties_, prices_, replacements_, profiles_, characteristics_, notes_, reports_};

    Llen_mae(Tart_cbx, QStringLiteral("TIPOARTI_PRIN"), {}, false, QStringLiteral("area_tar = 'CON'"));
    // Families are articles themselves, of the type 'FAM'. The combo lists them by key and name
    // and leaves out rows whose anul is set.
    Llen_cbx(Fami_cbx,
             QStringLiteral("select arti_rgx,nomb_art from [ARTICULO_VIEW] where [ARTICULO_VIEW].tart_tar='FAM' and "
                            "[ARTICULO_VIEW].anul is Null order by [ARTICULO_VIEW].nomb_art"),
             QString());
    Llen_mae(Line_cbx, QStringLiteral("LINEAS_PRIN"), {}, true);
    FrmTDAT::Llen_tdat(Orig_cbx, QStringLiteral("OAR"), QStringLiteral("<NINGUNO>"));
    FrmTDAT::Llen_tdat(Unid_cbx, QStringLiteral("UNI"));
    Llen_mae(Ctim_cbx, QStringLiteral("CATEIMPO_PRIN"), QStringLiteral("<NINGUNA>"), true,
             QStringLiteral("tcti_cti = 'A'"));
    Llen_mae(Nume_cbx_traz, QStringLiteral("NUMERADO_PRIN"), QStringLiteral("<NINGUNO>"), true);
    // Needs Cart_frm with its form layout, and Cart_trb_prop, to which the new combos are
    // connected.
    Codi_crg_arti();

    // Connected after the type combo has been filled, so that filling it does not run Tart_cam.
    connect(Tart_cbx, &QComboBox::currentIndexChanged, this, [this] { Tart_cam(); });
    setMasterLookup(Fami_cbx, QStringLiteral("XBK"));
    setMasterLookup(Line_cbx, QStringLiteral("XBL"));
    setMasterLookup(Eart_cbx, QStringLiteral("XBO"));
    setMasterLookup(Ctim_cbx, QStringLiteral("NCE"));
    setLookup(Gene_trb, [this] { Busq_tec(KeyPlusMain, QStringLiteral("ARTI"), Gene_trb, QStringLiteral("GEN")); });
    connect(Gene_trb, &QLineEdit::editingFinished, this, [this] {
        if (!Gene_trb->isEnabled() || atRest())
            return;
        // Normalised before the lookup, so that the name shown belongs to the very code that
        // fields() will gather.
        Gene_trb->setText(Norm_txt(Gene_trb->text()));
        const QString name = Arti_fnc(Gene_trb, QStringLiteral("GEN"), QStringLiteral("N"));
        Nomb_trb_gene->setText(name == QLatin1String("_") ? QString() : name);
    });
    // A code another article has is refused silently: the article keeps its own.
    connect(Nuev_trb, &QLineEdit::editingFinished, this, [this] {
        if (!Nuev_trb->text().trimmed().isEmpty() && Arti_exi(Nuev_trb->text()))
            Nuev_trb->clear();
    });

    CodeRead read;
    read.code = Arti_trb;
    read.kind = Kind;
    read.first = Nomb_trb;
    // The select goes by the code alone, because the type is a field of this form that Arti_crg
    // restores from the row.
    read.sql = [](const QString& code) {
        return QStringLiteral("select [ARTICULO_VIEW].* from [ARTICULO_VIEW] where [ARTICULO_VIEW].arti_art=%1")
            .arg(Lite_txt(code));
    };
    read.fill = [this](const Recordset* row) { Arti_crg(row); };
    setCodeRead(read);
    setEntry(Inicial_frm(), Arti_trb);
    connect(this, &Form::confirmed, this, [this] {
        // std::as_const keeps the range loop from detaching the QList, here and in the other loops
        // over these lists.
        for (documents::RecordSection* section : std::as_const(sections_))
            section->clearRecord();
    });
    Tips_ctl({{Aler_acc, QStringLiteral("Alertas al Usuario")},
              {Imag_trb, QStringLiteral("Presione Doble Click para Seleccionar Imagen")},
              {imag.remove, QStringLiteral("Eliminar Imagen")}});
    Sele_foc(Arti_trb);
    Sele_foc(Cart_trb_prop);
    Tabi_ord({Arti_trb,         Nomb_trb,         Tart_cbx,         Fami_cbx,      Line_cbx,      Gene_trb,
              Arti_trb_alte[0], Arti_trb_alte[1], Arti_trb_alte[2], Orig_cbx,      Unid_cbx,      Eart_cbx,
              Obse_trb,         Vali_trb_inic,    Vali_trb_fina,    Fech_trb_emis, Letr_trb,      Fech_trb_actu,
              Resp_trb,         Deta_trb_Inge,    Estr_art,         Ruta_art,      Traz_trb,      Masc_trb,
              Lote_trb,         Nume_cbx_traz,    Peso_trb_neto,    Peso_trb_brut, Cant_trb_enva, Adua_trb,
              Desp_trb,         Pais_trb,         Scom_trb,         Cuen_trb[0],   Cuen_trb[1],   Cuen_trb[2],
              Ctim_cbx});
    resize(820, 560);
}

// QList::value gives a null pointer for an index outside the eight tabs instead of failing, so a
// caller has to allow for null.
QWidget* frmCONC::page(int index) const { return pages_.value(index); }

// The list stores the bare pointer and deletes nothing, so the section has to live as long as the
// form may use it. One added while an article is on show is loaded at the next read.
void frmCONC::addSection(documents::RecordSection* section) { sections_ << section; }

void frmCONC::Codi_crg_arti()
{
    // Item 0 is the empty form layout that the constructor placed there for these rows.
    auto* rows = static_cast<QFormLayout*>(Cart_frm->layout()->itemAt(0)->layout());
    Recordset rs = Abre_rst(QStringLiteral("select [CODIARTI_PRIN].cart_rgt, [CODIARTI_PRIN].nomb_cda from "
                                           "[CODIARTI_PRIN] where [CODIARTI_PRIN].anul is Null order by "
                                           "[CODIARTI_PRIN].oexh_cda"));
    // If the select cannot be opened the loop does not start, and the article simply has no
    // structured parts to choose.
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        // The names count from 1 while the lists count from 0: "Cart_cbx(1)" is Cart_cbx[0].
        const int i = int(Cart_cbx.size()) + 1;
        auto* label = new QLabel(rs.text(1) + QStringLiteral(" :"), Cart_frm);
        label->setObjectName(QStringLiteral("Cart_lbl(%1)").arg(i));
        // The part's key travels on its label. Arti_crg finds the combo for a stored option
        // through it, and fields() pairs it with the option chosen.
        label->setProperty("Tag", rs.text(0));
        auto* combo = new QComboBox(Cart_frm);
        combo->setObjectName(QStringLiteral("Cart_cbx(%1)").arg(i));
        // Filled before the signal below is connected. The options are those of this one part, in
        // their display order and then by name.
        Llen_cbx(combo,
                 QStringLiteral("select caro_rgt,nomb_cdo from [CODIARTI_OPCI] where [CODIARTI_OPCI].cart_rgt=%1 and "
                                "[CODIARTI_OPCI].anul is Null order by [CODIARTI_OPCI].oexh_cdo, "
                                "[CODIARTI_OPCI].nomb_cdo")
                     .arg(Lite_rgt(rs.field(0))),
                 QString(), QStringLiteral("<NINGUNA>"));
        // A change in one part voids the proposal, so the code shown does not outlive the choice
        // it was generated from.
        connect(combo, &QComboBox::currentIndexChanged, Cart_trb_prop, &QLineEdit::clear);
        rows->addRow(label, combo);
        // Label and combo are appended together, which keeps equal indexes in both lists pointing
        // at the same part.
        Cart_lbl << label;
        Cart_cbx << combo;
    }
}

void frmCONC::Cart_gen()
{
    QList<int> options;
    // Gives Cart_pro one number per part in list order. A part whose code is no number contributes
    // 0 and keeps its place: options 12, none and 7 become 12, 0, 7.
    for (QComboBox* combo : std::as_const(Cart_cbx))
        options << Codi_cbx(combo).text().toInt();
    Cart_trb_prop->setText(Cart_pro(options));
}

// The states the new type allows: the one chosen stays when the type allows it.
void frmCONC::Tart_cam()
{
    const ComboCode type = Codi_cbx(Tart_cbx);
    // Called before the test for an empty type, so that the reports follow that choice too instead
    // of staying with the previous type.
    reports_->Info_crg(type.text());
    if (type.isEmpty())
        return;
    // Has to be taken before the combo is refilled, since that replaces its entries; Llen_cbx gets
    // it back as the entry to select.
    const QString state = Eart_cbx->currentIndex() < 0 ? QString() : Codi_cbx(Eart_cbx).text();
    // TIPOARTI_EART pairs types with states, so the joins leave the states linked to the chosen
    // type, less those whose anul is set.
    Llen_cbx(Eart_cbx,
             QStringLiteral("select [ESTAARTI_PRIN].eart_rgt,[ESTAARTI_PRIN].nomb_ear from ([ESTAARTI_PRIN] inner join "
                            "[TIPOARTI_EART] on [TIPOARTI_EART].eart_rgt=[ESTAARTI_PRIN].eart_rgt) inner join "
                            "[TIPOARTI_PRIN] on [TIPOARTI_PRIN].tart_rgt=[TIPOARTI_EART].tart_rgt where "
                            "[TIPOARTI_PRIN].tart_tar=%1 and [ESTAARTI_PRIN].anul is Null order by "
                            "[ESTAARTI_PRIN].nomb_ear")
                 .arg(Cods_cbx(Tart_cbx)),
             state, QStringLiteral("<NINGUNO>"));
}

void frmCONC::Abre_acc(const QString& formName, const QString& menuCode, bool sheet)
{
    // No form means there is nothing to fill or show, and the button does nothing more.
    Form* opened = newFormOrTell(formName, menuCode, this);
    if (!opened)
        return;
    // The other form is reached through the object names of its controls alone. One that it lacks
    // is passed over, so renaming a control there would quietly stop the hand-over.
    if (auto* type = opened->findChild<QComboBox*>(QStringLiteral("Tart_cbx")))
        Sele_cbx(type, Codi_cbx(Tart_cbx).text());
    if (auto* code = opened->findChild<QLineEdit*>(QStringLiteral("Arti_trb")))
        code->setText(Arti_trb->text());
    if (auto* level = opened->findChild<QComboBox*>(QStringLiteral("Nive_cbx")); level && sheet)
        Sele_cbx(level, QStringLiteral("1"));
    // Shown after its boxes are filled, and for viewing, so it opens on the article of this form.
    Most_frm(opened, menuCode, QString(), true, Act::Ver);
}

void frmCONC::actionSet(const QString& action)
{
    // Whether the alerts button shows depends on the action, so this runs on each change of it,
    // before the sections are dealt with.
    Aler_vis(Aler_acc, action);
    // The form was cleared for a new article or for no action: so are its sections.
    if (action.isEmpty() || action == Act::Nuevo)
        for (documents::RecordSection* section : std::as_const(sections_))
            section->clearRecord();
}

bool frmCONC::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        QWidget* focus = QApplication::focusWidget();
        // Qt offers an unaccepted key press to the parent widgets in turn, so the filter may meet
        // one press several times. It is taken at the focused widget, or at the form when the
        // focus lies outside it; otherwise one Esc could cancel more than one panel.
        const bool here = watched == focus || (watched == this && (!focus || !isAncestorOf(focus)));
        // Pane_can comes last because it acts: it must run for these two keys alone. When it
        // closes a panel the key is used up, and the base form does not see it.
        if (here && (key == Qt::Key_Escape || key == Qt::Key_F12) && Pane_can())
            return true;
    }
    return Form::eventFilter(watched, e);
}

bool frmCONC::Pane_can()
{
    // Just the panel of the tab in front is cancelled. The remaining tabs answer false, which lets
    // the key go on to the base form.
    switch (Detalle->currentIndex()) {
    case 2:
        return parties_->cancelPanel();
    case 3:
        return prices_->cancelPanel();
    case 4:
        return replacements_->cancelPanel();
    default:
        return false;
    }
}

void frmCONC::Arti_crg(const Recordset* row)
{
    // A null row yields an invalid QVariant for whichever column is asked, so one set of
    // statements shows an article and blanks the form.
    const auto value = [row](const char* column) { return row ? row->field(QLatin1String(column)) : QVariant(); };
    Arti_trb->setToolTip(row ? row->text(QStringLiteral("arti_rgx")) : QString());
    // Reset first, because an article may have options for some parts and not for others; the
    // untouched combos would otherwise keep the previous article's choice.
    for (QComboBox* combo : std::as_const(Cart_cbx))
        Sele_cbx(combo, QString());
    // The structured code chosen: each part's combo by the part its label stands for.
    Recordset codes = Abre_rst(QStringLiteral("select [ARTICULO_CODI].cart_rgt, [ARTICULO_CODI].caro_rgt from "
                                              "[ARTICULO_CODI] inner join [ARTICULO_PRIN] on "
                                              "[ARTICULO_PRIN].arti_rgt=[ARTICULO_CODI].arti_rgt where "
                                              "[ARTICULO_PRIN].arti_art=%1")
                                   .arg(Lite_txt(Arti_trb->text())));
    // A stored option is matched by its part's key, not by its position. One whose part has no
    // label, such as a part left out by the anul filter, is passed over.
    for (; codes.isOpen() && !codes.eof(); codes.moveNext())
        for (int i = 0; i < Cart_lbl.size(); ++i)
            if (Cart_lbl[i]->property("Tag").toString() == codes.text(0))
                Sele_cbx(Cart_cbx[i], codes.text(1));

    // A change of Tart_cbx runs Tart_cam, which refills Eart_cbx. Keep the type ahead of the state
    // in this list, or the state would be sought among those of the previous type.
    Rest_ctl(!row, {{Arti_rgx, value("arti_rgx")},
                    {Nomb_trb, value("nomb_art")},
                    {Tart_cbx, value("tart_tar")},
                    {Fami_cbx, value("arti_rgt_fami")},
                    {Line_cbx, value("line_rgt")},
                    {Gene_trb, value("arti_art_gene")},
                    {Nomb_trb_gene, value("nomb_art_gene")},
                    {Orig_cbx, value("orig_ard")},
                    {Unid_cbx, value("unid_ard")},
                    {Eart_cbx, value("eart_rgt")},
                    {Arti_trb_alte[0], value("alte_art")},
                    {Cuen_trb[0], value("cuen_cta_comp")},
                    {Cuen_trb[1], value("cuen_cta_vent")},
                    {Cuen_trb[2], value("cuen_cta_cost")},
                    {Nomb_trb_cuen[0], value("nomb_cta_comp")},
                    {Nomb_trb_cuen[1], value("nomb_cta_vent")},
                    {Nomb_trb_cuen[2], value("nomb_cta_cost")},
                    {Ctim_cbx, value("ctim_rgt")},
                    {Obse_trb, value("obse_aro")},
                    {Auto_trb, value("usua_usu")},
                    {Lead_trb, value("lead_ard")},
                    {Adua_trb, value("adua_ard")},
                    {Desp_trb, value("desp_ard")},
                    {Pais_trb, value("pais_ard")},
                    {Fech_trb_emis, value("emis_ari")},
                    {Letr_trb, value("letr_ari")},
                    {Resp_trb, value("resp_ari_estr")},
                    {Deta_trb_Inge, value("deta_ari")},
                    {Anal_trb, value("anal_ari")},
                    {Ruta_trb, value("ruta_ari")},
                    {Vari_trb, value("vari_ari")},
                    {Deta_box, value("deta_aro")},
                    {Traz_trb, value("traz_ard")},
                    {Masc_trb, value("masc_ard_traz")},
                    {Lote_trb, value("lote_ard")},
                    {Nume_cbx_traz, value("nume_rgt_traz")}});
    // Restored apart from the list above because the box needs the date in DateShape; an invalid
    // date leaves it blank.
    const QDate updated = value("fech_ari_actu").toDate();
    Fech_trb_actu->setText(updated.isValid() ? updated.toString(DateShape) : QString());
    Peso_trb_neto->setText(quantity(row, "peso_ard_neto"));
    Peso_trb_brut->setText(quantity(row, "peso_ard_brut"));
    Cant_trb_enva->setText(quantity(row, "cant_ard_enva"));
    Mini_trb->setText(quantity(row, "mini_ard"));
    const QVariant mrp = value("mrp1_ard");
    // Without a row or a stored value this selects "0", "Ninguna"; a stored 2 selects "2",
    // "Manufac.".
    Mrp1_frm_part->setCode(mrp.isNull() ? QStringLiteral("0") : QString::number(mrp.toInt()));
    const QVariant overbuy = value("scom_ard");
    // A null percentage stays blank, so it can be told from a stored zero, which the mask shows
    // with its two decimals.
    Scom_trb->setText(overbuy.isNull() ? QString() : formatNumber(Valr_dbl(overbuy), QStringLiteral("##0.00")));
    const QDate today = seams().now().date();
    const QDate from = value("vali_art_inic").toDate();
    const QDate until = value("vali_art_fina").toDate();
    // Without a valid stored date, validity runs from today to ten years after today.
    Vali_trb_inic->setDate(from.isValid() ? from : today);
    Vali_trb_fina->setDate(until.isValid() ? until : today.addYears(10));
    // A new code typed for the previous article must not rename this one.
    Nuev_trb->clear();

    // Built after Rest_ctl, because context() reads the key and the type from the boxes just
    // restored.
    const documents::RecordContext now = context(action());
    for (documents::RecordSection* section : std::as_const(sections_)) {
        section->loadRecord(now);
        // Follows the load, so that the state applies to what the section has just shown. Viewing
        // is the one action that locks the sections.
        section->setEditable(action() != Act::Ver);
    }
    // Another article known by this code is only told.
    Arti_fnc(Arti_trb, Codi_cbx(Tart_cbx).text(), QString());
    // Just an article that was found and opened for viewing is logged here.
    if (row && action() == Act::Ver)
        Agre_trb(this, Act::Ver, Deta_trb(Act::Ver));
}

documents::RecordContext frmCONC::context(const QString& action) const
{
    documents::RecordContext c;
    // The key is 0 when no article has been read, as for a new one. Grab_frm replaces it with the
    // stored key before it saves the sections.
    c.key = Arti_rgx->text().toInt();
    c.type = Codi_cbx(Tart_cbx).text();
    c.code = Arti_trb->text();
    c.action = action;
    c.process = process();
    return c;
}

bool frmCONC::Vali_frm(const QString&)
{
    // The checks are run into variables before they are joined. A chain of && would stop at the
    // first failure and leave the other faults unmarked.
    const bool code = !Arti_fnc(Arti_trb, Codi_cbx(Tart_cbx).text(), QString()).isEmpty();
    const bool type = Cbx_req(Tart_cbx);
    const bool line = !Line_cbx->isVisibleTo(this) || Cbx_req(Line_cbx, Line_cbx->currentIndex() >= 0);
    const bool family = !Fami_cbx->isVisibleTo(this) || Cbx_req(Fami_cbx, Fami_cbx->currentIndex() >= 0);
    return Text_req(Nomb_trb) && code && type && line && family;
}

// A section that cannot be saved as it stands has told why.
bool frmCONC::Guar_frm(const QString& action)
{
    // The other actions do not save the sections, so a section that could not be saved must not
    // stand in the way of a removal.
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    // Stops at the first section that objects, so the user is told of one problem at a time.
    for (documents::RecordSection* section : std::as_const(sections_))
        if (!section->checkRecord(context(action)).isEmpty())
            return false;
    return true;
}

QString frmCONC::Deta_trb(const QString&) const { return Arti_trb->text() + QStringLiteral(" - ") + Nomb_trb->text(); }

// Copies the boxes without judging them: quantities and percentages travel as the text shown, and
// Arti_why looks for reasons to refuse the result.
ArticleFields frmCONC::fields() const
{
    ArticleFields f;
    f.code = Arti_trb->text();
    f.type = Codi_cbx(Tart_cbx).text();
    f.name = Nomb_trb->text();
    f.ctim = Codi_cbx(Ctim_cbx).text();
    // Same order as the boxes: purchases, sales, cost of sales.
    for (int i = 0; i < 3; ++i)
        f.accounts[i] = Cuen_trb[i]->text();
    f.obse = Obse_trb->text();
    f.deta = Deta_box->text();
    f.mrp1 = Mrp1_frm_part->code().toInt();
    f.lead = Lead_trb->text();
    f.validFrom = Vali_trb_inic->date();
    f.validTo = Vali_trb_fina->date();
    f.state = Codi_cbx(Eart_cbx).text();
    f.alternate = Arti_trb_alte[0]->text();
    f.line = Codi_cbx(Line_cbx).text();
    f.family = Codi_cbx(Fami_cbx).text();
    f.generic = Gene_trb->text();
    f.origin = Codi_cbx(Orig_cbx).text();
    f.unit = Codi_cbx(Unid_cbx).text();
    f.weightNet = Peso_trb_neto->text();
    f.weightGross = Peso_trb_brut->text();
    f.perPackage = Cant_trb_enva->text();
    f.minimum = Mini_trb->text();
    f.traced = Traz_trb->isChecked();
    f.mask = Masc_trb->text();
    f.lot = Lote_trb->text();
    f.numerator = Codi_cbx(Nume_cbx_traz).text();
    f.customs = Adua_trb->text();
    f.dispatch = Desp_trb->text();
    f.country = Pais_trb->text();
    f.overbuy = Scom_trb->text();
    f.issue = Fech_trb_emis->text();
    f.letter = Letr_trb->text();
    f.updated = typedDate(Fech_trb_actu);
    f.responsible = Resp_trb->text();
    f.engineering = Deta_trb_Inge->text();
    f.analysis = Anal_trb->text();
    f.route = Ruta_trb->text();
    f.variables = Vari_trb->text();
    // Parts with nothing chosen are left out. Three parts with the options 12, none and 7 give two
    // pairs, each made of the part's key and its option.
    for (int i = 0; i < Cart_cbx.size(); ++i)
        if (const int option = Codi_cbx(Cart_cbx[i]).text().toInt(); option != 0)
            f.coding.append({Cart_lbl[i]->property("Tag").toInt(), option});
    f.newCode = Nuev_trb->text();
    return f;
}

bool frmCONC::Grab_frm(const QString& action)
{
    const bool writes = action == Act::Nuevo || action == Act::Abrir;
    // Taken once at the start, so the checks, the main record, the detail rows and the rename work
    // from the same values, whatever the scripts' boxes are given below.
    const ArticleFields f = fields();
    if (writes) {
        // Comes before anything is stored, so a refusal leaves the database as it was.
        if (const QString why = Arti_why(f); !why.isEmpty())
            return refuse(why);
    }
    // The script calls below take their text from these boxes, so they are refreshed from the type
    // before the first one runs.
    if (const ArticleTypeScripts scripts = Proc_tar(f.type); scripts.found) {
        Proc_trb_cntr->setText(scripts.control);
        Proc_trb_inic->setText(scripts.initial);
        Proc_trb_fina->setText(scripts.final);
    }
    // Another workstation may have stored the code since it was read.
    if (action == Act::Nuevo && Arti_exi(f.code))
        return refuse(Kind + QStringLiteral(" Existente !!"), MB::Exclamation);
    QStringList args = Arti_par(f, action, par().Urgt_par);
    // Runs for removals as well as for writes, since the scripts, the detail rows, the sections
    // and Arti_baj depend on the key it returns.
    const QString key = Ejec_ret(QStringLiteral("ARTICULO_ACTU"), args);
    // No key: the procedure failed (already told), or the article was deleted meanwhile.
    if (key.isEmpty())
        return action == Act::Nuevo ? false : refuse(Kind + QStringLiteral(" Inexistente !!"), MB::Exclamation);
    const QString keyLiteral = Lite_rgt(key);
    // An empty box counts as success, so a type without scripts does not stop the save. Otherwise
    // the text is run with the article's key worked into it by Proc_arti.
    const auto script = [&](const QLineEdit* box) {
        return box->text().trimmed().isEmpty() || Grab_sql(Proc_arti(box->text(), keyLiteral));
    };
    // The main record already exists at this point, while its details, sections or removal are
    // still to come.
    if (!script(Proc_trb_inic))
        return false;
    if (writes) {
        // The statements run in the order Arti_det lists them, and the first that fails ends the
        // save.
        for (const QString& sql : Arti_det(f, keyLiteral))
            if (!Grab_sql(sql))
                return false;
        // For a new article the hidden box holds no key yet, so the one just returned is put in
        // its place. The code is normalised as well, so the sections receive it in that form.
        documents::RecordContext now = context(action);
        now.key = key.toInt();
        now.code = Norm_txt(f.code);
        for (documents::RecordSection* section : std::as_const(sections_)) {
            // A section that returns false ends the save: the sections after it, the rename and
            // the final script are not run.
            if (!section->saveRecord(now))
                return false;
            // The structured code is written between the profiles and the characteristics.
            if (section == profiles_)
                for (const QString& sql : Arti_cod(f, keyLiteral))
                    if (!Grab_sql(sql))
                        return false;
        }
        // Comes after the sections, which were given the present code in the context. An empty
        // text from Arti_ren means that there is nothing to rename.
        if (const QString rename = Arti_ren(f, keyLiteral); !rename.isEmpty() && !Grab_sql(rename))
            return false;
    } else {
        const Baja done = Arti_baj(action, key);
        // A refusal brings a message to show; another failure just ends the save.
        if (done.refused())
            return refuse(done.message);
        if (!done.ok())
            return false;
    }
    // Runs last, when the sections and the rename, or the removal, are done. Its result is that of
    // the whole save.
    return script(Proc_trb_fina);
}

} // namespace velmor
