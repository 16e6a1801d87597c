// Display-name tests: Parvex's module in C:\Drivers, resource DLLs beside it, a printer whose
// driver configuration file lies in the same folder (so that both layers find the same
// universal resource DLL), and snapshot texts built from small pieces.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "plugin/entry/module_state.h"
#include "snapshot_attribute_layers.h"
#include "standin/modules.h"
#include "standin/resource_modules.h"
#include "standin/spooler.h"
#include "standin/text.h"
#include "win/gdl_namespace.h"
#include "win/msxml.h"
#include "win/oleauto.h"

namespace namestest {

using attributetest::Layer;
using attributetest::LayerName;

// SetUp registers this path as the running module. Its folder must stay the same as that of the
// printer's configFile.
inline constexpr const WCHAR* kParvexPath = u"C:\\Drivers\\QDABCD.DLL";
inline constexpr const WCHAR* kParvexVariantNPath = u"C:\\Drivers\\QDABCN.DLL";
// SetUp registers none of the resource DLLs; a test that needs one must do so itself. The file
// names must match those in StandardResourceDlls.
inline constexpr const WCHAR* kCommonDllPath = u"C:\\Drivers\\common.dll";
inline constexpr const WCHAR* kUniresDllPath = u"C:\\Drivers\\unires.dll";
inline constexpr const WCHAR* kExtraDllPath = u"C:\\Drivers\\extra.dll";
inline constexpr const WCHAR* kPrinterName = u"Names Printer";

// The namespace is declared as the default one, so every unprefixed element in the body belongs to
// it and can be found by the gdl: queries in OptionDisplayName.
inline std::u16string SnapshotText(const std::u16string& body)
{
    return std::u16string(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SnapshotRoot xmlns=\"") + kGdlNamespaceUri +
           u"\">\n" + body + u"</SnapshotRoot>\n";
}

// Nothing is escaped: the value goes in as XML, so an ampersand must be passed as &amp; and a
// quotation mark in the name would end the attribute early.
inline std::u16string Attribute(const std::u16string& name, const std::u16string& value)
{
    return u"<GDL_ATTRIBUTE Name=\"" + name + u"\">" + value + u"</GDL_ATTRIBUTE>\n";
}

// Unlike Attribute, the value is three child elements, with the resource number passed as text.
inline std::u16string RcNameId(const std::u16string& feature, const std::u16string& option, const std::u16string& id)
{
    return u"<GDL_ATTRIBUTE Name=\"*rcNameID\" Personality=\"composite\">\n<feature>" + feature +
           u"</feature>\n<option>" + option + u"</option>\n<resourceID>" + id + u"</resourceID>\n</GDL_ATTRIBUTE>\n";
}

// The shape shared by features and options. Content is placed inside as it stands, so options nest
// in a feature simply by being passed as its content.
inline std::u16string Construct(const std::u16string& kind, const std::u16string& instance,
                                const std::u16string& content)
{
    return u"<CONSTRUCT Name=\"" + kind + u"\" Instance=\"" + instance + u"\">\n" + content + u"</CONSTRUCT>\n";
}

inline std::u16string Option(const std::u16string& instance, const std::u16string& attributes)
{
    return Construct(u"*Option", instance, attributes);
}

inline std::u16string Feature(const std::u16string& instance, const std::u16string& content)
{
    return Construct(u"*Feature", instance, content);
}

// The resource-DLL feature: option key -> DLL file name.
inline std::u16string ResourceDllFeature(const std::vector<std::pair<std::u16string, std::u16string>>& dlls)
{
    std::u16string options;
    for (const auto& [key, file] : dlls) {
        // The key becomes the option's Instance and the file its *Name; the order of the list is
        // kept.
        options += Option(key, Attribute(u"*Name", file));
    }
    return Feature(u"RESDLL", options);
}

// The first three files have path constants above. The fixture defines no path for missing.dll,
// which leaves a key whose file is not there unless a test registers it.
inline std::u16string StandardResourceDlls()
{
    return ResourceDllFeature({{u"COMMON_RESDLL", u"common.dll"},
                               {u"UniresDLL", u"unires.dll"},
                               {u"EXTRA_RESDLL", u"extra.dll"},
                               {u"MISSING_RESDLL", u"missing.dll"}});
}

class SnapshotNamesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        standin::ResetModules();
        standin::ResetSpooler();
        standin::ResetTextSettings();
        // Saved before it is overwritten, so that TearDown can give later tests in the process the
        // value they expect.
        savedModule_ = g_hModule;
        g_hModule = standin::RegisterInProcessModule(kParvexPath);
        standin::PrinterDefinition definition;
        definition.name = kPrinterName;
        definition.driver.name = u"Names Test Driver";
        definition.driver.driverPath = u"C:\\Drivers\\unidrv.dll";
        definition.driver.dataFile = u"C:\\Drivers\\QDABCD.GPD";
        definition.driver.configFile = u"C:\\Drivers\\QDABCDUI.DLL";
        ASSERT_TRUE(standin::AddPrinter(definition));
        // OpenPrinterW takes a pointer to writable characters, so the constant is copied first.
        std::u16string name = kPrinterName;
        // Administer access: tests set printer data through this handle.
        PRINTER_DEFAULTSW administer{nullptr, nullptr, PRINTER_ALL_ACCESS};
        ASSERT_TRUE(OpenPrinterW(name.data(), &printer_, &administer));
    }

    void TearDown() override
    {
        // The snapshot goes first because it still holds the printer handle that the next line
        // closes.
        snapshot_.reset();
        ClosePrinter(printer_);
        g_hModule = savedModule_;
        standin::ResetModules();
        standin::ResetSpooler();
        standin::ResetTextSettings();
    }

    // The snapshot of the layer, holding the printer; kept by the fixture and returned.
    GdlSnapshot& Make(Layer layer, const std::u16string& body)
    {
        // Replaces any earlier snapshot, so a reference from a previous Make call is no longer
        // valid after this.
        snapshot_ = attributetest::MakeSnapshot(layer, SnapshotText(body));
        EXPECT_NE(snapshot_, nullptr);
        if (snapshot_ == nullptr) {
            // An ASSERT cannot leave a function that returns a reference. The failure is recorded
            // above, and an empty snapshot keeps the returned reference valid.
            snapshot_ = std::make_unique<GdlSnapshot>();
        }
        snapshot_->printer = printer_;
        return *snapshot_;
    }

    // For tests that need the snapshot destroyed before TearDown; references returned by Make end
    // here.
    void DropSnapshot() { snapshot_.reset(); }

    HANDLE printer() const { return printer_; }

private:
    HMODULE savedModule_ = nullptr;
    HANDLE printer_ = nullptr;
    std::unique_ptr<GdlSnapshot> snapshot_;
};

// The option's display name as the layer gives it: empty when it gives none.
inline std::u16string OptionDisplayName(GdlSnapshot& snapshot, const std::u16string& feature,
                                        const std::u16string& option)
{
    WCHAR buffer[kDisplayNameChars] = {};
    // A snapshot holding both representations is answered from its tree.
    if (snapshot.tree != nullptr) {
        const std::vector<std::u16string> names = snapshot.tree->GetFeatureOptions(feature).GetNames();
        for (size_t index = 0; index < names.size(); ++index) {
            if (names[index] == option) {
                // The getter takes a position, not a key, so the index must come from the same
                // option order: with names A4 and A5, asking for A5 passes 1.
                return snapshot.GetOptionDisplayNameAt(buffer, feature.c_str(), static_cast<LONG>(index)) == S_OK
                           ? std::u16string(buffer)
                           : std::u16string();
            }
        }
        return std::u16string();
    }
    // The names stand between apostrophes in the query, so neither may contain one.
    ScopedBstr query((u"//gdl:SnapshotRoot/gdl:CONSTRUCT[@Instance='" + feature + u"']/gdl:CONSTRUCT[@Instance='" +
                      option + u"']")
                         .c_str());
    IXMLDOMNode* node = nullptr;
    if (snapshot.document == nullptr || snapshot.document->selectSingleNode(query.get(), &node) != S_OK ||
        node == nullptr) {
        return std::u16string();
    }
    HRESULT result = snapshot.GetNodeUniresName(node, buffer);
    // The universal resource name has precedence; the plain display name is read only when that
    // gives none.
    if (result != S_OK) {
        result = snapshot.GetNodeDisplayName(node, buffer, kDisplayNameChars);
    }
    // selectSingleNode hands over a reference, released only after both reads have used the node.
    node->Release();
    return result == S_OK ? std::u16string(buffer) : std::u16string();
}

}  // namespace namestest
