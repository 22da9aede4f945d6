#pragma once
// State that several parts of the program share (where the files are, what Lr last reported, the HSL option)
// and the small services every window calls: bringing Lr to the front, asking whether it has the focus,
// posting a shortcut to it, alerts, message panels, stored points and sizes, and the title of a key.

#include <QString>

#include <optional>

#include "engine/KeyNames.h"
#include "engine/SyntheticKeys.h"
#include "engine/UserSettings.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"

namespace pellimor::engine {

// Where the program keeps its three files, below a home folder.
struct AppPaths {
    QString DataFolder;
    QString SettingsFile;
    QString CommandsFile;
    QString ActionKeysFile;
    static AppPaths ForHome(const QString& home);
};

// The application's version and platform, as the news and update requests carry them.
struct PlmInfo {
    QString AppVersion;
    QString OS;
};

enum class HSLoptions { Hue = 0, Saturation = 1, Luminance = 2, Gray = 3 };

class Globals {
  public:
    static constexpr int WelcomeMessageId = -1;
    static constexpr int DefaultLrUpdateRate = 30;
    static constexpr int MenuButtonHeight = 70;
    static constexpr int DravikKeyPanelRowHeight = 29;
    static inline const QString ActiveModule = QStringLiteral("develop");
    static inline const QString LrProcessName = QStringLiteral(PELLIMOR_LR_PROCESS_NAME);
    static inline const QString LrAppName = QStringLiteral(PELLIMOR_LR_APP_NAME);

    struct Services {
        platform::Desktop desktop;
        const platform::Clock& clock;
        Shell& shell;
        UserSettings& settings;
        SyntheticKeys& syntheticKeys;
        TranslateKey::DiagnosticSink diagnostics;
    };
    Globals(const AppPaths& paths, const QString& appVersion, Services services);

    const AppPaths& Paths() const { return paths_; }
    const PlmInfo& info() const { return info_; }

    QString CurrentModule = ActiveModule;  // the Lr module that the plug-in last reported
    QString CurrentMaskingTool;            // the masking tool that the plug-in last reported
    HSLoptions CurrentHSLoption = HSLoptions::Hue;
    QString CurrentHSLparam;
    int PageWidth = 0;

    // Asks for Lr to come to the front; false when Lr does not run or the system refused.
    bool SetFocusToLr();
    // Whether Lr has the keyboard focus at this moment, asked afresh.
    bool LrIsFrontmost() const;
    // True when the shortcut was posted: Lr runs and every key character names a key.
    bool SendShortcutToLr(const QString& keys);
    // Posts a shortcut text: "^" Command, "+" Shift, "%" Option and one key character, the last one winning.
    // False, with nothing posted, when a key character names no key.
    bool MacSendShortCut(const QString& keys);
    bool LrHasFocus();

    void ShowHTMLMsg(int id, const QString& title, const QString& html, bool showCheckBox);
    void ShowMsg(const QString& informative, const QString& message);
    bool ShowMsg(const QString& informative, const QString& message, bool yesNo);

    static IntPoint ConvertStringToPoint(const QString& text);
    static IntSize ConvertStringToSize(const QString& text);
    QString ProperKeyTitle(const QString& keyName);
    // A key as an alert names it: its title, or for a key without one its name in words ("Volume Up").
    QString KeyInWords(const QString& keyName);
    static std::optional<QString> GetPresetName(const std::optional<QString>& path);

    // The focus cache, started by the dispatcher and refreshed at most every 650 ms.
    platform::Stopwatch& LrHasFocusWatch() { return lrHasFocusWatch_; }

  private:
    AppPaths paths_;
    PlmInfo info_;
    Services services_;
    TranslateKey translateKey_;
    bool lrHasFocusCache_ = false;
    platform::Stopwatch lrHasFocusWatch_;
};

}  // namespace pellimor::engine
