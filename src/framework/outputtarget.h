#pragma once

#include <QString>

// Where the next output goes. The target is kept typed here; its text stays in inicio().Sali_par
// for the procedures that read, keep and restore it.
namespace velmor {

struct OutputTarget {
    enum class Kind {
        None,         // no output
        Screen,       // "PANTALLA"
        Printer,      // "IMPRESORA": the printer chosen in the printer dialog
        NamedPrinter, // a printer by name (a stored template's printer)
        File,         // a saved file, kind by its name
        WebPage,      // a sheet published as a web page
        Mail,         // mail to the recipients in text
    };
    enum class FileKind {
        Unknown, // a path whose name is none of the kinds below
        Xls,     // the old workbook format, also for names with ".doc"
        Xlsx,
        Htm,
        Pdf,
    };

    Kind kind = Kind::None;
    FileKind fileKind = FileKind::Unknown;
    QString text; // the Sali_par form: the file, the printer or the recipients

    // Mail fields beside the recipients.
    QString cc, bcc, subject, comment;
    // Printer dialog choice (Printer only): empty is the workstation's default printer.
    QString printer;

    // Types a Sali_par text. A path (it has "/" or "\") is never mail and is judged by its file
    // name alone, never by its folders.
    static OutputTarget parse(const QString& salidaText);
    static OutputTarget screen();
    static OutputTarget file(const QString& path);
};

// The kind of file a name stands for (by the file name, not its folders).
OutputTarget::FileKind fileKindOf(const QString& path);

// The output state of the run: the target the routing actions chose, the copies of the last
// printer dialog and the mail and workbook switches of the start form.
struct OutputState {
    OutputTarget target;        // valid while its text is the one in inicio().Sali_par
    int copies = 1;             // kept from one printer dialog to the next
    QString chosenPrinter;      // the printer last chosen in the dialog: "IMPRESORA" prints there
    bool Corr_par_deri = false; // "Deriv.": mail composed in the mail form
    bool Exce_par_clav = false; // "Clave": saved workbooks protected
};
OutputState& salida();

// Sets the target (typed) and its text in Sali_par.
void setTarget(const OutputTarget& target);
// The target of the next output: the typed one while Sali_par still holds its text, else the
// text of Sali_par typed afresh (a caller wrote it directly).
OutputTarget currentTarget();

// A target text that is a path (it has "/" or "\"): never mail, and never a printer's name.
bool isPath(const QString& s);

} // namespace velmor
