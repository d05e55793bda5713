#pragma once

#include <QString>
#include <QTableWidget>

namespace velmor {

// The control overrides grid `Obje_hoj`: one row per control of a live form (and "ME" for the
// form itself) with its current caption, visibility, enabling, tab order, geometry in twips and
// grid format. A cell in bold is an override of the chosen user or work group; the save stores
// exactly the bold cells that are not empty as PROCESOS_OBJE rows, the row format that
// applyLayout reads when the form opens.
class ObjectGrid : public QTableWidget {
    Q_OBJECT
public:
    // Grid columns, counted from 0.
    enum Column {
        Key = 0,
        Index,
        Object,
        Type,
        Container,
        Caption,
        Visible,
        Enabled,
        TabStop,
        TabIndex,
        Left,
        Top,
        Width,
        Height,
        FormatString,
        FirstEditable = Caption,
        LastEditable = FormatString
    };

    explicit ObjectGrid(QWidget* parent = nullptr);

    // Rebuilds the grid from the form's controls and the stored overrides of the process for
    // the code (an SQL literal; "Null" reads none).
    void fill(QWidget* form, const QString& process, const QString& codeLiteral);

    bool isOverride(int row, int column) const;
    void setOverride(int row, int column, bool on);

    // Whether any marked cell holds a value to store.
    bool hasOverrides() const;
    // Why the marked values cannot be stored (a name, caption, format or number that does not
    // fit its column); "" when they can.
    QString unfit() const;
    // The save steps: the chosen code's rows of the process go, then one row per object with
    // marked cells is written. False when a statement failed.
    static bool deleteStored(const QString& process, const QString& codeLiteral);
    bool writeOverrides(const QString& process, const QString& codeLiteral) const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void addRow(const QStringList& cells);
    QString text(int row, int column) const;
    void setText(int row, int column, const QString& text);
};

} // namespace velmor
