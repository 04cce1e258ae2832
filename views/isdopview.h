#pragma once
// The DOP chart: one bar per time step of the forecast, as high as its GDOP on a fixed scale
// 0..16 (above 16 drawn at 16.5), coloured per half unit of GDOP.

#include "views/chartview.h"

class CIsDopView : public CChartView {
public:
    explicit CIsDopView(const CRuZideDoc& doc) : CChartView(doc) {}
    void OnDraw(Canvas& canvas) const override;
    unsigned HelpContext() const override;
};
