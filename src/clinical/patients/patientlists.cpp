/*
 * Builds a patient's episodes, profiles and statistical values into three frames, fills them by
 * patient number and writes them back by patient key. The widgets hold the only copy of the data:
 * load() replaces what they show and save() writes what they show, so load() has to run for a
 * patient before his lists are saved. Key presses in the two tree lists pass through
 * eventFilter(), which opens one column of each to typing. Episodes are only ever added, while
 * profiles and values are deleted and inserted again.
 */
#include "clinical/patients/patientlists.h"

#include "clinical/patients/logic/patients.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/form.h"
#include "framework/listviews.h"
#include "framework/sheet.h"
#include "framework/vocabulary.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

constexpr int Profiles = 8;
// Column 0 of both lists holds the record's key, so the typed columns start at 1.
constexpr int EpisodeDetail = 1;   // "Detalle" of Epis_lvw
constexpr int ParameterName = 1;   // "Parámetro" of Info_lvw
constexpr int ParameterDetail = 2; // "Detalle" of Info_lvw

// The profile row an attribute code stands for: its numeric value, 0 when out of the rows.
int profileRow(const QString& code)
{
    // The range is tested before narrowing to int, so a huge code cannot wrap round into a valid
    // row. "0003" gives 3; "0012" gives 0, as there are eight rows.
    const long long i = Valr_dbl(code).toLongLong();
    return i >= 1 && i <= Profiles ? int(i) : 0;
}

QTreeWidget* listIn(QGroupBox* frame, const QString& name, const QString& spec)
{
    // A Qt widget takes only one layout, so one the frame already has is kept.
    if (!frame->layout())
        new QVBoxLayout(frame);
    auto* list = Ctrl_new<QTreeWidget>(frame, name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setAllColumnsShowFocus(true);
    Cols_lvw(list, spec);
    return list;
}

// A blank value is no value: it is neither stored nor kept.
bool blank(const QString& text) { return text.trimmed().isEmpty(); }

} // namespace

// Qt deletes this object together with the episodes frame, its parent.
PatientLists::PatientLists(QGroupBox* episodes, QGroupBox* profiles, QGroupBox* statistics) : QObject(episodes)
{
    Epis_lvw = listIn(episodes, QStringLiteral("Epis_lvw"),
                      QStringLiteral("|<Detalle                                          "));
    Info_lvw =
        listIn(statistics, QStringLiteral("Info_lvw"),
               QStringLiteral("|<Parámetro          |<Detalle                                                      "));
    Grid grid(profiles);
    for (int i = 1; i <= Profiles; ++i) {
        // Names and codes count from 1, grid rows and list positions from 0: "Atri_lbl(1)" is at
        // position 0.
        Atri_lbl.append(grid.add<QLabel>(QStringLiteral("Atri_lbl(%1)").arg(i), i - 1, 0));
        Atri_cbx.append(grid.add<QComboBox>(QStringLiteral("Atri_cbx(%1)").arg(i), i - 1, 1));
    }
    grid.stretch(1);
    // Needs all eight labels and combos in place, since it indexes them. It runs only here, so
    // captions and categories stay as read at construction, whichever patient is loaded.
    Atri_arm();
    Epis_lvw->installEventFilter(this);
    Info_lvw->installEventFilter(this);
}

// The rows of the "PAC" attributes, cancelled ones included, are shown; only the active ones
// name their row, the others keep the row's own caption.
void PatientLists::Atri_arm()
{
    // With 5 attributes, rows 6 to 8 are hidden and their combos are not filled; with more than 8,
    // the rows still end at 8.
    const int n = Perf_cnt();
    for (int i = 1; i <= Profiles; ++i) {
        Atri_lbl[i - 1]->setText(QStringLiteral("%1º Perfil _____:").arg(i));
        Atri_lbl[i - 1]->setHidden(i > n);
        Atri_cbx[i - 1]->setHidden(i > n);
        if (i <= n)
            Llen_cbx(Atri_cbx[i - 1], Perf_cat(i), QString(), QStringLiteral("<NINGUNA>"));
    }
    // Passing Profiles keeps the keys within 1 to 8, so key - 1 is a valid position.
    const QMap<int, QString> captions = Perf_tit(Profiles);
    for (auto c = captions.begin(); c != captions.end(); ++c)
        Atri_lbl[c.key() - 1]->setText(c.value());
}

void PatientLists::load(const QString& number)
{
    Epis_lee(number);
    Atri_lee(number);
    Info_lee(number);
}

// Cancelled episodes are listed like the others; the empty last row takes a new one.
void PatientLists::Epis_lee(const QString& number)
{
    Epis_lvw->clear();
    for (Recordset rs = Abre_rst(QStringLiteral("select e.epis_rgt, e.nomb_pap from [PACIENTE_EPIS] e "
                                                "join [PACIENTE_PRIN] p on p.paci_rgt = e.paci_rgt "
                                                "where p.paci_pac = %1 order by e.epis_rgt")
                                     .arg(Lite_txt(number)));
         !rs.eof(); rs.moveNext())
        Agre_lvw(Epis_lvw, {rs.field(0), rs.text(1)});
    // The empty key in column 0 is what marks this row as new for Epis_grb.
    Agre_lvw(Epis_lvw, {QString(), QString()});
}

void PatientLists::Atri_lee(const QString& number)
{
    // The query returns only the profiles the patient has, so without this reset the previous
    // patient's choices would remain in the other combos.
    for (QComboBox* combo : Atri_cbx)
        Sele_cbx(combo, QString());
    for (Recordset rs = Abre_rst(QStringLiteral("select a.atri_paa, a.cate_paa from [PACIENTE_ATRI] a "
                                                "join [PACIENTE_PRIN] p on p.paci_rgt = a.paci_rgt "
                                                "where p.paci_pac = %1")
                                     .arg(Lite_txt(number)));
         !rs.eof(); rs.moveNext())
        if (const int i = profileRow(rs.text(0)))
            Sele_cbx(Atri_cbx[i - 1], rs.text(1));
}

// One query gives the active parameters (kind 0) and the patient's values (kind 1), each value
// right after its parameter; a value whose parameter is cancelled finds no row and is not shown.
void PatientLists::Info_lee(const QString& number)
{
    Info_lvw->clear();
    QHash<QString, QTreeWidgetItem*> rows;
    // With tipo last in the order, a parameter's own row comes before its value, as the look-up in
    // `rows` requires: parameter 9 gives (9, 0), then (9, 1). A number that matches no patient
    // still gives the parameters, without values.
    const QString sql =
        QStringLiteral("select 0 as tipo, p.ppac_rgt, p.orde_ppc, p.nomb_ppc, p.dest_ppc, null as text_pae "
                       "from [PARAPACI_PRIN] p where p.anul is null "
                       "union all "
                       "select 1, p.ppac_rgt, p.orde_ppc, p.nomb_ppc, p.dest_ppc, e.text_pae "
                       "from [PACIENTE_ESTA] e "
                       "join [PARAPACI_PRIN] p on p.ppac_rgt = e.ppac_rgt "
                       "join [PACIENTE_PRIN] a on a.paci_rgt = e.paci_rgt "
                       "where a.paci_pac = %1 "
                       "order by orde_ppc, ppac_rgt, tipo")
            .arg(Lite_txt(number));
    for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext()) {
        const QString key = rs.text(QStringLiteral("ppac_rgt"));
        if (rs.text(QStringLiteral("tipo")) == QLatin1String("0")) {
            // Info_grb reads the parameter's key back from column 0.
            QTreeWidgetItem* item = Agre_lvw(
                Info_lvw, {rs.field(QStringLiteral("ppac_rgt")), rs.text(QStringLiteral("nomb_ppc")), QString()});
            QFont font = item->font(ParameterName);
            font.setBold(Valr_dbl(rs.field(QStringLiteral("dest_ppc"))).toLongLong() == 1);
            item->setFont(ParameterName, font);
            rows.insert(key, item);
        } else if (QTreeWidgetItem* item = rows.value(key)) {
            setCell(item, ParameterDetail, rs.text(QStringLiteral("text_pae")));
        }
    }
}

// The first failure skips the remaining lists; what was already written is not undone here.
bool PatientLists::save(int patient) { return Epis_grb(patient) && Atri_grb(patient) && Info_grb(patient); }

// Only the rows without a key are new; what was typed into a stored episode stays on screen.
bool PatientLists::Epis_grb(int patient) const
{
    for (int r = 0; r < Epis_lvw->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* item = Epis_lvw->topLevelItem(r);
        if (!item->text(0).isEmpty() || blank(item->text(EpisodeDetail)))
            continue;
        // The new key is not put into the row, so the lists have to be loaded again before another
        // save, or the same episode would be inserted twice.
        if (!Grab_sql(QStringLiteral("insert into [PACIENTE_EPIS] (paci_rgt, nomb_pap) values (%1, %2)")
                          .arg(QString::number(patient), Lite_nrm(item->text(EpisodeDetail)))))
            return false;
    }
    return true;
}

bool PatientLists::Atri_grb(int patient) const
{
    // Deleting first lets a profile set back to "<NINGUNA>" disappear: its combo has no code and
    // inserts nothing below.
    if (!Elim_sql(QStringLiteral("delete from [PACIENTE_ATRI] where paci_rgt = %1").arg(patient)))
        return false;
    for (int i = 1; i <= Profiles; ++i) {
        const QComboBox* combo = Atri_cbx[i - 1];
        if (Codi_cbx(combo).isEmpty())
            continue;
        // Perf_cod writes the row as the code that profileRow reads back: row 3 is stored as
        // '0003'.
        if (!Grab_sql(QStringLiteral("insert into [PACIENTE_ATRI] (paci_rgt, tatr_paa, atri_paa, cate_paa, deta_paa) "
                                     "values (%1, 'PAC', %2, %3, Null)")
                          .arg(QString::number(patient), Lite_txt(Perf_cod(i)), Cods_cbx(combo))))
            return false;
    }
    return true;
}

// The values are written again as they stand: an emptied one, or one of a cancelled parameter,
// is gone.
bool PatientLists::Info_grb(int patient) const
{
    if (!Elim_sql(QStringLiteral("delete from [PACIENTE_ESTA] where paci_rgt = %1").arg(patient)))
        return false;
    for (int r = 0; r < Info_lvw->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* item = Info_lvw->topLevelItem(r);
        // Every active parameter has a row here, filled in or not; only those with text become
        // records.
        if (blank(item->text(ParameterDetail)))
            continue;
        if (!Grab_sql(QStringLiteral("insert into [PACIENTE_ESTA] (paci_rgt, ppac_rgt, text_pae) values (%1, %2, %3)")
                          .arg(QString::number(patient), Lite_rgt(cellValue(item, 0)),
                               Lite_txt(item->text(ParameterDetail)))))
            return false;
    }
    return true;
}

// All eight combos are returned, hidden ones too; Qt passes over hidden widgets when tabbing.
QList<QWidget*> PatientLists::tabOrder() const { return {Atri_cbx.begin(), Atri_cbx.end()}; }

bool PatientLists::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    // The cast is valid only after the KeyPress test above.
    const auto* k = static_cast<const QKeyEvent*>(e);
    // Each list names its one typed column and the table column its save writes. Tecl_col's answer
    // is the filter's: true keeps the key from the list, false lets the list handle it.
    if (watched == Epis_lvw)
        return Tecl_col(Epis_lvw, EpisodeDetail, k,
                        Long_col(QStringLiteral("PACIENTE_EPIS"), QStringLiteral("nomb_pap")));
    if (watched == Info_lvw)
        return Tecl_col(Info_lvw, ParameterDetail, k,
                        Long_col(QStringLiteral("PACIENTE_ESTA"), QStringLiteral("text_pae")));
    return false;
}

} // namespace velmor
