// Which engine objects the stand-in made: the engine services answer only for those, so that an
// object made some other way is refused instead of being read beyond its public fields.
//
// Jobs run side by side, each on its own thread, and every PATHOBJ_, BRUSHOBJ_ or FONTOBJ_ call
// looks its object up: one lock for the whole process would make the threads queue behind each
// other. So each thread keeps the objects it made in a list of its own, whose lock only that thread
// takes as long as its objects stay on it; only an object made on one thread and used or deleted on
// another (or one the stand-in never made) is looked for in the other threads' lists.
#pragma once

#include <deque>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace standin::gdi {

template <typename Public, typename Owner>
class ObjectRegistry {
public:
    void Add(const Public* object, Owner* owner)
    {
        Shard& shard = Own();
        std::lock_guard<std::mutex> lock(shard.mutex);
        shard.owners[object] = owner;
    }
    void Remove(const Public* object)
    {
        if (Take(Own(), object)) {
            return;
        }
        for (Shard* shard : Others()) {
            if (Take(*shard, object)) {
                return;
            }
        }
    }
    Owner* Find(const Public* object)
    {
        if (object == nullptr) {
            return nullptr;
        }
        if (Owner* owner = Lookup(Own(), object)) {
            return owner;
        }
        for (Shard* shard : Others()) {
            if (Owner* owner = Lookup(*shard, object)) {
                return owner;
            }
        }
        return nullptr;
    }

private:
    struct Shard {
        std::mutex mutex;
        std::unordered_map<const Public*, Owner*> owners;
        bool inUse = false;  // a live thread has it; a free one is handed to the next new thread
    };

    // A thread's hold on its shard: a thread that ends gives it back, keeping the objects still on
    // it (they are found from the other threads until they are deleted).
    struct Hold {
        ObjectRegistry* registry = nullptr;
        Shard* shard = nullptr;
        ~Hold()
        {
            if (registry != nullptr) {
                std::lock_guard<std::mutex> lock(registry->shardsMutex_);
                shard->inUse = false;
            }
        }
    };

    static bool Take(Shard& shard, const Public* object)
    {
        std::lock_guard<std::mutex> lock(shard.mutex);
        return shard.owners.erase(object) != 0;
    }
    static Owner* Lookup(Shard& shard, const Public* object)
    {
        std::lock_guard<std::mutex> lock(shard.mutex);
        const auto found = shard.owners.find(object);
        return found == shard.owners.end() ? nullptr : found->second;
    }

    Shard& Own()
    {
        // One registry of each kind exists, so one hold per kind and thread is enough.
        thread_local Hold hold;
        if (hold.shard == nullptr) {
            std::lock_guard<std::mutex> lock(shardsMutex_);
            for (Shard& shard : shards_) {
                if (!shard.inUse) {
                    hold.shard = &shard;
                    break;
                }
            }
            if (hold.shard == nullptr) {
                hold.shard = &shards_.emplace_back();
            }
            hold.shard->inUse = true;
            hold.registry = this;
        }
        return *hold.shard;
    }

    // Every shard but the calling thread's (the deque never moves its shards).
    std::vector<Shard*> Others()
    {
        Shard* own = &Own();
        std::vector<Shard*> others;
        std::lock_guard<std::mutex> lock(shardsMutex_);
        for (Shard& shard : shards_) {
            if (&shard != own) {
                others.push_back(&shard);
            }
        }
        return others;
    }

    std::mutex shardsMutex_;
    std::deque<Shard> shards_;
};

}  // namespace standin::gdi
