// An audio source on a scene node: a named clip of the content, its volume and loop flag.
// Playing restarts a sound that is still playing rather than layering a copy. Without an
// AudioSystem service (a test that wants no sound) it stays silent.
#pragma once

#include <optional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace engine {

class AudioSourceComponent : public Component {
public:
    AudioSourceComponent() = default;
    AudioSourceComponent(std::string clip, float clipVolume, bool looping) : clipName(std::move(clip)), volume(clipVolume), loop(looping) {}

    std::string clipName;
    float volume = 1.0f;
    bool loop = false;

    void play();
    void stop();
    // The volume of this and later plays, at once.
    void setVolume(float newVolume);
    bool isPlaying() const;

protected:
    void onCreate() override;
    void onDestroy() override { source_.reset(); }

private:
    std::optional<AudioSource> source_;
};

}  // namespace engine
