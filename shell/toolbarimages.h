#pragma once
// The toolbar's seven button images, 20 x 20 pixels each, drawn by the program itself.

#include <QPixmap>

enum class ToolbarImage { Import, Open, Save, Setup, Print, About, ContextHelp };

//! The image of one button, 20 x 20 pixels on a transparent background.
QPixmap MakeToolbarImage(ToolbarImage image);
