#include "framework/combos.h"

#include "core/literals.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace velmor {

namespace {

const char* const QueryProperty = "DataMember";
const char* const TagProperty = "Tag";

void setTag(QComboBox* combo, const QString& code) { combo->setProperty(TagProperty, code); }

// Clears the combo and adds the blank item when asked; steps shared by both fills.
void startFill(QComboBox* combo, const QString& sql, const QString& blank)
{
    combo->clear();
    setTag(combo, QString());
    combo->setProperty(QueryProperty, sql);
    if (!blank.isEmpty()) {
        combo->addItem(blank);
        combo->setItemData(0, QString(), ComboRole::Code);
        combo->setItemData(0, true, ComboRole::Blank);
    }
    combo->setCurrentIndex(-1);
}

} // namespace

QString comboMarker() { return QString(64, QLatin1Char(' ')) + QStringLiteral(">>"); }

QString Item_cbx(const QString& display, const QString& code) { return display + comboMarker() + code; }

QString Text_cbx(const QString& item)
{
    const qsizetype at = item.indexOf(comboMarker());
    return at < 0 ? QString() : item.left(at);
}

QString Codi_cbx(const QString& item)
{
    // A text without the marker names no item: its code is empty.
    const qsizetype at = item.indexOf(QStringLiteral(">>"));
    return at < 0 ? QString() : item.mid(at + 2);
}

QString Text_cbx(const QComboBox* combo)
{
    return combo && combo->currentIndex() >= 0 ? combo->itemText(combo->currentIndex()) : QString();
}

ComboCode Codi_cbx(const QComboBox* combo)
{
    if (!combo || combo->currentIndex() < 0)
        return ComboCode();
    return ComboCode(combo->itemData(combo->currentIndex(), ComboRole::Code).toString());
}

QString Item_cbx(const QComboBox* combo)
{
    if (!combo || combo->currentIndex() < 0)
        return {};
    return Item_cbx(Text_cbx(combo), Codi_cbx(combo).text());
}

QString Cods_cbx(const QComboBox* combo)
{
    const QString code = Codi_cbx(combo).text();
    return code.isEmpty() ? QStringLiteral("Null") : Lite_txt(code);
}

QString Codn_cbx(const QComboBox* combo) { return Lite_rgt(Codi_cbx(combo).text()); }

QString comboQuery(const QComboBox* combo) { return combo ? combo->property(QueryProperty).toString() : QString(); }

QString comboTag(const QComboBox* combo) { return combo ? combo->property(TagProperty).toString() : QString(); }

void Agre_cbx(QComboBox* combo, const QString& display, const QString& code)
{
    // Adding items selects nothing (Qt would select the first one added).
    const int current = combo->currentIndex();
    combo->addItem(display);
    combo->setItemData(combo->count() - 1, code, ComboRole::Code);
    combo->setCurrentIndex(current);
}

void Llen_cbx(QComboBox* combo, const QString& sql, const QString& code, const QString& blank)
{
    if (!combo)
        return;
    startFill(combo, sql, blank);
    if (!blank.isEmpty() && code.isEmpty())
        combo->setCurrentIndex(0);
    for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext())
        Agre_cbx(combo, rs.text(1), rs.text(0));
    if (!code.isEmpty())
        Sele_cbx(combo, code);
    else
        setTag(combo, QString());
}

void Llse_cbx(QComboBox* combo, const QString& sql, const QString& code, const QString& blank)
{
    if (!combo)
        return;
    startFill(combo, sql, blank);
    if (!blank.isEmpty() && code.isEmpty())
        combo->setCurrentIndex(0);
    for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext()) {
        const QString itemCode = rs.text(0);
        Agre_cbx(combo, rs.text(1), itemCode);
        if (!code.isEmpty() && itemCode == code) {
            combo->setCurrentIndex(combo->count() - 1);
            setTag(combo, itemCode);
        }
    }
}

void Sele_cbx(QComboBox* combo, const QString& code)
{
    if (!combo)
        return;
    setTag(combo, QString());
    combo->setCurrentIndex(-1);
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i, ComboRole::Code).toString() == code) {
            combo->setCurrentIndex(i);
            setTag(combo, code);
            return;
        }
    }
}

void Refr_cbx(QComboBox* combo)
{
    if (!combo)
        return;
    const QString blank =
        combo->count() > 0 && combo->itemText(0).contains(QLatin1Char('<')) ? combo->itemText(0) : QString();
    Llen_cbx(combo, comboQuery(combo), Codi_cbx(combo).text(), blank);
}

void Sele_txt(QLineEdit* box)
{
    // From its end back to the start: the text taken whole shows its start, as a name reads.
    if (box)
        box->setSelection(int(box->text().size()), -int(box->text().size()));
}

namespace {

class SelectOnFocus final : public QObject {
public:
    explicit SelectOnFocus(QLineEdit* box) : QObject(box) { box->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // After the event: a click that gave the focus would otherwise place the cursor over it.
        if (e->type() == QEvent::FocusIn)
            QTimer::singleShot(0, watched, [box = static_cast<QLineEdit*>(watched)] { Sele_txt(box); });
        return false;
    }
};

class PassOnFocus final : public QObject {
public:
    PassOnFocus(QLineEdit* box, std::function<bool()> locked) : QObject(box), locked_(std::move(locked))
    {
        box->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // After the event, once the focus has settled in the box; leaving it reads the proposal.
        if (e->type() == QEvent::FocusIn && locked_())
            QTimer::singleShot(0, watched, [box = static_cast<QLineEdit*>(watched)] {
                if (!box->hasFocus())
                    return;
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QCoreApplication::sendEvent(box, &tab);
            });
        return false;
    }

private:
    std::function<bool()> locked_;
};

} // namespace

void Sele_foc(QLineEdit* box)
{
    if (box)
        new SelectOnFocus(box);
}

void Bloq_foc(QLineEdit* box, std::function<bool()> locked)
{
    if (box && locked)
        new PassOnFocus(box, std::move(locked));
}

bool Anul_reg(const Recordset& rs)
{
    if (rs.eof() || Vaci_val(rs.field(QStringLiteral("anul"))))
        return false;
    Mens_box(QStringLiteral("IA"));
    return true;
}

} // namespace velmor
