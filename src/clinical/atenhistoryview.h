#pragma once

#include <QObject>
#include <QString>

class QComboBox;
class QTableWidget;
class QTextEdit;
class QToolBar;

namespace velmor {

class Form;

// The two views of an attention's history tab, the rich text Hist_trb ("Word") and the grid
// Hist_hoj ("Excel"), and the words of its bar Hist_bar: "Word" switches the views, "Imprimir",
// "Guardar" and "Enviar" send the grid through the template "FrmHIST" (none without a form),
// "Ver" opens the attention, study request, prescription, admission or discharge of the grid's
// current row.
class AtenHistoryView final : public QObject {
    Q_OBJECT
public:
    // The bar's buttons are found by their words.
    AtenHistoryView(Form* form, QTextEdit* Hist_trb, QTableWidget* Hist_hoj, QToolBar* Hist_bar, QComboBox* Paci_cbx);

    void Acci_his(const QString& word);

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
    QComboBox* Paci_cbx;
};

} // namespace velmor
