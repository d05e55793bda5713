/*
 * Finds the database file of a catalog, and reads C++ sources as plain text to learn which
 * template codes they open. The search tries its folders in order and stops at the first hit. The
 * source reading blanks comments once, then goes over every call of a growing set of opener
 * functions until a round adds none. It works on text patterns alone, so functions are told apart
 * by bare name, not by class or file.
 */
#include "schema/reference.h"

#include "core/params.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace velmor {

// The path is fixed at compile time: VELMOR_REFERENCE_DIR must be a string literal, since
// QStringLiteral takes nothing else.
QString builtReferenceFolder() { return QStringLiteral(VELMOR_REFERENCE_DIR); }

QString referenceDatabase(const QString& catalog, const QStringList& folders)
{
    // The name becomes part of a path: nothing but letters and digits.
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9]+$"));
    if (!valid.match(catalog).hasMatch())
        return QString();
    const QString wanted = catalog + QStringLiteral(".db");
    for (const QString& folder : folders) {
        // QDir takes an empty path as the current directory, so an unset folder would search
        // wherever the program was started.
        if (folder.isEmpty())
            continue;
        const QDir dir(folder);
        if (dir.exists(wanted))
            return QFileInfo(dir.filePath(wanted)).absoluteFilePath();
        // Reached when the exact spelling is absent, as on a case-sensitive file system: "zern.DB"
        // then answers for "ZERN.db". Any match here still wins over an exact one in a later
        // folder.
        for (const QString& name : dir.entryList(QDir::Files))
            if (name.compare(wanted, Qt::CaseInsensitive) == 0)
                return QFileInfo(dir.filePath(name)).absoluteFilePath();
    }
    return QString();
}

QString referenceDatabase(const QString& catalog)
{
    return referenceDatabase(catalog, {par().Ubic_par, builtReferenceFolder()});
}

namespace {

// A source with its comments blanked, so that a call in a comment opens nothing.
QString withoutComments(const QString& text)
{
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        // Literals are stepped over unchanged, so that a "//" inside a text does not start a
        // comment. The scan also stops at the line's end.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            for (++i; i < out.size() && out[i] != c && out[i] != QLatin1Char('\n'); ++i)
                if (out[i] == QLatin1Char('\\'))
                    ++i;
        } else if (out.mid(i, 2) == QLatin1String("//")) {
            for (; i < out.size() && out[i] != QLatin1Char('\n'); ++i)
                out[i] = QLatin1Char(' ');
        } else if (out.mid(i, 2) == QLatin1String("/*")) {
            // An unclosed comment blanks the rest of the text. Line breaks stay, because
            // enclosingFunction recognises definitions by their line start.
            const qsizetype end = out.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? out.size() : end + 2;
            for (; i < stop; ++i)
                if (out[i] != QLatin1Char('\n'))
                    out[i] = QLatin1Char(' ');
            // The outer loop advances again; without this step back the character after the
            // comment, perhaps an opening quote, would go unread.
            --i;
        }
    }
    return out;
}

// The arguments of the call whose opening parenthesis is at `open`, split at its own commas.
QStringList arguments(const QString& text, qsizetype open)
{
    QStringList args;
    int depth = 0;
    qsizetype start = open + 1;
    // Starting on the parenthesis itself brings depth to 1, so only commas at depth 1 separate:
    // "(a, g(b, c))" gives "a" and "g(b, c)". An empty pair gives one empty argument.
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('"')) {
            for (++i; i < text.size() && text[i] != c; ++i)
                if (text[i] == QLatin1Char('\\'))
                    ++i;
        } else if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('[')) {
            ++depth;
        } else if (c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']')) {
            if (--depth == 0) {
                args << text.mid(start, i - start).trimmed();
                break;
            }
        } else if (c == QLatin1Char(',') && depth == 1) {
            args << text.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    return args;
}

// The function whose body holds `at`: its name and its parameters' names. A definition starts at
// the beginning of its line in the house layout.
std::pair<QString, QStringList> enclosingFunction(const QString& text, qsizetype at)
{
    static const QRegularExpression head(QStringLiteral(R"(^[A-Za-z_][^;{}()=\n]*?(\w+)\s*\()"),
                                         QRegularExpression::MultilineOption);
    std::pair<QString, QStringList> found;
    for (auto m = head.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch h = m.next();
        // Matches come in text order, so the last head before the position is the one kept.
        if (h.capturedStart() >= at)
            break;
        found.first = h.captured(1);
        found.second.clear();
        for (const QString& p : arguments(text, h.capturedEnd() - 1)) {
            static const QRegularExpression name(QStringLiteral(R"((\w+)\s*(?:=.*)?$)"));
            // Takes the last word before any default: "const QString& code = QString()" gives
            // "code". Each parameter adds one entry, so an index here is also the argument's
            // position in a call.
            found.second << name.match(p).captured(1);
        }
    }
    return found;
}

} // namespace

QMap<QString, QString> templatesOpened(const QStringList& folders)
{
    QList<std::pair<QString, QString>> sources; // file name, text
    for (const QString& folder : folders) {
        QDirIterator it(folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                sources.append({QFileInfo(path).fileName(), withoutComments(QString::fromUtf8(f.readAll()))});
        }
    }
    static const QRegularExpression text(
        QStringLiteral(R"re(^(?:QStringLiteral|QLatin1String|QString)?\s*\(?\s*"([A-Za-z0-9_]+)"\s*\)?$)re"));
    static const QRegularExpression identifier(QStringLiteral(R"(^\w+$)"));

    // The functions that open a template, with the position of the code among their arguments.
    QHash<QString, int> openers = {{QStringLiteral("Abre_pln"), 1}, {QStringLiteral("openListingSheet"), 1}};
    QMap<QString, QString> out;
    while (true) {
        QHash<QString, int> passing; // functions that hand their parameter on to an opener
        for (const auto& [file, source] : std::as_const(sources)) {
            for (auto it = openers.cbegin(); it != openers.cend(); ++it) {
                const QRegularExpression call(QStringLiteral(R"(\b%1\s*\()").arg(it.key()));
                for (auto m = call.globalMatch(source); m.hasNext();) {
                    const QRegularExpressionMatch c = m.next();
                    const QString arg = arguments(source, c.capturedEnd() - 1).value(it.value());
                    QString code = text.match(arg).captured(1);
                    // Only a bare word goes on, which also lets it stand unescaped in the pattern
                    // below.
                    if (code.isEmpty() && identifier.match(arg).hasMatch()) {
                        const QRegularExpression constant(
                            QStringLiteral(
                                R"re(\b%1\s*(?:=|\{)\s*(?:QStringLiteral|QLatin1String)?\s*\(?\s*"([A-Za-z0-9_]+)")re")
                                .arg(arg));
                        code = constant.match(source).captured(1);
                        if (code.isEmpty()) {
                            // With no constant found, the word may be a parameter: if Show(cnx,
                            // code) calls Abre_pln(x, code), Show is noted with position 1, and
                            // the next round reads the second argument of its calls.
                            const auto [function, parameters] = enclosingFunction(source, c.capturedStart());
                            const int index = int(parameters.indexOf(arg));
                            // Known openers are not noted again; otherwise a round could always
                            // find something and the loop would not end.
                            if (index >= 0 && !function.isEmpty() && !openers.contains(function))
                                passing.insert(function, index);
                        }
                    }
                    // A code opened in several files keeps the last one read.
                    if (!code.isEmpty())
                        out.insert(code, file);
                }
            }
        }
        if (passing.isEmpty())
            break;
        // Merged only after the round, since openers must not change while its iterators are in
        // use.
        openers.insert(passing);
    }
    return out;
}

} // namespace velmor
