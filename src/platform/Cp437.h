#pragma once
// Code page 437, the character set of the PC's text screen and printer, to and from Unicode.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gandelor::platform {

// The glyph the PC shows for a byte (0x00 shows as a blank, 0x01..0x1F as the PC's symbols).
char32_t Cp437ToUnicode(std::uint8_t byte);
std::optional<std::uint8_t> UnicodeToCp437(char32_t character);

// Code page 437 has no euro sign. A run that bills in euro shows it in the cell of 0x7F, a byte
// that none of the program's texts writes and no key types (the keyboard drops the PC's glyph of
// it); only output to the screen maps it, so text elsewhere, typed input and the printer keep the
// PC's table. A run in DM shows the PC's glyph there, as a name from an old file may hold it.
inline constexpr char EuroCell = '\x7F';
void ShowEuroCell(bool shown);
// The glyph a screen cell shows: the PC's, but U+20AC for EuroCell while it is shown.
char32_t ScreenGlyph(std::uint8_t byte);

// Text for a terminal: control bytes (CR, LF, ESC, ...) pass unchanged.
std::string Cp437ToUtf8(std::string_view cp437);
// Text as the PC shows it: every byte its glyph, so that no byte of a name steers a terminal.
std::string Cp437GlyphsToUtf8(std::string_view cp437);
void AppendUtf8(std::string& out, char32_t character);

}  // namespace gandelor::platform
