#pragma once

// The image page of a protocol: eight slots, each a picture with the file it was chosen from,
// and the enlarged view of the last slot clicked, which opens in the external picture editor.
#include "clinical/protocols/logic/protocols.h"

#include <QObject>

#include <array>
#include <functional>

class QGroupBox;
class QLabel;

namespace velmor {

class ProtImages : public QObject {
public:
    static constexpr int Slots = 8;
    // Builds Imag_frm with Imag_trb(1) to Imag_trb(8) and Imag_frm_ampl with Imag_det on the
    // page. A slot takes a file only while `editable` answers true.
    ProtImages(QWidget* page, std::function<bool()> editable);

    void clear();
    void load(const QList<ProtocolImage>& images);
    // What the slots hold, as the save stores it: a slot whose file still exists is read again,
    // so that what the picture editor saved into it goes with the protocol.
    QList<ProtocolImage> images() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Imag_clk(int slot);
    void Imag_elg(int slot);
    void Imag_edi();

    QGroupBox* Imag_frm;
    std::array<QLabel*, Slots> Imag_trb{};
    QGroupBox* Imag_frm_ampl;
    QLabel* Imag_det;
    std::array<ProtocolImage, Slots> held_{};
    std::function<bool()> editable_;
};

} // namespace velmor
