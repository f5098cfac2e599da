#pragma once

#include <QString>

#include <vector>

namespace engine {

// A text made ready for matching as people type: letters in one case and without
// their accents ("Assunção" reads "assuncao"), compatibility forms spelt out. Each
// folded character remembers where it came from, so that a match in the folded text
// marks the right characters of the original.
struct FoldedText
{
    QString text;
    // origin[i] is the index in the original of folded character i; empty when every
    // character folds to exactly one (the usual case), so that origin is the identity.
    std::vector<int> origin;

    int originOf(int foldedIndex) const { return origin.empty() ? foldedIndex : origin[size_t(foldedIndex)]; }

    static FoldedText fold(const QString &original);
    // The folded text alone (for what is searched for).
    static QString folded(const QString &original);
};

} // namespace engine
