#pragma once

// The "Imágenes" tab of the history browser: the twelve newest images of the patient's
// attentions and study requests, each captioned by its date, and the enlargement of the one
// clicked, which a double click hands to the picture editor. Not filtered.
#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;

namespace velmor {

struct ChisState;

class ChisImages final : public QWidget {
    Q_OBJECT
public:
    static constexpr int Slots = 12;

    ChisImages(QWidget* parent, const ChisState* state);

    void Imgs_crg();
    // Slot i (1 to 12) enlarged.
    void Imag_clk(int i);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    const ChisState* state_ = nullptr;
    QGroupBox* Imag_frm = nullptr;
    std::array<QLabel*, Slots> Imag_trb{};
    QGroupBox* Imag_frm_ampl = nullptr;
    QLabel* Imag_trb_ampl = nullptr;
};

} // namespace velmor
