/*
 * Shows characteristics as tabs, each with a strip of option tabs, and keeps the text typed for an
 * option in that tab's data. Cara_crg rebuilds everything from one statement's rows. After that a
 * click goes from Cara_tab_Click to Scar_tab_Click, which brings the option's text into the one
 * shared box, and Cara_trb_Change stores each edit back in the tab. The box's "Tag" property holds
 * the number of the strip being edited. Checking and saving read the tabs, not the box.
 */
#include "documents/characteristicstabs.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/actions.h"
#include "framework/bindings.h"
#include "framework/commandbar.h"
#include "framework/vocabulary.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>
#include <QVariantMap>

namespace velmor::documents {

namespace {

const QString KeyData = QStringLiteral("Key");
const QString TagData = QStringLiteral("Tag");
const QString ImageData = QStringLiteral("Image");

// An index out of range, such as the -1 a strip without tabs gives as its current one, yields an
// empty map, so the three readers return empty strings.
QVariantMap optionData(const QTabBar* strip, int tab)
{
    return strip && tab >= 0 && tab < strip->count() ? strip->tabData(tab).toMap() : QVariantMap();
}

} // namespace

CharacteristicsTabs::CharacteristicsTabs(QWidget* parent, CharacteristicArea area) : QObject(parent), area_(area)
{
    Cara_frm = Fram_add(parent, QStringLiteral("Cara_frm"), QStringLiteral("Características"));
    auto* layout = static_cast<QVBoxLayout*>(Cara_frm->layout());
    Cara_tab = Ctrl_new<QTabBar>(Cara_frm, QStringLiteral("Cara_tab"));
    strips_ = new QVBoxLayout;
    layout->addLayout(strips_);
    Scar_tab.append(Hide_box<QTabBar>(Cara_frm, QStringLiteral("Scar_tab(0)")));
    Cara_trb = Ctrl_new<QLineEdit>(Cara_frm, QStringLiteral("Cara_trb"));
    Cara_frm->hide();

    connect(Cara_tab, &QTabBar::currentChanged, this, [this] { Cara_tab_Click(); });
    connect(Cara_trb, &QLineEdit::textChanged, this, [this] { Cara_trb_Change(); });
}

QString CharacteristicsTabs::optionKey(const QTabBar* strip, int tab)
{
    return optionData(strip, tab).value(KeyData).toString();
}

QString CharacteristicsTabs::optionTag(const QTabBar* strip, int tab)
{
    return optionData(strip, tab).value(TagData).toString();
}

QString CharacteristicsTabs::optionImage(const QTabBar* strip, int tab)
{
    return optionData(strip, tab).value(ImageData).toString();
}

// Replaces the tab's whole map, so a caller changing one value must pass the other two back. An
// empty image leaves an icon set earlier.
void CharacteristicsTabs::setOption(QTabBar* strip, int tab, const QString& key, const QString& tag,
                                    const QString& image)
{
    strip->setTabData(tab, QVariantMap{{KeyData, key}, {TagData, tag}, {ImageData, image}});
    if (!image.isEmpty())
        strip->setTabIcon(tab, actionIcon(image));
}

// The rows must come grouped by cara_car, an option's own row (orden 0) ahead of the row with its
// text. Rows (0, A, x), (1, A, text), (0, B, y) give the tabs A and B, and the text goes to x, the
// last option added at that point.
void CharacteristicsTabs::Cara_crg(const QString& sql)
{
    {
        const QSignalBlocker quiet(Cara_tab);
        while (Cara_tab->count() > 0)
            Cara_tab->removeTab(0);
    }
    while (Scar_tab.size() > 1)
        delete Scar_tab.takeLast();
    // With no number in the tag Cara_trb_Change ignores the box; the old number could point at a
    // strip just deleted.
    Cara_trb->setProperty("Tag", QString());
    {
        const QSignalBlocker quiet(Cara_trb);
        Cara_trb->clear();
    }

    Recordset rs = Abre_rst(sql);
    Cara_frm->setVisible(rs.isOpen() && !rs.eof());
    if (!rs.isOpen() || rs.eof())
        return;
    QString last;
    bool first = true;
    for (; !rs.eof(); rs.moveNext()) {
        const QString cara = rs.text(QStringLiteral("cara_car"));
        if (first || cara != last) {
            first = false;
            last = cara;
            {
                const QSignalBlocker quiet(Cara_tab);
                Cara_tab->addTab(rs.text(QStringLiteral("nomb_car")));
            }
            auto* strip = new QTabBar(Cara_frm);
            strip->setObjectName(QStringLiteral("Scar_tab(%1)").arg(Scar_tab.size()));
            strips_->addWidget(strip);
            // Taken before the append: the designed strip is element 0, so the first
            // characteristic's strip is 1.
            const int index = static_cast<int>(Scar_tab.size());
            connect(strip, &QTabBar::currentChanged, this, [this, index] { Scar_tab_Click(index); });
            Scar_tab.append(strip);
        }
        // Tab and strip are added together, so the count is also the strip's element: with two
        // characteristics read, element 2.
        QTabBar* strip = Scar_tab.at(Cara_tab->count());
        const QSignalBlocker quiet(strip);
        if (rs.field(QStringLiteral("orden")).toInt() == 0) {
            const int tab = strip->addTab(rs.text(QStringLiteral("nomb_cas")));
            setOption(strip, tab, rs.text(QStringLiteral("scar_rgt")) + QLatin1Char('#'), QString(), QString());
        } else if (strip->count() > 0) {
            const int tab = strip->count() - 1;
            setOption(strip, tab, optionKey(strip, tab), rs.text(QStringLiteral("deta_car")), QStringLiteral("Notas"));
        }
    }
    Cara_trb->raise();
    {
        const QSignalBlocker quiet(Cara_tab);
        Cara_tab->setCurrentIndex(0);
    }
    // Called directly because the signals were blocked while building; it shows the first strip
    // and fills the box.
    Cara_tab_Click();
}

void CharacteristicsTabs::Cara_tab_Click()
{
    const int shown = Cara_tab->currentIndex() + 1;
    for (int n = 1; n < Scar_tab.size(); ++n)
        Scar_tab.at(n)->setVisible(n == shown);
    if (Scar_tab.size() > 1 && shown >= 1 && shown < Scar_tab.size())
        Scar_tab_Click(shown);
}

void CharacteristicsTabs::Scar_tab_Click(int index)
{
    if (index < 1 || index >= Scar_tab.size())
        return;
    const QTabBar* strip = Scar_tab.at(index);
    // The tag must change before the text: setText fires Cara_trb_Change, which would otherwise
    // write the new option's text into the strip shown before. This way the text is written back
    // onto its own option.
    Cara_trb->setProperty("Tag", QString::number(index));
    Cara_trb->setText(optionTag(strip, strip->currentIndex()));
    if (Cara_trb->isVisible() && Cara_trb->isEnabled())
        Cara_trb->setFocus(Qt::OtherFocusReason);
}

void CharacteristicsTabs::Cara_trb_Change()
{
    bool ok = false;
    const int index = Cara_trb->property("Tag").toString().toInt(&ok);
    if (!ok || index < 1 || index >= Scar_tab.size())
        return;
    QTabBar* strip = Scar_tab.at(index);
    const int tab = strip->currentIndex();
    if (tab < 0)
        return;
    setOption(strip, tab, optionKey(strip, tab), Cara_trb->text(), optionImage(strip, tab));
}

// Removes the record's rows first, so an option whose text was emptied is gone after the save. The
// key is cut at "#", "12#" giving 12. Stops at the first statement that fails.
bool CharacteristicsTabs::Cara_grb(int key) const
{
    if (!Elim_sql(Cara_del(area_, key)))
        return false;
    for (int n = 1; n < Scar_tab.size(); ++n) {
        const QTabBar* strip = Scar_tab.at(n);
        for (int tab = 0; tab < strip->count(); ++tab) {
            const QString tag = optionTag(strip, tab);
            if (tag.isEmpty())
                continue;
            const int option = optionKey(strip, tab).section(QLatin1Char('#'), 0, 0).toInt();
            if (!Grab_sql(Cara_ins(area_, key, option, tag)))
                return false;
        }
    }
    return true;
}

QString CharacteristicsTabs::Cara_ref(int width) const
{
    for (int n = 1; n < Scar_tab.size(); ++n) {
        QTabBar* strip = Scar_tab.at(n);
        for (int tab = 0; tab < strip->count(); ++tab) {
            // The length is measured on the text as Norm_txt leaves it. Strip n belongs to tab n -
            // 1, since the strips count from 1 and the tabs from 0.
            const QString why = Long_ref(Norm_txt(optionTag(strip, tab)),
                                         Cara_tab->tabText(n - 1) + QStringLiteral(" - ") + strip->tabText(tab), width);
            if (why.isEmpty())
                continue;
            // Each change of tab brings the option's text into the box.
            Cara_tab->setCurrentIndex(n - 1);
            strip->setCurrentIndex(tab);
            if (Cara_trb->isVisible() && Cara_trb->isEnabled())
                Cara_trb->setFocus(Qt::OtherFocusReason);
            return why;
        }
    }
    return {};
}

QString CharacteristicsTabs::Cara_chk() const
{
    const QString why = Cara_ref(Long_col(Cara_tbl(area_), Cara_col(area_)));
    Mens_box(why, MB::Exclamation);
    return why;
}

// Other actions give "", so overlong texts hold back just a new or an edited record.
QString CharacteristicsTabs::checkRecord(const RecordContext& context) const
{
    return context.action == Act::Nuevo || context.action == Act::Abrir ? Cara_chk() : QString();
}

void CharacteristicsTabs::loadRecord(const RecordContext& context)
{
    Cara_crg(Cara_sql(area_, context.type, context.code));
}

// The same load with empty type and code: the strips are rebuilt, not merely emptied.
void CharacteristicsTabs::clearRecord() { Cara_crg(Cara_sql(area_, QString(), QString())); }

void CharacteristicsTabs::setEditable(bool editable) { Cara_trb->setReadOnly(!editable); }

bool CharacteristicsTabs::saveRecord(const RecordContext& context) { return Cara_grb(context.key); }

} // namespace velmor::documents
