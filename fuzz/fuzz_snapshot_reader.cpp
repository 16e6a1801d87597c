// Arbitrary bytes through what a damaged or hostile cache file reaches: the UTF-8 conversion of
// cache text, the tokenizer with every query it answers, and the tree readers with the lookups
// and edits that follow a load. The bytes are also read as UTF-16 code units directly, which
// reaches unit values (lone surrogates, NULs) that no conversion produces.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "capability/tree/gdl_tokenizer.h"
#include "capability/tree/gdl_tree.h"
#include "settings/text/text_conversion.h"
#include "win/text.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

void Tokenize(std::u16string_view text) {
    GdlTokenizer tokenizer(text);
    tokenizer.InitTagTable();
    tokenizer.Reset();
    for (GdlToken token = tokenizer.NextToken(); token != GdlToken::EndOfInput; token = tokenizer.NextToken()) {
        Check(tokenizer.Depth() >= 0);
        Check(static_cast<size_t>(tokenizer.Depth()) <= text.size());
        Check(tokenizer.GetText().size() <= text.size());
        tokenizer.PeekToken();
        tokenizer.GetAttribute(u"Name");
        tokenizer.GetAttribute(u"Instance");
        tokenizer.AttributeEquals(u"Name", u"*Feature");
    }
    Check(tokenizer.NextToken() == GdlToken::EndOfInput);
}

void Read(std::u16string_view text) {
    std::unique_ptr<GdlTree> tree = GdlTree::Parse(text);
    if (tree == nullptr) {
        return;
    }
    const std::vector<std::u16string> features = tree->FeatureNames();
    for (const std::u16string& feature : features) {
        const GdlFeature& node = tree->FindFeature(feature);
        Check(node.name == feature);
        Check(node.Indent().size() <= text.size());
        for (const std::u16string& option : node.options.GetNames()) {
            Check(tree->FindOption(feature, option).name == option);
            tree->GetOptionName(feature, option);
            for (const auto& attribute : tree->FindOption(feature, option).attributes.Nodes()) {
                Check(tree->FindOptionAttribute(feature, option, attribute->name).name == attribute->name);
                attribute->GetValueParts();
                Check(attribute->Indent().size() <= text.size());
            }
        }
        for (const auto& attribute : node.attributes.Nodes()) {
            tree->SetFeatureAttribute(feature, attribute->name, u"TRUE");
        }
    }
    if (!features.empty()) {
        const std::u16string& first = features.front();
        const std::vector<std::u16string> options = tree->GetFeatureOptions(first).GetNames();
        if (!options.empty()) {
            tree->AddOptionAttribute(first, options.front(), u"*Added", u"1");
            tree->RemoveOption(first, options.back());
        }
        Check(tree->RenameFeature(first, u"\x1Frenamed") == S_OK);
        Check(tree->FeatureNames().back() == u"\x1Frenamed");
    }
}

void Exercise(std::u16string_view text) {
    Tokenize(text);
    Read(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size > (1u << 20)) {
        return 0;
    }
    // The cache reader converts the file's bytes up to the first zero byte.
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (WCHAR* wide = MultiByteToWideAlloc(CP_UTF8, bytes.c_str(), static_cast<int>(size) + 1)) {
        Exercise(std::u16string_view(wide));
        delete[] wide;
    }

    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * sizeof(char16_t));
    Exercise(units);
    return 0;
}
