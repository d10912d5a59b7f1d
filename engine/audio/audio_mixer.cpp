/*
 * Turns requested one-shots into a mono float stream. PlayOneShot, on the game's side, puts a Play
 * into a ring queue; Mix, called from the output's thread, moves queued plays into voices and sums
 * them. The queue relies on exactly one producer and one consumer, and only the mixing side
 * touches the voices.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// NaN would pass through std::clamp, since its comparisons are false, so it becomes silence first.
float HeldMixVolume(float volume) {
  return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

// Far outside this range a one-shot is a click or a hum; 0 or less would never end.
float HeldMixPitch(float pitch) { return std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.1f, 8.0f); }

}  // namespace

AudioMixer::AudioMixer(int outputRate) : outputRate_(outputRate), cache_(kClipSampleRate) {}

void AudioMixer::PlayOneShot(const AudioSource&, const AudioClip& clip, float pitch, float volume) {
  if (Paused()) return;
  // The queue carries a raw pointer to these samples, so they must stay in place while a voice
  // plays them.
  const std::vector<int16_t>& samples = cache_.Samples(clip);
  if (samples.empty()) return;
  const uint32_t tail = queueTail_.load(std::memory_order_relaxed);
  // Both counters run freely and the unsigned difference survives wrap-around: tail 2 and head
  // 4294967295 give 3 waiting. A full queue drops the sound.
  if (tail - queueHead_.load(std::memory_order_acquire) >= kQueueSize) return;
  queue_[tail % kQueueSize] =
      Play{samples.data(), static_cast<int>(samples.size()),
           static_cast<double>(HeldMixPitch(pitch)) * cache_.SampleRate() / outputRate_,
           HeldMixVolume(volume)};
  // The release publishes the filled slot to the acquire load in Mix.
  queueTail_.store(tail + 1, std::memory_order_release);
}

void AudioMixer::SetMasterVolume(float volume) {
  masterVolume_.store(HeldMixVolume(volume), std::memory_order_relaxed);
}

void AudioMixer::SetPaused(bool paused) { paused_.store(paused, std::memory_order_relaxed); }

// Takes the first idle voice; with none idle, cuts off the one that started earliest.
void AudioMixer::Start(const Play& play) {
  Voice* chosen = &voices_[0];
  for (Voice& voice : voices_) {
    if (!voice.active) {
      chosen = &voice;
      break;
    }
    if (voice.startedAt < chosen->startedAt) chosen = &voice;
  }
  *chosen = Voice{play, 0, ++starts_, true};
  voicesStarted_.fetch_add(1, std::memory_order_relaxed);
}

void AudioMixer::Mix(float* out, int frames) {
  const uint32_t tail = queueTail_.load(std::memory_order_acquire);
  for (uint32_t head = queueHead_.load(std::memory_order_relaxed); head != tail; ++head)
    Start(queue_[head % kQueueSize]);
  // Stored only after the slots are copied, because PlayOneShot may then overwrite them.
  queueHead_.store(tail, std::memory_order_release);

  std::fill(out, out + std::max(frames, 0), 0.0f);
  if (!Paused()) {
    for (Voice& voice : voices_) {
      if (!voice.active) continue;
      const Play& play = voice.play;
      const float gain = play.gain / 32768.0f;
      double position = voice.position;
      for (int i = 0; i < frames; ++i) {
        const auto at = static_cast<int>(position);
        if (at >= play.count) {
          voice.active = false;
          break;
        }
        // Between the last sample and the end the clip fades to the silence that follows it.
        const float a = play.samples[at];
        const float b = at + 1 < play.count ? play.samples[at + 1] : 0.0f;
        // Position 2.25 mixes three quarters of sample 2 with a quarter of sample 3.
        const auto t = static_cast<float>(position - at);
        out[i] += (a + (b - a) * t) * gain;
        position += play.step;
      }
      voice.position = position;
      if (static_cast<int>(position) >= play.count) voice.active = false;
    }
    const float master = MasterVolume();
    // Overlapping voices can sum past 1, which would overflow the output's 16-bit conversion.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i] * master, -1.0f, 1.0f);
  }
  int playing = 0;
  for (const Voice& voice : voices_) playing += voice.active ? 1 : 0;
  voicesPlaying_.store(playing, std::memory_order_relaxed);
}

}  // namespace Engine
