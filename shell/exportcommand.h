#pragma once
// File > Export: the chart page shown written to a PNG or SVG file as the window shows it
// (the whole page, also the part scrolled out of view) or to a PDF file as the printed page,
// through the same export the command line uses; File > Export report: the field plan report
// as a PDF, as the command line's --report writes it.

#include <QString>

#include <functional>

class CChartWidget;
class CRuZideDoc;
class QWidget;

//! The file types offered, in this order: PNG, SVG, PDF.
QString ExportFilter();

//! Asks for a file name (a name without one of the three endings gets the chosen type's) and
//! writes the chart of page there; says why when it cannot.
void OnExportChart(CRuZideDoc &doc, const CChartWidget &page, QWidget *parent);

//! Asks for a PDF file name (".pdf" added to a name without it) and writes doc's field plan
//! report there (ExportReport); says why when it cannot.
void OnExportReport(CRuZideDoc &doc, QWidget *parent);

//! Hook through which the command asks for the file, so that tests can play the user's part:
//! returns the path (empty: cancelled) and sets *selectedFilter to the type chosen. An empty
//! function restores the file dialog.
using ExportFileChooser =
    std::function<QString(QWidget *parent, const QString &filter, QString *selectedFilter)>;
void SetExportFileChooser(ExportFileChooser chooser);
