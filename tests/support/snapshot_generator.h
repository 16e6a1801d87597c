// Synthetic GDL snapshots for tests that compare the two snapshot layers and for the benchmark:
// deterministic for a seed, sized by counts, written as the platform's serializer writes them
// (UTF-8, references for markup characters in values).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace testsupport {

struct SnapshotShape {
    std::uint32_t seed = 1;
    int rootAttributes = 8;         // besides *HorizontalUnits and *VerticalUnits
    int features = 20;
    int optionsPerFeature = 5;
    int attributesPerFeature = 4;   // besides *Name and *DefaultOption
    int attributesPerOption = 4;    // besides the display name
    int compositeEvery = 7;         // every n-th feature or option is named by a composite *rcNameID; 0: never
    int cdataEvery = 11;            // every n-th value is a CDATA section; 0: never
    int constraints = 10;           // entries of the Constraints block; 0: no block
    bool pretty = true;             // tabs and line feeds
};

// The snapshot text in UTF-8.
std::string GenerateSnapshot(const SnapshotShape& shape);

// A shape whose text is about the given size, with the default proportions.
SnapshotShape ShapeForSize(std::size_t bytes, std::uint32_t seed = 1);

// UTF-8 to UTF-16 as the cache reader converts snapshot text.
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace testsupport
