/*
 * Plays seeded matches in a simulated world and checks what the director, the cars, the ball, the
 * labels and the analytics show at chosen moments. A test builds its own MatchWorld, waits for the
 * menu, sets what the match should start with, then starts play and advances frames with RunFor or
 * RunUntil. That order matters, because values such as the match length, the autopilot or the
 * league place are set ahead of the kick-off. Goals are mostly given straight to the director, so
 * that a result does not depend on how the cars drive. The comparisons of whole matches instead
 * let the computer play both sides and compare positions from one run to the next.
 */
#include "tests/app/MatchWorld.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/services/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TransitionAnimator.h"
#include "game/audio/SoundManager.h"
#include "game/cars/Car.h"
#include "game/frontend/BigTutorial.h"
#include "game/match/Ball.h"
#include "game/match/MatchEvents.h"
#include "game/match/MatchPresenter.h"
#include "game/match/NameOverlay.h"
#include "game/shell/Game.h"
#include "game/text/LocalizationUtil.h"
#include "game/tournament/Tournament.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Tovi::Car;
using vb::test::MatchWorld;

std::vector<nlohmann::json> Events(const std::string& lines, const std::string& name) {
  std::vector<nlohmann::json> found;
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);) {
    // With exceptions turned off, a line that is not valid JSON comes back as discarded and is
    // skipped below instead of ending the test with a throw.
    const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    // An object without an "event" key reads as an empty name, so it matches no event a caller
    // asks for by name.
    if (!event.is_discarded() && event.value("event", "") == name) found.push_back(event);
  }
  return found;
}

// Height is left out, so a car resting higher or lower than its spot's marker still counts as
// standing on it.
float DistanceXZ(const vb::Vec3& a, const vb::Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

/// Scores goals through the director as the ball does, each after the previous goal pause.
void Score(MatchWorld& run, std::initializer_list<bool> userGoals) {
  for (bool user : userGoals) {
    run.director()->OnGoalScored(user);
    // The wait follows the last goal too, so each goal adds 0.7 seconds to the run; tests with a
    // short clock have to allow for that.
    run.RunFor(0.7);
  }
}

// The player's spot decides the other three. With the player on spot 0, the teammate takes spot 1,
// the first opponent takes spot 1 of its own side and the second takes spot 0; with the player on
// spot 1 all of these swap.
TEST(MatchScenario, FaceoffSpotsFollowThePlayersSpot) {
  struct Row {
    int userIdx;
    int teammateSpot, firstCpuSpot, secondCpuSpot;
  };
  for (const Row row : {Row{0, 1, 1, 0}, Row{1, 0, 0, 1}}) {
    MatchWorld run(11, MatchWorld::Presented{}); // the name tags are looked at
    ASSERT_TRUE(run.RunUntilMenu());
    Tovi::Gameplay_Driving& d = *run.director();
    d._userFaceoffIdx = row.userIdx;
    run.ui()->_userNames = {"Ana", "Bo", "Cy", "Dee", "Eve", "Fay"};
    // The chosen name is also in the list the names come from, so the check for four different
    // names below fails if another driver is given "Dee" as well.
    run.ui()->SetUserName("Dee");
    run.ui()->OnPlayPressed();
    // Stopping while the countdown message shows means the cars have been placed but have not yet
    // driven off their spots.
    ASSERT_TRUE(run.RunUntil([&] { return d._cars.size() == 4 && d._quickMsg->entity().activeSelf(); }, 10)) << "countdown";

    const auto at = [](const vb::Ref<Car>& car) { return car->transform().position(); };
    EXPECT_LT(DistanceXZ(at(d._cars[0]), d._userFaceoffPositions[row.userIdx]->position()), 0.05f);
    EXPECT_LT(DistanceXZ(at(d._cars[1]), d._userFaceoffPositions[row.teammateSpot]->position()), 0.05f);
    EXPECT_LT(DistanceXZ(at(d._cars[2]), d._cpuFaceoffPositions[row.firstCpuSpot]->position()), 0.05f);
    EXPECT_LT(DistanceXZ(at(d._cars[3]), d._cpuFaceoffPositions[row.secondCpuSpot]->position()), 0.05f);

    // Teams, levels and tags of a first-league match.
    EXPECT_EQ(d._cars[0], d._userCar);
    EXPECT_TRUE(d._cars[0]->_isHuman);
    EXPECT_GT(d._cars[1]->attackDir(), 0);
    EXPECT_LT(d._cars[2]->attackDir(), 0);
    EXPECT_LT(d._cars[3]->attackDir(), 0);
    EXPECT_EQ(d._cars[1]->_teammate, d._cars[0]);
    EXPECT_EQ(d._cars[2]->_teammate, d._cars[3]);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(d._cars[i]->_level, 0) << "league 0 fields level 0";
    const Tovi::CarTuning& t = d._carTuning;
    for (int i : {2, 3}) {
      // The opponents sit exactly on the lower end of each tuning range, and their burst
      // acceleration is the product of two such lower ends.
      EXPECT_EQ(d._cars[i]->_maxSpeed, t.maxSpeedRange.x) << "league 0 opponents are made weakest";
      EXPECT_EQ(d._cars[i]->_rotateForce, t.rotateForceRange.x);
      EXPECT_EQ(d._cars[i]->_burstAccelRate, t.accelRateRange.x * t.burstAccelScaleRange.x);
    }
    Car& mate = *d._cars[1];
    const float mateRotate = mate._rotateForce, mateSpeed = mate._maxSpeed;
    // Applying level 0 a second time must change nothing, which shows that the teammate still has
    // its plain level values and was not weakened as the opponents were.
    mate.InitForLevel(0);
    EXPECT_EQ(mate._rotateForce, mateRotate) << "the teammate keeps its level's values";
    EXPECT_EQ(mate._maxSpeed, mateSpeed);
    std::set<std::string> names;
    for (int i = 0; i < 4; ++i) {
      const std::string text = MatchWorld::Text(d._nameOverlays[i]->_text);
      // A tag holds the name, a line break and then the level, so the text before the break is the
      // name alone. The set drops duplicates, which lets its size show whether a name was used
      // twice.
      names.insert(text.substr(0, text.find('\n')));
      EXPECT_TRUE(d._nameOverlays[i]->entity().activeSelf());
      EXPECT_EQ(d._nameOverlays[i]->_target.get(), &d._cars[i]->transform());
      // Levels count from 0 in the code and from 1 on the screen, so level 0 is looked for as "1".
      EXPECT_NE(MatchWorld::Text(d._nameOverlays[i]->_text)
                    .find(Tovi::LocalizationUtil::GetStringWithParams("CAR_SELECT_LEVEL", {"1"})),
                std::string::npos);
    }
    EXPECT_EQ(names.size(), 4u) << "no driver's name twice in a match";
    EXPECT_TRUE(names.count("Dee"));
    EXPECT_EQ(MatchWorld::Text(d._clockText), "3:00");
    EXPECT_FALSE(d._cars[0]->enabled()) << "the cars wait for the countdown";
    NameOverlay& tag = *d._nameOverlays[2];
    // The expected place is found anew: the car's position is raised along the camera's own up
    // direction, not the world's, and then projected. The tag may be off by less than one pixel.
    const vb::Vec3 above =
        tag._cam->WorldToScreenPoint(d._cars[2]->transform().position() + tag._cam->transform().up() * tag._yOffset);
    EXPECT_LT(std::hypot(tag.rt()->position().x - above.x, tag.rt()->position().y - above.y), 1.0f)
        << "the tag stands over its car";
  }
}

TEST(MatchScenario, TheMenuBallComesToRestAndTheKickOffWakesIt) {
  MatchWorld run(12);
  ASSERT_TRUE(run.RunUntilMenu());
  Tovi::Ball& ball = *run.director()->_ball;
  EXPECT_TRUE(run.RunUntil([&] { return ball.body()->IsSleeping(); }, 5)) << "the menu ball rests";
  run.RunFor(2);
  EXPECT_TRUE(ball.body()->IsSleeping()) << "and stays at rest";
  ASSERT_TRUE(run.PlayUntilKickOff());
  // One more frame lets the physics take up the kick-off before the ball's sleep state is read.
  run.world().RunFrame(MatchWorld::FRAME);
  EXPECT_FALSE(ball.body()->IsSleeping()) << "the kick-off bump wakes it";
}

/// Every frame's car and ball positions over `seconds` of a match the computer plays on both sides.
std::vector<vb::Vec3> PlayedPositions(uint32_t seed, bool presented, double seconds) {
  std::unique_ptr<MatchWorld> run =
      presented ? std::make_unique<MatchWorld>(seed, MatchWorld::Presented{}) : std::make_unique<MatchWorld>(seed);
  // Each frame adds the cars in order and then the ball, so two runs match only if they agree
  // frame by frame. An empty list means the menu or the kick-off was not reached.
  std::vector<vb::Vec3> positions;
  if (!run->RunUntilMenu()) return positions;
  Tovi::Gameplay_Driving& d = *run->director();
  d._autoPilot = true;
  if (!run->PlayUntilKickOff()) return positions;
  for (double t = 0; t < seconds; t += MatchWorld::FRAME) {
    run->world().RunFrame(MatchWorld::FRAME);
    for (const vb::Ref<Car>& car : d._cars) positions.push_back(car->transform().position());
    positions.push_back(d._ball->transform().position());
  }
  return positions;
}

TEST(MatchScenario, PresentationNeverChangesTheMatch) {
  const std::vector<vb::Vec3> unseen = PlayedPositions(5, false, 20);
  // Without this check, runs that all failed to start would compare as equal empty lists and pass.
  ASSERT_FALSE(unseen.empty());
  EXPECT_EQ(PlayedPositions(5, false, 20), unseen) << "the same seed plays the same match";
  EXPECT_EQ(PlayedPositions(5, true, 20), unseen) << "and so it does with particles, trails, cameras and layout running";
}

TEST(MatchScenario, ThirdGoalEndsTheMatchAtOnceWithVictory) {
  MatchWorld run(21);
  ASSERT_TRUE(run.RunUntilMenu());
  ASSERT_TRUE(run.PlayUntilKickOff());
  Tovi::Gameplay_Driving& d = *run.director();
  run.RunFor(3);
  // Reads how visible the teammate's name tag is at the time of the call, so the same check serves
  // before and after the goal.
  const auto tagShown = [&d] { return d._nameOverlays[1]->GetComponent<vb::TransitionAnimator>()->visibility(); };
  EXPECT_LT(tagShown(), 0.1f) << "the tags have faded since kick-off";
  Score(run, {true});
  EXPECT_GT(tagShown(), 0.5f) << "and flash up again at the faceoff after the goal";
  Score(run, {true});
  EXPECT_EQ(d._userGoals, 2);
  EXPECT_FALSE(d.isDecided());

  d.OnGoalScored(true);
  EXPECT_TRUE(d.isDecided()) << "decided by the third goal, whatever the clock shows";
  EXPECT_EQ(MatchWorld::Text(d._userScoreText), "3");
  // The clock starts at 180 seconds and at most about 4.4 have run by now (3, then 0.7 after each
  // of two goals), so more than 170 left shows that the goals ended the match and not the clock.
  EXPECT_GT(d._remainingTime, 170);
  run.world().RunFrame(MatchWorld::FRAME);
  EXPECT_EQ(MatchWorld::Text(d._msg), Tovi::LocalizationUtil::GetString("VICTORY")) << "the result, no goal message";
  EXPECT_FALSE(d._ball->entity().activeSelf()) << "the ball leaves the decided match";

  ASSERT_TRUE(run.RunUntilHandOver(15));
  EXPECT_TRUE(run.ui()->_mainMenu->activeInHierarchy());
  EXPECT_EQ(vb::Prefs::GetInt("NUM_WINS", 0), 1);
  const auto wins = Events(run.folders.Analytics(), "Win");
  // Exactly one event is required, so a win reported twice fails here, before its values are read.
  ASSERT_EQ(wins.size(), 1u);
  EXPECT_EQ(wins[0]["params"]["UserScore"], 3);
  EXPECT_EQ(wins[0]["params"]["CpuScore"], 0);
  EXPECT_EQ(wins[0]["params"]["League"], 0);
  EXPECT_EQ(wins[0]["params"]["Car"], d._userCar->_settings.name);
  EXPECT_EQ(Events(run.folders.Analytics(), "Round_Won").size(), 1u);
}

TEST(MatchScenario, LevelAtTheFinalWhistleGoesToOvertimeAndTheNextGoalDecides) {
  MatchWorld run(33, MatchWorld::Presented{}); // the clock's one-line fit is looked at
  ASSERT_TRUE(run.RunUntilMenu());
  Tovi::Gameplay_Driving& d = *run.director();
  // The match length has to be set before play starts. The two goals below take about 1.4 of these
  // 4 seconds, so the score is level well before the whistle, and the 5-second wait after them is
  // enough to reach it.
  d._gameSeconds = 4;
  ASSERT_TRUE(run.PlayUntilKickOff());
  Score(run, {true, false});
  ASSERT_EQ(d._userGoals, 1);
  ASSERT_EQ(d._cpuGoals, 1);

  ASSERT_TRUE(run.RunUntil([&] { return d.isOvertime(); }, 5));
  run.world().RunFrame(MatchWorld::FRAME);
  const std::string overtime = Tovi::LocalizationUtil::GetString("OVERTIME");
  EXPECT_EQ(MatchWorld::Text(d._clockText), overtime);
  EXPECT_EQ(MatchWorld::Text(d._quickMsg), overtime);
  vb::Label& clock = *d._clockText;
  EXPECT_FALSE(clock.wrap());
  // With wrapping off, the preferred width is that of the whole word on one line, so it must fit
  // the width of the label's box.
  EXPECT_LE(clock.preferredWidth(), clock.rectTransform().rect().width) << "the long word stays on one line in the board";
  run.RunFor(3);
  EXPECT_TRUE(d.isPlaying()) << "overtime has no time limit";

  d.OnGoalScored(false);
  // Searching backwards from position 0 can match only at the start of the text, so this asks
  // whether the message begins with the goal word and lets anything follow it.
  EXPECT_EQ(MatchWorld::Text(d._msg).rfind(Tovi::LocalizationUtil::GetString("GOAL"), 0), 0u)
      << "the goal message, with its credit";
  ASSERT_TRUE(run.RunUntilHandOver(15));
  EXPECT_EQ(MatchWorld::Text(d._msg), Tovi::LocalizationUtil::GetString("DEFEAT"));
  const auto losses = Events(run.folders.Analytics(), "Loss");
  ASSERT_EQ(losses.size(), 1u);
  EXPECT_EQ(losses[0]["params"]["UserScore"], 1);
  EXPECT_EQ(losses[0]["params"]["CpuScore"], 2);
}

TEST(MatchScenario, ABallOutOfTheArenaIsPutBackByAFaceoff) {
  MatchWorld run(44);
  ASSERT_TRUE(run.RunUntilMenu());
  ASSERT_TRUE(run.PlayUntilKickOff());
  std::vector<std::string> warnings;
  // Warnings are collected by a temporary log sink, which holds a reference to the local list
  // above.
  const vb::Log::Sink previous = vb::Log::SetSink([&](vb::LogLevel level, std::string_view, std::string_view message) {
    if (level == vb::LogLevel::Warning) warnings.emplace_back(message);
  });
  Tovi::Ball& ball = *run.director()->_ball;
  // This is about 90 units from the centre, so a distance below 10 a tenth of a second later can
  // only come from the ball being put back.
  ball.body()->SetPosition({0, 3, 90});
  run.RunFor(0.1);
  // The earlier sink is restored before the checks, because a failing ASSERT leaves the test at
  // once and would leave the log writing into a list that no longer exists.
  vb::Log::SetSink(previous);
  EXPECT_LT(ball.transform().position().magnitude(), 10) << "back on the centre spot";
  ASSERT_FALSE(warnings.empty());
  EXPECT_NE(warnings.front().find("the ball left the arena"), std::string::npos);
  EXPECT_TRUE(run.director()->isPlaying());
}

TEST(MatchScenario, OnAutopilotThePlayersCarTurnsAndBurstsAsAComputerCarDoes) {
  for (const Tovi::eControlMode mode : {Tovi::eControlMode::Joystick, Tovi::eControlMode::Buttons}) {
    MatchWorld run(31);
    ASSERT_TRUE(run.RunUntilMenu());
    Tovi::Gameplay_Driving& d = *run.director();
    d._autoPilot = true;
    d.SetControlMode(mode);
    run.ui()->SetNumWins(1); // past the buttons tutorial
    ASSERT_TRUE(run.PlayUntilKickOff());
    Car& car = *d._userCar;
    const vb::Vec3 start = car.transform().forward();
    float fastest = 0, widestTurn = 0;
    // The condition never returns true, so this call is used to sample the car on every frame for
    // the full 15 seconds, and its result is ignored.
    run.RunUntil(
        [&] {
          fastest = std::max(fastest, car._speed);
          const vb::Vec3 now = car.transform().forward();
          // The angle is the arc cosine of the two headings' dot product on the ground plane.
          // Rounding can push that product slightly past 1, where acos gives NaN, hence the clamp.
          // The limit of 1.5 radians checked below is about 86 degrees.
          widestTurn = std::max(widestTurn, std::acos(std::clamp(start.x * now.x + start.z * now.z, -1.0f, 1.0f)));
          return false;
        },
        15);
    const int row = static_cast<int>(mode);
    EXPECT_GT(fastest, car._maxSpeed + 3) << "control mode " << row << ": only a burst drives past the top speed";
    EXPECT_GT(widestTurn, 1.5f) << "control mode " << row << ": the idle stick or buttons do not hold its heading";
  }
}

TEST(MatchScenario, EscapeClosesTheButtonsTutorialOnlyOnceItsDoneButtonShows) {
  // Escape every half second from the menu on.
  const std::string script = vb::FileLocations::Join(std::filesystem::temp_directory_path().string(), "vb-match-escape.txt");
  {
    // The inner block closes the file, so all its lines are written out before the world is given
    // the path.
    std::ofstream out(script);
    // Steps 6 to 79 give presses from 3.0 to 39.5 seconds, one each half second.
    for (int step = 6; step < 80; ++step) out << step * 0.5 << " cancel\n";
  }
  MatchWorld run(41, false, script);
  ASSERT_TRUE(run.RunUntilMenu());
  Tovi::Gameplay_Driving& d = *run.director();
  d.SetControlMode(Tovi::eControlMode::Buttons); // a first match on the buttons opens with the tutorial
  run.ui()->OnPlayPressed();
  Tovi::BigTutorial& tutorial = *run.ui()->_bigTutorial;
  ASSERT_TRUE(run.RunUntil([&] { return tutorial.entity().activeSelf(); }, 10));
  ASSERT_TRUE(run.RunUntil([&] { return tutorial._doneBtn->activeInHierarchy(); }, 20)) << "Escape left it up before";
  // With a press every 0.5 seconds, a wait of 0.6 seconds is sure to include one, so the first
  // Escape after the button shows has to close the tutorial.
  EXPECT_TRUE(run.RunUntil([&] { return !tutorial.entity().activeSelf(); }, 0.6));
  EXPECT_TRUE(run.RunUntil([&] { return d.isPlaying(); }, 10));
  std::filesystem::remove(script);
}

TEST(MatchScenario, TheSetUpTellsEveryCarItsLeagueTheChampionshipTheBallAndTheEvents) {
  struct Row {
    int league, game;
  };
  // The second row uses values other than zero, so a league that was never handed to the cars
  // cannot pass by being left at zero.
  for (const Row row : {Row{0, 0}, Row{3, 1}}) {
    SCOPED_TRACE(testing::Message() << "league " << row.league << " game " << row.game);
    MatchWorld run(17);
    ASSERT_TRUE(run.RunUntilMenu());
    Tovi::Tournament& ladder = *run.ui()->_tournament;
    // The place on the ladder is set before play, since the set-up passes it to the cars when the
    // match is made.
    ladder.PlaceAt(row.league, row.game);
    ASSERT_TRUE(run.PlayUntilKickOff());
    Tovi::Gameplay_Driving& d = *run.director();
    ASSERT_EQ(d._cars.size(), 4u);
    for (const vb::Ref<Car>& car : d._cars) {
      const Tovi::CarMatch& match = car->_match;
      EXPECT_EQ(match.league, row.league);
      EXPECT_EQ(match.isChampionshipGame, ladder.isChampionshipGame());
      EXPECT_EQ(match.ballBody.get(), d._ball->body());
      EXPECT_EQ(match.events.get(), d.events());
      EXPECT_EQ(match.skillRanges.good, d._aiUpdateRangeGood);
    }
  }
}

/// What a seeded match on autopilot shows of itself: every frame's car and ball positions in play, folded
/// into one hash, and its events against its goals.
struct PlayedMatch {
  uint64_t hash = 1469598103934665603ull;
  int goals = 0, goalEvents = 0, kickOffs = 0, crashes = 0;
  void Fold(const vb::Vec3& v) {
    for (const float f : {v.x, v.y, v.z}) {
      uint32_t bits = 0;
      // The raw bits are hashed, not a rounded value, so even a difference in the last bit of one
      // coordinate changes the result.
      std::memcpy(&bits, &f, sizeof bits);
      // Multiplying after each XOR makes the order count: the same positions folded in another
      // order give another hash.
      hash = (hash ^ bits) * 1099511628211ull;
    }
  }
};

// Plays one match to its end, or for at most 400 seconds. The dress callback runs at the menu,
// before Play is pressed, so its changes hold from the first frame of the match. If the menu is
// not reached, the untouched default record comes back with no goals.
PlayedMatch PlayMatchHere(uint32_t seed, const std::function<void(Tovi::Gameplay_Driving&)>& dress) {
  PlayedMatch m;
  MatchWorld run(seed);
  if (!run.RunUntilMenu()) return m;
  Tovi::Gameplay_Driving& d = *run.director();
  d._autoPilot = true;
  dress(d);
  run.ui()->OnPlayPressed();
  uint64_t seen = 0;
  run.RunUntil(
      [&] {
        for (const Tovi::MatchEvent& e : d.events()->Since(seen)) {
          m.goalEvents += e.type == Tovi::eMatchEvent::Goal ? 1 : 0;
          m.kickOffs += e.type == Tovi::eMatchEvent::KickOff ? 1 : 0;
          m.crashes += e.type == Tovi::eMatchEvent::Crash ? 1 : 0;
        }
        // Moving the mark to the newest serial means the next frame asks only for later events, so
        // each event is counted once.
        seen = d.events()->lastSerial();
        // Positions are folded only while the ball is in play; countdowns and goal pauses leave
        // the hash alone.
        if (d.isPlaying()) {
          for (const vb::Ref<Car>& car : d._cars) m.Fold(car->transform().position());
          m.Fold(d._ball->transform().position());
        }
        return !d.isMatchRunning();
      },
      400);
  // The goals come from the director's score and the goal events from the event list, so comparing
  // the two numbers is a real check.
  m.goals = d._userGoals + d._cpuGoals;
  return m;
}

/// PlayMatchHere in a child process forked from this one, so every run starts from the same process state
/// (objects are numbered process-wide, and contacts are delivered in the order of their numbers).
PlayedMatch PlayMatch(uint32_t seed, const std::function<void(Tovi::Gameplay_Driving&)>& dress) {
  int channel[2];
  if (pipe(channel) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    const PlayedMatch m = PlayMatchHere(seed, dress);
    // The record is a few plain numbers with no pointers, so its bytes can be sent through the
    // pipe and used as they are in the parent.
    const bool sent = write(channel[1], &m, sizeof m) == static_cast<ssize_t>(sizeof m);
    // _exit ends the child without running exit handlers or flushing output buffers copied from
    // the parent, which could otherwise print the parent's text twice.
    _exit(sent ? 0 : 1);
  }
  // The parent must close its own writing end; otherwise, if the child died without sending
  // anything, the read below would wait forever instead of seeing the end of the pipe.
  close(channel[1]);
  PlayedMatch m;
  const bool received = child > 0 && read(channel[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m);
  close(channel[0]);
  int status = 0;
  // Waiting after the read collects the ended child, so no zombie process is left behind.
  if (child > 0) waitpid(child, &status, 0);
  EXPECT_TRUE(received) << "the child played its match";
  return m;
}

// Plays seed 7 three times, each in its own process, changing only what the dress callback does.
// The first run is the reference for the others.
TEST(MatchScenario, EachGoalRaisesOneEventAndTheMatchPlaysTheSameWithoutPresentationOrWithMoreSounds) {
  const PlayedMatch presented = PlayMatch(7, [](Tovi::Gameplay_Driving&) {});
  ASSERT_GT(presented.goals, 0);
  EXPECT_EQ(presented.goalEvents, presented.goals);
  // With three goals the last of which decides, there are one opening kick-off and two restarts,
  // so three in all. A match that ends on the clock has one more kick-off than goals, which also
  // passes.
  EXPECT_GE(presented.kickOffs, presented.goals) << "the opening kick-off and one after each goal but the deciding one";
  EXPECT_GT(presented.crashes, 0);

  const PlayedMatch unpresented = PlayMatch(7, [](Tovi::Gameplay_Driving& d) {
    ASSERT_NE(d.GetComponent<Tovi::MatchPresenter>(), nullptr);
    // The presenter is removed at the menu, so the whole match runs without it.
    vb::Destroy(*d.GetComponent<Tovi::MatchPresenter>());
  });
  EXPECT_EQ(unpresented.hash, presented.hash) << "no presentation, the same match";
  EXPECT_EQ(unpresented.goalEvents, presented.goalEvents);

  const PlayedMatch louder = PlayMatch(7, [](Tovi::Gameplay_Driving&) {
    SoundManager& sound = *Tovi::Game::sound();
    for (SoundManager::ClipList* list : {&sound._sfxCrash, &sound._sfxTireScreech, &sound._gameplayMusic, &sound._clicks})
      if (!list->empty()) list->insert(list->end(), list->begin(), list->end());
  });
  EXPECT_EQ(louder.hash, presented.hash) << "more sounds to pick from, the same match";
}

} // namespace
