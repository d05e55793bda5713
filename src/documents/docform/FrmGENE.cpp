/*
 * Builds the one form that serves every document area and feeds its controls' contents to the rest
 * of the program. The constructor lays out the key block, the pages and the sections, then
 * Load_end finishes the controls by looking them up by object name. The area code written into
 * Atcm_fij drives the rest: Area_chg loads its document types and reports, Area_cfg runs at the
 * first activation, and Area_def fills in its defaults at each change of action. Keys pass through
 * eventFilter to Deta_tec, and a confirmed word reaches Aceptacion_Gene. vista() copies the
 * controls into a DocumentView keyed by object name, so those names act as an interface shared
 * with the sections.
 */
#include "documents/docform/FrmGENE.h"

#include "admin/grantstree.h"
#include "documents/docform/documentsection.h"
#include "documents/docform/genelayout.h"
#include "documents/docform/logic/articlelines.h"
#include "documents/docform/logic/documentarea.h"
#include "documents/docform/logic/documentcolumns.h"
#include "documents/entitylookup.h"
#include "framework/actions.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/startparams.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"
#include "framework/widgetkind.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSizePolicy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>

namespace velmor {

// The form is the section's QObject parent and deletes it, so the pointers kept in sections_ need
// no deletion of their own.
DocumentSection::DocumentSection(FrmGENE& form) : QObject(&form), form_(form) {}

namespace {

// A hidden label used to hold a value by name; vista() still reports its text.
QLabel* carrier(QWidget* parent, const QString& name)
{
    auto* label = Ctrl_new<QLabel>(parent, name);
    label->hide();
    return label;
}

// The layout of the parameter frame: a caption written into one of its labels reaches it at once
// (the label's geometry is invalidated), which is how the form hears of the area written by an
// opener before anything else is done with it.
class ParameterLayout final : public QVBoxLayout {
public:
    explicit ParameterLayout(QWidget* parent) : QVBoxLayout(parent) {}
    // Empty while the form is being built; the constructor sets it as its last step.
    std::function<void()> changed;
    // Qt calls this for any change of geometry in the frame, not just for a new area code, so the
    // callback has to compare before it does any work.
    void invalidate() override
    {
        QVBoxLayout::invalidate();
        if (changed)
            changed();
    }
};

// The text of a control that holds one; nothing for the others (frames, plain buttons, lists).
std::optional<QString> controlText(const QWidget* w, WidgetKind kind)
{
    // No value and an empty text are different answers: vista() records an empty box as a field
    // but leaves out a control that gives nothing. The casts rely on the kind matching the
    // widget's class. A checkable button gives "1" or "0", and a combo gives what Codi_cbx finds,
    // not its caption.
    switch (kind) {
    case WidgetKind::LineEdit:
        return static_cast<const QLineEdit*>(w)->text();
    case WidgetKind::Label:
        return static_cast<const QLabel*>(w)->text();
    case WidgetKind::Combo:
        return Codi_cbx(static_cast<const QComboBox*>(w)).text();
    case WidgetKind::DateEdit:
        return static_cast<const QDateEdit*>(w)->date().toString(DateShape);
    case WidgetKind::TextEdit:
        return static_cast<const QTextEdit*>(w)->toPlainText();
    case WidgetKind::Check:
    case WidgetKind::Radio:
    case WidgetKind::Button:
        if (const auto* button = static_cast<const QAbstractButton*>(w); button->isCheckable())
            return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<QString> controlText(const QWidget* w) { return w ? controlText(w, widgetKind(w)) : std::nullopt; }

// A cell shown through a mask gives the exact value it keeps, any other its text.
QString cellText(QString text, const QVariant& value)
{
    // An item without a kept value has an invalid variant, whose type is not Decimal, so it falls
    // back to the text.
    return value.userType() == qMetaTypeId<Decimal>() ? value.value<Decimal>().toString() : text;
}

// Reads the top-level items; children of an item are not visited. With `exact` false the cells
// come as shown on screen.
docwriters::Rows treeRows(const QTreeWidget* list, bool exact)
{
    docwriters::Rows rows;
    rows.reserve(list->topLevelItemCount());
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        QStringList cells;
        cells.reserve(list->columnCount());
        for (int c = 0; c < list->columnCount(); ++c)
            cells << (exact ? cellText(item->text(c), item->data(c, CellRole::Value)) : item->text(c));
        rows << cells;
    }
    return rows;
}

docwriters::Rows gridRows(const QTableWidget* grid, bool exact)
{
    docwriters::Rows rows;
    const int count = grid->rowCount(), columns = grid->columnCount();
    rows.reserve(count);
    for (int r = 0; r < count; ++r) {
        QStringList cells;
        cells.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            const QTableWidgetItem* item = grid->item(r, c);
            // A cell never filled has no item; it still adds an empty string, so the later cells
            // keep their column numbers.
            cells << (!item ? QString() : exact ? cellText(item->text(), item->data(CellRole::Value)) : item->text());
        }
        rows << cells;
    }
    return rows;
}

QToolButton* imageIn(QGroupBox* frame, const QString& name, const QString& picture)
{
    rowLayout(frame);
    auto* b = Ctrl_new<QToolButton>(frame, name);
    b->setIcon(actionIcon(picture));
    b->setAutoRaise(true);
    return b;
}

} // namespace

// The order matters. Pages come before the sections, and Load_end comes after both because it
// finds their controls by name and creates the carriers no section has made. The area callback is
// set last, since Area_chg fills Txxx_cbx and the reports list.
FrmGENE::FrmGENE() : Form(QStringLiteral("FrmGENE"), QStringLiteral("FORMULARIO MULTIPROPÓSITO"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({Act::Nuevo, Act::Abrir, Act::Autorizar, Act::Ver, Act::Sep, Act::Anular, Act::Eliminar, Act::Sep,
              Act::Imprimir, Act::VistaPreliminar, Act::Enviar, Act::Exportar, Act::Sep, Act::Aceptar});
    // "Aceptar" confirms through the form's own procedure.
    disconnect(Comm_bar(), &CommandBar::chosen, this, nullptr);
    // With the base's own connection removed, a word from the bar reaches Comm_clk alone; left in
    // place, it would be handled twice.
    connect(Comm_bar(), &CommandBar::chosen, this, &FrmGENE::Comm_clk);

    QGroupBox* para = Fram_new(this, QStringLiteral("Para_frm"), QStringLiteral("Parámetros"));
    auto* parameters = new ParameterLayout(para);
    para->hide();
    Atcm_fij = carrier(para, QStringLiteral("Atcm_fij"));
    // Qt does not tell a layout about size changes of a hidden widget unless its policy retains
    // the size. Without this flag a code written into the hidden Atcm_fij would never reach
    // ParameterLayout::invalidate, and the area would wait for the form to be shown or activated.
    QSizePolicy keep = Atcm_fij->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    Atcm_fij->setSizePolicy(keep);
    Sucu_fij = carrier(para, QStringLiteral("Sucu_fij"));
    Pant_fij = carrier(para, QStringLiteral("Pant_fij"));
    Clav_fij_form = carrier(para, QStringLiteral("Clav_fij_form"));

    buildKeyBlock();

    Grid grid(Datos());
    Fech_trb = grid.field<QDateEdit>(QStringLiteral("Fech_trb"), QStringLiteral("Fecha"), {0, 0});
    Tota_trb_fren = grid.field<QLineEdit>(QStringLiteral("Tota_trb_fren"), QStringLiteral("Importe Total"), {0, 1});
    QFont big = Tota_trb_fren->font();
    big.setPointSize(12);
    Tota_trb_fren->setFont(big);
    Tota_trb_fren->setReadOnly(true);
    Tota_trb_fren->setAlignment(Qt::AlignRight);
    Detalle = grid.add<QTabWidget>(QStringLiteral("Detalle"), 1, 0, 1, 2);
    // The position is the page number used elsewhere: Detalle_page(3) is "Adicionales", and
    // Deta_tec and buildCarriers use the same numbers. Moving a caption means changing them too.
    const QStringList captions = {QStringLiteral("Artículos"), QStringLiteral("Valores / Aplicación"),
                                  QStringLiteral("Vencimientos"), QStringLiteral("Adicionales"),
                                  QStringLiteral("Contables")};
    for (int i = 0; i < captions.size(); ++i)
        Page_add(Detalle, QStringLiteral("Detalle_page(%1)").arg(i), captions[i]);
    Detalle_Adicional = Ctrl_new<QTabWidget>(Detalle_page(3), QStringLiteral("Detalle_Adicional"));
    Page_add(Detalle_Adicional, QStringLiteral("Adicional_page(0)"), QStringLiteral("Principales"));
    Page_add(Detalle_Adicional, QStringLiteral("Adicional_page(1)"),
             QStringLiteral("Detalles / Mensajería / Características"));
    grid.stretch(1);
    buildPrincipales();

    Info_frm = Body_new<QGroupBox>(QStringLiteral("Info_frm"), QStringLiteral("Informes Relacionados"));
    auto* info = new QHBoxLayout(Info_frm);
    Info_lvw = Ctrl_new<QTreeWidget>(Info_frm, QStringLiteral("Info_lvw"));
    // The area's reports stay when the form is cleared.
    Info_lvw->setProperty("Tag", QStringLiteral("FIJO"));
    auto* close = Ctrl_new<QPushButton>(Info_frm, QStringLiteral("Info_acc_nok"), QStringLiteral("X"));
    info->setAlignment(close, Qt::AlignTop);
    Info_frm->hide();
    connect(close, &QPushButton::clicked, Info_frm, &QWidget::hide);
    Dblc_lvw(Info_lvw, [this] { Info_ver(); });

    // The sections are cleared in this same order, by actionSet for a new document and after a
    // confirmation.
    for (auto* make : {Gene_head, Gene_arti, Gene_venc, Gene_valo, Gene_apli, Gene_cont, Gene_acep})
        sections_ << make(*this);
    // A confirmation ends with the form cleared, the sections' rows too.
    connect(this, &Form::confirmed, this, [this] {
        for (DocumentSection* section : sections_)
            section->clearDocument();
    });

    Load_end();
    // The area written by an opener loads its types and reports at once.
    parameters->changed = [this] {
        if (Atcm_fij->text() != loadedArea_)
            Area_chg();
    };
}

FrmGENE::~FrmGENE() = default;

// Next to the typed fields stand hidden boxes for keys. actionSet empties Enti_rgx and Comp_rgx
// for a new document, while Tcom_rgx gets the type's key from Area_def, together with the type's
// code in the combo.
void FrmGENE::buildKeyBlock()
{
    Grid key(Inicial_frm());
    QGroupBox* enti = key.frame(QStringLiteral("Enti_frm"), QStringLiteral("Entidad"), 0, 0);
    Tent_trb = Long_box(Row_add<QLineEdit>(enti, QStringLiteral("Tent_trb"), QString()),
                        QStringLiteral("ENTIDADE_PRIN"), QStringLiteral("tent_ent"));
    Enti_trb = Long_box(Row_add<QLineEdit>(enti, QStringLiteral("Enti_trb"), QString()),
                        QStringLiteral("ENTIDADE_PRIN"), QStringLiteral("enti_ent"));
    Nomb_trb_enti = Nomb_enti_box(Head_box(Row_add<QLineEdit>(enti, QStringLiteral("Nomb_trb_enti"), QString())));
    Nomb_trb_enti->setEnabled(false);
    Enti_rgx = Hide_box(enti, QStringLiteral("Enti_rgx"));
    imageIn(enti, QStringLiteral("Enti_acc"), QStringLiteral("Nuevo"));

    QGroupBox* tcom = key.frame(QStringLiteral("Tcom_frm"), QStringLiteral("Tipo de Comprobante"), 0, 1);
    Txxx_cbx = Ctrl_new<QComboBox>(tcom, QStringLiteral("Txxx_cbx"));
    rowLayout(tcom)->addWidget(Txxx_cbx);
    Txxx_cbx->setMinimumContentsLength(24);
    // The area's types are loaded after the first show: the box grows to the longest of them.
    Txxx_cbx->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Tcom_rgx = Hide_box(tcom, QStringLiteral("Tcom_rgx"));

    QGroupBox* emis = key.frame(QStringLiteral("Emis_frm"), QStringLiteral("Emis."), 0, 2);
    Emis_trb = Long_box(Row_add<QLineEdit>(emis, QStringLiteral("Emis_trb"), QString()),
                        QStringLiteral("COMPROBA_PRIN"), QStringLiteral("punt_com"));
    // Shown for the types numbered by point of issue.
    emis->hide();

    QGroupBox* nume = key.frame(QStringLiteral("Nume_frm"), QStringLiteral("Número"), 0, 3);
    Nume_trb = Long_box(Row_add<QLineEdit>(nume, QStringLiteral("Nume_trb"), QString()),
                        QStringLiteral("COMPROBA_PRIN"), QStringLiteral("nume_com"));
    Comp_rgx = Hide_box(nume, QStringLiteral("Comp_rgx"));
    key.stretch(0);
    // The entry is the entity's code and not its type, because Area_def has already written the
    // area's entity type into Tent_trb.
    setEntry(Inicial_frm(), Enti_trb);
}

// Most of these controls are not kept in members: they are reached by object name, from tabOrder,
// fixedCombos and vista() among others. A lookup that finds nothing is mostly passed over in
// silence, so a renamed control loses its tab position or its fill without any error.
void FrmGENE::buildPrincipales()
{
    QWidget* page = Adicional_page(0);
    Grid g(page);
    // Column 0: totals and the accepting scripts.
    QLineEdit* tota = g.field<QLineEdit>(QStringLiteral("Tota_trb"), QStringLiteral("Importe Total"), {0, 0});
    tota->setEnabled(false);
    tota->setAlignment(Qt::AlignRight);

    // Covers rows 1 to 3 of the column, which is why the next frame starts at row 4.
    QGroupBox* importes = g.frame(QStringLiteral("Importes"), QString(), 1, 0, 3, 1);
    Grid imp(importes);
    imp.field<QLineEdit>(QStringLiteral("Subt_trb"), QStringLiteral("Subtotal"), {0, 0})->setEnabled(false);
    QGroupBox* desc = imp.frame(QStringLiteral("Desc_frm"), QStringLiteral("Descuento"), 1, 0);
    // A percentage of six characters.
    Narr_box(Row_add<QLineEdit>(desc, QStringLiteral("Desc_trb_porc"), QString()), 6)->setAlignment(Qt::AlignRight);
    QLineEdit* descAmount = Row_add<QLineEdit>(desc, QStringLiteral("Desc_trb"), QString());
    descAmount->setEnabled(false);
    descAmount->setAlignment(Qt::AlignRight);
    QGroupBox* ccrd = imp.frame(QStringLiteral("Ccrd_frm"), QStringLiteral("Control de Sit. Credit."), 3, 0);
    auto* ccrdLabel = Ctrl_new<QLabel>(ccrd, QStringLiteral("Ccrd_lbl"));
    rowLayout(ccrd)->addWidget(ccrdLabel);
    imp.field<QLineEdit>(QStringLiteral("Punt_trb"), QStringLiteral("Eq.Pnt."), {4, 0})->setAlignment(Qt::AlignRight);

    QGroupBox* acep = g.frame(QStringLiteral("Acep_frm"), QStringLiteral("Procesos en la Aceptación"), 4, 0);
    // The type's scripts are shown as the accept reads them, never typed.
    for (const char* name : {"Proc_trb_cntr", "Proc_trb_inic", "Proc_trb_fina"}) {
        keepCase(Show_box(Row_add<QLineEdit>(acep, QLatin1String(name), QString())));
    }

    // Column 1: price list, warehouses, cash boxes, market, responsible, transport.
    QGroupBox* list = g.frame(QStringLiteral("List_frm"), QStringLiteral("Lista de Precios"), 0, 1);
    rowLayout(list)->addWidget(Ctrl_new<QComboBox>(list, QStringLiteral("List_cbx")));
    auto* lisc = Ctrl_new<QComboBox>(list, QStringLiteral("Lisc_cbx"));
    lisc->hide();
    rowLayout(list)->addWidget(Row_add<QCheckBox>(list, QStringLiteral("Prec_trb_Actu"), QStringLiteral("Act. Prec.")));

    QGroupBox* alma = g.frame(QStringLiteral("Alma_frm_prin"), QStringLiteral("Almacenes"), 1, 1);
    auto* almaRows = new QVBoxLayout(alma);
    Grid almp(alma);
    almp.add<QComboBox>(QStringLiteral("Almp_cbx"), 0, 0);
    almp.add<QComboBox>(QStringLiteral("Eexp_cbx"), 0, 1);
    QGroupBox* secu = Fram_new(alma, QStringLiteral("Alma_frm_secu"), QString());
    almaRows->addWidget(secu);
    for (const char* name : {"Alms_cbx", "Eexs_cbx"})
        rowLayout(secu)->addWidget(Ctrl_new<QComboBox>(secu, QLatin1String(name)));

    QGroupBox* caja = g.frame(QStringLiteral("Caja_frm_prin"), QStringLiteral("Cajas"), 2, 1);
    rowLayout(caja)->addWidget(Ctrl_new<QComboBox>(caja, QStringLiteral("Caja_cbx_prin")));
    QGroupBox* cajaSecu = Fram_new(caja, QStringLiteral("Caja_frm_secu"), QString());
    rowLayout(caja)->addWidget(cajaSecu);
    rowLayout(cajaSecu)->addWidget(Ctrl_new<QComboBox>(cajaSecu, QStringLiteral("Caja_cbx_secu")));

    g.field<QComboBox>(QStringLiteral("Merc_cbx"), QStringLiteral("Mercado"), {3, 1});
    g.field<QComboBox>(QStringLiteral("Resp_cbx"), QStringLiteral("Responsable"), {4, 1});
    g.field<QComboBox>(QStringLiteral("Tran_cbx"), QStringLiteral("Transporte"), {5, 1});

    // Column 2: the document's own data.
    g.field<QComboBox>(QStringLiteral("Ecmp_cbx"), QStringLiteral("Estado"), {0, 2});
    QGroupBox* usua = g.frame(QStringLiteral("Usua_frm"), QStringLiteral("Autor"), 1, 2);
    Row_add<QLineEdit>(usua, QStringLiteral("Auto_trb"), QString())->setEnabled(false);
    g.field<QLineEdit>(QStringLiteral("Clea_trb"), QStringLiteral("Clearing"), {2, 2})->setAlignment(Qt::AlignRight);
    QGroupBox* carp = g.frame(QStringLiteral("Carp_frm"), QStringLiteral("Carpeta"), 3, 2);
    // Eight characters of the folder's code are typed here.
    Narr_box(Row_add<QLineEdit>(carp, QStringLiteral("Carp_trb"), QString()), 8);
    Row_add<QLineEdit>(carp, QStringLiteral("Nomb_trb_carp"), QString())->setEnabled(false);
    g.field<QComboBox>(QStringLiteral("Prom_cbx"), QStringLiteral("Promoción"), {4, 2});
    // The free texts take no more than their columns hold.
    Long_box(g.field<QLineEdit>(QStringLiteral("Idtr_trb"), QStringLiteral("Identif. Tributaria"), {5, 2}),
             QStringLiteral("COMPROBA_DETA"), QStringLiteral("idtr_cod"));

    // Column 3: free texts, accesses and the lists of the document's relations.
    Long_box(g.field<QLineEdit>(QStringLiteral("Loca_trb"), QStringLiteral("Localizador"), {0, 3}),
             QStringLiteral("COMPROBA_PRIN"), QStringLiteral("loca_com"));
    Long_box(g.field<QLineEdit>(QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"), {1, 3}),
             QStringLiteral("COMPROBA_DETA"), QStringLiteral("obse_cod"));
    g.field<QLineEdit>(QStringLiteral("Fide_trb"), QStringLiteral("Tarj. Fidel."), {2, 3});
    QGroupBox* acce = g.frame(QStringLiteral("Acce_frm"), QStringLiteral("Accesos"), 3, 3);
    imageIn(acce, QStringLiteral("Acce_acc(0)"), QStringLiteral("Ver"));
    imageIn(acce, QStringLiteral("Acce_acc(1)"), QStringLiteral("Historico"));
    QGroupBox* core = g.frame(QStringLiteral("Core_frm"), QStringLiteral("Relac. Posteriores"), 4, 3);
    rowLayout(core)->addWidget(Ctrl_new<QTreeWidget>(core, QStringLiteral("Core_lvw")));
    QGroupBox* auth = g.frame(QStringLiteral("Auto_frm"), QStringLiteral("Autorizaciones"), 5, 3);
    rowLayout(auth)->addWidget(Ctrl_new<QTreeWidget>(auth, QStringLiteral("Auto_lvw")));
}

// Runs after the sections have been made, because it fills in what they left out. Run earlier, it
// would add a second control under a name a section is about to use, and findChild returns a
// single one of them.
void FrmGENE::buildCarriers()
{
    // What the document type sets for the modules: read by name, never shown. Those that stand
    // in a section's frame go there when the section made the frame and not the carrier.
    const auto carrierIn = [this](const char* frame, int page, const char* name) {
        // A control the section made itself wins; nothing is added beside it.
        if (findChild<QWidget*>(QLatin1String(name)))
            return;
        // The page number is a fallback: "Ccte_trb" goes into Cond_frm when that frame exists and
        // otherwise straight onto page 2.
        QWidget* parent = frame ? findChild<QWidget*>(QLatin1String(frame)) : nullptr;
        Hide_box(parent ? parent : Detalle_page(page), QLatin1String(name));
    };
    for (const char* name : {"Tart_trb", "Arti_trb", "Argt_trb", "Nomb_trb_arti", "Exis_trb", "Dife_trb_arti",
                             "Enti_trb_arti", "Rela_trb_obli"})
        carrierIn(nullptr, 0, name);
    // Whether the lines explode their articles' structure: a flag the lines tick.
    if (!findChild<QWidget*>(QStringLiteral("Estr_trb_arti")))
        Hide_box<QCheckBox>(Detalle_page(0), QStringLiteral("Estr_trb_arti"));
    carrierIn("Cond_frm", 2, "Ccte_trb");
    carrierIn("Valo_frm_comp", 1, "Tipo_trb_mval");
    carrierIn("Asie_frm", 4, "Cont_trb_infl");
}

namespace {

// The entry controls in the order Enter and Tab move through them.
QStringList tabOrder()
{
    // May name controls that no section has made; Load_end leaves those out, and the chain joins
    // their neighbours.
    QStringList names = {"Tent_trb", "Enti_trb", "Txxx_cbx", "Emis_trb", "Nume_trb", "Fech_trb", "Detalle"};
    // Members of a control array are named with their index in brackets, so "Apli_dat" with {0, 1}
    // gives "Apli_dat(0)" and "Apli_dat(1)". The same spelling must be used where the controls are
    // made.
    const auto array = [&names](const char* name, std::initializer_list<int> indexes) {
        for (int i : indexes)
            names << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
    };
    // Both ends are included: 0 to 2 gives three names.
    const auto range = [&names](const char* name, int from, int to) {
        for (int i = from; i <= to; ++i)
            names << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
    };
    range("Arti_dat", 0, 9);
    array("Arti_dat", {11, 13, 14, 17, 18});
    names << "Arti_hoj_traz"
          << "Arti_acc_ok"
          << "Arti_acc_nok"
          << "Arti_hoj_comp";
    range("Valo_dat_movi", 0, 2);
    range("Valo_dat", 0, 13);
    names << "Valo_acc_ok"
          << "Valo_acc_nok"
          << "Valo_lvw";
    array("Apli_dat", {0, 1, 2, 4, 5, 6, 7, 8});
    names << "Apli_acc_ok"
          << "Apli_acc_nok"
          << "Apli_lvw";
    // The order listed is the order of movement, not of the numbers: Rela_dat(7) is visited before
    // Rela_dat(6), and 3 is left out.
    array("Rela_dat", {0, 1, 2, 4, 5, 7, 6});
    names << "Rela_acc_ok"
          << "Rela_acc_nok"
          << "Rela_lvw";
    range("Vouc_dat", 0, 2);
    names << "Vouc_acc_ok"
          << "Vouc_acc_nok"
          << "Vouc_lvw"
          << "Cond_cbx"
          << "Venc_hoj";
    range("Vaco_dat_movi", 0, 1);
    range("Vaco_dat", 0, 13);
    names << "Vaco_acc_ok"
          << "Vaco_acc_nok"
          << "Vaco_lvw";
    names << "Idtr_trb"
          << "Obse_trb"
          << "Loca_trb"
          << "Fide_trb"
          << "List_cbx"
          << "Prec_trb_Actu"
          << "Merc_cbx"
          << "Almp_cbx"
          << "Alms_cbx"
          << "Resp_cbx"
          << "Tran_cbx"
          << "Carp_trb"
          << "Ecmp_cbx"
          << "Core_lvw"
          << "Desc_trb_porc"
          << "Mone_cbx"
          << "Pari_trb"
          << "Impu_dat_base"
          << "Impu_dat_porc"
          << "Impu_dat_dete"
          << "Impu_acc_ok"
          << "Impu_acc_nok"
          << "Impu_lvw"
          << "Tasi_trb"
          << "Fasi_trb"
          << "Afec_cbx"
          << "Ccnt_cbx"
          << "Refe_trb"
          << "Dasi_trb"
          << "Cuen_trb_tota"
          << "Cara_tab";
    return names;
}

// The tool tips that replace the default ones: a control, or a toolbar button as "bar/word".
const QList<QPair<const char*, const char*>>& tips()
{
    // The word after the slash is compared with the data of the bar's action, not with its
    // caption. The texts are UTF-8, accents included, and must be read back as such.
    static const QList<QPair<const char*, const char*>> list = {
        {"Arti_bar/Pegar", "Pegar Artículos de la Entidad"},
        {"Arti_bar/PegarExistencias", "Pegar Existencias de Almacén Principal"},
        {"Arti_bar/Ver", "Ver Detalles del Artículo"},
        {"Arti_bar/Bibliografia", "Consulta Puntual de Artículos"},
        {"Arti_hoj_comp", "Detalle de Artículos"},
        {"Valo_bar/Ver", "Ver Detalle de Movimientos del Valor"},
        {"Valo_lvw", "Detalle de Valores"},
        {"Apli_bar/Pegar", "Pegar (Carga Asistida)"},
        {"Rela_bar/Pegar", "Pegar (Carga Asistida)"},
        {"Rela_bar/PegarExistencias", "Pegar Limitado"},
        {"Vaco_bar/Ver", "Ver Detalle de Movimientos del Valor"},
        {"Vaco_lvw", "Detalle de Valores"},
        {"Info_lvw", "Doble Clic para Visualizar Informe"},
        {"Arti_acc_Cpnt", "Consulta Puntual de Artículos"},
        {"Arti_acc_estr", "Activar Ingreso Estructurado"},
    };
    return list;
}

// The fixed combos, the same for every area: filled from their master, or by their own statement
// (the conditions show their kind beside the name).
struct FixedCombo {
    const char* combo;
    // Null for a combo filled by its own statement. Each entry gives either a table or a
    // statement, and Arma_lst looks at the table first.
    const char* table;
    // Handed on to Llen_mae, so it has no effect on a combo with its own statement.
    bool byKey;
    // The caption handed to the fill for an entry meaning no value. Null also tells Arma_lst to
    // leave the combo with nothing chosen.
    const char* blank;
    const char* sql;
};
const QList<FixedCombo>& fixedCombos()
{
    // The statement writes the kind after the name: a condition named A of kind B reads "A  <B>",
    // and one without a kind "A  <>". The coalesce is needed because joining a null would make the
    // whole caption null.
    static const QList<FixedCombo> list = {
        {"Cond_cbx", nullptr, true, nullptr,
         "select cond_rgt,nomb_cnd||'  <'||coalesce(tipo_cnd,'')||'>' from [CONDPAGO_PRIN] "
         "where [CONDPAGO_PRIN].anul is Null order by [CONDPAGO_PRIN].nomb_cnd"},
        {"Merc_cbx", "MERCADOS_PRIN", true, nullptr, nullptr},
        {"Ecmp_cbx", "ESTACOMP_PRIN", true, "<NINGUNO>", nullptr},
        {"Resp_cbx", "RESPONSA_PRIN", false, nullptr, nullptr},
        {"Mone_cbx", "MONEDAS_PRIN", false, nullptr, nullptr},
    };
    return list;
}

// Leaves the combo with nothing chosen, as a fill without a code does.
void noChoice(QComboBox* combo)
{
    // Blocked so that code listening to the combo does not take this reset for a choice made by
    // the user.
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(-1);
}

} // namespace

// Finishes the controls once all of them exist. Lookups by name let this code serve controls built
// by the sections without knowing their classes; names that are not found are skipped here.
void FrmGENE::Load_end()
{
    buildCarriers();

    // Image buttons built by the sections take their pictures here.
    const QList<QPair<const char*, const char*>> pictures = {{"Arti_acc_Cpnt", "Bibliografia"},
                                                             {"Arti_acc_estr", "Estructura"},
                                                             {"Valo_acc_impo", "Pegar"},
                                                             {"Cuit_acc(0)", "Publicar"},
                                                             {"Cuit_acc(1)", "Publicar"}};
    for (const auto& [name, picture] : pictures)
        if (auto* b = findChild<QAbstractButton*>(QLatin1String(name)))
            b->setIcon(actionIcon(QLatin1String(picture)));
    if (auto* adic = findChild<QLabel*>(QStringLiteral("Adic_lbl"))) {
        QFont f = adic->font();
        f.setPointSize(11);
        adic->setFont(f);
    }

    // Collected in the listed order, since the list passed on is the tab order itself.
    QList<QWidget*> order;
    for (const QString& name : tabOrder())
        if (QWidget* w = findChild<QWidget*>(name))
            order << w;
    Tabi_ord(order);

    Arma_lst();

    for (const auto& [target, text] : tips()) {
        // "Arti_bar/Ver" has its slash at 8, so the first eight characters name the toolbar and
        // the text from 9 on, "Ver", is the action's word. Without a slash the whole text names a
        // control.
        const QString t = QLatin1String(target);
        const int slash = t.indexOf(QLatin1Char('/'));
        if (slash < 0) {
            if (QWidget* w = findChild<QWidget*>(t))
                w->setToolTip(QString::fromUtf8(text));
            continue;
        }
        if (auto* bar = findChild<QToolBar*>(t.left(slash)))
            for (QAction* a : bar->actions())
                if (a->data().toString() == t.mid(slash + 1))
                    a->setToolTip(QString::fromUtf8(text));
    }
    Data_evt();
}

// Headings come first: the columns narrowed further down are found by key, which needs the columns
// in place. The combos are filled at the end.
void FrmGENE::Arma_lst()
{
    if (auto* auth = findChild<QTreeWidget*>(QStringLiteral("Auto_lvw")))
        auth->setProperty("ImageList", Chic_ico());
    Sucu_fij->setText(inicio().Sucu_par);
    // The layout itself says whether its control is a table or a tree, and the lookup asks for
    // that class; a control of the other class under that name would not be found.
    for (const doccolumns::Layout& l : doccolumns::layouts) {
        const QString headings = QString::fromUtf8(l.headings);
        if (l.grid) {
            if (auto* grid = findChild<QTableWidget*>(QLatin1String(l.control)))
                Form_hoj(grid, headings);
        } else if (auto* list = findChild<QTreeWidget*>(QLatin1String(l.control))) {
            Cols_lvw(list, headings);
        }
    }
    // Columns shown only where they are used.
    Colw_hoj(findChild<QTableWidget*>(QStringLiteral("Arti_hoj_comp")), ArtiCol::Key, 0);
    // Width 0 hides a column without removing it, so the column numbers stay valid and vista()
    // still reads its cells.
    if (auto* rela = findChild<QTreeWidget*>(QStringLiteral("Rela_lvw")))
        for (const char* key : {"Clas.", "Imp. Base", "Imp. Determ."})
            Colw_lvw(rela, columnOfKey(rela, QLatin1String(key)), 0);
    for (const char* name : {"Valo_lvw", "Vaco_lvw"})
        if (auto* list = findChild<QTreeWidget*>(QLatin1String(name)))
            Colw_lvw(list, columnOfKey(list, QStringLiteral("T.E.")), 0);

    for (const FixedCombo& f : fixedCombos()) {
        // A combo its section filled already keeps that fill.
        auto* combo = findChild<QComboBox*>(QLatin1String(f.combo));
        // A stored query marks a combo as already filled; filling it again would replace the
        // section's own entries.
        if (!combo || !comboQuery(combo).isEmpty())
            continue;
        const QString blank = f.blank ? QLatin1String(f.blank) : QString();
        if (f.table)
            Llen_mae(combo, QLatin1String(f.table), blank, f.byKey);
        else
            Llen_cbx(combo, QString::fromUtf8(f.sql), QString(), blank);
        // Of the combos in the list this leaves out Ecmp_cbx, whose "<NINGUNO>" entry already
        // stands for no choice.
        if (!f.blank)
            noChoice(combo);
    }
}

// Reached from three sides: the parameter layout, the show event and the activation. loadedArea_
// makes the repeated calls harmless, so the types and reports are loaded once for each change of
// area, whichever side comes first.
void FrmGENE::Area_chg()
{
    const QString area = Atcm_fij->text();
    if (area == loadedArea_)
        return;
    // Set before the loading, so a call arriving while the combo or the reports are being filled
    // returns at once instead of starting again.
    loadedArea_ = area;
    Llen_cbx(Txxx_cbx, docarea::Tcom_sql(area), QString());
    // Area_def puts in the area's default type only while the combo has no code, so the fresh list
    // must start without a choice.
    noChoice(Txxx_cbx);
    Info_lst();
}

// The area is loaded before the base handles the show, so the form appears with its types in
// place.
void FrmGENE::showEvent(QShowEvent* e)
{
    Area_chg();
    Form::showEvent(e);
}

// Runs at each activation, but the configuration is done until it succeeds once. If Area_cfg
// returns with configured_ still false, the base is not told of the activation, and the next one
// tries again unless refused_ is set.
void FrmGENE::frameActivation(bool active)
{
    if (!active) {
        Form::frameActivation(false);
        return;
    }
    // Keeps an activation that arrives during the configuration from starting a second one, and a
    // refused form from trying again.
    if (configuring_ || refused_)
        return;
    Area_chg();
    if (!configured_) {
        // Area_cfg may end with the form destroyed. The guarded pointer turns null then, and it
        // has to be tested before configured_, which is a member of the form.
        QPointer<FrmGENE> self(this);
        Area_cfg();
        if (!self || !configured_)
            return;
    }
    Form::frameActivation(true);
}

// Acci_abm gets a copy, since it may rewrite the word it is given. A word it does not take starts
// the accept, which works with the form's current action() and not with the word.
void FrmGENE::Comm_clk(const QString& word)
{
    QString a = word;
    if (!Acci_abm(a))
        Aceptacion_Gene(action());
}

// For a new document, or no action, the saved keys and the sections' rows go first and the area's
// defaults follow, so the clearing cannot wipe them. With another action, such as "Abrir", the
// keys and rows stay and just Area_def runs.
void FrmGENE::actionSet(const QString& action)
{
    if (action == Act::Nuevo || action.isEmpty()) {
        // A new document has no saved key.
        for (QLineEdit* box : {Comp_rgx, Enti_rgx})
            box->clear();
        for (DocumentSection* section : sections_)
            section->clearDocument();
    }
    Area_def();
}

// Fills gaps and leaves choices alone. A disabled box keeps what it holds, and the type is set
// just when the combo has no code yet. The type's code, its key in Tcom_rgx and the visibility of
// the point of issue belong together, so they change in one block.
void FrmGENE::Area_def()
{
    const docarea::AreaDefaults d = docarea::Area_def(Atcm_fij->text());
    if (Tent_trb->isEnabled())
        Tent_trb->setText(d.entityType);
    if (Txxx_cbx->isEnabled() && Codi_cbx(Txxx_cbx).isEmpty()) {
        Sele_cbx(Txxx_cbx, d.typeCode);
        Tcom_rgx->setText(d.typeKey);
        findChild<QWidget*>(QStringLiteral("Emis_frm"))->setVisible(d.perPoint);
    }
    if (auto* entry = findChild<QWidget*>(QStringLiteral("Cuen_lvw")))
        entry->hide();
}

// Makes the field's leave handling run whether or not it has the keyboard. If it has, the focus
// moves to Situacion() and Qt sends the event itself. If not, a focus-out event is sent by hand
// and handled before this returns. A null field does nothing.
void FrmGENE::leave(QWidget* field)
{
    if (!field)
        return;
    if (QApplication::focusWidget() == field) {
        Situacion()->setFocus(Qt::TabFocusReason);
        return;
    }
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field, &out);
}

bool FrmGENE::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        QWidget* f = QApplication::focusWidget();
        // Qt offers an unaccepted key to the focused widget and then to its parents, and the
        // filter may see each step. Acting at the focused widget, or at the form when the focus
        // lies outside it, keeps one key press from running a command several times.
        const bool here = watched == f || (watched == this && (!f || !isAncestorOf(f)));
        if (here && Deta_tec(static_cast<QKeyEvent*>(e)))
            return true;
        // The date's keys are handled as an extra: the event still goes on to the base and the
        // box.
        if (watched == Fech_trb)
            Fech_tec(static_cast<QKeyEvent*>(e));
    }
    return Form::eventFilter(watched, e);
}

// True just when a panel was cancelled, which makes eventFilter swallow the key. The Ctrl commands
// run their action and still give false, so the key travels on.
bool FrmGENE::Deta_tec(const QKeyEvent* k)
{
    // Judged relative to the form, so a control on a page that is not the current one counts as
    // not visible, and so does one inside a hidden frame.
    const auto visible = [this](const char* name) {
        auto* w = findChild<QWidget*>(QLatin1String(name));
        return w && w->isVisibleTo(this) && !w->isHidden();
    };
    const auto click = [this](const char* name) {
        if (auto* b = findChild<QAbstractButton*>(QLatin1String(name)))
            b->click();
    };
    const auto run = [this](const char* bar, const QString& word) {
        if (auto* tools = findChild<QToolBar*>(QLatin1String(bar)))
            for (QAction* a : tools->actions())
                if (a->data().toString() == word && a->isEnabled()) {
                    a->trigger();
                    return;
                }
    };
    const int tab = Detalle->currentIndex();
    // The keypad flag is removed so that it does not spoil the exact comparison. Ctrl+Shift+N is
    // still no match for Ctrl+N.
    const auto mods = k->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier && Detalle->isEnabled()) {
        static const QHash<int, QString> words = {
            {Qt::Key_N, Act::Nuevo}, {Qt::Key_I, Act::Insertar}, {Qt::Key_A, Act::Abrir}, {Qt::Key_E, Act::Eliminar}};
        // A key outside the table gives an empty word, which leaves the block without effect.
        const QString word = words.value(k->key());
        if (!word.isEmpty()) {
            if (tab == 0)
                run("Arti_bar", word);
            else if (tab == 1 && word != Act::Insertar) {
                // The keys work on the list the keyboard is in, as its own keys do; an open panel
                // keeps them on its own list, whose bar it holds, so they never reach the other.
                const auto holds = [this, &visible](const char* frame) {
                    auto* w = findChild<QWidget*>(QLatin1String(frame));
                    QWidget* at = QApplication::focusWidget();
                    return visible(frame) && at && w->isAncestorOf(at);
                };
                if (visible("Valo_act"))
                    run("Valo_bar", word);
                else if (visible("Apli_act") || holds("Apli_frm_comp"))
                    run("Apli_bar", word);
                else if (visible("Valo_frm_comp"))
                    run("Valo_bar", word);
                else if (visible("Apli_frm_comp"))
                    run("Apli_bar", word);
            }
        }
    }
    if (k->key() != Qt::Key_Escape && k->key() != Qt::Key_F12)
        return false;
    // Ties an entry panel to the page it stands on and to the button that cancels it.
    struct Panel {
        int tab;
        const char* panel;
        const char* cancel;
    };
    // The order is the priority: the first visible panel of the current page is cancelled and the
    // search ends. If Arti_act and Egen_frm were both open, the first Escape would close Arti_act
    // and the next one Egen_frm.
    static const QList<Panel> panels = {{0, "Arti_act", "Arti_acc_nok"}, {0, "Egen_frm", "Egen_acc_nok"},
                                        {0, "Rela_act", "Rela_acc_nok"}, {0, "Vouc_act", "Vouc_acc_nok"},
                                        {1, "Valo_act", "Valo_acc_nok"}, {1, "Apli_act", "Apli_acc_nok"},
                                        {2, "Vaco_act", "Vaco_acc_nok"}};
    for (const Panel& p : panels)
        if (p.tab == tab && visible(p.panel)) {
            // Goes through the cancel button, so the key does whatever that button's click does.
            click(p.cancel);
            return true;
        }
    // No panel was open, so Escape or F12 keeps its usual meaning in the base.
    return false;
}

QWidget* FrmGENE::Detalle_page(int index) const { return Detalle->widget(index); }

QWidget* FrmGENE::Adicional_page(int index) const { return Detalle_Adicional->widget(index); }

// Takes the form's state in one walk. A control may give both a tag and a text, or a tag and rows.
// Later values replace earlier ones under the same name, so names have to be unique. `exact`
// affects the cells of lists alone: true gives the Decimal kept behind a masked cell, false the
// text shown.
DocumentView FrmGENE::vista(bool exact) const
{
    DocumentView view;
    // The action travels as a field under the bar's name, since the toolbar has no text of its own
    // to read.
    view.fields.insert(QStringLiteral("Comm_bar"), action());
    const QList<WalkedWidget> all = walkOf(this);
    view.fields.reserve(all.size());
    for (const auto& [w, kind, name] : all) {
        if (name.isEmpty())
            continue;
        // A tag is a dynamic property: asked by name, it is looked for among every declared
        // property of the class first, and most controls with dynamic properties have no tag.
        if (w->dynamicPropertyNames().contains(QByteArrayLiteral("Tag")))
            view.tags.insert(name, w->property("Tag").toString());
        // Tables and trees give no text, so they fall through to the rows; frames and plain
        // buttons end up in neither map.
        if (const std::optional<QString> text = controlText(w, kind))
            view.fields.insert(name, *text);
        else if (kind == WidgetKind::Table)
            view.lists.insert(name, gridRows(static_cast<const QTableWidget*>(w), exact));
        else if (kind == WidgetKind::Tree)
            view.lists.insert(name, treeRows(static_cast<const QTreeWidget*>(w), exact));
    }
    return view;
}

// Here the difference between no value and an empty one is dropped: a null pointer, a control
// without text and an empty box all give "".
QString Ctrl_txt(const QWidget* control) { return controlText(control).value_or(QString()); }

// A name the form does not have gives "", so a misspelt name looks like an empty field.
QString Ctrl_txt(const FrmGENE& form, const QString& name) { return Ctrl_txt(form.findChild<QWidget*>(name)); }

} // namespace velmor
