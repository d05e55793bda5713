/*
 * Lists the lines of an account, of a centre or of both, with a running balance summed here
 * between an opening row and a totals row. Tcns_cam shows the frames the kind needs, and Cons_may
 * goes by which frames are visible, not by the kind. The first cell of a row is the key of its
 * line; the opening and totals rows leave it empty, which is how ticking and opening an entry pass
 * them over. Ticks go through Conc_lin and then to the row's icon, while the report copies the
 * list as it stands.
 */
#include "ledgers/FrmCMAY.h"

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
#include "framework/listviews.h"
#include "framework/output.h"
#include "framework/progress.h"
#include "framework/queryframes.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"
#include "framework/worklog.h"
#include "ledgers/logic/entryquery.h"
#include "lookups/accountlookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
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

// The other methods use these columns by number. Column 3 has no heading and holds the value
// Tild_may passes to Conc_lin along with the key in column 0. Impr_may takes 2 and 4 to 9, so a
// column added in between means changing both.
const QString Columns =
    QStringLiteral("Cn.|<Tipo  |<Asiento    ||<Fecha           |<Referencia                        "
                   "|<Detalle                  |>Debe              |>Haber            |>Saldo       "
                   "      |<Detalles Adicionales                  ");
const QString Mask = QStringLiteral("###,###,##0.00");

// Used for the totals: null gives an empty cell, but a total of zero is written out as 0.00,
// unlike in the lines.
QString amount(const QVariant& v) { return v.isNull() ? QString() : formatNumber(Decimal::fromVariant(v), Mask); }

// Leaves the side of a line without an amount empty: 150 and 0 give 150.00 and a blank. A negative
// amount gives an empty text too.
QString positive(const QVariant& v)
{
    const Decimal d = Decimal::fromVariant(v);
    return d.sign() > 0 ? formatNumber(d, Mask) : QString();
}

} // namespace

FrmCMAY::FrmCMAY() : Form(QStringLiteral("FrmCMAY"), QStringLiteral("MAYORES CONTABLES"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({});
    m = Arma_may(this);
    Grid grid(m.Parametros);
    Cuen_frm = grid.frame(QStringLiteral("Cuen_frm"), QStringLiteral("Cuenta Contable"), 1, 0, 1, 2, Lay::Row);
    Cuen_trb = Long_box(Ctrl_new<QLineEdit>(Cuen_frm, QStringLiteral("Cuen_trb")), QStringLiteral("CUENTAS_PRIN"),
                        QStringLiteral("cuen_cta"));
    Nomb_trb_cuen = Show_box(Ctrl_new<QLineEdit>(Cuen_frm, QStringLiteral("Nomb_trb_cuen")));
    setMasterLookup(Cuen_trb, QStringLiteral("RFCA"), QStringLiteral("CUEN"));
    // Both selection frames start hidden, and Tcns_cam brings out the ones its kind needs.
    Cuen_frm->hide();
    Ccnt_cbx = grid.field<QComboBox>(QStringLiteral("Ccnt_cbx"), QStringLiteral("Centro Contable"), {2, 0, 1, 2});
    Ccnt_frm = qobject_cast<QGroupBox*>(Ccnt_cbx->parentWidget());
    Llen_mae(Ccnt_cbx, QStringLiteral("CENTCONT_PRIN"), QString(), true);
    // Index -1 means no centre chosen. A first entry selected by default would look like a choice
    // to Cons_may.
    Ccnt_cbx->setCurrentIndex(-1);
    Ccnt_frm->hide();
    QGroupBox* peri = grid.frame(QStringLiteral("Peri_frm"), QStringLiteral("Período"), 1, 2, 2, 1, Lay::Rows);
    const Period p = Peri_add(this, peri);
    Fini_trb = p.from;
    Ffin_trb = p.to;
    // The period starts as the current month up to today: on 17 March it is 1 to 17 March. A form
    // that opens this one can set other dates before showing it.
    const QDate today = seams().now().date();
    Fini_trb->setDate(QDate(today.year(), today.month(), 1));
    Ffin_trb->setDate(today);
    QGroupBox* deta = grid.frame(QStringLiteral("Deta_frm"), QStringLiteral("Detalle"), 1, 3, 2, 1, Lay::Stack);
    Renu_trb = Ctrl_new<QCheckBox>(deta, QStringLiteral("Renu_trb"), QStringLiteral("Renumerados"));

    const Results r = Arma_res(QStringLiteral("Detalle de Partidas"),
                               {Act::Actualizar, Act::Sep, Act::Tildar, Act::Destildar, Act::Sep, Act::Ver, Act::Sep,
                                Act::VistaPreliminar, Act::Imprimir, Act::Guardar, Act::Publicar, Act::Enviar},
                               [this](const QString& word) { Anal_cmd(word); });
    Anal_bar = r.bar;
    Anal_lvw = r.list;
    Anal_lvw->setRootIsDecorated(false);
    // Tild_may works on all selected rows, so the list must allow more than one.
    Anal_lvw->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Anal_lvw->setToolTip(QStringLiteral("Hoja de Resultados de la Consulta"));
    Cols_lvw(Anal_lvw, Columns);
    Dblc_lvw(Anal_lvw, [this] { Asie_abr(); });

    // Read when the user leaves the box: by then the box no longer has the focus.
    Cuen_trb->installEventFilter(this);
    Tabi_ord({Fini_trb, Ffin_trb, Cuen_trb, Ccnt_cbx, Anal_lvw});
    resize(980, 640);
}

// True while the parameter frame is disabled; Cons_may gives that same frame to Cons_eje for the
// length of the query.
bool FrmCMAY::running() const { return !m.Parametros->isEnabled(); }

// The kind is applied before the base class handles the event, so the right frames are in place
// when the form appears.
void FrmCMAY::showEvent(QShowEvent* e)
{
    Tcns_cam();
    Form::showEvent(e);
}

// Sets the title and shows the frames of the kind. These frames are more than looks: their
// visibility later tells Cons_may whether to filter by account, by centre or by both.
void FrmCMAY::Tcns_cam()
{
    if (!Tcns_act(m.Tcns_fij, setUp_))
        return;
    const QString kind = m.Tcns_fij->text();
    QString caption = QStringLiteral("MAYORES CONTABLES");
    if (kind == QLatin1String("CTA")) {
        caption = QStringLiteral("MAYORES CONTABLES POR CUENTA CONTABLE");
        Cuen_frm->show();
    } else if (kind == QLatin1String("CNT")) {
        caption = QStringLiteral("MAYORES CONTABLES POR CENTRO CONTABLE");
        Ccnt_frm->show();
    } else if (kind == QLatin1String("MIX")) {
        caption = QStringLiteral("MAYORES CONTABLES POR CUENTA Y CENTRO");
        Cuen_frm->show();
        Ccnt_frm->show();
    }
    setWindowTitle(Capt_mod(caption));
}

bool FrmCMAY::eventFilter(QObject* watched, QEvent* e)
{
    // Looks up the account's name when the user leaves the enabled box. The event is not consumed,
    // because the line edit still has to handle its own loss of focus.
    if (watched == Cuen_trb && e->type() == QEvent::FocusOut && leftByUser(e) && Cuen_trb->isEnabled())
        Nomb_trb_cuen->setText(Cuen_fnc(Cuen_trb, QStringLiteral("('A','F','R')"), QStringLiteral("O")));
    // Here the event is consumed, so the key that starts the query does nothing further in the
    // control.
    if (Tecl_act(this, watched, e) && !running()) {
        Cons_may();
        return true;
    }
    return Form::eventFilter(watched, e);
}

// Carries out the toolbar's words. Actualizar comes first because it works on an empty list; the
// words after the test need rows.
void FrmCMAY::Anal_cmd(const QString& word)
{
    if (word == Act::Actualizar) {
        Cons_may();
        return;
    }
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (isOutput(word)) {
        // Acci_mar and the output run between this and the two lines that restore title and tag,
        // so the form looks the same afterwards even if Sali_acc refuses.
        const QString caption = windowTitle();
        const QString tag = Comm_bar()->tag();
        Acci_mar(word);
        Agre_trb(this, word,
                 Cuen_trb->text() + QStringLiteral("  (") + Fini_trb->date().toString(DateShape) + QStringLiteral(" - ")
                     + Ffin_trb->date().toString(DateShape) + QLatin1Char(')'));
        if (!Sali_acc(word).isEmpty())
            Impr_may();
        setWindowTitle(caption);
        Comm_bar()->setTag(tag);
    } else if (word == Act::Ver) {
        Asie_abr();
    } else if (word == Act::Tildar || word == Act::Destildar) {
        Tild_may(word == Act::Tildar);
    }
}

// Writes the period, a title line and then the list's rows to the sheet, without asking the
// database again.
void FrmCMAY::Impr_may()
{
    Expo_cns(
        Anal_bar, Anal_lvw->topLevelItemCount(), [] { return Abre_pln(par().Plan_par, QStringLiteral("FrmCMAY"), 1); },
        [this] {
            Llen_rng(workbook::Value(Fini_trb->date().toString(DateShape) + QStringLiteral("  <>  ")
                                     + Ffin_trb->date().toString(DateShape)),
                     QStringLiteral("A:A"), 1);
            // This is the title's line, one below Fila_tit. The increment before each write puts
            // the first row right under it.
            int row = Fila_tit() + 1;
            const QString kind = m.Tcns_fij->text();
            QString title;
            // Two separate tests, so that MIX passes through both and gets the account followed by
            // the centre, with two blanks between them.
            if (kind == QLatin1String("CTA") || kind == QLatin1String("MIX"))
                title = QStringLiteral("CUENTA CONTABLE ( ") + Cuen_trb->text() + QStringLiteral(" ) ")
                        + Nomb_trb_cuen->text();
            if (kind == QLatin1String("CNT") || kind == QLatin1String("MIX"))
                title += (title.isEmpty() ? QString() : QStringLiteral("  ")) + QStringLiteral("CENTRO CONTABLE ( ")
                         + Text_cbx(Ccnt_cbx) + QStringLiteral(" )");
            Llen_rng(workbook::Value(title), QStringLiteral("A:A"), row);
            // The title was written to column A, the first cell of the range, which is the one a
            // merged range shows. Without a current sheet only the formatting is skipped.
            if (workbook::Sheet* s = plantilla().current()) {
                const workbook::Range heading{row, 1, row, 7};
                s->setFont(heading, {.bold = true, .italic = true});
                s->setFill(heading, 0xC0C0C0);
                s->setBorder(heading, {workbook::Line::None, workbook::Line::None, workbook::Line::Double,
                                       workbook::Line::Double, 0});
                s->setAlignment(heading, {workbook::HAlign::Center, workbook::VAlign::Bottom, false});
                s->merge(heading);
            }
            // The rows in the order the list shows them.
            for (int i = 0; i < Anal_lvw->topLevelItemCount(); ++i) {
                Avan_prg(QStringLiteral("A"), 0);
                const QTreeWidgetItem* item = Anal_lvw->topLevelItem(i);
                QList<workbook::Value> values;
                // Seven cells for A to G. The additional details of column 10 can be left out,
                // because Cons_may has already appended them to column 6.
                for (int c : {2, 4, 5, 6, 7, 8, 9})
                    values << workbook::Value(shownCell(item, c));
                Llen_rng(values, QStringLiteral("A:G"), ++row);
            }
            Bord_inf(row, 7);
        });
}

// Reads the controls, fetches the opening balance and fills the list from it. Reached from the
// toolbar and from the key handled in eventFilter.
void FrmCMAY::Cons_may()
{
    // isVisibleTo asks whether the frame would be visible with the form shown, so the answer does
    // not depend on the form being on screen.
    const bool byAccount = Cuen_frm->isVisibleTo(this);
    const bool byCentre = Ccnt_frm->isVisibleTo(this);
    QString name;
    if (byAccount) {
        // Looked up again because a query started by key can come while the box still has the
        // focus, before the lookup on leaving it.
        name = Cuen_fnc(Cuen_trb, QStringLiteral("('A','F','R')"), QStringLiteral("O"));
        Nomb_trb_cuen->setText(name);
    }
    // Without an account name or a centre code nothing is queried, and the list keeps its earlier
    // rows.
    if (name.isEmpty() && Codi_cbx(Ccnt_cbx).isEmpty())
        return;
    Agre_trb(this, QStringLiteral("Consulta"),
             Cuen_trb->text() + QStringLiteral(" - ") + Nomb_trb_cuen->text() + QStringLiteral(" (")
                 + Fini_trb->date().toString(DateShape) + QStringLiteral(" - ") + Ffin_trb->date().toString(DateShape)
                 + QLatin1Char(')'));
    Cons_eje(m.Parametros, Anal_bar, [&] {
        Ledger l;
        l.filters = m.filters();
        l.byAccount = byAccount;
        l.byCentre = byCentre;
        l.account = Cuen_key(Cuen_trb->text());
        // An empty centre code becomes 0 here, as toInt gives for text that is no number.
        l.centre = Codi_cbx(Ccnt_cbx).text().toInt();
        l.from = Fini_trb->date();
        l.to = Ffin_trb->date();
        // Must come before the loop, as the lines are added onto it: an opening 1000.00 with lines
        // of 200.00 and -50.00 shows 1000.00, 1200.00 and 1150.00. Inside this lambda the name
        // hides the method running().
        Decimal running = Mayo_ini(l);
        Anal_lvw->clear();
        Agre_lvw(Anal_lvw,
                 {QString(), QString(), QString(), QString(), Fini_trb->date().toString(DateShape),
                  QStringLiteral("SALDO INICIAL"), QString(), QString(), QString(), formatNumber(running, Mask)});
        // Read once, so that all rows of a query take their entry number from the same field, 4 if
        // ticked and 3 if not.
        const bool renumbered = Renu_trb->isChecked();
        for (Recordset rs = Abre_rst(Mayo_lin(l)); rs.isOpen() && !rs.eof(); rs.moveNext()) {
            // Field 12 carries its sign and is the one added up; fields 10 and 11 are just shown.
            running += Decimal::fromVariant(rs.field(12));
            QTreeWidgetItem* item = Agre_lvw(
                Anal_lvw, {rs.text(0), rs.text(2).trimmed(), renumbered ? rs.text(4) : rs.text(3), rs.text(5),
                           rs.field(6).toDate().toString(DateShape), rs.text(7), rs.text(8) + rs.text(13),
                           positive(rs.field(10)), positive(rs.field(11)), formatNumber(running, Mask), rs.text(13)});
            // A null in field 9 means not reconciled. The icon names must match those Tild_may
            // sets, or a fresh query would show ticks differently.
            Icsm_lvw(item, rs.isNull(9) ? QStringLiteral("Blanco") : QStringLiteral("Ok"));
        }
        // The totals come from a query of their own, built from the same Ledger as the lines. With
        // no row to read, the cells stay empty.
        const Recordset t = Abre_rst(Mayo_tot(l));
        const bool any = t.isOpen() && !t.eof();
        Agre_lvw(Anal_lvw, {QString(), QString(), QString(), QString(), QString(), QStringLiteral("T O T A L E S"),
                            QString(), any ? amount(t.field(0)) : QString(), any ? amount(t.field(1)) : QString(),
                            any ? amount(t.field(2)) : QString()});
        Blan_lvw(Anal_lvw);
    });
}

// Ticks or unticks the selected rows in list order. The icon changes only after Conc_lin returns
// true, so it does not show a tick that was refused. The first false ends the loop: of five rows
// failing at the third, two stay changed and three keep their icon.
void FrmCMAY::Tild_may(bool on)
{
    for (int i = 0; i < Anal_lvw->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = Anal_lvw->topLevelItem(i);
        if (!item->isSelected() || item->text(0).trimmed().isEmpty())
            continue;
        if (!Conc_lin(item->text(0), item->text(3), on))
            return;
        Icsm_lvw(item, on ? QStringLiteral("Ok") : QStringLiteral("Blanco"));
    }
}

// Opens the entry behind the current line, from the toolbar or a double click.
void FrmCMAY::Asie_abr()
{
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    QTreeWidgetItem* item = Anal_lvw->currentItem();
    if (!item || item->text(0).trimmed().isEmpty())
        return;
    // The key is resolved into branch, type and number. If that yields no entry, no form is
    // created.
    const std::optional<EntryRef> entry = Asie_ref(item->text(0));
    if (!entry)
        return;
    Form* f = newForm(QStringLiteral("FrmASIE"));
    if (!f)
        return;
    // Each control is tested before use, so one that is not found is passed over and the others
    // are still filled in. All of it happens before Most_frm, which gets Ver as its action.
    if (auto* area = f->findChild<QLabel*>(QStringLiteral("Aasi_fij")))
        area->setProperty("Tag", m.Tipo_trb->code());
    if (auto* branch = f->findChild<QLabel*>(QStringLiteral("Sucu_fij")))
        branch->setText(entry->branch);
    if (auto* type = f->findChild<QComboBox*>(QStringLiteral("Tasi_cbx")))
        Sele_cbx(type, entry->type.trimmed());
    if (auto* number = f->findChild<QLineEdit*>(QStringLiteral("Nume_trb")))
        number->setText(entry->number);
    Most_frm(f, QStringLiteral("FAA"), QString(), true, Act::Ver);
}

} // namespace velmor
