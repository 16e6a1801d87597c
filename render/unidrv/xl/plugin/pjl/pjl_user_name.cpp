// The USERNAME and COMMENT lines of the job start.
#include <string>

#include "plugin/pjl/job_identity.h"
#include "plugin/pjl/pjl_job_start_lines.h"
#include "plugin/pjl/pjl_writer.h"
#include "common/text/wide_field.h"
#include "settings/devmode/private_devmode.h"

namespace {

// GetUserNameW's buffer for the user name line, in characters with the terminator.
constexpr DWORD kUserNameLineChars = 257;

// The name USERNAME carries; false when none can be had.
bool UserNameForJob(const PjlWriter& writer, DWORD jobId, std::u16string& name)
{
    const PrivateDevmode& pdm = *writer.pdm;
    if (pdm.UseLoggedInUser != 0) {
        return ReadJobOwner(writer.pdevobj->hPrinter, jobId, name) == JobOwnerRead::Read;
    }
    name = WideFieldText(pdm.PrintAndHoldUserName);
    if (!name.empty() && pdm.PrintAndHoldEnable == 1) {
        return true;
    }
    return ReadLoggedInUserName(name, kUserNameLineChars);
}

// The comment runs to the end of its line: a control character in the name would end it early and
// start a command of its own.
std::string CommentText(std::string text)
{
    for (char& ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte == 0x7F) {
            ch = '*';
        }
    }
    return text;
}

}  // namespace

void WritePjlUserName(const PjlWriter& writer, DWORD jobId)
{
    try {
        std::u16string name;
        if (!UserNameForJob(writer, jobId, name)) {
            return;
        }
        const std::string text = PjlQuotedText(writer, name.c_str(), name.size() + 1, kPjlUserNameBytes);
        if (!text.empty()) {
            writer.Write("@PJL SET USERNAME=\"%s\"\n", text.c_str());
        }
    } catch (...) {
    }
}

void WritePjlComment(const PjlWriter& writer)
{
    try {
        std::string driverName;
        if (ReadPrinterDriverNameA(writer.pdevobj->hPrinter, driverName)) {
            writer.Write("@PJL COMMENT %s\n", CommentText(driverName).c_str());
        }
    } catch (...) {
    }
}
