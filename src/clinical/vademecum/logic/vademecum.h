#pragma once

// The vademecum import: eight fixed-width text files (medicines, presentations, prices,
// therapeutic actions and drugs with their links to medicines, laboratories) loaded into the
// medicine tables, then one charge of type "M" for every presentation that has none.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace velmor {

// The counter a file counts in, as the import window shows them.
enum class VadeBox { Medi, Pres, Prec, Tera, Drog, Labo };

struct VadeFile {
    QString name; // baspro.txt ...
    VadeBox box;
    bool resets; // starts its counter from 0 (the link files go on counting after their master)
};
// The eight files in the order they are read.
const QList<VadeFile>& Vade_arc();

// The files' text in the workstation's ANSI code page (Windows-1252).
QString Vade_txt(const QByteArray& bytes);
// A whole file's text in that code page; nothing when it holds a NUL, which no text file does.
std::optional<QString> Vade_doc(const QByteArray& bytes);

// Field readers of the files, by 1-based column and width; a line shorter than the field gives
// what it holds of it.
QString Vade_cod(const QString& line, int from, int width);  // blanks to zeros
QVariant Vade_nom(const QString& line, int from, int width); // upper case, right trim; Null when blank
QVariant Vade_mar(const QString& line, int column);          // one character; Null when blank
QVariant Vade_nro(const QString& line, int from, int width); // left-trimmed; Null when its number is 0
QString Vade_val(const QString& text);                       // the leading number, "." decimals
QVariant Vade_fch(const QString& line, int from);            // YYMMDD as a date; Null when not one

// What an import read and wrote.
struct VadeResult {
    bool ok = false;
    QString error;   // why nothing was written (a line too short, a file that cannot be read)
    int charges = 0; // charges created
};

// Impo_vad: reads the files of the folder (a missing file is passed over), in order, keeping the
// lines that are not empty and, unless `complete`, not withdrawn ("B"). Every file is read and
// checked before anything is written, so a line too short for its key fields or a price out of
// range refuses the import with the file and the line number. Then every kept line is written
// (its row inserted when missing, its data columns set) and, on the server, the charges of the
// presentations that have none are created, all in one transaction: a failure writes nothing.
// `kept` is told, per file found, how many lines it kept.
VadeResult Impo_vad(const QString& folder, bool complete,
                    const std::function<void(const VadeFile& file, int kept)>& kept = {});

} // namespace velmor
