/*
 * Takes, stores and prints the results of a study request: a general text, one text per practice,
 * the parameter values of a result model and a set of pictures. Leaving the number box runs
 * Estu_abr, which clears the form, reads the request into the widgets and keeps its state in
 * `seen_`. On saving, results() collects the widgets again, Guar_frm has them checked, and
 * Grab_frm writes them only if the number still leads to the request in `seen_`. Grab_frm leaves a
 * number in `printed_` when a protocol is due, and the handler of `confirmed` prints it after
 * clearing the form. The Tag property holds the row being edited for the practice editor and the
 * chosen file's path for a picture box.
 */
#include "clinical/studies/FrmREST.h"

#include "clinical/imageslots.h"
#include "clinical/patients/FrmPACI.h"
#include "clinical/studies/estulookup.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/output.h"
#include "framework/outputtarget.h"
#include "framework/pictures.h"
#include "framework/progress.h"
#include "framework/richtext.h"
#include "framework/seams.h"
#include "framework/sheet.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace velmor {

namespace {

const QString Template = QStringLiteral("FrmREST");
constexpr long LimitKb = 100;

// The practices grid: sequence, practice, detail, and the result's rich text.
constexpr int SequenceColumn = 0, RichColumn = 3;
// The parameters grid: code, type, (empty), name, the value typed, the value saved.
constexpr int CodeColumn = 0, NameColumn = 3, TypedColumn = 4, SavedColumn = 5;
// The rich text a practice row held when the request was read.
constexpr int LoadedRole = Qt::UserRole + 7;

// Blanks after the heading bring it to the given length: "<Práctica" has 9 characters, so 14 adds
// 5. A heading already longer is left whole, since the count never drops below zero.
QString pad(const QString& heading, int characters)
{
    return heading + QString(std::max(0, characters - int(heading.size())), QLatin1Char(' '));
}

// A Tag that was never set reads as an empty string, the same as one that was cleared.
QString tagOf(const QObject* o) { return o->property("Tag").toString(); }

// A file that can't be opened gives empty bytes, the same as an empty file; results() then keeps
// the bytes it already had.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A table cell without an item has a null pointer, so it is read as empty text.
QString cell(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

QList<workbook::Value> texts(const QStringList& values)
{
    QList<workbook::Value> out;
    for (const QString& v : values)
        out << workbook::Value(v);
    return out;
}

} // namespace

FrmREST::FrmREST() : Form(QStringLiteral("FrmREST"), QStringLiteral("RESULTADOS DE ESTUDIOS"))
{
    Arma_bar(
        {Act::Nuevo, Act::Abrir, Act::Ver, Act::Sep, Act::Eliminar, Act::Sep, Act::Imprimir, Act::Sep, Act::Aceptar});
    setStretch(QStringLiteral("VH"));
    Estu_trb = Long_box(addCode(QStringLiteral("Estu_frm"), QStringLiteral("Estu_trb"), QStringLiteral("Nº Estudio")),
                        QStringLiteral("ESTUDIOS_PRIN"), QStringLiteral("estu_est"));
    Busq_box(Estu_trb, QStringLiteral("ESTU"));
    Estu_trb->installEventFilter(this);

    Grid grid(Datos());
    QGroupBox* prof = grid.frame(QStringLiteral("Prof_frm"), QStringLiteral("Profesional"), 0, 0);
    Prof_trb = Row_add<QLineEdit>(prof, QStringLiteral("Prof_trb"), QString());
    Nomb_prf = Row_add<QLineEdit>(prof, QStringLiteral("Nomb_prf"), QString());
    QGroupBox* fech = grid.frame(QStringLiteral("Fech_frm"), QStringLiteral("Fecha"), 0, 1);
    Fech_trb = Row_add<QLineEdit>(fech, QStringLiteral("Fech_trb"), QString());
    // The request's own data is only shown: the request form keeps it.
    for (QLineEdit* shown : {Prof_trb, Nomb_prf, Fech_trb})
        shown->setReadOnly(true);
    Prof_trb->setMaximumWidth(80);
    Fech_trb->setMaximumWidth(100);
    QGroupBox* paci = grid.frame(QStringLiteral("Paci_frm"), QStringLiteral("Paciente"), {1, 0, 1, 2}, Lay::Row);
    Paci_cbx = Ctrl_new<QComboBox>(paci, QStringLiteral("Paci_cbx"));
    Paci_acc = Row_add<QPushButton>(paci, QStringLiteral("Paci_acc"), QString());
    Paci_acc->setIcon(actionIcon(Act::Ver));
    Paci_acc->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Paci_acc->setToolTip(QStringLiteral("Ver Datos del Paciente"));
    connect(Paci_acc, &QPushButton::clicked, this, [this] {
        if (!Codi_cbx(Paci_cbx).isEmpty())
            FrmPACI::Ver_pac(Codi_cbx(Paci_cbx).text());
    });

    Detalle = grid.add<QTabWidget>(QStringLiteral("Detalle"), 2, 0, 1, 2);
    QWidget* general = Page_add(Detalle, QStringLiteral("Detalle(0)"), QStringLiteral("Detalle General"));
    Deta_bar = Ctrl_new<QToolBar>(general, QStringLiteral("Deta_bar"));
    Deta_trb_ = Rich_box(general, QStringLiteral("Deta_trb"), Deta_bar);

    QWidget* practices = Page_add(Detalle, QStringLiteral("Detalle(1)"), QStringLiteral("Detalle por Práctica"));
    Estu_hoj = Ctrl_new<QTableWidget>(practices, QStringLiteral("Estu_hoj"));
    Form_hoj(Estu_hoj, QStringLiteral("|") + pad(QStringLiteral("<Práctica"), 14) + QLatin1Char('|')
                           + pad(QStringLiteral("<Detalle"), 65) + QLatin1Char('|'));
    Estu_hoj->verticalHeader()->hide();
    Estu_hoj->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Estu_hoj->setSelectionBehavior(QAbstractItemView::SelectRows);
    Estu_hoj->installEventFilter(this);
    // While the editor has a row in its Tag its text is not yet filed, and showing another
    // practice would overwrite it. Prac_arc clears the Tag and then refreshes the editor itself.
    connect(Estu_hoj, &QTableWidget::currentCellChanged, this, [this] {
        if (tagOf(Deta_trb_prac).isEmpty())
            Prac_mue();
    });
    Deta_bar_prac = Ctrl_new<QToolBar>(practices, QStringLiteral("Deta_bar_prac"));
    Deta_trb_prac = Rich_box(practices, QStringLiteral("Deta_trb_prac"), Deta_bar_prac);
    Deta_trb_prac->installEventFilter(this);

    QWidget* protocol = Page_add(Detalle, QStringLiteral("Detalle(2)"), QStringLiteral("Protocolo"));
    QGroupBox* mres = Fram_add(protocol, QStringLiteral("Mres_frm"), QStringLiteral("Modelo de Resultado"));
    Mres_cbx = Ctrl_new<QComboBox>(mres, QStringLiteral("Mres_cbx"));
    QGroupBox* para = Fram_add(protocol, QStringLiteral("Para_frm"), QStringLiteral("Parámetros"));
    Para_hoj = Ctrl_new<QTableWidget>(para, QStringLiteral("Para_hoj"));
    Form_hoj(Para_hoj, QStringLiteral("|||") + pad(QStringLiteral("<Descripción"), 31) + QLatin1Char('|')
                           + pad(QStringLiteral("<Detalle"), 141) + QLatin1Char('|'));
    Para_hoj->verticalHeader()->hide();
    Para_hoj->horizontalHeader()->setSectionResizeMode(TypedColumn, QHeaderView::Stretch);
    values_ = new Sheet(Para_hoj);
    values_->setColumn(TypedColumn, {SheetColumn::Text, 0, {}});
    values_->onLeave([this](int row, int column) {
        // A value counts once its cell is left: the saved column takes it, normalised.
        if (column != TypedColumn || values_->lines() < 1)
            return;
        // Normalised first and copied after, so both columns hold the same text; results() reads
        // only the saved column.
        values_->setText(row, TypedColumn, Norm_txt(values_->text(row, TypedColumn)));
        values_->setText(row, SavedColumn, values_->text(row, TypedColumn));
    });
    Llen_mae(Mres_cbx, QStringLiteral("MODEREST_PRIN"), QStringLiteral("<NINGUNO>"));
    // Connected after Llen_mae has filled the combo, so filling it does not load parameters.
    connect(Mres_cbx, &QComboBox::currentIndexChanged, this, [this] { Para_crg(); });

    QWidget* images = Page_add(Detalle, QStringLiteral("Detalle(3)"), QStringLiteral("Imágenes"));
    Imag_frm = Fram_new(images, QStringLiteral("Imag_frm"), QStringLiteral("Imágenes"));
    images->layout()->addWidget(Imag_frm);
    Imag_slo(Imag_frm, Imag_trb, 4, this);
    for (QLabel* box : Imag_trb)
        box->setToolTip(QStringLiteral("Doble Clic para Agregar Imagen"));
    Imag_frm_ampl = Fram_add(images, QStringLiteral("Imag_frm_ampl"), QStringLiteral("Ampliación"));
    Imag_det = Ctrl_new<QLabel>(Imag_frm_ampl, QStringLiteral("Imag_det"));
    Imag_det->setToolTip(QStringLiteral("Doble Clic para Editar Imagen"));
    Imag_det->setAlignment(Qt::AlignCenter);
    Imag_det->installEventFilter(this);
    grid.stretch(1);

    // The number is copied before anything is cleared. Impr_res reads the request again by that
    // number, so it does not depend on the widgets that Limp_res empties.
    connect(this, &Form::confirmed, this, [this] {
        // The print runs once the save lock is released.
        const QString number = printed_;
        printed_.clear();
        Limp_res();
        if (!number.isEmpty())
            Impr_res(number);
    });
    Tabi_ord({Estu_trb, Paci_cbx, Deta_trb_, Estu_hoj, Deta_trb_prac, Mres_cbx, Para_hoj});
    resize(760, 600);
}

// ---- opening a request ----

void FrmREST::actionSet(const QString& action)
{
    if (action == Act::Nuevo)
        Limp_res();
    Estu_trb->selectAll();
}

// What the form holds of a request's results, cleared before another is read.
void FrmREST::Limp_res()
{
    seen_ = {};
    // With this empty, leaving a box that holds a number always reads the request, even if the
    // number is the same as before.
    opened_.clear();
    Estu_hoj->setRowCount(0);
    // Without a row in the Tag, Prac_arc files nothing, so text left from the former request can't
    // reach a row of the next one.
    Deta_trb_prac->setProperty("Tag", QString());
    Deta_trb_prac->clear();
    Deta_trb_->clear();
    Paci_cbx->clear();
    for (QLineEdit* shown : {Prof_trb, Nomb_prf, Fech_trb})
        shown->clear();
    Mres_cbx->setCurrentIndex(-1);
    values_->clearLines();
    for (int i = 0; i < ImageSlots; ++i) {
        // A slot without bytes is skipped by results(), so no picture of the former request is
        // carried over.
        held_[size_t(i)] = {};
        Imag_trb[size_t(i)]->setProperty("Tag", QString());
        Imag_trb[size_t(i)]->clear();
    }
    Imag_det->setProperty("Tag", QString());
    Imag_det->clear();
}

// Reads the request whose number was just left. The results are loaded and shown first; the checks
// at the end decide whether the data area is usable and, for a number not found, empty the box.
void FrmREST::Estu_abr()
{
    if (atRest() || Estu_trb->text().trimmed().isEmpty() || !Estu_trb->isEnabled())
        return;
    // Leaving the box again without typing (a save moves the focus on) keeps what was entered.
    if (!Estu_trb->isModified() && Estu_trb->text() == opened_)
        return;
    const QString number = Estu_num(Estu_trb->text());
    Estu_trb->setText(number);
    Estu_trb->setModified(false);
    Limp_res();
    // Set only after Limp_res, which clears it; the test above compares against it the next time
    // the box is left.
    opened_ = number;

    for (const ResultPractice& p : Resu_prc(number)) {
        const int r = Estu_hoj->rowCount();
        Estu_hoj->insertRow(r);
        const QStringList cells{QString::number(p.sequence), p.code, p.detail, p.richText};
        for (int c = 0; c < cells.size(); ++c)
            Estu_hoj->setItem(r, c, new QTableWidgetItem(cells[c]));
        // Keeps the text as loaded beside the one that may be edited; results() compares the two
        // to tell whether the practice changed.
        Estu_hoj->item(r, RichColumn)->setData(LoadedRole, p.richText);
    }
    // All rows are complete before the first becomes current, so the editor finds its rich text.
    // Without practices there is no row to show and the editor stays empty.
    if (Estu_hoj->rowCount() > 0) {
        Estu_hoj->setCurrentCell(0, 1);
        Prac_mue();
    }

    const StudyRequest request = Resu_est(number);
    if (request.found) {
        for (const StudyImage& image : Resu_img(request.key)) {
            // Slots count from 1 and the arrays from 0: slot 3 goes to index 2. A number outside
            // the range is skipped, since it would index past the arrays.
            if (image.slot < 1 || image.slot > ImageSlots)
                continue;
            held_[size_t(image.slot - 1)] = image;
            Imag_crg(Imag_trb[size_t(image.slot - 1)], image.bytes);
        }
        Llen_cbx(Paci_cbx,
                 QStringLiteral("select paci_pac, nomb_pac from [PACIENTE_PRIN] where paci_rgt = ")
                     + Lite_rgt(request.patientKey),
                 request.patientCode);
        // Selecting a model fires the combo's signal and may load the parameters already. A
        // request without a model leaves the index at -1 and fires nothing, so Para_crg is also
        // called directly below.
        Sele_cbx(Mres_cbx, request.model);
        if (request.model.isEmpty())
            Mres_cbx->setCurrentIndex(-1);
        Para_crg();
        Fech_trb->setText(request.date);
        Prof_trb->setText(request.professionalCode);
        Nomb_prf->setText(request.professionalName);
        setRichText(Deta_trb_, request.richText);
        // The state as read is passed to Resu_grb and Resu_eli on saving, and its request key is
        // what Grab_frm compares with the number in the box.
        seen_ = Resu_vis(request.key);
    }

    // When the check returns nothing, the data already read stays visible but can't be edited.
    if (Estu_fnc(Estu_trb, QStringLiteral("O")).isEmpty()) {
        Datos()->setEnabled(false);
        return;
    }
    if (!request.found) {
        Exis_msg(QStringLiteral("Orden de Estudio"), true);
        Estu_trb->clear();
        Datos()->setEnabled(false);
        return;
    }
    const QString act = action();
    // Viewing enables the data area too, but only entering or changing results moves the focus
    // into it.
    Datos()->setEnabled(act == Act::Nuevo || act == Act::Abrir || act == Act::Ver);
    if (act == Act::Nuevo || act == Act::Abrir)
        Paci_cbx->setFocus(Qt::OtherFocusReason);
}

// ---- entering results ----

void FrmREST::Para_crg()
{
    // No cell is left while the grid is refilled; the frames around it decide whether it is usable.
    Para_hoj->setEnabled(false);
    values_->clearLines();
    const ComboCode model = Codi_cbx(Mres_cbx);
    // Each value goes into both the typed and the saved column, so one that the user never touches
    // is still collected by results(). Without a model the grid stays empty.
    if (!model.isEmpty())
        for (const ModelValue& v : Resu_par(Estu_trb->text(), model.text()))
            values_->addLine({v.code, QStringLiteral("T"), QString(), v.name, v.value, v.value});
    values_->paint();
    if (values_->lines() > 0)
        Para_hoj->setCurrentCell(0, TypedColumn);
    Para_hoj->setEnabled(true);
}

// The editor shows the practice of the grid's current row while it edits none.
void FrmREST::Prac_mue()
{
    const int r = Estu_hoj->currentRow();
    if (r < 0)
        return;
    setRichText(Deta_trb_prac, cell(Estu_hoj, r, RichColumn));
    // Loading text is not an edit. Prac_arc files only a modified document, so a practice that was
    // merely looked at keeps its loaded text and is not reported as changed.
    Deta_trb_prac->document()->setModified(false);
}

// Leaving the editor files what was typed into the row it was editing.
void FrmREST::Prac_arc()
{
    // The row comes from the Tag and not from the grid's current row, which may have moved. Tag
    // "3" addresses item row 2; an empty Tag converts to 0 and files nothing.
    const int row = tagOf(Deta_trb_prac).toInt();
    Deta_trb_prac->setProperty("Tag", QString());
    if (row >= 1 && row <= Estu_hoj->rowCount() && Deta_trb_prac->document()->isModified())
        if (QTableWidgetItem* item = Estu_hoj->item(row - 1, RichColumn))
            item->setText(richText(Deta_trb_prac));
    Prac_mue();
}

// Shows the slot's picture enlarged and copies its Tag, so the enlargement refers to the same file
// as the box. An empty slot clears the enlargement, or the former picture would stay under the new
// title.
void FrmREST::Imag_clk(int slot)
{
    QLabel* box = Imag_trb[size_t(slot - 1)];
    Imag_frm_ampl->setTitle(QStringLiteral("Ampliación (") + tagOf(box) + QStringLiteral(")"));
    Imag_det->setProperty("Tag", tagOf(box));
    if (box->pixmap().isNull())
        Imag_det->clear();
    else
        Imag_det->setPixmap(box->pixmap());
}

void FrmREST::Imag_elg(int slot)
{
    if (!Datos()->isEnabled())
        return;
    QLabel* box = Imag_trb[size_t(slot - 1)];
    Elig_img(box, LimitKb);
    const QString path = tagOf(box);
    StudyImage& held = held_[size_t(slot - 1)];
    // The slot's record is replaced whole, so bytes read from the database don't remain beside a
    // newly chosen file. The slot number is stored again because results() uses it to find the
    // box.
    held = {};
    if (!path.isEmpty())
        held = {slot, path, QFileInfo(path).fileName(), fileBytes(path)};
    Imag_clk(slot);
}

// The qualifier is needed: inside the class the plain name finds this member, which takes no
// argument and hides the function of the namespace.
void FrmREST::Imag_edi() { velmor::Imag_edi(Imag_det); }

bool FrmREST::eventFilter(QObject* watched, QEvent* e)
{
    const QEvent::Type t = e->type();
    if (watched == Estu_trb && t == QEvent::FocusIn)
        Sele_txt(Estu_trb);
    if (watched == Estu_trb && t == QEvent::FocusOut && leftByUser(e))
        Estu_abr();
    if (watched == Estu_hoj && t == QEvent::FocusIn && tagOf(Deta_trb_prac).isEmpty())
        Prac_mue();
    // Marks the row under edit, counted from 1 so that 0, the value of an empty Tag, means none.
    if (watched == Deta_trb_prac && t == QEvent::FocusIn && Estu_hoj->currentRow() >= 0)
        Deta_trb_prac->setProperty("Tag", QString::number(Estu_hoj->currentRow() + 1));
    if (watched == Deta_trb_prac && t == QEvent::FocusOut)
        Prac_arc();
    // Qt sends a release before and after a double click, so choosing a picture also runs the
    // single click's display. Only the double click is consumed; a release goes on to the label.
    if (t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick) {
        const bool twice = t == QEvent::MouseButtonDblClick;
        if (watched == Imag_det) {
            if (twice)
                Imag_edi();
            return twice;
        }
        for (int i = 0; i < ImageSlots; ++i)
            if (watched == Imag_trb[size_t(i)]) {
                if (twice)
                    Imag_elg(i + 1);
                else
                    Imag_clk(i + 1);
                return twice;
            }
    }
    return Form::eventFilter(watched, e);
}

// ---- saving ----

QStringList FrmREST::confirmedActions() const { return {Act::Nuevo, Act::Abrir, Act::Eliminar, Act::Imprimir}; }

// Every action checks the number; only "Nuevo" and "Abrir" are refused here.
bool FrmREST::Vali_frm(const QString&) { return !Estu_fnc(Estu_trb, QStringLiteral("O")).isEmpty(); }

// Builds from the widgets what Resu_ref checks and Resu_grb writes; Guar_frm and Grab_frm each
// call it afresh. Texts without visible characters are passed with an empty rich text instead of
// bare markup.
StudyResults FrmREST::results(int request) const
{
    StudyResults r;
    r.request = request;
    r.model = Codi_cbx(Mres_cbx).text();
    r.plain = plainText(Deta_trb_);
    if (!r.plain.trimmed().isEmpty())
        r.richText = richText(Deta_trb_);
    for (int row = 0; row < Estu_hoj->rowCount(); ++row) {
        const QTableWidgetItem* item = Estu_hoj->item(row, RichColumn);
        // Only a row with no markup at all is left out. One whose markup shows no text is still
        // reported, with empty rich text, and counts as changed if it was loaded with something
        // else.
        if (!item || item->text().isEmpty())
            continue;
        // The document strips the markup: "<p>Normal</p>" gives the plain text "Normal".
        QTextDocument doc;
        doc.setHtml(item->text());
        const QString plain = doc.toPlainText();
        r.practices.append({cell(Estu_hoj, row, SequenceColumn).toInt(), plain,
                            plain.trimmed().isEmpty() ? QString() : item->text(),
                            item->text() != item->data(LoadedRole).toString()});
    }
    for (int row = 1; row <= values_->lines(); ++row)
        if (!values_->text(row, SavedColumn).isEmpty())
            r.values.append(
                {values_->text(row, CodeColumn), values_->text(row, NameColumn), values_->text(row, SavedColumn)});
    // A file chosen in this session is read again, so that what the picture editor saved into it
    // goes with the request; a picture read from the database keeps its stored bytes.
    for (const StudyImage& held : held_) {
        if (held.bytes.isEmpty())
            continue;
        StudyImage image = held;
        if (const QString chosen = tagOf(Imag_trb[size_t(held.slot - 1)]);
            !chosen.isEmpty() && QFileInfo::exists(chosen)) {
            const QByteArray now = fileBytes(chosen);
            // If the file can't be read now or is empty, the bytes taken when it was chosen are
            // kept.
            if (!now.isEmpty())
                image.bytes = now;
        }
        r.images.append(image);
    }
    return r;
}

bool FrmREST::Guar_frm(const QString& action)
{
    if (action == Act::Nuevo || action == Act::Abrir) {
        // Collects and checks the results before they are accepted for saving, and a reason from
        // Resu_ref stops the action with a message.
        if (const QString why = Resu_ref(results(seen_.request)); !why.isEmpty()) {
            Mens_box(why, MB::Exclamation);
            return false;
        }
        return true;
    }
    // Removing or printing the results of no request is no confirmed action (the validity check
    // has told why).
    if (Estu_trb->text().trimmed().isEmpty()) {
        Falt_inf();
        return false;
    }
    // Deleting and printing need a request that exists and isn't cancelled; otherwise the action
    // stops here without a message of its own.
    const StudyFound s = Estu_bus(Estu_trb->text());
    return s.found && !s.cancelled;
}

bool FrmREST::Grab_frm(const QString& action)
{
    // Cleared first, so a save that fails below leaves no number from an earlier one to be
    // printed.
    printed_.clear();
    const QString number = Estu_num(Estu_trb->text());
    // The key is looked up again from the number in the box. If it differs from the one in
    // `seen_`, the widgets hold another request's results and nothing is written.
    const int request = Estu_key(number);
    // The results written are those of the request read when its number was left.
    if (request == 0 || request != seen_.request)
        return refuse(QStringLiteral("Orden de Estudio Inexistente !!"));
    QString why;
    if (action == Act::Nuevo || action == Act::Abrir) {
        // An empty reason means failure without a message here; refuse() is called only when there
        // is text to show.
        if (!Resu_grb(results(request), seen_, par().Usua_par, &why))
            return why.isEmpty() ? false : refuse(why);
    } else if (action == Act::Eliminar) {
        if (!Resu_eli(seen_, &why))
            return why.isEmpty() ? false : refuse(why);
    }
    // Printing writes nothing above and only reaches this test. Like a save, it leaves a number
    // only if a model is selected and Prof_imp accepts the professional; a deletion never does.
    if (action != Act::Eliminar && !Codi_cbx(Mres_cbx).isEmpty() && Prof_imp(Prof_trb->text()))
        printed_ = number;
    return true;
}

// For request 120 of patient 45 this gives "120 - 45", two blanks and the text shown in the
// patient combo.
QString FrmREST::Deta_trb(const QString&) const
{
    return Estu_trb->text() + QStringLiteral(" - ") + Codi_cbx(Paci_cbx).text() + QStringLiteral("  ")
           + Text_cbx(Paci_cbx);
}

// ---- printing ----

void FrmREST::Impr_res(const QString& number)
{
    if (Mens_box(QStringLiteral("Disponga la Impresora para Impresión de Protocolo !!"), MB::OkCancel + MB::Exclamation)
        != Answer::Ok)
        return;
    Relo_cur(true);
    // The sheet is read by number and not from the form, which has been cleared by the time this
    // runs after a save.
    const ResultSheet s = Resu_hoj(number, seams().now().date());
    Relo_cur(false);
    if (!s.found) {
        Exis_msg(QStringLiteral("Orden de Estudio"), true);
        return;
    }
    // Always shown on the screen, whatever output the user chose; the choice is put back after.
    const OutputTarget kept = currentTarget();
    setTarget(OutputTarget::screen());
    // A template stored with the model is opened from its bytes; without one, the form's own
    // template from the configured folder is used.
    const bool opened =
        s.templateBytes.isEmpty() ? Abre_pln(par().Plan_par, Template, 0) : Abre_pln(s.templateBytes, 0);
    if (opened) {
        // The second sheet takes the data: the request in row 2, the patient in row 4 and the
        // parameters from row 10 down.
        Sele_hoj(2);
        Llen_rng(texts(s.request), QStringLiteral("A:K"), 2);
        QList<workbook::Value> patient;
        // Integers stay numbers in the workbook; every other value is written as text.
        for (const QVariant& v : s.patient)
            patient << (v.typeId() == QMetaType::Int ? workbook::Value(v.toInt()) : workbook::Value(v.toString()));
        Llen_rng(patient, QStringLiteral("A:Y"), 4);
        int row = 10;
        for (const QStringList& p : s.parameters) {
            Llen_rng(texts(p.mid(0, 2)), QStringLiteral("A:B"), row);
            // Column C is written only when there is a value, so an empty one leaves the
            // template's cell as it is. value(2) gives an empty string for a shorter list, and the
            // row advances either way: the second parameter is in row 11.
            if (!p.value(2).isEmpty())
                Llen_rng(workbook::Value(p.value(2)), QStringLiteral("C"), row);
            ++row;
        }
        // The macro runs from the first sheet and only after the data sheet is filled, so it finds
        // the values in place.
        Sele_hoj(1);
        Ejec_mac(QStringLiteral("ZERN"));
        Sali_pln();
    }
    // Runs even when the template did not open, so the user's chosen output is restored in both
    // cases.
    setTarget(kept);
}

} // namespace velmor
