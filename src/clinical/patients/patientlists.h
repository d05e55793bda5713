#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QTreeWidget;

namespace velmor {

// The patient card's lists: the episodes (Epis_lvw, with an empty last row for a new one), the
// eight profile rows (Atri_lbl(i), Atri_cbx(i)) and the statistical values (Info_lvw), each typed
// into and saved by its own rules. The card gives the frames; the lists are built into them.
class PatientLists final : public QObject {
    Q_OBJECT
public:
    PatientLists(QGroupBox* episodes, QGroupBox* profiles, QGroupBox* statistics);

    // Shows the lists of the patient of that number (none found: the empty episode row, every
    // profile on "<NINGUNA>" and the parameters without values).
    void load(const QString& number);
    // Inside the card's save lock: the new episodes, the profiles and the values of the patient
    // of that key. False when a statement failed.
    bool save(int patient);

    // The profile combos that take the keyboard in the card's tab order.
    QList<QWidget*> tabOrder() const;

    QTreeWidget* Epis_lvw = nullptr;
    QTreeWidget* Info_lvw = nullptr;
    QList<QLabel*> Atri_lbl;    // rows 1 to 8 at 0 to 7
    QList<QComboBox*> Atri_cbx; // rows 1 to 8 at 0 to 7

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Atri_arm();
    void Epis_lee(const QString& number);
    void Atri_lee(const QString& number);
    void Info_lee(const QString& number);
    bool Epis_grb(int patient) const;
    bool Atri_grb(int patient) const;
    bool Info_grb(int patient) const;
};

} // namespace velmor
