/*
 * Builds the accounting entry form and drives what depends on its opening, its mode and the focus.
 * The constructor creates the header, the lines, the related entries and the additional data, and
 * fills the combos before it listens to the currency. The area letter waits in a hidden label, and
 * Aasi_act turns it into the title, the visible parts and the list of types when the form is
 * shown. From then on eventFilter runs the checks and lookups as the user leaves a box or presses
 * a key. The key of the entry is not stored: entryKey works it out from the boxes at each call.
 */
#include "accounting/FrmASIE.h"

#include "accounting/FrmCCNT.h"
#include "accounting/entrycells.h"
#include "accounting/logic/entrychecks.h"
#include "accounting/logic/entrysave.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/panels.h"
#include "framework/sheet.h"
#include "framework/startparams.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"
#include "lookups/FrmCARP.h"
#include "lookups/accountlookup.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>

namespace velmor {

using namespace accounting;
using namespace entrycells;

namespace {

const QString EntryCancelled = QStringLiteral("El Asiento Está Anulado, No es Posible Modificarlo !!");

// Fills a heading with blanks up to the width, which gives the column its room: "Debe" with 17 is
// four letters and 13 blanks. A heading longer than the width is not cut. The text is read as
// UTF-8, so accents survive.
QString pad(const char* heading, int width)
{
    return QString::fromUtf8(heading).leftJustified(width, QLatin1Char(' '));
}

// Columns of the lines grid, parted by "|", with "<" or ">" in front for the alignment. The first
// six stand in the order of the boxes of Cuen_dat; the last three, original amount, currency and
// rate, have no box in the panel.
QString Lines()
{
    return QStringLiteral("<") + pad("Cuenta", 16) + QStringLiteral("|<") + pad("Ctr.Cnt.", 8) + QStringLiteral("|<")
           + pad("Nombre", 91) + QStringLiteral("|>") + pad("Debe", 17) + QStringLiteral("|>") + pad("Haber", 16)
           + QStringLiteral("|<") + pad("Detalle Adicional", 65) + QStringLiteral("|>") + pad("Importe Orig.", 13)
           + QStringLiteral("|<") + pad("Mon.", 4) + QStringLiteral("|>") + pad("Paridad", 15);
}

// Columns of the related entries, in the same order as the five boxes of Rela_dat; change the two
// together.
QString Relations()
{
    return QStringLiteral("<") + pad("Tipo", 5) + QStringLiteral("|<") + pad("Asiento", 12) + QStringLiteral("|<")
           + pad("Fecha", 16) + QStringLiteral("|<") + pad("Referencia", 55) + QStringLiteral("|<")
           + pad("Detalle", 63);
}

// What an area letter stands for: the window title and the code of the entry type proposed for it.
// Both are empty for an unknown letter.
struct Area {
    QString title, type;
};

// The letter must match exactly, in upper case: "P" gives the budget title and "PRE". Any other
// text, the empty one included, gives an empty Area, for which Aasi_act puts the general title.
Area areaOf(const QString& letter)
{
    if (letter == QLatin1String("D"))
        return {QStringLiteral("ASIENTOS DE DIARIO"), QStringLiteral("DIA")};
    if (letter == QLatin1String("P"))
        return {QStringLiteral("ASIENTOS DE PRESUPUESTO"), QStringLiteral("PRE")};
    if (letter == QLatin1String("R"))
        return {QStringLiteral("ASIENTOS RESUMEN"), QStringLiteral("RES")};
    return {};
}

} // namespace

FrmASIE::FrmASIE() : Form(QStringLiteral("FrmASIE"), QStringLiteral("ASIENTOS CONTABLES"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({Act::Nuevo, Act::Abrir, Act::Ver, Act::Sep, Act::Anular, Act::Eliminar, Act::Sep, Act::Imprimir, Act::Sep,
              Act::Aceptar});

    // Never seen by the user: these two labels carry state. Aasi_fij holds the area letter, and in
    // its "Tag" property the letter of a new opening; Sucu_fij holds the branch that entryKey
    // reads.
    QGroupBox* para = Fram_add(this, QStringLiteral("Para_frm"), QString(), Lay::Row);
    Aasi_fij = Row_add<QLabel>(para, QStringLiteral("Aasi_fij"), QString());
    Sucu_fij = Row_add<QLabel>(para, QStringLiteral("Sucu_fij"), QString());
    para->hide();
    addToBody(para);

    Grid head(Inicial_frm());
    Tasi_cbx = head.field<QComboBox>(QStringLiteral("Tasi_cbx"), QStringLiteral("Tipo de Asiento"), {0, 0});
    Nume_trb = head.field<QLineEdit>(QStringLiteral("Nume_trb"), QStringLiteral("Número"), {0, 1});
    Long_box(Nume_trb, QStringLiteral("ASIENTOS_PRIN"), QStringLiteral("nume_asi"));
    Nume_trb->setAlignment(Qt::AlignRight);
    head.stretch(0);
    setEntry(Inicial_frm(), Tasi_cbx);

    Grid grid(Datos());
    Merc_cbx = grid.field<QComboBox>(QStringLiteral("Merc_cbx"), QStringLiteral("Mercado"), {0, 0});
    Afec_cbx = grid.field<QComboBox>(QStringLiteral("Afec_cbx"), QStringLiteral("Afectación"), {0, 1});
    Fech_trb = grid.field<QDateEdit>(QStringLiteral("Fech_trb"), QStringLiteral("Fecha"), {0, 2});
    Peri_frm = grid.frame(QStringLiteral("Peri_frm"), QStringLiteral("Alcance"), 1, 0, 1, 3, Lay::Row);
    Fini_trb = Fech_box(addText(Peri_frm, QStringLiteral("Fini_trb"), QStringLiteral("Desde :")));
    Ffin_trb = Fech_box(addText(Peri_frm, QStringLiteral("Ffin_trb"), QStringLiteral("Hasta :")));
    Tasr_cbx = addCombo(Peri_frm, QStringLiteral("Tasr_cbx"), QStringLiteral("Tipo Base :"));
    // Leaving this combo runs Resu_arm from eventFilter. Its frame stays hidden until Aasi_act
    // finds the area "R".
    Tasr_cbx->installEventFilter(this);
    Peri_frm->hide();
    QGroupBox* refe =
        grid.frame(QStringLiteral("Refe_frm"), QStringLiteral("Referencia / Detalle"), 2, 0, 1, 2, Lay::Row);
    Refe_trb = Long_box(Ctrl_new<QLineEdit>(refe, QStringLiteral("Refe_trb")), QStringLiteral("ASIENTOS_DETA"),
                        QStringLiteral("refe_asd"));
    Deti_trb = Long_box(Ctrl_new<QLineEdit>(refe, QStringLiteral("Deti_trb")), QStringLiteral("ASIENTOS_DETA"),
                        QStringLiteral("deta_asd"));
    QGroupBox* dife = grid.frame(QStringLiteral("Impo_frm"), QString(), 2, 2, 1, 1, Lay::Rows);
    Impo_trb = Show_box(addText(dife, QStringLiteral("Impo_trb"), QStringLiteral("Dif. Db.-Hb. :")));
    Impo_trb->setAlignment(Qt::AlignRight);

    // The order in which the pages are added matters: eventFilter takes index 0 for the lines and
    // index 1 for the related entries when Escape or F12 closes a panel.
    Detalle = grid.add<QTabWidget>(QStringLiteral("Detalle"), 3, 0, 1, 3);
    grid.stretchRow(3);
    grid.stretch(0);

    // The lines.
    QWidget* lines = Page_add(Detalle, QStringLiteral("Cuen_tab"), QStringLiteral("Detalle de &Cuentas Contables"));
    // The bar hands the word of the pressed button to Cuen_cmd, which serves all of its buttons.
    Cuen_bar = Tool_new(lines, QStringLiteral("Cuen_bar"),
                        {Act::Nuevo, Act::Abrir, Act::Eliminar, Act::Sep, Act::GuardarExcel, Act::PegarExcel, Act::Sep,
                         Act::Ver, Act::VerComprobante, Act::Sep, Act::PegarExistencias, Act::Pegar, Act::CerrarAbrir},
                        [this](const QString& word) { Cuen_cmd(word); });
    Cier_trb = Ctrl_new<QCheckBox>(lines, QStringLiteral("Cier_trb"), QStringLiteral("Cierre y Apertura"));
    Asmo_frm = Fram_add(lines, QStringLiteral("Asmo_frm"), QStringLiteral("Pegado de Asiento Modelo"), Lay::Row);
    Asmo_cbx = Ctrl_lay<QComboBox>(static_cast<QBoxLayout*>(rowLayout(Asmo_frm)), QStringLiteral("Asmo_cbx"), 1);
    Asmo_acc_ok = Row_add<QPushButton>(Asmo_frm, QStringLiteral("Asmo_acc_ok"), QStringLiteral(" V"));
    Asmo_acc_nok = Row_add<QPushButton>(Asmo_frm, QStringLiteral("Asmo_acc_nok"), QStringLiteral("X"));
    Asmo_frm->hide();
    connect(Asmo_acc_ok, &QPushButton::clicked, this, [this] { Asmo_ok(); });
    connect(Asmo_acc_nok, &QPushButton::clicked, this, [this] { Asmo_fin(); });
    Cuen_act = Fram_add(lines, QStringLiteral("Cuen_act"), QString(), Lay::Row);
    // An empty caption makes no label, so the boxes 1 and 2 follow the account without one. The
    // labels keep the number of their box: Cuen_lbl(3) belongs to Cuen_dat(3), and there is no
    // Cuen_lbl(1).
    const char* captions[] = {"Cuenta Contable", "", "", "Debe", "Haber", "Detalle Adicional"};
    for (int i = 0; i < 6; ++i) {
        if (*captions[i])
            Row_add<QLabel>(Cuen_act, QStringLiteral("Cuen_lbl(%1)").arg(i), QString::fromUtf8(captions[i]));
        auto* box =
            Ctrl_lay<QLineEdit>(static_cast<QBoxLayout*>(rowLayout(Cuen_act)), QStringLiteral("Cuen_dat(%1)").arg(i));
        // Without the filter, leaving the box would check nothing and "+" would open no lookup.
        box->installEventFilter(this);
        // The position is the meaning from here on: 0 account, 1 cost centre, 2 name, 3 debit, 4
        // credit, 5 additional detail. eventFilter and the tab order address the boxes by these
        // numbers.
        Cuen_dat << box;
    }
    // The casts hold because the loop above creates each of these boxes as a QLineEdit.
    Long_box(static_cast<QLineEdit*>(Cuen_dat[0]), QStringLiteral("CUENTAS_PRIN"), QStringLiteral("cuen_cta"));
    Long_box(static_cast<QLineEdit*>(Cuen_dat[1]), QStringLiteral("CENTCONT_PRIN"), QStringLiteral("ccnt_ccn"));
    // The name is never typed: eventFilter writes it here when the account is left.
    Cuen_dat[2]->setEnabled(false);
    // Ten typed characters; an amount shown through a grouping mask keeps what its column holds.
    Narr_box(
        Long_box(static_cast<QLineEdit*>(Cuen_dat[3]), QStringLiteral("ASIENTOS_CUEN"), QStringLiteral("debe_asc")), 10)
        ->setAlignment(Qt::AlignRight);
    Narr_box(
        Long_box(static_cast<QLineEdit*>(Cuen_dat[4]), QStringLiteral("ASIENTOS_CUEN"), QStringLiteral("habe_asc")), 10)
        ->setAlignment(Qt::AlignRight);
    Long_box(static_cast<QLineEdit*>(Cuen_dat[5]), QStringLiteral("ASIENTOS_CUEN"), QStringLiteral("obse_asc"));
    Cuen_acc_ok = Row_add<QPushButton>(Cuen_act, QStringLiteral("Cuen_acc_ok"), QStringLiteral(" V"));
    Cuen_acc_nok = Row_add<QPushButton>(Cuen_act, QStringLiteral("Cuen_acc_nok"), QStringLiteral("X"));
    Cuen_act->hide();
    connect(Cuen_acc_ok, &QPushButton::clicked, this, [this] { Cuen_ok(); });
    connect(Cuen_acc_nok, &QPushButton::clicked, this, [this] { Item_hoj_nok(Cuen_bar, Cuen_hoj, Cuen_act); });
    Cuen_hoj = Ctrl_new<QTableWidget>(lines, QStringLiteral("Cuen_hoj"));
    Form_hoj(Cuen_hoj, Lines());
    // Cells are not edited in place; a line is typed in the panel Cuen_act and taken by Cuen_ok.
    Cuen_hoj->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Cuen_hoj->installEventFilter(this);
    // Qt passes the new cell first and the previous one last, so Cuen_dej receives the cell just
    // left, not the one entered. Both numbers are -1 when there was no current cell before.
    connect(Cuen_hoj, &QTableWidget::currentCellChanged, this,
            [this](int, int, int row, int column) { Cuen_dej(row, column); });

    // The related entries.
    QWidget* related = Page_add(Detalle, QStringLiteral("Rela_tab"), QStringLiteral("Asientos &Relacionados"));
    Rela_bar = Tool_new(related, QStringLiteral("Rela_bar"),
                        {Act::Nuevo, Act::Abrir, Act::Eliminar, Act::Sep, Act::Ver, Act::VerComprobante},
                        [this](const QString& word) { Rela_cmd(word); });
    Rela_act = Fram_add(related, QStringLiteral("Rela_act"), QString(), Lay::Row);
    const char* relaCaptions[] = {"Tipo / Número", "", "Fecha", "Referencia", "Detalle"};
    for (int i = 0; i < 5; ++i) {
        if (*relaCaptions[i])
            Row_add<QLabel>(Rela_act, QStringLiteral("Rela_lbl(%1)").arg(i), QString::fromUtf8(relaCaptions[i]));
        auto* box =
            Ctrl_lay<QLineEdit>(static_cast<QBoxLayout*>(rowLayout(Rela_act)), QStringLiteral("Rela_dat(%1)").arg(i));
        box->installEventFilter(this);
        // Only the type and the number identify a related entry and are typed; date, reference and
        // detail are there to be shown.
        if (i >= 2)
            Show_box(box);
        Rela_dat << box;
    }
    Long_box(static_cast<QLineEdit*>(Rela_dat[0]), QStringLiteral("TIPOASIE_PRIN"), QStringLiteral("tasi_tas"));
    Long_box(static_cast<QLineEdit*>(Rela_dat[1]), QStringLiteral("ASIENTOS_PRIN"), QStringLiteral("nume_asi"))
        ->setAlignment(Qt::AlignRight);
    Rela_acc_ok = Row_add<QPushButton>(Rela_act, QStringLiteral("Rela_acc_ok"), QStringLiteral(" V"));
    Rela_acc_nok = Row_add<QPushButton>(Rela_act, QStringLiteral("Rela_acc_nok"), QStringLiteral("X"));
    Rela_act->hide();
    connect(Rela_acc_ok, &QPushButton::clicked, this, [this] { Rela_ok(); });
    connect(Rela_acc_nok, &QPushButton::clicked, this, [this] { Item_hoj_nok(Rela_bar, Rela_hoj, Rela_act); });
    Rela_hoj = Ctrl_new<QTableWidget>(related, QStringLiteral("Rela_hoj"));
    Form_hoj(Rela_hoj, Relations());
    Rela_hoj->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // What the entry carries besides its lines.
    QWidget* extra = Page_add(Detalle, QStringLiteral("Adic_tab"), QStringLiteral("Datos Adicionales"));
    Grid more(extra);
    QGroupBox* deta = more.frame(QStringLiteral("Deta_frm"), QStringLiteral("Detalles"), 0, 0, 2, 1, Lay::Stack);
    Deta_trb_ = Ctrl_new<QPlainTextEdit>(deta, QStringLiteral("Deta_trb"));
    Renu_trb = Show_box(more.field<QLineEdit>(QStringLiteral("Renu_trb"), QStringLiteral("Renumer."), {0, 1}));
    QGroupBox* actu = more.frame(QStringLiteral("Actu_frm"), QStringLiteral("Actualización"), 1, 1, 1, 1, Lay::Rows);
    Actu_trb_usua = Show_box(addText(actu, QStringLiteral("Actu_trb_usua"), QStringLiteral("Usuario :")));
    Actu_trb_fech = Show_box(addText(actu, QStringLiteral("Actu_trb_fech"), QStringLiteral("Fecha :")));
    QGroupBox* mone = more.frame(QStringLiteral("Mone_frm"), QStringLiteral("Moneda y Paridad"), 2, 0, 1, 1, Lay::Rows);
    Mone_cbx = addCombo(mone, QStringLiteral("Mone_cbx"), QStringLiteral("Moneda :"));
    Pari_trb = Long_box(addText(mone, QStringLiteral("Pari_trb"), QStringLiteral("Paridad :")),
                        QStringLiteral("ASIENTOS_DETA"), QStringLiteral("pari_asd"));
    Pari_trb->setAlignment(Qt::AlignRight);
    Pari_hoj = Ctrl_new<QTableWidget>(mone, QStringLiteral("Pari_hoj"));
    Form_hoj(Pari_hoj, QStringLiteral("<Clave|<Moneda   |>Paridad          "));
    // The key stays in the grid as column 0 though it is hidden, so the rate is column 2 in the
    // call below, not 1.
    Pari_hoj->setColumnHidden(0, true);
    // Only the rate column is typed into; a rate is read whole as its cell is left, and 0 shows empty.
    Pari_sht = new Sheet(Pari_hoj);
    Pari_sht->setColumn(2, {SheetColumn::Amount, 0, RateMask});
    Pari_hoj->installEventFilter(this);
    QGroupBox* carp = more.frame(QStringLiteral("Carp_frm"), QStringLiteral("Carpeta"), 2, 1, 1, 1, Lay::Row);
    Carp_trb = Long_box(Ctrl_new<QLineEdit>(carp, QStringLiteral("Carp_trb")), QStringLiteral("CARPETAS_PRIN"),
                        QStringLiteral("carp_cpt"));
    Nomb_trb_carp = Nomb_box(Show_box(Ctrl_new<QLineEdit>(carp, QStringLiteral("Nomb_trb_carp"))),
                             QStringLiteral("CARPETAS_PRIN"), QStringLiteral("nomb_cpt"));
    Busq_box(Carp_trb, QStringLiteral("CARP"));
    more.stretch(0);

    // The type's scripts, read at the confirmation.
    Proc_trb_inic = Hide_box(this, QStringLiteral("Proc_trb_inic"));
    Proc_trb_fina = Hide_box(this, QStringLiteral("Proc_trb_fina"));
    Proc_trb_cntr = Hide_box(this, QStringLiteral("Proc_trb_cntr"));

    // This first list of types is not limited to an area; Aasi_act fills Tasi_cbx again with those
    // of the area. Tasr_cbx is not filled again there.
    Llen_mae(Tasi_cbx, QStringLiteral("TIPOASIE_PRIN"));
    Llen_mae(Tasr_cbx, QStringLiteral("TIPOASIE_PRIN"));
    Llen_mae(Merc_cbx, QStringLiteral("MERCADOS_PRIN"), QString(), true);
    Llen_mae(Afec_cbx, QStringLiteral("AFECTACI_PRIN"), QString(), true);
    Llen_mae(Mone_cbx, QStringLiteral("MONEDAS_PRIN"));
    // No combo starts with a choice the user has not made. This runs before Mone_cbx is connected,
    // so clearing it does not call Mone_cam.
    for (QComboBox* c : {Tasi_cbx, Tasr_cbx, Merc_cbx, Afec_cbx, Mone_cbx})
        c->setCurrentIndex(-1);
    setMasterLookup(Afec_cbx, QStringLiteral("RFCB"));
    setMasterLookup(Mone_cbx, QStringLiteral("REDB"));
    // The branch is copied once, here. entryKey reads this label, while the number lookup below
    // asks inicio() again each time it runs.
    Sucu_fij->setText(inicio().Sucu_par);

    Nume_trb->installEventFilter(this);
    Fech_trb->installEventFilter(this);
    Pari_trb->installEventFilter(this);
    Carp_trb->installEventFilter(this);
    // The prefix is put together when the lookup runs, so it follows the type selected at that
    // moment: for the type "DIA" it is the branch followed by "DIA".
    setLookup(Nume_trb, [this] { Busq_abr(QStringLiteral("ASIE"), Nume_trb, inicio().Sucu_par + typeCode()); });
    // Qt emits this signal for changes made by code as well as by the user. While loading_ is set
    // Mone_cam is not called, so filling the form from a stored entry must happen under that flag.
    connect(Mone_cbx, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_)
            Mone_cam();
    });
    // The focus moves in the order of this list, so each control named must already exist. A new
    // box has to be added here at its place.
    Tabi_ord({Tasi_cbx,    Nume_trb,    Fech_trb,     Afec_cbx,    Merc_cbx,    Fini_trb,    Ffin_trb,    Tasr_cbx,
              Refe_trb,    Deti_trb,    Detalle,      Cuen_dat[0], Cuen_dat[1], Cuen_dat[2], Cuen_dat[3], Cuen_dat[4],
              Cuen_dat[5], Cuen_acc_ok, Cuen_acc_nok, Cuen_hoj,    Rela_dat[0], Rela_dat[1], Rela_acc_ok, Rela_acc_nok,
              Rela_hoj,    Deta_trb_,   Carp_trb,     Mone_cbx,    Pari_trb});
    // Its cancellation takes its lines and links away, and is never undone: a cancelled entry
    // keeps none again.
    Anul_grd([this] { return Asie_anu(entryKey()); }, EntryCancelled);
    resize(980, 700);
}

// ---- mode and activation ----

void FrmASIE::showEvent(QShowEvent* e)
{
    // The area must be settled before the base class handles the event, so that the form appears
    // with its own title, types and frames.
    Aasi_act();
    Form::showEvent(e);
}

// Runs at each show but works only at the first one or when an opener has left a letter in "Tag".
// With "R" the label takes the letter, the title becomes "ASIENTOS RESUMEN", the period frame
// appears and the bar of related entries goes. A later show without a tag changes nothing, so what
// the user was doing stays.
void FrmASIE::Aasi_act()
{
    const QString tag = Aasi_fij->property("Tag").toString();
    if (!tag.isEmpty()) {
        Aasi_fij->setText(tag);
        // The tag serves for one opening; left in place, each later show would set the area up
        // again.
        Aasi_fij->setProperty("Tag", QString());
    }
    // The first show goes on even without a tag and uses whatever letter the label already holds.
    if (shown_ && tag.isEmpty())
        return;
    shown_ = true;
    area_ = Aasi_fij->text();
    const Area a = areaOf(area_);
    setWindowTitle(a.title.isEmpty() ? QStringLiteral("ASIENTOS CONTABLES") : a.title);
    Peri_frm->setVisible(area_ == QLatin1String("R"));
    Rela_bar->setVisible(area_ != QLatin1String("R"));
    // Filling the combo again replaces its list, so the selected code is read before and looked
    // for again after. An opener may have set it before the form was shown.
    const QString kept = Codi_cbx(Tasi_cbx).text();
    Llen_mae(Tasi_cbx, QStringLiteral("TIPOASIE_PRIN"), QString(), false,
             QStringLiteral("area_tas = ") + Lite_txt(area_));
    Sele_cbx(Tasi_cbx, kept);
    // The title was set anew above, so the suffix is added once and does not pile up when the area
    // changes.
    setWindowTitle(windowTitle() + QStringLiteral(" (") + par().Base_par + QLatin1Char(')'));
}

void FrmASIE::actionSet(const QString& action)
{
    // Reset before the test for an empty action, so that leaving a mode forgets the state of the
    // last entry just as entering one does.
    numbered_ = false;
    logged_.clear();
    if (action.isEmpty())
        return;
    // An opener names the entry to show: its type stays.
    const bool named = action == Act::Ver && !Nume_trb->text().isEmpty();
    // Any other action starts from the type of the area: "D" selects "DIA". An unknown letter
    // passes an empty code.
    if (!named)
        Sele_cbx(Tasi_cbx, areaOf(area_).type);
    // The number was put there by code, so no focus leaves the box and eventFilter would not read
    // the entry; it is read here instead.
    if (named)
        Nume_lee();
}

// Act::Ver is on the bar but not in this list, since it only shows an entry.
QStringList FrmASIE::confirmedActions() const
{
    return {Act::Nuevo, Act::Abrir, Act::Anular, Act::Eliminar, Act::Imprimir};
}

// Blanks around the code are cut, because the number follows it directly in entryId and a trailing
// blank would give another identifier.
QString FrmASIE::typeCode() const { return Codi_cbx(Tasi_cbx).text().trimmed(); }

// Type and number without a separator: "DIA" and "123" give "DIA123". The number is taken as it
// stands in the box, neither trimmed nor filled up.
QString FrmASIE::entryId() const { return typeCode() + Nume_trb->text(); }

// Reads the boxes at each call, so the result changes with the type or the number. Whoever needs
// the key of the entry loaded before must take it before they change.
int FrmASIE::entryKey() const { return Asie_key(Sucu_fij->text(), entryId()); }

// ---- events ----

bool FrmASIE::eventFilter(QObject* watched, QEvent* e)
{
    // Unlike the checks on leaving, this has no leftByUser test: each time the box receives the
    // focus Nume_pro runs, so it must bear being called again.
    if (e->type() == QEvent::FocusIn && watched == Nume_trb)
        Nume_pro();
    // A loss of focus that leftByUser does not accept checks nothing. At most one branch below
    // runs for an event, and none of them returns, so the event still reaches the base class.
    if (e->type() == QEvent::FocusOut && leftByUser(e)) {
        if (watched == Nume_trb)
            Nume_lee();
        else if (watched == Tasr_cbx)
            Resu_arm();
        else if (watched == Fech_trb && action() == Act::Nuevo)
            Fech_cam();
        else if (watched == Pari_trb) {
            LineField box(Pari_trb);
            // A rate that does not read gives no value, and the box keeps what was typed.
            if (const std::optional<Decimal> typed =
                    Valr_box(box, QStringLiteral("Paridad"),
                             Deci_col(QStringLiteral("ASIENTOS_DETA"), QStringLiteral("pari_asd")))) {
                // rate() gives an empty text for zero, which suits the cells of the grid; this box
                // shows "0,000000" in its place.
                const QString shown = rate(QVariant::fromValue(*typed));
                Pari_trb->setText(shown.isEmpty() ? QStringLiteral("0,000000") : shown);
            }
        } else if (watched == Carp_trb && Carp_trb->isEnabled()) {
            // The code is normalised first because Carp_fnc reads it from the box to find the
            // name.
            Carp_trb->setText(Norm_txt(Carp_trb->text()));
            Nomb_trb_carp->setText(FrmCARP::Carp_fnc(Carp_trb, QStringLiteral("N")));
        } else if (watched == Cuen_dat[0] && !entryText(Cuen_dat[0]).contains(QLatin1Char('+'))) {
            // A "+" still in the box belongs to a lookup under way, so such a text is not checked
            // as an account.
            const QString name = Cuen_fnc(Cuen_dat[0], QStringLiteral("('F')"), QStringLiteral("O"));
            setEntryText(Cuen_dat[2], name);
            // The mark "(CC)" in the name decides whether the account takes a cost centre. Without
            // it the centre box becomes read-only and is emptied, so that the centre typed for a
            // previous account does not stay with this one.
            const bool centres = name.contains(QStringLiteral("(CC)"));
            static_cast<QLineEdit*>(Cuen_dat[1])->setReadOnly(!centres);
            if (!centres)
                setEntryText(Cuen_dat[1], QString());
        } else if (watched == Cuen_dat[1] && !static_cast<QLineEdit*>(Cuen_dat[1])->isReadOnly()
                   && !entryText(Cuen_dat[1]).contains(QLatin1Char('+'))) {
            FrmCCNT::Ccnt_fnc(Cuen_dat[1], QStringLiteral("O"));
        } else if (watched == Cuen_dat[3] || watched == Cuen_dat[4]) {
            // Leaving the debit handles box 3 alone; leaving the credit handles 3 and then 4. The
            // message appears only for the box being left, so a wrong debit is not told a second
            // time from the credit.
            for (int i : {3, 4})
                if (watched == Cuen_dat[4] || i == 3) {
                    // An amount that does not read stays as typed and is told; the panel refuses it.
                    const std::optional<Decimal> v = panelAmount(i);
                    if (!v) {
                        if (watched == Cuen_dat[i])
                            Mens_box(QStringLiteral("Importe Incorrecto !!"), MB::Exclamation);
                        // Goes on to the next box, so a debit that does not read does not keep the
                        // credit from being formatted.
                        continue;
                    }
                    // Zero is shown as an empty box; any other amount is written back through the
                    // mask Fevl_par.
                    setEntryText(Cuen_dat[i], v->isZero() ? QString() : formatNumber(*v, inicio().Fevl_par));
                }
        } else if (watched == Rela_dat[0]) {
            Rela_lee(0);
        } else if (watched == Rela_dat[1]) {
            Rela_lee(1);
        }
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Both keys cancel the open panel of the current page, and the key ends there, so the form
        // does not act on it too. With no panel open it goes on to the base class.
        if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_F12) {
            if (Detalle->currentIndex() == 0 && Cuen_act->isVisible()) {
                Item_hoj_nok(Cuen_bar, Cuen_hoj, Cuen_act);
                return true;
            }
            if (Detalle->currentIndex() == 1 && Rela_act->isVisible()) {
                Item_hoj_nok(Rela_bar, Rela_hoj, Rela_act);
                return true;
            }
        }
        // Cuen_key tells whether it used the key; if not, the grid still receives it.
        if (watched == Cuen_hoj && Cuen_key(k))
            return true;
        if ((watched == Cuen_dat[0] || watched == Cuen_dat[1]) && k->text() == QLatin1String("+")) {
            auto* box = static_cast<QLineEdit*>(watched);
            // The event is consumed below, so the box would never receive the sign: it is inserted
            // by hand, at the cursor and over any selection. With the cursor at the end, "110"
            // becomes "110+" before the lookup opens, and the checks on leaving see the sign and
            // wait.
            box->insert(QStringLiteral("+"));
            Busq_abr(watched == Cuen_dat[0] ? QStringLiteral("CUEN") : QStringLiteral("CCNT"), box, QString());
            return true;
        }
    }
    // Keys and focus changes not consumed above must go on to Form, or its own handling of them
    // would stop for these controls.
    return Form::eventFilter(watched, e);
}

} // namespace velmor
