/*
 * Edits one classification profile together with its ordered categories. The record rec holds the
 * profile's own fields, while the categories live in Cate_lvw and are loaded and saved by separate
 * statements. Reading a code fills the list through categoriesSql and then the record; saving goes
 * the other way round, the record first and then the categories under its key. The code box is
 * handled apart: the event filter and actionSet propose a code in it, and leaving it normalises
 * what was typed.
 */
#include "lookups/FrmPERF.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/vocabulary.h"
#include "lookups/categories.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velmor {

namespace {

// The profile's categories (part 0), then those an entity (1) or an article (2) holds.
QString categoriesSql(const QString& code)
{
    // The parts are joined with "union all", so a category comes back once for itself and once
    // more for each entity or article holding it. Sorting by order, code and part keeps these rows
    // together with part 0 in front: a category held by two entities and one article arrives as 0,
    // 1, 1, 2.
    return QStringLiteral(
               "select 0 as parte, c.cate_pec, c.nomb_pec, c.oexh_pec from [PERFILES_CATE] c "
               "join [PERFILES_PRIN] p on p.perf_rgt = c.perf_rgt where p.perf_per = %1 "
               "union all "
               "select 1, c.cate_pec, c.nomb_pec, c.oexh_pec from [PERFILES_CATE] c "
               "join [PERFILES_PRIN] p on p.perf_rgt = c.perf_rgt "
               "join [ENTIDADE_PERF] e on e.perf_rgt = c.perf_rgt and e.cate_enp = c.cate_pec where p.perf_per = %1 "
               "union all "
               "select 2, c.cate_pec, c.nomb_pec, c.oexh_pec from [PERFILES_CATE] c "
               "join [PERFILES_PRIN] p on p.perf_rgt = c.perf_rgt "
               "join [ARTICULO_PERF] a on a.perf_rgt = c.perf_rgt and a.cate_arp = c.cate_pec where p.perf_per = %1 "
               "order by 4, 2, 1")
        .arg(Lite_txt(code));
}

} // namespace

FrmPERF::FrmPERF() : Form(QStringLiteral("FrmPERF"), QStringLiteral("PERFILES"))
{
    Arma_bar({Act::ABM});
    Perf_trb = rec.key(addCode(QStringLiteral("Perf_frm"), QStringLiteral("Perf_trb")), QStringLiteral("perf_per"),
                       QStringLiteral("Perfil"));
    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_per"), {0, 0}, Bind::Required);
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_per"), {1, 0});
    QGroupBox* cate = grid.frame(QStringLiteral("Cate_frm"), QStringLiteral("Categorías"), 2, 0);
    Cate_lvw = new CategoryList(cate, QStringLiteral("Cate_lvw"),
                                {.withOrder = true, .redInUse = true, .deleteClearsAll = true});
    (new QVBoxLayout(cate))->addWidget(Cate_lvw);

    rec.keyRule(QStringLiteral("[ARTICULO_PERF].perf_rgt,[ENTIDADE_PERF].perf_rgt,"
                               "[TIPOARTI_PERF].perf_rgt,[TIPOENTI_PERF].perf_rgt"),
                QStringLiteral("[PERFILES_PRIN].perf_rgt,[PERFILES_CATE].perf_rgt"));
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    // The list is queried with the text of Perf_trb, not from the row, so the box must already
    // hold the code being read.
    read.fill = [this](const Recordset* row) {
        Cate_lvw->Cate_crg(categoriesSql(Perf_trb->text()));
        rec.read(row);
    };
    setCodeRead(read);
    setLookup(Perf_trb, [this] { Busq_tec(KeyPlusMain, QStringLiteral("PERF"), Perf_trb, QString()); });
    Tabi_ord({Perf_trb, Nomb_trb, Obse_trb, Cate_lvw});
    resize(680, 520);
}

bool FrmPERF::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Perf_trb && !atRest() && Perf_trb->isEnabled()) {
        if (e->type() == QEvent::FocusIn) {
            // Every entry into the code proposes one: the next for "Nuevo", the highest else.
            const auto reason = static_cast<QFocusEvent*>(e)->reason();
            // Coming back from another window or from a popup menu is no new entry. Without this
            // test the proposal would run again and select a half-typed code, which the next key
            // would then replace.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                Prop_per();
        } else if (e->type() == QEvent::FocusOut && !Perf_trb->text().trimmed().isEmpty()) {
            // The code is read as its number of four digits.
            Perf_trb->setText(Codi_dig(Perf_trb->text()));
        }
    }
    return Form::eventFilter(watched, e);
}

void FrmPERF::Prop_per()
{
    // The highest code is the base of the proposal. Where codes compare as text, the four digits
    // matter: "10" sorts below "9", but "0010" above "0009".
    Prop_trb(Perf_trb, Prop_cod(Rspt_sql(QStringLiteral("select max(perf_per) from [PERFILES_PRIN]")), action()));
    Perf_trb->selectAll();
}

// The focus may already be in the code when the action is chosen: the code is proposed then too.
void FrmPERF::actionSet(const QString& action)
{
    if (!action.isEmpty() && Perf_trb->isEnabled())
        Prop_per();
}

bool FrmPERF::Grab_frm(const QString& action)
{
    // The record goes first: the categories are written under rec.key(), and a refused record must
    // leave them untouched.
    if (!Grab_rec(rec, action))
        return false;
    // Just a new or an edited profile has a list to store; for the other actions the record's own
    // result is enough.
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    const QString profile = Lite_rgt(rec.key());
    // The values joined in the lambda must keep the order of the column list given here.
    return Cate_lvw->Cate_grb(
        QStringLiteral("PERFILES_CATE"), QStringLiteral("cate_pec"), QStringLiteral(" where perf_rgt = ") + profile,
        QStringLiteral("perf_rgt, cate_pec, nomb_pec, oexh_pec"), [&](const Category& c) {
            return QStringList{profile, Lite_txt(c.code), Lite_nrm(c.name), QString::number(c.order)}.join(
                QStringLiteral(", "));
        });
}

} // namespace velmor
