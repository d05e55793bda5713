/*
 * Fills and saves four side sections: admitted users, related reports, profiles and notes. The
 * type and the record arrive separately: Info_crg and Perf_crg take the type and build the list or
 * the label and combo pairs, while loadRecord takes the key and shows what the record has stored.
 * The pairs must therefore exist before a record is loaded, or its categories have no combo to go
 * to. During a save the users and profiles write with the key of the context; reports and notes
 * just answer true. Reports run through one runner shared by the whole program.
 */
#include "documents/recordsides.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "documents/admittedusers.h"
#include "framework/FrmMDIS.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/notespanel.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor::documents {

namespace {

// Gives the parent a vertical layout if it has none, because several sections may share a parent
// and Qt refuses a second layout on a widget. The frame itself comes without one: the reports
// section adds its own and the profiles section places its controls by coordinates.
QGroupBox* sideFrame(QWidget* parent, const QString& name, const QString& caption)
{
    if (!parent->layout())
        new QVBoxLayout(parent);
    return Fram_add(parent, name, caption, Lay::None);
}

// The reports tied to a type (entity or article types), granted to the user or his group.
void Info_crg(QGroupBox* frame, QTreeWidget* list, const QString& type, bool article)
{
    const QString typeInfo = article ? QStringLiteral("TIPOARTI_INFO") : QStringLiteral("TIPOENTI_INFO");
    const QString typeMain = article ? QStringLiteral("TIPOARTI_PRIN") : QStringLiteral("TIPOENTI_PRIN");
    const QString typeKey = article ? QStringLiteral("tart_rgt") : QStringLiteral("tent_rgt");
    const QString typeCode = article ? QStringLiteral("tart_tar") : QStringLiteral("tent_ten");
    const QString info = article ? QStringLiteral("info_tai") : QStringLiteral("info_tei");
    const QString user = Lite_rgt(par().Urgt_par);
    Cols_lvw(list, QStringLiteral("|<Informe                                                "));
    // A grant in INFORMES_USUA names a user code. It counts when that code is the user's own, or
    // when the user's usua_usu_grup equals it, which is how a group's grants reach its members.
    // The group join is an outer one, so a grant to an account without members survives. The joins
    // can repeat a report, and distinct folds the repeats into one line.
    Llen_lvw(list, QStringLiteral(
                       "select distinct [INFORMES_PRIN].info_inf, [INFORMES_PRIN].nomb_inf from (((([INFORMES_PRIN] "
                       "inner join [%1] on [%1].%3=[INFORMES_PRIN].info_inf) "
                       "inner join [%2] on [%2].%4=[%1].%4) "
                       "inner join [INFORMES_USUA] on [INFORMES_USUA].info_inu=[INFORMES_PRIN].info_inf) "
                       "inner join [USUARIOS_PRIN] on [USUARIOS_PRIN].usua_usu=[INFORMES_USUA].usua_inu) "
                       "left outer join [USUARIOS_PRIN] as USUARIOS_GRUP "
                       "on USUARIOS_GRUP.usua_usu_grup=[INFORMES_USUA].usua_inu "
                       "where [INFORMES_PRIN].anul is Null and ([USUARIOS_PRIN].usua_rgt=%6 "
                       "or USUARIOS_GRUP.usua_rgt=%6) and [%2].%5=%7 "
                       "order by [INFORMES_PRIN].nomb_inf")
                       .arg(typeInfo, typeMain, info, typeKey, typeCode, user, Lite_txt(type)));
    frame->setVisible(list->topLevelItemCount() > 0);
}

// The pairs of the profiles of the statement; false when it lists none.
bool Perf_crg(QList<QLabel*>& labels, QList<QComboBox*>& combos, const QString& sql, QGroupBox* frame)
{
    bool any = false;
    for (Recordset rs = Abre_rst(sql); rs.isOpen() && !rs.eof(); rs.moveNext()) {
        any = true;
        // Index 0 is the hidden template, so the list size before appending is the new pair's
        // number. The first profile gets n = 1 and top 210 twips, the second n = 2 and 210 + 315 =
        // 525, the third 840.
        const int n = int(labels.size());
        QLabel* model = labels.first();
        QComboBox* modelCombo = combos.first();
        auto* label = Ctrl_new<QLabel>(model->parentWidget(), QStringLiteral("Perf_lbl(%1)").arg(n));
        auto* combo = Ctrl_new<QComboBox>(modelCombo->parentWidget(), QStringLiteral("Perf_cbx(%1)").arg(n));
        // The Tag carries perf_rgt, the link between a pair and its stored row: loadRecord
        // compares it and saveRecord writes it.
        label->setProperty("Tag", rs.text(0));
        label->setText(rs.text(1) + QStringLiteral(" :"));
        const int top = twipsToPx(210 + 315 * (n - 1));
        label->setGeometry(twipsToPx(105), top, model->width(), model->height());
        combo->setGeometry(twipsToPx(1365), top, modelCombo->width(), modelCombo->height());
        if (frame)
            frame->setMinimumHeight(frame->minimumHeight() + twipsToPx(315));
        label->show();
        combo->show();
        Llen_cbx(combo,
                 // The codes are char(4): compared without their padding.
                 QStringLiteral("select rtrim(cate_pec) as cate_pec,nomb_pec from [PERFILES_CATE] "
                                "where [PERFILES_CATE].perf_rgt=%1 "
                                "and [PERFILES_CATE].anul is Null order by [PERFILES_CATE].oexh_pec, "
                                "[PERFILES_CATE].nomb_pec")
                     .arg(Lite_rgt(rs.field(0))),
                 QString(), QStringLiteral("<NINGUNA>"));
        labels << label;
        combos << combo;
    }
    return any;
}

// Perf_crg reads the columns by position: the profile key first, then its name. The multi-argument
// arg() replaces the markers in one pass, so a percent sign inside the type is not taken for a
// marker.
QString profileSql(const QString& type, bool article)
{
    return QStringLiteral("select [PERFILES_PRIN].perf_rgt, [PERFILES_PRIN].nomb_per from ([PERFILES_PRIN] "
                          "inner join [%1] on [%1].perf_rgt=[PERFILES_PRIN].perf_rgt) "
                          "inner join [%2] on [%2].%3=[%1].%3 where [%2].%4=%5 order by [PERFILES_PRIN].perf_per")
        .arg(article ? QStringLiteral("TIPOARTI_PERF") : QStringLiteral("TIPOENTI_PERF"),
             article ? QStringLiteral("TIPOARTI_PRIN") : QStringLiteral("TIPOENTI_PRIN"),
             article ? QStringLiteral("tart_rgt") : QStringLiteral("tent_rgt"),
             article ? QStringLiteral("tart_tar") : QStringLiteral("tent_ten"), Lite_txt(type));
}

// A function-local static is built on first use, so a runner may be installed even during static
// initialisation. It starts empty, which Info_eje tests as false.
ReportRunner& runner()
{
    static ReportRunner r;
    return r;
}

} // namespace

void Info_crg_enti(QGroupBox* frame, QTreeWidget* list, const QString& entityType)
{
    Info_crg(frame, list, entityType, false);
}

void Info_crg_arti(QGroupBox* frame, QTreeWidget* list, const QString& articleType)
{
    Info_crg(frame, list, articleType, true);
}

// Replaces the runner for the whole program; passing an empty one brings back the notice of
// Info_eje.
void setReportRunner(ReportRunner r) { runner() = std::move(r); }

void Info_eje(const QString& report, int article, int entity, int document)
{
    if (runner())
        runner()(report, article, entity, document);
    else
        showNotice(QStringLiteral("Informes Especiales: Prestación No Disponible en Esta Versión"));
}

void Perf_crg_enti(QGroupBox* frame, QList<QLabel*>& labels, QList<QComboBox*>& combos, const QString& entityType,
                   const QString& orientation)
{
    Q_UNUSED(orientation); // "V", stacked, is the only one there is
    const bool any = Perf_crg(labels, combos, profileSql(entityType, false), frame);
    frame->setVisible(any);
}

void Perf_crg_arti(QList<QLabel*>& labels, QList<QComboBox*>& combos, const QString& articleType)
{
    Perf_crg(labels, combos, profileSql(articleType, true), nullptr);
}

// ---- admitted users ----

RecordUsers::RecordUsers(QWidget* parent) : QObject(parent)
{
    Rest_frm = sideFrame(parent, QStringLiteral("Rest_frm"), QStringLiteral("Usuarios Admitidos"));
    // The key is handed over as a callback, so the list reads whichever record is loaded at that
    // moment. The two column names stand in the order of the "Cmp." and "Cte." headings.
    users_ = new AdmittedUsers(Rest_frm, QStringLiteral("ENTIDADE_USUA"), QStringLiteral("enti_rgt"),
                               [this] { return key_; },
                               QStringLiteral("<Usuario                                   |<Cmp.   |<Cte.   |"),
                               {QStringLiteral("comp_enu"), QStringLiteral("ccte_enu")});
}

QCheckBox* RecordUsers::Rest_trb() const { return users_->Rest_trb; }
QTreeWidget* RecordUsers::Rest_lvw() const { return users_->Rest_lvw; }

// The reset comes first, so a new record (key 0) ends in the state reset() leaves and no query is
// run. For a stored one rest_ent = 1 ticks the box; an empty answer converts to 0 and unticks it.
void RecordUsers::loadRecord(const RecordContext& context)
{
    users_->reset();
    key_ = context.key;
    if (key_ != 0)
        users_->Rest_trb->setChecked(
            Rspt_sql(QStringLiteral("select rest_ent from [ENTIDADE_PRIN] where enti_rgt=") + Lite_rgt(key_)).toInt()
            == 1);
}

void RecordUsers::clearRecord()
{
    key_ = 0;
    users_->reset();
}

void RecordUsers::setEditable(bool editable) { Rest_frm->setEnabled(editable); }

// key_ changes only in loadRecord and clearRecord, so for a new record it is still 0 here, while
// the context already has the key of the row just written.
bool RecordUsers::saveRecord(const RecordContext& context) { return users_->save(context.key); }

// ---- related reports ----

RecordReports::RecordReports(QWidget* parent, RecordKind kind) : QObject(parent), kind_(kind)
{
    Info_frm = sideFrame(parent, QStringLiteral("Info_frm"), QStringLiteral("Informes Relacionados"));
    new QVBoxLayout(Info_frm);
    Info_lvw = Ctrl_new<QTreeWidget>(Info_frm, QStringLiteral("Info_lvw"));
    Info_lvw->setRootIsDecorated(false);
    Info_lvw->setToolTip(QStringLiteral("Doble Clic para Visualizar Informe"));
    Cols_lvw(Info_lvw, QStringLiteral("|<Informe                                                "));
    // Stays hidden until Info_crg finds a report for the type.
    Info_frm->hide();
    Dblc_lvw(Info_lvw, [this] { Info_ver(); });
}

void RecordReports::Info_crg(const QString& type)
{
    if (kind_ == RecordKind::Entity)
        Info_crg_enti(Info_frm, Info_lvw, type);
    else
        Info_crg_arti(Info_frm, Info_lvw, type);
}

// The report is the text of column 0, whose heading is empty. The record goes in the slot of its
// kind: entity 57 gives Info_eje(report, 0, 57, 0), article 57 gives Info_eje(report, 57, 0, 0).
// Without a current row nothing runs.
void RecordReports::Info_ver()
{
    const QTreeWidgetItem* row = Info_lvw->currentItem();
    if (!row)
        return;
    if (kind_ == RecordKind::Entity)
        Info_eje(row->text(0), 0, key_, 0);
    else
        Info_eje(row->text(0), key_, 0, 0);
}

// Just the key is kept: the list depends on the type and stays as Info_crg left it.
void RecordReports::loadRecord(const RecordContext& context) { key_ = context.key; }
void RecordReports::clearRecord() { key_ = 0; }
// The list edits nothing, so it stays usable while the record is merely viewed.
void RecordReports::setEditable(bool editable) { Q_UNUSED(editable); }
bool RecordReports::saveRecord(const RecordContext& context)
{
    Q_UNUSED(context);
    return true;
}

// ---- profiles ----

RecordProfiles::RecordProfiles(QWidget* parent, RecordKind kind) : QObject(parent), kind_(kind)
{
    Perf_frm = sideFrame(parent, QStringLiteral("Perf_frm"), QStringLiteral("Perfiles"));
    // The profiles' pairs are placed by their position: the frame has no layout.
    auto* label = Ctrl_new<QLabel>(Perf_frm, QStringLiteral("Perf_lbl(0)"), QStringLiteral("0º Perfil :"));
    // The template stays hidden; the pairs made from it take over its size and parent.
    label->setGeometry(twipsToPx(105), twipsToPx(210), twipsToPx(1215), twipsToPx(285));
    auto* combo = Ctrl_new<QComboBox>(Perf_frm, QStringLiteral("Perf_cbx(0)"));
    combo->setGeometry(twipsToPx(1365), twipsToPx(210), twipsToPx(3495), twipsToPx(315));
    label->hide();
    combo->hide();
    Perf_lbl << label;
    Perf_cbx << combo;
    // The height starts where the first pair begins, and Perf_crg_enti adds 315 twips per profile.
    // With two profiles it is 210 + 630 = 840, the lower edge of the second combo (525 + 315).
    Perf_frm->setMinimumHeight(twipsToPx(210));
    // An article's frame is left visible because Perf_crg_arti is given no frame to show later.
    if (kind_ == RecordKind::Entity)
        Perf_frm->hide();
}

void RecordProfiles::Perf_crg(const QString& type)
{
    if (kind_ == RecordKind::Entity)
        Perf_crg_enti(Perf_frm, Perf_lbl, Perf_cbx, type, QStringLiteral("V"));
    else
        Perf_crg_arti(Perf_lbl, Perf_cbx, type);
}

void RecordProfiles::loadRecord(const RecordContext& context)
{
    // Clearing first matters because the loop below touches only combos that have a stored row;
    // the others would keep the category of the previous record.
    clearRecord();
    if (context.key == 0)
        return;
    const bool article = kind_ == RecordKind::Article;
    Recordset rs =
        Abre_rst(QStringLiteral("select perf_rgt, %1 from [%2] where %3=%4")
                     .arg(article ? QStringLiteral("cate_arp") : QStringLiteral("cate_enp"),
                          article ? QStringLiteral("ARTICULO_PERF") : QStringLiteral("ENTIDADE_PERF"),
                          article ? QStringLiteral("arti_rgt") : QStringLiteral("enti_rgt"), Lite_rgt(context.key)));
    // A stored row finds its pair by the Tag, and a profile that has no pair here is passed over.
    // The category is trimmed because the combo codes were read with rtrim: "A   " has to become
    // "A" to match.
    for (; rs.isOpen() && !rs.eof(); rs.moveNext())
        for (int i = 1; i < Perf_lbl.size(); ++i)
            if (Perf_lbl[i]->property("Tag").toString() == rs.text(0))
                Sele_cbx(Perf_cbx[i], rs.text(1).trimmed());
}

void RecordProfiles::clearRecord()
{
    // Loops over the pairs start at 1 to skip the template.
    for (int i = 1; i < Perf_cbx.size(); ++i)
        Sele_cbx(Perf_cbx[i], QString());
}

void RecordProfiles::setEditable(bool editable)
{
    for (int i = 1; i < Perf_cbx.size(); ++i)
        Perf_cbx[i]->setEnabled(editable);
}

// Rewrites by delete and insert, so a profile set back to no category simply ends without a row.
// With profiles 3 and 8 shown and only 3 chosen, the old rows of both go and one for 3 is
// inserted. The first statement that fails ends the method with false, and rows already deleted
// come back only through the form undoing the save.
bool RecordProfiles::saveRecord(const RecordContext& context)
{
    const bool article = kind_ == RecordKind::Article;
    const QString table = article ? QStringLiteral("ARTICULO_PERF") : QStringLiteral("ENTIDADE_PERF");
    const QString keyColumn = article ? QStringLiteral("arti_rgt") : QStringLiteral("enti_rgt");
    const QString category = article ? QStringLiteral("cate_arp") : QStringLiteral("cate_enp");
    const QString key = Lite_rgt(context.key);
    // Only the profiles shown are rewritten: those of another type keep their category.
    QStringList shown;
    for (int i = 1; i < Perf_lbl.size(); ++i)
        shown << Lite_rgt(Perf_lbl[i]->property("Tag"));
    // With no pairs the list would be empty, and "in ()" is not standard SQL, so the delete is
    // skipped.
    if (!shown.isEmpty()
        && !Elim_sql(QStringLiteral("delete from [%1] where %2=%3 and perf_rgt in (%4)")
                         .arg(table, keyColumn, key, shown.join(QStringLiteral(", ")))))
        return false;
    for (int i = 1; i < Perf_cbx.size(); ++i) {
        if (Codi_cbx(Perf_cbx[i]).isEmpty())
            continue;
        if (!Grab_sql(QStringLiteral("insert into [%1] (%2, perf_rgt, %3) values (%4, %5, %6)")
                          .arg(table, keyColumn, category, key, Lite_rgt(Perf_lbl[i]->property("Tag")),
                               Cods_cbx(Perf_cbx[i]))))
            return false;
    }
    return true;
}

// ---- notes ----

RecordNotes::RecordNotes(QWidget* parent, RecordKind kind) : QObject(parent)
{
    Mens_frm = sideFrame(parent, QStringLiteral("Mens_frm"), QStringLiteral("Mensajería"));
    notes = new NotesPanel(Mens_frm, kind == RecordKind::Entity ? QStringLiteral("ENT") : QStringLiteral("ART"),
                           [this] { return key_; });
}

void RecordNotes::loadRecord(const RecordContext& context)
{
    notes->clear();
    key_ = context.key;
    // A new record has no key yet for notes to belong to, so the frame is enabled only for the
    // other actions.
    Mens_frm->setEnabled(context.action != Act::Nuevo);
}

// The frame keeps its enabled state here; the next loadRecord sets it again.
void RecordNotes::clearRecord()
{
    notes->clear();
    key_ = 0;
}

// Notes follow the action given to loadRecord, not the edit mode, so they stay open on a record
// that is merely viewed.
void RecordNotes::setEditable(bool editable) { Q_UNUSED(editable); }

bool RecordNotes::saveRecord(const RecordContext& context)
{
    Q_UNUSED(context);
    return true;
}

} // namespace velmor::documents
