// The document form's totals: the figures of its controls through the totals rules and back.
#include "core/ui.h"
#include "core/values.h"
#include "documents/docform/FrmGENE.h"
#include "documents/docform/genearticles.h"
#include "documents/docform/geneduedates.h"
#include "documents/docform/genevalues.h"
#include "documents/docform/logic/articlelines.h"
#include "documents/docform/logic/documenttotals.h"
#include "framework/listviews.h"
#include "framework/progress.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>

namespace velmor {

namespace {

// The value-detail line the totals propose for a cash payment carries this Tag, so that the
// next recomputation replaces it and leaves the lines the user entered alone.
const QString Proposed = QStringLiteral("PROPUESTO");

void setText(FrmGENE& f, const QString& name, const QString& text)
{
    if (auto* box = f.findChild<QLineEdit*>(name))
        box->setText(text);
}

QString amount(const Decimal& value) { return formatNumber(value, inicio().Fevl_par); }

} // namespace

void FrmGENE::Tota_cal(const QString& mode)
{
    auto* taxes = findChild<QTreeWidget*>(QStringLiteral("Impu_lvw"));
    auto* detail = findChild<QTreeWidget*>(QStringLiteral("Vaco_lvw"));
    auto* dues = findChild<QTableWidget*>(QStringLiteral("Venc_hoj"));
    if (detail && mode == QStringLiteral("N"))
        for (int i = detail->topLevelItemCount() - 1; i >= 0; --i)
            if (detail->topLevelItem(i)->data(0, Qt::UserRole).toString() == Proposed)
                delete detail->takeTopLevelItem(i);

    DocumentView view = vista();
    const QDate date = Fech_doc(*this, {});
    view.fields.insert(QStringLiteral("Fech_trb"), date.isValid() ? date.toString(DateShape) : QString());
    QList<bool> fixed;
    for (int i = 0; taxes && i < taxes->topLevelItemCount(); ++i)
        fixed << (taxes->topLevelItem(i)->checkState(0) == Qt::Checked);
    // The document's rule, not the quantity box: a taken line's locks shut that box while its
    // panel is open, and the totals would tax a line without quantity as one.
    const auto* articles = section<GeneArticles>();
    const TotalsInput in = Tota_inp(view, mode, fixed, articles && articles->quantityShut(), inicio().Mone_par);

    const bool recomputing = Tota_act(in.action);
    if (recomputing)
        Relo_cur(true);
    const DocumentTotals out = velmor::Tota_cal(in);
    if (!out.ok()) {
        Relo_cur(false);
        Mens_box(out.refusal, MB::Exclamation);
        return;
    }
    if (out.recomputed) {
        setText(*this, QStringLiteral("Subt_trb"), amount(out.subtotal));
        setText(*this, QStringLiteral("Desc_trb"), amount(out.discount));
        setText(*this, QStringLiteral("Tota_trb"), amount(out.total));
        setText(*this, QStringLiteral("Punt_trb"), out.pointsText);
        setText(*this, QStringLiteral("Impo_trb"), amount(out.total));
        for (int i = 0; taxes && i < taxes->topLevelItemCount() && i < out.taxes.size(); ++i) {
            QTreeWidgetItem* t = taxes->topLevelItem(i);
            if (t->checkState(0) == Qt::Checked)
                continue;
            // The exact figures go with the text: the save and the entry read them, not the mask.
            const Decimal& base = out.taxes[i].base;
            setCell(t, 2, base.isZero() ? QVariant(QString()) : QVariant::fromValue(base), inicio().Fevl_par);
            setCell(t, 4, QVariant::fromValue(out.taxes[i].amount), inicio().Fevl_par);
        }
        if (out.proposedValue && detail) {
            const int before = detail->topLevelItemCount();
            Vaco_pro(*this, *out.proposedValue);
            if (detail->topLevelItemCount() > before)
                detail->topLevelItem(detail->topLevelItemCount() - 1)->setData(0, Qt::UserRole, Proposed);
        }
        for (int r = 0; dues && r < out.dueAmounts.size() && r < dues->rowCount(); ++r)
            setCell(dues, r, 2, amount(out.dueAmounts[r]));
        Relo_cur(false);
    }
    setText(*this, QStringLiteral("Tota_trb_fren"), out.totalShown);
}

} // namespace velmor
