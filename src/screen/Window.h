#pragma once
// The framed work window, its centred title and the blanking of one inside row.

#include <string_view>

namespace gandelor {

// Draws the frame of Program.Window in the current text colour, growing from the centre.
// Leaves the text colour LightCyan and the cursor at its resting place.
void OpenWindow();
// Writes the title centred into row 1, then sets the background Black.
void CentreTitle(std::string_view title);
// 78 blanks over columns 2..79 of the row, in the current colours.
void BlankRow(int row);
// `count` cells of the frame's horizontal edge from (column, row), in the current colours.
void RestoreFrameEdge(int column, int row, int count);

}  // namespace gandelor
