#pragma once

// The links of a tax (IMPUESTO_PRIN) to its categories and to the taxes whose amounts enter its
// base, kept twice: as rows (IMPUESTO_CTIM, IMPUESTO_RELA) and as the tax's code lists.
#include <QList>
#include <QString>
#include <QStringList>

namespace velmor {

// An active row offered for a link: its key, its name, and whether it is linked.
struct LinkOption {
    QString key;
    QString name;
    QString kind; // a category's kind, "A", "E" or "T"; empty for a tax
    bool linked = false;
};

// The active categories of a known kind, by name, and whether the tax (its code as typed) links
// them.
QList<LinkOption> Impu_cti(const QString& tax);
// The other active taxes, by name, and whether they enter the base of the tax.
QList<LinkOption> Impu_rel(const QString& tax);
// The active taxes, by name, and whether they apply to the category (its code as typed).
QList<LinkOption> Ctim_imp(const QString& category);

// The statement of the tax's calculation orders, 1° to 10°.
QString Impu_oex();

// A tax as its own statements write it: its rate and minimum as plain numbers, the keys of its
// categories of each kind (articles, entities, document types) and of the taxes in its base.
struct TaxLinks {
    QString rate;
    QString minimum;
    QStringList categories[3];
    QStringList related;
};

// Inside the caller's save: the tax's amounts, links and code lists written anew.
bool Impu_grb(int key, const TaxLinks& links);

// Inside the caller's save: the category's code (as typed) leaves every tax's lists and joins the
// list of its kind in each tax checked; a list it would overflow refuses it with `why`; false with
// `why` empty when a statement failed.
bool Ctim_grb(int key, const QString& code, const QString& kind, const QStringList& taxes, QString& why);

} // namespace velmor
