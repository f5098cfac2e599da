/*
 * Counts the drawing operators in each page's content stream of a PDF file. pdfOperatorsPerPage
 * indexes every "N 0 obj … endobj" body by number. It then follows the catalogue's /Pages down the
 * /Kids arrays to the leaf pages, in order. For each page it takes the /Contents stream, inflates
 * it when it is Flate-encoded, and hands it to operatorsIn, a small tokenizer that counts every
 * bare word that is not an operand. A missing object or an unreadable stream gives an empty list.
 */
#include "pdfoperators.h"

#include <QFile>
#include <QRegularExpression>
#include <QtEndian>

#include <map>

namespace bench {

namespace {

bool isWhite(char c)
{
    // These are the PDF whitespace characters, NUL included.
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

bool isDelimiter(char c)
{
    // A delimiter ends a bare word. '/' and '%' also start a name or a comment.
    return isWhite(c) || c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}'
        || c == '/' || c == '%';
}

// The operators of one content stream.
int operatorsIn(const QByteArray &content)
{
    int count = 0;
    const qsizetype size = content.size();
    qsizetype i = 0;
    while (i < size) {
        const char c = content.at(i);
        // Array and procedure brackets carry no operator, so each is skipped on its own.
        if (isWhite(c) || c == '[' || c == ']' || c == '{' || c == '}') {
            ++i;
        } else if (c == '%') {
            // A comment runs to the end of the line. The newline is then skipped as whitespace.
            while (i < size && content.at(i) != '\n' && content.at(i) != '\r')
                ++i;
        } else if (c == '(') { // a string: balanced parentheses, backslash escapes
            // Depth starts at zero, so the opening parenthesis brings it to 1 and the loop stops
            // at the matching close. Example: (a(b)c) ends at its last ')'. A backslash skips the
            // next byte, so \) does not close the string.
            int depth = 0;
            for (; i < size; ++i) {
                const char s = content.at(i);
                if (s == '\\')
                    ++i;
                else if (s == '(')
                    ++depth;
                else if (s == ')' && --depth == 0)
                    break;
            }
            // Steps past the closing parenthesis.
            ++i;
        } else if ((c == '<' || c == '>') && i + 1 < size && content.at(i + 1) == c) { // a dictionary's brackets
            i += 2;
        } else if (c == '<') { // a hexadecimal string
            while (i < size && content.at(i) != '>')
                ++i;
            // Steps past the closing '>'.
            ++i;
        } else {
            const qsizetype start = i;
            ++i;
            while (i < size && !isDelimiter(content.at(i)))
                ++i;
            const QByteArray word = content.mid(start, i - start);
            // Numbers, names and the three keywords are operands. Any other word, such as re, Tj
            // or BT, counts as an operator.
            const bool operand = c == '/' || c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9') || word == "true"
                || word == "false" || word == "null";
            if (!operand)
                ++count;
        }
    }
    return count;
}

} // namespace

std::vector<int> pdfOperatorsPerPage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = file.readAll();

    // Every object by number, as written (the files this counts keep no object streams).
    std::map<int, QByteArray> objects;
    // Only objects of generation 0 are matched.
    static const QRegularExpression objectPattern(QStringLiteral("(\\d+) 0 obj"));
    // Latin-1 maps each byte to one character, so match offsets in latin are the same as byte
    // offsets in pdf.
    const QString latin = QString::fromLatin1(pdf);
    for (auto match = objectPattern.globalMatch(latin); match.hasNext();) {
        const auto m = match.next();
        // endobj is searched from the end of the header. If none follows, indexing stops there.
        const qsizetype end = pdf.indexOf("endobj", m.capturedEnd());
        if (end < 0)
            break;
        // When an object number appears twice, the later body replaces the earlier one.
        objects[m.captured(1).toInt()] = pdf.mid(m.capturedEnd(), end - m.capturedEnd());
    }
    const auto reference = [&](const QByteArray &body, const char *key) {
        // Returns -1 when the key is not followed by an indirect reference.
        const QRegularExpression pattern(QLatin1String(key) + QStringLiteral("\\s*(\\d+) 0 R"));
        const auto m = pattern.match(QString::fromLatin1(body));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };

    // The pages in order, down the page tree from the catalogue.
    std::vector<int> pages;
    int root = -1;
    // With several catalogues the last one wins. With none, root stays -1, its lookup fails, and
    // the result is empty.
    for (const auto &[number, body] : objects)
        if (body.contains("/Type /Catalog") || body.contains("/Type/Catalog"))
            root = reference(body, "/Pages");
    // A depth-first walk on an explicit stack.
    std::vector<int> pending{root};
    while (!pending.empty()) {
        const int number = pending.back();
        pending.pop_back();
        const auto object = objects.find(number);
        if (object == objects.end())
            return {};
        const QByteArray &body = object->second;
        const qsizetype kids = body.indexOf("/Kids");
        // A node without /Kids is taken as a page.
        if (kids < 0) {
            pages.push_back(number);
            continue;
        }
        static const QRegularExpression kidPattern(QStringLiteral("(\\d+) 0 R"));
        // The kid list is read from /Kids up to the next ']'.
        const QString list = QString::fromLatin1(body.mid(kids, body.indexOf(']', kids) - kids));
        std::vector<int> children;
        for (auto match = kidPattern.globalMatch(list); match.hasNext();)
            children.push_back(match.next().captured(1).toInt());
        // Children are pushed in reverse so the first kid is popped first, which keeps page order.
        // Example: kids 4 6 8 go on the stack as 8 6 4, and 4 comes off next.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }

    std::vector<int> counts;
    for (const int page : pages) {
        // Only the first /Contents reference of each page is followed.
        const auto contents = objects.find(reference(objects[page], "/Contents"));
        if (contents == objects.end())
            return {};
        const QByteArray &body = contents->second;
        // The data starts after "stream" and an optional CR LF, and ends at the last "endstream".
        qsizetype start = body.indexOf("stream");
        const qsizetype end = body.lastIndexOf("endstream");
        if (start < 0 || end < start)
            return {};
        // 6 is the length of "stream".
        start += 6;
        if (body.at(start) == '\r')
            ++start;
        if (body.at(start) == '\n')
            ++start;
        QByteArray content = body.mid(start, end - start);
        // The filter is judged by /FlateDecode appearing anywhere in the dictionary before the
        // data.
        if (body.left(start).contains("/FlateDecode")) {
            // qUncompress wants the inflated size first; a guess is enough, it grows.
            QByteArray sized(4, '\0');
            // The four-byte big-endian header qUncompress reads announces eight times the
            // compressed length. Example: 1,000 compressed bytes announce 8,000.
            qToBigEndian<quint32>(quint32(content.size() * 8), sized.data());
            content = qUncompress(sized + content);
            // qUncompress gives an empty array on failure, and then the whole count is abandoned.
            if (content.isEmpty())
                return {};
        }
        counts.push_back(operatorsIn(content));
    }
    return counts;
}

} // namespace bench
