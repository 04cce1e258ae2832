#pragma once
// A part of another canvas as a canvas of its own: a page of the given size whose origin lies
// at an offset on the whole. A chart drawn on it draws as on a page of that size, moved there;
// the footnote and the title block of a printed chart give the chart the page less their room.

#include "views/canvas.h"

class CanvasPart : public Canvas {
public:
    //! whole must outlive the part; page [device units] is what PageSize() reports, origin
    //! where the part's (0, 0) lies on whole.
    CanvasPart(Canvas &whole, Point origin, Size page)
        : m_whole(whole), m_origin(origin), m_page(page) {}
    bool IsPrinting() const override { return m_whole.IsPrinting(); }
    Size PageSize() const override { return m_page; }
    int DotsPerInch() const override { return m_whole.DotsPerInch(); }
    TextMetrics Metrics() const override { return m_whole.Metrics(); }
    Pen SelectPen(const Pen &pen) override { return m_whole.SelectPen(pen); }
    Brush SelectBrush(const Brush &brush) override { return m_whole.SelectBrush(brush); }
    void SetTextColour(Rgb colour) override { m_whole.SetTextColour(colour); }
    void MoveTo(Point p) override { m_whole.MoveTo(Moved(p)); }
    void LineTo(Point p) override { m_whole.LineTo(Moved(p)); }
    void Rectangle(Rect r) override { m_whole.Rectangle(Moved(r)); }
    void Ellipse(Rect r) override { m_whole.Ellipse(Moved(r)); }
    void FillPolygon(std::span<const Point> points, Rgb colour) override;
    void TextOut(Point p, std::string_view utf8, Align align) override {
        m_whole.TextOut(Moved(p), utf8, align);
    }
    Size TextExtent(std::string_view utf8) const override { return m_whole.TextExtent(utf8); }

private:
    Point Moved(Point p) const { return {p.x + m_origin.x, p.y + m_origin.y}; }
    Rect Moved(Rect r) const {
        return {r.left + m_origin.x, r.top + m_origin.y, r.right + m_origin.x,
                r.bottom + m_origin.y};
    }

    Canvas &m_whole;
    Point m_origin;
    Size m_page;
};
