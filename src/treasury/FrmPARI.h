#pragma once

#include "framework/form.h"

#include <QDate>
#include <QStringList>

class QDateEdit;
class QTableWidget;

namespace velmor {

class Sheet;

// The exchange rates against the local currency of the days of a period: one row a day of the
// calendar, one column a currency.
class FrmPARI final : public Form {
    Q_OBJECT
public:
    FrmPARI();

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    QStringList confirmedActions() const override;
    void actionSet(const QString& action) override;

private:
    void Arma_hoj();
    void Limp_hoj();

    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    QTableWidget* Pari_hoj;
    Sheet* sheet;
    // The currencies of the columns, from column 1, and the period the grid was built for: a save
    // replaces the days it shows, whatever the pickers say meanwhile.
    QStringList currencies_;
    QDate builtFrom_, builtTo_;
};

} // namespace velmor
