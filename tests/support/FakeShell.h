#pragma once
// A shell for tests: it records every alert and message panel, and answers questions as told.

#include <QString>

#include <deque>
#include <vector>

#include "engine/Shell.h"

namespace pellimor::testing {

class FakeShell final : public engine::Shell {
  public:
    struct Alert {
        QString informative;
        QString message;
        bool question = false;
    };
    struct HtmlMessage {
        int id;
        QString title;
        QString html;
        bool showCheckBox;
    };

    void ShowAlert(const QString& informative, const QString& message) override {
        alerts.push_back({informative, message, false});
    }
    bool AskYesNo(const QString& informative, const QString& message) override {
        alerts.push_back({informative, message, true});
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void ShowHTMLMessage(int id, const QString& title, const QString& html, bool showCheckBox) override {
        messages.push_back({id, title, html, showCheckBox});
    }

    void ShowMainWindow() override { ++mainWindowShown; }
    void Terminate() override { ++terminations; }
    void QuitNow() override { ++quitsNow; }

    std::vector<Alert> alerts;
    int mainWindowShown = 0;
    int terminations = 0;
    int quitsNow = 0;
    std::deque<bool> answers;  // for the questions to come; "No" when none is left
    std::vector<HtmlMessage> messages;
};

}  // namespace pellimor::testing
