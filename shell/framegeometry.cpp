#include "shell/framegeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>

namespace {

const char *const kFrameKey = "MainFrame/Frame";
const char *const kBorderKey = "MainFrame/Border";
const char *const kMaximizedKey = "MainFrame/Maximized";

// The smallest window the pages are of use in; a screen smaller still gets the whole screen.
constexpr int kMinWidth = 480;
constexpr int kMinHeight = 360;

} // namespace

QRect FittedFrameGeometry(const QRect &saved, const QRect &available) {
    if (available.isEmpty())
        return saved;
    QRect frame = saved;
    if (frame.isEmpty()) {
        frame.setSize(available.size() * 2 / 3);
        frame.moveCenter(available.center());
    }
    frame.setWidth(
        std::clamp(frame.width(), std::min(kMinWidth, available.width()), available.width()));
    frame.setHeight(
        std::clamp(frame.height(), std::min(kMinHeight, available.height()), available.height()));
    // Moved in from whichever edge it crosses; the top-left edge wins so the title bar stays
    // reachable.
    frame.moveRight(std::min(frame.right(), available.right()));
    frame.moveBottom(std::min(frame.bottom(), available.bottom()));
    frame.moveLeft(std::max(frame.left(), available.left()));
    frame.moveTop(std::max(frame.top(), available.top()));
    return frame;
}

void RestoreFrameGeometry(QWidget &window, QSettings &settings) {
    const QRect saved = settings.value(QString::fromLatin1(kFrameKey)).toRect();
    QScreen *screen = saved.isEmpty() ? nullptr : QGuiApplication::screenAt(saved.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect frame = FittedFrameGeometry(saved, screen->availableGeometry());
    // The window system's title bar and borders are known only once the window is shown: the
    // last run's are taken (none on the first, whose two thirds leave room for them).
    const QSize border = settings.value(QString::fromLatin1(kBorderKey)).toSize();
    const QSize client(std::max(frame.width() - std::max(border.width(), 0), 1),
                       std::max(frame.height() - std::max(border.height(), 0), 1));
    window.resize(client);
    window.move(frame.topLeft()); // a window's position is its frame's
    if (settings.value(QString::fromLatin1(kMaximizedKey), false).toBool())
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void SaveFrameGeometry(const QWidget &window, QSettings &settings) {
    const QRect frame = window.frameGeometry();
    const QSize border = frame.size() - window.size();
    // Maximised, the normal place is kept, where un-maximising goes back to next time.
    const QRect normal = window.isMaximized()
                             ? QRect(window.normalGeometry().topLeft() -
                                         (window.geometry().topLeft() - frame.topLeft()),
                                     window.normalGeometry().size() + border)
                             : frame;
    settings.setValue(QString::fromLatin1(kFrameKey), normal);
    settings.setValue(QString::fromLatin1(kBorderKey), border);
    settings.setValue(QString::fromLatin1(kMaximizedKey), window.isMaximized());
}
