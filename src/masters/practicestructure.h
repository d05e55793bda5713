#pragma once

// The structure of a practice, on a tab of the practice card: the practices it is composed of
// and the charges it generates, each a typed-into grid read and written with the card.
#include <QObject>
#include <QString>

class QKeyEvent;
class QTableWidget;
class QWidget;

namespace velmor {

class Decimal;
class Form;
class Sheet;

class PracticeStructure final : public QObject {
public:
    // Builds both grids on `tab`, which already lies inside the form.
    PracticeStructure(Form& form, QWidget* tab);

    QTableWidget* Estr_hoj; // components: code, a column of no use, name
    QTableWidget* Carg_hoj; // charges: code, name, quantity

    // Why the grids cannot be saved as they stand ("" when they can).
    QString refusal() const;
    // Both grids from the stored rows of the practice, followed by free rows.
    void load(const QString& practiceCode);
    // Rewrites the practice's rows from the complete rows of the grids, inside the card's save.
    // False when a statement failed.
    bool save(const QString& practiceCode);

private:
    void Estr_lee(int row, int column);
    void Carg_lee(int row, int column);
    bool Estr_tec(QKeyEvent* k);
    bool Carg_tec(QKeyEvent* k);
    Decimal quantity(int row) const;

    Sheet* parts_;
    Sheet* charges_;
    QString loaded_; // the practice the grids were read for
};

} // namespace velmor
