/*
 * Shows an attention's parameters as a tree and edits the selected one in an editor chosen by its
 * kind, with a panel below for its evolution as a list or a chart. The values live in a
 * ParameterBook, not in the widgets: the book's reloaded signal rebuilds the tree, and its changed
 * signal refreshes a hidden grid of codes, kinds and values. An editor writes to the book when it
 * loses the focus, so a save or a toolbar action first commits the focused one. The book is looked
 * up on demand, and the first method to ask for it also connects its signals.
 */
#include "clinical/atentree.h"

#include "clinical/atenevolution.h"
#include "clinical/atenparameters.h"
#include "core/literals.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/actions.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

// Tree nodes and option rows both keep their code under this role, so the name on screen can
// change or repeat and the stored code is still found.
constexpr int CodeRole = Qt::UserRole;

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// The parent must have its layout before this call, because the frame is added to it directly. The
// frame starts hidden, and Edit_nod reveals it when a parameter of its kind is selected.
QGroupBox* editorFrame(QWidget* parent, const QString& name, const QString& caption)
{
    QGroupBox* frame = Fram_new(parent, name, caption);
    new QVBoxLayout(frame);
    parent->layout()->addWidget(frame);
    frame->hide();
    return frame;
}

} // namespace

// A book passed as shared is used for good; with null, book() searches for one through the form.
// The constructor itself does not ask for the book, so the section can be built before its page
// has joined the form.
AtenTree::AtenTree(QWidget* parent, ParameterBook* shared) : QWidget(parent), fixed_(shared)
{
    setObjectName(QStringLiteral("AtenTree"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QWidget(this);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(top);

    Estr_frm = Fram_new(top, QStringLiteral("Estr_frm"), QStringLiteral("Parámetros Actuales"));
    new QVBoxLayout(Estr_frm);
    row->addWidget(Estr_frm);
    Estr_bar = Evol_bar(Estr_frm, QStringLiteral("Estr_bar"), [this](const QString& word) { Acci_str(word); });
    Estr_tvw = Ctrl_new<QTreeWidget>(Estr_frm, QStringLiteral("Estr_tvw"));
    Estr_tvw->setHeaderHidden(true);
    Estr_tvw->installEventFilter(this);
    // editorLeft files a value under the code selected at that moment, so the old editor has to
    // write before the current node changes. A click on the tree moves the focus first and keeps
    // that order.
    connect(Estr_tvw, &QTreeWidget::currentItemChanged, this, [this] {
        Edit_nod();
        evolution();
    });
    connect(Estr_tvw, &QTreeWidget::itemDoubleClicked, this, [this] { evolution(); });

    auto* editors = new QWidget(top);
    new QVBoxLayout(editors);
    row->addWidget(editors);
    Estr_frm_text = editorFrame(editors, QStringLiteral("Estr_frm_text"), QStringLiteral("Texto"));
    Estr_trb_text = Ctrl_new<QLineEdit>(Estr_frm_text, QStringLiteral("Estr_trb_text"));
    Estr_trb_text->setMaxLength(Long_col(QStringLiteral("ATENCION_ESTA"), QStringLiteral("text_ats")));
    keepCase(Estr_trb_text);
    Estr_frm_nume = editorFrame(editors, QStringLiteral("Estr_frm_nume"), QStringLiteral("Valor"));
    Estr_trb_nume = Ctrl_new<QLineEdit>(Estr_frm_nume, QStringLiteral("Estr_trb_nume"));
    Estr_trb_nume->setMaxLength(12);
    Estr_trb_nume->setAlignment(Qt::AlignRight);
    Estr_frm_fech = editorFrame(editors, QStringLiteral("Estr_frm_fech"), QStringLiteral("Fecha"));
    Estr_trb_fech = Ctrl_new<QLineEdit>(Estr_frm_fech, QStringLiteral("Estr_trb_fech"));
    Estr_trb_fech->setMaxLength(int(DateShape.size()));
    Estr_frm_opci = editorFrame(editors, QStringLiteral("Estr_frm_opci"), QStringLiteral("Opciones"));
    Estr_lvw_opci = Ctrl_new<QTreeWidget>(Estr_frm_opci, QStringLiteral("Estr_lvw_opci"));
    Cols_lvw(Estr_lvw_opci, QStringLiteral("<Opciones") + blanks(155));
    Estr_frm_tabl = editorFrame(editors, QStringLiteral("Estr_frm_tabl"), QStringLiteral("Tabla"));
    Estt_cbx = Ctrl_new<QComboBox>(Estr_frm_tabl, QStringLiteral("Estt_cbx"));
    // The same five editors are listed in setEditable and eventFilter. One for a new kind has to
    // join all three lists, the map in Edit_nod and the branches of editorLeft, or its value would
    // not reach the book.
    for (QWidget* editor : QList<QWidget*>{Estr_trb_text, Estr_trb_nume, Estr_trb_fech, Estr_lvw_opci, Estt_cbx})
        editor->installEventFilter(this);

    // One row per parameter in the book's order: code, kind, value. fill writes the rows and
    // showValue keeps the third column current.
    Estr_hoj = Hide_box<QTableWidget>(this, QStringLiteral("Estr_hoj"));
    Form_hoj(Estr_hoj, QStringLiteral("Estad.|Tipo|Valor") + blanks(44));

    Evol_frm_estr = Fram_new(this, QStringLiteral("Evol_frm_estr"), QStringLiteral("Evolución"));
    new QVBoxLayout(Evol_frm_estr);
    layout->addWidget(Evol_frm_estr);
    Evol_lvw_estr = Ctrl_new<QTreeWidget>(Evol_frm_estr, QStringLiteral("Evol_lvw_estr"));
    Cols_lvw(Evol_lvw_estr, QStringLiteral("|<Fecha") + blanks(11) + QStringLiteral("|<Detalle") + blanks(121)
                                + QStringLiteral("|<Prof.") + blanks(1));
    Evol_lvw_estr->installEventFilter(this);
    connect(Evol_lvw_estr, &QTreeWidget::itemDoubleClicked, this, [this] { Evol_abr(Evol_lvw_estr); });
    // The chart shares the frame with the list. evolution() hands Evol_est the list, while
    // Acci_str hands it the chart.
    Evol_chr_estr = new EvolutionChart(Evol_frm_estr, QStringLiteral("Evol_chr_estr"));
    Evol_frm_estr->layout()->addWidget(Evol_chr_estr);
    Evol_chr_estr->hide();
    Evol_frm_estr->hide();
}

void AtenTree::loadAttention(const AttentionContext& context)
{
    // Kept because evolution() needs the patient's code long after the context is gone.
    patient_ = context.patientCode;
    book()->load(context);
}

void AtenTree::clearAttention()
{
    patient_.clear();
    book()->clear();
}

void AtenTree::setEditable(bool editable)
{
    // The tree itself stays enabled, so a read-only attention can still be walked through node by
    // node; Enter then finds no enabled editor and leaves the focus in the tree.
    for (QWidget* editor : QList<QWidget*>{Estr_trb_text, Estr_trb_nume, Estr_trb_fech, Estr_lvw_opci, Estt_cbx})
        editor->setEnabled(editable);
}

// The book's answer is passed on as it stands; the form takes a text that is not empty as a
// refusal.
QString AtenTree::checkAttention(const AttentionContext&) const { return book()->check(); }

bool AtenTree::saveAttention(const AttentionContext& context)
{
    commitEditor();
    return book()->save(context);
}

// The editor that holds the focus writes its value back before the tree acts or the save runs.
void AtenTree::commitEditor()
{
    // The focus may also be in a child that edits no value; editorLeft drops out for those without
    // writing.
    QWidget* f = QApplication::focusWidget();
    if (f && f != Estr_tvw && isAncestorOf(f))
        editorLeft(f);
}

bool AtenTree::deleteAttention(const AttentionContext& context) { return book()->remove(context); }

void AtenTree::fill()
{
    // Tree signals stay blocked until the method returns, otherwise clearing and refilling would
    // run Edit_nod and evolution() on a half-built tree. No node is selected afterwards, which is
    // why the editor frames are hidden as well.
    Estr_tvw->hide();
    const QSignalBlocker quiet(Estr_tvw);
    Estr_tvw->clear();
    Estr_hoj->setRowCount(0);
    // Holds the nodes placed so far, by code. If the book gives A, then B under A, then C under D,
    // then D with no parent, B hangs from A while C and D both stand at the root.
    QMap<QString, QTreeWidgetItem*> nodes;
    for (const AttentionParameter& p : book()->parameters()) {
        // A parent that is cancelled, missing or placed later cannot hold it: it stands at the root.
        QTreeWidgetItem* parent = nodes.value(p.parent);
        auto* node = parent ? new QTreeWidgetItem(parent, {p.name}) : new QTreeWidgetItem(Estr_tvw, {p.name});
        node->setData(0, CodeRole, p.code);
        if (p.highlighted) {
            QFont f = node->font(0);
            f.setBold(true);
            node->setFont(0, f);
        }
        nodes.insert(p.code, node);
        const int r = Estr_hoj->rowCount();
        Estr_hoj->insertRow(r);
        Estr_hoj->setItem(r, 0, new QTableWidgetItem(p.code));
        Estr_hoj->setItem(r, 1, new QTableWidgetItem(p.kind));
        Estr_hoj->setItem(r, 2, new QTableWidgetItem(book()->value(p.code)));
    }
    Estr_tvw->expandAll();
    for (QGroupBox* f : {Estr_frm_text, Estr_frm_nume, Estr_frm_fech, Estr_frm_opci, Estr_frm_tabl})
        f->hide();
    Estr_tvw->show();
}

void AtenTree::showValue(const QString& code)
{
    // The tree shows names, not values, so a change touches the grid alone. A code without a row
    // is passed over.
    for (int r = 0; r < Estr_hoj->rowCount(); ++r)
        if (Estr_hoj->item(r, 0)->text() == code)
            Estr_hoj->item(r, 2)->setText(book()->value(code));
}

QString AtenTree::selectedCode() const
{
    const QTreeWidgetItem* node = Estr_tvw->currentItem();
    return node ? node->data(0, CodeRole).toString() : QString();
}

QString AtenTree::selectedKind() const
{
    // An unknown code gives an empty kind, which matches no frame in Edit_nod and fails the test
    // for N in Acci_str.
    const AttentionParameter* p = book()->parameter(selectedCode());
    return p ? p->kind : QString();
}

void AtenTree::Edit_nod()
{
    const QString code = selectedCode();
    const QString kind = selectedKind();
    // T is free text, N a number, F a date, O a list of options to tick and C a choice from a
    // combo. Any other kind hides all five frames and ends the method below.
    const QMap<QString, QGroupBox*> frames{{QStringLiteral("T"), Estr_frm_text},
                                           {QStringLiteral("N"), Estr_frm_nume},
                                           {QStringLiteral("F"), Estr_frm_fech},
                                           {QStringLiteral("O"), Estr_frm_opci},
                                           {QStringLiteral("C"), Estr_frm_tabl}};
    for (auto it = frames.cbegin(); it != frames.cend(); ++it)
        it.value()->setVisible(it.key() == kind);
    QGroupBox* frame = frames.value(kind);
    if (!frame)
        return;
    const QString value = book()->value(code);
    const QString name = Estr_tvw->currentItem()->text(0);
    if (kind != QLatin1String("C"))
        frame->setTitle(name);
    if (kind == QLatin1String("T"))
        Estr_trb_text->setText(value);
    else if (kind == QLatin1String("N"))
        Estr_trb_nume->setText(value);
    else if (kind == QLatin1String("F"))
        Estr_trb_fech->setText(value);
    else if (kind == QLatin1String("O")) {
        Estr_lvw_opci->clear();
        // The value of an O parameter is a list of quoted codes. quotedCodes here and quoteCodes
        // in editorLeft are the two halves of one format and have to change together.
        const QStringList chosen = quotedCodes(value);
        for (const ParameterOption& o : Opci_lst(code, false)) {
            auto* item = new QTreeWidgetItem(Estr_lvw_opci, {o.name});
            item->setData(0, CodeRole, o.code);
            item->setCheckState(0, chosen.contains(o.code) ? Qt::Checked : Qt::Unchecked);
        }
    } else {
        Llen_cbx(Estt_cbx,
                 QStringLiteral("select opci_eho,nomb_eho from [ESTADIST_OPCI] where [ESTADIST_OPCI].anul is Null and "
                                "[ESTADIST_OPCI].esta_eho=")
                     + Lite_txt(code) + QStringLiteral(" order by [ESTADIST_OPCI].nomb_eho"),
                 value, QStringLiteral("<NINGUNO>"));
    }
}

// An editor that loses the focus writes the selected node's value.
void AtenTree::editorLeft(QWidget* editor)
{
    // Without the visibility test, an editor whose frame Edit_nod has just hidden could write its
    // leftover text over the value of the newly selected node. With no node selected there is no
    // code to write under.
    const QString code = selectedCode();
    if (code.isEmpty() || !editor->isVisibleTo(this))
        return;
    QString value;
    if (editor == Estr_trb_text) {
        value = Norm_txt(Estr_trb_text->text(), QStringLiteral("xxNxx"));
    } else if (editor == Estr_trb_nume) {
        // A text that is no number written whole stays as typed and is told; held so, it stops the save.
        LineField box(Estr_trb_nume);
        if (const std::optional<Decimal> number = Valr_box(box, Estr_tvw->currentItem()->text(0), -1))
            Estr_trb_nume->setText(number->normalized().toString(QLatin1Char(','), -1));
        value = Estr_trb_nume->text();
    } else if (editor == Estr_trb_fech) {
        // Unlike a bad number, a text that fails as a date is cleared, and the book then receives
        // the empty text.
        LineField box(Estr_trb_fech);
        if (!Vali_fch(box, QString()))
            Estr_trb_fech->clear();
        value = Estr_trb_fech->text();
    } else if (editor == Estr_lvw_opci) {
        QStringList codes;
        for (int i = 0; i < Estr_lvw_opci->topLevelItemCount(); ++i)
            if (Estr_lvw_opci->topLevelItem(i)->checkState(0) == Qt::Checked)
                codes.append(Estr_lvw_opci->topLevelItem(i)->data(0, CodeRole).toString());
        value = quoteCodes(codes);
    } else if (editor == Estt_cbx) {
        value = Codi_cbx(Estt_cbx).text();
    } else {
        return;
    }
    book()->setValue(code, value);
}

void AtenTree::evolution()
{
    if (Estr_tvw->topLevelItemCount() > 0)
        Evol_est(Evol_frm_estr, Evol_lvw_estr, evolutionPatient(this, patient_), selectedCode());
}

bool AtenTree::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && watched != Estr_tvw && watched != Evol_lvw_estr) {
        editorLeft(static_cast<QWidget*>(watched));
    } else if (e->type() == QEvent::KeyPress && watched == Estr_tvw) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Testing the typed text accepts the plus sign from the main keys and the keypad alike.
        // Returning true keeps the tree's own expanding on plus from acting too.
        if (k->text() == QLatin1String("+")) {
            evolution();
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter goes from the node to its editor. The frame is tested because Edit_nod shows
            // and hides frames, at most one at a time, so the first hit is the right one.
            for (QWidget* editor :
                 QList<QWidget*>{Estr_trb_text, Estr_trb_nume, Estr_trb_fech, Estr_lvw_opci, Estt_cbx})
                if (editor->parentWidget()->isVisibleTo(this) && editor->isEnabled()) {
                    editor->setFocus(Qt::OtherFocusReason);
                    if (auto* box = qobject_cast<QLineEdit*>(editor))
                        box->selectAll();
                    break;
                }
            return true;
        }
    } else if (e->type() == QEvent::KeyPress && watched == Evol_lvw_estr) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Evol_abr(Evol_lvw_estr);
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

bool AtenTree::Evol_cie()
{
    // The result tells the form whether there was anything to fold, so Esc is swallowed just in
    // that case.
    if (Evol_frm_estr->isHidden())
        return false;
    Evol_frm_estr->hide();
    return true;
}

void AtenTree::Acci_str(const QString& word)
{
    // A shortcut can arrive with the focus still in an editor; its value has to be in the book
    // before the evolution is read.
    commitEditor();
    Estr_tvw->setFocus(Qt::OtherFocusReason);
    if (Estr_tvw->topLevelItemCount() == 0)
        return;
    if (word == Act::Ver) {
        // isHidden gives the panel's own state, where isVisible would also be false when a parent
        // is not on screen. An open panel takes height from the text and option frames: at 15
        // twips to the pixel, 3690 twips (246 pixels) become 1695 (113 pixels).
        Evol_frm_estr->setVisible(Evol_frm_estr->isHidden());
        const bool open = !Evol_frm_estr->isHidden();
        Estr_frm_text->setFixedHeight(twipsToPx(open ? 1695 : 3690));
        Estr_trb_text->setFixedHeight(twipsToPx(open ? 1380 : 3330));
        Estr_frm_opci->setFixedHeight(twipsToPx(open ? 1695 : 3690));
        Estr_lvw_opci->setFixedHeight(twipsToPx(open ? 1380 : 3375));
        evolution();
    } else if (word == Graficar && selectedKind() == QLatin1String("N")) {
        Evol_est(Evol_frm_estr, Evol_chr_estr, evolutionPatient(this, patient_), selectedCode());
    }
}

} // namespace velmor

namespace velmor {

void AtenTree::showEvent(QShowEvent* e)
{
    // Called for its side effect: the first showing connects the signals and fills the tree even
    // if nothing has asked for the book yet.
    book();
    QWidget::showEvent(e);
}

// The book is found when first needed, once the section stands in its form: sections placed in
// their pages before the pages joined the form still share the form's one book.
ParameterBook* AtenTree::book() const
{
    ParameterBook* b = fixed_ ? fixed_ : ParameterBook::of(const_cast<AtenTree*>(this));
    if (b != book_) {
        // The lookup can give another book once the section stands in a different parent. The old
        // one is disconnected so that two books do not fill the same tree.
        auto* self = const_cast<AtenTree*>(this);
        if (book_)
            book_->disconnect(self);
        // Stored before fill() runs, because fill() calls book() again; with the old pointer still
        // in place that call would enter this branch once more and recurse.
        self->book_ = b;
        connect(b, &ParameterBook::reloaded, self, [self] { self->fill(); });
        connect(b, &ParameterBook::changed, self, [self](const QString& code) { self->showValue(code); });
        // A book that another section has already loaded may not signal again, so its parameters
        // are taken at once.
        if (!b->parameters().isEmpty())
            self->fill();
    }
    return book_;
}

} // namespace velmor
