#pragma once

#include "framework/bindings.h"

#include <QHash>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QTabWidget;
class QTreeWidget;

namespace velmor {

// The document areas: what the entry screen of each family of documents shows and offers (its
// tabs, actions, key parts, header components and article-line fields), its default entity type
// and document type, and the integrated reports it lists.
class FrmATCM final : public Form {
    Q_OBJECT
public:
    FrmATCM();

protected:
    bool Grab_frm(const QString& action) override;

private:
    void Atcm_lee(const Recordset* row);
    // The word list of the ticked boxes, as a literal (Null when none).
    QString listOf(const char* which) const;

    Record prin{QStringLiteral("AREATCOM_PRIN")};
    Record obje{QStringLiteral("AREATCOM_OBJE")};
    QLineEdit* Atcm_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Obse_trb;
    QComboBox* Tent_cbx;
    QComboBox* Tcom_cbx;
    QCheckBox* Dcfi_trb;
    QGroupBox* Tcom_frm;
    QGroupBox* Clav_frm;
    QGroupBox* Comp_frm_impo;
    QCheckBox* Impo_trb = nullptr;
    QTabWidget* Detalle;
    QTreeWidget* Info_lvw;
    // The boxes of the three word lists, by their word.
    QHash<QString, QCheckBox*> words_;
};

} // namespace velmor
