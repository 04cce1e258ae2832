#pragma once
// What the tabbed splitter needs to create a page view, and what the frame asks of the page
// view shown: its help context and printing.

#include <QWidget>

class CDocHistory;
class CRuZideDoc;
class CSkyInstant;
class QPrinter;

//! Passed to every page view at its creation: the document it shows, the history its
//! changes go into (none: they cannot be undone) and the instant the pages share.
struct CCreateContext {
    CRuZideDoc *m_pCurrentDoc = nullptr;
    CDocHistory *m_pHistory = nullptr;
    //! The instant the chart pages share (none: they show none).
    CSkyInstant *m_pInstant = nullptr;
};

//! A page's view class: how to make one. Two pages of the same class share one descriptor, so
//! "is the view shown of class V" is a pointer comparison.
struct CPageClass {
    //! Creates the view as a child of parent attached to the context's document; nullptr on
    //! failure.
    QWidget *(*m_pfnCreateObject)(const CCreateContext &context, QWidget *parent);
};

//! Implemented by every page view besides QWidget.
class IPageView {
public:
    virtual ~IPageView() = default;
    //! The view's help context number.
    virtual unsigned HelpContext() const = 0;
    //! Prints the page shown on printer (already set up; no dialog); false when the printer
    //! could not be painted on.
    virtual bool PrintPage(QPrinter &printer) const = 0;
};
