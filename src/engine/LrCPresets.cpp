#include "engine/LrCPresets.h"

#include <QCollator>
#include <QObject>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <utility>

#include "engine/Link.h"
#include "engine/LinkWords.h"
#include "engine/UserSettings.h"

namespace pellimor::engine {
namespace {

using namespace std::chrono_literals;

constexpr auto kListWait = 2500ms;

}  // namespace

// Each caller is called once: when the list comes, or when its own 2500 ms are up, whichever is first. One
// timer serves them all, set for the earliest deadline.
class LrCPresets::ListWait {
  public:
    explicit ListWait(platform::Clock& clock)
        : clock_(clock), timer_(clock.CreateTimer([this] { TimeOut(); }, true)) {}

    // The list has been asked for and has not come; a wait that ran out leaves it set.
    bool waiting = false;

    void Add(std::function<void()> done) {
        callers_.push_back({std::move(done), clock_.Now() + kListWait});
        if (!timer_->IsActive()) timer_->Start(kListWait);
    }
    // For a request that no reply can answer.
    void Post(std::function<void()> done) {
        QMetaObject::invokeMethod(&context_, std::move(done), Qt::QueuedConnection);
    }
    void Arrived() {
        waiting = false;
        timer_->Stop();
        Call(std::exchange(callers_, {}));
    }

  private:
    struct Caller {
        std::function<void()> done;
        platform::TimePoint deadline;
    };

    void TimeOut() {
        const auto now = clock_.Now();
        const auto notDue = std::find_if(callers_.begin(), callers_.end(),
                                         [now](const Caller& caller) { return caller.deadline > now; });
        std::vector<Caller> due(std::make_move_iterator(callers_.begin()), std::make_move_iterator(notDue));
        callers_.erase(callers_.begin(), notDue);
        if (!callers_.empty()) timer_->Start(callers_.front().deadline - now);
        Call(std::move(due));
    }
    // The callers may ask again from here.
    static void Call(std::vector<Caller> callers) {
        for (Caller& caller : callers)
            caller.done();
    }

    platform::Clock& clock_;
    std::unique_ptr<platform::Timer> timer_;
    std::vector<Caller> callers_;  // in the order of their deadlines
    QObject context_;              // posted calls go with this object
};

LrCPresets::LrCPresets(lrSocketTX& tx, const lrSocketRX& rx, platform::Clock& clock)
    : tx_(tx),
      rx_(rx),
      all_(std::make_unique<ListWait>(clock)),
      masking_(std::make_unique<ListWait>(clock)) {}

LrCPresets::~LrCPresets() = default;

void LrCPresets::GetAll(std::function<void()> done) {
    Request({words::MaskingPresetsRequest, words::DevelopPresetsRequest}, *all_, std::move(done));
}

void LrCPresets::GetMaskingPresets(std::function<void()> done) {
    Request({words::MaskingPresetsRequest}, *masking_, std::move(done));
}

// The requests go out whatever the state of the receive link; without it, no list can come back.
void LrCPresets::Request(const QStringList& lines, ListWait& wait, std::function<void()> done) {
    wait.waiting = true;
    for (const QString& line : lines)
        tx_.SendCommand(line);
    if (rx_.Connected()) return wait.Add(std::move(done));
    wait.waiting = false;
    wait.Post(std::move(done));
}

void LrCPresets::CompletedAll(DevelopPresetsReply reply) {
    developPresets_ = std::move(reply.presets);
    all_->Arrived();
}

void LrCPresets::CompletedMaskingPresets(MaskingPresetsReply reply) {
    maskingPresets_ = std::move(reply.names);
    std::sort(maskingPresets_.begin(), maskingPresets_.end(), QCollator());  // the user's locale, as of now
    masking_->Arrived();
}

bool LrCPresets::WaitingForAll() const {
    return all_->waiting;
}

bool LrCPresets::WaitingForMasking() const {
    return masking_->waiting;
}

// The plug-in's settings

LrCSettings::LrCSettings(lrSocketTX& tx, const lrSocketRX& rx, UserSettings& settings)
    : tx_(tx), rx_(rx), settings_(settings) {}

void LrCSettings::SetPresetsInCatalogFlagInPlugin() {
    Push("chkPresetsInCatalog", false, words::PresetsInCatalogOn, words::PresetsInCatalogOff);
}

void LrCSettings::UpdatePluginRevealPanels() {
    Push("chkRevealPanels", true, words::RevealPanelsOn, words::RevealPanelsOff);
}

void LrCSettings::UpdatePluginConstrainCrop() {
    Push("chkContrainCrop", true, words::ConstrainCropOn, words::ConstrainCropOff);
}

// Without the receive link the plug-in is taken for absent; the next connection pushes every setting.
void LrCSettings::Push(const QString& key, bool byDefault, const QString& onLine, const QString& offLine) {
    if (!rx_.Connected()) return;
    tx_.SendCommand(settings_.Get(key, byDefault) ? onLine : offLine);
}

}  // namespace pellimor::engine
