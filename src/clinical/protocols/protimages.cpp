/*
 * Shows the eight image slots of a protocol and the enlarged view, and keeps the bytes that the
 * save will store. Each slot lives in three places that must change together: the entry in held_,
 * the path in the label's "Tag" property and the label's picture. Mouse events reach eventFilter,
 * which sends a click to the enlarged view and a double click to the file choice or the external
 * editor.
 */
#include "clinical/protocols/protimages.h"

#include "clinical/imageslots.h"

#include "core/ui.h"
#include "framework/pictures.h"
#include "framework/seams.h"
#include "framework/vocabulary.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace velmor {

namespace {

constexpr long LimitKb = 100;

QString tagOf(const QObject* o) { return o->property("Tag").toString(); }

// A file that cannot be opened gives empty bytes, which images() takes as a reason to keep the
// held ones.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

ProtImages::ProtImages(QWidget* page, std::function<bool()> editable) : QObject(page), editable_(std::move(editable))
{
    Imag_frm = Fram_new(page, QStringLiteral("Imag_frm"), QStringLiteral("Imágenes"));
    page->layout()->addWidget(Imag_frm);
    Imag_slo(Imag_frm, Imag_trb, 4, this);
    for (QLabel* box : Imag_trb)
        box->setToolTip(QStringLiteral("Doble Clic para Agregar Imagen"));
    Imag_frm_ampl = Fram_new(page, QStringLiteral("Imag_frm_ampl"), QStringLiteral("Ampliación"));
    new QVBoxLayout(Imag_frm_ampl);
    page->layout()->addWidget(Imag_frm_ampl);
    Imag_det = Ctrl_new<QLabel>(Imag_frm_ampl, QStringLiteral("Imag_det"));
    Imag_det->setToolTip(QStringLiteral("Doble Clic para Editar Imagen"));
    Imag_det->setAlignment(Qt::AlignCenter);
    Imag_det->installEventFilter(this);
}

void ProtImages::clear()
{
    for (int i = 0; i < Slots; ++i) {
        held_[size_t(i)] = {};
        Imag_trb[size_t(i)]->setProperty("Tag", QString());
        Imag_trb[size_t(i)]->clear();
    }
    Imag_det->setProperty("Tag", QString());
    Imag_det->clear();
}

// Clearing first empties the slots that have no stored image. Slots are numbered from 1 and the
// arrays from 0, so slot 3 goes to held_[2]; a number outside 1 to 8 is skipped because it would
// index past the arrays.
void ProtImages::load(const QList<ProtocolImage>& images)
{
    clear();
    for (const ProtocolImage& image : images) {
        if (image.slot < 1 || image.slot > Slots)
            continue;
        held_[size_t(image.slot - 1)] = image;
        Imag_trb[size_t(image.slot - 1)]->setProperty("Tag", image.path);
        Imag_crg(Imag_trb[size_t(image.slot - 1)], image.bytes);
    }
}

QList<ProtocolImage> ProtImages::images() const
{
    QList<ProtocolImage> list;
    for (const ProtocolImage& held : held_) {
        // The held bytes decide whether a slot counts as filled, not its path.
        if (held.bytes.isEmpty())
            continue;
        // Works on a copy: the file's present bytes go to the caller while held_ stays as loaded
        // or chosen.
        ProtocolImage image = held;
        // A picture whose file is gone keeps the bytes it was stored or chosen with.
        if (!image.path.isEmpty() && QFileInfo::exists(image.path))
            if (const QByteArray now = fileBytes(image.path); !now.isEmpty())
                image.bytes = now;
        list.append(image);
    }
    return list;
}

// The path is copied along with the picture because Imag_edi receives only Imag_det and has no
// slot number.
void ProtImages::Imag_clk(int slot)
{
    QLabel* box = Imag_trb[size_t(slot - 1)];
    Imag_frm_ampl->setTitle(QStringLiteral("Ampliación (") + tagOf(box) + QStringLiteral(")"));
    Imag_det->setProperty("Tag", tagOf(box));
    if (box->pixmap().isNull())
        Imag_det->clear();
    else
        Imag_det->setPixmap(box->pixmap());
}

void ProtImages::Imag_elg(int slot)
{
    if (!editable_())
        return;
    QLabel* box = Imag_trb[size_t(slot - 1)];
    // The choice is read back from the box's "Tag". An empty path leaves the slot holding nothing,
    // and the closing Imag_clk brings the enlarged view into line.
    Elig_img(box, LimitKb);
    const QString path = tagOf(box);
    ProtocolImage& held = held_[size_t(slot - 1)];
    held = {};
    if (!path.isEmpty())
        held = {slot, path, fileBytes(path)};
    Imag_clk(slot);
}

// The qualifier is needed: the member hides the free function of the same name.
void ProtImages::Imag_edi() { velmor::Imag_edi(Imag_det); }

bool ProtImages::eventFilter(QObject* watched, QEvent* e)
{
    const QEvent::Type t = e->type();
    if (t != QEvent::MouseButtonRelease && t != QEvent::MouseButtonDblClick)
        return false;
    // Qt delivers a release before the double click, so Imag_clk has already enlarged the slot
    // when Imag_elg runs. Only the double click is consumed.
    const bool twice = t == QEvent::MouseButtonDblClick;
    if (watched == Imag_det) {
        if (twice)
            Imag_edi();
        return twice;
    }
    for (int i = 0; i < Slots; ++i)
        if (watched == Imag_trb[size_t(i)]) {
            if (twice)
                Imag_elg(i + 1);
            else
                Imag_clk(i + 1);
            return twice;
        }
    return false;
}

} // namespace velmor
