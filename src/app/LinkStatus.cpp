/*
 * Turns the two states into a text and a colour; the first test that matches wins, so their order
 * sets the priority.
 */
#include "app/LinkStatus.h"

namespace pellimor::app {

StatusLook LookFor(LinkState link, bool keysOn) {
    if (link == LinkState::Disconnected) return {status::DisconnectedText, status::NotConnectedColour};
    if (!keysOn) return {status::OffText, status::OffColour};
    if (link == LinkState::Connected) return {status::ConnectedText, status::ConnectedColour};
    return {status::NotConnectedText, status::NotConnectedColour};
}

}  // namespace pellimor::app
