#pragma once
// Pages drawn by cairo into PDF bytes, their text laid out by pango in DejaVu Sans. The fonts come
// from their files alone, not from the user's font settings, so the same page gives the same bytes
// on every machine with the same packages. Lengths are in PostScript points from the top left.

#include <cairo.h>
#include <pango/pango.h>

#include <memory>
#include <string>
#include <string_view>

namespace gandelor {

inline constexpr double Millimetre = 72.0 / 25.4;
inline constexpr double A4Width = 210 * Millimetre;
inline constexpr double A4Height = 297 * Millimetre;

struct TextStyle {
    double Size = 9;  // points
    bool Bold = false;
    double Grey = 0;  // 0 black … 1 white
};

enum class Align { Left, Right };

class PdfCanvas {
  public:
    PdfCanvas();
    PdfCanvas(const PdfCanvas&) = delete;
    PdfCanvas& operator=(const PdfCanvas&) = delete;
    ~PdfCanvas();

    // While false, Text only measures and nothing is drawn: a page plan runs the same code.
    bool Drawing = true;

    // Lays out `text` in `width`, wrapping at words, with its top at `y`; returns its height.
    double Text(double x, double y, double width, std::string_view text, const TextStyle& style,
                Align align = Align::Left);
    void Rule(double fromX, double toX, double y, double width, double grey = 0);
    void NextPage();
    // Ends the document; the canvas draws no more.
    std::string Finish();

  private:
    struct Parts;
    std::string Bytes;
    std::unique_ptr<Parts> Own;
};

}  // namespace gandelor
