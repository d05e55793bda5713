#pragma once

// The "Características" frame of the entity and article forms: a tab per characteristic of the
// area, a strip of its options under it, and the free text of the option selected. An option is
// chosen exactly when a text has been typed for it; the save writes those.
#include "documents/logic/characteristics.h"
#include "documents/recordsection.h"

#include <QList>
#include <QObject>
#include <QString>

class QGroupBox;
class QLineEdit;
class QTabBar;
class QVBoxLayout;
class QWidget;

namespace velmor::documents {

class CharacteristicsTabs final : public QObject, public RecordSection {
    Q_OBJECT

public:
    CharacteristicsTabs(QWidget* parent, CharacteristicArea area);

    // What an option tab carries (its tab data): the option's key followed by "#", the text
    // typed for it, and "Notas" when it was loaded as chosen.
    static QString optionKey(const QTabBar* strip, int tab);
    static QString optionTag(const QTabBar* strip, int tab);
    static QString optionImage(const QTabBar* strip, int tab);

    QGroupBox* Cara_frm;
    QTabBar* Cara_tab;
    QList<QTabBar*> Scar_tab; // element 0 is the designed one; element n holds characteristic n
    QLineEdit* Cara_trb;

    // Builds the tabs from a statement of the characteristics' columns (orden, cara_car,
    // nomb_car, scar_rgt, nomb_cas, deta_car), discarding the strips built before.
    void Cara_crg(const QString& sql);
    void Cara_tab_Click();
    void Scar_tab_Click(int index);
    void Cara_trb_Change();
    // Writes the chosen options of the record, after removing the ones it had.
    bool Cara_grb(int key) const;
    // Before the save: the house message for the first chosen option whose text is longer than
    // `width`, with that option shown and the text box on it; "" when every text fits.
    QString Cara_ref(int width) const;
    // Cara_ref for the column of the section's own area, told.
    QString Cara_chk() const;

    void loadRecord(const RecordContext& context) override;
    void clearRecord() override;
    void setEditable(bool editable) override;
    QString checkRecord(const RecordContext& context) const override;
    bool saveRecord(const RecordContext& context) override;

private:
    static void setOption(QTabBar* strip, int tab, const QString& key, const QString& tag, const QString& image);

    CharacteristicArea area_;
    QVBoxLayout* strips_;
};

} // namespace velmor::documents
