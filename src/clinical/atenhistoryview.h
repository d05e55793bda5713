#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QComboBox;
class QTableWidget;
class QTextEdit;
class QToolBar;
class QWidget;

namespace velmor {

class Form;

// How a history view writes its grid into the template "FrmHIST", and which events it opens.
struct HistorySheet {
    bool keepLineBreaks = false; // the description as built, its line breaks included
    bool runMacro = false;       // the template's macro step after the rows
    bool markOutput = false;     // the output's word stays marked on the form's bar afterwards
    // The letters of the events "Ver" opens: attentions, study requests and prescriptions, and
    // for the history browser admissions ("I") and discharges ("L") too.
    QString opens = QStringLiteral("AER");
};

// The two views of a history tab (the attention's, the study request's, the history browser's),
// the rich text Hist_trb ("Word") and the grid Hist_hoj ("Excel"), and the words of its bar
// Hist_bar: "Word" switches the views, "Imprimir", "Guardar" and "Enviar" send the grid through
// the template "FrmHIST" (none without a form), "Ver" opens the event of the grid's current row
// when it is of a kind the view opens.
class AtenHistoryView final : public QObject {
    Q_OBJECT
public:
    // The bar's buttons are found by their words; the patient's name heads the sheet.
    AtenHistoryView(Form* form, QTextEdit* Hist_trb, QTableWidget* Hist_hoj, QToolBar* Hist_bar,
                    std::function<QString()> patientName, HistorySheet sheet = {});
    // The name is the patient combo's text.
    AtenHistoryView(Form* form, QTextEdit* Hist_trb, QTableWidget* Hist_hoj, QToolBar* Hist_bar, QComboBox* Paci_cbx);

    void Acci_his(const QString& word);
    // The bar every history tab shows, "Hist_bar": "Ver", "Word", then the outputs.
    static QToolBar* Hist_bar_new(QWidget* parent, const std::function<void(const QString& word)>& run);

    // Where "Enviar" mails the history: the user's name at the workstation's mail domain (setting
    // "Correo/Dominio", with no value of its own); empty while no domain is set.
    static QString mailAddress();

private:
    void switchView();
    void output(const QString& word);
    void fill();
    void open();

    Form* form;
    QTextEdit* Hist_trb;
    QTableWidget* Hist_hoj;
    QToolBar* Hist_bar;
    std::function<QString()> patientName;
    HistorySheet sheet;
};

} // namespace velmor
