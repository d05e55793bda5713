/*
 * Maintains predefined texts, which are stored as articles of the fixed type "TEX". The
 * constructor builds the fields and sets up the reading by code; actionSet proposes a code,
 * Arti_crg shows the row found or blanks, Vali_frm checks, and Grab_frm saves. The save is a
 * chain: the type's initial process, the areas or the cancellation, and the final process all use
 * the key returned by the procedure ARTICULO_ACTU, and a failure at one step ends it. The member
 * written_ remembers the last code the form itself put or loaded, which tells it from one written
 * by an opener.
 */
#include "lookups/frmTEXT.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/bajagen.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/seams.h"
#include "framework/vocabulary.h"
#include "framework/worklog.h"
#include "lookups/FrmTDAT.h"
#include "lookups/accountlookup.h"
#include "lookups/logic/codes.h"
#include "lookups/masters.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace velmor {

namespace {

// The width comes from the column in the database, so the account boxes follow the table.
int accountWidth() { return Long_col(QStringLiteral("CUENTAS_PRIN"), QStringLiteral("cuen_cta")); }

} // namespace

frmTEXT::frmTEXT() : Form(QStringLiteral("frmTEXT"), QStringLiteral("TEXTOS PREDEFINIDOS"))
{
    Arma_bar({Act::ABM});
    // The code of four digits and the text of 64 characters are this form's, narrower than the
    // article's columns.
    Arti_trb = Narr_box(addCode(QStringLiteral("Arti_frm"), QStringLiteral("Arti_trb")), 4);
    Arti_trb->setAlignment(Qt::AlignRight);

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(QStringLiteral("Nomb_trb"), QStringLiteral("Descripción"), {0, 0, 1, 2});
    Narr_box(Nomb_trb, 64);
    // The boxes are read when the alert is clicked, so it opens for the text shown at that moment.
    Aler_acc = grid.put(
        Aler_img(Datos(), [this] { Avis_vnt(QStringLiteral("ARTI"), Arti_trb->text(), Nomb_trb->text()); }), 0, 2);
    Area_cbx = grid.field<QComboBox>(QStringLiteral("Area_cbx"), QStringLiteral("Áreas de Influencia"), {1, 0, 1, 3});
    // The areas are hidden together with their frame, but the combo still works: it is filled
    // below, loaded by Arti_crg and stored by Grab_frm.
    Area_cbx->parentWidget()->hide();
    QGroupBox* cuen = grid.frame(QStringLiteral("Cuen_frm"), QStringLiteral("Cuentas Contables Asociadas"), 2, 0, 1, 3);
    const QString side[2] = {QStringLiteral("Compras :"), QStringLiteral("Ventas :")};
    // Index 0 is the purchase account and 1 the sales account; Arti_crg and the arguments in
    // Grab_frm rely on the same order.
    for (int i = 0; i < 2; ++i) {
        Cuen_trb[i] = addText(cuen, QStringLiteral("Cuen_trb(%1)").arg(i), side[i], accountWidth());
        Nomb_trb_cuen[i] = Show_box(addText(cuen, QStringLiteral("Nomb_trb_cuen(%1)").arg(i), QString()));
        setMasterLookup(Cuen_trb[i], QStringLiteral("FCA"), QStringLiteral("CUEN"));
        connect(Cuen_trb[i], &QLineEdit::editingFinished, this, [this, i] {
            if (Cuen_trb[i]->isEnabled() && Cuen_trb[i]->isEnabledTo(this) && !atRest())
                Nomb_trb_cuen[i]->setText(Cuen_fnc(Cuen_trb[i]));
        });
    }
    Ctim_cbx = grid.field<QComboBox>(QStringLiteral("Ctim_cbx"), QStringLiteral("Categoría Impositiva"), {3, 0});
    Obse_trb = grid.field<QLineEdit>(QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"), {3, 1, 1, 2});
    Long_box(Obse_trb, QStringLiteral("ARTICULO_OBSE"), QStringLiteral("obse_aro"));
    QGroupBox* vali = grid.frame(QStringLiteral("Vali_frm"), QStringLiteral("Validez"), 4, 0, 1, 3);
    Vali_trb_inic = addDate(vali, QStringLiteral("Vali_trb_inic"), QStringLiteral("Desde :"));
    Vali_trb_fina = addDate(vali, QStringLiteral("Vali_trb_fina"), QStringLiteral("Hasta :"));
    grid.stretch(1);

    // The processes of the article type and the type itself, never shown.
    QGroupBox* acep = grid.frame(QStringLiteral("Acep_frm"), QStringLiteral("Procesos en la Aceptación"), 5, 0, 1, 3);
    Proc_trb_inic = addText(acep, QStringLiteral("Proc_trb_inic"), QStringLiteral("Inicial :"));
    Proc_trb_fina = addText(acep, QStringLiteral("Proc_trb_fina"), QStringLiteral("Final :"));
    acep->hide();
    QGroupBox* para = grid.frame(QStringLiteral("Parámetros"), QStringLiteral("Parámetros"), 6, 0);
    // This hidden label is where the form keeps its article type; the queries, the look-up and the
    // save take it from here.
    Tart_fij = Ctrl_new<QLabel>(para, QStringLiteral("Tart_fij"), QStringLiteral("TEX"));
    para->hide();

    FrmTDAT::Llen_tdat(Area_cbx, QStringLiteral("ARE"));
    Llen_mae(Ctim_cbx, QStringLiteral("CATEIMPO_PRIN"), QStringLiteral("<NINGUNA>"), true,
             QStringLiteral("tcti_cti = 'A'"));
    setMasterLookup(Ctim_cbx, QStringLiteral("NCE"));
    setLookup(Arti_trb, [this] { Busq_tec(KeyPlusMain, QStringLiteral("ARTI"), Arti_trb, Tart_fij->text()); });

    CodeRead read;
    read.code = Arti_trb;
    read.kind = QStringLiteral("Texto Predefinido");
    read.first = Nomb_trb;
    // The type is part of the condition, so the code of an article of another type is not loaded
    // as a text.
    read.sql = [this](const QString& code) {
        return QStringLiteral("select * from [ARTICULO_VIEW] where arti_art = %1 and tart_tar = %2")
            .arg(Lite_txt(code), Lite_txt(Tart_fij->text()));
    };
    read.fill = [this](const Recordset* row) { Arti_crg(row); };
    setCodeRead(read);
    setEntry(Inicial_frm(), Arti_trb);
    Tabi_ord(
        {Arti_trb, Nomb_trb, Area_cbx, Cuen_trb[0], Cuen_trb[1], Ctim_cbx, Obse_trb, Vali_trb_inic, Vali_trb_fina});
    resize(640, 470);
}

// An event filter runs before the box handles the event, so the code is already rewritten when the
// box deals with losing the focus. An empty box is left empty.
bool frmTEXT::eventFilter(QObject* watched, QEvent* e)
{
    // The code is read as its number of four digits.
    if (watched == Arti_trb && e->type() == QEvent::FocusOut && !atRest() && Arti_trb->isEnabled()
        && !Arti_trb->text().trimmed().isEmpty())
        Arti_trb->setText(Codi_dig(Arti_trb->text()));
    return Form::eventFilter(watched, e);
}

void frmTEXT::actionSet(const QString& action)
{
    // The alert is updated for an empty action too, before the return below.
    Aler_vis(Aler_acc, action);
    if (action.isEmpty())
        return;
    // The form starts on the next text for "Nuevo" and on the most recent one for the others,
    // unless an opener wrote the code of the text to show.
    if (!Arti_trb->text().isEmpty() && Arti_trb->text() != written_)
        return;
    // The highest code is sought within this type alone, so the codes of other articles do not
    // affect the proposal.
    const QString highest = Rspt_sql(QStringLiteral("select max(arti_art) from [ARTICULO_PRIN] where tart_art = ")
                                     + Lite_txt(Tart_fij->text()));
    Prop_trb(Arti_trb, Prop_cod(highest, action));
    Arti_trb->selectAll();
    // The code is read back from the box rather than kept from the proposal, so the later
    // comparison is with what the box really holds. If it still shows "0012" and written_ is
    // "0012", the next action proposes afresh; if an opener has put "0005" there, that code stays.
    written_ = Arti_trb->text();
}

void frmTEXT::Arti_crg(const Recordset* row)
{
    // A code that has been loaded counts as the form's own from now on, so the next action may
    // replace it with its proposal.
    written_ = Arti_trb->text();
    Arti_trb->setToolTip(row ? row->text(QStringLiteral("arti_rgx")) : QString());
    // The row is null when the code was not found, so every value is read behind a test and an
    // empty one stands in for it.
    Rest_ctl(!row, {{Nomb_trb, row ? row->field(QStringLiteral("nomb_art")) : QVariant()},
                    {Area_cbx, row ? row->field(QStringLiteral("area_ard")) : QVariant()},
                    {Cuen_trb[0], row ? row->field(QStringLiteral("cuen_cta_comp")) : QVariant()},
                    {Cuen_trb[1], row ? row->field(QStringLiteral("cuen_cta_vent")) : QVariant()},
                    {Nomb_trb_cuen[0], row ? row->field(QStringLiteral("nomb_cta_comp")) : QVariant()},
                    {Nomb_trb_cuen[1], row ? row->field(QStringLiteral("nomb_cta_vent")) : QVariant()},
                    {Ctim_cbx, row ? row->field(QStringLiteral("ctim_rgt")) : QVariant()},
                    {Obse_trb, row ? row->field(QStringLiteral("obse_aro")) : QVariant()}});
    const QDate today = seams().now().date();
    const QDate from = row ? row->field(QStringLiteral("vali_art_inic")).toDate() : QDate();
    const QDate until = row ? row->field(QStringLiteral("vali_art_fina")).toDate() : QDate();
    // A missing date gets a default, separately for each end: a new text is valid from today until
    // ten years from today.
    Vali_trb_inic->setDate(from.isValid() ? from : today);
    Vali_trb_fina->setDate(until.isValid() ? until : today.addYears(10));

    // A code that is another article's alternative code is told, and the action goes on.
    const QString other = Rspt_sql(QStringLiteral("select arti_art from [ARTICULO_PRIN] where alte_art = %1 "
                                                  "and arti_art <> %1 order by arti_rgt limit 1")
                                       .arg(Lite_txt(Arti_trb->text())));
    // The query leaves out the article with the typed code itself and names one other, the lowest
    // by arti_rgt.
    if (!other.isEmpty())
        Mens_box(QStringLiteral("Código Existente como Alternativo de ") + other + QStringLiteral(" !!"),
                 MB::Exclamation);
    // This comes after the fields are filled, because Deta_trb builds its description from the
    // code and name boxes. Viewing a code that was not found is not recorded.
    if (row && action() == Act::Ver)
        Agre_trb(this, Act::Ver, Deta_trb(Act::Ver));
}

bool frmTEXT::Vali_frm(const QString&)
{
    // The code's check is run and kept first, and the description's check stands on the left of
    // "&&", so both run even when one of them fails.
    const bool code = !Codi_req(Arti_trb).isEmpty();
    return Text_req(Nomb_trb) && code;
}

QString frmTEXT::Deta_trb(const QString&) const { return Arti_trb->text() + QStringLiteral(" - ") + Nomb_trb->text(); }

// Runs one statement stored with the article type, for the text with the given key. The key takes
// the place of "@Arti", and double quotes become single ones, so that "TEX" in the stored
// statement is sent as 'TEX'.
bool frmTEXT::Proc_ejc(const QLineEdit* process, const QString& key)
{
    // No process is a success; otherwise a type without processes could not be saved.
    if (process->text().trimmed().isEmpty())
        return true;
    QString sql = process->text();
    sql.replace(QStringLiteral("@Arti"), Lite_rgt(key)).replace(QLatin1Char('"'), QLatin1Char('\''));
    return Grab_sql(sql);
}

bool frmTEXT::Grab_frm(const QString& action)
{
    // The processes are read again at each save, so a change in the article type takes effect
    // without reopening the form. A failed read stops the save before anything is written.
    const Recordset type = Abre_rst(QStringLiteral("select proc_tar_inic, proc_tar_fina from [TIPOARTI_PRIN] "
                                                   "where tart_tar = ")
                                    + Lite_txt(Tart_fij->text()));
    if (!type.isOpen())
        return false;
    // A type without a row empties both boxes, which also removes the statements of an earlier
    // save.
    Proc_trb_inic->setText(type.eof() ? QString() : type.text(0));
    Proc_trb_fina->setText(type.eof() ? QString() : type.text(1));

    const QString ctim = Codi_cbx(Ctim_cbx).text();
    // The procedure takes its arguments by position, so the empty texts and zeros have to keep
    // their places. The dates go as eight digits: 5 March 2024 is "20240305".
    QStringList args{action,
                     Norm_txt(Arti_trb->text()),
                     Tart_fij->text(),
                     Norm_txt(Nomb_trb->text()),
                     ctim,
                     Norm_txt(Cuen_trb[0]->text()),
                     Norm_txt(Cuen_trb[1]->text()),
                     QString(),
                     Norm_txt(Obse_trb->text()),
                     QString(),
                     QStringLiteral("0"),
                     QStringLiteral("0"),
                     Vali_trb_inic->date().toString(QStringLiteral("yyyyMMdd")),
                     Vali_trb_fina->date().toString(QStringLiteral("yyyyMMdd")),
                     par().Urgt_par};
    const QString key = Ejec_ret(QStringLiteral("ARTICULO_ACTU"), args);
    // No key: the procedure failed (already told) or found no text to write.
    if (key.isEmpty() && (action == Act::Nuevo || action == Act::Abrir))
        return false;
    // The initial process can run only after the procedure, since it needs the key that the
    // procedure returns.
    if (!Proc_ejc(Proc_trb_inic, key))
        return false;
    if (action == Act::Nuevo || action == Act::Abrir) {
        // The areas are kept in ARTICULO_DETA and are not among the arguments above, so they need
        // an update of their own.
        if (!Grab_sql(QStringLiteral("update [ARTICULO_DETA] set area_ard = %1 where arti_rgt = %2")
                          .arg(Cods_cbx(Area_cbx), Lite_rgt(key))))
            return false;
    } else {
        // Every other action goes to Arti_baj. A refusal carries a message to show and is tested
        // first; any other failure just ends the save.
        const Baja done = Arti_baj(action, key);
        if (done.refused())
            return refuse(done.message);
        if (!done.ok())
            return false;
    }
    // The final process runs last, for all actions, and its result is the result of the whole
    // save.
    return Proc_ejc(Proc_trb_fina, key);
}

} // namespace velmor
