#pragma once

#include "core/decimal.h"
#include "framework/bindings.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;

namespace velmor {

class Recordset;
class Sheet;

// The services study requests are addressed to: code, name, observations, the external mark,
// the sheet of the request template printed for them, the protocol template, the questions
// every request of the service answers, and the users who work in it and who authorise its
// requests.
class FrmSERV final : public Form {
    Q_OBJECT
public:
    FrmSERV();

protected:
    bool Grab_frm(const QString& action) override;

private:
    QLineEdit* Serv_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Obse_trb;
    QCheckBox* Exte_trb;
    QLineEdit* Hoja_trb;
    QLabel* Plnt_trb;
    QPushButton* Plnt_acc;
    QTableWidget* Requ_hoj;
    QTreeWidget* Usua_lvw;
    QTreeWidget* Auto_lvw;

    // A question of the grid: its row, its number ("" for a new one), text and order.
    struct Requirement {
        int row;
        QString number;
        QString question;
        Decimal order;
    };

    void Serv_lee(const Recordset* row);
    void Requ_lee(const QString& code);
    static void Usua_lee(QTreeWidget* list, const QString& table, const QString& column, const QString& code);
    QList<Requirement> Requ_lin() const;
    static QString Requ_ref(const QList<Requirement>& lines);
    bool Requ_grb(const QString& key, const QList<Requirement>& lines);
    static bool Usua_grb(const QTreeWidget* list, const QString& table, const QString& column, const QString& key);

    Record rec{QStringLiteral("SERVICIO_PRIN")};
    Sheet* requirements_;
};

} // namespace velmor
