// The option questions the callbacks and the device set-up ask: selected options compared without
// regard to case unless said otherwise, and their answers when nothing can be read.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include "plugin/predicates/feature_predicates.h"
#include "plugin/predicates/option_queries.h"
#include "plugin/device/spooler_queries.h"
#include "standin/spooler_printers.h"
#include "xl_test_callbacks.h"

namespace {

using Settings = std::map<std::string, std::string>;

// One row of the table. settings holds what the driver helper reports as selected, while features
// and options hold what the model itself offers, so a row can select something the model lacks. A
// key absent from settings stands for an option that cannot be read.
struct PredicateCase {
    const char* name;
    Settings settings;
    std::set<std::string> features;
    std::set<std::pair<std::string, std::string>> options;
    // The answers are widened to long so that yes/no questions and numeric ones share one table:
    // yes is 1, no is 0, and a resolution or a scaling mode is its own number.
    std::function<long(PDEVOBJ, DriverHelperAdapter*, GdlSnapshot*)> ask;
    long expected;
};
void PrintTo(const PredicateCase& c, std::ostream* os) { *os << c.name; }

class Predicates : public xltest::CallbackFixture, public ::testing::WithParamInterface<PredicateCase> {};

// Assigning the three containers replaces whatever the fixture had put there, so the answer
// depends on the row alone. All of them must be in place before ask runs, because the query reads
// them during the call.
TEST_P(Predicates, Answer)
{
    const PredicateCase& c = GetParam();
    helper.settings = c.settings;
    snapshot->features = c.features;
    snapshot->options = c.options;
    EXPECT_EQ(c.ask(&device.device, pdev->adapter, snapshot), c.expected);
}

// These wrappers give the queries one signature so that a row can name its question. The ones
// whose query takes no snapshot drop that argument, and for them the row's features and options
// have no effect.
long Dpi(PDEVOBJ d, DriverHelperAdapter* a, GdlSnapshot*) { return GetResolutionDpi(d, a); }
long Mono(PDEVOBJ d, DriverHelperAdapter* a, GdlSnapshot*) { return IsColorModeMono(d, a); }
long Duplexer(PDEVOBJ d, DriverHelperAdapter* a, GdlSnapshot*) { return IsDuplexerInstalled(d, a); }
long ManualActive(PDEVOBJ d, DriverHelperAdapter* a, GdlSnapshot* s) { return IsManualDuplexActive(d, a, s); }
long Stapling(PDEVOBJ d, DriverHelperAdapter* a, GdlSnapshot* s) { return IsStaplingActive(d, a, s); }
long Scaling(PDEVOBJ d, DriverHelperAdapter* a, GdlSnapshot*) { return GetPageScalingMode(d, a); }
long Collation(PDEVOBJ d, DriverHelperAdapter* a, GdlSnapshot*) { return IsHostCollation(d, a); }
long Envelope(PDEVOBJ d, DriverHelperAdapter* a, GdlSnapshot*) { return IsEnvelopeMediaType(d, a); }
long Poster(PDEVOBJ d, DriverHelperAdapter* a, GdlSnapshot* s) { return IsPosterEnabled(d, a, s); }
long Installed(PDEVOBJ d, DriverHelperAdapter* a, GdlSnapshot*)
{
    // The option name is fixed here, so a row for this question has to use the key "Tray3" in its
    // settings; under another key the option would count as unreadable and the answer would be 0.
    return IsInstallableOptionInstalled(d, "Tray3", a);
}

// The model's side of stapling. With the same kind of settings but without this feature the answer
// is 0, as the row StaplerTheModelLacks shows.
const std::set<std::string> kStapler = {"Staple"};

INSTANTIATE_TEST_SUITE_P(
    Table, Predicates,
    ::testing::Values(
        PredicateCase{"Dpi1200", {{"Resolution", "qnd1200DPI"}}, {}, {}, Dpi, 1200},
        PredicateCase{"Dpi300Enhanced", {{"Resolution", "Qnd300dpiEnhanced"}}, {}, {}, Dpi, 300},
        PredicateCase{"DpiOtherOption", {{"Resolution", "Qnd1200IQ"}}, {}, {}, Dpi, 600},
        PredicateCase{"DpiUnreadable", {}, {}, {}, Dpi, 0},
        PredicateCase{"Mono", {{"ColorMode", "MONO"}}, {}, {}, Mono, 1},
        PredicateCase{"NotMono", {{"ColorMode", "Color"}}, {}, {}, Mono, 0},
        PredicateCase{"DuplexerLowerCase", {{"Duplexer", "installed"}}, {}, {}, Duplexer, 1},
        PredicateCase{"DuplexerNotInstalled", {{"Duplexer", "NotInstalled"}}, {}, {}, Duplexer, 0},
        PredicateCase{"ManualDuplexWithDuplexer", {{"JobDuplexSupport", "MANUAL"}, {"Duplexer", "Installed"}}, {},
                      {{"JobDuplexSupport", "MANUAL"}}, ManualActive, 0},
        PredicateCase{"ManualDuplexWithoutDuplexer", {{"JobDuplexSupport", "MANUAL"}, {"Duplexer", "NotInstalled"}},
                      {}, {{"JobDuplexSupport", "MANUAL"}}, ManualActive, 1},
        PredicateCase{"ManualDuplexTheModelLacks", {{"JobDuplexSupport", "MANUAL"}}, {}, {}, ManualActive, 0},
        // "NONE" is compared exactly: in lower case it is a stapling position.
        PredicateCase{"StapleLocationNoneInLowerCase", {{"Staple", "Installed"}, {"StapleLocation", "none"}},
                      kStapler, {}, Stapling, 1},
        PredicateCase{"StapleLocationNone", {{"Staple", "Installed"}, {"StapleLocation", "NONE"}}, kStapler, {},
                      Stapling, 0},
        PredicateCase{"StapleAllDocumentsFirst",
                      {{"Staple", "True"}, {"JobStapleAllDocuments", "USEPRINTER"}, {"StapleLocation", "TopLeft"}},
                      kStapler, {}, Stapling, 0},
        PredicateCase{"StaplerTheModelLacks", {{"Staple", "Installed"}, {"StapleLocation", "TopLeft"}}, {}, {},
                      Stapling, 0},
        PredicateCase{"PosterOffWhileStapling",
                      {{"PagePosterEnabled", "ON"}, {"Staple", "Installed"}, {"StapleLocation", "TopLeft"}}, kStapler,
                      {}, Poster, 0},
        PredicateCase{"Poster", {{"PagePosterEnabled", "true"}}, {}, {}, Poster, 1},
        PredicateCase{"ScalingFit", {{"PageScaling", "FitToPaper"}}, {}, {}, Scaling, 1},
        PredicateCase{"ScalingCustom", {{"PageScaling", "CUSTOM"}}, {}, {}, Scaling, 2},
        PredicateCase{"ScalingOther", {{"PageScaling", "ZOOM"}}, {}, {}, Scaling, 0},
        PredicateCase{"PrinterCollation", {{"JobCollationOrigin", "printer"}}, {}, {}, Collation, 0},
        PredicateCase{"CollationUnreadableIsHost", {}, {}, {}, Collation, 1},
        PredicateCase{"EmptyCollationIsHost", {{"JobCollationOrigin", ""}}, {}, {}, Collation, 1},
        PredicateCase{"RoughEnvelope", {{"MediaType", "QNDROUGHENVELOPE"}}, {}, {}, Envelope, 1},
        PredicateCase{"PlainPaper", {{"MediaType", "Plain"}}, {}, {}, Envelope, 0},
        PredicateCase{"InstalledTrue", {{"Tray3", "TRUE"}}, {}, {}, Installed, 1},
        PredicateCase{"InstallableUnreadable", {}, {}, {}, Installed, 0}),
    [](const auto& info) { return std::string(info.param.name); });

using PredicateDevice = xltest::CallbackFixture;

// The poster option stays ON throughout, so each refusal comes from the DEVMODE fields. Flags of
// 0x02 refuse at once. Flags of 0x01 with JobBindAllDocuments set refuse too, and clearing that
// one field turns the answer to yes, which shows that 0x01 was not the obstacle.
TEST_F(PredicateDevice, PosterGivesWayToBookletAndNUp)
{
    helper.settings = {{"PagePosterEnabled", "ON"}};
    device.privateDm.PageLayoutFlags = 0x02;
    EXPECT_FALSE(IsPosterEnabled(&device.device, pdev->adapter, snapshot));
    device.privateDm.PageLayoutFlags = 0x01;
    device.privateDm.JobBindAllDocuments = 1;
    EXPECT_FALSE(IsPosterEnabled(&device.device, pdev->adapter, snapshot));
    device.privateDm.JobBindAllDocuments = 0;
    EXPECT_TRUE(IsPosterEnabled(&device.device, pdev->adapter, snapshot));
}

// ---- installable options on the printer's port ------------------------------------------------

struct PortCase {
    const char* name;
    const char16_t* port;
    Settings settings;
    // False takes the handle away from the device object before the question is asked, so the port
    // name cannot be looked up.
    bool printerHandle;
    bool installed;
};
void PrintTo(const PortCase& c, std::ostream* os) { *os << c.name; }

class InstalledOnPort : public xltest::CallbackFixture, public ::testing::WithParamInterface<PortCase> {};

TEST_P(InstalledOnPort, RoamingPortsCountAnyReadableOption)
{
    const PortCase& c = GetParam();
    standin::PrinterDetails details;
    details.portName = c.port;
    ASSERT_TRUE(standin::SetPrinterDetails(xltest::kTestPrinterName, details));
    helper.settings = c.settings;
    if (!c.printerHandle) {
        device.device.hPrinter = nullptr;
    }
    EXPECT_EQ(IsInstallableOptionInstalled(&device.device, "Tray3", pdev->adapter), c.installed);
}

// The option is readable but says it is absent. A yes with these settings can therefore come from
// the port name alone, not from the option's value.
const Settings kTray3Absent = {{"Tray3", "NotInstalled"}};

// On the three roaming ports "NotInstalled" still gives yes, but empty settings give no, because
// the option must at least be readable. On LPT1: the value itself decides. A port name in another
// case, or with a second port after a comma, is treated like LPT1:, and so is a device without a
// printer handle.
INSTANTIATE_TEST_SUITE_P(
    Table, InstalledOnPort,
    ::testing::Values(PortCase{"RoviantPort", u"Roviant Port", kTray3Absent, true, true},
                      PortCase{"QuendalRoviantPort", u"Quendal Roviant Port", kTray3Absent, true, true},
                      PortCase{"VornRoviantPort", u"Vorn Roviant Port", kTray3Absent, true, true},
                      PortCase{"PortNamesCompareExactly", u"roviant port", kTray3Absent, true, false},
                      PortCase{"WholePortNameMustMatch", u"Roviant Port,LPT1:", kTray3Absent, true, false},
                      PortCase{"RoamingPortWithTheOptionUnreadable", u"Roviant Port", {}, true, false},
                      PortCase{"OtherPortInstalled", u"LPT1:", {{"Tray3", "Installed"}}, true, true},
                      PortCase{"OtherPortNotInstalled", u"LPT1:", kTray3Absent, true, false},
                      PortCase{"WithoutAPrinterHandle", u"Roviant Port", kTray3Absent, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PredicateDevice, PortNameOfThePrinter)
{
    standin::PrinterDetails details;
    details.portName = u"USB001";
    ASSERT_TRUE(standin::SetPrinterDetails(xltest::kTestPrinterName, details));
    // The old text shows that a successful call replaces the string and does not append to it.
    std::u16string port = u"stale";
    ASSERT_TRUE(GetPrinterPortName(device.printerHandle, port));
    EXPECT_EQ(port, u"USB001");

    // Filled again so that the empty string after the failed call proves the function cleared it.
    port = u"stale";
    EXPECT_FALSE(GetPrinterPortName(nullptr, port));
    EXPECT_TRUE(port.empty());
    // This handle is opened and closed again, so it is not null but no longer valid. The query has
    // to fail on it just as it does on a null handle.
    HANDLE closed = nullptr;
    // OpenPrinterW takes a pointer to writable characters, so the constant name is copied into a
    // string of its own.
    std::u16string printer = xltest::kTestPrinterName;
    ASSERT_TRUE(OpenPrinterW(printer.data(), &closed, nullptr));
    ClosePrinter(closed);
    EXPECT_FALSE(GetPrinterPortName(closed, port));
}

}  // namespace
