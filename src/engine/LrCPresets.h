#pragma once
// Asks the plug-in for Lr's develop and masking presets and tells the caller when the list has come, or
// after 2500 ms at the most; and pushes three preferences to the plug-in as on or off lines.

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "engine/Action.h"
#include "engine/Replies.h"
#include "platform/Clock.h"

namespace pellimor::engine {

class lrSocketTX;
class lrSocketRX;
class UserSettings;

class LrCPresets {
  public:
    LrCPresets(lrSocketTX& tx, const lrSocketRX& rx, platform::Clock& clock);
    ~LrCPresets();

    // Sends both requests; done runs once, on the event loop, when the develop list has come, after 2500 ms,
    // or at once when the receive link is down. It never runs inside the request itself: with the link down
    // it is posted to the event loop; otherwise the list or the timer calls it.
    void GetAll(std::function<void()> done);
    // The same for the masking list alone.
    void GetMaskingPresets(std::function<void()> done);

    // Called with the lists that the parser read.
    void CompletedAll(DevelopPresetsReply reply);
    void CompletedMaskingPresets(MaskingPresetsReply reply);

    const std::vector<DevelopPreset>& DevelopPresets() const { return developPresets_; }
    const QStringList& MaskingPresets() const { return maskingPresets_; }  // sorted as the user reads
    bool WaitingForAll() const;
    bool WaitingForMasking() const;

  private:
    class ListWait;  // the callers that wait for one list, and their timer

    void Request(const QStringList& lines, ListWait& wait, std::function<void()> done);

    lrSocketTX& tx_;
    const lrSocketRX& rx_;
    std::unique_ptr<ListWait> all_;
    std::unique_ptr<ListWait> masking_;
    std::vector<DevelopPreset> developPresets_;
    QStringList maskingPresets_;
};

class LrCSettings {
  public:
    LrCSettings(lrSocketTX& tx, const lrSocketRX& rx, UserSettings& settings);
    // Each sends its setting's on or off line while the receive link is up, and nothing otherwise.
    void SetPresetsInCatalogFlagInPlugin();
    void UpdatePluginRevealPanels();
    void UpdatePluginConstrainCrop();

  private:
    void Push(const QString& key, bool byDefault, const QString& onLine, const QString& offLine);

    lrSocketTX& tx_;
    const lrSocketRX& rx_;
    UserSettings& settings_;
};

}  // namespace pellimor::engine
