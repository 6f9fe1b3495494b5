#pragma once

namespace MenuBuilder {
struct FrontEnd;
}
namespace Tovi {
class GiftButton;
}

/// The daily gift: its timer (a `DailyGift` found through `Game.dailyGift`) and the main menu's gift button
/// with the countdown, the fill bar of the wait and the locked and ready looks.
namespace GiftBuilder {

/// Builds the timer and the button into the front end's gift slot. Call once per game scene, after the
/// front end and the ladder are built (the gift draws its prize from the ladder's tables).
Tovi::GiftButton& Build(const MenuBuilder::FrontEnd& frontEnd);

} // namespace GiftBuilder
