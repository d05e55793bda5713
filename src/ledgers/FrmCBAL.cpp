/*
 * Fills a list with account balances in one of three shapes, chosen by the text of Tcns_fij, and
 * passes the rows on to a sheet or to the ledger of one account. Tcns_cam lays out the columns
 * when the form is shown, and Suma_bal must later write its values in that same order. The report
 * and the drill-down take their rows from the list, not from the database, so they work on the
 * last query, but they read the dates from the controls as they stand. Column 2 carries the
 * account level under an empty heading and is kept off the sheet.
 */
#include "ledgers/FrmCBAL.h"

#include "admin/dispatch.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/FrmMDIS.h"
#include "framework/activity.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/output.h"
#include "framework/progress.h"
#include "framework/queryframes.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "framework/worklog.h"
#include "ledgers/logic/entryquery.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor {

using namespace ledgers;

namespace {

// A cell of the list as shown: the single blank Blan_lvw puts into an empty amount is no text.
QString shownCell(const QTreeWidgetItem* item, int column)
{
    const QString t = item->text(column);
    return t == QLatin1String(" ") ? QString() : t;
}

const QString Mask = QStringLiteral("###,###,##0.00");

// The zero test is made on the amount rounded to two decimals, so 0.004 gives an empty text and
// 0.01 is shown.
QString shown(const Decimal& d) { return d.rounded(2).isZero() ? QString() : formatNumber(d, Mask); }

} // namespace

// Builds the controls and their starting dates but no columns: the kind arrives after
// construction, so that part waits for Tcns_cam.
FrmCBAL::FrmCBAL() : Form(QStringLiteral("FrmCBAL"), QStringLiteral("BALANCE"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({});
    m = Arma_may(this);
    Grid grid(m.Parametros);
    Peri_frm = grid.frame(QStringLiteral("Peri_frm"), QStringLiteral("Período"), 1, 0, 1, 1, Lay::Rows);
    const Period p = Peri_add(this, Peri_frm);
    Fini_trb = p.from;
    Ffin_trb = p.to;
    Fech_trb = grid.field<QDateEdit>(QStringLiteral("Fech_trb"), QStringLiteral("Fecha Límite"), {1, 1});
    // The frame is reached as the parent of the field. It starts hidden and takes the place of the
    // period for the kinds that work with a limit date.
    Fech_frm = qobject_cast<QGroupBox*>(Fech_trb->parentWidget());
    Fech_frm->hide();
    QGroupBox* nive =
        grid.frame(QStringLiteral("Nive_frm"), QStringLiteral("Nivel Máximo Exhibido"), 1, 2, 1, 1, Lay::Stack);
    Nive_trb = Ctrl_new<QSlider>(nive, QStringLiteral("Nive_trb"));
    Nive_trb->setOrientation(Qt::Horizontal);
    Nive_trb->setRange(1, 10);
    Nive_trb->setPageStep(1);

    // An invalid date from Ulti_asi is replaced by today. The period then runs from the first of
    // that month to that day: 17 March gives 1 March to 17 March.
    const QDate day = Ulti_asi();
    Fech_trb->setDate(day.isValid() ? day : seams().now().date());
    Fini_trb->setDate(QDate(Fech_trb->date().year(), Fech_trb->date().month(), 1));
    Ffin_trb->setDate(Fech_trb->date());
    // The max holds the level at 1 or more and the slider's range at 10 or less: 0 gives 1, 6
    // gives 6, 12 gives 10.
    Nive_trb->setValue(std::max(1, Nive_max()));
    // PRS hides the period but is still queried up to Ffin_trb, so an edited limit date has to be
    // copied there. The signal comes with Enter or a loss of focus, not from setDate, which is why
    // the constructor sets both dates itself.
    connect(Fech_trb, &QDateEdit::editingFinished, this, [this] { Ffin_trb->setDate(Fech_trb->date()); });

    const Results r = Arma_res(QStringLiteral("Detalle de Cuentas"),
                               {Act::Actualizar, Act::Sep, Act::Ver, Act::Sep, Act::VistaPreliminar, Act::Imprimir,
                                Act::Guardar, Act::Publicar, Act::Enviar},
                               [this](const QString& word) { Bala_cmd(word); });
    Bala_bar = r.bar;
    Bala_bar->setObjectName(QStringLiteral("Bala_bar"));
    Anal_lvw = r.list;
    Anal_lvw->setRootIsDecorated(false);
    Anal_lvw->setToolTip(QStringLiteral("Hoja de Resultados de la Consulta"));
    Dblc_lvw(Anal_lvw, [this] { Mayo_abr(); });
    // The rows of SUM depend on the level at the time of the query, so letting go of the slider
    // empties the list. The new level counts from the next query, and until then Bala_cmd has
    // nothing to put out.
    connect(Nive_trb, &QSlider::sliderReleased, this, [this] { Anal_lvw->clear(); });
    Tabi_ord({Fech_trb, Fini_trb, Ffin_trb, Anal_lvw});
    resize(900, 640);
}

// The disabled parameter frame is itself the sign of a running query. eventFilter reads it so that
// a key does not start a second query inside the first.
bool FrmCBAL::running() const { return !m.Parametros->isEnabled(); }

void FrmCBAL::showEvent(QShowEvent* e)
{
    Tcns_cam();
    Form::showEvent(e);
}

// Gives the form the title, frames and columns of its kind. When Tcns_act returns false, all of
// them stay as an earlier show left them.
void FrmCBAL::Tcns_cam()
{
    if (!Tcns_act(m.Tcns_fij, setUp_))
        return;
    const QString kind = m.Tcns_fij->text();
    QString caption = QStringLiteral("BALANCE");
    if (kind == QLatin1String("SUM")) {
        caption = QStringLiteral("BALANCE DE SUMAS Y SALDOS");
        Cols_lvw(Anal_lvw, QStringLiteral("<Cuenta      |<Descripción                           ||>Debe           "
                                          "|>Haber           |>Movimiento       |>Saldo           "));
    } else if (kind == QLatin1String("PRS")) {
        caption = QStringLiteral("BALANCE DE PRESENTACIÓN");
        Peri_frm->hide();
        Fech_frm->show();
        QString spec = QStringLiteral("<Cuenta      |<Descripción                      |");
        // Level n must land in column 12 - n, where Suma_bal writes it. With the slider at 4,
        // columns 3 to 7 get blank headings and [4] is column 8. A level without heading still
        // adds its separator, or the later columns would shift left.
        for (int n = 9; n >= 1; --n)
            spec += n <= Nive_trb->value() ? QStringLiteral("|>[%1]          ").arg(n) : QStringLiteral("|");
        Cols_lvw(Anal_lvw, spec);
    } else if (kind == QLatin1String("SLM")) {
        caption = QStringLiteral("CONSULTA MULTIMONETARIA DE SALDOS CONTABLES");
        Peri_frm->hide();
        Fech_frm->show();
        // Only read: no rate is written for the currencies without one.
        QString spec = QStringLiteral("<Cuenta      |<Descripción                      ||>TOTAL");
        // Codes and headings are filled in one pass, so the code at index i belongs to column 4 +
        // i, after TOTAL in column 3. Suma_bal hands this list to Suma_mon and relies on getting
        // the balances back in its order. Without the clear, a second pass would double the codes.
        currencies_.clear();
        for (const auto& [code, name] : Mone_lst()) {
            currencies_ << code;
            spec += QStringLiteral("|>") + name;
        }
        Cols_lvw(Anal_lvw, spec);
        for (int c = 3; c < Anal_lvw->columnCount(); ++c)
            Anal_lvw->setColumnWidth(c, twipsToPx(1300));
    }
    setWindowTitle(Capt_mod(caption));
}

// A key that Tecl_act accepts runs the query and is consumed. During a query the same key goes on
// to the base class.
bool FrmCBAL::eventFilter(QObject* watched, QEvent* e)
{
    if (Tecl_act(this, watched, e) && !running()) {
        Suma_bal();
        return true;
    }
    return Form::eventFilter(watched, e);
}

void FrmCBAL::Bala_cmd(const QString& word)
{
    // Handled before the test for rows, since this is the command that fills an empty list.
    if (word == Act::Actualizar) {
        Suma_bal();
        return;
    }
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (isOutput(word)) {
        // Title and tag are taken before Acci_mar and put back at the end, also when Sali_acc
        // gives an empty text and no report is made.
        const QString caption = windowTitle();
        const QString tag = Comm_bar()->tag();
        Acci_mar(word);
        Agre_trb(this, word,
                 Fini_trb->date().toString(DateShape) + QStringLiteral(" - ") + Ffin_trb->date().toString(DateShape));
        if (!Sali_acc(word).isEmpty())
            Impr_bal(m.Tcns_fij->text());
        setWindowTitle(caption);
        Comm_bar()->setTag(tag);
    } else if (word == Act::Ver) {
        Mayo_abr();
    }
}

// Hands Expo_cns one step that opens the sheet and one that copies the list into it, so the output
// holds what the user sees.
void FrmCBAL::Impr_bal(const QString& kind)
{
    const bool presentation = kind == QLatin1String("PRS");
    // The per-currency kind goes out as the list shows it, on the first sheet.
    Expo_cns(
        Bala_bar, Anal_lvw->topLevelItemCount(),
        [presentation] { return openListingSheet(par().Plan_par, QStringLiteral("FrmCBAL"), presentation ? 2 : 1); },
        [this, presentation] {
            Llen_rng(workbook::Value(presentation ? Ffin_trb->date().toString(DateShape)
                                                  : Fini_trb->date().toString(DateShape) + QStringLiteral("  <>  ")
                                                        + Ffin_trb->date().toString(DateShape)),
                     QStringLiteral("A:A"), 1);
            int row = Fila_tit();
            const int deepest = Nive_max();
            // Level n is in list column 12 - n, counted from 0. Leaving out column 2 and counting
            // from 1 cancel out, so it is sheet column 12 - n as well. In a chart 5 levels deep,
            // levels 9 to 6 are sheet columns 3 to 6 and get no width.
            workbook::Sheet* s = plantilla().current();
            // Levels deeper than the chart's have no column.
            if (presentation && s)
                for (int level = 9; level > deepest; --level)
                    s->setColumnWidth(12 - level, 0);
            // SUM ends at column 6, which gives six cells, A to F, once column 2 is dropped. PRS
            // ends at 11 and fills A to K.
            const int last = presentation ? 11 : Anal_lvw->columnCount() - 1;
            for (int i = 0; i < Anal_lvw->topLevelItemCount(); ++i) {
                Avan_prg(QStringLiteral("A"), 0);
                const QTreeWidgetItem* item = Anal_lvw->topLevelItem(i);
                QList<workbook::Value> values;
                for (int c = 0; c <= last; ++c)
                    if (c != 2)
                        values << workbook::Value(shownCell(item, c));
                Llen_rng(values, QStringLiteral("A:") + Colu_xls(int(values.size())), ++row);
            }
            Bord_inf(row, presentation ? 11 : 6);
        });
}

void FrmCBAL::Suma_bal()
{
    const QString kind = m.Tcns_fij->text();
    Agre_trb(this, QStringLiteral("Consulta"),
             Fini_trb->date().toString(DateShape) + QStringLiteral(" - ") + Ffin_trb->date().toString(DateShape));
    if (kind == QLatin1String("SLM")) {
        // The lambda holds the locals by reference, so it must not be kept for use after this
        // method returns.
        Cons_eje(m.Parametros, Bala_bar, [&] {
            Anal_lvw->clear();
            QStringList missing;
            const QList<CurrencyRow> chart = Suma_mon(m.filters(), Fech_trb->date(), currencies_, &missing);
            for (const QString& code : missing)
                Mens_box(QStringLiteral("Cuenta ") + code + QStringLiteral(" Inexistente !!"), MB::Exclamation);
            for (const CurrencyRow& r : chart) {
                // The total alone decides: at 0.004 the account is left out, whatever its currency
                // cells hold.
                if (r.account.balance.rounded(2).isZero())
                    continue;
                QList<QVariant> values{r.account.code, r.account.name, QString::number(r.account.level),
                                       shown(r.account.balance)};
                for (const Decimal& b : r.balances)
                    values << shown(b);
                Agre_lvw(Anal_lvw, values);
            }
            Blan_lvw(Anal_lvw);
        });
        return;
    }
    // Any other kind stops here, before the list is cleared.
    if (kind != QLatin1String("SUM") && kind != QLatin1String("PRS"))
        return;
    Cons_eje(m.Parametros, Bala_bar, [&] {
        Anal_lvw->clear();
        const Filters f = m.filters();
        QStringList missing;
        // The qualifier is needed, as the bare name would find this method and not the function
        // that computes the chart. Codes without an account are reported one by one, and the
        // remaining chart is still listed.
        const QList<ChartRow> chart = ledgers::Suma_bal(f, Fini_trb->date(), Ffin_trb->date(), &missing);
        for (const QString& code : missing)
            Mens_box(QStringLiteral("Cuenta (") + code + QStringLiteral(") Inexistente !!"), MB::Exclamation);
        // Leaves the lambda with an empty list and no totals row.
        if (chart.isEmpty())
            return;
        for (const ChartRow& r : chart) {
            if (kind == QLatin1String("SUM")) {
                // All three figures are tested: 50.00 debit against 50.00 credit can leave a zero
                // balance and still has to show, and so has an old balance without movement.
                const bool moved =
                    !r.debit.rounded(2).isZero() || !r.credit.rounded(2).isZero() || !r.balance.rounded(2).isZero();
                // The level limits the rows shown. The totals come from their own query, which is
                // not given the slider's value.
                if (moved && r.level <= Nive_trb->value())
                    Agre_lvw(Anal_lvw, {r.code, r.name, QString::number(r.level), shown(r.debit), shown(r.credit),
                                        shown(r.debit - r.credit), shown(r.balance)});
            } else if (!r.balance.rounded(2).isZero()) {
                // Nine empty cells are added first so that index 12 - level exists: level 1 goes
                // to column 11 and level 9 to column 3. An account of a level outside 1 to 9 is
                // listed without an amount.
                QList<QVariant> values{r.code, r.name, QString::number(r.level)};
                for (int c = 3; c < 12; ++c)
                    values << QString();
                if (r.level >= 1 && r.level <= 9)
                    values[12 - r.level] = shown(r.balance);
                Agre_lvw(Anal_lvw, values);
            }
        }
        if (kind == QLatin1String("SUM")) {
            // Adding up the rows would count amounts twice, since a parent account already
            // contains those below it. A closed or empty recordset leaves the cells empty.
            const Recordset t = Abre_rst(Suma_tot(f, Fini_trb->date(), Ffin_trb->date()));
            const bool any = t.isOpen() && !t.eof();
            Agre_lvw(Anal_lvw, {QString(), QStringLiteral("T O T A L E S"), QString(),
                                any ? shown(Decimal::fromVariant(t.field(0))) : QString(),
                                any ? shown(Decimal::fromVariant(t.field(1))) : QString(),
                                any ? shown(Decimal::fromVariant(t.field(2))) : QString(), QString()});
        }
        Blan_lvw(Anal_lvw);
    });
}

// Opens the ledger of the current row's account with this form's filters. The controls are found
// by object name, so the names must stay the same on both forms.
void FrmCBAL::Mayo_abr()
{
    QTreeWidgetItem* item = Anal_lvw->currentItem();
    // The totals row has an empty first cell and so opens nothing.
    if (!item || item->text(0).trimmed().isEmpty())
        return;
    Form* f = newForm(QStringLiteral("FrmCMAY"));
    if (!f)
        return;
    // Left in the Tag for the ledger's own Tcns_cam, which runs when that form is shown, so it has
    // to be set before Most_frm.
    f->findChild<QLabel*>(QStringLiteral("Tcns_fij"))->setProperty("Tag", QStringLiteral("CTA"));
    Sele_cbx(f->findChild<QComboBox*>(QStringLiteral("Sucu_cbx")), Codi_cbx(m.Sucu_cbx).text());
    Sele_cbx(f->findChild<QComboBox*>(QStringLiteral("Merc_cbx")), Codi_cbx(m.Merc_cbx).text());
    f->findChild<QDateEdit*>(QStringLiteral("Fini_trb"))->setDate(Fini_trb->date());
    f->findChild<QDateEdit*>(QStringLiteral("Ffin_trb"))->setDate(Ffin_trb->date());
    for (const char* name : {"Tipo_trb_diar", "Tipo_trb_pres", "Tipo_trb_resu"})
        f->findChild<QRadioButton*>(QLatin1String(name))
            ->setChecked(findChild<QRadioButton*>(QLatin1String(name))->isChecked());
    // These buttons keep their selection as text in the Tag, so copying the property carries it
    // over.
    for (const char* name : {"Pint_afe", "Pint_cpt"})
        f->findChild<QPushButton*>(QLatin1String(name))
            ->setProperty("Tag", findChild<QPushButton*>(QLatin1String(name))->property("Tag"));
    // setText brings no loss of focus, which is what makes the ledger look up the name, so the
    // name is copied too.
    f->findChild<QLineEdit*>(QStringLiteral("Cuen_trb"))->setText(item->text(0));
    f->findChild<QLineEdit*>(QStringLiteral("Nomb_trb_cuen"))->setText(item->text(1));
    Most_frm(f, QStringLiteral("FBBAA"), QString(), true, QString());
}

} // namespace velmor
