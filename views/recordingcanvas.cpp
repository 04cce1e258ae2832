#include "views/recordingcanvas.h"

#include <cstdio>

namespace {

std::string HexColour(Rgb c)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.r, c.g, c.b);
    return buf;
}

std::string Pt(Point p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

const char* StyleName(PenStyle s)
{
    switch (s) {
    case PenStyle::Solid:
        return "solid";
    case PenStyle::Dotted:
        return "dotted";
    case PenStyle::Null:
        return "null";
    }
    return "?";
}

}  // namespace

Rect RecordingCanvas::Op::rect() const
{
    if (points.size() < 2)
        return {};
    return {points[0].x, points[0].y, points[1].x, points[1].y};
}

RecordingCanvas::RecordingCanvas(Size page, bool printing, TextMetrics metrics)
    : m_page(page), m_bPrinting(printing), m_metrics(metrics)
{
}

RecordingCanvas::Op RecordingCanvas::MakeOp(OpKind kind) const
{
    Op op;
    op.kind = kind;
    op.pen = m_pen;
    op.brush = m_brush;
    op.textColour = m_textColour;
    return op;
}

Pen RecordingCanvas::SelectPen(const Pen& pen)
{
    const Pen previous = m_pen;
    m_pen = pen;
    m_ops.push_back(MakeOp(OpKind::Pen));
    return previous;
}

Brush RecordingCanvas::SelectBrush(const Brush& brush)
{
    const Brush previous = m_brush;
    m_brush = brush;
    m_ops.push_back(MakeOp(OpKind::Brush));
    return previous;
}

void RecordingCanvas::SetTextColour(Rgb colour)
{
    m_textColour = colour;
    m_ops.push_back(MakeOp(OpKind::TextColour));
}

void RecordingCanvas::MoveTo(Point p)
{
    m_pos = p;
    Op op = MakeOp(OpKind::Move);
    op.points = {p};
    m_ops.push_back(std::move(op));
}

void RecordingCanvas::LineTo(Point p)
{
    Op op = MakeOp(OpKind::Line);
    op.points = {m_pos, p};
    m_ops.push_back(std::move(op));
    m_pos = p;
}

void RecordingCanvas::Rectangle(Rect r)
{
    Op op = MakeOp(OpKind::Rectangle);
    op.points = {{r.left, r.top}, {r.right, r.bottom}};
    m_ops.push_back(std::move(op));
}

void RecordingCanvas::Ellipse(Rect r)
{
    Op op = MakeOp(OpKind::Ellipse);
    op.points = {{r.left, r.top}, {r.right, r.bottom}};
    m_ops.push_back(std::move(op));
}

void RecordingCanvas::FillPolygon(std::span<const Point> points, Rgb colour)
{
    Op op = MakeOp(OpKind::Polygon);
    op.points.assign(points.begin(), points.end());
    op.brush = Brush::Solid(colour);
    m_ops.push_back(std::move(op));
}

void RecordingCanvas::TextOut(Point p, std::string_view utf8, Align align)
{
    Op op = MakeOp(OpKind::Text);
    op.points = {p};
    op.text = std::string(utf8);
    op.align = align;
    m_ops.push_back(std::move(op));
}

Size RecordingCanvas::TextExtent(std::string_view utf8) const
{
    int codePoints = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++codePoints;
    return {codePoints * m_metrics.aveCharWidth, m_metrics.height};
}

std::vector<RecordingCanvas::Op> RecordingCanvas::Shapes() const
{
    std::vector<Op> out;
    for (const Op& op : m_ops)
        if (op.kind != OpKind::Pen && op.kind != OpKind::Brush && op.kind != OpKind::TextColour)
            out.push_back(op);
    return out;
}

std::vector<RecordingCanvas::Op> RecordingCanvas::OfKind(OpKind kind) const
{
    std::vector<Op> out;
    for (const Op& op : m_ops)
        if (op.kind == kind)
            out.push_back(op);
    return out;
}

std::string RecordingCanvas::ToLine(const Op& op)
{
    switch (op.kind) {
    case OpKind::Pen:
        return std::string("pen ") + StyleName(op.pen.style) + " " + std::to_string(op.pen.width) +
               " " + HexColour(op.pen.colour);
    case OpKind::Brush:
        return op.brush.style == BrushStyle::Null ? "brush null"
                                                  : "brush solid " + HexColour(op.brush.colour);
    case OpKind::TextColour:
        return "textcolour " + HexColour(op.textColour);
    case OpKind::Move:
        return "move " + Pt(op.points.at(0));
    case OpKind::Line:
        return "line " + Pt(op.points.at(0)) + " -> " + Pt(op.points.at(1));
    case OpKind::Rectangle:
        return "rect " + Pt(op.points.at(0)) + "," + Pt(op.points.at(1));
    case OpKind::Ellipse:
        return "ellipse " + Pt(op.points.at(0)) + "," + Pt(op.points.at(1));
    case OpKind::Polygon: {
        std::string s = "polygon";
        for (const Point p : op.points)
            s += " " + Pt(p);
        return s + " " + HexColour(op.brush.colour);
    }
    case OpKind::Text:
        return "text " + Pt(op.points.at(0)) + " " +
               std::to_string(static_cast<unsigned>(op.align)) + " " + op.text;
    }
    return {};
}

std::vector<std::string> RecordingCanvas::Lines() const
{
    std::vector<std::string> out;
    out.reserve(m_ops.size());
    for (const Op& op : m_ops)
        out.push_back(ToLine(op));
    return out;
}
