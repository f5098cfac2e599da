/*
 * Generates test texts from a seeded Random. text() chooses a kind with a draw of 0–99: an example
 * as it is (0–14), a mutated example (15–69), decoded random bytes (70–79), random UTF-16 units
 * (80–92) or a long text (93–99). The mutations and the random units get their characters from
 * interestingChar. printable turns any such text into one line for a report.
 */
#include "textgenerator.h"

#include <utility>

namespace fuzz {

std::uint64_t Random::next()
{
    // Each call advances the state by a fixed step and scrambles it, so the whole sequence depends
    // on the starting seed alone.
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

namespace {

// Characters that break parsers written for plain ASCII.
const char16_t UnusualChars[] = {
    0x0000, 0x0009, 0x000A, 0x000D, 0x001B, 0x007F, 0x0085, 0x00A0, 0x00AD, 0x00B2, 0x00BD, 0x00DF, 0x00E7, 0x00C7,
    0x0130, 0x0131, 0x0301, 0x0660, 0x0669, 0x06F5, 0x0966, 0x200B, 0x200E, 0x200F, 0x2028, 0x2029, 0x202E, 0x2212,
    0x2044, 0x2070, 0x2153, 0x2160, 0x3000, 0xFEFF, 0xFF0C, 0xFF0D, 0xFF0E, 0xFF10, 0xFF19, 0xFFFD, 0xD800, 0xDBFF,
    0xDC00, 0xDFFF, 0x1E9E, 0xFB00,
};

} // namespace

TextGenerator::TextGenerator(QStringList examples, QString alphabet)
    : m_examples(std::move(examples))
    , m_alphabet(std::move(alphabet))
{
    // below needs a bound above zero: an empty example list gets one empty example, and the
    // appended characters keep the alphabet from being empty.
    if (m_examples.isEmpty())
        m_examples << QString();
    m_alphabet += QStringLiteral("0123456789 -+.,;:=/\\'\"%_*");
}

QChar TextGenerator::interestingChar(Random &random) const
{
    // Draws 0 and 1 take a quarter each; draws 2 and 3 both go to the alphabet, which therefore
    // gets half.
    switch (random.below(4)) {
    case 0:
        return QChar(UnusualChars[random.below(std::size(UnusualChars))]);
    case 1:
        return QChar(char16_t(random.below(0x80)));
    default:
        return m_alphabet.at(qsizetype(random.below(std::uint64_t(m_alphabet.size()))));
    }
}

QString TextGenerator::mutated(Random &random, QString text) const
{
    const int edits = random.between(1, 6);
    for (int e = 0; e < edits; ++e) {
        const qsizetype size = text.size();
        // at runs up to size inclusive so that inserts can append; delete, replace and digit
        // change check at < size, since that position holds no character.
        const qsizetype at = size ? qsizetype(random.below(std::uint64_t(size) + 1)) : 0;
        switch (random.below(9)) {
        case 0: // insert
            text.insert(at, interestingChar(random));
            break;
        case 1: // delete
            if (at < size)
                text.remove(at, 1);
            break;
        case 2: // replace
            if (at < size)
                text[at] = interestingChar(random);
            break;
        case 3: // repeat a piece
            if (size) {
                const qsizetype from = qsizetype(random.below(std::uint64_t(size)));
                // mid clips at the end, so the piece may be shorter than asked; 3 characters
                // repeated 40 times insert 120.
                const QString piece = text.mid(from, random.between(1, 8));
                text.insert(at, piece.repeated(random.between(1, 40)));
            }
            break;
        case 4: // cut
            text.truncate(at);
            break;
        case 5: // splice with another example
            text.insert(at, m_examples.at(qsizetype(random.below(std::uint64_t(m_examples.size())))));
            break;
        case 6: // a run of one character
            text.insert(at, QString(random.between(1, 300), interestingChar(random)));
            break;
        case 7: // surrounding blanks
            text = QString(random.between(0, 3), QLatin1Char(' ')) + text + QString(random.between(0, 3), QLatin1Char(' '));
            break;
        default: // a digit changed
            if (at < size)
                text[at] = QLatin1Char(char('0' + random.below(10)));
            break;
        }
    }
    return text;
}

QString TextGenerator::randomBytes(Random &random) const
{
    QByteArray bytes(random.between(0, 64), Qt::Uninitialized);
    for (char &b : bytes)
        b = char(random.below(256));
    // Half the time the bytes are read as UTF-8, where they may form invalid sequences; otherwise
    // as Latin-1, one character per byte.
    return random.chance(50) ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

QString TextGenerator::randomUnicode(Random &random) const
{
    QString text;
    const int length = random.between(0, 40);
    for (int i = 0; i < length; ++i)
        text += random.chance(30) ? QChar(char16_t(random.below(0x10000))) : interestingChar(random);
    return text;
}

QString TextGenerator::longText(Random &random) const
{
    // Ninety draws in a hundred fall between 256 and 4096. The loops stop once the text holds at
    // least length characters, and mutation then edits it.
    const int length = random.chance(90) ? random.between(256, 4096) : random.between(4096, 200000);
    QString text;
    text.reserve(length);
    if (random.chance(50)) {
        while (text.size() < length)
            text += QLatin1Char(char('0' + random.below(10)));
    } else {
        while (text.size() < length)
            text += m_examples.at(qsizetype(random.below(std::uint64_t(m_examples.size()))));
    }
    return mutated(random, text);
}

QString TextGenerator::text(Random &random) const
{
    const std::uint64_t kind = random.below(100);
    const QString &example = m_examples.at(qsizetype(random.below(std::uint64_t(m_examples.size()))));
    if (kind < 15)
        return example;
    if (kind < 70)
        return mutated(random, example);
    if (kind < 80)
        return randomBytes(random);
    if (kind < 93)
        return randomUnicode(random);
    return longText(random);
}

QString printable(const QString &text)
{
    QString out;
    const QString shown = text.size() > 400 ? text.left(200) + QStringLiteral("...") + text.right(200) : text;
    for (const QChar c : shown) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F && c != QLatin1Char('\\'))
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    if (text.size() > 400)
        out += QStringLiteral(" (%1 characters)").arg(text.size());
    return out;
}

} // namespace fuzz
