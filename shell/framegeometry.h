#pragma once
// Where the main window opens: at the size and place it had when last closed, kept inside the
// screen's available area (a smaller screen, a screen unplugged since); on the first start at
// two thirds of that area, centred.

#include <QRect>

class QSettings;
class QWidget;

//! The window's frame (title bar and borders included) as last closed, fitted into available:
//! no larger than it and moved inside it. An empty saved rectangle gives the first start's
//! place.
QRect FittedFrameGeometry(const QRect &saved, const QRect &available);

//! Places window as settings say (FittedFrameGeometry of the screen under the saved place, or
//! of the primary screen), maximised when it was closed maximised. Call before it is shown.
void RestoreFrameGeometry(QWidget &window, QSettings &settings);
//! Remembers window's place (its normal place when maximised) and whether it is maximised.
void SaveFrameGeometry(const QWidget &window, QSettings &settings);
