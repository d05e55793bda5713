#pragma once

// The side tabs the entity and article forms share: admitted users (entities only), related
// reports, classification profiles and notes. The loaders work on the controls they are given,
// so that every form with the tab calls the same ones.
#include "documents/recordsection.h"

#include <QList>
#include <QObject>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QTreeWidget;
class QWidget;

namespace velmor {
class AdmittedUsers;
class NotesPanel;
} // namespace velmor

namespace velmor::documents {

// Whose tabs: an entity's (key enti_rgt, notes area "ENT") or an article's ("ART").
enum class RecordKind { Entity, Article };

// The reports of the type the logged-in user may run, in `list`; the frame shown only when
// there is one.
void Info_crg_enti(QGroupBox* frame, QTreeWidget* list, const QString& entityType);
void Info_crg_arti(QGroupBox* frame, QTreeWidget* list, const QString& articleType);
// Runs a special report for a record (0 for no record of that kind). Until the special reports
// are part of the build it only says so, unless a runner is installed.
using ReportRunner = std::function<void(const QString& report, int article, int entity, int document)>;
void setReportRunner(ReportRunner runner);
void Info_eje(const QString& report, int article, int entity, int document);

// One label and combo pair per profile of the type, from the hidden templates at index 0,
// stacked from 210 twips at 315 twips each; the entity version grows its frame by as much and
// shows it only when the type has profiles. They only add pairs.
void Perf_crg_enti(QGroupBox* frame, QList<QLabel*>& labels, QList<QComboBox*>& combos, const QString& entityType,
                   const QString& orientation);
void Perf_crg_arti(QList<QLabel*>& labels, QList<QComboBox*>& combos, const QString& articleType);

// "Usuarios Admitidos" of an entity: "Restringido" and the users and groups admitted, each with
// "Cmp." (may use it in documents) and "Cte." (may see its current account).
class RecordUsers final : public QObject, public RecordSection {
    Q_OBJECT
public:
    explicit RecordUsers(QWidget* parent);

    QGroupBox* Rest_frm;
    QCheckBox* Rest_trb() const;
    QTreeWidget* Rest_lvw() const;

    void loadRecord(const RecordContext& context) override;
    void clearRecord() override;
    void setEditable(bool editable) override;
    bool saveRecord(const RecordContext& context) override;

private:
    AdmittedUsers* users_;
    int key_ = 0;
};

// "Informes Relacionados": the reports of the record's type, run for the record by a double click
// or Enter.
class RecordReports final : public QObject, public RecordSection {
    Q_OBJECT
public:
    RecordReports(QWidget* parent, RecordKind kind);

    QGroupBox* Info_frm;
    QTreeWidget* Info_lvw;

    // The type's reports (the entity forms on their type set-up, the article form on each type).
    void Info_crg(const QString& type);
    void Info_ver();

    void loadRecord(const RecordContext& context) override;
    void clearRecord() override;
    void setEditable(bool editable) override;
    bool saveRecord(const RecordContext& context) override;

private:
    RecordKind kind_;
    int key_ = 0;
};

// "Perfiles": one combo per profile of the type, in which the record's category is chosen.
class RecordProfiles final : public QObject, public RecordSection {
    Q_OBJECT
public:
    RecordProfiles(QWidget* parent, RecordKind kind);

    QGroupBox* Perf_frm;
    QList<QLabel*> Perf_lbl;
    QList<QComboBox*> Perf_cbx;

    // Builds the pairs of the type, once per form.
    void Perf_crg(const QString& type);

    void loadRecord(const RecordContext& context) override;
    void clearRecord() override;
    void setEditable(bool editable) override;
    bool saveRecord(const RecordContext& context) override;

private:
    RecordKind kind_;
};

// "Mensajería": the record's notes; closed while the record is new.
class RecordNotes final : public QObject, public RecordSection {
    Q_OBJECT
public:
    RecordNotes(QWidget* parent, RecordKind kind);

    QGroupBox* Mens_frm;
    NotesPanel* notes;

    void loadRecord(const RecordContext& context) override;
    void clearRecord() override;
    void setEditable(bool editable) override;
    bool saveRecord(const RecordContext& context) override;

private:
    int key_ = 0;
};

} // namespace velmor::documents
