/*
 * Shows, changes and stores an attention's pictures. Two things describe each box: its entry in
 * held_, which is what gets saved, and the label's Tag, which names a file chosen for it. Loading
 * fills held_ from the database, Imag_elg replaces an entry from a file, and images() merges both
 * into the list that checkAttention and saveAttention use. Mouse events on the labels arrive
 * through eventFilter, which turns them into the click, choose and edit methods.
 */
#include "clinical/attentions/atenimages.h"

#include "clinical/imageslots.h"
#include "core/ui.h"
#include "framework/bindings.h"
#include "framework/pictures.h"
#include "framework/seams.h"
#include "framework/vocabulary.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace velmor {

namespace {

// A file that can't be opened and an empty file both give an empty array, which callers treat as
// no picture.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString tagOf(const QLabel* box) { return box->property("Tag").toString(); }

} // namespace

AtenImages::AtenImages(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AtenImages"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Imag_frm = Fram_new(this, QStringLiteral("Imag_frm"), QStringLiteral("Imágenes"));
    layout->addWidget(Imag_frm);
    Imag_slo(Imag_frm, Imag_trb, 5, this);
    Imag_frm_ampl = Fram_new(this, QStringLiteral("Imag_frm_ampl"), QStringLiteral("Ampliación"));
    new QVBoxLayout(Imag_frm_ampl);
    layout->addWidget(Imag_frm_ampl, 1);
    Imag_det = Ctrl_new<QLabel>(Imag_frm_ampl, QStringLiteral("Imag_det"));
    Imag_det->setAlignment(Qt::AlignCenter);
    // The label has no click signal of its own; without this filter a double click on the
    // enlargement would never reach Imag_edi.
    Imag_det->installEventFilter(this);
}

void AtenImages::loadAttention(const AttentionContext& context)
{
    // Clearing comes first even when there is no attention to load, so pictures of the previous
    // one never remain.
    clearAttention();
    if (!context.attention)
        return;
    for (const AttentionImage& image : Imag_lee(context.attention)) {
        // Slots count from 1 and the arrays from 0: slot 1 goes to index 0 and slot 10 to index 9.
        // Other numbers would index outside the arrays and are passed over.
        if (image.slot < 1 || image.slot > Slots)
            continue;
        held_[image.slot - 1] = image;
        Imag_crg(Imag_trb[image.slot - 1], image.bytes);
    }
}

void AtenImages::clearAttention()
{
    for (int i = 0; i < Slots; ++i) {
        held_[i] = {};
        // The Tag must go together with the held entry: images() prefers the file it names, so one
        // left behind could replace the stored bytes of the next attention.
        Imag_trb[i]->setProperty("Tag", QString());
        Imag_trb[i]->clear();
    }
    Imag_det->setProperty("Tag", QString());
    Imag_det->clear();
}

// Imag_elg is what consults this flag; a single click still enlarges a picture when editing is
// off.
void AtenImages::setEditable(bool editable) { editable_ = editable; }

QString AtenImages::checkAttention(const AttentionContext&) const
{
    // The limit is the width of the database column. With a width of 50, a path of 50 characters
    // passes and one of 51 is refused. The first path too long ends the check, and the returned
    // text, empty when all is well, tells the caller the result.
    const int width = Long_col(QStringLiteral("ATENCION_IMAG"), QStringLiteral("arch_ati"));
    for (const AttentionImage& image : images())
        if (image.path.size() > width) {
            const QString refusal = QStringLiteral("La Ruta de la Imagen %1 no Puede Tener Más de %2 Caracteres !!")
                                        .arg(image.slot)
                                        .arg(width);
            Mens_box(refusal, MB::Exclamation);
            return refusal;
        }
    return {};
}

// The boxes that hold a picture. A file chosen in this session is read again, so that what the
// picture editor saved into it goes with the attention; one gone since keeps the bytes read when
// it was chosen.
QList<AttentionImage> AtenImages::images() const
{
    QList<AttentionImage> list;
    for (int i = 0; i < Slots; ++i) {
        AttentionImage image = held_[i];
        // Bytes decide whether a box counts, not its Tag: a chosen file that gave no bytes is
        // neither checked nor saved.
        if (image.bytes.isEmpty())
            continue;
        if (const QString chosen = tagOf(Imag_trb[i]); !chosen.isEmpty() && QFileInfo::exists(chosen)) {
            const QByteArray now = fileBytes(chosen);
            // An empty reading, as from a file that can't be opened, must not wipe out the picture
            // already held.
            if (!now.isEmpty())
                image.bytes = now;
        }
        list.append(image);
    }
    return list;
}

bool AtenImages::saveAttention(const AttentionContext& context) { return Imag_grb(context.attention, images()); }

bool AtenImages::deleteAttention(const AttentionContext& context) { return Imag_eli(context.attention); }

void AtenImages::Imag_clk(int i)
{
    if (i < 1 || i > Slots)
        return;
    QLabel* box = Imag_trb[i - 1];
    Imag_frm_ampl->setTitle(QStringLiteral("Ampliación (") + tagOf(box) + QStringLiteral(")"));
    // The enlargement takes over the path as well as the picture, so that Imag_edi, which gets
    // only this label, works on the same file.
    Imag_det->setProperty("Tag", tagOf(box));
    if (box->pixmap().isNull())
        Imag_det->clear();
    else
        Imag_det->setPixmap(box->pixmap());
}

void AtenImages::Imag_elg(int i)
{
    if (i < 1 || i > Slots || !editable_)
        return;
    QLabel* box = Imag_trb[i - 1];
    Elig_img(box, LimitKb);
    const QString path = tagOf(box);
    AttentionImage& held = held_[i - 1];
    // The old entry is dropped before the new path is looked at, so an empty Tag leaves the box
    // with nothing to save.
    held = {};
    if (!path.isEmpty())
        held = {i, path, QFileInfo(path).fileName(), fileBytes(path)};
    // Refreshes the enlargement, which would otherwise keep showing the former picture and path.
    Imag_clk(i);
}

// The qualifier is needed: this method hides the free function of the same name.
void AtenImages::Imag_edi() { velmor::Imag_edi(Imag_det); }

bool AtenImages::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::MouseButtonDblClick) {
        const bool twice = e->type() == QEvent::MouseButtonDblClick;
        if (watched == Imag_det) {
            if (twice)
                Imag_edi();
            // A double click is consumed here, while a single release returns false and goes on to
            // the label's own handling.
            return twice;
        }
        for (int i = 0; i < Slots; ++i)
            if (watched == Imag_trb[i]) {
                if (twice)
                    Imag_elg(i + 1);
                else
                    Imag_clk(i + 1);
                return twice;
            }
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace velmor
