// Writes of an import that reach beyond the DEVMODE and the option selections (printer data, the
// user's recent lists), held back until the run keeps its result, so that a refused document
// changes none of them either.
#pragma once

#include <functional>
#include <vector>

class SettingsPendingWrites {
public:
    // Queues a write; it runs only when Apply is called.
    void Add(std::function<void()> write) { writes_.push_back(std::move(write)); }
    // Runs every queued write in the order it was queued, then forgets them.
    void Apply()
    {
        std::vector<std::function<void()>> writes = std::move(writes_);
        writes_.clear();
        for (const std::function<void()>& write : writes) {
            write();
        }
    }
    // Forgets every queued write.
    void Drop() { writes_.clear(); }
    bool empty() const { return writes_.empty(); }

private:
    std::vector<std::function<void()>> writes_;
};
