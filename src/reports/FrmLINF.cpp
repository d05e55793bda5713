/*
 * Carries a special report from its choice to the finished workbook. Picking an entry of Info_cbx
 * leads to Most_par, which spreads the report's parameters over ten reusable slots and the hidden
 * grid Para_hoj. A slot's label keeps the kind in its Tag, and slotKind reads it back for the
 * lookups, for slotValues (what is bound into the steps) and for Line_par (the line written into
 * the sheet). Ejec_inf opens the template, runs the steps through Ejec_pas and sends the result
 * out; Parametros is disabled meanwhile, and that state is the running flag.
 */
#include "reports/FrmLINF.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/activity.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/messages.h"
#include "framework/output.h"
#include "framework/outputtarget.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "framework/worklog.h"
#include "lookups/logic/codes.h"
#include "reports/reportrun.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>

namespace velmor {

namespace {
constexpr int PickColour = 8421631;
}

FrmLINF::FrmLINF() : Form(QStringLiteral("FrmLINF"), QStringLiteral("INFORMES ESPECIALES"))
{
    Arma_bar({Act::VIG});
    // Who may run a report is told by its list alone.
    setRightsFree(true);

    Parametros = Body_new<QGroupBox>(QStringLiteral("Parametros"), QString());
    Parametros->setFlat(true);
    layOut(Parametros, Lay::Stack);
    Info_frm = Fram_add(Parametros, QStringLiteral("Info_frm"), QStringLiteral("Informe"), Lay::Row);
    Info_cbx = Ctrl_new<QComboBox>(Info_frm, QStringLiteral("Info_cbx"));
    Info_bsq = Ctrl_new<QLineEdit>(Info_frm, QStringLiteral("Info_bsq"));
    Long_box(Info_bsq, QStringLiteral("INFORMES_PRIN"), QStringLiteral("info_inf"));
    Info_bsq->hide();
    Info_cbx->installEventFilter(this);

    Para_frm = Body_new<QGroupBox>(QStringLiteral("Para_frm"), QStringLiteral("Parámetros"));
    Grid rows(Para_frm);
    // Runs from 0 to Slots inclusive, so a list index equals its slot number. Entry 0 just fills
    // the place: it stays hidden and gets no handlers.
    for (int i = 0; i <= Slots; ++i) {
        const QString n = QStringLiteral("(%1)").arg(i);
        Para_lbl << rows.add<QLabel>(QStringLiteral("Para_lbl") + n, QString(), i, 0);
        // The three editors of a slot share one grid cell. Most_par shows at most one of them, by
        // the parameter's kind.
        Cara_trb << rows.add<QLineEdit>(QStringLiteral("Cara_trb") + n, i, 1);
        Fech_trb << rows.add<QDateEdit>(QStringLiteral("Fech_trb") + n, i, 1);
        Pint_trb << rows.add<QPushButton>(QStringLiteral("Pint_trb") + n, QString(), i, 1);
        Para_lbl[i]->hide();
        Cara_trb[i]->hide();
        Fech_trb[i]->hide();
        Pint_trb[i]->hide();
        if (i == 0)
            continue;
        connect(Cara_trb[i], &QLineEdit::editingFinished, this, [this, i] { Cara_trb_LostFocus(i); });
        // The grid is read at click time, because its rows change with the report. Row i is taken
        // as the row of slot i, which rests on Info_prm listing the parameters in slot order from
        // 1.
        connect(Pint_trb[i], &QPushButton::clicked, this, [this, i] {
            Pint_lst(Pint_trb[i], cellText(Para_hoj, i, 3), cellText(Para_hoj, i, 4), cellText(Para_hoj, i, 5),
                     cellText(Para_hoj, i, 6));
        });
        // The same box serves kinds C, D and N, so the kind is asked when the lookup is called;
        // just D opens a search.
        setLookup(Cara_trb[i], [this, i] {
            if (slotKind(i) == QLatin1String("D"))
                Busq_abr(cellText(Para_hoj, i, 7), Cara_trb[i], cellText(Para_hoj, i, 8) + cellText(Para_hoj, i, 9));
        });
    }
    rows.stretch(1);
    Para_hoj = Ctrl_new<QTableWidget>(Para_frm, QStringLiteral("Para_hoj"));
    Form_hoj(Para_hoj, QStringLiteral("<Nombre|<Tipo|>Contenido|||||||"));
    Para_hoj->hide();

    Deta_frm = Body_new<QGroupBox>(QStringLiteral("Deta_frm"), QStringLiteral("Detalles de Interés"), 1);
    layOut(Deta_frm, Lay::Stack);
    Deta_trb = Rich_box(Deta_frm, QStringLiteral("Deta_trb"));
    Deta_trb->setReadOnly(true);
    Deta_frm->hide();

    // The combo starts with nothing chosen. Its activated signal comes from the user's picks and
    // not from setCurrentIndex, so Most_par does not run here.
    Llen_cbx(Info_cbx, Info_lst(par().Urgt_par.toInt()), QString());
    Info_cbx->setCurrentIndex(-1);
    connect(Info_cbx, &QComboBox::activated, this, [this] { Most_par(); });
    connect(Info_bsq, &QLineEdit::editingFinished, this, [this] { Info_bsq_LostFocus(); });

    QList<QWidget*> order{Info_cbx};
    for (int i = 1; i <= Slots; ++i)
        order << Cara_trb[i] << Fech_trb[i] << Pint_trb[i];
    Tabi_ord(order);
    resize(twipsToPx(7200), twipsToPx(5400));
}

// Ejec_inf holds this state by disabling Parametros, so a path that left the group disabled would
// make the form look busy for good.
bool FrmLINF::running() const { return !Parametros->isEnabled(); }

bool FrmLINF::eventFilter(QObject* watched, QEvent* e)
{
    // A "+" typed on the combo opens the code box instead. Returning true swallows the key, so the
    // combo does not handle it as well.
    if (watched == Info_cbx && e->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(e)->text() == QLatin1String("+")) {
        Info_bsq->show();
        Info_bsq->setFocus();
        Info_bsq->selectAll();
        return true;
    }
    return Form::eventFilter(watched, e);
}

void FrmLINF::Info_bsq_LostFocus()
{
    // Hiding the box below can take its focus away and emit editingFinished a second time; this
    // check turns that nested call into nothing.
    if (Info_bsq->isHidden())
        return;
    const QString code = Codi_dig(Info_bsq->text());
    Info_bsq->setText(code);
    Info_bsq->hide();
    Sele_cbx(Info_cbx, code);
    // Called by hand, since a selection made by code does not emit activated.
    Most_par();
}

QString FrmLINF::slotKind(int i) const
{
    // Most_par hides the labels without clearing their Tag, so a hidden slot must count as having
    // no kind or an earlier report's kind would come back. isHidden looks at the label's own
    // state, which makes the answer hold before the window is shown too.
    return Para_lbl[i]->isHidden() ? QString() : Para_lbl[i]->property("Tag").toString();
}

void FrmLINF::Cara_trb_LostFocus(int i)
{
    QLineEdit* box = Cara_trb[i];
    if (slotKind(i) == QLatin1String("N")) {
        // Drops the " :" that Most_par appends, so "Importe :" is passed on as "Importe".
        QString caption = Para_lbl[i]->text();
        caption.chop(2);
        LineField field(box);
        if (const std::optional<Decimal> value = Valr_box(field, caption, -1))
            box->setText(regionalText(QVariant::fromValue(*value)));
    } else
        box->setText(Norm_txt(box->text()));
}

void FrmLINF::Most_par()
{
    const ComboCode code = Codi_cbx(Info_cbx);
    if (code.isEmpty()) {
        for (int i = Slots; i >= 1; --i) {
            Para_lbl[i]->hide();
            Cara_trb[i]->hide();
            Fech_trb[i]->hide();
            Pint_trb[i]->hide();
        }
        Para_hoj->setRowCount(1);
        Deta_frm->hide();
        return;
    }
    const RunnerParameters params = Info_prm(code.text());
    // All slots are hidden before the new ones are shown. After a report with five parameters, one
    // with two would otherwise keep slots 3 to 5 on screen, and slotValues would pass them on.
    for (int i = Slots; i >= 1; --i) {
        Para_lbl[i]->hide();
        Cara_trb[i]->hide();
        Fech_trb[i]->hide();
        Pint_trb[i]->hide();
    }
    // Row 0 stays as the heading, so the first parameter lands in row 1.
    Para_hoj->setRowCount(1);
    const bool any = !params.list.isEmpty();
    // The plain text decides whether there is help to show, even though the rich one is offered
    // too. A report without parameters shows no help.
    Deta_frm->setVisible(any && !params.helpPlain.trimmed().isEmpty());
    Deta_trb->setHtml(any ? Deta_inf(params.helpRich, params.helpPlain) : QString());
    for (const RunnerParameter& p : params.list) {
        const int row = Para_hoj->rowCount();
        Para_hoj->setRowCount(row + 1);
        const auto put = [&](int column, const QString& text) {
            Para_hoj->setItem(row, column, new QTableWidgetItem(text));
        };
        // Fields 0 to 7 go to columns 2 to 9. The pick button reads columns 3 to 6 and the D
        // lookup columns 7 to 9, so these numbers must change together with the constructor's.
        put(2, p.fields[0]);
        put(3, Sent_inf(p.fields[1]));
        put(4, p.fields[2]);
        put(5, p.fields[3]);
        put(6, p.fields[4]);
        put(7, p.fields[5]);
        put(8, p.fields[6]);
        put(9, Sent_inf(p.fields[7]));
        const int i = p.slot;
        // A parameter outside slots 1 to 10 keeps its grid row but gets no editor; a slot of 11
        // would index past the end of the widget lists.
        if (i < 1 || i > Slots)
            continue;
        const QString& kind = p.kind;
        Para_lbl[i]->setProperty("Tag", kind);
        Para_lbl[i]->setText(p.name + QStringLiteral(" :"));
        Para_lbl[i]->show();
        if (kind == QLatin1String("F")) {
            Fech_trb[i]->setDate(seams().now().date());
            Fech_trb[i]->show();
        } else if (kind == QLatin1String("C") || kind == QLatin1String("D") || kind == QLatin1String("N")) {
            QLineEdit* box = Cara_trb[i];
            box->setAlignment(kind == QLatin1String("N") ? Qt::AlignRight : Qt::AlignLeft);
            // The width has a floor of 5 characters at 105 twips: a width of 3 gives 525 twips,
            // one of 20 gives 2100.
            box->setMinimumWidth(twipsToPx(std::max(p.width, 5) * 105));
            box->setText(Sent_inf(p.fields[0]));
            box->show();
        } else if (kind == QLatin1String("P")) {
            // For kind P the value lives in the button's Tag, where slotValues looks for it; it
            // starts as the parameter's initial content.
            Pint_trb[i]->setProperty("Tag", Sent_inf(p.fields[0]));
            Colr_fnd(Pint_trb[i], PickColour);
            Pint_trb[i]->show();
        }
    }
}

QMap<int, ReportParam> FrmLINF::slotValues() const
{
    // Keyed by slot number and not by position: with slots 1 and 3 shown, the map holds keys 1 and
    // 3. The date is copied whatever the kind, so a reader has to go by the kind to know which
    // member counts.
    QMap<int, ReportParam> values;
    for (int i = 1; i <= Slots; ++i) {
        const QString kind = slotKind(i);
        if (kind.isEmpty())
            continue;
        ReportParam p;
        p.kind = kind;
        p.text = kind == QLatin1String("P") ? Pint_trb[i]->property("Tag").toString() : Cara_trb[i]->text();
        p.date = Fech_trb[i]->date();
        values.insert(i, p);
    }
    return values;
}

// The values typed, one after the other, for the first row of the report.
QString FrmLINF::Line_par() const
{
    QString line;
    for (int i = 1; i <= Slots; ++i) {
        const QString kind = slotKind(i);
        if (kind.isEmpty() || kind == QLatin1String("P"))
            continue;
        line += (kind == QLatin1String("F") ? Fech_trb[i]->date().toString(QStringLiteral("dd/MM/yyyy"))
                                            : Cara_trb[i]->text())
                + QStringLiteral("    ");
    }
    // Removes the separator after the last value. If all the boxes are blank the line ends up
    // empty, and Ejec_inf then writes none.
    while (line.endsWith(QLatin1Char(' ')))
        line.chop(1);
    return line;
}

void FrmLINF::List_frm(const QString& action)
{
    Ejec_inf(action);
    // Reached however Ejec_inf returned, refusals included.
    Comm_bar()->Fina_vig();
}

void FrmLINF::Ejec_inf(const QString& action)
{
    // Moving the focus away makes the box being edited emit editingFinished, so its text is
    // normalised before the checks and the run use it.
    Situacion()->setFocus();
    QApplication::processEvents();
    if (Refu_pnl(Para_frm))
        return;
    const ComboCode code = Codi_cbx(Info_cbx);
    if (code.isEmpty()) {
        Mens_box(QStringLiteral("Elija el Informe a Emitir !!"), MB::Exclamation);
        return;
    }
    const ReportHead head = Info_lee(code.text());
    if (!head.found) {
        // Deleted or cancelled since the list was filled.
        Mens_box(QStringLiteral("II"));
        return;
    }
    // From here on each exit must restore both the window state and this group; finish does that
    // for the early returns.
    Parametros->setEnabled(false);
    const auto finish = [this] {
        Acti_vnt(QStringLiteral("F"), QString());
        Parametros->setEnabled(true);
    };
    Agre_trb(this, action, Text_cbx(Info_cbx));
    // The report's own printer replaces the target just when the output goes to a printer; an
    // empty one leaves the target as set.
    if (inicio().Sali_par == QLatin1String("IMPRESORA") && !head.printer.isEmpty())
        setTarget(OutputTarget::parse(head.printer));
    // A report without a stored body looks for a template named after its code: "VTA" asks for
    // "FrmVTA".
    const bool opened = head.templateBytes.isEmpty() ? Abre_pln(par().Plan_par, QStringLiteral("Frm") + code.text())
                                                     : Abre_pln(head.templateBytes);
    if (!opened) {
        finish();
        return;
    }
    Acti_vnt(QStringLiteral("I"), QString());
    // A blank workbook has no layout of its own, so Gene_ini prepares it before the steps and
    // Gene_fin completes it after them.
    const bool templated = plantilla().source != TemplateSource::Blank;
    if (!templated)
        Gene_ini(head.name);

    ReportSteps steps;
    // The slots are read again at each call of bind, not once before the run.
    steps.bind = [this](const QString& stored) { return Bind_inf(stored, slotValues()); };
    steps.stopped = [this] { return Comm_bar()->tag() == Act::Detener; };
    const ReportRows r = Ejec_pas(code.text(), steps);
    // The opened workbook is closed first, so a failed run sends nothing to the output.
    if (r.failed) {
        plantilla().close();
        finish();
        return;
    }
    Sele_hoj(1);
    // Limits printing to whole rows, from the first to R1: with R1 at 120 the area is "$1:$120".
    if (workbook::Sheet* sheet = plantilla().current(); sheet && r.R1 > 0 && head.totalLength == QLatin1String("A")) {
        sheet->setPrintArea(QStringLiteral("$1:$%1").arg(r.R1));
        Bord_inf(r.R1, r.lastColumns);
    }
    if (!templated && r.R > 1)
        Gene_fin(code.text(), r);
    if (const QString line = Line_par(); !line.isEmpty())
        Llen_rng(workbook::Value(line), QStringLiteral("A:A"), 1);
    Ejec_mcr(code.text());
    // Spelled out instead of calling finish, because Sali_pln comes in between: the form still
    // counts as running while the workbook is sent out.
    Acti_vnt(QStringLiteral("F"), QString());
    Sali_pln(QString(), 1);
    Parametros->setEnabled(true);
    if (inicio().Exit_par)
        Mens_box(QStringLiteral("CE"));
}

} // namespace velmor
