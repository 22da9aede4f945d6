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
    delete shown_.data();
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
    waiting_.push_back({id, title, html, showCheckBox});
    ShowNextMessage();
}

// The next message comes once the one before is closed, and its panel is made only then; a message that the
// user has just hidden for good does not come again.
void WindowShell::ShowNextMessage() {
    if (shown_ || waiting_.empty()) return;
    const Message next = waiting_.front();
    waiting_.pop_front();
    shown_ = new MessagePanel({services_.processes, *this, network_, services_.messageBase}, next.id,
                              next.title, next.html, next.showCheckBox);
    connect(shown_, &MessagePanel::HiddenForGood, this, [this](int hidden) {
        std::erase_if(waiting_, [hidden](const Message& message) { return message.id == hidden; });
        if (remember_) remember_(hidden);
    });
    connect(shown_, &QObject::destroyed, this, &WindowShell::ShowNextMessage, Qt::QueuedConnection);
}

void WindowShell::RaiseMessages() {
    if (shown_ && shown_->isVisible()) shown_->raise();
}

}  // namespace pellimor::app
