#pragma once
// The bar above the pages that says what the last forecast warns of about its data (an old
// almanac, none near the window, records too old for some steps), the way a browser's
// information bar does: a warning icon, the text on one line, a Details button that opens the
// whole text when it does not fit, and a close button. It blocks nothing: work goes on while
// it is shown.
//
// It watches the document: at every update it reads the document's notices (CRuZideDoc::
// Notices) and shows them only when they differ from the ones it last showed or was closed
// on. So a forecast run again on the same data (a mask click, a drag, the settings' OK) keeps
// the bar as it was, shown or closed; a different warning replaces it, even a closed one; a
// forecast without warnings removes it.

#include <QFrame>
#include <QString>

#include "plan/docview.h"

class CRuZideDoc;
class QLabel;
class QToolButton;

class CNoticeBar : public QFrame, public IDocView {
    Q_OBJECT
public:
    //! Watches doc (nullptr: none; the bar then shows only what SetNotice gives it); hidden
    //! until there is a notice.
    explicit CNoticeBar(CRuZideDoc *doc, QWidget *parent = nullptr);
    ~CNoticeBar() override;

    //! Reads the document's notices, one a line, into SetNotice.
    void OnUpdate(IDocView *sender, long hint) override;
    //! Shows text (lines of plain text) unless it is the text last shown or closed; an empty
    //! text hides the bar and forgets it, so that the same warning after a clean forecast
    //! comes back.
    void SetNotice(const QString &text);
    //! Closes the bar as its close button does; it stays closed until another text comes.
    void Dismiss();
    //! Opens or closes the whole text as the Details button does.
    void SetExpanded(bool expanded);

    //! The notice shown (whether or not the bar is closed), or empty.
    QString Notice() const { return m_strNotice; }
    //! True when the bar was closed on its notice, which stays closed.
    bool IsDismissed() const { return m_bDismissed; }
    bool IsExpanded() const { return m_bExpanded; }
    //! The text the label shows now: the first line, elided to the width, or the whole text.
    QString ShownText() const;
    QToolButton *DetailsButton() const { return m_pDetails; }
    QToolButton *CloseButton() const { return m_pClose; }

signals:
    //! A notice other than the last one is shown.
    void Shown(const QString &notice);
    //! The bar was closed (its close button, or Dismiss).
    void Dismissed();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    //! Fits the label to the text, the width and whether the whole text is open.
    void Relayout();

    CRuZideDoc *m_pDoc = nullptr;
    QLabel *m_pIcon = nullptr;
    QLabel *m_pText = nullptr;
    QToolButton *m_pDetails = nullptr;
    QToolButton *m_pClose = nullptr;
    QString m_strNotice; //!< the text last shown or closed; empty: none
    bool m_bDismissed = false;
    bool m_bExpanded = false;
};
