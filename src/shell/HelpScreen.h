#pragma once
// Alt-F1: the function description on four pages.

namespace gandelor {

// Pages forward with the left button, Enter on the first page and any other key; back with the
// right button and Enter; leaves with Escape, the right button on the first page, or forward
// from the last page.
void ShowHelp();

}  // namespace gandelor
