#include "views/instantline.h"

#include "core/time/leapseconds.h"
#include "views/chartkit.h"

void DrawInstantLine(Canvas &canvas, const Rect &r, const TimeAxisSpan &span,
                     std::optional<std::int32_t> gpsTime) {
    if (!gpsTime)
        return;
    const std::int64_t t = (leapseconds::UtcFromGpsSeconds(*gpsTime) - span.start).count();
    const std::int64_t length = (span.right - span.start).count();
    if (t < 0 || t > length || r.Width() <= 0)
        return;
    const int x = static_cast<int>(r.left + (length > 0 ? t * r.Width() / length : 0));
    const Pen previous =
        canvas.SelectPen(Pen::Solid(LineWidth(canvas, kAxisWidthMm, 2), kInstantColour));
    canvas.MoveTo({x, r.top - canvas.Metrics().height / 2});
    canvas.LineTo({x, r.bottom});
    canvas.SelectPen(previous);
}
