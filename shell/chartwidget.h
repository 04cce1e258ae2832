#pragma once
// A page that shows one of the four charts. The chart draws with the one render routine of
// views/qt on the window, the printer and print preview; the widget registers with the
// document so that every update repaints it. A chart whose rows would grow too thin (the
// track chart of many satellites) is drawn on a taller page that scrolls vertically. Under
// the pointer the chart's readout goes to the status bar and, after a short rest, into a
// tooltip. While there is nothing to chart because the store is empty, holds no almanac
// near enough to the window or has not been forecast from yet, the page says so, and what
// to do, in place of a blank chart.
// The DOP page has a box in its upper left corner, in the chart's margin, that
// chooses the kind of DOP shown (GDOP at first).

#include <QAbstractScrollArea>

#include <memory>
#include <optional>

#include "core/geometry/dopvalues.h"
#include "core/geometry/horizonmask.h"
#include "plan/docview.h"
#include "shell/pageview.h"
#include "views/chartview.h"
#include "views/ruzideview.h"

class CDocHistory;
class CRuZideDoc;
class QComboBox;
class QPrinter;

class CChartWidget : public QAbstractScrollArea, public IDocView, public IPageView {
    Q_OBJECT
public:
    //! Registers with doc, which must outlive the widget. Edits made on the chart go into
    //! history as steps that can be undone (none: they cannot).
    CChartWidget(ChartKind kind, CRuZideDoc &doc, QWidget *parent = nullptr,
                 CDocHistory *history = nullptr);
    ~CChartWidget() override;

    ChartKind Kind() const { return m_kind; }
    CDocHistory *History() const { return m_pHistory; }

    //! What the page shows in place of the chart of doc while there is no forecast: why
    //! there is nothing to chart and what to do (with orbit data but no forecast yet, the
    //! next step: NextStepText, views/nextstep.h); empty when there is a chart to show.
    static QString Notice(const CRuZideDoc &doc);

    void OnUpdate(IDocView *sender, long hint) override;
    unsigned HelpContext() const override;
    bool PrintPage(QPrinter &printer) const override;

    //! The page the chart is drawn on [pixels]: the visible area, made taller when the chart
    //! needs more height than that (then it scrolls).
    Size PageSize() const;
    //! The DOP page's kind of DOP; GDOP on the other pages, where setting it does nothing.
    DopKind ShownDopKind() const;
    void SetDopKind(DopKind kind);
    //! The DOP page's chooser of the kind; nothing on the other pages.
    QComboBox *DopKindBox() const { return m_pDopKind; }

    //! The readout at pos, a point of the visible area [pixels].
    std::optional<ChartReadout> ReadoutAt(QPoint pos) const;

    //! The sky plot's mask editing (with a history only): a click on the disc away from the
    //! mask's corners adds a corner there, a drag moves the corner taken and Delete removes
    //! the corner last taken or added; each is one step that can be undone. The corner
    //! last taken or added, if any.
    std::optional<std::size_t> SelectedMaskPoint() const { return m_nSelectedPoint; }
    //! The sky plot's direction under pos, a point of the visible area; nothing elsewhere.
    std::optional<MaskPoint> DirectionAt(QPoint pos) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    //! Fits the scroll bar to the page height the chart needs now.
    void UpdateScrollRange();
    //! Shows text in the status bar of the window (through a status tip event).
    void ShowStatus(const QString &text);

    ChartKind m_kind;
    CRuZideDoc &m_doc;
    CDocHistory *m_pHistory = nullptr;
    std::unique_ptr<CChartView> m_pChart;
    QComboBox *m_pDopKind = nullptr;
    std::optional<std::size_t> m_nSelectedPoint; //!< the mask corner taken or added last
    std::optional<std::size_t> m_nDragPoint;     //!< the corner being dragged
    bool m_bDragged = false;                     //!< the pointer moved since it was taken
    HorizonMask m_maskBeforeDrag;                //!< the mask as it was when the drag began
    //! Runs fn with the chart's layout on a canvas measured as paintEvent draws it.
    template <class Fn> auto Measured(Fn fn) const;
    //! The point of the page under pos, a point of the visible area.
    Point PagePoint(QPoint pos) const;
    //! The sky view when this page shows the sky plot and edits go into a history.
    const CRuZideView *MaskEditor() const;
    void ChangeMask(const char *text, const HorizonMask &mask);
    // Shows mask on the sky plot while a corner is dragged: the plan's, without a forecast.
    void ShowMask(const HorizonMask &mask);
};
