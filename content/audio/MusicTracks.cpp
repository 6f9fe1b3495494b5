#include "content/audio/MusicTracks.h"

namespace {

constexpr std::array<int, 7> MAJOR = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> MINOR = {0, 2, 3, 5, 7, 8, 10};

// Keys as MIDI roots.
constexpr int C = 48, D = 50, E = 52, F = 53, G = 55, A = 57;

} // namespace

std::vector<TrackRecipe> MusicTracks::FrontEnd() {
  TrackRecipe sunny;
  sunny.name = "music_menu_sunny";
  sunny.bpm = 122;
  sunny.key = C;
  sunny.scale = MAJOR;
  sunny.chords = {0, 4, 5, 3, 0, 4, 5, 3}; // C G Am F
  sunny.kick = "x...x...x...x...";
  sunny.snare = "....x.......x...";
  sunny.fill = "....x.......xoxx";
  sunny.hat = "o.x.o.x.o.x.o.x.";
  sunny.openHat = "................";
  sunny.bass = "0.3.0.3.0.3.0.3.";
  sunny.arp = "0.1.2.3.4.3.2.1.";
  sunny.lead = "7-9-b--97---4---"
               "8-b-d--b8---6---"
               "9-c-e--c9---7---"
               "a-c-a-9-7-------";
  sunny.clap = true;

  TrackRecipe breeze;
  breeze.name = "music_menu_breeze";
  breeze.bpm = 118;
  breeze.key = G;
  breeze.scale = MAJOR;
  breeze.chords = {0, 5, 3, 4, 0, 5, 3, 4}; // G Em C D
  breeze.kick = "x.....x...x.....";
  breeze.snare = "....x.......x...";
  breeze.fill = "....x...o...x.xx";
  breeze.hat = "xoxoxoxoxoxoxoxo";
  breeze.openHat = "..............x.";
  breeze.bass = "0-.0-.0.0-.0-.2.";
  breeze.arp = "0.2.1.2.0.2.1.2.";
  breeze.lead = "2-4-7---4-2-4---"
                "2-4-5---2-0-2---"
                "3-5-7---5-3-2---"
                "4-6-8---6-4-1---";
  breeze.bellLead = true;
  breeze.arpLevel = 0.8f;
  return {sunny, breeze};
}

std::vector<TrackRecipe> MusicTracks::Gameplay() {
  TrackRecipe overdrive;
  overdrive.name = "music_match_overdrive";
  overdrive.bpm = 138;
  overdrive.key = A;
  overdrive.scale = MINOR;
  overdrive.chords = {0, 5, 2, 6, 0, 5, 2, 6}; // Am F C G
  overdrive.kick = "x...x...x...x...";
  overdrive.snare = "....x.......x...";
  overdrive.fill = "....x...x.x.xxxx";
  overdrive.hat = "xo.oxo.oxo.oxo.o";
  overdrive.openHat = "..x...x...x...x.";
  overdrive.bass = "0030003000300030";
  overdrive.arp = "0.1.2.1.3.2.1.2.";
  overdrive.lead = "7---4-7-9--7-4--"
                   "5---2-5-7--5-2--"
                   "6---4-6-9--6-4--"
                   "6---3-6-8---a---";
  overdrive.arpLevel = 0.8f;

  TrackRecipe turbo;
  turbo.name = "music_match_turbo";
  turbo.bpm = 144;
  turbo.key = E;
  turbo.scale = MINOR;
  turbo.chords = {0, 6, 5, 6, 0, 6, 5, 4}; // Em D C D, Em D C Bm
  turbo.kick = "x...x...x...x.x.";
  turbo.snare = "....x.......x...";
  turbo.fill = "....x.......xxxx";
  turbo.hat = "xoxoxoxoxoxoxoxo";
  turbo.openHat = "......x.......x.";
  turbo.bass = "0..0..0.0..0..3.";
  turbo.arp = "0120120120120123";
  turbo.lead = "7-7-9-a-b---a-9-"
               "8---6-8-a---8---"
               "7---5-7-9---b---"
               "b---8-6-4-------";
  turbo.arpLevel = 0.7f;
  return {overdrive, turbo};
}

std::vector<TrackRecipe> MusicTracks::Win() {
  TrackRecipe champion;
  champion.name = "music_win_champion";
  champion.bpm = 128;
  champion.key = D;
  champion.scale = MAJOR;
  champion.chords = {0, 3, 4, 0, 5, 3, 4, 0}; // D G A D, Bm G A D
  champion.kick = "x...x...x...x...";
  champion.snare = "....x.......x...";
  champion.fill = "....x.......x.xx";
  champion.hat = "..x...x...x...x.";
  champion.openHat = "..............x.";
  champion.bass = "0-0.0-3.0-0.0-2.";
  champion.arp = "0.2.3.2.0.2.3.4.";
  champion.lead = "9---7-9-c---9---"
                  "a---7-a-c-a-7---"
                  "b---8-b-d---8---"
                  "e-------b---9---";
  champion.clap = true;
  champion.bellArp = true;
  champion.arpLevel = 0.7f;

  TrackRecipe parade;
  parade.name = "music_win_parade";
  parade.bpm = 124;
  parade.key = F;
  parade.scale = MAJOR;
  parade.chords = {0, 4, 5, 2, 3, 0, 3, 4}; // F C Dm Am, Bb F Bb C
  parade.kick = "x...x...x...x...";
  parade.snare = "....x.......x...";
  parade.fill = "....x.....x.x.xx";
  parade.hat = "o.x.o.x.o.x.o.x.";
  parade.openHat = "................";
  parade.bass = "0-0.2-0.0-0.3-2.";
  parade.arp = "0.1.2.1.0.1.2.1.";
  parade.lead = "3-5-7-a-9-7-5---"
                "7-9-b-9-7---4---"
                "a-7-5-3-5-7-a---"
                "b-8-6-4---------";
  parade.bellLead = true;
  return {champion, parade};
}

std::vector<TrackRecipe> MusicTracks::Loss() {
  TrackRecipe rain;
  rain.name = "music_loss_rain";
  rain.bpm = 92;
  rain.key = D;
  rain.scale = MINOR;
  rain.chords = {0, 5, 2, 6, 0, 5, 3, 4}; // Dm Bb F C, Dm Bb Gm Am
  rain.kick = "x.......x.x.....";
  rain.snare = "....x.......x...";
  rain.fill = "....x.......x..o";
  rain.hat = "o.o.o.o.o.o.o.o.";
  rain.openHat = "................";
  rain.bass = "0-------0---2---";
  rain.arp = "0...1...2...1...";
  rain.lead = "7---9---b---9---"
              "5---7---9---7---"
              "a---7---5---3---"
              "4---8---b-------";
  rain.bellArp = true;
  rain.leadLevel = 0.8f;

  TrackRecipe dusk;
  dusk.name = "music_loss_dusk";
  dusk.bpm = 100;
  dusk.key = G;
  dusk.scale = MINOR;
  dusk.chords = {0, 3, 5, 4, 0, 3, 5, 6}; // Gm Cm Eb Dm, Gm Cm Eb F
  dusk.kick = "x.....x.x.......";
  dusk.snare = "....x.......x...";
  dusk.fill = "....x.......x.x.";
  dusk.hat = "x.o.x.o.x.o.x.o.";
  dusk.openHat = "................";
  dusk.bass = "0.....0.3.....2.";
  dusk.arp = "0.2.1.2.0.2.1.2.";
  dusk.lead = "4-----2-0-------"
              "5-----3-7-------"
              "7-----5-2-------"
              "8-----6-3---1---";
  dusk.bellLead = true;
  dusk.arpLevel = 0.8f;
  return {rain, dusk};
}
