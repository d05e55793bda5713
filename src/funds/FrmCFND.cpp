/*
 * Lists fund movements or tickets in one of four kinds of query, and exports the list to a sheet.
 * The constructor builds the kinds' filters hidden; on show, Area_ini reads the kind from Area_fij
 * once and shows the filters and columns that belong to it. Cons_fnd starts a query: it lists CAJ
 * itself and hands ANU, CMP and TCK to Cons_anu, Cons_cmp and Cons_tck. A run refills Anal_lvw,
 * whose rows Abre_mov and Expo_fnd then read back, column 0 being the row's key. The column
 * strings and the numbers used to fill cells must agree.
 */
#include "funds/FrmCFND.h"

#include "admin/dispatch.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/FrmMDIS.h"
#include "framework/activity.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/progress.h"
#include "framework/queryframes.h"
#include "framework/seams.h"
#include "framework/templates.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "funds/logic/fundqueries.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor {

namespace {

const QString Mask = QStringLiteral("#####0.00");
const QString CAJ = QStringLiteral("CAJ");

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// The string opens with a bar, so column 0 has no heading and is left for the key. Fecha is column
// 1, Ingreso 5, Egreso 6, Saldo 7 and Observaciones 8. Cons_fnd writes by these numbers, so a
// column added or moved here must move there too.
const QString CajColumns = QStringLiteral("|<Fecha") + blanks(11) + QStringLiteral("|<Responsable") + blanks(4)
                           + QStringLiteral("|<Imputación") + blanks(14) + QStringLiteral("|<Forma") + blanks(12)
                           + QStringLiteral("|>Ingreso") + blanks(7) + QStringLiteral("|>Egreso") + blanks(9)
                           + QStringLiteral("|>Saldo") + blanks(12) + QStringLiteral("|<Observaciones") + blanks(23);

QString months(const char* first, int blanks)
{
    // The parameter hides the function blanks, so the padding is made with QString directly.
    // Column 0 is the key, 1 the name, 2 to 13 the months and 14 the total. For CMP, Area_ini puts
    // Tipo in before Ene, which moves the months to 3 to 14 and the total to 15.
    QString s = QStringLiteral("|<") + QLatin1String(first) + QString(blanks, QLatin1Char(' '));
    for (const char* m : {"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"})
        s += QStringLiteral("|>") + QLatin1String(m) + QString(16, QLatin1Char(' '));
    return s + QStringLiteral("|>Total") + QString(16, QLatin1Char(' '));
}

// Again column 0 is the key without a heading; Ingreso, Egreso and Saldo are 7, 8 and 9 here, two
// further right than in CajColumns.
const QString TckColumns = QStringLiteral("|<Núnmero   |<Fecha") + blanks(11)
                           + QStringLiteral("|<Responsable|<Paciente    |<Profesional|<Forma|>Ingreso   |>Egreso")
                           + blanks(5) + QStringLiteral("|>Saldo") + blanks(10) + QStringLiteral("|<Observaciones")
                           + blanks(17);

struct Kind {
    const char* code;
    const char* caption;
};
// Area_ini finds the window's title here by code. Expo_fnd keeps its own list of the same codes,
// so a new kind has to be added in both.
const Kind Kinds[] = {{"CAJ", "CONSULTA DE MOVIMIENTOS DE FONDOS"},
                      {"ANU", "CONSULTA ANUAL DE MOVIMIENTOS DE FONDOS"},
                      {"CMP", "CONSULTA COMPARATIVO ANUAL PRESUPUESTADO - REAL"},
                      {"TCK", "CONSULTA DE EMISIÓN DE TICKETS"}};

// An amount of the list: empty when zero.
void amount(QTreeWidgetItem* item, int column, const Decimal& value)
{
    // The text is emptied after setCell has written it, since the mask would show a zero as 0.00.
    setCell(item, column, QVariant::fromValue(value), Mask);
    if (value.isZero())
        item->setText(column, QString());
}

} // namespace

FrmCFND::FrmCFND() : Form(QStringLiteral("FrmCFND"), QStringLiteral("CONSULTA DE FONDOS"))
{
    setStretch(QStringLiteral("VH"));
    setRightsFree(true);
    Arma_bar({});
    const QueryFrames frames = Arma_prm(this);
    Area_fij = frames.Area_fij;
    Parametros = frames.Parametros;
    auto* row = new QHBoxLayout(Parametros);
    const auto frame = [&](const char* name, const char* caption, Lay lay = Lay::Row) {
        QGroupBox* f = Fram_add(Parametros, QLatin1String(name), QString::fromUtf8(caption), lay);
        row->addWidget(f);
        // Nothing is shown until the kind is known; Area_ini then shows the frames it needs.
        f->hide();
        return f;
    };
    Peri_frm = frame("Peri_frm", "Período", Lay::Rows);
    const Period period = Peri_add(this, Peri_frm);
    Fini_trb = period.from;
    Ffin_trb = period.to;
    Peri_ord(Fini_trb, Ffin_trb);
    Anio_frm = frame("Anio_frm", "Año");
    // A year of four figures; no column holds it.
    Anio_trb = Narr_box(Ctrl_new<QLineEdit>(Anio_frm, QStringLiteral("Anio_trb")), 4);
    Pint_frm = frame("Pint_frm", "Pintados");
    Pint_imp = Ctrl_new<QPushButton>(Pint_frm, QStringLiteral("Pint_imp"), QStringLiteral("Imputaciones"));
    Pint_fpg = Ctrl_new<QPushButton>(Pint_frm, QStringLiteral("Pint_fpg"), QStringLiteral("Forma Pago"));
    // The filter lives in the button's Tag property, and the queries read it from there. It needs
    // a value from the start, because a query may run before either button was ever pressed.
    Pint_imp->setProperty("Tag", QStringLiteral("not ('')##nomb_apl##"));
    Pint_fpg->setProperty("Tag", QStringLiteral("not ('')##nomb_fpg##"));
    connect(Pint_imp, &QPushButton::clicked, this, [this] {
        Pint_lst(Pint_imp, QStringLiteral("select apli_apl as col1, nomb_apl as col2 from [APLICACI_PRIN]"),
                 QStringLiteral("apli_apl"), QStringLiteral("nomb_apl"), QString());
    });
    connect(Pint_fpg, &QPushButton::clicked, this, [this] {
        Pint_lst(Pint_fpg, QStringLiteral("select fpag_fpg as col1, nomb_fpg as col2 from [FORMPAGO_PRIN]"),
                 QStringLiteral("fpag_fpg"), QStringLiteral("nomb_fpg"), QString());
    });
    Prof_frm = frame("Prof_frm", "Profesional");
    Prof_cbx = Ctrl_new<QComboBox>(Prof_frm, QStringLiteral("Prof_cbx"));
    Usua_frm = frame("Usua_frm", "Usuario");
    Usua_cbx = Ctrl_new<QComboBox>(Usua_frm, QStringLiteral("Usua_cbx"));
    row->addStretch(1);

    const Results results = Arma_res(QStringLiteral("Detalle de Movimientos"),
                                     {Act::Actualizar, Act::Sep, Act::Ver, Act::Sep, Act::VistaPreliminar,
                                      Act::Imprimir, Act::Guardar, Act::Publicar, Act::Enviar},
                                     [this](const QString& word) { command(word); });
    Anal_bar = results.bar;
    Anal_lvw = results.list;
    Anal_lvw->setRootIsDecorated(false);
    // The filter is what lets eventFilter see Enter in the list before the tree handles it.
    Anal_lvw->installEventFilter(this);
    connect(Anal_lvw, &QTreeWidget::itemDoubleClicked, this, [this] { Abre_mov(); });

    Llen_mae(Usua_cbx, QStringLiteral("USUARIOS_PRIN"), QStringLiteral("<TODOS>"), false,
             QStringLiteral("tipo_usu = 'U'"));
    Llen_mae(Prof_cbx, QStringLiteral("PROFESIO_PRIN"), QStringLiteral("<TODOS>"), true);
    // Rows of the professional chosen before would no longer match the filter, so the list is
    // emptied. The signal comes only from a choice by the user, not from a change made in code.
    connect(Prof_cbx, &QComboBox::activated, Anal_lvw, &QTreeWidget::clear);
    Tabi_ord({Anio_trb, Fini_trb, Ffin_trb, Pint_imp, Pint_fpg, Anal_lvw});
    resize(twipsToPx(13000), twipsToPx(7600));
}

// No flag of its own is kept: a disabled parameter frame is taken as the sign that a query is at
// work.
bool FrmCFND::running() const { return !Parametros->isEnabled(); }

void FrmCFND::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    Area_ini();
}

void FrmCFND::Area_ini()
{
    // The window can be shown many times but is set up once, when the kind is first found. While
    // Area_fij is still empty nothing is fixed, and a later show tries again.
    if (!kind_.isEmpty() || Area_fij->text().isEmpty())
        return;
    kind_ = Area_fij->text();
    const QDate today = seams().now().date();
    for (const Kind& k : Kinds)
        if (kind_ == QLatin1String(k.code))
            setWindowTitle(Capt_mod(QString::fromUtf8(k.caption)));
    // CAJ and TCK cover a range of dates, both starting as today; the other kinds cover a whole
    // year, starting as the current one. Pint_frm serves all but TCK, which filters by
    // professional instead.
    if (kind_ == CAJ || kind_ == QLatin1String("TCK")) {
        Peri_frm->show();
        Fini_trb->setDate(today);
        Ffin_trb->setDate(today);
        (kind_ == CAJ ? Pint_frm : Prof_frm)->show();
    } else {
        Anio_frm->show();
        Pint_frm->show();
        Anio_trb->setText(QString::number(today.year()));
    }
    if (kind_ != QLatin1String("CMP"))
        Usua_frm->show();
    // Headings are set here, before any query can fill rows, because the queries address cells by
    // column number.
    if (kind_ == CAJ)
        Cols_lvw(Anal_lvw, CajColumns);
    else if (kind_ == QLatin1String("ANU"))
        Cols_lvw(Anal_lvw, months("Imputación", 27));
    else if (kind_ == QLatin1String("TCK"))
        Cols_lvw(Anal_lvw, TckColumns);
    else if (kind_ == QLatin1String("CMP"))
        Cols_lvw(Anal_lvw, months("Imputación", 19).replace(QStringLiteral("|>Ene"), QStringLiteral("|^Tipo |>Ene")));
}

void FrmCFND::command(const QString& word)
{
    if (word == Act::Actualizar) {
        Cons_fnd();
        return;
    }
    // Every command but Actualizar works on listed rows, so an empty list is told and goes no
    // further.
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    // For an output word the export runs only if Sali_cns agrees; any other word does nothing.
    if (word == Act::Ver)
        Abre_mov();
    else if (isOutput(word) && Sali_cns(this, word))
        Expo_fnd();
}

// The list into the kind's sheet: the key first, then every column shown.
void FrmCFND::Expo_fnd()
{
    // Both counts are taken before the export starts, and the two steps below hold them by
    // reference, so Expo_cns has to run the steps before it returns.
    const int count = Anal_lvw->topLevelItemCount();
    const int columns = Anal_lvw->columnCount();
    Expo_cns(
        Anal_bar, count,
        [&] {
            static const QStringList kinds{CAJ, QStringLiteral("ANU"), QStringLiteral("CMP"), QStringLiteral("TCK")};
            // The sheet number is the kind's place in the list plus one: CAJ is 1, ANU 2, CMP 3
            // and TCK 4. Changing the order would send a kind to another's sheet.
            return openListingSheet(par().Plan_par, QStringLiteral("FrmCFND"), int(kinds.indexOf(kind_)) + 1);
        },
        [&] {
            // The year or the dates go one row above t, but never above row 1. If Fila_tit gives
            // 5, they land in B4, and three items fill rows 6, 7 and 8.
            int t = Fila_tit();
            const bool byYear = kind_ == QLatin1String("ANU") || kind_ == QLatin1String("CMP");
            Llen_rng(workbook::Value(byYear ? Anio_trb->text()
                                            : Fini_trb->text() + QStringLiteral(" - ") + Ffin_trb->text()),
                     QStringLiteral("B"), std::max(1, t - 1));
            for (int i = 0; i < count; ++i) {
                Avan_prg(QStringLiteral("A"));
                const QTreeWidgetItem* item = Anal_lvw->topLevelItem(i);
                QList<workbook::Value> values;
                // The text shown is exported, so an amount left empty for zero is empty in the
                // sheet too.
                for (int c = 0; c < columns; ++c)
                    values << workbook::Value(item->text(c));
                // The row number goes up before the write, so the first item falls just below the
                // title row and t ends on the last row written.
                Llen_rng(values, QStringLiteral("A:") + Colu_xls(columns), ++t);
            }
            Bord_inf(t, columns);
        });
}

void FrmCFND::Cons_fnd()
{
    // A second request while a query is at work is dropped, not queued.
    if (running())
        return;
    // A year that is no number written whole runs no query: it stays as typed and is told.
    if (kind_ == QLatin1String("ANU") || kind_ == QLatin1String("CMP")) {
        // The kinds by year are checked before any of them clears the list, so a bad year leaves
        // the earlier rows in place.
        LineField year(Anio_trb);
        if (!Valr_box(year, QStringLiteral("Año"), 0))
            return;
    }
    if (kind_ == QLatin1String("ANU")) {
        Cons_anu();
        return;
    }
    if (kind_ == QLatin1String("TCK")) {
        Cons_tck();
        return;
    }
    if (kind_ == QLatin1String("CMP")) {
        Cons_cmp();
        return;
    }
    FundQuery q;
    q.from = Fini_trb->date();
    q.to = Ffin_trb->date();
    q.imputations = Pint_imp->property("Tag").toString();
    q.payments = Pint_fpg->property("Tag").toString();
    q.user = Codi_cbx(Usua_cbx).text();
    // The body holds q, a local, by reference, so it must finish before Cons_eje returns. The same
    // goes for the other three queries.
    Cons_eje(Parametros, Anal_bar, [this, &q] {
        Anal_lvw->clear();
        // The running balance starts from the amount Fond_sal's query gives. With 100 to begin, an
        // income of 50 shows 150 and an expense of 30 after it shows 120.
        Decimal balance = Valr_dbl(Rspt_sql(Fond_sal(q)));
        QTreeWidgetItem* first = Agre_lvw(Anal_lvw, {QString()});
        first->setText(3, QStringLiteral("Saldo Inicial"));
        amount(first, 7, balance);
        Recordset rs = Abre_rst(Fond_sql(q), true);
        Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
        // A recordset that is not open skips the loop, and the list keeps only its opening
        // balance.
        for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
            // A 1 in the first field marks a totals row, which shows its income and expense but no
            // running balance.
            const bool total = rs.field(0).toInt() == 1;
            const Decimal in = Decimal::fromVariant(rs.field(8));
            const Decimal out = Decimal::fromVariant(rs.field(9));
            balance = balance + in - out;
            // The first text is the key Abre_mov later opens the movement with. A null date stays
            // blank.
            QTreeWidgetItem* item =
                Agre_lvw(Anal_lvw, {rs.text(1).trimmed(),
                                    rs.isNull(2) ? QString() : rs.field(2).toDateTime().date().toString(DateShape),
                                    rs.text(3).trimmed(), rs.text(4).trimmed(), rs.text(6).trimmed()});
            amount(item, 5, in);
            amount(item, 6, out);
            if (!total)
                amount(item, 7, balance);
            item->setText(8, rs.text(10).trimmed());
        }
        Anal_lvw->setFocus(Qt::OtherFocusReason);
    });
}

FundQuery FrmCFND::query() const
{
    FundQuery q;
    q.from = Fini_trb->date();
    q.to = Ffin_trb->date();
    q.imputations = Pint_imp->property("Tag").toString();
    q.payments = Pint_fpg->property("Tag").toString();
    q.user = Codi_cbx(Usua_cbx).text();
    // The year is cut to a whole number, and text that cannot be read as a number counts as 0.
    // Cons_fnd checks the box first for the kinds that use the year.
    q.year = int(typedNumber(Anio_trb->text(), 0).value_or(Decimal()).truncated(0).toDouble());
    q.professional = Codn_cbx(Prof_cbx).toInt();
    return q;
}

// Every imputation once: with its months when some movement of the year passes the filters.
void FrmCFND::Cons_anu()
{
    const FundQuery q = query();
    Cons_eje(Parametros, Anal_bar, [this, &q] {
        Anal_lvw->clear();
        Recordset rs = Abre_rst(Anua_sql(q), true);
        Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
        QString last;
        for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
            const int order = rs.field(1).toInt();
            const QString code = rs.text(2).trimmed();
            // Order 1 is an imputation without amounts, wanted only when it has no row yet. This
            // compares with the row just before, so the query must give both together, the one
            // with amounts first: 0/A1, 1/A1, 1/B2 lists A1 with its months and B2 bare.
            if (order == 1 && code == last)
                continue;
            last = code;
            // A blank row sets the order 2 row apart from the imputations.
            if (order == 2)
                Agre_lvw(Anal_lvw, {QString()});
            QTreeWidgetItem* item = Agre_lvw(Anal_lvw, {code, rs.text(3).trimmed()});
            // Fields 4 to 16 go to columns 2 to 14: twelve months and the total.
            if (order != 1)
                for (int m = 0; m < 13; ++m)
                    amount(item, 2 + m, Decimal::fromVariant(rs.field(4 + m)));
        }
        Anal_lvw->setFocus(Qt::OtherFocusReason);
    });
}

// Three rows an imputation: the budget ("P"), the actual amount ("R") and their difference ("D").
void FrmCFND::Cons_cmp()
{
    const FundQuery q = query();
    Cons_eje(Parametros, Anal_bar, [this, &q] {
        Anal_lvw->clear();
        Recordset rs = Abre_rst(Comp_sql(q), true);
        Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
        // The rows of the imputation being filled, in the order P, R, D; null until the first
        // heading arrives.
        QTreeWidgetItem* rows[3] = {nullptr, nullptr, nullptr};
        constexpr int Total = 15;
        // Adds to what the cell already holds, where amount alone would replace it.
        const auto add = [](QTreeWidgetItem* item, int column, const Decimal& by) {
            amount(item, column, Decimal::fromVariant(cellValue(item, column)) + by);
        };
        for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
            const int order = rs.field(2).toInt();
            // Order 0 opens an imputation: its three rows are made, and the values that follow go
            // to them until the next order 0. The query must therefore give each heading before
            // its values.
            if (order == 0) {
                for (int i = 0; i < 3; ++i)
                    rows[i] = Agre_lvw(Anal_lvw,
                                       {rs.text(0).trimmed(), rs.text(1).trimmed(), QString(QLatin1Char("PRD"[i]))});
                continue;
            }
            // A value that comes before any heading has no row to go to and is passed over.
            if (!rows[0])
                continue;
            const int month = rs.field(3).toInt();
            const Decimal value = Decimal::fromVariant(rs.field(4));
            // January is column 3 and December 14, so another month number would write over Tipo
            // or the total, or outside the list.
            if (month < 1 || month > 12)
                continue;
            // The difference is the actual amount less the budget.
            QTreeWidgetItem* own = rows[order == 1 ? 0 : 1];
            // The month is set, not added to, so the query has to give one value for each month
            // and order; the total at the end adds up.
            amount(own, 2 + month, value);
            // A budget of 100 leaves -100 in D, and an actual amount of 80 brings it to -20.
            // Adding makes the order in which the two arrive unimportant.
            add(rows[2], 2 + month, order == 1 ? Decimal(0) - value : value);
            add(own, Total, value);
        }
        Anal_lvw->setFocus(Qt::OtherFocusReason);
    });
}

void FrmCFND::Cons_tck()
{
    const FundQuery q = query();
    Cons_eje(Parametros, Anal_bar, [this, &q] {
        Anal_lvw->clear();
        Recordset rs = Abre_rst(Tick_sql(q), true);
        Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
        Decimal balance;
        for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
            // Here the balance starts at zero, with no opening row, and grows by field 10 of each
            // ticket.
            const int order = rs.field(0).toInt();
            // The totals row shows the number of tickets in the balance's place.
            balance = order == 2 ? Decimal::fromVariant(rs.field(10)) : balance + Decimal::fromVariant(rs.field(10));
            // The number is given twice: once as the key in column 0, which Abre_mov reads, and
            // once for the column shown.
            QTreeWidgetItem* item = Agre_lvw(
                Anal_lvw, {rs.text(1).trimmed(), rs.text(1).trimmed(),
                           rs.isNull(2) ? QString() : rs.field(2).toDateTime().date().toString(DateShape),
                           rs.text(3).trimmed(), rs.text(4).trimmed(), rs.text(5).trimmed(), rs.text(6).trimmed()});
            amount(item, 7, Decimal::fromVariant(rs.field(8)));
            amount(item, 8, Decimal::fromVariant(rs.field(9)));
            amount(item, 9, balance);
            item->setText(10, rs.text(11).trimmed());
        }
        Anal_lvw->setFocus(Qt::OtherFocusReason);
    });
}

void FrmCFND::Abre_mov()
{
    // Checked again here because a double click or Enter does not pass through command.
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    const QTreeWidgetItem* row = Anal_lvw->currentItem();
    const bool ticket = kind_ == QLatin1String("TCK");
    // Rows of the kinds by year add up many movements, so there is no single one to open.
    if (!row || (kind_ != CAJ && !ticket))
        return;
    // A movement in its own form, or a ticket in the reception's, read-only.
    const QString form = ticket ? QStringLiteral("FrmTICK") : QStringLiteral("FrmFOND");
    Form* f = newForm(form);
    if (!f) {
        showNotice(form + QStringLiteral(": Prestación No Disponible en Esta Versión"), this);
        return;
    }
    // The row's number is the one shown: the form's own proposal for the action would replace it.
    f->Ver_cod(row->text(0));
}

bool FrmCFND::eventFilter(QObject* watched, QEvent* e)
{
    // The event is not swallowed here: it still goes on to the tests below and to the base class.
    if (Tecl_act(this, watched, e) && !running())
        Cons_fnd();
    if (watched == Anal_lvw && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Returning true keeps Enter from the tree, which might otherwise act on it as well.
        // Return and the keypad's Enter are separate keys in Qt, so both are tested.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Abre_mov();
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}

} // namespace velmor
