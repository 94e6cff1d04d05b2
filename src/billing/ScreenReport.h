#pragma once
// The report of one project on the screen, a page at a time: twenty rows of entries under the
// column headings, a footer with the page's range of entries, and a key or a mouse button
// between pages.

#include <string_view>

namespace gandelor {

// Walks the project's entries from the first page, whose work screen with `title` is already
// drawn, to the end line; returns early when the user leaves at a page break, or at once when
// there is nothing to show.
void ScreenReport(int project, std::string_view title);

}  // namespace gandelor
