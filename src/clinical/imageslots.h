#pragma once

#include "framework/vocabulary.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QString>

#include <array>
#include <cstddef>

namespace velmor {

// The numbered image boxes Imag_trb(1)… of an images frame, `columns` to a row, framed and
// scaling their picture, each watched by `filter` for its clicks.
template <std::size_t N>
void Imag_slo(QGroupBox* frame, std::array<QLabel*, N>& boxes, int columns, QObject* filter)
{
    Grid grid(frame);
    for (int i = 0; i < static_cast<int>(N); ++i) {
        auto* box = grid.add<QLabel>(QStringLiteral("Imag_trb(%1)").arg(i + 1), i / columns, i % columns);
        box->setFrameShape(QFrame::Box);
        box->setMinimumSize(64, 64);
        box->setScaledContents(true);
        box->installEventFilter(filter);
        boxes[static_cast<std::size_t>(i)] = box;
    }
}

} // namespace velmor
