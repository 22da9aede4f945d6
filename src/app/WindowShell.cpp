#include "app/WindowShell.h"

#include <QMessageBox>
#include <QPushButton>

namespace pellimor::app {
namespace {

const QString kProgramName = QStringLiteral("Pellimor");

// An alert can come while an overlay floats above every other window, the quick menu among them: it stands
// above them all and takes the keyboard, so that the user sees what a press of Return answers.
void RunInFront(QMessageBox& box) {
    box.setWindowModality(Qt::ApplicationModal);  // before the flag, which setting it resets
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.show();
    box.raise();
    box.activateWindow();
    box.exec();
}

}  // namespace

WindowShell::WindowShell(Services services) : services_(std::move(services)) {}

WindowShell::~WindowShell() {
    for (const auto& panel : panels_)
        delete panel.data();
}

void WindowShell::ShowAlert(const QString& informative, const QString& message) {
    QMessageBox box(QMessageBox::Critical, kProgramName, message, QMessageBox::Ok);
    box.setInformativeText(informative);
    RunInFront(box);
}

bool WindowShell::AskYesNo(const QString& informative, const QString& message) {
    QMessageBox box(QMessageBox::Critical, kProgramName, message);
    box.setInformativeText(informative);
    QPushButton* no = box.addButton(tr("No"), QMessageBox::RejectRole);
    QPushButton* yes = box.addButton(tr("Yes"), QMessageBox::AcceptRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    RunInFront(box);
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
