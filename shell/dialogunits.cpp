#include "shell/dialogunits.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>
#include <vector>

namespace {

// Rounded a * b / c for the small non-negative numbers of a dialog layout.
int MulDiv(int a, int b, int c) {
    const long long p = static_cast<long long>(a) * b;
    return static_cast<int>(p >= 0 ? (p + c / 2) / c : (p - c / 2) / c);
}

} // namespace

DialogUnits::DialogUnits(const QFont &font) {
    const QFontMetrics fm(font);
    // The average width is taken over the Latin alphabet, rounded to nearest,
    // which is how the dialog grids this layout was drawn on were measured.
    const int extent = fm.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_nAveCharWidth = qMax(1, (extent / 26 + 1) / 2);
    m_nCharHeight = qMax(1, fm.height());
}

int DialogUnits::X(int units) const {
    return MulDiv(units, m_nAveCharWidth, 4);
}

int DialogUnits::Y(int units) const {
    return MulDiv(units, m_nCharHeight, 8);
}

QRect DialogUnits::Rect(int x, int y, int w, int h) const {
    return QRect(X(x), Y(y), X(w), Y(h));
}

QSize DialogUnits::Size(int w, int h) const {
    return QSize(X(w), Y(h));
}

void FitToTexts(QWidget *dialog) {
    std::vector<QGroupBox *> boxes;
    std::vector<QWidget *> items;
    int right = 0;
    for (QWidget *w : dialog->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (w->isWindow())
            continue;
        right = std::max(right, w->geometry().right());
        if (auto *box = qobject_cast<QGroupBox *>(w))
            boxes.push_back(box);
        else
            items.push_back(w);
    }
    const int dialogMargin = dialog->width() - 1 - right;
    // What each box frames, and its margin right of the rightmost of them.
    struct Frame {
        QGroupBox *box;
        std::vector<QWidget *> inside;
        int margin;
        int needed = 0; // its width for what it frames
        int width = 0;  // its width in the end
    };
    std::vector<Frame> frames;
    for (QGroupBox *box : boxes) {
        Frame f{box, {}, 0, 0, 0};
        int innerRight = box->geometry().left();
        for (QWidget *w : items)
            if (box->geometry().contains(w->geometry().center())) {
                f.inside.push_back(w);
                innerRight = std::max(innerRight, w->geometry().right());
            }
        f.margin = box->geometry().right() - innerRight;
        frames.push_back(std::move(f));
    }

    const int gap = DialogUnits(dialog->font()).X(2);
    std::sort(items.begin(), items.end(), [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
    std::vector<QRect> before;
    for (QWidget *w : items)
        before.push_back(w->geometry());
    for (QWidget *w : items) {
        int needed = 0;
        if (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w))
            needed = w->sizeHint().width();
        else if (qobject_cast<QAbstractSpinBox *>(w))
            needed = w->minimumSizeHint().width();
        if (needed <= w->width())
            continue;
        // a grown control keeps a little room before its neighbour
        needed += gap;
        const int extra = needed - w->width();
        const QRect old = w->geometry();
        w->resize(needed, old.height());
        for (QWidget *other : items) {
            const QRect g = other->geometry();
            if (other != w && g.left() > old.right() && g.top() <= old.bottom() &&
                g.bottom() >= old.top())
                other->move(g.left() + extra, g.top());
        }
    }

    int newRight = 0;
    for (QWidget *w : items)
        newRight = std::max(newRight, w->geometry().right());
    // Boxes as wide as each other stay so: the widest one's need.
    for (Frame &f : frames) {
        int innerRight = f.box->geometry().left();
        for (QWidget *w : f.inside)
            innerRight = std::max(innerRight, w->geometry().right());
        f.needed = std::max(f.box->width(), innerRight + f.margin - f.box->x() + 1);
    }
    for (Frame &f : frames) {
        int width = f.needed;
        for (const Frame &other : frames)
            if (other.box->width() == f.box->width())
                width = std::max(width, other.needed);
        f.width = width;
    }
    for (Frame &f : frames) {
        f.box->resize(f.width, f.box->height());
        newRight = std::max(newRight, f.box->geometry().right());
    }
    const int oldWidth = dialog->width();
    const int width = std::max(oldWidth, newRight + 1 + dialogMargin);
    if (width == oldWidth)
        return;
    if (dialog->minimumWidth() == dialog->maximumWidth())
        dialog->setFixedSize(width, dialog->height());
    else
        dialog->resize(width, dialog->height());
    // What stands outside the boxes and kept its place (the buttons under them) stays centred.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bool framed = std::any_of(frames.begin(), frames.end(), [&](const Frame &f) {
            return std::find(f.inside.begin(), f.inside.end(), items[i]) != f.inside.end();
        });
        if (!framed && items[i]->geometry() == before[i])
            items[i]->move(before[i].left() + (width - oldWidth) / 2, before[i].top());
    }
}
