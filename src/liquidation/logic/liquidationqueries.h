#pragma once

// The queries of the liquidation side: the coverage liquidations of a period, the charge lines
// pending liquidation, the liquidated charges of a year by month, a patient's charge lines, the
// liquidated amounts of a year by coverage and month, and the tariffings of a period. Each gives
// the rows of its list, every cell a text (cell 0 the row's own text).
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmor::liq {

struct QueryFilters {
    QString mode;      // "GEN", "CPL", "CLQ", "CRG", "LAO", "ARG", "ARD"
    QString kind = {}; // "PAC", "OBR", "PRF" (CPL, CLQ, CRG)
    QDate from = {}, to = {};
    QString year = {};
    QString patient = {};      // paci_pac
    int coverage = 0;          // obra_rgt; 0 for every coverage
    QString professional = {}; // prof_prf
    bool ambulatory = true, admitted = true;
    QString coverages = QStringLiteral("not ('')##nomb_obr##"), professionals = QStringLiteral("not ('')##nomb_prf##");
};

struct QueryRow {
    QStringList cells;
    QHash<int, QString> icons = {}; // column -> image key ("Ambulatorio", "Internacion", "3", "4")
    bool blue = false;              // ARD: the colour of every other tariffing
};

// The rows of the mode; nothing for a mode none of the seven names, or when the statement failed.
std::optional<QList<QueryRow>> Arma_cns(const QueryFilters& f);

} // namespace velmor::liq
