#pragma once
// AudioSampleCache: the synthesised samples of each clip, made on the first play and kept, so a
// sound that plays a hundred times a run is synthesised once. Keyed by the clip's shape rather
// than the clip object, so a clip reloaded with the same description reuses its samples and a
// changed description is never served stale ones.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/clip_synthesis.h"

namespace Engine {

class AudioSampleCache {
 public:
  explicit AudioSampleCache(int sampleRate = kClipSampleRate) : sampleRate_(sampleRate) {}

  // The samples of `clip` at SampleRate(). The reference stays valid as long as the cache.
  const std::vector<int16_t>& Samples(const AudioClip& clip);
  int SampleRate() const { return sampleRate_; }
  // Distinct shapes synthesised so far.
  int Size() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    ClipShape shape;
    std::vector<int16_t> samples;
  };
  int sampleRate_;
  // A handful of clips: a linear search beats hashing seven floats. Entries are boxed so the
  // sample vectors handed out never move.
  std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace Engine
