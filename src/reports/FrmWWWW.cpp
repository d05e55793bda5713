/*
 * Hands a page address to the system when the window is shown, and displays the address with the
 * text to type there. Navigate has to be called before the window is shown, since showEvent does
 * the opening.
 */
#include "reports/FrmWWWW.h"

#include "core/ui.h"
#include "framework/seams.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"

#include <QGroupBox>
#include <QLineEdit>

namespace velmor {

FrmWWWW::FrmWWWW() : Form(QStringLiteral("FrmWWWW"), QStringLiteral("VISUALIZADOR WEB"))
{
    Arma_bar({});
    QGroupBox* page = Body_new<QGroupBox>(QStringLiteral("Webs_frm"), QStringLiteral("Página"));
    layOut(page, Lay::Rows);
    Webs_trb = Show_box(addText(page, QStringLiteral("Webs_trb"), QStringLiteral("Dirección :")));
    Webs_dat = Show_box(addText(page, QStringLiteral("Webs_dat"), QStringLiteral("Dato a Ingresar :")));
    resize(twipsToPx(7200), twipsToPx(1600));
}

QString FrmWWWW::typedText(const QString& keys)
{
    QString text;
    // Tabs and "+" signs are dropped: a tab, "AB+1" and a tab give "AB1".
    for (const QChar c : keys)
        if (c != QLatin1Char('\t') && c != QLatin1Char('+'))
            text += c;
    return text;
}

void FrmWWWW::Navigate(const QString& address)
{
    Webs_trb->setText(address);
    opened_ = false;
}

void FrmWWWW::setKeys(const QString& keys)
{
    Webs_trb->setProperty("Tag", keys);
    Webs_dat->setText(typedText(keys));
}

void FrmWWWW::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    if (opened_ || Webs_trb->text().isEmpty())
        return;
    // Set before the attempt, so showing the window again neither opens the page twice nor repeats
    // a failed try until Navigate resets it.
    opened_ = true;
    if (!seams().shell(Webs_trb->text()))
        Mens_box(QStringLiteral("No se Puede Abrir la Página ") + Webs_trb->text() + QStringLiteral(" !!"),
                 MB::Critical);
}

} // namespace velmor
