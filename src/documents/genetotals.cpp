// The document form's totals: the figures of its controls through the totals rules and back.
#include "core/literals.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "documents/FrmGENE.h"
#include "documents/genearticles.h"
#include "documents/logic/articlelines.h"
#include "documents/logic/documenttotals.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/progress.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>

namespace velmor {

namespace {

// The value-detail line the totals propose for a cash payment carries this Tag, so that the
// next recomputation replaces it and leaves the lines the user entered alone.
const QString Proposed = QStringLiteral("PROPUESTO");

// Reads a control by its object name, whatever its kind: a combo gives its code rather than the
// text shown, a check box "1" or "0". A missing control or another kind gives "", so callers need
// no test of their own.
QString textOf(const FrmGENE& f, const QString& name)
{
    const QWidget* w = f.findChild<QWidget*>(name);
    if (const auto* box = qobject_cast<const QLineEdit*>(w))
        return box->text();
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
        return Codi_cbx(combo).text();
    if (const auto* check = qobject_cast<const QCheckBox*>(w))
        return check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return {};
}

// Writes only to line edits; a name the form lacks, or one borne by another kind of control, is
// passed over silently.
void setText(FrmGENE& f, const QString& name, const QString& text)
{
    if (auto* box = f.findChild<QLineEdit*>(name))
        box->setText(text);
}

// The date may sit in a date edit or be typed in a plain box. Without either, the invalid QDate
// makes the callers write an empty text.
QDate documentDate(const FrmGENE& f)
{
    const QWidget* w = f.findChild<QWidget*>(QStringLiteral("Fech_trb"));
    if (const auto* date = qobject_cast<const QDateEdit*>(w))
        return date->date();
    if (const auto* box = qobject_cast<const QLineEdit*>(w))
        return typedDate(box);
    return {};
}

QString amount(const Decimal& value) { return formatNumber(value, inicio().Fevl_par); }

// The account a value posts to, when the document posts.
QString valueAccount(const FrmGENE& f, const QString& type, const QString& cashBox)
{
    // Object names are matched with their case, so both spellings are asked; a figure other than
    // zero in either one leads to the account query.
    if (Valr_dbl(textOf(f, QStringLiteral("Cont_trb_Infl"))).isZero()
        && Valr_dbl(textOf(f, QStringLiteral("Cont_trb_infl"))).isZero())
        return {};
    return Rspt_sql(QStringLiteral("select ->CuenValo(%1,%2,Null,Null)").arg(Lite_txt(type), Lite_rgt(cashBox)));
}

} // namespace

// Collects the form's figures, lets the free function of the same name calculate, and writes the
// results back. Old proposals go first, then the view is taken, then the rules run; the form's
// figures are touched only after the rules accept.
void FrmGENE::Tota_cal(const QString& mode)
{
    auto* taxes = findChild<QTreeWidget*>(QStringLiteral("Impu_lvw"));
    auto* detail = findChild<QTreeWidget*>(QStringLiteral("Vaco_lvw"));
    auto* dues = findChild<QTableWidget*>(QStringLiteral("Venc_hoj"));
    // Runs from the last line to the first because taking one out shifts those after it. It
    // precedes vista() so that an earlier proposal is gone before the form is read.
    if (detail && mode == QStringLiteral("N"))
        for (int i = detail->topLevelItemCount() - 1; i >= 0; --i)
            if (detail->topLevelItem(i)->data(0, Qt::UserRole).toString() == Proposed)
                delete detail->takeTopLevelItem(i);

    DocumentView view = vista();
    const QDate date = documentDate(*this);
    // Replaces the date in the view with one fixed shape, whichever control holds it.
    view.fields.insert(QStringLiteral("Fech_trb"), date.isValid() ? date.toString(DateShape) : QString());
    // One flag per tax row in the tree's order; a checked row keeps its own amount. The results
    // are matched to the rows by the same index, so rows must not be moved in between.
    QList<bool> fixed;
    for (int i = 0; taxes && i < taxes->topLevelItemCount(); ++i)
        fixed << (taxes->topLevelItem(i)->checkState(0) == Qt::Checked);
    // A disabled quantity box sets this flag; it also counts as disabled when a parent widget is.
    // Without the box the flag is false.
    const auto* quantity = findChild<QLineEdit*>(QStringLiteral("Arti_dat(4)"));
    const TotalsInput in = Tota_inp(view, mode, fixed, quantity && !quantity->isEnabled(), inicio().Mone_par);

    const bool recomputing = Tota_act(in.action);
    if (recomputing)
        Relo_cur(true);
    // The qualifier is needed: inside the class the bare name finds this method, not the function
    // that calculates.
    const DocumentTotals out = velmor::Tota_cal(in);
    if (!out.ok()) {
        // The cursor is put back before the message opens, and the return leaves the boxes, tax
        // rows and due amounts unwritten.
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
            // A zero base shows as an empty cell, whereas a zero tax amount is still written out.
            t->setText(2, out.taxes[i].base.isZero() ? QString() : amount(out.taxes[i].base));
            t->setText(4, amount(out.taxes[i].amount));
        }
        if (out.proposedValue && detail) {
            const ProposedValue& v = *out.proposedValue;
            const QString mainBox = textOf(*this, QStringLiteral("Caja_cbx_prin"));
            // The columns are addressed by number, so a change in the list's layout has to be
            // followed here. Cells not set stay empty, the account among them when the document
            // does not post.
            QStringList cells(19);
            cells[0] = v.movement;
            cells[1] = v.type;
            cells[6] = date.isValid() ? date.toString(DateShape) : QString();
            cells[9] = v.currency;
            cells[10] = amount(v.amount);
            cells[14] = valueAccount(*this, v.type, mainBox);
            cells[15] = mainBox;
            cells[16] = textOf(*this, QStringLiteral("Caja_cbx_secu"));
            auto* item = new QTreeWidgetItem(detail, cells);
            // The mark sits in column 0 under UserRole, where the removal at the top looks for it.
            item->setData(0, Qt::UserRole, Proposed);
        }
        // Stops at the shorter of the two lists; rows beyond the calculated amounts keep what they
        // hold.
        for (int r = 0; dues && r < out.dueAmounts.size() && r < dues->rowCount(); ++r)
            setCell(dues, r, 2, amount(out.dueAmounts[r]));
        Relo_cur(false);
    }
    // Also reached when nothing was recomputed, so the total shown follows each call that was not
    // refused.
    setText(*this, QStringLiteral("Tota_trb_fren"), out.totalShown);
}

} // namespace velmor
