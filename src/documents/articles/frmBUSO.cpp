/*
 * Lets the user look up, enter, change and remove fixed assets, which are stored as articles of
 * the type AssetType. The constructor builds the controls and hands the base form a CodeRead,
 * through which a typed code ends in Bien_lee filling the boxes. Choosing an action or entering
 * the code box runs Bien_foc, which proposes a code. Vali_frm marks what is wrong, while Grab_frm
 * gathers the boxes through asset() and stores them between the type's start and final scripts.
 * The read-only state of the code box is shared: Bien_foc sets it when the counter supplies the
 * number, and Grab_frm draws a number when it finds it set.
 */
#include "documents/articles/frmBUSO.h"

#include "core/decimal.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/values.h"
#include "documents/articles/logic/fixedassets.h"
#include "documents/masters/doctypelookups.h"
#include "framework/bajagen.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/pictures.h"
#include "framework/seams.h"
#include "framework/vocabulary.h"
#include "framework/worklog.h"
#include "lookups/logic/codes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>

namespace velmor {

namespace {

// Valo_trb's maximum length has to hold this mask in full, so a longer mask means raising that
// limit too.
const QString ValueMask = QStringLiteral("##########0.0000000000");
const QString RateMask = QStringLiteral("##0.00");
const QString AccountKinds = QStringLiteral("('F','R')");
// Serves both to narrow the code box and to refuse a drawn number that would not fit in it; the
// two must stay equal.
constexpr int CodeWidth = 6;
constexpr long PictureLimitKb = 100;

// The rate as a number, when the box holds one.
std::optional<Decimal> rateOf(const QLineEdit* box)
{
    // An empty or blank box counts as a rate of 0, so the result is without a value just when the
    // text does not parse. Callers can therefore tell a wrong text from nothing typed.
    const QString text = box->text().trimmed();
    return text.isEmpty() ? std::optional<Decimal>(Decimal(0)) : Decimal::parse(pointDecimalText(text));
}

} // namespace

// The header gives the control pointers no initial value. They are set here before setCodeRead,
// setEntry and the event filter can lead to the methods that use them.
frmBUSO::frmBUSO() : Form(QStringLiteral("frmBUSO"), QStringLiteral("BIENES DE USO"))
{
    Arma_bar({Act::ABM});
    Arti_trb = Narr_box(addCode(QStringLiteral("Arti_frm"), QStringLiteral("Arti_trb")), CodeWidth);
    Arti_trb->setAlignment(Qt::AlignRight);

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(QStringLiteral("Nomb_trb"), QStringLiteral("Descripción"), {0, 0, 1, 4});
    Long_box(Nomb_trb, QStringLiteral("ARTICULO_PRIN"), QStringLiteral("nomb_art"));
    // Boxes added with bien are tied to a column of that record: bien.read fills them and
    // bien.refusal checks them before the save. Boxes added without it are filled by name in
    // Bien_lee.
    Fech_trb_comp = grid.field<QLineEdit>(bien, QStringLiteral("Fech_trb_comp"), QStringLiteral("Fecha Cmp."),
                                          QStringLiteral("fech_arb_comp"), {1, 0});
    Fech_trb_baja = grid.field<QLineEdit>(bien, QStringLiteral("Fech_trb_baja"), QStringLiteral("Fecha Baja"),
                                          QStringLiteral("fech_arb_baja"), {1, 1});
    Valo_trb = grid.field<QLineEdit>(bien, QStringLiteral("Valo_trb"), QStringLiteral("Valor Origen"),
                                     QStringLiteral("valo_arb"), {1, 2});
    // Room for the shown mask: the box must never cut what it shows.
    Valo_trb->setMaxLength(24);
    Valo_trb->setAlignment(Qt::AlignRight);
    Porc_trb_amor = grid.field<QLineEdit>(bien, QStringLiteral("Porc_trb_amor"), QStringLiteral("% Amr."),
                                          QStringLiteral("porc_arb_amor"), {1, 3});
    Porc_trb_amor->setAlignment(Qt::AlignRight);
    // The boxes show their value in its mask: what is typed replaces it, never joins it.
    Sele_foc(Valo_trb);
    Sele_foc(Porc_trb_amor);
    connect(Porc_trb_amor, &QLineEdit::editingFinished, this, [this] {
        // A text that is no number is kept for the save to refuse, not read as 0.
        if (atRest() || Porc_trb_amor->text().trimmed().isEmpty() || !rateOf(Porc_trb_amor))
            return;
        // The box is rewritten when Vali_por hands back a text; an empty answer leaves what was
        // typed in place.
        LineField box(Porc_trb_amor);
        if (const QString shown = Vali_por(box); !shown.isEmpty())
            Porc_trb_amor->setText(shown);
    });
    Obse_trb = grid.field<QLineEdit>(QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"), {2, 0, 1, 4});
    Long_box(Obse_trb, QStringLiteral("ARTICULO_OBSE"), QStringLiteral("obse_aro"));

    Detalle = grid.add<QTabWidget>(QStringLiteral("Detalle"), 3, 0, 1, 4);
    grid.stretch(0);
    QWidget* cont = Page_add(Detalle, QStringLiteral("Cuen_tab"), QStringLiteral("Cuentas Contables"));
    QGroupBox* cuen = Fram_new(cont, QStringLiteral("Cuen_frm"), QStringLiteral("Cuentas Contables"));
    cont->layout()->addWidget(cuen);
    const char* const labels[] = {"Bienes de Uso :", "Amortizaciones :", "Amort. Acumuladas :"};
    // The positions carry meaning: 0 is the asset account, 1 the amortisation one, 2 the
    // accumulated one. Bien_lee and asset() rely on the same order, so a change here has to be
    // made there as well.
    for (int i = 0; i < 3; ++i) {
        Cuen_trb[i] = Long_box(addText(cuen, QStringLiteral("Cuen_trb(%1)").arg(i), QString::fromUtf8(labels[i])),
                               QStringLiteral("CUENTAS_PRIN"), QStringLiteral("cuen_cta"));
        Nomb_trb_cuen[i] = Show_box(addText(cuen, QStringLiteral("Nomb_trb_cuen(%1)").arg(i), QString()));
        setMasterLookup(Cuen_trb[i], QStringLiteral("FCA"), QStringLiteral("CUEN"));
        connect(Cuen_trb[i], &QLineEdit::editingFinished, this, [this, i] {
            if (Cuen_trb[i]->isEnabled() && Cuen_trb[i]->isEnabledTo(this) && !atRest()) {
                const QString name = Cuen_fnc(Cuen_trb[i], AccountKinds, QStringLiteral("N"));
                // The answer "_" is no name to show, so the box beside the account is left blank
                // for it.
                Nomb_trb_cuen[i]->setText(name == QLatin1String("_") ? QString() : name);
            }
        });
    }

    QWidget* gene = Page_add(Detalle, QStringLiteral("Gene_tab"), QStringLiteral("Validez / Impuestos"));
    QGroupBox* vali = Fram_new(gene, QStringLiteral("Vali_frm"), QStringLiteral("Validez"));
    gene->layout()->addWidget(vali);
    Vali_trb_inic = addDate(vali, QStringLiteral("Vali_trb_inic"), QStringLiteral("Desde :"));
    Vali_trb_fina = addDate(vali, QStringLiteral("Vali_trb_fina"), QStringLiteral("Hasta :"));
    QGroupBox* ctim = Fram_new(gene, QStringLiteral("Ctim_frm"), QStringLiteral("Categoría Impositiva"));
    gene->layout()->addWidget(ctim);
    Ctim_cbx = Ctrl_new<QComboBox>(ctim, QStringLiteral("Ctim_cbx"));
    rowLayout(ctim)->addWidget(Ctim_cbx);

    // The article type's scripts, shown as the save reads them.
    QWidget* proc = Page_add(Detalle, QStringLiteral("Proc_tab"), QStringLiteral("Procesos en la Aceptación"));
    QGroupBox* acep = Fram_new(proc, QStringLiteral("Acep_frm"), QStringLiteral("Procesos en la Aceptación"));
    proc->layout()->addWidget(acep);
    Proc_trb_cntr = addText(acep, QStringLiteral("Proc_trb_cntr"), QStringLiteral("Control :"));
    Proc_trb_inic = addText(acep, QStringLiteral("Proc_trb_inic"), QStringLiteral("Inicial :"));
    Proc_trb_fina = addText(acep, QStringLiteral("Proc_trb_fina"), QStringLiteral("Final :"));
    for (QLineEdit* box : {Proc_trb_cntr, Proc_trb_inic, Proc_trb_fina}) {
        keepCase(Show_box(box));
    }

    // The picture is only shown: assets keep none.
    QWidget* imag = Page_add(Detalle, QStringLiteral("Imag_tab"), QStringLiteral("Imagen"));
    QGroupBox* imagFrame = Fram_new(imag, QStringLiteral("Imag_frm"), QStringLiteral("Imagen"));
    imag->layout()->addWidget(imagFrame);
    Imag_trb = Imag_fld(imagFrame, QStringLiteral("Imag_trb"), QStringLiteral("Imag_acc"), PictureLimitKb).picture;

    QWidget* deta = Page_add(Detalle, QStringLiteral("Deta_tab"), QStringLiteral("Detalles"));
    Deta_txt = Ctrl_new<QPlainTextEdit>(deta, QStringLiteral("Deta_trb"));

    QGroupBox* para = Fram_new(Datos(), QStringLiteral("Parametros"), QStringLiteral("Parámetros"));
    Tart_fij = Ctrl_new<QLabel>(para, QStringLiteral("Tart_fij"), AssetType);
    para->hide();

    Llen_mae(Ctim_cbx, QStringLiteral("CATEIMPO_PRIN"), QStringLiteral("<NINGUNA>"), true,
             QStringLiteral("tcti_cti = 'A'"));
    setMasterLookup(Ctim_cbx, QStringLiteral("NCE"));
    setLookup(Arti_trb, [this] { Busq_tec(KeyPlusMain, QStringLiteral("ARTI"), Arti_trb, AssetType); });

    // The base form gets the code box, the tidying of a typed code, the select and the filling
    // step. The fill may receive a null row, which Bien_lee takes as a blank asset.
    CodeRead read;
    read.code = Arti_trb;
    read.kind = QStringLiteral("Bien de Uso");
    read.first = Nomb_trb;
    read.normalise = [](const QString& typed) { return Bien_cod(typed); };
    // The type is part of the select, so a code held by another kind of article finds no row here.
    // Arti_fnc and Arti_tip are the calls that notice such a code.
    read.sql = [](const QString& code) {
        return QStringLiteral("select ARTICULO_VIEW.* from [ARTICULO_VIEW] where ARTICULO_VIEW.arti_art = %1 "
                              "and ARTICULO_VIEW.tart_tar = %2")
            .arg(Lite_nrm(code), Lite_txt(AssetType));
    };
    read.fill = [this](const Recordset* row) { Bien_lee(row); };
    setCodeRead(read);
    setEntry(Inicial_frm(), Arti_trb);
    Arti_trb->installEventFilter(this);
    Tabi_ord({Arti_trb, Nomb_trb, Fech_trb_comp, Fech_trb_baja, Valo_trb, Porc_trb_amor, Obse_trb, Cuen_trb[0],
              Cuen_trb[1], Cuen_trb[2], Ctim_cbx, Vali_trb_inic, Vali_trb_fina});
    resize(680, 480);
}

bool frmBUSO::eventFilter(QObject* watched, QEvent* e)
{
    // The event is passed on to the base form either way, so the proposal is added to the normal
    // focus handling and does not replace it.
    if (watched == Arti_trb && e->type() == QEvent::FocusIn && !atRest())
        Bien_foc();
    return Form::eventFilter(watched, e);
}

void frmBUSO::actionSet(const QString& action)
{
    // Covers the case where the code box already has the focus when the action is chosen and no
    // FocusIn follows. An empty action has nothing to propose.
    if (!action.isEmpty())
        Bien_foc();
}

// Proposes a code in an empty box: the counter's next number for "Nuevo" (the box locked, as the
// save takes it), else the highest asset's code, plus one for "Nuevo".
void frmBUSO::Bien_foc()
{
    const bool nuevo = action() == Act::Nuevo;
    if (Arti_trb->text().isEmpty()) {
        // Unlocked first, so that a lock left by an earlier "Nuevo" does not stay on when the code
        // has to be typed.
        Arti_trb->setReadOnly(false);
        // The counter is merely asked here, with "C"; Grab_frm draws the number, with "S". Opening
        // the form and giving up therefore uses no number.
        const QString last = Nume_ult(QStringLiteral("ART"), AssetType, QString(), QStringLiteral("C"));
        if (!last.isEmpty())
            Arti_trb->setReadOnly(nuevo);
        // With the counter at 41, "Nuevo" proposes 42 and the other actions 41. Without a counter
        // the highest code is the base: 17 gives 18 for "Nuevo", in a box that stays open to
        // typing.
        const long long number = (last.isEmpty() ? Bien_max() : Val_num(last)) + (nuevo ? 1 : 0);
        // No asset yet: nothing to open.
        if (number > 0)
            Prop_trb(Arti_trb, Bien_num(number));
    }
    Sele_txt(Arti_trb);
    // A number the save draws from the counter cannot be typed over: leaving the box reads it.
    if (nuevo && Arti_trb->isReadOnly())
        QTimer::singleShot(0, Arti_trb, [box = Arti_trb] {
            // The timer fires after the current focus event has been dealt with, when the focus
            // may already have moved on, hence the test. The box is also the timer's context
            // object, so nothing runs once it is destroyed.
            if (box->hasFocus())
                box->clearFocus();
        });
}

void frmBUSO::Bien_lee(const Recordset* row)
{
    // A null row yields an invalid QVariant for whichever column is asked, so the same statements
    // below both show an asset and blank the form.
    const auto value = [row](const char* column) { return row ? row->field(QLatin1String(column)) : QVariant(); };
    Rest_ctl(!row, {{Nomb_trb, value("nomb_art")},
                    {Cuen_trb[0], value("cuen_cta_comp")},
                    {Cuen_trb[1], value("cuen_cta_amor")},
                    {Cuen_trb[2], value("cuen_cta_acum")},
                    {Ctim_cbx, value("ctim_rgt")},
                    {Obse_trb, value("obse_aro")}});
    // A stored category that the combo does not list leaves it with no selection; the entry for an
    // empty code is tried instead.
    if (Ctim_cbx->currentIndex() < 0)
        Sele_cbx(Ctim_cbx, QString());
    // These names belong to the accounts shown before. The row brings codes alone, and a name is
    // looked up when its account box is left.
    for (QLineEdit* name : Nomb_trb_cuen)
        name->clear();
    bien.read(row);
    Deta_txt->setPlainText(value("deta_aro").toString());
    // Has to follow bien.read, which handles the same two boxes; otherwise the value and the rate
    // would lose their masks.
    Valo_trb->setText(formatNumber(Decimal::fromVariant(value("valo_arb")), ValueMask));
    Porc_trb_amor->setText(formatNumber(Decimal::fromVariant(value("porc_arb_amor")), RateMask));
    const QDate today = seams().now().date();
    const QDate from = value("vali_art_inic").toDate();
    const QDate until = value("vali_art_fina").toDate();
    // Without a row or a valid stored date, validity runs from today to ten years after today.
    Vali_trb_inic->setDate(row && from.isValid() ? from : today);
    Vali_trb_fina->setDate(row && until.isValid() ? until : today.addYears(10));

    // The answer is dropped on purpose: whatever Arti_fnc tells the user, the asset stays on show.
    // In Vali_frm the same call decides.
    Arti_fnc(Arti_trb, AssetType, QString());
    // Just an asset that was found and opened for viewing is logged here; a blank form or another
    // action is not.
    if (row && action() == Act::Ver)
        Agre_trb(this, Act::Ver, Deta_trb(Act::Ver));
}

bool frmBUSO::Vali_frm(const QString& action)
{
    // Kept in a variable so that Arti_fnc runs even when the name is missing, and both faults are
    // shown in one go.
    const bool code = !Arti_fnc(Arti_trb, AssetType, QString()).isEmpty();
    bool valid = Text_req(Nomb_trb) && code;
    // The remaining checks concern values that the other actions do not write. An asset with a bad
    // account can thus still be handed to Arti_baj.
    if (action != Act::Nuevo && action != Act::Abrir)
        return valid;
    // The rate's refusal was told when the box was left; here it is only marked.
    if (const std::optional<Decimal> rate = rateOf(Porc_trb_amor); rate && *rate > Decimal(100)) {
        // A rate of 100 passes and 100.01 is marked. A text that is no number has no rate to
        // compare and is left to bien.refusal in Grab_frm.
        Colr_fnd(Porc_trb_amor, ErrorColor);
        valid = false;
    }
    // An account that is missing, cancelled or of another kind was told when its box was left.
    for (QLineEdit* box : Cuen_trb)
        if (!Norm_txt(box->text()).isEmpty() && !Cuen_bien(box->text())) {
            // An account left empty is accepted. The loop goes on after a failure, so each wrong
            // box is marked, not just the first.
            Colr_fnd(box, ErrorColor);
            valid = false;
        }
    return valid;
}

QString frmBUSO::Deta_trb(const QString&) const { return Arti_trb->text() + QStringLiteral(" - ") + Nomb_trb->text(); }

// Copies the boxes without checking them; the value and the rate travel as the text shown.
FixedAsset frmBUSO::asset() const
{
    FixedAsset a;
    a.code = Arti_trb->text();
    a.name = Nomb_trb->text();
    a.taxCategory = Codi_cbx(Ctim_cbx).text();
    // The code "0" is passed on as no category at all.
    if (a.taxCategory == QLatin1String("0"))
        a.taxCategory.clear();
    a.assetAccount = Cuen_trb[0]->text();
    a.amortisationAccount = Cuen_trb[1]->text();
    a.accumulatedAccount = Cuen_trb[2]->text();
    a.note = Obse_trb->text();
    a.details = Deta_txt->toPlainText();
    a.validFrom = Vali_trb_inic->date();
    a.validTo = Vali_trb_fina->date();
    a.purchased = typedDate(Fech_trb_comp);
    a.retired = typedDate(Fech_trb_baja);
    a.value = Valo_trb->text();
    a.rate = Porc_trb_amor->text();
    return a;
}

bool frmBUSO::Grab_frm(const QString& action)
{
    const bool writes = action == Act::Nuevo || action == Act::Abrir;
    if (writes) {
        // Checked before a number is drawn, so a refused asset uses none up.
        if (const QString why = bien.refusal(); !why.isEmpty())
            return refuse(why);
    }
    // Read at the save itself, so a script changed since the form was opened is the one that runs.
    const AssetScripts scripts = Bien_scr();
    Proc_trb_cntr->setText(scripts.control);
    Proc_trb_inic->setText(scripts.start);
    Proc_trb_fina->setText(scripts.final);

    if (action == Act::Nuevo && Arti_trb->isReadOnly()) {
        // The callback answers true when some article, of whatever type, already has the code made
        // from that number.
        const QString number = Nume_ult(QStringLiteral("ART"), AssetType, QString(), QStringLiteral("S"),
                                        [](const QString& n) { return !Arti_tip(Bien_num(Val_num(n))).isEmpty(); });
        if (number.isEmpty())
            return false;
        // The box would cut a longer number into another asset's code.
        const QString code = Bien_num(Val_num(number));
        // With six places, a drawn 1234567 would be cut to 123456.
        if (const QString why = Exce_cod(code, CodeWidth); !why.isEmpty())
            return refuse(why, MB::Exclamation);
        Arti_trb->setText(code);
    }
    // Article codes are unique over every type, and another workstation may have stored it since.
    if (action == Act::Nuevo) {
        if (const QString type = Arti_tip(Arti_trb->text()); !type.isEmpty())
            return refuse(type == AssetType ? QStringLiteral("Bien de Uso Existente !!")
                                            : QStringLiteral("Código Existente en Otro Tipo de Artículo !!"),
                          MB::Exclamation);
    }
    // Gathered after the drawn number has gone into the box, or the asset would be stored under
    // the proposed code.
    const FixedAsset a = asset();
    // Called for removals too, because the scripts and Arti_baj need the key it returns.
    const QString key = Bien_act(action, a, par().Urgt_par);
    // No key: the insert failed (already told), or the asset was deleted meanwhile.
    if (key.isEmpty())
        return action != Act::Nuevo && refuse(QStringLiteral("Bien de Uso Inexistente !!"), MB::Exclamation);
    // Runs once the main record has its key and before the details are written or the asset is
    // removed.
    if (!Bien_prc(scripts.start, key))
        return false;
    if (writes) {
        if (!Bien_det(key, a))
            return false;
    } else {
        const Baja done = Arti_baj(action, key);
        // A refusal brings a message to show; another failure just ends the save.
        if (done.refused())
            return refuse(done.message);
        if (!done.ok())
            return false;
    }
    // Reached when the earlier steps have succeeded, for removals as well; its result is that of
    // the whole save.
    return Bien_prc(scripts.final, key);
}

} // namespace velmor
