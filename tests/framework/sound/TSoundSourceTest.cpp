/*
 * Tests how sounds follow positions. TDynamicSfxChannel::PanAndDepth turns source and receiver
 * positions into pan and depth, and TSfxSettings::GetVolumeByDistance turns their distance into a
 * volume. TSimpleSoundSource plays unplaced effects. A TSoundSourceElement with a dynamic channel
 * is re-measured against the manager's default receiver on each Update. TPointSource and TPoint
 * are minimal sources whose positions the tests set.
 */
#include "framework/graphics/TGraphicsManager.h"
#include "framework/sound/TDynamicSfxChannel.h"
#include "framework/sound/TSimpleSoundSource.h"
#include "framework/sound/TSoundManager.h"
#include "platform/TAudio.h"
#include "platform/TAudioChannel.h"
#include "platform/TAudioSound.h"
#include "support/SoundFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A source at a settable place.
class TPointSource : public TSoundSourceElement {
public:
    // Moved and toggled by the test between updates to drive the channel's volume and pan.
    TVec3D at;
    bool hearable = true;
    TVec3D GetCenter() const override { return at; }
    bool IsMovable() const override { return true; }
    std::string GetClassIdentifier() const override { return "Point"; }
    bool GetIsHearable() const override { return hearable; }
    // Returns the channel registered under the effect's name with AddDynamicSfxChannel.
    std::shared_ptr<TSfxChannel> GetChannelForSfx(const std::string& name) override {
        return GetSfxChannelByName(name);
    }
    std::shared_ptr<TSfxSettings> GetSfxSettings(const std::string&) override {
        return TSfxSettings::Create();
    }
    bool OnPlaySfx(const std::string&) override { return true; }
};

// A fixed point, used as the listener and as the two ends of a distance.
class TPoint : public TSoundSourcePosition {
public:
    explicit TPoint(TVec3D at) : at(at) {}
    TVec3D at;
    TVec3D GetCenter() const override { return at; }
    bool IsMovable() const override { return false; }
    std::string GetClassIdentifier() const override { return "Listener"; }
};

// The cases fit depth = the source's elevation angle over the receiver divided by 90 degrees, and
// pan = (S.x - R.x) / 170 × (1 - |depth|). For dx 170 and dz 100 the angle is atan(100/170), about
// 30.47 degrees, giving depth 0.3385 and pan 1 × 0.6615. Pan and depth start at 9, so an output
// left unset fails.
TEST(TDynamicSfxChannel, PanAndDepthFollowTheRelativePosition) {
    struct Case {
        TVec3D source, receiver;
        float pan, depth;
    };
    const Case cases[] = {
        {{100, 50, 0}, {100, 50, 0}, 0.0f, 0.0f},           // on the listener, level
        {{100, 50, 30}, {100, 50, 30}, 0.0f, 0.0f},         // on the listener, raised: centred, no NaN
        {{100, 50, 30}, {100, 80, 0}, 0.0f, 0.5f},          // level in x; 30 away in y and in z: 45 degrees
        {{100, 50, 30}, {120, 50, 30}, -0.117647f, 0.0f},   // same height: no depth, no NaN
        {{440, 0, 0}, {100, 0, 0}, 2.0f, 0.0f},             // level: (S.x - R.x) / 170, not clamped
        {{0, 0, 0}, {85, 0, 0}, -0.5f, 0.0f},               //
        {{270, 0, 100}, {100, 0, 0}, 0.661494f, 0.338506f}, // dx 170, dz 100
        {{100, 0, -100}, {100, 0, 0}, 0.0f, -1.0f},         // straight below
    };
    for (const Case& c : cases) {
        float pan = 9.0f, depth = 9.0f;
        TDynamicSfxChannel::PanAndDepth(c.source, c.receiver, pan, depth);
        EXPECT_NEAR(pan, c.pan, 1e-5) << c.source.ToString() << " / " << c.receiver.ToString();
        EXPECT_NEAR(depth, c.depth, 1e-5) << c.source.ToString() << " / " << c.receiver.ToString();
    }
}

TEST(TSfxSettings, VolumeFallsWithTheSquareOfTheDistance) {
    struct Case {
        float distance;
        int32_t nearby;
        float volume;
    };
    const Case cases[] = {{0, -1, 0.8f},    {500, -1, 0.6f},   {999.9f, -1, 0.8f - 0.998001f * 0.8f},
                          {1000, -1, 0.0f}, {1001, -1, 0.25f}, {50, 100, 1.0f}};
    for (const Case& c : cases) {
        TSfxSettings settings;
        settings.minVolume = 0.25f;
        settings.nearbyDistanceRange = c.nearby;
        const auto source = std::make_shared<TPoint>(TVec3D(0, 0, 0));
        const auto receiver = std::make_shared<TPoint>(TVec3D(0, 0, c.distance));
        EXPECT_NEAR(settings.GetVolumeByDistance(source.get(), receiver.get()), c.volume, 1e-5) << c.distance;
    }
}

using TSoundSourceTest = SoundFixture;

// The interface source plays the playlist's effect at 1.5 × sfxVolume 0.8 × 0.75 = 0.9. It is
// registered with the manager under the GUID "SimpleSfx-" plus its ID. Its 480 samples at 48000 Hz
// end within 10 ms, and the first mixed sample is 0.5 × 0.9. With effects muted, PlaySfx starts
// nothing, and an unknown playlist still yields a channel that stays inactive.
TEST_F(TSoundSourceTest, TheInterfaceSourcePlaysARandomEffectOfThePlaylist) {
    Manager().sfxVolume = 0.8f;
    auto effect = std::make_shared<TAudioSound>(std::vector<float>(480, 0.5f), 1, 48000, false);
    Manager().AddSound("ship_start", effect, "ship_start");
    auto source = TSimpleSoundSource::Create();
    source->PlayRandomSfx("ship_start", nullptr);
    const auto channel = source->GetSfxChannelByName("ship_start");
    ASSERT_TRUE(channel && channel->_Channel);
    EXPECT_TRUE(channel->IsActive());
    EXPECT_FLOAT_EQ(channel->_Channel->Volume(), 1.5f * 0.8f * 0.75f);
    EXPECT_EQ(Manager().GetSoundSource(source->GetGUID()), source);
    EXPECT_EQ(source->GetGUID(), "SimpleSfx-" + std::to_string(source->ID));
    PlayMs(10);
    EXPECT_FALSE(channel->IsActive());
    EXPECT_NEAR(buffer[0], 0.5f * 0.9f, 1e-6);

    Manager().MuteSfx(true);
    source->PlaySfx("ship_start", nullptr);
    EXPECT_FALSE(channel->IsActive());
    source->PlayRandomSfx("no_such_list", nullptr);
    EXPECT_FALSE(source->GetSfxChannelByName("no_such_list")->IsActive());
}

// At x 500 the volume is 0.8 × (1 - 0.25) = 0.6. After moving to x -85, an Update gives 0.8 × (1 -
// 0.085²) and pan -0.5. Once the source is unhearable, its channel is set to volume 0.
TEST_F(TSoundSourceTest, PositionalChannelsFollowTheirSourceAndUnheardSourcesAreMuted) {
    auto effect = std::make_shared<TAudioSound>(std::vector<float>(48000, 0.5f), 1, 48000, true);
    Manager().AddSound("hum", effect, "hum");
    auto listener = std::make_shared<TPoint>(TVec3D(0, 0, 0));
    // Dynamic channels measure their source against this receiver.
    Manager().SetDefaultReceiver(listener);
    auto source = std::make_shared<TPointSource>();
    source->at = TVec3D(500, 0, 0);
    source->AddDynamicSfxChannel("hum", false);
    source->PlaySfx("hum", nullptr);
    const auto channel = source->GetSfxChannelByName("hum")->_Channel;
    ASSERT_TRUE(channel);
    EXPECT_NEAR(channel->Volume(), 0.6f, 1e-6);
    EXPECT_FLOAT_EQ(channel->Pan(), 1.0f); // 500 / 170, clamped by the channel
    source->at = TVec3D(-85, 0, 0);
    Manager().Update();
    EXPECT_NEAR(channel->Volume(), 0.8f - 0.085f * 0.085f * 0.8f, 1e-5);
    EXPECT_FLOAT_EQ(channel->Pan(), -0.5f);
    source->hearable = false;
    Manager().Update();
    EXPECT_EQ(channel->Volume(), 0.0f);
}

} // namespace
