// The text of a tree node: an attribute's name, its value, its parts. What a load reads stays in
// the tree's pool and is only pointed at, so that a load makes no allocation per text and frees
// none; text set afterwards, and every copy, owns its units. It reads like a constant
// std::u16string and converts to one and to a view.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

class GdlText {
public:
    using value_type = char16_t;
    using size_type = size_t;
    using const_iterator = const char16_t*;
    using iterator = const char16_t*;
    static constexpr size_t npos = std::u16string_view::npos;

    GdlText() noexcept = default;
    explicit GdlText(std::u16string_view text) { Assign(text); }
    explicit GdlText(const std::u16string& text) { Assign(text); }
    explicit GdlText(const char16_t* text) { Assign(text); }
    GdlText(const GdlText& other) { Assign(other.View()); }
    GdlText(GdlText&& other) noexcept : units(other.units), count(other.count), owned(other.owned) {
        other.Forget();
    }
    ~GdlText() { Free(); }

    GdlText& operator=(const GdlText& other) {
        if (this != &other) {
            Assign(other.View());
        }
        return *this;
    }
    GdlText& operator=(GdlText&& other) noexcept {
        if (this != &other) {
            Free();
            units = other.units;
            count = other.count;
            owned = other.owned;
            other.Forget();
        }
        return *this;
    }
    GdlText& operator=(std::u16string_view text) {
        Assign(text);
        return *this;
    }
    GdlText& operator=(const std::u16string& text) {
        Assign(text);
        return *this;
    }
    GdlText& operator=(const char16_t* text) {
        Assign(text);
        return *this;
    }

    // Text that lives as long as the node (in its tree's pool), with a NUL after its last unit:
    // pointed at, never copied or freed.
    static GdlText InPlace(const char16_t* pooled, size_t size) {
        GdlText text;
        text.units = pooled;
        text.count = Count(size);
        return text;
    }

    std::u16string_view View() const noexcept { return {units, count}; }
    operator std::u16string_view() const noexcept { return View(); }
    operator std::u16string() const { return std::u16string(View()); }

    const char16_t* data() const noexcept { return units; }
    const char16_t* c_str() const noexcept { return units; }
    size_t size() const noexcept { return count; }
    size_t length() const noexcept { return count; }
    bool empty() const noexcept { return count == 0; }
    char16_t operator[](size_t i) const noexcept { return units[i]; }
    char16_t front() const noexcept { return units[0]; }
    char16_t back() const noexcept { return units[count - 1]; }
    const char16_t* begin() const noexcept { return units; }
    const char16_t* end() const noexcept { return units + count; }

    std::u16string substr(size_t pos = 0, size_t n = npos) const { return std::u16string(View().substr(pos, n)); }
    size_t find(char16_t c, size_t pos = 0) const noexcept { return View().find(c, pos); }
    size_t find(std::u16string_view s, size_t pos = 0) const noexcept { return View().find(s, pos); }
    size_t rfind(char16_t c, size_t pos = npos) const noexcept { return View().rfind(c, pos); }
    size_t rfind(std::u16string_view s, size_t pos = npos) const noexcept { return View().rfind(s, pos); }
    bool starts_with(std::u16string_view s) const noexcept { return View().starts_with(s); }
    bool starts_with(char16_t c) const noexcept { return View().starts_with(c); }
    bool ends_with(std::u16string_view s) const noexcept { return View().ends_with(s); }
    bool ends_with(char16_t c) const noexcept { return View().ends_with(c); }
    int compare(std::u16string_view s) const noexcept { return View().compare(s); }

    friend bool operator==(const GdlText& a, const GdlText& b) noexcept { return a.View() == b.View(); }
    friend bool operator==(const GdlText& a, std::u16string_view b) noexcept { return a.View() == b; }
    friend std::strong_ordering operator<=>(const GdlText& a, const GdlText& b) noexcept {
        return a.View().compare(b.View()) <=> 0;
    }
    friend std::strong_ordering operator<=>(const GdlText& a, std::u16string_view b) noexcept {
        return a.View().compare(b) <=> 0;
    }
    friend std::u16string operator+(const GdlText& a, std::u16string_view b) {
        std::u16string joined(a.View());
        joined.append(b);
        return joined;
    }
    friend std::u16string operator+(std::u16string_view a, const GdlText& b) {
        std::u16string joined(a);
        joined.append(b.View());
        return joined;
    }

private:
    static constexpr char16_t kNone[1] = {u'\0'};

    // Sizes are kept in 32 bits; no snapshot text comes near.
    static std::uint32_t Count(size_t size) {
        if (size > UINT32_MAX) {
            throw std::length_error("node text too long");
        }
        return static_cast<std::uint32_t>(size);
    }

    void Assign(std::u16string_view text) {
        if (text.empty()) {
            Free();
            Forget();
            return;
        }
        const std::uint32_t size = Count(text.size());
        auto* copy = new char16_t[text.size() + 1];
        std::memcpy(copy, text.data(), text.size() * sizeof(char16_t));
        copy[text.size()] = u'\0';
        Free();  // after the copy: text may be a part of this one
        units = copy;
        count = size;
        owned = true;
    }
    void Free() noexcept {
        if (owned) {
            delete[] units;
        }
    }
    void Forget() noexcept {
        units = kNone;
        count = 0;
        owned = false;
    }

    const char16_t* units = kNone;
    std::uint32_t count = 0;
    bool owned = false;
};
