// One owned reference on a document object, released when it goes out of scope, so that every
// node looked up along a walk is released on every path (an exception from a failed allocation
// included).
#pragma once

#include <utility>

template <typename Interface>
class DomRef {
public:
    DomRef() = default;
    // Takes over a reference the caller already holds.
    explicit DomRef(Interface* object) : object_(object) {}
    ~DomRef() { reset(); }
    DomRef(const DomRef&) = delete;
    DomRef& operator=(const DomRef&) = delete;
    DomRef(DomRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    DomRef& operator=(DomRef&& other) noexcept
    {
        if (this != &other) {
            reset(std::exchange(other.object_, nullptr));
        }
        return *this;
    }

    Interface* get() const { return object_; }
    Interface* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    // For out-parameters: releases what is held and hands out the slot.
    Interface** receive()
    {
        reset();
        return &object_;
    }
    void reset(Interface* object = nullptr)
    {
        if (object_ != nullptr) {
            object_->Release();
        }
        object_ = object;
    }
    // Hands the reference to the caller.
    Interface* release() { return std::exchange(object_, nullptr); }

private:
    Interface* object_ = nullptr;
};
