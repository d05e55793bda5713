#pragma once

#include "framework/bindings.h"

class QLineEdit;

namespace velmor {

class CategoryList;

// The classification profiles of entities and articles (PERFILES_PRIN) and their ordered
// categories (PERFILES_CATE).
class FrmPERF final : public Form {
    Q_OBJECT
public:
    FrmPERF();

protected:
    bool Grab_frm(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void actionSet(const QString& action) override;

private:
    // Every entry into the code proposes one: the next for "Nuevo", the highest else.
    void Prop_per();

    Record rec{QStringLiteral("PERFILES_PRIN")};
    QLineEdit* Perf_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Obse_trb;
    CategoryList* Cate_lvw;
};

} // namespace velmor
