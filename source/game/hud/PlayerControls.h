#pragma once

class TMatch;
class TMatchSession;

// The human player's mouse control of the galaxy: hovering, clicking and
// rubber-band selection of planets (the session's seat), and sending ships
// as orders to the match. Update runs once per simulation update at the
// point of the match's update where the human's orders are given (also
// while paused; not while a message window is open), Render at the end of
// the galaxy's frame.
namespace PlayerControls {

void Update(TMatchSession& session);
void Render(const TMatchSession& session);

} // namespace PlayerControls
