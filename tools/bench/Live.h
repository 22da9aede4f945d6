#pragma once
// The figures measured on a real desktop: an X server of the benchmark's own with a window manager, a window
// of Lr's class in front, the stand-in for Lr behind a relay on the plug-in's ports, and the real program,
// driven by real keys through XTest. A bare grab, measured in the same run, is the baseline.

#include <QString>

#include <vector>

#include "Figures.h"

namespace pellimor::bench {

struct LiveOptions {
    QString pellimor;  // the program's binary
    QString standin;
    QString bench;  // this binary, which plays the bare grab
    int rounds = 5;
    int unboundKeysPerRound = 300;
    int boundKeysPerRound = 100;
    int holds = 10'000;
    qint64 floodBytes = 100LL * 1024 * 1024;
    bool floodOnly = false;  // only the start and the flood
};

std::vector<Figure> MeasureLive(const LiveOptions& options);

// The baseline: a program that grabs the keyboard as the X11 layer does, a synchronous passive grab of
// every key, and replays each press to the focused window at once. Runs until it is ended.
int RunBareGrab();

}  // namespace pellimor::bench
