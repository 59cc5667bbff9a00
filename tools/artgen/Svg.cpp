/*
 * Builds an SVG document as text, appending each element to one body string in call order, which
 * is also the paint order. The shape methods format their geometry with Num and pass it to Shape,
 * which adds the paint attributes; lines and polylines first become path data. Gradients are
 * written into the same body when first requested and shared afterwards through a map from
 * definition to id. Groups must be closed before Finish, which wraps the body in the svg element.
 */
#include "Svg.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace artgen {

namespace {

// Rounds first, then prints with a fixed number of decimals and trims. It needs at least one
// decimal: the point is what stops the zero trimming, so 100 becomes "100.0", "100." and then
// "100", whereas with no decimals it would shrink to "1".
std::string Fixed(double value, int decimals) {
    const double unit = std::pow(10.0, decimals);
    double rounded = std::round(value * unit) / unit;
    // For example, -0.04 at one decimal rounds to negative zero, which compares equal to 0 and is
    // replaced by plain zero.
    if (rounded == 0) rounded = 0;  // no "-0"
    char buffer[48];
    // to_chars ignores the locale, so the decimal separator is a point on every machine, as SVG
    // requires.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

std::string Num(double value) { return Fixed(value, 1); }
std::string Num2(double value) { return Fixed(value, 2); }

Paint Paint::Fill(std::string_view fill, double opacity) {
    return Paint{std::string(fill), "none", 0, opacity};
}

Paint Paint::Stroke(std::string_view stroke, double width, double opacity) {
    return Paint{"none", std::string(stroke), width, opacity};
}

Paint Paint::Outlined(std::string_view fill, std::string_view stroke, double width, double opacity) {
    return Paint{std::string(fill), std::string(stroke), width, opacity};
}

// Writes the letter and its numbers with as few separators as possible: M with 12 and -3.5 gives
// "M12-3.5", L with 4 and 5 gives "L4 5". The first number needs no space because the letter
// already ends the previous token.
void PathData::Command(char letter, std::initializer_list<double> values) {
    m_data += letter;
    bool first = true;
    for (double value : values) {
        std::string number = Num(value);
        // A minus sign separates numbers by itself.
        if (!first && number.front() != '-') m_data += ' ';
        m_data += number;
        first = false;
    }
}

// The path methods use capital letters, which in SVG mean absolute coordinates, and return the
// object so that calls can be chained.
PathData& PathData::M(double x, double y) {
    Command('M', {x, y});
    return *this;
}
PathData& PathData::L(double x, double y) {
    Command('L', {x, y});
    return *this;
}
PathData& PathData::H(double x) {
    Command('H', {x});
    return *this;
}
PathData& PathData::V(double y) {
    Command('V', {y});
    return *this;
}
PathData& PathData::Q(double cx, double cy, double x, double y) {
    Command('Q', {cx, cy, x, y});
    return *this;
}
PathData& PathData::C(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    Command('C', {c1x, c1y, c2x, c2y, x, y});
    return *this;
}
PathData& PathData::A(double rx, double ry, double rotation, bool largeArc, bool sweep, double x, double y) {
    // The flags travel as numbers and Num prints them as the bare "1" or "0" that SVG expects:
    // radii 5 and 5, no rotation, a small arc and a clockwise sweep to (10, 20) give "A5 5 0 0 1
    // 10 20".
    Command('A', {rx, ry, rotation, largeArc ? 1.0 : 0.0, sweep ? 1.0 : 0.0, x, y});
    return *this;
}
PathData& PathData::Z() {
    m_data += 'Z';
    return *this;
}

Canvas::Canvas(int width, int height) : m_width(width), m_height(height) {}

// Every drawn shape ends up here. The strings are inserted without escaping, so element, geometry
// and colours must already be valid XML text.
void Canvas::Shape(std::string_view element, const std::string& geometry, const Paint& paint) {
    m_body += '<';
    m_body += element;
    m_body += ' ';
    m_body += geometry;
    // Written even when it is "none", because SVG fills a shape with black if the attribute is
    // absent.
    m_body += " fill=\"" + paint.fill + '"';
    // A missing stroke attribute already means no outline, so an absent or zero-width stroke is
    // left out.
    if (paint.stroke != "none" && paint.strokeWidth > 0) {
        m_body += " stroke=\"" + paint.stroke + "\" stroke-width=\"" + Num(paint.strokeWidth) + '"';
    }
    if (paint.opacity < 1) m_body += " opacity=\"" + Num2(paint.opacity) + '"';
    m_body += "/>\n";
}

void Canvas::Rect(double x, double y, double width, double height, double radius, const Paint& paint) {
    std::string geometry = "x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(width) +
                           "\" height=\"" + Num(height) + '"';
    // With rx alone, SVG uses the same radius vertically, so the corners stay circular.
    if (radius > 0) geometry += " rx=\"" + Num(radius) + '"';
    Shape("rect", geometry, paint);
}

void Canvas::Circle(double cx, double cy, double r, const Paint& paint) {
    Shape("circle", "cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" r=\"" + Num(r) + '"', paint);
}

void Canvas::Ellipse(double cx, double cy, double rx, double ry, const Paint& paint) {
    Shape("ellipse",
          "cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" rx=\"" + Num(rx) + "\" ry=\"" + Num(ry) + '"',
          paint);
}

void Canvas::Path(const PathData& data, const Paint& paint) { Path(data.Str(), paint); }

void Canvas::Path(std::string_view data, const Paint& paint) {
    Shape("path", "d=\"" + std::string(data) + '"', paint);
}

void Canvas::Line(Point from, Point to, const Paint& paint) { Path(PathData().M(from).L(to), paint); }

void Canvas::Polyline(const std::vector<Point>& points, const Paint& paint) {
    // Without this, front() on an empty vector would be undefined behaviour. A single point passes
    // but leaves only a move command, which paints nothing.
    if (points.empty()) return;
    PathData data;
    data.M(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) data.L(points[i]);
    Path(data, paint);
}

void Canvas::BeginGroup(std::string_view transform, double opacity) {
    m_body += "<g";
    if (!transform.empty()) m_body += " transform=\"" + std::string(transform) + '"';
    if (opacity < 1) m_body += " opacity=\"" + Num2(opacity) + '"';
    m_body += ">\n";
    // Counts open groups so that EndGroup can reject a surplus close and Finish a missing one. The
    // Group class keeps the two calls paired by scope.
    ++m_openGroups;
}

void Canvas::EndGroup() {
    if (m_openGroups == 0) throw std::logic_error("EndGroup without an open group");
    m_body += "</g>\n";
    --m_openGroups;
}

namespace {

// Keeps one decimal of the percentage: 0.25 gives "25%" and 0.3333 gives "33.3%".
std::string Percent(double fraction) { return Num(fraction * 100) + '%'; }

// Stops are written in the order given, so callers should list them by rising offset, as SVG
// expects.
std::string Stops(const std::vector<Stop>& stops) {
    std::string text;
    for (const Stop& stop : stops) {
        text += "<stop offset=\"" + Percent(stop.offset) + "\" stop-color=\"" + stop.color + '"';
        if (stop.opacity < 1) text += " stop-opacity=\"" + Num2(stop.opacity) + '"';
        text += "/>";
    }
    return text;
}

}  // namespace

std::string Canvas::Gradient(const std::string& element, const std::string& attributes,
                             const std::string& stops) {
    // Gradients span each shape's own bounding box, so one definition serves every shape.
    const std::string key = element + attributes + stops;
    auto known = m_gradients.find(key);
    if (known == m_gradients.end()) {
        // The map only grows, so its size plus one is an unused id: the first gradient is g1, the
        // second g2.
        const std::string id = "g" + std::to_string(m_gradients.size() + 1);
        // The definition lands at the current end of the body. Callers must therefore obtain the
        // reference before adding the shape that uses it; asking for it inside the shape call's
        // own arguments also works, since arguments are evaluated first.
        m_body += "<defs><" + element + " id=\"" + id + '"' + attributes + '>' + stops + "</" + element +
                  "></defs>\n";
        known = m_gradients.emplace(key, id).first;
    }
    return "url(#" + known->second + ")";
}

std::string Canvas::LinearGradient(const std::vector<Stop>& stops, double x1, double y1, double x2,
                                   double y2) {
    return Gradient("linearGradient",
                    " x1=\"" + Percent(x1) + "\" y1=\"" + Percent(y1) + "\" x2=\"" + Percent(x2) +
                        "\" y2=\"" + Percent(y2) + '"',
                    Stops(stops));
}

std::string Canvas::RadialGradient(const std::vector<Stop>& stops, double cx, double cy, double r) {
    return Gradient("radialGradient",
                    " cx=\"" + Percent(cx) + "\" cy=\"" + Percent(cy) + "\" r=\"" + Percent(r) + '"',
                    Stops(stops));
}

// Leaves the canvas unchanged, so it can be called again after more shapes are added.
std::string Canvas::Finish() const {
    if (m_openGroups != 0) throw std::logic_error("A group is still open");
    const std::string w = std::to_string(m_width);
    const std::string h = std::to_string(m_height);
    // The viewBox equals the pixel size, so one drawing unit is one pixel. The outer group carries
    // the round caps and joins, which the shapes inherit.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
           "\" viewBox=\"0 0 " + w + ' ' + h +
           "\">\n<g stroke-linecap=\"round\" stroke-linejoin=\"round\">\n" + m_body + "</g>\n</svg>\n";
}

std::string Translate(double x, double y) { return "translate(" + Num(x) + ' ' + Num(y) + ')'; }
std::string Scale(double s) { return "scale(" + Num2(s) + ')'; }
std::string Rotate(double degrees) { return "rotate(" + Num(degrees) + ')'; }

// SVG applies the list from right to left: scale, rotate, then move. Place(100, 50, 2, 90) takes
// the point (10, 0) to (20, 0), then (0, 20), then (100, 70). Another order would also scale or
// turn the offset. Steps that change nothing are left out.
std::string Place(double x, double y, double scale, double degrees) {
    std::string text = Translate(x, y);
    if (degrees != 0) text += ' ' + Rotate(degrees);
    if (scale != 1) text += ' ' + Scale(scale);
    return text;
}

}  // namespace artgen
