#pragma once

#include "framework/outputtarget.h"
#include "platform/mail/mail.h"
#include "platform/mail/passwordstore.h"
#include "platform/office/office.h"

#include <QString>

#include <functional>
#include <optional>

namespace velmor::workbook {
class Workbook;
}

// Output routing: the routing actions set the target of the next output (outputtarget.h), the
// delivery hands the open template workbook to it.
namespace velmor {

// The outside world of the delivery, replaceable in tests. Each starts as the real one.
struct OutputHooks {
    std::function<QString(const QString& input, Office::Kind kind, const QString& dir, QString* error)> convert;
    std::function<bool(const QString& input, const QString& printer, int copies, QString* error)> print;
    std::function<bool(const QString& input, QString* error)> show;
    std::function<bool(const mail::Settings&, const QString& password, const mail::Message&, QString* error)> send;
    // The mail form: shown with the fields filled, the user completes them; false when it is
    // closed without sending. Empty: FrmMAIL.
    std::function<bool(OutputTarget& mail)> composeMail;
};
OutputHooks& outputHooks();
void resetOutputHooks();

// Where the mail password is kept: the user's keyring in the program; nullptr leaves none.
void setMailPasswordStore(mail::PasswordStore* store);

// The workstation's mail account: section "Correo" of the workstation settings (Servidor,
// Puerto, Seguridad, Cuenta, Espera). Its password lives in the store above, never in the file.
mail::Settings mailSettings();
// The account's password from the store; empty without an account. False when it cannot be read.
bool mailPassword(const mail::Settings& settings, QString* password, QString* error);
// Stores the account and its password (an empty one needs no store: it is marked as not kept
// and removed from the store where it can be; none leaves the store as it is). False with a
// Spanish reason, the settings untouched, when the password cannot be kept.
bool storeMailSettings(const mail::Settings& settings, const std::optional<QString>& password, QString* error);

// Sends the message through the workstation's mail account, from that account. False with a
// Spanish reason in *error.
bool sendWorkstationMail(mail::Message message, QString* error);
// A short message from the account to itself through the given settings, before they are stored.
bool sendTestMail(const mail::Settings& settings, const QString& password, QString* error);

// Routing actions. Sali_acc returns Sali_par after the action.
QString Sali_acc(const QString& action);
void Sali_imp();
void Sali_arc(const QString& kind = QString());
void Sali_htm();
void Sali_mai(const QString& to, const QString& cc, const QString& bcc, const QString& subject);
// The mail form of a listing's "Enviar", whatever "Deriv." says: the target is what the user
// sends from it (recipients in lower case), empty when given up or when mail is not allowed.
void composeMailTarget(const QString& to);
// The mail form for a message of its own, its address preset (an entity's mail box): what the
// user sends leaves with no attachment through the workstation's account; a failure is told.
void composeMessage(const QString& to);

// Delivers the open template workbook to the current target (or saves it under fileName when
// given), after making `sheet` current when it is not 0; closes it unless keepOpen is not empty.
void Sali_pln(const QString& fileName = QString(), int sheet = 0, const QString& keepOpen = QString());

// The delivery of one workbook; currentSheet is the sheet that preview, print and mail act on.
void deliverWorkbook(workbook::Workbook& book, int currentSheet, const OutputTarget& target);
// Saves the workbook as the kind of the name, replacing the file only when all went well.
bool saveWorkbookAs(workbook::Workbook& book, const QString& path, OutputTarget::FileKind kind, QString* error);

} // namespace velmor
