/*
 * Builds a query window over due dates whose constructor lays out one set of controls for three
 * modes, and whose first showing then picks the caption, the visible frames and the list columns
 * of one of them. Cons_vnc gathers the controls into a DueFilter, builds the SQL of the mode and
 * fills the list, which from then on is the only source for the commands, the drill-downs and the
 * workbook output. List rows are read by column number, so the column layout of a mode, its fill
 * function, the drill-downs and Hoja_vnc have to change together. The drill-downs open another
 * form by writing its mode and parameters into its controls before it is shown.
 */
#include "accounts/FrmCVCC.h"

#include "accounts/accountlist.h"
#include "accounts/duepanel.h"
#include "accounts/logic/duenotes.h"
#include "accounts/logic/duequeries.h"
#include "accounts/logic/pickers.h"
#include "accounts/statepanel.h"
#include "admin/dispatch.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "documents/recordopening.h"
#include "framework/FrmMDIS.h"
#include "framework/activity.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/output.h"
#include "framework/panels.h"
#include "framework/progress.h"
#include "framework/queryframes.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "lookups/branchcombo.h"
#include "platform/workbook/workbook.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor {

using namespace accounts;

namespace {

// The clock comes from seams(), so the default period, the month headings and the monthly query
// all take their date from one source.
QDate today() { return seams().now().date(); }

} // namespace

FrmCVCC::FrmCVCC() : Form(QStringLiteral("FrmCVCC"), QStringLiteral("CONSULTA DE VENCIMIENTOS DE CUENTA CORRIENTE"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({});

    Para_frm = Body_new<QGroupBox>(QStringLiteral("Para_frm"), QStringLiteral("Parámetros"));
    Tcns_fij = Row_add<QLabel>(Para_frm, QStringLiteral("Tcns_fij"), QString());
    Para_frm->hide();

    Parametros = Body_new<QGroupBox>(QStringLiteral("Parametros"), QString());
    Parametros->setFlat(true);
    Grid filters(Parametros);
    Peri_frm = filters.frame(QStringLiteral("Peri_frm"), QStringLiteral("Período"), {0, 0}, Lay::Rows);
    const Period period = Peri_add(this, Peri_frm);
    Fini_trb = period.from;
    Ffin_trb = period.to;
    Pint_frm = filters.frame(QStringLiteral("Pint_frm"), QStringLiteral("Pintados"), {0, 1}, Lay::Row);
    Pint_tcm = Row_add<QPushButton>(Pint_frm, QStringLiteral("Pint_tcm"), QStringLiteral("Tp. Cmp."));
    Pint_mer = Row_add<QPushButton>(Pint_frm, QStringLiteral("Pint_mer"), QStringLiteral("Mercados"));
    Tent_frm = filters.frame(QStringLiteral("Tent_frm"), QStringLiteral("Tipo de Entidad"), {0, 2}, Lay::Stack);
    Tent_cbx = Ctrl_new<QComboBox>(Tent_frm, QStringLiteral("Tent_cbx"));
    Mone_frm = filters.frame(QStringLiteral("Mone_frm"), QStringLiteral("Moneda"), {0, 3}, Lay::Row);
    Mone_cbx = Ctrl_new<QComboBox>(Mone_frm, QStringLiteral("Mone_cbx"));
    Pari_trb_hist = Row_add<QRadioButton>(Mone_frm, QStringLiteral("Pari_trb_hist"), QStringLiteral("Hist."));
    Pari_trb_actu = Row_add<QRadioButton>(Mone_frm, QStringLiteral("Pari_trb_actu"), QStringLiteral("Act."));
    Sucu_frm = filters.frame(QStringLiteral("Sucu_frm"), QStringLiteral("Sucursal"), {0, 4}, Lay::Stack);
    Sucu_cbx = Ctrl_new<QComboBox>(Sucu_frm, QStringLiteral("Sucu_cbx"));
    Ecmp_frm = filters.frame(QStringLiteral("Ecmp_frm"), QStringLiteral("Estado"), {0, 5}, Lay::Stack);
    Ecmp_cbx = Ctrl_new<QComboBox>(Ecmp_frm, QStringLiteral("Ecmp_cbx"));
    filters.stretch(6);
    // Hidden by default; setUp shows the currency again for VNC and VMN, so VSM runs without
    // offering it.
    Mone_frm->hide();

    const Results results =
        Arma_res(QStringLiteral("Detalle"),
                 {Act::Actualizar, Act::Sep, Act::Vencimiento, Act::CambiarEstado, Act::Sep, Act::VerComprobante,
                  Act::Ver, Act::Sep, Act::VistaPreliminar, Act::Imprimir, Act::Guardar, Act::Publicar, Act::Enviar},
                 [this](const QString& word) { command(word); });
    Anal_bar = results.bar;
    Anal_lvw = results.list;
    Anal_lvw->setRootIsDecorated(false);
    Anal_lvw->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Anal_lvw->installEventFilter(this);
    Anal_lvw->setToolTip(QStringLiteral("Hoja de Resultados de la Consulta"));
    connect(Anal_lvw, &QTreeWidget::itemDoubleClicked, this, [this] { Anal_dbl(); });
    if (QAction* a = Anal_bar->findChild<QAction*>(QString(Act::Vencimiento)))
        a->setToolTip(QStringLiteral("Cambiar Vencimiento y Observaciones"));
    if (QAction* a = Anal_bar->findChild<QAction*>(QString(Act::CambiarEstado)))
        a->setToolTip(QStringLiteral("Cambio de Estado"));

    // The due panel takes Anal_lvw, so it can only be built after Arma_res has made the list, and
    // it must exist before tabOrder_ asks it for its controls.
    dues_ = std::make_unique<DuePanel>(this, Datos(), Anal_lvw, 1, false);
    states_ = std::make_unique<StatePanel>(this, Datos());

    const QDate now = today();
    Fini_trb->setDate(QDate(now.year(), now.month(), 1));
    Ffin_trb->setDate(now);
    Pari_trb_hist->setChecked(true);
    // Cons_vnc hands these two Tags to the filter as typeTag and marketTag, so they need a
    // starting value for a query run before either button is pressed.
    Pint_tcm->setProperty("Tag", QStringLiteral("not ('')##tcom_tcm##"));
    Pint_mer->setProperty("Tag", QStringLiteral("not (0)##nomb_mer##"));

    Llen_mae(Mone_cbx, QStringLiteral("MONEDAS_PRIN"), QStringLiteral("<UNIFICADA>"));
    Sucu_llen(Sucu_cbx, inicio().Sucu_par);
    Llen_mae(Tent_cbx, QStringLiteral("TIPOENTI_PRIN"));
    Tent_cbx->setCurrentIndex(-1);
    Llen_mae(Ecmp_cbx, QStringLiteral("ESTACOMP_PRIN"), QStringLiteral("<TODOS>"), true);
    // The comparison is between texts, character by character: "7" shows the branch frame and "5"
    // hides it.
    Sucu_frm->setVisible(par().Acce_par >= QStringLiteral("6"));

    // Connected only after the combo is filled, then called once by hand, because connecting does
    // not run the handler for the currency already selected.
    const auto currency = [this] { Pari_vis(Mone_cbx, Pari_trb_hist, Pari_trb_actu); };
    connect(Mone_cbx, &QComboBox::currentIndexChanged, this, currency);
    currency();
    connect(Pint_tcm, &QPushButton::clicked, this, [this] {
        Pint_lst(Pint_tcm, Tcom_lst_sql(Codi_cbx(Tent_cbx).text()), QStringLiteral("tcom_tcm"),
                 QStringLiteral("nomb_tcm"), QString());
    });
    connect(Pint_mer, &QPushButton::clicked, this, [this] { Merc_pint(Pint_mer); });
    tabOrder_ = QList<QWidget*>{Fini_trb, Ffin_trb, Pint_tcm, Pint_mer, Tent_cbx, Mone_cbx} + dues_->controls()
                << Anal_lvw;
    Tabi_ord(tabOrder_);
    resize(twipsToPx(14400), twipsToPx(6390));
}

// Defined here because the header only forward-declares StatePanel and DuePanel, and unique_ptr
// needs the complete types to destroy them.
FrmCVCC::~FrmCVCC() = default;

QString FrmCVCC::mode() const { return Tcns_fij->text(); }

// The enabled state of Parametros is the busy flag; there is no separate variable, so disabling
// that frame for another reason would also block queries.
bool FrmCVCC::running() const { return !Parametros->isEnabled(); }

void FrmCVCC::showEvent(QShowEvent* e)
{
    // This runs at each showing, but setUp finds the Tag empty after the first one and leaves the
    // form as it is.
    Form::showEvent(e);
    setUp();
}

void FrmCVCC::setUp()
{
    // The mode moves from the Tag to the label's text, where mode() reads it, and the Tag is
    // emptied so that a later showing does not reset the titles and columns. An opener must
    // therefore write the Tag before the form is shown.
    const QString tag = Tcns_fij->property("Tag").toString();
    if (tag.isEmpty())
        return;
    Tcns_fij->setText(tag);
    Tcns_fij->setProperty("Tag", QString());
    QString caption;
    if (tag == u"VNC") {
        caption = QStringLiteral("CONSULTA DE VENCIMIENTOS GENERALES");
        Mone_frm->show();
        Datos()->setTitle(QStringLiteral("Detalle de Comprobantes"));
        Cols_lvw(Anal_lvw, vncColumns());
    } else if (tag == u"VSM") {
        caption = QStringLiteral("CONSULTA DE VENCIMIENTOS SEMANALES");
        Peri_frm->hide();
        Datos()->setTitle(QStringLiteral("Detalle de Vencimientos Semanales"));
        Cols_lvw(Anal_lvw, vsmColumns());
    } else if (tag == u"VMN") {
        caption = QStringLiteral("CONSULTA DE VENCIMIENTOS MENSUALES");
        Peri_frm->hide();
        Mone_frm->show();
        Datos()->setTitle(QStringLiteral("Detalle de Vencimientos Mensuales"));
        Cols_lvw(Anal_lvw, vmnColumns());
        const QDate now = today();
        // Columns 4 to 7 are headed with the current month and the three after it: in November
        // they read November, December, January and February. addMonths shortens the day where
        // needed, so 31 January plus one month is still in February and no month is skipped.
        for (int i = 0; i < 4; ++i)
            Anal_lvw->headerItem()->setText(4 + i, QLocale().monthName(now.addMonths(i).month(), QLocale::LongFormat));
        for (int c = 4; c <= 9; ++c)
            Anal_lvw->setColumnWidth(c, twipsToPx(1200));
    } else {
        return;
    }
    setWindowTitle(Capt_mod(caption));
    // Comes last because focus goes to the first shown control, and the branches above decide
    // which frames are shown; in VSM and VMN the period that leads the tab order is hidden.
    Foco_ini(tabOrder_);
}

bool FrmCVCC::eventFilter(QObject* watched, QEvent* e)
{
    // The key is consumed even while a query is running, so pressing it again neither starts a
    // second query nor reaches the control.
    if (Tecl_act(this, watched, e)) {
        if (!running())
            Cons_vnc();
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Esc closes an open panel, never the form under it.
        if (k->key() == Qt::Key_Escape && states_->isShown()) {
            // The state panel is tested before the due panel, so with both open the first Esc
            // closes the state panel and the next one the due panel.
            states_->cancel();
            return true;
        }
        if (k->key() == Qt::Key_Escape && dues_->isShown()) {
            dues_->cancel();
            return true;
        }
        if (watched == Anal_lvw && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            Anal_dbl();
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}

void FrmCVCC::Cons_vnc()
{
    const QString m = mode();
    // An empty mode means that setUp has not yet applied one, and a running query must not be
    // entered again.
    if (m.isEmpty() || running())
        return;
    DueFilter f;
    f.branch = Sucu_scp(Sucu_cbx);
    f.currency = Codi_cbx(Mone_cbx).text();
    f.userCurrency = inicio().Mone_par;
    f.storedParity = Pari_trb_hist->isChecked();
    f.marketTag = Pint_mer->property("Tag").toString();
    f.typeTag = Pint_tcm->property("Tag").toString();
    f.entityType = Codi_cbx(Tent_cbx).text();
    f.userKey = par().Urgt_par;
    // The lambda captures the filter and the mode by reference, so it has to finish before
    // Cons_vnc returns.
    Cons_eje(Parametros, Anal_bar, [&] {
        QString sql;
        // Only VNC uses the two period dates; VMN counts from today and VSM takes neither. An
        // unknown mode leaves the lambda before any query, so the list keeps its contents.
        if (m == u"VNC")
            sql = Vnc_sql(f, Fini_trb->date(), Ffin_trb->date());
        else if (m == u"VSM")
            sql = Vsm_sql(f);
        else if (m == u"VMN")
            sql = Vmn_sql(f, today());
        else
            return;
        Recordset rs = Abre_rst(sql, true);
        // The fill function has to match the columns that setUp chose for the same mode, since the
        // cells are later read by position.
        Fill_lvw(Anal_lvw, m == u"VNC" ? Fill_vnc(rs) : m == u"VSM" ? Fill_vsm(rs) : Fill_vmn(rs));
    });
}

void FrmCVCC::command(const QString& word)
{
    const QString m = mode();
    // Refreshing is handled before the empty-list test, since it is the one command that makes
    // sense without rows. A word that does not belong to the current mode falls through the chain
    // below and does nothing.
    if (word == Act::Actualizar) {
        Cons_vnc();
        return;
    }
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (isOutput(word)) {
        if (!Sali_acc(word).isEmpty())
            Hoja_vnc();
    } else if (word == Act::Vencimiento && m == u"VNC") {
        // Without a current row the command acts on the first one, which exists because the empty
        // list was turned away above. Only VNC rows stand for single documents, so the due-date
        // and state commands are limited to it.
        dues_->open(Anal_lvw->currentItem() ? Anal_lvw->currentItem() : Anal_lvw->topLevelItem(0));
    } else if (word == Act::CambiarEstado && m == u"VNC") {
        const QTreeWidgetItem* row = Anal_lvw->currentItem() ? Anal_lvw->currentItem() : Anal_lvw->topLevelItem(0);
        // Column 0 of a VNC row holds the document's key, the same value that Anal_dbl passes to
        // Comp_abr.
        states_->open(row->text(0));
    } else if (word == Act::VerComprobante && m == u"VNC") {
        Anal_dbl();
    } else if (word == Act::Ver && m == u"VSM") {
        Most_mes();
    }
}

void FrmCVCC::Anal_dbl()
{
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    const QTreeWidgetItem* row = Anal_lvw->currentItem() ? Anal_lvw->currentItem() : Anal_lvw->topLevelItem(0);
    const QString m = mode();
    if (m == u"VNC") {
        // toInt gives 0 for an empty or non-numeric text, so a row without a document key opens
        // nothing.
        if (row->text(0).toInt() > 0)
            Comp_abr(row->text(0));
        return;
    }
    // The totals line names no entity: it opens nothing.
    if (m != u"VMN" || row->text(1).isEmpty())
        return;
    Form* f = newForm(QStringLiteral("FrmCCTE"));
    if (!f)
        return;
    // The Tag has to be set before Most_frm, because the new form applies its mode when it is
    // first shown. The controls are reached by object name, so renaming one in FrmCCTE breaks this
    // drill-down.
    f->findChild<QLabel*>(QStringLiteral("Tcns_fij"))->setProperty("Tag", QStringLiteral("CNP"));
    Sele_cbx(f->findChild<QComboBox*>(QStringLiteral("Tent_cbx")), Codi_cbx(Tent_cbx).text());
    // The account opens in the user's own currency, whatever currency is selected in this query.
    Sele_cbx(f->findChild<QComboBox*>(QStringLiteral("Mone_cbx")), inicio().Mone_par);
    f->findChild<QLineEdit*>(QStringLiteral("Enti_trb"))->setText(row->text(1));
    f->findChild<QLineEdit*>(QStringLiteral("Nomb_trb_enti"))->setText(row->text(2));
    Most_frm(f, QStringLiteral("BBCA"), QString(), true, QString());
}

// The month of a weekly line in a new window of its due dates.
void FrmCVCC::Most_mes()
{
    const QTreeWidgetItem* row = Anal_lvw->currentItem() ? Anal_lvw->currentItem() : Anal_lvw->topLevelItem(0);
    // Column 1 must hold the month in two digits and column 2 the year: "02" and "2024" give
    // 01/02/2024. A line without them makes an invalid date and opens nothing.
    const QDate first = QDate::fromString(QStringLiteral("01/") + row->text(1) + QLatin1Char('/') + row->text(2),
                                          QStringLiteral("dd/MM/yyyy"));
    if (!first.isValid())
        return;
    Form* f = newForm(QStringLiteral("FrmCVCC"));
    if (!f)
        return;
    f->findChild<QLabel*>(QStringLiteral("Tcns_fij"))->setProperty("Tag", QStringLiteral("VNC"));
    Sele_cbx(f->findChild<QComboBox*>(QStringLiteral("Tent_cbx")), Codi_cbx(Tent_cbx).text());
    f->findChild<QDateEdit*>(QStringLiteral("Fini_trb"))->setDate(first);
    // The last day is found by going one month forward and one day back, which handles every month
    // length: 1 February 2024 becomes 1 March, then 29 February.
    f->findChild<QDateEdit*>(QStringLiteral("Ffin_trb"))->setDate(first.addMonths(1).addDays(-1));
    Most_frm(f, QStringLiteral("BBEA"), QString(), true, QString());
}

void FrmCVCC::Hoja_vnc()
{
    const QString m = mode();
    const int rows = Anal_lvw->topLevelItemCount();
    // Held in a local so that it lasts until the method returns, including the early return when
    // the template does not open.
    const SheetRun run(Anal_bar, false);
    Avan_prg(QStringLiteral("I"), rows);
    if (!Abre_pln(par().Plan_par, QStringLiteral("FrmCCTE")))
        return;
    // The three modes share the FrmCCTE template, on sheets 5, 6 and 7. The second number is the
    // count of columns used and has to agree with the ranges below: 7 is A:G, 8 is A:H and 9 is
    // A:I.
    const int sheet = m == u"VNC" ? 5 : m == u"VSM" ? 6 : 7;
    const int last = m == u"VNC" ? 7 : m == u"VSM" ? 8 : 9;
    Sele_hoj(sheet, QStringLiteral("Limpie"));
    int r = Fila_tit();
    const QString typeName = Tent_nom(Codi_cbx(Tent_cbx).text());
    if (m != u"VMN") {
        ++r;
        Band_xls(r, last, workbook::Line::Double, true);
        const QString title =
            m == u"VNC" ? typeName + QStringLiteral("    (") + Fini_trb->date().toString(QStringLiteral("dd/MM/yyyy"))
                              + QStringLiteral(" AL ") + Ffin_trb->date().toString(QStringLiteral("dd/MM/yyyy"))
                              + QLatin1Char(')')
                        : typeName;
        Llen_rng(workbook::Value(title), QStringLiteral("A:A"), r);
    } else {
        QList<workbook::Value> months;
        for (int c = 4; c <= 7; ++c)
            months << workbook::Value(Anal_lvw->headerItem()->text(c));
        // VMN has no title band. Its month names go into the row before r, taken from the list's
        // own headings so that sheet and screen agree, and the data start at r + 1.
        Llen_rng(months, QStringLiteral("D:G"), r - 1);
    }
    for (int i = 0; i < rows; ++i) {
        const QTreeWidgetItem* item = Anal_lvw->topLevelItem(i);
        Avan_prg(QStringLiteral("A"));
        ++r;
        // Each mode leaves out list columns that the sheet does not carry: VNC skips 0, 1 and 5,
        // VSM skips 1, and VMN skips 0. The number of values has to equal the width of the range.
        if (m == u"VNC")
            Llen_rng({workbook::Value(item->text(2)), workbook::Value(item->text(3)), dateCell(item->text(4)),
                      workbook::Value(item->text(6)), workbook::Value(item->text(7)), amountCell(item->text(8)),
                      workbook::Value(item->text(9))},
                     QStringLiteral("A:G"), r);
        else if (m == u"VSM")
            Llen_rng({workbook::Value(item->text(0)), workbook::Value(item->text(2)), amountCell(item->text(3)),
                      amountCell(item->text(4)), amountCell(item->text(5)), amountCell(item->text(6)),
                      amountCell(item->text(7)), amountCell(item->text(8))},
                     QStringLiteral("A:H"), r);
        else
            Llen_rng({workbook::Value(item->text(1)), workbook::Value(item->text(2)), amountCell(item->text(3)),
                      amountCell(item->text(4)), amountCell(item->text(5)), amountCell(item->text(6)),
                      amountCell(item->text(7)), amountCell(item->text(8)), amountCell(item->text(9))},
                     QStringLiteral("A:I"), r);
    }
    // r is now the last row written, and command() lets no empty list get this far.
    Fina_xls(r, last);
}

} // namespace velmor
