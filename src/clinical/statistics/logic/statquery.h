#pragma once

// The statistical query of patients: the patients with at least one attention, narrowed by their
// diagnosis, by a text of their attentions' clinical texts and by the values their attentions
// recorded for the history's statistical parameters. Every value the user gives travels bound.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace velmor {

// A filter value of a statistical parameter as the filter grid keeps it.
struct StatValue {
    QString code;  // esta_ehc
    QString kind;  // tipo_ehc
    QString value; // the text, or the chosen options' codes each between double quotes, by commas
};

struct StatFilter {
    QString diagnosis = {}; // diag_rgt of the diagnosis chosen; "" for every one
    QString text = {};      // contained in an attention's clinical text; "" for none
    // In the grid's order; an empty value, and values of numbers, dates and coded tables, do not
    // narrow the list.
    QList<StatValue> values = {};
};

// One patient listed.
struct StatPatient {
    QString key;        // paci_rgt
    QString code;       // paci_pac
    QString name;       // nomb_pac
    int age = 0;        // in whole years at the reference day; 0 without a birth date
    QString sex;        // "Mas." or "Fem."
    QString civil;      // esta_pad
    QString occupation; // ocup_pad
    QString firstVisit; // fech_pad_cons as dd/mm/yyyy
    QString diagnosis;  // nomb_dia
};

// The statement and its bound values.
struct StatStatement {
    QString sql;
    QList<QVariant> params;
};
StatStatement Cons_sql(const StatFilter& filter);

// The patients of the filter by name, their ages at `today`. A failed read (told by the SQL
// layer) gives none.
QList<StatPatient> Cons_std(const StatFilter& filter, const QDate& today);

} // namespace velmor
