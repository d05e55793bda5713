/*
 * Runs the accounting entry query in three kinds: GEN lists entries, DET breaks them into lines
 * with account and amounts, and EMA spreads movements over twelve month columns. Showing the
 * window settles kind and area; a refresh from the bar or the key caught by eventFilter then
 * reaches Cons_asi, which fills Anal_lvw or hands over to Cons_ema. Chart, export and entry
 * opening read that filled list instead of querying again, so column positions must agree between
 * the heading strings, the fill loops and these readers.
 */
#include "ledgers/FrmCASI.h"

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
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/output.h"
#include "framework/progress.h"
#include "framework/queryframes.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "framework/timerange.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "ledgers/logic/entryquery.h"
#include <QFormLayout>
#include <QLocale>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace velmor {

using namespace ledgers;

namespace {

const QString Mask = QStringLiteral("###,###,##0.00");

// Builds one column of a heading string: mark, heading, then padding blanks, so ("<", "Tipo", 2)
// gives "<Tipo" and two spaces. The heading is decoded as UTF-8 because of accented words such as
// "Número".
QString spec_(const char* mark, const char* heading, int blanks)
{
    return QLatin1String(mark) + QString::fromUtf8(heading) + QString(blanks, QLatin1Char(' '));
}

// The leading bar leaves an untitled column 0 for the entry key. The six headings after it must
// keep the order of the values Cons_asi adds for GEN.
QString General()
{
    return QStringLiteral("|") + spec_("<", "Fecha", 11) + QLatin1Char('|') + spec_("<", "Tipo", 2) + QLatin1Char('|')
           + spec_("<", "Número", 6) + QLatin1Char('|') + spec_("<", "Afect.", 0) + QLatin1Char('|')
           + spec_("<", "Referencia", 33) + QLatin1Char('|') + spec_("<", "Detalle", 63);
}

// Column 0 is again the untitled key, followed by twelve headings in the order of the DET values.
// Impr_asi picks columns 1 to 9 by position, so a column inserted before "Imp. Orig." also changes
// the export.
QString Detailed()
{
    return QStringLiteral("|") + spec_("<", "Fecha", 11) + QLatin1Char('|') + spec_("<", "Tipo", 2) + QLatin1Char('|')
           + spec_("<", "Número", 6) + QLatin1Char('|') + spec_("<", "Cuenta", 10) + QLatin1Char('|')
           + spec_("<", "C.Ct.", 0) + QLatin1Char('|') + spec_("<", "Nombre", 61) + QLatin1Char('|')
           + spec_(">", "Debe", 14) + QLatin1Char('|') + spec_(">", "Haber", 12) + QLatin1Char('|')
           + spec_("<", "Detalle Adicional", 41) + QLatin1Char('|') + spec_(">", "Imp. Orig.", 0) + QLatin1Char('|')
           + spec_("<", "Mon.", 1) + QLatin1Char('|') + spec_(">", "Paridad", 7);
}

// Zero becomes empty text, so a line with only a debit shows a blank credit instead of 0.00.
QString amount(const QVariant& v, const QString& mask = Mask)
{
    const Decimal d = Decimal::fromVariant(v);
    return d.isZero() ? QString() : formatNumber(d, mask);
}

// An area other than D, P or R gives no words, and the caption then ends after "ASIENTOS".
QString areaWords(const QString& area)
{
    if (area == QLatin1String("D"))
        return QStringLiteral("DE DIARIO");
    if (area == QLatin1String("P"))
        return QStringLiteral("DE PRESUPUESTO");
    if (area == QLatin1String("R"))
        return QStringLiteral("RESUMEN");
    return {};
}

} // namespace

FrmCASI::FrmCASI() : Form(QStringLiteral("FrmCASI"), QStringLiteral("CONSULTA DE ASIENTOS"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({});
    m = Arma_may(this);
    // The area comes from the menu code, not from a choice.
    m.Tipo_trb->hide();
    // The frames are looked up by object name, so this has to come after Arma_may has set up the
    // form.
    Aasi_fij =
        Row_add<QLabel>(findChild<QGroupBox*>(QStringLiteral("Para_frm")), QStringLiteral("Aasi_fij"), QString());
    QGroupBox* pint = findChild<QGroupBox*>(QStringLiteral("Pint_frm"));
    Pint_tas = Row_add<QPushButton>(pint, QStringLiteral("Pint_tas"), QStringLiteral("Tipos de Asiento"));
    Pint_cta = Row_add<QPushButton>(pint, QStringLiteral("Pint_cta"), QStringLiteral("Cuentas Contab."));
    // The Tag of each button holds the selection that the queries read; both start with everything
    // selected.
    Pint_tas->setProperty("Tag", AllTypes);
    Pint_cta->setProperty("Tag", AllAccounts);
    // The area is read at the click, not here: its label is still empty during construction and
    // gets its text in Tcns_cam.
    connect(Pint_tas, &QPushButton::clicked, this, [this] {
        Pint_lst(Pint_tas, Tasi_pnt(Aasi_fij->text()), QStringLiteral("tasi_tas"), QStringLiteral("nomb_tas"),
                 QString());
    });
    connect(Pint_cta, &QPushButton::clicked, this, [this] {
        Pint_lst(Pint_cta, Cuen_pnt(), QStringLiteral("cuen_cta"), QStringLiteral("nomb_cta"),
                 spec_("<", "Código", 10) + QLatin1Char('|') + spec_("<", "Nombre", 41));
    });
    Grid grid(m.Parametros);
    QGroupBox* peri = grid.frame(QStringLiteral("Peri_frm"), QStringLiteral("Período"), 1, 0, 1, 2, Lay::Rows);
    const Period p = Peri_add(this, peri);
    Fini_trb = p.from;
    Ffin_trb = p.to;
    Hora_trb_inic = Hora_box(addText(peri, QStringLiteral("Hora_trb_inic"), QString()));
    Hora_trb_fina = Hora_box(addText(peri, QStringLiteral("Hora_trb_fina"), QString()));
    Peri_acc = Ctrl_new<QPushButton>(peri, QStringLiteral("Peri_acc"), QStringLiteral(">"));
    // The time boxes stay hidden and serve as storage: Peri_acc passes them to Hora_rng, and
    // Cons_asi reads their text as the time limits.
    for (QLineEdit* box : {Hora_trb_inic, Hora_trb_fina})
        box->setVisible(false);
    connect(Peri_acc, &QPushButton::clicked, this, [this] { Hora_rng(Hora_trb_inic, Hora_trb_fina); });
    const QDate today = seams().now().date();
    // The default period runs from the first of the current month to today; opened on the 17th, it
    // covers days 1 to 17.
    Fini_trb->setDate(QDate(today.year(), today.month(), 1));
    Ffin_trb->setDate(today);

    const Results r = Arma_res(QStringLiteral("Detalle de Asientos"),
                               {Act::Actualizar, Act::Sep, Act::Ver, Act::Graficar, Act::Sep, Act::VistaPreliminar,
                                Act::Imprimir, Act::Guardar, Act::Publicar, Act::Enviar},
                               [this](const QString& word) { Anal_cmd(word); });
    Anal_bar = r.bar;
    Anal_lvw = r.list;
    Anal_lvw->setRootIsDecorated(false);
    Anal_lvw->setToolTip(QStringLiteral("Hoja de Resultados de la Consulta"));
    Dblc_lvw(Anal_lvw, [this] { Asie_abr(); });
    Anal_chr = Ctrl_new<QChartView>(Datos(), QStringLiteral("Anal_chr"));
    r.layout->addWidget(Anal_chr, 1);
    // The chart stays hidden until Graf_asi shows it.
    Anal_chr->hide();
    Tabi_ord({Fini_trb, Ffin_trb, Pint_tas, Pint_cta, m.Pint_afe, m.Pint_cpt, Anal_lvw});
    resize(980, 640);
}

// A disabled parameter panel counts as a query in progress; eventFilter uses this to avoid
// starting a second one.
bool FrmCASI::running() const { return !m.Parametros->isEnabled(); }

// Kind, area and caption are settled before the base class handles the show.
void FrmCASI::showEvent(QShowEvent* e)
{
    Tcns_cam();
    Form::showEvent(e);
}

// The opener leaves the area in the label's Tag. It is moved into the text once and the Tag
// cleared, so a later show with an empty Tag keeps the area already set.
void FrmCASI::Tcns_cam()
{
    const QString tag = Aasi_fij->property("Tag").toString();
    if (!tag.isEmpty()) {
        Aasi_fij->setText(tag);
        Aasi_fij->setProperty("Tag", QString());
    }
    // When Tcns_act answers false, the caption and the buttons stay as they are.
    if (!Tcns_act(m.Tcns_fij, setUp_))
        return;
    const QString kind = m.Tcns_fij->text();
    QString caption = QStringLiteral("CONSULTA DE ASIENTOS");
    if (kind == QLatin1String("GEN")) {
        caption = QStringLiteral("CONSULTA GENERAL DE ASIENTOS ") + areaWords(Aasi_fij->text());
        // GEN shows no account columns, so the choice of accounts is withdrawn.
        Pint_cta->hide();
    } else if (kind == QLatin1String("DET")) {
        caption = QStringLiteral("CONSULTA DETALLADA DE ASIENTOS ") + areaWords(Aasi_fij->text());
    } else if (kind == QLatin1String("EMA")) {
        caption = QStringLiteral("EVOLUCIÓN MENSUAL DE MOVIMIENTOS CONTABLES");
    }
    setWindowTitle(Capt_mod(caption));
}

bool FrmCASI::eventFilter(QObject* watched, QEvent* e)
{
    // The event is consumed only when it starts a query; while one is running it goes on to the
    // base class.
    if (Tecl_act(this, watched, e) && !running()) {
        Cons_asi();
        return true;
    }
    return Form::eventFilter(watched, e);
}

void FrmCASI::Anal_cmd(const QString& word)
{
    // Refreshing is handled before the empty-list check because it is the command that fills the
    // list.
    if (word == Act::Actualizar) {
        Cons_asi();
        return;
    }
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (isOutput(word)) {
        // The caption and the command bar's tag are saved around the output and put back whether
        // or not Sali_cns lets it go ahead.
        const QString caption = windowTitle();
        const QString tag = Comm_bar()->tag();
        if (Sali_cns(this, word))
            Impr_asi(m.Tcns_fij->text());
        setWindowTitle(caption);
        Comm_bar()->setTag(tag);
    } else if (word == Act::Ver) {
        Asie_abr();
    } else if (word == Act::Graficar && m.Tcns_fij->text() == QLatin1String("EMA")) {
        Graf_asi();
    }
}

// Rebuilds the chart from the current row and toggles its visibility, so a second press hides it.
// Only EMA reaches this, since columns 2 to 13 hold months in that kind alone.
void FrmCASI::Graf_asi()
{
    QTreeWidgetItem* item = Anal_lvw->currentItem();
    QChart* c = Anal_chr->chart();
    // The chart object is reused between calls, so the previous series and axes are removed before
    // new ones are added.
    c->removeAllSeries();
    for (QAbstractAxis* a : c->axes())
        c->removeAxis(a);
    auto* set = new QBarSet(item ? item->text(1) : QString());
    QStringList labels;
    for (int col = 2; col < 14; ++col) {
        // The bars are parsed back from the displayed text. Without a current row the twelve
        // labels remain and each bar is 0.
        labels << Anal_lvw->headerItem()->text(col).left(3);
        *set << (item ? Valr_imp(item->text(col)).toDouble() : 0.0);
    }
    auto* bars = new QBarSeries;
    bars->append(set);
    c->addSeries(bars);
    auto* x = new QBarCategoryAxis;
    x->append(labels);
    c->addAxis(x, Qt::AlignBottom);
    bars->attachAxis(x);
    auto* y = new QValueAxis;
    c->addAxis(y, Qt::AlignLeft);
    bars->attachAxis(y);
    Anal_chr->setVisible(!Anal_chr->isVisible());
}

// Copies the list into the template sheet of its kind: 1 for GEN, 2 for DET, 3 for EMA. The first
// function given to Expo_cns opens the sheet and the second fills it.
void FrmCASI::Impr_asi(const QString& kind)
{
    const int sheet = kind == QLatin1String("DET") ? 2 : kind == QLatin1String("EMA") ? 3 : 1;
    Expo_cns(
        Anal_bar, Anal_lvw->topLevelItemCount(),
        [sheet] { return openListingSheet(par().Plan_par, QStringLiteral("FrmCASI"), sheet); },
        [this, sheet] {
            // Row is the heading row. EMA writes its month names there, the other kinds write the
            // period one row above, and the list lines start one row below because row is
            // incremented before each write.
            int row = Fila_tit();
            QList<int> columns;
            if (sheet == 3) {
                QList<workbook::Value> months;
                for (int c = 2; c < 14; ++c)
                    months << workbook::Value(Anal_lvw->headerItem()->text(c).left(3).toUpper());
                Llen_rng(months, QStringLiteral("C:N"), row);
                // Months beyond the period get width 0. C is column 3, so with a period of 5
                // months k runs from 5 to 11 and columns 8 to 14 (H to N) are collapsed.
                if (workbook::Sheet* s = plantilla().current())
                    for (int k = Mese_per(); k < 12; ++k)
                        s->setColumnWidth(3 + k, 0);
                for (int c = 0; c < 17; ++c)
                    columns << c;
            } else {
                Llen_rng(workbook::Value(Fini_trb->date().toString(DateShape) + QStringLiteral(" <> ")
                                         + Ffin_trb->date().toString(DateShape)),
                         QStringLiteral("A:A"), row - 1);
                // The key in column 0 is left out for GEN and DET. DET also stops at column 9, so
                // original amount, currency and rate appear on screen but are not exported.
                columns = sheet == 1 ? QList<int>{1, 2, 3, 4, 5, 6} : QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9};
            }
            for (int i = 0; i < Anal_lvw->topLevelItemCount(); ++i) {
                Avan_prg(QStringLiteral("A"), 0);
                const QTreeWidgetItem* item = Anal_lvw->topLevelItem(i);
                QList<workbook::Value> values;
                for (int c : columns) {
                    QString t = item->text(c);
                    if (sheet == 3 && c == 3 && t.trimmed().isEmpty())
                        t = QStringLiteral("0");
                    // A cell holding a single space in the list is exported as empty.
                    values << workbook::Value(t == QLatin1String(" ") ? QString() : t);
                }
                Llen_rng(values, QStringLiteral("A:") + Colu_xls(int(values.size())), ++row);
            }
            Bord_inf(row, int(columns.size()));
        });
}

// Fills the list for GEN and DET and passes EMA on to Cons_ema; with another kind it does nothing.
// The work handed to Cons_eje captures local variables by reference, so it must finish before this
// method returns.
void FrmCASI::Cons_asi()
{
    const QString kind = m.Tcns_fij->text();
    if (kind == QLatin1String("EMA")) {
        Cons_ema();
        return;
    }
    if (kind != QLatin1String("GEN") && kind != QLatin1String("DET"))
        return;
    const bool detailed = kind == QLatin1String("DET");
    Cons_eje(m.Parametros, Anal_bar, [&] {
        Cols_lvw(Anal_lvw, detailed ? Detailed() : General());
        EntryQuery q;
        q.filters = m.filters();
        q.filters.area = Aasi_fij->text();
        q.detailed = detailed;
        q.from = Fini_trb->date();
        q.to = Ffin_trb->date();
        q.fromTime = Hora_trb_inic->text();
        q.toTime = Hora_trb_fina->text();
        q.types = Pint_tas->property("Tag").toString();
        q.accounts = Pint_cta->property("Tag").toString();
        const QString sql = Asie_sql(q);
        Anal_lvw->clear();
        QString previous;
        bool shaded = false;
        for (Recordset rs = Abre_rst(sql); rs.isOpen() && !rs.eof(); rs.moveNext()) {
            // A value in field 9 marks the entry as cancelled. GEN then shows "A N U L A D O" as
            // the reference and no detail; DET keeps the account and blanks the amounts.
            const bool cancelled = !rs.isNull(9);
            const QString key = rs.text(0);
            // Field 5 is preferred as the number, and field 4 stands in when it is blank.
            const QString number = rs.text(5).trimmed().isEmpty() ? rs.text(4) : rs.text(5);
            const QString day = rs.field(2).toDate().toString(DateShape);
            if (!detailed) {
                Agre_lvw(Anal_lvw, {key, day, rs.text(3).trimmed(), number, rs.text(6).trimmed(),
                                    cancelled ? QStringLiteral("A N U L A D O") : rs.text(7),
                                    cancelled ? QString() : rs.text(8)});
                continue;
            }
            // A new key starts a new entry. Date, type and number appear on its first line only,
            // and the colour flips there, so the first, third and fifth entries are coloured. This
            // relies on the lines of an entry arriving together: a key that came back later would
            // be headed again.
            const bool heading = key != previous;
            if (heading) {
                shaded = !shaded;
                previous = key;
            }
            // The key goes into every line, even where date and number are blank, so Asie_abr can
            // open the entry from any of its lines.
            QTreeWidgetItem* item = Agre_lvw(
                Anal_lvw, {key, heading ? day : QString(), heading ? rs.text(3).trimmed() : QString(),
                           heading ? number : QString(), rs.text(10), rs.text(11), rs.text(12),
                           cancelled ? QString() : amount(rs.field(13)), cancelled ? QString() : amount(rs.field(14)),
                           rs.text(18), cancelled ? QString() : amount(rs.field(15)), rs.text(16),
                           cancelled ? QString() : amount(rs.field(17), QStringLiteral("###,###,##0.000000"))});
            if (shaded)
                for (int c = 1; c < Anal_lvw->columnCount(); ++c)
                    item->setForeground(c, colorFromSystem(16711680));
        }
        Blan_lvw(Anal_lvw);
    });
}

int FrmCASI::Mese_per() const { return ledgers::Mese_per(Fini_trb->date(), Ffin_trb->date()); }

// Fills code, name, months in columns 2 to 13, average in 14, total in 15 and share in 16. Chart
// and export depend on these positions.
void FrmCASI::Cons_ema()
{
    Cons_eje(m.Parametros, Anal_bar, [&] {
        const QDate from = Fini_trb->date();
        const int months = Mese_per();
        QString spec = spec_("<", "Código", 9) + QLatin1Char('|') + spec_("<", "Nombre", 55);
        // Twelve month columns are created whatever the period, which keeps average, total and
        // share in fixed places; the unused ones get width 0 below. Names follow the start date,
        // so a period from November begins November, December, January.
        for (int k = 0; k < 12; ++k)
            spec += QStringLiteral("|>") + QLocale().standaloneMonthName(from.addMonths(k).month());
        spec += QLatin1Char('|') + spec_(">", "Promedio", 3) + QLatin1Char('|') + spec_(">", "TOTAL", 14)
                + QLatin1Char('|') + spec_(">", "% Part.", 0);
        Cols_lvw(Anal_lvw, spec);
        for (int k = 0; k < 12; ++k)
            Anal_lvw->setColumnWidth(2 + k, k < months ? twipsToPx(1100) : 0);
        Evolution e;
        e.filters = m.filters();
        e.from = from;
        e.to = Ffin_trb->date();
        e.types = Pint_tas->property("Tag").toString();
        e.accounts = Pint_cta->property("Tag").toString();
        // The argument first is the field of the first month, and the total is read twelve fields
        // later: 2 and 14 for an account row, 1 and 13 for the totals row.
        const auto row = [&](const Recordset& rs, int first, const QString& code, const QString& name) {
            QList<QVariant> values{code, name};
            for (int k = 0; k < 12; ++k)
                values << amount(rs.field(first + k));
            const Decimal total = Decimal::fromVariant(rs.field(first + 12));
            // The average divides by the months of the period, not by those with movements: 1200
            // over 3 months gives 400.00 even if one month is empty. The check on months keeps the
            // division from being dereferenced without a result.
            values << amount(QVariant::fromValue(months > 0 ? *Decimal::divide(total, months, 2) : Decimal()))
                   << amount(rs.field(first + 12)) << QString();
            return Agre_lvw(Anal_lvw, values);
        };
        Anal_lvw->clear();
        for (Recordset rs = Abre_rst(Evol_sql(e)); rs.isOpen() && !rs.eof(); rs.moveNext())
            row(rs, 2, rs.text(0), rs.text(1));
        const Recordset t = Abre_rst(Evol_tot(e));
        if (t.isOpen() && !t.eof()) {
            QTreeWidgetItem* totals = row(t, 1, QString(), QStringLiteral("T O T A L"));
            totals->setText(16, formatNumber(Decimal(100), Mask));
            const Decimal grand = Decimal::fromVariant(t.field(13));
            // Shares need the grand total, so they are filled in a second pass over the finished
            // rows: 250 of 1000 gives 25.00. The totals row is in the list too and comes out at
            // 100 again. With a grand total of zero the pass is skipped and the other shares stay
            // blank.
            if (!grand.isZero())
                for (int i = 0; i < Anal_lvw->topLevelItemCount(); ++i) {
                    QTreeWidgetItem* item = Anal_lvw->topLevelItem(i);
                    const auto share = Decimal::divide(Decimal(100) * Valr_imp(item->text(15)), grand, 2);
                    item->setText(16, amount(QVariant::fromValue(share.value_or(Decimal()))));
                }
        }
        Blan_lvw(Anal_lvw);
    });
}

// Opens the entry of the current line in FrmASIE. EMA is excluded because its column 0 holds a
// code, not an entry key.
void FrmCASI::Asie_abr()
{
    if (m.Tcns_fij->text() == QLatin1String("EMA"))
        return;
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    QTreeWidgetItem* item = Anal_lvw->currentItem();
    if (!item || item->text(0).trimmed().isEmpty())
        return;
    // A key that Asie_ref cannot resolve opens nothing.
    const std::optional<EntryRef> entry = Asie_ref(item->text(0));
    if (!entry)
        return;
    Form* f = newForm(QStringLiteral("FrmASIE"));
    if (!f)
        return;
    // The target's fields are filled before it is shown. They are found by object name, so
    // renaming one in FrmASIE means changing it here as well. The area travels in the label's Tag,
    // the same way this window receives its own.
    f->findChild<QLabel*>(QStringLiteral("Aasi_fij"))->setProperty("Tag", Aasi_fij->text());
    f->findChild<QLabel*>(QStringLiteral("Sucu_fij"))->setText(entry->branch);
    Sele_cbx(f->findChild<QComboBox*>(QStringLiteral("Tasi_cbx")), entry->type.trimmed());
    f->findChild<QLineEdit*>(QStringLiteral("Nume_trb"))->setText(entry->number);
    Most_frm(f, QStringLiteral("FAA"), QString(), true, Act::Ver);
}

} // namespace velmor
