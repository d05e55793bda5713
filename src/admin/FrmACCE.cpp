/*
 * Shows a modal window that edits who may use each command of one form, and stores the result.
 * administer() checks the right to do so, and create() copies the form's enabled command words and
 * its process into two hidden boxes: the words become columns of both lists, the process the key
 * of the queries. The first show event runs activate(), which must build the columns before it
 * reads the rows. In both lists the comma-ended text of column 3 is the data, and the icons after
 * it are a picture that showList() redraws. Grab_acc() checks with unfit(), lets writeAll()
 * replace the stored rows inside Grab_exc(), and closes the window once that is committed.
 */
#include "admin/FrmACCE.h"

#include "admin/objectgrid.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/savelock.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/FrmMDIS.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/queryframes.h"
#include "framework/richtext.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"
#include "framework/worklog.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <tuple>

namespace velmor {

namespace {

// Columns of the rights and alert lists, counted from 0.
constexpr int ListColumn = 3;
// Columns 0 to 3 hold the code or key, the name, an empty text and the action list, so the command
// words start here.
constexpr int FirstAction = 4;

// The spec ends after its fourth column, and each word appended by buildLists() brings its own
// leading bar. With "|Nuevo|Aceptar" added, Nuevo becomes column 4 and Aceptar column 5; one bar
// more or less at the end would shift them away from FirstAction.
QString listSpec() { return QStringLiteral("       |<Usuario") + QString(39, QLatin1Char(' ')) + QStringLiteral("||"); }

QVariantMap listIcons()
{
    QVariantMap icons;
    for (const char* key : {"Usuario", "Grupo", "Autorizado", "Blanco"})
        icons.insert(QString::fromLatin1(key), actionIcon(QString::fromLatin1(key)));
    return icons;
}

// Stores the icon's key in the cell beside the icon itself. The icon comes from the "ImageList"
// property that listPage() puts on the tree, so the row must already belong to such a tree.
void setMark(QTreeWidgetItem* row, int column, bool granted)
{
    const QString key = granted ? QStringLiteral("Autorizado") : QStringLiteral("Blanco");
    row->setData(column, CellRole::IconKey, key);
    row->setIcon(column, row->treeWidget()->property("ImageList").toMap().value(key).value<QIcon>());
}

// Redraws the marks of a row from its column 3, comparing that list with each heading. It has to
// run after every change of that text, since nothing else brings the icons in line with it.
void showList(QTreeWidgetItem* row)
{
    const QTreeWidget* list = row->treeWidget();
    for (int c = FirstAction; c < list->columnCount(); ++c)
        setMark(row, c, grants(row->text(ListColumn), list->headerItem()->text(c)));
}

// Drops every occurrence of the whole word from an action list (letters compared without case).
QString withoutWord(const QString& list, const QString& word)
{
    // Every word kept gets its comma back, so the result can be extended by appending:
    // "Nuevo,Aceptar," without "nuevo" gives "Aceptar,". Dropping the last word leaves an empty
    // text, which writeAll() does not store as a row.
    QString out;
    for (const QString& w : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (w.compare(word, Qt::CaseInsensitive) != 0)
            out += w + QLatin1Char(',');
    return out;
}

// A level that is not a number counts as not the highest: toInt() then gives 0 and clears ok.
// Levels above 9 pass as well.
bool highestLevel()
{
    bool ok = false;
    return par().Acce_par.trimmed().toInt(&ok) >= 9 && ok;
}

} // namespace

// Only builds the controls and their connections. The process and the command words are not known
// yet, because create() sets them afterwards, so everything that depends on them waits for
// activate().
FrmACCE::FrmACCE() : Form(QStringLiteral("FrmACCE"), QStringLiteral("ADMINISTRACIÓN DE BARRA DE COMANDOS"))
{
    Arma_bar({Act::Aceptar}, {Act::Aceptar}); // usable at once, without an accelerator
    orig_ = Hide_box(this, QStringLiteral("Orig_trb"));
    acci_ = Hide_box(this, QStringLiteral("Acci_trb"));

    detalle_ = Body_new<QTabWidget>(QStringLiteral("Detalle"), 1);
    cadm_ = listPage(QStringLiteral("Cadm"), QStringLiteral("Comandos Admitidos"));
    acti_ = listPage(QStringLiteral("Acti"), QStringLiteral("Avisos de Actividades"));

    QWidget* p = Page_add(detalle_, QStringLiteral("Obje_tab"), QStringLiteral("Situación de Objetos"));
    QToolBar* objeBar = Tool_new(p, QStringLiteral("Obje_bar"), {Act::Ordenar}, [this](const QString& word) {
        if (word == Act::Ordenar)
            Orde_hoj(grid_);
    });
    objeBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    usua_ = Ctrl_new<QComboBox>(p, QStringLiteral("Usua_cbx"));
    p->layout()->addWidget(grid_ = new ObjectGrid(p));
    proc_ = Ctrl_new<QTreeWidget>(p, QStringLiteral("Proc_lvw"));
    proc_->setMaximumHeight(twipsToPx(1200));
    Cols_lvw(proc_, QStringLiteral("<Ventanas Activas"));

    p = Page_add(detalle_, QStringLiteral("Nota_tab"), QStringLiteral("Notas de Interés"));
    notaBar_ = Ctrl_new<QToolBar>(p, QStringLiteral("Nota_bar"));
    Arma_txt(notaBar_, richTextActions());
    nota_ = Ctrl_new<QTextEdit>(p, QStringLiteral("Nota_trb"));
    nota_->setAcceptRichText(true);
    nota_->setContextMenuPolicy(Qt::CustomContextMenu);

    p = Page_add(detalle_, QStringLiteral("Proc_tab"), QStringLiteral("Procesos Asociados"));
    auto* statements = new QFormLayout;
    static_cast<QVBoxLayout*>(p->layout())->addLayout(statements);
    // Each tuple carries the address of the member to fill, the end of the object name and the
    // label, so the three boxes are made alike, from "Proc_trb_cntr" to "Proc_trb_fina".
    for (auto [box, part, label] : {std::tuple{&cntr_, "cntr", "Control :"}, std::tuple{&inic_, "inic", "Inicial :"},
                                    std::tuple{&fina_, "fina", "Final :"}}) {
        *box = new QPlainTextEdit(p);
        (*box)->setObjectName(QStringLiteral("Proc_trb_") + QLatin1String(part));
        statements->addRow(QString::fromLatin1(label), *box);
    }

    sqls_ = Body_new<QLineEdit>(QStringLiteral("Sqls_trb"));
    sqls_->setReadOnly(true);
    sqls_->setText(QString::number(Cant_sql));

    connect(Comm_bar(), &CommandBar::chosen, this, [this](const QString& word) {
        if (word == Act::Aceptar)
            Grab_acc();
    });
    connect(usua_, &QComboBox::currentIndexChanged, this, [this] { fillGrid(); });
    // Edit_rtf() carries out the chosen action on the notes, and its result decides whether the
    // bar stays in view.
    connect(notaBar_, &QToolBar::actionTriggered, this,
            [this](QAction* a) { notaBar_->setVisible(Edit_rtf(a->data().toString(), nota_)); });
    // The context menu request of the notes shows or hides their bar. isHidden() looks at the
    // bar's own state, whatever its parents are doing.
    connect(nota_, &QWidget::customContextMenuRequested, this, [this] { notaBar_->setVisible(notaBar_->isHidden()); });
    // The notes keep the letter case typed and the common keys do not act in them.
    nota_->removeEventFilter(this);
    resize(twipsToPx(11400), twipsToPx(7200));
}

// A page of users and groups under a bar that grants or withholds every action of the chosen.
QTreeWidget* FrmACCE::listPage(const QString& tab, const QString& caption)
{
    QWidget* p = Page_add(detalle_, tab + QStringLiteral("_tab"), caption);
    auto* lvw = Ctrl_new<QTreeWidget>(p, tab + QStringLiteral("_lvw"));
    lvw->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Sorting stays off because a click on a heading toggles an action here and must not reorder
    // the rows.
    lvw->setSortingEnabled(false);
    // setSortingEnabled(false) also makes the header unclickable, so this line has to follow it;
    // otherwise sectionClicked would not be emitted and headingClick() would not run.
    lvw->header()->setSectionsClickable(true);
    lvw->setProperty("ImageList", listIcons());
    connect(lvw->header(), &QHeaderView::sectionClicked, this, [this, lvw](int column) { headingClick(lvw, column); });
    QToolBar* bar = Tool_new(p, tab + QStringLiteral("_bar"), {Act::Autorizar, Act::Prohibir},
                             [this, lvw](const QString& word) { listButton(lvw, word); });
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The bar is made after the list it acts on and stands above it.
    static_cast<QVBoxLayout*>(p->layout())->insertWidget(0, bar);
    return lvw;
}

// Bar positions count from 1. Separators, disabled buttons and buttons without a word are left
// out, so an action disabled at this moment gets no column. The form returned has no parent yet;
// the caller has to give it one or delete it.
FrmACCE* FrmACCE::create(Form* form)
{
    auto* f = new FrmACCE;
    QString words;
    const CommandBar* bar = form->Comm_bar();
    for (int i = 1; i <= bar->count(); ++i)
        if (!bar->isSeparator(i) && bar->isEnabled(i) && !bar->word(i).isEmpty())
            words += QLatin1Char('|') + bar->word(i);
    f->acci_->setText(words);
    f->orig_->setText(form->process().toUpper());
    f->Pasa_obj(form);
    return f;
}

void FrmACCE::administer(Form* form)
{
    if (!form)
        return;
    // Either condition is enough: a stored bar right of "1" or full access by level. The refusal
    // needs both to fail.
    const QString barRight =
        Rspt_sql(QStringLiteral("select barr_usd from [USUARIOS_DETA] where usua_rgt = ") + Lite_rgt(par().Urgt_par));
    if (barRight != QLatin1String("1") && !fullAccess(par().Acce_par)) {
        Mens_box(QStringLiteral("No Posee Suficientes Derechos para Acceder a Esta Prestación !!"), MB::Critical);
        return;
    }
    FrmMDIS* frame = FrmMDIS::instance();
    // The dialog lives on the stack and the form becomes its child through the layout, so the form
    // does not outlive this call. The closed signal ends the modal loop by accepting the dialog.
    QDialog host(frame);
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    FrmACCE* f = create(form);
    layout->addWidget(f);
    host.setWindowTitle(f->windowTitle());
    connect(f, &QWidget::windowTitleChanged, &host, &QWidget::setWindowTitle);
    connect(f, &FrmACCE::closed, &host, &QDialog::accept);
    // The window takes the form's size, wide enough for its title and its tabs.
    host.resize(f->size());
    // The frame's timer rests while the dialog is open. Afterwards it is started again only if the
    // start parameter Mens_par asks for it, so a timer that is switched off there stays off.
    if (frame)
        frame->Mens_tmr()->stop();
    runModal(&host);
    if (frame && inicio().Mens_par)
        frame->Mens_tmr()->start();
}

void FrmACCE::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    if (!activated_) {
        // The flag is set before the call because activate() processes events: a further show
        // event arriving meanwhile must not read everything a second time.
        activated_ = true;
        activate();
    }
}

// The base class decides first whether the window may close. A refused close emits nothing, so the
// dialog around the form stays open.
void FrmACCE::closeEvent(QCloseEvent* e)
{
    Form::closeEvent(e);
    if (e->isAccepted())
        emit closed();
}

void FrmACCE::activate()
{
    // The columns must exist before readRows(), since showList() marks each row by the headings.
    // Events are processed in between so that the window can draw before the queries run.
    buildLists();
    ui().processEvents();
    readRows();

    // The logged user is found by key: the code typed at login may differ in case or blanks.
    const QString own =
        Rspt_sql(QStringLiteral("select usua_usu from [USUARIOS_PRIN] where usua_rgt = ") + Lite_rgt(par().Urgt_par));
    {
        // Filling the box and choosing the user would each fire currentIndexChanged and so
        // fillGrid(). The signals are held back, and the grid is filled once, after the block, for
        // the user finally chosen.
        const QSignalBlocker quiet(usua_);
        Llen_mae(usua_, QStringLiteral("USUARIOS_PRIN"));
        Sele_cbx(usua_, own);
    }
    fillGrid();

    proc_->clear();
    if (FrmMDIS* frame = FrmMDIS::instance())
        for (Form* f : frame->forms())
            Agre_lvw(proc_, {f->objectName()});
    Agre_lvw(proc_, {objectName()});

    readProcess();
    // The statements run inside every save of the process: only the highest level edits them.
    inic_->setReadOnly(!highestLevel());
    fina_->setReadOnly(!highestLevel());
    setWindowTitle(Capt_add(title(), QLatin1Char(' ') + orig_->text()));
}

void FrmACCE::buildLists()
{
    for (QTreeWidget* l : {cadm_, acti_}) {
        // The words from create() complete the column spec, so both lists get the same headings in
        // the same order.
        Cols_lvw(l, listSpec() + acci_->text());
        for (int c = FirstAction; c < l->columnCount() - 1; ++c) {
            l->headerItem()->setData(c, CellRole::Twips, 780);
            l->setColumnWidth(c, twipsToPx(780));
        }
    }
}

void FrmACCE::readRows()
{
    // One query returns three kinds of record: 0 the user or group itself, 1 its rights, 2 its
    // alerts. The kind is the last sort key, after type, name, key and code, so the record of kind
    // 0 comes directly before the others of the same user. The loop relies on this: it makes the
    // two rows on kind 0 and attaches what follows to them.
    const QString process = Lite_txt(orig_->text());
    const QString who = QStringLiteral("select u.tipo_usu, u.usua_rgt, u.usua_usu, u.nomb_usu, ");
    Recordset rs = Abre_rst(
        who
        + QStringLiteral("0 as kind, cast(null as varchar(128)) as list from [USUARIOS_PRIN] u where u.anul is null "
                         "union all ")
        + who
        + QStringLiteral("1, p.acti_pcu from [USUARIOS_PRIN] u join [PROCESOS_USUA] p "
                         "on upper(p.usua_pcu) = upper(u.usua_usu) "
                         "where u.anul is null and upper(p.proc_pcu) = upper(%1) union all ")
              .arg(process)
        + who
        + QStringLiteral("2, a.acti_pcv from [USUARIOS_PRIN] u join [PROCESOS_AVIS] a on a.usua_rgt = u.usua_rgt "
                         "where u.anul is null and upper(a.proc_pcv) = upper(%1) "
                         "order by 1, 4, 2, 3, 5")
              .arg(process));
    QTreeWidgetItem* lastCadm = nullptr;
    QTreeWidgetItem* lastActi = nullptr;
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const int kind = rs.field(4).toInt();
        if (kind == 0) {
            const QString icon = rs.text(0) == QLatin1String("U") ? QStringLiteral("Usuario") : QStringLiteral("Grupo");
            // Column 0 differs between the lists, the code here and the key in the alert list.
            // writeAll() reads it back from there to identify the user or group.
            lastCadm = Agre_lvw(cadm_, {rs.text(2), rs.text(3), QString(), QString()});
            lastActi = Agre_lvw(acti_, {rs.field(1).toString(), rs.text(3), QString(), QString()});
            Icsm_lvw(lastCadm, icon);
            Icsm_lvw(lastActi, icon);
            continue;
        }
        // The list text goes to the row made last. The check covers a record that arrives before
        // any row was made.
        QTreeWidgetItem* row = kind == 1 ? lastCadm : lastActi;
        if (!row)
            continue;
        row->setText(ListColumn, rs.isNull(5) ? QString() : rs.text(5));
        showList(row);
    }
}

void FrmACCE::readProcess()
{
    const Recordset rs = Abre_rst(QStringLiteral("select nota_pcs, nota_pcs_rtfs, proc_pcs_cntr, proc_pcs_inic, "
                                                 "proc_pcs_fina from [PROCESOS_PRIN] where proc_pcs = ")
                                  + Lite_txt(orig_->text()));
    const bool found = rs.isOpen() && !rs.eof();
    // A missing process, a failed query and a null field all read as an empty text, so a process
    // not stored yet opens with empty boxes.
    auto value = [&](int i) { return found && !rs.isNull(i) ? rs.text(i) : QString(); };
    // The formatted notes win; the plain ones serve when no formatted text is stored.
    if (!value(1).isEmpty())
        setRichText(nota_, value(1));
    else
        nota_->setPlainText(value(0));
    cntr_->setPlainText(value(2));
    inic_->setPlainText(value(3));
    fina_->setPlainText(value(4));
    // These copies keep the statements as read. unfit() compares them with the boxes to refuse a
    // change below level 9, and writeAll() to log what was changed.
    storedInic_ = value(3);
    storedFina_ = value(4);
}

void FrmACCE::fillGrid() { grid_->fill(target_, orig_->text(), Cods_cbx(usua_)); }

void FrmACCE::listButton(QTreeWidget* lvw, const QString& word)
{
    // Granting writes the list anew from the headings, for example "Nuevo,Aceptar," for two action
    // columns, rather than adding to the old text. Prohibiting leaves it empty. Any other word
    // does nothing.
    const bool grant = word == Act::Autorizar;
    if (!grant && word != Act::Prohibir)
        return;
    for (QTreeWidgetItem* row : lvw->selectedItems()) {
        QString granted;
        if (grant)
            for (int c = FirstAction; c < lvw->columnCount(); ++c)
                granted += lvw->headerItem()->text(c) + QLatin1Char(',');
        row->setText(ListColumn, granted);
        showList(row);
    }
}

void FrmACCE::headingClick(QTreeWidget* lvw, int column)
{
    if (column < FirstAction)
        return;
    const QString word = lvw->headerItem()->text(column);
    for (QTreeWidgetItem* row : lvw->selectedItems()) {
        const QString granted = row->text(ListColumn);
        // Whole words: toggling "Existencias" must not cut "PegarExistencias" short.
        const bool holds = grants(granted.toUpper(), word.toUpper());
        // With "Nuevo,Aceptar," a click on Nuevo leaves "Aceptar,", and a second click gives
        // "Aceptar,Nuevo,". Each selected row toggles by its own state, so a mixed selection stays
        // mixed.
        row->setText(ListColumn, holds ? withoutWord(granted, word) : granted + word + QLatin1Char(','));
        showList(row);
    }
}

// Returns the first reason against saving, or an empty text when there is none. It runs before
// Grab_exc(), so a refusal writes nothing and leaves the window open with its contents.
QString FrmACCE::unfit() const
{
    if (const int width = Long_col(QStringLiteral("PROCESOS_PRIN"), QStringLiteral("proc_pcs"));
        orig_->text().size() > width)
        return QStringLiteral("El Código del Proceso Excede los %1 Caracteres, No se Puede Grabar !!").arg(width);
    const int listWidth = Long_col(QStringLiteral("PROCESOS_USUA"), QStringLiteral("acti_pcu"));
    for (QTreeWidget* l : {cadm_, acti_})
        for (int r = 0; r < l->topLevelItemCount(); ++r)
            if (l->topLevelItem(r)->text(ListColumn).size() > listWidth)
                return QStringLiteral("La Lista de Acciones de %1 Excede los %2 Caracteres, No se Puede Grabar !!")
                    .arg(l->topLevelItem(r)->text(1), QString::number(listWidth));
    // Both sides are normalised, so a difference that Norm_txt() removes does not count as a
    // change. This repeats at saving time what the read-only boxes set by activate() enforce while
    // typing.
    if (!highestLevel()
        && (Norm_txt(inic_->toPlainText()) != Norm_txt(storedInic_)
            || Norm_txt(fina_->toPlainText()) != Norm_txt(storedFina_)))
        return QStringLiteral("Sólo el Nivel de Acceso 9 Puede Modificar los Procesos Inicial y Final !!");
    // Overrides belong to a user or group: without one chosen they have nowhere to go.
    if (Codi_cbx(usua_).isEmpty() && grid_->hasOverrides())
        return QStringLiteral("Indique el Usuario o Grupo de la Situación de Objetos !!");
    return grid_->unfit();
}

bool FrmACCE::Grab_acc()
{
    // Taking the focus away lets the box being edited finish its focus-out handling, and
    // processing events completes it, before unfit() looks at the values.
    Situacion()->setFocus(Qt::OtherFocusReason);
    ui().processEvents();
    if (const QString why = unfit(); !why.isEmpty()) {
        Mens_box(why, MB::Critical);
        return false;
    }
    // Everything of the process is rewritten together, or nothing is.
    const SaveResult saved = Grab_exc(this, process().toUpper(), [this] { return writeAll(); });
    if (saved == SaveResult::Failed || saved == SaveResult::Declined)
        Mens_fal();
    // Any result other than Committed keeps the window open, so the entries are still there for
    // another try.
    if (saved != SaveResult::Committed)
        return false;
    Cier_frm(CloseReason::Program);
    return true;
}

// Runs as the body of Grab_exc(). Every failed statement returns false at once, and the steps
// after it are not run.
bool FrmACCE::writeAll()
{
    const QString process = orig_->text();
    const QString p = Lite_txt(process);
    const QString code = Cods_cbx(usua_);
    // A process without a record first gets one holding just its code, so the update below serves
    // new and existing processes alike.
    if (Rspt_sql(QStringLiteral("select proc_pcs from [PROCESOS_PRIN] where proc_pcs = ") + p).isEmpty()
        && !Grab_sql(QStringLiteral("insert into [PROCESOS_PRIN] (proc_pcs) values (%1)").arg(p)))
        return false;
    const QString plain = plainText(nota_);
    const bool noNotes = plain.trimmed().isEmpty();
    // All values go into one arg() call, which fills the places in a single pass. A note
    // containing "%3" is therefore stored as typed, whereas chained calls would replace it with a
    // later value. Blank notes store Null as formatted text, so readProcess() falls back to the
    // plain one.
    if (!Grab_sql(QStringLiteral("update [PROCESOS_PRIN] set nota_pcs=%1, nota_pcs_rtfs=%2, proc_pcs_cntr=%3, "
                                 "proc_pcs_inic=%4, proc_pcs_fina=%5 where proc_pcs = %6")
                      .arg(Lite_txt(Norm_txt(plain, QStringLiteral("N"))),
                           noNotes ? QStringLiteral("Null") : Lite_txt(richText(nota_)), Lite_nrm(cntr_->toPlainText()),
                           Lite_nrm(inic_->toPlainText()), Lite_nrm(fina_->toPlainText()), p)))
        return false;
    // Each change of the statements that run inside the process's saves is logged.
    const struct {
        const char* label;
        QString before;
        QString after;
    } statements[] = {{"Inicial", Norm_txt(storedInic_), Norm_txt(inic_->toPlainText())},
                      {"Final", Norm_txt(storedFina_), Norm_txt(fina_->toPlainText())}};
    // Only a statement that differs after normalising is logged, with its new text. One that was
    // emptied is logged as "(Eliminado)".
    for (const auto& s : statements)
        if (s.before != s.after)
            Agre_trb(
                this, Act::Aceptar,
                QStringLiteral("%1 - %2: %3")
                    .arg(process, QLatin1String(s.label), s.after.isEmpty() ? QStringLiteral("(Eliminado)") : s.after));

    // The old rows go before the new ones are inserted, so nobody has to work out which rights
    // changed. The overrides are deleted just for the chosen code; those of other users stay.
    if (!Elim_sql(QStringLiteral("delete from [PROCESOS_USUA] where upper(proc_pcu) = upper(%1)").arg(p))
        || !ObjectGrid::deleteStored(process, code)
        || !Elim_sql(QStringLiteral("delete from [PROCESOS_AVIS] where upper(proc_pcv) = upper(%1)").arg(p)))
        return false;
    // Rights go by the code of the user or group, alerts by its key.
    const struct {
        QTreeWidget* list;
        const char* insert;
        QString (*who)(const QVariant&);
    } lists[] = {{cadm_, "insert into [PROCESOS_USUA] (proc_pcu, usua_pcu, acti_pcu) values (%1, %2, %3)",
                  [](const QVariant& v) { return Lite_txt(v.toString()); }},
                 {acti_, "insert into [PROCESOS_AVIS] (proc_pcv, usua_rgt, acti_pcv) values (%1, %2, %3)", &Lite_rgt}};
    for (const auto& l : lists)
        for (int r = 0; r < l.list->topLevelItemCount(); ++r) {
            const QTreeWidgetItem* row = l.list->topLevelItem(r);
            // A row with an empty list is not inserted: having no right or alert is stored as
            // having no record, and readRows() shows such a user with blank marks.
            if (!row->text(ListColumn).isEmpty()
                && !Grab_sql(
                    QString::fromLatin1(l.insert).arg(p, l.who(row->text(0)), Lite_txt(row->text(ListColumn)))))
                return false;
        }
    // The overrides come last, after deleteStored() has cleared those of the same process and
    // code, and their result is the result of the whole save.
    return grid_->writeOverrides(process, code);
}

} // namespace velmor
