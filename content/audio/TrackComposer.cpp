#include "content/audio/TrackComposer.h"

#include "content/audio/Dsp.h"
#include "content/audio/Instruments.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <span>
#include <tuple>

namespace {

constexpr int STEPS_PER_BAR = 16;
// Pitch areas of the parts, as MIDI notes: bass from C2, pads around E4, arpeggio and melody from C4.
constexpr int BASS_FLOOR = 36;
constexpr int PAD_FLOOR = 58;
constexpr int TREBLE_FLOOR = 60;
constexpr double DUCK_DEPTH = 0.35; // how far the kick pushes the other parts down
constexpr double DUCK_TIME = 0.12;
constexpr int ECHO_STEPS = 3; // a dotted eighth
constexpr float ECHO_SEND = 0.2f;
constexpr float ECHO_FEEDBACK = 0.4f;
constexpr float ECHO_WET = 0.32f;
constexpr float ECHO_DAMPING = 0.35f;

/// Two channels of a loop; whatever is added past the end continues at the start.
struct StereoBus {
  explicit StereoBus(size_t frames) : left(frames), right(frames) {}

  void Add(std::span<const float> note, size_t at, float gain, float pan) {
    if (gain == 0.0f) return;
    const double angle = (pan + 1.0) * std::numbers::pi / 4.0;
    const auto gainLeft = static_cast<float>(gain * std::cos(angle));
    const auto gainRight = static_cast<float>(gain * std::sin(angle));
    size_t position = at % left.size();
    for (float sample : note) {
      left[position] += sample * gainLeft;
      right[position] += sample * gainRight;
      if (++position == left.size()) position = 0;
    }
  }

  std::vector<float> left;
  std::vector<float> right;
};

float Velocity(char hit) { return hit == 'x' ? 1.0f : hit == 'o' ? 0.5f : 0.0f; }

int Digit(char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'e' ? c - 'a' + 10 : -1; }

/// Steps a note starting at `start` lasts: itself and the holds after it (up to `end`).
int HeldSteps(const std::string& pattern, size_t start, size_t end) {
  size_t last = start + 1;
  while (last < end && pattern[last] == '-') ++last;
  return static_cast<int>(last - start);
}

/// Lays one recipe out on the loop's buses, part by part, then mixes them.
class Arrangement {
public:
  explicit Arrangement(const TrackRecipe& recipe)
      : _recipe(recipe),
        _bars(static_cast<int>(recipe.chords.size())),
        _stepSeconds(60.0 / recipe.bpm / 4.0),
        _frames(StepFrame(_bars * STEPS_PER_BAR)),
        _drums(_frames),
        _harmony(_frames),
        _melody(_frames) {}

  vb::AudioClipPtr Render(float peakDb) {
    Drums();
    Bass();
    Pads();
    Arpeggio();
    Melody();
    Echo();
    Duck();
    return Mix(peakDb);
  }

private:
  using NoteMaker = std::function<std::vector<float>()>;

  size_t StepFrame(int step) const { return Dsp::Samples(step * _stepSeconds); }
  double Seconds(int steps) const { return steps * _stepSeconds; }
  int RootClass(int bar) const {
    return (_recipe.key + _recipe.scale[static_cast<size_t>(_recipe.chords[static_cast<size_t>(bar)])]) % 12;
  }

  /// Semitones above the bar's chord root of chord tone `tone` (0 root, 1 third, 2 fifth, 3+ an octave up).
  int ChordTone(int bar, int tone) const {
    const int degree = _recipe.chords[static_cast<size_t>(bar)];
    const int step = degree + 2 * (tone % 3);
    const auto& scale = _recipe.scale;
    return scale[static_cast<size_t>(step % 7)] + 12 * (step / 7) - scale[static_cast<size_t>(degree)] + 12 * (tone / 3);
  }

  /// The rendered note, made once per track for each kind, pitch and length.
  const std::vector<float>& Note(char kind, int note, int steps, const NoteMaker& make) {
    auto key = std::make_tuple(kind, note, steps);
    auto found = _cache.find(key);
    if (found == _cache.end()) found = _cache.emplace(key, make()).first;
    return found->second;
  }

  void Drums() {
    const std::vector<float> kick = Instruments::Kick();
    const std::vector<float> snare = _recipe.clap ? Instruments::Clap() : Instruments::Snare();
    const std::vector<float> hat = Instruments::Hat(false);
    const std::vector<float> openHat = Instruments::Hat(true);
    const std::vector<float> cymbal = Instruments::Cymbal();
    for (int bar = 0; bar < _bars; ++bar) {
      const std::string& snarePattern = bar == _bars - 1 ? _recipe.fill : _recipe.snare;
      for (int s = 0; s < STEPS_PER_BAR; ++s) {
        const size_t at = StepFrame(bar * STEPS_PER_BAR + s);
        const auto step = static_cast<size_t>(s);
        _drums.Add(kick, at, 0.9f * Velocity(_recipe.kick[step]), 0.0f);
        _drums.Add(snare, at, 0.5f * Velocity(snarePattern[step]), 0.05f);
        _drums.Add(hat, at, 0.16f * Velocity(_recipe.hat[step]), 0.3f);
        _drums.Add(openHat, at, 0.12f * Velocity(_recipe.openHat[step]), -0.25f);
        if (_recipe.kick[step] != '.') _kicks.push_back(at);
      }
      if (bar % (_bars / 2) == 0) _drums.Add(cymbal, StepFrame(bar * STEPS_PER_BAR), 0.18f, -0.1f);
    }
  }

  void Bass() {
    for (int bar = 0; bar < _bars; ++bar) {
      const int root = BASS_FLOOR + RootClass(bar);
      ForEachNote(_recipe.bass, 0, STEPS_PER_BAR, [&](size_t s, int tone, int steps) {
        const int note = root + ChordTone(bar, tone);
        const auto& samples = Note('b', note, steps, [&] { return Instruments::Bass(note, Seconds(steps) - 0.01); });
        _harmony.Add(samples, StepFrame(bar * STEPS_PER_BAR + static_cast<int>(s)), 0.42f, 0.0f);
      });
    }
  }

  /// Each bar's triad as two detuned layers, one leaning left and one right; made once per chord.
  void Pads() {
    constexpr double DETUNE_CENTS = 9;
    for (int bar = 0; bar < _bars; ++bar) {
      const int chord = _recipe.chords[static_cast<size_t>(bar)];
      for (int side : {-1, 1}) {
        const auto& layer = Note(side < 0 ? 'p' : 'q', chord, STEPS_PER_BAR, [&] {
          std::array<int, 3> notes{};
          for (int tone = 0; tone < 3; ++tone) {
            const int pitchClass = (RootClass(bar) + ChordTone(bar, tone)) % 12;
            notes[static_cast<size_t>(tone)] = PAD_FLOOR + (pitchClass - PAD_FLOOR % 12 + 12) % 12;
          }
          return Instruments::Pad(notes, Seconds(STEPS_PER_BAR) - 0.05, side * DETUNE_CENTS);
        });
        _harmony.Add(layer, StepFrame(bar * STEPS_PER_BAR), 0.075f, 0.55f * static_cast<float>(side));
      }
    }
  }

  void Arpeggio() {
    const float level = (_recipe.bellArp ? 0.12f : 0.16f) * _recipe.arpLevel;
    for (int bar = 0; bar < _bars; ++bar) {
      const int root = TREBLE_FLOOR + RootClass(bar);
      for (size_t s = 0; s < STEPS_PER_BAR; ++s) {
        const int tone = Digit(_recipe.arp[s]);
        if (tone < 0) continue;
        const int note = root + ChordTone(bar, tone);
        const auto& samples = _recipe.bellArp ? Note('r', note, 2, [&] { return Instruments::Bell(note, Seconds(2)); })
                                              : Note('a', note, 1, [&] { return Instruments::Pluck(note); });
        const size_t at = StepFrame(bar * STEPS_PER_BAR + static_cast<int>(s));
        _melody.Add(samples, at, level, s % 4 < 2 ? -0.35f : 0.35f);
      }
    }
  }

  void Melody() {
    const int firstStep = _bars / 2 * STEPS_PER_BAR;
    const int base = TREBLE_FLOOR + _recipe.key % 12;
    const float level = (_recipe.bellLead ? 0.22f : 0.2f) * _recipe.leadLevel;
    ForEachNote(_recipe.lead, 0, _recipe.lead.size(), [&](size_t s, int degree, int steps) {
      const int note = base + _recipe.scale[static_cast<size_t>(degree % 7)] + 12 * (degree / 7);
      const auto& samples = _recipe.bellLead
                                ? Note('e', note, steps, [&] { return Instruments::Bell(note, Seconds(steps)); })
                                : Note('l', note, steps, [&] { return Instruments::Lead(note, Seconds(steps) - 0.015); });
      _melody.Add(samples, StepFrame(firstStep + static_cast<int>(s)), level, 0.12f);
    });
  }

  /// Calls `play(step, value, heldSteps)` for every note of a pattern between `begin` and `end`.
  template <class Play>
  static void ForEachNote(const std::string& pattern, size_t begin, size_t end, Play&& play) {
    for (size_t s = begin; s < end; ++s) {
      const int value = Digit(pattern[s]);
      if (value >= 0) play(s, value, HeldSteps(pattern, s, end));
    }
  }

  /// Ping-pong echo of the melody into the harmony bus. The loop runs through twice so the echoes of
  /// its end are already sounding at its start.
  void Echo() {
    const size_t delay = StepFrame(ECHO_STEPS);
    std::vector<float> left(delay), right(delay);
    float dampLeft = 0, dampRight = 0;
    size_t at = 0;
    for (int lap = 0; lap < 2; ++lap) {
      for (size_t i = 0; i < _frames; ++i) {
        const float outLeft = left[at], outRight = right[at];
        dampLeft += ECHO_DAMPING * (outLeft - dampLeft);
        dampRight += ECHO_DAMPING * (outRight - dampRight);
        left[at] = ECHO_SEND * (_melody.left[i] + _melody.right[i]) + ECHO_FEEDBACK * dampRight;
        right[at] = ECHO_FEEDBACK * dampLeft;
        if (++at == delay) at = 0;
        if (lap == 0) continue;
        _harmony.left[i] += ECHO_WET * outLeft;
        _harmony.right[i] += ECHO_WET * outRight;
      }
    }
  }

  /// Pushes everything but the drums down under each kick and lets it swell back (the loop runs twice,
  /// as the echo does).
  void Duck() {
    if (_kicks.empty()) return;
    const double fall = std::exp(-1.0 / (DUCK_TIME * Dsp::RATE));
    std::vector<bool> kickAt(_frames, false);
    for (size_t at : _kicks) kickAt[at % _frames] = true;
    std::vector<float> gain(_frames);
    double duck = 0;
    for (int lap = 0; lap < 2; ++lap) {
      for (size_t i = 0; i < _frames; ++i) {
        if (kickAt[i]) duck = DUCK_DEPTH;
        duck *= fall;
        gain[i] = static_cast<float>(1.0 - duck);
      }
    }
    for (StereoBus* bus : {&_harmony, &_melody}) {
      for (size_t i = 0; i < _frames; ++i) bus->left[i] *= gain[i];
      for (size_t i = 0; i < _frames; ++i) bus->right[i] *= gain[i];
    }
  }

  vb::AudioClipPtr Mix(float peakDb) {
    std::vector<float> stereo(2 * _frames);
    for (size_t i = 0; i < _frames; ++i) {
      stereo[2 * i] = _drums.left[i] + _harmony.left[i] + _melody.left[i];
      stereo[2 * i + 1] = _drums.right[i] + _harmony.right[i] + _melody.right[i];
    }
    Dsp::Normalise(stereo, 0.0f);
    Dsp::Saturate(stereo, 1.4f);
    Dsp::Normalise(stereo, peakDb);
    return vb::AudioClip::FromSamples(_recipe.name, stereo, 2, Dsp::RATE);
  }

  const TrackRecipe& _recipe;
  int _bars;
  double _stepSeconds;
  size_t _frames;
  StereoBus _drums;   ///< kept clear of the ducking
  StereoBus _harmony; ///< bass and pads
  StereoBus _melody;  ///< arpeggio and melody, which also feed the echo
  std::vector<size_t> _kicks;
  std::map<std::tuple<char, int, int>, std::vector<float>> _cache;
};

} // namespace

vb::AudioClipPtr TrackComposer::Compose(const TrackRecipe& recipe, float peakDb) { return Arrangement(recipe).Render(peakDb); }
