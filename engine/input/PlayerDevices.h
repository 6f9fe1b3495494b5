#pragma once

#include "engine/input/KeyboardFeeder.h"

#include <array>

namespace vb {

/// Which player each input device drives, so that no device drives two cars. Player one drives with
/// everything no other player holds: the keyboard (its whole bound layout while alone on it, the left
/// layout once player two takes the arrows), the mouse and touch controls, scripts and stand-ins, and
/// every pad that is not player two's. Player two holds one device: a pad (by SDL instance id) or the
/// keyboard's arrows. Player one's own pad is the last pad player one pressed a button on; an unplugged
/// pad that was a player's leaves that player waiting, and the next pad plugged in is theirs.
/// The input system feeds it from real events; the game opens joining and reads it.
class PlayerDevices {
public:
  /// Players at one machine.
  static constexpr int PLAYERS = 2;
  /// No pad.
  static constexpr int NO_PAD = -1;

  /// What player two drives with.
  enum class Seat {
    None,   ///< player two is not playing
    Pad,    ///< a pad of its own
    Arrows, ///< the keyboard's arrows layout (player one keeps the left layout)
  };

  /// The assignment the input system feeds (player one alone until someone joins).
  static PlayerDevices& current();
  /// The key that joins player two on the arrows layout while joining is open (Right Shift).
  static int JoinKey();

  /// What player two drives with.
  Seat secondSeat() const { return _second; }
  /// True once player two has joined (until they drop out).
  bool hasSecondPlayer() const { return _second != Seat::None; }
  /// The pad a player holds: player two's pad, or player one's own pad; NO_PAD for none.
  int padOf(int player) const;
  /// True while a player whose pad was unplugged waits for one.
  bool isWaitingForPad(int player) const;
  /// The player a pad drives: 1 for player two's pad, else 0.
  int PlayerOfPad(int padId) const;
  /// The keys a player drives with (player two: the arrows, whether or not they hold them).
  KeyLayout layoutOf(int player) const;

  /// Opens or closes joining: while open, a press on a pad other than player one's own, or the join key,
  /// joins player two.
  void SetJoining(bool open) { _joining = open; }
  /// True while joining is open.
  bool isJoining() const { return _joining; }
  /// A button went down on a pad. True when the press joined player two (it should do nothing else);
  /// otherwise a pad that is not player two's becomes player one's own.
  bool PadPressed(int padId);
  /// A key went down. True when it joined player two on the arrows (it should do nothing else).
  bool KeyPressed(int scancode);
  /// Player two joins with a pad (false, and no change, when player two is in already or it is player one's own pad).
  bool JoinWithPad(int padId);
  /// Player two joins on the arrows layout (false when player two is in already).
  bool JoinWithArrows();
  /// Player two drops out; their device drives player one again (their pad becomes player one's own).
  void DropSecond();
  /// A pad was unplugged: the player whose pad it was now waits for one. Returns that player, or -1.
  int PadRemoved(int padId);
  /// A pad was plugged in: a waiting player (player two first) takes it. Returns that player, or -1.
  int PadAdded(int padId);

private:
  bool _joining = false;
  Seat _second = Seat::None;
  std::array<int, PLAYERS> _pads{NO_PAD, NO_PAD};
  std::array<bool, PLAYERS> _waiting{};
};

} // namespace vb
