// The server's lexical rules as of version 15: white space is blank, tab, line feed, carriage
// return and form feed; names are ASCII letters, digits, "_" and "$" and every character outside
// ASCII; a quoted constant is continued by another that follows past white space holding a line
// break (and "--" comments, no block comment); comments nest; the Unicode escapes of U&'' and
// its UESCAPE clause are read after the constant, from the text of all its pieces.
#include "serverreading.h"

#include <optional>

namespace velmor::fuzz {

namespace {

bool space(uint c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool ascii(uint c, char from, char to) { return c >= uint(from) && c <= uint(to); }
bool letter(uint c) { return ascii(c, 'a', 'z') || ascii(c, 'A', 'Z') || c == '_' || c >= 0x80; }
bool nameChar(uint c) { return letter(c) || ascii(c, '0', '9') || c == '$'; }
int hexValue(uint c)
{
    return ascii(c, '0', '9')   ? int(c - '0')
           : ascii(c, 'a', 'f') ? int(c - 'a' + 10)
           : ascii(c, 'A', 'F') ? int(c - 'A' + 10)
                                : -1;
}
bool highSurrogate(uint c) { return c >= 0xD800 && c <= 0xDBFF; }
bool lowSurrogate(uint c) { return c >= 0xDC00 && c <= 0xDFFF; }

// A byte an octal or hexadecimal escape gives: kept apart from characters, which the server
// would only know once it had put the bytes together.
constexpr uint Byte = 0x110000;

class Reader {
public:
    Reader(const QString& sql, bool standard) : s_(sql.toUcs4()), standard_(standard) {}

    ServerReading read()
    {
        ServerReading r;
        while (!r.refused && skipSpace()) {
            if (!token(r.tokens))
                r.refused = true;
        }
        if (!r.refused && (!unicodeNames(r.tokens) || !unicodeTexts(r.tokens) || !parses(r.tokens)))
            r.refused = true;
        if (r.refused)
            r.tokens.clear();
        return r;
    }

private:
    QList<uint> s_;
    bool standard_;
    qsizetype i_ = 0;
    QList<qsizetype> unicodeAt_;     // the tokens that are U&'' constants
    QList<qsizetype> unicodeNameAt_; // the tokens that are U&"" names

    uint at(qsizetype k) const { return k < s_.size() ? s_[k] : 0; }
    bool has(qsizetype k) const { return k < s_.size(); }

    // Past white space and comments; false at the end. An unterminated block comment is refused
    // by leaving a token that fails.
    bool skipSpace()
    {
        for (;;) {
            if (!has(i_))
                return false;
            if (space(at(i_))) {
                ++i_;
            } else if (at(i_) == '-' && at(i_ + 1) == '-') {
                while (has(i_) && at(i_) != '\n' && at(i_) != '\r')
                    ++i_;
            } else if (at(i_) == '/' && at(i_ + 1) == '*') {
                int depth = 0;
                qsizetype k = i_;
                for (; has(k);) {
                    if (at(k) == '/' && at(k + 1) == '*') {
                        ++depth;
                        k += 2;
                    } else if (at(k) == '*' && at(k + 1) == '/') {
                        k += 2;
                        if (--depth == 0)
                            break;
                    } else {
                        ++k;
                    }
                }
                if (depth > 0)
                    return true; // left for token() to refuse
                i_ = k;
            } else {
                return true;
            }
        }
    }

    // Where the next piece of a constant whose piece closed at i_ opens, or -1.
    qsizetype continuation() const
    {
        qsizetype k = i_;
        bool lineBreak = false;
        while (has(k)) {
            const uint c = at(k);
            if (c == '\n' || c == '\r') {
                lineBreak = true;
                ++k;
            } else if (space(c)) {
                ++k;
            } else if (c == '-' && at(k + 1) == '-') {
                while (has(k) && at(k) != '\n' && at(k) != '\r')
                    ++k;
                if (!has(k))
                    return -1;
            } else {
                break;
            }
        }
        return lineBreak && at(k) == '\'' ? k : -1;
    }

    // The pieces of a constant from its opening quote at i_, read by `piece` (which reads one
    // piece's inside and its closing quote, false when it does not close).
    template <typename Piece>
    bool pieces(Piece piece)
    {
        for (;;) {
            ++i_; // the opening quote
            if (!piece())
                return false;
            const qsizetype next = continuation();
            if (next < 0)
                return true;
            i_ = next;
        }
    }

    // Inside a constant whose doubled quotes are quotes: one piece.
    bool quoted(QList<uint>& value)
    {
        while (has(i_)) {
            if (at(i_) == '\'') {
                if (at(i_ + 1) != '\'') {
                    ++i_;
                    return true;
                }
                i_ += 2;
                value << '\'';
            } else {
                value << at(i_++);
            }
        }
        return false;
    }

    // An escape string's piece: backslash escapes, doubled quotes.
    bool escaped(QList<uint>& value)
    {
        uint pending = 0; // the first half of a surrogate pair
        while (has(i_)) {
            const uint c = at(i_);
            if (c == '\'' && at(i_ + 1) != '\'') {
                ++i_;
                return pending == 0;
            }
            if (c == '\'') {
                i_ += 2;
                if (pending)
                    return false;
                value << '\'';
                continue;
            }
            if (c != '\\') {
                ++i_;
                if (pending)
                    return false;
                value << c;
                continue;
            }
            if (!has(i_ + 1))
                return false;
            const uint e = at(i_ + 1);
            i_ += 2;
            if (e == 'u' || e == 'U') {
                const int wanted = e == 'u' ? 4 : 8;
                uint code = 0;
                for (int d = 0; d < wanted; ++d) {
                    const int v = hexValue(at(i_));
                    if (!has(i_) || v < 0)
                        return false;
                    code = code * 16 + uint(v);
                    ++i_;
                }
                if (code == 0 || code > 0x10FFFF)
                    return false;
                if (pending) {
                    if (!lowSurrogate(code))
                        return false;
                    value << 0x10000 + ((pending - 0xD800) << 10) + (code - 0xDC00);
                    pending = 0;
                } else if (lowSurrogate(code)) {
                    return false;
                } else if (highSurrogate(code)) {
                    pending = code;
                } else {
                    value << code;
                }
                continue;
            }
            if (pending)
                return false;
            if (ascii(e, '0', '7')) {
                uint code = e - '0';
                for (int d = 0; d < 2 && ascii(at(i_), '0', '7') && has(i_); ++d)
                    code = code * 8 + (at(i_++) - '0');
                code &= 0xFF;
                if (code == 0)
                    return false; // no text holds a NUL
                value << (code < 0x80 ? code : Byte + code);
            } else if (e == 'x' && hexValue(at(i_)) >= 0 && has(i_)) {
                uint code = uint(hexValue(at(i_++)));
                if (has(i_) && hexValue(at(i_)) >= 0)
                    code = code * 16 + uint(hexValue(at(i_++)));
                if (code == 0)
                    return false;
                value << (code < 0x80 ? code : Byte + code);
            } else {
                const uint named = e == 'b'   ? '\b'
                                   : e == 'f' ? '\f'
                                   : e == 'n' ? '\n'
                                   : e == 'r' ? '\r'
                                   : e == 't' ? '\t'
                                              : e;
                value << named;
            }
        }
        return false;
    }

    // A bit string's piece: its first quote ends it.
    bool bits(QList<uint>& value)
    {
        while (has(i_)) {
            if (at(i_) == '\'') {
                ++i_;
                return true;
            }
            value << at(i_++);
        }
        return false;
    }

    bool constant(QList<ServerToken>& tokens, bool escapes)
    {
        QList<uint> value;
        if (!pieces([&] { return escapes ? escaped(value) : quoted(value); }))
            return false;
        tokens << ServerToken{ServerToken::Text, value};
        return true;
    }

    bool token(QList<ServerToken>& tokens)
    {
        const uint c = at(i_);
        if (c == '/' && at(i_ + 1) == '*')
            return false; // a block comment that does not end
        if (c == '\'')
            return constant(tokens, !standard_);
        if (c == '"')
            return name(tokens, {});
        if (c == '$') {
            // A dollar quote's tag: $$ or $tag$, the tag no digit first.
            qsizetype k = i_ + 1;
            if (has(k) && letter(at(k)))
                while (has(k) && (letter(at(k)) || ascii(at(k), '0', '9')))
                    ++k;
            if (at(k) != '$' || !has(k)) {
                // A parameter: "$" and digits, no name right after them.
                qsizetype d = i_ + 1;
                while (has(d) && ascii(at(d), '0', '9'))
                    ++d;
                if (d == i_ + 1) {
                    tokens << ServerToken{ServerToken::Sign, {c}};
                    ++i_;
                    return true;
                }
                if (has(d) && letter(at(d)))
                    return false;
                tokens << ServerToken{ServerToken::Word, s_.mid(i_, d - i_)};
                i_ = d;
                return true;
            }
            const QList<uint> tag = s_.mid(i_, k + 1 - i_);
            const qsizetype body = k + 1;
            for (qsizetype e = body; e + tag.size() <= s_.size(); ++e)
                if (s_.mid(e, tag.size()) == tag) {
                    tokens << ServerToken{ServerToken::Text, s_.mid(body, e - body)};
                    i_ = e + tag.size();
                    return true;
                }
            return false;
        }
        if (nameChar(c)) {
            qsizetype k = i_;
            while (has(k) && nameChar(at(k)))
                ++k;
            const qsizetype length = k - i_;
            const uint first = c | 0x20; // lower case of an ASCII letter
            if (length == 1 && at(k) == '\'' && has(k)) {
                if (first == 'e') {
                    i_ = k;
                    return constant(tokens, true);
                }
                if (first == 'n') {
                    i_ = k;
                    tokens << ServerToken{ServerToken::Word, QString(QStringLiteral("nchar")).toUcs4()};
                    return constant(tokens, !standard_);
                }
                if (first == 'b' || first == 'x') {
                    i_ = k;
                    QList<uint> value{first};
                    if (!pieces([&] { return bits(value); }))
                        return false;
                    tokens << ServerToken{ServerToken::Bits, value};
                    return true;
                }
            }
            if (length == 1 && first == 'u' && at(k) == '&' && (at(k + 1) == '\'' || at(k + 1) == '"')) {
                i_ = k + 1;
                if (at(i_) == '"') {
                    unicodeNameAt_ << tokens.size();
                    return name(tokens, QStringLiteral("U&").toUcs4());
                }
                if (!standard_)
                    return false;
                QList<uint> value;
                if (!pieces([&] { return quoted(value); }))
                    return false;
                unicodeAt_ << tokens.size();
                tokens << ServerToken{ServerToken::Text, value};
                return true;
            }
            QList<uint> word;
            for (qsizetype w = i_; w < k; ++w)
                word << (ascii(at(w), 'A', 'Z') ? at(w) + 0x20 : at(w));
            tokens << ServerToken{ServerToken::Word, word};
            i_ = k;
            return true;
        }
        tokens << ServerToken{ServerToken::Sign, {c}};
        ++i_;
        return true;
    }

    // A quoted name from its opening quote at i_; `prefix` marks a Unicode one, whose escapes are
    // left as written (the rewrite passes them as they stand, and their clause's constant as it
    // passes every constant).
    bool name(QList<ServerToken>& tokens, const QList<uint>& prefix)
    {
        QList<uint> value = prefix;
        for (++i_; has(i_); ++i_) {
            if (at(i_) == '"') {
                if (at(i_ + 1) != '"') {
                    ++i_;
                    if (value.size() == prefix.size())
                        return false; // a name of no characters
                    tokens << ServerToken{ServerToken::Name, value};
                    return true;
                }
                ++i_;
            }
            value << at(i_);
        }
        return false;
    }

    // What no statement holds, whatever else it says: a character that is no operator's nor
    // punctuation (a "$" that starts no dollar quote or parameter, a backslash), and a constant
    // right after another (the server continues one only across a line break).
    static bool parses(const QList<ServerToken>& tokens)
    {
        static const QString signs = QStringLiteral("~!@#^&|`?+-*/%<>=,()[].;:");
        for (qsizetype t = 0; t < tokens.size(); ++t) {
            const ServerToken& k = tokens[t];
            if (k.kind == ServerToken::Sign && (k.value[0] >= 0x80 || !signs.contains(QChar(char16_t(k.value[0])))))
                return false;
            // Nor does a constant follow another, a number or a parameter.
            const bool number = k.kind == ServerToken::Word && (k.value[0] == '$' || ascii(k.value[0], '0', '9'));
            const bool constant = k.kind == ServerToken::Text || k.kind == ServerToken::Bits;
            if ((constant || number) && t + 1 < tokens.size()
                && (tokens[t + 1].kind == ServerToken::Text || tokens[t + 1].kind == ServerToken::Bits))
                return false;
        }
        return true;
    }

    // A UESCAPE clause after a U&"" name takes the same escape characters as after a constant,
    // and only from a simple string constant: a U&'' one, or N'' (a word before its constant),
    // is refused. The name and its clause stay as written.
    bool unicodeNames(const QList<ServerToken>& tokens) const
    {
        for (const qsizetype t : unicodeNameAt_) {
            if (t + 1 >= tokens.size() || tokens[t + 1].kind != ServerToken::Word
                || tokens[t + 1].value != QString(QStringLiteral("uescape")).toUcs4())
                continue;
            if (t + 2 >= tokens.size() || tokens[t + 2].kind != ServerToken::Text || unicodeAt_.contains(t + 2)
                || !escapeCharacter(tokens[t + 2].value))
                return false;
        }
        return true;
    }

    // Whether a UESCAPE clause's constant gives an escape: one ASCII character that is no
    // hexadecimal digit, sign, quote or white space; a vertical tab, white space to newer
    // servers, neither.
    static bool escapeCharacter(const QList<uint>& value)
    {
        if (value.size() != 1)
            return false;
        const uint escape = value[0];
        return !(escape >= 0x80 || hexValue(escape) >= 0 || space(escape) || escape == '\v' || escape == '+'
                 || escape == '\'' || escape == '"');
    }

    // Each U&'' with the UESCAPE clause after it, if any, becomes the text it means.
    bool unicodeTexts(QList<ServerToken>& tokens)
    {
        for (qsizetype u = unicodeAt_.size() - 1; u >= 0; --u) {
            const qsizetype t = unicodeAt_[u];
            uint escape = '\\';
            qsizetype clause = 0;
            if (t + 1 < tokens.size() && tokens[t + 1].kind == ServerToken::Word
                && tokens[t + 1].value == QString(QStringLiteral("uescape")).toUcs4()) {
                // Only a plain string constant (plain, escape or dollar-quoted).
                if (t + 2 >= tokens.size() || tokens[t + 2].kind != ServerToken::Text || unicodeAt_.contains(t + 2)
                    || !escapeCharacter(tokens[t + 2].value))
                    return false;
                escape = tokens[t + 2].value[0];
                clause = 2;
            }
            const std::optional<QList<uint>> text = unescaped(tokens[t].value, escape);
            if (!text)
                return false;
            tokens[t].value = *text;
            tokens.remove(t + 1, clause);
        }
        return true;
    }

    static std::optional<QList<uint>> unescaped(const QList<uint>& in, uint escape)
    {
        QList<uint> out;
        uint pending = 0;
        for (qsizetype k = 0; k < in.size();) {
            if (in[k] != escape) {
                if (pending)
                    return std::nullopt;
                out << in[k++];
                continue;
            }
            const auto hex = [&](qsizetype from, int count) -> std::optional<uint> {
                uint code = 0;
                for (int d = 0; d < count; ++d) {
                    if (from + d >= in.size() || hexValue(in[from + d]) < 0)
                        return std::nullopt;
                    code = code * 16 + uint(hexValue(in[from + d]));
                }
                return code;
            };
            std::optional<uint> code;
            if (k + 1 < in.size() && in[k + 1] == escape) {
                if (pending)
                    return std::nullopt;
                out << escape;
                k += 2;
                continue;
            }
            if ((code = hex(k + 1, 4))) {
                k += 5;
            } else if (k + 1 < in.size() && in[k + 1] == '+' && (code = hex(k + 2, 6))) {
                k += 8;
            } else {
                return std::nullopt;
            }
            if (*code == 0 || *code > 0x10FFFF)
                return std::nullopt;
            if (pending) {
                if (!lowSurrogate(*code))
                    return std::nullopt;
                out << 0x10000 + ((pending - 0xD800) << 10) + (*code - 0xDC00);
                pending = 0;
            } else if (lowSurrogate(*code)) {
                return std::nullopt;
            } else if (highSurrogate(*code)) {
                pending = *code;
            } else {
                out << *code;
            }
        }
        if (pending)
            return std::nullopt;
        return out;
    }
};

} // namespace

ServerReading serverReading(const QString& sql, bool standardStrings) { return Reader(sql, standardStrings).read(); }

} // namespace velmor::fuzz
