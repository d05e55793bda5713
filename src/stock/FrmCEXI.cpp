/*
 * Shows stock and its movements in one form that serves several modes, with one list per kind of
 * enquiry. The constructor builds the frames of every mode hidden; the first show reads the mode
 * from Tcns_fij and reveals one list with its filters. A refresh, from the key or the list's bar,
 * reads the filters, runs a query between begin and end, and refills the list. The output commands
 * then copy the list's displayed text to a workbook sheet, without querying again. Frame
 * visibility is working state here: which frame is hidden decides the query, its columns and the
 * sheet.
 */
#include "stock/FrmCEXI.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "documents/articleopener.h"
#include "documents/docform/recordopening.h"
#include "documents/masters/doctypelookups.h"
#include "framework/activity.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/output.h"
#include "framework/panels.h"
#include "framework/progress.h"
#include "framework/queryframes.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "framework/timerange.h"
#include "framework/vocabulary.h"
#include "framework/worklog.h"
#include "stock/logic/stockqueries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor {

namespace {

// Mode codes, compared with the text of Tcns_fij. A text that setUp does not test for falls into
// its last branch.
const QString GEN = QStringLiteral("GEN");
const QString SGA = QStringLiteral("SGA");
const QString SGG = QStringLiteral("SGG");
const QString ART = QStringLiteral("ART");
const QString ALM = QStringLiteral("ALM");

// Column positions in the three lists. They must follow the order of the heading strings given to
// Cols_lvw and of the values given to Agre_lvw. Column 0 carries the row's key under an empty
// heading, which is why painting and export start at column 1.
enum MoviColumn { MoviKey, MoviComp, MoviFech, MoviAlma, MoviEnti, MoviIngr, MoviEgre, MoviSald, MoviObse, MoviLoca };
enum AlmaColumn { AlmaKey, AlmaCode, AlmaName, AlmaCant, AlmaImpo, AlmaUbic };
// These names fit the stock at a date. In the comparison of two dates, columns 4 to 8 hold the
// first quantity, the second, the difference, the unit price and the amount, so the names from
// ArtiCant on serve there as positions alone.
enum ArtiColumn { ArtiKey, ArtiTipo, ArtiCode, ArtiDesc, ArtiCant, ArtiImpo, ArtiUbic, ArtiFech };

const QString Tip = QStringLiteral("Hoja de Resultados de la Consulta");
// Shared by the constructor and Arti_cns, which sets the headings again on each run because the
// comparison of two dates replaces them.
const QString TotalSpec = QStringLiteral("|<Tipo  |<Código                  |<Descripción")
                          + QString(56, QLatin1Char(' '))
                          + QStringLiteral("|>Cantidad|>Importe   |<Ubicación  |<Fecha U.M.");
const QString Totals = QStringLiteral("T O T A L E S");

QString quantity(const Decimal& v) { return Form_num(QVariant::fromValue(v), inicio().Fecn_par); }
// A balance is shown through the quantity mask even when it is zero.
QString balanceText(const Decimal& v) { return formatNumber(v, inicio().Fecn_par); }

QString dayText(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Colours the columns the item already has, so it must be called after the row's texts are set. A
// second call replaces the first colour.
void paint(QTreeWidgetItem* item, const QColor& colour)
{
    for (int c = 1; c < item->columnCount(); ++c)
        item->setForeground(c, colour);
}

// Builds the tag of a filter button: everything("not ('')", "nomb_tar") gives not
// ('')##nomb_tar##. The clause before the first ## is what filters() looks for to know that the
// button restricts nothing.
QString everything(const char* clause, const char* column)
{
    return QLatin1String(clause) + QStringLiteral("##") + QLatin1String(column) + QStringLiteral("##");
}

} // namespace

// Creates the controls of every mode at once, so the other methods can read any of them whatever
// the mode. What the user sees is settled later, in setUp.
FrmCEXI::FrmCEXI() : Form(QStringLiteral("FrmCEXI"), QStringLiteral("SEGUIMIENTO DE EXISTENCIAS"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({});
    QGroupBox* para = Body_new<QGroupBox>(QStringLiteral("Para_frm"), QStringLiteral("Parámetros"));
    // Holds the mode: its Tag property is read at the first show and moved into its text. The
    // group around it stays hidden.
    Tcns_fij = Row_add<QLabel>(para, QStringLiteral("Tcns_fij"), QString());
    para->hide();

    Parametros = Body_new<QGroupBox>(QStringLiteral("Parametros"), QString());
    Grid filters(Parametros);
    Fech_frm = filters.frame(QStringLiteral("Fech_frm"), QStringLiteral("Fecha Límite"), 0, 0);
    Fech_trb = addDate(Fech_frm, QStringLiteral("Fech_trb"), QString());
    auto* fechAcc = Ctrl_new<QPushButton>(Fech_frm, QStringLiteral("Fech_acc"), QStringLiteral(">"));
    Hora_trb = Hora_box(addText(Fech_frm, QStringLiteral("Hora_trb"), QString()));
    Hora_trb->hide();
    // The limit date and the period share their place: a mode shows one of them.
    Peri_frm = filters.frame(QStringLiteral("Peri_frm"), QStringLiteral("Período"), 0, 0);
    const Period period = Peri_add(this, Peri_frm);
    Fini_trb = period.from;
    Ffin_trb = period.to;
    Fini_lbl = period.fromLabel;
    Ffin_lbl = period.toLabel;
    auto* periAcc = Ctrl_new<QPushButton>(Peri_frm, QStringLiteral("Peri_acc"), QStringLiteral(">"));
    Hora_trb_inic = Hora_box(addText(Peri_frm, QStringLiteral("Hora_trb_inic"), QString()));
    Hora_trb_fina = Hora_box(addText(Peri_frm, QStringLiteral("Hora_trb_fina"), QString()));
    Hora_trb_inic->hide();
    Hora_trb_fina->hide();
    Alma_frm = filters.frame(QStringLiteral("Alma_frm"), QStringLiteral("Almacén"), 0, 2);
    Alma_cbx = addCombo(Alma_frm, QStringLiteral("Alma_cbx"), QString());
    Esta_frm = filters.frame(QStringLiteral("Esta_frm"), QStringLiteral("Estado"), 0, 3);
    Eexi_cbx = addCombo(Esta_frm, QStringLiteral("Eexi_cbx"), QString());
    List_frm = filters.frame(QStringLiteral("List_frm"), QStringLiteral("Lista de Precios"), 0, 4);
    List_cbx = addCombo(List_frm, QStringLiteral("List_cbx"), QString());
    Traz_frm = filters.frame(QStringLiteral("Traz_frm"), QStringLiteral("Trazas"), 0, 5);
    Traz_cbx = addCombo(Traz_frm, QStringLiteral("Traz_cbx"), QString());
    Arti_frm = filters.frame(QStringLiteral("Arti_frm"), QStringLiteral("Tipo / Artículo"), 1, 0, 1, 3, Lay::Row);
    Tart_cbx = Ctrl_new<QComboBox>(Arti_frm, QStringLiteral("Tart_cbx"));
    Arti_trb = Ctrl_new<QLineEdit>(Arti_frm, QStringLiteral("Arti_trb"));
    Long_box(Arti_trb, QStringLiteral("ARTICULO_PRIN"), QStringLiteral("arti_art"));
    Nomb_trb_arti = Show_box(Ctrl_new<QLineEdit>(Arti_frm, QStringLiteral("Nomb_trb_arti")));
    Pint_frm = filters.frame(QStringLiteral("Pint_frm"), QStringLiteral("Pintados"), 1, 3, 1, 1, Lay::Row);
    Pint_tar = Row_add<QPushButton>(Pint_frm, QStringLiteral("Pint_tar"), QStringLiteral("Tipo Art."));
    Pint_lin = Row_add<QPushButton>(Pint_frm, QStringLiteral("Pint_lin"), QStringLiteral("Líneas"));
    Pint_fam = Row_add<QPushButton>(Pint_frm, QStringLiteral("Pint_fam"), QStringLiteral("Familias"));
    Opci_frm = filters.frame(QStringLiteral("Opci_frm"), QStringLiteral("Opciones"), 1, 4, 1, 2, Lay::Row);
    Tipo_trb = new OptionGroup(Opci_frm, QStringLiteral("Tipo_frm"), QString(),
                               {{"Tipo_trb(0)", "Total", "0"}, {"Tipo_trb(1)", "Diferencia", "1"}});
    rowLayout(Opci_frm)->addWidget(Tipo_trb);
    Cero_trb = Row_add<QCheckBox>(Opci_frm, QStringLiteral("Cero_trb"), QStringLiteral("Incluye Sin Exist."));
    // Hidden explicitly, since isHidden() on these frames is later read as a setting. That flag
    // answers the same whether or not the form itself is on screen, which isVisible() would not.
    for (QGroupBox* f : {Fech_frm, Peri_frm, Alma_frm, Esta_frm, List_frm, Traz_frm, Arti_frm, Pint_frm, Opci_frm})
        f->hide();

    // The lists and their bars are the form's whole use, never waiting for an action.
    Datos()->setEnabled(true);
    Grid details(Datos());
    // Builds one result frame, with its bar and list, and hands the two widgets back through the
    // pointers. The bar gets an empty handler because its commands also need the list and key,
    // which are connected in the loop below.
    const auto detail = [&](const char* name, const char* bar, const char* list, const QStringList& words, int at,
                            QToolBar** toolbar, QTreeWidget** view) {
        QGroupBox* frame =
            details.frame(QLatin1String(name), QStringLiteral("Detalle de Existencias"), at, 0, 1, 1, Lay::Stack);
        *toolbar = Tool_new(frame, QLatin1String(bar), words, [](const QString&) {});
        *view = Ctrl_new<QTreeWidget>(frame, QLatin1String(list));
        (*view)->setToolTip(Tip);
        frame->hide();
        return frame;
    };
    const QStringList outputs{Act::VistaPreliminar, Act::Imprimir, Act::Guardar, Act::Publicar, Act::Enviar};
    Movi_frm_deta = detail("Movi_frm_deta", "Movi_bar", "Movi_lvw",
                           QStringList{Act::Actualizar, Act::Sep, Act::VerComprobante, Act::Sep} + outputs, 0,
                           &Movi_bar, &Movi_lvw);
    Movi_frm_deta->setTitle(QStringLiteral("Detalle de Transacciones"));
    Alma_frm_deta = detail("Alma_frm_deta", "Alma_bar", "Alma_lvw", QStringList{Act::Actualizar, Act::Sep} + outputs, 1,
                           &Alma_bar, &Alma_lvw);
    Arti_frm_deta =
        detail("Arti_frm_deta", "Arti_bar", "Arti_lvw",
               QStringList{Act::Actualizar, Act::Sep, Act::Ver, Act::Sep} + outputs, 2, &Arti_bar, &Arti_lvw);
    details.stretch(0);
    // Sends each bar's actions to command() with the bar, its list and its key. The lambda
    // captures copies, so every connection keeps its own three after the loop moves on.
    for (auto [bar, list, key] : {std::tuple{Movi_bar, Movi_lvw, "MOV"}, std::tuple{Alma_bar, Alma_lvw, "ALM"},
                                  std::tuple{Arti_bar, Arti_lvw, "ART"}}) {
        QToolBar* b = bar;
        QTreeWidget* l = list;
        const QString k = QLatin1String(key);
        for (QAction* a : b->actions())
            connect(a, &QAction::triggered, this, [this, b, l, k, a] { command(b, l, k, a->data().toString()); });
    }
    Cols_lvw(Movi_lvw, QStringLiteral("|<Comprobante           |<Fecha           |<Almacén|<Entidad                    "
                                      "|>Ingreso      |>Egreso       |>Saldo           |<Observaciones                 "
                                      "          |<Localizador     "));
    Cols_lvw(Alma_lvw, QStringLiteral("|<Código|<Almacén") + QString(94, QLatin1Char(' '))
                           + QStringLiteral("|>Cantidad|>Importe   |<Ubicación  "));
    Cols_lvw(Arti_lvw, TotalSpec);
    Dblc_lvw(Movi_lvw, [this] { Comp_ver(); });
    // A double click opens the article. Total rows carry no code and are passed over.
    Dblc_lvw(Arti_lvw, [this] {
        if (Arti_lvw->topLevelItemCount() == 0)
            Mens_box(QStringLiteral("HV"));
        else if (Arti_lvw->currentItem() && !Arti_lvw->currentItem()->text(ArtiCode).isEmpty())
            Arti_abr(Arti_lvw->currentItem()->text(ArtiCode), QString());
    });
    // Copies the clicked article into the type and article boxes. setText does not emit
    // editingFinished, so this neither validates the article nor reloads the traces.
    connect(Arti_lvw, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item->text(ArtiCode).isEmpty())
            return;
        Sele_cbx(Tart_cbx, item->text(ArtiTipo));
        Arti_trb->setText(item->text(ArtiCode));
    });

    const QDate today = seams().now().date();
    Fech_trb->setDate(today);
    Ffin_trb->setDate(today);
    // First day of the current month: on the 17th it adds 1 - 17 = -16 days.
    Fini_trb->setDate(today.addDays(1 - today.day()));
    Llen_mae(Alma_cbx, QStringLiteral("ALMACENE_PRIN"), QStringLiteral("<TODOS>"), true);
    Llen_mae(Eexi_cbx, QStringLiteral("ESTAEXIS_PRIN"), QString(), true);
    Sele_cbx(Eexi_cbx, Eexi_rea());
    Llen_mae(List_cbx, QStringLiteral("LISTPREC_PRIN"), QString(), true);
    // Starts with no price list chosen.
    List_cbx->setCurrentIndex(-1);
    Llen_mae(Tart_cbx, QStringLiteral("TIPOARTI_PRIN"), QString(), false, QStringLiteral("exis_tar = 1"));
    Sele_cbx(Tart_cbx, inicio().Tart_par);
    // Starting tags of the three filter buttons, in the form filters() takes as no restriction.
    // Changing the clause text here means changing the tests there as well.
    Pint_tar->setProperty("Tag", everything("not ('')", "nomb_tar"));
    Pint_lin->setProperty("Tag", everything("not (0)", "nomb_lin"));
    Pint_fam->setProperty("Tag", everything("not ('')", "nomb_art"));

    // Visibility is read after the toggle: opening the box puts 23:59 in it and closing empties
    // it, so a time that is no longer shown does not go on limiting the query.
    connect(fechAcc, &QPushButton::clicked, this, [this] {
        Hora_trb->setVisible(Hora_trb->isHidden());
        Hora_trb->setText(Hora_trb->isVisible() ? QStringLiteral("23:59") : QString());
    });
    connect(periAcc, &QPushButton::clicked, this, [this] { Hora_rng(Hora_trb_inic, Hora_trb_fina); });
    // These two lists would otherwise go on showing results of the former choice. activated comes
    // from the user's choice alone, so selecting an entry from code does not clear them.
    for (QComboBox* c : {Alma_cbx, Eexi_cbx})
        connect(c, &QComboBox::activated, this, [this] {
            Movi_lvw->clear();
            Arti_lvw->clear();
        });
    // Swaps the limit date for the period. Arti_cns and Exis_pln do not ask for the option's code;
    // they look at whether Fech_frm is hidden, so this swap is what chooses their query and sheet.
    Tipo_trb->onChange([this](const QString& code) {
        Fech_frm->setVisible(code == u"0");
        Peri_frm->setVisible(code == u"1");
    });
    connect(Pint_tar, &QPushButton::clicked, this, [this] {
        Pint_lst(Pint_tar, Tart_pnt(), QStringLiteral("tart_tar"), QStringLiteral("nomb_tar"),
                 QStringLiteral("<Código|<Descripción") + QString(52, QLatin1Char(' ')));
    });
    connect(Pint_lin, &QPushButton::clicked, this, [this] {
        Pint_lst(Pint_lin, Line_pnt(), QStringLiteral("line_rgt"), QStringLiteral("nomb_lin"),
                 QStringLiteral("|<Descripción") + QString(52, QLatin1Char(' ')));
    });
    connect(Pint_fam, &QPushButton::clicked, this, [this] {
        Pint_lst(Pint_fam, Fami_pnt(), QStringLiteral("arti_art"), QStringLiteral("nomb_art"),
                 QStringLiteral("<Código               |<Descripción") + QString(44, QLatin1Char(' ')));
    });
    Busq_box(Arti_trb, QStringLiteral("ARTI"));
    // editingFinished also comes when the box loses focus. The enabled test skips validation while
    // begin() has the parameters locked, and the traces are reloaded only for an article that was
    // found.
    connect(Arti_trb, &QLineEdit::editingFinished, this, [this] {
        if (Arti_trb->isEnabled() && !Arti_vld().isEmpty())
            Llen_cbx(Traz_cbx, Traz_cbx_sql(), QString(), QStringLiteral("<TODAS>"));
    });
    setMasterLookup(Alma_cbx, QStringLiteral("GCB"));
    // The form filters its own events, which brings its key presses to eventFilter below.
    installEventFilter(this);
    Tabi_ord(
        {Fech_trb, Fini_trb, Ffin_trb, Alma_cbx, Eexi_cbx, List_cbx, Tart_cbx, Arti_trb, Pint_tar, Pint_lin, Pint_fam});
    resize(900, 600);
}

// Does not give the caller's mode until setUp has moved it from the tag, so it must not be relied
// on before the first show.
QString FrmCEXI::mode() const { return Tcns_fij->text(); }

// The enabled state of Parametros doubles as the busy flag: begin() clears it and end() restores
// it. A return between those two calls would leave the form locked, so the checks that can stop a
// query come before begin().
bool FrmCEXI::running() const { return !Parametros->isEnabled(); }

void FrmCEXI::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    setUp();
}

// Runs its body once, at the first show rather than in the constructor, which leaves the creator
// time to put the mode in the tag. Later shows return at once and keep the user's filters and
// frames.
void FrmCEXI::setUp()
{
    if (setUp_)
        return;
    setUp_ = true;
    const QString tag = Tcns_fij->property("Tag").toString();
    if (!tag.isEmpty()) {
        Tcns_fij->setText(tag);
        Tcns_fij->setProperty("Tag", QString());
    }
    const QString m = mode();
    QString title;
    if (m == SGA || m == SGG) {
        for (QWidget* w : QList<QWidget*>{Movi_frm_deta, Peri_frm, Arti_frm, Traz_frm, Esta_frm})
            w->show();
        // The two article modes differ in the warehouse filter, shown only when following an
        // article in one warehouse.
        Alma_frm->setVisible(m == SGA);
        title = QStringLiteral("SEGUIMIENTO DE ARTÍCULOS ")
                + (m == SGA ? QStringLiteral("POR ALMACÉN") : QStringLiteral("GENERAL"));
    } else if (m == ART) {
        for (QWidget* w : QList<QWidget*>{Alma_frm_deta, Fech_frm, Arti_frm, Esta_frm})
            w->show();
        title = QStringLiteral("EXISTENCIAS POR ARTÍCULO");
    } else if (m == ALM) {
        for (QWidget* w : QList<QWidget*>{Arti_frm_deta, Fech_frm, Alma_frm, Esta_frm, List_frm, Pint_frm, Opci_frm})
            w->show();
        // Starts on the stock at one date, matching Fech_frm shown just above; Peri_frm stays
        // hidden until the other option is taken.
        Tipo_trb->setCode(QStringLiteral("0"));
        // In this mode the period gives two dates whose stocks are compared, not a range of
        // movements, so its labels are renamed.
        Fini_lbl->setText(QStringLiteral("1°Fecha:"));
        Ffin_lbl->setText(QStringLiteral("2°Fecha:"));
        title = QStringLiteral("EXISTENCIAS POR ALMACÉN");
    } else {
        // Any other mode gets the movements with the widest choice of filters for them. No title
        // is set, so the caption from the constructor stays.
        for (QWidget* w : QList<QWidget*>{Movi_frm_deta, Peri_frm, Alma_frm, List_frm, Arti_frm, Esta_frm, Traz_frm})
            w->show();
    }
    if (!title.isEmpty())
        setWindowTitle(Capt_mod(title));
}

// Runs the query of whichever result frame is showing when Tecl_act recognises the event. During a
// query the event goes to the base class instead, which keeps a second query from starting inside
// the first.
bool FrmCEXI::eventFilter(QObject* watched, QEvent* e)
{
    if (Tecl_act(this, watched, e) && !running()) {
        if (!Movi_frm_deta->isHidden())
            Movi_lst();
        else if (!Alma_frm_deta->isHidden())
            Alma_lst();
        else if (!Arti_frm_deta->isHidden())
            Arti_cns();
        return true;
    }
    return Form::eventFilter(watched, e);
}

// Looks the article up by its code and the chosen type and returns its name, empty when there is
// none; the callers take empty as a refusal. The name box is written in both cases, so a refused
// code does not keep the previous article's name.
QString FrmCEXI::Arti_vld()
{
    const QString name = Arti_fnc(Arti_trb, Codi_cbx(Tart_cbx).text(), QStringLiteral("O"));
    Nomb_trb_arti->setText(name);
    return name;
}

QString FrmCEXI::bound(const QDateEdit* date, const QLineEdit* time) { return Lite_lim(date->date(), time->text()); }

// Locks the parameters and the bar for the length of a query, so the filters cannot change under
// it. Must be paired with end() on the same bar.
void FrmCEXI::begin(QToolBar* bar)
{
    Parametros->setEnabled(false);
    lockBar(bar, true);
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RIS"));
}

void FrmCEXI::end(QToolBar* bar)
{
    Acti_vnt(QStringLiteral("F"), QString());
    lockBar(bar, false);
    Parametros->setEnabled(true);
}

// Lists the movements of one article over the period, with the opening balance first and the
// running balance that Movi_art supplies on each row. Without a valid article it stops before
// locking anything.
void FrmCEXI::Movi_lst()
{
    if (Arti_vld().isEmpty()) {
        Mens_box(QStringLiteral("FI"));
        return;
    }
    Agre_trb(this, QStringLiteral("Consulta"),
             Arti_trb->text() + QStringLiteral(" - ") + Nomb_trb_arti->text() + QStringLiteral(" (")
                 + dayText(Fini_trb->date()) + QStringLiteral(" - ") + dayText(Ffin_trb->date()) + QLatin1Char(')'));
    begin(Movi_bar);
    MovementQuery m;
    m.article = Arti_trb->text();
    m.state = Codi_cbx(Eexi_cbx).text();
    m.warehouse = Codi_cbx(Alma_cbx).text();
    m.from = Fini_trb->date();
    m.to = Ffin_trb->date();
    m.fromTime = Hora_trb_inic->text();
    m.toTime = Hora_trb_fina->text();
    const Movements moved = Movi_art(m);
    Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
    Movi_lvw->clear();
    // The opening row has an empty key, by which Comp_ver knows there is no document to open.
    QTreeWidgetItem* first =
        Agre_lvw(Movi_lvw, {QString(), QStringLiteral("SALDO INICIAL"), dayText(Fini_trb->date())});
    first->setText(MoviSald, balanceText(moved.opening));
    for (const Movement& row : moved.rows) {
        QTreeWidgetItem* item = Agre_lvw(Movi_lvw, {row.key, row.code, dayText(row.date), row.warehouse, row.entity});
        // The sign picks the column and the amount is shown without it: 5 goes under Ingreso as 5,
        // -5 under Egreso as 5. A zero also falls to Egreso.
        item->setText(row.moved > Decimal(0) ? MoviIngr : MoviEgre, quantity(row.moved.abs()));
        item->setText(MoviSald, balanceText(row.balance));
        item->setText(MoviObse, row.notes);
        item->setText(MoviLoca, row.locator);
        for (int c : {MoviIngr, MoviEgre, MoviSald})
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    first->setTextAlignment(MoviSald, Qt::AlignRight | Qt::AlignVCenter);
    end(Movi_bar);
}

// Lists the stock of one article by warehouse at the limit date. The warehouse filter is not
// passed to Alma_art, and the totals come from its result instead of being summed here.
void FrmCEXI::Alma_lst()
{
    if (Arti_vld().isEmpty()) {
        Mens_box(QStringLiteral("FI"));
        return;
    }
    Agre_trb(this, QStringLiteral("Consulta"), Arti_trb->text() + QStringLiteral(" - ") + Nomb_trb_arti->text());
    begin(Alma_bar);
    const WarehouseStocks stock =
        Alma_art(Arti_trb->text(), Codi_cbx(Eexi_cbx).text(), Fech_trb->date(), Hora_trb->text());
    Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
    Alma_lvw->clear();
    for (const WarehouseStock& row : stock.rows) {
        QTreeWidgetItem* item = Agre_lvw(Alma_lvw, {QString(), row.code, row.name, quantity(row.quantity),
                                                    formatNumber(row.amount, inicio().Fevl_par), row.location});
        for (int c : {AlmaCant, AlmaImpo})
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        if (row.quantity < Decimal(0))
            paint(item, Qt::red);
    }
    QTreeWidgetItem* totals = Agre_lvw(Alma_lvw, {QString(), QString(), Totals, quantity(stock.quantity),
                                                  formatNumber(stock.amount, inicio().Fevl_par)});
    for (int c : {AlmaCant, AlmaImpo})
        totals->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    end(Alma_bar);
}

// Builds the extra conditions for the article queries, each opening with and, so the result must
// follow an existing condition. The query that receives it must define the aliases x, when a
// warehouse is asked for, and v. With warehouse number 3 and the buttons untouched it gives " and
// x.alma_rgt=3 "; with nothing restricted, a single space.
QString FrmCEXI::filters(bool warehouse) const
{
    QString out;
    if (warehouse && !Codi_cbx(Alma_cbx).isEmpty())
        out += QStringLiteral(" and x.alma_rgt=") + Codn_cbx(Alma_cbx);
    const QString tar = Pint_tar->property("Tag").toString();
    // A tag still holding the starting clause adds no condition; otherwise Filt_sel turns the tag
    // into the right-hand side of one. The line filter below tests for (0) because its starting
    // clause differs.
    if (!tar.contains(QLatin1String("('')")))
        out += QStringLiteral(" and v.tart_tar ") + Filt_sel(tar);
    const QString lin = Pint_lin->property("Tag").toString();
    if (!lin.contains(QLatin1String("(0)")))
        out += QStringLiteral(" and v.line_rgt ") + Filt_sel(lin);
    const QString fam = Pint_fam->property("Tag").toString();
    if (!fam.contains(QLatin1String("('')")))
        out += QStringLiteral(" and v.arti_art_fami ") + Filt_sel(fam);
    return out + QLatin1Char(' ');
}

// Lists stock by article, either at the limit date or compared between two dates. The two forms
// differ in query, headings, field positions and totals, so a change to one usually has to be
// weighed against each test of total below.
void FrmCEXI::Arti_cns()
{
    begin(Arti_bar);
    const bool total = !Fech_frm->isHidden();
    const QString warehouse = Text_cbx(Alma_cbx);
    Agre_trb(this, QStringLiteral("Consulta"),
             total ? warehouse + QStringLiteral(" al ") + dayText(Fech_trb->date())
                   : warehouse + QStringLiteral("   (") + dayText(Fini_trb->date()) + QStringLiteral(" - ")
                         + dayText(Ffin_trb->date()) + QLatin1Char(')'));
    QString sql;
    if (total) {
        StockByArticle q;
        // The column and the limit both depend on the time box and must be derived from the same
        // text, or the query would compare a column with a limit of another form.
        q.column = Colu_lim(Hora_trb->text());
        q.limit = bound(Fech_trb, Hora_trb);
        q.state = Codn_cbx(Eexi_cbx);
        // The warehouse travels in its own field here, so filters() is called without it. The
        // comparison has no such field in use and takes the warehouse through filters(true).
        q.warehouse = Codi_cbx(Alma_cbx).isEmpty() ? QString() : Codn_cbx(Alma_cbx);
        q.filters = filters(false);
        q.list = Codn_cbx(List_cbx);
        q.currency = Lite_var(inicio().Mone_par);
        // Prices are taken as of the limit date, not today.
        q.valuedAt = Lite_fch(Fech_trb->date());
        q.withZero = Cero_trb->isChecked();
        sql = Exis_art(q);
    } else {
        StockDifference d;
        d.from = Fini_trb->date();
        d.to = Ffin_trb->date();
        d.fromTime = Hora_trb_inic->text();
        d.toTime = Hora_trb_fina->text();
        d.state = Codn_cbx(Eexi_cbx);
        d.filters = filters(true);
        d.list = Codn_cbx(List_cbx);
        d.currency = Lite_var(inicio().Mone_par);
        sql = Exis_dif(d);
    }
    Recordset rs = Abre_rst(sql, true);
    Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
    if (total)
        Cols_lvw(Arti_lvw, TotalSpec);
    else
        Cols_lvw(Arti_lvw, QStringLiteral("|<Tipo  |<Código                  |<Descripción")
                               + QString(56, QLatin1Char(' ')) + QStringLiteral("|>") + dayText(Fini_trb->date())
                               + QStringLiteral("|>") + dayText(Ffin_trb->date())
                               + QStringLiteral("|>Diferenc.|>Prec.Unit.|>Importe    "));
    Decimal quantities;
    Decimal amounts;
    const bool anyWarehouse = Codi_cbx(Alma_cbx).isEmpty();
    // A recordset that did not open gives no rows; the total rows are still added and end() is
    // still reached, so the form is unlocked.
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        QTreeWidgetItem* item = nullptr;
        if (total) {
            // Fields are read by position and must change together with the select list of
            // Exis_art. The type (2) and code (1) change places on their way into the list.
            const Decimal cant = Decimal::fromVariant(rs.field(5));
            const Decimal impo = Decimal::fromVariant(rs.field(6));
            // With every warehouse listed, the location alone would not tell where the stock is,
            // so field 4 is put before it.
            item = Agre_lvw(Arti_lvw, {rs.text(0), rs.text(2).trimmed(), rs.text(1), rs.text(3), quantity(cant),
                                       formatNumber(impo, inicio().Fevl_par),
                                       anyWarehouse ? rs.text(4).trimmed() + QLatin1Char(' ') + rs.text(7) : rs.text(7),
                                       dayText(rs.field(9).toDate())});
            // Order matters: blue is painted after red and wins, so a quantity of -2 with a stored
            // stock of -1 ends blue. A null stored stock is not compared.
            if (cant < Decimal(0))
                paint(item, Qt::red);
            // The stored stock disagrees with the movements.
            if (!rs.isNull(8) && Decimal::fromVariant(rs.field(8)) != cant)
                paint(item, Qt::blue);
            quantities += cant;
            amounts += Valr_mon(impo.toString());
        } else {
            const Decimal from0 = Decimal::fromVariant(rs.field(4));
            const Decimal to0 = Decimal::fromVariant(rs.field(5));
            const Decimal unit = Decimal::fromVariant(rs.field(6));
            // A fall in stock gives a negative amount: from 10 to 7 at 2.50 is -3 x 2.50 = -7.50.
            // The total adds this value itself, not its formatted text.
            const Decimal value = (to0 - from0) * unit;
            item = Agre_lvw(Arti_lvw, {rs.text(0), rs.text(2), rs.text(1), rs.text(3), quantity(from0), quantity(to0),
                                       quantity(to0 - from0), formatNumber(unit, inicio().Fepr_par),
                                       Form_num(QVariant::fromValue(value), inicio().Fevl_par)});
            amounts += value;
        }
        // At one date only the quantity and amount are numbers, followed by location and date; in
        // the comparison every column from the fourth on is a number.
        for (int c = ArtiCant; c < Arti_lvw->columnCount(); ++c)
            if (total ? c <= ArtiImpo : true)
                item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (total) {
        Agre_lvw(Arti_lvw, {QString(), QString(), QString(), Totals, quantity(quantities),
                            formatNumber(amounts, inicio().Fevl_par)});
        // A second total, asked of Exis_ctl with the same state and filters, to set against the
        // sum of the rows above. The warehouse goes in through filters(true) here, as the call has
        // no other argument for it.
        Agre_lvw(Arti_lvw,
                 {QString(), QString(), QString(), QStringLiteral("T O T A L E S   D E   C O N T R O L (DIRECTO)"),
                  quantity(Exis_ctl(Codn_cbx(Eexi_cbx), filters(true)))});
    } else {
        // Only the amount is totalled, in the last of the comparison's columns.
        Agre_lvw(Arti_lvw, {QString(), QString(), QString(), QStringLiteral("T O T A L"), QString(), QString(),
                            QString(), QString(), formatNumber(amounts, inicio().Fevl_par)});
    }
    end(Arti_bar);
}

// Opens the document of the current movement, for both the double click and the bar. With no
// current row, or on the opening balance, it does nothing.
void FrmCEXI::Comp_ver()
{
    if (Movi_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (const QTreeWidgetItem* item = Movi_lvw->currentItem(); item && !item->text(MoviKey).isEmpty())
        Comp_abr(item->text(MoviKey));
}

// Carries out one bar command. Refreshing is handled first because it must work on an empty list;
// the other commands need rows and give a message without them. A word for which Sali_acc returns
// nothing is ignored.
void FrmCEXI::command(QToolBar* bar, QTreeWidget* list, const QString& key, const QString& word)
{
    bar->setProperty("Tag", word);
    if (word == Act::Actualizar) {
        if (list == Movi_lvw)
            Movi_lst();
        else if (list == Alma_lvw)
            Alma_lst();
        else
            Arti_cns();
        return;
    }
    if (list->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (word == Act::VerComprobante) {
        Comp_ver();
    } else if (word == Act::Ver) {
        if (list->currentItem())
            Arti_abr(list->currentItem()->text(ArtiCode), QString());
    } else if (!Sali_acc(word).isEmpty()) {
        Exis_pln(key);
    }
}

// The list of the key into its sheet of the form's template: the movements (1), the stock of one
// article (2), the stock by article at a date (3) or between two dates (4).
void FrmCEXI::Exis_pln(const QString& key)
{
    QTreeWidget* list = key == u"MOV" ? Movi_lvw : key == u"ALM" ? Alma_lvw : Arti_lvw;
    const bool total = !Fech_frm->isHidden();
    const int sheet = key == u"MOV" ? 1 : key == u"ALM" ? 2 : total ? 3 : 4;
    // Counts the list's columns without the key in column 0, so it must follow the headings: a
    // column added to a list is not exported until its number here grows.
    const int columns = key == u"MOV" ? 9 : key == u"ALM" ? 5 : total ? 7 : 8;
    const QString period = dayText(Fini_trb->date()) + QStringLiteral(" - ") + dayText(Ffin_trb->date());
    const QString limit = dayText(Fech_trb->date());
    // The title shows the period for the movements and for the comparison of two dates, and the
    // limit date for the other two sheets.
    const QString title = (key == u"ART" ? Text_cbx(Alma_cbx) : Arti_trb->text()) + QStringLiteral("   ( ")
                          + (key == u"MOV" || (key == u"ART" && !total) ? period : limit) + QStringLiteral(" )");
    const int rows = list->topLevelItemCount();
    // Leaves before the progress display is started, so nothing has to be closed when the template
    // does not open.
    if (!Abre_pln(par().Plan_par, QStringLiteral("FrmCEXI"), 0))
        return;
    // The title takes this row and the data follow directly, since row is raised before each line
    // is written: if Fila_tit() is 4, the title is on 5 and the first line on 6.
    int row = Fila_tit() + 1;
    Sele_hoj(sheet, QStringLiteral("Limpie"));
    Llen_rng(workbook::Value(title), QStringLiteral("A:A"), row);
    Avan_prg(QStringLiteral("I"), rows);
    for (int r = 0; r < rows; ++r) {
        const QTreeWidgetItem* item = list->topLevelItem(r);
        Avan_prg(QStringLiteral("A"));
        ++row;
        QList<workbook::Value> values;
        // Takes the text as displayed, so the sheet gets the masks and the total rows of the list
        // along with its data.
        for (int c = 1; c <= columns; ++c)
            values << workbook::Value(item->text(c));
        Llen_rng(values, QStringLiteral("A:") + Colu_xls(columns), row);
    }
    // row is still the last line written, so the border closes the table there.
    Bord_inf(row, columns);
    Ejec_mac(QStringLiteral("ZERN"));
    Sali_pln();
    Avan_prg(QStringLiteral("F"));
}

} // namespace velmor
