/*
 * Lists the movements of a bank account or of the cash boxes with a running balance, and from that
 * list opens vouchers, changes accreditation dates and exports. One form serves several kinds: the
 * constructor builds the controls of all of them, and Tcns_ini shows those of the kind once it is
 * known. Cons_ban packs the controls into a BankQuery, runs it and fills Anal_lvw. The other
 * actions read the list's cells, hidden key columns included, so a change in column positions
 * affects the filling, the export and the date change together.
 */
#include "treasury/FrmCBAN.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/savelock.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "documents/recordopening.h"
#include "framework/activity.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/progress.h"
#include "framework/queryframes.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "framework/timerange.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "framework/worklog.h"
#include "lookups/branchcombo.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor {

namespace {

using namespace cban;

const QString Mask = QStringLiteral("###,###,##0.00");
// Each "|" starts a new column, so the places counted here must agree with BankColumn and with the
// cells Cons_ban writes: "Fecha Acr." is 2, "Debe" is 9 and the two nameless ones at the end are
// 14 and 15.
const QString BankColumns =
    QStringLiteral("      ||<Fecha Acr.|<Comprobante   |<Ent.   |<Nombre            |<TV.   |>Número      |<Fecha    "
                   "       |>Debe             |>Haber           |>Saldo              |<Observación         "
                   "|<Conciliación        ||");
// Thirteen columns against the bank's sixteen. The two dates change places, with "Fecha" at 2 and
// "Fecha Acr." at 8, while the amounts stay at 9 to 11 as in the bank list.
const QString CashColumns =
    QStringLiteral("||<Fecha           |<Comprobante   |<Ent.   |<Nombre            |<TV.   |>Número      |<Fecha "
                   "Acr.|>Debe             |>Haber           |>Saldo               |<Observación         ");

// List columns (0-based) of the bank kinds.
enum BankColumn { Key, Item, FechaAcr, Comprobante, Saldo = 11, Conciliacion = 13, ValueKey = 15 };

// A debit or credit: empty when zero.
void amount(QTreeWidgetItem* item, int column, const Decimal& value)
{
    // The text is blanked after the value is set, so a zero shows as an empty cell.
    setCell(item, column, QVariant::fromValue(value), Mask);
    if (value.isZero())
        item->setText(column, QString());
}

// Drops the time of day; a null date gives an empty text.
QString day(const QVariant& v) { return v.isNull() ? QString() : v.toDateTime().date().toString(DateShape); }

} // namespace

// The kind is not known yet at this point, so everything that depends on it waits for Tcns_ini.
FrmCBAN::FrmCBAN() : Form(QStringLiteral("FrmCBAN"), QStringLiteral("CONSULTA DE BANCOS"))
{
    setStretch(QStringLiteral("VH"));
    setRightsFree(true);
    Arma_bar({});
    const QueryFrames frames = Arma_prm(this);
    Parametros = frames.Parametros;
    // A hidden label that carries the kind into the form, in its Tag property or its text, for
    // Tcns_ini to read.
    Tcns_fij = Ctrl_new<QLabel>(frames.Area_fij->parentWidget(), QStringLiteral("Tcns_fij"));
    Tcns_fij->hide();
    auto* row = new QHBoxLayout(Parametros);
    const auto frame = [&](const char* name, const char* caption, Lay lay = Lay::Row) {
        QGroupBox* f = Fram_add(Parametros, QLatin1String(name), QString::fromUtf8(caption), lay);
        row->addWidget(f);
        return f;
    };
    QGroupBox* peri = frame("Peri_frm", "Período", Lay::Rows);
    const Period period = Peri_add(this, peri);
    Fini_trb = period.from;
    Ffin_trb = period.to;
    Hora_trb_inic = Hora_box(Row_add<QLineEdit>(peri, QStringLiteral("Hora_trb_inic"), QString()));
    Hora_trb_fina = Hora_box(Row_add<QLineEdit>(peri, QStringLiteral("Hora_trb_fina"), QString()));
    Peri_acc = Row_add<QPushButton>(peri, QStringLiteral("Peri_acc"), QStringLiteral(">"));
    // The hours start out of sight, but query() reads them all the same.
    Hora_trb_inic->hide();
    Hora_trb_fina->hide();
    connect(Peri_acc, &QPushButton::clicked, this, [this] { Hora_rng(Hora_trb_inic, Hora_trb_fina); });
    Fech_frm = frame("Fech_frm", "Fecha");
    Fech_trb = Ctrl_new<QDateEdit>(Fech_frm, QStringLiteral("Fech_trb"));
    Enti_frm = frame("Enti_frm", "Entidad");
    Enti_cbx = Ctrl_new<QComboBox>(Enti_frm, QStringLiteral("Enti_cbx"));
    Conc_frm =
        new OptionGroup(Parametros, QStringLiteral("Conc_frm"), QStringLiteral("Estado de Conciliación"),
                        {{"Conc_trb_todo", "Todos", "T"}, {"Conc_trb_conc", "Si", "S"}, {"Conc_trb_noco", "No", "N"}});
    row->addWidget(Conc_frm);
    Orde_frm = new OptionGroup(Parametros, QStringLiteral("Orde_frm"), QStringLiteral("Ordenamiento"),
                               {{"Orde_trb_comp", "Comprobantes", "C"}, {"Orde_trb_impo", "Importes", "I"}});
    row->addWidget(Orde_frm);
    Mone_frm = frame("Mone_frm", "Moneda");
    Mone_cbx = Ctrl_new<QComboBox>(Mone_frm, QStringLiteral("Mone_cbx"));
    Tval_frm = frame("Tval_frm", "Tipo de Valor");
    Tval_cbx = Ctrl_new<QComboBox>(Tval_frm, QStringLiteral("Tval_cbx"));
    Caja_frm = frame("Caja_frm", "Caja");
    Caja_cbx = Ctrl_new<QComboBox>(Caja_frm, QStringLiteral("Caja_cbx"));
    Usua_frm = frame("Usua_frm", "Usuario");
    Usua_cbx = Ctrl_new<QComboBox>(Usua_frm, QStringLiteral("Usua_cbx"));
    Sucu_frm = frame("Sucu_frm", "Sucursal");
    Sucu_cbx = Ctrl_new<QComboBox>(Sucu_frm, QStringLiteral("Sucu_cbx"));
    row->addStretch(1);
    // These frames belong to some kinds only, and Tcns_ini shows the ones it needs. The period
    // stays visible for every kind, and the branch depends on the user's access.
    for (QWidget* f : std::initializer_list<QWidget*>{Fech_frm, Enti_frm, Conc_frm, Orde_frm, Mone_frm, Tval_frm,
                                                      Caja_frm, Usua_frm})
        f->hide();

    const Results results =
        Arma_res(QStringLiteral("Detalle de Movimientos"),
                 {Act::Actualizar, Act::Sep, Act::VerComprobante, Act::Sep, Act::Vencimiento, Act::Sep,
                  Act::VistaPreliminar, Act::Imprimir, Act::Guardar, Act::Publicar, Act::Enviar},
                 [this](const QString& word) { command(word); });
    Anal_bar = results.bar;
    Anal_lvw = results.list;
    Anal_lvw->setRootIsDecorated(false);
    // Several rows can be chosen at once, which both the export and the change of accreditation
    // date make use of.
    Anal_lvw->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Anal_lvw->installEventFilter(this);
    // The names here are the ones Cons_ban hands to Icsm_lvw for a reconciled row and for one that
    // is not.
    QVariantMap icons;
    icons.insert(QStringLiteral("Ok"), QVariant::fromValue(style()->standardIcon(QStyle::SP_DialogApplyButton)));
    icons.insert(QStringLiteral("Blanco"), QVariant::fromValue(QIcon()));
    Anal_lvw->setProperty("ImageList", icons);
    connect(Anal_lvw, &QTreeWidget::itemDoubleClicked, this, [this] { Abre_cmp(); });

    // The accreditation date of the selected values.
    Fech_act = Fram_add(Datos(), QStringLiteral("Fech_act"), QString(), Lay::Row);
    Row_add<QLabel>(Fech_act, QStringLiteral("Fech_lbl_acre"), QStringLiteral("Fecha de Acred. :"));
    Facr_trb = Ctrl_new<QDateEdit>(Fech_act, QStringLiteral("Facr_trb"));
    Fech_acc_ok = Ctrl_new<QPushButton>(Fech_act, QStringLiteral("Fech_acc_ok"), QStringLiteral(" V"));
    Fech_acc_nok = Ctrl_new<QPushButton>(Fech_act, QStringLiteral("Fech_acc_nok"), QStringLiteral("X"));
    results.layout->addWidget(Fech_act);
    // The date panel stays hidden until Facr_abr opens it. Its "X" button hides it again and saves
    // nothing.
    Fech_act->hide();
    connect(Fech_acc_ok, &QPushButton::clicked, this, [this] { Facr_grb(); });
    connect(Fech_acc_nok, &QPushButton::clicked, Fech_act, &QWidget::hide);

    Llen_mae(Enti_cbx, QStringLiteral("ENTIDADE_PRIN"), {}, true, QStringLiteral("tent_ent = 'CUE'"));
    // No account is preselected, so the user has to choose one; Cons_ban turns down a bank query
    // whose account is 0.
    Enti_cbx->setCurrentIndex(-1);
    // The rows belong to the account chosen before. Expo_ban heads its sheet with the combo's
    // current text, so rows left here would go out under another account's name. The activated
    // signal comes from a user's choice, not from setCurrentIndex.
    connect(Enti_cbx, &QComboBox::activated, Anal_lvw, &QTreeWidget::clear);
    // Every branch only for a user who may see them all.
    Sucu_llen(Sucu_cbx, inicio().Sucu_par);
    // Hiding the frame does not lift the filter: query() still reads the branch from Sucu_cbx.
    Sucu_frm->setVisible(par().Acce_par >= QLatin1String("6"));
    Llen_mae(Mone_cbx, QStringLiteral("MONEDAS_PRIN"), QStringLiteral("<UNIFICADA>"));
    Llen_mae(Tval_cbx, QStringLiteral("TIPOVALO_PRIN"), QStringLiteral("<TODOS>"), true,
             QStringLiteral("caja_tvl = 1"));
    Llen_mae(Caja_cbx, QStringLiteral("CAJAS_PRIN"), QStringLiteral("<TODAS>"), true);
    Sele_cbx(Caja_cbx, inicio().Caja_par);
    Llen_mae(Usua_cbx, QStringLiteral("USUARIOS_PRIN"), QStringLiteral("<TODOS>"), false,
             QStringLiteral("tipo_usu = 'U'"));
    // These defaults also serve the kinds that do not show the options: a CPC query, for one, runs
    // with "T" because its reconciliation frame stays hidden.
    Conc_frm->setCode(QStringLiteral("T"));
    Orde_frm->setCode(QStringLiteral("C"));
    // The action's general word stands here for the accreditation date, so its tooltip says so.
    for (QAction* a : Anal_bar->actions())
        if (a->data().toString() == Act::Vencimiento)
            a->setToolTip(QStringLiteral("Cambio de Fecha de Acreditación"));
    Tips_ctl({{Anal_lvw, QStringLiteral("Hoja de Resultados de la Consulta")}});
    Tabi_ord({Fini_trb, Hora_trb_inic, Ffin_trb, Hora_trb_fina, Enti_cbx, Conc_frm->button(QStringLiteral("T")),
              Conc_frm->button(QStringLiteral("S")), Conc_frm->button(QStringLiteral("N")),
              Orde_frm->button(QStringLiteral("C")), Orde_frm->button(QStringLiteral("I")), Mone_cbx, Tval_cbx,
              Caja_cbx, Sucu_cbx, Facr_trb, Fech_acc_ok, Fech_acc_nok, Anal_lvw});
    resize(twipsToPx(15000), twipsToPx(7600));
}

// There is no flag of its own: a disabled Parametros, the frame given to Cons_eje, counts as a
// query in progress. Disabling it for another reason would also block Cons_ban.
bool FrmCBAN::running() const { return !Parametros->isEnabled(); }

// The kind can be set between construction and the first show. Later shows come here too, and
// Tcns_ini ignores them once it has a kind.
void FrmCBAN::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    Tcns_ini();
}

void FrmCBAN::Tcns_ini()
{
    if (!kind_.isEmpty())
        return;
    // The Tag wins over the text. With both empty the form stays without a kind, Cons_ban does
    // nothing, and the next show tries again.
    QString k = Tcns_fij->property("Tag").toString();
    if (k.isEmpty())
        k = Tcns_fij->text();
    if (k.isEmpty())
        return;
    // The kind is left in the text and the Tag emptied, so the label ends the same whichever way
    // it came.
    Tcns_fij->setText(k);
    Tcns_fij->setProperty("Tag", QString());
    kind_ = k;
    const QDate today = seams().now().date();
    QString caption;
    if (k == CPF) {
        caption = QStringLiteral("CONSULTA FINANCIERA DE MOVIMIENTO DE CUENTAS BANCARIAS");
        Conc_frm->show();
        Enti_frm->show();
        Fech_frm->show();
        // The period reaches a year past today, so movements dated ahead fall inside it. From 29
        // February the end is 28 February of the next year.
        Ffin_trb->setDate(today.addYears(1));
    } else if (k == CPC) {
        caption = QStringLiteral("CONSULTA CONTABLE DE MOVIMIENTO DE CUENTAS BANCARIAS");
        Enti_frm->show();
    } else {
        caption = QStringLiteral("CONSULTA DE MOVIMIENTO DE CAJA");
        for (QWidget* f : std::initializer_list<QWidget*>{Orde_frm, Mone_frm, Tval_frm, Caja_frm, Usua_frm})
            f->show();
        // The cash list has no value key column, so changing the accreditation date is not offered
        // there.
        for (QAction* a : Anal_bar->actions())
            if (a->data().toString() == Act::Vencimiento)
                a->setVisible(false);
    }
    if (k == CPC || k == CPJ) {
        // The period ends at the date Ulti_cmp returns, or today when that is not valid.
        const QDate last = Ulti_cmp();
        Ffin_trb->setDate(last.isValid() ? last : today);
    }
    // The columns are laid out before any is hidden, since the hiding goes by their positions.
    Cols_lvw(Anal_lvw, k == CPJ ? CashColumns : BankColumns);
    Anal_lvw->setColumnHidden(Item, true);
    // Columns 14 and 15 exist only in the bank list and carry keys that are not meant to be read.
    // In the cash list the key to hide is the first column.
    if (k != CPJ)
        for (int c : {14, 15})
            Anal_lvw->setColumnHidden(c, true);
    else
        Anal_lvw->setColumnHidden(Key, true);
    Fini_trb->setDate(today);
    Fech_trb->setDate(today);
    Fini_trb->setFocus(Qt::OtherFocusReason);
    setWindowTitle(Capt_mod(caption));
}

// Fills every field whatever the kind, so controls that are hidden pass on their default values.
BankQuery FrmCBAN::query() const
{
    BankQuery q;
    q.kind = kind_;
    q.from = Fini_trb->date();
    q.to = Ffin_trb->date();
    q.fromTime = Hora_trb_inic->text();
    // An empty end hour means up to the end of the day; an empty start hour is passed on as it is.
    q.toTime = Hora_trb_fina->text().isEmpty() ? QStringLiteral("23:59") : Hora_trb_fina->text();
    q.cutOff = Fech_trb->date();
    q.account = Codn_cbx(Enti_cbx).toInt();
    q.reconciled = Conc_frm->code();
    q.branch = Sucu_scp(Sucu_cbx);
    q.byAmount = Orde_frm->code() == QLatin1String("I");
    q.currency = Codi_cbx(Mone_cbx).text();
    q.localCurrency = inicio().Mone_par;
    q.type = Codn_cbx(Tval_cbx).toInt();
    q.box = Codn_cbx(Caja_cbx).toInt();
    q.user = Codi_cbx(Usua_cbx).text();
    return q;
}

void FrmCBAN::Cons_ban()
{
    // The toolbar and the keyboard both lead here, so a second request during a query is dropped
    // without a message.
    if (kind_.isEmpty() || running())
        return;
    const BankQuery q = query();
    const bool bank = kind_ != CPJ;
    if (bank && q.account == 0) {
        Mens_box(QStringLiteral("FI"));
        return;
    }
    // The log entry of a bank query reads "account (from-to)", that of a cash query just
    // "from-to".
    Agre_trb(this, QStringLiteral("Consulta"),
             (bank ? Text_cbx(Enti_cbx) + QStringLiteral(" (") : QString()) + q.from.toString(DateShape) + u'-'
                 + q.to.toString(DateShape) + (bank ? QStringLiteral(")") : QString()));
    QStringList unrated;
    // The lambda uses q and unrated of this call by reference, so it has to finish before Cons_eje
    // returns. unrated is declared outside it because the warning is shown afterwards.
    Cons_eje(Parametros, Anal_bar, [this, &q, bank, &unrated] {
        Recordset rs = Abre_rst(Cban_sql(q), true);
        Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
        Anal_lvw->clear();
        Decimal balance;
        // Both lists keep Debe, Haber and Saldo in the same columns.
        const int debe = 9;
        for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
            // The first column tells the rows apart: 0 is an opening balance, 2 a total, and the
            // rest are movements.
            const int order = rs.field(0).toInt();
            // This column lists values without a rate, separated by a comma and a space; each is
            // kept once for the message.
            for (const QString& v : rs.text(bank ? 17 : 14).split(QStringLiteral(", "), Qt::SkipEmptyParts))
                if (!unrated.contains(v))
                    unrated << v;
            // The bank query has one more column ahead of the amounts, the one for Item, so its
            // debit, credit and balance are fields 10 to 12 instead of 9 to 11.
            const Decimal in = Decimal::fromVariant(rs.field(bank ? 10 : 9));
            const Decimal out = Decimal::fromVariant(rs.field(bank ? 11 : 10));
            const Decimal own = Decimal::fromVariant(rs.field(bank ? 12 : 11));
            QTreeWidgetItem* item = nullptr;
            if (order == 0) {
                // Added rather than assigned, so several opening rows would build up one starting
                // balance. The key "0" keeps Abre_cmp and Facr_abr from acting on the row.
                balance = balance + own;
                item = Agre_lvw(Anal_lvw, {QStringLiteral("0")});
                item->setText(Comprobante, rs.text(4).trimmed());
                setCell(item, debe + 2, QVariant::fromValue(balance), Mask);
                continue;
            }
            // A total shows the balance that came with its own row and leaves the running one
            // untouched, so movements after it continue from where they were.
            if (order == 2) {
                item = Agre_lvw(Anal_lvw, {QStringLiteral("0")});
                item->setText(4, rs.text(4).trimmed());
                item->setText(5, rs.text(5).trimmed());
                amount(item, debe, in);
                amount(item, debe + 1, out);
                setCell(item, debe + 2, QVariant::fromValue(own), Mask);
                continue;
            }
            // Debits add and credits subtract: from an opening 1000, a debit of 200 gives 1200 and
            // then a credit of 50 gives 1150.
            balance = balance + in - out;
            // The three empty texts hold places 9 to 11 for the amounts set below. Without them
            // the remark, the reconciliation and the keys would move left, away from the positions
            // in BankColumn.
            if (bank)
                item = Agre_lvw(Anal_lvw, {rs.text(1), rs.text(2), day(rs.field(3)), rs.text(4).trimmed(),
                                           rs.text(5).trimmed(), rs.text(6).trimmed(), rs.text(7).trimmed(),
                                           rs.text(8).trimmed(), day(rs.field(9)), QString(), QString(), QString(),
                                           rs.text(13).trimmed(), rs.text(14).trimmed(), rs.text(15), rs.text(16)});
            else
                item = Agre_lvw(Anal_lvw,
                                {rs.text(1), QString(), day(rs.field(2)), rs.text(3).trimmed(), rs.text(4).trimmed(),
                                 rs.text(5).trimmed(), rs.text(6).trimmed(), rs.text(7).trimmed(), day(rs.field(8)),
                                 QString(), QString(), QString(), rs.text(12).trimmed()});
            amount(item, debe, in);
            amount(item, debe + 1, out);
            // Written with setCell and not with amount, which would leave a balance of zero blank.
            setCell(item, debe + 2, QVariant::fromValue(balance), Mask);
            if (bank)
                Icsm_lvw(item, rs.text(14).trimmed().isEmpty() ? QStringLiteral("Blanco") : QStringLiteral("Ok"));
        }
        Blan_lvw(Anal_lvw);
    });
    Pari_msg(unrated.join(QStringLiteral(", ")));
}

// A value without a rate counts at its face amount; the user is told which ones.
void FrmCBAN::Pari_msg(const QString& missing)
{
    if (!missing.isEmpty())
        Mens_box(QStringLiteral("Existen Valores sin Paridad, Computados por su Importe de Origen: ") + missing
                     + QStringLiteral(" !!"),
                 MB::Exclamation);
}

void FrmCBAN::command(const QString& word)
{
    // Handled before the check for an empty list, because this is the command that fills it.
    if (word == Act::Actualizar) {
        Cons_ban();
        return;
    }
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (word == Act::VerComprobante)
        Abre_cmp();
    else if (word == Act::Vencimiento)
        Facr_abr();
    else if (isOutput(word) && Sali_cns(this, word))
        Expo_ban();
}

// The chosen rows (every row unless several are selected) into the kind's sheet: the columns
// from the date to the remark, the amounts as numbers.
void FrmCBAN::Expo_ban()
{
    QList<const QTreeWidgetItem*> rows;
    const bool chosen = Mult_lvw(Anal_lvw);
    for (int i = 0; i < Anal_lvw->topLevelItemCount(); ++i)
        if (!chosen || Anal_lvw->topLevelItem(i)->isSelected())
            rows << Anal_lvw->topLevelItem(i);
    // The number picks the sheet within the form's listing template, one for each kind.
    const int sheet = kind_ == CPF ? 1 : kind_ == CPC ? 2 : 3;
    const QString period = Fini_trb->text() + QStringLiteral("  <>  ") + Ffin_trb->text();
    // A cash listing has no account to name, so its heading is the period alone.
    const QString header = kind_ == CPJ ? period : Text_cbx(Enti_cbx) + QString(7, QLatin1Char(' ')) + period;
    Expo_cns(
        Anal_bar, int(rows.size()), [&] { return openListingSheet(par().Plan_par, QStringLiteral("FrmCBAN"), sheet); },
        [&] {
            // The heading goes one row above the one Fila_tit gives and the data start one row
            // below it: with 5, the heading is on row 4 and the first movement on row 6.
            int r = Fila_tit();
            Llen_rng(workbook::Value(header), QStringLiteral("A:A"), r - 1);
            for (const QTreeWidgetItem* item : std::as_const(rows)) {
                Avan_prg(QStringLiteral("A"));
                QList<workbook::Value> values;
                // Eleven columns, 2 to 12, fill A to K. The key and the item before them, and the
                // reconciliation after them, are left out.
                for (int c = 2; c <= 12; ++c) {
                    // The amounts the cells keep, not their shown text; an empty one is 0.
                    if (c >= 9 && c <= 11)
                        values << workbook::Value::decimal(Decimal::fromVariant(cellValue(item, c)).toString(2));
                    else
                        values << workbook::Value(item->text(c).trimmed());
                }
                Llen_rng(values, QStringLiteral("A:K"), ++r);
            }
            // After the loop r is the last row written, so the border closes the listing there.
            Bord_inf(r, 11);
        });
}

void FrmCBAN::Abre_cmp()
{
    // Double click and Enter come here without passing through command, so the empty list is
    // checked again.
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    // Opening and total rows have the key "0", and a cell without a number also converts to 0, so
    // none of them opens a voucher.
    if (const QTreeWidgetItem* row = Anal_lvw->currentItem(); row && row->text(Key).toInt() != 0)
        Comp_abr(row->text(Key));
}

void FrmCBAN::Facr_abr()
{
    const QTreeWidgetItem* row = Anal_lvw->currentItem();
    // Only CPF changes accreditation dates. For CPC the button is visible but does nothing, and
    // neither does it on a row without a voucher key.
    if (kind_ != CPF || !row || row->text(Key).toInt() == 0)
        return;
    // Reads the cell back with the same DateShape that day() used to write it; the two must stay
    // alike.
    Facr_trb->setDate(QDate::fromString(row->text(FechaAcr), DateShape));
    Fech_act->show();
    Facr_trb->setFocus(Qt::OtherFocusReason);
}

// The accreditation date of each selected movement's value, but of the reconciled ones: a
// reconciled movement keeps the date it was reconciled by.
void FrmCBAN::Facr_grb()
{
    QList<QTreeWidgetItem*> rows;
    int kept = 0;
    for (int i = 0; i < Anal_lvw->topLevelItemCount(); ++i) {
        QTreeWidgetItem* r = Anal_lvw->topLevelItem(i);
        // Opening and total rows have nothing in this column, so they drop out here even when they
        // are selected.
        if (!r->isSelected() || r->text(ValueKey).toInt() == 0)
            continue;
        // Any text in the reconciliation column counts as reconciled. These rows are counted for
        // the notice at the end and do not hold up the others.
        if (!r->text(Conciliacion).trimmed().isEmpty()) {
            ++kept;
            continue;
        }
        rows << r;
    }
    // On a refusal the panel stays open with the date as typed, and nothing has been written.
    if (Refu_pnl(Fech_act))
        return;
    // Read once, so the log, the stored values and the cells all get the same date.
    const QDate date = Facr_trb->date();
    // When only reconciled rows were selected no save is started, but the notice below still
    // appears.
    if (!rows.isEmpty()) {
        const SaveResult saved = Grab_exc(this, process().toUpper(), [&] {
            QStringList numbers;
            for (const QTreeWidgetItem* r : std::as_const(rows))
                numbers << r->text(6).trimmed() + QLatin1Char(' ') + r->text(7).trimmed();
            Agre_trb(this, Act::Vencimiento, date.toString(DateShape) + QStringLiteral(" - ") + numbers.join(u','));
            // The first value that fails makes the whole save return false, and the remaining ones
            // are not tried.
            for (const QTreeWidgetItem* r : std::as_const(rows))
                if (!Acre_val(r->text(ValueKey).toInt(), date))
                    return false;
            return true;
        });
        // The cells change only after the commit, so the list does not show a date that was not
        // stored. Row order and balances are left as they were until the next query. A refused
        // save gets no further message here; other failures do.
        if (saved == SaveResult::Committed) {
            for (QTreeWidgetItem* r : std::as_const(rows))
                r->setText(FechaAcr, date.toString(DateShape));
        } else if (saved != SaveResult::Refused) {
            Mens_fal();
        }
    }
    if (kept > 0)
        Mens_box(QStringLiteral("Los Movimientos Conciliados Conservan su Fecha de Acreditación !!"), MB::Exclamation);
    Fech_act->hide();
}

bool FrmCBAN::eventFilter(QObject* watched, QEvent* e)
{
    // The key that Tecl_act recognises refreshes the list from any watched control, and the event
    // then goes on to the checks below.
    if (Tecl_act(this, watched, e) && !running())
        Cons_ban();
    if (watched == Anal_lvw && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Return and the keypad's Enter are separate keys in Qt. Returning true consumes the
        // press, so the list does not handle it as well.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Abre_cmp();
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}

} // namespace velmor
