#pragma once

#include "framework/form.h"

#include <QList>

#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolBar;

namespace velmor {

// What sets one practice-list screen apart from another: whose list it keeps, where the rows
// are stored and which extras it shows.
struct PracticeListShape {
    // The owner's choice in the key frame (Obra_cho, Pres_cho); `chosen` reloads the list.
    std::function<QComboBox*(Form* form, std::function<void()> chosen)> choice;
    bool numericOwner = false; // the owner is a record key (Codn_cbx), else a code (Cods_cbx)
    QString table;             // the list's rows: "OBRASOCI_PRAC"
    QString owner;             // their owner column
    QString sequence;          // the position in the list, 1..n
    QString practice;          // the practice's code
    QString amount;            // the owner's amount for the practice; "" when the list keeps none
    QString details;           // the caption of the data frame
    QString format;            // the grid's FormatString
    bool workbook = false;     // the spreadsheet export and import buttons
    bool pictures = false;     // the panels' buttons show pictures in place of captions
    QString assistOk;          // the names of the range panel's buttons
    QString assistCancel;
};

// A list of practices kept for one owner (a coverage, a provider): the owner chosen in a combo,
// the list edited one practice at a time or by a range of codes, and rewritten whole on saving.
class PracticeList : public Form {
    Q_OBJECT
public:
    PracticeList(const QString& name, const QString& title, PracticeListShape shape);

    // The owner's combo (Obra_cbx, Pres_cbx).
    QComboBox* ownerCombo() const { return owner_; }

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    QStringList confirmedActions() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QToolBar* Prac_bar;
    QTableWidget* Prac_hoj;
    QGroupBox* Prac_act;
    QList<QLineEdit*> Prac_dat;
    QPushButton* Prac_acc_ok;
    QPushButton* Prac_acc_nok;
    QGroupBox* Asis_act;
    QList<QLineEdit*> Asis_dat;
    QPushButton* Asis_acc_ok;
    QPushButton* Asis_acc_nok;

    QString ownerLiteral() const;
    // Each row's practice and amount as the grid shows them.
    QStringList rows() const;
    QString storedSql() const;
    void Owne_sel();
    void Prac_cmd(const QString& tag);
    void Prac_lee();
    void Impo_lee();
    void Prac_ok();
    void Prac_nok();
    void Asis_ok();
    void Asis_nok();
    void Prac_ver();
    void fill(const QString& sql);

    PracticeListShape shape_;
    QComboBox* owner_;
    QStringList loaded_; // the rows as the owner's list was loaded
};

} // namespace velmor
