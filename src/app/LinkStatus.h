#pragma once
// What the main window's status line says about the link to the plug-in and about key handling, and in
// which colour: one function of the two states, so that the line can never contradict the menu.

#include <QColor>
#include <QString>

namespace pellimor::app {

enum class LinkState {
    Connecting,    // a connect is under way, or the next try is awaited
    Connected,     // the send side is up
    Disconnected,  // the send side has just dropped; the next try replaces this
};

struct StatusLook {
    QString text;
    QColor background;
    friend bool operator==(const StatusLook&, const StatusLook&) = default;
};

namespace status {

inline const QString StartText = QStringLiteral("Starting…");
inline const QString NotConnectedText = QStringLiteral("Looking for Lr…");
inline const QString ConnectedText = QStringLiteral("Connected to Lr");
inline const QString DisconnectedText = QStringLiteral("Disconnected");
inline const QString OffText = QStringLiteral("Keys are switched off");

inline const QColor ConnectedColour{0, 80, 0, 200};
inline const QColor NotConnectedColour{60, 0, 0, 100};
inline const QColor OffColour = QColor::fromRgbF(0.0f, 0.0f, 1.0f, 0.9f);

}  // namespace status

// A drop is news whatever key handling is: it shows until the next connect try; otherwise switched-off keys
// come first, since the link's state does not matter while they are off.
StatusLook LookFor(LinkState link, bool keysOn);

}  // namespace pellimor::app
