/*
 * Connects the code and account boxes of an entity form to their lookups and carries out the
 * database steps of its save and delete. Enti_box sets up reading, searching and the proposal of a
 * code; the proposal may leave the box read-only, and Enti_grb later takes that state as the sign
 * that the number comes from the numerator. After the main row is written, its key serves the
 * hosted sections, which RecordSections runs in the order they were added.
 */
#include "documents/entities/entityform.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "documents/entitylookup.h"
#include "documents/logic/entities.h"
#include "documents/masters/doctypelookups.h"
#include "framework/actions.h"
#include "framework/bindings.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"
#include "lookups/logic/codes.h"

#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velmor {

namespace {

// Runs the proposal when the code box gets the focus under an action.
class ProposalOnFocus final : public QObject {
public:
    // The code box is the parent, so the filter lives exactly as long as the box and needs no
    // other owner.
    ProposalOnFocus(Form* form, QLineEdit* code, std::function<QString()> type)
        : QObject(code), form_(form), code_(code), type_(std::move(type))
    {
        code->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // The type is asked at each focus, so a form may change it after the wiring. The event
        // isn't consumed: the box still handles its own focus.
        if (watched == code_ && e->type() == QEvent::FocusIn && !form_->atRest())
            Enti_foc(code_, type_(), form_->action());
        return QObject::eventFilter(watched, e);
    }

private:
    Form* form_;
    QLineEdit* code_;
    std::function<QString()> type_;
};

} // namespace

void Enti_box(Form* form, QLineEdit* code, const std::function<QString()>& type, QWidget* first, const QString& kind,
              const std::function<void(const Recordset* row)>& fill)
{
    CodeRead read;
    read.code = code;
    read.kind = kind;
    read.first = first;
    // The typed code is brought to the entity format before it is looked up, so that it can match
    // the form in which codes are stored.
    read.normalise = [](const QString& typed) { return Enti_cmp(Norm_txt(typed), inicio().Fent_par); };
    read.sql = [type](const QString& typed) {
        return QStringLiteral("select * from [ENTIDADE_VIEW] where tent_ten = %1 and enti_ent = %2")
            .arg(Lite_txt(type()), Lite_nrm(typed));
    };
    read.fill = fill;
    form->setCodeRead(read);
    form->setLookup(code, [code, type] { Busq_tec(KeyPlusMain, QStringLiteral("ENTI"), code, type()); });
    new ProposalOnFocus(form, code, type);
}

void Enti_foc(QLineEdit* code, const QString& type, const QString& action)
{
    // Read-only means "numbered by the numerator" to Enti_grb. An emptied box loses that mark
    // before the new proposal decides about it again.
    if (code->text().isEmpty())
        code->setReadOnly(false);
    Enti_GotFocus(code, type, action);
}

// `name` must point to a variable: the name box is always handed back through it.
QLineEdit* Cuen_box(Form* form, QGroupBox* frame, QLineEdit** name)
{
    auto* code = Row_add<QLineEdit>(frame, QStringLiteral("Cuen_trb"), QString());
    Long_box(code, QStringLiteral("CUENTAS_PRIN"), QStringLiteral("cuen_cta"));
    QLineEdit* shown = Show_box(Row_add<QLineEdit>(frame, QStringLiteral("Nomb_trb_cuen"), QString()));
    form->setMasterLookup(code, QStringLiteral("FCA"), QStringLiteral("CUEN"));
    QObject::connect(code, &QLineEdit::editingFinished, form, [form, code, shown] {
        // isEnabledTo(form) looks at the box and the frames between it and the form but not at the
        // form itself, so a disabled frame stops the lookup and a disabled form alone doesn't.
        if (code->isEnabledTo(form) && !form->atRest()) {
            const QString found = Cuen_fnc(code, QStringLiteral("('F','R')"), QStringLiteral("N"));
            shown->setText(found == QLatin1String("_") ? QString() : found);
        }
    });
    *name = shown;
    return code;
}

EntitySave Enti_grb(const QString& action, QLineEdit* code, const QString& type, const QString& name, int restricted,
                    const QString& account, const QString& kind)
{
    const QString format = inicio().Fent_par;
    // A code typed by hand leaves the box editable and skips the numbering.
    if (action == Act::Nuevo && code->isReadOnly()) {
        // Each candidate is tested in its stored form, after Form_ent, because the bare number
        // wouldn't match a formatted code.
        const QString number = Nume_ult(QStringLiteral("ENT"), type, QString(), QStringLiteral("S"),
                                        [&](const QString& n) { return Enti_exi(type, Form_ent(Val_num(n), format)); });
        // Returns key 0 with an empty refusal, so the caller stops without a second message.
        if (number.isEmpty())
            return {};
        const QString next = Form_ent(Val_num(number), format);
        // Checked before setText, since a QLineEdit cuts a text longer than its maximum length and
        // the record would get a shortened code.
        if (const QString why = Exce_cod(next, code->maxLength()); !why.isEmpty())
            return {0, why};
        code->setText(next);
    }
    // Another workstation may have stored the code since it was read.
    if (action == Act::Nuevo && Enti_exi(type, code->text()))
        return {0, kind + QStringLiteral(" Existente !!")};

    // Started on 15 March 2030, the validity goes out as "20300315" to "20400315".
    const QDate today = seams().now().date();
    // The values are passed by position, in the same order as in Enti_act; a change to the
    // procedure's parameters touches both.
    QStringList args{action,
                     code->text(),
                     type,
                     Norm_txt(name),
                     today.toString(QStringLiteral("yyyyMMdd")),
                     today.addYears(10).toString(QStringLiteral("yyyyMMdd")),
                     QString::number(restricted),
                     Norm_txt(account),
                     par().Urgt_par};
    const int key = Ejec_ret(QStringLiteral("ENTIDADE_ACTU"), args).toInt();
    // No key: the insert failed (already told), or the entity was deleted meanwhile.
    if (key == 0 && action != Act::Nuevo)
        return {0, kind + QStringLiteral(" Inexistente !!")};
    return {key, QString()};
}

QString Enti_baj(const QString& action, int key)
{
    QStringList args{action, QString::number(key)};
    return Borr_why(Ejec_ret(QStringLiteral("BORRE_ENTIDADE"), args));
}

// The layout is set here, so a section that tests its parent for one uses this, without margins,
// and doesn't make its own.
QWidget* Sect_box(Grid& grid, const QString& name, int row, int column, int rows, int columns)
{
    auto* box = grid.add<QWidget>(name, row, column, rows, columns);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    return box;
}

void RecordSections::load(const documents::RecordContext& context, bool editable)
{
    for (documents::RecordSection* s : sections_) {
        // Loading comes first and the editable state last, so the state is applied to the record
        // just loaded.
        s->loadRecord(context);
        s->setEditable(editable);
    }
}

void RecordSections::clear()
{
    for (documents::RecordSection* s : sections_)
        s->clearRecord();
}

bool RecordSections::check(const documents::RecordContext& context) const
{
    bool ok = true;
    // checkRecord stands before "&& ok" on purpose: the other way round, the first refusal would
    // skip the remaining sections and their messages.
    for (const documents::RecordSection* s : sections_)
        ok = s->checkRecord(context).isEmpty() && ok;
    return ok;
}

bool RecordSections::save(const documents::RecordContext& context)
{
    // Unlike check, this stops at the first failure; the rows of earlier sections are already
    // written then, and the caller must undo them.
    for (documents::RecordSection* s : sections_)
        if (!s->saveRecord(context))
            return false;
    return true;
}

} // namespace velmor
