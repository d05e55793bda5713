#pragma once

// The cells of the journal-entry form's grids, shared by the pieces of the form: the lines
// (Cuen_hoj), the related entries (Rela_hoj) and the rates (Pari_hoj).
#include "accounting/logic/entryproposals.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class QTableWidget;

namespace velmor::entrycells {

inline const QString RateMask = QStringLiteral("####0.000000");
// The blank lines a new entry offers.
constexpr int EmptyRows = 32;
// The searches of the lines' code columns: the account, then its centre.
inline const QStringList LineSearches = {QStringLiteral("CUEN"), QStringLiteral("CCNT")};

QString text(const QTableWidget* grid, int row, int column);
void put(QTableWidget* grid, int row, int column, const QString& value);
// Paints the cells of a line the user types into.
void paintEditable(QTableWidget* grid, int row);
// Appends a row of empty cells.
void addRow(QTableWidget* grid);
// A rate as the form shows it.
QString rate(const QVariant& value);
// Appends a line the form proposes: its account, its name and its amounts.
void addLine(QTableWidget* grid, const accounting::ProposedLine& line);

} // namespace velmor::entrycells
