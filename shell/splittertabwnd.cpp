#include "shell/splittertabwnd.h"

#include "shell/tabwnd.h"

#include <QResizeEvent>

CSplitterTabWnd::CSplitterTabWnd(QWidget *parent) : QWidget(parent) {
    setCursor(Qt::ArrowCursor);
}

CSplitterTabWnd::~CSplitterTabWnd() = default;

int CSplitterTabWnd::AddPage(const CPageClass *viewClass, const QString &label) {
    m_arrPageClasses.push_back(viewClass);
    m_arrPageLabels.push_back(label);
    if (m_pTabWnd)
        m_pTabWnd->SetLabels(m_arrPageLabels);
    return PageCount();
}

void CSplitterTabWnd::SetPageLabel(unsigned i, const QString &label) {
    if (i >= m_arrPageLabels.size() || m_arrPageLabels[i] == label)
        return;
    m_arrPageLabels[i] = label;
    if (m_pTabWnd) {
        m_pTabWnd->SetLabels(m_arrPageLabels);
        m_pTabWnd->update();
    }
}

bool CSplitterTabWnd::Create(const CCreateContext &context) {
    if (m_arrPageClasses.empty() || !m_arrPageClasses[0])
        return false;
    m_context = context;
    const int h = 20;
    m_pView = m_arrPageClasses[0]->m_pfnCreateObject(context, this);
    if (!m_pView)
        return false;
    m_pViewClass = m_arrPageClasses[0];
    m_pView->setGeometry(0, h, width(), height() - h);
    m_pTabWnd = new CTabWnd(this);
    m_pTabWnd->setGeometry(0, 0, width(), h);
    m_pTabWnd->SetLabels(m_arrPageLabels);
    m_pTabWnd->SetCurrent(m_nCurPage);
    connect(m_pTabWnd, &CTabWnd::TabClicked, this, &CSplitterTabWnd::SwitchToPage);
    m_pTabWnd->show();
    m_pView->show();
    m_pView->setFocus(Qt::OtherFocusReason);
    RecalcLayout();
    emit ActiveViewChanged(m_pView);
    return true;
}

void CSplitterTabWnd::SwitchToPage(unsigned i) {
    if (i >= m_arrPageClasses.size())
        return;
    ReplaceView(m_arrPageClasses[i]);
    m_nCurPage = i;
    if (m_pTabWnd)
        m_pTabWnd->SetCurrent(i);
}

void CSplitterTabWnd::StepPage(bool forward) {
    const auto count = static_cast<unsigned>(m_arrPageClasses.size());
    if (count == 0)
        return;
    SwitchToPage((m_nCurPage + (forward ? 1 : count - 1)) % count);
}

bool CSplitterTabWnd::ReplaceView(const CPageClass *viewClass) {
    if (m_pView && m_pViewClass == viewClass)
        return true;
    QSize size = m_pView ? m_pView->size()
                         : QSize(width(), height() - (m_pTabWnd ? m_pTabWnd->m_nHeight : 20));
    // Deleting at once, not later: the old view must stop observing the document before the
    // new one starts reading it.
    delete m_pView.data();
    m_pView = nullptr;
    m_pViewClass = nullptr;
    QWidget *view = viewClass ? viewClass->m_pfnCreateObject(m_context, this) : nullptr;
    if (!view) {
        emit ActiveViewChanged(nullptr);
        return false;
    }
    m_pView = view;
    m_pViewClass = viewClass;
    view->resize(size);
    emit ActiveViewChanged(view);
    RecalcLayout();
    view->show();
    // The active view takes the keyboard (at once, or when the window is next activated): a
    // click on a tab leaves the keys with the page it opened.
    view->setFocus(Qt::OtherFocusReason);
    view->repaint();
    return true;
}

void CSplitterTabWnd::RecalcLayout() {
    const int h = m_pTabWnd ? m_pTabWnd->m_nHeight : 20;
    if (m_pTabWnd)
        m_pTabWnd->setGeometry(0, 0, width(), h);
    if (m_pView)
        m_pView->setGeometry(0, h, width(), std::max(0, height() - h));
}

void CSplitterTabWnd::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    RecalcLayout();
}
