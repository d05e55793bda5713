#pragma once

#include "framework/form.h"

#include <QDateTime>

class QGroupBox;
class QLabel;
class QLineEdit;
class QTextEdit;
class QToolBar;
class QTreeWidget;

namespace velmor {

class OptionGroup;

// The composition of internal messages: a subject, a rich-text detail, the users and work
// groups it goes to (or the one recipient of a reply), delivery at once or deferred, expiry,
// priority and return notice. Confirming writes one message per ticked recipient; the server
// gives a group's message to every user of the group.
class FrmMENS final : public Form {
    Q_OBJECT
public:
    FrmMENS();

    // A recipient: a key in Usua_trb or a ticked row of the list.
    bool Dest_ctr() const;
    // Grab_mns: confirms the current action; true when the messages were written.
    bool Grab_mns() { return Conf_abm(); }
    // The message is about a record: the area and the record's key it carries.
    void about(const QString& area, const QString& record);
    // A reply: the subject and the one recipient preset, without the distribution list.
    void replyTo(const QString& subject, const QString& recipient);

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    QStringList confirmedActions() const override;
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    QLineEdit* Nomb_trb; // its Tag: a fixed subject preset
    QGroupBox* Deta_frm;
    QToolBar* Deta_bar;
    QGroupBox* Dist_frm;
    QTreeWidget* Usua_lvw;
    QLineEdit* Usua_trb; // its Tag: the one recipient preset
    QCheckBox* Avis_trb;
    OptionGroup* Prio_frm;
    OptionGroup* Envi_frm;
    QGroupBox* Fech_frm;
    QLineEdit* Fech_trb;
    QLineEdit* Hora_trb;
    QLineEdit* Fech_trb_cadu;
    QLineEdit* Hora_trb_cadu;
    QGroupBox* Para_frm;
    QLabel* Area_fij;
    QLabel* Regi_fij;

    void Usua_lle();
    void subjectLeft();
    void delivery();
    static QDateTime dateOf(const QLineEdit* date, const QLineEdit* time);
    QTextEdit* deta_;          // Deta_trb, named as the work-log hook is; its Tag: a preset detail
    bool detailFocus_ = false; // a fixed subject moved the focus to the detail already
};

} // namespace velmor
