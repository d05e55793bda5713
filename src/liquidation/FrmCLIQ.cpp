/*
 * Serves seven liquidation and tariffing queries from one window, told apart by a mode code and,
 * for some, a kind (PAC, OBR or PRF). Both texts wait in hidden controls until the window is
 * shown; Area_fij_Change then fixes them for the life of the form and reveals the matching filters
 * and columns. Arma_cns gathers the filters, runs the query and fills the list. Anal_abr opens the
 * document behind a row, and Impr_cns copies the list into a workbook sheet. The last two find
 * their data by column position, so the column layouts, the sheet table and the query's cells have
 * to change together.
 */
#include "liquidation/FrmCLIQ.h"

#include "admin/dispatch.h"
#include "clinical/opening.h"
#include "clinical/patients/patientlookup.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/FrmMDIS.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/output.h"
#include "framework/queryframes.h"
#include "framework/seams.h"
#include "framework/templates.h"
#include "framework/twips.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"
#include "liquidation/logic/liquidationqueries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor {

namespace {

// One layout per mode, with columns separated by bars and counted from 0. Blank headings still
// take a position: in GEN, columns 0, 1 and 7 have no heading, yet Anal_abr reads the record key,
// the text for the opened form's Area_fij and the admission mark from them.
const QHash<QString, QString> Columns = {
    {QStringLiteral("GEN"),
     QStringLiteral(
         "||<Número           |<Fecha           |<Cobertura Médica             |<Paciente                         |<Nº Afiliado       ||<Origen de Cargos          |>Importe    ")},
    {QStringLiteral("CPL"),
     QStringLiteral(
         "|<Orig.||<Fecha           ||<Paciente                                      |<Nº Afiliado       ||<Cobertura Médica     ||<Profesional                 ||<Cargo       |<Detalle                                |>Cant.|>Importe    ")},
    {QStringLiteral("CLQ"),
     QStringLiteral(
         "Cargo       |<Descripción                               |>Ene       |>Feb       |>Mar       |>Abr       |>May       |>Jun       |>Jul       |>Ago       |>Sep       |>Oct       |>Nov       |>Dic       |>Total     ")},
    {QStringLiteral("CRG"),
     QStringLiteral(
         "|<Orig.||E.  |A.  |L.  |<Fecha           ||<Cobertura Médica||<Profesional                 ||<Cargo       |<Detalle                                  |>Cant.|>Importe    ")},
    {QStringLiteral("LAO"),
     QStringLiteral(
         "|<Cobertura Médica         |>Ene             |>Feb             |>Mar             |>Abr             |>May             |>Jun             |>Jul             |>Ago             |>Sep             |>Oct             |>Nov             |>Dic             |>Total             ")},
    {QStringLiteral("ARG"),
     QStringLiteral(
         "|<Fecha           |<Paciente                                         ||<Nº Adm.   |<Orig.||<Usuario    |<Fecha Aut.|<Usuario Aut.|<Fecha Con.|<Usuario Con.")},
    {QStringLiteral("ARD"),
     QStringLiteral(
         "||<Fecha           |<Paciente                                         ||<Nº Adm.   |<Orig.||<Usuario    |<Fecha Aut.|<Usuario Aut.|<Fecha Con.|<Usuario Con.|<Cargo       |<Detalle                                |>Cant.|>Importe    |<Nº Liqu. |<Cobertura Médica|<Profesional    ")}};

// Doubles as the list of valid modes: Area_fij_Change ignores a code that has no caption here.
const QHash<QString, QString> Captions = {
    {QStringLiteral("GEN"), QStringLiteral("CONSULTA GENERAL DE LIQUIDACIONES")},
    {QStringLiteral("CPL"), QStringLiteral("CONSULTA DE CARGOS PENDIENTES DE LIQUIDAR")},
    {QStringLiteral("CLQ"), QStringLiteral("CONSULTA DE CARGOS LIQUIDADOS")},
    {QStringLiteral("CRG"), QStringLiteral("CONSULTA DE CARGOS")},
    {QStringLiteral("LAO"), QStringLiteral("CONSULTA DE LIQUIDACIONES POR COBERTURAS MÉDICAS")},
    {QStringLiteral("ARG"), QStringLiteral("CONSULTA GENERAL DE ARANCELAMIENTOS")},
    {QStringLiteral("ARD"), QStringLiteral("CONSULTA DETALLADA DE ARANCELAMIENTOS")}};

// The sheet of each mode, the span its rows fill and the list columns written there, and the
// columns its last row's bottom line closes.
struct Sheet {
    // The sheet's number in the template, as Sele_hoj takes it.
    int number;
    // List column indexes in the order they are written from sheet column A. GEN skips its blank
    // columns 0, 1 and 7, so list column 8 lands in the sixth cell and 9 in the seventh.
    QList<int> columns;
    // Handed to Bord_inf together with the last row written.
    int border;
};
const QHash<QString, Sheet> Sheets = {
    {QStringLiteral("GEN"), {1, {2, 3, 4, 5, 6, 8, 9}, 7}},
    {QStringLiteral("CPL"), {2, {1, 3, 5, 6, 8, 10, 12, 13, 14, 15}, 10}},
    {QStringLiteral("CLQ"), {3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 15}},
    {QStringLiteral("CRG"), {4, {1, 3, 4, 5, 6, 8, 10, 12, 13, 14, 15}, 15}},
    {QStringLiteral("LAO"), {5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 15}}};

// Sets the width to 0 instead of removing the column, so the indexes used by Anal_abr and Sheets
// still hold and the cell text stays readable. Headings are compared trimmed because the layouts
// pad them with spaces.
void hideColumn(QTreeWidget* list, const QString& heading)
{
    for (int c = 0; c < list->columnCount(); ++c)
        if (list->headerItem()->text(c).trimmed() == heading)
            list->setColumnWidth(c, 0);
}

} // namespace

FrmCLIQ::FrmCLIQ() : Form(QStringLiteral("FrmCLIQ"), QStringLiteral("CONSULTA DE LIQUIDACIONES"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({});
    // Carries the mode (Area_fij) and the kind (Tipo_trb) into the form without showing them. Both
    // must be filled before the window is shown, since Area_fij_Change reads them from showEvent.
    Para_frm = Fram_new(this, QStringLiteral("Para_frm"), QStringLiteral("Parámetros"));
    Area_fij = Row_add<QLabel>(Para_frm, QStringLiteral("Area_fij"), QString());
    Tipo_trb = Hide_box(Para_frm, QStringLiteral("Tipo_trb"));
    Para_frm->hide();
    addToBody(Para_frm);

    Parametros = Body_new<QGroupBox>(QStringLiteral("Parametros"));
    layOut(Parametros, Lay::Row);
    Peri_frm = Fram_add(Parametros, QStringLiteral("Peri_frm"), QStringLiteral("Período"), Lay::Rows);
    const Period p = Peri_add(this, Peri_frm);
    Fini_trb = p.from;
    Ffin_trb = p.to;
    Anio_frm = Fram_add(Parametros, QStringLiteral("Anio_frm"), QStringLiteral("Año"), Lay::Row);
    Anio_trb = Ctrl_new<QLineEdit>(Anio_frm, QStringLiteral("Anio_trb"));
    Obra_frm = Fram_add(Parametros, QStringLiteral("Obra_frm"), QStringLiteral("Cobertura Médica"), Lay::Row);
    Obra_cbx = Ctrl_new<QComboBox>(Obra_frm, QStringLiteral("Obra_cbx"));
    Obra_acc = Ctrl_new<QPushButton>(Obra_frm, QStringLiteral("Obra_acc"), QStringLiteral("Ver"));
    Paci_frm = Fram_add(Parametros, QStringLiteral("Paci_frm"), QStringLiteral("Paciente"), Lay::Row);
    Paci_trb = Long_box(Ctrl_new<QLineEdit>(Paci_frm, QStringLiteral("Paci_trb")), QStringLiteral("PACIENTE_PRIN"),
                        QStringLiteral("paci_pac"));
    Nomb_pac = Show_box(Long_box(Ctrl_new<QLineEdit>(Paci_frm, QStringLiteral("Nomb_pac")),
                                 QStringLiteral("PACIENTE_PRIN"), QStringLiteral("nomb_pac")));
    Paci_acc = Ctrl_new<QPushButton>(Paci_frm, QStringLiteral("Paci_acc"), QStringLiteral("Ver"));
    Prof_frm = Fram_add(Parametros, QStringLiteral("Prof_frm"), QStringLiteral("Profesional"), Lay::Row);
    Prof_cbx = Ctrl_new<QComboBox>(Prof_frm, QStringLiteral("Prof_cbx"));
    Prof_acc = Ctrl_new<QPushButton>(Prof_frm, QStringLiteral("Prof_acc"), QStringLiteral("Ver"));
    Pint_frm = Fram_add(Parametros, QStringLiteral("Pint_frm"), QStringLiteral("Pintados"), Lay::Row);
    Pint_obr = Ctrl_new<QPushButton>(Pint_frm, QStringLiteral("Pint_obr"), QStringLiteral("Coberturas"));
    Pint_prf = Ctrl_new<QPushButton>(Pint_frm, QStringLiteral("Pint_prf"), QStringLiteral("Profesionales"));
    // Arma_cns sends these tags as the painted selections on every query, so both need a starting
    // value for when neither button has been used.
    Pint_obr->setProperty("Tag", QStringLiteral("not ('')##nomb_obr##"));
    Pint_prf->setProperty("Tag", QStringLiteral("not ('')##nomb_prf##"));
    Orig_frm = Fram_add(Parametros, QStringLiteral("Orig_frm"), QStringLiteral("Orígenes"), Lay::Row);
    Orig_trb0 = Ctrl_new<QCheckBox>(Orig_frm, QStringLiteral("Orig_trb(0)"), QStringLiteral("Ambulatorio"));
    Orig_trb1 = Ctrl_new<QCheckBox>(Orig_frm, QStringLiteral("Orig_trb(1)"), QStringLiteral("Internación"));
    // Every filter starts hidden; Area_fij_Change shows those that belong to the mode.
    for (QGroupBox* frame : {Peri_frm, Anio_frm, Obra_frm, Paci_frm, Prof_frm, Pint_frm, Orig_frm})
        frame->hide();
    Tips_ctl({{Paci_acc, QStringLiteral("Ver Datos del Paciente")}});

    Datos()->setTitle(QStringLiteral("Detalle"));
    layOut(Datos(), Lay::Stack);
    Anal_bar = Tool_new(Datos(), QStringLiteral("Anal_bar"),
                        {Act::Actualizar, Act::Sep, Act::VerComprobante, Act::Sep, Act::VistaPreliminar, Act::Imprimir,
                         Act::Guardar, Act::Publicar, Act::Enviar},
                        [this](const QString& word) { Anal_cmd(word); });
    Anal_lvw = Ctrl_new<QTreeWidget>(Datos(), QStringLiteral("Anal_lvw"));
    Anal_lvw->setToolTip(QStringLiteral("Hoja de Resultados de la Consulta"));
    Anal_lvw->setRootIsDecorated(false);
    // Icons by name, kept on the list as a property. Arma_cns looks up the names that come with
    // each row; a name absent from this map gives an empty icon, not an error.
    QVariantMap icons;
    icons.insert(QStringLiteral("Ambulatorio"), QVariant::fromValue(style()->standardIcon(QStyle::SP_FileIcon)));
    icons.insert(QStringLiteral("Internacion"), QVariant::fromValue(style()->standardIcon(QStyle::SP_DirHomeIcon)));
    icons.insert(QStringLiteral("3"), QVariant::fromValue(style()->standardIcon(QStyle::SP_DialogApplyButton)));
    icons.insert(QStringLiteral("4"), QVariant::fromValue(style()->standardIcon(QStyle::SP_DialogSaveButton)));
    Anal_lvw->setProperty("ImageList", icons);
    Anal_lvw->installEventFilter(this);
    growFrame(Datos());
    Datos()->setEnabled(true);

    Peri_ord(Fini_trb, Ffin_trb);
    Llen_mae(Prof_cbx, QStringLiteral("PROFESIO_PRIN"));
    // No professional is chosen at the start, whereas the coverage combo below starts on its first
    // entry.
    Prof_cbx->setCurrentIndex(-1);
    Llen_mae(Obra_cbx, QStringLiteral("OBRASOCI_PRIN"), QStringLiteral("<TODAS>"), true);
    Obra_cbx->setCurrentIndex(0);
    // Rows of the former choice would no longer match the combo, so they go at once. The activated
    // signal comes from the user's choice alone, so setting an index in code does not empty the
    // list.
    for (QComboBox* c : {Obra_cbx, Prof_cbx})
        connect(c, &QComboBox::activated, this, [this] { Anal_lvw->clear(); });
    // Header sections count from 0 and Orde_lvw is given a number one higher: a click on the first
    // heading passes 1.
    connect(Anal_lvw->header(), &QHeaderView::sectionClicked, this,
            [this](int section) { Orde_lvw(Anal_lvw, section + 1); });
    Dblc_lvw(Anal_lvw, [this] { Anal_abr(); });
    connect(Pint_obr, &QPushButton::clicked, this, [this] {
        Pint_lst(Pint_obr, QStringLiteral("select obra_obr as col1, nomb_obr as col2 from [OBRASOCI_PRIN]"),
                 QStringLiteral("obra_obr"), QStringLiteral("nomb_obr"), QString());
    });
    connect(Pint_prf, &QPushButton::clicked, this, [this] {
        Pint_lst(Pint_prf, QStringLiteral("select prof_prf as col1, nomb_prf as col2 from [PROFESIO_PRIN]"),
                 QStringLiteral("prof_prf"), QStringLiteral("nomb_prf"),
                 QStringLiteral("<Código|<Apellido y Nombres") + QString(34, QLatin1Char(' ')));
    });
    connect(Paci_acc, &QPushButton::clicked, this, [this] {
        if (!Paci_trb->text().trimmed().isEmpty())
            Abre_frm(QStringLiteral("FrmPACI"), QStringLiteral("Paci_trb"), Paci_trb->text(), Act::Ver);
    });
    connect(Prof_acc, &QPushButton::clicked, this, [this] {
        if (!Codi_cbx(Prof_cbx).text().isEmpty())
            Abre_frm(QStringLiteral("FrmPROF"), QStringLiteral("Prof_trb"), Codi_cbx(Prof_cbx).text(), Act::Ver);
    });
    connect(Obra_acc, &QPushButton::clicked, this, [this] {
        if (Codi_cbx(Obra_cbx).text().isEmpty())
            return;
        // The combo's value is matched against obra_rgt, while FrmOBRA is opened with obra_obr,
        // hence the lookup between the two.
        const QString code =
            Rspt_sql(QStringLiteral("select obra_obr from [OBRASOCI_PRIN] where obra_rgt = ") + Codn_cbx(Obra_cbx));
        Abre_frm(QStringLiteral("FrmOBRA"), QStringLiteral("Obra_trb"), code.trimmed(), Act::Ver);
    });
    Paci_trb->installEventFilter(this);
    setMasterLookup(Paci_trb, QStringLiteral("VAA"), QStringLiteral("PACI"));
    Tabi_ord({Anal_lvw, static_cast<QWidget*>(Fini_trb), Ffin_trb, Anio_trb});
    resize(twipsToPx(12000), twipsToPx(6600));
}

bool FrmCLIQ::running() const { return !Parametros->isEnabled(); }

void FrmCLIQ::showEvent(QShowEvent* e)
{
    // Runs on every show, but once a mode is set Area_fij_Change returns at once, so hiding and
    // showing the window again keeps the user's dates and filters.
    Form::showEvent(e);
    Area_fij_Change();
}

void FrmCLIQ::Area_fij_Change()
{
    const QString m = Area_fij->text();
    // The first valid mode wins. With an empty or unknown code nothing is set, and the next show
    // tries again.
    if (!mode_.isEmpty() || !Captions.contains(m))
        return;
    mode_ = m;
    kind_ = Tipo_trb->text();
    const QDate today = seams().now().date();
    setWindowTitle(Capt_mod(Captions.value(m)));
    // These modes work on a period, which starts as today to today.
    if (m == u"GEN" || m == u"ARG" || m == u"ARD") {
        Fini_trb->setDate(today);
        Ffin_trb->setDate(today);
        Peri_frm->show();
        if (m == u"GEN")
            Obra_frm->show();
    }
    if (m == u"CLQ" || m == u"LAO") {
        Anio_trb->setText(QString::number(today.year()));
        Anio_frm->show();
    }
    if (m == u"LAO")
        Pint_frm->show();
    // CPL and CRG set their columns further down, where the kind is taken into account.
    if (m != u"CPL" && m != u"CRG")
        Cols_lvw(Anal_lvw, Columns.value(m));
    // Null for any other kind, which is why the frame is tested before it is shown.
    QGroupBox* kindFrame = kind_ == u"PAC"   ? Paci_frm
                           : kind_ == u"OBR" ? Obra_frm
                           : kind_ == u"PRF" ? Prof_frm
                                             : nullptr;
    if (m == u"CPL") {
        Cols_lvw(Anal_lvw, Columns.value(m));
        // A query for one patient, coverage or professional would repeat that value on each row,
        // so its columns are narrowed to nothing. They must be set up first, as hideColumn
        // searches the headings already in the list.
        if (kind_ == u"PAC") {
            hideColumn(Anal_lvw, QStringLiteral("Paciente"));
            hideColumn(Anal_lvw, QStringLiteral("Nº Afiliado"));
        } else if (kind_ == u"OBR") {
            hideColumn(Anal_lvw, QStringLiteral("Cobertura Médica"));
        } else if (kind_ == u"PRF") {
            hideColumn(Anal_lvw, QStringLiteral("Profesional"));
        }
        if (kindFrame)
            kindFrame->show();
    } else if (m == u"CLQ") {
        if (kindFrame)
            kindFrame->show();
    } else if (m == u"CRG" && kind_ == u"PAC") {
        Cols_lvw(Anal_lvw, Columns.value(m));
        Paci_frm->show();
        Orig_frm->show();
        // Both origins start ticked in this mode; in the others the hidden boxes stay unticked and
        // Arma_cns passes false for both.
        Orig_trb0->setChecked(true);
        Orig_trb1->setChecked(true);
    }
}

bool FrmCLIQ::eventFilter(QObject* watched, QEvent* e)
{
    if (Tecl_act(this, watched, e) && !running())
        Arma_cns();
    // Leaving the patient box normalises what was typed, then looks up the name to show beside it.
    // The lookup is skipped while the box is disabled, which it also is whenever the Parametros
    // frame around it is.
    if (watched == Paci_trb && e->type() == QEvent::FocusOut && leftByUser(e)) {
        Paci_trb->setText(Norm_txt(Paci_trb->text()));
        if (Paci_trb->isEnabled())
            Nomb_pac->setText(Paci_fnc(Paci_trb, QStringLiteral("O"), true));
    }
    if (watched == Anal_lvw && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Anal_abr();
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}

void FrmCLIQ::Arma_cns()
{
    // Every filter is filled in whatever the mode, so the hidden ones go along with their starting
    // values; mode and kind travel with them to tell the query which case it is.
    liq::QueryFilters f{.mode = mode_,
                        .kind = kind_,
                        .from = Fini_trb->date(),
                        .to = Ffin_trb->date(),
                        .year = Anio_trb->text(),
                        .patient = Paci_trb->text(),
                        .coverage = Codn_cbx(Obra_cbx).toInt(),
                        .professional = Codi_cbx(Prof_cbx).text(),
                        .ambulatory = Orig_trb0->isChecked(),
                        .admitted = Orig_trb1->isChecked(),
                        .coverages = Pint_obr->property("Tag").toString(),
                        .professionals = Pint_prf->property("Tag").toString()};
    // The callback holds f by reference, so it has to finish before this method returns.
    Cons_eje(Parametros, Anal_bar, [&] {
        // No result at all leaves the former rows in place, while a result with no rows goes on
        // and empties the list.
        const auto rows = liq::Arma_cns(f);
        if (!rows)
            return;
        Anal_lvw->clear();
        const QVariantMap icons = Anal_lvw->property("ImageList").toMap();
        for (const liq::QueryRow& r : *rows) {
            QList<QVariant> values;
            for (const QString& c : r.cells)
                values << c;
            QTreeWidgetItem* item = Agre_lvw(Anal_lvw, values);
            // The map's key is the column and its value the icon's name.
            for (auto it = r.icons.cbegin(); it != r.icons.cend(); ++it)
                item->setIcon(it.key(), icons.value(it.value()).value<QIcon>());
            // Only ARD colours its text, blue or black by the row's flag, from column 1 on; column
            // 0 keeps the default colour.
            if (mode_ == u"ARD")
                for (int c = 1; c < Anal_lvw->columnCount(); ++c)
                    item->setForeground(c, r.blue ? QColor(0, 0, 255) : QColor(0, 0, 0));
        }
    });
    // Puts the focus back on the filter of the kind, ready for the next query; any kind other than
    // PAC and OBR goes to the professional. The cast gives the line edit and the combos a common
    // pointer type. LAO goes to the list, and the other modes leave the focus alone.
    if (mode_ == u"CPL") {
        QWidget* focus = kind_ == u"PAC" ? static_cast<QWidget*>(Paci_trb) : kind_ == u"OBR" ? Obra_cbx : Prof_cbx;
        focus->setFocus();
    } else if (mode_ == u"LAO") {
        Anal_lvw->setFocus();
    }
}

void FrmCLIQ::Anal_cmd(const QString& word)
{
    // Refreshing and opening come before the empty-list test: a refresh must work with no rows,
    // and Anal_abr makes that test itself.
    if (word == Act::Actualizar) {
        Arma_cns();
        return;
    }
    if (word == Act::VerComprobante) {
        Anal_abr();
        return;
    }
    if (!Anal_lvw->topLevelItemCount()) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    // Impr_cns runs only if the word is an output command and Sali_cns then returns true.
    if (isOutput(word) && Sali_cns(this, word))
        Impr_cns();
}

void FrmCLIQ::Anal_abr()
{
    if (!Anal_lvw->topLevelItemCount()) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    const QTreeWidgetItem* r = Anal_lvw->currentItem();
    // A row without text in column 0 has no key to look up. There is no fallback to the first row
    // here: with no current row nothing opens.
    if (!r || r->text(0).isEmpty())
        return;
    if (mode_ == u"GEN") {
        // The list holds the record key, but the form loads by number, so the number is fetched
        // first.
        const QString number = Rspt_sql(QStringLiteral("select liqu_liq from [LIQUIDAC_PRIN] where liqu_rgt = ")
                                        + Lite_rgt(r->text(0).toInt()));
        Form* f = newForm(QStringLiteral("FrmLIQU"));
        if (!f)
            return;
        // Text in the unheaded column 7 marks an admission: the form then shows its patient frame
        // and hides coverage and period. When it is empty, the reverse.
        const bool admitted = !r->text(7).isEmpty();
        for (const char* name : {"Obra_frm", "Peri_frm"})
            if (auto* w = f->findChild<QWidget*>(QLatin1String(name)))
                w->setVisible(!admitted);
        if (auto* w = f->findChild<QWidget*>(QStringLiteral("Paci_frm")))
            w->setVisible(admitted);
        if (auto* l = f->findChild<QLabel*>(QStringLiteral("Area_fij")))
            l->setText(r->text(1));
        // Loaded last, once the frames and Area_fij are set for this kind of liquidation.
        f->Ver_cod(number.trimmed());
    } else if (mode_ == u"CPL" && r->text(1) == u"ADI") {
        // For an ADI row, column 2 holds the key of the manual charge. Other CPL rows, and rows of
        // the remaining modes, open nothing.
        const QString number = Rspt_sql(QStringLiteral("select manu_man from [MANUALES_PRIN] where manu_rgt = ")
                                        + Lite_rgt(r->text(2).toInt()));
        Abre_frm(QStringLiteral("FrmMANU"), QStringLiteral("Manu_trb"), number.trimmed(), Act::Ver);
    }
}

void FrmCLIQ::Impr_cns()
{
    if (!Abre_pln(par().Plan_par, QStringLiteral("FrmCLIQ"), 0))
        return;
    const auto sheet = Sheets.constFind(mode_);
    // A mode without an entry in Sheets writes no rows here and goes straight to the macro and the
    // output.
    if (sheet != Sheets.cend()) {
        Sele_hoj(sheet->number, QStringLiteral("Limpie"));
        // The reference row for the layout: the title goes one row above it and the data starts
        // one below. If it is 4, the title is on row 3 and three list rows fill 5, 6 and 7.
        const int r = Fila_tit();
        QString title = Text_cbx(Obra_cbx) + Text_cbx(Prof_cbx) + Nomb_pac->text();
        // CLQ adds its year to the title, as in "name (2024)"; CRG replaces the whole title with
        // the patient's code and name.
        if (mode_ == u"CLQ")
            title += QStringLiteral(" (") + Anio_trb->text() + QLatin1Char(')');
        if (mode_ == u"CRG")
            title = Paci_trb->text() + QStringLiteral("  ") + Nomb_pac->text();
        // LAO writes just the year, and in column B instead of A.
        if (mode_ == u"LAO")
            Llen_rng(workbook::Value(Anio_trb->text()), QStringLiteral("B"), r - 1);
        else
            Llen_rng(workbook::Value(title), QStringLiteral("A"), r - 1);
        int row = r;
        for (int i = 0; i < Anal_lvw->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = Anal_lvw->topLevelItem(i);
            QList<workbook::Value> values;
            for (const int c : sheet->columns)
                values << workbook::Value(item->text(c));
            // The row number is raised before the write, so the reference row itself is never
            // overwritten. The range is as wide as the number of columns listed for the sheet.
            Llen_rng(values, QStringLiteral("A:") + Colu_xls(int(sheet->columns.size())), ++row);
        }
        // With no rows written there is no last row to underline, and the line would fall on the
        // reference row.
        if (row > r)
            Bord_inf(row, sheet->border);
    }
    Ejec_mac(QStringLiteral("ZERN"));
    Sali_pln();
}

} // namespace velmor
