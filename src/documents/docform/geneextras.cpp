/*
 * Builds and runs the currency, details, notes and characteristics parts of the document form's
 * additional pages. Choosing a currency proposes its parity for the document date; leaving the
 * currency, or a parity that reads, empties the value detail and recomputes the totals through
 * Tota_cam. The object belongs to the due dates section, which passes on the area, clear and load
 * steps. The document key and area settings are read from the form's controls when needed, so no
 * copy is kept here.
 */
#include "documents/docform/geneextras.h"

#include "core/ui.h"
#include "documents/characteristicstabs.h"
#include "documents/docform/FrmGENE.h"
#include "documents/docform/geneduedates.h"
#include "documents/docform/logic/duedateentry.h"
#include "documents/docform/logic/parity.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/notespanel.h"
#include "framework/startparams.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace velmor {

namespace {

QLayout* stacked(QWidget* page)
{
    if (!page->layout())
        new QVBoxLayout(page);
    return page->layout();
}

QGroupBox* pageFrame(QWidget* page, const QString& name, const QString& caption)
{
    stacked(page);
    return Fram_add(page, name, caption, Lay::None);
}

// Looks for a line edit of that name first, then a label; with neither the text is empty, which
// the numeric readers below turn into 0.
QString text(const FrmGENE& form, const char* name)
{
    if (const auto* box = form.findChild<QLineEdit*>(QLatin1String(name)))
        return box->text();
    if (const auto* label = form.findChild<QLabel*>(QLatin1String(name)))
        return label->text();
    return {};
}

} // namespace

GeneExtras::GeneExtras(GeneDueDates& section) : QObject(&section), section_(section)
{
    FrmGENE& form = section.form();
    QWidget* main = form.Adicional_page(0);
    Mone_frm = pageFrame(main, QStringLiteral("Mone_frm"), QStringLiteral("Moneda y Paridad"));
    Grid currency(Mone_frm);
    Mone_cbx = currency.add<QComboBox>(QStringLiteral("Mone_cbx"), 0, 0, 1, 2);
    currency.put(new QLabel(QStringLiteral("Paridad :"), Mone_frm), 1, 0);
    Pari_trb = currency.add<QLineEdit>(QStringLiteral("Pari_trb"), 1, 1);
    Pari_trb->setAlignment(Qt::AlignRight);
    Pari_hoj = currency.add<QTableWidget>(QStringLiteral("Pari_hoj"), 2, 0, 1, 2);
    Form_hoj(Pari_hoj, QStringLiteral("<Clave|<Moneda                |>Paridad      "));
    Pari_hoj->setEditTriggers(QAbstractItemView::NoEditTriggers);

    Mone_cbx->installEventFilter(this);
    Pari_trb->installEventFilter(this);

    QWidget* details = form.Adicional_page(1);
    Deta_frm = pageFrame(details, QStringLiteral("Deta_frm"), QStringLiteral("Detalles"));
    new QVBoxLayout(Deta_frm);
    Deta_trb = Ctrl_new<QLineEdit>(Deta_frm, QStringLiteral("Deta_trb"));

    Mens_frm = pageFrame(details, QStringLiteral("Mens_frm"), QStringLiteral("Mensajería"));
    // The key is handed over as a function, so the panel can ask for the one the form holds at
    // that moment instead of the one at construction.
    notes = new NotesPanel(Mens_frm, QStringLiteral("COM"), [this] { return documentKey(); });

    characteristics = new documents::CharacteristicsTabs(details, CharacteristicArea::Entity);
}

int GeneExtras::documentKey() const { return text(section_.form(), "Comp_rgx").trimmed().toInt(); }

// Overwrites whatever parity was typed and removes the colour of an earlier refusal. The velmor::
// prefix is needed because this method hides the free function of the same name.
void GeneExtras::Pari_prp()
{
    const QString code = Codi_cbx(Mone_cbx).text();
    Pari_trb->setText(Pari_txt(velmor::Pari_prp(code, Fech_doc(section_.form()), inicio().Mone_par)));
    Colr_fnd(Pari_trb, normalColor());
}

// True only when the parity reads; the box is then rewritten in its normal form. A refused text
// stays as typed, coloured and explained.
bool GeneExtras::Pari_sal()
{
    const ParityEntry entry = Pari_lee(Pari_trb->text());
    if (!entry.value) {
        Refu_box(Pari_trb, entry.refusal);
        Mens_box(entry.refusal);
        return false;
    }
    Pari_trb->setText(Pari_txt(entry.value));
    Colr_fnd(Pari_trb, normalColor());
    return true;
}

void GeneExtras::Cara_crg(int key)
{
    // The comma is part of the match: "CAR," asks for the tab, while a longer code such as "CARX,"
    // does not.
    FrmGENE& form = section_.form();
    // The area asks for the characteristics tab, or the document has none.
    if (!text(form, "Pant_fij").contains(QLatin1String("CAR,"))) {
        characteristics->Cara_frm->hide();
        return;
    }
    characteristics->Cara_crg(Cara_sql_comp(text(form, "Tcom_rgx").trimmed().toInt(), key));
}

void GeneExtras::areaConfigured()
{
    // Wired from the first activation on, as the conditions are.
    if (wired_)
        return;
    wired_ = true;
    connect(Mone_cbx, &QComboBox::currentIndexChanged, this, [this] { Pari_prp(); });
    // Choosing the same currency again changes no index and emits only activated, so this second
    // connection is what proposes the parity afresh. A different choice by the user runs both,
    // with the same result.
    connect(Mone_cbx, &QComboBox::activated, this, [this] { Pari_prp(); });
}

void GeneExtras::clear()
{
    Deta_trb->clear();
    notes->clear();
    // Notes are shut while the action is a new document; load opens them again.
    Mens_frm->setEnabled(!section_.form().action().contains(QLatin1String("Nuevo")));
    // A currency already selected is kept; the default one fills in only when there is none. The
    // parity comes after, as it depends on the currency.
    if (Mone_cbx->currentIndex() < 0)
        Sele_cbx(Mone_cbx, inicio().Mone_par);
    Pari_prp();
}

void GeneExtras::load()
{
    notes->clear();
    Mens_frm->setEnabled(true);
}

bool GeneExtras::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Pari_trb && event->type() == QEvent::FocusIn) {
        // Selecting waits for the event loop, because the mouse press that gave the focus would
        // otherwise undo the selection.
        QTimer::singleShot(0, Pari_trb, [this] { Sele_txt(Pari_trb); });
    } else if (event->type() == QEvent::FocusOut && leftByUser(event)) {
        // Pari_sal runs only for the parity box, and a refusal there leaves the totals as they
        // were.
        if (watched == Mone_cbx || (watched == Pari_trb && Pari_sal()))
            Tota_cam(section_.form());
    }
    return QObject::eventFilter(watched, event);
}

} // namespace velmor
