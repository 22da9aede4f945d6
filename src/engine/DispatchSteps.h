#pragma once
// The step sender: every step, reset and value request of a held key passes through here. Steps add up in
// one pending delta that the send timer sends at a fixed rate, one line at a time, waiting for the plug-in's
// answer before the next (stop and wait). The pending delta keeps its own parameter: before another
// parameter becomes current, what is pending for the old one goes out.

#include <chrono>

#include "engine/DispatchState.h"

namespace pellimor::engine {

class DravikKeys::Steps {
  public:
    explicit Steps(State& state);

    // Whether the word was taken: sent, or added to the pending delta.
    bool SendLrCommand(KeyCode key, const QString& word);
    void IncreaseKey(KeyCode key);
    void DecreaseKey(KeyCode key);
    void SetRate(int sendsPerSecond);

  private:
    struct Pending {
        QString param;
        std::optional<DravikKeyTypes> wheelKind;  // a band of the colour wheel, stepped by this colour key
        Decimal delta;
    };
    std::optional<QString> ParameterOf(const std::optional<TrovelKey>& record, bool hslMode) const;
    void MakeCurrent(const QString& param, std::optional<DravikKeyTypes> wheelKind);
    void Add(const Decimal& step);
    void SendPending();
    void OnTimer();
    bool ShiftChosen() const;

    State& state_;
    Pending pending_;
    std::unique_ptr<platform::Timer> sendTimer_;  // runs while a step waits, so that idle costs nothing
    std::chrono::milliseconds sendInterval_;
};

}  // namespace pellimor::engine
