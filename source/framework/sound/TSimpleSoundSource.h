#pragma once

#include "framework/sound/TSoundSourceElement.h"

// A sound source without a place, for the sounds of the interface: always
// heard, centred, one plain channel per effect name.
class TSimpleSoundSource : public TSoundSourceElement {
    ORBIVANE_CLASS(TSimpleSoundSource, TSoundSourceElement)
public:
    static std::shared_ptr<TSimpleSoundSource> Create() { return std::make_shared<TSimpleSoundSource>(); }

    // The middle of the graphics area, in whole pixels.
    TVec3D GetCenter() const override;
    bool IsMovable() const override { return false; }
    std::string GetClassIdentifier() const override { return "SimpleSfx"; }
    bool GetIsHearable() const override { return true; }
    bool OnPlaySfx(const std::string&) override { return true; }
    // New settings with volume 1.5.
    std::shared_ptr<TSfxSettings> GetSfxSettings(const std::string& name) override;
    std::shared_ptr<TSfxChannel> GetChannelForSfx(const std::string& name) override;
    // Plays on the channel of that name, made when missing.
    void PlaySfxOrPlaylist(const std::string& name, std::shared_ptr<TSfxSettings> settings,
                           bool isPlaylist) override;
};
