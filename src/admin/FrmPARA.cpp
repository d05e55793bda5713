/*
 * Edits the workstation's stored settings in one dialog: the two server connections, the user, the
 * certificate authority and the mail server. The constructor builds the setting boxes from tables
 * and fills them with what is stored, keeping each box under its setting's key so that Aceptar can
 * write it back. The mail values read at the start are kept as well, to tell at saving time
 * whether the keyring has to be touched. Both saving and the test message take the mail fields
 * through typedMail, and the dialog is accepted only when Aceptar reports that everything was
 * stored.
 */
#include "admin/FrmPARA.h"

#include "core/startup.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/commandbar.h"
#include "framework/form.h"
#include "framework/output.h"
#include "framework/progress.h"
#include "framework/seams.h"
#include "framework/vocabulary.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace velmor {

namespace {

// Ties one setting to its edit box: the key finds the setting, the name becomes the control's
// object name. Labels hold accented letters and are therefore read as UTF-8, while the other two
// are plain Latin-1.
struct Box {
    const char* key;
    const char* name;
    const char* label; // "" sits beside the previous box
};
// In the order of the settings: tab order, load and save follow it.
const Box mainBoxes[] = {{"MB", "Tmot_trb", "Tipo de Motor :"}, {"SN", "Serv_trb", "Servidor :"},
                         {"SU", "Susu_trb", "Usuario :"},       {"SP", "Spas_trb", "Clave :"},
                         {"EN", "Ento_trb", "Entorno :"},       {"UB", "Ubic_trb", "Ubicación :"}};
const Box alternateBoxes[] = {
    {"SNA", "Serv_trb_alte", "Servidor :"}, {"SUA", "Susu_trb_alte", "Usuario :"}, {"SPA", "Spas_trb_alte", "Clave :"}};
const Box userBoxes[] = {{"US", "Usua_trb", "Usuario :"},
                         {"CL", "Clav_trb", "Clave :"},
                         {"PR", "Pres_trb", "Prest. :"},
                         {"AV", "Vide_trb", ""}};

} // namespace

FrmPARA::FrmPARA(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPARA"));
    setWindowTitle(QStringLiteral("PARÁMETROS DEL EQUIPO"));
    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    menu_ = menuBar->addMenu(QStringLiteral("&Acciones"));
    menu_->setObjectName(QStringLiteral("Comm_men"));
    layout->setMenuBar(menuBar);
    bar_ = new CommandBar(this);
    bar_->setObjectName(QStringLiteral("Comm_bar"));
    bar_->build({Act::Aceptar}, menu_);
    // No action is ever set here: the one command is always at hand.
    bar_->setFormEnabled(Act::Aceptar, true);
    layout->addWidget(bar_);
    // A false result from Aceptar leaves the dialog open with what was typed.
    connect(bar_, &CommandBar::chosen, this, [this](const QString& word) {
        if (word == Act::Aceptar && Aceptar())
            accept();
    });

    // The mail server stands beside the connection frames: the window keeps its height.
    auto* columns = new QHBoxLayout;
    auto* connection = new QVBoxLayout;
    columns->addLayout(connection);
    layout->addLayout(columns);
    // Collects the controls in the order they are made, across all frames, for the tab order set
    // at the end. The authority's box and button thus come between the main server and its user.
    QList<QWidget*> order;
    auto frame = [&](const QString& name, const QString& title, const auto& boxes) {
        // The boxes are made before the frame has a layout: its rows, laid last, place them.
        QGroupBox* group = Fram_new(this, name, title);
        QList<std::pair<QString, QHBoxLayout*>> rows;
        QHBoxLayout* row = nullptr;
        for (const Box& b : boxes) {
            // The result is dereferenced at once, so a key added to a table needs its entry among
            // the switch settings too.
            const SwitchSetting* s = switchSetting(QLatin1String(b.key));
            auto* edit = Ctrl_new<QLineEdit>(group, QLatin1String(b.name));
            if (s->secret)
                edit->setEchoMode(QLineEdit::Password);
            // Tells a setting stored as empty, which shows an empty box, from one never stored,
            // which shows its unset value.
            bool stored = false;
            const QString value = readSetting(s->key, &stored);
            edit->setText(stored ? value : s->unset);
            // Aceptar looks up a box here for every entry of switchSettings() and uses it
            // unchecked, so each of those settings must have a row in one of the three tables.
            boxes_.insert(s->key, edit);
            order << edit;
            // A label starts a new row; an empty one adds the box to the row before. So "PR" opens
            // the row "Prest. :" and "AV" lands in it, to the right.
            if (*b.label) {
                row = new QHBoxLayout;
                row->addWidget(edit);
                rows.append({QString::fromUtf8(b.label), row});
            } else if (row) {
                row->addWidget(edit);
            }
            // Only the main server matches: the alternative one has the key "SNA" and gets no
            // authority row.
            if (s->key == QLatin1String("SN"))
                rows.append({QStringLiteral("Autoridad :"), authorityRow(group, order)});
        }
        auto* form = new QFormLayout(group);
        for (const auto& [label, boxRow] : rows)
            form->addRow(label, boxRow);
        connection->addWidget(group);
    };
    frame(QStringLiteral("Serv_frm"), QStringLiteral("Servidor Principal"), mainBoxes);
    frame(QStringLiteral("Serv_frm_alte"), QStringLiteral("Servidor Alternativo"), alternateBoxes);
    frame(QStringLiteral("Usua_frm"), QStringLiteral("Usuario"), userBoxes);

    auto* side = new QVBoxLayout;
    side->addWidget(mailFrame(order));
    side->addStretch(1);
    columns->addLayout(side);

    layout->addWidget(new QStatusBar(this)); // where the help key tells there is none
    Tabi_ord(order);
}

// The authority that signed the server's certificate, beside the server it vouches for.
QHBoxLayout* FrmPARA::authorityRow(QWidget* group, QList<QWidget*>& order)
{
    authority_ = Ctrl_new<QLineEdit>(group, QStringLiteral("Auto_trb"));
    authority_->setText(serverAuthority());
    authorityChoose_ = Ctrl_new<QPushButton>(group, QStringLiteral("Auto_acc"), QStringLiteral("..."));
    authorityChoose_->setToolTip(QStringLiteral("Elegir el Certificado de la Autoridad"));
    auto* row = new QHBoxLayout;
    row->addWidget(authority_);
    row->addWidget(authorityChoose_);
    order << authority_ << authorityChoose_;
    connect(authorityChoose_, &QPushButton::clicked, this, [this] {
        const QString file = seams().openFile(QStringLiteral("Autoridad de Certificación del Servidor"), startFolder(),
                                              QStringLiteral("Certificados (*.crt *.pem);;Todos los Archivos (*)"));
        // An empty answer from the file choice keeps the path already in the box.
        if (!file.isEmpty())
            authority_->setText(file);
    });
    return row;
}

// The mail server, as stored; the password from the keyring.
QGroupBox* FrmPARA::mailFrame(QList<QWidget*>& order)
{
    // The controls are made before the frame has a layout: its rows, laid last, place them.
    QGroupBox* mail = Fram_new(this, QStringLiteral("Corr_frm"), QStringLiteral("Servidor de Correo"));
    QList<std::pair<QString, QWidget*>> rows;
    // Makes a box, queues its row for the layout and adds it to the tab order, so the order of
    // these calls sets both.
    const auto mailBox = [&](const char* name, const QString& label) {
        auto* edit = Ctrl_new<QLineEdit>(mail, QLatin1String(name));
        rows.append({label, edit});
        order << edit;
        return edit;
    };
    // Kept beyond this method: Aceptar compares the server and account with it, and typedMail
    // takes the timeout from it.
    mailStored_ = mailSettings();
    const mail::Settings& stored = mailStored_;
    mailServer_ = mailBox("Serv_trb_corr", QStringLiteral("Servidor :"));
    mailServer_->setText(stored.server);
    mailPort_ = mailBox("Puer_trb_corr", QStringLiteral("Puerto :"));
    mailPort_->setText(QString::number(stored.port));
    // Limits the length to the digits of the highest port; with a limit of 65535 that is 5
    // characters. 99999 would still fit, so typedMail checks the range as well.
    mailPort_->setMaxLength(int(QString::number(mail::MaxPort).size()));
    mailSecurity_ = Ctrl_new<QComboBox>(mail, QStringLiteral("Segu_cbx_corr"));
    // Each entry carries its enum value as data, which selects the stored kind here and is cast
    // back in typedMail. The order of the list can change without altering what is saved.
    for (const mail::Security kind : {mail::Security::None, mail::Security::StartTls, mail::Security::Smtps})
        mailSecurity_->addItem(mail::securityText(kind), int(kind));
    mailSecurity_->setCurrentIndex(mailSecurity_->findData(int(stored.security)));
    rows.append({QStringLiteral("Seguridad :"), mailSecurity_});
    order << mailSecurity_;
    mailAccount_ = mailBox("Cuen_trb_corr", QStringLiteral("Cuenta :"));
    mailAccount_->setText(stored.account);
    mailPassword_ = mailBox("Clav_trb_corr", QStringLiteral("Clave :"));
    mailPassword_->setEchoMode(QLineEdit::Password);
    QString password, error;
    // Stays unset when the password could not be read, which Aceptar must tell apart from a
    // password read as empty. The failure is not reported here, and the dialog opens all the same.
    if (mailPassword(stored, &password, &error))
        mailPasswordRead_ = password;
    mailPassword_->setText(password);
    mailTest_ = Ctrl_new<QPushButton>(mail, QStringLiteral("Prue_acc"), QStringLiteral("Enviar Mensaje de Prue&ba"));
    order << mailTest_;
    auto* mailForm = new QFormLayout(mail);
    for (const auto& [label, control] : rows)
        mailForm->addRow(label, control);
    // Across the frame: its caption is wider than the boxes.
    mailForm->addRow(mailTest_);
    connect(mailTest_, &QPushButton::clicked, this, [this] { Prue_clk(); });
    return mail;
}

void FrmPARA::keyPressEvent(QKeyEvent* e)
{
    // The guarded pointer makes the closing callback do nothing if the dialog is already gone when
    // it runs. Keys that Tecl_frm does not take go on to QDialog.
    const CommonKeys keys{QStringLiteral("0"), true,
                          [self = QPointer<FrmPARA>(this)] {
                              if (self)
                                  self->reject();
                          },
                          nullptr, this};
    if (!Tecl_frm(e, keys))
        QDialog::keyPressEvent(e);
}

// Reads the mail fields into `settings`; false, after a message and with the focus on the port,
// when the port is not usable. Nothing is written to `settings` in that case. An empty server or
// account passes, since only the test message needs them.
bool FrmPARA::typedMail(mail::Settings* settings) const
{
    const std::optional<Decimal> typed = typedNumber(mailPort_->text(), 0);
    // Text that is no number becomes 0, below the lowest valid port. The comparison is made in the
    // wide type, before the value is narrowed to int.
    const long long port = typed ? typed->toLongLong() : 0;
    if (!typed || port < 1 || port > mail::MaxPort) {
        Mens_box(
            QStringLiteral("El Puerto del Servidor de Correo Debe Ser un Número entre 1 y %1 !!").arg(mail::MaxPort),
            MB::Exclamation);
        mailPort_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    settings->server = mailServer_->text().trimmed();
    settings->port = int(port);
    settings->security = mail::Security(mailSecurity_->currentData().toInt());
    settings->account = mailAccount_->text().trimmed();
    // The dialog has no box for the timeout, so the stored one is carried over and saving does not
    // lose it.
    settings->timeoutSeconds = mailStored_.timeoutSeconds;
    return true;
}

bool FrmPARA::Aceptar()
{
    // A server that cannot be verified is refused at every start: a file that is not there is
    // told now, while it can still be put right.
    const QString authority = authority_->text().trimmed();
    // An empty path is allowed and is stored as such; a folder is refused like a missing file.
    if (!authority.isEmpty() && !QFileInfo(authority).isFile()) {
        Mens_box(QStringLiteral("No Existe el Certificado de la Autoridad ") + authority + QStringLiteral(" !!"),
                 MB::Exclamation);
        authority_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The mail server first, checked and kept before the rest: a refusal stores nothing. The
    // keyring is reached only for a password or an account that changed, so that a workstation
    // without a keyring still stores its other settings.
    mail::Settings mail;
    if (!typedMail(&mail))
        return false;
    // Taken as typed, unlike the server and account: spaces at either end may belong to a
    // password.
    const QString password = mailPassword_->text();
    // The port and the security kind are left out on purpose of the comparison: changing port 25
    // to 587 alone does not touch the keyring.
    const bool sameAccount = mail.server == mailStored_.server && mail.account == mailStored_.account;
    // When the stored password could not be read, an empty box counts as unchanged, and anything
    // typed counts as a new password.
    const bool samePassword = mailPasswordRead_ ? password == *mailPasswordRead_ : password.isEmpty();
    QString error;
    // No value means that the keyring entry is left alone. A new server or account passes the
    // password along even if its text is the same.
    if (!storeMailSettings(mail, sameAccount && samePassword ? std::nullopt : std::optional(password), &error)) {
        Mens_box(error, MB::Critical);
        return false;
    }
    bool ok = true;
    // The write stands before `&& ok`, so one failed setting does not keep the following ones from
    // being written, while the failure still reaches the result. The authority below is written
    // first for the same reason.
    for (const SwitchSetting& s : switchSettings())
        ok = writeSetting(s.key, boxes_.value(s.key)->text()) && ok;
    return writeServerAuthority(authority) && ok;
}

// Tries the values as typed, without storing them, so that they can be tested before they are
// accepted. The message goes to the account itself, hence the need for both fields.
void FrmPARA::Prue_clk()
{
    mail::Settings mail;
    if (!typedMail(&mail))
        return;
    if (mail.server.isEmpty() || mail.account.isEmpty()) {
        Mens_box(QStringLiteral("Indique el Servidor y la Cuenta de Correo, a la que se Envía el Mensaje de Prueba !!"),
                 MB::Exclamation);
        return;
    }
    QString error;
    Relo_cur(true);
    const bool sent = sendTestMail(mail, mailPassword_->text(), &error);
    // The cursor is restored before either message box opens.
    Relo_cur(false);
    if (sent)
        Mens_box(QStringLiteral("Mensaje de Prueba Enviado a %1 !!").arg(mail.account), MB::Information);
    else
        Mens_box(QStringLiteral("No se Pudo Enviar el Mensaje de Prueba: ") + error, MB::Critical);
}

} // namespace velmor
