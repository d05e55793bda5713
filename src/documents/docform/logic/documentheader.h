#pragma once

// The header of a commercial document without its window: the settings of a document type and
// the defaults of an entity as the header takes them, the point of issue, the document's code
// and number, the decision on a saved document found for an action, and a saved document read
// back into the rows its lists and grids show.
#include "documents/docform/logic/documentwriters.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <optional>

namespace velmor::docheader {

// ---- the document type ----

// One row of a type's settings; every flag and sign a whole number, every other value text
// ("" for Null).
struct TypeSettings {
    QString key;   // tcom_rgt
    QDateTime now; // the server's clock
    int fixedDate = 0;
    int stock = 0;                     // exis_tcx
    QString stateMain, stateSecondary; // eexi_rgt_prin, eexi_rgt_secu
    QString secondaryMove;             // tipo_tcx_rela; "" for none
    bool hasSecondaryMove = false;
    QString autoLines; // auto_tcd_arti
    int account = 0;   // ccte_tcm
    int credit = 0;    // ccrd_tcm
    QString condition;
    int conditionForced = 0;
    QString priceList;
    int priceListForced = 0, priceListEnabled = 0;
    QString costList;
    QString currency;
    QString warehouseSecondary;
    int secondaryEnabled = 0;
    int pointOfIssue = 0; // emis_tcm
    int structure = 0, differential = 0, byEntity = 0;
    QString warehouseMain;
    int mainEnabled = 0;
    QString state; // ecmp_rgt
    QString valueMove;
    int accounting = 0; // cont_tcm_infl
    QString entryType, assignment, centre;
    QString articleType, articleKey, articleCode, articleName;
    QString defaultArticleType, defaultValueType;
    QString taxCategory;
    QString cashMain, cashSecondary;
    int relationObligatory = 0;
    QString scriptControl, scriptInitial, scriptFinal;
};
// The settings of the type of the code; none when the code has no complete type.
std::optional<TypeSettings> Tcom_lee(const QString& typeCode);
// The key of the type of the code and whether it numbers by point of issue; none without a type.
struct TypeKey {
    QString key;
    bool perPoint = false;
};
std::optional<TypeKey> Tcom_key(const QString& typeCode);
// Whether the type of the code validates its points of issue.
bool Emis_vali(const QString& typeCode);

// The statements that fill the header's combos.
QString costListsSql();
QString cashBoxesSql();

// ---- the entity ----

// The defaults an entity gives a new document; its own value, or its group's where its own is
// Null.
struct EntityDefaults {
    bool found = false;
    QString key = QStringLiteral("0");
    QString taxId, condition, priceList, warehouse, transport, responsible, market, currency, centre, credit;
    QString vatCondition;
    QVariant bonus; // Null when none
};
EntityDefaults Enti_lee(const QString& type, const QString& code);
// The entity's key, "0" when the type has no entity of the code.
QString Enti_key(const QString& type, const QString& code);
// The point of issue the entity keeps ("" when none).
QString Punt_ent(const QString& entityKey);
// Whether the area chooses its types by the entity's VAT condition.
bool Area_dcfi(const QString& area);
// The area's type marked as default for the VAT condition ("" when none).
QString Tcom_civa(const QString& area, const QString& vatCondition);
// The area's types not cancelled admitted for the VAT condition, by name, each "code  name".
QString typesSql(const QString& area, const QString& vatCondition);

// ---- the point of issue ----

// The point as the step keeps it: while creating or changing a document a text that reads as
// a number other than 0 is that number in four digits; otherwise the text in upper case.
QString Emis_nrm(const QString& typed, const QString& action);
struct PointDefaults {
    QString warehouse, cashBox; // as numbers, "0" when none
};
// The point of the branch, not cancelled; none when there is no such point.
std::optional<PointDefaults> Punt_lee(const QString& branch, const QString& point);
// The point proposed on entering the box: `keyParts` of the area, what the box holds, the
// user's point and the entity's own point ("" when none).
QString Emis_prop(const QString& keyParts, const QString& current, const QString& userPoint,
                  const QString& entityPoint);

// ---- the number and the code ----

// The number in eight digits at least, from its numeric reading.
QString Nume_fmt(const QString& typed);
// Whether entering the number box proposes anything for the action and what the box holds.
bool Nume_propone(const QString& current, const QString& action);
struct NumberProposal {
    QString text;
    bool locked = false;
};
// What the number box shows from the numerator's answer n (Nume_cmp) for the action; nothing
// when no numerator governs and no number is used yet, but for a new document.
NumberProposal Nume_prop(int n, const QString& action, const QString& current);
// Whether the document may be changed: not cancelled, and no other document relates to it, took
// its lines or applies to its due dates; with `ownApplicationDocument` (a collection or a payment)
// what the document's own application document applies counts as its own.
bool Comp_modi(int key, bool ownApplicationDocument);
// Whether a document other than its own companion relates to it or took its lines: a re-save
// would write them back as they were shown, their pending quantities with them. What others
// apply to its due dates is judged on the items themselves.
bool Comp_toma(int key);
// Why a document may be neither written again, cancelled nor deleted for its values: one of them,
// or one of its companion's, moved since by another document ("" when none moved); none when the
// server did not answer.
std::optional<QString> Valo_post(int key);

// What the number step ends with.
struct Outcome {
    enum Datos { Keep, Enable, Disable };
    Datos datos = Keep;
    bool focusDate = false;
    bool clearNumber = false;
    // A message to show: its text and icon ("" for none); `exists` / `missing` stand for the
    // common message of the "Comprobante" existing or missing.
    QString message;
    int icon = 0;
    bool exists = false, missing = false;
};
// `numberValid` is the number check's outcome; `cancelled` the saved cancellation date.
Outcome Comp_deci(const QString& action, bool found, bool numberValid, const QDate& cancelled, bool authorised);

// ---- the rows a saved document shows ----

// A cell: its exact value and the mask it is shown through ("" for none: the value as the
// workstation writes it).
struct Cell {
    QVariant value;
    QString mask;
    QString text() const;
};
using CellRow = QList<Cell>;
using CellRows = QList<CellRow>;
// The texts of the rows.
docwriters::Rows texts(const CellRows& rows);

// The display masks of the session.
struct Masks {
    QString amount, price, quantity;
};

// The taxes proposed to a new document: those linked both to the entity's tax category and to
// the type's, in the taxes list's layout.
CellRows Impu_prop(const QString& entityKey, const QString& typeKey, const Masks& masks);

// The header of a saved document: each control's value in the order they are written.
struct SavedHeader {
    int key = 0;
    int related = 0; // comp_rgt_rela
    int entry = 0;   // asie_rgt
    QDate cancelled; // anul
    bool authorised = false;
    QDateTime date; // fech_com
    // (control, value) in writing order; combos take the value as a code.
    QList<QPair<QString, QString>> controls;
};
// The branch's document of the code; none when it is not there (deleted meanwhile).
std::optional<SavedHeader> Comp_cab(const QString& branch, const QString& code, const Masks& masks);

// The number of rows of each part of the document (values and applications with those of the
// related document).
struct PartCounts {
    int articles = 0, values = 0, related = 0, vouchers = 0, applications = 0, dueDates = 0, taxes = 0,
        authorisations = 0;
};
PartCounts Comp_cnt(int key, int related);

// The parts of a saved document as their lists and grids show them; nothing is read when the
// count is 0.
CellRows Arti_crg_comp(int key, int count, const Masks& masks);
CellRows Valo_crg_comp(int key, int count, const Masks& masks);
CellRows Apli_crg_comp(int key, int count, const Masks& masks);
CellRows Rela_crg_comp(int key, int count, const Masks& masks);
CellRows Vouc_crg_comp(int key, int count);
CellRows Venc_crg_comp(int key, int count, const Masks& masks);
// The documents that relate to this one or apply to its due dates: key, type, number.
CellRows Core_crg(int key);
CellRows Impu_crg(int key, int count, const Masks& masks);

// ---- opening a document from elsewhere ----

struct DocumentKey {
    QString branch, type, point, number, area, entityType, entityCode;
};
// The key fields of the document of the key; none when there is no such document.
std::optional<DocumentKey> Comp_ubi(const QString& key);
// The form a document of the area opens in: "FrmOTRB", "FrmOPRD" or "FrmGENE".
QString Comp_frm(const QString& area);

} // namespace velmor::docheader
