#include "app/WindowShell.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "controls/Tools.h"

namespace pellimor::app {
namespace {

const QString kProgramName = QStringLiteral("Pellimor");
constexpr QSize kPanelSize{560, 460};

}  // namespace

MessagePanel::MessagePanel(int id, const QString& title, const QString& html, bool showCheckBox) : id_(id) {
    setObjectName(QStringLiteral("NotificationsUI"));
    setWindowTitle(kProgramName);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(kPanelSize);

    auto* layout = new QVBoxLayout(this);
    auto* lblTitle = new QLabel(title, this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(controls::Tools::Font(16, true));
    layout->addWidget(lblTitle);

    auto* webView = new QTextBrowser(this);
    webView->setObjectName(QStringLiteral("webView"));
    webView->setOpenExternalLinks(true);
    webView->setHtml(html);
    layout->addWidget(webView, 1);

    auto* row = new QHBoxLayout;
    if (showCheckBox) {
        chkDoNotDisplayAgain_ = new QCheckBox(tr("Don't show this message again"), this);
        chkDoNotDisplayAgain_->setObjectName(QStringLiteral("chkDoNotDisplayAgain"));
        row->addWidget(chkDoNotDisplayAgain_);
    }
    row->addStretch();
    auto* cmdClose = new QPushButton(tr("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(cmdClose);
    layout->addLayout(row);
}

void MessagePanel::closeEvent(QCloseEvent* event) {
    if (chkDoNotDisplayAgain_ && chkDoNotDisplayAgain_->isChecked()) emit HiddenForGood(id_);
    QWidget::closeEvent(event);
}

WindowShell::WindowShell() = default;

WindowShell::~WindowShell() {
    for (const auto& panel : panels_)
        delete panel.data();
}

void WindowShell::ShowAlert(const QString& informative, const QString& message) {
    QMessageBox box(QMessageBox::Critical, kProgramName, message, QMessageBox::Ok);
    box.setInformativeText(informative);
    box.exec();
}

bool WindowShell::AskYesNo(const QString& informative, const QString& message) {
    QMessageBox box(QMessageBox::Critical, kProgramName, message);
    box.setInformativeText(informative);
    QPushButton* no = box.addButton(tr("No"), QMessageBox::RejectRole);
    QPushButton* yes = box.addButton(tr("Yes"), QMessageBox::AcceptRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void WindowShell::ShowHTMLMessage(int id, const QString& title, const QString& html, bool showCheckBox) {
    std::erase_if(panels_, [](const auto& panel) { return panel.isNull(); });
    auto* panel = new MessagePanel(id, title, html, showCheckBox);
    connect(panel, &MessagePanel::HiddenForGood, this, [this](int hidden) {
        if (remember_) remember_(hidden);
    });
    panels_.emplace_back(panel);
    panel->show();
    panel->raise();
}

}  // namespace pellimor::app
