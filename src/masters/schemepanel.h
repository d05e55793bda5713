#pragma once

// The weekly appointment scheme of a professional, on a tab of the card that hosts it: the grid
// of hours with the weekdays marked on it and its generator, or under free demand the grid of
// appointments per weekday.
#include "masters/logic/scheme.h"

#include <QList>
#include <QObject>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace velmor {

class Form;
class Sheet;

// What differs between the cards that keep a scheme: the frame's caption, the headings of the
// hour grid (Form_hoj), the generator's button and the weekdays' width.
struct SchemeLook {
    QString caption = QStringLiteral("Esquema de Horario de Atención");
    QString headings = QStringLiteral("<Hora    |^Dom.|^Lun.|^Mar.|^Mie.|^Jue.|^Vie.|^Sab.");
    QString button = QStringLiteral("Auto_trb");
    int dayTwips = 550;
};

class SchemePanel final : public QObject {
    Q_OBJECT
public:
    // The frames are built on `tab` (below what it holds); `freeDemand` switches between them
    // (without one, only the hour grid is shown).
    SchemePanel(Form& form, QWidget* tab, QCheckBox* freeDemand, const SchemeLook& look = {});

    QTableWidget *Hora_hoj, *Dias_hoj;
    QLineEdit *Hora_trb_inic, *Hora_trb_fina, *Inte_trb;
    QPushButton* Auto_trb;
    QGroupBox *Hora_frm, *Dias_frm, *Gene_frm;

    // Why the scheme cannot be saved ("" when it can); asked before the first statement.
    QString refusal() const;
    // Hora_hoj, Hora_trb_inic, Hora_trb_fina, Inte_trb, Auto_trb.
    QList<QWidget*> tabOrder() const;
    // Fills both grids with the scheme of the code (none for a new one).
    void load(const QString& professionalCode);
    // Shows the hour lines read by the card, with the blank rows below them.
    void setHours(const QList<HourLine>& lines);
    // Writes the professional's scheme from the grids, inside the caller's transaction (an
    // unchanged scheme is left as stored, see Esqu_grb). False when a statement failed.
    bool save(int professionalKey);

    // The mark of a weekday cell is kept in this role of the cell (its colour only shows it).
    static constexpr int MarkRole = Qt::UserRole + 30;
    // Whether the weekday (1..7) of the grid row (1 = first under the heading) is marked.
    bool marked(int row, int day) const;
    // What the grids hold, as written.
    SchemeGrids grids() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void setMark(int row, int day, bool on);
    void clearHour(int row);
    bool hourKey(int key, const QString& typed);
    void leaveHour(int row, int column);
    void generate();
    void addBlankRows();
    void showForm(bool freeDemand);

    Form& form_;
    QCheckBox* freeDemand_;
    Sheet* hours_;
    Sheet* days_;
    // An hour refused by the confirmation's own leaving of the cell: that confirmation stops.
    mutable bool refusedOnConfirm_ = false;
    bool moving_ = false; // the current cell of the hour grid is moving
};

} // namespace velmor
