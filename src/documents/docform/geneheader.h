#pragma once

// The document form's header steps: the entity, the document type, the point of issue and the
// number, each run when its field is left; the proposals made when a key field is entered; the
// "+" key look-ups of the key fields; and the load of a saved document into every tab.
#include "documents/docform/documentsection.h"
#include "documents/docform/logic/documentheader.h"

#include <QPointer>
#include <QSet>

class QWidget;

namespace velmor {

class GeneHeader final : public DocumentSection {
    Q_OBJECT
public:
    explicit GeneHeader(FrmGENE& form);

    // The key of the saved document shown, 0 for a new one.
    int documentKey() const { return key_; }
    // The journal entry of the saved document shown, 0 for none.
    int entryKey() const { return saved_.entry; }

    void areaConfigured() override;
    void clearDocument() override;

public slots:
    // The four steps, in the order the automatic "Nuevo" runs them; the area configuration calls
    // them by name as well.
    void Enti_crg();
    void Tcom_crg();
    void Emis_crg();
    void Comp_crg();
    // A new entity of the header's type in its master form.
    void Enti_acc_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    template <class W = QWidget>
    W* find(const QString& name) const;
    // Watches the key fields the form holds now (again when more of them appear).
    void hook();
    void entered(QWidget* field);
    void left(QWidget* field);
    void lookups();
    // The number step's branches.
    void newDocument();
    // The chosen type's settings into the form, whichever road chose the type.
    void Tcom_apl();
    bool loadSaved(const QString& branch, const QString& code);
    void commonTail();
    bool numberValid();

    QSet<QObject*> hooked_;
    int key_ = 0;
    docheader::SavedHeader saved_;
    // The type whose settings the form holds, empty when none was applied.
    QString applied_;
    // The key parts but the number (branch, type, point, entity) of the new document the form
    // was set up for: another number for it keeps what the user typed.
    QString fresh_;
};

} // namespace velmor
