#pragma once

// The document form's section that confirms a document: the pre-save control, the save inside
// the lock with every part and the companion document, and the output after it.
#include "documents/docform/documentsection.h"
#include "documents/docform/logic/documentaccept.h"
#include "framework/widgetkind.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QTabBar>

#include <functional>
#include <memory>
#include <optional>

namespace velmor {

// The output the accept hands the saved document to after the lock: the type's print (Comp_imp)
// unless another is set.
struct AcceptHooks {
    // Prints, previews or sends the saved document after the lock (action, key, type, related key).
    std::function<void(FrmGENE& form, const QString& action, int key, int typeKey, int relatedKey)> Comp_imp;
    // Inside the lock, after the document's own statements: what a later folder's records owe to
    // the saved document (the liquidations an invoice bills). False undoes the save, told by
    // `refusal` when set.
    std::function<bool(FrmGENE& form, const QString& action, int key, QString& refusal)> Grab_rel;
};
AcceptHooks& acceptHooks();

class FormSnapshot;

// The form's named controls while a confirmation runs, found among the names its walk took once:
// its steps reach many of them by name, and each search walked the whole form again.
class NamedControls {
public:
    explicit NamedControls(const QWidget& form);
    // As form.findChild<T*>(name).
    template <typename T>
    T* find(const QString& name) const
    {
        const qsizetype at = indexOf(name);
        // A name two controls share: the search decides.
        return at == Shared ? form_.findChild<T*>(name) : at < 0 ? nullptr : qobject_cast<T*>(walked_.at(at).widget);
    }
    // The characteristics' option strips, in the form's order.
    const QList<QPointer<QTabBar>>& strips() const { return strips_; }

private:
    static constexpr qsizetype Shared = -2;
    // Where the walk holds the one control of that name: -1 for none, Shared for more than one.
    qsizetype indexOf(const QString& name) const;
    const QWidget& form_;
    QList<QPointer<QTabBar>> strips_;
    // The walk the names are indexed from: taken again when the form's widgets change.
    mutable QList<WalkedWidget> walked_;
    mutable QHash<QStringView, qsizetype> byName_;
};

class GeneAccept final : public DocumentSection {
    Q_OBJECT
public:
    explicit GeneAccept(FrmGENE& form);
    ~GeneAccept() override;

    // Step 1 of a confirmation: the entry panels that hold nothing are closed.
    void closeEmptyPanels();
    // The header is complete for a new or opened document.
    bool headerComplete();
    // The pre-save control, with the refusal's closing message.
    bool control(const QString& action);
    // The save's statements inside the lock; false undoes them.
    bool save(const QString& action);
    // The work-log detail of the confirmed action.
    QString logDetail() const;
    // What the output after the lock needs, and the refusal told when the save was undone.
    int key = 0;
    int typeKey = 0;
    QString relatedCode;
    QString refusal;
    // Set while a confirmation runs: a second one is refused.
    bool busy = false;
    // The number shown before one was drawn (given back to the box when the save is undone).
    QString shownNumber;
    bool drawn = false;
    // The number kept when the one proposed was taken meanwhile by another workstation and the
    // save drew the next one ("" when the proposed one was kept): told once the save commits.
    QString redrawn;
    // What the companion's preparation changed on the form, while the save may still be undone.
    std::unique_ptr<FormSnapshot> snapshot;
    // The document as the control passed it: the lock's steps take it and save that one, not a
    // fresh read.
    std::optional<DocumentView> checked;
    // The form's controls while a confirmation runs.
    std::optional<NamedControls> named;
    // A control of the form by name: from `named` while a confirmation runs.
    template <typename T>
    T* find(const QString& name) const;

private:
    // What one save carries from step to step.
    struct Saving;
    // The steps of the save inside the lock, in their order (see save).
    bool reopened(Saving& s);
    bool headerWritten(Saving& s);
    bool newHeaderWritten(Saving& s);
    bool stillExists(Saving& s);
    bool firstProcedureRun(Saving& s);
    bool actionDone(Saving& s);
    bool lastProcedureRun(Saving& s);
    bool relatedMade(Saving& s);
    bool refuse(const QString& text);
    bool applicationsStand(int documentKey);
    bool stands(const std::optional<QString>& why);
    // The companion or application document written: a new one, or `kept` again under its key.
    bool companion(docaccept::Related kind, DocumentView& view, const QString& userKey,
                   const docaccept::Companion* kept, int keptKey);
    QList<docaccept::Characteristic> characteristics() const;
};

} // namespace velmor
