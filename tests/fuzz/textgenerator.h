#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace fuzz {

// A small, fast random source (splitmix64): input i of a run with seed s is generated
// from the pair (s, i) alone, so any single input can be made again.
class Random
{
public:
    explicit Random(std::uint64_t seed)
        : m_state(seed)
    {
    }
    std::uint64_t next();
    // A whole number in [0, bound); bound > 0.
    std::uint64_t below(std::uint64_t bound) { return next() % bound; }
    int between(int low, int high) { return low + int(below(std::uint64_t(high - low) + 1)); } // inclusive
    bool chance(int percent) { return int(below(100)) < percent; }

private:
    std::uint64_t m_state;
};

// Texts for one kind of input: mutations of valid examples, random bytes, long texts,
// separators and unusual Unicode (combining marks, other scripts' digits, unpaired
// surrogates, right-to-left marks, full-width forms, NUL and control characters).
class TextGenerator
{
public:
    // examples: valid inputs of the kind; alphabet: the characters the kind's parser
    // treats specially (separators, signs, operators), favoured by the mutations.
    TextGenerator(QStringList examples, QString alphabet);

    QString text(Random &random) const;

    const QStringList &examples() const { return m_examples; }
    QChar interestingChar(Random &random) const;

private:
    QString mutated(Random &random, QString text) const;
    QString randomBytes(Random &random) const;
    QString randomUnicode(Random &random) const;
    QString longText(Random &random) const;

    QStringList m_examples;
    QString m_alphabet;
};

// The text in a form fit for one line of a report: printable ASCII kept, everything else
// as \uXXXX, long texts cut in the middle.
QString printable(const QString &text);

} // namespace fuzz
