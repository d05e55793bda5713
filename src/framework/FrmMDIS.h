#pragma once

#include <QMainWindow>

class QMdiArea;

namespace velmor {

// The main frame: every form of the program opens inside it.
class FrmMDIS : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmMDIS(QWidget* parent = nullptr);
    QMdiArea* area() const { return area_; }

private:
    QMdiArea* area_;
};

} // namespace velmor
