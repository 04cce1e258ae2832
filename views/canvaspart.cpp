#include "views/canvaspart.h"

#include <vector>

void CanvasPart::FillPolygon(std::span<const Point> points, Rgb colour) {
    if (m_origin == Point{}) {
        m_whole.FillPolygon(points, colour);
        return;
    }
    std::vector<Point> moved;
    moved.reserve(points.size());
    for (const Point p : points)
        moved.push_back(Moved(p));
    m_whole.FillPolygon(moved, colour);
}
