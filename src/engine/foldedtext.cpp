/*
 * Folds text for matching. ASCII is lowercased inline, and any other character goes through a
 * per-thread cache that decomposes it recursively, drops combining marks and case-folds what
 * remains. fold() fills origin only once some character's folded length differs from its own
 * length, so the common identity case costs no table.
 */
#include "engine/foldedtext.h"

#include <QHash>

namespace engine {

namespace {

bool isMark(char32_t code)
{
    const QChar::Category category = QChar::category(code);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
        || category == QChar::Mark_Enclosing;
}

// Decomposes recursively until a character has no decomposition. For example, "ç" gives "c" plus a
// combining cedilla, the cedilla is dropped as a mark, and "c" is left; only characters without a
// decomposition are case-folded.
void appendFolded(char32_t code, QString &out)
{
    const QString decomposition = QChar::decomposition(code);
    if (!decomposition.isEmpty()) {
        const auto codes = decomposition.toUcs4();
        for (const char32_t part : codes)
            appendFolded(part, out);
        return;
    }
    if (isMark(code))
        return;
    const char32_t lower = QChar::toCaseFolded(code);
    // A folded code above the Basic Multilingual Plane needs a surrogate pair in UTF-16.
    if (QChar::requiresSurrogates(lower)) {
        out.append(QChar(QChar::highSurrogate(lower)));
        out.append(QChar(QChar::lowSurrogate(lower)));
    } else {
        out.append(QChar(char16_t(lower)));
    }
}

// What one character folds to; characters outside ASCII are worked out once.
const QString &foldedCharacter(char32_t code)
{
    // Kept per thread so that lookups need no lock; each thread fills its own table.
    static thread_local QHash<char32_t, QString> known;
    auto found = known.find(code);
    if (found == known.end()) {
        QString folded;
        appendFolded(code, folded);
        found = known.insert(code, folded);
    }
    return found.value();
}

} // namespace

FoldedText FoldedText::fold(const QString &original)
{
    FoldedText result;
    result.text.reserve(original.size());
    bool identity = true;
    const qsizetype size = original.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = original.at(i);
        const qsizetype outBefore = result.text.size();
        const char16_t unit = c.unicode();
        // ASCII never uses the table: one unit goes in and one comes out, so it can never end the
        // identity.
        if (unit < 0x80) {
            result.text.append(unit >= 'A' && unit <= 'Z' ? QChar(char16_t(unit + ('a' - 'A'))) : c);
        } else {
            char32_t code = unit;
            qsizetype units = 1;
            // A lone surrogate with no partner is folded as the single unit it is.
            if (c.isHighSurrogate() && i + 1 < size && original.at(i + 1).isLowSurrogate()) {
                code = QChar::surrogateToUcs4(c, original.at(i + 1));
                units = 2;
            }
            result.text.append(foldedCharacter(code));
            const qsizetype added = result.text.size() - outBefore;
            // The first character whose folded length differs from its own ends the identity, and
            // origin is back-filled so that folded index k maps to original index k for everything
            // before it. For example, "ﬁx": "ﬁ" folds to "fi" (1 unit becomes 2), so origin
            // becomes [0,0,1].
            if (identity && added != units) {
                identity = false;
                result.origin.reserve(size_t(size));
                for (qsizetype k = 0; k < outBefore; ++k)
                    result.origin.push_back(int(k));
            }
            // Every folded unit of a character points back at that character's first unit, and
            // this holds for surrogate pairs too.
            if (!identity)
                for (qsizetype k = 0; k < added; ++k)
                    result.origin.push_back(int(i));
            // Skips the low surrogate that was consumed with the pair.
            i += units - 1;
            continue;
        }
        // Once origin is in use, each ASCII character adds exactly one entry.
        if (!identity)
            result.origin.push_back(int(i));
    }
    return result;
}

QString FoldedText::folded(const QString &original)
{
    return fold(original).text;
}

} // namespace engine
