/*
 * Lays out text with pango on a font map limited to two font files and paints it with cairo onto a
 * PDF surface that writes into Bytes. The constructor builds the chain in the order it depends on:
 * font configuration, font map, text context, then surface and pen. Text and Rule paint on the
 * current page, NextPage ends it, and Finish closes the surface and hands the bytes over. Finish
 * drops the pen, so no drawing call may follow it.
 */
#include "invoice/pdf/PdfCanvas.h"

#include <cairo-pdf.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <stdexcept>

namespace gandelor {

namespace {

// From Debian's fonts-dejavu-core.
constexpr const char* FontFiles[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                     "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
constexpr char FontFamily[] = "DejaVu Sans";

// The function to free with is part of the type, so a handle stores no function pointer. The call
// operator is itself a template because g_object_unref takes an untyped pointer while the other
// functions take their own types.
template <auto Free>
struct FreeWith {
    template <typename T>
    void operator()(T* held) const {
        Free(held);
    }
};
template <typename T, auto Free>
using Owned = std::unique_ptr<T, FreeWith<Free>>;

using FontConfig = Owned<FcConfig, FcConfigDestroy>;
using FontMap = Owned<PangoFontMap, g_object_unref>;
using Context = Owned<PangoContext, g_object_unref>;
using Layout = Owned<PangoLayout, g_object_unref>;
using Attributes = Owned<PangoAttrList, pango_attr_list_unref>;
using FontDescription = Owned<PangoFontDescription, pango_font_description_free>;
using FontOptions = Owned<cairo_font_options_t, cairo_font_options_destroy>;
using Surface = Owned<cairo_surface_t, cairo_surface_destroy>;
using Cairo = Owned<cairo_t, cairo_destroy>;

// Starts from an empty configuration and adds just the listed files, so a missing font throws here
// instead of being replaced by a similar one.
FontConfig OnlyOurFonts() {
    FontConfig config(FcConfigCreate());
    for (const char* file : FontFiles) {
        if (!FcConfigAppFontAddFile(config.get(), reinterpret_cast<const FcChar8*>(file))) {
            throw std::runtime_error(std::string("die Schrift ") + file +
                                     " fehlt (Paket fonts-dejavu-core).");
        }
    }
    return config;
}

// cairo calls this with the address of the canvas's Bytes. That string must stay where it is while
// the surface lives: Bytes is declared before Own and so outlives it, and the canvas cannot be
// copied.
cairo_status_t AppendTo(void* bytes, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(bytes)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// Members are destroyed from the bottom up: the pen goes before its surface, the context before
// its font map.
struct PdfCanvas::Parts {
    FontMap Fonts;
    Context Text;
    Attributes NoHyphens;
    Surface Pages;
    Cairo Pen;
};

PdfCanvas::PdfCanvas() : Own(std::make_unique<Parts>()) {
    const FontConfig config = OnlyOurFonts();
    Own->Fonts.reset(pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT));
    // The font map keeps its own reference to the configuration, so the local handle may end with
    // the constructor.
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(Own->Fonts.get()), config.get());
    Own->Text.reset(pango_font_map_create_context(Own->Fonts.get()));
    // Unhinted outlines at 72 dpi: one pango unit per point, positions as the outlines have them.
    pango_cairo_context_set_resolution(Own->Text.get(), 72);
    const FontOptions options(cairo_font_options_create());
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(Own->Text.get(), options.get());
    pango_context_set_round_glyph_positions(Own->Text.get(), false);
    Own->NoHyphens.reset(pango_attr_list_new());
    pango_attr_list_insert(Own->NoHyphens.get(), pango_attr_insert_hyphens_new(false));

    // A4Width is 210 * 72 / 25.4, about 595.28 points, and A4Height about 841.89.
    Own->Pages.reset(cairo_pdf_surface_create_for_stream(AppendTo, &Bytes, A4Width, A4Height));
    Own->Pen.reset(cairo_create(Own->Pages.get()));
    // cairo_create returns a context even on failure and takes over an error of its surface, so
    // this one check covers both.
    if (cairo_status(Own->Pen.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(cairo_status_to_string(cairo_status(Own->Pen.get())));
    }
}

PdfCanvas::~PdfCanvas() = default;

double PdfCanvas::Text(double x, double y, double width, std::string_view text,
                       const TextStyle& style, Align align) {
    const Layout layout(pango_layout_new(Own->Text.get()));
    const FontDescription font(pango_font_description_new());
    pango_font_description_set_family_static(font.get(), FontFamily);
    pango_font_description_set_weight(font.get(),
                                      style.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // Pango counts in 1/1024 of a unit: size 9 becomes 9216. The width below is scaled the same
    // way, and the height is divided back at the end.
    pango_font_description_set_absolute_size(font.get(), style.Size * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font.get());
    pango_layout_set_width(layout.get(), static_cast<int>(width * PANGO_SCALE));
    // Breaks inside a word only when the word alone is wider than the line.
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout.get(),
                               align == Align::Right ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT);
    pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
    // A mail address or an account broken over two lines must not gain a hyphen.
    pango_layout_set_attributes(layout.get(), Own->NoHyphens.get());
    if (Drawing) {
        cairo_t* pen = Own->Pen.get();
        cairo_set_source_rgb(pen, style.Grey, style.Grey, style.Grey);
        cairo_move_to(pen, x, y);
        pango_cairo_show_layout(pen, layout.get());
    }
    int height = 0;
    pango_layout_get_size(layout.get(), nullptr, &height);
    return static_cast<double>(height) / PANGO_SCALE;
}

void PdfCanvas::Rule(double fromX, double toX, double y, double width, double grey) {
    if (!Drawing) return;
    cairo_t* pen = Own->Pen.get();
    cairo_set_source_rgb(pen, grey, grey, grey);
    cairo_set_line_width(pen, width);
    cairo_move_to(pen, fromX, y);
    cairo_line_to(pen, toX, y);
    cairo_stroke(pen);
}

void PdfCanvas::NextPage() {
    if (Drawing) cairo_show_page(Own->Pen.get());
}

std::string PdfCanvas::Finish() {
    // The pen lets go of the surface first. Finishing writes the rest of the document through
    // AppendTo, so the status is read only afterwards and Bytes is complete only then.
    Own->Pen.reset();
    cairo_surface_finish(Own->Pages.get());
    const cairo_status_t status = cairo_surface_status(Own->Pages.get());
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(cairo_status_to_string(status));
    return std::move(Bytes);
}

}  // namespace gandelor
