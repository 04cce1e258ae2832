#include "shell/importformatdlg.h"

#include "shell/dialogunits.h"
#include "shell/helpviewer.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

CImportFormatDlg::CImportFormatDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(QCoreApplication::translate("CImportFormatDlg", "导入"));

    // Creation order is the tab order.
    m_okButton = new QPushButton(QCoreApplication::translate("CImportFormatDlg", "确认(&O)"), this);
    m_okButton->setDefault(true);
    m_okButton->setAutoDefault(true);
    m_cancelButton =
        new QPushButton(QCoreApplication::translate("CImportFormatDlg", "取消(&C)"), this);
    m_list = new QListWidget(this);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSortingEnabled(false);
    m_list->addItem(QCoreApplication::translate("CImportFormatDlg", "Trivora 历书文件格式"));
    m_list->addItem(QCoreApplication::translate("CImportFormatDlg", "Yuma 历书文件文本格式"));

    const DialogUnits du(font());
    m_okButton->setGeometry(du.Rect(162, 79, 50, 14));
    m_cancelButton->setGeometry(du.Rect(162, 98, 50, 14));
    m_list->setGeometry(du.Rect(7, 7, 147, 105));
    setFixedSize(du.Size(219, 119));
    FitToTexts(this);

    connect(m_okButton, &QPushButton::clicked, this, &CImportFormatDlg::OnOK);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CImportFormatDlg::OnItemDoubleClicked);
    m_help = [](unsigned context) { ShowHelpTopic(context); };
}

bool CImportFormatDlg::event(QEvent *event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        if (m_help)
            m_help(kHelpImportFormat);
        return true;
    }
    return QDialog::event(event);
}

void CImportFormatDlg::UpdateData(bool save) {
    if (save) {
        const QList<QListWidgetItem *> selected = m_list->selectedItems();
        m_nFormat = selected.isEmpty() ? FormatNone : m_list->row(selected.first());
        return;
    }
    if (m_nFormat >= 0 && m_nFormat < m_list->count()) {
        m_list->setCurrentRow(m_nFormat, QItemSelectionModel::ClearAndSelect);
    } else {
        // No selection and no current item, so that focusing the list does not
        // silently pick one.
        m_list->clearSelection();
        m_list->setCurrentRow(-1, QItemSelectionModel::Clear);
    }
}

void CImportFormatDlg::OnOK() {
    UpdateData(true);
    QDialog::accept();
}

void CImportFormatDlg::showEvent(QShowEvent *event) {
    UpdateData(false);
    QDialog::showEvent(event);
}

void CImportFormatDlg::OnItemDoubleClicked(QListWidgetItem *) {
    OnOK();
}
