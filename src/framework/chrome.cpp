#include "framework/chrome.h"

#include "core/params.h"
#include "framework/convert.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>

namespace velmor {

namespace {

constexpr int DesignWidth = 640;  // 9600 twips
constexpr int DesignHeight = 480; // 7200 twips

QSize& screenOverride()
{
    static QSize s;
    return s;
}

QSize screenSize()
{
    if (screenOverride().isValid())
        return screenOverride();
    const QScreen* screen = QApplication::primaryScreen();
    return screen ? screen->size() : QSize(DesignWidth, DesignHeight);
}

bool stretchAsked() { return !par().sw(QStringLiteral("AV")).isEmpty(); }

// A colour parameter: a plain BGR integer, or a system colour (high bit set, the low byte its
// index) taken from the palette.
QColor parameterColor(const QString& text, QPalette::ColorRole fallback)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    const QPalette palette = QApplication::palette();
    if (!ok)
        return palette.color(fallback);
    if (v >= 0)
        return colorFromSystem(static_cast<int>(v));
    switch (static_cast<int>(v & 0xFF)) {
    case 5:
        return palette.color(QPalette::Base);
    case 8:
        return palette.color(QPalette::WindowText);
    case 15:
        return palette.color(QPalette::Button);
    case 18:
        return palette.color(QPalette::ButtonText);
    default:
        return palette.color(fallback);
    }
}

void paint(QWidget* w, const QColor& back, const QColor* text)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, back);
    if (text)
        p.setColor(QPalette::WindowText, *text);
    w->setPalette(p);
}

// A control whose font comes from a frame: the frame's font is meant for its caption only.
bool fontFromFrame(const QWidget* w, const QWidget* form)
{
    for (const QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
        if (p->testAttribute(Qt::WA_SetFont))
            return qobject_cast<const QGroupBox*>(p) != nullptr;
    return false;
}

} // namespace

QFont programFont()
{
    // Liberation Sans is Arial's metric twin and comes with the program's setup.
    QFont f(QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("Arial")}, 8);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

void setProgramFont() { QApplication::setFont(programFont()); }

QSize screenExcess()
{
    const QSize s = screenSize();
    return {s.width() - DesignWidth, s.height() - DesignHeight};
}

void setScreenSizeForChrome(const QSize& size) { screenOverride() = size; }

void Aspe_frm(QWidget* form, const QString& flags)
{
    if (!form)
        return;
    form->setWindowIcon(QApplication::windowIcon());
    const QSize excess = screenExcess();
    // Both tests look at the width, as the layout always did.
    if (stretchAsked() && excess.width() > 0) {
        QWidget* outer = form->parentWidget() ? form->parentWidget() : form;
        if (flags.contains(QLatin1Char('V'))) {
            outer->move(outer->x(), 0);
            outer->resize(outer->width(), outer->height() + excess.height());
        }
        if (flags.contains(QLatin1Char('H')))
            outer->resize(outer->width() + excess.width(), outer->height());
    }
    const QColor back = parameterColor(par().Cfvn_par, QPalette::Button);
    const QColor text = parameterColor(par().Ctvn_par, QPalette::WindowText);
    form->setAutoFillBackground(true);
    paint(form, back, nullptr);
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) {
            if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget()))
                continue; // the combo's own editor follows the combo
            Colr_fnd(w, normalColor());
            // Most combos are filled after the form shows (a branch's points of sale): their
            // width follows their choices, not what they held when first shown.
            if (auto* combo = qobject_cast<QComboBox*>(w))
                combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            QFont f = label->font();
            f.setFamily(QStringLiteral("Arial"));
            label->setFont(f);
            paint(label, back, &text);
        } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
            QFont f = frame->font();
            f.setFamily(QStringLiteral("Verdana"));
            frame->setFont(f);
            paint(frame, back, &text);
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            paint(w, back, &text);
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            QFont f = button->font();
            f.setFamily(QStringLiteral("Arial"));
            f.setBold(true);
            button->setFont(f);
        } else if (qobject_cast<QTabWidget*>(w)) {
            paint(w, QApplication::palette().color(QPalette::Button), nullptr);
        }
    }
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (qobject_cast<QGroupBox*>(w) || w->testAttribute(Qt::WA_SetFont) || !fontFromFrame(w, form))
            continue;
        QFont f = w->font();
        f.setFamilies(QApplication::font().families());
        w->setFont(f);
    }
}

void Movr_ctl(QWidget* control, const QString& flags)
{
    if (!control || !stretchAsked())
        return;
    const QSize excess = screenExcess();
    const bool both = flags.isEmpty();
    int x = control->x();
    int y = control->y();
    if ((both || flags.contains(QLatin1Char('H'))) && x != 0)
        x += excess.width();
    if ((both || flags.contains(QLatin1Char('V'))) && y != 0)
        y += excess.height();
    control->move(x, y);
}

void Estr_ctl(QWidget* control, const QString& flags)
{
    if (!control || !stretchAsked())
        return;
    const QSize excess = screenExcess();
    if (excess.width() <= 0)
        return;
    int w = control->width();
    int h = control->height();
    if (flags.contains(QLatin1Char('H')))
        w += excess.width();
    if (flags.contains(QLatin1Char('V')))
        h += excess.height();
    control->resize(w, h);
}

} // namespace velmor
