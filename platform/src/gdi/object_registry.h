// Which engine objects the stand-in made: the engine services answer only for those, so that an
// object made some other way is refused instead of being read beyond its public fields.
#pragma once

#include <mutex>
#include <unordered_map>

namespace standin::gdi {

template <typename Public, typename Owner>
class ObjectRegistry {
public:
    void Add(const Public* object, Owner* owner)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        owners_[object] = owner;
    }
    void Remove(const Public* object)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        owners_.erase(object);
    }
    Owner* Find(const Public* object)
    {
        if (object == nullptr) {
            return nullptr;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        const auto found = owners_.find(object);
        return found == owners_.end() ? nullptr : found->second;
    }

private:
    std::mutex mutex_;
    std::unordered_map<const Public*, Owner*> owners_;
};

}  // namespace standin::gdi
