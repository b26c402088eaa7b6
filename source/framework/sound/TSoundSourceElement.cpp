/*
 * Plays a source's effects. Each request first passes the source's hearing check and its OnPlaySfx
 * veto. It then registers the source with the sound manager and takes the channel the subclass
 * picks for the effect name. Dynamic channels are given the manager's default receiver, and the
 * channel plays either the named effect or a random one from a playlist. The play-or-continue
 * variants drop any request whose channel is already busy. Update runs once per source: an unheard
 * source mutes all its channels, and a heard one lets its active channels readjust.
 */
#include "framework/sound/TSoundSourceElement.h"

#include "framework/sound/TDynamicSfxChannel.h"
#include "framework/sound/TSoundManager.h"

ORBIVANE_DEFINE_CLASS(TSoundSourceElement, [](TClassBuilder<TSoundSourceElement>& c) {
    c.Field("GUID", &TSoundSourceElement::GUID);
})

std::string TSoundSourceElement::GetGUID() const {
    // An empty GUID falls back to the base form, so class identifier "Crate" with ID 7 gives
    // "Crate-7".
    return GUID.empty() ? TSoundSourcePosition::GetGUID() : GUID;
}

std::shared_ptr<TSoundSourcePosition> TSoundSourceElement::GetReceiver() const {
    return TSoundManager::GetInstance().GetDefaultReceiver();
}

std::shared_ptr<TSoundSourceElement> TSoundSourceElement::self() {
    // weak_from_this yields null when no shared pointer owns this object; the static cast relies
    // on this object being a TSoundSourceElement.
    return std::static_pointer_cast<TSoundSourceElement>(weak_from_this().lock());
}

void TSoundSourceElement::PlayRandomSfx(const std::string& playlist, std::shared_ptr<TSfxSettings> settings) {
    PlaySfxOrPlaylist(playlist, std::move(settings), true);
}

void TSoundSourceElement::PlaySfx(const std::string& name, std::shared_ptr<TSfxSettings> settings) {
    PlaySfxOrPlaylist(name, std::move(settings), false);
}

void TSoundSourceElement::playOnChannel(const std::shared_ptr<TSfxChannel>& channel, const std::string& name,
                                        std::shared_ptr<TSfxSettings> settings, bool isPlaylist,
                                        bool withReceiver) {
    // Without explicit settings the subclass supplies them for this effect name.
    if (!settings) {
        settings = GetSfxSettings(name);
    }
    if (withReceiver) {
        // Only dynamic channels take a receiver; other channel types play without one.
        if (const auto dynamic = std::dynamic_pointer_cast<TDynamicSfxChannel>(channel)) {
            dynamic->SetReceiver(GetReceiver());
        }
    }
    if (isPlaylist) {
        channel->PlayRandomSfx(name, std::move(settings));
    } else {
        channel->PlaySfx(name, std::move(settings));
    }
}

void TSoundSourceElement::PlaySfxOrPlaylist(const std::string& name, std::shared_ptr<TSfxSettings> settings,
                                            bool isPlaylist) {
    // An unheard source, or one whose OnPlaySfx hook rejects the name, plays nothing and is not
    // registered.
    if (!GetIsHearable() || !OnPlaySfx(name)) {
        return;
    }
    // Registration comes before the channel lookup, so the source is registered even when it has
    // no channel for this name.
    TSoundManager::GetInstance().RegisterSoundSource(self());
    const auto channel = GetChannelForSfx(name);
    if (!channel) {
        return;
    }
    playOnChannel(channel, name, std::move(settings), isPlaylist, true);
}

void TSoundSourceElement::PlayOrContinueRandomSfx(const std::string& playlist,
                                                  std::shared_ptr<TSfxSettings> settings) {
    PlayOrContinueSfxOrPlaylist(playlist, std::move(settings), true);
}

void TSoundSourceElement::PlayOrContinueSfx(const std::string& name, std::shared_ptr<TSfxSettings> settings) {
    PlayOrContinueSfxOrPlaylist(name, std::move(settings), false);
}

void TSoundSourceElement::PlayOrContinueSfxOrPlaylist(const std::string& name,
                                                      std::shared_ptr<TSfxSettings> settings,
                                                      bool isPlaylist) {
    const auto channel = GetChannelForSfx(name);
    // A busy channel is left alone, so repeating the call on each update does not restart the
    // effect; PlaySfxOrPlaylist then repeats the lookup and all its checks.
    if (!channel || channel->IsActive()) {
        return;
    }
    PlaySfxOrPlaylist(name, std::move(settings), isPlaylist);
}

void TSoundSourceElement::Stop(const std::string& name) {
    if (const auto channel = GetChannelForSfx(name)) {
        channel->Stop();
    }
}

void TSoundSourceElement::Mute(bool on) {
    for (const auto& [name, channel] : SfxChannels) {
        channel->Mute(on);
    }
}

void TSoundSourceElement::Update() {
    const bool hearable = GetIsHearable();
    for (const auto& [name, channel] : SfxChannels) {
        // An unheard source mutes every channel on each update, whether it is playing or not.
        if (!hearable) {
            channel->Mute(true);
        } else if (channel->IsActive()) {
            // Idle channels are skipped; only the playing ones readjust their settings.
            channel->AdjustSettings(true);
        }
    }
}

std::shared_ptr<TDynamicSfxChannel> TSoundSourceElement::AddDynamicSfxChannel(const std::string& name,
                                                                              bool muteAfterCurrentSfx) {
    // The channel is created with self(), which is null unless a shared pointer holds this source.
    auto channel = TDynamicSfxChannel::CreateDynamicSfxChannel(self());
    channel->MuteAfterCurrentSfx = muteAfterCurrentSfx ? 1 : 0;
    // A channel already stored under this name is replaced.
    SfxChannels[name] = channel;
    return channel;
}

std::shared_ptr<TSfxChannel> TSoundSourceElement::GetSfxChannelByName(const std::string& name) const {
    const auto found = SfxChannels.find(name);
    // Unknown names give null, and unlike operator[] the lookup adds no empty entry.
    return found == SfxChannels.end() ? nullptr : found->second;
}
