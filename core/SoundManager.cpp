#include "core/SoundManager.h"

#include "core/ContentError.h"
#include "platform/audio/AudioTweens.h"
#include "platform/scene/Single.h"

namespace zuno {

void SoundManager::Describe(Fields<SoundManager>& f) {
    f.Field("musicSource", &SoundManager::musicSource).Field("sfxSource", &SoundManager::sfxSource);
}

void SoundManager::OnCreate() {
    // The music source is on the mixer's music bus, which the grown-ups' music switch silences.
    if (ClaimProcessWide(instance_, this) && musicSource) musicSource->SetBus(Mixer::Bus::Music);
}

AudioSource* SoundManager::Music() {
    if (!musicSource) ContentError(*this, "musicSource is not set");
    return musicSource.Get();
}

AudioSource* SoundManager::Sfx() {
    if (!sfxSource) ContentError(*this, "sfxSource is not set");
    return sfxSource.Get();
}

void SoundManager::PlaySFX(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (AudioSource* s = Sfx()) s->PlayOnce(clip, volume);
}

void SoundManager::PlayBGMusic(const std::shared_ptr<AudioClip>& music) {
    AudioSource* s = Music();
    if (!s) return;
    s->SetVolume(kMusicVolume);
    if (s->Clip() == music) return;   // neither restarted nor resumed: it keeps its place
    s->SetClip(music);
    s->SetLoop(true);
    s->Play();
}

void SoundManager::StopBGMusic() {
    if (AudioSource* s = Music()) s->Stop();
}

void SoundManager::PlaySfxLoop(const std::shared_ptr<AudioClip>& clip, bool loop) {
    AudioSource* s = Sfx();
    if (!s || s->IsPlaying()) return;   // a running loop is never replaced
    s->SetClip(clip);
    s->SetLoop(loop);
    s->Play();
}

void SoundManager::StopSfxLoop() {
    AudioSource* s = Sfx();
    if (s && s->IsPlaying()) s->SetLoop(false);   // the current pass plays to its end
}

void SoundManager::FadeOutBGM(float duration) {
    if (AudioSource* s = Music()) Tweens::Fade(*s, 0.0f, duration);
}

}  // namespace zuno
