#pragma once

// The practices tab ("Prácticas / Estudios"): the practices typed into Prac_hoj become, at the
// attention's save, the study request raised from it.
#include "clinical/attentions/atenraised.h"

namespace velmor {

class AtenPractices : public RaisedSection {
    Q_OBJECT

public:
    explicit AtenPractices(QWidget* parent);

protected:
    QStringList historyCells(const HistoryLine& line) const override;
    void showLine(const RaisedLine& line) override;
    std::optional<RaisedLine> lineOf(int row) const override;

private:
    bool key(QKeyEvent* k);
    void Prac_lee(int row, int column);
};

} // namespace velmor
