/*
 * Edits a tax: its rate, minimum amount and account, the categories it applies to and the taxes it
 * accumulates with. Impu_lee fills the form whenever a code is read, spreading the links over four
 * check lists. The rate and the minimum are not bound to the record: they are read along with it,
 * shown through masks and saved with the links. Grab_frm therefore writes in two steps, the record
 * and then Impu_grb, after Vali_frm has limited the size of the lists. The exact minimum lives in
 * the "Value" property of its box, beside the rounded text.
 */
#include "taxes/FrmIMPU.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "documents/masters/doctypelookups.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"
#include "lookups/logic/codes.h"
#include "taxes/logic/codelists.h"
#include "taxes/logic/taxlinks.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace velmor {

namespace {

// Shared by the four check lists, so that the key stands in the first column of each, where
// checkedKeys looks for it.
const QString ListSpec = QStringLiteral("      |<Columna") + QString(39, QLatin1Char(' '));

QTreeWidget* checkList(QGroupBox* frame, const QString& name)
{
    auto* list = Ctrl_new<QTreeWidget>(frame, name);
    Cols_lvw(list, ListSpec);
    return list;
}

// Gives the keys in the order the rows are shown, not the order of ticking; no tick gives an empty
// list.
QStringList checkedKeys(const QTreeWidget* list)
{
    QStringList keys;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
            keys << list->topLevelItem(i)->text(0);
    return keys;
}

} // namespace

FrmIMPU::FrmIMPU() : Form(QStringLiteral("FrmIMPU"), QStringLiteral("IMPUESTOS"))
{
    Arma_bar({Act::ABM});
    Impu_trb = rec.key(addCode(QStringLiteral("Impu_frm"), QStringLiteral("Impu_trb")), QStringLiteral("impu_imp"),
                       QStringLiteral("Impuesto"));

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_imp"), {0, 0, 1, 3}, Bind::Required);
    // Made without the record, unlike the name: a save of the record alone writes neither this box
    // nor the minimum, and both reach the database through TaxLinks.
    Alic_trb = Long_box(grid.field<QLineEdit>(QStringLiteral("Alic_trb"), QStringLiteral("Alícuota"), {1, 0}),
                        QStringLiteral("IMPUESTO_PRIN"), QStringLiteral("alic_imp"));
    Mini_trb = Long_box(grid.field<QLineEdit>(QStringLiteral("Mini_trb"), QStringLiteral("Imp. Mínimo"), {1, 1}),
                        QStringLiteral("IMPUESTO_PRIN"), QStringLiteral("impo_imp_mini"));
    for (QLineEdit* box : {Alic_trb, Mini_trb})
        box->setAlignment(Qt::AlignRight);
    Oexh_cbx = grid.field<QComboBox>(rec, QStringLiteral("Oexh_cbx"), QStringLiteral("O. Exh."),
                                     QStringLiteral("oexh_imp"), {1, 2});
    QGroupBox* cuen = grid.frame(QStringLiteral("Cuen_frm"), QStringLiteral("Cuenta Contable Asociada"), 2, 0, 1, 3);
    Cuen_trb = rec.refer(Row_add<QLineEdit>(cuen, QStringLiteral("Cuen_trb"), QString()), QStringLiteral("cuen_rgt"),
                         QStringLiteral("CUENTAS_PRIN"), QStringLiteral("cuen_rgt"), QStringLiteral("cuen_cta"));
    Nomb_trb_cuen = Show_box(rec.show(Row_add<QLineEdit>(cuen, QStringLiteral("Nomb_trb_cuen"), QString()),
                                      QStringLiteral("cuen_rgt"), QStringLiteral("CUENTAS_PRIN"),
                                      QStringLiteral("cuen_rgt"), QStringLiteral("nomb_cta")));
    setMasterLookup(Cuen_trb, QStringLiteral("FCA"), QStringLiteral("CUEN"));
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_imp"), {3, 0, 1, 3});

    QGroupBox* cate = grid.frame(QStringLiteral("Ctim_frm"), QStringLiteral("Categorías Impositivas Relacionadas"), 4,
                                 0, 1, 3, Lay::Row);
    Ctim_lvw_arti = checkList(Fram_add(cate, QStringLiteral("Ctim_frm_arti"), QStringLiteral("Artículos :")),
                              QStringLiteral("Ctim_lvw_arti"));
    Ctim_lvw_enti = checkList(Fram_add(cate, QStringLiteral("Ctim_frm_enti"), QStringLiteral("Entidades :")),
                              QStringLiteral("Ctim_lvw_enti"));
    Ctim_lvw_tcom = checkList(Fram_add(cate, QStringLiteral("Ctim_frm_tcom"), QStringLiteral("Tipos de Comprobante :")),
                              QStringLiteral("Ctim_lvw_tcom"));
    Impu_lvw_acum = checkList(
        grid.frame(QStringLiteral("Impu_frm_acum"), QStringLiteral("Determinac. Acumuladas"), 0, 3, 5, 1, Lay::Stack),
        QStringLiteral("Impu_lvw_acum"));
    grid.stretch(3);

    Llen_cbx(Oexh_cbx, Impu_oex(), QString());

    connect(Alic_trb, &QLineEdit::editingFinished, this, [this] {
        LineField box(Alic_trb);
        Alic_trb->setText(Vali_por(box));
    });
    // Typing makes the kept value stale, so it is dropped. The signal textEdited comes only from
    // the user's edits, not from setText, which lets Impu_lee and Mini_fmt set the text without
    // losing the value they have just stored.
    connect(Mini_trb, &QLineEdit::textEdited, this, [this] { Mini_trb->setProperty("Value", QVariant()); });
    connect(Mini_trb, &QLineEdit::editingFinished, this, [this] { Mini_fmt(); });
    connect(Cuen_trb, &QLineEdit::editingFinished, this, [this] {
        // The account's name is looked up only while the box can be edited: isEnabledTo also
        // checks the frames between the box and the form, which may be disabled when the box
        // itself is not.
        if (Cuen_trb->isEnabled() && Cuen_trb->isEnabledTo(this) && !atRest())
            Nomb_trb_cuen->setText(Cuen_fnc(Cuen_trb, QStringLiteral("('F','R')"), QStringLiteral("N")));
    });

    // Another tax counts this one in its base; documents and liquidation types name it by its code.
    rec.rule([this](const QString& action, const QString&) {
        // A deletion passes two checks: first the tables that refer to the tax by its code, then
        // those that refer to it by its key. The first answer other than Nothing is returned at
        // once, and the second check is not made.
        if (action == Act::Eliminar) {
            const Baja held = Baja_ref(Lite_nrm(Impu_trb->text()),
                                       QStringLiteral("[COMPROBA_IMPU].impu_coh,[TIPOLIQI_IMPU].impu_tlm,"));
            if (held.outcome != Baja::Outcome::Nothing)
                return held;
        }
        return Baja_gen(action,
                        QStringLiteral("[IMPUESTO_PRIN].impu_rgt,[IMPUESTO_CTIM].impu_rgt,[IMPUESTO_RELA].impu_rgt,"),
                        Lite_rgt(rec.key()), QStringLiteral("[IMPUESTO_RELA].impu_rgt_rela,"));
    });
    // Shown through masks of their own, written apart.
    rec.readAlso(QStringLiteral("[IMPUESTO_PRIN].alic_imp as alic_imp"));
    rec.readAlso(QStringLiteral("[IMPUESTO_PRIN].impo_imp_mini as impo_imp_mini"));
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    read.normalise = Codi_dig;
    // A null row reaches Impu_lee for a code without a record; the lists are still filled then, so
    // that a new tax can be linked.
    read.fill = [this](const Recordset* row) { Impu_lee(row); };
    setCodeRead(read);
    Sele_foc(Impu_trb);
    Bloq_foc(Impu_trb, [this] { return action() == Act::Nuevo; });
    setLookup(Impu_trb, [this] { Busq_abr(QStringLiteral("IMPU"), Impu_trb, QString()); });
    Tabi_ord({Impu_trb, Nomb_trb, Alic_trb, Mini_trb, Oexh_cbx, Cuen_trb, Obse_trb, Ctim_lvw_arti, Ctim_lvw_enti,
              Ctim_lvw_tcom, Impu_lvw_acum});
    resize(980, 560);
}

void FrmIMPU::actionSet(const QString& action)
{
    if (action.isEmpty())
        return;
    Prop_trb(Impu_trb, Prop_tab(QStringLiteral("IMPUESTO_PRIN"), QStringLiteral("impu_imp"), action));
    Impu_trb->selectAll();
}

// The lists depend on the code in the box and the other fields on the row. Every mark comes from
// the stored links, so ticks not yet saved are lost when a code is read again.
void FrmIMPU::Impu_lee(const Recordset* row)
{
    // Agre_lvw adds rows, so without this the entries of the previous code would remain above the
    // new ones.
    for (QTreeWidget* list : {Ctim_lvw_arti, Ctim_lvw_enti, Ctim_lvw_tcom, Impu_lvw_acum})
        list->clear();
    // Every active category of a known kind, in the list of its kind, checked when linked.
    const auto add = [](QTreeWidget* list, const LinkOption& o) {
        Agre_lvw(list, {o.key, o.name})->setCheckState(0, o.linked ? Qt::Checked : Qt::Unchecked);
    };
    // Whatever is neither "A" nor "E" lands among the document types; this holds only while
    // Impu_cti returns no other kind than these three.
    for (const LinkOption& category : Impu_cti(Impu_trb->text()))
        add(category.kind == u"A" ? Ctim_lvw_arti : category.kind == u"E" ? Ctim_lvw_enti : Ctim_lvw_tcom, category);
    for (const LinkOption& tax : Impu_rel(Impu_trb->text()))
        add(Impu_lvw_acum, tax);

    rec.read(row);
    // Without a row, or with a Null column, the box is left blank rather than showing a zero.
    const QVariant alic = row ? row->field(QStringLiteral("alic_imp")) : QVariant();
    const QVariant mini = row ? row->field(QStringLiteral("impo_imp_mini")) : QVariant();
    Alic_trb->setText(alic.isNull() ? QString() : formatNumber(Decimal::fromVariant(alic), QStringLiteral("##0.00")));
    // The property keeps the amount in full and the text only what the mask shows. Under a mask of
    // two decimals, a stored 12.3456 is displayed shortened, yet saved whole if nobody edits it.
    // Setting an invalid variant removes the property, which marks that there is no kept value.
    Mini_trb->setProperty("Value", mini.isNull() ? QVariant() : QVariant(Decimal::fromVariant(mini).toString()));
    Mini_trb->setText(mini.isNull() ? QString() : Form_num(mini, inicio().Fevl_par));
}

// Turns a typed minimum into the kept value and its masked text when the user leaves the box.
void FrmIMPU::Mini_fmt()
{
    // A kept value means that the text has not been edited since it was set; reading the masked
    // text again would cut the amount to the decimals shown.
    if (Mini_trb->property("Value").isValid())
        return;
    LineField box(Mini_trb);
    const std::optional<Decimal> typed =
        Valr_col(box, QStringLiteral("Imp. Mínimo"), QStringLiteral("IMPUESTO_PRIN"), QStringLiteral("impo_imp_mini"));
    // No usable amount was read: the text stays as typed and no value is kept.
    if (!typed)
        return;
    const Decimal value = *typed;
    Mini_trb->setProperty("Value", value.toString());
    Mini_trb->setText(Form_num(value.toString(), inicio().Fevl_par));
}

// Prefers the kept amount, which has all its decimals. The text is read only when there is none,
// as when a save comes before Mini_fmt has run; a blank box does not fall back on a kept value.
QString FrmIMPU::Mini_val() const
{
    const QVariant kept = Mini_trb->property("Value");
    if (kept.isValid() && !Mini_trb->text().trimmed().isEmpty())
        return kept.toString();
    return typedNumber(Mini_trb->text()).value_or(Decimal()).toString();
}

// The form's general checks come first, and their refusal is returned as it is. The limit is
// checked for a new or opened tax only, the two cases in which the lists are saved.
bool FrmIMPU::Vali_frm(const QString& action)
{
    const bool base = Form::Vali_frm(action);
    if (!base || (action != Act::Nuevo && action != Act::Abrir))
        return base;
    // A code list holds at most twelve members in its column.
    for (const QTreeWidget* list : {Ctim_lvw_arti, Ctim_lvw_enti, Ctim_lvw_tcom, Impu_lvw_acum})
        if (checkedKeys(list).size() > CodeListMembers) {
            Mens_box(QStringLiteral("No Puede Marcar Más de %1 Ítems en una Misma Lista !!").arg(CodeListMembers),
                     MB::Exclamation);
            return false;
        }
    return true;
}

// The record is saved first, for Impu_grb needs its key. A failure in either step is returned as
// false, so that the caller does not take the save as done.
bool FrmIMPU::Grab_frm(const QString& action)
{
    if (!Grab_rec(rec, action))
        return false;
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    TaxLinks links;
    // A box without a number gives the default Decimal, so the rate goes out as a number and not
    // as Null.
    links.rate = typedNumber(Alic_trb->text(), PercentDecimals).value_or(Decimal()).toString();
    links.minimum = Mini_val();
    // The position carries the kind: 0 for articles, 1 for entities, 2 for document types. The
    // keys alone do not say which list they came from, so this order must match the one Impu_grb
    // reads.
    links.categories[0] = checkedKeys(Ctim_lvw_arti);
    links.categories[1] = checkedKeys(Ctim_lvw_enti);
    links.categories[2] = checkedKeys(Ctim_lvw_tcom);
    links.related = checkedKeys(Impu_lvw_acum);
    return Impu_grb(rec.key(), links);
}

} // namespace velmor
