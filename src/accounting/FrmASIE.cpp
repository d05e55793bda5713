#include "accounting/FrmASIE.h"

#include "accounting/accountgrid.h"

#include "accounting/FrmCCNT.h"
#include "accounting/logic/entries.h"
#include "accounting/logic/entrychecks.h"
#include "accounting/logic/entryproposals.h"
#include "accounting/logic/entryreads.h"
#include "accounting/logic/entryrelated.h"
#include "accounting/logic/entrysave.h"
#include "admin/dispatch.h"
#include "core/literals.h"
#include "core/params.h"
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

// Appends a line the form proposes: its account, its name and its amounts.
void addLine(QTableWidget* grid, const ProposedLine& line)
{
    addRow(grid);
    const int r = grid->rowCount() - 1;
    put(grid, r, 0, line.account);
    put(grid, r, 2, line.name + (line.centres ? QStringLiteral(" (CC)") : QString()));
    putAmount(grid, r, 3, line.debit);
    putAmount(grid, r, 4, line.credit);
    paintEditable(grid, r);
}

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
    Anul_grd([this] { return Asie_anu(entryKey()); }, EntryCancelled);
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
    const NumberProposal p = Nume_prp(Asie_num(Sucu_fij->text(), typeCode(), QString(), QStringLiteral("C")),
                                      action() == Act::Nuevo, Nume_trb->text());
    Nume_trb->setReadOnly(p.readOnly);
    numbered_ = p.numbered;
    if (p.number > 0)
        Nume_trb->setText(QStringLiteral("%1").arg(p.number, 8, 10, QLatin1Char('0')));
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
    const EntryReference found = Asie_ref(Sucu_fij->text(), type + box->text());
    if (!found.found || found.cancelled) {
        Colr_fnd(box, ErrorColor);
        Mens_box(found.found ? QStringLiteral("IA") : QStringLiteral("II"));
        return {};
    }
    Colr_fnd(box, normalColor());
    return found.reference;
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
    const int key = entryKey();

    Pari_hoj->setRowCount(0);
    for (const EntryRate& rate : Asie_par(key)) {
        addRow(Pari_hoj);
        const int r = Pari_hoj->rowCount() - 1;
        put(Pari_hoj, r, 0, rate.currency);
        put(Pari_hoj, r, 1, rate.name);
        Pari_sht->setAmount(r + 1, 2, Decimal::fromVariant(rate.rate));
    }
    Rela_hoj->setRowCount(0);
    for (const RelatedEntry& related : Asie_rel(key)) {
        addRow(Rela_hoj);
        const int r = Rela_hoj->rowCount() - 1;
        put(Rela_hoj, r, 0, related.type);
        put(Rela_hoj, r, 1, related.number);
        put(Rela_hoj, r, 2, related.date.toString(QStringLiteral("dd/MM/yyyy")));
        put(Rela_hoj, r, 3, related.reference);
        put(Rela_hoj, r, 4, related.detail);
    }

    const std::optional<EntryHead> head = Asie_cab(Sucu_fij->text(), entryId());
    const bool found = head.has_value();
    // An entry in a currency of its own is shown in that currency: a re-save converts it once.
    Cuen_hoj->setRowCount(0);
    for (const EntryRow& line : Asie_lin(Sucu_fij->text(), entryId(), found && head->foreign())) {
        addRow(Cuen_hoj);
        const int r = Cuen_hoj->rowCount() - 1;
        put(Cuen_hoj, r, 0, line.account);
        put(Cuen_hoj, r, 1, line.centre);
        put(Cuen_hoj, r, 2, line.name + (line.centres ? QStringLiteral(" (CC)") : QString()));
        putAmount(Cuen_hoj, r, 3, line.debit);
        putAmount(Cuen_hoj, r, 4, line.credit);
        put(Cuen_hoj, r, 5, line.text);
        putAmount(Cuen_hoj, r, 6, line.amount);
        put(Cuen_hoj, r, 7, line.currency);
        put(Cuen_hoj, r, 8, rate(line.rate));
    }
    if (action() == Act::Nuevo)
        for (int i = 0; i < EmptyRows; ++i)
            addRow(Cuen_hoj);
    for (int r = 0; r < Cuen_hoj->rowCount(); ++r)
        paintEditable(Cuen_hoj, r);
    Cuen_hoj->setCurrentCell(Cuen_hoj->rowCount() > 0 ? 0 : -1, 0);

    Rest_ctl(!found, {{Afec_cbx, found ? head->assignment : QVariant()},
                      {Merc_cbx, found ? head->market : QVariant()},
                      {Refe_trb, found ? head->reference : QVariant()},
                      {Deti_trb, found ? head->detail : QVariant()},
                      {Carp_trb, found ? head->folder : QVariant()},
                      {Nomb_trb_carp, found ? head->folderName : QVariant()},
                      {Renu_trb, found ? head->renumbered : QVariant()},
                      {Actu_trb_usua, found ? head->savedBy : QVariant()}});
    Fini_trb->setText(found ? head->periodFrom.toString(DateShape) : QString());
    Ffin_trb->setText(found ? head->periodTo.toString(DateShape) : QString());
    Deta_trb_->setPlainText(found ? head->notes : QString());
    Actu_trb_fech->setText(found ? head->savedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString());
    Nume_trb->setToolTip(found ? head->key : QString());
    Fech_trb->setDate(found ? head->date : seams().now().date());
    Sele_cbx(Mone_cbx, found ? head->currency : inicio().Mone_par);
    Pari_trb->setText(
        found ? rate(head->rate)
              : rate(QVariant::fromValue(Pari_fnc(Codi_cbx(Mone_cbx).text(), Fech_trb->date(), inicio().Mone_par))));
    if (!found && action() == Act::Nuevo)
        Fech_cam();
    loading_ = false;

    if (Nume_ctr(Nume_trb, typeCode(), QString()).isEmpty()) {
        Datos()->setEnabled(false);
        return;
    }
    Cons_abm(action(), found, found && head->cancelled, Datos(), Nume_trb, Fech_trb,
             QStringLiteral("Asiento Contable"));
    Dife_cal();
}

void FrmASIE::Fech_cam()
{
    Pari_trb->setText(
        rate(QVariant::fromValue(Pari_fnc(Codi_cbx(Mone_cbx).text(), Fech_trb->date(), inicio().Mone_par))));
    Pari_hoj->setRowCount(0);
    for (const EntryRate& day : Pari_dia(Fech_trb->date(), inicio().Mone_par)) {
        addRow(Pari_hoj);
        const int r = Pari_hoj->rowCount() - 1;
        put(Pari_hoj, r, 0, day.currency);
        put(Pari_hoj, r, 1, day.name);
        Pari_sht->setAmount(r + 1, 2, Decimal::fromVariant(day.rate));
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
        if (const QString document = Asie_cmp(Sucu_fij->text(), entryId()); !document.isEmpty())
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
        put(Cuen_hoj, row, 1, Ccnt_cta(text(Cuen_hoj, row, 0), cell));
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
    // The entries of the base type not gathered yet by another entry.
    const SummaryProposal p =
        Resu_pro(Sucu_fij->text(), Codi_cbx(Tasr_cbx).text(), Codi_cbx(Afec_cbx).text(), from, to, entryKey());
    Rela_hoj->setRowCount(0);
    for (const RelatedEntry& related : p.entries) {
        addRow(Rela_hoj);
        const int r = Rela_hoj->rowCount() - 1;
        put(Rela_hoj, r, 0, related.type);
        put(Rela_hoj, r, 1, related.number);
        put(Rela_hoj, r, 2, related.date.toString(DateShape));
        put(Rela_hoj, r, 3, related.reference);
        put(Rela_hoj, r, 4, related.detail);
    }
    Cuen_hoj->setRowCount(0);
    for (const ProposedLine& line : p.lines)
        addLine(Cuen_hoj, line);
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
    const ModelLines model = Asmo_lin(Codi_cbx(Asmo_cbx).text());
    if (!model.lines.isEmpty() && Codi_cbx(Afec_cbx).isEmpty())
        Sele_cbx(Afec_cbx, model.assignment);
    for (int row = 0; row < model.lines.size(); ++row) {
        // A model longer than the grid gets the rows it needs: no line of it is dropped.
        if (row >= Cuen_hoj->rowCount())
            addRow(Cuen_hoj);
        put(Cuen_hoj, row, 0, model.lines[row].account);
        put(Cuen_hoj, row, 2, model.lines[row].name);
        paintEditable(Cuen_hoj, row);
    }
    Asmo_fin();
}

void FrmASIE::Sald_pro(bool closing)
{
    Cier_trb->setChecked(closing);
    Cuen_hoj->setRowCount(0);
    for (const ProposedLine& line : Sald_cta(Sucu_fij->text(), Fech_trb->date(), area_))
        addLine(Cuen_hoj, line);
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
        setEntryText(Rela_dat[0], Tasi_cod(entryText(Rela_dat[0])));
        return;
    }
    auto* number = static_cast<QLineEdit*>(Rela_dat[1]);
    number->setText(QStringLiteral("%1").arg(Val_num(number->text()), 8, 10, QLatin1Char('0')));
    const QString type = entryText(Rela_dat[0]);
    setEntryText(Rela_dat[3], Nume_ctr(number, type, QStringLiteral("O")));
    std::optional<RelatedEntry> related = Asie_res(Sucu_fij->text(), type + number->text());
    if (Nume_val(number->text()) <= 0)
        related.reset();
    setEntryText(Rela_dat[2], related ? related->date.toString(DateShape) : QString());
    setEntryText(Rela_dat[3], related ? related->reference : QString());
    setEntryText(Rela_dat[4], related ? related->detail : QString());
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
    for (const ProposedLine& line : Asie_rev(Sucu_fij->text(), text(Rela_hoj, r, 0) + text(Rela_hoj, r, 1)))
        addLine(Cuen_hoj, line);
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
        if (!Fech_per(Fech_trb->date())) {
            Mens_box(QStringLiteral("Fecha Fuera del Rango Permitido !!"), MB::Critical);
            return false;
        }
    }
    if (act == Act::Abrir && !Asie_cmp(Sucu_fij->text(), entryId()).isEmpty()) {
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
        const EntryPrint printed = Asie_prn(p.branch, p.id);
        if (printed.found) {
            Sele_hoj(2);
            const auto t = [&](int i) { return workbook::Value(printed.head[i].trimmed()); };
            Llen_rng({t(0), t(1), t(2), t(3), t(4), workbook::Value(printed.date.toString(DateShape)),
                      workbook::Value(QStringLiteral("1"))},
                     QStringLiteral("A:G"), 1);
            Llen_rng({t(6), t(7)}, QStringLiteral("A:B"), 2);
            Llen_rng({t(8), t(9)}, QStringLiteral("A:B"), 3);
            Llen_rng({t(10), cellValue(QVariant::fromValue(printed.rate))}, QStringLiteral("A:B"), 4);
            Llen_rng({t(12), t(13), t(14), t(15)}, QStringLiteral("A:D"), 5);
        }
        Sele_hoj(1);
        int row = Fila_tit();
        for (const EntryPrint::Line& l : printed.lines) {
            const auto amount = [](const Decimal& d) {
                return d.isZero() ? workbook::Value(QString()) : cellValue(QVariant::fromValue(d));
            };
            Llen_rng({workbook::Value(l.account), workbook::Value(l.name), amount(l.debit), amount(l.credit)},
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
    const TypeScripts scripts = Tasi_prc(typeCode());
    Proc_trb_cntr->setText(scripts.control);
    Proc_trb_inic->setText(scripts.start);
    Proc_trb_fina->setText(scripts.end);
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
