#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TMusicSource;

// Decodes music ahead of the mixer. With a running device one thread keeps
// every title's ring filled; without one (the null back end) the caller
// fills them with FillAll before it mixes.
class TAudioStreamer {
public:
    TAudioStreamer() = default;
    ~TAudioStreamer();
    TAudioStreamer(const TAudioStreamer&) = delete;
    TAudioStreamer& operator=(const TAudioStreamer&) = delete;

    // Starts the thread (once).
    void Start();
    // Ends and joins the thread.
    void Stop();
    bool Running() const { return thread.joinable(); }
    // Adds a title to keep filled; titles nobody else holds are dropped.
    void Add(const std::shared_ptr<TMusicSource>& music);
    // Fills every title once, on the caller's thread.
    void FillAll();

private:
    void run();
    std::vector<std::shared_ptr<TMusicSource>> current();

    std::mutex lock;
    std::condition_variable wake;
    std::vector<std::weak_ptr<TMusicSource>> titles;
    bool stopping = false;
    bool pending = false; // a title was added since the last pass
    std::thread thread;
};
