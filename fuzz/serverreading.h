#pragma once

#include <QList>
#include <QString>

namespace velmor::fuzz {

// A statement as the server's lexer reads it, written apart from the rewrite so that the one
// checks the other: its words (lower case), signs, quoted names and constants, each constant by
// the characters it holds. White space and comments are no tokens. `refused` when the lexer
// refuses the text (an unterminated constant, name or comment, a Unicode constant while
// backslashes are escapes, an escape or UESCAPE clause it does not take).
struct ServerToken {
    enum Kind { Word, Sign, Name, Text, Bits } kind;
    QList<uint> value;
    bool operator==(const ServerToken&) const = default;
};
struct ServerReading {
    bool refused = false;
    QList<ServerToken> tokens;
    bool operator==(const ServerReading&) const = default;
};
ServerReading serverReading(const QString& sql, bool standardStrings);

} // namespace velmor::fuzz
