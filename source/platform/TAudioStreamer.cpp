#include "platform/TAudioStreamer.h"

#include "platform/TMusicSource.h"

#include <chrono>

namespace {
// The thread looks at the rings this often; a ring holds far more.
constexpr auto FILL_INTERVAL = std::chrono::milliseconds(20);
} // namespace

TAudioStreamer::~TAudioStreamer() {
    Stop();
}

void TAudioStreamer::Start() {
    if (thread.joinable()) {
        return;
    }
    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = false;
    }
    thread = std::thread([this] { run(); });
}

void TAudioStreamer::Stop() {
    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
    }
    wake.notify_all();
    if (thread.joinable()) {
        thread.join();
    }
}

void TAudioStreamer::Add(const std::shared_ptr<TMusicSource>& music) {
    {
        std::lock_guard<std::mutex> guard(lock);
        titles.push_back(music);
        pending = true;
    }
    wake.notify_all();
}

std::vector<std::shared_ptr<TMusicSource>> TAudioStreamer::current() {
    std::lock_guard<std::mutex> guard(lock);
    std::erase_if(titles, [](const std::weak_ptr<TMusicSource>& title) { return title.expired(); });
    std::vector<std::shared_ptr<TMusicSource>> held;
    held.reserve(titles.size());
    for (const auto& title : titles) {
        if (auto music = title.lock()) {
            held.push_back(std::move(music));
        }
    }
    return held;
}

void TAudioStreamer::FillAll() {
    for (const auto& music : current()) {
        music->Fill();
    }
}

void TAudioStreamer::run() {
    for (;;) {
        try {
            FillAll();
        } catch (...) {
            // Out of memory while decoding: the titles run dry and count
            // underruns; the thread stays up so the game can end cleanly.
        }
        std::unique_lock<std::mutex> guard(lock);
        wake.wait_for(guard, FILL_INTERVAL, [this] { return stopping || pending; });
        if (stopping) {
            return;
        }
        pending = false;
    }
}
