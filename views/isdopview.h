#pragma once
// The DOP chart: one bar per time step of the forecast, as high as its GDOP on a fixed scale
// 0..16 (above 16 drawn at 16.5), coloured per half unit of GDOP. PDOP, HDOP, VDOP or TDOP
// can be shown instead, on the same scale and in the same colours, the kind's name then
// written above the value scale (as it is whenever the store holds other systems than GPS).

#include "core/geometry/dopvalues.h"
#include "views/chartview.h"

class CIsDopView : public CChartView {
public:
    explicit CIsDopView(const CRuZideDoc &doc, DopKind kind = DopKind::Gdop)
        : CChartView(doc), m_kind(kind) {}
    void OnDraw(Canvas &canvas) const override;
    unsigned HelpContext() const override;
    std::optional<ChartReadout> ReadoutAt(const Canvas &canvas, Point p) const override;

    DopKind Kind() const { return m_kind; }
    void SetKind(DopKind kind) { m_kind = kind; }

private:
    DopKind m_kind;
};

//! A DOP value in whole hundredths, truncated: 0.499 -> 49, 16.00 -> 1600; anything above 16.00 is
//! 1650 (half a unit over the top grid line). -1 when there is no value (NaN or negative).
int DopHundredths(double dop);
