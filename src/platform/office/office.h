#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace velmor {

// The printers of the workstation, as the print spooler lists them.
struct OfficePrinters {
    QStringList names;
    QString defaultName; // empty when the workstation has no default printer
};

struct OfficeSettings {
    // The spreadsheet program: a name looked up on PATH or a full path.
    QString program = QStringLiteral("soffice");
    // Private profile of our headless instance, so it never shares state (or a running
    // instance) with the user's own copy. Empty: a folder in the user's cache folder.
    QString profileDir;
    // Profile of the window the user works in (Spanish, no first-start greeting). Empty: a
    // folder in the user's cache folder.
    QString windowProfileDir;
    // Longest wait for one run of the program, and for the workstation's turn to run it.
    int timeoutMs = 120000;
    // Lists the printers. Empty: the print spooler's own client (CUPS lpstat); the front end
    // may install one of its own.
    std::function<OfficePrinters()> printers;
    // The print spooler's submit command (CUPS lp): a name looked up on PATH or a full path.
    QString spooler = QStringLiteral("lp");
};

// Headless spreadsheet program (LibreOffice): conversion and printing of workbooks, and
// opening them for the user. Each run is one process started with an argument list; one run
// at a time per profile (a lock file beside it), ended with its whole process tree after the
// time-out. Failures come back as a false or empty result with a Spanish message in *error.
class Office {
public:
    enum class Kind { Pdf, Xls, Htm, Xlsx, Csv };

    static OfficeSettings& settings();

    // The program can be started.
    static bool available();
    // The program's full path, or empty when it cannot be started.
    static QString programPath();

    // Loads input with every formula recalculated and writes it as kind into outputDir, named
    // after input with the kind's extension (.pdf, .xls, .htm, .xlsx, .csv; the .csv is UTF-8,
    // comma separated, first sheet). An existing file of that name is replaced only when the
    // conversion succeeds. Returns the written file, or empty on failure.
    static QString convert(const QString& input, Kind kind, const QString& outputDir, QString* error);

    // Prints input, recalculated, on printerName (empty: the workstation's default printer),
    // copies times: the program lays it out as a PDF and the print spooler takes the job. True
    // only when the spooler queued it. The workstation's default printer is never changed.
    static bool print(const QString& input, const QString& printerName, int copies, QString* error);

    // Opens input in the spreadsheet program's window, detached, on the window profile.
    static bool show(const QString& input, QString* error = nullptr);

    static QString extension(Kind kind);
};

} // namespace velmor
