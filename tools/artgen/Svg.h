#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace artgen {

struct Point {
    double x = 0;
    double y = 0;
};

/// A number as SVG wants it: at most one decimal, no trailing zero ("12", "-3.5").
std::string Num(double value);
/// The same with two decimals, for opacities and scales ("0.35").
std::string Num2(double value);

/// How a shape is painted. Strokes always have round caps and joins (set once for the
/// whole document): every outline in the house style is soft.
struct Paint {
    std::string fill = "none";
    std::string stroke = "none";
    double strokeWidth = 0;
    double opacity = 1;

    static Paint Fill(std::string_view fill, double opacity = 1);
    static Paint Stroke(std::string_view stroke, double width, double opacity = 1);
    static Paint Outlined(std::string_view fill, std::string_view stroke, double width, double opacity = 1);
};

/// Path data, built command by command.
class PathData {
public:
    PathData& M(double x, double y);
    PathData& M(Point p) { return M(p.x, p.y); }
    PathData& L(double x, double y);
    PathData& L(Point p) { return L(p.x, p.y); }
    PathData& H(double x);
    PathData& V(double y);
    PathData& Q(double cx, double cy, double x, double y);
    PathData& C(double c1x, double c1y, double c2x, double c2y, double x, double y);
    /// Elliptical arc to (x, y); sweep true draws clockwise on screen.
    PathData& A(double rx, double ry, double rotation, bool largeArc, bool sweep, double x, double y);
    PathData& Z();
    const std::string& Str() const { return m_data; }

private:
    void Command(char letter, std::initializer_list<double> values);
    std::string m_data;
};

/// One colour stop of a gradient.
struct Stop {
    Stop(double offset, std::string_view color, double opacity = 1)
        : offset(offset), color(color), opacity(opacity) {}
    double offset;  ///< 0..1
    std::string color;
    double opacity;
};

/// An SVG document written element by element. Gradients are written where they are
/// made, before the shapes that use them, because SDL_image's rasteriser resolves a
/// paint reference when it reads the shape.
class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    void Rect(double x, double y, double width, double height, double radius, const Paint& paint);
    void Circle(double cx, double cy, double r, const Paint& paint);
    void Ellipse(double cx, double cy, double rx, double ry, const Paint& paint);
    void Path(const PathData& data, const Paint& paint);
    void Path(std::string_view data, const Paint& paint);
    void Line(Point from, Point to, const Paint& paint);
    /// An open polyline through the points.
    void Polyline(const std::vector<Point>& points, const Paint& paint);

    /// Starts a group; `transform` is SVG transform syntax, empty for none. Opacity
    /// multiplies every shape inside (per shape: overlaps inside the group show through).
    void BeginGroup(std::string_view transform, double opacity = 1);
    void EndGroup();

    /// A gradient across the shape's bounding box, from (x1, y1) to (x2, y2) in fractions
    /// of the box (written as percentages, which the rasteriser honours). Returns the
    /// paint reference "url(#...)".
    std::string LinearGradient(const std::vector<Stop>& stops, double x1 = 0, double y1 = 0, double x2 = 0,
                               double y2 = 1);
    /// A radial gradient centred at (cx, cy) with radius r, fractions of the bounding box.
    std::string RadialGradient(const std::vector<Stop>& stops, double cx = 0.5, double cy = 0.5,
                               double r = 0.5);

    /// The finished document. Raises std::logic_error when a group is still open.
    std::string Finish() const;

private:
    void Shape(std::string_view element, const std::string& geometry, const Paint& paint);
    std::string Gradient(const std::string& element, const std::string& attributes, const std::string& stops);
    std::string m_body;
    int m_width;
    int m_height;
    int m_openGroups = 0;
    std::map<std::string, std::string> m_gradients;  ///< definition -> id
};

/// Opens a group for the scope.
class Group {
public:
    Group(Canvas& canvas, std::string_view transform, double opacity = 1) : m_canvas(canvas) {
        m_canvas.BeginGroup(transform, opacity);
    }
    ~Group() { m_canvas.EndGroup(); }
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

private:
    Canvas& m_canvas;
};

/// SVG transform text.
std::string Translate(double x, double y);
std::string Scale(double s);
std::string Rotate(double degrees);
std::string Place(double x, double y, double scale, double degrees = 0);

}  // namespace artgen
