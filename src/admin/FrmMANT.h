#pragma once

#include "framework/form.h"
#include "schema/compare.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

namespace velmor {

// The maintenance console of the open environment: brings its delivered rows and columns to the
// program's definitions (Actu_ent) and rebuilds the keys, views, procedures and triggers ticked,
// its table catalogue, writes the structure comparison script and compacts it.
// The rebuilds run inside the exclusive save lock as one transaction, so other workstations'
// saves wait for them and a failure leaves the environment as it was; the script and the
// compaction follow once the lock is released (the server vacuums only outside a transaction).
class FrmMANT final : public Form {
    Q_OBJECT
public:
    FrmMANT();

    // The comparative "database" that stands for the definition files.
    static const QString DefinitionsCode;

    // Ejec_mnt: one run with the ticked options; true when it completed.
    bool Ejec_mnt(const QString& action);

protected:
    void actionSet(const QString& action) override;
    bool running() const override { return running_; }

private:
    void command(const QString& word);
    bool checked() const;
    bool rebuild();
    std::optional<schema::Structure> readComparative() const;
    bool compare();
    bool compact(bool full);

    QCheckBox* Indi_trb;
    QCheckBox* View_trb;
    QCheckBox* Stpr_trb;
    QCheckBox* Trgr_trb;
    QCheckBox* Veri_trb;
    QCheckBox* Asim_trb;
    QCheckBox* Comp_trb;
    QCheckBox* Vacu_trb;
    QGroupBox* Base_frm;
    QCheckBox* Inve_trb;
    QComboBox* Base_cbx;
    QLineEdit* Base_trb;
    bool running_ = false;
};

} // namespace velmor
