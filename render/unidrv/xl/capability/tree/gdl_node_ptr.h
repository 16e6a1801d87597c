// An owning pointer to a tree node that knows how to let it go: a node that a load placed in its
// tree's pool is only destroyed (the pool frees its memory with the tree); any other is deleted.
// The mark sits in the pointer's lowest bit, so that a collection's list holds one word per node.
#pragma once

#include <cstddef>
#include <cstdint>

template <typename Node>
class GdlNodePtr {
public:
    GdlNodePtr() noexcept = default;
    GdlNodePtr(std::nullptr_t) noexcept {}
    // A node on the heap.
    explicit GdlNodePtr(Node* node) noexcept : bits(reinterpret_cast<std::uintptr_t>(node)) {}
    // A node in a tree's pool.
    static GdlNodePtr Pooled(Node* node) noexcept {
        GdlNodePtr pointer(node);
        pointer.bits |= kPooled;
        return pointer;
    }

    GdlNodePtr(GdlNodePtr&& other) noexcept : bits(other.bits) { other.bits = 0; }
    GdlNodePtr& operator=(GdlNodePtr&& other) noexcept {
        if (this != &other) {
            reset();
            bits = other.bits;
            other.bits = 0;
        }
        return *this;
    }
    GdlNodePtr& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }
    GdlNodePtr(const GdlNodePtr&) = delete;
    GdlNodePtr& operator=(const GdlNodePtr&) = delete;
    ~GdlNodePtr() { reset(); }

    // Constant through a constant pointer, as the node is the pointer's own: a tree's nodes are
    // edited only through the tree.
    Node* get() noexcept { return reinterpret_cast<Node*>(bits & ~kPooled); }
    const Node* get() const noexcept { return reinterpret_cast<const Node*>(bits & ~kPooled); }
    Node* operator->() noexcept { return get(); }
    const Node* operator->() const noexcept { return get(); }
    Node& operator*() noexcept { return *get(); }
    const Node& operator*() const noexcept { return *get(); }
    explicit operator bool() const noexcept { return get() != nullptr; }
    bool pooled() const noexcept { return (bits & kPooled) != 0; }

    void reset() noexcept {
        if (Node* node = reinterpret_cast<Node*>(bits & ~kPooled)) {
            if (pooled()) {
                node->~Node();
            } else {
                delete node;
            }
        }
        bits = 0;
    }

    // Lets go of a node in a pool without destroying it: for a pool about to be freed whole, whose
    // nodes hold nothing outside it.
    void ForgetPooled() noexcept {
        if (pooled()) {
            bits = 0;
        }
    }

    friend bool operator==(const GdlNodePtr& pointer, std::nullptr_t) noexcept { return pointer.get() == nullptr; }

private:
    static_assert(alignof(Node) > 1, "the lowest bit of a node's address must be free");
    static constexpr std::uintptr_t kPooled = 1;
    std::uintptr_t bits = 0;
};
