#pragma once

#include "framework/form.h"

class QLineEdit;

namespace velmor {

// The web viewer: a page opened in the workstation's browser, for the public look-ups of a tax
// id. The page address stays shown here; the keys a caller puts in the Tag of Webs_trb (the tax
// id between tabs) are shown beside it for the user to type, since the browser is another
// program.
class FrmWWWW final : public Form {
    Q_OBJECT
public:
    FrmWWWW();

    // Webs_trb Navigate: the address the window opens when it is shown.
    void Navigate(const QString& address);
    // The keys to type into the page, in the platform's key notation.
    void setKeys(const QString& keys);
    // The text those keys type: the characters between the tabs and shifts.
    static QString typedText(const QString& keys);

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit* Webs_trb;
    QLineEdit* Webs_dat;
    bool opened_ = false;
};

} // namespace velmor
