/*
 * Runs one attention query per form and shows its rows either in a tree list or, for HXP, in a
 * grid of texts. The constructor builds every filter box and both result widgets hidden; the first
 * show with a known kind code reveals the ones that kind needs and fixes the kind. From then on a
 * query gathers the inputs through filter(), refills the visible widget, and the toolbar words act
 * on what it holds. Opening a record and exporting both rely on the fixed column positions laid
 * down by the heading specs here, so the specs, the readers and the template ranges have to change
 * together.
 */
#include "clinical/attentions/FrmCATE.h"

#include "clinical/opening.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/activity.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/output.h"
#include "framework/panels.h"
#include "framework/progress.h"
#include "framework/queryframes.h"
#include "framework/seams.h"
#include "framework/templates.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "framework/worklog.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

using namespace cate;

// One field of a heading spec: the alignment mark, the heading, then the padding blanks. The
// callers join the fields with '|', so a heading must not contain that character.
QString column(const QString& heading, int blanks, const QString& align = QString())
{
    return align + heading + QString(blanks, QLatin1Char(' '));
}

// Column 0 has no heading but is filled with the registry value that Most_ate looks the attention
// up by; column 1 takes the icon.
QString generalColumns()
{
    return QStringList{column(QString(), 0),
                       column(QStringLiteral("E."), 0),
                       column(QStringLiteral("Atención"), 1),
                       column(QStringLiteral("Fecha"), 11),
                       column(QString(), 0),
                       column(QStringLiteral("Paciente"), 43),
                       column(QStringLiteral("Profesional"), 24),
                       column(QString(), 11)}
        .join(QLatin1Char('|'));
}

// Fifteen columns: 0 without a heading, 1 the name, 2 to 13 the months, 14 the total. The column
// width loop in Area_fij_Change and the export count on these positions.
QString monthColumns(const QString& kind)
{
    QStringList spec{column(QString(), 0)};
    if (kind == AXP)
        spec << column(QStringLiteral("Profesional"), 26);
    else if (kind == AXE)
        spec << column(QStringLiteral("Especialidad"), 25);
    else
        spec << column(QStringLiteral("Paciente"), 33);
    // The month names follow the default locale, cut to three letters: "enero" becomes "ene".
    for (int m = 1; m <= 12; ++m)
        spec << column(QLocale().monthName(m, QLocale::LongFormat).left(3), 0, QStringLiteral(">"));
    spec << column(QStringLiteral("Total"), 2, QStringLiteral(">"));
    return spec.join(QLatin1Char('|'));
}

// The sheet of each kind in the template.
int sheetOf(const QString& kind)
{
    // The numbers must match the order of the template's sheets. GEN is not listed because
    // Expo_ate opens its template by another call.
    static const QHash<QString, int> sheets{{HXP, 1}, {AXP, 2}, {AXE, 3}, {AXH, 4}};
    return sheets.value(kind, 1);
}

} // namespace

FrmCATE::FrmCATE() : Form(QStringLiteral("FrmCATE"), QStringLiteral("CONSULTA DE ATENCIONES"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({});

    const QueryFrames frames = Arma_prm(this);
    Area_fij = frames.Area_fij;
    Parametros = frames.Parametros;
    auto* row = new QHBoxLayout(Parametros);
    // Each box starts hidden, since the kind is not known until the form is shown; Area_fij_Change
    // shows the ones that apply.
    const auto frame = [&](const QString& name, const QString& caption) {
        QGroupBox* f = Fram_new(Parametros, name, caption);
        row->addWidget(f);
        f->hide();
        return f;
    };
    Peri_frm = frame(QStringLiteral("Peri_frm"), QStringLiteral("Período"));
    Fini_trb = addDate(Peri_frm, QStringLiteral("Fini_trb"), QStringLiteral("Desde :"));
    Ffin_trb = addDate(Peri_frm, QStringLiteral("Ffin_trb"), QStringLiteral("Hasta :"));
    Anio_frm = frame(QStringLiteral("Anio_frm"), QStringLiteral("Año"));
    Anio_trb = Narr_box(addText(Anio_frm, QStringLiteral("Anio_trb"), QString()), 4); // a year
    Anio_trb->setAlignment(Qt::AlignRight);
    Prof_frm = frame(QStringLiteral("Prof_frm"), QStringLiteral("Profesional"));
    Prof_cbx = addCombo(Prof_frm, QStringLiteral("Prof_cbx"), QString());
    Fras_frm = frame(QStringLiteral("Fras_frm"), QStringLiteral("Frase Buscada"));
    Fras_trb = addText(Fras_frm, QStringLiteral("Fras_trb"), QString());
    Pint_frm = frame(QStringLiteral("Pint_frm"), QStringLiteral("Pintados"));
    Pint_esp = Row_add<QPushButton>(Pint_frm, QStringLiteral("Pint_esp"), QStringLiteral("Especialidades"));
    Pint_prf = Row_add<QPushButton>(Pint_frm, QStringLiteral("Pint_prf"), QStringLiteral("Profesionales"));
    row->addStretch(1);

    const Results results = Arma_res(QStringLiteral("Detalle de Atenciones"),
                                     {Act::Actualizar, Act::Sep, Act::Ver, Act::Sep, Act::VistaPreliminar,
                                      Act::Imprimir, Act::Guardar, Act::Publicar, Act::Enviar},
                                     [this](const QString& word) { command(word); });
    Anal_bar = results.bar;
    Anal_lvw = results.list;
    Anal_lvw->setRootIsDecorated(false);
    Anal_lvw->hide();
    QVariantMap icons;
    icons.insert(QStringLiteral("Internacion"), QVariant::fromValue(style()->standardIcon(QStyle::SP_DirHomeIcon)));
    icons.insert(QStringLiteral("Ambulatorio"), QVariant::fromValue(style()->standardIcon(QStyle::SP_FileIcon)));
    Anal_lvw->setProperty("ImageList", icons);
    Anal_hoj = Ctrl_new<QTableWidget>(Datos(), QStringLiteral("Anal_hoj"));
    results.layout->setStretchFactor(Anal_hoj, 1);
    Anal_hoj->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Anal_hoj->verticalHeader()->hide();
    Anal_hoj->hide();

    // The Tags carry the selections: filter() hands them to the query and pick() narrows the
    // professionals with one of them. Both need a starting value because a query can run before
    // either button is pressed.
    Pint_esp->setProperty("Tag", QStringLiteral("not ('')##nomb_esp##"));
    Pint_prf->setProperty("Tag", QStringLiteral("not ('')##nomb_prf##"));
    // The button is captured by value, as the loop variable is gone by the time of a click.
    for (QPushButton* b : {Pint_esp, Pint_prf})
        connect(b, &QPushButton::clicked, this, [this, b] { pick(b); });
    // The texts on show belong to the professional chosen before, so they go as soon as the user
    // picks another. Only a choice by the user emits activated; filling the combo from code does
    // not.
    connect(Prof_cbx, &QComboBox::activated, this, [this] { clearGrid(); });
    Peri_ord(Fini_trb, Ffin_trb);
    // Also on the list's empty room, so that an empty list is told so; Enter acts as a double click.
    Dblc_lvw(Anal_lvw, [this] { Most_ate(true); });
    Sele_foc(Anio_trb);
    Sele_foc(Fras_trb);
    setMasterLookup(Prof_cbx, QStringLiteral("VC"), QStringLiteral("PROF"));
    Anal_lvw->installEventFilter(this);
    Tabi_ord({Anal_hoj, Fini_trb, Ffin_trb, Anio_trb});
    resize(twipsToPx(11400), twipsToPx(7200));
}

// The enabled state of the filter panel stands for "a query is running"; there is no separate
// flag.
bool FrmCATE::running() const { return !Parametros->isEnabled(); }

void FrmCATE::showEvent(QShowEvent* e)
{
    // Every show comes through here, but only the first one with a known kind has an effect.
    Form::showEvent(e);
    Area_fij_Change();
}

void FrmCATE::Area_fij_Change()
{
    const QString k = Area_fij->text();
    // An unknown code leaves kind_ empty, so Cons_ate does nothing and a later show can still set
    // the form up. Once kind_ is set, changing Area_fij has no effect.
    if (!kind_.isEmpty() || kindCaption(k).isEmpty())
        return;
    kind_ = k;
    const QDate today = seams().now().date();
    if (k == GEN || k == HXP) {
        Fini_trb->setDate(today);
        Ffin_trb->setDate(today);
        Peri_frm->show();
    }
    if (k == GEN) {
        Cols_lvw(Anal_lvw, generalColumns());
        Anal_lvw->show();
    } else if (k == HXP) {
        Llen_mae(Prof_cbx, QStringLiteral("PROFESIO_PRIN"), QStringLiteral("<TODOS>"), true);
        Prof_frm->show();
        Fras_frm->show();
        Form_hoj(Anal_hoj, QStringLiteral("||<Fecha") + QString(9, QLatin1Char(' ')) + QStringLiteral("|<Detalle")
                               + QString(151, QLatin1Char(' ')));
        // The column is hidden by its zero width, not removed: it holds the attention number that
        // Most_ate opens and the export writes.
        Anal_hoj->setColumnWidth(0, 0);
        Anal_hoj->setFont(QFont(QStringLiteral("Verdana"), 8));
        Anal_hoj->setWordWrap(true);
        Anal_hoj->show();
    } else {
        Anio_trb->setText(QString::number(today.year()));
        Anio_frm->show();
        // For this kind the same button picks patients, so its caption and its starting Tag are
        // both replaced; filter() passes the Tag on as "chosen" either way.
        if (k == AXH) {
            Pint_esp->setText(QStringLiteral("Pacientes"));
            Pint_esp->setProperty("Tag", QStringLiteral("not ('')##nomb_pac##"));
            // The per-patient count takes no professionals.
            Pint_prf->hide();
        }
        Pint_frm->show();
        Cols_lvw(Anal_lvw, monthColumns(k));
        // Month m sits in column m + 1: January in 2, December in 13.
        for (int m = 1; m <= 12; ++m)
            Anal_lvw->setColumnWidth(m + 1, twipsToPx(660));
        Anal_lvw->show();
    }
    setWindowTitle(Capt_mod(kindCaption(k)));
}

bool FrmCATE::eventFilter(QObject* watched, QEvent* e)
{
    // Cons_ate processes pending events while it works, so a key can arrive in the middle of a
    // query; the running() test keeps it from starting a second one inside the first.
    if (Tecl_act(this, watched, e) && !running())
        Cons_ate();
    return Form::eventFilter(watched, e);
}

void FrmCATE::pick(QPushButton* button)
{
    // The statement stops at the column name and Filt_sel supplies the rest of the condition, so
    // the specialties picked earlier limit the professionals offered. Pint_prf is hidden for AXH,
    // so the Tag read here holds specialties, not patients.
    if (button == Pint_prf)
        Pint_lst(button,
                 QStringLiteral("select prof_prf as col1, nomb_prf as col2 from [PROFESIO_PRIN] inner join "
                                "[ESPECIAL_PRIN] on [ESPECIAL_PRIN].espe_esp=[PROFESIO_PRIN].espe_prf where "
                                "[ESPECIAL_PRIN].espe_esp")
                     + Filt_sel(Pint_esp->property("Tag").toString(), QStringLiteral("[ESPECIAL_PRIN].espe_esp")),
                 QStringLiteral("prof_prf"), QStringLiteral("nomb_prf"),
                 QStringLiteral("<Código|<Apellido y Nombres") + QString(34, QLatin1Char(' ')));
    else if (kind_ == AXH)
        Pint_lst(button, QStringLiteral("select paci_pac as col1, nomb_pac as col2 from [PACIENTE_PRIN]"),
                 QStringLiteral("paci_pac"), QStringLiteral("nomb_pac"),
                 QStringLiteral("<C.U.I.C.") + QString(6, QLatin1Char(' ')) + QStringLiteral("|<Apellido y Nombres")
                     + QString(26, QLatin1Char(' ')));
    else
        Pint_lst(button, QStringLiteral("select espe_esp as col1, nomb_esp as col2 from [ESPECIAL_PRIN]"),
                 QStringLiteral("espe_esp"), QStringLiteral("nomb_esp"), QString());
}

AttentionFilter FrmCATE::filter() const
{
    // Reads every input, hidden ones included, which then still hold their initial values; the
    // kind goes along to tell which of them count.
    AttentionFilter f;
    f.kind = kind_;
    f.from = Fini_trb->date();
    f.to = Ffin_trb->date();
    f.professional = Codi_cbx(Prof_cbx).text();
    f.phrase = Fras_trb->text();
    f.year = Anio_trb->text();
    f.professionals = Pint_prf->property("Tag").toString();
    f.chosen = Pint_esp->property("Tag").toString();
    return f;
}

void FrmCATE::clearGrid() { Anal_hoj->setRowCount(0); }

// A kind fills just one of the two widgets and the other stays at zero rows, so both are tested.
bool FrmCATE::empty() const { return Anal_hoj->rowCount() == 0 && Anal_lvw->topLevelItemCount() == 0; }

void FrmCATE::Cons_ate()
{
    if (kind_.isEmpty())
        return;
    Cons_eje(Parametros, Anal_bar, [this] {
        QApplication::processEvents();
        // The qualifier is needed: inside the class the plain name finds this member, which hides
        // the free function that runs the query.
        const QList<AttentionRow> rows = velmor::Cons_ate(filter());
        Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
        // Cleared after the query has returned, so the previous result stays in place until the
        // new rows are there.
        Anal_lvw->clear();
        clearGrid();
        if (kind_ == HXP) {
            Anal_hoj->setRowCount(int(rows.size()));
            for (int i = 0; i < rows.size(); ++i) {
                for (int c = 0; c < rows[i].cells.size(); ++c)
                    setCell(Anal_hoj, i, c, rows[i].cells[c]);
                Anal_hoj->setRowHeight(i, twipsToPx(rows[i].height));
            }
            // Leaves only the lambda; Cons_eje still carries on after it.
            return;
        }
        for (const AttentionRow& r : rows) {
            QList<QVariant> values;
            for (const QString& c : r.cells)
                values << c;
            QTreeWidgetItem* item = Agre_lvw(Anal_lvw, values);
            if (kind_ == GEN) {
                const QString icon = r.admitted ? QStringLiteral("Internacion") : QStringLiteral("Ambulatorio");
                item->setData(1, CellRole::ReportIconKey, icon);
                item->setIcon(1, Anal_lvw->property("ImageList").toMap().value(icon).value<QIcon>());
            }
        }
    });
}

void FrmCATE::Most_ate(bool doubleClick)
{
    // Only a double click can meet an empty list here, as command() has already turned that case
    // away for "Ver".
    if (doubleClick && Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    const QTreeWidgetItem* item = Anal_lvw->currentItem();
    if (kind_ == GEN && item) {
        // The list holds the registry value, while FrmATEN is opened by attention number, so the
        // number is looked up first.
        const QString number = Rspt_sql(QStringLiteral("select aten_ate from [ATENCION_PRIN] where "
                                                       "[ATENCION_PRIN].aten_rgt=")
                                        + Lite_rgt(item->text(0)));
        Abre_frm(QStringLiteral("FrmATEN"), QStringLiteral("Aten_trb"), number, Act::Ver);
    } else if (doubleClick) {
        // Past GEN a double click opens nothing; the grid's texts and a patient's history open
        // through "Ver" alone.
        return;
    } else if (kind_ == HXP && Anal_hoj->currentRow() >= 0) {
        Abre_frm(QStringLiteral("FrmATEN"), QStringLiteral("Aten_trb"), cellText(Anal_hoj, Anal_hoj->currentRow(), 0),
                 Act::Ver);
    } else if (kind_ == AXH && item && !item->text(0).isEmpty()) {
        // A row with nothing in column 0 has no patient to open and is passed over. The remaining
        // kinds match no branch, so "Ver" does nothing for them.
        Abre_frm(QStringLiteral("FrmCHIS"), QStringLiteral("Paci_trb"), item->text(0), Act::Ver);
    }
}

void FrmCATE::command(const QString& word)
{
    // Has to come before the empty() test, because this is the command that fills an empty result.
    if (word == Act::Actualizar) {
        Cons_ate();
        return;
    }
    if (empty()) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (word == Act::Ver) {
        Most_ate(false);
        return;
    }
    if (isOutput(word) && Sali_cns(this, word))
        Expo_ate();
}

void FrmCATE::Expo_ate()
{
    const bool grid = kind_ == HXP;
    const int count = grid ? Anal_hoj->rowCount() : Anal_lvw->topLevelItemCount();
    // The first function opens the template and the second fills it. The second captures the
    // locals by reference, so it may only run before Expo_ate returns.
    Expo_cns(
        Anal_bar, count,
        [this] {
            return kind_ == GEN ? Abre_pln(par().Plan_par, QStringLiteral("FrmCATE"), 0)
                                : openListingSheet(par().Plan_par, QStringLiteral("FrmCATE"), sheetOf(kind_));
        },
        [&] {
            if (kind_ == GEN)
                return;
            // The period or year goes in the row above the title row, the data in the rows below
            // it. With a title row of 5 and three rows, the filter lands in row 4 and the data in
            // rows 6 to 8.
            int t = Fila_tit();
            const int last = grid ? 3 : 14;
            if (grid)
                Llen_rng(workbook::Value(Fini_trb->text() + QStringLiteral(" <> ") + Ffin_trb->text()),
                         QStringLiteral("B"), t - 1);
            else
                Llen_rng(workbook::Value(Anio_trb->text()), QStringLiteral("A"), t - 1);
            for (int i = 0; i < count; ++i) {
                Avan_prg(QStringLiteral("A"));
                ++t;
                QList<workbook::Value> values;
                if (grid) {
                    // Grid column 1 is left out, so columns 0, 2 and 3 land in A, B and C.
                    for (int c : {0, 2, 3})
                        values << workbook::Value(cellText(Anal_hoj, i, c));
                    Llen_rng(values, QStringLiteral("A:C"), t);
                    Bord_inf(t, 1, last, workbook::Line::Dotted);
                } else {
                    const QTreeWidgetItem* item = Anal_lvw->topLevelItem(i);
                    // List column 0 stays out of the sheet; the name goes to A, January to B and
                    // the total to N.
                    for (int c = 1; c <= 14; ++c)
                        values << workbook::Value(item->text(c));
                    Llen_rng(values, QStringLiteral("A:N"), t);
                }
            }
            // By now t is the last row written, so the thin line closes the table; for the grid it
            // comes after that row's dotted line.
            Bord_inf(t, 1, last, workbook::Line::Thin);
        });
}

} // namespace velmor
