#pragma once

// The medication tab ("Medicación"): the medicines typed into Medi_hoj become, at the
// attention's save, the prescription raised from it.
#include "clinical/attentions/atenraised.h"

namespace velmor {

class AtenMedicines : public RaisedSection {
    Q_OBJECT

public:
    explicit AtenMedicines(QWidget* parent);

protected:
    QStringList historyCells(const HistoryLine& line) const override;
    void showLine(const RaisedLine& line) override;
    std::optional<RaisedLine> lineOf(int row) const override;
    bool keepsEmptyRichText() const override { return true; }

private:
    bool key(QKeyEvent* k);
    void Medi_lee(int row, int column);
};

} // namespace velmor
