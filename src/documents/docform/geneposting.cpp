// The document form's section: the journal entry, posting and printing.
#include "documents/docform/geneposting.h"

#include "core/ui.h"
#include "documents/docform/FrmGENE.h"
#include "documents/docform/documentsection.h"
#include "documents/docform/geneaccept.h"
#include "documents/docform/geneheader.h"
#include "documents/docform/geneprinting.h"
#include "documents/docform/logic/documentcolumns.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

namespace velmor {

namespace {

// The caption doubles as the button's state: Asie_ver compares it with this text to choose between
// building and hiding, so a changed caption changes what the next click does.
const QString ShowCaption = QStringLiteral("Ver Asiento");
const QString HideCaption = QStringLiteral("Ocultar");
// The mode of the entry last built into the list ("N" or "I"), for the posting that follows it.
const char* const BuiltMode = "entryMode";

// Null when the form holds no widget of this name and type, so callers test the result before
// using it.
template <class W>
W* named(const FrmGENE& form, const char* name)
{
    return form.findChild<W*>(QLatin1String(name));
}

void amountCell(QTreeWidgetItem* item, int column, const Decimal& value)
{
    // The exact value goes into the cell first and a zero then loses its text, so a line with a
    // debit of 100 and no credit shows an empty credit cell. The reverse order would bring the
    // zero back.
    setCell(item, column, QVariant::fromValue(value), inicio().Fevl_par);
    if (value.isZero())
        item->setText(column, QString());
}

// Builds the accounting tab and resets it between documents. The free functions below reach its
// widgets by object name rather than through these members, and they skip a widget they can't
// find, so a renamed control drops out of its step without an error.
class GenePosting final : public DocumentSection {
public:
    explicit GenePosting(FrmGENE& form) : DocumentSection(form)
    {
        QWidget* page = form.Detalle_page(4);
        Grid grid(page);
        QGroupBox* cuen =
            grid.frame(QStringLiteral("Cuen_frm"), QStringLiteral("Cuenta Contable (Importe Total)"), 0, 0);
        Cuen_trb_tota = Long_box(form.addText(cuen, QStringLiteral("Cuen_trb_tota"), QStringLiteral("Cuenta :")),
                                 QStringLiteral("CUENTAS_PRIN"), QStringLiteral("cuen_cta"));
        Nomb_trb_cuen = form.addText(cuen, QStringLiteral("Nomb_trb_cuen"), QStringLiteral("Nombre :"));
        Nomb_trb_cuen->setEnabled(false);

        QGroupBox* refe = grid.frame(QStringLiteral("Refe_frm"), QStringLiteral("Referencia / Detalle"), 0, 1);
        Refe_trb = Long_box(form.addText(refe, QStringLiteral("Refe_trb"), QStringLiteral("Referencia :")),
                            QStringLiteral("ASIENTOS_DETA"), QStringLiteral("refe_asd"));
        Dasi_trb = Long_box(form.addText(refe, QStringLiteral("Dasi_trb"), QStringLiteral("Detalle :")),
                            QStringLiteral("ASIENTOS_DETA"), QStringLiteral("deta_asd"));

        QGroupBox* asie = grid.frame(QStringLiteral("Asie_frm"), QStringLiteral("Asiento Contable"), 0, 2);
        Tasi_trb = Long_box(form.addText(asie, QStringLiteral("Tasi_trb"), QStringLiteral("Tipo :")),
                            QStringLiteral("TIPOASIE_PRIN"), QStringLiteral("tasi_tas"));
        Fasi_trb = Fech_box(form.addText(asie, QStringLiteral("Fasi_trb"), QStringLiteral("Fecha :")));
        Asie_trb = Long_box(form.addText(asie, QStringLiteral("Asie_trb"), QStringLiteral("Número :")),
                            QStringLiteral("ASIENTOS_PRIN"), QStringLiteral("nume_asi"));
        Afec_cbx = form.addCombo(asie, QStringLiteral("Afec_cbx"), QStringLiteral("Afectación :"));
        Ccnt_cbx = form.addCombo(asie, QStringLiteral("Ccnt_cbx"), QStringLiteral("C. Contable :"));

        Cuen_trb_expl = grid.add<QCheckBox>(QStringLiteral("Cuen_trb_expl"), 1, 0);
        Cuen_trb_expl->setText(QStringLiteral("Partidas Desagrupadas"));
        Asiento = grid.add<QPushButton>(QStringLiteral("Asiento"), 1, 2);
        Asiento->setText(ShowCaption);
        Cuen_lvw = grid.add<QTreeWidget>(QStringLiteral("Cuen_lvw"), 2, 0, 1, 3);
        Cols_lvw(Cuen_lvw, QLatin1String(doccolumns::headings("Cuen_lvw")));
        // Hidden until Asie_ver builds a proposal or Asie_mue shows a posted entry.
        Cuen_lvw->hide();
        grid.stretch(1);
        // The frames keep their content's height; the entry's lines take the rest of the page.
        grid.stretchRow(2);

        // The type's accounting sign, "-1", "0" or "1"; the area and the type steps write it.
        Cont_trb_infl = Hide_box(page, QStringLiteral("Cont_trb_infl"));
        Cont_trb_infl->setText(QStringLiteral("0"));

        // Inside the constructor the plain name means the parameter, which isn't captured, hence
        // the explicit call through this.
        connect(Asiento, &QPushButton::clicked, this, [this] { Asie_ver(this->form()); });
    }

    // Empties what belongs to one document; the account, the entry type and the combos keep their
    // contents.
    void clearDocument() override
    {
        for (QLineEdit* box : {Asie_trb, Fasi_trb, Refe_trb, Dasi_trb})
            box->clear();
        Cuen_lvw->clear();
        // An invalid value removes the property, so a later posting without an explicit mode falls
        // back to the document's own entry instead of the previous document's mode.
        Cuen_lvw->setProperty(BuiltMode, QVariant());
        Cuen_lvw->hide();
        Asiento->setText(ShowCaption);
        // Brings back the button that Asie_mue hides for a posted entry.
        Asiento->show();
    }

    void loadDocument(int) override
    {
        // The header has read the document's entry key with the rest of its header.
        const auto* header = form().section<GeneHeader>();
        // Without a header section, or with entry key 0, nothing is shown and the button stays
        // available for a proposal.
        if (const int entry = header ? header->entryKey() : 0)
            Asie_mue(form(), entry);
    }

private:
    QLineEdit *Cuen_trb_tota, *Nomb_trb_cuen, *Refe_trb, *Dasi_trb, *Tasi_trb, *Fasi_trb, *Asie_trb, *Cont_trb_infl;
    QComboBox *Afec_cbx, *Ccnt_cbx;
    QCheckBox* Cuen_trb_expl;
    QPushButton* Asiento;
    QTreeWidget* Cuen_lvw;
};

} // namespace

void Cuen_mue(QTreeWidget* list, const Entry& entry)
{
    if (!list)
        return;
    list->clear();
    for (const EntryLine& l : entry) {
        // The five keys and names fill columns 0 to 4 and the calls below columns 5 to 10. This
        // order has to match the headings set for Cuen_lvw in the constructor.
        QTreeWidgetItem* item = Agre_lvw(list, {l.accountKey, l.centreKey, l.account, l.centre, l.name});
        amountCell(item, 5, l.debit);
        amountCell(item, 6, l.credit);
        setCell(item, 7, l.detail);
        amountCell(item, 8, l.original);
        setCell(item, 9, l.currency);
        // The parity has a fixed mask of six decimals, not the user's amount mask.
        setCell(item, 10, QVariant::fromValue(l.parity), QStringLiteral("####0.000000"));
    }
}

// The inner call is the overload that works on the form's view and sets the flag when an amount
// has no account. With no list the entry is still built and the result still holds; just the
// display and the mode mark are lost.
bool Asie_arm(FrmGENE& form, EntryMode mode, bool quick)
{
    auto* list = named<QTreeWidget>(form, "Cuen_lvw");
    bool unaccounted = false;
    Cuen_mue(list, Asie_arm(form.vista(true), mode, quick, inicio().Mone_par, &unaccounted));
    // Read back by the two-argument Gene_asie, so the mark has to be written with each build.
    if (list)
        list->setProperty(BuiltMode, mode == EntryMode::Companion ? QStringLiteral("I") : QStringLiteral("N"));
    return !unaccounted;
}

void Asie_ver(FrmGENE& form)
{
    auto* button = named<QPushButton>(form, "Asiento");
    auto* list = named<QTreeWidget>(form, "Cuen_lvw");
    if (!button || !list)
        return;
    if (button->text() == ShowCaption) {
        // Asked for the entry of a type that posts nothing, the user is told rather than shown
        // an empty list.
        if (!Asie_req(form.vista(true))) {
            Mens_box(Asie_sin(), MB::Exclamation);
            return;
        }
        // Each showing rebuilds the lines, so changes made in the form since the last one are
        // included.
        const bool complete = Asie_arm(form);
        list->show();
        button->setText(HideCaption);
        // An incomplete proposal is still displayed, and the warning comes after it, when the list
        // is already visible.
        if (!complete)
            Mens_box(Asie_inc(), MB::Exclamation);
    } else {
        button->setText(ShowCaption);
        // Hiding keeps the lines and the mode mark, so a posting that follows still knows the
        // mode.
        list->hide();
    }
}

void Asie_mue(FrmGENE& form, int entryKey)
{
    auto* list = named<QTreeWidget>(form, "Cuen_lvw");
    const PostedEntry posted = Asie_lee(entryKey);
    // When no entry is found the boxes and lines keep their contents, but the list is shown and
    // the button hidden all the same.
    if (posted.found) {
        if (auto* box = named<QLineEdit>(form, "Fasi_trb"))
            box->setText(posted.date);
        if (auto* combo = named<QComboBox>(form, "Afec_cbx"))
            Sele_cbx(combo, posted.assignment);
        if (auto* box = named<QLineEdit>(form, "Refe_trb"))
            box->setText(posted.reference);
        if (auto* box = named<QLineEdit>(form, "Dasi_trb"))
            box->setText(posted.detail);
        Cuen_mue(list, posted.lines);
    }
    if (list)
        list->show();
    // A click on the button would replace the posted lines with a fresh proposal, so it is hidden
    // until clearDocument shows it again.
    if (auto* button = named<QPushButton>(form, "Asiento"))
        button->hide();
}

bool Gene_asie(FrmGENE& form, int key, EntryMode mode)
{
    Entry posted;
    const bool ok = Gene_asie(form.vista(true), key, mode, inicio().Mone_par, &posted);
    // A failed posting, or a successful one with nothing to post, leaves the lines already in the
    // list untouched.
    if (ok && !posted.isEmpty())
        Cuen_mue(named<QTreeWidget>(form, "Cuen_lvw"), posted);
    return ok;
}

bool Gene_asie(FrmGENE& form, int key)
{
    const auto* list = named<QTreeWidget>(form, "Cuen_lvw");
    // A missing list, a missing mark and "N" all give the document's mode; just "I" selects the
    // companion's.
    const bool companion = list && list->property(BuiltMode).toString() == QLatin1String("I");
    return Gene_asie(form, key, companion ? EntryMode::Companion : EntryMode::Document);
}

DocumentSection* Gene_cont(FrmGENE& form)
{
    // The accept prints through this section once the lock is released.
    if (!acceptHooks().Comp_imp)
        acceptHooks().Comp_imp = [](FrmGENE&, const QString& action, int key, int typeKey, int companion) {
            Comp_imp(action, key, typeKey, companion);
        };
    return new GenePosting(form);
}

} // namespace velmor
