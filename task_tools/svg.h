// Svg: the few SVG elements both drawing tools write, as one text.
//
// Contracts:
// - The text is a whole document, UTF-8, with a white background; every
//   text and attribute value from outside is escaped, so a file name or a
//   message can never end an element early.
// - Lengths are written with one decimal, through the C locale's printf,
//   so the same picture gives the same bytes on every run.
// - Nothing is drawn outside the width and height given to the constructor
//   unless a caller places it there.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// TextLine: one line of a caption, at its baseline.
struct TextLine {
    double y;
    std::string text;
    double size;
    std::string fill = "#222";
    bool bold = false;
};

// Style: what one shape is painted with; empty members are left out.
struct Style {
    explicit Style(std::string fill_ = "none", std::string stroke_ = {}, double width = 0, std::string dash_ = {})
        : fill(std::move(fill_)), stroke(std::move(stroke_)), stroke_width(width), dash(std::move(dash_))
    {
    }
    std::string fill;
    std::string stroke;
    double stroke_width;
    std::string dash;  // stroke-dasharray
};

class Svg {
public:
    Svg(double width, double height);

    void rect(double x, double y, double w, double h, const Style& style, std::string_view title = {});
    void line(double x1, double y1, double x2, double y2, const Style& style);
    void circle(double cx, double cy, double r, const Style& style, std::string_view title = {});
    void polyline(std::string_view points, const Style& style);
    // text at (x, y) of the baseline; anchor "start", "middle" or "end".
    void text(double x, double y, std::string_view content, double size, std::string_view anchor = "start",
              std::string_view fill = "#222", bool bold = false);
    // halo_text: text over a white outline, readable on any line it crosses.
    void halo_text(double x, double y, std::string_view content, double size, std::string_view fill);

    // desc: the picture's description, what a page that shows it may read.
    void desc(std::string_view content);

    // finish closes the document and returns it; the Svg is spent.
    std::string finish();

private:
    void open(std::string_view element, double a, double b, double c, double d, const char* names[4]);
    void paint(const Style& style);

    std::string out_;
};

// num: a length with one decimal and no "-0.0".
std::string num(double v);

// xml_escape: text safe inside an element or a double-quoted attribute.
std::string xml_escape(std::string_view text);

// hue_colour: a well-separated colour for the k-th of many things (k >= 1),
// at a lightness between 0 and 1:
// hues step by the golden angle, so neighbours by number always differ.
std::string hue_colour(int k, double lightness = 0.42);

// text_width: an estimate of the drawn width of `text` at `size`, never
// short of it, for deciding whether a label fits and how wide a picture
// must be to hold its text.
double text_width(std::string_view text, double size, bool bold = false);

// text_lines draws each line at x; lines_width is the widest of them
// from x, for sizing the picture.
void text_lines(Svg& svg, const std::vector<TextLine>& lines, double x);
double lines_width(const std::vector<TextLine>& lines, double x);
