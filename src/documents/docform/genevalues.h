#pragma once

// The document form's values: tab 1's values list (`Valo_frm_comp`) and tab 2's value detail
// (`Deva_frm`), edited alike through their entry panels, and the value row writer the totals
// use to propose the value detail.
#include "documents/docform/documentsection.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class QEvent;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolBar;
class QToolButton;
class QTreeWidget;

namespace velmor {

class OptionGroup;
struct ProposedValue;

// Writes a value line into its list (`Valo_lvw` or `Vaco_lvw`): "Nuevo" appends it, selected, and
// empties the entry fields; any other action overwrites the selected line. `columns` holds the
// 19 texts; the date and the amount are formatted, and the account (column 14) is always the
// one of the value type for the main cash box (column 15).
void Valo_ren(QTreeWidget* list, const QList<QLineEdit*>& fields, const QString& action, QStringList columns);

// The value line proposed for the whole total into the value detail when it is empty: the type's
// movement, the condition's value type, the document date, currency and cash boxes.
void Vaco_pro(FrmGENE& form, const ProposedValue& value);

class GeneValues final : public DocumentSection {
    Q_OBJECT
public:
    explicit GeneValues(FrmGENE& form);

    // The two tabs: the values list and the value detail.
    enum Tab { Valores, Detalle };

    // The tab command of the bar's word (the list keys and the form's shortcuts give "Nuevo",
    // "Abrir", "Eliminar").
    void Valo_cmd(Tab tab, const QString& word);
    // The panel's accept (true) or cancel (false).
    void Valo_pnl(Tab tab, bool ok);
    // The line in the panel, listed when complete.
    void Valo_ace(Tab tab);
    // Whether the tab's entry panel is open, and the amount it holds.
    bool panelOpen(Tab tab) const;
    QString panelAmount(Tab tab) const;

    void clearDocument() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Panel {
        Tab tab = Valores;
        QGroupBox* frame = nullptr; // Valo_frm_comp / Deva_frm
        QToolBar* bar = nullptr;
        QTreeWidget* list = nullptr;
        QGroupBox* act = nullptr;
        std::array<QGroupBox*, 15> frm{}; // fields 2 to 4 share frame 3
        QList<QLineEdit*> dat;
        OptionGroup* movi = nullptr;
        QPushButton* ok = nullptr;
        QPushButton* nok = nullptr;
        QToolButton* cuit = nullptr;
    };
    void build(Panel& p, QWidget* page, const QString& frameName, const QString& prefix, int cuitIndex);
    Panel& panel(Tab tab) { return tab == Valores ? valo_ : vaco_; }
    const Panel& panel(Tab tab) const { return tab == Valores ? valo_ : vaco_; }

    void focusType(Panel& p);
    void Valo_bus(Panel& p, int index);
    void Valo_foc(Panel& p, int index);
    void Valo_ing(Panel& p, int index);
    void Tval_ing(Panel& p);
    void Nume_ing(Panel& p);
    void Cuit_cns(const Panel& p);
    void Valo_acc_impo_Click();
    void Ver_valo(const Panel& p);
    void Pega_xls();

    Panel valo_;
    Panel vaco_;
    QToolButton* Valo_acc_impo = nullptr;
    QLineEdit* Tipo_trb_mval = nullptr;
    bool searching_ = false;
    bool pasting_ = false;
};

} // namespace velmor
