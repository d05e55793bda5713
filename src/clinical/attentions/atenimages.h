#pragma once

// The images of the attention ("Imágenes" tab): ten boxes Imag_trb(1) to Imag_trb(10) in
// Imag_frm, and the enlargement Imag_det in Imag_frm_ampl. A picture brought from the database
// keeps its stored bytes, path and name until another file is chosen for its box.
#include "clinical/attentions/logic/attentionsections.h"
#include "clinical/attentionsection.h"

#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;

namespace velmor {

class AtenImages : public QWidget, public AttentionSection {
    Q_OBJECT

public:
    static constexpr int Slots = 10;
    static constexpr long LimitKb = 100;

    explicit AtenImages(QWidget* parent);

    void loadAttention(const AttentionContext& context) override;
    void clearAttention() override;
    void setEditable(bool editable) override;
    QString checkAttention(const AttentionContext& context) const override;
    bool saveAttention(const AttentionContext& context) override;
    bool deleteAttention(const AttentionContext& context) override;

    // A click on box i (1 to 10) shows it enlarged; a double click chooses its file.
    void Imag_clk(int i);
    void Imag_elg(int i);
    // The external picture editor on the enlarged picture.
    void Imag_edi();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QList<AttentionImage> images() const;

    QGroupBox* Imag_frm;
    std::array<QLabel*, Slots> Imag_trb{};
    std::array<AttentionImage, Slots> held_{}; // what each box holds, as it will be stored
    QGroupBox* Imag_frm_ampl;
    QLabel* Imag_det;
    bool editable_ = true;
};

} // namespace velmor
