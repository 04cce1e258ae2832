#pragma once
// Dialog layout units: the dialogs are laid out on a grid that scales with the
// dialog's font, so their proportions hold at any font size. One horizontal unit
// is a quarter of the font's average character width, one vertical unit an eighth
// of its character height (both in pixels).

#include <QFont>
#include <QRect>
#include <QSize>

class QWidget;

class DialogUnits {
public:
    // font: the dialog's font; its metrics fix the size of one unit.
    explicit DialogUnits(const QFont &font);

    int X(int units) const; // horizontal units -> pixels, rounded to nearest
    int Y(int units) const; // vertical units -> pixels, rounded to nearest
    // x, y, w, h in units -> a rectangle in pixels of the dialog's client area.
    QRect Rect(int x, int y, int w, int h) const;
    QSize Size(int w, int h) const;

private:
    int m_nAveCharWidth = 1;
    int m_nCharHeight = 1;
};

//! Widens each label, button and spin box among dialog's children (placed in dialog units)
//! whose text needs more room than its place gives, as a longer language's may: what stands to
//! its right in its row moves along, and the group boxes around them and the dialog widen by as
//! much, keeping their margins. Controls whose texts fit keep their places.
void FitToTexts(QWidget *dialog);
