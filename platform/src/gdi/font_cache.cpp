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
};

GdiFontCache::GdiFontCache() : entries_(std::make_unique<Entries>()) {}

GdiFontCache::~GdiFontCache() = default;

GdiFont* GdiFontCache::Realize(const GdiFontRequest& request, std::string& error)
{
    const Entries::Key key{FileKey(request.file), request.emHeight, request.angle, request.simulations,
                           request.resolution};
    const auto found = entries_->fonts.find(key);
    if (found != entries_->fonts.end()) {
        return found->second.get();
    }
    std::unique_ptr<GdiFont> font = GdiFont::Open(request, error);
    if (!font) {
        return nullptr;
    }
    GdiFont* realised = font.get();
    entries_->fonts.emplace(key, std::move(font));
    return realised;
}

std::size_t GdiFontCache::size() const { return entries_->fonts.size(); }

}  // namespace standin
