#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>

class QDate;
class QDateEdit;
class QEvent;
class QGroupBox;
class QLabel;
class QObject;
class QToolBar;
class QTreeWidget;

namespace velmor {

class Form;
class OptionGroup;

// The frames every query form opens with: the hidden mode label Area_fij in Para_frm, which the
// menu code writes, and the flat frame Parametros of the query's choices, disabled while a query
// runs (so that the form refuses to close meanwhile).
struct QueryFrames {
    QLabel* Area_fij;
    QGroupBox* Parametros;
};
QueryFrames Arma_prm(Form* form);

// F5 pressed with no Shift, Ctrl or Alt on the form or the control that has its keyboard: the key
// that runs the form's query before the common keys see it.
bool Tecl_act(Form* form, QObject* watched, QEvent* e);

// The caption of a mode: the text, the environment's name between parentheses.
QString Capt_mod(const QString& caption);
// A caption with words added to its text: the environment's name stays at its end.
QString Capt_add(const QString& caption, const QString& words);

// A query's period in its frame: the rows "Desde :" Fini_trb and "Hasta :" Ffin_trb, their
// captions the labels Peri_lbl_desd and Peri_lbl_hast (a mode may recaption them).
struct Period {
    QDateEdit* from;
    QDateEdit* to;
    QLabel* fromLabel;
    QLabel* toLabel;
};
Period Peri_add(Form* form, QGroupBox* frame);

// A period's two dates, each kept as typed when it is left. A start past the end is told when the
// query runs (Cons_eje) or the form confirms over them (Peri_val), and nothing is run.
void Peri_ord(QDateEdit* from, QDateEdit* to);
// True when every period of Peri_ord in `within` that is in view starts no later than it ends;
// otherwise it is told ("La Fecha Desde es Posterior a la Fecha Hasta !!"), its start takes the
// focus, and false.
bool Peri_val(QWidget* within);

// A query's run: its choices and its bar are disabled and the activity window shown while `run`
// reads and fills the result. A choice of `parametros` whose own rows could not be read (marked
// by Filt_ile) refuses the run with its message: the query would read what the choice hides. A box
// refused or a period out of order is told and nothing runs either (false).
bool Cons_eje(QGroupBox* parametros, QToolBar* bar, const std::function<void()>& run);

// Marks a query's choice as unread, with what the user is told when a query is asked of it; an
// empty text clears the mark.
void Filt_ile(QWidget* choice, const QString& why);

// The bar's words that send the result out (preview, print, save, publish, mail).
bool isOutput(const QString& word);
// An output word chosen: the action marked and written to the work log; true when the user chose
// where the result goes.
bool Sali_cns(Form* form, const QString& word);
// The export of a query's `rows`: the bar locked and the progress counted meanwhile; when `open`
// opens the workbook, `fill` writes into it and the workbook goes out through its macro.
void Expo_cns(QToolBar* bar, int rows, const std::function<bool()>& open, const std::function<void()>& fill);

// An authorisation queue: the state Esta_trb (pending, the default, or all) with the period all
// shows, over the list of requests with the queue's words (refresh, see the voucher, authorise,
// outputs; a click hands its word to `command`). The list takes its `columns` and `icons`, the
// form as its event filter, and a double click runs `open`; the period starts on `today`.
struct AuthQueue {
    QGroupBox* Parametros;
    OptionGroup* Esta_trb;
    QGroupBox* Peri_frm;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    QToolBar* Anal_bar;
    QTreeWidget* Anal_lvw;
};
AuthQueue Arma_aut(Form* form, const QString& columns, const QVariantMap& icons,
                   const std::function<void(const QString&)>& command, const std::function<void()>& open,
                   const QDate& today);

} // namespace velmor
