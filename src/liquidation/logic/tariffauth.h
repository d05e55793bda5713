#pragma once

// The authorisation of tariffings: a tariffing (one ARANCELA_PRIN header with its ARANCELA_CARG
// lines) is authorised exactly when its header carries the authorising user and time; the same
// stamp goes on every one of its lines. The liquidations take the lines of an authorised header,
// so an authorisation is not withdrawn once a line of it is liquidated.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace velmor {

class SaveForm;

namespace tariffauth {
inline const QString Liquidated = QStringLiteral("Existen Cargos Liquidados !!");
inline const QString Withdraw = QStringLiteral("Arancelamiento ya Autorizado, Desea Desautorizarlo !!");
// The question before authorising, for the patient's name.
QString confirmText(const QString& patientName);
} // namespace tariffauth

// One tariffing of the list: its header and the codes of its listed lines.
struct TariffingRow {
    int key = 0; // aran_rgt
    QString admission;
    QDateTime date;
    QString patient, patientName;
    QString origin;
    int voucher = 0; // cmpr_rgt
    QString user;
    QString charges; // the codes of the listed lines, joined by ", "
    QString authorisedBy;
    QDateTime authorisedAt; // invalid while pending
};

// The uncancelled tariffings by date and key: the pending ones whatever their date, or (not
// `pending`) those of the days `from` to `to`. Only the lines with a coverage are listed, and with
// `coverage` (obra_rgt, 0 for every one) only the lines of that coverage.
QList<TariffingRow> Aara_lst(bool pending, const QDate& from, const QDate& to, int coverage);

// Whether the tariffing is authorised now, read from the database (a list may be stale).
bool Aara_est(int tariffing);

enum class TariffAuth { Done, Liquidated, Refused, Failed };

// Authorises the tariffing for `user` at the server's time (header and every line), or withdraws
// its authorisation (header and every line). One save under the save lock, so that it meets the
// liquidations one at a time: a withdrawal of a tariffing with a liquidated line is refused
// (Liquidated) and nothing is written.
TariffAuth Aara_grb(SaveForm* form, int tariffing, bool authorise, const QString& user);

// The source voucher's typed number of a row ("ATE": the attention, "ADI": the additional-charges
// entry), empty for every other origin or a voucher that no longer exists.
QString Aara_num(const QString& origin, int voucher);

} // namespace velmor
