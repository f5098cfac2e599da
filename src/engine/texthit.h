#pragma once

namespace engine {

// Where a searched text was found: a text item of a composed page, and the characters
// of that item's text (its lines joined by a blank) that match.
struct TextHit
{
    int pageIndex = 0; // 0-based
    int itemIndex = 0; // in the page's items
    int start = 0;     // in the item's joined text
    int length = 0;

    bool operator==(const TextHit &) const = default;
};

} // namespace engine
