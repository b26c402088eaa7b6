/*
 * Places an effect in stereo and depth from where its source and the listener are. AdjustSettings
 * locks the two weak links and takes the volume from the distance rule of the settings, scaled by
 * the manager's effect volume. It then passes both centres to PanAndDepth and sends the pan and
 * depth to the platform channel, unless the settings force fixed values. When the channel, the
 * source or the listener is gone, nothing is changed.
 */
#include "framework/sound/TDynamicSfxChannel.h"

#include "framework/sound/TSoundManager.h"
#include "framework/sound/TSoundSourceElement.h"
#include "platform/TAudioChannel.h"

#include <algorithm>
#include <cmath>

ORBIVANE_DEFINE_CLASS(TDynamicSfxChannel, NoMembers<TDynamicSfxChannel>)

namespace {
constexpr double DEGREES_PER_RADIAN = 180.0 / 3.14159265358979323846;

// atan(a / b) in degrees, 90 when b is 0 and a is not, 0 when both are.
double atanDegrees(double a, double b) {
    if (b == 0.0) {
        return a == 0.0 ? 0.0 : 90.0;
    }
    return std::atan(a / b) * DEGREES_PER_RADIAN;
}
} // namespace

std::shared_ptr<TDynamicSfxChannel>
TDynamicSfxChannel::CreateDynamicSfxChannel(const std::shared_ptr<TSoundSourceElement>& source) {
    auto channel = std::make_shared<TDynamicSfxChannel>();
    channel->Source = source;
    return channel;
}

void TDynamicSfxChannel::SetReceiver(const std::shared_ptr<TSoundSourcePosition>& receiver) {
    Receiver = receiver;
}

void TDynamicSfxChannel::PanAndDepth(const TVec3D& s, const TVec3D& r, float& pan, float& depth) {
    pan = 0.0f;
    depth = 0.0f;
    // In the listener's plane the pan is the x offset divided by 170, with no clamp. An offset of
    // 85 gives 0.5, and an offset of 340 gives 2.
    if (s.z == 0.0f) {
        pan = static_cast<float>((static_cast<double>(s.x) - r.x) / 170.0);
        return;
    }
    const double dz = std::fabs(static_cast<double>(s.z) - r.z);
    const double dx = std::fabs(static_cast<double>(s.x) - r.x);
    const double a = atanDegrees(dz, dx);
    // The x share is clamped to 0..1 and shrinks as the z offset grows. With dx 85 and dz 85 the
    // angle is 45, so p = 0.5 * 45 / 90 = 0.25. The sign comes from which side of the listener the
    // source is on.
    const double p = std::clamp(dx / 170.0, 0.0, 1.0) * (90.0 - a) / 90.0;
    if (r.x > s.x) {
        pan = static_cast<float>(-p);
    } else if (s.x > r.x) {
        pan = static_cast<float>(p);
    }
    const double d = r.DistanceTo(&s, false);
    if (d == 0.0 && dz == 0.0) {
        return; // on the listener: centred and level
    }
    // The depth falls from 1, when the distance is small next to the z offset, towards 0 as the
    // distance grows. With d 100 and dz 100 the angle is 45 and the depth is 0.5. With dz 0 and d
    // > 0 the angle is 90, so the depth is 0.
    const double b = atanDegrees(d, dz);
    depth = static_cast<float>((90.0 - b) / 90.0);
    if (s.z < 0.0f) {
        depth = -depth;
    }
    // Positions that are not numbers give a centred, level sound.
    if (pan != pan) {
        pan = 0.0f;
    }
    if (depth != depth) {
        depth = 0.0f;
    }
}

void TDynamicSfxChannel::AdjustSettings(bool) {
    const auto channel = GetChannel();
    const auto source = Source.lock();
    const auto receiver = Receiver.lock();
    if (!channel || !source || !receiver) {
        return;
    }
    // Without settings from a play call, default settings are used for this adjustment only; they
    // are not stored.
    const auto settings = CurrentSettings ? CurrentSettings : TSfxSettings::Create();
    const TSoundManager& manager = TSoundManager::GetInstance();
    if (settings->forceVolume != 0.0f) {
        channel->SetVolume(settings->defaultVolume);
    } else {
        channel->SetVolume(settings->GetVolumeByDistance(source.get(), receiver.get()) * manager.sfxVolume);
    }
    const TVec3D center = source->GetCenter();
    float pan = 0.0f;
    float depth = 0.0f;
    PanAndDepth(center, receiver->GetCenter(), pan, depth);
    channel->SetPan(settings->forcePan != 0.0f ? settings->defaultPan : pan);
    // A source in the listener's plane has no depth.
    const bool level = center.z == 0.0f;
    // A forced depth applies only off the listener's plane. In the plane the computed depth is
    // used, which PanAndDepth leaves at 0.
    channel->SetDepth(!level && settings->forceDepth != 0.0f ? settings->defaultDepth : depth);
}
