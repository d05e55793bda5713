#pragma once

#include "framework/form.h"

#include <QPointer>

class QTreeWidget;

namespace velmor {

class FrmMDIS;

// The main menu: the tree of the menu items the logged user may use. Each runnable item opens
// its window through the dispatcher; the window exists once and is refilled by F5.
class FrmMENU final : public Form {
    Q_OBJECT
public:
    FrmMENU();

    // Shows the single window: loads and fills it the first time, else brings it forward.
    static FrmMENU* Most_men();
    static FrmMENU* instance();

    // Fills the tree anew from the items and grants.
    void Arma_men();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void openSelected();
    void fitLabels();

    QTreeWidget* tree_;
    QPointer<Form> opened_; // the form the last click opened
};

// F8 and F9 of every window: the quick-access bar and the menu tree.
void installMenuHooks(FrmMDIS* frame);

} // namespace velmor
