#pragma once

// The query of one area's documents without its window: the set-up an area gives the form, and
// for each view its one statement and the lines it makes of the rows (the documents with their
// totals line, their article lines, their values, or the due dates they applied).
#include "lookups/logic/branches.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmor::ccom {

inline const QString Articulos = QStringLiteral("&Artículos");
inline const QString Valores = QStringLiteral("&Valores");
inline const QString Comprobantes = QStringLiteral("&Comprobantes");

// What the area gives the form on its first activation: the caption of the second view and the
// entity types picked at first (empty: the design selection stays).
struct AreaSetup {
    QString second = Articulos;
    QString entityTypes;
};
// `defaultEntityType` is the area's tent_atc_habi, used by the requisitions' area only.
AreaSetup Area_cfg(const QString& area, const QString& defaultEntityType);
// Whether some document type of the area moves the current account.
bool Ccte_area(const QString& area);

enum class View { Documents, Articles, Values, Applications, None };
// The view of the options: the documents, or the second view its caption names.
View viewOf(bool documents, bool second, const QString& secondCaption);

// The filters of the form as the statement reads them.
struct QueryFilter {
    QString area;
    BranchScope branch; // the chosen branch, or those the combo offers
    QString point;      // "" for "<TODOS>"
    QString state;      // ecmp_rgt, "" for "<TODOS>"
    QString types = QStringLiteral("not ('')##tcom_tcm##");
    QString entityTypes = QStringLiteral("not ('')##nomb_ten##");
    QString entities = QStringLiteral("not ('')##nomb_ent##");
    QString articleTypes = QStringLiteral("not ('')##nomb_tar##");
    QString markets = QStringLiteral("not (0)##nomb_mer##");
    QDate from, to;
    QString timeFrom, timeTo;   // as typed, "" for none
    bool signedAmounts = false; // "Aplic. C.Cte."
    bool pending = false;       // "Pendientes"
    bool repeatHeader = false;  // "Rpt.Encab."
    QString userKey;
    QString quantityMask, priceMask;
};

// The column spec of a view.
QString Cols_spec(View view);
// The view's statement.
QString Cons_sql(View view, const QueryFilter& f);

// One line of the list: the document key, the visible cells from 1 on, and its marks.
struct QueryLine {
    QString key;
    QStringList cells;
    bool blue = false;       // grouped views: a line of every other document
    bool authorised = false; // documents view: the "Autorizado" icon in cell 9
    bool stated = false;     // documents view: the "Estado" icon in cell 10
};
// Cons_cmp without the window: the view's statement run and its lines built.
QList<QueryLine> Cons_cmp(View view, const QueryFilter& f);

} // namespace velmor::ccom
