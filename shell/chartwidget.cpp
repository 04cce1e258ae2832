#include "shell/chartwidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QToolTip>

#include <algorithm>

#include "core/text/texts.h"
#include "plan/ruzidedoc.h"
#include "shell/dochistory.h"
#include "views/isdopview.h"
#include "views/istrackview.h"
#include "views/nextstep.h"
#include "views/qt/chartrender.h"
#include "views/qt/qtcanvas.h"

CChartWidget::CChartWidget(ChartKind kind, CRuZideDoc &doc, QWidget *parent, CDocHistory *history)
    : QAbstractScrollArea(parent), m_kind(kind), m_doc(doc), m_pHistory(history),
      m_pChart(MakeChartView(kind, doc)) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    if (kind == ChartKind::Dop) {
        // A child of the scroll area, not of the viewport: it stays in the corner of the
        // chart's empty top margin and the chart's pixels stay as they are.
        m_pDopKind = new QComboBox(this);
        m_pDopKind->setObjectName(QStringLiteral("dopKind"));
        for (const DopKind k :
             {DopKind::Gdop, DopKind::Pdop, DopKind::Hdop, DopKind::Vdop, DopKind::Tdop})
            m_pDopKind->addItem(QString::fromLatin1(DopKindName(k).data(),
                                                    static_cast<qsizetype>(DopKindName(k).size())),
                                static_cast<int>(k));
        m_pDopKind->setToolTip(QCoreApplication::translate("chartwidget", "图中显示的精度因子"));
        m_pDopKind->adjustSize();
        m_pDopKind->move(4, 4);
        connect(m_pDopKind, &QComboBox::activated, this, [this](int index) {
            SetDopKind(static_cast<DopKind>(m_pDopKind->itemData(index).toInt()));
        });
    }
    m_doc.AddView(this);
    UpdateScrollRange();
}

DopKind CChartWidget::ShownDopKind() const {
    if (const auto *dop = dynamic_cast<const CIsDopView *>(m_pChart.get()))
        return dop->Kind();
    return DopKind::Gdop;
}

void CChartWidget::SetDopKind(DopKind kind) {
    auto *dop = dynamic_cast<CIsDopView *>(m_pChart.get());
    if (!dop)
        return;
    dop->SetKind(kind);
    if (m_pDopKind)
        m_pDopKind->setCurrentIndex(m_pDopKind->findData(static_cast<int>(kind)));
    viewport()->update();
}

CChartWidget::~CChartWidget() {
    m_doc.RemoveView(this);
}

void CChartWidget::OnUpdate(IDocView *, long) {
    UpdateScrollRange();
    viewport()->update();
}

unsigned CChartWidget::HelpContext() const {
    return m_pChart->HelpContext();
}

bool CChartWidget::PrintPage(QPrinter &printer) const {
    return PrintChart(*m_pChart, printer);
}

Size CChartWidget::PageSize() const {
    const QSize shown = viewport()->size();
    int height = shown.height();
    if (m_kind == ChartKind::Track) {
        const QFontMetrics fm(font());
        const TextMetrics tm{fm.height(), fm.averageCharWidth()};
        height = std::max(height, CIsTrackView::MinimumPageHeight(m_doc.Result().m_nSatsSeen, tm,
                                                                  !m_doc.GpsAlmanacsOnly()));
    }
    return {std::max(0, shown.width()), std::max(0, height)};
}

void CChartWidget::UpdateScrollRange() {
    const int hidden = std::max(0, PageSize().cy - viewport()->height());
    verticalScrollBar()->setRange(0, hidden);
    verticalScrollBar()->setPageStep(std::max(1, viewport()->height()));
    verticalScrollBar()->setSingleStep(std::max(1, fontMetrics().height()));
}

void CChartWidget::resizeEvent(QResizeEvent *event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

QString CChartWidget::Notice(const CRuZideDoc &doc) {
    if (!doc.Result().m_epochs.empty())
        return {};
    // Almanacs, ephemerides and element sets alike are what a forecast is made from.
    if (!doc.HoldsOrbits())
        return QCoreApplication::translate(
            "CChartWidget",
            "没有轨道数据。\n\n请先导入历书、星历或轨道根数：文件 > 导入历书文件；\n"
            "再在 设置 > 设置观测站点及观测时段 中填写测站和观测时段。");
    // Records there are, but the satellite choice leaves none of them in.
    if (doc.Result().m_bNoneChosen)
        return QString::fromStdString(texts::Tr("CRuZideDoc", kNoSatelliteText)) +
               QCoreApplication::translate("CChartWidget", "\n\n设置 > 卫星系统");
    // Orbit data but no forecast yet: the site and window are what comes next.
    if (const std::string next = NextStepText(doc); !next.empty())
        return QString::fromStdString(next);
    if (const auto far = doc.FarAlmanacTime())
        return QString::fromStdString(FarAlmanacText(*far)) +
               QCoreApplication::translate("chartwidget", "\n\n文件 > 导入历书文件");
    return {};
}

void CChartWidget::paintEvent(QPaintEvent *) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    if (const QString notice = Notice(m_doc); !notice.isEmpty()) {
        painter.setPen(palette().color(QPalette::Text));
        const int margin = fontMetrics().height() * 2;
        painter.drawText(viewport()->rect().adjusted(margin, margin, -margin, -margin),
                         Qt::AlignCenter | Qt::TextWordWrap, notice);
        return;
    }
    painter.translate(0, -verticalScrollBar()->value());
    DrawChart(*m_pChart, painter, PageSize(), false, false); // the notice bar says the warnings
}

template <class Fn> auto CChartWidget::Measured(Fn fn) const {
    // The chart's layout on a canvas with the window's font at the screen's resolution, as
    // paintEvent draws it; a one-pixel image is enough to measure with.
    QImage probe(1, 1, QImage::Format_RGB32);
    probe.setDotsPerMeterX(qRound(viewport()->logicalDpiX() / 0.0254));
    probe.setDotsPerMeterY(qRound(viewport()->logicalDpiY() / 0.0254));
    QPainter painter(&probe);
    painter.setFont(font());
    const QtCanvas canvas(painter, PageSize(), false);
    return fn(static_cast<const Canvas &>(canvas));
}

Point CChartWidget::PagePoint(QPoint pos) const {
    return {pos.x(), pos.y() + verticalScrollBar()->value()};
}

std::optional<ChartReadout> CChartWidget::ReadoutAt(QPoint pos) const {
    if (!Notice(m_doc).isEmpty())
        return std::nullopt;
    return Measured(
        [&](const Canvas &canvas) { return m_pChart->ReadoutAt(canvas, PagePoint(pos)); });
}

std::optional<MaskPoint> CChartWidget::DirectionAt(QPoint pos) const {
    const auto *sky = dynamic_cast<const CRuZideView *>(m_pChart.get());
    if (!sky)
        return std::nullopt;
    return Measured([&](const Canvas &c) { return sky->DirectionAt(c, PagePoint(pos)); });
}

const CRuZideView *CChartWidget::MaskEditor() const {
    if (m_kind != ChartKind::Sky || !m_pHistory)
        return nullptr;
    return dynamic_cast<const CRuZideView *>(m_pChart.get());
}

void CChartWidget::ChangeMask(const char *text, const HorizonMask &mask) {
    Plan conditions = m_doc.GetPlan();
    conditions.m_mask = mask;
    m_pHistory->ChangeConditions(QCoreApplication::translate("Shell", text), conditions);
}

void CChartWidget::ShowMask(const HorizonMask &mask) {
    Plan plan = m_doc.GetPlan();
    plan.m_mask = mask;
    m_doc.SetPlan(plan, false);
}

void CChartWidget::mousePressEvent(QMouseEvent *event) {
    const CRuZideView *sky = MaskEditor();
    if (!sky || event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const Point p = PagePoint(event->position().toPoint());
    if (const auto hit = Measured([&](const Canvas &c) { return sky->MaskPointAt(c, p); })) {
        m_nSelectedPoint = m_nDragPoint = hit;
        m_bDragged = false;
        m_maskBeforeDrag = m_doc.GetPlan().m_mask;
        return;
    }
    const auto direction = Measured([&](const Canvas &c) { return sky->DirectionAt(c, p); });
    if (!direction)
        return;
    const HorizonMask added = MaskWithPointAdded(m_doc.GetPlan().m_mask, *direction);
    if (added == m_doc.GetPlan().m_mask)
        return;
    ChangeMask(kUndoMaskAdd, added);
    // The new corner: the one at its place in azimuth order.
    const auto &points = m_doc.GetPlan().m_mask.Points();
    for (std::size_t i = points.size(); i-- > 0;)
        if (points[i].azimuth <= direction->azimuth) {
            m_nSelectedPoint = i;
            break;
        }
}

void CChartWidget::mouseReleaseEvent(QMouseEvent *event) {
    if (!m_nDragPoint || event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    const std::size_t index = *m_nDragPoint;
    m_nDragPoint.reset();
    if (!m_bDragged)
        return;
    // The drag showed the corner moving without a forecast; the move itself is one step.
    const HorizonMask moved = m_doc.GetPlan().m_mask;
    ShowMask(m_maskBeforeDrag);
    if (!(moved == m_maskBeforeDrag))
        ChangeMask(kUndoMaskMove, moved);
    m_nSelectedPoint = index;
}

void CChartWidget::keyPressEvent(QKeyEvent *event) {
    if (MaskEditor() && m_nSelectedPoint && !m_nDragPoint &&
        (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) &&
        *m_nSelectedPoint < m_doc.GetPlan().m_mask.Points().size()) {
        const HorizonMask removed = MaskWithPointRemoved(m_doc.GetPlan().m_mask, *m_nSelectedPoint);
        m_nSelectedPoint.reset();
        ChangeMask(kUndoMaskDelete, removed);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void CChartWidget::ShowStatus(const QString &text) {
    QStatusTipEvent tip(text);
    QCoreApplication::sendEvent(this, &tip);
}

void CChartWidget::mouseMoveEvent(QMouseEvent *event) {
    if (const CRuZideView *sky = MaskEditor(); sky && m_nDragPoint) {
        const Point p = PagePoint(event->position().toPoint());
        if (const auto to = Measured([&](const Canvas &c) { return sky->DirectionAt(c, p); })) {
            ShowMask(MaskWithPointMoved(m_maskBeforeDrag, *m_nDragPoint, *to));
            m_bDragged = true;
            viewport()->update();
        }
    }
    const std::optional<ChartReadout> readout = ReadoutAt(event->position().toPoint());
    ShowStatus(readout ? QString::fromStdString(readout->text) : QString());
    QAbstractScrollArea::mouseMoveEvent(event);
}

bool CChartWidget::viewportEvent(QEvent *event) {
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        if (const std::optional<ChartReadout> readout = ReadoutAt(help->pos()))
            QToolTip::showText(help->globalPos(), QString::fromStdString(readout->text),
                               viewport());
        else
            QToolTip::hideText();
        return true;
    }
    if (event->type() == QEvent::Leave)
        ShowStatus(QString());
    return QAbstractScrollArea::viewportEvent(event);
}
