/*
 * Looks samples up by clip shape, synthesising and storing them on a miss.
 */
#include "engine/audio/audio_sample_cache.h"

namespace Engine {

const std::vector<int16_t>& AudioSampleCache::Samples(const AudioClip& clip) {
  // ShapeOf reads NaN as 0; a NaN in the key would never match, adding an entry per play.
  const ClipShape shape = ShapeOf(clip, sampleRate_);
  for (const auto& entry : entries_)
    if (entry->shape == shape) return entry->samples;
  entries_.push_back(std::make_unique<Entry>(Entry{shape, SynthesizeClip(shape, sampleRate_)}));
  return entries_.back()->samples;
}

}  // namespace Engine
