#include "masters/addressparts.h"

#include "core/recordset.h"
#include "framework/bindings.h"
#include "framework/vocabulary.h"
#include "lookups/FrmDOMI.h"
#include "lookups/logic/address.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>

namespace velmor {

QLineEdit* Domi_add(Form* form, Record& record, QGroupBox* frame, const QStringList& columns)
{
    // The summary joins the parts: no one column gives its width.
    auto* summary = Narr_box(form->addText(frame, QStringLiteral("Domi_trb"), QString()), 120);
    summary->setReadOnly(true);
    const char* names[] = {"Dire_trb", "Cpos_trb", "Loca_trb", "Pcia_trb", "Cont_trb"};
    const char* captions[] = {"Dirección", "Código Postal", "Localidad", "Provincia", "Contacto"};
    for (int i = 0; i < 5; ++i) {
        QLineEdit* part = Hide_box(frame, QLatin1String(names[i]));
        // The part takes its column's width as its maximum length: the address dialog takes no more.
        // A part without a column (a card that keeps no contact) is edited and not stored.
        if (!columns.value(i).isEmpty())
            record.bind(part, columns.at(i), Bind::Upper, QString::fromUtf8(captions[i]));
    }
    return summary;
}

QString Domi_lee(const Recordset* row, const QStringList& columns)
{
    return row ? Armadomi(row->text(columns.at(0)), row->text(columns.at(1)), row->text(columns.at(2)),
                          row->text(columns.at(3)))
               : QString();
}

bool Domi_foc(Form* form, QLineEdit* summary, QLineEdit* next, QObject* watched, QEvent* e)
{
    if (watched != summary || e->type() != QEvent::FocusIn || !form->Datos()->isEnabled())
        return false;
    const auto reason = static_cast<QFocusEvent*>(e)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    next->setFocus(Qt::TabFocusReason);
    FrmDOMI::open(form);
    return true;
}

} // namespace velmor
