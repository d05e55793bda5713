// The document form's section: applications, related documents and vouchers.
#include "documents/docform/geneapplications.h"

#include "core/literals.h"
#include "core/masks.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "documents/docform/FrmGENE.h"
#include "documents/docform/genearticles.h"
#include "documents/docform/geneduedates.h"
#include "documents/docform/logic/applicationlines.h"
#include "documents/docform/logic/articlelines.h"
#include "documents/docform/logic/documentarea.h"
#include "documents/docform/logic/documentcolumns.h"
#include "documents/docform/logic/documentposting.h"
#include "documents/docform/logic/pricing.h"
#include "documents/docform/recordopening.h"
#include "documents/masters/doctypelookups.h"
#include "framework/actions.h"
#include "framework/activity.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/exchange.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/panels.h"
#include "framework/progress.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace velmor {

namespace {

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// A plain substring test: the word may match anywhere in the comma-separated list.
// "PegarExistencias" is not found in a list that holds just "Pegar,", so the longer word has to be
// listed by itself where it must be held back. An empty word counts as contained.
bool editingWord(const QString& word, const QString& list) { return list.contains(word); }

// The numeric reading of a key box: 0 for an empty or non-numeric text.
int keyOf(const QString& text) { return static_cast<int>(Valr_dbl(text).toLongLong()); }

// The panels' amount boxes, their captions and the columns that store them.
struct PanelAmount {
    // Position of the box in the panel's field vector, which is also the number in the box's name:
    // 6 stands for Apli_dat(6).
    int index;
    const char* caption;
    const char* table;
    const char* column;
};
// Both sides of an application go to one column, so a debit and a credit are held to the same
// number of decimals.
const PanelAmount ApplicationAmounts[] = {{6, "Debe", "COMPRELA_VENC", "impo_cow"},
                                          {7, "Haber", "COMPRELA_VENC", "impo_cow"}};
const PanelAmount RelationAmounts[] = {{5, "Imp. Base", "COMPRELA_PRIN", "impo_cor_base"},
                                       {6, "Imp. Determ.", "COMPRELA_PRIN", "impo_cor_dete"}};

// A panel's amount box read whole for its column (a blank reads 0): a text that is no number, or
// holds more decimals than the column, stays as typed and is told.
template <size_t N>
std::optional<Decimal> panelAmount(const QVector<QLineEdit*>& d, int index, const PanelAmount (&amounts)[N])
{
    // The index is looked up in the table rather than used as a position: box 6 is the first
    // application amount but the second relation amount.
    for (const PanelAmount& a : amounts)
        if (a.index == index) {
            LineField field(d[index]);
            return Valr_col(field, QString::fromUtf8(a.caption), QLatin1String(a.table), QLatin1String(a.column));
        }
    // An index outside the table is a programming error and ends the program. Callers pass 6 or 7
    // with the application table and 5 or 6 with the relation table.
    qFatal("no amount box %d", index);
}

// The panel's amount boxes read whole; any that does not read adds no line.
template <size_t N>
bool amountsRead(const QVector<QLineEdit*>& d, const PanelAmount (&amounts)[N])
{
    // Stops at the first box that does not read, so the user is told of one problem at a time. The
    // accept methods call this before their write step, which is what lets that step dereference
    // panelAmount without testing it again.
    for (const PanelAmount& a : amounts)
        if (!panelAmount(d, a.index, amounts))
            return false;
    return true;
}

} // namespace

DocumentSection* Gene_apli(FrmGENE& form) { return new GeneApplications(form); }

// Builds three panels of the same shape: applications on detail page 1, related documents and
// vouchers on page 0. Each Family carries its own command, search, leave and accept callbacks, so
// build, eventFilter, openPanel, acceptLine and closePanel serve the three alike. The prefix must
// be set before build, which names the controls from it; the callbacks are looked up when a signal
// or event fires.
GeneApplications::GeneApplications(FrmGENE& form) : DocumentSection(form)
{
    apli_.prefix = QStringLiteral("Apli");
    apli_.command = [this](const QString& w) { Apli_cmd(w); };
    apli_.search = [this](int i) { Apli_bus(i); };
    apli_.leave = [this](int i) { Apli_ing(i); };
    apli_.accept = [this] { Apli_ace(); };
    // The numbers are field positions, equal to the list's columns. Position 3 has no label and so
    // becomes a hidden box, filled by Apli_ing with the entity. Positions 9 to 11 have no box at
    // all: they are the two pending amounts and the key, which Apli_ace adds when it writes the
    // line.
    build(apli_, form.Detalle_page(1), QStringLiteral("Apli_frm_comp"),
          QStringLiteral("Detalle de Comprobantes Aplicados"), QString::fromUtf8(doccolumns::headings("Apli_lvw")),
          {Act::Nuevo, Act::Abrir, Act::Eliminar, Act::Sep, Act::Pegar, Act::Sep, Act::VerComprobante, Act::Sep,
           Act::GuardarExcel, Act::PegarExcel},
          {{0, QStringLiteral("Tipo")},
           {1, QStringLiteral("Punto")},
           {2, QStringLiteral("Número")},
           {3, QString()},
           {4, QStringLiteral("Cuota")},
           {5, QStringLiteral("Vencimiento")},
           {6, QStringLiteral("Debe")},
           {7, QStringLiteral("Haber")},
           {8, QStringLiteral("Observaciones")},
           {12, QStringLiteral("Mon.")},
           {13, QStringLiteral("Paridad")}},
          ApliCol::Count);

    // Totals and adjustment account, under the applications list.
    auto* lower = new QHBoxLayout;
    apli_.frame->layout()->addItem(lower);
    QGroupBox* totals = Fram_new(apli_.frame, QStringLiteral("Apli_frm_tota"), QStringLiteral("Totales"));
    auto* tl = new QHBoxLayout(totals);
    // Makes one captioned, right-aligned total. The three are read-only because Apli_rec computes
    // them from the list each time it changes through this panel.
    const auto total = [&](const QString& name, const QString& label) {
        tl->addWidget(new QLabel(label, totals));
        auto* box = Ctrl_new<QLineEdit>(totals, name);
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        return box;
    };
    Apli_trb_debe = total(QStringLiteral("Apli_trb_debe"), QStringLiteral("Debe :"));
    Apli_trb_habe = total(QStringLiteral("Apli_trb_habe"), QStringLiteral("Haber :"));
    Apli_trb_dife = total(QStringLiteral("Apli_trb_dife"), QStringLiteral("Difer.:"));
    lower->addWidget(totals, 2);
    QGroupBox* adjust =
        Fram_new(apli_.frame, QStringLiteral("Cuen_frm_ajus"), QStringLiteral("Cuenta Cont. de Ajuste"));
    auto* al = new QHBoxLayout(adjust);
    Cuen_trb_ajus = Ctrl_new<QLineEdit>(adjust, QStringLiteral("Cuen_trb_ajus"));
    Long_box(Cuen_trb_ajus, QStringLiteral("CUENTAS_PRIN"), QStringLiteral("cuen_cta"));
    Nomb_trb_ajus = Ctrl_new<QLineEdit>(adjust, QStringLiteral("Nomb_trb_ajus"));
    Nomb_trb_ajus->setEnabled(false);
    al->setStretch(1, 1);
    lower->addWidget(adjust, 1);
    // This box belongs to none of the three families, so eventFilter handles it in a branch of its
    // own.
    Cuen_trb_ajus->installEventFilter(this);
    form.setMasterLookup(Cuen_trb_ajus, QStringLiteral("FCA"), QStringLiteral("CUEN"));

    rela_.prefix = QStringLiteral("Rela");
    rela_.command = [this](const QString& w) { Rela_cmd(w); };
    rela_.search = [this](int i) { Rela_bus(i); };
    rela_.leave = [this](int i) { Rela_ing(i); };
    // A related document or a voucher changes the grid: the value detail is proposed again.
    rela_.accept = [this] {
        Rela_ace();
        // The explicit this is needed: inside the constructor the plain name form is the
        // parameter, which this lambda does not capture.
        Vaco_vac(this->form());
    };
    // The order of the pairs is the order on screen, while the number stays the list column: the
    // remarks (7) stand before the determined amount (6). Positions 8 and 9 are hidden boxes for
    // the found document's code and key, which Rela_ing fills and Rela_ace writes into the line.
    build(rela_, form.Detalle_page(0), QStringLiteral("ComR_frm"), QStringLiteral("Comprobantes Relacionados"),
          QString::fromUtf8(doccolumns::headings("Rela_lvw")),
          {Act::Nuevo, Act::Abrir, Act::Eliminar, Act::Sep, Act::VerComprobante, Act::Sep, Act::Pegar,
           Act::PegarExistencias},
          {{0, QStringLiteral("Tipo")},
           {1, QStringLiteral("Punto")},
           {2, QStringLiteral("Número")},
           {3, QStringLiteral("Entidad")},
           {4, QStringLiteral("Clasific.")},
           {5, QStringLiteral("Imp. Base")},
           {7, QStringLiteral("Observaciones")},
           {6, QStringLiteral("Imp. Determ.")},
           {8, QString()},
           {9, QString()}},
          RelaCol::Count);
    // The classification and the two amounts start hidden, boxes and columns alike, until
    // areaConfigured finds an area that uses them.
    for (int i : {4, 5, 6})
        rela_.frm[i]->hide();
    for (int c : {RelaCol::Clas, RelaCol::Base, RelaCol::Dete})
        rela_.lvw->setColumnHidden(c, true);

    vouc_.prefix = QStringLiteral("Vouc");
    vouc_.command = [this](const QString& w) { Vouc_cmd(w); };
    vouc_.search = [this](int i) { Vouc_bus(i); };
    vouc_.leave = [this](int i) { Vouc_ing(i); };
    vouc_.accept = [this] {
        Vouc_ace();
        Vaco_vac(this->form());
    };
    build(vouc_, form.Detalle_page(0), QStringLiteral("VouR_frm"), QStringLiteral("Vouchers"),
          QString::fromUtf8(doccolumns::headings("Vouc_lvw")),
          {Act::Nuevo, Act::Abrir, Act::Eliminar, Act::Sep, Act::VerComprobante},
          {{0, QStringLiteral("Tipo")},
           {1, QStringLiteral("Número")},
           {2, QStringLiteral("Observaciones")},
           {3, QString()},
           {4, QString()},
           {5, QString()}},
          VoucCol::Count);

    for (QAction* a : apli_.bar->actions())
        if (a->data().toString() == Act::Pegar)
            a->setToolTip(QStringLiteral("Pegar (Carga Asistida)"));
    for (QAction* a : rela_.bar->actions()) {
        if (a->data().toString() == Act::Pegar)
            a->setToolTip(QStringLiteral("Pegar (Carga Asistida)"));
        else if (a->data().toString() == Act::PegarExistencias)
            a->setToolTip(QStringLiteral("Pegar Limitado"));
    }
}

// Creates the frame, bar, list and entry panel of one family and connects them. The signal lambdas
// hold f by reference, so it must live as long as the section, as the members apli_, rela_ and
// vouc_ do; passing a local Family would leave the connections dangling.
void GeneApplications::build(Family& f, QWidget* page, const QString& frameName, const QString& caption,
                             const QString& spec, const QStringList& words, const QList<QPair<int, QString>>& fields,
                             int count)
{
    const QString& p = f.prefix;
    f.frame = Fram_new(page, frameName, caption);
    if (QLayout* l = page->layout())
        l->addWidget(f.frame);
    // The layout has to exist before the contents: the entry panel below, and the constructor's
    // row of totals, are added through f.frame->layout().
    new QVBoxLayout(f.frame);
    // The bar's Tag is the panel's action, set by the commands themselves.
    f.bar = Ctrl_new<QToolBar>(f.frame, p + QStringLiteral("_bar"));
    Arma_ico(f.bar, words);
    connect(f.bar, &QToolBar::actionTriggered, this, [&f](QAction* a) { f.command(a->data().toString()); });
    f.lvw = Ctrl_new<QTreeWidget>(f.frame, p + QStringLiteral("_lvw"));
    f.lvw->setSelectionMode(QAbstractItemView::ExtendedSelection);
    f.lvw->setRootIsDecorated(false);
    Cols_lvw(f.lvw, spec);
    f.lvw->installEventFilter(this);
    // Key presses reach the tree itself, but mouse events of an item view go to its viewport. Both
    // need the filter for eventFilter to see the keys and the double click.
    f.lvw->viewport()->installEventFilter(this);
    // Qt counts header sections from 0, while Orde_lvw is given 1 for the first column.
    connect(f.lvw->header(), &QHeaderView::sectionClicked, this, [&f](int section) { Orde_lvw(f.lvw, section + 1); });

    f.act = Fram_new(f.frame, p + QStringLiteral("_act"), QString());
    f.frame->layout()->addWidget(f.act);
    Grid grid(f.act);
    // One slot per list column, so a single index means the same box, frame and column throughout.
    // Slots without a field stay null, as do the frames of hidden boxes; code that walks these
    // vectors must skip them or stop before them.
    f.dat.fill(nullptr, count);
    f.frm.fill(nullptr, count);
    // Tab order: the visible boxes as listed in fields, then the accept and cancel buttons, then
    // the list. Hidden boxes are left out and take no grid column either.
    QList<QWidget*> order;
    int column = 0;
    for (const auto& entry : fields) {
        const int index = entry.first;
        const QString& label = entry.second;
        const QString name = QStringLiteral("%1_dat(%2)").arg(p).arg(index);
        // A field without a label only carries a value for the panel's own procedures.
        QLineEdit* box = nullptr;
        if (label.isEmpty()) {
            box = Hide_box(f.act, name);
        } else {
            f.frm[index] = grid.frame(QStringLiteral("%1_frm(%2)").arg(p).arg(index), label, {0, column++}, Lay::Stack);
            box = Ctrl_new<QLineEdit>(f.frm[index], name);
            order << box;
        }
        // Lets eventFilter get the field's position back from the box that received the event.
        box->setProperty("datIndex", index);
        box->installEventFilter(this);
        f.dat[index] = box;
        // textEdited fires for the user's typing but not for setText, so filling a box from code
        // starts no search.
        connect(box, &QLineEdit::textEdited, this, [&f, index] { f.search(index); });
    }
    f.ok = grid.add<QPushButton>(p + QStringLiteral("_acc_ok"), QStringLiteral(" V"), 0, column++);
    f.nok = grid.add<QPushButton>(p + QStringLiteral("_acc_nok"), QStringLiteral("X"), 0, column);
    order << f.ok << f.nok << f.lvw;
    Tabi_ord(order);
    f.act->hide();
    connect(f.ok, &QPushButton::clicked, this, [this, &f] { closePanel(f, true); });
    connect(f.nok, &QPushButton::clicked, this, [this, &f] { closePanel(f, false); });
}

// ---- the form's controls ----

QString GeneApplications::text(const QString& name) const { return Ctrl_txt(form(), name); }

// Writes to a control by name according to its kind: line edit, label, or combo box, where the
// value is selected. Any other kind, or a name the form does not have, is left alone without
// notice.
void GeneApplications::setText(const QString& name, const QString& value)
{
    QWidget* w = form().findChild<QWidget*>(name);
    if (auto* box = qobject_cast<QLineEdit*>(w))
        box->setText(value);
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(value);
    else if (auto* combo = qobject_cast<QComboBox*>(w))
        Sele_cbx(combo, value);
}

int GeneApplications::number(const QString& name) const { return keyOf(text(name)); }

// Looked up by name at each call, and null when the form has no such table.
QTableWidget* GeneApplications::grid() const
{
    return form().findChild<QTableWidget*>(QStringLiteral("Arti_hoj_comp"));
}

// Read from the form afresh on each call, since the user may change the header between two fields.
// The values are filled by position, so their order must follow the members of LineContext.
LineContext GeneApplications::context() const
{
    return LineContext{text(QStringLiteral("Sucu_fij")), number(QStringLiteral("Tcom_rgx")),
                       number(QStringLiteral("Enti_rgx")), text(QStringLiteral("Emis_trb"))};
}

// A line of the document type's default article (the adjustment of the applications, the
// withholding of the related documents), posted to the article's direct account.
ArticleRow GeneApplications::defaultLine(const Decimal& quantity, const Decimal& price) const
{
    // The default article comes from the header's own boxes, so the line follows the document type
    // shown at the moment of the call. Callers choose quantity and price: the adjustment uses
    // quantity 1 and the difference, the withholding quantity 0 and the summed amount.
    const int article = number(QStringLiteral("Argt_trb"));
    ArticleRow line;
    line.type = text(QStringLiteral("Tart_trb"));
    line.code = text(QStringLiteral("Arti_trb"));
    line.key = QString::number(article);
    line.name = text(QStringLiteral("Nomb_trb_arti"));
    line.quantity = quantity;
    line.price = price;
    line.account = Cuen_art(article, number(QStringLiteral("Merc_cbx")), number(QStringLiteral("Tcom_rgx")),
                            QStringLiteral("DIR"));
    return line;
}

// One key per line in list order, with 0 for a line whose cell holds no number. Repeated keys are
// kept.
QList<int> GeneApplications::listKeys(const Family& f, int column) const
{
    QList<int> keys;
    for (int i = 0; i < f.lvw->topLevelItemCount(); ++i)
        keys << keyOf(f.lvw->topLevelItem(i)->text(column));
    return keys;
}

void GeneApplications::check(QTreeWidgetItem* item)
{
    if (item)
        item->setCheckState(0, Qt::Checked);
}

bool GeneApplications::documentEditing(bool alsoIniciar) const
{
    // "Iniciar" is accepted for related documents and vouchers, whose commands pass true; the
    // applications' commands pass false.
    const QString list = alsoIniciar ? QStringLiteral("Nuevo,Abrir,Iniciar,") : QStringLiteral("Nuevo,Abrir,");
    return list.contains(form().action());
}

// ---- the section's hooks ----

void GeneApplications::areaConfigured()
{
    // Each code is sought with its trailing comma, so a longer code that merely begins with the
    // same letters does not match.
    const QString tabs = text(QStringLiteral("Pant_fij"));
    apli_.frame->setVisible(tabs.contains(QLatin1String("APL,")));
    const bool related = tabs.contains(QLatin1String("REL,"));
    rela_.frame->setVisible(related);
    vouc_.frame->setVisible(related);
    // The classification, base and determined amount belong to the RTC and RTV areas. The boxes
    // and the list columns are switched together, so the panel never offers a field whose column
    // is hidden.
    const bool withholding = QStringLiteral("RTC,RTV,").contains(text(QStringLiteral("Atcm_fij")));
    for (int i : {4, 5, 6})
        rela_.frm[i]->setVisible(withholding);
    for (int c : {RelaCol::Clas, RelaCol::Base, RelaCol::Dete})
        rela_.lvw->setColumnHidden(c, !withholding);
}

void GeneApplications::clearDocument()
{
    // An open panel is closed before the lists are emptied; otherwise it would stay open over a
    // line that no longer exists, with its bar locked and its list disabled.
    cancelPanel();
    for (Family* f : {&apli_, &rela_, &vouc_})
        f->lvw->clear();
    for (QLineEdit* box : {Apli_trb_debe, Apli_trb_habe, Apli_trb_dife, Cuen_trb_ajus, Nomb_trb_ajus})
        box->clear();
}

bool GeneApplications::cancelPanel()
{
    // Cancels at most one panel per call, in the order applications, related documents, vouchers,
    // and tells whether there was one. isHidden is the panel's own state, so a panel left open on
    // a tab that is not in front still counts, which isVisible would miss. The click runs the same
    // path as the user's cancel.
    for (Family* f : {&apli_, &rela_, &vouc_})
        if (!f->act->isHidden()) {
            f->nok->click();
            return true;
        }
    return false;
}

// ---- events ----

bool GeneApplications::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Cuen_trb_ajus) {
        if (event->type() == QEvent::FocusIn)
            Cuen_ajus_foc();
        else if (event->type() == QEvent::FocusOut) {
            // Focus lost to another window or to a popup is not leaving the field: the user comes
            // back to the same box. Without this test, switching programs would check a half-typed
            // account.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                Cuen_ajus_ing();
        }
        return false;
    }
    for (Family* f : {&apli_, &rela_, &vouc_}) {
        if (watched == f->lvw && event->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(event)->key();
            // These four keys are consumed here, so the tree does not act on them too; other keys
            // go on to it.
            if (k == Qt::Key_Insert || k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Delete) {
                listKey(*f, k);
                return true;
            }
            return false;
        }
        if (watched == f->lvw->viewport() && event->type() == QEvent::MouseButtonDblClick) {
            // Gives the column that holds the document key. Vouchers pass -1, meaning there is no
            // document to open from the list.
            doubleClick(*f, f == &apli_ ? ApliCol::Clave : (f == &rela_ ? RelaCol::Clave : -1));
            return true;
        }
        auto* box = qobject_cast<QLineEdit*>(watched);
        // The box may belong to the next family, so the search goes on instead of ending here.
        // What belongs to none of them reaches the base class.
        if (!box || !f->dat.contains(box))
            continue;
        const int index = box->property("datIndex").toInt();
        if (event->type() == QEvent::FocusIn) {
            Sele_txt(box);
            // The type's check hides the point for types not numbered per point: entering the
            // type again shows it until the type is checked anew.
            if (index == 0 && f != &vouc_ && f->frm[1])
                f->frm[1]->show();
        } else if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Hiding the panel while one of its boxes has the focus also sends FocusOut. The
            // isHidden test keeps that event from checking, and possibly complaining about, a
            // field of a panel that was just closed.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !f->act->isHidden())
                f->leave(index);
        }
        return false;
    }
    return DocumentSection::eventFilter(watched, event);
}

// eventFilter lets just four keys through, so the last branch stands for Return and Enter.
void GeneApplications::listKey(Family& f, int key)
{
    if (key == Qt::Key_Insert)
        f.command(Act::Nuevo);
    else if (key == Qt::Key_Delete)
        f.command(Act::Eliminar);
    else
        f.command(Act::Abrir);
}

void GeneApplications::doubleClick(Family& f, int keyColumn)
{
    if (f.lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    // Tested after the empty-list message, so an empty voucher list still answers a double click.
    if (keyColumn < 0)
        return;
    if (const QTreeWidgetItem* line = f.lvw->currentItem())
        Comp_abr(line->text(keyColumn));
}

// Opens the entry panel empty, or filled from the current line, or from the first line when none
// is current. The action is kept as the bar's tag, which acceptLine reads to choose between adding
// and rewriting. The bar is locked and the list disabled so that the current line cannot change
// under the panel. Boxes not named in fields keep their text: a new application leaves out 12 and
// 13 and so starts with the last currency and parity.
void GeneApplications::openPanel(Family& f, const QString& action, bool empty, const QList<int>& fields)
{
    setBarTag(f.bar, action);
    lockBar(f.bar, true);
    const QTreeWidgetItem* line = f.lvw->currentItem();
    if (!empty && !line && f.lvw->topLevelItemCount() > 0) {
        f.lvw->setCurrentItem(f.lvw->topLevelItem(0));
        line = f.lvw->currentItem();
    }
    for (int i : fields) {
        QLineEdit* box = f.dat.value(i);
        if (!box)
            continue;
        if (empty)
            box->clear();
        else if (line)
            box->setText(line->text(i));
    }
    f.act->show();
    f.lvw->setEnabled(false);
    f.dat[0]->setFocus(Qt::OtherFocusReason);
}

// Writes the panel's values into the list: "Nuevo" appends a line and makes it current, any other
// mode rewrites the current one. The texts must already be in columns, because a new line also
// clears the boxes they came from.
void GeneApplications::putLine(Family& f, const QString& mode, const QStringList& columns, qsizetype emptied)
{
    QTreeWidgetItem* line = nullptr;
    if (mode == Act::Nuevo) {
        line = new QTreeWidgetItem(f.lvw);
        line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
        line->setCheckState(0, Qt::Unchecked);
        f.lvw->setCurrentItem(line);
        // A negative count clears every box, which requires a box in each slot. The applications
        // pass 9, which keeps 12 and 13 and also stops before slots 9 to 11, whose pointers are
        // null.
        const qsizetype n = emptied < 0 ? f.dat.size() : std::min(emptied, f.dat.size());
        for (qsizetype i = 0; i < n; ++i)
            f.dat[i]->clear();
    } else {
        line = f.lvw->currentItem();
    }
    // Rewriting without a current line does nothing.
    if (!line)
        return;
    // What the panel wrote is the line's value now, not the exact one it was loaded with.
    for (int i = 0; i < f.dat.size(); ++i) {
        line->setText(i, columns.value(i));
        line->setData(i, CellRole::Value, QVariant());
    }
    // Becoming current also selects the line. It is deselected because "Eliminar" deletes the
    // selected lines, and a line just entered should not go with them.
    if (mode == Act::Nuevo)
        line->setSelected(false);
}

// The accept shared by the three panels. A required box left empty ends it without a message,
// before anything is written. Then write stores the line, check ticks it, and after rebuilds what
// depends on the list.
void GeneApplications::acceptLine(Family& f, const QList<int>& required,
                                  const std::function<void(const QString&)>& write, const std::function<void()>& after)
{
    const QString action = barTag(f.bar);
    for (int i : required)
        if (Vaci_val(f.dat[i]->text()))
            return;
    if (!QStringLiteral("Nuevo,Abrir,").contains(action))
        return;
    Relo_cur(true);
    // The next entry starts at the first field; after editing, the focus returns to the list.
    // closePanel has enabled the list by then, which matters because a disabled widget takes no
    // focus.
    if (action == Act::Nuevo)
        f.dat[0]->setFocus(Qt::OtherFocusReason);
    else
        f.lvw->setFocus(Qt::OtherFocusReason);
    // The order counts: write makes a new line current, so check ticks the very line just written,
    // and after reads the whole list and must find that line in it.
    write(action);
    check(f.lvw->currentItem());
    after();
    // "Nuevo" keeps the panel open for the next line.
    f.act->setVisible(!f.act->isHidden() && action == Act::Nuevo);
    // The bar stays locked while the panel stays open for another new line, and is freed once an
    // edited line is written.
    lockBar(f.bar, action == Act::Nuevo);
    Relo_cur(false);
}

// Both buttons end here. Accepting runs the family's own accept and then recalculates the totals,
// so an accept need not do it itself; Vouc_ace relies on that. The tag is left as it is on that
// path, because after "Nuevo" the panel goes on with the same action. Cancelling clears the tag,
// hides the panel and frees the bar.
void GeneApplications::closePanel(Family& f, bool accept)
{
    f.lvw->setEnabled(true);
    if (accept) {
        f.accept();
        form().Tota_cal(QStringLiteral("N"));
        return;
    }
    setBarTag(f.bar, QString());
    f.act->hide();
    lockBar(f.bar, false);
}

void GeneApplications::Apli_pnl(bool accept) { closePanel(apli_, accept); }
void GeneApplications::Rela_pnl(bool accept) { closePanel(rela_, accept); }
void GeneApplications::Vouc_pnl(bool accept) { closePanel(vouc_, accept); }

// ---- applications ----

void GeneApplications::Apli_cmd(const QString& action)
{
    // Words missing from this list, such as viewing an applied document or exporting the list, run
    // whatever the form's action is.
    if (editingWord(action, QStringLiteral("Nuevo,Insertar,Abrir,Eliminar,Pegar,")) && !documentEditing(false))
        return;
    QTreeWidget* list = apli_.lvw;
    if (action == Act::Nuevo) {
        openPanel(apli_, action, true, {0, 1, 2, 3, 4, 5, 6, 7, 8});
        for (int i = 0; i <= 8; ++i)
            Colr_fnd(apli_.dat[i], normalColor());
        return;
    }
    if (action == Act::Pegar) {
        Apli_peg();
        return;
    }
    if (action == Act::PegarExcel) {
        Impo_lvw(list);
        form().Tota_cal(QStringLiteral("N"));
        return;
    }
    // The commands from here on work on existing lines, so an empty list is answered once for all
    // of them.
    if (list->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (action == Act::Abrir) {
        openPanel(apli_, action, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 13});
        for (int i = 1; i <= 8; ++i)
            Colr_fnd(apli_.dat[i], normalColor());
        if (const QTreeWidgetItem* line = list->currentItem()) {
            // The pending amounts have columns but no boxes. They travel in the Tag property of
            // the two amount boxes, and Apli_ace puts them back into the line; without this an
            // edited line would lose them.
            apli_.dat[6]->setProperty("Tag", line->text(ApliCol::PendDebe));
            apli_.dat[7]->setProperty("Tag", line->text(ApliCol::PendHabe));
        }
    } else if (action == Act::Eliminar) {
        // Runs from the last line up, since removing one moves those below it. takeTopLevelItem
        // hands the item over, so it has to be deleted here.
        for (int i = list->topLevelItemCount() - 1; i >= 0; --i)
            if (list->topLevelItem(i)->isSelected())
                delete list->takeTopLevelItem(i);
        // Comes before the total, because it may replace the adjustment line in the article grid.
        Apli_rec();
        form().Tota_cal(QStringLiteral("N"));
    } else if (action == Act::GuardarExcel) {
        Expo_lvw(list, text(QStringLiteral("Txxx_cbx")));
    } else if (action == Act::VerComprobante) {
        Apli_ver();
    }
}

// Replaces the whole list with the pending documents found for the entity and type in the header,
// adds the document being entered where its area has values, and then refreshes the adjustment and
// the totals.
void GeneApplications::Apli_peg()
{
    setBarTag(apli_.bar, Act::Pegar);
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RIS"));
    apli_.lvw->clear();
    LineContext ctx = context();
    // The search uses the branch of the start parameters instead of the one on the form. ctx is a
    // copy, so the form keeps its own.
    ctx.branch = inicio().Sucu_par;
    const QString mask = inicio().Fevl_par;
    // The qualifier is needed: inside the class, the member Apli_peg hides the free function of
    // the same name that fetches the lines.
    for (const QStringList& line : velmor::Apli_peg(ctx, mask))
        Apli_ren(Act::Nuevo, line);
    const Decimal total = Valr_mon(text(QStringLiteral("Tota_trb")));
    // The document being entered is offered as a line of its own list just when it has a total and
    // its area has the values tab.
    if (!total.isZero() && text(QStringLiteral("Pant_fij")).contains(QLatin1String("VAL,"))) {
        OwnDocument own;
        own.type = text(QStringLiteral("Txxx_cbx"));
        own.point = text(QStringLiteral("Emis_trb"));
        own.number = text(QStringLiteral("Nume_trb"));
        own.date = Fech_doc(form(), QDate());
        own.total = total;
        own.sign = number(QStringLiteral("Ccte_trb"));
        own.currency = text(QStringLiteral("Mone_cbx"));
        own.parity = text(QStringLiteral("Pari_trb"));
        Apli_ren(Act::Nuevo, Apli_own(own, mask));
    }
    Apli_rec();
    Acti_vnt(QStringLiteral("F"), QString());
    form().Tota_cal(QStringLiteral("N"));
}

void GeneApplications::Apli_ren(const QString& mode, const QStringList& c)
{
    const QString mask = inicio().Fevl_par;
    QStringList shown;
    // A short row reads as empty text in the columns it lacks, so each line is written over its
    // full width.
    for (int i = 0; i < ApliCol::Count; ++i) {
        const QString v = c.value(i);
        const bool amount =
            i == ApliCol::Debe || i == ApliCol::Haber || i == ApliCol::PendDebe || i == ApliCol::PendHabe;
        const Decimal value = amount ? Valr_mon(v) : Decimal();
        // Every decimal the line holds is shown, though the mask has fewer.
        shown << (amount ? Apli_mon(value, Mask_exa(value, mask)) : v);
    }
    // A new line empties the fields typed (0 to 8), not the currency and parity of the last one.
    putLine(apli_, mode, shown, 9);
}

void GeneApplications::Apli_rec()
{
    // The adjustment line is the only line of an area without articles and values; where the
    // user types lines or values, the grid holds his lines and the applications leave it alone.
    const QString tabs = text(QStringLiteral("Pant_fij"));
    const bool adjusts = !tabs.contains(QLatin1String("ART,")) && !tabs.contains(QLatin1String("VAL,"));
    // Emptied before the difference is added again, so repeated calls leave one adjustment line
    // and not one per call.
    if (QTableWidget* g = grid(); g && adjusts)
        g->setRowCount(0);
    docwriters::Rows lines;
    for (int i = 0; i < apli_.lvw->topLevelItemCount(); ++i) {
        QStringList row;
        for (int c = 0; c < ApliCol::Count; ++c)
            row << apli_.lvw->topLevelItem(i)->text(c);
        lines << row;
    }
    const ApplicationTotals t = Apli_tot(lines, text(QStringLiteral("Mone_cbx")));
    // With no difference the grid stays empty. Otherwise one line of quantity 1 carries it as its
    // price. The difference shown below is computed separately, as debit less credit.
    if (adjusts && !t.difference.isZero())
        Arti_ren(grid(), Act::Nuevo, defaultLine(Decimal(1), t.difference));
    const QString mask = inicio().Fevl_par;
    Apli_trb_debe->setText(Apli_mon(t.debit, mask));
    Apli_trb_habe->setText(Apli_mon(t.credit, mask));
    Apli_trb_dife->setText(Apli_mon(t.debit - t.credit, mask));
}

// The applied document is opened by its key, as the related documents are: its header as
// saved (an entity grouped under this document's one included) finds it, this form's does not.
void GeneApplications::Apli_ver()
{
    if (const QTreeWidgetItem* line = apli_.lvw->currentItem())
        Comp_abr(line->text(ApliCol::Clave));
}

// The code is put together as type, number, point and entity, though the boxes run type (0), point
// (1), number (2) and entity (3). Box 3 is hidden; it is filled by the type's check for types kept
// per entity and is empty for the others.
QString GeneApplications::appliedCode() const
{
    return Apli_code(apli_.dat[0]->text(), apli_.dat[2]->text(), apli_.dat[1]->text(), apli_.dat[3]->text());
}

// The three comparisons by which a line names the document being entered.
bool GeneApplications::ownDocument(int test) const
{
    const QString type = text(QStringLiteral("Txxx_cbx"));
    const QString point = text(QStringLiteral("Emis_trb"));
    const QString number = text(QStringLiteral("Nume_trb"));
    const QVector<QLineEdit*>& d = apli_.dat;
    // Test 1 compares type, point and number, and serves the number and instalment checks. Test 2
    // leaves the point out and serves the amounts. Any other value also compares the entity, and
    // decides on accept whether the line gets a key. The form's entity takes part just when the
    // line has one, so a type not kept per entity can still match.
    if (test == 1)
        return type + point + number == d[0]->text() + d[1]->text() + d[2]->text();
    if (test == 2)
        return type + number == d[0]->text() + d[2]->text();
    const QString entity = d[3]->text().isEmpty() ? QString() : text(QStringLiteral("Enti_trb"));
    return type + number + point + entity == d[0]->text() + d[2]->text() + d[1]->text() + d[3]->text();
}

// The parity field offers no search: an account chosen there would be read as the parity.
void GeneApplications::Apli_bus(int index)
{
    QLineEdit* box = apli_.dat.value(index);
    // A plus sign typed in a box asks for a search. The leave checks skip a box that holds one, so
    // the sign is not read as a value meanwhile.
    if (!box || !box->text().contains(QLatin1Char('+')))
        return;
    const LineContext ctx = context();
    if (index == 0)
        Busq_abr(QStringLiteral("TCOM"), box, Apli_bus_tcom(ctx));
    else if (index == 1)
        Busq_abr(QStringLiteral("PUNT"), box, text(QStringLiteral("Sucu_fij")));
    else if (index == 2)
        Busq_abr(QStringLiteral("COMP"), box, Apli_bus_comp(ctx, apli_.dat[0]->text(), apli_.dat[1]->text()));
}

// Checks a field when the user leaves it and fills those that follow from it. The order matters:
// the type settles point and entity, these and the number form the code, the code finds the
// instalment, and the instalment settles which side may be typed and up to what amount.
void GeneApplications::Apli_ing(int index)
{
    QVector<QLineEdit*>& d = apli_.dat;
    QLineEdit* box = d.value(index);
    if (!box || box->text().contains(QLatin1Char('+')))
        return;
    const LineContext ctx = context();
    const QString mask = inicio().Fevl_par;
    switch (index) {
    case 0: {
        const std::optional<AppliedType> type = Apli_tipo(ctx, box->text());
        if (!type) {
            box->clear();
            return;
        }
        // The point is hidden for types not numbered per point, and the hidden entity box is set
        // or emptied in the same step, since both become part of the applied code.
        apli_.frm[1]->setVisible(type->byPoint);
        d[3]->setText(type->byEntity ? text(QStringLiteral("Enti_trb")) : QString());
        return;
    }
    case 2: {
        // The number is formatted first, because the comparison and the code below work on the
        // box's text.
        box->setText(Nume_fmt(box->text()));
        // The document being entered has no pending record to look up, so its first instalment is
        // taken without a search.
        if (!ownDocument(1)) {
            const int count = Apli_cant(ctx, appliedCode());
            if (count == 0) {
                Mens_box(QStringLiteral("Comprobante Inexistente o Sin Saldo Pendiente !!"), MB::Exclamation);
                box->clear();
                return;
            }
            // With several pending instalments the user has to name one. With exactly one, its
            // number is filled in below.
            if (count != 1)
                return;
            d[4]->setText(QString::number(Apli_item(ctx, appliedCode())));
        } else {
            d[4]->setText(QStringLiteral("1"));
        }
        // Both sides are open until the instalment's check finds out which one applies.
        d[6]->setEnabled(true);
        d[7]->setEnabled(true);
        return;
    }
    case 4: {
        // An instalment is a whole number read whole: "1,5" or "1x" is none, never instalment 1.
        LineField field(box);
        const std::optional<Decimal> instalment =
            Valr_col(field, QStringLiteral("Cuota"), QStringLiteral("COMPRELA_VENC"), QStringLiteral("item_cow_rela"));
        if (!instalment)
            return;
        box->setText(QString::number(instalment->toLongLong()));
        const std::optional<PendingInstalment> item = Apli_cuot(ctx, appliedCode(), int(instalment->toLongLong()));
        Decimal pending;
        if (!item) {
            // A missing instalment is an error unless the line is the document being entered. That
            // one falls back to instalment 1, with the header's total times its sign as the
            // pending amount.
            if (!ownDocument(1)) {
                Mens_box(QStringLiteral("Cuota Inexistente o Sin Saldo Pendiente !!"), MB::Exclamation);
                box->clear();
                return;
            }
            box->setText(QStringLiteral("1"));
            pending = Valr_mon(text(QStringLiteral("Tota_trb"))) * Decimal(number(QStringLiteral("Ccte_trb")));
        } else {
            d[5]->setText(item->due.isValid() ? item->due.toString(QStringLiteral("dd/MM/yyyy")) : QString());
            d[8]->setText(item->note);
            d[12]->setText(item->currency);
            d[13]->setText(item->parity);
            pending = item->pending;
        }
        // The sign of the pending amount chooses the side. A pending -1500 empties and disables
        // the debit box and proposes 1500 in the credit box; a pending 1500 does the reverse. Zero
        // counts as credit.
        const bool debit = pending > Decimal(0);
        d[6]->setText(debit ? Apli_mon(pending.abs(), mask) : QString());
        d[7]->setText(debit ? QString() : Apli_mon(pending.abs(), mask));
        d[6]->setEnabled(debit);
        d[7]->setEnabled(!debit);
        return;
    }
    case 6:
    case 7: {
        const std::optional<Decimal> typed = panelAmount(d, index, ApplicationAmounts);
        if (!typed)
            return;
        const bool own = ownDocument(2);
        // Looked up again on leaving the amount, because the balance may have changed since the
        // instalment was typed. An instalment that is no number is sought as 0.
        const std::optional<PendingInstalment> item = Apli_cuot(
            ctx, appliedCode(), static_cast<int>(typedNumber(d[4]->text(), 0).value_or(Decimal()).toLongLong()));
        const Decimal pending = item ? item->pending : Decimal(0);
        // An instalment another document applied meanwhile has nothing left to apply.
        if (pending.isZero() && !own) {
            Mens_box(QStringLiteral("El Comprobante No Tiene Saldo Pendiente para Aplicar !!"), MB::Exclamation);
            box->clear();
            return;
        }
        const Decimal total = Valr_mon(text(QStringLiteral("Tota_trb")));
        // No value means the amount is allowed. Otherwise the result is the highest amount
        // accepted, which is proposed in place of the typed one.
        const std::optional<Decimal> limit = Apli_lim(index == 6, own, pending, typed->rounded(4), total);
        if (!limit)
            return;
        Mens_box(QStringLiteral("Importe Superior al Permitido !!"), MB::Critical);
        // Both boxes are cleared before the limit is written: box is one of these two, so clearing
        // them afterwards would erase the proposal.
        d[6]->clear();
        d[7]->clear();
        box->setText(own ? text(QStringLiteral("Tota_trb")) : Apli_mon(*limit, mask));
        return;
    }
    default:
        return;
    }
}

void GeneApplications::Apli_ace()
{
    const QVector<QLineEdit*>& d = apli_.dat;
    // Checked before anything is stored, so an unreadable amount leaves the panel and the list as
    // they were.
    if (!amountsRead(d, ApplicationAmounts))
        return;
    const auto write = [&](const QString& action) {
        // The line of the document being entered has no key yet: the save gives it the document's.
        const int key = ownDocument(3) ? 0 : docarea::Comp_rgt(text(QStringLiteral("Sucu_fij")), appliedCode());
        // The row is built by position and must keep the list's column order: the fields 0 to 8,
        // the two pending amounts, the key, then currency and parity.
        QStringList columns;
        for (int i = 0; i <= 8; ++i)
            columns << d[i]->text();
        // The amounts as their boxes read them, never another reading of the text.
        for (const PanelAmount& a : ApplicationAmounts)
            columns[a.index] = formatNumber(*panelAmount(d, a.index, ApplicationAmounts), QString());
        columns << d[6]->property("Tag").toString() << d[7]->property("Tag").toString() << QString::number(key)
                << d[12]->text() << d[13]->text();
        Apli_ren(action, columns);
    };
    // Type, number and instalment are required. The point is not, as some types have none.
    acceptLine(apli_, {0, 2, 4}, write, [this] {
        Apli_rec();
        form().Tota_cal(QStringLiteral("N"));
    });
}

// Takes the account from the grid's first line, which in an adjusting area is the line Apli_rec
// wrote, so the user starts from the account in use.
void GeneApplications::Cuen_ajus_foc()
{
    QTableWidget* g = grid();
    if (g && g->rowCount() > 0)
        Cuen_trb_ajus->setText(cellText(g, 0, ArtiCol::Account));
    Sele_txt(Cuen_trb_ajus);
}

void GeneApplications::Cuen_ajus_ing()
{
    if (!Cuen_trb_ajus->isEnabled() || Cuen_trb_ajus->text().contains(QLatin1Char('+')))
        return;
    const QString name = Cuen_fnc(Cuen_trb_ajus, QStringLiteral("('F')"), QStringLiteral("O"));
    Nomb_trb_ajus->setText(name);
    QTableWidget* g = grid();
    // An account that gives no name is not copied to the grid, so the first line keeps the one it
    // had.
    if (g && g->rowCount() > 0 && !name.isEmpty()) {
        // A cell nobody has written yet has no item, and setting its text would go through a null
        // pointer.
        if (!g->item(0, ArtiCol::Account))
            g->setItem(0, ArtiCol::Account, new QTableWidgetItem);
        g->item(0, ArtiCol::Account)->setText(Cuen_trb_ajus->text());
    }
}

// ---- related documents ----

void GeneApplications::Rela_cmd(const QString& action)
{
    if (editingWord(action, QStringLiteral("Nuevo,Insertar,Abrir,Eliminar,Pegar,PegarExistencias,"))
        && !documentEditing(true))
        return;
    QTreeWidget* list = rela_.lvw;
    const int n = list->topLevelItemCount();
    if (action == Act::Nuevo) {
        openPanel(rela_, action, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        for (QLineEdit* box : rela_.dat)
            Colr_fnd(box, normalColor());
    } else if (action == Act::Abrir && n > 0) {
        openPanel(rela_, action, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        for (int i = 1; i <= 9; ++i)
            Colr_fnd(rela_.dat[i], normalColor());
    } else if (action == Act::Eliminar) {
        // From the bottom up, so removals do not shift lines still to be visited.
        for (int i = n - 1; i >= 0; --i) {
            const QTreeWidgetItem* line = list->topLevelItem(i);
            if (!line->isSelected())
                continue;
            // The grid's lines go first, because their link is read from the list line that is
            // deleted next. The parts are joined as type, number, point, entity: FCA, 00000045,
            // 0001 and no entity remove the grid lines whose link reads FCA000000450001.
            removeGridLines(ArtiCol::Related, line->text(RelaCol::Tipo) + line->text(RelaCol::Numero)
                                                  + line->text(RelaCol::Punto) + line->text(RelaCol::Enti));
            delete list->takeTopLevelItem(i);
        }
        form().Tota_cal(QStringLiteral("N"));
    } else if (action == Act::Pegar) {
        Rela_peg(0);
    } else if (action == Act::PegarExistencias) {
        Rela_exis();
    } else if (action == Act::VerComprobante && n > 0) {
        if (const QTreeWidgetItem* line = list->currentItem())
            Comp_abr(line->text(RelaCol::Clave));
    } else if (n == 0) {
        Mens_box(QStringLiteral("HV"));
    }
}

// A null value removes every grid line that has anything in the column; any other value removes
// the lines equal to it. Pass QString() for the first meaning: an empty but non-null string would
// match the lines whose cell is empty instead.
void GeneApplications::removeGridLines(int column, const QString& value)
{
    QTableWidget* g = grid();
    if (!g)
        return;
    for (int r = g->rowCount() - 1; r >= 0; --r)
        if (value.isNull() ? !cellText(g, r, column).isEmpty() : cellText(g, r, column) == value)
            g->removeRow(r);
}

void GeneApplications::Rela_peg(int key)
{
    setBarTag(rela_.bar, Act::Pegar);
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RIS"));
    RelatedContext ctx;
    // Copies the common header values into the base part of the context; the related documents'
    // search adds its own field to them.
    static_cast<LineContext&>(ctx) = context();
    ctx.differential = text(QStringLiteral("Dife_trb_arti")) == QLatin1String("1");
    rela_.lvw->clear();
    for (const QStringList& line : velmor::Rela_peg(ctx, key, inicio().Fevl_par))
        putLine(rela_, Act::Nuevo, line);
    // Runs after the list is filled, as it takes the document keys from there.
    Rela_peg_arti();
    Acti_vnt(QStringLiteral("F"), QString());
    form().Tota_cal(QStringLiteral("N"));
}

// Makes the linked article lines again from the documents now in the list. Lines without a link,
// such as those typed by hand, stay. Linked ones are removed and added anew, so what was changed
// in them by hand is not kept.
void GeneApplications::Rela_peg_arti()
{
    const QList<int> keys = listKeys(rela_, RelaCol::Clave);
    removeGridLines(ArtiCol::Related, QString());
    const LineContext ctx = context();
    const bool differential = text(QStringLiteral("Dife_trb_arti")) == QLatin1String("1");
    const int documentStock = number(QStringLiteral("Exis_trb"));
    const QDate date = Fech_doc(form(), QDate());
    for (const RelatedArticle& a : Rela_arts(ctx, keys)) {
        // Keeps the window painted during a long paste. The keys, the context and the date were
        // read before the loop; the other header values are read again for each article.
        QApplication::processEvents();
        ArticleLine query;
        query.type = a.tart;
        query.code = a.arti;
        query.saleList = number(QStringLiteral("List_cbx"));
        query.costList = number(QStringLiteral("Lisc_cbx"));
        query.entity = ctx.entityKey;
        query.currency = text(QStringLiteral("Mone_cbx"));
        query.date = date;
        query.market = number(QStringLiteral("Merc_cbx"));
        query.docType = ctx.typeKey;
        query.warehouse = number(QStringLiteral("Almp_cbx"));
        query.stockState = text(QStringLiteral("Eexp_cbx"));
        const Recordset price = Apbf_fnc(query);
        const auto priced = [&price](const char* column) {
            // Without a price row the amounts read 0 and the texts empty, so an article missing
            // from the price list still gets its line.
            return price.isOpen() && !price.eof() ? Decimal::fromVariant(price.field(QLatin1String(column)))
                                                  : Decimal(0);
        };
        const auto pricedText = [&price](const char* column) {
            return price.isOpen() && !price.eof() ? price.text(QLatin1String(column)) : QString();
        };
        QString account = a.account;
        // The document's own account wins. Without one the line takes the article's, and an
        // article with a cost gets its two further accounts joined to the same text.
        if (account.isEmpty()) {
            account = pricedText("cuen_cta");
            if (!priced("cost_lpa").isZero())
                account += pricedText("comp_cta") + pricedText("cost_cta");
        }
        ArticleRow line;
        line.type = a.tart;
        line.code = a.arti;
        line.key = QString::number(a.articleKey);
        line.name = a.name;
        // In a differential document the quantity starts at 0 and the user fills it in, while the
        // pending column still shows what is left: 10 pending gives quantity 0 and pending 10.
        line.quantity = differential ? Decimal(0) : a.quantity;
        // The price agreed in the related document is kept; the list price steps in when that one
        // is zero. The bonus below follows the same rule.
        line.price = a.price.isZero() ? priced("prec_lpa") : a.price;
        line.identifier = a.iden;
        line.notes = a.note;
        line.location = pricedText("ubic_exi");
        line.date = a.date;
        line.pending = a.quantity;
        line.bonus = a.bonus.isZero() ? priced("boni_lpb") : a.bonus;
        line.cost = priced("cost_lpa");
        line.account = account;
        line.centre = a.centre;
        // An empty store means the line does not name a warehouse. Each of the two stores is
        // tested against its own stock state, so one may be empty while the other is set.
        line.mainStore = Rela_sinalm(documentStock, a.stockSign, a.primaryState, text(QStringLiteral("Eexp_cbx")),
                                     a.noStock, a.stockArticle)
                             ? QString()
                             : text(QStringLiteral("Almp_cbx"));
        line.secondStore = Rela_sinalm(documentStock, a.stockSign, a.secondaryState, text(QStringLiteral("Eexs_cbx")),
                                       a.noStock, a.stockArticle)
                               ? QString()
                               : text(QStringLiteral("Alms_cbx"));
        line.taxCategory = pricedText("ctim_cti");
        line.related = a.code;
        line.relatedItem = QString::number(a.item);
        line.restrictions = a.restriction;
        Arti_ren(grid(), Act::Nuevo, line);
    }
    const QString detail = Rela_deta(keys);
    // The documents' detail is added after the text already in the box, not put in its place.
    if (!detail.isEmpty())
        setText(QStringLiteral("Deta_trb"), text(QStringLiteral("Deta_trb")) + detail);
}

// Works the other way round from Rela_peg: it starts from the articles already in the grid, finds
// the documents that hold them, and lists just the documents that got linked. Quantities in the
// grid are not touched.
void GeneApplications::Rela_exis()
{
    setBarTag(rela_.bar, Act::PegarExistencias);
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RIS"));
    QTableWidget* g = grid();
    QStringList codes;
    if (g)
        for (int r = 0; r < g->rowCount(); ++r) {
            codes << cellText(g, r, ArtiCol::Code);
            // Earlier links are wiped first, since the matching below passes over rows that
            // already have one.
            for (int c : {ArtiCol::Related, ArtiCol::RelatedItem})
                if (QTableWidgetItem* item = g->item(r, c))
                    item->setText(QString());
        }
    // Without a grid the result is empty, and that is what keeps the loop below from using the
    // null pointer.
    const QList<RelatedStock> rows = g ? velmor::Rela_exis(context(), codes) : QList<RelatedStock>{};
    rela_.lvw->clear();
    QApplication::processEvents();
    const int documentStock = number(QStringLiteral("Exis_trb"));
    QList<int> listed;
    const auto put = [g](int r, int c, const QString& value) {
        if (!g->item(r, c))
            g->setItem(r, c, new QTableWidgetItem);
        g->item(r, c)->setText(value);
    };
    for (const RelatedStock& s : rows) {
        bool linked = false;
        for (int r = 0; r < g->rowCount(); ++r) {
            // The first document offering an article takes every unlinked row with that code;
            // later ones find those rows linked and pass. The order of the rows returned therefore
            // decides which document wins.
            if (!cellText(g, r, ArtiCol::Related).isEmpty() || cellText(g, r, ArtiCol::Code) != s.arti)
                continue;
            put(r, ArtiCol::Price, s.price);
            put(r, ArtiCol::Date, s.date);
            put(r, ArtiCol::MainStore,
                s.stockSign == documentStock && s.primaryState == text(QStringLiteral("Eexp_cbx"))
                    ? QString()
                    : text(QStringLiteral("Almp_cbx")));
            put(r, ArtiCol::SecondStore,
                s.stockSign == documentStock && s.secondaryState == text(QStringLiteral("Eexs_cbx"))
                    ? QString()
                    : text(QStringLiteral("Alms_cbx")));
            put(r, ArtiCol::Related, s.code);
            put(r, ArtiCol::RelatedItem, QString::number(s.item));
            put(r, ArtiCol::Restrictions, s.restriction);
            linked = true;
        }
        // A document that matched several articles comes once per article but is listed once. One
        // that linked no row is not listed.
        if (linked && !listed.contains(s.key)) {
            listed << s.key;
            putLine(rela_, Act::Nuevo,
                    Rela_line(s.type, s.point, s.number, s.entity, QString(), Decimal(0), Decimal(0), s.note, s.code,
                              s.key, inicio().Fevl_par));
        }
    }
    Acti_vnt(QStringLiteral("F"), QString());
    form().Tota_cal(QStringLiteral("N"));
}

void GeneApplications::Rela_bus(int index)
{
    QLineEdit* box = rela_.dat.value(index);
    if (!box || !box->text().contains(QLatin1Char('+')))
        return;
    const LineContext ctx = context();
    const bool withholding = QStringLiteral("RTC,RTV,").contains(text(QStringLiteral("Atcm_fij")));
    if (index == 0)
        Busq_abr(QStringLiteral("TCOM"), box, Rela_bus_tcom(ctx));
    else if (index == 1)
        Busq_abr(QStringLiteral("PUNT"), box, text(QStringLiteral("Sucu_fij")));
    else if (index == 2)
        Busq_abr(QStringLiteral("COMP"), box,
                 Rela_bus_comp(ctx, rela_.dat[0]->text(), rela_.dat[1]->text(), withholding));
}

// Checks a related document's field on leaving it. The number's check does most of the work: it
// finds the document and fills the entity, code and key that the accept writes into the line.
void GeneApplications::Rela_ing(int index)
{
    QVector<QLineEdit*>& d = rela_.dat;
    QLineEdit* box = d.value(index);
    if (!box || box->text().contains(QLatin1Char('+')))
        return;
    const LineContext ctx = context();
    const QString mask = inicio().Fevl_par;
    const bool withholding = QStringLiteral("RTC,RTV,").contains(text(QStringLiteral("Atcm_fij")));
    // Evaluated at each call, so it sees the boxes as corrected by the checks before it. The
    // entity comes from the form's header, not from box 3.
    const auto code = [&] {
        return Rela_code(d[0]->text(), d[2]->text(), d[1]->text(), text(QStringLiteral("Enti_trb")));
    };
    switch (index) {
    case 0: {
        const std::optional<RelatedType> type = Rela_tipo(ctx, box->text());
        if (!type) {
            box->clear();
            return;
        }
        box->setText(type->code);
        rela_.frm[1]->setVisible(type->byPoint);
        if (!type->byPoint)
            d[1]->clear();
        // A type numbered per point starts with the document's own point if none was typed. For
        // other types the point was cleared just above, so an old one cannot slip into the code.
        if (d[1]->text().isEmpty() && type->byPoint)
            d[1]->setText(text(QStringLiteral("Emis_trb")));
        return;
    }
    case 2: {
        const std::optional<RelatedFound> found = Rela_nume(ctx, code(), withholding);
        if (!found) {
            box->clear();
            return;
        }
        box->setText(found->number);
        d[3]->setText(found->byEntity ? found->entity : QString());
        d[8]->setText(found->code);
        d[9]->setText(QString::number(found->key));
        // A document of another entity is announced but still accepted.
        if (text(QStringLiteral("Tent_trb")) != found->entityType || text(QStringLiteral("Enti_trb")) != found->entity)
            Mens_box(QStringLiteral("Atención, Corresponde a ") + found->name + QStringLiteral(" !!"), MB::Exclamation);
        return;
    }
    case 4:
        d[5]->setText(Apli_mon(Rela_subt(ctx, code()), mask));
        return;
    case 5: {
        const std::optional<Decimal> typed = panelAmount(d, index, RelationAmounts);
        if (!typed)
            return;
        const Decimal base = typed->rounded(4);
        box->setText(Apli_mon(base, mask));
        const QString type = text(QStringLiteral("Txxx_cbx"));
        // Passes the second letter of the type's code with the base; for a type RGA that is G.
        // Without a result the determined amount stays as it is.
        if (const std::optional<QString> determined = Rela_dete(type.mid(1, 1), base, mask))
            d[6]->setText(*determined);
        return;
    }
    case 6: {
        if (const std::optional<Decimal> typed = panelAmount(d, index, RelationAmounts))
            box->setText(Apli_mon(typed->rounded(4), mask));
        return;
    }
    default:
        return;
    }
}

void GeneApplications::Rela_ace()
{
    const QVector<QLineEdit*>& d = rela_.dat;
    if (!amountsRead(d, RelationAmounts))
        return;
    const auto write = [&](const QString& action) {
        putLine(rela_, action,
                Rela_line(d[0]->text(), d[1]->text(), d[2]->text(), d[3]->text(), d[4]->text(),
                          *panelAmount(d, 5, RelationAmounts), *panelAmount(d, 6, RelationAmounts), d[7]->text(),
                          d[8]->text(), keyOf(d[9]->text()), inicio().Fevl_par));
    };
    // The withholding areas carry the determined amounts as the type's one article line, the
    // others the documents' pending lines.
    const auto articles = [this] {
        // Withholding areas get one line for all the documents: determined amounts of 100 and 50
        // give a line of quantity 0 and price 150. The grid is emptied first, and stays empty when
        // the type has no default article.
        if (QStringLiteral("RTC,RTV,").contains(text(QStringLiteral("Atcm_fij")))) {
            Decimal sum;
            for (int i = 0; i < rela_.lvw->topLevelItemCount(); ++i)
                sum += Valr_mon(rela_.lvw->topLevelItem(i)->text(RelaCol::Dete));
            if (QTableWidget* g = grid())
                g->setRowCount(0);
            if (!text(QStringLiteral("Arti_trb")).isEmpty())
                Arti_ren(grid(), Act::Nuevo, defaultLine(Decimal(0), sum));
        } else {
            Rela_peg_arti();
        }
        form().Tota_cal(QStringLiteral("N"));
    };
    acceptLine(rela_, {2, 0}, write, articles);
}

// ---- vouchers ----

void GeneApplications::Vouc_cmd(const QString& action)
{
    if (editingWord(action, QStringLiteral("Nuevo,Insertar,Abrir,Eliminar,")) && !documentEditing(true))
        return;
    QTreeWidget* list = vouc_.lvw;
    const int n = list->topLevelItemCount();
    if (action == Act::Nuevo || (action == Act::Abrir && n > 0)) {
        openPanel(vouc_, action, action == Act::Nuevo, {0, 1, 2, 3, 4, 5});
        for (QLineEdit* box : vouc_.dat)
            Colr_fnd(box, normalColor());
    } else if (action == Act::Eliminar) {
        for (int i = n - 1; i >= 0; --i) {
            const QTreeWidgetItem* line = list->topLevelItem(i);
            if (!line->isSelected())
                continue;
            // The link is type followed by number, built from the list line before it is deleted.
            removeGridLines(ArtiCol::Voucher, line->text(VoucCol::Tipo) + line->text(VoucCol::Numero));
            delete list->takeTopLevelItem(i);
        }
        // The lines of the vouchers that remain are then made again from the vouchers themselves.
        Vouc_peg_arti();
        form().Tota_cal(QStringLiteral("N"));
    } else if (n == 0) {
        Mens_box(QStringLiteral("HV"));
    }
}

void GeneApplications::Vouc_bus(int index)
{
    QLineEdit* box = vouc_.dat.value(index);
    if (index != 0 || !box || !box->text().contains(QLatin1Char('+')))
        return;
    const QString layout = QStringLiteral("<Código") + blanks(1) + QStringLiteral("|<Descripción") + blanks(52)
                           + QStringLiteral("|<Observaciones") + blanks(34);
    Busq_abr(layout, box, Vouc_bus_sql());
}

void GeneApplications::Vouc_ing(int index)
{
    QVector<QLineEdit*>& d = vouc_.dat;
    if (index == 0 && !d[0]->text().isEmpty()) {
        d[0]->setText(Vouc_tipo(d[0]->text()));
    } else if (index == 1) {
        // A number that is not found is cleared. A found one fills all the boxes, the hidden ones
        // included, and these carry the key that Vouc_ace stores.
        const std::optional<QStringList> found = Vouc_nume(d[0]->text(), d[1]->text());
        if (!found) {
            d[1]->clear();
            return;
        }
        for (int i = 0; i < VoucCol::Count; ++i)
            d[i]->setText(found->value(i));
    }
}

void GeneApplications::Vouc_ace()
{
    const QVector<QLineEdit*>& d = vouc_.dat;
    const auto write = [&](const QString& action) {
        QStringList columns;
        // The key is passed through its numeric reading, so a blank one is stored as 0 and
        // listKeys can read it back.
        for (int i = 0; i < VoucCol::Count; ++i)
            columns << (i == VoucCol::Clave ? QString::number(keyOf(d[i]->text())) : d[i]->text());
        putLine(vouc_, action, columns);
    };
    acceptLine(vouc_, {0, 1}, write, [this] { Vouc_peg_arti(); });
}

// Replaces the grid's voucher lines with those of the vouchers listed, leaving the lines without a
// voucher alone. It runs after each accept and deletion, so the grid follows the list.
void GeneApplications::Vouc_peg_arti()
{
    const QList<int> keys = listKeys(vouc_, VoucCol::Clave);
    removeGridLines(ArtiCol::Voucher, QString());
    const int entity = number(QStringLiteral("Enti_rgx"));
    const int typeKey = number(QStringLiteral("Tcom_rgx"));
    const int saleList = number(QStringLiteral("List_cbx"));
    const QString currency = text(QStringLiteral("Mone_cbx"));
    const QDate date = Fech_doc(form(), QDate());
    for (const VoucherArticle& a : Vouc_arts(keys)) {
        QApplication::processEvents();
        ArticleRow line;
        line.type = a.tart;
        line.code = a.arti;
        line.key = QString::number(a.articleKey);
        line.name = a.name;
        line.quantity = a.quantity;
        line.pending = a.quantity;
        // The voucher's own price is kept unless it is zero, in which case the sale list gives
        // one. Bonus and cost, in contrast, always come from the lists.
        line.price = a.price.isZero() ? Prec_fnc(a.articleKey, saleList, entity, currency, date) : a.price;
        line.bonus = Boni_fnc(a.articleKey, saleList);
        line.cost = Prec_fnc(a.articleKey, number(QStringLiteral("Lisc_cbx")), entity, currency, date);
        line.account = Cuen_art(a.articleKey, number(QStringLiteral("Merc_cbx")), typeKey, QStringLiteral("DIR"));
        line.taxCategory = Ctim_art(a.articleKey, typeKey);
        line.voucher = a.code;
        line.voucherItem = QString::number(a.item);
        Arti_ren(grid(), Act::Nuevo, line);
    }
}

} // namespace velmor
