#pragma once
// Start-up without a display. Qt ends a program whose window system it cannot reach with an
// abort (exit status 134 and, on many systems, a core file); the desktop program says instead
// that no display was found, how to forecast without one, and exits with status 1.

//! The text said when no display was found, in the language of the environment (the program's
//! translators are not installed yet at that point).
const char *NoDisplayTextSource();

//! From before the QApplication is made until EndNoDisplayGuard: a failure of the window
//! system's start is told as NoDisplayTextSource says, and the program exits with status 1.
void BeginNoDisplayGuard();
void EndNoDisplayGuard();
