#include "app/WindowShell.h"

#include <QMessageBox>
#include <QPushButton>

namespace pellimor::app {
namespace {

const QString kProgramName = QStringLiteral("Pellimor");

}  // namespace

WindowShell::WindowShell(Services services) : services_(std::move(services)) {}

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
    auto* panel = new MessagePanel({services_.processes, *this, network_, services_.messageBase}, id, title,
                                   html, showCheckBox);
    connect(panel, &MessagePanel::HiddenForGood, this, [this](int hidden) {
        if (remember_) remember_(hidden);
    });
    panels_.emplace_back(panel);
}

void WindowShell::RaiseMessages() {
    for (const auto& panel : panels_) {
        if (panel && panel->isVisible()) panel->raise();
    }
}

}  // namespace pellimor::app
