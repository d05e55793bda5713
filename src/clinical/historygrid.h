#pragma once

// The history's two displays of a calling form: the grid Hist_hoj and the rich-text box
// Hist_trb, filled from what the builder assembled.
#include "clinical/history/logic/history.h"

class QTableWidget;
class QTextEdit;

namespace velmor {

// Lays the grid out afresh and fills it with the rows; full mode replaces the box's content with
// the document, attentions-only mode appends its text to the box's plain text.
void Hist_mos(const HistoryResult& history, bool full, QTableWidget* grid, QTextEdit* text);

// Armahist on a form's displays: builds the request's history (busy pointer meanwhile) and shows it.
void Armahist(const HistoryRequest& request, QTableWidget* grid, QTextEdit* text);

} // namespace velmor
