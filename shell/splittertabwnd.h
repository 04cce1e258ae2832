#pragma once
// The main window's client area: the tab strip on top (exactly its height) and the view of
// the selected page below, with no bar, gap or border between them and nothing to drag. Only
// the selected page has a view: every switch to another page destroys the view and creates
// one of the new page's class on the same document, so views keep no state.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

#include "shell/pageview.h"

class CTabWnd;

class CSplitterTabWnd : public QWidget {
    Q_OBJECT
public:
    explicit CSplitterTabWnd(QWidget *parent = nullptr);
    ~CSplitterTabWnd() override;

    //! Appends a page (before Create); the strip re-measures at its next paint. Returns the
    //! number of pages.
    int AddPage(const CPageClass *viewClass, const QString &label);
    //! Gives page i (0-based) a new tab label; nothing for a page that is not there.
    void SetPageLabel(unsigned i, const QString &label);
    //! Page i's tab label; empty for a page that is not there.
    QString PageLabel(unsigned i) const {
        return i < m_arrPageLabels.size() ? m_arrPageLabels[i] : QString();
    }
    //! Creates the view of page 0 and the tab strip; false when page 0's view cannot be made
    //! (or there are no pages).
    bool Create(const CCreateContext &context);
    //! Shows page i (0 .. pages - 1) and marks it selected; the strip is repainted.
    void SwitchToPage(unsigned i);
    //! Shows the next page (forward) or the previous one, round from the last to the first
    //! and back.
    void StepPage(bool forward);
    //! Puts a view of viewClass in the page area unless the view shown already is of it.
    //! False when the new view cannot be created (the page area then stays empty).
    bool ReplaceView(const CPageClass *viewClass);
    //! Strip at the top, H pixels high; the page view fills the rest.
    void RecalcLayout();

    CTabWnd *TabWnd() const { return m_pTabWnd; }
    //! The page view shown, or nullptr after a failed switch.
    QWidget *PageView() const { return m_pView; }
    int PageCount() const { return static_cast<int>(m_arrPageLabels.size()); }

    unsigned m_nCurPage = 0;                          //!< index of the selected page
    std::vector<const CPageClass *> m_arrPageClasses; //!< page i's view class
    std::vector<QString> m_arrPageLabels;             //!< page i's tab label

signals:
    //! A new page view was made the active one.
    void ActiveViewChanged(QWidget *view);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    CTabWnd *m_pTabWnd = nullptr;
    QPointer<QWidget> m_pView;
    const CPageClass *m_pViewClass = nullptr;
    CCreateContext m_context;
};
