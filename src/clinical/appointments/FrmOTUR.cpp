/*
 * Lists bookings by state and period, and lets the selected rows be confirmed, withdrawn or sent
 * to a template. Toolbar words go through command, while keys and double clicks reach the same
 * confirm and withdraw methods through the constructor's connection and the event filter. The list
 * is the working state: its untitled key cells feed the writes, and the text of the confirmation
 * date cell decides whether a row counts as confirmed. A write updates its row in place, so the
 * query runs again only through Llen_cnf.
 */
#include "clinical/appointments/FrmOTUR.h"

#include "admin/grantstree.h"
#include "clinical/appointments/logic/confirmation.h"
#include "clinical/patients/FrmPACI.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/activity.h"
#include "framework/listviews.h"
#include "framework/messages.h"
#include "framework/output.h"
#include "framework/panels.h"
#include "framework/progress.h"
#include "framework/queryframes.h"
#include "framework/seams.h"
#include "framework/templates.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"

#include <QApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor {

namespace {

const QString Pendientes = QStringLiteral("P");
const QString Todos = QStringLiteral("T");
// Split at the bars, the text gives eleven titles, 0 to 10. The empty ones at 0, 3 and 5 belong to
// the booking, professional and patient number cells. The order must match Cell and the values
// Llen_cnf adds to a row.
const QString Columns =
    QStringLiteral("|<Fecha           |<Hora     ||<Profesional          ||<Paciente                               "
                   "|<Teléfono                  |<Email                    |<Fecha Cnf.  |<Usuario      ");

// Positions of the row's cells.
enum Cell {
    Key = 0,
    Day = 1,
    Hour = 2,
    ProfKey = 3,
    Prof = 4,
    Number = 5,
    Patient = 6,
    Mail = 8,
    Confirmed = 9,
    User = 10
};
// The cells the template gets, in its columns.
constexpr int Exported[] = {Key, Day, Hour, Prof, Number, Patient, 7, Mail, Confirmed, User};

// Keys into the list's ImageList map; showState stores the chosen one in the row and takes the
// icon from the map with it.
const QString Ok = QStringLiteral("Ok");
const QString Blanco = QStringLiteral("Blanco");

} // namespace

FrmOTUR::FrmOTUR() : Form(QStringLiteral("FrmOTUR"), QStringLiteral("CONFIRMACIÓN DE ASISTENCIA A TURNOS"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({});

    Parametros = Fram_new(this, QStringLiteral("Parametros"), QString());
    Parametros->setFlat(true);
    Grid filters(Parametros);
    Esta_frm = filters.put(new OptionGroup(Parametros, QStringLiteral("Esta_frm"), QStringLiteral("Estado"),
                                           {{QStringLiteral("Esta_trb(0)"), QStringLiteral("&Pendientes"), Pendientes},
                                            {QStringLiteral("Esta_trb(1)"), QStringLiteral("&Todos"), Todos}}),
                           0, 0);
    Peri_frm = filters.frame(QStringLiteral("Peri_frm"), QStringLiteral("Período"), 0, 1);
    const Period period = Peri_add(this, Peri_frm);
    Fini_trb = period.from;
    Ffin_trb = period.to;
    filters.stretch(2);
    addToBody(Parametros);

    const Results results =
        Arma_res(QStringLiteral("Detalle"),
                 {Act::Actualizar, Act::Sep, Act::Ver, Act::Sep, Act::Tildar, Act::Destildar, Act::Sep,
                  Act::VistaPreliminar, Act::Imprimir, Act::Guardar, Act::Publicar, Act::Enviar},
                 [this](const QString& word) { command(word); });
    Anal_bar = results.bar;
    Anal_lvw = results.list;
    Anal_lvw->setRootIsDecorated(false);
    Anal_lvw->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QVariantMap icons = Chic_ico();
    icons.insert(Ok, QVariant::fromValue(style()->standardIcon(QStyle::SP_DialogApplyButton)));
    icons.insert(Blanco, QVariant::fromValue(QIcon()));
    // The map has to be on the list before the first row is added, because showState reads it back
    // from this property.
    Anal_lvw->setProperty("ImageList", icons);
    Cols_lvw(Anal_lvw, Columns);
    // Both need the filter: key presses arrive at the list itself, mouse events at its viewport.
    Anal_lvw->installEventFilter(this);
    Anal_lvw->viewport()->installEventFilter(this);
    // The focused row alone picks the direction, but the method called then goes over the whole
    // selection.
    connect(Anal_lvw, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (focusedConfirmed())
            Dest_cnf();
        else
            Tild_cnf();
    });

    Tabi_ord({Anal_lvw, Esta_frm->button(Pendientes), Esta_frm->button(Todos), Fini_trb, Ffin_trb});
    // The list is emptied with the change because Expo_cnf picks the template sheet by the state
    // set at that moment; rows kept from the other state would land in the wrong layout.
    Esta_frm->onChange([this](const QString& code) {
        Peri_frm->setVisible(code == Todos);
        Anal_lvw->clear();
    });
    Esta_frm->setCode(Pendientes);
    const QDate today = seams().now().date();
    Fini_trb->setDate(today.addMonths(-3));
    Ffin_trb->setDate(today);
    resize(twipsToPx(11400), twipsToPx(6600));
}

// The filter frame's enabled state serves as the flag of a running query; F5 is ignored while the
// frame is disabled.
bool FrmOTUR::running() const { return !Parametros->isEnabled(); }

bool FrmOTUR::pending() const { return Esta_frm->code() != Todos; }

bool FrmOTUR::empty() const { return Anal_lvw->topLevelItemCount() == 0; }

bool FrmOTUR::focusedConfirmed() const
{
    // False without a current row, so Enter then leads to Tild_cnf, which does nothing if no row
    // is selected.
    const QTreeWidgetItem* row = Anal_lvw->currentItem();
    return row && !row->text(Confirmed).isEmpty();
}

QList<QTreeWidgetItem*> FrmOTUR::selectedRows() const
{
    // Gathered from top to bottom, so a loop that stops at a failure has handled the upper rows
    // and leaves the lower ones as they were.
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < Anal_lvw->topLevelItemCount(); ++i)
        if (Anal_lvw->topLevelItem(i)->isSelected())
            rows << Anal_lvw->topLevelItem(i);
    return rows;
}

// The report icon of the "Paciente" cell.
void FrmOTUR::showState(QTreeWidgetItem* row, bool confirmed)
{
    // The row must already belong to the list: the icon map is reached through row->treeWidget(),
    // which is null for a loose item.
    const QString key = confirmed ? Ok : Blanco;
    row->setData(Patient, CellRole::ReportIconKey, key);
    row->setIcon(Patient, row->treeWidget()->property("ImageList").toMap().value(key).value<QIcon>());
}

bool FrmOTUR::eventFilter(QObject* watched, QEvent* e)
{
    // A double click on a row confirms or withdraws; on an empty list there is nothing to act on.
    if (e->type() == QEvent::MouseButtonDblClick && watched == Anal_lvw->viewport() && empty()) {
        Mens_box(QStringLiteral("HV"));
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        QWidget* f = QApplication::focusWidget();
        // A key press that a widget ignores travels on to its parents and can pass this filter
        // again. Only the focused widget counts, or the form itself when the focus is nowhere
        // inside it, so one press runs an action once.
        const bool here = watched == f || (watched == this && (!f || !isAncestorOf(f)));
        if (here && k->key() == Qt::Key_F5 && !(k->modifiers() & Qt::ShiftModifier) && !running())
            Llen_cnf();
        if (here && watched == Anal_lvw && !empty()) {
            const bool confirmed = focusedConfirmed();
            const QString typed = k->text();
            // The keys below are swallowed even when they change nothing: "+" on a confirmed row
            // is a no-op and still does not reach the list, where typed text would start Qt's item
            // search.
            bool eaten = true;
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
                confirmed ? Dest_cnf() : Tild_cnf();
            else if (typed == QLatin1String("+") || k->key() == Qt::Key_Insert) {
                if (!confirmed)
                    Tild_cnf();
            } else if (typed == QLatin1String("-") || k->key() == Qt::Key_Delete) {
                if (confirmed)
                    Dest_cnf();
            } else
                eaten = false;
            if (eaten)
                return true;
        }
    }
    return Form::eventFilter(watched, e);
}

void FrmOTUR::command(const QString& word)
{
    // Refreshing is the one command an empty list accepts, since it is the one that can fill it;
    // the others need rows.
    if (word == Act::Actualizar) {
        Llen_cnf();
        return;
    }
    if (empty()) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (word == Act::Ver) {
        // Without a focused row the first one is taken; it exists, as the empty list was turned
        // away above.
        const QTreeWidgetItem* row = Anal_lvw->currentItem() ? Anal_lvw->currentItem() : Anal_lvw->topLevelItem(0);
        FrmPACI::Ver_pac(row->text(Number));
    } else if (word == Act::Tildar) {
        Tild_cnf();
    } else if (word == Act::Destildar) {
        Dest_cnf();
    } else if (isOutput(word) && Sali_cns(this, word)) {
        // Sali_cns is asked for output words only, and the export starts just when it returns
        // true.
        Expo_cnf();
    }
}

void FrmOTUR::Llen_cnf()
{
    Cons_eje(Parametros, Anal_bar, [this] {
        // The old rows stay until the new recordset is open. Both dates are passed even in the
        // pending state, where their frame is hidden; the flag and today's date go along with
        // them.
        Recordset rs = Abre_rst(Conf_sql(pending(), Fini_trb->date(), Ffin_trb->date(), seams().now().date()));
        Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
        Anal_lvw->clear();
        for (; !rs.eof(); rs.moveNext()) {
            // A null date is shown as an empty text, and that emptiness is what focusedConfirmed
            // tests later. Any other filler for unconfirmed rows would make them count as
            // confirmed.
            const QVariant confirmed = rs.field(QStringLiteral("fech_tur_conf"));
            QTreeWidgetItem* row =
                Agre_lvw(Anal_lvw, {rs.text(QStringLiteral("turn_rgt")), rs.field(QStringLiteral("fech_tur")).toDate(),
                                    rs.text(QStringLiteral("hora_tur")), rs.text(QStringLiteral("prof_rgt")),
                                    rs.text(QStringLiteral("nomb_prf")), rs.text(QStringLiteral("paci_pac")),
                                    rs.text(QStringLiteral("nomb_pac")), rs.text(QStringLiteral("tele_pad")),
                                    rs.text(QStringLiteral("mail_pad")),
                                    confirmed.isNull() ? QVariant(QString()) : QVariant(confirmed.toDate()),
                                    rs.text(QStringLiteral("usua_tur_conf"))});
            showState(row, !confirmed.isNull());
        }
    });
}

void FrmOTUR::Tild_cnf()
{
    // Every way out of the loop has to reach the unlocking below, which is why a failure inside
    // uses break and not return.
    lockBar(Anal_bar, true);
    const QString user = par().Usua_par;
    QStringList unsent;
    for (QTreeWidgetItem* row : selectedRows()) {
        // The reminder does not hold the confirmation back: a failed one is told at the end.
        if (const QString to = row->text(Mail).trimmed(); !to.isEmpty()) {
            QString error;
            if (!sendWorkstationMail(Reco_mai(to, row->text(Patient), row->text(Day), row->text(Hour), row->text(Prof)),
                                     &error))
                unsent << to + QStringLiteral(": ") + error;
        }
        // A refused write ends the whole run, and the rows further down are neither mailed nor
        // confirmed. Reminders that failed before it are still reported after the loop.
        if (!Tild_tur(row->text(Key).toInt(), user))
            break;
        // The cells are set from the clock and the user at hand, without reading the booking
        // again. In the pending state the row therefore stays visible, now marked as confirmed,
        // until the next refresh.
        setCell(row, Confirmed, seams().now().date());
        setCell(row, User, user);
        showState(row, true);
        const QString text = row->text(Patient) + QStringLiteral("\r\n") + row->text(Hour);
        // One message goes to each user that Conf_usu gives for the row's professional, found by
        // the untitled cell 3. The patient and hour serve for both text arguments.
        for (const int u : Conf_usu(row->text(ProfKey).toInt()))
            Agre_mns(u, QDateTime(), QStringLiteral("Confirmación de Asistencia"), text, text, 0, QStringLiteral("S"),
                     1, QDateTime(), par().Urgt_par.toInt(), QStringLiteral("1"), 1);
    }
    lockBar(Anal_bar, false);
    if (!unsent.isEmpty())
        Mens_box(QStringLiteral("No se Pudo Enviar el Recordatorio de Cita a ") + unsent.join(QStringLiteral(", "))
                     + QStringLiteral(" !!"),
                 MB::Exclamation);
}

void FrmOTUR::Dest_cnf()
{
    const QString user = par().Usua_par;
    // Withdrawing sends no mail and no message. As in Tild_cnf, the first refused write stops the
    // run, with the rows above it already changed.
    for (QTreeWidgetItem* row : selectedRows()) {
        if (!Dest_tur(row->text(Key).toInt(), user))
            break;
        setCell(row, Confirmed, QString());
        setCell(row, User, QString());
        showState(row, false);
    }
}

void FrmOTUR::Expo_cnf()
{
    // The row count and the state are fixed here and used by reference in both callbacks, so these
    // must run before Expo_cnf returns.
    const int rows = Anal_lvw->topLevelItemCount();
    const bool all = !pending();
    Expo_cns(
        Anal_bar, rows, [&] { return openListingSheet(par().Plan_par, QStringLiteral("FrmOTUR"), all ? 2 : 1); },
        [&] {
            // Counts from the title row. If Fila_tit gives 5, the period goes to column C of row
            // 4, the first booking to row 6, and with three bookings the last one to row 8, which
            // is where the border is drawn.
            int row = Fila_tit();
            if (all)
                Llen_rng(workbook::Value(Fini_trb->text() + QStringLiteral(" - ") + Ffin_trb->text()),
                         QStringLiteral("C:C"), row - 1);
            // Eight columns take Exported up to the email; the full list adds the confirmation
            // date and its user. Exported skips the professional's key, so cell and sheet
            // positions differ from the fourth column on.
            const int columns = all ? 10 : 8;
            const QString span = QStringLiteral("A:") + Colu_xls(columns);
            for (int i = 0; i < rows; ++i) {
                Avan_prg(QStringLiteral("A"));
                ++row;
                const QTreeWidgetItem* item = Anal_lvw->topLevelItem(i);
                QList<workbook::Value> values;
                for (int c = 0; c < columns; ++c)
                    values << workbook::Value(item->text(Exported[c]));
                Llen_rng(values, span, row);
            }
            Bord_inf(row, columns);
        });
}

} // namespace velmor
