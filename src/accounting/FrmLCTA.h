#pragma once

#include "framework/form.h"

class QGroupBox;
class QPushButton;
class QSlider;

namespace velmor {

// The chart of accounts listing: the painted accounts down to a level, indented by level, with
// their level, type, parent and remark, into the template "FrmLCTA".
class FrmLCTA final : public Form {
    Q_OBJECT
public:
    FrmLCTA();

protected:
    void List_frm(const QString& action) override;
    bool running() const override;

private:
    void List_cta();

    QGroupBox* Parametros;
    QSlider* Nive_trb;
    QPushButton* Pint_cta;
};

} // namespace velmor
