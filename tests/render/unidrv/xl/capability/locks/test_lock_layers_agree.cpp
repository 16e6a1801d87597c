// Both layers lock alike: each sample snapshot, and small hostile ones whose keywords hold
// apostrophes, quotation marks, text outside ASCII and member lists broken over lines, under the
// same lock maps, owner selections and lock document.
#include <gtest/gtest.h>

#include <string>

#include "lock_layers_agree.h"
#include "snapshot_getter_text.h"
#include "snapshot_locks_fixture.h"
#include "standin/spooler.h"
#include "win/spooler.h"

namespace {

using gettertest::Attribute;
using gettertest::Option;
using lockstest::LockableFeature;

std::u16string Preset(const std::u16string& name, const std::u16string& settings)
{
    return Option(name, Attribute(u"*Name", name) + Attribute(u"*Settings", settings));
}

// Keywords in XML: an apostrophe stands as it is in the double-quoted attributes, a quotation
// mark as &quot;. The preset default is given.
std::u16string HostileSnapshot(const std::u16string& presetDefault)
{
    std::u16string body = LockableFeature(
        u"JobPQPresets", u"FALSE",
        Attribute(u"*DefaultOption", presetDefault) +
            Preset(u"PQ'QUOTED", u"PQ'QUOTED (Resolution.Qnd1200dpi,Reso'lution.ON)") +
            Preset(u"PQ&quot;BOTH'", u"PQ (Tray2'x&quot;y.ON,Tray2'x.ON,JobColorSaver.ON)") +
            Preset(u"PQ\u00E9", u"PQ\u00E9 (R\u00E9solution.ON,JobRichBlack.ON)") +
            Preset(u"PQBROKEN", u"PQBROKEN (Resolution.Qnd600dpi,\n JobColorSaver.ON,\tJobPrtTxtAsBlk.ON)") +
            Preset(u"PQEVIL", u"PQEVIL (Tray2']|//gdl:CONSTRUCT[@Instance='Resolution.ON)") +
            Preset(std::u16string(520, u'L'), u"(JobColorSaver.ON)") + Option(u"PQCUSTOM"));
    for (const char16_t* feature :
         {u"PaperSize", u"Resolution", u"JobColorSaver", u"JobRichBlack", u"JobPrtTxtAsBlk", u"JobTextAsBlack",
          u"Reso'lution", u"R\u00E9solution", u"Tray2'x&quot;y", u"Tray2'x", u"Tray2", u"Tray3", u"HardDisk",
          u"PageProtect", u"Mirror", u"PageLayoutNormal", u"PageLayoutNUp", u"JobBindAllDocuments",
          u"PagePosterEnabled", u"JobNUpAllDocumentsContiguously"}) {
        body += LockableFeature(feature, u"FALSE");
    }
    body += LockableFeature(u"It's", nullptr);
    return gettertest::SnapshotText(body);
}

struct SnapshotCase {
    const char* name;
    std::u16string (*text)();
};

void PrintTo(const SnapshotCase& c, std::ostream* os) { *os << c.name; }

const SnapshotCase kSnapshots[] = {
    {"Ql4200dnSample", [] { return gettertest::SampleSnapshotText("quendal_ql4200dn.gdl"); }},
    {"Ql7600cdnSample", [] { return gettertest::SampleSnapshotText("quendal_ql7600cdn.gdl"); }},
    {"HostileWithAQuotedDefault", [] { return HostileSnapshot(u"PQ'QUOTED"); }},
    {"HostileWithAnOverlongDefault", [] { return HostileSnapshot(std::u16string(520, u'L')); }},
};

class LockLayers : public ::testing::TestWithParam<SnapshotCase> {
protected:
    void SetUp() override { standin::ResetSpooler(); }
    void TearDown() override { standin::ResetSpooler(); }
};

TEST_P(LockLayers, GiveTheSameLocks)
{
    HANDLE printer = lockstest::PrinterWithLockDocument(u"Lock Printer", locklayers::kLockDocument);
    const std::u16string text = GetParam().text();
    const locklayers::Compared compared = locklayers::CompareLockLayers(text, printer);
    EXPECT_GT(compared.words, 0u);
    // A snapshot with disable flags gets some of them set.
    if (text.find(u"*DisableInUI?") != std::u16string::npos) {
        EXPECT_GT(compared.disabled, 0u);
    }
    ClosePrinter(printer);
}

INSTANTIATE_TEST_SUITE_P(Snapshots, LockLayers, ::testing::ValuesIn(kSnapshots),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
