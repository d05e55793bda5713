/*
 * Reads the hand-kept fields of a due item, writes them back to one or more items at once, and
 * appends and lists the items' numbered notes. Dates cross this code as dd/MM/yyyy text: what
 * Venc_lee hands out is what Venc_grb parses again. Both writers do their statements inside the
 * callback given to Grab_exc and return false from it at the first one that fails. They call
 * Mens_fal only for a Failed result and return true only for Committed, so false alone does not
 * mean that a message was shown.
 */
#include "accounts/logic/duenotes.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

#include <QDateTime>

namespace velmor::accounts {

namespace {

// A Null column gives an invalid date, which becomes empty text.
QString dateText(const QVariant& v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Text that is not a real date, such as 31/02/2024, comes back as an invalid QDate, which Venc_grb
// treats like an empty field.
QDate typed(const QString& text) { return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy")); }

QString rightTrimmed(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

} // namespace

DueFields Venc_lee(const DueKey& key)
{
    DueFields f;
    Recordset rs =
        Abre_rst(QStringLiteral("select [COMPVENC_PRIN].fech_coc_venc, [COMPVENC_PRIN].fech_coc_esti, "
                                "[COMPROBA_PRIN].loca_com, [COMPVENC_PRIN].obse_coc from [COMPROBA_PRIN] "
                                "inner join [COMPVENC_PRIN] on [COMPVENC_PRIN].comp_rgt=[COMPROBA_PRIN].comp_rgt "
                                "where [COMPVENC_PRIN].comp_rgt=%1 and [COMPVENC_PRIN].item_coc=%2")
                     .arg(Lite_rgt(key.document), Lite_num(key.item)));
    // With no such item the defaults go back, so found is what tells a missing item from one whose
    // fields are all empty.
    if (rs.eof())
        return f;
    f.found = true;
    f.due = dateText(rs.field(0));
    f.expected = dateText(rs.field(1));
    f.locator = rs.text(2);
    f.observation = rs.text(3);
    return f;
}

bool Venc_grb(SaveForm* form, const QList<DueKey>& keys, const QString& due, const QString& expected,
              const QString& observation, const QString* locator)
{
    const QDate newDue = typed(due);
    // The two dates treat a blank differently: without a valid due date its assignment drops out
    // of the update and the column keeps its value, while the expected date is set to Null.
    const QString dueSet = newDue.isValid() ? QStringLiteral("fech_coc_venc=%1,").arg(Lite_fch(newDue)) : QString();
    const QDate esti = typed(expected);
    const SaveResult r = Grab_exc(form, QStringLiteral("FRMCCTE"), [&] {
        for (const DueKey& k : keys) {
            if (!Grab_sql(QStringLiteral("update [COMPVENC_PRIN] set %1fech_coc_esti=%2,obse_coc=%3 where "
                                         "[COMPVENC_PRIN].comp_rgt=%4 and [COMPVENC_PRIN].item_coc=%5")
                              .arg(dueSet, esti.isValid() ? Lite_fch(esti) : QStringLiteral("Null"),
                                   Lite_nrm(observation), Lite_rgt(k.document), Lite_num(k.item))))
                return false;
            // A null pointer leaves the locator alone, while an empty text is still written. The
            // locator belongs to the document, so two items of one document write it twice with
            // the same value.
            if (locator
                && !Grab_sql(QStringLiteral("update [COMPROBA_PRIN] set loca_com=%1 where "
                                            "[COMPROBA_PRIN].comp_rgt=%2")
                                 .arg(Lite_nrm(*locator), Lite_rgt(k.document))))
                return false;
        }
        return true;
    });
    if (r == SaveResult::Failed)
        Mens_fal();
    return r == SaveResult::Committed;
}

bool Nota_grb(SaveForm* form, const QList<DueKey>& keys, const QString& plain, const QString& rich,
              const QString& userName)
{
    const SaveResult r = Grab_exc(form, QStringLiteral("FRMCCTE"), [&] {
        for (const DueKey& k : keys)
            if (!Grab_prm(
                    QStringLiteral("insert into [COMPVENC_NOTA] (comp_rgt, item_cox, nnot_cox, text_cox, "
                                   "text_cox_rtfs, usua_cox, fech_cox) select $1, $2, coalesce(max(nnot_cox), 0)+1, "
                                   "$3, $4, $5, now() from [COMPVENC_NOTA] where comp_rgt=$1 and item_cox=$2"),
                    {k.document, k.item, rightTrimmed(plain), rich, Norm_txt(userName)}))
                return false;
        return true;
    });
    if (r == SaveResult::Failed)
        Mens_fal();
    return r == SaveResult::Committed;
}

QString Nota_txt(const DueKey& key)
{
    QString out;
    // Ordered by note number, oldest first. Each note ends with a line break, the last one too,
    // and an item without notes gives empty text.
    for (Recordset rs = Abre_rst(QStringLiteral("select [COMPVENC_NOTA].usua_cox, [COMPVENC_NOTA].fech_cox, "
                                                "[COMPVENC_NOTA].text_cox from [COMPROBA_PRIN] inner join "
                                                "[COMPVENC_NOTA] on [COMPVENC_NOTA].comp_rgt=[COMPROBA_PRIN].comp_rgt "
                                                "where [COMPVENC_NOTA].comp_rgt=%1 and [COMPVENC_NOTA].item_cox=%2 "
                                                "order by [COMPVENC_NOTA].nnot_cox")
                                     .arg(Lite_rgt(key.document), Lite_num(key.item)));
         !rs.eof(); rs.moveNext())
        out += rs.text(0) + QStringLiteral(" (")
               + rs.field(1).toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral(")\r\n")
               + rs.text(2) + QStringLiteral("\r\n");
    return out;
}

} // namespace velmor::accounts
