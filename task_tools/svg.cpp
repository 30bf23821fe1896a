#include "svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

std::string num(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    std::string s = buf;
    // A small negative such as -0.04 prints as "-0.0"; it is folded into "0.0" so equal lengths
    // give equal text.
    return s == "-0.0" ? "0.0" : s;
}

std::string xml_escape(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            // Control bytes are not allowed in XML 1.0 at all.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n')
                out += '?';
            else
                out += c;
        }
    }
    return out;
}

std::string hue_colour(int k, double lightness)
{
    // HSL with saturation 0.7, turned into RGB.
    double l = lightness;
    // The whole part of h picks one of six sectors of the colour circle, the fraction the place
    // within it. For k = 1 at lightness 0.42, h is about 2.29, c is 0.588, x about 0.172 and m
    // 0.126, so the third row gives #20b64c.
    double h = std::fmod(k * 137.508, 360.0) / 60.0, c = 0.7 * (1 - std::fabs(2 * l - 1));
    double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1)), m = l - c / 2;
    double rgb[6][3] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    const double* p = rgb[static_cast<int>(h) % 6];
    // Seven characters and the terminator fill the buffer exactly; a lightness within 0..1 keeps
    // each channel within 0..255, so two hex digits are enough.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<int>(std::lround((p[0] + m) * 255)),
                  static_cast<int>(std::lround((p[1] + m) * 255)), static_cast<int>(std::lround((p[2] + m) * 255)));
    return buf;
}

// The advances of DejaVu Sans, the first font asked for, rounded up by
// classes of letters; bold is wider.
double text_width(std::string_view text, double size, bool bold)
{
    auto advance = [](unsigned char c) {
        if ((c & 0xC0) == 0x80)
            return 0.0;  // a UTF-8 continuation byte: the character is counted at its lead byte
        if (c == ' ' || std::strchr("il.,:;'|!", c))
            return 0.34;
        if (std::strchr("fjrt()[]-", c))
            return 0.44;
        if (c >= '0' && c <= '9')
            return 0.65;
        // Tested before the capitals, or M and W would get the narrower 0.78.
        if (c == 'm' || c == 'w' || c == 'M' || c == 'W' || std::strchr("#%&@", c))
            return 1.0;
        if (c >= 'A' && c <= 'Z')
            return 0.78;
        return 0.64;
    };
    double em = 0;
    for (char c : text)
        em += advance(static_cast<unsigned char>(c));
    return em * size * (bold ? 1.12 : 1.0);
}

Svg::Svg(double width, double height)
{
    out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(width) +
           "\" height=\"" + num(height) + "\" viewBox=\"0 0 " + num(width) + " " + num(height) +
           "\" font-family=\"DejaVu Sans, Verdana, sans-serif\">\n<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
}

// Leaves the tag unfinished so that paint() can still add attributes. A null name drops its value,
// which is how circle() passes three numbers through four slots.
void Svg::open(std::string_view element, double a, double b, double c, double d, const char* names[4])
{
    out_ += "<";
    out_ += element;
    double values[4] = {a, b, c, d};
    for (int i = 0; i < 4; ++i)
        if (names[i])
            out_ += std::string(" ") + names[i] + "=\"" + num(values[i]) + "\"";
}

void Svg::paint(const Style& style)
{
    // Written even when it is "none", because SVG fills a shape with black if the attribute is
    // absent.
    out_ += " fill=\"" + xml_escape(style.fill) + "\"";
    if (!style.stroke.empty())
        out_ += " stroke=\"" + xml_escape(style.stroke) + "\" stroke-width=\"" + num(style.stroke_width) + "\"";
    if (!style.dash.empty())
        out_ += " stroke-dasharray=\"" + xml_escape(style.dash) + "\"";
}

void Svg::rect(double x, double y, double w, double h, const Style& style, std::string_view title)
{
    const char* names[4] = {"x", "y", "width", "height"};
    open("rect", x, y, w, h, names);
    paint(style);
    // A title has to be a child element, so the tag can close itself only when there is none.
    if (title.empty())
        out_ += "/>\n";
    else
        out_ += "><title>" + xml_escape(title) + "</title></rect>\n";
}

void Svg::line(double x1, double y1, double x2, double y2, const Style& style)
{
    const char* names[4] = {"x1", "y1", "x2", "y2"};
    open("line", x1, y1, x2, y2, names);
    paint(style);
    out_ += "/>\n";
}

void Svg::circle(double cx, double cy, double r, const Style& style, std::string_view title)
{
    const char* names[4] = {"cx", "cy", "r", nullptr};
    open("circle", cx, cy, r, 0, names);
    paint(style);
    if (title.empty())
        out_ += "/>\n";
    else
        out_ += "><title>" + xml_escape(title) + "</title></circle>\n";
}

void Svg::polyline(std::string_view points, const Style& style)
{
    out_ += "<polyline points=\"" + xml_escape(points) + "\"";
    paint(style);
    out_ += "/>\n";
}

void Svg::text(double x, double y, std::string_view content, double size, std::string_view anchor,
               std::string_view fill, bool bold)
{
    out_ += "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" font-size=\"" + num(size) + "\"";
    if (anchor != "start")
        out_ += " text-anchor=\"" + std::string(anchor) + "\"";
    if (bold)
        out_ += " font-weight=\"bold\"";
    out_ += " fill=\"" + xml_escape(fill) + "\">" + xml_escape(content) + "</text>\n";
}

void Svg::halo_text(double x, double y, std::string_view content, double size, std::string_view fill)
{
    // The white copy must come first, since the second text is painted over it. At size 12 its
    // stroke is 3.0 wide, half of which lies outside the letter edges.
    out_ += "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" font-size=\"" + num(size) +
            "\" text-anchor=\"middle\" fill=\"#fff\" stroke=\"#fff\" stroke-width=\"" + num(size / 4) + "\">" +
            xml_escape(content) + "</text>\n";
    text(x, y, content, size, "middle", fill, true);
}

void Svg::desc(std::string_view content) { out_ += "<desc>" + xml_escape(content) + "</desc>\n"; }

std::string Svg::finish()
{
    out_ += "</svg>\n";
    // out_ is a member, so without the move the whole document would be copied.
    return std::move(out_);
}

void text_lines(Svg& svg, const std::vector<TextLine>& lines, double x)
{
    for (const TextLine& l : lines)
        svg.text(x, l.y, l.text, l.size, "start", l.fill, l.bold);
}

double lines_width(const std::vector<TextLine>& lines, double x)
{
    double w = 0;
    for (const TextLine& l : lines)
        w = std::max(w, x + text_width(l.text, l.size, l.bold));
    return w;
}
