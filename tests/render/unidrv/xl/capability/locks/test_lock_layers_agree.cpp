// Both layers lock alike: each sample snapshot, and small hostile ones whose keywords hold
// apostrophes, quotation marks, text outside ASCII (CJK, emoji, and Latin-1 text that reads as
// other text when its bytes are taken as UTF-8) and member lists broken over lines, under the same
// lock maps, owner selections (also 8-bit ones that are not UTF-8) and lock document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The texts outside ASCII: CJK and an emoji (which take more than one byte, or two units, each),
// and "\u00C3\u00A9", whose Latin-1 bytes are the UTF-8 of "\u00E9".
const std::u16string kCjk = u"PQ\u4E2D";
const std::u16string kEmoji = u"PQ\U0001F600";
const std::u16string kLatin1Ambiguous = u"PQ\u00C3\u00A9";
// 499 characters, one more UTF-8 byte than a default preset keyword may have.
const std::u16string kDefaultOf500Utf8Bytes = std::u16string(498, u'L') + u"\u00E9";

// Keywords in XML: an apostrophe stands as it is in the double-quoted attributes, a quotation
// mark as &quot;. The preset default is given. Beside each preset and member outside ASCII stands
// a decoy named as a layer would find it if it took the keyword's text in another form than UTF-8
// ("?" for each unit it cannot narrow, "\u00E9" for "\u00C3\u00A9"), whose members are no presets'.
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
            Preset(std::u16string(520, u'L'), u"(JobColorSaver.ON)") +
            Preset(kCjk, kCjk + u" (Resolution.Qnd600dpi,\u89E3\u50CF\u5EA6.ON)") +
            Preset(kEmoji, kEmoji + u" (JobColorSaver.ON,\u7D75.ON,\U0001F600.ON)") +
            Preset(kLatin1Ambiguous, kLatin1Ambiguous + u" (Resolution.Qnd600dpi,\u00C3\u00A9X.ON)") +
            Preset(kDefaultOf500Utf8Bytes, u"(Tray3.ON)") + Preset(u"PQ?", u"PQ? (Tray2.ON)") +
            Preset(u"PQ??", u"PQ?? (Tray3.ON)") + Preset(u"PQ\uFFFD", u"PQ\uFFFD (HardDisk.ON)") +
            Option(u"PQCUSTOM"));
    for (const char16_t* feature :
         {u"PaperSize", u"Resolution", u"JobColorSaver", u"JobRichBlack", u"JobPrtTxtAsBlk", u"JobTextAsBlack",
          u"Reso'lution", u"R\u00E9solution", u"Tray2'x&quot;y", u"Tray2'x", u"Tray2", u"Tray3", u"HardDisk",
          u"PageProtect", u"Mirror", u"PageLayoutNormal", u"PageLayoutNUp", u"JobBindAllDocuments",
          u"PagePosterEnabled", u"JobNUpAllDocumentsContiguously", u"\u89E3\u50CF\u5EA6", u"???", u"\u7D75",
          u"\U0001F600", u"?", u"??", u"\u00C3\u00A9X", u"\u00E9X"}) {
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
    {"HostileWithACjkDefault", [] { return HostileSnapshot(kCjk); }},
    {"HostileWithAnEmojiDefault", [] { return HostileSnapshot(kEmoji); }},
    {"HostileWithALatin1AmbiguousDefault", [] { return HostileSnapshot(kLatin1Ambiguous); }},
    {"HostileWithADefaultOf500Utf8Bytes", [] { return HostileSnapshot(kDefaultOf500Utf8Bytes); }},
};

// Owner selections that are not UTF-8: the Latin-1 byte of "\u00E9", a cut CJK character, a
// surrogate's encoding. Each names no preset in either layer.
const std::vector<std::string> kNotUtf8Selections = {"PQ\xE9", "PQ\xE4\xB8", "PQ\xED\xA0\x80", "\xE9"};

class LockLayers : public ::testing::TestWithParam<SnapshotCase> {
protected:
    void SetUp() override { standin::ResetSpooler(); }
    void TearDown() override { standin::ResetSpooler(); }
};

TEST_P(LockLayers, GiveTheSameLocks)
{
    HANDLE printer = lockstest::PrinterWithLockDocument(u"Lock Printer", locklayers::kLockDocument);
    const std::u16string text = GetParam().text();
    const locklayers::Compared compared = locklayers::CompareLockLayers(text, printer, kNotUtf8Selections);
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
