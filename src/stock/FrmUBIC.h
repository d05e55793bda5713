#pragma once

#include "framework/bindings.h"

class QComboBox;
class QLineEdit;

namespace velmor {

// A location of a warehouse (ALMACENE_UBIC): its priority, dimensions and greatest weight.
class FrmUBIC final : public Form {
    Q_OBJECT
public:
    FrmUBIC();

protected:
    bool Vali_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;

private:
    void Ubic_lee(const Recordset* row);

    Record rec{QStringLiteral("ALMACENE_UBIC")};
    QComboBox* Alma_cbx;
    QLineEdit* Ubic_trb;
    QLineEdit* Prio_trb;
    QLineEdit* Dime_trb[3];
    QLineEdit* Peso_trb;
};

// The locations of one warehouse, each opened in its own FrmUBIC.
class FrmCUBI final : public Form {
    Q_OBJECT
public:
    FrmCUBI();

    void Cubi_lst();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool running() const override;

private:
    void Ubic_clk(const QString& word);

    QGroupBox* Parametros;
    QComboBox* Alma_cbx;
    QToolBar* Ubic_bar;
    QTreeWidget* Ubic_lvw;
};

} // namespace velmor
