/*
 * Runs one of several protocol queries in a single form and exports the result to a spreadsheet
 * template. The kind is not known while the constructor runs, so it builds the controls for all
 * kinds and Area_fij_Change later shows those that apply. After that kind_ steers everything:
 * filter and Cons_prt build and run the query, Most_prt decides whether a row can be opened, and
 * Expo_prt picks the cells to write. For DET, parameters_ and the list columns are set together by
 * Prac_trb_LostFocus and must stay matched until the query runs.
 */
#include "clinical/protocols/FrmCPRT.h"

#include "clinical/opening.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/activity.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/output.h"
#include "framework/progress.h"
#include "framework/queryframes.h"
#include "framework/seams.h"
#include "framework/templates.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "masters/practicelookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor {

namespace {

using namespace cprt;

} // namespace

FrmCPRT::FrmCPRT() : Form(QStringLiteral("FrmCPRT"), QStringLiteral("CONSULTA DE PROTOCOLOS"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({});

    const QueryFrames frames = Arma_prm(this);
    Area_fij = frames.Area_fij;
    Parametros = frames.Parametros;
    auto* row = new QHBoxLayout(Parametros);
    // Frames enter the row in the order of these calls and start hidden; Area_fij_Change reveals
    // the ones the kind needs.
    const auto frame = [&](const QString& name, const QString& caption) {
        QGroupBox* f = Fram_new(Parametros, name, caption);
        row->addWidget(f);
        f->hide();
        return f;
    };
    Deta_frm = frame(QStringLiteral("Deta_frm"), QStringLiteral("Detalle"));
    Deta_frm->show();
    Deta_trb = addCheck(Deta_frm, QStringLiteral("Deta_trb"), QStringLiteral("Incluye Prácticas"));
    Peri_frm = frame(QStringLiteral("Peri_frm"), QStringLiteral("Período"));
    const Period period = Peri_add(this, Peri_frm);
    Fini_trb = period.from;
    Ffin_trb = period.to;
    // The service and the practice share one place: a kind shows one of them.
    Serv_frm = frame(QStringLiteral("Serv_frm"), QStringLiteral("Servicio"));
    Serv_cbx = addCombo(Serv_frm, QStringLiteral("Serv_cbx"), QString());
    Prac_frm = frame(QStringLiteral("Prac_frm"), QStringLiteral("Práctica"));
    // The typing limit comes from the width of the database column, so it follows the table and
    // not a number kept here.
    Prac_trb = addText(Prac_frm, QStringLiteral("Prac_trb"), QString(),
                       Long_col(QStringLiteral("PRACTICA_PRIN"), QStringLiteral("prac_pra")));
    // Display only: Prac_trb_LostFocus writes the name found for the code, and without focus the
    // field is skipped when tabbing.
    Nomb_pra = addText(Prac_frm, QStringLiteral("Nomb_pra"), QString());
    Nomb_pra->setReadOnly(true);
    Nomb_pra->setFocusPolicy(Qt::NoFocus);
    row->addStretch(1);

    const Results results = Arma_res(QStringLiteral("Detalle"),
                                     {Act::Actualizar, Act::Sep, Act::VerComprobante, Act::Sep, Act::VistaPreliminar,
                                      Act::Imprimir, Act::Guardar, Act::Publicar, Act::Enviar},
                                     [this](const QString& word) { command(word); });
    Anal_bar = results.bar;
    Anal_lvw = results.list;
    Anal_lvw->setRootIsDecorated(false);
    Anal_lvw->installEventFilter(this);
    // The icons are kept on the list under a text key. Cons_prt looks them up by the same two
    // keys, so a key renamed here must be renamed there, or the row gets an empty icon.
    QVariantMap icons;
    icons.insert(QStringLiteral("Internacion"), QVariant::fromValue(style()->standardIcon(QStyle::SP_DirHomeIcon)));
    icons.insert(QStringLiteral("Ambulatorio"), QVariant::fromValue(style()->standardIcon(QStyle::SP_FileIcon)));
    Anal_lvw->setProperty("ImageList", icons);
    connect(Anal_lvw, &QTreeWidget::itemDoubleClicked, this, [this] { Most_prt(); });

    Llen_mae(Serv_cbx, QStringLiteral("SERVICIO_PRIN"), QStringLiteral("<TODOS>"), true);
    Peri_ord(Fini_trb, Ffin_trb);
    Sele_foc(Prac_trb);
    Busq_box(Prac_trb, QStringLiteral("PRAC"));
    // QLineEdit emits editingFinished on Enter as well as on losing focus, so the handler can run
    // while the cursor is still in the box.
    connect(Prac_trb, &QLineEdit::editingFinished, this, [this] { Prac_trb_LostFocus(); });
    Tabi_ord({Anal_lvw, Fini_trb, Ffin_trb});
    resize(twipsToPx(12000), twipsToPx(7200));
}

bool FrmCPRT::running() const { return !Parametros->isEnabled(); }

void FrmCPRT::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    // Read at show time because the label is filled after construction. Show events can come more
    // than once; the guard in Area_fij_Change makes the later ones harmless to a form already set
    // up.
    Area_fij_Change();
}

void FrmCPRT::Area_fij_Change()
{
    const QString k = Area_fij->text();
    // An unknown kind leaves kind_ empty, so a later call can still set the form up and until then
    // Cons_prt does nothing. Once a kind is accepted it stays for the life of the form.
    if (!kind_.isEmpty() || protocolKindCaption(k).isEmpty())
        return;
    kind_ = k;
    const QDate today = seams().now().date();
    Fini_trb->setDate(today);
    Ffin_trb->setDate(today);
    // PND and AUT match neither branch and get no period, service or practice frame.
    if (k == GEN || k == END || k == PRA) {
        Peri_frm->show();
        Serv_frm->show();
    } else if (k == DET) {
        Peri_frm->show();
        Prac_frm->show();
    }
    // These kinds have fixed columns that can be set once. GEN and PND depend on the Deta_trb box
    // and get theirs at each query; DET waits for a practice.
    if (k == END || k == AUT || k == PRA)
        Cols_lvw(Anal_lvw, protocolColumns(k));
    setWindowTitle(Capt_mod(protocolKindCaption(k)));
}

bool FrmCPRT::eventFilter(QObject* watched, QEvent* e)
{
    if (Tecl_act(this, watched, e) && !running())
        Cons_prt();
    if (watched == Anal_lvw && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Most_prt();
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}

void FrmCPRT::Prac_trb_LostFocus()
{
    // The signal is connected for all kinds, but only DET takes its columns from the practice.
    if (kind_ != DET)
        return;
    // The code is normalised first because the name lookup and the parameters below both read it
    // back from the box.
    Prac_trb->setText(Norm_txt(Prac_trb->text()));
    Nomb_pra->setText(Prac_fnc(Prac_trb, QStringLiteral("O")));
    parameters_ = Para_prc(Prac_trb->text());
    // Rows of the previous practice must go before the headings change, or their values would
    // stand under the wrong parameters.
    Anal_lvw->clear();
    Cols_lvw(Anal_lvw, detColumns(parameters_));
}

// Copies every control, shown or hidden, together with the kind. Hidden ones hold their starting
// values, so the receiver has to choose by kind which fields count.
ProtocolFilter FrmCPRT::filter() const
{
    ProtocolFilter f;
    f.kind = kind_;
    f.from = Fini_trb->date();
    f.to = Ffin_trb->date();
    f.service = Codi_cbx(Serv_cbx).text();
    f.withPractices = Deta_trb->isChecked();
    f.user = par().Usua_par;
    f.practice = Prac_trb->text();
    return f;
}

void FrmCPRT::Cons_prt()
{
    if (kind_.isEmpty())
        return;
    Cons_eje(Parametros, Anal_bar, [this] {
        Anal_lvw->clear();
        // The box may have been switched since the last run, so the columns are rebuilt before
        // rows are added to them.
        if (kind_ == GEN || kind_ == PND)
            Cols_lvw(Anal_lvw, protocolColumns(kind_, Deta_trb->isChecked()));
        // Delivers waiting events, such as the repaint of the emptied list, before the query
        // starts. A refresh key arriving here is ignored by eventFilter as long as Parametros is
        // disabled.
        QApplication::processEvents();
        // A practice not typed finds nothing.
        const QList<ProtocolRow> rows = kind_ == DET && Prac_trb->text().trimmed().isEmpty()
                                            ? QList<ProtocolRow>{}
                                            : velmor::Cons_prt(filter(), parameters_);
        if (kind_ != PRA)
            Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
        const QVariantMap icons = Anal_lvw->property("ImageList").toMap();
        for (const ProtocolRow& r : rows) {
            QList<QVariant> values;
            for (const QString& c : r.cells)
                values << c;
            QTreeWidgetItem* item = Agre_lvw(Anal_lvw, values);
            // Keeps the row's result flag out of sight on the key cell; Most_prt reads it to tell
            // the DET rows that can be opened.
            item->setData(0, Qt::UserRole, r.result);
            if (r.icon) {
                const QString icon = r.admitted ? QStringLiteral("Internacion") : QStringLiteral("Ambulatorio");
                // The key is stored beside the icon, under its own role, so the picture can also
                // be identified by name. A row with r.admitted set gets "Internacion", otherwise
                // "Ambulatorio".
                item->setData(1, CellRole::ReportIconKey, icon);
                item->setIcon(1, icons.value(icon).value<QIcon>());
            }
        }
    });
}

void FrmCPRT::Most_prt()
{
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    const QTreeWidgetItem* item = Anal_lvw->currentItem();
    // The practice counts open nothing, nor a determination's request row (its key is a request's).
    if (!item || kind_ == PRA || (kind_ == DET && !item->data(0, Qt::UserRole).toBool()))
        return;
    // The number is fetched through the key in cell 0, which avoids depending on where, or
    // whether, a kind shows it.
    const QString number = Rspt_sql(QStringLiteral("select prot_prt from [PROTOCOL_PRIN] where "
                                                   "[PROTOCOL_PRIN].prot_rgt=")
                                    + Lite_rgt(item->text(0)));
    // An empty answer means no number was found for the key, and nothing opens.
    if (!number.isEmpty())
        Abre_frm(QStringLiteral("FrmPROT"), QStringLiteral("Prot_trb"), number, Act::Ver);
}

void FrmCPRT::command(const QString& word)
{
    Anal_bar->setProperty("Tag", word);
    if (word == Act::Actualizar) {
        Cons_prt();
        return;
    }
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (word == Act::VerComprobante) {
        Most_prt();
        return;
    }
    // The order matters: Sali_cns is asked only for an output word, and the export starts only if
    // it returns true.
    if (isOutput(word) && Sali_cns(this, word))
        Expo_prt();
}

// Hands Expo_cns two steps, one that opens the kind's sheet and one that fills it. The second
// writes through helpers that take no sheet argument, so it relies on the first having run.
void FrmCPRT::Expo_prt()
{
    const int count = Anal_lvw->topLevelItemCount();
    const int sheet = protocolKindSheet(kind_);
    Expo_cns(
        Anal_bar, count, [&] { return openListingSheet(par().Plan_par, QStringLiteral("FrmCPRT"), sheet); },
        [&] {
            // t is the current sheet row. If Fila_tit gives 5, the period goes to A4 and the first
            // record to row 6, because t is raised before each write; three records end at row 8,
            // where the closing line is drawn.
            int t = Fila_tit();
            Llen_rng(workbook::Value(Fini_trb->text() + QStringLiteral("  -  ") + Ffin_trb->text()),
                     QStringLiteral("A"), t - 1);
            int last = 5;
            for (int i = 0; i < count; ++i) {
                Avan_prg(QStringLiteral("A"));
                ++t;
                const QTreeWidgetItem* item = Anal_lvw->topLevelItem(i);
                QList<workbook::Value> values;
                if (kind_ == GEN) {
                    // Cell 5 is left out and the seven remaining cells fill A to G. Cell 1 carries
                    // the icon in the list; it is sent as an empty string, not skipped, so the
                    // later cells keep their columns.
                    for (int c : {1, 2, 3, 4, 6, 7, 8})
                        values << workbook::Value(c == 1 ? QString() : item->text(c));
                    Llen_rng(values, QStringLiteral("A:G"), t);
                } else if (kind_ == PND) {
                    // Same width as GEN, but here cell 6 is the one left out.
                    for (int c : {1, 2, 3, 4, 5, 7, 8})
                        values << workbook::Value(c == 1 ? QString() : item->text(c));
                    Llen_rng(values, QStringLiteral("A:G"), t);
                } else if (kind_ == END) {
                    for (int c : {1, 2, 3, 4, 5, 6})
                        values << workbook::Value(c == 1 ? QString() : item->text(c));
                    Llen_rng(values, QStringLiteral("A:F"), t);
                } else if (kind_ == AUT) {
                    // Unlike the branches above, cell 1 is sent with its text.
                    for (int c : {1, 2, 3, 4})
                        values << workbook::Value(item->text(c));
                    Llen_rng(values, QStringLiteral("A:D"), t);
                } else if (kind_ == PRA) {
                    for (int c = 1; c <= 5; ++c)
                        values << workbook::Value(item->text(c));
                    Llen_rng(values, QStringLiteral("A:E"), t);
                } else {
                    // The number of columns varies with the practice, so cells are written one by
                    // one at a computed column letter. Cell 0 holds the key and is not exported:
                    // with 8 list columns, cells 1 to 7 are written and the closing line reaches
                    // column 7.
                    const int columns = Anal_lvw->columnCount();
                    for (int c = 1; c < columns; ++c)
                        Llen_rng(workbook::Value(item->text(c)), Colu_xls(c), t);
                    last = columns - 1;
                }
            }
            Bord_inf(t, 1, last, workbook::Line::Thin);
        });
}

} // namespace velmor
