#pragma once

// The frames and keys of a query form are the framework's; the bed queries add their type combo.
#include "framework/queryframes.h"

#include <QString>

#include <functional>

class QComboBox;
class QGroupBox;
class QPushButton;
class QTextEdit;
class QWidget;

namespace velmor {

// Fills the bed-type combo: the types not cancelled, by name, their keys as codes, none chosen.
void Llen_tpl(QComboBox* combo);

// The hidden frame "Novedades" where a row's news is written: the rich text box Nove_trb over the
// buttons Nove_acc(0) (`confirm`) and Nove_acc(1) (`close`), whose clicks hand their index to `click`.
struct NewsFrame {
    QGroupBox* Nove_frm;
    QTextEdit* Nove_trb;
    QPushButton* Nove_acc0;
    QPushButton* Nove_acc1;
};
NewsFrame Arma_nov(QWidget* parent, const QString& confirm, const QString& close,
                   const std::function<void(int)>& click);

} // namespace velmor
