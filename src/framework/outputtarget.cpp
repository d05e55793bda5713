/*
 * Turns the text of an output target into a typed target and keeps the two forms in step.
 * setTarget puts the typed target into one shared state and its text into Sali_par; currentTarget
 * compares them and types the text again once they differ. Typing also reads that state, for the
 * printer chosen last.
 */
#include "framework/outputtarget.h"

#include "framework/startparams.h"

#include <algorithm>

namespace velmor {

namespace {

QString fileNameOf(const QString& path)
{
    // lastIndexOf gives -1 for a separator that is absent, so a bare name is cut at 0 and comes
    // back whole. With both kinds present the later one counts: "C:\a/b.xls" gives "b.xls".
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

} // namespace

bool isPath(const QString& s) { return s.contains(u'/') || s.contains(u'\\'); }

OutputTarget::FileKind fileKindOf(const QString& path)
{
    const QString name = fileNameOf(path).toLower();
    // Tested before ".xls", which is contained in ".xlsx". This ending and ".pdf" must close the
    // name, while the kinds below match anywhere in it: "a.xlsx.bak" is Xls.
    if (name.endsWith(QLatin1String(".xlsx")))
        return OutputTarget::FileKind::Xlsx;
    if (name.endsWith(QLatin1String(".pdf")))
        return OutputTarget::FileKind::Pdf;
    if (name.contains(QLatin1String(".xls")) || name.contains(QLatin1String(".doc")))
        return OutputTarget::FileKind::Xls;
    if (name.contains(QLatin1String(".htm")))
        return OutputTarget::FileKind::Htm;
    return OutputTarget::FileKind::Unknown;
}

OutputTarget OutputTarget::screen()
{
    OutputTarget t;
    t.kind = Kind::Screen;
    t.text = QStringLiteral("PANTALLA");
    return t;
}

OutputTarget OutputTarget::file(const QString& path)
{
    OutputTarget t;
    t.text = path;
    t.fileKind = fileKindOf(path);
    t.kind = t.fileKind == FileKind::Htm ? Kind::WebPage : Kind::File;
    return t;
}

OutputTarget OutputTarget::parse(const QString& s)
{
    OutputTarget t;
    t.text = s;
    if (s.isEmpty())
        return t;
    if (s == QLatin1String("PANTALLA")) {
        t.kind = Kind::Screen;
    } else if (isPath(s)) {
        t = file(s);
    } else if (s.contains(u'@')) {
        t.kind = Kind::Mail;
    } else if (fileKindOf(s) != FileKind::Unknown) {
        t = file(s);
    } else if (s == QLatin1String("IMPRESORA")) {
        // As the workstation's printer for this program: the one chosen last, else its default.
        t.kind = Kind::Printer;
        t.printer = salida().chosenPrinter;
    } else {
        t.kind = Kind::NamedPrinter;
    }
    return t;
}

OutputState& salida()
{
    static OutputState s;
    return s;
}

void setTarget(const OutputTarget& target)
{
    salida().target = target;
    inicio().Sali_par = target.text;
}

OutputTarget currentTarget()
{
    const OutputTarget& t = salida().target;
    // A typed target of kind None counts only with an empty text; with any other text it is typed
    // again.
    if (t.text == inicio().Sali_par && (t.kind != OutputTarget::Kind::None || t.text.isEmpty()))
        return t;
    OutputTarget parsed = OutputTarget::parse(inicio().Sali_par);
    // Mail written directly (the placeholder of a document type) still carries the subject.
    if (parsed.kind == OutputTarget::Kind::Mail && t.kind == OutputTarget::Kind::Mail) {
        parsed.cc = t.cc;
        parsed.bcc = t.bcc;
        parsed.subject = t.subject;
        parsed.comment = t.comment;
    }
    return parsed;
}

} // namespace velmor
