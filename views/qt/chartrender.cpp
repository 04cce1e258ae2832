#include "views/qt/chartrender.h"

#include "plan/ruzidedoc.h"
#include "views/charttitle.h"
#include "views/chartview.h"
#include "views/qt/qtcanvas.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

QFont ChartFont() {
    QFont font;
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("DejaVu Sans")});
    font.setPointSize(10);
    return font;
}

void DrawChart(const CChartView &chart, QPainter &painter, Size page, bool printing,
               bool footnote) {
    QtCanvas canvas(painter, Size{std::max(0, page.cx), std::max(0, page.cy)}, printing);
    if (footnote)
        DrawWithTitleBlock(chart, canvas, TitleBlockOf(TitleFactsOf(chart.GetDocument())),
                           chart.GetDocument().Notices());
    else
        chart.OnDraw(canvas);
}

void DrawChartAsShown(const CChartView &chart, QPainter &painter, Size size) {
    painter.setFont(ChartFont());
    painter.fillRect(0, 0, size.cx, size.cy, Qt::white);
    DrawChart(chart, painter, size, false, true);
}

QImage RenderChart(const CChartView &chart, Size size) {
    QImage image(std::max(1, size.cx), std::max(1, size.cy), QImage::Format_RGB32);
    QPainter painter(&image);
    DrawChartAsShown(chart, painter, size);
    return image;
}

bool PrintChart(const CChartView &chart, QPaintDevice &device, const QFont *font) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    if (font)
        painter.setFont(*font);
    // The printable area in the device's own dots: the margins and the frame are fractions of
    // it, and the text metrics are the device's font's.
    DrawChart(chart, painter, Size{device.width(), device.height()}, true, true);
    return painter.end();
}
