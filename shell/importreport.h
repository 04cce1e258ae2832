#pragma once
// The report of an import read by the readers of other records than Yuma and native
// almanacs (RINEX, TLE and OMM, SEM, catalogue-number maps, the store file): what the file
// held per satellite system and kind, what was passed over and why, and the notes. It shows
// as one line in the main window's status bar and, when there are notes, in a details
// window of its own that leaves the program usable. Yuma and native imports keep their own
// messages (plancommands.h).

#include <QDialog>
#include <QString>

#include "plan/importresult.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

//! The name of a kind of input, as the file dialog's filters and the report call it.
QString InputKindName(AlmanacFileKind kind);

//! The status bar's line: the file's name and what it held, "导入 x.rnx：广播星历 G 96、R 78；
//! 1 条说明".
QString ImportSummary(const ImportResult &result);
//! The details, one line each: file, kind, the counts per system and kind, the total and how
//! many were new, where and why the reading stopped, what was passed over and the notes.
QString ImportDetails(const ImportResult &result);
//! Whether the report says more than the counts: notes, records the store had already, a
//! refusal.
bool ImportHasNotes(const ImportResult &result);

//! The details window of the last import: its text and a Close button; F1 opens the import's
//! help. Not modal: the main window stays usable while it is open.
class CImportReportDlg : public QDialog {
    Q_OBJECT
public:
    explicit CImportReportDlg(QWidget *parent = nullptr);

    //! Shows the report of result in place of the one shown before.
    void SetReport(const ImportResult &result);

    QPlainTextEdit *Text() const { return m_pText; }
    QPushButton *CloseButton() const { return m_pClose; }

private:
    QLabel *m_pTitle = nullptr;
    QPlainTextEdit *m_pText = nullptr;
    QPushButton *m_pClose = nullptr;
};

//! Reports result in the status bar of the main window of window (a pane of its own that
//! stays until the next import's report) and, when it has notes, in that window's details
//! window (made on first use, then reused; shown and raised, never modal), which the pane's
//! link opens again. Nothing without a main window.
void ShowImportReport(QWidget *window, const ImportResult &result);
