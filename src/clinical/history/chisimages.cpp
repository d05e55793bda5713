/*
 * Loads the patient's images into twelve small slots and shows the clicked one enlarged. Each
 * label carries its image's date in the property "Tag"; Imag_clk copies both picture and date from
 * the slot to the enlargement. One event filter serves all the labels, telling slots from
 * enlargement by the object watched.
 */
#include "clinical/history/chisimages.h"

#include "clinical/history/chisstate.h"
#include "clinical/imageslots.h"
#include "framework/pictures.h"
#include "framework/progress.h"
#include "framework/vocabulary.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace velmor {

namespace {

QString tagOf(const QLabel* box) { return box->property("Tag").toString(); }

} // namespace

ChisImages::ChisImages(QWidget* parent, const ChisState* state) : QWidget(parent), state_(state)
{
    setObjectName(QStringLiteral("ChisImages"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Imag_frm = Fram_new(this, QStringLiteral("Imag_frm"), QStringLiteral("Imágenes"));
    layout->addWidget(Imag_frm, 1);
    // Imag_slo is given the array to work with and this object as the last argument; eventFilter
    // compares the watched object with the array's entries.
    Imag_slo(Imag_frm, Imag_trb, 3, this);
    Imag_frm_ampl = Fram_new(this, QStringLiteral("Imag_frm_ampl"), QStringLiteral("Ampliación"));
    new QVBoxLayout(Imag_frm_ampl);
    layout->addWidget(Imag_frm_ampl, 2);
    Imag_trb_ampl = Ctrl_new<QLabel>(Imag_frm_ampl, QStringLiteral("Imag_trb_ampl"));
    Imag_trb_ampl->setAlignment(Qt::AlignCenter);
    Imag_trb_ampl->setToolTip(QStringLiteral("Doble Clic para Editar Imagen"));
    Imag_trb_ampl->installEventFilter(this);
}

void ChisImages::Imgs_crg()
{
    Relo_cur(true);
    // Pictures and dates of the previous patient are removed before the first read, so slots that
    // get no new image stay blank.
    Imag_trb_ampl->clear();
    Imag_trb_ampl->setProperty("Tag", QString());
    for (QLabel* box : Imag_trb) {
        box->clear();
        box->setProperty("Tag", QString());
    }
    // Lets the emptied slots be painted before the images are read.
    QApplication::processEvents();
    int n = 0;
    for (const StoredImage& image : Imgs_lst(state_->key, Slots)) {
        QApplication::processEvents();
        // The index is not tested here: it relies on Imgs_lst returning no more than the Slots
        // (12) it is asked for. The first image goes to entry 0, which is slot 1 for Imag_clk.
        QLabel* box = Imag_trb[n++];
        box->setProperty("Tag", image.date.date().toString(QStringLiteral("dd/MM/yyyy")));
        // Bytes that are no picture leave the slot empty, with its date.
        Imag_crg(box, Imgs_byt(image));
    }
    Relo_cur(false);
}

void ChisImages::Imag_clk(int i)
{
    // Slots are counted from 1 and the array from 0, so slot 12 is entry 11; numbers outside 1 to
    // 12 are ignored.
    if (i < 1 || i > Slots)
        return;
    const QLabel* box = Imag_trb[i - 1];
    Imag_frm_ampl->setTitle(QStringLiteral("Ampliación (") + tagOf(box) + QLatin1Char(')'));
    Imag_trb_ampl->setProperty("Tag", tagOf(box));
    // A slot without a picture empties the enlargement, so the one shown before does not remain
    // under the new date.
    if (box->pixmap().isNull())
        Imag_trb_ampl->clear();
    else
        Imag_trb_ampl->setPixmap(box->pixmap());
}

bool ChisImages::eventFilter(QObject* watched, QEvent* e)
{
    // Consumed here, so the label does not also get the double click.
    if (e->type() == QEvent::MouseButtonDblClick && watched == Imag_trb_ampl) {
        Imag_edi(Imag_trb_ampl);
        return true;
    }
    // The release of the button selects the slot: entry i is passed as slot i + 1. The event still
    // goes on to the base.
    if (e->type() == QEvent::MouseButtonRelease)
        for (int i = 0; i < Slots; ++i)
            if (watched == Imag_trb[i])
                Imag_clk(i + 1);
    return QWidget::eventFilter(watched, e);
}

} // namespace velmor
