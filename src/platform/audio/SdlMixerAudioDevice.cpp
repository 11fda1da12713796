#include "platform/audio/SdlMixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/log/Log.h"

namespace qv {
namespace {

constexpr int kMusicChannel = 0;
constexpr int kEffectChannels = 16;
constexpr int kEffectsGroup = 1;

// The sound back ends print their own complaints straight to the terminal (ALSA does on a machine
// without a sound card); the game reports the outcome itself, so their stderr is held back while
// the device opens.
class QuietStderr {
 public:
  QuietStderr() : saved_(dup(STDERR_FILENO)) {
    const int sink = ::open("/dev/null", O_WRONLY);
    if (saved_ < 0 || sink < 0) {
      if (sink >= 0) close(sink);
      return;
    }
    std::fflush(stderr);
    dup2(sink, STDERR_FILENO);
    close(sink);
    quiet_ = true;
  }
  ~QuietStderr() {
    if (quiet_) {
      std::fflush(stderr);
      dup2(saved_, STDERR_FILENO);
    }
    if (saved_ >= 0) close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
  bool quiet_ = false;
};

}  // namespace

// What one mixer channel plays; the clip holds the samples the chunk points into.
struct SdlMixerAudioDevice::Channel {
  AudioClip clip;
  Mix_Chunk* chunk = nullptr;
  float volume = 1.f;

  // Frees only the chunk's header: a chunk made by Mix_QuickLoad_RAW does not own its samples.
  ~Channel() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

SdlMixerAudioDevice::SdlMixerAudioDevice() {
  std::string failure;
  {
    const QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      failure = SDL_GetError();
    } else {
      audioStarted = true;
      // No format changes allowed: SDL converts for the hardware, so clips go in as they are.
      if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) failure = Mix_GetError();
    }
  }
  if (!failure.empty()) {
    log::Warning("Audio: no sound device (", failure, "); the game runs silent");
    return;
  }
  open = true;
  Mix_AllocateChannels(1 + kEffectChannels);
  Mix_ReserveChannels(1);
  Mix_GroupChannels(1, kEffectChannels, kEffectsGroup);
  for (int i = 0; i <= kEffectChannels; ++i) channels.push_back(std::make_unique<Channel>());
}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
  if (open) {
    // Playback stops before the slots go, since they hold the samples being read.
    Mix_HaltChannel(-1);
    channels.clear();
    Mix_CloseAudio();
  }
  if (audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The channel must already be halted. The old chunk is freed before its clip is replaced, because
// it points into that clip.
void SdlMixerAudioDevice::Load(int channel, AudioClip clip, float volume) {
  const std::span<const int16_t> samples = clip.Samples();
  // The mixer only reads the samples; it wants them writable in name only.
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data())),
                                       static_cast<Uint32>(samples.size_bytes()));
  Channel& slot = *channels[channel];
  if (slot.chunk) Mix_FreeChunk(slot.chunk);
  slot.clip = std::move(clip);
  slot.chunk = chunk;
  slot.volume = volume;
}

void SdlMixerAudioDevice::ApplyVolume(int channel) {
  // The effects mute plays no part here: muting halts effects and PlayEffect refuses new ones. An
  // effect at 0.5 with the effects volume at 0.5 gets 32 of the mixer's 128 steps.
  const float bus = channel == kMusicChannel ? (musicMuted ? 0.f : musicVolume) : effectsVolume;
  Mix_Volume(channel, static_cast<int>(std::lround(channels[channel]->volume * bus * MIX_MAX_VOLUME)));
}

void SdlMixerAudioDevice::PlayEffect(const AudioClip& clip, float volume, float pitch) {
  if (!open) return fallback.PlayEffect(clip, volume, pitch);
  if (effectsMuted || clip.Empty()) return;
  int channel = Mix_GroupAvailable(kEffectsGroup);
  // With all 16 channels busy, the effect that started longest ago gives way to the new one.
  if (channel < 0) channel = Mix_GroupOldest(kEffectsGroup);
  // A channel is only reloaded once silent, so the mixer never reads a chunk being freed.
  Mix_HaltChannel(channel);
  Load(channel, clip.Resampled(pitch).ToStereo(), std::clamp(volume, 0.f, 1.f));
  ApplyVolume(channel);
  Mix_PlayChannel(channel, channels[channel]->chunk, 0);
}

bool SdlMixerAudioDevice::IsPlayingEffect() const {
  if (!open) return fallback.IsPlayingEffect();
  for (int channel = 1; channel <= kEffectChannels; ++channel) {
    if (Mix_Playing(channel)) return true;
  }
  return false;
}

void SdlMixerAudioDevice::PlayMusic(const AudioClip& clip, bool loop) {
  if (!open) return fallback.PlayMusic(clip, loop);
  // Halting comes before the empty check, so an empty clip stops the current music.
  Mix_HaltChannel(kMusicChannel);
  musicPaused = false;
  if (clip.Empty()) return;
  Load(kMusicChannel, clip.ToStereo(), 1.f);
  ApplyVolume(kMusicChannel);
  // Not faded in: a fade would restore its own volume at its end over a mute set meanwhile.
  Mix_PlayChannel(kMusicChannel, channels[kMusicChannel]->chunk, loop ? -1 : 0);
}

void SdlMixerAudioDevice::PauseMusic() {
  if (!open) return fallback.PauseMusic();
  Mix_Pause(kMusicChannel);
  // Mix_Playing also counts a paused channel, so this is true only if there was music to pause,
  // and IsMusicPlaying has to test the flag as well.
  musicPaused = Mix_Playing(kMusicChannel) != 0;
}

void SdlMixerAudioDevice::ResumeMusic() {
  if (!open) return fallback.ResumeMusic();
  Mix_Resume(kMusicChannel);
  musicPaused = false;
}

void SdlMixerAudioDevice::StopMusic() {
  if (!open) return fallback.StopMusic();
  Mix_HaltChannel(kMusicChannel);
  musicPaused = false;
}

bool SdlMixerAudioDevice::IsMusicPlaying() const {
  if (!open) return fallback.IsMusicPlaying();
  return Mix_Playing(kMusicChannel) && !musicPaused;
}

void SdlMixerAudioDevice::SetMusicMuted(bool muted) {
  musicMuted = muted;
  fallback.SetMusicMuted(muted);
  if (open) ApplyVolume(kMusicChannel);
}

void SdlMixerAudioDevice::SetEffectsMuted(bool muted) {
  effectsMuted = muted;
  fallback.SetEffectsMuted(muted);
  // Halted effects do not come back on unmuting.
  if (open && muted) Mix_HaltGroup(kEffectsGroup);
}

void SdlMixerAudioDevice::SetMusicVolume(float volume) {
  musicVolume = std::clamp(volume, 0.f, 1.f);
  fallback.SetMusicVolume(volume);
  if (open) ApplyVolume(kMusicChannel);
}

void SdlMixerAudioDevice::SetEffectsVolume(float volume) {
  effectsVolume = std::clamp(volume, 0.f, 1.f);
  fallback.SetEffectsVolume(volume);
  if (!open) return;
  // Reapplied to each channel so effects already sounding change too.
  for (int channel = 1; channel <= kEffectChannels; ++channel) ApplyVolume(channel);
}

}  // namespace qv
