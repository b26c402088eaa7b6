#pragma once

#include "framework/sound/TSoundManager.h"
#include "platform/TAudio.h"
#include "platform/TAudioChannel.h"
#include "support/OggTestFiles.h"
#include "support/TempDirFixture.h"

#include <string>
#include <vector>

// A fresh sound manager on the null audio engine for each test, with a
// directory for small music files made on the spot. Audio().Pull moves the
// audio clock; PlayMs mixes that many milliseconds of output.
class SoundFixture : public testsupport::TempDirFixture {
protected:
    void SetUp() override {
        TempDirFixture::SetUp();
        TSoundManager::Shutdown();
        TSoundManager::audioEngine = "AUTOMATIC";
        TSoundManager::SetAudioEngine("NULL");
    }
    void TearDown() override {
        TSoundManager::Shutdown();
        TSoundManager::audioEngine = "AUTOMATIC";
        TempDirFixture::TearDown();
    }
    TSoundManager& Manager() { return TSoundManager::GetInstance(); }
    // A mono title of that many milliseconds at 8000 Hz; returns its path.
    std::string Title(const std::string& name, int milliseconds) {
        const int frames = 8 * milliseconds;
        const std::string path = Path(name + ".ogg");
        OggTestFiles::Write(path,
                            OggTestFiles::Encode(OggTestFiles::Sine(frames, 1, 8000, 300.0f, 0.4f), 1, 8000));
        return path;
    }
    // Adds a music title to the manager (and its playlists).
    std::shared_ptr<TMusicStream> AddTitle(const std::string& name, int milliseconds,
                                           const std::string& lists, bool loop = false) {
        auto stream = TMusicStream::Create(Title(name, milliseconds), loop);
        Manager().AddSound(name, stream, lists);
        return stream;
    }
    // Mixes `milliseconds` of output (the clock moves on with it).
    void PlayMs(int milliseconds) {
        const int frames = TAudio::NULL_RATE / 1000 * milliseconds;
        buffer.resize(static_cast<size_t>(frames) * 2);
        Audio().Pull(buffer.data(), frames);
    }
    // Standard output of `work` (log lines are printed there).
    template <class Work>
    std::string Output(Work work) {
        ::testing::internal::CaptureStdout();
        work();
        return ::testing::internal::GetCapturedStdout();
    }
    static int Count(const std::string& text, const std::string& part) {
        int count = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
            ++count;
        }
        return count;
    }

    std::vector<float> buffer;
};
