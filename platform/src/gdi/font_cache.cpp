#include <filesystem>
#include <map>
#include <tuple>

#include "standin/gdi_fonts.h"

namespace standin {

namespace {

// The same file under two spellings is one font.
std::string FileKey(const std::filesystem::path& file)
{
    std::error_code ignored;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(file, ignored);
    return (canonical.empty() ? file : canonical).string();
}

}  // namespace

struct GdiFontCache::Entries {
    using Key = std::tuple<std::string, LONG, double, FLONG, LONG>;
    std::map<Key, std::unique_ptr<GdiFont>> fonts;
    // The same requests by the file's name as written: its canonical name is looked up on disk
    // once, not on every text call.
    std::map<Key, GdiFont*> asWritten;
};

GdiFontCache::GdiFontCache() : entries_(std::make_unique<Entries>()) {}

GdiFontCache::~GdiFontCache() = default;

GdiFont* GdiFontCache::Realize(const GdiFontRequest& request, std::string& error)
{
    const Entries::Key written{request.file.string(), request.emHeight, request.angle, request.simulations,
                               request.resolution};
    const auto seen = entries_->asWritten.find(written);
    if (seen != entries_->asWritten.end()) {
        return seen->second;
    }
    const Entries::Key key{FileKey(request.file), request.emHeight, request.angle, request.simulations,
                           request.resolution};
    auto found = entries_->fonts.find(key);
    if (found == entries_->fonts.end()) {
        std::unique_ptr<GdiFont> font = GdiFont::Open(request, error);
        if (!font) {
            return nullptr;
        }
        found = entries_->fonts.emplace(key, std::move(font)).first;
    }
    entries_->asWritten.emplace(written, found->second.get());
    return found->second.get();
}

std::size_t GdiFontCache::size() const { return entries_->fonts.size(); }

}  // namespace standin
