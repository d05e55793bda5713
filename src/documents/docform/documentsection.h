#pragma once

// A part of the document form that builds and drives controls of its own (a tab's lists, entry
// panels and toolbars; the header steps; the accept procedure; the posting and printing). The
// form creates every section once, in a fixed order, right after its own frame; a section finds
// the controls of the others by name (`form().findChild<QLineEdit*>("Enti_trb")`), and another
// section itself, when it must, among the form's sections (`form().section<GeneArticles>()`).
#include <QObject>

namespace velmor {

class FrmGENE;

class DocumentSection : public QObject {
    Q_OBJECT
public:
    explicit DocumentSection(FrmGENE& form);
    FrmGENE& form() const { return form_; }

    // The area's configuration has just been applied to the form (its first activation).
    virtual void areaConfigured() {}
    // "Nuevo" chosen, or a confirmation ended: the section's rows and fields are emptied.
    virtual void clearDocument() {}
    // A saved document (its key `comp_rgt`) is being shown: the section fills its own rows.
    virtual void loadDocument(int key) { Q_UNUSED(key); }

private:
    FrmGENE& form_;
};

// The sections, each built by its own file, in the order the form creates them.
DocumentSection* Gene_head(FrmGENE& form); // header steps: entity, type, point of issue, number, load
DocumentSection* Gene_arti(FrmGENE& form); // tab 0: article lines, entry and stock panels, totals
DocumentSection* Gene_venc(FrmGENE& form); // tab 2 due dates; taxes, currency, characteristics, notes
DocumentSection* Gene_valo(FrmGENE& form); // tab 1 values; tab 2 value detail; value paste
DocumentSection* Gene_apli(FrmGENE& form); // applications, related documents, vouchers
DocumentSection* Gene_cont(FrmGENE& form); // tab 4 journal entry; posting; printing; record openers
DocumentSection* Gene_acep(FrmGENE& form); // accepting: pre-save control, credit, save, companion

} // namespace velmor
