#pragma once

// The protocol queries without their window: for each kind its column spec, its statement and
// the rows of its list. GEN, END and PRA take a period and a service; PND and AUT the services
// of the logged user; DET a period and one practice, one column per result parameter.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmor {

namespace cprt {
inline const QString GEN = QStringLiteral("GEN");
inline const QString PND = QStringLiteral("PND");
inline const QString END = QStringLiteral("END");
inline const QString AUT = QStringLiteral("AUT");
inline const QString PRA = QStringLiteral("PRA");
inline const QString DET = QStringLiteral("DET");
} // namespace cprt

// The title of a kind, without the environment; empty for an unknown kind.
QString protocolKindCaption(const QString& kind);
// The sheet of the kind in the output template, 1 to 6; 0 for an unknown kind.
int protocolKindSheet(const QString& kind);
// The column spec of the kind; DET without its parameters. GEN and PND add the practice part
// when the practices are included.
QString protocolColumns(const QString& kind, bool withPractices = false);

struct ProtocolFilter {
    QString kind;
    QDate from, to;             // GEN, END, PRA, DET: the whole last day is inside
    QString service;            // GEN, END, PRA: serv_rgt, empty for all
    bool withPractices = false; // GEN, PND
    QString user;               // PND, AUT: the login name
    QString practice;           // DET: the practice code
};

// A result parameter of a practice, in its display order; `key` is its DET column's heading.
struct PracticeParameter {
    int number = 0;
    QString name, abbreviation, key;
};
// The parameters of the practice `code`, by oexh_prc.
QList<PracticeParameter> Para_prc(const QString& code);
// The DET columns: the base spec and one column per parameter.
QString detColumns(const QList<PracticeParameter>& parameters);

struct ProtocolRow {
    // Every cell of the list row, the item text first.
    QStringList cells;
    bool icon = false;     // GEN, PND, END: the row carries the "E." image
    bool admitted = false; // its study request belongs to an admission
    bool result = false;   // DET: a row of results (its key is a protocol), else of a request
};

// The kind's statement; DET with the practice as typed.
QString Cons_prt_sql(const ProtocolFilter& f);
// Cons_prt without the window. DET places each result under its parameter's column, as
// `parameters` gives them.
QList<ProtocolRow> Cons_prt(const ProtocolFilter& f, const QList<PracticeParameter>& parameters = {});

} // namespace velmor
