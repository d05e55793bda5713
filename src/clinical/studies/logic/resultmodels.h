#pragma once

// Result models: a named, ordered list of parameters against which the results of a study
// request are stored one value per parameter (ESTUDIOS_RESU, keyed by the parameter's code).
// Saving a model renumbers its parameters by position and carries the stored results along.
#include <QList>
#include <QString>

namespace velmor {

// One row of the parameter grid of a model.
struct ModelParameter {
    QString loaded;          // para_mrp as read; "" for a row added on screen
    QString name;            // nomb_mrp
    QString type;            // tipo_mrp, carried as stored
    QString order;           // the order as typed
    bool hasResults = false; // results are stored under the loaded code
};

// A model holds at most this many positions: a parked code keeps three digits of its code.
inline constexpr int MaxParameters = 999;

// The parameters of a model in code order, each marked when results are stored under its code
// (results under a code no parameter has mark nothing).
QList<ModelParameter> Mres_par(const QString& model);

// The parked code of a parameter: "X" and its last three characters ("0012" parks as "X012").
QString Park_cod(const QString& code);

// The value an order text stands for: the number it reads as, whole; 0 when it reads as none.
int Orde_val(const QString& typed);

// The rows as the save numbers them: sorted by their order value, rows of one value keeping
// their grid sequence. An empty or unreadable order counts as 0, the value it is stored with.
QList<ModelParameter> Orde_par(const QList<ModelParameter>& rows);

// Why the rows cannot be saved ("" when they can): an order outside the range of the column, or a
// named parameter beyond the last position a model holds.
QString Mres_ref(const QList<ModelParameter>& rows);

// Inside the save lock: rewrites the model's parameters from the grid rows (in grid order; they
// are sorted here), each named row coded by its sorted position ("0001" ...), and moves every
// stored result of a kept parameter to its new code. Results of a parameter removed on screen
// stay parked ("X" and three digits); parked results are never taken back by a later parameter.
// False when a statement failed.
bool Mres_grb(const QString& model, const QList<ModelParameter>& rows);

} // namespace velmor
