#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace vb {
class ParticleSystem;
}

/// Plays one sound each time a particle system goes from no live particles to some.
class ParticleAudioEmitter : public vb::Component {
public:
  std::vector<vb::AudioClipPtr> _sfx; ///< the sounds to pick from; at least one
  vb::Ref<vb::ParticleSystem> ps;     ///< the watched system; unset: the first one under the entity

protected:
  void OnEnable() override;

private:
  vb::Sequence DoSoundEmitting();
};
