/*
 * Turns a centre line into the outline of a stroke of changing width. The line is flattened to
 * points once, when the stroke is made; each point is then pushed out to both sides by half the
 * local width, and the returned closure traces one side forwards and the other back. curveThrough
 * supplies open centre lines for it.
 */
#include "tools/contentkit/TaperedStroke.h"

#include <cairo.h>

#include <cmath>

namespace content {

namespace {

struct Point {
    double x, y;
};

// The centre line flattened into short segments, in design units.
std::vector<Point> flatten(const ShapePath& line) {
    // cairo needs a context to flatten a path, but nothing is drawn, so one pixel is enough.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    cairo_set_tolerance(cr, 0.02);
    line(cr);
    cairo_path_t* path = cairo_copy_path_flat(cr);
    std::vector<Point> points;
    // Each element is a header followed by its points, and length counts both. Close elements
    // match neither type below and are skipped.
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t& data = path->data[i];
        if (data.header.type == CAIRO_PATH_MOVE_TO || data.header.type == CAIRO_PATH_LINE_TO) {
            const Point p{path->data[i + 1].point.x, path->data[i + 1].point.y};
            // taperedStroke divides by distances between points, so immediate repeats are left
            // out.
            if (points.empty() || std::hypot(p.x - points.back().x, p.y - points.back().y) > 1e-6) {
                points.push_back(p);
            }
        }
    }
    cairo_path_destroy(path);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    return points;
}

}  // namespace

ShapePath taperedStroke(const ShapePath& centreLine, double startWidth, double endWidth) {
    const std::vector<Point> points = flatten(centreLine);
    std::vector<double> along(points.size(), 0.0);
    for (size_t i = 1; i < points.size(); ++i) {
        along[i] =
            along[i - 1] + std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    }
    const double length = points.empty() ? 0 : along.back();
    std::vector<Point> left;
    std::vector<Point> right;
    // An empty or zero-length line leaves both sides empty, and the closure then traces nothing.
    for (size_t i = 0; i < points.size() && length > 0; ++i) {
        // The direction is taken across both neighbours, or towards the single one at an end,
        // which evens out the bends.
        const Point& before = points[i == 0 ? 0 : i - 1];
        const Point& after = points[i + 1 < points.size() ? i + 1 : i];
        const double dx = after.x - before.x;
        const double dy = after.y - before.y;
        const double norm = std::hypot(dx, dy);
        const double t = along[i] / length;
        // Widths 4 to 0 give half widths 2, 1 and 0 at the start, middle and end of the length.
        const double half = (startWidth + (endWidth - startWidth) * t) / 2;
        const double nx = -dy / norm * half;
        const double ny = dx / norm * half;
        left.push_back({points[i].x + nx, points[i].y + ny});
        right.push_back({points[i].x - nx, points[i].y - ny});
    }
    return [=](cairo_t* cr) {
        if (left.size() < 2) {
            return;
        }
        cairo_new_sub_path(cr);
        cairo_move_to(cr, left.front().x, left.front().y);
        for (const Point& p : left) {
            cairo_line_to(cr, p.x, p.y);
        }
        for (auto p = right.rbegin(); p != right.rend(); ++p) {
            cairo_line_to(cr, p->x, p->y);
        }
        if (startWidth > 0) {
            // Round end: half a circle from the right side back to the left side.
            const Point& s = points.front();
            // For a line heading along +x, a is 90 degrees: the arc falls from 270 through 180 to
            // 90, bulging out behind the start.
            const double a = std::atan2(left.front().y - s.y, left.front().x - s.x);
            cairo_arc_negative(cr, s.x, s.y, startWidth / 2, a + M_PI, a);
        }
        cairo_close_path(cr);
    };
}

// With three or four points only the first and last lie on the curve; the inner ones are control
// points that pull it.
ShapePath curveThrough(const std::vector<std::pair<double, double>>& points) {
    return [points](cairo_t* cr) {
        if (points.empty()) {
            return;
        }
        cairo_move_to(cr, points[0].first, points[0].second);
        if (points.size() == 3) {
            // The quadratic's control point as a cubic's two.
            const auto& [x0, y0] = points[0];
            // For x values 0, 3 and 6 the controls land at 2 and 4.
            const auto& [x1, y1] = points[1];
            const auto& [x2, y2] = points[2];
            cairo_curve_to(cr, x0 + (x1 - x0) * 2 / 3, y0 + (y1 - y0) * 2 / 3,
                           x2 + (x1 - x2) * 2 / 3, y2 + (y1 - y2) * 2 / 3, x2, y2);
        } else if (points.size() == 4) {
            cairo_curve_to(cr, points[1].first, points[1].second, points[2].first, points[2].second,
                           points[3].first, points[3].second);
        } else {
            for (size_t i = 1; i < points.size(); ++i) {
                cairo_line_to(cr, points[i].first, points[i].second);
            }
        }
    };
}

}  // namespace content
