/*
 * Shows the alerts of one record in a list and hands the whole list to alerts::write on
 * confirmation. open() sets the kind and the record before Avis_car reads the lines, and each line
 * read keeps its stored values as item data beside the visible text. Edits pass through the entry
 * panel, where Avis_sel stamps them with the current day and user. Avis_cnf then compares the
 * visible text with the stored values to tell which lines were left alone. Without an action since
 * the opening, confirming closes the window and writes nothing.
 */
#include "lookups/FrmAVIS.h"

#include "core/params.h"
#include "core/recordset.h"
#include "core/savelock.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/FrmMDIS.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/panels.h"
#include "framework/seams.h"
#include "framework/vocabulary.h"
#include "lookups/logic/alerts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

// What a line held when it was read: the confirmation keeps the stored date and writer of a
// line the user left as it was.
constexpr int StoredDate = Qt::UserRole + 40;
constexpr int StoredUser = Qt::UserRole + 41;
constexpr int StoredKey = Qt::UserRole + 42;
constexpr int StoredText = Qt::UserRole + 43;
// Set on the lines that came from the database; a line without it is new and counts as changed.
constexpr int Read = Qt::UserRole + 44;

// Used both to show a date and to compare it later; with two different formats every line read
// would look changed.
const QString DateFormat = QStringLiteral("dd/MM/yyyy");

bool unchanged(const QTreeWidgetItem* line)
{
    if (!line->data(0, Read).toBool())
        return false;
    // The date is compared as shown, by day: a stored time of 14:30 is not visible and does not
    // make the line look edited. An invalid date is blank on both sides.
    return line->text(1) == line->data(0, StoredDate).toDateTime().toString(DateFormat)
           && line->text(2) == line->data(0, StoredUser).toString()
           && line->text(3) == line->data(0, StoredText).toString();
}

} // namespace

FrmAVIS::FrmAVIS() : Form(QStringLiteral("FrmAVIS"), QStringLiteral("ALERTAS DEL SISTEMA"))
{
    Arma_bar({Act::Nuevo, Act::Abrir, Act::Sep, Act::Eliminar, Act::Sep, Act::Aceptar});
    // "Aceptar" saves the list as it stands, without the entry-panel guard of the data forms: an
    // alert typed and not accepted in the panel is not part of it.
    disconnect(Comm_bar(), &CommandBar::chosen, this, nullptr);
    // The disconnect removes every connection from this signal to the form, so this one has to be
    // made after it.
    connect(Comm_bar(), &CommandBar::chosen, this, [this](const QString& word) {
        QString action = word;
        if (!Acci_abm(action))
            Avis_cnf();
    });

    // Hidden fields carry the form's state: the kind and record that reading and saving both use,
    // and the mark that an action was started.
    Tipo_trb = Hide_box(this, QStringLiteral("Tipo_trb"));
    Filt_trb = Hide_box(this, QStringLiteral("Filt_trb"));
    Actu_trb = Hide_box<QCheckBox>(this, QStringLiteral("Actu_trb"));
    Actu_trb->setText(QStringLiteral("Actualizó"));
    Nomb_trb = Body_new<QLabel>(QStringLiteral("Nomb_trb"));
    QFont heading = Nomb_trb->font();
    heading.setPointSize(16);
    heading.setBold(true);
    Nomb_trb->setFont(heading);

    QGroupBox* datos = Datos();
    auto* layout = new QVBoxLayout(datos);
    Avis_lvw = Ctrl_new<QTreeWidget>(datos, QStringLiteral("Avis_lvw"));
    layout->setStretchFactor(Avis_lvw, 1);
    Avis_lvw->setRootIsDecorated(false);
    Avis_lvw->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Avis_lvw->setMinimumHeight(twipsToPx(3000));

    Avis_act = Fram_add(datos, QStringLiteral("Avis_act"), QString(), Lay::Row);
    Ctrl_new<QLabel>(Avis_act, QStringLiteral("Avis_lbl"), QStringLiteral("Aviso :"));
    Avis_dat_avis = Ctrl_new<QLineEdit>(Avis_act, QStringLiteral("Avis_dat_avis"));
    Avis_acc_ok = Ctrl_new<QPushButton>(Avis_act, QStringLiteral("Avis_acc_ok"), QStringLiteral(" V"));
    Avis_acc_nok = Ctrl_new<QPushButton>(Avis_act, QStringLiteral("Avis_acc_nok"), QStringLiteral("X"));
    Avis_dat_regi = Hide_box(Avis_act, QStringLiteral("Avis_dat_regi"));
    Avis_dat_fech = Hide_box(Avis_act, QStringLiteral("Avis_dat_fech"));
    Avis_dat_usua = Hide_box(Avis_act, QStringLiteral("Avis_dat_usua"));
    Avis_act->hide();
    Avis_bar = Hide_box<QToolBar>(datos, QStringLiteral("Avis_bar"));
    setEntry(datos, nullptr);

    Cols_lvw(Avis_lvw, QStringLiteral("|<Fecha") + QString(12, QLatin1Char(' ')) + QStringLiteral("|<Usuario")
                           + QString(7, QLatin1Char(' ')) + QStringLiteral("|<Aviso") + QString(141, QLatin1Char(' ')));
    Tabi_ord({Avis_dat_avis, Avis_acc_ok, Avis_acc_nok, Avis_lvw});
    connect(Avis_acc_ok, &QPushButton::clicked, this, &FrmAVIS::Avis_acc_ok_Click);
    connect(Avis_acc_nok, &QPushButton::clicked, this, &FrmAVIS::Avis_acc_nok_Click);
    resize(twipsToPx(10500), twipsToPx(6000));
}

FrmAVIS* FrmAVIS::open(const QString& kind, const QString& record, const QString& name)
{
    auto* f = new FrmAVIS;
    f->Tipo_trb->setText(kind);
    f->Filt_trb->setText(record);
    f->Nomb_trb->setText(name);
    Most_frm(f, QStringLiteral("XXX"));
    // Comes after the kind and the record are set, because the query is built from them.
    f->Avis_car();
    return f;
}

// Number, date, writer and text: the same order as the list's columns, which Avis_car fills and
// Avis_cnf reads by index.
QList<QWidget*> FrmAVIS::entry() const { return {Avis_dat_regi, Avis_dat_fech, Avis_dat_usua, Avis_dat_avis}; }

void FrmAVIS::Avis_car()
{
    Datos()->setEnabled(true);
    Avis_lvw->clear();
    const QString sql = alerts::readSql(Tipo_trb->text(), Filt_trb->text());
    // Without a query the list stays empty and the sound at the end is skipped too.
    if (sql.isEmpty())
        return;
    Recordset rs = Abre_rst(sql);
    while (rs.isOpen() && !rs.eof()) {
        const QVariant stored = rs.field(QStringLiteral("fech_avi"));
        QDateTime date = stored.toDateTime();
        // A value that gives a day but no valid date and time is taken at midnight.
        if (!date.isValid() && stored.toDate().isValid())
            date = QDateTime(stored.toDate(), QTime(0, 0));
        const QString user = rs.text(QStringLiteral("usua_avi"));
        const QString text = rs.text(QStringLiteral("avis_avi"));
        QTreeWidgetItem* line =
            Agre_lvw(Avis_lvw, {rs.text(QStringLiteral("secu_avi")), date.toString(DateFormat), user, text});
        line->setData(0, Read, true);
        line->setData(0, StoredDate, date);
        line->setData(0, StoredUser, user);
        // Kept as the raw field value, for the list has no column that shows it.
        line->setData(0, StoredKey, rs.field(QStringLiteral("usua_key")));
        line->setData(0, StoredText, text);
        rs.moveNext();
    }
    ui().processEvents();
    // The beep calls the user's eye to the window, found lines or not.
    seams().playSound(QString());
}

void FrmAVIS::actionSet(const QString& action)
{
    if (action.isEmpty())
        return;
    Itex_lvw(action, Avis_bar, Avis_lvw, Avis_act, entry());
    // Taken after Itex_lvw has had the panel's fields, since Avis_sel later compares the field
    // with this text. Any other action clears it.
    openedText_ = action == Act::Abrir ? Avis_dat_avis->text() : QString();
    // "Nuevo" starts again from what is stored: lines added and not confirmed are dropped.
    if (action == Act::Nuevo)
        Avis_car();
    // From here on a confirmation saves the list, even if no text was changed.
    Actu_trb->setChecked(true);
}

void FrmAVIS::Avis_sel()
{
    // An alert opened and left as it was keeps its date and writer.
    if (barTag(Avis_bar) == Act::Abrir && Avis_dat_avis->text() == openedText_)
        return;
    // The number is the count of listed lines padded to four digits: with three lines it is
    // "0003".
    Avis_dat_regi->setText(QStringLiteral("%1").arg(Avis_lvw->topLevelItemCount(), 4, 10, QLatin1Char('0')));
    Avis_dat_fech->setText(seams().now().date().toString(DateFormat));
    Avis_dat_usua->setText(par().Usua_par);
}

void FrmAVIS::Avis_acc_ok_Click()
{
    // The stamp must be in the hidden fields before the entry is handed over. An empty alert
    // passes false as the last argument.
    Avis_sel();
    Itex_lvw_ok(Avis_bar, Avis_lvw, Avis_act, entry(), !Avis_dat_avis->text().isEmpty());
}

void FrmAVIS::Avis_acc_nok_Click() { Item_lvw_nok(Avis_bar, Avis_lvw, Avis_act); }

void FrmAVIS::Avis_cnf()
{
    if (atRest())
        return;
    // A stamping still pending runs as the field is left.
    Situacion()->setFocus(Qt::OtherFocusReason);
    ui().processEvents();
    if (Actu_trb->isChecked()) {
        QList<alerts::Line> lines;
        for (int i = 0; i < Avis_lvw->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = Avis_lvw->topLevelItem(i);
            alerts::Line line;
            // A kept line also takes along its full stored date and user key, which the visible
            // columns cannot give back.
            line.kept = unchanged(item);
            line.storedDate = item->data(0, StoredDate).toDateTime();
            line.storedUser = item->data(0, StoredUser).toString();
            line.storedUserKey = item->data(0, StoredKey);
            line.date = item->text(1);
            line.user = item->text(2);
            line.text = item->text(3);
            lines.append(line);
        }
        const QString kind = Tipo_trb->text();
        const QString record = Filt_trb->text();
        const SaveResult result =
            Grab_exc(this, process().toUpper(), [&] { return alerts::write(kind, record, lines); });
        // A refused or failed save leaves the window open with its lines, so the user can try
        // again; only the failure shows a message from here.
        if (result == SaveResult::Refused)
            return;
        if (result != SaveResult::Committed) {
            Mens_fal();
            return;
        }
    }
    Comm_bar()->setTag(QString());
    Cier_frm(CloseReason::Program);
}

bool FrmAVIS::eventFilter(QObject* watched, QEvent* e)
{
    // While the panel is showing, Escape and F12 dismiss just the panel; returning true stops the
    // key from reaching the handling that follows.
    if (e->type() == QEvent::KeyPress && !Avis_act->isHidden()) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_F12) {
            Avis_acc_nok_Click();
            return true;
        }
    }
    if (watched == Avis_dat_avis && e->type() == QEvent::FocusIn)
        Sele_txt(Avis_dat_avis);
    // Hiding the panel also takes the focus from the field; the test keeps that from stamping an
    // entry that is already closed.
    if (watched == Avis_dat_avis && e->type() == QEvent::FocusOut && !Avis_act->isHidden())
        Avis_sel();
    return Form::eventFilter(watched, e);
}

} // namespace velmor
