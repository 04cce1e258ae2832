#pragma once
// The import command's format chooser: a list of the two almanac file formats
// with OK and Cancel. A double-click on an item confirms like OK.

#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QPushButton;

class CImportFormatDlg : public QDialog {
    Q_OBJECT
public:
    // Indices of the list's items, in the order shown.
    enum Format { FormatNone = -1, FormatNative = 0, FormatYuma = 1 };

    explicit CImportFormatDlg(QWidget* parent = nullptr);

    // The selected item: FormatNative, FormatYuma or FormatNone (nothing selected).
    // Set before the dialog is shown to preselect an item; read after OK.
    int m_nFormat = FormatNone;

    // Copies m_nFormat into the list (save = false) or the list's selection into
    // m_nFormat (save = true).
    void UpdateData(bool save);

    // The OK path of the button, Enter and a double-click: reads the selection
    // and closes the dialog with Accepted. Callable without a running event loop.
    void OnOK();

    QListWidget* FormatList() const { return m_list; }
    QPushButton* OkButton() const { return m_okButton; }
    QPushButton* CancelButton() const { return m_cancelButton; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnItemDoubleClicked(QListWidgetItem* item);

    QListWidget* m_list = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
