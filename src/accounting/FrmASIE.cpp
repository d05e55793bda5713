#include "accounting/FrmASIE.h"

#include "accounting/accountgrid.h"

#include "accounting/FrmCCNT.h"
#include "accounting/logic/entries.h"
#include "accounting/logic/entrysave.h"
#include "admin/dispatch.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "documents/logic/documentposting.h"
#include "documents/logic/pricing.h"
#include "documents/recordopening.h"
#include "framework/FrmMDIS.h"
#include "framework/bajagen.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/exchange.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/output.h"
#include "framework/panels.h"
#include "framework/required.h"
#include "framework/seams.h"
#include "framework/sheet.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"
#include "framework/worklog.h"
#include "lookups/FrmCARP.h"
#include "lookups/accountlookup.h"
#include "lookups/logic/codes.h"
#include "schema/definitions.h"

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
using accountgrid::amountAt;
using accountgrid::putAmount;

namespace {

const QString RateMask = QStringLiteral("####0.000000");
const QString EntryCancelled = QStringLiteral("El Asiento Está Anulado, No es Posible Modificarlo !!");
constexpr int EmptyRows = 32;
// The searches of the lines' code columns: the account, then its centre.
const QStringList LineSearches = {QStringLiteral("CUEN"), QStringLiteral("CCNT")};

QString pad(const char* heading, int width)
{
    return QString::fromUtf8(heading).leftJustified(width, QLatin1Char(' '));
}

QString Lines()
{
    return QStringLiteral("<") + pad("Cuenta", 16) + QStringLiteral("|<") + pad("Ctr.Cnt.", 8) + QStringLiteral("|<")
           + pad("Nombre", 91) + QStringLiteral("|>") + pad("Debe", 17) + QStringLiteral("|>") + pad("Haber", 16)
           + QStringLiteral("|<") + pad("Detalle Adicional", 65) + QStringLiteral("|>") + pad("Importe Orig.", 13)
           + QStringLiteral("|<") + pad("Mon.", 4) + QStringLiteral("|>") + pad("Paridad", 15);
}

QString Relations()
{
    return QStringLiteral("<") + pad("Tipo", 5) + QStringLiteral("|<") + pad("Asiento", 12) + QStringLiteral("|<")
           + pad("Fecha", 16) + QStringLiteral("|<") + pad("Referencia", 55) + QStringLiteral("|<")
           + pad("Detalle", 63);
}

struct Area {
    QString title, type;
};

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

QString text(const QTableWidget* grid, int row, int column) { return cellText(grid, row, column); }

bool holds(const char* table, const char* column, const Decimal& value)
{
    return schema::Definitions::instance()
        .table(QLatin1String(table))
        ->column(QLatin1String(column))
        ->parsedType.holds(value);
}

void put(QTableWidget* grid, int row, int column, const QString& value) { setCell(grid, row, column, value); }

void paintEditable(QTableWidget* grid, int row)
{
    for (int c : {0, 1, 3, 4, 5})
        if (QTableWidgetItem* item = grid->item(row, c))
            item->setBackground(colorFromSystem(normalColor()));
}

void addRow(QTableWidget* grid)
{
    const int row = grid->rowCount();
    grid->insertRow(row);
    for (int c = 0; c < grid->columnCount(); ++c)
        put(grid, row, c, QString());
}

QString rate(const QVariant& value) { return Form_num(value, RateMask); }

} // namespace

FrmASIE::FrmASIE() : Form(QStringLiteral("FrmASIE"), QStringLiteral("ASIENTOS CONTABLES"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({Act::Nuevo, Act::Abrir, Act::Ver, Act::Sep, Act::Anular, Act::Eliminar, Act::Sep, Act::Imprimir, Act::Sep,
              Act::Aceptar});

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

    Detalle = grid.add<QTabWidget>(QStringLiteral("Detalle"), 3, 0, 1, 3);
    grid.stretchRow(3);
    grid.stretch(0);

    // The lines.
    QWidget* lines = Page_add(Detalle, QStringLiteral("Cuen_tab"), QStringLiteral("Detalle de &Cuentas Contables"));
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
    const char* captions[] = {"Cuenta Contable", "", "", "Debe", "Haber", "Detalle Adicional"};
    for (int i = 0; i < 6; ++i) {
        if (*captions[i])
            Row_add<QLabel>(Cuen_act, QStringLiteral("Cuen_lbl(%1)").arg(i), QString::fromUtf8(captions[i]));
        auto* box =
            Ctrl_lay<QLineEdit>(static_cast<QBoxLayout*>(rowLayout(Cuen_act)), QStringLiteral("Cuen_dat(%1)").arg(i));
        box->installEventFilter(this);
        Cuen_dat << box;
    }
    Long_box(static_cast<QLineEdit*>(Cuen_dat[0]), QStringLiteral("CUENTAS_PRIN"), QStringLiteral("cuen_cta"));
    Long_box(static_cast<QLineEdit*>(Cuen_dat[1]), QStringLiteral("CENTCONT_PRIN"), QStringLiteral("ccnt_ccn"));
    Cuen_dat[2]->setEnabled(false);
    Narr_box(static_cast<QLineEdit*>(Cuen_dat[3]), 10)->setAlignment(Qt::AlignRight);
    Narr_box(static_cast<QLineEdit*>(Cuen_dat[4]), 10)->setAlignment(Qt::AlignRight);
    Long_box(static_cast<QLineEdit*>(Cuen_dat[5]), QStringLiteral("ASIENTOS_CUEN"), QStringLiteral("obse_asc"));
    Cuen_acc_ok = Row_add<QPushButton>(Cuen_act, QStringLiteral("Cuen_acc_ok"), QStringLiteral(" V"));
    Cuen_acc_nok = Row_add<QPushButton>(Cuen_act, QStringLiteral("Cuen_acc_nok"), QStringLiteral("X"));
    Cuen_act->hide();
    connect(Cuen_acc_ok, &QPushButton::clicked, this, [this] { Cuen_ok(); });
    connect(Cuen_acc_nok, &QPushButton::clicked, this, [this] { Item_hoj_nok(Cuen_bar, Cuen_hoj, Cuen_act); });
    Cuen_hoj = Ctrl_new<QTableWidget>(lines, QStringLiteral("Cuen_hoj"));
    Form_hoj(Cuen_hoj, Lines());
    Cuen_hoj->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Cuen_hoj->installEventFilter(this);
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
    Pari_hoj->setColumnHidden(0, true);
    // Only the rate column is typed into; a rate is read whole as its cell is left.
    Pari_sht = new Sheet(Pari_hoj);
    Pari_sht->setColumn(2, {SheetColumn::Amount, 0, RateMask, true});
    Pari_hoj->installEventFilter(this);
    QGroupBox* carp = more.frame(QStringLiteral("Carp_frm"), QStringLiteral("Carpeta"), 2, 1, 1, 1, Lay::Row);
    Carp_trb = Long_box(Ctrl_new<QLineEdit>(carp, QStringLiteral("Carp_trb")), QStringLiteral("CARPETAS_PRIN"),
                        QStringLiteral("carp_cpt"));
    Nomb_trb_carp = Show_box(Ctrl_new<QLineEdit>(carp, QStringLiteral("Nomb_trb_carp")));
    Busq_box(Carp_trb, QStringLiteral("CARP"));
    more.stretch(0);

    // The type's scripts, read at the confirmation.
    Proc_trb_inic = Hide_box(this, QStringLiteral("Proc_trb_inic"));
    Proc_trb_fina = Hide_box(this, QStringLiteral("Proc_trb_fina"));
    Proc_trb_cntr = Hide_box(this, QStringLiteral("Proc_trb_cntr"));

    Llen_mae(Tasi_cbx, QStringLiteral("TIPOASIE_PRIN"));
    Llen_mae(Tasr_cbx, QStringLiteral("TIPOASIE_PRIN"));
    Llen_mae(Merc_cbx, QStringLiteral("MERCADOS_PRIN"), QString(), true);
    Llen_mae(Afec_cbx, QStringLiteral("AFECTACI_PRIN"), QString(), true);
    Llen_mae(Mone_cbx, QStringLiteral("MONEDAS_PRIN"));
    for (QComboBox* c : {Tasi_cbx, Tasr_cbx, Merc_cbx, Afec_cbx, Mone_cbx})
        c->setCurrentIndex(-1);
    setMasterLookup(Afec_cbx, QStringLiteral("RFCB"));
    setMasterLookup(Mone_cbx, QStringLiteral("REDB"));
    Sucu_fij->setText(inicio().Sucu_par);

    Nume_trb->installEventFilter(this);
    Fech_trb->installEventFilter(this);
    Pari_trb->installEventFilter(this);
    Carp_trb->installEventFilter(this);
    setLookup(Nume_trb, [this] { Busq_abr(QStringLiteral("ASIE"), Nume_trb, inicio().Sucu_par + typeCode()); });
    connect(Mone_cbx, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_)
            Mone_cam();
    });
    Tabi_ord({Tasi_cbx,    Nume_trb,    Fech_trb,     Afec_cbx,    Merc_cbx,    Fini_trb,    Ffin_trb,    Tasr_cbx,
              Refe_trb,    Deti_trb,    Detalle,      Cuen_dat[0], Cuen_dat[1], Cuen_dat[2], Cuen_dat[3], Cuen_dat[4],
              Cuen_dat[5], Cuen_acc_ok, Cuen_acc_nok, Cuen_hoj,    Rela_dat[0], Rela_dat[1], Rela_acc_ok, Rela_acc_nok,
              Rela_hoj,    Deta_trb_,   Carp_trb,     Mone_cbx,    Pari_trb});
    // Its cancellation takes its lines and links away, and is never undone: a cancelled entry
    // keeps none again.
    Anul_grd(
        [this] { return QStringLiteral("select anul from [ASIENTOS_PRIN] where asie_rgt = ") + Lite_rgt(entryKey()); },
        EntryCancelled);
    resize(980, 700);
}

// ---- mode and activation ----

void FrmASIE::showEvent(QShowEvent* e)
{
    Aasi_act();
    Form::showEvent(e);
}

void FrmASIE::Aasi_act()
{
    const QString tag = Aasi_fij->property("Tag").toString();
    if (!tag.isEmpty()) {
        Aasi_fij->setText(tag);
        Aasi_fij->setProperty("Tag", QString());
    }
    if (shown_ && tag.isEmpty())
        return;
    shown_ = true;
    area_ = Aasi_fij->text();
    const Area a = areaOf(area_);
    setWindowTitle(a.title.isEmpty() ? QStringLiteral("ASIENTOS CONTABLES") : a.title);
    Peri_frm->setVisible(area_ == QLatin1String("R"));
    Rela_bar->setVisible(area_ != QLatin1String("R"));
    const QString kept = Codi_cbx(Tasi_cbx).text();
    Llen_mae(Tasi_cbx, QStringLiteral("TIPOASIE_PRIN"), QString(), false,
             QStringLiteral("area_tas = ") + Lite_txt(area_));
    Sele_cbx(Tasi_cbx, kept);
    setWindowTitle(windowTitle() + QStringLiteral(" (") + par().Base_par + QLatin1Char(')'));
}

void FrmASIE::actionSet(const QString& action)
{
    numbered_ = false;
    logged_.clear();
    if (action.isEmpty())
        return;
    // An opener names the entry to show: its type stays.
    const bool named = action == Act::Ver && !Nume_trb->text().isEmpty();
    if (!named)
        Sele_cbx(Tasi_cbx, areaOf(area_).type);
    if (named)
        Nume_lee();
}

QStringList FrmASIE::confirmedActions() const
{
    return {Act::Nuevo, Act::Abrir, Act::Anular, Act::Eliminar, Act::Imprimir};
}

QString FrmASIE::typeCode() const { return Codi_cbx(Tasi_cbx).text().trimmed(); }

QString FrmASIE::entryId() const { return typeCode() + Nume_trb->text(); }

int FrmASIE::entryKey() const { return Asie_key(Sucu_fij->text(), entryId()); }

// ---- events ----

bool FrmASIE::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && watched == Nume_trb)
        Nume_pro();
    if (e->type() == QEvent::FocusOut && leftByUser(e)) {
        if (watched == Nume_trb)
            Nume_lee();
        else if (watched == Tasr_cbx)
            Resu_arm();
        else if (watched == Fech_trb && action() == Act::Nuevo)
            Fech_cam();
        else if (watched == Pari_trb) {
            LineField box(Pari_trb);
            if (const std::optional<Decimal> typed = Valr_box(box, QStringLiteral("Paridad"))) {
                const QString shown = rate(QVariant::fromValue(*typed));
                Pari_trb->setText(shown.isEmpty() ? QStringLiteral("0.000000") : shown);
            }
        } else if (watched == Carp_trb && Carp_trb->isEnabled()) {
            Carp_trb->setText(Norm_txt(Carp_trb->text()));
            Nomb_trb_carp->setText(FrmCARP::Carp_fnc(Carp_trb, QStringLiteral("N")));
        } else if (watched == Cuen_dat[0] && !entryText(Cuen_dat[0]).contains(QLatin1Char('+'))) {
            const QString name = Cuen_fnc(Cuen_dat[0], QStringLiteral("('F')"), QStringLiteral("O"));
            setEntryText(Cuen_dat[2], name);
            const bool centres = name.contains(QStringLiteral("(CC)"));
            static_cast<QLineEdit*>(Cuen_dat[1])->setReadOnly(!centres);
            if (!centres)
                setEntryText(Cuen_dat[1], QString());
        } else if (watched == Cuen_dat[1] && !static_cast<QLineEdit*>(Cuen_dat[1])->isReadOnly()
                   && !entryText(Cuen_dat[1]).contains(QLatin1Char('+'))) {
            FrmCCNT::Ccnt_fnc(Cuen_dat[1], QStringLiteral("O"));
        } else if (watched == Cuen_dat[3] || watched == Cuen_dat[4]) {
            for (int i : {3, 4})
                if (watched == Cuen_dat[4] || i == 3) {
                    // An amount that does not read stays as typed and is told; the panel refuses it.
                    const std::optional<Decimal> v = panelAmount(i);
                    if (!v) {
                        if (watched == Cuen_dat[i])
                            Mens_box(QStringLiteral("Importe Incorrecto !!"), MB::Exclamation);
                        continue;
                    }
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
        if (watched == Cuen_hoj && Cuen_key(k))
            return true;
        if ((watched == Cuen_dat[0] || watched == Cuen_dat[1]) && k->text() == QLatin1String("+")) {
            auto* box = static_cast<QLineEdit*>(watched);
            box->insert(QStringLiteral("+"));
            Busq_abr(watched == Cuen_dat[0] ? QStringLiteral("CUEN") : QStringLiteral("CCNT"), box, QString());
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}

// ---- number ----

void FrmASIE::Nume_pro()
{
    if (atRest() || loading_ || (action() == Act::Ver && !Nume_trb->text().isEmpty()))
        return;
    const int answer = Asie_num(Sucu_fij->text(), typeCode(), QString(), QStringLiteral("C"));
    const bool nuevo = action() == Act::Nuevo;
    long long number = 0;
    if (answer <= 0) {
        const long long next = answer == 0 ? 1 : -answer;
        number = nuevo ? next : next - 1;
        Nume_trb->setReadOnly(false);
        numbered_ = false;
    } else {
        Nume_trb->setReadOnly(nuevo);
        numbered_ = nuevo;
        if (nuevo)
            number = answer;
        else if (Nume_trb->text().isEmpty())
            number = answer - 1;
        else
            number = Nume_val(Nume_trb->text());
    }
    if (number > 0)
        Nume_trb->setText(QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0')));
    Nume_trb->selectAll();
}

QString FrmASIE::Nume_ctr(QLineEdit* box, const QString& type, const QString& flag)
{
    if (flag.isEmpty()) {
        if (Nume_val(box->text()) != 0) {
            Colr_fnd(box, normalColor());
            return box->text();
        }
        Colr_fnd(box, ErrorColor);
        Mens_box(QStringLiteral("Número Incorrecto !!"), MB::Exclamation);
        return {};
    }
    if (box->text().trimmed().isEmpty()) {
        const bool optional = flag == QLatin1String("N");
        Colr_fnd(box, optional ? normalColor() : ErrorColor);
        return optional ? QStringLiteral("_") : QString();
    }
    const Recordset rs = Abre_rst(QStringLiteral("select d.refe_asd, p.anul from [ASIENTOS_PRIN] p left join "
                                                 "[ASIENTOS_DETA] d on d.asie_rgt = p.asie_rgt where p.asie_asi = %1 "
                                                 "and p.sucu_asi = %2")
                                      .arg(Lite_txt(type + box->text()), Lite_txt(Sucu_fij->text())));
    if (!rs.isOpen() || rs.eof() || !rs.isNull(1)) {
        Colr_fnd(box, ErrorColor);
        Mens_box(rs.isOpen() && !rs.eof() ? QStringLiteral("IA") : QStringLiteral("II"));
        return {};
    }
    Colr_fnd(box, normalColor());
    return rs.text(0);
}

void FrmASIE::Nume_lee()
{
    if (atRest() || loading_ || !Nume_trb->isEnabled() || Nume_trb->text().isEmpty())
        return;
    // A counted type draws the number again when saving: a proposal another workstation took
    // meanwhile gives way to the next one free, not to a refusal.
    if (action() == Act::Nuevo && numbered_)
        for (int tries = 0; tries < 1000 && entryKey() != 0; ++tries) {
            const long long taken = Nume_val(Nume_trb->text());
            Nume_pro();
            if (Nume_val(Nume_trb->text()) <= taken)
                Nume_trb->setText(QStringLiteral("%1").arg(taken + 1, 8, 10, QLatin1Char('0')));
        }
    loading_ = true;
    Nume_trb->setText(Nume_fmt(Nume_trb->text()));
    const QString branch = Lite_txt(Sucu_fij->text());
    const QString id = Lite_txt(entryId());
    const QString key = Lite_rgt(entryKey());

    Pari_hoj->setRowCount(0);
    for (Recordset rs = Abre_rst(QStringLiteral("select p.mone_asp, m.nomb_mon, p.pari_asp from [ASIENTOS_PARI] p join "
                                                "[MONEDAS_PRIN] m on m.mone_mon = p.mone_asp where p.asie_rgt = %1 "
                                                "order by m.nomb_mon")
                                     .arg(key));
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        addRow(Pari_hoj);
        const int r = Pari_hoj->rowCount() - 1;
        put(Pari_hoj, r, 0, rs.text(0));
        put(Pari_hoj, r, 1, rs.text(1));
        Pari_sht->setAmount(r + 1, 2, Decimal::fromVariant(rs.field(2)));
    }
    Rela_hoj->setRowCount(0);
    for (Recordset rs =
             Abre_rst(QStringLiteral("select t.tasi_tas, a.nume_asi, a.fech_asi, d.refe_asd, d.deta_asd from "
                                     "[ASIENTOS_RELA] r join [ASIENTOS_PRIN] a on a.asie_rgt = "
                                     "r.asie_rgt_rela left join [ASIENTOS_DETA] d on d.asie_rgt = "
                                     "a.asie_rgt left join [TIPOASIE_PRIN] t on t.tasi_rgt = a.tasi_rgt "
                                     "where r.asie_rgt = %1 order by r.asie_rgt_rela")
                          .arg(key));
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        addRow(Rela_hoj);
        const int r = Rela_hoj->rowCount() - 1;
        put(Rela_hoj, r, 0, rs.text(0).trimmed());
        put(Rela_hoj, r, 1, rs.text(1));
        put(Rela_hoj, r, 2, rs.field(2).toDate().toString(QStringLiteral("dd/MM/yyyy")));
        put(Rela_hoj, r, 3, rs.text(3));
        put(Rela_hoj, r, 4, rs.text(4));
    }

    const Recordset head =
        Abre_rst(QStringLiteral("select v.asie_rgx, v.afec_rgt, v.merc_rgt, v.fech_asd_inic, v.fech_asd_fina, "
                                "v.refe_asd, v.deta_asd, c.carp_cpt, c.nomb_cpt, o.deta_aso, v.renu_asi, v.altabaja, "
                                "v.alta, v.fech_asi, v.mone_asd, v.pari_asd, v.anul from [ASIENTOS_VIEW] v left join "
                                "[ASIENTOS_OBSE] o on o.asie_rgt = v.asie_rgx left join [CARPETAS_PRIN] c on "
                                "c.carp_rgt = v.carp_rgt where v.sucu_asi = %1 and v.asie_asi = %2")
                     .arg(branch, id));
    const bool found = head.isOpen() && !head.eof();
    // An entry in a currency of its own is shown in that currency: a re-save converts it once.
    const bool foreign = found && !head.isNull(15) && Decimal::fromVariant(head.field(15)) != Decimal(1);

    Cuen_hoj->setRowCount(0);
    for (Recordset rs = Abre_rst(QStringLiteral("select c.cuen_cta, n.ccnt_ccn, c.nomb_cta, l.debe_asc, l.habe_asc, "
                                                "l.obse_asc, l.impo_asc, l.mone_asc, l.pari_asc, c.ccnt_cta from "
                                                "[ASIENTOS_VIEW] v join [ASIENTOS_CUEN] l on l.asie_rgt = v.asie_rgx "
                                                "join [CUENTAS_PRIN] c on c.cuen_rgt = l.cuen_rgt left join "
                                                "[CENTCONT_PRIN] n on n.ccnt_rgt = l.ccnt_rgt where v.sucu_asi = %1 "
                                                "and v.asie_asi = %2 order by l.item_asc, sign(l.sald_asc) desc, "
                                                "c.cuen_cta")
                                     .arg(branch, id));
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        addRow(Cuen_hoj);
        const int r = Cuen_hoj->rowCount() - 1;
        put(Cuen_hoj, r, 0, rs.text(0));
        put(Cuen_hoj, r, 1, rs.text(1));
        put(Cuen_hoj, r, 2, rs.text(2) + (rs.field(9).toInt() != 0 ? QStringLiteral(" (CC)") : QString()));
        Decimal debit = Decimal::fromVariant(rs.field(3)), credit = Decimal::fromVariant(rs.field(4));
        if (foreign && !rs.isNull(6)) {
            const Decimal amount = Decimal::fromVariant(rs.field(6));
            debit = amount.isNegative() ? Decimal() : amount;
            credit = amount.isNegative() ? -amount : Decimal();
        }
        putAmount(Cuen_hoj, r, 3, debit);
        putAmount(Cuen_hoj, r, 4, credit);
        put(Cuen_hoj, r, 5, rs.text(5));
        putAmount(Cuen_hoj, r, 6, Decimal::fromVariant(rs.field(6)));
        put(Cuen_hoj, r, 7, rs.text(7));
        put(Cuen_hoj, r, 8, rate(rs.field(8)));
    }
    if (action() == Act::Nuevo)
        for (int i = 0; i < EmptyRows; ++i)
            addRow(Cuen_hoj);
    for (int r = 0; r < Cuen_hoj->rowCount(); ++r)
        paintEditable(Cuen_hoj, r);
    Cuen_hoj->setCurrentCell(Cuen_hoj->rowCount() > 0 ? 0 : -1, 0);

    Rest_ctl(!found, {{Afec_cbx, found ? head.field(1) : QVariant()},
                      {Merc_cbx, found ? head.field(2) : QVariant()},
                      {Refe_trb, found ? head.field(5) : QVariant()},
                      {Deti_trb, found ? head.field(6) : QVariant()},
                      {Carp_trb, found ? head.field(7) : QVariant()},
                      {Nomb_trb_carp, found ? head.field(8) : QVariant()},
                      {Renu_trb, found ? head.field(10) : QVariant()},
                      {Actu_trb_usua, found ? head.field(11) : QVariant()}});
    Fini_trb->setText(found && !head.isNull(3) ? head.field(3).toDate().toString(DateShape) : QString());
    Ffin_trb->setText(found && !head.isNull(4) ? head.field(4).toDate().toString(DateShape) : QString());
    Deta_trb_->setPlainText(found ? head.text(9) : QString());
    Actu_trb_fech->setText(found && !head.isNull(12)
                               ? head.field(12).toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                               : QString());
    Nume_trb->setToolTip(found ? head.text(0) : QString());
    Fech_trb->setDate(found ? head.field(13).toDate() : seams().now().date());
    Sele_cbx(Mone_cbx, found ? head.text(14).trimmed() : inicio().Mone_par);
    Pari_trb->setText(
        found ? rate(head.field(15))
              : rate(QVariant::fromValue(Pari_fnc(Codi_cbx(Mone_cbx).text(), Fech_trb->date(), inicio().Mone_par))));
    if (!found && action() == Act::Nuevo)
        Fech_cam();
    loading_ = false;

    if (Nume_ctr(Nume_trb, typeCode(), QString()).isEmpty()) {
        Datos()->setEnabled(false);
        return;
    }
    Cons_abm(action(), found, found && !head.isNull(16), Datos(), Nume_trb, Fech_trb,
             QStringLiteral("Asiento Contable"));
    Dife_cal();
}

void FrmASIE::Fech_cam()
{
    Pari_trb->setText(
        rate(QVariant::fromValue(Pari_fnc(Codi_cbx(Mone_cbx).text(), Fech_trb->date(), inicio().Mone_par))));
    Pari_hoj->setRowCount(0);
    for (Recordset rs =
             Abre_rst(QStringLiteral("select mone_mon, nomb_mon, ->Paridad(mone_mon, %1) from [MONEDAS_PRIN] "
                                     "where anul is null and mone_mon <> %2 order by nomb_mon")
                          .arg(Lite_fch(Fech_trb->date()), Lite_txt(inicio().Mone_par)));
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        addRow(Pari_hoj);
        const int r = Pari_hoj->rowCount() - 1;
        put(Pari_hoj, r, 0, rs.text(0));
        put(Pari_hoj, r, 1, rs.text(1));
        Pari_sht->setAmount(r + 1, 2, Decimal::fromVariant(rs.field(2)));
    }
}

void FrmASIE::Mone_cam()
{
    if (Codi_cbx(Mone_cbx).isEmpty())
        return;
    Pari_trb->setText(
        rate(QVariant::fromValue(Pari_fnc(Codi_cbx(Mone_cbx).text(), Fech_trb->date(), inicio().Mone_par))));
}

// ---- lines ----

void FrmASIE::Dife_cal()
{
    Decimal total;
    for (int r = 0; r < Cuen_hoj->rowCount(); ++r)
        total = total + amountAt(Cuen_hoj, r, 3) - amountAt(Cuen_hoj, r, 4);
    Impo_trb->setText(total.isZero() ? QString() : formatNumber(total, inicio().Fevl_par));
}

QString FrmASIE::Rang_asi() const
{
    // What the columns cannot hold is told here: the server would refuse it with its own text.
    const Decimal rate = Valr_dbl(Pari_trb->text());
    if (!holds("ASIENTOS_DETA", "pari_asd", rate) || !holds("ASIENTOS_CUEN", "pari_asc", rate))
        return QStringLiteral("La Paridad Está Fuera de Rango !!");
    for (int r = 0; r < Pari_hoj->rowCount(); ++r)
        if (!holds("ASIENTOS_PARI", "pari_asp", Pari_sht->amount(r + 1, 2)))
            return QStringLiteral("La Paridad de %1 Está Fuera de Rango !!").arg(text(Pari_hoj, r, 0));
    QList<TypedLine> typed;
    QList<int> rows;
    for (int r = 0; r < Cuen_hoj->rowCount(); ++r)
        if (!text(Cuen_hoj, r, 2).isEmpty()) {
            typed << TypedLine{amountAt(Cuen_hoj, r, 3), amountAt(Cuen_hoj, r, 4)};
            rows << r;
        }
    // The lines are stored converted to the local currency, beside their amount as typed.
    const QList<StoredLine> stored = Conv_lin(typed, rate, false);
    for (int i = 0; i < stored.size(); ++i) {
        const StoredLine& s = stored[i];
        if (!holds("ASIENTOS_CUEN", "debe_asc", s.debit) || !holds("ASIENTOS_CUEN", "habe_asc", s.credit)
            || !holds("ASIENTOS_CUEN", "impo_asc", s.amount) || !holds("ASIENTOS_CUEN", "debe_asc", typed[i].debit)
            || !holds("ASIENTOS_CUEN", "habe_asc", typed[i].credit))
            return QStringLiteral("El Importe del Renglón %1 Está Fuera de Rango !!").arg(rows[i] + 1);
    }
    return QString();
}

bool FrmASIE::Bala_asi()
{
    QList<TypedLine> lines;
    for (int r = 0; r < Cuen_hoj->rowCount(); ++r)
        lines << TypedLine{amountAt(Cuen_hoj, r, 3), amountAt(Cuen_hoj, r, 4)};
    const Decimal gap = Bala_dif(lines);
    if (gap.isZero())
        return true;
    Mens_box(QStringLiteral("El Asiento No Balancea, Existe Una Diferencia De ") + formatNumber(gap, inicio().Fevl_par)
                 + QStringLiteral(" Entre Debe y Haber !!"),
             MB::Critical);
    return false;
}

void FrmASIE::Cuen_cmd(const QString& word)
{
    Item_hoj(word, Cuen_bar, Cuen_hoj, Cuen_act, Cuen_dat);
    Dife_cal();
    if (word == Act::Nuevo || word == Act::Abrir) {
        static_cast<QLineEdit*>(Cuen_dat[1])->setReadOnly(!entryText(Cuen_dat[2]).contains(QStringLiteral("(CC)")));
    } else if (word == Act::GuardarExcel) {
        Expo_hoj(Cuen_hoj, QString());
    } else if (word == Act::PegarExcel) {
        Impo_hoj(Cuen_hoj);
        Dife_cal();
    } else if (word == Act::Ver) {
        const int r = Cuen_hoj->currentRow();
        if (r < 0)
            return;
        if (Form* f = newForm(QStringLiteral("frmCUEN"))) {
            if (auto* code = f->findChild<QLineEdit*>(QStringLiteral("Cuen_trb")))
                code->setText(text(Cuen_hoj, r, 0));
            Most_frm(f, QStringLiteral("FCA"), QString(), true, Act::Ver);
        }
    } else if (word == Act::PegarExistencias) {
        Asmo_pro();
    } else if (word == Act::Pegar || word == Act::CerrarAbrir) {
        Sald_pro(word == Act::CerrarAbrir);
    } else if (word == Act::VerComprobante) {
        const QString document =
            Rspt_sql(QStringLiteral("select c.comp_rgt as rspt from [COMPROBA_PRIN] c join [ASIENTOS_PRIN] a on "
                                    "a.asie_rgt = c.asie_rgt where a.sucu_asi = %1 and a.asie_asi = %2 limit 1")
                         .arg(Lite_txt(Sucu_fij->text()), Lite_txt(entryId())));
        if (!document.isEmpty())
            Comp_abr(document);
    }
}

bool FrmASIE::Cuen_key(QKeyEvent* k) { return accountgrid::Cuen_key({Cuen_hoj, LineSearches}, k); }

void FrmASIE::Cuen_dej(int row, int column)
{
    if (row < 0 || row >= Cuen_hoj->rowCount() || !Cuen_hoj->isEnabled() || loading_) {
        Dife_cal();
        return;
    }
    const QString cell = text(Cuen_hoj, row, column);
    if (column == 0) {
        put(Cuen_hoj, row, 2, accountgrid::Cuen_nom({Cuen_hoj, LineSearches}, row));
    } else if (column == 1 && !cell.isEmpty() && !cell.contains(QLatin1Char('+'))) {
        put(Cuen_hoj, row, 1,
            Rspt_sql(QStringLiteral("select n.ccnt_ccn as rspt from [CUENTAS_CCNT] x join [CUENTAS_PRIN] c on "
                                    "c.cuen_rgt = x.cuen_rgt join [CENTCONT_PRIN] n on n.ccnt_rgt = x.ccnt_rgt where "
                                    "c.cuen_cta = %1 and n.ccnt_ccn = %2")
                         .arg(Lite_nrm(text(Cuen_hoj, row, 0)), Lite_nrm(cell))));
    } else if (column == 3 || column == 4) {
        // Debit and credit are booked as positive amounts, each on its side.
        accountgrid::Impo_dej(Cuen_hoj, row, column, true);
    } else if (column == 5) {
        put(Cuen_hoj, row, 5, cell.left(Long_col(QStringLiteral("ASIENTOS_CUEN"), QStringLiteral("obse_asc"))));
    }
    Dife_cal();
}

std::optional<Decimal> FrmASIE::panelAmount(int box) const
{
    const QString typed = entryText(Cuen_dat[box]);
    if (typed.trimmed().isEmpty())
        return Decimal();
    const std::optional<Decimal> v = typedNumber(typed);
    if (!v || v->isNegative())
        return std::nullopt;
    return v->rounded(4);
}

void FrmASIE::Cuen_ok()
{
    const std::optional<Decimal> typedDebit = panelAmount(3), typedCredit = panelAmount(4);
    const Decimal debit = typedDebit.value_or(Decimal()), credit = typedCredit.value_or(Decimal());
    const bool locked = static_cast<QLineEdit*>(Cuen_dat[1])->isReadOnly();
    const QString centre = FrmCCNT::Ccnt_fnc(Cuen_dat[1], locked ? QStringLiteral("N") : QStringLiteral("O"));
    const bool valid = typedDebit && typedCredit && (debit.isZero() != credit.isZero())
                       && !entryText(Cuen_dat[2]).isEmpty() && !centre.isEmpty();
    if (valid) {
        // The amounts go into the grid as values: the mask shows them, it does not cut them.
        setEntryText(Cuen_dat[3], QString());
        setEntryText(Cuen_dat[4], QString());
    }
    const int before = Cuen_hoj->rowCount();
    const int current = Cuen_hoj->currentRow();
    Item_hoj_ok(Cuen_bar, Cuen_hoj, Cuen_act, Cuen_dat, valid);
    if (valid) {
        const int row = Cuen_hoj->rowCount() > before ? Cuen_hoj->rowCount() - 1 : current;
        putAmount(Cuen_hoj, row, 3, debit);
        putAmount(Cuen_hoj, row, 4, credit);
        paintEditable(Cuen_hoj, row);
    }
    Dife_cal();
}

// ---- summary entries ----

void FrmASIE::Resu_arm()
{
    const QDate from = typedDate(Fini_trb), to = typedDate(Ffin_trb);
    if ((action() != Act::Nuevo && action() != Act::Abrir) || Codi_cbx(Tasr_cbx).isEmpty() || !from.isValid()
        || !to.isValid())
        return;
    // The entries of the base type not gathered yet by another entry: a summary opened again
    // keeps the ones it already gathers.
    const QString gathered =
        QStringLiteral(" from [ASIENTOS_VIEW] v where v.tasi_tas = %1 and v.afec_rgt = %2 and v.fech_asi >= %3 and "
                       "v.fech_asi < %4 and v.sucu_asi = %5 and v.anul is null and not exists (select 1 from "
                       "[ASIENTOS_RELA] r where r.asie_rgt_rela = v.asie_rgx and r.asie_rgt <> %6)")
            .arg(Cods_cbx(Tasr_cbx), Codn_cbx(Afec_cbx), Lite_fch(from), Lite_fch(to.addDays(1)),
                 Lite_txt(Sucu_fij->text()), QString::number(entryKey()));
    Rela_hoj->setRowCount(0);
    for (Recordset rs = Abre_rst(QStringLiteral("select v.tasi_tas, v.nume_asi, v.fech_asi, v.refe_asd, v.deta_asd")
                                 + gathered + QStringLiteral(" order by v.fech_asi, v.asie_asi"));
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        addRow(Rela_hoj);
        const int r = Rela_hoj->rowCount() - 1;
        put(Rela_hoj, r, 0, rs.text(0).trimmed());
        put(Rela_hoj, r, 1, rs.text(1));
        put(Rela_hoj, r, 2, rs.field(2).toDate().toString(DateShape));
        put(Rela_hoj, r, 3, rs.text(3));
        put(Rela_hoj, r, 4, rs.text(4));
    }
    Cuen_hoj->setRowCount(0);
    for (Recordset rs =
             Abre_rst(QStringLiteral("select c.cuen_cta, c.nomb_cta, round(sum(l.debe_asc), 2), "
                                     "round(sum(l.habe_asc), 2), c.ccnt_cta from [ASIENTOS_CUEN] l join "
                                     "[CUENTAS_PRIN] c on c.cuen_rgt = l.cuen_rgt where l.asie_rgt in "
                                     "(select v.asie_rgx")
                      + gathered + QStringLiteral(") group by c.cuen_cta, c.nomb_cta, c.ccnt_cta order by c.cuen_cta"));
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        addRow(Cuen_hoj);
        const int r = Cuen_hoj->rowCount() - 1;
        put(Cuen_hoj, r, 0, rs.text(0));
        put(Cuen_hoj, r, 2, rs.text(1) + (rs.field(4).toInt() != 0 ? QStringLiteral(" (CC)") : QString()));
        const Decimal debit = Decimal::fromVariant(rs.field(2)), credit = Decimal::fromVariant(rs.field(3));
        putAmount(Cuen_hoj, r, 3, debit.sign() > 0 ? debit : Decimal());
        putAmount(Cuen_hoj, r, 4, credit.sign() > 0 ? credit : Decimal());
        paintEditable(Cuen_hoj, r);
    }
    Dife_cal();
}

// ---- pastes ----

void FrmASIE::Asmo_pro()
{
    lockBar(Cuen_bar, true);
    Cuen_hoj->setEnabled(false);
    const QString kept = Codi_cbx(Asmo_cbx).text();
    Llen_mae(Asmo_cbx, QStringLiteral("ASIEMODE_PRIN"));
    Sele_cbx(Asmo_cbx, kept);
    Asmo_frm->show();
    Asmo_cbx->setFocus();
}

void FrmASIE::Asmo_fin()
{
    Cuen_hoj->setEnabled(true);
    Asmo_frm->hide();
    lockBar(Cuen_bar, false);
}

void FrmASIE::Asmo_ok()
{
    for (int r = 0; r < Cuen_hoj->rowCount(); ++r)
        for (int c = 0; c < Cuen_hoj->columnCount(); ++c)
            put(Cuen_hoj, r, c, QString());
    int row = 0;
    for (Recordset rs =
             Abre_rst(QStringLiteral("select c.cuen_cta, c.nomb_cta, m.afec_rgt from [ASIEMODE_PRIN] m join "
                                     "[ASIEMODE_CUEN] l on l.asmo_rgt = m.asmo_rgt join [AFECTACI_PRIN] a on "
                                     "a.afec_rgt = m.afec_rgt join [CUENTAS_PRIN] c on c.cuen_rgt = "
                                     "l.cuen_rgt where m.asmo_asm = %1 order by l.item_amc")
                          .arg(Cods_cbx(Asmo_cbx)));
         rs.isOpen() && !rs.eof(); rs.moveNext(), ++row) {
        if (row == 0 && Codi_cbx(Afec_cbx).isEmpty())
            Sele_cbx(Afec_cbx, rs.text(2));
        // A model longer than the grid gets the rows it needs: no line of it is dropped.
        if (row >= Cuen_hoj->rowCount())
            addRow(Cuen_hoj);
        put(Cuen_hoj, row, 0, rs.text(0));
        put(Cuen_hoj, row, 2, rs.text(1));
        paintEditable(Cuen_hoj, row);
    }
    Asmo_fin();
}

void FrmASIE::Sald_pro(bool closing)
{
    Cier_trb->setChecked(closing);
    Cuen_hoj->setRowCount(0);
    for (Recordset rs =
             Abre_rst(QStringLiteral("select c.cuen_cta, c.nomb_cta, round(sum(l.sald_asc), 2) as sald_asc "
                                     "from [ASIENTOS_VIEW] v join [ASIENTOS_CUEN] l on l.asie_rgt = "
                                     "v.asie_rgx join [CUENTAS_PRIN] c on c.cuen_rgt = l.cuen_rgt where "
                                     "v.sucu_asi = %1 and v.fech_asi < %2 and v.area_tas = %3 and v.anul is "
                                     "null group by c.cuen_cta, c.nomb_cta order by c.cuen_cta")
                          .arg(Lite_nrm(Sucu_fij->text()), Lite_fch(Fech_trb->date().addDays(1)), Lite_txt(area_)));
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const Decimal balance = Decimal::fromVariant(rs.field(2));
        if (balance.isZero())
            continue;
        addRow(Cuen_hoj);
        const int r = Cuen_hoj->rowCount() - 1;
        put(Cuen_hoj, r, 0, rs.text(0));
        put(Cuen_hoj, r, 2, rs.text(1));
        putAmount(Cuen_hoj, r, balance.isNegative() ? 3 : 4, balance.abs());
        paintEditable(Cuen_hoj, r);
    }
    for (int i = 0; i < EmptyRows / 2; ++i)
        addRow(Cuen_hoj);
}

// ---- related entries ----

void FrmASIE::Rela_cmd(const QString& word)
{
    Item_hoj(word, Rela_bar, Rela_hoj, Rela_act, Rela_dat);
    if (word == Act::Eliminar) {
        Cuen_hoj->setRowCount(0);
        Dife_cal();
    } else if (word == Act::Ver && Rela_hoj->currentRow() >= 0) {
        const int r = Rela_hoj->currentRow();
        if (auto* f = qobject_cast<FrmASIE*>(newForm(QStringLiteral("FrmASIE")))) {
            f->Aasi_fij->setProperty("Tag", QStringLiteral("D"));
            Sele_cbx(f->Tasi_cbx, text(Rela_hoj, r, 0));
            f->Nume_trb->setText(text(Rela_hoj, r, 1));
            Most_frm(f, QStringLiteral("FAA"), QString(), true, Act::Ver);
        }
    } else if (word == Act::VerComprobante) {
        Cuen_cmd(Act::VerComprobante);
    }
}

void FrmASIE::Rela_lee(int field)
{
    if (entryText(Rela_dat[field]).contains(QLatin1Char('+')))
        return;
    if (field == 0) {
        setEntryText(Rela_dat[0],
                     Rspt_sql(QStringLiteral("select tasi_tas as rspt from [TIPOASIE_PRIN] where tasi_tas = ")
                              + Lite_nrm(entryText(Rela_dat[0])))
                         .trimmed());
        return;
    }
    auto* number = static_cast<QLineEdit*>(Rela_dat[1]);
    number->setText(QStringLiteral("%1").arg(Val_num(number->text()), 8, 10, QLatin1Char('0')));
    const QString type = entryText(Rela_dat[0]);
    setEntryText(Rela_dat[3], Nume_ctr(number, type, QStringLiteral("O")));
    const Recordset rs = Abre_rst(QStringLiteral("select fech_asi, refe_asd, deta_asd from [ASIENTOS_VIEW] where "
                                                 "sucu_asi = %1 and asie_asi = %2")
                                      .arg(Lite_txt(Sucu_fij->text()), Lite_txt(type + number->text())));
    const bool found = Nume_val(number->text()) > 0 && rs.isOpen() && !rs.eof();
    setEntryText(Rela_dat[2], found ? rs.field(0).toDate().toString(DateShape) : QString());
    setEntryText(Rela_dat[3], found ? rs.text(1) : QString());
    setEntryText(Rela_dat[4], found ? rs.text(2) : QString());
}

void FrmASIE::Rela_ok()
{
    const bool valid =
        !entryText(Rela_dat[0]).isEmpty() && (!entryText(Rela_dat[2]).isEmpty() || !entryText(Rela_dat[1]).isEmpty());
    Item_hoj_ok(Rela_bar, Rela_hoj, Rela_act, Rela_dat, valid);
    // The lines become the reversal of the related entry of the current row.
    Cuen_hoj->setRowCount(0);
    const int r = Rela_hoj->currentRow();
    if (r < 0)
        return;
    for (Recordset rs =
             Abre_rst(QStringLiteral("select c.cuen_cta, c.nomb_cta, l.debe_asc, l.habe_asc, c.ccnt_cta from "
                                     "[ASIENTOS_PRIN] a join [ASIENTOS_CUEN] l on l.asie_rgt = a.asie_rgt "
                                     "join [CUENTAS_PRIN] c on c.cuen_rgt = l.cuen_rgt where a.sucu_asi = "
                                     "%1 and a.asie_asi = %2 order by l.sald_asc desc")
                          .arg(Lite_txt(Sucu_fij->text()), Lite_txt(text(Rela_hoj, r, 0) + text(Rela_hoj, r, 1))));
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        addRow(Cuen_hoj);
        const int row = Cuen_hoj->rowCount() - 1;
        put(Cuen_hoj, row, 0, rs.text(0));
        put(Cuen_hoj, row, 2, rs.text(1) + (rs.field(4).toInt() != 0 ? QStringLiteral(" (CC)") : QString()));
        putAmount(Cuen_hoj, row, 3, Decimal::fromVariant(rs.field(3)));
        putAmount(Cuen_hoj, row, 4, Decimal::fromVariant(rs.field(2)));
        paintEditable(Cuen_hoj, row);
    }
}

// ---- confirmation ----

bool FrmASIE::Conf_abm()
{
    const QString act = action();
    if (Foco_cnf(this, act))
        return false;
    // An amount that does not read, is below zero or does not fit its column never reaches the save.
    if (act == Act::Nuevo || act == Act::Abrir) {
        if (const QString why = accountgrid::Impo_ref(Cuen_hoj, {3, 4}, true, QStringLiteral("ASIENTOS_CUEN"),
                                                      QStringLiteral("debe_asc"));
            !why.isEmpty()) {
            Mens_box(why, MB::Exclamation);
            return false;
        }
        // A line of an account with neither a debit nor a credit would be stored as 0,00.
        for (int r = 0; r < Cuen_hoj->rowCount(); ++r)
            if (!text(Cuen_hoj, r, 2).isEmpty() && amountAt(Cuen_hoj, r, 3).isZero()
                && amountAt(Cuen_hoj, r, 4).isZero()) {
                Mens_box(QStringLiteral("El Renglón %1 del Asiento no Tiene Importe !!").arg(r + 1), MB::Exclamation);
                return false;
            }
    }
    if (act == Act::Nuevo || act == Act::Abrir || act == Act::Anular || act == Act::Eliminar) {
        const Recordset rs =
            Abre_rst(QStringLiteral("select fech_par_infe, fech_par_supe from [PARAMETR_PRIN] where usua_rgt = 0"));
        const QDate day = Fech_trb->date();
        const bool inside = rs.isOpen() && !rs.eof() && !rs.isNull(0) && !rs.isNull(1) && rs.field(0).toDate() <= day
                            && day <= rs.field(1).toDate();
        if (!inside) {
            Mens_box(QStringLiteral("Fecha Fuera del Rango Permitido !!"), MB::Critical);
            return false;
        }
    }
    if (act == Act::Abrir
        && !Rspt_sql(QStringLiteral("select c.comp_rgt as rspt from [COMPROBA_PRIN] c join [ASIENTOS_PRIN] a on "
                                    "a.asie_rgt = c.asie_rgt where a.sucu_asi = %1 and a.asie_asi = %2 limit 1")
                         .arg(Lite_txt(Sucu_fij->text()), Lite_txt(entryId())))
                .isEmpty()) {
        Mens_box(QStringLiteral("Asiento Generado por el Sistema, Sólo es Posible Abrir Aquellos Incorporados en Forma "
                                "Manual !!"),
                 MB::Critical);
        return false;
    }
    printed_ = {};
    return Form::Conf_abm();
}

void FrmASIE::committed(const QString&) { Asie_imp(); }

void FrmASIE::Asie_imp()
{
    const Printed p = std::exchange(printed_, {});
    if (p.action != Act::Nuevo && p.action != Act::Abrir && p.action != Act::Imprimir)
        return;
    if (Mens_box(QStringLiteral("Disponga la Impresora para Impresión de Asiento !!"), MB::OkCancel) != Answer::Ok)
        return;
    const QString kept = inicio().Sali_par;
    inicio().Sali_par = QStringLiteral("IMPRESORA");
    if (Abre_pln(par().Plan_par, QStringLiteral("FrmASIE"), 0)) {
        const QString where =
            QStringLiteral("v.asie_asi = %1 and v.sucu_asi = %2").arg(Lite_txt(p.id), Lite_nrm(p.branch));
        const Recordset h =
            Abre_rst(QStringLiteral("select v.sucu_asi, v.asie_asi, v.tasi_tas, v.nomb_tas, v.nume_asi, "
                                    "v.fech_asi, v.afec_afe, v.nomb_afe, v.refe_asd, v.deta_asd, "
                                    "v.mone_asd, v.pari_asd, u.usua_usu, u.nomb_usu, o.obse_aso, "
                                    "o.deta_aso from [ASIENTOS_VIEW] v left join [ASIENTOS_OBSE] o on "
                                    "o.asie_rgt = v.asie_rgx left join [USUARIOS_PRIN] u on u.usua_rgt "
                                    "= v.usua_rgt where ")
                     + where);
        if (h.isOpen() && !h.eof()) {
            Sele_hoj(2);
            const auto t = [&](int i) { return workbook::Value(h.text(i).trimmed()); };
            Llen_rng({t(0), t(1), t(2), t(3), t(4), workbook::Value(h.field(5).toDate().toString(DateShape)),
                      workbook::Value(QStringLiteral("1"))},
                     QStringLiteral("A:G"), 1);
            Llen_rng({t(6), t(7)}, QStringLiteral("A:B"), 2);
            Llen_rng({t(8), t(9)}, QStringLiteral("A:B"), 3);
            Llen_rng({t(10), cellValue(QVariant::fromValue(Decimal::fromVariant(h.field(11))))}, QStringLiteral("A:B"),
                     4);
            Llen_rng({t(12), t(13), t(14), t(15)}, QStringLiteral("A:D"), 5);
        }
        Sele_hoj(1);
        int row = Fila_tit();
        for (Recordset l =
                 Abre_rst(QStringLiteral("select c.cuen_cta, c.nomb_cta, l.debe_asc, l.habe_asc from "
                                         "[ASIENTOS_VIEW] v join [ASIENTOS_CUEN] l on l.asie_rgt = v.asie_rgx "
                                         "join [CUENTAS_PRIN] c on c.cuen_rgt = l.cuen_rgt where ")
                          + where + QStringLiteral(" order by sign(l.sald_asc) desc, c.cuen_cta"));
             l.isOpen() && !l.eof(); l.moveNext()) {
            const auto amount = [&](int i) {
                const Decimal d = Decimal::fromVariant(l.field(i));
                return d.isZero() ? workbook::Value(QString()) : cellValue(QVariant::fromValue(d));
            };
            Llen_rng({workbook::Value(l.text(0)), workbook::Value(l.text(1)), amount(2), amount(3)},
                     QStringLiteral("A:D"), ++row);
        }
        Bord_inf(row, 4);
        Ejec_mac();
        Sali_pln(QString(), 1);
    }
    inicio().Sali_par = kept;
}

bool FrmASIE::Vali_frm(const QString&)
{
    bool ok = !Nume_ctr(Nume_trb, typeCode(), QString()).isEmpty();
    ok = !FrmCARP::Carp_fnc(Carp_trb, QStringLiteral("N")).isEmpty() && ok;
    ok = Bala_asi() && ok;
    // Each combo it lacks is painted, so that the refusal takes the user to the first of them.
    for (QComboBox* combo : {Mone_cbx, Merc_cbx, Afec_cbx})
        ok = Cbx_req(combo) && ok;
    return ok;
}

bool FrmASIE::Guar_frm(const QString& action)
{
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    // Converted at a rate of 0 every line would be stored as zero and the entry told as saved.
    if (Valr_dbl(Pari_trb->text()).isZero() || Valr_dbl(Pari_trb->text()).isNegative()) {
        Colr_fnd(Pari_trb, ErrorColor);
        Mens_box(QStringLiteral("Paridad Incorrecta, la Moneda del Asiento no Tiene Cotización a su Fecha !!"),
                 MB::Critical);
        return false;
    }
    if (const QString why = Rang_asi(); !why.isEmpty()) {
        Mens_box(why, MB::Critical);
        return false;
    }
    // A rate that does not fit its column is told here, not by the server's overflow.
    const schema::Column* column =
        schema::Definitions::instance().table(QStringLiteral("ASIENTOS_DETA"))->column(QStringLiteral("pari_asd"));
    QStringList rates{Pari_trb->text()};
    for (int r = 0; r < Pari_hoj->rowCount(); ++r)
        rates << text(Pari_hoj, r, 2);
    for (const QString& typed : rates) {
        const std::optional<Decimal> rate = typedNumber(typed);
        if (!typed.trimmed().isEmpty() && (!rate || !column->parsedType.holds(*rate))) {
            Mens_box(QStringLiteral("La Paridad Está Fuera de Rango !!"), MB::Exclamation);
            return false;
        }
    }
    const Recordset rs = Abre_rst(QStringLiteral("select proc_tas_cntr, proc_tas_inic, proc_tas_fina from "
                                                 "[TIPOASIE_PRIN] where tasi_tas = %1")
                                      .arg(Lite_txt(typeCode())));
    const bool found = rs.isOpen() && !rs.eof();
    Proc_trb_cntr->setText(found ? rs.text(0) : QString());
    Proc_trb_inic->setText(found ? rs.text(1) : QString());
    Proc_trb_fina->setText(found ? rs.text(2) : QString());
    return true;
}

QString FrmASIE::Deta_trb(const QString&) const { return typeCode() + QStringLiteral(" - ") + Nume_trb->text(); }

bool FrmASIE::Grab_frm(const QString& action)
{
    logged_.clear();
    // Read before the lock: the printout of "Cierre y Apertura" is that of the opening entry,
    // whose number the last pass leaves in the box.
    const auto remember = [this, action] { printed_ = {action, Sucu_fij->text(), entryId()}; };
    if (action == Act::Anular || action == Act::Eliminar) {
        const Baja b = Asie_baj(action, entryKey());
        if (b.refused())
            return refuse(b.message);
        return b.ok();
    }
    if (action != Act::Nuevo && action != Act::Abrir) {
        remember();
        return true;
    }
    const int passes = action == Act::Nuevo && Cier_trb->isChecked() ? 2 : 1;
    int closing = 0;
    for (int pass = 0; pass < passes; ++pass) {
        if (!Grab_pas(action, pass, closing))
            return false;
        if (pass + 1 < passes)
            Agre_trb(this, action, Deta_trb(action));
    }
    remember();
    return true;
}

bool FrmASIE::Grab_pas(const QString& action, int pass, int& closing)
{
    if (action == Act::Nuevo && (Cier_trb->isChecked() || numbered_)) {
        const int answer = Asie_num(Sucu_fij->text(), typeCode(), QString(), QStringLiteral("S"));
        const long long number = answer == 0 ? 1 : std::abs(answer);
        Nume_trb->setText(QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0')));
    }
    EntryRecord e;
    e.branch = Sucu_fij->text();
    e.type = typeCode();
    e.number = Nume_trb->text();
    e.date = Fech_trb->date();
    e.assignment = Codi_cbx(Afec_cbx).text().toInt();
    e.market = Codi_cbx(Merc_cbx).text().toInt();
    e.folder = Carp_trb->text();
    e.reference = Refe_trb->text();
    e.detail = Deti_trb->text();
    e.notes = Deta_trb_->toPlainText();
    e.currency = Codi_cbx(Mone_cbx).text();
    e.localCurrency = inicio().Mone_par;
    e.rate = Valr_dbl(Pari_trb->text());
    for (int r = 0; r < Pari_hoj->rowCount(); ++r)
        e.rates.append({text(Pari_hoj, r, 0), Pari_sht->amount(r + 1, 2)});
    // Every row whose account was found is a line, however far down the grid it stands.
    for (int r = 0; r < Cuen_hoj->rowCount(); ++r)
        if (!text(Cuen_hoj, r, 2).isEmpty())
            e.lines.append({r + 1, text(Cuen_hoj, r, 0), text(Cuen_hoj, r, 1), text(Cuen_hoj, r, 5),
                            amountAt(Cuen_hoj, r, 3), amountAt(Cuen_hoj, r, 4)});
    for (int r = 0; r < Rela_hoj->rowCount(); ++r)
        e.links.append({text(Rela_hoj, r, 0), text(Rela_hoj, r, 1)});
    if (area_ == QLatin1String("R")) {
        e.periodFrom = typedDate(Fini_trb);
        e.periodTo = typedDate(Ffin_trb);
    }
    e.startScript = Proc_trb_inic->text();
    e.endScript = Proc_trb_fina->text();
    if (pass == 1)
        e.closing = closing;
    const Saved saved = Grab_asie(e, action == Act::Nuevo, pass);
    if (!saved.refusal.isEmpty())
        return refuse(saved.refusal, MB::Exclamation);
    if (pass == 0)
        closing = saved.key;
    return saved.ok;
}

} // namespace velmor
