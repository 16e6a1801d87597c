// A held job imported from a settings document is held by the printer: the job settings carry
// the hold lines with the imported PIN, whatever else the hold mode held before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/pjl/pjl_job_settings.h"
#include "pjl_test_fixture.h"
#include "settings/document/settings_branch_handlers.h"
#include "settings_core_helper.h"
#include "settings_document_fixture.h"

namespace {

class ImportedHeldJob : public pjltest::PjlFixture {
protected:
    ImportedHeldJob()
    {
        snapshot.features.insert("HasPrintAndHold");
        dm().dmCopies = 1;
        Select("JobCollationOrigin", "PRINTER");
        devmode.privateDevmode = &pdm();
        context.devmodeContext = &devmode;
    }
    std::vector<std::string> HeldLines()
    {
        WritePjlJobSettings(pdevobj(), adapter, &snapshot, &buffer);
        std::vector<std::string> held;
        for (const std::string& line : Lines()) {
            if (line.rfind("@PJL SET HOLD", 0) == 0) {
                held.push_back(line);
            }
        }
        return held;
    }

    DevmodeContext devmode;
    SettingsXmlContext context;
};

TEST_F(ImportedHeldJob, AConfidentialJobOverTheFaxBitIsHeldWithItsPin)
{
    pdm().PrintAndHoldMode = 1;  // the fax bit
    DomRef<IXMLDOMElement> root = settingstest::LoadDocumentElement(
        u"<Settings><PrintAndHold><Enable value=\"True\"/><PrintAndHoldValue value=\"Confidential\"/>"
        u"<PIN value=\"2580\"/></PrintAndHold></Settings>");
    ProcessPrintAndHoldElement(&context, root.get(), u"PrintAndHold", "", {}, PrintAndHoldSchema, FALSE, kNoLockId,
                               FALSE, nullptr, nullptr);
    EXPECT_EQ(HeldLines(), (std::vector<std::string>{"@PJL SET HOLD=ON\n", "@PJL SET HOLDTYPE=PRIVATE\n",
                                                     "@PJL SET HOLDKEY=\"2580\"\n"}));
}

}  // namespace
