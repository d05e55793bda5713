/*
 * Lists the work log of all users or of one, the alerts, or the locks in force, and lets the rows
 * be deleted, printed or read in full. The opener leaves a mode code in the Tag of Tcns_fij; setUp
 * takes it at showing time and arranges filters and columns, and Llen_con builds its query from
 * mode and filters. Deleting, output and the detail box then work from the list's rows without
 * querying again, so they depend on the column order Llen_con fills. Parametros, disabled during a
 * load, doubles as the busy flag.
 */
#include "admin/FrmSIST.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/transaction.h"
#include "core/ui.h"
#include "framework/activity.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/output.h"
#include "framework/panels.h"
#include "framework/progress.h"
#include "framework/seams.h"
#include "framework/templates.h"
#include "framework/vocabulary.h"
#include "framework/worklog.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor {

namespace {

// The codes an opener may write: TRG is the work log of all users, TRU that of one user, AVI the
// alerts and BLO the locks.
const QString TRG = QStringLiteral("TRG");
const QString TRU = QStringLiteral("TRU");
const QString AVI = QStringLiteral("AVI");
const QString BLO = QStringLiteral("BLO");

// With the day first, the text does not sort by time: 02/01/2025 would come before 31/12/2024.
// That is why addRow hands over the date value first and changes the shown text afterwards.
const QString StampFormat = QStringLiteral("dd/MM/yyyy HH:mm:ss");

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// What each mode shows: its caption, the filters (period, user, phrase, scope), the caption of
// the list's frame (empty: the designed one stays) and the list's columns.
struct ModeSetUp {
    // The filters text has one place per filter, a letter to show it and a dash to hide it: "PU-S"
    // shows period, user and scope and hides the phrase.
    QString mode, caption, filters, datos, columns;
};

const ModeSetUp& setUpOf(const QString& mode)
{
    // TRU leaves the header at index 2 empty where the other log modes name the user, so action,
    // area and detail stay at 3, 4 and 5 and Llen_con fills the three modes alike. The fallback
    // below picks index 3, so TRG must keep the fourth place.
    static const ModeSetUp modes[] = {
        {TRU, QStringLiteral("ACTIVIDADES DESARROLLADAS POR USUARIO"), QStringLiteral("PU-S"), QString(),
         QStringLiteral("<Nº Sq.|<Fecha") + blanks(26) + QStringLiteral("||<Acción") + blanks(8)
             + QStringLiteral("|<Área") + blanks(42) + QStringLiteral("|<Detalle") + blanks(100)},
        {AVI, QStringLiteral("ALERTAS DEL SISTEMA"), QStringLiteral("P---"), QStringLiteral("Detalle de Alertas"),
         QStringLiteral("<Nº Sq.|<Fecha") + blanks(14) + QStringLiteral("|<Usuario") + blanks(8)
             + QStringLiteral("|<Acción") + blanks(5) + QStringLiteral("|<Área") + blanks(28)
             + QStringLiteral("|<Detalle") + blanks(51)},
        {BLO, QStringLiteral("BLOQUEOS EN CURSO"), QStringLiteral("----"), QStringLiteral("Detalle de Bloqueos"),
         QStringLiteral("<Nº Sq.|<Usuario") + blanks(10) + QStringLiteral("|<Fecha de Comienzo")},
        {TRG, QStringLiteral("ACTIVIDADES DESARROLLADAS GLOBALES"), QStringLiteral("P-FS"), QString(),
         QStringLiteral("<Nº Sq.|<Fecha") + blanks(26) + QStringLiteral("|<Usuario") + blanks(11)
             + QStringLiteral("|<Acción") + blanks(8) + QStringLiteral("|<Área") + blanks(42)
             + QStringLiteral("|<Detalle") + blanks(72)},
    };
    for (const ModeSetUp& m : modes)
        if (m.mode == mode)
            return m;
    return modes[3]; // any other code is the global work log
}

QString stamp(const QVariant& v) { return v.isNull() ? QString() : v.toDateTime().toString(StampFormat); }

// Adds a list row whose time stamp keeps its value for sorting and shows its seconds.
QTreeWidgetItem* addRow(QTreeWidget* list, const QList<QVariant>& values, int stampColumn)
{
    QTreeWidgetItem* item = Agre_lvw(list, values);
    item->setText(stampColumn, stamp(values.value(stampColumn)));
    return item;
}

QString plural(int n, const QString& one, const QString& many)
{
    return QString::number(n) + QLatin1Char(' ') + (n == 1 ? one : many);
}

} // namespace

FrmSIST::FrmSIST() : Form(QStringLiteral("FrmSIST"), QStringLiteral("CONSOLA DE ADMINISTRACIÓN DEL SISTEMA"))
{
    Arma_bar({});

    // This frame stays hidden: its label holds the window's state, not something to read. The mode
    // arrives in the label's Tag, and setUp moves it to the text.
    Para_frm = Body_new<QGroupBox>(QStringLiteral("Para_frm"), QStringLiteral("Parámetros"));
    Tcns_fij = Row_add<QLabel>(Para_frm, QStringLiteral("Tcns_fij"), QString());
    Para_frm->hide();

    // The filters side by side.
    Parametros = Body_new<QGroupBox>(QStringLiteral("Parametros"), QString());
    Grid filters(Parametros);
    Peri_frm = filters.frame(QStringLiteral("Peri_frm"), QStringLiteral("Período"), 0, 0);
    Fini_trb = addDate(Peri_frm, QStringLiteral("Fini_trb"), QStringLiteral("Desde :"));
    Ffin_trb = addDate(Peri_frm, QStringLiteral("Ffin_trb"), QStringLiteral("Hasta :"));
    Usua_frm = filters.frame(QStringLiteral("Usua_frm"), QStringLiteral("Usuario"), 0, 1);
    Usua_cbx = addCombo(Usua_frm, QStringLiteral("Usua_cbx"), QString());
    Fras_frm = filters.frame(QStringLiteral("Fras_frm"), QStringLiteral("Frase a Buscar"), 0, 2);
    Fras_trb = addText(Fras_frm, QStringLiteral("Fras_trb"), QString());
    Alca_frm = filters.frame(QStringLiteral("Alca_frm"), QStringLiteral("Alcance"), 0, 3);
    Cons_trb = Row_add<QCheckBox>(Alca_frm, QStringLiteral("Cons_trb"), QStringLiteral("Incluye Consultas"));
    filters.stretch(4); // the room left stays to the right
    for (QGroupBox* g : {Usua_frm, Fras_frm, Alca_frm})
        g->hide();

    const Results results = Arma_res(QStringLiteral("Detalle de Actividades"),
                                     {Act::Actualizar, Act::Sep, Act::Eliminar, Act::Sep, Act::VistaPreliminar,
                                      Act::Imprimir, Act::Guardar, Act::Publicar, Act::Enviar},
                                     [this](const QString& word) { command(word); });
    Anal_bar = results.bar;
    // Hidden without full access. deleteRows tests the same right itself and does not depend on
    // the button being out of sight.
    Anal_bar->findChild<QAction*>(Act::Eliminar)->setVisible(fullAccess(par().Acce_par));
    Anal_lvw = results.list;
    Anal_lvw->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(Anal_lvw, &QTreeWidget::itemDoubleClicked, this, [this] { showDetail(); });

    // The entry shown in full, over the list's foot.
    Deta_act = Ctrl_new<QGroupBox>(Datos(), QStringLiteral("Deta_act"));
    Deta_trb = Ctrl_new<QTextEdit>(Deta_act, QStringLiteral("Deta_trb"));
    rowLayout(Deta_act)->addWidget(Deta_trb);
    Deta_trb->setReadOnly(true);
    Deta_acc_nok = Row_add<QPushButton>(Deta_act, QStringLiteral("Deta_acc_nok"), QStringLiteral("X"));
    rowLayout(Deta_act)->setAlignment(Deta_acc_nok, Qt::AlignTop);
    connect(Deta_acc_nok, &QPushButton::clicked, Deta_act, &QWidget::hide);
    Deta_act->hide();

    Tabi_ord({Fini_trb, Ffin_trb, Usua_cbx, Fras_trb, Cons_trb, Anal_lvw});
    Llen_mae(Usua_cbx, QStringLiteral("USUARIOS_PRIN"), {}, true, QStringLiteral("tipo_usu = 'U'"));
    resize(twipsToPx(11400), twipsToPx(7800));
}

// Empty until setUp has found a Tag; Llen_con does nothing before that.
QString FrmSIST::mode() const { return Tcns_fij->text(); }

// These three modes read TRABAJOS_PRIN; otherwise Llen_con takes the locks.
bool FrmSIST::logMode() const { return mode() == TRG || mode() == TRU || mode() == AVI; }

// True while Llen_con has the filters disabled. Qt also reports a child as disabled when its
// parent is, so disabling the whole window reads as running too.
bool FrmSIST::running() const { return !Parametros->isEnabled(); }

void FrmSIST::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    setUp();
}

// The first showing takes the mode the opener wrote into the Tag; later ones find it empty.
void FrmSIST::setUp()
{
    const QString tag = Tcns_fij->property("Tag").toString();
    if (tag.isEmpty())
        return;
    Tcns_fij->setText(tag);
    // Emptying the Tag keeps a later showing from setting up again and so from resetting the
    // columns. A new code written before that showing would switch the mode.
    Tcns_fij->setProperty("Tag", QString());
    const ModeSetUp& s = setUpOf(tag);
    setWindowTitle(s.caption + QStringLiteral(" (") + par().Base_par + QLatin1Char(')'));
    // The order must match the places in ModeSetUp::filters: with "P-FS" the dash at index 1 hides
    // Usua_frm and leaves the other three.
    const QList<QGroupBox*> filters{Peri_frm, Usua_frm, Fras_frm, Alca_frm};
    for (int i = 0; i < filters.size(); ++i)
        filters[i]->setVisible(s.filters[i] != QLatin1Char('-'));
    if (!s.datos.isEmpty())
        Datos()->setTitle(s.datos);
    Cols_lvw(Anal_lvw, s.columns);
}

bool FrmSIST::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        QWidget* f = QApplication::focusWidget();
        // A press counts at the focus widget itself, or at the window when the focus is on none of
        // its children. One that Qt passes on to a parent goes to the base class.
        const bool here = watched == f || (watched == this && (!f || !isAncestorOf(f)));
        const auto* k = static_cast<QKeyEvent*>(e);
        // F5 is swallowed during a load as well, so it neither starts a second one nor reaches
        // other handling. Shift+F5 is left to the base class.
        if (here && k->key() == Qt::Key_F5 && !(k->modifiers() & Qt::ShiftModifier)) {
            if (!running())
                Llen_con();
            return true;
        }
        // While the detail box is open, Esc closes just the box; the next Esc gets the form's own
        // handling.
        if (here && k->key() == Qt::Key_Escape && Deta_act->isVisibleTo(this)) {
            Deta_act->hide();
            return true;
        }
        if (here && watched == Anal_lvw && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            showDetail();
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}

void FrmSIST::command(const QString& word)
{
    if (word == Act::Actualizar) {
        Llen_con();
        return;
    }
    // Everything except a reload works on the listed rows, so an empty list stops here.
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (word == Act::Eliminar)
        deleteRows();
    else
        output(word);
}

void FrmSIST::Llen_con()
{
    // Both refusals come before anything is locked, so returning here leaves the window usable.
    if (mode().isEmpty() || Refu_pnl(Parametros))
        return;
    // From here to the end of the method the filters and the bar are locked, and the last two
    // statements release them. A return added in between would leave the window locked and
    // running() true.
    Parametros->setEnabled(false);
    lockBar(Anal_bar, true);
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RIS"));

    if (logMode()) {
        // Log queries are themselves noted, under the action "Consulta", which the condition on
        // Cons_trb below leaves out of the list unless the box is ticked. Reading the locks is not
        // noted.
        const QString period = Fini_trb->text() + QStringLiteral(" - ") + Ffin_trb->text();
        Agre_trb(this, QStringLiteral("Consulta"),
                 mode() == TRU ? period + QStringLiteral("  Usuario: ") + Text_cbx(Usua_cbx) : period);

        // The period runs from the first day's midnight up to, not including, the midnight after
        // the last day: an entry belongs to one day only.
        QString sql = QStringLiteral("select [TRABAJOS_PRIN].*, [USUARIOS_PRIN].usua_usu from [TRABAJOS_PRIN] "
                                     "left join [USUARIOS_PRIN] on [USUARIOS_PRIN].usua_rgt=[TRABAJOS_PRIN].usua_rgt ");
        // The left join above keeps entries whose user has no row in USUARIOS_PRIN. This inner
        // join instead drops entries without an alert, and the user condition further down narrows
        // the rest to the key in Urgt_par.
        if (mode() == AVI)
            sql += QStringLiteral("inner join [TRABAJOS_AVIS] on [TRABAJOS_AVIS].trab_trv=[TRABAJOS_PRIN].trab_trb ");
        // For 01/03 to 03/03 the limits are >= 01/03 and < 04/03, so an entry of 03/03 at 23:59:59
        // is in and one at midnight of 04/03 is out.
        sql += QStringLiteral("where [TRABAJOS_PRIN].fech_trb>=") + Lite_fpr(Fini_trb->date())
               + QStringLiteral(" and [TRABAJOS_PRIN].fech_trb<") + Lite_fpr(Ffin_trb->date().addDays(1));
        // A phrase of blanks counts as none. The parentheses keep the "or" terms from bypassing
        // the period, and arg is applied to this fragment alone, filling all three places at once,
        // so percent signs in the pattern are not taken for place markers.
        if (mode() == TRG && !Fras_trb->text().trimmed().isEmpty()) {
            const QString p = Lite_lik(Fras_trb->text());
            sql += QStringLiteral(" and (upper([TRABAJOS_PRIN].deta_trb) like %1 or upper([TRABAJOS_PRIN].acci_trb) "
                                  "like %1 or upper([TRABAJOS_PRIN].area_trb) like %1)")
                       .arg(p);
        }
        if (mode() == TRU)
            sql += QStringLiteral(" and [TRABAJOS_PRIN].usua_rgt=") + Codn_cbx(Usua_cbx);
        if (mode() == AVI)
            sql += QStringLiteral(" and [TRABAJOS_AVIS].usua_rgt=") + Lite_rgt(par().Urgt_par);
        // Applies in every log mode, also where setUp hides the box.
        if (!Cons_trb->isChecked())
            sql += QStringLiteral(" and [TRABAJOS_PRIN].acci_trb<>'Consulta' and [TRABAJOS_PRIN].acci_trb<>'Ver'");
        // Newest first; the key settles the order of entries that share a time stamp.
        sql += QStringLiteral(" order by [TRABAJOS_PRIN].fech_trb desc, [TRABAJOS_PRIN].trab_trb desc");

        Recordset rs = Abre_rst(sql, true);
        Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
        Anal_lvw->clear();
        const QBrush red(colorFromSystem(255));
        for (; !rs.eof(); rs.moveNext()) {
            const QString action = rs.text(QStringLiteral("acci_trb"));
            QTreeWidgetItem* item = addRow(Anal_lvw,
                                           {rs.field(QStringLiteral("trab_trb")), rs.field(QStringLiteral("fech_trb")),
                                            rs.text(QStringLiteral("usua_usu")), action,
                                            rs.text(QStringLiteral("area_trb")), rs.text(QStringLiteral("deta_trb"))},
                                           1);
            // A tree item has no colour for the whole row, so each column is painted.
            if (grants(QStringLiteral("Anular,Eliminar,"), action))
                for (int c = 0; c < Anal_lvw->columnCount(); ++c)
                    item->setForeground(c, red);
        }
    } else {
        // The locks take no filter. Here the time stamp is column 2 and the user column 1, unlike
        // in the log rows; deleteRows relies on that when it names a lock.
        Recordset rs = Abre_rst(QStringLiteral("select [BLOQUEOS_PRIN].* from [BLOQUEOS_PRIN] order by bloq_blo"));
        Anal_lvw->clear();
        for (; !rs.eof(); rs.moveNext())
            addRow(Anal_lvw,
                   {rs.field(QStringLiteral("bloq_blo")), rs.text(QStringLiteral("usua_blo")),
                    rs.field(QStringLiteral("alta"))},
                   2);
    }

    Acti_vnt(QStringLiteral("F"), QString());
    lockBar(Anal_bar, false);
    Parametros->setEnabled(true);
}

// Deleting from the shared tables asks first and is itself logged; all of it or nothing is
// deleted. The alerts only leave the list: nothing of them is deleted.
void FrmSIST::deleteRows()
{
    if (!fullAccess(par().Acce_par))
        return;
    QList<QTreeWidgetItem*> chosen;
    // Collected from the bottom up, so the key list below is built in reverse to read as on
    // screen: rows 12, 11, 10 are gathered as 10, 11, 12 and logged as "12, 11, 10".
    for (int i = Anal_lvw->topLevelItemCount() - 1; i >= 0; --i)
        if (Anal_lvw->topLevelItem(i)->isSelected())
            chosen << Anal_lvw->topLevelItem(i);
    if (chosen.isEmpty())
        return;
    // Alerts skip the question, the delete and the log; a reload lists them again.
    if (mode() != AVI) {
        const bool log = mode() != BLO;
        const int n = int(chosen.size());
        const QString what =
            log ? plural(n, QStringLiteral("Registro de Actividades"), QStringLiteral("Registros de Actividades"))
                : plural(n, QStringLiteral("Solicitud de Bloqueo"), QStringLiteral("Solicitudes de Bloqueo"));
        if (Mens_box(QStringLiteral("Confirma la Eliminación de ") + what + QStringLiteral(" ??"),
                     MB::OkCancel | MB::Question)
            != Answer::Ok)
            return;
        QStringList keys;
        for (auto it = chosen.crbegin(); it != chosen.crend(); ++it)
            keys << (log ? (*it)->text(0) : (*it)->text(0) + QLatin1Char(' ') + (*it)->text(1));
        const QString sql = log ? QStringLiteral("delete from [TRABAJOS_PRIN] where [TRABAJOS_PRIN].trab_trb=")
                                : QStringLiteral("delete from [BLOQUEOS_PRIN] where [BLOQUEOS_PRIN].bloq_blo=");
        // The first failed delete returns false and ends the run before the log entry is written.
        // The entry belongs inside the run, so that it shares the outcome of the deletes it
        // describes.
        const bool deleted = Transaction::run(Cnx_prin, [&] {
            for (QTreeWidgetItem* item : chosen)
                if (!Elim_sql(sql + Lite_num(cellValue(item, 0))))
                    return false;
            Agre_trb(this, Act::Eliminar,
                     (log ? QStringLiteral("Actividades Nº ") : QStringLiteral("Bloqueos Nº "))
                         + keys.join(QStringLiteral(", ")));
            return true;
        });
        if (!deleted)
            return;
    }
    // Deleting an item takes it out of its tree. This waits until the tables have changed, so
    // after a failure the list still shows every row.
    for (QTreeWidgetItem* item : chosen)
        delete item;
}

void FrmSIST::output(const QString& word)
{
    // A word that yields no output action ends here, before the bar is locked and the progress
    // started.
    if (Sali_acc(word).isEmpty())
        return;
    const int rows = Anal_lvw->topLevelItemCount();
    lockBar(Anal_bar, true);
    Avan_prg(QStringLiteral("I"), rows);
    // Shared by both ways out, so that a sheet that does not open also ends the progress and frees
    // the bar.
    const auto finish = [this] {
        Avan_prg(QStringLiteral("F"));
        lockBar(Anal_bar, false);
    };
    // The alerts are work-log rows: they go to the work-log sheet, laid out as there.
    if (!openListingSheet(par().Plan_par, QStringLiteral("FrmSIST"), mode() == TRU ? 2 : mode() == BLO ? 3 : 1)) {
        finish();
        return;
    }

    // The heading goes one row above the row Fila_tit gives and the entries start one row below
    // it: for 5, the heading is in A4 and three entries fill rows 6 to 8. After the loop, row is
    // the last one written, which is where the border goes.
    int row = Fila_tit();
    QString heading;
    // The heading says what the list covers: the user's code and name, today's date for the locks,
    // which have no period, or the period.
    if (mode() == TRU)
        heading = Codi_cbx(Usua_cbx).text() + QStringLiteral(" - ") + Text_cbx(Usua_cbx);
    else if (mode() == BLO)
        heading = seams().now().date().toString(QStringLiteral("dd/MM/yyyy"));
    else
        heading = Fini_trb->text() + QStringLiteral(" - ") + Ffin_trb->text();
    Llen_rng(workbook::Value(heading), QStringLiteral("A"), row - 1);

    // TRU ends one column before the other log modes because the loop leaves out its unnamed user
    // column.
    const int last = mode() == TRU ? 5 : mode() == BLO ? 4 : 6;
    const QString span = QStringLiteral("A:") + Colu_xls(last);
    for (int i = 0; i < rows; ++i) {
        const QTreeWidgetItem* item = Anal_lvw->topLevelItem(i);
        Avan_prg(QStringLiteral("A"));
        ++row;
        // The key goes in by its stored value, the remaining columns as the text shown, so time
        // stamps reach the sheet in the list's own format.
        QList<workbook::Value> values{cellValue(velmor::cellValue(item, 0))};
        for (int c = 1; c < Anal_lvw->columnCount(); ++c)
            if (!(mode() == TRU && c == 2))
                values << workbook::Value(item->text(c));
        Llen_rng(values, span, row);
    }
    Bord_inf(row, last);
    Ejec_mac(QStringLiteral("ZERN"));
    Sali_pln();
    finish();
}

void FrmSIST::showDetail()
{
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    // Enter can arrive before any row is current; the first row then stands in.
    QTreeWidgetItem* item = Anal_lvw->currentItem() ? Anal_lvw->currentItem() : Anal_lvw->topLevelItem(0);
    QStringList parts;
    // Starts at 1 to leave out the key; a log row gives time, user, action, area and detail, one
    // per line. The box keeps this text when another row is chosen, until showDetail runs again.
    for (int c = 1; c < Anal_lvw->columnCount(); ++c)
        parts << item->text(c);
    Deta_trb->setPlainText(parts.join(QStringLiteral("\r\n")));
    Deta_act->show();
}

} // namespace velmor
