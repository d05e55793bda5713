#pragma once

// The result parameters of a practice, edited on a tab of the practice card: the parameter list,
// the value lists of all parameters in one grid, and the boxes of the selected parameter under
// a strip of six tabs. The card reads them in its read of a code and writes them in its save.
#include "masters/logic/practiceparameters.h"

#include <QObject>
#include <QString>

#include <array>

class QGroupBox;
class QLineEdit;
class QTabBar;
class QTableWidget;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmor {

class Form;
class Sheet;

class PracticeParameters final : public QObject {
    Q_OBJECT

public:
    // Builds the controls as children of `tab` (the card's tab "Determinaciones").
    PracticeParameters(Form& form, QWidget* tab);

    QTreeWidget* Dete_lvw;
    QGroupBox* Text_frm;
    QTabBar* Textos;
    QGroupBox* Gene_frm;
    QLineEdit* Abre_trb;
    QLineEdit* Oexh_trb;
    QTableWidget* Abre_hoj;
    QGroupBox* Vnor_frm;
    // The text boxes by the list column they edit: Text_trb(6) to Text_trb(11).
    QTextEdit* Text_trb(int index) const;

    // Why the edited lists cannot be saved ("" when they can); asked before the card's save.
    QString refusal() const;
    // The practice's parameters and values, whether or not the practice exists.
    void load(const QString& practiceCode);
    // Rewrites the practice's parameters, then its values, inside the card's save; false when a
    // statement failed. New parameters keep the numbers they were given.
    bool save(const QString& practiceCode);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QList<ResultParameter> parameters() const;
    QList<ParameterValue> values() const;
    void addItem(const ResultParameter& p);
    void showParameter(QTreeWidgetItem* item, bool filterValues);
    void copyToItem(int column, const QString& text);
    int selectedPosition() const;

    Sheet* sheet_;
    std::array<QTextEdit*, 6> texts_{};
    QList<QWidget*> parts_;
    bool showing_ = false; // the boxes are being filled: nothing is copied back
};

} // namespace velmor
