#pragma once

#include "core/connection.h"
#include "framework/form.h"
#include "platform/process/process.h"

#include <QDate>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace velmor {

// The backups of the current environment: a custom-format dump (pg_dump) into a file of the
// workstation, optionally packed into a zip beside it or on the desktop, or encrypted, cut into
// volumes and mailed; and the restore of the environment from such a file (pg_restore), which
// replaces the environment only when the whole restore succeeded.
class FrmCOPI final : public Form {
    Q_OBJECT
public:
    FrmCOPI();

    // The extension of the backup files, the filter of the backup's dialog and that of the
    // restore's, which lists the program's packed copies too.
    static const QString& extension();
    static QString filter();
    static QString restoreFilter();
    // The control file written beside a backup: its SHA-256 as sha256sum writes it.
    static QString digestName(const QString& backup);
    // The name proposed for a new backup: folder + environment + "_" + yyyymmdd + extension.
    static QString proposedName(const QString& folder, const QString& environment, const QDate& day);
    // The archive of a backup file: beside it, or on the desktop in capitals.
    static QString archiveName(const QString& backup, bool desktop);
    // The size box's rule: a whole number of megabytes from 1 to 7 (halves to even).
    static QString sizeText(const QString& typed);
    // Where "Enviar a mi Escritorio" puts the archive; tests replace it.
    static std::function<QString()>& desktopFolder();

    // The client programs' runs, with the session's server, user and password (the password
    // only in the program's environment).
    static process::Command dumpCommand(const QString& environment, const QString& file);
    static process::Command restoreCommand(const QString& database, const QString& file);

    // Writes the backup of the environment into the file, replacing it only when complete.
    // `idle` runs while the program works. False with the reason in *error.
    static bool Resp_ent(const QString& environment, const QString& file, const std::function<void()>& idle,
                         QString* error);
    // Restores the environment from the file (a backup, or the program's archive of one) into a
    // database of its own and puts it in the environment's place only when the file matches its
    // control file (a copy without one is restored only when the user says so), all of it was
    // restored, the result has the structure the definitions give, and nobody else is connected;
    // the environment stays as it was otherwise. Cnx_prin is on the server's own database meanwhile
    // and on the environment again afterwards. `onSwap` hears when the restored copy has taken
    // the environment's name, before the replaced one is dropped.
    static bool Rest_ent(const QString& environment, const QString& file, const std::function<void()>& idle,
                         QString* error, const std::function<void()>& onSwap = {});
    // The sessions connected to the environment other than the caller's, one line each.
    static QStringList Usua_con(const QString& environment, const ConnectionPtr& master);

    // The chosen backup file (what the dialog gave), for the window's own tests.
    const QString& chosenFile() const { return file_; }

protected:
    void actionSet(const QString& action) override;
    QStringList confirmedActions() const override { return {}; }
    bool running() const override { return running_; }

private:
    void Ejec_res(const QString& action);
    bool exportRun(QString* detail, QString* error);
    bool mailSettings(QString* address, QString* password);
    void Comp_rule();
    void Mail_rule();

    QCheckBox* Comp_trb;
    QCheckBox* Escr_trb;
    QCheckBox* Mail_trb;
    QGroupBox* Maxi_frm;
    QLineEdit* Maxi_trb;
    QLabel* Maxi_lbl;
    QString file_;
    bool running_ = false;
};

} // namespace velmor
