/*
 * Each channel is a thin handle that forwards every call to the mixer with its voice index. Its
 * shared mixer pointer keeps the mixer alive while any channel exists, even after TAudio drops or
 * replaces its own. The destructor frees the voice, so the last owner letting go returns the voice
 * to the pool and drops what it played.
 */
#include "platform/TAudioChannel.h"

#include "platform/TAudioMixer.h"

TAudioChannel::TAudioChannel(std::shared_ptr<TAudioMixer> mixer, int voice)
    : mixer(std::move(mixer)), voice(voice) {}

TAudioChannel::~TAudioChannel() {
    // Frees the voice on the mixer it came from, which may no longer be the output's current mixer
    // after a restart.
    mixer->FreeVoice(voice);
}

void TAudioChannel::Stop() {
    mixer->Stop(voice);
}

void TAudioChannel::Pause() {
    mixer->SetPaused(voice, true);
}

void TAudioChannel::Resume() {
    mixer->SetPaused(voice, false);
}

bool TAudioChannel::Paused() const {
    // Settings returns a copy taken under the voice's lock, so each getter sees one consistent
    // snapshot.
    return mixer->Settings(voice).paused;
}

bool TAudioChannel::Playing() const {
    return mixer->Playing(voice);
}

void TAudioChannel::SetVolume(float volume) {
    mixer->SetVolume(voice, volume);
}

float TAudioChannel::Volume() const {
    return mixer->Settings(voice).volume;
}

void TAudioChannel::SetPan(float pan) {
    mixer->SetPan(voice, pan);
}

float TAudioChannel::Pan() const {
    return mixer->Settings(voice).pan;
}

void TAudioChannel::SetDepth(float depth) {
    mixer->SetDepth(voice, depth);
}

float TAudioChannel::Depth() const {
    return mixer->Settings(voice).depth;
}

int64_t TAudioChannel::Position() const {
    return mixer->Position(voice);
}

std::shared_ptr<TMusicSource> TAudioChannel::Music() const {
    return mixer->Music(voice);
}
