// Snapshot objects for the lock tests: one holding a tree, a document or both (a document kept
// from an earlier load beside the tree), the "*DisableInUI?" word that each layer holds for a
// feature, a printer with a lock document, and an owner context answering selected options.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "settings/devmode/private_devmode.h"
#include "settings/document/printer_lock_settings.h"
#include "settings_core_helper.h"
#include "snapshot_attribute_layers.h"
#include "snapshot_getter_text.h"
#include "standin/spooler.h"
#include "win/msxml.h"
#include "win/oleauto.h"
#include "win/spooler.h"

namespace lockstest {

enum class Held { Tree, Document, Both };

inline const char* HeldName(Held held)
{
    return held == Held::Tree ? "Tree" : held == Held::Document ? "Document" : "Both";
}

inline void PrintTo(Held held, std::ostream* os) { *os << HeldName(held); }

inline bool HoldsTree(Held held) { return held != Held::Document; }
inline bool HoldsDocument(Held held) { return held != Held::Tree; }

// The snapshot's two representations.
enum class Store { Tree, Document };

// Null when the text does not parse or load.
inline std::unique_ptr<GdlSnapshot> MakeHeldSnapshot(Held held, const std::u16string& text)
{
    if (held == Held::Tree) {
        return attributetest::MakeSnapshot(attributetest::Layer::Tree, text);
    }
    std::unique_ptr<GdlSnapshot> snapshot = attributetest::MakeSnapshot(attributetest::Layer::Document, text);
    if (snapshot == nullptr || held == Held::Document) {
        return snapshot;
    }
    return attributetest::AttachParsedTree(*snapshot, text) ? std::move(snapshot) : nullptr;
}

// The word that the store holds for the feature: "TRUE", "FALSE", or "none" when the feature has
// no such attribute (or the store is not held).
inline std::string DisableWord(GdlSnapshot& snapshot, Store store, const std::u16string& feature)
{
    std::u16string word;
    if (store == Store::Tree) {
        if (snapshot.tree == nullptr) {
            return "none";
        }
        const GdlAttribute& attribute = snapshot.tree->FindFeatureAttribute(feature, u"*DisableInUI?");
        if (std::u16string(attribute.name).empty()) {
            return "none";
        }
        word = attribute.GetValueText();
    } else {
        if (snapshot.document == nullptr) {
            return "none";
        }
        // The test's features hold an apostrophe or a quotation mark, never both.
        const std::u16string quote = feature.find(u'\'') == std::u16string::npos ? u"'" : u"\"";
        ScopedBstr query((u"//gdl:SnapshotRoot/gdl:CONSTRUCT[@Instance=" + quote + feature + quote +
                          u"]/gdl:GDL_ATTRIBUTE[@Name='*DisableInUI?']")
                             .c_str());
        IXMLDOMNode* node = nullptr;
        if (snapshot.document->selectSingleNode(query.get(), &node) != S_OK || node == nullptr) {
            return "none";
        }
        ScopedBstr text;
        node->get_text(text.receive());
        node->Release();
        if (text.get() != nullptr) {
            word = text.get();
        }
    }
    return std::string(word.begin(), word.end());
}

// A feature whose construct carries "*DisableInUI?" with the word, or none when word is null.
inline std::u16string LockableFeature(const std::u16string& feature, const char16_t* word,
                                      const std::u16string& more = u"")
{
    std::u16string body = gettertest::Attribute(u"*Name", feature);
    if (word != nullptr) {
        body += gettertest::Attribute(u"*DisableInUI?", word);
    }
    return gettertest::Feature(feature, body + more);
}

// A printer whose printer data holds the lock document (none when text is null); the spooler is
// reset by the fixture that uses it.
inline HANDLE PrinterWithLockDocument(const std::u16string& name, const char16_t* lockDocument)
{
    standin::PrinterDefinition printer;
    printer.name = name;
    if (lockDocument != nullptr) {
        printer.data.push_back(standin::PrinterDataValue::String(kPrinterLockSettingsValueName, lockDocument));
    }
    EXPECT_TRUE(standin::AddPrinter(printer));
    std::u16string mutableName = name;
    HANDLE handle = nullptr;
    EXPECT_TRUE(OpenPrinterW(mutableName.data(), &handle, nullptr));
    return handle;
}

// Tests that open printers holding lock documents: each printer gets a name of its own, and all
// are closed and the spooler emptied after the test.
class LockPrinterTest : public ::testing::Test {
protected:
    void SetUp() override { standin::ResetSpooler(); }
    void TearDown() override
    {
        for (HANDLE printer : printers_) {
            ClosePrinter(printer);
        }
        standin::ResetSpooler();
    }

    HANDLE Printer(const char16_t* lockDocument)
    {
        const size_t n = printers_.size();
        const std::u16string name = u"Lock Printer " + std::u16string(1, static_cast<char16_t>(u'A' + n / 26)) +
                                    std::u16string(1, static_cast<char16_t>(u'A' + n % 26));
        printers_.push_back(PrinterWithLockDocument(name, lockDocument));
        return printers_.back();
    }

private:
    std::vector<HANDLE> printers_;
};

// The owner context of a snapshot with its core helper.
struct Owner {
    settingstest::TestCoreHelper helper;
    settingstest::TestCoreHelperContext context;

    Owner() { context.helper = &helper; }
    void Attach(GdlSnapshot& snapshot)
    {
        context.snapshot = &snapshot;
        snapshot.ownerContext = &context;
    }
};

// A zeroed lock source.
inline std::unique_ptr<PrivateDevmode> EmptyLockSource()
{
    auto record = std::make_unique<PrivateDevmode>();
    std::memset(record.get(), 0, sizeof(PrivateDevmode));
    return record;
}

}  // namespace lockstest
