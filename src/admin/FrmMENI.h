#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class QToolBar;
class QTreeWidget;

namespace velmor {

// A small menu tree of one branch: the items whose code begins with the prefix in `Meni_trb`.
// It refills itself whenever it becomes active, opens one item and closes.
class FrmMENI final : public QWidget {
    Q_OBJECT
public:
    explicit FrmMENI(QWidget* owner = nullptr);

    // Shows a new prefix tree for the branch, centred on its owner.
    static FrmMENI* Most_ctx(const QString& prefix, QWidget* owner = nullptr);

    // Fills the tree from the prefix, the grants and the items.
    void Arma_ctx();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void openSelected();

    QTreeWidget* tree_;
    QLineEdit* prefix_;
    QPushButton* aceptar_;
    QToolBar* bar_;
};

} // namespace velmor
