// The host and user identification lines of the job start.
#include <string>

#include "plugin/pjl/job_identity.h"
#include "plugin/pjl/pjl_job_start_lines.h"
#include "plugin/pjl/pjl_writer.h"

namespace {

// Buffers of the system name calls, in characters with the terminator.
constexpr DWORD kComputerNameChars = 261;
constexpr DWORD kLoggedInUserChars = 257;

// The length passed counts the terminator, so a name of 5 characters goes in as 6; `bytes` limits
// the PJL text made from it.
std::string PjlName(const PjlWriter& writer, const std::u16string& name, std::size_t bytes)
{
    return PjlQuotedText(writer, name.c_str(), name.size() + 1, bytes);
}

}  // namespace

// Both reads share `name`, so the host text has to be made before the second read replaces it. A
// failed read leaves its own text empty and does not stop the other.
PjlHostIdentity ReadPjlHostIdentity(const PjlWriter& writer)
{
    PjlHostIdentity identity;
    try {
        std::u16string name;
        if (ReadComputerName(name, kComputerNameChars)) {
            identity.host = PjlName(writer, name, kPjlHostNameBytes);
        }
        if (ReadLoggedInUserName(name, kLoggedInUserChars)) {
            identity.user = PjlName(writer, name, kPjlUserNameBytes);
            identity.userName = name;
        }
    } catch (...) {
    }
    return identity;
}

void WritePjlHostIdentity(const PjlWriter& writer, const PjlHostIdentity& identity)
{
    // The host is required: a known user alone writes nothing. With a host but no user, LJOBINFO
    // carries HOSTID only, and LHOSTID follows either way.
    if (identity.host.empty()) {
        return;
    }
    if (!identity.user.empty()) {
        writer.Write("@PJL LJOBINFO USERID=\"%s\" HOSTID=\"%s\"\n", identity.user.c_str(), identity.host.c_str());
    } else {
        writer.Write("@PJL LJOBINFO HOSTID=\"%s\"\n", identity.host.c_str());
    }
    writer.Write("@PJL SET LHOSTID=\"%s\"\n", identity.host.c_str());
}
