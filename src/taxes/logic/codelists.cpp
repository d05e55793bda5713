/*
 * Builds and edits comma-terminated code lists as plain text. The closing comma is part of what is
 * searched for, removed or counted, so nothing here but the merge splits a list.
 */
#include "taxes/logic/codelists.h"

#include "core/literals.h"

namespace velmor {

QString Cids_arm(const QStringList& codes)
{
    QString list;
    for (const QString& code : codes)
        if (!list.contains(code + QLatin1Char(',')))
            list += code + QLatin1Char(',');
    return list;
}

QString Cids_ret(const QString& stored, const QStringList& codes)
{
    QStringList kept;
    for (const QString& member : stored.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (codes.contains(member))
            kept << member;
    // Stored "0002,0001," with codes 0001, 0003, 0002 gives "0002,0001,0003,": Cids_arm drops the
    // repeats.
    return Cids_arm(kept + codes);
}

QString Cids_sac(const QString& list, const QString& code)
{
    QString out = list;
    out.remove(code + QLatin1Char(','));
    return out;
}

QString Cids_agr(const QString& list, const QString& code)
{
    return list.contains(code + QLatin1Char(',')) ? list : list + code + QLatin1Char(',');
}

int Cids_cnt(const QString& list) { return int(list.count(QLatin1Char(','))); }

QString Cids_lit(const QString& list) { return Lite_txt(list); }

} // namespace velmor
